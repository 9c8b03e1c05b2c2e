/*
 * Fills a wrapping row with command buttons and other controls, in the order they are added.
 */
#include "commandbar.h"

#include "wrappingrow.h"

#include <QPushButton>

namespace nor::shell {

CommandBar::CommandBar(QWidget* parent) : QWidget(parent), m_row(new WrappingRow(this))
{
    setObjectName(QStringLiteral("pnl_dugmeler"));
    m_row->setContentsMargins(0, 0, 0, 0);
}

QPushButton* CommandBar::add(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Enter moves between the boxes; it never presses a command.
    b->setAutoDefault(false);
    m_row->addWidget(b);
    return b;
}

void CommandBar::addControl(QWidget* control)
{
    // The control becomes a child of the bar and is deleted with it, so the caller must not keep
    // it longer.
    control->setParent(this);
    m_row->addWidget(control);
}

}  // namespace nor::shell
