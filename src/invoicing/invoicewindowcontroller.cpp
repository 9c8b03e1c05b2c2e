/*
 * Keeps the invoice on the screen in m_doc and carries it from a new or stored record through
 * entry to save, change, cancel or delete. FormShow() has to come first, because it loads the
 * rights, parameters and day rates that the rest reads. Entry methods ask guardEntry(), alter the
 * header or lines, have the amounts recomputed where these depend on the change, and mark the
 * invoice with touched(). The DocumentFrame base provides the lock and the new, save and close
 * steps, with the invoice's part in hooks such as startNew(), saveEntry() and afterSave().
 * Database work goes to short-lived helper objects on the default transaction, and their results
 * come back into m_doc, m_status and messages.
 */
#include "invoicewindowcontroller.h"

#include "amountinwords.h"
#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "detailedsearch.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoiceconditions.h"
#include "invoiceheaderlookups.h"
#include "invoicelifecycle.h"
#include "invoicelineprices.h"
#include "invoicenumbers.h"
#include "invoiceprints.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesavechecks.h"
#include "invoicevocabulary.h"
#include "invoicevoucher.h"
#include "invoicewindowstock.h"
#include "linearithmetic.h"
#include "messages.h"
#include "recordframe.h"
#include "transaction.h"

namespace nor::invoicing {

// These texts are built during static initialisation and copied by invoiceTexts() in the
// constructor, so a controller must not be created by a static object of another source file,
// which might run before them.
const QString InvoiceWindowController::kLockedCaption = QStringLiteral("FATURA KİLİTLİ");
const QString InvoiceWindowController::kOpenCaption = QStringLiteral("FATURAYI DÜZENLE");
const QString InvoiceWindowController::kUnsavedQuestion =
    QStringLiteral("Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? ");
// Asked by IslemiIptal1Click() for an invoice still new; the cancelling of a posted invoice asks
// kCancelQuestion instead.
const QString InvoiceWindowController::kAbandonQuestion =
    QStringLiteral("Bu Yeni Fatura Kaydından Vazgeçmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kCancelQuestion = QStringLiteral("Bu Faturayı İPTAL Etmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kDiscardQuestion =
    QStringLiteral("Bu Fatura Bilgilerini İPTAL etmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kDeleteQuestion = QStringLiteral("Bu Faturayı Silmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kChangeQuestion =
    QStringLiteral("Bu Fatura Üzerinde   D E G İ Ş İ K L İ K   Yapmak İstiyor musunuz ? ");
// Asked by askDeliveryNote() on the way to a save, and only when the note's number and date are
// already entered.
const QString InvoiceWindowController::kDeliveryNoteQuestion =
    QStringLiteral("Bu Faturanın  İ R S A L İ Y E S İ N İ  D E   O L U Ş T U R M A K   İstiyor musunuz ? ");
const QString InvoiceWindowController::kDeliveryNoteNeedsNumber =
    QStringLiteral("İrsaliye No ve Tarihini Girmelisiniz");
// Goes to the status bar, not to a message box, when setDeliveryNoteChoice() finds a note with the
// same account, number and date.
const QString InvoiceWindowController::kDeliveryNoteExists = QStringLiteral(
    "U Y A R I  :  Bu Faturanın Bir İrsaliyesi Var. İ K İ N C İ   B İ R   İ R S A L İ Y  E   Oluşturulamaz.");

namespace {

// IslemiIptal1Click() compares m_status with this text to know whether the words of the new
// invoice still stand there, so both places have to use this one constant.
const QString kNewStatus = QStringLiteral("YENİ FATURA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
const QString kNoUsdRate = QStringLiteral("Bugün USD Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
const QString kNoEuroRate = QStringLiteral("Bugün EURO Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
const QString kSaveFirst = QStringLiteral("Önce Faturayı Kaydetmelisiniz ! ");
const QString kOpeningStatus =
    QStringLiteral("Yeni Fatura girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");

// The login carries a day's rate once the rates were fetched; 0 and the
// starting 1.0 mean none was.
bool isDayRate(double rate)
{
    // The test is left to DayRate so that the invoice and the rest of the program agree on which
    // values count as a rate.
    return shell::DayRate::isGiven(rate);
}

// A rate as the invoice keeps it: the rate when it is one, else 0 (none).
double knownRate(double rate)
{
    // Turning every unusable value into 0 gives the callers one mark for "unknown", which
    // lineRate() then reports as no rate at all.
    return isDayRate(rate) ? rate : 0.0;
}

// Reads the number out of a parameter's text with the parser used for displayed numbers, so VAT,
// discount and due-rate parameters follow the program's own number notation.
double number(const QString& text)
{
    return displayformat::parseNumber(text);
}

// Dates are kept as midnight of their day. An invalid date gives an invalid QDateTime, which the
// isValid() tests on the header's dates then catch.
QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

namespace {

// Gathers the invoice's wording for the frame, which runs the same document steps with texts of
// the caller's choice. Entry while locked, a save without a document and a save while locked share
// one refusal.
shell::DocumentTexts invoiceTexts()
{
    shell::DocumentTexts t;
    t.lockedCaption = InvoiceWindowController::kLockedCaption;
    t.openCaption = InvoiceWindowController::kOpenCaption;
    t.entryLocked = text::kLocked;
    t.saveWithoutDocument = text::kLocked;
    t.saveWhileLocked = text::kLocked;
    t.deleteQuestion = InvoiceWindowController::kDeleteQuestion;
    t.closeNewQuestion = InvoiceWindowController::kUnsavedQuestion;
    t.discardQuestion = InvoiceWindowController::kDiscardQuestion;
    // A change left open is posted again at the close, without a question.
    return t;
}

}  // namespace

// The database and the message box are held by reference and must outlive the controller. The day
// is passed in and used for new dates, rates and the context, so a window left open over midnight
// goes on with the day it was given.
InvoiceWindowController::InvoiceWindowController(Database& db, Messages& messages, shell::LoginContext login,
                                                 QDate today, std::shared_ptr<const shell::DocumentEvents> events)
    : DocumentFrame(messages, invoiceTexts()),
      m_db(db),
      m_messages(messages),
      m_login(std::move(login)),
      m_events(std::move(events)),
      m_today(today)
{
    // Gives the settings and the posting boxes a defined state until FormShow() loads the
    // company's own parameters.
    setParameters({});
}

// Built anew on each call from the login, the day and the event sink, so the helper objects made
// in one step all work for the same company and user.
InvoiceContext InvoiceWindowController::context() const
{
    return InvoiceContext{m_login.aktifsirketkodu, m_login.kullanici, m_today, m_events};
}

// Replaces the settings and derives three options from them, overwriting what setPostingBoxes()
// and setManualDueDate() had chosen. The cash box and the manager override are left as they are.
void InvoiceWindowController::setParameters(const QStringList& values)
{
    m_settings = InvoiceSettings::fromParameters(values);
    // "26-cari ve stoga atma": anything but "0" ticks both posting boxes.
    const bool post = m_settings.value(26) != QStringLiteral("0");
    // Only the exact text "0" clears the boxes: "1", "E" and an empty value all tick both of them.
    m_options.stokHareketi = post;
    m_options.cariHareket = post;
    m_options.vadeManuel = m_settings.is(61, QStringLiteral("E"));
}

// The order matters: the parameters must be loaded before the rate warnings and the default
// accounts, since both ask them, and the screen is locked at the end, so entry begins only with a
// new or opened invoice.
void InvoiceWindowController::FormShow()
{
    Transaction& tr = m_db.defaultTransaction();
    m_rights = shell::RightsService(m_db, tr).load(m_login, QStringLiteral("fatura"));
    setParameters(InvoiceSettings::load(m_db, tr, m_login.aktifsirketkodu).values);
    // The day's rates come from the rate table whenever it has them; a day
    // without one leaves the rate unknown (0), never 1, so nothing foreign
    // is priced until a rate is typed. "06-kur uyarısı" "1" tells the user
    // when a rate is missing.
    const InvoiceHeaderLookups lookups(m_db, tr);
    const std::optional<double> usd = lookups.dayRate(m_today, QStringLiteral("USD"));
    const std::optional<double> euro = lookups.dayRate(m_today, QStringLiteral("EURO"));
    // A rate missing from the table is passed on as 0 and so stays unknown; newDefaults() then
    // falls back to the rate of the login.
    setDayRates(usd.value_or(0.0), euro.value_or(0.0));
    // A missing rate's warning stays in the status bar in place of the hint.
    m_status = kOpeningStatus;
    // The status bar holds one text, so with both rates missing the euro warning is the one that
    // remains.
    if (m_settings.is(6, QStringLiteral("1"))) {
        if (!usd) m_status = kNoUsdRate;
        if (!euro) m_status = kNoEuroRate;
    }
    // Emptied before the parameter is asked, so a second showing with parameter 58 switched off
    // does not keep the accounts of the first.
    m_defaultAccounts.clear();
    if (m_settings.is(58, QStringLiteral("E"))) {
        const ledger::DefaultAccounts::Loaded file =
            ledger::DefaultAccounts::load(m_login.programyolu, ledger::DefaultAccounts::kInvoice);
        m_defaultAccounts = file.accounts;
        // A problem with the file is only reported; the accounts it did yield are kept and the
        // window opens all the same.
        if (!file.problem.isEmpty()) m_messages.warning(file.problem);
    }
    setLocked(true);
}

// These rates reach an invoice only through newDefaults(). An invoice already on the screen keeps
// the rates in its own header, so a later change here does not reprice it.
void InvoiceWindowController::setDayRates(double usd, double euro)
{
    m_dayUsd = knownRate(usd);
    m_dayEuro = knownRate(euro);
}

// Only the chosen box in the save options goes. The cash box code in the header is invoice data
// and stays.
void InvoiceWindowController::lockChanged(bool locked)
{
    // The chosen cash box is forgotten whenever the screen locks.
    if (locked) m_options.kasa.reset();
}

// Guards every row number that comes from outside, including -1 for "no current line" and a row
// that has since been removed.
bool InvoiceWindowController::validRow(int row) const
{
    return row >= 0 && row < m_doc.lines.size();
}

// The frame's own Yeni1Click() takes no arguments, so the kind and account are parked in members
// first, for startNew() and afterNew() to pick up. An empty kind leaves the choice to parameter 5
// and then to the account.
bool InvoiceWindowController::Yeni1Click(const QString& kind, const QString& account)
{
    m_newKind = kind;
    m_newAccount = account;
    return DocumentFrame::Yeni1Click();
}

// An invoice window opened from the ledger may not begin a new invoice; an empty result lets the
// frame go on.
std::optional<QString> InvoiceWindowController::newRefusal() const
{
    if (m_fromLedger) return text::kFromLedger;
    return std::nullopt;
}

// Builds the new invoice in memory only; no row is written here. The last number is read before
// m_doc is replaced, so a failure of that first query leaves the document on the screen as it was.
bool InvoiceWindowController::startNew()
{
    const QString& kind = m_newKind;
    try {
        InvoiceRepository repo(m_db, m_db.defaultTransaction());
        const QString last = repo.lastNumber(m_login.aktifsirketkodu);
        m_lastNumber = QStringLiteral("Son F.No:") + last;
        m_doc = InvoiceDocument{};
        // Remembered beyond this method: with a preset kind, chooseAccount() must not let the
        // account's type turn the invoice into another kind.
        m_kindPreset = !kind.isEmpty();
        // Has to run before the number is proposed, because the proposal is made for the header's
        // kind, which is set in here.
        newDefaults(kind);
        // A preset opener names the price column with its kind: the purchase
        // column for a purchase invoice, the sales column for sales and expense.
        if (m_kindPreset)
            m_priceLevel = kind == kind::kAlim ? QStringLiteral("AlisFiyati1") : QStringLiteral("SatisFiyati1");
        // Shown now, taken at the save: another user may save first.
        m_doc.header.FATURANO = InvoiceNumbers(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu, m_settings)
                                    .proposed(m_doc.header.FATURATURU);
        // Marks the number as the program's proposal. setNumber() takes the mark away as soon as a
        // different number is entered.
        m_doc.autoNumber = true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_recomputed.clear();
    m_status = kNewStatus;
    totals();
    return true;
}

// The result of the picker is not looked at: when the user cancels, the new invoice stays open
// without an account, and one can be chosen later.
void InvoiceWindowController::afterNew()
{
    // The account the window was opened for is taken at once (the picker
    // accepts a code it holds without showing itself); else the user picks one.
    if (firmaadi_ara) chooseAccount(m_newAccount);
}

// Goes by the status, not by the key. A stored invoice that was never finished still has the
// status of a new one and is treated as new.
bool InvoiceWindowController::isNewDocument() const
{
    return m_doc.header.FATURADURUMU == status::kYeni;
}

// Fills the header from the login, the day, the parameters and the day rates. It expects a blank
// m_doc, since fields it does not mention are left as they are.
void InvoiceWindowController::newDefaults(const QString& kind)
{
    // The average due date belongs to the invoice shown before and would otherwise stand beside
    // the new one.
    m_dueAverage = DueDateAverage{};
    InvoiceHeader& h = m_doc.header;
    h.SIRKETKODU = m_login.aktifsirketkodu;
    h.FATURATARIHI = dayOf(m_today);
    h.DEGISTIRMETARIHI = dayOf(m_today);
    h.FATURADURUMU = status::kYeni;
    h.KULLANICI = m_login.kullanici;
    const QString fromParameter = m_settings.value(5);
    // Takes the first that is given: the opener's kind, then parameter 5, then a sales invoice.
    // With no kind passed and parameter 5 empty the result is kSatis.
    h.FATURATURU = !kind.isEmpty() ? kind : fromParameter.isEmpty() ? kind::kSatis : fromParameter;
    h.ACIKKAPALI = m_settings.value(4);
    h.DOVIZPARABIRIMI = m_settings.paraBirimi();
    // The rate table's selling rate of the day, the rate every invoice made
    // from another document takes too and the main menu's panel shows; else
    // the rate the login fetched.
    h.USDKURU = isDayRate(m_dayUsd) ? m_dayUsd : knownRate(m_login.dolarkuru);
    h.EUROKURU = isDayRate(m_dayEuro) ? m_dayEuro : knownRate(m_login.eurokuru);
    h.KILIT = QStringLiteral("H");
    h.FKAPANDIMI = QStringLiteral("H");
    h.FYAZILDI = QStringLiteral("H");
    h.ODEMELERIISLE = QStringLiteral("H");
    h.IRSALIYEOLUSTUR = m_settings.is(64, QStringLiteral("E")) ? QStringLiteral("E") : QStringLiteral("H");
    h.FOZELGRUBU = m_settings.value(62);
    h.OZELKOD = m_settings.value(63);
    h.KDVORANI = number(m_settings.value(2));
    h.ISKONTOORANI = number(m_settings.value(3));
    h.EVRAKCINSI = kDocumentKind;
}

// Copies the picked account into the header and remembers its terms for lines entered later. Name,
// address and tax data are always replaced; the optional fields only where the account has a
// value, so an empty one does not wipe what stands there. Lines already entered get the new
// account code and name but keep their prices.
bool InvoiceWindowController::chooseAccount(const QString& typedCode)
{
    if (!guardEntry() || !firmaadi_ara) return false;
    const std::optional<AccountChoice> chosen = firmaadi_ara(typedCode);
    // A cancelled picker leaves the invoice's account exactly as it was.
    if (!chosen) return false;
    const AccountChoice& c = *chosen;
    InvoiceHeader& h = m_doc.header;
    // Decided by the key, not by the status. Choosing an account again on a stored invoice must
    // not overwrite the rates and payment type it was saved with.
    const bool fresh = h.KAYITNO == 0;  // the header is still being inserted
    h.CARIKOD = c.CARIKOD;
    h.CARIUNVAN = c.CARIUNVAN;
    h.CARIADRES = c.CARIADRES;
    h.VDAIRESI = c.VDAIRESI;
    h.VNO = c.VNO;
    // The rest of the card, where the picker gives it.
    const auto take = [](QString& field, const QString& value) {
        if (!value.isEmpty()) field = value;
    };
    take(h.OZELKOD, c.OZELKOD1);
    take(h.SATISTEMSILCISI, c.ILGILI);
    take(h.ODEMESEKLI, c.CHESAPTURU);
    take(h.SEVKADRESI, c.SEVKADRESI);
    take(h.DOVIZPARABIRIMI, c.HESAPPARABIRIMI);
    take(h.ILI, c.ILI);
    take(h.ILCE, c.ILCE);
    // Kept for a stored invoice too: entryOptions() hands these terms to each line filled from a
    // card afterwards.
    setAccountTerms(c.ISKONTOORANI, c.KDVORANI);
    if (fresh) {
        // Rates and payment type are the account's only on an invoice not stored yet.
        h.ISTENENKARORANI = c.KARORANI;
        h.ISTENENISKONTOORANI = c.ISKONTOORANI;
        // Other values leave the payment type that newDefaults() took from parameter 4.
        if (c.FKAPALIACIK == QLatin1String("KAPALI"))
            h.ACIKKAPALI = payment::kKapali;
        else if (c.FKAPALIACIK == QLatin1String("ACIK"))
            h.ACIKKAPALI = payment::kAcik;
    }
    // Runs before the ledger code is chosen further down, because that choice reads the kind set
    // here. An account type other than these three leaves kind and price column alone.
    if (fresh && h.FATURADURUMU == status::kYeni && !m_kindPreset) {
        // The account's type decides the kind of a new invoice and its price column.
        if (c.MUSTERITIPI == QLatin1String("ALICI")) {
            h.FATURATURU = kind::kSatis;
            m_priceLevel = c.SATISFIYATITURU.isEmpty() ? QStringLiteral("SatisFiyati1") : c.SATISFIYATITURU;
        } else if (c.MUSTERITIPI == QLatin1String("SATICI")) {
            h.FATURATURU = kind::kAlim;
            m_priceLevel = c.ALISFIYATITURU.isEmpty() ? QStringLiteral("AlisFiyati1") : c.ALISFIYATITURU;
        } else if (c.MUSTERITIPI == QStringLiteral("GİDER")) {
            // An expense invoice is priced from the sales column, as its opener's.
            h.FATURATURU = kind::kGider;
            m_priceLevel = QStringLiteral("SatisFiyati1");
        }
        // The days are cut to a whole number: 30.7 counts as 30, so an invoice of 1 March falls
        // due on 31 March. With 0 days no due date is set here.
        if (c.VADEGUNSAYISI != 0.0 && h.FATURATARIHI.isValid())
            h.VADETARIHI = h.FATURATARIHI.addDays(static_cast<qint64>(c.VADEGUNSAYISI));
    }
    // The ledger code by the kind: sales, purchase and expense invoices only.
    if (h.FATURATURU == kind::kSatis)
        h.MUHASEBEKODU = c.MUHASEBEKODU;
    else if (h.FATURATURU == kind::kAlim || h.FATURATURU == kind::kGider)
        h.MUHASEBEKODU = c.ALIMMUHASEBEKODU;
    else
        h.MUHASEBEKODU.clear();
    // In both pairs the first value is for sales and the second for purchases. setKind() reads
    // them when the user switches the kind after choosing the account.
    m_accountPriceLevels = {c.SATISFIYATITURU, c.ALISFIYATITURU};
    m_accountLedgerCodes = {c.MUHASEBEKODU, c.ALIMMUHASEBEKODU};
    m_accountDueDays = c.VADEGUNSAYISI;
    // Tells setKind() and dueDateFromInvoiceDate() that the remembered account values belong to
    // this invoice. open() clears it, because a stored invoice comes without them.
    m_accountPicked = true;
    // Each line carries its own copy of the account, so the copies have to follow the header.
    for (InvoiceLine& l : m_doc.lines) {
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
    }
    touched();
    return true;
}

// Changes the kind in the header and in every line, which holds its own copy. Kinds other than
// sales and purchase keep the current price column and ledger code. Lines already entered are not
// priced again; the new column serves those that follow.
bool InvoiceWindowController::setKind(const QString& kind)
{
    if (!guardEntry()) return false;
    if (!isInvoiceKind(kind)) {
        m_messages.warning(text::kWrongKind);
        return false;
    }
    m_doc.header.FATURATURU = kind;
    for (InvoiceLine& l : m_doc.lines) l.FATURATURU = kind;
    // A sales or purchase invoice takes the price column and ledger code of
    // the account chosen for it; a stored invoice keeps its own ledger code
    // until its account is chosen again.
    if (kind == kind::kSatis) {
        m_priceLevel =
            m_accountPriceLevels.first.isEmpty() ? QStringLiteral("SatisFiyati1") : m_accountPriceLevels.first;
        if (m_accountPicked) m_doc.header.MUHASEBEKODU = m_accountLedgerCodes.first;
    } else if (kind == kind::kAlim) {
        m_priceLevel =
            m_accountPriceLevels.second.isEmpty() ? QStringLiteral("AlisFiyati1") : m_accountPriceLevels.second;
        if (m_accountPicked) m_doc.header.MUHASEBEKODU = m_accountLedgerCodes.second;
    }
    touched();
    return true;
}

// Only sets the type. When it is a bank or credit card type and no bank is entered yet, askBank()
// asks for one at the save.
bool InvoiceWindowController::setPaymentType(const QString& paymentType)
{
    if (!guardEntry()) return false;
    if (!isPaymentType(paymentType)) {
        m_messages.warning(text::kWrongPayment);
        return false;
    }
    m_doc.header.ACIKKAPALI = paymentType;
    touched();
    return true;
}

// The number counts as the user's own only if it differs from the one shown, so leaving the field
// unchanged keeps the automatic number. The lines hold a copy and are brought along.
bool InvoiceWindowController::setNumber(const QString& number)
{
    if (!guardEntry()) return false;
    if (number != m_doc.header.FATURANO) m_doc.autoNumber = false;
    m_doc.header.FATURANO = number;
    for (InvoiceLine& l : m_doc.lines) l.FATURANO = number;
    touched();
    return true;
}

// Moves the date in header and lines only. Due date and rates stay; dueDateFromInvoiceDate() is
// the separate step that counts the due date again.
bool InvoiceWindowController::setDate(const QDate& date)
{
    if (!guardEntry()) return false;
    m_doc.header.FATURATARIHI = dayOf(date);
    for (InvoiceLine& l : m_doc.lines) l.FATURATARIHI = dayOf(date);
    touched();
    return true;
}

// Checks for a duplicate when the date field is left, and only on a new invoice open for entry.
// False means the date was refused with a message; a mere notice goes to the status bar and the
// result is still true.
bool InvoiceWindowController::faturatarihiExit()
{
    if (!isOpenForEntry() || m_doc.header.FATURADURUMU != status::kYeni) return true;
    const InvoiceSaveChecks::DuplicateWarning w =
        InvoiceSaveChecks(m_db, m_db.defaultTransaction(), context(), m_settings).aynifaturavarmi(m_doc.header);
    if (!w.refusal.isEmpty()) {
        m_messages.warning(w.refusal);
        return false;
    }
    if (!w.statusMessage.isEmpty()) m_status = w.statusMessage;
    return true;
}

// The discount is an amount on the whole invoice, not a rate. No line changes, so the list of
// recomputed rows is emptied and only the totals run again.
bool InvoiceWindowController::setHeaderDiscount(double amount)
{
    if (!guardEntry()) return false;
    m_doc.header.ISKONTO1 = amount;
    m_recomputed.clear();
    totals();
    touched();
    return true;
}

// The currency and both rates must be in the header before rerateLines() runs, because lineRate()
// reads all three from there.
bool InvoiceWindowController::setCurrency(const QString& currency, double usdRate, double euroRate)
{
    if (!guardEntry()) return false;
    m_doc.header.DOVIZPARABIRIMI = currency;
    m_doc.header.USDKURU = knownRate(usdRate);
    m_doc.header.EUROKURU = knownRate(euroRate);
    rerateLines();
    touched();
    return true;
}

std::optional<double> InvoiceWindowController::lineRate(const QString& currency) const
{
    // A currency without its rate has no worth in another: none, never 1.
    const auto rateOf = [this](const QString& c) -> std::optional<double> {
        if (c == QLatin1String("TL")) return 1.0;
        // Uses the rates in the invoice's header, not those of the day, so a stored invoice is
        // still counted at its own. Any currency besides TL, USD and EURO gets 0 here and ends as
        // no rate.
        const double rate = c == QLatin1String("USD") ? usdRate() : c == QLatin1String("EURO") ? euroRate() : 0.0;
        if (!isDayRate(rate)) return std::nullopt;
        return rate;
    };
    const QString& own = m_doc.header.DOVIZPARABIRIMI;
    const QString invoiceCurrency = own.isEmpty() ? m_settings.paraBirimi() : own;
    // Comes before the rates are looked up: a USD line on a USD invoice is worth exactly 1 even
    // when no USD rate is known.
    if (currency == invoiceCurrency) return 1.0;
    const std::optional<double> line = rateOf(currency);
    const std::optional<double> invoice = rateOf(invoiceCurrency);
    if (!line || !invoice) return std::nullopt;
    return *line / *invoice;
}

// Leaves the line untouched when no rate is known, so its earlier rates stay in place.
void InvoiceWindowController::rateLine(InvoiceLine& l) const
{
    // A line's rate is its currency's worth in the invoice's currency. The
    // purchase price's rate moves with it, so the cost stays counted in the
    // invoice's currency as the sale is and the profit compares like with like.
    if (const std::optional<double> rate = lineRate(l.PARABIRIMI)) {
        // Must be computed before the sale rate is overwritten, as it needs the old one. With a
        // sale rate of 30 and a purchase rate of 33, a new sale rate of 1 gives 33 * 1 / 30 = 1.1.
        // An old rate of 0 allows no such ratio, and the purchase then takes the new rate itself.
        l.ALISDOVIZKURU = l.DOVIZKURU == 0.0 ? *rate : l.ALISDOVIZKURU * *rate / l.DOVIZKURU;
        l.DOVIZKURU = *rate;
    }
}

// Rates and recomputes each line first and sums them once at the end. All rows land in
// m_recomputed, since each line's amounts were worked out again.
void InvoiceWindowController::rerateLines()
{
    m_recomputed.clear();
    for (int row = 0; row < m_doc.lines.size(); ++row) {
        InvoiceLine& l = m_doc.lines[row];
        rateLine(l);
        topla(l, m_settings.arithmetic, m_today);
        m_recomputed << row;
    }
    totals();
}

// Works as a default for later lines, which newLine() fills from it. Lines already entered keep
// their own discount, so no totals are needed.
bool InvoiceWindowController::setGeneralDiscountRate(double rate)
{
    if (!guardEntry()) return false;
    m_doc.header.ISKONTOORANI = rate;
    touched();
    return true;
}

// The rate may be absent, which is not the same as 0 in the header; newLine() turns an absent one
// into 0 for a line. Without lines there is nothing to sum and the totals are left alone.
bool InvoiceWindowController::setHeaderVatRate(std::optional<double> rate)
{
    if (!guardEntry()) return false;
    m_doc.header.KDVORANI = rate;
    m_recomputed.clear();
    if (!m_doc.lines.isEmpty()) totals();
    touched();
    return true;
}

// An invalid date empties the due date instead of being refused, which is how the field is
// cleared.
bool InvoiceWindowController::setDueDate(const QDate& date)
{
    if (!guardEntry()) return false;
    m_doc.header.VADETARIHI = date.isValid() ? dayOf(date) : QDateTime();
    totals();
    touched();
    return true;
}

// Counts from the invoice date, or from today when there is none. Fractions are cut, so 45.9 gives
// 45 days, and a negative number gives a date before the base.
bool InvoiceWindowController::setDueDays(double days)
{
    if (!guardEntry()) return false;
    const QDateTime base = m_doc.header.FATURATARIHI.isValid() ? m_doc.header.FATURATARIHI : dayOf(m_today);
    return setDueDate(base.date().addDays(static_cast<qint64>(days)));
}

bool InvoiceWindowController::dueDateFromInvoiceDate()
{
    // A stored invoice whose account was not chosen again keeps its due date.
    if (!isOpenForEntry() || !m_accountPicked || !m_doc.header.FATURATARIHI.isValid()) return false;
    // An account with 0 due days makes the invoice due on its own date.
    return setDueDays(m_accountDueDays);
}

// This is an option of the save, not data of the invoice, so touched() is not called and the
// invoice does not count as changed by it.
bool InvoiceWindowController::setManualDueDate(bool on)
{
    if (!guardEntry()) return false;
    m_options.vadeManuel = on;
    return true;
}

// Both boxes are kept in m_options, which saveThroughChecks() passes on as the posting options.
// setParameters() sets them again from parameter 26.
bool InvoiceWindowController::setPostingBoxes(bool stock, bool account)
{
    if (!guardEntry()) return false;
    m_options.stokHareketi = stock;
    m_options.cariHareket = account;
    return true;
}

// Passing none forgets the chosen box but leaves the code in the header. A code typed afterwards
// through setHeaderText() drops the choice in turn.
bool InvoiceWindowController::chooseCashBox(const std::optional<CashBox>& box)
{
    if (!guardEntry()) return false;
    m_options.kasa = box;
    if (box) m_doc.header.KASAKODU = box->code;
    touched();
    return true;
}

// A cancelled picker returns false and changes nothing; a chosen bank goes through setBank(), as
// one passed in directly does.
bool InvoiceWindowController::chooseBank()
{
    if (!guardEntry() || !pickBank) return false;
    const std::optional<HeaderBank> bank = pickBank();
    return bank && setBank(*bank);
}

bool InvoiceWindowController::setBank(const HeaderBank& bank)
{
    if (!guardEntry()) return false;
    InvoiceHeader& h = m_doc.header;
    h.BANKAKODU = bank.BANKAKODU;
    h.BANKAADI = bank.BANKAADI;
    h.TAKSITADETI = bank.TAKSITADETI;
    // The type of the bank's account decides the payment type: a bank account or a card account
    // sets its own type, and others leave what was chosen.
    if (bank.HESAPTIPI == QLatin1String("BANKA"))
        h.ACIKKAPALI = payment::kBanka;
    else if (bank.HESAPTIPI == QLatin1String("K.KARTI"))
        h.ACIKKAPALI = payment::kKrediKarti;
    touched();
    return true;
}

// Asks only when the payment needs a bank and neither its code nor its name is entered. Cancelling
// the picker does not stop the save at this point; the save goes on to its own checks.
void InvoiceWindowController::askBank()
{
    const InvoiceHeader& h = m_doc.header;
    if (!isOpenForEntry() || !h.BANKAKODU.isEmpty() || !h.BANKAADI.isEmpty()) return;
    if (h.ACIKKAPALI == payment::kBanka || h.ACIKKAPALI == payment::kKrediKarti) chooseBank();
}

// Says its own warning, so a caller just stops when this is true. An empty, non-numeric, zero or
// negative parameter 41 means no limit, and purchase invoices have none. With a limit of 10 the
// tenth line is still accepted, since 9 lines stand before it, and the eleventh is refused.
bool InvoiceWindowController::lineLimitReached()
{
    const QString text = m_settings.value(41);
    bool ok = false;
    const int limit = text.trimmed().toInt(&ok);
    if (!ok || limit <= 0 || m_doc.header.FATURATURU == kind::kAlim) return false;
    if (m_doc.lines.size() < limit) return false;
    m_messages.warning(QStringLiteral("Bu Faturaya ") + text +
                       QStringLiteral(" Kalem Malzemeden Fazla Giriş Yapamazsınız"));
    return true;
}

// Prepares a line that carries the header's copies and the defaults, but no stock yet, and does
// not add it to the invoice. Callers fill in the goods, append the line and have it computed.
InvoiceLine InvoiceWindowController::newLine(double quantity) const
{
    const InvoiceHeader& h = m_doc.header;
    InvoiceLine l;
    l.SIRKETKODU = h.SIRKETKODU;
    // Is 0 as long as the invoice has not been stored, because the header has no key until then.
    l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
    l.FATURANO = h.FATURANO;
    l.FATURATARIHI = h.FATURATARIHI;
    l.FATURATURU = h.FATURATURU;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.SIPARISNO = h.SIPARISNO;
    l.SATISTEMSILCISI = h.SATISTEMSILCISI;
    l.ILI = h.ILI;
    l.ILCE = h.ILCE;
    l.DEPOKODU = h.DEPOKODU;
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI.value_or(0.0);
    l.MIKTAR = quantity;
    // Both rates and the unit factor start at 1, so they neither scale nor wipe out an amount
    // before a card or rateLine() sets them.
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.PARABIRIMI = m_settings.paraBirimi();
    l.KULLANICI = m_login.kullanici;
    l.DEGISTIRMETARIHI = dayOf(m_today);
    l.VADETARIHI = dayOf(m_today);
    l.ALIMVADETARIHI = dayOf(m_today);
    l.GUNVADEORANI = number(m_settings.value(57));
    return l;
}

// An empty level is accepted and hands the choice back to priceLevel(). An unknown one is refused
// and the old level stays. Only lines filled afterwards are affected.
bool InvoiceWindowController::setPriceLevel(const QString& level)
{
    if (!level.isEmpty() && InvoiceLineEntry::levelColumn(level).isEmpty()) return false;
    m_priceLevel = level;
    return true;
}

// The chosen level wins; otherwise the direction of the kind decides, incoming invoices taking the
// purchase price. The kind is tested first so that direction() is asked only about a real invoice
// kind.
QString InvoiceWindowController::priceLevel() const
{
    if (!m_priceLevel.isEmpty()) return m_priceLevel;
    const QString& k = m_doc.header.FATURATURU;
    const bool incoming = isInvoiceKind(k) && direction(k) == InvoiceDirection::Incoming;
    return incoming ? QStringLiteral("ALISFIYATI1") : QStringLiteral("SATISFIYATI1");
}

void InvoiceWindowController::setAccountTerms(double discount, std::optional<double> vatRate)
{
    m_accountDiscount = discount;
    m_accountVat = vatRate;
}

// Collects what filling a line from a card depends on, as it stands at this moment. It has to be
// built after the account, kind and currency are set, since later changes do not reach a copy
// already made.
LineEntryOptions InvoiceWindowController::entryOptions(bool /*picker*/) const
{
    LineEntryOptions o;
    o.takeParameters(m_settings);
    o.priceLevel = priceLevel();
    o.invoiceKind = m_doc.header.FATURATURU;
    o.accountDiscount = m_accountDiscount;
    // The account's own VAT rate goes first, and parameter 2 serves only when the account gives
    // none. An account rate of 0 is a given rate and is kept.
    o.accountVat = m_accountVat.value_or(number(m_settings.value(2)));
    // A currency without its rate prices its lines at none (0): they are refused at the save.
    o.usdRate = lineRate(QStringLiteral("USD")).value_or(0.0);
    o.euroRate = lineRate(QStringLiteral("EURO")).value_or(0.0);
    o.tlRate = lineRate(QStringLiteral("TL")).value_or(0.0);
    return o;
}

// Finds the card for a typed code and fills the line from it. Exactly one card is needed: several
// are refused, and none may lead to a new card. The line can be partly filled when this returns
// false, so callers pass a copy and throw it away.
bool InvoiceWindowController::fillTyped(InvoiceLine& line, const QString& code)
{
    const LineEntryOptions options = entryOptions(false);
    InvoiceLineEntry entry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu);
    try {
        QList<stock::RecordValues> cards = entry.findByCode(code, options);
        if (cards.size() > 1) {
            // A code several cards hold names no card: refused, never a further copy.
            m_messages.warning(InvoiceWindowStock::kUnknownCode);
            return false;
        }
        if (cards.isEmpty()) {
            // A missing card can be created only when parameter 30 is "1" and the code is not
            // blank; otherwise the code is simply unknown.
            if (m_settings.value(30) != QStringLiteral("1") || code.trimmed().isEmpty()) {
                m_messages.warning(InvoiceWindowStock::kUnknownCode);
                return false;
            }
            // No cancels the line instead of asking again.
            if (!m_messages.question(InvoiceLineEntry::kCreateQuestion)) return false;
            // The name comes from the line if it has one, then from the question, then from the
            // default when no question is connected. An empty answer cancels the line, and no card
            // is created.
            QString name = line.STOKADI.trimmed();
            if (name.isEmpty()) name = askStockName ? askStockName() : InvoiceLineEntry::kDefaultName;
            if (name.trimmed().isEmpty()) return false;
            entry.createCard(code, name, m_settings.paraBirimi());
            // The new card is read back through the same search, because the line is filled from a
            // card record and not from the code and name alone.
            cards = entry.findByCode(code, options);
            if (cards.size() != 1) {
                m_messages.warning(InvoiceWindowStock::kUnknownCode);
                return false;
            }
        }
        InvoiceLineEntry::fillFromCard(line, cards.first(), options, FillPath::TypedCode);
        // The quantity starts at 1. addLine() puts its own quantity in afterwards, while
        // setStockCode() leaves the 1 on an ordinary line.
        line.MIKTAR = 1.0;
        applyAccountCondition(line);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

// Puts the account's special terms over the card's values, so it must follow fillFromCard(), which
// also provides the stock code it searches by. Database errors are not handled here but passed to
// the callers, which report them and drop the line.
void InvoiceWindowController::applyAccountCondition(InvoiceLine& line)
{
    if (!InvoiceConditions::applies(m_settings)) return;
    const std::optional<stock::AccountPrice> condition =
        InvoiceConditions(m_db, m_db.defaultTransaction(), context())
            .conditionFor(m_doc.header.FATURATURU, m_doc.header.CARIKOD, line.STOKKODU);
    if (!condition) return;
    InvoiceConditions::apply(line, *condition);
    // A line's rate is its currency's worth in the invoice's currency, as for every line.
    rateLine(line);
}

// Looks up what this account last paid for the stock and then either takes that price or compares
// it with the line's. It must run before the line is computed, since it may change the price.
// Parameter 10 at "0" switches both off, and a database error is shown without holding the line
// back.
void InvoiceWindowController::oncekifiyatlakarsilastir(InvoiceLine& line)
{
    const QString mode = m_settings.value(10);
    if (mode == QStringLiteral("0") || !InvoiceLinePrices::comparedKind(m_doc.header.FATURATURU)) return;
    // A line without a price has nothing to compare, unless the price is to be taken from the last
    // sale anyway.
    if (!(line.TUTAR > 0.0 || m_priceFromLastSale) || line.STOKKODU.isEmpty()) return;
    std::optional<PreviousPrice> previous;
    try {
        previous = InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                       .lastSale(m_doc.header.CARIKOD, line.STOKKODU);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    if (!previous) return;
    // Replaces whatever price the line has at this point and leaves without a warning, as there is
    // no difference left to speak of.
    if (m_priceFromLastSale) {
        line.TUTAR = previous->price;
        return;
    }
    const QString format = m_settings.value(12).isEmpty() ? QStringLiteral("#,##0.00") : m_settings.value(12);
    const QString text =
        InvoiceLinePrices::warning(mode, displayformat::formatNumber(line.TUTAR, format), *previous, line.TUTAR);
    // Only informs: the line is posted at its own price.
    if (!text.isEmpty()) m_messages.information(text);
}

// Checks the right and the line limit before the stock is looked up, so a refused line asks no
// questions and creates no card.
bool InvoiceWindowController::addLine(const QString& stockCode, double quantity)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (lineLimitReached()) return false;
    InvoiceLine l = newLine(quantity);
    if (!fillTyped(l, stockCode)) return false;
    // Set again because fillTyped() has put the quantity at 1.
    l.MIKTAR = quantity;
    oncekifiyatlakarsilastir(l);
    m_doc.lines << l;
    posted(static_cast<int>(m_doc.lines.size()) - 1);
    return true;
}

// Works on a copy of the row, so an unknown code or a cancelled question leaves the line as it
// was.
bool InvoiceWindowController::setStockCode(int row, const QString& stockCode)
{
    if (!guardEntry() || !validRow(row)) return false;
    InvoiceLine l = m_doc.lines[row];
    if (!fillTyped(l, stockCode)) return false;
    // A line made of transport jobs takes the card's code and name only: its
    // quantity, unit, price, VAT and currency stay what the jobs gave.
    if (const InvoiceLine& jobs = m_doc.lines.at(row); !jobs.transportJobKeys.isEmpty()) {
        // Starts from the old line and brings over only the fields that name the stock, so
        // whatever else fillTyped() changed is dropped.
        InvoiceLine kept = jobs;
        kept.STOKKODU = l.STOKKODU;
        kept.STOKADI = l.STOKADI;
        kept.STOKTURU = l.STOKTURU;
        l = kept;
    }
    // The serials recorded for the stock the line gives up go with it.
    removeReplacedSerials(row, l.STOKKODU);
    if (l.transportJobKeys.isEmpty()) oncekifiyatlakarsilastir(l);
    // The row may be overwritten only now: removeReplacedSerials() reads the old stock code from
    // it.
    m_doc.lines[row] = l;
    posted(row);
    return true;
}

// Adds one line for each picked stock and keeps those already added if the limit or a database
// error stops the rest. The result tells whether at least one line came in, not whether all did.
bool InvoiceWindowController::addPickedLines(const std::vector<stock::PickedStock>& picked)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    const LineEntryOptions options = entryOptions(true);
    InvoiceLineEntry entry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu);
    // Every card the lines name, read once.
    QHash<qint64, stock::RecordValues> cards;
    try {
        QList<qint64> keys;
        for (const stock::PickedStock& p : picked) keys << p.kayitNo;
        cards = entry.cardsByKeys(keys);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    bool added = false;
    for (const stock::PickedStock& p : picked) {
        if (lineLimitReached()) break;
        const auto card = cards.constFind(p.kayitNo);
        // A stock whose card can no longer be found is passed over without a message, and the
        // others go on.
        if (card == cards.cend()) continue;
        // An invoice made from an order keeps the order's number.
        if (!p.SIPARISNO.isEmpty() && m_doc.header.SIPARISNO.trimmed().isEmpty()) m_doc.header.SIPARISNO = p.SIPARISNO;
        InvoiceLine l = newLine(p.MIKTAR);
        InvoiceLineEntry::fillFromCard(l, *card, options, FillPath::Picker);
        // The header holds just one order number, that of the first picked line that has one.
        // Lines from several orders therefore each keep their own.
        if (!p.SIPARISNO.isEmpty()) l.SIPARISNO = p.SIPARISNO;
        // In barcode mode the line is identified by the card's barcode, where it has one.
        if (options.barcodeMode && !l.BARKODKODU.isEmpty()) l.STOKKODU = l.BARKODKODU;
        l.MIKTAR = p.MIKTAR;
        try {
            applyAccountCondition(l);
        } catch (const DbError& e) {
            m_messages.error(e.message());
            break;
        }
        // A line that keeps its source document's price is not compared with the
        // last sale: the card's price the comparison would speak of is replaced below.
        if (!p.keepPrices) oncekifiyatlakarsilastir(l);
        // Stands after the card and the account's condition so that the source document's price,
        // currency, VAT and discounts win over both. Discounts the source does not give stay as
        // the line has them.
        if (p.keepPrices) {
            l.TUTAR = p.TUTAR;
            l.PARABIRIMI = p.PARABIRIMI;
            l.KDVORANI = p.KDVORANI;
            l.ISKONTOORANI = p.ISKONTOORANI.value_or(l.ISKONTOORANI);
            l.ISKONTOORANI2 = p.ISKONTOORANI2.value_or(l.ISKONTOORANI2);
            // The source line's purchase price goes with it. The source's
            // rates are worth in TL, this invoice's in its own currency.
            if (p.ALISBIRIMFIYATI.value_or(0.0) > 0.0) l.ALISBIRIMFIYATI = *p.ALISBIRIMFIYATI;
            // Brings rates in TL into the invoice's currency. On a USD invoice with USD at 30 this
            // is 1 / 30, so a source rate of 33 becomes 1.1. On a TL invoice it is 1 and changes
            // nothing.
            const double tl = lineRate(QStringLiteral("TL")).value_or(0.0);
            l.ALISDOVIZKURU = p.ALISDOVIZKURU.value_or(1.0) * tl;
            // A rate given by the source is kept, converted; without one the line takes the rate
            // of this invoice for its currency.
            if (p.DOVIZKURU)
                l.DOVIZKURU = *p.DOVIZKURU * tl;
            else if (const std::optional<double> rate = lineRate(l.PARABIRIMI))
                l.DOVIZKURU = *rate;
        }
        // The links to the source order line and delivery notes are set last, as neither the card
        // nor newLine() knows them.
        l.orderLineKey = p.orderLineKey;
        l.deliveryNoteKeys = p.deliveryNoteKeys;
        m_doc.lines << l;
        posted(static_cast<int>(m_doc.lines.size()) - 1);
        added = true;
    }
    return added;
}

// Adds a line from a card already read, for the barcode box and the quick products. It does not
// ask whether the invoice is open; both callers here have tested that before.
bool InvoiceWindowController::addCardLine(const stock::RecordValues& card, double quantity, bool quick)
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (lineLimitReached()) return false;
    InvoiceLine l = newLine(quantity);
    InvoiceLineEntry::fillFromCard(l, card, entryOptions(true), FillPath::Picker);
    l.MIKTAR = quantity;
    // A quick product whose card has a VAT rate of 0 takes the rate of parameter 2. A barcode line
    // keeps the 0.
    if (quick && card.number(QStringLiteral("KDV")) == 0.0) l.KDVORANI = number(m_settings.value(2));
    try {
        applyAccountCondition(l);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    oncekifiyatlakarsilastir(l);
    m_doc.lines << l;
    posted(static_cast<int>(m_doc.lines.size()) - 1);
    const QString priceFormat = m_settings.value(12).isEmpty() ? QStringLiteral("#,##0.00") : m_settings.value(12);
    const QVariant changed = card.values.value(QStringLiteral("GUNCELLEMETARIHI"));
    // The position of each text is its meaning: balance, sales price, purchase price, date, code,
    // name. The prices come from the card, so they can differ from the line's when an account
    // condition applies.
    m_lastStockTexts = {
        QStringLiteral("Stk.Bakiyesi: ") +
            displayformat::formatNumber(card.number(QStringLiteral("KALANSTOKMIKTARI")), QStringLiteral("#,##0.##")),
        QStringLiteral("1.Satış Fiyatı: ") +
            displayformat::formatNumber(card.number(QStringLiteral("SATISFIYATI1")), priceFormat),
        QStringLiteral("1.Alış Fiyatı: ") +
            displayformat::formatNumber(card.number(QStringLiteral("ALISFIYATI1")), priceFormat),
        QStringLiteral("Son Hark.Tarihi: ") +
            (changed.isNull() ? QString() : displayformat::formatDate(changed.toDate())),
        l.STOKKODU,
        l.STOKADI};
    return true;
}

// When several cards share the barcode the first is taken, unlike a typed code, which fillTyped()
// refuses in that case.
bool InvoiceWindowController::addBarcodeLine(const QString& barcode, double quantity)
{
    if (!isOpenForEntry() || barcode.trimmed().isEmpty()) return false;
    QList<stock::RecordValues> cards;
    try {
        cards = InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu).findByBarcode(barcode);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // An unknown barcode stays in its box: nothing is said.
    return !cards.isEmpty() && addCardLine(cards.first(), quantity, false);
}

// Adds one piece of a product from the quick buttons.
bool InvoiceWindowController::addQuickProductLine(const QString& stokno)
{
    if (!isOpenForEntry() || stokno.trimmed().isEmpty()) return false;
    LineEntryOptions byNumber = entryOptions(true);
    // The button carries a stock code, so the search must go by code even when the window itself
    // works with barcodes.
    byNumber.barcodeMode = false;
    QList<stock::RecordValues> cards;
    try {
        cards = InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu).findByCode(stokno, byNumber);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return !cards.isEmpty() && addCardLine(cards.first(), 1.0, true);
}

// The copy keeps the price, discounts and rates of its source without reading the card again or
// comparing the price with the last sale.
bool InvoiceWindowController::copyLine(int row)
{
    if (!guardEntry() || !validRow(row)) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (lineLimitReached()) return false;
    InvoiceLine copy = m_doc.lines.at(row);
    // A key of 0 marks the copy as a line not stored yet; with the old key both lines would stand
    // for the same stored row.
    copy.KAYITNO = 0;
    copy.orderLineKey = 0;  // one order line is delivered once
    m_doc.lines << copy;
    posted(static_cast<int>(m_doc.lines.size()) - 1);
    return true;
}

// Repeats a line of an earlier invoice on this one. It starts from newLine(), so account, number,
// date and keys are this invoice's, and only the goods, quantity, price and discount come from the
// other.
bool InvoiceWindowController::addLineLike(const InvoiceLine& from)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (lineLimitReached()) return false;
    InvoiceLine l = newLine(from.MIKTAR);
    l.STOKKODU = from.STOKKODU;
    l.STOKADI = from.STOKADI;
    l.MIKTAR = from.MIKTAR;
    l.BIRIM = from.BIRIM;
    l.BIRIMFIYATI = from.BIRIMFIYATI;
    l.TUTAR = from.TUTAR;
    l.KDVORANI = from.KDVORANI;
    l.PARABIRIMI = from.PARABIRIMI;
    l.IKINCIBIRIM = from.IKINCIBIRIM;
    l.BIRIMCARPANI = from.BIRIMCARPANI;
    l.ISKONTOORANI = from.ISKONTOORANI;
    l.GRUPKODU = from.GRUPKODU;
    l.URETICI = from.URETICI;
    l.MARKA = from.MARKA;
    // The earlier invoice's rate was its own day's: the line takes this invoice's.
    rateLine(l);
    m_doc.lines << l;
    posted(static_cast<int>(m_doc.lines.size()) - 1);
    return true;
}

// Takes the quantity as given, zero and negative included; posted() recomputes the line and looks
// for missing serials again.
bool InvoiceWindowController::setQuantity(int row, double quantity)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].MIKTAR = quantity;
    posted(row);
    return true;
}

// The comparison comes before the computing because it may put the last sale's price in place of
// the one entered.
bool InvoiceWindowController::setPrice(int row, double price)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].TUTAR = price;
    oncekifiyatlakarsilastir(m_doc.lines[row]);
    posted(row);
    return true;
}

bool InvoiceWindowController::setVatRate(int row, double rate)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].KDVORANI = rate;
    posted(row);
    return true;
}

// Both discounts are set before the line is computed, so it never passes through a state with one
// new and one old rate.
bool InvoiceWindowController::setLineDiscounts(int row, double first, double second)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].ISKONTOORANI = first;
    m_doc.lines[row].ISKONTOORANI2 = second;
    posted(row);
    return true;
}

// Rows below the removed one move up by one, so the list of recomputed rows is emptied instead of
// pointing at wrong lines. Only m_doc changes here; nothing is written to the database.
bool InvoiceWindowController::removeLine(int row)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines.removeAt(row);
    m_recomputed.clear();
    totals();
    touched();
    return true;
}

// The line's own amounts must come before the totals, which are summed from them. The row is not
// checked here, so callers pass one that exists.
void InvoiceWindowController::recompute(int row)
{
    topla(m_doc.lines[row], m_settings.arithmetic, m_today);
    m_recomputed = {row};
    totals();
    touched();
}

// The closing step of a line that was added or edited: it recomputes and then looks for missing
// serials. That check only warns; the line stays, also when the query fails. Callers that do not
// want the check use recompute().
void InvoiceWindowController::posted(int row)
{
    recompute(row);
    // "93-Serino girişi varmı uyar": a line leaving without the serials its stock came in with.
    if (!m_settings.is(93, QStringLiteral("E"))) return;
    try {
        InvoiceFollowUps followUps(m_db, m_db.defaultTransaction(), context());
        if (followUps.serialMissing(m_doc.header, m_doc.lines.at(row).STOKKODU))
            m_messages.warning(InvoiceFollowUps::kSerialMissing);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void InvoiceWindowController::totals()
{
    toplama1(m_doc.header, m_doc.lines, m_options.stopajDus ? Stoppage::Deducted : Stoppage::Kept);
}

// Only remembers the boxes. They take effect when followUpChoices() reads them during a save.
void InvoiceWindowController::setFollowUpBoxes(bool paymentPlan, bool reminder)
{
    m_planBox = paymentPlan;
    m_reminderBox = reminder;
}

// Puts the user's questions about reminder and waiting job before the save and returns the
// answers, so the save itself need not stop to ask. Database errors go to saveThroughChecks(),
// which then gives up the save.
FollowUpChoices InvoiceWindowController::followUpChoices()
{
    FollowUpChoices c;
    c.paymentPlan = m_planBox;
    c.reminder = m_reminderBox;
    InvoiceFollowUps followUps(m_db, m_db.defaultTransaction(), context());
    // An invoice that has its reminder already only hears so: no subject to ask.
    if (m_reminderBox && !followUps.hasReminder(m_doc.header)) {
        // Proposes the stock name of the current line as the subject, or nothing when no line is
        // current. Without a connected input box the proposal is used as it stands.
        const QString proposed = validRow(m_currentLine) ? m_doc.lines.at(m_currentLine).STOKADI : QString();
        if (inputText) {
            const std::optional<QString> typed =
                inputText(InvoiceFollowUps::kReminderCaption, InvoiceFollowUps::kReminderPrompt, proposed);
            // Cancel in the subject box means no reminder.
            c.reminder = typed.has_value();
            c.reminderText = typed.value_or(QString());
        } else {
            c.reminderText = proposed;
        }
    }
    // The user is asked only if the account has a waiting job, and a No leaves that job open.
    if (const std::optional<qint64> job = followUps.firstWaitingJob(m_doc.header.CARIKOD);
        job && m_messages.question(InvoiceFollowUps::kJobQuestion))
        c.completedJob = job;
    return c;
}

// Shows each waiting task of the logged-in user in its own message. It needs parameter 87 at "E"
// and a title in the login, by which the tasks are found.
void InvoiceWindowController::isprogramionuyarisi()
{
    if (!m_settings.is(87, QStringLiteral("E")) || m_login.unvan.trimmed().isEmpty()) return;
    try {
        const QList<WaitingTask> tasks =
            InvoiceFollowUps(m_db, m_db.defaultTransaction(), context()).waitingTasks(m_login.unvan);
        for (const WaitingTask& t : tasks) m_messages.information(InvoiceFollowUps::taskWarning(t));
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// The way every save of the frame takes: question, missing entries, follow-up answers, then
// InvoiceSave on a copy. The flags say whether to ask, whether follow-ups belong to it and whether
// the monitor lists it. False means m_doc has not taken over anything from the save.
bool InvoiceWindowController::saveThroughChecks(bool ask, bool followUps, bool monitored)
{
    if (ask && !m_messages.question(InvoiceSaveChecks::summary(m_doc.header, m_settings, std::nullopt) +
                                    InvoiceSaveChecks::kSummaryQuestion))
        return false;
    if (ask) {
        // These two can change the header, so they have to run before the working copy is made.
        // They come after the summary question, so a No there spares the user both.
        askBank();
        askDeliveryNote();
    }
    SaveRequest request;
    request.checks.rights = m_rights;
    request.checks.locked = !isOpenForEntry();
    request.checks.managerOverride = m_options.managerOverride;
    request.posting = m_options;
    if (followUps) {
        try {
            // Replaces the whole set of choices, which is why the monitor flag is put in only
            // after it.
            request.followUps = followUpChoices();
        } catch (const DbError& e) {
            m_messages.error(e.message());
            return false;
        }
    }
    // The online monitor lists it with the save (main-menu parameter 33).
    request.followUps.monitor = monitored;
    // The save works on a copy, so a refused one leaves the screen's invoice without half-assigned
    // numbers or keys. The copy takes its place only after success.
    InvoiceDocument working = m_doc;
    const SaveOutcome outcome =
        InvoiceSave(m_db, m_db.defaultTransaction(), context(), m_settings).save(working, request);
    if (!outcome.saved()) {
        m_messages.warning(outcome.message());
        return false;
    }
    m_doc = working;
    const PostingResult& posted = *outcome.posting;
    m_dueAverage = posted.salesDue;
    // When the sales side gives no due days, the purchase side's day count is shown instead.
    if (!posted.salesDue.days && posted.purchaseDue.days) m_dueAverage.gunSayisi = posted.purchaseDue.gunSayisi;
    if (!outcome.checks.notices.isEmpty()) m_messages.information(outcome.checks.notices.join(QLatin1Char('\n')));
    m_status = (QStringList{outcome.statusText} + outcome.followUpTexts).join(QStringLiteral("  "));
    m_recomputed.clear();
    // Handed over to afterSave(), which needs the outcome once the frame has finished the save.
    m_committed = outcome;
    return true;
}

// Translates the reason for the save into the flags of saveThroughChecks(). A change does not ask
// again, because saveChange() has already shown the summary, but it does have follow-ups.
bool InvoiceWindowController::saveEntry(SaveRoad road)
{
    switch (road) {
        case SaveRoad::Save:
            // "Kaydet" lists the invoice in the online monitor as well.
            return saveThroughChecks(true, true, true);
        case SaveRoad::Change:
            return saveThroughChecks(false, true);
        case SaveRoad::Close:
            // Saved through every check; no follow-ups at the close.
            return saveThroughChecks(false, false);
    }
    // Reached only by a value outside the enumeration; nothing is saved then.
    return false;
}

void InvoiceWindowController::afterSave(SaveRoad road)
{
    // Taken out and emptied in one step, so one save can send its message only once, and a call
    // without a finished save does nothing.
    std::optional<SaveOutcome> committed = std::exchange(m_committed, std::nullopt);
    if (!committed) return;
    // The customer hears of a new invoice only once it is in the books.
    InvoiceSave(m_db, m_db.defaultTransaction(), context(), m_settings, smsSender).sendSms(m_doc, *committed);
    // Closing the window does not stop for the voucher question; the other two ways do.
    if (road != SaveRoad::Close) voucherAfterSave();
}

// Replaces m_doc with the stored invoice, or with an empty one when the key is not found, and
// returns which it was. If the query throws, m_doc has not been touched yet. The caller still has
// to tell the frame what to show.
bool InvoiceWindowController::reload(qint64 key)
{
    std::optional<InvoiceDocument> doc =
        InvoiceRepository(m_db, m_db.defaultTransaction()).document(m_login.aktifsirketkodu, key);
    m_doc = doc ? *doc : InvoiceDocument{};
    return doc.has_value();
}

bool InvoiceWindowController::open(qint64 key)
{
    // Must come before the read, because reload() would overwrite the entry that is not saved yet.
    if (unsavedEntry()) {
        m_messages.warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    bool found = false;
    try {
        found = reload(key);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_recomputed.clear();
    m_accountPicked = false;
    m_dueAverage = DueDateAverage{};
    // The argument says whether the invoice opens for entry: one still new can be continued at
    // once, a finished one is shown locked.
    if (found)
        showStored(m_doc.header.FATURADURUMU == status::kYeni);
    else
        showNone();
    return found;
}

// The counterpart of startChange(). A new invoice is sent to the ordinary save, and the right to
// change is tested again here. The summary is only shown, so there is no No at this point.
bool InvoiceWindowController::saveChange()
{
    // The second press: the changed invoice is saved and posted again.
    if (m_doc.header.FATURADURUMU == status::kYeni) return refuse(kSaveFirst);
    if (!m_rights.has(shell::Right::DEGISTIRME)) return refuse(shell::refusal::kNotAuthorised);
    m_messages.information(InvoiceSaveChecks::summary(m_doc.header, m_settings, std::nullopt));
    askDeliveryNote();
    return saveThrough(SaveRoad::Change);
}

// Unlocks a stored invoice for change by way of InvoiceLifecycle. Every refusal and a No leave the
// invoice as it was.
bool InvoiceWindowController::startChange()
{
    if (m_doc.header.KAYITNO == 0) return false;
    ChangeInput input;
    input.rights = m_rights;
    input.openedFromLedger = m_fromLedger;
    InvoiceLifecycle lifecycle(m_db, m_db.defaultTransaction(), context(), m_settings);
    // Asked before the question, so the user is not made to confirm a change that would be refused
    // anyway.
    const QStringList refused = lifecycle.changeProblems(m_doc.header, input);
    if (!refused.isEmpty()) return refuse(refused.join(QLatin1Char('\n')));
    if (!m_messages.question(kChangeQuestion)) return false;
    const LifecycleResult result = lifecycle.degistir(m_doc.header.KAYITNO, input);
    if (!result.done()) return refuse(result.message());
    for (const QString& n : result.notices) m_messages.information(n);
    // The lifecycle has worked on the stored invoice, so the screen's copy is out of date and has
    // to be read again. If it is gone, the window shows none.
    if (!reload(m_doc.header.KAYITNO)) {
        showNone();
        return false;
    }
    // The note made from the invoice goes with the change's save, unless the save's question keeps it.
    if (result.deliveryNoteGoes) m_doc.header.IRSALIYEOLUSTUR = QStringLiteral("H");
    m_status = result.statusText;
    // Counts the invoice as changed from the start, even before the first edit, so leaving it goes
    // through the frame's handling of unsaved entries.
    touched();
    return true;
}

// An invoice open for entry cannot be deleted; it has to be saved or given up first. One without a
// key has no record to delete.
bool InvoiceWindowController::removable() const
{
    return m_doc.header.KAYITNO != 0 && !isOpenForEntry();
}

// The delete right covers any invoice, while the save right is enough for one still new.
bool InvoiceWindowController::mayRemove() const
{
    return m_rights.has(shell::Right::SILME) ||
           (m_rights.has(shell::Right::KAYIT) && m_doc.header.FATURADURUMU == status::kYeni);
}

// The deletion line is written after the delete succeeded and before m_doc is emptied, as it is
// made from the header. If it cannot be written the user is warned, but the invoice stays deleted.
bool InvoiceWindowController::removeStored()
{
    const LifecycleResult result =
        InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).sil(m_doc.header.KAYITNO, m_rights);
    if (!result.done()) return refuse(result.message());
    // "FATURA SİLME----" in log.txt, when the program folder has one.
    QString auditError;
    if (!InvoicePrints(m_db, m_db.defaultTransaction(), m_login).writeDeletionLine(m_doc.header, &auditError))
        m_messages.warning(auditError);
    m_doc = InvoiceDocument{};
    m_status = text::kDeleted;
    return true;
}

// Cancels the invoice on the screen after a question. One never stored just disappears; a stored
// one goes through the lifecycle and is then either shown again in its new state or, if it was
// deleted, replaced by an empty window.
bool InvoiceWindowController::FaturayiIptalEt1Click()
{
    if (!hasDocument()) return false;
    if (!m_messages.question(kCancelQuestion)) return false;
    if (m_doc.header.KAYITNO == 0) {
        // Never stored: there is nothing to take back.
        m_doc = InvoiceDocument{};
        showNone();
        return true;
    }
    // Copied first, because reload() exchanges the header it comes from.
    const qint64 key = m_doc.header.KAYITNO;
    const LifecycleResult result =
        InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).faturaiptali(key, m_rights);
    if (!result.done()) {
        m_messages.warning(result.message());
        return false;
    }
    for (const QString& n : result.notices) m_messages.information(n);
    m_status = result.statusText;
    // The stored invoice is read again only if the cancelling left it there.
    if (!result.deleted && reload(key))
        showStored(false);
    else
        showNone();
    return true;
}

// Gives up an invoice that is still new. For any other the user is pointed to the invoice cancel,
// which FaturayiIptalEt1Click() performs.
bool InvoiceWindowController::IslemiIptal1Click()
{
    if (!hasDocument()) return false;
    if (m_doc.header.FATURADURUMU != status::kYeni) {
        m_messages.warning(InvoiceLifecycle::kUseInvoiceCancel);
        return false;
    }
    if (!m_messages.confirmLoss(kAbandonQuestion)) return false;
    // A new invoice may already have a stored record, which has to be taken back in the database;
    // without a key only the screen is emptied.
    if (m_doc.header.KAYITNO != 0) {
        const LifecycleResult result =
            InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).islemiIptal(m_doc.header.KAYITNO);
        if (!result.done()) {
            m_messages.warning(result.message());
            return false;
        }
        m_status = result.statusText;
    }
    // The window is locked again: the new invoice's words go with it.
    if (m_status == kNewStatus) m_status.clear();
    m_doc = InvoiceDocument{};
    showNone();
    return true;
}

// Keeps the invoice as an old one in two steps: the screen is stored if needed, then the lifecycle
// treats the stored record. The first step is committed by itself, so it remains even when the
// second is refused.
bool InvoiceWindowController::EskiFaturaOlarakKaydet1Click()
{
    if (!hasDocument()) return false;
    Transaction& tr = m_db.defaultTransaction();
    try {
        // An unchanged stored invoice already matches the screen and is not written again.
        if (m_doc.header.KAYITNO == 0 || isDirty()) {
            // The command keeps what is on the screen: store it first, without postings.
            InvoiceRepository repo(m_db, tr);
            // The header goes first because the lines are written for it. An error in either rolls
            // both back.
            repo.writeHeader(m_doc.header);
            repo.writeLines(m_doc.header, m_doc.lines);
            tr.commitWrites();
        }
    } catch (const DbError& e) {
        tr.rollbackWrites();
        m_messages.error(e.message());
        return false;
    }
    // Read only after the write, since an invoice that was new had no key before it.
    const qint64 key = m_doc.header.KAYITNO;
    const LifecycleResult result =
        InvoiceLifecycle(m_db, tr, context(), m_settings).eskiFaturaOlarakKaydet(key, m_rights);
    if (!result.done()) {
        m_messages.warning(result.message());
        return false;
    }
    m_status = result.statusText;
    if (reload(key))
        showStored(false);
    else
        showNone();
    return true;
}

// Takes back the stored record of a new invoice, if there is one, and asks nothing itself. False
// tells the frame that the invoice could not be given up.
bool InvoiceWindowController::abandonNew()
{
    if (m_doc.header.KAYITNO == 0) return true;
    const LifecycleResult result =
        InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).islemiIptal(m_doc.header.KAYITNO);
    if (!result.done()) return refuse(result.message());
    return true;
}

// Puts the last stored state back on the screen. An invoice never stored has none, so the window
// becomes empty. If reading fails the entry stays as it is and false is returned.
bool InvoiceWindowController::revertEntry()
{
    const qint64 key = m_doc.header.KAYITNO;
    bool found = false;
    if (key != 0) {
        try {
            found = reload(key);
        } catch (const DbError& e) {
            m_messages.error(e.message());
            return false;
        }
    }
    m_recomputed.clear();
    m_status = kOpeningStatus;
    if (!found) {
        m_doc = InvoiceDocument{};
        showNone();
        return true;
    }
    // A stored invoice taken back for change kept its postings: dropping the
    // change leaves it locked as it was; one still new stays open for entry.
    showStored(m_doc.header.FATURADURUMU == status::kYeni);
    return true;
}

// Drops the invoice without a question or a save; by now the frame has settled what happens to the
// entry.
void InvoiceWindowController::closed()
{
    m_doc = InvoiceDocument{};
    showNone();
}

// Chooses an amount together with its currency and writes it in words. For a USD invoice of 100
// with a TL amount of 3000, a TL print gives the words for 3000 TL, any other the words for 100
// USD, unless the parameters ask for TL.
QString InvoiceWindowController::amountInWords(bool tlPrint) const
{
    QStringList currencies;
    for (const InvoiceLine& l : m_doc.lines) currencies << l.PARABIRIMI;
    const QString& own = m_doc.header.DOVIZPARABIRIMI;
    const bool foreign = own == QLatin1String("USD") || own == QLatin1String("EURO");
    // TL is used when the parameters demand it and the invoice is not already in TL, or when a TL
    // print is made of a USD or EURO invoice.
    const bool toTl = (m_settings.tlOlarakAt() && own != QStringLiteral("TL")) || (tlPrint && foreign);
    const QString currency = toTl ? QStringLiteral("TL")
                             : m_doc.header.DOVIZPARABIRIMI.isEmpty()
                                 ? shell::AmountInWords::invoiceCurrency(currencies, false)
                                 : m_doc.header.DOVIZPARABIRIMI;
    // Must follow the same choice as the currency, or the words would name one currency and count
    // in another.
    const double amount = toTl ? m_doc.header.TLTUTARI : m_doc.header.GENELTOPLAM;
    return shell::AmountInWords::tutariyaziyadonustur(amount, shell::AmountInWords::Shape::Document, currency);
}

// Keeps at most the first 60 characters of the words and marks the invoice as printed. Both go
// into m_doc only, and touched() is not called, so printing alone does not make the invoice count
// as changed.
void InvoiceWindowController::printed(const QString& words)
{
    m_doc.header.TUTARYAZISI = words.left(60);
    m_doc.header.FYAZILDI = QStringLiteral("E");
}

// Parameter 45 alone is not enough: parameter 42 must be filled as well.
bool InvoiceWindowController::startsNextInvoice() const
{
    return m_settings.is(45, QStringLiteral("E")) && !m_settings.value(42).trimmed().isEmpty();
}

// The rate of the invoice, not of the day. A stored 0 or other non-rate comes out as 0, which
// lineRate() takes as unknown.
double InvoiceWindowController::usdRate() const
{
    return knownRate(m_doc.header.USDKURU);
}

double InvoiceWindowController::euroRate() const
{
    return knownRate(m_doc.header.EUROKURU);
}

// One entry point for the free text fields of the header. Where false is returned the field has
// not changed and the invoice is not marked as changed.
bool InvoiceWindowController::setHeaderText(HeaderText field, const QString& value)
{
    if (!guardEntry()) return false;
    InvoiceHeader& h = m_doc.header;
    switch (field) {
        case HeaderText::SatisTemsilcisi:
            // The sales representative and, below, the group code cannot be emptied this way; an
            // empty value leaves the old one.
            if (value.isEmpty()) return false;
            h.SATISTEMSILCISI = value;
            break;
        case HeaderText::GrupKodu:
            if (value.isEmpty()) return false;
            h.FOZELGRUBU = value;
            break;
        case HeaderText::OzelKod:
            h.OZELKOD = value;
            break;
        case HeaderText::OdemeSekli:
            h.ODEMESEKLI = value;
            break;
        case HeaderText::DepoKodu:
            h.DEPOKODU = value;
            break;
        case HeaderText::IrsaliyeNo:
            h.IRSALIYEO = value;
            break;
        case HeaderText::SevkAdresi:
            h.SEVKADRESI = value;
            break;
        case HeaderText::CariAdres:
            h.CARIADRES = value;
            break;
        case HeaderText::VergiDairesi:
            h.VDAIRESI = value;
            break;
        case HeaderText::VergiNo:
            h.VNO = value;
            break;
        case HeaderText::SiparisNo:
            h.SIPARISNO = value;
            break;
        case HeaderText::KasaKodu:
            // Leaving the field without a change must not count as typing, or the cash box chosen
            // from the list would be lost.
            if (value == h.KASAKODU) return false;
            // A typed code stands for itself: the box chosen before goes.
            h.KASAKODU = value;
            m_options.kasa.reset();
            break;
        case HeaderText::Aciklama:
            h.ACIKLAMA = value;
            // This description fetches the next postal barcode into the special code, but never
            // over one that is already there. If that fails the error is shown and the description
            // is still taken.
            if (value == InvoiceHeaderLookups::kPostalDescription && h.OZELKOD.trimmed().isEmpty()) {
                try {
                    h.OZELKOD = InvoiceHeaderLookups(m_db, m_db.defaultTransaction()).nextPostalBarcode();
                } catch (const DbError& e) {
                    m_messages.error(e.message());
                }
            }
            break;
    }
    touched();
    return true;
}

// An invalid date clears the field, and without a date askDeliveryNote() does not offer to make
// the note.
bool InvoiceWindowController::setDeliveryNoteDate(const QDate& date)
{
    if (!guardEntry()) return false;
    m_doc.header.IRSALIYETARIHI = date.isValid() ? dayOf(date) : QDateTime();
    touched();
    return true;
}

// Lets the invoice make its delivery note only with a note number, a valid date and no such note
// for the account yet. Every refusal and every value but "E" ends with "H" in the header, so a
// failed check never leaves an old "E" standing.
bool InvoiceWindowController::setDeliveryNoteChoice(const QString& choice)
{
    if (!guardEntry()) return false;
    InvoiceHeader& h = m_doc.header;
    // Marked before the checks, because even a refused choice writes to the header.
    touched();
    if (choice != QLatin1String("E")) {
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        return true;
    }
    if (h.IRSALIYEO.trimmed().isEmpty() || !h.IRSALIYETARIHI.isValid()) {
        m_messages.warning(kDeliveryNoteNeedsNumber);
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        return false;
    }
    try {
        if (InvoiceHeaderLookups(m_db, m_db.defaultTransaction())
                .deliveryNoteExists(m_login.aktifsirketkodu, h.CARIKOD, h.IRSALIYEO, h.IRSALIYETARIHI.date())) {
            m_status = kDeliveryNoteExists;
            h.IRSALIYEOLUSTUR = QStringLiteral("H");
            return false;
        }
    } catch (const DbError& e) {
        m_messages.error(e.message());
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        return false;
    }
    h.IRSALIYEOLUSTUR = QStringLiteral("E");
    return true;
}

// Offers the delivery note once more before a save. It asks only when the note could be made and
// is not chosen yet, and the answer goes straight into the header that is about to be saved.
void InvoiceWindowController::askDeliveryNote()
{
    InvoiceHeader& h = m_doc.header;
    if (h.IRSALIYEO.trimmed().isEmpty() || !h.IRSALIYETARIHI.isValid() || h.IRSALIYEOLUSTUR == QLatin1String("E") ||
        !isOpenForEntry() || h.ACIKLAMA == kTopluIrsaliye)
        return;
    h.IRSALIYEOLUSTUR = m_messages.question(kDeliveryNoteQuestion) ? QStringLiteral("E") : QStringLiteral("H");
}

// Offers the ledger voucher for the invoice just saved. It needs parameter 58 at "E", a ledger
// code and a stored invoice. A No to either question ends it, and the saved invoice stays as it
// is.
void InvoiceWindowController::voucherAfterSave()
{
    const InvoiceHeader& h = m_doc.header;
    if (!m_settings.is(58, QStringLiteral("E")) || h.MUHASEBEKODU.trimmed().isEmpty() || h.KAYITNO == 0) return;
    // Wanted for one voucher only, so it is cleared before the first question and is gone even if
    // the user declines.
    const bool newNumber = m_newVoucherNumber;
    m_newVoucherNumber = false;
    if (!m_messages.question(InvoiceVoucher::kAsk)) return;
    try {
        InvoiceVoucher voucher(m_db, m_db.defaultTransaction(), context());
        VoucherOptions options;
        options.yeniYevmiyeNo = newNumber;
        // An existing voucher is replaced only after a second Yes.
        if (voucher.hasVoucher(h)) {
            if (!m_messages.question(InvoiceVoucher::kAskReplace)) return;
            options.replaceExisting = true;
        }
        const VoucherResult result = voucher.gm_stokkdv(h.KAYITNO, options);
        if (result.outcome == VoucherResult::Outcome::Refused) m_messages.warning(result.message());
        // The voucher number and mark were written to the invoice.
        if (result.written()) reload(h.KAYITNO);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Tests parameter 88 on top of the conditions under which voucherAfterSave() offers a voucher. It
// only answers; opening the ledger is up to the caller.
bool InvoiceWindowController::opensLedgerAfterSave() const
{
    return m_settings.is(58, QStringLiteral("E")) && m_settings.is(88, QStringLiteral("E")) &&
           !m_doc.header.MUHASEBEKODU.trimmed().isEmpty() && m_doc.header.KAYITNO != 0;
}

// Lets a caller edit several fields of one line and computes it once afterwards. The edit works
// directly on the stored row, so it cannot be taken back here. The serial check of posted() is not
// made.
bool InvoiceWindowController::changeLine(int row, const std::function<void(InvoiceLine&)>& change, bool comparePrice)
{
    if (!guardEntry() || !validRow(row)) return false;
    InvoiceLine& l = m_doc.lines[row];
    change(l);
    if (comparePrice) oncekifiyatlakarsilastir(l);
    recompute(row);
    return true;
}

// Fills a copy, because the row must still hold the old stock code when removeReplacedSerials()
// looks for it. The copy replaces the row only after that.
bool InvoiceWindowController::replaceLineStock(int row, const std::function<void(InvoiceLine&)>& fill)
{
    if (!guardEntry() || !validRow(row)) return false;
    InvoiceLine l = m_doc.lines[row];
    fill(l);
    removeReplacedSerials(row, l.STOKKODU);
    oncekifiyatlakarsilastir(l);
    m_doc.lines[row] = l;
    recompute(row);
    return true;
}

// The caller may have touched a field the totals depend on, so they are always summed again.
bool InvoiceWindowController::changeHeader(const std::function<void(InvoiceHeader&)>& change)
{
    if (!guardEntry()) return false;
    change(m_doc.header);
    totals();
    touched();
    return true;
}

// Takes lines read from a sheet without looking up stock cards or comparing prices. The quantity
// is always 1, whatever the source line holds. At the line limit the rest is left out and the
// lines already added stay.
bool InvoiceWindowController::addImportedLines(const QList<InvoiceLine>& lines)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    bool added = false;
    for (const InvoiceLine& from : lines) {
        if (lineLimitReached()) break;
        // The line's own defaults, under what the sheet brings.
        InvoiceLine l = newLine(1.0);
        l.STOKKODU = from.STOKKODU;
        l.STOKADI = from.STOKADI;
        l.MARKA = from.MARKA;
        l.MIKTAR = 1.0;
        l.BIRIMFIYATI = from.BIRIMFIYATI;
        l.BIRIM = from.BIRIM;
        l.ISKONTOORANI = from.ISKONTOORANI;
        l.ISKONTOTUTARI = from.ISKONTOTUTARI;
        l.ISKONTOORANI2 = from.ISKONTOORANI2;
        l.ISKONTOTUTARI2 = from.ISKONTOTUTARI2;
        l.KDVORANI = from.KDVORANI;
        l.KDVTUTARI = from.KDVTUTARI;
        l.BURUTTUTAR = from.BURUTTUTAR;
        l.TOPLAMTUTAR = from.TOPLAMTUTAR;
        l.NETTUTAR = from.NETTUTAR;
        l.PARABIRIMI = from.PARABIRIMI;
        l.TUTAR = from.TUTAR;
        rateLine(l);
        m_doc.lines << l;
        // Runs the usual line arithmetic over the imported amounts, so the line and the totals
        // follow the same rules as typed ones.
        recompute(static_cast<int>(m_doc.lines.size()) - 1);
        added = true;
    }
    return added;
}

// Adds one prepared line for each function and returns how many came in. With a limit of 10, 8
// lines present and 5 functions, the result is 2, so callers should compare it with what they
// passed.
int InvoiceWindowController::addFilledLines(const QList<std::function<void(InvoiceLine&)>>& fills)
{
    if (!guardEntry()) return 0;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return 0;
    }
    int added = 0;
    for (const std::function<void(InvoiceLine&)>& fill : fills) {
        if (lineLimitReached()) break;
        InvoiceLine l = newLine(1.0);
        fill(l);
        m_doc.lines << l;
        posted(static_cast<int>(m_doc.lines.size()) - 1);
        ++added;
    }
    return added;
}

// Names the stock whose serials lose their line when this row takes the new code, or nothing. In
// rows A, A, B, changing the first to C gives nothing, as the second still holds A, while changing
// the third gives B. An unsaved invoice or an unchanged code also gives nothing.
QString InvoiceWindowController::replacedStockOfLine(int row, const QString& newCode) const
{
    if (!validRow(row) || m_doc.header.KAYITNO == 0) return {};
    const QString old = m_doc.lines[row].STOKKODU.trimmed();
    if (old.isEmpty() || old == newCode.trimmed()) return {};
    for (int i = 0; i < m_doc.lines.size(); ++i)
        if (i != row && m_doc.lines[i].STOKKODU.trimmed() == old) return {};
    return old;
}

// Must be called while the row still has its old stock code. The serials are removed at once, not
// at the save. An error is shown but does not stop the change of the line.
void InvoiceWindowController::removeReplacedSerials(int row, const QString& newCode)
{
    stock::DetailedSearchTarget target;
    target.kind = stock::DocumentKind::Invoice;
    target.company = m_login.aktifsirketkodu;
    target.currentStockCode = replacedStockOfLine(row, newCode);
    target.invoiceKey = m_doc.header.KAYITNO;
    target.invoiceType = m_doc.header.FATURATURU;
    if (target.currentStockCode.isEmpty()) return;
    try {
        stock::DetailedSearch(m_db, m_db.defaultTransaction()).removeSerialsOfReplacedStock(target);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Stays in force until it is set again, as neither locking nor a new invoice clears it here.
// saveThroughChecks() passes it both to the checks and with the posting options.
void InvoiceWindowController::setManagerOverride(bool on)
{
    m_options.managerOverride = on;
}

}  // namespace nor::invoicing
