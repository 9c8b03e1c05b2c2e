/*
 * Edits a report layout held by value and works out where its bands and objects lie in the design
 * view. Callers address bands and objects by index, and each insertion or removal shifts the
 * indices after it, so indices kept from before must be looked up again. hitTest() turns a
 * design-view point into such a pair of indices, building on the stacking rule in bandTop().
 * Additions draw on one pool of names, and successful edits raise the modified flag.
 */
#include "reportlayouteditor.h"

#include <algorithm>
#include <cmath>

namespace nor {
namespace {

// Ranks decide only where addBand() inserts; bands already in the layout are not re-sorted.
int order(ReportBand::Type t)
{
    using T = ReportBand::Type;
    switch (t) {
        case T::ReportTitle:
            return 0;
        case T::PageHeader:
            return 1;
        case T::ColumnHeader:
            return 2;
        case T::GroupHeader:
            return 3;
        case T::MasterData:
            return 4;
        case T::DetailData:
            return 5;
        case T::GroupFooter:
            return 6;
        case T::Summary:
            return 7;
        case T::PageFooter:
            return 8;
    }
    // Reached only by a value outside the enum, which then ranks with master data.
    return 4;
}

QString stem(ReportBand::Type t)
{
    QString s = ReportBand::typeName(t);
    s[0] = s[0].toUpper();
    return s;
}

QString stem(ReportObject::Kind k)
{
    switch (k) {
        case ReportObject::Kind::Text:
            return QStringLiteral("Text");
        case ReportObject::Kind::Memo:
            return QStringLiteral("Memo");
        case ReportObject::Kind::Picture:
            return QStringLiteral("Picture");
        case ReportObject::Kind::Line:
            return QStringLiteral("Line");
        case ReportObject::Kind::Rect:
            return QStringLiteral("Rect");
    }
    return QStringLiteral("Object");
}

// Doubling before rounding gives half-millimetre steps: 3.3 becomes 6.6, rounds to 7 and returns
// 3.5.
double grid(double mm)
{
    return std::round(mm * 2) / 2;
}

}  // namespace

ReportLayoutEditor::ReportLayoutEditor(ReportLayout layout) : m_layout(std::move(layout)) {}

// Bands and objects share one namespace, compared without case. Counting starts at 1 and takes the
// first gap, so with Memo1 and Memo3 present the base "Memo" yields Memo2.
QString ReportLayoutEditor::uniqueName(const QString& base) const
{
    QStringList names = m_layout.objectNames();
    for (const ReportBand& b : m_layout.bands) names << b.name;
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!names.contains(name, Qt::CaseInsensitive)) return name;
    }
}

int ReportLayoutEditor::addBand(ReportBand::Type type)
{
    ReportBand band;
    band.type = type;
    band.name = uniqueName(stem(type));
    band.height = type == ReportBand::Type::MasterData || type == ReportBand::Type::DetailData ? 6 : 10;
    auto& bands = m_layout.bands;
    // The strict comparison puts a new band after existing ones of its type. With page header,
    // master data and page footer present, a group header goes in at index 1.
    auto at =
        std::find_if(bands.begin(), bands.end(), [&](const ReportBand& b) { return order(b.type) > order(type); });
    // Taken before the insert, which invalidates the iterator.
    const int index = static_cast<int>(at - bands.begin());
    bands.insert(at, std::move(band));
    m_modified = true;
    return index;
}

void ReportLayoutEditor::removeBand(int band)
{
    if (band < 0 || band >= static_cast<int>(m_layout.bands.size())) return;
    m_layout.bands.erase(m_layout.bands.begin() + band);
    m_modified = true;
}

int ReportLayoutEditor::addObject(int bandIndex, ReportObject::Kind kind, QPointF at)
{
    ReportBand& b = band(bandIndex);
    ReportObject o;
    o.kind = kind;
    o.name = uniqueName(stem(kind));
    o.wordWrap = kind == ReportObject::Kind::Memo;
    const double w = kind == ReportObject::Kind::Line ? 50 : 30;
    // Capped at the band's height so that a new object fits a band lower than 5 mm.
    const double h = kind == ReportObject::Kind::Line ? 0 : std::min(5.0, b.height);
    o.rect = QRectF(0, 0, w, h);
    if (kind == ReportObject::Kind::Rect) o.frame = ReportObject::FrameAll;
    if (o.isTextual()) o.text = o.name;
    b.objects.push_back(o);
    const int index = static_cast<int>(b.objects.size()) - 1;
    // The size must already be set, since moveObject() clamps the corner by it.
    moveObject(bandIndex, index, at);
    m_modified = true;
    return index;
}

void ReportLayoutEditor::removeObject(int bandIndex, int object)
{
    ReportBand& b = band(bandIndex);
    if (object < 0 || object >= static_cast<int>(b.objects.size())) return;
    b.objects.erase(b.objects.begin() + object);
    m_modified = true;
}

// Both indices must be valid; they are not checked here.
void ReportLayoutEditor::moveObject(int bandIndex, int object, QPointF topLeft)
{
    ReportBand& b = band(bandIndex);
    ReportObject& o = b.objects[static_cast<size_t>(object)];
    // Snaps first, then clamps: with 190 mm of content and a 30 mm object, 170.3 snaps to 170.5
    // and ends at 160. The inner max keeps the upper bound from going negative for an oversized
    // object, which then sits at 0.
    const double x = std::clamp(grid(topLeft.x()), 0.0, std::max(0.0, m_layout.contentWidth() - o.rect.width()));
    const double y = std::clamp(grid(topLeft.y()), 0.0, std::max(0.0, b.height - o.rect.height()));
    o.rect.moveTopLeft(QPointF(x, y));
    m_modified = true;
}

ReportObject& ReportLayoutEditor::object(int bandIndex, int object)
{
    return band(bandIndex).objects[static_cast<size_t>(object)];
}

// The reference lasts only until bands are added or removed.
ReportBand& ReportLayoutEditor::band(int band)
{
    return m_layout.bands[static_cast<size_t>(band)];
}

// Bands of 10 and 6 mm have their tops at 5 and 20.
double ReportLayoutEditor::bandTop(int band) const
{
    double y = 0;
    for (int i = 0; i < band && i < static_cast<int>(m_layout.bands.size()); ++i)
        y += kCaptionMm + m_layout.bands[static_cast<size_t>(i)].height;
    return y + kCaptionMm;
}

double ReportLayoutEditor::designHeight() const
{
    // Passing the band count sums every band plus one caption too many, hence the subtraction; an
    // empty layout gives 0.
    return bandTop(static_cast<int>(m_layout.bands.size())) - kCaptionMm;
}

ReportLayoutEditor::Hit ReportLayoutEditor::hitTest(QPointF mm) const
{
    for (int b = 0; b < static_cast<int>(m_layout.bands.size()); ++b) {
        const ReportBand& band = m_layout.bands[static_cast<size_t>(b)];
        const double top = bandTop(b);
        // The caption strip counts as part of its band, and the excluded lower edge belongs to the
        // next band's caption.
        if (mm.y() < top - kCaptionMm || mm.y() >= top + band.height) continue;
        const QPointF local(mm.x(), mm.y() - top);
        for (int o = static_cast<int>(band.objects.size()) - 1; o >= 0; --o) {
            // Lines are thin: give them a millimetre either side.
            const QRectF r = band.objects[static_cast<size_t>(o)].rect.adjusted(-1, -1, 1, 1);
            if (r.contains(local)) return Hit{b, o};
        }
        return Hit{b, -1};
    }
    return {};
}

}  // namespace nor
