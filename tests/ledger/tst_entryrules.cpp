// The rules of the chart-of-accounts, voucher and statement windows and the
// quick vouchers, over a real Firebird database (no windows).

#include "accountstatement.h"
#include "chartofaccounts.h"
#include "database.h"
#include "dataset.h"
#include "decimal.h"
#include "ledgerfixture.h"
#include "messages.h"
#include "query.h"
#include "quickvoucher.h"
#include "testregistry.h"
#include "transaction.h"
#include "voucherentry.h"
#include "vouchererror.h"
#include "voucherrules.h"

#include <QtTest>

// Lets the data table of statement_inputs carry a StatementInputs value. The macro specialises a
// Qt template, so it has to stand at global scope, before the test's own namespace opens.
Q_DECLARE_METATYPE(nor::ledger::StatementInputs)

namespace tst_entryrules {

using namespace nor;
using namespace nor::ledger;
using namespace nor::test;

namespace {

// Compared whole with the last message shown, so spacing and punctuation have to match what the
// voucher rules say, character for character.
const QString kLocked = QStringLiteral(
    "Kayıt için Dönem Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme yapabilmek için Raporlardan Dönem "
    "Kapamayı Ac işlemi yapın.");

// Joins the rules to a database: a test sets fields on `lines` as the window's boxes would, calls
// `entry` or `chart`, and reads the outcome back by SQL or from `messages`. Members are
// initialised in the order written, after the base that holds `db` and `tr`, so `messages` and
// `lines` have to stay above `entry`, which is built from them.
struct Books : LedgerBooks {
    RecordedMessages messages;
    Dataset lines{db, tr};
    VoucherEntry entry{lines, messages, kCompany, kUser};
    ChartOfAccounts chart{db, tr, kCompany};

    // Full rights come first, so that a refusal in a test comes from the rule it is about. The
    // seven accounts are counted by chart_sortColumnsFromFixedList, and the quick vouchers post to
    // these same codes, so adding, dropping or renaming one here changes what those tests expect.
    Books()
    {
        entry.setRights(shell::Rights::full());
        addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
        addAccount(QStringLiteral("120.01.001"), QStringLiteral("ALICILAR"));
        addAccount(QStringLiteral("600.01.018"), QStringLiteral("YURT İÇİ SATIŞLAR"));
        addAccount(QStringLiteral("391.01.018"), QStringLiteral("HESAPLANAN KDV"));
        addAccount(QStringLiteral("191.01.018"), QStringLiteral("İNDİRİLECEK KDV"));
        addAccount(QStringLiteral("153.01.018"), QStringLiteral("TİCARİ MALLAR"));
        addAccount(QStringLiteral("102.01.001"), QStringLiteral("BANKALAR"));
    }

    // The top bar as the rules receive it: date, voucher kind and journal number. An empty journal
    // stands for a box left blank, in which case the rules give the voucher a number themselves.
    VoucherTopBar top(const QString& journal = QStringLiteral("0000000007")) const
    {
        return {kToday, QStringLiteral("MAHSUP"), journal};
    }

    /// A typed line through the window's rules: new, account, amounts, save.
    void typeLine(const QString& journal, const QString& code, double borc, double alacak)
    {
        // A failed QVERIFY in here returns from this helper, not from the test that called it: the
        // failure is recorded and the caller goes on.
        QVERIFY(entry.newLine(top(journal)));
        lines.setValue(QStringLiteral("BORC"), borc);
        lines.setValue(QStringLiteral("ALACAK"), alacak);
        // The account goes in after the amounts because accountTyped stores the line at once when
        // it has an amount. With both amounts still zero the line would stay unsaved in the
        // dataset.
        lines.setValue(QStringLiteral("HESAPKODU"), code);
        QVERIFY(entry.accountTyped(top(journal)));
    }

    // Reads the whole table, other companies' lines included, so a test also sees a line that
    // should not be there. Columns are joined with "|", a null reads "<null>", and the order by
    // key is the order in which the lines were made.
    QStringList table(const QString& columns)
    {
        return rows(QStringLiteral("select %1 from gmuhasebe1 order by kayitno").arg(columns), {}, CellText::Plain);
    }
};

// A chart row as the chart window would hand it over, without a key. The main account is the first
// three characters of the code, "320.01.001" giving "320"; a shorter code is taken whole.
ChartAccount account(const QString& code, const QString& name)
{
    ChartAccount a;
    a.muhasebekodu = code;
    a.hesapadi = name;
    a.anahesapkodu = code.left(3);
    return a;
}

}  // namespace

// The tests that touch the books build their own Books and expect an empty lines table, so they do
// not depend on the order of the slots. They drive the rules classes and then check the stored
// rows as well as the return value and the message, since a rule could answer rightly and still
// write. A slot ending in _data supplies the rows its namesake is run with.
class TestEntryRules : public QObject {
    Q_OBJECT

private slots:
    void chart_saveChecks_data();
    void chart_saveChecks();
    void chart_deleteGuard();
    void chart_rewriteCodeInLines_data();
    void chart_rewriteCodeInLines();
    void chart_sortColumnsFromFixedList();

    void voucher_newLineDefaultsAndNumbersAtSave();
    void voucher_numberIsJournalWithParameter();
    void voucher_cancelledNewLineWritesNothing();
    void voucher_balanceMessage_data();
    void voucher_balanceMessage();
    void voucher_protectsItself_data();
    void voucher_protectsItself();
    void voucher_periodLockRefusesEveryChange();
    void voucher_accountLookup_data();
    void voucher_accountLookup();
    void voucher_copyCarriesEverythingButKeyAndJournal();
    void voucher_searches();
    void voucher_deleteEmptyLinesAndRights();
    void voucher_sourceDocument();

    void quick_amounts_data();
    void quick_amounts();
    void quick_vouchers_data();
    void quick_vouchers();
    void quick_missingAccountRefusesAndWritesNothing();

    void statement_inputs_data();
    void statement_inputs();
    void statement_lineEditorHonoursPeriodLock();
};

// A refusal and a warning are different outcomes: with a refusal nothing is stored, with a warning
// the row is stored and the text comes along. The row with both fields empty expects the code's
// message, which fixes the order of the two checks, and a code of blanks counts as empty.
void TestEntryRules::chart_saveChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("warning");
    QTest::newRow("saved") << "320.01.001"
                           << "SATICILAR" << QString() << QString();
    QTest::newRow("empty code, empty name") << ""
                                            << ""
                                            << "Hesap Kodu Boş Olamaz" << QString();
    QTest::newRow("blank code") << "   "
                                << "X"
                                << "Hesap Kodu Boş Olamaz" << QString();
    QTest::newRow("empty name") << "320.01.001"
                                << ""
                                << "Hesap Adı Boş Olamaz" << QString();
    QTest::newRow("code used twice is saved and said")
        << "100.01.001"
        << "KASA 2" << QString() << "Bu  Kod ile Kayıtlı Hesap K0du Var. Farklı Bir Hesap Kodu Kullanınız";
}

void TestEntryRules::chart_saveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(QString, warning);
    Books b;
    // The number of accounts is taken before and after the save, so the check is on the
    // difference, 1 when saved and 0 when refused, and does not depend on how many accounts Books
    // starts with.
    const qint64 before = b.rows(QStringLiteral("select count(*) from hesapplani")).value(0).toLongLong();
    ChartAccount row = account(code, name);
    row.ozelkod2 = QStringLiteral("Ö2");
    const ChartOfAccounts::SaveResult r = b.chart.save(row);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.warning, warning);
    const qint64 after = b.rows(QStringLiteral("select count(*) from hesapplani")).value(0).toLongLong();
    QCOMPARE(after - before, refusal.isEmpty() ? qint64(1) : qint64(0));
    if (refusal.isEmpty()) {
        // Read back by key and not by code: in the duplicate case two rows share "100.01.001", and
        // a search by code could return the older one.
        QCOMPARE(ChartLookup(b.db, b.tr).byKey(kCompany, r.key)->ozelkod2, QStringLiteral("Ö2"));
        // Saved again after a change: the same row.
        row.hesapadi = name + QStringLiteral(" *");
        // No key is set by hand between the two saves. The row under the first save's key has to
        // carry the new name, so a second save that inserted another row would be noticed.
        QVERIFY(b.chart.save(row).saved());
        QCOMPARE(ChartLookup(b.db, b.tr).byKey(kCompany, r.key)->hesapadi, name + QStringLiteral(" *"));
    }
}

// The guarded delete answers with a text, empty when the account is gone, and looks for lines of
// its own company using the code. The direct delete skips that look. Deleting an account leaves
// the lines alone, which the final count of two shows.
void TestEntryRules::chart_deleteGuard()
{
    Books b;
    const qint64 key = ChartLookup(b.db, b.tr).first(kCompany, QStringLiteral("120.01.001"))->kayitno;
    b.addLine({.yevmiyeno = QStringLiteral("J"), .hesapkodu = QStringLiteral("120.01.001"), .borc = 5});
    QCOMPARE(b.chart.remove(key), ChartOfAccounts::kInUse);
    QVERIFY(ChartLookup(b.db, b.tr).byKey(kCompany, key));
    // Another company's line does not hold it; the direct delete ignores lines.
    const qint64 cash = ChartLookup(b.db, b.tr).first(kCompany, QStringLiteral("100.01.001"))->kayitno;
    b.addLine({.hesapkodu = QStringLiteral("100.01.001"), .company = kOtherCompany});
    QCOMPARE(b.chart.remove(cash), QString());
    QVERIFY(!ChartLookup(b.db, b.tr).byKey(kCompany, cash));
    b.chart.removeDirect(key);
    QVERIFY(!ChartLookup(b.db, b.tr).byKey(kCompany, key));
    QCOMPARE(b.count(), qint64(2));
}

// `changed` is the number of lines rewritten. "ALICILAR" stands on three lines, but one belongs to
// the other company, which leaves 2. The third row is typed with an apostrophe while the stored
// text has a backquote, so the name has to be converted before it is compared.
void TestEntryRules::chart_rewriteCodeInLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("changed");
    QTest::newRow("by name") << "ALICILAR" << qint64(2);
    QTest::newRow("empty name changes nothing") << "" << qint64(0);
    QTest::newRow("name with an apostrophe, stored as written") << "O'NUN HESABI" << qint64(1);
}

void TestEntryRules::chart_rewriteCodeInLines()
{
    QFETCH(QString, name);
    QFETCH(qint64, changed);
    Books b;
    b.addLine({.hesapkodu = QStringLiteral("120.01"), .hesapaciklamasi = QStringLiteral("ALICILAR")});
    b.addLine({.hesapkodu = QStringLiteral("120.02"), .hesapaciklamasi = QStringLiteral("ALICILAR")});
    b.addLine({.hesapkodu = QStringLiteral("120.03"), .hesapaciklamasi = QStringLiteral("O`NUN HESABI")});
    // A line without an account name. It is here for the empty-name case: an empty search text
    // must not be taken as a match for lines that have no name.
    b.addLine({.hesapkodu = QStringLiteral("120.04")});
    b.addLine({.hesapkodu = QStringLiteral("120.05"),
               .company = kOtherCompany,
               .hesapaciklamasi = QStringLiteral("ALICILAR")});
    QCOMPARE(b.chart.rewriteCodeInLines(QStringLiteral("120.09"), name), changed);
    // Counted over the whole table without a company filter, so a rewrite that reached the other
    // company's line would make this number larger than the one returned.
    QCOMPARE(b.count(QStringLiteral("hesapkodu = '120.09'")), changed);
}

void TestEntryRules::chart_sortColumnsFromFixedList()
{
    Books b;
    // A column name cannot be bound as a parameter and has to be put into the statement's text,
    // which is why the choice goes through a fixed list.
    QVERIFY(b.chart.listSql(QStringLiteral("HESAPADI")).contains(QStringLiteral("order by HESAPADI")));
    // Anything else sorts by code: nothing typed reaches the statement.
    QVERIFY(
        b.chart.listSql(QStringLiteral("HESAPADI; drop table x")).contains(QStringLiteral("order by MUHASEBEKODU")));
    // Runs the statement as well as reading it: the parameters have to fit its placeholders, and
    // the seven accounts of Books have to come back.
    QCOMPARE(b.rows(b.chart.listSql(QStringLiteral("HESAPADI")), b.chart.listParams()).size(), 7);
}

// Follows a line from its defaults to the stored row. The key, and the document number equal to
// it, are there as soon as the line is new, while the voucher number stays empty until the save.
// With "12" already stored, the two lines saved here get 13 and 14.
void TestEntryRules::voucher_newLineDefaultsAndNumbersAtSave()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("0000000001"), .fisno = QStringLiteral("12")});
    QVERIFY(b.entry.newLine(b.top()));
    const qint64 key = b.lines.asInteger(QStringLiteral("KAYITNO"));
    QCOMPARE(b.lines.asString(QStringLiteral("EVRAKNO")), QString::number(key));
    QCOMPARE(b.lines.asString(QStringLiteral("FISNO")), QString());
    b.lines.setValue(QStringLiteral("BORC"), 10.0);
    b.lines.setValue(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001"));
    QVERIFY(b.entry.accountTyped(b.top()));
    b.typeLine(QStringLiteral("0000000007"), QStringLiteral("120.01.001"), 0, 10);
    // No save is called for either line: accountTyped stored them, with the account's name and
    // main account copied from the chart. The first row is the one put in directly, which is why
    // its account columns are null.
    QCOMPARE(b.table(QStringLiteral("yevmiyeno, fisno, fistarihi, fisturu, hesapkodu, hesapaciklamasi, anahesapkodu, "
                                    "evraksirano, evrakturu, kilit, donemkilidi, sirketkodu, borc")),
             (QStringList{"0000000001|12|2026-03-14T00:00:00.000|MAHSUP|<null>|<null>|<null>|<null>|GM|H|H|01|0",
                          "0000000007|13|2026-03-14T00:00:00.000|MAHSUP|100.01.001|KASA|100|1|GM|H|H|01|10",
                          "0000000007|14|2026-03-14T00:00:00.000|MAHSUP|120.01.001|ALICILAR|120|1|GM|H|H|01|0"}));
}

void TestEntryRules::voucher_numberIsJournalWithParameter()
{
    Books b;
    // Twelve empty parameters, of which the last, index 11, is switched on with "E". The voucher
    // number is then the journal number, so both lines carry the same one where they would
    // otherwise count up.
    QStringList values(12);
    values[11] = QStringLiteral("E");
    b.entry.setSettings(VoucherEntrySettings::fromParameters(values));
    b.typeLine(QStringLiteral("0000000007"), QStringLiteral("100.01.001"), 5, 0);
    b.typeLine(QStringLiteral("0000000007"), QStringLiteral("120.01.001"), 0, 5);
    QCOMPARE(b.table(QStringLiteral("fisno")), (QStringList{"0000000007", "0000000007"}));
}

void TestEntryRules::voucher_cancelledNewLineWritesNothing()
{
    Books b;
    // newLine already hands out a key and defaults, but they live in the dataset until a save, so
    // after the cancel the table is still empty.
    QVERIFY(b.entry.newLine(b.top()));
    b.lines.setValue(QStringLiteral("BORC"), 10.0);
    b.entry.cancel();
    QCOMPARE(b.count(), qint64(0));
}

// The difference is debit minus credit and keeps its sign, written with two places and a decimal
// comma: 100 against 60 gives 40,00 and 60 against 100 gives -40,00. A balanced voucher says
// nothing.
void TestEntryRules::voucher_balanceMessage_data()
{
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<QString>("message");
    QTest::newRow("100 against 60")
        << 100.0 << 60.0 << "0000000007 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: 40,00";
    QTest::newRow("60 against 100")
        << 60.0 << 100.0 << "0000000007 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: -40,00";
    QTest::newRow("balanced") << 100.0 << 100.0 << QString();
}

void TestEntryRules::voucher_balanceMessage()
{
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(QString, message);
    Books b;
    b.typeLine(QStringLiteral("0000000007"), QStringLiteral("100.01.001"), debit, 0);
    // After the first line the voucher has one side only. Whatever was said about that is dropped,
    // so the comparison below sees the message of the second line alone.
    b.messages.shown.clear();
    b.typeLine(QStringLiteral("0000000007"), QStringLiteral("120.01.001"), 0, credit);
    QCOMPARE(b.messages.shown, message.isEmpty() ? QStringList{} : QStringList{message});
    // The saved line stays saved.
    QCOMPARE(b.count(), qint64(2));
}

void TestEntryRules::voucher_protectsItself_data()
{
    // Lines as "debit/credit", typed one by one into the journal number of
    // the top bar; then the voucher is left ("Hepsini Getir") with the answer given.
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QStringList>("stored");  ///< yevmiyeno|borc|alacak|fisdurumu
    QTest::newRow("0/0 line") << "J7" << QStringList{"0/0"} << true << false << true << QStringList{};
    QTest::newRow("0/0 line among others") << "J7" << QStringList{"1000/0", "0/0", "0/1000"} << true << false << true
                                           << QStringList{"J7|1000|0|<null>", "J7|0|1000|<null>"};
    // Debit 1000 against credit 600 leaves 400,00 open, so leaving asks. The answer "no" makes
    // findAll return false and leaves the lines unmarked; "yes" lets the user go and writes
    // TUTMUYOR on both lines.
    QTest::newRow("unbalanced left: back to fix it") << "J7" << QStringList{"1000/0", "0/600"} << false << true << false
                                                     << QStringList{"J7|1000|0|<null>", "J7|0|600|<null>"};
    QTest::newRow("unbalanced left: kept marked") << "J7" << QStringList{"1000/0", "0/600"} << true << true << true
                                                  << QStringList{"J7|1000|0|TUTMUYOR", "J7|0|600|TUTMUYOR"};
    QTest::newRow("balanced") << "J7" << QStringList{"1000/0", "0/600", "0/400"} << false << false << true
                              << QStringList{"J7|1000|0|<null>", "J7|0|600|<null>", "J7|0|400|<null>"};
    // Both lines are typed with an empty journal box. The first one stored takes 0000000001 and
    // the second has to join it instead of opening a journal of its own; 500 against 500 then
    // balances and nothing is asked.
    QTest::newRow("missing number: one new number for the voucher")
        << "" << QStringList{"500/0", "0/500"} << false << false << true
        << QStringList{"0000000001|500|0|<null>", "0000000001|0|500|<null>"};
}

void TestEntryRules::voucher_protectsItself()
{
    QFETCH(QString, journal);
    QFETCH(QStringList, typed);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, left);
    QFETCH(QStringList, stored);
    Books b;
    for (const QString& line : typed) {
        QVERIFY(b.entry.newLine(b.top(journal)));
        // "0/600" is split at the slash into debit 0 and credit 600.
        const double borc = line.section(QLatin1Char('/'), 0, 0).toDouble();
        const double alacak = line.section(QLatin1Char('/'), 1, 1).toDouble();
        b.lines.setValue(QStringLiteral("BORC"), borc);
        b.lines.setValue(QStringLiteral("ALACAK"), alacak);
        b.lines.setValue(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001"));
        QVERIFY(b.entry.accountTyped(b.top(journal)));
        if (borc == 0 && alacak == 0) {
            // Leaving the account box stored nothing; "Kaydet" refuses and keeps the line on screen.
            QCOMPARE(b.lines.state(), Dataset::State::Insert);
            QVERIFY(!b.entry.save(b.top(journal)));
            QCOMPARE(b.messages.last(), VoucherRules::kEmptyLine);
            b.entry.cancel();
        }
    }
    // The answer has to be in place before findAll, which puts its question during the call. For a
    // voucher that balances it goes unused.
    b.messages.answers = {answer};
    b.messages.shown.clear();
    // The difference in the expected question is given in kuruş: 1000 - 600 = 400,00, written as
    // 40000.
    QCOMPARE(b.entry.findAll(), left);
    // Only an unbalanced voucher asks, naming its number and difference.
    QCOMPARE(b.messages.shown,
             asked ? QStringList{VoucherRules::leaveQuestion(QStringLiteral("J7"), 40000)} : QStringList{});
    QCOMPARE(b.table(QStringLiteral("yevmiyeno, borc, alacak, fisdurumu")), stored);
    // A voucher kept to be fixed is asked about again on the next leave.
    if (!left) {
        b.messages.answers = {true};
        QVERIFY(b.entry.findAll());
        QCOMPARE(b.table(QStringLiteral("fisdurumu")), (QStringList{"TUTMUYOR", "TUTMUYOR"}));
    }
}

// Goes through the ways a stored line can be altered: change, edit, fill from the picker, delete
// the line, delete the voucher. They have to be refused alike once DONEMKILIDI is "E".
void TestEntryRules::voucher_periodLockRefusesEveryChange()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1"),
               .hesapkodu = QStringLiteral("100.01.001"),
               .borc = 5,
               .donemkilidi = QStringLiteral("E")});
    b.entry.find(QStringLiteral("J1"));
    QVERIFY(!b.entry.change());
    QCOMPARE(b.messages.last(), kLocked);
    QVERIFY(!b.entry.ensureEditing());
    QVERIFY(!b.entry.fillAccount(account(QStringLiteral("120.01.001"), QStringLiteral("ALICILAR"))));
    // A "yes" is laid ready for the deletes, so that their refusal comes from the lock and not
    // from a confirmation answered with no.
    b.messages.answers = {true};
    QVERIFY(!b.entry.removeLine());
    QVERIFY(!b.entry.removeVoucher());
    // A refused call must not leave the dataset in edit either, or the next save could still write
    // to the locked line.
    QCOMPARE(b.lines.state(), Dataset::State::Browse);
    QCOMPARE(b.table(QStringLiteral("hesapkodu, borc")), QStringList{"100.01.001|5"});
}

void TestEntryRules::voucher_accountLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("one row") << "120.01.001" << true;
    QTest::newRow("missing") << "999" << false;
    // Two rows share this code, so typing it does not say which account is meant. It is treated
    // like a code that is not there.
    QTest::newRow("twice in the chart") << "120.99" << false;
}

void TestEntryRules::voucher_accountLookup()
{
    QFETCH(QString, code);
    QFETCH(bool, found);
    Books b;
    b.addAccount(QStringLiteral("120.99"), QStringLiteral("A"));
    b.addAccount(QStringLiteral("120.99"), QStringLiteral("B"));
    QVERIFY(b.entry.newLine(b.top()));
    b.lines.setValue(QStringLiteral("BORC"), 1.0);
    b.lines.setValue(QStringLiteral("HESAPKODU"), code);
    // With an amount of 1 set beforehand, a code that is found also stores the line; one that is
    // not found leaves the count at 0 and the line open.
    QCOMPARE(b.entry.accountTyped(b.top()), found);
    QCOMPARE(b.messages.shown.contains(VoucherEntry::kNoAccount), !found);
    QCOMPARE(b.count(), found ? qint64(1) : qint64(0));
    if (!found) {
        // The line keeps what was typed; the picker fills it from either row without a word.
        QCOMPARE(b.lines.asString(QStringLiteral("HESAPKODU")), code);
        b.messages.shown.clear();
        QVERIFY(b.entry.fillAccount(*ChartLookup(b.db, b.tr).first(kCompany, QStringLiteral("120.99"))));
        QCOMPARE(b.lines.asString(QStringLiteral("HESAPACIKLAMASI")), QStringLiteral("A"));
        QCOMPARE(b.lines.asString(QStringLiteral("GRUPKODU")), QStringLiteral("G1"));
        QCOMPARE(b.messages.shown, QStringList{});
    }
}

void TestEntryRules::voucher_copyCarriesEverythingButKeyAndJournal()
{
    Books b;
    const qint64 key = b.addLine({.yevmiyeno = QStringLiteral("J1"),
                                  .hesapkodu = QStringLiteral("100.01.001"),
                                  .borc = 5,
                                  .fisno = QStringLiteral("4"),
                                  .donemkilidi = QStringLiteral("E")});
    b.entry.find(QStringLiteral("J1"));
    // The source line is locked, yet it can be copied, since the copy is a new line. It keeps
    // voucher number 4 and the lock "E", and takes its journal from the top bar.
    QVERIFY(b.entry.copyLine(b.top(QStringLiteral("J2"))));
    QCOMPARE(b.messages.last(), QStringLiteral("Fişin Kopyası Oluşturuldu."));
    QVERIFY(b.entry.save(b.top(QStringLiteral("J2"))));
    QCOMPARE(b.rows(QStringLiteral("select yevmiyeno, fisno, hesapkodu, borc, donemkilidi from gmuhasebe1 where "
                                   "kayitno <> :k"),
                    {{QStringLiteral("k"), key}}, CellText::Plain),
             QStringList{"J2|4|100.01.001|5|E"});
}

void TestEntryRules::voucher_searches()
{
    Books b;
    QList<qint64> keys;
    for (int i = 1; i <= 5; ++i)
        keys << b.addLine({.yevmiyeno = QStringLiteral("J%1").arg(i % 2), .fisno = QString::number(i)});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .company = kOtherCompany});
    b.entry.find(QStringLiteral("J1"));
    QCOMPARE(b.lines.rowCount(), 3);
    b.entry.findSelected({keys[0], keys[3], keys[4]});
    QCOMPARE(b.lines.rowCount(), 3);
    b.entry.findAll();
    b.lines.fetchAll();
    QCOMPARE(b.lines.rowCount(), 5);
    b.lines.locate(QStringLiteral("KAYITNO"), keys[2]);
    b.entry.findRelated();
    QCOMPARE(b.lines.rowCount(), 1);
    QCOMPARE(b.lines.asString(QStringLiteral("FISNO")), QStringLiteral("3"));
}

void TestEntryRules::voucher_deleteEmptyLinesAndRights()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1")});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100.01.001")});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .company = kOtherCompany});
    b.entry.find(QStringLiteral("J1"));
    // The right is tried before the delete itself. With SILME set to "H" the empty line has to
    // survive the first call.
    shell::Rights noDelete = shell::Rights::full();
    noDelete.set(shell::Right::SILME, QStringLiteral("H"));
    b.entry.setRights(noDelete);
    QVERIFY(!b.entry.deleteEmptyLines());
    QCOMPARE(b.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    b.entry.setRights(shell::Rights::full());
    QVERIFY(b.entry.deleteEmptyLines());
    QCOMPARE(b.messages.last(), QStringLiteral("Kayıtlar Silindi "));
    // Of three lines the one without an account is gone. The line with an account stays, and so
    // does the other company's, although it has no account either.
    QCOMPARE(b.count(), qint64(2));
    // A new journal number is the highest in use + 1, given out once.
    QCOMPARE(b.entry.nextJournalNumber(), QStringLiteral("0000000001"));
    QCOMPARE(b.entry.nextJournalNumber(), QStringLiteral("0000000002"));
}

void TestEntryRules::voucher_sourceDocument()
{
    Books b;
    // Written by SQL so that the document kind and the document's key, 42, are known values. The
    // line added after it has the kind "GM", that of a line typed in this window.
    b.exec(
        QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, hesapkodu, evrakturu, "
                       "evrakkayitno) values (1000, '01', 'J', '120.01.001', 'FATURA', 42)"));
    b.addLine({.yevmiyeno = QStringLiteral("J")});
    b.entry.find(QStringLiteral("J"));
    QVERIFY(b.lines.locate(QStringLiteral("KAYITNO"), 1000));
    const SourceDocument d = b.entry.sourceDocument();
    QCOMPARE(d.kind, QStringLiteral("FATURA"));
    QCOMPARE(d.key, qint64(42));
    QCOMPARE(d.hesapkodu, QStringLiteral("120.01.001"));
    QVERIFY(b.lines.locate(QStringLiteral("EVRAKTURU"), QStringLiteral("GM")));
    QVERIFY(!b.entry.sourceDocument().isValid());  // a typed line opens nothing
}

// The total includes 18 percent VAT, so the VAT is total x 18 / 118 and the net is what is left:
// 1000 gives 152.54 and 847.46. For 100.005 the parts add up to 100.01, the total rounded to whole
// kuruş.
void TestEntryRules::quick_amounts_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("net");
    QTest::newRow("1000 at 18") << 1000.0 << 152.54 << 847.46;
    QTest::newRow("118 at 18") << 118.0 << 18.0 << 100.0;
    QTest::newRow("three decimals") << 100.005 << 15.26 << 84.75;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
}

void TestEntryRules::quick_amounts()
{
    QFETCH(double, total);
    QFETCH(double, vat);
    QFETCH(double, net);
    const QuickAmounts a = QuickVoucher::amounts(total);
    QCOMPARE(a.vat, vat);
    QCOMPARE(a.net, net);
    // Compared in whole kuruş, since the sum of two doubles need not equal the third exactly. Net
    // and VAT have to make up the total without a kuruş lost to rounding.
    QCOMPARE(toKurus(a.net) + toKurus(a.vat), toKurus(a.total));
}

void TestEntryRules::quick_vouchers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("payment");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sales, cash") << int(QuickVoucher::Kind::Sales) << int(QuickVoucher::Payment::Cash)
                                 << QStringList{"1|120.01.001|MAHSUP|FATURA|1000|0",
                                                "2|600.01.018|MAHSUP|FATURA|0|847.46",
                                                "3|391.01.018|MAHSUP|FATURA|0|152.54",
                                                "4|100.01.001|TAHSİL|KASA|1000|0", "5|120.01.001|TAHSİL|KASA|0|1000"};
    QTest::newRow("purchase, bank") << int(QuickVoucher::Kind::Purchase) << int(QuickVoucher::Payment::Bank)
                                    << QStringList{
                                           "1|120.01.001|MAHSUP|FATURA|0|1000", "2|153.01.018|MAHSUP|FATURA|847.46|0",
                                           "3|191.01.018|MAHSUP|FATURA|152.54|0", "4|102.01.001|TEDİYE|BANKA|0|1000",
                                           "5|120.01.001|TEDİYE|BANKA|1000|0"};
    QTest::newRow("sales, no payment") << int(QuickVoucher::Kind::Sales) << int(QuickVoucher::Payment::None)
                                       << QStringList{"1|120.01.001|MAHSUP|FATURA|1000|0",
                                                      "2|600.01.018|MAHSUP|FATURA|0|847.46",
                                                      "3|391.01.018|MAHSUP|FATURA|0|152.54"};
}

void TestEntryRules::quick_vouchers()
{
    QFETCH(int, kind);
    QFETCH(int, payment);
    QFETCH(QStringList, expected);
    Books b;
    // With voucher number 20 already used, the lines written next have to count on from 21, which
    // the loop below checks as 21 + i.
    b.addLine({.fisno = QStringLiteral("20")});
    QuickVoucher q(b.db, b.tr, kCompany, kUser, VoucherEntrySettings{});
    const PostedVoucher p = q.write({QuickVoucher::Kind(kind), QuickVoucher::Payment(payment),
                                     QStringLiteral("120.01.001"), 1000, b.top(QStringLiteral("0000000007"))});
    QCOMPARE(b.rows(QStringLiteral("select evraksirano, hesapkodu, fisturu, evrakturu, borc, alacak from gmuhasebe1 "
                                   "where yevmiyeno = '0000000007' order by evraksirano"),
                    {}, CellText::Plain),
             expected);
    const qint64 first = p.keys.first();
    const QString d = QStringLiteral("14.03.2026 %1 ALICILAR").arg(first);
    const QStringList texts =
        b.rows(QStringLiteral("select kayitno, fisno, evrakno, aciklama, evrakkayitno, kullanici "
                              "from gmuhasebe1 where yevmiyeno = '0000000007' order by evraksirano"),
               {}, CellText::Plain);
    for (int i = 0; i < texts.size(); ++i) {
        const QStringList t = texts.at(i).split(QLatin1Char('|'));
        QCOMPARE(t.at(1), QString::number(21 + i));
        const bool last = i == 4;
        QCOMPARE(t.at(2), last ? t.at(0) : QString::number(first));
        QCOMPARE(t.at(3), last ? QStringLiteral("14.03.2026 %1 ALICILAR").arg(t.at(0)) : d);
        QCOMPARE(t.at(4), QStringLiteral("<null>"));
        QCOMPARE(t.at(5), kUser);
    }
}

void TestEntryRules::quick_missingAccountRefusesAndWritesNothing()
{
    Books b;
    // Two accounts cannot be found: the bank account deleted here and the customer "999". The
    // message has to name both at once, and the count of 0 shows that the lines whose accounts do
    // exist were not written either.
    b.exec(QStringLiteral("delete from hesapplani where muhasebekodu = '102.01.001'"));
    QuickVoucher q(b.db, b.tr, kCompany, kUser, VoucherEntrySettings{});
    try {
        q.write({QuickVoucher::Kind::Sales, QuickVoucher::Payment::Bank, QStringLiteral("999"), 1000, b.top()});
        QFAIL("written");
    } catch (const VoucherError& e) {
        QCOMPARE(e.message(), QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: 999, 102.01.001"));
    }
    QCOMPARE(b.count(), qint64(0));
}

// The second field of the inputs is the journal number and the fourth the account. With no field
// filled the statement lists nothing, not the whole ledger. The account row expects J1 before J3,
// though J3 is stored first.
void TestEntryRules::statement_inputs_data()
{
    QTest::addColumn<StatementInputs>("inputs");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("invoice without a voucher lists nothing") << StatementInputs{} << QStringList{};
    QTest::newRow("journal") << StatementInputs{{}, QStringLiteral("J2"), {}, {}} << QStringList{"J2|120"};
    QTest::newRow("account") << StatementInputs{{}, {}, {}, QStringLiteral("100")} << QStringList{"J1|100", "J3|100"};
}

void TestEntryRules::statement_inputs()
{
    QFETCH(StatementInputs, inputs);
    QFETCH(QStringList, listed);
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J3"), .hesapkodu = QStringLiteral("100")});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100")});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .hesapkodu = QStringLiteral("120")});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .hesapkodu = QStringLiteral("120"), .company = kOtherCompany});
    AccountStatement s(b.lines, b.messages, kCompany, kUser);
    s.open(inputs);
    QStringList got;
    for (int r = 0; r < b.lines.rowCount(); ++r)
        got << b.lines.value(r, b.lines.fieldIndex(QStringLiteral("YEVMIYENO"))).toString() + QLatin1Char('|') +
                   b.lines.value(r, b.lines.fieldIndex(QStringLiteral("HESAPKODU"))).toString();
    QCOMPARE(got, listed);
    if (!listed.isEmpty()) QCOMPARE(b.lines.currentRow(), listed.size() - 1);
}

void TestEntryRules::statement_lineEditorHonoursPeriodLock()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1"),
               .hesapkodu = QStringLiteral("100.01.001"),
               .borc = 3,
               .donemkilidi = QStringLiteral("E")});
    AccountStatement s(b.lines, b.messages, kCompany, kUser);
    s.open({{}, {}, {}, QStringLiteral("100.01.001")});
    // The statement edits its lines through the same voucher rules, so the lock is refused here
    // with the same text.
    QVERIFY(!s.lines().change());
    QCOMPARE(b.messages.last(), kLocked);
    // A line added here takes no voucher number unless typed, and is saved with its
    // account; without a typed journal number it takes a new one, never none.
    QVERIFY(s.newLine(QStringLiteral("TAHSİL")));
    b.lines.setValue(QStringLiteral("HESAPKODU"), QStringLiteral("120.01.001"));
    b.lines.setValue(QStringLiteral("ALACAK"), 3.0);
    // An empty top bar is passed, so the kind TAHSİL found in the stored row can have come only
    // from newLine above.
    QVERIFY(s.lines().accountTyped({}));
    QCOMPARE(b.rows(QStringLiteral("select yevmiyeno, fisno, fisturu, hesapaciklamasi, alacak from gmuhasebe1 where "
                                   "hesapkodu = '120.01.001'"),
                    {}, CellText::Plain),
             QStringList{"0000000001|<null>|TAHSİL|ALICILAR|3"});
}

}  // namespace tst_entryrules

// The class with Q_OBJECT stands in a .cpp, so the .moc include after this line has to stay: it
// brings in the meta-object code through which QtTest finds the slots.
NORELSA_TEST_GUILESS_MAIN(tst_entryrules, TestEntryRules)

#include "tst_entryrules.moc"
