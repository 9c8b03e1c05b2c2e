/*
 * Paints a band of grouping boxes and turns mouse drags into grouping requests. Both drag sources,
 * a box pressed on the band and a column heading pulled up out of the header, pack a field name as
 * UTF-8 under one MIME type; the band's drop handler unpacks it and reports the field with a
 * position. A drop does not change the band's own lists: it emits a signal, and the new grouping
 * shows once setGroups() is called. Painting, hit testing and drop positions share one box layout,
 * so they agree.
 */
#include "datagridgrouppanel.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace nor {

DataGridGroupPanel::DataGridGroupPanel(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The position was counted with the field still in the list, so taking out an earlier entry moves
// the target one to the left. For A, B, C with A dropped at 2, A leaves index 0, the position
// becomes 1 and the result is B, A, C.
QStringList DataGridGroupPanel::droppedAt(QStringList groups, const QString& field, int position)
{
    const qsizetype at = groups.indexOf(field);
    if (at >= 0) {
        groups.removeAt(at);
        if (at < position) --position;
    }
    groups.insert(std::clamp<qsizetype>(position, 0, groups.size()), field);
    return groups;
}

QString DataGridGroupPanel::mimeType()
{
    return QStringLiteral("application/x-norelsa-grid-field");
}

void DataGridGroupPanel::setHint(const QString& text)
{
    m_hint = text;
    update();
}

// The two lists run in parallel: boxes are laid out from the captions, while a drag takes the
// field at the same index.
void DataGridGroupPanel::setGroups(const QStringList& fields, const QStringList& captions)
{
    m_fields = fields;
    m_captions = captions;
    update();
}

QSize DataGridGroupPanel::sizeHint() const
{
    return {200, fontMetrics().height() + 16};
}

QList<QRect> DataGridGroupPanel::boxes() const
{
    QList<QRect> out;
    int x = 6;
    const int h = fontMetrics().height() + 6;
    for (const QString& caption : m_captions) {
        const int w = fontMetrics().horizontalAdvance(caption) + 16;
        out << QRect(x, (height() - h) / 2, w, h);
        x += w + 10;
    }
    return out;
}

// The centre of a box is the dividing line: left of it the drop goes before that box, past the
// last centre it goes to the end. An empty band gives 0.
int DataGridGroupPanel::positionAt(const QPoint& pos) const
{
    const QList<QRect> r = boxes();
    for (int i = 0; i < r.size(); ++i)
        if (pos.x() < r[i].center().x()) return i;
    return static_cast<int>(r.size());
}

void DataGridGroupPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark).lighter(170));
    if (m_fields.isEmpty()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_hint);
        return;
    }
    const QList<QRect> r = boxes();
    for (int i = 0; i < r.size(); ++i) {
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Button));
        p.drawRect(r[i].adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r[i], Qt::AlignCenter, m_captions[i]);
        if (i + 1 < r.size()) {
            p.setPen(palette().color(QPalette::Mid));
            const int y = r[i].center().y();
            p.drawLine(r[i].right() + 1, y, r[i + 1].left() - 1, y);
        }
    }
}

void DataGridGroupPanel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = -1;
    const QList<QRect> r = boxes();
    for (int i = 0; i < r.size(); ++i)
        if (r[i].contains(event->position().toPoint())) m_pressed = i;
    m_pressPos = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void DataGridGroupPanel::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only from a box, with the left button still down and the platform's drag
    // distance covered, so a shaky click does not regroup.
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const QString field = m_fields.value(m_pressed);
    // Cleared before the drag, whose exec() runs its own event loop and returns only after the
    // drop.
    m_pressed = -1;
    auto* mime = new QMimeData;
    mime->setData(mimeType(), field.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // Dropped nowhere that takes it (the rows, the header, outside): the grouping ends.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction) emit fieldRemoved(field);
}

void DataGridGroupPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(mimeType())) event->acceptProposedAction();
}

void DataGridGroupPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(mimeType())) event->acceptProposedAction();
}

void DataGridGroupPanel::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(mimeType())) return;
    const QString field = QString::fromUtf8(event->mimeData()->data(mimeType()));
    event->acceptProposedAction();
    emit fieldDropped(field, positionAt(event->position().toPoint()));
}

HeadingDragToBand::HeadingDragToBand(QHeaderView* header, std::function<QString(int logical)> payload,
                                     std::function<bool()> active)
    : QObject(header),
      m_header(header),
      m_viewport(header->viewport()),
      m_payload(std::move(payload)),
      m_active(std::move(active))
{}

bool HeadingDragToBand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewport) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_pressPos = e->position().toPoint();
            m_pressed = e->button() == Qt::LeftButton ? m_header->logicalIndexAt(m_pressPos) : -1;
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_pressed < 0 || !(e->buttons() & Qt::LeftButton) || !m_active()) break;
            // The pressed viewport keeps getting moves outside its area, so a negative y means
            // above the header; with a drag distance of 10, y = -9 stays a header move and y = -10
            // starts the drag.
            if (e->position().y() > -QApplication::startDragDistance()) break;
            const QString payload = m_payload(m_pressed);
            // Must be cleared before the two events below are sent: they pass through this filter
            // too, and with no press recorded they go on to the header.
            m_pressed = -1;
            // End the header's own press where it began and off any section, so
            // it neither moves nor clicks the column.
            QMouseEvent back(QEvent::MouseMove, QPointF(m_pressPos), e->globalPosition(), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(m_header->viewport(), &back);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), e->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_header->viewport(), &release);
            // The header's press has already been ended here, so an empty payload just drops the
            // gesture.
            if (payload.isEmpty()) return true;
            auto* mime = new QMimeData;
            mime->setData(DataGridGroupPanel::mimeType(), payload.toUtf8());
            auto* drag = new QDrag(m_header);
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = -1;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor
