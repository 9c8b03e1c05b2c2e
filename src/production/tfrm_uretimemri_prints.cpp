/*
 * Adds the print commands of the production order window: a menu entry and a button that share one
 * action, which prints the order on screen.
 */
#include "productionprintcommands.h"
#include "tfrm_uretimemri.h"
#include "windowbutton.h"
#include "windowcommand.h"

#include <QMenu>
#include <QPushButton>

namespace nor::production {

// "Üretim Fişi Yazdır" and "İşlemler" › "Yazıcıya Gönder": the order shown, with its component lines.
QPushButton* Tfrm_uretimemri::addPrintCommands()
{
    // Both commands keep a copy of the lambda below, and with it this shared pointer, so the print
    // object outlives the method.
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    const auto print = [this, prints] {
        if (m_record.key <= 0 || !hasRecord()) return;
        prints->print(ProductionPrints::productionOrder(m_session.ctx.aktifsirketkodu, m_record.key));
    };
    shell::addWindowCommand(this, prints->addMenu(QStringLiteral("İşlemler"), QStringLiteral("Islemler1")),
                            QStringLiteral("Yazıcıya Gönder"), QKeySequence(), print);
    return shell::addButton(this, QStringLiteral("btn_yazdir"), QStringLiteral("Üretim Fişi Yazdır"), print);
}

}  // namespace nor::production
