/*
 * Runs a counter-sale window: header strip, line grid, totals, banknote buttons and menus are
 * built by the constructor, while the sale itself is started when the window is first shown. A
 * user action usually checks the lock, passes its work to the sale through run(), and ends in
 * refresh(), which writes the sale's header and lines back into the widgets. The sale is thus the
 * one source of the figures, and a refused entry disappears at the next refresh. m_filling marks
 * the time when code and not the user changes the widgets. sale() may be used only after FormShow
 * has started the controller m_ctl.
 */
#include "tfrm_hizlisatis.h"

#include "accountpicker.h"
#include "cardpricechoices.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "documentstockpick.h"
#include "elidedlabel.h"
#include "fieldkind.h"
#include "formkeys.h"
#include "frameparameters.h"
#include "invoicepicker.h"
#include "invoicepostingerror.h"
#include "invoicevocabulary.h"
#include "invoicewindows.h"
#include "invoicewindowstock.h"
#include "messages.h"
#include "moduleopener.h"
#include "quickmenu.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "requests/invoicerequests.h"
#include "requests/stockrequests.h"
#include "tfrm_hesapmakinesi.h"
#include "transaction.h"
#include "typedinput.h"
#include "wrappingrow.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace nor::invoicing {
namespace {

// Two decimals are shown even for whole amounts, so 12 and 12.5 line up in a column as 12.00 and
// 12.50, with the separators the formatter uses.
const QString kMoneyQuickSale = QStringLiteral("#,##0.00");
// For the number of pieces: 3 shows without decimals and 2.5 keeps just the one it has.
const QString kTotalFormat = QStringLiteral("#,##0.##");
// Rates show two decimals on every row.
const QString kRateFormatQuickSale = QStringLiteral("#,##0.00");

QString money(double v)
{
    return displayformat::formatNumber(v, kMoneyQuickSale);
}

// Buttons of a dialog are auto-default unless told otherwise, and Enter in a field would then
// press one of them. Enter here ends a scanned barcode or moves to the next field.
QPushButton* buttonQuickSale(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Both the object name of the window and the key under which the opener registers it.
const QString Tfrm_hizlisatis::kWindowClass = QStringLiteral("Tfrm_hizlisatis");
// FormShow loads the user's rights under this key, and the registration at the end passes the same
// one.
const QString Tfrm_hizlisatis::kModuleKey = QStringLiteral("hizlisatis");
const QString Tfrm_hizlisatis::kLockedText = QStringLiteral("FATURA KİLİTLİ");
const QString Tfrm_hizlisatis::kOpenText = QStringLiteral("FATURAYI DÜZENLE");

// Sets up the widgets and the report outputs but reads no sale. Until FormShow calls
// m_ctl.start(), handlers have to test started() before they touch sale().
Tfrm_hizlisatis::Tfrm_hizlisatis(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_ctl(messages),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    buildUi();
    resize(1280, 760);
}

// Defaulted here because deleting m_outputs needs the full type of ReportOutputs, which this
// source includes.
Tfrm_hizlisatis::~Tfrm_hizlisatis() = default;

// Creates the widgets from top to bottom and connects them. What is visible is settled by FormShow
// from the parameters, and what is enabled by showLock from the state of the sale, so neither
// needs to be right at this point.
void Tfrm_hizlisatis::buildUi()
{
    // The layout must be set on the window before buildMenu runs, since that attaches the menu bar
    // through layout().
    auto* root = new QVBoxLayout(this);
    buildMenu(this);

    // The command strip and the header strip go on in a second line where
    // the screen is too narrow for them.
    auto* commandBar = new QWidget(this);
    auto* commands = new WrappingRow(commandBar);
    commands->setContentsMargins(0, 0, 0, 0);
    btn_kaydet = buttonQuickSale(QStringLiteral("&Kaydet"), QStringLiteral("Kaydet"), this);
    btn_yeni = buttonQuickSale(QStringLiteral("&Yeni"), QStringLiteral("Yeni Kayit"), this);
    btn_sil = buttonQuickSale(QStringLiteral("&Sil"), QStringLiteral("Kayit Sil"), this);
    btn_iptal = buttonQuickSale(QStringLiteral("&İptal"), QStringLiteral("İptal"), this);
    btn_degistir = buttonQuickSale(QStringLiteral("&Değiştir"), QStringLiteral("Değiştir"), this);
    btn_bul = buttonQuickSale(QStringLiteral("&Bul"), QStringLiteral("Fatura Arama Ctrl+F"), this);
    btn_yazdir = buttonQuickSale(QStringLiteral("Yazdır"), QStringLiteral("Makbuz Yazdır  Ctrl+P"), this);
    btn_kapat = buttonQuickSale(QStringLiteral("Ka&pat"), QStringLiteral("Kapat"), this);
    cmb_hizlimenu = new QComboBox(this);
    cmb_hizlimenu->addItems(shell::QuickMenu::listItems());
    // With no item selected the box shows its placeholder instead of the first entry.
    cmb_hizlimenu->setCurrentIndex(-1);
    cmb_hizlimenu->setPlaceholderText(QStringLiteral("Hızlı Menu"));
    lbl_kilit = new QLabel(kLockedText, this);
    // A label paints no background by default; without this the red that showLock puts in its
    // palette would not be seen.
    lbl_kilit->setAutoFillBackground(true);
    for (QWidget* w :
         {static_cast<QWidget*>(btn_kaydet), static_cast<QWidget*>(btn_yeni), static_cast<QWidget*>(btn_sil),
          static_cast<QWidget*>(btn_iptal), static_cast<QWidget*>(btn_degistir), static_cast<QWidget*>(btn_bul),
          static_cast<QWidget*>(btn_yazdir), static_cast<QWidget*>(btn_kapat)})
        commands->addWidget(w);
    commands->addWidget(cmb_hizlimenu);
    commands->addWidget(lbl_kilit);
    root->addWidget(commandBar);

    auto* headerBar = new QWidget(this);
    auto* header = new WrappingRow(headerBar);
    header->setContentsMargins(0, 0, 0, 0);
    edt_faturano = new QLineEdit(this);
    // The number, account and bank boxes are read-only because their text comes from the sale's
    // header in refresh(); typing there would have nowhere to go.
    edt_faturano->setReadOnly(true);
    edt_faturano->setMinimumWidth(70);
    edt_faturano->setMaximumWidth(90);
    edt_cari = new QLineEdit(this);
    edt_cari->setReadOnly(true);
    btn_cari = buttonQuickSale(QStringLiteral("..."), QStringLiteral("Carı Kart Arama"), this);
    cmb_odeme = new QComboBox(this);
    // The box accepts free text, so its handler below compares the text with paymentTypes() before
    // the sale is told.
    cmb_odeme->setEditable(true);
    cmb_odeme->addItems(QuickSale::paymentTypes());
    btn_bankabtn = buttonQuickSale(QStringLiteral("Banka"), QStringLiteral("K.Kartı- Banka Arama"), this);
    edt_banka = new QLineEdit(this);
    edt_banka->setReadOnly(true);
    edt_aciklama = new QLineEdit(this);
    edt_aciklama->setMinimumWidth(140);
    edt_cari->setMinimumWidth(200);
    chk_kdvsiz = new QCheckBox(QStringLiteral("Kdvsız"), this);
    edt_barkod = new QLineEdit(this);
    edt_barkod->setObjectName(QStringLiteral("edt_barkod"));
    edt_barkod->setMinimumWidth(160);
    edt_adet = new QLineEdit(QStringLiteral("1"), this);
    edt_adet->setMaximumWidth(50);
    header->addWidget(new QLabel(QStringLiteral("F.No"), this));
    header->addWidget(edt_faturano);
    header->addWidget(new QLabel(QStringLiteral("Cari"), this));
    header->addWidget(edt_cari);
    header->addWidget(btn_cari);
    header->addWidget(new QLabel(QStringLiteral("A / K"), this));
    header->addWidget(cmb_odeme);
    header->addWidget(btn_bankabtn);
    header->addWidget(edt_banka);
    header->addWidget(new QLabel(QStringLiteral("Acıklama :"), this));
    header->addWidget(edt_aciklama);
    header->addWidget(chk_kdvsiz);
    header->addWidget(new QLabel(QStringLiteral("Barkod Kodu"), this));
    header->addWidget(edt_barkod);
    header->addWidget(new QLabel(QStringLiteral("Adet Ekle"), this));
    header->addWidget(edt_adet);
    root->addWidget(headerBar);

    // The quick-product buttons.
    auto* quick = new QHBoxLayout;
    // Buttons count from 1, as the parameters do, while the list counts from 0: button 3 is
    // quickButtons.at(2). They stay hidden until FormShow knows which of them have a stock. The
    // number is captured by value because n changes as the loop goes on.
    for (int n = 1; n <= QuickSaleParameters::kButtons; ++n) {
        QPushButton* b = buttonQuickSale(QStringLiteral("Stok") + QString::number(n), {}, this);
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, n] { Hizliurunbul(n); });
        quickButtons << b;
        quick->addWidget(b);
    }
    root->addLayout(quick);

    tabs = new QTabWidget(this);
    auto* salePage = new QWidget(tabs);
    auto* saleLayout = new QHBoxLayout(salePage);

    // Left button column.
    auto* left = new QVBoxLayout;
    btn_yeniurun = buttonQuickSale(QStringLiteral("Yeni Ürün Ac"), QStringLiteral("Yeni Ürün Ac"), salePage);
    btn_islemiptal = buttonQuickSale(QStringLiteral("İşlemi İptal [F3] "), QStringLiteral("İşlemi İptal"), salePage);
    // A click leaves the focus in the grid, so the cell being edited is not taken over.
    btn_yeniurun->setFocusPolicy(Qt::NoFocus);
    btn_islemiptal->setFocusPolicy(Qt::NoFocus);
    auto* btn_urunara = buttonQuickSale(QStringLiteral("Ürün Ara"), QStringLiteral("Malzeme Adı Arama F10"), salePage);
    auto* btn_urunsil = buttonQuickSale(QStringLiteral("Ürün Sil"), QStringLiteral("Ürün Sil"), salePage);
    auto* btn_tumunusil = buttonQuickSale(QStringLiteral("S"), QStringLiteral("Tüm Ürünleri Sil"), salePage);
    auto* btn_birlestir =
        buttonQuickSale(QStringLiteral("B"), QStringLiteral("Aynı Stokların Miktarlarını Birleştir"), salePage);
    for (QPushButton* b : {btn_yeniurun, btn_urunara, btn_urunsil, btn_islemiptal, btn_tumunusil, btn_birlestir})
        left->addWidget(b);
    left->addStretch();
    saleLayout->addLayout(left);
    connect(btn_yeniurun, &QPushButton::clicked, this, &Tfrm_hizlisatis::newLineClick);
    connect(btn_islemiptal, &QPushButton::clicked, this, &Tfrm_hizlisatis::cancelLineClick);
    connect(btn_urunara, &QPushButton::clicked, this, [this] { pickStock(true); });
    connect(btn_urunsil, &QPushButton::clicked, this, &Tfrm_hizlisatis::removeLineClick);
    connect(btn_tumunusil, &QPushButton::clicked, this, &Tfrm_hizlisatis::removeAllClick);
    connect(btn_birlestir, &QPushButton::clicked, this, &Tfrm_hizlisatis::mergeClick);

    grid = new QTableWidget(0, ColumnCount, salePage);
    // The headings must stand in the order of the column enum, as the cells are filled and read by
    // those numbers.
    grid->setHorizontalHeaderLabels({QStringLiteral("Barkod"), QStringLiteral("Stok No"), QStringLiteral("Stok Adı"),
                                     QStringLiteral("Miktar"), QStringLiteral("Tutar"), QStringLiteral("Fiyat"),
                                     QStringLiteral("Brm"), QStringLiteral("Isk.1 %"), QStringLiteral("Kdv %"),
                                     QStringLiteral("Satır Tutarı"), QStringLiteral("P.B")});
    QFont big(QStringLiteral("Arial"), 12);
    grid->setFont(big);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The figures' columns as wide as their headings and values, the stock's
    // name the rest: at equal widths the eleven columns ran past the grid and
    // the name was cut after a few letters.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(ColStokAdi, QHeaderView::Stretch);
    // A right click shows the actions added to the grid itself. They are added in FormShow from
    // m_gridActions.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // This signal comes for cells filled by code as well as for typed ones; gridEdited tells them
    // apart by m_filling.
    connect(grid, &QTableWidget::cellChanged, this, &Tfrm_hizlisatis::gridEdited);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { pickStock(true); });
    saleLayout->addWidget(grid, 1);

    // Right totals panel.
    auto* totals = new QGridLayout;
    lbl_kalem = new QLabel(salePage);
    edt_toplam = new QLineEdit(salePage);
    edt_toplam->setReadOnly(true);
    edt_toplam->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
    // The box is read-only, so its double click, which asks for a wanted total, is caught by
    // eventFilter.
    edt_toplam->installEventFilter(this);
    edt_iskonto = new QLineEdit(QStringLiteral("0"), salePage);
    edt_odenen = new QLineEdit(salePage);
    edt_odenen->setReadOnly(true);
    edt_odenen->installEventFilter(this);
    edt_paraustu = new QLineEdit(salePage);
    edt_paraustu->setReadOnly(true);
    edt_paraustu->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lbl_tutaryazisi = new QLabel(salePage);
    lbl_tutaryazisi->setWordWrap(true);
    totals->addWidget(lbl_kalem, 0, 0, 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("P.B  TL"), salePage), 1, 0, 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Fatura Toplamı  / Invoice Total"), salePage), 2, 0, 1, 2);
    totals->addWidget(edt_toplam, 3, 0, 1, 2);
    auto* iskonto = new QLabel(QStringLiteral("YAPILAN İSKONTO / Discount"), salePage);
    iskonto->setMargin(2);  // room for the dot of the "İ"
    totals->addWidget(iskonto, 4, 0, 1, 2);
    totals->addWidget(edt_iskonto, 5, 0, 1, 2);
    lbl_odenen = new QLabel(QStringLiteral("ÖDENEN / Payments"), salePage);
    lbl_odenen->setObjectName(QStringLiteral("lbl_odenen"));
    lbl_odenen->setFrameShape(QFrame::Panel);
    lbl_odenen->setMargin(2);  // room for the dots of the "Ö" inside the frame
    // A label has no signal for clicks, so the double click that clears the money paid also goes
    // through the event filter.
    lbl_odenen->installEventFilter(this);
    totals->addWidget(lbl_odenen, 6, 0, 1, 2);
    totals->addWidget(edt_odenen, 7, 0, 1, 2);
    auto* paraustu = new QLabel(QStringLiteral("PARA ÜSTÜ / Given Back"), salePage);
    paraustu->setMargin(2);  // room for the dots of the "Ü"s, as the "Ö" of "ÖDENEN" has
    totals->addWidget(paraustu, 8, 0, 1, 2);
    totals->addWidget(edt_paraustu, 9, 0, 1, 2);
    totals->addWidget(lbl_tutaryazisi, 10, 0, 1, 2);
    totals->setRowStretch(11, 1);
    saleLayout->addLayout(totals);
    tabs->addTab(salePage, QStringLiteral("SATIŞ FATURASI"));
    // "Ek Bilgiler": the header's totals and the calculator.
    auto* extra = new QWidget(tabs);
    auto* extraLayout = new QGridLayout(extra);
    // The order is shared with the list of figures in refresh(), which fills the boxes by
    // position. A new label needs its figure at the same place there.
    const QStringList extraLabels{QStringLiteral("Malzeme Tutarı"), QStringLiteral("Toplam İskonto"),
                                  QStringLiteral("Kdv Tutarı"),     QStringLiteral("Genel Toplam"),
                                  QStringLiteral("Alış Toplamı"),   QStringLiteral("Kar Tutarı"),
                                  QStringLiteral("Kar Oranı %"),    QStringLiteral("Vadeli Tutar")};
    for (int i = 0; i < extraLabels.size(); ++i) {
        auto* box = new QLineEdit(extra);
        box->setReadOnly(true);
        extraLayout->addWidget(new QLabel(extraLabels.at(i), extra), i, 0);
        extraLayout->addWidget(box, i, 1);
        extraTotals << box;
    }
    // Position 3 is the grand total. It answers a double click like the large total on the first
    // page, and eventFilter uses the same number.
    extraTotals.at(3)->installEventFilter(this);
    auto* calculator = buttonQuickSale(QStringLiteral("Hesap Makinesi"), QStringLiteral("Hesap Makinesi"), extra);
    connect(calculator, &QPushButton::clicked, this, [this] {
        // The calculator lives on the stack, and exec() holds the handler until it is closed.
        shell::Tfrm_hesapmakinesi c(this);
        c.exec();
    });
    extraLayout->addWidget(calculator, static_cast<int>(extraLabels.size()), 0, 1, 2);
    extraLayout->setRowStretch(static_cast<int>(extraLabels.size()) + 1, 1);
    extraLayout->setColumnStretch(2, 1);
    tabs->addTab(extra, QStringLiteral("Ek Bilgiler"));
    root->addWidget(tabs, 1);

    // Banknotes and the clock.
    auto* notes = new QHBoxLayout;
    // There are six entries, read by position in the loop, so banknotes() may give at most six
    // amounts unless this list grows with it.
    const QStringList hints{
        QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"), QString(), QString()};
    for (int i = 0; i < QuickSale::banknotes().size(); ++i) {
        const int amount = QuickSale::banknotes().at(i);
        QPushButton* b = buttonQuickSale(QString::number(amount) + QStringLiteral(" TL"), hints.at(i), this);
        b->setMinimumHeight(40);
        // The amount is captured by value; it belongs to one turn of the loop and the click comes
        // long after.
        connect(b, &QPushButton::clicked, this, [this, amount] { addMoney(amount); });
        banknoteButtons << b;
        notes->addWidget(b);
    }
    lbl_saat = new QLabel(this);
    lbl_saat->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    notes->addWidget(lbl_saat);
    root->addLayout(notes);
    // The timer is a child of the window and ends with it. The label gets its first text at the
    // first tick, a second after the start.
    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this,
            [this] { lbl_saat->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
    m_clock->start(1000);

    statusBar = new QStatusBar(this);
    // The six panels are shared: showBalance writes the account's texts and showStock the stock's
    // into the same places, so the last call is what is seen.
    for (int width : {130, 165, 165, 165, 60, 50}) {
        QLabel* panel = statusText(statusBar);
        panel->setMinimumWidth(width);
        statusBar->addWidget(panel);
        panels << panel;
    }
    root->addWidget(statusBar);

    connect(btn_kaydet, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_kaydetClick);
    connect(btn_yeni, &QPushButton::clicked, this, &Tfrm_hizlisatis::Yeni1Click);
    connect(btn_sil, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_silClick);
    connect(btn_iptal, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_iptalClick);
    connect(btn_degistir, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_degistirClick);
    connect(btn_bul, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_bulClick);
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { printLayout(InvoiceLayout::Main); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_cari, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_cariClick);
    connect(btn_bankabtn, &QPushButton::clicked, this, &Tfrm_hizlisatis::btn_bankaClick);
    // This signal comes from a choice by the user and not from setCurrentIndex in code. The opener
    // is set after construction and may be null.
    connect(cmb_hizlimenu, &QComboBox::textActivated, this, [this](const QString& key) {
        if (opener) opener->OpenQuickMenuModule(key, this);
    });
    // The barcode is looked up on the scanner's Enter or on leaving the
    // field, never on a keystroke: a prefix of a longer code books nothing.
    connect(edt_barkod, &QLineEdit::returnPressed, this, &Tfrm_hizlisatis::barkodbul);
    // The filter reports leaving the field, which starts the lookup, and a double click, which
    // empties it.
    edt_barkod->installEventFilter(this);
    // A double click on the quantity raises it by one.
    edt_adet->installEventFilter(this);
    // refresh() sets this box with setCurrentText, which does not send textActivated, so no test
    // of m_filling is needed. A type outside the list ends in a warning and does not reach the
    // sale.
    connect(cmb_odeme, &QComboBox::textActivated, this, [this](const QString& type) {
        if (!QuickSale::paymentTypes().contains(type)) {
            m_messages.warning(QuickSale::kWrongPayment);
            return;
        }
        (void)run([&] { sale().setPaymentType(type); });
    });
    connect(edt_aciklama, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field is just passed through, so the lock is tested
        // here as well.
        if (needsUnlocked()) (void)run([&] { sale().setNote(edt_aciklama->text()); });
    });
    connect(edt_iskonto, &QLineEdit::editingFinished, this, [this] {
        if (!needsUnlocked()) return;
        // A discount that does not read is refused at its box, which keeps it.
        const std::optional<double> v = shell::typedinput::number(edt_iskonto, m_messages);
        if (!v) return;
        // Leaving the box without a change sends the signal too; the comparison saves the sale a
        // needless recalculation and write.
        if (*v != sale().header().ISKONTO1) (void)run([&] { sale().setSaleDiscount(*v); });
        refresh();
    });
    connect(chk_kdvsiz, &QCheckBox::toggled, this, [this](bool on) {
        // FormShow ticks the box from the parameters under m_filling. Without the test that would
        // already count as a change made by the user.
        if (!m_filling) (void)run([&] { sale().setZeroVat(on); });
    });
    // Enter moves to the next field (the barcode field keeps it for the
    // scanner); the focused field is shown aqua.
    FormKeys::install(this, {edt_barkod});
}

// Builds the menu bar, the price menu and the grid's pop-up actions. Some actions are kept in
// members because showLock enables them together with their buttons, or because the pop-up shares
// them.
void Tfrm_hizlisatis::buildMenu(QWidget* host)
{
    auto* bar = new QMenuBar(host);
    layout()->setMenuBar(bar);
    // Creates a menu item that also works by its key. The slot is a template parameter, so a
    // lambda of whatever type can be passed.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        // The action is added to the window as well as to its menu. A key is live only through a
        // widget that holds the action, and the price menu is not part of the menu bar.
        addAction(a);
        return a;
    };
    auto* main = bar->addMenu(QStringLiteral("Menu"));
    Kaydet1 = add(main, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F5), [this] { btn_kaydetClick(); });
    Yeni1 = add(main, QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2), [this] { Yeni1Click(); });
    Sil1 = add(main, QStringLiteral("Sil "), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    Iptal1 = add(main, QStringLiteral("İptal"), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    Degistir1 = add(main, QStringLiteral("Değiştir"), QKeySequence(Qt::Key_F4), [this] { btn_degistirClick(); });
    auto* search = bar->addMenu(QStringLiteral("Arama"));
    FaturaArama1 =
        add(search, QStringLiteral("Fatura Arama"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { btn_bulClick(); });
    MalzemeAdiArama1 =
        add(search, QStringLiteral("Malzeme Adı Arama"), QKeySequence(Qt::Key_F10), [this] { pickStock(true); });
    MalzemeKoduArama1 =
        add(search, QStringLiteral("Malzeme Kodu Arama"), QKeySequence(Qt::Key_F11), [this] { pickStock(false); });
    auto* ops = bar->addMenu(QStringLiteral("  İşlemler "));
    auto* slip = ops->addMenu(QStringLiteral("Satış Fişi"));
    Dizayn1 = add(slip, QStringLiteral("Dizayn 1  A5"), {}, [this] { printLayout(InvoiceLayout::DesignA5); });
    Dizayn2 = add(slip, QStringLiteral("Dizayn 2  A4"), {}, [this] { printLayout(InvoiceLayout::DesignA4); });
    Dizayn4 = add(slip, QStringLiteral("2.Fatura Dizaynı"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
                  [this] { printLayout(InvoiceLayout::Second); });
    EskiFatura1 = add(ops, QStringLiteral("Faturayı Eski Fatura Olarak Kaydet"), {}, [this] {
        if (m_ctl.hasDocument()) (void)run([&] { sale().markOld(); });
    });
    TumFiyatlar1 = add(ops, QStringLiteral("Stok Kartının Tüm Fiyatları"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                       [this] { TumFiyatlar1Click(); });
    KdvDus1 = add(ops, QStringLiteral("Kdv Düş"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { KdvDus1Click(); });
    Raporlama1 = add(ops, QStringLiteral("Raporlama"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W),
                     [this] { Raporlama1Click(); });
    // Ctrl+Alt+P stays with "2.Fatura Dizaynı", the first item holding it;
    // "Rapor" has a key of its own, so that each key reaches one command.
    Rapor1 = add(ops, QStringLiteral("Rapor"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), [this] { Rapor1Click(); });
    TopluIskonto1 = add(ops, QStringLiteral("Markaya Göre Toplu İskonto Değiştirme"),
                        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), [this] { applyTool(QStringLiteral("toplu")); });
    TutarMiktarBol1 = add(ops, QStringLiteral("Tutarı Miktara Böl-Birim Fiyat Bul"),
                          QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { TutarMiktarBol1Click(); });
    auto* details = ops->addMenu(QStringLiteral("Detaylar"));
    add(details, QStringLiteral("Stok Hareketleri"), {}, [this] { showDetails(0); });
    add(details, QStringLiteral("Carı Tüm Stok Hareketleri"), {}, [this] { showDetails(1); });
    add(details, QStringLiteral("Stok Cari Hareketleri"), {}, [this] { showDetails(2); });
    auto* notesMenu = ops->addMenu(QStringLiteral("Paralar"));
    const QList<Qt::Key> keys{Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    // The first four banknotes get F6 to F9, the same keys the buttons name in their tooltips, so
    // banknotes() must give at least four amounts and both places must keep one order.
    for (int i = 0; i < keys.size(); ++i) {
        const int amount = QuickSale::banknotes().at(i);
        add(notesMenu, QString::number(amount), QKeySequence(keys.at(i)), [this, amount] { addMoney(amount); });
    }
    EkranParametreleri1 =
        add(ops, QStringLiteral("Ekran Parametrelerini Yükle"), {}, [this] { EkranParametreleriniYukle1Click(); });
    auto* print = bar->addMenu(QStringLiteral("Yazdır"));
    FaturaBas1 = add(print, QStringLiteral("Fatura Bas"), QKeySequence(Qt::CTRL | Qt::Key_P),
                     [this] { printLayout(InvoiceLayout::Main); });
    Kapat1 = add(bar->addMenu(QStringLiteral("    Kapat   ")), QStringLiteral("Kapat"),
                 QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });

    // "Tüm Fiyatlar", in the grid's pop-up; its keys work from the whole window.
    mFiyatlar1 = new QMenu(QStringLiteral("Tüm Fiyatlar"), this);
    mFiyatlar1->setObjectName(QStringLiteral("mFiyatlar1"));
    // The position i ties an action to its price: takeCardPrice and showCardPrices index the
    // prices with the same number, so the actions must stay in the order of cardPriceChoices().
    for (int i = 0; i < cardPriceChoices().size(); ++i) {
        const CardPriceChoice& c = cardPriceChoices().at(i);
        QAction* a = add(mFiyatlar1, cardPriceDesignCaption(c), QKeySequence(c.key), [this, i] { takeCardPrice(i); });
        a->setObjectName(c.name);
        m_priceActions << a;
    }
    // The prices are read at the moment the menu opens, for the line that is current then.
    connect(mFiyatlar1, &QMenu::aboutToShow, this, [this] { showCardPrices(); });

    // The grid's pop-up menu.
    const auto popup = [this](const QString& text, auto slot) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto* special = new QMenu(QStringLiteral("Özel İşlemler"), this);
    // The commands differ only in the word passed to applyTool, which chooses the prompt and the
    // lines concerned. The last one has its own method.
    special->addActions({
        popup(QStringLiteral("İskonto Uygula"), [this] { applyTool(QStringLiteral("iskonto")); }),
        popup(QStringLiteral("Markaya Göre İskonto Uygula"), [this] { applyTool(QStringLiteral("marka")); }),
        popup(QStringLiteral("Grup Koduna Göre İskonto Uygula"), [this] { applyTool(QStringLiteral("grup")); }),
        popup(QStringLiteral("Marka ve Grup Koduna Göre İskonto Uygula"),
              [this] { applyTool(QStringLiteral("markagrup")); }),
        popup(QStringLiteral("USD Kuru Uygula"), [this] { applyTool(QStringLiteral("usd")); }),
        popup(QStringLiteral("Euro Kuru Uygula"), [this] { applyTool(QStringLiteral("euro")); }),
        popup(QStringLiteral("Kdv Uygula"), [this] { applyTool(QStringLiteral("kdv")); }),
        popup(QStringLiteral("Fiyatları % Olarak Artır"), [this] { FiyatlariArtir1Click(); }),
    });
    QList<QAction*> gridActions{
        popup(QStringLiteral("Kaydet"), [this] { saveCellClick(); }),
        popup(QStringLiteral("Yeni"),
              [this] {
                  // newLineClick also works on a locked sale, where it just moves the selection,
                  // so the pop-up tests the lock itself.
                  if (!isLocked()) newLineClick();
              }),
        popup(QStringLiteral("Sil"), [this] { removeLineClick(); }),
        popup(QStringLiteral("Secileneri Sil"), [this] { removeLineClick(); }),
        popup(QStringLiteral("İptal"),
              [this] {
                  if (!isLocked()) cancelLineClick();
              }),
        MalzemeAdiArama1,
        MalzemeKoduArama1,
        popup(QStringLiteral("Kdv Düş"), [this] { KdvDus1Click(); }),
        popup(QStringLiteral("Tutarı Miktara Böl-Birim Fiyat Bul"), [this] { TutarMiktarBol1Click(); }),
        mFiyatlar1->menuAction(),
        special->menuAction(),
        popup(QStringLiteral("Stok Hareketleri"), [this] { showDetails(0); }),
        popup(QStringLiteral("Stok Cari Hareketleri"), [this] { showDetails(2); }),
    };
    // Kept in a member because the same actions are given to the grid in FormShow and to a cell's
    // editor in eventFilter.
    m_gridActions = gridActions;
}

// A window gets further show events, for example after being hidden or minimised; m_shown makes
// sure that the sale is started by the first one alone.
void Tfrm_hizlisatis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) FormShow();
}

void Tfrm_hizlisatis::FormShow()
{
    if (m_shown) return;
    // The flag is set before the work, so that a show event raised by something below cannot start
    // the sale twice.
    m_shown = true;
    grid->addActions(m_gridActions);
    // Cell editors are children of the viewport and not of the grid, so their arrival is seen only
    // by a filter placed here.
    grid->viewport()->installEventFilter(this);
    Transaction& tr = m_session.db.defaultTransaction();
    // The parameters, the sale and the rights all use this one transaction, which therefore has to
    // be running first.
    tr.ensureActive();
    QuickSaleParameters params = QuickSaleParameters::load(m_session.db, tr);
    // From here on sale() exists. The context gives it the company, the user, today's date and the
    // opener's events, or none if the window was made without an opener.
    m_ctl.start(std::make_unique<QuickSale>(m_session.db, tr,
                                            InvoiceContext{m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici,
                                                           QDate::currentDate(), opener ? opener->events() : nullptr},
                                            params),
                shell::RightsService(m_session.db, tr).load(m_session.ctx, kModuleKey));
    setWindowTitle(QStringLiteral("HIZLI SATIŞ             N O R E L S A   Y A Z I L I M             ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    for (int n = 1; n <= QuickSaleParameters::kButtons; ++n) {
        QPushButton* b = quickButtons.at(n - 1);
        // A button needs the parameter that turns the buttons on and a stock of its own to be
        // seen. Button 3 with a blank caption but a stock number appears as "Stok3"; with a
        // caption but no stock it stays hidden.
        const QString caption = params.buttonCaption(n).trimmed();
        b->setText(caption.isEmpty() ? QStringLiteral("Stok") + QString::number(n) : caption);
        b->setVisible(params.quickButtons() && !params.buttonStock(n).isEmpty());
    }
    // Ticking the box sends toggled, whose handler would write to the sale; the flag holds it
    // back.
    m_filling = true;
    chk_kdvsiz->setChecked(params.zeroVat());
    m_filling = false;
    btn_bul->setVisible(params.showSearch());
    FaturaArama1->setVisible(params.showSearch());
    btn_cari->setVisible(params.showAccountSearch());
    // Money received, change and the banknote buttons belong together and follow the same
    // parameter.
    for (QWidget* w : {static_cast<QWidget*>(edt_odenen), static_cast<QWidget*>(edt_paraustu)})
        w->setVisible(params.showTender());
    for (QPushButton* b : banknoteButtons) b->setVisible(params.showTender());
    // pickBank is a callback supplied from outside. Without it there is nothing to open, and
    // showLock keeps the same condition.
    btn_bankabtn->setEnabled(static_cast<bool>(pickBank));
    // The maximised bit is added to the present state, so other state bits are kept.
    if (params.maximised()) setWindowState(windowState() | Qt::WindowMaximized);
    refresh();
}

// Splits the commands by the state of the sale. Open for entry, the header fields, quick buttons,
// banknotes, cell editing and stock search work; locked, it is the turn of new, delete, find and
// print. A sale in progress therefore has to be saved or cancelled before another one is begun.
void Tfrm_hizlisatis::showLock()
{
    const bool open = m_ctl.isOpenForEntry();
    lbl_kilit->setText(m_ctl.lockCaption());
    // The palette starts as a copy of the window's, so an open sale gets the normal colour back
    // without the red being removed.
    QPalette p = palette();
    if (!open) p.setColor(QPalette::Window, Qt::red);
    lbl_kilit->setPalette(p);
    for (QWidget* w :
         {static_cast<QWidget*>(edt_cari), static_cast<QWidget*>(btn_cari), static_cast<QWidget*>(cmb_odeme),
          static_cast<QWidget*>(edt_aciklama), static_cast<QWidget*>(chk_kdvsiz), static_cast<QWidget*>(edt_barkod),
          static_cast<QWidget*>(edt_adet), static_cast<QWidget*>(edt_iskonto)})
        w->setEnabled(open);
    btn_bankabtn->setEnabled(open && static_cast<bool>(pickBank));
    for (QPushButton* b : banknoteButtons + quickButtons) b->setEnabled(open);
    // Without edit triggers the cells can still be selected, for the details and for copying a
    // position, but typing opens no editor.
    grid->setEditTriggers(open ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
    for (QWidget* w : {static_cast<QWidget*>(btn_yeni), static_cast<QWidget*>(btn_sil), static_cast<QWidget*>(btn_bul),
                       static_cast<QWidget*>(btn_yazdir)})
        w->setEnabled(!open);
    // A disabled action ignores its key, so the shortcuts obey the lock just as the buttons do.
    for (QAction* a : {FaturaArama1, FaturaBas1, Yeni1, Sil1}) a->setEnabled(!open);
    MalzemeAdiArama1->setEnabled(open);
    MalzemeKoduArama1->setEnabled(open);
}

// The way by which changes reach the sale. On failure the widgets are filled again from the sale,
// so that a value it did not take does not stay on the screen. On success nothing is redrawn; the
// caller does that through report() or refresh().
bool Tfrm_hizlisatis::run(const std::function<void()>& work)
{
    if (m_ctl.run(work)) return true;
    refresh();
    return false;
}

// Gives the current line one of its card's prices. The prices are read again here and not taken
// from the menu captions, because the keys work without the menu having been opened. choice is the
// position in cardPriceChoices().
void Tfrm_hizlisatis::takeCardPrice(int choice)
{
    if (!needsUnlocked()) return;
    const int current = currentLine();
    std::optional<QList<double>> prices;
    // Three cases end here: no line is current, the reading failed, or the line has no card
    // prices.
    if (current < 0 || !run([&] { prices = sale().cardPrices(current); }) || !prices) return;
    QuickSaleLineOutcome out;
    if (run([&] { out = sale().setLinePrice(current, prices->at(choice)); })) report(out);
}

// Writes the current line's prices into the captions of the price menu. It reads only, so it also
// serves a locked sale.
void Tfrm_hizlisatis::showCardPrices()
{
    const int current = currentLine();
    if (!m_ctl.hasDocument() || current < 0) return;
    std::optional<QList<double>> prices;
    // A line without a stock code leaves the captions as they were.
    if (!run([&] { prices = sale().cardPrices(current); }) || !prices) return;
    for (int i = 0; i < m_priceActions.size(); ++i)
        m_priceActions.at(i)->setText(cardPriceCaption(cardPriceChoices().at(i), prices->at(i)));
}

// The precondition of the editing commands. The order counts: the document and its lock are asked
// about only once the controller has started, so signals that arrive before the first show are
// harmless to the sale.
bool Tfrm_hizlisatis::needsUnlocked()
{
    return m_ctl.started() && m_ctl.hasDocument() && m_ctl.isOpenForEntry();
}

// Fills the window from the sale: lock, header, grid, totals. It is called after changes and also
// after failures, to bring back the stored values.
void Tfrm_hizlisatis::refresh()
{
    if (!m_ctl.started()) return;
    // Setting texts and items below sends the same signals as typing. The flag is cleared at the
    // end and not restored to its former value, so refresh() must not be called in the middle of
    // another stretch that relies on m_filling.
    m_filling = true;
    showLock();
    const bool has = m_ctl.hasDocument();
    const InvoiceHeader& h = sale().header();
    edt_faturano->setText(has ? h.FATURANO : QString());
    edt_cari->setText(has ? h.CARIUNVAN : QString());
    cmb_odeme->setCurrentText(has ? h.ACIKKAPALI : QString());
    edt_banka->setText(has ? h.BANKAADI : QString());
    // The note is held in OZELKOD. While the user is typing in the field it is left alone, or a
    // refresh caused elsewhere would wipe the unfinished text.
    if (!edt_aciklama->hasFocus()) edt_aciklama->setText(has ? h.OZELKOD : QString());
    const QList<InvoiceLine>& lines = sale().lines();
    // One row more than there are lines: three lines give four rows, the last for a new code.
    // Without a document there are no rows at all.
    grid->setRowCount(has ? static_cast<int>(lines.size()) + 1 : 0);
    // Puts a new item into the cell. The grid takes ownership and deletes the item it replaces, so
    // a pointer to an item must not be kept across a refresh.
    const auto cell = [this](int row, int column, const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // From the quantity on the columns hold figures and are aligned to the right, except the
        // unit and the currency, which are texts.
        if (column >= ColMiktar && column != ColBirim && column != ColParaBirimi)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, column, item);
        return item;
    };
    // With fixed prices the price and VAT cells cannot be edited; the quantity and the discount
    // still can.
    const bool fixed = sale().parameters().fixedPrices();
    double quantity = 0.0;
    for (int r = 0; r < lines.size(); ++r) {
        const InvoiceLine& l = lines.at(r);
        quantity += l.MIKTAR;
        // A code typed over a stored line's makes it a line of that stock.
        cell(r, ColBarkod, l.BARKODKODU, true);
        cell(r, ColStokNo, l.STOKKODU, true);
        cell(r, ColStokAdi, l.STOKADI, false);
        QTableWidgetItem* q = cell(r, ColMiktar, displayformat::formatField(QStringLiteral("MIKTAR"), l.MIKTAR), true);
        // A line with no quantity is marked, as it adds nothing to the sale.
        if (l.MIKTAR == 0.0) q->setBackground(Qt::red);
        // This column shows the price that kdvliFiyat works out from the line and is read-only.
        // The field TUTAR appears in the price column, and gridEdited writes a typed price back to
        // that same field.
        QTableWidgetItem* t = cell(r, ColTutar, money(QuickSale::kdvliFiyat(l)), false);
        QFont bold = t->font();
        bold.setBold(true);
        t->setFont(bold);
        cell(r, ColFiyat, money(l.TUTAR), !fixed);
        cell(r, ColBirim, l.BIRIM, false);
        cell(r, ColIskonto, displayformat::formatNumber(l.ISKONTOORANI, kRateFormatQuickSale), true);
        cell(r, ColKdv, displayformat::formatNumber(l.KDVORANI, kRateFormatQuickSale), !fixed);
        cell(r, ColSatirTutari, money(l.TOPLAMTUTAR), false);
        cell(r, ColParaBirimi, l.PARABIRIMI, false);
    }
    if (has) {
        // The empty last row takes a typed stock code or barcode.
        const int r = static_cast<int>(lines.size());
        // The other cells of this row are read-only, since a quantity or price has no line to go
        // to until a code has made one.
        for (int c = 0; c < ColumnCount; ++c) cell(r, c, {}, c == ColBarkod || c == ColStokNo);
    }
    lbl_kalem->setText(QStringLiteral("Faturada %1 Kalem %2 Ürün Var")
                           .arg(lines.size())
                           .arg(displayformat::formatNumber(quantity, kTotalFormat)));
    // Amounts in the one money format; quantities and rates as they are.
    edt_toplam->setText(has ? money(h.GENELTOPLAM) : QString());
    // As with the note, a discount being typed is not overwritten.
    if (!edt_iskonto->hasFocus())
        edt_iskonto->setText(has ? displayformat::formatNumber(h.ISKONTO1, kMoneyQuickSale) : QString());
    edt_odenen->setText(has ? money(h.NAKITTUTAR) : QString());
    const double change = sale().change();
    // Until money has been entered the box shows zero. The difference to the total is no change to
    // give back while nothing was handed over.
    edt_paraustu->setText(money(has && h.NAKITTUTAR != 0.0 ? change : 0.0));
    lbl_tutaryazisi->setText(has ? sale().amountInWords() : QString());
    // The order must match extraLabels in buildUi, where the boxes were made.
    const QList<double> figures{h.MALZEMETUTARI,    h.ISKONTO2,  h.KDVTUTARI, h.GENELTOPLAM,
                                h.ALISTOPLAMTUTARI, h.KARTUTARI, h.KARORANI,  h.VADELITUTAR};
    for (int i = 0; i < extraTotals.size(); ++i) extraTotals.at(i)->setText(has ? money(figures.at(i)) : QString());
    m_filling = false;
}

// Shows as many texts as there are both panels and texts. The fourth and fifth are also kept in
// m_balanceText for the printout; value() gives an empty text where the list is shorter.
void Tfrm_hizlisatis::showBalance(const accounts::CardBalance& balance)
{
    const QStringList texts = balance.statusPanels();
    for (int i = 0; i < panels.size() && i < texts.size(); ++i) showStatusText(panels.at(i), texts.at(i));
    m_balanceText = texts.value(3) + QLatin1Char(' ') + texts.value(4);
}

// Replaces the balance in the status bar with the stock's figures. m_balanceText is left as it
// was, so the printout still speaks of the account. An outcome without a stock changes nothing.
void Tfrm_hizlisatis::showStock(const QuickSaleLineOutcome& outcome)
{
    if (!outcome.stock) return;
    const QStringList texts = outcome.stock->panels();
    for (int i = 0; i < panels.size() && i < texts.size(); ++i) showStatusText(panels.at(i), texts.at(i));
}

// Ends an operation on a line. The grid is redrawn before the warning, so the lines behind the
// message box are already the right ones. The result says whether the line was stored, whatever
// message was shown.
bool Tfrm_hizlisatis::report(const QuickSaleLineOutcome& outcome)
{
    refresh();
    if (!outcome.problem.isEmpty()) m_messages.warning(outcome.problem);
    return outcome.stored;
}

// The row of a stored line, or -1. With two lines the grid has rows 0 to 2, and row 2, the one
// waiting for a code, gives -1 like no selection does. Callers may therefore use the result as an
// index once it is not negative.
int Tfrm_hizlisatis::currentLine() const
{
    const int row = grid->currentRow();
    return row >= 0 && row < sale().lines().size() ? row : -1;
}

// Starts a new sale and gives it an account: the one named in the parameters if there is one,
// otherwise the one the user picks. It returns true once the sale exists, even if no account was
// chosen.
bool Tfrm_hizlisatis::Yeni1Click()
{
    if (!m_ctl.Yeni1Click()) {
        refresh();
        return false;
    }
    tabs->setCurrentIndex(0);
    refresh();
    const QString code = sale().parameters().autoAccount();
    if (!code.isEmpty()) {
        (void)run([&] {
            // A code without a card leaves the sale without an account; the user can still pick
            // one by hand.
            if (const std::optional<shell::PickedRow> card = sale().accountCard(code)) {
                sale().setAccount(accountChoice(*card), false);
                showBalance(sale().balance());
            }
        });
    } else {
        btn_cariClick();
    }
    refresh();
    // The picker had the focus: the scanner types into the barcode field again.
    activateWindow();
    edt_barkod->setFocus();
    return true;
}

// Lets the user pick the account. Cancelling leaves the present one in place.
void Tfrm_hizlisatis::btn_cariClick()
{
    if (!m_ctl.hasDocument()) return;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("Fatura İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> picked = accounts::pickAccount(m_session, m_messages, this, request);
    if (!picked) return;
    (void)run([&] {
        sale().setAccount(accountChoice(picked->row), true, picked->row.text(QStringLiteral("OTOSTOKKODU")));
        showBalance(sale().balance());
        // The account's terms may name a stock that goes onto the sale by itself. They are read
        // after setAccount, because they belong to the account just set, and the stock is added
        // once.
        const QString autoStock = sale().accountTerms().autoStock;
        if (!autoStock.isEmpty()) showStock(sale().addByCode(autoStock, 1));
    });
    refresh();
}

void Tfrm_hizlisatis::btn_bankaClick()
{
    if (!pickBank || !m_ctl.hasDocument()) return;
    // An empty answer of the picker is a cancel and leaves the bank as it is.
    if (const std::optional<QuickSaleBank> bank = pickBank()) (void)run([&] { sale().setBank(*bank); });
    refresh();
}

// Books the code in the barcode field. It is called by Enter and, a moment later than the event,
// by leaving the field. A stored line empties the field, so the second of these calls finds no
// text and does not book the item twice.
bool Tfrm_hizlisatis::barkodbul()
{
    const QString code = edt_barkod->text().trimmed();
    if (!needsUnlocked() || code.isEmpty()) return false;
    // "Adet Ekle": empty is one; a quantity that does not read is refused at its box.
    const std::optional<double> quantity = shell::typedinput::number(edt_adet, m_messages, 1.0);
    if (!quantity) return false;
    QuickSaleLineOutcome out;
    // The quantity goes along in one call: with 3 in its box, a scan asks for three pieces of the
    // item.
    if (!run([&] { out = sale().addByBarcode(code, *quantity); })) return false;
    // A refused code stays in the field, where it can be corrected.
    if (!report(out)) return false;
    edt_barkod->clear();
    // The quantity holds for one scan and then goes back to one.
    edt_adet->setText(QStringLiteral("1"));
    edt_barkod->setFocus();
    return true;
}

// n counts from 1, as on the button. The quantity is taken from the same box the barcode uses.
bool Tfrm_hizlisatis::Hizliurunbul(int n)
{
    if (!needsUnlocked()) return false;
    const QString code = sale().parameters().buttonStock(n);
    if (code.isEmpty()) return false;
    const std::optional<double> quantity = shell::typedinput::number(edt_adet, m_messages, 1.0);
    if (!quantity) return false;
    QuickSaleLineOutcome out;
    // The button sells its stock number; a number without a card does nothing.
    if (!run([&] { out = sale().addByCode(code, *quantity); })) return false;
    // With the text cleared, report() redraws but gives no warning. Other problems are still
    // reported.
    if (out.problem == InvoiceWindowStock::kUnknownCode) out.problem.clear();
    edt_barkod->setFocus();
    return report(out);
}

// Adds one piece of a stock picked by name or by code, then places the cursor on its quantity, the
// value most likely to be typed next.
bool Tfrm_hizlisatis::pickStock(bool byName)
{
    if (!needsUnlocked()) return false;
    stock::DocumentStockPick how;
    how.byName = byName;
    const std::optional<qint64> key = stock::pickDocumentStock(m_session, m_messages, this, how);
    if (!key) return false;
    QuickSaleLineOutcome out;
    if (!run([&] { out = sale().addCard(*key, 1.0); })) return false;
    showStock(out);
    grid->setFocus();
    // The grid has not been redrawn yet, but the row is already there: it was the empty last one.
    // With two lines before and three now, size() - 1 is 2, the row that was waiting for a code.
    // report() then fills it.
    if (out.stored) grid->setCurrentCell(static_cast<int>(sale().lines().size()) - 1, ColMiktar);
    return report(out);
}

// Takes over what was typed into a cell. Stock code and barcode choose the stock of the line;
// quantity, price, discount and VAT change a stored line. The redraws are put off with a zero
// timer, so that they run after the grid has finished with the edited item, which a refresh
// deletes.
void Tfrm_hizlisatis::gridEdited(int row, int column)
{
    if (m_filling || !needsUnlocked()) return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) return;
    const QString text = item->text().trimmed();
    QuickSaleLineOutcome out;
    if (column == ColBarkod || column == ColStokNo) {
        // A typed stock code or barcode: the empty last row makes a new
        // line, a stored line becomes one of that stock; then the next line.
        const bool stored = row < sale().lines().size();
        // An emptied cell or a code equal to the stored one changes no stock; the redraw just puts
        // the stored text back.
        if (text.isEmpty() || (stored && text == (column == ColBarkod ? sale().lines().at(row).BARKODKODU
                                                                      : sale().lines().at(row).STOKKODU))) {
            QTimer::singleShot(0, this, [this] { refresh(); });
            return;
        }
        // Row -1 asks for a new line. With two lines, a code typed in row 2 is sent as -1, while
        // one typed in row 1 changes that line.
        if (!run([&] { out = sale().typeStock(stored ? row : -1, text, column == ColBarkod); })) return;
        showStock(out);
        // The outcome is copied into the lambda, as the local variable is gone by the time the
        // timer fires.
        QTimer::singleShot(0, this, [this, out] {
            if (report(out)) grid->setCurrentCell(static_cast<int>(sale().lines().size()), ColStokNo);
        });
        return;
    }
    // The row waiting for a code has no line whose figures could be changed.
    if (row >= sale().lines().size()) return;
    // The change is made on a copy. If updateLine fails, the sale still holds the old line and the
    // redraw shows it again.
    InvoiceLine l = sale().lines().at(row);
    // A value that is no number is refused at its cell, never read as 0.
    const std::optional<double> v = shell::DocumentLineGrid::typedNumber(item, m_messages);
    if (!v) {
        QTimer::singleShot(0, this, [this] { refresh(); });
        return;
    }
    switch (column) {
        case ColMiktar:
            l.MIKTAR = *v;
            break;
        case ColFiyat:
            // The price column shows TUTAR, so that is the field a typed price goes to.
            l.TUTAR = *v;
            break;
        case ColIskonto:
            l.ISKONTOORANI = *v;
            break;
        case ColKdv:
            l.KDVORANI = *v;
            break;
        default:
            // The remaining columns are read-only and have nothing to store.
            return;
    }
    if (!run([&] { out = sale().updateLine(row, l); })) return;
    QTimer::singleShot(0, this, [this, out] { report(out); });
}

// Moves to the row that waits for a code and, if the sale is open, starts editing there. The row
// number equals the number of lines, as rows count from 0.
void Tfrm_hizlisatis::newLineClick()
{
    if (!m_ctl.started() || !m_ctl.hasDocument()) return;
    tabs->setCurrentIndex(0);
    grid->setFocus();
    const int last = static_cast<int>(sale().lines().size());
    grid->setCurrentCell(last, ColStokNo);
    // The cell has no item if the grid has not been filled since the lines changed, and editItem
    // must not be given null.
    if (!isLocked() && grid->item(last, ColStokNo)) grid->editItem(grid->item(last, ColStokNo));
}

void Tfrm_hizlisatis::saveCellClick()
{
    // The cell being typed hands its text to the line, as leaving it does.
    QWidget* editor = QApplication::focusWidget();
    // An editor is a descendant of the viewport. The grid itself or a field outside it may have
    // the focus too, and then there is no typed cell to store.
    if (isLocked() || !editor || editor == grid || !grid->viewport()->isAncestorOf(editor)) return;
    // Losing the focus makes the delegate write the text into the cell, which sends cellChanged
    // and so leads to gridEdited.
    editor->clearFocus();
    grid->setFocus();
}

void Tfrm_hizlisatis::cancelLineClick()
{
    // The cell being edited closes without storing what was typed.
    QWidget* editor = QApplication::focusWidget();
    // The delegate closes the editor without committing its data, so no cellChanged is sent and
    // gridEdited does not run.
    if (editor && grid->viewport()->isAncestorOf(editor))
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    refresh();
    grid->setFocus();
}

// Removes the rows that are selected as a whole, or the current line if there are none such.
void Tfrm_hizlisatis::removeLineClick()
{
    if (!needsUnlocked()) return;
    QList<int> rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows()) rows << i.row();
    if (rows.isEmpty() && currentLine() >= 0) rows << currentLine();
    // The highest row goes first, because removing a line moves those below it up. For rows 1 and
    // 3, taking 1 first would turn the old row 4 into row 3 and remove the wrong line.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    (void)run([&] {
        // The selection may include the empty last row, which has no line to remove; the bound in
        // the loop passes over it.
        for (int r : rows)
            if (r < sale().lines().size()) sale().removeLine(r);
    });
    refresh();
}

void Tfrm_hizlisatis::removeAllClick()
{
    if (needsUnlocked()) (void)run([&] { sale().removeAllLines(); });
    refresh();
}

void Tfrm_hizlisatis::mergeClick()
{
    if (needsUnlocked()) (void)run([&] { sale().mergeLines(); });
    refresh();
}

void Tfrm_hizlisatis::addMoney(int amount)
{
    if (!m_ctl.hasDocument()) return;
    (void)run([&] { sale().addMoney(amount); });
    refresh();
}

// Asks for a number. An answer left blank counts as the preset, so a blank rate prompt with preset
// "1" reads as 1. The result is empty for a cancel as well as for a text that is no number, and
// callers need just one test.
std::optional<double> Tfrm_hizlisatis::askNumber(const QString& prompt, const QString& label, const QString& preset)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(this, prompt, label, QLineEdit::Normal, preset, &ok);
    // A cancelled prompt changes nothing.
    if (!ok) return std::nullopt;
    return shell::typedinput::number(answer.trimmed().isEmpty() ? preset : answer, m_messages, std::nullopt);
}

void Tfrm_hizlisatis::wantedTotal()
{
    if (!needsUnlocked()) return;
    const std::optional<double> t =
        askNumber(QStringLiteral("İstenen Tutarı Giriniz"), QStringLiteral("TUTAR"), QStringLiteral("0"));
    // The preset 0 means that nothing was wanted, so confirming the prompt unchanged leaves the
    // sale as it is.
    if (!t || *t == 0.0) return;
    (void)run([&] { sale().setWantedTotal(*t); });
    refresh();
}

// Sets the money handed over, replacing what was there, while the banknote buttons go through
// addMoney. An entry of 50 passes; 50.5 differs from its whole part 50 and is turned away. Zero
// does nothing here, as clearing has its own double click.
void Tfrm_hizlisatis::paymentDialog()
{
    if (!needsUnlocked()) return;
    const std::optional<double> t =
        askNumber(QStringLiteral("ÖDEME TUTARI"), QStringLiteral("TUTAR"), QStringLiteral("0"));
    if (!t || *t == 0.0) return;
    // The money handed over is counted in whole liras here; a fraction is
    // refused rather than cut.
    if (*t != std::trunc(*t)) {
        m_messages.warning(displayformat::kInvalidNumber);
        return;
    }
    (void)run([&] { sale().setMoney(*t); });
    refresh();
    // The change is what the cashier looks for next.
    edt_paraustu->setFocus();
}

// Sets the money received to zero, after which refresh() shows no change to give back.
void Tfrm_hizlisatis::clearMoney()
{
    if (!needsUnlocked()) return;
    (void)run([&] { sale().setMoney(0.0); });
    refresh();
}

void Tfrm_hizlisatis::KdvDus1Click()
{
    if (!needsUnlocked() || currentLine() < 0) return;
    QuickSaleLineOutcome out;
    // No refresh() is needed here: report() redraws after success and run() after failure. The
    // same holds for the division below.
    if (run([&] { out = sale().kdvDus(currentLine()); })) report(out);
}

void Tfrm_hizlisatis::TutarMiktarBol1Click()
{
    if (!needsUnlocked() || currentLine() < 0) return;
    QuickSaleLineOutcome out;
    if (run([&] { out = sale().divideByQuantity(currentLine()); })) report(out);
}

void Tfrm_hizlisatis::FiyatlariArtir1Click()
{
    if (!needsUnlocked()) return;
    const std::optional<double> rate = askNumber(QStringLiteral("Tüm Hareketlerde Uygulanacak Kar Oranını Giriniz"),
                                                 QStringLiteral(" O R A N  "), QStringLiteral("0"));
    if (!rate) return;
    QString problem;
    // Two kinds of failure are kept apart: run() gives false when the work broke off, while a
    // refusal by the sale comes back as a text and is shown as a warning.
    if (run([&] { problem = sale().raisePrices(*rate); }) && !problem.isEmpty()) m_messages.warning(problem);
    refresh();
}

// Carries out the commands that change many lines at once, chosen by a word. The words not tested
// by name, such as "iskonto", fall to the last branch and mean a discount on all lines. A
// cancelled prompt leaves before the sale is touched.
void Tfrm_hizlisatis::applyTool(const QString& tool)
{
    if (!needsUnlocked()) return;
    const int current = currentLine();
    // The current line is the pattern for brand, group and discount. It is a copy, so changes to
    // the lines meanwhile do not affect the texts; without a current line it is an empty one.
    const InvoiceLine like = current >= 0 ? sale().lines().at(current) : InvoiceLine{};
    QString problem;
    if (tool == QLatin1String("toplu")) {
        if (current < 0) return;
        // No rate is asked for here: the discount of the current line is carried over to the lines
        // of its group. If that line has group G1 and 10 percent, the call is applyDiscount(10,
        // SameGroup). The question is the one stop before many lines change.
        if (!m_messages.question(like.GRUPKODU +
                                 QStringLiteral(" Grubuna Ait Tüm Kayıtlarının İskonto Oranlarını Değiştirmek İstiyor "
                                                "musunuz ? ")))
            return;
        (void)run([&] { problem = sale().applyDiscount(like.ISKONTOORANI, LineFilter::SameGroup, current); });
    } else if (tool == QLatin1String("usd") || tool == QLatin1String("euro")) {
        const bool usd = tool == QLatin1String("usd");
        // The preset is 1 for an exchange rate, which leaves a multiplied price as it is, where
        // the discount and VAT prompts start from 0.
        const std::optional<double> rate =
            askNumber(usd ? QStringLiteral("Tüm Hareketlerde Uygulanacak Dolar Kuru Giriniz")
                          : QStringLiteral("Tüm Hareketlerde Uygulanacak Euro Kuru Giriniz"),
                      QStringLiteral(" K U R  "), QStringLiteral("1"));
        if (!rate) return;
        (void)run([&] { problem = sale().applyRate(usd ? QStringLiteral("USD") : QStringLiteral("EURO"), *rate); });
    } else if (tool == QLatin1String("kdv")) {
        const std::optional<double> rate = askNumber(QStringLiteral("Tüm Hareketlerde Uygulanacak KDV Oranı Giriniz"),
                                                     QStringLiteral(" K D V  "), QStringLiteral("0"));
        if (!rate) return;
        (void)run([&] { problem = sale().applyVat(*rate); });
    } else {
        // Starts as a discount on all lines; the brand and group words narrow the filter and name
        // the value in the prompt.
        LineFilter filter = LineFilter::All;
        QString prompt = QStringLiteral("Tüm Hareketlerde Uygulanacak İskonto Oranını Giriniz");
        if (tool == QLatin1String("marka")) {
            filter = LineFilter::SameBrand;
            prompt = like.MARKA + QStringLiteral(" Markalı Hareketlerde Uygulanacak İskonto Oranını Giriniz");
        } else if (tool == QLatin1String("grup")) {
            filter = LineFilter::SameGroup;
            prompt = like.GRUPKODU + QStringLiteral(" Grup Kodlu Hareketlerde Uygulanacak İskonto Oranını Giriniz");
        } else if (tool == QLatin1String("markagrup")) {
            filter = LineFilter::SameBrandAndGroup;
            prompt = like.MARKA + QStringLiteral(" Marka ile ") + like.GRUPKODU +
                     QStringLiteral(" Grup Kodlu Hareketlerde Uygulanacak İskonto Oranını Giriniz");
        }
        // A filter by brand or group needs a line to take the value from. The discount on all
        // lines goes on without one, with current at -1.
        if (filter != LineFilter::All && current < 0) return;
        const std::optional<double> rate = askNumber(prompt, QStringLiteral(" O R A N  "), QStringLiteral("0"));
        if (!rate) return;
        (void)run([&] { problem = sale().applyDiscount(*rate, filter, current); });
    }
    if (!problem.isEmpty()) m_messages.warning(problem);
    refresh();
}

// Saves the sale and, if the parameters ask for it, begins the next one. The result tells of the
// saving alone, whatever becomes of the new sale.
bool Tfrm_hizlisatis::btn_kaydetClick()
{
    if (!m_ctl.started()) return false;
    const bool saved = m_ctl.Kaydet1Click();
    // The balance is shown only after a successful posting, since it is the one that posting
    // produced.
    if (saved) showBalance(m_ctl.postedBalance());
    refresh();
    // This comes after the refresh, so that the saved sale is shown before Yeni1Click may open the
    // account picker over it.
    if (saved && sale().parameters().newAfterSave()) Yeni1Click();
    return saved;
}

// One button with two meanings: on a locked sale it opens it for change, on an open one it posts
// it.
bool Tfrm_hizlisatis::btn_degistirClick()
{
    tabs->setCurrentIndex(0);
    if (!m_ctl.started()) return false;
    // The second press posts again, after the checks of "Kaydet".
    const bool posting = m_ctl.isOpenForEntry();
    // The state was read before this call, because the call itself switches it. Only the posting
    // press has a new balance to show.
    const bool done = m_ctl.Degistir1Click();
    if (done && posting) showBalance(m_ctl.postedBalance());
    refresh();
    return done;
}

void Tfrm_hizlisatis::btn_iptalClick()
{
    if (!m_ctl.started()) return;
    m_ctl.IptalClick();
    refresh();
}

bool Tfrm_hizlisatis::btn_silClick()
{
    if (!m_ctl.started()) return false;
    const bool removed = m_ctl.SilClick();
    // The redraw follows a refusal as well, so the window agrees with the controller in both
    // cases.
    refresh();
    return removed;
}

void Tfrm_hizlisatis::btn_bulClick()
{
    InvoicePickRequest request;
    request.quickSale = true;
    const std::optional<InvoicePick> picked = pickInvoice(m_session, m_messages, this, request);
    // Closing the picker without a choice leaves the sale that is shown.
    if (!picked) return;
    m_ctl.show(picked->kayitno);
    refresh();
}

// Previews the sale in one of its layouts. The main one is printed from a locked sale only, while
// the other designs may also be viewed during entry. The right to reports is needed for each of
// them.
void Tfrm_hizlisatis::printLayout(InvoiceLayout layout)
{
    if (!m_ctl.hasDocument()) return;
    if (layout == InvoiceLayout::Main && !isLocked()) return;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return;
    }
    // Errors are turned into messages here, as an exception must not travel out of a slot into
    // Qt's event loop.
    try {
        // The balance printed is this sale's account's, computed now.
        showBalance(sale().balance());
        InvoicePrintOptions options;
        options.layoutName = sale().parameters().layout();
        // The text was set by showBalance just before, so that call has to stay ahead of this
        // line.
        options.balanceText = m_balanceText;
        options.priceFormat = kMoneyQuickSale;
        options.amountInWords = sale().amountInWords();
        Transaction& tr = m_session.db.defaultTransaction();
        InvoicePrints prints(m_session.db, tr, m_session.ctx);
        std::unique_ptr<InvoicePrint> print = prints.print(layout, sale().header().KAYITNO, options);
        // No print was made, so there is nothing to preview.
        if (!print) return;
        // The preview works with a pointer to the report, which print owns. print is declared
        // first and is therefore destroyed after the preview.
        ReportPreviewWindow preview(print->report.prepare(), &print->report, m_messages, this);
        preview.exec();
    } catch (const InvoicePrintError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    } catch (const std::exception& e) {
        m_messages.error(QString::fromUtf8(e.what()));
    }
}

// Opens the choice of reports for users holding OZELYETKI2. Rapor1Click calls it as its first
// step, so a change to the result or the right applies there too.
bool Tfrm_hizlisatis::Raporlama1Click()
{
    if (!m_ctl.rights().has(shell::Right::OZELYETKI2)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return m_outputs->raporlama();
}

// Previews the sale in a layout the user chooses. It needs a sale with a record number, as the
// print is made by that number, and both rights: RAPOR here and OZELYETKI2 in Raporlama1Click.
bool Tfrm_hizlisatis::Rapor1Click()
{
    if (!m_ctl.hasDocument() || sale().header().KAYITNO == 0) return false;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!Raporlama1Click()) return false;
    // The choice was made in the call above and is read from the selection afterwards, so the
    // order cannot be turned round.
    const QString path = m_outputs->selection().secilenrapor();
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        InvoicePrints prints(m_session.db, tr, m_session.ctx);
        std::unique_ptr<InvoicePrint> print = prints.chosenLayout(sale().header().KAYITNO, path);
        if (!print) return false;
        print->report.setTitle(path);
        ReportPreviewWindow preview(print->report.prepare(), &print->report, m_messages, this);
        preview.exec();
        return true;
    } catch (const InvoicePrintError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    } catch (const std::exception& e) {
        m_messages.error(QString::fromUtf8(e.what()));
    }
    return false;
}

// Opens the stock movements for the current line or the account. 0 asks for the stock alone, 1 for
// the account alone and 2 for both: with stock S1 and account C1 the request carries S1, C1, or S1
// and C1.
void Tfrm_hizlisatis::showDetails(int which)
{
    if (!m_ctl.hasDocument() || !opener) return;
    stock::StockMovementsRequest request;
    request.sirketkodu = m_session.ctx.aktifsirketkodu;
    const int line = currentLine();
    const QString code = line >= 0 ? sale().lines().at(line).STOKKODU : QString();
    if (which != 1) {
        // Without a code the request would have no stock to limit it, so nothing is opened. Case 1
        // does not need a line and goes on.
        if (code.isEmpty()) return;
        request.stokno = code;
    }
    if (which != 0) request.carikodu = sale().header().CARIKOD;
    opener->open(request, this);
}

void Tfrm_hizlisatis::TumFiyatlar1Click()
{
    if (!m_ctl.hasDocument() || !opener || currentLine() < 0) return;
    // The prices of a card are shown only to holders of OZELYETKI1.
    if (!m_ctl.rights().has(shell::Right::OZELYETKI1)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return;
    }
    opener->open(AllPricesRequest{sale().lines().at(currentLine()).STOKKODU}, this);
}

void Tfrm_hizlisatis::EkranParametreleriniYukle1Click()
{
    Transaction& tr = m_session.db.defaultTransaction();
    try {
        // The parameters are read again only if seed() reports success. They replace those of the
        // running sale, so refresh() sees them from then on, while the captions and visibility
        // that FormShow derived from the old ones are not touched here.
        if (shell::WindowParameters(m_session.db, tr)
                .seed(QuickSaleParameters::kWindowKey, QuickSaleParameters::definitions(), m_messages))
            sale().parameters() = QuickSaleParameters::load(m_session.db, tr);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Handles what the fields have no signal for: double clicks, a new cell editor, and leaving the
// barcode field. Returning true for a double click keeps the field from also selecting the word
// under the mouse.
bool Tfrm_hizlisatis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The test for an empty list is needed because the filter sits on the large total before
        // the boxes of the second page exist, and at(3) would fail on an empty list.
        if (watched == edt_toplam || (!extraTotals.isEmpty() && watched == extraTotals.at(3))) {
            wantedTotal();
            return true;
        }
        if (watched == edt_odenen) {
            paymentDialog();
            return true;
        }
        if (watched == lbl_odenen) {
            clearMoney();
            return true;
        }
        if (watched == edt_barkod) {
            edt_barkod->clear();
            return true;
        }
        if (watched == edt_adet) {
            // The quantity goes up by one with each double click, so 2 becomes 3 and 2.5 becomes
            // 3.5.
            edt_adet->setText(QString::number(displayformat::parseNumber(edt_adet->text()) + 1.0));
            return true;
        }
    }
    // A cell being typed offers the grid's menu.
    if (event->type() == QEvent::ChildPolished && watched == grid->viewport()) {
        // The event used is the one sent when the child has been polished; at ChildAdded it may
        // not be fully constructed, and the cast to QLineEdit could fail. Other children give null
        // and are passed over.
        auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
        // The policy shows whether the editor was prepared already, so it gets the actions once.
        if (editor && editor->contextMenuPolicy() != Qt::ActionsContextMenu) {
            editor->setContextMenuPolicy(Qt::ActionsContextMenu);
            editor->addActions(m_gridActions);
        }
    }
    // The lookup waits until the focus change is complete, because it may show a message or move
    // the focus itself. An empty field starts nothing, which covers the code just booked by Enter.
    if (event->type() == QEvent::FocusOut && watched == edt_barkod && !edt_barkod->text().trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] { barkodbul(); });
    return QDialog::eventFilter(watched, event);
}

void Tfrm_hizlisatis::closeEvent(QCloseEvent* event)
{
    // An unsaved new sale is saved (with the checks of "Kaydet") or removed;
    // a posted sale opened for change is posted again.
    if (m_ctl.started() && m_ctl.FormClose() == QuickSaleCounter::CloseOutcome::KeptOpen) {
        // The window stays open when the sale could not be settled, and the redraw shows the state
        // it was left in.
        event->ignore();
        refresh();
        return;
    }
    // A window whose controller was not started has no sale to settle and closes at once.
    QDialog::closeEvent(event);
}

// Tells the opener how to make this window. The caller of the factory gets a bare pointer to a new
// window whose parent comes from the request.
void registerQuickSaleWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(
        Tfrm_hizlisatis::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_hizlisatis(r.session, r.messages, r.parent);
            // Set after the constructor has run, so code there cannot use it; FormShow, which
            // reads it, runs at the first show. The opener must outlive the window, which keeps
            // just this pointer.
            window->opener = &r.opener;
            return window;
        },
        Tfrm_hizlisatis::kModuleKey);
}

}  // namespace nor::invoicing
