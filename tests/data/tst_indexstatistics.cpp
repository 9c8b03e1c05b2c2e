// Index statistics: a refresh gives the indexes of a filled table their
// figures and records the day; it is due again only after the interval; a
// stopped refresh records nothing; the background refresh runs on its own
// connection.

#include "database.h"
#include "indexstatistics.h"
#include "query.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_indexstatistics {

using namespace nor;
using namespace nor::data;
using nor::test::TestDatabase;

namespace {

// The day the tests pass in as today, so no result hangs on the clock. The literal dates in
// due_data are counted from it: 2026-03-08 lies six days back, 2026-03-07 seven.
const QDate kToday(2026, 3, 14);

double selectivity(Database& db, const QString& index)
{
    // Asks the engine's system table directly instead of IndexStatistics, so the figure compared
    // does not come from the class under test.
    return Query::scalar(db, db.defaultTransaction(),
                         QStringLiteral("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = :n"),
                         {{QStringLiteral("n"), index}})
        .toDouble();
}

// Accounts with distinct codes: the code index's figure becomes 1 / 40.
void fillAccounts(Database& db)
{
    Transaction& tr = db.defaultTransaction();
    for (int i = 1; i <= 40; ++i)
        Query::exec(db, tr,
                    QStringLiteral("insert into FIRMALAR (FIRMA_KODU, CARIKOD, SIRKETKODU) values (:k, :c, '01')"),
                    {{QStringLiteral("k"), i}, {QStringLiteral("c"), QStringLiteral("C%1").arg(i)}});
    // The rows must be committed here: the background test counts them over a second connection,
    // which cannot see uncommitted inserts.
    tr.commitWrites();
}

}  // namespace

// Each slot makes its own TestDatabase, so a day recorded by one test cannot make an index refresh
// look done in another.
class TestIndexStatistics : public QObject {
    Q_OBJECT
private slots:
    void refresh_givesFiguresAndRecordsTheDay();
    void due_data();
    void due();
    void refresh_stoppedRecordsNothing();
    void background_refreshesOnItsOwnConnectionOnlyWhenDue();
};

void TestIndexStatistics::refresh_givesFiguresAndRecordsTheDay()
{
    TestDatabase t;
    Database& db = t.db();
    fillAccounts(db);
    const QString index = QStringLiteral("FIRMALAR_CARIKOD");
    QCOMPARE(selectivity(db, index), 0.0);  // made on the empty table

    IndexStatistics statistics(db, db.defaultTransaction());
    const QStringList indexes = statistics.indexes();
    QVERIFY(indexes.contains(index));
    QVERIFY(!indexes.contains(QStringLiteral("RDB$PRIMARY1")));  // the engine's own are not ours
    QVERIFY(statistics.due(kToday));
    QCOMPARE(statistics.refresh(kToday), indexes.size());
    // The engine works out the figure itself: 40 different codes give 1 / 40 = 0.025. That has no
    // exact binary form, hence a tolerance instead of an equality.
    QVERIFY(qAbs(selectivity(db, index) - 1.0 / 40.0) < 1e-6);
    QCOMPARE(statistics.lastRefresh(), kToday);

    // A second refresh rewrites the one row.
    QCOMPARE(statistics.refresh(kToday.addDays(8), nullptr), indexes.size());
    QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                           QStringLiteral("select count(*) from PARAMETRELER where PARAMETRE_ADI = :n"),
                           {{QStringLiteral("n"), IndexStatistics::kParameter}})
                 .toInt(),
             1);
    QCOMPARE(statistics.lastRefresh(), kToday.addDays(8));
}

void TestIndexStatistics::due_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("due");
    // An empty string makes due() skip its insert, so this row checks a database that holds no
    // recorded day.
    QTest::newRow("never") << QString() << true;
    QTest::newRow("today") << QStringLiteral("2026-03-14") << false;
    QTest::newRow("six days ago") << QStringLiteral("2026-03-08") << false;
    // The edge of the interval: 14 - 7 = 7 days is due, while the 14 - 8 = 6 of the row above is
    // not. The seventh day itself counts as due.
    QTest::newRow("seven days ago") << QStringLiteral("2026-03-07") << true;
    QTest::newRow("not a day") << QStringLiteral("dün") << true;
    // A recorded day after today has to count as due; if it did not, one wrong clock could hold
    // refreshes off until that day had passed.
    QTest::newRow("a day still to come") << QStringLiteral("2026-04-01") << true;
}

void TestIndexStatistics::due()
{
    QFETCH(QString, recorded);
    QFETCH(bool, due);
    TestDatabase t;
    Database& db = t.db();
    if (!recorded.isEmpty()) {
        Query::exec(
            db, db.defaultTransaction(),
            QStringLiteral("insert into PARAMETRELER (KAYIT_NO, PARAMETRE_ADI, PARAMETRE) values (9001, :n, :v)"),
            {{QStringLiteral("n"), IndexStatistics::kParameter}, {QStringLiteral("v"), recorded}});
        db.defaultTransaction().commitWrites();
    }
    QCOMPARE(IndexStatistics(db, db.defaultTransaction()).due(kToday), due);
}

void TestIndexStatistics::refresh_stoppedRecordsNothing()
{
    TestDatabase t;
    Database& db = t.db();
    fillAccounts(db);
    // The flag is set before the refresh begins, so the refresh finds it at its first look: the
    // count is 0, no day is recorded and the index keeps the 0.0 it had from the empty table.
    const std::atomic_bool stop{true};
    IndexStatistics statistics(db, db.defaultTransaction());
    QCOMPARE(statistics.refresh(kToday, &stop), 0);
    QVERIFY(!statistics.lastRefresh().isValid());
    QCOMPARE(selectivity(db, QStringLiteral("FIRMALAR_CARIKOD")), 0.0);
}

void TestIndexStatistics::background_refreshesOnItsOwnConnectionOnlyWhenDue()
{
    TestDatabase t;
    Database& db = t.db();
    fillAccounts(db);
    {
        BackgroundIndexStatistics background;
        background.start(t.path(), TestDatabase::params(), kToday);
        background.wait();
        QVERIFY(background.refreshed() > 0);
    }
    db.defaultTransaction().commitWrites();  // see what the other connection committed
    QVERIFY(qAbs(selectivity(db, QStringLiteral("FIRMALAR_CARIKOD")) - 1.0 / 40.0) < 1e-6);
    QCOMPARE(IndexStatistics(db, db.defaultTransaction()).lastRefresh(), kToday);

    BackgroundIndexStatistics again;
    again.start(t.path(), TestDatabase::params(), kToday.addDays(1));
    again.wait();
    // -1 cannot be mistaken for a number of indexes. The first run recorded kToday and this one
    // starts one day later, well inside the seven days.
    QCOMPARE(again.refreshed(), -1);  // not due: nothing ran
}

}  // namespace tst_indexstatistics

NORELSA_TEST_GUILESS_MAIN(tst_indexstatistics, TestIndexStatistics)

#include "tst_indexstatistics.moc"
