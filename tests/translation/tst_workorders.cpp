// The work-order rules without a window: the completion and on-time steps,
// the voucher stamp and the values a new work order starts with.

#include "testdatabase.h"
#include "testlogin.h"
#include "workorders.h"

#include <QtTest>

using namespace nor;
using namespace nor::translation;
using columns::RecordValues;

class TestWorkOrders : public QObject {
    Q_OBJECT
private slots:
    void completionAndOnTime_data();
    void completionAndOnTime();
    void newWorkOrderTakesThePresetsOrItsOwnNumber();
};

void TestWorkOrders::completionAndOnTime_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("startedDaysAgo");
    QTest::addColumn<QVariant>("end");  ///< typed end date; null: empty
    QTest::addColumn<double>("allowed");
    QTest::addColumn<double>("days");  ///< working days after the save
    QTest::addColumn<QString>("onTime");
    const QVariant none;
    const QDate today(2026, 3, 5);
    QTest::newRow("done the same day: one day, in time") << "TAMAMLANDI" << 0 << none << 1.0 << 1.0 << "E";
    QTest::newRow("3 allowed, 2 taken: unchanged") << "TAMAMLANDI" << 1 << none << 3.0 << 2.0 << "?";
    QTest::newRow("3 allowed, 3 taken: in time") << "TAMAMLANDI" << 2 << none << 3.0 << 3.0 << "E";
    QTest::newRow("3 allowed, 4 taken: late") << "TAMAMLANDI" << 3 << none << 3.0 << 4.0 << "H";
    QTest::newRow("none allowed: never changed") << "TAMAMLANDI" << 9 << none << 0.0 << 10.0 << "?";
    QTest::newRow("a typed end date counts")
        << "TAMAMLANDI" << 5 << QVariant(QDateTime(today.addDays(-4), QTime())) << 1.0 << 2.0 << "H";
    QTest::newRow("waiting: no end, no days") << "BEKLIYOR" << 5 << none << 1.0 << 0.0 << "?";
}

void TestWorkOrders::completionAndOnTime()
{
    QFETCH(QString, state);
    QFETCH(int, startedDaysAgo);
    QFETCH(QVariant, end);
    QFETCH(double, allowed);
    QFETCH(double, days);
    QFETCH(QString, onTime);
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 7, 33));
    RecordValues row;
    row.set(QStringLiteral("SONUC"), state);
    row.set(QStringLiteral("BASLAMATARIHI"), QDateTime(now.date().addDays(-startedDaysAgo), QTime(0, 0)));
    row.set(QStringLiteral("BITISTARIHI"), end);
    row.set(QStringLiteral("VERILENGUNSAYISI"), allowed);
    row.set(QStringLiteral("ZAMANINDAYAPILDI"), QStringLiteral("?"));
    WorkOrders::complete(row, now);
    QCOMPARE(row.number(QStringLiteral("GUNSAYISI")), days);
    QCOMPARE(row.text(QStringLiteral("ZAMANINDAYAPILDI")), onTime);
    if (state == WorkOrders::kDone && end.isNull()) {
        QCOMPARE(row.values.value(QStringLiteral("BITISTARIHI")).toDateTime(), QDateTime(now.date(), QTime(0, 0)));
        QCOMPARE(row.values.value(QStringLiteral("BITISSAATI")).toDateTime(), now);
    }
}

void TestWorkOrders::newWorkOrderTakesThePresetsOrItsOwnNumber()
{
    test::TestDatabase t;
    const shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    const WorkOrders book(t.db(), ctx, shell::Rights::full());
    const QDateTime now(QDate(2009, 3, 5), QTime(14, 7, 33));
    QCOMPARE(WorkOrders::voucherStamp(now), QStringLiteral("090305-140733"));
    // No opener: its own number as source number and key, no kind.
    const RecordValues own = book.newWorkOrder({}, 41, now);
    QCOMPARE(own.text(QStringLiteral("EVRAKNO")), QStringLiteral("41"));
    QCOMPARE(own.number(QStringLiteral("EVRAKKAYITNO")), 41.0);
    QCOMPARE(own.text(QStringLiteral("EVRAKKAYITTURU")), QString());
    QCOMPARE(own.text(QStringLiteral("SONUC")), WorkOrders::kWaiting);
    QCOMPARE(own.text(QStringLiteral("FISNO")), QStringLiteral("090305-140733"));
    QCOMPARE(own.text(QStringLiteral("SIRKETKODU")), ctx.aktifsirketkodu);
    // An account card's presets.
    shell::WorkOrderRequest card;
    card.carikod = QStringLiteral("C1");
    card.evrakno = QStringLiteral("7");
    card.evrakkayitno = 7;
    card.evraktarihi = QDate(2008, 1, 2);
    card.evrakkayitturu = QStringLiteral("CARI");
    const RecordValues preset = book.newWorkOrder(card, 42, now);
    QCOMPARE(preset.text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    QCOMPARE(preset.text(QStringLiteral("EVRAKNO")), QStringLiteral("7"));
    QCOMPARE(preset.number(QStringLiteral("EVRAKKAYITNO")), 7.0);
    QCOMPARE(preset.values.value(QStringLiteral("EVRAKTARIHI")).toDateTime().date(), QDate(2008, 1, 2));
    QCOMPARE(preset.text(QStringLiteral("EVRAKKAYITTURU")), QStringLiteral("CARI"));
}

QTEST_MAIN(TestWorkOrders)
#include "tst_workorders.moc"
