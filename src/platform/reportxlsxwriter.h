#pragma once

#include <QString>

namespace nor {

class ReportDocument;

/// @brief Writes a report as an Excel workbook with libxlsxwriter: one sheet
/// "Sayfa1", a row per printed band, numbers and dates as values with the
/// objects' display formats, and "Sayfa &P / &N" in the printed footer.
class ReportXlsxWriter {
public:
    /// Throws ReportError when the file cannot be written.
    static void write(ReportDocument& document, const QString& path, const QString& title);
};

}  // namespace nor
