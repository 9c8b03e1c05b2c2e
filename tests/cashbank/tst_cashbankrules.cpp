// The rules of the cash and bank windows without a screen: the rows a cash
// or bank row posts into the account ledger and each other's book, saves
// repeated and changed, deletes, failures halfway, exchanges and transfers,
// the command gates and save checks, the balances and the ledger vouchers.

#include "bankposting.h"
#include "cashbankwords.h"
#include "cashboxes.h"
#include "cashposting.h"
#include "database.h"
#include "dbchecks.h"
#include "dberror.h"
#include "frameparameters.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "moneybalances.h"
#include "moneyparameters.h"
#include "moneyrules.h"
#include "moneysiteposting.h"
#include "moneyvoucher.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "vouchererror.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tst_cashbankrules {

using namespace nor;
using namespace nor::cashbank;
using nor::test::TestDatabase;

namespace {

// Checks the cash and bank posting rules against a real test database, without a window. Books
// sets up the database, two customers and the CashPosting and BankPosting objects, and all of
// these share one transaction. A typical test fills a row with cashRow or bankRow, changes some
// fields, saves it, and reads the account, bank, cash or voucher tables back as text lines to
// compare. Tests of failures and deletes compare a snapshot of six tables before and after. The
// site posting test needs no database, and the concurrency test opens a connection per thread
// instead of using Books.
const QString kCompany = QStringLiteral("01");
const QDate kToday(2026, 3, 14);
const QDateTime kDay(kToday, QTime(0, 0));

/// A cash row as the cash window fills it for an account.
CashBookRow cashRow(const QString& kind, double amount, const QString& currency = QStringLiteral("TL"),
                    const QString& means = QStringLiteral("Nakit"))
{
    // An ordinary receipt from customer C1 in box 100.01. With karsihesap at "H" no opposite row
    // is posted; tests that want one set "E". No second amount or currency is set, so the row
    // posts in its own currency until a test fills them.
    CashBookRow r;
    r.kasaadi = QStringLiteral("KASA");
    r.kasakodu = QStringLiteral("100.01");
    r.evrakno = QStringLiteral("E-7");
    r.carikod = QStringLiteral("C1");
    r.cariunvan = QStringLiteral("Müşteri A");
    r.islemcinsi = means;
    r.islemtarihi = kDay;
    r.tutar = amount;
    r.parabirimi = currency;
    r.islemturu = kind;
    r.aciklama = QStringLiteral("Tahsilat");
    r.ozelkod1 = QStringLiteral("Ö1");
    r.satistemsilcisi = QStringLiteral("AYŞE");
    r.tahsilatiyapan = QStringLiteral("MEHMET");
    r.muhasebekodu = QStringLiteral("120.01");
    r.kilit = QStringLiteral("H");
    r.karsihesap = QStringLiteral("H");
    // The expected equivalents rest on these two rates: 100 USD is 100 × 30 = 3000 TL, and 3000 /
    // 32 = 93.75 EURO. Changing either one breaks the expected lines of both posting tables.
    r.usdkuru = 30;
    r.eurokuru = 32;
    return r;
}

/// A bank row as the bank window fills it for an account.
BankBookRow bankRow(const QString& kind, double amount, const QString& currency = QStringLiteral("TL"),
                    const QString& means = QStringLiteral("Nakit"))
{
    // Unlike cashRow, this leaves the document number empty, so a test that needs a fixed number
    // sets it itself.
    BankBookRow r;
    r.bankakodu = QStringLiteral("B1");
    r.bankaadi = QStringLiteral("AKBANK");
    r.carikod = QStringLiteral("C1");
    r.cariunvan = QStringLiteral("Müşteri A");
    r.islemturu = kind;
    r.islemcinsi = means;
    r.islemtarihi = kDay;
    // The due date differs from the transaction date on purpose, so a posting that takes the wrong
    // one of the two shows up in the compared text.
    r.vadetarihi = kDay.addDays(10);
    r.tutar = amount;
    r.parabirimi = currency;
    r.aciklama = QStringLiteral("Havale");
    r.ozelkod1 = QStringLiteral("Ö1");
    r.satistemsilcisi = QStringLiteral("AYŞE");
    r.muhasebekodu = QStringLiteral("120.01");
    r.kilit = QStringLiteral("H");
    r.karsihesap = QStringLiteral("H");
    r.usdkuru = 30;
    r.eurokuru = 32;
    return r;
}

/// Applies "field=value;…" changes to a row (the tables of cases below).
template <typename Row>
void change(Row& r, const QString& changes)
{
    // Changes apply from left to right, so a repeated field ends with its last value. A name that
    // is not in the list below changes nothing. As a template, this needs every field named here
    // to exist in both row types.
    for (const QString& part : changes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString f = part.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first equals sign. "evrakno=" therefore gives an empty value,
        // which is how a case clears a field that the builder filled.
        const QString v = part.section(QLatin1Char('='), 1);
        if (f == QLatin1String("kind")) r.islemturu = v;
        if (f == QLatin1String("means")) r.islemcinsi = v;
        if (f == QLatin1String("currency")) r.parabirimi = v;
        if (f == QLatin1String("amount")) r.tutar = v.toDouble();
        if (f == QLatin1String("karsihesap")) r.karsihesap = v;
        if (f == QLatin1String("second")) r.doviztutari = v.toDouble();
        if (f == QLatin1String("currency2")) r.parabirimi2 = v;
        if (f == QLatin1String("usd")) r.usdkuru = v.toDouble();
        if (f == QLatin1String("euro")) r.eurokuru = v.toDouble();
        if (f == QLatin1String("evrakno")) r.evrakno = v;
        if (f == QLatin1String("carikod")) r.carikod = v;
        if (f == QLatin1String("cariunvan")) r.cariunvan = v;
    }
}

// A fresh database with its posting objects, built anew for each test and each data row. The order
// of the members matters: they are initialised as declared, so the database must come before the
// references to it, and the context before the two posting objects that take it.
struct Books {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    MoneyContext ctx{kCompany, QStringLiteral("ali"), kToday};
    CashPosting cash{db, tr, ctx};
    BankPosting bank{db, tr, ctx};

    Books()
    {
        // Both customers start without a balance, so any totals later found on their cards come
        // from the postings of the test itself. C2 is there for rows that move from one customer
        // to another.
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db, {QStringLiteral("C2"), QStringLiteral("Müşteri B"), kCompany, test::noBalance()});
    }

    QStringList rows(const QString& sql, qint64 key = 0)
    {
        // Only a statement that names the key is given it.
        QVariantHash params;
        if (sql.contains(QLatin1String(":k"))) params.insert(QStringLiteral("k"), static_cast<double>(key));
        return test::rowTexts(db, tr, sql, params, test::CellText::Days);
    }

    /// The account rows a cash or bank row posted, in key order.
    QStringList ledger(const QString& kind, qint64 key)
    {
        // Selects by source kind and key together, so a cash row and a bank row with the same
        // number are not mixed up. The order by kayitno puts the main account row before its
        // opposite row, as the expected lists have it.
        return test::rowTexts(db, tr,
                              QStringLiteral("select islemturu, evrakno, carikod, borc, alacak, parabirimi, d_borc, "
                                             "d_alacak, d_parabirimi, e_borc, e_alacak, e_parabirimi, dovizkuru, "
                                             "ekaciklama, ozelkod1, ozelkod2, evrakdurumu, islemtarihi, vadetarihi "
                                             "from cari_hareket where evrakkayitno = :k and evrakcinsi = :c "
                                             "order by kayitno"),
                              {{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("c"), kind}},
                              test::CellText::Days);
    }

    /// The bank rows a row posted.
    QStringList bankRows(const QString& kind, qint64 key)
    {
        // With kind "KASA" these are the rows a cash row wrote into the bank book; with "BANKA",
        // the counter rows of a bank row. A bank row entered by the user has no evrakkayitno, so
        // it never appears among its own postings.
        return test::rowTexts(db, tr,
                              QStringLiteral("select bankakodu, bankaadi, carikod, islemturu, islemcinsi, evrakno, "
                                             "tutar, giris, cikis, parabirimi, ozelkod1, evrakturu, vadetarihi "
                                             "from banka where evrakkayitno = :k and evrakcinsi = :c order by kayitno"),
                              {{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("c"), kind}},
                              test::CellText::Days);
    }

    /// The cash rows a bank row posted.
    QStringList cashRows(qint64 key)
    {
        // The filter on evrakturu 'BANKA' leaves out rows entered in the cash book itself, which
        // carry 'KASA' there.
        return test::rowTexts(
            db, tr,
            QStringLiteral("select kasaadi, kasakodu, evrakno, carikod, islemturu, islemcinsi, tutar, "
                           "gelir, gider, parabirimi, dovizkuru from kasa where evrakkayitno = :k "
                           "and evrakturu = 'BANKA' order by kayitno"),
            {{QStringLiteral("k"), static_cast<double>(key)}}, test::CellText::Days);
    }

    QStringList table(const QString& name)
    {
        // The table name is put into the text because SQL parameters can stand for values only.
        // Ordering by the first column keeps two snapshots of the same data comparable.
        return test::rowTexts(db, tr, QStringLiteral("select * from %1 order by 1").arg(name));
    }

    // Snapshot for the tests that must leave nothing behind. Besides the books it takes in the
    // vouchers and the customer and bank cards, so a cached total that was not put back counts as
    // a difference too.
    QStringList everything()
    {
        QStringList out;
        // The tables are read in a fixed order into one flat list, so equal lists mean equal
        // contents table by table. A table that may change during a save has to be named here to
        // be covered.
        for (const char* t : {"kasa", "banka", "cari_hareket", "gmuhasebe1", "firmalar", "bankalar"})
            out << table(QString::fromLatin1(t));
        return out;
    }

    CashRecord saveCash(const CashBookRow& row)
    {
        // Key 0 with an empty source marks a new row of the cash book. The save writes the key it
        // gave into the record, and the tests use it to find the postings or to save the same row
        // again.
        CashRecord r{0, {}, row};
        cash.save(r);
        return r;
    }

    BankRecord saveBank(const BankBookRow& row, const BankSaveOptions& o = {})
    {
        // Works as saveCash does. With the default options no box is chosen, no exchange is meant
        // and no voucher is asked for.
        BankRecord r{0, {}, row};
        bank.save(r, o);
        return r;
    }

    void addBankAccount(const QString& code, const QString& name, const QString& currency = QStringLiteral("TL"))
    {
        // A card is needed only where a test checks the bank's totals; several transfer cases post
        // to B1 and B2 without any card.
        test::insertRow(db, QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("BANKAKODU"), code},
                         {QStringLiteral("BANKAADI"), name},
                         {QStringLiteral("HESAPTURU"), currency}});
    }

    void addChartAccount(const QString& code, const QString& name)
    {
        // The main account is the first three characters of the code: "100.01" goes under "100",
        // while "646" is its own main account.
        test::insertRow(db, QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHESAPPLANI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUHASEBEKODU"), code},
                         {QStringLiteral("HESAPADI"), name},
                         {QStringLiteral("ANAHESAPKODU"), code.left(3)}});
    }

    /// A test trigger that makes the next insert into the table fail.
    void failOnNextInsert(const QString& tableName)
    {
        // The exception is committed before the trigger is created, because the trigger's body
        // refers to it by name. The trigger is not dropped afterwards, so each later insert into
        // the table fails as well, and cashSaveFailingHalfway uses that for its second save.
        db.executeImmediate(tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
        tr.commitWrites();
        db.executeImmediate(tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR %1 BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END")
                                    .arg(tableName));
        tr.commitWrites();
    }
};

// Expected rows are written before the key is known, so they hold "{key}" where the posting puts
// it: for key 5, "K-{key}" becomes "K-5". Joining the rows into one string makes a failed
// comparison print them all instead of the first differing element.
QString withKey(QStringList rows, qint64 key)
{
    return rows.join(QLatin1Char('\n')).replace(QStringLiteral("{key}"), QString::number(key));
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test but fills
// the table for the slot of the same name, which then runs once per table row, so the two names
// must be kept in step.
class TestCashBankRules : public QObject {
    Q_OBJECT
private slots:
    void cashiersPostingToOneAccountAtOnce_areNeverRefused();
    void boxOfMoneyWithoutAChoice_isKeptInItsCurrency_data();
    void boxOfMoneyWithoutAChoice_isKeptInItsCurrency();
    void cashIncomeInUsd_postsTheCreditAndItsOppositeRow();
    void cashPostings_data();
    void cashPostings();
    void cashRowChangedToAnotherMeans_keepsNoOldPostings();
    void cashDelete_removesTheRowWithItsPostingsAndVoucher();
    void cashSaveFailingHalfway_leavesNothing();
    void cashRowOfAnotherSource_isRefused();
    void exchange_savesTheExpenseAndTheIncomeInTheTargetBox();
    void transferBetweenBoxes_movesTheAmountWithoutAccountRows();
    void transferEnteredAsIncome_stillLeavesTheSourceBox();
    void twoRowKinds_writeTheirVouchersWithTheirRowsOrNothing();
    void voucherRefused_savesNeitherTheCashNorTheBankRow();

    void bankPostings_data();
    void bankPostings();
    void bankToCashWithCancelledBoxPicker_keepsTheOldCashRow();
    void bankSavedAgain_neverDoublesItsRowsAndKeepsTheCards();
    void bankDelete_removesCounterCashAndAccountRows();

    void sitePosting_takesTheSideFromTheDirection_data();
    void sitePosting_takesTheSideFromTheDirection();
};

void TestCashBankRules::cashIncomeInUsd_postsTheCreditAndItsOppositeRow()
{
    Books b;
    CashBookRow row = cashRow(words::kGelir, 100, QStringLiteral("USD"));
    row.karsihesap = QStringLiteral("E");
    // The key is drawn before the save here, instead of passing 0 as the other tests do. The save
    // has to accept such a record, and its result must name the same key as the record.
    CashRecord r{b.cash.newKey(), {}, row};
    const CashSaveResult saved = b.cash.save(r);
    QCOMPARE(saved.kayitno, r.kayitno);

    // The row stores its value in three currencies: 100 USD × 30 = 3000 TL, 100 USD as entered,
    // and 3000 / 32 = 93.75 EURO. It was entered in the cash book itself, so evrakturu is KASA and
    // evrakkayitno stays null.
    QCOMPARE(b.rows(QStringLiteral("select evrakturu, evrakkayitno, gelir, gider, usdkuru, eurokuru, tltutari, "
                                   "dolartutari, eurotutari, kullanici, degistirmetarihi from kasa where kayitno = :k"),
                    r.kayitno),
             QStringList{"KASA|<null>|100.00|0.00|30.00|32.00|3000.00|100.00|93.75|ali|2026-03-14"});
    // The receipt credits the customer with 100 USD and carries the USD and EURO equivalents. The
    // opposite row debits the same 100 USD, so the customer's USD balance does not move; it has no
    // equivalents, and the special code sits in ozelkod2 only.
    const QStringList expected{
        "Nakit|E-7|C1|0.00|100.00|USD|0.00|100.00|USD|0.00|93.75|EURO|30.00|Ö1|Ö1|KASA MEHMET|Gelir|2026-03-14|"
        "2026-03-14",
        "C.Hareket|E-7|C1|100.00|0.00|USD|<null>|<null>|<null>|<null>|<null>|<null>|30.00|<null>|<null>|Ö1|<null>|"
        "2026-03-14|2026-03-14"};
    QCOMPARE(b.ledger(QStringLiteral("KASA"), r.kayitno), expected);

    // Saved again: the same two rows, never four.
    b.cash.save(r);
    QCOMPARE(b.ledger(QStringLiteral("KASA"), r.kayitno), expected);
    // The second save has to update the cash row under its key; a second line here would mean that
    // it inserted a new one.
    QCOMPARE(b.table(QStringLiteral("kasa")).size(), 1);
    // Only TL rows make the cached balance; the card carries what its ledger gives.
    QCOMPARE(test::cacheMismatch(b.db, kCompany, QStringLiteral("C1")), QString());
}

// Each case lists changes to a 100 TL receipt from customer C1, then the account rows and the bank
// rows that the saved row must post. An empty list means that nothing may be posted there, which
// is checked just as strictly.
void TestCashBankRules::cashPostings_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("bank");

    // The transaction date and due date that end each ledger line. For a cash row both are the
    // same day. In the first case the EURO value is 100 / 32 = 3.125, shown as 3.13, while the
    // missing USD rate leaves its columns and dovizkuru null.
    const QString date = QStringLiteral("2026-03-14|2026-03-14");
    // A rate not given values nothing at 1: the USD columns stay empty.
    QTest::newRow("TL income without a USD rate: no USD value")
        << "kind=Gelir;amount=100;usd=0"
        << QStringList{"Nakit|E-7|C1|0.00|100.00|TL|<null>|<null>|<null>|0.00|3.13|EURO|<null>|Ö1|Ö1|KASA MEHMET|"
                       "Gelir|" +
                       date}
        << QStringList{};
    // With a second amount the account is posted in the second currency, 3000 TL, and the original
    // 100 USD moves to the equivalent columns. The extra description then reads FARKLI PARA BIRIMI
    // instead of the special code.
    QTest::newRow("USD expense posted in its second currency")
        << "kind=Gider;amount=100;currency=USD;second=3000;currency2=TL"
        << QStringList{"Nakit|E-7|C1|3000.00|0.00|TL|100.00|0.00|USD|93.75|0.00|EURO|30.00|FARKLI PARA BIRIMI|Ö1|"
                       "KASA MEHMET|Gider|" +
                       date}
        << QStringList{};
    // The two rows are in different currencies here: the main row credits 3000 TL, and the
    // opposite row debits the 100 USD actually entered.
    QTest::newRow("second currency with an opposite row: the opposite in the first")
        << "kind=Gelir;amount=100;currency=USD;second=3000;currency2=TL;karsihesap=E"
        << QStringList{"Nakit|E-7|C1|0.00|3000.00|TL|0.00|100.00|USD|0.00|93.75|EURO|30.00|FARKLI PARA BIRIMI|Ö1|"
                       "KASA MEHMET|Gelir|" +
                           date,
                       "C.Hareket|E-7|C1|100.00|0.00|USD|<null>|<null>|<null>|<null>|<null>|<null>|30.00|<null>|"
                       "<null>|Ö1|<null>|" +
                           date}
        << QStringList{};
    // The number is built from the row's own key, so the key must be known before the account row
    // is written. The amount 64 gives 64 / 30 = 2.13 USD and exactly 64 / 32 = 2.00 EURO.
    QTest::newRow("no number: K- and the key")
        << "kind=Gelir;amount=64;evrakno="
        << QStringList{"Nakit|K-{key}|C1|0.00|64.00|TL|0.00|2.13|USD|0.00|2.00|EURO|30.00|Ö1|Ö1|KASA MEHMET|Gelir|" +
                       date}
        << QStringList{};
    // 10 EURO are 320 TL, and 320 / 30 = 10.67 USD. The dovizkuru column takes the rate of the
    // row's own currency, so it shows 32 here and not 30.
    QTest::newRow("EURO expense: the EURO rate")
        << "kind=Gider;amount=10;currency=EURO"
        << QStringList{"Nakit|E-7|C1|10.00|0.00|EURO|10.67|0.00|USD|10.00|0.00|EURO|32.00|Ö1|Ö1|KASA MEHMET|Gider|" +
                       date}
        << QStringList{};
    // Opening, closing and carrying forward a box concern the box alone. The opposite row is asked
    // for in these cases to show that the means decides first.
    for (const char* means : {"DEVİR", "KASA ACMA", "KASA KAPAMA"})
        QTest::newRow(qPrintable(QStringLiteral("means %1 posts nothing").arg(QString::fromUtf8(means))))
            << QStringLiteral("kind=Gelir;karsihesap=E;amount=50;means=") + QString::fromUtf8(means) << QStringList{}
            << QStringList{};
    // The code MASRAF stands in the account field but names no customer, so even the opposite row
    // that "E" asks for is not written.
    QTest::newRow("expense without an account posts nothing")
        << "kind=Gider;amount=50;karsihesap=E;carikod=MASRAF;cariunvan=MASRAFLAR" << QStringList{} << QStringList{};
    // Money that comes into the box from the bank leaves the bank, so an income here is a Çıkış
    // there. The bank row names the box code 100.01 as its account and takes the number C- and the
    // key, although the cash row has the number E-7.
    QTest::newRow("opposite row only for the means Nakit")
        << "kind=Gelir;amount=500;means=Banka;karsihesap=E;carikod=B1;cariunvan=AKBANK" << QStringList{}
        << QStringList{"B1|AKBANK|100.01|Çıkış|Nakit|C-{key}|500.00|0.00|500.00|TL|<null>|<null>|2026-03-14"};
    // The mirror of the case above: what the box pays out, the bank takes in, in giris instead of
    // cikis.
    QTest::newRow("cash expense by bank: the bank receives it")
        << "kind=Gider;amount=500;means=Banka;carikod=B1;cariunvan=AKBANK" << QStringList{}
        << QStringList{"B1|AKBANK|100.01|Giriş|Nakit|C-{key}|500.00|500.00|0.00|TL|<null>|<null>|2026-03-14"};
    // As with the account rows, a second amount wins: the bank moves 3000 TL and not 100 USD.
    QTest::newRow("cash by bank in its second currency")
        << "kind=Gelir;amount=100;currency=USD;second=3000;currency2=TL;means=Banka;carikod=B1;cariunvan=AKBANK"
        << QStringList{}
        << QStringList{"B1|AKBANK|100.01|Çıkış|Nakit|C-{key}|3000.00|0.00|3000.00|TL|<null>|<null>|2026-03-14"};
}

void TestCashBankRules::cashPostings()
{
    QFETCH(QString, changes);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, bank);
    Books b;
    // Each case starts from the same income of 100 TL, so its text needs to name only what
    // differs.
    CashBookRow row = cashRow(words::kGelir, 100);
    change(row, changes);
    const CashRecord r = b.saveCash(row);
    QCOMPARE(b.ledger(QStringLiteral("KASA"), r.kayitno).join(QLatin1Char('\n')), withKey(ledger, r.kayitno));
    QCOMPARE(b.bankRows(QStringLiteral("KASA"), r.kayitno).join(QLatin1Char('\n')), withKey(bank, r.kayitno));
    // The postings go to the other books. Whatever the case, the cash book itself gets the saved
    // row and no other.
    QCOMPARE(b.table(QStringLiteral("kasa")).size(), 1);
    // An empty text means that the totals kept on the customer's card agree with its ledger rows.
    // This holds for the cases that post nothing as well.
    QCOMPARE(test::cacheMismatch(b.db, kCompany, QStringLiteral("C1")), QString());
}

// One cash row is saved four times under the same key, each time with another account or means.
// After each save only the postings that fit the row's present state may exist, so a save has to
// remove the old ones before or while it writes the new.
void TestCashBankRules::cashRowChangedToAnotherMeans_keepsNoOldPostings()
{
    Books b;
    CashBookRow row = cashRow(words::kGelir, 250);
    row.karsihesap = QStringLiteral("E");
    CashRecord r = b.saveCash(row);
    QCOMPARE(b.ledger(QStringLiteral("KASA"), r.kayitno).size(), 2);

    // Only the account changes. Both rows have to follow it to C2, where a credit of 250 and the
    // opposite debit of 250 give a balance of 0 with the state S.
    r.row.carikod = QStringLiteral("C2");
    b.cash.save(r);
    QCOMPARE(b.ledger(QStringLiteral("KASA"), r.kayitno).size(), 2);
    // The account the row left is refreshed too: no balance stays behind on it.
    QCOMPARE(b.rows(QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar order by carikod")),
             (QStringList{"C1|0.00|0.00|0.00|S", "C2|250.00|250.00|0.00|S"}));

    // When the means becomes the bank, carikod holds a bank code instead of a customer. Both
    // account rows have to go, and a single bank row takes their place.
    r.row.islemcinsi = words::kBanka;
    r.row.carikod = QStringLiteral("B1");
    b.cash.save(r);
    QVERIFY(b.ledger(QStringLiteral("KASA"), r.kayitno).isEmpty());
    QCOMPARE(b.bankRows(QStringLiteral("KASA"), r.kayitno).size(), 1);

    // Carrying forward posts nowhere, so this step proves that the bank row from the save before
    // is cleared as well.
    r.row.islemcinsi = words::kDevir;
    b.cash.save(r);
    QVERIFY(b.ledger(QStringLiteral("KASA"), r.kayitno).isEmpty());
    QVERIFY(b.bankRows(QStringLiteral("KASA"), r.kayitno).isEmpty());
    // C2 is the last customer the row was posted to, so its card would show a total left behind.
    QCOMPARE(test::cacheMismatch(b.db, kCompany, QStringLiteral("C2")), QString());
}

void TestCashBankRules::cashDelete_removesTheRowWithItsPostingsAndVoucher()
{
    Books b;
    // The voucher below posts to the box's code and to the row's counter account, and both must be
    // in the chart or it is refused.
    b.addChartAccount(QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA"));
    b.addChartAccount(QStringLiteral("120.01"), QStringLiteral("ALICILAR"));
    // Rows of other documents stay: another cash row and a bank row of the cash book's link key.
    const CashRecord other = b.saveCash(cashRow(words::kGider, 40));
    // Taken after the other cash row was saved, so the final comparison proves two things: the
    // delete removes all that belongs to its own row, and it leaves the other row and its postings
    // alone.
    const QStringList before = b.everything();

    CashBookRow row = cashRow(words::kGelir, 300);
    row.karsihesap = QStringLiteral("E");
    const CashRecord r = b.saveCash(row);
    MoneyVoucher(b.db, b.tr, b.ctx).writeCash(r.kayitno, r.row);
    // Guards the test itself: without a real change here, the comparison after the delete would
    // prove nothing.
    QVERIFY(b.everything() != before);

    b.cash.remove(r.kayitno);
    // The voucher was written by a separate call and not by the save, yet removing the cash row
    // has to take it away too.
    QCOMPARE(b.everything(), before);
    QCOMPARE(test::cacheMismatch(b.db, kCompany, QStringLiteral("C1")), QString());
    QVERIFY(other.kayitno != r.kayitno);
}

void TestCashBankRules::cashSaveFailingHalfway_leavesNothing()
{
    // The opposite row fails after the cash row and the main account row are written.
    Books b;
    // Saved before the trigger exists, so that the second half of the test has a complete row with
    // postings to protect.
    const CashRecord first = b.saveCash(cashRow(words::kGelir, 10));
    const QStringList before = b.everything();
    b.failOnNextInsert(QStringLiteral("CARI_HAREKET"));

    CashBookRow row = cashRow(words::kGelir, 500);
    row.karsihesap = QStringLiteral("E");
    CashRecord r{0, {}, row};
    // The database error must reach the caller, since the window has to learn that nothing was
    // saved. The comparison that follows shows that the cash row was undone together with its
    // postings.
    QVERIFY_THROWS_EXCEPTION(DbError, b.cash.save(r));
    QCOMPARE(b.everything(), before);

    // A saved row changed and failing keeps its old values and postings.
    CashRecord again = first;
    // This is the update path, which replaces postings that already exist. When writing the new
    // ones fails, the old ones and the old amount of 10 must be there again, and the customer's
    // card must match them.
    again.row.tutar = 999;
    QVERIFY_THROWS_EXCEPTION(DbError, b.cash.save(again));
    QCOMPARE(b.everything(), before);
}

void TestCashBankRules::cashRowOfAnotherSource_isRefused()
{
    Books b;
    // The middle part of the record names the source document, here "FTR" with key 9. Such a row
    // belongs to that document, so the cash book refuses to save it and throws before any cash row
    // remains.
    CashRecord invoiceRow{0, {kCompany, QStringLiteral("FTR"), 9}, cashRow(words::kGelir, 10)};
    QVERIFY_THROWS_EXCEPTION(BookPostingError, b.cash.save(invoiceRow));
    QVERIFY(b.table(QStringLiteral("kasa")).isEmpty());
}

void TestCashBankRules::exchange_savesTheExpenseAndTheIncomeInTheTargetBox()
{
    // 100 TL into USD at 40: an expense of 100 TL from the box and an income of 2,5 USD in "KASAUSD".
    Books b;
    CashBookRow row = cashRow(words::kGider, 100);
    // The marker in the account fields says that the other side is a box and not a customer, which
    // is why neither row of an exchange posts to the account ledger.
    row.carikod = words::kKasaMarker;
    row.cariunvan = words::kKasaMarker;
    row.dovizkuru = 40;
    row.doviztutari = 2.5;
    row.parabirimi2 = QStringLiteral("USD");
    CashRecord first{0, {}, row};
    // The call saves both rows, fills the key of the record passed in, and returns the second
    // record.
    const CashRecord second = b.cash.saveExchange(first);
    // The second row is the first one turned round: 2.50 USD with 100 TL as its second amount, at
    // the same rate of 40. Its box name is the first box's name followed by the target currency,
    // KASA and USD.
    QCOMPARE(b.rows(QStringLiteral("select kasaadi, evrakno, carikod, islemturu, tutar, gelir, gider, parabirimi, "
                                   "parabirimi2, doviztutari, dovizkuru, islemtarihi, evrakturu, kullanici from kasa "
                                   "order by kayitno")),
             (QStringList{"KASA|E-7|KASA|Gider|100.00|0.00|100.00|TL|USD|2.50|40.00|2026-03-14|KASA|ali",
                          "KASAUSD|E-7|KASA|Gelir|2.50|2.50|0.00|USD|TL|100.00|40.00|2026-03-14|KASA|ali"}));
    QVERIFY(second.kayitno > first.kayitno);
    QVERIFY(b.ledger(QStringLiteral("KASA"), second.kayitno).isEmpty());
}

void TestCashBankRules::transferBetweenBoxes_movesTheAmountWithoutAccountRows()
{
    Books b;
    CashRecord source{0, {}, cashRow(words::kGider, 75)};
    // The choice names the target box by code and name and leaves its currency empty; the target
    // row then takes the currency of the source row, TL.
    const CashRecord target = b.cash.saveTransfer(source, {QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}});
    // Each row names its own box in the account fields. The customer C1 that cashRow filled in is
    // overwritten, so the transfer cannot reach a customer's ledger.
    QCOMPARE(
        b.rows(QStringLiteral("select kasakodu, kasaadi, carikod, cariunvan, islemturu, gelir, gider, "
                              "parabirimi from kasa order by kayitno")),
        (QStringList{"100.01|KASA|100.01|KASA|Gider|0.00|75.00|TL", "100.02|ŞUBE|100.02|ŞUBE|Gelir|75.00|0.00|TL"}));
    QVERIFY(b.table(QStringLiteral("cari_hareket")).isEmpty());
    QVERIFY(target.kayitno != source.kayitno);
}

void TestCashBankRules::transferEnteredAsIncome_stillLeavesTheSourceBox()
{
    // The row entered is always the one leaving its box: an income there
    // would have raised both boxes.
    Books b;
    CashRecord source{0, {}, cashRow(words::kGelir, 75)};
    b.cash.saveTransfer(source, {QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}});
    // One box loses exactly what the other gains, so the boxes together hold the same amount as
    // before the transfer.
    QCOMPARE(b.rows(QStringLiteral("select kasakodu, sum(gelir) - sum(gider) from kasa group by kasakodu")),
             (QStringList{"100.01|-75.00", "100.02|75.00"}));
}

void TestCashBankRules::twoRowKinds_writeTheirVouchersWithTheirRowsOrNothing()
{
    Books b;
    // Every code that a voucher line will use has to be in the chart: the three boxes, and 646 as
    // the counter account of the exchange.
    for (const auto& [code, name] : {std::pair{"100.01", "Merkez Kasa"}, std::pair{"100.02", "Şube Kasa"},
                                     std::pair{"100.03", "Döviz Kasa"}, std::pair{"646", "Kambiyo Karları"}})
        b.addChartAccount(QString::fromUtf8(code), QString::fromUtf8(name));
    // This card gives the exchange's target box, KASAUSD, its ledger code. The exchange row itself
    // knows only the currency it buys, so the voucher depends on the card.
    test::insertRow(b.db, QStringLiteral("KASALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASALAR"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KASAKODU"), QStringLiteral("100.03")},
                     {QStringLiteral("KASAADI"), QStringLiteral("KASAUSD")},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}});
    // Lists the lines of one cash row's voucher in their order. The cast makes the line number
    // print as a plain integer, as the expected texts have it.
    const QString lines = QStringLiteral(
        "select cast(evraksirano as integer), hesapkodu, borc, alacak, fisturu, kasakodu from gmuhasebe1 where "
        "evrakturu = 'KASA' and "
        "evrakkayitno = :k order by evraksirano");

    // A transfer is one movement with one voucher, under the source row: the
    // source box credited, the destination box debited.
    CashRecord source{0, {}, cashRow(words::kGider, 75)};
    // The last argument asks for the voucher to be written together with the rows.
    const CashRecord target = b.cash.saveTransfer(source, {QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}}, true);
    QCOMPARE(b.rows(lines, source.kayitno),
             (QStringList{"1|100.01|0.00|75.00|TEDİYE|100.01", "2|100.02|75.00|0.00|TEDİYE|100.01"}));
    // A second voucher under the target row would book the same 75 TL twice.
    QVERIFY(b.rows(lines, target.kayitno).isEmpty());

    // An exchange: the expense leaves the box, the income enters the target
    // box on its card's code, both against the first row's counter account.
    CashBookRow row = cashRow(words::kGider, 100);
    row.carikod = words::kKasaMarker;
    row.cariunvan = words::kKasaMarker;
    // Both vouchers of the exchange post against this account. The first debits it with 100 TL and
    // the second credits it with 100 TL, so it ends at zero.
    row.muhasebekodu = QStringLiteral("646");
    row.dovizkuru = 40;
    row.doviztutari = 2.5;
    row.parabirimi2 = QStringLiteral("USD");
    CashRecord first{0, {}, row};
    const CashRecord second = b.cash.saveExchange(first, true);
    // The first voucher is an ordinary payment: the box is credited with the 100 TL that left it,
    // and the counter account is debited.
    QCOMPARE(b.rows(lines, first.kayitno),
             (QStringList{"1|100.01|0.00|100.00|TEDİYE|100.01", "2|646|100.00|0.00|TEDİYE|100.01"}));
    // The ledger is in TL: the 2,50 USD bought are posted at the exchange's rate of 40.
    QCOMPARE(b.rows(lines, second.kayitno),
             (QStringList{"1|100.03|100.00|0.00|TAHSİL|100.03", "2|646|0.00|100.00|TAHSİL|100.03"}));
    // The second row names the code of the box it went into, and no ledger code of its own.
    QCOMPARE(b.rows(QStringLiteral("select kasakodu, muhasebekodu from kasa where kayitno = :k"), second.kayitno),
             QStringList{"100.03|<null>"});

    // A target box with no ledger code refuses the exchange's voucher: neither row stays.
    Query::exec(b.db, b.tr, QStringLiteral("update kasalar set kasakodu = null"));
    // Committed on its own, so that undoing the refused exchange cannot bring the code back, and
    // the snapshot taken next already contains the change.
    b.tr.commitWrites();
    const QStringList before = b.everything();
    // A new record with key 0, because the earlier one now holds the key of a saved row and would
    // be treated as a change to it.
    CashRecord again{0, {}, row};
    // Only the second voucher lacks a code, yet the expense row and its voucher must go too. The
    // snapshot includes the voucher table, so a leftover first voucher would be seen.
    QVERIFY_THROWS_EXCEPTION(ledger::VoucherError, b.cash.saveExchange(again, true));
    QCOMPARE(b.everything(), before);
}

void TestCashBankRules::voucherRefused_savesNeitherTheCashNorTheBankRow()
{
    // The counter account is not in the chart: the voucher is refused, and
    // with it the row, its account rows and its bank or cash rows.
    Books b;
    // The codes of the box and the bank are present, and only the counter account 120.01 is
    // absent. The refusal therefore comes from that one account in both saves.
    b.addChartAccount(QStringLiteral("100.01"), QStringLiteral("Merkez Kasa"));
    b.addChartAccount(QStringLiteral("B1"), QStringLiteral("Akbank"));
    b.addBankAccount(QStringLiteral("B1"), QStringLiteral("AKBANK"));
    const QStringList before = b.everything();
    CashRecord cash{0, {}, cashRow(words::kGelir, 100)};
    QVERIFY_THROWS_EXCEPTION(ledger::VoucherError, b.cash.save(cash, true));
    QCOMPARE(b.everything(), before);
    BankRecord bank{0, {}, bankRow(words::kGiris, 100)};
    BankSaveOptions voucher;
    // The cash save takes the voucher wish as an argument, the bank save as a field of its
    // options.
    voucher.voucher = true;
    QVERIFY_THROWS_EXCEPTION(ledger::VoucherError, b.bank.save(bank, voucher));
    QCOMPARE(b.everything(), before);

    // With the account in the chart both save, each with its two lines.
    b.addChartAccount(QStringLiteral("120.01"), QStringLiteral("Alıcılar"));
    CashRecord cashAgain{0, {}, cashRow(words::kGelir, 100)};
    b.cash.save(cashAgain, true);
    BankRecord bankAgain{0, {}, bankRow(words::kGiris, 100)};
    b.bank.save(bankAgain, voucher);
    // Two lines per voucher, one for the box or bank and one for the counter account. The count
    // also shows that the refused attempts left no lines.
    QCOMPARE(b.rows(QStringLiteral("select evrakturu, count(*) from gmuhasebe1 group by evrakturu")),
             (QStringList{"BANKA|2", "KASA|2"}));
}

// Works like the cash table, with two differences: a flag tells the save that the row is an
// exchange, and separate columns list the cash rows and the counter rows in the bank book.
void TestCashBankRules::bankPostings_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QStringList>("counter");

    // A bank row keeps its own due date in the account ledger, ten days after the transaction as
    // bankRow sets it.
    const QString dates = QStringLiteral("2026-03-14|2026-03-24");
    // The empty number becomes B- and the key. The equivalents of 500 TL are 500 / 30 = 16.67 USD
    // and 500 / 32 = 15.63 EURO, and the extra description names the bank.
    QTest::newRow("incoming transfer from an account")
        << "kind=Giriş;amount=500;evrakno=" << false
        << QStringList{"Havale|B-{key}|C1|0.00|500.00|TL|0.00|16.67|USD|0.00|15.63|EURO|30.00|AKBANK|<null>|Ö1|"
                       "<null>|" +
                       dates}
        << QStringList{} << QStringList{};
    // Here the opposite row carries the equivalents on the swapped side, whereas the opposite row
    // of a cash receipt leaves them null.
    QTest::newRow("incoming transfer with its opposite row, equivalents flipped too")
        << "kind=Giriş;amount=500;karsihesap=E" << false
        << QStringList{"Havale|E-7|C1|0.00|500.00|TL|0.00|16.67|USD|0.00|15.63|EURO|30.00|AKBANK|<null>|Ö1|<null>|" +
                           dates,
                       "C.Hareket|E-7|C1|500.00|0.00|TL|16.67|0.00|USD|15.63|0.00|EURO|30.00|AKBANK|<null>|<null>|"
                       "<null>|" +
                           dates}
        << QStringList{} << QStringList{};
    // Same rule as in the cash book: the account is debited with the 3000 TL of the second amount,
    // and the 100 USD become the equivalent.
    QTest::newRow("outgoing transfer in its second currency")
        << "kind=Çıkış;amount=100;currency=USD;second=3000;currency2=TL" << false
        << QStringList{"Havale|E-7|C1|3000.00|0.00|TL|100.00|0.00|USD|93.75|0.00|EURO|30.00|AKBANK|<null>|Ö1|"
                       "<null>|" +
                       dates}
        << QStringList{} << QStringList{};
    // What leaves the bank enters the box, so the cash row is a Gelir of 200. It keeps the
    // currency of the bank row, EURO, although the chosen box is passed with USD, and its number
    // is the bare key.
    QTest::newRow("withdrawal into a box: no account row, even the opposite one asked for")
        << "kind=Çıkış;amount=200;currency=EURO;means=Kasaya;karsihesap=E;carikod=100.02;cariunvan=ŞUBE" << false
        << QStringList{} << QStringList{"ŞUBE|100.02|{key}|B1|Gelir|Banka|200.00|200.00|0.00|EURO|1.00"}
        << QStringList{};
    // The row's account fields name the bank here, so the box 100.02 can only come from the choice
    // passed with the save.
    QTest::newRow("money paid in from a box leaves the box")
        << "kind=Giriş;amount=200;means=Kasaya;carikod=B1;cariunvan=AKBANK" << false << QStringList{}
        << QStringList{"ŞUBE|100.02|{key}|B1|Gider|Banka|200.00|0.00|200.00|TL|1.00"} << QStringList{};
    // The counter row belongs to B2 and names B1 as its account. Its due date is the transaction
    // date, not the later due date of the row it comes from.
    QTest::newRow("transfer from A to B: the counter row enters B")
        << "kind=Çıkış;amount=500;means=Banka;carikod=B2;cariunvan=GARANTİ" << false << QStringList{} << QStringList{}
        << QStringList{"B2|GARANTİ|B1|Giriş|Nakit|{key}|500.00|500.00|0.00|TL|PARA BOZMA|BANKA|2026-03-14"};
    // With the exchange flag set, B1 gives 100 USD and B2 receives 3000 TL.
    QTest::newRow("exchange: the counter row carries the second amount")
        << "kind=Çıkış;amount=100;currency=USD;second=3000;currency2=TL;means=Banka;carikod=B2;cariunvan=GARANTİ"
        << true << QStringList{} << QStringList{}
        << QStringList{"B2|GARANTİ|B1|Giriş|Nakit|{key}|3000.00|3000.00|0.00|TL|PARA BOZMA|BANKA|2026-03-14"};
    QTest::newRow("carried forward posts nothing")
        << "kind=Giriş;amount=500;means=DEVİR" << false << QStringList{} << QStringList{} << QStringList{};
}

void TestCashBankRules::bankPostings()
{
    QFETCH(QString, changes);
    QFETCH(bool, exchange);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, cash);
    QFETCH(QStringList, counter);
    Books b;
    BankBookRow row = bankRow(words::kGiris, 100);
    // bankRow leaves the number empty, so it is set here; only the case that clears it again tests
    // the number made from the key.
    row.evrakno = QStringLiteral("E-7");
    change(row, changes);
    // The same box choice goes with every case, also those that have nothing to do with a box. The
    // expected lists show that it has an effect only when the means is Kasaya.
    const BankRecord r =
        b.saveBank(row, {BoxChoice{QStringLiteral("100.02"), QStringLiteral("ŞUBE"), QStringLiteral("USD")}, exchange});
    QCOMPARE(b.ledger(QStringLiteral("BANKA"), r.kayitno).join(QLatin1Char('\n')), withKey(ledger, r.kayitno));
    QCOMPARE(b.cashRows(r.kayitno).join(QLatin1Char('\n')), withKey(cash, r.kayitno));
    // The bank row under test has no document key and so cannot match this query; what it returns
    // are counter rows only.
    QCOMPARE(b.bankRows(QStringLiteral("BANKA"), r.kayitno).join(QLatin1Char('\n')), withKey(counter, r.kayitno));
    // The row itself carries its own kind and no document key.
    QCOMPARE(
        b.rows(QStringLiteral("select evrakcinsi, evrakturu, evrakkayitno from banka where kayitno = :k"), r.kayitno),
        QStringList{"BANKA|BANKA|<null>"});
}

void TestCashBankRules::bankToCashWithCancelledBoxPicker_keepsTheOldCashRow()
{
    Books b;
    BankBookRow row = bankRow(words::kCikis, 200, QStringLiteral("TL"), words::kKasaya);
    // The first save has a chosen box, so a cash row in 100.02 exists before the picker is
    // cancelled.
    BankRecord r = b.saveBank(row, {BoxChoice{QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}}, false});
    const QStringList cash = b.cashRows(r.kayitno);
    QCOMPARE(cash.size(), 1);

    r.row.aciklama = QStringLiteral("Düzeltme");
    // Empty options are what a cancelled picker leaves. Without a new choice the save must keep
    // the box already booked; dropping the cash row would lose the money that left the bank.
    b.bank.save(r, {});
    QCOMPARE(b.cashRows(r.kayitno), cash);

    // Another means drops the cash row.
    r.row.islemcinsi = words::kDevir;
    // Still no box is chosen, but the reason to have a cash row is gone, so keeping the old one
    // would be wrong here.
    b.bank.save(r, {});
    QVERIFY(b.cashRows(r.kayitno).isEmpty());
}

void TestCashBankRules::bankSavedAgain_neverDoublesItsRowsAndKeepsTheCards()
{
    Books b;
    b.addBankAccount(QStringLiteral("B1"), QStringLiteral("AKBANK"));
    b.addBankAccount(QStringLiteral("B2"), QStringLiteral("GARANTİ"));
    BankBookRow row = bankRow(words::kCikis, 500, QStringLiteral("TL"), words::kBanka);
    row.carikod = QStringLiteral("B2");
    row.cariunvan = QStringLiteral("GARANTİ");
    // A transfer between banks posts no account row by itself. The single ledger row counted below
    // is the opposite row that "E" asks for.
    row.karsihesap = QStringLiteral("E");
    // Saved three times in all under one key. If each save added to what was there, the cards
    // would show 1500 instead of 500.
    BankRecord r = b.saveBank(row);
    b.bank.save(r, {});
    b.bank.save(r, {});
    QCOMPARE(b.bankRows(QStringLiteral("BANKA"), r.kayitno).size(), 1);
    QCOMPARE(b.ledger(QStringLiteral("BANKA"), r.kayitno).size(), 1);
    // The totals on both cards move: B1 shows 500 going out and B2 shows 500 coming in, taken from
    // the row and its counter row.
    QCOMPARE(b.rows(QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu")),
             (QStringList{"B1|0.00|500.00|-500.00", "B2|500.00|0.00|500.00"}));
}

void TestCashBankRules::bankDelete_removesCounterCashAndAccountRows()
{
    Books b;
    b.addBankAccount(QStringLiteral("B1"), QStringLiteral("AKBANK"));
    b.addBankAccount(QStringLiteral("B2"), QStringLiteral("GARANTİ"));
    BankBookRow row = bankRow(words::kCikis, 500, QStringLiteral("TL"), words::kBanka);
    row.carikod = QStringLiteral("B2");
    row.karsihesap = QStringLiteral("E");
    // Between them the two rows create every kind of posting that a bank row has: a counter row at
    // B2 and an account row here, and a cash row from the withdrawal below.
    const BankRecord transfer = b.saveBank(row);
    const BankRecord withdrawal = b.saveBank(bankRow(words::kCikis, 70, QStringLiteral("TL"), words::kKasaya),
                                             {BoxChoice{QStringLiteral("100.01"), QStringLiteral("KASA"), {}}, false});
    b.bank.remove(transfer.kayitno);
    b.bank.remove(withdrawal.kayitno);
    // No row stays behind, and the bank cards' totals are zero again.
    QCOMPARE(b.table(QStringLiteral("banka")), QStringList{});
    QCOMPARE(b.table(QStringLiteral("kasa")), QStringList{});
    QCOMPARE(b.table(QStringLiteral("cari_hareket")), QStringList{});
    // Removing the transfer has to refresh B2 as well, although the removed row itself belonged to
    // B1.
    QCOMPARE(b.rows(QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu")),
             (QStringList{"B1|0.00|0.00|0.00", "B2|0.00|0.00|0.00"}));
}

// Each case pairs a direction with a means. Money coming in, Gelir or Giriş, belongs in alacak;
// money going out, Gider or Çıkış, belongs in borc, with the other side at zero.
void TestCashBankRules::sitePosting_takesTheSideFromTheDirection_data()
{
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("kind");   // ISLEMTURU of the row
    QTest::addColumn<QString>("means");  // ISLEMCINSI of the row
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::newRow("cash income") << false << words::kGelir << words::kNakit << 0.0 << 500.0;
    QTest::newRow("cash expense") << false << words::kGider << words::kNakit << 500.0 << 0.0;
    QTest::newRow("bank inflow in cash") << true << words::kGiris << words::kNakit << 0.0 << 500.0;
    QTest::newRow("bank transfer in") << true << words::kGiris << words::kBanka << 0.0 << 500.0;
    QTest::newRow("bank transfer out") << true << words::kCikis << words::kBanka << 500.0 << 0.0;
    QTest::newRow("bank to the cash box") << true << words::kCikis << words::kKasaya << 500.0 << 0.0;
}

// Every movement that takes money in or out is a movement of the site, on
// the side its direction names, whatever its means.
void TestCashBankRules::sitePosting_takesTheSideFromTheDirection()
{
    // Builds a plain record and checks the values made from it, so no database, transaction or
    // saved row is involved.
    QFETCH(bool, bank);
    QFETCH(QString, kind);
    QFETCH(QString, means);
    QFETCH(double, borc);
    QFETCH(double, alacak);
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    contracts::SiteMovementInputs in;
    if (bank) {
        BankRecord r;
        r.kayitno = 41;
        r.row.islemturu = kind;
        r.row.islemcinsi = means;
        r.row.tutar = 500;
        r.row.carikod = QStringLiteral("C1");
        r.row.cariunvan = QStringLiteral("Müşteri A");
        r.row.bankaadi = QStringLiteral("AKBANK");
        r.row.islemtarihi = day;
        // Set 30 days later, so that the check below can tell the due date from the transaction
        // date.
        r.row.vadetarihi = day.addDays(30);
        in = MoneySitePosting::bank(r);
        QCOMPARE(in.santiye_evrakcinsi, QStringLiteral("BANKA"));
        QCOMPARE(in.santiye_islemturu, QStringLiteral("Havale"));
        QCOMPARE(in.santiye_ekaciklama, QStringLiteral("AKBANK"));
        QCOMPARE(in.santiye_vadetarihi, day.addDays(30));
    } else {
        CashRecord r;
        r.kayitno = 41;
        r.row.islemturu = kind;
        r.row.islemcinsi = means;
        r.row.tutar = 500;
        r.row.carikod = QStringLiteral("C1");
        r.row.cariunvan = QStringLiteral("Müşteri A");
        r.row.islemtarihi = day;
        in = MoneySitePosting::cash(r);
        QCOMPARE(in.santiye_evrakcinsi, QStringLiteral("KASA"));
        QCOMPARE(in.santiye_islemturu, QStringLiteral("Nakit"));
        // A cash record has no due date set, so the movement falls due on the day of the
        // transaction.
        QCOMPARE(in.santiye_vadetarihi, day);
    }
    QCOMPARE(in.santiye_borc, borc);
    QCOMPARE(in.santiye_alacak, alacak);
    // The numeric key 41 is handed over as text.
    QCOMPARE(in.santiye_evrakkayitno, QStringLiteral("41"));
    QCOMPARE(in.santiye_carikod, QStringLiteral("C1"));
    // The test sets no currency and no lock on either record, so TL and "H" are what a movement
    // carries when nothing else is said.
    QCOMPARE(in.santiye_parabirimi, QStringLiteral("TL"));
    QCOMPARE(in.santiye_kilit, QStringLiteral("H"));
}

// Four cashiers posting receipts to one customer at the same moment, each on
// his own connection to the server: about two of three receipts were refused
// with the busy message, since every receipt rewrites the customer's cached
// balance. Every receipt is saved now, and the balance counts them all.
void TestCashBankRules::cashiersPostingToOneAccountAtOnce_areNeverRefused()
{
    // Parallel connections need a running Firebird server. Without its address the test fails with
    // a message instead of passing unnoticed.
    const QString prefix = test::serverPrefix();
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t;
    test::addAccount(t.db(), {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
    const QString path = t.path();
    // The setup connection is closed before the threads attach, so only the cashiers' own
    // connections work on the database. The path is copied first because it is needed for
    // attaching.
    t.db().detach();
    // Gives each caller a Database of its own, attached through the server and with its
    // transaction started. No connection is shared between threads.
    const auto connect = [&] {
        auto db = std::make_unique<Database>();
        db->attach(prefix + path, TestDatabase::params());
        db->defaultTransaction().start();
        return db;
    };
    constexpr int kCashiers = 4;
    constexpr int kEach = 8;
    // The threads report through atomic counters, and the checks run on the main thread once all
    // of them have ended.
    std::atomic<int> ready{0};
    std::atomic<int> busy{0};
    std::atomic<int> failed{0};
    const auto cashier = [&](int n) {
        try {
            auto db = connect();
            CashPosting posting(*db, db->defaultTransaction(), MoneyContext{kCompany, QStringLiteral("ali"), kToday});
            // Counted only after the connection is open. Each thread then waits for the others, so
            // the slow connecting is over and the saves really overlap.
            ++ready;
            while (ready.load() < kCashiers) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // Each cashier uses an amount of his own, 10 to 13, so a lost or doubled receipt
                // changes the sum as well as the count.
                CashRecord r{0, {}, cashRow(words::kGelir, 10 + n)};
                try {
                    posting.save(r);
                } catch (const DbError& e) {
                    // A refusal is counted and the loop goes on with the next receipt. Lock
                    // conflicts are kept apart from other errors, so a failed run shows which of
                    // the two happened.
                    ++(e.isLockConflict() ? busy : failed);
                }
            }
        } catch (...) {
            // A thread that cannot connect must still count as ready, or the others would wait for
            // it without end.
            ++ready;
            ++failed;
        }
    };
    std::vector<std::thread> cashiers;
    for (int n = 0; n < kCashiers; ++n) cashiers.emplace_back(cashier, n);
    // All threads have to be joined before the counters and the table are read.
    for (std::thread& c : cashiers) c.join();
    QCOMPARE(busy.load(), 0);
    QCOMPARE(failed.load(), 0);
    // A new connection sees committed data only, so receipts that were left in an open transaction
    // would be missing from the count.
    auto c = connect();
    // 4 cashiers × 8 receipts = 32 rows, and 8 × (10 + 11 + 12 + 13) = 368 as their total.
    QCOMPARE(test::rowTexts(*c, c->defaultTransaction(), QStringLiteral("select count(*), sum(tutar) from kasa")),
             QStringList{QStringLiteral("%1|%2").arg(kCashiers * kEach).arg(kEach * (10 + 11 + 12 + 13))});
    QCOMPARE(test::cacheMismatch(*c, kCompany, QStringLiteral("C1")), QString());
}

// The expected text is the code and the name of the chosen box. A currency without a box of its
// own, and an empty currency, both fall back to the TL box 100.01.
void TestCashBankRules::boxOfMoneyWithoutAChoice_isKeptInItsCurrency_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("usdBox");  ///< whether the company keeps a USD box
    QTest::addColumn<QString>("box");
    QTest::newRow("TL") << "TL" << true << "100.01|KASA";
    QTest::newRow("no currency named") << "" << true << "100.01|KASA";
    QTest::newRow("USD") << "USD" << true << "100.05|DÖVİZ KASASI";
    QTest::newRow("USD without a USD box") << "USD" << false << "100.01|KASA";
    QTest::newRow("EURO without a EURO box") << "EURO" << true << "100.01|KASA";
}

// The box a document's cash goes into when nobody picked one and its rows name
// none: the default TL box "KASA" took USD money too (transport job and expense
// payments, subcontracting payments, instalment sales, cheques and notes), so
// no box's totals counted it. Money in a currency goes into a box kept in it.
void TestCashBankRules::boxOfMoneyWithoutAChoice_isKeptInItsCurrency()
{
    QFETCH(QString, currency);
    QFETCH(bool, usdBox);
    QFETCH(QString, box);
    Books b;
    // The TL box always exists, since it is the fallback; the USD box is added only when the case
    // asks for it.
    QList<std::pair<const char*, const char*>> boxes{{"100.01", "KASA"}};
    if (usdBox) boxes.append(std::pair{"100.05", "DÖVİZ KASASI"});
    for (const auto& [code, name] : boxes)
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) values "
                                   "(gen_id(AUTOINCKASALAR, 1), :c, :n, :p, :s)"),
                    {{QStringLiteral("c"), QString::fromUtf8(code)},
                     {QStringLiteral("n"), QString::fromUtf8(name)},
                     {QStringLiteral("p"), QString::fromUtf8(code) == QLatin1String("100.01") ? "TL" : "USD"},
                     {QStringLiteral("s"), kCompany}});
    // No box is picked, and no saved row names one for document "FTR" with key 7, so the currency
    // alone decides.
    const BoxChoice chosen = CashBoxes(b.db, b.tr, kCompany).resolve({}, QStringLiteral("FTR"), 7, currency);
    QCOMPARE(chosen.kasakodu + QLatin1Char('|') + chosen.kasaadi, box);
    // A box the user picked is taken whatever the money's currency.
    const BoxChoice picked =
        CashBoxes(b.db, b.tr, kCompany).resolve({QStringLiteral("100.01"), {}, {}}, QStringLiteral("FTR"), 7, currency);
    // Only the code was passed in, so the name must have been filled in from the box's card.
    QCOMPARE(picked.kasaadi, QStringLiteral("KASA"));
}

}  // namespace tst_cashbankrules

// Starts the tests without a graphical application, as none of them opens a window. The class is
// defined in a source file, so the moc output has to be included below for its slots to be found.
NORELSA_TEST_GUILESS_MAIN(tst_cashbankrules, TestCashBankRules)

#include "tst_cashbankrules.moc"
