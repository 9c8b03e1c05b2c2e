/*
 * Builds the property report window on the shared report window, which receives the query object
 * and supplies the list, the criteria boxes and the printing. The constructor adds the print and
 * design menus, the list's pop-up and the account pickers that write into the criteria boxes. The
 * remaining methods work on the open list: its column filter can be sent to the server as a new
 * listing, or decide which rows get locked. Both reopen the list afterwards, so the grid shows
 * what the database then holds.
 */
#include "tfrm_emlakraporlari.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "exporttable.h"
#include "layoutprint.h"
#include "messages.h"
#include "realestatebook.h"
#include "realestatereport.h"
#include "reporterror.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace nor::realestate {

// The query is handed to the base class, which owns it from then on. GridSqlUygula1Click casts
// query() back to RealEstateReportQuery, so the type created here must stay that class or one
// derived from it.
Tfrm_emlakraporlari::Tfrm_emlakraporlari(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<RealEstateReportQuery>(session.db, session.db.defaultTransaction(),
                                                                  session.ctx, realEstateReportDefinition()),
                          parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    mnu_satis = menuBar->addMenu(QStringLiteral("Satış Raporu"));
    addCommand(mnu_satis, QStringLiteral("Özet"), [this] { yazdir(kPropertySummaryLayout); });
    addCommand(mnu_satis, QStringLiteral("Tam"), [this] { yazdir(kPropertyFullLayout); });
    mnu_dizayn = menuBar->addMenu(QStringLiteral("Dizayn Et"));
    // "Özet" and "Tam" use the same layout constants as the two print commands above, so the
    // designer opens the very layouts those commands print.
    for (const auto& [caption, file] :
         {std::pair{"Dizayn 1", kPropertyReportLayout1}, std::pair{"Dizayn 2", kPropertyReportLayout2},
          std::pair{"Dizayn 3", kPropertyReportLayout3}, std::pair{"Özet", kPropertySummaryLayout},
          std::pair{"Tam", kPropertyFullLayout}}) {
        // Each command keeps its own copy of the layout name, because the pairs are gone once the
        // loop ends.
        const QString layout = file;
        addCommand(mnu_dizayn, QString::fromUtf8(caption), [this, layout] { design(layout); });
    }
    addCommand(mnu_rapor, QStringLiteral("Kayıtno Göster"), [this] { KayitnoGoster1Click(); });
    addCommand(mnu_rapor, QStringLiteral("Listelenen Kayitlari Kilitle"),
               [this] { ListelenenKayitlariKilitle1Click(); });

    // The list: a tick column of its own, the column filter, and its pop-up.
    grid().setMarkColumn(kMarkField, QStringLiteral("Seçim"));
    // GridSqlUygula1Click and ListelenenKayitlariKilitle1Click both read this filter.
    grid().setColumnFilterEnabled(true);
    pm_grid = new QMenu(this);
    pm_grid->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"), this, [this] { TabloAyarlariniKaydet1Click(); });
    pm_grid->addAction(QStringLiteral("Grid Sql Uygula"), this, [this] { GridSqlUygula1Click(); });
    pm_grid->addAction(QStringLiteral("Seçilenleri Getir"), this, [this] { reselect(definition().defaultOrder); });
    pm_grid->addAction(QStringLiteral("Kayıtno Göster"), this, [this] { KayitnoGoster1Click(); });
    pm_grid->addAction(QStringLiteral("Excele Ver"), this, [this] { ExceleVer1Click(); });
    QWidget* list = grid().view();
    // With this policy the view emits customContextMenuRequested; without it the signal never
    // comes and the pop-up stays closed.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { pm_grid->popup(list->mapToGlobal(at)); });

    const QString seller1 = QStringLiteral("edt_satancarikod1"), seller2 = QStringLiteral("edt_satancarikod2");
    const QString buyer1 = QStringLiteral("edt_alancarikod1"), buyer2 = QStringLiteral("edt_alancarikod2");
    // One picked code goes into both ends of the range, so the report narrows to that account; the
    // user can widen the range by hand afterwards.
    addAccountButton(seller1, QStringLiteral("btn_satancarikod"), false, {seller1, seller2});
    addAccountButton(QStringLiteral("edt_satancariunvan"), QStringLiteral("btn_satancariunvan"), true,
                     {QStringLiteral("edt_satancariunvan")});
    addAccountButton(buyer1, QStringLiteral("btn_alancarikod"), false, {buyer1, buyer2});
    addAccountButton(QStringLiteral("edt_alancariunvan"), QStringLiteral("btn_alancariunvan"), true,
                     {QStringLiteral("edt_alancariunvan")});
    // The five staff-code ranges: a picked code fills both ends, so it selects that one code.
    const QStringList staff{QStringLiteral("edt_personelkod"), QStringLiteral("edt_personelkod2"),
                            QStringLiteral("edt_personelkod3"), QStringLiteral("edt_personelkod4"),
                            QStringLiteral("edt_personelkod5")};
    for (qsizetype i = 0; i < staff.size(); ++i) {
        // The end digit is appended to the stem: the first range has boxes edt_personelkod1 and
        // edt_personelkod2, the second edt_personelkod21 and edt_personelkod22. The stem
        // edt_personelkod2 thus equals a box name of the first range, so renaming one needs care.
        // Buttons are numbered 1 to 5 from i + 1.
        const QString first = staff[i] + QLatin1Char('1');
        const QString second = staff[i] + QLatin1Char('2');
        addAccountButton(first, QStringLiteral("btn_personelkod%1").arg(i + 1), false, {first, second});
    }
    addAccountButton(QStringLiteral("edt_personeladi"), QStringLiteral("btn_personeladi"), true,
                     {QStringLiteral("edt_personeladi")});
}

// The title flag decides both the button's hint and which half of the picked pair is written: the
// title when true, the code when false. Every box named in the list gets the same text.
void Tfrm_emlakraporlari::addAccountButton(const QString& field, const QString& name, bool title,
                                           const QStringList& boxes)
{
    addPickerButton(field, name, title ? QStringLiteral("Cari Ünvan Arama") : QStringLiteral("Cari Kod Arama"),
                    [this, title, boxes] {
                        const std::optional<std::pair<QString, QString>> card =
                            pickAccount ? pickAccount()
                                        : accounts::pickAccountCodeAndTitle(session(), messages(), this);
                        // A cancelled picker leaves the criteria as they were.
                        if (!card) return;
                        for (const QString& box : boxes) setCriterionText(box, title ? card->second : card->first);
                    });
}

const QString Tfrm_emlakraporlari::kLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");

bool Tfrm_emlakraporlari::GridSqlUygula1Click()
{
    // The filter's conditions go to the server as conditions on the list's
    // own columns with their values bound, within the company.
    const GridFilter::Sql filter =
        listDataset().isOpen() ? grid().columnFilter().toSql(listDataset()) : GridFilter::Sql{};
    const columns::ListStatement rows = static_cast<RealEstateReportQuery&>(query()).gridFilterListing(filter);
    // The statement is shown before it runs, so the user sees it even when the server then rejects
    // it.
    messages().information(statementText(rows));
    return guarded([&] { openList(rows); });
}

bool Tfrm_emlakraporlari::ListelenenKayitlariKilitle1Click()
{
    if (!listDataset().isOpen()) return false;
    return guarded([this] {
        Dataset& rows = listDataset();
        // The loop below goes by rowCount, so all rows are fetched first; otherwise rows not yet
        // loaded would be left out of the lock.
        rows.fetchAll();
        const int column = rows.fieldIndex(QStringLiteral("KAYITNO"));
        QList<qint64> keys;
        // Only rows passing the column filter are collected: with 100 rows loaded and 30 accepted,
        // 30 keys are locked.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (grid().columnFilter().accepts(rows, row)) keys << rows.value(row, column).toLongLong();
        RealEstateBook(session().db, session().ctx, shell::Rights()).lock(keys);
        // The list is reopened after the lock so that it shows the new state. The message comes
        // last, so an exception in either step leaves it unshown.
        openList(shownList());
        messages().information(kLocked);
    });
}

bool Tfrm_emlakraporlari::ExceleVer1Click()
{
    const auto rows = [this] { return grid().exportRows(); };
    // The first export goes through excelAktar and keeps the file name it returns; an empty name
    // counts as not exported, so the next call starts there again. Later exports write straight to
    // the remembered file.
    if (excelFile.isEmpty()) {
        excelFile = outputs().excelAktar(rows, windowTitle());
        return !excelFile.isEmpty();
    }
    try {
        ExportTable::writeXlsx(rows(), excelFile, windowTitle());
    } catch (const ReportError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

void Tfrm_emlakraporlari::KayitnoGoster1Click()
{
    // This only ever shows the column; calling it again changes nothing and does not hide it.
    grid().setColumnVisible(QStringLiteral("KAYITNO"), true);
}

}  // namespace nor::realestate
