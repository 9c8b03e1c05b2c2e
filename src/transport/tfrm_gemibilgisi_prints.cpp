/*
 * Adds a report menu to the depot window's menu bar. Its one command asks for the RAPOR right at
 * each click, then prints the layout from the window's dataset.
 */
#include "reportoutputs.h"
#include "rightsflags.h"
#include "tfrm_gemibilgisi.h"
#include "windowcommand.h"

#include <QMenu>
#include <QMenuBar>

namespace nor::transport {

void Tfrm_depobilgisi::addPrintCommands()
{
    // The command's closure shares ownership, keeping the outputs alive after this function
    // returns.
    auto outputs = std::make_shared<shell::ReportOutputs>(m_session, messages(), this);
    auto* reports = new QMenu(QStringLiteral("Rapor"), this);
    reports->setObjectName(QStringLiteral("Rapor1"));
    menuBar->insertMenu(Diger1->menuAction(), reports);
    shell::addWindowCommand(this, reports, QStringLiteral("Depo Raporu 1"), QKeySequence(), [this, outputs] {
        if (frame().require(shell::Right::RAPOR)) outputs->printLayout(QStringLiteral("depobilgisi1.frf"), dataset());
    });
}

}  // namespace nor::transport
