/*
 * Sends account lists and statements out as a workbook, through an export dialog or to a print
 * preview. For printing, raporlama lets the user pick a layout, the choice lands in the shared
 * m_selection, and printChosen passes its path through printLayout to show. The chooser, the
 * preview and the workbook opener are callables set in the constructor, so the steps that use them
 * don't name a window themselves.
 */
#include "reportoutputs.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "messages.h"
#include "reportchooserwindow.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"

#include <QWidget>

namespace nor::accounts {

ReportOutputs::ReportOutputs(shell::Session& session, Messages& messages, QWidget* window)
    : m_session(session), m_messages(messages), m_window(window), m_selection(new ReportSelection(window))
{
    m_selection->clearWhenClosed(window);
    workbookOpener = ExportWorkbook::desktopOpener();
    // Captures this, so it must not be called after this object is gone.
    chooseReport = [this] {
        Tfrm_freeMainForm chooser(m_session.ctx.programyolu, *m_selection, m_messages, m_window);
        chooser.exec();
    };
    preview = [this](StatementPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, m_messages, m_window);
        window.exec();
    };
}

ReportOutputs::~ReportOutputs() = default;

QString ReportOutputs::excelAktar(const Rows& rows, const QString& title)
{
    return ExportDialog::saveAsWorkbook(m_window, m_messages, rows, title);
}

QString ReportOutputs::excelAktar2(Dataset& rows, const QString& title)
{
    try {
        return ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(rows), title);
    } catch (const DbError& e) {
        // A database failure is shown to the user here and the caller gets an empty string.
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
    if (chooseReport) chooseReport();
    return !m_selection->isEmpty();
}

bool ReportOutputs::rapor(const StatementList& rows, const QString& fastReportAlias)
{
    // The result can be dropped, because printChosen checks the chosen path itself.
    raporlama();
    return printChosen(rows, fastReportAlias);
}

bool ReportOutputs::printChosen(const StatementList& rows, const QString& fastReportAlias)
{
    const QString path = m_selection->secilenrapor();
    if (path.isEmpty()) return false;
    // The extension selects the alias, ignoring case: "list.FR3" gets fastReportAlias, any other
    // file kListAlias.
    const bool fastReport = path.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive);
    return printLayout(path, rows, fastReport ? fastReportAlias : StatementPrints::kListAlias);
}

bool ReportOutputs::printLayout(const QString& fileName, const StatementList& rows, const QString& alias)
{
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    // The lambda refers to locals of this call, so it must run before printLayout returns.
    return show([&] { return prints.layout(fileName, rows, alias); });
}

bool ReportOutputs::show(const std::function<std::unique_ptr<StatementPrint>()>& make)
{
    return showStatementPrint(m_messages, preview, make);
}

}  // namespace nor::accounts
