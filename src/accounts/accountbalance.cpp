/*
 * Sums an account's debit, credit and row count per currency and writes the result to its cards in
 * FIRMALAR. Figures come from the kept totals when KeptTotals::read succeeds, otherwise from the
 * CARI_HAREKET rows; date limits and movement kinds go straight to the rows. bakiye_hesabi settles
 * the currency, gets the figures and updates the cards in one unit of work, while refreshAll reads
 * many accounts' sums up front and feeds them to it. The summing statements yield debit, credit
 * and count side by side in that order, which the code reading them relies on.
 */
#include "accountbalance.h"

#include "amountformat.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "kepttotals.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QSet>

namespace nor::accounts {
namespace {

// The account's rows are found through the (company, account) index; the
// currency narrows them down.
const QString kSum = QStringLiteral(
    "select sum(borc), sum(alacak), count(*) from cari_hareket"
    " where carikod = :carikod and sirketkodu = :sirketkodu and parabirimi = :parabirimi");
// A DATE may carry a time of day: "up to a day" is "before the next day".
const QString kIssueLimit = QStringLiteral(" and islemtarihi < :sinir");
const QString kDueLimit = QStringLiteral(" and vadetarihi < :sinir");

// The same figures from the kept totals: the account's base rows and deltas.
const QString kAccountKeys = QStringLiteral(" and SIRKETKODU = :sirketkodu and CARIKOD = :carikod");
// Built once at program start from kAccountKeys, which must stay defined above it: constants of
// one source file are initialised in order. The column order BORC, ALACAK, ADET matches kSum, so
// one reader serves both.
const QString kKeptSum =
    data::KeptTotals::figuresSql(data::KeptTotals::of(QStringLiteral("CARI_TOPLAM")), {},
                                 kAccountKeys + QStringLiteral(" and PARABIRIMI = :parabirimi"),
                                 {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("ADET")});
const QString kKeptByCurrency =
    data::KeptTotals::figuresSql(data::KeptTotals::of(QStringLiteral("CARI_TOPLAM")), {QStringLiteral("PARABIRIMI")},
                                 kAccountKeys,
                                 {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("ADET")}) +
    QStringLiteral(" order by 1");

const QString kByCurrency = QStringLiteral(
    "select parabirimi, sum(borc), sum(alacak), count(*) from cari_hareket"
    " where carikod = :carikod and sirketkodu = :sirketkodu group by parabirimi order by parabirimi");

// The company first: so the engine walks the (company, account, kind) index
// alone, not first collecting every row of the account.
const QString kByMovementKind = QStringLiteral(
    "select islemturu, sum(borc), sum(alacak), count(*) from cari_hareket"
    " where sirketkodu = :sirketkodu and carikod = :carikod and parabirimi = :parabirimi"
    " group by islemturu order by islemturu");

const QString kCardCurrency = QStringLiteral(
    "select hesapparabirimi from firmalar where sirketkodu = :sirketkodu and carikod = :carikod"
    " order by firma_kodu");

// Customer notes received from the account and still in the portfolio.
const QString kNotesTotal = QStringLiteral(
    "select sum(vadelitutar) from senetler where sirketkodu = :sirketkodu and giriscarikodu = :carikod"
    " and parabirimi = :parabirimi and odemedurumu = :odemedurumu and senetturu = :senetturu");

const QString kAmountPattern = QStringLiteral("#,###.00");

// For statements that carry both placeholders. The values go through shell::sqlValue, as in keyOf,
// so query and map key agree on the spelling of an account.
void bindAccount(Query& q, const AccountRef& account)
{
    q.bind(QStringLiteral("carikod"), shell::sqlValue(account.code));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(account.company));
}

// Reads three neighbouring columns beginning at `first`: debit, credit, row count. `first` is 0
// for a plain sum and 1 when a grouping column stands in front. The query must already be on a
// row.
BalanceFigures readFigures(const Query& q, int first, const QString& currency)
{
    BalanceFigures f;
    f.currency = currency;
    f.borc = q.value(first).toDouble();  // NULL (no rows) reads as 0
    f.alacak = q.value(first + 1).toDouble();
    f.rowCount = q.value(first + 2).toLongLong();
    return f;
}

}  // namespace

QVariantHash CardBalance::cardValues() const
{
    QVariantHash v{{QStringLiteral("BORC"), figures.borc},
                   {QStringLiteral("ALACAK"), figures.alacak},
                   {QStringLiteral("BAKIYE"), figures.bakiye()},
                   {QStringLiteral("DURUM"), balanceSideLetter(figures.side())}};
    if (notesTotal) v.insert(QStringLiteral("ODENMEMISEVRAKTUTARI"), *notesTotal);
    return v;
}

QStringList CardBalance::statusPanels() const
{
    const BalanceSide side = figures.side();
    // The sign is dropped because the side word next to it carries it: debit 100 and credit 250
    // give −150, shown as 150 with the credit word.
    const double shown = side == BalanceSide::Credit ? -figures.bakiye() : figures.bakiye();
    return {
        QStringLiteral("C.Kodu: ") + account.code,
        QStringLiteral("T.Borc: ") + displayformat::formatAmount(figures.borc),
        QStringLiteral("T.Alacak: ") + displayformat::formatAmount(figures.alacak),
        QStringLiteral("Bakiye: ") + displayformat::formatNumber(shown, kAmountPattern),
        balanceSideWord(side),
        QStringLiteral("K.Sayısı: ") + QString::number(figures.rowCount),
    };
}

AccountBalance::AccountBalance(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

BalanceFigures AccountBalance::sum(const AccountRef& account, const QString& currency,
                                   const std::optional<LedgerDateLimit>& limit)
{
    // The whole history is kept; a date limit reads the rows.
    BalanceFigures kept;
    if (!limit && data::KeptTotals::read(m_db, m_tr, [&] {
            Query q(m_db, m_tr);
            q.prepare(kKeptSum);
            bindAccount(q, account);
            q.bind(QStringLiteral("parabirimi"), shell::sqlValue(currency));
            q.execute();
            q.next();
            kept = readFigures(q, 0, currency);
        }))
        return kept;
    QString sql = kSum;
    if (limit) sql += limit->column == LedgerDate::Issue ? kIssueLimit : kDueLimit;
    Query q(m_db, m_tr);
    q.prepare(sql);
    bindAccount(q, account);
    q.bind(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    // For upTo 31 March the bound value is 1 April with a strict "<", so a row stamped 31 March
    // 17:45 still counts.
    if (limit) q.bind(QStringLiteral("sinir"), limit->upTo.addDays(1));
    q.execute();
    q.next();  // an aggregate always gives one row
    return readFigures(q, 0, currency);
}

// The 0x1F separator keeps pairs apart that would otherwise join to the same text: company "1"
// with code "23" and company "12" with code "3". keptSums rebuilds this form by hand for the delta
// rows, so both must change together.
QString AccountBalance::keyOf(const AccountRef& account)
{
    return shell::sqlValue(account.company).toString() + QChar(0x1F) + shell::sqlValue(account.code).toString();
}

// Adds up two tables: the base rows, read per account, and the deltas, read per company and
// filtered to the wanted accounts. An account without rows has no entry in the result, whereas
// nullopt means the kept totals could not be read at all.
std::optional<QHash<QString, QHash<QString, BalanceFigures>>> AccountBalance::keptSums(
    const QList<AccountRef>& accounts)
{
    QHash<QString, QHash<QString, BalanceFigures>> sums;
    QStringList companies;
    for (const AccountRef& a : accounts) {
        const QString company = shell::sqlValue(a.company).toString();
        if (!companies.contains(company)) companies << company;
    }
    // Adds to what is there, since a currency can occur in both tables: a base debit of 500 and a
    // delta of −120 leave 380. Both statements keep the sums in columns 2 to 4 for this.
    const auto add = [&sums](const QString& key, const QString& currency, const Query& q) {
        BalanceFigures& f = sums[key][currency];
        f.currency = currency;
        f.borc += q.value(2).toDouble();
        f.alacak += q.value(3).toDouble();
        f.rowCount += q.value(4).toLongLong();
    };
    const bool kept = data::KeptTotals::read(m_db, m_tr, [&] {
        sums.clear();
        // The base rows of each account through the base table's index.
        Query base(m_db, m_tr);
        base.prepare(
            QStringLiteral("select SIRKETKODU, CARIKOD, sum(BORC), sum(ALACAK), sum(ADET), PARABIRIMI from "
                           "CARI_TOPLAM where SIRKETKODU = :sirketkodu and CARIKOD = :carikod group by "
                           "SIRKETKODU, CARIKOD, PARABIRIMI"));
        QSet<QString> wanted;
        for (const AccountRef& a : accounts) {
            const QString key = keyOf(a);
            // A repeated account must be read once only, as add would count its base rows twice.
            // `wanted` also serves as the filter for the delta rows.
            if (wanted.contains(key)) continue;
            wanted.insert(key);
            bindAccount(base, a);
            base.execute();
            while (base.next()) add(key, base.value(5).toString(), base);
        }
        // The deltas have no index: one pass per company, not one per account.
        Query deltas(m_db, m_tr);
        deltas.prepare(
            QStringLiteral("select SIRKETKODU, CARIKOD, sum(BORC), sum(ALACAK), sum(ADET), PARABIRIMI "
                           "from CARI_TOPLAM_DELTA where SIRKETKODU = :sirketkodu group by SIRKETKODU, "
                           "CARIKOD, PARABIRIMI"));
        for (const QString& company : companies) {
            deltas.bind(QStringLiteral("sirketkodu"), company);
            deltas.execute();
            while (deltas.next()) {
                const QString key = company + QChar(0x1F) + deltas.value(1).toString();
                // The company's deltas can cover accounts that were not asked for; without this
                // test they would enter the result with their base rows missing.
                if (wanted.contains(key)) add(key, deltas.value(5).toString(), deltas);
            }
        }
    });
    if (!kept) return std::nullopt;
    return sums;
}

// With a single account the preliminary pass is left out and bakiye_hesabi gets the sum itself; it
// does so too for every account when keptSums gives nothing. The outer unit holds all the cards,
// so they are committed together.
void AccountBalance::refreshAll(const QList<AccountRef>& accounts, const QString& currency)
{
    UnitOfWork unit(m_tr);
    const auto sums = accounts.size() > 1 ? keptSums(accounts) : std::nullopt;
    for (const AccountRef& a : accounts) {
        BalanceRequest r(a);
        r.currency = currency;
        if (sums) {
            // value() gives an empty map for an account without kept rows; together with the
            // complete flag that writes zeros to its card rather than summing again.
            r.knownSums = sums->value(keyOf(a));
            r.knownSumsComplete = true;
        }
        bakiye_hesabi(r);
    }
    unit.commit();
}

// Tries the kept totals first and falls back to the rows; the two statements share their column
// layout, currency in column 0 and figures from column 1, so both loops read alike.
QList<BalanceFigures> AccountBalance::byCurrency(const AccountRef& account)
{
    QList<BalanceFigures> kept;
    if (data::KeptTotals::read(m_db, m_tr, [&] {
            kept.clear();
            Query q(m_db, m_tr);
            q.prepare(kKeptByCurrency);
            bindAccount(q, account);
            q.execute();
            while (q.next()) kept << readFigures(q, 1, q.value(0).toString());
        }))
        return kept;
    Query q(m_db, m_tr);
    q.prepare(kByCurrency);
    bindAccount(q, account);
    q.execute();
    QList<BalanceFigures> out;
    while (q.next()) out << readFigures(q, 1, q.value(0).toString());
    return out;
}

QList<MovementKindTotals> AccountBalance::byMovementKind(const AccountRef& account, const QString& currency)
{
    Query q(m_db, m_tr);
    q.prepare(kByMovementKind);
    bindAccount(q, account);
    q.bind(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    q.execute();
    QList<MovementKindTotals> out;
    while (q.next()) out << MovementKindTotals{q.value(0).toString(), readFigures(q, 1, currency)};
    return out;
}

std::optional<QString> AccountBalance::cardCurrency(const AccountRef& account)
{
    Query q(m_db, m_tr);
    q.prepare(kCardCurrency);
    bindAccount(q, account);
    q.execute();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString().trimmed();
}

double AccountBalance::portfolioNotesTotal(const AccountRef& account, const QString& currency)
{
    return Query::scalar(m_db, m_tr, kNotesTotal,
                         {{QStringLiteral("sirketkodu"), shell::sqlValue(account.company)},
                          {QStringLiteral("carikod"), shell::sqlValue(account.code)},
                          {QStringLiteral("parabirimi"), shell::sqlValue(currency)},
                          {QStringLiteral("odemedurumu"), QStringLiteral("PORTFÖY")},
                          {QStringLiteral("senetturu"), QStringLiteral("MÜŞTERİ")}})
        .toDouble();
}

// Picks the currency in this order: the request's, the card's, the request's default, TL. Then it
// takes known figures or sums the account, and writes balance and optional columns in one update
// to the cards matching company and code.
CardBalance AccountBalance::bakiye_hesabi(const BalanceRequest& request)
{
    CardBalance result;
    result.account = {shell::sqlValue(request.account.company).toString(),
                      shell::sqlValue(request.account.code).toString()};
    // Left before the unit of work begins: without both keys nothing is read or written, and
    // cardsWritten stays 0 with skipped false.
    if (result.account.code.isEmpty() || result.account.company.isEmpty()) return result;

    UnitOfWork unit(m_tr);
    QString currency = request.currency.trimmed();
    if (currency.isEmpty()) {
        currency = cardCurrency(result.account).value_or(QString());
        if (currency.isEmpty()) {
            if (request.skipBlankCurrency) {
                result.skipped = true;
                unit.commit();
                return result;
            }
            currency = request.defaultCurrency.trimmed().isEmpty() ? currency::kTl : request.defaultCurrency.trimmed();
        }
    }
    // The lookup is exact, so the keys of knownSums have to be spelled like the trimmed currency.
    // If the key is lacking, knownSumsComplete decides between zeros and a fresh sum.
    const auto known = request.knownSums.constFind(currency);
    if (known != request.knownSums.cend())
        result.figures = *known;
    else if (request.knownSumsComplete)
        result.figures = BalanceFigures{currency, 0.0, 0.0, 0};  // no row in that currency
    else {
        // The card is taken before its rows are summed: another user's save to
        // the same account waits for this one, then sums this one's rows with its
        // own, so the last balance written counts every row and neither is refused.
        Query::execWaiting(
            m_db, m_tr,
            QStringLiteral("update firmalar set firma_kodu = firma_kodu "
                           "where sirketkodu = :sirketkodu and carikod = :carikod"),
            {{QStringLiteral("sirketkodu"), result.account.company}, {QStringLiteral("carikod"), result.account.code}});
        result.figures = sum(result.account, currency);
    }
    if (request.notesCurrency) result.notesTotal = portfolioNotesTotal(result.account, *request.notesCurrency);

    // The column list is fixed; only the optional columns are chosen.
    QString sql =
        QStringLiteral("update firmalar set borc = :borc, alacak = :alacak, bakiye = :bakiye, durum = :durum");
    // Each optional column is added under the same condition as its bind further down; changing
    // one alone leaves a placeholder without a value or a value without a placeholder.
    if (result.notesTotal) sql += QStringLiteral(", odenmemisevraktutari = :odenmemisevraktutari");
    if (request.lastInvoiceDate) sql += QStringLiteral(", sonfaturatarihi = :sonfaturatarihi");
    if (request.lastPaymentDate) sql += QStringLiteral(", sonodemetarihi = :sonodemetarihi");
    sql += QStringLiteral(" where sirketkodu = :sirketkodu and carikod = :carikod");

    Query q(m_db, m_tr);
    q.prepare(sql);
    bindAccount(q, result.account);
    q.bind(QStringLiteral("borc"), result.figures.borc);
    q.bind(QStringLiteral("alacak"), result.figures.alacak);
    q.bind(QStringLiteral("bakiye"), result.figures.bakiye());
    q.bind(QStringLiteral("durum"), balanceSideLetter(result.figures.side()));
    if (result.notesTotal) q.bind(QStringLiteral("odenmemisevraktutari"), *result.notesTotal);
    if (request.lastInvoiceDate) q.bind(QStringLiteral("sonfaturatarihi"), *request.lastInvoiceDate);
    if (request.lastPaymentDate) q.bind(QStringLiteral("sonodemetarihi"), *request.lastPaymentDate);
    q.execute();
    // Can exceed 1, because the update reaches each card with that company and code; 0 means no
    // card matched, which is not an error here.
    result.cardsWritten = static_cast<int>(q.rowsAffected());
    unit.commit();
    return result;
}

}  // namespace nor::accounts
