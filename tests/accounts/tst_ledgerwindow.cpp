// The account ledger window: the list and its warnings, manual rows and
// their checks, the change that touches nothing until it is saved, the
// transfer between two accounts, the note collection, the balances shown
// and cached, the running row balances, the consistency check, the
// erroneous-row deletion behind the administrator code, and a long ledger
// that shows its first screen without reading every row.

#include "accountwindows.h"
#include "cari_hareket.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "frameparameters.h"
#include "ledgeradmincode.h"
#include "ledgerbalances.h"
#include "ledgerconsistency.h"
#include "ledgernotecollection.h"
#include "ledgerposting.h"
#include "ledgerrows.h"
#include "ledgertransfer.h"
#include "ledgerwindowlist.h"
#include "ledgerwindowparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "passwordhash.h"
#include "query.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tjxdbedit.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_ledgerwindow {

using namespace nor;
using namespace nor::accounts;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// The same code stands as a literal '01' in raw SQL and in expected texts further down, so this
// constant cannot be changed alone.
const QString kCompany = QStringLiteral("01");
// The expected ledger text and the audit line spell this name out as "mehmet"; they have to change
// together with it.
const QString kUser = QStringLiteral("mehmet");

// Read from the clock at every call. Expected dates are therefore built from today() as well,
// never written as fixed days.
QDate today()
{
    return QDate::currentDate();
}
// Midnight of the day `offset` days from today; a negative offset lies in the past. The time part
// is fixed at 0:00 so that a stored date can be compared for equality with a date built here, as
// dueDays does with VADETARIHI.
QDateTime day(int offset = 0)
{
    return QDateTime(today().addDays(offset), QTime(0, 0));
}

// The folder is where the log.txt and administrator code tests look for their files. Fixture
// passes its own temporary folder, so what one test writes there does not reach the next.
shell::LoginContext login(const QString& folder = {})
{
    return test::login(kUser, folder);
}

// Ends the pending writes of the default transaction. addRow, addDayRate and addNote call it
// themselves. A created exception or trigger also needs it, because Firebird puts such definitions
// into effect at the commit.
void commit(Database& db)
{
    db.defaultTransaction().commitWrites();
}

// The currency given here is the card's own, and it decides which ledger rows count in the cached
// balance. A USD card with rows of 10 TL, 10 USD and 10 USD caches a debit of 20, whatever
// currency the window shows.
void addCard(Database& db, const QString& code, const QString& currency = QStringLiteral("TL"))
{
    test::addAccount(
        db, {code,
             {},
             kCompany,
             {{QStringLiteral("hesapparabirimi"), currency}, {QStringLiteral("ilgili"), QStringLiteral("AYŞE")}}});
}

// What a test says about a ledger row; the defaults give a manual TL row dated and due today. Keep
// the order of the fields: designated initialisers must follow it, and one test fills code, borc
// and alacak by position.
struct Row {
    QString code;
    double borc = 0, alacak = 0;
    QString currency = QStringLiteral("TL");
    QString kind = QStringLiteral("C.Hareket");
    // Empty for a manual row. A kind given here makes addRow link the row to a document with a key
    // of its own.
    QString evrakcinsi;
    int dateOffset = 0;
    // Days from today, not from the row's own date. With dateOffset -10 and dueOffset 0 the row is
    // ten days old and falls due today.
    int dueOffset = 0;
    QString evrakno;
    QString ozelkod1;
    QString evrakdurumu;
};

/// A ledger row written the way a posting writes one; returns its key.
qint64 addRow(Database& db, const Row& r)
{
    // Counted up before use, so the first linked row gets 701. The counter is static and runs on
    // through all tests of the program, which keeps two linked rows from sharing a document key.
    static qint64 nextDocument = 700;
    PostingRow row;
    row.carikod = r.code;
    row.cariunvan = QStringLiteral("Ünvan ") + r.code;
    row.islemtarihi = day(r.dateOffset);
    row.vadetarihi = day(r.dueOffset);
    row.islemturu = r.kind;
    row.borc = r.borc;
    row.alacak = r.alacak;
    row.parabirimi = r.currency;
    row.evrakno = r.evrakno;
    row.ozelkod1 = r.ozelkod1;
    row.evrakdurumu = r.evrakdurumu;
    DocumentLink link{kCompany, r.evrakcinsi, std::nullopt, {}};
    // A manual row keeps the link without a key, which is stored as NULL in EVRAKKAYITNO.
    if (!r.evrakcinsi.isEmpty()) link.key = ++nextDocument;
    // The posting context always carries today as its date, even when dateOffset moves the row
    // itself to another day.
    const qint64 key = LedgerPosting(db, db.defaultTransaction(), PostingContext{kUser, today()}).insertRow(link, row);
    commit(db);
    return key;
}

// Stores the rights under the window's name. Fixture::open calls this before it builds the window;
// a test that builds the window itself or goes through ModuleOpener has to call it first.
void grant(Database& db, const Rights& rights)
{
    test::grantRights(db, QStringLiteral("cari hareket"), rights);
}

using test::rightsWithout;

/// The window's "SISTEM" parameter rows, seeded with some values changed.
void seedParameters(Database& db, std::initializer_list<std::pair<int, QString>> values)
{
    // Positions count from 1, like the numbers at the front of the parameter names: {3, "TOPLA"}
    // changes defs[2], the row "03-Ö.Kodlar İşlemi". Nothing checks the range, so a position must
    // lie between 1 and the number of definitions.
    QList<shell::ParameterDef> defs = LedgerWindowSettings::definitions();
    for (const auto& [position, value] : values) defs[position - 1].defaultValue = value;
    // Takes the messages of the seeding itself, so they do not land in the fixture's list, which
    // tests compare whole. Seeding belongs before Fixture::open, since the window acts on some of
    // these values while it is being shown.
    RecordedMessages quiet;
    shell::WindowParameters(db, db.defaultTransaction()).seed(LedgerWindowSettings::kWindowKey, defs, quiet);
}

/// Every row a select gives, cells joined by "|", NULL shown as <null>.
QStringList rows(Database& db, const QString& sql, const QVariantHash& params = {})
{
    // Dates come back as ISO days without a time and amounts with the decimals of their column,
    // for example "2.50". Expected texts have to be written the same way.
    return test::rowTexts(db, db.defaultTransaction(), sql, params, test::CellText::Days);
}

qint64 count(Database& db, const QString& sql, const QVariantHash& params = {})
{
    return Query::scalar(db, db.defaultTransaction(), sql, params).toLongLong();
}

/// The card's cached balance against its ledger rows in the test company.
QString cacheMismatch(Database& db, const QString& code, const QString& currency = QStringLiteral("TL"))
{
    // Returns an empty text when card and ledger agree. Otherwise the text tells the difference,
    // which is why callers pass it to QVERIFY2 as the failure message.
    return test::cacheMismatch(db, kCompany, code, currency);
}

/// A session, its messages and a shown ledger window of one account.
struct Fixture {
    // The order of these members matters. The session is built from the database and the folder,
    // so both stand before it, and destruction runs backwards: the window goes before the
    // messages, the session and the database it was given.
    TestDatabase t;
    QTemporaryDir folder;
    shell::Session session{t.db(), login(folder.path())};
    RecordedMessages messages;
    // Empty until open() builds the window. A second open() would destroy the first window and
    // leave references to it dangling.
    std::unique_ptr<Tfrm_cari_hareket> window;

    // The company's only box, which takes a note collected from the ledger.
    Fixture() { test::addCashBox(t.db()); }

    Database& db() { return t.db(); }

    // Stores the rights, builds the window for one account, replaces the dialogs by hooks and then
    // runs FormShow, the work done at show. Rows, rates and parameters that the show should see
    // must be in the database before this call. The returned reference lives as long as the
    // fixture, or until the next open().
    Tfrm_cari_hareket& open(const QString& code, const Rights& rights = Rights::full())
    {
        grant(db(), rights);
        window = std::make_unique<Tfrm_cari_hareket>(session, messages);
        // The title follows the pattern addRow uses for CARIUNVAN, so the window's account and its
        // rows carry the same name. The currency is TL here even when the card was created in
        // another one.
        window->inputs = {code, QStringLiteral("Ünvan ") + code, QStringLiteral("TL")};
        // Answers like a picker closed without a choice. Tests that need an account replace this
        // hook after open().
        window->pickAccount = [](const QString&, const QString&) { return std::optional<LedgerAccountChoice>(); };
        window->inputText = [this](const QString&, const QString&, const QString&) -> std::optional<QString> {
            // With no answer left the box counts as cancelled, so an unexpected question cannot
            // wait for a user. This differs from an empty text, which is a given answer and has
            // its own case in dueDays.
            if (answers.isEmpty()) return std::nullopt;
            return answers.takeFirst();
        };
        // Called directly, so the window need not appear on screen. A test that measures widgets
        // calls show() on its own.
        window->FormShow();
        return *window;
    }
    QStringList answers;  ///< what the input boxes are answered, in order
};

/// The rate table's selling rate of `currency` today; none for 0.
void addDayRate(Database& db, const QString& currency, double rate)
{
    // No row at all is written for 0. That way the "no rate" cases meet a day missing from the
    // table and not a stored rate of zero.
    if (rate <= 0.0) return;
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                               "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
                {{QStringLiteral("c"), currency}, {QStringLiteral("r"), rate}, {QStringLiteral("t"), day()}});
    commit(db);
}

// Gives the rows in the order they were written, one per line, so a ledger with a single row can
// be compared with one plain string.
QString ledgerOf(Database& db, const QString& code)
{
    return rows(db,
                QStringLiteral(
                    "select carikod, cariunvan, islemturu, borc, alacak, parabirimi, evrakcinsi, evrakkayitno,"
                    " ozelkod1, aciklama, kullanici from cari_hareket where carikod = :c order by kayitno"),
                {{QStringLiteral("c"), code}})
        .join(QLatin1Char('\n'));
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" adds, so a
// pair has to be renamed together. A test that needs data builds its own Fixture or TestDatabase;
// between tests only the document counter in addRow carries on.
class TestLedgerWindow : public QObject {
    Q_OBJECT
private slots:
    void show_warnsOfSeveralCurrencies_data();
    void show_warnsOfSeveralCurrencies();
    void longLedger_showsFirstScreenWithoutFetchingAll();
    void rowBalances_runInOrderAndWriteOnlyChanges_data();
    void rowBalances_runInOrderAndWriteOnlyChanges();
    void runningBalance_keptPerCurrency();
    void rowBalancesAtShow_onlyBelowTheLimit_data();
    void rowBalancesAtShow_onlyBelowTheLimit();
    void balance_showsSideAndCachesFullBalance_data();
    void balance_showsSideAndCachesFullBalance();
    void dueOnlyFigures_neverCachedOnCard();
    void save_refusals_data();
    void save_refusals();
    void save_newManualRow_writesRowAndRefreshesCard();
    void save_manualRowTakesTheDayRates_data();
    void save_manualRowTakesTheDayRates();
    void projeSantiyeyeIsle_handsTheRowToTheSitePosting_data();
    void projeSantiyeyeIsle_handsTheRowToTheSitePosting();
    void unlockingManualRow_removesNothing();
    void change_ofSourceRowRefused();
    void delete_manualRowWritesAuditLine();
    void transfer_writesTwoOppositeRowsAndRefreshesBothCards();
    void transferFailingHalfway_leavesNoRow();
    void transfer_takesTheDayRates_data();
    void transfer_takesTheDayRates();
    void consistencyCheck_data();
    void consistencyCheck();
    void consistencyCheck_atShowReportsCashCounts();
    void noteCollection_refusals_data();
    void noteCollection_refusals();
    void noteCollection_marksNoteRowAndWritesCashRow();
    void noteCollectionFailingHalfway_leavesEverythingAsItWas();
    void specialCodeArithmetic_data();
    void specialCodeArithmetic();
    void specialCodeArithmetic_onLeavingField();
    void dueDays_data();
    void dueDays();
    void adminCode_isHashedSettingAndDeletionWritesAuditLine();
    void adminDeletion_fullRightsNeedNoCode_wrongKeyKeepsUnlock();
    void selectedRowsWithNoneSelected_doesNothing();
    void sort_fixedOrdersAndDateRange();
    void dueColouring_data();
    void dueColouring();
    void seeding_writesTheTwentyRows();
    void instalmentSale_newRowWithPickedAccountGivesItsDebit();
    void workProgrammeReminders_atShow();
};

// ---- show ----

void TestLedgerWindow::show_warnsOfSeveralCurrencies_data()
{
    // Rows of 10 each in these currencies ("" for none); the balance shows
    // the first row's currency, the card caches its own.
    QTest::addColumn<QStringList>("currencies");
    QTest::addColumn<QString>("cardCurrency");
    QTest::addColumn<int>("warnings");
    // The debit box, which follows the currency of the first row, while the next column is what
    // lands on the card. The two differ as soon as the first row is not in the card's currency.
    QTest::addColumn<QString>("shownDebit");
    QTest::addColumn<double>("cachedDebit");
    // The footer: the amounts of each currency apart, never added up as one.
    QTest::addColumn<QString>("footer");
    // One currency: the footer adds 10 and 10 to 20,00 and leaves the currency name out. The name
    // appears only once the rows hold more than one currency.
    QTest::newRow("TL only") << QStringList{"TL", "TL"} << "TL" << 0 << "20,00" << 20.0
                             << "Kayıt Sayısı : 2     Borc : 20,00     Alacak : 0,00";
    QTest::newRow("TL and USD") << QStringList{"TL", "USD", "TL"} << "TL" << 1 << "20,00" << 20.0
                                << "Kayıt Sayısı : 3     Borc : 20,00 TL / 10,00 USD     Alacak : 0,00 TL / 0,00 USD";
    // The TL row comes first, so the box shows its 10,00, while the card is kept in USD and caches
    // 10 + 10 = 20.
    QTest::newRow("card in USD, first row in TL")
        << QStringList{"TL", "USD", "USD"} << "USD" << 1 << "10,00" << 20.0
        << "Kayıt Sayısı : 3     Borc : 10,00 TL / 20,00 USD     Alacak : 0,00 TL / 0,00 USD";
    // Rows without a currency count as a currency of their own: the warning appears, and the
    // footer lists their 10,00 first, with no name after it.
    QTest::newRow("TL and rows without a currency")
        << QStringList{"TL", ""} << "TL" << 1 << "10,00" << 10.0
        << "Kayıt Sayısı : 2     Borc : 10,00 / 10,00 TL     Alacak : 0,00 / 0,00 TL";
    // A single group gives no warning, and the footer still adds it up to 20,00. Box and card stay
    // at 0 because no row is in TL, and a missing currency is not read as TL.
    QTest::newRow("no row has a currency")
        << QStringList{"", ""} << "TL" << 0 << "0,00" << 0.0 << "Kayıt Sayısı : 2     Borc : 20,00     Alacak : 0,00";
    // The box shows the rows' 20,00 TL, but the USD card caches 0, since none of its rows is in
    // USD. The card's currency does not enter the warning, which looks at the rows alone.
    QTest::newRow("card in USD, rows in TL only") << QStringList{"TL", "TL"} << "USD" << 0 << "20,00" << 0.0
                                                  << "Kayıt Sayısı : 2     Borc : 20,00     Alacak : 0,00";
}

void TestLedgerWindow::show_warnsOfSeveralCurrencies()
{
    QFETCH(QStringList, currencies);
    QFETCH(QString, cardCurrency);
    QFETCH(int, warnings);
    QFETCH(QString, shownDebit);
    QFETCH(double, cachedDebit);
    QFETCH(QString, footer);
    Fixture f;
    addCard(f.db(), "A", cardCurrency);
    for (int i = 0; i < currencies.size(); ++i) {
        // The dates rise with i, from ten days ago on, so the list shows the rows in the order of
        // `currencies` and its first entry is the first row. Each row is posted in TL and gets its
        // real currency by the update that follows.
        const qint64 key = addRow(f.db(), {.code = "A", .borc = 10, .currency = "TL", .dateOffset = i - 10});
        // Old rows may carry no currency at all.
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update cari_hareket set parabirimi = :p where kayitno = :k"),
                    {{QStringLiteral("p"), currencies[i].isEmpty() ? QVariant() : QVariant(currencies[i])},
                     {QStringLiteral("k"), key}});
    }
    f.open("A");
    // Counts this one text only, so other messages given at show do not disturb the result.
    QCOMPARE(f.messages.shown.count(LedgerList::kManyCurrencies), warnings);
    QCOMPARE(f.window->edt_tborc->text(), shownDebit);
    QCOMPARE(f.window->listTotals().count, currencies.size());
    QCOMPARE(f.window->lbl_toplamlar->text(), footer);
    // Both sides are turned into kuruş before the comparison, so it is made on hundredths and not
    // on binary fractions.
    QCOMPARE(toKurus(Query::scalar(f.db(), f.db().defaultTransaction(),
                                   QStringLiteral("select borc from firmalar where carikod = 'A'"))
                         .toDouble()),
             toKurus(cachedDebit));
    // Pins the wording: the check above uses the constant itself and would not notice a changed
    // text.
    QCOMPARE(LedgerList::kManyCurrencies,
             QStringLiteral("U Y A R I !  Bu Cari Kartın Hareketlerinde Birden Fazla Para Birimi İşlemi Görünmekte. "
                            "Borc-Alacak-Bakiye Düzgün Görünmez."));
    QCOMPARE(f.window->dataset().rowCount(), currencies.size());
    QCOMPARE(f.window->Label20->text(), QStringLiteral("KAYIT KİLİTLİ"));
    // Only the beginning is compared; whatever the window adds after the title of the account is
    // left open.
    QVERIFY(f.window->windowTitle().startsWith(
        QStringLiteral("Cari Hareket              N O R E L S A             ŞİRKET : 01         Carı Ünvan :Ünvan A")));
}

void TestLedgerWindow::longLedger_showsFirstScreenWithoutFetchingAll()
{
    Fixture f;
    addCard(f.db(), "UZUN");
    // The rows are written by the server itself, in one statement.
    f.db().executeImmediate(f.db().defaultTransaction(),
                            QStringLiteral("execute block as declare i integer = 0; begin"
                                           " while (i < 100000) do begin"
                                           " insert into cari_hareket (kayitno, carikod, sirketkodu, islemtarihi,"
                                           " islemturu, borc, alacak, parabirimi)"
                                           " values (gen_id(AUTOINCCARIHAREKET, 1), 'UZUN', '01', '01.01.2024',"
                                           " 'C.Hareket', 1, 0, 'TL');"
                                           " i = i + 1; end end"));
    commit(f.db());
    seedParameters(f.db(), {{5, "E"}});  // row balances asked for, but the list is above the limit
    Tfrm_cari_hareket& w = f.open("UZUN");
    // Some rows are there, but not all of them, while the totals below already cover 100000 rows.
    // The count and the sums therefore cannot come from the fetched rows, and a change that adds
    // them up from the dataset would show here.
    QVERIFY(w.dataset().rowCount() > 0);
    QVERIFY(!w.dataset().isAllFetched());
    QVERIFY(w.dataset().rowCount() < 100000);
    QCOMPARE(w.listTotals().count, 100000);
    QCOMPARE(w.edt_tborc->text(), QStringLiteral("100.000,00"));
    QCOMPARE(w.lbl_toplamlar->text(), QStringLiteral("Kayıt Sayısı : 100000     Borc : 100.000,00     Alacak : 0,00"));
    // No row got a balance although parameter 5 asks for it. Parameter 19 keeps its seeded value
    // of 10000, and 100000 rows are above that.
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket where bakiye is not null")), 0);
    QVERIFY(cacheMismatch(f.db(), "UZUN").isEmpty());
}

// ---- row balances ----

void TestLedgerWindow::rowBalances_runInOrderAndWriteOnlyChanges_data()
{
    // The three lists run in parallel: entry i of each belongs to the row dated i - 5 days from
    // today.
    QTest::addColumn<QList<double>>("debits");
    QTest::addColumn<QList<double>>("credits");
    QTest::addColumn<QStringList>("expected");
    // The balance runs 0 + 100 = 100, then 100 - 30 = 70, then 70 + 50 = 120.
    QTest::newRow("debit, credit, debit")
        << QList<double>{100, 0, 50} << QList<double>{0, 30, 0} << QStringList{"100.00", "70.00", "120.00"};
    // In binary doubles 0.1 + 0.2 - 0.3 leaves a small remainder instead of 0. The last balance
    // has to be 0.00.
    QTest::newRow("tenths add up exactly")
        << QList<double>{0.1, 0.2, 0} << QList<double>{0, 0, 0.3} << QStringList{"0.10", "0.30", "0.00"};
}

void TestLedgerWindow::rowBalances_runInOrderAndWriteOnlyChanges()
{
    QFETCH(QList<double>, debits);
    QFETCH(QList<double>, credits);
    QFETCH(QStringList, expected);
    Fixture f;
    addCard(f.db(), "A");
    for (int i = 0; i < debits.size(); ++i)
        addRow(f.db(), {.code = "A", .borc = debits[i], .alacak = credits[i], .dateOffset = i - 5});
    Tfrm_cari_hareket& w = f.open("A");
    // Computes the balances of the listed rows and stores them in BAKIYE. The query below orders
    // by date and then by key, the order in which the running balance is expected to grow.
    w.BitBtn8Click();
    QCOMPARE(rows(f.db(), QStringLiteral("select bakiye from cari_hareket order by islemtarihi, kayitno")), expected);
    QCOMPARE(w.dataset().asString(QStringLiteral("BAKIYE")).isEmpty(), false);  // the list shows them
    // A second pass over unchanged rows has nothing to write.
    QCOMPARE(LedgerBalances(f.db(), f.db().defaultTransaction()).bakiyeborcalacak(w.dataset()), 0);
}

void TestLedgerWindow::runningBalance_keptPerCurrency()
{
    // Plain figures without a database. The last row has TL as its second currency, which must not
    // mix with the TL running in the main amounts.
    const QList<RowAmounts> amounts = {
        {.kayitno = 1, .parabirimi = "TL", .borc = 100},
        {.kayitno = 2, .parabirimi = "USD", .borc = 50},
        {.kayitno = 3, .parabirimi = "TL", .alacak = 30},
        {.kayitno = 4, .parabirimi = "USD", .dParabirimi = "TL", .alacak = 20, .dBorc = 7},
    };
    QList<double> got, second;
    for (const RowBalance& b : LedgerBalances::runningBalances(amounts)) {
        got << b.bakiye;
        second << b.dBakiye;
    }
    // TL runs 100, then 100 - 30 = 70, and USD runs 50, then 50 - 20 = 30. Each row shows the
    // balance of its own currency only.
    QCOMPARE(got, (QList<double>{100, 50, 70, 30}));
    // The second amounts keep a total of their own. Row 4 gives 7 and not 70 + 7, although both
    // amounts are in TL.
    QCOMPARE(second, (QList<double>{0, 0, 0, 7}));

    // Rows without a foreign amount carry the foreign running values forward, never 0.
    const QList<RowAmounts> foreign = {
        {.kayitno = 1,
         .parabirimi = "TL",
         .dParabirimi = "USD",
         .eParabirimi = "EURO",
         .borc = 100,
         .dBorc = 10,
         .eBorc = 8},
        {.kayitno = 2, .parabirimi = "TL", .borc = 40},
        {.kayitno = 3,
         .parabirimi = "TL",
         .dParabirimi = "USD",
         .eParabirimi = "EURO",
         .alacak = 50,
         .dAlacak = 4,
         .eAlacak = 3},
        {.kayitno = 4, .parabirimi = "TL", .alacak = 10},
    };
    QList<double> dRun, eRun;
    for (const RowBalance& b : LedgerBalances::runningBalances(foreign)) {
        dRun << b.dBakiye;
        eRun << b.eBakiye;
    }
    // Row 3 takes 4 off the 10, so the run is 10, 10, 6, 6. Rows 2 and 4 name no second currency
    // and repeat the value before them.
    QCOMPARE(dRun, (QList<double>{10, 10, 6, 6}));
    // The third amounts run likewise: 8 is carried over row 2, then 8 - 3 = 5 is carried over row
    // 4.
    QCOMPARE(eRun, (QList<double>{8, 8, 5, 5}));

    // The same through the window on a two-currency account.
    Fixture f;
    addCard(f.db(), "A");
    addRow(f.db(), {.code = "A", .borc = 100, .dateOffset = -4});
    addRow(f.db(), {.code = "A", .borc = 50, .currency = "USD", .dateOffset = -3});
    addRow(f.db(), {.code = "A", .alacak = 30, .dateOffset = -2});
    f.open("A").BitBtn8Click();
    QCOMPARE(rows(f.db(), QStringLiteral("select parabirimi, bakiye from cari_hareket order by islemtarihi")),
             (QStringList{"TL|100.00", "USD|50.00", "TL|70.00"}));
}

void TestLedgerWindow::rowBalancesAtShow_onlyBelowTheLimit_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<qint64>("written");
    QTest::newRow("three rows under 10") << QStringLiteral("10") << qint64(3);
    // The limit itself is already too many: three rows are balanced with a limit of 10 but not
    // with a limit of 3, so the count must be strictly below it.
    QTest::newRow("three rows, limit 3") << QStringLiteral("3") << qint64(0);
}

void TestLedgerWindow::rowBalancesAtShow_onlyBelowTheLimit()
{
    QFETCH(QString, limit);
    QFETCH(qint64, written);
    Fixture f;
    addCard(f.db(), "A");
    for (int i = 0; i < 3; ++i) addRow(f.db(), {.code = "A", .borc = 10.0 * (i + 1), .dateOffset = i});
    // Parameter 5 set to "E" asks for row balances at show, and parameter 19 is the row count they
    // must stay below. Both are needed, because the limit only holds back what parameter 5 has
    // asked for.
    seedParameters(f.db(), {{5, "E"}, {19, limit}});
    f.open("A");
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket where bakiye is not null")), written);
}

// ---- balances ----

void TestLedgerWindow::balance_showsSideAndCachesFullBalance_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("bakiye");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tborc");
    // A balance on the credit side is shown without a sign; the label next to it, here "Alacak",
    // is what tells the side.
    QTest::newRow("credit 250") << 0.0 << 250.0 << QStringLiteral("250,00") << QStringLiteral("Alacak")
                                << QStringLiteral("0,00");
    QTest::newRow("debit") << 1234.5 << 0.0 << QStringLiteral("1.234,50") << QStringLiteral("Borc")
                           << QStringLiteral("1.234,50");
    // Debit and credit of 80 cancel out. The balance has a label of its own for this, while the
    // debit box still shows the full 80,00.
    QTest::newRow("zero") << 80.0 << 80.0 << QStringLiteral("0,00") << QStringLiteral("Sıfır")
                          << QStringLiteral("80,00");
    QTest::newRow("large debit") << 987654321.55 << 0.0 << QStringLiteral("987.654.321,55") << QStringLiteral("Borc")
                                 << QStringLiteral("987.654.321,55");
}

void TestLedgerWindow::balance_showsSideAndCachesFullBalance()
{
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, bakiye);
    QFETCH(QString, side);
    QFETCH(QString, tborc);
    Fixture f;
    addCard(f.db(), "A");
    // The debit and the credit are separate rows, the credit dated a day later. A figure of 0 in
    // the data still gives a row, only without an amount.
    addRow(f.db(), {.code = "A", .borc = borc});
    addRow(f.db(), {.code = "A", .alacak = alacak, .dateOffset = 1});
    Tfrm_cari_hareket& w = f.open("A");
    QCOMPARE(w.edt_bakiye->text(), bakiye);
    QCOMPARE(w.Label14->text(), side);
    QCOMPARE(w.edt_tborc->text(), tborc);
    QCOMPARE(w.lbl_parabirimi->text(), QStringLiteral("TL"));
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    // On a 1280-pixel screen the boxes show their figures whole.
    w.resize(1280, 900);
    // The widths are checked on a window that is really shown, because before that the layout has
    // not given the boxes their final size. The large debit is the case that needs the most room.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (QLineEdit* box : {w.edt_tborc, w.edt_talacak, w.edt_bakiye})
        QVERIFY2(box->width() > box->fontMetrics().horizontalAdvance(box->text()), qPrintable(box->objectName()));
    // The grid shows the amounts in the window's "#,##0.00".
    w.dataset().first();
    // first() goes to the earlier row, the one that holds `borc`; the credit row would show its
    // own debit of 0.
    QCOMPARE(w.dataset().displayText(QStringLiteral("BORC")),
             displayformat::formatNumber(borc, QStringLiteral("#,##0.00")));
}

void TestLedgerWindow::dueOnlyFigures_neverCachedOnCard()
{
    Fixture f;
    addCard(f.db(), "A");
    addRow(f.db(), {.code = "A", .borc = 100, .dueOffset = -1});
    addRow(f.db(), {.code = "A", .borc = 50, .dueOffset = 1});  // falls due tomorrow
    Tfrm_cari_hareket& w = f.open("A");
    // Ticking the box is followed by BitBtn2Click, which computes the figures anew. With only due
    // rows the display drops the 50 of tomorrow and shows 100,00.
    w.CheckBox1->setChecked(true);
    w.BitBtn2Click();
    QCOMPARE(w.edt_tborc->text(), QStringLiteral("100,00"));
    // The card's figures are kept apart from the shown ones and hold 100 + 50 = 150 in both
    // settings. If the shown 100 were written to the card, the cache would no longer match the
    // ledger.
    QCOMPARE(w.balanceView().card.figures.borc, 150.0);
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    w.CheckBox1->setChecked(false);
    w.BitBtn2Click();
    QCOMPARE(w.edt_tborc->text(), QStringLiteral("150,00"));
}

// ---- manual rows ----

void TestLedgerWindow::save_refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("evrakno");
    // The value of parameter 13: "E" makes a document number compulsory, "H" does not.
    QTest::addColumn<QString>("numberRequired");
    // The single message expected from the save. An empty one means that the row must be saved.
    QTest::addColumn<QString>("message");
    QTest::newRow("invoice kind") << "Fatura"
                                  << "TL"
                                  << ""
                                  << "H" << LedgerRows::kKindRefusedOnSave;
    QTest::newRow("empty currency") << "C.Hareket"
                                    << ""
                                    << ""
                                    << "H" << QStringLiteral("Döviz Türü Boş Olamaz");
    // DEVİR is an accepted kind and the currency is given, so the save gets as far as the check of
    // the document number.
    QTest::newRow("number required") << "DEVİR"
                                     << "TL"
                                     << ""
                                     << "E" << QStringLiteral("Evrak No Boş Olamaz");
    // VİRMAN passes the check of the kind too, and with a number given nothing is left to refuse.
    QTest::newRow("number given") << "VİRMAN"
                                  << "TL"
                                  << "12"
                                  << "E" << QString();
}

void TestLedgerWindow::save_refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, currency);
    QFETCH(QString, evrakno);
    QFETCH(QString, numberRequired);
    QFETCH(QString, message);
    QCOMPARE(LedgerRows::kKindRefusedOnSave,
             QStringLiteral("İşlem Türü DEVİR veya C.Hareket Olandan Farklı Kayıtları Bu Ekrandan Giremessiniz. "
                            "Diğerlerini Kaynağından Girmelisiniz"));
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}, {13, numberRequired}});
    Tfrm_cari_hareket& w = f.open("A");
    QVERIFY(w.btn_yeniClick());
    Dataset& ds = w.dataset();
    ds.setValue(QStringLiteral("ISLEMTURU"), kind);
    // An empty entry is set as NULL and not as an empty text, and the same goes for the document
    // number below.
    ds.setValue(QStringLiteral("PARABIRIMI"), currency.isEmpty() ? QVariant() : QVariant(currency));
    ds.setValue(QStringLiteral("EVRAKNO"), evrakno.isEmpty() ? QVariant() : QVariant(evrakno));
    ds.setValue(QStringLiteral("BORC"), 40.0);
    // Forgets what was said while opening and starting the row, so that the list compared below
    // holds the messages of the save alone.
    f.messages.shown.clear();
    const bool saved = w.btn_kaydetClick();
    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket")), saved ? 1 : 0);
    if (!saved) {
        QCOMPARE(f.messages.shown, QStringList{message});
        QCOMPARE(ds.state(), Dataset::State::Insert);  // the input stays for another try
        QCOMPARE(w.Label20->text(), QStringLiteral("KAYIT DÜZENLE"));
    }
}

void TestLedgerWindow::save_newManualRow_writesRowAndRefreshesCard()
{
    Fixture f;
    addCard(f.db(), "A");
    // With parameter 3 on TOPLA the new row is expected to carry 0 in both special codes, although
    // the test never fills them. The typed debit of 250 must survive the save.
    seedParameters(f.db(), {{3, "TOPLA"}, {11, "H"}});
    Tfrm_cari_hareket& w = f.open("A");
    QVERIFY(w.btn_yeniClick());
    w.dataset().setValue(QStringLiteral("BORC"), 250.0);
    w.dataset().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("açılış"));
    QVERIFY(w.btn_kaydetClick());
    // The two NULLs are EVRAKCINSI and EVRAKKAYITNO: a row entered by hand points to no source
    // document.
    QCOMPARE(ledgerOf(f.db(), "A"), QStringLiteral("A|Ünvan A|C.Hareket|250.00|0.00|TL|<null>|<null>|0|açılış|mehmet"));
    // None of these was typed. The new row brings both dates as today, the special code 0, the
    // lock "H" and the company.
    QCOMPARE(
        rows(f.db(), QStringLiteral("select islemtarihi, vadetarihi, ozelkod2, kilit, sirketkodu from cari_hareket")),
        QStringList{today().toString(Qt::ISODate) + "|" + today().toString(Qt::ISODate) + "|0|H|01"});
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    QCOMPARE(w.Label20->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QCOMPARE(w.edt_bakiye->text(), QStringLiteral("250,00"));
    QCOMPARE(w.dataset().rowCount(), 1);
}

void TestLedgerWindow::save_manualRowTakesTheDayRates_data()
{
    // Each case stores 100 in `currency`. The row keeps the amount in USD (D_ columns) and in EURO
    // (E_ columns), worked out over TL with the day's rates, on the same side as the amount
    // itself.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("usdRate");   ///< today's in the rate table; 0: none
    QTest::addColumn<double>("euroRate");  ///< 0: none
    QTest::addColumn<bool>("credit");      ///< the 100 on the credit side instead of the debit
    /// DOVIZKURU|D_BORC|D_ALACAK|D_PARABIRIMI|E_BORC|E_ALACAK|E_PARABIRIMI; empty when refused
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");
    // 100 TL at 40 is 2.50 USD, and at 50 it is 2.00 EURO. DOVIZKURU of a TL row is the USD rate.
    QTest::newRow("TL, both rates") << "TL" << 40.0 << 50.0 << false << "40.00|2.50|0.00|USD|2.00|0.00|EURO"
                                    << QString();
    QTest::newRow("TL credit, both rates")
        << "TL" << 40.0 << 50.0 << true << "40.00|0.00|2.50|USD|0.00|2.00|EURO" << QString();
    // A TL row does not depend on a rate. Without one its foreign columns stay NULL, not 0, and it
    // is saved without a message.
    QTest::newRow("TL, no rates: saved without them")
        << "TL" << 0.0 << 0.0 << false << "<null>|<null>|<null>|<null>|<null>|<null>|<null>" << QString();
    // 100 USD stays 100 in the D_ columns. For EURO it goes through TL: 100 x 40 = 4000, and 4000
    // / 50 = 80.
    QTest::newRow("USD, both rates") << "USD" << 40.0 << 50.0 << false << "40.00|100.00|0.00|USD|80.00|0.00|EURO"
                                     << QString();
    // Only the currency of the row itself must have a rate. A missing EURO rate just leaves the E_
    // columns NULL.
    QTest::newRow("USD, its rate only") << "USD" << 40.0 << 0.0 << false << "40.00|100.00|0.00|USD|<null>|<null>|<null>"
                                        << QString();
    // DOVIZKURU is now the EURO rate of 50, as it follows the row's currency. In USD the row is
    // 100 x 50 / 40 = 125.
    QTest::newRow("EURO credit, both rates")
        << "EURO" << 40.0 << 50.0 << true << "50.00|0.00|125.00|USD|0.00|100.00|EURO" << QString();
    QTest::newRow("USD, the EURO rate only")
        << "USD" << 0.0 << 50.0 << false << QString() << shell::DayRate::missing("USD", today());
    QTest::newRow("EURO, no rates") << "EURO" << 0.0 << 0.0 << false << QString()
                                    << shell::DayRate::missing("EURO", today());
}

// A row entered by hand in the ledger window opened the way the program
// opens it keeps its day's rate and its USD and EURO values, as every
// posting does; a USD or EURO row on a day without its rate is refused
// naming the currency and the day, and nothing is written.
void TestLedgerWindow::save_manualRowTakesTheDayRates()
{
    QFETCH(QString, currency);
    QFETCH(double, usdRate);
    QFETCH(double, euroRate);
    QFETCH(bool, credit);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    addDayRate(f.db(), "USD", usdRate);
    addDayRate(f.db(), "EURO", euroRate);
    grant(f.db(), Rights::full());
    // This goes through the registered opener and not through Fixture::open, so the window gets
    // its connections from registerAccountWindows and none of the fixture's hooks.
    shell::ModuleOpener opener(f.session, f.messages);
    registerAccountWindows(opener);
    bool saved = false, shown = false;
    QStringList told;
    // The shower takes the place of showing the window to a user, and all work on the window
    // happens inside it. A QVERIFY that fails in here leaves only the lambda, so `shown`, `saved`
    // and `told` carry the result out to the checks after open().
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_cari_hareket*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        QVERIFY(w->btn_yeniClick());
        w->dataset().setValue(QStringLiteral("PARABIRIMI"), currency);
        w->dataset().setValue(credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"), 100.0);
        f.messages.shown.clear();
        saved = w->btn_kaydetClick();
        told = f.messages.shown;
        // A refused row stays in the dataset as an open insert, so it is given up before the
        // window closes.
        if (!saved) QVERIFY(w->btn_iptalClick());
        w->close();
    });
    QCOMPARE(
        opener.open(LedgerWindowRequest{QStringLiteral("A"), QStringLiteral("Ünvan A"), QStringLiteral("TL"), false}),
        shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QCOMPARE(saved, refusal.isEmpty());
    QCOMPARE(told, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    const QStringList written =
        rows(f.db(), QStringLiteral("select dovizkuru, d_borc, d_alacak, d_parabirimi, e_borc, e_alacak, "
                                    "e_parabirimi from cari_hareket"));
    // Doubles as the check that a refusal wrote nothing: then the ledger must give no row at all.
    QCOMPARE(written, stored.isEmpty() ? QStringList() : QStringList{stored});
}

void TestLedgerWindow::projeSantiyeyeIsle_handsTheRowToTheSitePosting_data()
{
    QTest::addColumn<QString>("evrakno");
    QTest::addColumn<bool>("byKey");  // the row's key stands for a missing number
    QTest::newRow("with a document number") << "E-17" << false;
    QTest::newRow("without one: its key") << "" << true;
}

void TestLedgerWindow::projeSantiyeyeIsle_handsTheRowToTheSitePosting()
{
    QFETCH(QString, evrakno);
    QFETCH(bool, byKey);
    Fixture f;
    addCard(f.db(), "A");
    // Filled by position: code, debit 0, credit 125.5.
    Row r{QStringLiteral("A"), 0, 125.5};
    r.evrakno = evrakno;
    r.ozelkod1 = QStringLiteral("OK1");
    r.dueOffset = 30;
    const qint64 key = addRow(f.db(), r);
    Tfrm_cari_hareket& w = f.open("A");
    // Stays empty until the hook runs, so the QVERIFY after the trigger proves that the menu entry
    // did hand something over.
    std::optional<contracts::SiteMovementInputs> handed;
    w.showSitePosting = [&handed](const contracts::SiteMovementInputs& in) { handed = in; };
    QVERIFY(w.ProjeSantiyeyeIsle1->isEnabled());
    w.ProjeSantiyeyeIsle1->trigger();
    QVERIFY(handed);
    QCOMPARE(handed->santiye_carikod, QStringLiteral("A"));
    QCOMPARE(handed->santiye_cariunvan, QStringLiteral("Ünvan A"));
    // Without a document number the row's key takes its place as text. The key also goes out as
    // santiye_evrakkayitno in both cases.
    QCOMPARE(handed->santiye_evrakno, byKey ? QString::number(key) : evrakno);
    QCOMPARE(handed->santiye_islemtarihi.date(), today());
    QCOMPARE(handed->santiye_vadetarihi.date(), today().addDays(30));
    QCOMPARE(handed->santiye_islemturu, QStringLiteral("C.Hareket"));
    // The debit and the credit go over on the sides they have in the ledger, not swapped: 0 and
    // 125.5.
    QCOMPARE(handed->santiye_borc, 0.0);
    QCOMPARE(handed->santiye_alacak, 125.5);
    QCOMPARE(handed->santiye_ozelkod1, QStringLiteral("OK1"));
    QCOMPARE(handed->santiye_evrakkayitno, QString::number(key));
    // Names the origin of the posting: "CH" stands in this field although the ledger row has no
    // document kind of its own.
    QCOMPARE(handed->santiye_evrakcinsi, QStringLiteral("CH"));
    QCOMPARE(handed->santiye_parabirimi, QStringLiteral("TL"));
    QCOMPARE(handed->santiye_kilit, QStringLiteral("H"));
}

void TestLedgerWindow::unlockingManualRow_removesNothing()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    const qint64 key = addRow(f.db(), {.code = "A", .borc = 100});
    // A cash row that belongs to the ledger row, tied by the row's key in EVRAKKAYITNO together
    // with the kind "CH". The counts below look for exactly this pair.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kasa (kayitno, carikod, sirketkodu, evrakkayitno, evrakturu, tutar)"
                               " values (gen_id(AUTOINCKASA, 1), 'A', '01', :k, 'CH', 100)"),
                {{QStringLiteral("k"), static_cast<double>(key)}});
    commit(f.db());
    const QString cash = QStringLiteral("select count(*) from kasa where evrakkayitno = :k and evrakturu = 'CH'");
    const QVariantHash byKey{{QStringLiteral("k"), static_cast<double>(key)}};

    Tfrm_cari_hareket& w = f.open("A");
    // The same button locks and unlocks. Unlocking changes no data, so the linked cash row must
    // still be there after it, and also after giving up.
    QVERIFY(w.btn_degistirClick());  // unlocked
    QCOMPARE(w.Label20->text(), QStringLiteral("KAYIT DÜZENLE"));
    QCOMPARE(count(f.db(), cash, byKey), 1);
    QVERIFY(w.btn_iptalClick());  // given up: the row and its cash row are as they were
    QCOMPARE(count(f.db(), cash, byKey), 1);

    QVERIFY(w.btn_degistirClick());
    w.edt_borc->setFocus();
    w.edt_borc->selectAll();
    // Sent as real key presses, because the point is that typing moves the dataset to Edit.
    // Setting the text from code would not send the box any key events.
    QTest::keyClicks(w.edt_borc, QStringLiteral("120"));  // typing opens the row for change
    QCOMPARE(w.dataset().state(), Dataset::State::Edit);
    QVERIFY(w.btn_degistirClick());  // saved and locked
    QCOMPARE(w.Label20->text(), QStringLiteral("KAYIT KİLİTLİ"));
    // Only the save of a changed row removes the linked cash row. Any earlier, and giving up the
    // change would have lost it.
    QCOMPARE(count(f.db(), cash, byKey), 0);
    QCOMPARE(rows(f.db(), QStringLiteral("select borc from cari_hareket")), QStringList{"120.00"});
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
}

void TestLedgerWindow::change_ofSourceRowRefused()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    // An invoice row with a source document: it may be neither changed nor deleted in this window,
    // since that belongs to the place it came from.
    addRow(f.db(), {.code = "A", .borc = 100, .kind = "Fatura", .evrakcinsi = "FTR"});
    Tfrm_cari_hareket& w = f.open("A");
    f.messages.shown.clear();
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(f.messages.shown, QStringList{LedgerRows::kKindRefusedOnChange});
    QCOMPARE(w.Label20->text(), QStringLiteral("KAYIT KİLİTLİ"));
    // Deleting is refused as well; the count that follows shows the row is still there.
    QVERIFY(!w.btn_silClick());
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket")), 1);
}

void TestLedgerWindow::delete_manualRowWritesAuditLine()
{
    Fixture f;
    // An empty log.txt is put into the login's folder before the window opens; the audit line is
    // read back from this same file after the deletion.
    QFile log(QDir(f.folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    addRow(f.db(), {.code = "A", .borc = 100, .evrakno = "EV-1"});
    addRow(f.db(), {.code = "A", .borc = 40, .dateOffset = 1});
    Tfrm_cari_hareket& w = f.open("A");
    // Deletes the focused row, which after opening is the first by date: the 100 of today goes,
    // and the 40 of tomorrow stays.
    QVERIFY(w.btn_silClick());
    QCOMPARE(rows(f.db(), QStringLiteral("select borc from cari_hareket")), QStringList{"40.00"});
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The file is read as single-byte text. The pieces compared below are plain ASCII, so the
    // result does not depend on how Turkish letters were written.
    const QString line = QString::fromLatin1(log.readAll());
    QVERIFY2(line.contains(QStringLiteral("----mehmet----")), qPrintable(line));
    // The line ends with document number, date, debit and credit, separated by four dashes. The
    // amounts are those of the row that no longer exists.
    QVERIFY2(line.trimmed().endsWith(QStringLiteral("----EV-1----") + today().toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral("----100,00----0,00")),
             qPrintable(line));
}

// ---- transfer ----

void TestLedgerWindow::transfer_writesTwoOppositeRowsAndRefreshesBothCards()
{
    Fixture f;
    addCard(f.db(), "A");
    addCard(f.db(), "B");
    seedParameters(f.db(), {{11, "H"}});
    addRow(f.db(), {.code = "A", .borc = 500});
    addRow(f.db(), {.code = "B", .alacak = 20});
    Tfrm_cari_hareket& w = f.open("A");
    // Answers the transfer's picker alone. A request with another caption is cancelled, so the
    // test also shows that the right picker is asked.
    w.pickAccount = [](const QString& caption, const QString&) {
        return caption == LedgerTransfer::kPickerCaption
                   ? std::optional<LedgerAccountChoice>(LedgerAccountChoice{"B", "Ünvan B", {}, {}, "TL"})
                   : std::nullopt;
    };
    // The panel shows only after the menu's "Virman Yap".
    QVERIFY(!w.transferPanelVisible());
    w.VirmanYap1->trigger();
    QVERIFY(w.transferPanelVisible());
    QCOMPARE(w.DBEdit7->text(), QStringLiteral("VİRMAN"));
    // Asks for the target account through the hook; its code then stands in DBEdit1. The amount is
    // typed afterwards, and BitBtn3Click saves the transfer.
    w.BitBtn1Click();
    QCOMPARE(w.DBEdit1->text(), QStringLiteral("B"));
    w.DBEdit11->setText(QStringLiteral("100"));
    QVERIFY(w.BitBtn3Click());
    QCOMPARE(f.messages.last(), QStringLiteral("Virman İşlemi Başarıyla Tamamlandı"));
    QVERIFY(!w.transferPanelVisible());
    // The target's row is written first, as a debit, then the source's as a credit. Each row names
    // the other account in OZELKOD1, and neither has a document key.
    QCOMPARE(
        rows(f.db(),
             QStringLiteral("select carikod, islemturu, borc, alacak, parabirimi, evrakcinsi, evrakkayitno,"
                            " ozelkod1, aciklama from cari_hareket where evrakcinsi = 'VRMN' order by kayitno")),
        (QStringList{"B|VİRMAN|100.00|0.00|TL|VRMN|<null>|A|VİRMAN", "A|VİRMAN|0.00|100.00|TL|VRMN|<null>|B|VİRMAN"}));
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    QVERIFY2(cacheMismatch(f.db(), "B").isEmpty(), qPrintable(cacheMismatch(f.db(), "B")));
    // Its opening row of 500 and the credit of 100. The row of B belongs to another account and is
    // not listed.
    QCOMPARE(w.dataset().rowCount(), 2);  // the listed account's new row is listed
}

void TestLedgerWindow::transfer_takesTheDayRates_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("usdRate");  ///< today's; 0: none (the EURO rate is 50 throughout)
    /// of the target's row, then the source's: DOVIZKURU|D_BORC|D_ALACAK|E_BORC|E_ALACAK; empty: refused
    QTest::addColumn<QStringList>("stored");
    // The target's debit of 100 TL is 100 / 40 = 2.50 USD and 100 / 50 = 2.00 EURO. The source has
    // the same values on the credit side.
    QTest::newRow("TL") << "TL" << 40.0 << QStringList{"40.00|2.50|0.00|2.00|0.00", "40.00|0.00|2.50|0.00|2.00"};
    // Without the USD rate DOVIZKURU and the USD values stay NULL, but the EURO values are still
    // written, because each rate is looked at on its own.
    QTest::newRow("TL, no USD rate") << "TL" << 0.0
                                     << QStringList{"<null>|<null>|<null>|2.00|0.00", "<null>|<null>|<null>|0.00|2.00"};
    // 100 USD makes 100 x 40 / 50 = 80 EURO.
    QTest::newRow("USD") << "USD" << 40.0
                         << QStringList{"40.00|100.00|0.00|80.00|0.00", "40.00|0.00|100.00|0.00|80.00"};
    QTest::newRow("USD, no USD rate") << "USD" << 0.0 << QStringList();
}

// "Virman Yap" writes both rows at the day's rates, or neither when a USD
// or EURO transfer's day has no rate of its currency.
void TestLedgerWindow::transfer_takesTheDayRates()
{
    QFETCH(QString, currency);
    QFETCH(double, usdRate);
    QFETCH(QStringList, stored);
    Fixture f;
    addCard(f.db(), "A");
    addCard(f.db(), "B");
    seedParameters(f.db(), {{11, "H"}});
    addRow(f.db(), {.code = "A", .borc = 500});
    addDayRate(f.db(), "USD", usdRate);
    addDayRate(f.db(), "EURO", 50.0);
    Tfrm_cari_hareket& w = f.open("A");
    w.pickAccount = [](const QString&, const QString&) {
        return std::optional<LedgerAccountChoice>(LedgerAccountChoice{"B", "Ünvan B", {}, {}, "TL"});
    };
    w.VirmanYap1->trigger();
    w.BitBtn1Click();
    // Set after the picker has answered with a TL account, so the currency of the case is the one
    // in the box at the save. The next line checks it, since a box that cannot be edited ignores a
    // text it does not list.
    w.DBComboBox3->setCurrentText(currency);
    QCOMPARE(w.DBComboBox3->currentText(), currency);
    w.DBEdit11->setText(QStringLiteral("100"));
    f.messages.shown.clear();
    QCOMPARE(w.BitBtn3Click(), !stored.isEmpty());
    QCOMPARE(f.messages.shown, stored.isEmpty() ? QStringList{shell::DayRate::missing(currency, today())}
                                                : QStringList{QStringLiteral("Virman İşlemi Başarıyla Tamamlandı")});
    // For the refused case `stored` is empty, so this also proves that not even the first of the
    // two rows was left behind.
    QCOMPARE(rows(f.db(), QStringLiteral("select dovizkuru, d_borc, d_alacak, e_borc, e_alacak from cari_hareket "
                                         "where evrakcinsi = 'VRMN' order by kayitno")),
             stored);
}

void TestLedgerWindow::transferFailingHalfway_leavesNoRow()
{
    Fixture f;
    addCard(f.db(), "A");
    addCard(f.db(), "B");
    addRow(f.db(), {.code = "A", .borc = 500});
    Transaction& tr = f.db().defaultTransaction();
    f.db().executeImmediate(tr, QStringLiteral("create exception e_durdur 'durdu'"));
    // The exception has to be committed before the trigger below can refer to it.
    commit(f.db());
    // The source account's row, written second, fails.
    f.db().executeImmediate(
        tr, QStringLiteral("create trigger t_durdur for cari_hareket before insert as begin"
                           " if (new.carikod = 'A' and new.evrakcinsi = 'VRMN') then exception e_durdur;"
                           " end"));
    commit(f.db());
    // Taken before the transfer and compared afterwards, so the test asks only that nothing about
    // B has changed.
    const QString before = cacheMismatch(f.db(), "B");
    TransferInput in;
    in.sourceCode = "A";
    in.sourceTitle = "Ünvan A";
    in.targetCode = "B";
    in.targetTitle = "Ünvan B";
    in.islemtarihi = in.vadetarihi = day();
    in.borc = 100;
    // Run without the window, so that the database error reaches the test instead of becoming a
    // message.
    QVERIFY_THROWS_EXCEPTION(DbError, LedgerTransfer(f.session).run(in));
    // The row of B had already been inserted when the row of A failed, so a count of 0 shows that
    // the first insert was undone with it.
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'VRMN'")), 0);
    QCOMPARE(cacheMismatch(f.db(), "B"), before);
}

// ---- consistency check ----

void TestLedgerWindow::consistencyCheck_data()
{
    QTest::addColumn<QStringList>("cashKinds");  // KASA rows: EVRAKTURU of each, 100 each
    QTest::addColumn<int>("ledgerCash");         // ledger rows "Nakit", 100 each
    QTest::addColumn<int>("openingNotes");       // notes with OZELKOD1 "DEVİR", no ledger row
    QTest::addColumn<bool>("countsOnly");
    QTest::addColumn<QStringList>("messages");
    // All three kinds count as cash vouchers, 3 against the ledger's 2. The sums differ too, but
    // with countsOnly set they are not reported.
    QTest::newRow("cash counts differ")
        << QStringList{"KASA", "FTR", "IRSLY"} << 2 << 0 << true
        << QStringList{"Cari Hareketteki Kasa İşlem Adeti [ 2 ]  İle Kasa Modülündeki İşlem Adeti [ 3 ] Aynı Değil"};
    // Now the sums are compared as well: 2 x 100 = 200,00 in the ledger against 3 x 100 = 300,00
    // in cash, which adds a second message after the first.
    QTest::newRow("cash counts and totals differ")
        << QStringList{"KASA", "FTR", "OPLN"} << 2 << 0 << false
        << QStringList{
               "Cari Hareketteki Kasa İşlem Adeti [ 2 ]  İle Kasa Modülündeki İşlem Adeti [ 3 ] Aynı Değil",
               "Cari Hareketteki Toplam Kasa Tutarı [ 200,00 ]  İle Kasa Modülündeki Toplam Tutar [ 300,00 ] Aynı "
               "Değil"};
    // The CH and SNT rows are left out on the cash side. One KASA row remains against one ledger
    // row, both of 100, so nothing is reported.
    QTest::newRow("account-card and note cash rows are not cash vouchers")
        << QStringList{"KASA", "CH", "SNT"} << 1 << 0 << false << QStringList{};
    // Notes brought forward, marked "DEVİR", have no ledger row by nature and must not be reported
    // as missing.
    QTest::newRow("only opening notes") << QStringList{} << 0 << 2 << false << QStringList{};
}

void TestLedgerWindow::consistencyCheck()
{
    QFETCH(QStringList, cashKinds);
    QFETCH(int, ledgerCash);
    QFETCH(int, openingNotes);
    QFETCH(bool, countsOnly);
    QFETCH(QStringList, messages);
    TestDatabase t;
    Database& db = t.db();
    for (const QString& kind : cashKinds)
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into kasa (kayitno, carikod, sirketkodu, evrakturu, tutar)"
                                   " values (gen_id(AUTOINCKASA, 1), 'A', '01', :t, 100)"),
                    {{QStringLiteral("t"), kind}});
    for (int i = 0; i < openingNotes; ++i)
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into senetler (kayitno, giriscarikodu, sirketkodu, ozelkod1, vadelitutar)"
                                   " values (gen_id(AUTOINCSENETLER, 1), 'A', '01', 'DEVİR', 75)"));
    commit(db);
    for (int i = 0; i < ledgerCash; ++i)
        addRow(db, {.code = "A", .alacak = 100, .kind = "Nakit", .evrakcinsi = "KASA"});
    ConsistencySections sections;
    sections.countsOnly = countsOnly;
    QCOMPARE(LedgerConsistency(db, db.defaultTransaction()).carihesapkontrolu(kCompany, "A", sections), messages);
    // The check changes nothing.
    QCOMPARE(count(db, QStringLiteral("select count(*) from kasa")), qint64(cashKinds.size()));
}

void TestLedgerWindow::consistencyCheck_atShowReportsCashCounts()
{
    Fixture f;
    addCard(f.db(), "A");
    // Three cash rows of 10 and two ledger rows of 15 both make 30, so only the counts differ, and
    // that alone must give the message.
    for (int i = 0; i < 3; ++i)
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("insert into kasa (kayitno, carikod, sirketkodu, evrakturu, tutar)"
                                   " values (gen_id(AUTOINCKASA, 1), 'A', '01', 'KASA', 10)"));
    commit(f.db());
    for (int i = 0; i < 2; ++i) addRow(f.db(), {.code = "A", .alacak = 15, .kind = "Nakit", .evrakcinsi = "KASA"});
    f.open("A");
    QVERIFY(f.messages.shown.contains(
        QStringLiteral("Cari Hareketteki Kasa İşlem Adeti [ 2 ]  İle Kasa Modülündeki İşlem Adeti [ 3 ] Aynı Değil")));
}

// ---- note collection ----

void TestLedgerWindow::noteCollection_refusals_data()
{
    // The payment state of a note decides whether it may be collected. Only a note in the
    // portfolio gives an empty refusal here; the two endorsed states share one message.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("collected") << "TAHSİL" << LedgerNoteCollection::kAlreadyCollected;
    QTest::newRow("endorsed to a customer") << "MÜŞTERİ" << LedgerNoteCollection::kEndorsed;
    QTest::newRow("endorsed") << "CİRO" << LedgerNoteCollection::kEndorsed;
    QTest::newRow("at the bank") << "BANKA" << LedgerNoteCollection::kAtBank;
    QTest::newRow("in the portfolio") << "PORTFÖY" << QString();
}

void TestLedgerWindow::noteCollection_refusals()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    QCOMPARE(LedgerNoteCollection::refusal(state), refusal);
}

namespace {
// Writes a note in the portfolio and the ledger row that goes with it. The ledger row holds the
// note's key only inside EVRAKNO, as "S-" and the key, because its document key comes from the
// counter in addRow. Returned is the note's key, not the ledger row's.
qint64 addNote(Database& db, double amount, int dueOffset)
{
    // Drawn before the insert, since the key is needed again for the document number and for the
    // caller.
    const qint64 key = db.genId(db.defaultTransaction(), QStringLiteral("AUTOINCSENETLER"));
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into senetler (kayitno, giriscarikodu, giriscariunvan, sirketkodu, tarihi,"
                               " vadelitutar, aciklama, parabirimi, odemedurumu)"
                               " values (:k, 'A', 'Ünvan A', '01', :t, :v, 'Mart senedi uzun bir açıklama ile', 'TL',"
                               " 'PORTFÖY')"),
                {{QStringLiteral("k"), key}, {QStringLiteral("t"), day(dueOffset)}, {QStringLiteral("v"), amount}});
    commit(db);
    addRow(db, {.code = "A",
                .alacak = amount,
                .kind = "Senet",
                .evrakcinsi = "SNT",
                .dueOffset = dueOffset,
                .evrakno = QStringLiteral("S-%1").arg(key),
                .ozelkod1 = "PORTFÖY",
                .evrakdurumu = "PORTFÖY"});
    return key;
}
}  // namespace

void TestLedgerWindow::noteCollection_marksNoteRowAndWritesCashRow()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    const qint64 note = addNote(f.db(), 300, 5);
    Tfrm_cari_hareket& w = f.open("A");
    // The card's balance must be the same after the collection. The credit of 300 was counted when
    // the note was entered, and the collection only turns the note into cash.
    const QString cardBefore = rows(f.db(), QStringLiteral("select bakiye from firmalar")).join(',');
    w.SenetTahsilEt1Click();
    QCOMPARE(f.messages.last(), QStringLiteral("SENET TAHSİL EDİLDİ"));
    QCOMPARE(rows(f.db(), QStringLiteral("select odemedurumu, cikistarihi from senetler")),
             QStringList{"TAHSİL|" + today().toString(Qt::ISODate)});
    // The ledger row is marked and keeps its amount. There is still just one row, so no second
    // credit was posted.
    QCOMPARE(rows(f.db(), QStringLiteral("select ozelkod1, alacak from cari_hareket")), QStringList{"TAHSİL|300.00"});
    // The description is the note's own text of 33 characters with an ending that is cut off, 40
    // characters in all. EVRAKKAYITNO, here the note's key, reads back with two decimals, so the
    // key is formatted that way for the comparison.
    QCOMPARE(
        rows(f.db(), QStringLiteral("select kasaadi, parabirimi, evrakno, carikod, cariunvan, islemcinsi, tutar,"
                                    " aciklama, islemtarihi, islemturu, sirketkodu, evrakkayitno, evrakturu, gelir,"
                                    " kullanici, kilit from kasa")),
        QStringList{QStringLiteral("KASA|TL|S-%1|A|Ünvan A|Nakit|300.00|Mart senedi uzun bir açıklama ile - SENE|%2|"
                                   "Gelir|01|%3|SNT|300.00|<null>|<null>")
                        .arg(note)
                        .arg(today().toString(Qt::ISODate))
                        .arg(QString::number(static_cast<double>(note), 'f', 2))});
    QCOMPARE(rows(f.db(), QStringLiteral("select bakiye from firmalar")).join(','), cardBefore);
    QCOMPARE(w.dataset().asString(QStringLiteral("OZELKOD1")), QStringLiteral("TAHSİL"));
    f.messages.shown.clear();
    // The row is already marked, so a second collection is refused, and the count of 1 shows that
    // no second cash row was written.
    w.SenetTahsilEt1Click();
    QCOMPARE(f.messages.shown, QStringList{LedgerNoteCollection::kAlreadyCollected});
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from kasa")), 1);
}

void TestLedgerWindow::noteCollectionFailingHalfway_leavesEverythingAsItWas()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    addNote(f.db(), 300, 5);
    Transaction& tr = f.db().defaultTransaction();
    f.db().executeImmediate(tr, QStringLiteral("create exception e_kasa 'kasa kapalı'"));
    commit(f.db());
    // Makes every insert into KASA fail, so the collection breaks off at its cash row while the
    // note and the ledger row have to be kept unchanged.
    f.db().executeImmediate(tr, QStringLiteral("create trigger t_kasa for kasa before insert as begin"
                                               " exception e_kasa; end"));
    commit(f.db());
    Tfrm_cari_hareket& w = f.open("A");
    // The click does not throw: the database's error text arrives as a message. The two queries
    // below then expect note and ledger row as they were.
    w.SenetTahsilEt1Click();
    QVERIFY(f.messages.last().contains(QStringLiteral("kasa kapalı")));
    QCOMPARE(rows(f.db(), QStringLiteral("select odemedurumu, cikistarihi from senetler")),
             QStringList{"PORTFÖY|<null>"});
    QCOMPARE(rows(f.db(), QStringLiteral("select ozelkod1 from cari_hareket")), QStringList{"PORTFÖY"});
}

// ---- special codes and due days ----

void TestLedgerWindow::specialCodeArithmetic_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("kod1");
    QTest::addColumn<QString>("kod2");
    QTest::addColumn<QVariant>("borc");  // null: unchanged
    QTest::addColumn<bool>("error");
    QTest::newRow("TOPLA") << "TOPLA"
                           << "2"
                           << "3" << QVariant(5.0) << false;
    // A comma is the decimal sign: 2.5 x 4 = 10.
    QTest::newRow("ÇARP") << "ÇARP"
                          << "2,5"
                          << "4" << QVariant(10.0) << false;
    QTest::newRow("BÖL") << "BÖL"
                         << "9"
                         << "3" << QVariant(3.0) << false;
    // The dot separates thousands and the comma decimals, so this is 1250.50 - 0.50 = 1250.
    QTest::newRow("ÇIKAR") << "ÇIKAR"
                           << "1.250,50"
                           << "0,5" << QVariant(1250.0) << false;
    // YOK switches the arithmetic off. There is no result and no message either, which sets it
    // apart from the failing cases below.
    QTest::newRow("YOK") << "YOK"
                         << "2"
                         << "3" << QVariant() << false;
    QTest::newRow("not a number") << "TOPLA"
                                  << "iki"
                                  << "3" << QVariant() << true;
    // Gives a message and no result, so that no infinite value can reach the debit.
    QTest::newRow("division by zero") << "BÖL"
                                      << "9"
                                      << "0" << QVariant() << true;
}

void TestLedgerWindow::specialCodeArithmetic()
{
    QFETCH(QString, operation);
    QFETCH(QString, kod1);
    QFETCH(QString, kod2);
    QFETCH(QVariant, borc);
    QFETCH(bool, error);
    QString message;
    const std::optional<double> got = LedgerRows::specialCodeDebit(operation, kod1, kod2, &message);
    // An empty result tells the caller to leave the debit as it is. Whether that was an error
    // shows only in `message`.
    QCOMPARE(got.has_value(), borc.isValid());
    if (got) QCOMPARE(*got, borc.toDouble());
    QCOMPARE(!message.isEmpty(), error);
}

void TestLedgerWindow::specialCodeArithmetic_onLeavingField()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{3, "TOPLA"}, {11, "H"}});
    Tfrm_cari_hareket& w = f.open("A");
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.dataset().asString(QStringLiteral("OZELKOD1")), QStringLiteral("0"));
    w.DBEdit4->setText(QStringLiteral("2"));
    // setText clears the modified mark of a line edit, so it is set by hand to make the text look
    // typed by the user.
    w.DBEdit4->setModified(true);
    w.DBEdit5->setText(QStringLiteral("3"));
    w.DBEdit5->setModified(true);
    // Leaving the field works out 2 + 3 = 5 and puts it into BORC.
    w.OzelKodExit();
    QCOMPARE(w.dataset().asDouble(QStringLiteral("BORC")), 5.0);
    w.DBEdit5->setText(QStringLiteral("x"));
    w.DBEdit5->setModified(true);
    w.OzelKodExit();
    QCOMPARE(w.dataset().asDouble(QStringLiteral("BORC")), 5.0);  // unchanged, with the error shown
}

void TestLedgerWindow::dueDays_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("dueOffset");  // from the transaction date
    QTest::addColumn<bool>("error");
    // The answer is a number of days counted from the transaction date: a row dated 20 days ago
    // falls due 10 days ago.
    QTest::newRow("ten days") << "10" << 10 << false;
    QTest::newRow("not a number") << "on" << 0 << true;
    // An empty answer is no error: no message appears, and the due date stays equal to the
    // transaction date.
    QTest::newRow("empty") << "" << 0 << false;
}

void TestLedgerWindow::dueDays()
{
    QFETCH(QString, answer);
    QFETCH(int, dueOffset);
    QFETCH(bool, error);
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    Tfrm_cari_hareket& w = f.open("A");
    QVERIFY(w.btn_yeniClick());
    // Both dates are moved away from today, so a due date counted from today by mistake would be
    // noticed.
    w.dataset().setValue(QStringLiteral("ISLEMTARIHI"), day(-20));
    w.dataset().setValue(QStringLiteral("VADETARIHI"), day(-20));
    f.answers = {answer};
    f.messages.shown.clear();
    // The double click asks for the days through the input hook, which takes the one answer set
    // above.
    w.EDT_VADETARIHIDblClick();
    QCOMPARE(w.dataset().asDateTime(QStringLiteral("VADETARIHI")), day(-20 + dueOffset));
    QCOMPARE(!f.messages.shown.isEmpty(), error);
}

// ---- erroneous-row deletion ----

void TestLedgerWindow::adminCode_isHashedSettingAndDeletionWritesAuditLine()
{
    Fixture f;
    QFile log(QDir(f.folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    addRow(f.db(), {.code = "A", .borc = 70, .kind = "Fatura", .evrakcinsi = "FTR", .evrakno = "F-9"});
    addRow(f.db(), {.code = "A", .borc = 30, .dateOffset = 1});
    // Without TAMYETKI the window asks for the administrator code. A user with full rights is
    // asked for the row's key alone, as the next test shows.
    Tfrm_cari_hareket& w = f.open("A", rightsWithout({Right::TAMYETKI}));
    // The key of the focused row, the invoice of today; the other row is dated tomorrow.
    const QString key = w.dataset().asString(QStringLiteral("KAYITNO"));

    // A wrong code opens nothing.
    f.answers = {QStringLiteral("kt471502")};
    w.YoneticiKodu1Click();
    QCOMPARE(f.messages.last(), QStringLiteral("Yönetici Kodunu Yanlış Girdiniz"));
    QVERIFY(!w.adminUnlocked());
    // While the window is not unlocked, the deletion refuses at once and asks for nothing.
    QVERIFY(!w.HataliCariHareketSilme1Click());
    QCOMPARE(f.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));

    // The historic code, then the row's key: an invoice row goes too.
    f.answers = {QStringLiteral("KT471502"), key};
    w.YoneticiKodu1Click();
    QCOMPARE(f.messages.last(), QStringLiteral("Hatalı Kayıt Silindi"));
    QCOMPARE(rows(f.db(), QStringLiteral("select borc from cari_hareket")), QStringList{"30.00"});
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(log.readAll());
    log.close();
    QVERIFY2(line.startsWith(QStringLiteral("C.H S")) && line.contains(QStringLiteral("----01----")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("----F-9----")), qPrintable(line));

    // Another code set by an administrator is kept only as a hash.
    LedgerAdminCode code(f.folder.path());
    code.setCode(QStringLiteral("YENI-2024"));
    QFile ini(code.file());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Looks at the raw bytes of the file, so the plain code would be found under any key; the
    // check after it then confirms that the stored value has the form of a hash.
    const QByteArray stored = ini.readAll();
    QVERIFY(!stored.contains("YENI-2024"));
    QVERIFY(PasswordHash::isHash(
        QSettings(code.file(), QSettings::IniFormat).value(LedgerAdminCode::kSettingKey).toString()));
    // A code that has been set replaces the one accepted before; the two are not valid side by
    // side.
    QVERIFY(!code.verify(QStringLiteral("KT471502")));
    QVERIFY(code.verify(QStringLiteral("YENI-2024")));
}

void TestLedgerWindow::adminDeletion_fullRightsNeedNoCode_wrongKeyKeepsUnlock()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    addRow(f.db(), {.code = "A", .borc = 70});
    Tfrm_cari_hareket& w = f.open("A");      // full rights
    // A single answer is enough. If the code were asked for as well, it would use up this answer
    // and the message below would be another one.
    f.answers = {QStringLiteral("999999")};  // only the key is asked, and it is wrong
    w.YoneticiKodu1Click();
    QCOMPARE(f.messages.last(), QStringLiteral("Ref.No Yanlış Girdildi"));
    // A wrong key does not take the unlock back, so the next try goes straight to the deletion and
    // needs only the right key.
    QVERIFY(w.adminUnlocked());
    f.answers = {w.dataset().asString(QStringLiteral("KAYITNO"))};
    QVERIFY(w.HataliCariHareketSilme1Click());
    QCOMPARE(count(f.db(), QStringLiteral("select count(*) from cari_hareket")), 0);
    QVERIFY2(cacheMismatch(f.db(), "A").isEmpty(), qPrintable(cacheMismatch(f.db(), "A")));
}

// ---- list commands ----

void TestLedgerWindow::selectedRowsWithNoneSelected_doesNothing()
{
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    for (int i = 0; i < 3; ++i) addRow(f.db(), {.code = "A", .borc = 10.0 * (i + 1), .dateOffset = i});
    Tfrm_cari_hareket& w = f.open("A");
    // Kept to prove that the list was not queried anew: an empty selection must neither filter
    // everything away nor change the statement.
    const QString sql = w.dataset().sql();
    f.messages.shown.clear();
    // Opening the list may leave a row selected, so the selection is emptied first.
    w.cxGrid1->view()->clearSelection();
    w.SecilenleriGetir1Click();
    QCOMPARE(w.dataset().sql(), sql);
    QCOMPARE(w.dataset().rowCount(), 3);
    QCOMPARE(f.messages.shown, QStringList{});

    // With two rows selected, only they are listed.
    QItemSelectionModel* selection = w.cxGrid1->view()->selectionModel();
    const QAbstractItemModel* model = w.cxGrid1->view()->model();
    selection->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select without Clear adds to the selection, so rows 0 and 2 are both marked. Their debits
    // are 10 and 30, which gives the total of 40 below.
    selection->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.SecilenleriGetir1Click();
    QCOMPARE(w.dataset().rowCount(), 2);
    QCOMPARE(w.listTotals().borc, 40.0);
}

void TestLedgerWindow::sort_fixedOrdersAndDateRange()
{
    // The column is found without regard to case. A text that is not one of the known columns
    // comes back as ISLEMTARIHI, so the order falls back to the date.
    QCOMPARE(LedgerList::orderColumn(QStringLiteral("Borc")), QStringLiteral("BORC"));
    QCOMPARE(LedgerList::orderColumn(QStringLiteral("borc desc; delete from cari_hareket")),
             QStringLiteral("ISLEMTARIHI"));
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    // The first row lies before the range asked for below. The other two are chosen so that date
    // order and debit order differ: by date 50 comes first, by debit 10 does.
    addRow(f.db(), {.code = "A", .borc = 30, .dateOffset = -40});
    addRow(f.db(), {.code = "A", .borc = 50, .dateOffset = -2});
    addRow(f.db(), {.code = "A", .borc = 10, .dateOffset = -1});
    grant(f.db(), Rights::full());
    shell::ModuleOpener opener(f.session, f.messages);
    registerAccountWindows(opener);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_cari_hareket*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        // The sort box names its columns in words and starts on the date.
        for (const char* raw : {"Islemtarihi", "Degistirmetarihi", "Evrakkayitno", "Cariunvan", "Borc"})
            QCOMPARE(w->cmb_index1->findText(QString::fromLatin1(raw)), -1);
        QCOMPARE(w->cmb_index1->currentText(), QStringLiteral("İşlem Tarihi"));
        w->edt_islemtarihi1->setText(day(-10).toString(QStringLiteral("dd.MM.yyyy")));
        w->edt_islemtarihi2->setText(day(-1).toString(QStringLiteral("dd.MM.yyyy")));
        // Found by the wording shown to the user, with "ç". The loop above has made sure that the
        // bare column name "Borc" is not in the box.
        const int debit = w->cmb_index1->findText(QStringLiteral("Borç"));
        QVERIFY(debit >= 0);
        w->cmb_index1->setCurrentIndex(debit);
        w->btnOkeyClick();
        // The range runs from ten days ago to yesterday with both ends included: the row of
        // yesterday counts, the one of 40 days ago does not. 50 + 10 gives the total of 60.
        QCOMPARE(w->dataset().rowCount(), 2);
        QCOMPARE(w->dataset().asDouble(QStringLiteral("BORC")), 10.0);
        QCOMPARE(w->listTotals().borc, 60.0);
        w->close();
    });
    QCOMPARE(
        opener.open(LedgerWindowRequest{QStringLiteral("A"), QStringLiteral("Ünvan A"), QStringLiteral("TL"), false}),
        shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestLedgerWindow::dueColouring_data()
{
    QTest::addColumn<int>("dueOffset");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("colour");
    // Due today is coloured even for a manual row without a state; kind and state matter only once
    // the day has passed.
    QTest::newRow("due today") << 0 << ""
                               << "C.Hareket" << QColor(248, 201, 209);
    QTest::newRow("note in portfolio, past due") << -3 << "PORTFÖY"
                                                 << "Senet" << QColor(251, 201, 196);
    QTest::newRow("cheque in portfolio, past due") << -3 << "PORTFÖY"
                                                   << "Çek" << QColor(251, 201, 196);
    // An invalid QColor stands for no colour of its own. A note that has been collected is no
    // longer open, however old it is.
    QTest::newRow("collected note, past due") << -3 << "TAHSİL"
                                              << "Senet" << QColor();
    // The portfolio state alone is not enough: past due, only notes and cheques are coloured.
    QTest::newRow("manual row, past due") << -3 << "PORTFÖY"
                                          << "C.Hareket" << QColor();
    QTest::newRow("due later") << 4 << "PORTFÖY"
                               << "Senet" << QColor();
}

void TestLedgerWindow::dueColouring()
{
    QFETCH(int, dueOffset);
    QFETCH(QString, state);
    QFETCH(QString, kind);
    QFETCH(QColor, colour);
    Fixture f;
    addCard(f.db(), "A");
    seedParameters(f.db(), {{11, "H"}});
    // Takes the focus as the earliest row, so the row under test is row 1 and its colour is read
    // from a row without the focus.
    addRow(f.db(), {.code = "A", .borc = 5, .dateOffset = -9});  // the focused row
    addRow(f.db(), {.code = "A", .borc = 5, .kind = kind, .dueOffset = dueOffset, .evrakdurumu = state});
    Tfrm_cari_hareket& w = f.open("A");
    QCOMPARE(w.dataset().currentRow(), 0);
    QCOMPARE(w.cxGrid1->cellColours(1, QStringLiteral("VADETARIHI")).background, colour);
}

void TestLedgerWindow::seeding_writesTheTwentyRows()
{
    Fixture f;
    // There is no card and no ledger row here. Loading the defaults depends only on the window
    // being open.
    f.open("A").EkranParametreleriniYkle1Click();
    QCOMPARE(f.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    const QStringList seeded = rows(f.db(), QStringLiteral("select parametreadi, parametredegeri, aciklama from"
                                                           " formparemetreleri where formadi = 'cari hareket'"
                                                           " and sirketkodu = 'SISTEM' order by kayitno"));
    QCOMPARE(seeded.size(), 20);
    // The rows come in the order they were written, so the parameter with number n stands at index
    // n - 1.
    QCOMPARE(seeded[2], QStringLiteral("03-Ö.Kodlar İşlemi|YOK|ÇARP-BÖL-TOPLA-ÇIKAR-YOK"));
    QCOMPARE(seeded[8], QStringLiteral("09-Mail şifresi|<null>|Değeri Acıklamaya Gi"));
    // This default of 10000 is the limit that the long ledger test relies on without setting it.
    QCOMPARE(seeded[18],
             QStringLiteral("19-Satır bakiye max kayit|10000|CH Adeti değerin altında ise satır bakiye çalıştır"));
    QCOMPARE(seeded[19], QStringLiteral("20-Hataları Adetten Bul|H|<null>"));
}

void TestLedgerWindow::instalmentSale_newRowWithPickedAccountGivesItsDebit()
{
    Fixture f;
    addCard(f.db(), "A", "USD");
    seedParameters(f.db(), {{11, "H"}});
    addDayRate(f.db(), "USD", 40.0);  // a USD row is kept at its day's rate
    grant(f.db(), Rights::full());
    // Built directly and not by Fixture::open, because this use of the window starts without an
    // account and `inputs` has to stay empty.
    Tfrm_cari_hareket w(f.session, f.messages);
    std::optional<double> debit;
    // Receives the debit of the saved row. It is stored in an optional, so a hook that was never
    // called differs from a debit of 0.
    w.instalmentSaleDebit = [&](double borc) { debit = borc; };
    w.pickAccount = [](const QString&, const QString&) {
        return std::optional<LedgerAccountChoice>(LedgerAccountChoice{"A", "Ünvan A", "AYŞE", "120.01", "USD"});
    };
    w.FormShow();
    QVERIFY(!w.dataset().isOpen());  // no list
    // Starting a row without an account calls the picker. The account, its currency and the
    // representative in the new row all come from the choice that the hook returns.
    QVERIFY(w.btn_yeniClick());      // no account given: the picker comes at once
    QCOMPARE(w.dataset().asString(QStringLiteral("CARIKOD")), QStringLiteral("A"));
    QCOMPARE(w.dataset().asString(QStringLiteral("PARABIRIMI")), QStringLiteral("USD"));
    QCOMPARE(w.dataset().asString(QStringLiteral("SATISTEMSILCISI")), QStringLiteral("AYŞE"));
    w.dataset().setValue(QStringLiteral("BORC"), 75.0);
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(debit, std::optional<double>(75.0));
    // Compared in USD, because the card is kept in that currency.
    QVERIFY2(cacheMismatch(f.db(), "A", "USD").isEmpty(), qPrintable(cacheMismatch(f.db(), "A", "USD")));
}

void TestLedgerWindow::workProgrammeReminders_atShow()
{
    Fixture f;
    addCard(f.db(), "A");
    addRow(f.db(), {.code = "A", .borc = 5});
    seedParameters(f.db(), {{10, "E"}, {11, "H"}});
    // A waiting task for this account's title that started yesterday. Its PERSONELKODU equals the
    // title given to the logged-in user below, and MODULADI names the ledger.
    Query::exec(
        f.db(), f.db().defaultTransaction(),
        QStringLiteral("insert into isprogrami (kayitno, sirketkodu, cariunvan, baslamatarihi, sonuc, personelkodu,"
                       " personelsonuc1, moduladi, moduluyarisi, gorevverenadi, verilengunsayisi, isturu,"
                       " aciklama, sikayet) values (1, '01', 'Ünvan A', :d, 'BEKLIYOR', 'SATIŞ', 'BEKLIYOR',"
                       " 'CHAREKET', 'E', 'Ali', 3, 'Tahsilat', 'Ara', 'Ödeme gecikti')"),
        {{QStringLiteral("d"), day(-1)}});
    commit(f.db());
    // Set before open(), since the reminders are looked up while the window is being shown.
    f.session.ctx.unvan = QStringLiteral("SATIŞ");
    f.open("A");
    // The reminder must be the only message, which also means that the one small ledger row gives
    // no warning of its own.
    QCOMPARE(f.messages.shown.size(), 1);
    const QStringList lines = f.messages.shown.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("İ Ş     P R O G R A M I     U Y A R I      S İ S T E M İ"));
    // The lines are found by position, so adding or moving a line in the reminder breaks these
    // checks. value() gives an empty text for a missing line, and the comparison then fails
    // without a crash.
    QCOMPARE(lines.value(2), QStringLiteral("MÜŞTERİ ADI = Ünvan A"));
    QCOMPARE(lines.value(3), QStringLiteral("TARIH = ") + day(-1).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(lines.value(6), QStringLiteral("GÖREVİ SÜRESİ = 3 GÜN"));
    QCOMPARE(lines.value(10), QStringLiteral("SORUN TANIMI = Ödeme gecikti"));
}

}  // namespace tst_ledgerwindow

// The test class is declared in this source file and not in a header, so the moc output has to be
// included at the end for its slots to be known to Qt.
NORELSA_TEST_MAIN(tst_ledgerwindow, TestLedgerWindow)

#include "tst_ledgerwindow.moc"
