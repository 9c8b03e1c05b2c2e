/*
 * Turns the SQL files in the program's resources into ordered statement lists. Base files go
 * through splitStatements, upgrade.sql and the own files through parseUpgradeList, and fullList
 * joins the two with the base first. Files are read in name order, so renaming one can move its
 * statements.
 */
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace nor::data {
namespace {

QString readResource(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text, which both parsers turn into an empty
    // list.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList Schema::splitStatements(const QString& text)
{
    QStringList statements;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        if (!current.isEmpty()) current += QLatin1Char(' ');
        current += line;
        // Only a semicolon at a line's end closes a statement: "create table A (", "X integer",
        // ");" become "create table A ( X integer )", while "a; b" on one line stays whole.
        if (current.endsWith(QLatin1Char(';'))) {
            current.chop(1);
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

QList<UpgradeStatement> Schema::parseUpgradeList(const QString& text)
{
    static const QRegularExpression header(QStringLiteral("^--\\s*No\\.\\s*(\\d+)\\s*$"));
    QList<UpgradeStatement> list;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        const auto m = header.match(line);
        // Headers also begin with "--", so they are tested before comments are dropped. "-- No.
        // 12" opens entry 12; "-- No. 12 note" fails the pattern and is skipped.
        if (m.hasMatch()) {
            list.append({m.captured(1).toInt(), QString()});
        } else if (!list.isEmpty() && !line.startsWith(QLatin1String("--"))) {
            // Semicolons do not split here, so a trigger body keeps its inner ones; text before
            // the first header is dropped.
            QString& t = list.last().text;
            t += t.isEmpty() ? line : QLatin1Char(' ') + line;
        }
    }
    return list;
}

QStringList Schema::baseStatements()
{
    QStringList statements;
    QDir dir(QStringLiteral(":/schema/base"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) statements << splitStatements(readResource(dir.filePath(f)));
    return statements;
}

QList<UpgradeStatement> Schema::baseList()
{
    QList<UpgradeStatement> list;
    QDir dir(QStringLiteral(":/schema/base"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString source = QStringLiteral("base/") + QFileInfo(f).completeBaseName();
        int n = 0;
        for (const QString& text : splitStatements(readResource(dir.filePath(f)))) list.append({++n, text, source});
    }
    return list;
}

const QList<UpgradeStatement>& Schema::fullList()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<UpgradeStatement> list = baseList() + upgradeList();
    return list;
}

QString UpgradeStatement::label() const
{
    return source.isEmpty() ? QStringLiteral("No. %1").arg(number) : source + QStringLiteral(" No. %1").arg(number);
}

QList<UpgradeStatement> Schema::upgradeFileStatements()
{
    return parseUpgradeList(readResource(QStringLiteral(":/schema/upgrade.sql")));
}

QStringList Schema::ownFiles()
{
    QStringList names =
        QDir(QStringLiteral(":/schema/own")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // The filter lets through only names ending in ".sql", four characters; ownFileStatements puts
    // the ending back.
    for (QString& n : names) n.chop(4);
    return names;
}

QList<UpgradeStatement> Schema::ownFileStatements(const QString& name)
{
    QList<UpgradeStatement> list = parseUpgradeList(readResource(QStringLiteral(":/schema/own/%1.sql").arg(name)));
    // Own files restart at 1, so the source tells their No. 1 from that of upgrade.sql.
    for (UpgradeStatement& st : list) st.source = name;
    return list;
}

const QList<UpgradeStatement>& Schema::upgradeList()
{
    static const QList<UpgradeStatement> list = [] {
        QList<UpgradeStatement> all = upgradeFileStatements();
        for (const QString& name : ownFiles()) all << ownFileStatements(name);
        return all;
    }();
    return list;
}

QList<UpgradeStatement> Schema::ownStatements()
{
    QList<UpgradeStatement> own;
    // A sourced statement counts whatever its number; from upgrade.sql, 300 stays out and 301 goes
    // in.
    for (const UpgradeStatement& st : upgradeList())
        if (!st.source.isEmpty() || st.number > kHistoricCount) own << st;
    return own;
}

}  // namespace nor::data
