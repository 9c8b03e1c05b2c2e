// The company position: the ledger block, assets, debts and the position
// of the current company, the day's rates, and the window with its printout.
// The analyses: the ledger by kind and the portfolios by state.

#include "adminwindows.h"
#include "analyses.h"
#include "companyposition.h"
#include "database.h"
#include "decimal.h"
#include "kepttotals.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "reportlayout.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_analizler.h"
#include "tfrm_firmadurumu.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_position {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// Second company code. Its rows mirror or add to those of test::kTestCompany, so a query that
// forgets the company condition gives visibly wrong sums.
const QString kOther = QStringLiteral("02");

// Fixture with a database of its own and one short writer for each table the position and the
// analyses read. Each test builds one on its stack, so no test sees another's rows and their order
// does not matter.
struct Position {
    TestDatabase t;
    // The two references point into t, so t has to stay declared before them: members are
    // initialised in order of declaration.
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Shared by the writers of all tables and raised before use, so the first row gets 101. No two
    // rows share a key, and stock codes built from it are distinct too.
    qint64 key = 100;

    // Runs one statement and commits at once, so the next reader sees it. A caller that needs to
    // roll back has to call Query::exec directly instead.
    void exec(const QString& sql)
    {
        Query::exec(db, tr, sql);
        tr.commitWrites();
    }

    // Writes one ledger row dated at midnight of the day. The defaults make a lira row of customer
    // C1 on 10 March 2026 in the test company; the filter tests rely on that date and code.
    void ledger(const QString& kind, double debit, double credit, const QString& currency = QStringLiteral("TL"),
                const QString& code = QStringLiteral("C1"), const QDate& day = QDate(2026, 3, 10),
                const QString& company = test::kTestCompany)
    {
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("CARIKOD"), code},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), credit}},
                        ++key);
    }
    // Serves both the cash and the bank table, which share these columns. The amount is passed
    // positive for either direction and the kind tells which it is: Gelir or Gider for KASA, Giriş
    // or Çıkış for BANKA.
    void money(const QString& table, const QString& kind, double amount, const QString& currency = QStringLiteral("TL"),
               const QString& company = test::kTestCompany)
    {
        test::insertRow(db, table, QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("TUTAR"), amount}},
                        ++key);
    }
    // Writes a cheque or a note. The flag picks the table and the name of the kind column; state,
    // kind and exit are separate columns, and the figures depend on their combination. An empty
    // exit is stored as null.
    void paper(bool cheque, const QString& state, const QString& kind, const QVariant& exit, double amount,
               const QString& currency = QStringLiteral("TL"), const QString& company = test::kTestCompany,
               const QVariant& ownOrEndorsed = {})
    {
        test::Columns columns{{QStringLiteral("SIRKETKODU"), company},
                              {QStringLiteral("ODEMEDURUMU"), state},
                              {cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU"), kind},
                              {QStringLiteral("CIKISTURU"), exit},
                              {QStringLiteral("PARABIRIMI"), currency},
                              {QStringLiteral("VADELITUTAR"), amount}};
        // Only the cheque table gets this column. For a note the argument is dropped silently, so
        // portfolio() can pass the same values for both kinds of paper.
        if (cheque) columns.append({QStringLiteral("KENDICIRO"), ownOrEndorsed});
        test::insertRow(db, cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER"), QStringLiteral("KAYITNO"),
                        {}, columns, ++key);
    }
    // A portfolio for the analyses: own and customers' papers in every state, lira as "TL" and "YTL".
    void portfolio(bool cheque)
    {
        // The amounts are chosen so that sums can be traced: own papers give 100 + 9 = 109,
        // customers' papers in lira 50 + 20 + 7 + 30 + 40 + 5 + 60 + 70 = 282. Changing one amount
        // shifts several expected rows in the analyses tests.
        const QString firma = QStringLiteral("FİRMA"), musteri = QStringLiteral("MÜŞTERİ");
        // The state and exit of a paper handed over as security differ by table: KREDİ for a
        // cheque, TEMİNAT for a note. Both end up in the same last row of the analysis.
        const QString credit = cheque ? QStringLiteral("KREDİ") : QStringLiteral("TEMİNAT");
        const QString tl = QStringLiteral("TL"), co = test::kTestCompany;
        paper(cheque, firma, firma, {}, 100, tl, co, QStringLiteral("Kendi"));
        paper(cheque, QStringLiteral("CİRO"), firma, QStringLiteral("CİRO"), 9, tl, co, QStringLiteral("Ciro"));
        // The one lira paper marked "YTL". If the analysis took only "TL", the portfolio row would
        // read 0 instead of 50.
        paper(cheque, QStringLiteral("PORTFÖY"), musteri, {}, 50, QStringLiteral("YTL"));
        paper(cheque, QStringLiteral("İADE"), musteri, QStringLiteral("CİRO"), 20);
        paper(cheque, QStringLiteral("PORT.İADE"), musteri, QStringLiteral("CİRO"), 7);
        paper(cheque, QStringLiteral("CİRO"), musteri, QStringLiteral("CİRO"), 30);
        paper(cheque, QStringLiteral("TAHSİL"), musteri, {}, 40);
        paper(cheque, QStringLiteral("BANKA TAH."), musteri, {}, 5);
        paper(cheque, QStringLiteral("BANKA"), musteri, {}, 60);
        paper(cheque, credit, musteri, credit, 70);
        // In no figure: another currency, another company.
        paper(cheque, QStringLiteral("PORTFÖY"), musteri, {}, 999, QStringLiteral("USD"));
        // Same state and kind as the counted portfolio paper, so only the company column keeps
        // these 888 out.
        paper(cheque, QStringLiteral("PORTFÖY"), musteri, {}, 888, tl, kOther);
    }
    // One stock card, worth purchase price times remaining quantity in its own currency: 1 × 3 in
    // USD counts as 3 USD, or 90 TL at a rate of 30.
    void stock(double price, double remaining, const QString& currency, const QString& company = test::kTestCompany)
    {
        test::addStock(db, {QStringLiteral("S%1").arg(++key),
                            {},
                            company,
                            {{QStringLiteral("ALISFIYATI1"), price},
                             {QStringLiteral("KALANSTOKMIKTARI"), remaining},
                             {QStringLiteral("PARABIRIMI"), currency}}});
    }
    // The row carries no company. That is why fill() adds it once, after its loop over the
    // companies; inside the loop there would be two such rows of 1000.
    void fixedAsset(double amount)
    {
        test::insertRow(db, QStringLiteral("DEMIRBAS"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("GIRISTUTARI"), amount}}, ++key);
    }
    void rate(const QString& currency, const QDateTime& when, double selling,
              const QString& kind = QStringLiteral("NORMAL"))
    {
        // The buying rate is set 0.5 below the selling rate, so reading the wrong column shows: a
        // selling rate of 30.5 would come back as 30. The key column of this table is spelled
        // KAYIT_NO, unlike the others.
        test::insertRow(db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), {},
                        {{QStringLiteral("TARIH"), when},
                         {QStringLiteral("DOVIZ_BIRIMI"), currency},
                         {QStringLiteral("DOVIZ_TURU"), kind},
                         {QStringLiteral("ALISTUTARI"), selling - 0.5},
                         {QStringLiteral("SATISTUTARI"), selling}},
                        ++key);
    }
    // Reads the position afresh on each call, with fixed rates of 30 and 32 unless told otherwise.
    // The rates are passed in, so tests of the figures need no row in the rate table and do not
    // depend on the day.
    PositionFigures compute(const PositionFilter& filter = {}, double usd = 30, double euro = 32)
    {
        return CompanyPosition(db, tr, test::kTestCompany).compute(filter, usd, euro);
    }
    // Every kind of row once, and the same again in the other company (which never counts).
    void fill()
    {
        // Within each paper table the amounts differ from one another, so a wrong sum points to
        // the row that was added or lost, and the roads below can pick rows by amount alone.
        for (const QString& company : {test::kTestCompany, kOther}) {
            ledger(QStringLiteral("Nakit"), 100, 0, QStringLiteral("TL"), QStringLiteral("C1"), QDate(2026, 3, 10),
                   company);
            ledger(QStringLiteral("Fatura"), 0, 250, QStringLiteral("TL"), QStringLiteral("C2"), QDate(2026, 3, 20),
                   company);
            ledger(QStringLiteral("Fatura"), 40, 0, QStringLiteral("USD"), QStringLiteral("C1"), QDate(2026, 3, 10),
                   company);
            money(QStringLiteral("KASA"), QStringLiteral("Gelir"), 500, QStringLiteral("TL"), company);
            money(QStringLiteral("KASA"), QStringLiteral("Gider"), 200, QStringLiteral("TL"), company);
            money(QStringLiteral("KASA"), QStringLiteral("Gelir"), 10, QStringLiteral("USD"), company);
            money(QStringLiteral("BANKA"), QStringLiteral("Giriş"), 1000, QStringLiteral("TL"), company);
            money(QStringLiteral("BANKA"), QStringLiteral("Çıkış"), 400, QStringLiteral("TL"), company);
            money(QStringLiteral("BANKA"), QStringLiteral("Giriş"), 5, QStringLiteral("EURO"), company);
            paper(true, QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ"), {}, 50, QStringLiteral("TL"), company);
            paper(true, QStringLiteral("BANKA"), QStringLiteral("MÜŞTERİ"), {}, 60, QStringLiteral("TL"), company);
            // A customer cheque given to a bank against credit.
            paper(true, QStringLiteral("KREDİ"), QStringLiteral("MÜŞTERİ"), QStringLiteral("KREDİ"), 70,
                  QStringLiteral("TL"), company);
            // The company's own cheques: one unpaid, one given against credit (not unpaid).
            paper(true, QStringLiteral("FİRMA"), QStringLiteral("FİRMA"), {}, 30, QStringLiteral("TL"), company);
            // Differs from the unpaid cheque above only by its exit. It belongs to the own cheques
            // given against credit, so the unpaid figure stays 30 and does not become 70.
            paper(true, QStringLiteral("FİRMA"), QStringLiteral("FİRMA"), QStringLiteral("KREDİ"), 40,
                  QStringLiteral("TL"), company);
            // A USD customer cheque counts nowhere.
            paper(true, QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ"), {}, 999, QStringLiteral("USD"), company);
            paper(false, QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ"), {}, 11, QStringLiteral("TL"), company);
            paper(false, QStringLiteral("BANKA"), QStringLiteral("MÜŞTERİ"), {}, 12, QStringLiteral("TL"), company);
            paper(false, QStringLiteral("TEMİNAT"), QStringLiteral("MÜŞTERİ"), QStringLiteral("TEMİNAT"), 13,
                  QStringLiteral("TL"), company);
            paper(false, QStringLiteral("FİRMA"), QStringLiteral("FİRMA"), {}, 14, QStringLiteral("TL"), company);
            paper(false, QStringLiteral("FİRMA"), QStringLiteral("FİRMA"), QStringLiteral("TEMİNAT"), 15,
                  QStringLiteral("TL"), company);
            stock(2, 5, QStringLiteral("TL"), company);
            stock(1, 3, QStringLiteral("USD"), company);
            // Nothing left or less than nothing adds nothing.
            stock(100, 0, QStringLiteral("TL"), company);
            // Taken as it stands, this card would lower the stock value by 200. The expected 10 +
            // 3 × 30 holds only if negative quantities are left out.
            stock(100, -2, QStringLiteral("TL"), company);
        }
        fixedAsset(1000);
    }
};

}  // namespace

// Qt Test calls the private slots as tests and feeds a slot from the one with the same name plus
// _data. Renaming one of a pair without the other cuts the test off from its rows.
class TestPosition : public QObject {
    Q_OBJECT
private slots:
    void figures_everyBlockOfTheCompanyOnly();
    void keptFigures_equalTheRowsAfterEveryRoad_data();
    void keptFigures_equalTheRowsAfterEveryRoad();
    void ledgerFilters_data();
    void ledgerFilters();
    void todaysRate_sellingRateOfTheDay();
    void window_emptyCompanyShowsZeroSifirAndNoRates();
    void window_withoutTodaysRateLeavesForeignAmountsOut_data();
    void window_withoutTodaysRateLeavesForeignAmountsOut();
    void window_figuresToggleAndPrintout();
    void analyses_portfolioRows_data();
    void analyses_portfolioRows();
    void analyses_windowFillsEachTabWhenShown();
};

namespace {

using Road = std::function<void(Position&)>;

// Every figure of the position in kuruş (and the ledger's kinds), to compare two readings.
QString digest(const PositionFigures& f)
{
    QStringList out;
    // Amounts are compared as whole kuruş: a sum kept step by step and one added up from the rows
    // may differ in the last bits of a double without being different money.
    for (auto it = f.byKind.cbegin(); it != f.byKind.cend(); ++it)
        out << QStringLiteral("%1 %2/%3").arg(it.key()).arg(toKurus(it.value().debit)).arg(toKurus(it.value().credit));
    // Sorting only the ledger part makes the text independent of the map's iteration order. The
    // figures below are appended afterwards in a fixed order, because their place in the string is
    // all that identifies them.
    out.sort();
    for (const double v : {f.cashTl, f.cashUsd, f.cashEuro, f.bankTl, f.bankUsd, f.bankEuro, f.portfolioCheques,
                           f.bankCheques, f.creditCheques, f.unpaidCheques, f.ownCreditCheques, f.portfolioNotes,
                           f.bankNotes, f.pledgedNotes, f.unpaidNotes, f.ownPledgedNotes, f.stockValue, f.fixedAssets})
        out << QString::number(toKurus(v));
    return out.join(QLatin1Char('|'));
}

// The keys of the papers' and stock's kept totals that differ from the rows, for both companies.
QStringList keptDifferences(Database& db)
{
    QStringList out;
    // The other company is checked too, because some roads move rows there: a total that loses an
    // amount in one company has to gain it in the other.
    for (const QString& company : {test::kTestCompany, kOther})
        for (const char* base : {"CEK_TOPLAM", "SENET_TOPLAM", "STOK_DEGER"}) {
            const data::KeptTotals::Check c =
                data::KeptTotals(db).check(data::KeptTotals::of(QString::fromLatin1(base)), company);
            for (const data::KeptTotals::Difference& d : c.differences) {
                QStringList cells{c.base};
                for (const QVariant& k : d.key) cells << k.toString();
                // Four decimals, finer than kuruş, so that a small remainder in price times
                // quantity is shown instead of being rounded to zero.
                for (double v : d.difference) cells << QString::number(v, 'f', 4);
                out << cells.join(QLatin1Char('|'));
            }
        }
    return out;
}

}  // namespace

}  // namespace tst_position

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and reopened around it. It must also come before addColumn<Road> and QFETCH, which
// store the function in a QVariant.
Q_DECLARE_METATYPE(tst_position::Road)

namespace tst_position {

// The papers' sums and the stock's value the position reads are kept by
// the database: after each road they equal the rows, and the position
// reads the same figures from them as from the rows.
void TestPosition::keptFigures_equalTheRowsAfterEveryRoad_data()
{
    // A road is a function that changes the filled database. Each one touches the tables in other
    // ways, so that every kind of change to a kept total is followed by the same comparison.
    QTest::addColumn<Road>("road");
    QTest::newRow("papers change state, exit, amount, currency and company") << Road([](Position& p) {
        for (const char* table : {"cekler", "senetler"}) {
            const QString t = QString::fromLatin1(table);
            // Each list pairs a cheque's amount with a note's: 50 is the portfolio cheque, 11 the
            // portfolio note. One statement therefore fits both tables, and the amount that
            // belongs to the other table matches nothing.
            p.exec(QStringLiteral("update %1 set odemedurumu = 'TAHSİL' where vadelitutar in (50, 11)").arg(t));
            p.exec(QStringLiteral("update %1 set cikisturu = 'CİRO' where vadelitutar in (30, 14)").arg(t));
            p.exec(
                QStringLiteral("update %1 set vadelitutar = vadelitutar + 0.25 where vadelitutar in (60, 12)").arg(t));
            // The USD cheque of 999 becomes a lira cheque, so an amount that counted nowhere has
            // to enter the portfolio figure. The notes have no such row and the statement changes
            // nothing there.
            p.exec(QStringLiteral("update %1 set parabirimi = 'TL' where vadelitutar = 999").arg(t));
            // Moves the papers given as security to the other company, which then holds two of
            // each: 140 in cheques and 26 in notes. The three texts go into one arg() call, which
            // replaces all the places together.
            p.exec(QStringLiteral("update %1 set sirketkodu = '%2' where vadelitutar in (70, 13) and sirketkodu = "
                                  "'%3'")
                       .arg(t, kOther, test::kTestCompany));
        }
    });
    QTest::newRow("papers deleted and written") << Road([](Position& p) {
        p.exec(QStringLiteral("delete from cekler where vadelitutar in (40, 60)"));
        p.exec(QStringLiteral("delete from senetler where vadelitutar = 15"));
        p.paper(true, QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ"), {}, 123.45);
        p.paper(false, QStringLiteral("FİRMA"), QStringLiteral("FİRMA"), {}, 67.89);
    });
    QTest::newRow("stock cards recounted, repriced, moved and deleted") << Road([](Position& p) {
        // This comes first because later statements select by the new quantities: 5, 3, 0 and -2
        // become 6.5, 4.5, 1.5 and -0.5. The empty card now has stock, while the negative one
        // stays below zero.
        p.exec(QStringLiteral("update stok set kalanstokmiktari = kalanstokmiktari + 1.5"));
        // Takes away the price of the USD card, so the total also has to follow a change from a
        // number to null.
        p.exec(QStringLiteral("update stok set alisfiyati1 = null where alisfiyati1 = 1"));
        p.exec(QStringLiteral("update stok set alisfiyati1 = 2.75 where alisfiyati1 = 2"));
        p.exec(QStringLiteral("update stok set parabirimi = 'EURO' where kalanstokmiktari < 0"));
        // Picks the card that went from 0 to 1.5. The one at -0.5 has the same price but fails the
        // quantity condition and stays where it is.
        p.exec(QStringLiteral("update stok set sirketkodu = '%1' where alisfiyati1 = 100 and kalanstokmiktari > 1")
                   .arg(kOther));
        // Only the other company loses its repriced card. The test company keeps 2.75 × 6.5 =
        // 17.875 TL, to which the next line adds 2 × 4.5 = 9 USD.
        p.exec(QStringLiteral("delete from stok where alisfiyati1 = 2.75 and sirketkodu = '%1'").arg(kOther));
        p.stock(4.5, 2, QStringLiteral("USD"));
    });
    QTest::newRow("a rolled-back change") << Road([](Position& p) {
        try {
            UnitOfWork unit(p.tr);
            // Query::exec is used directly because exec() of the fixture commits. The exception
            // then leaves the scope of the unit before any commit, so all three changes, and
            // whatever they did to the kept totals, have to disappear together.
            Query::exec(p.db, p.tr, QStringLiteral("update cekler set vadelitutar = 1"));
            Query::exec(p.db, p.tr, QStringLiteral("delete from senetler"));
            Query::exec(p.db, p.tr, QStringLiteral("update stok set kalanstokmiktari = 9"));
            throw std::runtime_error("the change fails");
        } catch (const std::runtime_error&) {
        }
    });
}

// Compares three readings: the kept totals before the road, the kept totals after it, and the rows
// themselves. The database's own check of totals against rows runs both before and after the
// position is read.
void TestPosition::keptFigures_equalTheRowsAfterEveryRoad()
{
    QFETCH(Road, road);
    Position p;
    p.fill();
    p.tr.commitWrites();
    // Brings the totals up to date with the filled rows first, so that the reading taken as
    // "before" comes from a finished state.
    QCOMPARE(data::KeptTotals(p.db).fold(), data::KeptTotals::Outcome::Done);
    const QString before = digest(p.compute());
    road(p);
    // A failed check inside a called function ends only that function, so the test has to look and
    // stop by itself; otherwise later failures would hide the first one.
    if (QTest::currentTestFailed()) return;
    p.tr.commitWrites();
    QCOMPARE(keptDifferences(p.db), QStringList());
    const QString kept = digest(p.compute());  // folds first
    // Repeated because compute() has just folded the totals: folding must not change what they add
    // up to.
    QCOMPARE(keptDifferences(p.db), QStringList());
    // The same figures from the rows, as before the totals are built.
    p.exec(QStringLiteral("delete from TOPLAM_DURUM where AD in ('CEK_TOPLAM', 'SENET_TOPLAM', 'STOK_DEGER')"));
    QCOMPARE(kept, digest(p.compute()));
    // A road that changed nothing would pass all the comparisons above without proving anything,
    // so the figures must differ. The rolled-back road is the exception and has to give the old
    // figures; it is recognised by its row name, so the two texts must stay equal.
    if (QTest::currentDataTag() != QLatin1String("a rolled-back change"))
        QVERIFY(kept != before);
    else
        QCOMPARE(kept, before);
}

void TestPosition::figures_everyBlockOfTheCompanyOnly()
{
    Position p;
    p.fill();
    // Papers no line counts: customers' collected; and the company's own paid
    // ones given against credit or as a pledge, which count whatever their state.
    for (const bool cheque : {true, false}) {
        p.paper(cheque, QStringLiteral("TAHSİL"), QStringLiteral("MÜŞTERİ"), {}, 77, QStringLiteral("TL"));
        // Adds 5 to the cheque of 40 and 6 to the note of 15 from fill(), which gives the 45 and
        // 21 expected below. The unpaid figures stay at 30 and 14.
        p.paper(cheque, QStringLiteral("ÖDENDİ"), QStringLiteral("FİRMA"),
                cheque ? QStringLiteral("KREDİ") : QStringLiteral("TEMİNAT"), cheque ? 5 : 6, QStringLiteral("TL"));
    }
    const PositionFigures f = p.compute();
    QCOMPARE(f.byKind.value(QStringLiteral("Nakit")).debit, 100.0);
    QCOMPARE(f.byKind.value(QStringLiteral("Fatura")).credit, 250.0);
    QCOMPARE(f.byKind.value(QStringLiteral("Fatura")).debit, 0.0);  // the USD invoice is not in a TL ledger
    QCOMPARE(f.debitTotal, 100.0);
    QCOMPARE(f.creditTotal, 250.0);
    // Debit minus credit: 100 - 250. A negative balance means that the company owes, and it lowers
    // the position.
    QCOMPARE(f.balance(), -150.0);
    QCOMPARE(f.cashTl, 300.0);
    QCOMPARE(f.cashUsd, 10.0);
    QCOMPARE(f.cashEuro, 0.0);
    QCOMPARE(f.bankTl, 600.0);
    QCOMPARE(f.bankEuro, 5.0);
    QCOMPARE(f.portfolioCheques, 50.0);
    QCOMPARE(f.bankCheques, 60.0);
    QCOMPARE(f.creditCheques, 70.0);
    QCOMPARE(f.unpaidCheques, 30.0);
    QCOMPARE(f.ownCreditCheques, 45.0);
    QCOMPARE(f.portfolioNotes, 11.0);
    QCOMPARE(f.bankNotes, 12.0);
    QCOMPARE(f.pledgedNotes, 13.0);
    QCOMPARE(f.unpaidNotes, 14.0);
    QCOMPARE(f.ownPledgedNotes, 21.0);
    // The TL card gives 2 × 5 and the USD card 1 × 3 at a rate of 30, so 100 TL in all. The cards
    // with 0 and -2 left add nothing.
    QCOMPARE(f.stockValue, 10.0 + 3.0 * 30);
    QCOMPARE(f.fixedAssets, 1000.0);
    // 300 + 10×30 + 600 + 5×32 + 50 + 60 + 11 + 12 + 13 + 70 + 100 + 1000
    QCOMPARE(f.assets(), 2676.0);
    // Own papers only: 30 unpaid and 45 against credit in cheques, 14 unpaid and 21 pledged in
    // notes. The ledger balance is not among the debts; position(true) brings it in separately.
    QCOMPARE(f.debts(), 110.0);
    QCOMPARE(f.position(true), 2676.0 - 110.0 - 150.0);
    QCOMPARE(f.position(false) - f.position(true), 150.0);  // exactly the ledger balance
}

void TestPosition::ledgerFilters_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("fromCode");
    QTest::addColumn<QString>("toCode");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("positionPart");  ///< the ledger's share of the position, in TL
    QTest::newRow("no filter") << QDate() << QDate() << ""
                               << ""
                               << "TL" << 100.0 << 250.0 << -150.0;
    // The upper bound is inclusive: the row of 10 March passes and the one of 20 March does not,
    // which leaves a debit of 100 and no credit.
    QTest::newRow("the last day counts whole") << QDate() << QDate(2026, 3, 10) << ""
                                               << ""
                                               << "TL" << 100.0 << 0.0 << 100.0;
    QTest::newRow("from a day") << QDate(2026, 3, 11) << QDate() << ""
                                << ""
                                << "TL" << 0.0 << 250.0 << -250.0;
    // C2 has only the invoice of 250. An empty code on either side leaves that side open, as a
    // null date does for the days.
    QTest::newRow("codes from") << QDate() << QDate() << "C2"
                                << ""
                                << "TL" << 0.0 << 250.0 << -250.0;
    QTest::newRow("codes to") << QDate() << QDate() << ""
                              << "C1"
                              << "TL" << 100.0 << 0.0 << 100.0;
    // A USD ledger adds its balance to the TL position at today's rate.
    QTest::newRow("USD ledger, converted") << QDate() << QDate() << ""
                                           << ""
                                           << "USD" << 40.0 << 0.0 << 1200.0;
}

// Each row sets one condition and leaves the rest open, so a failure names the condition that went
// wrong.
void TestPosition::ledgerFilters()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, fromCode);
    QFETCH(QString, toCode);
    QFETCH(QString, currency);
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(double, positionPart);
    Position p;
    p.fill();
    const PositionFigures f = p.compute({from, to, fromCode, toCode, currency});
    QCOMPARE(f.debitTotal, debit);
    QCOMPARE(f.creditTotal, credit);
    // The two positions differ only by the ledger, so subtracting them leaves its share whatever
    // the assets are. For the USD row this is 40 × 30 = 1200.
    QCOMPARE(f.position(true) - f.position(false), positionPart);
}

// The day is passed in and fixed, so the result does not depend on the clock. The rows are added
// step by step, and the first two must not count as a rate of the day.
void TestPosition::todaysRate_sellingRateOfTheDay()
{
    Position p;
    const QDate today(2026, 3, 10);
    const CompanyPosition rules(p.db, p.tr, test::kTestCompany);
    QVERIFY(!rules.todaysRate(QStringLiteral("USD"), today));
    p.rate(QStringLiteral("USD"), QDateTime(today.addDays(-1), QTime(10, 0)), 29);
    p.rate(QStringLiteral("USD"), QDateTime(today, QTime(15, 30)), 31, QStringLiteral("EFEKTIF"));
    // Still no rate: one row is from the day before, the other is of the right day but of kind
    // EFEKTIF instead of NORMAL.
    QVERIFY(!rules.todaysRate(QStringLiteral("USD"), today));
    p.rate(QStringLiteral("USD"), QDateTime(today, QTime(15, 30)), 30.5);
    p.rate(QStringLiteral("EURO"), QDateTime(today, QTime(0, 0)), 33.25);
    // The time of day plays no part: the USD row is from 15:30 and the EURO row from midnight.
    // value_or(0) turns a rate not found into a failed comparison, since reading an empty optional
    // is not allowed.
    QCOMPARE(rules.todaysRate(QStringLiteral("USD"), today).value_or(0), 30.5);
    QCOMPARE(rules.todaysRate(QStringLiteral("EURO"), today).value_or(0), 33.25);
}

void TestPosition::window_emptyCompanyShowsZeroSifirAndNoRates()
{
    Position p;
    test::grantRights(p.db, QStringLiteral("firmadurumu"), shell::Rights::full());
    shell::Session session{p.db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);
    QStringList zeros, formatted;
    QString state;
    // open() shows the window modally and returns only once it is closed. The checks are therefore
    // queued beforehand and run inside the window's own event loop. They have to close the window
    // at the end, and they store what is compared later in variables that outlive the call.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_firmadurumu*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QVERIFY(!w->figures().usdRate);
        QVERIFY(!w->figures().euroRate);
        QVERIFY(w->lbl_kuryok->isHidden());  // nothing foreign to leave out
        // Sorts the line edits by their text instead of listing them, so a field added to the
        // window without a value shows up in the second list. The prefix qt_ is what Qt itself
        // gives the line edit inside a spin box or date edit.
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (e->objectName().startsWith(QLatin1String("edt_")) || e->objectName().startsWith(QLatin1String("qt_")))
                continue;  // the filters
            (e->text() == QLatin1String("0,00") ? zeros : formatted) << e->objectName();
        }
        state = w->shownText(QStringLiteral("LBL_DURUM"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Yönetim/Firma Durumu")), shell::ModuleOpener::Outcome::Opened);
    // Both missing rates are reported, USD first. QStringList compares in order, so swapping the
    // two messages fails the test.
    QCOMPARE(messages.shown, (QStringList{CompanyPosition::kNoUsd, CompanyPosition::kNoEuro}));
    QCOMPARE(state, QStringLiteral("Sıfır"));
    // Every sum reads "0,00", as cash, bank, the two totals and the position
    // always did (a bare "0" stood beside them); the state word is the rest.
    zeros.sort();
    // Together 40 fields. A new sum on the window has to be added to this count.
    QCOMPARE(zeros.size(), 16 + 2 + 1 + 8 + 4 + 9);
    for (const char* box : {"BANKAEUROdurumu", "BANKAUSDdurumu", "BANKAytldurumu", "firmadurumu", "nakiteurodurumu",
                            "nakitusddurumu", "nakitytldurumu", "toplamBORCLAR", "toplamvarliklar"})
        QVERIFY2(zeros.contains(QString::fromLatin1(box)), box);
    // The word for the state sits in a line edit as well and is the only one that does not hold an
    // amount.
    QCOMPARE(formatted, (QStringList{QStringLiteral("lbl_durum")}));
}

void TestPosition::window_withoutTodaysRateLeavesForeignAmountsOut_data()
{
    QTest::addColumn<bool>("usdRate");
    QTest::addColumn<bool>("euroRate");
    QTest::addColumn<QString>("ledger");  ///< the ledger block's currency
    QTest::addColumn<QString>("assets");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("printedUsd");
    // Assets at 30 and 32: 2.676 TL, of which cash 10 USD, stock 3 USD and bank 5 EURO.
    QTest::newRow("no USD rate: the USD cash and stock stay out") << false << true << "TL"
                                                                  << "2.286,00"
                                                                  << "2.037,00"
                                                                  << "kur yok: 13,00 USD TL toplamlarına katılmadı"
                                                                  << "kur yok";
    // Only the bank's 5 EURO at 32 are missing: 2676 - 160 = 2516, and less 99 and 150 this is
    // 2267. The USD rate is known and is shown as it is.
    QTest::newRow("no EURO rate: the EURO bank stays out") << true << false << "TL"
                                                           << "2.516,00"
                                                           << "2.267,00"
                                                           << "kur yok: 5,00 EURO TL toplamlarına katılmadı"
                                                           << "30";
    QTest::newRow("neither: only TL counts") << false << false << "TL"
                                             << "2.126,00"
                                             << "1.877,00"
                                             << "kur yok: 5,00 EURO; 13,00 USD TL toplamlarına katılmadı"
                                             << "kur yok";
    // The USD ledger's balance of 40 USD is not added to the TL position at 1.
    QTest::newRow("no USD rate, USD ledger") << false << true << "USD"
                                             << "2.286,00"
                                             << "2.187,00"
                                             << "kur yok: 53,00 USD TL toplamlarına katılmadı"
                                             << "kur yok";
}

void TestPosition::window_withoutTodaysRateLeavesForeignAmountsOut()
{
    QFETCH(bool, usdRate);
    QFETCH(bool, euroRate);
    QFETCH(QString, ledger);
    QFETCH(QString, assets);
    QFETCH(QString, position);
    QFETCH(QString, note);
    QFETCH(QString, printedUsd);
    Position p;
    p.fill();
    // The window looks up the rates of the current day by itself, so these rows carry today's date
    // and not a fixed one.
    if (usdRate) p.rate(QStringLiteral("USD"), QDateTime(QDate::currentDate(), QTime(9, 0)), 30);
    if (euroRate) p.rate(QStringLiteral("EURO"), QDateTime(QDate::currentDate(), QTime(9, 0)), 32);
    test::grantRights(p.db, QStringLiteral("firmadurumu"), shell::Rights::full());
    shell::Session session{p.db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);
    QString shownAssets, shownPosition, shownNote, shownUsd;
    bool noteShown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_firmadurumu*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The choice of currency alone is not relied on: guncelle() reads the filters and computes
        // again, so it has to run before the fields are read.
        w->cmb_parabirimi->setCurrentText(ledger);
        QVERIFY(w->guncelle());
        shownAssets = w->shownText(QStringLiteral("toplamvarliklar"));
        shownPosition = w->shownText(QStringLiteral("firmadurumu"));
        shownNote = w->lbl_kuryok->text();
        noteShown = !w->lbl_kuryok->isHidden();
        shownUsd = w->shownText(QStringLiteral("usdkuru"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Yönetim/Firma Durumu")), shell::ModuleOpener::Outcome::Opened);
    // Built in the order the window reports them, USD before EURO, and with only the missing ones.
    QStringList told;
    if (!usdRate) told << CompanyPosition::kNoUsd;
    if (!euroRate) told << CompanyPosition::kNoEuro;
    QCOMPARE(messages.shown, told);
    QCOMPARE(shownAssets, assets);
    QCOMPARE(shownPosition, position);
    QCOMPARE(shownNote, note);
    QVERIFY(noteShown);
    QCOMPARE(shownUsd, printedUsd);
}

// Here the window is made directly and not through the opener, so nothing blocks and its fields,
// actions and printout can be used in turn. FormShow() is called by hand as the window is not
// shown.
void TestPosition::window_figuresToggleAndPrintout()
{
    Position p;
    p.fill();
    p.rate(QStringLiteral("USD"), QDateTime(QDate::currentDate(), QTime(9, 0)), 30);
    p.rate(QStringLiteral("EURO"), QDateTime(QDate::currentDate(), QTime(9, 0)), 32);
    // Stands in for the program directory, where the window looks for its layout. A copy is used
    // because the test deletes the file at the end.
    QTemporaryDir program;
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/firmadurumu.frf"),
                        QDir(program.path()).filePath(Tfrm_firmadurumu::kLayoutFile)));
    shell::Session session{p.db, test::login(QStringLiteral("ayse"), program.path())};
    RecordedMessages messages;
    Tfrm_firmadurumu w(session, messages);
    w.FormShow();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(w.shownText(QStringLiteral("toplamvarliklar")), QStringLiteral("2.676,00"));
    QCOMPARE(w.shownText(QStringLiteral("verilennakittoplami")), QStringLiteral("100,00"));
    QCOMPARE(w.shownText(QStringLiteral("alinanfaturatoplami")), QStringLiteral("250,00"));
    // The field shows the amount without its sign, 150 for a balance of -150. The word next to it,
    // checked in the next line, carries the direction.
    QCOMPARE(w.shownText(QStringLiteral("bakiye")), QStringLiteral("150,00"));
    QCOMPARE(w.shownText(QStringLiteral("lbl_durum")), QStringLiteral("Alacak"));
    // 2676 in assets less debts of 30 + 40 + 14 + 15 = 99 and less the ledger's 150. The debts are
    // lower than in the figures test, which adds two own papers of its own.
    QCOMPARE(w.shownText(QStringLiteral("firmadurumu")), QStringLiteral("2.427,00"));
    // Clearing the box takes the ledger out of the position at once, without guncelle(): 2427 +
    // 150 = 2577.
    w.chk_toplamakat->setChecked(false);
    QCOMPARE(w.shownText(QStringLiteral("firmadurumu")), QStringLiteral("2.577,00"));

    // The filters: the USD ledger, then back to TL by the panel's button.
    w.ListeEkrani1->trigger();
    QVERIFY(!w.pnl_filtre->isHidden());
    w.cmb_parabirimi->setCurrentText(QStringLiteral("USD"));
    QVERIFY(w.guncelle());
    QCOMPARE(w.shownText(QStringLiteral("toplambor")), QStringLiteral("40,00"));
    QCOMPARE(w.shownText(QStringLiteral("lbl_durum")), QStringLiteral("Borc"));
    w.chk_toplamakat->setChecked(true);
    QCOMPARE(w.shownText(QStringLiteral("firmadurumu")), QStringLiteral("3.777,00"));  // 2577 + 40 × 30

    // The printout: every field of the screen has its object in the layout and gets its text.
    QStringList printed;
    QStringList missing;
    // The hook receives the filled report in place of a preview on screen. It captures local lists
    // by reference, so these have to live as long as the window can print.
    w.preview = [&](shell::LayoutPrint& print) {
        // Names are compared in lower case, because the layout and the window may spell the same
        // name with different capitals.
        QHash<QString, QString> names;
        for (const ReportBand& band : print.report.layout().bands)
            for (const ReportObject& o : band.objects) names.insert(o.name.toLower(), o.name);
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            if (e->objectName().startsWith(QLatin1String("edt_")) || e->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (!names.contains(e->objectName().toLower())) missing << e->objectName();
        }
        // The two rates have no line edit on the window, so the loop above does not reach them and
        // they are looked up by name.
        for (const char* rate : {"usdkuru", "eurokuru"})
            if (!names.contains(QString::fromLatin1(rate))) missing << QString::fromLatin1(rate);
        QVERIFY(print.report.prepare());
        printed << print.report.title();
    };
    QVERIFY(w.yazdir());
    QCOMPARE(missing, QStringList{});
    QCOMPARE(printed, QStringList{QStringLiteral("FİRMA DURUMU")});
    QCOMPARE(w.shownText(QStringLiteral("usdkuru")), QStringLiteral("30"));

    // Without its layout the printout says so and prints nothing.
    QVERIFY(QFile::remove(QDir(program.path()).filePath(Tfrm_firmadurumu::kLayoutFile)));
    printed.clear();
    messages.shown.clear();
    QVERIFY(!w.yazdir());
    // The hook is still set, so an empty list proves that it was not called. The message list was
    // cleared just before, so the one message left comes from this attempt.
    QVERIFY(printed.isEmpty());
    QCOMPARE(messages.shown.size(), 1);
}

void TestPosition::analyses_portfolioRows_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QStringList>("rows");  ///< caption|own|customer
    // The texts follow the window's row order, since the list is compared as a whole. "Tahsil
    // Edilen" joins two states, 40 + 5 = 45. In the "Müşteri" row, 57 equals the customers' papers
    // with exit CİRO, 20 + 7 + 30, and 27 equals the same without the 30 still in state CİRO.
    QTest::newRow("cheques") << true << QStringList{"Kestiği Çek Tutarı :|100|0",      "Ciroladığı Çek Tutarı :|9|0",
                                                    "İade Çek Tutarı :|0|20",  // a cheque's return is "İADE" only
                                                    "Tahsil Edilen Çek Tutarı :|0|45", "Takastaki  Çek Tutarı :|0|60",
                                                    "Portföydeki  Çek Tutarı :|0|50",  // "YTL" is lira too
                                                    "Cirolanan Çek Tutarı :|9|30",     "Müşteri Çek Tutarı :|57|27",
                                                    "Kredi Çek Tutarı :|0|70"};
    // A note has no own/endorsed mark: the first two rows are the same.
    QTest::newRow("notes") << false
                           << QStringList{"Kestiği Senet Tutarı :|109|282", "Ciroladığı Senet Tutarı :|109|282",
                                          "İade Senet Tutarı :|0|27",       "Tahsil Edilen Senet Tutarı :|0|45",
                                          "Bankadaki  Senet Tutarı :|0|60", "Portföydeki  Senet Tutarı :|0|50",
                                          "Cirolanan Senet Tutarı :|9|30",  "Müşteri Senet Tutarı :|57|27",
                                          "Kredi Senet Tutarı :|0|70"};
}

void TestPosition::analyses_portfolioRows()
{
    QFETCH(bool, cheque);
    Position p;
    p.portfolio(cheque);
    const Analyses rules(p.db, p.tr, test::kTestCompany);
    const Analyses::Paper paper = cheque ? Analyses::Paper::Cheque : Analyses::Paper::Note;
    QStringList rows;
    for (const Analyses::PaperRow& r : rules.papers(paper))
        rows << r.caption + QLatin1Char('|') + QString::number(r.own) + QLatin1Char('|') + QString::number(r.customer);
    QTEST(rows, "rows");
    // captions() gives the row titles without reading any papers. They have to match the computed
    // rows in number and order, so the expected list is cut from the rows just built.
    QCOMPARE(Analyses::captions(paper), [&] {
        QStringList c;
        for (const QString& r : rows) c << r.section(QLatin1Char('|'), 0, 0);
        return c;
    }());
    // The groups take every currency of the company: the USD cheque is in the portfolio's group.
    QStringList states;
    // The groups, unlike the rows, do not filter by currency: 50 in lira and 999 in USD give two
    // papers and a plain sum of 1049. The 888 of the other company stay out.
    for (const Analyses::Group& g : rules.groups(paper, Analyses::Grouping::State))
        if (g.key == QStringLiteral("PORTFÖY")) states << QStringLiteral("%1|%2").arg(g.count).arg(g.total);
    QCOMPARE(states, QStringList{QStringLiteral("2|1049")});
}

// The tabs are filled when they are shown, so each check comes after the switch to its tab. The
// ledger rows cover lira under both spellings and one USD row that must not raise the 100.
void TestPosition::analyses_windowFillsEachTabWhenShown()
{
    Position p;
    p.portfolio(true);
    p.portfolio(false);
    p.ledger(QStringLiteral("Nakit"), 100, 0);
    p.ledger(QStringLiteral("Nakit"), 0, 30, QStringLiteral("YTL"));
    p.ledger(QStringLiteral("Havale"), 0, 75);
    p.ledger(QStringLiteral("Nakit"), 500, 0, QStringLiteral("USD"));
    test::grantRights(p.db, QStringLiteral("carianalizler"), shell::Rights::full());
    shell::Session session{p.db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_analizler*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("ANALIZLER"));
        // Opening fills the cash row; the transfer row waits for the BANKA tab.
        QCOMPARE(w->amountText(QStringLiteral("kasa/0/borc")), QStringLiteral("100,00"));
        QCOMPARE(w->amountText(QStringLiteral("kasa/0/alacak")), QStringLiteral("30,00"));
        // An empty text means not filled yet, which is different from "0,00", the text of a row
        // that was computed and found nothing, as in the next line.
        QCOMPARE(w->amountText(QStringLiteral("kasa/1/alacak")), QString());
        QCOMPARE(w->amountText(QStringLiteral("kasa/3/borc")), QStringLiteral("0,00"));
        w->PageControl1->setCurrentIndex(Tfrm_analizler::Banka);
        QCOMPARE(w->amountText(QStringLiteral("kasa/1/alacak")), QStringLiteral("75,00"));
        w->PageControl1->setCurrentIndex(Tfrm_analizler::Cek);
        // The number in the key is the row of the analysis, counted from 0: row 7 of the cheques
        // is "Müşteri", with 57 in its first column. Moving a row means changing these keys.
        QCOMPARE(w->amountText(QStringLiteral("cek/7/own")), QStringLiteral("57,00"));
        QCOMPARE(w->groupList(Tfrm_analizler::Cek, 2)->horizontalHeaderItem(0)->text(), QStringLiteral("ÇEK DURUMU"));
        QVERIFY(w->groupList(Tfrm_analizler::Cek, 2)->rowCount() > 0);
        w->PageControl1->setCurrentIndex(Tfrm_analizler::Senet);
        QCOMPARE(w->amountText(QStringLiteral("senet/0/customer")), QStringLiteral("282,00"));
        QCOMPARE(w->groupList(Tfrm_analizler::Senet, 0)->horizontalHeaderItem(0)->text(), QStringLiteral("GİRİŞ TÜRÜ"));
        // Closes the window by its own action, which lets open() below return.
        w->Kapat1->trigger();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Yönetim/Cari Analizler")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(messages.shown.isEmpty());
}

}  // namespace tst_position

NORELSA_TEST_MAIN(tst_position, TestPosition)

#include "tst_position.moc"
