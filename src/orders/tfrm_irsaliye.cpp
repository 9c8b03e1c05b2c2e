/*
 * Builds the delivery-note entry window and connects its boxes, line grid and note list to m_ctl,
 * which holds the note being shown or entered. A user action goes from a widget signal to a
 * handler and from there into m_ctl; refresh() then redraws the window from what m_ctl holds.
 * m_refreshing marks that redraw, so handlers that would write values back can tell it from
 * typing. Pickers come from outside through m_links, and a missing one simply yields no value. The
 * window enters the open-document registry when it is shown and leaves it when it is closed,
 * destroyed or given another registry.
 */
#include "tfrm_irsaliye.h"
#include "figurecell.h"

#include "captionfiles.h"
#include "currencytotalsgrid.h"
#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "deliverynoterepository.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "documentwindowcommands.h"
#include "doubleclickaction.h"
#include "elidedlabel.h"
#include "fieldkind.h"
#include "invoicelineentry.h"
#include "linecolumnswitches.h"
#include "messages.h"
#include "orderfollowups.h"
#include "ordersvocabulary.h"
#include "programfiles.h"
#include "query.h"
#include "quickmenu.h"
#include "reportoutputs.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "sqltext.h"
#include "tabletools.h"
#include "typedinput.h"
#include "windowrules.h"

#include <array>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

// Fixed two-decimal pattern for amounts and percentages outside the line grid's own formats.
// headerEdited() reads several boxes filled with this text back through typedinput::number(), so a
// changed pattern must remain readable there.
QString shown(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}

// An invalid date gives empty text, so a date the note does not have shows as a blank box.
// headerEdited() goes the other way and turns a blank box into a null QDateTime.
QString dateText(const QDateTime& d)
{
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

}  // namespace

// Uses constants and static functions alone, because the constructor calls it while the base class
// is still being initialised. At that point no member of this class exists, so nothing here may
// read one.
shell::ModuleWindowDefinition Tfrm_irsaliye::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = kNoteModule;
    d.windowKey = kNoteModule;
    d.caption = QStringLiteral("İrsaliye");
    d.parameters = DeliveryNoteSettings::definitions();
    d.longParameterPositions = DeliveryNoteSettings::longPositions();
    d.parametersCompanyFirst = true;
    d.gridLayoutFile = QStringLiteral("IRSALIYETABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.locked = notetext::kLockedCaption;
    d.texts.open = notetext::kOpenCaption;
    d.texts.saveWhileLocked = notetext::kSaveWhileLocked;
    d.texts.saved = notetext::kSaved;
    // The base window's grid stays out of sight; the constructor puts PageControl1 at
    // bodyPosition() instead.
    d.showsGrid = false;
    d.shared = {
        shell::shared::navigator(QStringLiteral("pnl_gezinti")),
        shell::shared::emptyText(
            QStringLiteral("<İrsaliyede Ürün Yok. Yeni İrsaliyede Tabloda Entera Basarak İlk Ürünü Girebilirsiniz .>"),
            QStringLiteral("cxGrid1")),
        // The button closes as the menu's "Kapat" (Ctrl+K), which keeps the key.
        shell::shared::close().withKey(QKeySequence()).onBar(QStringLiteral("pnl_kapat"), QStringLiteral("btn_kapat"))};
    return d;
}

// The order inside matters: widgets first, then the connections that name them as senders, then
// the commands and links. A connection made before its widget is created would have no sender, and
// setLinks() at the end runs applyLinks(), which expects a finished window.
Tfrm_irsaliye::Tfrm_irsaliye(shell::Session& session, Messages& messages, QWidget* parent)
    : DocumentWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_ctl(session.db, messages, session.ctx)
{
    setObjectName(QStringLiteral("frm_irsaliye"));
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("waybill.txt"), QStringLiteral("waybill.txt"),
                                                    QStringLiteral("waybill.txt")) +
                   shell::CaptionFiles::menuFiles());
    // The header boxes take the widths of the note's column list.
    const columns::ColumnList widths = DeliveryNoteRepository::columnWidths().at(0);
    // The tabs are addressed by number elsewhere: 0 is the note, 1 the further figures, 2 the list
    // of notes. The list's double click goes to 0, while the currentChanged handler and refresh()
    // test for 2, so inserting or moving a tab means changing those numbers too.
    PageControl1 = new QTabWidget(this);

    // "İrsaliye Bilgisi": the header, the lines and the totals.
    auto* info = new QWidget(PageControl1);
    auto* left = new QFormLayout;
    edt_irsaliyeno = columnBox(panel, widths, u"IRSALIYEO");
    edt_irsaliyetarihi = dateBox(panel);
    edt_Irsaliyeturu = new QComboBox(panel);
    edt_Irsaliyeturu->setEditable(true);
    edt_Irsaliyeturu->addItems(noteTypes());
    edt_acikkapali = new QComboBox(panel);
    edt_acikkapali->setEditable(true);
    edt_acikkapali->addItems(notePayments());
    edt_carikod = columnBox(panel, widths, u"CARIKOD");
    // Code and title of the account are not typed. headerEdited() leaves both boxes out when it
    // writes the header; btn_carikodClick() hands the choice to m_ctl, and refresh() shows the
    // account the header then holds.
    edt_carikod->setReadOnly(true);
    btn_carikod = new QPushButton(QStringLiteral("..."), panel);
    btn_carikod->setToolTip(QStringLiteral("Cari Kod Arama"));
    edt_cariunvan = new QLineEdit(panel);
    edt_cariunvan->setReadOnly(true);
    edt_cariadres = columnBox(panel, widths, u"CARIADRES");
    edt_vdairesi = columnBox(panel, widths, u"VDAIRESI");
    edt_vno = columnBox(panel, widths, u"VNO");
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(edt_vdairesi, 1);
    taxRow->addWidget(new QLabel(QStringLiteral("V.No"), panel));
    taxRow->addWidget(edt_vno, 1);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_carikod);
    account->addWidget(edt_cariunvan, 1);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->addItems(priceLevels());
    edt_dovizparabirimi = new QComboBox(panel);
    edt_dovizparabirimi->setObjectName(QStringLiteral("edt_dovizparabirimi"));
    edt_dovizparabirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    edt_dovizliturar = new QLineEdit(panel);
    edt_dovizliturar->setObjectName(QStringLiteral("edt_dovizliturar"));
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(ComboBox1, 1);
    priceRow->addWidget(new QLabel(QStringLiteral("P.B"), panel));
    priceRow->addWidget(edt_dovizparabirimi);
    priceRow->addWidget(new QLabel(QStringLiteral("Dövizli Tutar"), panel));
    priceRow->addWidget(edt_dovizliturar, 1);
    left->addRow(QStringLiteral("İrsaliye No"), edt_irsaliyeno);
    left->addRow(QStringLiteral("İrsaliye Tarihi"), edt_irsaliyetarihi);
    left->addRow(QStringLiteral("İrsaliye Türü"), edt_Irsaliyeturu);
    left->addRow(QStringLiteral("Açık/Kapalı"), edt_acikkapali);
    left->addRow(QStringLiteral("Cari"), account);
    left->addRow(QStringLiteral("Adres"), edt_cariadres);
    left->addRow(QStringLiteral("V.Dairesi"), taxRow);
    left->addRow(QStringLiteral("Fiyat"), priceRow);

    auto* right = new QFormLayout;
    edt_faturano = columnBox(panel, widths, u"FATURANO");
    edt_faturatarihi = dateBox(panel);
    edt_faturaolustur = new QComboBox(panel);
    edt_faturaolustur->addItems({QStringLiteral("E"), QStringLiteral("H")});
    edt_siparisno = columnBox(panel, widths, u"SIPARISNO");
    edt_satistemsilcisi = columnBox(panel, widths, u"SATISTEMSILCISI");
    edt_ozelkod = columnBox(panel, widths, u"OZELKOD");
    edt_aciklama = columnBox(panel, widths, u"ACIKLAMA");
    edt_iozelgrubu = columnBox(panel, widths, u"IOZELGRUBU");
    edt_odemesekli = columnBox(panel, widths, u"ODEMESEKLI");
    edt_vadetarihi = dateBox(panel);
    edt_iskonto1 = new QLineEdit(panel);
    edt_iskontoorani = new QLineEdit(panel);
    edt_iskontoorani->setObjectName(QStringLiteral("edt_iskontoorani"));
    edt_kdvorani = new QLineEdit(panel);
    edt_kdvorani->setObjectName(QStringLiteral("edt_kdvorani"));
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(edt_iskonto1, 1);
    discountRow->addWidget(new QLabel(QStringLiteral("Genel Isk %"), panel));
    discountRow->addWidget(edt_iskontoorani, 1);
    discountRow->addWidget(new QLabel(QStringLiteral("Kdv %"), panel));
    discountRow->addWidget(edt_kdvorani, 1);
    // The lines' discounts together, as the arithmetic keeps them on the header: shown, never typed.
    edt_iskontotutari = new QLineEdit(panel);
    edt_iskontotutari->setObjectName(QStringLiteral("edt_iskontotutari"));
    edt_iskontotutari->setReadOnly(true);
    edt_iskontotutari->setFocusPolicy(Qt::NoFocus);
    lbl_irsaliyedurumu = new QLabel(panel);
    lbl_irsaliyedurumu->setObjectName(QStringLiteral("lbl_irsaliyedurumu"));
    // Beside the status, where the row has room: the discount row keeps its boxes wide enough for their amounts.
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(lbl_irsaliyedurumu, 1);
    statusRow->addWidget(new QLabel(QStringLiteral("Kalem.Isk,Tutarı"), panel));
    statusRow->addWidget(edt_iskontotutari, 1);
    right->addRow(QStringLiteral("Fatura No"), edt_faturano);
    right->addRow(QStringLiteral("Fatura Tarihi"), edt_faturatarihi);
    right->addRow(QStringLiteral("Faturalaştır"), edt_faturaolustur);
    // The order picker's button stays usable while the note is locked.
    btn_siparisnobul = new QPushButton(QStringLiteral("..."), panel);
    btn_siparisnobul->setObjectName(QStringLiteral("btn_siparisnobul"));
    btn_siparisnobul->setToolTip(QStringLiteral("Sipariş Arama"));
    // Inside a QDialog an auto-default button can be pressed by the Enter key while it or a
    // neighbouring box has the focus. Switching that off keeps Enter in the order number box from
    // opening the picker.
    btn_siparisnobul->setAutoDefault(false);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(edt_siparisno, 1);
    orderRow->addWidget(btn_siparisnobul);
    right->addRow(QStringLiteral("Sipariş No"), orderRow);
    right->addRow(QStringLiteral("Satış Temsilcisi"), edt_satistemsilcisi);
    right->addRow(QStringLiteral("Özel Kod"), edt_ozelkod);
    right->addRow(QStringLiteral("Açıklama"), edt_aciklama);
    right->addRow(QStringLiteral("Grup Kodu"), edt_iozelgrubu);
    right->addRow(QStringLiteral("Ödeme Şekli"), edt_odemesekli);
    right->addRow(QStringLiteral("Vade Tarihi"), edt_vadetarihi);
    right->addRow(QStringLiteral("İskonto"), discountRow);
    right->addRow(QStringLiteral("Durum"), statusRow);
    auto* headers = new QHBoxLayout;
    headers->addLayout(left, 1);
    headers->addLayout(right, 1);
    Chb_stogaat = new QCheckBox(QStringLiteral("Stok Hareketi Olarak İşle"), panel);
    chb_vademanuel = new QCheckBox(QStringLiteral("Vade Tarihini Manuel Doldur"), panel);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Chb_stogaat);
    boxes->addWidget(chb_vademanuel);
    boxes->addStretch(1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(headers);
    panelLayout->addLayout(boxes);

    // These thirteen captions carry no Column value and go by position, so their order has to
    // agree with the enum: the third caption, "Miktar", belongs to ColMiktar. The columns after
    // them are named one by one below.
    cxGrid1 = lineGridOf(
        {QStringLiteral("Stok Kodu"), QStringLiteral("Malzeme Adı"), QStringLiteral("Miktar"), QStringLiteral("Birim"),
         QStringLiteral("Tutar"), QStringLiteral("P.Birimi"), QStringLiteral("D.Kuru"), QStringLiteral("İsk.1 %"),
         QStringLiteral("İsk.2 %"), QStringLiteral("KDV %"), QStringLiteral("Toplam Tutar"),
         QStringLiteral("Depo Kodu"), QStringLiteral("Sipariş No")},
        {ColStokKodu, ColMiktar, ColTutar}, info);
    // The further columns, shown and named by the window parameters.
    cxGrid1->setColumnCount(ColumnCount);
    // Here each caption travels with its Column value, so the order of the entries is free. A new
    // line column needs an entry in this table, a case in lineValue() and a put() in refresh();
    // without the last one its cells stay empty.
    const std::pair<Column, const char*> further[] = {{ColBirimFiyati, "Birim Fiyatı"},
                                                      {ColBurut, "Bürüt Tutar"},
                                                      {ColIskontoTutari1, "İsk.Tutarı 1"},
                                                      {ColIskontoTutari2, "İsk.Tutarı 2"},
                                                      {ColNet, "Net Tutar"},
                                                      {ColKdvTutari, "Kdv Tutarı"},
                                                      {ColDovizli, "Dövizli Tutar"},
                                                      {ColMarka, "Marka"},
                                                      {ColGrupKodu, "Grup Kodu"},
                                                      {ColUretici, "Üretici"},
                                                      {ColBirimCarpani, "B.Carpanı"},
                                                      {ColMiktar2, "Miktar 2"},
                                                      {ColIkinciBirim, "2.Birim"},
                                                      {ColOzelCarpan1, "Özel Carpan1"},
                                                      {ColOzelCarpan2, "Özel Carpan2"},
                                                      {ColOzelCarpan3, "Özel Carpan3"},
                                                      {ColOzelToplam, "Özel Toplam"},
                                                      {ColOzelAlan, "Özel Alan"},
                                                      {ColVadeTarihi, "Vade Tarihi"},
                                                      {ColAlisIskonto, "Alış İsk %"},
                                                      {ColAlisBirimFiyati, "Alış Fiyatı"},
                                                      {ColAlisDovizKuru, "Alış D.Kuru"},
                                                      {ColAlisToplam, "Alış Toplam"},
                                                      {ColAlisVadeGun, "Alış Vade Gün"},
                                                      {ColAlimVadeTarihi, "Alım Vade T."},
                                                      {ColVadeGunFarki, "Vade Gün Farkı"},
                                                      {ColVadeliTutar, "Vadeli Tutar"},
                                                      {ColSatisVadeGun, "Satış Vade Gün"},
                                                      {ColKarTutari, "Kar Tutarı"},
                                                      {ColKarOrani, "Kar %"},
                                                      {ColMuhasebeKodu, "Muhasebe Kodu"}};
    // The captions are char literals with Turkish letters, hence fromUtf8(). Latin-1 would read
    // the two bytes of "İ" as two separate characters.
    for (const auto& [column, caption] : further)
        cxGrid1->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf8(caption)));
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setColumnWidth(ColStokAdi, 220);
    // With this policy the right-click menu is made of the actions added to the grid widget
    // itself, so a command appears there once it is added to cxGrid1 and needs no menu code.
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Label27 and Label29 stay blank until refresh() writes the number of lines into the first and
    // the summed quantity into the second.
    Label27 = new QLabel(info);
    Label29 = new QLabel(info);
    lbl_malzemetutari = new QLabel(info);
    lbl_kdvtutari = new QLabel(info);
    lbl_geneltoplam = new QLabel(info);
    lbl_geneltoplam->setObjectName(QStringLiteral("lbl_geneltoplam"));
    QFont bold = lbl_geneltoplam->font();
    bold.setBold(true);
    lbl_geneltoplam->setFont(bold);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(Label27);
    totalsRow->addWidget(Label29);
    m_linkButtons = new QHBoxLayout;
    totalsRow->addLayout(m_linkButtons);
    totalsRow->addStretch(1);
    totalsRow->addWidget(lbl_malzemetutari);
    totalsRow->addWidget(lbl_kdvtutari);
    totalsRow->addWidget(lbl_geneltoplam);
    // The barcode entry, hidden until "Barkod Sistemi Ac / Kapa".
    Panel4 = new QWidget(info);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* barcodeRow = new QHBoxLayout(Panel4);
    barcodeRow->setContentsMargins(0, 0, 0, 0);
    barcodeRow->addWidget(new QLabel(QStringLiteral("Barkod"), Panel4));
    edt_barkodkodu = new QLineEdit(Panel4);
    edt_barkodkodu->setObjectName(QStringLiteral("edt_barkodkodu"));
    barcodeRow->addWidget(edt_barkodkodu, 1);
    auto* barcodeCancel = new QPushButton(QStringLiteral("X"), Panel4);
    barcodeCancel->setToolTip(QStringLiteral("İptal"));
    barcodeRow->addWidget(barcodeCancel);
    Panel4->setVisible(false);
    LBL_barkod = new QLabel(QStringLiteral("B"), info);
    LBL_barkod->setObjectName(QStringLiteral("LBL_barkod"));
    LBL_barkod->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    LBL_barkod->setVisible(false);
    totalsRow->insertWidget(0, LBL_barkod);
    connect(barcodeCancel, &QPushButton::clicked, Panel4, &QWidget::hide);
    // editingFinished comes on Enter and also when the box loses the focus, so barcodeEntered()
    // has to expect a call for a box that was merely left and holds no new code.
    connect(edt_barkodkodu, &QLineEdit::editingFinished, this, [this] { barcodeEntered(); });
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(Panel4);
    infoLayout->addWidget(cxGrid1, 1);
    infoLayout->addLayout(totalsRow);
    PageControl1->addTab(info, QStringLiteral("İrsaliye Bilgisi"));

    // "Ek Bilgi": the per-currency totals, rates, purchase and term totals.
    auto* extra = new QWidget(PageControl1);
    auto* extraLayout = new QVBoxLayout(extra);
    cxGridTtutarlari = invoicing::currencyTotalsGrid(extra);
    lbl_kurlar = new QLabel(extra);
    // The purchase, profit and term totals, each a box under its label; the
    // window parameters show them (see applyHeaderBoxSwitches).
    const auto totalBox = [extra](const char* name) {
        // Makes a box that only displays: read-only, and without focus so that the Tab key passes
        // over it. The object names are plain ASCII, which is why Latin-1 is enough for them,
        // unlike for the captions.
        auto* e = new QLineEdit(extra);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edt_alistoplamtutari = totalBox("edt_alistoplamtutari");
    edt_kartutari = totalBox("edt_kartutari");
    edt_karorani = totalBox("edt_karorani");
    edt_vadelitutar = totalBox("edt_vadelitutar");
    edt_vadetutarfarki = totalBox("edt_vadetutarfarki");
    edt_vadegunfarki = totalBox("edt_vadegunfarki");
    edt_alimvadetarihi = totalBox("edt_alimvadetarihi");
    makeTypedBox(edt_alimvadetarihi);
    edt_ortalamavade = totalBox("edt_ortalamavade");
    edt_gunsayisi = totalBox("edt_gunsayisi");
    chb_kilit = new QCheckBox(QStringLiteral("Kilit"), extra);
    chb_kilit->setObjectName(QStringLiteral("chb_kilit"));
    chb_kilit->setToolTip(QStringLiteral("Kilitli irsaliyeyi yalnız tam yetkili kullanıcı değiştirebilir"));
    edt_depokodu = new QLineEdit(extra);
    edt_depokodu->setObjectName(QStringLiteral("edt_depokodu"));
    edt_sevkadresi = new QLineEdit(extra);
    edt_sevkadresi->setObjectName(QStringLiteral("edt_sevkadresi"));
    edt_istenenkarorani = new QLineEdit(extra);
    edt_istenenkarorani->setObjectName(QStringLiteral("edt_istenenkarorani"));
    edt_istenenIskontoorani = new QLineEdit(extra);
    edt_istenenIskontoorani->setObjectName(QStringLiteral("edt_istenenIskontoorani"));
    auto* extraHeader = new QFormLayout;
    extraHeader->addRow(QString(), chb_kilit);
    extraHeader->addRow(QStringLiteral("Depo Kodu"), edt_depokodu);
    extraHeader->addRow(QStringLiteral("Sevk Adresi"), edt_sevkadresi);
    extraHeader->addRow(QStringLiteral("İstenen Kar %"), edt_istenenkarorani);
    extraHeader->addRow(QStringLiteral("İstenen İsk %"), edt_istenenIskontoorani);
    // Six grid columns hold three pairs of label and box. The entry at r = 1, c = 2,
    // edt_vadegunfarki, gets its label in row 2, column 4 and its box in row 2, column 5. Row 0 is
    // kept for the rates, whose text spans columns 1 to 5.
    auto* dues = new QGridLayout;
    dues->addWidget(new QLabel(QStringLiteral("Kurlar"), extra), 0, 0);
    dues->addWidget(lbl_kurlar, 0, 1, 1, 5);
    // By row: the purchase and profit totals, the term totals, the purchase
    // due date with the lines' average due date.
    const std::pair<const char*, QLineEdit*> totals[3][3] = {
        {{"Alış Toplam Tutar", edt_alistoplamtutari}, {"Kar Tutarı", edt_kartutari}, {"Kar Orani", edt_karorani}},
        {{"Vadeli Tutar", edt_vadelitutar},
         {"Vade Farkı (Tutar)", edt_vadetutarfarki},
         {"Vade Farkı (Gün)", edt_vadegunfarki}},
        {{"Alım Vade Tarihi", edt_alimvadetarihi}, {"Ortalama Vade", edt_ortalamavade}, {"Gün Sayısı", edt_gunsayisi}}};
    // Remembers which label belongs to which box, so that a box hidden by a window parameter does
    // not leave its label standing alone.
    QHash<QWidget*, QLabel*> labelOf;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* label = new QLabel(QString::fromUtf8(totals[r][c].first), extra);
            label->setBuddy(totals[r][c].second);
            labelOf.insert(totals[r][c].second, label);
            dues->addWidget(label, r + 1, 2 * c);
            dues->addWidget(totals[r][c].second, r + 1, 2 * c + 1);
        }
    // Turns a list of boxes into boxes and labels: {edt_ortalamavade, edt_gunsayisi} gives four
    // widgets. The boxes named must already be in labelOf, as value() returns a null pointer for a
    // box it does not know and that pointer would end up in m_headerBoxes.
    const auto withLabels = [&labelOf](std::initializer_list<QWidget*> boxes) {
        QList<QWidget*> out;
        for (QWidget* b : boxes) out << b << labelOf.value(b);
        return out;
    };
    // "34-Vade Tarihi Göster", "35-Toplam Alış-Kar Tutarını Gö" and
    // "39-Alım Vade Detay Göster" hide their boxes on "H".
    m_headerBoxes = {{34, shell::ShownUnless::H, withLabels({edt_ortalamavade, edt_gunsayisi})},
                     {35, shell::ShownUnless::H, withLabels({edt_alistoplamtutari, edt_kartutari, edt_karorani})},
                     {39, shell::ShownUnless::H,
                      withLabels({edt_vadelitutar, edt_vadegunfarki, edt_alimvadetarihi, edt_vadetutarfarki})}};
    extraLayout->addWidget(cxGridTtutarlari, 1);
    auto* extraBoxes = new QHBoxLayout;
    extraBoxes->addLayout(extraHeader, 1);
    extraBoxes->addLayout(dues, 1);
    extraLayout->addLayout(extraBoxes);
    PageControl1->addTab(extra, QStringLiteral("Ek Bilgi"));

    // "Tüm İrsaliyeler": the listed notes.
    auto* listPage = new QWidget(PageControl1);
    // Column 0 holds the note's key as plain digits. The double-click handler converts that text
    // back to a number to open the note, so the column may not be moved or given digit grouping.
    cxGridListe = new QTableWidget(0, 6, listPage);
    cxGridListe->setObjectName(QStringLiteral("cxGridListe"));
    cxGridListe->setHorizontalHeaderLabels({QStringLiteral("Kayıt No"), QStringLiteral("İrsaliye No"),
                                            QStringLiteral("Tarih"), QStringLiteral("Cari Ünvan"),
                                            QStringLiteral("Genel Toplam"), QStringLiteral("Durum")});
    cxGridListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridListe->horizontalHeader()->setStretchLastSection(true);
    lbl_irsaliyesayisi = new QLabel(listPage);
    lbl_irsaliyesayisi->setObjectName(QStringLiteral("lbl_irsaliyesayisi"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("İrsaliye Sayısı:"), listPage));
    countRow->addWidget(lbl_irsaliyesayisi);
    countRow->addStretch(1);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(cxGridListe, 1);
    listLayout->addLayout(countRow);
    PageControl1->addTab(listPage, QStringLiteral("Tüm İrsaliyeler"));

    // The frame's own grid lists nothing here: the tabs take its place.
    auto* windowLayout = static_cast<QVBoxLayout*>(this->layout());
    windowLayout->insertWidget(bodyPosition(), PageControl1, 1);
    lbl_bakiye = statusText(this);
    lbl_bakiye->setObjectName(QStringLiteral("lbl_bakiye"));
    lbl_stokbilgi = statusText(this);
    lbl_stokbilgi->setObjectName(QStringLiteral("lbl_stokbilgi"));
    // Permanent widgets stay visible while showMessage() displays a text, so stock and balance
    // figures are still readable next to the warning that quantityTyped() shows.
    statusBar->addPermanentWidget(lbl_stokbilgi);
    statusBar->addPermanentWidget(lbl_bakiye);

    // Reads m_links when the controller asks, not when the function is set. Links supplied later
    // through setLinks() therefore work without setting this again, and without a picker the
    // answer is the same as for a cancelled choice.
    m_ctl.firmaadi_ara = [this]() -> std::optional<invoicing::AccountChoice> {
        if (!m_links.pickAccount) return std::nullopt;
        return m_links.pickAccount();
    };
    m_ctl.openInvoice = [this](qint64 key) {
        invoicing::InvoiceWindowRequest invoice;
        invoice.invoice = key;
        open(invoice);
    };
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(btn_siparisnobul, &QPushButton::clicked, this, [this] { btn_siparisnobulClick(); });
    // Leaving or confirming one of these boxes makes headerEdited() read the whole group, not just
    // the box that sent the signal. A box added to the header needs a place in this list and a
    // line in headerEdited().
    for (QLineEdit* e : {edt_irsaliyeno,      edt_irsaliyetarihi,     edt_faturano,   edt_faturatarihi,
                         edt_siparisno,       edt_satistemsilcisi,    edt_ozelkod,    edt_aciklama,
                         edt_iozelgrubu,      edt_odemesekli,         edt_vadetarihi, edt_iskonto1,
                         edt_cariadres,       edt_vdairesi,           edt_vno,        edt_iskontoorani,
                         edt_kdvorani,        edt_dovizliturar,       edt_depokodu,   edt_sevkadresi,
                         edt_istenenkarorani, edt_istenenIskontoorani})
        connect(e, &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    // activated reports choices made by the user alone. refresh() sets the same box with
    // setCurrentText(), which does not raise this signal, so a redraw is not taken for an edit.
    connect(edt_dovizparabirimi, &QComboBox::activated, this, [this] { headerEdited(); });
    // clicked instead of toggled for the same purpose: setChecked() in refresh() changes the tick
    // without raising it.
    connect(chb_kilit, &QCheckBox::clicked, this, [this] { headerEdited(); });
    // headerEdited() runs first, so the header already carries the new choice when
    // checkInvoiceChoice() is asked about it. If the answer is no, the box is redrawn from the
    // header and takes the focus again.
    connect(edt_faturaolustur, &QComboBox::activated, this, [this] {
        headerEdited();
        if (m_ctl.isOpenForEntry() && !m_ctl.checkInvoiceChoice()) {
            refresh();
            edt_faturaolustur->setFocus();
        }
    });
    // Handles a type picked from the drop-down list. refresh() follows in either case, so the box
    // ends up showing the type the header really has, even when setType() did not take the choice.
    connect(edt_Irsaliyeturu, &QComboBox::activated, this, [this] {
        if (!m_refreshing) m_ctl.setType(edt_Irsaliyeturu->currentText());
        refresh();
    });
    // Handles a type typed into the editable box. editingFinished also comes when the box is
    // merely left, so the text is compared with the header first; otherwise passing through the
    // box would set the same type again. The payment box below works the same way with its pair of
    // signals.
    connect(edt_Irsaliyeturu->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_refreshing && edt_Irsaliyeturu->currentText() != m_ctl.header().IRSALIYETURU)
            m_ctl.setType(edt_Irsaliyeturu->currentText());
        refresh();
    });
    connect(edt_acikkapali->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_refreshing && edt_acikkapali->currentText() != m_ctl.header().ACIKKAPALI)
            m_ctl.setPayment(edt_acikkapali->currentText());
        refresh();
    });
    connect(edt_acikkapali, &QComboBox::activated, this, [this] {
        if (!m_refreshing) m_ctl.setPayment(edt_acikkapali->currentText());
        refresh();
    });
    // currentTextChanged is raised by setCurrentText() as well, and refresh() uses that to show
    // the level. Without the m_refreshing test each redraw that changes the shown level would call
    // setPriceLevel() as though the user had chosen it.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& level) {
        if (!m_refreshing) m_ctl.setPriceLevel(level);
    });
    // toggled also comes from setChecked(), so code that sets this tick has to block the signal
    // when the controller should not be called; loadData() does so.
    connect(Chb_stogaat, &QCheckBox::toggled, this, [this](bool on) { m_ctl.setStokHareketi(on); });
    connect(chb_vademanuel, &QCheckBox::toggled, this, [this](bool on) { m_ctl.setVadeManuel(on); });
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cxGrid1ItemChanged(i); });
    // The quantity's editor tells the window when typing starts on a line
    // and every text typed, so the stock warning follows the keys.
    cxGrid1->editorOpened = [this](int row, int column, QLineEdit* editor) {
        // Other columns have no running check. Leaving here means quantityTyped() is connected
        // only to editors of the quantity column.
        if (column != ColMiktar) return;
        quantityEditStarted(row);
        // The editor is the context object of the connection, so the connection ends when the grid
        // deletes the editor and does not pile up over many edits. textEdited reports keystrokes,
        // not the text the grid itself places in the editor.
        if (editor) connect(editor, &QLineEdit::textEdited, editor, [this](const QString& t) { quantityTyped(t); });
    };
    // A double click on a cell picks a value; typing edits.
    cxGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { pickLineValue(row, column); });
    // Double clicks on the header boxes offer the values the company's notes hold.
    const QList<QPair<QWidget*, QString>> valueBoxes{
        {edt_satistemsilcisi, QStringLiteral("SATISTEMSILCISI")},
        {edt_ozelkod, QStringLiteral("OZELKOD")},
        {edt_aciklama, QStringLiteral("ACIKLAMA")},
        {edt_iozelgrubu, QStringLiteral("IOZELGRUBU")},
        {edt_Irsaliyeturu->lineEdit(), QStringLiteral("IRSALIYETURU")},
        {edt_acikkapali->lineEdit(), QStringLiteral("ACIKKAPALI")},
        {edt_depokodu, QStringLiteral("DEPOKODU")},
        {edt_sevkadresi, QStringLiteral("SEVKADRESI")},
    };
    for (const auto& [box, column] : valueBoxes) {
        box->setToolTip(QStringLiteral("Girilmiş Değerler İçin Cift Tıklayın"));
        // The column name is copied into the lambda under its own name. valueBoxes is a local list
        // that is gone when the constructor returns, so a reference would dangle, and C++17 does
        // not allow a structured binding to be captured directly.
        new accounts::DoubleClickAction(box, [this, column = column] { pickHeaderValue(column); });
    }
    connect(cxGridListe, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Only a locked screen moves to another note.
        if (m_ctl.isOpenForEntry()) return;
        // An empty cell has no item, hence the null test on key. The window moves to the note's
        // tab only when open() succeeds; otherwise the list stays in front and refresh() reads it
        // again.
        const QTableWidgetItem* key = cxGridListe->item(row, 0);
        if (key && m_ctl.open(key->text().toLongLong())) PageControl1->setCurrentIndex(0);
        refresh();
    });
    // The list is queried when its tab comes to the front rather than when the window opens. While
    // it stays in front, refresh() keeps it current.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2) refreshList();
    });
    buildCommands();
    // Starts without links, so the pickers checked in this window give no value until the owner
    // calls setLinks() again with real ones. It stands after buildCommands() because it ends in
    // applyLinks().
    setLinks({});
}

// closing() normally takes the window out of the registry. This covers a window that is destroyed
// without being closed, which would otherwise leave the registry with a pointer to a dead object.
// The registry must therefore outlive the window, or be detached first with
// setOpenDocuments(nullptr).
Tfrm_irsaliye::~Tfrm_irsaliye()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}

// Leaves the old registry before joining the new one, so the window is not listed in both. A
// window that is not visible yet is not registered here; showEvent() does that. A null pointer
// just detaches the window.
void Tfrm_irsaliye::setOpenDocuments(stock::OpenDocuments* documents)
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    m_openDocuments = documents;
    if (m_openDocuments && isVisible()) m_openDocuments->registerWindow(this);
}

void Tfrm_irsaliye::setLinks(NoteWindowLinks links)
{
    m_links = std::move(links);
    applyLinks();
}

// The order counts. The note named by presetNote is opened after FormShow(), so it is the one left
// on the screen, and applyNoteCaptions() runs after the Turkish title is set, as the plain title
// would otherwise overwrite a translated one.
void Tfrm_irsaliye::loadData()
{
    // The window's own spacing of the title; another language's captions replace it below.
    setWindowTitle(QStringLiteral("İrsaliye              N O R E L S A            ŞİRKET : ") +
                   session().ctx.aktifsirketkodu);
    m_ctl.FormShow();
    if (presetNote) {
        m_ctl.list().openOn(*presetNote);
        m_ctl.open(*presetNote);
    }
    // The flag is added to the present state, so other window states are kept.
    if (m_ctl.settings().ekranMax()) setWindowState(windowState() | Qt::WindowMaximized);
    applyColumnSwitches();
    applyNoteCaptions();
    // Without the blocker, setChecked() would raise toggled and send the controller's own value
    // back to setStokHareketi(). The blocker lasts to the end of the function, thus also while the
    // warnings below are on the screen.
    const QSignalBlocker block(Chb_stogaat);
    Chb_stogaat->setChecked(m_ctl.stokHareketi());
    showWorkProgramme();
}

// Shows the pending work-programme warnings once the window is loaded. With a blank ctx.unvan, or
// with the setting off, no query is made. The texts are collected inside the try and displayed
// after it, one message each, so the message boxes appear when the query is already finished.
void Tfrm_irsaliye::showWorkProgramme()
{
    if (m_session.ctx.unvan.trimmed().isEmpty() || !m_ctl.settings().isProgramiUyarisi()) return;
    QStringList warnings;
    // The warning shows no error of its own.
    try {
        Database& db = m_session.db;
        warnings = OrderFollowUps(db, db.defaultTransaction(), m_session.ctx)
                       .workProgrammeWarnings(QDate::currentDate(), QStringLiteral("IRSALIYE"));
    } catch (const DbError&) {
        return;
    }
    for (const QString& w : warnings) messages().information(w);
}

// The position in this list is the line number in the caption file, counted from 0. "Faturalaştır"
// stands at 15, and windowItems uses the same 15 for the menu command of that name. The empty
// entries hold their places: removing one would shift each caption after it to the wrong line.
void Tfrm_irsaliye::applyNoteCaptions()
{
    // By line of "waybill.txt": the caption this window shows for it (empty where it shows none).
    static const QStringList turkish{QStringLiteral("İrsaliye Türü"),
                                     QStringLiteral("İrsaliye No"),
                                     QStringLiteral("İrsaliye Tarihi"),
                                     QStringLiteral("Açık/Kapalı"),
                                     QStringLiteral("Vade Tarihi"),
                                     QStringLiteral("Ödeme Şekli"),
                                     QStringLiteral("Sipariş No"),
                                     QStringLiteral("Cari"),
                                     QString(),
                                     QStringLiteral("Adres"),
                                     QStringLiteral("V.Dairesi"),
                                     QStringLiteral("V.No"),
                                     QStringLiteral("Satış Temsilcisi"),
                                     QStringLiteral("Fatura No"),
                                     QStringLiteral("Fatura Tarihi"),
                                     QStringLiteral("Faturalaştır"),
                                     QStringLiteral("Özel Kod"),
                                     QStringLiteral("Açıklama"),
                                     QStringLiteral("Grup Kodu"),
                                     QStringLiteral("Fiyat"),
                                     QStringLiteral("Sevk Adresi"),
                                     QStringLiteral("Depo Kodu"),
                                     QStringLiteral("Kilit"),
                                     QString(),
                                     QStringLiteral("Alış Toplam Tutar"),
                                     QStringLiteral("Kar Tutarı"),
                                     QStringLiteral("Kar Orani"),
                                     QStringLiteral("Ortalama Vade"),
                                     QStringLiteral("Gün Sayısı"),
                                     QStringLiteral("Alım Vade Tarihi"),
                                     QStringLiteral("Vadeli Tutar"),
                                     QStringLiteral("Vade Farkı (Gün)"),
                                     QStringLiteral("Vade Farkı (Tutar)"),
                                     QStringLiteral("İrsaliye Sayısı:"),
                                     QStringLiteral("Genel Isk %"),
                                     QStringLiteral("Kalem.Isk,Tutarı"),
                                     QStringLiteral("İskonto"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("Kdv %"),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QStringLiteral("P.B"),
                                     QStringLiteral("İrsaliye Bilgisi"),
                                     QStringLiteral("Ek Bilgi"),
                                     QStringLiteral("Tüm İrsaliyeler"),
                                     QString(),
                                     QString(),
                                     QString()};
    // Finds a top-level menu by its Turkish title and gives a null pointer when none matches. The
    // search has to come before windowcaptions::apply(), because a menu that already carries a
    // translated title is no longer found by the Turkish one.
    const auto menu = [this](const QString& title) -> QAction* {
        for (QAction* a : menuBar->actions())
            if (a->menu() && a->text() == title) return a;
        return nullptr;
    };
    windowcaptions::Captions c;
    c.windowFile = QStringLiteral("waybill.txt");
    c.titleWord = QStringLiteral("Waybill");
    c.turkish = turkish;
    c.windowItems = {{15, action(QStringLiteral("Faturalastir1"))}};
    c.menuItems = {{0, Kaydet1},
                   {1, Yeni1},
                   {2, Sil1},
                   {3, ptal1},
                   {4, Degistir1},
                   {5, menu(QStringLiteral("Arama"))},
                   {6, Diger1->menuAction()},
                   {8, menu(QStringLiteral("İşlemler"))},
                   {9, Kapat1},
                   {10, Arama1},
                   {24, menu(QStringLiteral("Detaylar"))},
                   {25, action(QStringLiteral("IrsaliyeBas1"))}};
    windowcaptions::apply(*this, m_session, c);
}

// Besides the first showing, Qt sends a show event when a minimised window is restored, so
// registerWindow() can be called again for a window already listed. The redraw at the end brings
// the widgets in line with the controller each time the window appears.
void Tfrm_irsaliye::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    if (m_openDocuments) m_openDocuments->registerWindow(this);
    refresh();
}

// A closed window may still exist as an object. Leaving the registry here keeps it from being
// found as an open document; showEvent() enters it again if it is shown once more.
void Tfrm_irsaliye::closing()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}

// Notes are attached to a record by its key, so a delivery note whose key is still 0 gives no
// target, just like a window without a note. The account code and title go along with the key.
std::optional<shell::NotesTarget> Tfrm_irsaliye::notesTarget()
{
    const DeliveryNoteHeader& h = m_ctl.header();
    if (!m_ctl.hasNote() || h.KAYITNO == 0) return std::nullopt;
    return shell::NotesTarget{h.KAYITNO, QStringLiteral("İrsaliye"), h.CARIKOD, h.CARIUNVAN};
}

// Built at the first call and then shared by the windows of this class, which works because it
// holds parameter positions and columns but no parameter values. A column may stand under several
// rows: ColAlisToplam is listed for 32, 35 and 39, so changing one of them need not be enough to
// make it appear.
const shell::LineColumnSwitches& Tfrm_irsaliye::lineColumnSwitches()
{
    using shell::ShownUnless;
    // Rows 15 to 23 hide on "0", the purchase, profit, due-date, ledger,
    // group and warehouse rows on "H"; the special multipliers show where row
    // 64 uses them and the special field under row 38, each under the name
    // its row gives.
    static const shell::LineColumnSwitches switches(
        {{15, ShownUnless::Zero, {ColIskonto2}},
         {16, ShownUnless::Zero, {ColIskonto1}},
         {17, ShownUnless::Zero, {ColKdv}},
         {18, ShownUnless::Zero, {ColBirimFiyati}},
         {19, ShownUnless::Zero, {ColDovizKuru}},
         {20, ShownUnless::Zero, {ColParaBirimi}},
         {21,
          ShownUnless::Zero,
          {ColToplam, ColBurut, ColNet, ColKdvTutari, ColIskontoTutari1, ColIskontoTutari2, ColDovizli}},
         {22, ShownUnless::Zero, {ColBirimCarpani, ColMiktar2, ColIkinciBirim}},
         {23, ShownUnless::Zero, {ColMarka}},
         {32, ShownUnless::H, {ColKarTutari, ColKarOrani, ColAlisToplam}},
         {34, ShownUnless::H, {ColVadeTarihi}},
         {35, ShownUnless::H, {ColKarTutari, ColKarOrani, ColAlisToplam}},
         {38, ShownUnless::H, {ColOzelAlan}},
         {39,
          ShownUnless::H,
          {ColAlisIskonto, ColAlisBirimFiyati, ColAlisDovizKuru, ColAlisToplam, ColAlisVadeGun, ColAlimVadeTarihi,
           ColVadeGunFarki, ColVadeliTutar, ColSatisVadeGun}},
         {42, ShownUnless::H, {ColMuhasebeKodu}},
         {44, ShownUnless::H, {ColGrupKodu, ColUretici}},
         {53, ShownUnless::H, {ColDepoKodu}},
         {64, ShownUnless::NotE, {ColOzelCarpan1, ColOzelCarpan2, ColOzelCarpan3, ColOzelToplam}}},
        {{37, ColOzelAlan, 38}, {69, ColOzelCarpan1}, {70, ColOzelCarpan2}, {71, ColOzelCarpan3}, {72, ColOzelToplam}});
    return switches;
}

// Grid columns and header boxes are switched by the same lookup, so they agree. With "H" in row
// 35, for example, the profit and purchase total boxes on the second tab are hidden under the same
// row that governs those columns in the grid.
void Tfrm_irsaliye::applyColumnSwitches()
{
    const auto parameter = [this](int position) { return m_ctl.parameter(position); };
    lineColumnSwitches().apply(*cxGrid1, parameter);
    shell::applyHeaderBoxSwitches(m_headerBoxes, parameter);
}

// Returns an index into the note's lines, or their number to mean "the new line". With three
// lines, rows 0 to 2 return themselves, while the entry row 3 and a grid without a current row
// both return 3. Callers must compare the result with lines.size() before using it as an index.
int Tfrm_irsaliye::currentLine() const
{
    const int row = cxGrid1->currentRow();
    // A group's heading row is no line: the entry goes on as on the new line.
    return row < 0 || shell::isLineGroupRow(cxGrid1, row) ? static_cast<int>(m_ctl.note().lines.size()) : row;
}

// The table tools receive the values through lineValue() instead of the cell texts, so figures are
// handled unrounded and dates as dates. The row passed to that function must be a stored line, as
// at() does not accept the entry row's index. An empty pattern leaves the format to the tools.
bool Tfrm_irsaliye::TabloOzellikleriniAc1Click()
{
    shell::openLineTools(
        *cxGrid1, [this](int row, int column) { return lineValue(m_ctl.note().lines.at(row), column); },
        {ColMiktar, ColToplam, ColNet, ColKdvTutari}, ColStokKodu,
        [](int column) {
            // The quantity sums as its lines show it; the others are amounts.
            return column == ColMiktar ? displayformat::kindPattern(displayformat::FieldKind::Quantity) : QString();
        });
    return true;
}

// The raw value behind a cell: text, number or date, where refresh() writes formatted text for the
// same column. The two have to name the same field for each column, or the table tools would work
// with a value other than the one on the screen. An unknown column gives an invalid QVariant.
QVariant Tfrm_irsaliye::lineValue(const DeliveryNoteLine& l, int column)
{
    switch (column) {
        case ColStokKodu:
            return l.STOKKODU;
        case ColStokAdi:
            return l.STOKADI;
        case ColMiktar:
            return l.MIKTAR;
        case ColBirim:
            return l.BIRIM;
        case ColTutar:
            return l.TUTAR;
        case ColParaBirimi:
            return l.PARABIRIMI;
        case ColDovizKuru:
            return l.DOVIZKURU;
        case ColIskonto1:
            return l.ISKONTOORANI;
        case ColIskonto2:
            return l.ISKONTOORANI2;
        case ColKdv:
            return l.KDVORANI;
        case ColToplam:
            return l.TOPLAMTUTAR;
        case ColDepoKodu:
            return l.DEPOKODU;
        case ColSiparisNo:
            return l.SIPARISNO;
        case ColBirimFiyati:
            return l.BIRIMFIYATI;
        case ColBurut:
            return l.BURUTTUTAR;
        case ColIskontoTutari1:
            return l.ISKONTOTUTARI;
        case ColIskontoTutari2:
            return l.ISKONTOTUTARI2;
        case ColNet:
            return l.NETTUTAR;
        case ColKdvTutari:
            return l.KDVTUTARI;
        case ColDovizli:
            return l.DOVIZLITUTAR;
        case ColMarka:
            return l.MARKA;
        case ColGrupKodu:
            return l.GRUPKODU;
        case ColUretici:
            return l.URETICI;
        case ColBirimCarpani:
            return l.BIRIMCARPANI;
        case ColMiktar2:
            return l.MIKTAR2;
        case ColIkinciBirim:
            return l.IKINCIBIRIM;
        case ColOzelCarpan1:
            return l.OZELCARPAN1;
        case ColOzelCarpan2:
            return l.OZELCARPAN2;
        case ColOzelCarpan3:
            return l.OZELCARPAN3;
        case ColOzelToplam:
            return l.OZELTOPLAM;
        case ColOzelAlan:
            return l.OZELALAN;
        case ColVadeTarihi:
            return l.VADETARIHI.date();
        case ColAlisIskonto:
            return l.ALISISKONTOOARANI;
        case ColAlisBirimFiyati:
            return l.ALISBIRIMFIYATI;
        case ColAlisDovizKuru:
            return l.ALISDOVIZKURU;
        case ColAlisToplam:
            return l.ALISTOPLAMTUTARI;
        case ColAlisVadeGun:
            return l.ALISVADEGUN;
        case ColAlimVadeTarihi:
            return l.ALIMVADETARIHI.date();
        case ColVadeGunFarki:
            return l.VADEGUNFARKI;
        case ColVadeliTutar:
            return l.VADELITUTAR;
        case ColSatisVadeGun:
            return l.SATISVADEGUN;
        case ColKarTutari:
            return l.KARTUTARI;
        case ColKarOrani:
            return l.KARORANI;
        case ColMuhasebeKodu:
            return l.MUHASEBEKODU;
        default:
            return {};
    }
}

// The picked lines go to the controller in one call, so the window is redrawn once for the whole
// pick and not once per line.
void Tfrm_irsaliye::addLines(const std::vector<stock::PickedStock>& lines)
{
    m_ctl.addPickedLines(lines);
    refresh();
}

// Tells the detailed search what it is looking for: the price column comes from the note's price
// level and the rates from the note. On the entry row there is no line yet, so the current stock
// code and rate keep their defaults.
stock::DetailedSearchTarget Tfrm_irsaliye::detailedSearchTarget() const
{
    stock::DetailedSearchTarget t;
    t.kind = stock::DocumentKind::DeliveryNote;
    t.company = m_session.ctx.aktifsirketkodu;
    t.priceColumn = invoicing::InvoiceLineEntry::levelColumn(m_ctl.priceLevel());
    t.usdRate = m_ctl.usdRate();
    t.euroRate = m_ctl.euroRate();
    const int row = currentLine();
    if (row < m_ctl.note().lines.size()) {
        t.currentStockCode = m_ctl.note().lines.at(row).STOKKODU;
        t.currentRate = m_ctl.note().lines.at(row).DOVIZKURU;
    }
    return t;
}

// Writes a search result into the current line, or into a new one when the entry row is current.
// In the second case addLine() must succeed first; with three lines before, the new one is then at
// index 3, the last. The fields not named in apply, the quantity among them, stay as they are on
// the line.
void Tfrm_irsaliye::fillCurrentLine(const stock::DetailedSearchFill& fill)
{
    const stock::RecordValues& v = fill.line;
    const auto apply = [&v](DeliveryNoteLine& l) {
        l.STOKKODU = v.text(QStringLiteral("STOKKODU")).trimmed();
        l.BIRIM = v.text(QStringLiteral("BIRIM"));
        l.TUTAR = v.number(QStringLiteral("TUTAR"));
        l.STOKADI = v.text(QStringLiteral("STOKADI"));
        l.MARKA = v.text(QStringLiteral("MARKA"));
        l.KDVORANI = v.number(QStringLiteral("KDVORANI"));
        l.PARABIRIMI = v.text(QStringLiteral("PARABIRIMI"));
        l.BIRIMCARPANI = v.number(QStringLiteral("BIRIMCARPANI"));
        l.IKINCIBIRIM = v.text(QStringLiteral("IKINCIBIRIM"));
        l.DOVIZKURU = v.number(QStringLiteral("DOVIZKURU"));
    };
    const int row = currentLine();
    if (row < m_ctl.note().lines.size())
        m_ctl.changeLine(row, apply);
    else if (m_ctl.addLine(v.text(QStringLiteral("STOKKODU"))))
        m_ctl.changeLine(static_cast<int>(m_ctl.note().lines.size()) - 1, apply);
    refresh();
}

void Tfrm_irsaliye::newStarted()
{
    edt_irsaliyeno->setFocus();
}

bool Tfrm_irsaliye::btn_iptalClick()
{
    const bool ok = m_ctl.IptalClick(true);
    refresh();
    return ok;
}

// Follows the same path as btn_iptalClick() but passes false where the button passes true. That
// flag is the whole difference between the two, so they cannot be merged without losing it.
bool Tfrm_irsaliye::IptalMenuClick()
{
    const bool ok = m_ctl.IptalClick(false);
    refresh();
    return ok;
}

bool Tfrm_irsaliye::btn_carikodClick()
{
    const bool ok = m_ctl.btn_carikodClick();
    refresh();
    return ok;
}

// The order of the table is the meaning of the number: 0 first, 1 previous, 2 next, 3 last. at()
// throws for a value outside 0 to 3; a negative one becomes a very large index through the cast
// and is rejected in the same way.
void Tfrm_irsaliye::navigateList(int where, const QString&)
{
    const std::array<bool (Tfrm_irsaliye::*)(), 4> moves = {&Tfrm_irsaliye::btn_ilkClick, &Tfrm_irsaliye::btn_geriClick,
                                                            &Tfrm_irsaliye::btn_ileriClick,
                                                            &Tfrm_irsaliye::btn_sonClick};
    (this->*moves.at(static_cast<size_t>(where)))();
}

bool Tfrm_irsaliye::btn_ilkClick()
{
    const bool ok = m_ctl.first();
    refresh();
    return ok;
}

bool Tfrm_irsaliye::btn_geriClick()
{
    const bool ok = m_ctl.previous();
    refresh();
    return ok;
}

bool Tfrm_irsaliye::btn_ileriClick()
{
    const bool ok = m_ctl.next();
    refresh();
    return ok;
}

bool Tfrm_irsaliye::btn_sonClick()
{
    const bool ok = m_ctl.last();
    refresh();
    return ok;
}

bool Tfrm_irsaliye::Faturalastir1Click()
{
    const bool ok = m_ctl.Faturalastir1Click();
    refresh();
    return ok;
}

void Tfrm_irsaliye::headerEdited()
{
    // The boxes lose their focus on a locked note too, and that raises editingFinished. Without
    // this test, moving through the boxes would write to a note that is not open for entry.
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    // Every typed date and number is read the program's one way; one that
    // does not read is refused at its box, which keeps the text and the
    // focus, and the header stays as it was.
    const QDate today = m_ctl.today();
    // Two results have to be kept apart: an empty optional means the text was refused and ends the
    // edit, while an optional holding an invalid date is a blank box, which is allowed.
    const std::optional<QDate> noteDate = shell::typedinput::date(edt_irsaliyetarihi, messages(), today);
    if (!noteDate) return;
    const std::optional<QDate> invoiceDate = shell::typedinput::date(edt_faturatarihi, messages(), today);
    if (!invoiceDate) return;
    const std::optional<QDate> due = shell::typedinput::date(edt_vadetarihi, messages(), today);
    if (!due) return;
    const std::optional<double> discount = shell::typedinput::number(edt_iskonto1, messages());
    if (!discount) return;
    // The header rates and the currency amount, each refused at its box when it does not read.
    std::optional<double> rates[5];
    // Boxes and results share their index, and the header assignments below depend on it: rates[0]
    // is the general discount, rates[1] the VAT rate, rates[2] and rates[3] the wanted profit and
    // discount rates, rates[4] the currency amount. A box inserted in the middle shifts the ones
    // after it.
    QLineEdit* const rateBoxes[5] = {edt_iskontoorani, edt_kdvorani, edt_istenenkarorani, edt_istenenIskontoorani,
                                     edt_dovizliturar};
    for (int i = 0; i < 5; ++i)
        if (!(rates[i] = shell::typedinput::number(rateBoxes[i], messages()))) return;
    // The header stores dates with a time, so a typed day becomes midnight of that day and a blank
    // box becomes a null value.
    const auto day = [](const QDate& d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); };
    // Reached only when all the boxes above were readable, and written in one changeHeader() call,
    // so the controller sees one complete header. Type, payment and account are missing here on
    // purpose of the flow: they go through setType(), setPayment() and btn_carikodClick().
    m_ctl.changeHeader([&](DeliveryNoteHeader& h) {
        h.IRSALIYEO = edt_irsaliyeno->text().trimmed();
        h.IRSALIYETARIHI = day(*noteDate);
        h.FATURANO = edt_faturano->text().trimmed();
        h.FATURATARIHI = day(*invoiceDate);
        h.FATURAOLUSTUR = edt_faturaolustur->currentText();
        h.SIPARISNO = edt_siparisno->text().trimmed();
        h.SATISTEMSILCISI = edt_satistemsilcisi->text().trimmed();
        h.OZELKOD = edt_ozelkod->text().trimmed();
        h.ACIKLAMA = edt_aciklama->text().trimmed();
        h.IOZELGRUBU = edt_iozelgrubu->text().trimmed();
        h.ODEMESEKLI = edt_odemesekli->text().trimmed();
        h.CARIADRES = edt_cariadres->text().trimmed();
        h.VDAIRESI = edt_vdairesi->text().trimmed();
        h.VNO = edt_vno->text().trimmed();
        // An emptied due date keeps the one the note has.
        if (due->isValid()) h.VADETARIHI = day(*due);
        h.ISKONTO1 = *discount;
        h.ISKONTOORANI = *rates[0];
        h.KDVORANI = *rates[1];
        h.ISTENENKARORANI = *rates[2];
        h.ISTENENISKONTOORANI = *rates[3];
        h.DOVIZLITURAR = *rates[4];
        h.DOVIZPARABIRIMI = edt_dovizparabirimi->currentText();
        h.DEPOKODU = edt_depokodu->text().trimmed();
        h.SEVKADRESI = edt_sevkadresi->text().trimmed();
        h.KILIT = chb_kilit->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    });
    refresh();
}

// Passes a typed cell to the controller. On the entry row a stock code alone has an effect, as it
// creates the line; on stored lines the other listed columns do. A change that fits neither case
// falls through to refresh(), which puts the note's value back into the cell.
void Tfrm_irsaliye::cxGrid1ItemChanged(QTableWidgetItem* item)
{
    if (m_refreshing || !item) return;
    const int row = item->row();
    // refresh() adds one row below the lines while the note is open. With three lines, row 3 is
    // that entry row and has no line behind it, so it must not be used as an index.
    const bool newRow = row >= m_ctl.note().lines.size();
    const QList<int> numbers{ColMiktar,    ColTutar,       ColIskonto1,    ColIskonto2,   ColKdv,
                             ColDovizKuru, ColOzelCarpan1, ColOzelCarpan2, ColOzelCarpan3};
    // Starts with a value so that text columns and the entry row, which skip the number check, can
    // pass the dereference below. For a number column it is replaced by what was typed, or emptied
    // when the text is refused, which ends the function.
    std::optional<double> typed = 0.0;
    if (!newRow && numbers.contains(item->column())) {
        typed = shell::DocumentLineGrid::typedNumber(item, messages());
        if (!typed) {
            refresh();
            return;
        }
    }
    const double value = *typed;
    switch (item->column()) {
        case ColStokKodu:
            if (newRow && !item->text().trimmed().isEmpty()) m_ctl.addLine(item->text().trimmed());
            break;
        case ColMiktar:
            // Quantity and price have methods of their own in the controller, and both typing and
            // pickLineValue() use setPrice() for a price. Going through changeLine() instead would
            // bypass whatever those methods do beyond setting the field.
            if (!newRow) m_ctl.setQuantity(row, value);
            break;
        case ColTutar:
            if (!newRow) m_ctl.setPrice(row, value);
            break;
        case ColIskonto1:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.ISKONTOORANI = value; });
            break;
        case ColIskonto2:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.ISKONTOORANI2 = value; });
            break;
        case ColKdv:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.KDVORANI = value; });
            break;
        case ColDovizKuru:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.DOVIZKURU = value; });
            break;
        case ColDepoKodu:
            // The cell's text is read inside the call, before the grid is refilled. refresh() may
            // replace the items of the grid, so item must not be used after it.
            if (!newRow) m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.DEPOKODU = item->text().trimmed(); });
            break;
        case ColOzelCarpan1:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.OZELCARPAN1 = value; });
            break;
        case ColOzelCarpan2:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.OZELCARPAN2 = value; });
            break;
        case ColOzelCarpan3:
            if (!newRow) m_ctl.changeLine(row, [value](DeliveryNoteLine& l) { l.OZELCARPAN3 = value; });
            break;
        case ColSiparisNo:
            if (!newRow) m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.SIPARISNO = item->text().trimmed(); });
            break;
        default:
            break;
    }
    // Runs for refused and ignored input as well as for accepted changes. It brings the line's
    // calculated columns and the totals up to date and adds a new entry row below a line just
    // created.
    refresh();
}

void Tfrm_irsaliye::refreshList()
{
    // The keys read so far, newest last, with the columns the list shows.
    const QList<qint64>& keys = m_ctl.list().keys();
    // Cleared before the query, so a failed read leaves no rows of an earlier list on the screen
    // next to the error message.
    cxGridListe->setRowCount(0);
    try {
        // Every listed note is counted, also those not read yet.
        lbl_irsaliyesayisi->setText(QString::number(m_ctl.list().count()));
        // constFirst() and constLast() below must not be called on an empty list, so the function
        // ends here once the count is shown.
        if (keys.isEmpty()) return;
        Database& db = m_session.db;
        Query q(db, db.defaultTransaction());
        q.prepare(
            QStringLiteral("select kayitno, irsaliyeo, irsaliyetarihi, cariunvan, geneltoplam, irsaliyedurumu "
                           "from irsaliye where sirketkodu = :s and kayitno between :a and :b order by kayitno"));
        q.bind(QStringLiteral("s"), shell::sqlValue(m_session.ctx.aktifsirketkodu));
        q.bind(QStringLiteral("a"), keys.constFirst());
        q.bind(QStringLiteral("b"), keys.constLast());
        q.execute();
        // The query takes the whole range between the first and the last key, which can include
        // notes the list does not have. With keys 5, 8 and 12 the database may also return 9, and
        // this set filters it out. The range covers all the keys only while they are in ascending
        // order.
        const QSet<qint64> listed(keys.cbegin(), keys.cend());
        int r = 0;
        while (q.next()) {
            if (!listed.contains(q.value(0).toLongLong())) continue;
            cxGridListe->insertRow(r);
            const QStringList cells{
                q.value(0).toString(), q.value(1).toString(),        displayformat::formatValue(q.value(2)),
                q.value(3).toString(), shown(q.value(4).toDouble()), q.value(5).toString()};
            for (int c = 0; c < cells.size(); ++c)
                cxGridListe->setItem(r, c, c == 0 || c == 4 ? figureCell(cells[c]) : new QTableWidgetItem(cells[c]));
            ++r;
        }
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Redraws the window from the controller and is the counterpart of the edit handlers. It must run
// through to its last line: an early return would leave m_refreshing set, and the handlers that
// test it would then ignore typing. Setting text in a line edit does not raise editingFinished, so
// the blocker is needed for the grid, whose cells report each change.
void Tfrm_irsaliye::refresh()
{
    m_refreshing = true;
    const QSignalBlocker blockGrid(cxGrid1);
    const DeliveryNoteHeader& h = m_ctl.header();
    const bool open = m_ctl.isOpenForEntry();
    showLock();
    // The caption of this window is red while locked.
    lbl_kilit->setStyleSheet(open ? QString() : QStringLiteral("color: red;"));
    edt_irsaliyeno->setText(h.IRSALIYEO);
    edt_irsaliyetarihi->setText(dateText(h.IRSALIYETARIHI));
    edt_Irsaliyeturu->setCurrentText(h.IRSALIYETURU);
    edt_acikkapali->setCurrentText(h.ACIKKAPALI);
    edt_carikod->setText(h.CARIKOD);
    edt_cariunvan->setText(h.CARIUNVAN);
    edt_cariadres->setText(h.CARIADRES);
    // Long titles and addresses show their beginning, as a card does.
    edt_cariunvan->setCursorPosition(0);
    edt_cariadres->setCursorPosition(0);
    edt_vdairesi->setText(h.VDAIRESI);
    edt_vno->setText(h.VNO);
    edt_faturano->setText(h.FATURANO);
    edt_faturatarihi->setText(dateText(h.FATURATARIHI));
    // Whatever is not exactly "E" counts as "H", an empty field included, so the box always shows
    // one of its two entries.
    edt_faturaolustur->setCurrentText(h.FATURAOLUSTUR == QLatin1String("E") ? QStringLiteral("E")
                                                                            : QStringLiteral("H"));
    edt_siparisno->setText(h.SIPARISNO);
    edt_satistemsilcisi->setText(h.SATISTEMSILCISI);
    edt_ozelkod->setText(h.OZELKOD);
    edt_aciklama->setText(h.ACIKLAMA);
    edt_iozelgrubu->setText(h.IOZELGRUBU);
    edt_odemesekli->setText(h.ODEMESEKLI);
    edt_vadetarihi->setText(dateText(h.VADETARIHI));
    edt_iskonto1->setText(shown(h.ISKONTO1));
    edt_iskontotutari->setText(shown(h.ISKONTOTUTARI));
    edt_iskontoorani->setText(shown(h.ISKONTOORANI));
    edt_kdvorani->setText(shown(h.KDVORANI));
    edt_dovizliturar->setText(shown(h.DOVIZLITURAR));
    // The box has no blank entry, so a note without a currency is shown as TL. The stored text is
    // trimmed first because the entry is found by comparing the whole text.
    edt_dovizparabirimi->setCurrentText(h.DOVIZPARABIRIMI.trimmed().isEmpty() ? QStringLiteral("TL")
                                                                              : h.DOVIZPARABIRIMI.trimmed());
    edt_istenenkarorani->setText(shown(h.ISTENENKARORANI));
    edt_istenenIskontoorani->setText(shown(h.ISTENENISKONTOORANI));
    edt_depokodu->setText(h.DEPOKODU);
    edt_sevkadresi->setText(h.SEVKADRESI);
    chb_kilit->setChecked(h.KILIT == QLatin1String("E"));
    // The "Ek Bilgi" boxes follow the lock as the header's do.
    for (QLineEdit* e : {edt_depokodu, edt_sevkadresi, edt_istenenkarorani, edt_istenenIskontoorani})
        e->setReadOnly(!open);
    chb_kilit->setEnabled(open);
    lbl_irsaliyedurumu->setText(h.IRSALIYEDURUMU);
    // The controller's level is first converted to the name used in the box's list. This can raise
    // currentTextChanged, which its handler ignores because m_refreshing is set.
    ComboBox1->setCurrentText(invoicing::InvoiceLineEntry::levelColumn(m_ctl.priceLevel()));
    chb_vademanuel->setVisible(open);
    btn_carikod->setEnabled(open);

    const QList<DeliveryNoteLine>& lines = m_ctl.note().lines;
    // An open note gets one row more than it has lines, for entering the next stock code. Three
    // lines give four rows while open and three while locked.
    const int rows = static_cast<int>(lines.size()) + (open ? 1 : 0);
    // The table tools, when present, frame the refill: beforeFill() comes before the row count and
    // the cells change, and apply() after the last cell is written, since the filter and the
    // groups depend on the new contents.
    EditGridTools* tools = shell::lineToolsOf(cxGrid1);
    if (tools) tools->beforeFill();
    cxGrid1->setRowCount(rows);
    const auto put = [this](int r, int c, const QString& text, bool editable) { cxGrid1->put(r, c, text, editable); };
    const QString priceFormat = m_ctl.settings().fiyatFormati();
    for (int r = 0; r < rows; ++r) {
        // The entry row is drawn from an empty line. Its number cells are left blank through
        // stored, as a default line would otherwise show a row of zeros.
        const bool stored = r < lines.size();
        const DeliveryNoteLine l = stored ? lines[r] : DeliveryNoteLine{};
        const auto number = [stored](double v, const QString& format = QStringLiteral("#,##0.00")) {
            return stored ? displayformat::formatNumber(v, format) : QString();
        };
        // The stock code is the one cell that can be typed on the entry row, and it is closed on
        // stored lines. To change the stock of a line, the picker is used instead. The other
        // editable columns are the reverse, open on stored lines and closed on the entry row.
        put(r, ColStokKodu, l.STOKKODU, open && !stored);
        put(r, ColStokAdi, l.STOKADI, false);
        put(r, ColMiktar, number(l.MIKTAR, displayformat::kindPattern(displayformat::FieldKind::Quantity)),
            open && stored);
        put(r, ColBirim, l.BIRIM, false);
        put(r, ColTutar, number(l.TUTAR, priceFormat), open && stored);
        put(r, ColParaBirimi, l.PARABIRIMI, false);
        put(r, ColDovizKuru, number(l.DOVIZKURU, QStringLiteral("#,##0.0000")), open && stored);
        put(r, ColIskonto1, number(l.ISKONTOORANI), open && stored);
        put(r, ColIskonto2, number(l.ISKONTOORANI2), open && stored);
        put(r, ColKdv, number(l.KDVORANI), open && stored);
        put(r, ColToplam, number(l.TOPLAMTUTAR), false);
        put(r, ColDepoKodu, l.DEPOKODU, open && stored);
        put(r, ColSiparisNo, l.SIPARISNO, open && stored);
        put(r, ColBirimFiyati, number(l.BIRIMFIYATI, priceFormat), false);
        put(r, ColBurut, number(l.BURUTTUTAR), false);
        put(r, ColIskontoTutari1, number(l.ISKONTOTUTARI), false);
        put(r, ColIskontoTutari2, number(l.ISKONTOTUTARI2), false);
        put(r, ColNet, number(l.NETTUTAR), false);
        put(r, ColKdvTutari, number(l.KDVTUTARI), false);
        put(r, ColDovizli, number(l.DOVIZLITUTAR), false);
        put(r, ColMarka, l.MARKA, false);
        put(r, ColGrupKodu, l.GRUPKODU, false);
        put(r, ColUretici, l.URETICI, false);
        put(r, ColBirimCarpani, number(l.BIRIMCARPANI, QStringLiteral("#,##0.####")), false);
        put(r, ColMiktar2, number(l.MIKTAR2), false);
        put(r, ColIkinciBirim, l.IKINCIBIRIM, false);
        // The special multipliers are typed where row 64 puts them into the line's arithmetic.
        const bool multipliers = open && stored && m_ctl.parameter(64) == QLatin1String("E");
        put(r, ColOzelCarpan1, number(l.OZELCARPAN1, QStringLiteral("#,##0.####")), multipliers);
        put(r, ColOzelCarpan2, number(l.OZELCARPAN2, QStringLiteral("#,##0.####")), multipliers);
        put(r, ColOzelCarpan3, number(l.OZELCARPAN3, QStringLiteral("#,##0.####")), multipliers);
        put(r, ColOzelToplam, number(l.OZELTOPLAM, QStringLiteral("#,##0.####")), false);
        put(r, ColOzelAlan, l.OZELALAN, false);
        put(r, ColVadeTarihi, stored ? displayformat::formatDate(l.VADETARIHI.date()) : QString(), false);
        put(r, ColAlisIskonto, number(l.ALISISKONTOOARANI), false);
        put(r, ColAlisBirimFiyati, number(l.ALISBIRIMFIYATI, priceFormat), false);
        put(r, ColAlisDovizKuru, number(l.ALISDOVIZKURU, QStringLiteral("#,##0.0000")), false);
        put(r, ColAlisToplam, number(l.ALISTOPLAMTUTARI), false);
        put(r, ColAlisVadeGun, number(l.ALISVADEGUN, QStringLiteral("#,##0")), false);
        put(r, ColAlimVadeTarihi, stored ? displayformat::formatDate(l.ALIMVADETARIHI.date()) : QString(), false);
        put(r, ColVadeGunFarki, number(l.VADEGUNFARKI, QStringLiteral("#,##0")), false);
        put(r, ColVadeliTutar, number(l.VADELITUTAR), false);
        put(r, ColSatisVadeGun, number(l.SATISVADEGUN, QStringLiteral("#,##0")), false);
        put(r, ColKarTutari, number(l.KARTUTARI), false);
        put(r, ColKarOrani, number(l.KARORANI), false);
        put(r, ColMuhasebeKodu, l.MUHASEBEKODU, false);
        paintLine(r, l);
    }
    // "Secilenleri Getir" holds while the same note keeps the same lines.
    if (!m_onlyRows.isEmpty() && (m_onlyNote != h.KAYITNO || m_onlyLineCount != lines.size())) m_onlyRows.clear();
    // The table tools show the lines their filter keeps, under their groups; the selected lines narrow them further.
    if (tools) tools->apply();
    // With table tools present this loop only hides further rows; showing one here would undo
    // their filter. Without them it sets both states, so rows hidden earlier come back when the
    // selection is dropped. The entry row is not part of m_onlyRows and is therefore hidden too
    // while the selection holds.
    for (int r = 0; r < rows; ++r) {
        const bool left = !m_onlyRows.isEmpty() && !m_onlyRows.contains(r);
        if (left || !tools) cxGrid1->setRowHidden(r, left);
    }
    // Count and quantity cover all lines of the note, also those a filter or a selection hides at
    // the moment.
    double quantity = 0.0;
    for (const DeliveryNoteLine& l : lines) quantity += l.MIKTAR;
    Label27->setText(QStringLiteral("İrsaliyede %1 Kalem").arg(lines.size()));
    Label29->setText(
        QStringLiteral("Miktar: ") +
        displayformat::formatNumber(quantity, displayformat::kindPattern(displayformat::FieldKind::Quantity)));
    lbl_malzemetutari->setText(QStringLiteral("Malzeme: ") + shown(h.MALZEMETUTARI));
    lbl_kdvtutari->setText(QStringLiteral("KDV: ") + shown(h.KDVTUTARI));
    lbl_geneltoplam->setText(QStringLiteral("Genel Toplam: ") + shown(h.GENELTOPLAM));

    invoicing::showCurrencyTotals(*cxGridTtutarlari, m_ctl.currencyTotals(), m_ctl.header().DOVIZPARABIRIMI);
    lbl_kurlar->setText(QStringLiteral("USD %1   EURO %2   (Günün kurları: USD %3   EURO %4)")
                            .arg(shell::DayRate::shown(m_ctl.usdRate()), shell::DayRate::shown(m_ctl.euroRate()),
                                 shell::DayRate::shown(m_session.ctx.dolarkuru),
                                 shell::DayRate::shown(m_session.ctx.eurokuru)));
    edt_alistoplamtutari->setText(shown(h.ALISTOPLAMTUTARI));
    edt_kartutari->setText(shown(h.KARTUTARI));
    edt_karorani->setText(shown(h.KARORANI));
    edt_vadelitutar->setText(shown(h.VADELITUTAR));
    edt_vadetutarfarki->setText(shown(h.VADETUTARFARKI));
    edt_vadegunfarki->setText(shown(h.VADEGUNFARKI));
    edt_alimvadetarihi->setText(dateText(h.ALIMVADETARIHI));
    edt_ortalamavade->setText(m_ctl.ortalamaVade());
    edt_gunsayisi->setText(m_ctl.gunSayisi());
    showStatusText(lbl_bakiye, m_ctl.balancePanels().join(QStringLiteral("   ")));
    showStatusText(lbl_stokbilgi, m_ctl.stockPanels().join(QStringLiteral("   ")));
    // Replaces whatever the status bar showed before, including a stock warning left by
    // quantityTyped(), so a warning about text being typed does not outlive the edit.
    if (m_ctl.statusText().isEmpty())
        statusBar->clearMessage();
    else
        statusBar->showMessage(m_ctl.statusText());
    // The list costs a query, so it is read again only while its tab is in front. Switching to the
    // tab later reads it through currentChanged.
    if (PageControl1->currentIndex() == 2) refreshList();
    applyLinks();
    m_refreshing = false;
}

// Must be called during refresh(), after the cells are written: the items have to exist, and
// changing an item's colours raises itemChanged, which is held back there. The empty brushes
// restore the normal colours; without them a cell would stay red after its zero was corrected. The
// entry row is never marked.
void Tfrm_irsaliye::paintLine(int row, const DeliveryNoteLine& line)
{
    // A quantity of nothing is red; so is a price of nothing on a note that becomes an invoice.
    const bool stored = row < m_ctl.note().lines.size();
    const bool noQuantity = stored && line.MIKTAR == 0.0;
    const bool noPrice = stored && line.TUTAR == 0.0 && m_ctl.header().FATURAOLUSTUR == QLatin1String("E");
    for (const auto& [column, red] : {std::pair{ColMiktar, noQuantity}, std::pair{ColTutar, noPrice}}) {
        QTableWidgetItem* item = cxGrid1->item(row, column);
        if (!item) continue;
        item->setBackground(red ? QBrush(Qt::red) : QBrush());
        item->setForeground(red ? QBrush(Qt::white) : QBrush());
    }
}

// Returns indexes of stored, visible lines in ascending order, each once. The selection model
// reports single cells, so two selected cells in row 4 and one in row 1 give 1 and 4. The entry
// row is left out, and the result is empty when it is the current row and no line is selected.
QList<int> Tfrm_irsaliye::selectedLines() const
{
    QList<int> rows;
    const qsizetype lines = m_ctl.note().lines.size();
    for (const QModelIndex& i : cxGrid1->selectionModel()->selectedIndexes())
        if (i.row() < lines && !rows.contains(i.row()) && !cxGrid1->isRowHidden(i.row())) rows << i.row();
    // The current line counts as selected while the grid selects one line at a time.
    if (rows.isEmpty() && cxGrid1->currentRow() >= 0 && cxGrid1->currentRow() < lines &&
        !cxGrid1->isRowHidden(cxGrid1->currentRow()))
        rows << cxGrid1->currentRow();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Narrows the grid to the selected lines. The rows are kept as plain numbers, so note key and line
// count are stored with them: after going from five lines to four, row 3 could be a different
// line, and refresh() drops the selection. Calling it with nothing selected shows all lines again
// and returns false.
bool Tfrm_irsaliye::SecilenleriGetir1Click()
{
    m_onlyRows = selectedLines();
    m_onlyNote = m_ctl.header().KAYITNO;
    m_onlyLineCount = m_ctl.note().lines.size();
    refresh();
    return !m_onlyRows.isEmpty();
}

// The indexes are taken before the call and refer to the note as it stands then. As
// selectedLines() leaves out hidden rows, lines a filter keeps off the screen are not removed
// along with the visible ones.
bool Tfrm_irsaliye::SecilenleriSil1Click()
{
    const bool removed = m_ctl.removeLines(selectedLines());
    refresh();
    return removed;
}

bool Tfrm_irsaliye::pickLineValue(int row, int column)
{
    if (!m_ctl.isOpenForEntry()) return false;
    // The stock columns are handled before the row is checked, because a stock can also be picked
    // on the entry row, where no line exists. The flag tells pickStock() whether the name column
    // was clicked. The columns below need a stored line.
    if (column == ColStokKodu || column == ColStokAdi) return pickStock(column == ColStokAdi);
    const QList<DeliveryNoteLine>& lines = m_ctl.note().lines;
    if (row < 0 || row >= lines.size()) return false;
    if (column == ColDovizKuru) {
        // The picker is given the date as the box shows it, together with the note's type. A
        // missing picker and a cancelled choice both end here without changing the line.
        const std::optional<double> rate =
            m_links.pickRate ? m_links.pickRate(edt_irsaliyetarihi->text(), m_ctl.header().IRSALIYETURU) : std::nullopt;
        if (!rate) return false;
        const bool taken = m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.DOVIZKURU = *rate; });
        refresh();
        return taken;
    }
    if (column == ColSiparisNo) {
        const std::optional<QString> number = m_links.pickOrderNumber ? m_links.pickOrderNumber() : std::nullopt;
        if (!number) return false;
        const bool taken = m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.SIPARISNO = number->trimmed(); });
        refresh();
        return taken;
    }
    // The picked values: prices the stock was invoiced at, currencies, VAT rates and warehouses of the notes.
    shell::DistinctValueRequest request;
    // Prices come from the invoice lines and are narrowed to this line's stock code; currency, VAT
    // rate and warehouse come from the delivery-note lines without such a filter. A column without
    // a list of values ends with false before a picker is opened.
    if (column == ColTutar) {
        request.tablo = QStringLiteral("faturahareketi");
        request.alan = QStringLiteral("TUTAR");
        request.filtrealan1 = QStringLiteral("stokkodu");
        request.filtredeger1 = lines[row].STOKKODU;
    } else if (column == ColParaBirimi || column == ColKdv) {
        request.tablo = QStringLiteral("irsaliyehareketi");
        request.alan = column == ColKdv ? QStringLiteral("Kdvorani") : QStringLiteral("parabirimi");
    } else if (column == ColDepoKodu) {
        request.tablo = QStringLiteral("irsaliyehareketi");
        request.alan = QStringLiteral("DEPOKODU");
    } else {
        return false;
    }
    if (!m_links.pickValue) return false;
    const std::optional<QString> picked = m_links.pickValue(request);
    if (!picked) return false;
    const QString& value = *picked;
    bool taken = false;
    if (column == ColParaBirimi) {
        taken = m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.PARABIRIMI = value.trimmed(); });
    } else if (column == ColDepoKodu) {
        taken = m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.DEPOKODU = value.trimmed(); });
    } else {
        // The picker returns text, so price and VAT rate are converted here. Text that is not a
        // number changes nothing and leaves taken false. A picked price goes through setPrice(),
        // the same way as a typed one.
        bool ok = false;
        const double number = displayformat::parseNumber(value.trimmed(), &ok);
        if (ok && column == ColTutar) taken = m_ctl.setPrice(row, number);
        if (ok && column == ColKdv) taken = m_ctl.changeLine(row, [&](DeliveryNoteLine& l) { l.KDVORANI = number; });
    }
    refresh();
    return taken;
}

// Offers the values other notes hold in one header column and puts the chosen one into this note.
// The column name comes from the constructor's list of boxes and decides both what is queried and
// which field is set.
bool Tfrm_irsaliye::pickHeaderValue(const QString& column)
{
    if (!m_links.pickValue) return false;
    shell::DistinctValueRequest request;
    request.tablo = QStringLiteral("irsaliye");
    request.alan = column;
    // The delivery addresses of the note's account only (all notes' while it has none).
    if (column == QLatin1String("SEVKADRESI")) {
        request.filtrealan1 = QStringLiteral("carikod");
        request.filtredeger1 = m_ctl.header().CARIKOD.trimmed();
    }
    const std::optional<QString> picked = m_links.pickValue(request);
    // A locked note takes nothing; the picker still showed the values.
    if (!picked || !m_ctl.isOpenForEntry()) return false;
    const QString& value = *picked;
    bool taken = false;
    if (column == QLatin1String("IRSALIYETURU")) {
        taken = m_ctl.setType(value);
    } else if (column == QLatin1String("ACIKKAPALI")) {
        taken = m_ctl.setPayment(value);
    } else {
        // Connects a column name with the header field it fills. A column added to the boxes in
        // the constructor needs an entry here as well, unless it has a branch above as type and
        // payment do; otherwise its picker opens but the choice is not stored and the function
        // returns false.
        static const QList<QPair<QString, QString DeliveryNoteHeader::*>> texts{
            {QStringLiteral("SATISTEMSILCISI"), &DeliveryNoteHeader::SATISTEMSILCISI},
            {QStringLiteral("OZELKOD"), &DeliveryNoteHeader::OZELKOD},
            {QStringLiteral("ACIKLAMA"), &DeliveryNoteHeader::ACIKLAMA},
            {QStringLiteral("IOZELGRUBU"), &DeliveryNoteHeader::IOZELGRUBU},
            {QStringLiteral("DEPOKODU"), &DeliveryNoteHeader::DEPOKODU},
            {QStringLiteral("SEVKADRESI"), &DeliveryNoteHeader::SEVKADRESI},
        };
        for (const auto& [name, field] : texts)
            if (name == column) taken = m_ctl.changeHeader([&, f = field](DeliveryNoteHeader& h) { h.*f = value; });
    }
    refresh();
    return taken;
}

// Fetches the figures for the stock warning once, when typing starts, so that quantityTyped() can
// judge each keystroke from them. The old check is cleared first: if fetching fails, the error is
// reported and an empty check remains instead of the one for the line edited before.
void Tfrm_irsaliye::quantityEditStarted(int row)
{
    m_typedCheck = {};
    runReportingErrors(messages(), [&] { m_typedCheck = m_ctl.typedQuantityCheck(row); });
}

// Three outcomes: a warning is shown, no warning clears the bar, and a check that does not apply
// to the line leaves the bar alone. The last case keeps a message from elsewhere on the screen
// while a quantity is typed. The note itself is not changed here; that happens when the cell is
// committed.
void Tfrm_irsaliye::quantityTyped(const QString& text)
{
    const std::optional<QString> warning = m_typedCheck.warning(text);
    if (warning)
        statusBar->showMessage(*warning);
    else if (m_typedCheck.applies)
        statusBar->clearMessage();
}

}  // namespace nor::orders
