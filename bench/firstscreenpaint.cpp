/*
 * Draws the texts of a screen or a printed page plainly into an in-memory image with QPainter.
 * paintFirstScreen first looks at the hook held by firstScreenHook and hands its texts over when
 * one is set; otherwise it draws them itself, in pixels. paintPage does not consult the hook; it
 * places its texts in millimetres and scales them to pixels.
 */
#include "firstscreenpaint.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace nor::bench {
namespace {
constexpr int kCellWidth = kPaintedCellWidth;
constexpr int kFigureWidth = 2 * kCellWidth;
constexpr int kRowHeight = 20;
}  // namespace

FirstScreenHook& firstScreenHook()
{
    // Returned by reference, so assigning to the result installs a hook, and assigning an empty
    // function takes it out again.
    static FirstScreenHook hook;
    return hook;
}

void paintFirstScreen(const QSize& screen, const QList<QStringList>& cells, const QStringList& figures)
{
    if (const FirstScreenHook& hook = firstScreenHook()) {
        hook(screen, cells, figures);
        return;
    }
    // One image for all the paintings of a run, as a window keeps its backing store.
    static QImage image;
    if (image.size() != screen) image = QImage(screen, QImage::Format_RGB32);
    QPainter p(&image);
    // The image still holds the last painting when the size is unchanged, hence the fill.
    p.fillRect(image.rect(), Qt::white);
    int y = 0;
    for (const QStringList& row : cells) {
        int x = 0;
        for (const QString& cell : row) {
            p.drawText(QRect(x, y, kCellWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, cell);
            x += kCellWidth;
        }
        y += kRowHeight;
    }
    int x = 0;
    for (const QString& figure : figures) {
        // On a screen 500 wide, figures of 200 start at 0 and 200; a third would end at 600, so it
        // opens a new line.
        if (x + kFigureWidth > screen.width()) {
            x = 0;
            y += kRowHeight;
        }
        p.drawText(QRect(x, y, kFigureWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, figure);
        x += kFigureWidth;
    }
}

bool paintPage(const QSizeF& pageMm, const QStringList& heading, const std::vector<QStringList>& lines,
               const std::vector<double>& columnsMm)
{
    constexpr double kLineMm = 5.5, kMarginMm = 10.0;
    const double k = kPreviewDpi / 25.4;
    // At 96 dpi k is about 3.78 pixels a millimetre: a 210 x 297 mm page becomes 794 x 1123
    // pixels.
    QImage img(QSize(qRound(pageMm.width() * k), qRound(pageMm.height() * k)), QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(kPreviewDpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    double y = kMarginMm;
    for (const QString& h : heading) p.drawText(QPointF(kMarginMm * k, (y += kLineMm) * k), h);
    for (const QStringList& line : lines) {
        y += kLineMm;
        // Cells beyond the last column position are left out.
        for (qsizetype c = 0; c < line.size() && c < static_cast<qsizetype>(columnsMm.size()); ++c)
            p.drawText(QPointF((kMarginMm + columnsMm[static_cast<size_t>(c)]) * k, y * k), line.at(c));
    }
    return !img.isNull();
}

}  // namespace nor::bench
