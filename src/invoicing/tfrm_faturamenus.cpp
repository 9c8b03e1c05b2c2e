// The invoice window's menus, buttons and the commands behind them. Each
// handler reads the controls it needs, calls one rules function and shows
// or opens what comes back.

#include "tfrm_fatura.h"

#include "columnchoices.h"
#include "measuredcombobox.h"

#include "storedtext.h"

#include "invoicenewaccount.h"

#include "accountcard.h"

#include "conditionpicker.h"
#include "database.h"
#include "dberror.h"
#include "editablebox.h"
#include "exportdialog.h"
#include "invoiceheaderlookups.h"
#include "invoicelineprices.h"
#include "invoiceprints.h"
#include "invoicesiteposting.h"
#include "invoicevocabulary.h"
#include "messages.h"
#include "quickmenu.h"
#include "recordframe.h"
#include "windowcommand.h"

#include <array>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::invoicing {

namespace {

/// The customer's SMS of a saved invoice goes to the SMS window, once the
/// program has one.
class SmsToWindow : public InvoiceSmsSender {
public:
    explicit SmsToWindow(std::function<void(messaging::SmsHandOver&)> show) : m_show(std::move(show)) {}
    // Packs the text into the hand-over the SMS window takes, with several numbers joined by
    // semicolons in one field. The hand-over is a local passed by reference, so whoever receives
    // it must take what it needs before the call returns.
    void send(const InvoiceSms& sms) override
    {
        messaging::SmsHandOver handOver;
        handOver.edt_cepnolari = sms.numbers.join(QLatin1Char(';'));
        handOver.Memo3 = sms.text;
        m_show(handOver);
    }

private:
    // Called without a check, so it must hold a callable: calling an empty std::function throws.
    // setLinks builds this sender with a lambda that captures the window, so the sender must not
    // outlive that window.
    std::function<void(messaging::SmsHandOver&)> m_show;
};

// Makes a bar button that its parent widget owns. The object name identifies the button to code
// that looks widgets up by name, and an empty hint leaves it without a tooltip.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Narrows to its caption where the bar is squeezed, as the shared commands' buttons do.
    const QFontMetrics metrics = b->fontMetrics();
    // A caption 40 pixels wide with an M 10 pixels wide gives a minimum of 60, so the caption
    // stays readable with a margin of one M on each side.
    b->setMinimumWidth(metrics.horizontalAdvance(caption) + 2 * metrics.horizontalAdvance(QLatin1Char('M')));
    return b;
}

}  // namespace

// Creates an action, hangs it on the window and optionally on a menu, and records it in m_actions
// under its name. The line menu and applyLinks refer to commands by these names, so each command
// needs a distinct one even where two share a handler. A null menu gives a command that is
// reachable by its key alone.
QAction* Tfrm_fatura::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                                 std::function<void()> slot)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    // Commands passed an empty sequence stay without a shortcut and run from the menu.
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // the key works wherever the action is shown
    if (menu) menu->addAction(a);
    // Using the window as context ends the connection with the window, so the captured pointer in
    // the slot is not used after it is gone. The checked flag of the signal is dropped.
    connect(a, &QAction::triggered, this, std::move(slot));
    m_actions.insert(name, a);
    return a;
}

// Builds the command bar and the print settings tab, puts both into the window and connects the
// buttons. It reads PageControl2, lbl_kilit, panel, GroupBox33, Yeni1 and Kaydet1, so those must
// exist before it runs. The print boxes made here are read later by printChoice, the print
// handlers and afterSave.
void Tfrm_fatura::buildCommandControls()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_komutlar"));
    // One line: its buttons narrow to their captions where the screen is too narrow for the
    // whole bar, so that the lines grid keeps its room for ten lines.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The navigator (a shared command) goes first.
    auto* navigator = new QWidget(bar);
    navigator->setObjectName(QStringLiteral("pnl_gezinti"));
    btn_yeni =
        button(bar, QStringLiteral("btn_yeni"), QStringLiteral("Yeni"), QStringLiteral("   Yeni Fatura [F2]   "));
    btn_kaydet = button(bar, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet"), QStringLiteral("Faturayı Kaydet"));
    btn_degistir = button(bar, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir"),
                          QStringLiteral("Faturayı Değiştir / Yeniden Düzenle [F4]"));
    btn_iptal = button(bar, QStringLiteral("btn_iptal"), QStringLiteral("İptal"), QStringLiteral("İşlemi İptal [F3] "));
    btn_ara = button(bar, QStringLiteral("btn_ara"), QStringLiteral("Ara"), QStringLiteral("Fatura Ara  Ctrl+F"));
    BitBtn4 =
        button(bar, QStringLiteral("BitBtn4"), QStringLiteral("Yazdır"), QStringLiteral("Faturayı Yazdır   Ctrl+P"));
    btn_sil =
        button(bar, QStringLiteral("btn_sil"), QStringLiteral("Sil"), QStringLiteral("Faturayı  Sil [Ctrl+Del] "));
    BitBtn5 = button(bar, QStringLiteral("BitBtn5"), QStringLiteral("Excelden Veri Al"));
    BitBtn6 = button(bar, QStringLiteral("BitBtn6"), QStringLiteral("Mail"), QStringLiteral("Mail Gönder"));
    // "C.H", "Firma" and the quick menu are shared commands: the frame fills these panels.
    const auto commandPanel = [bar](const char* name) {
        auto* p = new QWidget(bar);
        p->setObjectName(QString::fromLatin1(name));
        new QHBoxLayout(p);
        p->layout()->setContentsMargins(0, 0, 0, 0);
        return p;
    };
    QWidget* accountPanel = commandPanel("pnl_carihareket");
    QWidget* quickMenuPanel = commandPanel("pnl_hizlimenu");
    btn_cari = button(bar, QStringLiteral("btn_cari"), QStringLiteral("Cari"),
                      QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme"));
    SpeedButton3 = button(bar, QStringLiteral("SpeedButton3"), QStringLiteral("Stok"),
                          QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
    // The order of this list is the order on the bar. The element type is spelled out because
    // buttons and plain panels have different pointer types, from which the loop could not deduce
    // a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_yeni, btn_kaydet, btn_degistir, btn_iptal, navigator, btn_ara,
                                                      btn_sil, BitBtn4, BitBtn5, BitBtn6, accountPanel, btn_cari,
                                                      SpeedButton3, quickMenuPanel})
        row->addWidget(w);
    // Takes up the spare width, so on a wide screen the buttons stay together at one end instead
    // of spreading out.
    row->addStretch(1);

    // "Yazdırma Ayarları": how the invoice prints.
    auto* prints = new QWidget(PageControl2);
    auto* printRow = new QHBoxLayout(prints);
    auto* RadioGroup1 = new QGroupBox(QStringLiteral("Fatura Türü"), prints);
    auto* engines = new QHBoxLayout(RadioGroup1);
    // Sharing the group box as parent makes the two radio buttons exclude each other. FRF starts
    // checked, so printChoice reports fr3 as false until the user picks the other one.
    rb_frf = new QRadioButton(QStringLiteral("FRF"), RadioGroup1);
    rb_fr3 = new QRadioButton(QStringLiteral("FR3"), RadioGroup1);
    rb_frf->setChecked(true);
    engines->addWidget(rb_frf);
    engines->addWidget(rb_fr3);
    CheckBox3 = new QCheckBox(QStringLiteral("TL Fatura Çıktısı Al"), prints);
    CheckBox3->setToolTip(QStringLiteral("Dövizli Fatura Girip TL bazlı Fatura Yazdırmak için Tıklayınız."));
    CheckBox4 = new QCheckBox(QStringLiteral("Tablodan Direk Yazdır (Fatura)"), prints);
    CheckBox5 = new QCheckBox(QStringLiteral("Tablodan Direk Yazdır ( 2.Fatura Dizaynı )"), prints);
    CheckBox7 = new QCheckBox(QStringLiteral("Tablodan Direk Yazdır (1. Dizayn )"), prints);
    CheckBox8 = new QCheckBox(QStringLiteral("Tablodan Direk Yazdır (2. Dizayn )"), prints);
    CheckBox6 = new QCheckBox(QStringLiteral("Seri Bas"), prints);
    CheckBox12 = new QCheckBox(QStringLiteral("Yeni Yevmiye No Ver"), prints);
    cmb_index1 = new MeasuredComboBox(prints);
    // The first entry is a prompt and not a column. printChoice relies on it being at index 0 and
    // takes a grouping column from index 1 onwards, so nothing may be inserted before the columns
    // without changing that test.
    cmb_index1->addItem(QStringLiteral("SIRALAMA SECIN"));
    addColumnChoices(cmb_index1, InvoicePrints::groupColumns());
    BitBtn2 = new QPushButton(QStringLiteral("Tekrarlananlar"), prints);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Seçilen Alanda Birden Fazla Kullanılan Değerler"));
    // Push buttons in a dialog are auto-default in Qt, so Enter pressed elsewhere could trigger
    // this one. Switching that off keeps Enter for the fields.
    BitBtn2->setAutoDefault(false);
    // Two rows, as high as the engine's group beside them.
    auto* boxes = new QGridLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setVerticalSpacing(2);
    boxes->addWidget(CheckBox3, 0, 0);
    boxes->addWidget(CheckBox4, 0, 1);
    boxes->addWidget(CheckBox5, 0, 2);
    boxes->addWidget(CheckBox6, 0, 3);
    boxes->addWidget(CheckBox12, 1, 0);
    boxes->addWidget(CheckBox7, 1, 1);
    boxes->addWidget(CheckBox8, 1, 2);
    auto* duplicates = new QHBoxLayout;
    duplicates->addWidget(cmb_index1);
    duplicates->addWidget(BitBtn2);
    boxes->addLayout(duplicates, 1, 3);
    printRow->addWidget(RadioGroup1);
    printRow->addLayout(boxes);
    printRow->addStretch(1);
    // The print handlers read their boxes when they run, but this one hands its state to the
    // controller at each toggle, so the controller already knows it when it needs a voucher
    // number.
    connect(CheckBox12, &QCheckBox::toggled, this, [this](bool on) { m_ctl.setNewVoucherNumber(on); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // A layout chosen in the report chooser lasts as long as the window.
    m_outputs.selection().clearWhenClosed(this);

    // The cast is unchecked: the window's top layout has to be a QVBoxLayout. Replacing it with
    // another layout type would make the insertions below undefined behaviour.
    auto* windowLayout = static_cast<QVBoxLayout*>(layout());
    // Places the bar directly below the lock label: with the label at index 1, the bar goes in at
    // index 2 and what followed moves down by one.
    windowLayout->insertWidget(windowLayout->indexOf(lbl_kilit) + 1, bar);
    PageControl2->addTab(prints, QStringLiteral("Yazdırma Ayarları"));
    // The position of panel is looked up after the bar has gone in, so any shift caused by the bar
    // is already counted. If panel is then at index 4, GroupBox33 takes 4 and panel moves to 5,
    // which leaves the group directly above it.
    windowLayout->insertWidget(windowLayout->indexOf(panel), GroupBox33);

    // The record buttons run the menu's commands, the save after the cell being typed is taken.
    connect(btn_yeni, &QPushButton::clicked, Yeni1, &QAction::trigger);
    connect(btn_kaydet, &QPushButton::clicked, Kaydet1, &QAction::trigger);
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_ara, &QPushButton::clicked, this, [this] { btn_araClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Raporla1Click(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    // The button passes true, which the handler forwards to the mail output as the sign that the
    // button was used. The menu entry of the same handler leaves the argument at its default.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { FaturaBilgileriniMailOlarakGnder1Click(true); });
    connect(btn_cari, &QPushButton::clicked, this, [this] { btn_cariClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

// Fills the menu bar, the "Diğer" menu and the pop-up menu of the line grid. The order matters:
// the line menu reuses actions by name, so the search and tools menus that create them have to be
// built first, and m_toolsMenu must be set before the steps that append to it.
void Tfrm_fatura::takeCommands()
{
    // Ctrl+F searches invoices, Ctrl+N opens the invoice's notes.
    Arama1->setText(QStringLiteral("Fatura Arama"));
    takeCommand(Arama1, [this] { btn_araClick(); });
    takeCommand(Notlar1, [this] { AcklamaNotlar1Click(); });
    ExceleAktar1->setText(QStringLiteral("Excel e Aktar"));
    takeCommand(ExceleAktar1, [this] { ExceleAktar1Click(); });
    Sil1->setText(QStringLiteral("Sil "));
    // Turns a shortcut written as text into a key sequence. Entries given {} in its place get no
    // shortcut.
    const auto key = [](const QString& text) { return QKeySequence(text); };

    QMenu* search = menuBar->addMenu(QStringLiteral("Arama"));
    addCommand(search, QStringLiteral("MalzemeAdArama1"), QStringLiteral("Malzeme Adı Arama"),
               key(QStringLiteral("F10")), [this] { MalzemeAdArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeKoduArama1"), QStringLiteral("Malzeme Kodu Arama"),
               key(QStringLiteral("F11")), [this] { MalzemeKoduArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeArama1"), QStringLiteral("Malzeme Arama"), key(QStringLiteral("F12")),
               [this] { MalzemeArama1Click(); });
    search->addAction(Arama1);
    addCommand(search, QStringLiteral("StokHakeketindenFaturaBulma1"), QStringLiteral("Stok Hakeketinden Fatura Bulma"),
               {}, [this] { StokHakeketindenFaturaBulma1Click(); });
    // The bank picker comes from the bank subsystem; the command waits for it.
    addCommand(search, QStringLiteral("BankaArama1"), QStringLiteral("Banka Arama"), {},
               [this] { btn_bankaaraClick(); });
    addCommand(search, QStringLiteral("MuhasebeKoduArama1"), QStringLiteral("Muhasebe Kodu Arama"), {},
               [this] { MuhasebeKoduArama1Click(); });

    QMenu* tools = menuBar->addMenu(QStringLiteral("  İşlemler "));
    // Entries added straight to the menu, like this one, skip addCommand and so have no name in
    // m_actions. applyLinks cannot switch them by name, which leaves it to their handlers to
    // decide whether they may act.
    connect(tools->addAction(QStringLiteral("Faturayı İptal Et")), &QAction::triggered, this,
            [this] { FaturayiIptalEt1Click(); });
    connect(tools->addAction(QStringLiteral("İşlemi İptal")), &QAction::triggered, this,
            [this] { IslemiIptal1Click(); });
    addCommand(tools, QStringLiteral("Vazgec1"), kDiscardCaption, {}, [this] { VazgecClick(); });
    connect(tools->addAction(QStringLiteral("Faturayı Eski Fatura Olarak Kaydet")), &QAction::triggered, this,
            [this] { EskiFaturaOlarakKaydet1Click(); });
    tools->addSeparator();
    addCommand(tools, QStringLiteral("FaturaBilgileriBolumuneGit1"), QStringLiteral("Fatura Bilgileri Bölümüne Git"),
               key(QStringLiteral("Ctrl+Alt+H")), [this] { edt_faturaturu->setFocus(); });
    addCommand(tools, QStringLiteral("FaturaHareketTablosunaGit1"), QStringLiteral("Fatura Hareket Tablosuna Git"),
               key(QStringLiteral("Shift+G")), [this] { cxGrid1->setFocus(); });
    addCommand(tools, QStringLiteral("StokHareketleri1"), QStringLiteral("Stok Hareketleri"), key(QStringLiteral("F7")),
               [this] { StokHareketleri1Click(); });
    addCommand(tools, QStringLiteral("CariTumStokHareketleri1"), QStringLiteral("Carı Tüm Stok Hareketleri"),
               key(QStringLiteral("F8")), [this] { CariTumStokHareketleri1Click(); });
    addCommand(tools, QStringLiteral("StokCariHareketleri1"), QStringLiteral("Stok Cari Hareketleri"),
               key(QStringLiteral("F9")), [this] { StokCariHareketleri1Click(); });
    addCommand(tools, QStringLiteral("SeriNo1"), QStringLiteral("Seri No"), key(QStringLiteral("Ctrl+S")),
               [this] { SeriNo1Click(); });
    addCommand(tools, QStringLiteral("StokAcklamaNotlar2"), QStringLiteral("Stok Acıklama-Notları"),
               key(QStringLiteral("Ctrl+Alt+N")), [this] { StokAcklamaNotlar2Click(); });
    addCommand(tools, QStringLiteral("StokResminiGoster1"), QStringLiteral("Stok Resmini Göster"),
               key(QStringLiteral("Ctrl+Alt+R")), [this] { StokResminiGoster1Click(); });
    addCommand(tools, QStringLiteral("Fiyatllandr1"), QStringLiteral("Fiyatlandır"), key(QStringLiteral("F6")),
               [this] { Fiyatllandr1Click(); });
    addCommand(tools, QStringLiteral("StokKartnnTmFiyatlar1"), QStringLiteral("Stok Kartının Tüm Fiyatları"),
               key(QStringLiteral("Shift+F8")), [this] { StokKartnnTmFiyatlar1Click(); });
    addCommand(tools, QStringLiteral("utarMiktaraBlBirimFiyatBul1"),
               QStringLiteral("Tutarı Miktara Böl-Birim Fiyat Bul"), key(QStringLiteral("Ctrl+F2")),
               [this] { utarMiktaraBlBirimFiyatBul1Click(); });
    addCommand(tools, QStringLiteral("KdvD1"), QStringLiteral("Kdv Düş"), key(QStringLiteral("Ctrl+Q")),
               [this] { KdvD1Click(); });
    addCommand(tools, QStringLiteral("TutaraGoreIskOraniniBul1"), QStringLiteral("Tutara Göre İsk Oranını  Bul"), {},
               [this] { IskOraniBul1Click(); });
    addCommand(tools, QStringLiteral("Satisartlar1"), QStringLiteral("Satis Şartları"),
               key(QStringLiteral("Ctrl+Alt+S")), [this] { Satisartlar1Click(); });
    tools->addSeparator();
    addCommand(tools, QStringLiteral("Kurlar1"), QStringLiteral("Kurlar"), key(QStringLiteral("Ctrl+Alt+K")),
               [this] { Kurlar1Click(); });
    addCommand(tools, QStringLiteral("FaturaRaporlari1"), QStringLiteral("Fatura Raporları"), {},
               [this] { FaturaRaporlari1Click(); });
    addCommand(tools, QStringLiteral("FaturaHareketRaporlar1"), QStringLiteral("Fatura Hareket Raporları"),
               key(QStringLiteral("Shift+F1")), [this] { FaturaHareketRaporlar1Click(); });
    addCommand(tools, QStringLiteral("Sipariler1"), QStringLiteral("Siparişler"), key(QStringLiteral("Shift+F12")),
               [this] { Sipariler1Click(); });
    addCommand(tools, QStringLiteral("VadeHesapla1"), QStringLiteral("Vade Hesapla"), key(QStringLiteral("Ctrl+Alt+V")),
               [this] { VadeHesapla1Click(); });
    // The current line's command: Ctrl+A answers in the line grid, and selects as usual in a box.
    shell::ownCommand(cxGrid1,
                      addCommand(tools, QStringLiteral("VadeTarihiOlutur1"), QStringLiteral("Vade Tarihi Oluştur"),
                                 key(QStringLiteral("Ctrl+A")), [this] { VadeTarihiOlutur1Click(); }));
    addCommand(tools, QStringLiteral("demePlanOlutur1"), QStringLiteral("Ödeme Planı Oluştur"), {},
               [this] { demePlanOlutur1Click(); });
    addCommand(tools, QStringLiteral("Aktarma1"), QStringLiteral("Aktarma"), key(QStringLiteral("Ctrl+Alt+A")),
               [this] { Aktarma1Click(); });
    addCommand(tools, QStringLiteral("IrsaliyeFaturalastir1"), QStringLiteral("İrsaliye Faturalaştır"), {},
               [this] { IrsaliyeFaturalastir1Click(); });
    addCommand(tools, QStringLiteral("CokluIrsaliyeFaturalastirma1"), QStringLiteral("Çoklu İrsaliye Faturalaştırma"),
               {}, [this] { CokluIrsaliyeFaturalastirma1Click(); });
    addCommand(tools, QStringLiteral("GenelMuhasebeBilgileri1"), QStringLiteral("Genel Muhasebe Bilgileri"), {},
               [this] { GenelMuhasebeBilgileri1Click(); });
    addCommand(tools, QStringLiteral("FaturaGiderleri1"), QStringLiteral("Fatura Giderleri"), {},
               [this] { FaturaGiderleri1Click(); });
    addCommand(tools, QStringLiteral("YoneticiKodu1"), QStringLiteral("Yönetici Kodu"), {},
               [this] { YoneticiKodu1Click(); });
    addCommand(tools, QStringLiteral("ExceldenVeriAl1"), QStringLiteral("Excelden Veri Al"), {},
               [this] { BitBtn5Click(); });
    // Fills a submenu of this menu and also adds the lock of all invoices to Diger1, so Diger1 has
    // to exist by now. Its place in the sequence fixes where the copies appear in the menu.
    addCopyCommands(tools);
    // "Satış Fişleri  (Fatura Örnekleri)": the invoice's forms.
    QMenu* forms = tools->addMenu(QStringLiteral("Satış Fişleri  (Fatura Örnekleri)"));
    addCommand(forms, QStringLiteral("FaturaFR31"), QStringLiteral("Fatura (FR3)"), {}, [this] { FaturaFR31Click(); });
    addCommand(forms, QStringLiteral("ResimliFaturaCiktisi1"), QStringLiteral("Resimli Fatura Çıktısı"), {},
               [this] { ResimliFaturaCiktisi1Click(); });
    // Runs the same handler as SabitDizayn1 in the print menu. It carries its own name so that
    // applyLinks can enable both entries, which it does on the same condition.
    addCommand(forms, QStringLiteral("SabitDizayn2"), QStringLiteral("Sabit Dizayn"), {},
               [this] { SabitDizayn1Click(); });
    // Kept because the brand discount command and buildLineTools add to this menu further down,
    // after the other menus have been built.
    m_toolsMenu = tools;

    QMenu* printMenu = menuBar->addMenu(QStringLiteral("Yazdır"));
    addCommand(printMenu, QStringLiteral("Raporla1"), QStringLiteral("Fatura Bas"), key(QStringLiteral("Ctrl+P")),
               [this] { Raporla1Click(); });
    addCommand(printMenu, QStringLiteral("Dizayn1A51"), QStringLiteral("Dizayn 1  A5"), {},
               [this] { Dizayn1A51Click(); });
    addCommand(printMenu, QStringLiteral("Dizayn2A41"), QStringLiteral("Dizayn 2  A4"), {},
               [this] { Dizayn2A41Click(); });
    addCommand(printMenu, QStringLiteral("N2FaturaDizayn1"), QStringLiteral("2.Fatura Dizaynı"), {},
               [this] { N2FaturaDizayn1Click(); });
    addCommand(printMenu, QStringLiteral("GruplandrmDizayn1"), QStringLiteral("Gruplandırmış Dizayn"), {},
               [this] { GruplandrmDizayn1Click(); });
    addCommand(printMenu, QStringLiteral("SabitDizayn1"), QStringLiteral("Sabit Dizayn"), {},
               [this] { SabitDizayn1Click(); });
    addCommand(printMenu, QStringLiteral("Rapor1"), QStringLiteral("Rapor"), {}, [this] { Rapor1Click(); });
    addCommand(printMenu, QStringLiteral("Raporlama1"), QStringLiteral("Raporlama"), key(QStringLiteral("Ctrl+Alt+W")),
               [this] { Raporlama1Click(); });
    printMenu->addSeparator();
    addCommand(printMenu, QStringLiteral("FaturaBilgileriniMailOlarakGnder1"),
               QStringLiteral("Fatura Bilgilerini Mail Olarak Gönder"), {},
               [this] { FaturaBilgileriniMailOlarakGnder1Click(); });
    addCommand(printMenu, QStringLiteral("FaturaBilgileriniSMSOlarakGnder1"),
               QStringLiteral("Fatura Bilgilerini SMS Olarak Gönder"), {},
               [this] { FaturaBilgileriniSMSOlarakGnder1Click(); });
    // Runs the same handler as the SMS entry above under another caption. Its own name lets
    // applyLinks switch it, on the same condition as that entry.
    addCommand(printMenu, QStringLiteral("MenuItem2"), QStringLiteral("Fatura Kesildi"), {},
               [this] { FaturaBilgileriniSMSOlarakGnder1Click(); });
    // "SMS Gönder": the prepared texts about the invoice, to the account's mobile.
    QMenu* smsTexts = printMenu->addMenu(QStringLiteral("SMS Gönder"));
    // Each row gives the action's name, its caption and the text it sends. Captions hold Turkish
    // letters and are decoded as UTF-8 in the loop, while the names are plain ASCII, for which
    // Latin-1 is enough. The names are repeated in applyLinks, so a row added here needs its name
    // there too.
    const std::tuple<const char*, const char*, InvoiceSmsText> texts[] = {
        {"FaturaGonderildi1", "Fatura Gönderildi", InvoiceSmsText::Gonderildi},
        {"VadeTarihliFaturaBilgisi1", "Vade Tarihli Fatura Bilgisi", InvoiceSmsText::VadeTarihli},
        {"StokluFaturaBilgisi1", "Stoklu Fatura Bilgisi", InvoiceSmsText::Stoklu},
        {"YeniMusteriyeTesekkur1", "Yeni Müşteriye Teşekkür", InvoiceSmsText::Tesekkur}};
    // The value is captured as a copy under the same name. Before C++20 a structured binding
    // cannot be captured directly, and a reference into this local table would dangle once the
    // function returns.
    for (const auto& [name, caption, kind] : texts)
        addCommand(smsTexts, QString::fromLatin1(name), QString::fromUtf8(caption), {},
                   [this, kind = kind] { smsTextClick(kind); });

    // "Diğer": the invoice's quick task and the discount finder.
    addCommand(Diger1, QStringLiteral("GorevAta1"), QStringLiteral("Görev Ata"), {}, [this] {
        GorevAta1Click();
    })->setProperty("opensWindow", shell::TaskWindowRequest::kWindowClass);
    // The window class is attached to the action as a property. applyLinks asks for the same
    // constant when it decides whether the command is enabled, so the tag and the check stay in
    // step.
    addCommand(Diger1, QStringLiteral("IskontoBulma1"), QStringLiteral("İskonto Bulma"), {}, [this] {
        IskontoBulma1Click();
    })->setProperty("opensWindow", DiscountFinderRequest::kWindowClass);
    // "Diğer" → "Çoklu Secenekleri Düzenle": the header's pick-list files.
    QMenu* choices = Diger1->addMenu(QStringLiteral("Çoklu Secenekleri Düzenle"));
    // These five names appear again in applyLinks, which enables them when documents can be
    // opened. A new pick list needs an entry in both places, or its command is left out of that
    // switching.
    const std::tuple<const char*, const char*, HeaderPickList> lists[] = {
        {"demeekli1", "Ödeme Şekli", HeaderPickList::OdemeSekli},
        {"FaturaGrupKodu1", "Fatura Grup Kodu", HeaderPickList::GrupKodu},
        {"zelKod1", "Özel Kod", HeaderPickList::OzelKod},
        {"Acklama1", "Acıklama", HeaderPickList::Aciklama},
        {"SatTemsilcisi1", "Satış Temsilcisi", HeaderPickList::Ilgili}};
    for (const auto& [name, caption, list] : lists)
        addCommand(choices, QString::fromLatin1(name), QString::fromUtf8(caption), {},
                   [this, list = list] { CokluSecenekDuzenle(list); });

    // The line grid's pop-up menu.
    lineMenu = new QMenu(this);
    addCommand(lineMenu, QStringLiteral("Kaydet2"), QStringLiteral("Kaydet"), {}, [this] { Kaydet2Click(); });
    addCommand(lineMenu, QStringLiteral("Yeni2"), QStringLiteral("Yeni"), {}, [this] {
        if (!m_ctl.isOpenForEntry()) return;
        // Goes to the row after the last line, since rows count from 0: with three lines in rows 0
        // to 2 the cursor lands in row 3, on the stock code column, ready for a new line.
        cxGrid1->setCurrentCell(static_cast<int>(m_ctl.invoice().lines.size()), ColStokKodu);
        cxGrid1->setFocus();
    });
    addCommand(lineMenu, QStringLiteral("Sil2"), QStringLiteral("Sil"), {}, [this] {
        if (!m_ctl.isOpenForEntry() || m_ctl.invoice().lines.isEmpty()) return;
        // The line is taken out through the controller and the grid is then redrawn from it, so
        // the invoice held by the controller leads and the grid follows. The check above keeps
        // this from running on a locked or empty invoice.
        m_ctl.removeLine(currentLine());
        refresh();
    });
    addCommand(lineMenu, QStringLiteral("ptal2"), QStringLiteral("İptal"), {}, [this] { ptal2Click(); });
    lineMenu->addSeparator();
    // The existing action objects are shown again instead of new ones being made. They keep one
    // enabled state and one shortcut, whereas a second action with the same key in this window
    // would make the key ambiguous for Qt.
    lineMenu->addAction(action(QStringLiteral("MalzemeAdArama1")));
    lineMenu->addAction(action(QStringLiteral("MalzemeKoduArama1")));
    lineMenu->addAction(action(QStringLiteral("MalzemeArama1")));
    mFiyatlar1 = lineMenu->addMenu(QStringLiteral("Tüm Fiyatlar"));
    mFiyatlar1->setObjectName(QStringLiteral("mFiyatlar1"));
    // The captions given here are placeholders until the menu is first opened. Each action keeps
    // its own price column by value, and its name comes from the same list that mFiyatlar1Click
    // walks to find it again.
    for (const PriceMenuItem& item : InvoiceLinePrices::priceMenu())
        addCommand(mFiyatlar1, item.name, item.designCaption, QKeySequence(item.shortcut),
                   [this, column = item.column] { priceItemClick(column); });
    // Captions are set anew each time the submenu is about to open, because they depend on the
    // line that is current at that moment.
    connect(mFiyatlar1, &QMenu::aboutToShow, this, [this] { mFiyatlar1Click(); });
    for (const char* name : {"StokHareketleri1", "StokCariHareketleri1"})
        lineMenu->addAction(action(QString::fromLatin1(name)));
    // The line menu's own caption of the stock's picture.
    addCommand(lineMenu, QStringLiteral("StokResmiGoster2"), QStringLiteral("Stok Resmi Göster"), {},
               [this] { action(QStringLiteral("StokResminiGoster1"))->trigger(); });
    for (const char* name : {"StokAcklamaNotlar2", "SeriNo1", "utarMiktaraBlBirimFiyatBul1", "KdvD1"})
        lineMenu->addAction(action(QString::fromLatin1(name)));
    // The account's conditions and the price tools.
    QMenu* stockTools = lineMenu->addMenu(QStringLiteral("Stok İşlemleri"));
    addCommand(stockTools, QStringLiteral("CariStokBazliSatisSartlari1"),
               QStringLiteral("Cari-Stok Bazlı Satış Şartları"), {}, [this] { CariStokBazliSatisSartlari1Click(); });
    addCommand(stockTools, QStringLiteral("MiktarBirlestir1"), QStringLiteral("Aynı Stok Kartının Miktarını Birleştir"),
               {}, [this] { MiktarBirlestir1Click(); });
    addCommand(lineMenu, QStringLiteral("SonFaturadanFiyatlandir1"), QStringLiteral("Son Faturadan Fiyatlandır"), {},
               [this] { SonFaturadanFiyatlandir1Click(); });
    addCommand(lineMenu, QStringLiteral("IskOraniBul1"), QStringLiteral("İsk Oranı Bul"), {},
               [this] { IskOraniBul1Click(); });
    addCommand(lineMenu, QStringLiteral("GenelToplamaGoreFiyatOlustur1"),
               QStringLiteral("Genel Toplama Göre Fiyat Oluştur"), {}, [this] { GenelToplamaGoreFiyat1Click(); });
    addCommand(lineMenu, QStringLiteral("NakliyeAktarma1"), QStringLiteral("Nakliye Aktarma"), {},
               [this] { NakliyeAktarma1Click(); });
    QMenu* special = lineMenu->addMenu(QStringLiteral("Özel İşlemler"));
    addCommand(special, QStringLiteral("Iskonto2Uygula1"), QStringLiteral("İskonto 2 Uygula"), {},
               [this] { Iskonto2Uygula1Click(); });
    addCommand(special, QStringLiteral("ParaBiriminiDegistir1"), QStringLiteral("Para Birimini Değiştir"), {},
               [this] { ParaBiriminiDegistir1Click(); });
    using Bulk = InvoicePriceTools::BulkChange;
    // The entries differ in the kind of change they pass to bulkLineChange, so another bulk change
    // needs a row here and a case where the kinds are handled, but no handler of its own.
    const std::tuple<const char*, const char*, Bulk> bulk[] = {
        {"skontoUygula1", "İskonto 1 Uygula", Bulk::Iskonto1},
        {"KdvUygula1", "Kdv Uygula", Bulk::Kdv},
        {"KurUygula1", "USD Kuru Uygula", Bulk::UsdKuru},
        {"EuroKuruUygula1", "Euro Kuru Uygula", Bulk::EuroKuru},
        {"MarkayaGreskontoUygula1", "Markaya Göre İskonto Uygula", Bulk::MarkaIskonto},
        {"GrupKodunaGreskontoUygula1", "Grup Koduna Göre İskonto Uygula", Bulk::GrupIskonto},
        {"MarkaveGrupKodunaGreskontoUygula1", "Marka ve Grup Koduna Göre İskonto Uygula", Bulk::MarkaGrupIskonto},
        {"FiyatlarOlarakArtr1", "Fiyatları % Olarak Artır", Bulk::FiyatArtir}};
    for (const auto& [name, caption, change] : bulk)
        addCommand(special, QString::fromLatin1(name), QString::fromUtf8(caption), {},
                   [this, change = change] { bulkLineChange(change); });
    // The grid is redrawn when at least one line was changed. A result of 0 leaves the display as
    // it is.
    addCommand(m_toolsMenu, QStringLiteral("MarkayaGreTopluskontoDeitirme1"),
               QStringLiteral("Markaya Göre Toplu İskonto Değiştirme"), key(QStringLiteral("Ctrl+Alt+I")), [this] {
                   if (m_prices.grubaIskontoKopyala(currentLine()) > 0) refresh();
               });
    // The two builders append to menus that exist by now: one to the end of the tools menu, the
    // other to the stock submenu of the line menu.
    buildLineTools(m_toolsMenu);
    buildOtherCommands(stockTools);
    // With this policy the grid emits customContextMenuRequested instead of handling the request
    // itself. Without it the connection below would not fire.
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's point is relative to the viewport, so it is mapped from
    // there. Mapping it from the grid itself would shift the menu by the size of the headers.
    connect(cxGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { lineMenu->popup(cxGrid1->viewport()->mapToGlobal(at)); });
    // A cell being typed offers the same menu, whose "Kaydet" and "İptal" act on it.
    cxGrid1->viewport()->installEventFilter(this);
}

// Takes over the outside functions this window may call and passes them on to the helpers that
// keep their own. Assigning m_links alone would leave the helpers and the enabled state on the old
// links, so a change of links has to come through here. A link left empty switches off the
// commands that depend on it.
void Tfrm_fatura::setLinks(InvoiceWindowLinks links)
{
    m_links = std::move(links);
    // "71-Otomatik SMS Gönder": the saved invoice's SMS opens the SMS window.
    if (m_links.showSms) {
        // The lambda looks up showSms when a message is sent and not when the sender is made, and
        // checks it again, so it uses whatever link is set at that time.
        m_smsSender = std::make_unique<SmsToWindow>([this](messaging::SmsHandOver& h) {
            if (m_links.showSms) m_links.showSms(h);
        });
        // The window keeps ownership of the sender and the controller gets the bare pointer, so
        // the controller must not use it once the window has let the sender go.
        m_ctl.smsSender = m_smsSender.get();
    } else {
        // The controller's pointer is cleared before the sender is destroyed, so it does not point
        // at a freed object.
        m_ctl.smsSender = nullptr;
        m_smsSender.reset();
    }
    // The line commands, the price tools and the general commands each hold their own text prompt.
    // All three are set here, also when the new link is empty, so that no old prompt stays behind.
    m_commands.inputText = m_links.inputText;
    m_lines.inputText = m_links.inputText;
    m_prices.inputText = m_links.inputText;
    m_outputs.chooseReport = m_links.chooseReport;
    applyLinks();
}

// Works out which commands and buttons are enabled from three things: the links that are set,
// whether the invoice is locked, and whether there is an invoice. It derives the states afresh and
// keeps nothing from the last run, so it can be repeated freely and must run again after any of
// the three changes.
void Tfrm_fatura::applyLinks()
{
    // A window counts as available when it can be opened, availability can be asked about, and the
    // answer is yes. With a command name the question is put for that command together with the
    // class, as for "Kurlar"; without one it is put for the class alone, as for Tfrm_siparisler.
    const auto available = [this](const QString& windowClass, const QString& command = {}) {
        return m_links.openWindow && m_links.windowAvailable &&
               m_links.windowAvailable(command.isEmpty() ? shell::WindowRequest::to(windowClass)
                                                         : shell::WindowRequest::command(command, windowClass));
    };
    const bool locked = !m_ctl.isOpenForEntry();
    // Locked is not enough, since a window without an invoice is not open for entry either.
    // Printing and deletion need both conditions.
    const bool printable = locked && m_ctl.hasInvoice();
    const auto enable = [this](const char* name, bool on) {
        // A name without an action is passed over silently. A misspelt name therefore raises no
        // error, and its command simply keeps the state it had.
        if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(on);
    };
    // Windows of subsystems not built yet stay off until they are registered.
    enable("Kurlar1", available(QStringLiteral("Tfrm_kurtakibi"), QStringLiteral("Kurlar")));
    enable("FaturaRaporlari1", available(QStringLiteral("Tfrm_faturarapor"), QStringLiteral("Raporlar/Fatura/Fatura")));
    enable("FaturaHareketRaporlar1",
           available(QStringLiteral("Tfrm_faturahareketrapor"), QStringLiteral("Raporlar/Fatura/Fatura Hareket")));
    enable("Sipariler1", available(QStringLiteral("Tfrm_siparisler")));
    enable("VadeHesapla1", available(QStringLiteral("Tfrm_vade")));
    enable("Aktarma1", available(QStringLiteral("Tfrm_aktarma")));
    enable("GorevAta1", available(shell::TaskWindowRequest::kWindowClass));
    enable("DosyaYonetimi1", available(shell::AttachmentsWindowRequest::kWindowClass));
    enable("StokBilgileriniGoster1", static_cast<bool>(m_links.showReport));
    enable("IskontoBulma1", available(DiscountFinderRequest::kWindowClass));
    // Asks for the same window class as Aktarma1, so both commands become available together.
    enable("CokluIrsaliyeFaturalastirma1", available(QStringLiteral("Tfrm_aktarma")));
    // The order picker comes with the orders subsystem.
    btn_siparisara->setEnabled(static_cast<bool>(m_links.pickOrderNumber));
    enable("IrsaliyeFaturalastir1", available(orders::DocumentTransferRequest::kWindowClass));
    enable("NakliyeAktarma1", available(TransportTransferRequest::kWindowClass));
    enable("GenelMuhasebeBilgileri1", available(QStringLiteral("Tfrm_gmuhasebe2")));
    // Needs a stored record as well as the window: KAYITNO is 0 when there is none to attach
    // expenses to, and the command then stays off.
    enable("FaturaGiderleri1", m_ctl.header().KAYITNO != 0 && available(QStringLiteral("Tfrm_faturagiderleri")));
    enable("StokHareketleri1", available(QStringLiteral("Tfrm_stokdetayi")));
    enable("CariTumStokHareketleri1", available(QStringLiteral("Tfrm_stokdetayi")));
    enable("StokCariHareketleri1", available(QStringLiteral("Tfrm_stokdetayi")));
    enable("SeriNo1", available(QStringLiteral("Tfrm_serino")));
    enable("StokAcklamaNotlar2", available(QStringLiteral("Tfrm_notlar")));
    enable("StokKartnnTmFiyatlar1", available(QStringLiteral("Tfrm_tumfiyatlar")));
    enable("Satisartlar1", available(QStringLiteral("Tfrm_satissartlari")));
    enable("StokHakeketindenFaturaBulma1", locked && static_cast<bool>(m_links.pickMovement));
    enable("MalzemeArama1", !locked && available(QStringLiteral("Tfrm_like_arama")));
    // The bank picker is held by the controller and not by the links, so setting the links alone
    // does not enable this command.
    enable("BankaArama1", !locked && static_cast<bool>(m_ctl.pickBank));
    // The payments part may not exist, so its buttons are reached through a null check, here and
    // for the cash box button below.
    if (m_payments) m_payments->btn_bankaara->setEnabled(!locked && static_cast<bool>(m_ctl.pickBank));
    enable("StokResminiGoster1", static_cast<bool>(m_links.openDocument));
    enable("StokResmiGoster2", static_cast<bool>(m_links.openDocument));
    for (const char* name : {"demeekli1", "FaturaGrupKodu1", "zelKod1", "Acklama1", "SatTemsilcisi1"})
        enable(name, static_cast<bool>(m_links.openDocument));
    enable("ExceldenVeriAl1", !locked && static_cast<bool>(m_links.chooseWorkbook));
    enable("VadeTarihiOlutur1", !locked && static_cast<bool>(m_links.inputText));
    // A payment plan needs both a typed answer and a choice from a list, so one missing link keeps
    // it off. The lock is not part of this condition.
    enable("demePlanOlutur1", static_cast<bool>(m_links.inputText) && static_cast<bool>(m_links.chooseItem));
    if (m_payments) m_payments->BitBtn8->setEnabled(!locked && static_cast<bool>(m_links.chooseItem));
    // Printing, like the navigation, is for a locked invoice.
    const bool canShow = static_cast<bool>(m_links.showReport);
    for (const char* name : {"Raporla1", "Dizayn1A51", "Dizayn2A41", "N2FaturaDizayn1", "GruplandrmDizayn1",
                             "SabitDizayn1", "FaturaFR31", "ResimliFaturaCiktisi1", "SabitDizayn2"})
        enable(name, printable && canShow);
    const bool canChoose = static_cast<bool>(m_links.chooseReport);
    // This report is both chosen and shown, so it needs both links and an invoice shown locked.
    // Raporlama1 below needs just the chooser and no invoice.
    enable("Rapor1", printable && canShow && canChoose);
    enable("Raporlama1", canChoose);
    enable("FaturaBilgileriniMailOlarakGnder1", printable && static_cast<bool>(m_links.showMail));
    enable("FaturaBilgileriniSMSOlarakGnder1", printable && static_cast<bool>(m_links.showSms));
    enable("MenuItem2", printable && static_cast<bool>(m_links.showSms));
    // The prepared texts ask for an invoice but not for the lock, so they can also be sent while
    // it is open for entry. The two SMS commands above require it locked.
    for (const char* name :
         {"FaturaGonderildi1", "VadeTarihliFaturaBilgisi1", "StokluFaturaBilgisi1", "YeniMusteriyeTesekkur1"})
        enable(name, m_ctl.hasInvoice() && static_cast<bool>(m_links.showSms));
    Arama1->setEnabled(locked);
    Sil1->setEnabled(printable);  // a stored invoice shown locked
    // The copies say why they refuse an invoice open for entry.
    enable("FaturayiFarkliSirketeKopyala1", static_cast<bool>(m_links.pickCompany));
    BitBtn4->setEnabled(printable && canShow);
    btn_sil->setEnabled(printable);
    BitBtn5->setEnabled(!locked && static_cast<bool>(m_links.chooseWorkbook));
    BitBtn6->setEnabled(printable && static_cast<bool>(m_links.showMail));
    btn_ara->setEnabled(locked);
    btn_yeni->setEnabled(locked);
    // Save and cancel are the counterpart of search and new: one pair is enabled exactly when the
    // other is not, so an entry in progress has to be ended before another invoice is shown.
    btn_kaydet->setEnabled(!locked);
    btn_iptal->setEnabled(!locked);
    // Once stored, the button takes an invoice back for change and saves the change.
    btn_degistir->setEnabled(m_ctl.hasInvoice() && m_ctl.header().FATURADURUMU != status::kYeni);
    btn_cari->setEnabled(available(QStringLiteral("Tfrm_firma_girisi"), QStringLiteral("Cari")));
    btn_yenicari->setEnabled(available(accounts::QuickAccountEntryRequest::kWindowClass));
    SpeedButton3->setEnabled(available(QStringLiteral("Tfrm_stok_girisi"), QStringLiteral("Stok")));
}

// Hands a request to the opener and reports whether it was taken. The window is redrawn even if
// nothing opened, so whatever changed in the meantime shows up.
bool Tfrm_fatura::openRequest(const shell::WindowRequest& request)
{
    if (!m_links.openWindow) return false;
    const bool opened = m_links.openWindow(request);
    refresh();
    return opened;
}

// Shows a finished print, or returns false when there is none or no way to show it. The print
// belongs to this call and is destroyed on return, so showReport must be done with the reference
// by then. The direct flag is handed on unchanged.
bool Tfrm_fatura::showPrint(std::unique_ptr<InvoicePrint> print, bool direct)
{
    if (!print || !m_links.showReport) return false;
    m_links.showReport(*print, direct);
    // An empty note leaves the message already in the status bar alone.
    if (!m_outputs.printNote().isEmpty()) statusBar->showMessage(m_outputs.printNote());
    return true;
}

PrintChoice Tfrm_fatura::printChoice() const
{
    PrintChoice c;
    c.fr3 = rb_fr3->isChecked();
    c.tlPrint = CheckBox3->isChecked();
    // Index 0 is the prompt and -1 means no selection, so both leave the group column unset. An
    // index of 1 or more is a real column.
    if (cmb_index1->currentIndex() > 0) c.groupColumn = chosenColumn(cmb_index1);
    return c;
}

// The one way the navigation buttons and searches change the invoice on screen. An empty key, as
// from an exhausted list or a search without result, changes nothing. An invoice open for entry is
// not left, which keeps unsaved input from being replaced. The warnings and the display are
// brought up to date even if opening fails.
bool Tfrm_fatura::navigate(std::optional<qint64> key)
{
    if (!key || m_ctl.isOpenForEntry()) return false;
    const bool ok = m_ctl.open(*key);
    refreshWarnings();
    refresh();
    return ok;
}

void Tfrm_fatura::navigateList(int where, const QString&)
{
    // The position in this table is the meaning of the argument: 0 first, 1 previous, 2 next, 3
    // last. at() throws std::out_of_range for other values, and a negative one becomes a huge
    // index through the cast and is refused the same way.
    const std::array<bool (Tfrm_fatura::*)(), 4> moves = {&Tfrm_fatura::btn_ilkClick, &Tfrm_fatura::btn_geriClick,
                                                          &Tfrm_fatura::btn_ileriClick, &Tfrm_fatura::btn_sonClick};
    (this->*moves.at(static_cast<size_t>(where)))();
}

// The lock is tested before the list is asked. navigate tests it too, but its argument is
// evaluated first, so without this test the list could move while the invoice on screen stayed.
// The three moves below do the same.
bool Tfrm_fatura::btn_ilkClick()
{
    return !m_ctl.isOpenForEntry() && navigate(m_list.first());
}

bool Tfrm_fatura::btn_geriClick()
{
    return !m_ctl.isOpenForEntry() && navigate(m_list.previous());
}

bool Tfrm_fatura::btn_ileriClick()
{
    return !m_ctl.isOpenForEntry() && navigate(m_list.next());
}

bool Tfrm_fatura::btn_sonClick()
{
    return !m_ctl.isOpenForEntry() && navigate(m_list.last());
}

// Search is refused during entry before the picker appears. A cancelled picker gives no key and
// the invoice stays. Otherwise faturaAra gets the chosen key together with the list and decides
// what navigate opens.
bool Tfrm_fatura::btn_araClick()
{
    if (m_ctl.isOpenForEntry() || !m_links.pickInvoice) return false;
    const std::optional<qint64> chosen = m_links.pickInvoice(m_ctl.parameter(59).trimmed());
    return chosen && navigate(m_commands.faturaAra(*chosen, m_list, m_menuModulesClosed));
}

bool Tfrm_fatura::StokHakeketindenFaturaBulma1Click()
{
    if (m_ctl.isOpenForEntry() || !m_links.pickMovement) return false;
    const std::optional<std::pair<QString, QString>> movement = m_links.pickMovement();
    return movement && navigate(m_commands.stokHareketindenFatura(movement->first, movement->second, m_list));
}

// The request receives this window as the target for the chosen item. It is a plain pointer, so
// the window has to outlive the search. The target is set only if the rules produced a request.
bool Tfrm_fatura::MalzemeArama1Click()
{
    std::optional<stock::DetailedSearchRequest> request = m_commands.malzemeArama();
    if (request) request->line = this;
    return open(request);
}

bool Tfrm_fatura::btn_cariClick()
{
    return open(m_commands.cariKartlar());
}

// The callback runs after the card has been saved and tests the lock at that point, not when the
// request is made, because the state may have changed in between. It captures the window, so the
// request must not be used after the window is gone.
bool Tfrm_fatura::btn_yenicariClick()
{
    std::optional<accounts::QuickAccountEntryRequest> request = m_commands.yeniCariKart();
    if (request)
        request->created = [this](const QString& carikod) {
            // The new card is taken only by an invoice being entered; the
            // picker finds it by its code at once.
            if (carikod.isEmpty() || !m_ctl.isOpenForEntry()) return;
            m_ctl.chooseAccount(carikod);
            refreshWarnings();
        };
    return open(request);
}

bool Tfrm_fatura::Sipariler1Click()
{
    return open(m_commands.siparisler());
}

bool Tfrm_fatura::VadeHesapla1Click()
{
    return open(m_commands.vadeHesapla());
}

bool Tfrm_fatura::StokHareketleri1Click()
{
    return open(m_commands.stokHareketleri(m_list.hasRows(), currentLine()));
}

bool Tfrm_fatura::CariTumStokHareketleri1Click()
{
    return open(m_commands.cariTumStokHareketleri(m_list.hasRows()));
}

bool Tfrm_fatura::StokCariHareketleri1Click()
{
    return open(m_commands.stokCariHareketleri(m_list.hasRows(), currentLine()));
}

bool Tfrm_fatura::SeriNo1Click()
{
    return open(m_commands.seriNo(m_list.hasRows(), currentLine()));
}

bool Tfrm_fatura::AcklamaNotlar1Click()
{
    return open(m_commands.aciklamaNotlar());
}

bool Tfrm_fatura::StokAcklamaNotlar2Click()
{
    return open(m_commands.stokAciklamaNotlari(currentLine()));
}

bool Tfrm_fatura::Aktarma1Click()
{
    return open(m_commands.aktarma(m_list.hasRows()));
}

// Creates an account card from what is typed in the header and makes it the invoice's account. It
// acts when the invoice is open for entry and has no account yet. There are three ways to end: a
// database error reported by runReportingErrors, a refusal shown as a warning, or a card that the
// invoice then takes.
bool Tfrm_fatura::BilgileriKaydetClick()
{
    if (!m_ctl.isOpenForEntry() || !m_ctl.header().CARIKOD.isEmpty()) return false;
    const InvoiceHeader& h = m_ctl.header();
    // The values are matched to the fields by position, so their order has to follow the struct.
    // The province and district come from the header and the rest from the boxes, which may hold
    // text not yet in the header.
    const NewAccountFields fields{edt_carikod->text(),
                                  edt_cariunvan->text(),
                                  edt_cariadres->text(),
                                  edt_vdairesi->currentText(),
                                  edt_vno->text(),
                                  h.ILI,
                                  h.ILCE,
                                  edt_ilgili->currentText()};
    // Declared outside the lambda because a refusal is not an error: the call then still succeeds,
    // and the reason has to be read afterwards.
    QString refused;
    const bool ok = runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        InvoiceNewAccount cards(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu, m_ctl.today());
        refused = cards.refusal(fields);
        if (refused.isEmpty()) cards.create(fields, m_ctl.settings().paraBirimi());
    });
    if (!ok) return false;
    if (!refused.isEmpty()) {
        // The reason also decides the focus: an empty title leads to the title box, any other
        // refusal to the code box. The decision compares the text itself, so it needs the same
        // constant that the check returns.
        messages().warning(refused);
        (refused == accounts::cardtext::kTitleEmpty ? edt_cariunvan : edt_carikod)->setFocus();
        return false;
    }
    // The new card becomes the invoice's account: the picker finds it by its code at once.
    const QString code = storedForm(fields.carikod);
    // The typed code and title are cleared before the account is chosen, so that they are no
    // longer pending when the new card takes their place.
    m_typedCode.clear();
    m_typedTitle.clear();
    m_ctl.chooseAccount(code);
    refreshWarnings();
    refresh();
    // Success means that the header really carries the new code. The comparison uses the stored
    // form made above, because the raw text from the box may differ from what was saved.
    return m_ctl.header().CARIKOD == code;
}

bool Tfrm_fatura::IrsaliyeFaturalastir1Click()
{
    const bool opened = open(m_commands.irsaliyeFaturalastir());
    refresh();
    return opened;
}

bool Tfrm_fatura::NakliyeAktarma1Click()
{
    return open(m_commands.nakliyeAktarma(m_list.hasRows()));
}

bool Tfrm_fatura::GorevAta1Click()
{
    return open(m_commands.gorevAta());
}

bool Tfrm_fatura::IskontoBulma1Click()
{
    return openRequest(shell::WindowRequest(DiscountFinderRequest{}));
}

bool Tfrm_fatura::CokluIrsaliyeFaturalastirma1Click()
{
    return open(m_commands.cokluIrsaliyeFaturalastirma(m_list.hasRows()));
}

bool Tfrm_fatura::Kurlar1Click()
{
    return open(m_commands.kurlar());
}

bool Tfrm_fatura::FaturaRaporlari1Click()
{
    return open(m_commands.faturaRaporlari());
}

bool Tfrm_fatura::FaturaHareketRaporlar1Click()
{
    return open(m_commands.faturaHareketRaporlari());
}

bool Tfrm_fatura::SpeedButton3Click()
{
    return open(m_commands.stokKartlari());
}

bool Tfrm_fatura::GenelMuhasebeBilgileri1Click()
{
    return open(m_commands.genelMuhasebeBilgileri());
}

// Gives the expenses window a way back to this one: on saving it passes the total to the callback,
// which reaches setHeaderDiscountBox and through it the controller. No request means there is
// nothing to attach the callback to.
bool Tfrm_fatura::FaturaGiderleri1Click()
{
    std::optional<InvoiceExpensesRequest> request = m_commands.faturaGiderleri();
    // The expenses' total goes into the header discount of an invoice open for entry.
    if (request) request->iskontoKutusu = [this](double total) { setHeaderDiscountBox(total); };
    return open(request);
}

// The amount goes into the controller first and the display follows. A total of 150 from the
// expenses becomes a header discount of 150, and refresh then shows the header with it.
void Tfrm_fatura::setHeaderDiscountBox(double amount)
{
    m_ctl.setHeaderDiscount(amount);
    refresh();
}

bool Tfrm_fatura::StokKartnnTmFiyatlar1Click()
{
    return open(m_commands.stokKartininTumFiyatlari(currentLine()));
}

bool Tfrm_fatura::Satisartlar1Click()
{
    return open(m_commands.satisSartlari(currentLine()));
}

bool Tfrm_fatura::StokResminiGoster1Click()
{
    if (!m_links.openDocument) return false;
    return m_links.openDocument(m_commands.stokResmi(currentLine()));
}

// Opens the file behind a pick list. It returns false when there is no file for the list, when
// documents cannot be opened, or when opening fails, checked in that order.
bool Tfrm_fatura::CokluSecenekDuzenle(HeaderPickList list)
{
    const std::optional<QString> file = m_commands.cokluSecenekDosyasi(list);
    return file && m_links.openDocument && m_links.openDocument(*file);
}

// The display is refreshed whether or not the code was accepted, and the result tells whether it
// is in force.
bool Tfrm_fatura::YoneticiKodu1Click()
{
    const bool inForce = m_commands.yoneticiKodu();
    refresh();
    return inForce;
}

// Imports lines from a workbook. The status text is shown even if nothing was added, so the user
// sees why, while the return value is true only when at least one line arrived.
bool Tfrm_fatura::BitBtn5Click()
{
    const LineImportOutcome outcome = m_lines.exceldenVeriAl(m_links.chooseWorkbook);
    refresh();
    if (!outcome.status.isEmpty()) statusBar->showMessage(outcome.status);
    return outcome.added > 0;
}

// Prints the main layout with the current settings. Direct printing needs its box ticked and FRF
// selected: with FR3 the same print goes out as not direct.
bool Tfrm_fatura::Raporla1Click()
{
    return showPrint(m_outputs.print(InvoiceLayout::Main, printChoice()),
                     CheckBox4->isChecked() && !rb_fr3->isChecked());
}

bool Tfrm_fatura::FaturaFR31Click()
{
    // FR3 is forced on this copy of the choice. The radio buttons stay as the user set them, so
    // the next ordinary print is not affected.
    PrintChoice choice = printChoice();
    choice.fr3 = true;
    return showPrint(m_outputs.print(InvoiceLayout::Main, choice), false);
}

bool Tfrm_fatura::ResimliFaturaCiktisi1Click()
{
    return showPrint(m_outputs.pictures(), false);
}

bool Tfrm_fatura::Dizayn1A51Click()
{
    return showPrint(m_outputs.print(InvoiceLayout::DesignA5, printChoice()), false);
}

bool Tfrm_fatura::Dizayn2A41Click()
{
    return showPrint(m_outputs.print(InvoiceLayout::DesignA4, printChoice()), false);
}

// Here the box for the second design alone decides on direct printing. The engine is not
// consulted, unlike in Raporla1Click.
bool Tfrm_fatura::N2FaturaDizayn1Click()
{
    return showPrint(m_outputs.print(InvoiceLayout::Second, printChoice()), CheckBox5->isChecked());
}

bool Tfrm_fatura::GruplandrmDizayn1Click()
{
    return showPrint(m_outputs.grouped(printChoice()), false);
}

bool Tfrm_fatura::SabitDizayn1Click()
{
    return showPrint(m_outputs.sabitDizayn(), false);
}

bool Tfrm_fatura::Rapor1Click()
{
    return showPrint(m_outputs.rapor(), false);
}

bool Tfrm_fatura::Raporlama1Click()
{
    return m_outputs.raporlama();
}

bool Tfrm_fatura::FaturaBilgileriniMailOlarakGnder1Click(bool fromButton)
{
    if (!m_links.showMail) return false;
    std::optional<messaging::EmailHandOver> mail = m_outputs.mail(fromButton, QDir::tempPath());
    if (!mail) return false;
    m_links.showMail(*mail);
    return true;
}

// Exports the lines shown, under the column titles on screen. Nothing to export or an empty result
// from the save dialog both return false.
bool Tfrm_fatura::ExceleAktar1Click()
{
    QStringList captions;
    // Titles are collected in the grid's column order, so the exported values have to follow the
    // same order. Each column needs a header item, since a missing one is a null pointer here.
    for (int c = 0; c < cxGrid1->columnCount(); ++c) captions << cxGrid1->horizontalHeaderItem(c)->text();
    const std::optional<GridExport> rows = m_outputs.linesForExport(captions);
    if (!rows) return false;
    return !ExportDialog::saveAsWorkbook(
                this, messages(), [rows] { return *rows; }, titleText())
                .isEmpty();
}

// Sends one of the prepared texts. The invoice does not have to be locked, matching the rule in
// applyLinks, and the link is checked again because the handler can be reached without the menu
// state.
bool Tfrm_fatura::smsTextClick(InvoiceSmsText kind)
{
    if (!m_links.showSms || !m_ctl.hasInvoice()) return false;
    const int row = currentLine();
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    // Without a valid current line the stock name is empty and the text is still made, because not
    // being on a line is no reason to refuse. With two lines, rows 0 and 1 give a name, while -1
    // and 2 do not.
    const QString stock = row >= 0 && row < lines.size() ? lines[row].STOKADI : QString();
    std::optional<InvoiceSms> sms;
    // If reading fails, the error is reported and the text stays unset, which ends the command
    // just below.
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        sms = invoiceSmsText(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu, m_ctl.header(), kind, stock);
    });
    if (!sms) return false;
    messaging::SmsHandOver handOver;
    handOver.edt_cepnolari = sms->numbers.join(QLatin1Char(';'));
    handOver.Memo3 = sms->text;
    m_links.showSms(handOver);
    return true;
}

bool Tfrm_fatura::FaturaBilgileriniSMSOlarakGnder1Click()
{
    if (!m_links.showSms) return false;
    std::optional<messaging::SmsHandOver> sms = m_outputs.sms();
    if (!sms) return false;
    m_links.showSms(*sms);
    return true;
}

// Replaces the placeholder captions with those for the current line. When there are none, the
// captions from the previous opening remain.
void Tfrm_fatura::mFiyatlar1Click()
{
    const std::optional<QStringList> captions = m_lines.priceMenuCaptions(currentLine());
    if (!captions) return;
    const QList<PriceMenuItem>& items = InvoiceLinePrices::priceMenu();
    // Items and captions belong together by position, and the loop stops at the shorter of the two
    // lists: with eight items and six captions, the last two items keep their old text.
    for (int i = 0; i < items.size() && i < captions->size(); ++i)
        if (QAction* a = action(items[i].name)) a->setText(captions->at(i));
}

// The result tells whether the rule changed something, but the grid is refreshed either way, so it
// shows what the controller holds even after a refusal. The line commands below follow the same
// pattern.
bool Tfrm_fatura::priceItemClick(const QString& column)
{
    const bool ok = m_lines.choosePrice(currentLine(), column);
    refresh();
    return ok;
}

bool Tfrm_fatura::Fiyatllandr1Click()
{
    const bool ok = m_lines.fiyatlandir(currentLine());
    refresh();
    return ok;
}

bool Tfrm_fatura::utarMiktaraBlBirimFiyatBul1Click()
{
    const bool ok = m_lines.tutariMiktaraBol(currentLine());
    refresh();
    return ok;
}

// Returns the number of lines changed, so 0 means that nothing applied or that the change was not
// made.
int Tfrm_fatura::bulkLineChange(InvoicePriceTools::BulkChange change)
{
    const int changed = m_prices.bulkChange(change, currentLine());
    refresh();
    return changed;
}

bool Tfrm_fatura::Iskonto2Uygula1Click()
{
    const bool ok = m_prices.iskonto2Uygula();
    refresh();
    return ok;
}

bool Tfrm_fatura::ParaBiriminiDegistir1Click()
{
    const bool ok = m_prices.paraBiriminiDegistir();
    refresh();
    return ok;
}

bool Tfrm_fatura::IskOraniBul1Click()
{
    const bool ok = m_prices.iskontoOraniBul(currentLine());
    refresh();
    return ok;
}

bool Tfrm_fatura::GenelToplamaGoreFiyat1Click()
{
    const bool ok = m_prices.genelToplamaGoreFiyat(currentLine());
    refresh();
    return ok;
}

// The price tool returns a count, which becomes true from one changed line onwards.
// MiktarBirlestir1Click treats its count the same way.
bool Tfrm_fatura::SonFaturadanFiyatlandir1Click()
{
    const bool ok = m_prices.sonFaturadanFiyatlandir() > 0;
    refresh();
    return ok;
}

bool Tfrm_fatura::MiktarBirlestir1Click()
{
    const bool ok = m_prices.miktarBirlestir() > 0;
    refresh();
    return ok;
}

// Lets the user pick a condition for the account and stock of the current line, then writes its
// prices into that line. The row number is checked against the lines before anything is read,
// because there may be no current line.
bool Tfrm_fatura::CariStokBazliSatisSartlari1Click()
{
    const int row = currentLine();
    if (!m_ctl.isOpenForEntry() || row < 0 || row >= m_ctl.invoice().lines.size()) return false;
    stock::ConditionPickRequest request;
    request.carikod = m_ctl.header().CARIKOD;
    request.stokkodu = m_ctl.invoice().lines.at(row).STOKKODU;
    const std::optional<shell::PickedRow> picked = stock::pickCondition(m_session, messages(), this, request);
    // The lock is tested a second time because the picker stands between the first test and the
    // change, and the invoice may no longer be open for entry.
    if (!picked || !m_ctl.isOpenForEntry()) return false;
    const double sale = picked->number(QStringLiteral("SATISFIYATI1"));
    const double purchase = picked->number(QStringLiteral("ALISFIYATI1"));
    // Both prices go in with one change of the line. A condition with a sale price of 120 and a
    // purchase price of 90 sets TUTAR to 120 and ALISBIRIMFIYATI to 90. The row is the one
    // remembered before the picker opened.
    const bool ok = m_ctl.changeLine(row, [sale, purchase](InvoiceLine& l) {
        l.TUTAR = sale;
        l.ALISBIRIMFIYATI = purchase;
    });
    refresh();
    return ok;
}

bool Tfrm_fatura::KdvD1Click()
{
    const bool ok = m_lines.kdvDus(currentLine());
    refresh();
    return ok;
}

bool Tfrm_fatura::DBEdit15DblClick()
{
    const bool ok = m_lines.istenenTutar();
    refresh();
    return ok;
}

bool Tfrm_fatura::VadeTarihiOlutur1Click()
{
    const bool ok = m_commands.vadeTarihiOlustur(currentLine());
    refresh();
    return ok;
}

namespace {

/// One row of the company's `rows` (cash boxes, banks) chosen in a list as
/// `text` shows it; none when the list could not be read or the user cancelled.
template <typename Row>
std::optional<Row> chooseRow(shell::Session& session, Messages& messages, const InvoiceWindowLinks& links,
                             const QString& caption, QList<Row> (InvoiceHeaderLookups::*rows)(const QString&) const,
                             const std::function<QString(const Row&)>& text)
{
    // Without a list to choose from, the database is not read at all.
    if (!links.chooseItem) return std::nullopt;
    QList<Row> found;
    // A database error is shown and ends the choice like a cancellation, so callers handle one
    // empty result. Other exceptions are not caught here.
    try {
        Database& db = session.db;
        found = (InvoiceHeaderLookups(db, db.defaultTransaction()).*rows)(session.ctx.aktifsirketkodu);
    } catch (const DbError& e) {
        messages.error(e.message());
        return std::nullopt;
    }
    // The texts are built in the order of the rows, which is what lets the chosen index lead back
    // to its row.
    QStringList items;
    for (const Row& r : found) items << text(r);
    const std::optional<int> chosen = links.chooseItem(caption, items);
    // Covers cancelling and an index outside the list. With three rows, 0 to 2 are accepted; an
    // empty list accepts none.
    if (!chosen || *chosen < 0 || *chosen >= found.size()) return std::nullopt;
    return found.at(*chosen);
}

}  // namespace

// The lock is tested before the cash boxes are read, so a locked invoice costs no query and shows
// no list. Cancelling leaves the invoice and the display untouched.
bool Tfrm_fatura::BitBtn8Click()
{
    if (!m_ctl.isOpenForEntry()) return false;
    const std::optional<CashBox> box = chooseRow<CashBox>(
        m_session, messages(), m_links, QStringLiteral("Kasa Arama"), &InvoiceHeaderLookups::cashBoxes,
        [](const CashBox& b) { return b.code + QStringLiteral(" - ") + b.name; });
    if (!box) return false;
    const bool ok = m_ctl.chooseCashBox(*box);
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_bankaaraClick()
{
    const bool ok = m_ctl.chooseBank();
    refresh();
    return ok;
}

bool Tfrm_fatura::demePlanOlutur1Click()
{
    // Passed on as a function, so the bank list is read and shown only if the payment plan asks
    // for a bank.
    const auto chooseBank = [this]() {
        return chooseRow<InstalmentBank>(
            m_session, messages(), m_links, QStringLiteral("Banka Arama"), &InvoiceHeaderLookups::banks,
            [](const InstalmentBank& b) { return b.BANKAKODU + QStringLiteral(" - ") + b.BANKAADI; });
    };
    const std::optional<QString> done = m_commands.odemePlaniOlustur(chooseBank);
    refresh();
    if (done) statusBar->showMessage(*done);
    return done.has_value();
}

// Runs after the commit, so nothing here can undo the save. The argument is true when an already
// stored invoice was changed, and printing is then skipped.
void Tfrm_fatura::afterSave(bool change)
{
    // The window's steps after a save's commit, in this order, once the
    // controller's (the customer's SMS, the ledger voucher) have run: the
    // window shown as saved, the site posting, the instalment sale's
    // return, the prints of "Kaydet".
    refresh();
    // "88-G.Muhasebe Ekranı ac": the saved invoice's ledger lines.
    if (m_ctl.opensLedgerAfterSave()) GenelMuhasebeBilgileri1Click();
    // "72-santiye eklentisi": the site posting of the saved invoice.
    if (InvoiceSitePosting::enabled(m_ctl.settings()) && m_links.sitePosting) m_links.sitePosting(m_ctl.header());
    // The instalment sale takes the saved invoice's total, number and date; its invoice is made.
    if (taksitlisatistanacildi) {
        const InvoiceHeader& h = m_ctl.header();
        // The callback is taken out of the member before it is called, so a second pass through
        // here, for instance from a later save, finds it empty and does not report the same sale
        // twice.
        std::exchange(taksitlisatistanacildi, {})(h.GENELTOPLAM, h.FATURANO, h.FATURATARIHI);
        // Closing does not end this function, so the print boxes below still apply to the invoice
        // just saved.
        close();
    }
    if (change) return;
    // The boxes "Tablodan Direk Yazdır" print the saved invoice at once.
    if (CheckBox4->isChecked()) Raporla1Click();
    // With both boxes ticked the main layout goes first and the second design after it. Each
    // handler makes its own choice about direct printing.
    if (CheckBox5->isChecked()) N2FaturaDizayn1Click();
}

}  // namespace nor::invoicing
