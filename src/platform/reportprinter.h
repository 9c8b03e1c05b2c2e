#pragma once

class QPrinter;

namespace nor {

class ReportDocument;

/// @brief Sends prepared pages to a printer, drawn by ReportPainter at the
/// printer's own resolution.
class ReportPrinter {
public:
    /// Prints pages `from` to `to` (1-based, 0 for the last) on a printer set up by the caller;
    /// returns false when the printer cannot start.
    static bool print(ReportDocument& document, QPrinter& printer, int from = 1, int to = 0);
};

}  // namespace nor
