#pragma once

#include "modulewindow.h"
#include "stockcard.h"
#include "stockformfields.h"

class QGridLayout;

namespace nor {
class DataGrid;
}

namespace nor::stock {

/// @brief The frame of the stock subsystem's plain table editors (the
/// customer-based conditions, the sales terms): a list in a data grid,
/// the current row in entry boxes, and "Yeni", "Kaydet", "Değiştir",
/// "İptal", "Sil" that read the boxes into a row and hand it to the
/// window's rules.
class StockRecordWindow : public shell::ModuleWindow {
    Q_OBJECT
public:
    StockRecordWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                      const TableRecords& table, QWidget* parent = nullptr);
    ~StockRecordWindow() override;

    enum class Mode { Locked, New, Change };
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] StockFormFields& fields() { return m_fields; }
    /// The row the boxes show, as typed.
    [[nodiscard]] RecordValues readControls() const;

    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    bool btn_iptalClick();
    bool btn_silClick();
    void headerClick(const QString& field);

    DataGrid* cxGrid1;

protected:
    /// The rows a new record starts from; a refusal keeps the window locked.
    virtual StockOutcome newRecord(RecordValues& row) = 0;
    virtual StockOutcome saveRecord(const RecordValues& row, bool isNew) = 0;
    virtual StockOutcome removeRecord(qint64 key) = 0;
    /// The list the window shows.
    [[nodiscard]] virtual ListStatement listStatement() const = 0;
    /// A header click's list; nullopt: the click does nothing.
    [[nodiscard]] virtual std::optional<ListStatement> sortedList(const QString& field) const = 0;
    /// After "Yeni" filled the boxes (the conditions ask for a stock or an account here).
    virtual void afterNew() {}

    void loadData() override;
    /// Opens a list and moves to the key.
    void openList(const ListStatement& list, qint64 key = 0);
    void rowChanged();
    /// The layout the boxes go into.
    QGridLayout* m_formLayout;
    shell::Session& m_session;
    const TableRecords& m_table;
    RecordValues m_newRow;

private:
    void takeCommands();
    void setMode(Mode mode);
    StockFormFields m_fields;
    Mode m_mode = Mode::Locked;
    ListStatement m_current;
};

}  // namespace nor::stock
