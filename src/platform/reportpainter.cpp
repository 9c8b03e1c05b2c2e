#include "reportpainter.h"

#include <QPainter>

#include <algorithm>

namespace nor {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTextPaddingMm = 0.5;

QPen pen(const QColor& color, double widthPt, double dpi)
{
    QPen p(color.isValid() ? color : QColor(Qt::black));
    p.setWidthF(std::max(widthPt * dpi / 72.0, 1.0));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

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
    for (const ReportItem& it : page.items) {
        const QRectF r = px(it.rect);
        if (it.fill.isValid() && it.kind != ReportItem::Kind::Line) painter.fillRect(r, it.fill);
        switch (it.kind) {
            case ReportItem::Kind::Text: {
                const double pad = kTextPaddingMm * k;
                painter.setFont(it.font);
                painter.setPen(it.color.isValid() ? it.color : QColor(Qt::black));
                const int flags = static_cast<int>(it.align) | (it.wordWrap ? Qt::TextWordWrap : 0);
                painter.save();
                painter.setClipRect(r);
                painter.drawText(r.adjusted(pad, 0, -pad, 0), flags, it.finalText(totalPages));
                painter.restore();
                frame(painter, r, it.frame, pen(QColor(Qt::black), it.frameWidth, dpi));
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
    const double k = dpi / kMmPerInch;
    QImage img(QSize(qRound(page.size.width() * k), qRound(page.size.height() * k)),
               QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    paint(painter, page, dpi, totalPages);
    return img;
}

}  // namespace nor
