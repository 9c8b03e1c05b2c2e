// The payroll: the gross-to-net computation as a table of hand-computed
// cases, the payroll parameters, the personnel card's save checks, a
// payroll's save with its account row, the copy to another period and the
// personnel report's bulk posting.

#include "accountbalance.h"
#include "applicants.h"
#include "database.h"
#include "decimal.h"
#include "frameparameters.h"
#include "ledgerposting.h"
#include "messages.h"
#include "payrollbook.h"
#include "payrollcalculation.h"
#include "payrollparameters.h"
#include "personnelcards.h"
#include "personnelrecords.h"
#include "personnelreports.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_payroll {

using namespace nor;
using namespace nor::personnel;
using columns::RecordValues;

namespace {

const QString& kCompany = test::kTestCompany;

/// The default rates of the payroll parameters, for a given daily wage, days and hazard class.
PayrollInput defaults(double dailyWage, double days, double hazardClass)
{
    // The rates are fractions (0.14 is 14 %), while allowanceBasePercent is a whole percentage: 50
    // gives the allowance base 886.5 × 12 × 50 / 100 = 5319. No employer premium rate is set here,
    // because the computation derives it from the hazard class. A test that needs another value
    // changes the returned copy.
    PayrollInput in;
    in.dailyWage = dailyWage;
    in.days = days;
    in.hazardClass = hazardClass;
    in.allowanceBasePercent = 50;
    in.employeeRate = 0.14;
    in.unemploymentEmployeeRate = 0.01;
    in.unemploymentEmployerRate = 0.02;
    in.incomeTaxRate = 0.15;
    in.allowanceRate = 0.15;
    in.stampRate = 0.0066;
    return in;
}

/// A payroll's amounts are kept unrounded: they agree with hand figures to far below a kuruş.
bool near(double a, double b)
{
    // The tolerance takes up the binary rounding of sums such as 124.11 + 8.87, yet a difference
    // of a hundredth of a kuruş (0.0001) still fails.
    return std::abs(a - b) < 1e-9;
}

// A database, its default transaction and a login for one test. Members are initialised in the
// order they are declared, and db and tr refer into t, so t must stay first. Tests that touch the
// database create their own Fixture and so start without rows left by another test.
struct Fixture {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext login = test::login(QStringLiteral("ayse"));

    // A new book is built for each call, so what passes from one step to the next is the row and
    // the database, not the book. The fixed default day makes the expected period 03-2011 whatever
    // the real date is; a test of another period passes its own day.
    PayrollBook book(const PayrollParameters& p = PayrollParameters::defaults(), QDate today = QDate(2011, 3, 15))
    {
        return PayrollBook(db, tr, login, shell::Rights::full(), p, today);
    }
    PersonnelCards cards() { return PersonnelCards(db, tr, login, shell::Rights::full()); }

    /// A saved personnel card of the code, posting to the account code.
    RecordValues card(const QString& code, const QString& account, const QString& company = test::kTestCompany)
    {
        RecordValues c;
        // The company is changed in a copy of the login, so a card made for company 02 leaves the
        // fixture's own login, and the books built from it later, in the test company.
        shell::LoginContext other = login;
        other.aktifsirketkodu = company;
        PersonnelCards in(db, tr, other, shell::Rights::full());
        // On failure QVERIFY executes a plain return, which does not compile in a function that
        // returns a value; the void lambda gives it a place to return from. A failure therefore
        // leaves the lambda but not this helper: the test is marked failed and the remaining lines
        // still run.
        [&] { QVERIFY(in.newCard({}, PayrollParameters::defaults(), c).done()); }();
        c.set(QStringLiteral("UYENO"), code);
        c.set(QStringLiteral("ADSOYAD"), QStringLiteral("Personel ") + code);
        c.set(QStringLiteral("CARIKODU"), account);
        [&] { QVERIFY(in.save(c, true).done()); }();
        return c;
    }

    /// A new payroll of the card, computed, not yet saved.
    RecordValues payroll(const RecordValues& card, PayrollBook b)
    {
        // The order matters. newRow fills the period and the defaults, takeEmployee then lays the
        // card's data over them, and the computation comes last because it reads the daily wage
        // and the days from the row. The saves in the tests expect the net to be in the row
        // already.
        RecordValues row;
        [&] { QVERIFY(b.newRow(row).done()); }();
        PayrollBook::takeEmployee(row, card);
        [&] { QVERIFY(computePayrollRow(row, PayrollParameters::defaults(), false).ok()); }();
        return row;
    }

    // The test company's account rows in the order they were inserted, each as one text with its
    // cells joined by "|" and a null shown as <null>. The extra condition is pasted between the
    // where clause and the order by, so it must begin with " and ".
    QStringList ledger(const QString& extra = {})
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, evrakno, islemturu, evrakcinsi, ozelkod1, borc, alacak, "
                                             "evrakkayitno from cari_hareket where sirketkodu = :c") +
                                  extra + QStringLiteral(" order by kayitno"),
                              {{QStringLiteral("c"), kCompany}}, test::CellText::Days);
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data first, to
// supply the rows for the slot of the same name without the ending. Renaming one of a pair without
// the other leaves the test without its data.
class TestPayroll : public QObject {
    Q_OBJECT
private slots:
    void computation_data();
    void computation();
    void computation_keepsATypedAllowanceAndCapsItAtTheTax();
    void payslipOfARowStoredUnrounded_listedDeductionsMissedTheirTotal_data();
    void payslipOfARowStoredUnrounded_listedDeductionsMissedTheirTotal();
    void computation_refusesAMinimumWageThatIsNoNumberAndWritesNothing();
    void computation_leavesMealAndTravelOutOfTheBasesWhenParameter33IsNotE();
    void parameters_loadedOnAnEmptyTableAreThe34RowsAndANewCardTakesTheMinimumWage();
    void emptyOrMissingParameters_gaveTheBuiltInDefaults();
    void cardSave_checksCodeNameAndUseInOrder_data();
    void cardSave_checksCodeNameAndUseInOrder();
    void newPayroll_periodFollowsParameters6_23And26_data();
    void newPayroll_periodFollowsParameters6_23And26();
    void payrollSavedTwice_keepsOneAccountRowAndTheManualRows();
    void payrollPostingRefused_leavesNoPayroll();
    void payrollRemoved_takesItsAccountRowAlong();
    void copyToAnotherPeriod_makesOnePayrollAndOneAccountRowPerListedPayroll();
    void bulkPosting_postsToTheCardsAccountsAndChecksTheAmountFirst();
    void applicantSave_needsANameAndKeepsTheMilitaryLetter();
};

// The 30-day case by hand: gross 29.55 × 30 = 886.50; premium 14 % = 124.11; unemployment 8.865,
// rounded to 8.87; tax base 886.50 - 124.11 - 8.87 = 753.52; tax 15 % = 113.03; allowance 5319 ×
// 0.15 / 12 = 66.49; tax payable 46.54; stamp 5.85. The net is 886.50 - 124.11 - 8.87 - 46.54 -
// 5.85 = 701.13: the allowance counts in the deductions total but is not taken off the net.
void TestPayroll::computation_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("hazardClass");
    QTest::addColumn<QList<double>>("expected");
    // gross, employer rate, employee premium, employer premium, unemployment employee and employer,
    // tax base, income tax, allowance base, allowance, tax payable, stamp, deductions, net.
    // Each amount to the kuruş as the payslip prints it, each step reading the
    // amounts before it rounded: the deductions 124.11 + 8.87 + 46.54 + 5.85 +
    // 66.49 add up to their total, and the net is what they leave.
    QTest::newRow("30 days, class 1") << 30.0 << 1.0
                                      << QList<double>{886.5,  0.195, 124.11, 172.87, 8.87, 17.73,  753.52,
                                                       113.03, 5319,  66.49,  46.54,  5.85, 251.86, 701.13};
    // The allowance base comes from the minimum wage and not from the days, so it stays 5319 and
    // would again give 66.49. The tax is just 251.17 × 0.15 = 37.68, so the allowance stops there
    // and the tax payable is 0. Net: 295.50 - 41.37 - 2.96 - 1.95 = 249.22.
    QTest::newRow("10 days, allowance capped at the tax")
        << 10.0 << 1.0
        << QList<double>{295.5, 0.195, 41.37, 57.62, 2.96, 5.91, 251.17, 37.68, 5319, 37.68, 0.0, 1.95, 83.96, 249.22};
    // The hazard class moves the employer's side alone: the rate becomes 0.20 and the premium
    // 886.50 × 0.20 = 177.30, while the employee's figures and the net equal those of class 1.
    QTest::newRow("class 2") << 30.0 << 2.0 << QList<double>{886.5,  0.20, 124.11, 177.3, 8.87, 17.73,  753.52,
                                                             113.03, 5319, 66.49,  46.54, 5.85, 251.86, 701.13};
    // Class 4 has the rate 0.21, which is 0.005 a class above the 0.195 of class 1. The premium
    // 186.165 lies exactly between two kuruş and is expected to round up to 186.17.
    QTest::newRow("class 4") << 30.0 << 4.0 << QList<double>{886.5,  0.21, 124.11, 186.17, 8.87, 17.73,  753.52,
                                                             113.03, 5319, 66.49,  46.54,  5.85, 251.86, 701.13};
}

void TestPayroll::computation()
{
    QFETCH(double, days);
    QFETCH(double, hazardClass);
    QFETCH(QList<double>, expected);
    // The wage of 29.55 over 30 days equals the default minimum wage of 886.50, so the allowance
    // base of 5319 can be checked against the same monthly figure.
    const PayrollComputation c = computePayroll(defaults(29.55, days, hazardClass), PayrollParameters::defaults());
    QVERIFY2(c.ok(), qPrintable(c.error));
    // The figures may be dereferenced here because the QVERIFY2 above has already left the test if
    // the computation was refused.
    const PayrollFigures& f = *c.figures;
    // The figures are matched to the expected list by position alone. A figure inserted here has
    // to go to the same place in every data row, or the ones after it are compared with the wrong
    // amounts.
    const QList<double> got{f.gross,
                            f.employerRate,
                            f.employeePremium,
                            f.employerPremium,
                            f.unemploymentEmployee,
                            f.unemploymentEmployer,
                            f.taxBase,
                            f.incomeTax,
                            f.allowanceBase,
                            f.allowance,
                            f.taxPayable,
                            f.stamp,
                            f.deductions,
                            f.net};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(
            near(got.at(i), expected.at(i)),
            qPrintable(
                QStringLiteral("figure %1: %2 instead of %3").arg(i).arg(got.at(i), 0, 'f', 8).arg(expected.at(i))));
    // The two totals are not in the table. They are checked against their own rounded parts, so a
    // total rounded separately from the unrounded amounts would show up here, as 172.8675 and
    // 8.865 do not end on a kuruş.
    QVERIFY(near(f.premiumTotal, f.employeePremium + f.employerPremium));
    QVERIFY(near(f.unemploymentTotal, f.unemploymentEmployee + f.unemploymentEmployer));
    // With no meal or travel days in the input, the earnings are the wage alone.
    QVERIFY(near(f.earnings, f.gross));
}

// A typed allowance replaces the computed 66.49 but stays under the same cap. With 50.00 the tax
// payable is 113.03 - 50.00 = 63.03; with 500.00 the allowance is cut to the tax of 113.03.
void TestPayroll::computation_keepsATypedAllowanceAndCapsItAtTheTax()
{
    PayrollInput in = defaults(29.55, 30, 1);
    in.typedAllowance = 50.0;
    PayrollComputation c = computePayroll(in, PayrollParameters::defaults());
    QVERIFY(near(c.figures->allowance, 50.0));
    QVERIFY(near(c.figures->taxPayable, 63.03));
    // Above the tax, whatever the days: the tax payable is never below zero.
    in.typedAllowance = 500.0;
    c = computePayroll(in, PayrollParameters::defaults());
    QVERIFY(near(c.figures->allowance, 113.03));
    QVERIFY(near(c.figures->taxPayable, 0.0));
    // With no tax left to pay, the net loses just the premium, the unemployment share and the
    // stamp: 886.50 - 138.83 = 747.67.
    QVERIFY(near(c.figures->net, 886.5 - (124.11 + 8.87 + 5.85)));
}

// Rounding the stored total by itself gives 251.85465 → 251.85, while the parts rounded one by one
// add up to 251.86. The payslip has to show the second figure, so that a reader who adds up the
// printed lines arrives at the printed total.
void TestPayroll::payslipOfARowStoredUnrounded_listedDeductionsMissedTheirTotal_data()
{
    QTest::addColumn<double>("storedNet");
    QTest::addColumn<double>("printedDeductions");
    QTest::addColumn<double>("printedNet");
    // 124,11 + 8,87 + 46,54 + 5,85 + 66,49 printed under a total of 251,85 and a net of 701,13.
    QTest::newRow("computed") << 701.13285 << 251.86 << 701.13;
    // A net that differs from the computed one was entered by the user and must be printed as it
    // stands; the deductions are still summed from their own lines.
    QTest::newRow("net typed by hand") << 690.0 << 251.86 << 690.0;
}

void TestPayroll::payslipOfARowStoredUnrounded_listedDeductionsMissedTheirTotal()
{
    QFETCH(double, storedNet);
    QFETCH(double, printedDeductions);
    QFETCH(double, printedNet);
    // The row as the computation stored it before amounts were rounded.
    RecordValues row;
    // These are the amounts at full precision, such as 8.865 and 113.02875. The overtime column is
    // left out on purpose, since its absence is what the last checks rely on.
    const std::pair<const char*, double> stored[] = {{"AYLIKUCRETI", 886.5},
                                                     {"AYLIKUCRETLERTOPLAMI", 886.5},
                                                     {"SIGORTAPRIMINEESASKAZANC", 886.5},
                                                     {"SIGPRIMISCITUTARI", 124.11},
                                                     {"SIGPRIMISVERENTUTARI", 172.8675},
                                                     {"SIGORTAPRIMITOPLAMI", 296.9775},
                                                     {"ISSKSIGPRIMISCITUTARI", 8.865},
                                                     {"ISSKSIGPRIMISVERENTUTARI", 17.73},
                                                     {"ISSKSIGORTAPRIMITOPLAMI", 26.595},
                                                     {"GELIRVERSIGIMATRAHI", 753.525},
                                                     {"GELIRVERGISITUTARI", 113.02875},
                                                     {"ASGARIGECIMINDIRIMMATRAHI", 5319},
                                                     {"ASGARIGECIMINDIRIMITUTARI", 66.4875},
                                                     {"ODENECEKGELIRVERGISI", 46.54125},
                                                     {"DAMGAVERGISITUTARI", 5.8509},
                                                     {"KESINTILETTOPLAMI", 251.85465},
                                                     {"SIGPRIMISVERENORANI", 0.195}};
    for (const auto& [column, value] : stored) row.set(QString::fromLatin1(column), value);
    row.set(QStringLiteral("TEDIYEEDILECEKUCRET"), storedNet);
    // The row is changed in place. The checks below read the printed amounts from the same row and
    // no longer the stored ones.
    payrollAsPrinted(row);
    const auto printed = [&row](const char* column) { return row.number(QString::fromLatin1(column)); };
    QCOMPARE(printed("KESINTILETTOPLAMI"), printedDeductions);
    // The comparison is made in kuruş after each part is converted: 12411 + 887 + 4654 + 585 +
    // 6649 = 25186.
    QCOMPARE(toKurus(printed("KESINTILETTOPLAMI")),
             toKurus(printed("SIGPRIMISCITUTARI")) + toKurus(printed("ISSKSIGPRIMISCITUTARI")) +
                 toKurus(printed("ODENECEKGELIRVERGISI")) + toKurus(printed("DAMGAVERGISITUTARI")) +
                 toKurus(printed("ASGARIGECIMINDIRIMITUTARI")));
    QCOMPARE(printed("TEDIYEEDILECEKUCRET"), printedNet);
    // The premium total has to agree with its printed parts as well: 124.11 + 172.87 = 296.98.
    QCOMPARE(printed("SIGORTAPRIMITOPLAMI"), 296.98);
    // A rate is not an amount of money. Rounded to two decimals like the others, 0.195 would no
    // longer be the rate that gives 172.87.
    QCOMPARE(printed("SIGPRIMISVERENORANI"), 0.195);
    // No overtime entered: the payslip prints the 0 the computation counted, not a blank.
    QVERIFY(!row.values.value(QStringLiteral("FAZLAMESAITUTARI")).isNull());
    QCOMPARE(printed("FAZLAMESAITUTARI"), 0.0);
}

// A refusal must leave the row exactly as it was, so that a failed computation cannot mix new
// figures with old ones on the screen or in a later save.
void TestPayroll::computation_refusesAMinimumWageThatIsNoNumberAndWritesNothing()
{
    QStringList values;
    for (int i = 1; i <= PayrollParameters::kCount; ++i) values << QString();
    // Parameter numbers count from 1 and the list from 0, hence the - 1. The text "abc" stands in
    // the one parameter the allowance base cannot do without.
    values[PayrollParameters::MinimumWage - 1] = QStringLiteral("abc");
    const PayrollParameters parameters(values);
    RecordValues row;
    row.set(QStringLiteral("YEVMIYESI"), 29.55);
    row.set(QStringLiteral("AYLIKCALISILANGUNSAYISI"), 30.0);
    // The value differs on purpose from the 29.55 × 30 = 886.50 that the computation would write,
    // so a wage written before the refusal would make the comparison with the copy fail.
    row.set(QStringLiteral("AYLIKUCRETI"), 1000.0);
    const RecordValues before = row;
    const PayrollRowOutcome outcome = computePayrollRow(row, parameters, false);
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.contains(QStringLiteral("07-Asgari Maaş Tutarı")), qPrintable(outcome.error));
    QCOMPARE(row.values, before.values);
    // A rate that is no number is refused by its field, nothing written either.
    row.set(QStringLiteral("GELIRVERGISIORANI"), QStringLiteral("%15"));
    const PayrollRowOutcome rate = computePayrollRow(row, PayrollParameters::defaults(), false);
    QCOMPARE(rate.field, QStringLiteral("GELIRVERGISIORANI"));
    QVERIFY(!row.has(QStringLiteral("TEDIYEEDILECEKUCRET")));
}

// The same input is computed twice, with the meal and travel money first outside and then inside
// the bases. The 20 days give 20 × 5 = 100 for meals and 20 × 3 = 60 for travel.
void TestPayroll::computation_leavesMealAndTravelOutOfTheBasesWhenParameter33IsNotE()
{
    PayrollInput in = defaults(29.55, 30, 1);
    in.mealTravelDays = 20;
    in.mealPerDay = 5;
    in.travelPerDay = 3;
    QStringList values;
    for (int i = 1; i <= PayrollParameters::kCount; ++i) values << QString();
    // Every other parameter stays empty, so the minimum wage must be given here or the computation
    // would refuse. It is written with a decimal comma, the way the parameter rows store it.
    values[PayrollParameters::MinimumWage - 1] = QStringLiteral("886,50");
    values[PayrollParameters::MealTravelInBase - 1] = QStringLiteral("H");
    const PayrollComputation outside = computePayroll(in, PayrollParameters(values));
    // The premiums and taxes of the wage alone; meal (100) and travel (60) paid beside the net.
    QVERIFY(near(outside.figures->earnings, 886.5 + 160));
    QVERIFY(near(outside.figures->premiumBase, 886.5));
    QVERIFY(near(outside.figures->net, 701.13 + 160));
    // The defaults count meal and travel in, so premiums are taken from 1046.50 instead of 886.50.
    // The earnings are equal in both cases, which is why the net has to come out lower.
    const PayrollComputation inside = computePayroll(in, PayrollParameters::defaults());
    QVERIFY(near(inside.figures->premiumBase, 886.5 + 160));
    QVERIFY(inside.figures->net < outside.figures->net);
}

void TestPayroll::parameters_loadedOnAnEmptyTableAreThe34RowsAndANewCardTakesTheMinimumWage()
{
    Fixture f;
    RecordedMessages messages;
    // Seeding writes the definitions as rows of the parameter table and reports through the
    // message object. The recording one keeps the text for the check below instead of showing it.
    QVERIFY(shell::WindowParameters(f.db, f.tr)
                .seed(PayrollParameters::kWindowKey, PayrollParameters::definitions(), messages));
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Parametreler Başarıyla Yüklendi.")});
    const QStringList rows = test::rowTexts(
        f.db, f.tr,
        QStringLiteral("select parametreadi, parametredegeri from formparemetreleri where formadi = 'bodro' and "
                       "sirketkodu = 'SISTEM' order by kayitno"));
    // Sorted by kayitno, the rows come in the order of the definitions. Code elsewhere addresses
    // parameters by that number, so index 6 has to be parameter 07 and index 33 parameter 34.
    QCOMPARE(rows.size(), 34);
    QCOMPARE(rows.at(6), QStringLiteral("07-Asgari Maaş Tutarı|886,50"));
    QCOMPARE(rows.at(33), QStringLiteral("34-Şantiye Eklentisi|H"));

    const PayrollParameters loaded = PayrollParameters::load(f.db, f.tr);
    // The employer's title is typed into the row's description: none yet.
    QCOMPARE(loaded.text(PayrollParameters::EmployerTitle), QString());
    // Opened without an account, the card takes its own record number as its code, and the wage
    // and rates come from the loaded parameters. An empty parameter, like the employer's title,
    // sets no field at all.
    RecordValues card;
    QVERIFY(f.cards().newCard({}, loaded, card).done());
    QCOMPARE(card.number(QStringLiteral("AYLIKGELIR")), 886.5);
    QCOMPARE(card.number(QStringLiteral("SIGPRIMISCIORANI")), 0.14);
    QCOMPARE(card.text(QStringLiteral("UYENO")), QString::number(card.key));
    QVERIFY(!card.has(QStringLiteral("ISVERENUNVANI")));
    // Opened for an account, the card takes its code, number and title.
    RecordValues forAccount;
    QVERIFY(f.cards().newCard({QStringLiteral("C7"), 7, QStringLiteral("Ali Veli")}, loaded, forAccount).done());
    QCOMPARE(forAccount.text(QStringLiteral("UYENO")), QStringLiteral("C7"));
    QCOMPARE(forAccount.number(QStringLiteral("FIRMA_KODU")), 7.0);
    QCOMPARE(forAccount.text(QStringLiteral("ADSOYAD")), QStringLiteral("Ali Veli"));
}

// The rule checked here is that a missing or emptied parameter leaves its field unset; the
// built-in defaults are not put in its place. A default filled in silently would hide from the
// user that a rate was never entered.
void TestPayroll::emptyOrMissingParameters_gaveTheBuiltInDefaults()
{
    Fixture f;
    // No rows at all: a new card starts with its payroll fields empty.
    const PayrollParameters none = PayrollParameters::load(f.db, f.tr);
    QCOMPARE(none.text(PayrollParameters::MinimumWage), QString());
    RecordValues card;
    QVERIFY(f.cards().newCard({}, none, card).done());
    for (const char* column : {"AYLIKGELIR", "YEVMIYESI", "SIGPRIMISCIORANI", "DAMGAVERGISIORANI", "CINSIYET"})
        QVERIFY2(!card.has(QString::fromLatin1(column)), column);
    QCOMPARE(card.number(QStringLiteral("FIRMA_KODU")), 0.0);

    // Stored rows with one value emptied: that field alone stays empty.
    RecordedMessages messages;
    QVERIFY(shell::WindowParameters(f.db, f.tr)
                .seed(PayrollParameters::kWindowKey, PayrollParameters::definitions(), messages));
    // Two values are emptied while their rows remain, which is a different case from the empty
    // table above. The employer's rate is left alone and must still arrive as 0.195.
    f.db.executeImmediate(
        f.tr, QStringLiteral("update formparemetreleri set parametredegeri = '' where formadi = 'bodro' and "
                             "parametreadi in ('15-Sig.Prim İşçi Oranı', '07-Asgari Maaş Tutarı')"));
    const PayrollParameters some = PayrollParameters::load(f.db, f.tr);
    RecordValues second;
    QVERIFY(f.cards().newCard({}, some, second).done());
    QVERIFY(!second.has(QStringLiteral("SIGPRIMISCIORANI")));
    QVERIFY(!second.has(QStringLiteral("AYLIKGELIR")));
    QCOMPARE(second.number(QStringLiteral("SIGPRIMISVERENORANI")), 0.195);

    // The computation has no minimum wage to build the allowance base on: it refuses.
    RecordValues row;
    // The wage and the days are both given, so the refusal can come only from the emptied minimum
    // wage, and the message must name that parameter.
    row.set(QStringLiteral("YEVMIYESI"), 29.55);
    row.set(QStringLiteral("AYLIKCALISILANGUNSAYISI"), 30.0);
    const PayrollRowOutcome outcome = computePayrollRow(row, some, false);
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.contains(QStringLiteral("07-Asgari Maaş Tutarı")), qPrintable(outcome.error));
}

// The rows fix the order of the checks. With both code and name missing, the message about the
// code wins; a name of two blanks counts as empty; a used code is reported once a name is there.
// An empty refusal means that the save must succeed.
void TestPayroll::cardSave_checksCodeNameAndUseInOrder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no code, no name") << QString() << QString() << PersonnelCards::kCodeEmpty;
    QTest::newRow("no name") << QStringLiteral("P9") << QStringLiteral("  ") << PersonnelCards::kNameEmpty;
    QTest::newRow("code used in the company")
        << QStringLiteral("P1") << QStringLiteral("Yeni") << PersonnelCards::kCodeUsed;
    QTest::newRow("code used in another company only") << QStringLiteral("Q1") << QStringLiteral("Yeni") << QString();
}

void TestPayroll::cardSave_checksCodeNameAndUseInOrder()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Fixture f;
    f.card(QStringLiteral("P1"), QStringLiteral("C1"));
    // Q1 is taken in company 02 only. Saving it in the test company must work, because a code has
    // to be unique within its company and not across all of them.
    f.card(QStringLiteral("Q1"), QStringLiteral("C2"), QStringLiteral("02"));
    RecordValues card;
    QVERIFY(f.cards().newCard({}, PayrollParameters::defaults(), card).done());
    card.set(QStringLiteral("UYENO"), code);
    card.set(QStringLiteral("ADSOYAD"), name);
    // Counted after newCard and over all companies, so the difference at the end is due to the
    // save alone: one row more if it was accepted, none if it was refused.
    const qint64 before = Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from ekbilgi")).toLongLong();
    const shell::RecordOutcome saved = f.cards().save(card, true);
    QCOMPARE(saved.message, refusal);
    QCOMPARE(saved.done(), refusal.isEmpty());
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from ekbilgi")).toLongLong(),
             before + (refusal.isEmpty() ? 1 : 0));
}

// Position is the number of the one parameter changed, counted from 1; 0 changes none. Parameters
// 6 and 26 each replace one part of today's 03-2011, giving 03-2010 and 12-2011. Parameter 23
// replaces the period text as a whole, taken as typed, while month and year stay 03 and 2011.
void TestPayroll::newPayroll_periodFollowsParameters6_23And26_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("today") << 0 << QString() << QStringLiteral("03-2011") << QStringLiteral("03")
                           << QStringLiteral("2011");
    QTest::newRow("year 6") << 6 << QStringLiteral("2010") << QStringLiteral("03-2010") << QStringLiteral("03")
                            << QStringLiteral("2010");
    QTest::newRow("month 26") << 26 << QStringLiteral("12") << QStringLiteral("12-2011") << QStringLiteral("12")
                              << QStringLiteral("2011");
    QTest::newRow("period 23") << 23 << QStringLiteral("MART 2011") << QStringLiteral("MART 2011")
                               << QStringLiteral("03") << QStringLiteral("2011");
}

void TestPayroll::newPayroll_periodFollowsParameters6_23And26()
{
    QFETCH(int, position);
    QFETCH(QString, value);
    QFETCH(QString, period);
    QFETCH(QString, month);
    QFETCH(QString, year);
    Fixture f;
    QStringList values;
    // The rows as "Bodro Ekran Parametrelerini Yükle" writes them, one changed.
    const PayrollParameters written = PayrollParameters::defaults();
    // The full set of defaults is needed, since the wage of 886.50 is checked at the end as well.
    // The copy is made by number from 1, so the changed one goes to position - 1.
    for (int i = 1; i <= PayrollParameters::kCount; ++i) values << written.text(i);
    if (position > 0) values[position - 1] = value;
    RecordValues row;
    QVERIFY(f.book(PayrollParameters(values)).newRow(row).done());
    QCOMPARE(row.text(QStringLiteral("AITOLDUGUDONEM")), period);
    QCOMPARE(row.text(QStringLiteral("BODROAYI")), month);
    QCOMPARE(row.text(QStringLiteral("BODROYILI")), year);
    // E marks the payroll for posting to the account, so a new one is posted on saving unless the
    // user changes it.
    QCOMPARE(row.text(QStringLiteral("OZELKOD1")), QStringLiteral("E"));
    QCOMPARE(row.number(QStringLiteral("AYLIKUCRETI")), 886.5);
}

// Saving a payroll again must replace its account row instead of adding a second one, and must not
// touch rows entered by hand. The test saves three times: with 30 days, with 10 days, and then
// with posting switched off.
void TestPayroll::payrollSavedTwice_keepsOneAccountRowAndTheManualRows()
{
    Fixture f;
    // The account needs its own row in firmalar, because the cached balance compared further down
    // is kept there.
    test::addAccount(f.db, {QStringLiteral("C1"), {}, kCompany, test::noBalance()});
    const RecordValues card = f.card(QStringLiteral("P1"), QStringLiteral("C1"));
    RecordValues row = f.payroll(card, f.book());
    const shell::RecordOutcome first = f.book().save(row, true);
    QVERIFY2(first.done(), qPrintable(first.message));
    // The later saves pass false, meaning an existing record, so the row has to carry the key that
    // the first save returned.
    row.key = first.key;
    // A manual account row that happens to carry the payroll's number as its link.
    accounts::LedgerPosting(f.db, f.tr, {QStringLiteral("ayse")})
        .insertRow({kCompany, QStringLiteral("CH"), first.key, {}}, [] {
            accounts::PostingRow r;
            r.carikod = QStringLiteral("C1");
            r.islemtarihi = QDateTime(QDate(2011, 3, 1), QTime(0, 0));
            r.islemturu = QStringLiteral("C.Hareket");
            r.borc = 10;
            return r;
        }());
    const QString key = QString::number(first.key) + QStringLiteral(".00");
    const QString manual = QStringLiteral("C1|<null>|C.Hareket|CH|<null>|10.00|0.00|") + key;
    // The payroll credits the employee's account with the net of 701.13 under its period as
    // document number; the manual row debits 10.00.
    QCOMPARE(f.ledger(), (QStringList{QStringLiteral("C1|03-2011|C.Hareket|CH|BODRO|0.00|701.13|") + key, manual}));

    // Saved again with a changed day count: still one payroll row, with the new net.
    row.set(QStringLiteral("AYLIKCALISILANGUNSAYISI"), 10.0);
    QVERIFY(computePayrollRow(row, PayrollParameters::defaults(), false).ok());
    QVERIFY(f.book().save(row, false).done());
    QCOMPARE(f.ledger(QStringLiteral(" and ozelkod1 = 'BODRO'")),
             QStringList{QStringLiteral("C1|03-2011|C.Hareket|CH|BODRO|0.00|249.22|") + key});
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select alacak from cari_hareket where ozelkod1 = 'BODRO'"))
                 .toDouble(),
             row.number(QStringLiteral("TEDIYEEDILECEKUCRET")));
    // The sums are added up afresh from the account rows: a debit of 10.00 from the manual row and
    // a credit of 249.22 from the payroll. The balance cached in firmalar must give the same two
    // figures after the second save.
    const accounts::BalanceFigures sums =
        accounts::AccountBalance(f.db, f.tr).sum({kCompany, QStringLiteral("C1")}, QStringLiteral("TL"));
    // The account's cached balance follows the posting.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select alacak from firmalar where carikod = 'C1'")).toDouble(),
             sums.alacak);
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select borc from firmalar where carikod = 'C1'")).toDouble(),
             sums.borc);
    QVERIFY(near(sums.alacak, row.number(QStringLiteral("TEDIYEEDILECEKUCRET"))));

    // Not to be posted any more: the payroll's row goes, the manual one stays.
    row.set(QStringLiteral("OZELKOD1"), QStringLiteral("H"));
    QVERIFY(f.book().save(row, false).done());
    QCOMPARE(f.ledger(), QStringList{manual});
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from bodro")).toLongLong(), 1);
}

// The payroll and its account row stand or fall together. The card has no account code, so the
// posting is refused, and the payroll must not remain in the table without it.
void TestPayroll::payrollPostingRefused_leavesNoPayroll()
{
    Fixture f;
    const RecordValues card = f.card(QStringLiteral("P1"), QString());
    const RecordValues row = f.payroll(card, f.book());
    const shell::RecordOutcome saved = f.book().save(row, true);
    QVERIFY(!saved.done());
    QVERIFY2(saved.message.contains(QStringLiteral("Cari Kodu Boş Olamaz")), qPrintable(saved.message));
    // The outcome names the column at fault, so the caller can lead the user to the account code.
    QCOMPARE(saved.field, QStringLiteral("CARIKODU"));
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from bodro")).toLongLong(), 0);
    // A payroll without a code of its employee is refused before anything else.
    RecordValues empty;
    QVERIFY(f.book().newRow(empty).done());
    QCOMPARE(f.book().save(empty, true).message, PersonnelCards::kCodeEmpty);
}

// Removal takes the key alone, so the book has to find the linked account row by itself. Left
// behind, that row would keep crediting the employee for a payroll that no longer exists.
void TestPayroll::payrollRemoved_takesItsAccountRowAlong()
{
    Fixture f;
    const RecordValues card = f.card(QStringLiteral("P1"), QStringLiteral("C1"));
    const shell::RecordOutcome saved = f.book().save(f.payroll(card, f.book()), true);
    QVERIFY(saved.done());
    QCOMPARE(f.ledger().size(), 1);
    QVERIFY(f.book().remove(saved.key).done());
    QCOMPARE(f.ledger(), QStringList{});
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from bodro")).toLongLong(), 0);
}

void TestPayroll::copyToAnotherPeriod_makesOnePayrollAndOneAccountRowPerListedPayroll()
{
    Fixture f;
    // The keys of the originals are kept so that the copies can be told apart later: they are the
    // rows with a kayitno above the last key.
    QList<qint64> sources;
    for (const char* code : {"P1", "P2"}) {
        const QString c = QString::fromLatin1(code);
        const RecordValues card = f.card(c, QStringLiteral("A") + c);
        const shell::RecordOutcome saved = f.book().save(f.payroll(card, f.book()), true);
        QVERIFY(saved.done());
        sources << saved.key;
    }
    // Another company's payroll is never listed, so never copied.
    const RecordValues other = f.card(QStringLiteral("P3"), QStringLiteral("AP3"), QStringLiteral("02"));
    Q_UNUSED(other);
    const QStringList before = f.ledger();
    QCOMPARE(before.size(), 2);

    // The statement behind the list on screen decides what is copied, so the company filter in it
    // also limits the copy.
    const columns::ListStatement listed{QStringLiteral("select * from bodro where sirketkodu = :c order by kayitno"),
                                        {{QStringLiteral("c"), kCompany}}};
    // The request holds the month, the year, the period text and the posting mark for the copies.
    // With E, each copy is posted like a payroll saved by hand.
    const shell::RecordOutcome copied = f.book(PayrollParameters::defaults(), QDate(2011, 4, 2))
                                            .copyToPeriod(listed, {QStringLiteral("04"), QStringLiteral("2011"),
                                                                   QStringLiteral("04-2011"), QStringLiteral("E")});
    QVERIFY2(copied.done(), qPrintable(copied.message));
    QCOMPARE(copied.message, QStringLiteral("İşlem Tamamlandı"));
    // For this operation the key holds the number of payrolls copied and not the key of a record.
    QCOMPARE(copied.key, 2);
    QCOMPARE(
        test::rowTexts(f.db, f.tr,
                       QStringLiteral("select calisanno, aitoldugudonem, bodroayi, bodroyili, ozelkod1, "
                                      "tediyeedilecekucret from bodro where kayitno > :k order by kayitno"),
                       {{QStringLiteral("k"), sources.last()}}, test::CellText::Days),
        (QStringList{QStringLiteral("P1|04-2011|04|2011|E|701.13"), QStringLiteral("P2|04-2011|04|2011|E|701.13")}));
    // The first two account rows must be unchanged and the two new ones must follow them. A copy
    // that kept the link of its original would overwrite that row instead of adding one.
    const QStringList after = f.ledger();
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.mid(0, 2), before);
    QVERIFY(after.at(2).startsWith(QStringLiteral("AP1|04-2011|C.Hareket|CH|BODRO|0.00|701.13|")));
    QVERIFY(after.at(3).startsWith(QStringLiteral("AP2|04-2011|C.Hareket|CH|BODRO|0.00|701.13|")));
}

// One posting is made for each listed card that has an account, either of an amount typed for all
// or of the card's monthly pay. The typed amount is checked before the first card, so a bad one
// leaves the ledger empty instead of half posted.
void TestPayroll::bulkPosting_postsToTheCardsAccountsAndChecksTheAmountFirst()
{
    Fixture f;
    f.card(QStringLiteral("P1"), QStringLiteral("C1"));
    f.card(QStringLiteral("P2"), QString());  // no account: passed over
    const columns::ListStatement listed{QStringLiteral("select * from ekbilgi where sirketkodu = :c order by kayitno"),
                                        {{QStringLiteral("c"), kCompany}}};
    PersonnelAccountPosting posting(f.db, f.tr, f.login, shell::Rights::full(), QDate(2011, 3, 31));
    BulkPostingRequest typed;
    typed.monthlyPay = false;
    typed.amount = QStringLiteral("abc");
    const shell::RecordOutcome refused = posting.post(listed, typed);
    QCOMPARE(refused.message, QStringLiteral("Tutar: Geçerli bir sayı giriniz"));
    QCOMPARE(f.ledger(), QStringList{});

    // The amount is the 886.50 that the card took from the default minimum wage. With credit off
    // it goes to the debit column, borc.
    BulkPostingRequest monthly;
    monthly.credit = false;
    monthly.note = QStringLiteral("Mart");
    const shell::RecordOutcome posted = posting.post(listed, monthly);
    QVERIFY2(posted.done(), qPrintable(posted.message));
    // Here too the key is a count: one card posted. The card without an account is no error; the
    // notice reports it beside the successful result.
    QCOMPARE(posted.key, 1);
    QCOMPARE(posted.notice, QStringLiteral("Carı Kodu Olmayan 1 Personel Atlandı."));
    // The query needs no filter because the refused attempt left nothing behind. The date is the
    // day given to the constructor, so it does not depend on when the test runs.
    QCOMPARE(test::rowTexts(f.db, f.tr,
                            QStringLiteral("select carikod, evrakno, evrakcinsi, borc, alacak, aciklama, islemtarihi "
                                           "from cari_hareket"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("C1|M|CH|886.50|0.00|Mart|2011-03-31")});
    // Without the right to add account movements nothing is posted.
    PersonnelAccountPosting refusedRights(f.db, f.tr, f.login, test::rightsWithout({shell::Right::YENIKAYIT}));
    QCOMPARE(refusedRights.post(listed, monthly).message, shell::refusal::kNotAuthorised);
}

// A new applicant's reference number is its record key. A save without a name is refused, and the
// same row can then be completed and saved again as new.
void TestPayroll::applicantSave_needsANameAndKeepsTheMilitaryLetter()
{
    Fixture f;
    Applicants applicants(f.db, f.tr, f.login, shell::Rights::full(), QDate(2011, 3, 15));
    RecordValues row;
    QVERIFY(applicants.newRow(row).done());
    QCOMPARE(row.text(QStringLiteral("BASVURUREFNO")), QString::number(row.key));
    QCOMPARE(applicants.save(row, true).message, PersonnelCards::kNameEmpty);
    row.set(QStringLiteral("ADISOYADI"), QStringLiteral("ahmet ışık"));
    row.set(QStringLiteral("ASKERLIKYAPILDIMI"), QStringLiteral("TECİLLİ"));
    QVERIFY(applicants.save(row, true).done());
    // Saving changes what was typed: the name is stored in capitals with ı turned into I, and the
    // military status is cut to its first letter, TECİLLİ → T. The date is the day passed to the
    // constructor.
    QCOMPARE(test::rowTexts(f.db, f.tr,
                            QStringLiteral("select adisoyadi, askerlikyapildimi, basvurutarihi, sirketkodu from "
                                           "insankaynaklari"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("AHMET IŞIK|T|2011-03-15|01")});
}

}  // namespace tst_payroll

// The moc include below has to stay: the Q_OBJECT class is defined in a .cpp file, and without the
// generated code at its end the test would not link.
NORELSA_TEST_GUILESS_MAIN(tst_payroll, TestPayroll)

#include "tst_payroll.moc"
