#include "productionprintcommands.h"
#include "recordframe.h"
#include "tfrm_urunrecetesi.h"
#include "windowbutton.h"
#include "windowcommand.h"

#include <QMenu>
#include <QPushButton>

namespace nor::production {

// "Ürün Recetesi Yazdır" and the "İşlemler" menu ("Stok Ara", "Excele Aktar", "Yazıcıya Gönder",
// "Acıklama-Notlar"), which works while the recipe is locked.
QPushButton* Tfrm_urunrecetesi::addPrintCommands()
{
    auto prints = std::make_shared<ProductionPrintCommands>(*this);
    const auto print = [this, prints] {
        if (m_record.key <= 0 || !hasRecord()) return;
        prints->print(ProductionPrints::recipe(m_session.ctx.aktifsirketkodu, m_record.key));
    };
    QMenu* tools = prints->addMenu(QStringLiteral("İşlemler"), QStringLiteral("Islemler1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Stok Ara"), QKeySequence(), [this] {
        StokAra1Click();
    })->setObjectName(QStringLiteral("StokAra2"));
    shell::addWindowCommand(this, tools, QStringLiteral("Excele Aktar"), QKeySequence(), [this] {
        ExceleAktar1->trigger();
    })->setObjectName(QStringLiteral("ExceleAktar2"));
    shell::addWindowCommand(this, tools, QStringLiteral("Yazıcıya Gönder"), QKeySequence(), print)
        ->setObjectName(QStringLiteral("YaziciyaGonder1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Acıklama-Notlar"), QKeySequence(), [this] {
        Notlar1->trigger();
    })->setObjectName(QStringLiteral("AciklamaNotlar2"));
    connect(&frame(), &shell::RecordFrame::lockChanged, tools,
            [tools](bool locked) { tools->menuAction()->setEnabled(locked); });
    return shell::addButton(this, QStringLiteral("btn_yazdir"), QStringLiteral("Ürün Recetesi Yazdır"), print);
}

}  // namespace nor::production
