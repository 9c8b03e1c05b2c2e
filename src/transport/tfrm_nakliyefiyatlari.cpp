/*
 * Keeps the carriers' freight prices on top of the common company record window, which supplies
 * the record cycle while this class supplies columns, defaults, choices and the list statement
 * from FreightPrices. The search works through shared state: the pop-up menu sets
 * nakliyefiyatlari_aramaalani, the box holds the text, and listStatement reads both when the list
 * is opened. Typing reopens the list while the record is locked; choosing another column does not,
 * so it takes effect with the next listing.
 */
#include "tfrm_nakliyefiyatlari.h"

#include "airjobbook.h"
#include "commandbar.h"
#include "freightprices.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;

shell::ModuleWindowDefinition Tfrm_nakliyefiyatlari::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    // Prices are kept under the rights of the air cargo window that opens them.
    d.moduleKey = AirJobBook::kModule;
    d.windowKey = FreightPrices::kModule;
    d.caption = QStringLiteral(".:: Nakliye Fiyatları ::.");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    d.texts.deleteQuestion = QStringLiteral("Bu  Kaydı Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_nakliyefiyatlari::Tfrm_nakliyefiyatlari(shell::Session& session, Messages& messages, QWidget* parent)
    : CompanyRecordWindow(session, messages, windowDefinition(), FreightPrices::records(), FreightPrices::kGenerator,
                          parent)
{
    setObjectName(kWindowClass);
    buildPages(
        {{QStringLiteral("Fiyat Bilgileri"),
          {QStringLiteral("SIRKETADI"), QStringLiteral("BIRIM"), QStringLiteral("SEHIR1"), QStringLiteral("SEHIR2"),
           QStringLiteral("FIYAT"), QStringLiteral("PARABIRIMI"), QStringLiteral("TARIH1"), QStringLiteral("TARIH2")}}},
        {}, {QStringLiteral("SIRKETADI"), QStringLiteral("BIRIM"), QStringLiteral("SEHIR1"), QStringLiteral("SEHIR2")});
    // "Yazdır" prints the price list on its layout; the search is the box under the list.
    btn_ara->hide();
    // A price names no craftsman: his ledger button stands in the bar, disabled, and
    // "Ctrl+H" in its caption opens nothing else here.
    if (auto* bar = dynamic_cast<shell::CommandBar*>(btn_kapat->parentWidget())) {
        // The pointer keeps its null start value when the close button does not sit in a
        // CommandBar, so code using btn_ustahareketleri has to allow for that.
        btn_ustahareketleri = bar->add("btn_ustahareketleri", QStringLiteral("Ustanın Tüm Carı Hareketleri   Ctrl+H"));
        btn_ustahareketleri->setEnabled(false);
    }
    HesapMakinesi1->setShortcut(QKeySequence());

    edt_ara = new QLineEdit(this);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("Arama"));
    edt_ara->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_ara = new QMenu(this);
    pm_ara->setObjectName(QStringLiteral("pm_ara"));
    // The columns offered come from FreightPrices, and the tick at the start falls on the one
    // nakliyefiyatlari_aramaalani names, "SEHIR1" unless it was changed.
    for (const auto& [column, caption] : FreightPrices::kSearchColumns) {
        QAction* item = pm_ara->addAction(caption);
        item->setCheckable(true);
        item->setData(column);
        item->setChecked(column == nakliyefiyatlari_aramaalani);
        connect(item, &QAction::triggered, this, [this, c = column] { chooseSearchColumn(c); });
    }
    connect(edt_ara, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_ara->popup(edt_ara->mapToGlobal(at)); });
    // textEdited reports the user's typing and not text set by code, so filling the box from the
    // program does not reopen the list.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& text) { edt_araChange(text); });
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // Taking the grid's own index plus one keeps the search box directly under the list, whatever
    // stands above it.
    outer->insertWidget(outer->indexOf(grid) + 1, edt_ara);
}

QList<RequiredColumn> Tfrm_nakliyefiyatlari::required(bool) const
{
    return FreightPrices::required();
}

void Tfrm_nakliyefiyatlari::newValues(RecordValues& row)
{
    FreightPrices::newValues(row);
}

columns::ListStatement Tfrm_nakliyefiyatlari::listStatement() const
{
    // The search box is created after buildPages in the constructor. A statement asked for before
    // that finds a null pointer and searches for an empty text.
    return FreightPrices::list(m_session.ctx.aktifsirketkodu, nakliyefiyatlari_aramaalani,
                               edt_ara ? edt_ara->text() : QString());
}

QStringList Tfrm_nakliyefiyatlari::items(const QString& column) const
{
    if (column == QLatin1String("BIRIM")) return FreightPrices::kUnits;
    if (column == QLatin1String("PARABIRIMI")) return FreightPrices::kCurrencies;
    return {};
}

QString Tfrm_nakliyefiyatlari::copyMessage() const
{
    return FreightPrices::kCopied;
}

// The argument is ignored: the list statement reads the text from the box itself, so the box must
// already hold it when this is called.
void Tfrm_nakliyefiyatlari::edt_araChange(const QString&)
{
    // While a record is being entered or changed the list stays as it is, and the typed text
    // counts from the next listing on.
    if (!isRecordLocked()) return;
    openList();
}

void Tfrm_nakliyefiyatlari::chooseSearchColumn(const QString& column)
{
    nakliyefiyatlari_aramaalani = column;
    // Clicking a checkable item toggles it, so clicking the ticked column would leave none ticked.
    // Setting all items from the chosen column restores exactly one tick.
    for (QAction* item : pm_ara->actions()) item->setChecked(item->data().toString() == column);
}

}  // namespace nor::transport
