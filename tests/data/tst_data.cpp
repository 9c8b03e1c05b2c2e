// The schema: the upgrade list as a whole, a new database, and the runner on
// databases that are already current, older, or broken.

#include "database.h"
#include "dberror.h"
#include "newdatabase.h"
#include "query.h"
#include "schema.h"
#include "schemacolumns.h"
#include "schemarunner.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QtTest>

#include <memory>

namespace tst_data {

using namespace nor;
using namespace nor::data;
using nor::test::TestDatabase;

class TestData : public QObject {
    Q_OBJECT
private slots:
    void upgradeList_isNumberedInOrderWithItsTerminators();
    void newDatabase_hasTablesColumnsAndStartingRows();
    void runner_onCurrentDatabaseChangesNothingAndSucceeds();
    void runner_countsADataRepairOnlyWhenItRepairs();
    void runner_reportsFailureOtherThanExistingObject();
    void runner_reportsAFailureInWordsWithTheServersWholeTextAndGoesOn();
    void runner_renamesOldColumnKeepingData();
    void runner_addsColumnsToOlderTable();
    void runner_givesAnExistingTableTheColumnsItsListDeclares();
    void columnModel_isTheColumnsOfANewDatabase();
    void runner_reportsAUniqueIndexTheRowsRefuse();
    void documentLogNumber_isUniqueWhereTheStoredRowsAllowIt();
    void runner_goesOnAfterAStatementWhoseCommitFails();
    void runner_startsAnewWhenItsTransactionEndedUnderIt();
    void runner_countsATypeChangeOnlyWhileTheColumnIsShorter();
    void runner_replacesATriggerOnceAndDropsOneThatIsThere_data();
    void runner_replacesATriggerOnceAndDropsOneThatIsThere();
    void runner_sendsOnlyTheLastReplacementOfATrigger_data();
    void runner_sendsOnlyTheLastReplacementOfATrigger();
    void modules_olderDatabaseGetsTheMissingOnesOnce();
};

void TestData::upgradeList_isNumberedInOrderWithItsTerminators()
{
    const auto list = Schema::upgradeFileStatements();
    QCOMPARE(list.size(), 357);
    QList<int> withSemicolon;
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].number, i + 1);
        QVERIFY(!list[i].text.isEmpty());
        if (list[i].text.endsWith(QLatin1Char(';'))) withSemicolon << list[i].number;
    }
    QList<int> expected{1,   2,   3,   4,   5,   6,   7,   8,   27,  39,  41,  55,  60,  62,
                        66,  68,  129, 131, 132, 134, 135, 136, 137, 138, 194, 195, 254, 255,
                        269, 270, 271, 272, 290, 291, 292, 293, 294, 295, 296, 297};
    QCOMPARE(withSemicolon, expected);
    QVERIFY(list[61].text.startsWith(QStringLiteral("CREATE TABLE CARIBAZLISARTLAR")));
    QCOMPARE(list[120].text, QStringLiteral("ALTER TABLE HESAPPLANI ALTER MUHAHEBEKODU TO MUHASEBEKODU"));
    // Each own file is numbered from 1 on its own and runs after the list.
    for (const QString& name : Schema::ownFiles()) {
        const auto own = Schema::ownFileStatements(name);
        QVERIFY2(!own.isEmpty(), qPrintable(name));
        for (int i = 0; i < own.size(); ++i) {
            QVERIFY2(own[i].number == i + 1, qPrintable(own[i].label()));
            QVERIFY2(!own[i].text.isEmpty(), qPrintable(own[i].label()));
        }
    }
    QCOMPARE(Schema::ownStatements().size(), Schema::upgradeList().size() - Schema::kHistoricCount);
}

void TestData::newDatabase_hasTablesColumnsAndStartingRows()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    auto columns = [&](const QString& table) {
        QStringList names;
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t "
                           "order by RDB$FIELD_POSITION"));
        q.bind(QStringLiteral("t"), table);
        q.execute();
        while (q.next()) names << q.value(0).toString();
        return names;
    };
    // The second creation of a table and its addition, in statement order.
    const QStringList cbs = columns(QStringLiteral("CARIBAZLISARTLAR"));
    QCOMPARE(cbs.size(), 45);
    QCOMPARE(cbs.at(13), QStringLiteral("OZELKOD3"));
    QCOMPARE(cbs.last(), QStringLiteral("KILIT"));
    for (const QString& table :
         {QStringLiteral("FIRMALAR"), QStringLiteral("CARI_HAREKET"), QStringLiteral("ELEMANLAR"),
          QStringLiteral("KULLANICILAR"), QStringLiteral("SIRKETLER"), QStringLiteral("PARAMETRELER"),
          QStringLiteral("FORMPAREMETRELERI"), QStringLiteral("ACIKLAMALAR"), QStringLiteral("KURTAKIBI"),
          QStringLiteral("FATURA"), QStringLiteral("STOKHAREKETI")})
        QVERIFY2(!columns(table).isEmpty(), qPrintable(table));
    QVERIFY(columns(QStringLiteral("KULLANICILAR")).contains(QStringLiteral("TAMYETKI")));
    QVERIFY(columns(QStringLiteral("ELEMANLAR")).contains(QStringLiteral("SIFREHASH")));
    QVERIFY(columns(QStringLiteral("HESAPPLANI")).contains(QStringLiteral("MUHASEBEKODU")));
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select SIRKETKODU from SIRKETLER")).toString(),
             QStringLiteral("SISTEM"));
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select PARAMETRE from PARAMETRELER where PARAMETRE_ADI = 'Versiyon'"))
            .toString(),
        QStringLiteral("05.10"));
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from MODULLER")).toInt(),
             NewDatabase::defaultModules().size());
    // The database speaks dialect 1 with WIN1254 as its default character set.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE")).toString(),
             QStringLiteral("WIN1254"));
}

void TestData::runner_onCurrentDatabaseChangesNothingAndSucceeds()
{
    TestDatabase t;
    const auto result = SchemaRunner(t.db(), t.db().defaultTransaction()).run();
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, 0);
    QCOMPARE(result.skipped, int(Schema::upgradeList().size()));
    QCOMPARE(result.report(),
             QStringLiteral("Güncelleme başarıyla yapıldı.Programı komple kapatıp yeniden başlatmanızı öneririz."));
}

// A stored card security code is blanked by the upgrade: once where there is
// one, and a later run finds nothing to do.
void TestData::runner_countsADataRepairOnlyWhenItRepairs()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Query::exec(db, tr,
                QStringLiteral("insert into KREDIKARTLARI (KAYITNO, SIRKETKODU, CARIKODU, GUVENLIK) values "
                               "(1, '01', 'C1', '123')"));
    tr.commitWrites();
    const auto first = SchemaRunner(db, tr).run();
    QVERIFY2(first.ok(), qPrintable(first.report()));
    QCOMPARE(first.executed, 1);
    QVERIFY(Query::scalar(db, tr, QStringLiteral("select GUVENLIK from KREDIKARTLARI where KAYITNO = 1")).isNull());
    QCOMPARE(SchemaRunner(db, tr).run().executed, 0);
}

void TestData::runner_reportsFailureOtherThanExistingObject()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    // A list run on a database without the tables it only alters.
    const QList<UpgradeStatement> list{{1, QStringLiteral("CREATE GENERATOR AUTOINCX;")},
                                       {2, QStringLiteral("ALTER TABLE YOKTABLO ADD A VARCHAR(5)")},
                                       {3, QStringLiteral("CREATE GENERATOR AUTOINCX")},
                                       {4, QStringLiteral("CREATE GENERATOR AUTOINCY")}};
    const auto result = SchemaRunner(t.db(), t.db().defaultTransaction()).run(list);
    QCOMPARE(result.executed, 2);
    QCOMPARE(result.skipped, 1);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().number, 2);
    QVERIFY(!result.ok());
    QVERIFY(result.report().contains(QStringLiteral("No. 2")));
    QVERIFY(!result.report().contains(QStringLiteral("başarıyla")));
}

void TestData::runner_reportsAFailureInWordsWithTheServersWholeTextAndGoesOn()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    // An index no column of its kind can carry, and a column for a table the
    // database lacks: each is told in words, the rest of the list still runs.
    const QList<UpgradeStatement> list{
        {1, QStringLiteral("CREATE TABLE BELGELER (KAYITNO INTEGER, RESIM BLOB)")},
        {2, QStringLiteral("CREATE INDEX BELGELER_RESIM ON BELGELER (RESIM)")},
        {6, QStringLiteral("ALTER TABLE ANALIZ2 ADD CALISMA INTEGER"), QStringLiteral("stock")},
        {4, QStringLiteral("CREATE GENERATOR AUTOINCBELGELER")}};
    const auto result = SchemaRunner(t.db(), t.db().defaultTransaction()).run(list);
    QCOMPARE(result.executed, 2);
    QCOMPARE(result.failures.size(), 2);
    const QString report = result.report();
    QVERIFY(report.startsWith(QStringLiteral("Güncelleme tamamlanamadı: 2 komut hata verdi.\n")));
    QVERIFY2(report.contains(QStringLiteral("\nBELGELER tablosunun BELGELER_RESIM indeksi oluşturulamadı (No. 2).\n"
                                            "Veritabanının cevabı: ")),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("\nANALIZ2 tablosuna CALISMA alanı eklenemedi (stock No. 6).\n"
                                            "Veritabanının cevabı: ")),
             qPrintable(report));
    // The server's text whole, down to its last line, which names what it refused.
    for (const SchemaRunner::Failure& f : result.failures) {
        QVERIFY2(f.error.trimmed().contains(QLatin1Char('\n')), qPrintable(f.error));
        QVERIFY2(report.contains(f.error.trimmed()), qPrintable(f.error));
    }
    QVERIFY(result.failures.at(0).error.trimmed().section(QLatin1Char('\n'), -1).contains(QStringLiteral("BLOB")));
    QVERIFY2(result.failures.at(1).error.trimmed().section(QLatin1Char('\n'), -1).contains(QStringLiteral("ANALIZ2")),
             qPrintable(result.failures.at(1).error));
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(),
                           QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = "
                                          "'AUTOINCBELGELER'"))
                 .toInt(),
             1);
}

void TestData::runner_renamesOldColumnKeepingData()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr,
                        QStringLiteral("CREATE TABLE HESAPPLANI (KAYITNO INTEGER NOT NULL, MUHAHEBEKODU VARCHAR(20))"));
    tr.commitWrites();
    Query::exec(db, tr, QStringLiteral("insert into HESAPPLANI values (1, '100.01')"));
    tr.commitWrites();
    const UpgradeStatement rename = Schema::upgradeList().at(120);
    auto result = SchemaRunner(db, tr).run({rename});
    QCOMPARE(result.executed, 1);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select MUHASEBEKODU from HESAPPLANI")).toString(),
             QStringLiteral("100.01"));
    result = SchemaRunner(db, tr).run({rename});
    QVERIFY(result.ok());
    QCOMPARE(result.skipped, 1);
}

void TestData::runner_addsColumnsToOlderTable()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE ELEMANLAR (KAYIT_NO INTEGER, KULLANICI_ADI VARCHAR(20), SIFRE "
                                           "VARCHAR(10))"));
    tr.commitWrites();
    Query::exec(db, tr, QStringLiteral("insert into ELEMANLAR values (1, 'AYŞE', 'eski')"));
    tr.commitWrites();
    const auto result = SchemaRunner(db, tr).run({Schema::upgradeList().at(300)});
    QVERIFY(result.ok());
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select SIFRE from ELEMANLAR where SIFREHASH is null")).toString(),
             QStringLiteral("eski"));
}

// A table made by an older version has fewer columns than its creation
// declares today: the start adds each one it lacks, with its type and
// default, as its last form (renamed, retyped) names it, in one statement.
void TestData::runner_givesAnExistingTableTheColumnsItsListDeclares()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE TASIMALAR (KAYITNO INTEGER NOT NULL, ACIKLAMA VARCHAR(20))"));
    tr.commitWrites();
    Query::exec(db, tr, QStringLiteral("insert into TASIMALAR values (1, 'eski iş')"));
    tr.commitWrites();
    const QList<UpgradeStatement> list{
        {1,
         QStringLiteral("CREATE TABLE TASIMALAR (KAYITNO INTEGER NOT NULL, ISNO VARCHAR(15), ACIKLAMA VARCHAR(20), "
                        "TUTAR NUMERIC(15, 2) DEFAULT 0, DURUM VARCHAR(10) DEFAULT 'BEKLEMEDE', ESKIADI VARCHAR(5), "
                        "CONSTRAINT PK_TASIMALAR PRIMARY KEY (KAYITNO))"),
         QStringLiteral("base/transport")},
        {2, QStringLiteral("ALTER TABLE TASIMALAR ADD KM DOUBLE PRECISION")},
        {3, QStringLiteral("ALTER TABLE TASIMALAR ALTER ESKIADI TO YENIADI")},
        {4, QStringLiteral("ALTER TABLE TASIMALAR ALTER ISNO TYPE VARCHAR(25)")},
    };
    const auto result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    // The list's own addition, then one addition of the rest (a dialect-1 NUMERIC is a double); nothing reported.
    QCOMPARE(result.executed, 2);
    QCOMPARE(result.report(),
             QStringLiteral("Güncelleme başarıyla yapıldı.Programı komple kapatıp yeniden başlatmanızı öneririz."));
    QCOMPARE(test::rowTexts(db, tr,
                            QStringLiteral("select trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                                           "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, 0) from "
                                           "RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                           "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'TASIMALAR' order by 1")),
             (QStringList{QStringLiteral("ACIKLAMA|37|20"), QStringLiteral("DURUM|37|10"), QStringLiteral("ISNO|37|25"),
                          QStringLiteral("KAYITNO|8|0"), QStringLiteral("KM|27|0"), QStringLiteral("TUTAR|27|0"),
                          QStringLiteral("YENIADI|37|5")}));
    // The stored row keeps its values (the new columns empty); a new row takes the declared defaults.
    Query::exec(db, tr, QStringLiteral("insert into TASIMALAR (KAYITNO, ISNO) values (2, 'İŞ-2')"));
    tr.commitWrites();
    QCOMPARE(
        test::rowTexts(db, tr,
                       QStringLiteral("select KAYITNO, ISNO, ACIKLAMA, TUTAR, DURUM from TASIMALAR order by 1")),
        (QStringList{QStringLiteral("1|<null>|eski iş|<null>|<null>"), QStringLiteral("2|İŞ-2|<null>|0|BEKLEMEDE")}));
    // The next start finds every column there.
    const auto again = SchemaRunner(db, tr).run(list);
    QVERIFY(again.ok());
    QCOMPARE(again.executed, 0);
}

// The columns the list's text declares are exactly those a new database has.
void TestData::columnModel_isTheColumnsOfANewDatabase()
{
    TestDatabase t;
    QMap<QString, QStringList> there;
    for (const QString& line :
         test::rowTexts(t.db(), t.db().defaultTransaction(),
                        QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(r.RDB$FIELD_NAME) from "
                                       "RDB$RELATION_FIELDS r join RDB$RELATIONS t on t.RDB$RELATION_NAME = "
                                       "r.RDB$RELATION_NAME where coalesce(t.RDB$SYSTEM_FLAG, 0) = 0 and "
                                       "t.RDB$VIEW_BLR is null")))
        there[line.section(QLatin1Char('|'), 0, 0)] << line.section(QLatin1Char('|'), 1);
    QMap<QString, QStringList> declared;
    const auto tables = SchemaColumns::of(Schema::fullList());
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        for (const SchemaColumns::Column& c : it->columns) declared[it.key()] << c.name;
    for (QStringList& columns : there) columns.sort();
    for (QStringList& columns : declared) columns.sort();
    QVERIFY(declared.size() > 100);
    QCOMPARE(declared.keys(), there.keys());
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) QCOMPARE(it.value(), there.value(it.key()));
}

void TestData::runner_reportsAUniqueIndexTheRowsRefuse()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE KARTLAR (KOD VARCHAR(5))"));
    tr.commitWrites();
    Query::exec(db, tr, QStringLiteral("insert into KARTLAR values ('A')"));
    Query::exec(db, tr, QStringLiteral("insert into KARTLAR values ('A')"));
    tr.commitWrites();
    // Another user of the database reads the table in an open list and
    // writes to it (a unit of work, committed at its end) while the list runs.
    std::unique_ptr<Database> other = t.connectAgain();
    Query reading(*other, other->defaultTransaction());
    reading.prepare(QStringLiteral("select kod from kartlar"));
    reading.execute();
    QVERIFY(reading.next());
    {
        UnitOfWork unit(other->defaultTransaction());
        Query::exec(*other, other->defaultTransaction(), QStringLiteral("insert into KARTLAR values ('B')"));
        unit.commit();
    }
    const QList<UpgradeStatement> list{{1, QStringLiteral("CREATE UNIQUE INDEX KARTLAR_KOD ON KARTLAR (KOD)")},
                                       {2, QStringLiteral("ALTER TABLE KARTLAR ADD AD VARCHAR(20)")},
                                       {3, QStringLiteral("CREATE TABLE YENI (A INTEGER)")},
                                       {4, QStringLiteral("CREATE INDEX KARTLAR_AD ON KARTLAR (AD)")}};
    // The unique index the rows refuse is a failure, not an index already there; the rest runs.
    const SchemaRunner::Result result = SchemaRunner(db, tr).run(list);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().number, 1);
    QCOMPARE(result.executed, 3);
    QCOMPARE(result.skipped, 0);
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select count(*) from rdb$indices where rdb$index_name = 'KARTLAR_AD'"))
            .toInt(),
        1);
}

// The document log's number had no unique constraint behind it. Two entries
// of one company never share a number: a new database refuses the second; an
// older one whose log holds a number twice starts as before, without the
// index, and gets it at the first start after one of the two is gone.
void TestData::documentLogNumber_isUniqueWhereTheStoredRowsAllowIt()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    const auto entry = [&](int key, const QString& company, const QString& number) {
        Query::exec(db, tr,
                    QStringLiteral("insert into EVRAKTAKIBI (KAYITNO, SIRKETKODU, EVRAKNO) values (:k, :s, :n)"),
                    {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}, {QStringLiteral("n"), number}});
        tr.commitWrites();
    };
    const auto indexed = [&] {
        return Query::scalar(db, tr,
                             QStringLiteral("select count(*) from rdb$indices where rdb$index_name = "
                                            "'EVRAKTAKIBI_EVRAKNO' and rdb$unique_flag = 1"))
                   .toInt() == 1;
    };
    QVERIFY(indexed());
    entry(1, QStringLiteral("01"), QStringLiteral("F-161226-1"));
    entry(2, QStringLiteral("02"), QStringLiteral("F-161226-1"));
    QVERIFY_THROWS_EXCEPTION(DbError, entry(3, QStringLiteral("01"), QStringLiteral("F-161226-1")));
    tr.rollbackWrites();
    // Entries the log has not numbered are no duplicates of each other.
    entry(4, QStringLiteral("01"), QString());
    entry(5, QStringLiteral("01"), QString());

    // An older database: no index, and a number stored twice.
    db.executeImmediate(tr, QStringLiteral("DROP INDEX EVRAKTAKIBI_EVRAKNO"));
    tr.commitWrites();
    entry(3, QStringLiteral("01"), QStringLiteral("F-161226-1"));
    const SchemaRunner::Result older = SchemaRunner(db, tr).run(Schema::fullList());
    QVERIFY2(older.ok(), qPrintable(older.report()));
    QCOMPARE(older.postponed, QStringList{QStringLiteral("messaging No. 5")});
    QVERIFY(!indexed());

    Query::exec(db, tr, QStringLiteral("delete from EVRAKTAKIBI where KAYITNO = 3"));
    tr.commitWrites();
    const SchemaRunner::Result cleared = SchemaRunner(db, tr).run(Schema::fullList());
    QVERIFY2(cleared.ok(), qPrintable(cleared.report()));
    QVERIFY(cleared.postponed.isEmpty());
    QVERIFY(indexed());
}

void TestData::runner_goesOnAfterAStatementWhoseCommitFails()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE ESKI (A INTEGER)"));
    tr.commitWrites();
    // Another user holds the table: the drop fails, and the statements after it
    // still run, each in a transaction of its own.
    std::unique_ptr<Database> other = t.connectAgain();
    Query reading(*other, other->defaultTransaction());
    reading.prepare(QStringLiteral("select a from eski"));
    reading.execute();
    const QList<UpgradeStatement> list{{1, QStringLiteral("DROP TABLE ESKI")},
                                       {2, QStringLiteral("CREATE TABLE YENI (A INTEGER)")}};
    SchemaRunner::Result result;
    try {
        result = SchemaRunner(db, tr).run(list);
    } catch (const DbError& e) {
        QFAIL(qPrintable(QStringLiteral("the runner threw: ") + e.message()));
    }
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().number, 1);
    QCOMPARE(result.executed, 1);
    // The program's transaction and the other user's go on working.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from yeni")).toInt(), 0);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from eski")).toInt(), 0);
    QVERIFY(!reading.next());
}

void TestData::runner_startsAnewWhenItsTransactionEndedUnderIt()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    // The server ends the shared transaction without it taking part (as a
    // failed commit can): its handle is dead. The list must not fail on it
    // with "invalid transaction handle (expecting explicit transaction start)".
    isc_tr_handle copy = *tr.handle();
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &copy);
    QCOMPARE(status[1], ISC_STATUS(0));
    const QList<UpgradeStatement> list{{1, QStringLiteral("CREATE TABLE YENI (A INTEGER)")},
                                       {2, QStringLiteral("CREATE GENERATOR AUTOINCYENI")}};
    SchemaRunner::Result result;
    try {
        result = SchemaRunner(db, tr).run(list);
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, 2);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from yeni")).toInt(), 0);
}

// A character column widened by the list: once while it is shorter, never
// again, and not at all when it has been made wider since.
void TestData::runner_replacesATriggerOnceAndDropsOneThatIsThere_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("executed");
    // A new database gets the last form alone; an older one has the first
    // forms, which the list replaces and drops.
    QTest::newRow("new database") << false << 1;
    QTest::newRow("older database") << true << 2;
}

// A trigger the list replaces (CREATE OR ALTER) is sent while its text
// differs from the one there, never again; one the list drops is dropped
// while it is there; the first forms of both are not made on the way.
void TestData::runner_replacesATriggerOnceAndDropsOneThatIsThere()
{
    QFETCH(bool, older);
    QFETCH(int, executed);
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE SATIR (A INTEGER)"));
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE IZ (AD VARCHAR(10))"));
    tr.commitWrites();
    const auto trigger = [](const char* name, const char* mark, bool replaced) {
        return QStringLiteral(
                   "CREATE %1TRIGGER %2 FOR SATIR ACTIVE AFTER INSERT POSITION 0 AS BEGIN INSERT INTO IZ "
                   "(AD) VALUES ('%3'); END")
            .arg(replaced ? QStringLiteral("OR ALTER ") : QString(), QLatin1String(name), QLatin1String(mark));
    };
    const QList<UpgradeStatement> list{{1, trigger("ILK", "ilk", false)},
                                       {2, trigger("ESKI", "eski", false)},
                                       {3, trigger("ILK", "yeni", true)},
                                       {4, QStringLiteral("DROP TRIGGER ESKI")}};
    if (older) {
        // Made as a server keeps what it was sent: in lines, indented.
        db.executeImmediate(
            tr, trigger("ILK", "ilk", false).replace(QStringLiteral(" BEGIN "), QStringLiteral("\nBEGIN\n  ")));
        db.executeImmediate(tr, trigger("ESKI", "eski", false));
        tr.commitWrites();
    }
    auto result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, executed);
    QCOMPARE(result.skipped, 4 - executed);
    Query::exec(db, tr, QStringLiteral("insert into SATIR (A) values (1)"));
    QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select AD from IZ")), QStringList{QStringLiteral("yeni")});
    result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, 0);
    QCOMPARE(result.skipped, 4);
}

void TestData::runner_sendsOnlyTheLastReplacementOfATrigger_data()
{
    QTest::addColumn<QString>("there");  // the form the database has: none, or the mark it writes
    QTest::addColumn<int>("executed");
    QTest::newRow("new database") << QString() << 1;
    QTest::newRow("first form") << QStringLiteral("ilk") << 1;
    QTest::newRow("second form") << QStringLiteral("ikinci") << 1;
    QTest::newRow("last form") << QStringLiteral("son") << 0;
}

// A trigger the list replaces twice: a database gets the last form, whatever
// form it has, and is never sent an earlier one (which would undo the last
// at every start).
void TestData::runner_sendsOnlyTheLastReplacementOfATrigger()
{
    QFETCH(QString, there);
    QFETCH(int, executed);
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE SATIR (A INTEGER)"));
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE IZ (AD VARCHAR(10))"));
    tr.commitWrites();
    const auto trigger = [](const QString& mark, bool replaced) {
        return QStringLiteral(
                   "CREATE %1TRIGGER ILK FOR SATIR ACTIVE AFTER INSERT POSITION 0 AS BEGIN INSERT INTO IZ "
                   "(AD) VALUES ('%2'); END")
            .arg(replaced ? QStringLiteral("OR ALTER ") : QString(), mark);
    };
    const QList<UpgradeStatement> list{{1, trigger(QStringLiteral("ilk"), false)},
                                       {2, trigger(QStringLiteral("ikinci"), true)},
                                       {3, trigger(QStringLiteral("son"), true)}};
    if (!there.isEmpty()) {
        db.executeImmediate(tr, trigger(there, false));
        tr.commitWrites();
    }
    auto result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, executed);
    QCOMPARE(result.skipped, 3 - executed);
    result = SchemaRunner(db, tr).run(list);
    QCOMPARE(result.executed, 0);
    Query::exec(db, tr, QStringLiteral("insert into SATIR (A) values (1)"));
    QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select AD from IZ")), QStringList{QStringLiteral("son")});
}

void TestData::runner_countsATypeChangeOnlyWhileTheColumnIsShorter()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE MASRAF (UNVAN VARCHAR(40), KOD CHAR(5))"));
    tr.commitWrites();
    Query::exec(db, tr, QStringLiteral("insert into MASRAF values ('ESKİ ÜNVAN', 'A')"));
    tr.commitWrites();
    const QList<UpgradeStatement> list{{1, QStringLiteral("ALTER TABLE MASRAF ALTER UNVAN TYPE VARCHAR(60);")},
                                       {2, QStringLiteral("ALTER TABLE masraf ALTER COLUMN kod TYPE CHAR(8)")}};
    auto result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, 2);
    result = SchemaRunner(db, tr).run(list);
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.executed, 0);
    QCOMPARE(result.skipped, 2);
    db.executeImmediate(tr, QStringLiteral("ALTER TABLE MASRAF ALTER UNVAN TYPE VARCHAR(80)"));
    tr.commitWrites();
    result = SchemaRunner(db, tr).run({list.first()});
    QVERIFY2(result.ok(), qPrintable(result.report()));
    QCOMPARE(result.skipped, 1);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select UNVAN from MASRAF")).toString(),
             QStringLiteral("ESKİ ÜNVAN"));
}

// A database made before a window was added lacks its module row, so nobody
// could be given the window's right. The rows come once, after the highest
// number, and rows already there are kept as they are.
void TestData::modules_olderDatabaseGetsTheMissingOnesOnce()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QCOMPARE(NewDatabase::addMissingModules(db), 0);
    Query::exec(db, tr, QStringLiteral("delete from MODULLER where FORMADI in ('devir', 'gorev')"));
    Query::exec(db, tr, QStringLiteral("update MODULLER set ACIKLAMA = 'elle' where FORMADI = 'fatura'"));
    tr.commitWrites();
    const double highest = Query::scalar(db, tr, QStringLiteral("select max(MODULNO) from MODULLER")).toDouble();
    QCOMPARE(NewDatabase::addMissingModules(db), 2);
    QCOMPARE(NewDatabase::addMissingModules(db), 0);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from MODULLER")).toInt(),
             NewDatabase::defaultModules().size());
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select min(MODULNO) from MODULLER where FORMADI in ('devir', 'gorev')"))
            .toDouble(),
        highest + 1);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select ACIKLAMA from MODULLER where FORMADI = 'fatura'")).toString(),
             QStringLiteral("elle"));
}

}  // namespace tst_data

NORELSA_TEST_GUILESS_MAIN(tst_data, TestData)

#include "tst_data.moc"
