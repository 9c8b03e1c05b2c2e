/*
 * Computes the money figures of the cash and bank windows from the stored rows. cashTotals(),
 * carriedForward() and bankTotals() each build a condition with its parameters and leave the
 * summing to sumByKind(), which adds the company and splits the amounts by currency.
 * refreshAccounts() is the one method here that has balances rewritten, in a unit of work of its
 * own. runningBalances() touches no database and depends wholly on the order of the rows it is
 * given.
 */
#include "moneybalances.h"

#include "accountbalance.h"
#include "booksides.h"
#include "decimal.h"
#include "ledgervocabulary.h"
#include "moneycolumns.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::cashbank {
namespace {

QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

}  // namespace

double MoneyTotals::balance() const
{
    // Sums of 0.1 + 0.2 in and 0.3 out differ as doubles, yet both are 30 kuruş, so the balance is
    // exactly 0.0.
    return toKurus(in) == toKurus(out) ? 0.0 : in - out;
}

MoneyBalances::MoneyBalances(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

std::optional<accounts::CardBalance> MoneyBalances::refreshAccounts(const QList<accounts::AccountRef>& touched,
                                                                    const QString& own, const QDateTime& paymentDate)
{
    UnitOfWork unit(m_tr);
    accounts::AccountBalance balances(m_db, m_tr);
    const QString ownCode = shell::sqlValue(own).toString();
    std::optional<accounts::CardBalance> result;
    if (!ownCode.isEmpty()) {
        // The card caches its balance in its own currency (TL when it names none): a USD account
        // summed over its TL rows would show 0,00 USD beside the dollars it holds.
        accounts::BalanceRequest r(accounts::AccountRef{m_context.company, ownCode});
        r.defaultCurrency = accounts::currency::kTl;
        // Without a valid payment date the request carries none.
        if (paymentDate.isValid()) r.lastPaymentDate = paymentDate;
        result = balances.bakiye_hesabi(r);
    }
    QList<accounts::AccountRef> others;
    for (const accounts::AccountRef& account : touched) {
        // The row's own account was refreshed above with its payment date and is left out here.
        // The same code in another company is a different account and stays in the list.
        if (account.code == ownCode && account.company == shell::sqlValue(m_context.company).toString()) continue;
        others << account;
    }
    balances.refreshAll(others, {});
    unit.commit();
    return result;
}

// The condition is appended to a where clause, so it must be empty or begin with " and ", and each
// of its marks needs an entry in params.
MoneyTotals MoneyBalances::sumByKind(const QString& table, const QString& condition, const QVariantHash& params,
                                     bool cash)
{
    // One pass over the rows for both sides; the table name comes from the callers' fixed texts.
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select parabirimi, sum(%2), sum(%3) from %1 where sirketkodu = :sirketkodu")
                  .arg(table, sides::inAmount(), sides::outAmount()) +
              condition + QStringLiteral(" group by parabirimi"));
    q.bindAll(sides::params(cash));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.company));
    q.bindAll(params);
    q.execute();
    MoneyTotals t;
    while (q.next()) {
        const QString currency = MoneyColumns::currencyOf(q.value(0));
        // in and out add the currencies together: 100 TL and 50 USD of income give 150 here, while
        // inByCurrency keeps 100 and 50 apart.
        t.in += q.value(1).toDouble();
        t.out += q.value(2).toDouble();
        t.inByCurrency.add(currency, q.value(1).toDouble());
        t.outByCurrency.add(currency, q.value(2).toDouble());
    }
    return t;
}

MoneyTotals MoneyBalances::cashTotals(const CashPeriod& period)
{
    QString condition;
    QVariantHash params;
    if (period.from.isValid()) {
        condition += QStringLiteral(" and islemtarihi >= :fromday");
        params.insert(QStringLiteral("fromday"), dayStart(period.from));
    }
    if (period.to.isValid()) {
        // The whole last day, a row stored with a time of day included.
        condition += QStringLiteral(" and islemtarihi < :afterday");
        // With 31 March as the last day the limit is 1 April 00:00, so a row stored at 17:45 on 31
        // March is counted.
        params.insert(QStringLiteral("afterday"), dayStart(period.to.addDays(1)));
    }
    if (!period.currency.trimmed().isEmpty()) {
        condition += QStringLiteral(" and parabirimi = :parabirimi");
        params.insert(QStringLiteral("parabirimi"), shell::sqlValue(period.currency));
    }
    return sumByKind(QStringLiteral("kasa"), condition, params, true);
}

MoneyTotals MoneyBalances::carriedForward(const CashPeriod& period)
{
    // Rows before this day belong to the carried balance and rows from it on to cashTotals(), so
    // with the same first day no row is counted twice. The period's last day plays no part.
    const QDate first = period.from.isValid() ? period.from : m_context.today;
    QString condition = QStringLiteral(" and islemtarihi < :firstday");
    QVariantHash params{{QStringLiteral("firstday"), dayStart(first)}};
    if (!period.currency.trimmed().isEmpty()) {
        condition += QStringLiteral(" and parabirimi = :parabirimi");
        params.insert(QStringLiteral("parabirimi"), shell::sqlValue(period.currency));
    }
    return sumByKind(QStringLiteral("kasa"), condition, params, true);
}

MoneyTotals MoneyBalances::bankTotals(const QString& bankakodu, const QString& currency)
{
    QString condition = QStringLiteral(" and bankakodu = :bankakodu");
    QVariantHash params{{QStringLiteral("bankakodu"), shell::sqlValue(bankakodu)}};
    if (!currency.trimmed().isEmpty()) {
        condition += QStringLiteral(" and parabirimi = :parabirimi");
        params.insert(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    }
    return sumByKind(QStringLiteral("banka"), condition, params, false);
}

QList<QPair<qint64, double>> MoneyBalances::runningBalances(const QList<BookMovement>& movements)
{
    QList<QPair<qint64, double>> out;
    QHash<QString, qint64> kurus;  // by box and currency
    for (const BookMovement& m : movements) {
        // The line break keeps place and currency apart within the key. A key seen for the first
        // time starts at 0.
        qint64& running = kurus[m.place.trimmed() + QLatin1Char('\n') + MoneyColumns::currencyOf(m.currency)];
        // Three movements of 0.10 run as 10, 20 and 30 kuruş, so no rounding residue builds up
        // down the list.
        running += toKurus(m.net);
        out.append({m.key, fromKurus(running)});
    }
    return out;
}

QString MoneyBalances::runningColumns(bool cash)
{
    return cash ? QStringLiteral("KASAKODU, KASAADI, PARABIRIMI") : QStringLiteral("BANKAKODU, BANKAADI, PARABIRIMI");
}

QString MoneyBalances::placeOf(const QVariant& code, const QVariant& name)
{
    const QString c = code.toString().trimmed();
    // The prefix keeps a box that has only the name "01" apart from a box whose code is "01".
    return c.isEmpty() ? QStringLiteral("ad:") + name.toString().trimmed() : c;
}

}  // namespace nor::cashbank
