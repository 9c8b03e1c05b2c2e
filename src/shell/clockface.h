#pragma once

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QStringList>
#include <QTime>

namespace nor::shell {

/// Face kind of the clock panel.
enum class TJXSaatStyle { csDigital, csAnalog };
/// How the twelve hour positions of an analogue face are marked.
enum class TJXRakamStyle { dsPoints, dsDecimalNumbers, dsRomanNumbers };

/// @brief Geometry and colours of the clock panel's face, apart from any
/// painting: where the marks and hands go, the bevel shades, the limits of
/// the hand settings. Angles are in degrees; 0 is the bottom of the dial.
class ClockFace {
public:
    /// Hand lengths are percentages of the dial radius, 0..100.
    [[nodiscard]] static int clampLength(int percent);
    /// Pen widths are never negative.
    [[nodiscard]] static int clampWidth(int width);

    /// Top-left bevel colour: white moved a quarter of the way toward the
    /// border colour (silver gives RGB(239,239,239)).
    [[nodiscard]] static QColor lightShade(const QColor& border);
    /// Bottom-right bevel colour: black moved two thirds of the way toward
    /// the border colour (silver gives RGB(128,128,128)).
    [[nodiscard]] static QColor darkShade(const QColor& border);

    /// A point on the dial: (cx + round(sin a · r), cy + round(cos a · r)).
    [[nodiscard]] static QPoint dialPoint(const QPoint& centre, int radius, double degrees);

    /// Hand angles measured clockwise from twelve o'clock.
    [[nodiscard]] static double hourAngle(const QTime& t);
    [[nodiscard]] static double minuteAngle(const QTime& t);
    [[nodiscard]] static double secondAngle(const QTime& t);

    /// A hand of `percent` of the radius at `angle` from twelve o'clock: from
    /// its short tail (a seventh of its length, behind the centre) to its tip.
    [[nodiscard]] static QLine handLine(const QPoint& centre, int radius, int percent, double angle);
    /// A hand of length 0 is not drawn at all.
    [[nodiscard]] static bool handShown(int percent) { return percent > 0; }

    /// The minute marks need room: they are drawn only on a radius above 70.
    [[nodiscard]] static bool minuteMarksShown(int radius) { return radius > 70; }
    /// Half the side of a minute mark's square.
    [[nodiscard]] static int minuteMarkHalfSize(int radius);
    /// Radius of an hour point (dsPoints).
    [[nodiscard]] static int hourPointRadius(int radius);
    /// Radius left for the marks when numerals of the given text size
    /// (height of "Wg", width of "12" or "VIII") are drawn on the dial.
    [[nodiscard]] static int radiusInsideNumerals(int radius, int textHeight, int textWidth);
    /// Radius left for the marks when points are drawn, inside the frame.
    [[nodiscard]] static int radiusInsidePoints(int radius, int frameWidth) { return radius - frameWidth - 10; }

    /// Texts of the twelve hour positions, from the bottom of the dial (j = 0
    /// at angle 0, j at j·30°): "6", "5", … "7", or the Roman numerals.
    [[nodiscard]] static QStringList hourTexts(TJXRakamStyle style);

    /// Side of the day-of-month circle.
    [[nodiscard]] static int dayCircleSize(int radius) { return radius / 4 + 5; }
    /// Radius of the centre disc.
    [[nodiscard]] static int centreDiscRadius(int radius) { return radius / 20; }

    /// A running clock repaints only when the shown second changes.
    [[nodiscard]] static bool needsRepaint(const QTime& drawn, const QTime& now);
};

}  // namespace nor::shell
