/*
 * Builds the print menu and print button of the window around one shared helper, which lives as
 * long as a command or the button still holds it. One job prints by its record key, the listed
 * jobs by a layout file.
 */
#include "productionprintcommands.h"
#include "tfrm_fason.h"
#include "windowcommand.h"

#include <QMenu>
#include <QPushButton>

namespace nor::production {

// "Yazdır" (Ctrl+P) and its button: the job shown; "Fason Raporu 1" and "2": the jobs listed.
QPushButton* Tfrm_fason::addPrintCommands(QWidget* bar)
{
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    const auto print = [this, prints] {
        // Without a stored key or a current record the command ends silently.
        if (m_record.key <= 0 || !hasRecord()) return;
        prints->print(ProductionPrints::subcontractingJob(m_session.ctx.aktifsirketkodu, m_record.key));
    };
    QMenu* reports = prints->addMenu(QStringLiteral("Raporlar"), QStringLiteral("Raporlar1"));
    shell::addWindowCommand(this, reports, QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P), print);
    // The init-capture gives each command its own copy of the layout, which outlasts the loop.
    for (const auto& [caption, layout] : {std::pair{"Fason Raporu 1", ProductionPrints::kSubcontractingReport1},
                                          std::pair{"Fason Raporu 2", ProductionPrints::kSubcontractingReport2}})
        shell::addWindowCommand(this, reports, QString::fromUtf8(caption), QKeySequence(),
                                [prints, file = layout] { prints->printListed(file); });
    auto* button = new QPushButton(QStringLiteral("Yazdır"), bar);
    button->setObjectName(QStringLiteral("btn_yazdir"));
    button->setAutoDefault(false);
    // Same lambda as Ctrl+P, so the key check covers both.
    connect(button, &QPushButton::clicked, this, print);
    return button;
}

}  // namespace nor::production
