/*
 * Paints a clock from one stored moment, m_shown, either as a dial with hands or as a time text.
 * While the clock is active a timer calls tick, which replaces that moment and asks for a repaint;
 * paintEvent only reads it. The setters store a value and go through changed, which decides
 * whether to repaint. ClockFace supplies angles, sizes and limits, so what matters here is the
 * painting order: background, face, then frame.
 */
#include "tjxsaat.h"

#include "displayformat.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace nor::shell {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMarkGrey(128, 128, 128);
const QColor kMarkSilver(192, 192, 192);
const QColor kPointFill(0, 255, 255);
const QColor kPointLine(0, 0, 255);

// One bevel of width 1 around `r`: light top and left, dark bottom and right.
void drawBevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // The dark lines come second and take the two corners shared with the light ones, bottom left
    // and top right.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

TJXSaat::TJXSaat(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_now([] { return QDateTime::currentDateTime(); })
{
    resize(177, 177);
    // Every paint covers the whole face: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Midnight of today rather than an empty value: the day circle needs a valid date even before
    // the clock is started.
    m_shown = QDateTime(QDate::currentDate(), QTime(0, 0));
    // Only the interval is set here; setActive starts the timer. Four looks a second keep the face
    // at most about a quarter second behind, where a one-second timer could drift past a whole
    // second.
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, &TJXSaat::tick);
}

TJXSaat::~TJXSaat() = default;

// clang-format off
void TJXSaat::setSaatIbreRengi(const QColor& c) { m_saatIbreRengi = c; changed(); }
// Lengths and widths are clamped on the way in, here and in the setters below, so the painting
// code uses the stored numbers unchecked.
void TJXSaat::setSaatIbreUzunlugu(int percent) { m_saatIbreUzunlugu = ClockFace::clampLength(percent); changed(); }
void TJXSaat::setSaatIbreGenisligi(int width) { m_saatIbreGenisligi = ClockFace::clampWidth(width); changed(); }
void TJXSaat::setDakikaIbreRengi(const QColor& c) { m_dakikaIbreRengi = c; changed(); }
void TJXSaat::setDakikaIbreGenisligi(int width) { m_dakikaIbreGenisligi = ClockFace::clampWidth(width); changed(); }
void TJXSaat::setDakikaIbreUzunlugu(int percent) { m_dakikaIbreUzunlugu = ClockFace::clampLength(percent); changed(); }
void TJXSaat::setSaniyeIbreRengi(const QColor& c) { m_saniyeIbreRengi = c; changed(); }
void TJXSaat::setSaniyeIbreUzunlugu(int percent) { m_saniyeIbreUzunlugu = ClockFace::clampLength(percent); changed(); }
void TJXSaat::setSaniyeIbreGenisligi(int width) { m_saniyeIbreGenisligi = ClockFace::clampWidth(width); changed(); }
void TJXSaat::setSaniyeIbresiniGoster(bool on) { m_saniyeIbresiniGoster = on; changed(); }
void TJXSaat::setSaatStyle(TJXSaatStyle style) { m_saatStyle = style; changed(); }
void TJXSaat::setBorderColor(const QColor& c) { m_borderColor = c; changed(); }
void TJXSaat::setRakamStyle(TJXRakamStyle style) { m_rakamStyle = style; changed(); }
void TJXSaat::setSadeceIbreler(bool on) { m_sadeceIbreler = on; changed(); }
void TJXSaat::setResim(const QPixmap& picture) { m_resim = picture; changed(); }
void TJXSaat::setGunuGoster(bool on) { m_gunuGoster = on; changed(); }
void TJXSaat::setYaziGoster(bool on) { m_yaziGoster = on; changed(); }
// clang-format on

void TJXSaat::setActive(bool on)
{
    m_active = on;
    if (on) {
        m_timer->start();
        // Read at once, so the first paint does not wait for the timer.
        m_shown = m_now();
    } else {
        m_timer->stop();
        // Drops the time but keeps the date, which the day circle goes on showing.
        m_shown = QDateTime(m_now().date(), QTime(0, 0));
    }
    update();
}

QString TJXSaat::timeText() const
{
    return displayformat::formatTime(m_shown.time());
}

bool TJXSaat::tick()
{
    const QDateTime now = m_now();
    // m_shown moves only together with a repaint request. At a shown 10:15:07.1, a look at
    // 10:15:07.4 changes nothing, and one at 10:15:08.1 replaces it.
    if (!ClockFace::needsRepaint(m_shown.time(), now.time())) return false;
    m_shown = now;
    update();
    return true;
}

void TJXSaat::changed()
{
    // A running clock takes up the new setting with the next repaint that tick asks for.
    if (!m_active) update();
}

void TJXSaat::paintEvent(QPaintEvent*)
{
    // Qt's backing store already paints off screen, so the face is drawn
    // straight onto the widget.
    QPainter p(this);
    // Has to fill the whole widget, because Qt erases nothing beforehand under
    // WA_OpaquePaintEvent.
    p.fillRect(rect(), m_borderColor);
    // At the initial 177 by 177 pixels this leaves a 173 by 173 area.
    const QRect inner = rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    // Filled even when there is a picture, so its transparent parts show the window colour.
    p.fillRect(inner, palette().color(QPalette::Window));
    if (!m_resim.isNull()) p.drawPixmap(inner, m_resim);
    p.setFont(font());
    if (m_saatStyle == TJXSaatStyle::csAnalog)
        paintAnalog(p, inner);
    else
        paintDigital(p, inner);
    // Comes last so that the face, which the analogue painting does not clip, cannot cover the
    // bevels.
    paintFrame(p);
}

void TJXSaat::paintAnalog(QPainter& p, const QRect&)
{
    const QPoint centre(width() / 2, height() / 2);
    // The smaller half keeps the dial inside a widget that is not square: 300 by 177 gives 88.
    int radius = std::min(centre.x(), centre.y());
    const QFontMetrics fm = p.fontMetrics();

    if (m_gunuGoster) {
        const int s = ClockFace::dayCircleSize(radius);
        // Centred across and measured up from the bottom edge: with s = 20 and a height of 177 the
        // top is 177 - 40 - 8 = 129. It is painted before the hands, which pass over it.
        const QRect circle(centre.x() - s / 2, height() - 2 * s - 8, s, s);
        p.setPen(Qt::black);
        p.setBrush(palette().color(QPalette::Window));
        p.drawEllipse(circle);
        p.drawText(circle, Qt::AlignCenter, QString::number(m_shown.date().day()));
    }
    if (m_yaziGoster) {
        p.setPen(kNavy);
        const int line = fm.height();
        // Placed by the full radius, before it is reduced below: a radius of 88 puts the first
        // line at 44.
        p.drawText(QRect(0, radius / 2, width(), line), Qt::AlignHCenter, QStringLiteral("NORELSA"));
        p.drawText(QRect(0, radius / 2 + line, width(), line), Qt::AlignHCenter, QStringLiteral("Muhasebe"));
    }

    const QStringList numerals = ClockFace::hourTexts(m_rakamStyle);
    // From here on radius is the reduced one, and the marks, hour points and hands all depend on
    // it. The longest numeral of the style sets the margin for all twelve.
    if (m_rakamStyle == TJXRakamStyle::dsPoints) {
        radius = ClockFace::radiusInsidePoints(radius, kFrameWidth);
    } else {
        const QString widest =
            m_rakamStyle == TJXRakamStyle::dsRomanNumbers ? QStringLiteral("VIII") : QStringLiteral("12");
        radius = ClockFace::radiusInsideNumerals(radius, fm.height(), fm.horizontalAdvance(widest));
    }

    if (!m_sadeceIbreler && ClockFace::minuteMarksShown(radius)) {
        const int o = ClockFace::minuteMarkHalfSize(radius);
        for (int i = 0; i < 60; ++i) {
            // Every fifth place belongs to an hour, so 48 marks remain, 6 degrees apart; mark 7
            // stands at 42 degrees.
            if (i % 5 == 0) continue;
            const QPoint at = ClockFace::dialPoint(centre, radius, i * 6.0);
            const QRect square(at.x() - o, at.y() - o, 2 * o, 2 * o);
            // White shifted up and left, grey shifted down and right, then silver on top: only
            // one-pixel edges of the first two stay visible, and the mark looks raised.
            p.fillRect(square.translated(-1, -1), Qt::white);
            p.fillRect(square.translated(1, 1), kMarkGrey);
            p.fillRect(square, kMarkSilver);
        }
    }
    if (!m_sadeceIbreler) {
        const int r = ClockFace::hourPointRadius(radius);
        for (int j = 0; j < 12; ++j) {
            const QPoint at = ClockFace::dialPoint(centre, radius, j * 30.0);
            // An empty list means points. Any other list must hold twelve texts, as at(j) runs
            // from 0 to 11.
            if (numerals.isEmpty()) {
                p.setPen(kPointLine);
                p.setBrush(kPointFill);
                p.drawEllipse(at, r, r);
            } else {
                p.setPen(palette().color(QPalette::WindowText));
                // The 100 by 100 box only centres the text on the dial point, whatever its width.
                p.drawText(QRect(at.x() - 50, at.y() - 50, 100, 100), Qt::AlignCenter, numerals.at(j));
            }
        }
    }

    const QTime t = m_shown.time();
    // Hour, minute, second: a later hand lies over the earlier ones.
    paintHand(p, centre, radius, m_saatIbreUzunlugu, ClockFace::hourAngle(t), m_saatIbreRengi, m_saatIbreGenisligi);
    paintHand(p, centre, radius, m_dakikaIbreUzunlugu, ClockFace::minuteAngle(t), m_dakikaIbreRengi,
              m_dakikaIbreGenisligi);
    if (m_saniyeIbresiniGoster)
        paintHand(p, centre, radius, m_saniyeIbreUzunlugu, ClockFace::secondAngle(t), m_saniyeIbreRengi,
                  m_saniyeIbreGenisligi);

    // The centre disc takes the second hand's colour, so the hands seem to
    // turn on one pin.
    const int disc = ClockFace::centreDiscRadius(radius);
    // Drawn after the hands to cover their meeting point, and also when the second hand is hidden.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_saniyeIbreRengi);
    p.drawEllipse(centre, disc, disc);
}

void TJXSaat::paintHand(QPainter& p, const QPoint& centre, int radius, int percent, double angle, const QColor& colour,
                        int width)
{
    if (!ClockFace::handShown(percent)) return;
    p.setPen(QPen(colour, width));
    p.drawLine(ClockFace::handLine(centre, radius, percent, angle));
    p.setPen(QPen(colour, 1));
}

void TJXSaat::paintDigital(QPainter& p, const QRect& inner)
{
    // The clip keeps a large font off the border. It must be undone before paintFrame, whose
    // bevels lie wholly outside `inner`.
    p.save();
    p.setClipRect(inner);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, timeText());
    p.restore();
}

void TJXSaat::paintFrame(QPainter& p)
{
    const QColor light = ClockFace::lightShade(m_borderColor);
    const QColor dark = ClockFace::darkShade(m_borderColor);
    p.setBrush(Qt::NoBrush);
    const QRect outer = rect();
    drawBevel(p, outer, light, dark);                         // raised
    // The same bevel one pixel further in with its colours swapped. The two one-pixel bevels fill
    // exactly kFrameWidth, so a change of one needs the other.
    drawBevel(p, outer.adjusted(1, 1, -1, -1), dark, light);  // lowered
}

}  // namespace nor::shell
