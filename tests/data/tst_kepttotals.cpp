// The ledgers' kept totals over a real Firebird database: after every road
// that changes a ledger row the base and its deltas equal the rows to the
// kuruş; folds keep every delta under concurrent writers (only in a
// snapshot); two folds at once; the first build on a database made without
// the tables; the check and its repair.

#include "accountbalance.h"
#include "accountcard.h"
#include "accountcodepropagation.h"
#include "bankbook.h"
#include "cashbook.h"
#include "cashposting.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "kepttotals.h"
#include "ledgerfixture.h"
#include "ledgermaintenance.h"
#include "ledgerposting.h"
#include "ledgertransfer.h"
#include "logincontext.h"
#include "messages.h"
#include "query.h"
#include "rowbuilders.h"
#include "schema.h"
#include "schemarunner.h"
#include "stockledger.h"
#include "stockquantities.h"
#include "stockvocabulary.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_gmuhasebe1.h"
#include "transaction.h"
#include "unitofwork.h"
#include "unvoucheredmoney.h"
#include "voucherwriter.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

namespace tst_kepttotals {

using namespace nor;
using nor::data::KeptTotals;
using nor::test::TestDatabase;

namespace {

// The two companies' codes. The plain SQL in the roads spells out '01' and '02', so these values
// cannot be changed without changing those statements too.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QString kUser = QStringLiteral("mehmet");
// A day in the middle of a month: adding or taking months keeps it on the 14th, so addMonths moves
// a row into another month's total without shortening the date.
const QDate kDay(2026, 3, 14);

QDateTime at(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/// Every key of every kept total of both companies whose sums differ from
/// the rows, as "base|key…|difference…"; empty when all agree.
QStringList differences(Database& db)
{
    QStringList out;
    // Both companies are looked at because a road may move rows from one to the other, and a total
    // left behind in the old company would otherwise go unseen. The false asks for a report alone;
    // the repair test passes true to have the differences mended.
    for (const QString& company : {kCompany, kOther})
        for (const KeptTotals::Check& c : KeptTotals(db).checkCompany(company, false))
            for (const KeptTotals::Difference& d : c.differences) {
                QStringList cells{c.base};
                for (const QVariant& k : d.key) cells << k.toString();
                // Four decimals show an error smaller than a kuruş, and give texts stable enough
                // for the repair test to compare word for word, such as -1.0000.
                for (double v : d.difference) cells << QString::number(v, 'f', 4);
                out << cells.join(QLatin1Char('|'));
            }
    return out;
}

qint64 count(Database& db, const QString& sql)
{
    // Counts in a transaction of its own, so work the caller has not committed stays out of the
    // figure. Callers commit first when they want their rows counted; the rollback test relies on
    // the opposite, to show that others cannot see its postings.
    Transaction tr(db);
    tr.start();
    return Query::scalar(db, tr, sql).toLongLong();
}

qint64 deltaRows(Database& db)
{
    // Sums the rows of the delta tables of all kept totals. Books folds its seed, so zero is where
    // each test begins and zero again is the sign that a fold took everything; a figure above zero
    // means deltas are still waiting.
    qint64 n = 0;
    for (const data::KeptTotal& t : KeptTotals::all())
        n += count(db, QStringLiteral("select count(*) from %1").arg(t.delta));
    return n;
}

// Deltas appended since the last fold, as a reader on `tr` sees the count.
qint64 pendingDeltas(Database& db, Transaction& tr)
{
    // SINIR is the generator's value up to which deltas are folded. With the generator at 130 and
    // SINIR at 100, 30 are pending. A step of 0 reads the generator without moving it. Generators
    // stand outside transactions, so uncommitted and rolled-back steps count here as well.
    return Query::scalar(db, tr,
                         QStringLiteral("select gen_id(TOPLAM_DELTA_NO, 0) - SINIR from TOPLAM_DURUM where AD = "
                                        "'KATLAMA'"))
        .toLongLong();
}

// Steps the deltas' generator by n, as saves of n deltas would.
void stepDeltas(Database& db, Transaction& tr, qint64 n)
{
    // The step is seen by the other connections at once and no rollback takes it back. The guard
    // matters: a negative n would move the generator backwards, to numbers already given out as
    // delta keys.
    if (n > 0) Query::scalar(db, tr, QStringLiteral("select gen_id(TOPLAM_DELTA_NO, %1) from RDB$DATABASE").arg(n));
}

accounts::PostingRow accountRow(const QString& code, const QString& currency, double borc, double alacak,
                                const QDate& day = kDay, const QString& kind = QStringLiteral("Fatura"))
{
    accounts::PostingRow r;
    r.carikod = code;
    // The title is built from the code in the same way as on the cards Books adds. It is part of
    // the key of CARI_TOPLAM, so a row with another title would open a second total for the same
    // account.
    r.cariunvan = QStringLiteral("Ünvan ") + code;
    r.evrakno = QStringLiteral("F-1");
    r.islemtarihi = at(day);
    // Issue and due date are the same day, so one argument decides the month the row falls in.
    r.vadetarihi = r.islemtarihi;
    r.islemturu = kind;
    r.aciklama = QStringLiteral("test");
    r.borc = borc;
    r.alacak = alacak;
    r.parabirimi = currency;
    return r;
}

cashbank::CashBookRow cashRow(double amount, bool income, const QDate& day = kDay)
{
    cashbank::CashBookRow r;
    r.kasaadi = QStringLiteral("MERKEZ KASA");
    r.evrakno = QStringLiteral("K-1");
    r.islemcinsi = QStringLiteral("Nakit");
    r.islemtarihi = at(day);
    r.tutar = amount;
    r.parabirimi = QStringLiteral("TL");
    // The amount goes in unsigned; the direction of a cash row lies in this text alone.
    r.islemturu = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
    return r;
}

cashbank::BankBookRow bankRow(double amount, bool in, const QString& currency = QStringLiteral("TL"))
{
    cashbank::BankBookRow r;
    r.bankakodu = QStringLiteral("B1");
    r.bankaadi = QStringLiteral("ZİRAAT");
    r.evrakno = QStringLiteral("B-1");
    r.islemturu = in ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
    r.islemcinsi = QStringLiteral("Nakit");
    r.islemtarihi = at(kDay);
    r.vadetarihi = at(kDay);
    r.tutar = amount;
    // An outgoing row leaves giris at zero and carries its amount in tutar, with the direction
    // given by islemturu.
    r.giris = in ? amount : 0.0;
    r.parabirimi = currency;
    return r;
}

stock::StockMovement stockRow(const QString& code, double in, double out, double price)
{
    stock::StockMovement m;
    m.EVRAKNO = QStringLiteral("S-1");
    m.ISLEMTARIHI = at(kDay);
    m.STOKNO = code;
    m.MALZEMEADI = QStringLiteral("Malzeme ") + code;
    // One of the two sides is filled, and an in quantity above zero wins. The value is quantity
    // times price: 10 in at 2.5 is 25, 4 out at 3.1 is 12.4. With both quantities at zero the row
    // becomes an outgoing movement of nothing.
    if (in > 0)
        m.setMovement(stock::Direction::In, in, price, in * price);
    else
        m.setMovement(stock::Direction::Out, out, price, out * price);
    m.PARABIRIMI = QStringLiteral("TL");
    return m;
}

ledger::VoucherLine voucherLine(const QString& account, double borc, double alacak, const QDate& day = kDay)
{
    // One side of a voucher; callers pair a debit with an equal credit where they want it
    // balanced, as the seed does with 118 against 118.
    ledger::VoucherLine l;
    l.hesapkodu = account;
    l.fistarihi = at(day);
    l.aciklama = QStringLiteral("test");
    l.borc = borc;
    l.alacak = alacak;
    return l;
}

/// A cash window's receipt from C1 into the box on ledger account 100.01.
cashbank::CashRecord ownCash(double amount)
{
    cashbank::CashRecord r;
    r.row.kasaadi = QStringLiteral("MERKEZ KASA");
    r.row.kasakodu = QStringLiteral("100.01");
    r.row.evrakno = QStringLiteral("K-7");
    r.row.carikod = QStringLiteral("C1");
    r.row.cariunvan = QStringLiteral("Ünvan C1");
    r.row.islemcinsi = QStringLiteral("Nakit");
    r.row.islemtarihi = at(kDay);
    r.row.tutar = amount;
    r.row.parabirimi = QStringLiteral("TL");
    r.row.islemturu = QStringLiteral("Gelir");
    // This account and the box's 100.01 are both in the chart that Books adds, so a save with the
    // voucher switch on finds the two accounts it posts to.
    r.row.muhasebekodu = QStringLiteral("120.01");
    r.row.kilit = QStringLiteral("H");
    r.row.karsihesap = QStringLiteral("H");
    return r;
}

/// A company with accounts, stocks and a chart, and one document of every
/// ledger posted: the base is built from them and folded, so each road
/// changes rows the base already holds.
struct Books : test::LedgerBooks {
    // Members are built in the order they are declared, after the base class that provides db and
    // tr. The services below take both, so they must stay members of this struct and not move into
    // the base's construction.
    shell::Session session{db, test::login(kUser, {}, kCompany)};
    RecordedMessages messages;

    accounts::LedgerPosting ledgerPosting{db, tr, accounts::PostingContext{kUser, kDay}};
    cashbank::CashBook cash{db, tr};
    cashbank::BankBook bank{db, tr};
    stock::StockLedger stocks{db, tr, kDay};
    ledger::VoucherWriter vouchers{db, tr, ledger::VoucherContext{kUser, kDay}};

    // The record key of C1 in company 01, which the roads that change an account's code or title
    // need to address the card.
    qint64 firstCard = 0;

    Books()
    {
        // C1 exists in both companies on purpose: a total or a reading that forgot the company
        // would mix 100.10 with 7.77 and show at once.
        firstCard = test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Ünvan C1"), kCompany});
        test::addAccount(db, {QStringLiteral("C2"), QStringLiteral("Ünvan C2"), kCompany});
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Ünvan C1"), kOther});
        // Priced cards: a recount changes the stock's kept value too.
        for (const char* s : {"S1", "S2"})
            test::addStock(
                db, {QString::fromLatin1(s),
                     {},
                     kCompany,
                     {{QStringLiteral("ALISFIYATI1"), 2.5}, {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}}});
        addAccount(QStringLiteral("100.01"), QStringLiteral("KASA"));
        addAccount(QStringLiteral("120.01"), QStringLiteral("ALICILAR"));
        addAccount(QStringLiteral("600.01"), QStringLiteral("SATIŞLAR"));
        for (const char* module : {"cari", "cari hareket", "gmuhasebe1", "hesapplani"})
            test::grantRights(db, QString::fromLatin1(module), shell::Rights::full(), kCompany);

        // The seed documents of all ledgers go in under one unit of work and reach the database
        // with a single commit.
        UnitOfWork unit(tr);
        // Several tests calculate from these figures. C1 holds 100.10 TL debit and 20.20 USD
        // credit, C2 holds 30.30 TL debit dated one month earlier, so the base has more than one
        // currency, account and month before a road begins.
        ledgerPosting.replaceDocument(
            accountLink(1), {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 100.10, 0),
                             accountRow(QStringLiteral("C1"), QStringLiteral("USD"), 0, 20.20),
                             accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 30.30, 0, kDay.addMonths(-1))});
        accounts::LedgerPosting(db, tr, accounts::PostingContext{kUser, kDay})
            .replaceDocument({kOther, QStringLiteral("FTR"), 1, {}},
                             {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 7.77, 0)});
        // The expense lies two months before the income, so replacing this document has to correct
        // two months of the cash totals and not just the current one.
        cash.replaceDocument(bookLink(1), {cashRow(50.50, true), cashRow(10.10, false, kDay.addMonths(-2))});
        bank.replaceDocument(bookLink(1), {bankRow(70.70, true), bankRow(5.05, false, QStringLiteral("USD"))});
        stocks.replaceDocument(stockLink(1),
                               {stockRow(QStringLiteral("S1"), 10, 0, 2.5), stockRow(QStringLiteral("S1"), 0, 4, 3.1),
                                stockRow(QStringLiteral("S2"), 1.5, 0, 12.25)},
                               stock::RecountShape::OneQueryWithAverages);
        vouchers.replaceDocument(
            voucherLink(1),
            {{}, {voucherLine(QStringLiteral("120.01"), 118.0, 0), voucherLine(QStringLiteral("600.01"), 0, 118.0)}});
        unit.commit();
        // The fold comes after the commit, when the seed's deltas are there to be taken. It leaves
        // the delta tables empty, which lets later checks read any delta as the work of the road
        // under test.
        const KeptTotals::Outcome folded = KeptTotals(db).fold();
        // A constructor cannot hand a failed comparison back to its test, so the program stops
        // here. Going on would have the tests measure a base that was never filled.
        if (folded != KeptTotals::Outcome::Done) qFatal("the seed rows were not folded");
    }

    // Key 1 is the seed document in each of these link helpers. A road that uses key 1 again
    // replaces or removes seeded rows, while a new key adds a document beside them.
    static accounts::DocumentLink accountLink(qint64 key) { return {kCompany, QStringLiteral("FTR"), key, {}}; }
    static cashbank::BookLink bookLink(qint64 key) { return {kCompany, QStringLiteral("FTR"), key}; }
    static stock::StockDocumentLink stockLink(qint64 key) { return {kCompany, QStringLiteral("FATURA"), key}; }
    static ledger::VoucherLink voucherLink(qint64 key) { return {kCompany, QStringLiteral("FATURA"), key}; }
};

accounts::CardContext cardContext(Books& b)
{
    accounts::CardContext ctx;
    ctx.login = b.session.ctx;
    // Full rights, so that a refused code or title change points to the propagation and not to a
    // right the user lacks.
    ctx.rights = shell::Rights::full();
    ctx.today = kDay;
    return ctx;
}

using Road = std::function<void(Books&)>;

}  // namespace

}  // namespace tst_kepttotals

// The metatype has to be declared at global scope and before addColumn<Road> uses it, which is why
// the namespace is closed above and opened again below.
Q_DECLARE_METATYPE(tst_kepttotals::Road)

namespace tst_kepttotals {

// The tests share one method: build Books, change ledger rows, commit, then let differences() set
// the totals against the rows, once with deltas waiting and once after a fold. What varies is who
// writes, who folds and what fails on the way. Each test makes its own database, since generators,
// marks and triggers altered in one would upset the next.
class TestKeptTotals : public QObject {
    Q_OBJECT
private slots:
    void everyRoad_leavesTotalsEqualToTheRows_data();
    void everyRoad_leavesTotalsEqualToTheRows();
    void rolledBackSave_leavesNoDelta();
    void ledgerRow_eachDeltaKeyedOnceFromTheGenerator_data();
    void ledgerRow_eachDeltaKeyedOnceFromTheGenerator();
    void readers_giveTheRowsFigures();
    void read_aFoldCommittedMeanwhileReadsAgain();
    void monthSplit_wholeMonthsAndDaysAtTheEnds_data();
    void monthSplit_wholeMonthsAndDaysAtTheEnds();
    void fold_keepsEveryDeltaOfFourWriters_data();
    void fold_keepsEveryDeltaOfFourWriters();
    void twoFoldsAtOnce_oneIsSkipped();
    void pendingDeltas_foldedByTheBulkWriterOrTheReader_data();
    void pendingDeltas_foldedByTheBulkWriterOrTheReader();
    void smallSaves_foldedByTheWriterAtTheBound_data();
    void smallSaves_foldedByTheWriterAtTheBound();
    void failedFold_isTriedAgainAndLogged();
    void failingFold_writerTriesAgainOnlyAfterTheNextBound();
    void firstBuild_onADatabaseMadeWithoutTheTables();
    void failedBuild_leavesNoMarkAndRunsAgain();
    void backgroundUpkeep_buildsWhileUsersWork();
    void repair_mendsEachDifferenceWithOneDelta();
    void unvoucheredCount_followsEveryRoad_data();
    void unvoucheredCount_followsEveryRoad();
    void unvoucheredCount_builtOnAnOlderDatabase_data();
    void unvoucheredCount_builtOnAnOlderDatabase();
    void keyColumns_holdWhatTheLedgerColumnsHold();
};

void TestKeptTotals::everyRoad_leavesTotalsEqualToTheRows_data()
{
    QTest::addColumn<Road>("road");
    // The roads are stored as functions and run later, each on a fresh Books. In this one document
    // 1 loses its rows for C1, C2's 30.30 debit gives way to a 45.45 credit, and the EURO total
    // opened by document 2 has to return to zero when that document is cancelled.
    QTest::newRow("account posting, change and cancel") << Road([](Books& b) {
        b.ledgerPosting.replaceDocument(Books::accountLink(2),
                                        {accountRow(QStringLiteral("C2"), QStringLiteral("EURO"), 9.99, 0)});
        b.ledgerPosting.replaceDocument(Books::accountLink(1),
                                        {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 0, 45.45)});
        b.ledgerPosting.removeDocument(Books::accountLink(2));
    });
    // The cash document's rows of January and March are replaced by one in April, so a single save
    // corrects three months. For the bank, a new currency arrives before the seeded document is
    // removed.
    QTest::newRow("cash and bank posting, change and cancel") << Road([](Books& b) {
        b.cash.replaceDocument(Books::bookLink(1), {cashRow(60.60, false, kDay.addMonths(1))});
        b.bank.replaceDocument(Books::bookLink(2), {bankRow(3.33, true, QStringLiteral("EURO"))});
        b.bank.removeDocument(Books::bookLink(1));
    });
    // The new form of document 1 no longer names S1, so S1's totals must fall although no new row
    // mentions it. The three calls use different recount shapes, because the totals have to hold
    // whichever one the posting asks for.
    QTest::newRow("stock posting, change and cancel") << Road([](Books& b) {
        b.stocks.replaceDocument(Books::stockLink(1), {stockRow(QStringLiteral("S2"), 0, 0.5, 13.0)},
                                 stock::RecountShape::TwoQueryWithAverages);
        b.stocks.replaceDocument(Books::stockLink(2), {stockRow(QStringLiteral("S1"), 2, 0, 2.75)},
                                 stock::RecountShape::OneQueryWithAverages);
        b.stocks.removeDocument(Books::stockLink(2), stock::RecountShape::TwoQuery);
    });
    // The voucher moves to another account and another month in one replacement and is then
    // removed, so February's totals must end at zero as well as March's.
    QTest::newRow("voucher posting, change and cancel") << Road([](Books& b) {
        b.vouchers.replaceDocument(Books::voucherLink(1),
                                   {{},
                                    {voucherLine(QStringLiteral("100.01"), 10.5, 0, kDay.addMonths(-1)),
                                     voucherLine(QStringLiteral("600.01"), 0, 10.5, kDay.addMonths(-1))}});
        b.vouchers.removeDocument(Books::voucherLink(1));
    });
    QTest::newRow("account code change") << Road([](Books& b) {
        const shell::RecordOutcome o = accounts::AccountCodePropagation(b.db, b.tr, cardContext(b))
                                           .changeCode(b.firstCard, QStringLiteral("YENI01"));
        QVERIFY2(o.done(), qPrintable(o.message));
    });
    QTest::newRow("account title change") << Road([](Books& b) {
        const shell::RecordOutcome o = accounts::AccountCodePropagation(b.db, b.tr, cardContext(b))
                                           .changeTitle(b.firstCard, QStringLiteral("Yeni Ünvan"));
        QVERIFY2(o.done(), qPrintable(o.message));
    });
    QTest::newRow("transfer between accounts") << Road([](Books& b) {
        accounts::TransferInput in;
        in.sourceCode = QStringLiteral("C1");
        in.sourceTitle = QStringLiteral("Ünvan C1");
        in.targetCode = QStringLiteral("C2");
        in.targetTitle = QStringLiteral("Ünvan C2");
        in.evrakno = QStringLiteral("V-1");
        // Two months ahead of the seed rows, so the transfer opens months that the account totals
        // did not hold yet, for both C1 and C2.
        in.islemtarihi = at(kDay.addMonths(2));
        in.vadetarihi = in.islemtarihi;
        in.borc = 25.25;
        accounts::LedgerTransfer(b.session, kDay).run(in);
    });
    QTest::newRow("rounding of the voucher lines") << Road([](Books& b) {
        // Puts a part smaller than a kuruş on the seeded debit: 118.00 becomes 118.004. Both this
        // update and the rounding that follows change the total, so each has to leave its own
        // correction.
        b.exec(QStringLiteral("update gmuhasebe1 set borc = borc + 0.004 where sirketkodu = '01' and borc > 0"));
        QVERIFY(ledger::LedgerMaintenance(b.db, b.tr, b.messages, kCompany, shell::Rights::full()).roundAmounts());
    });
    QTest::newRow("the voucher grid: a line edited, another deleted") << Road([](Books& b) {
        ledger::Tfrm_gmuhasebe1 w(b.session, b.messages);
        w.FormShow();
        w.btn_hepsiniClick();
        Dataset& lines = w.lines();
        // The line must be found before the edit, since edit and post work on the current line.
        // This edit changes account, amount and month together: 118 leaves 120.01 in March and 99
        // arrives on 100.01 in December 2025.
        QVERIFY(lines.locate(QStringLiteral("HESAPKODU"), QStringLiteral("120.01")));
        lines.edit();
        lines.setValue(QStringLiteral("HESAPKODU"), QStringLiteral("100.01"));
        lines.setValue(QStringLiteral("BORC"), 99.0);
        lines.setValue(QStringLiteral("FISTARIHI"), at(kDay.addMonths(-3)));
        lines.post();
        QVERIFY(lines.locate(QStringLiteral("HESAPKODU"), QStringLiteral("600.01")));
        // Deleting the credit leaves the voucher out of balance. That is fine here: the totals
        // answer to the rows and not to whether a voucher balances.
        lines.remove();
    });
    // These statements go past the posting classes altogether, so nothing but the database
    // triggers can keep the totals right. They change month, kind, currency and company, which are
    // parts of keys; each such change must take the amount from the old key and add it to the new
    // one.
    QTest::newRow("rows changed and deleted by another program") << Road([](Books& b) {
        b.exec(
            QStringLiteral("update cari_hareket set islemtarihi = '2025-12-31', islemturu = 'Çek', "
                           "parabirimi = 'USD' where carikod = 'C2'"));
        b.exec(QStringLiteral("update stokhareketi set islemturu = 'SAYIM' where stokno = 'S2'"));
        // Takes the seeded income of 50.50 and leaves the expense of 10.10, so the cash totals end
        // with one month emptied and another untouched.
        b.exec(QStringLiteral("delete from kasa where tutar > 50"));
        b.exec(QStringLiteral("update banka set sirketkodu = '02'"));
        // A running balance written again changes no total: no delta.
        const qint64 before = deltaRows(b.db);
        b.exec(QStringLiteral("update cari_hareket set bakiye = borc - alacak, aciklama = 'yeniden'"));
        QCOMPARE(deltaRows(b.db), before);
    });
}

void TestKeptTotals::everyRoad_leavesTotalsEqualToTheRows()
{
    QFETCH(Road, road);
    Books b;
    // The seed must agree with its totals first; otherwise a difference found below could not be
    // blamed on the road.
    QVERIFY(differences(b.db).isEmpty());
    road(b);
    // A failed QVERIFY inside a road returns from that function alone. Without this check the test
    // would go on and report further differences that merely follow from the first failure.
    if (QTest::currentTestFailed()) return;
    // The comparisons and the fold should see finished work, so whatever the road left open in the
    // connection's transaction is committed first.
    b.tr.commitWrites();
    // Books left no deltas, so a figure above zero proves that the road did change a total.
    // Without it a road that did nothing would pass.
    QVERIFY(deltaRows(b.db) > 0);
    // Base and deltas, then the deltas folded into the base.
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
    // With the deltas gone, the comparison on the next line rests on the base rows alone and shows
    // that the fold moved the amounts over correctly.
    QCOMPARE(deltaRows(b.db), 0);
    QCOMPARE(differences(b.db), QStringList());
}

void TestKeptTotals::rolledBackSave_leavesNoDelta()
{
    Books b;
    const qint64 before = deltaRows(b.db);
    try {
        // The unit is left by the exception without a commit, so the postings to all four ledgers
        // must vanish together with the deltas their triggers wrote in the same transaction.
        UnitOfWork unit(b.tr);
        b.ledgerPosting.replaceDocument(Books::accountLink(5),
                                        {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 1, 0)});
        b.cash.replaceDocument(Books::bookLink(5), {cashRow(1, true)});
        b.stocks.replaceDocument(Books::stockLink(5), {stockRow(QStringLiteral("S1"), 1, 0, 1)},
                                 stock::RecountShape::TwoQuery);
        b.vouchers.replaceDocument(
            Books::voucherLink(5),
            {{}, {voucherLine(QStringLiteral("100.01"), 1, 0), voucherLine(QStringLiteral("600.01"), 0, 1)}});
        QVERIFY(deltaRows(b.db) == before);  // another transaction sees none of them
        throw std::runtime_error("the save fails after its postings");
    } catch (const std::runtime_error&) {
    }
    // If the rollback left anything pending in this transaction, this commit brings it to light
    // for the two comparisons that follow.
    b.tr.commitWrites();
    QCOMPARE(deltaRows(b.db), before);
    QCOMPARE(differences(b.db), QStringList());
}

void TestKeptTotals::ledgerRow_eachDeltaKeyedOnceFromTheGenerator_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("accountDeltas");  // rows of CARI_TOPLAM_DELTA
    QTest::addColumn<int>("monthDeltas");    // rows of CARI_TUR_AY_DELTA
    QTest::addColumn<int>("cashDeltas");     // rows of KASA_TOPLAM_DELTA
    // A new row gives one delta to each account total: one by title and currency, one by kind and
    // month. Deleting a row costs the same, with the amounts taken off.
    QTest::newRow("account row inserted")
        << QStringLiteral(
               "insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, PARABIRIMI, ISLEMTURU, ISLEMTARIHI, "
               "EVRAKCINSI, EVRAKKAYITNO, ALACAK) values (2, '01', 'C2', 'İKİNCİ', 'USD', 'C.Hareket', "
               "cast('2026-03-20' as date), 'HKDS', 2, 4.25)")
        << 1 << 1 << 0;
    QTest::newRow("account row deleted") << QStringLiteral("delete from CARI_HAREKET where KAYITNO = 1") << 1 << 1 << 0;
    // The title is in the key of CARI_TOPLAM but not in that of the month total. One delta takes
    // the amount from the old title and one gives it to the new: 2 and 0.
    QTest::newRow("account title changed")
        << QStringLiteral("update CARI_HAREKET set CARIUNVAN = 'YENİ' where KAYITNO = 1") << 2 << 0 << 0;
    // The reverse case: the account total knows no date, so moving the row from March to April
    // touches the month total alone, with one delta for each month.
    QTest::newRow("account row moved to another month")
        << QStringLiteral("update CARI_HAREKET set ISLEMTARIHI = cast('2026-04-02' as date) where KAYITNO = 1") << 0
        << 2 << 0;
    // The amount is in both totals, and a change is written as the old figure out and the new one
    // in: 10 goes, 12.5 comes, twice over, which makes 2 and 2.
    QTest::newRow("account amount changed")
        << QStringLiteral("update CARI_HAREKET set BORC = 12.5 where KAYITNO = 1") << 2 << 2 << 0;
    // A column outside the totals must cost nothing; if the triggers wrote a pair here, each
    // harmless update would bring the next fold nearer.
    QTest::newRow("account column no total uses")
        << QStringLiteral("update CARI_HAREKET set EVRAKKAYITNO = 99 where KAYITNO = 1") << 0 << 0 << 0;
    QTest::newRow("cash row inserted")
        << QStringLiteral(
               "insert into KASA (KAYITNO, SIRKETKODU, EVRAKTURU, EVRAKNO, PARABIRIMI, ISLEMTURU, ISLEMTARIHI, TUTAR) "
               "values (2, '01', 'KASA', 'K2', 'TL', 'TEDİYE', cast('2026-03-21' as date), 3.5)")
        << 0 << 0 << 1;
    QTest::newRow("cash amount changed") << QStringLiteral("update KASA set TUTAR = 11.25 where KAYITNO = 1") << 0 << 0
                                         << 2;
    QTest::newRow("cash row deleted") << QStringLiteral("delete from KASA where KAYITNO = 1") << 0 << 0 << 1;
    // Moving the cash row from March to May gives 2 deltas and deleting the account row gives 1
    // and 1, so the keys of two ledgers' triggers mix within one request, 4 in all.
    QTest::newRow("both ledgers in one statement each")
        << QStringLiteral(
               "execute block as begin update KASA set ISLEMTARIHI = cast('2026-05-01' as date) where KAYITNO = 1; "
               "delete from CARI_HAREKET where KAYITNO = 1; end")
        << 1 << 1 << 2;
}

// A ledger row's deltas: an account row's two (one a total, as it is
// inserted or deleted) and a changed total's -OLD/+NEW pair share a step of
// the generator. Each number taken keys one delta, the keys stay distinct and
// below the generator, and the totals equal the rows before and after the fold.
void TestKeptTotals::ledgerRow_eachDeltaKeyedOnceFromTheGenerator()
{
    QFETCH(QString, change);
    QFETCH(int, accountDeltas);
    QFETCH(int, monthDeltas);
    QFETCH(int, cashDeltas);
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Both seed rows are written by plain SQL into an empty database, so that each has the known
    // key 1 which the changes name.
    Query::exec(db, tr,
                QStringLiteral("insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, PARABIRIMI, "
                               "ISLEMTURU, ISLEMTARIHI, EVRAKCINSI, EVRAKKAYITNO, BORC) values (1, '01', 'C1', "
                               "'BİRİNCİ', 'TL', 'C.Hareket', cast('2026-03-14' as date), 'HKDS', 1, 10)"));
    Query::exec(db, tr,
                QStringLiteral("insert into KASA (KAYITNO, SIRKETKODU, EVRAKTURU, EVRAKNO, PARABIRIMI, ISLEMTURU, "
                               "ISLEMTARIHI, TUTAR) values (1, '01', 'KASA', 'K1', 'TL', 'TAHSİLAT', "
                               "cast('2026-03-14' as date), 10)"));
    tr.commitWrites();
    const auto scalar = [&](const QString& sql) { return Query::scalar(db, tr, sql).toLongLong(); };
    const auto generator = [&] {
        return scalar(QStringLiteral("select gen_id(TOPLAM_DELTA_NO, 0) from RDB$DATABASE"));
    };
    const auto rows = [&](const char* table) {
        return scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    };
    // The seed rows have written deltas of their own, so the counts are taken as they stand now
    // and just the growth is compared.
    const qint64 step = generator();
    const qint64 account = rows("CARI_TOPLAM_DELTA");
    const qint64 month = rows("CARI_TUR_AY_DELTA");
    const qint64 cash = rows("KASA_TOPLAM_DELTA");
    if (change.startsWith(QLatin1String("execute")))
        db.executeImmediate(tr, change);
    else
        Query::exec(db, tr, change);
    // These counts run in the transaction that made the change and so see its deltas before the
    // commit, unlike the helper deltaRows.
    QCOMPARE(rows("CARI_TOPLAM_DELTA") - account, accountDeltas);
    QCOMPARE(rows("CARI_TUR_AY_DELTA") - month, monthDeltas);
    QCOMPARE(rows("KASA_TOPLAM_DELTA") - cash, cashDeltas);
    // Changing an amount must move the generator by 2 + 2 + 0 = 4. The count of pending deltas is
    // worked out from the generator, so numbers taken without a delta would start folds too early
    // and shared numbers would start them too late.
    QCOMPARE(generator() - step, accountDeltas + monthDeltas + cashDeltas);
    // It has to be union all: a plain union would drop equal keys and so hide the very duplicates
    // the next comparison looks for.
    const QString keys = QStringLiteral(
        "(select KAYITNO from CARI_TOPLAM_DELTA union all select KAYITNO from CARI_TUR_AY_DELTA union all select "
        "KAYITNO from KASA_TOPLAM_DELTA)");
    QCOMPARE(scalar(QStringLiteral("select count(distinct KAYITNO) from %1").arg(keys)),
             scalar(QStringLiteral("select count(*) from %1").arg(keys)));
    // A key above the generator would be given out a second time by some later step and collide
    // with the delta that already has it.
    QVERIFY(scalar(QStringLiteral("select coalesce(max(KAYITNO), 0) from %1").arg(keys)) <= generator());
    tr.commitWrites();
    QCOMPARE(differences(db), QStringList());
    QCOMPARE(KeptTotals(db).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(rows("CARI_TOPLAM_DELTA") + rows("CARI_TUR_AY_DELTA") + rows("KASA_TOPLAM_DELTA"), 0);
    QCOMPARE(differences(db), QStringList());
}

// The balances, the account's currencies and the stock recount read the
// totals; a second connection writing meanwhile is seen at once.
void TestKeptTotals::readers_giveTheRowsFigures()
{
    Books b;
    auto other = b.t.connectAgain();
    // The second connection posts after the seed was folded, so the sums below are right just when
    // the reader adds the waiting deltas to the base rows.
    accounts::LedgerPosting(*other, other->defaultTransaction(), accounts::PostingContext{kUser, kDay})
        .replaceDocument(Books::accountLink(9), {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 0.2, 0.1)});
    other->defaultTransaction().commitWrites();
    accounts::AccountBalance balance(b.db, b.tr);
    const accounts::BalanceFigures tl = balance.sum({kCompany, QStringLiteral("C1")}, QStringLiteral("TL"));
    // 100.10 from the base and 0.20 from the delta make 100.30, or 10030 kuruş. Comparing whole
    // kuruş keeps the rounding of doubles out of the test.
    QCOMPARE(toKurus(tl.borc), 10030);
    QCOMPARE(toKurus(tl.alacak), 10);
    QCOMPARE(tl.rowCount, 2);
    QStringList currencies;
    for (const accounts::BalanceFigures& f : balance.byCurrency({kCompany, QStringLiteral("C1")}))
        currencies << QStringLiteral("%1 %2 %3 %4")
                          .arg(f.currency)
                          .arg(toKurus(f.borc))
                          .arg(toKurus(f.alacak))
                          .arg(f.rowCount);
    QCOMPARE(currencies, (QStringList{QStringLiteral("TL 10030 10 2"), QStringLiteral("USD 0 2020 1")}));
    // Many accounts at once: base rows by account, each company's deltas in one pass.
    const QList<accounts::AccountRef> many{
        {kCompany, QStringLiteral("C1")}, {kCompany, QStringLiteral("C2")}, {kOther, QStringLiteral("C1")}};
    // One call answers for accounts of two companies. The result is looked up through keyOf, which
    // must tell C1 of company 01 from C1 of company 02.
    const auto sums = balance.keptSums(many);
    QVERIFY(sums);
    QStringList bulk;
    for (const accounts::AccountRef& a : many)
        for (const QString& c : {QStringLiteral("TL"), QStringLiteral("USD")}) {
            // An account without a total in the currency falls back to an empty BalanceFigures, so
            // C2 in USD appears as zeros instead of being left out.
            const accounts::BalanceFigures f = sums->value(accounts::AccountBalance::keyOf(a)).value(c);
            bulk << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(a.code, c)
                        .arg(toKurus(f.borc))
                        .arg(toKurus(f.alacak))
                        .arg(f.rowCount);
        }
    QCOMPARE(bulk, (QStringList{QStringLiteral("C1 TL 10030 10 2"), QStringLiteral("C1 USD 0 2020 1"),
                                QStringLiteral("C2 TL 3030 0 1"), QStringLiteral("C2 USD 0 0 0"),
                                QStringLiteral("C1 TL 777 0 1"), QStringLiteral("C1 USD 0 0 0")}));
    // The bulk refresh writes what one refresh per account writes.
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set borc = 0, alacak = 0, bakiye = 0"));
    // The cards were set to zero just before, so the texts read next can have come from this
    // refresh alone. The loop after it writes the same cards one account at a time, and the two
    // results must match.
    balance.refreshAll(many, QStringLiteral("TL"));
    const QStringList written = test::rowTexts(
        b.db, b.tr, QStringLiteral("select sirketkodu, carikod, borc, alacak, bakiye from firmalar order by 1, 2"));
    for (const accounts::AccountRef& a : many) {
        accounts::BalanceRequest r(a);
        r.currency = QStringLiteral("TL");
        balance.bakiye_hesabi(r);
    }
    QCOMPARE(written, test::rowTexts(b.db, b.tr,
                                     QStringLiteral("select sirketkodu, carikod, borc, alacak, bakiye from firmalar "
                                                    "order by 1, 2")));
    // A limit by date reads the rows.
    QCOMPARE(balance
                 .sum({kCompany, QStringLiteral("C1")}, QStringLiteral("TL"),
                      accounts::LedgerDateLimit{accounts::LedgerDate::Issue, kDay.addDays(-1)})
                 .rowCount,
             0);
    // The stock card: in 10 at 2.5, out 4 at 3.1, from the totals.
    const QList<stock::StockCardTotals> s =
        stock::StockQuantities(b.db, b.tr, kDay)
            .kalanstok({{{kCompany, QStringLiteral("S1")}, stock::RecountShape::TwoQueryWithAverages}});
    // The averages follow from the value kept beside the quantity: 10 * 2.5 = 25 over 10 gives
    // 2.5, and 4 * 3.1 = 12.4 over 4 gives 3.1.
    QCOMPARE(s.first().TOPLAMGIRISMIKTARI, 10.0);
    QCOMPARE(s.first().TOPLAMCIKISMIKTARI, 4.0);
    QCOMPARE(*s.first().ORTALISTUTARI, 2.5);
    QCOMPARE(*s.first().ORTSATISTUTARI, 3.1);
}

// A fold that commits while a figure is read (base rows and deltas read at
// two moments) makes the reader read again, and the figure is the rows'.
void TestKeptTotals::read_aFoldCommittedMeanwhileReadsAgain()
{
    Books b;
    auto other = b.t.connectAgain();
    accounts::AccountBalance balance(b.db, b.tr);
    int readings = 0;
    accounts::BalanceFigures read;
    // The reading is passed in as a function because read may have to run it more than once. It
    // must therefore assign its result afresh, as the assignment to read does, and not add to what
    // an earlier run left.
    const bool kept = KeptTotals::read(b.db, b.tr, [&] {
        // Posting and folding happen in the first run alone. Done in each run, they would give
        // every new attempt another fold to stumble over.
        if (++readings == 1) {
            accounts::LedgerPosting(*other, other->defaultTransaction(), accounts::PostingContext{kUser, kDay})
                .replaceDocument(Books::accountLink(9),
                                 {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 0.2, 0.1)});
            other->defaultTransaction().commitWrites();
            QCOMPARE(KeptTotals(*other).fold(), KeptTotals::Outcome::Done);
        }
        read = balance.sum({kCompany, QStringLiteral("C1")}, QStringLiteral("TL"));
    });
    QVERIFY(kept);
    // One reading is thrown away and one is kept. More would mean that read repeats without a fold
    // to justify it.
    QCOMPARE(readings, 2);
    QCOMPARE(toKurus(read.borc), 10030);
    QCOMPARE(toKurus(read.alacak), 10);
    QCOMPARE(read.rowCount, 2);
}

void TestKeptTotals::monthSplit_wholeMonthsAndDaysAtTheEnds_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("split");  // months, then the row spans
    // Without bounds all months are taken from the totals and no ledger row has to be read.
    QTest::newRow("no bound") << QDate() << QDate() << "all";
    QTest::newRow("whole months") << QDate(2026, 1, 1) << QDate(2026, 3, 31) << "202601-202603";
    // February and March lie wholly inside and come from the totals. The days at the ends come
    // from rows, in spans that stop before their last date: up to 10 April is written as ending on
    // 2026-04-11, and the January span ends on 1 February.
    QTest::newRow("mid-month to mid-month")
        << QDate(2026, 1, 15) << QDate(2026, 4, 10) << "202602-202603 2026-01-15..2026-02-01 2026-04-01..2026-04-11";
    // No month is covered in full, so the whole range becomes one row span and the totals are not
    // used.
    QTest::newRow("within one month") << QDate(2026, 2, 3) << QDate(2026, 2, 27) << "none 2026-02-03..2026-02-28";
    // 28 February is the last day of that month in 2026, so the month counts as whole and needs no
    // row span.
    QTest::newRow("one whole month ending on its last day")
        << QDate(2026, 2, 1) << QDate(2026, 2, 28) << "202602-202602";
    // An open end leaves the upper month empty. February is cut by its first nine days and so is
    // read from rows; the totals take over from March.
    QTest::newRow("from a day, open") << QDate(2026, 2, 10) << QDate() << "202603- 2026-02-10..2026-03-01";
    QTest::newRow("open, up to a day") << QDate() << QDate(2026, 2, 10) << "-202601 2026-02-01..2026-02-11";
    // December is complete on the 31st, so it is the last whole month and no span of days is left
    // over at the turn of the year.
    QTest::newRow("up to the end of a year") << QDate() << QDate(2025, 12, 31) << "-202512";
}

void TestKeptTotals::monthSplit_wholeMonthsAndDaysAtTheEnds()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, split);
    const data::MonthSplit s = data::MonthSplit::of(from, to);
    QStringList parts;
    // This has to be asked first: two empty month bounds mean all months when wholeMonths is true,
    // and nothing at all when it is false.
    if (!s.wholeMonths)
        parts << QStringLiteral("none");
    else if (!s.fromMonth && !s.toMonth)
        parts << QStringLiteral("all");
    else
        parts << (s.fromMonth ? QString::number(*s.fromMonth) : QString()) + QLatin1Char('-') +
                     (s.toMonth ? QString::number(*s.toMonth) : QString());
    for (const auto& [a, b] : s.rowSpans)
        parts << a.date().toString(Qt::ISODate) + QStringLiteral("..") + b.date().toString(Qt::ISODate);
    QCOMPARE(parts.join(QLatin1Char(' ')), split);
    // A single valid end is enough to make the split bounded.
    QCOMPARE(s.bounded, from.isValid() || to.isValid());
}

void TestKeptTotals::fold_keepsEveryDeltaOfFourWriters_data()
{
    QTest::addColumn<bool>("snapshot");
    QTest::newRow("snapshot: every delta kept") << true;
    // This row shows why the isolation matters. It also proves that the load is heavy enough to
    // lose deltas, without which the snapshot row would say little.
    QTest::newRow("read committed: deltas lost") << false;
}

// Four users post on a server while folds run beside them. In a snapshot the
// fold adds and deletes the same deltas; in read committed its delete meets
// deltas committed after its sums and loses them.
void TestKeptTotals::fold_keepsEveryDeltaOfFourWriters()
{
    QFETCH(bool, snapshot);
    const QString prefix = test::serverPrefix();
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t;
    for (int w = 0; w < 4; ++w) test::addAccount(t.db(), {QStringLiteral("W%1").arg(w), {}, kCompany});
    // The test's own connection is let go before the threads open the same file through the
    // server, and a new one is opened once they have joined.
    t.db().detach();

    constexpr int kSaves = 150;
    // Counts the writers still at work; the folding threads keep going until it reaches zero, so
    // folds run for as long as saves do.
    std::atomic<int> writing{4};
    std::atomic<int> failures{0};
    const auto writer = [&](int n) {
        // A connection of its own for each thread, as four users would have; no Database or
        // Transaction is shared between threads.
        Database db;
        db.attach(prefix + t.path(), TestDatabase::params());
        Transaction& tr = db.defaultTransaction();
        accounts::LedgerPosting posting(db, tr, accounts::PostingContext{kUser, kDay});
        for (int i = 0; i < kSaves; ++i) {
            try {
                UnitOfWork unit(tr);
                // Keys are spread by writer so that they cannot meet: writer 2's save 7 is
                // document 2007, and 150 saves stay well below the next thousand.
                posting.replaceDocument({kCompany, QStringLiteral("FTR"), n * 1000 + i, {}},
                                        {accountRow(QStringLiteral("W%1").arg(n), QStringLiteral("TL"), 1.01, 0)});
                // A cash document of another program, whose voucher comes with
                // the next save for every other one: the count of documents
                // without a voucher changes under the folds too.
                const QVariantHash cash{{QStringLiteral("k"), n * 1000 + i},
                                        {QStringLiteral("s"), kCompany},
                                        {QStringLiteral("d"), at(kDay)}};
                Query::exec(db, tr,
                            QStringLiteral("insert into KASA (KAYITNO, SIRKETKODU, EVRAKTURU, PARABIRIMI, ISLEMTURU, "
                                           "ISLEMTARIHI, TUTAR) values (:k, :s, 'KASA', 'TL', 'Gelir', :d, 1)"),
                            cash);
                if (i % 2 == 1)
                    for (int line = 0; line < 2; ++line)
                        Query::exec(
                            db, tr,
                            QStringLiteral("insert into GMUHASEBE1 (KAYITNO, SIRKETKODU, HESAPKODU, FISTARIHI, "
                                           "EVRAKTURU, EVRAKKAYITNO, BORC) values (:g, :s, :h, :d, 'KASA', :k, 1)"),
                            {{QStringLiteral("g"), (n * 1000 + i) * 2 + line},
                             {QStringLiteral("s"), kCompany},
                             {QStringLiteral("h"), line == 0 ? QStringLiteral("100.01") : QStringLiteral("600.01")},
                             {QStringLiteral("d"), at(kDay)},
                             {QStringLiteral("k"), n * 1000 + i - 1}});
                unit.commit();
            } catch (const DbError&) {
                // Errors are counted in the threads and compared on the main thread after the
                // join.
                ++failures;
            }
        }
        --writing;
        db.detach();
    };
    std::atomic<int> folds{0}, foldFailures{0};
    const auto folder = [&] {
        Database db;
        db.attach(prefix + t.path(), TestDatabase::params());
        KeptTotals totals(db);
        while (writing > 0) {
            try {
                // Other outcomes, such as finding the lock taken or nothing to fold, are normal
                // here and are left uncounted; the loop simply tries again.
                if (totals.fold(1, snapshot ? Transaction::Isolation::Snapshot
                                            : Transaction::Isolation::ReadCommitted) == KeptTotals::Outcome::Done)
                    ++folds;
            } catch (const DbError&) {
                ++foldFailures;
            }
        }
        db.detach();
    };
    // Two folds at a time: when both pass the lock row's check, one of them is rolled back.
    std::thread f0(folder), f1(folder), w0(writer, 0), w1(writer, 1), w2(writer, 2), w3(writer, 3);
    for (std::thread* th : {&w0, &w1, &w2, &w3, &f0, &f1}) th->join();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(foldFailures.load(), 0);
    // At least two folds must have gone through, or the comparison below would say nothing about
    // folding beside writers.
    QVERIFY(folds > 1);

    Database db;
    db.attach(t.path(), TestDatabase::params());
    QCOMPARE(count(db, QStringLiteral("select count(*) from cari_hareket")), 4 * kSaves);
    // Each writer gives 75 documents a voucher of two lines, which is 150 lines, or 600 for the
    // four: the same figure as the account rows.
    QCOMPARE(count(db, QStringLiteral("select count(*) from gmuhasebe1 where evrakturu = 'KASA'")), 4 * kSaves);
    const QStringList lost = differences(db);
    if (snapshot)
        QCOMPARE(lost, QStringList());
    else
        QVERIFY2(!lost.isEmpty(), "a fold in read committed kept every delta this time");
}

void TestKeptTotals::twoFoldsAtOnce_oneIsSkipped()
{
    Books b;
    // Gives the folds something to do, so that a Busy below cannot be confused with having nothing
    // to fold.
    b.ledgerPosting.replaceDocument(Books::accountLink(3),
                                    {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 4, 0)});
    b.tr.commitWrites();
    // The first fold holds the lock row, uncommitted, as a fold under way does.
    auto first = b.t.connectAgain();
    Transaction running(*first, Transaction::Isolation::Snapshot);
    running.start();
    // Writing to this row is what keeps folds apart. Holding it uncommitted stands in for a fold
    // that is halfway through, without depending on the timing of threads.
    Query::exec(*first, running, QStringLiteral("update TOPLAM_DURUM set SAYAC = SAYAC + 1 where AD = 'KATLAMA'"));
    auto second = b.t.connectAgain();
    // The second fold gives up with an answer instead of waiting for the lock, and a build, which
    // is kept apart by the same row, does likewise.
    QCOMPARE(KeptTotals(*second).fold(), KeptTotals::Outcome::Busy);
    QCOMPARE(KeptTotals(*second).build(true), KeptTotals::Outcome::Busy);
    running.commit();
    // The lock is free again, so the waiting deltas are folded now, and the first connection
    // afterwards finds none left.
    QCOMPARE(KeptTotals(*second).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(KeptTotals(*first).fold(), KeptTotals::Outcome::Nothing);
    QCOMPARE(differences(b.db), QStringList());
}

// A unit of work of kFoldAfter deltas folds them right after its commit; a
// reader that meets kReadBound pending deltas folds them before it reads;
// an ordinary save and an ordinary reading leave them to the upkeep. The
// generator is stepped past real deltas where a count is all that matters.
void TestKeptTotals::pendingDeltas_foldedByTheBulkWriterOrTheReader_data()
{
    QTest::addColumn<qint64>("addedBefore");  // by another connection, before the unit
    QTest::addColumn<qint64>("addedByTheUnit");
    QTest::addColumn<qint64>("addedAfter");  // by another connection, after the unit
    QTest::addColumn<bool>("foldedAfterTheCommit");
    QTest::addColumn<bool>("foldedByTheReader");
    const qint64 bulk = KeptTotals::kFoldAfter, bound = KeptTotals::kReadBound;
    // Even here the two saves leave four real deltas behind, two for each; neither the commit nor
    // the reading finds enough of them to act.
    QTest::newRow("ordinary save and reading") << qint64(0) << qint64(0) << qint64(0) << false << false;
    QTest::newRow("bulk save") << qint64(0) << bulk << qint64(0) << true << false;
    // The unit adds just two deltas itself. Its commit has to notice what another connection has
    // added since this one last looked.
    QTest::newRow("others' bulk since the last look") << bulk << qint64(0) << qint64(0) << true << false;
    // The 10 leave room for the real deltas of the two saves: bound - 10 + 4 = bound - 6, which is
    // still under the limit. They are added after the last commit, so the reader is the one to
    // meet them.
    QTest::newRow("pending just under the reader's bound") << qint64(0) << qint64(0) << bound - 10 << false << false;
    QTest::newRow("pending at the reader's bound") << qint64(0) << qint64(0) << bound << false << true;
}

void TestKeptTotals::pendingDeltas_foldedByTheBulkWriterOrTheReader()
{
    QFETCH(qint64, addedBefore);
    QFETCH(qint64, addedByTheUnit);
    QFETCH(qint64, addedAfter);
    QFETCH(bool, foldedAfterTheCommit);
    QFETCH(bool, foldedByTheReader);
    Books b;
    // From here on the commits of this connection look at the pending deltas. Books has already
    // done its own commits, so they play no part in the count.
    KeptTotals::foldAfterWrites(b.db);
    auto other = b.t.connectAgain();
    const auto step = [](Database& db, Transaction& tr, qint64 n) {
        if (n > 0) Query::scalar(db, tr, QStringLiteral("select gen_id(TOPLAM_DELTA_NO, %1) from RDB$DATABASE").arg(n));
    };
    const auto save = [&b](qint64 key, const QString& account, double amount, qint64 step, const auto& stepper) {
        UnitOfWork unit(b.tr);
        b.ledgerPosting.replaceDocument(Books::accountLink(key),
                                        {accountRow(account, QStringLiteral("TL"), amount, 0)});
        // The step is taken inside the unit, before its commit, so that it counts as the work of
        // this save.
        stepper(b.db, b.tr, step);
        unit.commit();
    };
    // Gives the connection a first look with two deltas pending, so that the next commit has an
    // earlier count to compare with.
    save(3, QStringLiteral("C1"), 1.0, 0, step);  // the connection's first look after its commit
    QCOMPARE(deltaRows(b.db), 2);
    step(*other, other->defaultTransaction(), addedBefore);
    save(4, QStringLiteral("C2"), 12.5, addedByTheUnit, step);
    step(*other, other->defaultTransaction(), addedAfter);
    // Checked before the balance is read: deltas gone at this point were folded by the commit, and
    // deltas that go later were folded by the reader.
    QCOMPARE(deltaRows(b.db) == 0, foldedAfterTheCommit);
    const accounts::BalanceFigures tl =
        accounts::AccountBalance(b.db, b.tr).sum({kCompany, QStringLiteral("C2")}, QStringLiteral("TL"));
    // 30.30 from the seed and 12.50 from this save, in kuruş. The figure must be the same whether
    // or not a fold has taken place.
    QCOMPARE(toKurus(tl.borc), 3030 + 1250);
    QCOMPARE(deltaRows(b.db) == 0, foldedAfterTheCommit || foldedByTheReader);
    QCOMPARE(differences(b.db), QStringList());
}

// Saves of a few deltas each, this connection's and the other users',
// pile up between two looks of the upkeep: the commit that finds kFoldAfter
// pending folds them all, whoever added them. The generator is stepped
// past real deltas for the others' saves.
void TestKeptTotals::smallSaves_foldedByTheWriterAtTheBound_data()
{
    QTest::addColumn<qint64>("pendingAtTheCommit");
    QTest::addColumn<bool>("folded");
    // Together with the next row this fixes the limit exactly: one delta fewer leaves everything
    // waiting, and reaching kFoldAfter folds.
    QTest::newRow("one short of the bound") << KeptTotals::kFoldAfter - 1 << false;
    QTest::newRow("at the bound") << KeptTotals::kFoldAfter << true;
}

void TestKeptTotals::smallSaves_foldedByTheWriterAtTheBound()
{
    QFETCH(qint64, pendingAtTheCommit);
    QFETCH(bool, folded);
    Books b;
    KeptTotals::foldAfterWrites(b.db);
    auto other = b.t.connectAgain();
    Transaction& otherTr = other->defaultTransaction();
    // Stops 10 short of the target so that the real deltas fit in: the first save makes it target
    // - 8, and the second target - 6 before its own step.
    stepDeltas(*other, otherTr, pendingAtTheCommit - 10 - pendingDeltas(*other, otherTr));
    // This connection's saves of two deltas each: the first commits beside
    // the others' deltas; within the second the count is brought to the figure.
    for (qint64 key = 3; key <= 4; ++key) {
        UnitOfWork unit(b.tr);
        b.ledgerPosting.replaceDocument(Books::accountLink(key),
                                        {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 1.25, 0)});
        // Closes the rest of the gap, here 6, inside the second save. The count its commit finds
        // is then exactly the figure of the data row. Reading the pending number first keeps this
        // right should a save write a different number of deltas.
        if (key == 4) stepDeltas(b.db, b.tr, pendingAtTheCommit - pendingDeltas(b.db, b.tr));
        unit.commit();
    }
    QCOMPARE(deltaRows(b.db) == 0, folded);
    QCOMPARE(differences(b.db), QStringList());
}

void TestKeptTotals::failedFold_isTriedAgainAndLogged()
{
    Books b;
    // C2 in TL already has a base row from the seed, so folding this delta updates that row and
    // sets off the trigger created below.
    b.ledgerPosting.replaceDocument(Books::accountLink(4),
                                    {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 12.5, 0)});
    b.tr.commitWrites();
    // The first fold meets an error in the middle (the generator's step is
    // not undone with it); the second goes through.
    b.exec(QStringLiteral("create generator FOLD_FAILS"));
    b.exec(QStringLiteral("create exception FOLD_FAILED 'fold failed'"));
    // A definition takes effect with its commit, so the generator and the exception have to be
    // committed before the trigger that names them is created.
    b.tr.commitWrites();
    b.exec(
        QStringLiteral("create trigger CARI_TOPLAM_FAILS for CARI_TOPLAM before update as begin if "
                       "(gen_id(FOLD_FAILS, 1) = 1) then exception FOLD_FAILED; end"));
    b.tr.commitWrites();
    // The warning is part of what is checked: QtTest fails the test when an announced message does
    // not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("fold.*failed.*trying again")));
    // The trigger's first call gets 1 from the generator and raises the exception. The rollback
    // does not set the generator back, so the retry gets 2 and passes.
    QCOMPARE(KeptTotals(b.db).foldRetrying(1, "in the test"), KeptTotals::Outcome::Done);
    QCOMPARE(deltaRows(b.db), 0);
    QCOMPARE(differences(b.db), QStringList());
}

// A fold that keeps failing costs the writer its attempts once at the
// bound and again only after kFoldAfter more deltas, not at every commit.
void TestKeptTotals::failingFold_writerTriesAgainOnlyAfterTheNextBound()
{
    Books b;
    b.exec(QStringLiteral("create generator FOLD_ATTEMPTS"));
    b.exec(QStringLiteral("create exception FOLD_FAILED 'fold failed'"));
    b.tr.commitWrites();
    // Every step gives a number above zero, so no fold can succeed. The exception ends an attempt
    // at its first base row, which makes the generator's value the number of attempts.
    b.exec(
        QStringLiteral("create trigger CARI_TOPLAM_FAILS for CARI_TOPLAM before update as begin if "
                       "(gen_id(FOLD_ATTEMPTS, 1) > 0) then exception FOLD_FAILED; end"));
    b.tr.commitWrites();
    // Switched on after the definitions are committed, so that the commits of the preparation do
    // not take part.
    KeptTotals::foldAfterWrites(b.db);
    auto other = b.t.connectAgain();
    Transaction& otherTr = other->defaultTransaction();
    const auto attempts = [&b] {
        return count(b.db, QStringLiteral("select gen_id(FOLD_ATTEMPTS, 0) from RDB$DATABASE"));
    };
    const auto save = [&b](qint64 key) {
        UnitOfWork unit(b.tr);
        b.ledgerPosting.replaceDocument(Books::accountLink(key),
                                        {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 1.25, 0)});
        unit.commit();
    };
    const auto expectFailures = [] {
        // Three attempts make two warnings that promise another try and one, announced after the
        // loop, that gives up.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("fold after a commit failed.*trying again")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("fold after a commit failed 3 times")));
    };
    // Another connection brings the pending count up to kFoldAfter, so the very next save is the
    // one that meets the bound.
    stepDeltas(*other, otherTr, KeptTotals::kFoldAfter - pendingDeltas(*other, otherTr));
    expectFailures();
    save(3);
    QCOMPARE(attempts(), 3);
    // The count is still over the bound, yet the attempts stay at 3: after a failure the writer
    // measures from there and not from the last fold that worked. Otherwise each further save
    // would pay for three useless attempts.
    save(4);
    QCOMPARE(attempts(), 3);
    // A full kFoldAfter more since the failure, so the next commit tries three times again: 3 + 3
    // = 6.
    stepDeltas(*other, otherTr, KeptTotals::kFoldAfter);
    expectFailures();
    save(5);
    QCOMPARE(attempts(), 6);
    // The failed folds were undone as a whole; the deltas are still there for a later one.
    QVERIFY(deltaRows(b.db) > 0);
}

// A database of an earlier version: its ledgers filled, no totals. The
// schema runner adds the tables and triggers; until the base is built the
// readers take the rows, and rows written meanwhile are not counted twice.
void TestKeptTotals::firstBuild_onADatabaseMadeWithoutTheTables()
{
    Books b;
    // The earlier version's database is made on a connection of its own, as
    // the program opens it: the engine keeps a table this connection's fold
    // has just emptied in use until the connection lets it go.
    b.db.detach();
    b.db.attach(b.t.path(), TestDatabase::params());
    // The triggers go first, since the engine refuses to drop a table or generator that a trigger
    // still names.
    for (const QString& trigger : KeptTotals::triggers()) b.exec(QStringLiteral("drop trigger ") + trigger);
    for (const data::KeptTotal& t : KeptTotals::all()) {
        b.exec(QStringLiteral("drop table ") + t.delta);
        b.exec(QStringLiteral("drop table ") + t.base);
    }
    b.exec(QStringLiteral("drop table TOPLAM_DURUM"));
    b.exec(QStringLiteral("drop generator TOPLAM_DELTA_NO"));
    // Posted while there are no triggers, so this row leaves no delta. The build, which reads the
    // ledger rows, is the only step that can bring its 2.00 into the totals.
    b.ledgerPosting.replaceDocument(Books::accountLink(7),
                                    {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 2, 0)});
    b.tr.commitWrites();
    QVERIFY(!KeptTotals(b.db).built());

    const data::SchemaRunner::Result schema =
        data::SchemaRunner(b.db, b.tr).run(data::Schema::ownFileStatements(QStringLiteral("totals")));
    QVERIFY2(schema.ok(), qPrintable(schema.report()));
    // Every statement but the first forms of the triggers the list replaces
    // or drops, and the drops of triggers that are not there.
    qsizetype replaced = 0, dropped = 0;
    for (const data::UpgradeStatement& st : data::Schema::ownFileStatements(QStringLiteral("totals"))) {
        replaced += st.text.startsWith(QLatin1String("CREATE OR ALTER TRIGGER")) ? 1 : 0;
        dropped += st.text.startsWith(QLatin1String("DROP TRIGGER")) ? 1 : 0;
    }
    QVERIFY(replaced > 0 && dropped > 0);
    // A replaced trigger has one statement passed over, its first form. A dropped one has two, its
    // creation and its drop, because neither is needed where the trigger does not exist.
    QCOMPARE(schema.skipped, replaced + 2 * dropped);
    QCOMPARE(schema.executed, data::Schema::ownFileStatements(QStringLiteral("totals")).size() - schema.skipped);
    // Having the tables is not enough: until a build has set its mark, readers must not trust
    // totals that are still empty.
    QVERIFY(!KeptTotals(b.db).built());
    accounts::AccountBalance balance(b.db, b.tr);
    // 30.30 from the seed and the 2.00 posted without triggers make 3230 kuruş.
    QCOMPARE(toKurus(balance.sum({kCompany, QStringLiteral("C2")}, QStringLiteral("TL")).borc), 3230);  // from the rows
    // A user works before the build: his rows get deltas the build must not count again.
    b.ledgerPosting.replaceDocument(Books::accountLink(8),
                                    {accountRow(QStringLiteral("C2"), QStringLiteral("TL"), 5, 0)});
    b.tr.commitWrites();
    // Without a base there is nothing to add the deltas to, so the fold refuses and leaves them
    // alone.
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::NotBuilt);
    // The build reads the ledger rows, which already include the 5.00, and clears its delta along
    // with them. The balance becomes 37.30; a delta left behind would have made it 42.30.
    QCOMPARE(KeptTotals(b.db).build(), KeptTotals::Outcome::Done);
    QVERIFY(KeptTotals(b.db).built());
    QCOMPARE(deltaRows(b.db), 0);
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(toKurus(balance.sum({kCompany, QStringLiteral("C2")}, QStringLiteral("TL")).borc), 3730);
    QCOMPARE(KeptTotals(b.db).build(), KeptTotals::Outcome::Nothing);
    // The next start finds everything in place.
    const data::SchemaRunner::Result again =
        data::SchemaRunner(b.db, b.tr).run(data::Schema::ownFileStatements(QStringLiteral("totals")));
    QVERIFY2(again.ok(), qPrintable(again.report()));
    // Running the same statements on a finished database must change nothing, since they are run
    // again at later starts.
    QCOMPARE(again.executed, 0);
}

void TestKeptTotals::failedBuild_leavesNoMarkAndRunsAgain()
{
    Books b;
    // Taking the mark away makes the totals count as not built while their rows stay in place, so
    // the build has old figures to replace.
    b.exec(QStringLiteral("delete from TOPLAM_DURUM where AD = 'KURULUM'"));
    b.exec(QStringLiteral("create exception TEST_FAILURE 'test failure'"));
    b.exec(QStringLiteral(
        "create trigger STOK_TOPLAM_FAIL for STOK_TOPLAM before insert as begin exception TEST_FAILURE; end"));
    // Kept for comparison after the failure: the error strikes in STOK_TOPLAM, and the rows of
    // another total must come out of it unchanged.
    const QStringList before =
        test::rowTexts(b.db, b.tr, QStringLiteral("select * from CARI_TOPLAM order by CARIKOD, PARABIRIMI"));
    QVERIFY_THROWS_EXCEPTION(DbError, KeptTotals(b.db).build());
    // The mark belongs to the same transaction as the rows. Were it to survive the error, readers
    // would take half-built totals for finished ones.
    QVERIFY(!KeptTotals(b.db).built());
    QCOMPARE(test::rowTexts(b.db, b.tr, QStringLiteral("select * from CARI_TOPLAM order by CARIKOD, PARABIRIMI")),
             before);
    b.exec(QStringLiteral("drop trigger STOK_TOPLAM_FAIL"));
    QCOMPARE(KeptTotals(b.db).build(), KeptTotals::Outcome::Done);
    QCOMPARE(differences(b.db), QStringList());
}

void TestKeptTotals::backgroundUpkeep_buildsWhileUsersWork()
{
    Books b;
    b.exec(QStringLiteral("delete from TOPLAM_DURUM where AD = 'KURULUM'"));
    data::BackgroundTotals upkeep;
    upkeep.start(b.t.path(), TestDatabase::params(), 1);
    // Posted while the upkeep works on its own connection, so this save may fall before, during or
    // after the build. The totals must be right in each case.
    b.ledgerPosting.replaceDocument(Books::accountLink(4),
                                    {accountRow(QStringLiteral("C1"), QStringLiteral("TL"), 6, 0)});
    b.tr.commitWrites();
    // Waits for the event instead of a fixed time; the 20 seconds are an upper limit and not the
    // usual wait.
    QTRY_VERIFY_WITH_TIMEOUT(upkeep.built(), 20000);
    // The upkeep is stopped before the comparison, so that no work of its own runs beside the
    // check.
    upkeep.stop();
    QVERIFY(KeptTotals(b.db).built());
    QCOMPARE(differences(b.db), QStringList());
}

void TestKeptTotals::repair_mendsEachDifferenceWithOneDelta()
{
    Books b;
    // Totals gone astray: a base row changed by hand, a delta lost.
    b.exec(
        QStringLiteral("update CARI_TOPLAM set BORC = BORC + 1 where SIRKETKODU = '01' and CARIKOD = 'C1' and "
                       "PARABIRIMI = 'TL'"));
    // The outgoing movements of S1 now claim two rows too many and no quantity, although the
    // ledger still holds one row of 4.
    b.exec(QStringLiteral("update STOK_TOPLAM set ADET = ADET + 2, CIKISMIKTAR = 0 where STOKNO = 'S1' and "
                          "ISLEMTURU = :k"),
           {{QStringLiteral("k"), stock::directionText(stock::Direction::Out)}});
    // A difference is the rows' figure minus the kept one, which is what has to be added to put it
    // right: the debit raised by 1 gives -1, the two extra rows give -2, and the quantity set to
    // zero gives 4.
    QCOMPARE(
        differences(b.db),
        (QStringList{QStringLiteral("CARI_TOPLAM|01|C1|Ünvan C1|TL|0.0000|-1.0000|0.0000"),
                     QStringLiteral("STOK_TOPLAM|01|S1|ÇIKIŞ|-2.0000|0.0000|4.0000|0.0000|0.0000|0.0000|0.0000")}));
    // One account first, as its card opens: only its keys.
    const KeptTotals::Check account = KeptTotals(b.db).check(KeptTotals::of(QStringLiteral("CARI_TOPLAM")), kCompany,
                                                             {{QStringLiteral("CARIKOD"), QStringLiteral("C1")}}, true);
    QCOMPARE(account.differences.size(), 1);
    QVERIFY(account.repaired);
    // The repair appends a correcting delta and leaves the base row as it is, so it can run beside
    // writers and be folded like any other delta.
    QCOMPARE(count(b.db, QStringLiteral("select count(*) from CARI_TOPLAM_DELTA")), 1);
    QCOMPARE(differences(b.db).size(), 1);
    // The whole company.
    int found = 0;
    // Just the stock's difference is found now. The account's delta already counts towards its
    // sum, so the company's check does not mend it a second time.
    for (const KeptTotals::Check& c : KeptTotals(b.db).checkCompany(kCompany, true)) found += c.differences.size();
    QCOMPARE(found, 1);
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(differences(b.db), QStringList());
    // The base row held 101.10 and the correcting delta took 1.00 off, which brings back the
    // seeded 100.10.
    QCOMPARE(
        toKurus(accounts::AccountBalance(b.db, b.tr).sum({kCompany, QStringLiteral("C1")}, QStringLiteral("TL")).borc),
        10010);
}

// The money documents without a voucher line: the count the triggers keep
// equals the look-up of every document's lines after each road, and the
// trial balance's line reads it.
void TestKeptTotals::unvoucheredCount_followsEveryRoad_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("summary");
    // Makes a new CashPosting for each call, so the roads need nothing beyond the Books they are
    // given.
    const auto cash = [](Books& b) { return cashbank::CashPosting(b.db, b.tr, {kCompany, kUser, kDay}); };
    const auto voucherOf = [](const QString& kind, qint64 key, const QString& company = kCompany) {
        return ledger::VoucherLink{company, kind, key};
    };
    // A balanced voucher of two lines, so a document counts as having a voucher once however many
    // lines belong to it.
    const ledger::VoucherDraft twoLines{
        {}, {voucherLine(QStringLiteral("100.01"), 5, 0), voucherLine(QStringLiteral("120.01"), 0, 5)}};
    // The first record stays without a voucher and is the one reported. Saving the second again
    // takes its lines away and writes new ones; that must neither add it to the count nor take it
    // off twice.
    QTest::newRow("cash saved with the switch off, then on") << Road([cash](Books& b) {
        cashbank::CashRecord off = ownCash(10);
        cash(b).save(off, false);
        cashbank::CashRecord on = ownCash(20);
        cash(b).save(on, true);
        cash(b).save(on, true);  // saved again: its voucher replaced
    }) << QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1");
    // Both documents lose their voucher and the second gets a new one, so the count goes up to two
    // and back to one.
    QTest::newRow("cash voucher removed, then written again") << Road([cash, voucherOf, twoLines](Books& b) {
        cashbank::CashRecord r = ownCash(10);
        cash(b).save(r, true);
        b.vouchers.removeDocument(voucherOf(QStringLiteral("KASA"), r.kayitno));
        cashbank::CashRecord other = ownCash(30);
        cash(b).save(other, true);
        b.vouchers.removeDocument(voucherOf(QStringLiteral("KASA"), other.kayitno));
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("KASA"), other.kayitno), twoLines);
    }) << QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1");
    // One document leaves with its voucher and the other without ever having had one; both ways
    // the count must return to nothing, for which the summary is empty.
    QTest::newRow("cash removed by its window, voucher first") << Road([cash](Books& b) {
        cashbank::CashRecord on = ownCash(10), off = ownCash(20);
        cash(b).save(on, true);
        cash(b).save(off, false);
        cash(b).remove(on.kayitno);
        cash(b).remove(off.kayitno);
    }) << QString();
    // The document goes first, so for a moment there are lines without a document. Deleting those
    // afterwards must not bring the vanished document into the count.
    QTest::newRow("document deleted before its voucher") << Road([cash](Books& b) {
        cashbank::CashRecord r = ownCash(10);
        cash(b).save(r, true);
        b.exec(QStringLiteral("delete from kasa where kayitno = :k"), {{QStringLiteral("k"), r.kayitno}});
        b.exec(QStringLiteral("delete from gmuhasebe1 where evrakturu = 'KASA' and evrakkayitno = :k"),
               {{QStringLiteral("k"), r.kayitno}});
    }) << QString();
    QTest::newRow("bank, cheque and note rows of another program") << Road([voucherOf, twoLines](Books& b) {
        // Own bank rows, a bank row of another document, a cheque and two notes.
        for (const auto& [key, kind] : {std::pair{901, "BANKA"}, {902, "BANKA"}, {903, "FTR"}})
            b.exec(QStringLiteral("insert into banka (kayitno, sirketkodu, evrakcinsi) values (:k, '01', :c)"),
                   {{QStringLiteral("k"), key}, {QStringLiteral("c"), QString::fromLatin1(kind)}});
        b.exec(QStringLiteral("insert into cekler (kayitno, sirketkodu) values (904, '01')"));
        b.exec(QStringLiteral("insert into senetler (kayitno, sirketkodu) values (905, '01')"));
        b.exec(QStringLiteral("insert into senetler (kayitno, sirketkodu) values (906, '01')"));
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("BANKA"), 901), twoLines);
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("CEK"), 904), twoLines);
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("SENET"), 905), twoLines);
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("SENET"), 906), twoLines);
        // The cheque goes to the other company, whose count it joins; a note
        // is deleted before its voucher; the other note's lines move to a
        // number of no note.
        b.exec(QStringLiteral("update cekler set sirketkodu = '02' where kayitno = 904"));
        b.exec(QStringLiteral("delete from senetler where kayitno = 905"));
        b.vouchers.removeDocument(voucherOf(QStringLiteral("SENET"), 905));
        b.exec(
            QStringLiteral("update gmuhasebe1 set evrakkayitno = 907 where evrakturu = 'SENET' and evrakkayitno = "
                           "906"));
        // A note renumbered onto the lines; a bank row that stops being the window's own.
        b.exec(QStringLiteral("update senetler set kayitno = 907 where kayitno = 906"));
        b.exec(QStringLiteral("update banka set evrakcinsi = 'FTR' where kayitno = 902"));
    }) << QString();
    // After the first fold the base holds one such document. Writing the first voucher and
    // removing the second leaves one; then the first loses its voucher again, the second gets one
    // and is removed, which still makes one.
    QTest::newRow("vouchers written and removed after folds") << Road([cash, voucherOf, twoLines](Books& b) {
        // The fold counted the first document without a voucher and the
        // second with one; the deltas after it change both.
        cashbank::CashRecord first = ownCash(10), second = ownCash(20);
        cash(b).save(first, false);
        cash(b).save(second, true);
        b.tr.commitWrites();
        QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("KASA"), first.kayitno), twoLines);
        b.vouchers.removeDocument(voucherOf(QStringLiteral("KASA"), second.kayitno));
        b.tr.commitWrites();
        QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
        b.vouchers.removeDocument(voucherOf(QStringLiteral("KASA"), first.kayitno));
        b.vouchers.replaceDocument(voucherOf(QStringLiteral("KASA"), second.kayitno), twoLines);
        cash(b).remove(second.kayitno);
    }) << QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1");
    QTest::newRow("a rolled-back save") << Road([cash](Books& b) {
        cashbank::CashRecord kept = ownCash(10);
        cash(b).save(kept, false);
        try {
            // Both saves end with the exception, the one without a voucher and the one with it.
            // Neither may reach the count, so just the record saved before the unit remains.
            UnitOfWork unit(b.tr);
            cashbank::CashRecord r = ownCash(20);
            cash(b).save(r, false);
            cashbank::CashRecord v = ownCash(30);
            cash(b).save(v, true);
            throw std::runtime_error("the save fails after its postings");
        } catch (const std::runtime_error&) {
        }
    }) << QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1");
}

void TestKeptTotals::unvoucheredCount_followsEveryRoad()
{
    QFETCH(Road, road);
    QFETCH(QString, summary);
    Books b;
    const auto line = [&b] {
        return ledger::UnvoucheredMoney::summary(ledger::UnvoucheredMoney(b.db, b.tr, kCompany).documents());
    };
    // The seeded cash and bank rows belong to invoices, so they do not count as money documents in
    // want of a voucher of their own.
    QCOMPARE(line(), QString());
    road(b);
    if (QTest::currentTestFailed()) return;
    b.tr.commitWrites();
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(line(), summary);
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(differences(b.db), QStringList());
    // Read once with deltas waiting and once after the fold, so the line is shown not to depend on
    // which of the two holds the count.
    QCOMPARE(line(), summary);
    // The same as the look-up of the lines, before the count is built.
    b.exec(QStringLiteral("delete from TOPLAM_DURUM where AD = :a"),
           {{QStringLiteral("a"), KeptTotals::of(QStringLiteral("FISSIZ_EVRAK")).mark}});
    // Without its mark the count is treated as not built and the line is worked out from the
    // ledger rows. Equal texts mean that the kept count and the slow way agree.
    b.tr.commitWrites();
    QCOMPARE(line(), summary);
}

void TestKeptTotals::unvoucheredCount_builtOnAnOlderDatabase_data()
{
    QTest::addColumn<bool>("lookups");
    QTest::addColumn<int>("executed");
    // Its tables and their index, the voucher, cash, bank, cheque and note
    // totals' document columns and triggers; with the look-ups, their five
    // triggers dropped.
    QTest::newRow("other totals kept, the count not yet") << false << 13;
    // The tables and the index are there already. Five column changes, five replaced triggers and
    // five dropped ones make 15.
    QTest::newRow("the count kept by look-ups in the writers") << true << 15;
}

// A database whose other totals were kept before the count came, or whose
// count was kept by triggers that looked the documents up: the schema
// runner brings the tables and triggers of today, the look-up of the rows
// answers until the first start builds the count, the build leaves the
// other totals alone and the next fold counts what their deltas name.
void TestKeptTotals::unvoucheredCount_builtOnAnOlderDatabase()
{
    QFETCH(bool, lookups);
    QFETCH(int, executed);
    Books b;
    // The voucher, cash, bank, cheque and note triggers in their first form,
    // their deltas without the document columns.
    const QList<data::UpgradeStatement> statements = data::Schema::ownFileStatements(QStringLiteral("totals"));
    // Returns the first statement that begins with the text, which for a trigger is its earliest
    // form. Callers end the name with a space, so that a longer name with the same beginning
    // cannot match.
    const auto statement = [&statements](const QString& start) {
        for (const data::UpgradeStatement& st : statements)
            if (st.text.startsWith(start)) return st.text;
        qFatal("no such statement");
    };
    // The triggers go back to their old form before the columns are dropped, because today's form
    // names those columns and the engine would refuse the drop. The text becomes CREATE OR ALTER
    // since triggers of these names exist already.
    for (const char* trigger : {"GMUHASEBE1_TOPLAM", "KASA_TOPLAM", "BANKA_TOPLAM", "CEKLER_TOPLAM", "SENETLER_TOPLAM"})
        b.db.executeImmediate(
            b.tr, statement(QStringLiteral("CREATE TRIGGER %1 ").arg(QLatin1String(trigger)))
                      .replace(QStringLiteral("CREATE TRIGGER"), QStringLiteral("CREATE OR ALTER TRIGGER")));
    b.exec(QStringLiteral("alter table GM_TOPLAM_DELTA drop EVRAKTURU, drop EVRAK"));
    for (const char* delta : {"KASA_TOPLAM_DELTA", "BANKA_TOPLAM_DELTA", "CEK_TOPLAM_DELTA", "SENET_TOPLAM_DELTA"})
        b.exec(QStringLiteral("alter table %1 drop EVRAK").arg(QLatin1String(delta)));
    const QString mark = KeptTotals::of(QStringLiteral("FISSIZ_EVRAK")).mark;
    if (lookups) {
        for (const char* trigger :
             {"KASA_FISSIZ", "BANKA_FISSIZ", "CEKLER_FISSIZ", "SENETLER_FISSIZ", "GMUHASEBE1_FISSIZ"})
            b.db.executeImmediate(b.tr, statement(QStringLiteral("CREATE TRIGGER %1 ").arg(QLatin1String(trigger))));
        // The count's mark is put back under an older name. Code that asks for today's mark must
        // then take the count as not built, although its tables are filled.
        b.exec(QStringLiteral("update TOPLAM_DURUM set AD = 'FISSIZ_EVRAK' where AD = :a"),
               {{QStringLiteral("a"), mark}});
    } else {
        b.exec(QStringLiteral("drop table FISSIZ_EVRAK_DELTA"));
        b.exec(QStringLiteral("drop table FISSIZ_EVRAK"));
        b.exec(QStringLiteral("delete from TOPLAM_DURUM where AD = :a"), {{QStringLiteral("a"), mark}});
    }
    b.tr.commitWrites();
    cashbank::CashPosting cash(b.db, b.tr, {kCompany, kUser, kDay});
    cashbank::CashRecord off = ownCash(10), on = ownCash(20);
    // One document without a voucher and one with it, both written under the old triggers, so
    // their deltas lack the columns that today's form fills.
    cash.save(off, false);
    cash.save(on, true);
    b.tr.commitWrites();
    // Leaves out the count's own total. Its deltas are watched separately, and in the first data
    // row its table does not exist yet, so it could not be queried.
    const auto otherDeltas = [&b] {
        qint64 n = 0;
        for (const data::KeptTotal& t : KeptTotals::all())
            if (t.base != QLatin1String("FISSIZ_EVRAK"))
                n += count(b.db, QStringLiteral("select count(*) from %1").arg(t.delta));
        return n;
    };
    const qint64 before = otherDeltas();
    // There must be waiting deltas before the upgrade, or the check that the build leaves them
    // alone would hold for want of any.
    QVERIFY(before > 0);

    const data::SchemaRunner::Result schema = data::SchemaRunner(b.db, b.tr).run(statements);
    QVERIFY2(schema.ok(), qPrintable(schema.report()));
    QCOMPARE(schema.executed, executed);
    // One total without its mark is enough for the whole to count as not built, even though the
    // others still carry theirs.
    QVERIFY(!KeptTotals(b.db).built());
    const auto line = [&b] {
        return ledger::UnvoucheredMoney::summary(ledger::UnvoucheredMoney(b.db, b.tr, kCompany).documents());
    };
    const QString expected = QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1");
    QCOMPARE(line(), expected);  // the look-up
    // Saved before the build: counted by the build, and by the fold from its deltas, once.
    cashbank::CashRecord meanwhile = ownCash(30);
    // Saved under the new triggers but before the build, so both the ledger row and its delta tell
    // of this document. Counted twice, it would make the line say 3 instead of 2.
    cash.save(meanwhile, false);
    b.tr.commitWrites();
    QCOMPARE(KeptTotals(b.db).build(), KeptTotals::Outcome::Done);
    QVERIFY(KeptTotals(b.db).built());
    QCOMPARE(count(b.db, QStringLiteral("select count(*) from FISSIZ_EVRAK_DELTA")), 0);
    QVERIFY(otherDeltas() > before);  // the other totals' deltas stay for their fold
    QCOMPARE(differences(b.db), QStringList());
    // The first document and the one saved meanwhile; the one with a voucher stays out.
    QCOMPARE(line(), QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 2"));
    QCOMPARE(KeptTotals(b.db).build(), KeptTotals::Outcome::Nothing);
    // The next fold takes the other totals' deltas the build left.
    QCOMPARE(KeptTotals(b.db).deltasSinceFold() > 0, true);
    // The deltas folded here also name the documents that the build has already counted, and the
    // line below must still say 2.
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(deltaRows(b.db), 0);
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(line(), QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 2"));
    cashbank::CashRecord after = ownCash(40);
    // A document saved with its voucher after the upgrade: the next fold has to see both and leave
    // the count at 2.
    cash.save(after, true);
    b.tr.commitWrites();
    QCOMPARE(KeptTotals(b.db).fold(), KeptTotals::Outcome::Done);
    QCOMPARE(deltaRows(b.db), 0);
    QCOMPARE(differences(b.db), QStringList());
    QCOMPARE(line(), QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 2"));
    // The schema is now in its final state, so a further run finds no statement left to execute.
    QCOMPARE(data::SchemaRunner(b.db, b.tr).run(statements).executed, 0);
}

// A ledger column the triggers copy that is wider than its key column would
// refuse every save with a longer value.
void TestKeptTotals::keyColumns_holdWhatTheLedgerColumnsHold()
{
    TestDatabase t;
    Transaction& tr = t.db().defaultTransaction();
    const auto length = [&](const QString& table, const QString& column) {
        // The engine leaves the character length empty for columns that are not text, so the
        // length in bytes stands in for them. A column the table does not have gives no row and so
        // 0, which the loop below relies on.
        return Query::scalar(
                   t.db(), tr,
                   QStringLiteral("select coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) from "
                                  "RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                  "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = :t and r.RDB$FIELD_NAME = :c"),
                   {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
            .toInt();
    };
    for (const data::KeptTotal& total : KeptTotals::all())
        for (qsizetype i = 0; i < total.keys.size(); ++i) {
            // Where the expression differs from the column's name, the key is worked out, as a
            // month is from a date, and has no ledger column to be measured against.
            if (total.keyOf.at(i) != total.keys.at(i)) continue;  // a month
            // A total over several tables: each of them that has the column.
            const bool several = !total.tables.isEmpty();
            for (const QString& source : several ? total.tables : QStringList{total.ledger}) {
                const int ledger = length(source, total.keys.at(i));
                // Not every one of several tables need carry each key column, so a length of 0 is
                // passed over here. For a single ledger it would mean that the total names a
                // column that does not exist, which the next check reports.
                if (several && ledger == 0) continue;
                QVERIFY2(ledger > 0, qPrintable(source + QLatin1Char('.') + total.keys.at(i)));
                // Both tables must be wide enough: the triggers write the value into the delta
                // first, and the fold carries it on into the base.
                for (const QString& table : {total.base, total.delta})
                    QVERIFY2(length(table, total.keys.at(i)) >= ledger,
                             qPrintable(table + QLatin1Char('.') + total.keys.at(i)));
            }
        }
}

}  // namespace tst_kepttotals

NORELSA_TEST_MAIN(tst_kepttotals, TestKeptTotals)

#include "tst_kepttotals.moc"
