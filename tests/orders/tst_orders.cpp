// The arithmetic delivery notes and orders share (one line, the header
// totals, the per-currency totals), the window parameters of the delivery
// note and the stock and account look-ups, over plain values.

#include "deliverynotesettings.h"
#include "documentarithmetic.h"
#include "documentlookups.h"
#include "ordersvocabulary.h"
#include "testregistry.h"

#include <QtTest>

#include <cmath>

namespace tst_orders {

using namespace nor;
using namespace nor::orders;

namespace {

// A fixed day stands in for the current date, so the due dates counted from it come out the same
// on each run.
const QDate kToday(2026, 3, 14);

// Amounts compare to a millionth of a kuruş: the arithmetic does not round,
// so a value that differs by more was computed another way.
bool near(double actual, double expected)
{
    // The tolerance is absolute, 1e-8, for expected values up to 1 and grows with them above that:
    // about 1.4e-5 for 1433.7. A NaN fails the comparison, so a stray 0 / 0 cannot pass as 0.
    return std::abs(actual - expected) <= 1e-8 * std::max(1.0, std::abs(expected));
}

// The arguments are expanded again in the message, so pass expressions without side effects.
// Seventeen significant digits tell any two doubles apart, which fewer digits could print alike.
// On failure QVERIFY2 returns from the calling function, so the macro belongs directly in a test
// slot.
#define COMPARE_AMOUNT(actual, expected)                                                    \
    QVERIFY2(near((actual), (expected)), qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                                        .arg(QLatin1String(#actual))        \
                                                        .arg((actual), 0, 'g', 17)          \
                                                        .arg((expected), 0, 'g', 17)))

/// The delivery-note window's parameters as seeded, with some changed:
/// "64=E" sets parameter 64 to "E".
DeliveryNoteSettings noteSettings(const QStringList& changes = {})
{
    // The changes go into a copy of the seeded texts, and the settings are then built again from
    // the whole list. That way `arithmetic` is derived from the changed texts and not from the
    // seeds.
    QStringList values = DeliveryNoteSettings::defaults().values;
    for (const QString& change : changes) {
        // Parameters are numbered from 1 and the list from 0, so "64=E" writes values[63]. The
        // split is at the first "=", and what follows it is taken whole. An entry needs the sign
        // and a number within the list, as neither is checked here.
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        values[change.left(eq).toInt() - 1] = change.mid(eq + 1);
    }
    return DeliveryNoteSettings::fromParameters(values);
}

// A line with only its inputs set; the computed fields are left for topla() to fill. Every
// multiplier starts at 1, so it changes no product until a test sets it. `kur` is the rate of the
// sale only: ALISDOVIZKURU stays 1 even on a USD line.
DeliveryNoteLine noteLine(double miktar, double tutar, double kdv, double isk1 = 0, double isk2 = 0, double kur = 1,
                          const QString& currency = QStringLiteral("TL"))
{
    DeliveryNoteLine l;
    l.MIKTAR = miktar;
    l.TUTAR = tutar;
    l.DOVIZKURU = kur;
    l.PARABIRIMI = currency;
    l.ISKONTOORANI = isk1;
    l.ISKONTOORANI2 = isk2;
    l.KDVORANI = kdv;
    l.ALISDOVIZKURU = 1;
    l.BIRIMCARPANI = 1;
    l.OZELCARPAN1 = 1;
    l.OZELCARPAN2 = 1;
    l.OZELCARPAN3 = 1;
    return l;
}

}  // namespace

// Qt Test finds the tests as private slots and runs a slot once for each row its `_data` partner
// adds. The slots topla, toplama1, fillFromCard and stockPanels hide the free functions of the
// same name inside this class, so calls to those must keep their `orders::` prefix.
class TestOrders : public QObject {
    Q_OBJECT
private slots:
    void topla_data();
    void topla();
    void topla_orderLeavesTheSpecialTotalAndTheUnitMultiplierOutOfItsCost();
    void toplama1_data();
    void toplama1();
    void currencyTotals_arePerLineCurrencyOfTheRoundedLines();
    void settings_seedTheirLabelsAndFallBackWhenEmpty();
    void noteTypes_spellingsAreReadAsTheirTypeAndOthersRefused();
    void fillFromCard_data();
    void fillFromCard();
    void stockPanels_data();
    void stockPanels();
    void applyAccount_newNoteTakesTypeDueDateAndLevelStoredOneOnlyTheAccount();
};

// Hand-computed lines. Columns: the line, the window parameters changed,
// then BIRIMFIYATI, BURUTTUTAR, ISKONTOTUTARI, ISKONTOTUTARI2, NETTUTAR,
// KDVTUTARI, TOPLAMTUTAR, DOVIZLITUTAR, OZELTOPLAM, MIKTAR2, VADELITUTAR,
// ALISTOPLAMTUTARI, KARTUTARI, KARORANI.
void TestOrders::topla_data()
{
    QTest::addColumn<DeliveryNoteLine>("line");
    QTest::addColumn<QStringList>("changes");
    // Fourteen values in a row, told apart only by position. Their order must match the list `got`
    // in topla(), or a row compares one amount with another.
    QTest::addColumn<QList<double>>("expected");

    // Without a purchase price the line's own total counts as its cost, so ALISTOPLAMTUTARI
    // repeats 47.79 and the profit is 0. The unit multiplier of 2 reaches only the second quantity
    // here; the price takes it once parameter 28 is "E".
    DeliveryNoteLine base = noteLine(10, 5, 18, 10, 10);
    base.BIRIMCARPANI = 2;
    // 10 × 5 = 50; 10 % → 5; 10 % of 45 → 4.5; net 40.5; VAT 7.29; the second quantity 2 × 10.
    QTest::newRow("two cascaded discounts, VAT 18")
        << base << QStringList{} << QList<double>{5, 50, 5, 4.5, 40.5, 7.29, 47.79, 47.79, 0, 20, 47.79, 47.79, 0, 0};
    // The rate enters at the unit price, 5 × 30 = 150, and everything after it is in TL. Only
    // DOVIZLITUTAR goes back: 1433.7 ÷ 30 = 47.79, the total of the TL line above.
    DeliveryNoteLine usd = noteLine(10, 5, 18, 10, 10, 30, QStringLiteral("USD"));
    QTest::newRow("the same line in USD at 30")
        << usd << QStringList{}
        << QList<double>{150, 1500, 150, 135, 1215, 218.7, 1433.7, 47.79, 0, 10, 1433.7, 1433.7, 0, 0};

    // Multipliers 2 × 3 = 6, × 4 = 24; with the quantity: 5 × 24 = 120; 10 × 120 = 1200 (not × 5 again).
    DeliveryNoteLine special = noteLine(5, 10, 0);
    // Three different factors, so that each partial product can be recognised: 2, 6 and 24.
    // OZELTOPLAM keeps the 24 without the quantity, while MIKTAR2 takes the 120 with it.
    special.OZELCARPAN1 = 2;
    special.OZELCARPAN2 = 3;
    special.OZELCARPAN3 = 4;
    QTest::newRow("special multipliers with the quantity")
        << special << QStringList{QStringLiteral("64=E"), QStringLiteral("65=E")}
        << QList<double>{10, 1200, 0, 0, 1200, 0, 1200, 1200, 24, 120, 1200, 1200, 0, 0};
    // The line still holds 2, 3 and 4, but the seeded parameters ignore them: the gross is 5 × 10
    // = 50 and OZELTOPLAM stays 0.
    QTest::newRow("special multipliers off: no special total")
        << special << QStringList{} << QList<double>{10, 50, 0, 0, 50, 0, 50, 50, 0, 5, 50, 50, 0, 0};
    // "Y" keeps the first product: 2 × 3 = 6; "B" of the quantity: 6 ÷ 5 = 1.2.
    QTest::newRow("keep and divide") << special
                                     << QStringList{QStringLiteral("64=E"), QStringLiteral("65=E"),
                                                    QStringLiteral("66=B"), QStringLiteral("68=Y")}
                                     << QList<double>{10, 12, 0, 0, 12, 0, 12, 12, 6, 1.2, 12, 12, 0, 0};

    // 3 % a month over 30 days more than the purchase term: 1000 → 1030.
    DeliveryNoteLine term = noteLine(1, 1000, 0);
    // The surcharge counts the days by which the sales term exceeds the purchase term: 60 − 30 =
    // 30 days, one month at 3 %. It shows in VADELITUTAR alone; the total and the cost stay at
    // 1000.
    term.SATISVADEGUN = 60;
    term.ALISVADEGUN = 30;
    term.GUNVADEORANI = 3;
    QTest::newRow("term difference") << term << QStringList{}
                                     << QList<double>{1000, 1000, 0, 0, 1000, 0, 1000, 1000, 0, 1, 1030, 1000, 0, 0};

    // Purchase 4 × 10, 25 % off, + 18 % VAT = 35.4; sold 10 × 5 + 18 % = 59; profit 23.6, 66.67 %.
    DeliveryNoteLine profit = noteLine(10, 5, 18);
    // The expected rate is written as a quotient because 66.67 is too coarse for the tolerance of
    // near(). The profit compares totals with VAT on both sides: 59 − 35.4.
    profit.ALISBIRIMFIYATI = 4;
    profit.ALISISKONTOOARANI = 25;
    QTest::newRow("profit over the purchase price")
        << profit << QStringList{}
        << QList<double>{5, 50, 0, 0, 50, 9, 59, 59, 0, 10, 59, 35.4, 23.6, 59.0 / 35.4 * 100 - 100};
    // With parameter 28 the multiplier doubles both sides, the unit price to 10 and the cost from
    // 35.4 to 70.8. The profit doubles to 47.2 and its rate stays the same.
    profit.BIRIMCARPANI = 2;
    QTest::newRow("unit multiplier in price and purchase total")
        << profit << QStringList{QStringLiteral("28=E")}
        << QList<double>{10, 100, 0, 0, 100, 18, 118, 118, 0, 20, 118, 70.8, 47.2, 118.0 / 70.8 * 100 - 100};
    // The copy brings the multiplier of 2 along, so it is set back to 1. The purchase price of 4
    // stays and a discount of 100 % brings the cost to 0. That differs from having no purchase
    // price: the whole 59 is profit, and the rate, which would divide by 0, is 0.
    DeliveryNoteLine free = profit;
    free.BIRIMCARPANI = 1;
    free.ALISISKONTOOARANI = 100;
    QTest::newRow("profit rate over a cost of nothing is 0")
        << free << QStringList{} << QList<double>{5, 50, 0, 0, 50, 9, 59, 59, 0, 10, 59, 0, 59, 0};

    // A rate of 0 makes the price 0, and the amount in currency would then be 0 ÷ 0. With "B" in
    // parameter 29 the second quantity would be 2 ÷ 0. Both must come out as 0, since NaN or
    // infinity would spread into later sums.
    DeliveryNoteLine noRate = noteLine(2, 5, 0, 0, 0, 0, QStringLiteral("USD"));
    noRate.BIRIMCARPANI = 0;
    QTest::newRow("no rate and no multiplier: zero quotients")
        << noRate << QStringList{QStringLiteral("29=B")} << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // MIKTAR2 starts at 7 so that leaving it alone can be told from computing it: the quantity
    // times or divided by a multiplier of 1 would give 3.
    DeliveryNoteLine kept = noteLine(3, 1, 0);
    kept.MIKTAR2 = 7;
    QTest::newRow("an unknown second-quantity code leaves it")
        << kept << QStringList{QStringLiteral("29=Y")} << QList<double>{1, 3, 0, 0, 3, 0, 3, 3, 0, 7, 3, 3, 0, 0};
}

void TestOrders::topla()
{
    QFETCH(DeliveryNoteLine, line);
    QFETCH(QStringList, changes);
    QFETCH(QList<double>, expected);
    // topla() writes its results into the line it is given, here the fetched copy, so the table's
    // row stays as it was.
    orders::topla(line, noteSettings(changes).arithmetic, kToday);
    const QList<double> got{line.BIRIMFIYATI, line.BURUTTUTAR, line.ISKONTOTUTARI, line.ISKONTOTUTARI2,
                            line.NETTUTAR,    line.KDVTUTARI,  line.TOPLAMTUTAR,   line.DOVIZLITUTAR,
                            line.OZELTOPLAM,  line.MIKTAR2,    line.VADELITUTAR,   line.ALISTOPLAMTUTARI,
                            line.KARTUTARI,   line.KARORANI};
    // The column in the message counts from 0: column 4 is NETTUTAR.
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(near(got.at(i), expected.at(i)),
                 qPrintable(QStringLiteral("column %1: %2, expected %3").arg(i).arg(got.at(i)).arg(expected.at(i))));
    // Both due dates count from the day passed in, not from each other. For the term row they are
    // 13 May and 13 April 2026. The cast cuts a day count to whole days.
    QCOMPARE(line.VADETARIHI.date(), kToday.addDays(static_cast<qint64>(line.SATISVADEGUN)));
    QCOMPARE(line.ALIMVADETARIHI.date(), kToday.addDays(static_cast<qint64>(line.ALISVADEGUN)));
}

void TestOrders::topla_orderLeavesTheSpecialTotalAndTheUnitMultiplierOutOfItsCost()
{
    // The order's parameters: 15 unit multiplier, 30 special multipliers, 46 with the quantity.
    QStringList values(60);
    values[15 - 1] = QStringLiteral("E");
    values[16 - 1] = QStringLiteral("Ç");
    values[30 - 1] = QStringLiteral("E");
    values[46 - 1] = QStringLiteral("E");
    for (int p : {47, 48, 49}) values[p - 1] = QStringLiteral("Ç");
    const DocumentArithmetic order = DocumentArithmetic::forOrder(values);
    QCOMPARE(order.kind, DocumentKind::Order);

    DocumentLine l = noteLine(2, 10, 0);
    l.BIRIMCARPANI = 3;
    l.OZELCARPAN1 = 2;
    l.ALISBIRIMFIYATI = 5;
    // The return value is the product of the special multipliers before the quantity, 2 × 1 × 1 =
    // 2. The quantity joins it only for the gross, where it makes 4.
    const double special = orders::topla(l, order, kToday);
    COMPARE_AMOUNT(special, 2.0);
    COMPARE_AMOUNT(l.BIRIMFIYATI, 30.0);       // 10 × 1 × 3
    COMPARE_AMOUNT(l.BURUTTUTAR, 120.0);       // 30 × (2 × 2)
    COMPARE_AMOUNT(l.ALISTOPLAMTUTARI, 10.0);  // 2 × 5, no multiplier
}

// Header totals. Columns: the lines (quantity, price, VAT), the header
// discount, the kind, then MALZEMETUTARI, KDVTUTARI, GENELTOPLAM.
void TestOrders::toplama1_data()
{
    QTest::addColumn<QList<DeliveryNoteLine>>("lines");
    QTest::addColumn<double>("iskonto1");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("expected");

    // toplama1() adds up figures that topla() has already written, so each line goes through
    // topla() first. The lambda works on its own copy and returns it filled.
    const auto computed = [](DeliveryNoteLine l) {
        orders::topla(l, noteSettings().arithmetic, kToday);
        return l;
    };
    // The kind travels through the table as an int and is cast back in toplama1().
    const int note = static_cast<int>(DocumentKind::DeliveryNote);
    const int order = static_cast<int>(DocumentKind::Order);
    QTest::newRow("one line") << QList<DeliveryNoteLine>{computed(noteLine(10, 5, 18, 10, 10))} << 0.0 << note
                              << QList<double>{40.5, 7.29, 47.79};
    // 8 % on 100 and 18 % on 100; 20 off the header: each rate's base 90 → 7.2 + 16.2.
    const QList<DeliveryNoteLine> mixed{computed(noteLine(1, 100, 8)), computed(noteLine(1, 100, 18))};
    // The header discount is shared in proportion to each rate's goods: 20 × 100 ÷ 200 = 10 for
    // each. The VAT is then taken on the reduced bases, which gives 23.4 instead of the 26 of the
    // next row.
    QTest::newRow("header discount shared over two rates") << mixed << 20.0 << note << QList<double>{180, 23.4, 203.4};
    QTest::newRow("two rates without header discount") << mixed << 0.0 << note << QList<double>{200, 26, 226};
    // topla() leaves 1234.5678 as it is, so the rounding to 1234.57 has to happen while the header
    // is summed.
    const QList<DeliveryNoteLine> odd{computed(noteLine(1, 1234.5678, 0))};
    QTest::newRow("the note stores its amounts to the kuruş")
        << odd << 0.0 << note << QList<double>{1234.57, 0, 1234.57};
    QTest::newRow("the order as the note") << odd << 0.0 << order << QList<double>{1234.57, 0, 1234.57};
    // 1.005 at 8 % and 2.335 at 18 %, kept as 1.01 and 2.34, 0.01 off the header:
    // each rate's VAT to the kuruş (0.08 + 0.42) and the grand total their sum with the goods.
    const QList<DeliveryNoteLine> fractions{computed(noteLine(1, 1.005, 8)), computed(noteLine(1, 2.335, 18))};
    // The goods are 1.01 + 2.34 − 0.01 = 3.34. As a double, 1.005 lies slightly below its decimal
    // value, so rounding that ignores this would keep 1.00 and the goods would come to 3.33.
    QTest::newRow("VAT per rate to the kuruş, total of the rounded parts")
        << fractions << 0.01 << note << QList<double>{3.34, 0.50, 3.84};
    // An empty list must give plain zeros; a division by the goods total would turn them into NaN.
    QTest::newRow("no lines") << QList<DeliveryNoteLine>{} << 0.0 << note << QList<double>{0, 0, 0};
}

void TestOrders::toplama1()
{
    QFETCH(QList<DeliveryNoteLine>, lines);
    QFETCH(double, iskonto1);
    QFETCH(int, kind);
    QFETCH(QList<double>, expected);
    DeliveryNoteHeader h;
    h.KDVORANI = 18;  // the header's rate is only the default of new lines
    h.ISKONTO1 = iskonto1;
    orders::toplama1(h, lines, static_cast<DocumentKind>(kind));
    COMPARE_AMOUNT(h.MALZEMETUTARI, expected.at(0));
    COMPARE_AMOUNT(h.KDVTUTARI, expected.at(1));
    COMPARE_AMOUNT(h.GENELTOPLAM, expected.at(2));
    // A relation, not a number: ISKONTO2 is the header's own discount on top of ISKONTOTUTARI,
    // whatever the lines gave.
    COMPARE_AMOUNT(h.ISKONTO2, h.ISKONTOTUTARI + iskonto1);
}

void TestOrders::currencyTotals_arePerLineCurrencyOfTheRoundedLines()
{
    // The two TL lines stand on either side of the USD line, so grouping only neighbouring lines
    // would give three totals instead of two.
    QList<DeliveryNoteLine> lines{noteLine(1, 10.005, 0), noteLine(3, 1.001, 0, 10, 0, 30, QStringLiteral("USD")),
                                  noteLine(1, 5, 0)};
    for (DeliveryNoteLine& l : lines) orders::topla(l, noteSettings().arithmetic, kToday);
    const QList<invoicing::CurrencyTotals> totals = parabiriminegoretoplam(lines);
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals.at(0).PARABIRIMI, QStringLiteral("TL"));
    COMPARE_AMOUNT(totals.at(0).TTUTAR, 15.01);  // 10.005 kept as 10.01
    COMPARE_AMOUNT(totals.at(0).TDOVIZLITUTAR, 15.01);
    QCOMPARE(totals.at(1).PARABIRIMI, QStringLiteral("USD"));
    // 1.001 × 30 × 3 = 90.09 needs no rounding; its 10 % is 9.009 and is kept as 9.01.
    COMPARE_AMOUNT(totals.at(1).TBURUT, 90.09);
    COMPARE_AMOUNT(totals.at(1).TISKONTO, 9.01);
    // The rounded total 81.08 TL at the line's rate of 30: 2.70 USD.
    COMPARE_AMOUNT(totals.at(1).TDOVIZLITUTAR, 2.70);
}

void TestOrders::settings_seedTheirLabelsAndFallBackWhenEmpty()
{
    // The names are compared exactly: the first ends in a space and the second breaks off inside a
    // word at 30 characters. Trimming or completing a label changes the name and fails here.
    const QList<shell::ParameterDef>& defs = DeliveryNoteSettings::definitions();
    QCOMPARE(defs.size(), 73);
    QCOMPARE(shell::WindowParameters::parameterName(12, defs.at(11).label),
             QStringLiteral("12-irsaliye har.önceki fiyat "));
    QCOMPARE(shell::WindowParameters::parameterName(35, defs.at(34).label),
             QStringLiteral("35-Toplam Alış-Kar Tutarını Gö"));
    // Definitions count from 0, so these two are parameters 42 and 52. The first default is a
    // single space, which is not the same as an empty text, and the second breaks off inside a
    // word as well.
    QCOMPARE(defs.at(41).defaultValue, QStringLiteral(" "));
    QCOMPARE(defs.at(51).defaultValue, QStringLiteral("Değeri Acıklamaya Gi"));
    QVERIFY(!DeliveryNoteSettings::longPositions().contains(52));  // the mail password is never read

    const DeliveryNoteSettings seeded = DeliveryNoteSettings::defaults();
    QCOMPARE(seeded.maxKalem(), 100);
    QCOMPARE(seeded.degistirmeGunu(), 365);
    QCOMPARE(seeded.irsaliyeTuru(), notetype::kSatis);
    QVERIFY(seeded.stogaAt());
    QVERIFY(!seeded.noBaslangic());

    // A list shorter than the definitions is accepted, and each missing position reads as empty.
    // Empty is not the same as seeded: the 365 days come back, but maxKalem() gives 0 and not 100.
    const DeliveryNoteSettings empty = DeliveryNoteSettings::fromParameters({});
    QCOMPARE(empty.degistirmeGunu(), 365);
    QCOMPARE(empty.maxKalem(), 0);
    QCOMPARE(empty.value(43), QStringLiteral("0"));
    // The seeded settings multiply instead: in the first row of topla_data() the quantity 10 and
    // the multiplier 2 give 20.
    QCOMPARE(empty.arithmetic.ikinciMiktar, invoicing::Operation::Divide);  // empty: divide
}

void TestOrders::noteTypes_spellingsAreReadAsTheirTypeAndOthersRefused()
{
    QCOMPARE(canonicalNoteType(QStringLiteral("SATIŞ IRSALIYESI")), std::optional<QString>(notetype::kSatis));
    QCOMPARE(canonicalNoteType(QStringLiteral("ALIM IADE IRSALIYESI")), std::optional<QString>(notetype::kAlimIade));
    QCOMPARE(canonicalNoteType(QStringLiteral("ALIM IRSALIYESI")), std::optional<QString>(notetype::kAlim));
    QCOMPARE(canonicalNoteType(QStringLiteral("SATIŞ IADE IRSALIYESI")), std::optional<QString>(notetype::kSatisIade));
    // A type outside the known ones gives no value at all, not a default, so the caller has to
    // deal with it.
    QVERIFY(!canonicalNoteType(QStringLiteral("SEVK İRSALİYESİ")));
    // The returns run against their trade: goods bought and sent back leave the stock, goods sold
    // and sent back enter it.
    QCOMPARE(direction(notetype::kAlimIade), NoteDirection::Outgoing);
    QCOMPARE(direction(notetype::kSatisIade), NoteDirection::Incoming);
    QCOMPARE(invoiceTypeOf(notetype::kSatisIade), QStringLiteral("SATIŞ İADE FATURASI"));
    QCOMPARE(canonicalNotePayment(QStringLiteral("Kapali")), std::optional<QString>(notepayment::kKapali));
    QVERIFY(!canonicalNotePayment(QStringLiteral("Kredi")));
}

// A card with levels 1 to 3 in TL, level 2's currency USD. Columns: the
// level, the path, then TUTAR, ISKONTOORANI, PARABIRIMI, DOVIZKURU.
void TestOrders::fillFromCard_data()
{
    // The streamed values must have the column's exact type, hence 100.0 and not 100. Qt Test
    // turns the bare "TL" and "USD" literals into QString itself.
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<double>("iskonto");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");

    // At level 1 the discount is the card's 4 on both paths; the account's 3 is not added even for
    // a typed code. The level's name is matched without regard to case.
    QTest::newRow("sales 1, picker") << QStringLiteral("SATISFIYATI1") << true << 100.0 << 4.0 << "TL" << 1.0;
    QTest::newRow("sales 1 any case, typed") << QStringLiteral("SatisFiyati1") << false << 100.0 << 4.0 << "TL" << 1.0;
    QTest::newRow("purchase 1, picker: the purchase discount")
        << QStringLiteral("ALISFIYATI1") << true << 60.0 << 6.0 << "TL" << 1.0;
    QTest::newRow("sales 2, picker: its discount, its currency at its rate")
        << QStringLiteral("SATISFIYATI2") << true << 3.0 << 5.0 << "USD" << 30.0;
    // A typed code adds the account's discount at this level, 5 + 3 = 8, where the picker keeps
    // the card's 5.
    QTest::newRow("sales 2, typed: its discount + the account's, rate after the currency")
        << QStringLiteral("SATISFIYATI2") << false << 3.0 << 8.0 << "USD" << 30.0;
    // The card has neither price nor discount for level 3, so the price is 0 and the account's 3
    // is the whole discount. The currency falls back to the card's TL at rate 1.
    QTest::newRow("sales 3 without a currency of its own keeps the card's")
        << QStringLiteral("SATISFIYATI3") << false << 0.0 << 3.0 << "TL" << 1.0;
}

void TestOrders::fillFromCard()
{
    QFETCH(QString, level);
    QFETCH(bool, picker);
    QFETCH(double, tutar);
    QFETCH(double, iskonto);
    QFETCH(QString, currency);
    QFETCH(double, rate);

    stock::RecordValues card;
    card.set(QStringLiteral("STOKNO"), QStringLiteral("S1"));
    card.set(QStringLiteral("MALZEMEADI"), QStringLiteral("Vida"));
    card.set(QStringLiteral("KDV"), 18.0);
    card.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    card.set(QStringLiteral("PARABIRIMI2"), QStringLiteral("USD"));
    card.set(QStringLiteral("SATISFIYATI1"), 100.0);
    card.set(QStringLiteral("SATISFIYATI2"), 3.0);
    card.set(QStringLiteral("ALISFIYATI1"), 60.0);
    card.set(QStringLiteral("SATISISKONTOORANI"), 4.0);
    card.set(QStringLiteral("ALISISKONTOORANI"), 6.0);
    card.set(QStringLiteral("SATISISK2"), 5.0);
    card.set(QStringLiteral("KALANSTOKMIKTARI"), 12.0);
    // SATISFIYATI3 and SATISISK3 are empty: price 0, discount 0 (+ the account's 3).

    DocumentLine l;
    // A rate that no row expects: if the fill left the old rate in place, the 7 would show against
    // the expected 1 or 30.
    l.DOVIZKURU = 7;
    StockFillOptions o;
    o.priceLevel = level;
    o.accountDiscount = 3;
    // The USD rows expect the first rate, 30. No row expects 32, so picking the wrong one fails.
    o.rates = NoteRates{30, 32};
    const double remaining =
        orders::fillFromCard(l, card, o, picker ? invoicing::FillPath::Picker : invoicing::FillPath::TypedCode);
    QCOMPARE(remaining, 12.0);
    QCOMPARE(l.STOKKODU, QStringLiteral("S1"));
    QCOMPARE(l.KDVORANI, 18.0);
    COMPARE_AMOUNT(l.TUTAR, tutar);
    COMPARE_AMOUNT(l.ISKONTOORANI, iskonto);
    QCOMPARE(l.PARABIRIMI, currency);
    COMPARE_AMOUNT(l.DOVIZKURU, rate);
    // Typed or picked, the line carries the card's purchase price at the rate of the card's currency.
    QCOMPARE(l.ALISBIRIMFIYATI, 60.0);
    QCOMPARE(l.ALISDOVIZKURU, 1.0);
}

// The status bar after a line took a card: a typed code shows the card's
// first sales price, a picker the price the line took; only the typed code
// formats its numbers "#,###.00".
void TestOrders::stockPanels_data()
{
    QTest::addColumn<bool>("picker");
    QTest::addColumn<QStringList>("panels");

    // An empty purchase price shows as 0,00 here and as 0 for the picker; the balance has its
    // thousands point only here.
    QTest::newRow("typed code") << false
                                << QStringList{QStringLiteral("Stk.Bakiyesi: 1.234,50"),
                                               QStringLiteral("1.Satış Fiyatı: 2,50"),
                                               QStringLiteral("1.Alış Fiyatı: 0,00"),
                                               QStringLiteral("Son Hark.Tarihi: 05.03.2026"),
                                               QStringLiteral("S1"),
                                               QStringLiteral("Vida")};
    QTest::newRow("picker") << true
                            << QStringList{QStringLiteral("Stk.Bakiyesi: 1234,5"),
                                           QStringLiteral("1.Satış Fiyatı: 3,75"),
                                           QStringLiteral("1.Alış Fiyatı: 0"),
                                           QStringLiteral("Son Hark.Tarihi: 05.03.2026"),
                                           QStringLiteral("S1"),
                                           QStringLiteral("Vida")};
}

void TestOrders::stockPanels()
{
    QFETCH(bool, picker);
    QFETCH(QStringList, panels);

    stock::RecordValues card;
    // The trailing space is deliberate: the panel is expected to show the code without it.
    card.set(QStringLiteral("STOKNO"), QStringLiteral("S1 "));
    card.set(QStringLiteral("MALZEMEADI"), QStringLiteral("Vida"));
    card.set(QStringLiteral("KALANSTOKMIKTARI"), 1234.5);
    card.set(QStringLiteral("SATISFIYATI1"), 2.5);
    card.set(QStringLiteral("ALISFIYATI1"), QVariant());  // empty: shown as 0
    card.set(QStringLiteral("GUNCELLEMETARIHI"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // The line's price of 3.75 is passed on both paths. The typed row expects 2,50, which shows
    // that it is ignored there.
    QCOMPARE(orders::stockPanels(card, picker ? invoicing::FillPath::Picker : invoicing::FillPath::TypedCode, 3.75),
             panels);
}

void TestOrders::applyAccount_newNoteTakesTypeDueDateAndLevelStoredOneOnlyTheAccount()
{
    invoicing::AccountChoice c;
    c.CARIKOD = QStringLiteral("S1");
    c.CARIUNVAN = QStringLiteral("Tedarikçi");
    // This customer type turns the sales note into a purchase note, which the fresh header below
    // shows.
    c.MUSTERITIPI = QStringLiteral("SATICI");
    c.FKAPALIACIK = QStringLiteral("KAPALI");
    c.VADEGUNSAYISI = 30;
    c.ISKONTOORANI = 5;
    // The account's values are gathered once, with 18 as the fallback rate, and serve both headers
    // below.
    const KeptAccountValues kept = KeptAccountValues::of(c, 18);
    QCOMPARE(kept.kdvOrani, 18.0);  // no rate on the card: parameter 2

    DeliveryNoteHeader fresh;
    fresh.IRSALIYEDURUMU = notestatus::kYeni;
    fresh.IRSALIYETURU = notetype::kSatis;
    fresh.ACIKKAPALI = notepayment::kAcik;
    const std::optional<QString> level = applyAccount(fresh, c, kept, true, noteSettings(), kToday);
    // The returned level follows the changed type: the note has become a purchase, so its lines
    // are to use the first purchase price.
    QCOMPARE(level, std::optional<QString>(pricelevel::kAlis1));
    QCOMPARE(fresh.IRSALIYETURU, notetype::kAlim);
    QCOMPARE(fresh.ACIKKAPALI, notepayment::kKapali);
    QCOMPARE(fresh.VADETARIHI.date(), kToday.addDays(30));
    QCOMPARE(fresh.ISTENENISKONTOORANI, 5.0);

    DeliveryNoteHeader saved;
    saved.IRSALIYEDURUMU = notestatus::kEski;
    saved.IRSALIYETURU = notetype::kSatis;
    saved.ACIKKAPALI = notepayment::kAcik;
    // Unlike the 18 in `kept`, so a rate overwritten by the account would be noticed.
    saved.KDVORANI = 8;
    // No level comes back for the stored note, so there is nothing to reprice its lines with. Only
    // the account is replaced; type, payment, rate and due date stay as they were saved.
    QVERIFY(!applyAccount(saved, c, kept, false, noteSettings(), kToday));
    QCOMPARE(saved.CARIKOD, QStringLiteral("S1"));
    QCOMPARE(saved.IRSALIYETURU, notetype::kSatis);
    QCOMPARE(saved.ACIKKAPALI, notepayment::kAcik);
    QCOMPARE(saved.KDVORANI, 8.0);
    QVERIFY(!saved.VADETARIHI.isValid());
}

}  // namespace tst_orders

NORELSA_TEST_GUILESS_MAIN(tst_orders, TestOrders)

#include "tst_orders.moc"
