// The invoice window's other ways of filling lines: the barcode panel, the
// quick-product buttons, the copy of a line and the line grid's layout
// commands. Each handler reads its control, calls the controller and shows
// what it holds.

#include "tfrm_fatura.h"

#include "enterkeyaction.h"

#include "database.h"
#include "dberror.h"
#include "doubleclickaction.h"
#include "fieldkind.h"
#include "invoicelineentry.h"
#include "messages.h"
#include "tabletools.h"
#include "typedinput.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::invoicing {
namespace {

// A line's value in a column of the grid, typed (numbers stay numbers) for the table tools.
QVariant lineValue(const InvoiceLine& l, int column)
{
    // Values come from the invoice line itself, not from the cell's text, so the table tools get
    // the full number where the grid rounds it: a rate of 34.56789 shows with four decimals in the
    // grid but is passed on whole. A column without a case gives an invalid QVariant, so a new
    // column needs a case here as well as in refreshLines.
    switch (column) {
        case Tfrm_fatura::ColStokKodu:
            return l.STOKKODU;
        case Tfrm_fatura::ColStokAdi:
            return l.STOKADI;
        case Tfrm_fatura::ColMiktar:
            return l.MIKTAR;
        case Tfrm_fatura::ColBirim:
            return l.BIRIM;
        case Tfrm_fatura::ColTutar:
            return l.TUTAR;
        case Tfrm_fatura::ColParaBirimi:
            return l.PARABIRIMI;
        case Tfrm_fatura::ColDovizKuru:
            return l.DOVIZKURU;
        case Tfrm_fatura::ColBirimFiyati:
            return l.BIRIMFIYATI;
        case Tfrm_fatura::ColIskonto1:
            return l.ISKONTOORANI;
        case Tfrm_fatura::ColIskonto2:
            return l.ISKONTOORANI2;
        case Tfrm_fatura::ColKdv:
            return l.KDVORANI;
        case Tfrm_fatura::ColBurut:
            return l.BURUTTUTAR;
        case Tfrm_fatura::ColIskontoTutari1:
            return l.ISKONTOTUTARI;
        case Tfrm_fatura::ColIskontoTutari2:
            return l.ISKONTOTUTARI2;
        case Tfrm_fatura::ColNet:
            return l.NETTUTAR;
        case Tfrm_fatura::ColKdvTutari:
            return l.KDVTUTARI;
        case Tfrm_fatura::ColToplam:
            return l.TOPLAMTUTAR;
        case Tfrm_fatura::ColDovizli:
            return l.DOVIZLITUTAR;
        case Tfrm_fatura::ColMarka:
            return l.MARKA;
        case Tfrm_fatura::ColBirimCarpani:
            return l.BIRIMCARPANI;
        case Tfrm_fatura::ColMiktar2:
            return l.MIKTAR2;
        case Tfrm_fatura::ColIkinciBirim:
            return l.IKINCIBIRIM;
        case Tfrm_fatura::ColOzelCarpan1:
            return l.OZELCARPAN1;
        case Tfrm_fatura::ColOzelCarpan2:
            return l.OZELCARPAN2;
        case Tfrm_fatura::ColOzelCarpan3:
            return l.OZELCARPAN3;
        case Tfrm_fatura::ColOzelToplam:
            return l.OZELTOPLAM;
        case Tfrm_fatura::ColOzelAlan:
            return l.OZELALAN;
        case Tfrm_fatura::ColDepoKodu:
            return l.DEPOKODU;
        case Tfrm_fatura::ColSiparisNo:
            return l.SIPARISNO;
        default:
            return {};
    }
}

}  // namespace

// Kopyala1Click shows this when the invoice is not open for entry; barkodbul and HizliUrun1Click
// return false without a message in that state.
const QString Tfrm_fatura::kEditFirst = QStringLiteral("Öncelikle Değiştir-Düzenle Yapınız.");

// Must run after cxGrid1 has been placed in the window's layout and lineMenu exists, since both
// are used here without a check. Both panels are built hidden; the menu commands bring them up.
void Tfrm_fatura::buildLineTools(QMenu* tools)
{
    // "Barkodlu Sistem": a scanned code adds a line when Enter ends it, or
    // when the box is left with "Barkod Kodu Alanında Çıkınca Ara".
    GroupBoxBarkod = new QGroupBox(QStringLiteral("Barkodlu Sistem"), this);
    GroupBoxBarkod->setObjectName(QStringLiteral("GroupBoxBarkod"));
    auto* barcodeRow = new QHBoxLayout(GroupBoxBarkod);
    edt_barkod = new QLineEdit(GroupBoxBarkod);
    edt_barkod->setObjectName(QStringLiteral("edt_barkod"));
    edt_barkodmiktar = new QLineEdit(QStringLiteral("1"), GroupBoxBarkod);
    edt_barkodmiktar->setObjectName(QStringLiteral("edt_barkodmiktar"));
    edt_barkodmiktar->setMaximumWidth(70);
    CheckBox13 = new QCheckBox(QStringLiteral("Barkod Kodu Alanında Çıkınca Ara"), GroupBoxBarkod);
    CheckBox13->setObjectName(QStringLiteral("CheckBox13"));
    barcodeRow->addWidget(new QLabel(QStringLiteral("Barkod Kodu"), GroupBoxBarkod));
    barcodeRow->addWidget(edt_barkod, 1);
    barcodeRow->addWidget(new QLabel(QStringLiteral("Adet Ekle"), GroupBoxBarkod));
    barcodeRow->addWidget(edt_barkodmiktar);
    barcodeRow->addWidget(CheckBox13);
    GroupBoxBarkod->hide();

    // The quick-product buttons, shown once they are set up.
    Panel12 = new QWidget(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* quickRow = new QHBoxLayout(Panel12);
    quickRow->setContentsMargins(0, 0, 0, 0);
    for (int n = 1; n <= kQuickProducts; ++n) {
        // The & makes the digit the button's mnemonic where the platform uses them: Alt+3 presses
        // "Stok3". A caption set later by HizliUrunGirme1Click replaces the text and this shortcut
        // with it.
        auto* b = new QPushButton(QStringLiteral("Stok&") + QString::number(n), Panel12);
        b->setObjectName(QStringLiteral("btn_Stok") + QString::number(n));
        quickRow->addWidget(b);
        btn_Stok << b;
        // n is captured by value because the loop variable is gone by the time of a click. It
        // counts from 1, so button n stands at index n - 1 of btn_Stok and of m_quickProducts.
        connect(b, &QPushButton::clicked, this, [this, n] { HizliUrun1Click(n); });
    }
    quickRow->addStretch(1);
    Panel12->hide();

    // The cast is not checked at run time: the window's layout has to be a QVBoxLayout.
    auto* windowLayout = static_cast<QVBoxLayout*>(layout());
    // The grid's index is read anew for each insert because the first one moves it. With the grid
    // at 2, Panel12 takes 2 and the grid goes to 3; GroupBoxBarkod then takes 3, which puts it
    // between the buttons and the grid.
    windowLayout->insertWidget(windowLayout->indexOf(cxGrid1), Panel12);
    windowLayout->insertWidget(windowLayout->indexOf(cxGrid1), GroupBoxBarkod);

    new EnterKeyAction(edt_barkod, [this] { barkodbul(); });
    // QLineEdit can emit editingFinished for Enter as well as for lost focus. If both paths run
    // for one scan that added its line, the second finds the box already cleared and stops at the
    // empty check in barkodbul.
    connect(edt_barkod, &QLineEdit::editingFinished, this, [this] {
        if (CheckBox13->isChecked()) barkodbul();
    });
    new accounts::DoubleClickAction(edt_barkod, [this] { edt_barkod->clear(); });
    new accounts::DoubleClickAction(edt_barkodmiktar, [this] {
        // A double click raises the quantity by one, so 3 becomes 4; an empty box counts as 0 and
        // becomes 1.
        edt_barkodmiktar->setText(QString::number(edt_barkodmiktar->text().trimmed().toInt() + 1));
    });

    addCommand(tools, QStringLiteral("HizliUrunGirme1"), QStringLiteral("Hizli Ürün Girme"), {},
               [this] { HizliUrunGirme1Click(); });
    lineMenu->addSeparator();
    addCommand(lineMenu, QStringLiteral("BarkodSistemiAcKapa1"), QStringLiteral("Barkod Sistemi Ac / Kapa"),
               QKeySequence(QStringLiteral("Ctrl+B")), [this] { BarkodSistemiAcKapa1Click(); });
    // Shift+C copies a line only where the lines have the focus: in a box it is a capital C.
    QAction* copy = addCommand(lineMenu, QStringLiteral("Kopyala1"), QStringLiteral("Kopyala"),
                               QKeySequence(QStringLiteral("Shift+C")), [this] { Kopyala1Click(); });
    // A WidgetShortcut fires only while a widget holding the action has the focus, so the action
    // moves from the window to the grid. Its entry in lineMenu is not touched by this removal.
    removeAction(copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    cxGrid1->addAction(copy);
    addCommand(lineMenu, QStringLiteral("SecilenleriGetir1"), QStringLiteral("Secilenleri Getir"), {},
               [this] { SecilenleriGetir1Click(); });
    QMenu* table = lineMenu->addMenu(QStringLiteral("TABLO"));
    addCommand(table, QStringLiteral("TabloOzelliginiAc1"), QStringLiteral("Tablo Özelliğini Ac"), {},
               [this] { TabloOzelliginiAc1Click(); });
    addCommand(table, QStringLiteral("TabloAyarlariniKaydet1"), QStringLiteral("Tablo Ayarlarını Kaydet"), {},
               [this] { saveGridLayout(); });
    addCommand(table, QStringLiteral("TabloAyarlariniYukle1"), QStringLiteral("Tablo Ayarlarını Yükle"), {},
               [this] { restoreGridLayout(true); });
    addCommand(table, QStringLiteral("TabloBilgileriniDisariyaVer2"), QStringLiteral("Tablo Bilgilerini Dışarıya Ver"),
               {}, [this] { ExceleAktar1Click(); });
}

bool Tfrm_fatura::SecilenleriGetir1Click()
{
    // The selected lines alone, in their order, until the lines are shown anew.
    QSet<int> rows;
    const int lines = static_cast<int>(m_ctl.invoice().lines.size());
    // The selection holds one index per cell, and the set folds cells of the same row into one
    // entry. The row check drops the empty entry line, which has no invoice line behind it.
    for (const QModelIndex& index : cxGrid1->selectionModel()->selectedIndexes())
        if (index.row() < lines) rows.insert(index.row());
    if (rows.isEmpty()) return false;
    // All three are set before refreshLines, which clears the set when the record or the line
    // count differs from what is noted here. With rows 1 and 4 chosen out of 8 lines the other six
    // are hidden; a ninth line brings them all back.
    m_onlyLines = rows;
    m_onlyLinesOf = m_ctl.header().KAYITNO;
    m_onlyLinesCount = lines;
    refreshLines(m_ctl.isOpenForEntry());
    return true;
}

bool Tfrm_fatura::TabloOzelliginiAc1Click()
{
    // Several lines can be selected (for "Secilenleri Getir"), and filtered and grouped.
    shell::openLineTools(
        *cxGrid1, [this](int row, int column) { return lineValue(m_ctl.invoice().lines.at(row), column); },
        {ColMiktar, ColNet, ColKdvTutari, ColToplam}, ColStokKodu,
        [](int column) {
            // The quantity sums as its lines show it; the others are amounts.
            return column == ColMiktar ? displayformat::kindPattern(displayformat::FieldKind::Quantity) : QString();
        });
    return true;
}

bool Tfrm_fatura::BarkodSistemiAcKapa1Click()
{
    // isHidden tells the panel's own state, whereas isVisible is also false while the window
    // itself is not shown. The return value says whether the panel is now open, not whether the
    // command succeeded.
    GroupBoxBarkod->setVisible(GroupBoxBarkod->isHidden());
    if (!GroupBoxBarkod->isHidden()) edt_barkod->setFocus();
    return !GroupBoxBarkod->isHidden();
}

bool Tfrm_fatura::barkodbul()
{
    const QString barcode = edt_barkod->text().trimmed();
    if (barcode.isEmpty() || !m_ctl.isOpenForEntry()) return false;
    const std::optional<double> quantity = shell::typedinput::number(edt_barkodmiktar, messages(), 1.0);
    if (!quantity) return false;
    // When the quantity or the line is refused, both boxes keep their text, so the entry can be
    // corrected and tried again.
    if (!m_ctl.addBarcodeLine(barcode, *quantity)) return false;
    refresh();
    statusBar->showMessage(m_ctl.lastStockTexts().join(QStringLiteral("   ")));
    // Ready for the next scan.
    edt_barkod->clear();
    // The quantity falls back to 1 so that a 12 typed for one scan does not carry over to the
    // next.
    edt_barkodmiktar->setText(QStringLiteral("1"));
    edt_barkod->setFocus();
    return true;
}

bool Tfrm_fatura::HizliUrunGirme1Click()
{
    QList<QuickProduct> products;
    try {
        Database& db = m_session.db;
        // The products are read before anything changes, so a database error leaves the earlier
        // buttons and codes in place.
        products = InvoiceLineEntry::quickProducts(db, db.defaultTransaction());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    m_quickProducts.clear();
    for (int i = 0; i < kQuickProducts; ++i) {
        // The list is padded with empty products up to kQuickProducts, which keeps each code at
        // the same index as its button; products beyond that number are ignored.
        const QuickProduct p = i < products.size() ? products.at(i) : QuickProduct{};
        m_quickProducts << p.stokno;
        // A button without a stock code is not offered.
        btn_Stok.at(i)->setVisible(!p.stokno.isEmpty());
        // With a blank caption the button keeps the text it already has.
        if (!p.stokno.isEmpty() && !p.caption.trimmed().isEmpty()) btn_Stok.at(i)->setText(p.caption);
    }
    Panel12->show();
    return true;
}

bool Tfrm_fatura::HizliUrun1Click(int n)
{
    // Until HizliUrunGirme1Click has filled m_quickProducts the list is empty, so every n is
    // refused here.
    if (n < 1 || n > m_quickProducts.size() || !m_ctl.isOpenForEntry()) return false;
    const bool ok = m_ctl.addQuickProductLine(m_quickProducts.at(n - 1));
    // The refresh runs after a refusal too, so the window shows what the controller holds either
    // way.
    refresh();
    return ok;
}

bool Tfrm_fatura::Kopyala1Click()
{
    if (!m_ctl.isOpenForEntry()) {
        messages().warning(kEditFirst);
        return false;
    }
    // The outcome is kept across the refresh, which runs whether or not the line was copied.
    const bool ok = m_ctl.copyLine(currentLine());
    refresh();
    return ok;
}

}  // namespace nor::invoicing
