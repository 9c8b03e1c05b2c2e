#include "firstscreenpaint.h"

#include <QImage>
#include <QPainter>

namespace nor::bench {
namespace {
constexpr int kCellWidth = kPaintedCellWidth;
constexpr int kFigureWidth = 2 * kCellWidth;
constexpr int kRowHeight = 20;
}  // namespace

void paintFirstScreen(const QSize& screen, const QList<QStringList>& cells, const QStringList& figures)
{
    // One image for all the paintings of a run, as a window keeps its backing store.
    static QImage image;
    if (image.size() != screen) image = QImage(screen, QImage::Format_RGB32);
    QPainter p(&image);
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
        if (x + kFigureWidth > screen.width()) {
            x = 0;
            y += kRowHeight;
        }
        p.drawText(QRect(x, y, kFigureWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, figure);
        x += kFigureWidth;
    }
}

}  // namespace nor::bench
