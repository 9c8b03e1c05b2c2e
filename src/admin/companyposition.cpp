/*
 * Sums a company's ledger, money books, papers and stock into one PositionFigures, then derives
 * the lira totals from that object without another query. compute() folds the kept totals' deltas,
 * sets the usable rates and the ledger currency, and lets four steps fill the same object; the
 * stock step converts with the rates, so they must be set before it. Each step tries the kept
 * totals through KeptTotals::read() and turns to the base tables when that returns false. Foreign
 * amounts without a rate stay out of the totals, and unrated() gathers them for the note.
 */
#include "companyposition.h"

#include "booksides.h"
#include "database.h"
#include "dayrate.h"
#include "kepttotals.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>
#include <QMap>
#include <QTime>

namespace nor::admin {

// A kind missing from this list still enters debitTotal and creditTotal, because ledger() sums
// whatever ISLEMTURU values the rows carry.
const QStringList CompanyPosition::kKinds{
    QStringLiteral("Nakit"),     QStringLiteral("Çek"),    QStringLiteral("Senet"), QStringLiteral("Havale"),
    QStringLiteral("C.Hareket"), QStringLiteral("Fatura"), QStringLiteral("DEVİR"), QStringLiteral("VİRMAN")};
const QString CompanyPosition::kNoUsd =
    QStringLiteral("Bugün USD Kuru Girmemişsiniz. USD Tutarlar TL Toplamlarına Katılmayacaktır");
const QString CompanyPosition::kNoEuro =
    QStringLiteral("Bugün EURO Kuru Girmemişsiniz. EURO Tutarlar TL Toplamlarına Katılmayacaktır");

QString CompanyPosition::unratedNote(const CurrencyAmounts& unrated)
{
    // Nothing left out means no note at all; without this test the closing words would stand
    // alone.
    if (unrated.isEmpty()) return {};
    return TlFigure::noRateNote(unrated) + QStringLiteral(" TL toplamlarına katılmadı");
}

namespace {

// The states and kinds of papers are text with Turkish letters: bound, never written into the statement.
void bindPaperStates(Query& q, const QString& company)
{
    // The names come from the statement, so this must run after prepare(). toLower() ignores the
    // locale, so SIRKET finds "sirket" with a dotted i. A name missing from the table below, such
    // as :cikis, gets only an empty text here; papers() binds its real value afterwards, and the
    // reverse order would overwrite it.
    const QStringList names = q.parameterNames();
    const QHash<QString, QString> values{{QStringLiteral("sirket"), company},
                                         {QStringLiteral("tl"), QStringLiteral("TL")},
                                         {QStringLiteral("portfoy"), QStringLiteral("PORTFÖY")},
                                         {QStringLiteral("musteri"), QStringLiteral("MÜŞTERİ")},
                                         {QStringLiteral("banka"), QStringLiteral("BANKA")},
                                         {QStringLiteral("firma"), QStringLiteral("FİRMA")}};
    for (const QString& n : names) q.bind(n, values.value(n.toLower()));
}

}  // namespace

std::optional<double> PositionFigures::rateOf(const QString& currency) const
{
    // "TL" gives none here as well, so a caller has to deal with lira before it reads none as a
    // missing rate; balanceInTl() and stock() both do.
    if (currency == QLatin1String("USD")) return usdRate;
    if (currency == QLatin1String("EURO")) return euroRate;
    return std::nullopt;
}

double PositionFigures::assets() const
{
    // A foreign amount counts at today's rate, or not at all.
    const auto tl = [](double amount, std::optional<double> rate) { return rate ? amount * *rate : 0.0; };
    // Only cash and bank are converted here. stockValue is already in lira, since stock() applied
    // the rates, and a second conversion would count them twice. With a USD rate of 30, 100 USD of
    // cash adds 3000; without a rate it adds 0 and unrated() reports the 100.
    return cashTl + tl(cashUsd, usdRate) + tl(cashEuro, euroRate) + bankTl + tl(bankUsd, usdRate) +
           tl(bankEuro, euroRate) + portfolioCheques + bankCheques + portfolioNotes + bankNotes + pledgedNotes +
           creditCheques + stockValue + fixedAssets;
}

double PositionFigures::debts() const
{
    // No rate is needed, because papers() sums only papers whose PARABIRIMI is TL.
    return unpaidCheques + ownCreditCheques + unpaidNotes + ownPledgedNotes;
}

std::optional<double> PositionFigures::balanceInTl() const
{
    if (ledgerCurrency != QLatin1String("USD") && ledgerCurrency != QLatin1String("EURO")) return balance();
    const std::optional<double> rate = rateOf(ledgerCurrency);
    // None is kept apart from 0: a balance of 0 has a lira value, while none tells unrated() that
    // the balance could not be converted.
    if (!rate) return std::nullopt;
    return balance() * *rate;
}

double PositionFigures::position(bool withLedger) const
{
    // A ledger without a lira value adds 0 instead of voiding the result. Assets of 5000, debts of
    // 2000 and a ledger balance of -500 give 2500 with the ledger and 3000 without it.
    return assets() - debts() + (withLedger ? balanceInTl().value_or(0.0) : 0.0);
}

CurrencyAmounts PositionFigures::unrated(bool withLedger) const
{
    CurrencyAmounts out;
    const auto leftOut = [&out, this](const QString& currency, double amount) {
        if (amount != 0.0 && !rateOf(currency)) out.add(currency, amount);
    };
    const QString usd = QStringLiteral("USD"), euro = QStringLiteral("EURO");
    // The three amounts are added before the test for zero, so 100 USD in cash and -100 USD at the
    // bank give no entry. stockUnrated holds amounts only for currencies that had no rate when
    // stock() ran, so converted stock is not listed again.
    leftOut(usd, cashUsd + bankUsd + stockUnrated.of(usd));
    leftOut(euro, cashEuro + bankEuro + stockUnrated.of(euro));
    if (withLedger && !balanceInTl()) leftOut(ledgerCurrency, balance());
    return out;
}

// The database and the transaction are held by reference and must outlive this object.
CompanyPosition::CompanyPosition(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

std::optional<double> CompanyPosition::todaysRate(const QString& currency, const QDate& today) const
{
    m_tr.ensureActive();
    return shell::DayRate(m_db, m_tr).ofDay(currency, today);
}

PositionFigures CompanyPosition::compute(const PositionFilter& filter, std::optional<double> usdRate,
                                         std::optional<double> euroRate) const
{
    // A figure of the whole company: the deltas are folded first.
    data::KeptTotals(m_db).fold();
    m_tr.ensureActive();
    PositionFigures f;
    // The login's stand-in 1 (or 0) is no rate.
    if (shell::DayRate::isGiven(usdRate)) f.usdRate = usdRate;
    // A refused rate stays nullopt, which is the state rateOf() reports and the totals test, so
    // the amount is left out instead of being multiplied by 1.
    if (shell::DayRate::isGiven(euroRate)) f.euroRate = euroRate;
    f.ledgerCurrency = filter.currency;
    ledger(f, filter);
    money(f);
    papers(f);
    stock(f);
    return f;
}

// Gathers the sums by kind from one of two sources: the kept whole months plus the rows at the
// ends of the range, or the rows alone under the full filter. The totals are taken from the
// gathered map at the end, so they always agree with the lines by kind.
void CompanyPosition::ledger(PositionFigures& f, const PositionFilter& filter) const
{
    QMap<QString, PositionFigures::Side> byKind;  // in kind order, as the rows came grouped
    const auto add = [&byKind](Query& q) {
        while (q.next()) {
            // A new kind starts at zero and a known one is added to, because one kind can arrive
            // from several queries: 900 from the kept months and 100 from a row span make 1000.
            PositionFigures::Side& side = byKind[q.value(0).toString()];
            side.debit += q.value(1).toDouble();
            side.credit += q.value(2).toDouble();
        }
    };
    const QVariantHash company{{QStringLiteral("sirket"), m_company}, {QStringLiteral("pb"), filter.currency}};
    // A code of nothing but spaces counts as no bound, the same test the conditions below use.
    // With a real code the && skips the kept totals altogether.
    const bool byCode = !filter.fromCode.trimmed().isEmpty() || !filter.toCode.trimmed().isEmpty();
    // Without an account range the whole months come from the kept totals
    // by kind and month; the days at the ends of a date range, and any
    // account range, from the rows.
    const data::MonthSplit split = data::MonthSplit::of(filter.from, filter.to);
    const bool kept = !byCode && data::KeptTotals::read(m_db, m_tr, [&] {
        // add() accumulates, so the map is emptied first; otherwise running this lambda again
        // would count the months twice.
        byKind.clear();
        // Without whole months there is nothing to take from the kept totals, and the row spans
        // below supply every figure.
        if (!split.wholeMonths) return;
        // This is a separate copy, so that the month condition's values stay out of `company`,
        // from which each row query starts afresh.
        QVariantHash params = company;
        const QString sql = data::KeptTotals::figuresSql(
            data::KeptTotals::of(QStringLiteral("CARI_TUR_AY")), {QStringLiteral("ISLEMTURU")},
            QStringLiteral(" and SIRKETKODU = :sirket and PARABIRIMI = :pb") + split.monthCondition(params),
            {QStringLiteral("BORC"), QStringLiteral("ALACAK")});
        Query q(m_db, m_tr);
        q.prepare(sql);
        q.bindAll(params);
        q.execute();
        add(q);
    });
    // One pass over the rows grouped by kind gives every line and the totals.
    const auto rows = [&](const QString& condition, const QVariantHash& params) {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select ISLEMTURU, sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = "
                                 ":sirket and PARABIRIMI = :pb") +
                  condition + QStringLiteral(" group by ISLEMTURU"));
        q.bindAll(params);
        q.execute();
        add(q);
    };
    if (kept) {
        // A span includes `from` and excludes `before`, so one that ends where the next period
        // starts counts no movement twice.
        for (const auto& [from, before] : split.rowSpans) {
            QVariantHash params = company;
            params.insert(QStringLiteral("ilk"), from);
            params.insert(QStringLiteral("son"), before);
            rows(QStringLiteral(" and ISLEMTARIHI >= :ilk and ISLEMTARIHI < :son"), params);
        }
    } else {
        QString condition;
        QVariantHash params = company;
        if (filter.from.isValid()) {
            condition += QStringLiteral(" and ISLEMTARIHI >= :ilk");
            params.insert(QStringLiteral("ilk"), QDateTime(filter.from, QTime(0, 0)));
        }
        if (filter.to.isValid()) {
            // Through the whole last day.
            condition += QStringLiteral(" and ISLEMTARIHI < :son");
            // The bound is midnight after the last day: for a `to` of 31 March it is 1 April
            // 00:00, so a movement at 17:45 on the 31st still counts.
            params.insert(QStringLiteral("son"), QDateTime(filter.to.addDays(1), QTime(0, 0)));
        }
        if (!filter.fromCode.trimmed().isEmpty()) {
            condition += QStringLiteral(" and CARIKOD >= :ilkkod");
            params.insert(QStringLiteral("ilkkod"), filter.fromCode.trimmed());
        }
        if (!filter.toCode.trimmed().isEmpty()) {
            // Both account bounds are inclusive, unlike the upper date bound, which has been moved
            // on by a day.
            condition += QStringLiteral(" and CARIKOD <= :sonkod");
            params.insert(QStringLiteral("sonkod"), filter.toCode.trimmed());
        }
        rows(condition, params);
    }
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        f.byKind[it.key()] = it.value();
        f.debitTotal += it.value().debit;
        f.creditTotal += it.value().credit;
    }
}

void CompanyPosition::money(PositionFigures& f) const
{
    // `base` names the kept total, `ledger` the table summed in its place, and `cash` selects the
    // parameters of the in and out sums. The pointers aim at the fields of f that receive the
    // balance of each currency.
    struct Book {
        const char* base;
        const char* ledger;
        bool cash;
        double *tl, *usd, *euro;
    };
    const Book books[] = {{"KASA_TOPLAM", "KASA", true, &f.cashTl, &f.cashUsd, &f.cashEuro},
                          {"BANKA_TOPLAM", "BANKA", false, &f.bankTl, &f.bankUsd, &f.bankEuro}};
    // The balance as the cash and bank windows sum it.
    const QString sums = QStringLiteral("select PARABIRIMI, sum(%1) - sum(%2) from ")
                             .arg(cashbank::sides::inAmount(QStringLiteral("TUTAR")),
                                  cashbank::sides::outAmount(QStringLiteral("TUTAR")));
    for (const Book& b : books) {
        QHash<QString, double> byCurrency;
        const auto read = [&](const QString& from) {
            byCurrency.clear();
            Query q(m_db, m_tr);
            q.prepare(sums + from + QStringLiteral(" group by PARABIRIMI"));
            // :sirket is bound for either source, so any text passed as `from` must contain it.
            q.bind(QStringLiteral("sirket"), m_company);
            q.bindAll(cashbank::sides::params(b.cash));
            q.execute();
            while (q.next()) byCurrency.insert(q.value(0).toString(), q.value(1).toDouble());
        };
        // The kept totals by currency, kind and month; else every row of the book.
        const data::KeptTotal& total = data::KeptTotals::of(QString::fromLatin1(b.base));
        if (!data::KeptTotals::read(m_db, m_tr, [&] {
                // The union takes the place of the table name in the same select, so it has to
                // offer the three columns under the names that the sums and the grouping use.
                read(data::KeptTotals::unionSql(
                    total, {QStringLiteral("PARABIRIMI"), QStringLiteral("ISLEMTURU"), QStringLiteral("TUTAR")},
                    QStringLiteral(" and SIRKETKODU = :sirket")));
            }))
            read(QString::fromLatin1(b.ledger) + QStringLiteral(" where SIRKETKODU = :sirket"));
        for (auto it = byCurrency.cbegin(); it != byCurrency.cend(); ++it) {
            const QString& currency = it.key();
            // Only these three currencies have a field; nullptr marks any other, which is skipped.
            // A currency without rows keeps its initial 0.
            double* into = currency == QLatin1String("TL")     ? b.tl
                           : currency == QLatin1String("USD")  ? b.usd
                           : currency == QLatin1String("EURO") ? b.euro
                                                               : nullptr;
            if (into) *into = it.value();
        }
    }
}

void CompanyPosition::papers(PositionFigures& f) const
{
    struct Book {
        const char* table;
        const char* total;
        const char* kind;  // the column that tells a customer's paper from the company's own
        QString out;       // the exit that pledges a paper: to the bank for credit, as a guarantee
        double *portfolio, *bank, *pledged, *unpaid, *ownPledged;
    };
    // The pointers are matched by position: portfolio, bank, pledged, unpaid, own pledged. All are
    // double*, so the compiler would accept two of them swapped and the amounts would land in the
    // wrong lines.
    const Book books[] = {{"CEKLER", "CEK_TOPLAM", "CEKTURU", QStringLiteral("KREDİ"), &f.portfolioCheques,
                           &f.bankCheques, &f.creditCheques, &f.unpaidCheques, &f.ownCreditCheques},
                          {"SENETLER", "SENET_TOPLAM", "SENETTURU", QStringLiteral("TEMİNAT"), &f.portfolioNotes,
                           &f.bankNotes, &f.pledgedNotes, &f.unpaidNotes, &f.ownPledgedNotes}};
    for (const Book& b : books) {
        const QString kind = QString::fromLatin1(b.kind);
        // Every line is a conditional sum over the company's TL papers, the
        // names of the table and its columns from the fixed list above.
        const auto sums = [&](const QString& amount, const QString& from) {
            Query q(m_db, m_tr);
            // The last two sums cannot count the same paper: one wants CIKISTURU null, the other
            // wants it equal to :cikis. A company cheque of 1000 with the exit KREDİ goes to
            // ownCreditCheques and not to unpaidCheques.
            q.prepare(QStringLiteral("select "
                                     "sum(case when ODEMEDURUMU = :portfoy and %1 = :musteri then %2 end), "
                                     "sum(case when ODEMEDURUMU = :banka and %1 = :musteri then %2 end), "
                                     "sum(case when ODEMEDURUMU = :cikis and CIKISTURU = :cikis and %1 = :musteri "
                                     "then %2 end), "
                                     "sum(case when ODEMEDURUMU = :firma and CIKISTURU is null and %1 = :firma then "
                                     "%2 end), "
                                     "sum(case when CIKISTURU = :cikis and %1 = :firma then %2 end) from ")
                          .arg(kind, amount) +
                      from);
            bindPaperStates(q, m_company);
            q.bind(QStringLiteral("cikis"), b.out);
            q.execute();
            if (q.next()) {
                *b.portfolio = q.value(0).toDouble();
                *b.bank = q.value(1).toDouble();
                *b.pledged = q.value(2).toDouble();
                *b.unpaid = q.value(3).toDouble();
                *b.ownPledged = q.value(4).toDouble();
            }
        };
        // The kept sums by currency, kind, state and exit; until they are
        // built, the papers a line can count, each a range of the (company,
        // kind, state, …) index: the customers' in the states summed and all
        // of the company's own (the customers' papers long collected or
        // returned are most of a portfolio's history).
        const data::KeptTotal& total = data::KeptTotals::of(QString::fromLatin1(b.total));
        // The amount column is TUTAR in the kept sums and VADELITUTAR in the table. The table's
        // condition admits just the papers that the five sums can count, so a new sum over another
        // customer state needs a branch there too, or it would find no rows.
        if (!data::KeptTotals::read(m_db, m_tr, total, [&] {
                sums(QStringLiteral("TUTAR"),
                     data::KeptTotals::unionSql(
                         total,
                         {kind, QStringLiteral("ODEMEDURUMU"), QStringLiteral("CIKISTURU"), QStringLiteral("TUTAR")},
                         QStringLiteral(" and SIRKETKODU = :sirket and PARABIRIMI = :tl")));
            }))
            sums(QStringLiteral("VADELITUTAR"),
                 QStringLiteral("%1 where PARABIRIMI = :tl and (SIRKETKODU = :sirket and %2 = :musteri and "
                                "ODEMEDURUMU = :portfoy or SIRKETKODU = :sirket and %2 = :musteri and ODEMEDURUMU = "
                                ":banka or SIRKETKODU = :sirket and %2 = :musteri and ODEMEDURUMU = :cikis or "
                                "SIRKETKODU = :sirket and %2 = :firma)")
                     .arg(QString::fromLatin1(b.table), kind));
    }
}

void CompanyPosition::stock(PositionFigures& f) const
{
    QHash<QString, double> byCurrency;
    const auto read = [&](const QString& sql) {
        byCurrency.clear();
        Query q(m_db, m_tr);
        q.prepare(sql);
        q.bind(QStringLiteral("sirket"), m_company);
        q.execute();
        while (q.next()) byCurrency.insert(q.value(0).toString(), q.value(1).toDouble());
    };
    // The cards' value per currency as the database keeps it; else every card.
    const data::KeptTotal& total = data::KeptTotals::of(QStringLiteral("STOK_DEGER"));
    // The table form values only cards whose KALANSTOKMIKTARI is above 0: 5 at a price of 20 adds
    // 100, while a card at -3 adds nothing instead of lowering the sum.
    if (!data::KeptTotals::read(m_db, m_tr, total, [&] {
            read(data::KeptTotals::figuresSql(total, {QStringLiteral("PARABIRIMI")},
                                              QStringLiteral(" and SIRKETKODU = :sirket"), {QStringLiteral("DEGER")}));
        }))
        read(
            QStringLiteral("select PARABIRIMI, sum(ALISFIYATI1 * KALANSTOKMIKTARI) from STOK where SIRKETKODU = "
                           ":sirket and KALANSTOKMIKTARI > 0 group by PARABIRIMI"));
    for (auto it = byCurrency.cbegin(); it != byCurrency.cend(); ++it) {
        const QString& currency = it.key();
        // Lira is tested first because rateOf() has no rate for it. At a rate of 30, 200 USD of
        // stock adds 6000 to stockValue; without a rate the 200 goes to stockUnrated, where
        // unrated() picks it up.
        if (currency == QLatin1String("TL"))
            f.stockValue += it.value();
        else if (const std::optional<double> rate = f.rateOf(currency))
            f.stockValue += it.value() * *rate;
        else if (currency == QLatin1String("USD") || currency == QLatin1String("EURO"))
            f.stockUnrated.add(currency, it.value());
    }
    // Fixed assets are kept without a company: every row counts.
    f.fixedAssets = Query::scalar(m_db, m_tr, QStringLiteral("select sum(GIRISTUTARI) from DEMIRBAS")).toDouble();
}

}  // namespace nor::admin
