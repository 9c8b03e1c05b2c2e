#pragma once

#include "reportpage.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace nor {

/// @brief Writes prepared report pages straight into a PDF file, page by
/// page, for reports of thousands of pages.
///
/// Texts go in as glyph runs of the report's own fonts, embedded once per
/// file as CID TrueType fonts that keep only the glyphs the pages use (with
/// a Unicode map, so the text can be searched and copied); lines, frames,
/// fills and pictures as PDF paths and images. Each page's content is
/// compressed and written when the page is added, so memory does not grow
/// with the page count. Positions and line breaks follow the font's own
/// design advances, as the preview's glyph runs do.
class ReportPdfWriter {
public:
    /// Opens the file; throws ReportError when it cannot be written.
    ReportPdfWriter(const QString& path, const QString& title);
    ~ReportPdfWriter();
    ReportPdfWriter(const ReportPdfWriter&) = delete;
    ReportPdfWriter& operator=(const ReportPdfWriter&) = delete;

    /// Adds a page; `totalPages` fills the page count where a text has its mark.
    void addPage(const ReportPage& page, int totalPages);
    /// Writes the fonts, pictures and cross references and commits the file.
    /// Throws ReportError when the file cannot be written.
    void finish();

    [[nodiscard]] int pageCount() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace nor
