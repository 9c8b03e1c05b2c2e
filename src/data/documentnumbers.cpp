#include "documentnumbers.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace nor::data {
namespace {

const QString kSeriesCondition = QStringLiteral(" where SIRKETKODU = :numara_sirket and SERI = :numara_seri");

QVariantHash seriesKey(const NumberSeries& s)
{
    return {{QStringLiteral("numara_sirket"), s.company}, {QStringLiteral("numara_seri"), s.name}};
}

// "select <what> from <table> where SIRKETKODU = :numara_sirket [and <condition>]"
QString documentsWhere(const NumberSeries& s, const QString& what)
{
    if (!Database::isIdentifier(s.table) || !Database::isIdentifier(s.column))
        throw DbError(QStringLiteral("Geçersiz numara serisi: ") + s.table + QLatin1Char('.') + s.column);
    QString sql = QStringLiteral("select ") + what + QStringLiteral(" from ") + s.table +
                  QStringLiteral(" where SIRKETKODU = :numara_sirket");
    if (!s.condition.isEmpty()) sql += QStringLiteral(" and (") + s.condition + QLatin1Char(')');
    return sql;
}

QVariantHash documentValues(const NumberSeries& s)
{
    QVariantHash v = s.values;
    v.insert(QStringLiteral("numara_sirket"), s.company);
    return v;
}

}  // namespace

DocumentNumbers::DocumentNumbers(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

qint64 DocumentNumbers::highestInUse(const NumberSeries& s)
{
    // Only numbers of digits alone count ("F-12" or "A12/3" stand outside the
    // series); up to 15 of them, what a double keeps exactly.
    const QVariant v = Query::scalar(
        m_db, m_tr,
        documentsWhere(s, QStringLiteral("max(cast(") + s.column + QStringLiteral(" as double precision))")) +
            QStringLiteral(" and ") + s.column + QStringLiteral(" similar to '[0-9]{1,15}'"),
        documentValues(s));
    return v.isNull() ? 0 : static_cast<qint64>(v.toDouble());
}

bool DocumentNumbers::inUse(const NumberSeries& s, qint64 number)
{
    QVariantHash v = documentValues(s);
    v.insert(QStringLiteral("numara"), QString::number(number));
    return !Query::scalar(m_db, m_tr,
                          documentsWhere(s, QStringLiteral("first 1 1")) + QStringLiteral(" and ") + s.column +
                              QStringLiteral(" = :numara"),
                          v)
                .isNull();
}

qint64 DocumentNumbers::nextFree(const NumberSeries& s, qint64 last)
{
    qint64 n = std::max(last + 1, s.first);
    // A number typed by hand on another document is stepped over.
    while (inUse(s, n)) ++n;
    return n;
}

void DocumentNumbers::lock(const NumberSeries& s, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        try {
            // An update takes the row's write lock until the unit of work ends.
            const qint64 rows = Query::exec(
                m_db, m_tr, QStringLiteral("update EVRAKNUMARALARI set SONNUMARA = SONNUMARA") + kSeriesCondition,
                seriesKey(s));
            if (rows > 0) return;
            // The series' first use: its row starts at the highest number in use.
            QVariantHash v = seriesKey(s);
            v.insert(QStringLiteral("son"), static_cast<double>(highestInUse(s)));
            Query::exec(m_db, m_tr,
                        QStringLiteral("insert into EVRAKNUMARALARI (SIRKETKODU, SERI, SONNUMARA) values "
                                       "(:numara_sirket, :numara_seri, :son)"),
                        v);
            return;
        } catch (const DbError& e) {
            // Another user's save holds the row (or is making it): the
            // transaction does not wait, so wait here a little at a time.
            if (!(e.isLockConflict() || e.isDuplicateKey()) || deadline.hasExpired()) throw;
        }
        QThread::msleep(15);
    }
}

QString DocumentNumbers::take(const NumberSeries& s)
{
    const qint64 last =
        Query::scalar(m_db, m_tr, QStringLiteral("select SONNUMARA from EVRAKNUMARALARI") + kSeriesCondition,
                      seriesKey(s))
            .toLongLong();
    const qint64 n = nextFree(s, last);
    QVariantHash v = seriesKey(s);
    v.insert(QStringLiteral("son"), static_cast<double>(n));
    Query::exec(m_db, m_tr, QStringLiteral("update EVRAKNUMARALARI set SONNUMARA = :son") + kSeriesCondition, v);
    return QString::number(n);
}

void DocumentNumbers::keepTyped(const NumberSeries& s, const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString typed = number.trimmed();
    if (!digits.match(typed).hasMatch()) return;
    QVariantHash v = seriesKey(s);
    v.insert(QStringLiteral("son"), typed.toDouble());
    Query::exec(m_db, m_tr,
                QStringLiteral("update EVRAKNUMARALARI set SONNUMARA = :son") + kSeriesCondition +
                    QStringLiteral(" and SONNUMARA < :son"),
                v);
}

QString DocumentNumbers::peek(const NumberSeries& s)
{
    const QVariant last = Query::scalar(
        m_db, m_tr, QStringLiteral("select SONNUMARA from EVRAKNUMARALARI") + kSeriesCondition, seriesKey(s));
    return QString::number(nextFree(s, last.isNull() ? highestInUse(s) : static_cast<qint64>(last.toDouble())));
}

}  // namespace nor::data
