// Transfers between companies: account cards with their opening balances,
// over a real database, and the transfer window as the main menu opens it.

#include "accountbalance.h"
#include "accounttransfer.h"
#include "adminwindows.h"
#include "contracttransfer.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "messages.h"
#include "moduleopener.h"
#include "papertransfer.h"
#include "query.h"
#include "rowbuilders.h"
#include "stocktransfer.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_devir.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace tst_transfer {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// Checks what the transfers copy from company "01" to "02": account cards with opening balances,
// stock cards, notes and cheques, contracts and other tables, and then the same work through the
// window. Transfer is the common starting point, with its own database, a signed-in session and a
// message recorder; db, tr and session depend on the members above them, so their order matters.
// Tests fill the source with card(), movement() and rate(), start a transfer, and compare the
// target's rows as text. Opening balances come from the ledger rows and not from the card, so a
// balance test needs movements as well as cards.
struct Transfer {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;

    // Adds an account card to "01" and splits the signed balance over the two sides: -150 gives
    // BORC 0, ALACAK 150 and BAKIYE -150, while 150 gives BORC 150 and ALACAK 0. An empty currency
    // is stored as null. It writes no ledger row, so on its own a card has no balance to carry
    // over.
    void card(const QString& code, const QVariant& state, double balance, const QString& currency = {})
    {
        test::addAccount(db, {code,
                              {},
                              QStringLiteral("01"),
                              {{QStringLiteral("DURUM"), state},
                               {QStringLiteral("BAKIYE"), balance},
                               {QStringLiteral("BORC"), balance > 0 ? balance : 0.0},
                               {QStringLiteral("ALACAK"), balance < 0 ? -balance : 0.0},
                               {QStringLiteral("HESAPPARABIRIMI"), currency.isEmpty() ? QVariant() : currency}}});
    }
    /// A ledger row of a source account (an empty currency: none stored).
    void movement(const QString& code, const QString& currency, double debit, double credit)
    {
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                         {QStringLiteral("CARIKOD"), code},
                         {QStringLiteral("PARABIRIMI"), currency.isEmpty() ? QVariant() : currency},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), credit}});
    }
    /// Today's selling rate of `currency` in the rate table.
    void rate(const QString& currency, double value)
    {
        // The rate is dated today at midnight. A carry-over that opens a foreign balance looks for
        // the rate of the current day and refuses without it, so such a test has to call this
        // first.
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("c"), currency},
                     {QStringLiteral("r"), value},
                     {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
        tr.commitWrites();
    }
    // Runs the account transfer from "01" without any window. The name AYSE passed here is the one
    // found in KULLANICI of the opening rows. By default the target's earlier copy is replaced;
    // rerun_neverDuplicatesACode turns that off to see existing codes skipped.
    TransferOutcome run(bool carry, bool replace = true, const QString& target = QStringLiteral("02"))
    {
        AccountTransferFilter f;
        f.source = QStringLiteral("01");
        AccountTransferOptions o;
        o.target = target;
        o.carryBalances = carry;
        o.replaceTarget = replace;
        return AccountTransfer(db, tr, QStringLiteral("AYSE")).run(f, o);
    }
    // Returns all ledger rows of company "02", not just the opening ones, so a test also sees
    // other rows that were there before. An opening row can be told by "DEVİR" as its document
    // number.
    QStringList openingRows()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select CARIKOD, BORC, ALACAK, PARABIRIMI, EVRAKNO, ISLEMTURU, ACIKLAMA, "
                                             "EVRAKCINSI, KULLANICI from CARI_HAREKET where SIRKETKODU = '02' order "
                                             "by CARIKOD, EVRAKNO"),
                              {}, test::CellText::Days);
    }
    // Lists the cards of "02" with both sides, the balance and the state letter, where "B" goes
    // with a positive balance, "A" with a negative one and "S" with zero.
    QStringList targetCards()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select CARIKOD, BORC, ALACAK, BAKIYE, DURUM from FIRMALAR where "
                                             "SIRKETKODU = '02' order by CARIKOD"),
                              {}, test::CellText::Days);
    }
};

}  // namespace

// Qt Test calls the private slots, and a slot ending in _data supplies the rows for the test of
// the same name. Each test builds its own Transfer, so the tests do not depend on their order.
class TestTransfer : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void balances_openingSideFollowsTheSign();
    void balances_foreignCurrencyBalanceCarriedBesideTheCardsOwn();
    void carryOver_everyCurrencyFromTheRowsThroughTheWindow();
    void carryOver_opensForeignBalancesAtTodaysRate_data();
    void carryOver_opensForeignBalancesAtTodaysRate();
    void withoutBalances_cardsStartAtZero();
    void rerun_neverDuplicatesACode();
    void stock_quantitiesPricesAndCurrency_data();
    void stock_quantitiesPricesAndCurrency();
    void papers_keptStateMarkedAndCarried_data();
    void papers_keptStateMarkedAndCarried();
    void otherRows_copiedWholeWithNewKeys();
    void otherRows_filtersAndRefusals();
    void contracts_fixedColumnsResumeAndStop();
    void menuOpensTheTransferWindow();
    void sortBoxes_nameTheirColumnsInWordsAndSortByTheOneChosen();
};

// Notes and cheques go through one test body; they differ in the table and in the column that
// receives the paper's number. The kind travels as an int and is cast back where PaperTransfer is
// built.
void TestTransfer::papers_keptStateMarkedAndCarried_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("number");
    QTest::newRow("notes") << int(PaperTransfer::Kind::Note) << "SENETLER"
                           << "SENETNO";
    QTest::newRow("cheques") << int(PaperTransfer::Kind::Cheque) << "CEKLER"
                             << "CEKEVRAKNO";
}

// Copies the papers still to be collected and checks what changes on the way. The state stays, the
// currency "YTL" becomes "TL", an empty amount becomes 0, OZELKOD1 is set to "DEVİR", and the
// account the paper came from gives way to the carry-over account D1.
void TestTransfer::papers_keptStateMarkedAndCarried()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, number);
    Transfer t;
    // Inserts a paper under a key the test chooses. The copy's number is made from that key, so
    // the expected rows can name 701 and 703.
    auto paper = [&](qint64 key, const char* state, const QVariant& amount, const char* currency) {
        test::insertRow(t.db, table, QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                         {QStringLiteral("GIRISCARIKODU"), QStringLiteral("C1")},
                         {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("ESKİ CARİ")},
                         {QStringLiteral("ODEMEDURUMU"), QString::fromUtf8(state)},
                         {QStringLiteral("TUTAR"), amount},
                         {QStringLiteral("PARABIRIMI"), QString::fromUtf8(currency)}},
                        key);
    };
    paper(701, "PORTFÖY", 100.0, "YTL");
    // The one paper already collected, by its state "TAHSİL". The filter below leaves it out,
    // which is why two of the three are copied.
    paper(702, "TAHSİL", 50.0, "TL");
    paper(703, "İADE", QVariant(), "USD");
    PaperTransferFilter f;
    f.source = QStringLiteral("01");
    f.notCollected = true;  // only the papers still to be collected
    PaperTransferOptions o;
    o.target = QStringLiteral("02");
    o.carryAccount = QStringLiteral("D1");
    o.carryTitle = QStringLiteral("DEVİR CARİ");
    o.numberFromKey = true;
    const TransferOutcome outcome = PaperTransfer(t.db, t.tr, PaperTransfer::Kind(kind)).run(f, o);
    QVERIFY(outcome.done());
    QCOMPARE(outcome.copied, 2);
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select %1, ODEMEDURUMU, TUTAR, PARABIRIMI, OZELKOD1, GIRISCARIKODU, "
                                           "GIRISCARIUNVAN from %2 where SIRKETKODU = '02' order by 1")
                                .arg(number, table),
                            {}, test::CellText::Days),
             (QStringList{"701|PORTFÖY|100.00|TL|DEVİR|D1|DEVİR CARİ", "703|İADE|0.00|USD|DEVİR|D1|DEVİR CARİ"}));
    // The source keeps its three papers: the transfer copies and does not move.
    QCOMPARE(test::rowTexts(t.db, t.tr, QStringLiteral("select count(*) from %1 where SIRKETKODU = '01'").arg(table)),
             QStringList{QStringLiteral("3")});
}

// With quantities, S1 opens at its remaining stock, so -4 stands as both the opening and the
// remaining quantity, while the totals of 6 in and 10 out start again at 0. With prices, 12.50 and
// 3.00 come along. Without either these fields are 0, yet the average of 11.00 is copied in both
// cases.
void TestTransfer::stock_quantitiesPricesAndCurrency_data()
{
    QTest::addColumn<bool>("quantities");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<QStringList>(
        "cards");  // code, currency, opening, remaining, in, out, price 1, purchase 5, average
    QTest::newRow("quantities and prices")
        << true << true
        << QStringList{"S1|TL|-4.00|-4.00|0.00|0.00|12.50|3.00|11.00", "S2|USD|0.00|0.00|0.00|0.00|0.00|0.00|0.00"};
    QTest::newRow("neither") << false << false
                             << QStringList{"S1|TL|0.00|0.00|0.00|0.00|0.00|0.00|11.00",
                                            "S2|USD|0.00|0.00|0.00|0.00|0.00|0.00|0.00"};
}

// Sets up one stock code that only the source has and one that both companies have, and copies
// without replacing, so a single run shows both a copied card and a skipped one.
void TestTransfer::stock_quantitiesPricesAndCurrency()
{
    QFETCH(bool, quantities);
    QFETCH(bool, prices);
    QFETCH(QStringList, cards);
    Transfer t;
    test::addStock(t.db, {QStringLiteral("S1"),
                          {},
                          QStringLiteral("01"),
                          {{QStringLiteral("PARABIRIMI"), QStringLiteral("YTL")},
                           {QStringLiteral("KALANSTOKMIKTARI"), -4.0},
                           {QStringLiteral("TOPLAMGIRISMIKTARI"), 6.0},
                           {QStringLiteral("TOPLAMCIKISMIKTARI"), 10.0},
                           {QStringLiteral("SATISFIYATI1"), 12.5},
                           {QStringLiteral("ALISFIYATI5"), 3.0},
                           {QStringLiteral("ORTSATISTUTARI"), 11.0}},
                          0});
    test::addStock(
        t.db,
        {QStringLiteral("S2"), {}, QStringLiteral("01"), {{QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}}, 0});
    // The same code in the target, with no quantities or prices set. Its nulls serve as a mark: a
    // card written by the transfer would have 0 there.
    test::addStock(
        t.db,
        {QStringLiteral("S2"), {}, QStringLiteral("02"), {{QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}}, 0});
    StockTransferFilter f;
    f.source = QStringLiteral("01");
    StockTransferOptions o;
    o.target = QStringLiteral("02");
    o.carryQuantities = quantities;
    o.carryPrices = prices;
    // With replacing on, the target's S2 would not be kept, and there would be no skipped code to
    // report.
    o.replaceTarget = false;
    const TransferOutcome outcome = StockTransfer(t.db, t.tr).run(f, o);
    QVERIFY(outcome.done());
    // The code the target had is reported, not copied twice.
    QCOMPARE(outcome.copied, 1);
    QCOMPARE(outcome.skipped, QStringList{QStringLiteral("S2")});
    // Only the S1 entry of the expected cards is compared. S2 is expected as the target had it,
    // with its nulls; coalesce turns its empty average into 0.00.
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select STOKNO, PARABIRIMI, STOKACILISMIKTARI, KALANSTOKMIKTARI, "
                                           "TOPLAMGIRISMIKTARI, TOPLAMCIKISMIKTARI, SATISFIYATI1, ALISFIYATI5, "
                                           "coalesce(ORTSATISTUTARI, 0) from STOK where SIRKETKODU = '02' order by 1"),
                            {}, test::CellText::Days),
             cards.mid(0, 1) + QStringList{QStringLiteral("S2|USD|<null>|<null>|<null>|<null>|<null>|<null>|0.00")});
    // The copied card has today as its update date, and SONKULTARIHI stays empty because the new
    // company has not used it yet.
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select GUNCELLEMETARIHI, SONKULTARIHI from STOK where SIRKETKODU = '02' "
                                           "and STOKNO = 'S1'"),
                            {}, test::CellText::Days),
             QStringList{QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("|<null>")});
}

// A target of one space counts as empty. Company "09" has no account cards, so that run has valid
// companies but nothing to copy.
void TestTransfer::refusals_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty target") << "01"
                                  << " " << AccountTransfer::kNoTarget;
    QTest::newRow("same company") << "01"
                                  << "01" << AccountTransfer::kSameCompany;
    QTest::newRow("no accounts") << "09"
                                 << "02" << AccountTransfer::kNothing;
}

void TestTransfer::refusals()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, message);
    Transfer t;
    t.card(QStringLiteral("C1"), QStringLiteral("B"), 10.0);
    // The target has a card of its own, so the comparison at the end also shows that a refused run
    // took nothing away there.
    test::addAccount(t.db, {QStringLiteral("X1"), {}, QStringLiteral("02"), {}});
    AccountTransferFilter f;
    f.source = source;
    AccountTransferOptions o;
    o.target = target;
    // The whole card table as text, taken before the run. Comparing it afterwards catches a card
    // added, removed or altered in any company, not just in the target.
    const QString before = test::rowTexts(t.db, t.tr, QStringLiteral("select * from FIRMALAR order by 1")).join('\n');
    QCOMPARE(AccountTransfer(t.db, t.tr, QStringLiteral("AYSE")).run(f, o).refusal, message);
    QCOMPARE(test::rowTexts(t.db, t.tr, QStringLiteral("select * from FIRMALAR order by 1")).join('\n'), before);
}

// Covers the four kinds of balance in one run: credit, debit in a foreign currency, zero, and a
// card without a state letter. Each balance lands on its own side of the opening row, and a zero
// balance gets no row at all.
void TestTransfer::balances_openingSideFollowsTheSign()
{
    Transfer t;
    t.card(QStringLiteral("A1"), QStringLiteral("A"), -150.0);
    t.card(QStringLiteral("B1"), QStringLiteral("B"), 150.0, QStringLiteral("USD"));
    t.card(QStringLiteral("S1"), QStringLiteral("S"), 0.0);
    // A balance never stated: the sign decides, not the missing state.
    t.card(QStringLiteral("N1"), QVariant(), 80.0);
    // The balances come from the rows; a row kept without a currency is a TL row.
    t.movement(QStringLiteral("A1"), QStringLiteral("TL"), 0.0, 150.0);
    t.movement(QStringLiteral("B1"), QStringLiteral("USD"), 150.0, 0.0);
    t.movement(QStringLiteral("N1"), QString(), 80.0, 0.0);
    // A movement of the target that is not an opening row survives the replace.
    test::insertRow(t.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), {},
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("A1")},
                     {QStringLiteral("EVRAKNO"), QStringLiteral("F1")},
                     {QStringLiteral("BORC"), 5.0}},
                    990001);
    // Kept to compare after the run: copying into "02" must not switch the company the session
    // works in.
    const QString company = t.session.ctx.aktifsirketkodu;
    t.rate(QStringLiteral("USD"), 40.0);  // the USD balance opens at today's rate
    const TransferOutcome outcome = t.run(true);
    QVERIFY(outcome.done());
    // Four cards but three opening rows, since S1 has nothing to open with.
    QCOMPARE(outcome.copied, 4);
    QCOMPARE(outcome.openingRows, 3);
    // The F1 row stands between the opening rows of A1 and B1 because the list is sorted by
    // account and then by document number. Its other fields are null, as it was inserted.
    QCOMPARE(t.openingRows(), (QStringList{"A1|0.00|150.00|TL|DEVİR|DEVİR|DEVİR BAKİYE|CH|AYSE",
                                           "A1|5.00|<null>|<null>|F1|<null>|<null>|<null>|<null>",
                                           "B1|150.00|0.00|USD|DEVİR|DEVİR|DEVİR BAKİYE|CH|AYSE",
                                           "N1|80.00|0.00|TL|DEVİR|DEVİR|DEVİR BAKİYE|CH|AYSE"}));
    // The copied cards' balances are those of the rows they now have.
    QCOMPARE(t.targetCards(), (QStringList{"A1|0.00|150.00|-150.00|A", "B1|150.00|0.00|150.00|B",
                                           "N1|80.00|0.00|80.00|B", "S1|0.00|0.00|0.00|S"}));
    // Today's date on the opening rows; empty dates of the card stay empty, empty rates become 0.
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select distinct ISLEMTARIHI, VADETARIHI from CARI_HAREKET where EVRAKNO "
                                           "= 'DEVİR'"),
                            {}, test::CellText::Days),
             QStringList{QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('|') +
                         QDate::currentDate().toString(Qt::ISODate)});
    // One distinct row again stands for all four copied cards.
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select distinct DOGUMTARIHI, DEGISTIRMETARIHI, KDVORANI from FIRMALAR "
                                           "where SIRKETKODU = '02'"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("<null>|<null>|0.00")});
    QCOMPARE(t.session.ctx.aktifsirketkodu, company);
}

// Uses one account with rows in three currencies to show that each is netted by itself: TL 5000 -
// 950 gives 4050 on the debit side, USD 30 - 80 gives 50 on the credit side, and EURO 10 - 10
// gives no row. Two opening rows are therefore expected.
void TestTransfer::balances_foreignCurrencyBalanceCarriedBesideTheCardsOwn()
{
    Transfer t;
    // A TL card owing 4.050 TL and owed 50 USD; its card keeps the TL balance only.
    t.card(QStringLiteral("M001"), QStringLiteral("B"), 4050.0);
    const auto movement = [&](qint64 key, const char* currency, double debit, double credit) {
        test::insertRow(t.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("M001")},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), credit}},
                        key);
    };
    movement(990001, "TL", 5000.0, 0.0);
    movement(990002, "TL", 0.0, 950.0);
    movement(990003, "USD", 0.0, 80.0);
    movement(990004, "USD", 30.0, 0.0);
    movement(990005, "EURO", 10.0, 10.0);  // even: nothing to carry
    // Only USD gets a rate here. TL needs none, and EURO has no balance to open, so the run goes
    // through without a EURO rate.
    t.rate(QStringLiteral("USD"), 40.0);
    const TransferOutcome outcome = t.run(true);
    QVERIFY(outcome.done());
    QCOMPARE(outcome.openingRows, 2);
    QCOMPARE(t.openingRows(), (QStringList{"M001|4050.00|0.00|TL|DEVİR|DEVİR|DEVİR BAKİYE|CH|AYSE",
                                           "M001|0.00|50.00|USD|DEVİR|DEVİR|DEVİR BAKİYE|CH|AYSE"}));
    // Each currency's balance in the new company is the old one's.
    const auto balances = [&](const char* company) {
        QStringList out;
        for (const accounts::BalanceFigures& f :
             accounts::AccountBalance(t.db, t.tr).byCurrency({QString::fromLatin1(company), QStringLiteral("M001")}))
            if (f.bakiyeKurus() != 0) out << f.currency + QLatin1Char('|') + QString::number(f.bakiye(), 'f', 2);
        return out;
    };
    QCOMPARE(balances("02"), (QStringList{"TL|4050.00", "USD|-50.00"}));
    QCOMPARE(balances("02"), balances("01"));
}

// Without the carry-over the card is copied but its figures are not: -150 with state "A" becomes
// three zeros with state "S", and no ledger row is written.
void TestTransfer::withoutBalances_cardsStartAtZero()
{
    Transfer t;
    t.card(QStringLiteral("A1"), QStringLiteral("A"), -150.0);
    QVERIFY(t.run(false).done());
    QCOMPARE(t.targetCards(), QStringList{QStringLiteral("A1|0.00|0.00|0.00|S")});
    QCOMPARE(t.openingRows(), QStringList());
}

// Runs the same transfer three times: into an empty target, again without replacing, and again
// with it. After each repeat the target must still have two cards and two opening rows, so neither
// a skipped nor a replaced card may open its balance twice.
void TestTransfer::rerun_neverDuplicatesACode()
{
    Transfer t;
    t.card(QStringLiteral("A1"), QStringLiteral("A"), -150.0);
    t.card(QStringLiteral("B1"), QStringLiteral("B"), 20.0);
    t.movement(QStringLiteral("A1"), QStringLiteral("TL"), 0.0, 150.0);
    t.movement(QStringLiteral("B1"), QStringLiteral("TL"), 20.0, 0.0);
    QVERIFY(t.run(true).done());
    // Without the replace, the codes the target has are reported, not copied again.
    const TransferOutcome again = t.run(true, false);
    QVERIFY(again.done());
    QCOMPARE(again.copied, 0);
    // The skipped codes are returned by name, so the user can be told which cards were left as
    // they were.
    QCOMPARE(again.skipped, (QStringList{"A1", "B1"}));
    QCOMPARE(t.targetCards().size(), 2);
    QCOMPARE(t.openingRows().size(), 2);
    // With the replace, the target's cards and opening rows are a fresh copy.
    const TransferOutcome replaced = t.run(true, true);
    QCOMPARE(replaced.copied, 2);
    QCOMPARE(t.targetCards().size(), 2);
    QCOMPARE(t.openingRows().size(), 2);
}

// Copies the notes of "01" into "02", which has a note already, while "03" has one that must not
// take part. The first run replaces what the target had and the second adds to it.
void TestTransfer::otherRows_copiedWholeWithNewKeys()
{
    Transfer t;
    const auto note = [&t](const QString& company, double document, const QString& text) {
        return test::insertRow(t.db, QStringLiteral("ACIKLAMALAR"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCACIKLAMALAR"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("EVRAKKAYITNO"), document},
                                {QStringLiteral("EVRAKTURU"), QStringLiteral("FATURA")},
                                {QStringLiteral("ACIKLAMA1"), text},
                                {QStringLiteral("ACIKLAMA2"), text + QStringLiteral(" uzun metin")},
                                {QStringLiteral("TARIH1"), QDate(2026, 3, 5)},
                                {QStringLiteral("KULLANICI"), QStringLiteral("AYSE")}});
    };
    note(QStringLiteral("01"), 7, QStringLiteral("İlk not"));
    // The apostrophe checks that text goes through the copy as data; it would break a statement
    // put together from quoted strings.
    note(QStringLiteral("01"), 8, QStringLiteral("O'Neil notu"));
    note(QStringLiteral("02"), 1, QStringLiteral("Hedefin eski notu"));
    note(QStringLiteral("03"), 9, QStringLiteral("Başka şirket"));
    // The table is picked by its place in the member list, so the next line pins down its name. If
    // the list is reordered, the test stops there and not at some puzzling difference in the rows.
    const RowCopyMember& notes = RowCopyTransfer::members().at(6);
    QCOMPARE(notes.table, QStringLiteral("ACIKLAMALAR"));
    // Reads all the columns filled above except the key and the company, the two that must differ
    // between a row and its copy. The two companies' lists can then be compared directly.
    const auto rows = [&t](const QString& company) {
        return test::rowTexts(t.db, t.tr,
                              QStringLiteral("select EVRAKKAYITNO, EVRAKTURU, ACIKLAMA1, ACIKLAMA2, TARIH1, KULLANICI "
                                             "from ACIKLAMALAR where SIRKETKODU = :s order by ACIKLAMA1"),
                              {{QStringLiteral("s"), company}}, test::CellText::Days);
    };
    // Taken before the copy: both rows found in "02" must have keys above it, so they are new rows
    // with keys of their own.
    const qint64 keyBefore =
        Query::scalar(t.db, t.tr, QStringLiteral("select max(KAYITNO) from ACIKLAMALAR")).toLongLong();
    RowCopyTransfer transfer(t.db, t.tr);
    // The target's earlier rows go; the copies keep every column but key and company.
    TransferOutcome out = transfer.run(notes, QStringLiteral("01"), {}, 2, QStringLiteral("02"), true);
    QVERIFY(out.done());
    QCOMPARE(out.copied, 2);
    QCOMPARE(rows(QStringLiteral("02")), rows(QStringLiteral("01")));
    QCOMPARE(rows(QStringLiteral("03")).size(), 1);
    QCOMPARE(Query::scalar(t.db, t.tr,
                           QStringLiteral("select count(*) from ACIKLAMALAR where SIRKETKODU = '02' and KAYITNO > :k"),
                           {{QStringLiteral("k"), keyBefore}})
                 .toInt(),
             2);
    // Without the delete option every run adds the rows again.
    out = transfer.run(notes, QStringLiteral("01"), {}, 2, QStringLiteral("02"), false);
    QCOMPARE(out.copied, 2);
    // Two rows from the first run and two from this one. Here, unlike with account and stock
    // cards, rows already in the target are not recognised and skipped.
    QCOMPARE(rows(QStringLiteral("02")).size(), 4);
}

// Shows that the preview and the copy obey the same filters, and that the refusals come before any
// writing.
void TestTransfer::otherRows_filtersAndRefusals()
{
    Transfer t;
    // Three plans, of which only the first meets both conditions below. Each of the others fails
    // exactly one, so a filter that was ignored would let a second row through.
    for (const auto& [state, approved] : {std::pair{"BEKLEMEDE", "H"}, {"BEKLEMEDE", "E"}, {"TAMAMLANDI", "H"}})
        test::insertRow(t.db, QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCODEMEPLANI"),
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("SONUC"), QLatin1String(state)},
                         {QStringLiteral("ONAYDURUMU"), QLatin1String(approved)}});
    const RowCopyMember& plans = RowCopyTransfer::members().at(4);
    QCOMPARE(plans.table, QStringLiteral("ODEMEPLANI"));
    // The filters are keyed by the name of the box they come from, not by the column.
    const QHash<QString, QString> waiting{{QStringLiteral("cmb_sonuc"), QStringLiteral("BEKLEMEDE")},
                                          {QStringLiteral("cmb_onaydurumu"), QStringLiteral("H")}};
    QCOMPARE(test::rowTexts(t.db, t.tr, RowCopyTransfer::previewSql(plans, waiting),
                            RowCopyTransfer::previewParams(plans, QStringLiteral("01"), waiting))
                 .size(),
             1);
    RowCopyTransfer transfer(t.db, t.tr);
    // The refusals go from no preview to no target to the same company, each call putting right
    // what the one before was refused for, until the last one copies the single matching plan.
    QCOMPARE(transfer.run(plans, QStringLiteral("01"), waiting, 0, QStringLiteral("02"), true).refusal,
             RowCopyTransfer::kNothing);
    QCOMPARE(transfer.run(plans, QStringLiteral("01"), waiting, 1, QString(), true).refusal,
             AccountTransfer::kNoTarget);
    QCOMPARE(transfer.run(plans, QStringLiteral("01"), waiting, 1, QStringLiteral("01"), true).refusal,
             AccountTransfer::kSameCompany);
    QCOMPARE(transfer.run(plans, QStringLiteral("01"), waiting, 1, QStringLiteral("02"), true).copied, 1);
    QCOMPARE(
        test::rowTexts(t.db, t.tr, QStringLiteral("select SONUC, ONAYDURUMU from ODEMEPLANI where SIRKETKODU = '02'")),
        QStringList{QStringLiteral("BEKLEMEDE|H")});
}

// Goes through the contract transfer in four steps: the preview filter, a run that starts part of
// the way down the list, a run that replaces the earlier copies, and a run that fails. The three
// contracts differ in their result: finished, waiting and none.
void TestTransfer::contracts_fixedColumnsResumeAndStop()
{
    Transfer t;
    // KAPORA is 50 in each source contract and TOPLAMBEDEL is null. The copy turns this round,
    // leaving KAPORA empty and writing 0 for TOPLAMBEDEL, so the two fields show which columns it
    // carries.
    const auto contract = [&t](const QVariant& result, const QVariant& opened) {
        return test::insertRow(t.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCSOZLESME"),
                               {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                                {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                {QStringLiteral("SOZLESMETARIHI"), QDate(2026, 1, 2)},
                                {QStringLiteral("GAZACMATARIHI"), opened},
                                {QStringLiteral("SONUC"), result},
                                {QStringLiteral("CHATMA"), QStringLiteral("E")},
                                {QStringLiteral("KAPORA"), 50.0},
                                {QStringLiteral("TOPLAMBEDEL"), QVariant()}});
    };
    const qint64 done = contract(QStringLiteral("TAMAMLANDI"), QDate(2026, 2, 3));
    const qint64 waiting = contract(QStringLiteral("BEKLEMEDE"), QVariant());
    const qint64 none = contract(QVariant(), QVariant());
    // "Farklı Olanlar": every other result; a contract without one is not among them.
    ContractTransferFilter f;
    f.source = QStringLiteral("01");
    f.result = QStringLiteral("TAMAMLANDI");
    f.otherResults = true;
    f.order = QStringLiteral("Kayitno");
    // The preview is wrapped in an outer select so that only the keys are compared. The contract
    // without a result is missing because in SQL a comparison with null is never true.
    QCOMPARE(
        test::rowTexts(t.db, t.tr,
                       QStringLiteral("select KAYITNO from (") + ContractTransfer::previewSql(f) + QStringLiteral(")"),
                       ContractTransfer::previewParams(f)),
        QStringList{QString::number(waiting)});
    // The order comes as text and has to end up in the statement itself, where a parameter cannot
    // stand. Text that is more than a column must therefore not get through as it was typed.
    f.order = QStringLiteral("KAYITNO; delete from SOZLESME");
    QVERIFY(!ContractTransfer::previewSql(f).contains(QStringLiteral("delete")));

    ContractTransfer transfer(t.db, t.tr);
    ContractTransferOptions o;
    o.target = QStringLiteral("02");
    // From the second previewed contract on ("Kalan Yerden Başla").
    ContractTransferOutcome out = transfer.run(QStringLiteral("01"), {done, waiting, none}, 1, o);
    QCOMPARE(out.stoppedAt, -1);
    QCOMPARE(out.outcome.copied, 2);
    // The fixed columns: CHATMA closed, unset columns empty, an empty number 0, an empty date empty.
    QCOMPARE(
        test::rowTexts(t.db, t.tr,
                       QStringLiteral("select CARIKOD, SOZLESMETARIHI, GAZACMATARIHI, SONUC, CHATMA, KAPORA, "
                                      "TOPLAMBEDEL from SOZLESME where SIRKETKODU = '02' order by KAYITNO"),
                       {}, test::CellText::Days),
        (QStringList{"C1|2026-01-02|<null>|BEKLEMEDE|H|<null>|0.00", "C1|2026-01-02|<null>|<null>|H|<null>|0.00"}));
    // Unticked, the copy carries the source's flag; the delete option replaces the earlier copies.
    o.closeLedger = false;
    out = transfer.run(QStringLiteral("01"), {done}, 0, o);
    // One row only: the two copies of the run before are gone, since replacing is on unless it is
    // turned off. The finished contract brings its gas opening date and, with closeLedger off, its
    // own "E".
    QCOMPARE(
        test::rowTexts(t.db, t.tr, QStringLiteral("select GAZACMATARIHI, CHATMA from SOZLESME where SIRKETKODU = '02'"),
                       {}, test::CellText::Days),
        QStringList{"2026-02-03|E"});
    // A contract that cannot be written stops the run there; the ones before it stay.
    o.target = QStringLiteral("HEDEF-ŞİRKET-KODU");
    // Turned off so that this run has only the writing left to fail at.
    o.replaceTarget = false;
    out = transfer.run(QStringLiteral("01"), {done, waiting}, 0, o);
    // The position in the list of the contract that failed, which is where a later run would start
    // again. The first one fails here, so nothing is copied.
    QCOMPARE(out.stoppedAt, 0);
    QVERIFY(!out.error.isEmpty());
    QCOMPARE(out.outcome.copied, 0);
}

// "Devir › Cari" with "Bakiyeleri Aktar", as the main menu opens it: an
// account with 1.000 TL and 100 USD of rows, whose card never had its
// balance written, carries both balances, each from its rows.
void TestTransfer::carryOver_everyCurrencyFromTheRowsThroughTheWindow()
{
    Transfer t;
    // The signed-in user needs rights on this module before the menu can open its window for him.
    test::grantRights(t.db, QStringLiteral("devir"), shell::Rights::full());
    // The card says zero with state "S" although its rows say otherwise. If the transfer took the
    // balance from the card, no opening row would appear.
    t.card(QStringLiteral("M1"), QStringLiteral("S"), 0.0);
    t.movement(QStringLiteral("M1"), QStringLiteral("TL"), 1000.0, 0.0);
    t.movement(QStringLiteral("M1"), QStringLiteral("USD"), 100.0, 0.0);
    t.rate(QStringLiteral("USD"), 40.0);
    shell::ModuleOpener opener(t.session, t.messages);
    registerAdminWindows(opener);
    // A failed check inside the lambda leaves only the lambda. The flag is set at its very end, so
    // the test can tell that the whole walk was done.
    bool walked = false;
    // open() blocks while the modal window is up, so the steps are queued first and run from the
    // window's event loop. The last step closes the window and lets open() return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_devir*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // Both company buttons use the same picker, so it is replaced before each click: first
        // with the source "01", then with the target "02".
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("01")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        // The preview has to come before the copy, which refuses to run without one.
        QVERIFY(w->BitBtn2Click());
        w->CheckBox1->setChecked(true);
        QVERIFY(w->BitBtn4Click());
        QCOMPARE(t.messages.last(), AccountTransfer::kDone);
        walked = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Devir İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // KULLANICI is "ayse" here, the user who signed in, and not the fixed AYSE that run() passes.
    QCOMPARE(t.openingRows(), (QStringList{"M1|1000.00|0.00|TL|DEVİR|DEVİR|DEVİR BAKİYE|CH|ayse",
                                           "M1|100.00|0.00|USD|DEVİR|DEVİR|DEVİR BAKİYE|CH|ayse"}));
    // The copied card shows the balance its rows give, in its own currency.
    QCOMPARE(t.targetCards(), QStringList{"M1|1000.00|0.00|1000.00|B"});
}

// With USD at 40 and EURO at 50, the 1000 TL are worth 1000 / 40 = 25 USD and 1000 / 50 = 20 EURO.
// The 100 USD stay 100 in D_BORC and make 100 * 40 / 50 = 80 EURO in E_BORC. DOVIZKURU has the USD
// rate on both rows, the TL one included.
void TestTransfer::carryOver_opensForeignBalancesAtTodaysRate_data()
{
    QTest::addColumn<double>("usdRate");  ///< today's; 0: none
    /// the opening rows' CARIKOD|PARABIRIMI|DOVIZKURU|D_BORC|E_BORC (the EURO rate is 50); empty: refused
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("today's rates") << 40.0 << QStringList{"M1|TL|40.00|25.00|20.00", "M1|USD|40.00|100.00|80.00"};
    QTest::newRow("no USD rate today") << 0.0 << QStringList();
}

// The carry-over's opening rows keep today's rates and values; a USD
// balance without today's USD rate refuses the whole run, naming the
// currency and the day, and nothing is copied.
void TestTransfer::carryOver_opensForeignBalancesAtTodaysRate()
{
    QFETCH(double, usdRate);
    QFETCH(QStringList, opened);
    Transfer t;
    t.card(QStringLiteral("M1"), QStringLiteral("S"), 0.0);
    t.movement(QStringLiteral("M1"), QStringLiteral("TL"), 1000.0, 0.0);
    t.movement(QStringLiteral("M1"), QStringLiteral("USD"), 100.0, 0.0);
    // For the case without a rate no row is written at all, which is not the same as a rate of 0
    // in the table.
    if (usdRate > 0.0) t.rate(QStringLiteral("USD"), usdRate);
    t.rate(QStringLiteral("EURO"), 50.0);
    const TransferOutcome outcome = t.run(true);
    // The expected text is built by the same function that words the message, with the currency
    // and the day. An empty refusal means that the run went through.
    QCOMPARE(outcome.refusal,
             opened.isEmpty() ? shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()) : QString());
    QCOMPARE(test::rowTexts(t.db, t.tr,
                            QStringLiteral("select CARIKOD, PARABIRIMI, DOVIZKURU, D_BORC, E_BORC from CARI_HAREKET "
                                           "where SIRKETKODU = '02' order by PARABIRIMI"),
                            {}, test::CellText::Days),
             opened);
    // The card is counted as well as the rows: a refused run must not leave a card behind without
    // its opening balance, not even for the TL part that needed no USD rate.
    QCOMPARE(t.targetCards().size(), opened.isEmpty() ? 0 : 1);
}

// One long walk through the pages of the window, in which later steps rely on earlier ones: the
// accounts copied first are the records that the delete question counts afterwards. The pickers
// and the answers to questions are supplied by the test, so nothing waits for a user.
void TestTransfer::menuOpensTheTransferWindow()
{
    Transfer t;
    test::grantRights(t.db, QStringLiteral("devir"), shell::Rights::full());
    t.card(QStringLiteral("A1"), QStringLiteral("A"), -150.0);
    t.card(QStringLiteral("B1"), QStringLiteral("B"), 150.0);
    t.movement(QStringLiteral("A1"), QStringLiteral("TL"), 0.0, 150.0);
    t.movement(QStringLiteral("B1"), QStringLiteral("TL"), 150.0, 0.0);
    shell::ModuleOpener opener(t.session, t.messages);
    registerAdminWindows(opener);
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_devir*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The notice says how to take the backup the closed menu command would take.
        QCOMPARE(t.messages.shown.value(0), Tfrm_devir::backupNotice(t.db.path()));
        QVERIFY(t.messages.shown.value(0).startsWith(Tfrm_devir::kBackupNotice));
        QVERIFY(t.messages.shown.value(0).contains(QDir::toNativeSeparators(t.db.path())));
        QCOMPARE(w->lbl_kayit_sayisi->text(), QStringLiteral(",,,,,,,,,"));
        // Deleting the target's records is asked for, never the default.
        QVERIFY(!w->CheckBox2->isChecked());
        QVERIFY(!w->CheckBox4->isChecked());
        QVERIFY(!w->CheckBox1->isChecked());
        // Without a preview there is nothing to transfer.
        QVERIFY(!w->BitBtn4Click());
        QCOMPARE(t.messages.last(), AccountTransfer::kNothing);
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("01")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(w->BitBtn2Click());
        QCOMPARE(w->lbl_kayit_sayisi->text(), QStringLiteral("2"));
        w->CheckBox1->setChecked(true);
        QVERIFY(w->BitBtn4Click());
        QCOMPARE(t.messages.last(), AccountTransfer::kDone);
        QCOMPARE(t.openingRows().size(), 2);
        // Ticked, the run asks once more with the number of records it deletes; "no" runs nothing.
        w->CheckBox2->setChecked(true);
        // Two answers for two questions: the yes lets the run past the first one and the no stops
        // it at the deletion. The 2 in the text stands for A1 and B1, which the run above put into
        // "02".
        t.messages.answers = {true, false};
        QVERIFY(!w->BitBtn4Click());
        QCOMPARE(t.messages.last(), QStringLiteral("Hedef Şirketteki 2 Kayıt Silinecek. Silinen Kayıtlar Geri "
                                                   "Alınamaz. Devam Edilsin mi ?"));
        // Both opening rows are still there, so the answer was waited for before anything was
        // deleted.
        QCOMPARE(t.openingRows().size(), 2);
        // Unticked again, so the delete option does not stay on for the rest of the walk.
        w->CheckBox2->setChecked(false);
        // The stock page: preview, then copy with the target's cards replaced.
        test::addStock(t.db, {QStringLiteral("S1"), {}, QStringLiteral("01"), {}, 0});
        w->pages->setCurrentIndex(1);
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("01")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn7"))->click();
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
        QVERIFY(w->BitBtn11Click());
        QCOMPARE(w->lbl_kayit_sayisi2->text(), QStringLiteral("1"));
        QVERIFY(w->BitBtn12Click());
        QCOMPARE(t.messages.last(), AccountTransfer::kDone);
        // The cheque page: nothing to copy before a preview.
        w->pages->setCurrentIndex(3);
        QVERIFY(!w->copyPapers(w->cheques));
        QCOMPARE(t.messages.last(), PaperTransfer::nothingText(PaperTransfer::Kind::Cheque));
        // The "..." pickers: an account into the range, the target's account into the carry-over boxes.
        QList<std::pair<Tfrm_devir::Pick, QString>> picked;
        w->pickCode = [&picked](Tfrm_devir::Pick kind, const QString& company) {
            picked << std::pair{kind, company};
            return std::optional<std::pair<QString, QString>>({QStringLiteral("K1"), QStringLiteral("DEVİRLER")});
        };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn5"))->click();
        QCOMPARE(w->edt_carikod1->text(), QStringLiteral("K1"));
        // The target must be filled in before the button is pressed: the carry-over account is one
        // of the new company's, so the picker has to open on "02" and not on the session's
        // company.
        w->notes.target->setText(QStringLiteral("02"));
        w->findChild<QPushButton*>(QStringLiteral("BitBtn14"))->click();
        QCOMPARE(w->notes.carryAccount->text(), QStringLiteral("K1"));
        QCOMPARE(w->notes.carryTitle->text(), QStringLiteral("DEVİRLER"));
        QCOMPARE(picked.last(), (std::pair{Tfrm_devir::Pick::TargetAccount, QStringLiteral("02")}));
        w->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
        QCOMPARE(picked.last().first, Tfrm_devir::Pick::Stock);
        // Picking from the accounts of "02" must not leave the session in that company.
        QCOMPARE(t.session.ctx.aktifsirketkodu, QStringLiteral("01"));
        // The range captions and what the carry-over account is for.
        QStringList labels;
        for (const QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        for (const char* caption :
             {"Carı Kod 1- 2 ", "Stok Kod 1- 2 ", "Giriş Carı Kod 1- 2 ",
              "Yeni Şirkette Örneğin SENET DEVİRLERİ  İsimli", "Yeni Şirkette Örneğin CEK DEVİRLERİ  İsimli",
              " Bir Cari Kart Acın ve Burada Onu Gösterin"})
            QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
        // "Diğer" is offered only with main-menu parameter 18; its bank page copies the bank accounts.
        QVERIFY(!w->pages->isTabVisible(4));
        test::insertRow(t.db, QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("01")},
                         {QStringLiteral("BANKAKODU"), QStringLiteral("B1")}});
        // The pages for the other tables are found by their title. The tab that holds them is
        // hidden here, but click() still works on a button that is not visible.
        Tfrm_devir::RowPage* banks = w->rowPage(QStringLiteral("Bankalar"));
        QVERIFY(banks);
        QVERIFY(!banks->replace->isChecked());
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("01")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn34"))->click();
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn35"))->click();
        // The four buttons follow the pattern of the other pages: source, target, preview, copy.
        // The preview must find the one bank account before the copy can run.
        w->findChild<QPushButton*>(QStringLiteral("BitBtn39"))->click();
        QCOMPARE(banks->count->text(), QStringLiteral("1"));
        w->findChild<QPushButton*>(QStringLiteral("BitBtn40"))->click();
        QCOMPARE(t.messages.last(), AccountTransfer::kDone);
        QCOMPARE(Query::scalar(t.db, t.tr,
                               QStringLiteral("select count(*) from BANKALAR where SIRKETKODU = '02' and BANKAKODU = "
                                              "'B1'"))
                     .toInt(),
                 1);
        // The contract page stands second; nothing to copy before its preview.
        QCOMPARE(w->otherPages->tabText(1), QStringLiteral("Sözleşme"));
        // Ticked from the start, matching the default of the transfer options, under which a
        // copied contract gets "H" in CHATMA.
        QVERIFY(w->contracts.closeLedger->isChecked());
        QVERIFY(!w->copyContracts());
        QCOMPARE(t.messages.last(), ContractTransfer::kNothing);
        // A double-click on a work-programme filter offers the column's values.
        QStringList asked;
        w->pickDistinctValue = [&asked](const QString& table, const QString& column) {
            asked << table + QLatin1Char('.') + column;
            return QStringLiteral("BEKLIYOR");
        };
        QComboBox* result = w->rowPage(QStringLiteral("İş Programı"))->filters.value(QStringLiteral("edt_sonuc"));
        // The double-click goes to the line edit inside the box, because in an editable combo box
        // that is the widget the mouse reaches.
        QTest::mouseDClick(result->lineEdit(), Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral("isprogrami.sonuc")});
        QCOMPARE(result->currentText(), QStringLiteral("BEKLIYOR"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Devir İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    // Checked once more after the window is closed: none of the copies into "02" changed the
    // company the session works in.
    QCOMPARE(t.session.ctx.aktifsirketkodu, QStringLiteral("01"));
}

void TestTransfer::sortBoxes_nameTheirColumnsInWordsAndSortByTheOneChosen()
{
    // The sort boxes read the columns' names ("FIRMA_ADI", "Malzemeadi").
    Transfer t;
    test::grantRights(t.db, QStringLiteral("devir"), shell::Rights::full());
    // The titles sort as Arı, Mısır, Zeytin, which gives K2, K3, K1. That differs from the order
    // of the codes and of insertion, so the list below cannot come out right by chance.
    for (const auto& [code, title] : {std::pair{"K1", "Zeytin"}, std::pair{"K2", "Arı"}, std::pair{"K3", "Mısır"}})
        test::addAccount(t.db, {QString::fromLatin1(code), QString::fromUtf8(title)});
    shell::ModuleOpener opener(t.session, t.messages);
    registerAdminWindows(opener);
    bool walked = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_devir*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // For one sort box after another: the raw column name must not be among the texts shown,
        // but must be there as the data of an item, since that is what the sort works with. The
        // box starts empty, so no order is chosen until the user picks one.
        for (const auto& [name, raw] : {std::pair{"cmb_index1", "FIRMA_ADI"}, std::pair{"ComboBox1", "Malzemeadi"},
                                        std::pair{"ComboBox2", "giriscariunvan"}, std::pair{"ComboBox6", "vadelitutar"},
                                        std::pair{"ComboBox8", "MUHENDISADI"}}) {
            const auto* box = w->findChild<QComboBox*>(QString::fromLatin1(name));
            QVERIFY2(box, name);
            QCOMPARE(box->findText(QString::fromLatin1(raw)), -1);
            QVERIFY2(box->findData(QString::fromLatin1(raw)) >= 0, name);
            QCOMPARE(box->currentText(), QString());
        }
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("01")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        // Chosen by the words the user sees, while the query has to use the column behind them.
        const int name = w->cmb_index1->findText(QStringLiteral("Firma Adı"));
        QVERIFY(name >= 0);
        w->cmb_index1->setCurrentIndex(name);
        QVERIFY(w->BitBtn2Click());
        QStringList listed;
        // The rows are read by moving the dataset's current row, as asString() answers for that
        // row only.
        for (int row = 0; row < w->Query4().rowCount(); ++row) {
            w->Query4().setCurrentRow(row);
            listed << w->Query4().asString(QStringLiteral("CARIKOD"));
        }
        // Only the codes are compared, in the order of the list, which is enough to show that it
        // was sorted by title.
        QCOMPARE(listed, (QStringList{QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K1")}));
        walked = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Devir İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_transfer

// The class above carries Q_OBJECT inside a source file, so its moc output is included right after
// this.
NORELSA_TEST_MAIN(tst_transfer, TestTransfer)

#include "tst_transfer.moc"
