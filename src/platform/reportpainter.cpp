/*
 * Draws the items of a prepared page in their stored order, turning millimetres into device pixels
 * with dpi / 25.4 and points with dpi / 72. paint() fills an item's background and then switches
 * on its kind; a text is offered to GlyphTexts first and goes to the clipped drawText() call only
 * when that declines. image() sets up a white QImage of the page's size and runs the same paint()
 * on it. Raw fonts outlive a paint() call in a per-thread list, while the GlyphTexts object itself
 * serves a single page.
 */
#include "reportpainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <vector>

namespace nor {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTextPaddingMm = 0.5;

// The width comes in points and is raised to at least one pixel so that thin lines stay visible:
// 0.5 pt is 0.67 pixels at 96 dpi and becomes 1, at 300 dpi it is 2.08 and stays.
QPen pen(const QColor& color, double widthPt, double dpi)
{
    QPen p(color.isValid() ? color : QColor(Qt::black));
    p.setWidthF(std::max(widthPt * dpi / 72.0, 1.0));
    // Flat caps end a line exactly at its end points; Qt's default square cap would run past them
    // by half the width.
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// One-line texts are drawn as glyph runs straight from the font's character
// map and advances, the raw font kept per font of the page: no line breaking
// and no clip, which are what make a general text call slow on pages of
// thousands of short fields. A text that does not fit its box, wraps,
// spans lines or has a character the font lacks takes the general call.
class GlyphTexts {
public:
    explicit GlyphTexts(double dpi) : m_dpi(dpi) {}

    /// Draws the text in the box as the general call would; false when it must take that call.
    bool draw(QPainter& painter, const ReportItem& it, const QRectF& box, const QString& text)
    {
        // Each refusal in this method comes before anything is drawn, so the caller can draw the
        // whole text again without doubling it.
        if (it.wordWrap || text.isEmpty() || text.contains(QLatin1Char('\n'))) return false;
        const QRawFont& raw = rawFont(it.font);
        if (!raw.isValid()) return false;
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        // Glyph 0 is the font's missing-character glyph. The general call can take such a
        // character from another font, a glyph run cannot.
        if (glyphs.isEmpty() || std::find(glyphs.cbegin(), glyphs.cend(), 0u) != glyphs.cend()) return false;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
        QList<QPointF> positions;
        positions.reserve(advances.size());
        double width = 0;
        // A glyph starts at the sum of the advances before it: advances 5, 6 and 4 give positions
        // 0, 5 and 11 and a width of 15.
        for (const QPointF& a : advances) {
            positions.append(QPointF(width, 0));
            width += a.x();
        }
        const double ascent = raw.ascent(), descent = raw.descent();
        if (width > box.width() + 0.01 || ascent + descent > box.height() + 0.01) return false;
        double x = box.left();
        if (it.align & Qt::AlignRight)
            x = box.right() - width;
        else if (it.align & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        // A glyph run is placed by its baseline, not its top. Centred in a box 20 high with ascent
        // 10 and descent 3, the baseline lies (20 - 13) / 2 + 10 = 13.5 below the top.
        double baseline = box.top() + ascent;
        if (it.align & Qt::AlignBottom)
            baseline = box.bottom() - descent;
        else if (it.align & Qt::AlignVCenter)
            baseline = box.top() + (box.height() - ascent - descent) / 2 + ascent;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(it.font.underline());
        run.setStrikeOut(it.font.strikeOut());
        painter.drawGlyphRun(QPointF(x, baseline), run);
        return true;
    }

private:
    struct Entry {
        QFont font;
        double dpi;
        QRawFont raw;
    };

    // Kept from page to page (a report uses a handful of fonts); looking a
    // raw font up in the font database costs more than drawing a field.
    const QRawFont& rawFont(const QFont& font)
    {
        // The resolution is part of the key because the raw font's pixel size is derived from it.
        thread_local std::vector<Entry> fonts;
        for (const Entry& e : fonts)
            if (e.dpi == m_dpi && e.font == font) return e.raw;
        // Clearing or growing the list moves its entries, so a returned reference holds only until
        // the next call; draw() uses one at a time.
        if (fonts.size() >= 32) fonts.clear();
        // A font sized in pixels reports a point size of -1. Its invalid raw font is stored too,
        // so later texts are refused without another lookup.
        QRawFont raw = font.pointSizeF() > 0 ? QRawFont::fromFont(font) : QRawFont();
        if (raw.isValid()) raw.setPixelSize(font.pointSizeF() * m_dpi / 72.0);
        fonts.push_back(Entry{font, m_dpi, raw});
        return fonts.back().raw;
    }

    double m_dpi;
};

void frame(QPainter& painter, const QRectF& r, int sides, const QPen& p)
{
    painter.setPen(p);
    if (sides & ReportObject::FrameLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & ReportObject::FrameTop) painter.drawLine(r.topLeft(), r.topRight());
    if (sides & ReportObject::FrameRight) painter.drawLine(r.topRight(), r.bottomRight());
    if (sides & ReportObject::FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

void ReportPainter::paint(QPainter& painter, const ReportPage& page, double dpi, int totalPages)
{
    const double k = dpi / kMmPerInch;
    const auto px = [k](const QRectF& mm) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    GlyphTexts glyphs(dpi);
    for (const ReportItem& it : page.items) {
        const QRectF r = px(it.rect);
        // The fill goes first so the content lies on top of it. A line's rectangle only carries
        // its two end points and is not filled.
        if (it.fill.isValid() && it.kind != ReportItem::Kind::Line) painter.fillRect(r, it.fill);
        switch (it.kind) {
            case ReportItem::Kind::Text: {
                const double pad = kTextPaddingMm * k;
                const QColor color = it.color.isValid() ? it.color : QColor(Qt::black);
                // Frames and lines leave their own pen on the painter, so the colour is compared
                // with the pen in place, not with that of the previous text.
                if (painter.pen().color() != color || painter.pen().style() != Qt::SolidLine) painter.setPen(color);
                const QRectF box = r.adjusted(pad + it.insetLeft * k, 0, -pad - it.insetRight * k, 0);
                const QString text = it.finalText(totalPages);
                // The painter's font is set only for the general call, since a glyph run carries
                // its own raw font.
                if (!glyphs.draw(painter, it, box, text)) {
                    painter.setFont(it.font);
                    const int flags = static_cast<int>(it.align) | (it.wordWrap ? Qt::TextWordWrap : 0);
                    // The clip is the full item rectangle, not the padded box, and has to end with
                    // this text or it would cut the items after it.
                    painter.save();
                    painter.setClipRect(r);
                    painter.drawText(box, flags, text);
                    painter.restore();
                }
                if (it.frame) frame(painter, r, it.frame, pen(QColor(Qt::black), it.frameWidth, dpi));
                break;
            }
            case ReportItem::Kind::Line:
                painter.setPen(pen(it.color, it.frameWidth, dpi));
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ReportItem::Kind::Rect:
                frame(painter, r, it.frame ? it.frame : ReportObject::FrameAll, pen(it.color, it.frameWidth, dpi));
                break;
            case ReportItem::Kind::Picture: {
                if (!it.image.isNull()) {
                    QRectF target = r;
                    if (it.fit != ReportObject::Fit::Stretch) {
                        QSizeF size = it.image.size();
                        // Keep scales up or down to fit; the other mode that reaches this point
                        // only shrinks. An image of 200 x 100 in a box of 100 x 100 becomes 100 x
                        // 50, centred with 25 free above and below.
                        if (it.fit == ReportObject::Fit::Keep || size.width() > r.width() || size.height() > r.height())
                            size.scale(r.size(), Qt::KeepAspectRatio);
                        target = QRectF(QPointF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2),
                                        size);
                    }
                    painter.drawImage(target, it.image);
                }
                frame(painter, r, it.frame, pen(QColor(Qt::black), it.frameWidth, dpi));
                break;
            }
        }
    }
    painter.restore();
}

QImage ReportPainter::image(const ReportPage& page, double dpi, int totalPages)
{
    // A sheet of 210 x 297 mm at 96 dpi becomes 794 x 1123 pixels.
    const double k = dpi / kMmPerInch;
    QImage img(QSize(qRound(page.size.width() * k), qRound(page.size.height() * k)),
               QImage::Format_ARGB32_Premultiplied);
    // Dots per metre: 96 dpi gives 3780. drawText() sizes point fonts by the device's resolution,
    // so without this they would not match the millimetre scale in paint().
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels.
    img.fill(Qt::white);
    QPainter painter(&img);
    paint(painter, page, dpi, totalPages);
    return img;
}

}  // namespace nor
