/*
 * Draws the layout held by the editor and turns mouse actions into changes of it. Drawing works in
 * pixels and the editor in millimetres, with m_scale as the one factor between them. A press
 * hit-tests and selects, moves shift the selected object through the editor, and the release
 * reports the finished drag. The canvas keeps band and object indexes only, so whoever adds or
 * removes bands or objects must call layoutChanged() and set a selection that still exists.
 */
#include "reportdesigncanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace nor {

ReportDesignCanvas::ReportDesignCanvas(ReportLayoutEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    layoutChanged();
}

void ReportDesignCanvas::select(ReportLayoutEditor::Hit hit)
{
    // The signal goes out even when the same thing is selected again, so listeners reload their
    // values on each press.
    m_selection = hit;
    update();
    emit selectionChanged();
}

void ReportDesignCanvas::layoutChanged()
{
    setMinimumSize(sizeHint());
    update();
}

QSize ReportDesignCanvas::sizeHint() const
{
    const ReportLayout& l = m_editor.layout();
    // The scale is about 3.78 pixels per millimetre, so a content width of 190 mm gives 718 + 1
    // pixels; the extra pixel holds the right and bottom outlines. The 20 mm floor keeps an empty
    // layout visible.
    return QSize(qRound(l.contentWidth() * m_scale) + 1, qRound(std::max(m_editor.designHeight(), 20.0) * m_scale) + 1);
}

void ReportDesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ReportLayout& l = m_editor.layout();
    const double k = m_scale;
    const double width = l.contentWidth() * k;
    for (int b = 0; b < static_cast<int>(l.bands.size()); ++b) {
        const ReportBand& band = l.bands[static_cast<size_t>(b)];
        // bandTop() is where the band's area starts; its caption lies just above that, and object
        // positions count from it.
        const double top = m_editor.bandTop(b) * k;
        const QRectF caption(0, top - ReportLayoutEditor::kCaptionMm * k, width, ReportLayoutEditor::kCaptionMm * k);
        const bool bandSelected = m_selection.band == b && m_selection.object < 0;
        p.fillRect(caption, bandSelected ? QColor(0xb0, 0xc8, 0xf0) : QColor(0xe0, 0xe0, 0xe0));
        p.setPen(Qt::black);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   ReportBand::caption(band.type) + QStringLiteral(": ") + band.name +
                       (band.dataset.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(band.dataset)));
        const QRectF area(0, top, width, band.height * k);
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(area);
        for (int o = 0; o < static_cast<int>(band.objects.size()); ++o) {
            const ReportObject& obj = band.objects[static_cast<size_t>(o)];
            const QRectF r(obj.rect.x() * k, top + obj.rect.y() * k, obj.rect.width() * k, obj.rect.height() * k);
            if (obj.fill.isValid()) p.fillRect(r, obj.fill);
            p.setPen(QPen(Qt::black, 1));
            if (obj.kind == ReportObject::Kind::Line) {
                p.drawLine(r.topLeft(), r.bottomRight());
            } else {
                if (obj.frame || obj.kind == ReportObject::Kind::Rect)
                    p.drawRect(r);
                else {
                    p.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
                    p.drawRect(r);
                }
            }
            if (obj.isTextual()) {
                QFont f(obj.font.family.isEmpty() ? l.font.family : obj.font.family);
                f.setPointSizeF(obj.font.size > 0 ? obj.font.size : l.font.size);
                f.setBold(obj.font.bold);
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                           obj.field.isEmpty() ? obj.text : QLatin1Char('[') + obj.field + QLatin1Char(']'));
            } else if (obj.kind == ReportObject::Kind::Picture) {
                p.drawText(r, Qt::AlignCenter, QStringLiteral("Resim"));
            }
            if (m_selection.band == b && m_selection.object == o) {
                p.setPen(QPen(QColor(0x20, 0x60, 0xe0), 2));
                p.drawRect(r.adjusted(-1, -1, 1, 1));
            }
        }
    }
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF mm = toMm(event->position());
    const ReportLayoutEditor::Hit hit = m_editor.hitTest(mm);
    select(hit);
    m_dragging = hit.object >= 0 && event->button() == Qt::LeftButton;
    if (m_dragging) {
        const ReportObject& o = m_editor.object(hit.band, hit.object);
        // The grab point is kept relative to the object, so it does not jump to the pointer:
        // pressed at 34 mm on an object at 30 mm, the offset is 4, and a pointer at 50 mm asks for
        // 46 mm.
        m_grab = QPointF(mm.x() - o.rect.x(), mm.y() - m_editor.bandTop(hit.band) - o.rect.y());
    }
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    const QPointF mm = toMm(event->position());
    m_editor.moveObject(m_selection.band, m_selection.object,
                        QPointF(mm.x() - m_grab.x(), mm.y() - m_editor.bandTop(m_selection.band) - m_grab.y()));
    update();
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Sent once per drag, at its end, even when the pointer never moved.
    if (m_dragging) emit objectMoved();
    m_dragging = false;
}

}  // namespace nor
