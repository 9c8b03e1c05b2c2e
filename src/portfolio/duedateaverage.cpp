/*
 * Builds the SQL for an account's movements and works out their amount-weighted average due dates.
 * where() turns the filters into one from-clause with its parameters, and list(), weights() and
 * compute() all start from it, so they agree on which movements match. The static aggregate() and
 * weightsOver() take such a clause from a caller, which lets other tables with the same columns
 * use the same arithmetic. Both bind the reference date under the name that the day expression
 * expects.
 */
#include "duedateaverage.h"

#include "decimal.h"
#include "query.h"
#include "sqltext.h"

#include <cmath>

namespace nor::portfolio {

const QString DueDateAverage::kZeroBalance = QStringLiteral("Geç Ödeme Varmı Kontrol Ediniz");

namespace {

// Days from the reference date to a movement's due date, fraction kept.
const QString kDays = QStringLiteral("(VADETARIHI - cast(:referans as date))");

// A total that toKurus() turns into 0 yields no average, which also keeps zero out of the
// division. For example, a weighted sum of 10000 over a total of 400 gives 25 days.
std::optional<double> average(double weighted, double total)
{
    if (toKurus(total) == 0) return std::nullopt;
    return DueDateAverage::wholeDays(weighted / total);
}

// The amounts without the currencies whose sum is nothing.
CurrencyAmounts nonZero(const CurrencyAmounts& amounts)
{
    CurrencyAmounts out;
    for (const auto& [currency, amount] : amounts.parts())
        if (toKurus(amount) != 0) out.add(currency, amount);
    return out;
}

// The account ledger's rows: a TL row records the USD rate, a foreign row its own.
QString ledgerRate()
{
    return DueDateAverage::tlRate(QStringLiteral("PARABIRIMI"), QStringLiteral("DOVIZKURU"));
}

}  // namespace

DueDateAverage::DueDateAverage(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// The case has no else branch, so a foreign row whose rate is missing or not positive gets NULL.
// Products with NULL are NULL and sum() skips them: the row adds nothing to the TL totals or the
// weights, yet its own currency amount and the row count still include it.
QString DueDateAverage::tlRate(const QString& currencyColumn, const QString& rateColumn)
{
    return QStringLiteral(
               "(case when coalesce(upper(trim(%1)), '') in ('', 'TL', 'YTL') then 1 when %2 > 0 then %2 end)")
        .arg(currencyColumn, rateColumn);
}

double DueDateAverage::wholeDays(double days)
{
    return roundHalfAway(days, 0);
}

// The tiny addend keeps floating-point noise from costing a day: 2.9999999999 gives 3, not 2.
QDate DueDateAverage::dateAfter(const QDate& reference, double days)
{
    // A day and a half before the reference falls on the day two days before it.
    return reference.addDays(static_cast<qint64>(std::floor(days + 1e-9)));
}

columns::ListStatement DueDateAverage::where(const DueDateCriteria& c) const
{
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", m_company);
    if (c.tarih1.isValid()) k.compare(QStringLiteral("ISLEMTARIHI"), ">=", c.tarih1);
    if (c.tarih2.isValid()) k.compare(QStringLiteral("ISLEMTARIHI"), "<=", c.tarih2);
    const QString first = c.carikod1.trimmed();
    const QString last = c.carikod2.trimmed();
    // A first code alone, or the same code twice, asks for an exact match; two different codes
    // make an inclusive range, and a last code alone sets just the upper bound.
    if (!first.isEmpty() && (last.isEmpty() || last == first)) {
        k.compare(QStringLiteral("CARIKOD"), "=", first);
    } else {
        if (!first.isEmpty()) k.compare(QStringLiteral("CARIKOD"), ">=", first);
        if (!last.isEmpty()) k.compare(QStringLiteral("CARIKOD"), "<=", last);
    }
    if (c.vtarih1.isValid()) k.compare(QStringLiteral("VADETARIHI"), ">=", c.vtarih1);
    if (c.vtarih2.isValid()) k.compare(QStringLiteral("VADETARIHI"), "<=", c.vtarih2);
    if (!c.aciklama.trimmed().isEmpty()) k.compare(QStringLiteral("ACIKLAMA"), "=", c.aciklama);
    if (!c.evrakno.trimmed().isEmpty()) k.compare(QStringLiteral("EVRAKNO"), "=", c.evrakno);
    if (!c.islemturu.trimmed().isEmpty()) k.compare(QStringLiteral("ISLEMTURU"), "=", c.islemturu);
    // The constant condition guarantees a where clause, so callers can append further " and ..."
    // text to the result, as weightsOver() and aggregate() do.
    return {QStringLiteral(" from CARI_HAREKET where 1=1") + k.text, k.params};
}

columns::ListStatement DueDateAverage::list(const DueDateCriteria& criteria) const
{
    const columns::ListStatement w = where(criteria);
    // Movements without a due date stay in this list, although weights() and compute() drop them.
    // KAYITNO settles the order of movements with the same date.
    return {QStringLiteral("select CARIKOD, CARIUNVAN, EVRAKNO, ISLEMTARIHI, ISLEMTURU, ACIKLAMA, BORC, ALACAK, "
                           "VADETARIHI, OZELKOD1, OZELKOD2, EVRAKKAYITNO, EVRAKCINSI, KAYITNO") +
                w.sql + QStringLiteral(" order by ISLEMTARIHI, KAYITNO"),
            w.params};
}

columns::ListStatement DueDateAverage::weights(const DueDateCriteria& criteria, const QDate& reference) const
{
    return weightsOver(where(criteria), reference, QStringLiteral("CARIKOD"), QStringLiteral("ISLEMTARIHI, KAYITNO"),
                       ledgerRate());
}

columns::ListStatement DueDateAverage::weightsOver(const columns::ListStatement& from, const QDate& reference,
                                                   const QString& keyColumn, const QString& order, const QString& rate)
{
    columns::ListStatement w = from;
    w.params.insert(QStringLiteral("referans"), QDateTime(reference, QTime(0, 0)));
    // A debit of 100 at rate 1, due 10 days after the reference, gives TOPLAM_BORC 1000 and
    // GUN_FARKI 10. A due date before the reference gives negative values.
    return {
        QStringLiteral("select %2 CARI_NO, BORC * %3 * %1 TOPLAM_BORC, ALACAK * %3 * %1 TOPLAM_ALACAK, %1 GUN_FARKI")
                .arg(kDays, keyColumn, rate) +
            w.sql + QStringLiteral(" and VADETARIHI is not null order by ") + order,
        w.params};
}

DueDateAverages DueDateAverage::compute(const DueDateCriteria& criteria, const QDate& reference)
{
    return aggregate(m_db, m_tr, where(criteria), reference, ledgerRate());
}

DueDateAverages DueDateAverage::aggregate(Database& db, Transaction& tr, const columns::ListStatement& w,
                                          const QDate& reference, const QString& rate)
{
    // One row per currency: its amounts as they stand, their TL values and
    // the TL values weighted by the days.
    Query q(db, tr);
    q.prepare(QStringLiteral("select coalesce(upper(trim(PARABIRIMI)), ''), count(*), sum(BORC), sum(ALACAK), "
                             "sum(BORC * %2), sum(ALACAK * %2), sum(BORC * %2 * %1), sum(ALACAK * %2 * %1)")
                  .arg(kDays, rate) +
              w.sql + QStringLiteral(" and VADETARIHI is not null group by 1"));
    q.bindAll(w.params);
    q.bind(QStringLiteral("referans"), QDateTime(reference, QTime(0, 0)));
    q.execute();
    DueDateAverages a;
    double weightedBorc = 0.0;
    double weightedAlacak = 0.0;
    while (q.next()) {
        const QString currency = MoneyColumns::currencyOf(q.value(0));
        a.adet += q.value(1).toLongLong();
        a.borc.tutarlar.add(currency, q.value(2).toDouble());
        a.alacak.tutarlar.add(currency, q.value(3).toDouble());
        a.borc.tutar += q.value(4).toDouble();
        a.alacak.tutar += q.value(5).toDouble();
        weightedBorc += q.value(6).toDouble();
        weightedAlacak += q.value(7).toDouble();
    }
    q.close();
    // Zero currencies are dropped only after the loop, when each currency's sum is complete.
    a.borc.tutarlar = nonZero(a.borc.tutarlar);
    a.alacak.tutarlar = nonZero(a.alacak.tutarlar);
    // Needs s.tutar filled in beforehand, because it is the divisor. Without an average, the date
    // stays invalid. The date is counted from the already rounded days, so the days and the date
    // shown agree.
    const auto side = [&reference](DueDateSide& s, double weighted) {
        s.gun = average(weighted, s.tutar);
        if (s.gun) s.tarih = dateAfter(reference, *s.gun);
    };
    side(a.borc, weightedBorc);
    side(a.alacak, weightedAlacak);
    a.bakiye = a.borc.tutar - a.alacak.tutar;
    // The balance is averaged from the difference of the weights, not of the two averages. Debits
    // of 400 weighing 10000 (25 days) and credits of 100 weighing 500 (5 days) leave 9500 / 300,
    // or 32 days, which lies outside both sides. A zero balance leaves bakiyeOrtalama empty.
    if (toKurus(a.bakiye) != 0) {
        DueDateSide b;
        b.tutar = a.bakiye;
        b.tutarlar = nonZero(a.borc.tutarlar - a.alacak.tutarlar);
        side(b, weightedBorc - weightedAlacak);
        a.bakiyeOrtalama = b;
    }
    return a;
}

// The lowest KAYITNO counts as the first movement. A blank code adds no account condition, so the
// search then covers the whole company.
QString DueDateAverage::title(const QString& carikod)
{
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", m_company);
    if (!carikod.trimmed().isEmpty()) k.compare(QStringLiteral("CARIKOD"), "=", carikod);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 CARIUNVAN from CARI_HAREKET where 1=1") + k.text +
              QStringLiteral(" order by KAYITNO"));
    q.bindAll(k.params);
    q.execute();
    const QString title = q.next() ? q.value(0).toString() : QString();
    q.close();
    return title;
}

}  // namespace nor::portfolio
