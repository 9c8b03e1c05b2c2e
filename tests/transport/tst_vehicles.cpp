// The vehicle register and the vehicle expenses without a window: a new
// vehicle's checks and its driver's card, the due-date warnings, and an
// expense's postings ("MRSF"), replaced by each save, with the vehicle's
// expense total kept in TL.

#include "database.h"
#include "expensebook.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "vehiclebook.h"

#include <QtTest>

namespace tst_vehicles {

using namespace nor;
using namespace nor::transport;
using columns::RecordValues;
using shell::RecordOutcome;

// Qt Test runs the private slots in declaration order and pairs a _data slot with its test by
// exact name, so renaming one without the other cuts the test off from its rows. The tests that
// need a database build their own Garage, so no test relies on rows left by another.
class TestVehicles : public QObject {
    Q_OBJECT
private slots:
    void aNewVehicleIsCheckedAndGetsItsDriversCard();
    void theDueDateWarnings_data();
    void theDueDateWarnings();
    void anExpensePostsByItsPayment_data();
    void anExpensePostsByItsPayment();
    void theVehiclesExpenseTotalIsKeptInTl();
};

namespace {

const QString& kCompany = test::kTestCompany;
// A fixed date handed to the books as today, so the expected results do not depend on the
// machine's clock.
const QDate kToday(2027, 3, 5);

// The shared starting point: one TL account S1, one cash box and a login. The members are
// initialised in the order they are declared, and db and tr are references into t, so t has to
// stay first and db has to come before tr.
struct Garage {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    Garage()
    {
        // S1 starts with no balance, so the bakiye read at the end of an expense test comes from
        // the postings alone.
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("S1"), QStringLiteral("Tamirci"), kCompany, card});
        // The company's only box, which takes an expense paid in cash.
        test::addCashBox(db);
    }
    // Gives one string per row, with the cells joined by "|" in the order of the select list.
    // Changing a select's columns therefore means changing the expected strings too.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

// Lays the listed columns over a base record. The base is taken by value, so the caller's record
// stays as it was, and columns not listed keep their base values, such as the key and defaults
// from newRecord. Column names go through fromLatin1 and must stay within Latin-1; Turkish text
// belongs in the values.
RecordValues values(const QList<std::pair<const char*, QVariant>>& list, RecordValues r = {})
{
    for (const auto& [c, v] : list) r.set(QString::fromLatin1(c), v);
    return r;
}

}  // namespace

void TestVehicles::aNewVehicleIsCheckedAndGetsItsDriversCard()
{
    Garage g;
    VehicleBook b(g.db, g.ctx, shell::Rights::full());
    RecordValues v = b.newRecord(b.nextKey(), kToday);
    // The proposed driver code is the letter Ş followed by the record's key, so key 7 would give
    // Ş7. Building it from v.key keeps the test independent of where numbering starts.
    QCOMPARE(v.text(QStringLiteral("SOFORCARIKOD")), QStringLiteral("Ş%1").arg(v.key));
    QCOMPARE(v.text(QStringLiteral("ARACDURUMU")), QStringLiteral("GALERİDE"));
    v = values({{"ARACCINSI", QStringLiteral("KAMYONET")},
                {"PLAKASI", QStringLiteral("34 KM 01")},
                {"SOFORCARIUNVAN", QStringLiteral("Ahmet")}},
               v);
    // A KAMYONET without KASATIPI is refused, and the outcome names both the message and the
    // column at fault. The same record and key are then completed and saved.
    const RecordOutcome refused = b.save(v, true, true, kToday);
    QCOMPARE(refused.message, QStringLiteral("Kasa Tipi Boş Olamaz."));
    QCOMPARE(refused.field, QStringLiteral("KASATIPI"));
    v.set(QStringLiteral("KASATIPI"), QStringLiteral("ACIK KASA"));
    QVERIFY(b.save(v, true, true, kToday).done());
    // The plate becomes the card's first name and the driver's name its second. S1 begins with a
    // plain S, so it is not expected among the rows.
    QCOMPARE(g.rows(QStringLiteral("select carikod, firma_adi, firma_adi2, kayitturu from firmalar where carikod "
                                   "starting with 'Ş'")),
             QStringList{QStringLiteral("Ş%1|34 KM 01|Ahmet|ŞOFÖR").arg(v.key)});

    // A lorry-tractor needs no body type; the same plate is said, and saved all the same.
    RecordValues second = values({{"ARACCINSI", QStringLiteral("TIR")}, {"PLAKASI", QStringLiteral("34 KM 01")}},
                                 b.newRecord(b.nextKey(), kToday));
    // The outcome can be done and still carry a notice, so both are checked. The double space in
    // the notice is part of the compared text.
    const RecordOutcome saved = b.save(second, true, false, kToday);
    QVERIFY(saved.done());
    QCOMPARE(saved.notice, QStringLiteral("Bu  PLAKA ile Kayıtlı ARAC Var"));
    // A driver code some card has already refuses the save: nothing is written.
    RecordValues third = values({{"SOFORCARIKOD", QStringLiteral("S1")}, {"SOFORCARIUNVAN", QStringLiteral("Veli")}},
                                b.newRecord(b.nextKey(), kToday));
    // S1 is the account the Garage opened, which makes the code a duplicate.
    QCOMPARE(b.save(third, true, true, kToday).field, QStringLiteral("SOFORCARIKOD"));
    // Two rows are the first and second vehicles; either refused save leaving a row behind would
    // raise the count.
    QCOMPARE(g.rows(QStringLiteral("select count(*) from araclar")), QStringList{QStringLiteral("2")});
}

void TestVehicles::theDueDateWarnings_data()
{
    QTest::addColumn<int>("ends");  // days from today
    QTest::addColumn<int>("ahead");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("portfolio");
    QTest::addColumn<bool>("shown");
    // With ahead at 0 the limit is today itself: an end on 4 or 5 March warns, one on 6 March does
    // not.
    QTest::newRow("ended yesterday") << -1 << 0 << QString() << QString() << true;
    QTest::newRow("ends today") << 0 << 0 << QString() << QString() << true;
    QTest::newRow("ends tomorrow") << 1 << 0 << QString() << QString() << false;
    // The end falls on 25 March and the 30 days reach to 4 April, so it warns before the date has
    // passed, with the same text as an expired one.
    QTest::newRow("within the days ahead") << 20 << 30 << QString() << QString() << true;
    // A sold vehicle no longer warns, unless its portfolio is KIRALIK as in the next row; both
    // have the same expired date, so only the portfolio decides.
    QTest::newRow("sold") << -1 << 0 << QStringLiteral("SATILDI") << QStringLiteral("2.EL") << false;
    QTest::newRow("sold, a rental") << -1 << 0 << QStringLiteral("SATILDI") << QStringLiteral("KIRALIK") << true;
}

void TestVehicles::theDueDateWarnings()
{
    QFETCH(int, ends);
    QFETCH(int, ahead);
    QFETCH(QString, state);
    QFETCH(QString, portfolio);
    QFETCH(bool, shown);
    // Only one due date is filled in, so the result is either that single warning or an empty
    // list. No database is needed, as dueWarnings is called on the class.
    const RecordValues v = values({{"SMUAYENEBITTARIHI", QDateTime(kToday.addDays(ends), QTime(0, 0))},
                                   {"ARACDURUMU", state},
                                   {"ARACPORTFOYTURU", portfolio}});
    QCOMPARE(VehicleBook::dueWarnings(v, ahead, kToday),
             shown ? QStringList{QStringLiteral("Muayene Tarihi Geçmiş")} : QStringList{});
}

void TestVehicles::anExpensePostsByItsPayment_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("cash");
    // The supplier's credit, shared by the three cases that post: borc 0.00, alacak 250.00, and a
    // description made of the expense type and the plate.
    const QString credit = QStringLiteral("S1|C.Hareket|0.00|250.00|MRSF|TAMİR 34 KM 01");
    // Only KAPALI together with NAKIT adds the balancing debit and the cash box row. Changing
    // either one, as the next two rows do, leaves the credit alone.
    QTest::newRow("paid at once in cash")
        << QStringLiteral("KAPALI") << QStringLiteral("NAKIT") << QString()
        << QStringList{credit, QStringLiteral("S1|Nakit|250.00|0.00|MRSF|Kapalı Masraf Girişi")}
        << QStringList{QStringLiteral("KASA|Gider|Nakit|250.00|MRSF")};
    QTest::newRow("on account") << QStringLiteral("ACIK") << QStringLiteral("NAKIT") << QString() << QStringList{credit}
                                << QStringList{};
    QTest::newRow("paid by cheque") << QStringLiteral("KAPALI") << QStringLiteral("ÇEK") << QString()
                                    << QStringList{credit} << QStringList{};
    // Form and means match the cash case, so the empty lists show that OZELKOD1 by itself stops
    // the postings.
    QTest::newRow("a transport job's") << QStringLiteral("KAPALI") << QStringLiteral("NAKIT")
                                       << QStringLiteral("NAKLİYEDEN") << QStringList{} << QStringList{};
}

void TestVehicles::anExpensePostsByItsPayment()
{
    QFETCH(QString, form);
    QFETCH(QString, means);
    QFETCH(QString, special);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, cash);
    Garage g;
    ExpenseBook b(g.db, g.ctx, shell::Rights::full());
    RecordValues e = b.newRecord(b.nextKey(), kToday);
    e = values({{"CARIKOD", QStringLiteral("S1")},
                {"CARIUNVAN", QStringLiteral("Tamirci")},
                {"MASRAFTURU", QStringLiteral("TAMİR")},
                {"ARACPLAKASI", QStringLiteral("34 KM 01")},
                {"ARACNO", 1.0},
                {"TUTAR", 250.0},
                {"ODEMESEKLI", form},
                {"ODEMETURU", means},
                {"OZELKOD1", special}},
               e);
    // A new expense needs its type first.
    QCOMPARE(b.save(values({{"MASRAFTURU", QString()}}, e), true, kToday).message,
             QStringLiteral("Masraf Türü Boş Olamaz"));
    QVERIFY(b.save(e, true, kToday).done());
    // Saved twice: one set of rows.
    QVERIFY(b.save(b.read(e.key), false, kToday).done());
    // If the second save added rows instead of replacing them, the on-account case would show two
    // credits here and not one.
    QCOMPARE(g.rows(QStringLiteral("select carikod, islemturu, borc, alacak, evrakcinsi, aciklama from cari_hareket "
                                   "order by kayitno")),
             ledger);
    QCOMPARE(g.rows(QStringLiteral("select kasaadi, islemturu, islemcinsi, tutar, evrakturu from kasa")), cash);
    // The balance is borc less alacak: the credit alone gives 0 - 250 = -250.00, while credit and
    // payment together, or no rows at all, give 0.00.
    QCOMPARE(g.rows(QStringLiteral("select bakiye from firmalar where carikod = 'S1'")),
             QStringList{ledger.size() == 1 ? QStringLiteral("-250.00") : QStringLiteral("0.00")});
}

void TestVehicles::theVehiclesExpenseTotalIsKeptInTl()
{
    Garage g;
    // The row is inserted directly, with the total starting at 0, and the returned key is what
    // ties each expense to this vehicle through ARACNO.
    const qint64 vehicle =
        test::insertRow(g.db, QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCARAC"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("PLAKASI"), QStringLiteral("34 KM 01")},
                         {QStringLiteral("MASRAFTOPLAMI"), 0.0}});
    ExpenseBook b(g.db, g.ctx, shell::Rights::full());
    // The EURO expense sits between two TL ones, so the total has to go on correctly after one
    // that is left out.
    for (const auto& [amount, currency] : {std::pair{100.0, "TL"}, std::pair{50.0, "EURO"}, std::pair{30.0, "TL"}}) {
        const RecordValues e = values({{"CARIKOD", QStringLiteral("S1")},
                                       {"MASRAFTURU", QStringLiteral("PARK")},
                                       {"ARACPLAKASI", QStringLiteral("34 KM 01")},
                                       {"ARACNO", static_cast<double>(vehicle)},
                                       {"TUTAR", amount},
                                       {"PARABIRIMI", QString::fromLatin1(currency)}},
                                      b.newRecord(b.nextKey(), kToday));
        QVERIFY(b.save(e, true, kToday).done());
    }
    // 100 + 30 = 130; the 50 EURO is neither added as it stands nor converted.
    QCOMPARE(g.rows(QStringLiteral("select masraftoplami from araclar")), QStringList{QStringLiteral("130.00")});
    // The ledger keeps each expense in its own currency.
    QCOMPARE(g.rows(QStringLiteral("select alacak, parabirimi from cari_hareket order by kayitno")),
             (QStringList{QStringLiteral("100.00|TL"), QStringLiteral("50.00|EURO"), QStringLiteral("30.00|TL")}));
}

}  // namespace tst_vehicles

// The macro stands outside the namespace, so it is given both names. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
NORELSA_TEST_GUILESS_MAIN(tst_vehicles, TestVehicles)

#include "tst_vehicles.moc"
