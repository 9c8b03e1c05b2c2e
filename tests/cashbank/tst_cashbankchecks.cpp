// The checks and lists of the cash and bank windows without a screen: the
// gates of the change and delete commands, the entry checks of a save, the
// window parameters, the box and bank-account cards with their code change,
// the list statements, and the bank import.

#include "bankimport.h"
#include "cashbankwords.h"
#include "database.h"
#include "dataset.h"
#include "frameparameters.h"
#include "messages.h"
#include "moneycards.h"
#include "moneylists.h"
#include "moneyparameters.h"
#include "moneyrules.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_cashbankchecks {

using namespace nor;
using namespace nor::cashbank;
using nor::test::TestDatabase;

namespace {

const QString kCompany = QStringLiteral("01");
// A fixed day handed to the code as an argument, so rules about "today" give the same result
// whenever the tests run.
const QDate kToday(2026, 3, 14);

// Each test that needs a database builds its own. The members are initialised in this order and t
// owns what db and tr refer to, so t stays first. insert() goes straight to the table, past the
// checks of MoneyCards and BankImport; that is how rows of another company or with fields missing
// get in.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    MoneyContext ctx{kCompany, QStringLiteral("ali"), kToday};

    QStringList rows(const QString& sql, const QVariantHash& params = {})
    {
        return test::rowTexts(db, tr, sql, params);
    }

    qint64 insert(const QString& table, const QString& generator, const test::Columns& columns)
    {
        return test::insertRow(db, table, QStringLiteral("KAYITNO"), generator, columns);
    }

    /// The keys a list statement gives, in its order.
    QList<qint64> keys(const columns::ListStatement& s)
    {
        Dataset ds(db, tr);
        s.openIn(ds);
        ds.fetchAll();
        QList<qint64> out;
        for (bool more = ds.first(); more; more = ds.next()) out << ds.asInteger(QStringLiteral("KAYITNO"));
        return out;
    }
};

// cashSaveProblems() finds nothing wrong with this row, and the cases below change single fields
// of it. A field added to the save checks needs a valid value here, or its problem shows up in the
// good row too.
CashBookRow validCashRow()
{
    CashBookRow r;
    r.islemturu = words::kGelir;
    r.islemcinsi = words::kNakit;
    r.evrakno = QStringLiteral("12");
    r.tutar = 10;
    r.parabirimi = QStringLiteral("TL");
    r.kasaadi = QStringLiteral("KASA");
    r.carikod = QStringLiteral("C1");
    return r;
}

}  // namespace

}  // namespace tst_cashbankchecks

// Makes Rights usable as a column type in QTest::addColumn and QFETCH. The macro specialises a Qt
// template and has to stand outside any namespace, hence the namespace closed above and opened
// again below.
Q_DECLARE_METATYPE(nor::shell::Rights)

namespace tst_cashbankchecks {

class TestCashBankChecks : public QObject {
    Q_OBJECT
private slots:
    void changeGates_data();
    void changeGates();
    void deleteGates_data();
    void deleteGates();
    void cashSaveChecks_data();
    void cashSaveChecks();
    void bankSaveChecks();

    void parameterSeed_writesEveryRowOnceAndAsksBeforeReplacing_data();
    void parameterSeed_writesEveryRowOnceAndAsksBeforeReplacing();
    void parameters_fallBackWhenEmpty();

    void newCardChecks_data();
    void newCardChecks();
    void newCard_createsItsChartAccountOnce();
    void deletedBox_takesItsChartRowUnlessVouchersUseIt();
    void savedCard_keepsItsCodeUntilTheCodeChange();
    void boxCodeChange_rewritesOnlyThisCompanysRows();
    void bankCodeChange_rewritesChequesAndNotesGivenToTheBankOnly();

    void lists_holdOnlyTheUsersRowsWhenHeMaySeeOnlyHisOwn();
    void lists_orderOnlyByColumnsOfTheBook();
    void typeAhead_findsTitlesBeginningWithTheCapitals();
    void quickLook_invoiceIncomeOnly();
    void selectedRows_withNoneSelected_giveNoStatement();

    void bankImport_writesGoodRowsAndLogsTheOthers();
};

// The first row passes; the others vary the window, the rights, the lock, the source or the age.
// window picks the rule, daysAgo is counted back from kToday with -1 for "no row at all", and an
// empty refusal means the change is allowed.
void TestCashBankChecks::changeGates_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<shell::Rights>("rights");
    QTest::addColumn<QString>("kilit");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<QString>("refusal");

    using shell::Right;
    const shell::Rights full = shell::Rights::full();
    QTest::newRow("cash: may change") << "kasa" << full << "H"
                                      << "KASA" << 3 << false << QString();
    QTest::newRow("cash: no change right") << "kasa" << test::rightsWithout({Right::DEGISTIRME}) << "H"
                                           << "KASA" << 3 << false << QString(shell::refusal::kNotAuthorised);
    // The limit is inclusive: 365 days before 14 March 2026 is 14 March 2025 and may change; 13
    // March 2025, in the next row, is too late.
    QTest::newRow("cash: exactly 365 days ago still changes") << "kasa" << full << "H"
                                                              << "KASA" << 365 << false << QString();
    QTest::newRow("cash: 366 days ago is too late") << "kasa" << full << "H"
                                                    << "KASA" << 366 << false << message::kTimeIsUp;
    QTest::newRow("cash: an invoice's row") << "kasa" << full << "H"
                                            << "FTR" << 3 << false << message::kOtherSource;
    QTest::newRow("cash: an empty source is the window's own") << "kasa" << full << "H"
                                                               << "" << 3 << false << QString();
    // kilit "E" marks the row as locked. It stops a user without TAMYETKI and lets one who has it
    // pass, as the next row shows.
    QTest::newRow("cash: locked row without full rights") << "kasa" << test::rightsWithout({Right::TAMYETKI}) << "E"
                                                          << "KASA" << 3 << false << message::kCashLockedRow;
    QTest::newRow("cash: locked row with full rights") << "kasa" << full << "E"
                                                       << "KASA" << 3 << false << QString();
    QTest::newRow("cash: a new row in entry")
        << "kasa" << full << "H"
        << "KASA" << 0 << true << QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");
    // The -1 makes the first field of RowState false and, counted back, sets the date to 15 March
    // 2026. A date in the future is not too old, so the refusal has to come from the missing row.
    QTest::newRow("cash: empty list counts as long past") << "kasa" << full << ""
                                                          << "" << -1 << false << message::kTimeIsUp;
    // The bank rule has no age limit: bankChangeRefusal() is given neither the number of days nor
    // today's date.
    QTest::newRow("bank: years ago still changes") << "banka" << full << "H"
                                                   << "BANKA" << 2000 << false << QString();
    QTest::newRow("bank: a cheque's row") << "banka" << full << "H"
                                          << "CEK" << 3 << false << message::kOtherSource;
    QTest::newRow("bank: locked row without full rights") << "banka" << test::rightsWithout({Right::TAMYETKI}) << "E"
                                                          << "BANKA" << 3 << false << message::kBankLockedRow;
}

void TestCashBankChecks::changeGates()
{
    QFETCH(QString, window);
    QFETCH(shell::Rights, rights);
    QFETCH(QString, kilit);
    QFETCH(QString, source);
    QFETCH(int, daysAgo);
    QFETCH(bool, inserting);
    QFETCH(QString, refusal);
    RowState row{daysAgo >= 0, kilit, source, QDateTime(kToday.addDays(-daysAgo), QTime(0, 0))};
    const std::optional<QString> found = window == QLatin1String("kasa")
                                             ? cashChangeRefusal(rights, row, 365, kToday, inserting)
                                             : bankChangeRefusal(rights, row, inserting);
    QCOMPARE(found.value_or(QString()), refusal);
}

// Of the gates of changing, the right, the lock and the source apply here, but not the age:
// deleteRefusal() takes no day limit. It is told the window's own source and lock message, so it
// is not tied to one window; here it gets the cash ones.
void TestCashBankChecks::deleteGates_data()
{
    QTest::addColumn<shell::Rights>("rights");
    QTest::addColumn<QString>("kilit");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("refusal");
    using shell::Right;
    QTest::newRow("may delete") << shell::Rights::full() << "H"
                                << "KASA" << QString();
    QTest::newRow("no delete right") << test::rightsWithout({Right::SILME}) << "H"
                                     << "KASA" << QString(shell::refusal::kNotAuthorised);
    QTest::newRow("locked without full rights") << test::rightsWithout({Right::TAMYETKI}) << "E"
                                                << "KASA" << message::kCashLockedRow;
    QTest::newRow("an invoice's row") << shell::Rights::full() << "H"
                                      << "FTR" << message::kOtherSource;
}

void TestCashBankChecks::deleteGates()
{
    QFETCH(shell::Rights, rights);
    QFETCH(QString, kilit);
    QFETCH(QString, source);
    QFETCH(QString, refusal);
    const RowState row{true, kilit, source, QDateTime(kToday, QTime(0, 0))};
    QCOMPARE(deleteRefusal(rights, row, words::kCashKind, message::kCashLockedRow).value_or(QString()), refusal);
}

// changes holds "name=value" parts separated by semicolons, laid over validCashRow(); an empty
// value clears the field. problems lists the refused columns in the order the check reports them.
void TestCashBankChecks::cashSaveChecks_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("numberRequired");
    QTest::addColumn<bool>("numberInUse");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("a good row") << "" << false << false << QStringList{};
    QTest::newRow("another kind") << "kind=Virman" << false << false << QStringList{"ISLEMTURU"};
    QTest::newRow("another means") << "means=Çek" << false << false << QStringList{"ISLEMCINSI"};
    // A number in use is refused when the parameter asks for it and passes otherwise, as the next
    // row shows. The check is told whether the number is in use, so this test needs no database.
    QTest::newRow("a number already used, required unique") << "" << true << true << QStringList{"EVRAKNO"};
    QTest::newRow("a number already used, not required") << "" << false << true << QStringList{};
    QTest::newRow("no number, required") << "evrakno=" << true << false << QStringList{"EVRAKNO"};
    // 0.004 is not zero, but with two decimals it would show as zero, and that counts as no
    // amount.
    QTest::newRow("an amount that shows as ,00") << "amount=0.004" << false << false << QStringList{"TUTAR"};
    QTest::newRow("a second amount without its currency") << "second=5" << false << false << QStringList{"PARABIRIMI2"};
    // The check does not stop at the first problem. Five fields are spoiled and five come back, in
    // a fixed order that starts with the kind.
    QTest::newRow("every problem at once") << "kind=X;amount=0;currency=;box=;carikod=" << false << false
                                           << QStringList{"ISLEMTURU", "TUTAR", "PARABIRIMI", "KASAADI", "CARIKOD"};
}

void TestCashBankChecks::cashSaveChecks()
{
    QFETCH(QString, changes);
    QFETCH(bool, numberRequired);
    QFETCH(bool, numberInUse);
    QFETCH(QStringList, problems);
    CashBookRow r = validCashRow();
    // SkipEmptyParts lets the empty string of the good row pass without a turn. For "evrakno=" the
    // name is "evrakno" and the value is the empty text after the sign. A name missing from the
    // chain below changes nothing, so a new name needs its own line.
    for (const QString& part : changes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString f = part.section(QLatin1Char('='), 0, 0);
        const QString v = part.section(QLatin1Char('='), 1);
        if (f == QLatin1String("kind")) r.islemturu = v;
        if (f == QLatin1String("means")) r.islemcinsi = v;
        if (f == QLatin1String("evrakno")) r.evrakno = v;
        if (f == QLatin1String("amount")) r.tutar = v.toDouble();
        if (f == QLatin1String("currency")) r.parabirimi = v;
        if (f == QLatin1String("second")) r.doviztutari = v.toDouble();
        if (f == QLatin1String("box")) r.kasaadi = v;
        if (f == QLatin1String("carikod")) r.carikod = v;
    }
    // One text per parameter of the cash window, 23 in all. The list counts from 0 and the
    // parameters from 1, so values[4] is parameter 5, the one that makes a document number
    // required and unique.
    QStringList values(23);
    values[4] = numberRequired ? QStringLiteral("E") : QStringLiteral("H");
    const MoneyParameters parameters(MoneyParameters::Window::Cash, values);
    QStringList fields;
    for (const SaveProblem& p : cashSaveProblems(r, parameters, numberInUse)) fields << p.field;
    QCOMPARE(fields, problems);
}

// A row with nearly nothing filled in pins the messages, the fields and their order in one
// comparison. The amount is not set either, yet no problem about it is expected.
void TestCashBankChecks::bankSaveChecks()
{
    BankBookRow r;
    r.islemturu = QString();  // the kind box's empty item
    r.islemcinsi = QStringLiteral("Kasa");
    QCOMPARE(bankSaveProblems(r), (QList<SaveProblem>{{message::kOtherMeans, "ISLEMCINSI"},
                                                      {message::kOtherKind, "ISLEMTURU"},
                                                      {message::kNoCurrency, "PARABIRIMI"},
                                                      {message::kNoDate, "ISLEMTARIHI"},
                                                      {message::kNoBank, "BANKAKODU"},
                                                      {message::kNoAccount, "CARIKOD"}}));
}

// 23 and 19 are the numbers of parameter rows of the two windows; a definition added or removed
// needs the count changed here. row14 joins name, value and description with bars: the value is
// empty, hence the two bars in a row.
void TestCashBankChecks::parameterSeed_writesEveryRowOnceAndAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("row14");
    QTest::newRow("cash") << static_cast<int>(MoneyParameters::Window::Cash) << 23
                          << "14-Mail şifresi||Değeri Acıklamaya Gi";
    QTest::newRow("bank") << static_cast<int>(MoneyParameters::Window::Bank) << 19
                          << "14-Mail şifresi||Değeri Acıklamaya Gi";
}

void TestCashBankChecks::parameterSeed_writesEveryRowOnceAndAsksBeforeReplacing()
{
    QFETCH(int, window);
    QFETCH(int, count);
    QFETCH(QString, row14);
    const auto w = static_cast<MoneyParameters::Window>(window);
    Fixture f;
    RecordedMessages m;
    shell::WindowParameters seeder(f.db, f.tr);
    QVERIFY(seeder.seed(MoneyParameters::windowKey(w), MoneyParameters::definitions(w), m));
    QCOMPARE(m.shown, QStringList{shell::WindowParameters::kLoadedMessage});
    // Sorted by key, the rows come in the order they were written, so parameter n is found at
    // index n - 1. coalesce makes null and empty look alike. The rows are seeded under the company
    // code 'SISTEM', not under the company of the fixture.
    const QString sql = QStringLiteral(
        "select parametreadi, coalesce(parametredegeri, ''), coalesce(aciklama, '') from formparemetreleri "
        "where formadi = :f and sirketkodu = 'SISTEM' order by kayitno");
    const QVariantHash p{{QStringLiteral("f"), MoneyParameters::windowKey(w)}};
    const QStringList seeded = f.rows(sql, p);
    QCOMPARE(seeded.size(), count);
    QCOMPARE(seeded.at(13), row14);
    if (w == MoneyParameters::Window::Cash) {
        QCOMPARE(seeded.at(0), QStringLiteral("01-parabirimi|TL|"));
        QCOMPARE(seeded.at(10), QStringLiteral("11-Mailde Görünür İsmi||Değeri Acıklamaya Gir"));
        QCOMPARE(seeded.at(18), QStringLiteral("19-Kasada sıralama|Kayitno|"));
    }
    // value() counts from 1, so 14 is the row at index 13 above. Its value column is empty, and
    // what comes back is the text of its description.
    const MoneyParameters loaded = MoneyParameters::load(f.db, f.tr, w);
    QCOMPARE(loaded.value(14), QStringLiteral("Değeri Acıklamaya Gi"));

    // Asked again and answered No: nothing changes.
    m.shown.clear();
    // The prepared answer No to the question a second seeding asks. seed() returns false for it,
    // and the rows have to be the very ones read before.
    m.answers = {false};
    QVERIFY(!seeder.seed(MoneyParameters::windowKey(w), MoneyParameters::definitions(w), m));
    QCOMPARE(m.shown, QStringList{shell::WindowParameters::kAlreadyLoadedQuestion});
    QCOMPARE(f.rows(sql, p), seeded);
}

void TestCashBankChecks::parameters_fallBackWhenEmpty()
{
    const MoneyParameters empty(MoneyParameters::Window::Cash, QStringList(23));
    QCOMPARE(empty.currency(), QStringLiteral("TL"));
    QCOMPARE(empty.movementKind(), QStringLiteral("Gelir"));
    QCOMPARE(empty.boxName(), QStringLiteral("KASA"));
    QCOMPARE(empty.changeDays(), 365);
    QCOMPARE(empty.sortColumn(), QStringLiteral("kayitno"));
    QVERIFY(empty.descending());
    QVERIFY(empty.maximise());
    QStringList values(23);
    // Index 18 is parameter 19, the sort column; 19 is parameter 20, the direction, where "H"
    // turns descending off; 6 is parameter 7, the days. The column may be written in small
    // letters: order() gives "TUTAR", without DESC.
    values[18] = QStringLiteral("tutar");
    values[19] = QStringLiteral("H");
    values[6] = QStringLiteral("30");
    const MoneyParameters set(MoneyParameters::Window::Cash, values);
    QCOMPARE(set.changeDays(), 30);
    QVERIFY(!set.descending());
    QCOMPARE(MoneyLists(MoneyLists::Book::Cash, {}, false, set.sortColumn(), set.descending()).order(),
             QStringLiteral("TUTAR"));
}

// The expected messages are spelled out here, not taken from constants, so a changed wording has
// to be changed in this table too. An empty list means the card may be saved.
void TestCashBankChecks::newCardChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("messages");
    const int box = static_cast<int>(MoneyCards::Kind::Box);
    const int bank = static_cast<int>(MoneyCards::Kind::Bank);
    QTest::newRow("box: good") << box << "100.02"
                               << "TL" << QStringList{};
    QTest::newRow("box: empty code and currency")
        << box << ""
        << ""
        << QStringList{"Kasa Kodu Boş Olamaz.Lütfen Bir Değer Giriniz", "Para Birimi Boş Olamaz.Lütfen Birim Giriniz"};
    // C1 is the code of an account in the same company. Account codes and box codes must not meet,
    // although they stand in different tables.
    QTest::newRow("box: an account's code")
        << box << "C1"
        << "TL"
        << QStringList{
               "Bu  Kod ile Kayıtlı Carı Kart Var. Cari İşlemlerde Sorun olmaması için Farklı Bir Kasa "
               "Kodu Kullanınız"};
    // C9 exists as well, but in company 02; codes have to differ within one company.
    QTest::newRow("box: another company's account code is free") << box << "C9"
                                                                 << "TL" << QStringList{};
    QTest::newRow("box: another box's code")
        << box << "100.01"
        << "TL" << QStringList{"Bu  Kod ile Kayıtlı Kasa Var. Lütfen Farklı Bir Kasa Kodu Kullanınız"};
    QTest::newRow("box: too long") << box << "1234567890123456"
                                   << "TL" << QStringList{"Kasa Kodu En Fazla 15 Karakter Olabilir"};
    // "TLABC" begins with a listed currency: the whole text has to match, not its start.
    QTest::newRow("box: a currency typed, not picked")
        << box << "100.02"
        << "TLABC" << QStringList{"Para Birimi Listeden Seçilmeli: TL, USD, EURO"};
    QTest::newRow("bank: an account's code")
        << bank << "C1"
        << "TL"
        << QStringList{
               "Bu  Kod ile Kayıtlı Carı Kart Var. Cari İşlemlerde Sorun olmaması için Farklı Bir Banka "
               "Kodu Kullanınız"};
    QTest::newRow("bank: another bank's code")
        << bank << "B1"
        << "USD" << QStringList{"Bu  Kod ile Kayıtlı Banka Var. Lütfen Farklı Bir Banka Kodu Kullanınız"};
    QTest::newRow("bank: no currency") << bank << "B2"
                                       << "" << QStringList{"Para Birimi Boş Olamaz.Lütfen Birim Giriniz"};
    QTest::newRow("bank: a currency typed, not picked")
        << bank << "B2"
        << "TLABC" << QStringList{"Para Birimi Listeden Seçilmeli: TL, USD, EURO"};
}

void TestCashBankChecks::newCardChecks()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(QStringList, messages);
    Fixture f;
    test::addAccount(f.db, {QStringLiteral("C1"), {}});
    test::addAccount(f.db, {QStringLiteral("C9"), {}, QStringLiteral("02")});
    f.insert(QStringLiteral("KASALAR"), QStringLiteral("AUTOINCKASALAR"),
             {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("KASAKODU"), QStringLiteral("100.01")}});
    f.insert(QStringLiteral("BANKALAR"), QStringLiteral("AUTOINCBANKALAR"),
             {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("BANKAKODU"), QStringLiteral("B1")}});
    const auto k = static_cast<MoneyCards::Kind>(kind);
    MoneyCards cards(f.db, f.tr, f.ctx, k);
    columns::RecordValues card;
    // Boxes and bank accounts keep the currency under different column names, PARABIRIMI and
    // HESAPTURU, and the code likewise. Asking MoneyCards for the names lets one test body serve
    // both kinds.
    card.set(MoneyCards::codeColumn(k), code);
    card.set(MoneyCards::currencyColumn(k), currency);
    QStringList found;
    for (const SaveProblem& p : cards.newCardProblems(card)) found << p.message;
    QCOMPARE(found, messages);

    // A refused card writes nothing.
    const QString table = MoneyCards::records(k).table();
    const QStringList before = f.rows(QStringLiteral("select * from %1").arg(table));
    if (!messages.isEmpty()) {
        // save() repeats the checks itself and throws, so a caller that skipped newCardProblems()
        // cannot store such a card. The table is compared as a whole, before and after.
        QVERIFY_THROWS_EXCEPTION(MoneyRefusal, cards.save(card, true));
        QCOMPARE(f.rows(QStringLiteral("select * from %1").arg(table)), before);
    }
}

void TestCashBankChecks::newCard_createsItsChartAccountOnce()
{
    Fixture f;
    MoneyCards boxes(f.db, f.tr, f.ctx, MoneyCards::Kind::Box);
    columns::RecordValues box;
    box.set(QStringLiteral("KASAKODU"), QStringLiteral("100.01"));
    box.set(QStringLiteral("KASAADI"), QStringLiteral("MERKEZ"));
    box.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    // The true asks for an account in the chart of accounts along with the box. save() also writes
    // into the card it is given, so the second call updates the same row: one box and one chart
    // account are left.
    boxes.save(box, true);
    boxes.save(box, true);  // saved again: no second chart row
    QCOMPARE(f.rows(QStringLiteral("select muhasebekodu, hesapadi, anahesapkodu, sirketkodu from hesapplani")),
             QStringList{"100.01|MERKEZ|100|01"});
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, parabirimi, sirketkodu from kasalar")),
             QStringList{"100.01|MERKEZ|TL|01"});

    // A bank account without the ledger option gets no chart row.
    MoneyCards banks(f.db, f.tr, f.ctx, MoneyCards::Kind::Bank);
    columns::RecordValues bank;
    bank.set(QStringLiteral("BANKAKODU"), QStringLiteral("102.01"));
    bank.set(QStringLiteral("BANKAADI"), QStringLiteral("AKBANK"));
    bank.set(QStringLiteral("HESAPTURU"), QStringLiteral("TL"));
    bank.set(QStringLiteral("HESAPTIPI"), QStringLiteral("K.KARTI"));
    // With false no chart account is made; the count of 1 below is the box's account from above.
    banks.save(bank, false);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from hesapplani")), QStringList{"1"});
}

void TestCashBankChecks::deletedBox_takesItsChartRowUnlessVouchersUseIt()
{
    Fixture f;
    MoneyCards boxes(f.db, f.tr, f.ctx, MoneyCards::Kind::Box);
    qint64 keys[2] = {};
    for (int i = 0; i < 2; ++i) {
        columns::RecordValues box;
        box.set(QStringLiteral("KASAKODU"), QStringLiteral("100.0%1").arg(i + 1));
        box.set(QStringLiteral("KASAADI"), QStringLiteral("KASA %1").arg(i + 1));
        box.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
        keys[i] = boxes.save(box, true);
    }
    // A voucher line still carries the second box's code: its chart row stays.
    f.insert(QStringLiteral("GMUHASEBE1"), QStringLiteral("AUTOINCGMUHASEBE1"),
             {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("HESAPKODU"), QStringLiteral("100.02")}});
    // Both boxes go. The chart account of 100.01 goes with its box; that of 100.02 stays, because
    // the line in GMUHASEBE1 would otherwise carry the code of an account that is gone.
    boxes.remove(keys[0]);
    boxes.remove(keys[1]);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasalar")), QStringList{"0"});
    QCOMPARE(f.rows(QStringLiteral("select muhasebekodu from hesapplani")), QStringList{"100.02"});
    // A saved box keeps to the listed currencies too.
    columns::RecordValues box;
    box.set(QStringLiteral("KASAKODU"), QStringLiteral("100.05"));
    box.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    // The key turns the next save into an update. The currency rule holds there as well, and the
    // stored value stays "TL".
    box.key = boxes.save(box, false);
    box.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TLABC"));
    QVERIFY_THROWS_EXCEPTION(MoneyRefusal, boxes.save(box, false));
    QCOMPARE(f.rows(QStringLiteral("select parabirimi from kasalar")), QStringList{"TL"});
}

void TestCashBankChecks::savedCard_keepsItsCodeUntilTheCodeChange()
{
    Fixture f;
    MoneyCards boxes(f.db, f.tr, f.ctx, MoneyCards::Kind::Box);
    columns::RecordValues box;
    box.set(QStringLiteral("KASAKODU"), QStringLiteral("100.01"));
    box.set(QStringLiteral("KASAADI"), QStringLiteral("MERKEZ"));
    box.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    boxes.save(box, false);
    // Code and name are both changed, but a plain save takes over the name alone. It also puts the
    // stored code back into the card, so the card and its row agree again. A new code goes through
    // changeCode(), which also rewrites the rows that use it.
    box.set(QStringLiteral("KASAKODU"), QStringLiteral("100.99"));
    box.set(QStringLiteral("KASAADI"), QStringLiteral("ANA KASA"));
    boxes.save(box, false);
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi from kasalar")), QStringList{"100.01|ANA KASA"});
    QCOMPARE(box.text(QStringLiteral("KASAKODU")), QStringLiteral("100.01"));
}

void TestCashBankChecks::boxCodeChange_rewritesOnlyThisCompanysRows()
{
    Fixture f;
    const qint64 box =
        f.insert(QStringLiteral("KASALAR"), QStringLiteral("AUTOINCKASALAR"),
                 {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("KASAKODU"), QStringLiteral("K1")}});
    f.insert(QStringLiteral("KASALAR"), QStringLiteral("AUTOINCKASALAR"),
             {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("KASAKODU"), QStringLiteral("K2")}});
    // Four rows in each of KASA and FATURA: codes K1 and K3 in companies 01 and 02. The change
    // from K1 to K9 may touch one of them, the K1 of company 01; the other three are there to
    // catch an update without a company or code condition.
    for (const char* company : {"01", "02"})
        for (const char* code : {"K1", "K3"}) {
            f.insert(QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"),
                     {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                      {QStringLiteral("KASAKODU"), QString::fromLatin1(code)}});
            f.insert(QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"),
                     {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                      {QStringLiteral("KASAKODU"), QString::fromLatin1(code)}});
        }
    MoneyCards cards(f.db, f.tr, f.ctx, MoneyCards::Kind::Box);
    // K2 is taken by the other box of the company, and a code of one blank counts as empty.
    QCOMPARE(cards.codeChangeRefusal(QStringLiteral("K2")).value_or(QString()),
             QStringLiteral("Bu  Kod ile Kayıtlı Kasa Var. Kasa Kodu Değiştirirken Lütfen Farklı Bir Kasa Kod "
                            "Kullanınız"));
    QCOMPARE(cards.codeChangeRefusal(QStringLiteral(" ")).value_or(QString()), QStringLiteral("Kasa Kod Boş Olamaz"));
    cards.changeCode(box, QStringLiteral("K9"));
    for (const char* table : {"kasa", "fatura"})
        QCOMPARE(f.rows(QStringLiteral("select sirketkodu, kasakodu from %1 order by sirketkodu, kasakodu")
                            .arg(QString::fromLatin1(table))),
                 (QStringList{"01|K3", "01|K9", "02|K1", "02|K3"}));
    QCOMPARE(f.rows(QStringLiteral("select kasakodu from kasalar order by kayitno")), (QStringList{"K9", "K2"}));
}

// CIKISTURU tells what kind of code CIKISCARIKODU holds. The code is B1 in both rows of each
// table, so an update by code alone would also rewrite the row marked CARI, which has to keep B1.
void TestCashBankChecks::bankCodeChange_rewritesChequesAndNotesGivenToTheBankOnly()
{
    Fixture f;
    const qint64 bank =
        f.insert(QStringLiteral("BANKALAR"), QStringLiteral("AUTOINCBANKALAR"),
                 {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("BANKAKODU"), QStringLiteral("B1")}});
    for (const char* table : {"CEKLER", "SENETLER"})
        for (const char* turu : {"BANKA", "CARI"})
            f.insert(QString::fromLatin1(table), QStringLiteral("AUTOINC") + QString::fromLatin1(table),
                     {{QStringLiteral("SIRKETKODU"), kCompany},
                      {QStringLiteral("CIKISCARIKODU"), QStringLiteral("B1")},
                      {QStringLiteral("CIKISTURU"), QString::fromLatin1(turu)}});
    f.insert(QStringLiteral("BANKA"), QStringLiteral("AUTOINCBANKA"),
             {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("BANKAKODU"), QStringLiteral("B1")}});
    MoneyCards(f.db, f.tr, f.ctx, MoneyCards::Kind::Bank).changeCode(bank, QStringLiteral("B7"));
    for (const char* table : {"cekler", "senetler"})
        QCOMPARE(f.rows(QStringLiteral("select cikisturu, cikiscarikodu from %1 order by cikisturu")
                            .arg(QString::fromLatin1(table))),
                 (QStringList{"BANKA|B7", "CARI|B1"}));
    QCOMPARE(f.rows(QStringLiteral("select bankakodu from banka")), QStringList{"B7"});
    QCOMPARE(f.rows(QStringLiteral("select bankakodu from bankalar")), QStringList{"B7"});
}

void TestCashBankChecks::lists_holdOnlyTheUsersRowsWhenHeMaySeeOnlyHisOwn()
{
    Fixture f;
    const QDateTime today(kToday, QTime(0, 0));
    // Two rows of company 01 match the account C1, the beginning "AB" and today alike; they differ
    // in the user. This one is dated 01:00 and the other midnight. The third row below belongs to
    // "ali" again, but in company 02.
    const qint64 mine = f.insert(QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"),
                                 {{QStringLiteral("SIRKETKODU"), kCompany},
                                  {QStringLiteral("KULLANICI"), QStringLiteral("ali")},
                                  {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                  {QStringLiteral("CARIUNVAN"), QStringLiteral("ABC")},
                                  {QStringLiteral("ISLEMTARIHI"), today.addSecs(3600)}});
    const qint64 theirs = f.insert(QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"),
                                   {{QStringLiteral("SIRKETKODU"), kCompany},
                                    {QStringLiteral("KULLANICI"), QStringLiteral("veli")},
                                    {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                    {QStringLiteral("CARIUNVAN"), QStringLiteral("ABD")},
                                    {QStringLiteral("ISLEMTARIHI"), today}});
    f.insert(
        QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"),
        {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")}, {QStringLiteral("KULLANICI"), QStringLiteral("ali")}});
    const MoneyLists own(MoneyLists::Book::Cash, f.ctx, true);
    const MoneyLists all(MoneyLists::Book::Cash, f.ctx, false);
    // The restriction has to be in the statement of each list, so they are tried one by one;
    // single() follows at the end. selected() is even given the key of the other user's row. It
    // returns an optional, empty when there are no keys, hence the asterisk.
    const QList<columns::ListStatement> ownLists{own.first(false),
                                                 own.first(true),
                                                 own.ofAccount("C1"),
                                                 own.typeAhead("AB"),
                                                 own.today(),
                                                 *own.selected({mine, theirs}),
                                                 own.quickLook("GÜNLÜK KASA", "C1", {})};
    for (const columns::ListStatement& s : ownLists) QCOMPARE(f.keys(s), QList<qint64>{mine});
    // Without the restriction both users' rows come, newest key first; the row of company 02 stays
    // out.
    QCOMPARE(f.keys(all.first(false)), (QList<qint64>{theirs, mine}));
    // A row stored with a time of day is still one of today's.
    QCOMPARE(f.keys(all.today()).size(), 2);
    // Knowing the key is not enough: the lookup of one row applies the restriction too.
    QVERIFY(f.keys(own.single(theirs)).isEmpty());
}

void TestCashBankChecks::lists_orderOnlyByColumnsOfTheBook()
{
    // A column name becomes part of the SQL text, where it cannot be bound as a value. order()
    // therefore takes names of the book's columns and falls back to KAYITNO for this text; the
    // direction still follows the argument.
    const MoneyLists injected(MoneyLists::Book::Cash, {}, false, QStringLiteral("kayitno; delete from kasa"), true);
    QCOMPARE(injected.order(), QStringLiteral("KAYITNO DESC"));
    QCOMPARE(MoneyLists(MoneyLists::Book::Cash, {}, false, QStringLiteral("islemtarihi"), false).order(),
             QStringLiteral("ISLEMTARIHI"));
    // The bank lists order by key, newest first.
    QCOMPARE(MoneyLists(MoneyLists::Book::Bank, {}, false, QStringLiteral("tutar"), false).order(),
             QStringLiteral("KAYITNO DESC"));
}

void TestCashBankChecks::typeAhead_findsTitlesBeginningWithTheCapitals()
{
    Fixture f;
    const auto add = [&f](const char* title) {
        return f.insert(
            QStringLiteral("BANKA"), QStringLiteral("AUTOINCBANKA"),
            {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("CARIUNVAN"), QString::fromUtf8(title)}});
    };
    const qint64 upper = add("ABC LTD");
    add("Abc Ltd");
    add("X AB");
    add("A%B");
    const MoneyLists lists(MoneyLists::Book::Bank, f.ctx, false);
    // "ab" is raised to capitals and compared with case, so "ABC LTD" is found and "Abc Ltd" is
    // not. "X AB" has the letters, but not at the start.
    QCOMPARE(f.keys(lists.typeAhead(QStringLiteral("ab"))), QList<qint64>{upper});
    // The typed text is a value, not a pattern.
    QCOMPARE(f.keys(lists.typeAhead(QStringLiteral("a%"))).size(), 1);
    QCOMPARE(f.keys(lists.typeAhead(QStringLiteral("x' or 1=1 --"))), QList<qint64>{});
    QCOMPARE(f.keys(lists.typeAhead(QString())).size(), 4);
}

void TestCashBankChecks::quickLook_invoiceIncomeOnly()
{
    Fixture f;
    const auto add = [&f](const char* kind, const char* source, const char* currency) {
        return f.insert(QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf8(kind)},
                         {QStringLiteral("EVRAKTURU"), QString::fromUtf8(source)},
                         {QStringLiteral("PARABIRIMI"), QString::fromUtf8(currency)}});
    };
    // The two income rows from invoices are wanted. The other two miss one condition each, the
    // kind in the first and the source in the second.
    const qint64 tl = add("Gelir", "FTR", "TL");
    const qint64 usd = add("Gelir", "FTR", "USD");
    add("Gider", "FTR", "TL");
    add("Gelir", "KASA", "TL");
    const MoneyLists lists(MoneyLists::Book::Cash, f.ctx, false);
    QCOMPARE(f.keys(lists.quickLook(QStringLiteral("FATURA MODÜLÜNDEN GİRİŞLER"), {}, QStringLiteral("TL"))),
             QList<qint64>{tl});
    QCOMPARE(f.keys(lists.quickLook(QStringLiteral("FATURA MODÜLÜNDEN GİRİŞLER"), {}, {})), (QList<qint64>{usd, tl}));
}

void TestCashBankChecks::selectedRows_withNoneSelected_giveNoStatement()
{
    const MoneyLists lists(MoneyLists::Book::Bank, {kCompany, {}, kToday}, false);
    // An "in ()" without keys is not valid SQL, so an empty selection gives no statement at all.
    // Each key has a placeholder of its own, so two keys give :k0 and :k1.
    QVERIFY(!lists.selected({}));
    QVERIFY(lists.selected({3, 5})->sql.contains(QStringLiteral("in (:k0,:k1)")));
}

void TestCashBankChecks::bankImport_writesGoodRowsAndLogsTheOthers()
{
    Fixture f;
    const QString file = f.t.folder() + QStringLiteral("/hareketler.csv");
    {
        // The block ends the life of the QFile, which flushes and closes it before readFile()
        // opens the same path.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The lines try a semicolon inside quotes, a dot for thousands with a decimal comma, the
        // word Null, an amount in words, a line of bare separators and an empty date.
        out.write(
            "Banka Kodu;CARIUNVAN;İşlem Türü;İşlem Tarihi;Tutar;Karşı Hesaba İşle;Acıklama\n"
            "B1;\"Müşteri; A\";Giriş;15.03.2026;1.250,50;True;Null\n"
            "B1;Müşteri B;Çıkış;16.03.2026;on bin;False;yanlış tutar\n"
            ";;;;;;\n"
            "B2;Müşteri C;Çıkış;;70;False;bugün\n");
    }
    const QList<QVariantList> cells = BankImport::readFile(file);
    const ImportMapping mapping = BankImport::guessMapping(cells.first());
    QCOMPARE(mapping.sources.size(), 7);
    BankImport import(f.db, f.tr, f.ctx);
    // The 30 comes back as usdkuru in the expected rows. Four data lines go in and three come out,
    // because the line of bare semicolons is dropped.
    const QList<ImportRow> rows = import.convert(cells, mapping, 30, 32);
    QCOMPARE(rows.size(), 3);
    const QString log = f.t.folder() + QStringLiteral("/error.log");
    // A row that cannot be converted does not stop the others: the second B1 line is logged and
    // the two good rows are stored. "Satır 3" counts the lines of the file with the heading as 1.
    const ImportOutcome outcome = import.write(rows, log);
    QCOMPARE(outcome.written, 2);
    QCOMPARE(outcome.failures, QStringList{"Satır 3: Tutar Sayı Değil: on bin"});
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("Satır 3: Tutar Sayı Değil: on bin\n"));
    // First row: "1.250,50" becomes 1250.5 and, as the kind is Giriş, stands in giris with 0 in
    // cikis; True becomes "E" and the word Null a database null. Second row: Çıkış puts 70 into
    // cikis, and the empty date becomes kToday. Means, source, currency and user are not in the
    // file; the import fills them in.
    QCOMPARE(
        f.rows(QStringLiteral("select bankakodu, cariunvan, islemturu, islemcinsi, islemtarihi, tutar, giris, "
                              "cikis, karsihesap, aciklama, evrakcinsi, evrakturu, evrakkayitno, parabirimi, "
                              "usdkuru, kullanici from banka order by kayitno")),
        (QStringList{
            "B1|Müşteri; A|Giriş|Nakit|2026-03-15T00:00:00.000|1250.5|1250.5|0|E|<null>|BANKA|BANKA|<null>|TL|30|ali",
            "B2|Müşteri C|Çıkış|Nakit|2026-03-14T00:00:00.000|70|0|70|H|bugün|BANKA|BANKA|<null>|TL|30|ali"}));
}

}  // namespace tst_cashbankchecks

// A main without a GUI application is enough, since no widget is created here.
NORELSA_TEST_GUILESS_MAIN(tst_cashbankchecks, TestCashBankChecks)

#include "tst_cashbankchecks.moc"
