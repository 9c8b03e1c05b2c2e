/*
 * Paints one text cell under each visible column of a table view, asking a callback for the text
 * on every paint. Nothing is cached, so whoever changes the summaries must call update(). Header
 * and scroll bar signals trigger the repaints that keep the cells lined up. The view is held as a
 * plain pointer and must outlive the band's painting.
 */
#include "datagridfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace nor {

DataGridFooter::DataGridFooter(QTableView* view, CellText text, QWidget* parent)
    : QWidget(parent), m_view(view), m_text(std::move(text))
{
    QHeaderView* header = view->horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize DataGridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void DataGridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QHeaderView* header = m_view->horizontalHeader();
    const QRect vp = m_view->viewport()->geometry();
    // Keeps cells of half-scrolled columns from being drawn left of the viewport, for example over
    // the row header.
    p.setClipRect(QRect(vp.left(), 0, vp.width(), height()));
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        const int left = vp.left() + header->sectionViewportPosition(logical);
        const QRect cell(left, 0, header->sectionSize(logical), height());
        if (cell.right() < vp.left() || cell.left() > vp.right()) continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topRight(), cell.bottomRight());
        bool number = false;
        const QString text = m_text ? m_text(logical, &number) : QString();
        if (text.isEmpty()) continue;
        const QRect textRect = cell.adjusted(4, 0, -4, 0);
        // 4 pixels of margin on each side plus 1 spare: a text 60 wide asks for a column of 69.
        const int wanted = fontMetrics().horizontalAdvance(text) + 9;
        if (wanted > cell.width() && !m_widened.contains(logical)) {
            m_widened.insert(logical);
            // Resizing emits sectionResized and so asks for another repaint, hence it waits until
            // this paint is over. The column may have gone or grown by then, so both are checked
            // again.
            QTimer::singleShot(0, this, [this, logical, wanted] {
                QHeaderView* h = m_view->horizontalHeader();
                if (logical < h->count() && h->sectionSize(logical) < wanted) h->resizeSection(logical, wanted);
            });
        }
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(textRect, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
    p.setClipping(false);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
}

}  // namespace nor
