// The air, sea and road cargo jobs without a window: the save's checks in
// their order, a new job's values, the customer's freight row and when it
// stands, the expense share, the packing lines and their totals, the
// expenses with their supplier's credit, and the removal of a job with
// every row it owns.

#include "airjobbook.h"
#include "airjobexpenses.h"
#include "airjobinvoicing.h"
#include "database.h"
#include "invoicepostingerror.h"
#include "packinglines.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_airjobs {

using namespace nor;
using namespace nor::transport;
using columns::RecordValues;

// Each test slot builds its own Firm, so no row is carried from one test, or from one data row,
// into the next. The tests act through the books and then read the tables back as text, so they
// check what was stored and not just what a call returned. The class carries Q_OBJECT in a .cpp,
// so it needs the .moc include at the end for its meta-object.
class TestAirJobs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data by name alone: the _data slot
    // fills the table first, then the test runs once per row. Renaming one means renaming the
    // other.
    void theSaveChecksComeInTheirOrder_data();
    void theSaveChecksComeInTheirOrder();
    void aNewJobIsAWaitingShipmentInTheParameterCurrency();
    void theFreightRowStandsOnlyForAJobNotInvoicedWithMusCh_data();
    void theFreightRowStandsOnlyForAJobNotInvoicedWithMusCh();
    void savingAgainKeepsOneFreightRowAndTheBalanceFollows();
    void theExpenseShareOfTheFreight();
    void aFreightOfZeroIsRefusedBeforeDividing();
    void packingLineWeights_data();
    void packingLineWeights();
    void weightTotalsCountOnlyTheJobsOwnModule();
    void expensesAreConvertedAtTheirRates_data();
    void expensesAreConvertedAtTheirRates();
    void aZeroRateIsRefusedBeforeDividing();
    void aPostedExpenseCreditsItsSupplierUntilItIsDeleted();
    void removingAJobTakesEveryRowItOwns();
    void invoicingReplacesTheFreightRowWithTheInvoicesDebit();
};

namespace {

const QString& kCompany = test::kTestCompany;
// Read once when the program starts, so a run that passes midnight still works with a single date.
const QDate kToday = QDate::currentDate();

// The fixture: a test database, a login, a book over both and two accounts. Members are
// initialised in the order they are declared and each later one uses an earlier one, so they must
// not be reordered: db refers into t, tr comes from db, and book takes db and ctx.
struct Firm {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    AirJobBook book{db, ctx, {QStringLiteral("TL"), {}, QStringLiteral("H")}};

    Firm()
    {
        // C1's account is kept in USD while freights may be in another currency; the invoicing
        // test depends on this, since its EURO freight has to be converted before it can enter the
        // account.
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("USD"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        test::addAccount(db, {QStringLiteral("S1"), QStringLiteral("Gümrük Depo Ltd."), kCompany, test::noBalance()});
    }

    /// A job ready to save: position, customer, freight posted to the customer.
    RecordValues job(double freight = 1500.0, const QString& currency = QStringLiteral("USD"))
    {
        // The record exists in memory until it is saved. newRecord already fills the mode of
        // transport, so what is set here is what the save still asks for, plus the freight.
        RecordValues r = book.newRecord(book.nextKey(), kToday);
        r.set(QStringLiteral("POZISYONNO"), QStringLiteral("HV-001"));
        r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
        // A new record starts with "H", with which no freight is posted; "E" turns the customer's
        // row on.
        r.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
        r.set(QStringLiteral("NAVLUNBEDELI"), freight);
        r.set(QStringLiteral("NAVLUNPARABIRIMI"), currency);
        // These four places come back in the ledger row's description as "Türkiye İstanbul-Germany
        // Frankfurt", so changing them changes what the freight row test must expect.
        r.set(QStringLiteral("YUKLEMEULKE"), QStringLiteral("Türkiye"));
        r.set(QStringLiteral("YUKLEMESEHIR"), QStringLiteral("İstanbul"));
        r.set(QStringLiteral("BOSALTMAULKE"), QStringLiteral("Germany"));
        r.set(QStringLiteral("BOSALTMASEHIR"), QStringLiteral("Frankfurt"));
        return r;
    }

    // Saves as a first save (the flag is false when a stored job is saved again) and returns the
    // job as read from the table, not as typed. A refusal is just printed as a warning and the
    // test goes on, so a failing comparison further down may have its cause here.
    RecordValues saved(RecordValues r)
    {
        const shell::RecordOutcome o = book.save(r, true);
        if (!o.done()) qWarning() << o.message;
        return book.read(r.key);
    }

    // Builds an expense for the job without storing it. The rates are lira per unit, 1.5 for USD
    // and 2.0 for EURO, so 100 USD is 150 TL and 75 EURO; the expected amounts in the conversion
    // test rest on them.
    admin::ExpenseRow expense(const RecordValues& job, double amount, const QString& currency)
    {
        admin::ExpenseRow e = AirJobExpenses(db, ctx).newRow(job, kToday);
        e.MASRAFTURU = QStringLiteral("ARDİYE");
        e.MASRAFTUTARI = amount;
        e.PARABIRIMI = currency;
        e.USDKURU = 1.5;
        e.EUROKURU = 2.0;
        return e;
    }

    // Gives one string per result row, its cells joined by "|", with amounts at two decimals,
    // dates as 2024-05-02 and a null as "<null>". Expected values must be written in that form.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

}  // namespace

void TestAirJobs::theSaveChecksComeInTheirOrder_data()
{
    // Each row empties some fields of a job that is otherwise ready, then names the message and
    // the field the refusal must report.
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    // Three fields are empty at once, yet the position is the one reported: this shows that its
    // check runs before those of the customer code and the mode.
    QTest::newRow("no position before anything else")
        << QStringList{"POZISYONNO", "MUSTERICARIKOD", "TASIMASEKLI"} << QStringLiteral("Pozisyon No  Boş Olamaz.")
        << QStringLiteral("POZISYONNO");
    // Code and title are both missing, so the row also fixes that the code is asked for before the
    // title. The next row empties the title alone to reach that check.
    QTest::newRow("no customer code") << QStringList{"MUSTERICARIKOD", "MUSTERICARIUNVAN"}
                                      << QStringLiteral("Musteri Cari Kod Boş Olamaz.")
                                      << QStringLiteral("MUSTERICARIKOD");
    QTest::newRow("no customer title") << QStringList{"MUSTERICARIUNVAN"}
                                       << QStringLiteral("Musteri Cari Ünvan Boş Olamaz.")
                                       << QStringLiteral("MUSTERICARIUNVAN");
    QTest::newRow("no mode") << QStringList{"TASIMASEKLI"} << QStringLiteral("Taşıma Şekli Boş Olamaz No  Boş Olamaz.")
                             << QStringLiteral("TASIMASEKLI");
}

void TestAirJobs::theSaveChecksComeInTheirOrder()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Firm f;
    RecordValues r = f.job();
    for (const QString& c : emptied) r.set(c, QString());
    const shell::RecordOutcome o = f.book.save(r, true);
    QVERIFY(!o.done());
    // The text is compared character for character, doubled spaces included.
    QCOMPARE(o.message, message);
    QCOMPARE(o.field, field);
    // A refused save must leave nothing behind, neither the job nor a ledger row for its freight.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from havatasimaciligi")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
}

void TestAirJobs::aNewJobIsAWaitingShipmentInTheParameterCurrency()
{
    Firm f;
    // With an empty currency parameter the book falls back to TL; a parameter that is filled in is
    // used as it stands.
    for (const QString& parameter : {QString(), QStringLiteral("EURO")}) {
        // A separate book over the same database, because the currency comes with the book's
        // parameters and the fixture's own book is fixed to TL.
        AirJobBook book(f.db, f.ctx, {parameter});
        const RecordValues r = book.newRecord(7, kToday);
        const QString currency = parameter.isEmpty() ? QStringLiteral("TL") : parameter;
        QCOMPARE(r.text(QStringLiteral("TASIMASEKLI")), QStringLiteral("GEMİ"));
        QCOMPARE(r.text(QStringLiteral("SONUC")), QStringLiteral("TAMAMLANMADI"));
        QCOMPARE(r.text(QStringLiteral("FATKESILDIMI")), QStringLiteral("H"));
        // "H" here means that a new job posts no freight to the customer until this field is
        // turned to "E".
        QCOMPARE(r.text(QStringLiteral("MUSTERICH")), QStringLiteral("H"));
        for (const char* c : {"NAVLUNPARABIRIMI", "KOMISYONPARABIRIMI", "KONSIMENTOPARABIRIMI"})
            QCOMPARE(r.text(QString::fromLatin1(c)), currency);
        QCOMPARE(r.number(QStringLiteral("NAVLUNBEDELI")), 0.0);
        // The position stays empty on purpose: it is the first thing the save asks for, so a new
        // record cannot be stored untouched.
        QVERIFY(r.text(QStringLiteral("POZISYONNO")).isEmpty());
    }
}

void TestAirJobs::theFreightRowStandsOnlyForAJobNotInvoicedWithMusCh_data()
{
    // A QVariant column, so that a row can pass a null flag as well as a text.
    QTest::addColumn<QVariant>("invoiced");
    QTest::addColumn<QString>("musCh");
    QTest::addColumn<double>("freight");
    QTest::addColumn<bool>("posts");
    // The one complete case: not invoiced, Mus CH "E" and a freight above zero. The three refused
    // rows below each change a single one of these, so a failure points at the condition that
    // broke. The freight is written 1500.0 because Qt Test wants the exact type of the column, and
    // an int would not match double.
    QTest::newRow("not invoiced") << QVariant(QStringLiteral("H")) << "E" << 1500.0 << true;
    QTest::newRow("empty flag counts as not invoiced") << QVariant() << "E" << 1500.0 << true;
    QTest::newRow("invoiced") << QVariant(QStringLiteral("E")) << "E" << 1500.0 << false;
    QTest::newRow("Mus CH off") << QVariant(QStringLiteral("H")) << "H" << 1500.0 << false;
    QTest::newRow("no freight") << QVariant(QStringLiteral("H")) << "E" << 0.0 << false;
}

void TestAirJobs::theFreightRowStandsOnlyForAJobNotInvoicedWithMusCh()
{
    QFETCH(QVariant, invoiced);
    QFETCH(QString, musCh);
    QFETCH(double, freight);
    QFETCH(bool, posts);
    Firm f;
    RecordValues r = f.job(freight);
    r.set(QStringLiteral("FATKESILDIMI"), invoiced);
    r.set(QStringLiteral("MUSTERICH"), musCh);
    f.saved(r);
    // The key is filled in from the record, because saved() works on a copy and leaves the
    // caller's key as it was. HV-001 appears twice: as the document number and as the accounting
    // code.
    const QString expected = QStringLiteral(
                                 "%1|C1|HV-001|1500.00|0.00|USD|C.Hareket|HAVA|Türkiye İstanbul-Germany "
                                 "Frankfurt|HV-001")
                                 .arg(r.key);
    // There is no where clause, so a second row of whatever kind fails the test too. The cast
    // brings the key back as a plain integer that can be compared with the job's key.
    QCOMPARE(f.rows(QStringLiteral(
                 "select cast(evrakkayitno as integer), carikod, evrakno, borc, alacak, parabirimi, islemturu, "
                 "evrakcinsi, aciklama, muhasebekodu from cari_hareket")),
             posts ? QStringList{expected} : QStringList{});
}

void TestAirJobs::savingAgainKeepsOneFreightRowAndTheBalanceFollows()
{
    Firm f;
    RecordValues r = f.saved(f.job());
    // A second save must replace the freight row and not add one; count and sum are read together,
    // since a doubled row would give 2|3000.00.
    QVERIFY(f.book.save(r, false).done());
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(borc) from cari_hareket where evrakcinsi = 'HAVA'")),
             QStringList{QStringLiteral("1|1500.00")});
    // A road job's rows with the same key are another document's.
    test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("EVRAKCINSI"), QStringLiteral("NAK")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                     {QStringLiteral("EVRAKKAYITNO"), r.key},
                     {QStringLiteral("BORC"), 10.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    // With the freight at zero the save has to take its earlier row away. The NAK row has the same
    // key and the same customer, so the removal must also match the document kind HAVA, or it
    // would delete the road job's row.
    r.set(QStringLiteral("NAVLUNBEDELI"), 0.0);
    QVERIFY(f.book.save(r, false).done());
    QCOMPARE(f.rows(QStringLiteral("select evrakcinsi from cari_hareket")), QStringList{QStringLiteral("NAK")});
}

void TestAirJobs::theExpenseShareOfTheFreight()
{
    Firm f;
    // Freight and expense are both in TL, so the percentages can be followed without a rate.
    RecordValues r = f.saved(f.job(200.0, QStringLiteral("TL")));
    admin::ExpenseRow e = f.expense(r, 40.0, QStringLiteral("TL"));
    // The expense has to be stored first: findCommission gets the total from the saved expenses
    // and not from the record passed in.
    QVERIFY(AirJobExpenses(f.db, f.ctx).save(e).done());
    // Fills four fields of the record in hand: expenses 40, their share 40 / 200 = 20 %, the
    // commission's share 100 - 20 = 80 %, and the commission 200 - 40 = 160. The table is not
    // touched until storeFields is called.
    QVERIFY(f.book.findCommission(r).done());
    QCOMPARE(r.number(QStringLiteral("MASRAFTUTARI")), 40.0);
    QCOMPARE(r.number(QStringLiteral("MASRAFORANI")), 20.0);
    QCOMPARE(r.number(QStringLiteral("KOMISYONORANI")), 80.0);
    QCOMPARE(r.number(QStringLiteral("KOMISYONTUTARI")), 160.0);
    // Only the four fields are stored: the rest of the job stays as it was saved.
    r.set(QStringLiteral("MALINCINSI"), QStringLiteral("yazılmış ama kaydedilmemiş"));
    // Writes just the columns named in the list. The goods text set above is in the record but not
    // in the list, so its column still reads as null.
    f.book.storeFields(r, {QStringLiteral("MASRAFTUTARI"), QStringLiteral("MASRAFORANI"),
                           QStringLiteral("KOMISYONORANI"), QStringLiteral("KOMISYONTUTARI")});
    QCOMPARE(f.rows(QStringLiteral("select masraftutari, masraforani, komisyonorani, komisyontutari, malincinsi from "
                                   "havatasimaciligi")),
             QStringList{QStringLiteral("40.00|20.00|80.00|160.00|<null>")});
}

void TestAirJobs::aFreightOfZeroIsRefusedBeforeDividing()
{
    Firm f;
    // A null freight must be refused just like a zero one, since the share is a division by the
    // freight.
    for (const QVariant& freight : {QVariant(0.0), QVariant()}) {
        RecordValues r = f.job();
        r.set(QStringLiteral("NAVLUNBEDELI"), freight);
        // A marker value: finding it unchanged after the refusal, and no MASRAFORANI field added,
        // shows that the check comes before the record is written to.
        r.set(QStringLiteral("MASRAFTUTARI"), 5.0);
        const shell::RecordOutcome o = f.book.findCommission(r);
        QVERIFY(!o.done());
        QCOMPARE(o.field, QStringLiteral("NAVLUNBEDELI"));
        QCOMPARE(r.number(QStringLiteral("MASRAFTUTARI")), 5.0);
        QVERIFY(!r.has(QStringLiteral("MASRAFORANI")));
    }
    // The freight is a valid 1500 here, so the refusal comes from the missing currency alone.
    RecordValues r = f.job();
    r.set(QStringLiteral("NAVLUNPARABIRIMI"), QString());
    QCOMPARE(f.book.findCommission(r).message, QStringLiteral("Navlun Para Birimi Boş Olamaz"));
}

void TestAirJobs::packingLineWeights_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QList<double>>("typed");     // quantity, net, tare, length, width, height, volume
    QTest::addColumn<QList<double>>("expected");  // total net, total tare, gross, total gross, volume
    // Net 10 x 2.5 = 25, tare 10 x 0.5 = 5, gross per piece 2.5 + 0.5 = 3 and in total 10 x 3 =
    // 30. The typed volume 7 stays although the three measures are filled in.
    QTest::newRow("air line keeps its typed volume")
        << QStringLiteral("HAVA") << QList<double>{10, 2.5, 0.5, 100, 50, 40, 7} << QList<double>{25, 5, 3, 30, 7};
    // The volume is 100 x 50 x 40 / 1,000,000 = 0.2 and replaces the typed 7. It is not multiplied
    // by the quantity of 10.
    QTest::newRow("road line measures its volume")
        << QStringLiteral("KARA") << QList<double>{10, 2, 0.5, 100, 50, 40, 7} << QList<double>{20, 5, 2.5, 25, 0.2};
}

void TestAirJobs::packingLineWeights()
{
    QFETCH(QString, module);
    QFETCH(QList<double>, typed);
    QFETCH(QList<double>, expected);
    Firm f;
    PackingLines lines(f.db, f.ctx, module);
    // No job with key 41 exists: a packing line belongs to its list by key and module, and saving
    // it does not require the job.
    RecordValues line = lines.newLine(41, kToday);
    // The names are matched to the typed numbers by position, so this list, the loop's 7 and the
    // order given in the data table must stay in step.
    const char* const in[] = {"MIKTAR", "NETKG", "KAPAGIRLIGI", "UZUNLUK", "GENISLIK", "YUKSEKLIK", "HACIM"};
    for (int i = 0; i < 7; ++i) line.set(QString::fromLatin1(in[i]), typed.at(i));
    lines.save(line);
    lines.recomputeAll(41);
    // The numbers are formatted to two decimals because the cells are read back that way: 0.2 has
    // to become "0.20".
    QCOMPARE(f.rows(QStringLiteral("select toplamkg, kaptoplamagirligi, burutagirligi, buruttoplamagirligi, hacim, "
                                   "evrakkayitno, kayitmodulu, kilit from packinglist")),
             QStringList{QStringLiteral("%1|%2|%3|%4|%5|41|%6|H")
                             .arg(expected.at(0), 0, 'f', 2)
                             .arg(expected.at(1), 0, 'f', 2)
                             .arg(expected.at(2), 0, 'f', 2)
                             .arg(expected.at(3), 0, 'f', 2)
                             .arg(expected.at(4), 0, 'f', 2)
                             .arg(module)});
}

void TestAirJobs::weightTotalsCountOnlyTheJobsOwnModule()
{
    Firm f;
    RecordValues job = f.saved(f.job());
    // A leftover total: with no packing lines yet, takeWeights must write zero over it and not
    // leave the old figure.
    job.set(QStringLiteral("PACKNETTOPLAM"), 99.0);
    f.book.takeWeights(job);
    for (const char* c :
         {"PACKNETTOPLAM", "PACKMIKTARTOPLAM", "PACKKOLITOPLAM", "PACKHACIMTOPLAM", "PACKBRUTTOPLAM", "PACKKAPTOPLAM"})
        QCOMPARE(job.number(QString::fromLatin1(c)), 0.0);
    PackingLines air(f.db, f.ctx, AirJobBook::kKind);
    PackingLines road(f.db, f.ctx, PackingLines::kRoad);
    // The same line is saved under the same key in both lists. If the module were ignored, each
    // total would come out doubled, such as 20 pieces and 50 net.
    for (PackingLines* lines : {&air, &road}) {
        RecordValues line = lines->newLine(job.key, kToday);
        line.set(QStringLiteral("MIKTAR"), 10.0);
        line.set(QStringLiteral("NETKG"), 2.5);
        line.set(QStringLiteral("TOPLAMKOLI"), 4.0);
        line.set(QStringLiteral("HACIM"), 1.25);
        line.set(QStringLiteral("KAPAGIRLIGI"), 0.5);
        lines->save(line);
        lines->recomputeAll(job.key);
    }
    // The totals do not follow the lines by themselves; they are taken again on each call, into
    // the record passed in. Net is 10 x 2.5 = 25, tare 10 x 0.5 = 5 and gross 25 + 5 = 30.
    f.book.takeWeights(job);
    QCOMPARE(job.number(QStringLiteral("PACKMIKTARTOPLAM")), 10.0);
    QCOMPARE(job.number(QStringLiteral("PACKKOLITOPLAM")), 4.0);
    QCOMPARE(job.number(QStringLiteral("PACKNETTOPLAM")), 25.0);
    QCOMPARE(job.number(QStringLiteral("PACKHACIMTOPLAM")), 1.25);
    QCOMPARE(job.number(QStringLiteral("PACKBRUTTOPLAM")), 30.0);
    QCOMPARE(job.number(QStringLiteral("PACKKAPTOPLAM")), 5.0);
}

void TestAirJobs::expensesAreConvertedAtTheirRates_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QList<double>>("expected");  // TL, USD, EURO
    // The lira amount is the bridge: 100 x 1.5 = 150 TL, then 150 / 2 = 75 EURO.
    QTest::newRow("USD") << QStringLiteral("USD") << 100.0 << QList<double>{150, 100, 75};
    QTest::newRow("TL") << QStringLiteral("TL") << 150.0 << QList<double>{150, 100, 75};
    // 10 x 2 = 20 TL, and 20 / 1.5 = 13.333 is rounded to 13.33, the one case here where the
    // rounding shows.
    QTest::newRow("EURO") << QStringLiteral("EURO") << 10.0 << QList<double>{20, 13.33, 10};
}

void TestAirJobs::expensesAreConvertedAtTheirRates()
{
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(QList<double>, expected);
    Firm f;
    admin::ExpenseRow e = f.expense(f.job(), amount, currency);
    // The conversion needs neither a stored job nor a database: it is static and works on the row
    // alone.
    QVERIFY(AirJobExpenses::convert(e).done());
    // The amounts are optional; an unset one turns into -1, which no row expects, so it fails the
    // comparison instead of being read while empty.
    QCOMPARE(e.TLTUTARI.value_or(-1.0), expected.at(0));
    QCOMPARE(e.USDTUTARI.value_or(-1.0), expected.at(1));
    QCOMPARE(e.EUROTUTARI.value_or(-1.0), expected.at(2));
}

void TestAirJobs::aZeroRateIsRefusedBeforeDividing()
{
    Firm f;
    RecordValues job = f.saved(f.job());
    admin::ExpenseRow e = f.expense(job, 100.0, QStringLiteral("TL"));
    // The expense is in TL, yet the EURO rate still matters, because the lira amount is divided by
    // it to get the EURO amount. The save refuses the row before anything is stored.
    e.EUROKURU = 0.0;
    const shell::RecordOutcome o = AirJobExpenses(f.db, f.ctx).save(e);
    QVERIFY(!o.done());
    QCOMPARE(o.field, QStringLiteral("EUROKURU"));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gmasraflar")), QStringList{QStringLiteral("0")});
}

void TestAirJobs::aPostedExpenseCreditsItsSupplierUntilItIsDeleted()
{
    Firm f;
    // A freight of zero posts no row for the customer, so whatever is in the ledger below comes
    // from the expense.
    RecordValues job = f.saved(f.job(0.0));
    admin::ExpenseRow e = f.expense(job, 250.0, QStringLiteral("TL"));
    // With "E" and a supplier code the save also posts the expense to that supplier, on the credit
    // side: debit 0.00, credit 250.00, kind MSRF.
    e.CHISLENSINMI = QStringLiteral("E");
    e.CARIKOD = QStringLiteral("S1");
    e.CARIUNVAN = QStringLiteral("Gümrük Depo Ltd.");
    AirJobExpenses expenses(f.db, f.ctx);
    const shell::RecordOutcome o = expenses.save(e);
    QVERIFY(o.done());
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, alacak, parabirimi, evrakcinsi, evrakno from cari_hareket")),
             QStringList{QStringLiteral("S1|0.00|250.00|TL|MSRF|HV-001")});
    // The expense is filed under GEMİ, the text a new job has as its mode of transport, and not
    // under HAVA as the job's ledger row is. Code that looks up a job's expenses must take this
    // into account.
    QCOMPARE(f.rows(QStringLiteral("select evrakkayitno, kayitmodulu, pozisyonno from gmasraflar")),
             QStringList{QString::number(job.key) + QStringLiteral("|GEMİ|HV-001")});
    // The key comes from the outcome of the save. Removing the expense must take its ledger row
    // along, or the supplier would keep a credit with no expense behind it.
    expenses.remove(o.key);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gmasraflar")), QStringList{QStringLiteral("0")});
}

void TestAirJobs::removingAJobTakesEveryRowItOwns()
{
    Firm f;
    RecordValues job = f.saved(f.job());
    // The second job has the same customer and the same position number HV-001, so a removal that
    // went by either of them instead of the key would take this job's rows too.
    RecordValues other = f.saved(f.job());
    admin::ExpenseRow e = f.expense(job, 250.0, QStringLiteral("TL"));
    e.CHISLENSINMI = QStringLiteral("E");
    e.CARIKOD = QStringLiteral("S1");
    QVERIFY(AirJobExpenses(f.db, f.ctx).save(e).done());
    // One empty line goes into each list under the job's key, to show that the removal looks at
    // the module as well as the key.
    for (const QString& module : {AirJobBook::kKind, PackingLines::kRoad}) {
        PackingLines lines(f.db, f.ctx, module);
        lines.save(lines.newLine(job.key, kToday));
    }
    QVERIFY(f.book.remove(job.key).done());
    QCOMPARE(f.rows(QStringLiteral("select kayitno from havatasimaciligi")), QStringList{QString::number(other.key)});
    // The job's freight row and its expense's credit are both gone, while the other job's freight
    // row is still there.
    QCOMPARE(f.rows(QStringLiteral("select evrakcinsi, cast(evrakkayitno as integer) from cari_hareket")),
             QStringList{QStringLiteral("HAVA|") + QString::number(other.key)});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gmasraflar")), QStringList{QStringLiteral("0")});
    // The road list of the same key is the road job's.
    QCOMPARE(f.rows(QStringLiteral("select kayitmodulu from packinglist")), QStringList{QStringLiteral("KARA")});
}

void TestAirJobs::invoicingReplacesTheFreightRowWithTheInvoicesDebit()
{
    Firm f;
    RecordValues job = f.job(1000.0, QStringLiteral("EURO"));
    job.set(QStringLiteral("KDVORANI"), 18.0);
    job.set(QStringLiteral("MALINCINSI"), QStringLiteral("TEKSTİL"));
    job = f.saved(job);
    QCOMPARE(f.rows(QStringLiteral("select evrakcinsi from cari_hareket")), QStringList{QStringLiteral("HAVA")});
    // The invoicing is given a fixed day as its today, so the invoice date and the rate looked up
    // do not depend on when the test runs.
    AirJobInvoicing invoicing(f.db, f.ctx, QDate(2024, 5, 2));
    QVERIFY(!invoicing.invoiced(job.key));
    // A day without a EURO rate: nothing is invoiced without one.
    QVERIFY_THROWS_EXCEPTION(invoicing::InvoicePostingError, invoicing.invoice(job.key));
    // A refused call leaves no invoice behind. The same job is invoiced again below, so the
    // refusals must not mark it as invoiced either.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from fatura")), QStringList{QStringLiteral("0")});
    // The customer's account is kept in USD: without that day's USD rate the EURO freight cannot go into it.
    QVERIFY_THROWS_EXCEPTION(invoicing::InvoicePostingError, invoicing.invoice(job.key, 35.0));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from fatura")), QStringList{QStringLiteral("0")});
    // The USD selling rate of the very day given to the invoicing. This row is all that changes
    // between the refused call above and the one below, which passes the same 35.0.
    test::insertRow(f.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("SATISTUTARI"), 28.0},
                     {QStringLiteral("TARIH"), QDateTime(QDate(2024, 5, 2), QTime(0, 0))}});
    const qint64 invoice = invoicing.invoice(job.key, 35.0);
    QVERIFY(invoice > 0);
    QVERIFY(invoicing.invoiced(job.key));
    // No invoice number or date on the job: the invoices' next number and
    // today, written back to the job. The invoice is in the account's USD:
    // 1.000 EURO at 35,00 is 35.000 TL, at 28,00 1.250 USD, its VAT 225 USD;
    // the total 1.475 USD is 41.300 TL.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturatarihi, malzemetutari, kdvtutari, geneltoplam, "
                                   "dovizparabirimi, fozelgrubu, ozelkod, eurokuru, usdkuru, tltutari from fatura")),
             QStringList{QStringLiteral("1|2024-05-02|1250.00|225.00|1475.00|USD|HAVA|HV-001|35.00|28.00|41300.00")});
    // The job keeps its own figures in its own currency.
    QCOMPARE(f.rows(QStringLiteral("select faturano, faturatarihi, kdvtutari, navlunbedeli, navlunparabirimi from "
                                   "havatasimaciligi")),
             QStringList{QStringLiteral("1|2024-05-02|180.00|1000.00|EURO")});
    // Invoiced once: a second invoice is refused and writes nothing.
    QVERIFY_THROWS_EXCEPTION(invoicing::InvoicePostingError, invoicing.invoice(job.key, 35.0));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from fatura")), QStringList{QStringLiteral("1")});
    // The line keeps the freight's price in EURO, valued in USD at 35 / 28.
    QCOMPARE(f.rows(QStringLiteral("select stokkodu, stokadi, miktar, tutar, parabirimi, dovizkuru, birimfiyati, "
                                   "kdvtutari from faturahareketi")),
             QStringList{QStringLiteral("H001|TEKSTİL|1.00|1000.00|EURO|1.25|1250.00|225.00")});
    // The freight row is replaced, not joined, by the invoice's debit, which is the total with
    // VAT: 1250 + 225 = 1475 USD.
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, parabirimi, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("C1|1475.00|USD|FTR")});
    // The account started with no balance, so 1475.00 shows that the debit was counted once and
    // that the earlier freight left nothing in it.
    QCOMPARE(f.rows(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("1475.00")});
    // The invoice line has a stock code, H001, but it stands for the freight and must not move any
    // stock.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from stokhareketi")), QStringList{QStringLiteral("0")});
    // Saved again, the invoiced job posts no freight of its own.
    QVERIFY(f.book.save(f.book.read(job.key), false).done());
    // Invoicing sets both flags, and either one is enough to keep a later save from posting the
    // freight. That is why the ledger still holds just the FTR row.
    QCOMPARE(f.rows(QStringLiteral("select fatkesildimi, musterich from havatasimaciligi")),
             QStringList{QStringLiteral("E|H")});
    QCOMPARE(f.rows(QStringLiteral("select evrakcinsi from cari_hareket")), QStringList{QStringLiteral("FTR")});
}

}  // namespace tst_airjobs

NORELSA_TEST_GUILESS_MAIN(tst_airjobs, TestAirJobs)

#include "tst_airjobs.moc"
