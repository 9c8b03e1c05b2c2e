// The invoice's document arithmetic: one line (`topla`), the header totals
// (`toplama1`), the VAT breakdown and the per-currency totals, driven over
// plain header and line values.

#include "currencytotals.h"
#include "decimal.h"
#include "documenttotals.h"
#include "equivalentdiscount.h"
#include "invoicearithmeticsettings.h"
#include "invoiceparameters.h"
#include "linearithmetic.h"
#include "testregistry.h"
#include "vatbreakdown.h"

#include <QtTest>

#include <cmath>

namespace tst_invoicing {

using namespace nor;
using namespace nor::invoicing;

namespace {

// A fixed "today" is handed to `topla`, so the term dates it derives do not depend on the day the
// tests run.
const QDate kToday(2026, 3, 14);

// Amounts compare to a millionth of a kuruş: the arithmetic does not round,
// so a value that differs by more was computed another way.
bool near(double actual, double expected)
{
    // The tolerance is absolute up to an expected value of 1 and relative above it, so an expected
    // 0 still tolerates 1e-8 while 58,834.79 tolerates about 0.0006. A NaN makes the comparison
    // false and therefore fails the check.
    return std::abs(actual - expected) <= 1e-8 * std::max(1.0, std::abs(expected));
}

// This is a macro so that a failure is reported at the caller's line and leaves the calling test
// function. `actual` and `expected` are evaluated more than once, so pass expressions without side
// effects. Seventeen significant digits tell apart two doubles that would look alike when printed
// shorter.
#define COMPARE_AMOUNT(actual, expected)                                                    \
    QVERIFY2(near((actual), (expected)), qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                                        .arg(QLatin1String(#actual))        \
                                                        .arg((actual), 0, 'g', 17)          \
                                                        .arg((expected), 0, 'g', 17)))

/// The invoice window's parameter values as seeded, with some changed:
/// "74=E" sets parameter 74 to "E".
InvoiceArithmeticSettings settings(const QStringList& changes = {})
{
    // The change list goes into the seeded parameters first and the settings are read from the
    // result, so a test names just the parameters it departs from.
    return InvoiceArithmeticSettings::fromParameters(test::invoiceParameters(changes));
}

// Fills the inputs of one line and leaves its results for `topla`. `tutar` is the unit price in
// the line's own currency, and `kur` turns it into the unit price that is multiplied by the
// quantity. The purchase rate and the unit multiplier are set to 1 so that they do not alter a
// figure unless a test sets them itself.
InvoiceLine line(double miktar, double tutar, double kdv, double isk1 = 0, double isk2 = 0, double otv = 0,
                 double kur = 1, const QString& currency = QStringLiteral("TL"))
{
    InvoiceLine l;
    l.MIKTAR = miktar;
    l.TUTAR = tutar;
    l.DOVIZKURU = kur;
    l.PARABIRIMI = currency;
    l.ISKONTOORANI = isk1;
    l.ISKONTOORANI2 = isk2;
    l.OTV = otv;
    l.KDVORANI = kdv;
    l.ALISDOVIZKURU = 1;
    l.BIRIMCARPANI = 1;
    return l;
}

// `topla` writes its results into the line it is given. Taking the line by value leaves the
// caller's input as it was, so a test can change one field and compute again.
InvoiceLine computed(InvoiceLine l, const InvoiceArithmeticSettings& s = settings())
{
    topla(l, s, kToday);
    return l;
}

// Serves the check for finite numbers, so the order of the values has no meaning. A numeric field
// that is missing from this list is not covered by that check.
QList<double> amounts(const InvoiceLine& l)
{
    return {l.MIKTAR,           l.MIKTAR2,    l.BIRIMCARPANI,  l.TUTAR,          l.DOVIZKURU,
            l.BIRIMFIYATI,      l.BURUTTUTAR, l.ISKONTOTUTARI, l.ISKONTOTUTARI2, l.NETTUTAR,
            l.OTVTUTARI,        l.KDVTUTARI,  l.TOPLAMTUTAR,   l.DOVIZLITUTAR,   l.OZELTOPLAM,
            l.ALISTOPLAMTUTARI, l.KARTUTARI,  l.KARORANI,      l.VADEGUNFARKI,   l.VADELITUTAR};
}

// The header counterpart of the list above. The VAT rate is optional, and an absent rate is
// entered as 0 so that it counts as finite.
QList<double> amounts(const InvoiceHeader& h)
{
    return {h.ISKONTOTUTARI,  h.ISKONTO2,     h.NETTUTAR,      h.MALZEMETUTARI,    h.KDVORANI.value_or(0),
            h.KDVTUTARI,      h.OTVTUTARI,    h.GENELTOPLAM,   h.TLTUTARI,         h.DOLARTUTARI,
            h.EUROTUTARI,     h.KARORANI,     h.KARTUTARI,     h.ALISTOPLAMTUTARI, h.VADELITUTAR,
            h.VADETUTARFARKI, h.VADEGUNFARKI, h.FATURAAGIRLIGI};
}

// Rejects NaN as well as both infinities, since a zero divided by zero gives the former. An empty
// list passes.
bool allFinite(const QList<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Computes the lines under the seeded parameters, because `toplama1` and the breakdowns read line
// results that `topla` must have filled in beforehand.
QList<InvoiceLine> computedLines(const QList<InvoiceLine>& lines)
{
    QList<InvoiceLine> out;
    for (const InvoiceLine& l : lines) out << computed(l);
    return out;
}

double sumOfLineTotals(const QList<InvoiceLine>& lines)
{
    double s = 0;
    for (const InvoiceLine& l : lines) s += l.TOPLAMTUTAR;
    return s;
}

/// The grand total of lines of several VAT rates under a header discount:
/// the line totals less the discount and less the VAT of the discount's
/// share of each rate (the lines' VAT × discount ÷ their net).
double totalWithHeaderDiscount(const QList<InvoiceLine>& lines, double discount)
{
    // The expected total is built here from the lines alone, independently of `toplama1`. With
    // line totals of 183.80, VAT 23.80, a net of 150 and a discount of 10, the VAT falls by 23.8 ×
    // 10 / 150 = 1.5867, which leaves 172.2133. The net must not be 0, because it is the divisor.
    double vat = 0, net = 0;
    for (const InvoiceLine& l : lines) {
        vat += l.KDVTUTARI;
        // The net is the gross less both line discounts and leaves the special tax out. The
        // discount therefore lowers the VAT but not the special tax, which stays in the line
        // totals in full.
        net += l.BURUTTUTAR - l.ISKONTOTUTARI - l.ISKONTOTUTARI2;
    }
    return sumOfLineTotals(lines) - discount - vat * discount / net;
}

}  // namespace

}  // namespace tst_invoicing

// The macro has to stand at global scope, which is why the namespace is closed before it and
// opened again after it. It lets the list and the enumeration travel through `QVariant`, as the
// columns of the data-driven tests require.
Q_DECLARE_METATYPE(QList<tst_invoicing::InvoiceLine>)
Q_DECLARE_METATYPE(tst_invoicing::Stoppage)

namespace tst_invoicing {

// Qt Test runs the private slots as test functions and feeds each one from the slot of the same
// name with `_data` added, so the two names must change together. The class has no fields: each
// test builds its own header and lines, and none relies on another having run first.
class TestInvoicing : public QObject {
    Q_OBJECT
private slots:
    void topla_discountsTaxesAndCurrency_data();
    void topla_discountsTaxesAndCurrency();
    void topla_specialMultipliers_data();
    void topla_specialMultipliers();
    void topla_secondQuantity_data();
    void topla_secondQuantity();
    void topla_paperLine_data();
    void topla_paperLine();
    void topla_costAndProfit_data();
    void topla_costAndProfit();
    void topla_termsCountFromToday();
    void topla_zeroDivisorsStoreNoInfiniteNumber();
    void toplama1_headerTotals_data();
    void toplama1_headerTotals();
    void toplama1_currencyEquivalents_data();
    void toplama1_currencyEquivalents();
    void toplama1_roundsWhereTheRulesRound_data();
    void toplama1_roundsWhereTheRulesRound();
    void vatOnSpecialTaxCountedTwiceWithMixedRates_data();
    void vatOnSpecialTaxCountedTwiceWithMixedRates();
    void toplama1_profitAndQuantity();
    void toplama1_changedLineOfALongInvoice();
    void vatBreakdown_data();
    void vatBreakdown();
    void vatByRate_figuresBeyondKurusOverflowedTheirSums_data();
    void vatByRate_figuresBeyondKurusOverflowedTheirSums();
    void storedAmountsUnrounded_printedPartsMissedTheTotal_data();
    void storedAmountsUnrounded_printedPartsMissedTheTotal();
    void printedTotals_ofAHeaderStoredUnrounded_data();
    void printedTotals_ofAHeaderStoredUnrounded();
    void currencyTotals_onePerLineCurrency();
    void equivalentDiscount_data();
    void equivalentDiscount();
    void fromLineCurrencies_linesAddUpToTheKurus_data();
    void fromLineCurrencies_linesAddUpToTheKurus();
};

// Worked lines for the basic chain of `topla`: unit price in the invoice's base currency, gross,
// two discounts, special tax, VAT, total and the total back in the line's currency.
void TestInvoicing::topla_discountsTaxesAndCurrency_data()
{
    // A column's name and type must match the `QFETCH` that reads it, and the values of a row are
    // streamed in the order in which the columns are added.
    QTest::addColumn<InvoiceLine>("input");
    // BIRIMFIYATI, BURUTTUTAR, both discounts, NETTUTAR, KDVTUTARI, TOPLAMTUTAR, OTVTUTARI, DOVIZLITUTAR
    QTest::addColumn<QList<double>>("expected");

    // The second discount is taken from what the first one left: 10 × 5 = 50, less 10 % is 45, and
    // 5 % of 45 is 2.25 rather than 2.50. That leaves a net of 42.75.
    QTest::newRow("two cascaded discounts, VAT 18")
        << line(10, 5, 18, 10, 5) << QList<double>{5, 50, 5, 2.25, 42.75, 7.70, 50.45, 0, 50.45};  // VAT 7,695
    // The special tax is 10, so the VAT is 18 % of 110 = 19.80. The expected 11.80 in the special
    // tax field is the tax of 10 together with its own VAT of 1.80.
    QTest::newRow("special tax: VAT base includes it")
        << line(1, 100, 18, 0, 0, 10) << QList<double>{100, 100, 0, 0, 100, 19.8, 129.8, 11.8, 129.8};
    // 100 less 20 % is 80, the special tax of 5 % is 4, and the VAT is 8 % of 84 = 6.72. The
    // special tax field holds 4 + 0.32.
    QTest::newRow("special tax after discounts")
        << line(4, 25, 8, 20, 0, 5) << QList<double>{25, 100, 20, 0, 80, 6.72, 90.72, 4.32, 90.72};
    // 10 USD at 30 gives a unit price of 300 and a total of 708. Dividing by the rate again gives
    // 23.60 USD.
    QTest::newRow("USD line at 30") << line(2, 10, 18, 0, 0, 0, 30, QStringLiteral("USD"))
                                    << QList<double>{300, 600, 0, 0, 600, 108, 708, 0, 23.6};
    QTest::newRow("no VAT") << line(3, 7, 0) << QList<double>{7, 21, 0, 0, 21, 0, 21, 0, 21};
    QTest::newRow("full first discount leaves nothing to the second")
        << line(1, 40, 18, 100, 50) << QList<double>{40, 40, 40, 0, 0, 0, 0, 0, 0};
}

void TestInvoicing::topla_discountsTaxesAndCurrency()
{
    QFETCH(InvoiceLine, input);
    QFETCH(QList<double>, expected);
    const InvoiceLine l = computed(input);
    COMPARE_AMOUNT(l.BIRIMFIYATI, expected[0]);
    COMPARE_AMOUNT(l.BURUTTUTAR, expected[1]);
    COMPARE_AMOUNT(l.ISKONTOTUTARI, expected[2]);
    COMPARE_AMOUNT(l.ISKONTOTUTARI2, expected[3]);
    COMPARE_AMOUNT(l.NETTUTAR, expected[4]);
    COMPARE_AMOUNT(l.KDVTUTARI, expected[5]);
    COMPARE_AMOUNT(l.TOPLAMTUTAR, expected[6]);
    // This field already contains the VAT on the special tax, which is why the closing check
    // derives the bare tax from its rate. Adding the field itself would count that VAT twice: 100
    // + 11.80 + 19.80 is 131.60 instead of 129.80.
    COMPARE_AMOUNT(l.OTVTUTARI, expected[7]);
    COMPARE_AMOUNT(l.DOVIZLITUTAR, expected[8]);
    // The line total is the net, the special tax and the VAT, each to the kuruş.
    COMPARE_AMOUNT(l.TOPLAMTUTAR, l.NETTUTAR + l.OTV / 100 * l.NETTUTAR + l.KDVTUTARI);
}

// Parameter 74 switches the special total on, 77 joins the first and second multiplier, and 78
// joins that result with the third. 75 makes the special total replace the quantity in the gross,
// with 76 saying how the quantity is combined with it.
void TestInvoicing::topla_specialMultipliers_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<double>("ozelToplam");  // stored before the arithmetic
    QTest::addColumn<double>("carpan2");
    QTest::addColumn<double>("expectedOzelToplam");
    QTest::addColumn<double>("expectedBurut");
    QTest::addColumn<double>("expectedMiktar2");

    // Multipliers 2, 3 and 4, quantity 2, unit price 5, factor 12 for the second quantity.
    const QStringList on{QStringLiteral("74=E")};
    // The operators are applied from left to right: (2 × 3) × 4 = 24. The gross remains 2 × 5 = 10
    // because 75 is not set, and the second quantity is 2 × 12 = 24. `+` binds tighter than `<<`,
    // so the parameter list is joined before it is streamed into the row.
    QTest::newRow("multiply, multiply") << on + QStringList{"77=Ç", "78=Ç"} << 7.0 << 3.0 << 24.0 << 10.0 << 24.0;
    // The division comes first, and the addition works on its result: 2 / 3 + 4 = 4.667.
    QTest::newRow("divide, add") << on + QStringList{"77=B", "78=T"} << 7.0 << 3.0 << 2.0 / 3.0 + 4 << 10.0 << 24.0;
    // With `Y` in 78 the third multiplier has no part in the result, which stays at 2 + 3 = 5.
    QTest::newRow("add, keep") << on + QStringList{"77=T", "78=Y"} << 7.0 << 3.0 << 5.0 << 10.0 << 24.0;
    QTest::newRow("seeded operator texts keep the stored total") << on << 7.0 << 3.0 << 7.0 << 10.0 << 24.0;
    // The operators in 77 and 78 have no effect without 74, so the stored 7 must survive even
    // though both ask for a multiplication.
    QTest::newRow("special multipliers off keep the stored total")
        << QStringList{"77=Ç", "78=Ç"} << 7.0 << 3.0 << 7.0 << 10.0 << 24.0;
    // 2 / 0 counts as 0 and the following multiplication by 4 keeps it there, so no infinite
    // number reaches the line.
    QTest::newRow("division by a zero multiplier gives 0")
        << on + QStringList{"77=B", "78=Ç"} << 7.0 << 0.0 << 0.0 << 10.0 << 24.0;
    // With 75 the special total stands in for the quantity: gross = unit price × e.
    QTest::newRow("total times quantity as factor")
        << on + QStringList{"77=Ç", "78=Ç", "75=E", "76=Ç"} << 0.0 << 3.0 << 24.0 << 5.0 * 48 << 48.0;
    // The factor is 24 / 2 = 12, so the gross is 60 and the second quantity 12.
    QTest::newRow("total divided by quantity as factor")
        << on + QStringList{"77=Ç", "78=Ç", "75=E", "76=B"} << 0.0 << 3.0 << 24.0 << 5.0 * 12 << 12.0;
    QTest::newRow("75 with 76 H: factor 1, gross without quantity")
        << on + QStringList{"77=Ç", "78=Ç", "75=E", "76=H"} << 0.0 << 3.0 << 24.0 << 5.0 << 1.0;
    // The factor is 24 + 2 = 26. Parameter 37 brings the unit multiplier 12 into the price as
    // well, so the gross is 5 × 12 × 26 = 1560, and the second quantity returns to 2 × 12 = 24
    // instead of taking the factor.
    QTest::newRow("75 with 37: second quantity by its own rule")
        << on + QStringList{"77=Ç", "78=Ç", "75=E", "76=T", "37=E"} << 0.0 << 3.0 << 24.0 << 5.0 * 12 * 26 << 24.0;
}

void TestInvoicing::topla_specialMultipliers()
{
    QFETCH(QStringList, parameters);
    QFETCH(double, ozelToplam);
    QFETCH(double, carpan2);
    QFETCH(double, expectedOzelToplam);
    QFETCH(double, expectedBurut);
    QFETCH(double, expectedMiktar2);
    InvoiceLine input = line(2, 5, 0);
    input.OZELCARPAN1 = 2;
    input.OZELCARPAN2 = carpan2;
    input.OZELCARPAN3 = 4;
    // The value stored beforehand differs from what the operators would give, so a row that
    // expects 7 shows that the arithmetic left the field alone.
    input.OZELTOPLAM = ozelToplam;
    input.BIRIMCARPANI = 12;
    const InvoiceLine l = computed(input, settings(parameters));
    COMPARE_AMOUNT(l.OZELTOPLAM, expectedOzelToplam);
    COMPARE_AMOUNT(l.BURUTTUTAR, expectedBurut);
    COMPARE_AMOUNT(l.MIKTAR2, expectedMiktar2);
}

// Parameter 38 chooses how the second quantity follows from the quantity, here 3, and the unit
// multiplier.
void TestInvoicing::topla_secondQuantity_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("expected");

    QTest::newRow("Ç multiplies") << QStringLiteral("Ç") << 12.0 << 36.0;
    QTest::newRow("B divides") << QStringLiteral("B") << 12.0 << 0.25;
    // An empty parameter takes the same path as `B`: 3 / 12 = 0.25.
    QTest::newRow("empty divides") << QString() << 12.0 << 0.25;
    QTest::newRow("T adds") << QStringLiteral("T") << 12.0 << 15.0;
    QTest::newRow("C subtracts") << QStringLiteral("C") << 12.0 << -9.0;
    QTest::newRow("other text leaves it") << QStringLiteral("X") << 12.0 << 99.0;
    // The letters are matched by case, so `ç` is treated like an unknown text and the stored
    // second quantity stays.
    QTest::newRow("lower-case letter leaves it") << QStringLiteral("ç") << 12.0 << 99.0;
    // The division by zero yields 0, and the stored 99 is overwritten. This differs from an
    // unknown operator, which keeps it.
    QTest::newRow("B by a zero multiplier gives 0") << QStringLiteral("B") << 0.0 << 0.0;
}

void TestInvoicing::topla_secondQuantity()
{
    QFETCH(QString, operation);
    QFETCH(double, carpan);
    QFETCH(double, expected);
    InvoiceLine input = line(3, 1, 18);
    input.BIRIMCARPANI = carpan;
    // None of the rules produces 99 from 3 and 12 or from 3 and 0, so finding it afterwards proves
    // that the field was not written.
    input.MIKTAR2 = 99;
    const InvoiceLine l = computed(input, settings({QStringLiteral("38=") + operation}));
    COMPARE_AMOUNT(l.MIKTAR2, expected);
}

// A paper line needs both the sector parameter 103 and the mark in `OZELALAN`. Its weight is then
// the special total, and its unit price follows from the price per unit of weight held as text in
// `URETICI`.
void TestInvoicing::topla_paperLine_data()
{
    QTest::addColumn<QString>("sector");
    QTest::addColumn<QString>("ozelAlan");
    QTest::addColumn<QString>("uretici");
    QTest::addColumn<double>("kur");
    QTest::addColumn<double>("expectedOzelToplam");
    QTest::addColumn<double>("expectedUnitPrice");

    // Sheets 70 × 100 of 80 g, 500 of them: 28 units of weight.
    QTest::newRow("paper line") << "E"
                                << "E"
                                << "2.5" << 1.0 << 28.0 << 0.14;
    QTest::newRow("lower-case mark, decimal comma") << "E"
                                                    << "e"
                                                    << "2,5" << 1.0 << 28.0 << 0.14;
    // The price per unit of weight is in the line's currency, so the rate multiplies the result:
    // 0.14 × 30 = 4.2.
    QTest::newRow("price per unit in USD at 30") << "E"
                                                 << "E"
                                                 << "2.5" << 30.0 << 28.0 << 4.2;
    // Text without a number counts as a price of 0. The line is still a paper line, so its entered
    // price of 3 is replaced by 0 while the weight is computed as usual.
    QTest::newRow("no number in the manufacturer field") << "E"
                                                         << "E"
                                                         << "Kağıtçı" << 1.0 << 28.0 << 0.0;
    // Without the mark the special total stays 0 and the entered price of 3 is used.
    QTest::newRow("not a paper line") << "E"
                                      << "H"
                                      << "2.5" << 1.0 << 0.0 << 3.0;
    QTest::newRow("sector off") << "H"
                                << "E"
                                << "2.5" << 1.0 << 0.0 << 3.0;
}

void TestInvoicing::topla_paperLine()
{
    QFETCH(QString, sector);
    QFETCH(QString, ozelAlan);
    QFETCH(QString, uretici);
    QFETCH(double, kur);
    QFETCH(double, expectedOzelToplam);
    QFETCH(double, expectedUnitPrice);
    InvoiceLine input = line(500, 3, 18, 0, 0, 0, 1);
    input.OZELCARPAN1 = 70;
    input.OZELCARPAN2 = 100;
    input.BIRIMAGIRLIK = 80;
    input.OZELALAN = ozelAlan;
    input.URETICI = uretici;
    input.DOVIZKURU = kur;
    // Dividing by the rate keeps the ordinary unit price at 3: 0.1 × 30 = 3. A result of 4.2 can
    // therefore come from the paper rule and not from the entered price.
    if (kur != 1) input.TUTAR = 3.0 / kur;
    const InvoiceLine l = computed(input, settings({QStringLiteral("103=") + sector}));
    COMPARE_AMOUNT(l.OZELTOPLAM, expectedOzelToplam);
    COMPARE_AMOUNT(l.BIRIMFIYATI, expectedUnitPrice);
    // On a paper line the computed price also replaces the entered one. The field is compared with
    // the same figure as the unit price, including in the row at rate 30.
    if (sector == QStringLiteral("E") && ozelAlan != QStringLiteral("H")) COMPARE_AMOUNT(l.TUTAR, expectedUnitPrice);
    COMPARE_AMOUNT(l.BURUTTUTAR, expectedUnitPrice * 500);
}

// The cost is built like the sale: purchase price less its discount, times the quantity, plus VAT.
// Profit is the line total less that cost, and the rate is the profit as a percentage of the cost.
void TestInvoicing::topla_costAndProfit_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<double>("alisBirimFiyati");
    QTest::addColumn<double>("expectedCost");
    QTest::addColumn<double>("expectedProfit");
    QTest::addColumn<double>("expectedRate");

    // Quantity 10 at 5 with VAT 18: the line total is 59.
    QTest::newRow("no purchase price: cost is the line total") << QStringList() << 0.0 << 59.0 << 0.0 << 0.0;
    // 4 less 10 % is 3.60, times 10 is 36, and with 18 % VAT the cost is 42.48. The profit is 59 −
    // 42.48 = 16.52.
    QTest::newRow("purchase at 4, discount 10, with VAT")
        << QStringList() << 4.0 << 42.48 << 16.52 << 59.0 / 42.48 * 100 - 100;
    // Doubling both sides gives a total of 118 against a cost of 84.96. The profit doubles to
    // 33.04 while its rate stays at about 38.89 %.
    QTest::newRow("unit multiplier 2 applies to price and cost")
        << QStringList{"37=E"} << 4.0 << 84.96 << 33.04 << 118.0 / 84.96 * 100 - 100;
}

void TestInvoicing::topla_costAndProfit()
{
    QFETCH(QStringList, parameters);
    QFETCH(double, alisBirimFiyati);
    QFETCH(double, expectedCost);
    QFETCH(double, expectedProfit);
    QFETCH(double, expectedRate);
    InvoiceLine input = line(10, 5, 18);
    // The multiplier is 2 in all three rows but takes effect where parameter 37 is `E`; the other
    // rows still expect a line total of 59.
    input.BIRIMCARPANI = 2;
    input.ALISBIRIMFIYATI = alisBirimFiyati;
    input.ALISISKONTOOARANI = 10;
    const InvoiceLine l = computed(input, settings(parameters));
    COMPARE_AMOUNT(l.ALISTOPLAMTUTARI, expectedCost);
    COMPARE_AMOUNT(l.KARTUTARI, expectedProfit);
    COMPARE_AMOUNT(l.KARORANI, expectedRate);
}

void TestInvoicing::topla_termsCountFromToday()
{
    InvoiceLine input = line(1, 100, 0);
    input.SATISVADEGUN = 30;
    input.ALISVADEGUN = 10;
    input.GUNVADEORANI = 3;
    const InvoiceLine l = computed(input);
    // The difference is the sale term less the purchase term, 30 − 10 days.
    COMPARE_AMOUNT(l.VADEGUNFARKI, 20.0);
    QCOMPARE(l.VADETARIHI, QDateTime(kToday.addDays(30), QTime(0, 0)));
    QCOMPARE(l.ALIMVADETARIHI, QDateTime(kToday.addDays(10), QTime(0, 0)));
    // The term rate is for 30 days, so 20 days bear two thirds of it: 3 % of 100 is 3, two thirds
    // of that is 2, and the amount with the term is 102.
    COMPARE_AMOUNT(l.VADELITUTAR, 3.0 / 100 * 100 * (20.0 / 30) + 100);

    input.SATISVADEGUN = 1.5;  // half a day is kept as the time of day
    QCOMPARE(computed(input).VADETARIHI, QDateTime(kToday.addDays(1), QTime(12, 0)));
}

// Sets the divisors of the line arithmetic to zero together and asks for finite results, because
// one infinity or NaN in a line would spread into the header's sums.
void TestInvoicing::topla_zeroDivisorsStoreNoInfiniteNumber()
{
    // Quantity and exchange rate are both 0. The quantity divides in the factor of parameter 76
    // and in the paper price, and the rate divides when the total is turned back into the line's
    // currency.
    InvoiceLine l = line(0, 5, 18, 0, 0, 0, 0);
    l.BIRIMCARPANI = 0;
    l.OZELALAN = QStringLiteral("E");
    l.URETICI = QStringLiteral("2");
    l.OZELCARPAN2 = 0;
    l.OZELCARPAN3 = 0;
    l.ALISBIRIMFIYATI = 3;
    // A purchase discount of 100 % brings the cost to 0 even though there is a purchase price, and
    // the cost is the divisor of the profit rate.
    l.ALISISKONTOOARANI = 100;
    // The parameter sets open different divisions: the special total with the quantity as a
    // divisor, then the paper line with the special multipliers left as seeded, then the special
    // total without the quantity factor. The elements are spelled out as `QStringList` because the
    // loop cannot deduce a type from nested braces.
    for (const QStringList& p : {QStringList{"74=E", "77=B", "78=B", "75=E", "76=B", "38=B", "103=E"},
                                 QStringList{"38=B", "103=E"}, QStringList{"74=E", "77=B", "78=B"}}) {
        const InvoiceLine c = computed(l, settings(p));
        QVERIFY2(allFinite(amounts(c)), qPrintable(p.join(QLatin1Char(' '))));
    }
    // The header is given a currency but no exchange rates, so its currency equivalents are
    // exercised along with the sums.
    InvoiceHeader h;
    h.DOVIZPARABIRIMI = QStringLiteral("USD");
    toplama1(h, {computed(l)});
    QVERIFY(allFinite(amounts(h)));
}

void TestInvoicing::toplama1_headerTotals_data()
{
    QTest::addColumn<QList<InvoiceLine>>("lines");
    QTest::addColumn<double>("iskonto1");
    QTest::addColumn<QVariant>("expectedRate");  // null: no rate
    QTest::addColumn<double>("expectedGoods");
    QTest::addColumn<double>("expectedVat");
    QTest::addColumn<double>("expectedTotal");

    // The net of 110 less 10 is 100, and the VAT is taken on that: 18.00, not the 19.80 of the
    // lines.
    QTest::newRow("one rate: the header discount lowers the VAT")
        << computedLines({line(1, 60, 18), line(1, 50, 18)}) << 10.0 << QVariant(18.0) << 100.0 << 18.0 << 118.0;
    // 7.20 + 16.20: each rate's VAT falls by the discount's share of 180 / 200.
    QTest::newRow("rates 8 and 18: the header discount lowers each rate's VAT")
        << computedLines({line(1, 100, 8), line(1, 100, 18)}) << 20.0 << QVariant(0.0) << 180.0 << 23.4 << 203.4;
    // 125 less 20 % is 100, so the figures must equal those of the row before. The header discount
    // is shared by what is left after the line discounts, not by the gross.
    QTest::newRow("rates 8 and 18 after line discounts")
        << computedLines({line(1, 125, 8, 20), line(1, 100, 18)}) << 20.0 << QVariant(0.0) << 180.0 << 23.4 << 203.4;
    QTest::newRow("line discounts on the header")
        << computedLines({line(10, 5, 18, 10, 5)}) << 0.0 << QVariant(18.0) << 42.75 << 7.70 << 50.45;
    // A rate of 0 is a value and differs from the missing rate of an invoice without lines. The
    // header also stores 0 when its lines have several rates, so 0 alone does not say which case
    // applies.
    QTest::newRow("one rate 0") << computedLines({line(2, 50, 0)}) << 0.0 << QVariant(0.0) << 100.0 << 0.0 << 100.0;
    QTest::newRow("no lines: no rate") << QList<InvoiceLine>() << 0.0 << QVariant() << 0.0 << 0.0 << 0.0;
}

void TestInvoicing::toplama1_headerTotals()
{
    QFETCH(QList<InvoiceLine>, lines);
    QFETCH(double, iskonto1);
    QFETCH(QVariant, expectedRate);
    QFETCH(double, expectedGoods);
    QFETCH(double, expectedVat);
    QFETCH(double, expectedTotal);
    InvoiceHeader h;
    h.KDVORANI = 5;  // a rate typed on the header is always replaced
    h.ISKONTO1 = iskonto1;
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.USDKURU = 1;
    h.EUROKURU = 1;
    const LineSums sums = toplama1(h, lines);
    QCOMPARE(sums.lineCount, lines.size());
    // A null `QVariant` in the row stands for a header without a rate, so presence is compared
    // before the value is read from the optional.
    QCOMPARE(h.KDVORANI.has_value(), !expectedRate.isNull());
    if (h.KDVORANI) COMPARE_AMOUNT(*h.KDVORANI, expectedRate.toDouble());
    COMPARE_AMOUNT(h.MALZEMETUTARI, expectedGoods);
    COMPARE_AMOUNT(h.KDVTUTARI, expectedVat);
    QCOMPARE(toKurus(h.GENELTOPLAM), toKurus(expectedTotal));
    // The second header discount field holds the whole deduction, header and line discounts
    // together. For the line of 50 with discounts of 5 and 2.25 it is 7.25, and the header's net
    // field is the gross of 50, so the goods amount is 42.75.
    COMPARE_AMOUNT(h.ISKONTO2, h.ISKONTO1 + h.ISKONTOTUTARI);
    COMPARE_AMOUNT(h.MALZEMETUTARI, h.NETTUTAR - h.ISKONTO2);
}

// The total is first turned into TL by the rate of the invoice's currency, and the other
// currencies are then derived from that TL value.
void TestInvoicing::toplama1_currencyEquivalents_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("usdRate");
    QTest::addColumn<double>("euroRate");
    QTest::addColumn<QList<double>>("expected");  // TL, USD, EURO

    QTest::newRow("USD") << "USD" << 100.0 << 30.0 << 32.0 << QList<double>{3000, 100, 93.75};
    // 100 × 32 = 3200 TL, and 3200 / 30 = 106.666… is stored as 106.67.
    QTest::newRow("EURO") << "EURO" << 100.0 << 30.0 << 32.0 << QList<double>{3200, 106.67, 100};
    QTest::newRow("TL") << "TL" << 3000.0 << 30.0 << 32.0 << QList<double>{3000, 100, 93.75};
    QTest::newRow("empty currency counts as TL") << "" << 3000.0 << 30.0 << 32.0 << QList<double>{3000, 100, 93.75};
    // A rate of 0 means no equivalent can be given, and the field becomes 0 instead of infinite.
    QTest::newRow("TL with rates not entered") << "TL" << 3000.0 << 0.0 << 0.0 << QList<double>{3000, 0, 0};
    QTest::newRow("USD without a EURO rate") << "USD" << 100.0 << 30.0 << 0.0 << QList<double>{3000, 100, 0};
}

void TestInvoicing::toplama1_currencyEquivalents()
{
    QFETCH(QString, currency);
    QFETCH(double, total);
    QFETCH(double, usdRate);
    QFETCH(double, euroRate);
    QFETCH(QList<double>, expected);
    InvoiceHeader h;
    h.DOVIZPARABIRIMI = currency;
    h.USDKURU = usdRate;
    h.EUROKURU = euroRate;
    toplama1(h, {computed(line(1, total, 0))});
    // `QCOMPARE` on doubles allows a far smaller relative difference than `COMPARE_AMOUNT`, so an
    // equivalent left unrounded at 106.666… would fail here.
    QCOMPARE(h.GENELTOPLAM, total);
    QCOMPARE(h.TLTUTARI, expected[0]);
    QCOMPARE(h.DOLARTUTARI, expected[1]);
    QCOMPARE(h.EUROTUTARI, expected[2]);
}

void TestInvoicing::toplama1_roundsWhereTheRulesRound_data()
{
    QTest::addColumn<QList<double>>("lineTotals");  // one line each at rate 0
    QTest::addColumn<double>("expectedTotal");

    QTest::newRow("100.125 is stored as 100.13") << QList<double>{100.125} << 100.13;
    // The lines are stored as 0.50 and 0.51, which add up to 1.01. Rounding the sum gives the same
    // provided it is done on the decimal 1.005, since the nearest double lies just below it and
    // would fall to 1.00.
    QTest::newRow("halves on the decimal value: 0.5 + 0.505") << QList<double>{0.5, 0.505} << 1.01;
    QTest::newRow("2.675 is 2.68, not the binary 2.67") << QList<double>{2.675} << 2.68;
    // Rounding half up would give −2.67 here. Going away from zero makes a credit mirror the
    // matching debit.
    QTest::newRow("negative halves away from zero") << QList<double>{-2.675} << -2.68;
    QTest::newRow("below half a kuruş") << QList<double>{10.004} << 10.0;
}

void TestInvoicing::toplama1_roundsWhereTheRulesRound()
{
    QFETCH(QList<double>, lineTotals);
    QFETCH(double, expectedTotal);
    QList<InvoiceLine> lines;
    for (double t : lineTotals) {
        InvoiceLine l = line(1, t, 0);
        // The fifth decimal is a 5, so one line tests the half at four decimals: 1.23455 becomes
        // 1.2346. Two lines add up to 2.4691 and need no rounding.
        l.BIRIMAGIRLIK = 1.23455;
        lines << computed(l);
    }
    InvoiceHeader h;
    h.DOVIZPARABIRIMI = QStringLiteral("USD");
    // With both rates at 1 the three currency equivalents must equal the total, so one expected
    // figure checks the rounding of each.
    h.USDKURU = 1;
    h.EUROKURU = 1;
    toplama1(h, lines);
    QCOMPARE(h.GENELTOPLAM, expectedTotal);
    QCOMPARE(h.TLTUTARI, expectedTotal);
    QCOMPARE(h.DOLARTUTARI, expectedTotal);
    QCOMPARE(h.EUROTUTARI, expectedTotal);
    // Term amount to two decimals, weight to four, their difference as it falls.
    QCOMPARE(h.VADELITUTAR, expectedTotal);
    QCOMPARE(h.FATURAAGIRLIGI, roundHalfAway(1.23455 * lineTotals.size(), 4));
    if (lineTotals.size() == 1) QCOMPARE(h.FATURAAGIRLIGI, 1.2346);
    QCOMPARE(h.VADETUTARFARKI, 0.0);
    // Each line is kept to the kuruş as computed: one line's total is the invoice's.
    if (lineTotals.size() == 1) QCOMPARE(lines.first().TOPLAMTUTAR, expectedTotal);
}

// The VAT of a line already covers its special tax, and the header's special tax field includes
// that VAT again. These rows check that the grand total takes it in once, whether the lines share
// a rate or not.
void TestInvoicing::vatOnSpecialTaxCountedTwiceWithMixedRates_data()
{
    QTest::addColumn<QList<InvoiceLine>>("lines");
    QTest::addColumn<double>("iskonto1");
    QTest::addColumn<double>("tevkifat");
    QTest::addColumn<double>("stopaj");
    QTest::addColumn<Stoppage>("stoppage");
    QTest::addColumn<double>("expectedTotal");

    // 129.8 (net 100, special tax 10, VAT 18 on 110) + 54 (net 50, VAT 8).
    const QList<InvoiceLine> mixed = computedLines({line(1, 100, 18, 0, 0, 10), line(1, 50, 8)});
    QTest::newRow("mixed rates with special tax") << mixed << 0.0 << 0.0 << 0.0 << Stoppage::Kept << 183.8;
    // A discount of 10 on a net of 150 leaves 14/15 of the VAT 23.8: 22.21.
    QTest::newRow("mixed rates, header discount") << mixed << 10.0 << 0.0 << 0.0 << Stoppage::Kept << 172.21;
    // From 172.21 the withholding of 3 and the stoppage of 4 are both taken off: 165.21. When the
    // stoppage is kept, just the 3 comes off and 169.21 remains.
    QTest::newRow("mixed rates, withholding and stoppage deducted")
        << mixed << 10.0 << 3.0 << 4.0 << Stoppage::Deducted << 165.21;
    QTest::newRow("mixed rates, stoppage kept") << mixed << 10.0 << 3.0 << 4.0 << Stoppage::Kept << 169.21;
    // The second line is 50 less 10 % = 45, with special tax 9 and VAT of 18 % on 54 = 9.72, which
    // makes 63.72.
    QTest::newRow("one rate with special tax")
        << computedLines({line(1, 100, 18, 0, 0, 10), line(2, 25, 18, 10, 0, 20)}) << 0.0 << 0.0 << 0.0
        << Stoppage::Kept << 129.8 + 63.72;
    // First line: 99.99 less 5.00 and 1.90 is 93.09, with special tax 6.98 and VAT 18.01, making
    // 118.08. Second line: 84.07 with special tax 16.81 and VAT 1.01, making 101.89.
    QTest::newRow("special tax on both lines, rates 1 and 18")
        << computedLines({line(3, 33.33, 18, 5, 2, 7.5), line(7, 12.01, 1, 0, 0, 20)}) << 0.0 << 0.0 << 0.0
        << Stoppage::Kept << 118.08 + 101.89;  // each part of each line to the kuruş
}

void TestInvoicing::vatOnSpecialTaxCountedTwiceWithMixedRates()
{
    QFETCH(QList<InvoiceLine>, lines);
    QFETCH(double, iskonto1);
    QFETCH(double, tevkifat);
    QFETCH(double, stopaj);
    QFETCH(Stoppage, stoppage);
    QFETCH(double, expectedTotal);
    InvoiceHeader h;
    h.ISKONTO1 = iskonto1;
    h.TEVKIFATTUTARI = tevkifat;
    h.STOPAJTUTARI = stopaj;
    toplama1(h, lines, stoppage);
    // The header columns keep their meanings: VAT of the lines (less the
    // header discount's share with several rates), special tax with its VAT.
    double lineVat = 0, lineSpecialTax = 0, net = 0;
    for (const InvoiceLine& l : lines) {
        lineVat += l.KDVTUTARI;
        lineSpecialTax += l.OTVTUTARI;
        net += l.BURUTTUTAR - l.ISKONTOTUTARI - l.ISKONTOTUTARI2;
    }
    // Comparing the optional with 0.0 is true for a stored 0 and false for a missing rate. In
    // these rows a stored 0 means several rates.
    if (h.KDVORANI == 0.0) QCOMPARE(toKurus(h.KDVTUTARI), toKurus(lineVat * (net - iskonto1) / net));
    // The grand total is the line totals less the header's deductions and the VAT the discount took.
    const double deducted = tevkifat + (stoppage == Stoppage::Deducted ? stopaj : 0.0);
    // The one-rate rows carry no header discount, so nothing has to come off their VAT. With one,
    // the plain difference would not hold: lines of 70.80 and 59.00 less 10 give 119.80, while the
    // invoice total is 118.00.
    if (h.KDVORANI == 0.0)
        QCOMPARE(toKurus(h.GENELTOPLAM), toKurus(totalWithHeaderDiscount(lines, iskonto1) - deducted));
    else
        QCOMPARE(toKurus(h.GENELTOPLAM), toKurus(sumOfLineTotals(lines) - iskonto1 - deducted));
    QCOMPARE(toKurus(h.GENELTOPLAM), toKurus(expectedTotal));
    QCOMPARE(toKurus(h.OTVTUTARI), toKurus(lineSpecialTax));
}

// The second line has no purchase price, so its cost equals its total and it adds nothing to the
// profit. The header's profit must therefore be that of the first line.
void TestInvoicing::toplama1_profitAndQuantity()
{
    InvoiceLine a = line(10, 5, 18);
    a.ALISBIRIMFIYATI = 4;
    a.BIRIMAGIRLIK = 2.5;
    InvoiceLine b = line(3, 20, 18);
    b.BIRIMAGIRLIK = 1.25;
    const QList<InvoiceLine> lines = computedLines({a, b});
    InvoiceHeader h;
    h.VADETARIHI = QDateTime(kToday.addDays(30), QTime(0, 0));
    h.ALIMVADETARIHI = QDateTime(kToday.addDays(10), QTime(12, 0));
    const LineSums sums = toplama1(h, lines);
    COMPARE_AMOUNT(sums.MIKTAR, 13.0);
    COMPARE_AMOUNT(h.ALISTOPLAMTUTARI, lines[0].ALISTOPLAMTUTARI + lines[1].ALISTOPLAMTUTARI);
    COMPARE_AMOUNT(h.KARTUTARI, lines[0].KARTUTARI);
    // The rate is worked out from the summed totals and the summed cost, so it is not an average
    // of the line rates.
    COMPARE_AMOUNT(h.KARORANI, (lines[0].TOPLAMTUTAR + lines[1].TOPLAMTUTAR) / h.ALISTOPLAMTUTARI * 100 - 100);
    // The header adds the weights as they stand on the lines, 2.5 + 1.25, without multiplying by
    // the quantities 10 and 3.
    QCOMPARE(h.FATURAAGIRLIGI, 3.75);
    // The purchase term ends at noon, so the difference between the two dates is 19.5 days. The
    // header works from its own dates and keeps the half day.
    COMPARE_AMOUNT(h.VADEGUNFARKI, 19.5);
    COMPARE_AMOUNT(h.VADETUTARFARKI, h.VADELITUTAR - h.GENELTOPLAM);
}

void TestInvoicing::toplama1_changedLineOfALongInvoice()
{
    // The window recomputes a changed line and then the totals over the
    // lines it holds; nothing but the lines is summed.
    QList<InvoiceLine> lines;
    // The remainders vary quantity, price, rate, both discounts and special tax independently, so
    // the long invoice mixes lines with and without each of them and holds both VAT rates.
    for (int i = 0; i < 1000; ++i)
        lines << computed(line(1 + i % 7, 0.01 * (i % 1000) + 3.335, i % 3 ? 18 : 8, i % 5, i % 2, i % 11 ? 0 : 10));
    InvoiceHeader h;
    h.ISKONTO1 = 12.5;
    toplama1(h, lines);
    // The grand total is the sum of its parts to the kuruş (the goods, two
    // rates' VAT, the special tax): within half a kuruş of the exact sum each.
    const auto nearExact = [&] { return std::abs(h.GENELTOPLAM - totalWithHeaderDiscount(lines, 12.5)) <= 0.02; };
    // The check reads the header and the lines by reference, so calling it again below measures
    // the recomputed invoice.
    QVERIFY(nearExact());

    // This refers to the element inside the list, so `topla` updates the line the invoice holds.
    // The reference stays valid because the list is not resized afterwards.
    InvoiceLine& changed = lines[500];
    changed.MIKTAR = 40;
    changed.OTV = 15;
    topla(changed, settings(), kToday);
    // The same header is totalled a second time. Its earlier results must be replaced and not
    // added to, or the total would come out at about twice its value.
    const LineSums sums = toplama1(h, lines);
    QCOMPARE(sums.lineCount, 1000);
    QVERIFY(nearExact());
}

// The breakdown has three slots, filled from the lowest rate upwards. Lines of the same rate share
// a slot, and the header discount is spread over the rates by their net.
void TestInvoicing::vatBreakdown_data()
{
    QTest::addColumn<QList<InvoiceLine>>("lines");
    QTest::addColumn<double>("iskonto1");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QList<double>>("vat");
    QTest::addColumn<QList<double>>("net");

    // The two lines at 18 % are merged: 100 + 10 = 110, with VAT 19.80. The slots follow the rate
    // and not the order of the lines.
    QTest::newRow("three rates in ascending order")
        << computedLines({line(1, 100, 18), line(1, 50, 8), line(1, 10, 18), line(1, 200, 1)}) << 0.0
        << QStringList{"1", "8", "18"} << QList<double>{2, 4, 19.8} << QList<double>{200, 50, 110};
    // The rate left out is the highest one, 20, even though its line comes first.
    QTest::newRow("a fourth rate is not kept")
        << computedLines({line(1, 100, 20), line(1, 100, 18), line(1, 100, 8), line(1, 100, 1)}) << 0.0
        << QStringList{"1", "8", "18"} << QList<double>{1, 8, 18} << QList<double>{100, 100, 100};
    // The rate is text for display, with a decimal comma. An unused slot has an empty text, which
    // tells it apart from the slot of the rate 0.
    QTest::newRow("decimal rate and an empty slot")
        << computedLines({line(1, 100, 8.5), line(1, 100, 0)}) << 0.0 << QStringList{"0", "8,5", ""}
        << QList<double>{0, 8.5, 0} << QList<double>{100, 100, 0};
    // 12 off 140: each rate keeps 128/140 of its base and VAT, to the kuruş.
    QTest::newRow("header discount shared, each rate to the kuruş")
        << computedLines({line(1, 20, 1), line(1, 40, 10), line(1, 80, 20)}) << 12.0 << QStringList{"1", "10", "20"}
        << QList<double>{0.18, 3.66, 14.63} << QList<double>{18.29, 36.57, 73.14};
    // Three bases of 6.666…: rounded they would make 20.01 of a goods amount of 20.
    QTest::newRow("the bases add up to the goods amount")
        << computedLines({line(1, 10, 1), line(1, 10, 8), line(1, 10, 18)}) << 10.0 << QStringList{"1", "8", "18"}
        << QList<double>{0.07, 0.53, 1.2} << QList<double>{6.66, 6.67, 6.67};
    QTest::newRow("no lines") << QList<InvoiceLine>() << 0.0 << QStringList{"", "", ""} << QList<double>{0, 0, 0}
                              << QList<double>{0, 0, 0};
}

void TestInvoicing::vatBreakdown()
{
    QFETCH(QList<InvoiceLine>, lines);
    QFETCH(double, iskonto1);
    QFETCH(QStringList, rates);
    QFETCH(QList<double>, vat);
    QFETCH(QList<double>, net);
    InvoiceHeader h;
    h.ISKONTO1 = iskonto1;
    // The totals come first because the breakdown is given the header as well as the lines, and it
    // is compared with what the header stored.
    toplama1(h, lines);
    // The table the print and the window show is the one the header stores.
    const std::array<VatSlot, 3> breakdown = farkikdvoraninagoretutarinibulma(h, lines);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(breakdown[i].rate, rates[i]);
        QCOMPARE(toKurus(breakdown[i].KDVTUTARI), toKurus(vat[i]));
        QCOMPARE(toKurus(breakdown[i].NETTUTAR), toKurus(net[i]));
    }
    // An empty last slot proves that the rates fitted into the table, so its sums must equal the
    // header's. With three full slots a fourth rate may be left out: in that row the slots hold 27
    // of a VAT of 47.
    if (rates.last().isEmpty()) {
        QCOMPARE(toKurus(h.KDVTUTARI), toKurus(vat[0] + vat[1] + vat[2]));
        QCOMPARE(toKurus(h.MALZEMETUTARI), toKurus(net[0] + net[1] + net[2]));
    }
}

void TestInvoicing::vatByRate_figuresBeyondKurusOverflowedTheirSums_data()
{
    QTest::addColumn<double>("figure");
    QTest::newRow("beyond on the debit side") << 1e300;
    QTest::newRow("beyond on the credit side") << -1e300;
}

// Two rates whose bases and VAT lie beyond what qint64 counts in kuruş: their
// sums overflowed (a huge amount turned round) before the save could refuse
// the document; they are held at the ends and keep the figures' sign.
void TestInvoicing::vatByRate_figuresBeyondKurusOverflowedTheirSums()
{
    QFETCH(double, figure);
    QList<InvoiceLine> lines(2);
    // The lines are filled in directly, without `topla`, so that the huge figures reach
    // `vatByRate` as they are.
    lines[0].KDVORANI = 8;
    lines[1].KDVORANI = 18;
    for (InvoiceLine& l : lines) l.NETTUTAR = l.KDVTUTARI = figure;
    const std::vector<RateVat> rates = vatByRate(lines, 0.0);
    QCOMPARE(rates.size(), size_t(2));
    // The product is positive when the base has the figure's sign and is not 0. It may itself
    // overflow to infinity, but that keeps the sign, so the test still holds.
    for (const RateVat& r : rates) QVERIFY2(r.base * figure > 0, qPrintable(QString::number(r.base)));
    QVERIFY(vatOfRates(rates) * figure > 0);
}

void TestInvoicing::storedAmountsUnrounded_printedPartsMissedTheTotal_data()
{
    QTest::addColumn<QList<InvoiceLine>>("lines");
    QTest::addColumn<double>("iskonto1");
    QTest::addColumn<double>("withholdingRate");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");
    // goods, VAT, withholding, grand total, TL value
    QTest::addColumn<QList<double>>("expected");

    const QList<InvoiceLine> three = computedLines({line(1, 20, 1), line(1, 40, 10), line(1, 80, 20)});
    // VAT 0.18 + 3.66 + 14.63; half of 18.47 is 9.235, withheld 9.24; 137.23 × 42.5 = 5832.275.
    QTest::newRow("USD, three rates, discount and half withheld")
        << three << 12.0 << 50.0 << "USD" << 42.5 << QList<double>{128, 18.47, 9.24, 137.23, 5832.28};
    // The same invoice in TL without withholding: 128 + 18.47 = 146.47. The TL value equals the
    // total, as the rate of 42.5 is not applied to an invoice in TL.
    QTest::newRow("TL, three rates, discount")
        << three << 12.0 << 0.0 << "TL" << 42.5 << QList<double>{128, 18.47, 0, 146.47, 146.47};
    // 42.75 at 18 %: VAT 7.695 stored as 7.70.
    QTest::newRow("one rate, line discounts") << computedLines({line(10, 5, 18, 10, 5)}) << 0.0 << 20.0 << "EURO" << 2.0
                                              << QList<double>{42.75, 7.70, 1.54, 48.91, 97.82};
}

void TestInvoicing::storedAmountsUnrounded_printedPartsMissedTheTotal()
{
    QFETCH(QList<InvoiceLine>, lines);
    QFETCH(double, iskonto1);
    QFETCH(double, withholdingRate);
    QFETCH(QString, currency);
    QFETCH(double, rate);
    QFETCH(QList<double>, expected);
    InvoiceHeader h;
    h.ISKONTO1 = iskonto1;
    // The rate alone is given here, and `toplama1` derives the amount withheld from the rounded
    // VAT. For the last row that is 20 % of 7.70 = 1.54.
    h.TEVKIFATORANI = withholdingRate;
    h.DOVIZPARABIRIMI = currency;
    // Both currencies get the same rate, so one column serves the USD row and the EURO row.
    h.USDKURU = rate;
    h.EUROKURU = rate;
    toplama1(h, lines);
    const QList<double> got{h.MALZEMETUTARI, h.KDVTUTARI, h.TEVKIFATTUTARI, h.GENELTOPLAM, h.TLTUTARI};
    // Stored to the kuruş, exactly as printed.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(got[i], expected[i]);
    // The identity is checked in whole kuruş, so no binary remainder can hide or cause a
    // difference of one kuruş.
    QCOMPARE(toKurus(h.GENELTOPLAM), toKurus(h.MALZEMETUTARI) + toKurus(h.KDVTUTARI) - toKurus(h.TEVKIFATTUTARI));
    // A stored header prints as it is.
    const InvoiceHeader printed = printedTotals(h, lines);
    QCOMPARE(printed.GENELTOPLAM, h.GENELTOPLAM);
    QCOMPARE(printed.TEVKIFATTUTARI, h.TEVKIFATTUTARI);
}

// These headers hold more decimals than are printed, so the parts must be rounded and the total
// rebuilt from them for the printed column to add up.
void TestInvoicing::printedTotals_ofAHeaderStoredUnrounded_data()
{
    QTest::addColumn<double>("goods");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("withholdingRate");
    QTest::addColumn<double>("withheld");
    QTest::addColumn<double>("stoppage");
    QTest::addColumn<double>("storedTotal");
    QTest::addColumn<QList<double>>("printed");  // VAT, withholding, grand total

    // Half of the unrounded VAT is 9.234286, which alone would print as 9.23. Taken from the
    // printed VAT it is half of 18.47 = 9.235, printed as 9.24, and 128 + 18.47 − 9.24 = 137.23.
    QTest::newRow("withholding of the unrounded VAT")
        << 128.0 << 18.468571 << 50.0 << 9.234286 << 0.0 << 137.23 << QList<double>{18.47, 9.24, 137.23};
    QTest::newRow("a half-kuruş VAT") << 42.75 << 7.695 << 0.0 << 0.0 << 0.0 << 50.45 << QList<double>{7.70, 0, 50.45};
    // This row and the next differ in the stored total alone. 100 + 18.004 − 4.004 = 114 shows
    // that the stoppage had been deducted, while 118 shows that it had been kept.
    QTest::newRow("stoppage taken off the total")
        << 100.0 << 18.004 << 0.0 << 0.0 << 4.004 << 114.0 << QList<double>{18.0, 0, 114.0};
    QTest::newRow("stoppage kept") << 100.0 << 18.004 << 0.0 << 0.0 << 4.004 << 118.0 << QList<double>{18.0, 0, 118.0};
}

void TestInvoicing::printedTotals_ofAHeaderStoredUnrounded()
{
    QFETCH(double, goods);
    QFETCH(double, vat);
    QFETCH(double, withholdingRate);
    QFETCH(double, withheld);
    QFETCH(double, stoppage);
    QFETCH(double, storedTotal);
    QFETCH(QList<double>, printed);
    InvoiceHeader stored;
    stored.KDVORANI = 18;
    stored.NETTUTAR = goods;
    stored.MALZEMETUTARI = goods;
    stored.KDVTUTARI = vat;
    stored.TEVKIFATORANI = withholdingRate;
    stored.TEVKIFATTUTARI = withheld;
    stored.STOPAJTUTARI = stoppage;
    stored.GENELTOPLAM = storedTotal;
    // No lines are passed, so the printed figures have to follow from the stored header by itself.
    const InvoiceHeader h = printedTotals(stored, {});
    QCOMPARE(h.KDVTUTARI, printed[0]);
    QCOMPARE(h.TEVKIFATTUTARI, printed[1]);
    QCOMPARE(h.GENELTOPLAM, printed[2]);
}

// The result has one entry per currency text, ordered by that text, although the lines arrive as
// TL, USD, empty and TL.
void TestInvoicing::currencyTotals_onePerLineCurrency()
{
    // 100.125 × 30 = 3003.75 is exact to the kuruş, so turning it back gives 100.125 again, and
    // the half is rounded up to 100.13.
    InvoiceLine usd = line(1, 100.125, 0, 0, 0, 0, 30, QStringLiteral("USD"));
    const QList<InvoiceLine> lines = computedLines({line(10, 5, 18, 10, 5), usd, line(1, 1, 0, 0, 0, 0, 1, QString()),
                                                    line(2, 10, 18, 0, 0, 0, 1, QStringLiteral("TL"))});
    const QList<CurrencyTotals> totals = parabiriminegoretoplam(lines);
    QCOMPARE(totals.size(), 3);
    QCOMPARE(totals[0].PARABIRIMI, QString());  // a line without currency is not lost
    COMPARE_AMOUNT(totals[0].TTUTAR, 1.0);
    QCOMPARE(totals[1].PARABIRIMI, QStringLiteral("TL"));
    // The two TL lines have gross amounts of 50 and 20. The discounts of 5 and 2.25 belong to the
    // first, which gives 7.25 and a net of 62.75.
    COMPARE_AMOUNT(totals[1].TBURUT, 70.0);
    COMPARE_AMOUNT(totals[1].TISKONTO, 7.25);
    COMPARE_AMOUNT(totals[1].TNET, 62.75);
    COMPARE_AMOUNT(totals[1].TKDV, 7.70 + 3.6);  // 7,695 kept as 7,70
    COMPARE_AMOUNT(totals[1].TTUTAR, 50.45 + 23.6);
    QCOMPARE(totals[1].TDOVIZLITUTAR, 74.05);  // the rounded total at the lines' rate 1
    QCOMPARE(totals[2].PARABIRIMI, QStringLiteral("USD"));
    COMPARE_AMOUNT(totals[2].TTUTAR, 3003.75);
    QCOMPARE(totals[2].TDOVIZLITUTAR, 100.13);  // 100.125 in USD
}

// Four discounts applied one after another are expressed as a single rate on a sample of 100.
void TestInvoicing::equivalentDiscount_data()
{
    QTest::addColumn<QList<double>>("rates");
    QTest::addColumn<QList<double>>("remaining");  ///< of the sample 100 after each step
    QTest::addColumn<double>("rate");
    // The 5 % is taken from 90, so 4.50 comes off and the single rate is 14.5 rather than 15.
    QTest::newRow("10 then 5") << QList<double>{10, 5, 0, 0} << QList<double>{90, 85.5, 85.5, 85.5} << 14.5;
    QTest::newRow("four halves") << QList<double>{50, 50, 50, 50} << QList<double>{50, 25, 12.5, 6.25} << 93.75;
    QTest::newRow("100 first takes all") << QList<double>{100, 20, 5, 0} << QList<double>{0, 0, 0, 0} << 100.0;
    // Each step starts from the amount as shown: 66.67 less a third is 44.45, not 44.44.
    QTest::newRow("thirds from the shown amount")
        << QList<double>{33.333, 33.333, 0, 0} << QList<double>{66.67, 44.45, 44.45, 44.45} << 55.55;
    QTest::newRow("none") << QList<double>{0, 0, 0, 0} << QList<double>{100, 100, 100, 100} << 0.0;
}

void TestInvoicing::equivalentDiscount()
{
    QFETCH(QList<double>, rates);
    QFETCH(QList<double>, remaining);
    QFETCH(double, rate);
    const EquivalentDiscount d = EquivalentDiscount::of({rates[0], rates[1], rates[2], rates[3]});
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(d.remaining[k], remaining[k]);
        // The amount taken is cumulative, counted from the original 100: after 10 and 5 it reads
        // 10 and then 14.5, not 4.5.
        QCOMPARE(d.taken[k], roundHalfAway(100.0 - remaining[k], 2));
    }
    QCOMPARE(d.rate, rate);
}

// Amounts pass from the line's currency through TL into the invoice's currency. Net and VAT are
// rounded separately, and the line total is the sum of the two rounded parts.
void TestInvoicing::fromLineCurrencies_linesAddUpToTheKurus_data()
{
    QTest::addColumn<QString>("lineCurrency");
    QTest::addColumn<QString>("invoiceCurrency");
    QTest::addColumn<double>("usdRate");
    QTest::addColumn<double>("euroRate");
    QTest::addColumn<QList<double>>("own");       // net, VAT of each line in its own currency
    QTest::addColumn<QList<double>>("expected");  // net, VAT, total of each line; goods of the two lines
    // Half a kuruş on each line: 10,05 USD is 5,025 EURO at 20/40.
    QTest::newRow("USD into EURO, half a kuruş")
        << "USD"
        << "EURO" << 20.0 << 40.0 << QList<double>{10.05, 1.81} << QList<double>{5.03, 0.91, 5.94, 10.06};
    // 100 / 42.5 = 2.3529 and 20 / 42.5 = 0.4706 become 2.35 and 0.47, and the total is their sum
    // of 2.82.
    QTest::newRow("TL into USD at 42,50")
        << "TL"
        << "USD" << 42.5 << 49.0 << QList<double>{100.0, 20.0} << QList<double>{2.35, 0.47, 2.82, 4.70};
    QTest::newRow("EURO into TL at 49,00") << "EURO"
                                           << "TL" << 42.5 << 49.0 << QList<double>{1000.59, 200.12}
                                           << QList<double>{49028.91, 9805.88, 58834.79, 98057.82};
    QTest::newRow("same currency") << "USD"
                                   << "USD" << 42.5 << 49.0 << QList<double>{10.37, 2.07}
                                   << QList<double>{10.37, 2.07, 12.44, 20.74};
}

void TestInvoicing::fromLineCurrencies_linesAddUpToTheKurus()
{
    QFETCH(QString, lineCurrency);
    QFETCH(QString, invoiceCurrency);
    QFETCH(double, usdRate);
    QFETCH(double, euroRate);
    QFETCH(QList<double>, own);
    QFETCH(QList<double>, expected);
    InvoiceHeader h;
    h.DOVIZPARABIRIMI = invoiceCurrency;
    h.USDKURU = usdRate;
    h.EUROKURU = euroRate;
    // A transport job's line: one unit at its net price, its VAT and total in its own currency.
    InvoiceLine l = line(1, own[0], 20, 0, 0, 0, 1, lineCurrency);
    // `topla` is not run here, so the result fields that the conversion starts from are set by
    // hand.
    l.BIRIMFIYATI = l.BURUTTUTAR = l.NETTUTAR = own[0];
    l.KDVTUTARI = own[1];
    l.TOPLAMTUTAR = roundHalfAway(own[0] + own[1], 2);
    // Two equal lines make a half-kuruş rounding count twice, which separates a sum of rounded
    // lines from a rounded sum.
    QList<InvoiceLine> lines{l, l};
    fromLineCurrencies(h, lines);
    for (const InvoiceLine& out : lines) {
        // Each amount to the kuruş, the total the sum of its parts: the line adds up as it prints.
        QCOMPARE(out.BURUTTUTAR, expected[0]);
        QCOMPARE(out.NETTUTAR, expected[0]);
        QCOMPARE(out.KDVTUTARI, expected[1]);
        QCOMPARE(out.TOPLAMTUTAR, expected[2]);
        QCOMPARE(roundHalfAway(out.NETTUTAR + out.KDVTUTARI, 2), out.TOPLAMTUTAR);
        // The line keeps its own price and total.
        QCOMPARE(out.TUTAR, own[0]);
        // `l` is the untouched original, so this compares the converted line with the total it had
        // in its own currency.
        QCOMPARE(out.DOVIZLITUTAR, l.TOPLAMTUTAR);
    }
    // The invoice's goods are the sum of its lines as they stand.
    QCOMPARE(h.MALZEMETUTARI, expected[3]);
}

}  // namespace tst_invoicing

// The test class with `Q_OBJECT` is defined in this source file, so its generated meta-object code
// has to be included below it. Without that include the program would not link.
NORELSA_TEST_GUILESS_MAIN(tst_invoicing, TestInvoicing)

#include "tst_invoicing.moc"
