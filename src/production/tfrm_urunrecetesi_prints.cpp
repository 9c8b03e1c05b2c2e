/*
 * Adds a print button and a print menu entry to the recipe window, both running one lambda that
 * prints the stored recipe on screen.
 */
#include "productionprintcommands.h"
#include "tfrm_urunrecetesi.h"
#include "windowbutton.h"
#include "windowcommand.h"

#include <QMenu>
#include <QPushButton>

namespace nor::production {

// "Ürün Recetesi Yazdır" and "İşlemler" › "Yazıcıya Gönder": the recipe shown, with its lines.
QPushButton* Tfrm_urunrecetesi::addPrintCommands()
{
    // The lambda's copies hold this shared pointer, so the print commands outlive the function.
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    const auto print = [this, prints] {
        // Without a positive key and a current record, nothing prints.
        if (m_record.key <= 0 || !hasRecord()) return;
        prints->print(ProductionPrints::recipe(m_session.ctx.aktifsirketkodu, m_record.key));
    };
    shell::addWindowCommand(this, prints->addMenu(QStringLiteral("İşlemler"), QStringLiteral("Islemler1")),
                            QStringLiteral("Yazıcıya Gönder"), QKeySequence(), print);
    return shell::addButton(this, QStringLiteral("btn_yazdir"), QStringLiteral("Ürün Recetesi Yazdır"), print);
}

}  // namespace nor::production
