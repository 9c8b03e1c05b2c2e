#pragma once

#include <QHash>
#include <QList>

namespace nor {

/// Remembers in which order the rows of a grid were selected, so that a
/// command working on "the selected rows" takes them as the user picked
/// them rather than as the grid lists them. Rows are dataset rows.
class DataGridSelectionOrder {
public:
    void clear() { m_stamps.clear(); }
    /// A row joined the selection; a row already in it keeps its place.
    void selected(int row);
    void deselected(int row) { m_stamps.remove(row); }
    /// Rows were inserted (count > 0) or removed (count < 0) at first: later rows move.
    void shift(int first, int count);
    /// The rows in selection order; rows it never saw selected come last, in row order.
    [[nodiscard]] QList<int> ordered(QList<int> rows) const;

private:
    QHash<int, quint64> m_stamps;  // row -> when it was selected
    quint64 m_next = 0;
};

}  // namespace nor
