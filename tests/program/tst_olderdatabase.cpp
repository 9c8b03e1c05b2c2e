// The program started on a database of an older version whose tables lack
// some of today's columns: the start adds them, quietly, and a document of
// each such table is saved afterwards.

#include "database.h"
#include "dberror.h"
#include "jobbook.h"
#include "messages.h"
#include "newdatabase.h"
#include "programstart.h"
#include "query.h"
#include "rights.h"
#include "schema.h"
#include "schemacolumns.h"
#include "schemarunner.h"
#include "taskbook.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "ticketbook.h"
#include "transaction.h"
#include "vehiclebook.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace tst_olderdatabase {

using namespace nor;

/// The columns an older version's tables did not have yet: each is left out
/// of its table's creation.
const QList<std::pair<QString, QString>> kLeftOut = {
    {QStringLiteral("NAKLIYE"), QStringLiteral("ISNO")},
    {QStringLiteral("NAKLIYE"), QStringLiteral("MUSTERIEMAIL")},
    {QStringLiteral("ARACLAR"), QStringLiteral("ARACDEGERI")},
    {QStringLiteral("BILETSATIS"), QStringLiteral("YONU")},
    {QStringLiteral("GOREVLER"), QStringLiteral("YETKILIADI")},
};

// One older database serves the whole class. initTestCase builds it under m_folder and makes the
// first start; Qt Test then runs the slots in declared order, so the quiet-start check meets the
// second start and the saving rows meet later ones. All of them connect through the same m_start
// and therefore to the same database path.
class TestOlderDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theStartAddsTheMissingColumnsQuietlyAndTheNextStartSendsNothing();
    void aDocumentOfEachTableLackingAColumnIsSaved_data();
    void aDocumentOfEachTableLackingAColumnIsSaved();

private:
    // Declared before m_start, so it is destroyed after it: the folder, and the database in it, is
    // deleted only once the program start is gone.
    QTemporaryDir m_folder;
    std::unique_ptr<shell::ProgramStart> m_start;
    // Kept from initTestCase because the columns can be added only once: any later connect finds
    // them present and has nothing to report.
    data::SchemaRunner::Result m_firstStart;
    QStringList m_firstMessages;
};

namespace {

/// A column's type as the database holds it, by table and column.
QStringList columnTypes(Database& db, const QStringList& tables)
{
    // Each line describes one column. The character length is null for columns that hold no text,
    // so the field length stands in for it; a null scale or null flag counts as 0. Names are
    // trimmed because the system tables pad them with blanks.
    QStringList lines;
    for (const QString& table : tables)
        lines << test::rowTexts(
            db, db.defaultTransaction(),
            QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                           "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), coalesce(f.RDB$FIELD_SCALE, 0), "
                           "coalesce(r.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS r join RDB$FIELDS f on "
                           "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = :t"),
            {{QStringLiteral("t"), table}});
    // The select has no order of its own, and a column added later stands elsewhere in its table
    // than in a new one. Sorting leaves only names and types to compare.
    lines.sort();
    return lines;
}

// NAKLIYE lacks two columns and so appears twice in kLeftOut: its five pairs give four tables. The
// number matters, as the first start is expected to execute one statement per table, not one per
// column.
QStringList leftOutTables()
{
    QStringList tables;
    for (const auto& [table, column] : kLeftOut) tables << table;
    tables.removeDuplicates();
    return tables;
}

}  // namespace

void TestOlderDatabase::initTestCase()
{
    m_start = std::make_unique<shell::ProgramStart>(m_folder.path());
    {
        // Today's list, with the chosen columns taken out of their tables' creation.
        QList<data::UpgradeStatement> statements = data::Schema::fullList();
        // Counts the column declarations really cut out. Without it, a declaration the pattern
        // misses would leave today's table in place and the test would no longer start from an
        // older one.
        int removed = 0;
        for (data::UpgradeStatement& st : statements)
            for (const auto& [table, column] : kLeftOut) {
                // The blank after the name keeps out a table whose name merely begins with this
                // one.
                if (!st.text.startsWith(QStringLiteral("CREATE TABLE %1 ").arg(table))) continue;
                // Matches the name, a type of one word or with PRECISION after it, an optional
                // length in brackets and the comma: "X VARCHAR(50)," or "X DOUBLE PRECISION,".
                // Taking the comma along keeps the remaining list valid. A declaration with
                // anything more before its comma, or the last one of its table, does not match and
                // shows up in the count.
                const QRegularExpression declared(
                    QStringLiteral("\\b%1 [A-Z]+( PRECISION)?(\\(\\d+\\))?,").arg(column));
                // The removal hands back the text and not a number of matches, so the shorter
                // length is the sign that something went.
                const qsizetype before = st.text.size();
                st.text.remove(declared);
                removed += st.text.size() < before ? 1 : 0;
            }
        QCOMPARE(removed, int(kLeftOut.size()));
        // A connection of its own, limited to this block, so that the program's start below opens
        // the finished database with a fresh object.
        Database db;
        db.create(m_start->settings().databasePath, m_start->settings().params);
        db.defaultTransaction().ensureActive();
        const auto made = data::SchemaRunner(db, db.defaultTransaction()).run(statements);
        QVERIFY2(made.ok(), qPrintable(made.report()));
        data::NewDatabase::seed(db, true);
        // Asks the database itself, after the whole list and the seeding have run: if a later
        // statement put one of the columns back, the text edit above would not reveal it, but this
        // does.
        for (const auto& [table, column] : kLeftOut)
            QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                                   QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                  "RDB$RELATION_NAME = :t and RDB$FIELD_NAME = :c"),
                                   {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
                         .toInt(),
                     0);
    }
    Database db;
    RecordedMessages messages;
    // The start under test. Its outcome is only stored here and judged in the first test, so a
    // poor result is reported there by name.
    m_firstStart = m_start->connect(db, messages);
    m_firstMessages = messages.shown;
}

void TestOlderDatabase::theStartAddsTheMissingColumnsQuietlyAndTheNextStartSendsNothing()
{
    QVERIFY2(m_firstStart.ok(), qPrintable(m_firstStart.report()));
    QVERIFY2(m_firstMessages.isEmpty(), qPrintable(m_firstMessages.join(QLatin1Char('\n'))));
    // One addition per table that lacked columns, and nothing else.
    QCOMPARE(m_firstStart.executed, int(leftOutTables().size()));

    Database db;
    RecordedMessages messages;
    const auto second = m_start->connect(db, messages);
    QVERIFY2(second.ok(), qPrintable(second.report()));
    // Zero shows that the start looks at what the tables hold before it sends anything: the
    // additions of the first start are found and not repeated.
    QCOMPARE(second.executed, 0);
    QVERIFY(messages.shown.isEmpty());
    // The tables now have a new database's columns, of its types.
    test::TestDatabase fresh;
    // Only the four changed tables are compared, by name, type, length, scale and null flag; the
    // position of a column is not part of it.
    QCOMPARE(columnTypes(db, leftOutTables()), columnTypes(fresh.db(), leftOutTables()));
}

// One row for each changed table, so each table receives a single document in the whole run, which
// the final select relies on. The fifth column, MUSTERIEMAIL, has no row of its own: the transport
// job fills it beside ISNO.
void TestOlderDatabase::aDocumentOfEachTableLackingAColumnIsSaved_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("a transport job, with its job number") << "NAKLIYE"
                                                          << "ISNO"
                                                          << "İŞ-42";
    QTest::newRow("a vehicle, with its value") << "ARACLAR"
                                               << "ARACDEGERI"
                                               << "125000";
    QTest::newRow("a ticket, with its direction") << "BILETSATIS"
                                                  << "YONU"
                                                  << "GİDİŞ";
    QTest::newRow("a task, with its contact") << "GOREVLER"
                                              << "YETKILIADI"
                                              << "Ayşe Çelik";
}

void TestOlderDatabase::aDocumentOfEachTableLackingAColumnIsSaved()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    Database db;
    RecordedMessages messages;
    const auto started = m_start->connect(db, messages);
    QVERIFY2(started.ok(), qPrintable(started.report()));
    const shell::LoginContext ctx = test::login(QStringLiteral("ali"), m_folder.path());
    const shell::Rights all = shell::Rights::full();

    // The branches only prepare the work, and it runs further down inside one try block. A
    // database error from opening the book, taking the key or saving is thus caught in the same
    // place. The lambdas hold references to locals, which is sound since they are called before
    // this function ends.
    std::function<shell::RecordOutcome()> save;
    if (table == QLatin1String("NAKLIYE")) {
        save = [&] {
            transport::JobBook book(db, ctx, all);
            columns::RecordValues job = book.newRecord(book.nextKey());
            job.set(QStringLiteral("ISNO"), value);
            job.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
            job.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
            job.set(QStringLiteral("MUSTERIEMAIL"), QStringLiteral("info@gonderen.com.tr"));
            return book.save(job, true);
        };
    } else if (table == QLatin1String("ARACLAR")) {
        save = [&] {
            transport::VehicleBook book(db, ctx, all);
            columns::RecordValues vehicle = book.newRecord(book.nextKey());
            vehicle.set(QStringLiteral("PLAKASI"), QStringLiteral("34 TR 42"));
            vehicle.set(QStringLiteral("ARACCINSI"), QStringLiteral("OTOMOBİL"));
            // The value is stored as a number, 125000.0, and must read back as the text "125000"
            // for the comparison at the end.
            vehicle.set(QStringLiteral("ARACDEGERI"), value.toDouble());
            return book.save(vehicle, true, false);
        };
    } else if (table == QLatin1String("BILETSATIS")) {
        save = [&] {
            realestate::TicketBook book(db, ctx, all);
            columns::RecordValues ticket = book.newTicket(book.nextKey());
            ticket.set(QStringLiteral("YONU"), value);
            ticket.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            ticket.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Yolcu Ltd"));
            return book.save(ticket, true);
        };
    } else {
        save = [&] {
            messaging::TaskBook book(db, ctx, all);
            columns::RecordValues task = book.newTask();
            task.set(QStringLiteral("YETKILIADI"), value);
            task.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            task.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
            task.set(QStringLiteral("PERSONELADI"), QStringLiteral("ali"));
            task.set(QStringLiteral("ISTURU"), QStringLiteral("ZİYARET"));
            task.set(QStringLiteral("YAPILACAKIS"), QStringLiteral("Teklif götürülecek"));
            return book.save(task);
        };
    }
    shell::RecordOutcome outcome;
    try {
        // An exception leaving a test function would end the run, so a DbError is turned into a
        // failure that shows the database's message. A refusal without an exception is caught by
        // the check of the outcome below.
        outcome = save();
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the rows above. The company alone picks the record, as it is the only one saved in
    // that table. Trimming removes any padding before the comparison.
    QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                           QStringLiteral("select %1 from %2 where SIRKETKODU = :s").arg(column, table),
                           {{QStringLiteral("s"), test::kTestCompany}})
                 .toString()
                 .trimmed(),
             value);
}

}  // namespace tst_olderdatabase

NORELSA_TEST_MAIN(tst_olderdatabase, TestOlderDatabase)
#include "tst_olderdatabase.moc"
