/*
 * Routes a production window's prints through one ReportOutputs built on that window's session and
 * messages.
 */
#include "productionprintcommands.h"

#include "modulewindow.h"

#include <QMenu>
#include <QMenuBar>

namespace nor::production {

ProductionPrintCommands::ProductionPrintCommands(shell::ModuleWindow& window)
    : m_window(window), m_outputs(window.session(), window.messages(), &window)
{}

bool ProductionPrintCommands::print(const ProductionPrint& print)
{
    return m_outputs.printLayout(print.layout, print.rows, shell::kListAlias, print.more);
}

bool ProductionPrintCommands::printListed(const QString& layout)
{
    return m_outputs.printLayout(layout, m_window.dataset());
}

QMenu* ProductionPrintCommands::addMenu(const QString& title, const QString& objectName)
{
    // The window owns the menu as its Qt parent, so callers must not delete the pointer they get
    // back.
    auto* menu = new QMenu(title, &m_window);
    menu->setObjectName(objectName);
    // Diger1 must already sit in menuBar; otherwise Qt appends the menu at the end.
    m_window.menuBar->insertMenu(m_window.Diger1->menuAction(), menu);
    return menu;
}

}  // namespace nor::production
