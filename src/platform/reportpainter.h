#pragma once

#include "reportpage.h"

#include <QImage>

class QPainter;

namespace nor {

/// @brief Draws prepared pages with QPainter: on a preview image, a PDF
/// writer or a printer (ReportPrinter). The painter's device resolution must be the one
/// given, so that point sizes and millimetres agree.
class ReportPainter {
public:
    /// Draws a page; `dpi` is the device's resolution, `totalPages` fills TOTALPAGES (0: "?").
    static void paint(QPainter& painter, const ReportPage& page, double dpi, int totalPages);
    /// The page as an image at the given resolution (a white sheet).
    [[nodiscard]] static QImage image(const ReportPage& page, double dpi, int totalPages);
};

}  // namespace nor
