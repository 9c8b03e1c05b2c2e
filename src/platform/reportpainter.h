#pragma once

#include "reportpage.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace nor {

class ReportDocument;

/// @brief Draws prepared pages with QPainter: on a preview image, a PDF
/// writer or a printer. The painter's device resolution must be the one
/// given, so that point sizes and millimetres agree.
class ReportPainter {
public:
    /// Draws a page; `dpi` is the device's resolution, `totalPages` fills TOTALPAGES (0: "?").
    static void paint(QPainter& painter, const ReportPage& page, double dpi, int totalPages);
    /// The page as an image at the given resolution (a white sheet).
    [[nodiscard]] static QImage image(const ReportPage& page, double dpi, int totalPages);
    /// Prints pages `from` to `to` (1-based, 0 for the last) on a printer set up by the caller;
    /// returns false when the printer cannot start.
    static bool print(ReportDocument& document, QPrinter& printer, int from = 1, int to = 0);
};

}  // namespace nor
