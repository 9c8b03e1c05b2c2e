// The domestic transport jobs without a window: a new job's values, the
// save's checks, the rows a job posts and their replacement by the next
// save, a copy that never touches its source's rows, a refused bank row
// that leaves nothing, the trip's expenses, the ship and depot tonnage and
// the driver's remainder settlement.

#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "jobbook.h"
#include "jobinvoicing.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_jobs {

using namespace nor;
using namespace nor::transport;
using columns::RecordValues;
using shell::RecordOutcome;

class TestJobs : public QObject {
    Q_OBJECT
private slots:
    void aNewJobTakesItsNumbersAndDefaults_data();
    void aNewJobTakesItsNumbersAndDefaults();
    void aNewJobWithoutSenderIsRefusedAndNothingIsWritten();
    void aJobPostsItsRowsAndTheNextSaveReplacesThem();
    void aSavedCopyLeavesTheRowsOfItsSourceAsTheyWere();
    void aFailedBankRowLeavesNoRowAndTheBalancesAsTheyWere();
    void cashAndBankRowsOfOtherSourcesUnderTheJobsKeyStay();
    void theTripsExpensesGoWhenTheirAmountsDo_data();
    void theTripsExpensesGoWhenTheirAmountsDo();
    void shipAndDepotJobsMoveTheTonnage();
    void theDriversSettlementSurvivesTheNextSave();
    void removingAJobTakesEveryRowItPosted();
    void invoicingAJobWritesItsInvoiceAndTakesTheSendersDebit();
    void aForeignCurrencyJobPostsAndInvoicesInItsCurrencyAtItsRate_data();
    void aForeignCurrencyJobPostsAndInvoicesInItsCurrencyAtItsRate();
};

namespace {

const QString& kCompany = test::kTestCompany;
// The day passed to new records, saves and invoices. It is four days after kDay, the day the jobs
// start, so a value looked up on the wrong one of the two dates shows up in the results.
const QDate kToday(2027, 3, 5);
const QDateTime kDay(QDate(2027, 3, 1), QTime(0, 0));

/// A company with sender C1, receiver R1, driver D1, station B1 and supplier S1.
struct Firm {
    // The members depend on each other in this order: db refers into t, and tr comes from db.
    // Members are initialised in the order of their declaration, so moving t below the other two
    // would make them read an object that does not exist yet.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    Firm()
    {
        // This name comes back in the last column of the cash rows a job posts, where the tests
        // expect "Ali Veli".
        ctx.adsoyad = QStringLiteral("Ali Veli");
        // The first three accounts take part in the common job or stand ready as its receiver; B1
        // and S1 come in when a test gives the job fuel or an expense. All five start without a
        // balance, so a balance read later is made up of the posted rows alone.
        for (const auto& [code, title] :
             {std::pair{"C1", "Gönderen A.Ş."}, std::pair{"R1", "Alıcı Ltd"}, std::pair{"D1", "Şoför Ahmet"},
              std::pair{"B1", "Benzinci"}, std::pair{"S1", "Tamirci"}}) {
            QVariantHash card = test::noBalance();
            // The account currency decides the currency of an invoice: the foreign currency test
            // expects a USD or EURO job to be invoiced in TL because of this value.
            card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
            // The titles hold Turkish letters and must be decoded as UTF-8; read as Latin-1 they
            // would be garbled. The codes are plain ASCII, where both decodings agree.
            test::addAccount(db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, card});
        }
        // The company's only box, which takes the cash a job pays and collects.
        test::addCashBox(db);
    }

    // Makes a book with full rights. Tests pass just the parameters they care about, as a list
    // whose index is the parameter's number less one.
    JobBook book(const QStringList& parameters = {})
    {
        // The padding to 29 entries has to come before the look at index 20, which would be out of
        // range in a short or empty list.
        QStringList p = parameters;
        while (p.size() < 29) p << QString();
        // Index 20 is the 21st parameter, the start of the waybill numbers. Left empty it becomes
        // "0", which turns the numbering off, so jobs get no waybill number unless a test asks for
        // one.
        if (p.at(20).isEmpty()) p[20] = QStringLiteral("0");
        return JobBook(db, ctx, shell::Rights::full(), p);
    }

    /// A new job of the sender: 10 × 100 at 18 % to the driver at 800.
    RecordValues job(JobBook& b, const QList<std::pair<const char*, QVariant>>& values = {})
    {
        // The record carries its key before it is saved. Tests use this to build expected texts
        // and to plant rows under the same key ahead of the first save.
        RecordValues r = b.newRecord(b.nextKey(), kToday);
        // Replaces the start date that newRecord took from kToday. The rate of a foreign currency
        // job is looked up on this date.
        r.set(QStringLiteral("BASLAMATARIHI"), kDay);
        // The sender's amount is given ready made and has to agree with quantity and price: 10 ×
        // 100 = 1000, plus 18 % = 180, gives 1180. A test that changes the quantity or the price
        // alone leaves 1180 as it is.
        const QList<std::pair<const char*, QVariant>> common = {{"MSUTERICARIKOD", QStringLiteral("C1")},
                                                                {"MUSTERICARIUNVAN", QStringLiteral("Gönderen A.Ş.")},
                                                                {"SOFORCARIKOD", QStringLiteral("D1")},
                                                                {"SOFORCARIUNVAN", QStringLiteral("Şoför Ahmet")},
                                                                {"PLAKASI", QStringLiteral("34 AB 12")},
                                                                {"MALINCINSI", QStringLiteral("Kum")},
                                                                {"NAKLIYEMIKTARBIRIMI", QStringLiteral("TON")},
                                                                {"TESLIMADRESI", QStringLiteral("Şantiye")},
                                                                {"GUZARGAH", QStringLiteral("Gebze")},
                                                                {"NAKLIYEMMIKTARI", 10.0},
                                                                {"NAKLIYEBIRIMFIYATI", 100.0},
                                                                {"MUSTERINAKLIYETUTARI", 1180.0},
                                                                {"SOFORNAKLIYETUTARI", 800.0}};
        for (const auto& [c, v] : common) r.set(QString::fromLatin1(c), v);
        // Applied after the common values, so a test's value wins over the default of the same
        // column. An empty QString clears a column, which is how the refusal test removes the
        // sender.
        for (const auto& [c, v] : values) r.set(QString::fromLatin1(c), v);
        return r;
    }

    // Gives one text per row with the columns joined by '|', a null as <null> and amounts with two
    // decimals. The expected lists in the tests are written in that form.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }

    /// Every account row: account, movement, debit, credit, kind, note, number.
    QStringList ledger()
    {
        // Ordering by the row key gives the rows in the order they were posted, and the expected
        // lists depend on that order as well as on the values.
        return rows(
            QStringLiteral("select carikod, islemturu, borc, alacak, evrakcinsi, ekaciklama, evrakno from "
                           "cari_hareket order by kayitno"));
    }
    QStringList cash()
    {
        return rows(
            QStringLiteral("select carikod, islemturu, islemcinsi, tutar, gelir, gider, evrakturu, evrakno, "
                           "satistemsilcisi from kasa order by kayitno"));
    }
    QStringList bank()
    {
        return rows(
            QStringLiteral("select carikod, islemturu, tutar, cikis, evrakturu, evrakcinsi from banka order "
                           "by kayitno"));
    }
    QStringList balances()
    {
        // The order by account makes two snapshots comparable with a plain QCOMPARE, which is how
        // the tests show that a failed save or a removal leaves the balances unchanged.
        return rows(QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar order by carikod"));
    }
    /// The opposite rows whose link is not the key of a cash or bank row.
    int unlinkedOpposites()
    {
        // An account row of kind KASA or BANKA must hold the key of its cash or bank row in
        // evrakkayitno, not the key of the job. Rows of other kinds, such as NAK, are not looked
        // at, since they have no such partner.
        Query q(db, tr);
        q.prepare(QStringLiteral(
            "select count(*) from cari_hareket c where (c.evrakcinsi = 'KASA' and not exists (select 1 from kasa k "
            "where k.kayitno = c.evrakkayitno)) or (c.evrakcinsi = 'BANKA' and not exists (select 1 from banka b "
            "where b.kayitno = c.evrakkayitno))"));
        q.execute();
        // A query without a row gives -1, so a comparison with 0 fails instead of passing for want
        // of an answer.
        return q.next() ? q.value(0).toInt() : -1;
    }
};

}  // namespace

void TestJobs::aNewJobTakesItsNumbersAndDefaults_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("waybill");
    // The start is raised by the company's number of stored jobs: 100 + 7 = 107. If the job of
    // company 02 counted too, the result would be 108.
    QTest::newRow("numbered from 100") << QStringLiteral("100") << QStringLiteral("107");
    // With a start of 0 the seven stored jobs do not matter: the waybill number stays empty and is
    // not 7.
    QTest::newRow("numbering off") << QStringLiteral("0") << QString();
}

void TestJobs::aNewJobTakesItsNumbersAndDefaults()
{
    QFETCH(QString, start);
    QFETCH(QString, waybill);
    Firm f;
    for (int n = 0; n < 7; ++n)
        test::insertRow(f.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany}});
    // Another company's job does not count.
    test::insertRow(f.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")}});
    QStringList p;
    // n counts from 1 as the parameters do, so n == 21 fills index 20, the entry that book() would
    // otherwise set to "0".
    for (int n = 1; n <= 29; ++n) p << (n == 21 ? start : QString());
    JobBook b = f.book(p);
    const qint64 key = b.nextKey();
    const RecordValues r = b.newRecord(key, kToday);
    QCOMPARE(r.text(QStringLiteral("IRSALIYENO")), waybill);
    // The job number is the key written as text, whether or not waybill numbering is on.
    QCOMPARE(r.text(QStringLiteral("ISNO")), QString::number(key));
    QCOMPARE(r.text(QStringLiteral("SONUC")), QStringLiteral("BEKLEMEDE"));
    QCOMPARE(r.text(QStringLiteral("FKESILDIMI")), QStringLiteral("H"));
    QCOMPARE(r.text(QStringLiteral("KONTROLONAY")), QStringLiteral("H"));
    for (const char* c : {"KDVORANI", "ALICIKDVORANI", "SOFORKDVORANI"})
        QCOMPARE(r.number(QString::fromLatin1(c)), 18.0);
    // The start date is the given day at midnight, without the current time of day.
    QCOMPARE(r.values.value(QStringLiteral("BASLAMATARIHI")).toDateTime(), QDateTime(kToday, QTime(0, 0)));
    QCOMPARE(r.text(QStringLiteral("ODEMEKIMEAIT")), QStringLiteral("GÖNDEREN"));
}

void TestJobs::aNewJobWithoutSenderIsRefusedAndNothingIsWritten()
{
    Firm f;
    JobBook b = f.book();
    RecordValues r = f.job(b, {{"MSUTERICARIKOD", QString()}});
    // The second argument is true for a record not yet stored and false for one that is. A refusal
    // comes back as an outcome with a message and the column at fault, not as an exception.
    const RecordOutcome o = b.save(r, true, kToday);
    QCOMPARE(o.status, RecordOutcome::Status::Refused);
    QCOMPARE(o.message, QStringLiteral("Müşteri Boş Olamaz"));
    QCOMPARE(o.field, QStringLiteral("MSUTERICARIKOD"));
    // A fresh record with its sender in place, so that the missing job number is what stops this
    // save.
    r = f.job(b, {{"ISNO", QString()}});
    QCOMPARE(b.save(r, true, kToday).message, QStringLiteral("İş no Boş Olamaz"));
    // Covers both refusals at once. It also shows that taking a key and building a record store
    // nothing by themselves.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
    QVERIFY(f.ledger().isEmpty());
}

void TestJobs::aJobPostsItsRowsAndTheNextSaveReplacesThem()
{
    Firm f;
    JobBook b = f.book();
    // An advance paid in cash and a commission, both charged to the driver. Together with his fee
    // they give him three account rows: 800 credit, 50 debit and 200 debit.
    RecordValues r = f.job(b, {{"SOFOREVERILENAVANS", 200.0}, {"SOFORKOMISYONTUTARI", 50.0}});
    const RecordOutcome o = b.save(r, true, kToday);
    QVERIFY2(o.done(), qPrintable(o.message));
    QCOMPARE(o.message, QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ"));
    const QString number = QString::number(r.key);
    // The fee, the commission and the sender's debit are of kind NAK. The advance is of kind KASA
    // because it is the opposite of a cash row, and it comes last. Balance is debit less credit,
    // so D1 ends at 50 + 200 - 800 = -550.
    QCOMPARE(f.ledger(), (QStringList{
                             QStringLiteral("C1|C.Hareket|1180.00|0.00|NAK|<null>|") + number,
                             QStringLiteral("D1|C.Hareket|0.00|800.00|NAK|NAKLİYE BEDELİ|") + number,
                             QStringLiteral("D1|C.Hareket|50.00|0.00|NAK|NAKLİYE KOMİSYON BEDELİ|") + number,
                             QStringLiteral("D1|Nakit|200.00|0.00|KASA|NAKLİYE ÖDEMESİ|") + number,
                         }));
    // An expense fills both the amount and the outgoing column with 200 and leaves the incoming
    // one at 0. The row is marked NAK with the job's number, which sets it apart from a voucher
    // entered in the cash window.
    QCOMPARE(f.cash(), QStringList{QStringLiteral("D1|Gider|Nakit|200.00|0.00|200.00|NAK|%1|Ali Veli").arg(number)});
    QCOMPARE(f.unlinkedOpposites(), 0);
    // The note is put together from plate, quantity, unit, goods, sender's title and delivery
    // address, joined by hyphens. The quantity appears as 10, without decimals.
    QCOMPARE(f.rows(QStringLiteral("select aciklama from cari_hareket where carikod = 'C1'")),
             QStringList{QStringLiteral("34 AB 12-10-TON-Kum-Gönderen A.Ş.-Şantiye")});
    // The cached balances follow the rows.
    QCOMPARE(f.rows(QStringLiteral("select carikod, bakiye from firmalar where carikod in ('C1', 'D1') order by "
                                   "carikod")),
             (QStringList{QStringLiteral("C1|1180.00"), QStringLiteral("D1|-550.00")}));

    // Saved again without the cash payment: the cash row and its account row go.
    r = b.read(r.key);
    r.set(QStringLiteral("SOFOREVERILENAVANS"), 0.0);
    QVERIFY(b.save(r, false, kToday).done());
    // Three rows, not seven: the save takes away the four rows of the first one before it posts
    // again. The sender's debit, the driver's fee and his commission remain.
    QCOMPARE(f.ledger().size(), 3);
    QVERIFY(f.cash().isEmpty());
    // Without the 200 advance the driver's balance is 50 - 800 = -750, so the cached balance has
    // to follow rows that went as well as rows that came.
    QCOMPARE(f.rows(QStringLiteral("select bakiye from firmalar where carikod = 'D1'")),
             QStringList{QStringLiteral("-750.00")});

    // Invoiced: the sender's debit is the invoice's now.
    r.set(QStringLiteral("FKESILDIMI"), QStringLiteral("E"));
    QVERIFY(b.save(r, false, kToday).done());
    // Just the flag is set here and no invoice is written, so the sender is left without any
    // account row. In the normal course JobInvoicing posts the debit that takes its place.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1'")),
             QStringList{QStringLiteral("0")});
}

void TestJobs::aSavedCopyLeavesTheRowsOfItsSourceAsTheyWere()
{
    Firm f;
    JobBook b = f.book();
    // The source posts to the ledger, the cash and the expenses, so that a copy reaching into the
    // wrong job's rows would be noticed in each of the three tables.
    const RecordValues source = f.job(b, {{"SOFOREVERILENAVANS", 200.0},
                                          {"BENZINCICARIKOD", QStringLiteral("B1")},
                                          {"BENZINTUTAR", 100.0},
                                          {"MASRAFTUTARI", 60.0},
                                          {"MASRAFCARIKODU", QStringLiteral("S1")}});
    QVERIFY(b.save(source, true, kToday).done());
    // The row key is part of the text on purpose. Rows deleted and posted again with the same
    // values would get new keys, and the comparison would catch that too.
    const QString full = QStringLiteral(
        "select kayitno, carikod, islemturu, borc, alacak, evrakcinsi, evrakkayitno, ekaciklama from cari_hareket "
        "order by kayitno");
    const QStringList ledgerBefore = f.rows(full);
    const QStringList cashBefore = f.rows(QStringLiteral("select * from kasa order by kayitno"));
    const QStringList expensesBefore = f.rows(QStringLiteral("select * from masraflar order by kayitno"));

    // The copy is stored at once under a key of its own, which the outcome returns. That is why it
    // is later saved with false, as an existing record.
    const RecordOutcome copied = b.copy(source.key);
    QVERIFY(copied.done());
    QCOMPARE(copied.message, QStringLiteral("Kaydın Kopyası Oluşturuldu."));
    RecordValues copy = b.read(copied.key);
    QVERIFY(copy.key != source.key);
    // The job number follows the copy's own key and is not carried over from the source.
    QCOMPARE(copy.text(QStringLiteral("ISNO")), QString::number(copied.key));
    QCOMPARE(copy.number(QStringLiteral("MUSTERINAKLIYETUTARI")), 1180.0);
    // Not posted until it is saved; saved, it posts its own rows beside the source's.
    QCOMPARE(f.rows(full), ledgerBefore);
    // With the advance and the expense at 0 the copy posts neither. Were its save to clear the
    // rows of the source by mistake, nothing similar would be put back to hide the loss. The fuel
    // amount stays, so the copy still has an expense of its own to post.
    copy.set(QStringLiteral("SOFOREVERILENAVANS"), 0.0);
    copy.set(QStringLiteral("MASRAFTUTARI"), 0.0);
    QVERIFY(b.save(copy, false, kToday).done());
    const QStringList after = f.rows(full);
    // Row keys rise, so the copy's new rows stand behind the old ones and the first part of the
    // list must be the earlier ledger, unchanged.
    QCOMPARE(after.mid(0, ledgerBefore.size()), ledgerBefore);
    QCOMPARE(f.rows(QStringLiteral("select * from kasa order by kayitno")), cashBefore);
    // The source has two rows here, the expense and the fuel. The copy's fuel row is in the same
    // table, so the query narrows the list to the source's key.
    QCOMPARE(f.rows(QStringLiteral("select * from masraflar where evrakkayitno = %1 order by kayitno").arg(source.key)),
             expensesBefore.mid(0, 2));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = %1").arg(copied.key)),
             QStringList{QStringLiteral("4")});
}

void TestJobs::aFailedBankRowLeavesNoRowAndTheBalancesAsTheyWere()
{
    Firm f;
    // The trigger below names this exception, so it is created and committed first. The trigger is
    // committed as well before the save that is to run into it.
    f.db.executeImmediate(f.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    f.tr.commitWrites();
    f.db.executeImmediate(f.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR BANKA BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    f.tr.commitWrites();
    const QStringList balancesBefore = f.balances();
    JobBook b = f.book();
    // The advance gives the job a cash row besides the bank row that will fail, so there are
    // postings in several tables that must not remain.
    const RecordValues r = f.job(b, {{"SOFOREVERILENAVANS", 200.0},
                                     {"BANKAKODU", QStringLiteral("BNK1")},
                                     {"BANKAADI", QStringLiteral("Ziraat")},
                                     {"BANKATUTAR", 300.0}});
    // Either way of failing is accepted: an outcome that is not done, or a DbError passed on from
    // the database. What matters is that the save does not report success and leaves nothing
    // behind.
    bool failed = false;
    try {
        failed = !b.save(r, true, kToday).done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // The job's own row must be absent too, since the job and its postings are stored together or
    // not at all.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
    QVERIFY(f.ledger().isEmpty());
    QVERIFY(f.cash().isEmpty());
    QVERIFY(f.bank().isEmpty());
    QCOMPARE(f.balances(), balancesBefore);
}

void TestJobs::cashAndBankRowsOfOtherSourcesUnderTheJobsKeyStay()
{
    Firm f;
    JobBook b = f.book();
    // The job gets a cash and a bank row of its own, so that in both tables a row of the job and a
    // planted voucher share the same document key.
    RecordValues r = f.job(b, {{"SOFOREVERILENAVANS", 200.0},
                               {"BANKAKODU", QStringLiteral("BNK1")},
                               {"BANKAADI", QStringLiteral("Ziraat")},
                               {"BANKATUTAR", 300.0}});
    // A cash voucher and a bank voucher of their own windows that happen to carry the job's key.
    test::insertRow(f.db, QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EVRAKTURU"), QStringLiteral("KASA")},
                     {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(r.key)},
                     {QStringLiteral("EVRAKNO"), QString::number(r.key)},
                     {QStringLiteral("TUTAR"), 75.0}});
    test::insertRow(f.db, QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EVRAKCINSI"), QStringLiteral("BANKA")},
                     {QStringLiteral("EVRAKTURU"), QStringLiteral("BANKA")},
                     {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(r.key)},
                     {QStringLiteral("TUTAR"), 85.0}});
    QVERIFY(b.save(r, true, kToday).done());
    // The planted voucher and the job's row, in both tables. A first save must not clear rows it
    // finds under its key when they belong to another source.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("2")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("2")});
    r = b.read(r.key);
    r.set(QStringLiteral("SOFOREVERILENAVANS"), 0.0);
    r.set(QStringLiteral("BANKATUTAR"), 0.0);
    QVERIFY(b.save(r, false, kToday).done());
    // With both amounts at 0 the job's rows go and the vouchers of 75 and 85 stay. The key alone
    // therefore cannot decide what a save deletes; the document kind has to match too.
    QCOMPARE(f.rows(QStringLiteral("select evrakturu, tutar from kasa")), QStringList{QStringLiteral("KASA|75.00")});
    QCOMPARE(f.rows(QStringLiteral("select evrakturu, tutar from banka")), QStringList{QStringLiteral("BANKA|85.00")});
    // The vouchers were inserted without account rows, so any KASA or BANKA row found here would
    // be a leftover of the job's first save.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where evrakcinsi in ('KASA', 'BANKA')")),
             QStringList{QStringLiteral("0")});
}

void TestJobs::theTripsExpensesGoWhenTheirAmountsDo_data()
{
    // These columns describe the second save: its expense, its supplier and the 18th parameter of
    // its book, followed by the expense rows and the number of supplier account rows expected
    // afterwards.
    QTest::addColumn<double>("expense");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("switch18");
    QTest::addColumn<QStringList>("expenses");
    QTest::addColumn<int>("supplierRows");
    QTest::newRow("expense and fuel") << 300.0 << QStringLiteral("S1") << QStringLiteral("E")
                                      << QStringList{QStringLiteral("NAKLİYE MASRAFI|300.00|S1"),
                                                     QStringLiteral("BENZİN ALIMI|100.00|B1")}
                                      << 1;
    // Without a supplier the expense itself is still recorded, with a null account, but there is
    // no account to credit, so the supplier's earlier row goes and none follows.
    QTest::newRow("no supplier") << 300.0 << QString() << QStringLiteral("E")
                                 << QStringList{QStringLiteral("NAKLİYE MASRAFI|300.00|<null>"),
                                                QStringLiteral("BENZİN ALIMI|100.00|B1")}
                                 << 0;
    // The switch does more than stop new postings: the rows posted while it was on are removed by
    // this save as well.
    QTest::newRow("switched off") << 300.0 << QStringLiteral("S1") << QStringLiteral("H") << QStringList{} << 0;
}

void TestJobs::theTripsExpensesGoWhenTheirAmountsDo()
{
    QFETCH(double, expense);
    QFETCH(QString, supplier);
    QFETCH(QString, switch18);
    QFETCH(QStringList, expenses);
    QFETCH(int, supplierRows);
    Firm f;
    JobBook on = f.book();
    // The first save has supplier S1 in all cases, whatever the table says. The cases with no
    // supplier or with the switch off thus start from rows that must disappear.
    RecordValues r = f.job(on, {{"MASRAFTUTARI", expense},
                                {"MASRAFCARIKODU", QStringLiteral("S1")},
                                {"BENZINCICARIKOD", QStringLiteral("B1")},
                                {"BENZINTUTAR", 100.0}});
    QVERIFY(on.save(r, true, kToday).done());
    // This book was made with an empty 18th parameter and still posted both rows, so empty counts
    // as switched on.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from masraflar")), QStringList{QStringLiteral("2")});

    QStringList p;
    // n == 18 fills index 17; the other parameters stay empty, as in the first book.
    for (int n = 1; n <= 29; ++n) p << (n == 18 ? switch18 : QString());
    JobBook b = f.book(p);
    r = b.read(r.key);
    r.set(QStringLiteral("MASRAFCARIKODU"), supplier);
    QVERIFY(b.save(r, false, kToday).done());
    const QString list = QStringLiteral(
        "select masrafturu, tutar, carikod from masraflar where ozelkod1 = 'NAKLİYEDEN' order by kayitno");
    QCOMPARE(f.rows(list), expenses);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where ekaciklama = 'NAKLİYE MASRAFI'")),
             QStringList{QString::number(supplierRows)});

    // Both amounts 0: the earlier rows go as well.
    r.set(QStringLiteral("MASRAFTUTARI"), 0.0);
    r.set(QStringLiteral("BENZINTUTAR"), 0.0);
    // Saved through the first book, where the switch is on, so it is the zero amounts that clear
    // the rows and not the switch.
    QVERIFY(on.save(r, false, kToday).done());
    QVERIFY(f.rows(list).isEmpty());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where ekaciklama = 'NAKLİYE MASRAFI'")),
             QStringList{QStringLiteral("0")});
}

void TestJobs::shipAndDepotJobsMoveTheTonnage()
{
    Firm f;
    // The ship's incoming tonnage is given, while the depot entry below has none: what enters and
    // leaves the depot has to come from the jobs.
    test::insertRow(f.db, QStringLiteral("GEMIBILGISI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCGEMIBILGISI"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("GEMIADI"), QStringLiteral("MARMARA")},
                     {QStringLiteral("SEFERNO"), QStringLiteral("V1")},
                     {QStringLiteral("MALINKODU"), QStringLiteral("KUM")},
                     {QStringLiteral("GIRENTONAJ"), 1000.0}});
    test::insertRow(f.db, QStringLiteral("DEPOBILGISI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCDEPOBILGISI"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("DEPOADI"), QStringLiteral("LİMAN DEPO")},
                     {QStringLiteral("GEMIADI"), QStringLiteral("MARMARA")},
                     {QStringLiteral("SEFERNO"), QStringLiteral("V1")},
                     {QStringLiteral("MALINKODU"), QStringLiteral("KUM")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("GİRİŞ")}});
    JobBook b = f.book();
    QList<qint64> keys;
    // Ship to depot counts as outgoing for the ship and incoming for the depot: 300 + 200 = 500.
    // The shipment from the depot takes 150 out of it. The normal job of 80 names the same ship
    // and depot and must move neither.
    for (const auto& [kind, tons] : {std::pair{"GEMİDEN DEPOYA", 300.0}, std::pair{"GEMİDEN DEPOYA", 200.0},
                                     std::pair{"DEPODAN SEVKİYAT", 150.0}, std::pair{"NORMAL NAKLİYE", 80.0}}) {
        const RecordValues r = f.job(b, {{"NAKLIYETURU", QString::fromUtf8(kind)},
                                         {"NAKLIYEMMIKTARI", tons},
                                         {"DEPOADI", QStringLiteral("LİMAN DEPO")},
                                         {"GEMIADI", QStringLiteral("MARMARA")},
                                         {"GEMISEFERNO", QStringLiteral("V1")},
                                         {"MALINKODU", QStringLiteral("KUM")}});
        QVERIFY(b.save(r, true, kToday).done());
        keys << r.key;
    }
    // Depot: 500 in, 150 out, 500 - 150 = 350 left. The ship below has 1000 - 500 = 500 left;
    // counting the normal job would give 580 out.
    QCOMPARE(f.rows(QStringLiteral("select girentonaj, cikantonaj, kalantonaj from depobilgisi")),
             QStringList{QStringLiteral("500.00|150.00|350.00")});
    QCOMPARE(f.rows(QStringLiteral("select girentonaj, cikantonaj, kalantonaj from gemibilgisi")),
             QStringList{QStringLiteral("1000.00|500.00|500.00")});
    // A job turned into a normal one no longer counts.
    RecordValues second = b.read(keys.at(1));
    // This is the ship to depot job of 200. Its ship, voyage and depot stay filled in, so the kind
    // alone must take it out of the totals.
    second.set(QStringLiteral("NAKLIYETURU"), QStringLiteral("NORMAL NAKLİYE"));
    QVERIFY(b.save(second, false, kToday).done());
    // Without the 200 the depot has 300 in and 300 - 150 = 150 left, and the ship has 300 out and
    // 1000 - 300 = 700 left.
    QCOMPARE(f.rows(QStringLiteral("select girentonaj, cikantonaj, kalantonaj from depobilgisi")),
             QStringList{QStringLiteral("300.00|150.00|150.00")});
    QCOMPARE(f.rows(QStringLiteral("select cikantonaj, kalantonaj from gemibilgisi")),
             QStringList{QStringLiteral("300.00|700.00")});
}

void TestJobs::theDriversSettlementSurvivesTheNextSave()
{
    Firm f;
    JobBook b = f.book();
    // The remainder owed to the driver is given directly; settling pays out these 350 and brings
    // the field to 0.
    RecordValues r = f.job(b, {{"SOFORKALANTUTAR", 350.0}});
    QVERIFY(b.save(r, true, kToday).done());
    // Without the special right nothing happens.
    JobBook refused(f.db, f.ctx, test::rightsWithout({shell::Right::OZELYETKI1}), {});
    // A missing right gives Nothing, not Refused. The next call still finds the full 350 to
    // settle, so the attempt changed nothing.
    QCOMPARE(refused.settleDriver(r.key, kToday).status, RecordOutcome::Status::Nothing);
    const RecordOutcome o = b.settleDriver(r.key, kToday);
    QVERIFY(o.done());
    QCOMPARE(o.message, QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"));
    QCOMPARE(b.read(r.key).number(QStringLiteral("SOFORKALANTUTAR")), 0.0);
    // The settlement is written as a KASA voucher, unlike an advance, which is marked NAK. The
    // next save replaces the job's NAK cash rows, so this mark is what keeps the settlement.
    const QStringList cash = f.rows(QStringLiteral("select carikod, islemturu, tutar, aciklama, evrakturu from kasa"));
    QCOMPARE(cash, QStringList{QStringLiteral("D1|Gider|350.00|NAKLIYE BAKIYESI MAHSUBEN|KASA")});
    const QString settled = QStringLiteral(
        "select carikod, islemturu, borc, aciklama from cari_hareket where evrakcinsi = 'KASA' order by kayitno");
    QCOMPARE(f.rows(settled), QStringList{QStringLiteral("D1|Nakit|350.00|NAKLİYE ÖDEMESİ")});
    QCOMPARE(f.unlinkedOpposites(), 0);
    // The job is read again because settling changed the stored record. Saving the earlier r would
    // write the remainder of 350 back.
    QVERIFY(b.save(b.read(r.key), false, kToday).done());
    QCOMPARE(f.rows(QStringLiteral("select carikod, islemturu, tutar, aciklama, evrakturu from kasa")), cash);
    QCOMPARE(f.rows(settled), QStringList{QStringLiteral("D1|Nakit|350.00|NAKLİYE ÖDEMESİ")});
}

void TestJobs::removingAJobTakesEveryRowItPosted()
{
    Firm f;
    JobBook b = f.book();
    const QStringList balancesBefore = f.balances();
    // The advance and the fuel make the job post to the cash, the ledger and the expenses, so the
    // removal has rows to clear in all three.
    const RecordValues r =
        f.job(b, {{"SOFOREVERILENAVANS", 200.0}, {"BENZINCICARIKOD", QStringLiteral("B1")}, {"BENZINTUTAR", 100.0}});
    QVERIFY(b.save(r, true, kToday).done());
    // Without this check the empty tables after the removal would also pass if the save had posted
    // nothing.
    QVERIFY(!f.ledger().isEmpty());
    QVERIFY(b.remove(r.key, kToday).done());
    QVERIFY(f.ledger().isEmpty());
    QVERIFY(f.cash().isEmpty());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from masraflar")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.balances(), balancesBefore);
}

void TestJobs::invoicingAJobWritesItsInvoiceAndTakesTheSendersDebit()
{
    Firm f;
    test::addStock(f.db, {QStringLiteral("N01"), QStringLiteral("NAKLİYE HİZMET BEDELİ")});
    JobBook b = f.book();
    RecordValues r = f.job(b, {{"FATURANO", QStringLiteral("F-1")},
                               {"STOKKODU", QStringLiteral("N01")},
                               {"STOKADI", QStringLiteral("NAKLİYE HİZMET BEDELİ")}});
    QVERIFY(b.save(r, true, kToday).done());
    // The starting point: the sender's debit is the job's own NAK row until the invoice replaces
    // it.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'NAK'")),
             QStringList{QStringLiteral("1")});
    // The day's selling rate of USD; EURO has none that day and keeps the login's.
    test::insertRow(f.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("SATISTUTARI"), 34.2},
                     {QStringLiteral("TARIH"), QDateTime(kToday, QTime(0, 0))}});
    // Set before JobInvoicing is given the login. This rate is used because the day has no EURO
    // row.
    f.ctx.eurokuru = 36.5;
    JobInvoicing invoicing(f.db, f.ctx, kToday);
    QVERIFY(!invoicing.invoiced(r.key));
    // The return value is the key of the new invoice, used further down to pick one invoice out of
    // two.
    const qint64 invoice = invoicing.invoice(b.read(r.key));
    QVERIFY(invoice > 0);
    QCOMPARE(f.rows(QStringLiteral("select usdkuru, eurokuru from fatura")),
             QStringList{QStringLiteral("34.20|36.50")});
    // The net amount is 10 × 100 = 1000, the tax 180 and the total 1180, the same total the job
    // had posted to the sender.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturaturu, faturadurumu, acikkapali, malzemetutari, kdvtutari, "
                                   "geneltoplam from fatura")),
             QStringList{QStringLiteral("F-1|SATIŞ FATURASI|ESKİ FATURA|Acık|1000.00|180.00|1180.00")});
    QCOMPARE(f.rows(QStringLiteral("select stokkodu, miktar, birim, birimfiyati, kdvorani, toplamtutar from "
                                   "faturahareketi")),
             QStringList{QStringLiteral("N01|10.00|Gece|100.00|18.00|1180.00")});
    QCOMPARE(f.rows(QStringLiteral("select stokno, cikismiktar from stokhareketi")),
             QStringList{QStringLiteral("N01|10.00")});
    // One row of kind FTR is left for the sender. If the job's NAK debit had stayed beside it, the
    // balance would be 2360 and not 1180.
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, evrakcinsi from cari_hareket where carikod = 'C1'")),
             QStringList{QStringLiteral("C1|1180.00|FTR")});
    QCOMPARE(f.rows(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("1180.00")});
    QVERIFY(invoicing.invoiced(r.key));
    // Saved again, the invoiced job posts no sender debit beside the invoice's.
    QVERIFY(b.save(b.read(r.key), false, kToday).done());
    // Counts the sender's rows of all kinds, so a NAK debit posted again by this save would make
    // it two.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1'")),
             QStringList{QStringLiteral("1")});
    // A copy of the invoiced job is a job still to invoice: its save posts the sender's debit.
    const RecordOutcome copied = b.copy(r.key);
    QVERIFY(copied.done());
    QVERIFY(!invoicing.invoiced(copied.key));
    // The copy drops the invoiced flag, the invoice number and the invoice date. An empty text
    // would not turn into '-', so the last two must really be null.
    QCOMPARE(f.rows(QStringLiteral("select fkesildimi, coalesce(faturano, '-'), coalesce(faturatarihi, '-') from "
                                   "nakliye where kayitno = %1")
                        .arg(copied.key)),
             QStringList{QStringLiteral("H|-|-")});
    QVERIFY(b.save(b.read(copied.key), false, kToday).done());
    // The one NAK row is the copy's, as the invoice took the source's. The sender now owes both
    // the invoice and the new job.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'NAK'")),
             QStringList{QStringLiteral("1")});
    // The copy's stock code typed without its name: its invoice line is named as the card names the stock,
    // and a job without an invoice number takes the invoices' next free one.
    Query::exec(f.db, f.tr, QStringLiteral("update nakliye set stokadi = null, faturano = null where kayitno = :k"),
                {{QStringLiteral("k"), copied.key}});
    // The update bypasses JobBook, so the test commits it itself before the job is read and
    // invoiced.
    f.tr.commitWrites();
    const qint64 second = invoicing.invoice(b.read(copied.key));
    // The key picks the second invoice, as the first is still stored. For the number it is enough
    // that one was assigned; which one is left open.
    QCOMPARE(f.rows(QStringLiteral("select h.stokkodu, h.stokadi, char_length(trim(f.faturano)) > 0 from "
                                   "faturahareketi h join fatura f on f.kayitno = h.faturakayitno where f.kayitno = %1")
                        .arg(second)),
             QStringList{QStringLiteral("N01|NAKLİYE HİZMET BEDELİ|true")});
}

void TestJobs::aForeignCurrencyJobPostsAndInvoicesInItsCurrencyAtItsRate_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");
    QTest::newRow("USD") << QStringLiteral("USD") << 34.2;
    QTest::newRow("EURO") << QStringLiteral("EURO") << 36.5;
}

void TestJobs::aForeignCurrencyJobPostsAndInvoicesInItsCurrencyAtItsRate()
{
    QFETCH(QString, currency);
    QFETCH(double, rate);
    Firm f;
    test::addStock(f.db, {QStringLiteral("N01"), QStringLiteral("NAKLİYE HİZMET BEDELİ")});
    JobBook b = f.book();
    // The record is const because it is saved twice: first refused for want of a rate, then
    // accepted once the rates are there.
    const RecordValues r = f.job(b, {{"PARABIRIMI", currency},
                                     {"SOFOREVERILENAVANS", 200.0},
                                     {"BANKAKODU", QStringLiteral("BK1")},
                                     {"BANKAADI", QStringLiteral("Banka")},
                                     {"BANKATUTAR", 100.0},
                                     {"MASRAFTUTARI", 300.0},
                                     {"MASRAFCARIKODU", QStringLiteral("S1")},
                                     {"FATURANO", QStringLiteral("F-1")},
                                     {"STOKKODU", QStringLiteral("N01")},
                                     {"STOKADI", QStringLiteral("NAKLİYE HİZMET BEDELİ")}});
    // Without a rate of the job's day the job is refused, never posted at 1.
    const RecordOutcome refused = b.save(r, true, kToday);
    QVERIFY(!refused.done());
    // The message names the job's start day, not the day of saving, which shows the date on which
    // the rate was looked up.
    QCOMPARE(refused.message, shell::DayRate::missing(currency, kDay.date()));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
    QVERIFY(f.ledger().isEmpty());

    // The two days get different rates: for USD 34.2 on the job's day and 35.2 on the invoice day.
    // With a single rate the test could not tell which day had been used.
    for (const QDate& day : {kDay.date(), kToday})
        test::insertRow(f.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), currency},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), rate + (day == kToday ? 1.0 : 0.0)},
                         {QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0))}});
    // Still saved as a new record, since the refused save stored nothing.
    QVERIFY(b.save(r, true, kToday).done());
    // Every row in the job's currency with its own amounts, at the rate of the job's day.
    const QString at = QStringLiteral("|%1|%2").arg(currency, QString::number(rate, 'f', 2));
    // The amounts stay in the job's currency, so the sender's debit is 1180.00 and not its worth
    // in TL; the rate stands beside it. The expense, the cash and the bank payment follow the same
    // rule.
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, alacak, evrakcinsi, parabirimi, dovizkuru from "
                                   "cari_hareket order by kayitno")),
             (QStringList{QStringLiteral("C1|1180.00|0.00|NAK") + at, QStringLiteral("D1|0.00|800.00|NAK") + at,
                          QStringLiteral("S1|0.00|300.00|NAK") + at, QStringLiteral("D1|200.00|0.00|KASA") + at,
                          QStringLiteral("D1|100.00|0.00|BANKA") + at}));
    // Cash and bank rows also carry their worth in TL at the rate of the job's day: for USD 200 ×
    // 34.2 = 6840.00 here and 100 × 34.2 = 3420.00 in the bank.
    QCOMPARE(f.rows(QStringLiteral("select tutar, parabirimi, dovizkuru, tltutari from kasa")),
             QStringList{QStringLiteral("200.00") + at + QStringLiteral("|%1").arg(200.0 * rate, 0, 'f', 2)});
    QCOMPARE(f.rows(QStringLiteral("select cikis, parabirimi, dovizkuru, tltutari from banka")),
             QStringList{QStringLiteral("100.00") + at + QStringLiteral("|%1").arg(100.0 * rate, 0, 'f', 2)});
    QCOMPARE(f.rows(QStringLiteral("select tutar, parabirimi from masraflar")),
             QStringList{QStringLiteral("300.00|") + currency});

    // The invoice: in the currency of the sender's account (TL), the job's
    // amounts at the invoice day's rate; its line keeps the job's price in the
    // job's currency, and the account row is the invoice's total in TL.
    const qint64 invoice = JobInvoicing(f.db, f.ctx, kToday).invoice(b.read(r.key));
    QVERIFY(invoice > 0);
    // The rate of the invoice day is one above that of the job's day. For USD the total is 1180 ×
    // 35.2 = 41536.00 TL; at the job's rate it would be 40356.00.
    const double invoiceRate = rate + 1.0;
    const QString inTl = QString::number(1180.0 * invoiceRate, 'f', 2);
    // QString::arg replaces every occurrence of %1, so the one total fills both columns. They
    // agree because the invoice's currency is already TL.
    QCOMPARE(f.rows(QStringLiteral("select dovizparabirimi, geneltoplam, tltutari from fatura")),
             QStringList{QStringLiteral("TL|%1|%1").arg(inTl)});
    // The line holds both sides: price 100 and total 1180 in the job's currency, and between them
    // the invoice day's rate and the total in TL.
    QCOMPARE(
        f.rows(QStringLiteral("select parabirimi, miktar, tutar, dovizkuru, toplamtutar, dovizlitutar from "
                              "faturahareketi")),
        QStringList{currency +
                    QStringLiteral("|10.00|100.00|%1|%2|1180.00").arg(QString::number(invoiceRate, 'f', 2), inTl)});
    QCOMPARE(f.rows(QStringLiteral("select borc, parabirimi from cari_hareket where evrakcinsi = 'FTR'")),
             QStringList{inTl + QStringLiteral("|TL")});
    // The job keeps its own amounts in its currency.
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam, parabirimi from nakliye")),
             QStringList{QStringLiteral("1000.00|180.00|1180.00|") + currency});
}

}  // namespace tst_jobs

NORELSA_TEST_GUILESS_MAIN(tst_jobs, TestJobs)

#include "tst_jobs.moc"
