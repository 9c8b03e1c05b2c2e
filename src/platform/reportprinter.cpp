/*
 * Prints a range of a report's pages through one painter, taking paper size and orientation from
 * the report's layout.
 */
#include "reportprinter.h"

#include "reportdocument.h"
#include "reportpainter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace nor {

bool ReportPrinter::print(ReportDocument& document, QPrinter& printer, int from, int to)
{
    const int total = document.pageCount();
    from = std::max(from, 1);
    // With 12 pages, a request for 5 to 20 prints 5 to 12.
    to = to <= 0 ? total : std::min(to, total);
    const ReportLayout& layout = document.layout();
    // Puts the origin at the paper's corner instead of the printable area's.
    printer.setFullPage(true);
    // A custom size is given upright; the orientation turns it.
    const QSizeF upright(std::min(layout.pageWidth, layout.pageHeight), std::max(layout.pageWidth, layout.pageHeight));
    printer.setPageSize(QPageSize(upright, QPageSize::Millimeter));
    printer.setPageOrientation(layout.pageWidth > layout.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(layout.title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int n = from; n <= to; ++n) {
        const std::shared_ptr<const ReportPage> page = document.page(n);
        if (!page) break;
        // Called only between pages, as begin() has already opened the first; otherwise a blank
        // sheet would lead.
        if (n > from) printer.newPage();
        ReportPainter::paint(painter, *page, printer.resolution(), total);
    }
    painter.end();
    return true;
}

}  // namespace nor
