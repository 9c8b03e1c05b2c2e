#pragma once

#include "chartaccount.h"
#include "voucherentry.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QTableView;

namespace nor {
class DataGridFooter;
class DataGridView;
class Dataset;
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::shell {
class TJXDBEdit;
}

namespace nor::ledger {

/// The fields of the current voucher line and the grid of the loaded lines,
/// over one line dataset and its VoucherEntry rules: shared by the voucher
/// window and the account statement. Typing into a browsed line opens it
/// (unless its period is locked); leaving the account code looks it up.
class VoucherLinePanel : public QWidget {
    Q_OBJECT
public:
    VoucherLinePanel(Dataset& lines, VoucherEntry& entry, Messages& messages, std::function<VoucherTopBar()> topBar,
                     QWidget* parent = nullptr);
    ~VoucherLinePanel() override;

    /// The ledger-account picker with its first search column.
    std::function<std::optional<ChartAccount>(const QString& searchColumn)> pickAccount;

    /// The distinct-value picker over a column of a table: the value, none when cancelled. Set by the window.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;

    /// Fills the classification drop-downs from the pick-list files of the program folder.
    void loadPickLists(const QString& folder);
    /// The drop-downs whose double-click opens the distinct-value picker over the lines.
    [[nodiscard]] static QStringList distinctPickerColumns();
    /// A double-click on a classification drop-down: the picked value goes into the
    /// line, which opens for change (unless its period is locked). False when nothing changed.
    bool pickDistinct(const QString& column);
    /// The drop-down of a column (`ANAHESAPKODU`, `FISDURUMU`, …), or nullptr.
    [[nodiscard]] QComboBox* box(const QString& column) const { return m_boxes.value(column); }

    /// Writes what is typed into the fields to the line.
    void takeTyped();
    /// Shows the line's values again, dropping what was typed.
    void resetFields();
    /// Shows the grid's columns after a new list.
    void listChanged();
    /// The account code was left: its chart row fills the line and saves it.
    void accountLeft();
    /// Fills the current line from the picker.
    void pickFor(const QString& searchColumn);

    shell::TJXDBEdit* DBEdit1;  ///< `HESAPKODU`
    DataGridView* grid;         ///< shows the window's empty-list text while no line is loaded
    /// Under the list: the number of lines (under "FISTARIHI") and the sums of `BORC` and `ALACAK`.
    DataGridFooter* footer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::TJXDBEdit* bound(QWidget* parent, const QString& field, bool date);
    QComboBox* boundBox(QWidget* parent, const QString& field, const QStringList& items);

    Dataset& m_lines;
    VoucherEntry& m_entry;
    Messages& m_messages;
    std::function<VoucherTopBar()> m_topBar;
    std::unique_ptr<DatasetModel> m_model;
    QList<shell::TJXDBEdit*> m_edits;
    QHash<QString, QComboBox*> m_boxes;
};

}  // namespace nor::ledger
