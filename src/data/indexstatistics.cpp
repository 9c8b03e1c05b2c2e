/*
 * Recomputes the database's index statistics when the last recorded refresh is old enough, and
 * records the day afterwards. The foreground class reads that day, decides whether a run is due
 * and works through the indexes one by one. The background class runs the same steps on a thread
 * with its own database connection, and shares only a stop flag and a result count with its owner.
 */
#include "indexstatistics.h"

#include "dberror.h"
#include "programparameters.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QElapsedTimer>
#include <QtGlobal>

namespace nor::data {

const QString IndexStatistics::kParameter = QStringLiteral("IndeksIstatistikTarihi");

IndexStatistics::IndexStatistics(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QDate IndexStatistics::lastRefresh()
{
    const QVariant day =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 PARAMETRE from PARAMETRELER where PARAMETRE_ADI = :n "
                                     "order by KAYIT_NO desc"),
                      {{QStringLiteral("n"), kParameter}});
    // A missing or unreadable value gives an invalid date, which due() treats as never refreshed.
    return QDate::fromString(day.toString().trimmed(), Qt::ISODate);
}

bool IndexStatistics::due(const QDate& today)
{
    const QDate last = lastRefresh();
    // A recorded day in the future, as after a clock set wrong, counts as due; daysTo() would be
    // negative and hold the refresh back until that day had passed.
    return !last.isValid() || last.daysTo(today) >= kDueAfterDays || last > today;
}

QStringList IndexStatistics::indexes()
{
    QStringList names;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and "
                       "coalesce(RDB$INDEX_INACTIVE, 0) = 0 order by RDB$RELATION_NAME, RDB$INDEX_NAME"));
    q.execute();
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Only plain names reach the statement.
        if (Database::isIdentifier(name)) names << name;
    }
    return names;
}

int IndexStatistics::refresh(const QDate& today, const std::atomic_bool* stop)
{
    int done = 0;
    for (const QString& name : indexes()) {
        // Stopping returns before record(), so the run still counts as due next time; indexes
        // already committed keep their new figures.
        if (stop && stop->load()) return done;
        try {
            // One unit of work per index, so a failure costs that index alone.
            UnitOfWork unit(m_tr);
            m_db.executeImmediate(m_tr, QStringLiteral("SET STATISTICS INDEX %1").arg(name));
            unit.commit();
            ++done;
        } catch (const DbError& e) {
            // An index of another owner: the others still get their figures.
            qWarning("index statistics: %s: %s", qPrintable(name), qPrintable(e.message()));
        }
    }
    // Reached even if some indexes failed; they are tried again only at the next due run.
    record(today);
    return done;
}

void IndexStatistics::record(const QDate& day)
{
    const QString text = day.toString(Qt::ISODate);
    ProgramParameters::write(m_db, m_tr, kParameter, text);
}

BackgroundIndexStatistics::~BackgroundIndexStatistics()
{
    // The flag is set before the join, so the wait lasts at most until the index in progress is
    // done.
    m_stop = true;
    wait();
}

void BackgroundIndexStatistics::wait()
{
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundIndexStatistics::start(const QString& path, const ConnectParams& params, const QDate& today)
{
    // The thread stays joinable after its work ends, so another start() does nothing until wait()
    // has been called.
    if (m_thread.joinable()) return;
    ConnectParams own = params;
    own.pageBuffers = 0;  // the program's own attachment set the cache already
    // Path, parameters and day are captured by value because the thread can outlive the caller's
    // references; this stays valid because the destructor joins.
    m_thread = std::thread([this, path, own, today] {
        try {
            Database db;
            db.attach(path, own);
            Transaction& tr = db.defaultTransaction();
            tr.ensureActive();
            IndexStatistics statistics(db, tr);
            if (statistics.due(today)) {
                QElapsedTimer timer;
                timer.start();
                m_refreshed = statistics.refresh(today, &m_stop);
                qInfo("index statistics: %d indexes refreshed in %lld ms", m_refreshed.load(),
                      static_cast<long long>(timer.elapsed()));
            }
            db.detach();
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the whole program, so it is
            // logged here.
            qWarning("index statistics: %s", e.what());
        }
    });
}

}  // namespace nor::data
