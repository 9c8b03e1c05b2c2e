/*
 * Turns a report into a one-sheet Excel workbook. The document's layout gives the columns, then
 * its engine runs once and each row it yields is written straight to the sheet, with cells typed
 * as date, number or text. Number formats are shared through a small cache tied to the workbook.
 * Failures leave as a ReportError with a Turkish reason, and most of them can only show when the
 * workbook is closed, because that is when the file is put together.
 */
#include "reportxlsxwriter.h"

#include "reportdocument.h"
#include "reporterror.h"
#include "reporttable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <memory>

namespace nor {
namespace {

// Display formats read the same in Excel except for dates, where Excel
// writes the month as "mm" and knows minutes by the hour before them.
QByteArray excelFormat(const QString& pattern, bool date)
{
    if (!date) return pattern.toUtf8();
    if (pattern.isEmpty()) return "dd.mm.yyyy";
    QString p = pattern;
    // Minutes become "mm" before lowercasing, so "dd.MM.yyyy hh:nn" ends as "dd.mm.yyyy hh:mm".
    p.replace(QLatin1String("nn"), QLatin1String("mm"));
    return p.toLower().toUtf8();
}

// The writer's own error texts are English: the user reads why in Turkish.
QString errorText(lxw_error error)
{
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            return QStringLiteral("bellek yetersiz");
        case LXW_ERROR_CREATING_XLSX_FILE:
            return QStringLiteral(
                "dosya oluşturulamadı; klasöre yazma izni olmayabilir ya da dosya başka bir "
                "programda açık olabilir");
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
            return QStringLiteral("geçici dosya yazılamadı; geçici klasörde yer ya da yazma izni olmayabilir");
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_PARAMETER_ERROR:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_INTERNAL_ERROR:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return QStringLiteral("dosya paketlenirken yazılamadı; diskte yer olmayabilir");
        default:
            break;
    }
    return QStringLiteral("Excel yazıcısı hata verdi (kod %1)").arg(int(error));
}

struct WorkbookCloser {
    void operator()(lxw_workbook* wb) const
    {
        // Runs only when an exception leaves write early: closing is also what frees a
        // libxlsxwriter workbook. The error code is dropped, as the exception already carries the
        // reason.
        if (wb) workbook_close(wb);
    }
};

// Keeps one format object per pair of number format and boldness, so a long report does not add a
// format for each cell. The workbook owns the formats, so the cached pointers end with it.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}
    lxw_format* get(const QByteArray& numberFormat, bool bold)
    {
        // The suffix keeps bold and plain apart: "0.00" is stored under "0.00|b" or "0.00|".
        const QByteArray key = numberFormat + (bold ? "|b" : "|");
        if (lxw_format* f = m_cache.value(key)) return f;
        // A null format means the library's default cell style.
        if (numberFormat.isEmpty() && !bold) return nullptr;
        lxw_format* f = workbook_add_format(m_wb);
        if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.constData());
        if (bold) format_set_bold(f);
        m_cache.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    QHash<QByteArray, lxw_format*> m_cache;
};

}  // namespace

void ReportXlsxWriter::write(ReportDocument& document, const QString& path, const QString& title)
{
    const auto fail = [&](const QString& why) {
        return ReportError(ReportError::Kind::Output,
                           QStringLiteral("Excel dosyası yazılamadı: %1 (%2)").arg(path, why));
    };
    // The folder the file goes into is made first (a new installation's "YEDEK").
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw fail(QStringLiteral("%1 klasörü oluşturulamadı").arg(QFileInfo(path).absolutePath()));
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(fileName.constData(), &options));
    if (!wb) throw fail(QStringLiteral("dosya oluşturulamadı"));
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), "Sayfa1");
    worksheet_set_footer(ws, "Sayfa &P / &N");
    const QByteArray utf8Title = title.toUtf8();
    lxw_doc_properties properties{};
    // The struct field is a plain char*, hence the cast; utf8Title has to live until the
    // properties are set.
    properties.title = const_cast<char*>(utf8Title.constData());
    workbook_set_properties(wb.get(), &properties);

    const ReportTable table(document.layout());
    // The library measures widths in characters, not millimetres: a 38 mm column becomes 20.
    for (int c = 0; c < table.columnCount(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), table.columnWidth(c) / 1.9,
                             nullptr);

    Formats formats(wb.get());
    // In constant memory mode a row is flushed once a later one begins, so this index may only
    // grow and a row's cells must be written together.
    lxw_row_t r = 0;
    table.rows(document.engine(), [&](const ReportTable::Row& row) {
        for (const ReportTable::Cell& cell : row.cells) {
            const auto col = static_cast<lxw_col_t>(cell.column);
            const int type = cell.value.metaType().id();
            if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
                // A value that holds only a date converts to midnight, so its time fields are all
                // 0.
                const QDateTime dt = cell.value.toDateTime();
                lxw_datetime when{dt.date().year(), dt.date().month(),  dt.date().day(),
                                  dt.time().hour(), dt.time().minute(), static_cast<double>(dt.time().second())};
                worksheet_write_datetime(ws, r, col, &when, formats.get(excelFormat(cell.format, true), cell.bold));
            } else if (cell.value.isValid() && !cell.value.isNull()) {
                worksheet_write_number(ws, r, col, cell.value.toDouble(),
                                       formats.get(excelFormat(cell.format, false), cell.bold));
            } else {
                // Cells without a value show their text; their number format is ignored and only
                // boldness counts.
                worksheet_write_string(ws, r, col, cell.text.toUtf8().constData(), formats.get({}, cell.bold));
            }
        }
        // Advances for a row without cells too, which leaves an empty line in the sheet.
        ++r;
    });
    // Released first so that the smart pointer does not close the workbook a second time; this
    // call is the one whose error code is checked.
    const lxw_error error = workbook_close(wb.release());
    if (error != LXW_NO_ERROR) throw fail(errorText(error));
}

}  // namespace nor
