#pragma once

#include "tablerecords.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::realestate {

/// @brief The entry boxes of a record window kept by column name: built from
/// a table's column list (a combo box where the column has a pick list, a
/// line edit otherwise), filled from a row and read back through the shared
/// readers. A box the user left as it was filled keeps the stored value, so
/// reading never rounds or reformats what nobody touched.
class RecordBoxes {
public:
    enum class Kind { Text, Amount, Count, Date, Time };

    explicit RecordBoxes(const columns::TableRecords& table);
    ~RecordBoxes();

    /// The box of a column in `parent`: its kind from the column list unless
    /// setKind() named it; a number shows by its column's field kind (a
    /// column that kind takes for money a count when not `amount`); a combo box
    /// with `items` (editable unless the items are the letters of a switch).
    /// A box added after a row was shown shows that row's value.
    QWidget* add(QWidget* parent, const QString& column, const QStringList& items = {}, bool amount = true);
    /// Makes a box a time-of-day box, built or still to be added.
    void setKind(const QString& column, Kind kind) { m_kinds.insert(column, kind); }

    /// A double-click on the boxes of these columns calls `picked` with the
    /// column (the value pickers), boxes added later included.
    void onDoubleClick(const QStringList& columns, std::function<void(const QString& column)> picked);

    [[nodiscard]] const columns::TableRecords& table() const { return m_table; }
    [[nodiscard]] QWidget* box(const QString& column) const { return m_boxes.value(column); }
    [[nodiscard]] const QHash<QString, QWidget*>& boxes() const { return m_boxes; }
    [[nodiscard]] QString caption(const QString& column) const;

    /// Shows a row.
    void fill(const columns::RecordValues& row);
    /// The row as filled with what the user changed; none when a typed
    /// number or date was refused (said so at its box).
    [[nodiscard]] std::optional<columns::RecordValues> read(Messages& messages) const;
    /// The row as filled last.
    [[nodiscard]] const columns::RecordValues& shown() const { return m_row; }
    /// True while fill() runs (box signals are not the user's).
    [[nodiscard]] bool filling() const { return m_filling; }

private:
    /// Shows the row's value of one box.
    void show(const QString& column, QWidget* box);
    void watchDoubleClick(const QString& column, QWidget* box);

    const columns::TableRecords& m_table;
    QHash<QString, QWidget*> m_boxes;
    QHash<QString, Kind> m_kinds;
    QHash<QString, QString> m_patterns;  ///< the display pattern of each number column
    QHash<QString, QString> m_shownTexts;
    columns::RecordValues m_row;
    bool m_filling = false;
    bool m_filled = false;
    std::unique_ptr<QObject> m_doubleClicks;
    QStringList m_doubleClickColumns;
};

}  // namespace nor::realestate
