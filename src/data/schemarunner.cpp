#include "schemarunner.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "schemacolumns.h"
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

// What a statement of the list makes or changes, read from its text.
struct Target {
    enum class Kind {
        Other,
        Table,
        Generator,
        Index,
        AddColumns,
        Rename,
        TypeChange,
        Rows,
        Procedure,
        Trigger,             ///< CREATE TRIGGER: made once
        TriggerReplacement,  ///< CREATE OR ALTER TRIGGER: its body replaces the one there
        TriggerDrop,
    };
    Kind kind = Kind::Other;
    QString table;  ///< the table it makes or changes
    QString name;   ///< the generator, the index, or the column renamed or retyped
    QString newName;
    QStringList columns;  ///< the columns an addition adds
    bool removesRows = false;
    QString body;  ///< a replaced trigger's text from its "AS" on, blanks collapsed
};

// A trigger's text with every run of blanks and line ends made one blank:
// the server keeps the text as it was sent, the list as its lines joined.
QString collapsed(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

Target targetOf(const QString& statement)
{
    using RE = QRegularExpression;
    static const RE table(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE generator(QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+"
                                         "(\\w+)\\s+ON\\s+(\\w+)"),
                          RE::CaseInsensitiveOption);
    static const RE rename(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TO\\s+(\\w+)"),
        RE::CaseInsensitiveOption);
    static const RE type(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TYPE\\s"),
                         RE::CaseInsensitiveOption);
    static const RE add(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s"), RE::CaseInsensitiveOption);
    static const RE column(QStringLiteral("(?:^|,)\\s*ADD\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE rows(QStringLiteral("^(UPDATE|DELETE\\s+FROM)\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE procedure(QStringLiteral("^CREATE\\s+PROCEDURE\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE trigger(QStringLiteral("^CREATE\\s+TRIGGER\\s+(\\w+)\\s"), RE::CaseInsensitiveOption);
    static const RE replacement(QStringLiteral("^CREATE\\s+OR\\s+ALTER\\s+TRIGGER\\s+(\\w+)\\s.*?\\s(AS\\s.*)$"),
                                RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE drop(QStringLiteral("^DROP\\s+TRIGGER\\s+(\\w+)$"), RE::CaseInsensitiveOption);

    const QString text = stripTerminator(statement);
    Target t;
    QRegularExpressionMatch m;
    if ((m = table.match(text)).hasMatch()) {
        t.kind = Target::Kind::Table;
        t.table = m.captured(1).toUpper();
    } else if ((m = generator.match(text)).hasMatch()) {
        t.kind = Target::Kind::Generator;
        t.name = m.captured(1).toUpper();
    } else if ((m = index.match(text)).hasMatch()) {
        t.kind = Target::Kind::Index;
        t.name = m.captured(1).toUpper();
        t.table = m.captured(2).toUpper();
    } else if ((m = rename.match(text)).hasMatch()) {
        t.kind = Target::Kind::Rename;
        t.table = m.captured(1).toUpper();
        t.name = m.captured(2).toUpper();
        t.newName = m.captured(3).toUpper();
    } else if ((m = type.match(text)).hasMatch()) {
        t.kind = Target::Kind::TypeChange;
        t.table = m.captured(1).toUpper();
        t.name = m.captured(2).toUpper();
    } else if ((m = add.match(text)).hasMatch()) {
        t.kind = Target::Kind::AddColumns;
        t.table = m.captured(1).toUpper();
        // Every "ADD name" clause, the first one included.
        const QString clauses = QLatin1Char(',') + text.mid(m.capturedEnd(1)).trimmed();
        auto it = column.globalMatch(clauses);
        while (it.hasNext()) t.columns << it.next().captured(1).toUpper();
    } else if ((m = rows.match(text)).hasMatch()) {
        t.kind = Target::Kind::Rows;
        t.table = m.captured(2).toUpper();
        t.removesRows = m.captured(1).startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
    } else if ((m = procedure.match(text)).hasMatch()) {
        t.kind = Target::Kind::Procedure;
        t.name = m.captured(1).toUpper();
    } else if ((m = trigger.match(text)).hasMatch()) {
        t.kind = Target::Kind::Trigger;
        t.name = m.captured(1).toUpper();
    } else if ((m = replacement.match(text)).hasMatch()) {
        t.kind = Target::Kind::TriggerReplacement;
        t.name = m.captured(1).toUpper();
        t.body = collapsed(m.captured(2));
    } else if ((m = drop.match(text)).hasMatch()) {
        t.kind = Target::Kind::TriggerDrop;
        t.name = m.captured(1).toUpper();
    }
    return t;
}

}  // namespace

QString SchemaRunner::purpose(const QString& statement)
{
    const Target t = targetOf(statement);
    switch (t.kind) {
        case Target::Kind::Table:
            return QStringLiteral("%1 tablosu oluşturulamadı").arg(t.table);
        case Target::Kind::Generator:
            return QStringLiteral("%1 sayacı oluşturulamadı").arg(t.name);
        case Target::Kind::Index:
            return QStringLiteral("%1 tablosunun %2 indeksi oluşturulamadı").arg(t.table, t.name);
        case Target::Kind::AddColumns:
            return t.columns.size() == 1
                       ? QStringLiteral("%1 tablosuna %2 alanı eklenemedi").arg(t.table, t.columns.first())
                       : QStringLiteral("%1 tablosuna %2 alanları eklenemedi")
                             .arg(t.table, t.columns.join(QStringLiteral(", ")));
        case Target::Kind::Rename:
            return QStringLiteral("%1 tablosunun %2 alanının adı %3 yapılamadı").arg(t.table, t.name, t.newName);
        case Target::Kind::TypeChange:
            return QStringLiteral("%1 tablosunun %2 alanının türü değiştirilemedi").arg(t.table, t.name);
        case Target::Kind::Procedure:
            return QStringLiteral("%1 yordamı oluşturulamadı").arg(t.name);
        case Target::Kind::Trigger:
            return QStringLiteral("%1 tetikleyicisi oluşturulamadı").arg(t.name);
        case Target::Kind::TriggerReplacement:
            return QStringLiteral("%1 tetikleyicisi değiştirilemedi").arg(t.name);
        case Target::Kind::TriggerDrop:
            return QStringLiteral("%1 tetikleyicisi kaldırılamadı").arg(t.name);
        case Target::Kind::Rows:
            return t.removesRows ? QStringLiteral("%1 tablosundaki kayıtlar silinemedi").arg(t.table)
                                 : QStringLiteral("%1 tablosundaki kayıtlar düzeltilemedi").arg(t.table);
        case Target::Kind::Other:
            break;
    }
    return QStringLiteral("Veritabanı komutu çalıştırılamadı");
}

QString SchemaRunner::Result::report() const
{
    if (failures.isEmpty())
        return QStringLiteral("Güncelleme başarıyla yapıldı.Programı komple kapatıp yeniden başlatmanızı öneririz.");
    QStringList lines;
    lines << QStringLiteral("Güncelleme tamamlanamadı: %1 komut hata verdi.").arg(failures.size());
    for (const Failure& f : failures) {
        const QString label = f.label.isEmpty() ? QStringLiteral("No. %1").arg(f.number) : f.label;
        lines << QString() << QStringLiteral("%1 (%2).").arg(f.purpose(), label)
              << QStringLiteral("Veritabanının cevabı: ") + f.error.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

SchemaRunner::SchemaRunner(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

void SchemaRunner::readCatalogue()
{
    Catalogue c;
    Transaction look(m_db);
    {
        Query q(m_db, look);
        q.prepare(
            QStringLiteral("select trim(RDB$RELATION_NAME), trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        q.execute();
        while (q.next()) c.columns[q.value(0).toString()].insert(q.value(1).toString());
    }
    {
        Query q(m_db, look);
        q.prepare(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
        q.execute();
        while (q.next()) c.indexes.insert(q.value(0).toString());
    }
    {
        Query q(m_db, look);
        q.prepare(QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS"));
        q.execute();
        while (q.next()) c.generators.insert(q.value(0).toString());
    }
    {
        Query q(m_db, look);
        q.prepare(QStringLiteral("select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES"));
        q.execute();
        while (q.next()) c.procedures.insert(q.value(0).toString());
    }
    {
        Query q(m_db, look);
        q.prepare(
            QStringLiteral("select trim(RDB$TRIGGER_NAME), RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                           "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        q.execute();
        while (q.next()) c.triggers.insert(q.value(0).toString(), collapsed(q.value(1).toString()));
    }
    m_catalogue = std::move(c);
}

void SchemaRunner::readColumns(const QString& table)
{
    if (!m_catalogue) return;
    QSet<QString> columns;
    Transaction look(m_db);
    Query q(m_db, look);
    q.prepare(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t"));
    q.bind(QStringLiteral("t"), table);
    q.execute();
    while (q.next()) columns.insert(q.value(0).toString());
    if (columns.isEmpty())
        m_catalogue->columns.remove(table);
    else
        m_catalogue->columns.insert(table, columns);
}

bool SchemaRunner::inCatalogue(const UpgradeStatement& st) const
{
    if (!m_catalogue) return false;
    const Catalogue& c = *m_catalogue;
    const Target t = targetOf(st.text);
    const auto has = [&c](const QString& table, const QString& column) {
        const auto it = c.columns.constFind(table);
        return it != c.columns.cend() && it->contains(column);
    };
    switch (t.kind) {
        case Target::Kind::Table:
            return c.columns.contains(t.table);
        case Target::Kind::Generator:
            return c.generators.contains(t.name);
        case Target::Kind::Index:
            return c.indexes.contains(t.name);
        case Target::Kind::Procedure:
            return c.procedures.contains(t.name);
        case Target::Kind::Trigger:
            return c.triggers.contains(t.name);
        case Target::Kind::TriggerReplacement:
            return c.triggers.value(t.name) == t.body;
        case Target::Kind::TriggerDrop:
            return !c.triggers.contains(t.name);
        case Target::Kind::AddColumns:
            if (t.columns.isEmpty()) return false;
            for (const QString& column : t.columns)
                if (!has(t.table, column)) return false;
            return true;
        case Target::Kind::Rename:
            return !has(t.table, t.name) && has(t.table, t.newName);
        case Target::Kind::TypeChange:
        case Target::Kind::Rows:
        case Target::Kind::Other:
            break;
    }
    return false;
}

void SchemaRunner::noteRun(const UpgradeStatement& st)
{
    if (!m_catalogue) return;
    const Target t = targetOf(st.text);
    switch (t.kind) {
        case Target::Kind::Generator:
            m_catalogue->generators.insert(t.name);
            break;
        case Target::Kind::Index:
            m_catalogue->indexes.insert(t.name);
            break;
        case Target::Kind::Procedure:
            m_catalogue->procedures.insert(t.name);
            break;
        case Target::Kind::Trigger:
            m_catalogue->triggers.insert(t.name, QString());
            break;
        case Target::Kind::TriggerReplacement:
            m_catalogue->triggers.insert(t.name, t.body);
            break;
        case Target::Kind::TriggerDrop:
            m_catalogue->triggers.remove(t.name);
            break;
        case Target::Kind::Table:
        case Target::Kind::AddColumns:
        case Target::Kind::Rename:
        case Target::Kind::TypeChange:
            readColumns(t.table);
            break;
        case Target::Kind::Rows:
        case Target::Kind::Other:
            break;
    }
}

bool SchemaRunner::tableExists(const QString& table)
{
    Transaction look(m_db);
    return !Query::scalar(m_db, look, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :t"),
                          {{QStringLiteral("t"), table.toUpper()}})
                .isNull();
}

bool SchemaRunner::triggerExists(const QString& trigger)
{
    Transaction look(m_db);
    return !Query::scalar(m_db, look, QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :t"),
                          {{QStringLiteral("t"), trigger.toUpper()}})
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
    const Target t = targetOf(st.text);
    // An addition whose every column is already there (the server's words for
    // this differ from case to case, so look at the table itself).
    if (t.kind == Target::Kind::AddColumns) {
        bool all = !t.columns.isEmpty();
        for (const QString& column : t.columns) all = all && columnExists(t.table, column);
        return all;
    }
    // A trigger of that name is there (the server reports it as a duplicate
    // key of its system table, in no words of its own).
    static const QRegularExpression trigger(QStringLiteral("^CREATE\\s+TRIGGER\\s+(\\w+)\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const auto named = trigger.match(stripTerminator(st.text)); named.hasMatch())
        return triggerExists(named.captured(1));
    // An object of that name is there. A duplicate in a system index ("RDB$…")
    // is the older servers' word for the same; a duplicate in an index of
    // ours means the rows refuse a unique index, which is a failure.
    if (error.contains(QLatin1String("already exists"), Qt::CaseInsensitive)) return true;
    if (error.contains(QLatin1String("duplicate"), Qt::CaseInsensitive) &&
        error.contains(QLatin1String("RDB$"), Qt::CaseInsensitive))
        return true;
    // A column rename that an earlier run (or a newer database) has already made.
    if (t.kind == Target::Kind::Rename) return !columnExists(t.table, t.name) && columnExists(t.table, t.newName);
    return false;
}

bool SchemaRunner::refusedByStoredDuplicates(const UpgradeStatement& st, const QString& error)
{
    // A unique index the program added after the rows were there (the
    // document log's number) guards what is written from then on. Rows an
    // older program stored twice refuse it; the database keeps working as it
    // did (the writer's own numbering lock still guards new numbers) and the
    // index is made at the first start after the duplicates are gone. An
    // index of the historic list or a base table stays a failure.
    static const QRegularExpression unique(QStringLiteral("^CREATE\\s+UNIQUE\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (st.source.isEmpty() || st.source.startsWith(QLatin1String("base/"))) return false;
    if (targetOf(st.text).kind != Target::Kind::Index || !unique.match(stripTerminator(st.text)).hasMatch())
        return false;
    return error.contains(QLatin1String("duplicate"), Qt::CaseInsensitive) &&
           !error.contains(QLatin1String("RDB$"), Qt::CaseInsensitive);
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
        m_tr.commitWrites();
        return touched;
    } catch (const DbError&) {
        try {
            m_tr.rollbackWrites();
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
    // What the database has already is not sent again: a start on a current
    // database sends nothing but its data repairs.
    if (inCatalogue(st)) {
        ++result.skipped;
        return true;
    }
    try {
        if (typeAlreadyInPlace(st)) {
            ++result.skipped;
            return true;
        }
        // A data repair that finds nothing left to repair changed nothing.
        if (execute(st.text) == 0) {
            ++result.skipped;
        } else {
            ++result.executed;
            noteRun(st);
        }
        return true;
    } catch (const DbError& e) {
        // The engine's own words: what the statement met, and the report's "Veritabanının cevabı".
        if (alreadyApplied(st, e.serverText())) {
            ++result.skipped;
            return true;
        }
        if (refusedByStoredDuplicates(st, e.serverText())) {
            result.postponed << st.label();
            return true;
        }
        error = e.serverText();
        return false;
    }
}

void SchemaRunner::completeColumns(const QList<UpgradeStatement>& list, Result& result,
                                   QList<std::pair<UpgradeStatement, QString>>& failed)
{
    if (!m_catalogue) return;
    // A table the database already had was skipped whole by its creation;
    // the columns of today's form that its older form lacks are added here,
    // as quietly as a missing table is made.
    const QMap<QString, SchemaColumns::Table> tables = SchemaColumns::of(list);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        const auto there = m_catalogue->columns.constFind(it.key());
        if (there == m_catalogue->columns.cend()) continue;
        QStringList clauses;
        for (const SchemaColumns::Column& c : it->columns)
            if (!there->contains(c.name)) clauses << QStringLiteral("ADD %1 %2").arg(c.name, c.definition);
        if (clauses.isEmpty()) continue;
        UpgradeStatement st = it->creation;
        st.text = QStringLiteral("ALTER TABLE %1 %2").arg(it.key(), clauses.join(QStringLiteral(", ")));
        QString error;
        if (!runOne(st, result, error)) failed.append({st, error});
    }
}

SchemaRunner::Result SchemaRunner::run(const QList<UpgradeStatement>& list)
{
    Result result;
    // What the shared transaction holds is made durable before the schema
    // changes; a transaction the server no longer knows is started anew.
    try {
        m_tr.ensureActive();
        m_tr.commitWrites();
    } catch (const DbError&) {
        try {
            m_tr.rollback();
        } catch (const DbError&) {
        }
        m_tr.ensureActive();
    }
    readCatalogue();
    // A trigger that a later statement of the list replaces or drops is never
    // made, nor replaced, in an earlier form: a database gets the last form
    // alone, and one that has it is sent nothing.
    QSet<QString> replacedLater;
    QList<bool> superseded(list.size(), false);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const Target t = targetOf(list.at(i).text);
        if (t.kind == Target::Kind::Trigger || t.kind == Target::Kind::TriggerReplacement)
            superseded[i] = replacedLater.contains(t.name);
        if (t.kind == Target::Kind::TriggerReplacement || t.kind == Target::Kind::TriggerDrop)
            replacedLater.insert(t.name);
    }
    QList<std::pair<UpgradeStatement, QString>> failed;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const UpgradeStatement& st = list.at(i);
        QString error;
        if (superseded.at(i))
            ++result.skipped;
        else if (!runOne(st, result, error))
            failed.append({st, error});
        if (stepDone) stepDone();
    }
    completeColumns(list, result, failed);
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

}  // namespace nor::data
