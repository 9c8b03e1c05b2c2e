/*
 * Runs the delivery-note window: it holds the one note on screen, the list it was reached from,
 * the user's rights, the company's parameters and the day's rates. Entry methods ask the frame
 * whether the note is open, work on the note in memory, mark it as touched and recompute the
 * totals; the database sees those changes at the save. FormShow has to run first, since rights,
 * parameters and rates come from it. A new note is the exception to the memory rule: its header is
 * stored at once, so abandoning it means deleting a row. Saving runs the checks, asks the open
 * questions, posts the note and leaves the invoice result for the step after the save.
 */
#include "deliverynotecontroller.h"

#include "auditlog.h"
#include "connectionsettings.h"
#include "currencytotalstable.h"
#include "database.h"
#include "dberror.h"
#include "deliverynoteerror.h"
#include "deliverynoterepository.h"
#include "displayformat.h"
#include "documentarithmetic.h"
#include "fieldkind.h"
#include "invoicelineentry.h"
#include "invoicelineprices.h"
#include "managercode.h"
#include "messages.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "recordframe.h"
#include "sqltext.h"
#include "stockledger.h"
#include "transaction.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace nor::orders {

const QString DeliveryNoteController::kCancelNewQuestion =
    QStringLiteral("Bu Yeni İrsaliye Kaydından Vazgeçmek İstiyormusunuz ? ");
const QString DeliveryNoteController::kCancelOldQuestion =
    QStringLiteral("Bu Eski İrsaliyeyi İPTAL Etmek İstiyormusunuz ? ");
const QString DeliveryNoteController::kDeleteQuestion = QStringLiteral("Bu İrsaliyeyi Silmek İstiyormusunuz ? ");
const QString DeliveryNoteController::kChangeQuestion =
    QStringLiteral("Bu İrsaliye Üzerinde   D E G İ Ş İ K L İ K   Yapmak İstiyor musunuz ? ");
const QString DeliveryNoteController::kCloseNewQuestion =
    QStringLiteral("İrsaliye Bilgileri Kaydedilmemiş. Kaydetmek İstiyor musunuz ? ");
const QString DeliveryNoteController::kCloseChangedQuestion =
    QStringLiteral("İrsaliye Bilgileri Değiştirmek İstiyor musunuz ? ");
const QString DeliveryNoteController::kDiscardQuestion =
    QStringLiteral("Bu İrsaliye Bilgilerini İPTAL etmek İstiyormusunuz ? ");
const QString DeliveryNoteController::kNoUsdRate = ratetext::kNoUsd;
const QString DeliveryNoteController::kNoEuroRate = ratetext::kNoEuro;
const QString DeliveryNoteController::kAuditEvent = QStringLiteral("İRSALİYE SİLME----");

namespace {

// Midnight of the day, because the header and line fields hold a date with time while the window
// works with whole days.
QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

}  // namespace

namespace {

// A free function, because the base class takes the texts before any member of the controller is
// constructed. Entry and save on a locked note share one text.
shell::DocumentTexts noteTexts()
{
    shell::DocumentTexts t;
    t.lockedCaption = notetext::kLockedCaption;
    t.openCaption = notetext::kOpenCaption;
    t.entryLocked = notetext::kSaveWhileLocked;
    t.saveWhileLocked = notetext::kSaveWhileLocked;
    t.deleteQuestion = DeliveryNoteController::kDeleteQuestion;
    t.closeNewQuestion = DeliveryNoteController::kCloseNewQuestion;
    t.closeChangedQuestion = DeliveryNoteController::kCloseChangedQuestion;
    t.discardQuestion = DeliveryNoteController::kDiscardQuestion;
    return t;
}

}  // namespace

DeliveryNoteController::DeliveryNoteController(Database& db, Messages& messages, shell::LoginContext& login,
                                               QDate today)
    : DocumentFrame(messages, noteTexts()), m_db(db), m_messages(messages), m_login(login), m_today(today)
{
    // Starts from an empty parameter list, so settings and save options agree with each other even
    // before FormShow reads the company's values.
    setParameters({});
}

DocumentContext DeliveryNoteController::context() const
{
    return DocumentContext{m_login.aktifsirketkodu, m_login.kullanici, m_today};
}

// The stock-movement option is derived from the settings, so both are set here together; assigning
// the settings alone would leave saves posting by the old parameter.
void DeliveryNoteController::setParameters(const QStringList& values)
{
    m_settings = DeliveryNoteSettings::fromParameters(values);
    m_options.stokHareketi = m_settings.stogaAt();
}

void DeliveryNoteController::lockChanged(bool /*locked*/)
{
    // Locking and opening both set the level back to the first sales price.
    m_priceLevel = pricelevel::kSatis1;
}

void DeliveryNoteController::loadRates()
{
    // The lines and the documents made from this one are priced at the day's
    // rates; the parameter decides only whether a missing rate is told.
    m_rates = readDayRates(m_db, m_today, m_messages, m_settings.kurUyarisi());
}

// The order matters: the rights decide the list filter, and the parameters decide whether a
// missing rate is reported, so both are read before the rates and the list.
void DeliveryNoteController::FormShow()
{
    Transaction& tr = m_db.defaultTransaction();
    m_rights = shell::RightsService(m_db, tr).load(m_login, kNoteModule);
    setParameters(DeliveryNoteSettings::load(m_db, tr, m_login.aktifsirketkodu).values);
    loadRates();
    // The old note is dropped and the list closed before anything can return early, so a window
    // shown again never displays what it held last time.
    m_note = DeliveryNote{};
    showNone();
    m_list.close();
    m_status = notetext::kOpenHint;
    // Another user's note is being entered: no note is shown, "Yeni" still works.
    if (otherNewNote) return;
    NoteListFilter filter{m_login.aktifsirketkodu, {}, std::nullopt};
    // The two restrictions are independent and can apply together: a user limited to own records
    // under the today parameter gets just the notes of the day entered under that user name.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) filter.ownUser = m_login.kullanici;
    if (m_settings.bugununKayitlari()) filter.onDay = m_today;
    m_list.load(m_db, tr, DeliveryNoteRepository::listSource(filter));
    if (const std::optional<qint64> key = m_list.current()) reload(*key);
}

// Replaces the note, its currency totals and the due-date figures with what is stored; unsaved
// entry is lost, so callers check for it first where it matters. If the key finds no note, the one
// shown stays as it is.
void DeliveryNoteController::reload(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    std::optional<DeliveryNote> note = DeliveryNoteRepository(m_db, tr).document(m_login.aktifsirketkodu, key);
    if (!note) return;
    m_note = *note;
    m_totals = invoicing::CurrencyTotalsTable(m_db, tr).read(m_login.aktifsirketkodu, kNoteTotalsKind, key);
    // The due figures are not read from the database here; they come from the result of a save, so
    // a freshly loaded note starts at zero.
    m_ortalamaVade = m_gunSayisi = QStringLiteral("0");
    showStored(m_note.header.IRSALIYEDURUMU == notestatus::kYeni);
}

// Unsaved entry blocks the move to another note, but not the reopening of the one being entered.
bool DeliveryNoteController::open(qint64 key)
{
    return openListed(m_messages, unsavedEntry() && m_note.header.KAYITNO != key, m_list, key, [&] { reload(key); });
}

const QString DeliveryNoteController::kManagerSetting = QStringLiteral("Irsaliye/YoneticiKodu");

namespace {

// The delivery-note window's historic manager code, so that existing
// installations keep their door; only its hash is kept here.
const QString kManagerDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$3Bmy5agMdaTkNADzNin/gw==$zjMaA85RjRcWNCoJW86THDFpgv8iwaOGwkGE1LKE8x4=");

}  // namespace

// Shows a note found by a search. Unsaved entry is refused before the list is touched, so the list
// does not move away from the note still being entered.
bool DeliveryNoteController::showFound(qint64 key, bool menuModulesClosed)
{
    if (unsavedEntry() && m_note.header.KAYITNO != key) {
        m_messages.warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    // With no list open, with the menu modules closed or under parameter 56 "E", the list is
    // opened on this one note. Otherwise the note has to be in the present list, and false comes
    // back when it is not.
    const bool alone = !m_list.isOpen() || menuModulesClosed || parameter(56) == QLatin1String("E");
    if (alone)
        m_list.openOn(key);
    else if (!m_list.locate(key))
        return false;
    return open(key);
}

// Unlike showFound it never opens a list of its own: a note outside the open list is not shown.
bool DeliveryNoteController::showNoteOfMovement(qint64 key)
{
    if (!m_list.isOpen() || !m_list.locate(key)) return false;
    return open(key);
}

// The typed code is never compared as text here: ManagerCode gets the ini file, the setting's name
// and the default hash, and does the verifying.
bool DeliveryNoteController::isManagerCode(const QString& typed) const
{
    return shell::ManagerCode(shell::ConnectionSettings::iniPath(m_login.programyolu), kManagerSetting,
                              kManagerDefaultHash)
        .verify(typed);
}

// The four navigation methods share one pattern: the list gives the key, and open decides whether
// unsaved entry allows the switch. An empty result from the list returns false.
bool DeliveryNoteController::first()
{
    const std::optional<qint64> key = m_list.first();
    return key && open(*key);
}

bool DeliveryNoteController::previous()
{
    const std::optional<qint64> key = m_list.previous();
    return key && open(*key);
}

bool DeliveryNoteController::next()
{
    const std::optional<qint64> key = m_list.next();
    return key && open(*key);
}

bool DeliveryNoteController::last()
{
    const std::optional<qint64> key = m_list.last();
    return key && open(*key);
}

bool DeliveryNoteController::validRow(int row) const
{
    return row >= 0 && row < m_note.lines.size();
}

// Needs the parameters and rates loaded, because it copies VAT, discount and the day's rates into
// the header. It also has to run before the number is drawn, since the number depends on the type
// set here.
void DeliveryNoteController::newDefaults()
{
    DeliveryNoteHeader& h = m_note.header;
    h.IRSALIYETARIHI = dayOf(m_today);
    h.IRSALIYEDURUMU = notestatus::kYeni;
    h.KULLANICI = m_login.kullanici;
    h.DEGISTIRMETARIHI = dayOf(m_today);
    // Parameter 5; a company without parameter rows starts on sales notes.
    h.IRSALIYETURU = canonicalNoteType(m_settings.irsaliyeTuru()).value_or(notetype::kSatis);
    h.SIRKETKODU = m_login.aktifsirketkodu;
    h.EVRAKCINSI = kNoteKind;
    h.FATURAOLUSTUR = m_settings.otomatikFaturalastir() ? QStringLiteral("E") : QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.KDVORANI = m_settings.kdvOrani();
    h.ISKONTOORANI = m_settings.iskontoOrani();
    h.VADETARIHI = dayOf(m_today);
    h.ACIKKAPALI = notepayment::kAcik;
    h.USDKURU = m_rates.usd;
    h.EUROKURU = m_rates.euro;
}

// Creates the note in a fixed order: defaults, number, account, then the stored header. The store
// comes last so that the row already carries the chosen account; if the picker is closed without a
// choice, the header is stored without one.
bool DeliveryNoteController::startNew()
{
    Transaction& tr = m_db.defaultTransaction();
    const bool stored = runReportingErrors(m_messages, [&] {
        m_note = DeliveryNote{};
        newDefaults();
        m_note.header.IRSALIYEO = DeliveryNoteRepository(m_db, tr).nextNumber(m_login.aktifsirketkodu,
                                                                              m_note.header.IRSALIYETURU, m_settings);
        // The picker opens while the header is being entered: it fills the whole header.
        if (firmaadi_ara)
            if (const std::optional<invoicing::AccountChoice> card = firmaadi_ara()) {
                // The account's values are kept beyond the header, because takeLine needs the
                // account's discount for each stock card it fills in later.
                m_kept = KeptAccountValues::of(*card, m_settings.kdvOrani());
                // The flag tells applyAccount that the header is new. It may return no price
                // level, and then the level in force stays.
                if (const auto level = applyAccount(m_note.header, *card, m_kept, true, m_settings, m_today))
                    m_priceLevel = *level;
                refreshBalance();
            }
        DeliveryNotePosting(m_db, tr, context(), m_settings).storeNew(m_note.header);
    });
    if (!stored) return false;
    // The list is still closed when FormShow stopped early because of another user's new note. It
    // is loaded here without the user and day filters, before the new key is added.
    if (!m_list.isOpen()) m_list.load(m_db, tr, DeliveryNoteRepository::listSource({m_login.aktifsirketkodu, {}, {}}));
    m_list.add(m_note.header.KAYITNO);
    m_totals.clear();
    m_status.clear();
    totals();
    return true;
}

bool DeliveryNoteController::isNewDocument() const
{
    return m_note.header.IRSALIYEDURUMU == notestatus::kYeni;
}

// Picks another account for a note already in entry, so applyAccount gets false where startNew
// passes true. The header has the new account before the balance is read: a false result from the
// last step concerns the balance alone.
bool DeliveryNoteController::btn_carikodClick()
{
    if (!guardEntry() || !firmaadi_ara) return false;
    const std::optional<invoicing::AccountChoice> card = firmaadi_ara();
    if (!card) return false;
    m_kept = KeptAccountValues::of(*card, m_settings.kdvOrani());
    if (const auto level = applyAccount(m_note.header, *card, m_kept, false, m_settings, m_today))
        m_priceLevel = *level;
    touched();
    return runReportingErrors(m_messages, [&] { refreshBalance(); });
}

void DeliveryNoteController::refreshBalance()
{
    // Cleared first, so that neither an empty account nor a failed read leaves the previous
    // account's figures on screen.
    m_balancePanels.clear();
    if (stored(m_note.header.CARIKOD).isEmpty()) return;
    m_balancePanels =
        noteBalance(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu, m_note.header.CARIKOD).panels();
}

// The common road for header changes: guard, change, mark, totals. A header field set through it
// cannot miss the totals, which depend on header values such as the discount.
bool DeliveryNoteController::changeHeader(const std::function<void(DeliveryNoteHeader&)>& change)
{
    if (!guardEntry()) return false;
    change(m_note.header);
    touched();
    totals();
    return true;
}

// Stores the canonical spelling and not the typed one, because the type is compared exactly
// elsewhere, for example in mayAddLine. An unknown type leaves the header untouched.
bool DeliveryNoteController::setType(const QString& type)
{
    if (!guardEntry()) return false;
    const std::optional<QString> canonical = canonicalNoteType(type);
    if (!canonical) {
        m_messages.warning(notetext::kWrongType);
        return false;
    }
    return changeHeader([&](DeliveryNoteHeader& h) { h.IRSALIYETURU = *canonical; });
}

bool DeliveryNoteController::setPayment(const QString& payment)
{
    // Asked here as well as in changeHeader, so that a locked note is turned away before the
    // payment text is judged.
    if (!guardEntry()) return false;
    const std::optional<QString> canonical = canonicalNotePayment(payment);
    if (!canonical) {
        m_messages.warning(notetext::kWrongPayment);
        return false;
    }
    return changeHeader([&](DeliveryNoteHeader& h) { h.ACIKKAPALI = *canonical; });
}

bool DeliveryNoteController::setHeaderDiscount(double amount)
{
    return changeHeader([amount](DeliveryNoteHeader& h) { h.ISKONTO1 = amount; });
}

// Works out one line by the company's arithmetic settings. It has to run after a change to a line
// and before totals(), which sums up the lines as they stand.
void DeliveryNoteController::recompute(DeliveryNoteLine& line) const
{
    topla(line, m_settings.arithmetic, m_today);
}

void DeliveryNoteController::totals()
{
    toplama1(m_note.header, m_note.lines, DocumentKind::DeliveryNote);
}

// Takes the header values as they are at this moment. The line's own key is not set, and a key of
// 0 marks a line not yet stored in the checks of this class.
DeliveryNoteLine DeliveryNoteController::newLine(double quantity) const
{
    const DeliveryNoteHeader& h = m_note.header;
    DeliveryNoteLine l;
    l.IRSALIYENO = h.IRSALIYEO;
    l.IRSALIYETARIHI = h.IRSALIYETARIHI;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.ILI = h.ILI;
    l.ILCE = h.ILCE;
    l.SIPARISNO = h.SIPARISNO;
    l.SATISTEMSILCISI = h.SATISTEMSILCISI;
    // The field is a double; whole keys up to 2^53 fit in it exactly.
    l.IRSALIYEKAYITNO = static_cast<double>(h.KAYITNO);
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI;
    l.IRSALIYETURU = h.IRSALIYETURU;
    l.KULLANICI = m_login.kullanici;
    l.DEGISTIRMETARIHI = dayOf(m_today);
    l.VADETARIHI = dayOf(m_today);
    l.ALIMVADETARIHI = dayOf(m_today);
    l.SIRKETKODU = m_login.aktifsirketkodu;
    // Rates and factors start at 1.0, the neutral value for a multiplier; a zero would wipe out
    // whatever is multiplied by it.
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1.0;
    l.GUNVADEORANI = m_settings.aylikVadeFarkOrani();
    l.MIKTAR = quantity;
    return l;
}

// Tells whether a finished line may join the note, and shows the reason when not. The line has to
// be filled and recomputed already, since its price, code and quantity are judged.
bool DeliveryNoteController::mayAddLine(const DeliveryNoteLine& line)
{
    const int limit = m_settings.maxKalem();
    // A limit of 0 means no limit. With a limit of 20, the 20th line is taken (19 >= 20 is false)
    // and the 21st is refused; purchase notes are exempt.
    if (limit > 0 && m_note.lines.size() >= limit && m_note.header.IRSALIYETURU != notetype::kAlim) {
        m_messages.warning(QStringLiteral("Bu İrsaliyeye %1 Kalem Malzemeden Fazla Giriş Yapamazsınız").arg(limit));
        return false;
    }
    return !negativeStock(line) && !lineProblem(line);
}

// What a line may issue: the card's remaining quantity plus what this note itself has already
// taken for that line. lineKey names the line being judged, 0 for a new one.
double DeliveryNoteController::availableStock(const QString& code, qint64 lineKey)
{
    // The card's remaining quantity now (by the (company, code) index: see OrderDelivery::take).
    const double remaining = Query::scalar(m_db, m_db.defaultTransaction(),
                                           QStringLiteral("select first 1 kalanstokmiktari from stok where stokno = "
                                                          ":c and sirketkodu = :s order by kayit_no + 0"),
                                           {{QStringLiteral("c"), shell::sqlValue(code)},
                                            {QStringLiteral("s"), shell::sqlValue(m_login.aktifsirketkodu)}})
                                 .toDouble();
    if (m_note.header.KAYITNO == 0) return remaining;
    // A note opened for change keeps its postings until its save replaces
    // them: what it issued of the stock is the note's own and comes back,
    // less what its other stored lines of that stock still issue.
    double own = 0.0;
    const QString wanted = code.trimmed();
    // Example: the card has 5 left and the note has posted 10 as stored lines of 4 and 6. For the
    // line of 4, own is 10 - 6 = 4, so 9 are available. For a new line both stored lines are
    // subtracted, own is 0 and 5 remain.
    const QList<stock::StockLedgerRow> rows =
        stock::StockLedger(m_db, m_db.defaultTransaction())
            .documentRows(stock::StockDocumentLink{m_login.aktifsirketkodu, kNoteStockKind, m_note.header.KAYITNO});
    for (const stock::StockLedgerRow& r : rows)
        if (r.movement.STOKNO.trimmed() == wanted)
            own += r.movement.CIKISMIKTAR.value_or(0.0) - r.movement.GIRISMIKTAR.value_or(0.0);
    for (const DeliveryNoteLine& l : m_note.lines)
        if (l.KAYITNO != 0 && l.KAYITNO != lineKey && l.STOKKODU.trimmed() == wanted) own -= l.MIKTAR;
    // When stored lines have been raised above what was posted, own turns negative; the floor at
    // zero keeps that from reducing the card's quantity.
    return remaining + std::max(0.0, own);
}

// True means the line is refused, not merely that the stock goes below zero: under the warning
// parameter alone the user is told and the result is false. With both parameters on, the refusal
// wins.
bool DeliveryNoteController::negativeStock(const DeliveryNoteLine& line)
{
    if (direction(m_note.header.IRSALIYETURU) != NoteDirection::Outgoing ||
        !(m_settings.eksiStoklaIslem() || m_settings.eksiStokUyarisi()))
        return false;
    // Using up the stock exactly is allowed: 5 available and 5 issued leaves 0 and passes, 6
    // leaves -1.
    if (availableStock(line.STOKKODU, line.KAYITNO) - line.MIKTAR >= 0.0) return false;
    if (m_settings.eksiStoklaIslem()) {
        m_messages.warning(notetext::kNegativeStock);
        return true;
    }
    m_messages.warning(notetext::kNegativeStockWarning);
    return false;
}

// The price is judged before the stock code, so a line lacking both is reported for its price.
// TUTAR is the field that setPrice and takeCardPrice write.
bool DeliveryNoteController::lineProblem(const DeliveryNoteLine& line)
{
    if (line.TUTAR == 0.0 && !m_settings.birimFiyatSifirOlabilir()) {
        m_messages.warning(notetext::kPriceRequired);
        return true;
    }
    if (stored(line.STOKKODU).isEmpty()) {
        m_messages.warning(notetext::kStockCodeRequired);
        return true;
    }
    return false;
}

// The shared end of the code, barcode and picker roads. The line is a copy that is filled from its
// card, recomputed and then checked; until the check passes, the note and the stock panels are
// unchanged.
bool DeliveryNoteController::takeLine(DeliveryNoteLine line, const stock::RecordValues& card, invoicing::FillPath path)
{
    StockFillOptions o;
    o.priceLevel = m_priceLevel;
    o.accountDiscount = m_kept.iskontoOrani;
    o.rates = m_rates;
    o.barcodeInSpecialField = true;
    fillFromCard(line, card, o, path);
    recompute(line);
    if (!mayAddLine(line)) return false;
    m_stockPanels = orders::stockPanels(card, path, line.TUTAR);
    // A warning only: the line is taken.
    if (const std::optional<QString> warning = previousPriceWarning(line)) m_messages.warning(*warning);
    m_note.lines << line;
    touched();
    totals();
    return true;
}

bool DeliveryNoteController::addLine(const QString& stockCode, double quantity)
{
    if (!guardEntry()) return false;
    std::optional<stock::RecordValues> card;
    const bool read = runReportingErrors(m_messages, [&] {
        const QList<stock::RecordValues> found =
            invoicing::InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                .findByCode(stockCode, {});
        // Taken only when the code names exactly one card; no match and several matches both end
        // in the unknown-stock message below.
        if (found.size() == 1) card = found.constFirst();
    });
    // A failed read has already been reported, so it returns before the unknown-stock message,
    // which would be the wrong reason.
    if (!read) return false;
    if (!card) {
        m_messages.warning(notetext::kUnknownStock);
        return false;
    }
    return takeLine(newLine(quantity), *card, invoicing::FillPath::TypedCode);
}

// Each scan gives a line of quantity 1. The card is filled in along the picker's path and not the
// typed code's, so takeLine treats it like a card chosen from the list.
bool DeliveryNoteController::addBarcodeLine(const QString& barcode)
{
    if (!guardEntry() || barcode.trimmed().isEmpty()) return false;
    QList<stock::RecordValues> found;
    if (!runReportingErrors(m_messages, [&] {
            found = invoicing::InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                        .findByBarcode(barcode.trimmed());
        }))
        return false;
    if (found.size() != 1) {
        m_messages.warning(notetext::kUnknownBarcode);
        return false;
    }
    return takeLine(newLine(1), found.constFirst(), invoicing::FillPath::Picker);
}

bool DeliveryNoteController::addPickedCard(const stock::RecordValues& card, double quantity)
{
    if (!guardEntry()) return false;
    return takeLine(newLine(quantity), card, invoicing::FillPath::Picker);
}

bool DeliveryNoteController::addPickedLines(const std::vector<stock::PickedStock>& picked)
{
    if (!guardEntry()) return false;
    for (const stock::PickedStock& p : picked) {
        // A note made from an order keeps the order's number.
        if (!p.SIPARISNO.isEmpty() && m_note.header.SIPARISNO.trimmed().isEmpty())
            m_note.header.SIPARISNO = p.SIPARISNO;
        DeliveryNoteLine l = newLine(p.MIKTAR);
        if (!p.SIPARISNO.isEmpty()) l.SIPARISNO = p.SIPARISNO;
        l.STOKKODU = p.STOKKODU;
        l.BIRIM = p.BIRIM;
        l.STOKADI = p.STOKADI;
        l.MARKA = p.MARKA;
        l.KDVORANI = p.KDVORANI;
        l.PARABIRIMI = p.PARABIRIMI;
        l.TUTAR = p.TUTAR;
        l.IKINCIBIRIM = p.IKINCIBIRIM;
        l.BIRIMCARPANI = p.BIRIMCARPANI;
        l.GRUPKODU = p.GRUPKODU;
        l.URETICI = p.URETICI;
        // Optional values of the picked stock replace the line's defaults when present; otherwise
        // the line keeps what newLine gave it, such as the header's discount.
        l.ALISBIRIMFIYATI = p.ALISBIRIMFIYATI.value_or(l.ALISBIRIMFIYATI);
        l.ISKONTOORANI = p.ISKONTOORANI.value_or(l.ISKONTOORANI);
        l.ALISISKONTOOARANI = p.ALISISKONTOOARANI.value_or(l.ALISISKONTOOARANI);
        l.KARORANI = p.KARORANI.value_or(l.KARORANI);
        l.ISKONTOORANI2 = p.ISKONTOORANI2.value_or(l.ISKONTOORANI2);
        l.orderLineKey = p.orderLineKey;
        // Three sources in order: the rate picked with the stock, then the day's rate for the
        // line's currency, and failing both the 1.0 from newLine.
        if (p.DOVIZKURU)
            l.DOVIZKURU = *p.DOVIZKURU;
        else if (const std::optional<double> rate = rateOf(l.PARABIRIMI, m_rates))
            l.DOVIZKURU = *rate;
        recompute(l);
        if (!mayAddLine(l)) return false;
        m_note.lines << l;
        touched();
    }
    totals();
    return true;
}

// Applies the change to a copy, recomputes and checks it, and only then writes it back, so a
// refused change leaves the row as it was. Stock is not checked here; setQuantity does that before
// calling.
bool DeliveryNoteController::changeLine(int row, const std::function<void(DeliveryNoteLine&)>& change)
{
    if (!guardEntry() || !validRow(row)) return false;
    DeliveryNoteLine line = m_note.lines.at(row);
    change(line);
    recompute(line);
    if (lineProblem(line)) return false;
    m_note.lines[row] = line;
    touched();
    totals();
    return true;
}

bool DeliveryNoteController::setQuantity(int row, double quantity)
{
    if (!guardEntry() || !validRow(row)) return false;
    // A line being entered meets the negative-stock check with its new quantity.
    DeliveryNoteLine line = m_note.lines.at(row);
    // This copy serves the stock check alone; changeLine sets the quantity again on its own copy.
    // A line already stored goes straight there.
    line.MIKTAR = quantity;
    if (line.KAYITNO == 0 && negativeStock(line)) return false;
    return changeLine(row, [quantity](DeliveryNoteLine& l) { l.MIKTAR = quantity; });
}

// The new price is in place before it is compared with earlier ones, so the warning informs and
// does not undo it.
bool DeliveryNoteController::setPrice(int row, double price)
{
    if (!changeLine(row, [price](DeliveryNoteLine& l) { l.TUTAR = price; })) return false;
    // A line not yet stored is still being entered: its new price meets the earlier ones.
    if (m_note.lines.at(row).KAYITNO == 0)
        if (const std::optional<QString> warning = previousPriceWarning(m_note.lines.at(row)))
            m_messages.warning(*warning);
    return true;
}

bool DeliveryNoteController::removeLine(int row)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_note.lines.removeAt(row);
    touched();
    // Unlike the old screen, the totals follow the deletion at once.
    totals();
    return true;
}

bool DeliveryNoteController::removeLines(const QList<int>& rows)
{
    QList<int> chosen;
    // Rows out of range and repeated rows are dropped. A repeat would take away a second line,
    // because the rows below move up after each removal: {3, 1, 3} becomes {3, 1}.
    for (int r : rows)
        if (validRow(r) && !chosen.contains(r)) chosen << r;
    if (chosen.isEmpty()) return false;
    if (!m_rights.has(shell::Right::SILME)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!guardEntry()) return false;
    // From the last row up, so the rows still to go keep their places.
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    for (int r : chosen) m_note.lines.removeAt(r);
    touched();
    totals();
    return true;
}

// Reads the stock once when the editing of a quantity begins; the returned value can then judge
// each typed text without another query. When no check is due it comes back with applies unset.
DeliveryNoteController::TypedQuantityCheck DeliveryNoteController::typedQuantityCheck(int row)
{
    TypedQuantityCheck check;
    if (!isOpenForEntry() || !validRow(row) || direction(m_note.header.IRSALIYETURU) != NoteDirection::Outgoing ||
        !(m_settings.eksiStoklaIslem() || m_settings.eksiStokUyarisi()))
        return check;
    const QString code = m_note.lines.at(row).STOKKODU.trimmed();
    if (code.isEmpty()) return check;
    check.applies = true;
    check.refuses = m_settings.eksiStoklaIslem();
    check.remaining = availableStock(code, m_note.lines.at(row).KAYITNO);
    return check;
}

// Text that is empty or not yet a number gives no warning, so half-typed input stays quiet. With 5
// remaining, "5" passes and "6" gives the refusal or the warning text, depending on the parameter.
std::optional<QString> DeliveryNoteController::TypedQuantityCheck::warning(const QString& typed) const
{
    if (!applies || typed.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double quantity = displayformat::parseNumber(typed.trimmed(), &ok);
    if (!ok || remaining - quantity >= 0.0) return std::nullopt;
    return refuses ? notetext::kNegativeStock : notetext::kNegativeStockWarning;
}

// An invoice can be asked for only with both its number and its date. If one is missing, the
// choice is put back to "H" through changeHeader, so the note is marked and its totals follow.
bool DeliveryNoteController::checkInvoiceChoice()
{
    const DeliveryNoteHeader& h = m_note.header;
    if (h.FATURAOLUSTUR != QLatin1String("E") || (!h.FATURANO.trimmed().isEmpty() && h.FATURATARIHI.isValid()))
        return true;
    m_messages.warning(notetext::kInvoiceNumberAndDate);
    changeHeader([](DeliveryNoteHeader& header) { header.FATURAOLUSTUR = QStringLiteral("H"); });
    return false;
}

// Needs a shown note but not an open one, so the card can also be looked up for a locked note.
std::optional<stock::RecordValues> DeliveryNoteController::lineCard(int row)
{
    if (!hasNote() || !validRow(row)) return std::nullopt;
    return invoicing::InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
        .stockCard(m_note.lines.at(row).STOKKODU);
}

bool DeliveryNoteController::takeCardPrice(int row, const QString& column)
{
    // Asked before lineCard, so the card is not read for a note that cannot take the price.
    if (!isOpenForEntry()) return false;
    const std::optional<stock::RecordValues> card = lineCard(row);
    if (!card) return false;
    const double price = invoicing::InvoiceLinePrices::cardPrice(*card, column);
    return changeLine(row, [price](DeliveryNoteLine& l) { l.TUTAR = price; });
}

// Sale and purchase price go in as one change: if the line is refused, neither is kept.
bool DeliveryNoteController::takeCondition(int row, double salePrice, double purchasePrice)
{
    if (!isOpenForEntry() || !validRow(row)) return false;
    return changeLine(row, [&](DeliveryNoteLine& l) {
        l.TUTAR = salePrice;
        l.ALISBIRIMFIYATI = purchasePrice;
    });
}

// Gives each line the price, discounts, VAT and rate last invoiced to the header's account for
// that stock. Lines never invoiced to it keep their values, and the result counts the lines
// changed.
int DeliveryNoteController::lastGivenPrices()
{
    if (!isOpenForEntry()) return 0;
    const invoicing::InvoiceLinePrices prices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu);
    int changed = 0;
    for (int row = 0; row < m_note.lines.size(); ++row) {
        const std::optional<invoicing::InvoicedPrice> last =
            prices.lastInvoiced(m_note.header.CARIKOD, m_note.lines.at(row).STOKKODU);
        if (!last) continue;
        // A refused line stops the command there.
        if (!changeLine(row, [&last](DeliveryNoteLine& l) {
                l.TUTAR = last->TUTAR;
                l.ISKONTOORANI = last->ISKONTOORANI;
                l.ISKONTOORANI2 = last->ISKONTOORANI2;
                l.KDVORANI = last->KDVORANI;
                l.DOVIZKURU = last->DOVIZKURU;
            }))
            break;
        ++changed;
    }
    return changed;
}

// Takes the VAT out of a price that includes it: 120 at 20 % becomes 120 / 1.2 = 100. Nothing
// records that this was done, so a second call would take it out again, giving 83.33.
bool DeliveryNoteController::kdvDus(int row)
{
    return changeLine(row, [](DeliveryNoteLine& l) { l.TUTAR = l.TUTAR / (l.KDVORANI / 100.0 + 1.0); });
}

bool DeliveryNoteController::applyRate(LineRate tool, const QString& typed)
{
    if (!guardEntry()) return false;
    bool ok = true;
    // An empty box counts as 0, which clears the discount or the VAT and leaves prices unchanged
    // in a price raise.
    const double rate = typed.trimmed().isEmpty() ? 0.0 : displayformat::parseNumber(typed.trimmed(), &ok);
    if (!ok) {
        m_messages.warning(displayformat::kInvalidNumber);
        return false;
    }
    for (int row = 0; row < m_note.lines.size(); ++row)
        if (!changeLine(row, [&](DeliveryNoteLine& l) {
                switch (tool) {
                    case LineRate::PriceRaise:
                        // The rate is a percentage on top: 10 turns 200 into 110 / 100 * 200 =
                        // 220, and -10 turns it into 180.
                        l.TUTAR = (rate + 100.0) / 100.0 * l.TUTAR;
                        break;
                    case LineRate::Discount:
                        l.ISKONTOORANI = rate;
                        break;
                    case LineRate::Vat:
                        l.KDVORANI = rate;
                        break;
                }
            }))
            return false;  // a refused line stops the tool there
    return true;
}

// Joins lines of the same trimmed stock code into the first of them: A 2, B 1, A 3 becomes A 5, B
// 1. Only the quantity is added up; price, discounts and the other values are those of the first
// line.
bool DeliveryNoteController::mergeSameStock()
{
    if (!guardEntry()) return false;
    QList<DeliveryNoteLine> merged;
    // Holds positions and not pointers, because appending to the list can move its elements in
    // memory.
    QHash<QString, qsizetype> firstOf;  // stock code → its kept line
    for (const DeliveryNoteLine& l : m_note.lines) {
        const QString code = l.STOKKODU.trimmed();
        const auto found = firstOf.constFind(code);
        if (found == firstOf.constEnd()) {
            firstOf.insert(code, merged.size());
            merged << l;
        } else {
            merged[*found].MIKTAR += l.MIKTAR;
        }
    }
    // Equal length means no two lines were joined, so the note is not marked as changed.
    if (merged.size() == m_note.lines.size()) return true;
    for (DeliveryNoteLine& l : merged) recompute(l);
    m_note.lines = merged;
    touched();
    totals();
    return true;
}

// Compares the line's price with the last one given to this account for the stock. Mode 1 warns
// below it, mode 2 above it; other modes and note types other than sales and purchase returns give
// no warning.
std::optional<QString> DeliveryNoteController::previousPriceWarning(const DeliveryNoteLine& line)
{
    const QString mode = parameter(12).trimmed();
    const QString type = m_note.header.IRSALIYETURU;
    if ((mode != QLatin1String("1") && mode != QLatin1String("2")) ||
        (type != notetype::kSatis && type != notetype::kAlimIade))
        return std::nullopt;
    // The last outgoing movement of the stock to the account: the newest by date, then by key.
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select first 1 tutar, islemtarihi from stokhareketi where carikodu = :c and stokno = :k "
                       "and sirketkodu = :s and islemturu = :t order by islemtarihi desc, kayit_no desc"));
    q.bind(QStringLiteral("c"), shell::sqlValue(m_note.header.CARIKOD));
    q.bind(QStringLiteral("k"), shell::sqlValue(line.STOKKODU));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_login.aktifsirketkodu));
    q.bind(QStringLiteral("t"), QStringLiteral("ÇIKIŞ"));
    q.execute();
    if (!q.next()) return std::nullopt;
    const double last = q.value(0).toDouble();
    const QString when = displayformat::formatValue(q.value(1));
    // Both prices as the lines show prices, "1.250,50" and not "1250,5".
    const auto price = [](double v) {
        return displayformat::formatNumber(v, displayformat::kindPattern(displayformat::FieldKind::Price));
    };
    // With a last price of 100, mode 1 warns at 90 and mode 2 at 110; an equal price warns in
    // neither.
    const bool below = mode == QLatin1String("1") && line.TUTAR < last;
    const bool above = mode == QLatin1String("2") && last < line.TUTAR;
    if (!below && !above) return std::nullopt;
    // All four values go in with one arg call, so a percent sign followed by a digit inside a
    // value is not taken for a place marker.
    return QStringLiteral("Birim Fiyatınız (%1) Bu Müşteriye Daha Önceden (%2) verdiğiniz Fiyatın (%3)%4")
        .arg(price(line.TUTAR), when, price(last), below ? QStringLiteral(" Altında") : QStringLiteral(" üstünde"));
}

// Turns a number of days into a due date, handing today to the conversion. The line is written
// only after the days were accepted, and no totals are needed, since no amount changes.
bool DeliveryNoteController::vadeTarihiOlustur(int row, const QString& days)
{
    if (!guardEntry() || !validRow(row)) return false;
    QDateTime due;
    if (const std::optional<QString> refused = invoicing::dueDateFromDays(due, days, m_today)) {
        m_messages.warning(*refused);
        return false;
    }
    m_note.lines[row].VADETARIHI = due;
    touched();
    return true;
}

// Asks, checks, posts and takes over the results, in that order. The save question belongs to a
// new note on the plain save road; other roads and saved notes go straight to the checks.
bool DeliveryNoteController::saveEntry(SaveRoad road)
{
    DeliveryNoteHeader& h = m_note.header;
    Transaction& tr = m_db.defaultTransaction();
    if (road == SaveRoad::Save && isNewDocument() && !m_messages.question(notetext::kSaveQuestion)) return false;
    QList<NoteProblem> problems;
    // Reading the problems can itself fail. That returns here, because an empty list left by a
    // failed read would look like a note without problems.
    if (!runReportingErrors(
            m_messages, [&] { problems = DeliveryNoteChecks(m_db, tr, context(), m_settings).saveProblems(m_note); }))
        return false;
    if (!problems.isEmpty()) {
        QStringList texts;
        for (const NoteProblem& p : problems) texts << p.message;
        m_messages.warning(texts.join(QLatin1Char('\n')));
        return false;
    }
    // The invoice question: the number and date are there, the choice is not yet "E".
    if (!stored(h.FATURANO).isEmpty() && h.FATURATARIHI.isValid() && h.FATURAOLUSTUR != QLatin1String("E"))
        h.FATURAOLUSTUR = m_messages.question(notetext::kInvoiceQuestion) ? QStringLiteral("E") : QStringLiteral("H");

    // Starts from the kept options, which carry the stock-movement setting, and adds the rates and
    // rights loaded for this session.
    NoteSaveOptions options = m_options;
    options.rates = m_rates;
    options.rights = m_rights;
    NoteSaveResult result;
    try {
        result = DeliveryNotePosting(m_db, tr, context(), m_settings).irsaliyekaydi(m_note, options);
    } catch (const DeliveryNoteError& e) {
        // A rule of the posting comes as a warning and a database failure as an error. Both return
        // before the results are taken over, so the figures shown stay those of the last good
        // state.
        m_messages.warning(e.message());
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_totals = result.currencyTotals;
    // Due figures are taken over only when they were worked out. The purchase side comes second,
    // so its day count replaces the sales one when both exist.
    if (result.salesDue.days) {
        m_ortalamaVade = result.salesDue.ortalamaVade;
        m_gunSayisi = result.salesDue.gunSayisi;
    }
    if (result.purchaseDue.days) m_gunSayisi = result.purchaseDue.gunSayisi;
    m_status = notetext::kSaved;
    // Kept for afterSave, which reports the refusal or opens the invoice once the note itself is
    // saved.
    m_savedInvoice = result.invoice;
    return true;
}

// The note is already stored, so a refused invoice is told as a warning and takes nothing back.
void DeliveryNoteController::afterSave(SaveRoad /*road*/)
{
    runReportingErrors(m_messages, [&] { refreshBalance(); });
    if (!m_savedInvoice.refusal.isEmpty()) m_messages.warning(m_savedInvoice.refusal);
    if (m_savedInvoice.invoiceKey && openInvoice) openInvoice(*m_savedInvoice.invoiceKey);
}

bool DeliveryNoteController::startChange()
{
    // The rules come before the question, so a user is not asked to confirm a change that would be
    // refused anyway.
    if (const std::optional<QString> refused =
            DeliveryNoteChecks::changeRefusal(m_note.header, m_rights, m_settings, m_today)) {
        m_messages.warning(*refused);
        return false;
    }
    if (!m_messages.question(kChangeQuestion)) return false;
    m_status = notetext::kUnlocked;
    return true;
}

// Discards the entry by reading the note again. A key of 0 means there is nothing stored to go
// back to, so the window is emptied.
bool DeliveryNoteController::revertEntry()
{
    const qint64 key = m_note.header.KAYITNO;
    if (key == 0) {
        m_note = DeliveryNote{};
        showNone();
        return true;
    }
    return runReportingErrors(m_messages, [&] { reload(key); });
}

bool DeliveryNoteController::abandonNew()
{
    // Taken before the note is cleared, because the list still needs the key afterwards.
    const qint64 key = m_note.header.KAYITNO;
    const bool removed = runReportingErrors(m_messages, [&] {
        // The header was stored by startNew, so dropping the note from memory would leave its row
        // behind. If the deletion fails, note and list stay as they are.
        DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).deleteNote(m_note.header);
    });
    if (!removed) return false;
    m_list.remove(key);
    m_note = DeliveryNote{};
    showNone();
    if (const std::optional<qint64> current = m_list.current()) reload(*current);
    return true;
}

// The button asks first and is judged afterwards; the menu item is judged without a question. Only
// a new note is removed here, and a saved one ends without a message.
bool DeliveryNoteController::IptalClick(bool fromButton)
{
    if (!hasNote()) return false;
    const DeliveryNoteHeader& h = m_note.header;
    const bool isNew = h.IRSALIYEDURUMU == notestatus::kYeni;
    if (fromButton &&
        !(isNew ? m_messages.confirmLoss(kCancelNewQuestion) : m_messages.confirmDelete(kCancelOldQuestion)))
        return false;
    const auto [decision, text] = DeliveryNoteChecks::cancelDecision(h, m_rights, fromButton);
    if (decision == DeliveryNoteChecks::Cancel::Refused) {
        m_messages.warning(text);
        return false;
    }
    if (decision == DeliveryNoteChecks::Cancel::Nothing) return false;
    return abandonNew();
}

bool DeliveryNoteController::removeStored()
{
    // A copy, because the audit entry below needs the note's account, number, date and total after
    // the deletion.
    const DeliveryNoteHeader h = m_note.header;
    const bool removed = runReportingErrors(
        m_messages, [&] { DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).deleteNote(h); });
    if (!removed) return false;
    QString error;
    // The deletion is already done here, so a log that cannot be written gives a warning and the
    // method still reports success.
    if (!shell::AuditLog::append(m_login.programyolu, kAuditEvent, m_login.kullanici, m_login.aktifsirketkodu,
                                 {h.CARIUNVAN, h.IRSALIYEO, displayformat::formatDate(h.IRSALIYETARIHI.date()),
                                  displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,###.00"))},
                                 &error))
        m_messages.warning(error);
    return true;
}

void DeliveryNoteController::afterRemove()
{
    // Has to precede the clearing of the note, which holds the key to take out of the list.
    m_list.remove(m_note.header.KAYITNO);
    m_note = DeliveryNote{};
    if (const std::optional<qint64> current = m_list.current()) reload(*current);
}

bool DeliveryNoteController::IrsaliyeyiIptalEt1Click()
{
    if (!hasNote()) return false;
    if (!m_messages.question(notetext::kCancelQuestion)) return false;
    // A copy, since the reload below replaces the note while its key is still in use.
    const DeliveryNoteHeader h = m_note.header;
    if (!m_rights.has(shell::Right::SILME) && h.IRSALIYEDURUMU != notestatus::kYeni) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (h.EVRAKCINSI.trimmed() != kNoteKind) {
        m_messages.warning(notetext::kCancelOnlyNotes);
        return false;
    }
    if (h.IRSALIYEDURUMU == notestatus::kIptal) {
        m_messages.warning(notetext::kAlreadyCancelled);
        return false;
    }
    // A new note is dropped with "İptal"; only a saved one is cancelled.
    if (h.IRSALIYEDURUMU != notestatus::kEski) return false;
    NoteRemoval removal;
    if (!runReportingErrors(m_messages, [&] {
            removal = DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).cancelNote(h);
        }))
        return false;
    // Reads the note back to show its cancelled state, locks it against entry, and refreshes the
    // balance panels, whose figures date from before the cancellation.
    reload(h.KAYITNO);
    setLocked(true);
    refreshBalance();
    return true;
}

bool DeliveryNoteController::EskiIrsaliyeOlarakKaydet1Click()
{
    if (!hasNote()) return false;
    if (!m_rights.has(shell::Right::EKISLEMYAP)) {
        m_messages.warning(notetext::kOldNeedsRight);
        return false;
    }
    // What the window holds goes first: a note in entry keeps its changes.
    if (unsavedEntry()) {
        m_messages.warning(notetext::kCopySaveFirst);
        return false;
    }
    const qint64 key = m_note.header.KAYITNO;
    if (!runReportingErrors(m_messages, [&] {
            DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).markOld(key);
        }))
        return false;
    // The status was changed in the database and not in memory, so the note is read again to show
    // it.
    reload(key);
    return true;
}

// The copy is made from the stored note by its key, so a note open for entry is refused: its
// unsaved changes would be missing from the copy.
bool DeliveryNoteController::mayCopy()
{
    if (!hasNote()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (isOpenForEntry()) {
        m_messages.warning(notetext::kCopySaveFirst);
        return false;
    }
    return true;
}

bool DeliveryNoteController::copyShown(const NoteCopy& how)
{
    std::optional<qint64> copy;
    if (!runReportingErrors(m_messages,
                            [&] {
                                // The result may also be empty without an error; both cases end
                                // the command.
                                copy = DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings)
                                           .copyNote(m_note.header.KAYITNO, how);
                            }) ||
        !copy)
        return false;
    // A copy in another company or database is not shown, because this window's list and reads
    // belong to the current company and database.
    if (how.company != m_login.aktifsirketkodu || how.targetDb) return true;
    // The copy is the note shown now, open for its account and its save.
    m_list.openOn(*copy);
    reload(*copy);
    touched();
    m_status.clear();
    totals();
    // The result is not needed: closing the picker without a choice leaves the copy with the
    // account it was read with.
    btn_carikodClick();
    return true;
}

bool DeliveryNoteController::HizliKopyalaClick()
{
    if (!mayCopy() || !m_messages.question(notetext::kCopyQuestion)) return false;
    return copyShown({m_login.aktifsirketkodu, false});
}

bool DeliveryNoteController::TersineKopyala1Click()
{
    if (!mayCopy()) return false;
    m_messages.information(notetext::kReverseSameCompany);
    // The second value is what sets this apart from the quick copy, which passes false.
    return copyShown({m_login.aktifsirketkodu, true});
}

bool DeliveryNoteController::copyToCompany(const QString& company, Database* elsewhere, const QString& pickedCompany)
{
    if (!mayCopy() || company.trimmed().isEmpty()) return false;
    // The company whose rights count can differ from the one copied into; without a picked company
    // they are the same. The rights are read through this window's database even when the copy
    // goes elsewhere.
    const QString rightsCompany = pickedCompany.isEmpty() ? company : pickedCompany;
    // For the current company mayCopy has already tested the right to create notes.
    if (rightsCompany != m_login.aktifsirketkodu) {
        // The copy is a new note there: the user's rights there decide.
        shell::LoginContext there = m_login;
        there.aktifsirketkodu = rightsCompany;
        bool allowed = false;
        if (!runReportingErrors(m_messages, [&] {
                allowed = shell::RightsService(m_db, m_db.defaultTransaction())
                              .load(there, kNoteModule)
                              .has(shell::Right::YENIKAYIT);
            }))
            return false;
        if (!allowed) {
            m_messages.warning(shell::refusal::kNotAuthorised);
            return false;
        }
    }
    if (company == m_login.aktifsirketkodu) m_messages.information(notetext::kCopySameCompany);
    NoteCopy how{company, false};
    // Without another database the target stays unset, and copyShown takes the copy as one made
    // here.
    if (elsewhere) {
        how.targetDb = elsewhere;
        how.targetTr = &elsewhere->defaultTransaction();
    }
    if (!copyShown(how)) return false;
    // A copy made here in the same company is on screen already; otherwise this message is the
    // user's sign that it exists.
    if (company != m_login.aktifsirketkodu || elsewhere) m_messages.information(notetext::copiedInto(company));
    return true;
}

bool DeliveryNoteController::TumIrsaliyeleriKilitle1Click()
{
    if (!m_rights.has(shell::Right::TAMYETKI)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!runReportingErrors(
            m_messages, [&] { DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).lockAll(); }))
        return false;
    // The shown note is read again so that its lock flag matches the database. A note in entry is
    // left alone, since a reload would throw away what was typed.
    if (hasNote() && !isOpenForEntry()) reload(m_note.header.KAYITNO);
    m_messages.information(notetext::kAllLocked);
    return true;
}

bool DeliveryNoteController::Faturalastir1Click()
{
    if (!hasNote()) return false;
    if (!m_messages.question(NoteInvoice::kQuestion)) return false;
    // Same options as in saveEntry, so invoicing works with the same stock setting, rates and
    // rights as a save.
    NoteSaveOptions options = m_options;
    options.rates = m_rates;
    options.rights = m_rights;
    NoteInvoiceOutcome out;
    try {
        out =
            DeliveryNotePosting(m_db, m_db.defaultTransaction(), context(), m_settings).faturaolustur(m_note, options);
    } catch (const DeliveryNoteError& e) {
        m_messages.warning(e.message());
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // A refusal is an ordinary result and not an exception, so it is tested apart from the errors
    // above.
    if (!out.refusal.isEmpty()) {
        m_messages.warning(out.refusal);
        return false;
    }
    runReportingErrors(m_messages, [&] { refreshBalance(); });
    // The key is used on the strength of the empty refusal, so faturaolustur has to return one or
    // the other.
    if (openInvoice) openInvoice(*out.invoiceKey);
    return true;
}

}  // namespace nor::orders
