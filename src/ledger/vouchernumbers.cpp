#include "vouchernumbers.h"

#include "dberror.h"
#include "query.h"
#include "sqltext.h"
#include "vouchererror.h"

#include <QElapsedTimer>
#include <QThread>

#include <ibase.h>

namespace nor::ledger {
namespace {

// Numbers are compared as numbers: an index over the text padded with
// zeros to the column's width (see the schema) orders "7", "0000000007" and
// "12" as 7, 7 and 12. Texts with other characters fall among them and are
// passed by while the list is walked from the top.
constexpr int kPadWidth = 20;

QString paddedKey(const QString& column)
{
    return QStringLiteral("sirketkodu || '|' || lpad(trim(%1), %2, '0')").arg(column).arg(kPadWidth);
}

}  // namespace

VoucherNumbers::VoucherNumbers(Database& db, Transaction& tr, QString company, int lockWaitMs)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString()), m_lockWaitMs(lockWaitMs)
{}

QString VoucherNumbers::journalText(qint64 number)
{
    return QString::number(number).rightJustified(10, QLatin1Char('0'));
}

void VoucherNumbers::lock()
{
    if (m_company.isEmpty()) throw VoucherError({QStringLiteral("Şirket Kodu Boş Olamaz")});
    const QVariantHash company{{QStringLiteral("s"), m_company}};
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            if (Query::exec(m_db, m_tr,
                            QStringLiteral("update gmnumarakilidi set kilitsayisi = coalesce(kilitsayisi, 0) + 1 "
                                           "where sirketkodu = :s"),
                            company) > 0)
                return;
            Query::exec(m_db, m_tr,
                        QStringLiteral("insert into gmnumarakilidi (sirketkodu, kilitsayisi) values (:s, 1)"), company);
            return;
        } catch (const DbError& e) {
            // Another user holds the lock (or made the company's lock row a
            // moment ago): the failed statement left nothing behind, so wait
            // and try again.
            const bool busy = e.isLockConflict() || e.hasCode(isc_unique_key_violation) || e.hasCode(isc_no_dup);
            if (!busy) throw;
            if (waited.elapsed() >= m_lockWaitMs)
                throw VoucherError(
                    {QStringLiteral("Fiş numaraları şu anda başka bir kullanıcı tarafından "
                                    "alınıyor. Lütfen biraz sonra tekrar deneyin.")});
            QThread::msleep(50);
        }
    }
}

qint64 VoucherNumbers::highest(const QString& column)
{
    const QString key = paddedKey(column);
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select %1 from gmuhasebe1 where %2 between :lo and :hi order by %2 desc").arg(column, key));
    q.bind(QStringLiteral("lo"), m_company + QLatin1Char('|') + QString(kPadWidth, QLatin1Char('0')));
    q.bind(QStringLiteral("hi"), m_company + QLatin1Char('|') + QString(kPadWidth, QLatin1Char('9')));
    q.execute();
    while (q.next()) {
        const QString text = q.value(0).toString().trimmed();
        bool digits = !text.isEmpty();
        for (const QChar c : text) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const qint64 n = digits ? text.toLongLong(&ok) : 0;
        if (ok) {
            q.close();
            return n;
        }
    }
    return 0;
}

qint64 VoucherNumbers::nextJournal()
{
    lock();
    // A number given out before its lines are written ("Yeni Yevmiye No
    // Ver") is not given again: the lock row remembers the last one.
    const qint64 given = static_cast<qint64>(
        Query::scalar(m_db, m_tr, QStringLiteral("select sonyevmiyeno from gmnumarakilidi where sirketkodu = :s"),
                      {{QStringLiteral("s"), m_company}})
            .toDouble());
    return qMax(highest(QStringLiteral("yevmiyeno")), given) + 1;
}

QString VoucherNumbers::nextJournalNumber()
{
    return journalText(nextJournal());
}

QString VoucherNumbers::giveJournalNumber()
{
    const qint64 next = nextJournal();
    Query::exec(m_db, m_tr, QStringLiteral("update gmnumarakilidi set sonyevmiyeno = :n where sirketkodu = :s"),
                {{QStringLiteral("n"), static_cast<double>(next)}, {QStringLiteral("s"), m_company}});
    return journalText(next);
}

qint64 VoucherNumbers::highestVoucherNumber()
{
    lock();
    return highest(QStringLiteral("fisno"));
}

qint64 VoucherNumbers::nextVoucherNumber()
{
    return highestVoucherNumber() + 1;
}

}  // namespace nor::ledger
