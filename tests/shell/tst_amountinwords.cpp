// Amounts in Turkish words: the number words by groups of three digits, the
// voucher and document shapes with their currency and cents words, and the
// helpers that pick the currency and the amount.

#include "amountinwords.h"
#include "testregistry.h"

#include <QtTest>

#include <limits>

namespace tst_amountinwords {

using namespace nor::shell;
using Shape = AmountInWords::Shape;

// Checks how amounts become Turkish words, from the smallest step to the finished line.
// ucbasamakyaziya words one group of three digits, sayiyiyaziyacevir joins the groups of a whole
// number, and tutariyaziyadonustur adds the currency and the cents in one of two shapes. Around
// these stand the helpers that choose the currency of an invoice and the amount of a ledger row.
// Everything is a static call without database or window, and nearly all of it is table driven: a
// _data method lists the inputs and the method of the same name runs once for each row.
class TestAmountInWords : public QObject {
    Q_OBJECT
private slots:
    void ucbasamakyaziya_data();
    void ucbasamakyaziya();
    void sayiyiyaziyacevir_data();
    void sayiyiyaziyacevir();
    void tutariyaziyadonustur_data();
    void tutariyaziyadonustur();
    void tlConversion_centsComeFromTheConvertedAmount_data();
    void tlConversion_centsComeFromTheConvertedAmount();
    void emptyAmountFieldGivesNoText();
    void currencyWords_data();
    void currencyWords();
    void invoiceCurrency_data();
    void invoiceCurrency();
    void ledgerAmount_data();
    void ledgerAmount();
};

// The words are joined without blanks and most are spelled without their Turkish accents, so the
// expected texts have to keep exactly this spelling.
void TestAmountInWords::ucbasamakyaziya_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("words");
    // Zero gives no word here, because inside a larger number an empty group must add nothing. The
    // word for a lone zero belongs to sayiyiyaziyacevir.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("7") << 7 << QStringLiteral("Yedi");
    QTest::newRow("10") << 10 << QStringLiteral("On");
    QTest::newRow("15") << 15 << QStringLiteral("OnBes");
    QTest::newRow("46") << 46 << QStringLiteral("KirkAlti");
    QTest::newRow("68") << 68 << QStringLiteral("AltmisSekiz");
    QTest::newRow("73") << 73 << QStringLiteral("YetmisÜc");
    QTest::newRow("82") << 82 << QStringLiteral("SeksenIki");
    // A single hundred is just "Yüz", without "Bir" before it; from two hundred on the digit is
    // spoken, as in "IkiYüzElli".
    QTest::newRow("100") << 100 << QStringLiteral("Yüz");
    QTest::newRow("111") << 111 << QStringLiteral("YüzOnBir");
    QTest::newRow("250") << 250 << QStringLiteral("IkiYüzElli");
    QTest::newRow("305") << 305 << QStringLiteral("ÜcYüzBes");
    QTest::newRow("999") << 999 << QStringLiteral("DokuzYüzDoksanDokuz");
    // Outside 0..999 no words rather than the words of the first three digits.
    QTest::newRow("1234 out of range") << 1234 << QString();
    QTest::newRow("-5 out of range") << -5 << QString();
}

void TestAmountInWords::ucbasamakyaziya()
{
    QFETCH(int, n);
    QFETCH(QString, words);
    QCOMPARE(AmountInWords::ucbasamakyaziya(n), words);
}

void TestAmountInWords::sayiyiyaziyacevir_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    // No group has any words for 0, so the whole number needs a word of its own.
    QTest::newRow("0") << 0.0 << QStringLiteral("Sifir");
    QTest::newRow("15") << 15.0 << QStringLiteral("OnBes");
    QTest::newRow("111") << 111.0 << QStringLiteral("YüzOnBir");
    // A thousands group of exactly 1 is "Bin" and not "BirBin".
    QTest::newRow("1000") << 1000.0 << QStringLiteral("Bin");
    QTest::newRow("1001") << 1001.0 << QStringLiteral("BinBir");
    QTest::newRow("1100") << 1100.0 << QStringLiteral("BinYüz");
    QTest::newRow("2000") << 2000.0 << QStringLiteral("IkiBin");
    QTest::newRow("1234") << 1234.0 << QStringLiteral("BinIkiYüzOtuzDört");
    QTest::newRow("10000") << 10000.0 << QStringLiteral("OnBin");
    // The thousands group is 101, not 1, so its "Bir" stays: "YüzBir" and then "Bin".
    QTest::newRow("101000") << 101000.0 << QStringLiteral("YüzBirBin");
    // Dropping "Bir" is special to the thousands; a million keeps it.
    QTest::newRow("one million") << 1e6 << QStringLiteral("BirMilyon");
    // Both rules in one number: the million keeps its "Bir", the single thousand behind it loses
    // it, and the empty last group adds nothing.
    QTest::newRow("1,001,000") << 1001000.0 << QStringLiteral("BirMilyonBin");
    QTest::newRow("2,500,750") << 2500750.0 << QStringLiteral("IkiMilyonBesYüzBinYediYüzElli");
    // The millions and thousands groups are empty, so their scale words must be left out as well,
    // not only their digits.
    QTest::newRow("1,000,000,001") << 1000000001.0 << QStringLiteral("BirMilyarBir");
    // Groups 123, 456, 789 and 012, each followed by its scale word. The leading zero of the last
    // group leaves just "OnIki".
    QTest::newRow("123,456,789,012") << 123456789012.0
                                     << QStringLiteral(
                                            "YüzYirmiÜcMilyarDörtYüzElliAltiMilyonYediYüzSeksenDokuzBinOnIki");
    QTest::newRow("trillion") << 4e12 << QStringLiteral("DörtTrilyon");
    QTest::newRow("quadrillion") << 1e15 << QStringLiteral("BirKatrilyon");
    // The whole part is the nearest whole number, halves away from zero.
    QTest::newRow("2.5") << 2.5 << QStringLiteral("Üc");
    // Rounding comes before the split into groups: 999.5 becomes 1000 and so moves into the
    // thousands.
    QTest::newRow("999.5") << 999.5 << QStringLiteral("Bin");
    QTest::newRow("1234.4") << 1234.4 << QStringLiteral("BinIkiYüzOtuzDört");
    // Rounded to 0 first and then worded like a plain zero.
    QTest::newRow("0.4 is zero") << 0.4 << QStringLiteral("Sifir");
    // The sign is one word in front; the rest is worded as for the positive number.
    QTest::newRow("negative") << -15.0 << QStringLiteral("EksiOnBes");
    QTest::newRow("negative thousand") << -1001000.0 << QStringLiteral("EksiBirMilyonBin");
    // 1e18 would need a seventh group, and the scale words end with the sixth, Katrilyon. No text
    // is given rather than a wrong one.
    QTest::newRow("past Katrilyon") << 1e18 << QString();
    // Infinity and NaN have no digits to read out, so they give an empty text too.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QString();
}

void TestAmountInWords::sayiyiyaziyacevir()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInWords::sayiyiyaziyacevir(amount), words);
}

// Columns are the amount, the shape, the currency and an optional cents word. An empty subunit
// means the word is chosen from the currency. The blanks in the expected texts are part of the
// layout and differ between the two shapes.
void TestAmountInWords::tutariyaziyadonustur_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("subunit");
    QTest::addColumn<QString>("text");
    const QString tl = QStringLiteral("TL");
    // Vouchers: two blanks after the currency and before the cents word.
    QTest::newRow("receipt 1234.50") << 1234.50 << Shape::Voucher << tl << QString()
                                     << QStringLiteral("BinIkiYüzOtuzDört TL  Elli  Kr");
    // The whole part is worded even when it is zero, so that the cents do not stand alone.
    QTest::newRow("voucher 0.50") << 0.50 << Shape::Voucher << tl << QString() << QStringLiteral("Sifir TL  Elli  Kr");
    QTest::newRow("voucher 12.05") << 12.05 << Shape::Voucher << tl << QString() << QStringLiteral("OnIki TL  Bes  Kr");
    // Without cents the cents word is left out, but the two blanks after the currency stay.
    QTest::newRow("voucher no cents") << 1000.0 << Shape::Voucher << tl << QString() << QStringLiteral("Bin TL  ");
    QTest::newRow("voucher 0") << 0.0 << Shape::Voucher << tl << QString() << QStringLiteral("Sifir TL  ");
    // A foreign amount is read out in its own currency and cents.
    QTest::newRow("voucher USD") << 50.0 << Shape::Voucher << QStringLiteral("USD") << QString()
                                 << QStringLiteral("Elli ABD Doları  ");
    // The voucher writes the currency's name, "ABD Doları", where the document shape further down
    // keeps the code "USD".
    QTest::newRow("voucher USD cents") << 1000.37 << Shape::Voucher << QStringLiteral("USD") << QString()
                                       << QStringLiteral("Bin ABD Doları  OtuzYedi  Cent");
    QTest::newRow("voucher EURO cents") << 10.59 << Shape::Voucher << QStringLiteral("EURO") << QString()
                                        << QStringLiteral("On Euro  ElliDokuz  Cent");
    QTest::newRow("voucher empty currency is TL")
        << 5.0 << Shape::Voucher << QString() << QString() << QStringLiteral("Bes TL  ");
    // A currency without a name of its own is written with the code it came with.
    QTest::newRow("voucher other currency")
        << 5.0 << Shape::Voucher << QStringLiteral("GBP") << QString() << QStringLiteral("Bes GBP  ");
    // A given subunit replaces the word that would follow from the currency: "Ykr" instead of "Kr"
    // for the same TL.
    QTest::newRow("site movements Ykr") << 12.05 << Shape::Voucher << tl << QStringLiteral("Ykr")
                                        << QStringLiteral("OnIki TL  Bes  Ykr");
    // 0.996 rounds to 100 cents, which must carry into the whole part: 1234.996 becomes 1235.00
    // and has no cents left.
    QTest::newRow("voucher cents round up to a whole")
        << 1234.996 << Shape::Voucher << tl << QString() << QStringLiteral("BinIkiYüzOtuzBes TL  ");
    // Rounds to 0.00, so it reads like a plain zero, without a cents part.
    QTest::newRow("voucher fraction of a kurus")
        << 0.004 << Shape::Voucher << tl << QString() << QStringLiteral("Sifir TL  ");
    // The sign is spoken once at the front; the cents behind it are worded as a positive number.
    QTest::newRow("voucher negative") << -1234.50 << Shape::Voucher << tl << QString()
                                      << QStringLiteral("EksiBinIkiYüzOtuzDört TL  Elli  Kr");
    // Documents: one blank after the currency, two before the cents word.
    QTest::newRow("document 1234.50 TL") << 1234.50 << Shape::Document << tl << QString()
                                         << QStringLiteral("BinIkiYüzOtuzDört TL Elli  Kr");
    QTest::newRow("document 1234.50 USD") << 1234.50 << Shape::Document << QStringLiteral("USD") << QString()
                                          << QStringLiteral("BinIkiYüzOtuzDört USD Elli  Cent");
    // Here nothing follows the currency, not even a blank, unlike the voucher's two trailing
    // blanks.
    QTest::newRow("document one million TL")
        << 1e6 << Shape::Document << tl << QString() << QStringLiteral("BirMilyon TL");
    QTest::newRow("document 250.10 USD") << 250.10 << Shape::Document << QStringLiteral("USD") << QString()
                                         << QStringLiteral("IkiYüzElli USD On  Cent");
    QTest::newRow("document 99.99 EURO") << 99.99 << Shape::Document << QStringLiteral("EURO") << QString()
                                         << QStringLiteral("DoksanDokuz EURO DoksanDokuz  Cent");
    // Single-digit cents have no leading zero in words: 0.07 is "Yedi".
    QTest::newRow("document 0.07") << 0.07 << Shape::Document << tl << QString() << QStringLiteral("Sifir TL Yedi  Kr");
    // Two decimals on the decimal value: 2.675 is 2,68 as typed, not 2,67.
    QTest::newRow("document 2.675") << 2.675 << Shape::Document << tl << QString()
                                    << QStringLiteral("Iki TL AltmisSekiz  Kr");
    // The whole text is empty, currency included, since a currency without an amount would mean
    // nothing.
    QTest::newRow("document not finite") << std::numeric_limits<double>::infinity() << Shape::Document << tl
                                         << QString() << QString();
}

void TestAmountInWords::tutariyaziyadonustur()
{
    QFETCH(double, amount);
    QFETCH(Shape, shape);
    QFETCH(QString, currency);
    QFETCH(QString, subunit);
    QFETCH(QString, text);
    QCOMPARE(AmountInWords::tutariyaziyadonustur(amount, shape, currency, subunit), text);
}

// A document converted to TL once tested its cents on the amount before the
// conversion and wrote the words of the converted one: 100,00 USD at 35,1234
// lost its 34 kuruş, 100,50 USD at 2 came out as "… Sifir  Kr".
void TestAmountInWords::tlConversion_centsComeFromTheConvertedAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    // 100 x 35.1234 = 3512.34, so the 34 kuruş arise only through the conversion; the dollar
    // amount itself has none.
    QTest::newRow("whole USD, TL with kurus") << 100.0 << 35.1234 << QStringLiteral("ÜcBinBesYüzOnIki TL OtuzDört  Kr");
    // The other way round: 100.50 x 2 = 201.00, where the dollar cents disappear and no cents part
    // may be written.
    QTest::newRow("USD with cents, whole TL") << 100.50 << 2.0 << QStringLiteral("IkiYüzBir TL");
}

void TestAmountInWords::tlConversion_centsComeFromTheConvertedAmount()
{
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(QString, text);
    // The line is in USD, but the converted flag makes the currency TL, and with it the cents word
    // becomes "Kr".
    const QString currency = AmountInWords::invoiceCurrency({QStringLiteral("USD")}, true);
    // inTl() runs first and its result alone is passed on, so whole part and cents are taken from
    // the same number.
    QCOMPARE(AmountInWords::tutariyaziyadonustur(AmountInWords::inTl(amount, rate), Shape::Document, currency), text);
}

void TestAmountInWords::emptyAmountFieldGivesNoText()
{
    // An empty field is told apart from zero: it gives no value at all, while 0 gives "Sifir TL".
    QVERIFY(!AmountInWords::tutariyaziyadonustur(QVariant(), Shape::Voucher).has_value());
    // A null that still has the type double, as an empty database column can deliver. Converted
    // blindly it would read as 0, so the null state has to be tested.
    QVERIFY(!AmountInWords::tutariyaziyadonustur(QVariant(QMetaType(QMetaType::Double)), Shape::Document).has_value());
    // Currency and subunit are left at their defaults, which give TL and "Kr". value_or() turns a
    // missing text into an empty one, so the comparison fails cleanly instead of reading an empty
    // optional.
    QCOMPARE(AmountInWords::tutariyaziyadonustur(QVariant(1234.5), Shape::Voucher).value_or(QString()),
             QStringLiteral("BinIkiYüzOtuzDört TL  Elli  Kr"));
}

// Two steps in one table: the one-letter code gives the currency, and that currency gives the
// cents word. Unknown and empty codes both fall back to TL.
void TestAmountInWords::currencyWords_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("cents");
    QTest::newRow("T") << QStringLiteral("T") << QStringLiteral("TL") << QStringLiteral("Kr");
    QTest::newRow("U") << QStringLiteral("U") << QStringLiteral("USD") << QStringLiteral("Cent");
    QTest::newRow("E") << QStringLiteral("E") << QStringLiteral("EURO") << QStringLiteral("Cent");
    QTest::newRow("unknown") << QStringLiteral("X") << QStringLiteral("TL") << QStringLiteral("Kr");
    QTest::newRow("empty") << QString() << QStringLiteral("TL") << QStringLiteral("Kr");
}

void TestAmountInWords::currencyWords()
{
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(QString, cents);
    QCOMPARE(AmountInWords::currencyOfCode(code), currency);
    // Fed with the expected currency, not with the result above, so the two lookups are checked
    // independently.
    QCOMPARE(AmountInWords::centsWord(currency), cents);
}

// The lines' currency is used when they all agree. Several currencies, no lines at all, or a
// document converted to TL give TL.
void TestAmountInWords::invoiceCurrency_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("convertedToTl");
    QTest::addColumn<QString>("currency");
    QTest::newRow("single") << QStringList{"USD", "USD"} << false << QStringLiteral("USD");
    // A line without a currency does not count as a different one, so the single remaining EURO
    // decides.
    QTest::newRow("single with an empty line") << QStringList{"", "EURO"} << false << QStringLiteral("EURO");
    QTest::newRow("several") << QStringList{"USD", "EURO"} << false << QStringLiteral("TL");
    QTest::newRow("none") << QStringList{} << false << QStringLiteral("TL");
    // The flag outweighs the lines: although all of them are in USD, the printed amount is already
    // in TL.
    QTest::newRow("converted to TL") << QStringList{"USD"} << true << QStringLiteral("TL");
}

void TestAmountInWords::invoiceCurrency()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, convertedToTl);
    QFETCH(QString, currency);
    QCOMPARE(AmountInWords::invoiceCurrency(lines, convertedToTl), currency);
}

// A ledger row has its amount on one of two sides. The debit is used if it holds something,
// otherwise the credit; an empty side counts as zero.
void TestAmountInWords::ledgerAmount_data()
{
    QTest::addColumn<QVariant>("borc");
    QTest::addColumn<QVariant>("alacak");
    QTest::addColumn<QVariant>("amount");  // null: no words
    QTest::newRow("debit") << QVariant(100.0) << QVariant(0.0) << QVariant(100.0);
    QTest::newRow("credit") << QVariant(0.0) << QVariant(50.25) << QVariant(50.25);
    QTest::newRow("debit empty, credit") << QVariant() << QVariant(7.0) << QVariant(7.0);
    // Zero on both sides gives no amount, so no words are written, where a voucher amount of 0
    // would be read out as "Sifir".
    QTest::newRow("both zero") << QVariant(0.0) << QVariant(0.0) << QVariant();
    QTest::newRow("both empty") << QVariant() << QVariant() << QVariant();
}

void TestAmountInWords::ledgerAmount()
{
    QFETCH(QVariant, borc);
    QFETCH(QVariant, alacak);
    QFETCH(QVariant, amount);
    const std::optional<double> got = AmountInWords::ledgerAmount(borc, alacak);
    // A null in the amount column stands for "no value". Presence is compared first, so that the
    // optional is only read when it holds something.
    QCOMPARE(got.has_value(), !amount.isNull());
    if (got) QCOMPARE(*got, amount.toDouble());
}

// Runs the class from a caller's argument list and returns QTest's result, which is 0 when all
// tests pass.
int runTestAmountInWords(int argc, char** argv)
{
    TestAmountInWords test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tst_amountinwords

#include "tst_amountinwords.moc"
