/*
 * Creates, saves, reopens and deletes orders, keeping header, lines, currency totals, account row
 * and cached account balances in step. A save works on a copy: it prepares the lines, totals the
 * header from them, runs the checks, and opens a unit of work only once nothing is refused. A new
 * header is first filled in memory, then stored separately to obtain its key. Balances are
 * refreshed last within a save or delete, after the rows they depend on have changed.
 */
#include "orderposting.h"

#include "currencytotalstable.h"
#include "database.h"
#include "dayrate.h"
#include "documentarithmetic.h"
#include "ledgerpostingerror.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {

OrderPosting::OrderPosting(Database& db, Transaction& tr, DocumentContext context, OrderSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

// Only fills a header; the row itself is written by storeNew or by the first save. All dates come
// from the session's day at midnight, while now is used for the number alone.
OrderHeader OrderPosting::newHeader(const OrderRates& dayRates, const QDateTime& now)
{
    OrderHeader h;
    const QDateTime today(m_context.today, QTime(0, 0));
    h.SIRKETKODU = m_context.sirketkodu;
    h.KULLANICI = m_context.kullanici;
    h.SIPARISTARIHI = today;
    h.DEGISTIRMETARIHI = today;
    h.ALIMVADETARIHI = today;
    h.VADETARIHI = today;
    h.SIPARISDURUMU = orderstatus::kYeni;
    h.SIPARISTURU = ordertype::kSatisSiparisi;
    h.EVRAKCINSI = kOrderKind;
    h.SONUC = orderresult::kBeklemede;
    h.ONAY = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.BASLIK = m_settings.baslik();
    h.USDKURU = dayRates.usd;
    h.EUROKURU = dayRates.eur;
    h.KDVORANI = m_settings.kdvOrani();
    h.SIPARISNO = OrderNumbers(m_db, m_tr).next(m_context.sirketkodu, m_settings.numaralama(), now);
    return h;
}

void OrderPosting::storeNew(OrderHeader& h)
{
    UnitOfWork unit(m_tr);
    // Company and status are set here whatever the caller's header holds, so a new order cannot
    // land in another company.
    h.SIRKETKODU = m_context.sirketkodu;
    h.SIPARISDURUMU = orderstatus::kYeni;
    OrderRepository(m_db, m_tr).writeHeader(h);
    unit.commit();
}

std::optional<QString> OrderPosting::prepareLine(OrderLine& l, const OrderHeader& h) const
{
    if (shell::sqlValue(l.STOKKODU).toString().isEmpty()) return notetext::kStockCodeRequired;
    // Looks at the amount as given, before topla recomputes the line. Rounding to hundredths makes
    // 0.004 count as zero and be refused, while 0.01 passes.
    if (!m_settings.birimFiyatSifirOlabilir() && qRound64(l.TUTAR * 100.0) == 0) return notetext::kPriceRequired;
    topla(l, m_settings.arithmetic, m_context.today);
    l.SIPARISNO = h.SIPARISNO;
    l.SIPARISTARIHI = h.SIPARISTARIHI;
    l.SIPARISTURU = h.SIPARISTURU;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    l.SIRKETKODU = m_context.sirketkodu;
    // What was delivered stays delivered; the rest of the (perhaps changed)
    // quantity remains.
    l.KALANMIKTAR = l.MIKTAR - l.TESLIMMIKTARI;
    // With 10 ordered and 4 delivered, 6 remains and the line takes the header's result, or
    // kBeklemede if that is empty. Nothing left, or more delivered than ordered, makes it kTamam,
    // and a header set to kOlumlu does so whatever remains.
    if (h.SONUC == orderresult::kOlumlu || qRound64(l.KALANMIKTAR * 1000.0) <= 0)
        l.SONUC = orderresult::kTamam;
    else
        l.SONUC = h.SONUC.isEmpty() ? orderresult::kBeklemede : h.SONUC;
    l.KULLANICI = m_context.kullanici;
    l.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    return std::nullopt;
}

OrderSaveResult OrderPosting::sipariskaydi(Order& given, const OrderSaveOptions& options)
{
    OrderSaveResult result;
    // The caller's order changes only with a committed save.
    Order order = given;
    OrderHeader& h = order.header;
    h.SIRKETKODU = m_context.sirketkodu;
    // Stops at the first refused line. For an order not yet stored the lines receive header key 0
    // here; they get the real one after the header is written.
    for (OrderLine& l : order.lines)
        if (std::optional<QString> refused = prepareLine(l, h)) {
            result.refusal = refused;
            return result;
        }
    // Has to follow the loop, since the header totals are built from the recomputed lines.
    toplama1(h, order.lines, DocumentKind::Order);
    result.refusal =
        OrderSaveChecks(m_db, m_tr, m_context.sirketkodu, m_settings.saveSettings()).refusal(h, order.lines.size());
    if (result.refusal) return result;
    // A foreign currency is priced at its day's rate, never at 1; what the
    // columns cannot keep is refused, never stored cut.
    QStringList currencies{h.DOVIZPARABIRIMI};
    for (const OrderLine& l : order.lines) currencies << l.PARABIRIMI;
    // From here problems are collected rather than returned one by one, so the user sees rates,
    // unpriced lines and column limits together, one per line.
    QStringList refused =
        shell::DayRate(m_db, m_tr).takeDocumentRates(currencies, h.USDKURU, h.EUROKURU, h.SIPARISTARIHI.date());
    // A line priced while the window had no rate of its currency (at 1) is refused, not stored at 1.
    QList<shell::DayRate::PricedLine> priced;
    for (const OrderLine& l : order.lines) priced.append({l.STOKKODU, l.PARABIRIMI, l.DOVIZKURU});
    refused << shell::DayRate::unpricedLines(h.DOVIZPARABIRIMI, priced, false);
    refused << OrderRepository::limitProblems(order);
    if (!refused.isEmpty()) {
        result.refusal = refused.join(QLatin1Char('\n'));
        return result;
    }

    UnitOfWork unit(m_tr);
    OrderRepository repository(m_db, m_tr);
    // An order without a key is written once now to obtain it, because the lines, the currency
    // totals and EVRAKKAYITNO all need it. The second write below stores the finished header.
    if (h.KAYITNO == 0) repository.writeHeader(h);
    h.SIPARISDURUMU = orderstatus::kEski;
    h.EVRAKCINSI = kOrderKind;
    h.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    for (OrderLine& l : order.lines) l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);

    result.currencyTotals = parabiriminegoretoplam(order.lines);
    invoicing::CurrencyTotalsTable(m_db, m_tr)
        .write(m_context.sirketkodu, kOrderTotalsKind, h.KAYITNO, result.currencyTotals);
    repository.writeHeader(h);
    repository.writeLines(h, order.lines);
    const QList<accounts::AccountRef> touched = OrderAccountRow::post(
        m_db, m_tr, {m_context.kullanici, m_context.today}, h, options.rates, options.cariHareket);
    result.balances = refreshBalances(touched);
    unit.commit();
    // Reached only after the commit, so a save that fails earlier leaves the caller's order as it
    // was, including a key of 0.
    given = order;
    return result;
}

void OrderPosting::startChange(const OrderHeader& h)
{
    UnitOfWork unit(m_tr);
    invoicing::CurrencyTotalsTable(m_db, m_tr).remove(m_context.sirketkodu, kOrderTotalsKind, h.KAYITNO);
    unit.commit();
}

QList<accounts::CardBalance> OrderPosting::deleteOrder(const OrderHeader& h)
{
    UnitOfWork unit(m_tr);
    OrderHeader own = h;
    own.SIRKETKODU = m_context.sirketkodu;
    // Posting with false takes the order's account row away without writing a new one, and returns
    // the accounts whose balance must be worked out again.
    const QList<accounts::AccountRef> touched =
        OrderAccountRow::post(m_db, m_tr, {m_context.kullanici, m_context.today}, own, OrderRates{}, false);
    invoicing::CurrencyTotalsTable(m_db, m_tr).remove(m_context.sirketkodu, kOrderTotalsKind, h.KAYITNO);
    OrderRepository(m_db, m_tr).remove(m_context.sirketkodu, h.KAYITNO);
    QList<accounts::CardBalance> balances = refreshBalances(touched);
    unit.commit();
    return balances;
}

// Must be called after the ledger rows have changed and before the unit commits, so that balances
// and rows are stored together.
QList<accounts::CardBalance> OrderPosting::refreshBalances(const QList<accounts::AccountRef>& touched)
{
    // The account card's cached balance follows its rows, the order's row included.
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& account : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(account));
    return out;
}

}  // namespace nor::orders
