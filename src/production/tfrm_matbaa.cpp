/*
 * Runs the print-order window on the shared record frame: the constructor lays out boxes, buttons
 * and lock rules, and the overrides pass the record steps on to PrintingOrders through book(). An
 * order travels as RecordValues: shownValues() reads the boxes, the book changes the copy, fill()
 * puts it back. Searching and listing by account need a locked record, taking over an account an
 * open one.
 */
#include "tfrm_matbaa.h"

#include "dataset.h"
#include "messages.h"
#include "requests/accountrequests.h"
#include "requests/stockrequests.h"
#include "wrappingrow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;
using BoxPrinting = HeaderForm::Box;

namespace {

const QString kSaveQuestionPrinting = QStringLiteral("Bu Sipariş Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

shell::PickerDefinition printingPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Matbaa-Basım Ara");
    d.table = QStringLiteral("MAATBAA");
    d.keyField = QStringLiteral("KAYITNO");
    // Grouped number with two fixed decimals, given to MIKTAR and TUTAR; the other columns pass an
    // empty format.
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("KAYIT NO"), {}},
                 {QStringLiteral("SIPARISNO"), QStringLiteral("SİPARİŞ NO"), {}},
                 {QStringLiteral("SIPARISTARIHI"), QStringLiteral("SİPARİŞ TARİHİ"), {}},
                 {QStringLiteral("CARIKOD"), QStringLiteral("CARİ KOD"), {}},
                 {QStringLiteral("CARIUNVAN"), QStringLiteral("CARİ ÜNVAN"), {}},
                 {QStringLiteral("SIPARISCINSI"), QStringLiteral("SİPARİŞ CİNSİ"), {}},
                 {QStringLiteral("MIKTAR"), QStringLiteral("MİKTAR"), amount},
                 {QStringLiteral("FATURANO"), QStringLiteral("FATURA NO"), {}},
                 {QStringLiteral("CARIADRES"), QStringLiteral("CARİ ADRES"), {}},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), {}},
                 {QStringLiteral("OZELKOD"), QStringLiteral("ÖZEL KOD"), {}},
                 {QStringLiteral("ODEMESEKLI"), QStringLiteral("ÖDEME ŞEKLİ"), {}},
                 {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("SATIŞ TEMSİLCİSİ"), {}},
                 {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), amount}};
    // A subset of the listed columns: SIPARISNO, SIPARISTARIHI, SIPARISCINSI, MIKTAR and TUTAR are
    // shown but not searched.
    d.searchColumns = {QStringLiteral("CARIUNVAN"), QStringLiteral("FATURANO"),   QStringLiteral("CARIKOD"),
                       QStringLiteral("CARIADRES"), QStringLiteral("KAYITNO"),    QStringLiteral("ACIKLAMA"),
                       QStringLiteral("OZELKOD"),   QStringLiteral("ODEMESEKLI"), QStringLiteral("SATISTEMSILCISI")};
    d.searchColumn = QStringLiteral("CARIUNVAN");
    return ownRecordSearch(d, QStringLiteral("matbaa"));
}

// Static because the constructor passes the result to the base class, before any member of this
// window exists; nothing here may rely on the object.
shell::ModuleWindowDefinition Tfrm_matbaa::windowDefinition()
{
    shell::ModuleWindowDefinition d =
        moduleDefinition(QStringLiteral("matbaa"), QStringLiteral("Matbaa ve Basım Sektörü Modülü"));
    d.texts.saved = PrintingOrders::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Sipariş Kaydını Silmek İstiyormusunuz ? ");
    // The bar goes in by name, since no widget exists yet when the definition is built.
    const QString bar = QStringLiteral("pnl_dugmeler");
    d.shared = {
        shell::shared::navigator(bar),
        shell::shared::report(),
        shell::shared::reporting().withKey({}),
        shell::shared::fileManagement(),
        shell::shared::accountLedger(QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN"))
            .withRight(shell::Right::OZELYETKI1)
            .onBar(bar),
        shell::shared::companyInfo(QStringLiteral("CARIKOD")).onBar(bar),
        noAccountText(shell::shared::companyInfo(QStringLiteral("ARACICARIKOD"))
                          .withCaption(QStringLiteral("Aracı Firma Bilgisi Göster"))
                          .onBar(bar, QStringLiteral("btn_aracifirmabilgisi")),
                      QStringLiteral("Aracı Carı Kodu Boş Olamaz.Lütfen Carı Kart Seciniz")),
        shell::shared::quickMenu(bar),
    };
    // The boxes that offer the lines of a pick-list file, and the item of "Çoktan Secmelileri Düzenle" that edits it.
    struct PickListBox {
        const char* box;
        const char* file;
        const char* caption;
    };
    // The seven boxes that the constructor adds as lists without values. Box and file share a name
    // except for RENK, which reads MATBAARENK.txt.
    const PickListBox lists[] = {
        {"SIPARISCINSI", "SIPARISCINSI.txt", "Sipariş Cinsi"},
        {"EBAT", "EBAT.txt", "Ebat"},
        {"NUSHA", "NUSHA.txt", "Nusha"},
        {"KAGIT", "KAGIT.txt", "Kagıt"},
        {"RENK", "MATBAARENK.txt", "Renk"},
        {"CILTSEKLI", "CILTSEKLI.txt", "Cilt Şekli"},
        {"DIGER", "DIGER.txt", "Diğer"},
    };
    // Box and file names are plain ASCII, so Latin-1 is enough; the captions hold Turkish letters
    // and need fromUtf8().
    for (const PickListBox& l : lists)
        d.shared << shell::shared::pickList(QLatin1String(l.box), QLatin1String(l.file), QString::fromUtf8(l.caption));
    return d;
}

Tfrm_matbaa::Tfrm_matbaa(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), PrintingOrders::orders(), parent)
{
    setObjectName(QStringLiteral("Tfrm_matbaa"));
    m_notes = Notes{QStringLiteral("Matbaa"), QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN")};

    HeaderForm& f = addForm(panel, 5);
    f.add(QStringLiteral("SIPARISNO"), BoxPrinting::Text);
    f.add(QStringLiteral("SIPARISTARIHI"), BoxPrinting::Date);
    f.add(QStringLiteral("ARSIVNO"), BoxPrinting::Text);
    f.add(QStringLiteral("FATURANO"), BoxPrinting::Text);
    f.add(QStringLiteral("VADETARIHI"), BoxPrinting::Date);
    // Code and title are disabled for typing: they are filled together by takeAccount(), so they
    // stay a matching pair. The address, tax and phone boxes after them remain open to typing.
    for (const char* c : {"CARIKOD", "CARIUNVAN"}) f.add(QLatin1String(c), BoxPrinting::Text)->setEnabled(false);
    f.addAll({QStringLiteral("CARIADRES"), QStringLiteral("VDAIRESINO"), QStringLiteral("TEL")}, BoxPrinting::Text);
    for (const char* c : {"ARACICARIKOD", "ARACICARIUNVAN"})
        f.add(QLatin1String(c), BoxPrinting::Text)->setEnabled(false);
    f.add(QStringLiteral("ARACITEL"), BoxPrinting::Text);
    f.addAll({QStringLiteral("SIPARISCINSI"), QStringLiteral("EBAT"), QStringLiteral("NUSHA"), QStringLiteral("KAGIT"),
              QStringLiteral("RENK"), QStringLiteral("CILTSEKLI"), QStringLiteral("DIGER")},
             BoxPrinting::List);
    f.add(QStringLiteral("MIKTAR"), BoxPrinting::Number);
    f.addAll({QStringLiteral("SERI"), QStringLiteral("BASLANGICNO"), QStringLiteral("BITISNO")}, BoxPrinting::Text);
    f.addAll({QStringLiteral("TUTAR"), QStringLiteral("MAALIYETTUTARI"), QStringLiteral("ARACITUTARI"),
              QStringLiteral("FATURATUTARI"), QStringLiteral("KARTUTARI")},
             BoxPrinting::Number);
    // The payment types come from PrintingOrders, not from a pick-list file like the lists above.
    f.add(QStringLiteral("ODEMESEKLI"), BoxPrinting::List, PrintingOrders::paymentTypes());
    f.addAll({QStringLiteral("SATISTEMSILCISI"), QStringLiteral("OZELKOD"), QStringLiteral("ACIKLAMA"),
              QStringLiteral("GENELACIKLAMA")},
             BoxPrinting::Text);

    WrappingRow* row = startCommandRow(QStringLiteral("Yeni"), QStringLiteral("Sil"));
    btn_ara = rowButton(row, "btn_ara", QStringLiteral("Sipariş Ara"), [this] { SiparisAraClick(); });
    btn_musteri =
        rowButton(row, "btn_musteri", QStringLiteral("Müşteri Carı Kart Arama"), [this] { MusteriAraClick(); });
    btn_araci = rowButton(row, "btn_araci", QStringLiteral("Aracı Carı Kart Arama"), [this] { AraciAraClick(); });
    btn_cariyeait =
        rowButton(row, "btn_cariyeait", QStringLiteral("Bu Cariye Ait Tüm Siparişler"), [this] { BuCariyeAitClick(); });
    // The card windows open through the opener, whose gate checks their own module's rights.
    btn_stokkartlari = rowButton(row, "btn_stokkartlari", QStringLiteral("Stok Kartları"), [] {});
    btn_stokkartlari->setToolTip(QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
    // The handler given to rowButton() is empty because this link supplies the action; the lambda
    // only builds the request.
    linkWindow(btn_stokkartlari, stock::StockCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(stock::StockCardsRequest{}); });
    btn_carikartlar = rowButton(row, "btn_carikartlar", QStringLiteral("Cari Kartlar"), [] {});
    btn_carikartlar->setToolTip(QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme"));
    linkWindow(btn_carikartlar, accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    // The row's parent widget becomes the parent of the print button, so the button is owned by
    // the bar it stands on.
    row->addWidget(addPrintCommands(row->parentWidget()));
    finishCommandRow(row, kRowLocked);
    // The list is for reading and choosing; an order is changed in the boxes, so cell editing is
    // switched off.
    if (grid) {
        grid->setMinimumHeight(160);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // The menu item runs the button's handler, so the lock check in SiparisAraClick() holds for
    // both.
    connect(Arama1, &QAction::triggered, this, [this] { SiparisAraClick(); });
    // The first group holds the buttons for a locked record, the second those for an open one. The
    // handlers test the lock again, because menu items and direct calls do not pass through these
    // buttons.
    followLock(kRowLocked, kRowOpen, false, {btn_yeni, btn_sil, btn_ara, btn_cariyeait}, {btn_musteri, btn_araci});
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_matbaa::~Tfrm_matbaa() = default;

// Builds a new object from the session on each call. No state is kept in it between calls, so
// changes to an order have to travel in the RecordValues handed over.
PrintingOrders Tfrm_matbaa::book() const
{
    return PrintingOrders(m_session.db, m_session.ctx);
}

// The second step opens the customer search, so entering an order begins with choosing its
// account.
RecordOutcome Tfrm_matbaa::newRecord()
{
    return startNew([this] { return book().newOrder(); }, [this] { MusteriAraClick(); });
}

// The flag for a new record is ignored: new and changed orders take the same save(), which gets
// only the order's values to tell them apart.
RecordOutcome Tfrm_matbaa::saveRecord(bool)
{
    return saveAsked(kSaveQuestionPrinting, [this](RecordValues& order) { return book().save(order); });
}

// Refused while an order is being entered, as showing another one would replace the entries in the
// boxes.
bool Tfrm_matbaa::SiparisAraClick()
{
    if (!isRecordLocked()) return false;
    return showFound(search(printingPickerDefinition(), QStringLiteral("Tfrm_matbaa_ara")));
}

bool Tfrm_matbaa::BuCariyeAitClick()
{
    // A blank account code has to stop here: an empty m_customer means every order to
    // listStatement(), so the list would not be narrowed at all.
    if (!isRecordLocked() || m_record.isBlank(QStringLiteral("CARIKOD"))) return false;
    // The account's orders this once: the list opens on every order again after a save or a search.
    m_customer = m_record.text(QStringLiteral("CARIKOD"));
    // listStatement() reads m_customer while the list opens, so it is set before this call and
    // cleared only after it. The shown order's key goes along so that the list can return to it.
    openList(m_record.key);
    m_customer.clear();
    return true;
}

bool Tfrm_matbaa::MusteriAraClick()
{
    return pickAccountFor(QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz"),
                          [this](const accounts::AccountPick& card) { return takeAccount(card.firmaKodu, false); });
}

// Differs from MusteriAraClick() only in the flag, which tells the book to fill the intermediary
// instead of the customer.
bool Tfrm_matbaa::AraciAraClick()
{
    return pickAccountFor(QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz"),
                          [this](const accounts::AccountPick& card) { return takeAccount(card.firmaKodu, true); });
}

// Works on a copy of the shown values, so the boxes keep their content when the record is locked,
// the book refuses the account or an error occurs.
bool Tfrm_matbaa::takeAccount(qint64 firmaKodu, bool intermediary)
{
    if (isRecordLocked()) return false;
    RecordValues order = shownValues();
    bool taken = false;
    // Two different failures end here: an error, already reported by the wrapper, and a plain
    // refusal, which leaves taken false. The order of the test matters, as taken is set by the
    // call on its left.
    if (!runReportingErrors(messages(), [&] { taken = book().takeAccount(order, firmaKodu, intermediary); }) || !taken)
        return false;
    fill(order);
    return true;
}

}  // namespace nor::production
