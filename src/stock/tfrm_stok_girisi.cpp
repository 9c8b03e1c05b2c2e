/*
 * Runs the stock card window: a grid of cards on top, the selected card's boxes on tabs below it,
 * and the card's movements under those. The dataset drives the display, since a row change leads
 * to cardChanged, which refills the boxes, labels, ledger and pictures. The record commands go
 * through StockCardService, and openList then reads the list again so the screen shows stored
 * values. Two states decide what is allowed: locked while browsing and unlocked while entering,
 * with m_newCard holding a new card until it is saved. The constructor builds the form first,
 * because the commands and tools attach to its widgets.
 */
#include "tfrm_stok_girisi.h"

#include "captionfiles.h"
#include "programfiles.h"
#include "sharedcommands.h"
#include "stockcardcaptions.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "recordframe.h"
#include "reportoutputs.h"
#include "requests/invoicerequests.h"
#include "requests/orderrequests.h"
#include "requests/productionrequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "scrollpage.h"
#include "stockcardledgerview.h"
#include "stockcardlinks.h"
#include "stockcardtools.h"
#include "stockcodechange.h"
#include "stockmanagercodes.h"
#include "stockmovementreports.h"
#include "stockpickerquery.h"
#include "stockpickerwindow.h"
#include "stockpictures.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"
#include "transaction.h"
#include "windowcommand.h"
#include "wrappingrow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {
namespace {

using P = StockCardParameters;
using shell::Right;

const QStringList kStockTypes = {QStringLiteral("TİCARİ ÜRÜN"), QStringLiteral("HAMMADDE"),
                                 QStringLiteral("YARI MAMÜL"),  QStringLiteral("MAMÜL"),
                                 QStringLiteral("HİZMET"),      QStringLiteral("GİDER")};
// One list serves both unit boxes, BIRIM and IKINCIBIRIM, so a unit added here appears in both.
const QStringList kUnits = {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"),
                            QStringLiteral("Pkt"),  QStringLiteral("Trb"), QStringLiteral("ml"),
                            QStringLiteral("gr"),   QStringLiteral("Kg"),  QStringLiteral("Lt"),
                            QStringLiteral("m"),    QStringLiteral("m2"),  QStringLiteral("m3"),
                            QStringLiteral("cm"),   QStringLiteral("mm"),  QStringLiteral("sefer"),
                            QStringLiteral("Mtül"), QStringLiteral("Boy")};
const QStringList kCurrencies = {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};

// The boxes of each tab, two columns of boxes per tab.
const QStringList kGeneral = {"STOKNO",
                              "MALZEMEADI",
                              "STOKTURU",
                              "MARKA",
                              "GRUPKODU",
                              "MODEL",
                              "RENK",
                              "URETICI",
                              "KDV",
                              "BIRIM",
                              "OTV",
                              "IKINCIBIRIM",
                              "BIRIMCARPANI",
                              "PARABIRIMI",
                              "BIRIMAGIRLIK",
                              "BARKODKODU",
                              "ACIKLAMA",
                              "KODNO",
                              "SATISFIYATI1",
                              "ALISFIYATI1",
                              "SATISFIYATI2",
                              "ALISFIYATI2",
                              "SATISFIYATI3",
                              "ALISFIYATI3",
                              "SATISFIYATI4",
                              "ALISFIYATI4",
                              "SATISFIYATI5",
                              "ALISFIYATI5",
                              "SATISISKONTOORANI",
                              "ALISISKONTOORANI",
                              "SATISISK2",
                              "ALIMISK2",
                              "SATISISK3",
                              "ALIMISK3",
                              "PARABIRIMI2",
                              "PARABIRIMI3",
                              "TOPLAMGIRISMIKTARI",
                              "TOPLAMCIKISMIKTARI",
                              "KALANSTOKMIKTARI",
                              "STOKACILISMIKTARI"};
// The length of this list also places the net price box: 21 names in two columns fill rows 0 to
// 10, and (21 + 1) / 2 gives row 11 for GroupBox_net. The division rounds up for an odd count
// because of the added 1.
const QStringList kDetail = {"SATISKARORANI",
                             "ALISVADEGUN",
                             "SATISVADEGUN",
                             "AMBALAJSTOKKODU",
                             "DEPOKODU",
                             "SONKULTARIHI",
                             "MILADGUNSAISI",
                             "ORTSATISTUTARI",
                             "ORTALISTUTARI",
                             "BEKLEYENSIPARIMIKTARI",
                             "WEBYAYINLA",
                             "MAXMIKTAR",
                             "MINTUTAR",
                             "AMBALAJSEKLI",
                             "DEPOLAMAYERI",
                             "OZELKOD1",
                             "OZELKOD2",
                             "GUNCELLEMETARIHI",
                             "EN",
                             "BOY",
                             "YUKSEKLIK"};
// Has to keep URL1 and URL2: buildPage fetches those two boxes right after building this list and
// uses them without a null check.
const QStringList kLedger = {"ALIMMUHASEBEKODU",
                             "SATISMUHASEBEKODU",
                             "ALIMIADEMUHASEBEKODU",
                             "SATISIADEMUHASEBEKODU",
                             "ALIMKDVMUHASEBEKODU",
                             "SATISKDVMUHASEBEKODU",
                             "STOKACIKLAMA",
                             "URL1",
                             "URL2"};
// These names are used twice and both uses matter: addBoxes makes their line edits read-only, and
// readControls takes their values out of the card before it is saved. STOKACILISMIKTARI is left
// out, so the opening quantity can be typed and is passed on to the save.
const QStringList kReadOnly = {"TOPLAMGIRISMIKTARI", "TOPLAMCIKISMIKTARI",    "KALANSTOKMIKTARI", "ORTSATISTUTARI",
                               "ORTALISTUTARI",      "BEKLEYENSIPARIMIKTARI", "GUNCELLEMETARIHI"};

}  // namespace

const QStringList& Tfrm_stok_girisi::generalBoxes()
{
    return kGeneral;
}

// Called in the constructor's initializer list, before the window's own members exist, so it may
// use constants and static functions but must not read a member.
shell::ModuleWindowDefinition Tfrm_stok_girisi::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("stok");
    definition.windowKey = StockCardParameters::kWindowKey;
    definition.caption = QStringLiteral("Stok");
    definition.parameters = StockCardParameters::definitions();
    definition.longParameterPositions = StockCardParameters::longPositions();
    definition.parametersCompanyFirst = true;
    definition.gridLayoutFile = QStringLiteral("STOKTABLOAYAR.ini");
    definition.gridLayoutNeedsFullRights = true;
    // The card list is a data grid of the window's own: the frame builds no plain table.
    definition.showsGrid = false;
    // The card reads its language files itself (main menu switch 34).
    definition.texts.saveWhileLocked = stocktext::kSaveWhileLocked;
    definition.texts.saved = stocktext::kSaved;
    // The same text as the menu that takeCommands adds to the menu bar; if one is renamed, the
    // other has to follow.
    const QString tools = QStringLiteral("İşlemler");
    definition.shared = {
        shell::shared::fileManagement().inMenu(tools).withRight(shell::Right::EKVERIGIR,
                                                                QStringLiteral(".(Yetki:EkVeriGir)")),
        shell::shared::reporting().inMenu(tools).withRight(shell::kNoRight),
        shell::shared::report().inMenu(tools),
        shell::shared::navigator(QStringLiteral("buttonBar")),
        shell::shared::quickMenu(QStringLiteral("buttonBar")),
    };
    return definition;
}

Tfrm_stok_girisi::Tfrm_stok_girisi(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_fields(stockCards()),
      m_ownCodes(std::make_unique<ManagerCodeState>())
{
    setObjectName(QStringLiteral("frm_stok_girisi"));
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(StockCardCaptions::kFile, StockCardCaptions::kFile,
                                                    StockCardCaptions::kFile) +
                   shell::CaptionFiles::menuFiles());
    // A saved card is announced in the status bar, not in a message box.
    setDoneMessages(DoneMessages::StatusBar);
    // The order of these calls matters. takeCommands and addMovementCommands work on a form that
    // is already built, and the lines after m_tools need both the tools object and m_buttonRow,
    // which buildForm creates.
    buildForm();
    takeCommands();
    addMovementCommands();
    m_tools = new StockCardTools(*this, session, messages);
    // The printed card beside the commands, the quick search under the grid.
    m_buttonRow->addWidget(m_tools->btn_yazdir);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_tools->edt_hizliarama, 1);
    CheckBox_resim = new QCheckBox(QStringLiteral("Resim Göster"), this);
    CheckBox_resim->setObjectName(QStringLiteral("CheckBox_resim"));
    CheckBox_resim->setChecked(true);
    searchRow->addWidget(CheckBox_resim);
    // indexOf plus one puts the search row directly under the grid, wherever the grid stands in
    // the layout.
    main->insertLayout(main->indexOf(cxGrid1) + 1, searchRow);
    // This tick governs the picture on the first tab only; img_resim on the ledger tab has its own
    // show and hide commands in the menu.
    connect(CheckBox_resim, &QCheckBox::toggled, this, [this](bool on) { img_resim1->setVisible(on); });
    takeCommand(ExceleAktar1, [this] { m_tools->ExceleAktar1Click(); });
    showsOwnList(cxGrid1->view());
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool) { applyCardLock(); });
    // Moving to another row is what refreshes the card. The pickers rely on this too: they only
    // move the dataset's current row through locate.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { cardChanged(); });
    // The signals report changes only, so the starting state of buttons, grid and code box is set
    // once by hand.
    applyCardLock();
}

// Defined here because deleting m_ownCodes through its unique_ptr needs the complete
// ManagerCodeState type, which this file has.
Tfrm_stok_girisi::~Tfrm_stok_girisi() = default;

// Builds the widgets from top to bottom: grid, command buttons, card tabs, ledger. Only the first
// tab gets its boxes now; the detail and ledger tabs get an empty grid and a list of names, and
// buildPage fills them later. The net price boxes are an exception, as they are added at once
// although their group may stand on the detail tab.
void Tfrm_stok_girisi::buildForm()
{
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMessages(&messages());
    cxGrid1->setDataset(&dataset());
    cxGrid1->setIncrementalSearch(true, stokcol::kMalzemeAdi);
    // Several cards may be selected for "Secilenleri Getir".
    cxGrid1->setMultiSelect(true);
    cxGrid1->setEmptyText(stocktext::kNoCards);
    // Colours the remaining quantity by comparing it with the minimum kept in the same row, using
    // the same rule and palette as the stock picker. An invalid colour means the rule has nothing
    // to mark, and the cell keeps its usual background.
    cxGrid1->addColourRule(stokcol::kKalan, [this](const QVariant& value, int row) {
        const QVariant minimum = dataset().value(row, dataset().fieldIndex(stokcol::kMinTutar));
        CellColours c;
        const QColor colour = StockPickerWindow::colour(
            StockPickerQuery::remainingColour(StockPickerKind::ByName, value, minimum), palette());
        if (colour.isValid()) c.background = colour;
        return c;
    });
    // These are the built-in headings; applyParameters later replaces those for which the
    // parameters hold a caption.
    for (const TableColumn& c : stockCards().columns()) cxGrid1->setCaption(c.name, c.caption);

    auto* bar = new QWidget(this);
    // windowDefinition refers to this object name as the place for the navigator and the quick
    // menu, so the two must be changed together.
    bar->setObjectName(QStringLiteral("buttonBar"));
    auto* buttons = m_buttonRow = new WrappingRow(bar);
    buttons->setObjectName(QStringLiteral("buttonRow"));
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, buttons](const QString& text) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b);
        return b;
    };
    btn_yeni = button(QStringLiteral("Yeni Stok Kart  F2"));
    btn_kaydet = button(QStringLiteral("Kaydet  F5"));
    btn_degistir = button(QStringLiteral("Değiştir/Düzenle   F4"));
    btn_iptal = button(QStringLiteral("İptal   F3"));
    btn_sil = button(QStringLiteral("Stok Kartı Sil   Ctrl+Del"));
    btn_stokadiara = button(QStringLiteral("Stok Adı Arama   F10"));
    btn_stokkoduara = button(QStringLiteral("Stok Kodu Ara   F11"));
    btn_kamera = button(QStringLiteral("Kamera"));
    btn_kamera->setObjectName(QStringLiteral("btn_kamera"));
    linkWindow(btn_kamera, shell::CameraWindowRequest::kWindowClass);
    connect(btn_kamera, &QPushButton::clicked, this, [this] { btn_kameraClick(); });
    CheckBox_hizli = new QCheckBox(QStringLiteral("Hızlı Giriş"), this);
    buttons->addWidget(CheckBox_hizli);
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_stokadiara, &QPushButton::clicked, this, [this] { btn_stokadiaraClick(); });
    connect(btn_stokkoduara, &QPushButton::clicked, this, [this] { btn_stokkoduaraClick(); });

    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // Each insertion goes directly before panel, so the grid inserted first ends up above the
    // button bar inserted second. The stretch of 1 lets the grid grow while the bar keeps its own
    // height.
    main->insertWidget(main->indexOf(panel), cxGrid1, 1);
    main->insertWidget(main->indexOf(panel), bar);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    panelLayout->addWidget(PageControl1);
    // Beside the tabs: shown for a new card only, on a row of its own it
    // pushed the card's boxes down as "Yeni" was pressed.
    CheckBox_otokod = new QCheckBox(QStringLiteral("Oto. Kod"), PageControl1);
    PageControl1->setCornerWidget(CheckBox_otokod, Qt::TopRightCorner);
    const auto page = [this](const QString& caption, const QStringList& columns) {
        auto* w = new QWidget(PageControl1);
        auto* g = new QGridLayout(w);
        addBoxes(g, columns);
        // A page of boxes scrolls rather than making the card taller than the screen.
        PageControl1->addTab(scrollPage(w), caption);
        return g;
    };
    // The other tabs' boxes are built when their tab is first shown or a box
    // of theirs is asked for; meanwhile the boxes' texts are kept for them.
    const auto laterPage = [this](const QString& caption, const QStringList& columns) {
        auto* w = new QWidget(PageControl1);
        auto* g = new QGridLayout(w);
        // The tab index is handed to m_fields with each name and comes back to buildPage when a
        // box is needed. The tabs must therefore be added in the order that kDetailPage and
        // kLedgerPage expect; a tab inserted before them would shift the indexes.
        const int index = PageControl1->addTab(scrollPage(w), caption);
        for (const QString& c : columns) m_fields.addLater(c, index);
        return g;
    };
    QGridLayout* general = m_generalGrid = page(QStringLiteral("Genel Bilgiler"), kGeneral);
    // The kept quantities read in words on the card; the grid keeps its short headings.
    m_fields.setCaption(QStringLiteral("TOPLAMGIRISMIKTARI"), QStringLiteral("T.Giriş Miktari"));
    m_fields.setCaption(QStringLiteral("TOPLAMCIKISMIKTARI"), QStringLiteral("T.Çikiş Miktari"));
    m_fields.setCaption(QStringLiteral("KALANSTOKMIKTARI"), QStringLiteral("Kalan stok"));
    lbl_kdvlifiyat = new QLabel(panel);
    lbl_kdvlifiyat->setObjectName(QStringLiteral("lbl_kdvlifiyat"));
    lbl_kalan2miktar = new QLabel(panel);
    lbl_kalan2miktar->setObjectName(QStringLiteral("lbl_kalan2miktar"));
    // The forty names of kGeneral, two to a row, take rows 0 to 19, so row 20 is the first free
    // one. When names are added to kGeneral, this row number has to move as well.
    general->addWidget(new QLabel(QStringLiteral("KDVLI FIYAT"), panel), 20, 0);
    general->addWidget(lbl_kdvlifiyat, 20, 1);
    general->addWidget(new QLabel(QStringLiteral("KALAN 2MIKTAR"), panel), 20, 2);
    general->addWidget(lbl_kalan2miktar, 20, 3);
    img_resim1 = new QLabel(panel);
    img_resim1->setObjectName(QStringLiteral("img_resim1"));
    img_resim1->setFixedSize(120, 90);
    // The label has a fixed size and the picture is stretched to fill it, whatever the picture's
    // own proportions.
    img_resim1->setScaledContents(true);
    general->addWidget(img_resim1, 0, 4, 5, 1, Qt::AlignTop);
    m_detailGrid = laterPage(QStringLiteral("Detay Bilgileri"), kDetail);
    // The net prices in a box of their own: on the detail tab under its boxes,
    // or on the first tab with parameter 33.
    GroupBox_net = new QGroupBox(QStringLiteral("Net Tutar"), panel);
    GroupBox_net->setObjectName(QStringLiteral("GroupBox_net"));
    auto* net = new QGridLayout(GroupBox_net);
    m_fields.add(net, 0, 0, QStringLiteral("ALISNETTUTAR"));
    m_fields.add(net, 0, 1, QStringLiteral("SATISNETTUTAR"));
    m_detailGrid->addWidget(GroupBox_net, static_cast<int>(kDetail.size() + 1) / 2, 0, 1, 4);
    QGridLayout* ledger = m_ledgerGrid = laterPage(QStringLiteral("G.Muhasebe Tanımları"), kLedger);
    img_resim = new QLabel(panel);
    img_resim->setObjectName(QStringLiteral("img_resim"));
    img_resim->setFixedSize(160, 120);
    img_resim->setScaledContents(true);
    ledger->addWidget(img_resim, 0, 4, 4, 1);
    // Lets m_fields have a tab built when one of its boxes is asked for before the user has opened
    // it. It can be set only now because buildPage needs m_detailGrid and m_ledgerGrid.
    m_fields.setPageBuilder([this](int index) { buildPage(index); });
    auto* productPage = new QWidget(PageControl1);
    auto* productLayout = new QVBoxLayout(productPage);
    img_urun = new QLabel(productPage);
    img_urun->setObjectName(QStringLiteral("img_urun"));
    img_urun->setAlignment(Qt::AlignCenter);
    productLayout->addWidget(img_urun, 1);
    // This page is added without a scroll area, so the tab's widget is productPage itself and the
    // comparison in the handler below holds.
    PageControl1->addTab(productPage, QStringLiteral("Ürün Resmi"));
    // Connected after all tabs are added, so adding them does not trigger it. For the first tab
    // and the picture tab buildPage returns at once. The product picture is read on arrival
    // because cardChanged skips it while the tab is hidden.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, productPage](int index) {
        buildPage(index);
        if (PageControl1->widget(index) == productPage) showProductPicture();
    });

    // The card's ledger under the card: the in and out grids, the warehouses and the analysis.
    ledgerView = new StockCardLedgerView(m_session, messages(), this);
    main->insertWidget(main->indexOf(panel) + 1, ledgerView, 1);
    // The ledger view only reports what was asked of it. Deleting and opening documents are done
    // by the window, which holds the session, the rights and the manager codes.
    ledgerView->deleteRow = [this](Direction side, qint64 key) { deleteLedgerRow(side, key); };
    ledgerView->goToDocument = [this](Direction side) { goToDocument(side); };
    ledgerView->openList = [this](Direction side) { openMovementList(side); };

    // Ticking the box puts the new card's key into the code box, so a key of 1250 gives the code
    // "1250"; unticking leaves the text alone. The isNewRecord test is needed because
    // applyParameters also sets the tick, while existing cards are shown, and their code must not
    // be replaced.
    connect(CheckBox_otokod, &QCheckBox::toggled, this, [this](bool on) {
        if (on && isNewRecord()) m_fields.setText(stokcol::kStokNo, QString::number(m_newCard.key));
    });
    auto* code = m_fields.field(stokcol::kStokNo);
    code->setContextMenuPolicy(Qt::ActionsContextMenu);
    SonrakiStokKodunuVer1 = new QAction(QStringLiteral("Sonraki Stok Kodunu Ver"), code);
    SonrakiStokKodunuVer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The code box's own command: Ctrl+A in another box selects its text.
    shell::ownCommand(code, SonrakiStokKodunuVer1);
    connect(SonrakiStokKodunuVer1, &QAction::triggered, this, [this] { SonrakiStokKodunuVer1Click(); });
}

// Places the names two to a row in list order: index 9 of kGeneral, BIRIM, goes to 9 / 2 = row 4
// and 9 % 2 = the second column. The order of the lists is therefore the layout of the tab.
void Tfrm_stok_girisi::addBoxes(QGridLayout* grid, const QStringList& columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        const QString c = columns.at(i);
        QStringList items;
        if (c == QLatin1String("STOKTURU")) items = kStockTypes;
        if (c == QLatin1String("BIRIM") || c == QLatin1String("IKINCIBIRIM")) items = kUnits;
        // The prefix matches PARABIRIMI, PARABIRIMI2 and PARABIRIMI3, so all three currency boxes
        // get the same choices.
        if (c.startsWith(QLatin1String("PARABIRIMI"))) items = kCurrencies;
        // The pick-list boxes are list boxes; their files may replace the items.
        bool list = false;
        // Runs after the fixed choices above, so a column that is also a pick list takes the pick
        // list's built-in items instead.
        for (const StockCardTools::PickList& p : StockCardTools::pickLists())
            if (p.column == c) {
                items = p.builtIn;
                list = true;
            }
        QWidget* box = m_fields.add(grid, i / 2, i % 2, c, items, list);
        if (kReadOnly.contains(c))
            if (auto* e = qobject_cast<QLineEdit*>(box)) e->setReadOnly(true);
    }
}

// Fills the detail or ledger tab once, either when the tab is opened or when m_fields needs one of
// its boxes. Any other index, and a tab already filled, returns without effect, so it may be
// called freely.
void Tfrm_stok_girisi::buildPage(int index)
{
    const bool detail = index == kDetailPage, ledger = index == kLedgerPage;
    if ((!detail && !ledger) || m_pageBuilt[index]) return;
    // Set before any box is added: if a call made below asks for a box of this tab, buildPage is
    // entered again and must find the tab marked as built instead of adding the boxes twice.
    m_pageBuilt[index] = true;
    // The tab holds a scroll area around the page made in buildForm; the boxes are children of
    // that inner page, not of the tab's widget.
    auto* area = qobject_cast<QScrollArea*>(PageControl1->widget(index));
    QWidget* page = area ? area->widget() : PageControl1->widget(index);
    // Remembers what already stands on the page, such as img_resim or GroupBox_net, so that the
    // loop at the end shows the new boxes only and does not bring back something hidden on
    // purpose.
    const QList<QWidget*> before = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    addBoxes(detail ? m_detailGrid : m_ledgerGrid, detail ? kDetail : kLedger);
    if (ledger)
        for (int which : {1, 2}) {
            auto* url = qobject_cast<QLineEdit*>(m_fields.builtField(which == 1 ? stokcol::kUrl1 : stokcol::kUrl2));
            url->installEventFilter(this);
            // The number tells eventFilter that this is an address box and which of the two it is;
            // urlDblClick receives it.
            url->setProperty("urlBox", which);
        }
    // m_tools is created after buildForm, hence the check. The boxes of a tab built later did not
    // exist when the tools were created and have to be wired now.
    if (m_tools) m_tools->wireBoxes();
    // Shown at once: a tab already on screen shows its boxes without waiting for the next event.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(w) && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}

// Gives the frame's ready-made actions their stock card meaning and adds this window's own menus.
// Handlers go through lambdas to the same methods the buttons use, so a rule checked in a method
// holds for the button, the menu and the shortcut alike.
void Tfrm_stok_girisi::takeCommands()
{
    Arama1->setText(QStringLiteral("Stok Kartı Arama"));
    takeCommand(Arama1, [this] { btn_stokadiaraClick(); });
    Notlar1->setText(QStringLiteral("Aciklama-Notlar"));
    QMenu* search = AramaMenu1 = menuBar->addMenu(QStringLiteral(" Arama "));
    QAction* byName = MalzemeAdiAra1 = search->addAction(QStringLiteral("Malzeme Adı Ara"));
    byName->setShortcut(QKeySequence(Qt::Key_F10));
    connect(byName, &QAction::triggered, this, [this] { btn_stokadiaraClick(); });
    QAction* byCode = search->addAction(QStringLiteral("Malzeme Kodu Ara"));
    byCode->setShortcut(QKeySequence(Qt::Key_F11));
    connect(byCode, &QAction::triggered, this, [this] { btn_stokkoduaraClick(); });
    addAction(byName);
    addAction(byCode);
    QMenu* tools = Islemler1 = menuBar->addMenu(QStringLiteral("İşlemler"));
    SeriNo1 = tools->addAction(QStringLiteral("Seri No"));
    SeriNo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(SeriNo1, &QAction::triggered, this, [this] { SeriNo1Click(); });
    linkWindow(SeriNo1, SerialWindowRequest::kWindowClass);
    OzelSatisSozlesmeleri1 = tools->addAction(QStringLiteral("Özel Satış Sözleşmeleri"));
    connect(OzelSatisSozlesmeleri1, &QAction::triggered, this, [this] { OzelSatisSozlesmeleri1Click(); });
    linkWindow(OzelSatisSozlesmeleri1, AccountPriceListRequest::kWindowClass);
    ResmiEkleDuzenle1 = tools->addAction(QStringLiteral("Resmi Ekle - Düzenle"));
    connect(ResmiEkleDuzenle1, &QAction::triggered, this, [this] { ResmiEkleDuzenle1Click(); });
    addAction(SeriNo1);
    StokKoduDegistir1 = tools->addAction(QStringLiteral("Stok Kodu Değiştir"));
    connect(StokKoduDegistir1, &QAction::triggered, this, [this] { StokKoduDegistir1Click(); });
    TumHareketlerdeDegistir1 = tools->addMenu(QStringLiteral("Tüm Hareketlerde Değiştir"));
    // The field is captured by value, so each menu entry keeps its own copy and does not depend on
    // the loop's reference later.
    for (const PropagatedField& f : StockCodeChange::fields())
        connect(TumHareketlerdeDegistir1->addAction(f.caption), &QAction::triggered, this,
                [this, f] { propagateField(f); });
    // Stands apart from the loop because it passes on several accounts in one step, where the
    // entries above pass on one field each.
    connect(TumHareketlerdeDegistir1->addAction(QStringLiteral("Satış Muhasebe Kodu")), &QAction::triggered, this,
            [this] { SatisMuhasebeKodu1Click(); });
    YuruyenBakiye1 = tools->addAction(QStringLiteral("Stok Hareket Yürüyen Bakiye Hesapla"));
    connect(YuruyenBakiye1, &QAction::triggered, this, [this] { YuruyenBakiye1Click(); });
    BakiyeliStokRaporu1 = tools->addAction(QStringLiteral("Bakiyeli Stok Raporu"));
    connect(BakiyeliStokRaporu1, &QAction::triggered, this, [this] { BakiyeliStokRaporu1Click(); });
    KalanStokGuncelle1 = tools->addAction(QStringLiteral("Kalan Stok Güncelle ve Kaydı Düzelt"));
    connect(KalanStokGuncelle1, &QAction::triggered, this, [this] { KalanStokGuncelle1Click(); });
    // The frame's own "Diğer" menu.
    QMenu* other = Diger1;
    YoneticiKodu1 = other->addAction(QStringLiteral("Yönetici Kodu"));
    connect(YoneticiKodu1, &QAction::triggered, this, [this] { YoneticiKodu1Click(); });
    KdvDus1 = other->addAction(QStringLiteral("Kdv Düş (Kdvsız Fiyatı Bul)"));
    KdvDus1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(KdvDus1);
    connect(KdvDus1, &QAction::triggered, this, [this] { KdvDus1Click(); });
    ResmiGizle1 = other->addAction(QStringLiteral("Resmi Gizle"));
    // Hides the picture on the ledger tab; the one on the first tab follows CheckBox_resim.
    connect(ResmiGizle1, &QAction::triggered, this, [this] { img_resim->hide(); });
    ResmiGoster1 = other->addAction(QStringLiteral("Resmi Göster"));
    connect(ResmiGoster1, &QAction::triggered, this, [this] { img_resim->show(); });
    StokHareketleriniKapat1 = other->addAction(QStringLiteral("Stok Hareketlerini Kapat"));
    connect(StokHareketleriniKapat1, &QAction::triggered, this, [this] { ledgerView->hideBoth(); });
}

// Put together anew for each service call, so a service gets the rights and parameters as they are
// at that moment. Keeping a context for longer would miss a reload of m_params.
StockCardContext Tfrm_stok_girisi::context() const
{
    StockCardContext ctx;
    ctx.login = m_session.ctx;
    ctx.rights = rights();
    ctx.params = m_params;
    return ctx;
}

QString Tfrm_stok_girisi::statusText() const
{
    return statusBar->currentMessage();
}

// Returns 0 when the list is closed, empty or has no current row, and callers treat 0 as "no
// card". It answers for the list's row, not for a new card being entered, whose key is in
// m_newCard. The cast is there because dataset() is not a const method.
qint64 Tfrm_stok_girisi::currentKey() const
{
    const Dataset& ds = const_cast<Tfrm_stok_girisi*>(this)->dataset();
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return 0;
    return ds.value(stokcol::kKayitNo).toLongLong();
}

// ---- showing ----

void Tfrm_stok_girisi::loadData()
{
    // The parameters are loaded before anything else because captions, formats and the list
    // context read m_params. applyForeignCaptions comes before applyParameters, so a caption set
    // in the parameters has the last word over one from a language.
    m_params =
        StockCardParameters::load(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    applyForeignCaptions();
    applyParameters();
    openList();
    m_tools->restoreMovementLayout();
    statusBar->showMessage(stocktext::kShowText);
}

std::optional<shell::NotesTarget> Tfrm_stok_girisi::notesTarget()
{
    // A card without a key keeps no notes.
    const qint64 key = currentKey();
    if (key <= 0) return std::nullopt;
    shell::NotesTarget target;
    target.evrakkayitno = key;
    target.evrakturu = QStringLiteral("Stok");
    return target;
}

// The definition sets showsGrid to false, so the window names its own grid here as the one whose
// layout is meant.
QTableView* Tfrm_stok_girisi::layoutGrid() const
{
    return cxGrid1->view();
}

// Puts another selection of cards into the same dataset, in place of the full list from openList.
// The next openList, for example after a save, brings the full list back.
void Tfrm_stok_girisi::showCards(const ListStatement& cards)
{
    try {
        cards.openIn(dataset());
        applyParameters();
        // Called directly, because the card has to be refreshed even if reopening the dataset
        // leaves the current row number the same and no row change is signalled.
        cardChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Carries the parameters over to the form. It runs on loading and again after each opening of the
// list, so every step must be repeatable without piling up.
void Tfrm_stok_girisi::applyParameters()
{
    if (m_params.openMaximised()) setWindowState(windowState() | Qt::WindowMaximized);
    for (int position = P::kFirstCaption; position <= P::kLastCaption; ++position) {
        const QString column = StockCardParameters::captionColumn(position);
        // Positions without a column and captions that are not set are skipped, which leaves the
        // built-in or translated caption in place.
        if (column.isEmpty() || !m_params.isSet(position)) continue;
        m_fields.setCaption(column, m_params.value(position));
        cxGrid1->setCaption(column, m_params.value(position));
    }
    CheckBox_otokod->setChecked(m_params.isE(P::kAutoCode));
    QGridLayout* netPlace = m_params.isE(P::kNetPricesFirst) ? m_generalGrid : m_detailGrid;
    // A negative index means the group is not in the wanted grid yet. On later runs the test fails
    // and nothing moves, so the group is not added a second time.
    if (netPlace->indexOf(GroupBox_net) < 0) {
        GroupBox_net->setParent(netPlace->parentWidget());
        netPlace->addWidget(GroupBox_net, netPlace->rowCount(), 0, 1, 4);
        // Changing a widget's parent hides it in Qt, so it has to be shown again.
        GroupBox_net->show();
    }
    ledgerView->setCombined(m_params.isE(P::kCombinedMovements));
    // After "Excele Aktar" the prices keep the export's two decimals.
    const QString priceFormat =
        m_tools && m_tools->pricesAsExported() ? QStringLiteral("#.00") : m_params.priceFormat();
    // Matches by part of the name, so SATISFIYATI1 to SATISFIYATI5 and ALISFIYATI1 to ALISFIYATI5
    // all get the price format. The format is set on the dataset, which is why this is repeated
    // after the list is opened.
    for (const TableColumn& c : stockCards().columns())
        if (c.name.contains(QLatin1String("FIYATI"))) dataset().setDisplayFormat(c.name, priceFormat);
}

// Reads the full card list again and, for a key above 0, returns to that card. The card is
// refreshed last, after the row has been found, so the boxes end on the right card. A database
// error is shown as a message and does not leave the method.
void Tfrm_stok_girisi::openList(qint64 key)
{
    try {
        StockCardService::cardList(context()).openIn(dataset());
        applyParameters();
        if (key > 0) dataset().locate(stokcol::kKayitNo, QVariant(key));
        cardChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Shows the dataset's current row in every part of the window. The values come from the row
// already read; the second quantity is asked from the database and the pictures come from the
// program folder.
void Tfrm_stok_girisi::cardChanged()
{
    // While a card is being entered or changed the boxes hold typed text, and refilling them from
    // the list would lose it.
    if (!isRecordLocked()) return;
    const StockCard card = stockCards().fromDataset(dataset());
    m_fields.fill(card, m_params.priceFormat());
    lbl_kdvlifiyat->setText(displayformat::formatNumber(
        StockCardService::kdvliFiyat(card.number(stokcol::kSatisFiyati1), card.number(stokcol::kKdv)),
        QStringLiteral("#,##0.00")));
    // Cleared first, so the previous card's quantity does not stay when this card has none or the
    // query fails.
    lbl_kalan2miktar->clear();
    const QString code = card.text(stokcol::kStokNo);
    ledgerView->showCard(code, card.values);
    if (code.isEmpty()) return;
    try {
        const StockCardContext ctx = context();
        // An empty result is a normal case and leaves the label blank. An error is reported, and
        // the pictures below are still loaded.
        if (const auto k2 = StockCardService(m_session.db, m_session.db.defaultTransaction(), ctx).kalan2Miktar(code))
            lbl_kalan2miktar->setText(displayformat::formatNumber(*k2, QStringLiteral("#,##0.00")));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    const StockPictures pictures(m_session.ctx.programyolu);
    setCardPicture(QPixmap(pictures.shown(pictures.cardPicture(code))));
    // The product picture is read from disk only while its tab is visible; otherwise the tab
    // change handler reads it on arrival.
    if (img_urun->isVisible()) showProductPicture();
}

// ---- lock ----

void Tfrm_stok_girisi::applyCardLock()
{
    // Locked means browsing: the grid and the commands that change the current card work. When
    // unlocked they are switched off, so the list cannot move away from the card whose boxes are
    // being edited.
    const bool locked = isRecordLocked();
    cxGrid1->setEnabled(locked);
    for (QWidget* w : std::initializer_list<QWidget*>{btn_yeni, btn_sil, btn_stokadiara, btn_stokkoduara})
        w->setEnabled(locked);
    for (QAction* a : {Yeni1, Sil1, Arama1}) a->setEnabled(locked);
    CheckBox_otokod->setVisible(isNewRecord());
    // The stock code can be typed for a new card only. For a stored card it changes through
    // StokKoduDegistir1Click, which hands the old and the new code to StockCodeChange.
    m_fields.field(stokcol::kStokNo)->setEnabled(isNewRecord());
}

// ---- record commands ----

shell::RecordOutcome Tfrm_stok_girisi::newRecord()
{
    NewStockCardRequest request;
    request.autoCodeTicked = CheckBox_otokod->isChecked();
    // Quick entry passes the card now selected as the source for the new one. Without a selected
    // card the source stays empty and the new card is requested as usual.
    if (CheckBox_hizli->isChecked() && currentKey() > 0) request.quickEntrySource = stockCards().fromDataset(dataset());
    StockCard card;
    const shell::RecordOutcome outcome =
        StockCardService(m_session.db, m_session.db.defaultTransaction(), context()).newCard(request, card);
    // A refusal leaves at this point, before anything on the form or in m_newCard has changed.
    if (!outcome.done()) return outcome;
    // Stored before the boxes are filled, because the Oto. Kod tick takes its key from here and
    // readControls later starts from this card.
    m_newCard = card;
    PageControl1->setCurrentIndex(0);
    // The code box may be disabled from browsing, and a disabled box cannot take the focus, so the
    // lock state is applied before setFocus below.
    applyCardLock();
    m_fields.fill(m_newCard, m_params.priceFormat());
    // Nothing of the card shown before stays on screen.
    lbl_kdvlifiyat->clear();
    lbl_kalan2miktar->clear();
    setCardPicture(QPixmap());
    ledgerView->showCard(QString(), {});
    m_fields.field(stokcol::kStokNo)->setFocus();
    statusBar->showMessage(stocktext::kNewText);
    return outcome;
}

// Gathers the card to be saved. A new card starts from m_newCard, which brings its reserved key
// and starting values; a stored card starts empty except for the key of the current row.
StockCard Tfrm_stok_girisi::readControls() const
{
    StockCard base = isNewRecord() ? m_newCard : StockCard{};
    if (!isNewRecord()) base.key = currentKey();
    StockCard card = m_fields.read(base);
    // The program keeps these figures itself. Leaving them out means a save does not write back
    // quantities or averages that were merely on display.
    for (const QString& c : kReadOnly) card.values.remove(c);
    return card;
}

shell::RecordOutcome Tfrm_stok_girisi::saveRecord(bool isNew)
{
    return StockCardService(m_session.db, m_session.db.defaultTransaction(), context()).save(readControls(), isNew);
}

shell::RecordOutcome Tfrm_stok_girisi::removeRecord()
{
    return StockCardService(m_session.db, m_session.db.defaultTransaction(), context()).remove(currentKey());
}

// An empty name gives null instead of a search in m_fields. A name from a tab that is not open yet
// can cause that tab to be built first.
QWidget* Tfrm_stok_girisi::fieldControl(const QString& field)
{
    return field.isEmpty() ? nullptr : m_fields.field(field);
}

void Tfrm_stok_girisi::afterSave(const shell::RecordOutcome& outcome)
{
    // Reads the list again and returns to the saved card by its key, which also works for a card
    // that was not in the list before. The message follows afterwards, so it is the last text in
    // the status bar.
    openList(outcome.key);
    statusBar->showMessage(stocktext::kSaved);
}

void Tfrm_stok_girisi::afterRemove(const shell::RecordOutcome&)
{
    // No key is passed, since the removed card can no longer be found.
    openList();
}

// Sees the events of the two address boxes, where buildPage installs it. Returning true ends the
// double click here, so the box does not also select a word; this holds even if the address is
// refused. Everything else goes on to the base class.
bool Tfrm_stok_girisi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("urlBox").isValid()) {
        urlDblClick(watched->property("urlBox").toInt());
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

void Tfrm_stok_girisi::SonrakiStokKodunuVer1Click()
{
    const QString typed = m_fields.text(stokcol::kStokNo);
    // The typed text is the starting point for the next code, so an empty box gives nothing to
    // count from. The trimming is for this test only; nextCode receives the text as typed.
    if (typed.trimmed().isEmpty() || isRecordLocked()) return;
    try {
        m_fields.setText(stokcol::kStokNo,
                         StockCardService(m_session.db, m_session.db.defaultTransaction(), context()).nextCode(typed));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// ---- pickers and tools ----

void Tfrm_stok_girisi::locate(const std::optional<qint64>& key)
{
    // No key means the picker was closed without a choice, and the current card stays. Otherwise
    // the row change signal refreshes the card.
    if (key) dataset().locate(stokcol::kKayitNo, QVariant(*key));
}

// Turns both a cancelled picker and a row without a key into an empty result, so locate has one
// case to handle.
std::optional<qint64> Tfrm_stok_girisi::pickedKey(shell::PickerWindow& picker)
{
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row || row->key.isEmpty()) return std::nullopt;
    return row->key.toLongLong();
}

void Tfrm_stok_girisi::btn_stokadiaraClick()
{
    // applyCardLock disables the button and Arama1 but not the F10 menu action, so this test is
    // what keeps the shortcut from moving the list during editing. The F11 search below does the
    // same.
    if (!isRecordLocked()) return;
    // When this function is set, it supplies the key and no picker window is opened.
    if (stokadi_ara) return locate(stokadi_ara());
    Tfrm_stokadi_arama picker(m_session, messages(), this);
    picker.openDocuments = openDocuments;
    picker.chk_icinde->setChecked(m_params.isE(P::kContainsSearch));
    locate(pickedKey(picker));
}

void Tfrm_stok_girisi::btn_stokkoduaraClick()
{
    if (!isRecordLocked()) return;
    if (stokkodu_ara) return locate(stokkodu_ara());
    Tfrm_stokkodu_arama picker(m_session, messages(), this);
    picker.openDocuments = openDocuments;
    locate(pickedKey(picker));
}

bool Tfrm_stok_girisi::urlDblClick(int which)
{
    // 1 stands for the first address, any other number for the second. The text comes from the
    // box, so an address typed but not yet saved can be opened too.
    const QString address = m_fields.text(which == 1 ? stokcol::kUrl1 : stokcol::kUrl2);
    // A stored address opens only as a web page; paths and other schemes never start anything.
    if (!StockCardLinks::mayOpen(address)) return false;
    return openAddress ? openAddress(address.trimmed()) : StockCardLinks::open(address);
}

bool Tfrm_stok_girisi::ResmiEkleDuzenle1Click()
{
    if (!frame().require(Right::OZELYETKI1)) return false;
    // The picture is filed under the stock code, and a new card has no stored code yet, so it has
    // to be saved first. Further down the code is read from the list row, not from the box.
    if (isNewRecord()) {
        messages().warning(QStringLiteral("Öncelikle Genel Bilgileri Kaydedin "));
        return false;
    }
    const QString code = stockCards().fromDataset(dataset()).text(stokcol::kStokNo);
    const StockPictures pictures(m_session.ctx.programyolu);
    if (code.isEmpty() || pictures.cardPicture(code).isEmpty()) return false;
    const QString source = choosePicture
                               ? choosePicture()
                               : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                              QStringLiteral("Resim (*.jpg *.jpeg *.png *.bmp)"));
    if (source.isEmpty() || !pictures.replaceCardPicture(code, source)) return false;
    // Reads the picture back from its stored place rather than from the chosen file, so the panels
    // show what was really kept.
    setCardPicture(QPixmap(pictures.cardPicture(code)));
    return true;
}

void Tfrm_stok_girisi::setCardPicture(const QPixmap& picture)
{
    // The photo panel and the first tab's picture show the same card picture.
    for (QLabel* panel : {img_resim, img_resim1}) {
        // An empty picture clears the label; without this the panels would go on showing the
        // previous card's photo.
        if (picture.isNull())
            panel->clear();
        else
            panel->setPixmap(picture);
    }
}

void Tfrm_stok_girisi::showProductPicture()
{
    const StockPictures pictures(m_session.ctx.programyolu);
    const QString code = stockCards().fromDataset(dataset()).text(stokcol::kStokNo);
    // The product picture is the one without "-1"; a placeholder that cannot be read leaves the tab as it was.
    const QPixmap picture(pictures.shown(pictures.productPicture(code)));
    if (!picture.isNull()) img_urun->setPixmap(picture);
}

bool Tfrm_stok_girisi::btn_kameraClick()
{
    // The camera needs a stored card as well as the right. This refuses without a message, unlike
    // the commands that go through frame().require.
    if (!rights().has(Right::EKVERIGIR) || currentKey() == 0) return false;
    const QString code = m_fields.text(stokcol::kStokNo);
    if (!openWindow(shell::CameraWindowRequest{QStringLiteral("Stok"), code})) return false;
    const StockPictures pictures(m_session.ctx.programyolu);
    // The picture file may have changed through the camera window, so it is read again once
    // openWindow has returned.
    setCardPicture(QPixmap(pictures.shown(pictures.cardPicture(code))));
    return true;
}

// Opens the serial number window with a line prepared from the current card. The tests come in
// order: with no card nothing happens and no message about rights appears.
void Tfrm_stok_girisi::SeriNo1Click()
{
    const StockCard card = stockCards().fromDataset(dataset());
    if (card.key == 0) return;
    if (!frame().require(Right::OZELYETKI2, QStringLiteral(".(Yetki:özelyetki2)"))) return;
    SerialWindowRequest request;
    SerialInputs& in = request.line;
    in.serino_islemturu = QStringLiteral("GİRİŞ");
    in.serino_tarih = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The command starts from a card alone, with no account or document at hand, so the account,
    // document and description fields all get the same fixed word.
    in.serino_carikod = in.serino_cariunvan = in.serino_evrakno = in.serino_evrakturu = in.serino_aciklama =
        QStringLiteral("DEVİR");
    in.serino_evrakkayitno = QStringLiteral("999999");
    in.serino_sirketkodu = m_session.ctx.aktifsirketkodu;
    in.serino_stokno = card.text(stokcol::kStokNo);
    in.serino_malzemeadi = card.text(stokcol::kMalzemeAdi);
    in.serino_marka = card.text(stokcol::kMarka);
    in.serino_miktar = 1;
    request.newestFirst = false;
    openWindow(request);
}

void Tfrm_stok_girisi::OzelSatisSozlesmeleri1Click()
{
    // Every account's conditions, through the window's own gate.
    openWindow(AccountPriceListRequest{});
}

// ---- code change, field propagation and the card's ledger ----

std::optional<QString> Tfrm_stok_girisi::ask(const QString& caption, const QString& prompt, const QString& preset)
{
    // When inputText is set it answers instead of the dialog. In both cases an empty result means
    // cancelled, while an accepted but blank entry comes back as an empty text; callers can tell
    // the two apart.
    if (inputText) return inputText(caption, prompt, preset);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, preset, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// Prefers a state handed in from outside, so windows given the same object share one unlocked
// state; without it the window keeps a state for itself.
ManagerCodeState& Tfrm_stok_girisi::codes()
{
    return managerCodes ? *managerCodes : *m_ownCodes;
}

void Tfrm_stok_girisi::reportOutcome(const shell::RecordOutcome& outcome)
{
    // No message means silence, for failures too, and then the focus does not move either.
    if (outcome.message.isEmpty()) return;
    if (outcome.done()) {
        messages().information(outcome.message);
        return;
    }
    messages().warning(outcome.message);
    if (!outcome.field.isEmpty())
        if (QWidget* w = m_fields.field(outcome.field)) w->setFocus();
}

// Changes the code of a stored card while browsing. The old code is taken from the list row and
// also offered as the preset, and the list is reopened by key because the code is no longer the
// same. The result is reported last, over the refreshed list.
void Tfrm_stok_girisi::StokKoduDegistir1Click()
{
    const StockCard card = stockCards().fromDataset(dataset());
    if (card.key == 0 || !isRecordLocked() || !StockCodeChange::mayRun(rights())) return;
    if (!messages().question(StockCodeChange::kAskChange)) return;
    const QString oldCode = card.text(stokcol::kStokNo);
    const std::optional<QString> typed = ask(StockCodeChange::kInputCaption, kInputLabel, oldCode);
    if (!typed) return;
    const shell::RecordOutcome outcome =
        StockCodeChange(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
            .rename(card.key, oldCode, *typed);
    if (outcome.done()) openList(card.key);
    reportOutcome(outcome);
}

// Passes one field of the card on to its movements. The code comes from the stored row, as that is
// what the movements are found by, while the value comes from the box.
void Tfrm_stok_girisi::propagateField(const PropagatedField& field)
{
    const StockCard card = stockCards().fromDataset(dataset());
    if (card.key == 0 || !StockCodeChange::mayRun(rights())) return;
    if (!messages().question(field.question)) return;
    // The value as the box shows it, typed but unsaved text included.
    reportOutcome(StockCodeChange(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                      .propagate(field, card.text(stokcol::kStokNo), m_fields.text(field.cardColumn)));
}

// The caption names the sales account, yet four are passed on: sales and purchase, each with its
// VAT account. The two return accounts of the same tab are not included. The texts can be read
// even if the ledger tab has not been opened, because m_fields keeps them.
void Tfrm_stok_girisi::SatisMuhasebeKodu1Click()
{
    const StockCard card = stockCards().fromDataset(dataset());
    if (card.key == 0 || !StockCodeChange::mayRun(rights())) return;
    if (!messages().question(StockCodeChange::kAskAccounts)) return;
    CardLedgerAccounts accounts;
    accounts.SATISMUHASEBEKODU = m_fields.text(QStringLiteral("SATISMUHASEBEKODU"));
    accounts.SATISKDVMUHASEBEKODU = m_fields.text(QStringLiteral("SATISKDVMUHASEBEKODU"));
    accounts.ALIMMUHASEBEKODU = m_fields.text(QStringLiteral("ALIMMUHASEBEKODU"));
    accounts.ALIMKDVMUHASEBEKODU = m_fields.text(QStringLiteral("ALIMKDVMUHASEBEKODU"));
    reportOutcome(StockCodeChange(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                      .propagateAccounts(card.text(stokcol::kStokNo), accounts));
}

void Tfrm_stok_girisi::YoneticiKodu1Click()
{
    // Locked before the prompt, so an earlier unlock does not carry over while a new code is asked
    // for. A cancelled prompt is passed on as an empty text and checked like any other entry.
    codes().lock(StockManagerCodes::Code::LedgerDeletion);
    const std::optional<QString> typed =
        ask(StockManagerCodes::kInputCaption, StockManagerCodes::kInputPrompt, StockManagerCodes::kInputPreset);
    if (!codes().enter(StockManagerCodes(m_session.ctx.programyolu), StockManagerCodes::Code::LedgerDeletion,
                       typed.value_or(QString())))
        messages().warning(StockManagerCodes::kWrongCode);
}

// Deletes one movement row of the card shown in the ledger view. Either an entered manager code or
// sufficient rights count as unlocked; deleteRow gets that flag together with the rights.
void Tfrm_stok_girisi::deleteLedgerRow(Direction side, qint64 kayitNo)
{
    const QString code = ledgerView->code();
    const bool unlocked =
        codes().isUnlocked(StockManagerCodes::Code::LedgerDeletion) || StockManagerCodes::opensWithoutCode(rights());
    shell::RecordOutcome outcome;
    runReportingErrors(messages(), [&] {
        outcome = StockCardMovements(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                      .deleteRow(kayitNo, code, side, rights(), unlocked);
    });
    // currentKey() is evaluated before openList reopens the dataset, so the same card is found
    // again. Reopening also refreshes its totals and ledger.
    if (outcome.done()) openList(currentKey());
    reportOutcome(outcome);
}

// Opens the document behind the selected ledger row. The row's operation type, document number,
// date, account and movement code are handed over to find it. Returns false if no row is selected,
// nothing is found or the lookup fails.
bool Tfrm_stok_girisi::goToDocument(Direction side)
{
    Dataset& rows = ledgerView->rows(side);
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0) return false;
    std::optional<SourceDocument> source;
    runReportingErrors(messages(), [&] {
        source = StockCardMovements(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                     .sourceDocument(
                         rows.asString(QStringLiteral("ISLEMCINSI")), rows.asString(QStringLiteral("EVRAKNO")),
                         rows.value(QStringLiteral("ISLEMTARIHI")).toDateTime(),
                         rows.asString(QStringLiteral("CARIKODU")), rows.asString(QStringLiteral("STOKHAREKETKODU")));
    });
    if (!source) return false;
    if (source->kind == SourceDocument::Kind::Invoice) {
        invoicing::InvoiceWindowRequest invoice;
        invoice.invoice = source->key;
        return openWindow(invoice);
    }
    if (source->kind == SourceDocument::Kind::Production) return openWindow(shell::ProductionOrderRequest{source->key});
    if (source->kind == SourceDocument::Kind::Subcontract) return openWindow(shell::SubcontractingRequest{source->key});
    // Last branch without a test: every kind not handled above ends up as a delivery note, so a
    // new kind needs its own line before this one.
    return openWindow(orders::DeliveryNoteWindowRequest{source->key});
}

// The side is ignored: both grids open the same movement list, which is limited by company and
// stock code.
bool Tfrm_stok_girisi::openMovementList(Direction)
{
    const QString code = ledgerView->code();
    if (code.isEmpty()) return false;
    StockMovementsRequest request;
    request.sirketkodu = m_session.ctx.aktifsirketkodu;
    request.stokno = code;
    return openWindow(request);
}

void Tfrm_stok_girisi::YuruyenBakiye1Click()
{
    const QString code = ledgerView->code();
    if (code.isEmpty()) return;
    runReportingErrors(messages(), [&] {
        StockCardMovements(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
            .runningBalance(code);
    });
    // The card row itself is not read again; only the ledger is, so that the new balances appear.
    // This happens after a reported error as well.
    ledgerView->showCard(code, stockCards().fromDataset(dataset()).values);
}

// Replaces the first sales price in the box by its value without VAT. It needs an unlocked card,
// and nothing is stored until the user saves. Running it twice takes the VAT off twice, since the
// result replaces its own input.
void Tfrm_stok_girisi::KdvDus1Click()
{
    if (isRecordLocked()) return;
    const double price = displayformat::parseNumber(m_fields.text(stokcol::kSatisFiyati1));
    const double kdv = displayformat::parseNumber(m_fields.text(stokcol::kKdv));
    // The number is written with up to 15 significant digits and a decimal comma: a net of
    // 84.7457627118644 becomes "84,7457627118644". QString::number writes a point whatever the
    // locale, hence the replacement.
    const double net = StockCardService::kdvsizFiyat(price, kdv);
    // Every digit the division gives; the save stores it as typed.
    m_fields.setText(stokcol::kSatisFiyati1, QString::number(net, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
}

shell::ReportOutputs& Tfrm_stok_girisi::outputs()
{
    return sharedCommands().outputs();
}

// Describes the current card for the file attachments. The account fields carry the stock code and
// name here, and a card named "Vida" gets the description "Vida İsimli Stok Kartı".
std::optional<shell::AttachmentTarget> Tfrm_stok_girisi::attachmentTarget()
{
    Dataset& cards = dataset();
    if (!cards.isOpen() || cards.isEmpty() || cards.currentRow() < 0) return std::nullopt;
    shell::AttachmentTarget record;
    record.evrakkayitno = cards.value(stokcol::kKayitNo).toLongLong();
    record.evrakturu = QStringLiteral("Stok");
    record.carikod = cards.asString(stokcol::kStokNo);
    record.cariunvan = cards.asString(stokcol::kMalzemeAdi);
    record.aciklama = record.cariunvan + QStringLiteral(" İsimli Stok Kartı");
    return record;
}

// Builds the full list statement again instead of using the open rows, so the report does not
// follow a selection brought in by showCards.
std::optional<columns::ListStatement> Tfrm_stok_girisi::reportRows()
{
    return StockCardService::cardList(context());
}

bool Tfrm_stok_girisi::BakiyeliStokRaporu1Click()
{
    const QString code = ledgerView->code();
    if (code.isEmpty()) return false;
    return outputs().printLayout(
        StockMovementReports::kFixedForm,
        StockCardMovements(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
            .allRows(code));
}

// Recounts the cards from the current one downwards, so the user decides by the selected row how
// much work is done.
void Tfrm_stok_girisi::KalanStokGuncelle1Click()
{
    if (!rights().has(Right::OZELYETKI1) || !isRecordLocked()) return;
    Dataset& cards = dataset();
    if (!cards.isOpen() || cards.isEmpty() || cards.currentRow() < 0) return;
    // Rows may still be waiting to be fetched; without this, rowCount could end the loop before
    // the real end of the list.
    cards.fetchAll();
    // The codes are collected first, and the recount then works on this copy, not on the dataset.
    // With ten cards and current row 3, rows 3 to 9 are listed, seven in all, each with the
    // company code of its own row.
    QList<std::pair<QString, QString>> listed;
    const int code = cards.fieldIndex(stokcol::kStokNo);
    const int company = cards.fieldIndex(QStringLiteral("SIRKETKODU"));
    // From the current card to the end of the list; the cards above stay as they are.
    for (int row = cards.currentRow(); row < cards.rowCount(); ++row)
        listed.append({cards.value(row, code).toString(), cards.value(row, company).toString()});
    // Taken before the list is reopened so that the view returns to the card the recount started
    // from, also after a reported error.
    const qint64 key = currentKey();
    runReportingErrors(messages(), [&] {
        StockCardMovements(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
            .recountCards(listed);
    });
    openList(key);
}

}  // namespace nor::stock
