/*
 * Turns a workbook or a text file of separated values into a list of rows of QVariant cells. The
 * file suffix picks one of three readers: zip and XML parts for .xlsx, FreeXL for .xls, and a line
 * splitter for text. Both workbook readers write through a shared grid that applies the size
 * limits and pads the rows, while text rows keep their own width. A file that cannot be opened,
 * and a workbook whose sheet cannot be found, ends in a SheetReadError.
 */
#include "sheetreader.h"

#include "cp1254.h"
#include "fileerrortext.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <freexl.h>
#include <zip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace nor {

namespace {

// Collects cells by position, so a reader may set them in any order and leave gaps. Rows exist
// only up to the last one that got a value.
struct Grid {
    int maxRows = 0;
    int maxColumns = 0;
    QList<QVariantList> rows;

    // Cells beyond the limits and null values are dropped without a word. The first value in row 4
    // of an empty grid adds rows 0 to 4, each already maxColumns wide, so the indexing that
    // follows stays in range.
    void set(int row, int column, const QVariant& value)
    {
        if (row < 0 || column < 0 || row >= maxRows || column >= maxColumns || value.isNull()) return;
        while (rows.size() <= row) rows.append(QVariantList(maxColumns));
        rows[row][column] = value;
    }
};

// ---- .xlsx: a zip of XML parts ----

struct ZipCloser {
    // The archive is only read, so it is discarded instead of closed, which would be the call that
    // writes changes back.
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Returns nothing when the part is absent or cannot be read and leaves the verdict to the caller:
// a workbook may do without shared strings, but not without its sheet.
std::optional<QByteArray> zipPart(zip_t* archive, const QString& name)
{
    zip_stat_t st;
    const QByteArray n = name.toUtf8();
    if (zip_stat(archive, n.constData(), 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen(archive, n.constData(), 0);
    if (!f) return std::nullopt;
    QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (got < 0) return std::nullopt;
    // The buffer was allocated uninitialized at the size the archive states, so it is cut to the
    // bytes that really arrived.
    data.truncate(static_cast<qsizetype>(got));
    return data;
}

// load_buffer() works on its own copy of the bytes, so the returned document stays valid after
// `data` is gone.
pugi::xml_document parse(const QByteArray& data, const QString& part)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(data.constData(), static_cast<size_t>(data.size())))
        throw SheetReadError(QStringLiteral("Çalışma kitabı okunamadı: %1").arg(part));
    return doc;
}

// pugixml answers a missing node with an empty string, so callers can pass the result of child()
// without testing it.
QString text(const pugi::xml_node& n)
{
    return QString::fromUtf8(n.text().get());
}

// The text of a shared or inline string item: a plain <t> or runs of <r><t>.
QString stringItem(const pugi::xml_node& item)
{
    QString out;
    // Runs are joined in order, so a text that is half bold comes back whole. Other children, such
    // as phonetic hints, are not part of the visible text and are passed by.
    for (pugi::xml_node child : item.children()) {
        const std::string name = child.name();
        if (name == "t")
            out += text(child);
        else if (name == "r")
            out += text(child.child("t"));
    }
    return out;
}

// "BC12" → column 54 (zero-based 54), row 11 (zero-based).
bool cellPosition(const QString& ref, int& row, int& column)
{
    int i = 0;
    int col = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        // Letters count as base 26 with digits from 1 to 26. For "BC", B gives 2 and C then gives
        // 2 * 26 + 3 = 55, which becomes index 54 below.
        col = col * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // Refuses a reference without letters ("12"), without a number ("BC") or with row 0 ("A0");
    // row and column are then left untouched.
    if (col == 0 || !ok || r < 1) return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// Follows the first sheet listed in the workbook to its part through the relationship id, because
// the part's file name need not match the sheet's order. When a step of that path is missing, the
// usual name of the first sheet is tried.
QString firstSheetPart(zip_t* archive)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    const auto workbook = zipPart(archive, QStringLiteral("xl/workbook.xml"));
    const auto rels = zipPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !rels) return fallback;
    const pugi::xml_document wb = parse(*workbook, QStringLiteral("xl/workbook.xml"));
    const pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
    const QString id = QString::fromUtf8(sheet.attribute("r:id").value());
    if (id.isEmpty()) return fallback;
    const pugi::xml_document rd = parse(*rels, QStringLiteral("xl/_rels/workbook.xml.rels"));
    for (pugi::xml_node r : rd.child("Relationships").children("Relationship")) {
        if (QString::fromUtf8(r.attribute("Id").value()) != id) continue;
        const QString target = QString::fromUtf8(r.attribute("Target").value());
        // A target is relative to the xl folder unless it starts with a slash.
        // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and
        // "/xl/worksheets/sheet2.xml" only loses its slash, since names in the zip have none.
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return fallback;
}

void readXlsx(const QString& path, Grid& grid)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive) throw SheetReadError(QStringLiteral("Çalışma kitabı açılamadı: %1").arg(path));

    QStringList shared;
    // Loaded before the sheet, whose cells name these texts by index. Each item is appended, even
    // an empty one, because a skipped item would shift all later indexes.
    if (const auto sst = zipPart(archive.get(), QStringLiteral("xl/sharedStrings.xml"))) {
        const pugi::xml_document doc = parse(*sst, QStringLiteral("xl/sharedStrings.xml"));
        for (pugi::xml_node si : doc.child("sst").children("si")) shared << stringItem(si);
    }

    const QString part = firstSheetPart(archive.get());
    const auto sheetData = zipPart(archive.get(), part);
    if (!sheetData) throw SheetReadError(QStringLiteral("Çalışma sayfası bulunamadı: %1").arg(path));
    const pugi::xml_document doc = parse(*sheetData, part);
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            int r = 0, col = 0;
            // The position comes from the cell's own reference and not from counting, since a
            // sheet leaves out empty cells.
            if (!cellPosition(QString::fromUtf8(c.attribute("r").value()), r, col)) continue;
            const std::string type = c.attribute("t").value();
            const QString v = text(c.child("v"));
            QVariant value;
            if (type == "s") {
                bool ok = false;
                const int index = v.toInt(&ok);
                // An index outside the list leaves the value null, so the cell counts as empty.
                if (ok && index >= 0 && index < shared.size()) value = shared.at(index);
            } else if (type == "inlineStr") {
                value = stringItem(c.child("is"));
            } else if (type == "str" || type == "e") {
                // The text result of a formula, or an error such as "#N/A", which is kept as text.
                value = v;
            } else if (type == "b") {
                if (!v.isEmpty()) value = v == QStringLiteral("1");
            } else if (!v.isEmpty()) {
                bool ok = false;
                const double d = v.toDouble(&ok);
                value = ok ? QVariant(d) : QVariant(v);
            }
            grid.set(r, col, value);
        }
    }
}

// ---- .xls: the binary workbook, through FreeXL ----

void readXls(const QString& path, Grid& grid)
{
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        throw SheetReadError(QStringLiteral("Çalışma kitabı açılamadı: %1").arg(path));
    // Closes the workbook on each way out, including the throw below.
    const auto closer =
        std::unique_ptr<const void, void (*)(const void*)>(handle, [](const void* h) { freexl_close(h); });
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw SheetReadError(QStringLiteral("Çalışma sayfası bulunamadı: %1").arg(path));
    // The sheet's own size is cut to the grid's limits first, so cells that the grid would drop
    // are not fetched.
    const unsigned int rowLimit = std::min<unsigned int>(rows, static_cast<unsigned int>(grid.maxRows));
    const unsigned short colLimit = std::min<unsigned short>(columns, static_cast<unsigned short>(grid.maxColumns));
    for (unsigned int r = 0; r < rowLimit; ++r) {
        for (unsigned short c = 0; c < colLimit; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) continue;
            QVariant value;
            switch (cell.type) {
                case FREEXL_CELL_INT:
                    // Whole numbers are widened to double, so callers meet a single number type
                    // from both workbook formats.
                    value = static_cast<double>(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // FreeXL hands out dates and times as text, so unlike in .xlsx they arrive as
                    // strings. fromUtf8() copies the text, which belongs to the open workbook.
                    value = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
            }
            grid.set(static_cast<int>(r), c, value);
        }
    }
}

// ---- separated values ----

QVariantList splitLine(const QString& line, QChar separator)
{
    QVariantList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // The doubled quote must be tested before the single one, which would otherwise end
            // the quoted part too early.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            cells << (cell.isEmpty() ? QVariant() : QVariant(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // No separator follows the last cell, so it is added here. The line "a;" gives two cells, the
    // second null, and an empty line gives one null cell.
    cells << (cell.isEmpty() ? QVariant() : QVariant(cell));
    return cells;
}

}  // namespace

QList<QVariantList> SheetReader::readSeparatedValues(const QString& path, int maxRows)
{
    QFile f(path);
    if (!f.exists()) throw SheetReadError(QStringLiteral("Dosya bulunamadı: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly)) throw SheetReadError(path + QStringLiteral(": ") + fileErrorText(f));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence is enough to decode the whole file again as Windows-1254, so the two
    // encodings are never mixed in one result.
    if (utf8.hasError()) text = cp1254::decode(bytes);
    // A byte order mark left in place would become part of the first cell, and a header there
    // would no longer match its field.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The pair is tried before the single characters; otherwise each Windows line end would add an
    // empty row.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const QString first = lines.value(0);
    // The semicolon goes first because a comma may be a decimal sign: "Kod;1,5" is split into
    // "Kod" and "1,5".
    const QChar separator = first.contains(QLatin1Char(';'))    ? QLatin1Char(';')
                            : first.contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                                : QLatin1Char(',');
    QList<QVariantList> rows;
    // Empty lines at the end, such as the piece after the final line break, are removed once the
    // loop is done. Empty lines in between stay, so that a row's index still matches its line in
    // the file.
    for (const QString& line : lines) {
        if (rows.size() >= maxRows) break;
        rows << splitLine(line, separator);
    }
    while (!rows.isEmpty() && rows.last().size() == 1 && rows.last().first().isNull()) rows.removeLast();
    return rows;
}

// maxColumns bounds workbooks only; rows of separated values come back at the width of their line.
QList<QVariantList> SheetReader::readFile(const QString& path, int maxRows, int maxColumns)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) return readSeparatedValues(path, maxRows);
    return readFirstSheet(path, maxRows, maxColumns);
}

QList<QVariantList> SheetReader::readFirstSheet(const QString& path, int maxRows, int maxColumns)
{
    Grid grid;
    // A negative limit counts as 0, and the grid then accepts no cell and stays empty.
    grid.maxRows = std::max(0, maxRows);
    grid.maxColumns = std::max(0, maxColumns);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!QFileInfo::exists(path)) throw SheetReadError(QStringLiteral("Dosya bulunamadı: %1").arg(path));
    // Any suffix other than xls is opened as a zip workbook, so a file of another kind fails there
    // with the message that it could not be opened.
    if (suffix == QStringLiteral("xls"))
        readXls(path, grid);
    else
        readXlsx(path, grid);
    return grid.rows;
}

}  // namespace nor
