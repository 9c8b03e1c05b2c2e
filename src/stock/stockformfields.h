#pragma once

#include "tablerecord.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace nor::stock {

/// @brief The entry boxes of a record window, one per column of a table:
/// built into a grid layout with their captions, filled from a row and read
/// back into a row. Numbers show by a display pattern and are read as typed
/// (the rules parse and check them).
class StockFormFields {
public:
    explicit StockFormFields(const TableRecords& table);

    /// A line edit (or, with items or `list`, an editable combo box) for the
    /// column at row/column of the layout, its caption to the left.
    QWidget* add(QGridLayout* layout, int row, int column, const QString& name, const QStringList& items = {},
                 bool list = false);

    [[nodiscard]] QWidget* field(const QString& column) const { return m_fields.value(column); }
    [[nodiscard]] QLabel* label(const QString& column) const { return m_labels.value(column); }
    [[nodiscard]] QStringList columns() const { return m_order; }
    [[nodiscard]] QString text(const QString& column) const;
    void setText(const QString& column, const QString& text);

    /// Shows a row: numbers by `numberPattern` (prices by `pricePattern`), dates as short dates.
    void fill(const RecordValues& row, const QString& pricePattern = QStringLiteral("#,##0.00"));
    /// The boxes' texts over `base`: an empty box is NULL.
    [[nodiscard]] RecordValues read(const RecordValues& base) const;
    void clear();

private:
    const TableRecords& m_table;
    QHash<QString, QWidget*> m_fields;
    QHash<QString, QLabel*> m_labels;
    QStringList m_order;
};

}  // namespace nor::stock
