/*
 * Gives a test its own Firebird database file and reads its rows back as text. The full-schema
 * fixture copies a template, found or built on first use, attaches to the copy and starts the
 * default transaction, so a test can run statements at once; the empty one creates a new file
 * instead. A template that cannot be built, moved or copied ends the process through qFatal.
 * Result rows are flattened to one string per row, and paths registered for removal wait in one
 * shared list until the process exits.
 */
#include "testdatabase.h"

#include "dberror.h"
#include "newdatabase.h"
#include "query.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace nor::test {
namespace {

// The path is settled on the first call and kept. A shared path that is set but names no existing
// file falls through to a template built here, whose folder lives until exit because it is static.
QString templatePath()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString shared = qEnvironmentVariable("NORELSA_TEST_TEMPLATE");
        if (!shared.isEmpty() && QFileInfo::exists(shared)) {
            path = shared;
        } else {
            path = QDir(dir.path()).filePath(QStringLiteral("template.gdb"));
            TestDatabase::makeTemplate(path);
        }
    }
    return path;
}

}  // namespace

ConnectParams TestDatabase::params()
{
    ConnectParams p;
    p.user = QStringLiteral("SYSDBA");
    p.password = qEnvironmentVariable("NORELSA_TEST_PASSWORD", QStringLiteral("plintoval"));
    return p;
}

void TestDatabase::makeTemplate(const QString& path)
{
    // Built beside its final name and renamed, so that a test never copies a
    // template half made.
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    Database db;
    const auto result = data::NewDatabase::create(db, building, params());
    if (!result.ok()) qFatal("schema failed: %s", qPrintable(result.report()));
    // The connection must let go of the file before the rename.
    db.detach();
    // QFile::rename does not overwrite, so an old template has to go first.
    QFile::remove(path);
    if (!QFile::rename(building, path)) qFatal("cannot move the template database to %s", qPrintable(path));
}

TestDatabase::TestDatabase(Kind kind) : m_db(std::make_unique<Database>())
{
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("NORVIK.GDB"));
    if (kind == Kind::Empty) {
        m_db->create(m_path, params());
    } else {
        if (!QFile::copy(templatePath(), m_path)) qFatal("cannot copy template database");
        // QFile::copy carries the template's permissions over; a read-only template would give a
        // copy that cannot be written.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                          QFile::ReadOther | QFile::WriteOther);
        m_db->attach(m_path, params());
    }
    m_db->defaultTransaction().start();
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program.
    try {
        m_db->detach();
    } catch (const DbError&) {
    }
}

std::unique_ptr<Database> TestDatabase::connectAgain() const
{
    auto db = std::make_unique<Database>();
    db->attach(m_path, params());
    db->defaultTransaction().start();
    return db;
}

QString serverPrefix()
{
    const QString s = qEnvironmentVariable("NORELSA_TEST_SERVER");
    return s.isEmpty() ? QString() : s + QLatin1Char(':');
}

QStringList rowTexts(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params, CellText style)
{
    Query q(db, tr);
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.value(i);
            const bool timestamp = v.typeId() == QMetaType::QDateTime;
            // Asked before the type branches, so a NULL timestamp gets the NULL mark and not an
            // empty date.
            if (q.isNull(i))
                cells << (style == CellText::DottedDays ? QStringLiteral("-") : QStringLiteral("<null>"));
            else if (style == CellText::Days && timestamp)
                cells << v.toDateTime().date().toString(Qt::ISODate);
            else if (style == CellText::Days && v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'f', 2);
            else if (style == CellText::DottedDays && timestamp)
                cells << v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

namespace {
struct FilesToRemove {
    QMutex mutex;
    QStringList paths;
    ~FilesToRemove()
    {
        for (const QString& path : std::as_const(paths)) QFile::remove(path);
    }
};
// Made on first use and destroyed at exit, which is when the files are deleted.
FilesToRemove& filesToRemove()
{
    static FilesToRemove files;
    return files;
}
}  // namespace

void removeAtExit(const QString& path)
{
    if (path.isEmpty()) return;
    FilesToRemove& files = filesToRemove();
    QMutexLocker lock(&files.mutex);
    files.paths << path;
}

}  // namespace nor::test
