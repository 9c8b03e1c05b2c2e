#pragma once

#include "datagridexport.h"
#include "exportworkbook.h"
#include "layoutprint.h"
#include "logincontext.h"

#include <functional>

class QHeaderView;
class QWidget;

namespace nor {
class Dataset;
class Messages;
class ReportSelection;
}  // namespace nor

namespace nor::shell {

/// @brief The export and report-chooser commands the list windows share:
/// "Excele Aktar" (the grid as shown, into a file the user names), "Excele
/// Aktar 2" (every field of the rows into a new workbook), "Dışarıya Ver"
/// (the export dialog), "Raporlama" (the report chooser) and "Rapor" (the
/// chooser, then the chosen layout over the window's rows). The window
/// checks its rights first; the rows are read only when a command runs.
class ReportOutputs {
public:
    using Rows = std::function<GridExport()>;

    /// `window` owns the choice (`secilenrapor`), which is cleared when it closes.
    ReportOutputs(Session& session, Messages& messages, QWidget* window);
    ~ReportOutputs();

    /// Shows the report chooser over the program folder; the chosen layout
    /// lands in selection(). Replaceable (tests).
    std::function<void()> chooseReport;
    /// Shows a prepared print; the preview window unless a test puts its own.
    std::function<void(LayoutPrint&)> preview;
    /// The designer over a layout; the program's designer unless a test puts its own.
    std::function<void(Report&)> openDesigner;
    /// Hands a new workbook to the desktop; the desktop's program unless a test puts its own.
    ExportWorkbook::Opener workbookOpener;
    /// The alias ".fr3" layouts read the rows by; empty: the list alias.
    QString fastReportAlias;
    /// How the window's rows add up in a layout the chooser prints over them
    /// (Report::setMoneyColumns); empty: every row in TL, none cancelled.
    MoneyColumns money;
    /// What the window gives the layout the chooser prints besides the rows
    /// (a statement's side word); unset: nothing.
    std::function<void(Report&)> dressChosen;

    /// `secilenrapor` of the window.
    [[nodiscard]] ReportSelection& selection() { return *m_selection; }

    /// "Excele Aktar": the rows into an Excel file the user names; the file, or empty.
    QString excelAktar(const Rows& rows, const QString& title);
    /// "Excele Aktar 2": every field of the dataset into a new workbook; the file, or empty.
    /// With the grid's header, its columns in its order under its headings.
    QString excelAktar2(Dataset& rows, const QString& title, const QHeaderView* header = nullptr);
    /// "Dışarıya Ver": the export dialog over the rows.
    void disariyaVer(const Rows& rows, const QString& title);
    /// "Raporlama": the report chooser; true when a layout is chosen.
    bool raporlama();
    /// "Rapor": the chooser, then the chosen layout over the rows.
    bool rapor(const columns::ListStatement& rows);
    bool rapor(const columns::ListStatement& rows, const QString& fastAlias);
    /// The layout chosen last over the rows; false (nothing shown) when none was chosen.
    bool printChosen(const columns::ListStatement& rows);
    bool printChosen(const columns::ListStatement& rows, const QString& fastAlias);
    /// A layout file over the rows in the preview, named after the report
    /// (the layout's title, else the window's). The layout reads the seller
    /// (`qry_sirket`) and `more` besides the rows. A layout missing or
    /// unreadable is said in a message; false then.
    /// `money`: how the rows add up (Report::setMoneyColumns).
    bool printLayout(const QString& fileName, const columns::ListStatement& rows, const QString& alias = kListAlias,
                     const QList<LayoutRows>& more = {}, const MoneyColumns& money = {});
    /// The same over rows the window already holds (its list as shown).
    bool printLayout(const QString& fileName, Dataset& rows, const QString& alias = kListAlias,
                     const MoneyColumns& money = {});

    /// A layout file of the program folder opened in the designer over the
    /// rows; a layout missing or unreadable is said in a message; false then.
    bool design(const QString& fileName, const columns::ListStatement& rows, const QString& alias = kListAlias);

private:
    void nameAfterReport(LayoutPrint& print, const QString& fileName) const;
    bool printLayout(const QString& fileName, const columns::ListStatement& rows, const QString& alias,
                     const QList<LayoutRows>& more, const MoneyColumns& money,
                     const std::function<void(Report&)>& dress);

    Session& m_session;
    Messages& m_messages;
    QWidget* m_window;
    ReportSelection* m_selection;
};

}  // namespace nor::shell
