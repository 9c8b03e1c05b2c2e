// The work-order rules without a window: the completion and on-time steps,
// the voucher stamp and the values a new work order starts with; the save
// with its postings, the material list and its invoice.

#include "dataset.h"
#include "dbchecks.h"
#include "invoicepostingerror.h"
#include "materiallist.h"
#include "printedtexts.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "workorderinvoicing.h"
#include "workorderlists.h"
#include "workordermails.h"
#include "workordermysqlcopy.h"
#include "workorderposting.h"
#include "workorderprint.h"
#include "workorders.h"

#include <QtTest>

namespace tst_workorders {

using namespace nor;
using namespace nor::translation;
using columns::RecordValues;
using shell::RecordOutcome;

// Drives the work-order rules against a test database and against plain records, then compares the
// result as text or numbers. The usual path starts with a job record from Books, goes through
// WorkOrders::save, which writes the row and its postings, then through MaterialList for lines and
// totals, and ends in WorkOrderInvoicing; the checks read the tables back with their own SQL. A
// slot ending in _data supplies the table for the slot of the same name, which Qt Test runs once
// per row. Database tests hold their fixture as a local, so no slot relies on rows left by an
// earlier one.
class TestWorkOrders : public QObject {
    Q_OBJECT
private slots:
    void completionAndOnTime_data();
    void completionAndOnTime();
    void newWorkOrderTakesThePresetsOrItsOwnNumber();
    void stateCommandsAskTheChangeRightAndTheLock_data();
    void stateCommandsAskTheChangeRightAndTheLock();
    void aDeliveryIsLateAfterThirtyDays_data();
    void aDeliveryIsLateAfterThirtyDays();
    void openersListTheirWorkOrdersAndTheUsersOwn();
    void postingGroups_data();
    void postingGroups();
    void saveReplacesThePostingsOfTheWorkOrderAsItStands();
    void aRefusedSaveKeepsTheRowAndItsEarlierPostings();
    void materialLineArithmetic_data();
    void materialLineArithmetic();
    void materialLinesKeepTheListAndTheWorkOrderTotals();
    void invoicingWritesTheInvoiceItsStockExitsAndItsAccountRow();
    void invoicingWithoutMaterialWritesNothing();
    void aUsdCustomersMaterialInvoiceChargedItsTlLinesAsDollars_data();
    void aUsdCustomersMaterialInvoiceChargedItsTlLinesAsDollars();
    void formsPrintTheWorkOrderWithItsMaterial_data();
    void formsPrintTheWorkOrderWithItsMaterial();
    void listLayoutsPrintTheListedWorkOrders();
    void mailsCarryTheWorkOrderToTheTechnicianAndTheCustomer();
    void stateListsAndTheFilterFindTheirWorkOrders_data();
    void stateListsAndTheFilterFindTheirWorkOrders();
    void theMysqlCopyWritesTheListedWorkOrdersInOneUnitOfWork();
    void mysqlSettingsAreReadFromTheirFile_data();
    void mysqlSettingsAreReadFromTheirFile();
};

namespace {

// The rows written here and the queries that filter by sirketkodu must name the same company as
// the shared test helpers, so the code is taken from them and not spelled out again.
const QString& kCompany = test::kTestCompany;

/// A database with customers C1 and C2 and staff member P1, no movements.
struct Books {
    // Members are initialised in the order of declaration, and the later ones are built from the
    // earlier: db and tr come out of t, and book takes db and ctx. Moving book above any of them
    // would hand it something not yet constructed.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The user name matters beyond the login: the list of a user's own work orders compares it
    // with KULLANICI, and the rows of that test are written for "ali" and "veli".
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    WorkOrders book{db, ctx, shell::Rights::full()};
    // Today's date with a fixed time. The posting and invoice checks format the current date for
    // their expected texts, so a fixed day here would no longer match the cash rows.
    QDateTime now = QDateTime(QDate::currentDate(), QTime(10, 0));

    Books()
    {
        for (const char* code : {"C1", "C2", "P1"})
            test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
        // The company's only box, which takes the cash paid.
        test::addCashBox(db);
    }

    /// A new work order of C1 for P1: premium 50 posted, total 250 charged and paid in cash.
    RecordValues job()
    {
        // Starts from the program's own defaults with an empty request, so the record is in the
        // waiting state and carries its own number as source. The fields set below are those that
        // decide the postings; a test changes one of them to switch a single posting group off.
        RecordValues r = book.newWorkOrder({}, book.nextKey(), now);
        r.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan C1"));
        r.set(QStringLiteral("PERSONELKODU"), QStringLiteral("P1"));
        r.set(QStringLiteral("PERSONELADI"), QStringLiteral("Usta"));
        r.set(QStringLiteral("ISTURU"), QStringLiteral("KOMBİ BAKIM"));
        r.set(QStringLiteral("HAKEDIS"), 50.0);
        r.set(QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("E"));
        r.set(QStringLiteral("TOPLAMTUTAR"), 250.0);
        r.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
        r.set(QStringLiteral("MUSTERIODEMEATMA"), QStringLiteral("E"));
        return r;
    }

    /// Every account row: account, debit, credit, kind, document kind, number,
    /// and whether its key is the work order's ("job") or a cash row's ("cash").
    QStringList ledger()
    {
        // Cash and work-order keys come from different tables and may be equal, so a row counts as
        // "cash" only if its document kind is KASA as well, and that case is tried first. A key
        // that matches neither is printed raw, which makes an orphaned posting fail the
        // comparison. Sorting by account and then key puts the debit of C1 before its cash credit.
        return test::rowTexts(
            db, tr,
            QStringLiteral("select c.carikod, c.borc, c.alacak, c.islemturu, c.evrakcinsi, c.evrakno, case when "
                           "exists (select 1 from kasa k where k.kayitno = c.evrakkayitno and c.evrakcinsi = 'KASA') "
                           "then 'cash' when exists (select 1 from isprogrami i where i.kayitno = c.evrakkayitno) "
                           "then 'job' else c.evrakkayitno end from cari_hareket c order by c.carikod, c.kayitno"),
            {}, test::CellText::Days);
    }
    QStringList cash()
    {
        // No filter on the work order: the whole table is read, so a cash row left behind by an
        // earlier save shows up as an extra entry.
        return test::rowTexts(db, tr,
                              QStringLiteral("select kasaadi, carikod, gelir, gider, tutar, islemcinsi, islemturu, "
                                             "evrakno, evrakturu, islemtarihi from kasa order by kayitno"),
                              {}, test::CellText::Days);
    }
    double balance(const QString& code)
    {
        // Reads the balance cached on the account card, not a sum over the ledger. Debits count up
        // and credits down, so a premium of 50 credited to P1 gives -50.
        return Query::scalar(db, tr,
                             QStringLiteral("select bakiye from firmalar where carikod = :c and sirketkodu = :s"),
                             {{QStringLiteral("c"), code}, {QStringLiteral("s"), kCompany}})
            .toDouble();
    }
    void cachesMatch()
    {
        // Covers all three accounts of the fixture, since a change of customer must correct the
        // card that lost its rows as well as the one that gained them. An empty text means no
        // mismatch. QCOMPARE returns only from this helper on failure, so the calling test is
        // marked failed but runs on.
        for (const char* code : {"C1", "C2", "P1"})
            QCOMPARE(test::cacheMismatch(db, kCompany, QString::fromLatin1(code)), QString());
    }
};

}  // namespace

// The days count both ends by the calendar: a start 9 days before 5 March 2026 is 24 February and
// gives 10. The mark depends on days against the allowance: equal gives E, more gives H, fewer
// leaves the "?" put in beforehand, and an allowance of 0 switches the rule off. One day allowed
// and a typed end 4 days ago after a start 5 days ago is 2 days, so H.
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
    // Fixed moment with seconds, matching the date the data table calculates from. The odd time
    // shows that the end date is cut to midnight while the end time keeps the full 14:07:33.
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 7, 33));
    RecordValues row;
    row.set(QStringLiteral("SONUC"), state);
    row.set(QStringLiteral("BASLAMATARIHI"), QDateTime(now.date().addDays(-startedDaysAgo), QTime(0, 0)));
    row.set(QStringLiteral("BITISTARIHI"), end);
    row.set(QStringLiteral("VERILENGUNSAYISI"), allowed);
    // "?" is neither of the two values the rule writes, so if it survives, the column was left
    // alone.
    row.set(QStringLiteral("ZAMANINDAYAPILDI"), QStringLiteral("?"));
    WorkOrders::complete(row, now);
    QCOMPARE(row.number(QStringLiteral("GUNSAYISI")), days);
    QCOMPARE(row.text(QStringLiteral("ZAMANINDAYAPILDI")), onTime);
    // Only a finished work order without a typed end has its end filled in. With a typed end the
    // date must stay as entered, which the day count of that row already proves.
    if (state == WorkOrders::kDone && end.isNull()) {
        QCOMPARE(row.values.value(QStringLiteral("BITISTARIHI")).toDateTime(), QDateTime(now.date(), QTime(0, 0)));
        QCOMPARE(row.values.value(QStringLiteral("BITISSAATI")).toDateTime(), now);
    }
}

// Runs newWorkOrder with both kinds of request and a key handed in from outside (41 and 42), so
// the expected numbers don't depend on a generator. Nothing is saved; only the returned record is
// examined.
void TestWorkOrders::newWorkOrderTakesThePresetsOrItsOwnNumber()
{
    test::TestDatabase t;
    const shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    const WorkOrders book(t.db(), ctx, shell::Rights::full());
    const QDateTime now(QDate(2009, 3, 5), QTime(14, 7, 33));
    // The stamp is two digits each for year, month and day, a dash, then hour, minute and second.
    // The year 2009 and the single-digit month, day and minute are chosen so that a lost leading
    // zero shows: 5 March 2009 14:07:33 must give 090305-140733.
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
    // The source number and source key are separate fields, text and number, and both must replace
    // the work order's own 42. The document date lies a year before now, so a date taken from now
    // instead of the request would be noticed.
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

// Two conditions guard a state change: the right DEGISTIRME, and for a row whose KILIT is "E" also
// TAMYETKI. The last row shows that a missing TAMYETKI does no harm while the row is open. A
// refused command leaves BEKLIYOR, the state the job was saved with.
void TestWorkOrders::stateCommandsAskTheChangeRightAndTheLock_data()
{
    QTest::addColumn<int>("refused");  ///< the right taken away; -1: none
    QTest::addColumn<bool>("locked");  ///< the row's KILIT is "E"
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("result");  ///< SONUC afterwards
    using R = shell::Right;
    QTest::newRow("full rights: done") << -1 << false << "TAMAMLANDI"
                                       << "TAMAMLANDI";
    QTest::newRow("full rights on a locked row: postponed") << -1 << true << "ERTELENDI"
                                                            << "ERTELENDI";
    QTest::newRow("without DEGISTIRME: refused") << int(R::DEGISTIRME) << false << "İPTAL"
                                                 << "BEKLIYOR";
    QTest::newRow("a locked row without TAMYETKI: refused") << int(R::TAMYETKI) << true << "TAMAMLANDI"
                                                            << "BEKLIYOR";
    QTest::newRow("an open row without TAMYETKI: cancelled") << int(R::TAMYETKI) << false << "İPTAL"
                                                             << "İPTAL";
}

// Saves the job with full rights first and only then builds a second WorkOrders with the reduced
// rights on the same database. Saving with the reduced rights could be refused itself and would
// hide what setState does.
void TestWorkOrders::stateCommandsAskTheChangeRightAndTheLock()
{
    QFETCH(int, refused);
    QFETCH(bool, locked);
    QFETCH(QString, state);
    QFETCH(QString, result);
    Books b;
    RecordValues r = b.job();
    r.set(QStringLiteral("KILIT"), locked ? QStringLiteral("E") : QStringLiteral("H"));
    const RecordOutcome saved = b.book.save(r, true, b.now);
    QVERIFY(saved.done());
    const QStringList postings = b.ledger();
    WorkOrders book(b.db, b.ctx,
                    refused < 0 ? shell::Rights::full() : test::rightsWithout({static_cast<shell::Right>(refused)}));
    const RecordOutcome outcome = book.setState(saved.key, state, b.now);
    // No row of the table asks for BEKLIYOR, the starting state, so the requested and the final
    // state are equal exactly when the command went through.
    QCOMPARE(outcome.done(), state == result);
    if (!outcome.done())
        QCOMPARE(outcome.message, refused == int(shell::Right::TAMYETKI)
                                      ? WorkOrders::kRowLocked
                                      : QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    // The query needs no condition because the database holds just this one work order. It reads
    // the stored value, so a refusal that reported an error but had already written the state
    // would still fail.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select sonuc from isprogrami"), {}).toString(), result);
    // A state touches no posting.
    QCOMPARE(b.ledger(), postings);
}

// A delivery is late only when three things hold together: more than 30 days since the start, the
// progress text for a pending delivery, and no delivery date. Counted back from 5 March 2026, a
// start on 2 February (31 days) is late and one on 3 February (30 days) is not.
void TestWorkOrders::aDeliveryIsLateAfterThirtyDays_data()
{
    QTest::addColumn<int>("startedDaysAgo");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("late");
    QTest::newRow("31 days, still to deliver") << 31 << "TESLİM EDİLCEK" << false << true;
    QTest::newRow("30 days: not yet") << 30 << "TESLİM EDİLCEK" << false << false;
    QTest::newRow("delivered") << 40 << "TESLİM EDİLCEK" << true << false;
    QTest::newRow("another progress") << 40 << "SERVİSTE" << false << false;
}

// deliveryLate gets the day as an argument and reads only the record, so no database is needed and
// the limit can be tested with fixed dates.
void TestWorkOrders::aDeliveryIsLateAfterThirtyDays()
{
    QFETCH(int, startedDaysAgo);
    QFETCH(QString, progress);
    QFETCH(bool, delivered);
    QFETCH(bool, late);
    const QDate today(2026, 3, 5);
    RecordValues r;
    r.set(QStringLiteral("BASLAMATARIHI"), QDateTime(today.addDays(-startedDaysAgo), QTime(0, 0)));
    r.set(QStringLiteral("DURUMU"), progress);
    // The column is left unset in the other rows, since having no delivery date is what marks the
    // goods as still waiting.
    if (delivered) r.set(QStringLiteral("TESLIMTARIHI"), QDateTime(today, QTime(0, 0)));
    QCOMPARE(WorkOrders::deliveryLate(r, today), late);
}

// Five rows differ in account, user, source key and source kind so that each filter drops a
// different one. For contract 7 of C1, key 3 fails on the source key, key 4 on the account and key
// 5 on the kind, which leaves 1 and 2.
void TestWorkOrders::openersListTheirWorkOrdersAndTheUsersOwn()
{
    Books b;
    struct Row {
        const char* account;
        const char* user;
        int registeredDaysAgo;
        double source;
        const char* kind;
    };
    // Keys 1 … 5 in this order.
    for (const Row& r :
         {Row{"C1", "ali", 1, 7, "SÖZLEŞME"}, Row{"C1", "veli", 3, 7, "SÖZLEŞME"}, Row{"C1", "ali", 2, 8, "SÖZLEŞME"},
          Row{"C2", "ali", 0, 7, "SÖZLEŞME"}, Row{"C1", "ali", 5, 7, "CARI"}})
        test::insertRow(
            b.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCISPROGRAMI"),
            {{QStringLiteral("SIRKETKODU"), kCompany},
             {QStringLiteral("CARIKOD"), QString::fromLatin1(r.account)},
             {QStringLiteral("KULLANICI"), QString::fromLatin1(r.user)},
             {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 5).addDays(-r.registeredDaysAgo), {})},
             {QStringLiteral("EVRAKKAYITNO"), r.source},
             {QStringLiteral("EVRAKKAYITTURU"), QString::fromUtf8(r.kind)}});
    // Runs the statement WorkOrders builds, with its own parameters, but reads only the keys to
    // keep the expectation short. This relies on the text containing "select *" in exactly this
    // spelling; otherwise whole rows would come back and the comparison would fail.
    const auto keys = [&b](const WorkOrders& book, const shell::WorkOrderRequest& request) {
        const columns::ListStatement s = book.list(request);
        return test::rowTexts(b.db, b.tr,
                              QString(s.sql).replace(QStringLiteral("select *"), QStringLiteral("select kayitno")),
                              s.params)
            .join(QLatin1Char(','));
    };
    // The same database and login, but with the right that limits the lists to the user's own
    // rows. Comparing it with b.book on one request shows that the right alone removes key 2, the
    // row of "veli".
    const WorkOrders own(b.db, b.ctx, test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E")));
    shell::WorkOrderRequest services;
    services.list = shell::WorkOrderList::AccountServices;
    services.listAccount = QStringLiteral("C1");
    // Ordered by operation date, oldest first, not by key: key 5 was registered 5 days ago, 2
    // three days, 3 two days and 1 one day ago.
    QCOMPARE(keys(b.book, services), QStringLiteral("5,2,3,1"));
    QCOMPARE(keys(own, services), QStringLiteral("5,3,1"));
    shell::WorkOrderRequest contract;
    contract.list = shell::WorkOrderList::Document;
    contract.listAccount = QStringLiteral("C1");
    contract.listSourceKey = 7;
    contract.listSourceKind = QStringLiteral("SÖZLEŞME");
    QCOMPARE(keys(b.book, contract), QStringLiteral("1,2"));
    shell::WorkOrderRequest one;
    one.list = shell::WorkOrderList::One;
    one.key = 3;
    QCOMPARE(keys(b.book, one), QStringLiteral("3"));
    // An empty request lists every account, here with the highest key first. The registration
    // dates would give another order, as key 4 is the newest and key 5 the oldest.
    QCOMPARE(keys(own, {}), QStringLiteral("5,4,3,1"));
}

// Three groups come out of a job, each with its own switch: the staff member's premium
// (HAKEDISCHATSINMI), the customer's charge (MUSTERICH) and the cash payment with its opposite row
// (MUSTERIODEMEATMA). An amount of 0 or a missing staff code also drops the group, and warranty
// "E" drops all of them. A negative premium stays on the credit side as -20 and does not turn into
// a debit.
void TestWorkOrders::postingGroups_data()
{
    QTest::addColumn<QVariantHash>("change");  ///< columns over the full job of Books::job()
    QTest::addColumn<QStringList>("rows");     ///< account, debit, credit of each ledger row; "KASA" for the cash row
    const auto rows = [](std::initializer_list<const char*> r) {
        QStringList out;
        for (const char* x : r) out << QString::fromUtf8(x);
        return out;
    };
    QTest::newRow("all three groups") << QVariantHash{} << rows({"P1|0|50", "C1|250|0", "KASA|250", "C1|0|250"});
    QTest::newRow("premium 0: no premium row")
        << QVariantHash{{QStringLiteral("HAKEDIS"), 0.0}} << rows({"C1|250|0", "KASA|250", "C1|0|250"});
    QTest::newRow("no staff member: no premium row")
        << QVariantHash{{QStringLiteral("PERSONELKODU"), QVariant()}} << rows({"C1|250|0", "KASA|250", "C1|0|250"});
    QTest::newRow("a negative premium is a negative credit")
        << QVariantHash{{QStringLiteral("HAKEDIS"), -20.0},
                        {QStringLiteral("MUSTERICH"), QStringLiteral("H")},
                        {QStringLiteral("MUSTERIODEMEATMA"), QStringLiteral("H")}}
        << rows({"P1|0|-20"});
    QTest::newRow("total 0: nothing for the customer")
        << QVariantHash{{QStringLiteral("TOPLAMTUTAR"), 0.0}} << rows({"P1|0|50"});
    QTest::newRow("a customer without a card posts to YENİ")
        << QVariantHash{{QStringLiteral("CARIKOD"), QStringLiteral("YENİ")},
                        {QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("H")},
                        {QStringLiteral("MUSTERIODEMEATMA"), QStringLiteral("H")}}
        << rows({"YENİ|250|0"});
    QTest::newRow("under warranty: nothing at all")
        << QVariantHash{{QStringLiteral("GARANTIDURUMU"), QStringLiteral("E")}} << QStringList{};
}

// Checks the calculated rows before anything is stored: Books only supplies the starting record,
// and WorkOrderPosting::rows gets the finished record and a date. The stored side is covered by
// the save test.
void TestWorkOrders::postingGroups()
{
    QFETCH(QVariantHash, change);
    QFETCH(QStringList, rows);
    Books b;
    RecordValues job = b.job();
    for (auto it = change.cbegin(); it != change.cend(); ++it) job.set(it.key(), it.value());
    const WorkOrderPostingRows r = WorkOrderPosting::rows(job, QDate(2026, 3, 5));
    QStringList got;
    // Ledger rows come first and the cash pair after them, so the order in the data table is part
    // of the expectation. A double passed to arg prints without trailing zeros, hence "250" here
    // and "250.00" where values are read from the database.
    for (const accounts::PostingRow& l : r.ledger)
        got << QStringLiteral("%1|%2|%3").arg(l.carikod).arg(l.borc).arg(l.alacak);
    // The cash row is optional, but where it exists its opposite ledger row must exist too;
    // otherwise the box would take money that no account was credited with.
    if (r.cash) {
        got << QStringLiteral("KASA|%1").arg(r.cash->tutar);
        QVERIFY(r.cashOpposite);
        got << QStringLiteral("%1|%2|%3")
                   .arg(r.cashOpposite->carikod)
                   .arg(r.cashOpposite->borc)
                   .arg(r.cashOpposite->alacak);
        QCOMPARE(r.cash->islemtarihi, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    }
    QCOMPARE(got, rows);
}

// Follows one work order through its life: insert, change of customer, unchanged save, delete.
// After each step the tables must hold just the postings that the record calls for at that moment,
// and the cached balances must agree with them.
void TestWorkOrders::saveReplacesThePostingsOfTheWorkOrderAsItStands()
{
    Books b;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    RecordValues job = b.job();
    const RecordOutcome saved = b.book.save(job, true, b.now);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The premium credited to the staff member is said.
    QCOMPARE(saved.message, QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ VE CARİYE İŞLEMDİ."));
    const QString number = QStringLiteral("İP-") + QString::number(saved.key);
    // A paid job gives C1 a debit and an equal credit of 250, so the account ends at 0, and P1
    // keeps a credit of 50. All rows, the cash one included, carry the number İP- plus the key,
    // while the kind tells a posting of the job itself from one that came through the cash box.
    QCOMPARE(b.ledger(), (QStringList{
                             QStringLiteral("C1|250.00|0.00|C.Hareket|İSPRG|%1|job").arg(number),
                             QStringLiteral("C1|0.00|250.00|Nakit|KASA|%1|cash").arg(number),
                             QStringLiteral("P1|0.00|50.00|C.Hareket|İSPRG|%1|job").arg(number),
                         }));
    QCOMPARE(b.cash(),
             (QStringList{QStringLiteral("KASA|C1|250.00|0.00|250.00|Nakit|Gelir|%1|KASA|%2").arg(number, today)}));
    b.cachesMatch();
    QCOMPARE(b.balance(QStringLiteral("P1")), -50.0);

    // The customer changes to C2 and the premium goes: C1 keeps nothing of
    // this work order, its cash payment included.
    job.key = saved.key;
    // Each changed field tests a separate clean-up: the new customer moves both customer rows, "H"
    // removes the premium row without a replacement, and the new total must appear in the ledger
    // and in the cash box alike.
    job.set(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    job.set(QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("H"));
    job.set(QStringLiteral("TOPLAMTUTAR"), 100.0);
    const RecordOutcome changed = b.book.save(job, false, b.now);
    QVERIFY(changed.done());
    // The message depends on whether a premium was posted: without one, the closing words about
    // the account are missing.
    QCOMPARE(changed.message, QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ."));
    QCOMPARE(b.ledger(), (QStringList{
                             QStringLiteral("C2|100.00|0.00|C.Hareket|İSPRG|%1|job").arg(number),
                             QStringLiteral("C2|0.00|100.00|Nakit|KASA|%1|cash").arg(number),
                         }));
    QCOMPARE(b.cash().size(), 1);
    b.cachesMatch();
    // The premium row is gone, so the card of P1 must return from -50 to 0. P1 isn't touched by
    // the new postings at all, so its balance is right only if removing old rows also updates the
    // cards they belonged to.
    QCOMPARE(b.balance(QStringLiteral("P1")), 0.0);

    // Saving again unchanged writes the same rows once.
    QVERIFY(b.book.save(job, false, b.now).done());
    QCOMPARE(b.ledger().size(), 2);
    QCOMPARE(b.cash().size(), 1);

    // Deleting the work order takes its postings.
    QVERIFY(b.book.remove(saved.key).done());
    QCOMPARE(b.ledger(), QStringList{});
    QCOMPARE(b.cash(), QStringList{});
    b.cachesMatch();
}

// Makes a save fail halfway and compares everything with a snapshot taken before. Row, ledger,
// cash and cached balances must all be as they were, which holds only if the whole save is one
// unit that is rolled back together.
void TestWorkOrders::aRefusedSaveKeepsTheRowAndItsEarlierPostings()
{
    Books b;
    RecordValues job = b.job();
    const RecordOutcome saved = b.book.save(job, true, b.now);
    QVERIFY(saved.done());
    const QStringList ledger = b.ledger();
    const QStringList cash = b.cash();
    const QStringList row = test::rowTexts(b.db, b.tr, QStringLiteral("select * from isprogrami"));
    // A staff code longer than an account code: the premium row is refused
    // after the row was written and the old postings removed.
    job.key = saved.key;
    job.set(QStringLiteral("PERSONELKODU"), QStringLiteral("PERSONEL0001"));
    // A harmless change sent along with the refused one. If the row update were kept while the
    // postings were rolled back, this text would show up in the comparison of the full row.
    job.set(QStringLiteral("ISTURU"), QStringLiteral("DEĞİŞTİ"));
    const RecordOutcome refused = b.book.save(job, false, b.now);
    QVERIFY(!refused.done());
    // The message has to name the field that was too long, so that the user learns which entry
    // stopped the save.
    QVERIFY2(refused.message.contains(QStringLiteral("Cari Kodu")), qPrintable(refused.message));
    QCOMPARE(b.ledger(), ledger);
    QCOMPARE(b.cash(), cash);
    QCOMPARE(test::rowTexts(b.db, b.tr, QStringLiteral("select * from isprogrami")), row);
    b.cachesMatch();
    // A new work order refused the same way leaves no row at all.
    RecordValues fresh = b.job();
    fresh.set(QStringLiteral("PERSONELKODU"), QStringLiteral("PERSONEL0001"));
    QVERIFY(!b.book.save(fresh, true, b.now).done());
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from isprogrami"), {}).toInt(), 1);
}

void TestWorkOrders::materialLineArithmetic_data()
{
    QTest::addColumn<QVariantHash>("line");      ///< the line's typed values
    QTest::addColumn<QVariantHash>("expected");  ///< computed columns
    QTest::newRow("two discounts, the second on what the first leaves")
        << QVariantHash{{"MIKTAR", 2.0},        {"TUTAR", 50.0},         {"DOVIZKURU", 1.0},
                        {"ISKONTOORANI", 10.0}, {"ISKONTOORANI2", 10.0}, {"KDVORANI", 20.0}}
        << QVariantHash{{"BURUTTUTAR", 100.0},      {"ISKONTOTUTARI", 10.0}, {"ISKONTOTUTARI2", 9.0},
                        {"NETTUTAR", 81.0},         {"KDVTUTARI", 16.2},     {"TOPLAMTUTAR", 97.2},
                        {"ALISTOPLAMTUTARI", 97.2}, {"KARTUTARI", 0.0},      {"KALANMIKTAR", 2.0}};
    QTest::newRow("a foreign price at its rate, a purchase price with its discount")
        << QVariantHash{{"MIKTAR", 1.0},
                        {"TUTAR", 10.0},
                        {"DOVIZKURU", 30.0},
                        {"KDVORANI", 0.0},
                        {"ALISBIRIMFIYATI", 5.0},
                        {"ALISDOVIZKURU", 30.0},
                        {"ALISISKONTOOARANI", 20.0}}
        << QVariantHash{{"BIRIMFIYATI", 300.0},      {"TOPLAMTUTAR", 300.0}, {"DOVIZLITUTAR", 10.0},
                        {"ALISTOPLAMTUTARI", 120.0}, {"KARTUTARI", 180.0},   {"KARORANI", 150.0}};
    QTest::newRow("a monthly term rate over the term difference")
        << QVariantHash{{"MIKTAR", 1.0},        {"TUTAR", 100.0},      {"DOVIZKURU", 1.0},
                        {"SATISVADEGUN", 60.0}, {"ALISVADEGUN", 30.0}, {"GUNVADEORANI", 3.0}}
        << QVariantHash{{"VADEGUNFARKI", 30.0}, {"VADELITUTAR", 103.0}};
}

// Fills the line through the name table, lets MaterialList::topla compute it, and reads back only
// the columns the case lists. One call is checked without a database, so a wrong stored total can
// be traced either to this arithmetic or to the storing.
void TestWorkOrders::materialLineArithmetic()
{
    QFETCH(QVariantHash, line);
    QFETCH(QVariantHash, expected);
    orders::OrderLine l;
    l.MIKTAR2 = 7.0;
    // Maps column names to the addresses of the fields in l, so the map must not outlive the line.
    // A column used in the data has to be entered here first, because value() gives a null pointer
    // for an unknown name and the loops dereference it.
    const QHash<QString, double*> members{
        {"MIKTAR", &l.MIKTAR},
        {"TUTAR", &l.TUTAR},
        {"DOVIZKURU", &l.DOVIZKURU},
        {"ISKONTOORANI", &l.ISKONTOORANI},
        {"ISKONTOORANI2", &l.ISKONTOORANI2},
        {"KDVORANI", &l.KDVORANI},
        {"ALISBIRIMFIYATI", &l.ALISBIRIMFIYATI},
        {"ALISDOVIZKURU", &l.ALISDOVIZKURU},
        {"ALISISKONTOOARANI", &l.ALISISKONTOOARANI},
        {"SATISVADEGUN", &l.SATISVADEGUN},
        {"ALISVADEGUN", &l.ALISVADEGUN},
        {"GUNVADEORANI", &l.GUNVADEORANI},
        {"BURUTTUTAR", &l.BURUTTUTAR},
        {"ISKONTOTUTARI", &l.ISKONTOTUTARI},
        {"ISKONTOTUTARI2", &l.ISKONTOTUTARI2},
        {"NETTUTAR", &l.NETTUTAR},
        {"KDVTUTARI", &l.KDVTUTARI},
        {"TOPLAMTUTAR", &l.TOPLAMTUTAR},
        {"ALISTOPLAMTUTARI", &l.ALISTOPLAMTUTARI},
        {"KARTUTARI", &l.KARTUTARI},
        {"KARORANI", &l.KARORANI},
        {"KALANMIKTAR", &l.KALANMIKTAR},
        {"BIRIMFIYATI", &l.BIRIMFIYATI},
        {"DOVIZLITUTAR", &l.DOVIZLITUTAR},
        {"VADEGUNFARKI", &l.VADEGUNFARKI},
        {"VADELITUTAR", &l.VADELITUTAR},
    };
    for (auto it = line.cbegin(); it != line.cend(); ++it) *members.value(it.key()) = it.value().toDouble();
    MaterialList::topla(l, QDate(2026, 3, 5));
    // The difference is compared with an absolute tolerance, since sums such as 97.2 have no exact
    // binary form and some expected values are 0, where a relative comparison is of little use.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qAbs(*members.value(it.key()) - it.value().toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("%1 = %2").arg(it.key()).arg(*members.value(it.key()))));
    // The second quantity is the user's own.
    QCOMPARE(l.MIKTAR2, 7.0);
    // Nothing has been delivered on this line, and the calculation must not change that. It fits
    // the first case, where the remaining quantity equals the ordered 2.
    QCOMPARE(l.TESLIMMIKTARI, 0.0);
}

namespace {

/// The work order's material amounts and its list's totals, as stored.
QString storedTotals(Books& b, qint64 job)
{
    // The list is tied to its work order by the key written as text, hence the cast in the join.
    // The first three values come from the work order and the last three from the list, and both
    // halves must be equal. Rows are joined with a semicolon, so a second list for the same work
    // order would lengthen the text.
    return test::rowTexts(
               b.db, b.tr,
               QStringLiteral("select i.malzemetutari, i.malzemekdvtutari, i.malzemegeneltutar, s.malzemetutari, "
                              "s.kdvtutari, s.geneltoplam from isprogrami i join siparis s on s.siparisno = "
                              "cast(i.kayitno as varchar(15)) where i.kayitno = :k"),
               {{QStringLiteral("k"), job}}, test::CellText::Days)
        .join(QLatin1Char(';'));
}

// Creates a card with 10 pieces in stock, which the invoicing test counts down from, and a VAT
// rate of 20 %. The sale price is in the given currency, so a USD card needs a rate on the line
// before its amount means anything in TL. Returns the key that putStock expects.
qint64 addStockCard(Books& b, const QString& code, const QString& currency, double price)
{
    QVariantHash card = test::openingStock(10);
    card.insert(QStringLiteral("parabirimi"), currency);
    card.insert(QStringLiteral("satisfiyati1"), price);
    card.insert(QStringLiteral("kdv"), 20);
    card.insert(QStringLiteral("birim"), QStringLiteral("Adet"));
    return test::addStock(b.db, {code, {}, kCompany, card});
}

}  // namespace

// After each change of a line the totals are read from the tables, because storeLine and
// removeLine must update both the list header and the work order. The VAT rate 18 put on the
// customer is copied to the work order when the list is created, but the lines use the 20 % of
// their stock card.
void TestWorkOrders::materialLinesKeepTheListAndTheWorkOrderTotals()
{
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kdvorani = 18 where carikod = 'C1'"), {});
    const RecordOutcome saved = b.book.save(b.job(), true, b.now);
    QVERIFY(saved.done());
    MaterialList list(b.db, b.tr, b.ctx);
    // No list exists until create is called, and asking for the header must not make one.
    QVERIFY(!list.header(saved.key));
    const orders::OrderHeader h = list.create(saved.key);
    QCOMPARE(h.SIPARISNO, QString::number(saved.key));
    QCOMPARE(h.SONUC, QStringLiteral("Beklemede"));
    QCOMPARE(list.create(saved.key).KAYITNO, h.KAYITNO);  // one list per work order
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select malzemekdvorani from isprogrami"), {}).toDouble(), 18.0);

    const qint64 tl = addStockCard(b, QStringLiteral("TL1"), QStringLiteral("TL"), 100);
    const qint64 usd = addStockCard(b, QStringLiteral("USD1"), QStringLiteral("USD"), 10);
    orders::OrderLine first = list.newLine(h);
    first.DOVIZKURU = 5.0;
    // The last argument tells whether the line is new: true also sets the quantity to 1, false
    // leaves it as it is. The line exists only in memory until storeLine writes it.
    QVERIFY(list.putStock(first, tl, true));
    QCOMPARE(first.DOVIZKURU, 1.0);  // a TL stock takes the rate 1
    QCOMPARE(first.MIKTAR, 1.0);
    first.MIKTAR = 2.0;
    list.storeLine(h, first);
    // 2 x 100 = 200 plus 20 % VAT of 40 makes 240, once on the work order and once on the list.
    QCOMPARE(storedTotals(b, saved.key), QStringLiteral("200.00|40.00|240.00|200.00|40.00|240.00"));

    orders::OrderLine second = list.newLine(h);
    second.DOVIZKURU = 30.0;
    QVERIFY(list.putStock(second, usd, true));
    QCOMPARE(second.DOVIZKURU, 30.0);  // another currency keeps the line's rate
    const MaterialTotals t = list.storeLine(h, second);
    // The returned totals cover the whole list, not just the line stored: 240 from the first line,
    // and 10 USD at rate 30 = 300 plus 60 VAT = 360 from the second.
    QCOMPARE(t.MALZEMEGENELTUTAR, 240.0 + 360.0);
    QCOMPARE(storedTotals(b, saved.key), QStringLiteral("500.00|100.00|600.00|500.00|100.00|600.00"));

    // A stock chosen for a stored line keeps its quantity.
    QVERIFY(list.putStock(first, usd, false));
    QCOMPARE(first.MIKTAR, 2.0);
    QCOMPARE(first.STOKKODU, QStringLiteral("USD1"));

    // The stock change on the first line was never stored, so after the second line goes the
    // totals still come from 2 x TL1. The returned totals aren't needed here, as the stored ones
    // are checked.
    list.removeLine(h, second.KAYITNO);
    QCOMPARE(storedTotals(b, saved.key), QStringLiteral("200.00|40.00|240.00|200.00|40.00|240.00"));
    list.removeLine(h, list.lines(h.KAYITNO).first().KAYITNO);
    // Removing the last line must write zeros; totals left over from the previous state, or nulls,
    // would give another text.
    QCOMPARE(storedTotals(b, saved.key), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00"));
}

// Invoices a job with 3 pieces at 100 TL and checks each table the posting touches: invoice,
// invoice line, stock movement, stock card, account row, list state and the work order itself.
// Then it invoices again to show where number and date come from.
void TestWorkOrders::invoicingWritesTheInvoiceItsStockExitsAndItsAccountRow()
{
    Books b;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Work order 123; the day's USD rate in the rate table (an older one
    // beside it), no EURO row of the day: the login's EURO rate.
    Query::scalar(b.db, b.tr,
                  QStringLiteral("select gen_id(AUTOINCISPROGRAMI, 122 - gen_id(AUTOINCISPROGRAMI, 0)) from "
                                 "rdb$database"),
                  {});
    for (const char* row : {"'USD', 'NORMAL', 31.5, '2020-01-02'", "'USD', 'NORMAL', 32.25, cast('TODAY' as date)"})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), %1)")
                        .arg(QString::fromLatin1(row)),
                    {});
    // Set before WorkOrderInvoicing is built from this login. The rate table has no EURO row for
    // today, so 35.5 must appear on the invoice, while USD must take today's 32.25 and neither the
    // older 31.5 nor a login value.
    b.ctx.eurokuru = 35.5;
    RecordValues job = b.job();
    job.set(QStringLiteral("COZUM"), QStringLiteral("Parça değişti"));
    const RecordOutcome saved = b.book.save(job, true, b.now);
    QVERIFY(saved.done());
    QCOMPARE(saved.key, qint64(123));
    const QString key = QString::number(saved.key);
    const qint64 stock = addStockCard(b, QStringLiteral("TL1"), QStringLiteral("TL"), 100);
    MaterialList list(b.db, b.tr, b.ctx);
    const orders::OrderHeader h = list.create(saved.key);
    orders::OrderLine line = list.newLine(h);
    QVERIFY(list.putStock(line, stock, true));
    line.MIKTAR = 3.0;
    list.storeLine(h, line);

    // Everything is read from the database by the work order's key, so the list and its lines have
    // to be stored before this call.
    const WorkOrderInvoice done = WorkOrderInvoicing(b.db, b.tr, b.ctx).invoice(saved.key);
    QVERIFY(done.invoiceKey > 0);
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select faturano, faturatarihi, faturaturu, acikkapali, faturadurumu, "
                                           "carikod, geneltoplam, siparisno, dovizparabirimi, usdkuru, eurokuru "
                                           "from fatura"),
                            {}, test::CellText::Days),
             QStringList{
                 QStringLiteral("SRV123|%1|SATIŞ FATURASI|Acık|ESKİ FATURA|C1|360.00|123|TL|32.25|35.50").arg(today)});
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select stokkodu, miktar, birimfiyati, kdvtutari, toplamtutar, faturano, "
                                           "faturatarihi from faturahareketi"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("TL1|3.00|100.00|60.00|360.00|SRV123|%1").arg(today)});
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select stokno, cikismiktar, girismiktar, islemcinsi from stokhareketi"), {},
                            test::CellText::Days),
             QStringList{QStringLiteral("TL1|3.00|<null>|FATURA")});
    // The opening stock of 10 less the 3 pieces invoiced leaves 7.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select kalanstokmiktari from stok"), {}).toDouble(), 7.0);
    // Saving the job has already posted its own charge and payment to C1. The document kind FTR
    // picks out the invoice's row alone, whose extra text is the COZUM typed on the work order.
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select carikod, borc, alacak, evrakno, evrakdurumu, ekaciklama from "
                                           "cari_hareket where evrakcinsi = 'FTR'"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("C1|360.00|0.00|SRV%1|İŞ EMRİ|Parça değişti").arg(key)});
    b.cachesMatch();
    // Invoicing also closes the material list, moving it on from the "Beklemede" it was created
    // with.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select sonuc from siparis"), {}).toString(),
             QStringLiteral("Olumlu"));
    // The number and date are written back to the work order. Once filled they are taken for the
    // next invoice, which the second run below relies on.
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select faturano, faturatarihi, faturakesildimi, durumu from isprogrami"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("SRV%1|%2|E|FATURALAŞTIRILDI").arg(key, today)});
    QCOMPARE(done.FATURANO, QStringLiteral("SRV") + key);

    // A number and date of the work order's own name and date the next
    // invoice and its lines; a repeated run adds an invoice and its stock exit.
    Query::exec(b.db, b.tr, QStringLiteral("update isprogrami set faturano = 'F-77', faturatarihi = '2026-03-02'"), {});
    WorkOrderInvoicing(b.db, b.tr, b.ctx).invoice(saved.key);
    QCOMPARE(test::rowTexts(b.db, b.tr, QStringLiteral("select faturano, faturatarihi from fatura order by kayitno"),
                            {}, test::CellText::Days),
             (QStringList{QStringLiteral("SRV123|") + today, QStringLiteral("F-77|2026-03-02")}));
    QCOMPARE(
        test::rowTexts(b.db, b.tr, QStringLiteral("select faturano, faturatarihi from faturahareketi order by kayitno"),
                       {}, test::CellText::Days),
        (QStringList{QStringLiteral("SRV123|") + today, QStringLiteral("F-77|2026-03-02")}));
    // The second invoice takes another 3 pieces, 7 - 3 = 4, even though it bills the same list.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select kalanstokmiktari from stok"), {}).toDouble(), 4.0);
    b.cachesMatch();
}

void TestWorkOrders::aUsdCustomersMaterialInvoiceChargedItsTlLinesAsDollars_data()
{
    QTest::addColumn<QString>("currency");     ///< the customer's
    // The columns hold rounded amounts: 300 / 32.25 gives 9.30 USD gross, 60 / 32.25 gives 1.86
    // VAT, together 11.16. The TL value is calculated back from that rounded total, 11.16 x 32.25
    // = 359.91, which is why it differs from 360.00 by 0.09.
    QTest::addColumn<QStringList>("invoice");  ///< currency, gross, VAT, grand total, TL value
    QTest::addColumn<QStringList>("account");  ///< the invoice's account row: debit and currency
    // 3 × 100 TL + 20 % VAT: 360 TL, or 360 / 32,25 = 11,16 USD.
    QTest::newRow("TL customer") << "TL" << QStringList{"TL|300.00|60.00|360.00|360.00"} << QStringList{"360.00|TL"};
    // The USD invoice took the TL lines as dollars: 360 USD, worth 11.610 TL.
    QTest::newRow("USD customer") << "USD" << QStringList{"USD|9.30|1.86|11.16|359.91"} << QStringList{"11.16|USD"};
}

// Repeats the invoicing path with the customer's account currency as the only difference. Stock,
// price and quantity stay in TL, so the two rows of the table can be compared directly.
void TestWorkOrders::aUsdCustomersMaterialInvoiceChargedItsTlLinesAsDollars()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, invoice);
    QFETCH(QStringList, account);
    Books b;
    // Today's rate must be in the table before invoicing, as the USD row divides by it. The TL row
    // gets it as well and must not be affected.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                               "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 32.25, cast('TODAY' as date))"),
                {});
    // The currency is changed before the job is saved, so that the postings of the save and of the
    // invoice both meet the same account currency.
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set hesapparabirimi = :c where carikod = 'C1'"),
                {{QStringLiteral("c"), currency}});
    const RecordOutcome saved = b.book.save(b.job(), true, b.now);
    QVERIFY(saved.done());
    const qint64 stock = addStockCard(b, QStringLiteral("TL1"), QStringLiteral("TL"), 100);
    MaterialList list(b.db, b.tr, b.ctx);
    const orders::OrderHeader h = list.create(saved.key);
    orders::OrderLine line = list.newLine(h);
    QVERIFY(list.putStock(line, stock, true));
    line.MIKTAR = 3.0;
    list.storeLine(h, line);

    QVERIFY(WorkOrderInvoicing(b.db, b.tr, b.ctx).invoice(saved.key).invoiceKey > 0);
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select dovizparabirimi, malzemetutari, kdvtutari, geneltoplam, tltutari "
                                           "from fatura"),
                            {}, test::CellText::Days),
             invoice);
    QCOMPARE(
        test::rowTexts(b.db, b.tr, QStringLiteral("select borc, parabirimi from cari_hareket where evrakcinsi = 'FTR'"),
                       {}, test::CellText::Days),
        account);
    // The card caches its balance in its own currency.
    QCOMPARE(test::cacheMismatch(b.db, kCompany, QStringLiteral("C1"), currency), QString());
}

// Invoicing is refused both when there is no list and when the list has no lines, with the same
// message. Afterwards the invoice, line and stock tables must be empty and the work order still
// marked as not invoiced.
void TestWorkOrders::invoicingWithoutMaterialWritesNothing()
{
    Books b;
    const RecordOutcome saved = b.book.save(b.job(), true, b.now);
    QVERIFY(saved.done());
    // Turns the expected exception into its message so both cases can be compared in one line. If
    // invoice() went through, the empty text returned would fail the comparison; any other
    // exception type is not caught and ends the test as an unexpected one.
    const auto refusal = [&]() -> QString {
        try {
            WorkOrderInvoicing(b.db, b.tr, b.ctx).invoice(saved.key);
        } catch (const invoicing::InvoicePostingError& e) {
            return e.message();
        }
        return {};
    };
    QCOMPARE(refusal(), WorkOrderInvoicing::kEmptyList);  // no list
    MaterialList(b.db, b.tr, b.ctx).create(saved.key);
    QCOMPARE(refusal(), WorkOrderInvoicing::kEmptyList);  // a list without lines
    for (const char* table : {"fatura", "faturahareketi", "stokhareketi"})
        QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from ") + QLatin1String(table), {}).toInt(),
                 0);
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select faturakesildimi from isprogrami"), {}).toString(),
             QStringLiteral("H"));
}

// One row per printed form, each with the title it must show. The titles end in the currency, so
// they also prove that the currency is filled in.
void TestWorkOrders::formsPrintTheWorkOrderWithItsMaterial_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("title");
    QTest::newRow("service form") << kServiceFormLayout << "SERVİS FORMU (TL)";
    QTest::newRow("service order") << kServiceOrderLayout << "SERVİS İŞ EMRİ (TL)";
    QTest::newRow("offer 1") << kOfferLayout1 << "TEKLİF FORMU (TL)";
    QTest::newRow("offer 2") << kOfferLayout2 << "FİYAT TEKLİFİ (TL)";
}

// Saves two work orders, one with a material line and one without a list, and prints both with the
// same layout. This separates what comes from the work order from what comes from its lines.
void TestWorkOrders::formsPrintTheWorkOrderWithItsMaterial()
{
    QFETCH(QString, layout);
    QFETCH(QString, title);
    Books b;
    RecordValues job = b.job();
    job.set(QStringLiteral("SIKAYET"), QStringLiteral("Kombi su akıtıyor"));
    const RecordOutcome saved = b.book.save(job, true, b.now);
    QVERIFY(saved.done());
    const RecordOutcome bare = b.book.save(b.job(), true, b.now);
    QVERIFY(bare.done());
    MaterialList list(b.db, b.tr, b.ctx);
    const orders::OrderHeader h = list.create(saved.key);
    orders::OrderLine line = list.newLine(h);
    QVERIFY(list.putStock(line, addStockCard(b, QStringLiteral("VANA-1"), QStringLiteral("TL"), 100), true));
    list.storeLine(h, line);

    const auto texts = [&](qint64 key) {
        auto print = workOrderForm(b.db, b.tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key);
        return print ? test::printedTexts(print->report) : QStringList{QStringLiteral("<none>")};
    };
    const QStringList full = texts(saved.key);
    // contains looks for a whole printed text, not a part of one. Each value must therefore stand
    // in a field of its own, which for the key rules out a match inside a longer number.
    for (const QString& expected : QStringList{title, QStringLiteral("Ünvan C1"), QStringLiteral("Kombi su akıtıyor"),
                                               QStringLiteral("VANA-1"), QString::number(saved.key)})
        QVERIFY2(full.contains(expected), qPrintable(expected + QStringLiteral(" in ") + full.join(QLatin1Char('|'))));
    // Without a list the form prints with no line.
    const QStringList empty = texts(bare.key);
    QVERIFY(empty.contains(title));
    QVERIFY(!empty.contains(QStringLiteral("VANA-1")));
    QCOMPARE(texts(999999), QStringList{QStringLiteral("<none>")});
}

// Every layout of the list page's choice is shipped and prints the listed
// work orders under its own title.
void TestWorkOrders::listLayoutsPrintTheListedWorkOrders()
{
    Books b;
    // One work order is enough: the layouts must fill their rows from it and still fit on one
    // page, which the page text checks.
    QVERIFY(b.book.save(b.job(), true, b.now).done());
    Dataset listed(b.db, b.tr);
    listed.setSql(QStringLiteral("select * from isprogrami order by kayitno"));
    listed.open();
    // Guards the loop below: if a layout is added to or dropped from the choice, this number has
    // to be changed on purpose, and an empty list can't pass unnoticed.
    QCOMPARE(kListLayouts.size(), 6);
    for (const QString& layout : kListLayouts) {
        Report report;
        report.load(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout));
        // The layouts find their data through this alias, so the dataset has to be registered
        // under it after loading and before printing.
        report.setDataset(shell::kListAlias, listed);
        const QStringList printed = test::printedTexts(report);
        QVERIFY2(printed.contains(QStringLiteral("Ünvan C1")),
                 qPrintable(layout + QLatin1Char(':') + printed.join('|')));
        QVERIFY2(printed.contains(QStringLiteral("Sayfa 1 / 1")), qPrintable(layout));
    }
}

// Both mails carry the customer's title in the subject and every line, an
// empty column leaving its label; the technician's goes to his card's
// address when it has one, the customer's always to MUSTERIEMAIL.
void TestWorkOrders::mailsCarryTheWorkOrderToTheTechnicianAndTheCustomer()
{
    Books b;
    // The record is only changed in memory and never saved. Both mails are built from the record
    // passed in, and the database serves only to look up the technician's address.
    RecordValues job = b.job();
    job.set(QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
    job.set(QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    job.set(QStringLiteral("FISNO"), QStringLiteral("261211-093000"));
    job.set(QStringLiteral("SIKAYET"), QStringLiteral("Su akıtıyor"));
    job.set(QStringLiteral("HAKEDIS"), 12.5);  // the technician's bonus, never in a mail
    job.set(QStringLiteral("TOPLAMTUTAR"), 250.0);
    job.set(QStringLiteral("MUSTERIEMAIL"), QVariant());
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set e_mail = 'usta@ornek.com' where carikod = 'P1'"), {});

    const shell::EmailWindowRequest toStaff = WorkOrderMails::technicianMail(b.db, b.tr, kCompany, job);
    QCOMPARE(toStaff.Edit5, QStringLiteral("usta@ornek.com"));
    QCOMPARE(toStaff.Edit6, QStringLiteral("SERVIS BILGISI-Ünvan C1"));
    // The address from the card is offered, but the flag stays off; only the customer mail sets
    // it, even when its address is empty.
    QVERIFY(!toStaff.replacesRecipient);
    const QStringList staffLines = toStaff.Memo2.split(QLatin1Char('\n'));
    QCOMPARE(staffLines.size(), 17);  // 16 lines, each ended by a line break
    QCOMPARE(staffLines.at(1), WorkOrderMails::kSeparator);
    QCOMPARE(staffLines.at(2), QStringLiteral("Islem Tarihi : 11.12.2026 09:30:00"));
    QCOMPARE(staffLines.at(3), QStringLiteral("Musteri Adı : Ünvan C1 Yetkili:"));
    QCOMPARE(staffLines.at(9), QStringLiteral("Sorun Tanimi : Su akıtıyor"));
    QCOMPARE(staffLines.at(12), QStringLiteral("Baslama Tarihi : 12.12.2026"));
    QCOMPARE(staffLines.at(15), QStringLiteral("Ucret : 250"));

    // No technician: the window's own recipient stays, his name line is bare.
    job.set(QStringLiteral("PERSONELKODU"), QVariant());
    job.set(QStringLiteral("PERSONELADI"), QVariant());
    // Without a staff code there is no card to look up, so the recipient comes back empty. The
    // empty name must leave the label line in place so that the following lines keep their
    // positions.
    const shell::EmailWindowRequest nobody = WorkOrderMails::technicianMail(b.db, b.tr, kCompany, job);
    QCOMPARE(nobody.Edit5, QString());
    QVERIFY(nobody.Memo2.contains(QStringLiteral("\nPersonel Adi : \n")));

    const shell::EmailWindowRequest toCustomer = WorkOrderMails::customerMail(job);
    QCOMPARE(toCustomer.Edit5, QString());
    QVERIFY(toCustomer.replacesRecipient);
    QCOMPARE(toCustomer.Edit6, QStringLiteral("SERVIS BILGISI-Ünvan C1"));
    const QStringList customerLines = toCustomer.Memo2.split(QLatin1Char('\n'));
    QCOMPARE(customerLines.size(), 21);
    QCOMPARE(customerLines.at(0), QStringLiteral("SERVİS BİLGİLERİNİZ"));
    // The customer's mail pads its labels to a common width, so the spaces before the colon are
    // part of the expected text.
    QCOMPARE(customerLines.at(2), QStringLiteral("Fiş No              : 261211-093000"));
    QCOMPARE(customerLines.at(16), QStringLiteral("Cozum               : "));
    QCOMPARE(customerLines.at(19), QStringLiteral("Ücret               : 250"));
}

// The state tabs and the filter of the page "Raporlar" over seven work
// orders named by their description; a list is the names it finds in order.
// -1 as the state: the filter query, newest first.
void TestWorkOrders::stateListsAndTheFilterFindTheirWorkOrders_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariantHash>("typed");
    QTest::addColumn<QString>("found");
    // The enum is carried as an int so that -1 can stand for the filter, which has no value in
    // WorkOrderState.
    const auto state = [](WorkOrderState s) { return static_cast<int>(s); };
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QTest::newRow("all waiting") << state(WorkOrderState::AllWaiting) << QVariantHash{} << "past|today|in5|in20";
    // Only in5 starts within the week, and past is left out, as the week looks forward from today.
    // The month row reaches in20 but loses in5, whose technician is "Çırak" and not the "Usta"
    // typed in the filter.
    QTest::newRow("week") << state(WorkOrderState::WeekWaiting) << QVariantHash{} << "today|in5";
    QTest::newRow("month, one staff") << state(WorkOrderState::MonthWaiting) << QVariantHash{{"personeladi", "Usta"}}
                                      << "today|in20";
    QTest::newRow("day") << state(WorkOrderState::DayWaiting) << QVariantHash{} << "today";
    QTest::newRow("done") << state(WorkOrderState::Done) << QVariantHash{} << "done";
    QTest::newRow("cancelled") << state(WorkOrderState::Cancelled) << QVariantHash{} << "cancel";
    QTest::newRow("postponed") << state(WorkOrderState::Postponed) << QVariantHash{} << "later";
    QTest::newRow("overdue") << state(WorkOrderState::Overdue) << QVariantHash{} << "past";
    QTest::newRow("next service") << state(WorkOrderState::NextService) << QVariantHash{} << "done";
    // Both results apply: waiting and cancelled find nothing.
    QTest::newRow("all waiting, cancelled chosen")
        << state(WorkOrderState::AllWaiting) << QVariantHash{{"sonuc", "İPTAL"}} << "";
    // The week ignores the result box.
    QTest::newRow("week, cancelled chosen")
        << state(WorkOrderState::WeekWaiting) << QVariantHash{{"sonuc", "İPTAL"}} << "today|in5";
    QTest::newRow("filter, nothing typed")
        << -1 << QVariantHash{{"islemtarihi1", "  .  .    "}} << "later|cancel|done|in20|in5|today|past";
    QTest::newRow("filter, start from today")
        << -1 << QVariantHash{{"baslamatarihi1", today}} << "later|cancel|done|in20|in5|today";
    QTest::newRow("filter, result and customer")
        << -1 << QVariantHash{{"sonuc", "BEKLIYOR"}, {"cariunvan", "O'Neil"}} << "in20|in5";
    // Key limits include both ends: 2 to 3 finds today (key 2) and in5 (key 3), printed with the
    // higher key first.
    QTest::newRow("filter, key range") << -1 << QVariantHash{{"kayitno1", "2"}, {"kayitno2", "3"}} << "in5|today";
    // The amount is typed with a decimal comma. Read as 99.5, it finds only done with 100 and not
    // the others with 99; cut off at the comma, it would find them all.
    QTest::newRow("filter, total from") << -1 << QVariantHash{{"toplamtutar1", "99,5"}} << "done";
    QTest::newRow("filter, bad date") << -1 << QVariantHash{{"bitistarihi2", "31.02.2026"}}
                                      << "Geçersiz Tarih : 31.02.2026";
}

// Fills the table with seven jobs placed around today, builds the statement for a tab or for the
// filter, and joins the descriptions it finds. The start dates are relative to today because the
// tabs are, so the expected names hold on every day.
void TestWorkOrders::stateListsAndTheFilterFindTheirWorkOrders()
{
    QFETCH(int, state);
    QFETCH(QVariantHash, typed);
    QFETCH(QString, found);
    Books b;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    struct Job {
        const char* name;
        int startIn;
        const char* result;
    };
    // Keys 1 … 7 in this order.
    for (const Job& j : {Job{"past", -3, "BEKLIYOR"}, Job{"today", 0, "BEKLIYOR"}, Job{"in5", 5, "BEKLIYOR"},
                         Job{"in20", 20, "BEKLIYOR"}, Job{"done", 0, "TAMAMLANDI"}, Job{"cancel", 1, "İPTAL"},
                         Job{"later", 2, "ERTELENDI"}}) {
        const QString name = QString::fromLatin1(j.name);
        // Each special value singles out one case: only done has the total 100 and a next service
        // date, yesterday's; only in5 has another technician; and the two "in" jobs carry a
        // customer stored with a backtick, which a filter typed with an apostrophe must still
        // find.
        test::insertRow(b.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("ACIKLAMA"), name},
                         {QStringLiteral("SONUC"), QString::fromUtf8(j.result)},
                         {QStringLiteral("BASLAMATARIHI"), today.addDays(j.startIn)},
                         {QStringLiteral("ISLEMTARIHI"), today.addDays(j.startIn).addSecs(3600)},
                         {QStringLiteral("PERSONELADI"),
                          name == QLatin1String("in5") ? QStringLiteral("Çırak") : QStringLiteral("Usta")},
                         {QStringLiteral("CARIUNVAN"),
                          name.startsWith(QLatin1String("in")) ? QStringLiteral("O`Neil") : QStringLiteral("Acme")},
                         {QStringLiteral("TOPLAMTUTAR"), name == QLatin1String("done") ? 100.0 : 99.0},
                         {QStringLiteral("GELECEKSERVISTARIHI"),
                          name == QLatin1String("done") ? QVariant(today.addDays(-1)) : QVariant()}});
    }
    // Another company's work order is never listed.
    test::insertRow(b.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCISPROGRAMI"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("BASKA")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("other")},
                     {QStringLiteral("SONUC"), QStringLiteral("BEKLIYOR")},
                     {QStringLiteral("BASLAMATARIHI"), today}});
    WorkOrderLists::Typed texts;
    // The data table holds variants, while the lists expect each box as the text the user typed.
    // Parsing dates and amounts is then the job of WorkOrderLists and is tested along with it.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) texts.insert(it.key(), it.value().toString());
    const WorkOrderLists lists(kCompany);
    columns::ListStatement statement;
    // An unreadable date is reported by an exception while the statement is being built, before
    // any query runs. Its message is compared with the same column as the names, so a bad date
    // that was accepted would fail on the list of names instead.
    try {
        statement = state < 0 ? lists.filtered(texts, true)
                              : lists.stateList(static_cast<WorkOrderState>(state), texts, QDate::currentDate());
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromStdString(e.what()), found);
        return;
    }
    Dataset rows(b.db, b.tr);
    statement.openIn(rows);
    // Fetches the whole result first so that the row count used by the loop covers it.
    rows.fetchAll();
    QStringList names;
    for (int i = 0; i < rows.rowCount(); ++i) {
        rows.setCurrentRow(i);
        names << rows.asString(QStringLiteral("ACIKLAMA"));
    }
    QCOMPARE(names.join(QLatin1Char('|')), found);
}

namespace {

/// A MySQL table in memory: rows a unit of work inserted become visible at
/// its commit; `refuseAt` makes the n-th insert of a unit fail.
struct MemoryServer : WorkOrderMysqlServer {
    // tableColumns is set by the test and decides which columns the copy may send. calls records
    // only begin, commit and rollback, so the order of a unit of work can be compared without its
    // inserts.
    QStringList tableColumns;
    QList<QVariantHash> stored, pending;
    QStringList calls;
    // Counted from 0 against the rows pending in the current unit, so 1 refuses the second insert.
    // -1 never equals a size and therefore never refuses.
    int refuseAt = -1;

    QStringList columns() override { return tableColumns; }
    void begin() override { calls << QStringLiteral("begin"); }
    void commit() override
    {
        calls << QStringLiteral("commit");
        // Rows move to stored only here; rollback throws them away instead. That difference is
        // what lets the test see whether a failed copy left anything behind.
        stored += pending;
        pending.clear();
    }
    void rollback() override
    {
        calls << QStringLiteral("rollback");
        pending.clear();
    }
    void insert(const QVariantHash& values) override
    {
        if (pending.size() == refuseAt) throw std::runtime_error("Duplicate entry for key 'PRIMARY'");
        pending << values;
    }
    // The condition is ignored and all committed rows are returned; like remove, which reports 0,
    // this only completes the interface for the copy tests.
    QList<QVariantHash> rows(const QString&) override { return stored; }
    qint64 remove(const QVariant&) override { return 0; }
};

QStringList texts(const QList<QVariantHash>& rows)
{
    QStringList out;
    for (const QVariantHash& row : rows) {
        // A hash has no fixed order of its keys, so they are sorted to make the text the same in
        // each run.
        QStringList keys = row.keys();
        keys.sort();
        QStringList cells;
        for (const QString& k : keys) cells << k + QLatin1Char('=') + row.value(k).toString();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

}  // namespace

// The copy takes the listed work orders of the company in operation-date
// order, each with the columns the server's table also has; a refused row
// leaves none of the copy on the server.
void TestWorkOrders::theMysqlCopyWritesTheListedWorkOrdersInOneUnitOfWork()
{
    // The rows are added in an order that differs from their dates: the later job gets the lower
    // key, so copying by key would turn the expected pair round. The row of company "02" has the
    // earliest date and would come first if the company were not filtered.
    Books b;
    const auto add = [&](const QString& company, const QString& title, const QDate& day) {
        return test::insertRow(b.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCISPROGRAMI"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("CARIUNVAN"), title},
                                {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0))}});
    };
    const qint64 later = add(kCompany, QStringLiteral("Şahin"), QDate(2026, 3, 2));
    const qint64 earlier = add(kCompany, QStringLiteral("Acme"), QDate(2026, 1, 2));
    add(QStringLiteral("02"), QStringLiteral("Öteki"), QDate(2026, 1, 1));

    MemoryServer server;
    server.tableColumns = {QStringLiteral("KAYITNO"), QStringLiteral("CARIUNVAN"), QStringLiteral("NOTLAR")};
    // Key 0 asks for every work order of the company, any other key for that one. The returned
    // count must equal the rows on the server. SIRKETKODU and ISLEMTARIHI are missing from the
    // server's table and NOTLAR has no value to copy, so only KAYITNO and CARIUNVAN arrive.
    QCOMPARE(WorkOrderMysqlCopy::copy(b.db, b.tr, WorkOrderMysqlCopy::source(kCompany, 0), server), 2);
    QCOMPARE(server.calls, (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));
    QCOMPARE(texts(server.stored), (QStringList{QStringLiteral("CARIUNVAN=Acme KAYITNO=%1").arg(earlier),
                                                QStringLiteral("CARIUNVAN=Şahin KAYITNO=%1").arg(later)}));
    // One work order: that one alone.
    server.stored.clear();
    server.calls.clear();
    QCOMPARE(WorkOrderMysqlCopy::copy(b.db, b.tr, WorkOrderMysqlCopy::source(kCompany, later), server), 1);
    QCOMPARE(texts(server.stored), QStringList{QStringLiteral("CARIUNVAN=Şahin KAYITNO=%1").arg(later)});
    // The second row refused: the first is taken back with it.
    server.stored.clear();
    server.calls.clear();
    server.refuseAt = 1;
    // With refuseAt at 1 the first row is accepted into the unit and the second throws. The
    // exception must reach the caller after the rollback, not be swallowed, so that the user
    // learns that nothing was copied.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             WorkOrderMysqlCopy::copy(b.db, b.tr, WorkOrderMysqlCopy::source(kCompany, 0), server));
    QCOMPARE(server.calls, (QStringList{QStringLiteral("begin"), QStringLiteral("rollback")}));
    QVERIFY(server.stored.isEmpty());
}

// The file has one value per line in the order host, database, user, password, port. Windows and
// Unix line ends must both work; a carriage return left on a value would show in the joined text.
// A missing file is a normal case, while a missing line or a port that isn't a number is an error.
void TestWorkOrders::mysqlSettingsAreReadFromTheirFile_data()
{
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<QString>("read");     // host|database|user|port, or "error", or "none"
    QTest::newRow("no file") << QByteArray() << QStringLiteral("none");
    QTest::newRow("five lines") << QByteArray("db.local\r\nnorelsa\r\nservis\r\ngizli\r\n3307\r\n")
                                << QStringLiteral("db.local|norelsa|servis|3307");
    QTest::newRow("four lines") << QByteArray("db.local\nnorelsa\nservis\ngizli") << QStringLiteral("error");
    QTest::newRow("port no number") << QByteArray("db.local\nnorelsa\nservis\ngizli\nport\n")
                                    << QStringLiteral("error");
}

void TestWorkOrders::mysqlSettingsAreReadFromTheirFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    // A fresh folder for each row, deleted with its content at the end of the test, so the "no
    // file" row can't find a file written by another.
    QTemporaryDir folder;
    if (!file.isEmpty()) {
        // The file object ends with this block, which closes it and writes its buffer to disk.
        // readSettings runs after that and so sees the complete content.
        QFile f(QDir(folder.path()).filePath(WorkOrderMysqlCopy::kSettingsFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QString got;
    try {
        // Three results are told apart: settings, an empty value when there is no file, and an
        // exception for a broken one. The first two become texts here and the third in the
        // handler, so a single comparison covers them.
        const auto settings = WorkOrderMysqlCopy::readSettings(folder.path());
        got =
            settings
                ? QStringList{settings->host, settings->database, settings->user, QString::number(settings->port)}.join(
                      QLatin1Char('|'))
                : QStringLiteral("none");
        // The password is compared on its own because the expected text holds only host, database,
        // user and port. Rows without settings skip this check.
        if (settings) QCOMPARE(settings->password, QStringLiteral("gizli"));
    } catch (const std::runtime_error&) {
        got = QStringLiteral("error");
    }
    QCOMPARE(got, read);
}

}  // namespace tst_workorders

// The test class is declared in a source file and not in a header, so the generated .moc has to be
// included below it; it supplies the meta-object through which Qt Test finds the slots.
NORELSA_TEST_MAIN(tst_workorders, TestWorkOrders)

#include "tst_workorders.moc"
