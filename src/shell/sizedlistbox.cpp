/*
 * Works out a combo box's size from its font, icon size and minimum contents length, so no item
 * text is measured. The answer stays in m_hint until a font, style or enabled change empties it,
 * and the next sizeHint() computes it again.
 */
#include "sizedlistbox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace nor::shell {

SizedListBox::SizedListBox(QWidget* parent) : QComboBox(parent) {}

QSize SizedListBox::sizeHint() const
{
    // A default QSize is -1 by -1 and so invalid, which here means "not computed yet".
    if (m_hint.isValid()) return m_hint;
    const QFontMetrics fm = fontMetrics();
    const QSize icon = iconSize();
    // The arithmetic of QComboBox for a box sized by its minimum contents length with an icon's room.
    QSize contents(minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                   qMax(static_cast<int>(std::ceil(QFontMetricsF(font()).height())), 14) + 2);
    contents.setHeight(qMax(contents.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    return m_hint;
}

QSize SizedListBox::minimumSizeHint() const
{
    return sizeHint();
}

void SizedListBox::changeEvent(QEvent* event)
{
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            // Emptied before the base class sees the event, so a size asked for during its
            // handling is already a new one.
            m_hint = QSize();
            break;
        default:
            break;
    }
    QComboBox::changeEvent(event);
}

}  // namespace nor::shell
