/*
 * Writes a PDF file object by object, in points and with the vertical axis turned upwards.
 * addPage() turns a page's items into drawing operators and writes them at once, while fonts and
 * pictures are only numbered and collected; finish() writes those when the glyphs in use are
 * known, then the shared objects and the cross-reference table. reserve() hands out object numbers
 * ahead of the objects, so they can refer to each other in any order, and begin() notes where each
 * starts. A failed write sets a flag that addPage() and finish() turn into a ReportError. finish()
 * comes last, once, and its commit puts the file in place.
 */
#include "reportpdfwriter.h"

#include "fileerrortext.h"
#include "reporterror.h"

#include <QBuffer>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

namespace nor {
namespace {

// PDF measures in points, 72 an inch, so a sheet 210 mm wide is 595.28 units.
constexpr double kPtPerMm = 72.0 / 25.4;
// Texts keep this much room from the sides of their box, as on the preview.
constexpr double kTextPaddingMmPdf = 0.5;
// Glyph metrics are read at this size: a thousand units an em, the unit of PDF font widths.
constexpr double kEm = 1000.0;

ReportError cannotWritePdf(const QString& path, const QString& why)
{
    return ReportError(ReportError::Kind::Output, QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, why));
}

// A number as PDF writes it: in hundredths, rounded.
long long hundredths(double v)
{
    // NaN and infinity have no form in PDF and no defined result from llround(), so they become 0.
    return std::isfinite(v) ? std::llround(v * 100.0) : 0;
}

// Numbers as PDF writes them: at most two decimals, no exponent. A page's
// content goes into a std::string, whose appends are inline; the file's
// dictionaries into QByteArrays.
template <typename Out>
void number(Out& out, double v)
{
    // Rounding comes before the sign is looked at, so -0.004 gives "0" and not "-0". 12.3 becomes
    // 1230 and prints "12.3"; -0.05 becomes -5 and prints "-0.05".
    long long n = hundredths(v);
    if (n == 0) {
        out += '0';
        return;
    }
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char buf[24];
    // to_chars() ignores the locale, so no grouping marks or decimal commas can get in. It adds no
    // terminator, hence the explicit length.
    const auto printed = std::to_chars(buf, buf + sizeof buf, n / 100);
    out.append(buf, printed.ptr - buf);
    const int cents = static_cast<int>(n % 100);
    if (cents) {
        out += '.';
        out += static_cast<char>('0' + cents / 10);
        if (cents % 10) out += static_cast<char>('0' + cents % 10);
    }
}

// Writes the low 16 bits as exactly four digits, 0x1F6 as "01F6". Glyph numbers and UTF-16 units
// both fit in that.
template <typename Out>
void hex4(Out& out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    const char four[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(four, 4);
}

// The colour and line width a page's content last set, so that a long
// page does not repeat them for every field.
struct PaintState {
    QRgb fill = 0xFF000000;  // the PDF's own starting colours: black
    QRgb stroke = 0xFF000000;
    double lineWidth = 1.0;

    // PDF keeps separate colours for filling, which also paints glyphs, and for stroking lines.
    // Nothing is written when the colour is already set, so this record has to follow every q and
    // Q in the content.
    void color(std::string& out, const QColor& c, bool stroking)
    {
        const QRgb rgb = c.isValid() ? c.rgb() : QColor(Qt::black).rgb();
        QRgb& current = stroking ? stroke : fill;
        if (current == rgb) return;
        current = rgb;
        // Channels run from 0 to 1 in PDF and are cut to hundredths: 128 is written as 0.5.
        number(out, qRed(rgb) / 255.0);
        out += ' ';
        number(out, qGreen(rgb) / 255.0);
        out += ' ';
        number(out, qBlue(rgb) / 255.0);
        out += stroking ? " RG\n" : " rg\n";
    }
    void width(std::string& out, double w)
    {
        if (w == lineWidth) return;
        lineWidth = w;
        number(out, w);
        out += " w\n";
    }
};

// One compressor for every stream of a file: setting one up costs more than compressing a page.
class Deflater {
public:
    Deflater() = default;
    ~Deflater()
    {
        if (m_ready) deflateEnd(&m_z);
    }
    // zlib's state is owned by this object and freed once in the destructor, so a copy would free
    // it again.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    QByteArray operator()(std::string_view in)
    {
        // The fastest level: report pages repeat themselves, so even it shrinks them several times over.
        if (!m_ready) {
            if (deflateInit(&m_z, Z_BEST_SPEED) != Z_OK) return {};
            m_ready = true;
        } else if (deflateReset(&m_z) != Z_OK) {
            return {};
        }
        // deflateBound() gives the largest size the result can have, so a single call with
        // Z_FINISH can complete the stream; the array is then cut to what was produced.
        QByteArray out(static_cast<qsizetype>(deflateBound(&m_z, static_cast<uLong>(in.size()))), Qt::Uninitialized);
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        m_z.avail_in = static_cast<uInt>(in.size());
        m_z.next_out = reinterpret_cast<Bytef*>(out.data());
        m_z.avail_out = static_cast<uInt>(out.size());
        if (deflate(&m_z, Z_FINISH) != Z_STREAM_END) return {};
        out.truncate(static_cast<qsizetype>(m_z.total_out));
        return out;
    }

private:
    z_stream m_z{};
    bool m_ready = false;
};

// A PDF text string: UTF-16 with its byte-order mark, in hex.
QByteArray textString(const QString& s)
{
    // "Ab" becomes <FEFF00410062>. The loop runs over UTF-16 units, so surrogate pairs go out as
    // they are.
    QByteArray out = "<FEFF";
    for (QChar c : s) hex4(out, c.unicode());
    out += '>';
    return out;
}

// Font tables store numbers high byte first. The casts to uchar keep bytes above 127 from turning
// negative; the caller sees to it that both bytes exist.
quint16 be16(const QByteArray& b, qsizetype at)
{
    return static_cast<quint16>((static_cast<uchar>(b[at]) << 8) | static_cast<uchar>(b[at + 1]));
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return (quint32(be16(b, at)) << 16) | be16(b, at + 2);
}

void put16(QByteArray& b, quint16 v)
{
    b += static_cast<char>(v >> 8);
    b += static_cast<char>(v & 0xFF);
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, static_cast<quint16>(v >> 16));
    put16(b, static_cast<quint16>(v & 0xFFFF));
}

// Overwrites two bytes in place, unlike put16(), which appends.
void set16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v & 0xFF);
}

// Adds the table up as 32-bit words, wrapping on overflow. The zeros that fill the last word go
// into a copy, so the table keeps its true length.
quint32 tableChecksum(const QByteArray& data)
{
    quint32 sum = 0;
    QByteArray padded = data;
    while (padded.size() % 4) padded += '\0';
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
    return sum;
}

// One font of the file: its glyph metrics, the glyphs the pages drew and
// the characters they stand for.
struct PdfFont {
    // Lies outside the Unicode range and differs from 0, which marks a glyph that was drawn but
    // has no known character.
    static constexpr char32_t kUnused = 0xFFFFFFFF;

    QRawFont raw;  // a thousand pixels an em
    int object = 0;
    QByteArray resource;  // "F1"
    QByteArray baseName;  // "AAAAAB+DejaVuSans-Bold"
    // By glyph, -1 until looked up.
    std::vector<double> widths;
    std::vector<char32_t> used;   // by glyph: the first character drawn with it (0: none), or kUnused
    std::vector<qint32> glyphOf;  // by UTF-16 unit outside the surrogates: its glyph, -1 until looked up
    double ascent = 0, descent = 0, leading = 0;

    // Marks a glyph for the subset and the character map. When two characters share a glyph, the
    // first one drawn is the one that copying text gives back.
    void use(quint32 glyph, char32_t c)
    {
        if (glyph >= used.size()) used.resize(static_cast<size_t>(glyph) + 1, kUnused);
        if (used[glyph] == kUnused) used[glyph] = c;
    }
    // The glyph of a character that is no surrogate, from the font's
    // character map once per character: a report's texts use few.
    quint32 glyph(char16_t c)
    {
        // One entry for each 16-bit value, made at the first lookup, so the character serves
        // directly as the index.
        if (glyphOf.empty()) glyphOf.assign(0x10000, -1);
        qint32& g = glyphOf[c];
        if (g < 0) {
            const QList<quint32> one = raw.glyphIndexesForString(QString(QChar(c)));
            // A character that does not give exactly one glyph falls back to glyph 0, the
            // missing-character glyph.
            g = one.size() == 1 ? static_cast<qint32>(one.first()) : 0;
        }
        return static_cast<quint32>(g);
    }

    // In thousandths of an em, since the raw font is set to a thousand pixels; the caller
    // multiplies by size / 1000.
    double width(quint32 glyph)
    {
        if (glyph >= widths.size()) widths.resize(static_cast<size_t>(glyph) + 1, -1.0);
        double& w = widths[glyph];
        if (w < 0) {
            const QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
            w = a.isEmpty() ? 0.0 : a.first().x();
        }
        return w;
    }
};

// The glyphs of one line of text and its width in thousandths of an em.
struct Run {
    // Up to 64 glyphs fit without a heap allocation.
    QVarLengthArray<quint32, 64> glyphs;
    double width = 0;
};

// A TrueType file with only the given glyphs (and the parts of composite
// ones) left in, numbered as before, so the page's glyph numbers stay valid.
QByteArray subsetTrueType(const QRawFont& raw, const std::set<quint32>& keep)
{
    static const char* const tags[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                       "hmtx", "loca", "maxp", "name", "post", "prep"};
    // The table directory has to be sorted by tag, and the map's byte order provides that: "OS/2"
    // comes before "cmap".
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : tags) {
        const QByteArray data = raw.fontTable(tag);
        if (!data.isEmpty()) tables[QByteArray(tag)] = data;
    }
    // The glyph names (most of a large font's "post") are never read from a
    // PDF's font: the names-free version 3 keeps the metrics, in 32 bytes.
    QByteArray& post = tables[QByteArrayLiteral("post")];
    if (post.size() >= 32) {
        post.truncate(32);
        set16(post, 0, 3);
        set16(post, 2, 0);
    } else {
        // The lookup above makes an empty entry when the font has no such table; left in, it would
        // get a place in the directory.
        tables.erase(QByteArrayLiteral("post"));
    }
    // A font without TrueType outlines has no "glyf" table. The empty result tells writeFont() to
    // leave the reference to a font program out.
    for (const char* needed : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"})
        if (!tables.count(QByteArray(needed))) return {};
    QByteArray& head = tables[QByteArrayLiteral("head")];
    const QByteArray& glyf = tables[QByteArrayLiteral("glyf")];
    const QByteArray& loca = tables[QByteArrayLiteral("loca")];
    // The glyph count stands at byte 4 of "maxp", the offset format at byte 50 of "head": 1 means
    // 32-bit offsets, otherwise 16-bit values of half the offset, so a stored 150 means byte 300.
    const quint16 glyphCount = be16(tables[QByteArrayLiteral("maxp")], 4);
    const bool longOffsets = be16(head, 50) == 1;
    const auto offset = [&](quint32 g) -> quint32 {
        return longOffsets ? be32(loca, qsizetype(g) * 4) : quint32(be16(loca, qsizetype(g) * 2)) * 2;
    };
    // There is one offset more than there are glyphs, because a glyph ends where the next one
    // starts. After this check offset(g + 1) can be read for the last glyph too.
    if (loca.size() < (longOffsets ? 4 : 2) * (qsizetype(glyphCount) + 1)) return {};

    // The glyphs to keep, with every component of the composite ones.
    std::set<quint32> closed{0};
    // The closed set is both the result and the record of visited glyphs, so a part shared by
    // several glyphs is followed once and a circular reference comes to an end. Glyph 0 is in it
    // from the start and stays in the font.
    std::vector<quint32> todo(keep.begin(), keep.end());
    while (!todo.empty()) {
        const quint32 g = todo.back();
        todo.pop_back();
        if (g >= glyphCount || !closed.insert(g).second) continue;
        const quint32 start = offset(g), end = offset(g + 1);
        // A glyph starts with a ten-byte header. One without an outline, such as a space, has
        // equal start and end and no parts to follow.
        if (end <= start + 10 || end > static_cast<quint32>(glyf.size())) continue;
        // A negative contour count marks a composite glyph; simple ones have nothing more to add.
        if (static_cast<qint16>(be16(glyf, start)) >= 0) continue;
        qsizetype p = start + 10;
        for (;;) {
            if (p + 4 > static_cast<qsizetype>(end)) break;
            const quint16 flags = be16(glyf, p);
            todo.push_back(be16(glyf, p + 2));
            // Steps over one part's record: flags and glyph number, two arguments of one or two
            // bytes each, then an optional scale. Flags 0x0029 mean wide arguments, a single scale
            // and another part to follow, so the step is 4 + 4 + 2 = 10 bytes.
            p += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                p += 2;
            else if (flags & 0x0040)
                p += 4;
            else if (flags & 0x0080)
                p += 8;
            if (!(flags & 0x0020)) break;
        }
    }
    QByteArray newGlyf, newLoca;
    // A dropped glyph keeps its offset entry but gets no data. With four glyphs, keeping 0 (100
    // bytes) and 3 (50 bytes, padded to 52) gives the offsets 0, 100, 100, 100, 152.
    for (quint32 g = 0; g < glyphCount; ++g) {
        put32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (closed.count(g)) {
            const quint32 start = offset(g), end = offset(g + 1);
            if (end > start && end <= static_cast<quint32>(glyf.size())) newGlyf += glyf.mid(start, end - start);
            while (newGlyf.size() % 4) newGlyf += '\0';
        }
    }
    // The extra entry at the end closes the last glyph.
    put32(newLoca, static_cast<quint32>(newGlyf.size()));
    // Replaced only here, because the glyph loops read the old tables through references to these
    // same entries.
    tables[QByteArrayLiteral("glyf")] = newGlyf;
    tables[QByteArrayLiteral("loca")] = newLoca;
    set16(head, 50, 1);                           // long offsets
    head[8] = head[9] = head[10] = head[11] = 0;  // the whole-file checksum is left unset

    QByteArray out;
    const quint16 n = static_cast<quint16>(tables.size());
    quint16 power = 1, log2 = 0;
    // Finds the largest power of two not above the table count, for the header's search fields. 13
    // tables give a power of 8, so the fields are 128, 3 and 13 * 16 - 128 = 80.
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, static_cast<quint16>(power * 16));
    put16(out, log2);
    put16(out, static_cast<quint16>(n * 16 - power * 16));
    // Table data starts after the 12-byte header and 16 bytes of directory per table: at byte 220
    // for 13 tables.
    quint32 at = 12 + 16 * n;
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, tableChecksum(data));
        put32(out, at + static_cast<quint32>(body.size()));
        // The directory holds the length without padding; the padding only makes the next table
        // start on a multiple of four.
        put32(out, static_cast<quint32>(data.size()));
        body += data;
        while (body.size() % 4) body += '\0';
    }
    return out + body;
}

}  // namespace

// The state of one file: what has been written and where, the fonts and pictures still to be
// written, and the drawing state of the page being built.
struct ReportPdfWriter::Private {
    QString path;
    QSaveFile file;
    // Has to count every byte sent to the file, as the offsets in the cross-reference table are
    // taken from it.
    qint64 written = 0;
    std::vector<qint64> offsets{0};  // by object number; 0 is the free head
    std::vector<int> pages;          // page objects
    // Held by pointer so that a PdfFont stays at its address while the list grows; fontOf and
    // textFont point at them.
    std::vector<std::unique_ptr<PdfFont>> fonts;
    // Several QFonts may lead to one PdfFont, for example the sizes of one face.
    std::vector<std::pair<QFont, PdfFont*>> fontOf;
    struct Picture {
        int object = 0;
        QByteArray resource;
        QImage image;
    };
    // By QImage::cacheKey(), so an image drawn on many pages is stored once.
    QHash<qint64, Picture> pictures;
    QString title;
    bool failed = false;
    PaintState state;
    Deflater deflated;
    // The open text object of the page's content: texts one after the other
    // share one, each placed from where the one before started.
    bool inText = false;
    double textX = 0, textY = 0;        // where the last line started, as written
    const PdfFont* textFont = nullptr;  // the font and size set last (null: none known)
    double textSize = 0;

    // The new number is the index of its entry in offsets. The entry stays -1 until begin()
    // records a position, so a number can be used in references before its object is written.
    int reserve()
    {
        offsets.push_back(-1);
        return static_cast<int>(offsets.size()) - 1;
    }
    // A failure is remembered and writing goes on; the callers check the flag once per page and at
    // the end, not after each piece.
    void write(const QByteArray& bytes)
    {
        if (file.write(bytes) != bytes.size()) failed = true;
        written += bytes.size();
    }
    // Has to run right before the object's first byte goes out, since the position noted is that
    // of its number.
    void begin(int object)
    {
        offsets[static_cast<size_t>(object)] = written;
        write(QByteArray::number(object) + " 0 obj\n");
    }
    void object(int object, const QByteArray& body)
    {
        begin(object);
        write(body);
        write("\nendobj\n");
    }
    void stream(int object, const QByteArray& dictionary, const QByteArray& data, bool compress = true)
    {
        stream(object, dictionary, std::string_view(data.constData(), static_cast<size_t>(data.size())), compress);
    }
    // The dictionary comes without its brackets, as the filter and length are added here. Packing
    // is done first because /Length, the packed size, stands ahead of the data.
    void stream(int object, const QByteArray& dictionary, std::string_view data, bool compress = true)
    {
        const QByteArray packed =
            compress ? deflated(data) : QByteArray(data.data(), static_cast<qsizetype>(data.size()));
        begin(object);
        write("<<" + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length " +
              QByteArray::number(packed.size()) + ">>\nstream\n");
        write(packed);
        write("\nendstream\nendobj\n");
    }

    PdfFont& font(const QFont& qfont);
    Run run(PdfFont& f, const QString& text);
    void text(std::string& c, const ReportItem& it, const QRectF& r, double pageHeight, int totalPages);
    // Lines, fills and q or Q may not stand inside a text object, so the drawing code calls this
    // first. The font is part of the graphics state and outlasts ET, so textFont is left alone.
    void endText(std::string& c)
    {
        if (!inText) return;
        c += "ET\n";
        inText = false;
    }
    void picture(std::string& c, const ReportItem& it, const QRectF& r, double pageHeight);
    void writeFont(PdfFont& f);
    void writePicture(const Picture& p);
};

// Looks for the exact QFont first, then for a face of the same family and style already in the
// file, and only then adds a new one. Each new QFont is remembered, so the raw font lookup happens
// once for it.
PdfFont& ReportPdfWriter::Private::font(const QFont& qfont)
{
    for (const auto& [f, pdf] : fontOf)
        if (f == qfont) return *pdf;
    QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid()) raw = QRawFont::fromFont(QFont());
    // With the size taken out here, 8 pt and 12 pt of one face share a PdfFont; the real size is
    // given in the page's content.
    raw.setPixelSize(kEm);
    QString plain = raw.familyName() + QLatin1Char('-') + raw.styleName();
    const QByteArray name = plain.remove(QLatin1Char(' ')).toLatin1();
    PdfFont* found = nullptr;
    // The plus sign makes the whole name match: "Sans-Bold" does not find
    // "AAAAAB+DejaVuSans-Bold".
    for (const auto& f : fonts)
        if (f->baseName.endsWith("+" + name)) found = f.get();
    if (!found) {
        auto f = std::make_unique<PdfFont>();
        f->raw = raw;
        f->object = reserve();
        const int index = static_cast<int>(fonts.size()) + 1;
        f->resource = "F" + QByteArray::number(index);
        // Six capitals name a subset; each font of the file gets its own.
        QByteArray tag;
        // Writes the index in base 26 with A as zero: 1 gives AAAAAB, 27 gives AAAABB.
        for (int i = 0, k = index; i < 6; ++i, k /= 26) tag.prepend(static_cast<char>('A' + k % 26));
        f->baseName = tag + "+" + name;
        f->ascent = raw.ascent();
        f->descent = raw.descent();
        f->leading = raw.leading();
        found = f.get();
        fonts.push_back(std::move(f));
    }
    fontOf.emplace_back(qfont, found);
    return *found;
}

// Measures a line and also marks its glyphs as used, which is what brings them into the embedded
// font. A text drawn without passing through here would lack its glyphs.
Run ReportPdfWriter::Private::run(PdfFont& f, const QString& text)
{
    // One glyph a character (the report's fonts need no shaping).
    Run r;
    bool surrogates = false;
    r.glyphs.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.isSurrogate()) {
            surrogates = true;
            break;
        }
        const quint32 g = f.glyph(ch.unicode());
        r.glyphs.append(g);
        r.width += f.width(g);
        f.use(g, ch.unicode());
    }
    if (!surrogates) return r;
    // A pair of surrogates is one character: the whole text through the character map.
    r.glyphs.clear();
    // Starts over, as the first loop stopped part way with some of the width already added.
    r.width = 0;
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(text);
    // Walks the text beside the glyphs, two units for a surrogate pair and one otherwise. A glyph
    // beyond the end of the text gets character 0, which the character map leaves out.
    qsizetype at = 0;
    for (quint32 g : glyphs) {
        r.glyphs.append(g);
        r.width += f.width(g);
        char32_t c = 0;
        if (at < text.size()) {
            const QChar first = text.at(at++);
            c = first.unicode();
            if (first.isHighSurrogate() && at < text.size() && text.at(at).isLowSurrogate())
                c = QChar::surrogateToUcs4(first, text.at(at++));
        }
        f.use(g, c);
    }
    return r;
}

// Appends the operators for one text. The rectangle is in points and measured down from the page
// top; each vertical position is subtracted from pageHeight as it is written.
void ReportPdfWriter::Private::text(std::string& c, const ReportItem& it, const QRectF& r, double pageHeight,
                                    int totalPages)
{
    const QString all = it.finalText(totalPages);
    if (all.isEmpty()) return;
    PdfFont& f = font(it.font);
    // A font sized in pixels has no point size; at 96 pixels an inch a pixel is 0.75 pt, so 16
    // pixels are 12 pt.
    const double size = it.font.pointSizeF() > 0 ? it.font.pointSizeF() : it.font.pixelSize() * 0.75;
    // Turns font units into points: at 12 pt an advance of 600 is 7.2 pt.
    const double scale = size / kEm;
    const double pad = kTextPaddingMmPdf * kPtPerMm;
    const QRectF box = r.adjusted(pad + it.insetLeft * kPtPerMm, 0, -pad - it.insetRight * kPtPerMm, 0);

    // Lines: the text's own, each broken at spaces to the box when it wraps.
    std::vector<Run> lines;
    const bool oneLine = !it.wordWrap && !all.contains(QLatin1Char('\n'));  // most fields of a long report
    if (oneLine) lines.push_back(run(f, all));
    for (const QString& part : oneLine ? QStringList() : all.split(QLatin1Char('\n'))) {
        if (!it.wordWrap) {
            lines.push_back(run(f, part));
            continue;
        }
        QString line;
        for (const QString& word : part.split(QLatin1Char(' '))) {
            // A line takes words as long as it still fits. A word wider than the box is not
            // broken: it gets a line of its own, and the clip below cuts it.
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && run(f, longer).width * scale > box.width()) {
                lines.push_back(run(f, line));
                line = word;
            } else {
                line = longer;
            }
        }
        // Also added when empty, so a blank line in the text keeps its height.
        lines.push_back(run(f, line));
    }
    const double ascent = f.ascent * scale, descent = f.descent * scale, leading = f.leading * scale;
    const double lineHeight = ascent + descent + leading;
    // Leading counts only between lines: three lines take three line heights less one leading.
    const double height = lines.size() * lineHeight - leading;
    double widest = 0;
    for (const Run& l : lines) widest = std::max(widest, l.width * scale);
    const bool clip = widest > box.width() + 0.01 || height > box.height() + 0.01;
    // Copied before the colours change below, because Q will return the reader to exactly this
    // state.
    const PaintState outside = state;
    if (clip) {
        endText(c);
        c += "q ";
        number(c, r.left());
        c += ' ';
        // PDF counts up from the bottom of the page, so a rectangle is given by its lower edge: on
        // a page 842 high, a bottom at 100 is written as 742.
        number(c, pageHeight - r.bottom());
        c += ' ';
        number(c, r.width());
        c += ' ';
        number(c, r.height());
        // "W n" turns the rectangle into the clip without painting it.
        c += " re W n\n";
    }
    double top = box.top();
    if (it.align & Qt::AlignBottom)
        top = box.bottom() - height;
    else if (it.align & Qt::AlignVCenter)
        top = box.top() + (box.height() - height) / 2;
    state.color(c, it.color, false);
    // BT puts the text position back to the origin, so the tracked start goes to zero with it.
    if (!inText) {
        c += "BT\n";
        inText = true;
        textX = textY = 0;
    }
    if (textFont != &f || textSize != size) {
        c += '/';
        c.append(f.resource.constData(), static_cast<size_t>(f.resource.size()));
        c += ' ';
        number(c, size);
        c += " Tf\n";
        textFont = &f;
        textSize = size;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const Run& l = lines[i];
        const double w = l.width * scale;
        double x = box.left();
        if (it.align & Qt::AlignRight)
            x = box.right() - w;
        else if (it.align & Qt::AlignHCenter)
            x = box.left() + (box.width() - w) / 2;
        const double y = pageHeight - (top + ascent + static_cast<double>(i) * lineHeight);
        // Each move as written, rounded, so that a page of moves does not drift.
        const double dx = static_cast<double>(hundredths(x - textX)) / 100.0;
        const double dy = static_cast<double>(hundredths(y - textY)) / 100.0;
        // Td moves from the start of the previous line, not from the end of its text: from a
        // baseline at 700 to one at 688 with the same left edge it is "0 -12 Td".
        number(c, dx);
        c += ' ';
        number(c, dy);
        c += " Td <";
        // Glyph numbers go out as two-byte codes. The /Identity-H encoding set in writeFont()
        // takes them unchanged, which is why the subset has to keep the numbering.
        for (quint32 g : l.glyphs) hex4(c, g);
        c += "> Tj\n";
        // Starts at 10.004 and 20.008 are written as moves of 10 and 10.01 and end at 20.01.
        // Rounding the exact differences would end at 20.
        textX += dx;
        textY += dy;
    }
    // The underline is a stroked path and a clip ends with Q, and neither may come inside a text
    // object. Otherwise it stays open for the next text.
    if (it.font.underline() || clip) endText(c);
    if (it.font.underline()) {
        // The lower limit of 0.3 pt keeps the underline of small text visible.
        const double thickness = std::max(f.raw.lineThickness() * scale, 0.3);
        const double below = f.raw.underlinePosition() * scale;
        state.color(c, it.color, true);
        state.width(c, thickness);
        for (size_t i = 0; i < lines.size(); ++i) {
            const double w = lines[i].width * scale;
            double x = box.left();
            if (it.align & Qt::AlignRight)
                x = box.right() - w;
            else if (it.align & Qt::AlignHCenter)
                x = box.left() + (box.width() - w) / 2;
            const double y = pageHeight - (top + ascent + static_cast<double>(i) * lineHeight) - below;
            number(c, x);
            c += ' ';
            number(c, y);
            c += " m ";
            number(c, x + w);
            c += ' ';
            number(c, y);
            c += " l S\n";
        }
    }
    if (clip) {
        c += "Q\n";
        state = outside;     // Q brings back the colours and width of before
        textFont = nullptr;  // and the font
    }
}

void ReportPdfWriter::Private::picture(std::string& c, const ReportItem& it, const QRectF& r, double pageHeight)
{
    if (it.image.isNull()) return;
    // The lookup adds an entry for a new image, whose object number is still 0. The entry is
    // counted already, so the names begin at Im1.
    Picture& p = pictures[it.image.cacheKey()];
    if (!p.object) {
        p.object = reserve();
        p.resource = "Im" + QByteArray::number(pictures.size());
        p.image = it.image;
    }
    QRectF target = r;
    if (it.fit != ReportObject::Fit::Stretch) {
        // An image's natural size takes 96 pixels an inch: 192 pixels are 144 pt.
        QSizeF size(it.image.width() * 72.0 / 96.0, it.image.height() * 72.0 / 96.0);
        if (it.fit == ReportObject::Fit::Keep || size.width() > r.width() || size.height() > r.height())
            size.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2), size);
    }
    // PDF draws an image into a square of side 1 at the origin. The matrix stretches that to the
    // target and moves its lower left corner there, and q and Q confine the matrix to this
    // picture.
    c += "q ";
    number(c, target.width());
    c += " 0 0 ";
    number(c, target.height());
    c += ' ';
    number(c, target.left());
    c += ' ';
    number(c, pageHeight - target.bottom());
    c += " cm /" + p.resource + " Do Q\n";
}

ReportPdfWriter::ReportPdfWriter(const QString& path, const QString& title) : d(std::make_unique<Private>())
{
    d->path = path;
    d->title = title;
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly)) throw cannotWritePdf(path, fileErrorText(d->file));
    // The comment with bytes above 127 tells programs that handle the file that it is binary.
    d->write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The order of these four calls fixes the numbers 1 to 4, which addPage() and finish() write
    // out as literals.
    d->reserve();  // 1: catalog
    d->reserve();  // 2: page tree
    d->reserve();  // 3: the resources every page shares
    d->reserve();  // 4: document information
}

// Defined here because Private is complete only in this file. A QSaveFile destroyed without a
// commit discards what was written and leaves an existing file at the path as it was.
ReportPdfWriter::~ReportPdfWriter() = default;

int ReportPdfWriter::pageCount() const
{
    return static_cast<int>(d->pages.size());
}

void ReportPdfWriter::addPage(const ReportPage& page, int totalPages)
{
    const double w = page.size.width() * kPtPerMm, h = page.size.height() * kPtPerMm;
    std::string c;
    c.reserve(64 * 1024);
    // Flat line ends, as the preview's pen has them.
    c += "0 J\n";
    // Every content stream starts in PDF's default state, so nothing remembered from the page
    // before may carry over.
    d->state = PaintState{};
    d->inText = false;
    d->textFont = nullptr;
    for (const ReportItem& it : page.items) {
        // Still measured from the top of the page; the flip to PDF's direction happens where
        // numbers are written.
        const QRectF r(it.rect.x() * kPtPerMm, it.rect.y() * kPtPerMm, it.rect.width() * kPtPerMm,
                       it.rect.height() * kPtPerMm);
        const auto box = [&](const QRectF& b) {
            number(c, b.left());
            c += ' ';
            number(c, h - b.bottom());
            c += ' ';
            number(c, b.width());
            c += ' ';
            number(c, b.height());
        };
        // Strokes the chosen sides as separate lines. With no sides it returns before endText(),
        // so an unframed text leaves its text object open for the next one.
        const auto edges = [&](int sides, double widthPt, const QColor& penColor) {
            if (!sides) return;
            d->endText(c);
            d->state.color(c, penColor, true);
            d->state.width(c, widthPt);
            const auto segment = [&](QPointF a, QPointF b) {
                number(c, a.x());
                c += ' ';
                number(c, h - a.y());
                c += " m ";
                number(c, b.x());
                c += ' ';
                number(c, h - b.y());
                c += " l S\n";
            };
            if (sides & ReportObject::FrameLeft) segment(r.topLeft(), r.bottomLeft());
            if (sides & ReportObject::FrameTop) segment(r.topLeft(), r.topRight());
            if (sides & ReportObject::FrameRight) segment(r.topRight(), r.bottomRight());
            if (sides & ReportObject::FrameBottom) segment(r.bottomLeft(), r.bottomRight());
        };
        if (it.kind != ReportItem::Kind::Text) d->endText(c);
        if (it.fill.isValid() && it.kind != ReportItem::Kind::Line) {
            d->endText(c);
            d->state.color(c, it.fill, false);
            box(r);
            c += " re f\n";
        }
        switch (it.kind) {
            case ReportItem::Kind::Text:
                d->text(c, it, r, h, totalPages);
                edges(it.frame, it.frameWidth, Qt::black);
                break;
            case ReportItem::Kind::Line:
                d->state.color(c, it.color, true);
                d->state.width(c, it.frameWidth);
                number(c, r.left());
                c += ' ';
                number(c, h - r.top());
                c += " m ";
                number(c, r.right());
                c += ' ';
                number(c, h - r.bottom());
                c += " l S\n";
                break;
            case ReportItem::Kind::Rect:
                edges(it.frame ? it.frame : ReportObject::FrameAll, it.frameWidth, it.color);
                break;
            case ReportItem::Kind::Picture:
                d->picture(c, it, r, h);
                edges(it.frame, it.frameWidth, Qt::black);
                break;
        }
    }
    d->endText(c);
    // The content gets its number first because the page's dictionary refers to it.
    const int content = d->reserve();
    d->stream(content, QByteArray(), std::string_view(c));
    const int pageObject = d->reserve();
    // Objects 2 and 3 are written only in finish(); the fixed numbers let each page name them
    // already.
    QByteArray dict = "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
    number(dict, w);
    dict += ' ';
    number(dict, h);
    dict += "] /Contents " + QByteArray::number(content) + " 0 R >>";
    d->object(pageObject, dict);
    d->pages.push_back(pageObject);
    if (d->failed) throw cannotWritePdf(d->path, fileErrorText(d->file));
}

// Writes the five objects of a font: the font itself, whose number font() reserved, and the four
// numbered here. It has to run after the last page, since the used glyphs decide the subset, the
// widths and the character map.
void ReportPdfWriter::Private::writeFont(PdfFont& f)
{
    std::set<quint32> glyphs;
    for (size_t g = 0; g < f.used.size(); ++g)
        if (f.used[g] != PdfFont::kUnused) glyphs.insert(static_cast<quint32>(g));
    const QByteArray program = subsetTrueType(f.raw, glyphs);
    const int descendant = reserve(), descriptor = reserve(), file = reserve(), unicode = reserve();

    QByteArray widths = "[";
    quint32 previous = 0;
    bool open = false;
    // The set runs upwards, so neighbouring glyphs share one array: glyphs 3, 4 and 9 with widths
    // 500, 600 and 250 give [3 [500 600] 9 [250]].
    for (quint32 g : glyphs) {
        if (!open || g != previous + 1) {
            if (open) widths += "] ";
            widths += QByteArray::number(g) + " [";
            open = true;
        } else {
            widths += ' ';
        }
        number(widths, f.width(g));
        previous = g;
    }
    if (open) widths += ']';
    widths += ']';

    object(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + f.baseName +
                         " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(descendant) +
                         " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R >>");
    object(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.baseName +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                           " /FontDescriptor " +
                           QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 1000 /W " + widths +
                           " >>");
    const QByteArray head = f.raw.fontTable("head");
    QByteArray bbox = "[0 0 1000 1000]";
    if (head.size() >= 54) {
        // Byte 18 of "head" holds the units of an em, and bytes 36 to 42 the signed bounding box.
        // In a font of 2048 units, 1024 becomes 500.
        const double unitsPerEm = be16(head, 18);
        const auto v = [&](qsizetype at) {
            QByteArray n;
            number(n, static_cast<qint16>(be16(head, at)) * kEm / unitsPerEm);
            return n;
        };
        bbox = "[" + v(36) + " " + v(38) + " " + v(40) + " " + v(42) + "]";
    }
    QByteArray descriptorText = "<< /Type /FontDescriptor /FontName /" + f.baseName + " /Flags 4 /FontBBox " + bbox +
                                " /ItalicAngle 0 /Ascent ";
    number(descriptorText, f.ascent);
    descriptorText += " /Descent ";
    // QRawFont gives the descent as a positive depth, PDF as a height above the baseline, hence
    // the sign.
    number(descriptorText, -f.descent);
    descriptorText += " /CapHeight ";
    number(descriptorText, f.ascent);
    descriptorText += " /StemV 80";
    if (!program.isEmpty()) descriptorText += " /FontFile2 " + QByteArray::number(file) + " 0 R";
    descriptorText += " >>";
    object(descriptor, descriptorText);
    // /Length1 is the size of the font program before compression.
    stream(file, " /Length1 " + QByteArray::number(program.size()), program);

    // Which characters each glyph stands for, so the text can be searched and copied.
    QByteArray cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
        "endcodespacerange\n";
    std::vector<std::pair<quint32, char32_t>> pairs;
    for (size_t g = 0; g < f.used.size(); ++g)
        if (f.used[g] != PdfFont::kUnused && f.used[g]) pairs.emplace_back(static_cast<quint32>(g), f.used[g]);
    // A CMap block may hold at most 100 entries, so 250 pairs are written as 100, 100 and 50.
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pairs.size() - i);
        cmap += QByteArray::number(static_cast<qulonglong>(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            cmap += '<';
            hex4(cmap, pairs[k].first);
            cmap += "> <";
            // The target is UTF-16, so a character beyond 16 bits takes two units: U+1F600 is
            // written as <D83DDE00>.
            const QString s = QString::fromUcs4(&pairs[k].second, 1);
            for (QChar u : s) hex4(cmap, u.unicode());
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    stream(unicode, QByteArray(), cmap);
}

void ReportPdfWriter::Private::writePicture(const Picture& p)
{
    const QImage rgb = p.image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() * 3);
    // QImage pads its lines to four bytes and PDF does not expect that: five RGB pixels are 15
    // bytes in a line of 16, so only the pixels are copied.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<qsizetype>(rgb.width()) * 3);
    QByteArray dict = " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                      QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    // The RGB copy carries no transparency, so the alpha values go into a grey image of the same
    // size that the picture names as its soft mask.
    if (p.image.hasAlphaChannel()) {
        const QImage argb = p.image.convertToFormat(QImage::Format_ARGB32);
        QByteArray alpha;
        alpha.reserve(static_cast<qsizetype>(argb.width()) * argb.height());
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) alpha += static_cast<char>(qAlpha(line[x]));
        }
        const int mask = reserve();
        stream(mask,
               " /Type /XObject /Subtype /Image /Width " + QByteArray::number(argb.width()) + " /Height " +
                   QByteArray::number(argb.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
               alpha);
        dict += " /SMask " + QByteArray::number(mask) + " 0 R";
    }
    stream(p.object, dict, pixels);
}

// Fonts and pictures come first, as writing them reserves further objects. The cross-reference
// table comes last, when no more numbers are handed out and the offsets are known.
void ReportPdfWriter::finish()
{
    for (auto& f : d->fonts) d->writeFont(*f);
    for (const Private::Picture& p : std::as_const(d->pictures)) d->writePicture(p);

    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    // These are the names the page contents use, such as /F1 and /Im1. One dictionary serves all
    // pages, so a name means the same on each.
    for (const auto& f : d->fonts) resources += " /" + f->resource + " " + QByteArray::number(f->object) + " 0 R";
    resources += " >> /XObject <<";
    for (const Private::Picture& p : std::as_const(d->pictures))
        resources += " /" + p.resource + " " + QByteArray::number(p.object) + " 0 R";
    resources += " >> >>";
    d->object(3, resources);

    QByteArray kids;
    // Readers show pages in the order of this list, which is the order of the addPage() calls.
    for (int p : d->pages) kids += QByteArray::number(p) + " 0 R ";
    d->object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                     QByteArray::number(static_cast<qulonglong>(d->pages.size())) + " >>");
    d->object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    d->object(4, "<< /Title " + textString(d->title) + " /Creator " + textString(QStringLiteral("Norelsa")) +
                     " /Producer " + textString(QStringLiteral("Norelsa")) + " >>");

    // Taken before the table is written, because the file's last lines have to point at the
    // table's start.
    const qint64 xref = d->written;
    QByteArray table =
        "xref\n0 " + QByteArray::number(static_cast<qulonglong>(d->offsets.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < d->offsets.size(); ++i) {
        // Each entry has to be exactly 20 bytes, so offsets are filled up to ten digits: 1234
        // becomes 0000001234. The space before the line break counts too.
        const QByteArray at = QByteArray::number(std::max<qint64>(d->offsets[i], 0));
        table += QByteArray(10 - at.size(), '0') + at + " 00000 n \n";
    }
    // /Size is one more than the highest object number, which is the length of offsets because
    // entry 0 is counted.
    table += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(d->offsets.size())) +
             " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    d->write(table);
    // After a failed write the commit is not reached, so the unfinished file does not replace the
    // one at the path.
    if (d->failed || !d->file.commit()) throw cannotWritePdf(d->path, fileErrorText(d->file));
}

}  // namespace nor
