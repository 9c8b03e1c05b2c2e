// The international positions and the carnet register without a window:
// position numbers, the save's checks, the import position of an export's
// first carnet, the carnets a new position names, the customer's balance,
// the carnet checks, renumbering and the red received date, the amounts.

#include "carnetbook.h"
#include "database.h"
#include "dberror.h"
#include "intljobbook.h"
#include "intljobinvoicing.h"
#include "intljobprints.h"
#include "invoiceposting.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_intljobs {

using namespace nor;
using namespace nor::transport;
using columns::RecordValues;

// Checks the transport books through what they leave in the database, and the pure calculations
// through their return values. Tests that need tables build a Firm of their own, prepare rows
// through its helpers, call IntlJobBook, CarnetBook or IntlJobInvoicing, and compare whole query
// results as text. Many of those queries have no where clause, so they count on a Firm starting
// without jobs, carnets, invoices or movements. Qt Test runs a slot once per row of the slot of
// the same name ending in _data, so the columns added there and the QFETCH names and types must
// agree.
class TestIntlJobs : public QObject {
    Q_OBJECT
private slots:
    void positionNumbers_data();
    void positionNumbers();
    void aNewPositionTakesItsNumberAndDefaults();
    void aNewPositionNeedsACustomerAndUnderParameter6ANumber();
    void anExportsFirstCarnetMakesTheImportPositionOnce();
    void aNewPositionPutsEachCarnetAtItsOwnPlace();
    void savingRefreshesTheCustomersBalance();
    void aCarnetNumberIsRefusedWhereverItExists();
    void renumberingFollowsTheNumberIntoTheCompanysJobsOnly();
    void theReceivedDateTurnsRedAfter50Days_data();
    void theReceivedDateTurnsRedAfter50Days();
    void amountsFollowPricesAndQuantities_data();
    void amountsFollowPricesAndQuantities();
    void invoiceFiguresNeverTaxTwice_data();
    void invoiceFiguresNeverTaxTwice();
    void invoicingWritesTheInvoiceItsDebitAndTheJobsFlags_data();
    void invoicingWritesTheInvoiceItsDebitAndTheJobsFlags();
    void anInvoiceWithoutNumberDateOrTextTakesTheJobsKeyTodayAndTheDefaultText();
    void anInvoiceTakesTheRatesOfItsDayAndPostsAsTheInvoiceWindowDoes();
    void aFailedInvoiceLeavesTheJobItsRowsAndBalancesAsTheyWere_data();
    void aFailedInvoiceLeavesTheJobItsRowsAndBalancesAsTheyWere();
    void theAmountInWordsOfAnInvoice_data();
    void theAmountInWordsOfAnInvoice();
};

namespace {

const QString& kCompany = test::kTestCompany;
// Must differ from kCompany: rows stored under it show whether a count, a check or an update stops
// at the company's border.
const QString kOther = QStringLiteral("BASKA");
// A fixed day instead of the clock, because expected texts contain it, as 241211 in position
// numbers and 2024-12-11 in invoice rows.
const QDate kToday(2024, 12, 11);

// The members depend on their order: db refers into t and tr into db, so t has to be declared
// first, which also makes it the last to be destroyed.
struct Firm {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    // Gives the login one customer, C1, whose card is kept in TL, and a EURO rate of 35.5. That
    // rate is what a EURO job gets as long as a test puts no rates into the rate table.
    Firm()
    {
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        ctx.eurokuru = 35.5;
    }

    /// The book with parameters by position (1-based); the others as seeded.
    IntlJobBook book(const QHash<int, QString>& set = {})
    {
        QStringList p;
        for (const shell::ParameterDef& d : IntlJobBook::parameterDefinitions()) p << d.defaultValue;
        // Keys count from 1 as the parameters are numbered, the list from 0: {33, "E"} replaces
        // p[32]. A key below 1 or above the number of definitions would index outside the list.
        for (auto it = set.cbegin(); it != set.cend(); ++it) p[it.key() - 1] = it.value();
        return IntlJobBook(db, ctx, shell::Rights::full(), p);
    }

    // An unsaved job with what a save asks for: customer and plate on top of the defaults of
    // newRecord. Tests change single fields and pass it to save themselves, so nothing is in
    // NAKLIYE until then.
    RecordValues job(IntlJobBook& b)
    {
        RecordValues r = b.newRecord(b.nextKey(), kToday);
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
        r.set(QStringLiteral("PLAKASI"), QStringLiteral("34 TIR 1"));
        return r;
    }

    // Writes the carnet row directly and returns its key. Going past CarnetBook is needed, since
    // its save refuses a number that exists in another company, and several tests want exactly
    // that pair.
    qint64 carnet(const QString& number, const QString& company = kCompany, const QDate& received = kToday)
    {
        return test::insertRow(db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCNAKLIYEKARNE"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("KARNENO"), number},
                                {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")},
                                {QStringLiteral("VOLET"), QStringLiteral("4")},
                                {QStringLiteral("ALINDIGITARIH"), QDateTime(received, QTime(0, 0))}});
    }

    // Gives one text per row with the columns joined by "|", a null as <null> and dates as plain
    // days. Numeric columns come with two decimals, which is why invoice keys read from such
    // columns are expected with ".00" at the end.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }

    /// A selling and buying rate of the rate table on `day`.
    void rate(const QDate& day, const QString& currency, double selling)
    {
        // The buying rate is put 0.1 below the selling one, so a figure worked out with the wrong
        // one of the two differs: 34.2 selling stands beside 34.1 buying.
        test::insertRow(db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), currency},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), selling - 0.1},
                         {QStringLiteral("SATISTUTARI"), selling},
                         {QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0))}});
    }

    /// The rows an invoice posts besides its own, without their keys.
    QStringList postings()
    {
        // Joins four results in a fixed order: the customer's movements, the stock exits, the
        // totals rows and the card balances. The rows' own keys stay out so that a posting made
        // again compares equal even if its rows get new keys; the invoice's key stays in, as it
        // ties the rows to their invoice.
        return rows(QStringLiteral("select carikod, islemturu, evrakcinsi, evrakno, borc, alacak, parabirimi, "
                                   "dovizkuru, d_borc, d_parabirimi, e_borc, e_parabirimi, evrakkayitno from "
                                   "cari_hareket order by kayitno")) +
               rows(
                   QStringLiteral("select stokno, islemcinsi, stokhareketkodu, cikismiktar, cikisbirimfiyat, "
                                  "cikistutar, kdvtutari, parabirimi, dovizkuru from stokhareketi order by kayit_no")) +
               rows(QStringLiteral("select evrakcinsi, evrakkayitno, parabirimi, tnet, tkdv, ttutar, tdovizlitutar "
                                   "from ttutarlari order by kayitno")) +
               rows(QStringLiteral("select carikod, bakiye from firmalar order by carikod"));
    }
};

}  // namespace

// The jobs column is the number of jobs already there, and the position takes the next one: 0
// gives -1, 4 gives -5. The import number replaces a leading EXP- by IMP-, and puts IMP- in front
// where there is no prefix.
void TestIntlJobs::positionNumbers_data()
{
    QTest::addColumn<qint64>("jobs");
    QTest::addColumn<bool>("exportPosition");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("importNumber");
    QTest::newRow("first of the day") << qint64(0) << false << "241211-1"
                                      << "IMP-241211-1";
    QTest::newRow("export") << qint64(0) << true << "EXP-241211-1"
                            << "IMP-241211-1";
    QTest::newRow("fifth export") << qint64(4) << true << "EXP-241211-5"
                                  << "IMP-241211-5";
    QTest::newRow("fifth without EXP-") << qint64(4) << false << "241211-5"
                                        << "IMP-241211-5";
}

void TestIntlJobs::positionNumbers()
{
    QFETCH(qint64, jobs);
    QFETCH(bool, exportPosition);
    QFETCH(QString, number);
    QFETCH(QString, importNumber);
    QCOMPARE(IntlJobBook::positionNumber(kToday, jobs, exportPosition), number);
    // The import number is made from the expected text and not from the result above, so the two
    // functions are checked apart.
    QCOMPARE(IntlJobBook::importNumber(number), importNumber);
}

// One job is stored for each of two companies. The new number has to end in -2, the company's one
// job plus one; counting both companies would give -3.
void TestIntlJobs::aNewPositionTakesItsNumberAndDefaults()
{
    Firm f;
    // A domestic job of the company counts; another company's does not.
    for (const QString& company : {kCompany, kOther})
        test::insertRow(
            f.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
            {{QStringLiteral("SIRKETKODU"), company}, {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("KENDİ")}});
    IntlJobBook plain = f.book();
    // newRecord only fills a record and stores nothing. That is why the export book further down
    // still gets -2, although records were made here before it.
    RecordValues r = plain.newRecord(plain.nextKey(), kToday);
    QCOMPARE(r.text(QStringLiteral("POZISYONNO")), QStringLiteral("241211-2"));
    QCOMPARE(r.text(QStringLiteral("NAKLIYESEKLI")), QStringLiteral("ULUSLARARASI"));
    QCOMPARE(r.text(QStringLiteral("STOKADI")), QStringLiteral("FREIGHT CHARGE %90"));
    QCOMPARE(r.number(QStringLiteral("KDVORANI")), 0.0);
    // A TL job needs no rate; a EURO job takes the day's EURO rate.
    QCOMPARE(r.number(QStringLiteral("NAVLUNUCRETI")), 1.0);
    // The rate table is empty here, so the 35.5 is the login's EURO rate. Reusing r.key does no
    // harm because no row has been written under it.
    QCOMPARE(f.book({{1, QStringLiteral("EURO")}}).newRecord(r.key, kToday).number(QStringLiteral("NAVLUNUCRETI")),
             35.5);
    QCOMPARE(r.text(QStringLiteral("ISNO")), QString::number(r.key));

    // With parameter 33 on E the position is an export, which shows in the prefix as well as in
    // POZISYONKONUMU. With parameter 15 emptied as well, the VAT rate comes out as 18 instead of
    // the 0 above.
    IntlJobBook exports = f.book({{33, QStringLiteral("E")}, {15, QString()}});
    r = exports.newRecord(exports.nextKey(), kToday);
    QCOMPARE(r.text(QStringLiteral("POZISYONNO")), QStringLiteral("EXP-241211-2"));
    QCOMPARE(r.text(QStringLiteral("POZISYONKONUMU")), QStringLiteral("EXPORT"));
    QCOMPARE(r.number(QStringLiteral("KDVORANI")), 18.0);
}

void TestIntlJobs::aNewPositionNeedsACustomerAndUnderParameter6ANumber()
{
    Firm f;
    IntlJobBook b = f.book();
    RecordValues r = f.job(b);
    // Only the title is emptied and the code C1 stays, so it is the title that the check looks at.
    // The outcome names that field along with the message.
    r.set(QStringLiteral("MUSTERICARIUNVAN"), QString());
    shell::RecordOutcome o = b.save(r, true, {}, kToday);
    QCOMPARE(o.message, QStringLiteral("Müşteri Olamaz"));
    QCOMPARE(o.field, QStringLiteral("MUSTERICARIUNVAN"));

    // The customer is complete this time, so the save gets past the first check and stops at the
    // missing number.
    IntlJobBook strict = f.book({{6, QStringLiteral("E")}});
    r = f.job(strict);
    r.set(QStringLiteral("POZISYONNO"), QString());
    o = strict.save(r, true, {}, kToday);
    QCOMPARE(o.message, QStringLiteral("Pozisyon no Boş Olamaz"));
    // Covers both refusals at once: a refused save must not leave a row behind.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
}

// Saves the same job three times with different companions. Only the first save, a new export with
// its first carnet, may add an import position, so two rows have to be left at the end.
void TestIntlJobs::anExportsFirstCarnetMakesTheImportPositionOnce()
{
    Firm f;
    IntlJobBook b = f.book({{33, QStringLiteral("E")}});
    f.carnet(QStringLiteral("K100"));
    RecordValues r = f.job(b);
    r.set(QStringLiteral("EXPORTKARNENO"), QStringLiteral("K100"));
    // The companion carries the wish for an import position, the plate it gets and the export's
    // number, from which its own is made: EXP-241211-1 becomes IMP-241211-1. An empty companion,
    // as in the next save, asks for none.
    const ImportCompanion first{true, QStringLiteral("34 TIR 1"), r.text(QStringLiteral("POZISYONNO"))};
    const shell::RecordOutcome o = b.save(r, true, first, kToday);
    QVERIFY(o.done());
    // The outcome's key is not that of the job just saved, so a caller must not take it for the
    // export's key when a companion was made.
    QVERIFY(o.key != r.key);
    // An export without the first carnet, or a position set back to import, makes none.
    RecordValues again = b.read(r.key);
    // The stored row is read back and saved as an existing one, the false in the second argument.
    // It still names K100, yet without a companion no second import position appears.
    QVERIFY(b.save(again, false, {}, kToday).done());
    again.set(QStringLiteral("POZISYONKONUMU"), QStringLiteral("IMPORT"));
    // Here the companion asks for an import position again, but the job itself now stands on
    // IMPORT, and that alone has to stop it.
    QVERIFY(b.save(again, false, first, kToday).done());
    // The first row is the former export: changing it to IMPORT leaves its EXP- number as it was.
    // The second is the position made for it, with the same plate but no export carnet.
    QCOMPARE(f.rows(QStringLiteral("select pozisyonno, pozisyonkonumu, plakasi, nakliyesekli, exportkarneno from "
                                   "nakliye order by kayitno")),
             (QStringList{QStringLiteral("EXP-241211-1|IMPORT|34 TIR 1|ULUSLARARASI|K100"),
                          QStringLiteral("IMP-241211-1|IMPORT|34 TIR 1|ULUSLARARASI|<null>")}));
    // The carnet got its place, state, plate and number from the first save. It still says EXPORT
    // after the job was set to IMPORT by the last one, so saving an existing job did not move it.
    QCOMPARE(f.rows(QStringLiteral("select karneno, konumu, karnedurumu, plaka, pozisyonno from nakliyekarne")),
             QStringList{QStringLiteral("K100|EXPORT|POZISYONDA|34 TIR 1|EXP-241211-1")});
}

void TestIntlJobs::aNewPositionPutsEachCarnetAtItsOwnPlace()
{
    Firm f;
    IntlJobBook b = f.book();
    for (const char* n : {"K1", "K2"}) f.carnet(QString::fromLatin1(n));
    // The same number in another company, which the update by carnet number must leave alone.
    f.carnet(QStringLiteral("K1"), kOther);
    RecordValues r = f.job(b);
    r.set(QStringLiteral("IMPORTKARNENO"), QStringLiteral("K1"));
    r.set(QStringLiteral("EXPORTKARNENO"), QStringLiteral("K2"));
    QVERIFY(b.save(r, true, {}, kToday).done());
    // The field that names a carnet decides its place: K1 from IMPORTKARNENO goes to IMPORT, K2
    // from EXPORTKARNENO to EXPORT. Both take plate and position number from the job, while the
    // other company's K1 stays empty and unassigned.
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, karneno, konumu, karnedurumu, plaka, pozisyonno from "
                                   "nakliyekarne order by kayitno")),
             (QStringList{kCompany + QStringLiteral("|K1|IMPORT|POZISYONDA|34 TIR 1|241211-1"),
                          kCompany + QStringLiteral("|K2|EXPORT|POZISYONDA|34 TIR 1|241211-1"),
                          QStringLiteral("BASKA|K1|BOŞ|<null>|<null>|<null>")}));
}

void TestIntlJobs::savingRefreshesTheCustomersBalance()
{
    Firm f;
    // The movements are inserted directly, so the customer's card knows nothing of them until the
    // job is saved.
    for (const auto& [borc, alacak] : {std::pair{500.0, 0.0}, std::pair{0.0, 200.0}})
        test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak}});
    IntlJobBook b = f.book();
    QVERIFY(b.save(f.job(b), true, {}, kToday).done());
    // The card is worked out from the movements: 500 debit less 200 credit leaves 300, marked B.
    // The sums stay at exactly 500 and 200, so saving a job adds no movement of its own.
    QCOMPARE(f.rows(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("500.00|200.00|300.00|B")});
}

// The number is taken only in the other company and is refused all the same, unlike in
// renumbering, which looks at the own company alone.
void TestIntlJobs::aCarnetNumberIsRefusedWhereverItExists()
{
    Firm f;
    f.carnet(QStringLiteral("K9"), kOther);
    CarnetBook c(f.db, f.ctx);
    RecordValues r = c.newRecord(c.nextKey(), 0, kToday);
    QCOMPARE(r.text(QStringLiteral("SIRANO")), QStringLiteral("1"));
    QCOMPARE(r.text(QStringLiteral("KONUMU")), QStringLiteral("BOŞ"));
    // The checks in their order.
    QCOMPARE(c.save(r, true, kToday).message, CarnetBook::kNoNumber);
    r.set(QStringLiteral("KARNENO"), QStringLiteral("K9"));
    // K9 is already a taken number here, yet the answer is the missing volet: the search for
    // duplicates comes last. The same record is filled step by step so that each check is reached
    // in turn.
    QCOMPARE(c.save(r, true, kToday).message, CarnetBook::kNoVolet);
    r.set(QStringLiteral("VOLET"), QStringLiteral("4"));
    QCOMPARE(c.save(r, true, kToday).message,
             QStringLiteral("Bu Karne No İle Kayıt Var Farklı Bir Karne No Kullanınız"));
    r.set(QStringLiteral("KARNENO"), QStringLiteral("K10"));
    QVERIFY(c.save(r, true, kToday).done());
    // The carnet inserted at the start and K10, so none of the refused saves wrote anything.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from nakliyekarne")), QStringList{QStringLiteral("2")});
}

// The old number stands in three fields of a job in each company. After the change the own
// company's job must follow in all three, and the other company's job in none.
void TestIntlJobs::renumberingFollowsTheNumberIntoTheCompanysJobsOnly()
{
    Firm f;
    const qint64 key = f.carnet(QStringLiteral("OLD"));
    f.carnet(QStringLiteral("USED"));
    f.carnet(QStringLiteral("NEW"), kOther);
    for (const QString& company : {kCompany, kOther})
        test::insertRow(f.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("IMPORTKARNENO"), QStringLiteral("OLD")},
                         {QStringLiteral("EXPORTKARNENO"), QStringLiteral("OLD")},
                         {QStringLiteral("EKKARNENO"), QStringLiteral("OLD")}});
    CarnetBook c(f.db, f.ctx);
    // Both refusals come before the real change, so the rows compared at the end also show that
    // they changed nothing. The second one passes only blanks, which count as no number.
    QCOMPARE(c.renumber(key, QStringLiteral("USED")).message, CarnetBook::kRenumberUsed);
    QCOMPARE(c.renumber(key, QStringLiteral("  ")).message, CarnetBook::kNoNumber);
    // A number only another company uses is free here.
    const shell::RecordOutcome o = c.renumber(key, QStringLiteral("NEW"));
    QCOMPARE(o.message, QStringLiteral("Karne No Değiştirme İşlemi Tamamlandı"));
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, importkarneno, exportkarneno, ekkarneno from nakliye order by "
                                   "kayitno")),
             (QStringList{kCompany + QStringLiteral("|NEW|NEW|NEW"), QStringLiteral("BASKA|OLD|OLD|OLD")}));
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, karneno from nakliyekarne order by kayitno")),
             (QStringList{kCompany + QStringLiteral("|NEW"), kCompany + QStringLiteral("|USED"),
                          QStringLiteral("BASKA|NEW")}));
}

// The limit itself is still in time: the date turns red from day 51, not on day 50.
void TestIntlJobs::theReceivedDateTurnsRedAfter50Days_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("red");
    QTest::newRow("50 days") << 50 << false;
    QTest::newRow("51 days") << 51 << true;
    QTest::newRow("today") << 0 << false;
}

void TestIntlJobs::theReceivedDateTurnsRedAfter50Days()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, red);
    // The received date comes first and today second. For 51 days that is 21 October against 11
    // December, which is overdue; 22 October is not.
    QCOMPARE(CarnetBook::overdue(kToday.addDays(-daysAgo), kToday), red);
}

// In the first row the customer owes 10 × 100 plus 18 %, 1180, and the carrier, whose quantity is
// 0, gets 10 × 80 = 800. In the second, with both quantities given, the customer's 800 is 8 × 100
// and the carrier's is 10 × 80. The two results are equal by the choice of numbers, so look at the
// factors before changing a row.
void TestIntlJobs::amountsFollowPricesAndQuantities_data()
{
    QTest::addColumn<double>("tonnage");
    QTest::addColumn<double>("carrierQuantity");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("customer");
    QTest::addColumn<double>("carrier");
    // Customer price 100, carrier price 80, the carrier's VAT 0.
    QTest::newRow("10 t at 18 %") << 10.0 << 0.0 << 18.0 << 1180.0 << 800.0;
    QTest::newRow("carrier's 8 against 10") << 10.0 << 8.0 << 0.0 << 800.0 << 800.0;
}

void TestIntlJobs::amountsFollowPricesAndQuantities()
{
    QFETCH(double, tonnage);
    QFETCH(double, carrierQuantity);
    QFETCH(double, vat);
    QFETCH(double, customer);
    QFETCH(double, carrier);
    RecordValues r;
    // computeAmounts works on the record alone, so a bare one with these seven fields is enough
    // and no Firm is needed.
    for (const auto& [c, v] : QList<std::pair<const char*, double>>{{"NAKLIYEMMIKTARI", tonnage},
                                                                    {"SOFORMIKTARI", carrierQuantity},
                                                                    {"NAKLIYEBIRIMFIYATI", 100.0},
                                                                    {"SOFORBIRIMFIYAT", 80.0},
                                                                    {"KDVORANI", vat},
                                                                    {"SOFORKDVORANI", 0.0},
                                                                    {"SOFOREVERILENAVANS", 300.0}})
        r.set(QString::fromLatin1(c), v);
    IntlJobBook::computeAmounts(r);
    QCOMPARE(r.number(QStringLiteral("MUSTERINAKLIYETUTARI")), customer);
    QCOMPARE(r.number(QStringLiteral("SOFORNAKLIYETUTARI")), carrier);
    // What is left for the carrier is his amount less the advance, 800 - 300 = 500.
    QCOMPARE(r.number(QStringLiteral("SOFORKALANTUTAR")), carrier - 300.0);
}

// With H the amount is net and VAT goes on top: 1000 and 180 make 1180. With E the amount already
// holds its VAT, so the net is taken out of it: 1180 / 1.18 = 1000. At a rate of 0 net and total
// are the same.
void TestIntlJobs::invoiceFiguresNeverTaxTwice_data()
{
    QTest::addColumn<QString>("computes");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");
    QTest::newRow("net amount") << "H" << 1000.0 << 18.0 << 1000.0 << 180.0 << 1180.0;
    QTest::newRow("computed amount with its VAT") << "E" << 1180.0 << 18.0 << 1000.0 << 180.0 << 1180.0;
    QTest::newRow("no VAT") << "E" << 1000.0 << 0.0 << 1000.0 << 0.0 << 1000.0;
}

void TestIntlJobs::invoiceFiguresNeverTaxTwice()
{
    QFETCH(QString, computes);
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(double, net);
    QFETCH(double, vat);
    QFETCH(double, total);
    Firm f;
    // Parameter 26 says whether the job's amount already contains VAT, and through it the same
    // record leads to different figures.
    const IntlJobBook b = f.book({{26, computes}});
    RecordValues r;
    r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), amount);
    r.set(QStringLiteral("KDVORANI"), rate);
    const IntlInvoiceFigures figures = b.invoiceFigures(r);
    QCOMPARE(figures.net, net);
    QCOMPARE(figures.vat, vat);
    QCOMPARE(figures.total, total);
    // computeVat writes its result into the record instead of returning it. It has to agree with
    // invoiceFigures, or the job would show another VAT than its invoice.
    b.computeVat(r);
    QCOMPARE(r.number(QStringLiteral("KDVTUTARI")), vat);
}

void TestIntlJobs::invoicingWritesTheInvoiceItsDebitAndTheJobsFlags_data()
{
    QTest::addColumn<QString>("computes");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("figures");  // net|vat|total of the header
    // 1.000 EURO + 18 % VAT for a customer kept in TL, at the login's EURO rate 35,50.
    QTest::newRow("net amount") << "H" << 1000.0 << "35500.00|6390.00|41890.00";
    // The net is 1180 / 1.18 = 1000 EURO, at 35.50 that is 35500 TL, and the VAT of 180 EURO is
    // 6390 TL, together 41890. Both rows must end at the same header, whichever way the job holds
    // its amount.
    QTest::newRow("computed amount with its VAT") << "E" << 1180.0 << "35500.00|6390.00|41890.00";
}

// Follows one job from its save to the invoice and then reads the tables the invoicing touches:
// header, line, customer's movement, card balance and the job itself. The job is priced in EURO
// and the card kept in TL, so the test also shows which table holds which currency.
void TestIntlJobs::invoicingWritesTheInvoiceItsDebitAndTheJobsFlags()
{
    QFETCH(QString, computes);
    QFETCH(double, amount);
    QFETCH(QString, figures);
    Firm f;
    IntlJobBook b = f.book({{26, computes}});
    RecordValues r = f.job(b);
    // The invoice date differs from kToday and the stock code from the default N001, so the rows
    // below show whether the job's own values were taken.
    for (const auto& [c, v] :
         QList<std::pair<const char*, QVariant>>{{"MUSTERINAKLIYETUTARI", amount},
                                                 {"KDVORANI", 18.0},
                                                 {"PARABIRIMI", QStringLiteral("EURO")},
                                                 {"FATURANO", QStringLiteral("F-7")},
                                                 {"FATURATARIHI", QDateTime(QDate(2024, 12, 20), QTime(0, 0))},
                                                 {"STOKKODU", QStringLiteral("X9")},
                                                 {"YUKLEMEULKE", QStringLiteral("TÜRKİYE")},
                                                 {"YUKLEMESEHIR", QStringLiteral("BURSA")},
                                                 {"BOSALTMAULKE", QStringLiteral("ALMANYA")},
                                                 {"BOSALTMASEHIR", QStringLiteral("KÖLN")}})
        r.set(QString::fromLatin1(c), v);
    // The job has to be stored before it is invoiced, since invoice gets nothing but its key.
    QVERIFY(b.save(r, true, {}, kToday).done());
    // The sector row an earlier posting of the job left goes with the invoice.
    test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("EVRAKCINSI"), QStringLiteral("NAK")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                     {QStringLiteral("EVRAKKAYITNO"), r.key},
                     {QStringLiteral("BORC"), 50.0}});
    IntlJobInvoicing invoicing(f.db, f.ctx, b, kToday);
    // The NAK movement inserted above belongs to the job too, but does not make it count as
    // invoiced.
    QVERIFY(!invoicing.invoiced(r.key));
    const qint64 invoice = invoicing.invoice(r.key);
    QVERIFY(invoice > 0);
    QVERIFY(invoicing.invoiced(r.key));
    QCOMPARE(f.rows(QStringLiteral("select malzemetutari, kdvtutari, geneltoplam from fatura")), QStringList{figures});
    // Number and date are the job's, 20 December and not today. OZELKOD takes the position number,
    // DEPOKODU the plate, and the currency is that of the customer's card.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturatarihi, faturaturu, faturadurumu, evrakcinsi, ozelkod, "
                                   "dovizparabirimi, sevkadresi, depokodu from fatura")),
             QStringList{QStringLiteral("F-7|2024-12-20|SATIŞ FATURASI|ESKİ FATURA|FTR|241211-1|TL|TÜRKİYE "
                                        "BURSA-ALMANYAKÖLN|34 TIR 1")});
    // The line keeps the job's price in EURO, its VAT and total in TL; the route is cut to the line's column.
    QCOMPARE(f.rows(QStringLiteral("select stokkodu, stokadi, miktar, tutar, dovizkuru, kdvtutari, toplamtutar, "
                                   "dovizlitutar, parabirimi, ozelalan, faturakayitno from faturahareketi")),
             QStringList{QStringLiteral("X9|FREIGHT CHARGE %90|1.00|1000.00|35.50|6390.00|41890.00|1180.00|EURO|"
                                        "TÜRKİYE-AL|") +
                         QString::number(invoice) + QStringLiteral(".00")});
    // A single row is expected: the NAK movement of 50 is gone and only the invoice's debit
    // stands. Were it still there, the customer would be charged for the job twice.
    QCOMPARE(f.rows(QStringLiteral("select carikod, islemturu, evrakcinsi, evrakno, borc, alacak, parabirimi, "
                                   "evrakkayitno from cari_hareket order by kayitno")),
             QStringList{QStringLiteral("C1|Fatura|FTR|F-7|41890.00|0.00|TL|") + QString::number(invoice) +
                         QStringLiteral(".00")});
    // The charge is in the balance the card keeps, in TL.
    QCOMPARE(f.rows(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("41890.00")});
    // The job keeps its own amount and currency.
    QCOMPARE(f.rows(QStringLiteral("select musterinakliyetutari, parabirimi from nakliye")),
             QStringList{QString::number(amount, 'f', 2) + QStringLiteral("|EURO")});
    // Invoicing sets FKESILDIMI to E and writes N001 as the job's stock code, although the invoice
    // line kept the job's X9.
    QCOMPARE(f.rows(QStringLiteral("select fkesildimi, msuterich, stokkodu from nakliye")),
             QStringList{QStringLiteral("E|H|N001")});
}

void TestIntlJobs::anInvoiceWithoutNumberDateOrTextTakesTheJobsKeyTodayAndTheDefaultText()
{
    Firm f;
    // Emptying parameter 27 takes away the text FREIGHT CHARGE %90, so the invoice line has to
    // fall back on its own default.
    IntlJobBook b = f.book({{27, QString()}});
    RecordValues r = f.job(b);
    r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 1000.0);
    QVERIFY(b.save(r, true, {}, kToday).done());
    IntlJobInvoicing(f.db, f.ctx, b, kToday).invoice(r.key);
    // No number was entered, so the invoice takes the job's key, and no date, so it takes the day
    // given to IntlJobInvoicing. The VAT rate is the default 0 and job and card are both in TL,
    // which leaves the amount at 1000.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturatarihi, geneltoplam from fatura")),
             QStringList{QString::number(r.key) + QStringLiteral("|2024-12-11|1000.00")});
    QCOMPARE(f.rows(QStringLiteral("select stokkodu, stokadi from faturahareketi")),
             QStringList{QStringLiteral("N001|NAKLİYE TAŞIMA BEDELİ")});
    // The job shows the invoice's number and date, which its invoice forms print.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturatarihi from nakliye")),
             QStringList{QString::number(r.key) + QStringLiteral("|2024-12-11")});
}

// First checks the amounts of one invoice in three currencies, then posts the stored invoice a
// second time and expects the same rows. This keeps invoicing from a job and saving an invoice in
// step.
void TestIntlJobs::anInvoiceTakesTheRatesOfItsDayAndPostsAsTheInvoiceWindowDoes()
{
    Firm f;
    // The rates of the day before and after stand beside the day's: the invoice takes its own day's.
    for (const auto& [days, usd, euro] : {std::tuple{-1, 30.0, 31.0}, {0, 34.2, 36.1}, {1, 40.0, 41.0}}) {
        // Each day has values of its own, so a rate taken from a neighbouring day would show in
        // the header at once. These table rates also have to win over the login's EURO rate of
        // 35.5.
        f.rate(kToday.addDays(days), QStringLiteral("USD"), usd);
        f.rate(kToday.addDays(days), QStringLiteral("EURO"), euro);
    }
    // The customer's account is kept in USD, as the job is priced.
    Query::exec(f.db, f.tr, QStringLiteral("update firmalar set hesapparabirimi = 'USD' where carikod = 'C1'"), {});
    IntlJobBook b = f.book();
    RecordValues r = f.job(b);
    r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 1000.0);
    r.set(QStringLiteral("KDVORANI"), 18.0);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("USD"));
    QVERIFY(b.save(r, true, {}, kToday).done());
    const qint64 invoice = IntlJobInvoicing(f.db, f.ctx, b, kToday).invoice(r.key);
    QVERIFY(invoice > 0);

    // 1180 USD at 34.20 is 40,356.00 TL, which at 36.10 is 1,117.89 EURO.
    QCOMPARE(f.rows(QStringLiteral("select usdkuru, eurokuru, geneltoplam, tltutari, dolartutari, eurotutari, "
                                   "dovizparabirimi from fatura")),
             QStringList{QStringLiteral("34.20|36.10|1180.00|40356.00|1180.00|1117.89|USD")});
    // The key as the numeric columns print it. STOKHAREKETI holds the invoice's key without
    // decimals, so that row is built from the bare number.
    const QString key = QString::number(invoice) + QStringLiteral(".00");
    const QStringList posted = f.postings();
    // The rows follow the order of postings. The debit is 1180 USD at 34.20 with its EURO value
    // beside it, while the stock exit carries the net price of 1000 USD and a rate of 1.00.
    QCOMPARE(posted, (QStringList{QStringLiteral("C1|Fatura|FTR|") + QString::number(r.key) +
                                      QStringLiteral("|1180.00|0.00|USD|34.20|1180.00|USD|1117.89|EURO|") + key,
                                  QStringLiteral("N001|FATURA|") + QString::number(invoice) +
                                      QStringLiteral("|1.00|1000.00|1180.00|180.00|USD|1.00"),
                                  QStringLiteral("FTR|") + key + QStringLiteral("|USD|1000.00|180.00|1180.00|1180.00"),
                                  // The card keeps its balance in USD, the invoice's currency.
                                  QStringLiteral("C1|1180.00")}));

    // Saved again as the invoice window saves a stored invoice, it posts the very same rows.
    std::optional<invoicing::InvoiceDocument> stored =
        invoicing::InvoiceRepository(f.db, f.tr).document(kCompany, invoice);
    // Must stay before the dereference below: when the invoice was not found, QVERIFY leaves the
    // test here.
    QVERIFY(stored);
    invoicing::InvoicePosting(f.db, f.tr, {kCompany, f.ctx.kullanici, kToday},
                              invoicing::InvoiceSettings::fromParameters({}))
        .faturakaydi(*stored, {});
    // Equal lists mean that the second posting replaced the first. Had it added to it, there would
    // be more rows and the balance would be 2360 instead of 1180.
    QCOMPARE(f.postings(), posted);
}

// Each row makes another step of the invoicing fail, so the undoing is tried with different
// amounts of work already done. The job is the one UPDATE, because its row exists beforehand and
// only gets its flags.
void TestIntlJobs::aFailedInvoiceLeavesTheJobItsRowsAndBalancesAsTheyWere_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::newRow("the line") << "FATURAHAREKETI"
                              << "INSERT";
    QTest::newRow("the stock exit") << "STOKHAREKETI"
                                    << "INSERT";
    QTest::newRow("the customer's debit") << "CARI_HAREKET"
                                          << "INSERT";
    QTest::newRow("the job's flags") << "NAKLIYE"
                                     << "UPDATE";
}

void TestIntlJobs::aFailedInvoiceLeavesTheJobItsRowsAndBalancesAsTheyWere()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    Firm f;
    IntlJobBook b = f.book();
    RecordValues r = f.job(b);
    r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 1000.0);
    r.set(QStringLiteral("KDVORANI"), 18.0);
    QVERIFY(b.save(r, true, {}, kToday).done());
    // A movement that invoicing removes, so a failure has to bring a deleted row back as well as
    // take new ones out. It must be inserted before the trigger exists, which in one case refuses
    // every insert into this table.
    test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("EVRAKCINSI"), QStringLiteral("NAK")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                     {QStringLiteral("EVRAKKAYITNO"), r.key},
                     {QStringLiteral("BORC"), 50.0}});
    // Commits job and movement first, so that undoing the failed invoice cannot take them along.
    f.tr.commitWrites();
    f.db.executeImmediate(f.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    // The exception has to be committed before the trigger names it, and the trigger, further
    // down, before the invoice is to run into it.
    f.tr.commitWrites();
    // The table and event come from the table above.
    f.db.executeImmediate(f.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR %1 BEFORE %2 AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END")
                                    .arg(table, event));
    f.tr.commitWrites();
    // Reads all columns of the seven tables anew on each call, so a change in a field nobody
    // thought of is found too. A table to which invoicing starts to write should be added here.
    const auto everything = [&f] {
        return f.rows(QStringLiteral("select * from fatura")) + f.rows(QStringLiteral("select * from faturahareketi")) +
               f.rows(QStringLiteral("select * from cari_hareket order by kayitno")) +
               f.rows(QStringLiteral("select * from stokhareketi")) +
               f.rows(QStringLiteral("select * from ttutarlari")) + f.rows(QStringLiteral("select * from nakliye")) +
               f.rows(QStringLiteral("select * from firmalar"));
    };
    const QStringList before = everything();
    IntlJobInvoicing invoicing(f.db, f.ctx, b, kToday);
    // The database error has to reach the caller; an invoice that failed quietly would look like
    // one that was written.
    QVERIFY_THROWS_EXCEPTION(DbError, invoicing.invoice(r.key));
    QCOMPARE(everything(), before);
    // The job still counts as not invoiced, so it can be invoiced again once the cause is gone.
    QVERIFY(!invoicing.invoiced(r.key));
}

// The expected texts are exact, including the two blanks before the cents' unit and the spelling
// of words such as Sifir and Besyüz's parts without all Turkish letters. TL has Kr for its cents
// and USD has Cent; without cents that part is left out.
void TestIntlJobs::theAmountInWordsOfAnInvoice_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("inTl");
    QTest::addColumn<QString>("words");
    QTest::newRow("TL") << QVariant(1180.0) << "TL" << false << "BinYüzSeksen TL";
    QTest::newRow("USD with cents") << QVariant(1180.50) << "USD" << false << "BinYüzSeksen USD Elli  Cent";
    QTest::newRow("no cents") << QVariant(1234.0) << "TL" << false << "BinIkiYüzOtuzDört TL";
    QTest::newRow("cents only") << QVariant(0.75) << "TL" << false << "Sifir TL YetmisBes  Kr";
    QTest::newRow("no currency is TL") << QVariant(21000.0) << "" << false << "YirmiBirBin TL";
    // The amount is converted at the job's own rate before it is written out: 100 × 35.5 = 3550,
    // and the unit becomes TL.
    QTest::newRow("EURO written in TL") << QVariant(100.0) << "EURO" << true << "ÜcBinBesYüzElli TL";
    // An amount of 0 is still written out, whereas a job without an amount, in the next row, gives
    // an empty text.
    QTest::newRow("zero") << QVariant(0.0) << "EURO" << false << "Sifir EURO";
    QTest::newRow("empty amount") << QVariant() << "TL" << false << "";
}

void TestIntlJobs::theAmountInWordsOfAnInvoice()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, currency);
    QFETCH(bool, inTl);
    QFETCH(QString, words);
    RecordValues job;
    // Leaves the field unset for the empty row, so the function meets a job that has no amount and
    // not one with 0.
    if (amount.isValid()) job.set(QStringLiteral("MUSTERINAKLIYETUTARI"), amount);
    job.set(QStringLiteral("PARABIRIMI"), currency);
    // The rate is set for all rows but may count only where inTl is true; the USD row must keep
    // its 1180.50.
    job.set(QStringLiteral("NAVLUNUCRETI"), 35.5);
    QCOMPARE(IntlJobPrints::amountWords(job, inTl), words);
}

}  // namespace tst_intljobs

// The test class is declared in a source file and not in a header, so its moc output has to be
// included at the end of it. Without that include the class's meta object would be missing and the
// program would not link.
NORELSA_TEST_GUILESS_MAIN(tst_intljobs, TestIntlJobs)

#include "tst_intljobs.moc"
