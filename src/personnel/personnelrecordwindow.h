#pragma once

#include "recordwindow.h"
#include "reportoutputs.h"
#include "stockformfields.h"

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
}

namespace nor::personnel {

/// @brief The shape of the personnel windows (the card, the payroll, the
/// attendance rows, the job applications): the row's boxes on pages over
/// the list of the window's table, the record cycle with the new row kept
/// apart until it is saved, the list opened again after a save, the
/// earlier-value pickers, the account's ledger, the row's picture and the
/// report outputs. A window adds its pages, its own commands and what its
/// book does differently.
class PersonnelRecordWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    ~PersonnelRecordWindow() override;

    /// The distinct-value picker over a column: the value, or "-1".
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// A double-click on a pick-list box: a value entered before, while the row is open for entry.
    void valueDblClick(const QString& column);

    [[nodiscard]] stock::StockFormFields& fields() { return m_fields; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// The row as the boxes show it, over the stored row's key (a new row's values while it is new).
    [[nodiscard]] virtual columns::RecordValues shownRow() const;

    DataGrid* cxGrid1 = nullptr;

protected:
    /// A box of an entry page: its column, its pick list, and whether a double-click offers the values
    /// entered before.
    struct PageField {
        const char* column;
        QStringList items = {};
        bool pick = false;
    };
    /// The kind a row's notes are kept under, and the columns that name it.
    struct Notes {
        QString kind;
        QString code;
        QString title;
    };

    PersonnelRecordWindow(shell::Session& session, Messages& messages, const shell::ModuleWindowDefinition& definition,
                          const columns::TableRecords& table, QWidget* parent);

    virtual shell::RecordOutcome removeStored(qint64 key) = 0;
    /// The list's current row shown (nothing while a row is open for entry).
    virtual void rowChanged() = 0;
    /// What follows a list's opening before the grid shows it (reading it whole, display formats).
    virtual void listOpened(qint64 key) { Q_UNUSED(key); }

    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    [[nodiscard]] std::optional<shell::NotesTarget> notesTarget() override;

    /// The row of tools above the entry pages.
    QHBoxLayout* addToolRow();
    /// A button of the tool row.
    QPushButton* toolButton(QHBoxLayout* row, const char* name, const QString& caption);
    /// The quick menu at the tool row's end, and the row's picture box when `withPicture`; the box.
    QLabel* finishToolRow(QHBoxLayout* row, bool withPicture);
    /// The entry pages ("PageControl1") filling the entry panel.
    QTabWidget* addPageControl();
    /// A page of boxes, `perRow` caption-box pairs a row, its rows held together at the top with `stretch`.
    QGridLayout* addFieldPage(QTabWidget* pages, const QString& title, const QList<PageField>& fields, int perRow = 3,
                              bool stretch = true);
    /// The list grid ("cxGrid1") in the place of the frame's list, over the window's dataset.
    void addListGrid(bool multiSelect);
    /// The list grid's columns, in order, under their headings.
    void showListColumns(const QList<std::pair<const char*, const char*>>& columns);

    /// The entry pages follow the lock: the first `entryPages` of `pages` take input only while the row is
    /// open (the others stay usable), the list grid and `whenLocked` only while it is locked; an opened row's
    /// first box takes the focus.
    void lockPages(QTabWidget* pages, int entryPages, const QList<QWidget*>& whenLocked = {});
    /// "Dışarıya Ver" in `menu`: the list as the dataset holds it, into the export window.
    void addExportAction(QMenu* menu);
    /// "Kaydet"'s question; false when the user declines.
    bool askSave();

    /// The list of `list` opened in the grid, standing on `key` (0: the first row); kept for the next opening.
    void open(const columns::ListStatement& list, qint64 key = 0);
    /// The key of the list's current row.
    [[nodiscard]] qint64 storedKey() const;
    /// A new row `started` in m_new shown on the first page of `pages`.
    shell::RecordOutcome showNew(const shell::RecordOutcome& started, QTabWidget* pages);
    /// The shown row's account code; refused with a word (its box takes the focus) while it has none.
    std::optional<QString> accountOfShown();
    /// "C.H": the shown row's account movements under `titleColumn`, behind `OZELYETKI1`.
    void openAccountLedger(const QString& titleColumn);
    /// The picture named `prefix` and the stored row's key in `label`; a new row shows the placeholder.
    void showRowPicture(QLabel* label, const QString& prefix, const QString& emptyText);
    /// The picture file of `prefix` and `key` shown in `label`, `emptyText` where none can be shown.
    void showPictureFile(QLabel* label, const QString& file, const QString& emptyText);
    /// "Resmi Ekle - Düzenle": the picture browser on the stored row's picture.
    bool choosePicture(const QString& prefix);

    const columns::TableRecords& m_table;
    stock::StockFormFields m_fields;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    /// The new row's values until it is saved.
    columns::RecordValues m_new;
    /// The list shown last, opened again after a save.
    columns::ListStatement m_list;
    std::optional<Notes> m_notes;
};

}  // namespace nor::personnel
