/*
 * Numbers new orders, decides whether an order may be saved, and books its total in the account
 * ledger. The checks run from the cheap header tests to those that query the account, and stop at
 * the first refusal. The ledger row is found again by a link made of company, document kind, order
 * key and movement kind; the credit check uses the same link to leave the order's own booking out
 * of the balance. Because the link holds the order's key, the header must be stored before its row
 * is posted.
 */
#include "ordersave.h"

#include "accountbalance.h"
#include "amountformat.h"
#include "blacklist.h"
#include "currencyequivalents.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::orders {
namespace {

// Brings a text into the form the database holds, so that tests and searches see the stored value.
// A text of blanks is stored as NULL and comes back empty here, so it counts as missing.
QString storedOrderSave(const QString& text)
{
    return shell::sqlValue(text).toString();
}

QString plain(double value)
{
    return displayformat::formatNumber(value, QString());
}

}  // namespace

OrderNumbers::OrderNumbers(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// An empty parameter and "H" both mean counting; the comparison is case-sensitive, so any other
// text, even "h", selects the time form. That form has 13 characters and fits the 15 of SIPARISNO.
QString OrderNumbers::next(const QString& company, const QString& parameter50, const QDateTime& now)
{
    const QString mode = parameter50.trimmed();
    if (!mode.isEmpty() && mode != QLatin1String("H")) return now.toString(QStringLiteral("yyMMdd-hhmmss"));
    const qint64 count = Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from siparis where sirketkodu = :s"),
                                       {{QStringLiteral("s"), shell::sqlValue(company)}})
                             .toLongLong();
    // With 12 orders in the company the number is "13".
    return QString::number(count + 1);
}

// The prefix is searched for anywhere in the number, not just at its start: for "AB" an order
// "X-AB1" counts too. With three such orders the result is "AB4".
QString OrderNumbers::nextWithPrefix(const QString& company, const QString& prefix)
{
    // The prefix is a value, never a pattern: "%" and "_" in it count as themselves.
    const qint64 count = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select count(*) from siparis where sirketkodu = :s and "
                                                      "position(cast(:p as varchar(15)) in siparisno) > 0"),
                                       {{QStringLiteral("s"), shell::sqlValue(company)}, {QStringLiteral("p"), prefix}})
                             .toLongLong();
    return prefix + QString::number(count + 1);
}

OrderSaveChecks::OrderSaveChecks(Database& db, Transaction& tr, QString company, OrderSaveSettings settings)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_settings(settings)
{}

// The order of the tests decides which message the user sees. The account is tested before the
// credit limit and black list, as both look it up by its code.
std::optional<QString> OrderSaveChecks::refusal(const OrderHeader& h, int lineCount)
{
    if (lineCount == 0) return ordertext::kNoLines;
    if (!h.SIPARISTARIHI.isValid()) return ordertext::kDateRequired;
    if (storedOrderSave(h.SIPARISNO).isEmpty()) return ordertext::kNumberRequired;
    if (storedOrderSave(h.CARIKOD).isEmpty()) return ordertext::kAccountRequired;
    if (m_settings.krediLimiti)
        if (std::optional<QString> p = creditProblem(h)) return p;
    if (m_settings.karaListe)
        if (std::optional<QString> p = blackListProblem(h)) return p;
    return std::nullopt;
}

// Sets the order's total plus the account's other TL balance against the limit. With a limit of
// 1000 and a balance of 900 that includes 300 from this order, raising the order to 350 gives 900
// - 300 + 350 = 950, which passes.
std::optional<QString> OrderSaveChecks::creditProblem(const OrderHeader& h)
{
    const QString carikod = storedOrderSave(h.CARIKOD);
    // Several cards may share one account code; the one with the lowest FIRMA_KODU decides. A NULL
    // limit reads as 0.
    const double limit = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select first 1 kreditutari from firmalar where carikod = "
                                                      ":carikod and sirketkodu = :sirketkodu order by firma_kodu"),
                                       {{QStringLiteral("carikod"), carikod},
                                        {QStringLiteral("sirketkodu"), shell::sqlValue(m_company)}})
                             .toDouble();
    // A limit of 0 or less means that the account has none, so the balance is not read.
    if (toKurus(limit) <= 0) return std::nullopt;
    // The account's TL balance as its rows give it, without the order's own
    // row: a saved order raised and saved again is not counted twice.
    const accounts::AccountRef account{m_company, carikod};
    double balance = accounts::AccountBalance(m_db, m_tr).sum(account, accounts::currency::kTl).bakiye();
    // Key 0 marks an order not yet stored, which has no rows to leave out.
    if (h.KAYITNO != 0) {
        accounts::LedgerPosting ledger(m_db, m_tr, {});
        // Only TL totals are taken off, because the balance above is the TL one; an order booked
        // in USD or EURO was not part of it.
        for (const accounts::BalanceFigures& own : ledger.documentTotals(OrderAccountRow::link(h)))
            if (own.currency == accounts::currency::kTl) balance -= own.borc - own.alacak;
    }
    // Compared in whole kuruş, so tiny floating-point remainders do not refuse an order that
    // exactly reaches its limit.
    if (toKurus(limit) >= toKurus(h.GENELTOPLAM + balance)) return std::nullopt;
    return QStringLiteral("Girmiş Olduğunuz Sipariş Tutarı  (") + displayformat::formatAmount(h.GENELTOPLAM) +
           QStringLiteral(")  ile Birlikte Toplam Kredi Tutarını  (") + displayformat::formatAmount(limit) +
           QStringLiteral(") Geçtiğinden Kaydetme işlemi Başarısız.");
}

// Types other than a sales order or quotation run no check and leave the verdict as constructed.
std::optional<QString> OrderSaveChecks::blackListProblem(const OrderHeader& h)
{
    const accounts::AccountRef account{m_company, storedOrderSave(h.CARIKOD)};
    accounts::BlackList list(m_db, m_tr);
    accounts::BlackListVerdict verdict;
    if (h.SIPARISTURU == ordertype::kSatisSiparisi)
        verdict = list.checkOrder(account, h.GENELTOPLAM);
    else if (h.SIPARISTURU == ordertype::kSatisTeklifi)
        verdict = list.checkQuotation(account, h.GENELTOPLAM);
    if (verdict.refused()) return verdict.message;
    return std::nullopt;
}

// post() and creditProblem() must build the same link; if they differed, the check would miss the
// order's own rows.
accounts::DocumentLink OrderAccountRow::link(const OrderHeader& h)
{
    return {h.SIRKETKODU, accounts::documentKindCode(accounts::DocumentKind::Order), h.KAYITNO,
            accounts::movementKindText(accounts::MovementKind::CHareket)};
}

// Fills the row in TL first and converts it at the end, since only then is it known whether a
// usable rate exists.
std::optional<accounts::PostingRow> OrderAccountRow::row(const OrderHeader& h, const OrderRates& rates)
{
    accounts::PostingRow r;
    if (h.SIPARISTURU == ordertype::kSatisSiparisi)
        r.borc = h.GENELTOPLAM;
    else if (h.SIPARISTURU == ordertype::kAlimSiparisi)
        r.alacak = h.GENELTOPLAM;
    else
        return std::nullopt;
    r.carikod = storedOrderSave(h.CARIKOD);
    r.cariunvan = h.CARIUNVAN;
    r.evrakno = h.SIPARISNO;
    r.islemtarihi = h.SIPARISTARIHI;
    r.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
    r.aciklama = h.ACIKLAMA;
    r.parabirimi = accounts::currency::kTl;
    r.ekaciklama = h.SIPARISTURU;
    // Without a valid purchase due date the order date serves as the due date.
    r.vadetarihi = h.ALIMVADETARIHI.isValid() ? h.ALIMVADETARIHI : h.SIPARISTARIHI;
    r.ozelkod2 = h.OZELKOD;
    r.satistemsilcisi = h.SATISTEMSILCISI;
    // The order's total is in TL (its lines are priced at TL rates). An
    // account kept in USD or EURO is booked once, in its own currency: the
    // total at the order's rate of that currency. Without that rate the total
    // stays in TL, as it is: never a TL amount labelled as another currency.
    const QString currency = storedOrderSave(h.DOVIZPARABIRIMI);
    // Stays 0 for TL, for any other currency and for a missing rate, and all of these take the TL
    // branch below.
    double rate = 0.0;
    if (currency == accounts::currency::kUsd) rate = h.USDKURU;
    if (currency == accounts::currency::kEuro) rate = h.EUROKURU;
    if (rate > 0.0) {
        r.parabirimi = currency;
        // A total of 100 at a rate of 3 is booked as 33.33.
        r.borc = roundHalfAway(r.borc / rate, 2);
        r.alacak = roundHalfAway(r.alacak / rate, 2);
        // Replaces the order type set above with the currency and rate used.
        r.ekaciklama = currency + QStringLiteral(" KURU :") + plain(rate);
        // The order's own rates come first; the day's rate stands in for each one that is not
        // above 0.
        accounts::setCurrencyEquivalents(
            r, {h.USDKURU > 0.0 ? h.USDKURU : rates.usd, h.EUROKURU > 0.0 ? h.EUROKURU : rates.eur});
    } else {
        r.dBorc = r.borc;
        r.dAlacak = r.alacak;
        r.dParabirimi = accounts::currency::kTl;
    }
    return r;
}

// With `post` off, or for a type that has no row, the list stays empty and the replacement only
// removes the rows booked earlier.
QList<accounts::AccountRef> OrderAccountRow::post(Database& db, Transaction& tr,
                                                  const accounts::PostingContext& context, const OrderHeader& h,
                                                  const OrderRates& rates, bool post)
{
    QList<accounts::PostingRow> rows;
    if (post)
        if (std::optional<accounts::PostingRow> r = row(h, rates)) rows << *r;
    return accounts::LedgerPosting(db, tr, context).replaceDocument(link(h), rows);
}

}  // namespace nor::orders
