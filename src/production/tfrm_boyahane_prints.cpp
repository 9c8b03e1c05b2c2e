/*
 * Builds the dye-works window's print button, whose click hands the listed batches to the slip
 * printer.
 */
#include "productionprintcommands.h"
#include "tfrm_boyahane.h"

#include <QPushButton>

namespace nor::production {

// "Boyahane Fişi Yazdır": a slip for every batch listed.
QPushButton* Tfrm_boyahane::addPrintCommands(QWidget* bar)
{
    // The click handler holds the only lasting reference, so the print object lives as long as the
    // connection.
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    auto* button = new QPushButton(QStringLiteral("Boyahane Fişi Yazdır"), bar);
    button->setObjectName(QStringLiteral("btn_yazdir"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [prints] { prints->printListed(ProductionPrints::kDyeWorksSlip); });
    return button;
}

}  // namespace nor::production
