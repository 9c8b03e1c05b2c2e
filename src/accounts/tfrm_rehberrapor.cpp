#include "tfrm_rehberrapor.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "layoutprint.h"
#include "messages.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

namespace nor::accounts {

const QString Tfrm_rehberrapor::kLayoutFile = QStringLiteral("CARIRAPTABLOAYAR.ini");

Tfrm_rehberrapor::Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<AccountReports>(session.db, session.db.defaultTransaction(), session.ctx),
                          parent),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    edt_tborc = totalBoxes.value(QStringLiteral("edt_tborc"));
    edt_talacak = totalBoxes.value(QStringLiteral("edt_talacak"));
    edt_bakiye = totalBoxes.value(QStringLiteral("edt_bakiye"));

    // Debit cards in red, credit cards in the caption colour, cards with unpaid documents in grey.
    grid().addColourRule(QStringLiteral("DURUM"), [](const QVariant& value, int) {
        CellColours c;
        const QString side = value.toString().trimmed();
        if (side == QLatin1String("B")) c.background = QColor(248, 196, 190);
        if (side == QLatin1String("A")) c.background = QColor(185, 209, 234);
        return c;
    });
    grid().addColourRule(QStringLiteral("ODENMEMISEVRAKTUTARI"), [](const QVariant& value, int) {
        CellColours c;
        if (value.toDouble() > 0) c.background = QColor(223, 217, 223);
        return c;
    });

    // The movement pane beside the list.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tabs->removeTab(0);
    splitter->addWidget(&grid());
    grid().show();  // a page taken out of the tabs is hidden
    m_movementGrid = new DataGrid(splitter);
    m_movementGrid->setDataset(m_movements.get());
    m_movementGrid->setVisible(false);
    tabs->insertTab(0, splitter, QStringLiteral("Genel Liste"));
    tabs->setCurrentIndex(0);
    CheckBox10 = new QCheckBox(QStringLiteral("Cari Hareketini Göster"), this);
    panel()->addWidget(CheckBox10, panel()->rowCount(), 0, 1, 2);

    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("..."), [this] { btn_carikodaraClick(); });
    addPanelButton(QStringLiteral("btn_firmaadiara"), QStringLiteral("..."), [this] { btn_firmaadiaraClick(); });

    addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    addCommand(mnu_rapor, QStringLiteral("Etiket Bas"), [this] { EtiketBas1Click(); });
    addCommand(mnu_yazdir, QStringLiteral("Cari Bilgi/Hareket Raporu (Fr3)"),
               [this] { CariBilgiHareketRaporu1Click(); });
    QMenu* analiz = menuBar->addMenu(QStringLiteral("Analizler"));
    addCommand(analiz, QStringLiteral("Secilen Carileri Getir"), [this] { SecilenCarileriGetir1Click(); });
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(islemler, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    addCommand(
        nullptr, QStringLiteral("   Kapat"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_K));

    connect(CheckBox10, &QCheckBox::toggled, this, [this] { CheckBox10Click(); });
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
        if (CheckBox10->isChecked()) showMovements();
    });
    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
    connect(m_movementGrid, &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
}

Tfrm_rehberrapor::~Tfrm_rehberrapor()
{
    m_movementGrid->setDataset(nullptr);
}

void Tfrm_rehberrapor::showEvent(QShowEvent* event)
{
    shell::ReportWindow::showEvent(event);
    FormShow();
}

void Tfrm_rehberrapor::FormShow()
{
    if (!m_rightsRead) {
        m_rightsRead = true;
        guarded([this] {
            m_rights = shell::RightsService(session().db, session().db.defaultTransaction())
                           .load(session().ctx, QStringLiteral("cari rapor"));
        });
        // The day and month boxes start on today: birthdays and anniversaries falling today.
        const QDate today = QDate::currentDate();
        for (const char* n : {"EDT_GUN1", "EDT_GUN2"})
            edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("dd")));
        for (const char* n : {"EDT_AY1", "EDT_AY2"})
            edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("MM")));
    }
    shell::ReportWindow::FormShow();
}

void Tfrm_rehberrapor::showMovements()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.currentRow() < 0) return;
    guarded([this] {
        const columns::ListStatement rows = rules().movements(listDataset().asString(QStringLiteral("CARIKOD")));
        rows.openIn(*m_movements);
        m_movements->fetchAll();
    });
}

void Tfrm_rehberrapor::CheckBox10Click()
{
    m_movementGrid->setVisible(CheckBox10->isChecked());
    if (CheckBox10->isChecked()) showMovements();
}

void Tfrm_rehberrapor::SecilenCarileriGetir1Click()
{
    reselect(QStringLiteral("FIRMA_KODU"));
}

void Tfrm_rehberrapor::SecilenleriGetir1Click()
{
    reselect(QStringLiteral("FIRMA_ADI"));
}

void Tfrm_rehberrapor::gridDblClick()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty() || list.currentRow() < 0) return;
    if (!AccountReports::mayOpenLedger(m_rights, list.asString(QStringLiteral("KAYITTURU")))) return;
    if (openLedger) openLedger(list.asString(QStringLiteral("CARIKOD")), list.asString(QStringLiteral("FIRMA_ADI")));
}

QList<std::pair<QString, QString>> Tfrm_rehberrapor::printLayouts()
{
    QList<std::pair<QString, QString>> layouts;
    for (const shell::PrintChoice& p : accountReportDefinition().layouts) layouts.append({p.caption, p.file});
    return layouts;
}

bool Tfrm_rehberrapor::GenelRapor1Click()
{
    return yazdir(QStringLiteral("rp_firma.frf"));
}

columns::ListStatement Tfrm_rehberrapor::listAsItStands()
{
    // Before any listing, the company's cards: never another company's.
    return shownList().sql.isEmpty() ? query().list() : shownList();
}

bool Tfrm_rehberrapor::EtiketBas1Click()
{
    // Two labels side by side on a strip, for the list as it stands (no new listing).
    return outputs().printLayout(kLabelLayout, listAsItStands());
}

bool Tfrm_rehberrapor::CariBilgiHareketRaporu1Click()
{
    // The listed cards and the current card's movements: two row sets, one report.
    struct Print : shell::LayoutPrint {
        std::unique_ptr<Dataset> movements;
    };
    return shell::showPrint<shell::LayoutPrint>(
        messages(), outputs().preview, [this]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<Print>();
            const QString path = shell::layoutPath(session().ctx.programyolu, kAccountMovementLayout);
            if (QFile::exists(path)) print->report.load(path);  // without its file the report is empty
            Database& db = session().db;
            const columns::ListStatement accounts = listAsItStands();
            print->rows = std::make_unique<Dataset>(db, db.defaultTransaction());
            accounts.openIn(*print->rows);
            print->report.setDataset(QStringLiteral("firmalar"), *print->rows);
            const Dataset& list = listDataset();
            const QString carikod =
                list.isOpen() && list.currentRow() >= 0 ? list.asString(QStringLiteral("CARIKOD")) : QString();
            print->movements = std::make_unique<Dataset>(db, db.defaultTransaction());
            const StatementList movements = rules().movements(carikod);
            print->movements->setSql(movements.sql);
            print->movements->setParams(movements.params);
            print->movements->open();
            print->report.setDataset(QStringLiteral("carihareket"), *print->movements);
            return print;
        });
}

std::optional<std::pair<QString, QString>> Tfrm_rehberrapor::chooseAccount()
{
    return pickAccount ? pickAccount() : pickAccountCodeAndTitle(session(), messages(), this);
}

void Tfrm_rehberrapor::btn_carikodaraClick()
{
    const auto card = chooseAccount();
    if (!card) return;
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void Tfrm_rehberrapor::btn_firmaadiaraClick()
{
    if (const auto card = chooseAccount()) edits.value(QStringLiteral("edt_firma_adi"))->setText(card->second);
}

}  // namespace nor::accounts
