// The data layer over a real Firebird database: types, parameters, errors,
// units of work, datasets and their model, and two connections through a
// Firebird server.

#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "moneycolumns.h"
#include "passwordhash.h"
#include "query.h"
#include "rowstore.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

namespace tst_platform {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// Runs in the connection's default transaction, the one scalar() reads in. A test whose rows
// another connection must see also calls commitWrites() or wraps the statements in a UnitOfWork.
void exec(Database& db, const QString& sql, const QVariantHash& p = {})
{
    Query::exec(db, db.defaultTransaction(), sql, p);
}

// Reads in the same transaction as exec(), so a test can check what it has just written before any
// commit.
QVariant scalar(Database& db, const QString& sql, const QVariantHash& p = {})
{
    return Query::scalar(db, db.defaultTransaction(), sql, p);
}

// A small table of the shapes the program's tables have.
void makeTable(Database& db)
{
    // KAYITNO is required but has neither a key nor an index here: a duplicate is accepted until a
    // test adds a unique index. In dialect 1 the DATE column holds a time of day as well.
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE T (KAYITNO INTEGER NOT NULL, AD VARCHAR(30), TUTAR "
                                           "DOUBLE PRECISION, FIYAT NUMERIC(15,2), TARIH DATE, NOTLAR BLOB SUB_TYPE 1, "
                                           "RESIM BLOB SUB_TYPE 0, KOD CHAR(6))"));
    // The source of new keys for the tests of genId() and of the dataset's generator.
    db.executeImmediate(tr, QStringLiteral("CREATE GENERATOR AUTOINCT"));
    // Firebird creates the table and the generator at the commit, so statements that use them have
    // to come after it.
    tr.commitWrites();
}

// Row i gets the text "Satır i" and the amount i × 1.5, and tests below count on these figures:
// row 1 has 1.5, row 3 has 4.5 and row 120 has 180.
void fillRows(Database& db, int n)
{
    Query ins(db, db.defaultTransaction());
    // Prepared once and executed n times; each round binds all three names again.
    ins.prepare(QStringLiteral("insert into T (KAYITNO, AD, TUTAR) values (:k, :ad, :t)"));
    for (int i = 1; i <= n; ++i) {
        ins.bind(QStringLiteral("k"), i);
        ins.bind(QStringLiteral("ad"), QStringLiteral("Satır %1").arg(i));
        ins.bind(QStringLiteral("t"), i * 1.5);
        ins.execute();
    }
    // Committed so that connections opened later in a test see the rows.
    db.defaultTransaction().commitWrites();
}

}  // namespace

// Qt Test runs these slots in the order they are declared. Tests that need a database make their
// own, so rows and tables do not pass from one to the next; what the process shares, such as the
// message handler or the signal callback, is put back by the test that changed it.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void cp1254_roundTripsEveryTurkishLetter();
    void turkishTextRoundTripsThroughWin1254Column();
    void valuesKeepTheirDialectOneTypes();
    void namedParametersBindEveryOccurrenceAndSkipLiterals();
    void injectionTextIsOnlyAValue();
    void keptStatement_startsWithNoValuesAndFollowsSchemaChanges();
    void statementOfAnEarlierConnection_wasKeptAndGaveInvalidStatementHandle();
    void statementFreedElsewhere_isNeverKeptAndAKeptOneIsPreparedAnew_data();
    void statementFreedElsewhere_isNeverKeptAndAKeptOneIsPreparedAnew();
    void serverErrorTextReachesCaller();
    void generatorGivesNextValues();
    void unitOfWork_failedThirdStatementLeavesNothing();
    void unitOfWork_nestedFailureDoomsOuter();
    void openList_showsAnotherConnectionsCommitAfterRefresh();
    void openListsAndUnits_holdBackNoOldestSnapshot();
    void listOpenedInsideUnit_keepsItsRowsAfterTheCommit();
    void dataset_fetchesLazilyInBatches();
    void dataset_insertEditDeleteAndEvents();
    void dataset_formatSetBeforeOpenHoldsByFieldName();
    void dataset_beforePostAbortKeepsRowInInsert();
    void dataset_locateAndFilter();
    void dataset_postIsVisibleToOtherConnection();
    void dataset_longListKeepsEveryValueAcrossChunks();
    void dataset_rowsWiderThan64KiBKeepTheirValues();
    void database_pageBuffersReachTheEngine();
    void model_fetchesAsViewScrolls();
    void model_reopenedDatasetHadEndInsertRowsInvalidIndex();
    void databaseMadeByIsqlOpens();
    void displayFormats_data();
    void displayFormats();
    void dateTimeFormats_data();
    void dateTimeFormats();
    void columnCaption_data();
    void columnCaption();
    void captionInWords_data();
    void captionInWords();
    void roundHalfAway_data();
    void roundHalfAway();
    void toKurus_saturatesBeyondItsRange();
    void moneyAtRate_oneFigureWhicheverWayTheRateIsKept_data();
    void moneyAtRate_oneFigureWhicheverWayTheRateIsKept();
    void eachColumnShowsByItsKind_data();
    void eachColumnShowsByItsKind();
    void parseNumber_refusesWhatNoColumnKeeps_data();
    void parseNumber_refusesWhatNoColumnKeeps();
    void passwordHash_verifiesOnlyTheRightPassword();
    void server_lockConflictReturnsServerErrorAndLosesNothing();
    void engineErrorsReachTheUserInTurkish_data();
    void engineErrorsReachTheUserInTurkish();
    void aDatabaseNeverOpenedIsSaidInTurkish();
    // Last: before the mend it closed every connection of the test process.
    void signalToTheProcess_leavesItsConnectionsUsable();
};

void TestPlatform::cp1254_roundTripsEveryTurkishLetter()
{
    // The letters where WIN1254 departs from Latin-1 (Ş, Ğ, İ, ı) stand beside some the two share,
    // with the euro sign at 0x80.
    const QString letters = QStringLiteral("ŞşĞğİıÖöÜüÇç€");
    const QByteArray bytes = cp1254::encode(letters);
    // One byte for each of the 13 characters. A Latin-1 conversion would fail on Ş, which has no
    // place there: its byte 0xDE is another letter in Latin-1.
    QCOMPARE(bytes, QByteArray("\xDE\xFE\xD0\xF0\xDD\xFD\xD6\xF6\xDC\xFC\xC7\xE7\x80"));
    QCOMPARE(cp1254::decode(bytes), letters);
}

void TestPlatform::turkishTextRoundTripsThroughWin1254Column()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    const QString text = QStringLiteral("ŞşĞğİıÖöÜüÇç");
    // The same text goes into a VARCHAR column and, doubled, into a text blob, because the two are
    // written by different means and each has to convert the letters.
    exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD, NOTLAR) values (1, :ad, :n)"),
         {{"ad", text}, {"n", text + text}});
    QCOMPARE(scalar(t.db(), QStringLiteral("select AD from T")).toString(), text);
    QCOMPARE(scalar(t.db(), QStringLiteral("select NOTLAR from T")).toString(), text + text);
    // Stored as single bytes of WIN1254, so a 12-letter text fits its 12 characters.
    QCOMPARE(scalar(t.db(), QStringLiteral("select octet_length(AD) from T")).toInt(), 12);
    // A parameter in a comparison has to be converted as the stored text was, or the row would not
    // be found.
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T where AD = :ad"), {{"ad", text}}).toInt(), 1);
}

void TestPlatform::valuesKeepTheirDialectOneTypes()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    // A leap day with a time of day, so both the date and the time of the column are tried.
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    // The length is given because the first byte is zero: read as a C string, the picture would be
    // empty.
    const QByteArray picture("\x00\x01\xFF\x89PNG", 7);
    exec(t.db(),
         QStringLiteral("insert into T (KAYITNO, TUTAR, FIYAT, TARIH, RESIM, KOD) values (1, :t, :f, :d, :r, 'AB')"),
         {{"t", 1234.5}, {"f", 100.13}, {"d", when}, {"r", picture}});
    // A Query is used in place of scalar() because the described field types are checked as well
    // as the values.
    Query q(t.db(), t.db().defaultTransaction());
    q.prepare(QStringLiteral("select TUTAR, FIYAT, TARIH, RESIM, KOD, AD from T"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.field(1).type, FieldType::Float);  // NUMERIC(15,2) is a double in dialect 1
    // DATE is a timestamp in dialect 1, which is why the time of day comes back with it below.
    QCOMPARE(q.field(2).type, FieldType::DateTime);
    QCOMPARE(q.value(0).toDouble(), 1234.5);
    QCOMPARE(q.value(1).toDouble(), 100.13);
    QCOMPARE(q.value(2).toDateTime(), when);
    QCOMPARE(q.value(3).toByteArray(), picture);
    QCOMPARE(q.value(4).toString(), QStringLiteral("AB"));  // CHAR padding dropped
    // AD was left out of the insert. NULL has to show both through isNull() and as a null variant,
    // since callers may ask either way.
    QVERIFY(q.isNull(5));
    QVERIFY(q.value(5).isNull());
    // One row was inserted, so the second next() reports the end by returning false, not by
    // throwing.
    QVERIFY(!q.next());
    // A date bound as QDate compares with the timestamp at midnight.
    exec(t.db(), QStringLiteral("update T set TARIH = :d"), {{"d", QDate(2024, 3, 1)}});
    QCOMPARE(scalar(t.db(), QStringLiteral("select TARIH from T")).toDateTime(),
             QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

void TestPlatform::namedParametersBindEveryOccurrenceAndSkipLiterals()
{
    // names receives one entry for each place marker, in the order they occur.
    QStringList names;
    const QString sql = Query::parseParameters(
        QStringLiteral("select ':x', \":y\" from T where A = :borc or B = :BORC -- :c\n and C = ? /* :d */"), names);
    // The name appears twice because it is used twice, in capitals whichever way it was written.
    // The bare "?" has an empty name. ":x", ":y", ":c" and ":d" are left out, as they stand in a
    // literal, a quoted name and two comments.
    QCOMPARE(names, (QStringList{QStringLiteral("BORC"), QStringLiteral("BORC"), QString()}));
    // The literal has to come through untouched; a marker put inside it would change both the text
    // and the number of parameters.
    QVERIFY(sql.contains(QStringLiteral("':x'")));
    QVERIFY(sql.contains(QStringLiteral("A = ? or B = ?")));

    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 5);
    // One bound value fills both places. Row 2 meets either condition, having the key 2 and the
    // amount 2 × 1.5 = 3, so the count is 1.
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T where KAYITNO = :k or TUTAR = :k * 1.5"), {{"k", 2}})
                 .toInt(),
             1);
    // A numeric column compared with text, as the user code "3" is.
    QCOMPARE(
        scalar(t.db(), QStringLiteral("select AD from T where KAYITNO = :k"), {{"k", QStringLiteral("3")}}).toString(),
        QStringLiteral("Satır 3"));
    Query q(t.db(), t.db().defaultTransaction());
    q.prepare(QStringLiteral("select * from T where KAYITNO = :k"));
    // A name the statement does not have is an error at once, so a misspelt parameter cannot slip
    // through as NULL.
    QVERIFY_THROWS_EXCEPTION(DbError, q.bind(QStringLiteral("yok"), 1));
    QVERIFY_THROWS_EXCEPTION(DbError, q.bind(QLatin1StringView("KAYIT"), 1));  // a prefix of no name

    // A name that begins another one binds only its own, given with or without
    // its colon, in any case, as Unicode or Latin-1 text.
    Query named(t.db(), t.db().defaultTransaction());
    // K begins both KSON and K2, so a search by prefix would bind the wrong place. With 2, 4 and
    // "Satır 3" the statement covers rows 2 to 4 without row 3, which makes the count 2.
    named.prepare(QStringLiteral("select count(*) from T where KAYITNO >= :K and KAYITNO <= :KSON and AD <> :K2"));
    named.bind(QLatin1StringView(":K"), 2);
    named.bind(QStringLiteral("kSon"), 4);
    named.bind(QLatin1StringView("k2"), QStringLiteral("Satır 3"));
    named.execute();
    QVERIFY(named.next());
    QCOMPARE(named.value(0).toInt(), 2);
}

void TestPlatform::keptStatement_startsWithNoValuesAndFollowsSchemaChanges()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 3);
    Transaction& tr = t.db().defaultTransaction();
    const QString sql = QStringLiteral("update T set AD = :ad, TUTAR = :tutar where KAYITNO = :k");
    {
        // The block ends the Query, and that is when its statement goes among the connection's
        // kept ones for the next use of the same text.
        Query q(t.db(), tr);
        q.prepare(sql);
        q.bind(QStringLiteral("ad"), QStringLiteral("ilk"));
        q.bind(QStringLiteral("tutar"), 7.5);
        q.bind(QStringLiteral("k"), 1);
        q.execute();
    }
    // The same text again gets the kept statement: a value not bound this
    // time is NULL, never the earlier use's value.
    {
        Query q(t.db(), tr);
        q.prepare(sql);
        q.bind(QStringLiteral("ad"), QStringLiteral("ikinci"));
        // TUTAR is left unbound on purpose: the earlier use gave it 7.5, and that value must not
        // appear in row 2.
        q.bind(QStringLiteral("k"), 2);
        q.execute();
        // One row for the key 2; the count belongs to this execution and not to the earlier one.
        QCOMPARE(q.rowsAffected(), 1);
    }
    QVERIFY(t.db().statements().size() > 0);
    QCOMPARE(scalar(t.db(), QStringLiteral("select AD from T where KAYITNO = 1")).toString(), QStringLiteral("ilk"));
    // NULL here shows that the parameters were cleared between the two uses.
    QVERIFY(scalar(t.db(), QStringLiteral("select TUTAR from T where KAYITNO = 2")).isNull());

    // Two open cursors of one text each have their own statement.
    Query a(t.db(), tr);
    // Both queries are alive at once with one text. Sharing a statement would make the second
    // execute() disturb the first cursor.
    Query b(t.db(), tr);
    const QString byKey = QStringLiteral("select AD from T where KAYITNO = :k");
    a.prepare(byKey);
    b.prepare(byKey);
    a.bind(QStringLiteral("k"), 1);
    b.bind(QStringLiteral("k"), 3);
    a.execute();
    b.execute();
    // Both cursors stand on their row before either value is read, so the values below cannot come
    // from reading one after the other.
    QVERIFY(a.next() && b.next());
    QCOMPARE(a.value(0).toString(), QStringLiteral("ilk"));
    QCOMPARE(b.value(0).toString(), QStringLiteral("Satır 3"));
    // The cursors are closed before the table is altered below, so neither is still reading it.
    a.close();
    b.close();

    // A column added after a "select *" was kept is read by the next one.
    const QString all = QStringLiteral("select * from T where KAYITNO = 1");
    // The fields are known after prepare(), without running the statement. The Query ends with the
    // lambda, which leaves the "select *" among the kept statements.
    const int before = [&] {
        Query q(t.db(), tr);
        q.prepare(all);
        return q.fieldCount();
    }();
    // The commits on both sides of the ALTER matter: the first ends the transaction that used the
    // table, and the second makes the new column part of it.
    tr.commit();
    t.db().executeImmediate(tr, QStringLiteral("alter table T add YENI integer"));
    tr.commit();
    Query q(t.db(), tr);
    q.prepare(all);
    // A kept statement still described by its old columns would give the old count. T has 8
    // columns when made, so 9 are expected here.
    QCOMPARE(q.fieldCount(), before + 1);
}

void TestPlatform::statementOfAnEarlierConnection_wasKeptAndGaveInvalidStatementHandle()
{
    // A list still open while its database is attached anew (a company on
    // another database) holds a statement of the closed connection: ending
    // the list kept that dead statement for reuse, and the next query of the
    // same text failed with "invalid statement handle".
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 2);
    Database& db = t.db();
    const QString sql = QStringLiteral("select AD from T where KAYITNO = :k");
    // Path and parameters are copied out first, since attach() replaces the connection they are
    // asked from.
    const QString path = db.path();
    const ConnectParams params = db.params();
    // Two rounds: the query is just prepared in the first and has an open cursor in the second, so
    // it ends in each of those states.
    for (const bool openCursor : {false, true}) {
        {
            Query q(db, db.defaultTransaction());
            q.prepare(sql);
            q.bind(QStringLiteral("k"), 1);
            if (openCursor) {
                q.execute();
                QVERIFY(q.next());
            }
            // The database is attached anew while q is alive. The block then ends q when its
            // statement belongs to a connection that is gone.
            db.attach(path, params);
            db.defaultTransaction().start();
        }
        // The same text is used at once, so a dead statement kept by q would be picked up here.
        QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), 2}}).toString(), QStringLiteral("Satır 2"));
        // The kept statements are this connection's and still serve.
        QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), 1}}).toString(), QStringLiteral("Satır 1"));
    }
}

// Three states of a statement at the moment it is freed. The first is expected to recover unseen;
// the other two report an error once and must leave nothing behind.
void TestPlatform::statementFreedElsewhere_isNeverKeptAndAKeptOneIsPreparedAnew_data()
{
    QTest::addColumn<QString>("when");  // where the statement is when it is freed behind the query's back
    QTest::newRow("kept for reuse") << "kept";
    QTest::newRow("prepared, not run") << "prepared";
    QTest::newRow("cursor open") << "cursor";
}

void TestPlatform::statementFreedElsewhere_isNeverKeptAndAKeptOneIsPreparedAnew()
{
    // A statement the server no longer knows answers "invalid statement
    // handle". Put back among the kept statements after that failure, it
    // failed every later query of its text the same way until the program
    // ended: each cash save after it was refused on the box lookup.
    QFETCH(QString, when);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 2);
    Database& db = t.db();
    const QString sql = QStringLiteral("select AD from T where KAYITNO >= :k order by KAYITNO");
    // The handle is passed by value, so freeing it clears the copy. The query, or the store of
    // kept statements, goes on holding the old number, as after a loss it knows nothing of.
    const auto freeBehindItsBack = [](isc_stmt_handle handle) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &handle, DSQL_drop);
        // The second element of the status array holds the error code; zero means the statement
        // really was dropped.
        QCOMPARE(status[1], ISC_STATUS(0));
    };
    if (when == QLatin1String("kept")) {
        isc_stmt_handle handle = 0;
        {
            // The block ends the query before its statement is freed, so at that moment the
            // statement belongs to the store and not to a query.
            Query q(db, db.defaultTransaction());
            q.prepare(sql);
            // The handle is read while the query still owns it; afterwards there is no query to
            // ask.
            handle = q.handle();
        }
        QVERIFY(db.statements().size() > 0);
        freeBehindItsBack(handle);
        // The kept statement is found dead as it runs and is prepared anew with its values.
        QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), 2}}).toString(), QStringLiteral("Satır 2"));
    } else {
        // In these two cases the query owns its statement while it is freed, and the query is
        // still alive when the failure comes.
        Query q(db, db.defaultTransaction());
        q.prepare(sql);
        q.bind(QStringLiteral("k"), 1);
        if (when == QLatin1String("cursor")) {
            q.execute();
            QVERIFY(q.next());
            freeBehindItsBack(q.handle());
            // An open cursor cannot be taken up again on a new statement without losing its place,
            // so the caller is told.
            QVERIFY_THROWS_EXCEPTION(DbError, q.next());
        } else {
            freeBehindItsBack(q.handle());
            // Unlike a kept statement, one this query prepared itself is not prepared anew here:
            // the error reaches the caller.
            QVERIFY_THROWS_EXCEPTION(DbError, q.execute());
        }
        // With the handle at zero the query has nothing to hand back when it ends, so the dead
        // statement cannot return to the store.
        QCOMPARE(q.handle(), isc_stmt_handle(0));
    }
    // Nothing dead was kept: the text serves every later query.
    for (int k : {1, 2, 1})
        QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), k}}).toString(), QStringLiteral("Satır %1").arg(k));
}

void TestPlatform::injectionTextIsOnlyAValue()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 3);
    // Spliced into the statement, this text would close the literal and make the condition true
    // for all three rows. As a value it is a pattern no row matches, so the count is 0.
    const QString evil = QStringLiteral("%' OR 1=1 --");
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T where AD like :p"), {{"p", evil}}).toInt(), 0);
    // A quote and a second statement inside a value: the text has to be stored as written, with
    // the row count unchanged.
    exec(t.db(), QStringLiteral("update T set AD = :ad where KAYITNO = 1"),
         {{"ad", QStringLiteral("x'; delete from T; --")}});
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T")).toInt(), 3);
    QCOMPARE(scalar(t.db(), QStringLiteral("select AD from T where KAYITNO = 1")).toString(),
             QStringLiteral("x'; delete from T; --"));
}

void TestPlatform::serverErrorTextReachesCaller()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    try {
        // No table of that name was made, so the engine refuses the statement when it is prepared.
        exec(t.db(), QStringLiteral("select * from YOKTABLO"));
        QFAIL("no error");
    } catch (const DbError& e) {
        // The engine's words stay with the error; the user reads Turkish naming the table.
        QVERIFY2(e.serverText().contains(QStringLiteral("YOKTABLO")), qPrintable(e.serverText()));
        QVERIFY2(e.message().contains(QStringLiteral("tablo yok (YOKTABLO)")), qPrintable(e.message()));
        // Firebird's SQL code for an unknown table. The code is kept beside the texts, so a caller
        // can tell kinds of error apart without reading words.
        QCOMPARE(e.sqlCode(), -204L);
    }
}

void TestPlatform::generatorGivesNextValues()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    // The first number is not assumed; what counts is that the next call gives one more.
    const qint64 a = t.db().genId(QStringLiteral("AUTOINCT"));
    QCOMPARE(t.db().genId(QStringLiteral("AUTOINCT")), a + 1);
    // A generator's name is part of the statement text and cannot be bound as a value, so a name
    // that is no plain identifier has to be refused.
    QVERIFY_THROWS_EXCEPTION(DbError, t.db().genId(QStringLiteral("X; drop table T")));
}

void TestPlatform::unitOfWork_failedThirdStatementLeavesNothing()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Transaction& tr = t.db().defaultTransaction();
    QString shown;
    try {
        // The exception leaves this block before commit(), so the unit ends without it, and that
        // is what undoes the two rows that went in.
        UnitOfWork unit(tr);
        exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD) values (1, 'başlık')"));
        exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD) values (2, 'satır')"));
        // The third statement breaks the NOT NULL rule after two have succeeded, so there is work
        // to take back.
        exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD) values (NULL, 'patlar')"));  // NOT NULL key
        unit.commit();
    } catch (const DbError& e) {
        shown = e.message();
    }
    QVERIFY(!shown.isEmpty());
    // Read in the unit's own transaction: the first two rows are gone here as well, not just
    // hidden from others.
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T")).toInt(), 0);
    // Nothing is pending either: another connection sees no row after a commit.
    tr.commitWrites();
    // A second connection sees committed rows alone, which settles whether the failed unit left
    // anything behind for the commit above.
    auto other = t.connectAgain();
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select count(*) from T")).toInt(), 0);
    QVERIFY(!tr.isWriting());
    // The next unit goes through whole, and nothing of it stays open.
    {
        // The same transaction is used again, so a failed unit must not leave it unusable.
        UnitOfWork unit(tr);
        exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD) values (1, 'başlık')"));
        exec(t.db(), QStringLiteral("insert into T (KAYITNO, AD) values (2, 'satır')"));
        unit.commit();
    }
    QVERIFY(!tr.isWriting());
    // The other connection sees both rows without any further commit on this side.
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select count(*) from T")).toInt(), 2);
}

void TestPlatform::unitOfWork_nestedFailureDoomsOuter()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Transaction& tr = t.db().defaultTransaction();
    bool refused = false;
    try {
        UnitOfWork outer(tr);
        exec(t.db(), QStringLiteral("insert into T (KAYITNO) values (1)"));
        try {
            // The inner unit shares the outer one's transaction. Ending without its commit() dooms
            // the whole, since its row cannot be taken back apart from the outer row.
            UnitOfWork inner(tr);
            exec(t.db(), QStringLiteral("insert into T (KAYITNO) values (2)"));
            throw DbError(QStringLiteral("iç hata"));
        } catch (const DbError&) {
            // swallowed by a careless caller
        }
        // The caller has swallowed the inner error, so this commit() has to throw: it is the last
        // place where the failure can still be noticed.
        outer.commit();
    } catch (const DbError&) {
        refused = true;
    }
    QVERIFY(refused);
    // The row written before the inner unit is gone too, so no half of the work remains.
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T")).toInt(), 0);

    // A clean nested pair commits once, at the outer end.
    {
        UnitOfWork outer(tr);
        {
            UnitOfWork inner(tr);
            exec(t.db(), QStringLiteral("insert into T (KAYITNO) values (3)"));
            // The inner commit() reports success to the outer unit, and the outer one makes the
            // work lasting.
            inner.commit();
        }
        outer.commit();
    }
    auto other = t.connectAgain();
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select count(*) from T")).toInt(), 1);
}

void TestPlatform::openList_showsAnotherConnectionsCommitAfterRefresh()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 30);
    Dataset ds(t.db(), t.db().defaultTransaction());
    // A batch of 10 out of 30 rows leaves the list partly read, so the refresh meets a list that
    // is still open.
    ds.setBatchSize(10);
    ds.setSql(QStringLiteral("select * from T order by KAYITNO"));
    // Names the table and the key that post() writes by; a list that is just read needs neither.
    ds.setUpdateTable(QStringLiteral("T"), {QStringLiteral("KAYITNO")});
    ds.open();
    QVERIFY(!ds.isAllFetched());
    ds.setCurrentRow(4);

    auto other = t.connectAgain();
    {
        UnitOfWork unit(other->defaultTransaction());
        // One row is added and another deleted on the second connection, so the number of rows
        // stays 30 and the two locate() calls below are what tells the new list from the old.
        Query::exec(*other, other->defaultTransaction(),
                    QStringLiteral("insert into T (KAYITNO, AD) values (31, 'başka kullanıcı')"));
        Query::exec(*other, other->defaultTransaction(), QStringLiteral("delete from T where KAYITNO = 2"));
        unit.commit();
    }
    // refresh() reads the list again; fetchAll() then brings in the remaining batches, so that
    // rowCount() counts the whole list.
    ds.refresh();
    ds.fetchAll();
    QCOMPARE(ds.rowCount(), 30);
    QVERIFY(ds.locate(QStringLiteral("KAYITNO"), 31));
    QCOMPARE(ds.asString(QStringLiteral("AD")), QStringLiteral("başka kullanıcı"));
    QVERIFY(!ds.locate(QStringLiteral("KAYITNO"), 2));
    // A row of its own posted from the list reaches the other connection.
    QVERIFY(ds.locate(QStringLiteral("KAYITNO"), 5));
    // edit(), setValue() and post() form one change, and the post alone has to commit it: the
    // other connection reads the new text with no commit called here.
    ds.edit();
    ds.setValue(QStringLiteral("AD"), QStringLiteral("değişti"));
    ds.post();
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select AD from T where KAYITNO = 5"))
                 .toString(),
             QStringLiteral("değişti"));
}

void TestPlatform::openListsAndUnits_holdBackNoOldestSnapshot()
{
    // Lists left open while units of work commit, here and on another
    // connection: the engine's oldest snapshot keeps up with the commits,
    // so the garbage of every commit can be collected.
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 40);
    Database& db = t.db();
    std::vector<std::unique_ptr<Dataset>> lists;
    // Three lists, each with 5 of 40 rows read, stay open with more to fetch during all the
    // commits below.
    for (int i = 0; i < 3; ++i) {
        lists.push_back(std::make_unique<Dataset>(db, db.defaultTransaction()));
        lists.back()->setBatchSize(5);
        lists.back()->setSql(QStringLiteral("select * from T order by KAYITNO"));
        lists.back()->open();
        QVERIFY(!lists.back()->isAllFetched());
    }
    auto other = t.connectAgain();
    // Each round commits once here and once on the other connection, so the engine gives out at
    // least 80 transaction numbers while the lists are open.
    for (int i = 0; i < 40; ++i) {
        UnitOfWork unit(db.defaultTransaction());
        exec(db, QStringLiteral("update T set TUTAR = TUTAR + 1 where KAYITNO = :k"), {{QStringLiteral("k"), i + 1}});
        unit.commit();
        Query::exec(*other, other->defaultTransaction(), QStringLiteral("update T set AD = 'x' where KAYITNO = 1"));
        other->defaultTransaction().commitWrites();
    }
    // A fresh connection asks for the figures, apart from the two that did the work.
    auto monitor = t.connectAgain();
    // The difference between the next transaction and the oldest snapshot. A list that held its
    // snapshot would leave a gap of about 80 or more; the limit of 10 allows for the few
    // transactions open at the moment of asking.
    const QVariant gap =
        Query::scalar(*monitor, monitor->defaultTransaction(),
                      QStringLiteral("select MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT from MON$DATABASE"));
    QVERIFY2(gap.toInt() < 10, qPrintable(gap.toString()));
    // The lists read on where they were.
    for (auto& list : lists) {
        // Reading on must give the remaining 35 rows of each list, so the commits may neither
        // close a cursor nor lose its place.
        list->fetchAll();
        QCOMPARE(list->rowCount(), 40);
    }
}

void TestPlatform::listOpenedInsideUnit_keepsItsRowsAfterTheCommit()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Database& db = t.db();
    Dataset ds(db, db.defaultTransaction());
    ds.setBatchSize(10);
    ds.setSql(QStringLiteral("select * from T order by KAYITNO"));
    // Declared outside the unit's block, like the dataset, so both outlive the commit that ends
    // the unit.
    Query plain(db, db.defaultTransaction());
    {
        UnitOfWork unit(db.defaultTransaction());
        Query ins(db, db.defaultTransaction());
        ins.prepare(QStringLiteral("insert into T (KAYITNO, AD) values (:k, :ad)"));
        // 35 rows against a batch of 10, so the list opened below cannot have them all when the
        // commit comes.
        for (int i = 1; i <= 35; ++i) {
            ins.bind(QStringLiteral("k"), i);
            ins.bind(QStringLiteral("ad"), QStringLiteral("Satır %1").arg(i));
            ins.execute();
        }
        // Opened before the commit, the list has to see the unit's own rows that nobody else can
        // see yet.
        ds.open();
        plain.prepare(QStringLiteral("select KAYITNO from T order by KAYITNO"));
        plain.execute();
        // One row is read inside the unit, so the plain query's cursor is in the middle of its
        // rows at the commit.
        QVERIFY(plain.next());
        unit.commit();
    }
    QCOMPARE(ds.rowCount(), 10);
    // The 25 rows not yet read have to come after the commit, as if the unit had never ended.
    ds.fetchAll();
    QCOMPARE(ds.rowCount(), 35);
    QVERIFY(ds.last());
    QCOMPARE(ds.asString(QStringLiteral("AD")), QStringLiteral("Satır 35"));
    // Counting starts at 1 for the row read inside the unit; a total of 35 then means that none
    // was lost or read twice.
    int read = 1, last = 0;
    while (plain.next()) {
        ++read;
        last = plain.value(0).toInt();
    }
    QCOMPARE(read, 35);
    QCOMPARE(last, 35);
}

void TestPlatform::dataset_fetchesLazilyInBatches()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 250);
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setBatchSize(100);
    ds.setSql(QStringLiteral("select * from T order by KAYITNO"));
    ds.open();
    // Opening reads one batch; the other 150 rows wait on the server.
    QCOMPARE(ds.rowCount(), 100);
    QVERIFY(!ds.isAllFetched());
    QCOMPARE(ds.currentRow(), 0);
    // Field names are found in any case: the column is AD.
    QCOMPARE(ds.asString(QStringLiteral("ad")), QStringLiteral("Satır 1"));
    // Counting starts at 1 because open() already stands on the first row. next() fetches further
    // batches as it reaches the end of what is loaded: 100, 200, then 250.
    int visited = 1;
    while (ds.next()) ++visited;
    QCOMPARE(visited, 250);
    QVERIFY(ds.eof());
    QVERIFY(ds.isAllFetched());
    // After the last next() fails the dataset still stands on row 250, so its fields can be read
    // at the end.
    QCOMPARE(ds.asInteger(QStringLiteral("KAYITNO")), 250);
    QVERIFY(ds.first());
    QCOMPARE(ds.asInteger(QStringLiteral("KAYITNO")), 1);
}

void TestPlatform::dataset_longListKeepsEveryValueAcrossChunks()
{
    // Rows are kept packed, several thousand to a chunk: every value of a
    // list running over many chunks reads back as the database gives it,
    // NULLs, short and long texts, Turkish letters, amounts and dates alike.
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Query ins(t.db(), t.db().defaultTransaction());
    ins.prepare(
        QStringLiteral("insert into T (KAYITNO, AD, TUTAR, FIYAT, TARIH, KOD) values (:k, :ad, :t, :f, :d, :kod)"));
    const int n = 6000;
    for (int i = 1; i <= n; ++i) {
        ins.bind(QStringLiteral("k"), i);
        // Every seventh text is NULL. The others have 0 to 30 letters, up to the width of the
        // column; row 31 has 31 % 31 = 0 letters, an empty text that must not turn into NULL.
        ins.bind(QStringLiteral("ad"), i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Ş").repeated(i % 31)));
        // The NULLs fall on every fifth row here and on every third in KOD, so the columns' NULLs
        // combine differently from row to row.
        ins.bind(QStringLiteral("t"), i % 5 == 0 ? QVariant() : QVariant(i * 0.01));
        ins.bind(QStringLiteral("f"), i * 1.25);
        // The remainders vary the day and the hour independently, midnight included.
        ins.bind(QStringLiteral("d"), QDateTime(QDate(2020, 1, 1).addDays(i % 400), QTime(i % 24, 0)));
        ins.bind(QStringLiteral("kod"), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("K%1").arg(i % 100)));
        ins.execute();
    }
    t.db().defaultTransaction().commitWrites();
    const QString sql = QStringLiteral("select KAYITNO, AD, TUTAR, FIYAT, TARIH, KOD from T order by KAYITNO");
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(sql);
    ds.open();
    ds.fetchAll();
    QCOMPARE(ds.rowCount(), n);
    // A plain query over the same statement gives the values to compare with, so no list of
    // expected values has to be kept.
    Query direct(t.db(), t.db().defaultTransaction());
    direct.prepare(sql);
    direct.execute();
    for (int row = 0; direct.next(); ++row)
        for (int c = 0; c < 6; ++c) {
            const QVariant kept = ds.value(row, c), read = direct.value(c);
            // NULL is compared separately because a null string and an empty one count as equal in
            // Qt; the first comparison alone would miss the exchange.
            if (kept != read || kept.isNull() != read.isNull())
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3, read %4")
                                     .arg(row)
                                     .arg(c)
                                     .arg(kept.toString(), read.toString())));
        }
    // Closed, its memory waits for the next list.
    ds.close();
    // The bytes are counted for the whole program and not for one dataset, so this just asks that
    // something was given back for reuse.
    QVERIFY(RowStore::pooledBytes() > 0);
}

void TestPlatform::dataset_rowsWiderThan64KiBKeepTheirValues()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 3);
    Dataset ds(t.db(), t.db().defaultTransaction());
    // Three columns of 30,000 characters describe a row beyond 64 KiB.
    ds.setSql(
        QStringLiteral("select cast(AD as varchar(30000)), cast(null as varchar(30000)), "
                       "cast(AD || '-' as varchar(30000)), TUTAR from T order by KAYITNO"));
    ds.open();
    QCOMPARE(ds.rowCount(), 3);
    // The third row is read, so the two wide rows before it have to be stepped over correctly.
    QCOMPARE(ds.value(2, 0).toString(), QStringLiteral("Satır 3"));
    QVERIFY(ds.value(2, 1).isNull());
    QCOMPARE(ds.value(2, 2).toString(), QStringLiteral("Satır 3-"));
    // This amount lies behind 3 × 30,000 = 90,000 characters of text; a position kept in 16 bits,
    // which ends at 65,535, would point into the texts instead.
    QCOMPARE(ds.value(2, 3).toDouble(), 4.5);
}

void TestPlatform::database_pageBuffersReachTheEngine()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    const QString path = t.path();
    // The test's own connection is closed first, so that the attachment below opens the database
    // afresh with its own cache size.
    t.db().detach();
    Database db;
    ConnectParams p = TestDatabase::params();
    // Just this setting differs from the usual test parameters.
    p.pageBuffers = 3000;
    db.attach(path, p);
    db.defaultTransaction().ensureActive();
    // The monitoring table gives the size the engine really uses, so the value is followed past
    // the parameter block and not just up to it.
    QCOMPARE(scalar(db, QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")).toInt(), 3000);
}

void TestPlatform::dataset_insertEditDeleteAndEvents()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 2);
    // Sets the generator apart from the keys 1 and 2, so the next number, 101, can have come from
    // nowhere else.
    exec(t.db(), QStringLiteral("SET GENERATOR AUTOINCT TO 100"));
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(QStringLiteral("select * from T order by KAYITNO"));
    ds.setUpdateTable(QStringLiteral("T"), {QStringLiteral("KAYITNO")});
    // Names the field and the generator that fills it; the test never sets KAYITNO itself.
    ds.setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCT"));
    // Each handler below writes its name here, so the end of the test can compare the whole order
    // in one step.
    QStringList events;
    ds.beforeInsert = [&](Dataset&) { events << QStringLiteral("beforeInsert"); };
    // The place for a new row's starting values: setting a field from within the handler has to
    // work while the insert is still being set up.
    ds.onNewRecord = [&](Dataset& d) {
        events << QStringLiteral("onNewRecord");
        d.setValue(QStringLiteral("TUTAR"), 0.0);
    };
    ds.afterInsert = [&](Dataset&) { events << QStringLiteral("afterInsert"); };
    ds.beforePost = [&](Dataset&) { events << QStringLiteral("beforePost"); };
    ds.afterPost = [&](Dataset&) { events << QStringLiteral("afterPost"); };
    ds.beforeEdit = [&](Dataset&) { events << QStringLiteral("beforeEdit"); };
    ds.beforeDelete = [&](Dataset&) { events << QStringLiteral("beforeDelete"); };
    ds.afterDelete = [&](Dataset&) { events << QStringLiteral("afterDelete"); };
    ds.beforeCancel = [&](Dataset&) { events << QStringLiteral("beforeCancel"); };
    ds.open();

    ds.append();
    // The row is in the list but not yet in the database; it gets there with post().
    QCOMPARE(ds.state(), Dataset::State::Insert);
    ds.setValue(QStringLiteral("AD"), QStringLiteral("Yeni Çeşit"));
    ds.post();
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(ds.asInteger(QStringLiteral("KAYITNO")), 101);  // from the generator
    // The amount was never set by hand after append(), so 0 in the table shows that the value
    // given in onNewRecord was posted.
    QCOMPARE(scalar(t.db(), QStringLiteral("select TUTAR from T where AD = 'Yeni Çeşit'")).toDouble(), 0.0);

    ds.first();
    ds.edit();
    ds.setValue(QStringLiteral("TUTAR"), 99.25);
    // cancel() has to bring back the stored 1.5 in the list; nothing was sent to the database.
    ds.cancel();
    QCOMPARE(ds.asDouble(QStringLiteral("TUTAR")), 1.5);
    ds.edit();
    ds.setValue(QStringLiteral("TUTAR"), 99.25);
    ds.post();
    QCOMPARE(scalar(t.db(), QStringLiteral("select TUTAR from T where KAYITNO = 1")).toDouble(), 99.25);

    // Removes the row the dataset stands on, the one with the key 1. Three rows less one leave
    // two, both in the table and in the list.
    ds.remove();
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T")).toInt(), 2);
    QCOMPARE(ds.rowCount(), 2);
    // The twelve events by step: three for append, two for its post, two for the edit that was
    // cancelled, three for the edit that was posted and two for the removal.
    QCOMPARE(events,
             (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "beforePost", "afterPost", "beforeEdit",
                          "beforeCancel", "beforeEdit", "beforePost", "afterPost", "beforeDelete", "afterDelete"}));
}

void TestPlatform::dataset_formatSetBeforeOpenHoldsByFieldName()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 1);
    exec(t.db(), QStringLiteral("update T set TUTAR = 1234.5"));
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(QStringLiteral("select KAYITNO, AD, TUTAR from T"));
    // Set before the fields are known, as windows set them before they open the list.
    ds.setDisplayFormat(QStringLiteral("TUTAR"), QStringLiteral("#,##0.00"));
    ds.open();
    QCOMPARE(ds.displayText(QStringLiteral("TUTAR")), QStringLiteral("1.234,50"));
    // Another statement: the format follows its field, not its position.
    ds.setSql(QStringLiteral("select TUTAR, KAYITNO from T"));
    ds.open();
    QCOMPARE(ds.displayText(QStringLiteral("TUTAR")), QStringLiteral("1.234,50"));
    // The key has no format of its own and shows as a plain number.
    QCOMPARE(ds.displayText(QStringLiteral("KAYITNO")), QStringLiteral("1"));
}

void TestPlatform::dataset_beforePostAbortKeepsRowInInsert()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(QStringLiteral("select * from T"));
    ds.setUpdateTable(QStringLiteral("T"), {QStringLiteral("KAYITNO")});
    // Throwing from beforePost is how a window stops a post, for instance when a required field is
    // empty.
    ds.beforePost = [](Dataset&) { throw AbortOperation(); };
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KAYITNO"), 7);
    // The exception has to pass through post() to the caller, since code that follows a post must
    // not run as if the row had been saved.
    QVERIFY_THROWS_EXCEPTION(AbortOperation, ds.post());
    // The row stays open for correction with what was typed, and no statement has gone to the
    // database.
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(scalar(t.db(), QStringLiteral("select count(*) from T")).toInt(), 0);
    // Cancelling an insert takes the unposted row out of the list, which leaves it empty.
    ds.cancel();
    QCOMPARE(ds.rowCount(), 0);
}

void TestPlatform::dataset_locateAndFilter()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 300);
    Dataset ds(t.db(), t.db().defaultTransaction());
    // With 50 rows to a batch, row 275 is not loaded when locate() is called, so the search has to
    // fetch on by itself.
    ds.setBatchSize(50);
    ds.setSql(QStringLiteral("select * from T order by KAYITNO"));
    ds.open();
    // The stored text begins with a capital S, so the exact match would not find it.
    QVERIFY(ds.locate(QStringLiteral("AD"), QStringLiteral("satır 275"), Dataset::Match::CaseInsensitive));
    QCOMPARE(ds.asInteger(QStringLiteral("KAYITNO")), 275);
    // A text that no row has gives false once the rows run out; it is no error.
    QVERIFY(!ds.locate(QStringLiteral("AD"), QStringLiteral("yok")));
    // The filter is given the row's place in the unfiltered list and reads it with sourceValue().
    // value() counts the rows that passed, which are not known while the filter is at work.
    ds.setFilter([](const Dataset& d, int sourceRow) {
        return d.sourceValue(sourceRow, d.fieldIndex(QStringLiteral("KAYITNO"))).toInt() % 100 == 0;
    });
    // Fetching goes on under the filter, so rows that arrive later are tested too.
    ds.fetchAll();
    // Of 300 keys, 100, 200 and 300 pass.
    QCOMPARE(ds.rowCount(), 3);
    // Row 2 here is counted among the rows that passed, so it is the key 300 and not the third row
    // of the table.
    QCOMPARE(ds.value(2, ds.fieldIndex(QStringLiteral("KAYITNO"))).toInt(), 300);
    ds.clearFilter();
    // The rows held back were never thrown away: clearing the filter shows them without opening
    // the list again.
    QCOMPARE(ds.rowCount(), 300);
}

void TestPlatform::dataset_postIsVisibleToOtherConnection()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(QStringLiteral("select * from T"));
    ds.setUpdateTable(QStringLiteral("T"), {QStringLiteral("KAYITNO")});
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KAYITNO"), 1);
    // No unit of work and no commit around it: a post standing alone has to be lasting by itself.
    ds.post();
    auto other = t.connectAgain();
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select count(*) from T")).toInt(), 1);
}

void TestPlatform::model_fetchesAsViewScrolls()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 120);
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setBatchSize(50);
    ds.setSql(QStringLiteral("select KAYITNO, TUTAR from T order by KAYITNO"));
    ds.open();
    // The format is set after opening and before the model is made; the model asks the dataset for
    // the shown text, so it follows.
    ds.setDisplayFormat(QStringLiteral("TUTAR"), QStringLiteral("#,##0.00"));
    DatasetModel model(&ds);
    QCOMPARE(model.rowCount(), 50);
    QCOMPARE(model.columnCount(), 2);
    // The empty index stands for the root, where the rows of a table model hang. A view asks this
    // as it nears the last row.
    QVERIFY(model.canFetchMore({}));
    // Each call brings one batch: from 50 to 100 rows, then the remaining 20.
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 100);
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 120);
    QVERIFY(!model.canFetchMore({}));
    // The last row, index 119, holds 120 × 1.5 = 180, shown in the dataset's format and not as a
    // raw number.
    QCOMPARE(model.data(model.index(119, 1)).toString(), QStringLiteral("180,00"));
    // This role gives the field's name in the database, where the usual header text would be a
    // caption made for the reader.
    QCOMPARE(model.headerData(1, Qt::Horizontal, DatasetModel::FieldNameRole).toString(), QStringLiteral("TUTAR"));
}

namespace {
// Filled by keepWarning() and cleared before each capture. It is global because a Qt message
// handler is a plain function and cannot carry a list of its own.
QStringList g_warnings;
// Keeps warnings and lets other messages drop; nothing is passed on to the earlier handler while
// this one is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg) g_warnings << message;
}
}  // namespace

// A list open again under a view that stands on a cell: the view heard of the new rows as appended before it
// heard of the new list, and Qt said "endInsertRows: Invalid index" for the cell it moved past the rows.
void TestPlatform::model_reopenedDatasetHadEndInsertRowsInvalidIndex()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 20);
    Dataset ds(t.db(), t.db().defaultTransaction());
    ds.setSql(QStringLiteral("select KAYITNO, TUTAR from T order by KAYITNO"));
    ds.open();
    DatasetModel model(&ds);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // A persistent index stands in for the view's current cell: the model has to keep it up to
    // date, as it would for a view.
    const QPersistentModelIndex cell(model.index(12, 1));
    QVERIFY(cell.isValid());
    g_warnings.clear();
    // The handler is in force around the reopening alone, so warnings from the setup or from later
    // checks do not count.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // The new statement gives five rows (16 to 20) and one column, so the cell at row 12, column 1
    // has no place in it.
    ds.setSql(QStringLiteral("select KAYITNO from T where KAYITNO > 15 order by KAYITNO"));
    ds.open();
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    // The new list has to be announced as a reset. Reported as inserted rows, it would be added to
    // rows the view still believes in.
    QCOMPARE(inserted.count(), 0);
    QVERIFY(reset.count() > 0);
    QCOMPARE(model.rowCount(), ds.rowCount());
    QCOMPARE(model.columnCount(), 1);
    // A reset invalidates persistent indexes, so nobody goes on using a cell of the old list.
    QVERIFY(!cell.isValid());
}

void TestPlatform::databaseMadeByIsqlOpens()
{
    // The database is made by Firebird's own command-line tool instead of TestDatabase, so opening
    // it does not depend on how this program creates one.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("ISQL.GDB"));
    QFile script(QDir(dir.path()).filePath(QStringLiteral("make.sql")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The dialect is set before CREATE DATABASE because the new database takes it over. With it,
    // DATE holds the time that is checked at the end.
    QByteArray sql =
        "SET SQL DIALECT 1;\nCREATE DATABASE '" + path.toLocal8Bit() +
        "' USER 'SYSDBA' PASSWORD 'x' DEFAULT CHARACTER SET WIN1254;\n"
        "CREATE TABLE FIRMALAR (FIRMA_KODU INTEGER NOT NULL, FIRMA_ADI VARCHAR(60), BAKIYE DOUBLE PRECISION, "
        "KAYIT_TARIHI DATE);\n"
        "SET NAMES WIN1254;\n";
    // The insert is written in WIN1254 bytes, the character set the tool is told to expect; in
    // UTF-8 the Turkish letters of the name would be stored wrong.
    sql +=
        cp1254::encode(QStringLiteral("INSERT INTO FIRMALAR VALUES (1, 'Şahin Güneş Ltd.', 1250.5, '2020-05-17 "
                                      "08:30:00');\ncommit;\n"));
    script.write(sql);
    script.close();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1254"),
                                           QStringLiteral("-i"), script.fileName()});
    // Up to a minute is allowed. The result is also false when the program could not be started,
    // so a machine without the tool fails here.
    QVERIFY(isql.waitForFinished(60000));
    // The tool's exit code is not relied on; the database file has to be there, and on failure the
    // tool's own error text is shown.
    QVERIFY2(QFile::exists(path), isql.readAllStandardError().constData());

    Database db;
    db.attach(path, TestDatabase::params());
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral("select FIRMA_ADI, BAKIYE, KAYIT_TARIHI from FIRMALAR"));
    q.execute();
    QVERIFY(q.next());
    // Text, amount and date with time are read through the ordinary query path, as for a database
    // the program made.
    QCOMPARE(q.value(0).toString(), QStringLiteral("Şahin Güneş Ltd."));
    QCOMPARE(q.value(1).toDouble(), 1250.5);
    QCOMPARE(q.value(2).toDateTime(), QDateTime(QDate(2020, 5, 17), QTime(8, 30)));
}

// In the patterns the comma asks for grouping and the point marks the decimals; the text comes out
// the Turkish way, with a point between thousands and a comma before the decimals.
void TestPlatform::displayFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 1234.5 << "#,##0.00"
                             << "1.234,50";
    QTest::newRow("million") << 1234567.891 << "#,##0.00"
                             << "1.234.567,89";
    QTest::newRow("negative") << -250.0 << "#,##0.00"
                              << "-250,00";
    // A fraction always shows its whole part, never ",00" or ",50".
    QTest::newRow("zero hashes") << 0.0 << "#,###.00"
                                 << "0,00";
    // A "#" after the point shows a digit if there is one, so 0.5 gives "0,5" and not "0,50".
    QTest::newRow("fraction hashes") << 0.5 << "#,###.##"
                                     << "0,5";
    QTest::newRow("small hashes") << 12.5 << "#,###.00"
                                  << "12,50";
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. The number has to be rounded as it is written.
    QTest::newRow("half away") << 2.675 << "0.00"
                               << "2,68";
    QTest::newRow("thousands") << 1234567.6 << "#,##0"
                               << "1.234.568";
    QTest::newRow("plain") << 7.125 << ""
                           << "7,125";
    // Four zeros ask for at least four digits: 12 becomes 0012, and the grouping sets a point
    // before the last three.
    QTest::newRow("zeros in front, grouped") << 12.0 << "0,000"
                                             << "0.012";
    QTest::newRow("fraction only") << 0.4 << "#.##"
                                   << "0,4";
    QTest::newRow("negative below one") << -0.5 << "#,##0.00"
                                        << "-0,50";
    // Rounded to two places nothing is left of -0.001, so the minus sign goes too; "-0,00" must
    // not appear.
    QTest::newRow("negative rounding to zero") << -0.001 << "#,##0.00"
                                               << "0,00";
    // The zeros of a whole number are digits of its value and stay when there are no decimals to
    // show.
    QTest::newRow("ten thousand, no decimals") << 10000.0 << "#,##0"
                                               << "10.000";
}

void TestPlatform::displayFormats()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(displayformat::formatNumber(value, pattern), text);
}

void TestPlatform::dateTimeFormats_data()
{
    // Dates and times shown by the display patterns windows and layouts
    // write; a pattern of numbers leaves a date in its short form.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // Month 3 and minute 7 differ, so a pattern that mistakes one for the other shows it.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("time of a date-time, hh:nn") << QVariant(afternoon) << "hh:nn"
                                                << "14:07";
    // "mm" is the month by itself but means the minutes after an hour: 07 here, not 03.
    QTest::newRow("minutes after the hour, hh:mm") << QVariant(afternoon) << "hh:mm"
                                                   << "14:07";
    // Capitals mean the same as small letters, and the rule for minutes after the hour holds for
    // them too.
    QTest::newRow("seconds") << QVariant(afternoon) << "HH:MM:SS"
                             << "14:07:09";
    // Both meanings in one pattern: "mm" after the day is the month, and "nn" is always the
    // minutes.
    QTest::newRow("date and time") << QVariant(afternoon) << "dd.mm.yyyy hh:nn"
                                   << "05.03.2024 14:07";
    QTest::newRow("capitals of a date") << QVariant(afternoon) << "DD.MM.YYYY"
                                        << "05.03.2024";
    QTest::newRow("month after a date") << QVariant(afternoon) << "mm/yy"
                                        << "03/24";
    // Text between quotes is shown as it is, without its letters being read as parts of a date.
    QTest::newRow("quoted text") << QVariant(afternoon) << "\"Saat\" hh"
                                 << "Saat 14";
    // A pattern that asks for the time shows midnight as 00:00; the rule that leaves midnight out
    // belongs to the empty pattern.
    QTest::newRow("midnight by a time pattern") << QVariant(midnight) << "hh:nn"
                                                << "00:00";
    QTest::newRow("a date alone") << QVariant(QDate(2024, 3, 5)) << "dd.mm.yyyy"
                                  << "05.03.2024";
    QTest::newRow("a time alone") << QVariant(QTime(9, 5)) << "hh:nn"
                                  << "09:05";
    // With no pattern the time follows the date when there is one; the next row shows it left out
    // at midnight, which is how a date without a time is stored.
    QTest::newRow("no pattern, time shown") << QVariant(afternoon) << ""
                                            << "05.03.2024 14:07:09";
    QTest::newRow("no pattern, midnight") << QVariant(midnight) << ""
                                          << "05.03.2024";
    QTest::newRow("number pattern on a date") << QVariant(midnight) << "#,##0.00"
                                              << "05.03.2024";
    // The same entry point formats numbers too, so a value that is no date must still take its
    // number pattern.
    QTest::newRow("number keeps its pattern") << QVariant(1234.5) << "#,##0.00"
                                              << "1.234,50";
    // A duration kept as a date reads as its days, not as a day of 1899.
    QTest::newRow("elapsed days") << QVariant(QDateTime(QDate(1899, 12, 31), QTime(0, 0))) << "gün"
                                  << "1";
}

void TestPlatform::dateTimeFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(displayformat::formatValue(value, pattern), text);
}

// Each row gives a column's name as the schema writes it and the heading expected for it. The
// names are in capitals without Turkish letters and often joined, so the words have to be
// recognised before they can be spelt.
void TestPlatform::columnCaption_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    // Names are read as the words they are made of, spelt in Turkish.
    QTest::newRow("date") << "TARIH"
                          << "Tarih";
    QTest::newRow("account") << "CARIKOD"
                             << "Cari Kod";
    QTest::newRow("words") << "FIRMA_ADI"
                           << "Firma Adı";
    // Nothing marks where one word ends: KASAADI has to be divided into KASA and ADI by knowing
    // the words.
    QTest::newRow("joined words") << "KASAADI"
                                  << "Kasa Adı";
    QTest::newRow("company") << "SIRKETKODU"
                             << "Şirket Kodu";
    // KDV is an abbreviation and keeps its capitals, while the word joined to it does not.
    QTest::newRow("rate") << "KDVORANI"
                          << "KDV Oranı";
    QTest::newRow("three words") << "DOVIZPARABIRIMI"
                                 << "Döviz Para Birimi";
    // Digits at the end are set apart from the word before them.
    QTest::newRow("number apart") << "ACIKLAMA2"
                                  << "Açıklama 2";
    QTest::newRow("own or endorsed") << "KENDICIRO"
                                     << "Kendi Ciro";
    // The money lists' columns read as words, Turkish letters and all.
    QTest::newRow("dollar amount") << "DOLARTUTARI"
                                   << "Dolar Tutarı";
    // DURUMU ends in MU, which could pass for the question particle, yet it has to stay one word.
    QTest::newRow("counter account") << "KARSIHESAPDURUMU"
                                     << "Karşı Hesap Durumu";
    QTest::newRow("identity number") << "TCKIMLIKNO"
                                     << "TC Kimlik No";
    QTest::newRow("part payment day") << "KISMIODEMETARIHI"
                                      << "Kısmi Ödeme Tarihi";
    QTest::newRow("surcharge taken") << "ALINANVADEFARKI"
                                     << "Alınan Vade Farkı";
    QTest::newRow("way of working") << "ISLEMSEKLI"
                                    << "İşlem Şekli";
    QTest::newRow("outcome") << "SONUC"
                             << "Sonuç";
    QTest::newRow("changed on") << "DEGISTIRMETARIHI"
                                << "Değiştirme Tarihi";
    QTest::newRow("bank card") << "IBANNO"
                               << "IBAN No";
    QTest::newRow("commission") << "KOMISYONORANI"
                                << "Komisyon Oranı";
    QTest::newRow("bank inflow") << "GELEN"
                                 << "Gelen";
    QTest::newRow("announcement's author") << "DUYURUYUOLUSTURAN"
                                           << "Duyuruyu Oluşturan";
    // VNO says nothing when divided into parts, so its heading belongs to the name as a whole.
    QTest::newRow("a name of its own") << "VNO"
                                       << "Vergi No";
    // The invoice lists showed these merely capitalised ("Alimvadetarihi", "Istenenkarorani").
    QTest::newRow("purchase due date") << "ALIMVADETARIHI"
                                       << "Alım Vade Tarihi";
    QTest::newRow("wanted profit rate") << "ISTENENKARORANI"
                                        << "İstenen Kar Oranı";
    QTest::newRow("wanted discount rate") << "ISTENENISKONTOORANI"
                                          << "İstenen İskonto Oranı";
    QTest::newRow("make a delivery note") << "IRSALIYEOLUSTUR"
                                          << "İrsaliye Oluştur";
    QTest::newRow("invoice number series") << "FATURANOSERISI"
                                           << "Fatura No Serisi";
    // The schema's own misspelling, OARANI, must not reach the heading.
    QTest::newRow("misspelt purchase discount") << "ALISISKONTOOARANI"
                                                << "Alış İskonto Oranı";
    // The name can be divided as KART and UTARI or as KAR and TUTARI. Taking the longest first
    // word leaves a rest that is no word, so the division has to suit the whole name.
    QTest::newRow("profit amount, not a card") << "KARTUTARI"
                                               << "Kar Tutarı";
    QTest::newRow("special tax amount") << "OTVTUTARI"
                                        << "ÖTV Tutarı";
    // The heading takes the correct form "Adedi" although the column spells it ADETI.
    QTest::newRow("instalment count") << "TAKSITADETI"
                                      << "Taksit Adedi";
    // Names that were only capitalised ("Gumrugu", "Fkesildimi", "Oda1m2"): read as words.
    QTest::newRow("Turkish letters of a one-word name") << "GUMRUGU"
                                                        << "Gümrüğü";
    // Digits divide the name in the middle as well, and M2 after a number is the unit and not a
    // letter with a number.
    QTest::newRow("numbers inside a name") << "ODA1M2"
                                           << "Oda 1 m²";
    // A single letter stands for a whole word here, and the question particle at the end is
    // written apart.
    QTest::newRow("shortened to a letter") << "FKESILDIMI"
                                           << "Fatura Kesildi mi";
    QTest::newRow("misspelt in the schema") << "MSUTERIEMAIL"
                                            << "Müşteri E-Posta";
    QTest::newRow("tax office inside a name") << "TASIYICIVDAIRESI"
                                              << "Taşıyıcı Vergi Dairesi";
    // The question particle follows the last vowel before it.
    QTest::newRow("particle after i") << "FATURAKESILDIMI"
                                      << "Fatura Kesildi mi";
    // The vowel before the particle comes from the word as spelt in Turkish: "Yapıldı" ends in a
    // dotless ı, which gives "mı", though the column name has a plain I.
    QTest::newRow("particle after ı") << "ISLEMYAPILDIMI"
                                      << "İşlem Yapıldı mı";
    QTest::newRow("particle after u") << "FATURASIOLDUMU"
                                      << "Faturası Oldu mu";
    QTest::newRow("particle after ü") << "ISDUZGUNMU"
                                      << "İş Düzgün mü";
    // KONU and MU would both be known, but the name is one word and must not be read as a
    // question.
    QTest::newRow("a word, not a particle") << "KONUMU"
                                            << "Konumu";
    // A name of unknown words: capitalised; column names are ASCII, their I an i, never a dotless ı.
    QTest::newRow("unknown") << "ZIRXVIL"
                             << "Zirxvil";
    // Letters already Turkish stay as they are, and the capitals after the first become small by
    // Turkish rules.
    QTest::newRow("Turkish letters kept") << "ÜNVAN_ŞEKLİ"
                                          << "Ünvan Şekli";
    // Doubled and trailing underscores leave no extra blanks in the heading.
    QTest::newRow("blanks of doubled underscores") << "KAYIT__NO_"
                                                   << "Kayıt No";
    QTest::newRow("capital İ first") << "İL"
                                     << "İl";
    // An empty name gives an empty heading, so a column without one does no harm.
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlatform::columnCaption()
{
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QCOMPARE(displayformat::columnCaption(field), caption);
}

// The flag is true when the whole name was recognised, and false when the heading is just the name
// with a capital letter.
void TestPlatform::captionInWords_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inWords");
    QTest::newRow("words of the list") << "KASAADI" << true;
    QTest::newRow("a name known whole") << "DOVIZLITURAR" << true;
    QTest::newRow("a number apart") << "ACIKLAMA2" << true;
    // A part made of digits alone does not count as an unknown word.
    QTest::newRow("a number alone") << "ADRES_2" << true;
    QTest::newRow("unknown") << "ZIRXVIL" << false;
    // One part that is not recognised is enough for false, even beside one that is.
    QTest::newRow("one unknown part") << "KASA_ZIRXVIL" << false;
    QTest::newRow("empty") << "" << false;
}

// The heading check tells a name read as words from one only capitalised.
void TestPlatform::captionInWords()
{
    QFETCH(QString, field);
    QFETCH(bool, inWords);
    QCOMPARE(displayformat::captionInWords(field), inWords);
}

// Halves go away from zero and are judged by the number as written in decimal, not by the binary
// value, which for 2.675 or 1.005 lies on one side of the half.
void TestPlatform::roundHalfAway_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("100.125") << 100.125 << 2 << 100.13;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    // Away from zero means -0.5 gives -1, where rounding upward would give 0.
    QTest::newRow("-0.5") << -0.5 << 0 << -1.0;
    QTest::newRow("-2.345") << -2.345 << 2 << -2.35;
    // A number that already fits the places asked for must come back unchanged.
    QTest::newRow("7.695 at 3") << 7.695 << 3 << 7.695;
    QTest::newRow("0.0049") << 0.0049 << 2 << 0.0;
    QTest::newRow("big") << 1234567.895 << 2 << 1234567.9;
    QTest::newRow("fifteen digits") << 123456789012.345 << 2 << 123456789012.35;
    // The rounding carries through both nines into the whole part, which gains a digit.
    QTest::newRow("carry into a new digit") << 9.995 << 2 << 10.0;
    QTest::newRow("tiny") << 1e-7 << 2 << 0.0;
    // From 10^10 up the exact decimal decides: a 15-digit cut made these halves.
    QTest::newRow("1e10 just under a half") << 10000000000.00499 << 2 << 10000000000.0;
    // Cut to 15 digits the fraction .1249 becomes .125, which would go up to .13. Taken as written
    // it is below the half and goes down to .12.
    QTest::newRow("1e11 just under a half") << 123456789012.1249 << 2 << 123456789012.12;
    // This fraction, .125, is exact in binary as well, so it is a true half and goes up.
    QTest::newRow("1e10 half") << 12345678901.125 << 2 << 12345678901.13;
    QTest::newRow("1e12 negative half") << -1234567890123.005 << 2 << -1234567890123.01;
}

void TestPlatform::toKurus_saturatesBeyondItsRange()
{
    // The amount is 1234567890112.5 kuruş, a half, which goes away from zero to ...113.
    QCOMPARE(nor::toKurus(12345678901.125), Q_INT64_C(1234567890113));
    // Half a kuruş below zero becomes -1 and not 0.
    QCOMPARE(nor::toKurus(-0.005), Q_INT64_C(-1));
    // A wrapped conversion made a huge debit a credit.
    QVERIFY(nor::toKurus(1e300) > 0);
    // The negative end has to hold as well: whatever the limit is, the sign of the amount
    // survives.
    QVERIFY(nor::toKurus(-1e300) < 0);
}

// Lists and boxes showed figures as they came ("1250,75", "0,2352941176",
// "Adet 2,00", a rate "40" beside "39,8", a time as a date): a column with no
// format of a window's shows by its kind, read from its name and type.
void TestPlatform::eachColumnShowsByItsKind_data()
{
    // The rows give a column's name, its SQL type, the value as text for the insert, and what a
    // list should show for it.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << "TUTAR"
                            << "double precision"
                            << "1250.75"
                            << "1.250,75";
    QTest::newRow("whole amount") << "GENELTOPLAM"
                                  << "double precision"
                                  << "4250"
                                  << "4.250,00";
    // The sign stays in front of the grouped figure.
    QTest::newRow("balance") << "BAKIYE"
                             << "double precision"
                             << "-1234567.5"
                             << "-1.234.567,50";
    // A price keeps up to four decimals, since two would turn 0,2353 into 0,24 and no longer give
    // the line's amount.
    QTest::newRow("price") << "BIRIMFIYATI"
                           << "double precision"
                           << "0.2352941176"
                           << "0,2353";
    QTest::newRow("quantity") << "MIKTAR"
                              << "double precision"
                              << "20.2"
                              << "20,20";
    // A rate shows at least two decimals; the next row shows that it may have up to four. Together
    // they keep "40,00" and "39,8123" readable in one column.
    QTest::newRow("rate") << "USDKURU"
                          << "double precision"
                          << "40"
                          << "40,00";
    QTest::newRow("rate with places") << "EUROKURU"
                                      << "double precision"
                                      << "39.8123"
                                      << "39,8123";
    QTest::newRow("vat rate") << "KDVORANI"
                              << "double precision"
                              << "18"
                              << "18,00";
    // A count is stored as a double like an amount, so the name alone tells that it should show no
    // decimals.
    QTest::newRow("count") << "ADET"
                           << "double precision"
                           << "2"
                           << "2";
    QTest::newRow("days") << "VADEGUN"
                          << "double precision"
                          << "30"
                          << "30";
    // Record numbers are shown plain even from a double column: no decimals and no grouping.
    QTest::newRow("record number") << "SIPARISKAYITNO"
                                   << "double precision"
                                   << "1"
                                   << "1";
    // The integer type alone does not bring grouping, so the key 1250 does not turn into 1.250.
    QTest::newRow("integer key") << "FIRMA_KODU"
                                 << "integer"
                                 << "1250"
                                 << "1250";
    QTest::newRow("date") << "ISLEMTARIHI"
                          << "date"
                          << "2026-12-17 00:00:00"
                          << "17.12.2026";
    // Date and time share one SQL type; the name decides that this column shows its time and
    // leaves the day out.
    QTest::newRow("time") << "SEVKSAATI"
                          << "date"
                          << "2026-12-17 14:30:00"
                          << "14:30";
    // The text looks like a number but is stored as text, so it stays exactly as typed.
    QTest::newRow("text") << "ACIKLAMA"
                          << "varchar(20)"
                          << "1250.75"
                          << "1250.75";
}

void TestPlatform::eachColumnShowsByItsKind()
{
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestDatabase t(TestDatabase::Kind::Empty);
    Transaction& tr = t.db().defaultTransaction();
    // The names come from the test's own table above.
    // The buying and selling figures of the exchange-rate table are rates.
    const QString table = column == QLatin1String("ALISTUTARI") ? QStringLiteral("KURTAKIBI") : QStringLiteral("K");
    // OTHER is there in each table to carry a format given by hand, beside the tested column that
    // has none.
    Query::exec(t.db(), tr, QStringLiteral("create table %1 (%2 %3, OTHER double precision)").arg(table, column, type));
    // The table has to be committed before a row can be inserted into it.
    tr.commitWrites();
    // The value goes in as a quoted text for each type, and the engine converts it to the column's
    // own.
    Query::exec(t.db(), tr,
                QStringLiteral("insert into %1 (%2, OTHER) values ('%3', 1250.75)").arg(table, column, stored));
    tr.commitWrites();
    Dataset ds(t.db(), tr);
    // A window's own format wins over the kind, given before or after the list is read.
    ds.setDisplayFormat(QStringLiteral("OTHER"), QStringLiteral("#,##0.##"));
    ds.setSql(QStringLiteral("select * from %1").arg(table));
    ds.open();
    QCOMPARE(ds.displayText(column), shown);
    // The given format allows up to two decimals and groups the thousands: 1250.75 shows as
    // 1.250,75.
    QCOMPARE(ds.displayText(QStringLiteral("OTHER")), QStringLiteral("1.250,75"));
    // The list shows what the dataset does; a box or message the same through formatField.
    DatasetModel model(&ds);
    // Column 0 is the tested one, as it was created first and the list selects all columns.
    QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    // formatField() is given the field's name and its value but no table, so it is compared where
    // the name alone decides.
    if (table == QLatin1String("K")) QCOMPARE(displayformat::formatField(column, ds.value(column)), shown);
}

void TestPlatform::parseNumber_refusesWhatNoColumnKeeps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // With a comma present, the points are read as separators of thousands.
    QTest::newRow("turkish") << "1.234,50" << true << 1234.5;
    // Without a comma, a single point before one digit is the decimal point, so this gives the
    // same 1234.5 as the row above.
    QTest::newRow("plain") << "1234.5" << true << 1234.5;
    QTest::newRow("negative") << "-12,5" << true << -12.5;
    // The largest number accepted: thirteen digits and two decimals. The "ten trillion" row below
    // is just past it and is refused.
    QTest::newRow("largest") << "9.999.999.999.999,99" << true << 9999999999999.99;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "iki" << false << 0.0;
    // The usual conversions from text accept "nan" and "inf" as numbers; here they have to be
    // refused, in capitals or not, because a later sum would be spoilt by them.
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("-infinity") << "-infinity" << false << 0.0;
    QTest::newRow("1e300") << "1e300" << false << 0.0;
    QTest::newRow("ten trillion") << "10000000000000" << false << 0.0;
    // A number followed by anything else is refused as a whole, not read as far as it goes.
    QTest::newRow("digits and letters") << "12a" << false << 0.0;
}

void TestPlatform::parseNumber_refusesWhatNoColumnKeeps()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The flag starts as the opposite of what is expected, so a parser that never sets it fails in
    // both kinds of row.
    bool parsed = !ok;
    // Refused text has to give 0 as well as the cleared flag.
    QCOMPARE(displayformat::parseNumber(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

void TestPlatform::roundHalfAway()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    // The namespace is written out because this method has the same name and would otherwise be
    // found first.
    QCOMPARE(nor::roundHalfAway(value, decimals), rounded);
}

// The amount is first rounded to the kuruş, then multiplied by the rate, and the product is
// rounded again; the expected figures follow that order.
void TestPlatform::moneyAtRate_oneFigureWhicheverWayTheRateIsKept_data()
{
    QTest::addColumn<double>("amount");  ///< in the foreign currency, as computed
    QTest::addColumn<double>("rate");    ///< TL for one unit
    QTest::addColumn<double>("tl");      ///< its TL value: the amount to the kuruş at the rate, to the kuruş
    // A TL line of 11,92 in a USD invoice at 42,50 is 0,28 USD: its TL value
    // is 11,90 whether the line keeps the rate as 42,50 or as 1 ÷ 42,50.
    QTest::newRow("0,2805 USD at 42,50") << 0.2805 << 42.5 << 11.90;
    // 8.325 becomes 8.33, and 8.33 × 42.5 = 354.025 goes up to 354.03. Without the first rounding
    // it would be 353.81.
    QTest::newRow("8,325 USD at 42,50: the half goes up") << 8.325 << 42.5 << 354.03;
    QTest::newRow("2,675 at 1") << 2.675 << 1.0 << 2.68;
    // -0.125 becomes -0.13, and -0.13 × 42.5 = -5.525 becomes -5.53: both halves go away from
    // zero, so a credit mirrors the debit of the same size.
    QTest::newRow("a credit: halves away from zero") << -0.125 << 42.5 << -5.53;
    QTest::newRow("EURO at 49,00") << 10.59 << 49.0 << 518.91;
}

void TestPlatform::moneyAtRate_oneFigureWhicheverWayTheRateIsKept()
{
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(double, tl);
    QCOMPARE(nor::atRate(amount, rate), tl);
    // The same rate given as its inverse: 1 ÷ 42.5 has no exact form in binary, and the tiny error
    // it brings must not tip a half the other way.
    QCOMPARE(nor::byRate(amount, 1.0 / rate), tl);
    QCOMPARE(*nor::Money::of(amount, QStringLiteral("USD"), rate).inTl(), tl);
    // Back: the TL value at the rate gives the amount to the cent.
    QCOMPARE(nor::byRate(tl, rate), nor::roundMoney(amount));
    // A rate of zero gives 0 and no division, so a line without a rate cannot produce an infinite
    // amount.
    QCOMPARE(nor::byRate(tl, 0.0), 0.0);
}

void TestPlatform::passwordHash_verifiesOnlyTheRightPassword()
{
    const QString h = PasswordHash::make(QStringLiteral("Gizli şifre"), 1000);
    QVERIFY(PasswordHash::isHash(h));
    // The stored text must not carry any readable piece of the password.
    QVERIFY(!h.contains(QStringLiteral("Gizli")));
    QVERIFY(PasswordHash::verify(QStringLiteral("Gizli şifre"), h));
    // One letter's case is enough for a refusal.
    QVERIFY(!PasswordHash::verify(QStringLiteral("gizli şifre"), h));
    // Two hashes of one password differ, so equal passwords cannot be spotted in the table, and a
    // password is checked through verify() and never by comparing hashes.
    QVERIFY(PasswordHash::make(QStringLiteral("a"), 1000) != PasswordHash::make(QStringLiteral("a"), 1000));
}

void TestPlatform::engineErrorsReachTheUserInTurkish_data()
{
    // Each row has a statement the engine refuses, the whole sentence the user should read and a
    // word that the engine's own text has to contain.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("serverSays");
    // Relies on the unique index made in the test and on row 1 being there already.
    QTest::newRow("a key stored twice") << "insert into T (KAYITNO, AD) values (1, 'ikinci')"
                                        << "Aynı anahtar değeri başka bir kayıtta var; kayıt yapılmadı."
                                        << "UNIQUE";
    // KOD is CHAR(6) and the text has 16 characters. The message names neither column nor length.
    QTest::newRow("a text longer than its column") << "update T set KOD = 'ÇOK UZUN BİR KOD' where KAYITNO = 1"
                                                   << "Bir alanın değeri alanın uzunluğuna sığmıyor; kayıt yapılmadı."
                                                   << "truncation";
    QTest::newRow("an empty column that must be filled")
        << "insert into T (KAYITNO, AD) values (null, 'boş')"
        << "Boş bırakılamayan bir alan boş ya da bir alanın değeri geçersiz; kayıt yapılmadı."
        << "validation";
    // T has no ISNO column. Its name reaches the sentence in brackets, so the user can pass it on.
    QTest::newRow("a column an older database lacks")
        << "update T set ISNO = 'İ-1' where KAYITNO = 1"
        << "Veritabanında programın kullandığı bir alan ya da tablo yok (ISNO): veritabanı programın sürümünden eski. "
           "Programı yeniden başlatınız; açılıştaki güncelleme eksikleri tamamlar."
        << "ISNO";
}

void TestPlatform::engineErrorsReachTheUserInTurkish()
{
    // The engine answers in English ("Column unknown ISNO"): the user reads
    // Turkish, and the engine's words stay with the error for the log.
    QFETCH(QString, statement);
    QFETCH(QString, shown);
    QFETCH(QString, serverSays);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Transaction& tr = t.db().defaultTransaction();
    // The index is made and committed while the table is still empty, before the row that the
    // first case collides with.
    t.db().executeImmediate(tr, QStringLiteral("CREATE UNIQUE INDEX T_KAYITNO ON T (KAYITNO)"));
    tr.commitWrites();
    fillRows(t.db(), 1);
    try {
        Query::exec(t.db(), tr, statement);
        // A statement that succeeds fails the test, since each row is meant to be refused.
        QFAIL("the engine took the statement");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), shown);
        // Code that catches the error as a standard exception has to show the same sentence, here
        // as UTF-8 bytes.
        QCOMPARE(QString::fromUtf8(e.what()), shown);
        // The word is looked for in either case, as the engine's spelling is not what is tested.
        QVERIFY2(e.serverText().contains(serverSays, Qt::CaseInsensitive), qPrintable(e.serverText()));
    }
    // The refused statement may have left the transaction writing; this ends it before the
    // database is taken down.
    tr.rollbackWrites();
}

void TestPlatform::aDatabaseNeverOpenedIsSaidInTurkish()
{
    // A database the start could not open (a second copy on an embedded
    // file, a wrong path) leaves the login without a connection: signing in
    // then reads the engine's "invalid database handle" unless said in Turkish.
    Database db;
    try {
        // RDB$DATABASE is a system table of each Firebird database, so the statement itself is
        // sound and the missing connection is its one obstacle.
        Query::exec(db, db.defaultTransaction(), QStringLiteral("select 1 from RDB$DATABASE"));
        QFAIL("a statement ran without a connection");
    } catch (const DbError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Veritabanına bağlı değil")), qPrintable(e.message()));
        // The engine's text is kept here too, for the log.
        QVERIFY2(!e.serverText().isEmpty(), "the engine's words stay with the error");
    }
}

void TestPlatform::server_lockConflictReturnsServerErrorAndLosesNothing()
{
    const QString prefix = test::serverPrefix();
    // Without a server the test fails and is not skipped, so a run that never tried two writers
    // cannot look complete.
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 1);
    // The test's own connection lets go of the file before the server opens it.
    t.db().detach();

    Database a, b;
    a.attach(prefix + t.path(), TestDatabase::params());
    b.attach(prefix + t.path(), TestDatabase::params());
    Transaction& ta = a.defaultTransaction();
    Transaction& tb = b.defaultTransaction();
    // The first writer changes the row and does not commit, so it keeps the row to itself until
    // commitWrites() below.
    Query::exec(a, ta, QStringLiteral("update T set TUTAR = 10 where KAYITNO = 1"));
    try {
        // The refusal has to come at once. Both connections work on this one thread, so a second
        // writer that waited would wait for a commit that could never come.
        Query::exec(b, tb, QStringLiteral("update T set TUTAR = 20 where KAYITNO = 1"));
        QFAIL("second writer was not refused");
    } catch (const DbError& e) {
        // Callers can ask for the kind of error without searching its text.
        QVERIFY2(e.isLockConflict(), qPrintable(e.serverText()));
        QVERIFY(e.serverText().contains(QStringLiteral("conflict"), Qt::CaseInsensitive) ||
                e.serverText().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive));
        // The user reads one Turkish sentence, never the engine's words.
        QCOMPARE(e.message(), DbError::kBusy);
        QCOMPARE(QString::fromUtf8(e.what()), DbError::kBusy);
    }
    // The refused writer ends its own transaction first, so that its next read begins anew and
    // sees the first writer's commit.
    tb.rollbackWrites();
    ta.commitWrites();
    // The first writer's 10 stands, and nothing of the refused 20 is left.
    QCOMPARE(Query::scalar(b, tb, QStringLiteral("select TUTAR from T where KAYITNO = 1")).toDouble(), 10.0);
    // After the first commit the second writer goes through.
    Query::exec(b, tb, QStringLiteral("update T set TUTAR = TUTAR + 5 where KAYITNO = 1"));
    tb.commitWrites();
    // 10 + 5 = 15, read on the first connection: the second change was built on the first and did
    // not overwrite it.
    QCOMPARE(Query::scalar(a, ta, QStringLiteral("select TUTAR from T where KAYITNO = 1")).toDouble(), 15.0);
}

void TestPlatform::signalToTheProcess_leavesItsConnectionsUsable()
{
    // Sent SIGTERM, the Firebird client closed every connection of the
    // program, which went on: each later cash save failed on its first kept
    // statement with "invalid statement handle".
    std::atomic<bool> asked{false};
    // The callback just sets a flag. The flag is atomic because the client may call it on a thread
    // of its own.
    Database::keepConnectionsOnSignal([&asked] { asked = true; });
    // The callback refers to a local variable, so it must be taken away when the test ends, also
    // when a check fails and returns early. Declared before the database, the guard runs after the
    // database is gone.
    const auto forget = qScopeGuard([] { Database::keepConnectionsOnSignal({}); });
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    fillRows(t.db(), 2);
    Database& db = t.db();
    const QString sql = QStringLiteral("select AD from T where KAYITNO = :k");
    // Running the statement once puts it among the kept ones, so the same text below meets a
    // statement prepared before the signal.
    QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), 1}}).toString(), QStringLiteral("Satır 1"));
    // What the client does on the signal, on its own thread (the test
    // framework takes the signal itself as a crash).
    fb_shutdown(0, fb_shutrsn_signal);
    // The program has to be told of the signal even though its connections stay open; otherwise it
    // would never know it was asked to end.
    QVERIFY(asked.load());
    // The same text as before the signal, so both the connection and its kept statement have to be
    // alive.
    QCOMPARE(scalar(db, sql, {{QStringLiteral("k"), 2}}).toString(), QStringLiteral("Satır 2"));
    exec(db, QStringLiteral("insert into T (KAYITNO, AD, TUTAR) values (3, :ad, 1)"),
         {{QStringLiteral("ad"), QStringLiteral("Satır 3")}});
    // Writing works as well as reading: two rows from the start and the one just inserted.
    QCOMPARE(scalar(db, QStringLiteral("select count(*) from T")).toInt(), 3);
}

}  // namespace tst_platform

NORELSA_TEST_GUILESS_MAIN(tst_platform, TestPlatform)

#include "tst_platform.moc"
