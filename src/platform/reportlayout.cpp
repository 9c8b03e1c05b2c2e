/*
 * Reads report layouts from JSON, writes them back, and answers questions about their geometry and
 * the fields they use. Loading runs from the file through fromText() into readers for bands,
 * objects and fonts, which throw Bad with a reason that fromText() turns into a ReportError naming
 * the origin. The writers mirror the readers and mostly leave out values equal to the reader's
 * fallback, so the defaults on both sides must stay the same. Scaling to the page width works on
 * the loaded layout in memory. The field list is found by binding the layout's expressions against
 * a resolver that accepts any name.
 */
#include "reportlayout.h"

#include "fileerrortext.h"
#include "reporterror.h"
#include "reportexpression.h"
#include "reporttemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace nor {
namespace {

// The first key of every layout file; a file without it is not ours.
const char* const kFormatKey = "format";
const char* const kFormatName = "norelsa-rapor";
// A file with a higher number is refused, and toText() writes this one. Raise it when a layout
// could no longer be read correctly by the existing reader.
constexpr int kVersion = 1;

// Joins a band type with the name stored in files and the caption shown to users. The caption is
// UTF-8 and must be decoded as such, whereas the name is plain ASCII.
struct TypeName {
    ReportBand::Type type;
    const char* name;
    const char* caption;
};

// Searched by type or by name, so the order of the rows is free. A type without a row would be
// written with an empty name, which readBand() then rejects.
const TypeName kBandTypes[] = {
    {ReportBand::Type::ReportTitle, "reportTitle", "Rapor Başlığı"},
    {ReportBand::Type::PageHeader, "pageHeader", "Sayfa Başlığı"},
    {ReportBand::Type::ColumnHeader, "columnHeader", "Sütun Başlığı"},
    {ReportBand::Type::MasterData, "masterData", "Ana Veri"},
    {ReportBand::Type::DetailData, "detailData", "Detay Veri"},
    {ReportBand::Type::GroupHeader, "groupHeader", "Grup Başlığı"},
    {ReportBand::Type::GroupFooter, "groupFooter", "Grup Altlığı"},
    {ReportBand::Type::Summary, "summary", "Rapor Özeti"},
    {ReportBand::Type::PageFooter, "pageFooter", "Sayfa Altlığı"},
};

// These four lists are indexed by enum value, in both directions. Their order must match the enums
// in ReportObject, and a new enumerator needs its name at the same place.
const char* const kKinds[] = {"text", "memo", "picture", "line", "rect"};
const char* const kHAligns[] = {"left", "center", "right"};
const char* const kVAligns[] = {"top", "center", "bottom"};
const char* const kFits[] = {"stretch", "keep", "center"};

// Thrown inside the reader; load() turns it into the user's message.
struct Bad {
    QString reason;
};

// A missing key gives the fallback, but a present value has to match a name exactly, including
// case. A value that is not a string reads as empty text and is refused too.
template <typename E, size_t N>
E enumFrom(const QJsonObject& o, const char* key, const char* const (&names)[N], E fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    const QString s = v.toString();
    for (size_t i = 0; i < N; ++i)
        if (s == QLatin1String(names[i])) return static_cast<E>(i);
    throw Bad{QStringLiteral("bilinmeyen değer \"%1\": %2").arg(QLatin1String(key), s)};
}

// Leaves the key out when the value is the fallback, so the fallback passed here must equal the
// one given to enumFrom() for the same key; otherwise a saved value would change on the next load.
template <typename E, size_t N>
void enumTo(QJsonObject& o, const char* key, const char* const (&names)[N], E value, E fallback)
{
    if (value != fallback) o.insert(QLatin1String(key), QLatin1String(names[static_cast<size_t>(value)]));
}

// Stricter than str() and flag(): a value of the wrong type is an error and not the fallback, so
// "10" in quotes does not silently become a default size.
double num(const QJsonObject& o, const char* key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isDouble()) throw Bad{QStringLiteral("\"%1\" sayı olmalı").arg(QLatin1String(key))};
    return v.toDouble();
}

// A missing key and a value that is not a string both come back as empty text, which the callers
// treat as not set.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}
bool flag(const QJsonObject& o, const char* key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}

QColor color(const QJsonObject& o, const char* key)
{
    const QString s = str(o, key);
    // No colour is a legal state, kept as an invalid QColor; writeObject() tests isValid() and
    // omits the key again.
    if (s.isEmpty()) return {};
    QColor c = QColor::fromString(s);
    if (!c.isValid()) throw Bad{QStringLiteral("geçersiz renk: %1").arg(s)};
    return c;
}

// An empty family and a size of 0 stand for "not set" and do not describe a real font.
ReportFont readFont(const QJsonObject& o)
{
    ReportFont f;
    f.family = str(o, "family");
    f.size = num(o, "size", 0);
    f.bold = flag(o, "bold", false);
    f.italic = flag(o, "italic", false);
    f.underline = flag(o, "underline", false);
    return f;
}

QJsonObject writeFont(const ReportFont& f)
{
    QJsonObject o;
    if (!f.family.isEmpty()) o.insert(QStringLiteral("family"), f.family);
    if (f.size > 0) o.insert(QStringLiteral("size"), f.size);
    if (f.bold) o.insert(QStringLiteral("bold"), true);
    if (f.italic) o.insert(QStringLiteral("italic"), true);
    if (f.underline) o.insert(QStringLiteral("underline"), true);
    return o;
}

// Accepts "all" or side letters in any order and case, so "LT" and "tl" give the same flags and a
// repeated letter changes nothing. Empty text means no frame; an unknown letter rejects the
// layout.
int readFrame(const QString& s)
{
    if (s.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) return ReportObject::FrameAll;
    int frame = 0;
    for (QChar c : s) {
        switch (c.toUpper().unicode()) {
            case 'L':
                frame |= ReportObject::FrameLeft;
                break;
            case 'T':
                frame |= ReportObject::FrameTop;
                break;
            case 'R':
                frame |= ReportObject::FrameRight;
                break;
            case 'B':
                frame |= ReportObject::FrameBottom;
                break;
            default:
                throw Bad{QStringLiteral("geçersiz çerçeve: %1").arg(s)};
        }
    }
    return frame;
}

// Writes the sides in the fixed order L, T, R, B, whatever order they were read in. Four single
// sides are shortened to "all".
QString writeFrame(int frame)
{
    if (frame == ReportObject::FrameAll) return QStringLiteral("all");
    QString s;
    if (frame & ReportObject::FrameLeft) s += QLatin1Char('L');
    if (frame & ReportObject::FrameTop) s += QLatin1Char('T');
    if (frame & ReportObject::FrameRight) s += QLatin1Char('R');
    if (frame & ReportObject::FrameBottom) s += QLatin1Char('B');
    return s;
}

// Applies the defaults for absent keys. A change to one of them alters how existing files are read
// and must be repeated in writeObject().
ReportObject readObject(const QJsonObject& o)
{
    ReportObject obj;
    obj.kind = enumFrom(o, "type", kKinds, ReportObject::Kind::Text);
    obj.name = str(o, "name");
    obj.rect = QRectF(num(o, "x", 0), num(o, "y", 0), num(o, "w", 0), num(o, "h", 0));
    obj.text = str(o, "text");
    obj.field = str(o, "field");
    obj.format = str(o, "format");
    obj.font = readFont(o.value(QLatin1String("font")).toObject());
    obj.align = enumFrom(o, "align", kHAligns, ReportObject::HAlign::Left);
    obj.valign = enumFrom(o, "valign", kVAligns, ReportObject::VAlign::Top);
    // The default depends on the kind, so the kind has to be read first: a memo wraps unless told
    // otherwise, other objects do not.
    obj.wordWrap = flag(o, "wordWrap", obj.kind == ReportObject::Kind::Memo);
    obj.stretch = flag(o, "stretch", false);
    obj.frame = readFrame(str(o, "frame"));
    obj.frameWidth = num(o, "frameWidth", 0.5);
    obj.color = color(o, "color");
    obj.fill = color(o, "fill");
    obj.file = str(o, "file");
    obj.fit = enumFrom(o, "fit", kFits, ReportObject::Fit::Keep);
    return obj;
}

QJsonObject writeObject(const ReportObject& obj)
{
    QJsonObject o;
    o.insert(QStringLiteral("type"), QLatin1String(kKinds[static_cast<size_t>(obj.kind)]));
    if (!obj.name.isEmpty()) o.insert(QStringLiteral("name"), obj.name);
    o.insert(QStringLiteral("x"), obj.rect.x());
    o.insert(QStringLiteral("y"), obj.rect.y());
    o.insert(QStringLiteral("w"), obj.rect.width());
    o.insert(QStringLiteral("h"), obj.rect.height());
    if (!obj.text.isEmpty()) o.insert(QStringLiteral("text"), obj.text);
    if (!obj.field.isEmpty()) o.insert(QStringLiteral("field"), obj.field);
    if (!obj.format.isEmpty()) o.insert(QStringLiteral("format"), obj.format);
    // The font is built first and added only if something in it is set, so an object without font
    // settings gets no empty "font" entry.
    const QJsonObject font = writeFont(obj.font);
    if (!font.isEmpty()) o.insert(QStringLiteral("font"), font);
    enumTo(o, "align", kHAligns, obj.align, ReportObject::HAlign::Left);
    enumTo(o, "valign", kVAligns, obj.valign, ReportObject::VAlign::Top);
    // Written only when it differs from the default of the kind: a wrapping memo gets no key, a
    // wrapping text gets true, a memo that does not wrap gets false.
    if (obj.wordWrap != (obj.kind == ReportObject::Kind::Memo)) o.insert(QStringLiteral("wordWrap"), obj.wordWrap);
    if (obj.stretch) o.insert(QStringLiteral("stretch"), true);
    if (obj.frame) o.insert(QStringLiteral("frame"), writeFrame(obj.frame));
    if (obj.frameWidth != 0.5) o.insert(QStringLiteral("frameWidth"), obj.frameWidth);
    if (obj.color.isValid()) o.insert(QStringLiteral("color"), obj.color.name());
    if (obj.fill.isValid()) o.insert(QStringLiteral("fill"), obj.fill.name());
    if (!obj.file.isEmpty()) o.insert(QStringLiteral("file"), obj.file);
    enumTo(o, "fit", kFits, obj.fit, ReportObject::Fit::Keep);
    return o;
}

ReportBand readBand(const QJsonObject& o)
{
    ReportBand band;
    const QString type = str(o, "type");
    // Without a known type the band could not be placed, so there is no fallback here; a missing
    // type fails as an empty name.
    if (!ReportBand::typeFromName(type, &band.type)) throw Bad{QStringLiteral("bilinmeyen bant türü \"%1\"").arg(type)};
    band.name = str(o, "name");
    band.height = num(o, "height", 10);
    band.dataset = str(o, "dataset");
    band.condition = str(o, "condition");
    band.group = str(o, "group");
    band.masterField = str(o, "masterField");
    band.detailField = str(o, "detailField");
    band.printOnFirstPage = flag(o, "printOnFirstPage", true);
    band.printOnLastPage = flag(o, "printOnLastPage", true);
    band.startNewPage = flag(o, "startNewPage", false);
    // A fraction is cut off and anything below 1 becomes 1, so 2.9 is read as 2 and 0 as 1. Later
    // arithmetic may therefore count on at least one column in a loaded band.
    band.columns = std::max(1, static_cast<int>(num(o, "columns", 1)));
    band.columnWidth = num(o, "columnWidth", 0);
    band.columnGap = num(o, "columnGap", 0);
    const QJsonValue objects = o.value(QLatin1String("objects"));
    // An absent list is an empty band, but another JSON type is an error; toArray() alone would
    // turn it into an empty list and lose the objects unnoticed.
    if (!objects.isUndefined() && !objects.isArray()) throw Bad{QStringLiteral("\"objects\" bir liste olmalı")};
    for (const QJsonValue& v : objects.toArray()) {
        if (!v.isObject()) throw Bad{QStringLiteral("nesne tanımı bekleniyordu")};
        band.objects.push_back(readObject(v.toObject()));
    }
    return band;
}

QJsonObject writeBand(const ReportBand& band)
{
    QJsonObject o;
    o.insert(QStringLiteral("type"), ReportBand::typeName(band.type));
    if (!band.name.isEmpty()) o.insert(QStringLiteral("name"), band.name);
    // Always written, because the reader's fallback is 10: a band of height 0 would otherwise come
    // back 10 high.
    o.insert(QStringLiteral("height"), band.height);
    if (!band.dataset.isEmpty()) o.insert(QStringLiteral("dataset"), band.dataset);
    if (!band.condition.isEmpty()) o.insert(QStringLiteral("condition"), band.condition);
    if (!band.group.isEmpty()) o.insert(QStringLiteral("group"), band.group);
    if (!band.masterField.isEmpty()) o.insert(QStringLiteral("masterField"), band.masterField);
    if (!band.detailField.isEmpty()) o.insert(QStringLiteral("detailField"), band.detailField);
    if (!band.printOnFirstPage) o.insert(QStringLiteral("printOnFirstPage"), false);
    if (!band.printOnLastPage) o.insert(QStringLiteral("printOnLastPage"), false);
    if (band.startNewPage) o.insert(QStringLiteral("startNewPage"), true);
    if (band.columns > 1) o.insert(QStringLiteral("columns"), band.columns);
    if (band.columnWidth > 0) o.insert(QStringLiteral("columnWidth"), band.columnWidth);
    if (band.columnGap > 0) o.insert(QStringLiteral("columnGap"), band.columnGap);
    QJsonArray objects;
    for (const ReportObject& obj : band.objects) objects.append(writeObject(obj));
    o.insert(QStringLiteral("objects"), objects);
    return o;
}

QString notReadable(const QString& origin, const QString& reason)
{
    return QStringLiteral("Rapor dosyası okunamadı: %1 (%2)").arg(origin, reason);
}

}  // namespace

QString ReportBand::typeName(Type type)
{
    for (const TypeName& t : kBandTypes)
        if (t.type == type) return QLatin1String(t.name);
    return {};
}

// Leaves *type untouched when the name is unknown, so the caller has to check the result.
bool ReportBand::typeFromName(const QString& name, Type* type)
{
    for (const TypeName& t : kBandTypes) {
        if (name == QLatin1String(t.name)) {
            *type = t.type;
            return true;
        }
    }
    return false;
}

QString ReportBand::caption(Type type)
{
    for (const TypeName& t : kBandTypes)
        if (t.type == type) return QString::fromUtf8(t.caption);
    return {};
}

// Returns the first band of the type, or null. The pointer leads into bands and is valid only
// until that list is changed.
const ReportBand* ReportLayout::band(ReportBand::Type type) const
{
    for (const ReportBand& b : bands)
        if (b.type == type) return &b;
    return nullptr;
}

// Names match without regard to case, and the first one in band order wins. An empty name finds
// the first unnamed object, since no name is stored as empty text.
ReportObject* ReportLayout::findObject(const QString& name)
{
    for (ReportBand& b : bands)
        for (ReportObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}

const ReportObject* ReportLayout::findObject(const QString& name) const
{
    // Shares the search of the other overload, which changes nothing itself; the result becomes
    // const again on return.
    return const_cast<ReportLayout*>(this)->findObject(name);
}

QStringList ReportLayout::objectNames() const
{
    QStringList names;
    for (const ReportBand& b : bands)
        for (const ReportObject& o : b.objects) names << o.name;
    return names;
}

// Gives the rightmost edge in use, measured like the objects' x positions. Three columns of 60
// with gaps of 5 take 3 * 60 + 2 * 5 = 190; the objects within such a band are not looked at.
double ReportLayout::usedWidth() const
{
    double right = 0;
    for (const ReportBand& b : bands) {
        // A label sheet's strip: its columns side by side.
        if (b.columns > 1 && b.columnWidth > 0)
            right = std::max(right, b.columns * b.columnWidth + (b.columns - 1) * b.columnGap);
        else
            for (const ReportObject& o : b.objects) right = std::max(right, o.rect.right());
    }
    return right;
}

// Shrinks a layout that is too wide and never enlarges one. Heights and fonts shrink by the same
// factor as widths, so proportions hold: with 190 available and 200 used the factor is 0.95, and a
// 10 point font becomes 9.5.
void ReportLayout::fitToPage()
{
    const double used = usedWidth();
    // Within a hundredth of a millimetre counts as fitting.
    if (contentWidth() <= 0 || used <= contentWidth() + 0.01) return;
    const double s = contentWidth() / used;
    const auto scaleFont = [s](ReportFont& f) {
        // A size of 0 means not set and stays 0; the layout's own font is scaled separately.
        if (f.size > 0) f.size *= s;
    };
    scaleFont(font);
    for (ReportBand& b : bands) {
        b.height *= s;
        b.columnWidth *= s;
        b.columnGap *= s;
        for (ReportObject& o : b.objects) {
            o.rect = QRectF(o.rect.x() * s, o.rect.y() * s, o.rect.width() * s, o.rect.height() * s);
            scaleFont(o.font);
        }
    }
}

// Estimates how many master rows the first page can take, rounded up and with one to spare; 0
// means no estimate is possible. With 277 between the margins, 27 of headers and rows of 6, 250 /
// 6 rounds up to 42, and the result is 43.
int ReportLayout::firstPageRows() const
{
    const ReportBand* master = band(ReportBand::Type::MasterData);
    const double used = usedWidth();
    // The factor fitToPage() would apply, with the same tolerance, worked out here because the
    // layout may not have been fitted yet. Both places must change together.
    const double scale = contentWidth() > 0 && used > contentWidth() + 0.01 ? contentWidth() / used : 1.0;
    // Also keeps a missing or practically flat master band away from the division below.
    if (!master || master->height * scale <= 0.01) return 0;
    double room = pageHeight - marginTop - marginBottom;
    for (const ReportBand& b : bands) {
        const bool onFirstPage = b.type == ReportBand::Type::ReportTitle || b.type == ReportBand::Type::ColumnHeader ||
                                 b.type == ReportBand::Type::PageFooter ||
                                 (b.type == ReportBand::Type::PageHeader && b.printOnFirstPage);
        // Only the first band of each kind prints.
        if (onFirstPage && &b == band(b.type)) room -= b.height * scale;
    }
    const double rows = std::ceil(std::max(room, 0.0) / (master->height * scale));
    // The limit comes before the conversion, because a double too large for int has no defined
    // result. Rows are then multiplied by the columns standing side by side.
    return static_cast<int>(std::min(rows, 1e6)) * std::max(1, master->columns) + 1;
}

namespace {

// Takes every name of the expressions it binds as a field and keeps those
// that may come from the rows of one alias.
class FieldNameCollector : public ReportResolver {
public:
    explicit FieldNameCollector(const QString& alias) : m_alias(alias) {}
    // Never reports a name as unknown, so binding does not stop early and reaches all the names of
    // the expression. Unqualified names are kept whatever the alias, as they might belong to it;
    // that includes names such as PAGE.
    bool resolve(const QString& alias, const QString& name, ReportRef* ref) override
    {
        if (alias.isEmpty() || alias.compare(m_alias, Qt::CaseInsensitive) == 0) {
            // Upper-casing makes Borc and BORC one entry, listed where it first appeared.
            const QString upper = name.toUpper();
            if (!names.contains(upper)) names << upper;
        }
        ref->kind = ReportRef::Kind::None;
        return true;
    }
    // The id is irrelevant, as these expressions are not evaluated. Names inside the aggregate
    // have been collected by then, because its argument is bound first.
    int addAggregate(ReportAggregateKind, const ReportExpression*, const std::vector<int>&) override { return 0; }

    QStringList names;

private:
    QString m_alias;
};

}  // namespace

QStringList ReportLayout::fieldNames(const QString& alias) const
{
    FieldNameCollector collector(alias);
    // Takes a function that builds the expression, not the expression itself, so that parse errors
    // are thrown inside the try block. An expression that fails to parse adds no names and does
    // not prevent the others from being read.
    const auto collect = [&](auto parsed) {
        try {
            parsed().bind(collector);
        } catch (const ReportError&) {
        }
    };
    for (const ReportBand& b : bands) {
        if (!b.condition.isEmpty()) collect([&] { return ReportExpression(b.condition); });
        if (!b.masterField.isEmpty()) collect([&] { return ReportExpression(b.masterField); });
        if (!b.detailField.isEmpty()) collect([&] { return ReportExpression(b.detailField); });
        for (const ReportObject& o : b.objects) {
            if (o.isTextual())
                collect([&] {
                    // A field takes precedence over the text and is put in brackets, so both go
                    // through the same template parser: BORC becomes [BORC].
                    return ReportTemplate(o.field.isEmpty() ? o.text : QLatin1Char('[') + o.field + QLatin1Char(']'));
                });
            else if (o.kind == ReportObject::Kind::Picture && !o.field.isEmpty())
                collect([&] { return ReportExpression(o.field); });
        }
    }
    return collector.names;
}

ReportLayout ReportLayout::load(const QString& path)
{
    QFile file(path);
    // Checked before opening, so that a missing file gets its own error kind and is not reported
    // as one that could not be opened.
    if (!file.exists())
        throw ReportError(ReportError::Kind::FileMissing, QStringLiteral("Rapor dosyası bulunamadı: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(ReportError::Kind::FileLocked,
                          QStringLiteral("Rapor dosyası açılamadı: %1 (%2)").arg(path, fileErrorText(file)));
    ReportLayout layout = fromText(file.readAll(), path);
    layout.fileName = path;
    return layout;
}

ReportLayout ReportLayout::fromText(const QByteArray& text, const QString& origin)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    const QByteArray start = text.trimmed().left(1);
    // Looked at before the parse error, so that a file of another kind is named as such instead of
    // being reported as damaged at some line. Leading white space is allowed.
    if (start != "{")
        throw ReportError(ReportError::Kind::NotALayout,
                          notReadable(origin, QStringLiteral("Norelsa rapor düzeni değil")));
    if (error.error != QJsonParseError::NoError) {
        const int line = static_cast<int>(text.left(error.offset).count('\n')) + 1;
        throw ReportError(ReportError::Kind::NotALayout,
                          notReadable(origin, QStringLiteral("satır %1: metin bozuk ya da yarıda kesilmiş").arg(line)));
    }
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String(kFormatKey)).toString() != QLatin1String(kFormatName))
        throw ReportError(ReportError::Kind::NotALayout,
                          notReadable(origin, QStringLiteral("Norelsa rapor düzeni değil")));
    // A missing version is read as the current one. Older numbers are accepted, and just the newer
    // ones are refused below.
    const int version = root.value(QLatin1String("version")).toInt(kVersion);
    if (version > kVersion)
        throw ReportError(ReportError::Kind::NotALayout,
                          notReadable(origin, QStringLiteral("sürüm %1 bu programdan yeni").arg(version)));
    try {
        ReportLayout layout;
        layout.title = str(root, "title");
        const QJsonObject page = root.value(QLatin1String("page")).toObject();
        layout.pageWidth = num(page, "width", 210);
        layout.pageHeight = num(page, "height", 297);
        layout.marginLeft = num(page, "left", 10);
        layout.marginTop = num(page, "top", 10);
        layout.marginRight = num(page, "right", 10);
        layout.marginBottom = num(page, "bottom", 10);
        // The margins must leave some width and height, which keeps the printable area of a loaded
        // layout positive. With the defaults 210 - 10 - 10 leaves 190.
        if (layout.pageWidth <= layout.marginLeft + layout.marginRight ||
            layout.pageHeight <= layout.marginTop + layout.marginBottom)
            throw Bad{QStringLiteral("sayfa boyutu geçersiz")};
        // Family and size replace the layout's built-in font one by one, so a file may set either
        // and keep the default for the other.
        const ReportFont font = readFont(root.value(QLatin1String("font")).toObject());
        if (!font.family.isEmpty()) layout.font.family = font.family;
        if (font.size > 0) layout.font.size = font.size;
        const QJsonValue bands = root.value(QLatin1String("bands"));
        if (!bands.isUndefined() && !bands.isArray()) throw Bad{QStringLiteral("\"bands\" bir liste olmalı")};
        for (const QJsonValue& v : bands.toArray()) {
            if (!v.isObject()) throw Bad{QStringLiteral("bant tanımı bekleniyordu")};
            layout.bands.push_back(readBand(v.toObject()));
        }
        return layout;
    } catch (const Bad& bad) {
        // Bad must not leave this function; here its short reason gets the origin added, and
        // callers have to deal with ReportError alone.
        throw ReportError(ReportError::Kind::NotALayout, notReadable(origin, bad.reason));
    }
}

// Page size and margins are always written, even when they equal the defaults. The file name is
// not part of the text, since load() and save() set it from the path.
QByteArray ReportLayout::toText() const
{
    QJsonObject root;
    root.insert(QLatin1String(kFormatKey), QLatin1String(kFormatName));
    root.insert(QStringLiteral("version"), kVersion);
    if (!title.isEmpty()) root.insert(QStringLiteral("title"), title);
    QJsonObject page;
    page.insert(QStringLiteral("width"), pageWidth);
    page.insert(QStringLiteral("height"), pageHeight);
    page.insert(QStringLiteral("left"), marginLeft);
    page.insert(QStringLiteral("top"), marginTop);
    page.insert(QStringLiteral("right"), marginRight);
    page.insert(QStringLiteral("bottom"), marginBottom);
    root.insert(QStringLiteral("page"), page);
    root.insert(QStringLiteral("font"), writeFont(font));
    QJsonArray list;
    for (const ReportBand& b : bands) list.append(writeBand(b));
    root.insert(QStringLiteral("bands"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void ReportLayout::save(const QString& path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure at
    // any of the three steps leaves an existing layout as it was. The order matters, and without
    // commit() nothing would be saved.
    if (!file.open(QIODevice::WriteOnly) || file.write(toText()) < 0 || !file.commit())
        throw ReportError(ReportError::Kind::Output,
                          QStringLiteral("Rapor dosyası kaydedilemedi: %1 (%2)").arg(path, fileErrorText(file)));
    // Reached after a successful save only, so a failed one leaves the layout tied to its previous
    // file.
    fileName = path;
}

}  // namespace nor
