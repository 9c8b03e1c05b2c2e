#pragma once

#include <QString>

#include <optional>

namespace nor {

class ReportDocument;

/// @brief Writes a prepared report to a file: PDF, HTML and plain text page
/// by page as printed; CSV (";" between fields) and Excel as rows and
/// columns. Every writer throws ReportError when the file cannot be written.
class ReportExporter {
public:
    enum class Format { Pdf, Html, Csv, Text, Xlsx };

    static void write(ReportDocument& document, Format format, const QString& path, const QString& title = {});
    static void pdf(ReportDocument& document, const QString& path, const QString& title = {});
    static void html(ReportDocument& document, const QString& path, const QString& title = {});
    static void csv(ReportDocument& document, const QString& path);
    static void text(ReportDocument& document, const QString& path);

    /// The format a file name asks for by its extension.
    [[nodiscard]] static std::optional<Format> formatOf(const QString& path);
    /// Filters of the save dialog, one per format, PDF first.
    [[nodiscard]] static QString dialogFilter();
};

}  // namespace nor
