// The stock ledger over a real Firebird database: the repost protocol by
// document link and the quantity cache on the stock card recounted from it.

#include "database.h"
#include "dbchecks.h"
#include "dberror.h"
#include "query.h"
#include "rowbuilders.h"
#include "stockledger.h"
#include "stockledgererror.h"
#include "stockquantities.h"
#include "stockvocabulary.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace tst_stock {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// The company, kind and date that the helpers below fall back on. A fixed date instead of the
// clock lets a test foretell the update date that the services write on a card.
const QString kCompany = QStringLiteral("01");
const QString kOtherCompany = QStringLiteral("02");
const QString kInvoice = QStringLiteral("FATURA");
const QDate kToday(2026, 3, 14);

/// One quantity of a test document: positive in, negative out.
struct Line {
    QString code;
    // Zero counts as in, because movement() tests for >= 0.
    double quantity = 0.0;
    double unitPrice = 0.0;
};

/// A fresh database with the full schema and the two services on its shared transaction.
struct Ledger {
    // The members initialise from top to bottom, each from the ones above, so the order matters.
    // Both services work on the one transaction, which lets a recount see ledger rows that are not
    // committed yet.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    StockLedger ledger{db, tr, kToday};
    StockQuantities quantities{db, tr, kToday};
};

// Turns the signed test line into a movement with a direction and a positive quantity. {"S1", -3,
// 12} becomes an out movement of 3 at 12 with an amount of 36. The other direction's columns stay
// empty.
StockMovement movement(const Line& l)
{
    StockMovement m;
    const Direction d = l.quantity >= 0 ? Direction::In : Direction::Out;
    const double q = std::abs(l.quantity);
    m.setMovement(d, q, l.unitPrice, q * l.unitPrice);
    m.STOKNO = l.code;
    m.MALZEMEADI = QStringLiteral("Malzeme ") + l.code;
    m.EVRAKNO = QStringLiteral("F-1");
    m.ISLEMTARIHI = QDateTime(kToday, QTime(0, 0));
    m.CARIKODU = QStringLiteral("C1");
    m.FIRMAADI = QStringLiteral("Müşteri");
    m.ACIKLAMA = d == Direction::In ? QStringLiteral("ALIM FATURASI") : QStringLiteral("SATIŞ FATURASI");
    return m;
}

// Keeps the order of the lines, which matters where a test expects a message to name the row by
// its number.
QList<StockMovement> movements(const QList<Line>& lines)
{
    QList<StockMovement> out;
    for (const Line& l : lines) out << movement(l);
    return out;
}

// The key comes first here so that the usual invoice of company 01 needs only link(1); the struct
// itself takes company, kind and key.
StockDocumentLink link(qint64 key, const QString& kind = kInvoice, const QString& company = kCompany)
{
    return StockDocumentLink{company, kind, key};
}

// The cached totals are not set, so they stay null until a first recount. The opening quantity may
// be null as well. Price 1 is filled on both sides, so that a test can tell kept values from
// filled ones.
qint64 addCard(Database& db, const QString& company, const QString& code, const QVariant& opening)
{
    return test::addStock(db, {code,
                               {},
                               company,
                               {{QStringLiteral("stokacilismiktari"), opening},
                                {QStringLiteral("parabirimi"), QStringLiteral("TL")},
                                {QStringLiteral("birimcarpani"), 1},
                                {QStringLiteral("kdv"), 18},
                                {QStringLiteral("alisfiyati1"), 5},
                                {QStringLiteral("satisfiyati1"), 7}}});
}

/// A ledger row written straight into the table, as older data or other programs may hold it.
void addRawRow(Database& db, const QString& company, const QString& code, const QString& direction, const QVariant& in,
               const QVariant& inPrice, const QVariant& out, const QVariant& outPrice)
{
    // Goes past the ledger's checks and its recount, so any direction word and any nulls can be
    // stored. The card does not follow by itself: a test has to call kalanstok() before it
    // compares the card with the ledger.
    Query::exec(
        db, db.defaultTransaction(),
        QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, islemcinsi, "
                       "stokhareketkodu, girismiktar, girisibirimfiyat, cikismiktar, cikisbirimfiyat) "
                       "values (gen_id(AUTOINCSTOKHAREKETI, 1), :s, :c, :d, 'DEVİR', '999', :gm, :gf, :cm, :cf)"),
        {{QStringLiteral("s"), company},
         {QStringLiteral("c"), code},
         {QStringLiteral("d"), direction},
         {QStringLiteral("gm"), in},
         {QStringLiteral("gf"), inPrice},
         {QStringLiteral("cm"), out},
         {QStringLiteral("cf"), outPrice}});
}

// Keeps an empty column apart from a stored 0 in the mismatch message, where toString() alone
// would give an empty text.
QString cell(const Query& q, int i)
{
    return q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString();
}

/// A whole table, every column of every row, in key order.
QStringList table(Database& db, const QString& name)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the callers pass
    // fixed names. Since every column is compared, even a row deleted and written again with the
    // same content shows up through its new kayit_no.
    return test::rowTexts(db, db.defaultTransaction(), QStringLiteral("select * from %1 order by kayit_no").arg(name));
}

/// Every card's cached totals (not its update date), in key order.
QStringList cardCaches(Database& db)
{
    // guncellemetarihi is left out on purpose: posting and then removing a document may change the
    // date while the totals return to what they were.
    return test::rowTexts(
        db, db.defaultTransaction(),
        QStringLiteral("select kayit_no, sirketkodu, stokno, toplamgirismiktari, toplamcikismiktari, "
                       "kalanstokmiktari, ortalistutari, ortsatistutari from stok order by kayit_no"));
}

/// Empty when every card carries the totals its company's ledger rows of
/// its code give, summed here row by row; otherwise what differs.
QString cacheMismatch(Database& db)
{
    // An independent recount for comparison with the services: it reads the ledger once, adds up
    // per company and code, and then checks each card against its sums plus its opening quantity.
    QHash<QString, std::pair<double, double>> sums;  // company|code → in, out
    {
        Query rows(db, db.defaultTransaction());
        rows.prepare(
            QStringLiteral("select sirketkodu, stokno, islemturu, girismiktar, cikismiktar from stokhareketi"));
        rows.execute();
        while (rows.next()) {
            auto& s = sums[rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString()];
            // Only the two exact direction words count, and each only with its own quantity
            // column. A row stored as GIRIS adds nothing here, although the OneQuery shape does
            // count it.
            if (rows.value(2).toString() == directionText(Direction::In)) s.first += rows.value(3).toDouble();
            if (rows.value(2).toString() == directionText(Direction::Out)) s.second += rows.value(4).toDouble();
        }
    }
    Query card(db, db.defaultTransaction());
    card.prepare(
        QStringLiteral("select sirketkodu, stokno, stokacilismiktari, toplamgirismiktari, "
                       "toplamcikismiktari, kalanstokmiktari from stok order by kayit_no"));
    card.execute();
    QStringList out;
    while (card.next()) {
        const QString key = card.value(0).toString() + QLatin1Char('|') + card.value(1).toString();
        // A card without ledger rows has no entry in the hash; value() then gives 0 in and 0 out.
        const auto [in, outQty] = sums.value(key);
        // A null opening quantity reads as 0. With 8 in, 4 out and an opening of 10 the card must
        // show 14.
        const double remaining = in - outQty + card.value(2).toDouble();
        // The database and this loop may add the doubles in a different order, so tiny rounding
        // differences are let through.
        const auto differs = [](double a, double b) { return std::abs(a - b) > 1e-9; };
        // The null test comes first because a null total would read as 0 and pass for a card
        // without rows. A card that was never recounted is therefore reported, which is why tests
        // recount untouched cards before they use this check.
        if (card.isNull(3) || differs(card.value(3).toDouble(), in) || differs(card.value(4).toDouble(), outQty) ||
            differs(card.value(5).toDouble(), remaining))
            out << QStringLiteral("%1: card %2 %3 %4, ledger %5 %6 %7")
                       .arg(key, cell(card, 3), cell(card, 4), cell(card, 5))
                       .arg(in)
                       .arg(outQty)
                       .arg(remaining);
    }
    return out.join(QLatin1Char('\n'));
}

// A macro rather than a function, because QVERIFY2 returns from the function it stands in: inside
// a helper it would end only the helper, and the test would run on. The do-while makes it one
// statement that takes a semicolon.
#define VERIFY_CACHES(db)                                   \
    do {                                                    \
        const QString mismatch = cacheMismatch(db);         \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch)); \
    } while (false)

// Takes the card with the lowest kayit_no when a code has several. A missing card and an empty
// column both give a null value, so a test for null does not prove that the card exists.
QVariant cardValue(Database& db, const QString& company, const QString& code, const QString& column)
{
    Query q(db, db.defaultTransaction());
    q.prepare(
        QStringLiteral("select %1 from stok where sirketkodu = :s and stokno = :c order by kayit_no").arg(column));
    q.bind(QStringLiteral("s"), company);
    q.bind(QStringLiteral("c"), code);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

}  // namespace tst_stock

// Q_DECLARE_METATYPE has to stand in the global namespace, so tst_stock is closed above it and
// opened again below. The types need it to pass through QTest's data columns.
Q_DECLARE_METATYPE(tst_stock::RecountShape)
Q_DECLARE_METATYPE(QList<tst_stock::Line>)

namespace tst_stock {

// Most tests follow one path: add cards, post or remove through the ledger, then compare the
// returned totals, the card columns and the ledger table. VERIFY_CACHES closes the circle by
// summing the ledger again without the services' help.
class TestStock : public QObject {
    Q_OBJECT
private slots:
    void vocabulary_storedWordsAreExact();
    void purchaseAfterSale_leavesTwelve_data();
    void purchaseAfterSale_leavesTwelve();
    void recount_data();
    void recount();
    void cardsOwnRecount_fillsEmptyColumns();
    void priceLevel_lastLineOfAStockWins();
    void postThenRemove_leavesEveryTotalAsItWas();
    void removedRowsStayedCountedOnTheCard();
    void repost_recountsTheStockALineLeft();
    void removeDocument_leavesOtherDocumentsUntouched_data();
    void removeDocument_leavesOtherDocumentsUntouched();
    void replaceDocument_refusesAllProblemsAtOnceAndKeepsOldRows();
    void failureMidRepost_leavesNoRowAndTheCardsAsTheyWere_data();
    void failureMidRepost_leavesNoRowAndTheCardsAsTheyWere();
    void stockWithoutCard_writesNoCard();
    void insertedRow_carriesTheLinkAndTheWritersColumns();
    void repostAndRecount_readTheLedgerByIndexOnly();
    void documentOfManyStocks_recountsEveryCardFromItsOwnRows();
};

void TestStock::vocabulary_storedWordsAreExact()
{
    QCOMPARE(directionText(Direction::In), QStringLiteral("GİRİŞ"));
    QCOMPARE(directionText(Direction::Out), QStringLiteral("ÇIKIŞ"));
    // The match is exact: neither the word without its Turkish letters nor the one in lower case
    // is accepted, and both give an empty result instead of a guess.
    QCOMPARE(directionFromText(QStringLiteral("GIRIS")), std::nullopt);
    QCOMPARE(directionFromText(QStringLiteral("giriş")), std::nullopt);
    QCOMPARE(sourceKindTexts(),
             (QStringList{"FATURA", "İRSALİYE", "ÜRETİM", "FASON", "DEVİR", "DEPO VİRMAN", "ACILIŞ"}));
    // The round trip shows that each stored kind parses and gives back its own text. A word that
    // failed to parse would leave nothing to dereference here.
    for (const QString& k : sourceKindTexts()) QCOMPARE(sourceKindText(*sourceKindFromText(k)), k);
}

void TestStock::purchaseAfterSale_leavesTwelve_data()
{
    // The four shapes differ in how they sum and in whether they write averages, but for
    // well-formed rows they must reach the same quantities.
    QTest::addColumn<RecountShape>("shape");
    QTest::newRow("two queries with averages") << RecountShape::TwoQueryWithAverages;
    QTest::newRow("two queries") << RecountShape::TwoQuery;
    QTest::newRow("one query with averages") << RecountShape::OneQueryWithAverages;
    QTest::newRow("one query") << RecountShape::OneQuery;
}

void TestStock::purchaseAfterSale_leavesTwelve()
{
    QFETCH(RecountShape, shape);
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 10.0);

    // The opening 10 less the 3 sold leaves 7. The purchase below has a link of its own, so the
    // sale's row stays and the card goes to 10 + 5 - 3 = 12.
    const QList<StockCardTotals> sale = l.ledger.replaceDocument(link(1), movements({{"S1", -3, 12}}), shape);
    QCOMPARE(sale.size(), 1);
    QCOMPARE(sale[0].KALANSTOKMIKTARI, 7.0);
    QCOMPARE(sale[0].TOPLAMGIRISMIKTARI, 0.0);  // no rows in: an empty sum counts as 0
    VERIFY_CACHES(l.db);

    const QList<StockCardTotals> purchase = l.ledger.replaceDocument(link(2), movements({{"S1", 5, 8}}), shape);
    QCOMPARE(purchase[0].KALANSTOKMIKTARI, 12.0);
    QCOMPARE(purchase[0].cardsWritten, 1);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 12.0);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "toplamgirismiktari").toDouble(), 5.0);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "toplamcikismiktari").toDouble(), 3.0);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "guncellemetarihi").toDateTime(), QDateTime(kToday, QTime(0, 0)));
    VERIFY_CACHES(l.db);
}

void TestStock::recount_data()
{
    QTest::addColumn<RecountShape>("shape");
    QTest::addColumn<QVariant>("opening");
    QTest::addColumn<QList<Line>>("rows");
    QTest::addColumn<QList<double>>("expected");      // in, out, remaining
    QTest::addColumn<QVariant>("expectedInAverage");  // null: not written

    // In is 5 + 3 = 8 and out is 4, so an opening of 10 leaves 14. The average in price is (10 +
    // 20) / 2 = 15; the out price of 30 has no part in it.
    const QList<Line> inAndOut{{"S1", 5, 10}, {"S1", 3, 20}, {"S1", -4, 30}};
    const auto both = RecountShape::TwoQueryWithAverages;
    QTest::newRow("opening 10, in 5 and 3, out 4")
        << both << QVariant(10.0) << inAndOut << QList<double>{8, 4, 14} << QVariant(15.0);
    QTest::newRow("same, one query") << RecountShape::OneQueryWithAverages << QVariant(10.0) << inAndOut
                                     << QList<double>{8, 4, 14} << QVariant(15.0);
    // With a shape that writes no averages the column must keep its null rather than get a 0.
    QTest::newRow("same, no averages written")
        << RecountShape::TwoQuery << QVariant(10.0) << inAndOut << QList<double>{8, 4, 14} << QVariant();
    // A null opening counts as 0, and an average over no rows is written as 0, not left null.
    QTest::newRow("no rows, no opening") << both << QVariant() << QList<Line>() << QList<double>{0, 0, 0}
                                         << QVariant(0.0);
    // Stock may go below zero: 2 - 5 = -3 is stored as it is.
    QTest::newRow("only out rows") << both << QVariant(2.0) << QList<Line>{{"S1", -5, 1}} << QList<double>{0, 5, -3}
                                   << QVariant(0.0);
    // Weighting by quantity would give (1 * 10 + 9 * 20) / 10 = 19; the plain mean of 10 and 20 is
    // 15.
    QTest::newRow("plain mean of unit prices, not weighted")
        << both << QVariant(0.0) << QList<Line>{{"S1", 1, 10}, {"S1", 9, 20}} << QList<double>{10, 0, 10}
        << QVariant(15.0);
    // S10 begins with S1, so a match on the start of the code would wrongly take in its 7 out.
    // Only the 2 in and the opening 1 count, which makes 3.
    QTest::newRow("other stocks never enter")
        << both << QVariant(1.0) << QList<Line>{{"S1", 2, 1}, {"S2", 50, 1}, {"S10", -7, 1}} << QList<double>{2, 0, 3}
        << QVariant(1.0);
}

void TestStock::recount()
{
    QFETCH(RecountShape, shape);
    QFETCH(QVariant, opening);
    QFETCH(QList<Line>, rows);
    QFETCH(QList<double>, expected);
    QFETCH(QVariant, expectedInAverage);
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), opening);
    addCard(l.db, kOtherCompany, QStringLiteral("S1"), 100.0);
    // The same code in another company never enters the sums.
    addRawRow(l.db, kOtherCompany, "S1", directionText(Direction::In), 1000.0, 1.0, {}, {});
    // Rows go straight into the table, so the figures checked below come from kalanstok() alone
    // and not from a recount made while posting.
    for (const Line& r : rows)
        if (r.quantity >= 0)
            addRawRow(l.db, kCompany, r.code, directionText(Direction::In), r.quantity, r.unitPrice, {}, {});
        else
            addRawRow(l.db, kCompany, r.code, directionText(Direction::Out), {}, {}, -r.quantity, r.unitPrice);

    // The request names the stock and the shape; the third value, false here, is what asks for
    // empty card columns to be filled when it is true.
    const StockCardTotals t = l.quantities.kalanstok({{kCompany, QStringLiteral("S1")}, shape, false, std::nullopt});
    QCOMPARE(t.TOPLAMGIRISMIKTARI, expected[0]);
    QCOMPARE(t.TOPLAMCIKISMIKTARI, expected[1]);
    QCOMPARE(t.KALANSTOKMIKTARI, expected[2]);
    QCOMPARE(t.cardsWritten, 1);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), expected[2]);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "toplamgirismiktari").toDouble(), expected[0]);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "toplamcikismiktari").toDouble(), expected[1]);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "ortalistutari"), expectedInAverage);
    QCOMPARE(t.ORTALISTUTARI.has_value(), !expectedInAverage.isNull());
    QVERIFY(cardValue(l.db, kOtherCompany, "S1", "kalanstokmiktari").isNull());  // the other company's card untouched
    // The other card must be recounted before VERIFY_CACHES, which rejects null totals. Its
    // opening 100 plus the 1000 of the raw row gives 1100.
    l.quantities.kalanstok({{kOtherCompany, QStringLiteral("S1")}, shape, false, std::nullopt});
    QCOMPARE(cardValue(l.db, kOtherCompany, "S1", "kalanstokmiktari").toDouble(), 1100.0);
    VERIFY_CACHES(l.db);
}

void TestStock::cardsOwnRecount_fillsEmptyColumns()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 4.0);
    Query::exec(
        l.db, l.tr,
        QStringLiteral("update stok set satisfiyati3 = null, birimcarpani = null, parabirimi = '', kdv = null"));
    // A row whose direction is neither word counts only where a shape counts whatever quantity stands.
    addRawRow(l.db, kCompany, "S1", QStringLiteral("GIRIS"), 6.0, 3.0, {}, {});
    addRawRow(l.db, kCompany, "S1", directionText(Direction::In), 1.0, 5.0, {}, {});

    // Sums by direction word, so only the 1 stored as GİRİŞ counts: 4 + 1 = 5.
    const StockCardTotals two = l.quantities.kalanstok({{kCompany, "S1"}, RecountShape::TwoQuery, false, std::nullopt});
    QCOMPARE(two.KALANSTOKMIKTARI, 5.0);
    QVERIFY(cardValue(l.db, kCompany, "S1", "satisfiyati3").isNull());  // only the card's own recount fills

    // Adds whatever stands in the quantity columns, so the row stored as GIRIS counts too: 4 + 6 +
    // 1 = 11.
    const StockCardTotals one = l.quantities.kalanstok({{kCompany, "S1"}, RecountShape::OneQuery, false, std::nullopt});
    QCOMPARE(one.KALANSTOKMIKTARI, 11.0);

    // The true asks for the empty columns to be filled: prices and kdv with 0, birimcarpani with 1
    // and parabirimi with TL. The average becomes 5, from the GİRİŞ row alone; with the other
    // row's price of 3 it would be 4.
    l.quantities.kalanstok({{kCompany, "S1"}, RecountShape::TwoQueryWithAverages, true, std::nullopt});
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 5.0);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "satisfiyati3"), QVariant(0.0));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "alisfiyati5"), QVariant(0.0));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kdv"), QVariant(0.0));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "birimcarpani"), QVariant(1.0));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "parabirimi"), QVariant(QStringLiteral("TL")));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "alisfiyati1"), QVariant(5.0));  // filled columns keep their values
    QCOMPARE(cardValue(l.db, kCompany, "S1", "satisfiyati1"), QVariant(7.0));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "ortalistutari"), QVariant(5.0));
}

void TestStock::priceLevel_lastLineOfAStockWins()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    addCard(l.db, kCompany, QStringLiteral("S2"), 0.0);
    // S1 has two prices for the same purchase level, as when a document lists a stock twice. They
    // apply in list order, so 13.75 replaces 12.5, and no other level or side of the card may
    // change.
    const QList<CardPrice> prices{{"S1", {PriceLevelWrite::Side::Purchase, 3, 12.5}},
                                  {"S2", {PriceLevelWrite::Side::Sale, 2, 9.0}},
                                  {"S1", {PriceLevelWrite::Side::Purchase, 3, 13.75}}};
    l.ledger.replaceDocument(link(1), movements({{"S1", 2, 12.5}, {"S2", 1, 9}, {"S1", 1, 13.75}}),
                             RecountShape::OneQueryWithAverages, prices);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "alisfiyati3"), QVariant(13.75));
    QCOMPARE(cardValue(l.db, kCompany, "S1", "alisfiyati1"), QVariant(5.0));
    QVERIFY(cardValue(l.db, kCompany, "S1", "satisfiyati3").isNull());
    QCOMPARE(cardValue(l.db, kCompany, "S2", "satisfiyati2"), QVariant(9.0));
    VERIFY_CACHES(l.db);

    const QStringList before = table(l.db, QStringLiteral("stokhareketi"));
    // Price level 6 is refused, and the refusal covers the whole call: the rows document 1 already
    // had must still be there, with the same keys.
    QVERIFY_THROWS_EXCEPTION(StockLedgerError,
                             l.ledger.replaceDocument(link(1), movements({{"S1", 1, 1}}), RecountShape::OneQuery,
                                                      {{"S1", {PriceLevelWrite::Side::Sale, 6, 1.0}}}));
    QCOMPARE(table(l.db, QStringLiteral("stokhareketi")), before);
}

void TestStock::postThenRemove_leavesEveryTotalAsItWas()
{
    Ledger l;
    for (const char* code : {"S1", "S2", "S3"}) addCard(l.db, kCompany, QString::fromLatin1(code), 10.0);
    l.ledger.replaceDocument(link(1), movements({{"S1", 20, 4}, {"S2", 5, 2}}), RecountShape::TwoQueryWithAverages);
    // S3 is not on document 1, so its totals would still be null in the snapshot below, while the
    // later removal leaves them at 0. This recount makes both states comparable, averages
    // included.
    l.quantities.kalanstok({{kCompany, "S3"}, RecountShape::TwoQueryWithAverages, false, std::nullopt});
    const QStringList ledgerBefore = table(l.db, QStringLiteral("stokhareketi"));
    const QStringList cardsBefore = cardCaches(l.db);

    // Posted with the posting's shape, removed with the removal's, as the invoice does.
    l.ledger.replaceDocument(link(2), movements({{"S1", -7, 9}, {"S2", 3, 3}, {"S3", -1.5, 10}, {"S1", -2.25, 9}}),
                             RecountShape::OneQueryWithAverages);
    VERIFY_CACHES(l.db);
    // 10 opening + 20 in - 7 - 2.25 out = 20.75, with both lines of S1 counted.
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 20.75);
    // The second post drops S2 altogether, so its card must be recounted although the new rows do
    // not mention it.
    l.ledger.replaceDocument(link(2), movements({{"S1", -1, 9}, {"S3", 4, 1}}), RecountShape::OneQueryWithAverages);
    VERIFY_CACHES(l.db);

    // Two totals come back, for S1 and S3, the stocks the document holds at this point; S2 left it
    // at the post before.
    const QList<StockCardTotals> removed = l.ledger.removeDocument(link(2), RecountShape::TwoQueryWithAverages);
    QCOMPARE(removed.size(), 2);
    VERIFY_CACHES(l.db);
    // The comparison includes kayit_no, so document 1's rows must be the very same rows and not
    // written anew.
    QCOMPARE(table(l.db, QStringLiteral("stokhareketi")), ledgerBefore);
    QCOMPARE(cardCaches(l.db), cardsBefore);
}

void TestStock::removedRowsStayedCountedOnTheCard()
{
    // Removing a document's stock rows (cancel, a new document abandoned,
    // stock posting switched off) left the cards counting rows that were gone.
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 10.0);
    addCard(l.db, kCompany, QStringLiteral("S2"), 0.0);
    l.ledger.replaceDocument(link(7), movements({{"S1", -3, 1}, {"S2", 4, 1}}), RecountShape::OneQueryWithAverages);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 7.0);

    // The stocks to recount have to be known before the rows go, because afterwards the ledger no
    // longer tells which codes the document had. The cards return to their openings, 10 and 0.
    const QList<StockCardTotals> totals = l.ledger.removeDocument(link(7), RecountShape::TwoQueryWithAverages);
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals[0].stock.stokno, QStringLiteral("S1"));
    QCOMPARE(totals[0].KALANSTOKMIKTARI, 10.0);
    QCOMPARE(totals[1].KALANSTOKMIKTARI, 0.0);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 10.0);
    QCOMPARE(cardValue(l.db, kCompany, "S2", "toplamgirismiktari").toDouble(), 0.0);
    VERIFY_CACHES(l.db);
    QVERIFY(l.ledger.documentRows(link(7)).isEmpty());

    // A re-post with no stock rows (posting switched off) is a removal too.
    l.ledger.replaceDocument(link(8), movements({{"S1", -1, 1}}), RecountShape::OneQuery);
    // An empty list of movements takes the old rows away and recounts their stocks, so S1 goes
    // from 9 back to 10.
    l.ledger.replaceDocument(link(8), {}, RecountShape::OneQuery);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 10.0);
    VERIFY_CACHES(l.db);
}

void TestStock::repost_recountsTheStockALineLeft()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 1.0);
    addCard(l.db, kCompany, QStringLiteral("S2"), 2.0);
    l.ledger.replaceDocument(link(3), movements({{"S1", 6, 1}}), RecountShape::OneQueryWithAverages);
    // The line moves from S1 to S2: S1 falls from 7 back to its opening 1, and S2 rises from 2 to
    // 8. Recounting only the new rows' stocks would leave S1 at 7.
    const QList<StockCardTotals> totals =
        l.ledger.replaceDocument(link(3), movements({{"S2", 6, 1}}), RecountShape::OneQueryWithAverages);
    QCOMPARE(totals.size(), 2);  // the stock the line left and the one it went to
    QCOMPARE(cardValue(l.db, kCompany, "S1", "kalanstokmiktari").toDouble(), 1.0);
    QCOMPARE(cardValue(l.db, kCompany, "S2", "kalanstokmiktari").toDouble(), 8.0);
    VERIFY_CACHES(l.db);
}

void TestStock::removeDocument_leavesOtherDocumentsUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("company");
    // In each data row the other document differs from link(5) in one part only: here the kind,
    // then the company, then the key. Key 50 begins with 5, so a match on the start of the stored
    // key would take it too.
    QTest::newRow("same key, delivery note") << QStringLiteral("İRSALİYE") << qint64(5) << kCompany;
    QTest::newRow("same key and kind, other company") << kInvoice << qint64(5) << kOtherCompany;
    QTest::newRow("other invoice") << kInvoice << qint64(50) << kCompany;
}

void TestStock::removeDocument_leavesOtherDocumentsUntouched()
{
    QFETCH(QString, kind);
    QFETCH(qint64, key);
    QFETCH(QString, company);
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    addCard(l.db, kOtherCompany, QStringLiteral("S1"), 0.0);
    // One of the two cards may get no posting in a data row. Recounting both first gives them
    // totals, without which VERIFY_CACHES would report the untouched one.
    for (const QString& c : {kCompany, kOtherCompany})
        l.quantities.kalanstok({{c, QStringLiteral("S1")}, RecountShape::TwoQuery, false, std::nullopt});
    const StockDocumentLink other = link(key, kind, company);
    l.ledger.replaceDocument(other, movements({{"S1", 9, 1}}), RecountShape::TwoQuery);
    l.ledger.replaceDocument(link(5), movements({{"S1", 4, 1}}), RecountShape::TwoQuery);

    l.ledger.removeDocument(link(5), RecountShape::TwoQuery);
    QCOMPARE(l.ledger.documentRows(other).size(), 1);
    QVERIFY(l.ledger.documentRows(link(5)).isEmpty());
    // The 9 of the other document is what remains, whether the 4 of document 5 had been on the
    // same card or on the other company's.
    QCOMPARE(cardValue(l.db, company, "S1", "kalanstokmiktari").toDouble(), 9.0);
    VERIFY_CACHES(l.db);
}

void TestStock::replaceDocument_refusesAllProblemsAtOnceAndKeepsOldRows()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    l.ledger.replaceDocument(link(1), movements({{"S1", 2, 1}}), RecountShape::TwoQuery);
    const QStringList ledgerBefore = table(l.db, QStringLiteral("stokhareketi"));
    const QStringList cardsBefore = table(l.db, QStringLiteral("stok"));

    // Five rows with six errors: the first has its empty code from the start, and the lines below
    // spoil the others one by one. The messages number rows from 1, so rows[1] is reported as
    // Satır 2.
    QList<StockMovement> rows = movements({{"", 1, 1}, {"S1", 1, 1}, {"S1", -1, 1}, {"S1", 1, 1}, {"S1", 1, 1}});
    rows[1].ISLEMTURU = QStringLiteral("GIRIS");
    rows[2].GIRISMIKTAR = 1;
    rows[3].ISLEMTARIHI = {};
    // One character over the limit of 25. This row also gets an amount that is not a number, to
    // show that one row can give two messages.
    rows[4].STOKNO = QString(26, QLatin1Char('X'));
    rows[4].CIKISTUTAR = std::nan("");
    const QStringList expected{"Satır 1: Stok Kodu Boş Olamaz",
                               "Satır 2: İşlem Türü GİRİŞ veya ÇIKIŞ Olmalı",
                               "Satır 3: Çıkış Satırında Giriş Miktarı Olamaz",
                               "Satır 4: Tarih Boş Olamaz",
                               "Satır 5: Stok Kodu En Fazla 25 Karakter Olabilir",
                               "Satır 5: Tutar Geçersiz"};
    QCOMPARE(StockLedger::problems(link(1), rows), expected);
    // Written out instead of using the exception macro because the list carried by the exception
    // has to be compared as well.
    try {
        l.ledger.replaceDocument(link(1), rows, RecountShape::TwoQuery);
        QFAIL("refused rows were written");
    } catch (const StockLedgerError& e) {
        QCOMPARE(e.problems(), expected);
    }
    QCOMPARE(table(l.db, QStringLiteral("stokhareketi")), ledgerBefore);
    QCOMPARE(table(l.db, QStringLiteral("stok")), cardsBefore);

    // The link is checked even when there are no rows: an empty company, an unknown kind and a key
    // of 0 give one message each.
    QCOMPARE(StockLedger::problems({QString(), QStringLiteral("SİPARİŞ"), 0}, {}),
             (QStringList{"Şirket Kodu Boş Olamaz", "İşlem Cinsi Tanınmıyor: SİPARİŞ", "Evrak Kayıt No Geçersiz"}));
    // A removal checks its link too, and an empty company is refused before any row is touched.
    QVERIFY_THROWS_EXCEPTION(StockLedgerError, l.ledger.removeDocument(link(1, QString()), RecountShape::TwoQuery));
    QCOMPARE(table(l.db, QStringLiteral("stokhareketi")), ledgerBefore);
}

// The first two points are thrown by the test itself between steps of the save; the third lets the
// failure come from the database, in the middle of the recount.
enum class FailAt { AfterRemove, AfterRepost, CardLockedByAnotherUser };

}  // namespace tst_stock

Q_DECLARE_METATYPE(tst_stock::FailAt)

namespace tst_stock {

void TestStock::failureMidRepost_leavesNoRowAndTheCardsAsTheyWere_data()
{
    QTest::addColumn<bool>("resave");
    QTest::addColumn<FailAt>("failAt");
    // A new document is not paired with AfterRemove, since its removal finds no rows and there
    // would be nothing to undo.
    QTest::newRow("new document, failure after its stock rows") << false << FailAt::AfterRepost;
    QTest::newRow("new document, card locked by another user") << false << FailAt::CardLockedByAnotherUser;
    QTest::newRow("re-save, failure after the old rows went") << true << FailAt::AfterRemove;
    QTest::newRow("re-save, failure after the new rows") << true << FailAt::AfterRepost;
    QTest::newRow("re-save, card locked by another user") << true << FailAt::CardLockedByAnotherUser;
}

void TestStock::failureMidRepost_leavesNoRowAndTheCardsAsTheyWere()
{
    QFETCH(bool, resave);
    QFETCH(FailAt, failAt);
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 10.0);
    addCard(l.db, kCompany, QStringLiteral("S2"), 10.0);
    const StockDocumentLink invoice = link(5);
    // Gives a re-save old rows to lose: one line that takes 3 from S1.
    if (resave) l.ledger.replaceDocument(invoice, movements({{"S1", -3, 1}}), RecountShape::OneQueryWithAverages);
    // A new document leaves the cards without totals at this point, so both are recounted before
    // the snapshots; the check at the end needs them filled.
    for (const char* code : {"S1", "S2"})
        l.quantities.kalanstok({{kCompany, QString::fromLatin1(code)}, RecountShape::TwoQuery, false, std::nullopt});
    const QStringList ledgerBefore = table(l.db, QStringLiteral("stokhareketi"));
    const QStringList cardsBefore = table(l.db, QStringLiteral("stok"));

    auto other = l.t.connectAgain();
    // The second connection changes the S2 card and does not commit, which holds the record. The
    // save writes S1 and S2, so it must run into the conflict on S2 after other work is already
    // done.
    if (failAt == FailAt::CardLockedByAnotherUser)
        Query::exec(*other, other->defaultTransaction(),
                    QStringLiteral("update stok set aciklama = 'başka kullanıcı' where stokno = 'S2'"));

    bool failed = false;
    try {
        UnitOfWork save(l.tr);  // the document's save with all its postings
        // Runs for a new document as well, where it finds nothing, so both kinds of save follow
        // the same steps.
        l.ledger.removeDocument(invoice, RecountShape::TwoQueryWithAverages);
        if (failAt == FailAt::AfterRemove) throw DbError(QStringLiteral("fatura başlığı yazılamadı"));
        l.ledger.replaceDocument(invoice, movements({{"S1", -1, 1}, {"S2", -2, 1}}),
                                 RecountShape::OneQueryWithAverages);
        if (failAt == FailAt::AfterRepost) throw DbError(QStringLiteral("cari hareket yazılamadı"));
        save.commit();
    } catch (const DbError&) {
        failed = true;
    }
    // Without this the test would also pass if the lock had caused no error and the save had
    // simply gone through.
    QVERIFY(failed);
    // Gives up the change on S2, which would otherwise show in this connection's own reading of
    // the card. The transaction started again below then reads the committed state.
    other->defaultTransaction().rollback();

    QCOMPARE(table(l.db, QStringLiteral("stokhareketi")), ledgerBefore);
    QCOMPARE(table(l.db, QStringLiteral("stok")), cardsBefore);
    VERIFY_CACHES(l.db);
    // What other users see after the failed save is the same.
    other->defaultTransaction().start();
    QCOMPARE(table(*other, QStringLiteral("stokhareketi")), ledgerBefore);
    QCOMPARE(table(*other, QStringLiteral("stok")), cardsBefore);
}

void TestStock::stockWithoutCard_writesNoCard()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    const QList<StockCardTotals> totals =
        l.ledger.replaceDocument(link(1), movements({{"S1", 2, 1}, {"YOK", 3, 1}}), RecountShape::OneQuery);
    QCOMPARE(totals.size(), 2);
    // No card was there to write, yet the totals are still worked out: 3 came in for YOK. No card
    // is created either, so the table keeps its single row.
    QCOMPARE(totals[1].cardsWritten, 0);
    QCOMPARE(totals[1].TOPLAMGIRISMIKTARI, 3.0);
    QCOMPARE(table(l.db, QStringLiteral("stok")).size(), 1);
    QCOMPARE(l.ledger.documentRows(link(1)).size(), 2);  // the row is kept; its card is missing
    VERIFY_CACHES(l.db);
}

void TestStock::insertedRow_carriesTheLinkAndTheWritersColumns()
{
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    // 2.5 out at 40 makes an amount of 100, and the price later appears as the average sale price
    // on the card.
    StockMovement m = movement({"S1", -2.5, 40});
    m.EVRAKNO = QStringLiteral("F-2026-000123");  // the column keeps 10 characters
    // Single quotes are stored as backquotes, as the comparison below expects, so the text read
    // back differs from the one given.
    m.MALZEMEADI = QStringLiteral("Ayakkabı 'Deri'");
    m.ISKONTOORANI = 10;
    m.KDVORANI = 18;
    m.OZELALAN = QStringLiteral("E");
    m.VADETARIHI = QDateTime(kToday.addDays(30), QTime(12, 0));
    l.ledger.replaceDocument(link(42), {m}, RecountShape::OneQueryWithAverages);

    const QList<StockLedgerRow> rows = l.ledger.documentRows(link(42));
    QCOMPARE(rows.size(), 1);
    const StockLedgerRow& r = rows.first();
    QVERIFY(r.KAYIT_NO > 0);
    QCOMPARE(r.SIRKETKODU, kCompany);
    QCOMPARE(r.ISLEMCINSI, kInvoice);
    // The document key is held as text in the ledger, so 42 comes back as a string.
    QCOMPARE(r.STOKHAREKETKODU, QStringLiteral("42"));
    QCOMPARE(r.movement.ISLEMTURU, QStringLiteral("ÇIKIŞ"));
    QCOMPARE(r.movement.CIKISMIKTAR, Amount(2.5));
    QCOMPARE(r.movement.CIKISBIRIMFIYAT, Amount(40));
    QCOMPARE(r.movement.CIKISTUTAR, Amount(100));
    QCOMPARE(r.movement.GIRISMIKTAR, std::nullopt);  // the other direction stays empty
    QCOMPARE(r.movement.GIRISIBIRIMFIYAT, std::nullopt);
    QCOMPARE(r.movement.GIRISTUTAR, std::nullopt);
    QCOMPARE(r.movement.TUTAR, std::nullopt);  // no other column set
    QCOMPARE(r.movement.EVRAKNO, QStringLiteral("F-2026-000"));
    QCOMPARE(r.movement.MALZEMEADI, QStringLiteral("Ayakkabı `Deri`"));
    QCOMPARE(r.movement.ISKONTOORANI, Amount(10));
    QCOMPARE(r.movement.KDVORANI, Amount(18));
    QCOMPARE(r.movement.OZELALAN, QStringLiteral("E"));
    QCOMPARE(r.movement.ISLEMTARIHI, QDateTime(kToday, QTime(0, 0)));
    QCOMPARE(r.movement.VADETARIHI, QDateTime(kToday.addDays(30), QTime(12, 0)));
    QCOMPARE(r.movement.ACIKLAMA, QStringLiteral("SATIŞ FATURASI"));
    QCOMPARE(r.BAKIYE, std::nullopt);
    QCOMPARE(cardValue(l.db, kCompany, "S1", "ortsatistutari").toDouble(), 40.0);
}

void TestStock::repostAndRecount_readTheLedgerByIndexOnly()
{
    // A document's save removes its rows by link and recounts its stocks by
    // code: the ledger's STOKHAREKETKODU and STOKNO indexes keep both to the
    // rows concerned, never the whole ledger.
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("S1"), 0.0);
    {
        Query ins(l.db, l.tr);
        ins.prepare(
            QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, islemcinsi, "
                           "stokhareketkodu, girismiktar) values (gen_id(AUTOINCSTOKHAREKETI, 1), :s, :c, "
                           ":d, 'FATURA', :k, 1)"));
        // Fills the ledger with 3000 rows over codes D0 to D49 and keys 1000 to 3999. None has
        // code S1 or key 1, so reading any of them in the measured part would be needless work
        // that the counts show.
        for (int i = 0; i < 3000; ++i) {
            ins.bind(QStringLiteral("s"), kCompany);
            ins.bind(QStringLiteral("c"), QStringLiteral("D%1").arg(i % 50));
            ins.bind(QStringLiteral("d"), directionText(Direction::In));
            ins.bind(QStringLiteral("k"), QString::number(1000 + i));
            ins.execute();
        }
        l.tr.commitWrites();
    }
    const QList<StockMovement> rows = movements({{"S1", 1, 1}, {"S1", -1, 1}, {"S1", 2, 1}});
    // Posted once before measuring, so that the measured re-post has three old rows to find and
    // remove.
    l.ledger.replaceDocument(link(1), rows, RecountShape::TwoQueryWithAverages);

    const test::TableReads reads = test::readsOf(l.db, QStringLiteral("STOKHAREKETI"), [&] {
        l.ledger.replaceDocument(link(1), rows, RecountShape::TwoQueryWithAverages);
        l.ledger.removeDocument(link(1), RecountShape::OneQueryWithAverages);
    });
    QCOMPARE(reads.sequential, 0);
    // The document has 3 rows, and each may be read up to 6 times over a re-post and a removal: 18
    // at most, however long the ledger grows.
    QVERIFY2(reads.indexed <= 6 * 3, qPrintable(QString::number(reads.indexed)));
    const test::TableReads cardReads = test::readsOf(l.db, QStringLiteral("STOK"), [&] {
        l.quantities.kalanstok({{kCompany, "S1"}, RecountShape::TwoQuery, false, std::nullopt});
    });
    // The card is looked up by index as well, not by walking the stock table.
    QCOMPARE(cardReads.sequential, 0);
    VERIFY_CACHES(l.db);
}

void TestStock::documentOfManyStocks_recountsEveryCardFromItsOwnRows()
{
    // A document's stocks are recounted together: every card must get its own
    // code's figures and nothing of another's, another company's cards keep
    // theirs, a code without a card writes none.
    Ledger l;
    QList<Line> lines;
    for (int i = 0; i < 150; ++i) {
        // Padding to three digits gives M000 to M149, so the order of the codes is also the order
        // of the lines, and the position in the result equals i.
        const QString code = QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
        // M077 gets no card, and the openings run from 0 to 6, so that mixed-up cards would show
        // different figures.
        if (i != 77) addCard(l.db, kCompany, code, i % 7);
        // Even positions come in and odd ones go out, with a quantity of their own each. Steps of
        // 0.25 are exact in a double, so sums can be compared without a tolerance.
        lines << Line{code, (i % 2 ? -1.0 : 1.0) * (i + 1) * 0.25, 1.0 + i};
    }
    addCard(l.db, kCompany, QStringLiteral("M005"), 100.0);  // a second card of one code
    addCard(l.db, kOtherCompany, QStringLiteral("M010"), 3.0);
    addRawRow(l.db, kOtherCompany, QStringLiteral("M010"), directionText(Direction::In), 9.0, 1.0, {}, {});
    // 3 opening + 9 in = 12 for the other company's M010. Posting M010 in company 01 must leave
    // this figure alone.
    l.quantities.kalanstok({{kOtherCompany, "M010"}, RecountShape::TwoQuery, false, std::nullopt});
    const QVariant otherCompany =
        cardValue(l.db, kOtherCompany, QStringLiteral("M010"), QStringLiteral("kalanstokmiktari"));
    QCOMPARE(otherCompany.toDouble(), 12.0);

    // The lines are given twice, so 300 rows come down to 150 totals, one per code.
    const QList<StockCardTotals> posted =
        l.ledger.replaceDocument(link(1), movements(lines + lines), RecountShape::OneQueryWithAverages);
    QCOMPARE(posted.size(), 150);
    VERIFY_CACHES(l.db);
    QCOMPARE(posted.at(77).cardsWritten, 0);
    // M005 has two cards and both are written; each keeps its own opening, 5 and 100, under the
    // same ledger sums.
    QCOMPARE(posted.at(5).cardsWritten, 2);
    QCOMPARE(posted.at(149).stock.stokno, QStringLiteral("M149"));
    // M149 is odd and so goes out: two lines of 150 * 0.25 = 37.5 make 75. M148 came in twice at
    // 149, so its average stays 149.
    QCOMPARE(posted.at(149).TOPLAMCIKISMIKTARI, 2 * 150 * 0.25);
    QCOMPARE(*posted.at(148).ORTALISTUTARI, 149.0);
    QCOMPARE(cardValue(l.db, kOtherCompany, QStringLiteral("M010"), QStringLiteral("kalanstokmiktari")), otherCompany);

    l.ledger.removeDocument(link(1), RecountShape::TwoQueryWithAverages);
    VERIFY_CACHES(l.db);
    // With the document gone the card is back at its opening, 149 % 7 = 2.
    QCOMPARE(cardValue(l.db, kCompany, QStringLiteral("M149"), QStringLiteral("kalanstokmiktari")).toDouble(), 149 % 7);
}

}  // namespace tst_stock

NORELSA_TEST_GUILESS_MAIN(tst_stock, TestStock)

#include "tst_stock.moc"
