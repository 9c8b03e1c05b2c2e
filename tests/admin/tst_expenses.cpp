// General expenses: the currency equivalents, the save with its account row,
// the bulk posting into the cash book, over a real database, and the window
// as the main menu opens it.

#include "adminwindows.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "filedialogs.h"
#include "generalexpenses.h"
#include "messages.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "query.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "sheetreader.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_genelmasraflar.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_expenses {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// The common ground of these tests: each one builds its own database, login, message recorder and
// GeneralExpenses object. Some tests call GeneralExpenses directly and read the tables back; the
// others open the real window through ModuleOpener on the same session, so both kinds are judged
// by the same GMASRAFLAR, CARI_HAREKET and KASA rows. Window tests queue their steps on a zero
// timer before the blocking open call, because those steps have to run inside the window's own
// event loop. Members are built in the order declared, and db, tr, session and expenses each rely
// on one above them, so that order must stay.
struct Expenses {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The window tests set the day's rates on this session's ctx. The expenses member below takes
    // no session: it gets its user name as plain text, and save() stamps that text into KULLANICI.
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    GeneralExpenses expenses{db, tr, test::kTestCompany, QStringLiteral("AYSE")};

    // Builds an unsaved expense at 30 TL for a USD and 32 TL for a EURO; the caller saves it.
    // convert() runs last because it reads the amount and the currency set above, so a test that
    // later changes either one has to convert again. 100 USD gives 3000 TL and 93.75 EURO.
    ExpenseRow row(double amount, const QString& currency = QStringLiteral("TL"))
    {
        ExpenseRow r = expenses.newRow({}, 30.0, 32.0);
        r.MASRAFTUTARI = amount;
        r.PARABIRIMI = currency;
        r.CARIKOD = QStringLiteral("C1");
        r.CARIUNVAN = QStringLiteral("KIRTASIYE");
        GeneralExpenses::convert(r);
        return r;
    }
    // Reads the account rows as text, one string a row with cells joined by "|" and an empty cell
    // as "<null>". Ordering by KAYITNO makes the list comparable as a whole, so a surplus row
    // fails a test just as a missing one does. In the Days form amounts carry two decimals
    // (100.00) and dates have no time part.
    QStringList ledgerRows()
    {
        return test::rowTexts(
            db, tr,
            QStringLiteral("select CARIKOD, BORC, ALACAK, PARABIRIMI, ISLEMTURU, EVRAKCINSI, EVRAKNO, "
                           "EKACIKLAMA from CARI_HAREKET order by KAYITNO"),
            {}, test::CellText::Days);
    }
    int count(const QString& sql) { return Query::scalar(db, tr, sql).toInt(); }
};

}  // namespace

class TestExpenses : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void problems_data();
    void problems();
    void save_data();
    void save();
    void save_changeReplacesTheAccountRowAndWidthsHold();
    void save_failingPostingLeavesNothing();
    void remove_takesTheAccountRowAlong();
    void copy_startsUnmarked();
    void bulkCash_totalsUnmarkedRowsOnly();
    void bulkCash_writesTheChosenBoxNotAFixedOne();
    void bulkCash_refusals_data();
    void bulkCash_refusals();
    void menuOpensTheExpenseWindow();
    void foreignExpense_onADayWithoutRates_isRefusedNotStoredAtOne_data();
    void foreignExpense_onADayWithoutRates_isRefusedNotStoredAtOne();
    void menuKeys_runTheirCommands();
    void buttons_nameTheKeysThatRunThem_data();
    void buttons_nameTheKeysThatRunThem();
    void expenseWithoutARate_showsKurYokNotZero_andIsNotCashedInThatCurrency_data();
    void expenseWithoutARate_showsKurYokNotZero_andIsNotCashedInThatCurrency();
    void excelExport_writesTheListTheWindowShows();
    void exportDialog_writesTheListedExpensesBehindTheRight_data();
    void exportDialog_writesTheListedExpensesBehindTheRight();
};

// The EURO rate is 32 in all rows, set in convert(); only the USD rate varies. Other currencies
// are reached through TL: 50 EURO is 1600 TL, and 1600 / 30 gives 53.33 USD.
void TestExpenses::convert_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("usdRate");
    QTest::addColumn<double>("tl");
    QTest::addColumn<double>("usd");
    QTest::addColumn<double>("euro");
    QTest::newRow("USD") << "USD" << 100.0 << 30.0 << 3000.0 << 100.0 << 93.75;
    QTest::newRow("TL") << "TL" << 150.0 << 30.0 << 150.0 << 5.0 << 4.69;
    QTest::newRow("EURO") << "EURO" << 50.0 << 30.0 << 1600.0 << 53.33 << 50.0;
    // No rate, no value ("kur yok"): never the amount taken at 0 or at 1 (-1 stands for none here).
    QTest::newRow("TL, no USD rate") << "TL" << 64.0 << 0.0 << 64.0 << -1.0 << 2.0;
    // With no USD rate the TL value can't be worked out, and so the EURO value is missing too,
    // although a EURO rate exists. The row's own amount of 10 USD still stands.
    QTest::newRow("USD, no USD rate") << "USD" << 10.0 << 0.0 << -1.0 << 10.0 << -1.0;
    // 0,21 × 42,50 is 8,925, held as 8,92499…: rounded up, as the voucher posts it.
    QTest::newRow("USD, the half held below it") << "USD" << 0.21 << 42.5 << 8.93 << 0.21 << 0.28;
    // The values 1, 2 and 3 are those convert() in this test puts in beforehand. Getting them back
    // shows that an unknown currency leaves the three fields as they were, neither cleared nor set
    // to zero.
    QTest::newRow("other currency changes nothing") << "GBP" << 10.0 << 30.0 << 1.0 << 2.0 << 3.0;
}

// The three results are filled with 1, 2 and 3 before the call, so a field the conversion ought to
// empty or overwrite can't pass by being empty from the start. An empty optional is read as -1,
// which no row expects as a real value.
void TestExpenses::convert()
{
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(double, usdRate);
    ExpenseRow r;
    r.PARABIRIMI = currency;
    r.MASRAFTUTARI = amount;
    r.USDKURU = usdRate;
    r.EUROKURU = 32.0;
    r.TLTUTARI = 1.0;
    r.USDTUTARI = 2.0;
    r.EUROTUTARI = 3.0;
    GeneralExpenses::convert(r);
    QTEST(r.TLTUTARI.value_or(-1.0), "tl");
    QTEST(r.USDTUTARI.value_or(-1.0), "usd");
    QTEST(r.EUROTUTARI.value_or(-1.0), "euro");
}

// Each row names the one field the test will blank and the message that must follow. The two
// POZISYONNO rows differ only in isNew: the position is demanded of a new expense but not of a
// changed one, even with the setting switched on.
void TestExpenses::problems_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << "ISLEMTARIHI" << true << "İşlem Tarihi Boş Olamaz";
    QTest::newRow("type") << "MASRAFTURU" << true << "Masraf Türü Boş Olamaz.";
    QTest::newRow("currency") << "PARABIRIMI" << false << "Para Birimi Boş Olamaz.";
    QTest::newRow("position, new") << "POZISYONNO" << true << "Pozisyon No Boş Olamaz.";
    QTest::newRow("position, change") << "POZISYONNO" << false << "";
    QTest::newRow("description, new") << "MASRAFACIKLAMA" << true << "Acıklama Boş Olamaz.";
    QTest::newRow("account of a posted row")
        << "CARIKOD" << false << "Cari Hesaba İşlenecek Masrafın Carikodu Boş Olamaz.";
}

// Starts from a row that passes all the checks, with both optional requirements switched on, and
// spoils a single field, so the problem reported can only come from that field. The currency isn't
// set here, so the complete row relies on the default ExpenseRow gives it.
void TestExpenses::problems()
{
    QFETCH(QString, field);
    QFETCH(bool, isNew);
    QFETCH(QString, expected);
    ExpenseSettings s;
    s.positionRequired = true;
    s.descriptionRequired = true;
    ExpenseRow r;
    r.ISLEMTARIHI = QDate(2026, 3, 1);
    r.MASRAFTURU = QStringLiteral("GENEL");
    r.POZISYONNO = QStringLiteral("P1");
    r.MASRAFACIKLAMA = QStringLiteral("kağıt");
    r.CARIKOD = QStringLiteral("C1");
    r.CHISLENSINMI = QStringLiteral("E");
    r.MASRAFTUTARI = 10.0;
    if (field == QLatin1String("ISLEMTARIHI")) r.ISLEMTARIHI = {};
    // Two blanks instead of an empty text: a type made of spaces has to count as missing.
    if (field == QLatin1String("MASRAFTURU")) r.MASRAFTURU = QStringLiteral("  ");
    if (field == QLatin1String("PARABIRIMI")) r.PARABIRIMI.clear();
    if (field == QLatin1String("POZISYONNO")) r.POZISYONNO.clear();
    if (field == QLatin1String("MASRAFACIKLAMA")) r.MASRAFACIKLAMA.clear();
    // The account code is demanded here because CHISLENSINMI is "E", which asks for the expense to
    // be posted to the account.
    if (field == QLatin1String("CARIKOD")) r.CARIKOD.clear();
    const auto p = GeneralExpenses::problem(r, isNew, s);
    // No problem is compared as an empty text, which is how the "position, change" row states that
    // nothing is wrong. When there is a problem, its field must be the spoilt one too, not just
    // the message.
    QCOMPARE(p ? p->message : QString(), expected);
    if (p) QCOMPARE(p->field, field);
}

// An account row is expected only when CHISLENSINMI is "E", the invoice flag is not "E" and the
// amount is above zero. Each of the other rows breaks just one of these conditions and expects an
// empty list.
void TestExpenses::save_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("rows");
    // The cells follow the select in ledgerRows(). The amount stands in ALACAK with BORC at zero,
    // and it stays 100.00 USD instead of its 3000 TL; the position number serves as EVRAKNO and
    // the expense type as EKACIKLAMA.
    const QString posted = QStringLiteral("C1|0.00|100.00|USD|C.Hareket|MSRF|P-1|GENEL");
    QTest::newRow("posted in its own currency") << "E"
                                                << "H" << 100.0 << QStringList{posted};
    QTest::newRow("with an invoice") << "E"
                                     << "E" << 100.0 << QStringList{};
    QTest::newRow("not asked") << "H"
                               << "H" << 100.0 << QStringList{};
    QTest::newRow("zero") << "E"
                          << "H" << 0.0 << QStringList{};
    QTest::newRow("negative") << "E"
                              << "H" << -5.0 << QStringList{};
}

// Whether or not an account row is written, the expense itself must be stored, also for a zero or
// negative amount. The stored TL value is the amount at the fixture's USD rate of 30, so -5 USD is
// kept as -150 TL.
void TestExpenses::save()
{
    QFETCH(QString, ch);
    QFETCH(QString, invoice);
    QFETCH(double, amount);
    Expenses e;
    ExpenseRow r = e.row(amount, QStringLiteral("USD"));
    r.CHISLENSINMI = ch;
    r.FATVARMI = invoice;
    r.POZISYONNO = QStringLiteral("P-1");
    const qint64 key = e.expenses.save(r);
    QVERIFY(key > 0);
    QTEST(e.ledgerRows(), "rows");
    const auto stored = e.expenses.row(key);
    QVERIFY(stored);
    QCOMPARE(stored->KULLANICI, QStringLiteral("AYSE"));
    QCOMPARE(stored->TLTUTARI.value_or(-1.0), amount * 30.0);
}

// Saves one expense three times. The first save must not post, since an invoice is present; the
// second posts; the third must replace that account row, not add to it. save() writes the new key
// back into r.KAYITNO, which is what makes the later calls changes of the same expense.
void TestExpenses::save_changeReplacesTheAccountRowAndWidthsHold()
{
    Expenses e;
    ExpenseRow r = e.row(100.0);
    r.CHISLENSINMI = QStringLiteral("E");
    r.FATVARMI = QStringLiteral("E");
    r.POZISYONNO = QStringLiteral("POZ-1234567890-ABCDEFGHIJ");  // 25 characters
    r.CARIUNVAN = QStringLiteral("UZUN UNVANLI KIRTASIYE VE OFIS MALZEMELERI TICARET LTD");
    e.expenses.save(r);
    QCOMPARE(e.ledgerRows(), QStringList{});
    // The invoice turns out missing: the change posts the row, twice saved it stays one row.
    r.FATVARMI = QStringLiteral("H");
    e.expenses.save(r);
    e.expenses.save(r);
    // The account row holds the first 15 of the position's 25 characters, "POZ-1234567890-". The
    // text is cut to the column here, so a long position number doesn't make the posting fail.
    QCOMPARE(e.ledgerRows(), QStringList{QStringLiteral("C1|0.00|100.00|TL|C.Hareket|MSRF|POZ-1234567890-|GENEL")});
    // The title is kept whole in the expense (its column holds 60 characters).
    QCOMPARE(e.expenses.row(r.KAYITNO)->CARIUNVAN, r.CARIUNVAN);
    // A change date is expected because the later saves were changes to an expense already stored.
    QVERIFY(e.expenses.row(r.KAYITNO)->DEGISTIRMETARIHI.isValid());
}

// The expense and its account row must be stored together or not at all. A trigger makes each
// insert into CARI_HAREKET fail, so save() throws during the posting, and the expense must not be
// left behind in GMASRAFLAR.
void TestExpenses::save_failingPostingLeavesNothing()
{
    Expenses e;
    Query::exec(e.db, e.tr, QStringLiteral("create exception TEST_REFUSED 'refused'"));
    Query::exec(e.db, e.tr,
                QStringLiteral("create trigger TEST_CH_REFUSE for CARI_HAREKET before insert as begin "
                               "exception TEST_REFUSED; end"));
    ExpenseRow r = e.row(100.0);
    // Without this mark save() would write no account row, the trigger would not fire and nothing
    // would be thrown.
    r.CHISLENSINMI = QStringLiteral("E");
    QVERIFY_THROWS_EXCEPTION(std::exception, e.expenses.save(r));
    QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR")), 0);
}

// Two posted expenses are stored and the second is removed. The account row that remains has to be
// the 10.00 one, which shows that the removal is tied to the one expense and doesn't clear other
// rows of the same account, C1. Its EVRAKNO is "<null>" because no position was given.
void TestExpenses::remove_takesTheAccountRowAlong()
{
    Expenses e;
    ExpenseRow kept = e.row(10.0);
    kept.CHISLENSINMI = QStringLiteral("E");
    e.expenses.save(kept);
    ExpenseRow gone = e.row(20.0);
    gone.CHISLENSINMI = QStringLiteral("E");
    e.expenses.save(gone);
    e.expenses.remove(gone.KAYITNO);
    QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR")), 1);
    QCOMPARE(e.ledgerRows(), QStringList{QStringLiteral("C1|0.00|10.00|TL|C.Hareket|MSRF|<null>|GENEL")});
}

// A copy is a new expense: its key is 0 until it is saved, and its cash mark KARSIHESAP goes back
// from "T" to "H", or the bulk posting would pass it over as already cashed. The remaining content
// is carried over, shown here by KILIT and the amount.
void TestExpenses::copy_startsUnmarked()
{
    Expenses e;
    ExpenseRow r = e.row(10.0);
    r.KARSIHESAP = QStringLiteral("T");
    r.KILIT = QStringLiteral("E");
    e.expenses.save(r);
    const auto copy = e.expenses.copyOf(r.KAYITNO);
    QVERIFY(copy);
    QCOMPARE(copy->KAYITNO, 0);
    QCOMPARE(copy->KARSIHESAP, QStringLiteral("H"));
    QCOMPARE(copy->KILIT, QStringLiteral("E"));
    QCOMPARE(copy->MASRAFTUTARI, 10.0);
}

// Three expenses of 100, 50 and 70 TL are chosen, the last already marked "T". Only the unmarked
// two may enter the cash row, 100 + 50 = 150, while a fourth expense that was not chosen must stay
// out of the total and keep its "H".
void TestExpenses::bulkCash_totalsUnmarkedRowsOnly()
{
    Expenses e;
    QList<qint64> keys;
    for (const auto& [amount, mark] : {std::pair{100.0, "H"}, std::pair{50.0, "H"}, std::pair{70.0, "T"}}) {
        ExpenseRow r = e.row(amount);
        r.KARSIHESAP = QString::fromLatin1(mark);
        keys << e.expenses.save(r);
    }
    ExpenseRow other = e.row(5.0);  // not chosen
    e.expenses.save(other);
    ExpenseSettings s;
    s.cashAccountCode = QStringLiteral("M1");
    s.cashAccountTitle = QStringLiteral("MASRAF HESABI");
    const cashbank::BoxChoice box{QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA"), QStringLiteral("TL")};
    const ExpenseCashResult result = e.expenses.postToCash(keys, QStringLiteral("TL"), QDate(2026, 3, 2), box, s);
    QVERIFY(result.refusal.isEmpty());
    QCOMPARE(result.total, 150.0);
    // selected counts the keys handed in, marked the rows this run turned to "T". The message
    // quotes the first, so it speaks of 3 expenses although 2 of them make up the 150,00.
    QCOMPARE(result.selected, 3);
    QCOMPARE(result.marked, 2);
    QCOMPARE(result.message(QStringLiteral("TL")),
             QStringLiteral("Toplam 150,00 TL Tutarındaki 3 Adet Masraf Kasaya %1 Kayıt Numarası ile Başarı ile "
                            "İşlendi.")
                 .arg(result.kasaKey));
    // One cash row stands for the whole selection. Its key is the kasaKey returned, the box's code
    // and name come from the BoxChoice, the account from the settings, the date from the call, and
    // the total goes to GIDER with GELIR at zero.
    QCOMPARE(
        test::rowTexts(e.db, e.tr,
                       QStringLiteral("select KAYITNO, KASAADI, KASAKODU, PARABIRIMI, CARIKOD, CARIUNVAN, ISLEMCINSI, "
                                      "ISLEMTARIHI, TUTAR, TLTUTARI, ISLEMTURU, OZELKOD1, ACIKLAMA, EVRAKTURU, "
                                      "GIDER, GELIR, KILIT from KASA"),
                       {}, test::CellText::Days),
        QStringList{QStringLiteral("%1|MERKEZ KASA|100.01.001|TL|M1|MASRAF HESABI|Nakit|2026-03-02|150.00|150.00|Gider|"
                                   "MASRAF|MASRAF TOPLAMI|KASA|150.00|0.00|H")
                        .arg(result.kasaKey)});
    // In the order of the keys: both summed rows now carry "T", the 70 had it before, and the 5
    // that was not chosen is still "H".
    QCOMPARE(
        test::rowTexts(e.db, e.tr, QStringLiteral("select MASRAFTUTARI, KARSIHESAP from GMASRAFLAR order by KAYITNO")),
        (QStringList{"100|T", "50|T", "70|T", "5|H"}));
    // A second run finds nothing unmarked among them: a zero row, nothing marked twice.
    QCOMPARE(e.expenses.postToCash(keys, QStringLiteral("TL"), QDate(2026, 3, 2), box, s).marked, 0);
}

// Posts to a box other than the one in the test above, so a box code or name written into the code
// would show. The second half shows that a refused posting changes neither the cash book nor the
// marks.
void TestExpenses::bulkCash_writesTheChosenBoxNotAFixedOne()
{
    Expenses e;
    ExpenseRow r = e.row(40.0);
    const qint64 key = e.expenses.save(r);
    const cashbank::BoxChoice branch{QStringLiteral("100.02"), QStringLiteral("ŞUBE KASASI"), QStringLiteral("TL")};
    ExpenseSettings s;
    s.cashAccountCode = QStringLiteral("M1");
    const ExpenseCashResult result = e.expenses.postToCash({key}, QStringLiteral("TL"), QDate(2026, 3, 2), branch, s);
    QVERIFY(result.refusal.isEmpty());
    QCOMPARE(test::rowTexts(e.db, e.tr, QStringLiteral("select KAYITNO, KASAADI, KASAKODU, TUTAR, GIDER from KASA")),
             QStringList{QStringLiteral("%1|ŞUBE KASASI|100.02|40|40").arg(result.kasaKey)});

    // An account code longer than the cash book's column is refused with the
    // cash book's message, not cut: no cash row, the expense still unmarked.
    ExpenseRow other = e.row(5.0);
    const qint64 otherKey = e.expenses.save(other);
    // Eleven characters, one of them the letter. The same settings object is used again, so the
    // account code is the only thing in s that differs from the posting that went through.
    s.cashAccountCode = QStringLiteral("M1234567890");
    const ExpenseCashResult refused =
        e.expenses.postToCash({otherKey}, QStringLiteral("TL"), QDate(2026, 3, 2), branch, s);
    QVERIFY(refused.refusal.contains(QStringLiteral("Cari Kodu")));
    // The one cash row is that of the first posting. The one expense still at "H" is the 5 TL one,
    // since the 40 TL expense was marked then.
    QCOMPARE(e.count(QStringLiteral("select count(*) from KASA")), 1);
    QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR where KARSIHESAP = 'H'")), 1);
}

// One refusal reason a row: an empty selection with a valid currency, then a valid selection with
// a currency the posting doesn't know.
void TestExpenses::bulkCash_refusals_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nothing chosen") << false << "TL" << GeneralExpenses::kNothingChosen;
    QTest::newRow("unknown currency") << true << "GBP" << GeneralExpenses::kUnknownCurrency;
}

// The box and settings are passed empty on purpose. The refusal expected is still the one about
// the selection or the currency, so those have to be reported before anything is said about a
// missing box or account. The cash book stays empty and the saved expense stays unmarked.
void TestExpenses::bulkCash_refusals()
{
    QFETCH(bool, choose);
    QFETCH(QString, currency);
    Expenses e;
    ExpenseRow r = e.row(10.0);
    const qint64 key = e.expenses.save(r);
    const ExpenseCashResult result =
        e.expenses.postToCash(choose ? QList<qint64>{key} : QList<qint64>{}, currency, QDate::currentDate(), {}, {});
    QTEST(result.refusal, "refusal");
    QCOMPARE(e.count(QStringLiteral("select count(*) from KASA")), 0);
    QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR where KARSIHESAP = 'H'")), 1);
}

// Walks through the window as a user would: locked at first, a new expense, the account picker,
// save, copy, bulk posting, change and report. The steps build on each other, so the rows counted
// late in the test are those saved earlier; a step added in between can shift the counts and the
// totals.
void TestExpenses::menuOpensTheExpenseWindow()
{
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    test::addAccount(e.db, {QStringLiteral("C1"), QStringLiteral("KIRTASIYE"), test::kTestCompany, {}});
    e.session.ctx.dolarkuru = 30.0;
    e.session.ctx.eurokuru = 32.0;
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    // Queued before open(), which doesn't return until the window is closed. The timer fires in
    // the window's modal loop, where activeModalWidget() is the expense window, and the w->close()
    // at the end is what lets open() return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QVERIFY(w->isRecordLocked());
        // No row yet: no files to manage.
        shell::SharedCommands& shared = w->sharedCommands();
        for (int i = 0; i < shared.declared().size(); ++i)
            if (shared.declared()[i].kind == shell::SharedKind::FileManagement) QVERIFY(!shared.run(i));
        // The type's earlier values are offered on a double-click; a locked panel takes none.
        QStringList asked;
        // Replaces the value chooser with one that answers at once and notes which table and
        // column were asked for. Without it the double-click would bring up a choice that nobody
        // in the test answers.
        shared.pickDistinctValue = [&asked](const shell::DistinctValueRequest& r, const QString&) {
            asked << r.tablo + QLatin1Char('.') + r.alan;
            return QStringLiteral("KARGO");
        };
        QTest::mouseDClick(w->edt_masrafturu, Qt::LeftButton);
        // The chooser is asked even while the panel is locked; the lock shows only in its answer
        // not being taken over.
        QCOMPARE(asked, QStringList{QStringLiteral("GMASRAFLAR.MASRAFTURU")});
        QVERIFY(w->edt_masrafturu->text() != QStringLiteral("KARGO"));
        // A new row with the seeded defaults, typed and saved with its account row.
        w->btn_yenikayit->click();
        QVERIFY(w->isNewRecord());
        QCOMPARE(w->edt_masrafturu->text(), QStringLiteral("GENEL"));
        QCOMPARE(w->cmb_odemeturu->currentText(), QStringLiteral("ACIK"));
        QTest::mouseDClick(w->edt_masrafturu, Qt::LeftButton);
        QCOMPARE(w->edt_masrafturu->text(), QStringLiteral("KARGO"));
        w->edt_masrafturu->setText(QStringLiteral("GENEL"));
        // A second "new" while one is still being typed must not throw away the entry: the window
        // answers with the save-first message and the row goes on.
        w->btn_yenikayit->click();
        QCOMPARE(e.messages.last(), Tfrm_genelmasraflar::kSaveFirst);
        w->edt_tutar->setText(QStringLiteral("100"));
        w->cmb_parabirimi->setCurrentText(QStringLiteral("USD"));
        // Called directly, so the equivalents follow from the amount and currency just set without
        // depending on a signal: setText() from code emits neither textEdited nor editingFinished.
        // 100 USD at the session's 30 and 32 gives 3.000,00 TL and 93,75 EURO.
        w->kurcarp();
        QCOMPARE(w->edt_tl->text(), QStringLiteral("3.000,00"));
        QCOMPARE(w->edt_euro->text(), QStringLiteral("93,75"));
        // The account button's picker has its own title; the chosen card fills code and title.
        QString pickerTitle;
        // Queued before the click on the account button, since the picker is modal as well and the
        // click returns only after it closes. By the time this runs, the active modal widget is
        // the picker, not the expense window.
        QTimer::singleShot(0, [&pickerTitle] {
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            pickerTitle = picker->windowTitle();
            // The card must be found before OK is pressed, because OK takes the row the list
            // stands on.
            QVERIFY(picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            picker->OKBtnClick();
        });
        w->btn_cari->click();
        QCOMPARE(pickerTitle, QStringLiteral("MASRAF   CARİSİ"));
        QCOMPARE(w->edt_carikod->text(), QStringLiteral("C1"));
        QCOMPARE(w->edt_cariunvan->text(), QStringLiteral("KIRTASIYE"));
        w->cmb_chislensinmi->setCurrentText(QStringLiteral("E"));
        w->btn_kaydet->click();
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->rows().size(), 1);
        QCOMPARE(e.ledgerRows(), QStringList{QStringLiteral("C1|0.00|100.00|USD|C.Hareket|MSRF|<null>|GENEL")});
        // The copy opens as a new row; saving it gives a second expense.
        QVERIFY(w->btn_kopyaClick());
        QCOMPARE(e.messages.last(), Tfrm_genelmasraflar::kCopied);
        w->btn_kaydet->click();
        QCOMPARE(w->rows().size(), 2);
        // Both chosen and posted to the cash book in USD.
        w->tbl_masraflar->selectAll();
        // Given in lower case although the message below says "USD": the typed currency has to be
        // brought to capitals before it is looked up.
        w->askCurrency = [] { return std::optional<QString>(QStringLiteral("usd")); };
        w->askDate = [] { return std::optional<QDate>(QDate(2026, 3, 2)); };
        // No box chosen: nothing is posted.
        w->chooseBox = [] { return std::optional<cashbank::BoxChoice>(); };
        QVERIFY(!w->topluKasayaIsle());
        QCOMPARE(e.count(QStringLiteral("select count(*) from KASA")), 0);
        // The rows are chosen again, so the second attempt doesn't hang on what the cancelled one
        // left selected. This time a box is returned, and both USD expenses go in as 100 + 100 =
        // 200.
        w->tbl_masraflar->selectAll();
        w->chooseBox = [] {
            return std::optional<cashbank::BoxChoice>(
                {QStringLiteral("K2"), QStringLiteral("DÖVİZ KASASI"), QStringLiteral("USD")});
        };
        QVERIFY(w->topluKasayaIsle());
        QCOMPARE(test::rowTexts(e.db, e.tr, QStringLiteral("select KASAADI, KASAKODU from KASA")),
                 QStringList{QStringLiteral("DÖVİZ KASASI|K2")});
        QVERIFY(e.messages.last().startsWith(QStringLiteral("Toplam 200,00 USD Tutarındaki 2 Adet Masraf Kasaya")));
        QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR where KARSIHESAP = 'T'")), 2);
        // A row marked "T" warns before it opens for change.
        w->tbl_masraflar->setCurrentCell(0, 0);
        // The click handler returns true: the notice about a cashed row is a warning, and the row
        // does open for change. The cancel after it leaves the row unchanged before the report
        // step.
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(e.messages.last(), GeneralExpenses::kCashNotice);
        w->btn_iptal->click();
        // "Raporlama" offers the chooser; nothing chosen, nothing printed.
        bool chooserShown = false;
        // The report chooser is replaced by a flag, so triggering the menu item shows that the
        // request gets as far as the chooser without opening it.
        w->outputs().chooseReport = [&chooserShown] { chooserShown = true; };
        w->findChild<QAction*>(QStringLiteral("Raporlama1"))->trigger();
        QVERIFY(chooserShown);
        w->close();
    });
    // Blocks until the steps above have closed the window. The lambda refers to e by reference,
    // which holds because e outlives this call.
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
}

// A USD or EURO expense on a day without rates was once stored at rate 1
// without a word, and later cashed as 10 TL for 10 USD.
void TestExpenses::foreignExpense_onADayWithoutRates_isRefusedNotStoredAtOne_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("tableRate");  // the rate table's rate of the day; 0: none
    QTest::addColumn<QString>("stored");    // the row stored; empty: refused
    QTest::newRow("USD, no rate") << "USD" << 0.0 << "";
    QTest::newRow("EURO, no rate") << "EURO" << 0.0 << "";
    QTest::newRow("USD, the day's rate from the table") << "USD" << 42.5 << "USD|10|42.5|425";
    QTest::newRow("TL needs no rate") << "TL" << 0.0 << "TL|10|0|10";
}

// The login holds rate 1 for both currencies, and only some rows put a real rate of the day into
// kurtakibi. The window has to use the table's rate if there is one and refuse the save if not,
// instead of trusting the 1, which would turn 10 USD into 10 TL.
void TestExpenses::foreignExpense_onADayWithoutRates_isRefusedNotStoredAtOne()
{
    QFETCH(QString, currency);
    QFETCH(double, tableRate);
    QFETCH(QString, stored);
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    // The login's stand-in of a day without rates.
    e.session.ctx.dolarkuru = 1.0;
    e.session.ctx.eurokuru = 1.0;
    const QDate today = QDate::currentDate();
    if (tableRate > 0.0)
        Query::exec(e.db, e.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("c"), currency},
                     {QStringLiteral("r"), tableRate},
                     {QStringLiteral("t"), QDateTime(today, QTime(0, 0))}});
    e.tr.commitWrites();
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->btn_yenikayit->click();
        QVERIFY(w->isNewRecord());
        w->edt_tutar->setText(QStringLiteral("10"));
        w->cmb_parabirimi->setCurrentText(currency);
        w->kurcarp();
        // Empties the recorder just before the save, so the comparison below covers the whole of
        // what saving said. A second message would fail it too.
        e.messages.shown.clear();
        w->btn_kaydet->click();
        if (stored.isEmpty()) {
            // After a refusal the record stays open with its contents, so the user can still enter
            // a rate or cancel. A stored record is locked, which is how the other branch
            // recognises success.
            QVERIFY(!w->isRecordLocked());
            QCOMPARE(e.messages.shown, QStringList{shell::DayRate::missing(currency, today)});
        } else {
            QVERIFY2(w->isRecordLocked(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
        }
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
    // Picks the rate column that belongs to the currency. A TL expense falls to USDKURU as well,
    // which explains the 0 expected in its row.
    const QString rate = currency == QLatin1String("EURO") ? QStringLiteral("EUROKURU") : QStringLiteral("USDKURU");
    QCOMPARE(test::rowTexts(e.db, e.tr,
                            QStringLiteral("select PARABIRIMI, MASRAFTUTARI, %1, TLTUTARI from GMASRAFLAR").arg(rate)),
             stored.isEmpty() ? QStringList{} : QStringList{stored});
}

// Saves a USD and a TL expense before the window opens, so its list has them from the start, then
// exports through the menu item and reads the file back. The file is checked after open() returns,
// when the export has finished.
void TestExpenses::excelExport_writesTheListTheWindowShows()
{
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    ExpenseRow usd = e.row(100, QStringLiteral("USD"));
    usd.MASRAFACIKLAMA = QStringLiteral("KARGO");
    QVERIFY(e.expenses.save(usd) > 0);
    ExpenseRow tl = e.row(40);
    tl.MASRAFACIKLAMA = QStringLiteral("KIRTASİYE");
    QVERIFY(e.expenses.save(tl) > 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("masraflar.xlsx"));
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->tbl_masraflar->rowCount(), 2);
        // The save dialog is answered with the file once it is up.
        QTimer::singleShot(0, [path] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(files);
            test::answerFileDialog(files, path);
        });
        w->ExceleAktar1->trigger();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);

    // The written sheet is the window's list: its captions, both rows, amounts as numbers.
    const QList<QVariantList> sheet = SheetReader::readFirstSheet(path, 100, 30);
    QCOMPARE(sheet.size(), 3);
    QCOMPARE(sheet[0].mid(0, 8),
             (QVariantList{QStringLiteral("K.NO"), QStringLiteral("TARIH"), QStringLiteral("TUR"),
                           QStringLiteral("ACIKLAMA"), QStringLiteral("MODÜL"), QStringLiteral("POZISYON NO"),
                           QStringLiteral("TUTAR"), QStringLiteral("P.B")}));
    QStringList listed;
    for (int r = 1; r < sheet.size(); ++r) {
        // Column 6 is the amount and column 15 its TL value. Both have to arrive as numbers, since
        // an amount written as text could not be summed in the sheet.
        QCOMPARE(sheet[r][6].typeId(), QMetaType::Double);
        QCOMPARE(sheet[r][15].typeId(), QMetaType::Double);
        listed << sheet[r][3].toString() + QLatin1Char('|') + QString::number(sheet[r][6].toDouble(), 'f', 2) +
                      QLatin1Char('|') + sheet[r][7].toString() + QLatin1Char('|') +
                      QString::number(sheet[r][15].toDouble(), 'f', 2);
    }
    // Sorted so that the test doesn't depend on the order in which the window lists its rows. The
    // 100 USD expense shows 3000.00 in the TL column, the 40 TL expense its own 40.00.
    listed.sort();
    QCOMPARE(listed,
             (QStringList{QStringLiteral("KARGO|100.00|USD|3000.00"), QStringLiteral("KIRTASİYE|40.00|TL|40.00")}));
}

void TestExpenses::exportDialog_writesTheListedExpensesBehindTheRight_data()
{
    QTest::addColumn<QString>("veriver");
    QTest::newRow("with the export right") << QStringLiteral("E");
    QTest::newRow("without it") << QStringLiteral("H");
}

// The user has full rights except that VERIVER is "E" or "H". With "E" the dialog opens and writes
// the file; with "H" the menu item is still there, but triggering it gives the message about the
// missing right, opens no dialog and leaves no file.
void TestExpenses::exportDialog_writesTheListedExpensesBehindTheRight()
{
    QFETCH(QString, veriver);
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, test::fullWith(shell::Right::VERIVER, veriver));
    ExpenseRow tl = e.row(40);
    tl.MASRAFACIKLAMA = QStringLiteral("KIRTASİYE");
    QVERIFY(e.expenses.save(tl) > 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("masraflar.csv"));
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    QString dialogShown;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        e.messages.shown.clear();
        QAction* command = w->findChild<QAction*>(QStringLiteral("DisariyaAktar1"));
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("Dışarıya Aktar (Rapor Oluştur)"));
        QVERIFY(w->Diger1->actions().contains(command));
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
            // Returns quietly instead of failing, because without the right no export dialog is
            // there when this runs. dialogShown then stays empty, which is what the check after
            // open() looks at.
            if (!dialog) return;
            dialogShown = dialog->windowTitle();
            dialog->setRequest({ExportTable::Format::Csv, path, false});
            dialog->btn_aktarClick();
        });
        command->trigger();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
    if (veriver != QLatin1String("E")) {
        QVERIFY(dialogShown.isEmpty());
        // value(0) gives an empty text if nothing was recorded, so a missing message shows up as a
        // failed comparison and not as an access beyond the list.
        QCOMPARE(e.messages.shown.value(0), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)"));
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(dialogShown, ExportDialog::kCaption);
    const QList<QVariantList> sheet = SheetReader::readSeparatedValues(path);
    QCOMPARE(sheet.size(), 2);  // the captions and the one listed expense
    QCOMPARE(sheet[0].value(3).toString(), QStringLiteral("ACIKLAMA"));
    QCOMPARE(sheet[1].value(3).toString(), QStringLiteral("KIRTASİYE"));
}

// F5 ran "Değiştir" and F3 saved: the menu's keys are Kaydet F5, Değiştir F4,
// İptal F3 and Sil Ctrl+Del, as in every record window.
void TestExpenses::menuKeys_runTheirCommands()
{
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // QVERIFY and QCOMPARE leave the lambda at the first failure. The guard closes the window
        // on that way out too; otherwise open() would go on waiting and the test would hang
        // instead of failing.
        const auto closing = qScopeGuard([w] { w->close(); });
        // Qt matches shortcuts only for the active window, and under a test run nothing else may
        // have activated this one. Without it the typed keys further down could go unanswered.
        QApplication::setActiveWindow(w);
        const QList<std::pair<QAction*, QKeySequence>> keys{{w->Yeni1, QKeySequence(Qt::Key_F2)},
                                                            {w->Kaydet1, QKeySequence(Qt::Key_F5)},
                                                            {w->Degistir1, QKeySequence(Qt::Key_F4)},
                                                            {w->ptal1, QKeySequence(Qt::Key_F3)},
                                                            {w->Sil1, QKeySequence(Qt::CTRL | Qt::Key_Delete)}};
        for (const auto& [action, key] : keys) {
            QCOMPARE(action->shortcut(), key);
            // No other command of the window answers the same key.
            for (QAction* other : w->findChildren<QAction*>())
                if (other != action) QVERIFY2(other->shortcut() != key, qPrintable(other->text()));
        }
        // The keys as typed: F2 opens a new expense, F3 drops it.
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(w->isNewRecord());
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY(w->isRecordLocked());
        seen = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
    // Opened only tells that the window came up. seen is set as the last step, so it also proves
    // that the timer ran and got past all its checks.
    QVERIFY(seen);
}

// A TL expense on a day without a EURO rate showed a EURO value of 0,00 (and
// stored it), and the bulk cash posting in EURO counted it at nothing.
void TestExpenses::expenseWithoutARate_showsKurYokNotZero_andIsNotCashedInThatCurrency_data()
{
    QTest::addColumn<QString>("cashCurrency");
    QTest::addColumn<QString>("cashed");  // the cash row written; empty: refused
    QTest::newRow("in EURO, which the row has no value in") << "EURO"
                                                            << "";
    QTest::newRow("in USD, at the row's own rate") << "USD"
                                                   << "USD|2.35|100|2.35";
}

// Follows a missing rate through all the places it could turn into a number: the panel, the list,
// the stored row and the bulk posting. The row is typed in the window and not built by the
// fixture, because the rate comes from the login's session there.
void TestExpenses::expenseWithoutARate_showsKurYokNotZero_andIsNotCashedInThatCurrency()
{
    QFETCH(QString, cashCurrency);
    QFETCH(QString, cashed);
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    // The day has a USD rate, no EURO rate: the login holds its stand-in 1 for EURO.
    e.session.ctx.dolarkuru = 42.5;
    e.session.ctx.eurokuru = 1.0;
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([w] { w->close(); });
        w->btn_yenikayit->click();
        QVERIFY(w->isNewRecord());
        // The rate box stays empty although the login holds 1 for EURO: a rate of 1 in the login
        // counts as no rate and must not be shown as one.
        QCOMPARE(w->edt_eurokuru->text(), QString());
        w->edt_tutar->setText(QStringLiteral("100"));
        w->kurcarp();
        QCOMPARE(w->edt_tl->text(), QStringLiteral("100,00"));
        QCOMPARE(w->edt_usd->text(), QStringLiteral("2,35"));
        QCOMPARE(w->edt_euro->text(), QStringLiteral("kur yok"));
        w->btn_kaydet->click();
        QVERIFY2(w->isRecordLocked(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
        // The list says so too, and the panel shows the stored row as it was typed.
        QCOMPARE(w->tbl_masraflar->rowCount(), 1);
        // Column 19 of the list is the EURO value, column 17 the USD value. The missing one is
        // shown in words, so nobody takes it for an expense worth nothing.
        QCOMPARE(w->tbl_masraflar->item(0, 19)->text(), QStringLiteral("kur yok"));
        QCOMPARE(w->tbl_masraflar->item(0, 17)->text(), QStringLiteral("2,35"));
        QCOMPARE(w->edt_euro->text(), QStringLiteral("kur yok"));

        w->tbl_masraflar->selectAll();
        w->askCurrency = [&] { return std::optional<QString>(cashCurrency); };
        w->askDate = [] { return std::optional<QDate>(QDate::currentDate()); };
        // The box is in the very currency asked for, which leaves the expense's missing EURO value
        // as the only reason to refuse.
        w->chooseBox = [&] {
            return std::optional<cashbank::BoxChoice>({QStringLiteral("K1"), QStringLiteral("KASA"), cashCurrency});
        };
        e.messages.shown.clear();
        // Returns true only when something was posted, so the same line covers both data rows. In
        // the EURO case the message must also tell how many of the chosen rows lack a value, here
        // 1.
        QCOMPARE(w->topluKasayaIsle(), !cashed.isEmpty());
        if (cashed.isEmpty()) QCOMPARE(e.messages.last(), GeneralExpenses::unratedRows(1, QStringLiteral("EURO")));
        seen = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(seen);
    // The same in both cases, since posting changes only the mark: EUROTUTARI is null, not 0,
    // while the missing rate itself is stored as 0 in EUROKURU.
    QCOMPARE(test::rowTexts(e.db, e.tr,
                            QStringLiteral("select PARABIRIMI, MASRAFTUTARI, TLTUTARI, USDTUTARI, EUROTUTARI, "
                                           "EUROKURU from GMASRAFLAR")),
             QStringList{QStringLiteral("TL|100|100|2.35|<null>|0")});
    QCOMPARE(test::rowTexts(e.db, e.tr, QStringLiteral("select PARABIRIMI, TUTAR, TLTUTARI, DOLARTUTARI from KASA")),
             cashed.isEmpty() ? QStringList{} : QStringList{cashed});
    // A refused posting must leave the mark at "H", so the expense can still be cashed later in a
    // currency it has a value in.
    QCOMPARE(e.count(QStringLiteral("select count(*) from GMASRAFLAR where KARSIHESAP = 'T'")),
             cashed.isEmpty() ? 0 : 1);
}

// The caption is given in full, so a changed wording fails as well as a wrong key. "Kaydet Ve
// Yeni" has an empty command, and for it only the caption is compared.
void TestExpenses::buttons_nameTheKeysThatRunThem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("command");  ///< the menu item whose key the caption names; empty: no key named
    QTest::newRow("new") << "btn_yenikayit"
                         << "Yeni Kayıt Aç F2"
                         << "Yeni1";
    QTest::newRow("save") << "btn_kaydet"
                          << "Kaydet F5"
                          << "Kaydet1";
    QTest::newRow("save and new") << "btn_kaydetyeni"
                                  << "Kaydet Ve Yeni" << QString();
    QTest::newRow("change") << "btn_degistir"
                            << "Değiştir F4"
                            << "Degistir1";
    QTest::newRow("cancel") << "btn_iptal"
                            << "İptal F3"
                            << "ptal1";
    QTest::newRow("delete") << "btn_sil"
                            << "Sil Ctrl+Del"
                            << "Sil1";
}

// The buttons read "Kaydet F3", "Değiştir F5", "İptal F6", "Sil F7" while the
// menu gives F3 to "İptal": a user pressing the key the button named dropped the
// expense being typed. Each button names the key that runs it.
void TestExpenses::buttons_nameTheKeysThatRunThem()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, command);
    Expenses e;
    test::grantRights(e.db, ExpenseSettings::kWindowKey, shell::Rights::full());
    shell::ModuleOpener opener(e.session, e.messages);
    registerAdminWindows(opener);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_genelmasraflar*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([w] { w->close(); });
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        if (!command.isEmpty()) {
            // Maps the names used in the data rows to the window's actions. An unknown name gives
            // a null pointer, caught by the QVERIFY below before it is used.
            const QHash<QString, QAction*> commands{{QStringLiteral("Yeni1"), w->Yeni1},
                                                    {QStringLiteral("Kaydet1"), w->Kaydet1},
                                                    {QStringLiteral("Degistir1"), w->Degistir1},
                                                    {QStringLiteral("ptal1"), w->ptal1},
                                                    {QStringLiteral("Sil1"), w->Sil1}};
            QAction* action = commands.value(command);
            QVERIFY(action);
            const QString key = action->shortcut().toString(QKeySequence::NativeText);
            // The blank in front of the key makes sure the whole last word is compared: for
            // "Kaydet F5" the ending must be " F5". For delete the key text is "Ctrl+Del", as the
            // shortcut writes itself.
            QVERIFY2(caption.endsWith(QLatin1Char(' ') + key), qPrintable(key));
        }
        seen = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Masraf")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(seen);
}

}  // namespace tst_expenses

NORELSA_TEST_MAIN(tst_expenses, TestExpenses)

#include "tst_expenses.moc"
