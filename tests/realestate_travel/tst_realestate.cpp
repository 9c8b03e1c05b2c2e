// The real-estate records without a window: the commission, fee and bonus
// rules, the sale's completion, the rows a deal posts, and the save and the
// removal with their postings and balances in one unit of work.

#include "commissionrules.h"
#include "dberror.h"
#include "query.h"
#include "realestatebook.h"
#include "realestateposting.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_realestate {

using namespace nor;
using namespace nor::realestate;
using columns::RecordValues;
using shell::RecordOutcome;

// Each slot that touches the database builds its own Office, which opens a test database with four
// cards and a cash box, so no slot depends on rows another one left. The slots take the record
// from sale(), pass it through RealEstateBook and then compare the stored rows and card balances
// as text. The rule tests need no database: they call CommissionRules directly on a record built
// from a hash. Amounts, dates and row texts are tied together, so changing one number in sale()
// shifts the expected ledger, cash and balance strings of several slots.
class TestRealEstate : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row added there, so the two names must change together.
    void commissionRules_data();
    void commissionRules();
    void saleCompletion_data();
    void saleCompletion();
    void aDealPostsItsRowsAndASecondSaveReplacesThem();
    void aStaffMemberChangedLeavesNoRowOnTheFormerOne();
    void aTransferOfTitleSkipsOnlyTheSellersAmount();
    void saveRefusesAtTheField_data();
    void saveRefusesAtTheField();
    void aSellerWithoutCardGetsOneWithTheSave();
    void aFailedCashRowLeavesNoRowOfTheRecord();
    void removalTakesTheRecordAndEveryRowItPosted();
    void theListHoldsTheCompanysRecordsAndTheUsersOwn();
    void theDistrictListNamesEachCentreAndTellsSharedNamesApart();
};

namespace {

// A reference and not a copy, because copying a QString global of another source file during
// static initialization could read it before it is constructed.
const QString& kCompany = test::kTestCompany;
// A fixed day handed to the book instead of the clock. It differs from the seller's date in
// sale(), 2027-03-01, so an expected row shows which of the two dates it was given.
const QDate kToday(2027, 3, 5);

// Builds a record from only the given columns; it has no key and no defaults from newRecord().
RecordValues record(const QVariantHash& values)
{
    RecordValues r;
    // A QVariantHash has no fixed order, so no entry may rely on another having been set before
    // it.
    for (auto it = values.cbegin(); it != values.cend(); ++it) r.set(it.key(), it.value());
    return r;
}

/// A database with seller S1, buyer B1 and staff P1, P2 (TL cards) and the records' rules.
struct Office {
    // Members are initialized in the order they are declared: the database object must come before
    // the reference to its connection, and that before the transaction taken from it.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    Office()
    {
        // These are the only cards. S9, B9 and X9 in the tests below are codes chosen because they
        // are missing here.
        for (const char* code : {"S1", "B1", "P1", "P2"})
            test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
        // The company's only box, which takes the cash of a deal.
        test::addCashBox(db);
    }

    // A test that passes no rights works with full ones; the list test passes narrower rights to
    // see fewer records.
    RealEstateBook book(shell::Rights rights = shell::Rights::full())
    {
        return RealEstateBook(db, ctx, std::move(rights));
    }

    /// A new record: a flat sold by S1 to B1 with P1's bonus of 10 % on the commission.
    RecordValues sale()
    {
        // The next key is asked for on each call, so a second sale() after a save starts another
        // record and does not overwrite the first.
        RealEstateBook b = book();
        RecordValues r = b.newRecord(b.nextKey(), kToday);
        // The margin is 250000 - 230000 - 5000 = 15000, which the save stores as the commission.
        // The service fee is 1000 plus 18 % VAT = 1180. The buyer's date is left out on purpose,
        // so that the completion has to fill it with the current day, while the seller's date is
        // given and must be kept.
        const QVariantHash values{
            {"EMLAKADI", QStringLiteral("Deniz Manzaralı Daire")},
            {"EMLAKTURU", QStringLiteral("APARTMAN")},
            {"SATANCARIKODU", QStringLiteral("S1")},
            {"SATANCARIUNVAN", QStringLiteral("Satan Ahmet")},
            {"ALANCARIKODU", QStringLiteral("B1")},
            {"ALANCARIUNVAN", QStringLiteral("Alan Mehmet")},
            {"SATANTUTAR", 230000.0},
            {"ALANTUTAR", 250000.0},
            {"MASRAFTUTARI", 5000.0},
            {"KOMISYONHESAPLAMASEKLI", QStringLiteral("TUTAR")},
            {"KOMKDVORANI", 0.0},
            {"SATICIPERSONELKODU", QStringLiteral("P1")},
            {"SATICIPERSONELADI", QStringLiteral("Personel Bir")},
            {"SATICIPERSONELPRIMORANI", 10.0},
            {"PERSONELPRIMSEKLI", QStringLiteral("KOMISYON")},
            {"HIZMETTUTARI", 1000.0},
            {"HIZMETKDVORANI", 18.0},
            {"SATANCH", QStringLiteral("E")},
            {"ALANCH", QStringLiteral("E")},
            {"ALANPESINATATMA", QStringLiteral("E")},
            {"ALANPESINAT", 5000.0},
            {"SATANTARIH", QDateTime(QDate(2027, 3, 1), QTime(0, 0))},
        };
        for (auto it = values.cbegin(); it != values.cend(); ++it) r.set(it.key(), it.value());
        return r;
    }

    // Returns one text for each ledger row, cells joined by "|" and nulls shown as "<null>".
    // Sorting by account and ozelkod2 groups the rows for comparison, and kayitno settles ties
    // such as the buyer's two rows without an ozelkod2.
    QStringList ledger()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, parabirimi, islemturu, evrakcinsi, "
                                             "evrakdurumu, ozelkod1, ozelkod2, evrakno, aciklama, islemtarihi, "
                                             "d_parabirimi from cari_hareket order by carikod, ozelkod2, kayitno"),
                              {}, test::CellText::Days);
    }
    QStringList cash()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select islemturu, carikod, tutar, gelir, gider, parabirimi, evrakturu, "
                                             "evrakno, islemtarihi from kasa order by kayitno"),
                              {}, test::CellText::Days);
    }
    // Gives "debit|credit" as stored on the account card, not a sum over the ledger, so it checks
    // that the postings carried the balance along. Without a card the result is an empty string,
    // which fails the comparison instead of reading past the list.
    QString balance(const char* code)
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select borc, alacak from firmalar where carikod = :c and sirketkodu = "
                                             ":s"),
                              {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("s"), kCompany}},
                              test::CellText::Days)
            .value(0);
    }
    // The argument is appended to the statement as it is, so callers may add a where clause after
    // the table name, as the removal test does.
    int count(const QString& table)
    {
        return Query::scalar(db, tr, QStringLiteral("select count(*) from ") + table).toInt();
    }
};

}  // namespace

void TestRealEstate::commissionRules_data()
{
    QTest::addColumn<QVariantHash>("given");
    QTest::addColumn<QVariantHash>("expected");
    // Shared by the first two rows. The third staff member has an amount of 77 but no rate, to
    // show whether a leftover amount survives the recomputation.
    const QVariantHash rate{{"SATANTUTAR", 200000.0},
                            {"KOMISYONHESAPLAMASEKLI", QStringLiteral("ORAN")},
                            {"KOMORANI", 2.0},
                            {"KOMKDVORANI", 18.0},
                            {"SATICIPERSONELPRIMORANI", 10.0},
                            {"SATICIPERSONELPRIMI3", 77.0}};
    // 2 % of 200000 is 4000, its VAT 720 and the total 4720. The bonus is 10 % of the 4000 without
    // VAT, and the third bonus drops from 77 to 0 because it has no rate.
    QVariantHash onCommission = rate;
    onCommission.insert("PERSONELPRIMSEKLI", QStringLiteral("KOMISYON"));
    QTest::newRow("rate, bonus on the commission") << onCommission
                                                   << QVariantHash{{"KOMISYONTUTARI", 4000.0},
                                                                   {"KOMKDVTUTARI", 720.0},
                                                                   {"KOMSGENELTOPLAM", 4720.0},
                                                                   {"SATICIPERSONELPRIMI", 400.0},
                                                                   {"SATICIPERSONELPRIMI3", 0.0}};
    // The same 10 % now applies to the sale amount of 200000, which gives 20000 instead of 400.
    QVariantHash onSale = rate;
    onSale.insert("PERSONELPRIMSEKLI", QStringLiteral("SATIS"));
    QTest::newRow("rate, bonus on the sale") << onSale << QVariantHash{{"SATICIPERSONELPRIMI", 20000.0}};
    // With the amount typed in, the amount is the source: 5000 stays, VAT is 900 and the rate of 7
    // is cleared. No bonus form is given here, so the 77 must stay, unlike in the first row.
    QTest::newRow("amount typed: the rate becomes 0")
        << QVariantHash{{"KOMISYONHESAPLAMASEKLI", QStringLiteral("TUTAR")},
                        {"KOMISYONTUTARI", 5000.0},
                        {"KOMORANI", 7.0},
                        {"KOMKDVORANI", 18.0},
                        {"SATICIPERSONELPRIMI3", 77.0}}
        << QVariantHash{
               {"KOMORANI", 0.0}, {"KOMKDVTUTARI", 900.0}, {"KOMSGENELTOPLAM", 5900.0}, {"SATICIPERSONELPRIMI3", 77.0}};
    // 2,5 % of 1.234,50 is 30,8625: the commission and its VAT were stored with fractions of a kuruş.
    QTest::newRow("rate: commission and VAT to the kuruş")
        << QVariantHash{{"SATANTUTAR", 1234.5},
                        {"KOMISYONHESAPLAMASEKLI", QStringLiteral("ORAN")},
                        {"KOMORANI", 2.5},
                        {"KOMKDVORANI", 18.0}}
        << QVariantHash{{"KOMISYONTUTARI", 30.86}, {"KOMKDVTUTARI", 5.55}, {"KOMSGENELTOPLAM", 36.41}};
    // Without a calculation form the commission is left alone. A null in the expected values means
    // that the column must be blank, which is not the same as 0.
    QTest::newRow("no form: VAT and total stay empty")
        << QVariantHash{{"KOMISYONTUTARI", 3000.0}, {"KOMKDVORANI", 18.0}}
        << QVariantHash{{"KOMISYONTUTARI", 3000.0}, {"KOMKDVTUTARI", QVariant()}, {"KOMSGENELTOPLAM", QVariant()}};
    // 5 % and 3 % of the bare fee of 1000 give 50 and 30; on the fee with VAT they would be 59 and
    // 35.40. The total of 99 is stale input that must be replaced by 1180.
    QTest::newRow("service bonuses on the fee without VAT")
        << QVariantHash{{"HIZMETTUTARI", 1000.0},
                        {"HIZMETKDVORANI", 18.0},
                        {"HIZMETGENELTOPLAM", 99.0},
                        {"PERSONELHIZMETPRIMSEKLI", QStringLiteral("ORAN")},
                        {"SATICIPERSONELHIZMETPORANI", 5.0},
                        {"SATICIPERSONELHIZMETPORANI2", 3.0}}
        << QVariantHash{{"HIZMETKDVTUTARI", 180.0},
                        {"HIZMETGENELTOPLAM", 1180.0},
                        {"SATICIPERSONELHIZMETPRIMI", 50.0},
                        {"SATICIPERSONELHIZMETPRIMI2", 30.0}};
    // The typed amount wins over the rate, here for the fifth staff member: the rate of 4 is
    // cleared and the 70 kept.
    QTest::newRow("service amounts typed: the rates become 0")
        << QVariantHash{{"PERSONELHIZMETPRIMSEKLI", QStringLiteral("TUTAR")},
                        {"SATICIPERSONELHIZMETPORANI5", 4.0},
                        {"SATICIPERSONELHIZMETPRIMI5", 70.0}}
        << QVariantHash{
               {"SATICIPERSONELHIZMETPORANI5", 0.0}, {"SATICIPERSONELHIZMETPRIMI5", 70.0}, {"HIZMETGENELTOPLAM", 0.0}};
}

void TestRealEstate::commissionRules()
{
    QFETCH(QVariantHash, given);
    QFETCH(QVariantHash, expected);
    RecordValues r = record(given);
    CommissionRules::recompute(r);
    // Only the columns a row lists are checked, so a row can concentrate on one rule without
    // stating the rest of the record.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value().isNull()) {
            QVERIFY2(r.isBlank(it.key()), qPrintable(it.key()));
            continue;
        }
        // The tolerance absorbs binary rounding of doubles but is far smaller than a fraction of a
        // kuruş: 30.8625 where 30.86 is expected still fails.
        QVERIFY2(qAbs(r.number(it.key()) - it.value().toDouble()) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(r.number(it.key()))));
    }
}

void TestRealEstate::saleCompletion_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<double>("buyerAmount");
    QTest::addColumn<double>("commission");
    QTest::addColumn<QString>("state");
    // 250000 - 230000 - 5000 = 15000 replaces the 999 the record starts with.
    QTest::newRow("amount: the margin") << "TUTAR"
                                        << "B1" << 250000.0 << 15000.0 << "SATILDI";
    // The commission is 2 % of the seller's amount, 230000 * 0.02 = 4600, and the margin of 15000
    // is not used.
    QTest::newRow("rate: the rate replaces the margin") << "ORAN"
                                                        << "B1" << 250000.0 << 4600.0 << "SATILDI";
    // With neither buyer nor amount the commission is reset from 999 to 0 and the record keeps
    // waiting.
    QTest::newRow("no buyer, no amount: no commission") << "TUTAR"
                                                        << "" << 0.0 << 0.0 << "BEKLİYOR";
    // A buyer alone does not complete the sale, but here the commission of 999 is kept, unlike in
    // the row before.
    QTest::newRow("a buyer without amount sells nothing") << "TUTAR"
                                                          << "B1" << 0.0 << 999.0 << "BEKLİYOR";
}

void TestRealEstate::saleCompletion()
{
    QFETCH(QString, form);
    QFETCH(QString, buyer);
    QFETCH(double, buyerAmount);
    QFETCH(double, commission);
    QFETCH(QString, state);
    RecordValues r = record({{"KOMISYONHESAPLAMASEKLI", form},
                             {"KOMORANI", 2.0},
                             {"KOMISYONTUTARI", 999.0},
                             {"SATANTUTAR", 230000.0},
                             {"MASRAFTUTARI", 5000.0},
                             {"ALANTUTAR", buyerAmount},
                             {"EMLAKDURUMU", QStringLiteral("BEKLİYOR")}});
    // Without a buyer the two columns are not set at all, so the record is like one on which
    // nobody has filled them in.
    if (!buyer.isEmpty()) {
        r.set(QStringLiteral("ALANCARIKODU"), buyer);
        r.set(QStringLiteral("ALANCARIUNVAN"), QStringLiteral("Alan Mehmet"));
    }
    CommissionRules::completeSale(r, kToday);
    QCOMPARE(r.number(QStringLiteral("KOMISYONTUTARI")), commission);
    QCOMPARE(r.text(QStringLiteral("EMLAKDURUMU")), state);
    // A completed sale's empty dates are the day it was completed.
    QCOMPARE(r.values.value(QStringLiteral("ALANTARIH")).toDateTime().date(),
             state == QLatin1String("SATILDI") ? kToday : QDate());
}

void TestRealEstate::aDealPostsItsRowsAndASecondSaveReplacesThem()
{
    Office o;
    RealEstateBook b = o.book();
    // The second argument marks a new record, and the empty answers ask for no account card to be
    // created; all the parties of this sale have one already.
    const RecordOutcome saved = b.save(o.sale(), true, {}, kToday);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The completed sale: the margin as commission, sold, the bonus on it, all posted in this save.
    const RecordValues stored = b.read(saved.key);
    QCOMPARE(stored.number(QStringLiteral("KOMISYONTUTARI")), 15000.0);
    QCOMPARE(stored.text(QStringLiteral("EMLAKDURUMU")), QStringLiteral("SATILDI"));
    QCOMPARE(stored.text(QStringLiteral("KULLANICI")), QStringLiteral("ali"));
    const QString key = QString::number(saved.key);
    // In the order of ledger(): by account, then by ozelkod2 with nulls first. The texts are
    // compared letter by letter, including the dotted HİZMET on the buyer's fee and the plain
    // HIZMET on the staff row. The buyer's own rows carry the current day because his date was
    // empty; the others carry the seller's 2027-03-01.
    const QStringList expected{
        // The buyer: his amount, his down payment, the service fee with VAT.
        QStringLiteral("B1|250000.00|0.00|TL|C.Hareket|EMLAK|SATILDI|APARTMAN|<null>|E-%1|Deniz Manzaralı Daire|"
                       "2027-03-05|<null>")
            .arg(key),
        QStringLiteral("B1|0.00|5000.00|TL|Nakit|EMLAK|<null>|<null>|<null>|E-%1|Deniz Manzaralı Daire|2027-03-05|"
                       "<null>")
            .arg(key),
        QStringLiteral("B1|1180.00|0.00|TL|C.Hareket|<null>|Emlak|10,00|HİZMET|%1|Alan Mehmet Satış Primi|"
                       "2027-03-01|TL")
            .arg(key),
        // The staff member's bonuses: no service bonus, 10 % of the commission of 15000.
        QStringLiteral("P1|0.00|0.00|TL|C.Hareket|<null>|Emlak|0,00|HIZMET|%1|Alan Mehmet Hizmet Primi|2027-03-01|TL")
            .arg(key),
        QStringLiteral("P1|0.00|1500.00|TL|C.Hareket|<null>|Emlak|10,00|SATIS|%1|Alan Mehmet Satış Primi|2027-03-01|"
                       "USD")
            .arg(key),
        // The seller: what the office owes him, and the commission charged to him.
        QStringLiteral("S1|0.00|230000.00|TL|C.Hareket|EMLAK|SATILDI|<null>|<null>|E-%1|Deniz Manzaralı Daire|"
                       "2027-03-01|<null>")
            .arg(key),
        QStringLiteral("S1|15000.00|0.00|TL|C.Hareket|<null>|Emlak|<null>|KOMISYON|%1|Alan Mehmet KOMISYON|"
                       "2027-03-01|TL")
            .arg(key),
    };
    QCOMPARE(o.ledger(), expected);
    // Only the buyer's down payment of 5000 moves cash, so there is a single row, an income dated
    // on the day of the save.
    QCOMPARE(o.cash(), QStringList{QStringLiteral("Gelir|B1|5000.00|5000.00|0.00|TL|EMLAK|E-%1|2027-03-05").arg(key)});
    // The debit is 250000 for the flat plus 1180 for the service fee; the credit is the down
    // payment.
    QCOMPARE(o.balance("B1"), QStringLiteral("251180.00|5000.00"));
    QCOMPARE(o.balance("S1"), QStringLiteral("15000.00|230000.00"));

    // Saved again as it stands: the same rows, nothing twice.
    const RecordOutcome again = b.save(b.read(saved.key), false, {}, kToday);
    QVERIFY2(again.done(), qPrintable(again.message));
    QCOMPARE(o.ledger(), expected);
    QCOMPARE(o.cash().size(), 1);
    QCOMPARE(o.balance("B1"), QStringLiteral("251180.00|5000.00"));
}

void TestRealEstate::aStaffMemberChangedLeavesNoRowOnTheFormerOne()
{
    Office o;
    RealEstateBook b = o.book();
    const RecordOutcome saved = b.save(o.sale(), true, {}, kToday);
    QVERIFY(saved.done());
    QCOMPARE(o.balance("P1"), QStringLiteral("0.00|1500.00"));
    RecordValues r = b.read(saved.key);
    // Changes the first staff member's code and name. The rate of 10 % stays on the record, so P2
    // earns the same 1500 that P1 had.
    RealEstateBook::takeStaff(r, 1, QStringLiteral("P2"), QStringLiteral("Personel İki"));
    QVERIFY(b.save(r, false, {}, kToday).done());
    // Only the sales bonus is selected, because the staff member also gets a service bonus row of
    // 0 under another ozelkod2.
    const QStringList staffRows =
        test::rowTexts(o.db, o.tr,
                       QStringLiteral("select carikod, alacak from cari_hareket where ozelkod2 = 'SATIS' order by "
                                      "kayitno"),
                       {}, test::CellText::Days);
    QCOMPARE(staffRows, QStringList{QStringLiteral("P2|1500.00")});
    // The former member's balance must return to zero too; deleting his ledger row alone would
    // leave 1500 on his card.
    QCOMPARE(o.balance("P1"), QStringLiteral("0.00|0.00"));
    QCOMPARE(o.balance("P2"), QStringLiteral("0.00|1500.00"));
}

void TestRealEstate::aTransferOfTitleSkipsOnlyTheSellersAmount()
{
    Office o;
    RecordValues r = o.sale();
    // Nothing is saved here: the rows are computed straight from the record, so the key can be any
    // fixed number.
    r.key = 7;
    r.set(QStringLiteral("SATANPESINATATMA"), QStringLiteral("E"));
    // A negative down payment stays a debit of -500 and is not turned into a credit of 500.
    r.set(QStringLiteral("SATANPESINAT"), -500.0);
    // The record is captured by reference, so the second call sees the changed payment form. Only
    // the deal rows are taken, not those of the commission, the bonuses or the service fee.
    const auto dealRows = [&r] {
        QStringList out;
        for (const accounts::PostingRow& p : RealEstatePosting::rows(r, {kCompany, QStringLiteral("ali"), kToday}).deal)
            out << QStringLiteral("%1|%2|%3|%4").arg(p.carikod, p.islemturu).arg(p.borc).arg(p.alacak);
        return out;
    };
    // The rows are compared in the order they are produced, without sorting. The seller's amount
    // comes first, which is why mid(1) below stands for everything but that row.
    const QStringList all{QStringLiteral("S1|C.Hareket|0|230000"), QStringLiteral("S1|Nakit|-500|0"),
                          QStringLiteral("B1|C.Hareket|250000|0"), QStringLiteral("B1|Nakit|0|5000")};
    QCOMPARE(dealRows(), all);
    r.set(QStringLiteral("ODEMESEKLI"), QStringLiteral("DEVİR"));
    QCOMPARE(dealRows(), all.mid(1));
}

void TestRealEstate::saveRefusesAtTheField_data()
{
    QTest::addColumn<QString>("column");
    // The column holds a QVariant, and Qt Test requires the exact type, so strings have to be
    // wrapped explicitly in the rows below.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "EMLAKADI" << QVariant() << "Emlak Adı Boş Olamaz.Lütfen Emlak Adı Giriniz";
    // An empty string instead of a null, so both forms of a missing value are covered by the rows
    // of this table.
    QTest::newRow("no code") << "EMLAKKODU" << QVariant(QString()) << "Emlak Kodu Boş Olamaz.Lütfen Emlak Kodu Giriniz";
    QTest::newRow("no kind") << "EMLAKTURU" << QVariant() << "Emlak Türü Olamaz.Lütfen Emlak Türü Giriniz";
    // Eleven characters, one over the limit of ten. This code has no card either, so the expected
    // message also shows that the length is checked before the card.
    QTest::newRow("seller code the ledger cannot keep")
        << "SATANCARIKODU" << QVariant(QStringLiteral("S1234567890"))
        << "Carı Kod En Fazla 10 Karakter Olabilir. Lütfen Daha Kısa Bir Carı Kod Giriniz";
    // The buyer's code is the one the contract prints look the card up by.
    QTest::newRow("buyer code the ledger cannot keep")
        << "ALANCARIKODU" << QVariant(QStringLiteral("ANADOLU YAPI"))
        << "Carı Kod En Fazla 10 Karakter Olabilir. Lütfen Daha Kısa Bir Carı Kod Giriniz";
    // Uses the third staff slot, which shows that the check is not limited to the first one.
    QTest::newRow("staff without a card")
        << "SATICIPERSONELKODU3" << QVariant(QStringLiteral("X9")) << "X9 Kodlu Personel Cari Kartı Yok";
    QTest::newRow("buyer without a card, not to be made")
        << "ALANCARIKODU" << QVariant(QStringLiteral("B9")) << "Bu Kodlu Alıcı Cari Kartı Yok";
}

void TestRealEstate::saveRefusesAtTheField()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Office o;
    RecordValues r = o.sale();
    // Spoils a single column of an otherwise valid sale, so the refusal can come only from that
    // column.
    r.set(column, value);
    const RecordOutcome outcome = o.book().save(r, true, {}, kToday);
    QCOMPARE(outcome.status, RecordOutcome::Status::Refused);
    QCOMPARE(outcome.message, message);
    // The outcome names the offending column as well as the message. The empty table and ledger
    // below show that the refusal came before anything was kept.
    QCOMPARE(outcome.field, column);
    QCOMPARE(o.count(QStringLiteral("EMLAKLAR")), 0);
    QCOMPARE(o.ledger(), QStringList{});
}

// The missing card is found first, then made by the save itself when the answers ask for it, and
// posted to at once.
void TestRealEstate::aSellerWithoutCardGetsOneWithTheSave()
{
    Office o;
    RecordValues r = o.sale();
    r.set(QStringLiteral("SATANCARIKODU"), QStringLiteral("S9"));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    RealEstateBook b = o.book();
    QCOMPARE(b.missingCard(r, Party::Seller), QStringLiteral("S9"));
    SaveAnswers answers;
    answers.createSeller = true;
    QVERIFY(b.save(r, true, answers, kToday).done());
    // Code, name and currency come from the record; the status, the kind of card and the country
    // are filled in by the card's creation.
    QCOMPARE(test::rowTexts(o.db, o.tr,
                            QStringLiteral("select carikod, firma_adi, hesapparabirimi, caridurumu, kayitturu, ulke "
                                           "from firmalar where carikod = 'S9'")),
             QStringList{QStringLiteral("S9|Satan Ahmet|TL|AKTİF|CARI KART|Türkiye")});
    // The new card carries the same balance S1 gets in the plain deal: 15000 commission against
    // 230000 owed.
    QCOMPARE(o.balance("S9"), QStringLiteral("15000.00|230000.00"));
    // The "+" button on a code that has a card now makes none.
    const RecordOutcome twice = b.createCard(r, Party::Seller, kToday);
    QCOMPARE(twice.message, RealEstateBook::kCardExists);
}

void TestRealEstate::aFailedCashRowLeavesNoRowOfTheRecord()
{
    Office o;
    // Firebird needs the exception to exist, committed, before a trigger can refer to it, so the
    // two statements are committed separately.
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    o.tr.commitWrites();
    // Makes any insert into KASA fail. The sale has a down payment, so its save has to reach that
    // table.
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR KASA BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    o.tr.commitWrites();
    RecordValues r = o.sale();
    // A seller without a card gives the save one more write to undo: the new card as well as the
    // record and its ledger rows.
    r.set(QStringLiteral("SATANCARIKODU"), QStringLiteral("S9"));
    SaveAnswers answers;
    answers.createSeller = true;
    bool failed = false;
    // The failure may come back as an outcome that is not done or as an exception; either will do,
    // since the test is about what remains in the database.
    try {
        failed = !o.book().save(r, true, answers, kToday).done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(o.count(QStringLiteral("EMLAKLAR")), 0);
    // The card created for the seller belongs to the same unit of work and must disappear with it.
    QCOMPARE(o.count(QStringLiteral("FIRMALAR where carikod = 'S9'")), 0);
    QCOMPARE(o.ledger(), QStringList{});
    QCOMPARE(o.balance("B1"), QStringLiteral("0.00|0.00"));
}

void TestRealEstate::removalTakesTheRecordAndEveryRowItPosted()
{
    Office o;
    RealEstateBook b = o.book();
    const RecordOutcome first = b.save(o.sale(), true, {}, kToday);
    // sale() is called again after the first save, so this is a second record with its own key and
    // the same amounts.
    const RecordOutcome second = b.save(o.sale(), true, {}, kToday);
    QVERIFY(first.done() && second.done());
    const QStringList ledgerBefore = o.ledger();
    QVERIFY(b.remove(first.key, kToday).done());
    QCOMPARE(o.count(QStringLiteral("EMLAKLAR")), 1);
    // The other record's rows stay, each once.
    QCOMPARE(o.ledger().size(), ledgerBefore.size() / 2);
    // Ledger rows are tied to their record by evrakkayitno, which makes this count independent of
    // their texts.
    QCOMPARE(o.count(QStringLiteral("CARI_HAREKET where evrakkayitno = %1").arg(first.key)), 0);
    QCOMPARE(o.count(QStringLiteral("KASA")), 1);
    // With both deals the buyer stood at 502360 and 10000; the removal takes one deal's share off
    // the card.
    QCOMPARE(o.balance("B1"), QStringLiteral("251180.00|5000.00"));
}

void TestRealEstate::theListHoldsTheCompanysRecordsAndTheUsersOwn()
{
    Office o;
    // Two users in one company and one of them in another, so that the filter on the company and
    // the filter on the user can be told apart.
    for (const auto& [company, user] : {std::pair{"01", "ali"}, std::pair{"01", "veli"}, std::pair{"02", "ali"}})
        test::insertRow(o.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCEMLAKLAR"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("KULLANICI"), QString::fromLatin1(user)}});
    // Runs the book's own statement with its parameters and narrows only the selected columns. The
    // replacement is case-sensitive and relies on the statement containing "select *"; otherwise
    // full rows would come back.
    const auto listed = [&o](const shell::Rights& rights) {
        const columns::ListStatement s = o.book(rights).list();
        return test::rowTexts(
            o.db, o.tr,
            QString(s.sql).replace(QStringLiteral("select *"), QStringLiteral("select sirketkodu, kullanici")),
            s.params);
    };
    // The last record entered comes first. The row of company 02 is absent even with full rights,
    // although it belongs to the same user.
    QCOMPARE(listed(shell::Rights::full()), (QStringList{QStringLiteral("01|veli"), QStringLiteral("01|ali")}));
    // With this right set to "E" the user sees only the records under his own name.
    QCOMPARE(listed(test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"))),
             QStringList{QStringLiteral("01|ali")});
}

// The district box offers every district once, alphabetically: a province's
// centre as "ADANA MERKEZ", a name two provinces share with its province.
void TestRealEstate::theDistrictListNamesEachCentreAndTellsSharedNamesApart()
{
    const QStringList districts = RealEstateBook::vocabulary(QStringLiteral("ILCE"));
    for (const char* name : {"ADANA MERKEZ", "ZONGULDAK MERKEZ", "ACIGÖL", "ALTINYAYLA/BURDUR", "ALTINYAYLA/SİVAS"})
        QVERIFY2(districts.contains(QString::fromUtf8(name)), name);
    // The bare names must be gone, since on their own they would not say which province is meant.
    QVERIFY(!districts.contains(QStringLiteral("MERKEZ")));
    QVERIFY(!districts.contains(QStringLiteral("ALTINYAYLA")));
    QVERIFY(districts.size() > 900);
    // removeDuplicates() changes the list it works on and returns how many entries it dropped,
    // hence the copy and the expected 0.
    QStringList once = districts;
    QCOMPARE(once.removeDuplicates(), 0);
    // Turkish order: "ÇAY" after "CİZRE", "İNEGÖL" after "IĞDIR MERKEZ", "ŞİLE" before "TARSUS".
    QVERIFY(districts.indexOf(QStringLiteral("ÇAY")) > districts.indexOf(QStringLiteral("CİZRE")));
    QVERIFY(districts.indexOf(QStringLiteral("İNEGÖL")) > districts.indexOf(QStringLiteral("IĞDIR MERKEZ")));
    // This is the comparison that plain character codes would get wrong: "Ş" has a higher code
    // than "T", so only Turkish sorting puts ŞİLE first.
    QVERIFY(districts.indexOf(QStringLiteral("ŞİLE")) < districts.indexOf(QStringLiteral("TARSUS")));
}

}  // namespace tst_realestate

// The class is declared with Q_OBJECT in a source file, so the generated moc file has to be
// included at the end, after the full declaration.
NORELSA_TEST_MAIN(tst_realestate, TestRealEstate)

#include "tst_realestate.moc"
