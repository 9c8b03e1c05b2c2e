#include "schemarunner.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QRegularExpression>

#include <utility>

namespace nor::data {
namespace {

// Early forms of a table that the list itself recreates later under the same
// name (the first creation names one column twice and never succeeds; its
// addition then finds no table). Their failure is expected on every database.
bool isSupersededForm(const UpgradeStatement& st)
{
    static const QRegularExpression re(QStringLiteral("^(CREATE|ALTER)\\s+TABLE\\s+CARIBAZLISARTLAR\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return (st.number == 62 || st.number == 63) && re.match(st.text).hasMatch();
}

QString stripTerminator(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text.trimmed();
}

}  // namespace

QString SchemaRunner::Result::report() const
{
    if (failures.isEmpty())
        return QStringLiteral("Güncelleme başarıyla yapıldı.Programı komple kapatıp yeniden başlatmanızı öneririz.");
    QStringList lines;
    lines << QStringLiteral("Güncelleme tamamlanamadı: %1 komut hata verdi.").arg(failures.size());
    for (const Failure& f : failures)
        lines << QStringLiteral("%1: %2").arg(f.label.isEmpty() ? QStringLiteral("No. %1").arg(f.number) : f.label,
                                              f.error.section(QLatin1Char('\n'), 0, 2));
    return lines.join(QLatin1Char('\n'));
}

SchemaRunner::SchemaRunner(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

bool SchemaRunner::tableExists(const QString& table)
{
    Transaction look(m_db);
    return !Query::scalar(m_db, look, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :t"),
                          {{QStringLiteral("t"), table.toUpper()}})
                .isNull();
}

bool SchemaRunner::columnExists(const QString& table, const QString& column)
{
    Transaction look(m_db);
    return !Query::scalar(m_db, look,
                          QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t "
                                         "and RDB$FIELD_NAME = :c"),
                          {{QStringLiteral("t"), table.toUpper()}, {QStringLiteral("c"), column.toUpper()}})
                .isNull();
}

bool SchemaRunner::typeAlreadyInPlace(const UpgradeStatement& st)
{
    static const QRegularExpression re(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+"
                                                      "TYPE\\s+(VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(stripTerminator(st.text));
    if (!m.hasMatch()) return false;
    // 37 is VARCHAR, 14 is CHAR in the system tables.
    const int wanted = m.captured(3).compare(QLatin1String("VARCHAR"), Qt::CaseInsensitive) == 0 ? 37 : 14;
    Transaction look(m_db);
    Query q(m_db, look);
    q.prepare(
        QStringLiteral("select f.RDB$FIELD_TYPE, coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
                       "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                       "where r.RDB$RELATION_NAME = :t and r.RDB$FIELD_NAME = :c"));
    q.bind(QStringLiteral("t"), m.captured(1).toUpper());
    q.bind(QStringLiteral("c"), m.captured(2).toUpper());
    q.execute();
    if (!q.next()) return false;
    return q.value(0).toInt() == wanted && q.value(1).toInt() >= m.captured(4).toInt();
}

bool SchemaRunner::alreadyApplied(const UpgradeStatement& st, const QString& error)
{
    if (isSupersededForm(st)) return true;
    // An addition whose every column is already there (the server's words for
    // this differ from case to case, so look at the table itself).
    static const QRegularExpression add(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString text = stripTerminator(st.text);
    const auto a = add.match(text);
    if (a.hasMatch()) {
        static const QRegularExpression column(QStringLiteral("(?:^|,)\\s*ADD\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QString clauses = text.mid(
            text.indexOf(QRegularExpression(QStringLiteral("\\sADD\\s"), QRegularExpression::CaseInsensitiveOption)));
        bool all = true, any = false;
        auto it = column.globalMatch(QLatin1Char(',') + clauses.trimmed());
        while (it.hasNext()) {
            any = true;
            all = all && columnExists(a.captured(1), it.next().captured(1));
        }
        return any && all;
    }
    // An object of that name is there. A duplicate in a system index ("RDB$…")
    // is the older servers' word for the same; a duplicate in an index of
    // ours means the rows refuse a unique index, which is a failure.
    if (error.contains(QLatin1String("already exists"), Qt::CaseInsensitive)) return true;
    if (error.contains(QLatin1String("duplicate"), Qt::CaseInsensitive) &&
        error.contains(QLatin1String("RDB$"), Qt::CaseInsensitive))
        return true;
    // A column rename that an earlier run (or a newer database) has already made.
    static const QRegularExpression rename(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TO\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = rename.match(stripTerminator(st.text));
    if (m.hasMatch()) return !columnExists(m.captured(1), m.captured(2)) && columnExists(m.captured(1), m.captured(3));
    return false;
}

bool SchemaRunner::isDataRepair(const QString& statement)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(UPDATE|DELETE)\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

qint64 SchemaRunner::execute(const QString& statement)
{
    // Every statement starts on a transaction that is explicitly running and
    // ends with it: committed, or rolled back whole. A rollback the server
    // refuses (the transaction ended under a failed commit) ends it hard, and
    // the next statement starts a new one instead of meeting a dead handle.
    m_tr.ensureActive();
    try {
        qint64 touched = -1;
        if (isDataRepair(statement))
            touched = Query::exec(m_db, m_tr, stripTerminator(statement));
        else
            m_db.executeImmediate(m_tr, stripTerminator(statement));
        m_tr.commitRetaining();
        return touched;
    } catch (const DbError&) {
        try {
            m_tr.rollbackRetaining();
        } catch (const DbError&) {
            try {
                m_tr.rollback();
            } catch (const DbError&) {
            }
        }
        throw;
    }
}

bool SchemaRunner::runOne(const UpgradeStatement& st, Result& result, QString& error)
{
    try {
        if (typeAlreadyInPlace(st)) {
            ++result.skipped;
            return true;
        }
        // A data repair that finds nothing left to repair changed nothing.
        if (execute(st.text) == 0)
            ++result.skipped;
        else
            ++result.executed;
        return true;
    } catch (const DbError& e) {
        if (alreadyApplied(st, e.message())) {
            ++result.skipped;
            return true;
        }
        error = e.message();
        return false;
    }
}

SchemaRunner::Result SchemaRunner::run(const QList<UpgradeStatement>& list)
{
    Result result;
    // What the shared transaction holds is made durable before the schema
    // changes; a transaction the server no longer knows is started anew.
    try {
        m_tr.ensureActive();
        m_tr.commitRetaining();
    } catch (const DbError&) {
        try {
            m_tr.rollback();
        } catch (const DbError&) {
        }
        m_tr.ensureActive();
    }
    QList<std::pair<UpgradeStatement, QString>> failed;
    for (const UpgradeStatement& st : list) {
        QString error;
        if (!runOne(st, result, error)) failed.append({st, error});
        if (stepDone) stepDone();
    }
    // A statement may need what a later one makes: an index of the list on a
    // base table that an older database lacked and an own file creates. When
    // the first pass changed anything, such statements run once more; what
    // fails then is reported.
    const bool changed = result.executed > 0;
    for (auto& [st, error] : failed) {
        if (changed && runOne(st, result, error)) continue;
        result.failures.append({st.number, st.label(), st.text, error});
    }
    return result;
}

SchemaRunner::Result SchemaRunner::runPlain(const QStringList& statements)
{
    Result result;
    int n = 0;
    for (const QString& s : statements) {
        ++n;
        try {
            execute(s);
            ++result.executed;
        } catch (const DbError& e) {
            result.failures.append({n, {}, s, e.message()});
        }
        if (stepDone) stepDone();
    }
    return result;
}

}  // namespace nor::data
