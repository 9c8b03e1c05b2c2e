/*
 * Turns a banded report into table rows. The constructor derives shared columns from the left
 * edges of the textual objects in all bands; rows() then has the engine lay the report out
 * continuously and sorts each band's texts into lines and those columns.
 */
#include "reporttable.h"

#include "reportengine.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace nor {
namespace {

// Objects placed by hand rarely line up to the hundredth of a millimetre.
constexpr double kSnapMm = 1.0;

double snap(double mm)
{
    return std::round(mm / kSnapMm) * kSnapMm;
}

}  // namespace

ReportTable::ReportTable(const ReportLayout& layout)
{
    std::map<double, double> rights;  // left → furthest right of objects starting there
    for (const ReportBand& b : layout.bands)
        for (const ReportObject& o : b.objects)
            if (o.isTextual()) {
                // Lefts of 9.8 and 10.3 mm both become 10 and share a column.
                const double left = snap(o.rect.x() + layout.marginLeft);
                rights[left] = std::max(rights[left], o.rect.right() + layout.marginLeft);
            }
    for (const auto& [left, right] : rights) m_lefts.push_back(left);
    for (size_t i = 0; i < m_lefts.size(); ++i) {
        // A column reaches to the next one's left, the last to its furthest right: lefts 10 and 50
        // with a right edge at 90 give two widths of 40.
        const double next = i + 1 < m_lefts.size() ? m_lefts[i + 1] : rights[m_lefts[i]];
        m_widths.push_back(std::max(next - m_lefts[i], 5.0));
    }
}

int ReportTable::columnOf(double left) const
{
    // The half step absorbs rounding differences. A text between columns takes the next one to the
    // right: with lefts 10 and 50, 30 lands in the second.
    const auto it = std::lower_bound(m_lefts.begin(), m_lefts.end(), snap(left) - kSnapMm / 2);
    return it == m_lefts.end() ? columnCount() - 1 : static_cast<int>(it - m_lefts.begin());
}

void ReportTable::rows(ReportEngine& engine, const std::function<void(const Row&)>& row) const
{
    engine.layoutContinuous([&](ReportBand::Type type, std::vector<ReportItem>& items) {
        // Rows of the band by the heights its texts start at.
        std::map<double, Row> lines;
        for (const ReportItem& it : items) {
            if (it.kind != ReportItem::Kind::Text || it.text.isEmpty()) continue;
            Row& r = lines[snap(it.rect.top())];
            r.band = type;
            Cell c;
            c.column = columnOf(it.rect.left());
            c.text = it.finalText(1);
            c.value = it.value;
            c.format = it.format;
            c.bold = it.font.bold();
            // Two texts in one cell (overlapping columns) print side by side.
            auto same =
                std::find_if(r.cells.begin(), r.cells.end(), [&](const Cell& x) { return x.column == c.column; });
            if (same != r.cells.end()) {
                same->text += QLatin1Char(' ') + c.text;
                // Joined texts no longer stand for a single value, so only the text remains.
                same->value = QVariant();
            } else {
                r.cells.push_back(std::move(c));
            }
        }
        // The map is ordered by height, so lines come out from top to bottom.
        for (auto& [top, r] : lines) {
            std::sort(r.cells.begin(), r.cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });
            row(r);
        }
    });
}

}  // namespace nor
