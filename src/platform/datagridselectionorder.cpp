/*
 * Gives each newly selected row the next number of a rising counter and sorts rows by that number,
 * so a row deselected and selected again moves to the end.
 */
#include "datagridselectionorder.h"

#include <algorithm>
#include <limits>

namespace nor {
namespace {

// Larger than the stamps given out, so unstamped rows sort last.
constexpr quint64 kUnseen = std::numeric_limits<quint64>::max();

}  // namespace

void DataGridSelectionOrder::selected(int row)
{
    if (!m_stamps.contains(row)) m_stamps.insert(row, ++m_next);
}

// Removing two rows at 3 (count -2) drops stamps 3 and 4 and moves 5 to 3. A new hash is filled so
// that moved keys cannot overwrite rows still to be read.
void DataGridSelectionOrder::shift(int first, int count)
{
    if (m_stamps.isEmpty() || count == 0) return;
    QHash<int, quint64> shifted;
    for (auto it = m_stamps.cbegin(); it != m_stamps.cend(); ++it) {
        const int row = it.key();
        if (row < first)
            shifted.insert(row, it.value());
        else if (count > 0 || row >= first - count)  // a removed row drops out
            shifted.insert(row + count, it.value());
    }
    m_stamps = shifted;
}

QList<int> DataGridSelectionOrder::ordered(QList<int> rows) const
{
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        const quint64 sa = m_stamps.value(a, kUnseen), sb = m_stamps.value(b, kUnseen);
        return sa != sb ? sa < sb : a < b;
    });
    return rows;
}

}  // namespace nor
