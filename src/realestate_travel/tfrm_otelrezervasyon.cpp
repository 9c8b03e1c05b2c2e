/*
 * Keeps one hotel booking in bound boxes and takes it through entry, pricing, saving, copying and
 * invoicing, with the rules themselves in HotelBook, HotelPrices and HotelInvoicing. Handlers that
 * change the booking return at once while it is locked; otherwise they pass a function to edit(),
 * which works on the booking's values. Searching, narrowing the list and copying need the
 * opposite, a locked booking, because they move or replace the current row. The constructor builds
 * the tabs, their boxes and the commands and finally sets the booking tabs and the list into an
 * entry page; loadData then opens the list at the key given to the constructor. Where a picker
 * function such as pickAccount is set, it answers in place of the program's own window.
 */
#include "tfrm_otelrezervasyon.h"

#include "accountpicker.h"
#include "bookingreport.h"
#include "commandbar.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "distinctvaluequery.h"
#include "hotelinvoicing.h"
#include "hotelmails.h"
#include "hotelposting.h"
#include "hotelprices.h"
#include "invoicepicker.h"
#include "invoicepostingerror.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "priceagreementpicker.h"
#include "reportpreviewwindow.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/messagingrequests.h"
#include "requests/realestaterequests.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "tfrm_farkliolan.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_rezervasyonraporlari.h"
#include "tfrm_stokadi_arama.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

const QString Tfrm_otelrezervasyon::kCopyWhileOpen =
    QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString Tfrm_otelrezervasyon::kNoCustomer = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

namespace {

/// Counts, nights and rates show without a money pattern.
bool isCountHotel(const QString& column)
{
    // The answer is negated for the last argument of m_boxes.add. KALINANGUN is listed, so its box
    // is added with false and shows a plain number; ODAFIYATITL is not, so its box is added with
    // true. A new count or rate column has to be added here to lose the money pattern.
    static const QStringList counts{"CARIYASI", "KALINANGUN", "ODASAYISI", "EKYATAK", "YETISKIN",
                                    "COCUK",    "BEBEK",      "KDVORANI",  "USDKURU", "EUROKURU"};
    return counts.contains(column);
}

/// Leaving one of these boxes while the window is open recomputes the totals.
const QStringList kPricedHotel{"KALINANGUN",        "ODASAYISI",          "ODAFIYATITL",
                               "ODAFIYATIUSD",      "ODAFIYATIEURO",      "KDVORANI",
                               "OTELBIRIMFIYATITL", "OTELBIRIMFIYATIUSD", "OTELBIRIMFIYATIEURO"};

/// The boxes whose earlier values a double-click offers.
const QStringList kEarlierValues{"TUROPERATORU", "URUNGRUPNO", "GRUPNO",        "REZERVASYONTURU", "SATISTEMSILCISI",
                                 "ODATURU",      "ODATIPI",    "PANSIYONTIPI",  "OTELNOTU",        "TRFNOTU",
                                 "INTERNNOTU",   "CARIUYRUGU", "CARIGELISYERI", "CARIDONUSYERI",   "CARIILCE",
                                 "CARIIL",       "ODANO",      "VOUCHERNO"};

/// The list leaves out the company, the user and the posting link nobody writes.
const QStringList kHiddenHotel{"SIRKETKODU", "KULLANICI", "DEGISTIRMETARIHI", "EVRAKKAYITNO", "EVRAKCINSI", "KILIT"};

/// The lines of a text file in the program folder; empty when there is none.
QStringList linesOf(const QString& folder, const QString& name)
{
    QFile file(folder + QLatin1Char('/') + name);
    // The folder has to be tested as well: with an empty one the path would be "/" plus the name,
    // a file in the root of the drive. A missing file gives an empty list and no message.
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList out;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Blank lines are dropped after trimming, so a line break at the end of the file adds no
        // empty choice.
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty()) out << line;
    }
    return out;
}

// Each name asked for gets an entry under that same name, so the functions that take the card can
// look up its fields without knowing the picker's row type.
QVariantHash cardOf(const shell::PickedRow& row, std::initializer_list<const char*> columns)
{
    QVariantHash card;
    for (const char* c : columns) card.insert(QString::fromLatin1(c), row.value(QString::fromLatin1(c)));
    return card;
}

}  // namespace

// Static because the constructor passes the result to the base class before this object's own
// members exist.
shell::ModuleWindowDefinition Tfrm_otelrezervasyon::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = HotelBook::kModule;
    d.windowKey = HotelBook::kModule;
    d.caption = QStringLiteral("OTEL REZERVASYON");
    d.texts.saved = HotelBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Rezervasyon Kaydını Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_otelrezervasyon::Tfrm_otelrezervasyon(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : BookingWindow(session, messages, windowDefinition(), HotelBook::records(), parent), m_startKey(key)
{
    setObjectName(kWindowClass);
    addTabs();

    // The order of the calls fixes the tabs: the general page comes first, and newRecord relies on
    // that when it turns to index 0. Both page builders must also run before the handlers below,
    // which name columns in m_boxes. buildPages comes last, since it moves the finished tabs into
    // the entry page.
    buildGeneralPage(page(QStringLiteral("Genel Bilgiler")));
    buildInvoicePage(page(QStringLiteral("Fatura Bilgileri")));
    buildCommands();
    buildPages();

    // Changed dates work out the nights again, while the boxes in kPricedHotel work out the
    // totals. Both run on leaving a box, not at each key stroke.
    onLeaving({QStringLiteral("GIRISTARIHI"), QStringLiteral("CIKISTARIHI")}, [this] { takeNights(); });
    onLeaving(kPricedHotel, [this] { recompute(); });
    // The price boxes look up an agreement; the others offer their earlier values.
    const QHash<QString, HotelPrices::Currency> priceBoxes{
        {QStringLiteral("ODAFIYATITL"), HotelPrices::Currency::TL},
        {QStringLiteral("ODAFIYATIUSD"), HotelPrices::Currency::USD},
        {QStringLiteral("ODAFIYATIEURO"), HotelPrices::Currency::EURO}};
    // The handler outlives the constructor, so it holds its own copy of priceBoxes. The same map
    // gives the columns to listen to and decides which of the two actions runs.
    m_boxes.onDoubleClick(kEarlierValues + priceBoxes.keys(), [this, priceBoxes](const QString& column) {
        if (priceBoxes.contains(column))
            lookUpPrice(priceBoxes.value(column));
        else
            pickEarlierValue(column);
    });
    // The copy stays at hand: while the booking is open it says why it waits.
    followLock();
}

Tfrm_otelrezervasyon::~Tfrm_otelrezervasyon() = default;

void Tfrm_otelrezervasyon::buildGeneralPage(QWidget* body)
{
    const QString folder = m_session.ctx.programyolu;
    auto* row = new QHBoxLayout(body);
    // Four columns; the stay and its prices share the last one.
    QList<QVBoxLayout*> columnsOfPage;
    for (int i = 0; i < 4; ++i) {
        columnsOfPage << new QVBoxLayout;
        row->addLayout(columnsOfPage.last(), 1);
    }
    // Adds one titled box of fields at the foot of the given page column and returns its form, so
    // that the caller can put buttons or further rows into it. Calling it twice for the same
    // column stacks the boxes.
    const auto group = [&](int column, const QString& title, const QStringList& columns) {
        auto* box = new QGroupBox(title, body);
        auto* form = new QFormLayout(box);
        form->setVerticalSpacing(3);
        for (const QString& c : columns) {
            QStringList items = HotelBook::vocabulary(c);
            // The office's own pick lists, where it keeps them beside the program.
            if (c == QLatin1String("ODEMESEKLI")) {
                // The file replaces the built-in choices only when it holds at least one line; a
                // missing or blank file leaves the vocabulary in place.
                if (const QStringList own = linesOf(folder, QStringLiteral("ODEMESEKLI.txt")); !own.isEmpty())
                    items = own;
            } else if (c == QLatin1String("SATISTEMSILCISI")) {
                // Here the file is the sole source: without it the box has no choices to offer.
                items = linesOf(folder, QStringLiteral("ILGILI.txt"));
            }
            QWidget* w = m_boxes.add(box, c, items, !isCountHotel(c));
            // Long notes and addresses do not widen the page; they scroll inside their box.
            w->setMinimumWidth(60);
            form->addRow(m_boxes.caption(c), w);
        }
        columnsOfPage.at(column)->addWidget(box);
        return form;
    };
    // A code box, read-only, with its picker button beside it.
    const auto withButton = [&](QFormLayout* form, const QString& column, QPushButton*& button, const char* name,
                                const QString& hint) {
        // The cast result is used without a test, so the column must already be on the page and
        // have a QLineEdit as its box.
        qobject_cast<QLineEdit*>(m_boxes.box(column))->setReadOnly(true);
        // button is a reference to the member pointer, so btn_carikod and btn_carikod2 are set by
        // the time they are connected at the end of the function.
        button = addPickerButton(form, column, name, hint);
    };
    group(0, QStringLiteral("Rezervasyon"),
          {"VOUCHERNO", "REZERVASYONNO", "URUNGRUPNO", "GRUPNO", "REZERVASYONTURU", "TUROPERATORU", "SATISTARIHI",
           "SONUC", "KONFIRME", "SATISTEMSILCISI", "ODEMESEKLI", "VOUCHERACIKLAMASI"});
    QFormLayout* customer = group(1, QStringLiteral("Müşteri"),
                                  {"CARIKOD", "CARIUNVAN", "CARIADRES", "CARIIL", "CARIILCE", "CARITEL", "CARICEPTEL",
                                   "CARIEMAIL", "CARITCKIMLIKNO", "CARIYASI", "CARIDOGUMTARIHI", "CARICINSIYET",
                                   "CARIUYRUGU", "CARIGELISYERI", "CARIDONUSYERI"});
    withButton(customer, QStringLiteral("CARIKOD"), btn_carikod, "btn_carikod",
               QStringLiteral("Müşteri Carı Kart Arama"));
    qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("CARIUNVAN")))->setReadOnly(true);
    QFormLayout* hotel = group(2, QStringLiteral("Otel"),
                               {"OTELKOD", "OTELADI", "OTELADRES", "OTELIL", "OTELILCE", "OTELTEL", "OTELEMAIL",
                                "OTELNOTU", "TRFNOTU", "INTERNNOTU"});
    withButton(hotel, QStringLiteral("OTELKOD"), btn_carikod2, "btn_carikod2", QStringLiteral("Otel Arama"));
    qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("OTELADI")))->setReadOnly(true);
    group(3, QStringLiteral("Konaklama"),
          {"GIRISTARIHI", "CIKISTARIHI", "KALINANGUN", "ODASAYISI", "ODANO", "ODATURU", "ODATIPI", "PANSIYONTIPI",
           "EKYATAK", "YETISKIN", "COCUK", "BEBEK"});
    QFormLayout* prices = group(3, QStringLiteral("Oda Fiyatı"),
                                {"ODAFIYATITL", "ODAFIYATIUSD", "ODAFIYATIEURO", "OTELBIRIMFIYATITL",
                                 "OTELBIRIMFIYATIUSD", "OTELBIRIMFIYATIEURO", "PARABIRIMI", "USDKURU", "EUROKURU"});
    // "Kdv % - Tutarı": the customer's VAT rate and the VAT amount it makes, side by side.
    auto* vat = new QHBoxLayout;
    const QString rateColumn = QStringLiteral("KDVORANI");
    // The rate and its amount are added by hand because group() makes one row per column and these
    // two share one. Their parent is the price group's own box, taken from the form.
    QWidget* rate = m_boxes.add(prices->parentWidget(), rateColumn, HotelBook::vocabulary(rateColumn), false);
    rate->setMaximumWidth(70);
    vat->addWidget(rate);
    vat->addWidget(m_boxes.add(prices->parentWidget(), QStringLiteral("KDVTUTARI")), 1);
    // Rows 0 to 5 are the six price boxes and row 6 is PARABIRIMI, so the VAT row goes between
    // them. Adding or removing a price column above changes this number.
    prices->insertRow(6, QStringLiteral("Kdv % - Tutarı"), vat);
    // Added after all groups are in place: the stretch takes the spare height below them and keeps
    // them at the top.
    for (QVBoxLayout* c : columnsOfPage) c->addStretch(1);
    connect(btn_carikod, &QPushButton::clicked, this, [this] { pickCustomer(); });
    connect(btn_carikod2, &QPushButton::clicked, this, [this] { pickHotel(); });
}

void Tfrm_otelrezervasyon::buildInvoicePage(QWidget* body)
{
    auto* row = new QHBoxLayout(body);
    // Unlike the general page, each group here takes a page column of its own, and the choices
    // come from the vocabulary alone.
    const auto group = [&](const QString& title, const QStringList& columns) {
        auto* box = new QGroupBox(title, body);
        auto* form = new QFormLayout(box);
        form->setVerticalSpacing(3);
        for (const QString& c : columns) {
            QWidget* w = m_boxes.add(box, c, HotelBook::vocabulary(c), !isCountHotel(c));
            w->setMinimumWidth(60);
            form->addRow(m_boxes.caption(c), w);
        }
        row->addWidget(box, 1);
        return form;
    };
    QFormLayout* invoice = group(QStringLiteral("Fatura"), {"FATURANO", "FATURATARIHI", "VADETARIHI", "CARIVDAIRESI",
                                                            "CARIVNO", "STOKKODU", "STOKADI"});
    // The stock code is chosen from the stock cards, not typed.
    qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("STOKKODU")))->setReadOnly(true);
    BitBtn8 = addPickerButton(invoice, QStringLiteral("STOKKODU"), "BitBtn8", QStringLiteral("Stok Kart Arama"));
    btn_numuneara = new QPushButton(QStringLiteral("Fatura Bul"), body);
    btn_numuneara->setObjectName(QStringLiteral("btn_numuneara"));
    btn_numuneara->setAutoDefault(false);
    // The empty label puts the button under the boxes instead of under the captions.
    invoice->addRow(QString(), btn_numuneara);
    BitBtn7 = new QPushButton(QStringLiteral("Faturalaştır"), body);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setAutoDefault(false);
    invoice->addRow(QString(), BitBtn7);
    group(QStringLiteral("Müşteri Tutarları"), {"GENELTOPLAMTL", "TOPLAMTUTAR", "GENELTOPLAMUSD", "GENELTOPLAMEURO"});
    group(QStringLiteral("Otel Tutarları"),
          {"OTELGENELTOPLAMTL", "OTELTOPLAMTUTAR", "OTELKDVTUTARI", "OTELGENELTOPLAMUSD", "OTELGENELTOPLAMEURO"});
    // Two of these are also written by invoiceBooking, which sets MUSTERIFKESILDIMI to "E" and
    // MCHATSINMI to "H".
    group(QStringLiteral("Durum"),
          {"MCHATSINMI", "OCHATSINMI", "MUSTERIFKESILDIMI", "OTELFGELDIMI", "OTELFISLENDIMI", "OTELEODEMEYAPILDIMI"});
    connect(BitBtn8, &QPushButton::clicked, this, [this] { pickService(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { invoiceBooking(); });
    connect(btn_numuneara, &QPushButton::clicked, this, [this] { findInvoice(); });
}

void Tfrm_otelrezervasyon::buildPages()
{
    // "Hesap Makinesi" beside the booking's tabs works whether a booking is open or not.
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* calculatorRow = new QHBoxLayout(body);
    auto* calculator = new shell::Tfrm_hesapmakinesi(body);
    calculator->setObjectName(QStringLiteral("pnl_hesapmakinesi"));
    // The calculator is a window of its own elsewhere; the plain widget flag makes it part of the
    // tab. Setting window flags hides a widget in Qt, so show() has to follow.
    calculator->setWindowFlags(Qt::Widget);
    calculatorRow->addWidget(calculator, 0, Qt::AlignLeft | Qt::AlignTop);
    calculator->show();
    PageControl1->addTab(scroll, QStringLiteral("Hesap Makinesi"));

    // Two pages: "Rezervasyon Girişi", the booking's tabs over the list of bookings, and
    // "Rezervasyon Raporları", the bookings found by the report's criteria.
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // Without a vertical layout at the top there is no slot to put the two pages in, and the tabs
    // and the list stay where the frame placed them.
    if (!main) return;
    pgc_sayfalar = new QTabWidget(this);
    pgc_sayfalar->setObjectName(QStringLiteral("pgc_sayfalar"));
    auto* entry = new QWidget(pgc_sayfalar);
    entry->setObjectName(QStringLiteral("RezervasyonGirisi"));
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    // The new pages must take the slot while PageControl1 is still in the main layout. Adding it
    // to the entry page first would remove it from there and leave nothing to replace.
    main->replaceWidget(PageControl1, pgc_sayfalar);
    // Stretch 3 here and 1 for the list divide the spare height three to one between the booking's
    // tabs and the list.
    column->addWidget(PageControl1, 3);
    if (grid) {
        main->removeWidget(grid);
        column->addWidget(grid, 1);
    }
    pgc_sayfalar->addTab(entry, QStringLiteral("Rezervasyon Girişi"));
    // The report is created inside this function, with the page as its parent, so the member
    // reports must not be used before the function has run.
    addDeferredPage(pgc_sayfalar, QStringLiteral("Rezervasyon Raporları"), [this](QWidget* page) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        reports = new Tfrm_rezervasyonraporlari(m_session, messages(), page);
        reports->setWindowFlags(Qt::Widget);
        // A maximised state has a meaning for a top-level window only, so it is cleared for the
        // report embedded in the page.
        reports->setWindowState(Qt::WindowNoState);
        pageLayout->addWidget(reports);
        // Its keys act while the page has the focus; the window's own keep theirs.
        for (QAction* a : reports->findChildren<QAction*>()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Its "Kapat" brings the entry page back; the report, hidden as it closes, is there again next time.
        connect(reports, &QDialog::finished, this, [this] {
            pgc_sayfalar->setCurrentIndex(0);
            // The zero timer puts the show off until the closing has run its course and control is
            // back in the event loop. With reports as the context object, the call is dropped if
            // the report is destroyed in the meantime.
            QTimer::singleShot(0, reports, [this] { reports->show(); });
        });
        reports->show();
    });
    // The entry page lists every booking again; a booking opened for entry shows there.
    connect(pgc_sayfalar, &QTabWidget::currentChanged, this, [this](int index) {
        // The lock test keeps the list from being opened again under a booking in entry, which
        // would move the current row away from it. With no record the key is 0, and openList then
        // looks for none.
        if (index == 0 && isRecordLocked())
            openList(hasRecord() ? dataset().asString(QStringLiteral("KAYITNO")).toLongLong() : 0);
    });
    // Whatever unlocks a booking brings the entry page forward, since the boxes to fill in are
    // there.
    connect(&frame(), &shell::RecordFrame::lockChanged, pgc_sayfalar, [this](bool locked) {
        if (!locked) pgc_sayfalar->setCurrentIndex(0);
    });
}

void Tfrm_otelrezervasyon::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni Kayit"), QStringLiteral("Değiştir F4"), QStringLiteral("İptal F3"),
                         QStringLiteral("Kayit Sil"), QStringLiteral("Kayit Sil Ctrl+Del")});
    SpeedButton3 = barButton(bar, "SpeedButton3", QStringLiteral("Kopyasını Oluştur"), {}, [this] { copyBooking(); });
    btn_ara = barButton(bar, "btn_ara", QStringLiteral("Rezervasyon Kaydı Ara"), QStringLiteral("Kayıt Bul Ctrl+F"),
                        [this] { findBooking(); });
    BitBtn4 = barButton(bar, "BitBtn4", QStringLiteral("Voucher Formu Yazdır"), {}, [this] { printVoucher(); });
    // No click handler is given here; linkWindow below ties the button to the window it opens.
    btn_cari = barButton(bar, "btn_cari", QStringLiteral("Cari Kartlar"),
                         QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme"), {});
    linkWindow(btn_cari, accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    btn_carihareket = barButton(bar, "btn_carihareket", QStringLiteral("C.H"), QStringLiteral("Carı Hareketler"),
                                [this] { openCustomerLedger(); });
    finishCommandBar(bar, QStringLiteral("Kapat Ctrl+K"), true);

    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    DosyaYonetimi1 = shell::addWindowCommand(this, tools, QStringLiteral("Dosya Yönetimi"), QKeySequence(),
                                             [this] { DosyaYonetimi1Click(); });
    tools->addAction(Notlar1);
    // The booking by e-mail, to the hotel and to the customer, in the e-mail window.
    for (const auto& [caption, name, kind] :
         {std::tuple{"Otele E-mail olarak Gönder", "GelendosyayevirmeneEmailolarakGnder1", HotelMails::Kind::Hotel},
          std::tuple{"Müşteriye E-mail olarak Gönder", "kandosyayMteriyeEmailolarakGnder1",
                     HotelMails::Kind::Customer}}) {
        QAction* item = tools->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        // The request is put together when it is wanted, from the booking shown at that moment,
        // not when the menu is built. k = kind copies the loop's value, because the menu item
        // outlives the loop.
        linkWindow(item, shell::EmailWindowRequest::kWindowClass, [this, k = kind] {
            return shell::WindowRequest(HotelMails::mail(k, m_boxes.shown(), m_session.ctx));
        });
    }
    menuBar->insertMenu(Diger1->menuAction(), tools);

    // The frame's "Arama" (Ctrl+F) is this window's booking search.
    Arama1->setText(QStringLiteral("Rezervasyon Kayıt Bul"));
    takeCommand(Arama1, [this] { findBooking(); });
    // This local menu hides the member reports for the rest of the function.
    auto* reports = new QMenu(QStringLiteral("Raporlar"), this);
    RezervasyonRaporlari1 = reports->addAction(QStringLiteral("Rezervasyon Raporları"));
    RezervasyonRaporlari1->setObjectName(QStringLiteral("RezervasyonRaporlari1"));
    linkWindow(RezervasyonRaporlari1, shell::BookingReportRequest::kWindowClass,
               [] { return shell::WindowRequest(shell::BookingReportRequest{}); });
    reports->addSeparator();
    using Shared = HotelBook::Shared;
    // The actions go into sharedLists in this order: customer, hotel, group, product group,
    // voucher. Code that picks one by index depends on it.
    for (const auto& [column, caption] : {std::pair{Shared::Customer, "Bu Müşteriye Ait Tüm Rezervasyonlar"},
                                          std::pair{Shared::Hotel, "Bu Otele Ait Tüm Rezervasyonlar"},
                                          std::pair{Shared::Group, "Bu Grup No'ya Ait Tüm Rezervasyonlar"},
                                          std::pair{Shared::ProductGroup, "Bu Ürün Grubuna Ait Tüm Rezervasyonlar"},
                                          std::pair{Shared::Voucher, "Bu Voucher No'ya Ait Tüm Rezervasyonlar"}})
        sharedLists << shell::addWindowCommand(this, reports, QString::fromUtf8(caption), QKeySequence(),
                                               [this, c = column] { listSharing(c); });
    menuBar->insertMenu(Diger1->menuAction(), reports);
}

bool Tfrm_otelrezervasyon::findBooking()
{
    // Finding a booking moves the current row, which must not happen while the boxes hold an open
    // one.
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickRecord) {
        key = pickRecord();
    } else {
        shell::PickerWindow picker(m_session, messages(), bookingPickerDefinition(), this);
        picker.setObjectName(QStringLiteral("Tfrm_rezervasyon_ara"));
        if (const std::optional<shell::PickedRow> row = picker.pick()) key = row->integer(QStringLiteral("KAYITNO"));
    }
    if (!key) return false;
    // The list can be closed here when its query failed earlier, since openList reports the error
    // and carries on.
    if (!dataset().isOpen()) openList();
    // A booking outside a narrowed list leaves the current row where it is.
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

bool Tfrm_otelrezervasyon::listSharing(HotelBook::Shared column)
{
    if (!isRecordLocked()) return false;
    // The value is copied out before the same dataset is opened with the new statement. With no
    // current record it is an empty text.
    const QString value = hasRecord() ? dataset().asString(HotelBook::sharedColumn(column)) : QString();
    try {
        // The narrowed list replaces the full one in the dataset and lasts until openList runs
        // again, for instance on coming back to the entry page.
        book().sharing(column, value).openIn(dataset());
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

bool Tfrm_otelrezervasyon::printVoucher()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    // The key comes from the list and the row is read again from the database, so the voucher
    // shows the booking as stored, without changes still in the boxes.
    const qint64 key = dataset().asString(QStringLiteral("KAYITNO")).toLongLong();
    columns::ListStatement rows;
    rows.sql = QStringLiteral("select * from OTELREZERVASYON where KAYITNO = :k and SIRKETKODU = :company");
    rows.params = {{QStringLiteral("k"), key}, {QStringLiteral("company"), m_session.ctx.aktifsirketkodu}};
    // A preview function set from outside is used first. The built-in one runs the window modally,
    // so print and its report stay alive for as long as the window refers to them.
    const std::function<void(shell::LayoutPrint&)> show = preview ? preview : [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, messages(), this);
        window.exec();
    };
    return shell::showPrint<shell::LayoutPrint>(messages(), show, [&] {
        auto print = std::make_unique<shell::LayoutPrint>();
        shell::openCompanyPrint(*print, m_session.db, m_session.db.defaultTransaction(), m_session.ctx.programyolu,
                                m_session.ctx.aktifsirketkodu, kBookingVoucherLayout, rows);
        return print;
    });
}

// Built for each call, so it takes the rights as they are at that moment and keeps no state
// between calls.
HotelBook Tfrm_otelrezervasyon::book() const
{
    return HotelBook(m_session.db, m_session.ctx, rights());
}

void Tfrm_otelrezervasyon::loadData()
{
    // A start key of 0 or less opens the list without looking for a booking.
    openList(m_startKey);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_otelrezervasyon::openList(qint64 key)
{
    try {
        // Opens the full list, which also ends a narrowing left by listSharing. The headings are
        // set after it, because they apply to the columns of the opened result.
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        captionList(kHiddenHotel);
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

RecordOutcome Tfrm_otelrezervasyon::newRecord()
{
    qint64 key = 0;
    // The key is fetched before the boxes are touched, so a database error leaves what they show
    // as it was.
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    m_boxes.fill(book().newBooking(key));
    PageControl1->setCurrentIndex(0);
    // A booking starts with its customer.
    pickCustomer();
    return RecordOutcome::ok();
}

std::optional<QVariantHash> Tfrm_otelrezervasyon::chooseAccount(bool hotel)
{
    // A function set in pickAccount gets the same hotel flag and has to return a card keyed by the
    // column names listed below.
    if (pickAccount) return pickAccount(hotel);
    accounts::AccountPickRequest request;
    request.caption = hotel ? QStringLiteral("OTEL Seciniz") : QStringLiteral("Rezarvasyon İçin Müşteri-Firma Seciniz");
    // The hotel search is limited to cards of this kind; the customer search sets no limit, so a
    // firm of another kind can be chosen as well.
    if (hotel) request.kayitturu = QStringLiteral("OTEL");
    const std::optional<accounts::AccountPick> chosen = accounts::pickAccount(m_session, messages(), this, request);
    if (!chosen) return std::nullopt;
    // One set of columns serves both takeCustomer and takeHotel. A field that either of them is to
    // read from the card has to be named here.
    return cardOf(chosen->row, {"CARIKOD", "FIRMA_ADI", "ADRES", "ILCE", "IL", "V_DAIRESI", "V_NO", "TEL1", "CEP_TEL",
                                "ILGILI", "E_MAIL", "KDVORANI", "ULKE", "TCKIMLIKNO", "DOGUMTARIHI"});
}

bool Tfrm_otelrezervasyon::pickCustomer()
{
    // Tested before the picker opens, so no choice is asked for that a locked booking could not
    // take. The other pickers that write into the booking start the same way.
    if (isRecordLocked()) return false;
    const std::optional<QVariantHash> card = chooseAccount(false);
    if (!card) return false;
    return edit([&](RecordValues& r) { HotelBook::takeCustomer(r, *card); });
}

bool Tfrm_otelrezervasyon::pickHotel()
{
    if (isRecordLocked()) return false;
    const std::optional<QVariantHash> card = chooseAccount(true);
    if (!card) return false;
    return edit([&](RecordValues& r) { HotelBook::takeHotel(r, *card); });
}

bool Tfrm_otelrezervasyon::pickService()
{
    if (isRecordLocked()) return false;
    std::optional<std::pair<QString, QString>> stock;
    if (pickStock) {
        stock = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
        // Just the stock number and the name are carried over, the same pair a function set in
        // pickStock returns.
        if (const std::optional<shell::PickedRow> row = picker.pick())
            stock = std::pair{row->text(QStringLiteral("STOKNO")), row->text(QStringLiteral("MALZEMEADI"))};
    }
    if (!stock) return false;
    return edit([&](RecordValues& r) { HotelBook::takeStock(r, stock->first, stock->second); });
}

bool Tfrm_otelrezervasyon::pickEarlierValue(const QString& column)
{
    return takeEarlierValue(column, [&] {
        shell::DistinctValueRequest request;
        request.tablo = QStringLiteral("OTELREZERVASYON");
        request.alan = column;
        // The voucher number looks for the numbers holding what the box shows.
        if (column == QLatin1String("VOUCHERNO"))
            if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(column))) request.benzer = e->text().trimmed();
        return request;
    });
}

bool Tfrm_otelrezervasyon::takeNights()
{
    // Focus also leaves a box while the booking is locked, for instance when tabbing through it;
    // without this test a mere look at a record would change its values.
    if (isRecordLocked()) return false;
    return edit([](RecordValues& r) { HotelPrices::takeNights(r); });
}

bool Tfrm_otelrezervasyon::recompute()
{
    if (isRecordLocked()) return false;
    return edit([](RecordValues& r) { HotelPrices::totals(r); });
}

bool Tfrm_otelrezervasyon::lookUpPrice(HotelPrices::Currency currency)
{
    if (isRecordLocked()) return false;
    // The hotel and stock codes are read from the boxes, so a code picked a moment ago counts
    // before it is saved. If the boxes cannot be read, the search does not start.
    const std::optional<RecordValues> booking = m_boxes.read(messages());
    if (!booking) return false;
    const QString hotel = booking->text(QStringLiteral("OTELKOD")).trimmed();
    const QString stock = booking->text(QStringLiteral("STOKKODU")).trimmed();
    const std::optional<std::pair<double, double>> prices =
        pickAgreement ? pickAgreement(hotel, stock) : pickPriceAgreement(m_session, messages(), this, hotel, stock);
    if (!prices) return false;
    return edit([&](RecordValues& r) {
        HotelPrices::takeAgreement(r, currency, prices->first, prices->second);
        // The totals follow in the same edit because the new price enters them. Their own trigger,
        // leaving a price box, does not fire for a value set from here.
        HotelPrices::totals(r);
    });
}

bool Tfrm_otelrezervasyon::btn_kaydetClick()
{
    // A locked booking is stored again as it stands: opened for the save, locked after it.
    const bool reopened = isRecordLocked() && hasRecord();
    if (reopened) {
        // Opening the frame directly bypasses the "Değiştir" command, so the right to change is
        // tested here first.
        if (!mayRun(Command::Change)) return false;
        frame().ekraniac();
    }
    const bool saved = RecordWindow::btn_kaydetClick();
    // A locked booking that was opened for this save is locked again and put back when the save
    // does not go through. The second lock test skips this when the save has locked it already. A
    // booking the user had open before has reopened false and stays open for correction.
    if (!saved && reopened && !isRecordLocked()) {
        frame().ekranikilitle();
        afterCancel();
    }
    return saved;
}

RecordOutcome Tfrm_otelrezervasyon::saveRecord(bool isNew)
{
    return saveAsked(HotelBook::kSaveQuestion,
                     [this, isNew](const RecordValues& booking) { return book().save(booking, isNew); });
}

bool Tfrm_otelrezervasyon::copyBooking()
{
    if (!isRecordLocked()) {
        messages().warning(kCopyWhileOpen);
        return false;
    }
    // A copy creates a booking, so it needs the right for a new one and not the right to change.
    if (!hasRecord() || !mayRun(Command::New)) return false;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = book().copy(dataset().asInteger(QStringLiteral("KAYITNO"))); }))
        return false;
    if (!copied.done()) return report(copied);
    // The order matters: openList makes the copy the current row, and only then is the frame
    // unlocked, so the user goes on editing the copy and not the original. The copy is already
    // stored at this point; cancelling the entry does not undo it here.
    openList(copied.key);
    frame().ekraniac();
    messages().information(copied.message);
    return true;
}

bool Tfrm_otelrezervasyon::invoiceBooking()
{
    if (isRecordLocked()) return false;
    // A new booking has a key but no stored record yet, so it has to be saved before an invoice
    // can refer to it.
    if (isNewRecord()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    const std::optional<RecordValues> booking = m_boxes.read(messages());
    if (!booking) return false;
    // An invoiced booking asks two questions, first whether to invoice it again and then the
    // general one; a booking without an invoice asks the second alone. A no to either ends here,
    // before anything is posted.
    if (HotelInvoicing::invoiced(*booking) && !messages().question(HotelInvoicing::kAgain)) return false;
    if (!messages().question(HotelInvoicing::kQuestion)) return false;
    HotelInvoicing::Invoiced invoice;
    try {
        // The booking goes in as the boxes hold it, with changes that are not yet saved. Without
        // an opener there are no events to pass, and a null pointer is handed over.
        invoice = HotelInvoicing(m_session.db, m_session.db.defaultTransaction(), m_session.ctx,
                                 opener() ? opener()->events() : nullptr)
                      .invoice(*booking);
    } catch (const invoicing::InvoicePostingError& e) {
        messages().warning(e.message());
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // As stored: invoiced with the invoice's number and date, and the
    // customer's charge left to the invoice.
    edit([&](RecordValues& r) {
        r.set(QStringLiteral("MUSTERIFKESILDIMI"), QStringLiteral("E"));
        r.set(QStringLiteral("MCHATSINMI"), QStringLiteral("H"));
        r.set(QStringLiteral("FATURANO"), invoice.number);
        r.set(QStringLiteral("FATURATARIHI"), invoice.date);
    });
    messages().information(HotelInvoicing::kDone);
    invoicing::InvoiceWindowRequest request;
    request.invoice = invoice.key;
    // The result is not looked at: the invoice is posted by now, so the method reports success
    // even if its window does not open.
    openWindow(request);
    return true;
}

bool Tfrm_otelrezervasyon::findInvoice()
{
    if (isRecordLocked()) return false;
    std::optional<std::pair<QString, QDateTime>> chosen;
    if (pickInvoice) {
        chosen = pickInvoice();
    } else if (const auto invoice = invoicing::pickInvoice(m_session, messages(), this)) {
        chosen = std::pair{invoice->row.text(QStringLiteral("FATURANO")).trimmed(),
                           invoice->row.value(QStringLiteral("FATURATARIHI")).toDateTime()};
    }
    if (!chosen) return false;
    // This links the booking to an invoice that exists already: it writes the number and date into
    // the boxes and posts nothing.
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("FATURANO"), chosen->first);
        // An invoice without a readable date stores an empty value instead of an invalid date.
        r.set(QStringLiteral("FATURATARIHI"), chosen->second.isValid() ? QVariant(chosen->second) : QVariant());
    });
}

std::optional<shell::NotesTarget> Tfrm_otelrezervasyon::notesTarget()
{
    const RecordValues& shown = m_boxes.shown();
    // A new booking already shows a key, but its record may never be saved, so isNewRecord() is
    // tested as well as the key; notes would otherwise hang on a booking that does not exist.
    if (!hasRecord() || isNewRecord() || shown.key <= 0) return std::nullopt;
    return shell::NotesTarget{shown.key, HotelPosting::kKind, shown.text(QStringLiteral("CARIKOD")),
                              shown.text(QStringLiteral("CARIUNVAN"))};
}

bool Tfrm_otelrezervasyon::DosyaYonetimi1Click()
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(". Yetki : evgir"));
        return false;
    }
    const RecordValues& shown = m_boxes.shown();
    // The same conditions as for the notes: files are attached to a stored booking with a key
    // above 0. Unlike the missing right, this ends without a message.
    if (!hasRecord() || isNewRecord() || shown.key <= 0) return false;
    shell::AttachmentsWindowRequest request;
    // The fields go in by position. The last is the title of the record, voucher number and hotel
    // name joined by a hyphen: "1250" and "Deniz" give "1250-Deniz".
    request.record = {
        shown.key, HotelPosting::kKind, shown.text(QStringLiteral("CARIKOD")), shown.text(QStringLiteral("CARIUNVAN")),
        shown.text(QStringLiteral("VOUCHERNO")) + QLatin1Char('-') + shown.text(QStringLiteral("OTELADI"))};
    return openWindow(request);
}

bool Tfrm_otelrezervasyon::openCustomerLedger()
{
    // Without a record or the special right the command ends with no message.
    if (!hasRecord() || !rights().has(Right::OZELYETKI1)) return false;
    const std::optional<RecordValues> booking = m_boxes.read(messages());
    if (!booking) return false;
    // The ledger is opened by the account code, so a blank one is refused and the focus goes to
    // the box where it is missing. Code and title come from the boxes, so a customer just picked
    // is used before the booking is saved.
    if (booking->isBlank(QStringLiteral("CARIKOD"))) {
        messages().warning(kNoCustomer);
        if (QWidget* code = m_boxes.box(QStringLiteral("CARIKOD"))) code->setFocus();
        return false;
    }
    accounts::LedgerWindowRequest request;
    request.carikod = booking->text(QStringLiteral("CARIKOD")).trimmed();
    request.cariunvan = booking->text(QStringLiteral("CARIUNVAN")).trimmed();
    return openWindow(request);
}

}  // namespace nor::realestate
