#pragma once

#include "recordwindow.h"
#include "stockcard.h"
#include "stockformfields.h"

class QGridLayout;

namespace nor {
class DataGrid;
}

namespace nor::stock {

/// @brief The frame of the stock subsystem's plain table editors (the
/// customer-based conditions, the sales terms): a list in a data grid,
/// the current row in entry boxes; the record frame's "Yeni", "Kaydet",
/// "Değiştir", "İptal", "Sil" read the boxes into a row and hand it to the
/// window's rules.
class StockRecordWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    StockRecordWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                      const TableRecords& table, QWidget* parent = nullptr);
    ~StockRecordWindow() override;

    [[nodiscard]] StockFormFields& fields() { return m_fields; }
    /// The row the boxes show, as typed.
    [[nodiscard]] RecordValues readControls() const;

    void headerClick(const QString& field);

    DataGrid* cxGrid1;

protected:
    /// The row a new record starts from; a refusal keeps the window locked.
    virtual shell::RecordOutcome newRow(RecordValues& row) = 0;
    virtual shell::RecordOutcome saveRow(const RecordValues& row, bool isNew) = 0;
    virtual shell::RecordOutcome removeRow(qint64 key) = 0;
    /// The list the window shows.
    [[nodiscard]] virtual ListStatement listStatement() const = 0;
    /// A header click's list; nullopt: the click does nothing.
    [[nodiscard]] virtual std::optional<ListStatement> sortedList(const QString& field) const = 0;
    /// After "Yeni" filled the boxes (the conditions ask for a stock or an account here).
    virtual void afterNew() {}
    /// The rows a print runs over: the list the window shows.
    std::optional<columns::ListStatement> reportRows() override { return m_current; }

    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;

    void loadData() override;
    /// Opens a list and moves to the key.
    void openList(const ListStatement& list, qint64 key = 0);
    /// Reads the list shown again and stays on the current row; nothing while a row is being entered.
    void refreshList();
    void rowChanged();
    /// The layout the boxes go into.
    QGridLayout* m_formLayout;
    shell::Session& m_session;
    const TableRecords& m_table;
    RecordValues m_newRow;

private:
    StockFormFields m_fields;
    ListStatement m_current;
};

}  // namespace nor::stock
