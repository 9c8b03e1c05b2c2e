#include "productionprintcommands.h"
#include "tfrm_matbaa.h"

#include <QPushButton>

namespace nor::production {

// "Sipariş Formu Yazdır", under the report right: a form for every order listed.
QPushButton* Tfrm_matbaa::addPrintCommands(QWidget* bar)
{
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    auto* button = new QPushButton(QStringLiteral("Sipariş Formu Yazdır"), bar);
    button->setObjectName(QStringLiteral("btn_yazdir"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, prints] {
        if (frame().require(shell::Right::RAPOR)) prints->printListed(ProductionPrints::kPrintingOrderForm);
    });
    return button;
}

}  // namespace nor::production
