// The instalment sale: the remaining debt and the instalments, the plan of
// promissory notes with their account rows, the cash down payment, each
// written once, and the window as the program opens it.

#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "instalmentsale.h"
#include "invoicetoolwindows.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "requests/cashbankrequests.h"
#include "requests/invoicerequests.h"
#include "requests/portfoliorequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_taksitlisatis.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

namespace tst_instalmentsale {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The company that Fixture::sales() works for. Company "02" appears in the list and report tests
// as the other company, whose rows must stay out of the results.
const QString kCompany = QStringLiteral("01");
// A fixed date handed to InstalmentSales, so that the expected ISLEMTARIHI of a new row does not
// depend on the clock.
const QDate kToday(2025, 1, 10);

// Each test that touches the database builds its own Fixture, so no rows pass from one test to the
// next. The member order matters: db refers into t and tr into db, and members are initialised in
// the order they are declared.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    // Account C1 and the cash box are written first, because the notes post to that account and
    // the cash receipt is expected in the box "KASA".
    Fixture()
    {
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, test::noBalance()});
        test::addCashBox(db);
    }

    // Builds a new object on each call, so nothing held in an InstalmentSales carries over between
    // two calls. The "written once" tests therefore depend on what the row and the database hold.
    InstalmentSales sales() { return InstalmentSales(db, tr, kCompany, QStringLiteral("mehmet"), QString(), kToday); }

    /// Invoice 1,200, cash 200, five instalments from 15 January.
    InstalmentSaleRow sale()
    {
        // The row is only filled here, not saved. Tests that need a KAYITNO get it from save,
        // createNotes or payCash.
        InstalmentSaleRow r = sales().fresh();
        r.CARIKOD = QStringLiteral("C1");
        r.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        r.FATURATUTARI = 1200;
        r.NAKITTUTARI = 200;
        r.TAKSITADETI = 5;
        r.TAKSITBASLAMATARIHI = QDate(2025, 1, 15);
        // Has to follow the amounts and the count, since the instalment is worked out from them:
        // (1200 - 200) / 5 = 200. A test that changes a field afterwards keeps the old TASITTUTARI
        // unless it recomputes.
        InstalmentSales::recompute(r);
        return r;
    }

    // Runs on the same transaction the sales write through, so it sees their rows whether or not
    // they have been committed.
    int count(const QString& sql) { return Query::scalar(db, tr, sql).toInt(); }
};

// Amounts are doubles, so they are compared and added as whole hundredths. Rounding matters here:
// 333.33 * 100 may land just below 33333, and plain truncation would then lose one.
qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

}  // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the source of rows
// for the slot named without that ending. A renamed test must have its _data slot renamed with it.
class TestInstalmentSale : public QObject {
    Q_OBJECT
private slots:
    void recompute_data();
    void recompute();
    void notes_planWithAccountRowsWrittenOnce();
    void notes_dueDatesFromThePreviousNote();
    void notes_refusals_data();
    void notes_refusals();
    void cash_receiptWrittenOnce();
    void list_onlyTheCompanysSales();
    void window_throughTheProgram();
    void window_takesTheInvoiceItMade();
    void window_reportPrintsTheCompanysSales_data();
    void window_reportPrintsTheCompanysSales();
};

// The column types must match the QFETCH types in recompute() exactly. The count is a double
// because it is assigned to TAKSITADETI as one.
void TestInstalmentSale::recompute_data()
{
    QTest::addColumn<double>("invoice");
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("count");
    QTest::addColumn<double>("remaining");
    QTest::addColumn<QList<double>>("parts");
    QTest::newRow("even") << 1200.0 << 200.0 << 5.0 << 1000.0 << QList<double>{200, 200, 200, 200, 200};
    // 1000 / 3 is rounded to 333.33. Two of those make 666.66, and the last instalment takes the
    // remaining 333.34 so that the plan adds up to the debt.
    QTest::newRow("kuruş left to the last") << 1000.0 << 0.0 << 3.0 << 1000.0 << QList<double>{333.33, 333.33, 333.34};
    // A debt of 0 still gives a list of one instalment of 0, not an empty list, so taking the
    // first element stays valid.
    QTest::newRow("paid in full") << 500.0 << 500.0 << 1.0 << 0.0 << QList<double>{0.0};
}

void TestInstalmentSale::recompute()
{
    QFETCH(double, invoice);
    QFETCH(double, cash);
    QFETCH(double, count);
    QFETCH(double, remaining);
    QFETCH(QList<double>, parts);
    InstalmentSaleRow r;
    r.FATURATUTARI = invoice;
    r.NAKITTUTARI = cash;
    r.TAKSITADETI = count;
    InstalmentSales::recompute(r);
    QCOMPARE(kurus(InstalmentSales::remaining(r)), kurus(remaining));
    // TASITTUTARI is the regular instalment, which is the first of the plan and not the adjusted
    // last one: 333.33 in the uneven row, not 333.34.
    QCOMPARE(kurus(r.TASITTUTARI), kurus(parts.first()));
    // GENELTUTAR follows the whole invoice; the cash down payment is not taken off it.
    QCOMPARE(r.GENELTUTAR, invoice);
    const QList<double> got = InstalmentSales::instalments(r);
    // A failed QCOMPARE returns from the test, so the loop below indexes parts only when both
    // lists have the same length.
    QCOMPARE(got.size(), parts.size());
    qint64 sum = 0;
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(kurus(got[i]), kurus(parts[i]));
        sum += kurus(got[i]);
    }
    // Checks that no kuruş is lost or gained by the split: 33333 + 33333 + 33334 = 100000.
    QCOMPARE(sum, kurus(remaining));
}

// Follows one sale through createNotes: first the notes, then the account rows, then the sale as
// stored, and last a repeated call that has to leave both tables as they were.
void TestInstalmentSale::notes_planWithAccountRowsWrittenOnce()
{
    Fixture f;
    InstalmentSaleRow r = f.sale();
    QCOMPARE(r.TASITTUTARI, 200.0);
    const QList<qint64> keys = f.sales().createNotes(r, QStringLiteral("Buzdolabı"));
    QCOMPARE(keys.size(), 5);
    // The sale was never saved before, so createNotes has to store it itself and put the new key
    // into the caller's row.
    QVERIFY(r.KAYITNO > 0);
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select senetsayisi, tarihi, vadelitutar, parabirimi, senetturu, odemedurumu, "
                       "giriscarikodu, sirketkodu from senetler order by kayitno"));
    q.execute();
    // Reading in KAYITNO order ties each note to its number in the plan, "5-1" to "5-5".
    for (int i = 1; i <= 5; ++i) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("5-%1").arg(i));
        // The start date is not itself a due date. With a start of 15 January, note 1 falls due on
        // 15 February and note 5 on 15 June.
        QCOMPARE(q.value(1).toDate(), QDate(2025, 1 + i, 15));
        QCOMPARE(q.value(2).toDouble(), 200.0);
        QCOMPARE(q.value(3).toString(), QStringLiteral("TL"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("MÜŞTERİ"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("PORTFÖY"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("C1"));
        QCOMPARE(q.value(7).toString(), kCompany);
    }
    QVERIFY(!q.next());
    // Five credit rows of 200 on the account, in TL, and the cached balance follows them.
    QCOMPARE(f.count(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'SNT' "
                                    "and alacak = 200 and parabirimi = 'TL'")),
             5);
    QCOMPARE(test::cacheMismatch(f.db, kCompany, QStringLiteral("C1")), QString());
    // Read back from the table, so the checks below cover what was stored and not just what
    // createNotes left in r.
    const InstalmentSaleRow stored = *f.sales().read(r.KAYITNO);
    QCOMPARE(stored.SENETTUTARI, 1000.0);
    // The sale keeps the key of the first note of its set, not of the last.
    QCOMPARE(static_cast<qint64>(stored.SENETKAYITNO), keys.first());
    // A second press writes no second set.
    InstalmentSaleRow again = stored;
    QVERIFY_THROWS_EXCEPTION(InstalmentSaleRefusal, f.sales().createNotes(again, {}));
    QCOMPARE(f.count(QStringLiteral("select count(*) from senetler")), 5);
    QCOMPARE(f.count(QStringLiteral("select count(*) from cari_hareket")), 5);
}

// Pins how due dates are chained at the end of a month. 31 January plus a month is 28 February
// 2025, and each later date counts from the one before it, giving 28 March and 28 April. Counting
// from the start date would give 31 March and 30 April instead.
void TestInstalmentSale::notes_dueDatesFromThePreviousNote()
{
    Fixture f;
    InstalmentSaleRow r = f.sale();
    // Changed after sale() has recomputed, so TASITTUTARI still holds 200 for five instalments.
    // Only the dates are checked here.
    r.TAKSITADETI = 3;
    r.TAKSITBASLAMATARIHI = QDate(2025, 1, 31);
    (void)f.sales().createNotes(r, {});
    Query q(f.db, f.tr);
    q.prepare(QStringLiteral("select tarihi from senetler order by kayitno"));
    q.execute();
    for (const QDate& due : {QDate(2025, 2, 28), QDate(2025, 3, 28), QDate(2025, 4, 28)}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), due);
    }
}

// The first column names the field that notes_refusals() spoils. A name with no matching branch
// there would leave the sale valid and end in "not refused".
void TestInstalmentSale::notes_refusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("count 0") << QStringLiteral("count") << InstalmentSales::kCountBelowOne;
    QTest::newRow("no start date") << QStringLiteral("start") << InstalmentSales::kNoStartDate;
    QTest::newRow("no account") << QStringLiteral("account") << InstalmentSales::kNoAccount;
}

void TestInstalmentSale::notes_refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    Fixture f;
    InstalmentSaleRow r = f.sale();
    if (change == QLatin1String("count")) r.TAKSITADETI = 0;
    if (change == QLatin1String("start")) r.TAKSITBASLAMATARIHI = {};
    if (change == QLatin1String("account")) r.CARIKOD.clear();
    // Caught by hand because the text matters as well as the type: each spoiled field must give
    // its own message.
    try {
        (void)f.sales().createNotes(r, {});
        QFAIL("not refused");
    } catch (const InstalmentSaleRefusal& e) {
        QCOMPARE(e.text(), message);
    }
    // The sale is new, so a refusal must leave neither notes nor the sale row behind.
    QCOMPARE(f.count(QStringLiteral("select count(*) from senetler")), 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from taksitlisatis")), 0);
}

// Covers the down payment: one cash row, one credit of 200 on the account, and a refusal when the
// stored sale is paid again.
void TestInstalmentSale::cash_receiptWrittenOnce()
{
    Fixture f;
    InstalmentSaleRow r = f.sale();
    // The returned value is the key of the kasa row, used to find it below. The call also stores
    // the new sale, which is why r.KAYITNO can be expected in the document number.
    const qint64 cash = f.sales().payCash(r);
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select kasaadi, parabirimi, evrakno, islemcinsi, tutar, islemturu, aciklama, "
                       "evrakkayitno from kasa where kayitno = :k"));
    q.bind(QStringLiteral("k"), cash);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("KASA"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("TL"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("T-%1").arg(r.KAYITNO));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Nakit"));
    QCOMPARE(q.value(4).toDouble(), 200.0);
    QCOMPARE(q.value(5).toString(), QStringLiteral("Gelir"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("TAKSITLI SATIS - Müşteri A.Ş."));
    // The cash row points back to its sale through this key, while the document number only
    // repeats it as text with "T-" in front.
    QCOMPARE(q.value(7).toLongLong(), r.KAYITNO);
    QCOMPARE(f.count(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and alacak = 200 and "
                                    "parabirimi = 'TL'")),
             1);
    QCOMPARE(test::cacheMismatch(f.db, kCompany, QStringLiteral("C1")), QString());
    // The second attempt uses the row read from the table, so the refusal has to work from the
    // stored sale.
    InstalmentSaleRow again = *f.sales().read(r.KAYITNO);
    QVERIFY_THROWS_EXCEPTION(InstalmentSaleRefusal, f.sales().payCash(again));
    QCOMPARE(f.count(QStringLiteral("select count(*) from kasa")), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from cari_hareket")), 1);
}

void TestInstalmentSale::list_onlyTheCompanysSales()
{
    Fixture f;
    InstalmentSaleRow mine = f.sale();
    f.sales().save(mine);
    // The company comes from the InstalmentSales object, so a sale of company "02" needs objects
    // made for it, both for the new row and for the save.
    InstalmentSaleRow other = InstalmentSales(f.db, f.tr, QStringLiteral("02"), {}, {}, kToday).fresh();
    InstalmentSales(f.db, f.tr, QStringLiteral("02"), {}, {}, kToday).save(other);
    const columns::ListStatement list = f.sales().list();
    Query q(f.db, f.tr);
    q.prepare(list.sql);
    // The statement carries its values apart from its text, so they must be bound before it is
    // executed.
    q.bindAll(list.params);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("KAYITNO")).toLongLong(), mine.KAYITNO);
    // Both sales lie in the same table, so a second row here would mean the list is not limited to
    // the company.
    QVERIFY(!q.next());
    // A new row starts with one instalment and every amount 0.
    const InstalmentSaleRow fresh = f.sales().fresh();
    QCOMPARE(fresh.TAKSITADETI, 1.0);
    QCOMPARE(fresh.FATURATUTARI, 0.0);
    QCOMPARE(fresh.ISLEMTARIHI, kToday);
}

// Walks a user's path through the real window: new sale, typed amounts, save, notes, cash, and
// both buttons again. Counts in the tables are checked alongside what the window shows.
void TestInstalmentSale::window_throughTheProgram()
{
    Fixture f;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("mehmet"))};
    shell::ModuleOpener opener{session, messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(f.db, Tfrm_taksitlisatis::kModule, shell::Rights::full());
    // Collects the requests for the note and cash windows. Those classes are registered with plain
    // dialogs, so the test can see what was asked for without running the windows themselves.
    QList<shell::WindowRequest> asked;
    for (const QString& windowClass :
         {portfolio::NoteWindowRequest::kWindowClass, cashbank::CashWindowRequest::kWindowClass})
        opener.registerWindow(windowClass, [&asked](const shell::ModuleRequest& r) -> QDialog* {
            asked << r.request;
            return new QDialog(r.parent);
        });
    // A failed check inside the lambda returns only from the lambda, and opener.open() would still
    // report Opened. The flag is set on the last line, so the check after open() shows that the
    // whole walk was done.
    bool walked = false;
    // Queued before opener.open(), because that call holds the test until the window closes. The
    // steps then run inside the window's own event loop.
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget());
        // Closes the window however the lambda ends. Without it a failed check would leave the
        // modal window open and the test would hang.
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        // Replaced only once the sale window is already up. From here on, dialogs the opener would
        // show are not shown, so a button that opens another window returns at once.
        opener.setShower([](QDialog&) {});
        w.pickAccount = [] {
            return std::optional<Tfrm_taksitlisatis::PickedAccount>(
                {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("Atatürk Cd./Çankaya/ANKARA"),
                 QStringLiteral("0312")});
        };
        QVERIFY(!w.isOpen());
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.edt_carikod->text(), QStringLiteral("C1"));
        QCOMPARE(w.edt_cariadres->text(), QStringLiteral("Atatürk Cd./Çankaya/ANKARA"));
        QCOMPARE(w.edt_taksitadeti->text(), QStringLiteral("1"));
        // Typing the amounts recomputes the remaining debt and the instalment.
        for (auto [box, text] : {std::pair{w.edt_faturatutari, "1200"}, std::pair{w.edt_nakittutari, "200"},
                                 std::pair{w.edt_taksitadeti, "5"}}) {
            // Focus and selectAll make the typed text replace the old contents instead of adding
            // to it. Key events are sent because it is typing that has to trigger the
            // recalculation.
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        QCOMPARE(w.lbl_kalanborc->text(), QStringLiteral("1.000,00"));
        QCOMPARE(w.edt_tasittutari->text(), QStringLiteral("200,00"));
        w.edt_taksitbaslamatarihi->setText(QStringLiteral("15.01.2025"));
        QVERIFY(w.btn_kaydetClick());
        QVERIFY(!w.isOpen());
        QCOMPARE(w.dataset().rowCount(), 1);
        // The stored sale shows its remaining debt ("Kalan Borc" read 0 once
        // saved); changes while locked recompute nothing.
        QCOMPARE(w.lbl_kalanborc->text(), QStringLiteral("1.000,00"));
        // On an unlocked sale 700 in cash would leave 500. The label has to stay at 1.000,00, even
        // when recalculate() is called directly.
        w.edt_nakittutari->setText(QStringLiteral("700"));
        w.recalculate();
        QCOMPARE(w.lbl_kalanborc->text(), QStringLiteral("1.000,00"));
        // Puts the stored amount back in the box before the notes and the cash receipt are made.
        w.edt_nakittutari->setText(QStringLiteral("200,00"));
        w.BitBtn3->click();
        QCOMPARE(f.count(QStringLiteral("select count(*) from senetler")), 5);
        // Writing the notes also asks for the note window once, with the sale's account in the
        // request.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].as<portfolio::NoteWindowRequest>()->carikod, QStringLiteral("C1"));
        w.BitBtn6->click();
        QCOMPARE(f.count(QStringLiteral("select count(*) from kasa")), 1);
        // A second press of either is refused and writes nothing.
        messages.shown.clear();
        w.BitBtn3->click();
        w.BitBtn6->click();
        // Exactly one message for each press, in the order of the presses. An extra message would
        // fail the comparison too.
        QCOMPARE(messages.shown, (QStringList{InstalmentSales::kNotesWritten, InstalmentSales::kCashWritten}));
        QCOMPARE(f.count(QStringLiteral("select count(*) from senetler")), 5);
        QCOMPARE(f.count(QStringLiteral("select count(*) from kasa")), 1);
        QCOMPARE(w.edt_senettutari->text(), QStringLiteral("1.000,00"));
        walked = true;
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_taksitlisatis::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Follows the hand-back from the invoice window in two states of the sale: while it is being
// entered, when the boxes are filled, and after it is saved, when the table has to change as well.
void TestInstalmentSale::window_takesTheInvoiceItMade()
{
    Fixture f;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("mehmet"))};
    shell::ModuleOpener opener{session, messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(f.db, Tfrm_taksitlisatis::kModule, shell::Rights::full());
    // The invoice window as the program asks for it; what a save there hands back is played below.
    std::optional<InvoiceWindowRequest> asked;
    opener.registerWindow(InvoiceWindowRequest::kWindowClass, [&asked](const shell::ModuleRequest& r) -> QDialog* {
        // The request is copied into a variable outside the opener, so its handBack can be called
        // later, and more than once.
        asked = r.input<InvoiceWindowRequest>();
        return new QDialog(r.parent);
    });
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget());
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        opener.setShower([](QDialog&) {});
        w.pickAccount = [] {
            return std::optional<Tfrm_taksitlisatis::PickedAccount>(
                {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QString(), QString()});
        };
        QVERIFY(w.btn_yeniClick());
        w.edt_nakittutari->setText(QStringLiteral("200"));
        w.edt_taksitbaslamatarihi->setText(QStringLiteral("15.01.2025"));
        w.BitBtn2->click();
        // The optional is tested first, so the fields are read only if the button really asked for
        // the invoice window.
        QVERIFY(asked && asked->startNew && asked->handBack);
        QCOMPARE(asked->carikod, QStringLiteral("C1"));
        // The sale being entered takes the invoice into its boxes.
        asked->handBack(1180, QStringLiteral("A-100"), QDateTime(QDate(2025, 1, 10), QTime()));
        QCOMPARE(w.edt_faturano->text(), QStringLiteral("A-100"));
        QCOMPARE(w.edt_faturatarihi->text(), QStringLiteral("10.01.2025"));
        // The amount handed back goes through the same calculation as a typed one: 1180 - 200 =
        // 980.
        QCOMPARE(w.lbl_kalanborc->text(), QStringLiteral("980,00"));
        QVERIFY(w.btn_kaydetClick());
        // The stored sale shown takes a changed invoice at once.
        asked->handBack(1300, QStringLiteral("A-100"), QDateTime(QDate(2025, 1, 10), QTime()));
        // There is no second btn_kaydetClick() before this, so the new amount must have been
        // written by the hand-back itself.
        QCOMPARE(f.count(QStringLiteral("select count(*) from taksitlisatis where faturatutari = 1300 and "
                                        "faturano = 'A-100'")),
                 1);
        QCOMPARE(w.edt_faturatutari->text(), QStringLiteral("1.300,00"));
        walked = true;
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_taksitlisatis::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestInstalmentSale::window_reportPrintsTheCompanysSales_data()
{
    QTest::addColumn<bool>("reportRight");
    QTest::newRow("with the report right") << true;
    QTest::newRow("without it") << false;
}

// Prints the list from the window with and without the report right, using hooks for the chooser
// and the preview so that nothing waits for a user.
void TestInstalmentSale::window_reportPrintsTheCompanysSales()
{
    QFETCH(bool, reportRight);
    Fixture f;
    InstalmentSaleRow mine = f.sale();
    f.sales().save(mine);
    InstalmentSaleRow other = InstalmentSales(f.db, f.tr, QStringLiteral("02"), {}, {}, kToday).fresh();
    // A code of its own for the other company's sale, so that it would show up by name in the
    // printed list if it slipped through.
    other.CARIKOD = QStringLiteral("X9");
    InstalmentSales(f.db, f.tr, QStringLiteral("02"), {}, {}, kToday).save(other);
    // A list layout of the account codes, in a folder of its own.
    QTemporaryDir folder;
    const QString layout = QDir(folder.path()).filePath(QStringLiteral("taksitliste.frf"));
    QFile file(layout);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One master band with one text bound to CARIKOD. The codes checked below are read from the
    // print's rows, not from this text's output.
    file.write(R"({"format": "norelsa-rapor", "version": 1, "title": "Taksitli Satışlar",
        "page": {"width": 210, "height": 297, "left": 10, "top": 10, "right": 10, "bottom": 10},
        "bands": [{"type": "masterData", "name": "MasterData1", "dataset": "frDBDataSet1", "height": 5,
                   "objects": [{"type": "text", "name": "Alan1", "x": 0, "y": 0, "w": 40, "h": 5,
                                "field": "CARIKOD"}]}]})");
    // Closing flushes the buffered text to disk, so the whole layout is there when the window
    // reads it.
    file.close();
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("mehmet"))};
    shell::ModuleOpener opener{session, messages};
    registerInvoiceToolWindows(opener);
    shell::Rights rights = shell::Rights::full();
    // Only the report right is taken away. The rest stay full, so the window still opens and a
    // refusal can come from this right alone.
    if (!reportRight) rights.set(shell::Right::RAPOR, QStringLiteral("H"));
    test::grantRights(f.db, Tfrm_taksitlisatis::kModule, rights);
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_taksitlisatis*>(QApplication::activeModalWidget());
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        int chooserShown = 0;
        // Plays the user's choice of layout and counts the calls, which shows whether the window
        // got as far as asking.
        w.outputs().chooseReport = [&] {
            ++chooserShown;
            w.outputs().selection().setSecilenrapor(layout);
        };
        QStringList printed;
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            // All rows are fetched before rowCount() is used, so the loop cannot stop at a part of
            // the list.
            print.rows->fetchAll();
            for (int r = 0; r < print.rows->rowCount(); ++r)
                printed << print.rows->value(r, print.rows->fieldIndex(QStringLiteral("CARIKOD"))).toString();
        };
        QAction* rapor = w.findChild<QAction*>(QStringLiteral("Rapor1"));
        // findChild gives null when no action has that name, so this check must come before the
        // action is used.
        QVERIFY(rapor);
        QCOMPARE(rapor->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        rapor->trigger();
        if (reportRight) {
            QCOMPARE(chooserShown, 1);
            QCOMPARE(printed, QStringList{QStringLiteral("C1")});
        } else {
            // Without the right the refusal has to come before the chooser, so neither hook may
            // have run.
            QCOMPARE(chooserShown, 0);
            QVERIFY(printed.isEmpty());
            QCOMPARE(messages.last(), shell::refusal::kNotAuthorised);
        }
        // "Raporlama" alone shows the chooser and prints nothing.
        printed.clear();
        w.findChild<QAction*>(QStringLiteral("Raporlama1"))->trigger();
        // "Raporlama" is not bound to the report right: the chooser opens in both rows. That makes
        // 1 + 1 = 2 with the right and 0 + 1 = 1 without it.
        QCOMPARE(chooserShown, reportRight ? 2 : 1);
        QVERIFY(printed.isEmpty());
        walked = true;
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_taksitlisatis::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_instalmentsale

// The test class has Q_OBJECT and is declared in a .cpp file, so the moc include below has to
// stay; without it the class would not link.
NORELSA_TEST_MAIN(tst_instalmentsale, TestInstalmentSale)

#include "tst_instalmentsale.moc"
