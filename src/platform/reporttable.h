#pragma once

#include "reportlayout.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace nor {

class ReportEngine;

/// @brief A report as rows and columns, for CSV and spreadsheets: each band
/// printed becomes a row (a band with objects at several heights, several
/// rows), and objects that start at the same distance from the left margin
/// share a column across all bands.
class ReportTable {
public:
    struct Cell {
        int column = 0;
        QString text;
        QVariant value;  ///< the number or date behind the text, when it is one
        QString format;
        bool bold = false;
    };
    struct Row {
        ReportBand::Type band = ReportBand::Type::MasterData;
        std::vector<Cell> cells;  ///< by column, only the filled ones
    };

    explicit ReportTable(const ReportLayout& layout);
    [[nodiscard]] int columnCount() const { return static_cast<int>(m_lefts.size()); }
    /// Width of a column in millimetres (to the next column's start).
    [[nodiscard]] double columnWidth(int column) const { return m_widths[static_cast<size_t>(column)]; }
    /// Runs the report without pages and hands over its rows in order.
    void rows(ReportEngine& engine, const std::function<void(const Row&)>& row) const;

private:
    [[nodiscard]] int columnOf(double left) const;
    std::vector<double> m_lefts;  // millimetres, sorted
    std::vector<double> m_widths;
};

}  // namespace nor
