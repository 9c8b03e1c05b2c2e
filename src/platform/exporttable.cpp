/*
 * Turns grid rows into a file by building a small report over them. fromDataset() and fromView()
 * collect visible columns and rows into a GridExport; layout() sizes the columns and places
 * captions and values in bands; write() binds rows, captions and title to that layout, prepares
 * the document and hands it to ReportExporter. The parts meet by name: column n is field "Cn" and
 * caption variable "Hn", so layout, source and variables must keep the same numbering.
 */
#include "exporttable.h"

#include "dataset.h"
#include "displayformat.h"
#include "report.h"
#include "reportdatasource.h"
#include "reportdocument.h"
#include "reportexporter.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace nor {
namespace {

// Millimetres a character of the default 9 point font takes; the Excel
// writer turns widths back into characters by the same measure. Paged
// exports give a character the tenth of an inch the text export prints it
// in, and a character's room between columns.
constexpr double kMmPerChar = 1.9;
constexpr double kPagedMmPerChar = 2.54;
constexpr double kMinColumnMm = 12;
constexpr double kMaxColumnMm = 80;
constexpr double kRowMm = 5;
// Widths are judged from the first rows; a long list needs no more.
constexpr int kWidthSampleRows = 500;

// Positional names keep the report independent of the real field names, which may repeat or hold
// characters a report expression could misread. GridRowsSource::fieldIndex() parses the number
// back.
QString fieldName(int column)
{
    return QStringLiteral("C%1").arg(column);
}
QString captionName(int column)
{
    return QStringLiteral("H%1").arg(column);
}
// The title band names this variable as its field and write() gives it its value; both must use
// the same name.
const QString kTitleVariable = QStringLiteral("BASLIK");

// The grid's rows as the report reads them: column n is the field "Cn".
class GridRowsSource : public ReportDataSource {
public:
    explicit GridRowsSource(const GridExport& rows) : m_rows(rows) {}
    // "C3" and "c3" give 3 when there are at least four columns; "Cx", "C-1" or a number past the
    // last column gives -1.
    [[nodiscard]] int fieldIndex(const QString& name) const override
    {
        if (!name.startsWith(QLatin1Char('C'), Qt::CaseInsensitive)) return -1;
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        return ok && n >= 0 && n < m_rows.fields.size() ? n : -1;
    }
    [[nodiscard]] bool hasRow(int row) override { return row >= 0 && row < m_rows.rows.size(); }
    // The row must have passed hasRow(), as it is not checked here; a row with fewer values than
    // columns yields an invalid QVariant for the rest.
    [[nodiscard]] QVariant value(int row, int field) const override { return m_rows.rows[row].values.value(field); }

private:
    // Borrowed, not copied: the rows must outlive the source.
    const GridExport& m_rows;
};

// Decides right alignment by the stored type, not by the look of the text: the string "12" is not
// a number here, nor is a bool.
[[nodiscard]] bool isNumberExport(const QVariant& v)
{
    const int type = v.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
           type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong ||
           type == QMetaType::Short || type == QMetaType::UShort;
}

struct ColumnShape {
    double width = kMinColumnMm;
    bool number = false;
};

// Sizes each column by its longest text, caption included. Twenty characters take 20 * 1.9 + 3 =
// 41 mm in a bare table and 21 * 2.54 = 53.34 mm when paged. Results are held between 12 and 80
// mm, so one long note cannot take over the page and an empty column stays visible.
std::vector<ColumnShape> shapes(const GridExport& rows, bool paged)
{
    std::vector<ColumnShape> out(static_cast<size_t>(rows.fields.size()));
    for (int c = 0; c < rows.fields.size(); ++c) {
        ColumnShape& s = out[static_cast<size_t>(c)];
        qsizetype chars = rows.captions.value(c, rows.fields[c]).size();
        bool typed = false;
        const int sample = std::min(static_cast<int>(rows.rows.size()), kWidthSampleRows);
        for (int r = 0; r < sample; ++r) {
            const GridExport::Row& row = rows.rows[r];
            const QVariant v = row.values.value(c);
            if (row.kind == GridExport::RowKind::Group) continue;  // its heading spills over
            if (v.isNull() || !v.isValid()) continue;
            // The first non-null value of a data row settles the alignment for the whole column;
            // later values can only widen it.
            if (!typed && row.kind == GridExport::RowKind::Data) {
                s.number = isNumberExport(v);
                typed = true;
            }
            // Measured as formatted, because the formatted text is what has to fit.
            chars = std::max(chars, displayformat::formatValue(v, rows.formats.value(c)).size());
        }
        s.width =
            paged ? static_cast<double>(chars + 1) * kPagedMmPerChar : static_cast<double>(chars) * kMmPerChar + 3;
        s.width = std::clamp(s.width, kMinColumnMm, kMaxColumnMm);
    }
    return out;
}

// The 0.5 mm offset is taken off the height again, so the cell ends exactly at kRowMm, the height
// of the data band.
ReportObject cell(const QString& name, double x, double w, const QString& field, const ColumnShape& shape, bool bold)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.name = name;
    o.rect = QRectF(x, 0.5, w, kRowMm - 0.5);
    o.field = field;
    o.align = shape.number ? ReportObject::HAlign::Right : ReportObject::HAlign::Left;
    o.font.bold = bold;
    return o;
}

}  // namespace

// Ties the data band of layout() to the source that write() registers.
const QString ExportTable::kAlias = QStringLiteral("tablo");

// With a header, columns follow its visual order and hidden ones are left out; logical indexes are
// taken as field indexes, so sections past the last field are dropped. Without one, every field is
// exported in dataset order. A closed dataset gives an empty export.
GridExport ExportTable::fromDataset(Dataset& dataset, const QHeaderView* header)
{
    GridExport out;
    if (!dataset.isOpen()) return out;
    // Must come before rowCount(), or rows not fetched yet would be left out of the file.
    if (!dataset.isAllFetched()) dataset.fetchAll();
    std::vector<int> columns;
    if (header) {
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (header->isSectionHidden(logical) || logical >= dataset.fieldCount()) continue;
            columns.push_back(logical);
        }
    } else {
        for (int c = 0; c < dataset.fieldCount(); ++c) columns.push_back(c);
    }
    for (int c : columns) {
        const QString name = dataset.fieldInfo(c).name;
        out.fields << name;
        QString caption =
            header && header->model() ? header->model()->headerData(c, Qt::Horizontal).toString() : QString();
        // A header without a model, or with an empty caption, falls back to a caption made from
        // the field name.
        out.captions << (caption.isEmpty() ? displayformat::columnCaption(name) : caption);
        out.formats << dataset.displayFormat(c);
    }
    const int count = dataset.rowCount();
    out.rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        GridExport::Row r;
        r.values.reserve(static_cast<qsizetype>(columns.size()));
        for (int c : columns) r.values << dataset.value(row, c);
        out.rows << std::move(r);
    }
    return out;
}

// Columns follow the header's visual order without the hidden ones, while rows keep the model's
// order. Formats stay empty, and a view without a model gives an empty export.
GridExport ExportTable::fromView(const QTableView& view)
{
    GridExport out;
    const QAbstractItemModel* model = view.model();
    if (!model) return out;
    const QHeaderView* header = view.horizontalHeader();
    std::vector<int> columns;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical)) columns.push_back(logical);
    }
    for (int c : columns) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        out.fields << (caption.isEmpty() ? QStringLiteral("C%1").arg(c) : caption);
        out.captions << caption;
        out.formats << QString();
    }
    const int count = model->rowCount();
    out.rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        GridExport::Row r;
        r.values.reserve(static_cast<qsizetype>(columns.size()));
        for (int c : columns) {
            const QModelIndex at = model->index(row, c);
            // The raw value is preferred because its type decides number alignment in shapes(); a
            // model that has none under kValueRole is exported by its display text.
            const QVariant raw = model->data(at, kValueRole);
            r.values << (raw.isValid() ? raw : model->data(at, Qt::DisplayRole));
        }
        out.rows << std::move(r);
    }
    return out;
}

// Builds either a printed page with title, page header, footer and date, or a bare table of
// captions and rows only. Column widths come from shapes() and are then fitted to the page, or the
// page to them.
ReportLayout ExportTable::layout(const GridExport& rows, const QString& title, bool paged)
{
    ReportLayout l;
    l.title = title;
    std::vector<ColumnShape> cols = shapes(rows, paged);
    double total = 0;
    for (const ColumnShape& s : cols) total += s.width;
    if (paged) {
        // Wide tables turn the page; wider still, the columns narrow to fit.
        if (total > l.contentWidth()) std::swap(l.pageWidth, l.pageHeight);
        // The width is asked again, since the swap changed the page. With 200 mm of room and 250
        // mm of columns the scale is 0.8, so an 80 mm column becomes 64 mm; this may go below
        // kMinColumnMm.
        if (total > l.contentWidth()) {
            const double scale = l.contentWidth() / total;
            for (ColumnShape& s : cols) s.width *= scale;
            l.font.size = 7;
        }
    } else {
        // The bare table is not printed; its page only has to hold the columns.
        l.pageWidth = std::max(l.pageWidth, total + l.marginLeft + l.marginRight);
    }

    ReportBand captions;
    captions.type = paged ? ReportBand::Type::PageHeader : ReportBand::Type::ColumnHeader;
    captions.name = QStringLiteral("Basliklar");
    captions.height = kRowMm + 1;
    ReportBand data;
    data.type = ReportBand::Type::MasterData;
    data.name = QStringLiteral("Satirlar");
    data.dataset = kAlias;
    data.height = kRowMm;
    double x = 0;
    // Caption and value share x and width, which keeps them lined up; x ends as the full width of
    // the table.
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        const ColumnShape& s = cols[static_cast<size_t>(c)];
        captions.objects.push_back(cell(QStringLiteral("Baslik%1").arg(c), x, s.width, captionName(c), s, true));
        ReportObject value = cell(QStringLiteral("Alan%1").arg(c), x, s.width, fieldName(c), s, false);
        value.format = rows.formats.value(c);
        data.objects.push_back(value);
        x += s.width;
    }
    if (paged) {
        ReportObject line;
        line.kind = ReportObject::Kind::Line;
        line.name = QStringLiteral("BaslikCizgisi");
        // Held to the content width, as the sum of scaled columns may exceed it by a rounding
        // error.
        line.rect = QRectF(0, kRowMm + 0.5, std::min(x, l.contentWidth()), 0);
        captions.objects.push_back(line);

        ReportBand head;
        head.type = ReportBand::Type::ReportTitle;
        head.name = QStringLiteral("Baslik");
        head.height = 14;
        ReportObject name;
        name.name = QStringLiteral("Mm_baslik");
        name.rect = QRectF(0, 0.5, l.contentWidth(), 8);
        name.field = kTitleVariable;
        name.align = ReportObject::HAlign::Center;
        name.font.bold = true;
        name.font.size = 12;
        head.objects.push_back(name);
        ReportObject date;
        date.name = QStringLiteral("Mm_tarih");
        date.rect = QRectF(0, 8.5, l.contentWidth(), 5);
        date.text = QStringLiteral("Tarih: [DATE]");
        date.align = ReportObject::HAlign::Right;
        head.objects.push_back(date);
        l.bands.push_back(head);
    }
    // The title band, when there is one, has been added before these two, and the footer follows
    // them.
    l.bands.push_back(captions);
    l.bands.push_back(data);
    if (paged) {
        ReportBand foot;
        foot.type = ReportBand::Type::PageFooter;
        foot.name = QStringLiteral("SayfaAlti");
        foot.height = 7;
        ReportObject page;
        page.name = QStringLiteral("Mm_sayfa");
        page.rect = QRectF(0, 1.5, l.contentWidth(), 5);
        page.text = QStringLiteral("Sayfa [PAGE] / [TOTALPAGES]");
        page.align = ReportObject::HAlign::Right;
        foot.objects.push_back(page);
        l.bands.push_back(foot);
    }
    return l;
}

void ExportTable::writeXlsx(const GridExport& rows, const QString& path, const QString& title)
{
    write(rows, Format::Xlsx, path, title);
}

// Html and Text count as paged along with Pdf; Xlsx and Csv get the bare table. The layout, source
// and variables are all set before prepare(), which builds the document from them. A failure is
// left to the caller as an exception.
void ExportTable::write(const GridExport& rows, Format format, const QString& path, const QString& title)
{
    const bool paged = format == Format::Pdf || format == Format::Html || format == Format::Text;
    // Declared before the report so that it is destroyed after it.
    GridRowsSource source(rows);
    Report report;
    report.setLayout(layout(rows, title, paged));
    report.setTitle(title);
    report.setDataSource(kAlias, source);
    report.setVariable(kTitleVariable, title);
    for (int c = 0; c < rows.fields.size(); ++c)
        report.setVariable(captionName(c), rows.captions.value(c, rows.fields[c]));
    const std::shared_ptr<ReportDocument> document = report.prepare();
    ReportExporter::Format out = ReportExporter::Format::Xlsx;
    // There is no default case, so a compiler can warn when a new format is not mapped here.
    switch (format) {
        case Format::Xlsx:
            out = ReportExporter::Format::Xlsx;
            break;
        case Format::Csv:
            out = ReportExporter::Format::Csv;
            break;
        case Format::Html:
            out = ReportExporter::Format::Html;
            break;
        case Format::Pdf:
            out = ReportExporter::Format::Pdf;
            break;
        case Format::Text:
            out = ReportExporter::Format::Text;
            break;
    }
    ReportExporter::write(*document, out, path, title);
}

// Only the last extension counts, in any case: "Rapor.XLSX" is Xlsx and "a.b.csv" is Csv, while
// "liste" or "liste.doc" gives no format.
std::optional<ExportTable::Format> ExportTable::formatOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("xlsx")) return Format::Xlsx;
    if (ext == QLatin1String("csv")) return Format::Csv;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return Format::Html;
    if (ext == QLatin1String("pdf")) return Format::Pdf;
    if (ext == QLatin1String("txt")) return Format::Text;
    return std::nullopt;
}

// Each suffix must be one formatOf() recognises as the same format, or a name given this ending
// would not be seen as already having it.
QString ExportTable::suffix(Format format)
{
    switch (format) {
        case Format::Xlsx:
            return QStringLiteral("xlsx");
        case Format::Csv:
            return QStringLiteral("csv");
        case Format::Html:
            return QStringLiteral("html");
        case Format::Pdf:
            return QStringLiteral("pdf");
        case Format::Text:
            return QStringLiteral("txt");
    }
    return {};
}

// The Html filter offers both endings that formatOf() accepts, though suffix() writes only "html".
QString ExportTable::filter(Format format)
{
    switch (format) {
        case Format::Xlsx:
            return QStringLiteral("Excel dosyası (*.xlsx)");
        case Format::Csv:
            return QStringLiteral("CSV dosyası (*.csv)");
        case Format::Html:
            return QStringLiteral("HTML dosyası (*.html *.htm)");
        case Format::Pdf:
            return QStringLiteral("PDF dosyası (*.pdf)");
        case Format::Text:
            return QStringLiteral("Metin dosyası (*.txt)");
    }
    return {};
}

}  // namespace nor
