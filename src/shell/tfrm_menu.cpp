/*
 * Builds and runs the main window: menu bar, launcher row, desktop with lists and folding panels,
 * side panel with exchange rates, and status bar. Menu items and launcher buttons carry command
 * ids that end in runCommand(), which opens a module window, a web page or one of the window's own
 * actions. After the first show, FormShow() loads the parameters that decide what is visible and
 * runs the start-up steps. Two connections are in use, the session's and m_own, so a move to
 * another database must first close the windows working on them. Company, user and rates sit in
 * the shared session context, from which the title, status bar and rate panel are redrawn.
 */
#include "tfrm_menu.h"

#include "backgroundpicture.h"
#include "captionfiles.h"
#include "companypicker.h"
#include "connectionsettings.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "elidedlabel.h"
#include "frontwindow.h"
#include "lockall.h"
#include "menuanalysispanel.h"
#include "menucaptions.h"
#include "menucommands.h"
#include "menucompanyswitch.h"
#include "menudesktop.h"
#include "menudesktoppanels.h"
#include "menuinfobrowser.h"
#include "menulayoutdesigner.h"
#include "menuplannerpanel.h"
#include "menutitle.h"
#include "menuupgrade.h"
#include "messages.h"
#include "moduleopener.h"
#include "programfiles.h"
#include "programstart.h"
#include "quickmenu.h"
#include "quickreportwindows.h"
#include "rateimport.h"
#include "requests/messagingrequests.h"
#include "rightsupgrade.h"
#include "transaction.h"
#include "urlopener.h"
#include "windowrules.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>

#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace nor::shell {
namespace {

// The same id stands in the side panel's button table and is what Timer1Timer() opens, so it must
// follow any change in the command table.
const QString kUyari = QStringLiteral("Diğer/Uyarı Sistemi");
// Compared with a command's windowClass, not with its id, so that runCommand() knows when to read
// the day's rates again.
const QString kRatesWindow = QStringLiteral("Tfrm_kurtakibi");
const QString kContractButton = QStringLiteral("btn_sozlesme");
// This is a submenu path, the key under which addEntry() stores the menu in m_menus, and not the
// id of a command that can be run.
const QString kGasMenu = QStringLiteral("[Sektörel]/Dogalgaz");
const QString kContractsClosed = QStringLiteral(
    "Sözleşme ve Keşif ekranları kapalı. Açmak için ana menü parametresi \"18-Sözleşme butonunu göster\" 1 "
    "olmalı.");
const QString kTransportButton = QStringLiteral("btn_nakliye");

// Public pages of the state and the press, opened from the desktop's menu.
struct Link {
    // Captions are decoded as UTF-8 and addresses as Latin-1 when the menu is built, so Turkish
    // letters belong in the caption only.
    const char* caption;
    const char* address;
};
const Link kLinks[] = {
    {"Tc Kimlik No Bul", "https://tckimlik.nvi.gov.tr/Web/QueryIdentityNumber.aspx"},
    {"Tc Kimlik No Doğrula", "https://tckimlik.nvi.gov.tr/Web/VerifyIdentityNumber.aspx"},
    {"SGK", "https://www.sgk.gov.tr"},
    {"Gelirler Genel Müdürlüğü", "https://www.gib.gov.tr"},
    {"Tramer", "https://www.tramer.org.tr"},
    {"Anadolu Ajansı", "https://www.aa.com.tr"},
    {"E-Devlet", "https://www.turkiye.gov.tr"},
};

// Shared by the launcher row and the side panel. The QToolButton selectors are there for the
// production button, which is not a QPushButton, and the disabled colours show what
// refreshAvailability() has switched off.
const char* const kLauncherStyle =
    "QPushButton, QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f2);"
    " border: 1px solid #9fb3cc; border-radius: 4px; padding: 6px 10px; color: #16365c; font-weight: bold; }"
    "QPushButton:hover, QToolButton:hover { background: #ffffff; border-color: #1d4e89; }"
    "QPushButton:pressed, QToolButton:pressed { background: #c9d7ea; }"
    "QPushButton:disabled, QToolButton:disabled { color: #9aa5b4; background: #eef1f5; border-color: #cfd6df; }";

}  // namespace

// Shown by FormShow() when the parameters were read without an error but hold no rows; a failed
// read reports its own error instead.
const QString Tfrm_menu::kMissingParameters = QStringLiteral(
    "Ekran Parametrelerini silmişsiniz. Programı Kullanabilmeniz için ekran parametrelerini geri yüklemeniz gerekir. "
    "Anamenu-sistem-veri kontrol işlemleri bölümünden ekran(form) parametrelerini excelden alabilirmisiniz.");
const QString Tfrm_menu::kCloseQuestion = QStringLiteral("Programı Kapatmak mi İstiyorsunuz?");

// The order of the steps matters. The own connection object exists before the folding panels take
// it, the reports are registered before refreshAvailability() asks the opener about commands, and
// the desktop is built before placeControls() looks its widgets up by name. The menu parameters
// are not read here but in FormShow(), so whatever depends on them is settled there.
Tfrm_menu::Tfrm_menu(Session& session, ModuleOpener& opener, Messages& messages, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_opener(opener),
      m_messages(messages),
      m_own(std::make_unique<Database>())
{
    setObjectName(QStringLiteral("frm_menu"));
    resize(1100, 720);

    // The menu's own connection to the same database.
    try {
        // A path in the login context wins; when it is empty the session's database gives its own.
        // The connection parameters come from the session in both cases.
        const QString path = m_session.ctx.datayolu.isEmpty() ? m_session.db.path() : m_session.ctx.datayolu;
        m_own->attach(path, m_session.db.params());
        m_own->defaultTransaction().start();
    } catch (const DbError& e) {
        // The window is still built when its own connection fails. The rate import then falls back
        // to the session's connection.
        m_messages.error(e.message());
    }

    // The company choice and the password prompt are held as callables, so SirketlerClick() can
    // run with other ones in place of the dialogs.
    m_picker = [this](const QList<CompanyRecord>& list) { return pickCompany(m_session, m_messages, this, list); };
    m_passwordPrompt = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString password =
            QInputDialog::getText(this, QStringLiteral("Şirket Değiştir"), QStringLiteral("Şifrenizi Giriniz"),
                                  QLineEdit::Password, QString(), &ok);
        // Cancel gives no value, while OK on an empty field gives an empty string.
        // SirketlerClick() stops on the first and passes the second on to be judged as a password.
        if (!ok) return std::nullopt;
        return password;
    };

    // The menu's own reports open through the opener like every window.
    registerQuickReports(m_opener);
    buildMenuBar();
    // A translated bar is wider than the Turkish one: the window grows to show every menu.
    keepMenusInSight(this);
    buildDesktop();
    placeControls();
    updateTitle();
    updateStatusBar();
    refreshAvailability();

    // The opener keeps these callbacks, and they capture this window; the destructor replaces them
    // with empty ones.
    m_opener.setCloseProgram([this] { closeProgram(); });
    m_opener.setDatabaseSwitch([this](const QString& path, QWidget* asking) { return switchDatabase(path, asking); });
    Timer1 = new QTimer(this);
    // A tick comes every 3 seconds, and Timer1Timer() decides each time whether the reminder board
    // may open. closeEvent() stops the timer once closing is accepted.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_menu::Timer1Timer);
    Timer1->start();
}

Tfrm_menu::~Tfrm_menu()
{
    // These come first so that the opener can no longer call into a window that is being
    // destroyed.
    m_opener.setCloseProgram({});
    m_opener.setDatabaseSwitch({});
    try {
        m_own->detach();
    } catch (const DbError&) {
        // The connection is going away with the window either way.
    }
}

// ---------------------------------------------------------------- building

void Tfrm_menu::buildMenuBar()
{
    // The first pass creates entries even when they are hidden, so later code can find them in
    // m_actions and their menus in m_menus. The second pass collects the submenus that lead to an
    // entry without the Hidden flag, and the last loop hides the rest.
    QHash<QString, QMenu*>& menus = m_menus;
    for (const MenuCommand& c : MenuCommands::all()) {
        // Such a command gets no QAction, so a lookup of its id in m_actions gives null and
        // callers have to test for that.
        if (c.flags.testFlag(EntryFlag::NotInMenuBar)) continue;
        QAction* a = addEntry(c, menus);
        m_actions.insert(c.id, a);
    }
    // A submenu that holds only hidden entries is hidden with them.
    QSet<QString> shown;
    for (const MenuCommand& c : MenuCommands::all()) {
        // Contract entries still count here although addEntry() hides them, so a submenu holding
        // only those stays in sight. applyContract() can then grey it and explain why.
        if (c.flags.testFlag(EntryFlag::NotInMenuBar) || c.flags.testFlag(EntryFlag::Hidden)) continue;
        const QStringList path = c.path();
        QString prefix;
        // The last part is the entry itself, so only its parents are collected: a path of A, B, C
        // adds "A" and "A/B". These strings must be joined exactly as in addEntry(), since they
        // are compared with its keys.
        for (int i = 0; i + 1 < path.size(); ++i) {
            prefix += (i ? QStringLiteral("/") : QString()) + path[i];
            shown.insert(prefix);
        }
    }
    for (auto it = menus.cbegin(); it != menus.cend(); ++it)
        if (!shown.contains(it.key())) it.value()->menuAction()->setVisible(false);
}

// Walks the path from the left and creates a submenu only when its joined prefix is not yet in the
// hash, so entries with the same parents share one menu. With A, B, C the menus "A" and "A/B" are
// found or made and the entry goes into the second. A path of one part puts the entry directly in
// the menu bar.
QAction* Tfrm_menu::addEntry(const MenuCommand& c, QHash<QString, QMenu*>& menus)
{
    const QStringList path = c.path();
    QMenu* menu = nullptr;
    QString prefix;
    for (int i = 0; i + 1 < path.size(); ++i) {
        prefix += (i ? QStringLiteral("/") : QString()) + path[i];
        QMenu* sub = menus.value(prefix);
        if (!sub) {
            sub = menu ? menu->addMenu(path[i]) : menuBar()->addMenu(path[i]);
            menus.insert(prefix, sub);
        }
        menu = sub;
    }
    QAction* a = menu ? menu->addAction(c.caption()) : menuBar()->addAction(c.caption());
    if (!c.shortcut.isEmpty()) a->setShortcut(QKeySequence(c.shortcut));
    // Contract entries start hidden because the parameters are not known yet; applyContract()
    // shows them from FormShow() when parameter 18 allows it.
    a->setVisible(!c.flags.testFlag(EntryFlag::Hidden) && !c.flags.testFlag(EntryFlag::Contract));
    switch (c.kind) {
        case EntryKind::Caption:
        case EntryKind::NotBuilt:
            // These kinds are only shown, and runCommand() returns without doing anything for them
            // as well.
            a->setEnabled(false);
            break;
        case EntryKind::WebPage: {
            QSettings ini(ConnectionSettings::iniPath(m_session.ctx.programyolu), QSettings::IniFormat);
            // For a web page windowClass holds the settings key of the address, not a window name.
            // The enabled state is settled once, here, while runCommand() reads the address again
            // at each click.
            a->setEnabled(isSafeWebAddress(ini.value(c.windowClass).toString()));
            break;
        }
        case EntryKind::Action:
            if (c.id == QStringLiteral("Sistem/Diller/Türkçe")) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (c.id == QStringLiteral("Sistem/Diller/İngilizce")) ProgramFiles::declare(*a, MenuCaptions::files());
            break;
        case EntryKind::Window:
            break;
    }
    // Stands after the switch so that the flag overrules whatever the kind has decided.
    if (c.flags.testFlag(EntryFlag::DisabledByDesign)) a->setEnabled(false);
    const QString id = c.id;
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    return a;
}

// Makes a button and enters it in two tables: by pointer to its command, for clicks and
// availability, and by name to the button, for code that needs one particular button.
QAbstractButton* Tfrm_menu::addLauncher(QWidget* parent, const QString& name, const QString& caption,
                                        const QString& command, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without a hint the tooltip is the caption with its mnemonic mark taken out, so "Si&pariş"
    // shows "Sipariş".
    b->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    b->setCursor(Qt::PointingHandCursor);
    m_buttonCommands.insert(b, command);
    m_commandButtons.insert(name, b);
    // The command is asked for at the click and not fixed here, because the transport button's
    // command depends on parameters that FormShow() loads later.
    connect(b, &QPushButton::clicked, this, [this, b] { runCommand(buttonCommand(b)); });
    return b;
}

QString Tfrm_menu::buttonCommand(QAbstractButton* button) const
{
    // The transport button serves domestic or international transport, as
    // the sector parameter says.
    if (button->objectName() == kTransportButton) return m_params.transportCommand();
    return m_buttonCommands.value(button);
}

// The object names given here are more than labels. placeControls() matches them with the sections
// of the layout file, ingilizcedilyamasi() finds buttons by them and FormShow() picks the sector
// button by name, so a renamed widget silently drops out of those steps.
void Tfrm_menu::buildDesktop()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    // The launcher row under the menu bar.
    m_launchers = new QFrame(central);
    m_launchers->setObjectName(QStringLiteral("pnl_butonlar"));
    m_launchers->setStyleSheet(QString::fromLatin1(kLauncherStyle));
    auto* row = new QHBoxLayout(m_launchers);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The "&" in a caption marks its Alt key and is not part of the command. The commands are ids
    // from the command table, so they have to match it letter for letter.
    const struct {
        const char* name;
        const char* caption;
        const char* command;
    } launchers[] = {
        {"cxButton3", "Si&pariş", "Sipariş"},
        {"cxButton2", "&İrsaliye", "İrsaliye"},
        {"cxButton1", "&Fatura", "Fatura"},
        {"BitBtn1", "S&tok", "Stok"},
        {"BitBtn3", "&Cari", "Cari"},
        {"cxButton4", "&Kasa", "Kasa"},
        {"cxButton5", "&Çek", "Çek"},
        {"cxButton6", "&Senet", "Senet"},
        {"cxButton7", "&Banka", "Banka"},
        {"cxButton8", "Ödm. Planı", "Ödeme Planı"},
        {"cxButton9", "İş &Emri", "Diğer/İş Programı"},
    };
    for (const auto& l : launchers)
        row->addWidget(addLauncher(m_launchers, QString::fromLatin1(l.name), QString::fromUtf8(l.caption),
                                   QString::fromUtf8(l.command)));
    row->addStretch();
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), m_launchers);
    kapat->setObjectName(QStringLiteral("cxButton10"));
    // This button goes through close(), so closeEvent() asks its question first. "Programı Kapat"
    // in the desktop's context menu uses closeProgram(), which does not ask.
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(kapat);
    outer->addWidget(m_launchers);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);

    // The desktop with the logo and the quick menu.
    Image1 = new QFrame(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::StyledPanel);
    // The frame has to fill its own background, or neither the gradient nor the picture that
    // loadBackground() puts in the palette would be painted.
    Image1->setAutoFillBackground(true);
    QPalette pal = Image1->palette();
    // The gradient covers the first 700 pixels from the top; on a taller desktop the end colour
    // simply continues below.
    QLinearGradient gradient(0, 0, 0, 700);
    gradient.setColorAt(0.0, QColor(0xf7, 0xfa, 0xfd));
    gradient.setColorAt(1.0, QColor(0xd6, 0xe2, 0xf0));
    pal.setBrush(QPalette::Window, gradient);
    Image1->setPalette(pal);
    auto* desk = new QVBoxLayout(Image1);
    desk->setContentsMargins(24, 24, 24, 18);
    desk->addStretch(2);
    Image2 = new QLabel(Image1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setTextFormat(Qt::RichText);
    Image2->setText(
        QStringLiteral("<div style='color:#1d4e89; font-size:44pt; font-weight:bold;'>N O R E L S A</div>"
                       "<div style='color:#4a6a8f; font-size:15pt;'>Muhasebe Programları</div>"
                       "<div style='color:#7b8ea6; font-size:10pt;'>Ticari İşletme Yönetimi</div>"));
    desk->addWidget(Image2);
    WebBrowser1 = new MenuInfoBrowser(Image1);
    WebBrowser1->setMaximumHeight(180);
    desk->addWidget(WebBrowser1);
    desk->addStretch(3);
    auto* quickPanel = new QWidget(Image1);
    quickPanel->setObjectName(QStringLiteral("GroupBox4"));
    auto* quickRow = new QHBoxLayout(quickPanel);
    quickRow->setContentsMargins(0, 0, 0, 0);
    auto* quickLabel = new QLabel(QStringLiteral("Hızlı Menu"), quickPanel);
    quickLabel->setStyleSheet(QStringLiteral("color:#16365c; font-weight:bold;"));
    cmb_hizlimenu = new QComboBox(quickPanel);
    cmb_hizlimenu->setObjectName(QStringLiteral("cmb_hizlimenu"));
    cmb_hizlimenu->setMinimumWidth(200);
    cmb_hizlimenu->setPlaceholderText(QStringLiteral("Hızlı Menu"));
    for (const QString& item : QuickMenu::listItems()) {
        // An empty text in the list stands for a separator, and refreshAvailability() recognises
        // separators by the same empty text.
        if (item.isEmpty())
            cmb_hizlimenu->insertSeparator(cmb_hizlimenu->count());
        else
            cmb_hizlimenu->addItem(item);
    }
    cmb_hizlimenu->setCurrentIndex(-1);
    // The signal activated comes from a choice by the user and not from setCurrentIndex(), so
    // putting the index back to -1 never opens a window.
    connect(cmb_hizlimenu, &QComboBox::activated, this, &Tfrm_menu::quickMenuChosen);
    quickRow->addWidget(quickLabel);
    quickRow->addWidget(cmb_hizlimenu);
    quickRow->addStretch();
    desk->addWidget(quickPanel);
    // The files on the user's desktop, shown on request; a double-click opens one.
    ShellListView1 = new QListView(Image1);
    ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
    ShellListView1->setViewMode(QListView::IconMode);
    ShellListView1->setResizeMode(QListView::Adjust);
    ShellListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellListView1->hide();
    connect(ShellListView1, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        // The list has no model until toggleDesktopFiles() first shows it, hence the checked cast.
        if (auto* files = qobject_cast<QFileSystemModel*>(ShellListView1->model()))
            openDocument(files->filePath(index));
    });
    desk->addWidget(ShellListView1, 2);
    pnl_masaustu = new MenuDesktopPanels(m_session, m_messages, Image1);
    pnl_masaustu->setObjectName(QStringLiteral("pnl_masaustu"));
    // Its panels stand on the desktop itself, where the designer can move them.
    pnl_masaustu->layout()->removeWidget(pnl_masaustu->GroupBox1);
    pnl_masaustu->layout()->removeWidget(pnl_masaustu->GroupBox2);
    desk->addWidget(pnl_masaustu->GroupBox1);
    desk->addWidget(pnl_masaustu->GroupBox2, 4);
    // The two boxes now belong to the desktop's layout and stay visible without their container.
    // The object itself remains in use, for the sales figures, the lists and the search field.
    pnl_masaustu->hide();
    // The folding panels float over the desktop's top left corner, side by
    // side: the planner unfolds down to the desktop's foot, the analysis
    // beside the planner's button.
    AdvSmoothExpanderPanel1 = new MenuPlannerPanel(m_session, *m_own, m_messages, Image1);
    AdvSmoothExpanderPanel1->move(8, 8);
    AdvSmoothExpanderPanel7 = new MenuAnalysisPanel(m_session, *m_own, m_messages, Image1);
    AdvSmoothExpanderPanel7->move(44, 8);
    body->addWidget(Image1, 1);
    DvizGncellemeYap1 = new QAction(QStringLiteral("Döviz Güncelleme Yap"), Image1);
    DvizGncellemeYap1->setObjectName(QStringLiteral("DvizGncellemeYap1"));
    // The lambda drops the checked flag that triggered sends; connected directly, that flag would
    // arrive as atStart.
    connect(DvizGncellemeYap1, &QAction::triggered, this, [this] { Merkez_Bankasindan_kur_alma(); });
    NORELSABilgilendirmeKapat1 = new QAction(QStringLiteral("NORELSA Bilgilendirme Kapat"), Image1);
    NORELSABilgilendirmeKapat1->setObjectName(QStringLiteral("NORELSABilgilendirmeKapat1"));
    connect(NORELSABilgilendirmeKapat1, &QAction::triggered, this, [this] {
        if (WebBrowser1) WebBrowser1->closeBrowser();
    });
    Image1->addAction(NORELSABilgilendirmeKapat1);
    Image1->addAction(DvizGncellemeYap1);
    HizliAramaKapat1 = new QAction(QStringLiteral("Hızlı Arama Ekranını Kapat"), Image1);
    HizliAramaKapat1->setObjectName(QStringLiteral("HizliAramaKapat1"));
    connect(HizliAramaKapat1, &QAction::triggered, this, [this] { pnl_masaustu->GroupBox2->hide(); });
    Image1->addAction(HizliAramaKapat1);
    HizliAramaAc1 = new QAction(QStringLiteral("Hızlı Arama Ekranını Ac"), Image1);
    HizliAramaAc1->setObjectName(QStringLiteral("HizliAramaAc1"));
    connect(HizliAramaAc1, &QAction::triggered, this, [this] { pnl_masaustu->GroupBox2->show(); });
    Image1->addAction(HizliAramaAc1);
    MasaustuAcKapat1 = new QAction(QStringLiteral("Windows Masaüstü Ac-Kapat"), Image1);
    MasaustuAcKapat1->setObjectName(QStringLiteral("MasaustuAcKapat1"));
    connect(MasaustuAcKapat1, &QAction::triggered, this, [this] { toggleDesktopFiles(); });
    Image1->addAction(MasaustuAcKapat1);
    auto* contact = new QMenu(QStringLiteral("Hızlı İletişim"), Image1);
    ArkaPlanResimiYkle1 = contact->addAction(QStringLiteral("Arka Plan Resimi Yükle"));
    ArkaPlanResimiYkle1->setObjectName(QStringLiteral("ArkaPlanResimiYkle1"));
    connect(ArkaPlanResimiYkle1, &QAction::triggered, this, &Tfrm_menu::ArkaPlanResimiYkle1Click);
    Image1->addAction(contact->menuAction());
    AnaMenDizaynnKaydet1 = new QAction(QStringLiteral("Ana Menüyü Dizayn Et"), Image1);
    AnaMenDizaynnKaydet1->setObjectName(QStringLiteral("AnaMenDizaynnKaydet1"));
    connect(AnaMenDizaynnKaydet1, &QAction::triggered, this, &Tfrm_menu::AnaMenDizaynnKaydet1Click);
    Image1->addAction(AnaMenDizaynnKaydet1);
    DizaynAyarlarnKaydet1 = new QAction(QStringLiteral("Ana Menü Dizaynını Kaydet"), Image1);
    DizaynAyarlarnKaydet1->setObjectName(QStringLiteral("DizaynAyarlarnKaydet1"));
    connect(DizaynAyarlarnKaydet1, &QAction::triggered, this, &Tfrm_menu::DizaynAyarlarnKaydet1Click);
    Image1->addAction(DizaynAyarlarnKaydet1);
    // Held as a callable, so another picker can be put in its place. Cancel gives an empty string,
    // on which ArkaPlanResimiYkle1Click() does nothing.
    choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Arka Plan Resimi Yükle"), QString(),
                                            QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp)"));
    };
    // With this policy the actions added to the frame are its context menu, in the order of the
    // addAction() calls.
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Shortcuts and the sector buttons.
    m_sidePanel = new QFrame(central);
    m_sidePanel->setObjectName(QStringLiteral("pnl_kisayollar"));
    m_sidePanel->setStyleSheet(QString::fromLatin1(kLauncherStyle));
    m_sidePanel->setFixedWidth(190);
    auto* side = new QVBoxLayout(m_sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    auto* shortcuts = new QGroupBox(QStringLiteral("Kısayollar"), m_sidePanel);
    auto* sc = new QVBoxLayout(shortcuts);
    const struct {
        const char* name;
        const char* hint;
        const char* command;
    } tools[] = {
        {"BitBtn53", "Acıklama-Notlar", "Diğer/Acıklama-Not"},
        {"BitBtn54", "Uyarı Sistemi", "Diğer/Uyarı Sistemi"},
        {"BitBtn56", "SMS", "Diğer/Sms Gönder"},
        {"BitBtn58", "Personel", "Diğer/Personel Modülü"},
        {"BitBtn59", "İnsan Kaynakları", "Diğer/İnsan Kaynakları"},
        {"BitBtn60", "Kurlar", "Kurlar"},
        {"BitBtn55", "Hesap Makinesi", "Diğer/Hesap Makinesi"},
    };
    // The hint is passed twice, once as the caption and once as the tooltip.
    for (const auto& t : tools)
        sc->addWidget(addLauncher(shortcuts, QString::fromLatin1(t.name), QString::fromUtf8(t.hint),
                                  QString::fromUtf8(t.command), QString::fromUtf8(t.hint)));
    BitBtn12 = new QPushButton(QStringLiteral("Windows Masaüstü"), shortcuts);
    BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
    BitBtn12->setToolTip(QStringLiteral("Windows Masaüstü"));
    BitBtn12->setFocusPolicy(Qt::NoFocus);
    connect(BitBtn12, &QPushButton::clicked, this, [this] { toggleDesktopFiles(); });
    sc->addWidget(BitBtn12);
    side->addWidget(shortcuts);

    // Today's selling rates, the rates the documents take.
    auto* rates = new QGroupBox(kRatesCaption, m_sidePanel);
    rates->setObjectName(QStringLiteral("grp_kurlar"));
    auto* rl = new QGridLayout(rates);
    lbl_usd = new QLabel(rates);
    lbl_usd->setObjectName(QStringLiteral("lbl_usd"));
    lbl_euro = new QLabel(rates);
    lbl_euro->setObjectName(QStringLiteral("lbl_euro"));
    rl->addWidget(new QLabel(QStringLiteral("$ :"), rates), 0, 0);
    rl->addWidget(lbl_usd, 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("€ :"), rates), 1, 0);
    rl->addWidget(lbl_euro, 1, 1);
    Label2 = new QLabel(QStringLiteral("<a href='#'>Güncelle</a>"), rates);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral("Merkez Bankasından Günlük Kurları Al"));
    connect(Label2, &QLabel::linkActivated, this, [this] { Label2Click(); });
    rl->addWidget(Label2, 2, 0, 1, 2);
    // The word on the start's rate download, under the rates it is about: its
    // lines wrap in the panel's width, so the reason reads whole (the status
    // bar of the 1100-pixel window had room for "Günlük kurlar …" only).
    lbl_kurdurumu = new QLabel(rates);
    lbl_kurdurumu->setObjectName(QStringLiteral("lbl_kurdurumu"));
    lbl_kurdurumu->setWordWrap(true);
    lbl_kurdurumu->setStyleSheet(QStringLiteral("color: #b00020;"));
    lbl_kurdurumu->hide();
    rl->addWidget(lbl_kurdurumu, 3, 0, 1, 2);
    side->addWidget(rates);
    // showRates() writes to both rate labels and may clear lbl_kurdurumu, so it can only be called
    // once all three exist.
    showRates();

    auto* sectors = new QGroupBox(QStringLiteral("Sektörel"), m_sidePanel);
    sectors->setObjectName(QStringLiteral("grp_sektorel"));
    auto* sl = new QVBoxLayout(sectors);
    // All of these start hidden. FormShow() shows the one whose object name equals the sector
    // parameter, and applyContract() governs btn_sozlesme. The empty command of btn_nakliye is
    // never run, because buttonCommand() answers for that button from the parameters.
    const struct {
        const char* name;
        const char* caption;
        const char* command;
    } sectorButtons[] = {
        {"btn_muhasebe", "Muhasebe", "[Sektörel]/Muhasebe/Muhasebe Fişi"},
        {"btn_emlak", "Emlak", "[Sektörel]/Emlak"},
        {"btn_matbaa", "Matbaa", "[Sektörel]/Matbaa-Basım"},
        {"btn_otel", "Otel", "[Sektörel]/Turizm/Otel Rezervasyon"},
        {"btn_arackiralama", "R.Car", "[Sektörel]/Turizm/Araç Kıralama"},
        {"btn_santiye", "Şantiye", "[Sektörel]/Proje- Şantiye"},
        {"btn_sozlesme", "Sözleşme", "[Sektörel]/Dogalgaz/Sözleşme"},
        {"btn_tercume", "Tercüme", "[Sektörel]/Tercüme"},
        {"btn_gumruk", "Gümrük", "[Sektörel]/Gümrük Müşavirlik"},
        {"btn_hava", "Hava", "[Sektörel]/Nakliye/Hava Taşımacılığı"},
        {"btn_ambalaj", "Ambalaj", "[Sektörel]/Ambalaj-Plastik"},
        {"btn_nakliye", "Nakliye", ""},
    };
    for (const auto& s : sectorButtons) {
        QAbstractButton* b = addLauncher(sectors, QString::fromLatin1(s.name), QString::fromUtf8(s.caption),
                                         QString::fromUtf8(s.command));
        b->hide();
        m_sectorButtons << b;
        sl->addWidget(b);
    }
    // Production: the button runs the production order, its drop-down two more.
    auto* uretim = new QToolButton(sectors);
    uretim->setObjectName(QStringLiteral("btn_uretim"));
    uretim->setText(QStringLiteral("Üretim"));
    uretim->setPopupMode(QToolButton::MenuButtonPopup);
    uretim->setToolButtonStyle(Qt::ToolButtonTextOnly);
    uretim->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* uretimMenu = new QMenu(uretim);
    const QString emri = QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Emri");
    for (const auto& [caption, command] :
         {std::pair{QStringLiteral("Üretim Emri"), emri},
          std::pair{QStringLiteral("Ürün Recetesi"), QStringLiteral("btn_uretim/Ürün Recetesi")},
          std::pair{QStringLiteral("Üretim Raporu"), QStringLiteral("btn_uretim/Üretim Raporu")}}) {
        QAction* a = uretimMenu->addAction(caption);
        // The id is also kept as the action's data, which is where refreshAvailability() reads it
        // when it enables the drop-down entries one by one.
        a->setData(command);
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    uretim->setMenu(uretimMenu);
    // addLauncher() makes plain push buttons, so this tool button is entered in both tables by
    // hand. Without that, refreshAvailability() would not find it.
    m_buttonCommands.insert(uretim, emri);
    m_commandButtons.insert(uretim->objectName(), uretim);
    connect(uretim, &QToolButton::clicked, this, [this, emri] { runCommand(emri); });
    uretim->hide();
    m_sectorButtons << uretim;
    sl->addWidget(uretim);
    side->addWidget(sectors);
    side->addStretch();
    body->addWidget(m_sidePanel);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    // Company, user, today's date, and the program's line.
    for (int i = 0; i < 5; ++i) {
        m_statusPanels[i] = statusText(this);
        m_statusPanels[i]->setContentsMargins(6, 0, 6, 0);
        // Panel 3, the program's line, gets the stretch and takes up the spare width; the other
        // four keep to their text. updateStatusBar() fills 0, 1, 2 and 4, while panel 3 is written
        // once below.
        statusBar()->addWidget(m_statusPanels[i], i == 3 ? 1 : 0);
    }
    showStatusText(m_statusPanels[3], QStringLiteral("NORELSA İşletme Yönetimi ve Muhasebe"));
    // The maker's support pages, each opened by a double-click on its word.
    const struct {
        const char* name;
        const char* caption;
        const char* setting;
    } support[] = {{"lbl_gorusbildir", "GÖRÜŞ BİLDİR", "Destek/GorusBildir"},
                   {"lbl_iletisim", "İLETİŞİM KURUN", "Destek/IletisimKurun"},
                   {"lbl_tanitim", "TANITIM VIDEOSU", "Destek/TanitimVideosu"}};
    for (const auto& l : support) {
        auto* label = new QLabel(QString::fromUtf8(l.caption), this);
        label->setObjectName(QString::fromLatin1(l.name));
        // The property holds the settings key of the page and is also the mark by which
        // eventFilter() knows a support label.
        label->setProperty("supportPage", QString::fromLatin1(l.setting));
        label->setStyleSheet(QStringLiteral("color: #1d4e89; font-weight: bold;"));
        label->setContentsMargins(6, 0, 6, 0);
        label->installEventFilter(this);
        statusBar()->addPermanentWidget(label);
    }

    // The desktop's own menu: public pages and leaving the program.
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* links = new QMenu(QStringLiteral("Önemli Linkler"), this);
    for (const Link& l : kLinks) {
        const QString address = QString::fromLatin1(l.address);
        links->addAction(QString::fromUtf8(l.caption), this, [address] { openWebAddress(address); });
    }
    Image1->addAction(links->menuAction());
    auto* quit = new QAction(QStringLiteral("Programı Kapat"), Image1);
    connect(quit, &QAction::triggered, this, &Tfrm_menu::closeProgram);
    Image1->addAction(quit);
}

void Tfrm_menu::toggleDesktopFiles()
{
    if (ShellListView1->isVisible()) {
        ShellListView1->hide();
        return;
    }
    // The folder is read when the list is first shown, not at every start.
    if (!ShellListView1->model()) {
        auto* files = new QFileSystemModel(ShellListView1);
        // desktopFolder counts only if it is set before the list is first shown, because the model
        // made here is kept for later showings.
        const QString folder =
            desktopFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : desktopFolder;
        files->setRootPath(folder);
        ShellListView1->setModel(files);
        // Setting the root path only tells the model what to watch; the view needs the root index
        // as well, or it would list the file system from its top.
        ShellListView1->setRootIndex(files->index(folder));
    }
    ShellListView1->show();
}

// Turns a double-click on a label with a supportPage property into opening that page. The address
// is read from the settings at every double-click, so a changed entry works without a restart.
// Other events go on to QMainWindow.
bool Tfrm_menu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("supportPage").isValid()) {
        QSettings ini(ConnectionSettings::iniPath(m_session.ctx.programyolu), QSettings::IniFormat);
        const QString address = ini.value(watched->property("supportPage").toString()).toString();
        // When this callable is set it receives the address in place of the browser, even when the
        // address is empty.
        if (openSupportPage)
            openSupportPage(address);
        else
            openWebAddress(address);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Hands the desktop's parts to the designer and then applies the saved layout. Loading comes last,
// so that the controls a layout speaks of are already registered.
void Tfrm_menu::placeControls()
{
    m_designer = new MenuDesigner(this);
    // Panels whose names here differ from the layout file's sections.
    const QHash<QString, QWidget*> panels = {
        {QStringLiteral("GroupBox3"), findChild<QWidget*>(QStringLiteral("grp_kurlar"))},
        {QStringLiteral("GroupBox5"), Image2},
    };
    // A section normally belongs to the widget with the same object name, and the table above
    // covers the two exceptions. When no widget has the name, addControl() is given null.
    for (const QString& section : menulayoutfile::sections())
        m_designer->addControl(section,
                               panels.contains(section) ? panels.value(section) : findChild<QWidget*>(section));
    m_designer->addDraggable(pnl_masaustu->edt_ara);
    m_designer->load(menulayoutfile::path(m_session.ctx.programyolu), this);
}

// Only switches the designer on; positions reach the layout file through
// DizaynAyarlarnKaydet1Click().
void Tfrm_menu::AnaMenDizaynnKaydet1Click()
{
    m_designer->setDesignMode(true);
}

void Tfrm_menu::DizaynAyarlarnKaydet1Click()
{
    // Saving writes a file and not the database, so the catch takes std::exception where the rest
    // of the window catches DbError.
    try {
        m_designer->save(menulayoutfile::path(m_session.ctx.programyolu));
    } catch (const std::exception& e) {
        m_messages.error(QStringLiteral("Ana menü dizaynı kaydedilemedi: ") + QString::fromStdString(e.what()));
    }
}

// Brings the menu, the buttons and the quick menu in line with what the opener can open at the
// moment. It runs in the constructor and again in FormShow(), because the loaded parameters can
// change which command the transport button stands for.
void Tfrm_menu::refreshAvailability()
{
    for (const MenuCommand& c : MenuCommands::all()) {
        // The other kinds keep the state given by addEntry() and applyContract(). For window
        // entries this loop has the last word, since FormShow() calls it after applyContract().
        if (c.kind != EntryKind::Window) continue;
        if (QAction* a = m_actions.value(c.id))
            a->setEnabled(!c.flags.testFlag(EntryFlag::DisabledByDesign) && m_opener.isAvailable(c.id));
    }
    for (auto it = m_buttonCommands.cbegin(); it != m_buttonCommands.cend(); ++it)
        it.key()->setEnabled(m_opener.isAvailable(buttonCommand(it.key())));
    // The loop above judged this button by its main command alone. Here it is enabled when at
    // least one drop-down entry is available, so that Üretim Raporu, for example, can still be
    // reached when Üretim Emri cannot be opened.
    if (auto* uretim = qobject_cast<QToolButton*>(m_commandButtons.value(QStringLiteral("btn_uretim")))) {
        bool any = false;
        for (QAction* a : uretim->menu()->actions()) {
            a->setEnabled(m_opener.isAvailable(a->data().toString()));
            any = any || a->isEnabled();
        }
        uretim->setEnabled(any);
    }
    // Single entries can be greyed only through the item model. If the box had another kind of
    // model, the cast would give null and the loop would not run.
    auto* model = qobject_cast<QStandardItemModel*>(cmb_hizlimenu->model());
    for (int i = 0; model && i < cmb_hizlimenu->count(); ++i) {
        const QString key = cmb_hizlimenu->itemText(i);
        if (key.isEmpty()) continue;  // separators
        const QuickMenuEntry* e = QuickMenu::find(key);
        // The closing entry opens no window, so it is usable without asking the opener; the rest
        // need a window class that is registered.
        const bool usable = key == QuickMenu::kClose || (e && m_opener.isRegistered(e->windowClass));
        if (QStandardItem* item = model->item(i)) item->setEnabled(usable);
    }
}

// ---------------------------------------------------------------- state

void Tfrm_menu::updateTitle()
{
    setWindowTitle(MenuTitle::text(m_session.ctx));
}

void Tfrm_menu::updateStatusBar()
{
    const LoginContext& ctx = m_session.ctx;
    showStatusText(m_statusPanels[0], QStringLiteral("Şirket : ") + ctx.aktifsirketkodu);
    showStatusText(m_statusPanels[1], QStringLiteral("Kullanıcı : ") + ctx.kullanici);
    // The date follows the Turkish short format whatever the system's language, and it is read
    // afresh on every call of this method.
    showStatusText(m_statusPanels[2], QLocale(QLocale::Turkish).toString(QDate::currentDate(), QLocale::ShortFormat));
    QSettings ini(ConnectionSettings::iniPath(ctx.programyolu), QSettings::IniFormat);
    // The web site comes from the settings file; without the entry the panel stays empty.
    showStatusText(m_statusPanels[4], ini.value(QStringLiteral("Genel/WebSitesi")).toString());
}

void Tfrm_menu::applyShortMode()
{
    // The short menu: the menu bar and the launcher row only.
    Image1->hide();
    Image2->hide();
    m_sidePanel->hide();
    // A maximised window would ignore the smaller height set below, so that state is taken off
    // first.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The layouts take the hidden parts out before the window is made
    // smaller: a window keeps the least height its layout last asked for.
    if (QLayout* inner = centralWidget()->layout()) inner->activate();
    layout()->activate();
    // As high as the menu bar, the launcher row and the status bar need:
    // a fixed figure left a grey band under the launchers.
    resize(width(), minimumSizeHint().height());
}

// Opens or closes everything that belongs to the contract module: its menu entries, its button and
// the gas submenu. The entries and the button are hidden when closed, while the submenu stays in
// sight but greyed.
void Tfrm_menu::applyContract(bool show)
{
    for (const MenuCommand& c : MenuCommands::all())
        if (c.flags.testFlag(EntryFlag::Contract))
            if (QAction* a = m_actions.value(c.id)) {
                a->setVisible(show);
                a->setEnabled(show);
            }
    if (QAbstractButton* b = m_commandButtons.value(kContractButton)) b->setVisible(show);
    // The gas submenu holds only contract items: closed, it says why instead of opening empty.
    if (QMenu* gas = m_menus.value(kGasMenu)) {
        QAction* a = gas->menuAction();
        a->setEnabled(show);
        a->setToolTip(show ? QString() : kContractsClosed);
        a->setStatusTip(show ? QString() : kContractsClosed);
        // A QMenu does not show the tooltips of its entries by default. The text set above belongs
        // to an entry of the parent menu, so it is switched on there.
        if (auto* sector = qobject_cast<QMenu*>(gas->parentWidget())) sector->setToolTipsVisible(true);
    }
}

void Tfrm_menu::loadBackground()
{
    const QPixmap picture(BackgroundPicture::path(m_session.ctx.programyolu));
    if (picture.isNull()) return;  // a missing picture leaves the plain desktop
    QPalette pal = Image1->palette();
    // The picture is scaled to cover at least 1024 by 640 with its proportions kept, and the
    // excess is cut off. On an 800 by 900 desktop the target is 1024 by 900, so a 2048 by 1024
    // picture becomes 1800 by 900.
    pal.setBrush(QPalette::Window, picture.scaled(Image1->size().expandedTo(QSize(1024, 640)),
                                                  Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    Image1->setPalette(pal);
}

void Tfrm_menu::ArkaPlanResimiYkle1Click()
{
    const QString chosen = choosePicture ? choosePicture() : QString();
    if (chosen.isEmpty()) return;
    // An empty answer means success. On a problem the method returns before loadBackground(), so
    // the background on screen does not change.
    if (const QString problem = BackgroundPicture::replace(m_session.ctx.programyolu, chosen); !problem.isEmpty()) {
        m_messages.warning(problem);
        return;
    }
    loadBackground();
}

void Tfrm_menu::openStartAddress(const QString& address)
{
    // Only a web page, a mail address or a document: never a program.
    const QString scheme = QUrl(address).scheme().toLower();
    // Other schemes count as documents. A Windows path such as C:/Belgeler/a.pdf reads as scheme
    // "c", which is not in the list, and goes to openDocument() as intended.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        openWebAddress(address);
    else
        openDocument(address);
}

// ---------------------------------------------------------------- show and close

void Tfrm_menu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The start-up steps open message boxes and windows: run them once the
    // menu is on screen.
    if (!m_shown) QMetaObject::invokeMethod(this, &Tfrm_menu::FormShow, Qt::QueuedConnection);
}

// Runs the start-up steps once, in an order that matters. The parameters come first because nearly
// every later step asks them; then come the window's shape, the messages, the rates, the
// information page and the captions. The start module follows when the menu is already complete,
// and the question about rights comes last.
void Tfrm_menu::FormShow()
{
    // Two show events can each queue a call before the first one runs, so the flag is tested here
    // as well as in showEvent().
    if (m_shown) return;
    m_shown = true;
    LoginContext& ctx = m_session.ctx;
    // Tells a table without rows from a read that failed: the warning about missing parameters
    // near the end is given only in the first case.
    bool loaded = false;
    try {
        Transaction& tr = m_own->defaultTransaction();
        tr.ensureActive();
        m_params = MenuParameters::load(*m_own, tr);
        loaded = true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    const bool shortMenu = ctx.menutipi == QLatin1String("MIN");
    if (shortMenu)
        applyShortMode();
    else if (m_params.maximise())
        setWindowState(windowState() | Qt::WindowMaximized);
    applyContract(m_params.showContract());
    if (const QString welcome = m_params.welcomeMessage(); !welcome.isEmpty()) m_messages.information(welcome);
    if (const QString address = m_params.startAddress(); !address.isEmpty()) openStartAddress(address);
    if (m_params.loadBackground()) loadBackground();
    readDayRates();
    // The download follows the reading of the stored rates, so the panel already shows what there
    // is. The argument makes a failure appear as text under the rates and not as a message box.
    if (m_params.value(8) == QLatin1String("E")) Merkez_Bankasindan_kur_alma(true);
    if (!shortMenu) pnl_masaustu->hedefhesabi();
    // The information page, unless the menu's parameter 15 or the short menu
    // does without it (then, as without a page to show, the browser goes).
    if (WebBrowser1) {
        const QString page = MenuInfoBrowser::configuredAddress(ctx.programyolu);
        if (!shortMenu && m_params.value(15) != QLatin1String("H") && !page.isEmpty())
            WebBrowser1->load(QUrl(page));
        else
            WebBrowser1->closeBrowser();
    }
    if (ctx.dil != QStringLiteral("Türkçe") && m_params.otherLanguage()) ingilizcedilyamasi();
    updateStatusBar();
    updateTitle();
    refreshAvailability();

    // The start module: a refusal ends this step only, the menu still
    // shows its sector button, its notices and the rights upgrade.
    if (const QString module = m_params.startModule(); !module.isEmpty()) {
        m_opener.OpenQuickMenuModule(module, this);
        // The start module may have ended the program through the opener's callback, in which case
        // the remaining steps must not run on a closing window.
        if (m_closingWithoutQuestion) return;
        afterModuleWindow();
    }

    // Compared with the object names from buildDesktop(), such as "btn_otel". A value that matches
    // none leaves the sector buttons as they are.
    const QString sector = m_params.sectorButton();
    for (QAbstractButton* b : m_sectorButtons)
        if (b->objectName() == sector) b->show();
    if (loaded && m_params.rowCount() == 0) m_messages.warning(kMissingParameters);
    if (!shortMenu) cmb_hizlimenu->setFocus();
    sirkethaktanimiekleme();
}

void Tfrm_menu::closeEvent(QCloseEvent* event)
{
    // closeProgram() sets this flag after it has closed the other windows itself, so the question,
    // the second round of closing and the backup are passed over.
    if (!m_closingWithoutQuestion) {
        if (!m_messages.question(kCloseQuestion)) {
            event->ignore();
            return;
        }
        // A module window still open closes with its own questions first: one
        // holding entry not saved keeps the program open.
        if (!closeOtherWindows(nullptr)) {
            event->ignore();
            return;
        }
        // Comes after the question and the other windows have agreed, so a close that is refused
        // does not start a backup.
        BackupScript(m_session.ctx.programyolu, m_backupStarter).startOnExit(m_params.value(6));
    }
    Timer1->stop();
    event->accept();
}

// Stops at the first window that refuses, and the windows closed before it stay closed. Hidden
// windows, this window and the one passed as keep are left alone.
bool Tfrm_menu::closeOtherWindows(QWidget* keep)
{
    // Module windows close with their own questions; one that keeps its
    // unsaved work open says no.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w != keep && w->isVisible() && !w->close()) return false;
    return true;
}

// No value means the move succeeded. An empty string means that a window refused to close and
// nothing was moved, and any other text is the failure reported by repoint(). The window of the
// asking widget stays open, because the request came from it.
std::optional<QString> Tfrm_menu::switchDatabase(const QString& path, QWidget* asking)
{
    // Every statement of both connections ends with the move: the windows
    // still open on them close first, the desktop's lists too.
    if (!closeOtherWindows(asking ? asking->window() : nullptr)) return QString();
    pnl_masaustu->closeLists();
    AdvSmoothExpanderPanel7->closeList();
    // Both connections are passed to one call, so the session and the menu move together.
    if (std::optional<QString> failed = MenuCompanySwitch::repoint(m_session.db, m_own.get(), path)) return failed;
    // Written only after the move, so a failure leaves the context pointing at the old path.
    m_session.ctx.datayolu = path;
    ProgramStart::prepare(m_session.db, m_messages);
    try {
        // The parameters belong to the database, so the set loaded from the old one no longer
        // applies.
        m_params = MenuParameters::load(*m_own, m_own->defaultTransaction());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    updateTitle();
    updateStatusBar();
    pnl_masaustu->hedefhesabi();
    return std::nullopt;
}

void Tfrm_menu::closeProgram()
{
    if (!closeOtherWindows()) return;
    // Set only after the other windows have closed. Were it set earlier, a refusal would leave the
    // menu open with its closing question switched off.
    m_closingWithoutQuestion = true;
    close();
}

// ---------------------------------------------------------------- commands

void Tfrm_menu::runCommand(const QString& id)
{
    // An id missing from the command table gives null, and the call ends without a message.
    const MenuCommand* c = MenuCommands::find(id);
    if (!c) return;
    // The contract items are closed by parameter 18 on every road: the menu, its shortcut and the button.
    if (c->flags.testFlag(EntryFlag::Contract) && !m_params.showContract()) {
        m_messages.warning(kContractsClosed);
        return;
    }
    switch (c->kind) {
        case EntryKind::Window:
            m_opener.open(id, this);
            // Rates typed by hand show at once.
            if (c->windowClass == kRatesWindow) readDayRates();
            afterModuleWindow();
            return;
        case EntryKind::WebPage: {
            QSettings ini(ConnectionSettings::iniPath(m_session.ctx.programyolu), QSettings::IniFormat);
            openWebAddress(ini.value(c->windowClass).toString());
            return;
        }
        case EntryKind::Action:
            // An id of this kind without a branch here does nothing, so a new action in the
            // command table also needs a branch in this chain.
            if (id == QStringLiteral("Şirketler"))
                SirketlerClick();
            else if (id == QLatin1String("Kapat"))
                close();
            else if (id == QStringLiteral("Sistem/Güncelleme Yap"))
                GncellemeYap1Click();
            else if (id == QLatin1String("Sistem/Yedekleme"))
                Yedekleme1Click();
            else if (id == QStringLiteral("Sistem/Versiyon Öğren"))
                Versiyonren1Click();
            else if (id == QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"))
                pnl_masaustu->OnlineHareketleriGr1Click();
            else if (id == QStringLiteral("Diğer/Yönetim/Tüm Kayıtları Kilitle"))
                mKaytlarKilitle1Click();
            else if (id == QStringLiteral("Sistem/Diller/İngilizce"))
                ingilizcedilyamasi();
            return;
        case EntryKind::NotBuilt:
        case EntryKind::Caption:
            return;
    }
}

void Tfrm_menu::quickMenuChosen(int index)
{
    // The text is taken before the index goes back to -1, after which the box shows its
    // placeholder again and the same entry can be chosen once more.
    const QString key = cmb_hizlimenu->itemText(index);
    cmb_hizlimenu->setCurrentIndex(-1);
    m_opener.OpenQuickMenuModule(key, this);
    afterModuleWindow();
}

void Tfrm_menu::afterModuleWindow()
{
    // Every road into a module window comes back here: the sales panel shows
    // the documents just saved, whichever road opened their window.
    if (m_session.ctx.menutipi != QLatin1String("MIN")) pnl_masaustu->hedefhesabi();
    // A window may have changed who works in which company (the user change).
    updateTitle();
    updateStatusBar();
}

// Goes through the list of companies, the choice and the password, and leaves quietly if the user
// gives up at either prompt. Other windows are closed only when the chosen company names a
// database path of its own; with a blank path the connections stay where they are.
void Tfrm_menu::SirketlerClick()
{
    QList<CompanyRecord> companies;
    try {
        companies = LoginService(m_session.db, m_session.db.defaultTransaction()).companies();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    const std::optional<CompanyRecord> picked = m_picker(companies);
    if (!picked) return;
    const CompanyRecord& chosen = *picked;
    const std::optional<QString> password = m_passwordPrompt();
    if (!password) return;
    // Moving to another database closes every statement of both
    // connections: the windows still open on them close first.
    if (!chosen.databasePath.trimmed().isEmpty() && !closeOtherWindows()) return;
    MenuCompanySwitch::Result result;
    try {
        result = MenuCompanySwitch(m_session, *m_own).apply(chosen, *password);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    // Only a completed switch changes the title, status bar and sales figures. The message below
    // is judged separately, so it can accompany any outcome.
    if (result.outcome == MenuCompanySwitch::Outcome::Switched) {
        updateTitle();
        updateStatusBar();
        pnl_masaustu->hedefhesabi();
    }
    if (!result.message.isEmpty()) m_messages.warning(result.message);
}

void Tfrm_menu::GncellemeYap1Click()
{
    MenuUpgrade(m_session, *m_own).run(m_messages);
}

void Tfrm_menu::Versiyonren1Click()
{
    MenuUpgrade(m_session, *m_own).stampVersion(m_messages);
}

void Tfrm_menu::Yedekleme1Click()
{
    m_messages.information(BackupScript::kInformation);
    // A backup asked for from the menu explains itself and needs a yes. The one started by
    // closeEvent() skips both and is given parameter 6 instead.
    if (!m_messages.question(BackupScript::kQuestion)) return;
    BackupScript(m_session.ctx.programyolu, m_backupStarter).start();
}

void Tfrm_menu::sirkethaktanimiekleme()
{
    try {
        Database& db = m_session.db;
        RightsUpgrade upgrade(db, db.defaultTransaction(), m_session.ctx.kullanicikodu, m_session.ctx.aktifsirketkodu);
        // The user is asked only when the upgrade finds something to ask about, and the rights are
        // written only after a yes.
        if (upgrade.needsQuestion() && m_messages.question(RightsUpgrade::question())) upgrade.apply();
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Refreshes the rates in the session context from today's rows. A currency without a row today
// keeps the rate it already had, so the context is never emptied here.
void Tfrm_menu::readDayRates()
{
    LoginContext& ctx = m_session.ctx;
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        tr.ensureActive();
        MenuDesktop desktop(m_session.db, tr, ctx);
        const QDate today = QDate::currentDate();
        if (const std::optional<double> usd = desktop.dayRate(QStringLiteral("USD"), today)) ctx.dolarkuru = *usd;
        if (const std::optional<double> euro = desktop.dayRate(QStringLiteral("EURO"), today)) ctx.eurokuru = *euro;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    // Runs after an error too, so the panel still reflects the rates held in the context.
    showRates();
}

void Tfrm_menu::showRates()
{
    // The panel shows the day's selling rates as the rate table holds them
    // (the documents are priced at them); without a row of the day, the
    // login's rate when it is one, else the rate shows as missing.
    std::optional<double> usd;
    std::optional<double> euro;
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        tr.ensureActive();
        MenuDesktop desktop(m_session.db, tr, m_session.ctx);
        const QDate today = QDate::currentDate();
        usd = desktop.dayRate(QStringLiteral("USD"), today, MenuDesktop::RateSide::Selling);
        euro = desktop.dayRate(QStringLiteral("EURO"), today, MenuDesktop::RateSide::Selling);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    // When today has no row, or the read failed, the first argument is empty and shownRate() has
    // only the context's rate to go by.
    lbl_usd->setText(MenuDesktop::shownRate(usd, m_session.ctx.dolarkuru));
    lbl_euro->setText(MenuDesktop::shownRate(euro, m_session.ctx.eurokuru));
    // The start's word that the day's rates were not taken holds until the
    // day has both rates, however they came (typed in "Kurlar", a later download).
    if (usd && euro) {
        lbl_kurdurumu->clear();
        lbl_kurdurumu->setToolTip(QString());
    }
}

// Runs the rate import and tells the outcome in one of two ways. At the start the reason goes
// under the rates without stopping the user; on request it comes as a warning box and the label is
// cleared.
void Tfrm_menu::Merkez_Bankasindan_kur_alma(bool atStart)
{
    LoginContext& ctx = m_session.ctx;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out, including an exception that the catch
    // below does not take.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        // The session's connection serves only when the menu's own one is not connected, for
        // example after a failed attach in the constructor.
        Database& db = m_own->isConnected() ? *m_own : m_session.db;
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        const ledger::RateImportResult r = ledger::RateImport(db, tr).run(
            ledger::RateImport::pageAddress(ctx.programyolu), ledger::RateImport::localCopy(ctx.programyolu), ctx, {});
        // A failed download or a page that cannot be read is told; the rows stay as they were.
        QString problem;
        // A failed download puts its detail on a second line. The label takes only the last line,
        // so "A" followed by "B" shows "B" there, while the tooltip and the warning box carry
        // both.
        if (r.outcome == ledger::RateImportResult::Outcome::DownloadFailed)
            problem = r.detail.isEmpty() ? r.message() : r.message() + QLatin1Char('\n') + r.detail;
        else if (!r.stored())
            problem = r.message();
        if (atStart) {
            // One line: the day's rates were not taken, and why.
            lbl_kurdurumu->setText(problem.isEmpty() ? QString()
                                                     : QStringLiteral("Günlük kurlar alınamadı: ") +
                                                           problem.section(QLatin1Char('\n'), -1).trimmed());
            lbl_kurdurumu->setToolTip(problem);
            lbl_kurdurumu->setVisible(!problem.isEmpty());
        } else {
            lbl_kurdurumu->clear();
            lbl_kurdurumu->setToolTip(QString());
            lbl_kurdurumu->hide();
            if (!problem.isEmpty()) m_messages.warning(problem);
        }
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    // Reads the table again whatever the outcome. If both rates of the day are there by now,
    // showRates() also clears the text written above.
    showRates();
}

void Tfrm_menu::ingilizcedilyamasi()
{
    const QStringList lines = CaptionFiles::read(MenuCaptions::path(m_session.ctx.programyolu, m_session.ctx.dil));
    const QList<MenuCaptions::Group>& groups = MenuCaptions::groups();
    // Stops at the shorter of the two lists, so a caption file with fewer lines leaves the
    // remaining captions in Turkish.
    for (int i = 0; i < lines.size() && i < groups.size(); ++i) {
        const MenuCaptions::Group& g = groups.at(i);
        if (!g.button.isEmpty())
            if (auto* b = findChild<QAbstractButton*>(g.button)) b->setText(lines.at(i));
        for (const QString& entry : g.entries) {
            // A group entry may name a submenu or a single command. The submenus are tried first,
            // so a key found there never reaches the actions.
            if (QMenu* m = m_menus.value(entry))
                m->setTitle(lines.at(i));
            else if (QAction* a = m_actions.value(entry))
                a->setText(lines.at(i));
        }
        // Standing inside the loop, this changes the title only when there was at least one line
        // to apply.
        setWindowTitle(MenuCaptions::title(m_session.ctx.aktifsirketkodu));
    }
}

void Tfrm_menu::mKaytlarKilitle1Click()
{
    try {
        Database& db = m_session.db;
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        LockAll lock(db, tr, m_session.ctx);
        // The rights are checked before the question, so a user who lacks some learns which ones
        // and is not asked to confirm a step that would be refused.
        if (const QStringList missing = lock.missingRights(); !missing.isEmpty()) {
            m_messages.warning(LockAll::kRefused + missing.join(QStringLiteral(", ")));
            return;
        }
        if (!m_messages.question(LockAll::kQuestion)) return;
        lock.run();
        m_messages.information(LockAll::kDone);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void Tfrm_menu::Timer1Timer()
{
    // A call that comes while the timer is stopped, as during the opening of the board, is
    // ignored. The parameter and the board's availability are asked at every tick, so a change in
    // either takes effect without a restart.
    if (!Timer1->isActive() || !m_params.reminderTimer() || !m_opener.isAvailable(kUyari)) return;
    // While a module window is open over the menu the board waits for it to
    // close: opened from here it went under that window, where nobody saw it,
    // and being modal it took every click until Esc closed it unseen.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
    // The reminder window opens once; while the user may not see it the
    // check repeats silently.
    Timer1->stop();
    // Only a refused opening starts the timer again; after any other outcome it stays stopped and
    // the board is not opened from here a second time.
    const WindowRequest board = WindowRequest::command(kUyari, ReminderBoardRequest{.onlyWhenDue = true});
    // Over the window in front (a modeless module window over the menu), not
    // under it: the board blocks that window too.
    if (m_opener.open(board, frontWindow(this), ModuleOpener::Mode::Silent) == ModuleOpener::Outcome::Refused)
        Timer1->start();
}

}  // namespace nor::shell
