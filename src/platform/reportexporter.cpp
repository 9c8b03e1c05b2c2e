/*
 * Turns the pages or rows of a prepared report into a file in one of five formats. PDF, HTML and
 * plain text ask the document for page after page until it returns none, and place each page's
 * items by their millimetre rectangles. CSV runs the engine through a table of rows and cells
 * instead, and Excel is handed whole to its own writer. HTML, CSV and text share one output
 * helper, so their target file appears only after the final commit; an error thrown before that
 * leaves an existing file as it was.
 */
#include "reportexporter.h"

#include "fileerrortext.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportpainter.h"
#include "reportpdfwriter.h"
#include "reporttable.h"
#include "reportxlsxwriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

namespace nor {
namespace {

// Plain text puts ten characters in an inch and six lines in an inch, as line printers did.
constexpr double kTextColumnMm = 2.54;
constexpr double kTextLineMm = 25.4 / 6;

// Returns the error instead of throwing it, so the call sites read as throws. Both values go into
// one arg call, which fills the places in a single pass: a path that itself contains "%2" stays as
// it is.
ReportError cannotWrite(const QString& path, const QString& why)
{
    return ReportError(ReportError::Kind::Output, QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, why));
}

// A QSaveFile collects the output in a temporary file and renames it over the target on commit;
// destroyed without commit, it drops what was written. The stream is declared after the file so
// that it is destroyed first, while the device it flushes to still exists.
class Output {
public:
    explicit Output(const QString& path) : m_file(path), m_path(path)
    {
        if (!m_file.open(QIODevice::WriteOnly)) throw cannotWrite(path, fileErrorText(m_file));
        m_stream.setDevice(&m_file);
    }
    QTextStream& stream() { return m_stream; }
    void commit()
    {
        // The stream keeps its own buffer, so without this flush the end of the text would miss
        // the commit. Single writes are not checked: QSaveFile remembers a failed write and commit
        // then returns false.
        m_stream.flush();
        if (!m_file.commit()) throw cannotWrite(m_path, fileErrorText(m_file));
    }

private:
    QSaveFile m_file;
    QString m_path;
    QTextStream m_stream;
};

// Quotes a field only when it holds a separator, a quote or a line break, and doubles the quotes
// inside: a;b"c becomes "a;b""c". Other text passes through unchanged.
QString csvField(const QString& s)
{
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// QString::number ignores the locale, so the decimal sign is the point CSS needs, also on a
// Turkish system: 12.5 gives 12.50mm.
QString mm(double v)
{
    return QString::number(v, 'f', 2) + QLatin1String("mm");
}

QString htmlStyle(const ReportItem& it)
{
    QString s = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                    .arg(mm(it.rect.x()), mm(it.rect.y()), mm(it.rect.width()), mm(it.rect.height()));
    if (it.fill.isValid()) s += QStringLiteral("background:%1;").arg(it.fill.name());
    const QString border = QStringLiteral("%1pt solid black;").arg(it.frameWidth);
    // A rectangle with no sides chosen gets all four; for other kinds no sides means no border.
    const int frame = it.kind == ReportItem::Kind::Rect && !it.frame ? ReportObject::FrameAll : it.frame;
    if (frame & ReportObject::FrameLeft) s += QLatin1String("border-left:") + border;
    if (frame & ReportObject::FrameTop) s += QLatin1String("border-top:") + border;
    if (frame & ReportObject::FrameRight) s += QLatin1String("border-right:") + border;
    if (frame & ReportObject::FrameBottom) s += QLatin1String("border-bottom:") + border;
    return s;
}

// Each item becomes an absolutely positioned box inside the page's box. The boxes keep the order
// of the items, so a later one covers an earlier one where they overlap.
void htmlPage(QTextStream& out, const ReportPage& page, int total)
{
    out << "<div class=\"page\" style=\"width:" << mm(page.size.width()) << ";height:" << mm(page.size.height())
        << "\">\n";
    for (const ReportItem& it : page.items) {
        switch (it.kind) {
            case ReportItem::Kind::Text: {
                QString style = htmlStyle(it);
                // The family name stands in single quotes because the style attribute itself is in
                // double quotes.
                style +=
                    QStringLiteral("font-family:'%1';font-size:%2pt;").arg(it.font.family()).arg(it.font.pointSizeF());
                if (it.font.bold()) style += QLatin1String("font-weight:bold;");
                if (it.font.italic()) style += QLatin1String("font-style:italic;");
                if (it.font.underline()) style += QLatin1String("text-decoration:underline;");
                if (it.align & Qt::AlignRight)
                    style += QLatin1String("text-align:right;");
                else if (it.align & Qt::AlignHCenter)
                    style += QLatin1String("text-align:center;");
                if (!it.wordWrap) style += QLatin1String("white-space:pre;");
                if (it.color.isValid() && it.color != Qt::black)
                    style += QStringLiteral("color:%1;").arg(it.color.name());
                // Escaping has to come before the line breaks are replaced, or the <br> tags would
                // be escaped too and show as text.
                out << "<div style=\"" << style << "\">"
                    << it.finalText(total).toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))
                    << "</div>\n";
                break;
            }
            case ReportItem::Kind::Line: {
                // Lines are drawn as the edge of a box: across or down the page.
                const bool across = it.rect.width() >= it.rect.height();
                // Works on a copy because the page is shared and const. A rectangle 80 wide and 0
                // high keeps its top edge, one 0 wide and 20 high its left edge; flattening the
                // other dimension leaves just that border visible.
                ReportItem edge = it;
                edge.frame = across ? ReportObject::FrameTop : ReportObject::FrameLeft;
                if (across)
                    edge.rect.setHeight(0);
                else
                    edge.rect.setWidth(0);
                out << "<div style=\"" << htmlStyle(edge) << "\"></div>\n";
                break;
            }
            case ReportItem::Kind::Rect:
                out << "<div style=\"" << htmlStyle(it) << "\"></div>\n";
                break;
            case ReportItem::Kind::Picture: {
                QByteArray png;
                // A null image, or one that cannot be encoded, leaves the bytes empty; the box
                // with its fill and frame is still written, without an img tag.
                if (!it.image.isNull()) {
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    it.image.save(&buffer, "PNG");
                }
                out << "<div style=\"" << htmlStyle(it) << "\">";
                if (!png.isEmpty())
                    out << "<img style=\"width:100%;height:100%;object-fit:"
                        << (it.fit == ReportObject::Fit::Stretch ? "fill" : "contain")
                        << "\" src=\"data:image/png;base64," << png.toBase64() << "\">";
                out << "</div>\n";
                break;
            }
        }
    }
    out << "</div>\n";
}

// Rebuilds a page as a grid of characters. Only text items take part, and a text breaks only at
// its own line breaks, whatever its wrap setting.
QString textPage(const ReportPage& page, int total, double leftMargin)
{
    // Texts that start at the same height share a line; lines follow each
    // other unless the page leaves more than a line of room between them.
    std::map<long, std::vector<const ReportItem*>> byTop;
    // The key is the top in tenths of a millimetre, so tiny differences between tops do not split
    // a line; the map also sorts the lines down the page.
    for (const ReportItem& it : page.items)
        if (it.kind == ReportItem::Kind::Text) byTop[std::lround(it.rect.top() * 10)].push_back(&it);
    std::map<int, QString> lines;
    int row = -1;
    double previousTop = 0;
    for (const auto& [key, items] : byTop) {
        const double top = static_cast<double>(key) / 10;
        // The first text goes to row 0 whatever its top, so blank room above it is dropped. After
        // that the distance is rounded to lines of about 4.23 mm, with at least one: tops 10 and
        // 30 are 20 / 4.23 = 4.7, so 5 rows apart, while tops 10 and 11 still get separate rows.
        row = row < 0 ? 0 : row + std::max(1, static_cast<int>(std::lround((top - previousTop) / kTextLineMm)));
        previousTop = top;
        for (const ReportItem* it : items) {
            const QStringList parts = it->finalText(total).split(QLatin1Char('\n'));
            const int width = std::max(1, static_cast<int>(std::lround(it->rect.width() / kTextColumnMm)));
            int r = row;
            for (const QString& part : parts) {
                // Text longer than its box is cut, so it cannot run into the next column. A 25.4
                // mm box is 10 characters wide; a right-aligned "123" in it, 50.8 mm from the
                // margin, starts at column 20 + 10 - 3 = 27.
                const QString s = part.left(width);
                int col = static_cast<int>(std::lround((it->rect.left() - leftMargin) / kTextColumnMm));
                if (it->align & Qt::AlignRight)
                    col += width - static_cast<int>(s.size());
                else if (it->align & Qt::AlignHCenter)
                    col += (width - static_cast<int>(s.size())) / 2;
                // A box left of the margin would give a negative index into the line.
                col = std::max(col, 0);
                // The further parts of a multi-line text go to the rows below, where they may meet
                // texts with a lower top; both are merged into the same line.
                QString& line = lines[r++];
                if (line.size() < col + s.size()) line = line.leftJustified(col + s.size(), QLatin1Char(' '));
                // Later objects overwrite earlier ones only where they have characters.
                for (qsizetype i = 0; i < s.size(); ++i)
                    if (s.at(i) != QLatin1Char(' ')) line[col + i] = s.at(i);
            }
        }
    }
    QString out;
    int next = 0;
    for (const auto& [r, text] : lines) {
        // Rows without text have no entry in the map, so their line breaks are added here.
        for (; next < r; ++next) out += QLatin1Char('\n');
        QString t = text;
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        out += t + QLatin1Char('\n');
        next = r + 1;
    }
    return out;
}

}  // namespace

// CSV and plain text have nowhere to put a title, so it is dropped for them. The fallback to the
// layout's title is applied here for Excel, while the PDF and HTML methods do it themselves.
void ReportExporter::write(ReportDocument& document, Format format, const QString& path, const QString& title)
{
    switch (format) {
        case Format::Pdf:
            pdf(document, path, title);
            break;
        case Format::Html:
            html(document, path, title);
            break;
        case Format::Csv:
            csv(document, path);
            break;
        case Format::Text:
            text(document, path);
            break;
        case Format::Xlsx:
            ReportXlsxWriter::write(document, path, title.isEmpty() ? document.layout().title : title);
            break;
    }
}

void ReportExporter::pdf(ReportDocument& document, const QString& path, const QString& title)
{
    // Pages are counted ahead only when the layout prints the total. Otherwise 0 stands for "not
    // counted", and each page takes the number the document offers at that point.
    const int total = document.engine().usesTotalPages() ? document.pageCount() : 0;
    ReportPdfWriter writer(path, title.isEmpty() ? document.layout().title : title);
    for (int n = 1;; ++n) {
        const std::shared_ptr<const ReportPage> page = document.page(n);
        if (!page) break;
        writer.addPage(*page, total ? total : document.totalPagesForText());
    }
    writer.finish();
}

void ReportExporter::html(ReportDocument& document, const QString& path, const QString& title)
{
    const int total = document.engine().usesTotalPages() ? document.pageCount() : 0;
    Output out(path);
    QTextStream& s = out.stream();
    s << "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << (title.isEmpty() ? document.layout().title : title).toHtmlEscaped() << "</title>\n<style>\n"
      << "body{background:#888;margin:0;padding:8mm}\n"
      << ".page{position:relative;background:#fff;margin:0 auto 8mm auto;overflow:hidden}\n"
      << ".page div{position:absolute;box-sizing:border-box;overflow:hidden;padding:0 0.5mm}\n"
      << "@media print{body{background:#fff;padding:0}.page{margin:0;page-break-after:always}}\n"
      << "</style>\n</head>\n<body>\n";
    for (int n = 1;; ++n) {
        const std::shared_ptr<const ReportPage> page = document.page(n);
        if (!page) break;
        htmlPage(s, *page, total ? total : document.totalPagesForText());
    }
    s << "</body>\n</html>\n";
    out.commit();
}

void ReportExporter::csv(ReportDocument& document, const QString& path)
{
    Output out(path);
    QTextStream& s = out.stream();
    s.setGenerateByteOrderMark(true);  // so spreadsheet programs read the Turkish letters as UTF-8
    const ReportTable table(document.layout());
    table.rows(document.engine(), [&](const ReportTable::Row& row) {
        QStringList fields;
        // Skipped columns become empty fields, so cells at columns 0 and 3 give a;;;b. This relies
        // on the cells coming in ascending column order; nothing is added after the last cell, so
        // rows may differ in length.
        for (const ReportTable::Cell& c : row.cells) {
            while (fields.size() < c.column) fields << QString();
            fields << csvField(c.text);
        }
        s << fields.join(QLatin1Char(';')) << "\r\n";
    });
    out.commit();
}

void ReportExporter::text(ReportDocument& document, const QString& path)
{
    const int total = document.engine().usesTotalPages() ? document.pageCount() : 0;
    Output out(path);
    for (int n = 1;; ++n) {
        const std::shared_ptr<const ReportPage> page = document.page(n);
        if (!page) break;
        if (n > 1) out.stream() << '\f';  // pages part with a form feed
        out.stream() << textPage(*page, total ? total : document.totalPagesForText(), document.layout().marginLeft);
    }
    out.commit();
}

// Only the part after the last dot counts, in any letter case: "list.v2.PDF" is a PDF. An unknown
// or absent extension gives no format, and the caller has to choose.
std::optional<ReportExporter::Format> ReportExporter::formatOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf")) return Format::Pdf;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) return Format::Html;
    if (ext == QLatin1String("csv")) return Format::Csv;
    if (ext == QLatin1String("txt")) return Format::Text;
    if (ext == QLatin1String("xlsx")) return Format::Xlsx;
    return std::nullopt;
}

// The patterns name the same extensions that formatOf recognises; a new format needs an entry in
// both.
QString ReportExporter::dialogFilter()
{
    return QStringLiteral(
        "PDF dosyası (*.pdf);;Excel dosyası (*.xlsx);;HTML dosyası (*.html *.htm);;"
        "CSV dosyası (*.csv);;Metin dosyası (*.txt)");
}

}  // namespace nor
