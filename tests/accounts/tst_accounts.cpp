// The current-account ledger core over a real Firebird database: the posting
// link every document posts through, the cached balance on the card, and the
// vocabularies the rows carry.

#include "accountbalance.h"
#include "currencyequivalents.h"
#include "database.h"
#include "dbchecks.h"
#include "dberror.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QtTest>

#include <functional>

namespace tst_accounts {

using namespace nor;
using namespace nor::accounts;
using nor::test::TestDatabase;

namespace {

// Posting, cards and lookups are partitioned by these two company codes. The note rows in
// refreshOptions_notesTotalDatesAndBlankCurrency spell "01" and "02" as literals, so a change here
// has to be made there too.
const QString kCompany = QStringLiteral("01");
const QString kOtherCompany = QStringLiteral("02");
const QString kUser = QStringLiteral("mehmet");
// A fixed day instead of the clock: it is the posting context's date, the default issue and due
// date of test rows and the limit of the due-balance test, so expected dates can be written as
// offsets from it.
const QDate kToday(2026, 3, 14);

/// One movement of a test document.
struct Movement {
    // Tests fill this by position as {code, currency, borc, alacak, kind}, so the order of the
    // fields matters: swapping borc and alacak would turn debits into credits without a compile
    // error.
    QString code;
    QString currency;
    double borc = 0.0;
    double alacak = 0.0;
    // The kind may be left off the end of a braced list; such a row counts as an invoice row.
    QString kind = QStringLiteral("Fatura");
};

/// A fresh database with the full schema and the two services on its shared transaction.
struct Ledger {
    // The order of the members is the order of construction: the database first, then references
    // into it, then the services that use both. Destruction runs the other way, so the services go
    // before the database they refer to.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The user and day given here come back on each posted row as KULLANICI and DEGISTIRMETARIHI,
    // which insertRow_writesTheWholeRow checks.
    LedgerPosting posting{db, tr, PostingContext{kUser, kToday}};
    AccountBalance balance{db, tr};
};

// Both dates are set to midnight of kToday and no currency equivalents are filled in. A test that
// cares about dates changes the returned row before posting it, as
// dueBalance_isShownButNeverCached does.
PostingRow postingRow(const Movement& m)
{
    PostingRow r;
    r.carikod = m.code;
    r.cariunvan = QStringLiteral("Ünvan ") + m.code;
    r.evrakno = QStringLiteral("F-1");
    r.islemtarihi = QDateTime(kToday, QTime(0, 0));
    r.vadetarihi = r.islemtarihi;
    r.islemturu = m.kind;
    r.aciklama = QStringLiteral("test");
    r.borc = m.borc;
    r.alacak = m.alacak;
    r.parabirimi = m.currency;
    return r;
}

QList<PostingRow> postingRows(const QList<Movement>& movements)
{
    QList<PostingRow> rows;
    for (const Movement& m : movements) rows << postingRow(m);
    return rows;
}

// The empty last member means the link is not narrowed to one movement kind. Tests that need the
// narrowing build a DocumentLink themselves.
DocumentLink link(const QString& kind, qint64 key, const QString& company = kCompany)
{
    return DocumentLink{company, kind, key, {}};
}

// Returns the key of the new card, which tests use as firma_kodu to read back exactly that card. A
// blank currency is passed as a null value rather than an empty text.
qint64 addCard(Database& db, const QString& company, const QString& code, const QString& currency)
{
    return test::addAccount(
        db, {code,
             {},
             company,
             {{QStringLiteral("kayitturu"), QStringLiteral("CARI KART")},
              {QStringLiteral("hesapparabirimi"), currency.isEmpty() ? QVariant() : QVariant(currency)}}});
}

// Whole kuruş make before and after comparable without double residue: 99.99 becomes 9999. Null
// stays null, so a column without a value is not mistaken for a zero balance.
QVariant kurusOrNull(const QVariant& amount)
{
    return amount.isNull() ? QVariant() : QVariant(toKurus(amount.toDouble()));
}

/// Every card's cached columns, amounts in kuruş.
QList<QVariantList> cardCaches(Database& db)
{
    // Reads through the connection's own default transaction, so it sees that connection's
    // uncommitted changes. Given a second connection, it shows what another user would see.
    Query q(db, db.defaultTransaction());
    // The fixed order lets two snapshots be compared position by position. The column order
    // matters as well: companyPartition_sameCodeInTwoCompanies reads the company from index 1.
    q.prepare(
        QStringLiteral("select firma_kodu, sirketkodu, carikod, borc, alacak, bakiye, durum "
                       "from firmalar order by firma_kodu"));
    q.execute();
    QList<QVariantList> out;
    while (q.next())
        out << QVariantList{q.value(0),
                            q.value(1),
                            q.value(2),
                            kurusOrNull(q.value(3)),
                            kurusOrNull(q.value(4)),
                            kurusOrNull(q.value(5)),
                            q.value(6)};
    return out;
}

/// The whole ledger table, every column of every row, in key order.
QStringList ledgerTable(Database& db)
{
    // Since the key column is part of the text, a row deleted and written again under a new key
    // shows up as a difference even if everything else is equal.
    return test::rowTexts(db, db.defaultTransaction(), QStringLiteral("select * from cari_hareket order by kayitno"));
}

/// Many rows of other accounts in the same company, written directly.
void fillOtherAccounts(Database& db, int count)
{
    Query ins(db, db.defaultTransaction());
    // Keys are drawn from the same generator that posting uses, so rows posted afterwards cannot
    // collide with these.
    ins.prepare(
        QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, parabirimi, borc, alacak, "
                       "evrakkayitno, evrakcinsi, islemturu) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, "
                       "'TL', 10, 0, :k, 'FTR', 'Fatura')"));
    for (int i = 0; i < count; ++i) {
        ins.bind(QStringLiteral("s"), kCompany);
        // Spreads the rows over the accounts D0 to D49; with a count of 3000 that is 60 rows each,
        // none of them on the C accounts under test.
        ins.bind(QStringLiteral("c"), QStringLiteral("D%1").arg(i % 50));
        // Each row gets its own document key from 100000 up. The kind is FTR, as in the tested
        // invoices, so the key alone keeps these rows apart from an invoice with key 1.
        ins.bind(QStringLiteral("k"), 100000 + i);
        ins.execute();
    }
    db.defaultTransaction().commitWrites();
}

}  // namespace

}  // namespace tst_accounts

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and reopened around it. The cachedBalance table carries this list type as a column.
Q_DECLARE_METATYPE(QList<tst_accounts::Movement>)

namespace tst_accounts {

// Qt Test runs the private slots in the order they are declared; a slot with the suffix _data
// fills the table for the slot of the same name, which then runs once per row. The class has no
// fields, and each test that needs a database builds its own Ledger, so no rows pass from one test
// or table row to the next.
class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    void vocabulary_storedCodesAreExact();
    void currencyEquivalents_roundEachComputedValue_data();
    void currencyEquivalents_roundEachComputedValue();
    void insertRow_writesTheWholeRow_data();
    void insertRow_writesTheWholeRow();
    void cachedBalance_data();
    void cachedBalance();
    void sumResidueOfDoubles_isAZeroBalanceNotADebit();
    void apostropheInAccountCode_postsAndSumsUnderOneStoredForm();
    void postThenCancel_leavesEveryBalanceAsItWas();
    void removeDocument_leavesOtherDocumentsUntouched_data();
    void removeDocument_leavesOtherDocumentsUntouched();
    void documentNotesAndAccountRows_touchOnlyTheDocumentsRows();
    void companyPartition_sameCodeInTwoCompanies();
    void resave_leavesOneSetOfRowsWithNewKeys();
    void documentMovedToAnotherAccount_oldAccountIsRefreshedToo();
    void replaceDocument_refusesAllProblemsAtOnceAndKeepsOldRows();
    void failureMidPosting_leavesNoRowAndTheCardAsItWas_data();
    void failureMidPosting_leavesNoRowAndTheCardAsItWas();
    void dueBalance_isShownButNeverCached();
    void refreshOptions_notesTotalDatesAndBlankCurrency();
    void balanceQueries_readTheLedgerByIndexOnly();
    void removeDocument_readsOnlyTheDocumentsRows();
};

// These codes and words are stored in ledger rows and compared as text, so a changed letter would
// cut existing rows off from their documents. Hence the test spells out the expected texts instead
// of taking them from the vocabulary.
void TestAccounts::vocabulary_storedCodesAreExact()
{
    const QStringList codes = documentKindCodes();
    // The count is fixed on purpose: adding a document kind makes this fail until the number is
    // raised.
    QCOMPARE(codes.size(), 24);
    // A set drops repeats, so equal sizes mean no two kinds share a code.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    for (const QString& code : codes) {
        QVERIFY2(code.size() <= 5, qPrintable(code));  // EVRAKCINSI VARCHAR(5)
        // The round trip shows that the code maps to a kind and that this kind maps back to the
        // very same text.
        QCOMPARE(documentKindCode(*documentKindFromCode(code)), code);
    }
    // Codes with a dotted capital İ or mixed case are the easiest to damage by case conversion or
    // a wrong source encoding, so they are pinned letter by letter. İSPRG and Bhane also use up
    // the full width of five.
    QCOMPARE(documentKindCode(DocumentKind::Order), QStringLiteral("SİP"));
    QCOMPARE(documentKindCode(DocumentKind::WorkOrder), QStringLiteral("İSPRG"));
    QCOMPARE(documentKindCode(DocumentKind::DyeHouse), QStringLiteral("Bhane"));
    QVERIFY(documentKindCode(DocumentKind::VehicleExpense) != documentKindCode(DocumentKind::Expense));
    QVERIFY(!documentKindFromCode(QStringLiteral("SIP")));  // exact, Turkish letters included

    QCOMPARE(movementKindText(MovementKind::Cek), QStringLiteral("Çek"));
    QCOMPARE(movementKindText(MovementKind::Devir), QStringLiteral("DEVİR"));
    QCOMPARE(*movementKindFromText(QStringLiteral("VİRMAN")), MovementKind::Virman);
    for (const char* manual : {"DEVİR", "DEVIR", "C.Hareket", "VİRMAN", "VIRMAN"})
        QVERIFY2(isManualMovementKind(QString::fromUtf8(manual)), manual);
    for (const char* sourced : {"Fatura", "Nakit", "Havale", "Çek", "Senet", "c.hareket"})
        QVERIFY2(!isManualMovementKind(QString::fromUtf8(sourced)), sourced);

    QCOMPARE(prefixedNumber(prefix::kCash, 123), QStringLiteral("K-123"));
    QCOMPARE(prefixedNumber(prefix::kWorkOrder, 7), QStringLiteral("İP-7"));
    // The letter is the form kept in the card's durum column, where cachedBalance expects A, B or
    // S; the word is the form shown in the status panels.
    QCOMPARE(balanceSideLetter(BalanceSide::Credit), QStringLiteral("A"));
    QCOMPARE(balanceSideWord(BalanceSide::Zero), QStringLiteral("Sıfır"));
    QCOMPARE(*balanceSideFromLetter(QStringLiteral("B")), BalanceSide::Debit);
}

// An equivalent is money: each value computed from the amount is rounded to
// the kuruş (cent), halves away from zero, as the voucher posts it; the
// amount itself and the rate stay as given.
void TestAccounts::currencyEquivalents_roundEachComputedValue_data()
{
    // The rates are given in the order USD, then EURO, and 0.0 stands for a rate that was not
    // entered.
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("usdRate");
    QTest::addColumn<double>("euroRate");
    // TL, USD, EURO, rate; an empty value is one not known.
    QTest::addColumn<QVariantList>("expected");

    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD"), euro = QStringLiteral("EURO");
    // 100.37 × 42.5 = 4265.725, which rounds to 4265.73. The EURO value is that lira value divided
    // by 45.15, about 94.479, so 94.48.
    QTest::newRow("100,37 USD at 42,50: 4265,725 is 4265,73")
        << 100.37 << usd << 42.5 << 45.15 << QVariantList{4265.73, 100.37, 94.48, 42.5};
    // The mirror image of the row above: -4265.725 has to become -4265.73. Rounding halves upwards
    // would give -4265.72, and a payment would no longer cancel the matching receipt.
    QTest::newRow("a paid USD amount: half away from zero")
        << -100.37 << usd << 42.5 << 45.15 << QVariantList{-4265.73, -100.37, -94.48, 42.5};
    // 33,33 × 45,15 is 1504,8495, held as 1504,84949999…: still rounded up.
    QTest::newRow("33,33 EURO at 45,15: the half held below it")
        << 33.33 << euro << 42.5 << 45.15 << QVariantList{1504.85, 35.41, 33.33, 45.15};
    // 0.01 × 0.5 = 0.005 rounds up to 0.01 rather than vanishing. With no EURO rate the EURO value
    // is expected to be empty, not zero.
    QTest::newRow("0,01 USD at 0,5: a half kuruş") << 0.01 << usd << 0.5 << 0.0 << QVariantList{0.01, 0.01, {}, 0.5};
    // 12.345 / 42.5 is about 0.2905 and 12.345 / 45.15 about 0.2734, giving 0.29 and 0.27, while
    // the typed amount keeps its third decimal. For a lira amount the USD rate is the one
    // reported.
    QTest::newRow("TL amount stays as typed, its values rounded")
        << 12.345 << tl << 42.5 << 45.15 << QVariantList{12.345, 0.29, 0.27, 42.5};
    // 10 × 42.5678 = 425.678 becomes 425.68. Only the product is rounded; cutting the rate to two
    // places first would give 425.70.
    QTest::newRow("rate with four places stays as given")
        << 10.0 << usd << 42.5678 << 0.0 << QVariantList{425.68, 10.0, {}, 42.5678};
    // The lira value needs just the amount's own rate, 10.59 × 45 = 476.55. The dollar value would
    // need the missing USD rate and stays empty.
    QTest::newRow("EURO without a USD rate") << 10.59 << euro << 0.0 << 45.0 << QVariantList{476.55, {}, 10.59, 45.0};
}

void TestAccounts::currencyEquivalents_roundEachComputedValue()
{
    QFETCH(double, amount);
    QFETCH(QString, currency);
    QFETCH(double, usdRate);
    QFETCH(double, euroRate);
    QFETCH(QVariantList, expected);

    const auto e = currencyEquivalents(amount, currency, {usdRate, euroRate});
    QVERIFY(e);
    // The order must match the expected column of the table: lira, dollar, EURO, rate. The
    // comparison below is exact, and an invalid expected value demands an empty result, so a zero
    // in place of an unknown value fails.
    const std::optional<double> got[] = {e->tl, e->usd, e->euro, e->rate};
    for (int i = 0; i < 4; ++i) {
        const QString shown = got[i] ? QString::number(*got[i], 'f', 6) : QStringLiteral("<empty>");
        // Exact: a fraction of a kuruş left over is the fault.
        QVERIFY2(expected[i].isValid() ? got[i] && *got[i] == expected[i].toDouble() : !got[i],
                 qPrintable(QStringLiteral("%1: %2 != %3").arg(i).arg(shown, expected[i].toString())));
    }
}

void TestAccounts::insertRow_writesTheWholeRow_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<double>("usdRate");
    QTest::addColumn<double>("euroRate");
    // D_BORC, D_ALACAK, D_PARABIRIMI, E_BORC, E_ALACAK, E_PARABIRIMI, DOVIZKURU
    QTest::addColumn<QVariantList>("equivalents");

    const QString usd = QStringLiteral("USD"), euro = QStringLiteral("EURO");
    // 100 USD at 30 is 3000 lira, and 3000 / 32 = 93.75 EURO. The side not used is written as 0
    // rather than null, and the recorded rate is the one of the row's own currency.
    QTest::newRow("USD credit at 30 and 32")
        << usd << 0.0 << 100.0 << 30.0 << 32.0 << QVariantList{0.0, 100.0, usd, 0.0, 93.75, euro, 30.0};
    // A rate not entered values nothing: a lira is never taken for a dollar.
    QTest::newRow("TL credit, rates not entered leave the equivalents empty")
        << QStringLiteral("TL") << 0.0 << 100.0 << 0.0 << 0.0
        << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    // 300 / 30 = 10 USD. Each currency stands on its own: the missing EURO rate empties the three
    // E_ columns and leaves the D_ columns filled.
    QTest::newRow("TL credit, only the USD rate")
        << QStringLiteral("TL") << 0.0 << 300.0 << 30.0 << 0.0
        << QVariantList{0.0, 10.0, usd, QVariant(), QVariant(), QVariant(), 30.0};
    // 50 × 32 = 1600 lira, and 1600 / 30 = 53.33 USD. DOVIZKURU takes 32, the rate of the row's
    // currency, where the lira and dollar rows above take the USD rate.
    QTest::newRow("EURO debit records the EURO rate")
        << euro << 50.0 << 0.0 << 30.0 << 32.0 << QVariantList{53.33, 0.0, usd, 50.0, 0.0, euro, 32.0};
    // Both rates are present here, so the empty result comes from the currency itself and not from
    // a missing rate.
    QTest::newRow("YTL row has no equivalents")
        << QStringLiteral("YTL") << 75.0 << 0.0 << 30.0 << 32.0
        << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
}

// Posts one row with nearly every field filled and compares the whole stored record. Three values
// change on the way in: blanks around the account code go, an apostrophe becomes a back-quote, and
// EKACIKLAMA is cut to the column's width.
void TestAccounts::insertRow_writesTheWholeRow()
{
    QFETCH(QString, currency);
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(double, usdRate);
    QFETCH(double, euroRate);
    QFETCH(QVariantList, equivalents);

    // The fresh database matters here: the select at the end has no condition and expects a single
    // row.
    Ledger l;
    PostingRow row;
    row.carikod = QStringLiteral("  C1 ");
    row.cariunvan = QStringLiteral("Öztürk Ltd.");
    row.evrakno = QStringLiteral("K-55");
    row.islemtarihi = QDateTime(kToday, QTime(10, 30));
    row.vadetarihi = QDateTime(kToday.addDays(30), QTime(0, 0));
    row.islemturu = QStringLiteral("Nakit");
    row.aciklama = QStringLiteral("Müşteri'nin ödemesi");
    row.borc = borc;
    row.alacak = alacak;
    row.parabirimi = currency;
    row.ekaciklama = QString(45, QLatin1Char('x'));  // EKACIKLAMA holds 40
    row.ozelkod1 = QStringLiteral("Ö1");
    row.ozelkod2 = QStringLiteral("KASA Ayşe");
    row.satistemsilcisi = QStringLiteral("Ali");
    row.evrakdurumu = QStringLiteral("Gelir");
    // Comes after the amounts and the currency have been set, because the equivalents are worked
    // out from those fields of the row.
    setCurrencyEquivalents(row, {usdRate, euroRate});

    const qint64 key = l.posting.insertRow(link(QStringLiteral("KASA"), 55), row);
    // gen_id with a step of 0 reads the generator without moving it, so the returned key must be
    // the last one drawn.
    QCOMPARE(key, Query::scalar(l.db, l.tr, QStringLiteral("select gen_id(AUTOINCCARIHAREKET, 0) from rdb$database"))
                      .toLongLong());

    // The keys are in capitals because Firebird reports unquoted column names that way, and the
    // loop below looks them up by reported name. Null entries are columns that posting leaves
    // empty; KILIT is expected as H although the row does not set it.
    const QVariantMap expected{
        {QStringLiteral("KAYITNO"), key},
        {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Öztürk Ltd.")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("K-55")},
        {QStringLiteral("ISLEMTARIHI"), QDateTime(kToday, QTime(10, 30))},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Müşteri`nin ödemesi")},
        {QStringLiteral("BORC"), borc},
        {QStringLiteral("ALACAK"), alacak},
        {QStringLiteral("VADETARIHI"), QDateTime(kToday.addDays(30), QTime(0, 0))},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Ö1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("KASA Ayşe")},
        {QStringLiteral("EVRAKKAYITNO"), 55.0},
        {QStringLiteral("EVRAKCINSI"), QStringLiteral("KASA")},
        {QStringLiteral("SIRKETKODU"), kCompany},
        {QStringLiteral("KULLANICI"), kUser},
        {QStringLiteral("DEGISTIRMETARIHI"), QDateTime(kToday, QTime(0, 0))},
        {QStringLiteral("PARABIRIMI"), currency},
        {QStringLiteral("MUHASEBEKODU"), QVariant()},
        {QStringLiteral("BAKIYE"), QVariant()},
        {QStringLiteral("D_BORC"), equivalents[0]},
        {QStringLiteral("D_ALACAK"), equivalents[1]},
        {QStringLiteral("D_BAKIYE"), QVariant()},
        {QStringLiteral("D_PARABIRIMI"), equivalents[2]},
        {QStringLiteral("EVRAKDURUMU"), QStringLiteral("Gelir")},
        {QStringLiteral("EKACIKLAMA"), QString(40, QLatin1Char('x'))},
        {QStringLiteral("KILIT"), QStringLiteral("H")},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("Ali")},
        {QStringLiteral("E_BORC"), equivalents[3]},
        {QStringLiteral("E_ALACAK"), equivalents[4]},
        {QStringLiteral("E_BAKIYE"), QVariant()},
        {QStringLiteral("E_PARABIRIMI"), equivalents[5]},
        {QStringLiteral("DOVIZKURU"), equivalents[6]},
    };
    Query q(l.db, l.tr);
    q.prepare(QStringLiteral("select * from cari_hareket"));
    q.execute();
    QVERIFY(q.next());
    // Equal counts, together with the lookup of each column by name, mean that no column escapes
    // the check. A column added to the table fails here until its expected value is listed above.
    QCOMPARE(q.fieldCount(), expected.size());
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString column = q.field(i).name;
        QVERIFY2(expected.contains(column), qPrintable(column));
        QVERIFY2(
            q.value(i) == expected.value(column),
            qPrintable(
                QStringLiteral("%1: %2 != %3").arg(column, q.value(i).toString(), expected.value(column).toString())));
    }
    QVERIFY(!q.next());
}

void TestAccounts::cachedBalance_data()
{
    // The blank currencies in this table exercise a chain: the card's own currency first, then the
    // request's default, then TL. summedIn is the currency the chain should end in.
    QTest::addColumn<QString>("cardCurrency");
    QTest::addColumn<QString>("defaultCurrency");
    QTest::addColumn<QList<Movement>>("movements");
    QTest::addColumn<QString>("summedIn");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QStringList>("panels");

    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD"), c = QStringLiteral("C1");
    // 100 - 350 = -250, stored with its sign and the letter A. The panel shows 250,00 without a
    // sign and leaves the side to the word Alacak. The USD row counts neither in the sums nor in
    // the record count of 2.
    QTest::newRow("TL account in credit, its USD row left out")
        << tl << QString() << QList<Movement>{{c, tl, 100, 0}, {c, tl, 0, 350}, {c, usd, 40, 0}} << tl << 100.0 << 350.0
        << -250.0 << "A"
        << QStringList{"C.Kodu: C1", "T.Borc: 100,00", "T.Alacak: 350,00", "Bakiye: 250,00", "Alacak", "K.Sayısı: 2"};
    // Rows in another currency are not converted: with no USD row the sums are 0 and the count is
    // 0, and the card is still written with S.
    QTest::newRow("USD account with only TL rows is zero")
        << usd << QString() << QList<Movement>{{c, tl, 100, 0}, {c, tl, 0, 30}} << usd << 0.0 << 0.0 << 0.0 << "S"
        << QStringList{"C.Kodu: C1", "T.Borc: 0,00", "T.Alacak: 0,00", "Bakiye: 0,00", "Sıfır", "K.Sayısı: 0"};
    // 1250.5 + 1000 - 0.5 = 2250. The panels use a point for thousands and a comma for decimals,
    // whatever the locale of the machine running the test.
    QTest::newRow("debit balance with thousands")
        << tl << QString() << QList<Movement>{{c, tl, 1250.5, 0}, {c, tl, 1000, 0}, {c, tl, 0, 0.5}} << tl << 2250.5
        << 0.5 << 2250.0 << "B"
        << QStringList{"C.Kodu: C1", "T.Borc: 2.250,50", "T.Alacak: 0,50", "Bakiye: 2.250,00", "Borc", "K.Sayısı: 3"};
    // The request's default steps in for the missing card currency, so just the 10 USD row is
    // summed and the 500 TL row is ignored.
    QTest::newRow("blank card currency sums the default currency")
        << QString() << usd << QList<Movement>{{c, usd, 10, 0}, {c, tl, 500, 0}} << usd << 10.0 << 0.0 << 10.0 << "B"
        << QStringList{"C.Kodu: C1", "T.Borc: 10,00", "T.Alacak: 0,00", "Bakiye: 10,00", "Borc", "K.Sayısı: 1"};
    QTest::newRow("blank card and blank default sum TL")
        << QString() << QString() << QList<Movement>{{c, usd, 10, 0}, {c, tl, 500, 0}} << tl << 500.0 << 0.0 << 500.0
        << "B"
        << QStringList{"C.Kodu: C1", "T.Borc: 500,00", "T.Alacak: 0,00", "Bakiye: 500,00", "Borc", "K.Sayısı: 1"};
    // Four debits of 1 against one credit of 4 give a zero balance, yet the count has to be 5: a
    // count taken from the single summary row would show 1.
    QTest::newRow("record count panel counts movements, not result rows")
        << tl << QString() << QList<Movement>{{c, tl, 1, 0}, {c, tl, 1, 0}, {c, tl, 1, 0}, {c, tl, 1, 0}, {c, tl, 0, 4}}
        << tl << 4.0 << 4.0 << 0.0 << "S"
        << QStringList{"C.Kodu: C1", "T.Borc: 4,00", "T.Alacak: 4,00", "Bakiye: 0,00", "Sıfır", "K.Sayısı: 5"};
}

// Checks one refresh from several sides: the returned figures and panels, the columns read back
// from the card, and test::cacheMismatch, which yields an empty text when card and ledger agree.
void TestAccounts::cachedBalance()
{
    QFETCH(QString, cardCurrency);
    QFETCH(QString, defaultCurrency);
    QFETCH(QList<Movement>, movements);
    QFETCH(QString, summedIn);
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(double, bakiye);
    QFETCH(QString, durum);
    QFETCH(QStringList, panels);

    Ledger l;
    // The card is created before the refresh because the refresh writes to existing cards;
    // cardsWritten below relies on exactly one match.
    const qint64 card = addCard(l.db, kCompany, QStringLiteral("C1"), cardCurrency);
    l.posting.replaceDocument(link(QStringLiteral("FTR"), 1), postingRows(movements));

    BalanceRequest request;
    request.account = {kCompany, QStringLiteral("C1")};
    request.defaultCurrency = defaultCurrency;
    const CardBalance result = l.balance.bakiye_hesabi(request);

    QCOMPARE(result.figures.currency, summedIn);
    QCOMPARE(result.cardsWritten, 1);
    QCOMPARE(result.statusPanels(), panels);
    // Read back by the card's key instead of taken from the result, so the check covers what was
    // really stored. The query lives inside the lambda and is gone before the later checks run
    // their own.
    const QVariantHash stored = [&] {
        Query q(l.db, l.tr);
        q.prepare(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where firma_kodu = :k"));
        q.bind(QStringLiteral("k"), card);
        q.execute();
        q.next();
        return QVariantHash{
            {"borc", q.value(0)}, {"alacak", q.value(1)}, {"bakiye", q.value(2)}, {"durum", q.value(3)}};
    }();
    QCOMPARE(stored.value("borc").toDouble(), borc);
    QCOMPARE(stored.value("alacak").toDouble(), alacak);
    QCOMPARE(stored.value("bakiye").toDouble(), bakiye);
    QCOMPARE(stored.value("durum").toString(), durum);
    const QString mismatch = test::cacheMismatch(l.db, kCompany, QStringLiteral("C1"), summedIn);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestAccounts::sumResidueOfDoubles_isAZeroBalanceNotADebit()
{
    // 0.1 + 0.2 − 0.3 is 5.55e-17 in doubles: taken at face value the card
    // would store "B" and show "Bakiye: 0,00" beside "Borc".
    Ledger l;
    addCard(l.db, kCompany, QStringLiteral("C1"), QStringLiteral("TL"));
    const QString tl = QStringLiteral("TL"), c = QStringLiteral("C1");
    // The three amounts are posted as separate rows so that the residue arises where the balance
    // adds them up, not in the test's own arithmetic.
    l.posting.replaceDocument(link(QStringLiteral("FTR"), 1),
                              postingRows({{c, tl, 0.1, 0}, {c, tl, 0.2, 0}, {c, tl, 0, 0.3}}));
    const CardBalance result = l.balance.bakiye_hesabi({{kCompany, c}});
    QCOMPARE(result.figures.side(), BalanceSide::Zero);
    // Index 4 is the side word, as the panel lists in cachedBalance_data show.
    QCOMPARE(result.statusPanels().at(4), QStringLiteral("Sıfır"));
    QCOMPARE(Query::scalar(l.db, l.tr, QStringLiteral("select durum from firmalar")).toString(), QStringLiteral("S"));
    // QCOMPARE compares doubles relative to their size, so against 0.0 it accepts nothing but an
    // exact zero; a stored residue of 5.55e-17 would fail here.
    QCOMPARE(Query::scalar(l.db, l.tr, QStringLiteral("select bakiye from firmalar")).toDouble(), 0.0);
}

void TestAccounts::apostropheInAccountCode_postsAndSumsUnderOneStoredForm()
{
    // Texts are stored as the card stores them (apostrophe → back-quote,
    // trimmed), and looked up the same way: a code typed with an apostrophe
    // or blanks still finds its card and its rows.
    Ledger l;
    const QString tl = QStringLiteral("TL");
    addCard(l.db, kCompany, QStringLiteral("O`K"), tl);
    const DocumentLink invoice = link(QStringLiteral("FTR"), 2);
    // The typed code has a leading blank and an apostrophe; the lookup further down uses a
    // trailing blank instead. Both must be brought to the card's form O`K, or the rows and the
    // card would miss each other.
    const QList<AccountRef> touched = l.posting.replaceDocument(invoice, postingRows({{" O'K", tl, 75, 0}}));
    // The returned reference already carries the stored form, so a caller can pass it straight on
    // to the balance refresh.
    QCOMPARE(touched, (QList<AccountRef>{{kCompany, "O`K"}}));
    QCOMPARE(l.posting.documentRows(invoice).at(0).posting.carikod, QStringLiteral("O`K"));
    const CardBalance result = l.balance.bakiye_hesabi(AccountRef{kCompany, QStringLiteral("O'K ")});
    QCOMPARE(result.cardsWritten, 1);
    QCOMPARE(toKurus(result.figures.borc), 7500);
    const QString mismatch = test::cacheMismatch(l.db, kCompany, QStringLiteral("O`K"), tl);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Posts and cancels an invoice between two snapshots of ledger and cards. Posting reports the
// affected accounts but does not refresh them, so the caller has to run bakiye_hesabi for each one
// after either step.
void TestAccounts::postThenCancel_leavesEveryBalanceAsItWas()
{
    Ledger l;
    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD");
    for (const auto& [code, currency] : {std::pair{"C1", tl}, std::pair{"C2", usd}, std::pair{"C3", tl}})
        addCard(l.db, kCompany, QString::fromLatin1(code), currency);
    // Opening rows from the card, then a first refresh of every card.
    l.posting.replaceDocument(link(QStringLiteral("CH"), 1),
                              postingRows({{"C1", tl, 1000, 0, "DEVİR"}, {"C2", usd, 0, 20, "DEVİR"}}));
    // C3 has no opening row but is refreshed as well. Otherwise the first snapshot would hold its
    // columns as they were before any refresh, and the final comparison, which tells null from
    // zero, could fail on it.
    for (const char* code : {"C1", "C2", "C3"}) l.balance.bakiye_hesabi({{kCompany, QString::fromLatin1(code)}});
    const QList<QVariantList> cardsBefore = cardCaches(l.db);
    const QStringList ledgerBefore = ledgerTable(l.db);

    // An invoice paid at once on C1 (its own row and the opposite cash row), plus rows on C2 and C3.
    const DocumentLink invoice = link(QStringLiteral("FTR"), 7);
    const QList<AccountRef> posted = l.posting.replaceDocument(
        invoice,
        postingRows({{"C1", tl, 1180, 0}, {"C1", tl, 0, 1180, "Nakit"}, {"C2", usd, 50, 0}, {"C3", tl, 99.99, 0}}));
    // C1 has two rows in the invoice but is reported once, so a caller refreshing each reported
    // account does no double work.
    QCOMPARE(posted, (QList<AccountRef>{{kCompany, "C1"}, {kCompany, "C2"}, {kCompany, "C3"}}));
    for (const AccountRef& account : posted) l.balance.bakiye_hesabi({account});
    for (const auto& [code, currency] : {std::pair{"C1", tl}, std::pair{"C2", usd}, std::pair{"C3", tl}}) {
        const QString mismatch = test::cacheMismatch(l.db, kCompany, QString::fromLatin1(code), currency);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    // Guards the comparison at the end: if posting had changed no card, restoring them would prove
    // nothing.
    QVERIFY(cardCaches(l.db) != cardsBefore);
    const QList<BalanceFigures> totals = l.posting.documentTotals(invoice);
    // One entry per currency. For TL the debits are 1180 + 99.99 = 1279.99, or 127999 kuruş, and
    // the credit is 1180 over three rows; the USD row of 50 makes the second entry.
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals[0].currency, tl);
    QCOMPARE(toKurus(totals[0].borc), 127999);
    QCOMPARE(toKurus(totals[0].alacak), 118000);
    QCOMPARE(totals[0].rowCount, 3);
    QCOMPARE(totals[1].currency, usd);
    QCOMPARE(toKurus(totals[1].borc), 5000);

    // Cancelling removes every row of the invoice; refreshing the accounts it reports restores every card.
    const QList<AccountRef> cancelled = l.posting.removeDocument(invoice);
    QCOMPARE(cancelled.size(), 3);
    for (const AccountRef& account : cancelled) l.balance.bakiye_hesabi({account});
    // The texts include keys, so this shows that the opening rows stayed in place and were not
    // merely written again.
    QCOMPARE(ledgerTable(l.db), ledgerBefore);
    QCOMPARE(cardCaches(l.db), cardsBefore);
    QVERIFY(l.posting.documentRows(invoice).isEmpty());
}

void TestAccounts::removeDocument_leavesOtherDocumentsUntouched_data()
{
    QTest::addColumn<QString>("otherCompany");
    QTest::addColumn<QString>("otherKind");
    QTest::addColumn<qint64>("otherKey");
    QTest::addColumn<QString>("otherMovement");
    QTest::addColumn<QString>("linkMovement");  // the removed document's sector narrowing

    // Each row lets the other document differ from the removed one in a single part of the link,
    // so a delete that forgets that part takes the wrong rows and fails in exactly one case. In
    // the first three rows linkMovement is empty and the narrowing is off.
    QTest::newRow("same kind, another key") << kCompany << "FTR" << qint64(8) << "Fatura"
                                            << "";
    QTest::newRow("same key, another kind") << kCompany << "KASA" << qint64(7) << "Nakit"
                                            << "";
    QTest::newRow("same key and kind, another company") << kOtherCompany << "FTR" << qint64(7) << "Fatura"
                                                        << "";
    // Company, kind and key are all equal here. What separates the two sets of rows is the
    // movement kind, Fatura against C.Hareket, which the link of the removed document names.
    QTest::newRow("sector link spares rows of another movement kind") << kCompany << "SİP" << qint64(7) << "Fatura"
                                                                      << "C.Hareket";
}

void TestAccounts::removeDocument_leavesOtherDocumentsUntouched()
{
    QFETCH(QString, otherCompany);
    QFETCH(QString, otherKind);
    QFETCH(qint64, otherKey);
    QFETCH(QString, otherMovement);
    QFETCH(QString, linkMovement);

    Ledger l;
    const QString tl = QStringLiteral("TL");
    const DocumentLink other{otherCompany, otherKind, otherKey, {}};
    l.posting.replaceDocument(other, postingRows({{"C1", tl, 40, 0, otherMovement}, {"C2", tl, 0, 15, otherMovement}}));
    // Taken while the ledger holds nothing but the other document, so after the removal the table
    // must match it again row for row, keys included.
    const QStringList ledgerBefore = ledgerTable(l.db);

    // Without narrowing the removed document is an ordinary invoice, FTR with key 7. With
    // narrowing it borrows the other document's kind, so that the two really do collide.
    const QString kind = linkMovement.isEmpty() ? QStringLiteral("FTR") : otherKind;
    const QString movement = linkMovement.isEmpty() ? QStringLiteral("Fatura") : linkMovement;
    const DocumentLink first{kCompany, kind, 7, linkMovement};
    l.posting.replaceDocument(first, postingRows({{"C1", tl, 100, 0, movement}, {"C3", tl, 5, 0, movement}}));
    // In the narrowed case four rows share company, kind and key; a count of 2 shows that reading
    // by link applies the movement kind just as removal does.
    QCOMPARE(l.posting.documentRows(first).size(), 2);

    QCOMPARE(l.posting.removeDocument(first), (QList<AccountRef>{{kCompany, "C1"}, {kCompany, "C3"}}));
    QVERIFY(l.posting.documentRows(first).isEmpty());
    QCOMPARE(ledgerTable(l.db), ledgerBefore);
    QCOMPARE(l.posting.documentRows(other).size(), 2);
}

// A document made by another module notes where its rows came from, and a job
// once invoiced takes its sender's debit out: only the named document's rows
// (and for the removal only those of the one account) change.
void TestAccounts::documentNotesAndAccountRows_touchOnlyTheDocumentsRows()
{
    Ledger l;
    const QString tl = QStringLiteral("TL");
    // Shares company and key 7 with the invoice below and differs in kind alone, so an update or
    // delete by key without the kind would change these rows too.
    const DocumentLink other{kCompany, QStringLiteral("KASA"), 7, {}};
    l.posting.replaceDocument(other, postingRows({{"C1", tl, 40, 0, "Nakit"}, {"C2", tl, 0, 15, "Nakit"}}));
    const DocumentLink invoice = link(QStringLiteral("FTR"), 7);
    l.posting.replaceDocument(invoice, postingRows({{"C1", tl, 100, 0}, {"C2", tl, 0, 100}, {"C1", tl, 5, 0}}));
    const QString otherRows = QStringLiteral("select * from cari_hareket where evrakcinsi = 'KASA' order by kayitno");
    const QStringList otherBefore = test::rowTexts(l.db, l.tr, otherRows);

    // A field that is not set is left out of the update, while one set to a null value is written
    // as null. That is why the call with empty notes further down reports 0 rows.
    LedgerPosting::RowNotes notes;
    notes.evrakdurumu = QStringLiteral("İŞ EMRİ");
    notes.ekaciklama = QStringLiteral("İngilizce");
    notes.ozelkod1 = QVariant();  // emptied
    QCOMPARE(l.posting.noteDocument(invoice, notes), qint64(3));
    QStringList noted =
        test::rowTexts(l.db, l.tr,
                       QStringLiteral("select evrakdurumu, ekaciklama, ozelkod1, ozelkod2 from cari_hareket where "
                                      "evrakcinsi = 'FTR' order by kayitno"));
    QCOMPARE(noted.size(), 3);
    // removeDuplicates returns how many entries it dropped: two of three means that all three rows
    // carried the same notes.
    QCOMPARE(noted.removeDuplicates(), qsizetype(2));
    QVERIFY2(noted.first().contains(QStringLiteral("İŞ EMRİ")) && noted.first().contains(QStringLiteral("İngilizce")),
             qPrintable(noted.first()));
    QCOMPARE(l.posting.noteDocument(invoice, {}), qint64(0));  // nothing to note: nothing written

    // Two of the invoice's three rows belong to C1. Calling again finds none and reports 0 instead
    // of failing, so the row left afterwards is the one of C2.
    QCOMPARE(l.posting.removeAccountRows(invoice, QStringLiteral("C1")), qint64(2));
    QCOMPARE(l.posting.removeAccountRows(invoice, QStringLiteral("C1")), qint64(0));
    const QList<LedgerRow> left = l.posting.documentRows(invoice);
    QCOMPARE(left.size(), 1);
    QCOMPARE(test::rowTexts(l.db, l.tr, otherRows), otherBefore);
    // A link the ledger does not know is refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(LedgerPostingError,
                             l.posting.removeAccountRows(link(QStringLiteral("YOK"), 7), QStringLiteral("C2")));
}

void TestAccounts::companyPartition_sameCodeInTwoCompanies()
{
    Ledger l;
    const QString tl = QStringLiteral("TL"), c = QStringLiteral("C1");
    // Two cards of one code in company 01 (possible through tools outside the card), one in 02.
    addCard(l.db, kCompany, c, tl);
    addCard(l.db, kCompany, c, tl);
    addCard(l.db, kOtherCompany, c, tl);
    const DocumentLink here = link(QStringLiteral("FTR"), 7);
    // Same kind and key as the document above; the company code alone keeps the two apart.
    const DocumentLink there = link(QStringLiteral("FTR"), 7, kOtherCompany);
    l.posting.replaceDocument(here, postingRows({{c, tl, 100, 0}}));
    l.posting.replaceDocument(there, postingRows({{c, tl, 40, 0}, {c, tl, 0, 65}}));

    // A refresh writes each card with the account's company and code, so the duplicate cards get
    // the same figures instead of one of them going stale.
    QCOMPARE(l.balance.bakiye_hesabi({{kCompany, c}}).cardsWritten, 2);
    QCOMPARE(l.balance.bakiye_hesabi({{kOtherCompany, c}}).cardsWritten, 1);
    for (const QString& company : {kCompany, kOtherCompany}) {
        const QString mismatch = test::cacheMismatch(l.db, company, c, tl);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    QCOMPARE(toKurus(l.balance.sum({kCompany, c}, tl).bakiye()), 10000);
    // The balance is debit minus credit: 40 - 65 = -25, or -2500 kuruş. A sum that ignored the
    // company would mix in the 100 of company 01.
    QCOMPARE(toKurus(l.balance.sum({kOtherCompany, c}, tl).bakiye()), -2500);

    const QList<QVariantList> cardsBefore = cardCaches(l.db);
    l.posting.removeDocument(here);
    l.balance.bakiye_hesabi({{kCompany, c}});
    QCOMPARE(l.posting.documentRows(there).size(), 2);
    const QList<QVariantList> cardsAfter = cardCaches(l.db);
    QCOMPARE(cardsAfter.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const bool inOtherCompany = cardsAfter[i][1].toString() == kOtherCompany;
        // The comparison must come out true for the card of company 02 and false for both cards of
        // company 01, whose balance fell from 100 to 0. This catches a refresh that reaches too
        // far as well as one that misses a duplicate.
        QCOMPARE(cardsAfter[i] == cardsBefore[i], inOtherCompany);
    }
    for (const QString& company : {kCompany, kOtherCompany}) {
        const QString mismatch = test::cacheMismatch(l.db, company, c, tl);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void TestAccounts::resave_leavesOneSetOfRowsWithNewKeys()
{
    Ledger l;
    const QString tl = QStringLiteral("TL");
    const DocumentLink invoice = link(QStringLiteral("FTR"), 3);
    const QList<PostingRow> rows = postingRows({{"C1", tl, 10, 0}, {"C1", tl, 0, 4}});
    l.posting.replaceDocument(invoice, rows);
    QList<qint64> firstKeys;
    // The keys are noted before the second save, because saving again deletes the rows and inserts
    // new ones instead of updating them. Nothing should therefore hold on to a kayitno across
    // saves.
    for (const LedgerRow& r : l.posting.documentRows(invoice)) firstKeys << r.kayitno;

    l.posting.replaceDocument(invoice, rows);
    const QList<LedgerRow> again = l.posting.documentRows(invoice);
    QCOMPARE(again.size(), 2);
    // Counts the whole table, not just the rows found by the link, so an old row left behind under
    // a damaged link would be noticed as well.
    QCOMPARE(Query::scalar(l.db, l.tr, QStringLiteral("select count(*) from cari_hareket")).toInt(), 2);
    for (const LedgerRow& r : again) {
        QVERIFY(!firstKeys.contains(r.kayitno));
        QCOMPARE(r.evrakkayitno, std::optional<qint64>(3));
        QCOMPARE(r.evrakcinsi, QStringLiteral("FTR"));
        QCOMPARE(r.kilit, QStringLiteral("H"));
        QCOMPARE(r.kullanici, kUser);
    }
}

void TestAccounts::documentMovedToAnotherAccount_oldAccountIsRefreshedToo()
{
    // A document saved again on another account must take its amount off the
    // first account's card as well, not only put it on the new one.
    Ledger l;
    const QString tl = QStringLiteral("TL");
    addCard(l.db, kCompany, QStringLiteral("C1"), tl);
    addCard(l.db, kCompany, QStringLiteral("C2"), tl);
    const DocumentLink invoice = link(QStringLiteral("FTR"), 9);
    for (const AccountRef& a : l.posting.replaceDocument(invoice, postingRows({{"C1", tl, 500, 0}})))
        l.balance.bakiye_hesabi({a});

    const QList<AccountRef> touched = l.posting.replaceDocument(invoice, postingRows({{"C2", tl, 500, 0}}));
    // The result joins the accounts of the deleted rows with those of the new ones. C1 appears in
    // the old rows alone; without it the card of C1 would keep the 500 that now belongs to C2.
    QCOMPARE(touched, (QList<AccountRef>{{kCompany, "C1"}, {kCompany, "C2"}}));
    for (const AccountRef& a : touched) l.balance.bakiye_hesabi({a});
    for (const char* code : {"C1", "C2"}) {
        const QString mismatch = test::cacheMismatch(l.db, kCompany, QString::fromLatin1(code), tl);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    QCOMPARE(Query::scalar(l.db, l.tr, QStringLiteral("select durum from firmalar where carikod = 'C1'")).toString(),
             QStringLiteral("S"));
}

void TestAccounts::replaceDocument_refusesAllProblemsAtOnceAndKeepsOldRows()
{
    Ledger l;
    const QString tl = QStringLiteral("TL");
    const DocumentLink invoice = link(QStringLiteral("FTR"), 4);
    l.posting.replaceDocument(invoice, postingRows({{"C1", tl, 10, 0}}));
    const QStringList before = ledgerTable(l.db);

    // One fault per row, in the order of the messages expected below: blank account, blank
    // currency, an amount that is not a number. Messages number the rows from 1.
    QList<PostingRow> rows = postingRows({{"", tl, 10, 0}, {"C1", "", 5, 0}, {"C1", tl, qQNaN(), 0}});
    QStringList problems;
    try {
        l.posting.replaceDocument(invoice, rows);
    } catch (const LedgerPostingError& e) {
        problems = e.problems();
    }
    QCOMPARE(problems, (QStringList{"Satır 1: Cari Kodu Boş Olamaz", "Satır 2: Döviz Türü Boş Olamaz",
                                    "Satır 3: Tutar Geçersiz"}));
    // The checks have to finish before the old rows are deleted; otherwise a refused save would
    // leave the invoice with no rows at all.
    QCOMPARE(ledgerTable(l.db), before);

    // An unknown kind code and a sector row of the wrong kind are refused too.
    QCOMPARE(LedgerPosting::problems(link(QStringLiteral("SIP"), 1), postingRows({{"C1", tl, 1, 0}})),
             QStringList{"Evrak Cinsi Tanınmıyor: SIP"});
    // The link demands C.Hareket while the row has the default kind Fatura. The message carries no
    // row number, in contrast to the row faults above.
    QCOMPARE(LedgerPosting::problems({kCompany, "NAK", 1, "C.Hareket"}, postingRows({{"C1", tl, 1, 0}})),
             QStringList{"İşlem Türü C.Hareket Olmalı"});
}

// The points follow the course of a save. For AfterDelete, AfterFirstRow and AfterRefresh the test
// throws by itself; for RefusedSecondRow and CardLockedByAnotherUser the error has to come out of
// the posting or the refresh.
enum class FailAt { AfterDelete, AfterFirstRow, RefusedSecondRow, CardLockedByAnotherUser, AfterRefresh };

}  // namespace tst_accounts

// Must stand at global scope like the declaration for the movement list, so the namespace is
// closed around it again.
Q_DECLARE_METATYPE(tst_accounts::FailAt)

namespace tst_accounts {

void TestAccounts::failureMidPosting_leavesNoRowAndTheCardAsItWas_data()
{
    QTest::addColumn<bool>("resave");
    QTest::addColumn<FailAt>("failAt");
    // A new document has no old rows, so these cases expect none of its rows to remain; the
    // re-save cases expect the old rows back under their old keys.
    QTest::newRow("new document, failure after its first row") << false << FailAt::AfterFirstRow;
    QTest::newRow("new document, card locked by another user") << false << FailAt::CardLockedByAnotherUser;
    QTest::newRow("re-save, failure after the old rows went") << true << FailAt::AfterDelete;
    QTest::newRow("re-save, failure after the first new row") << true << FailAt::AfterFirstRow;
    QTest::newRow("re-save, second row refused") << true << FailAt::RefusedSecondRow;
    QTest::newRow("re-save, card locked by another user") << true << FailAt::CardLockedByAnotherUser;
    QTest::newRow("re-save, failure after the balance refresh") << true << FailAt::AfterRefresh;
}

void TestAccounts::failureMidPosting_leavesNoRowAndTheCardAsItWas()
{
    QFETCH(bool, resave);
    QFETCH(FailAt, failAt);

    Ledger l;
    const QString tl = QStringLiteral("TL");
    addCard(l.db, kCompany, QStringLiteral("C1"), tl);
    const DocumentLink invoice = link(QStringLiteral("FTR"), 5);
    if (resave) l.posting.replaceDocument(invoice, postingRows({{"C1", tl, 300, 0}, {"C1", tl, 0, 100}}));
    // Brings the card in line with the ledger before the snapshot, so that after the failure the
    // card can be held against a balance that was correct.
    l.balance.bakiye_hesabi({{kCompany, QStringLiteral("C1")}});
    const QStringList ledgerBefore = ledgerTable(l.db);
    const QList<QVariantList> cardsBefore = cardCaches(l.db);

    auto other = l.t.connectAgain();
    // The update is left uncommitted, so Firebird keeps the card's record locked for this second
    // connection. The refresh inside the save then cannot write the card and ends in a DbError.
    if (failAt == FailAt::CardLockedByAnotherUser)
        Query::exec(*other, other->defaultTransaction(),
                    QStringLiteral("update firmalar set notu = 'başka kullanıcı' where carikod = 'C1'"));

    bool failed = false;
    try {
        // Joins the calls below into one unit: leaving the block through an exception before
        // commit undoes the delete, the inserts and the card update together.
        UnitOfWork save(l.tr);
        // Delete and inserts are called one by one here, where other tests use replaceDocument, to
        // get places between the steps at which a failure can be thrown.
        l.posting.removeDocument(invoice);
        if (failAt == FailAt::AfterDelete) throw DbError(QStringLiteral("fatura başlığı yazılamadı"));
        l.posting.insertRow(invoice, postingRow({"C1", tl, 500, 0}));
        if (failAt == FailAt::AfterFirstRow) throw DbError(QStringLiteral("stok hareketi yazılamadı"));
        // An empty currency makes posting refuse this row after the delete and the first insert
        // have already taken place, so those two have to be undone as well.
        l.posting.insertRow(invoice, postingRow({"C1", failAt == FailAt::RefusedSecondRow ? QString() : tl, 0, 50}));
        l.balance.bakiye_hesabi({{kCompany, QStringLiteral("C1")}});
        if (failAt == FailAt::AfterRefresh) throw DbError(QStringLiteral("kasa satırı yazılamadı"));
        // Every row of the table fails before this point; reaching it leaves failed at false and
        // breaks the check below.
        save.commit();
    } catch (const DbError&) {
        failed = true;
    } catch (const LedgerPostingError&) {
        failed = true;
    }
    QVERIFY(failed);
    // Frees the card and ends the transaction opened before the save. The second connection starts
    // a new one for the last checks, so that it reads the state after the failure and not an older
    // view.
    other->defaultTransaction().rollback();

    QCOMPARE(ledgerTable(l.db), ledgerBefore);
    QCOMPARE(cardCaches(l.db), cardsBefore);
    if (!resave) QVERIFY(l.posting.documentRows(invoice).isEmpty());
    // What other users see after the failed save is the same.
    other->defaultTransaction().start();
    // A separate connection sees committed data only, so this rules out that part of the save was
    // committed and merely looked undone from inside.
    QCOMPARE(ledgerTable(*other), ledgerBefore);
    QCOMPARE(cardCaches(*other), cardsBefore);
}

void TestAccounts::dueBalance_isShownButNeverCached()
{
    // The ledger window shows the balance of rows already due; the card
    // always keeps the full balance, whichever window refreshed it last.
    Ledger l;
    const QString tl = QStringLiteral("TL");
    addCard(l.db, kCompany, QStringLiteral("C1"), tl);
    // The dates set below make each sum pick different rows. Due by today are the debit of 100 and
    // the credit of 30; issued by today are the debits of 100 and 50; the card takes all three.
    QList<PostingRow> rows = postingRows({{"C1", tl, 100, 0}, {"C1", tl, 50, 0}, {"C1", tl, 0, 30}});
    rows[0].vadetarihi = QDateTime(kToday.addDays(-1), QTime(0, 0));
    rows[1].vadetarihi = QDateTime(kToday.addDays(1), QTime(0, 0));
    // The limit is a day without a time, and it must cover that whole day: a plain comparison with
    // midnight would drop this row.
    rows[2].vadetarihi = QDateTime(kToday, QTime(15, 30));  // due later today: due
    rows[2].islemtarihi = QDateTime(kToday.addDays(2), QTime(0, 0));
    l.posting.replaceDocument(link(QStringLiteral("FTR"), 1), rows);

    const AccountRef account{kCompany, QStringLiteral("C1")};
    const BalanceFigures due = l.balance.sum(account, tl, LedgerDateLimit{LedgerDate::Due, kToday});
    QCOMPARE(toKurus(due.borc), 10000);
    QCOMPARE(toKurus(due.alacak), 3000);
    QCOMPARE(due.rowCount, 2);
    const BalanceFigures issued = l.balance.sum(account, tl, LedgerDateLimit{LedgerDate::Issue, kToday});
    // By issue date the credit of 30 falls out, being issued two days ahead, while the debit due
    // tomorrow counts: 100 + 50 = 150.
    QCOMPARE(toKurus(issued.bakiye()), 15000);

    const CardBalance cached = l.balance.bakiye_hesabi({account});
    // 100 + 50 - 30 = 120, even though narrower sums were asked for just before. A limited sum
    // must leave no trace on the card.
    QCOMPARE(toKurus(cached.figures.bakiye()), 12000);
    const QString mismatch = test::cacheMismatch(l.db, kCompany, QStringLiteral("C1"), tl);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestAccounts::refreshOptions_notesTotalDatesAndBlankCurrency()
{
    Ledger l;
    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD");
    // The card is in USD while the notes are asked for in TL, which shows that the notes total
    // goes by its own currency and not by the card's.
    const qint64 card = addCard(l.db, kCompany, QStringLiteral("C1"), usd);
    l.posting.replaceDocument(link(QStringLiteral("SNT"), 1), postingRows({{"C1", usd, 0, 70, "Senet"}}));
    struct Note {
        const char* company;
        const char* currency;
        const char* state;
        const char* kind;
        double amount;
    };
    // Only the first is a customer note of the account still in the portfolio, in the asked currency.
    const QList<Note> notes{{"01", "TL", "PORTFÖY", "MÜŞTERİ", 200},
                            {"01", "USD", "PORTFÖY", "MÜŞTERİ", 70},
                            {"01", "TL", "TAHSİL", "MÜŞTERİ", 30},
                            {"01", "TL", "PORTFÖY", "FİRMA", 40},
                            {"02", "TL", "PORTFÖY", "MÜŞTERİ", 500}};
    for (const Note& n : notes)
        Query::exec(l.db, l.tr,
                    QStringLiteral("insert into senetler (kayitno, sirketkodu, giriscarikodu, parabirimi, odemedurumu, "
                                   "senetturu, vadelitutar) "
                                   "values (gen_id(AUTOINCSENETLER, 1), :s, 'C1', :p, :o, :t, :v)"),
                    {{"s", QString::fromUtf8(n.company)},
                     {"p", QString::fromUtf8(n.currency)},
                     {"o", QString::fromUtf8(n.state)},
                     {"t", QString::fromUtf8(n.kind)},
                     {"v", n.amount}});

    BalanceRequest request{{kCompany, QStringLiteral("C1")}};
    request.notesCurrency = tl;
    // Just the payment date is handed over; the invoice date is not, and sonfaturatarihi is
    // checked to be still null further down.
    request.lastPaymentDate = QDateTime(kToday, QTime(0, 0));
    const CardBalance result = l.balance.bakiye_hesabi(request);
    QCOMPARE(result.notesTotal, std::optional<double>(200.0));
    Query q(l.db, l.tr);
    q.prepare(
        QStringLiteral("select bakiye, durum, odenmemisevraktutari, sonodemetarihi, sonfaturatarihi from "
                       "firmalar where firma_kodu = :k"));
    q.bind(QStringLiteral("k"), card);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), -70.0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("A"));
    QCOMPARE(q.value(2).toDouble(), 200.0);
    QCOMPARE(q.value(3).toDateTime(), QDateTime(kToday, QTime(0, 0)));
    QVERIFY(q.isNull(4));
    q.close();

    // The account reports leave a card without currency as it is.
    Query::exec(l.db, l.tr, QStringLiteral("update firmalar set hesapparabirimi = null"));
    const QList<QVariantList> before = cardCaches(l.db);
    BalanceRequest reports{{kCompany, QStringLiteral("C1")}};
    // Without this option a blank card currency falls back to the default or to TL, as
    // cachedBalance shows, and the card would be rewritten. With it the refresh reports skipped
    // and writes no card.
    reports.skipBlankCurrency = true;
    const CardBalance skipped = l.balance.bakiye_hesabi(reports);
    QVERIFY(skipped.skipped);
    QCOMPARE(skipped.cardsWritten, 0);
    QCOMPARE(cardCaches(l.db), before);
}

void TestAccounts::balanceQueries_readTheLedgerByIndexOnly()
{
    // The balance runs on every change of the card's current row: it must
    // read the account's rows only, never the whole ledger.
    Ledger l;
    const QString tl = QStringLiteral("TL");
    addCard(l.db, kCompany, QStringLiteral("C1"), tl);
    // Enough foreign rows that reading the table from end to end could not pass for reading the 20
    // rows of one account.
    fillOtherAccounts(l.db, 3000);
    QList<Movement> movements;
    // Every fourth row, starting with i = 0, is in USD: 5 of them, leaving 15 in TL.
    for (int i = 0; i < 20; ++i) movements << Movement{"C1", i % 4 ? tl : QStringLiteral("USD"), 10.0 + i, 0};
    l.posting.replaceDocument(link(QStringLiteral("FTR"), 1), postingRows(movements));
    const AccountRef account{kCompany, QStringLiteral("C1")};

    // Counts the reads on this one table while the block runs. The upper limit allows each of the
    // four calls to visit all 20 rows once; the lower limit of 20 makes sure the counter measured
    // something at all.
    const test::TableReads reads = test::readsOf(l.db, QStringLiteral("CARI_HAREKET"), [&] {
        (void)l.balance.sum(account, tl);
        (void)l.balance.byCurrency(account);
        (void)l.balance.byMovementKind(account, tl);
        l.balance.bakiye_hesabi({account});
    });
    // A single sequential read means that some statement found no usable index, for instance after
    // a condition was wrapped in an expression or an index was dropped.
    QCOMPARE(reads.sequential, 0);
    // Four statements over the account's 20 rows (15 of them in TL), nothing else.
    QVERIFY2(reads.indexed >= 20 && reads.indexed <= 4 * 20, qPrintable(QString::number(reads.indexed)));
    const QString mismatch = test::cacheMismatch(l.db, kCompany, QStringLiteral("C1"), tl);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestAccounts::removeDocument_readsOnlyTheDocumentsRows()
{
    // Every save and cancel of a document deletes its rows by link: the
    // EVRAKKAYITNO index keeps that to the document's own rows.
    Ledger l;
    fillOtherAccounts(l.db, 3000);
    const DocumentLink invoice = link(QStringLiteral("FTR"), 1);
    l.posting.replaceDocument(invoice, postingRows({{"C1", "TL", 10, 0}, {"C1", "TL", 0, 10}}));

    // The invoice is posted before the measurement starts, so the counts cover the removal alone.
    const test::TableReads reads =
        test::readsOf(l.db, QStringLiteral("CARI_HAREKET"), [&] { l.posting.removeDocument(invoice); });
    QCOMPARE(reads.sequential, 0);
    // The invoice has two rows, and each may be read twice, so the limit is 4 however many rows
    // the other documents hold.
    QVERIFY2(reads.indexed <= 2 * 2, qPrintable(QString::number(reads.indexed)));
    QVERIFY(l.posting.documentRows(invoice).isEmpty());
}

}  // namespace tst_accounts

// The class is declared in a source file and carries Q_OBJECT, so the generated .moc file has to
// be included after it, as the last line does; without that its meta-object would be missing at
// link time.
NORELSA_TEST_GUILESS_MAIN(tst_accounts, TestAccounts)

#include "tst_accounts.moc"
