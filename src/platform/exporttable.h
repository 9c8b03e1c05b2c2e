#pragma once

#include "datagridexport.h"
#include "reportlayout.h"

#include <QString>

#include <optional>

class QHeaderView;
class QTableView;

namespace nor {

class Dataset;

/// @brief Writes a window's rows as a table: the grid's "Excele Aktar" and
/// the formats of the export dialog. The rows come as a grid hands them over
/// (GridExport: columns, captions, display formats, data, group and footer
/// rows) and go out through the report runtime's writers, so numbers stay
/// numbers in Excel and CSV uses ";" between fields with the Turkish
/// separators inside the numbers.
class ExportTable {
public:
    enum class Format { Xlsx, Csv, Html, Pdf, Text };

    /// Every row of the dataset (all fetched) as the window shows it: with a
    /// header, its visible columns in their visual order and captions; without
    /// one, every field under its own name.
    [[nodiscard]] static GridExport fromDataset(Dataset& dataset, const QHeaderView* header = nullptr);

    /// The rows a table view shows, for a window that fills its own list:
    /// the visible columns in their visual order under the header's
    /// captions, each cell's kValueRole when the window put the raw value
    /// there (numbers and dates stay typed), else its text as shown.
    [[nodiscard]] static GridExport fromView(const QTableView& view);
    /// The item role a list keeps a cell's raw value in for the export.
    static constexpr int kValueRole = Qt::UserRole + 0x4E0;

    /// An Excel workbook: sheet "Sayfa1", captions in the first row, a row
    /// per grid row, "Sayfa &P / &N" in the printed footer.
    static void writeXlsx(const GridExport& rows, const QString& path, const QString& title = {});
    /// Writes in any of the formats. PDF, HTML and text are paged, with the
    /// title on the first page and the captions on every page; Excel and CSV
    /// are the bare table. Throws ReportError when the file cannot be written.
    static void write(const GridExport& rows, Format format, const QString& path, const QString& title = {});

    /// The format a file name asks for by its extension.
    [[nodiscard]] static std::optional<Format> formatOf(const QString& path);
    /// The extension written for a format, without the dot.
    [[nodiscard]] static QString suffix(Format format);
    /// The save dialog's filter of one format.
    [[nodiscard]] static QString filter(Format format);

    /// The layout the writers run over: a column per grid column, reading
    /// the fields "C0", "C1", … of the alias kAlias and captions from the
    /// variables "H0", "H1", …; `paged` adds the title and page number bands.
    [[nodiscard]] static ReportLayout layout(const GridExport& rows, const QString& title, bool paged);
    static const QString kAlias;  ///< "tablo"
};

}  // namespace nor
