/*
 * Works out the geometry and shades of a clock face as plain numbers and holds no state.
 * dialPoint() is the base: it turns an angle counted anticlockwise from the bottom into a pixel.
 * The time angles run the other way, clockwise from the top, and handLine() converts between the
 * two.
 */
#include "clockface.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace nor::shell {

int ClockFace::clampLength(int percent)
{
    return std::clamp(percent, 0, 100);
}

int ClockFace::clampWidth(int width)
{
    return std::max(width, 0);
}

QColor ClockFace::lightShade(const QColor& border)
{
    auto channel = [](int c) { return static_cast<int>(std::trunc(255.0 + (c - 255) / 4.0)); };
    return QColor(channel(border.red()), channel(border.green()), channel(border.blue()));
}

QColor ClockFace::darkShade(const QColor& border)
{
    auto channel = [](int c) { return static_cast<int>(std::trunc(2.0 * c / 3.0)); };
    return QColor(channel(border.red()), channel(border.green()), channel(border.blue()));
}

QPoint ClockFace::dialPoint(const QPoint& centre, int radius, double degrees)
{
    // Screen y grows downwards, so 0 degrees lands below the centre and 90 to its right.
    const double a = qDegreesToRadians(degrees);
    return {centre.x() + static_cast<int>(std::lround(std::sin(a) * radius)),
            centre.y() + static_cast<int>(std::lround(std::cos(a) * radius))};
}

double ClockFace::hourAngle(const QTime& t)
{
    // 15:30 gives (3 + 0.5) * 30 = 105 degrees, halfway between the 3 and the 4.
    return (t.hour() % 12 + t.minute() / 60.0) * 30.0;
}

double ClockFace::minuteAngle(const QTime& t)
{
    return (t.minute() + t.second() / 60.0) * 6.0;
}

double ClockFace::secondAngle(const QTime& t)
{
    return t.second() * 6.0;
}

QLine ClockFace::handLine(const QPoint& centre, int radius, int percent, double angle)
{
    // With radius 100, 70 percent and angle 90 (three o'clock) the length is 70: the tip lies 70
    // right of the centre and the tail 10 left of it.
    const int length = percent * radius / 100;
    // Dial angles run from the bottom; a hand's angle runs from the top.
    const QPoint tip = dialPoint(centre, length, 180.0 - angle);
    const double a = qDegreesToRadians(360.0 - angle);
    const QPoint tail(centre.x() + static_cast<int>(std::lround(std::sin(a) * length / 7.0)),
                      centre.y() + static_cast<int>(std::lround(std::cos(a) * length / 7.0)));
    return {tail, tip};
}

int ClockFace::minuteMarkHalfSize(int radius)
{
    // Radius 210 gives step 3 and half size 2; small dials stop at 1.
    const int step = radius / 70;
    return step > 1 ? step - 1 : 1;
}

int ClockFace::hourPointRadius(int radius)
{
    return std::max(radius / 70, 1) + 1;
}

int ClockFace::radiusInsideNumerals(int radius, int textHeight, int textWidth)
{
    // Half the diagonal of the text box clears a numeral at any angle: a text 16 high and 12 wide
    // gives 8 and 6, so 10, and radius 100 leaves 86.
    const int h = textHeight / 2, w = textWidth / 2;
    return radius - static_cast<int>(std::trunc(std::sqrt(static_cast<double>(h * h + w * w)))) - 4;
}

QStringList ClockFace::hourTexts(TJXRakamStyle style)
{
    switch (style) {
        case TJXRakamStyle::dsDecimalNumbers:
            return {QStringLiteral("6"),  QStringLiteral("5"), QStringLiteral("4"),  QStringLiteral("3"),
                    QStringLiteral("2"),  QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("11"),
                    QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("8"),  QStringLiteral("7")};
        case TJXRakamStyle::dsRomanNumbers:
            return {QStringLiteral("VI"), QStringLiteral("V"),  QStringLiteral("IV"),   QStringLiteral("III"),
                    QStringLiteral("II"), QStringLiteral("I"),  QStringLiteral("XII"),  QStringLiteral("XI"),
                    QStringLiteral("X"),  QStringLiteral("IX"), QStringLiteral("VIII"), QStringLiteral("VII")};
        case TJXRakamStyle::dsPoints:
            break;
    }
    return {};
}

bool ClockFace::needsRepaint(const QTime& drawn, const QTime& now)
{
    // Milliseconds are ignored; comparing hour and minute too catches a jump of whole minutes.
    return drawn.hour() != now.hour() || drawn.minute() != now.minute() || drawn.second() != now.second();
}

}  // namespace nor::shell
