/*
 * Runs the export, chooser, print and designer commands of a list window. The chooser leaves a
 * layout path in the window's selection, and `printChosen` takes it from there to `printLayout`.
 * Printing and designing both give `showPrint` a function that builds a `LayoutPrint` and one that
 * shows it. The steps that open a window or program are replaceable functions, looked up when a
 * command runs.
 */
#include "reportoutputs.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "listmoney.h"
#include "messages.h"
#include "reportchooserwindow.h"
#include "reportdesignerwindow.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"

#include <QFileInfo>
#include <QWidget>

namespace nor::shell {

// The window owns the selection, so nothing here deletes it. The functions set below hold `this`,
// so a copy of the object would still act on the first one.
ReportOutputs::ReportOutputs(Session& session, Messages& messages, QWidget* window)
    : m_session(session), m_messages(messages), m_window(window), m_selection(new ReportSelection(window))
{
    m_selection->clearWhenClosed(window);
    workbookOpener = ExportWorkbook::desktopOpener();
    chooseReport = [this] {
        Tfrm_freeMainForm chooser(m_session.ctx.programyolu, *m_selection, m_messages, m_window);
        chooser.exec();
    };
    // `exec` blocks until the preview closes, which keeps `print` alive while the window uses its
    // report.
    preview = [this](LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, m_messages, m_window);
        window.exec();
    };
}

ReportOutputs::~ReportOutputs() = default;

QString ReportOutputs::excelAktar(const Rows& rows, const QString& title)
{
    return ExportDialog::saveAsWorkbook(m_window, m_messages, rows, title);
}

QString ReportOutputs::excelAktar2(Dataset& rows, const QString& title, const QHeaderView* header)
{
    // A database error while the rows are read becomes a message and an empty result; other
    // exceptions pass through.
    try {
        return ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(rows, header), title);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return {};
}

void ReportOutputs::disariyaVer(const Rows& rows, const QString& title)
{
    ExportDialog dialog(rows, title, m_messages, m_window);
    dialog.exec();
}

bool ReportOutputs::raporlama()
{
    // The answer tells whether a layout is chosen now, not whether this call chose it. With no
    // chooser set, the present selection decides.
    if (chooseReport) chooseReport();
    return !m_selection->isEmpty();
}

bool ReportOutputs::rapor(const columns::ListStatement& rows)
{
    return rapor(rows, fastReportAlias);
}

bool ReportOutputs::rapor(const columns::ListStatement& rows, const QString& fastAlias)
{
    // The result can be ignored, as `printChosen` returns false by itself when no layout is
    // chosen.
    raporlama();
    return printChosen(rows, fastAlias);
}

bool ReportOutputs::printChosen(const columns::ListStatement& rows)
{
    return printChosen(rows, fastReportAlias);
}

bool ReportOutputs::printChosen(const columns::ListStatement& rows, const QString& fastAlias)
{
    const QString path = m_selection->secilenrapor();
    if (path.isEmpty()) return false;
    // The FastReport alias applies to ".fr3" files when one is given; "liste.FR3" counts too, as
    // case is ignored. Other layouts, or an empty alias, read the rows by `kListAlias`.
    const bool fastReport = path.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive);
    return printLayout(path, rows, fastReport && !fastAlias.isEmpty() ? fastAlias : kListAlias, {}, money, dressChosen);
}

bool ReportOutputs::printLayout(const QString& fileName, const columns::ListStatement& rows, const QString& alias,
                                const QList<LayoutRows>& more, const MoneyColumns& money)
{
    // The sixth argument, an empty function, picks the private overload, which then skips the
    // dressing step.
    return printLayout(fileName, rows, alias, more, money, {});
}

bool ReportOutputs::printLayout(const QString& fileName, const columns::ListStatement& rows, const QString& alias,
                                const QList<LayoutRows>& more, const MoneyColumns& money,
                                const std::function<void(Report&)>& dress)
{
    return showPrint<LayoutPrint>(m_messages, preview, [&] {
        auto print = std::make_unique<LayoutPrint>();
        openCompanyPrint(*print, m_session.db, m_session.db.defaultTransaction(), m_session.ctx.programyolu,
                         m_session.ctx.aktifsirketkodu, fileName, rows, alias, more);
        // Unset rules are not passed on, so the report keeps its own way of adding up.
        if (money.isSet()) print->report.setMoneyColumns(alias, money);
        // Dressing comes before naming, so a title set here is kept.
        if (dress) dress(print->report);
        nameAfterReport(*print, fileName);
        return print;
    });
}

bool ReportOutputs::printLayout(const QString& fileName, Dataset& rows, const QString& alias, const MoneyColumns& money)
{
    return showPrint<LayoutPrint>(m_messages, preview, [&] {
        auto print = std::make_unique<LayoutPrint>();
        print->report.load(layoutPath(m_session.ctx.programyolu, fileName));
        print->report.setDataset(alias, rows);
        // `openCompanyPrint` is not used here because the rows are open already, so the seller's
        // rows are added by hand.
        openMoreRows(*print, m_session.db, m_session.db.defaultTransaction(),
                     sellerRows(m_session.ctx.aktifsirketkodu));
        // Without rules from the caller, they are worked out from the dataset's SQL, unlike in the
        // overload that takes a statement.
        print->report.setMoneyColumns(alias, money.isSet() ? money : listMoney(rows.sql()));
        nameAfterReport(*print, fileName);
        return print;
    });
}

bool ReportOutputs::design(const QString& fileName, const columns::ListStatement& rows, const QString& alias)
{
    // `openDesigner` is unset by default, and the program's designer window then opens.
    const auto show = [this](LayoutPrint& print) {
        if (openDesigner) {
            openDesigner(print.report);
        } else {
            ReportDesignerWindow designer(print.report, m_messages, m_window);
            designer.exec();
        }
    };
    return showPrint<LayoutPrint>(m_messages, show, [&] {
        // No money rules or dressing are applied: the designer gets the layout and its rows.
        auto print = std::make_unique<LayoutPrint>();
        openCompanyPrint(*print, m_session.db, m_session.db.defaultTransaction(), m_session.ctx.programyolu,
                         m_session.ctx.aktifsirketkodu, fileName, rows, alias);
        nameAfterReport(*print, fileName);
        return print;
    });
}

// Call it once the layout is loaded, or its title is not there to be found. Without a window the
// file's base name serves: "liste.v2.fr3" gives "liste.v2".
void ReportOutputs::nameAfterReport(LayoutPrint& print, const QString& fileName) const
{
    // The preview is named after the report (its layout's title, else the window), never the file.
    if (print.report.title().isEmpty())
        print.report.setTitle(m_window ? m_window->windowTitle() : QFileInfo(fileName).completeBaseName());
}

}  // namespace nor::shell
