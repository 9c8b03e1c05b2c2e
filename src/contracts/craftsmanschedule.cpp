/*
 * Turns a company's contracts in `SOZLESME` into a 30-day work plan and supplies the statement for
 * the customers' print. `firstDay` turns a chosen date into the day that `build` and
 * `customersOfPeriod` both take. `build` reads the contracts once, sorts them into the waiting
 * lists, the customer list and the gas and column jobs, and lets `rowsOf` lay those jobs into day
 * cells. `customersOfPeriod` runs nothing itself: it returns SQL with its parameters. The 30-day
 * length is written out in both paths, so a change to one must be made in the other.
 */
#include "craftsmanschedule.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QMap>

namespace nor::contracts {

const QString CraftsmanSchedule::kNoDate = QStringLiteral("Usta Programının Başlangıç Günü Boş Olamaz.");
const QString CraftsmanSchedule::kCustomersLayout = QStringLiteral("musteriustaprogrami.frf");

CraftsmanSchedule::CraftsmanSchedule(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// The offset counts backwards: for 10 March, "3" gives 7 March and "-2" gives 12 March. Other text
// that does not parse as an integer gives none, so the caller can tell it from a real day.
std::optional<QDate> CraftsmanSchedule::firstDay(const QDate& chosen, const QString& offset)
{
    const QString o = offset.trimmed();
    if (o.isEmpty() || o == QLatin1String("H")) return chosen;
    bool ok = false;
    const int days = o.toInt(&ok);
    if (!ok) return std::nullopt;
    return chosen.addDays(-days);
}

namespace {

// A null value comes out as an invalid date, which `build` rejects as a start and keeps as "no
// end" for an end.
QDate dayOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

struct Job {
    QString craftsman;
    QString customer;
    QDate start;
    QDate end;  ///< invalid: none
    qint64 key = 0;
};

/// Places each craftsman's jobs on the days of the schedule.
QList<ScheduleRow> rowsOf(const QList<Job>& jobs, const QDate& first, bool column)
{
    QMap<QString, ScheduleRow> byName;  // ordered by name
    QMap<QString, QList<Job>> perCraftsman;
    for (const Job& j : jobs) {
        // The row is made at the craftsman's first job, so someone whose jobs all start after the
        // 30 days still gets a row, with empty cells.
        ScheduleRow& r = byName[j.craftsman];
        r.craftsman = j.craftsman;
        r.column = column;
        perCraftsman[j.craftsman] << j;
    }
    for (auto it = perCraftsman.begin(); it != perCraftsman.end(); ++it) {
        QList<Job>& list = it.value();
        // In order of the start, the earlier end first (no end last): on a
        // shared start day only the first job is shown.
        std::stable_sort(list.begin(), list.end(), [](const Job& a, const Job& b) {
            if (a.start != b.start) return a.start < b.start;
            if (a.end.isValid() != b.end.isValid()) return a.end.isValid();
            return a.end < b.end;
        });
        ScheduleRow& row = byName[it.key()];
        QDate placedDay;
        for (const Job& j : list) {
            // `build` passes on valid starts only, so the invalid initial `placedDay` never
            // matches the first job.
            if (j.start == placedDay) continue;
            placedDay = j.start;
            const qint64 k = first.daysTo(j.start);
            // `build` sets no upper limit on a job's start; later ones are dropped here, which
            // also keeps the index inside the 30 cells.
            if (k < 0 || k >= 30) continue;
            // A job without an end takes up its start day only.
            const qint64 n = j.end.isValid() ? j.start.daysTo(j.end) : 0;
            if (n < 0) continue;
            // The end day counts, and the run is cut at the last cell: a start on day 27 with an
            // end five days later fills 27, 28 and 29. Where jobs overlap, the later start
            // overwrites: with A on days 0 to 5 and B on days 3 to 4, the cells read A, A, A, B,
            // B, A.
            for (qint64 d = k; d <= std::min<qint64>(k + n, 29); ++d) {
                row.days[static_cast<size_t>(d)] = j.customer.left(40);
                row.dayKeys[static_cast<size_t>(d)] = j.key;
            }
        }
    }
    return byName.values();
}

}  // namespace

Schedule CraftsmanSchedule::build(const QDate& first) const
{
    Schedule s;
    s.firstDay = first;
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral(
        "select CARIUNVAN, YAPANUSTA, ISEBASLAMATARIHI, ISBITISTARIHI, USTAISIBITTIMI, DAIREICI, KOLONUSTAADI, "
        "KOLANBASTARIHI, KOLANBITTARIHI, KOLONISIBITTIMI, KOLONTESISATI, KAYITNO from SOZLESME where SIRKETKODU = "
        ":company "
        "order by CARIUNVAN, KAYITNO"));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    QList<Job> gas;
    QList<Job> column;
    // The last day is inclusive: 29 days after the first makes 30 in all.
    const QDate last = first.addDays(29);
    while (q.next()) {
        const QString customer = q.value(0).toString();
        const qint64 key = q.value(11).toLongLong();
        const QString gasCraftsman = q.value(1).toString().trimmed();
        // Only "H" counts as open, so a null or blank flag keeps this work off the schedule.
        const bool gasOpen = q.value(4).toString().trimmed() == QLatin1String("H");
        const QString columnCraftsman = q.value(6).toString().trimmed();
        const bool columnOpen = q.value(9).toString().trimmed() == QLatin1String("H");
        if (gasOpen && gasCraftsman.isEmpty() && q.value(5).toString().trimmed() == QLatin1String("E")) {
            // Name and key are appended together, since the lists are matched by index.
            s.waitingGas << customer;
            s.waitingGasKeys << key;
        }
        if (columnOpen && columnCraftsman.isEmpty() && q.value(10).toString().trimmed() == QLatin1String("E")) {
            s.waitingColumn << customer;
            s.waitingColumnKeys << key;
        }
        const QDate gasStart = dayOf(q.value(2));
        // A customer is listed once by name. The query orders equal names by `KAYITNO`, so the key
        // kept is that of the lowest-numbered contract that qualifies.
        if (gasOpen && columnOpen && !customer.isEmpty() && gasStart.isValid() && gasStart >= first &&
            gasStart <= last && !s.customers.contains(customer)) {
            s.customers << customer;
            s.customerKeys << key;
        }
        if (gasOpen && !gasCraftsman.isEmpty() && gasStart.isValid() && gasStart >= first)
            gas << Job{gasCraftsman, customer, gasStart, dayOf(q.value(3)), key};
        const QDate columnStart = dayOf(q.value(7));
        if (columnOpen && !columnCraftsman.isEmpty() && columnStart.isValid() && columnStart >= first)
            column << Job{columnCraftsman, customer, columnStart, dayOf(q.value(8)), key};
    }
    // The two kinds are laid out separately, so a craftsman with both gas and column jobs gets two
    // rows.
    s.rows = rowsOf(gas, first, false) + rowsOf(column, first, true);
    return s;
}

// Unlike the `customers` list of `build`, this gives one row per contract, so a customer with two
// matching contracts appears twice.
columns::ListStatement CraftsmanSchedule::customersOfPeriod(const QString& company, const QDate& firstDay)
{
    columns::ListStatement s;
    // A start carrying a time of day counts for its day, as on the schedule.
    s.sql = QStringLiteral(
        "select CARIUNVAN as MUSTERILER, KAYITNO, SOZLESMETARIHI, YAPANUSTA, ISEBASLAMATARIHI, KOLONUSTAADI, "
        "KOLANBASTARIHI, ISBITISTARIHI, KOLANBITTARIHI from SOZLESME where SIRKETKODU = :company and CARIUNVAN is "
        "not null and USTAISIBITTIMI = 'H' and KOLONISIBITTIMI = 'H' and ISEBASLAMATARIHI >= :first and "
        "ISEBASLAMATARIHI < :after order by CARIUNVAN, KAYITNO");
    // The upper bound is the midnight after the last day and is itself excluded: from 1 March the
    // rows run through all of 30 March, and `after` is 31 March 00:00.
    s.params = {{QStringLiteral("company"), company},
                {QStringLiteral("first"), QDateTime(firstDay, QTime(0, 0))},
                {QStringLiteral("after"), QDateTime(firstDay.addDays(30), QTime(0, 0))}};
    return s;
}

}  // namespace nor::contracts
