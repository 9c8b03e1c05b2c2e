#pragma once

#include "productionprints.h"
#include "reportoutputs.h"

class QMenu;

namespace nor::shell {
class ModuleWindow;
}

namespace nor::production {

/// @brief The prints of a production window, through the window's own
/// report outputs: the preview over the rows, the seller beside them, a
/// layout missing or unreadable said in a message and the window left as it
/// was. A window keeps one in its print commands.
class ProductionPrintCommands {
public:
    explicit ProductionPrintCommands(shell::ModuleWindow& window);

    /// One document over the rows the rules give.
    bool print(const ProductionPrint& print);
    /// A layout over the rows the window lists.
    bool printListed(const QString& layout);
    /// A menu of the window's menu bar, before "Diğer".
    [[nodiscard]] QMenu* addMenu(const QString& title, const QString& objectName);

private:
    shell::ModuleWindow& m_window;
    shell::ReportOutputs m_outputs;
};

}  // namespace nor::production
