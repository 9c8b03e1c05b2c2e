/*
 * Holds one order in memory (m_order) beside the list of stored orders (m_list), and carries out
 * what the user does with it: moving, entering, saving, removing and converting. Header edits run
 * through changeHeader and line edits through takeLine or changeLine; these mark the order as
 * touched and work out its totals again, while saveEntry hands the whole order to OrderPosting to
 * be stored. FormShow comes first, because it loads the rights, settings and day rates that later
 * actions read. The price level and the values kept from the last account chosen are shared state
 * that shapes the lines added afterwards.
 */
#include "ordercontroller.h"

#include "auditlog.h"
#include "columnlimits.h"
#include "currencytotalstable.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentarithmetic.h"
#include "invoicelineentry.h"
#include "messages.h"
#include "orderfollowups.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "recordframe.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::orders {

const QString OrderController::kBrandDiscountQuestion =
    QStringLiteral("Bu Marka Grubuna Ait Tüm Kayıtlarının İskonto Oranlarını Değiştirmek İstiyor musunuz ? ");
const QString OrderController::kDeleteQuestion = QStringLiteral("Bu Siparişi Silmek İstiyormusunuz ? ");
const QString OrderController::kAuditEvent = QStringLiteral("SİPARİŞ SİLME----");

namespace {

// A day is held as its midnight, because the date fields of headers and lines are date-times.
QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

namespace {

shell::DocumentTexts orderTexts()
{
    shell::DocumentTexts t;
    t.lockedCaption = ordertext::kLockedCaption;
    t.openCaption = ordertext::kOpenCaption;
    t.entryLocked = ordertext::kSaveWhileLocked;
    t.saveWhileLocked = ordertext::kSaveWhileLocked;
    t.deleteQuestion = OrderController::kDeleteQuestion;
    t.closeNewQuestion = ordertext::kCloseNewQuestion;
    t.closeChangedQuestion = ordertext::kCloseChangedQuestion;
    return t;
}

}  // namespace

// The day is handed in and kept, so the rates, the due dates and the list's day filter all go by
// the same date.
OrderController::OrderController(Database& db, Messages& messages, shell::LoginContext& login, QDate today)
    : DocumentFrame(messages, orderTexts()), m_db(db), m_messages(messages), m_login(login), m_today(today)
{
    setParameters({});
}

DocumentContext OrderController::context() const
{
    return DocumentContext{m_login.aktifsirketkodu, m_login.kullanici, m_today};
}

// Whichever way the lock went, the level returns to the first selling price. An account pick or
// setType that follows sets it anew.
void OrderController::lockChanged(bool /*locked*/)
{
    m_priceLevel = pricelevel::kSatis1;
}

void OrderController::loadRates()
{
    // The lines and the documents made from this one are priced at the day's
    // rates; the parameter decides only whether a missing rate is told.
    m_rates = readDayRates(m_db, m_today, m_messages, m_settings.kurUyarisi());
}

void OrderController::FormShow()
{
    Transaction& tr = m_db.defaultTransaction();
    m_rights = shell::RightsService(m_db, tr).load(m_login, kOrderModule);
    // The settings have to be loaded before loadRates, which asks them whether to warn of a
    // missing rate, and before listFilter, which asks them for the day limit.
    m_settings = OrderSettings::load(m_db, tr);
    loadRates();
    m_order = Order{};
    showNone();
    m_list.close();
    m_status = ordertext::kOpenHint;
    // With otherNewOrder set the form stays empty and the list stays closed; startNew loads the
    // list itself when it finds it closed.
    if (otherNewOrder) return;
    m_list.load(m_db, tr, OrderRepository::listSource(listFilter()));
    if (const std::optional<qint64> key = m_list.current()) reload(*key);
}

// The two limits are independent. With both on, the list holds the user's own orders of today;
// with neither, it holds the company's orders.
OrderListFilter OrderController::listFilter() const
{
    OrderListFilter filter{m_login.aktifsirketkodu, {}, std::nullopt};
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) filter.ownUser = m_login.kullanici;
    if (m_settings.bugununKayitlari()) filter.onDay = m_today;
    return filter;
}

bool OrderController::ListeyiGuncelle()
{
    // An order being entered keeps its place; the list is read again once it is saved or dropped.
    if (isOpenForEntry()) return false;
    return runReportingErrors(m_messages, [&] {
        Transaction& tr = m_db.defaultTransaction();
        tr.commitWrites();
        // The key is noted before the load so that the user can be put back on the same order. If
        // that order is no longer listed, the last one is shown, and an empty list empties the
        // form.
        const std::optional<qint64> shown =
            hasOrder() ? std::optional<qint64>(m_order.header.KAYITNO) : std::optional<qint64>();
        m_list.load(m_db, tr, OrderRepository::listSource(listFilter()));
        (void)m_list.first();  // every row read
        if (!shown || !m_list.locate(*shown)) (void)m_list.last();
        const std::optional<qint64> key = m_list.current();
        if (key) {
            reload(*key);
        } else {
            m_order = Order{};
            showNone();
        }
    });
}

void OrderController::reload(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    std::optional<Order> order = OrderRepository(m_db, tr).document(m_login.aktifsirketkodu, key);
    // A key that is not found leaves the order and totals in memory untouched. Callers that must
    // not keep showing the old order empty m_order first, as dropCurrent does.
    if (!order) return;
    m_order = *order;
    m_totals = invoicing::CurrencyTotalsTable(m_db, tr).read(m_login.aktifsirketkodu, kOrderTotalsKind, key);
    showStored(m_order.header.SIPARISDURUMU == orderstatus::kYeni);
}

// Opening the order already shown does not count as leaving an unsaved entry; opening another one
// does.
bool OrderController::open(qint64 key)
{
    return openListed(m_messages, unsavedEntry() && m_order.header.KAYITNO != key, m_list, key, [&] { reload(key); });
}

// This and the three moves below work alike: the list moves and gives a key, and open() loads that
// order. When the list gives no key, nothing is opened and the result is false.
bool OrderController::first()
{
    const std::optional<qint64> key = m_list.first();
    return key && open(*key);
}

bool OrderController::previous()
{
    const std::optional<qint64> key = m_list.previous();
    return key && open(*key);
}

bool OrderController::next()
{
    const std::optional<qint64> key = m_list.next();
    return key && open(*key);
}

bool OrderController::last()
{
    const std::optional<qint64> key = m_list.last();
    return key && open(*key);
}

void OrderController::totals()
{
    toplama1(m_order.header, m_order.lines, DocumentKind::Order);
}

// The header is stored at once, before any line is entered, so the order has its key when newLine
// copies it into SIPARISKAYITNO. The price of this is that giving up a new order means deleting a
// stored record, which abandonNew does.
bool OrderController::startNew()
{
    Transaction& tr = m_db.defaultTransaction();
    const bool stored = runReportingErrors(m_messages, [&] {
        OrderPosting posting(m_db, tr, context(), m_settings);
        m_order = Order{};
        // The header takes the day's selling rates, the ones its lines are priced at.
        m_order.header = posting.newHeader({m_rates.usd, m_rates.euro});
        // Without a picker, or when the pick is cancelled, the order is still stored, just with no
        // account in it.
        if (firmaadi_ara)
            if (const std::optional<OrderAccount> account = firmaadi_ara()) {
                // The picker opens while the header is being entered: it fills the whole header.
                m_kept = KeptAccountValues::of(account->card, m_settings.kdvOrani());
                OrderHeader& h = m_order.header;
                const invoicing::AccountChoice& c = account->card;
                h.CARIKOD = c.CARIKOD;
                h.CARIUNVAN = c.CARIUNVAN;
                h.CARIADRES = c.CARIADRES;
                h.VDAIRESI = c.VDAIRESI;
                h.VNO = c.VNO;
                h.OZELKOD = c.OZELKOD1;
                h.SATISTEMSILCISI = c.ILGILI;
                h.DOVIZPARABIRIMI = c.HESAPPARABIRIMI;
                h.SEVKADRESI = c.SEVKADRESI;
                h.FIRMAYETKILISI = account->YETKILI1;
                h.FIRMATEL = account->TEL1;
                h.FIRMAFAX = account->FAX_TEL;
                h.FIRMEMAIL = account->E_MAIL;
                h.KDVORANI = m_kept.kdvOrani;
                // The due date counts from today: 30 days from 10 March is 9 April. The cast drops
                // a part of a day, so 30.7 counts as 30.
                h.ALIMVADETARIHI = dayOf(m_today.addDays(static_cast<qint64>(m_kept.vadeGunSayisi)));
                // A buyer makes the document a sales order priced at the account's sales level, a
                // supplier makes it a purchase order priced at the purchase level. An account
                // without a level of its own gets the first one. Any other kind of account leaves
                // the type from newHeader and the current level as they are.
                if (c.MUSTERITIPI == QLatin1String("ALICI")) {
                    h.SIPARISTURU = ordertype::kSatisSiparisi;
                    m_priceLevel = c.SATISFIYATITURU.isEmpty() ? pricelevel::kSatis1 : c.SATISFIYATITURU;
                } else if (c.MUSTERITIPI == QLatin1String("SATICI")) {
                    h.SIPARISTURU = ordertype::kAlimSiparisi;
                    m_priceLevel = c.ALISFIYATITURU.isEmpty() ? pricelevel::kAlis1 : c.ALISFIYATITURU;
                }
            }
        OrderPosting(m_db, tr, context(), m_settings).storeNew(m_order.header);
    });
    if (!stored) return false;
    // The list is still closed here when FormShow stopped early for otherNewOrder.
    if (!m_list.isOpen()) m_list.load(m_db, tr, OrderRepository::listSource({m_login.aktifsirketkodu, {}, {}}));
    m_list.add(m_order.header.KAYITNO);
    // The currency totals in memory belong to the order shown before.
    m_totals.clear();
    m_status.clear();
    return true;
}

bool OrderController::isNewDocument() const
{
    return m_order.header.SIPARISDURUMU == orderstatus::kYeni;
}

// The guard runs before the picker opens, so the user is not asked to choose an account for an
// order that cannot be edited.
bool OrderController::btn_carikodClick()
{
    if (!guardEntry() || !firmaadi_ara) return false;
    const std::optional<OrderAccount> account = firmaadi_ara();
    // A cancelled pick keeps the values kept from the last account chosen.
    if (!account) return false;
    m_kept = KeptAccountValues::of(account->card, m_settings.kdvOrani());
    const invoicing::AccountChoice& c = account->card;
    return changeHeader([&](OrderHeader& h) {
        h.CARIKOD = c.CARIKOD;
        h.CARIUNVAN = c.CARIUNVAN;
        h.CARIADRES = c.CARIADRES;
        h.VDAIRESI = c.VDAIRESI;
        h.VNO = c.VNO;
        h.OZELKOD = c.OZELKOD1;
        h.SATISTEMSILCISI = c.ILGILI;
        h.DOVIZPARABIRIMI = c.HESAPPARABIRIMI;
        h.SEVKADRESI = c.SEVKADRESI;
        h.FIRMAYETKILISI = account->YETKILI1;
        h.FIRMATEL = account->TEL1;
        h.FIRMAFAX = account->FAX_TEL;
        h.FIRMEMAIL = account->E_MAIL;
        // The account's name, address and contact fields are replaced on any order. The due date,
        // the type and the price level follow the account only while the order is new; an order
        // saved before keeps its own.
        if (h.SIPARISDURUMU != orderstatus::kYeni) return;
        h.ALIMVADETARIHI = dayOf(m_today.addDays(static_cast<qint64>(m_kept.vadeGunSayisi)));
        if (c.MUSTERITIPI == QLatin1String("ALICI")) {
            h.SIPARISTURU = ordertype::kSatisSiparisi;
            m_priceLevel = c.SATISFIYATITURU.isEmpty() ? pricelevel::kSatis1 : c.SATISFIYATITURU;
        } else if (c.MUSTERITIPI == QLatin1String("SATICI")) {
            h.SIPARISTURU = ordertype::kAlimSiparisi;
            m_priceLevel = c.ALISFIYATITURU.isEmpty() ? pricelevel::kAlis1 : c.ALISFIYATITURU;
        }
    });
}

// When the guard refuses, the change is not run and false comes back. Callers use that result to
// decide whether to set what goes along with the change, as setType does with the price level.
bool OrderController::changeHeader(const std::function<void(OrderHeader&)>& change)
{
    if (!guardEntry()) return false;
    change(m_order.header);
    touched();
    totals();
    return true;
}

bool OrderController::markOld()
{
    if (!guardEntry()) return false;
    // A new order keeps its state until its first save: the save's checks go by it.
    if (m_order.header.SIPARISDURUMU == orderstatus::kYeni) {
        m_messages.warning(ordertext::kSaveFirst);
        return false;
    }
    return changeHeader([](OrderHeader& h) { h.SIPARISDURUMU = orderstatus::kEski; });
}

bool OrderController::setType(const QString& type)
{
    const bool done = changeHeader([&](OrderHeader& h) { h.SIPARISTURU = type; });
    // Any type other than the sales order takes the purchase level. The level counts for lines
    // added or repriced from now on; prices already in the lines are not worked out again here.
    if (done) m_priceLevel = type == ordertype::kSatisSiparisi ? pricelevel::kSatis1 : pricelevel::kAlis1;
    return done;
}

// The number is fetched before the header is touched, so a failed read leaves the old number in
// place.
bool OrderController::sonrakiNo(const QString& prefix)
{
    if (!guardEntry()) return false;
    QString number;
    if (!runReportingErrors(m_messages, [&] {
            number = OrderNumbers(m_db, m_db.defaultTransaction()).nextWithPrefix(m_login.aktifsirketkodu, prefix);
        }))
        return false;
    return changeHeader([&](OrderHeader& h) { h.SIPARISNO = number; });
}

// Copies the header as it stands now, so the line starts with the order's number, account,
// discount and VAT rate; the card or the pick then overwrites what it knows better.
OrderLine OrderController::newLine(double quantity) const
{
    const OrderHeader& h = m_order.header;
    OrderLine l;
    l.SIPARISNO = h.SIPARISNO;
    l.SIPARISTARIHI = h.SIPARISTARIHI;
    l.SIPARISTURU = h.SIPARISTURU;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI;
    l.KULLANICI = m_login.kullanici;
    l.SIRKETKODU = m_login.aktifsirketkodu;
    l.DEGISTIRMETARIHI = l.VADETARIHI = l.ALIMVADETARIHI = l.TESLIMTARIHI = dayOf(m_today);
    // Rates and multipliers start at 1, not 0, so multiplying by them changes nothing until real
    // values arrive.
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.SATISVADEGUN = l.ALISVADEGUN = m_kept.vadeGunSayisi;
    l.GUNVADEORANI = m_settings.aylikVadeFarkOrani();
    l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1.0;
    l.SONUC = orderresult::kBeklemede;
    l.MIKTAR = quantity;
    return l;
}

// Works on its own copy of the line: a refused line is not appended, and the order stays as it
// was.
bool OrderController::takeLine(OrderLine line)
{
    // The line rules of the save, at once: the user sees a refused line now.
    if (std::optional<QString> refused =
            OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings).prepareLine(line, m_order.header)) {
        m_messages.warning(*refused);
        return false;
    }
    m_order.lines << line;
    touched();
    totals();
    return true;
}

bool OrderController::addLine(const QString& stockCode, double quantity)
{
    if (!guardEntry()) return false;
    std::optional<stock::RecordValues> card;
    const bool read = runReportingErrors(m_messages, [&] {
        const QList<stock::RecordValues> found =
            invoicing::InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                .findByCode(stockCode, {});
        // The code has to lead to exactly one card. None and several end in the same warning,
        // since a choice among several cannot be made here.
        if (found.size() == 1) card = found.constFirst();
    });
    if (!read) return false;
    if (!card) {
        m_messages.warning(notetext::kUnknownStock);
        return false;
    }
    OrderLine line = newLine(quantity);
    fillFromCard(line, *card, {m_priceLevel, m_kept.iskontoOrani, m_rates}, invoicing::FillPath::TypedCode);
    if (stokAdiYerineAciklama) line.STOKADI = card->text(QStringLiteral("ACIKLAMA")).trimmed();
    // Set again after the card has filled the line, so the quantity asked for wins over anything
    // the filling put there.
    line.MIKTAR = quantity;
    m_stockPanels = orders::stockPanels(*card, invoicing::FillPath::TypedCode, line.TUTAR);
    return takeLine(line);
}

// The card is already in hand, so there is no search by code; from there the line takes the same
// road as in addLine.
bool OrderController::addPickedCard(const stock::RecordValues& card, double quantity, bool byName)
{
    if (!guardEntry()) return false;
    OrderLine line = newLine(quantity);
    fillFromCard(line, card, {m_priceLevel, m_kept.iskontoOrani, m_rates}, invoicing::FillPath::Picker);
    const QString description = card.text(QStringLiteral("ACIKLAMA")).trimmed();
    if (stokAdiYerineAciklama) line.STOKADI = description;
    // The ticked copies into the special field: a text longer than the field
    // is refused here, at the pick, never by the save that follows.
    QString special;
    // With both options ticked the description wins, because it is assigned second. A text that is
    // too long costs only this copy: the user is warned and the line is still added.
    if (byName && ozelAlanaKodno) special = card.text(QStringLiteral("KODNO")).trimmed();
    if (byName && ozelAlanaAciklama) special = description;
    if (special.size() > kOzelAlanWidth)
        m_messages.warning(columns::textTooLong(QStringLiteral("OZELALAN"), kOzelAlanWidth));
    else if (!special.isEmpty())
        line.OZELALAN = special;
    line.MIKTAR = quantity;
    m_stockPanels = orders::stockPanels(card, invoicing::FillPath::Picker, line.TUTAR);
    return takeLine(line);
}

std::optional<stock::RecordValues> OrderController::tumFiyatlar(int row)
{
    // Cleared first, so that after a failed or empty search takePrice cannot use the card of an
    // earlier row.
    m_pricedCard.reset();
    if (!hasOrder() || row < 0 || row >= m_order.lines.size()) return std::nullopt;
    const QString code = m_order.lines.at(row).STOKKODU.trimmed();
    if (code.isEmpty()) return std::nullopt;
    runReportingErrors(m_messages, [&] {
        const QList<stock::RecordValues> found =
            invoicing::InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu).findByCode(code, {});
        // Unlike in addLine, the first card found is enough here, even when the code leads to
        // several.
        if (!found.isEmpty()) m_pricedCard = found.constFirst();
    });
    return m_pricedCard;
}

bool OrderController::takePrice(int row, const QString& column)
{
    // Before any "Tüm Fiyatlar" there is no card to read a price from.
    if (!m_pricedCard || !isOpenForEntry() || row < 0 || row >= m_order.lines.size()) return false;
    // A blank price column counts as a price of 0.
    const double price = m_pricedCard->isBlank(column) ? 0.0 : m_pricedCard->number(column);
    return changeLine(row, [price](OrderLine& l) { l.TUTAR = price; });
}

// Lines go in one by one. At the first refusal the walk stops with false, and the lines taken
// before it stay in the order.
bool OrderController::addPickedLines(const std::vector<stock::PickedStock>& picked)
{
    if (!guardEntry()) return false;
    for (const stock::PickedStock& p : picked) {
        OrderLine l = newLine(p.MIKTAR);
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
        // Values the pick may lack fall back to what newLine gave the line, so without a discount
        // of its own the line keeps the header's.
        l.ALISBIRIMFIYATI = p.ALISBIRIMFIYATI.value_or(l.ALISBIRIMFIYATI);
        l.ISKONTOORANI = p.ISKONTOORANI.value_or(l.ISKONTOORANI);
        l.ALISISKONTOOARANI = p.ALISISKONTOOARANI.value_or(l.ALISISKONTOOARANI);
        l.KARORANI = p.KARORANI.value_or(l.KARORANI);
        l.BARKODKODU = p.BARKODKODU.value_or(l.BARKODKODU);
        // When no rate is known for the currency, DOVIZKURU stays at the 1 set by newLine.
        if (const std::optional<double> rate = rateOf(l.PARABIRIMI, m_rates)) l.DOVIZKURU = *rate;
        if (!takeLine(l)) return false;
    }
    return true;
}

bool OrderController::changeLine(int row, const std::function<void(OrderLine&)>& change)
{
    if (!guardEntry() || row < 0 || row >= m_order.lines.size()) return false;
    // The change is tried on a copy and written back once prepareLine accepts it. After a refusal
    // nothing has to be undone, and the caller may go on to the next row.
    OrderLine line = m_order.lines.at(row);
    change(line);
    if (std::optional<QString> refused =
            OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings).prepareLine(line, m_order.header)) {
        m_messages.warning(*refused);
        return false;
    }
    m_order.lines[row] = line;
    touched();
    totals();
    return true;
}

// Prices the line again at the price level now in force. Unless exactly one card is found, the
// line stays as it is and the result is false, without the unknown-stock warning that addLine
// gives.
bool OrderController::fiyatlandir(int row)
{
    if (!isOpenForEntry() || row < 0 || row >= m_order.lines.size()) return false;
    std::optional<stock::RecordValues> card;
    const bool read = runReportingErrors(m_messages, [&] {
        const QList<stock::RecordValues> found =
            invoicing::InvoiceLineEntry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                .findByCode(m_order.lines.at(row).STOKKODU, {});
        if (found.size() == 1) card = found.constFirst();
    });
    if (!read || !card) return false;
    const QString column = invoicing::InvoiceLineEntry::levelColumn(m_priceLevel);
    return changeLine(row, [&](OrderLine& l) {
        l.STOKKODU = card->text(QStringLiteral("STOKNO")).trimmed();
        l.BIRIM = card->text(QStringLiteral("BIRIM")).trimmed();
        // A price level without a column and a blank price both give 0.
        l.TUTAR = column.isEmpty() || card->isBlank(column) ? 0.0 : card->number(column);
        // A TL line gets the rate 1; a line in another currency keeps the rate it has.
        if (l.PARABIRIMI.trimmed() == QLatin1String("TL")) l.DOVIZKURU = 1.0;
    });
}

bool OrderController::kdvDus(int row)
{
    if (!isOpenForEntry() || row < 0 || row >= m_order.lines.size()) return false;
    // Takes the VAT out of a price that includes it: 118 at 18 % becomes 118 / 1.18 = 100. The
    // line keeps no mark of this, so a second call divides again and gives about 84.75.
    return changeLine(row, [](OrderLine& l) { l.TUTAR = l.TUTAR / (l.KDVORANI / 100.0 + 1.0); });
}

bool OrderController::markayaGoreIskonto(int row)
{
    if (!isOpenForEntry() || row < 0 || row >= m_order.lines.size()) return false;
    if (!m_messages.question(kBrandDiscountQuestion)) return false;
    // Brand and discount are copied out, because the loop below replaces the very lines they are
    // read from.
    const QString brand = m_order.lines.at(row).MARKA;
    const double discount = m_order.lines.at(row).ISKONTOORANI;
    // Each line goes through the line rules and its arithmetic; the order's save stores them.
    bool all = true;
    // changeLine stands before the &&, so the remaining lines are still tried after one is
    // refused; the result is true when none was. The brand must match exactly, and an empty brand
    // matches the other lines without one.
    for (int r = 0; r < m_order.lines.size(); ++r)
        if (m_order.lines.at(r).MARKA == brand)
            all = changeLine(r, [discount](OrderLine& l) { l.ISKONTOORANI = discount; }) && all;
    return all;
}

bool OrderController::removeLine(int row)
{
    if (!guardEntry() || row < 0 || row >= m_order.lines.size()) return false;
    // Taking a line out needs the delete right, even in an order not saved yet. The line leaves
    // the order in memory here; the save works from the lines that remain.
    if (!m_rights.has(shell::Right::SILME)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    m_order.lines.removeAt(row);
    touched();
    totals();
    return true;
}

bool OrderController::saveEntry(SaveRoad road)
{
    // The question is put on the first save of a new order. A save on the Change road, as
    // saveChange makes it, goes ahead without asking.
    if (road == SaveRoad::Save && isNewDocument() && !m_messages.question(ordertext::kSaveQuestion)) return false;
    OrderSaveResult result;
    const bool ran = runReportingErrors(m_messages, [&] {
        result = OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings)
                     .sipariskaydi(m_order, {cariHareket, {m_rates.usd, m_rates.euro}});
    });
    // There are two ways to fail: a database error, already reported by then, and a refusal by the
    // order's rules, whose text is shown below. In both cases the status text and the totals stay
    // as they were.
    if (!ran) return false;
    if (result.refusal) {
        m_messages.warning(*result.refusal);
        return false;
    }
    m_totals = result.currencyTotals;
    m_status = ordertext::kSaved;
    return true;
}

void OrderController::afterSave(SaveRoad /*road*/)
{
    // The main menu's monitor learns of the save; a failure there is not the order's.
    try {
        OrderFollowUps(m_db, m_db.defaultTransaction(), m_login).monitoringNote(m_order.header);
    } catch (const DbError&) {
        // The default transaction is shared with the actions that follow, so a half-written note
        // must not stay pending on it.
        m_db.defaultTransaction().rollbackWrites();
    }
}

bool OrderController::saveChange()
{
    return saveThrough(SaveRoad::Change);
}

// The checks run in order and the first that fails gives the message. Full authority opens an
// order locked with "E", but the change right is still needed after that. An empty EVRAKCINSI
// passes as an order's own.
bool OrderController::startChange()
{
    const OrderHeader& h = m_order.header;
    if (h.KILIT == QLatin1String("E") && !m_rights.has(shell::Right::TAMYETKI)) return refuse(ordertext::kLocked);
    if (!m_rights.has(shell::Right::DEGISTIRME)) return refuse(shell::refusal::kNotAuthorised);
    if (h.SIPARISDURUMU == orderstatus::kYeni) return refuse(ordertext::kSaveFirst);
    if (!h.EVRAKCINSI.isEmpty() && h.EVRAKCINSI != kOrderKind) return refuse(ordertext::kOtherKind);
    if (h.SIPARISDURUMU == orderstatus::kIptal) return refuse(ordertext::kCancelled);
    if (!m_messages.question(ordertext::kChangeQuestion)) return false;
    if (!runReportingErrors(
            m_messages, [&] { OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings).startChange(h); }))
        return false;
    // The totals stay empty during the change: a save fills them from its result, and a cancel
    // reads the stored ones again through reload.
    m_totals.clear();
    m_status = ordertext::kUnlocked;
    return true;
}

bool OrderController::IptalClick()
{
    if (!isOpenForEntry()) return false;
    if (!m_messages.question(ordertext::kCancelQuestion)) return false;
    // A new order stays stored as new, with nothing of its lines; a changed one as it was.
    runReportingErrors(m_messages, [&] { reload(m_order.header.KAYITNO); });
    // For an order still new, reload calls showStored with true; this call settles it with false,
    // and it also runs when the reload failed.
    showStored(false);
    return true;
}

// The key leaves the list first, so that current() names a remaining order. m_order is emptied
// before the reload, because reload leaves it alone when it finds nothing and the removed order
// would stay on view.
void OrderController::dropCurrent(qint64 key)
{
    m_list.remove(key);
    m_order = Order{};
    showNone();
    if (const std::optional<qint64> current = m_list.current()) reload(*current);
}

// The delete right covers any order. The right to record is enough for one still new, so whoever
// may start an order may also drop it.
bool OrderController::mayRemove() const
{
    return m_rights.has(shell::Right::SILME) ||
           (m_rights.has(shell::Right::KAYIT) && m_order.header.SIPARISDURUMU == orderstatus::kYeni);
}

bool OrderController::removeStored()
{
    // A copy, since the log entry below still needs the name, number, date and total once the
    // record is gone.
    const OrderHeader h = m_order.header;
    if (!runReportingErrors(
            m_messages, [&] { OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings).deleteOrder(h); }))
        return false;
    QString error;
    // Logged after the delete has succeeded. A log that cannot be written brings a warning, but
    // the result stays true because the order is already deleted.
    if (!shell::AuditLog::append(m_login.programyolu, kAuditEvent, m_login.kullanici, m_login.aktifsirketkodu,
                                 {h.CARIUNVAN, h.SIPARISNO, displayformat::formatDate(h.SIPARISTARIHI.date()),
                                  displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,###.00"))},
                                 &error))
        m_messages.warning(error);
    return true;
}

void OrderController::afterRemove()
{
    // Relies on m_order still holding the removed order: removeStored leaves it in place.
    dropCurrent(m_order.header.KAYITNO);
}

// Emptying the form would not be enough, because startNew has already stored the header. If the
// delete fails, the order stays in the list and in the form.
bool OrderController::abandonNew()
{
    const OrderHeader abandoned = m_order.header;
    if (!runReportingErrors(m_messages, [&] {
            OrderPosting(m_db, m_db.defaultTransaction(), context(), m_settings).deleteOrder(abandoned);
        }))
        return false;
    dropCurrent(abandoned.KAYITNO);
    return true;
}

// An order numbered 125 gets SIP125 and today's date as its invoice or delivery-note number. The
// number goes into the header in memory, where the two conversions below pick it up.
bool OrderController::autoDocumentNumber(bool invoice)
{
    return changeHeader([&](OrderHeader& h) {
        if (invoice) {
            h.FATURANO = QStringLiteral("SIP") + h.SIPARISNO;
            h.FATURATARIHI = dayOf(m_today);
        } else {
            h.IRSALIYEO = QStringLiteral("SIP") + h.SIPARISNO;
            h.IRSALIYETARIHI = dayOf(m_today);
        }
    });
}

bool OrderController::Faturalastir1Click()
{
    if (!hasOrder()) return false;
    const OrderHeader& h = m_order.header;
    // Number and date come from the header in memory, and the same input serves both the early
    // refusal and the conversion itself.
    const ConversionInput input{h.FATURANO, h.FATURATARIHI};
    return convert(
        OrderConversion::invoiceRefusal(h, input), ordertext::kInvoiceQuestion, ordertext::kInvoiced,
        [&](OrderConversion& c) { return c.faturalastir(h.KAYITNO, input); }, openInvoice);
}

// Same road as the invoice, with the note's number from IRSALIYEO and its date from
// IRSALIYETARIHI.
bool OrderController::Irsaliyelestir1Click()
{
    if (!hasOrder()) return false;
    const OrderHeader& h = m_order.header;
    const ConversionInput input{h.IRSALIYEO, h.IRSALIYETARIHI};
    return convert(
        OrderConversion::noteRefusal(h, input), ordertext::kNoteQuestion, ordertext::kNoted,
        [&](OrderConversion& c) { return c.irsaliyelestir(h.KAYITNO, input); }, openNote);
}

// The first refusal is worked out from the header before the user is asked anything; the second
// comes from the conversion once it has run. Either one ends the action with its own text.
bool OrderController::convert(const std::optional<QString>& refusal, const QString& question, const QString& done,
                              const std::function<ConversionOutcome(OrderConversion&)>& run,
                              const std::function<void(qint64 key)>& open)
{
    if (refusal) {
        m_messages.warning(*refusal);
        return false;
    }
    if (!m_messages.question(question)) return false;
    ConversionOutcome out;
    if (!runReportingErrors(m_messages, [&] {
            OrderConversion conversion(m_db, m_db.defaultTransaction(), context());
            out = run(conversion);
        }))
        return false;
    if (out.refusal) {
        m_messages.warning(*out.refusal);
        return false;
    }
    // Reads the order again so the form shows what is stored after the conversion. A failure here
    // is reported but does not turn the result to false, since the conversion itself is done.
    runReportingErrors(m_messages, [&] { reload(m_order.header.KAYITNO); });
    m_messages.information(done);
    // The callback is optional; without it the new document is made but not opened.
    if (open) open(out.key);
    return true;
}

}  // namespace nor::orders
