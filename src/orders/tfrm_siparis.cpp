/*
 * Builds the order window and keeps its boxes and line grid in step with the order that m_ctl
 * holds. An edit in a box or cell is read by headerEdited or cxGrid1ItemChanged, handed to m_ctl
 * and painted back by refresh, so what the user sees after an edit is what the controller kept.
 * The flag m_refreshing, with signal blockers, stops that painting from being taken for typing.
 * Menu commands and buttons mostly ask m_ctl for the work and pass its answer to run. The window
 * puts itself on the list of open documents when shown and leaves it when it closes or is
 * destroyed.
 */
#include "tfrm_siparis.h"
#include "orderprint.h"

#include "captionfiles.h"
#include "programfiles.h"
#include "reportoutputs.h"

#include "documentlookups.h"
#include "documentwindowcommands.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "editgridtools.h"
#include "elidedlabel.h"
#include "fieldkind.h"
#include "frameparameters.h"
#include "invoicelineentry.h"
#include "linecolumnswitches.h"
#include "messages.h"
#include "moduleopener.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "quickmenu.h"
#include "recordframe.h"
#include "requests/stockrequests.h"
#include "sqltext.h"
#include "tabletools.h"
#include "typedinput.h"
#include "windowcommand.h"
#include "windowrules.h"
#include "wrappingrow.h"

#include <array>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

/// Quantities as every list shows them.
const QString kQuantity = displayformat::kindPattern(displayformat::FieldKind::Quantity);

// The pattern asks for two decimals even on whole amounts, for the header totals as for Iskonto1.
// headerEdited reads the Iskonto1 text back through typedinput::number, so whatever pattern stands
// here must give a text which that reader accepts.
QString shown(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}

// A missing date shows as an empty box instead of some default day. Only the day is shown; when
// headerEdited reads the box back it stores midnight of that day, so a time of day in these fields
// does not outlive an edit of the header.
QString dateText(const QDateTime& d)
{
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

/// A double-click on a box runs `slot`.
class DoubleClick : public QObject {
public:
    // The parent owns the filter and need not be the box it watches. The constructor of the window
    // passes the window itself, which the slot also captures, so the filter ends with the object
    // its slot works on. The slot must hold a callable, as calling an empty std::function throws.
    DoubleClick(QObject* parent, std::function<void()> slot) : QObject(parent), m_slot(std::move(slot)) {}

protected:
    // Returning true ends the double-click here, so a line edit does not also select the word
    // under the pointer. Any other event goes on to the base filter and reaches the box as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_slot();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_slot;
};

/// The account and stock cards open as their main-menu commands do.
shell::WindowRequest accountCards()
{
    return shell::WindowRequest::command(QStringLiteral("Cari"), QStringLiteral("Tfrm_firma_girisi"));
}

shell::WindowRequest stockCards()
{
    return shell::WindowRequest::command(QStringLiteral("Stok"), QStringLiteral("Tfrm_stok_girisi"));
}

using toolbar::button;

}  // namespace

// Called while the base class is being constructed, before m_session, m_ctl or any widget exists.
// It may therefore build its answer from constants and static functions alone and must not touch a
// member of the window.
shell::ModuleWindowDefinition Tfrm_siparis::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = kOrderModule;
    d.windowKey = kOrderModule;
    d.caption = QStringLiteral("Sipariş");
    d.parameters = OrderSettings::definitions();
    d.longParameterPositions = OrderSettings::longPositions();
    d.gridLayoutFile = QStringLiteral("SIPARISTABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.locked = ordertext::kLockedCaption;
    d.texts.open = ordertext::kOpenCaption;
    d.texts.saveWhileLocked = ordertext::kSaveWhileLocked;
    d.texts.saved = ordertext::kSaved;
    d.showsGrid = false;
    // The two panel names are the object names that buildCommands gives to empty widgets in its
    // button bar, as places for the navigator and the close button. A name changed here has to be
    // changed there too.
    d.shared = {shell::shared::navigator(QStringLiteral("pnl_gezinti")),
                // The button closes as the menu's "Kapat" (Ctrl+K), which keeps the key.
                shell::shared::close()
                    .withKey(QKeySequence())
                    .onBar(QStringLiteral("pnl_kapat"), QStringLiteral("btn_kapat"))
                    .withHint(QStringLiteral("Kapat Ctrl+K"))};
    return d;
}

// The steps depend on each other. The widgets come first, then the tables that pair boxes with
// OrderHeader fields, then the connections that loop over those tables, and buildCommands last,
// since it hangs actions on cxGrid1 and edt_siparisno. A box put into a table after the loops
// would still be painted by refresh, but its edits would not reach headerEdited.
Tfrm_siparis::Tfrm_siparis(shell::Session& session, Messages& messages, QWidget* parent)
    : DocumentWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_ctl(session.db, messages, session.ctx)
{
    setObjectName(QStringLiteral("frm_siparis"));
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("order.txt"), QStringLiteral("order.txt"),
                                                    QStringLiteral("order.txt")) +
                   shell::CaptionFiles::menuFiles());
    // Stands only until loadData writes the title that carries the company code.
    setWindowTitle(QStringLiteral("Sipariş - Teklif"));
    // The header boxes take the widths of the order's column list.
    const columns::ColumnList widths = OrderRepository::columnWidths().at(0);
    PageControl1 = new QTabWidget(this);
    auto* entry = new QWidget(PageControl1);
    auto* entryLayout = new QVBoxLayout(entry);

    auto* left = new QFormLayout;
    edt_siparisturu = new QComboBox(panel);
    edt_siparisturu->addItems(
        {ordertype::kSatisSiparisi, ordertype::kAlimSiparisi, ordertype::kSatisTeklifi, ordertype::kAlimTeklifi});
    edt_siparisno = columnBox(panel, widths, u"SIPARISNO");
    edt_siparisno->setToolTip(QStringLiteral("Sonraki Sipariş Nosunu Ver  Ctrl+A"));
    edt_siparistarihi = dateBox(panel);
    edt_carikod = columnBox(panel, widths, u"CARIKOD");
    // The account code and title are shown, not typed: they are read-only and headerEdited does
    // not read them back. The account is chosen through btn_carikod. The address below stays
    // editable and is written back with the rest of the header.
    edt_carikod->setReadOnly(true);
    btn_carikod = new QPushButton(QStringLiteral("..."), panel);
    btn_carikod->setToolTip(QStringLiteral("Cari Kod Arama"));
    edt_cariunvan = new QLineEdit(panel);
    edt_cariunvan->setReadOnly(true);
    edt_cariadres = columnBox(panel, widths, u"CARIADRES");
    // Created in the order of the screen: the tab key follows it.
    edt_vdairesi = columnBox(panel, widths, u"VDAIRESI");
    edt_vno = columnBox(panel, widths, u"VNO");
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_carikod);
    account->addWidget(edt_cariunvan, 1);
    ComboBox1 = new QComboBox(panel);
    // refresh selects the current level by the text that levelColumn returns. This box is not
    // editable, so the text must be one of the items added here; with no match setCurrentText
    // leaves the old choice standing.
    ComboBox1->addItems(priceLevels());
    chb_carihareket = new QCheckBox(QStringLiteral("Sipariş Tutarını Cari Hareket Olarak İşle"), this);
    left->addRow(QStringLiteral("Sipariş Türü"), edt_siparisturu);
    left->addRow(QStringLiteral("Sipariş No"), edt_siparisno);
    left->addRow(QStringLiteral("Sipariş Tarihi"), edt_siparistarihi);
    left->addRow(QStringLiteral("Cari"), account);
    left->addRow(QStringLiteral("Adres"), edt_cariadres);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(edt_vdairesi, 1);
    taxRow->addWidget(new QLabel(QStringLiteral("V.No"), panel));
    taxRow->addWidget(edt_vno, 1);
    left->addRow(QStringLiteral("V.Dairesi"), taxRow);
    left->addRow(QStringLiteral("Fiyat"), ComboBox1);
    left->addRow(QString(), chb_carihareket);
    chb_stokaciklama = new QCheckBox(QStringLiteral("Stok Adı Yerine Acıklamasını Getir"), panel);
    chb_ozelkodno = new QCheckBox(QStringLiteral("Özel Alana Stoktan Kodnoyu At"), panel);
    chb_ozelaciklama = new QCheckBox(QStringLiteral("Özel Alana Stok Acıklamasını Getir"), panel);
    for (QCheckBox* c : {chb_stokaciklama, chb_ozelkodno, chb_ozelaciklama}) left->addRow(QString(), c);

    auto* right = new QFormLayout;
    edt_faturano = columnBox(panel, widths, u"FATURANO");
    edt_faturatarihi = dateBox(panel);
    // The column is spelled IRSALIYEO here and in OrderHeader, one letter short of the box's name.
    // The width is asked for by column name, so the spelling has to stay as the column list has
    // it.
    edt_irsaliyeno = columnBox(panel, widths, u"IRSALIYEO");
    edt_irsaliyetarihi = dateBox(panel);
    edt_sozelgrubu = columnBox(panel, widths, u"SOZELGRUBU");
    edt_satistemsilcisi = columnBox(panel, widths, u"SATISTEMSILCISI");
    for (QLineEdit* e : {edt_faturano, edt_irsaliyeno})
        e->setToolTip(QStringLiteral("Otomatik No ve Tarih Vermesi için Cift Tıklayın"));
    auto* invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(edt_faturano);
    invoiceRow->addWidget(edt_faturatarihi);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(edt_irsaliyeno);
    noteRow->addWidget(edt_irsaliyetarihi);
    edt_aciklama = columnBox(panel, widths, u"ACIKLAMA");
    edt_ozelkod = columnBox(panel, widths, u"OZELKOD");
    edt_konu = columnBox(panel, widths, u"KONU");
    edt_baslik = columnBox(panel, widths, u"BASLIK");
    edt_vadetarihi = dateBox(panel);
    edt_iskonto1 = new QLineEdit(panel);
    edt_sonuc = new QComboBox(panel);
    // The list offers the results; any other text may be typed (an approved order's "Tedarikte" among them).
    edt_sonuc->setEditable(true);
    // setEditable has to come before this: a combo box that is not editable has no line edit and
    // lineEdit() returns null. The limit keeps a typed result within the width of the SONUC
    // column; the same order is kept for edt_odemesekli below.
    edt_sonuc->lineEdit()->setMaxLength(columnWidth(widths, u"SONUC"));
    edt_sonuc->addItems({orderresult::kBeklemede, orderresult::kTedarikte, orderresult::kOlumlu, orderresult::kOlumsuz,
                         orderresult::kIptal});
    lbl_siparisdurumu = new QLabel(panel);
    right->addRow(QStringLiteral("Fat. No-Tarih"), invoiceRow);
    right->addRow(QStringLiteral("İrs.No-Tarihi"), noteRow);
    right->addRow(QStringLiteral("Özel Grup Kodu"), edt_sozelgrubu);
    right->addRow(QStringLiteral("Satış Temsilcisi"), edt_satistemsilcisi);
    right->addRow(QStringLiteral("Acıklama"), edt_aciklama);
    right->addRow(QStringLiteral("Özel Kod"), edt_ozelkod);
    right->addRow(QStringLiteral("Iskonto1"), edt_iskonto1);
    right->addRow(QStringLiteral("Sonuc"), edt_sonuc);
    right->addRow(QStringLiteral("Durum"), lbl_siparisdurumu);
    // Giving panel as the parent installs this as the panel's layout, so panel must not have one
    // already. The widgets in the two form layouts become children of panel in the process,
    // including chb_carihareket, which was created with the window as its parent.
    auto* header = new QHBoxLayout(panel);
    header->addLayout(left, 1);
    header->addLayout(right, 1);
    // The frame's entry panel becomes the "Genel" tab; the other two tabs
    // follow the lock with it (see refresh), their texts readable when locked.
    HeaderTabs = new QTabWidget(this);
    // The cast is not checked at run time, so it holds only while the frame's top layout is a
    // QVBoxLayout. buildCommands and the insertion of PageControl1 below rest on the same
    // condition.
    auto* frameLayout = static_cast<QVBoxLayout*>(this->layout());
    // The place is looked up while panel is still in the frame's layout. Once addTab has taken
    // panel away, indexOf would return -1 and insertWidget would put the tabs at the very end
    // instead of where the panel stood.
    frameLayout->insertWidget(frameLayout->indexOf(panel), HeaderTabs);
    // This page must stay the first tab. refresh enables and disables the pages from index 1 on,
    // and BasaDon1Click goes to index 0 to reach edt_siparisturu.
    HeaderTabs->addTab(panel, QStringLiteral("Genel"));
    // The header takes what it needs; the line grid below gets the rest.
    HeaderTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // "Acıklamalar": the five note lines, subject, heading, contact, payment form, due date.
    auto* notesPage = new QWidget(HeaderTabs);
    auto* notes = new QFormLayout(notesPage);
    edt_aciklama1 = columnBox(notesPage, widths, u"ACIKLAMA1");
    edt_aciklama2 = columnBox(notesPage, widths, u"ACIKLAMA2");
    edt_aciklama3 = columnBox(notesPage, widths, u"ACIKLAMA3");
    edt_aciklama4 = columnBox(notesPage, widths, u"ACIKLAMA4");
    edt_aciklama5 = columnBox(notesPage, widths, u"ACIKLAMA5");
    edt_firmayetkilisi = columnBox(notesPage, widths, u"FIRMAYETKILISI");
    edt_firmatel = columnBox(notesPage, widths, u"FIRMATEL");
    edt_firmafax = columnBox(notesPage, widths, u"FIRMAFAX");
    edt_firmemail = columnBox(notesPage, widths, u"FIRMEMAIL");
    edt_odemesekli = new QComboBox(notesPage);
    edt_odemesekli->setEditable(true);
    edt_odemesekli->lineEdit()->setMaxLength(columnWidth(widths, u"ODEMESEKLI"));
    // The empty first entry lets the user take a payment form back to none from the list. The box
    // is editable, so refresh can show a stored text that is not among these entries.
    edt_odemesekli->addItems({QString(), QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                              QStringLiteral("Senet"), QStringLiteral("Havale")});
    const QList<QLineEdit*> noteLines{edt_aciklama1, edt_aciklama2, edt_aciklama3, edt_aciklama4, edt_aciklama5};
    // The index starts at 0 and the captions at 1, so edt_aciklama1 at index 0 gets the caption
    // "Acıklama 1" and edt_aciklama5 at index 4 gets "Acıklama 5".
    for (int i = 0; i < noteLines.size(); ++i) notes->addRow(QStringLiteral("Acıklama %1").arg(i + 1), noteLines[i]);
    notes->addRow(QStringLiteral("Konu"), edt_konu);
    notes->addRow(QStringLiteral("Başlık"), edt_baslik);
    notes->addRow(QStringLiteral("Yetkili"), edt_firmayetkilisi);
    auto* phones = new QHBoxLayout;
    phones->addWidget(edt_firmatel);
    phones->addWidget(new QLabel(QStringLiteral("Fax"), notesPage));
    phones->addWidget(edt_firmafax);
    notes->addRow(QStringLiteral("Telefon"), phones);
    notes->addRow(QStringLiteral("E-Mail"), edt_firmemail);
    notes->addRow(QStringLiteral("Ödeme Şekli"), edt_odemesekli);
    notes->addRow(QStringLiteral("Vade Tarihi"), edt_vadetarihi);
    HeaderTabs->addTab(notesPage, QStringLiteral("Acıklamalar"));

    // "Ek Bilgi": procurement, dispatch, approval and reminder, warehouse,
    // delivery address, purchase and profit totals, lock.
    auto* morePage = new QWidget(HeaderTabs);
    auto* more = new QFormLayout(morePage);
    const auto moreDate = [morePage] { return dateBox(morePage); };
    edt_temintarihi = moreDate();
    edt_sevksekli = columnBox(morePage, widths, u"SEVKSEKLI");
    edt_sevktarihi = moreDate();
    chb_onay = new QCheckBox(QStringLiteral("Onaylandı"), morePage);
    edt_onayveren = columnBox(morePage, widths, u"ONAYVEREN");
    edt_onaytarihi = moreDate();
    chb_uyarivarmi = new QCheckBox(QStringLiteral("Hatırlat"), morePage);
    edt_uyaritarihi = moreDate();
    edt_depokodu = columnBox(morePage, widths, u"DEPOKODU");
    edt_sevkadresi = columnBox(morePage, widths, u"SEVKADRESI");
    edt_olmamasebebi = columnBox(morePage, widths, u"OLMAMASEBEBI");
    edt_ekaciklama = columnBox(morePage, widths, u"EKACIKLAMA");
    // These boxes only display amounts kept in the header: refresh fills them and headerEdited
    // leaves them out. They are read-only and take no focus, so the tab key passes over them.
    const auto totalBox = [morePage](const char* name) {
        auto* e = new QLineEdit(morePage);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edt_alistoplamtutari = totalBox("edt_alistoplamtutari");
    edt_kartutari = totalBox("edt_kartutari");
    edt_karorani = totalBox("edt_karorani");
    chb_kilit = new QCheckBox(QStringLiteral("Kilitli"), morePage);
    const auto pair = [morePage](QWidget* a, const QString& caption, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(new QLabel(caption, morePage));
        row->addWidget(b);
        return row;
    };
    more->addRow(QStringLiteral("Temin Tarihi"), edt_temintarihi);
    more->addRow(QStringLiteral("Sevk Şekli"), pair(edt_sevksekli, QStringLiteral("Sevk Tarihi"), edt_sevktarihi));
    auto* approval = pair(chb_onay, QStringLiteral("Onay Veren"), edt_onayveren);
    approval->addWidget(new QLabel(QStringLiteral("Onay Tarihi"), morePage));
    approval->addWidget(edt_onaytarihi);
    more->addRow(QStringLiteral("Onay"), approval);
    more->addRow(QStringLiteral("Uyarı"), pair(chb_uyarivarmi, QStringLiteral("Uyarı Tarihi"), edt_uyaritarihi));
    more->addRow(QStringLiteral("Depo Kodu"), edt_depokodu);
    more->addRow(QStringLiteral("Sevk Adresi"), edt_sevkadresi);
    more->addRow(QStringLiteral("Olmama Sebebi"), edt_olmamasebebi);
    more->addRow(QStringLiteral("Ek Acıklama"), edt_ekaciklama);
    // "26-Toplam Alış-Kar Tutarını Gö" hides the purchase and profit totals
    // with their labels on "H".
    auto* purchaseLabel = new QLabel(QStringLiteral("Alış Toplam Tutar"), morePage);
    auto* profitLabel = new QLabel(QStringLiteral("Kar Tutarı"), morePage);
    auto* rateLabel = new QLabel(QStringLiteral("Kar Orani"), morePage);
    purchaseLabel->setBuddy(edt_alistoplamtutari);
    profitLabel->setBuddy(edt_kartutari);
    rateLabel->setBuddy(edt_karorani);
    auto* profits = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{edt_alistoplamtutari, profitLabel, edt_kartutari, rateLabel, edt_karorani})
        profits->addWidget(w);
    more->addRow(purchaseLabel, profits);
    // The labels are listed beside their boxes because hiding a line edit does not hide the label
    // next to it. applyColumnSwitches reads this table once the settings are there, so nothing is
    // hidden yet at this point.
    m_headerBoxes = {{26,
                      shell::ShownUnless::H,
                      {purchaseLabel, edt_alistoplamtutari, profitLabel, edt_kartutari, rateLabel, edt_karorani}}};
    more->addRow(QString(), chb_kilit);
    HeaderTabs->addTab(morePage, QStringLiteral("Ek Bilgi"));
    for (QWidget* page : {notesPage, morePage}) page->setPalette(panel->palette());

    // Each pair ties a box to the header field of the same meaning. One entry here is enough for a
    // plain text field: the loops below connect the box, refresh paints it and headerEdited stores
    // its text untrimmed. Fields that need trimming, such as SIPARISNO and FATURANO, are handled
    // by name in those two methods instead.
    m_textBoxes = {{edt_aciklama1, &OrderHeader::ACIKLAMA1},
                   {edt_aciklama2, &OrderHeader::ACIKLAMA2},
                   {edt_aciklama3, &OrderHeader::ACIKLAMA3},
                   {edt_aciklama4, &OrderHeader::ACIKLAMA4},
                   {edt_aciklama5, &OrderHeader::ACIKLAMA5},
                   {edt_firmayetkilisi, &OrderHeader::FIRMAYETKILISI},
                   {edt_firmatel, &OrderHeader::FIRMATEL},
                   {edt_firmafax, &OrderHeader::FIRMAFAX},
                   {edt_firmemail, &OrderHeader::FIRMEMAIL},
                   {edt_sevksekli, &OrderHeader::SEVKSEKLI},
                   {edt_onayveren, &OrderHeader::ONAYVEREN},
                   {edt_depokodu, &OrderHeader::DEPOKODU},
                   {edt_sevkadresi, &OrderHeader::SEVKADRESI},
                   {edt_olmamasebebi, &OrderHeader::OLMAMASEBEBI},
                   {edt_ekaciklama, &OrderHeader::EKACIKLAMA},
                   {edt_vdairesi, &OrderHeader::VDAIRESI},
                   {edt_vno, &OrderHeader::VNO},
                   {edt_sozelgrubu, &OrderHeader::SOZELGRUBU},
                   {edt_satistemsilcisi, &OrderHeader::SATISTEMSILCISI}};
    // These work as the text pairs do, but headerEdited must be able to read each of them as a
    // date before it changes the header. The order, invoice, dispatch note and due dates are not
    // listed here; headerEdited adds them to this list when it runs.
    m_dateBoxes = {{edt_temintarihi, &OrderHeader::TEMINTARIHI},
                   {edt_sevktarihi, &OrderHeader::SEVKTARIHI},
                   {edt_onaytarihi, &OrderHeader::ONAYTARIHI},
                   {edt_uyaritarihi, &OrderHeader::UYARITARIHI}};
    // The header keeps each tick as a text, "E" for set and "H" for clear. refresh shows anything
    // other than "E" as clear, so an empty field appears unticked and is written as "H" by the
    // next edit of the header.
    m_flagBoxes = {
        {chb_onay, &OrderHeader::ONAY}, {chb_uyarivarmi, &OrderHeader::UYARIVARMI}, {chb_kilit, &OrderHeader::KILIT}};

    // These twelve captions name the first columns by position, from the stock code to the result.
    // Their order has to agree with the Column values and with the list of cell texts in refresh,
    // or a heading would stand over another column's values.
    cxGrid1 = lineGridOf(
        {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar"), QStringLiteral("Birim"),
         QStringLiteral("Birim Fiyat"), QStringLiteral("Para Birimi"), QStringLiteral("İsk.%"), QStringLiteral("Kdv %"),
         QStringLiteral("Toplam"), QStringLiteral("Kalan"), QStringLiteral("Teslim"), QStringLiteral("Sonuc")},
        {ColStokKodu, ColMiktar, ColTutar}, entry);
    // The further columns, shown and named by the window parameters.
    cxGrid1->setColumnCount(ColumnCount);
    // These headings are set by column number, so their order in the list does not matter. The
    // grid must already have ColumnCount columns, because setHorizontalHeaderItem ignores a column
    // outside the grid. The texts are plain char literals with Turkish letters and are therefore
    // read with fromUtf8.
    const std::pair<Column, const char*> further[] = {{ColIskonto2, "İsk.2 %"},
                                                      {ColBirimFiyati, "Birim Fiyatı TL"},
                                                      {ColDovizKuru, "D.Kuru"},
                                                      {ColBurut, "Bürüt Tutar"},
                                                      {ColIskontoTutari1, "İsk.Tutarı 1"},
                                                      {ColIskontoTutari2, "İsk.Tutarı 2"},
                                                      {ColNet, "Net Tutar"},
                                                      {ColKdvTutari, "Kdv Tutarı"},
                                                      {ColDovizli, "Dövizli Tutar"},
                                                      {ColBirimCarpani, "B.Carpanı"},
                                                      {ColMiktar2, "Miktar 2"},
                                                      {ColIkinciBirim, "2.Birim"},
                                                      {ColMarka, "Marka"},
                                                      {ColGrupKodu, "Grup Kodu"},
                                                      {ColUretici, "Üretici"},
                                                      {ColOzelCarpan1, "Özel Carpan1"},
                                                      {ColOzelCarpan2, "Özel Carpan2"},
                                                      {ColOzelCarpan3, "Özel Carpan3"},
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
                                                      {ColMuhasebeKodu, "Muhasebe Kodu"},
                                                      {ColDepoKodu, "Depo Kodu"}};
    for (const auto& [column, caption] : further)
        cxGrid1->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf8(caption)));
    cxGrid1->horizontalHeader()->setSectionResizeMode(ColStokAdi, QHeaderView::Stretch);
    entryLayout->addWidget(cxGrid1, 1);
    auto* totals = new QHBoxLayout;
    Label27 = new QLabel(entry);
    lbl_malzemetutari = new QLabel(entry);
    lbl_kdvtutari = new QLabel(entry);
    lbl_geneltoplam = new QLabel(entry);
    for (QLabel* l : {Label27, lbl_malzemetutari, lbl_kdvtutari, lbl_geneltoplam}) totals->addWidget(l);
    totals->addStretch(1);
    entryLayout->addLayout(totals);
    PageControl1->addTab(entry, QStringLiteral("Kayıt Girişi"));
    // The frame's own grid lists nothing here: the tab takes its place.
    auto* windowLayout = static_cast<QVBoxLayout*>(this->layout());
    windowLayout->insertWidget(bodyPosition(), PageControl1, 1);

    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    // editingFinished comes on Enter or on leaving the box, not on every key. A date or number is
    // thus read when it is complete; a half-typed date would otherwise be refused while the user
    // is still at it.
    for (QLineEdit* e :
         {edt_siparisno, edt_siparistarihi, edt_faturano, edt_faturatarihi, edt_irsaliyeno, edt_irsaliyetarihi,
          edt_aciklama, edt_ozelkod, edt_konu, edt_baslik, edt_vadetarihi, edt_iskonto1, edt_cariadres})
        connect(e, &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    for (const auto& [box, column] : m_textBoxes)
        connect(box, &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    for (const auto& [box, column] : m_dateBoxes)
        connect(box, &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    for (const auto& [box, column] : m_flagBoxes) connect(box, &QCheckBox::toggled, this, [this] { headerEdited(); });
    // An editable combo box needs both connections: activated reports a choice from the list,
    // editingFinished a typed text. activated is raised by the user alone, so the setCurrentText
    // call in refresh does not come back here as an edit. edt_sonuc is wired the same way.
    connect(edt_odemesekli, &QComboBox::activated, this, [this] { headerEdited(); });
    connect(edt_odemesekli->lineEdit(), &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    connect(edt_sonuc, &QComboBox::activated, this, [this] { headerEdited(); });
    connect(edt_sonuc->lineEdit(), &QLineEdit::editingFinished, this, [this] { headerEdited(); });
    // refresh follows whether or not the type was passed on, so the box always ends up showing the
    // type held in the header. If setType leaves the header as it was, the user's choice is put
    // back.
    connect(edt_siparisturu, &QComboBox::activated, this, [this] {
        if (!m_refreshing) m_ctl.setType(edt_siparisturu->currentText());
        refresh();
    });
    // currentTextChanged also fires when the program changes the box, unlike activated. Without
    // the test of m_refreshing, the setCurrentText call in refresh would send the level back to
    // the controller as if the user had picked it.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& level) {
        if (!m_refreshing) m_ctl.setPriceLevel(level);
    });
    // These four ticks are options kept on the controller, not fields of the header, so they are
    // set directly and do not pass through headerEdited. Of the four, refresh paints only
    // chb_carihareket back from m_ctl; the others keep what the user ticked.
    connect(chb_carihareket, &QCheckBox::toggled, this, [this](bool on) { m_ctl.cariHareket = on; });
    connect(chb_stokaciklama, &QCheckBox::toggled, this, [this](bool on) { m_ctl.stokAdiYerineAciklama = on; });
    connect(chb_ozelkodno, &QCheckBox::toggled, this, [this](bool on) { m_ctl.ozelAlanaKodno = on; });
    connect(chb_ozelaciklama, &QCheckBox::toggled, this, [this](bool on) { m_ctl.ozelAlanaAciklama = on; });
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cxGrid1ItemChanged(i); });
    // The argument tells the two numbers apart: true asks for the invoice number, false, in the
    // filter below, for the dispatch note number. While the order is locked the double-click is
    // swallowed without asking for one.
    edt_faturano->installEventFilter(new DoubleClick(this, [this] {
        if (m_ctl.isOpenForEntry()) run(m_ctl.autoDocumentNumber(true));
    }));
    edt_irsaliyeno->installEventFilter(new DoubleClick(this, [this] {
        if (m_ctl.isOpenForEntry()) run(m_ctl.autoDocumentNumber(false));
    }));
    buildCommands();
}

// Members are destroyed before the QWidget base deletes the child widgets, so a grid still tied to
// a dataset would outlive a dataset owned by a member. The list grid is let go of first for that
// reason; its pointer may still be null here. Unregistering keeps the list of open documents from
// pointing at a dead window, even if closing was not called.
Tfrm_siparis::~Tfrm_siparis()
{
    if (grd_tumsiparisler) grd_tumsiparisler->setDataset(nullptr);
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}

// The window leaves the old list before it takes the new one, so it stands on one list at a time.
// A window not yet visible is not registered here, as showEvent does that. Null is accepted and
// means no list. The list is not owned, so it has to outlive the window or be replaced by null
// first.
void Tfrm_siparis::setOpenDocuments(stock::OpenDocuments* documents)
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    m_openDocuments = documents;
    if (m_openDocuments && isVisible()) m_openDocuments->registerWindow(this);
}

// After the move only m_links may be read, since the parameter no longer holds the functions. The
// account picker is handed on to the controller here, so a later change of links has to come
// through this method again. Printing is enabled only when a print function was given; btn_yazdir
// follows through the action's changed signal.
void Tfrm_siparis::setLinks(OrderWindowLinks links)
{
    m_links = std::move(links);
    m_ctl.firmaadi_ara = m_links.pickAccount;
    if (QAction* a = action(QStringLiteral("SiparisBas1"))) a->setEnabled(static_cast<bool>(m_links.printOrder));
}

// The action goes into the menu and also onto the window itself, so its key works even when the
// menu is only a pop-up, as TumFiyatlar1 is. The menu owns the action. The name is the key under
// which action() finds it later, so it must be unique: a second insert under the same name
// replaces the first.
QAction* Tfrm_siparis::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                                  std::function<void()> slot)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, std::move(slot));
    m_actions.insert(name, a);
    return a;
}

// Runs once, at the end of the constructor, when the grid and the header boxes exist. Most
// commands are made as one QAction that menu, key and button share; the buttons trigger the
// action, so there is one place where a command runs and one enabled state to look at.
void Tfrm_siparis::buildCommands()
{
    auto* bar = new QWidget(this);
    // The bar goes on in a second line where the screen is too narrow for it.
    auto* row = new WrappingRow(bar);
    row->setContentsMargins(0, 0, 0, 0);
    btn_yeni = button(bar, QStringLiteral("btn_yeni"), QStringLiteral("Yeni Kayit  F2"));
    btn_kaydet = button(bar, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet F5"));
    btn_degistir = button(bar, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir/Düzenle  F4"));
    btn_iptal = button(bar, QStringLiteral("btn_iptal"), QStringLiteral("İptal   F3"));
    btn_sil = button(bar, QStringLiteral("btn_sil"), QStringLiteral("Kayit Sil   Ctrl+Del"));
    // The navigator (a shared command) after the record buttons.
    auto* navigator = new QWidget(bar);
    navigator->setObjectName(QStringLiteral("pnl_gezinti"));
    btn_siparisara =
        button(bar, QStringLiteral("btn_siparisara"), QStringLiteral("Ara"), QStringLiteral("Sipariş Ara  Ctrl+F"));
    SpeedButton4 =
        button(bar, QStringLiteral("SpeedButton4"), QStringLiteral("Fatura"), QStringLiteral("Faturalaştır"));
    SpeedButton5 =
        button(bar, QStringLiteral("SpeedButton5"), QStringLiteral("İrsaliye"), QStringLiteral("İrsaliyeleştir"));
    btn_cari = button(bar, QStringLiteral("btn_cari"), QStringLiteral("Cari"), QStringLiteral("Carı Kartlar"));
    btn_stok = button(bar, QStringLiteral("btn_stok"), QStringLiteral("Stok"),
                      QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
    btn_yazdir = button(bar, QStringLiteral("btn_yazdir"), QStringLiteral("Söleşme Yazdır"));
    cmb_hizlimenu = toolbar::quickMenuBox(*this, bar);
    // "Kapat" (a shared command) at the end of the bar.
    auto* closing = new QWidget(bar);
    closing->setObjectName(QStringLiteral("pnl_kapat"));
    for (QWidget* b : std::initializer_list<QWidget*>{btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil, navigator,
                                                      btn_siparisara, SpeedButton4, SpeedButton5, btn_cari, btn_stok,
                                                      btn_yazdir, cmb_hizlimenu, closing})
        row->addWidget(b);
    auto* windowLayout = static_cast<QVBoxLayout*>(layout());
    // The bar goes directly below the lock caption: with lbl_kilit at index 1 it is inserted at 2.
    // If the caption were not in this layout, indexOf would give -1 and the bar would land at
    // index 0, the top of the window.
    windowLayout->insertWidget(windowLayout->indexOf(lbl_kilit) + 1, bar);
    lbl_stokbilgi = statusText(this);
    lbl_stokbilgi->setObjectName(QStringLiteral("lbl_stokbilgi"));
    statusBar->addPermanentWidget(lbl_stokbilgi);

    // Buttons and handlers are matched by their place in the two lists, so a change in the order
    // of one needs the same change in the other.
    toolbar::connectRecordButtons(
        this, {btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil},
        {[this] { btn_yeniClick(); }, [this] { btn_kaydetClick(); }, [this] { btn_degistirClick(); },
         [this] { btn_iptalClick(); }, [this] { btn_silClick(); }});
    connect(btn_cari, &QPushButton::clicked, this, [this] { btn_cariClick(); });
    connect(btn_stok, &QPushButton::clicked, this, [this] { btn_stokClick(); });

    Arama1->setText(QStringLiteral("Sipariş Arama"));
    takeCommand(Arama1, [this] { SiparisArama1Click(); });
    // The search button runs the menu's command and is live while it is.
    connect(btn_siparisara, &QPushButton::clicked, Arama1, &QAction::trigger);
    connect(Arama1, &QAction::changed, btn_siparisara, [this] { btn_siparisara->setEnabled(Arama1->isEnabled()); });
    // The frame's command is found by its Turkish caption, so this has to run while the menu still
    // carries it. With no match the loop does nothing and the frame's action keeps its own
    // behaviour.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle"))
            takeCommand(a, [this] {
                toolbar::seedParameters(*this, m_ctl.rights(), kOrderModule, OrderSettings::definitions());
            });
    const auto key = [](const QString& text) { return QKeySequence(text); };
    QMenu* search = menuBar->addMenu(QStringLiteral("Arama"));
    // The frame's own action is put into this menu too, not a copy of it, so one enabled state
    // covers both menu entries and btn_siparisara.
    search->addAction(Arama1);
    addCommand(search, QStringLiteral("MalzemeAdArama1"), QStringLiteral("Malzeme Adı Arama"),
               key(QStringLiteral("F10")), [this] { MalzemeAdArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeKoduArama1"), QStringLiteral("Malzeme Kodu Arama"),
               key(QStringLiteral("F11")), [this] { MalzemeKoduArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeArama1"), QStringLiteral("Malzeme Arama"), key(QStringLiteral("F12")),
               [this] { MalzemeArama1Click(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* print = addCommand(tools, QStringLiteral("SiparisBas1"), QStringLiteral(" Sipariş Bas "),
                                key(QStringLiteral("Ctrl+P")), [this] { SiparisBas1Click(); });
    // The print button runs the menu's command and is live while it is.
    connect(btn_yazdir, &QPushButton::clicked, print, &QAction::trigger);
    connect(print, &QAction::changed, btn_yazdir, [this, print] { btn_yazdir->setEnabled(print->isEnabled()); });
    // The number box's own command (its pop-up and Ctrl+A there): pressed in a
    // grid cell or another box, Ctrl+A selects as usual and never renumbers the order.
    auto* nextNumber = new QAction(QStringLiteral("Sonraki Sipariş Nosunu Ver"), edt_siparisno);
    nextNumber->setObjectName(QStringLiteral("SonrakiNo1"));
    nextNumber->setShortcut(key(QStringLiteral("Ctrl+A")));
    shell::ownCommand(edt_siparisno, nextNumber);
    edt_siparisno->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(nextNumber, &QAction::triggered, this, [this] { SonrakiNo1Click(); });
    // This action was not made by addCommand, so it is entered by hand; otherwise action() could
    // not find it by its name.
    m_actions.insert(nextNumber->objectName(), nextNumber);
    addCommand(tools, QStringLiteral("BasaDon1"), QStringLiteral("Başa Dön"), key(QStringLiteral("Ctrl+Alt+H")),
               [this] { BasaDon1Click(); });
    addCommand(tools, QStringLiteral("KdvDus1"), QStringLiteral("Kdv Düş"), key(QStringLiteral("Ctrl+Q")),
               [this] { KdvDus1Click(); });
    addCommand(tools, QStringLiteral("TopluIskonto1"), QStringLiteral("Markaya Göre Toplu İskonto Değiştirme"),
               key(QStringLiteral("Ctrl+Alt+I")), [this] { TopluIskonto1Click(); });
    addCommand(tools, QStringLiteral("Fiyatlandir1"), QStringLiteral("Fiyatlandır"), key(QStringLiteral("F6")),
               [this] { Fiyatlandir1Click(); });
    // The line grid's pop-up: the line's price tools.
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The line's own "Yeni" (the empty last line takes the stock code) and "Sil"; nothing while locked.
    auto* newLine = new QAction(QStringLiteral("Yeni"), this);
    newLine->setObjectName(QStringLiteral("SatirYeni1"));
    connect(newLine, &QAction::triggered, this, [this] {
        if (m_ctl.isOpenForEntry()) linecommands::newLine(*cxGrid1, ColStokKodu);
    });
    auto* removeLine = new QAction(QStringLiteral("Sil"), this);
    removeLine->setObjectName(QStringLiteral("SatirSil1"));
    // The grid is repainted only when the controller reports that a line was removed. The test for
    // an open order comes first, so nothing is removed while the order is locked.
    connect(removeLine, &QAction::triggered, this, [this] {
        if (m_ctl.isOpenForEntry() && m_ctl.removeLine(cxGrid1->currentRow())) refresh();
    });
    // "Kaydet" takes the value typed into the open cell, "İptal" leaves the cell as it was.
    const auto endEntry = [this](bool take) {
        if (m_ctl.isOpenForEntry()) linecommands::endCellEntry(*cxGrid1, take);
    };
    auto* postLine = new QAction(QStringLiteral("Kaydet"), this);
    postLine->setObjectName(QStringLiteral("SatirKaydet1"));
    connect(postLine, &QAction::triggered, this, [endEntry] { endEntry(true); });
    auto* cancelLine = new QAction(QStringLiteral("İptal"), this);
    cancelLine->setObjectName(QStringLiteral("SatirIptal1"));
    connect(cancelLine, &QAction::triggered, this, [endEntry] { endEntry(false); });
    // The order of this list is the order in the pop-up. The four actions belong to the grid alone
    // and have no shortcut, hence they bypass addCommand and are entered in m_actions here.
    for (QAction* a : {postLine, newLine, removeLine, cancelLine}) {
        cxGrid1->addAction(a);
        m_actions.insert(a->objectName(), a);
    }
    // The same actions that the menus hold are shown again in the grid's pop-up, keys and state
    // included. They are looked up by name, so this has to come after the addCommand calls that
    // create them.
    for (const char* name : {"MalzemeAdArama1", "KdvDus1", "Fiyatlandir1"})
        cxGrid1->addAction(action(QString::fromLatin1(name)));
    TumFiyatlar1 = new QMenu(QStringLiteral("Tüm Fiyatlar"), this);
    // The column is copied into the lambda because the action lives on long after item has gone
    // out of scope. The captions given here are placeholders: TumFiyatlar1Click rewrites them from
    // the stock card each time the menu is about to open.
    for (const CardPriceItem& item : cardPriceItems())
        addCommand(TumFiyatlar1, item.name, item.designCaption, key(item.key),
                   [this, column = item.column] { FiyatSec1Click(column); });
    connect(TumFiyatlar1, &QMenu::aboutToShow, this, [this] { TumFiyatlar1Click(); });
    cxGrid1->addAction(TumFiyatlar1->menuAction());
    QAction* invoice = addCommand(Diger1, QStringLiteral("Faturalatr1"), QStringLiteral("Faturalaştır"), {},
                                  [this] { Faturalastir1Click(); });
    QAction* note = addCommand(Diger1, QStringLiteral("rsaliyeletir1"), QStringLiteral("İrsaliyeleştir"), {},
                               [this] { Irsaliyelestir1Click(); });
    // QAction::trigger does nothing on a disabled action, so the two buttons obey the state of the
    // menu commands without any handler of their own for it.
    connect(SpeedButton4, &QPushButton::clicked, invoice, &QAction::trigger);
    connect(SpeedButton5, &QPushButton::clicked, note, &QAction::trigger);
    buildToolCommands();
    // Large enough for the header tabs and several lines within a 1280×900
    // screen under its title bar: the frame's size leaves the lines no row.
    resize(1280, 860);
}

// FormShow goes first because the steps after it read m_ctl.settings(), for the full-screen choice
// and for the column switches. The captions follow the switches, and they may replace the title
// set at the top.
void Tfrm_siparis::loadData()
{
    // The window's own spacing of the title; another language's captions replace it below.
    setWindowTitle(QStringLiteral("Sipariş              N O R E L S A            ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    m_ctl.FormShow();
    // The flag is added to the present state rather than put in its place, so other window states
    // that are already set remain.
    if (m_ctl.settings().ekranMax()) setWindowState(windowState() | Qt::WindowMaximized);
    applyColumnSwitches();
    applyOrderCaptions();
    showWorkProgramme();
}

// A show event can come more than once in the life of a window, so registerWindow may be called
// for a window already on the list. refresh comes last and paints the order as it stands after the
// base class has handled the event.
void Tfrm_siparis::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    if (m_openDocuments) m_openDocuments->registerWindow(this);
    refresh();
}

// Takes a closed window off the list at once, without waiting for its destruction. The destructor
// unregisters again, so unregisterWindow has to accept a window that has already left.
void Tfrm_siparis::closing()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}

// Notes are tied to a record number. With no order, or with one whose KAYITNO is still 0, there is
// nothing to tie them to and no target is returned.
std::optional<shell::NotesTarget> Tfrm_siparis::notesTarget()
{
    const OrderHeader& h = m_ctl.header();
    if (!m_ctl.hasOrder() || h.KAYITNO == 0) return std::nullopt;
    return shell::NotesTarget{h.KAYITNO, QStringLiteral("Sipariş"), h.CARIKOD, h.CARIUNVAN};
}

// The lines are added as one batch and the grid is painted once afterwards, not once for each
// line.
void Tfrm_siparis::addLines(const std::vector<stock::PickedStock>& lines)
{
    m_ctl.addPickedLines(lines);
    refresh();
}

// The focus goes to the line grid and not to the header, so the user can start on the lines
// straight away.
void Tfrm_siparis::newStarted()
{
    cxGrid1->setFocus();
}

bool Tfrm_siparis::btn_iptalClick()
{
    return run(m_ctl.IptalClick());
}

bool Tfrm_siparis::btn_carikodClick()
{
    return run(m_ctl.btn_carikodClick());
}

// The number picks the move by its place in the array: 0 first, 1 previous, 2 next, 3 last; 2, for
// example, runs btn_ileriClick and so m_ctl.next(). at() throws for anything else, a negative
// number included, since the cast turns it into a very large index.
void Tfrm_siparis::navigateList(int where, const QString&)
{
    const std::array<bool (Tfrm_siparis::*)(), 4> moves = {&Tfrm_siparis::btn_ilkClick, &Tfrm_siparis::btn_geriClick,
                                                           &Tfrm_siparis::btn_ileriClick, &Tfrm_siparis::btn_sonClick};
    (this->*moves.at(static_cast<size_t>(where)))();
}

bool Tfrm_siparis::btn_ilkClick()
{
    return run(m_ctl.first());
}

bool Tfrm_siparis::btn_geriClick()
{
    return run(m_ctl.previous());
}

bool Tfrm_siparis::btn_ileriClick()
{
    return run(m_ctl.next());
}

bool Tfrm_siparis::btn_sonClick()
{
    return run(m_ctl.last());
}

bool Tfrm_siparis::Faturalastir1Click()
{
    return run(m_ctl.Faturalastir1Click());
}

bool Tfrm_siparis::Irsaliyelestir1Click()
{
    return run(m_ctl.Irsaliyelestir1Click());
}

// The number is taken from the box and not from the header, because Ctrl+A is pressed while the
// cursor is still in the box and headerEdited may not have stored the typed text yet. A locked
// order is left alone.
bool Tfrm_siparis::SonrakiNo1Click()
{
    if (!m_ctl.isOpenForEntry()) return false;
    return run(m_ctl.sonrakiNo(edt_siparisno->text().trimmed()));
}

// Searching is refused while an order is open for entry, so a found order cannot take the place of
// one being edited. An empty result from the picker changes nothing. The list is set on the key
// before the order is opened, so that list and window stand on the same order and the navigator
// goes on from there.
bool Tfrm_siparis::SiparisArama1Click()
{
    if (!m_links.pickOrder || m_ctl.isOpenForEntry()) return false;
    const std::optional<qint64> key = m_links.pickOrder(m_ctl.settings().aramaAlani());
    if (!key) return false;
    m_ctl.list().openOn(*key);
    return run(m_ctl.open(*key));
}

// A missing order or a missing print function ends the call silently; only a missing right is told
// to the user. The layout name is trimmed before the test, so a parameter made up of blanks counts
// as empty and gives kOrderLayout.
bool Tfrm_siparis::SiparisBas1Click()
{
    if (!m_ctl.hasOrder() || !m_links.printOrder) return false;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // Parameter 2 names the layout; a database whose parameters were never
    // loaded prints the shipped one, as the invoice window does.
    const QString named = m_ctl.settings().dizayn().trimmed();
    return m_links.printOrder(m_ctl.header().KAYITNO, named.isEmpty() ? kOrderLayout : named);
}

// Returns the stored field itself, not the text in the cell, so numbers stay numbers and keep the
// decimals which the display format cuts off. A column without a case, such as ColMarka or
// ColKarOrani, gives an invalid QVariant; a new column for which the value is wanted needs a case
// here.
QVariant Tfrm_siparis::lineValue(const OrderLine& l, int column)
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
        case ColIskonto1:
            return l.ISKONTOORANI;
        case ColKdv:
            return l.KDVORANI;
        case ColToplam:
            return l.TOPLAMTUTAR;
        case ColKalan:
            return l.KALANMIKTAR;
        case ColTeslim:
            return l.TESLIMMIKTARI;
        case ColSonuc:
            return l.SONUC;
        case ColIskonto2:
            return l.ISKONTOORANI2;
        case ColBirimFiyati:
            return l.BIRIMFIYATI;
        case ColDovizKuru:
            return l.DOVIZKURU;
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
        case ColMiktar2:
            return l.MIKTAR2;
        case ColAlisToplam:
            return l.ALISTOPLAMTUTARI;
        case ColVadeliTutar:
            return l.VADELITUTAR;
        case ColKarTutari:
            return l.KARTUTARI;
        default:
            return {};
    }
}

// The table is built on the first call and shared by all later ones. In the first list a row gives
// the parameter, the value that hides and the columns: parameter 11 at "0" hides seven amount
// columns. In the second list the last number is the row that switches the column, so {21,
// ColOzelAlan, 22} takes the heading from parameter 21 and depends on parameter 22. ColAlisToplam
// stands in rows 23 and 24, so both parameters bear on it.
const shell::LineColumnSwitches& Tfrm_siparis::lineColumnSwitches()
{
    using shell::ShownUnless;
    // Rows 5 to 13 hide on "0", the special field, purchase, profit, due-date,
    // group, multiplier, ledger and warehouse rows on "H"; rows 19 to 21 and
    // 32 name the multipliers and the special field while they are shown.
    static const shell::LineColumnSwitches switches(
        {{5, ShownUnless::Zero, {ColIskonto2}},
         {6, ShownUnless::Zero, {ColIskonto1}},
         {7, ShownUnless::Zero, {ColKdv}},
         {8, ShownUnless::Zero, {ColBirimFiyati}},
         {9, ShownUnless::Zero, {ColDovizKuru}},
         {10, ShownUnless::Zero, {ColParaBirimi}},
         {11,
          ShownUnless::Zero,
          {ColToplam, ColBurut, ColNet, ColKdvTutari, ColIskontoTutari1, ColIskontoTutari2, ColDovizli}},
         {12, ShownUnless::Zero, {ColBirimCarpani, ColMiktar2, ColIkinciBirim}},
         {13, ShownUnless::Zero, {ColMarka}},
         {22, ShownUnless::H, {ColOzelAlan}},
         {23,
          ShownUnless::H,
          {ColAlisIskonto, ColAlisBirimFiyati, ColAlisDovizKuru, ColAlisToplam, ColAlisVadeGun, ColAlimVadeTarihi,
           ColVadeGunFarki, ColVadeliTutar, ColSatisVadeGun}},
         {24, ShownUnless::H, {ColKarTutari, ColKarOrani, ColAlisToplam}},
         {25, ShownUnless::H, {ColVadeTarihi}},
         {29, ShownUnless::H, {ColGrupKodu, ColUretici}},
         {31, ShownUnless::H, {ColOzelCarpan1, ColOzelCarpan2, ColOzelCarpan3}},
         {33, ShownUnless::H, {ColMuhasebeKodu}},
         {41, ShownUnless::H, {ColDepoKodu}}},
        {{19, ColOzelCarpan1, 31}, {20, ColOzelCarpan2, 31}, {32, ColOzelCarpan3, 31}, {21, ColOzelAlan, 22}});
    return switches;
}

// Grid columns and header boxes are switched by the same parameters, read by position at the
// moment of the call. The settings therefore have to be loaded first, as loadData sees to, and a
// changed parameter takes effect when this is called again.
void Tfrm_siparis::applyColumnSwitches()
{
    const auto parameter = [this](int position) { return m_ctl.settings().value(position); };
    lineColumnSwitches().apply(*cxGrid1, parameter);
    shell::applyHeaderBoxSwitches(m_headerBoxes, parameter);
}

// The grid may have no tools attached, so the result can be null; refresh tests it each time it
// asks.
EditGridTools* Tfrm_siparis::lineTools() const
{
    return shell::lineToolsOf(cxGrid1);
}

// Gives -1 for a group heading and, as Qt does, when no cell is current. The empty entry row is
// not filtered out: with three lines it has index 3, one past the last line. A caller that reads
// the line itself must test both ends, as detailedSearchTarget does.
int Tfrm_siparis::currentLine() const
{
    const int row = cxGrid1->currentRow();
    return shell::isLineGroupRow(cxGrid1, row) ? -1 : row;
}

// The row goes on as currentLine gives it, so the controller may receive -1 or the index of the
// empty entry row. The same holds for kdvDus, markayaGoreIskonto, tumFiyatlar and takePrice.
bool Tfrm_siparis::Fiyatlandir1Click()
{
    return run(m_ctl.fiyatlandir(currentLine()));
}

bool Tfrm_siparis::KdvDus1Click()
{
    return run(m_ctl.kdvDus(currentLine()));
}

bool Tfrm_siparis::TopluIskonto1Click()
{
    return run(m_ctl.markayaGoreIskonto(currentLine()));
}

// The request carries this window, so that the search can ask detailedSearchTarget for its
// starting values and give its find back through fillCurrentLine. It is opened only while the
// order can take lines.
bool Tfrm_siparis::MalzemeArama1Click()
{
    if (!m_ctl.isOpenForEntry()) return false;
    return run(openWindow(stock::DetailedSearchRequest{this}));
}

// Collects what the search needs at this moment: company, price column of the chosen level and the
// two exchange rates. The stock code and rate are filled in only when the cursor is on a real
// line; on the empty row or a group heading they keep their defaults.
stock::DetailedSearchTarget Tfrm_siparis::detailedSearchTarget() const
{
    stock::DetailedSearchTarget t;
    t.kind = stock::DocumentKind::Order;
    t.company = m_session.ctx.aktifsirketkodu;
    t.priceColumn = invoicing::InvoiceLineEntry::levelColumn(m_ctl.priceLevel());
    t.usdRate = m_ctl.rates().usd;
    t.euroRate = m_ctl.rates().euro;
    const int row = currentLine();
    if (row >= 0 && row < m_ctl.order().lines.size()) {
        t.currentStockCode = m_ctl.order().lines.at(row).STOKKODU;
        t.currentRate = m_ctl.order().lines.at(row).DOVIZKURU;
    }
    return t;
}

void Tfrm_siparis::fillCurrentLine(const stock::DetailedSearchFill& fill)
{
    const stock::RecordValues& v = fill.line;
    // Overwrites only what comes from the card: code, name, units, price, brand, tax rate,
    // currency and exchange rate. Quantity, discounts and delivery fields of the line are not
    // touched, so a line whose stock is exchanged keeps them.
    const auto apply = [&v](OrderLine& l) {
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
    // The current line takes the card; on the empty last row a new line does.
    const int row = currentLine();
    // A row of -1 takes the second way as well, so a cursor on a group heading adds a line. After
    // addLine the new line is taken to be the last: with two lines before, the list has three and
    // index 2 is changed. If addLine refuses the code, nothing is filled in.
    if (row >= 0 && row < m_ctl.order().lines.size())
        m_ctl.changeLine(row, apply);
    else if (m_ctl.addLine(v.text(QStringLiteral("STOKKODU"))))
        m_ctl.changeLine(static_cast<int>(m_ctl.order().lines.size()) - 1, apply);
    refresh();
}

// Called as the price menu opens, to put the card's prices into its captions. Without a card the
// captions stay as they are. Every name is known to action(), because buildCommands made one
// action for each item of the same cardPriceItems list.
bool Tfrm_siparis::TumFiyatlar1Click()
{
    const std::optional<stock::RecordValues> card = m_ctl.tumFiyatlar(currentLine());
    if (!card) return false;
    for (const CardPriceItem& item : cardPriceItems()) action(item.name)->setText(cardPriceCaption(item, *card));
    return true;
}

bool Tfrm_siparis::FiyatSec1Click(const QString& column)
{
    return run(m_ctl.takePrice(currentLine(), column));
}

// The tab is changed before the focus is set, because the type box is on the first page and a box
// on a hidden page cannot take the typing.
void Tfrm_siparis::BasaDon1Click()
{
    HeaderTabs->setCurrentIndex(0);
    edt_siparisturu->setFocus();
}

bool Tfrm_siparis::btn_cariClick()
{
    // The opener checks the account cards' own entry right.
    return run(openWindow(accountCards()));
}

bool Tfrm_siparis::btn_stokClick()
{
    return run(openWindow(stockCards()));
}

// The result is empty when no stock was chosen. The search inside words is set for the name picker
// alone; a search by code keeps the default of DocumentStockPick, whatever the parameter says.
std::optional<qint64> Tfrm_siparis::chooseStock(bool byName)
{
    stock::DocumentStockPick how;
    how.byName = byName;
    how.openDocuments = m_openDocuments;
    how.serves = stock::DocumentKind::Order;
    // Parameter 35: the name picker searches inside the words.
    if (byName) how.insideWords = m_ctl.settings().icindekiKelime();
    return stock::pickDocumentStock(m_session, messages(), this, how);
}

// The card is read inside runReportingErrors, so a database error is reported through messages()
// and added is still false at the end. False also comes back when the key has no card or when the
// controller does not take it, so the caller cannot tell these cases apart from the result.
bool Tfrm_siparis::addPickedStock(qint64 key, bool byName)
{
    bool added = false;
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        const std::optional<stock::RecordValues> card =
            invoicing::InvoiceLineEntry(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu).cardByKey(key);
        added = card && m_ctl.addPickedCard(*card, 1, byName);
    });
    return added;
}

// Works in two passes: first every date and the discount are read, and only when all of them are
// readable is the header changed, in one call. An unreadable date therefore leaves the other
// boxes' new texts out of the header too, but still on the screen, because refresh is not reached.
void Tfrm_siparis::headerEdited()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    // Every typed date and number is read the program's one way; one that
    // does not read is refused at its box, which keeps the text and the
    // focus, and the header stays as it was.
    const QDate today = m_ctl.today();
    // There are three outcomes. No value means the text was refused and the edit stops. An invalid
    // QDate, read without a refusal, becomes an invalid QDateTime and clears the field. A real
    // date is stored with the time 00:00.
    const auto date = [&](QLineEdit* box) -> std::optional<QDateTime> {
        const std::optional<QDate> d = shell::typedinput::date(box, messages(), today);
        if (!d) return std::nullopt;
        return d->isValid() ? QDateTime(*d, QTime(0, 0)) : QDateTime();
    };
    QList<std::pair<QDateTime OrderHeader::*, QDateTime>> dates;
    // The four dates kept outside m_dateBoxes are joined with it so that one loop reads them all,
    // these four first. The first box that is refused ends the method, so the user deals with one
    // box at a time.
    for (const auto& [box, column] :
         QList<QPair<QLineEdit*, QDateTime OrderHeader::*>>{{edt_siparistarihi, &OrderHeader::SIPARISTARIHI},
                                                            {edt_faturatarihi, &OrderHeader::FATURATARIHI},
                                                            {edt_irsaliyetarihi, &OrderHeader::IRSALIYETARIHI},
                                                            {edt_vadetarihi, &OrderHeader::VADETARIHI}} +
             m_dateBoxes) {
        const std::optional<QDateTime> typed = date(box);
        if (!typed) return;
        dates.append({column, *typed});
    }
    const std::optional<double> discount = shell::typedinput::number(edt_iskonto1, messages());
    if (!discount) return;
    // Document numbers and the payment form are trimmed, while free texts are kept as typed,
    // blanks included. The order type is missing here because its own handler passes it to
    // setType; the account code and title and the totals are missing because they are not typed in
    // this window.
    m_ctl.changeHeader([&](OrderHeader& h) {
        h.SIPARISNO = edt_siparisno->text().trimmed();
        h.FATURANO = edt_faturano->text().trimmed();
        h.IRSALIYEO = edt_irsaliyeno->text().trimmed();
        h.ACIKLAMA = edt_aciklama->text();
        h.OZELKOD = edt_ozelkod->text();
        h.KONU = edt_konu->text();
        h.BASLIK = edt_baslik->text();
        h.CARIADRES = edt_cariadres->text();
        h.SONUC = edt_sonuc->currentText();
        h.ISKONTO1 = *discount;
        h.ODEMESEKLI = edt_odemesekli->currentText().trimmed();
        for (const auto& [column, value] : dates) h.*column = value;
        for (const auto& [box, column] : m_textBoxes) h.*column = box->text();
        for (const auto& [box, column] : m_flagBoxes)
            h.*column = box->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    });
    refresh();
}

// There are three cases. In the row past the last line only a stock code that is not blank counts,
// and it starts a new line: with two lines, a code typed in row 2 becomes the third. In a stored
// line five number columns are taken. Anything else is dropped, and refresh puts the stored value
// back. The item should not be used after refresh, which fills the grid anew.
void Tfrm_siparis::cxGrid1ItemChanged(QTableWidgetItem* item)
{
    if (m_refreshing || !item) return;
    const int row = item->row();
    const QList<OrderLine>& lines = m_ctl.order().lines;
    if (row >= lines.size()) {
        // The empty last row takes a typed stock code.
        if (item->column() == ColStokKodu && !item->text().trimmed().isEmpty()) m_ctl.addLine(item->text().trimmed());
        refresh();
        return;
    }
    const QList<std::pair<int, double OrderLine::*>> numbers{{ColMiktar, &OrderLine::MIKTAR},
                                                             {ColTutar, &OrderLine::TUTAR},
                                                             {ColIskonto1, &OrderLine::ISKONTOORANI},
                                                             {ColIskonto2, &OrderLine::ISKONTOORANI2},
                                                             {ColKdv, &OrderLine::KDVORANI}};
    for (const auto& [column, field] : numbers) {
        if (item->column() != column) continue;
        // A text that is not a number gives no value, so the line stays unchanged and the refresh
        // below restores the old figure in the cell. The capture f = field is needed because field
        // is a structured binding, which a C++17 lambda cannot capture by its own name.
        if (const std::optional<double> v = shell::DocumentLineGrid::typedNumber(item, messages()))
            m_ctl.changeLine(row, [v, f = field](OrderLine& l) { l.*f = *v; });
    }
    refresh();
}

// Paints the whole window from the controller and changes nothing in the order. m_refreshing is
// raised before the first box is written and lowered in the last step. A return added in between
// would leave it raised, and from then on headerEdited and cxGrid1ItemChanged would ignore every
// edit.
void Tfrm_siparis::refresh()
{
    m_refreshing = true;
    // QTableWidget raises itemChanged for cells written by the program as well. The blocker holds
    // the grid's signals back until the method ends, so filling hundreds of cells does not call
    // the handler for each one.
    const QSignalBlocker blockGrid(cxGrid1);
    const OrderHeader& h = m_ctl.header();
    const bool open = m_ctl.isOpenForEntry();
    showLock();
    // The caption of this window is red while locked.
    lbl_kilit->setStyleSheet(open ? QString() : QStringLiteral("color: red;"));
    // This box takes only its own entries, so a type that is not in the list leaves the former
    // choice visible. edt_sonuc and edt_odemesekli are editable and show any stored text.
    edt_siparisturu->setCurrentText(h.SIPARISTURU);
    edt_siparisno->setText(h.SIPARISNO);
    edt_siparistarihi->setText(dateText(h.SIPARISTARIHI));
    edt_carikod->setText(h.CARIKOD);
    edt_cariunvan->setText(h.CARIUNVAN);
    edt_cariadres->setText(h.CARIADRES);
    // Long titles and addresses show their beginning, as a card does.
    edt_cariunvan->setCursorPosition(0);
    edt_cariadres->setCursorPosition(0);
    edt_faturano->setText(h.FATURANO);
    edt_faturatarihi->setText(dateText(h.FATURATARIHI));
    edt_irsaliyeno->setText(h.IRSALIYEO);
    edt_irsaliyetarihi->setText(dateText(h.IRSALIYETARIHI));
    edt_aciklama->setText(h.ACIKLAMA);
    edt_ozelkod->setText(h.OZELKOD);
    edt_konu->setText(h.KONU);
    edt_baslik->setText(h.BASLIK);
    edt_vadetarihi->setText(dateText(h.VADETARIHI));
    edt_iskonto1->setText(shown(h.ISKONTO1));
    edt_sonuc->setCurrentText(h.SONUC);
    lbl_siparisdurumu->setText(h.SIPARISDURUMU);
    edt_odemesekli->setCurrentText(h.ODEMESEKLI);
    // setText does not raise editingFinished, so the text and date boxes can be filled without a
    // blocker. The ticks below need one, because setChecked raises toggled just as a click does.
    for (const auto& [box, column] : m_textBoxes) box->setText(h.*column);
    for (const auto& [box, column] : m_dateBoxes) box->setText(dateText(h.*column));
    for (const auto& [box, column] : m_flagBoxes) {
        const QSignalBlocker block(box);
        box->setChecked(h.*column == QLatin1String("E"));
    }
    edt_alistoplamtutari->setText(shown(h.ALISTOPLAMTUTARI));
    edt_kartutari->setText(shown(h.KARTUTARI));
    edt_karorani->setText(shown(h.KARORANI));
    ComboBox1->setCurrentText(invoicing::InvoiceLineEntry::levelColumn(m_ctl.priceLevel()));
    btn_carikod->setEnabled(open);
    for (int tab = 1; tab < HeaderTabs->count(); ++tab) HeaderTabs->widget(tab)->setEnabled(open);
    {
        const QSignalBlocker blockBox(chb_carihareket);
        chb_carihareket->setChecked(m_ctl.cariHareket);
    }

    const QList<OrderLine>& lines = m_ctl.order().lines;
    // An open order has one row more than lines, the empty one for the next stock code: three
    // lines give four rows while open and three while locked.
    const int rows = static_cast<int>(lines.size()) + (open ? 1 : 0);
    // beforeFill and apply enclose the filling and belong together: the tools are told before the
    // row count changes and are applied again once all cells are written.
    if (EditGridTools* tools = lineTools()) tools->beforeFill();
    cxGrid1->setRowCount(rows);
    const QString priceFormat = m_ctl.settings().fiyatFormati();
    for (int r = 0; r < rows; ++r) {
        const bool stored = r < lines.size();
        // The entry row is painted from a default OrderLine, whose texts are empty. Its numbers
        // would show as zeros, so the lambda below returns an empty text for that row, and the two
        // date columns are tested in the same way.
        const OrderLine l = stored ? lines[r] : OrderLine{};
        const auto number = [stored](double v, const QString& format = QStringLiteral("#,##0.00")) {
            return stored ? displayformat::formatNumber(v, format) : QString();
        };
        // The texts must stand in the order of the Column values, with one for every column, since
        // the loop below takes cells[c] for each c below ColumnCount. A new column needs its text
        // here, its caption in the constructor and, if it can be typed in, an entry in both lists
        // of editable columns.
        const QStringList cells{l.STOKKODU,
                                l.STOKADI,
                                number(l.MIKTAR, kQuantity),
                                l.BIRIM,
                                number(l.TUTAR, priceFormat),
                                l.PARABIRIMI,
                                number(l.ISKONTOORANI),
                                number(l.KDVORANI),
                                number(l.TOPLAMTUTAR),
                                number(l.KALANMIKTAR, kQuantity),
                                number(l.TESLIMMIKTARI, kQuantity),
                                l.SONUC,
                                number(l.ISKONTOORANI2),
                                number(l.BIRIMFIYATI, priceFormat),
                                number(l.DOVIZKURU, QStringLiteral("#,##0.0000")),
                                number(l.BURUTTUTAR),
                                number(l.ISKONTOTUTARI),
                                number(l.ISKONTOTUTARI2),
                                number(l.NETTUTAR),
                                number(l.KDVTUTARI),
                                number(l.DOVIZLITUTAR),
                                number(l.BIRIMCARPANI, QStringLiteral("#,##0.####")),
                                number(l.MIKTAR2, kQuantity),
                                l.IKINCIBIRIM,
                                l.MARKA,
                                l.GRUPKODU,
                                l.URETICI,
                                number(l.OZELCARPAN1, QStringLiteral("#,##0.####")),
                                number(l.OZELCARPAN2, QStringLiteral("#,##0.####")),
                                number(l.OZELCARPAN3, QStringLiteral("#,##0.####")),
                                l.OZELALAN,
                                stored ? dateText(l.VADETARIHI) : QString(),
                                number(l.ALISISKONTOOARANI),
                                number(l.ALISBIRIMFIYATI, priceFormat),
                                number(l.ALISDOVIZKURU, QStringLiteral("#,##0.0000")),
                                number(l.ALISTOPLAMTUTARI),
                                number(l.ALISVADEGUN, QStringLiteral("#,##0")),
                                stored ? dateText(l.ALIMVADETARIHI) : QString(),
                                number(l.VADEGUNFARKI, QStringLiteral("#,##0")),
                                number(l.VADELITUTAR),
                                number(l.SATISVADEGUN, QStringLiteral("#,##0")),
                                number(l.KARTUTARI),
                                number(l.KARORANI),
                                l.MUHASEBEKODU,
                                l.DEPOKODU};
        // These are the five columns that cxGrid1ItemChanged accepts, and the two lists have to
        // agree: a column opened only here would take typing and lose it at the next repaint. The
        // entry row opens the stock code alone, and a locked order opens no cell.
        const QList<int> editable{ColMiktar, ColTutar, ColIskonto1, ColIskonto2, ColKdv};
        for (int c = 0; c < ColumnCount; ++c)
            cxGrid1->put(r, c, cells[c], open && (stored ? editable.contains(c) : c == ColStokKodu));
    }
    if (EditGridTools* tools = lineTools()) tools->apply();
    // Counts the lines of the order, not their quantities: two lines of ten pieces each give 2.
    Label27->setText(QStringLiteral("Sipariş %1 Adettir").arg(lines.size()));
    lbl_malzemetutari->setText(QStringLiteral("Malzeme Tutarı: ") + shown(h.MALZEMETUTARI));
    lbl_kdvtutari->setText(QStringLiteral("Kdv Tutarı: ") + shown(h.KDVTUTARI));
    lbl_geneltoplam->setText(QStringLiteral("Genel Toplam: ") + shown(h.GENELTOPLAM));
    statusBar->showMessage(m_ctl.statusText());
    showStatusText(lbl_stokbilgi, m_ctl.stockPanels().join(QStringLiteral("   ")));
    // A new order cannot be started while one is open for entry; the button comes back when the
    // order is locked again.
    btn_yeni->setEnabled(!open);
    m_refreshing = false;
}

}  // namespace nor::orders
