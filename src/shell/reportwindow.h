#pragma once

#include "logincontext.h"
#include "reportoutputs.h"
#include "reportquery.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QBoxLayout;
class QVBoxLayout;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
class Report;
}  // namespace nor

namespace nor::shell {

class SharedCommands;

/// @brief The frame of every criteria report: the criteria panel its
/// definition declares, "Listele [F7]" (the list, its row count and its
/// totals), the sort box, the "Yazdır" layouts over the list, "İndexe Göre
/// Grup Raporu", the report chooser ("Raporlama", "Rapor"), the exports
/// ("Excele Aktar", "Excele Aktar 2", "Dışarıya Ver"), the grid layout file
/// ("Tablo Ayarlarını Kaydet", "Tablo Özelliklerini Ac"), "Secilenleri
/// Getir", the distinct-value pickers and month ranges of the criteria
/// boxes, and the shared commands of its definition: "Rapor" (or "Rapor
/// Sec"), "   Kapat" (Ctrl+K) and any it declares besides.
///
/// A report is a ReportDefinition (and, where it has rules of its own, a
/// ReportQuery that extends the listing); a report with further commands
/// derives from this class and adds them to its menus.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(Session& session, Messages& messages, std::unique_ptr<ReportQuery> query, QWidget* parent = nullptr);
    ~ReportWindow() override;

    [[nodiscard]] Session& session() { return m_session; }
    [[nodiscard]] Messages& messages() { return m_messages; }
    [[nodiscard]] ReportQuery& query() { return *m_query; }
    [[nodiscard]] const ReportDefinition& definition() const { return m_query->definition(); }
    [[nodiscard]] Dataset& listDataset() { return *m_list; }
    [[nodiscard]] DataGrid& grid() { return *m_grid; }
    /// The exports and the report chooser (their dialogs are replaceable).
    [[nodiscard]] ReportOutputs& outputs() { return *m_outputs; }
    /// The shared commands: "Rapor", "Kapat" and those the definition declares.
    [[nodiscard]] SharedCommands& sharedCommands() { return *m_shared; }
    /// The statement the list shows (the last listing or a re-listing); empty before any.
    [[nodiscard]] const columns::ListStatement& shownList() const { return m_shown; }

    /// The panel as the user left it.
    [[nodiscard]] CriteriaValues criteriaValues() const;

    /// The start-up: the initial texts, the grid layout; once, at the first show.
    void FormShow();
    // Commands, as the menus and controls call them.
    /// "Listele [F7]": the list, its row count and its totals.
    bool listele();
    /// The list alone (a print lists first and leaves the totals as they are).
    bool listOnly();
    /// A layout of the "Yazdır" menu: lists, then prints the layout over the list.
    bool yazdir(const QString& fileName);
    /// "İndexe Göre Grup Raporu": lists, then prints the rows grouped by the sort column.
    bool IndexeGoreGrupRaporu1Click();
    /// A fixed group list of the "Yazdır" menu: lists, then prints the rows grouped by `column`.
    bool groupList(const QString& column);
    /// "Excele Aktar": the list grid as shown into an Excel file.
    void ExceleAktar1Click();
    /// "Excele Aktar 2": the listed rows, every column, into a new workbook.
    void ExceleAktar21Click();
    /// "Dışarıya Ver": the export dialog over the listed rows.
    void DisariyaVer1Click();
    /// "Raporlama": the report chooser.
    void Raporlama1Click();
    /// "Rapor": the report chooser, then the chosen layout over the list as it stands.
    bool Rapor1Click();
    /// "Tablo Ayarlarını Kaydet".
    void TabloAyarlariniKaydet1Click();
    /// "Tablo Özelliklerini Ac": the grid's own grouping and sorting.
    void TabloOzellikleriniAc1Click();
    /// "Secilenleri Getir": only the selected rows, ordered by a column of
    /// the table; the totals then sum those rows.
    void reselect(const QString& orderColumn);
    /// Double click on a criterion with a distinct-value list.
    void distinctValueDblClick(const QString& control);
    /// Double click on the first box of a date range: the current month.
    void monthRange(const QString& control);
    /// A layout of the program folder opened in the designer over the rows listed.
    bool design(const QString& fileName);
    /// The designer over a layout. Unset: the program's designer.
    std::function<void(Report&)> openDesigner;

    /// The distinct-value picker over a column of the definition's table:
    /// the value, none when cancelled. The program's picker unless a test puts its own.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;

    /// Criteria boxes by control name.
    QHash<QString, QLineEdit*> edits;
    /// Ticks by name; a Ticks criterion's ticks as "name/value".
    QHash<QString, QCheckBox*> ticks;
    /// List boxes of Choice criteria by name.
    QHash<QString, QComboBox*> combos;
    QComboBox* cmb_index1 = nullptr;
    /// Total boxes by name.
    QHash<QString, QLineEdit*> totalBoxes;
    QLabel* lbl_durum = nullptr;  ///< the side word of the balance total
    QLabel* lbl_kayit;            ///< the row count
    QMenuBar* menuBar;
    QMenu* mnu_rapor;   ///< "  Rapor "
    QMenu* mnu_yazdir;  ///< "Yazdır"
    QTabWidget* tabs;   ///< "Genel " (the list) first

    /// The tick box "SQL Göster" of a definition that offers it.
    static const QString kShowStatement;  ///< "chk_sqlgoster"

protected:
    /// When the definition's "SQL Göster" is ticked, shows a statement the
    /// report runs, with the values it is run with.
    void showStatementWhenTicked(const columns::ListStatement& rows);
    /// A statement as it is run: its text, then each bound value by name.
    [[nodiscard]] static QString statementText(const columns::ListStatement& rows);
    /// After each listing (and before its totals): what a report computes besides.
    virtual void afterListing() {}
    /// Opens the list over a statement and fetches it whole.
    /// Shows `rows`; `onDemand`: they are the query's own listing, fetched
    /// as the user scrolls, with their count and footer from the server.
    void openList(const columns::ListStatement& rows, bool onDemand = false);
    /// Shows the totals of the last listing.
    void showTotals();
    /// The count, totals and own sums of the last listing, taken from the
    /// server in one statement at their first need after the list opened.
    [[nodiscard]] const ReportTotals& listingTotals();
    /// Shows totals computed over the rows the list holds now.
    void showTotals(const ReportTotals& totals);
    /// A menu command with its shortcut, reachable from the whole window.
    QAction* addCommand(QMenu* menu, const QString& text, std::function<void()> slot, const QKeySequence& key = {});
    /// The panel, to add controls of the report's own.
    [[nodiscard]] QGridLayout* panel() const { return m_panel; }
    /// The column under the panel: the tabs, then the totals.
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    /// The definition's note on its totals, under a window's own total boxes
    /// (the frame's total boxes carry it themselves); once.
    void addTotalsNote(QBoxLayout* under);
    /// A button beside the panel.
    QWidget* addPanelButton(const QString& name, const QString& caption, std::function<void()> slot);
    /// A "..." picker button right of the criterion box `field`, on its panel row; none without that box.
    QWidget* addPickerButton(const QString& field, const QString& name, const QString& hint,
                             std::function<void()> slot);
    /// Sets the text of a criterion box, when the panel has it.
    void setCriterionText(const QString& field, const QString& text);
    /// Runs window work, showing a criterion or database error instead of passing it on.
    bool guarded(const std::function<void()>& work);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    Messages& m_messages;

private:
    void buildPanel();
    void fitPanel();
    void buildMenus();
    void buildTotals();
    [[nodiscard]] QString layoutPath() const;
    [[nodiscard]] QString amountText(double value) const;

    std::unique_ptr<ReportQuery> m_query;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<ReportOutputs> m_outputs;
    SharedCommands* m_shared = nullptr;
    columns::ListStatement m_shown;
    DataGrid* m_grid;
    QGridLayout* m_panel;
    QScrollArea* m_panelScroll;
    QSplitter* m_split;  // the panel above, the list and its totals below
    QVBoxLayout* m_body;
    QHash<QObject*, QString> m_doubleClicks;  // control → criterion name
    bool m_started = false;
    bool m_panelMoved = false;  // the user has moved the line under the panel
    bool m_columnsSet = false;
    bool m_onDemand = false;                      // the list shown is fetched as the user scrolls
    std::optional<ReportTotals> m_listingTotals;  // of the list shown, once asked
    bool m_footerFromTotals = false;              // the footer's first figures may come from them
    QList<SummaryItem> m_totalsFooter;            // the footer items asked with them
};

}  // namespace nor::shell
