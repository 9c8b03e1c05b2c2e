// The account card: its window driven as a user would, the save with its
// checks and its copy into another company, code numbering, the window
// parameters, the postings of opening and closing balances, the code,
// title and contact propagation, the transfer of movements, and two users
// posting to one account through a Firebird server.

#include "accountbalance.h"
#include "accountcard.h"
#include "accountcardlist.h"
#include "accountcardparameters.h"
#include "accountcardservice.h"
#include "accountcodecolumns.h"
#include "accountcodenumbering.h"
#include "accountcodepropagation.h"
#include "accountpostings.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "dberror.h"
#include "decimal.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "kepttotals.h"
#include "ledgerposting.h"
#include "messages.h"
#include "movementtransfer.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

namespace tst_accountcard {

using namespace nor;
using namespace nor::accounts;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// Expected rows and several SQL texts spell '01' and '02' as literals, so these two constants
// cannot be changed alone: the queries on sirketkodu would then find nothing. The second company
// holds the rows that a command on the first must leave untouched.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
// The same name goes into the login, the posting context and the cards written by addCard.
// Expected rows repeat it as plain text, for example "mehmet" in the kullanici cell, and a card
// stamped with another name must count as somebody else's record.
const QString kUser = QStringLiteral("mehmet");

// Read at each call, both when a context is built and when an expected row is put together, so
// expectations carry the day of the run in ISO form and no fixed date.
QDate today()
{
    return QDate::currentDate();
}

// With the default empty folder a test runs without files. Tests that need a pick list file or
// log.txt pass a temporary directory instead, and the session built from this login leads the
// window there.
shell::LoginContext login(const QString& folder = {})
{
    return test::login(kUser, folder);
}

using test::rightsWithout;

// For tests that call the services without a window. The defaults are full rights and a parameter
// object in which nothing was set, so a test names only what differs. Both arguments are taken by
// value and moved in, so a caller may hand over temporaries.
CardContext cardContext(Rights rights = Rights::full(), AccountCardParameters params = AccountCardParameters())
{
    CardContext ctx;
    ctx.login = login();
    ctx.rights = std::move(rights);
    ctx.params = std::move(params);
    ctx.today = today();
    return ctx;
}

// Positions are the numbers of the parameters, counted from 1: the pair (16, "100") sets the code
// start number. A position that is not listed stays unset, and the code under test then works with
// its fallback for it.
AccountCardParameters paramsWith(std::initializer_list<std::pair<int, QString>> values)
{
    AccountCardParameters p;
    for (const auto& [position, value] : values) p.setValue(position, value);
    return p;
}

/// A card written directly, the way earlier saves left it.
qint64 addCard(Database& db, const QString& company, const QString& code, const QString& title = {},
               const QString& currency = QStringLiteral("TL"), const QString& kind = QStringLiteral("CARI KART"))
{
    // An empty currency is written as NULL, which gives the card without a currency that the
    // closing test needs. The contact AYŞE is written on purpose: closing a balance in cash is
    // expected to carry it into ozelkod2 of the ledger row and ozelkod1 of the cash row.
    return test::addAccount(db,
                            {code,
                             title,
                             company,
                             {{QStringLiteral("kayitturu"), kind},
                              {QStringLiteral("hesapparabirimi"), currency.isEmpty() ? QVariant() : QVariant(currency)},
                              {QStringLiteral("ilgili"), QStringLiteral("AYŞE")},
                              {QStringLiteral("kayit_tarihi"), today()},
                              {QStringLiteral("kullanici"), kUser}}});
}

/// A ledger row written the way any document posts one.
void addMovement(Database& db, const QString& code, double borc, double alacak,
                 const QString& currency = QStringLiteral("TL"), qint64 documentKey = 900)
{
    // The row goes through LedgerPosting and not through a plain insert, so it gets what a
    // document's row gets, the document kind FTR among it. The company is fixed to kCompany.
    // Exactly one of borc and alacak is usually nonzero, and the difference of their sums is the
    // balance the tests expect.
    PostingRow row;
    row.carikod = code;
    row.cariunvan = QStringLiteral("Ünvan ") + code;
    row.islemtarihi = QDateTime(today(), QTime(0, 0));
    row.islemturu = QStringLiteral("Fatura");
    row.borc = borc;
    row.alacak = alacak;
    row.parabirimi = currency;
    // The counter is static and is raised before use, so with the default key the first row of the
    // run belongs to document 901, the next to 902. It goes on counting from test to test, and two
    // movements therefore do not share a document key.
    static qint64 next = 0;
    LedgerPosting(db, db.defaultTransaction(), PostingContext{kUser, today()})
        .insertRow({kCompany, QStringLiteral("FTR"), documentKey + (++next), {}}, row);
}

// The rights row is stored under the window key 'cari'. It has to be in the database before the
// window opens, which is why CardWindow calls this in its constructor.
void grantCari(Database& db, const Rights& rights)
{
    test::grantRights(db, QStringLiteral("cari"), rights);
}

/// Every row a select gives, cells joined, NULL shown as <null>.
QStringList rows(Database& db, const QString& sql, const QVariantHash& params = {})
{
    // Reads in the default transaction of the given connection, so it sees that connection's own
    // uncommitted writes. To prove that something was committed, or that nothing was, a test has
    // to ask through a second connection. Dates and timestamps are reduced to the day, which lets
    // expected rows hold plain ISO dates.
    return test::rowTexts(db, db.defaultTransaction(), sql, params, test::CellText::Days);
}

// A NULL result converts to 0, so this suits counts but cannot tell a missing value from zero.
// Like the function above it sees uncommitted changes of its own connection.
qint64 count(Database& db, const QString& sql, const QVariantHash& params = {})
{
    return Query::scalar(db, db.defaultTransaction(), sql, params).toLongLong();
}

/// The card's cached balance against its ledger rows in the test company.
QString cacheMismatch(Database& db, const QString& code, const QString& currency = QStringLiteral("TL"))
{
    // Returns an empty text when the cache and the rows agree and a description when they do not.
    // Comparing the result with QString() therefore prints the difference in the failure message.
    // The currency matters: only one currency's rows belong to the cached figure.
    return test::cacheMismatch(db, kCompany, code, currency);
}

/// A test trigger that makes the statement fail: a failure in the middle
/// of a unit of work, the way a full disk or a broken row would.
void failOn(Database& db, const QString& table, const QString& event, const QString& condition = {})
{
    // Both commits also make durable whatever the test wrote before, so the fixture rows survive
    // the rollback that the provoked failure causes. Call this after the setup and before taking
    // the snapshot that the state is compared with.
    Transaction& tr = db.defaultTransaction();
    // One number serves the exception and the trigger, and it grows with each call, so two
    // failures set up in one database would not collide by name.
    static int n = 0;
    const QString exception = QStringLiteral("NOR_TEST_HATA%1").arg(++n);
    db.executeImmediate(tr, QStringLiteral("CREATE EXCEPTION %1 'test failure'").arg(exception));
    // The exception has to be committed before the trigger is created, because the trigger's body
    // refers to it by name and Firebird makes DDL effective at commit.
    tr.commitWrites();
    // Without a condition the trigger fails on the first matching statement. With one it fails
    // only for chosen rows: "new.sirketkodu = '02'" becomes IF (new.sirketkodu = '02') THEN
    // EXCEPTION NOR_TEST_HATA1; and an insert for company 01 still goes through.
    const QString body = condition.isEmpty() ? QStringLiteral("EXCEPTION %1;").arg(exception)
                                             : QStringLiteral("IF (%1) THEN EXCEPTION %2;").arg(condition, exception);
    // The number fills %1 and the table %2, one after the other. Event and body are filled
    // together in the last call, so a percent sign inside the body would not be taken for a
    // placeholder.
    db.executeImmediate(
        tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR%1 FOR %2 %3 AS BEGIN %4 END").arg(n).arg(table, event, body));
    tr.commitWrites();
}

/// A window on the card of a fresh database, with the user's rights row.
struct CardWindow {
    // Only the session and the rights row are made here; the window itself comes with open(). A
    // test can therefore still write cards, parameters or movements after constructing this object
    // and have the window load them.
    explicit CardWindow(TestDatabase& t, const Rights& rights = Rights::full(), const QString& folder = {})
        : session{t.db(), login(folder)}
    {
        grantCari(t.db(), rights);
    }
    void open()
    {
        // FormShow is called directly, so the window loads its data and shows its card without
        // appearing on screen. That is enough for tests on texts, data and commands. Calling
        // open() again would replace the window and destroy the earlier one.
        w = std::make_unique<Tfrm_firma_girisi>(session, messages);
        w->FormShow();
    }
    /// Opens the card on screen, active, as the user sees it.
    bool openShown()
    {
        // Needed wherever focus, typed keys or painting is tested, since
        // QApplication::focusWidget() gives a widget only while the application has an active
        // window. The result is false if activation does not come within Qt's waiting time, so
        // callers wrap the call in QVERIFY.
        open();
        w->show();
        QApplication::setActiveWindow(w.get());
        return QTest::qWaitForWindowActive(w.get());
    }
    // The order of these members matters. The window works with the session and the message
    // recorder, and as the last one declared it is destroyed first, while both still exist.
    shell::Session session;
    RecordedMessages messages;
    std::unique_ptr<Tfrm_firma_girisi> w;
};

}  // namespace

}  // namespace tst_accountcard

// The macro has to stand in the global namespace, which is why the test's namespace is closed
// before it and opened again after it. Without the two declarations addColumn<Rights>() and
// QFETCH(Right, ...) would not compile.
Q_DECLARE_METATYPE(nor::shell::Rights)
Q_DECLARE_METATYPE(nor::shell::Right)

namespace tst_accountcard {

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for its
// namesake. Each test makes its own TestDatabase, so none relies on what another left behind and
// any can run alone. As the class is declared in a source file, the moc output has to be included
// at the end of it.
class TestAccountCard : public QObject {
    Q_OBJECT
private slots:
    // The card and its save.
    void save_data();
    void save();
    void newCard_tabGoesFromCodeToTitleAndARefusedSaveFocusesItsField();
    void newCard_codeBoxStartsEmptyInAFreshDatabaseAndTypingReplacesAProposal_data();
    void newCard_codeBoxStartsEmptyInAFreshDatabaseAndTypingReplacesAProposal();
    void saveNew_writesTheWholeRowWithItsDefaults_data();
    void saveNew_writesTheWholeRowWithItsDefaults();
    void saveExisting_keepsCodeAndCacheAndStampsUserAndDay();
    void laterTabs_saveTheSameRowOpenedOrNot_data();
    void laterTabs_saveTheSameRowOpenedOrNot();
    void laterTabs_showWhatTheyWouldHaveShown_data();
    void laterTabs_showWhatTheyWouldHaveShown();
    void quickEntry_copiesTheCardAndItsCodeIsRefused();
    void lockedCard_andLockedScreen_refuseChanges();
    void yeniWithListClosed_listsOnlyTheCompanysCards();
    void list_filtersAndSortOnlyByACardColumn_data();
    void list_filtersAndSortOnlyByACardColumn();
    void webPassword_isNeverShownInClear();
    void delete_writesTheAuditLineAndRefusesACardWithMovements();
    void ledgerAccountCheck_createsTheChartRowOnce();
    void numberHandedOverAsANumber_isRefusedUnlessAColumnKeepsIt_data();
    void numberHandedOverAsANumber_isRefusedUnlessAColumnKeepsIt();
    void find_movesToOrLoadsTheChosenCard_data();
    void find_movesToOrLoadsTheChosenCard();
    void pickListFiles_replaceTheBuiltInItems();
    void pickLists_completeWhatIsTyped_data();
    void pickLists_completeWhatIsTyped();
    void paymentInfo_perCurrencyAndMovementKind();
    void priceList_showsTheCardsConditionsAndFollowsTheCard_data();
    void priceList_showsTheCardsConditionsAndFollowsTheCard();
    void lowerLists_showTurkishHeadings();

    // Numbering and the copy into another company.
    void codeProposal_data();
    void codeProposal();
    void nextCode_data();
    void nextCode();
    void copyIntoOtherCompany_data();
    void copyIntoOtherCompany();
    void copyIntoOtherCompany_failureLeavesNoCardAnywhere();

    // Window parameters.
    void parameters_seed47RowsWithLabelsCutTo30();
    void parameters_companyRowsBeforeSistemRows();

    // Postings.
    void balanceClosing_data();
    void balanceClosing();
    void balanceClosing_throughTheWindowShowsItsMessage();
    void cardOpen_gridShowsTheRefreshedBalance();
    void move_repaintsOnlyWhatChanges();
    void move_positionGainingADigitLaysNothingOut();
    void balanceClosing_silentWithoutRightOrAtZero();
    void balanceClosing_cancelsTheLedgerNotAStaleCache();
    void cashClosing_failureHalfwayLeavesNoCashRow();
    void openingBalance_data();
    void openingBalance();
    void openingBalance_atTheDayRate_data();
    void openingBalance_atTheDayRate();

    // Code, title and contact propagation.
    void accountCodeColumns_coverEveryAccountCodeColumnOfTheSchema();
    void codeChange_refusesACodeInUse_data();
    void codeChange_refusesACodeInUse();
    void codeChange_everyTableFollows();
    void codeChange_failureMidwayLeavesEveryTableOnTheOldCode();
    void titleAndContactChange_followTheCode();
    void propagationAndTransfer_silentWithoutAllSixRights_data();
    void propagationAndTransfer_silentWithoutAllSixRights();

    // Transfer of movements.
    void transfer_movesTheMovementsAndBothBalances();
    void transfer_refusesACardWithEmptyCode();
    void transfer_failureMidwayLeavesEverythingAsItWas();

    // Two users.
    void twoUsersPostingAtOnce_cachedBalanceEqualsTheRows();
};

namespace {

/// Rows for every account-code column: one of the company with the old code
/// (endorsed to the account where the column is an exit side), one of the
/// other company with the old code, one of the company with another code,
/// and for exit sides one given to a bank under the old code.
struct AccountRowsFixture {
    // The old code is the one that gets renamed or transferred. The second code belongs to an
    // account that is a bystander and must come out unchanged. Neither has a card in firmalar
    // until a test adds one; fill() writes only the tables that refer to accounts.
    QString oldCode = QStringLiteral("ESKI01");
    QString otherCode = QStringLiteral("BASKA01");
    // Ten characters long, so the left(10) used when writing and when checking keeps it whole. A
    // longer text here would be cut in both places alike.
    QString oldTitle = QStringLiteral("Eski Ünvan");

    void fill(Database& db)
    {
        // The rows are written per listed column and not per table. A table that appears with two
        // code columns thus gets its own set of rows for each, and the counts in
        // problemsAfterMove() look at one column at a time.
        Transaction& tr = db.defaultTransaction();
        // Supplies values for required numeric columns. Because it keeps growing over all tables
        // and rows, the numbers differ and key columns among them do not clash.
        int counter = 1000;
        for (const AccountCodeColumn& c : accountCodeColumns()) {
            const auto insert = [&](const QString& company, const QString& code, const QString& exitKind) {
                // The two lists grow side by side: the value at an index belongs to the column
                // name at the same index. Names are in upper case because they are compared below
                // with the names Firebird's system tables give.
                QStringList names{QStringLiteral("SIRKETKODU"), c.codeColumn};
                QVariantList values{company, code};
                if (!c.titleColumn.isEmpty()) {
                    names << c.titleColumn;
                    values << oldTitle.left(10);
                }
                if (!exitKind.isEmpty()) {
                    names << QStringLiteral("CIKISTURU");
                    values << exitKind;
                }
                // Asks the schema which columns must not be null, looking both at the column
                // itself and at its domain, since either can carry the rule. The fixture therefore
                // needs no change when a table gains another required column of a known type.
                Query meta(db, tr);
                meta.prepare(QStringLiteral(
                    "select trim(rf.rdb$field_name), f.rdb$field_type from rdb$relation_fields rf "
                    "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                    "where rf.rdb$relation_name = :t and (rf.rdb$null_flag = 1 or f.rdb$null_flag = 1)"));
                meta.bind(QStringLiteral("t"), c.table);
                meta.execute();
                while (meta.next()) {
                    // A required column that was already given a value, such as the company or the
                    // code, must not be named twice in the insert, which Firebird would reject.
                    if (names.contains(meta.value(0).toString())) continue;
                    const int type = meta.value(1).toInt();
                    names << meta.value(0).toString();
                    // Types 14 and 37 get a one-letter text that fits the shortest column, 12 and
                    // 35 get today at midnight, and whatever else is required gets the next
                    // number.
                    if (type == 14 || type == 37)
                        values << QStringLiteral("x");
                    else if (type == 12 || type == 35)
                        values << QDateTime(today(), QTime(0, 0));
                    else
                        values << ++counter;
                }
                QStringList params;
                // Gives :p0, :p1 and so on, one for each value. The binding loop below builds the
                // same names from the same index, so values are passed as parameters and never
                // written into the SQL text.
                for (int i = 0; i < values.size(); ++i) params << QStringLiteral(":p%1").arg(i);
                Query q(db, tr);
                q.prepare(
                    QStringLiteral("insert into %1 (%2) values (%3)").arg(c.table, names.join(','), params.join(',')));
                for (int i = 0; i < values.size(); ++i) q.bind(QStringLiteral("p%1").arg(i), values.at(i));
                q.execute();
            };
            // For an exit-side column the company ends up with two rows under the old code: this
            // one, endorsed to the account, and the one given to a bank. In the second the code
            // does not mean this account, so a code change must leave it alone.
            insert(kCompany, oldCode, c.endorsedOnly ? kEndorsed : QString());
            insert(kOther, oldCode, c.endorsedOnly ? kEndorsed : QString());
            insert(kCompany, otherCode, c.endorsedOnly ? kEndorsed : QString());
            if (c.endorsedOnly) insert(kCompany, oldCode, QStringLiteral("BANKA"));
        }
        // Committed so that the rows outlast a later rollback and can be read through another
        // connection.
        tr.commitWrites();
    }

    /// Every listed column's values, table by table: the state a failed command must leave.
    static QStringList snapshot(Database& db)
    {
        // Sorting by the three selected cells makes the result independent of the order in which
        // Firebird returns the rows, so two snapshots are equal exactly when the listed values
        // are. The table and column prefix tells in a failure message where the difference lies.
        QStringList out;
        for (const AccountCodeColumn& c : accountCodeColumns()) {
            // For a table without a title column a constant empty text takes its place, so the
            // select has three columns and its order by clause works for either kind.
            const QString title = c.titleColumn.isEmpty() ? QStringLiteral("''") : c.titleColumn;
            for (const QString& r : rows(db, QStringLiteral("select sirketkodu, %1, %2 from %3 order by 1, 2, 3")
                                                 .arg(c.codeColumn, title, c.table)))
                out << c.table + QLatin1Char('.') + c.codeColumn + QLatin1Char(':') + r;
        }
        return out;
    }

    /// What is wrong with the rows after the old code became `newCode` in
    /// the listed columns `moved` picks; empty when all is as it should be.
    /// Ledger rows posted by the test itself (not by the fixture) are left out.
    QStringList problemsAfterMove(Database& db, const QString& newCode,
                                  const std::function<bool(const AccountCodeColumn&)>& moved) const
    {
        // Problems are collected and not asserted one at a time, so a single run names each column
        // that went wrong.
        QStringList problems;
        for (const AccountCodeColumn& c : accountCodeColumns()) {
            // In the ledger only rows without a document kind come from fill(). Rows posted by
            // addMovement() carry one, and counting them too would turn an expected 1 into 2.
            const QString own =
                c.table == QLatin1String("CARI_HAREKET") ? QStringLiteral(" and evrakcinsi is null") : QString();
            // Counts by company and code in the column under examination. The optional extra
            // condition is put into the SQL as text and so has to begin with " and ".
            const auto n = [&](const QString& company, const QString& code, const QString& extra = {}) {
                return count(db,
                             QStringLiteral("select count(*) from %1 where sirketkodu = :s and %2 = :c%3%4")
                                 .arg(c.table, c.codeColumn, extra, own),
                             {{QStringLiteral("s"), company}, {QStringLiteral("c"), code}});
            };
            const QString where = c.table + QLatin1Char('.') + c.codeColumn;
            // The expected counts follow from the rows that fill() wrote. A moved plain column has
            // 1 row on the new code and 0 on the old. A moved exit side has 1 and 1, as the bank's
            // paper stays. An exit side that is not moved has 0 and 2.
            const bool m = moved(c);
            if (n(kCompany, newCode) != (m ? 1 : 0)) problems << where + QStringLiteral(": new code");
            if (n(kCompany, oldCode) != (m ? 0 : 1) + (c.endorsedOnly ? 1 : 0))
                problems << where + QStringLiteral(": old code in the company");
            // The count above only says how many rows remain on the old code. This makes sure that
            // the remaining one is the paper given to the bank and not the endorsed one.
            if (c.endorsedOnly && n(kCompany, oldCode, QStringLiteral(" and cikisturu = 'BANKA'")) != 1)
                problems << where + QStringLiteral(": paper given to a bank");
            // The same code in the other company denotes a different card, so its row has to stay
            // even when the column is moved.
            if (n(kOther, oldCode) != 1) problems << where + QStringLiteral(": other company");
            if (n(kCompany, otherCode) != 1) problems << where + QStringLiteral(": other account");
        }
        return problems;
    }
};

}  // namespace

// ---- the card and its save ----

void TestAccountCard::newCard_tabGoesFromCodeToTitleAndARefusedSaveFocusesItsField()
{
    // The window has to be on screen and active, because the test asks which widget has the focus.
    TestDatabase t;
    CardWindow cw(t);
    QVERIFY(cw.openShown());
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.btn_yeniClick());
    // The focus is set by hand so that the Tab step is tested alone, whatever field the new card
    // starts in.
    w.edt_carikod->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.edt_carikod);
    QTest::keyClick(w.edt_carikod, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.edt_firma_adi);

    // The title is missing: the save is refused and the cursor waits in the title.
    w.setFieldText(QStringLiteral("KAYITTURU"), QStringLiteral("CARİ"));
    w.setFieldText(QStringLiteral("CARIKOD"), QStringLiteral("TAB1"));
    // Focus goes back to the code box first. The check after the refused save can then succeed
    // only if the refusal itself moved the cursor to the title.
    w.edt_carikod->setFocus();
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(QApplication::focusWidget(), w.edt_firma_adi);
    w.close();
}

void TestAccountCard::newCard_codeBoxStartsEmptyInAFreshDatabaseAndTypingReplacesAProposal_data()
{
    // The card list holds one card in these cases. A start number of 100 therefore proposes 100 +
    // 1 + 1 = 102, and an empty stored start counts the list alone, 1 + 1 = 2. Without stored rows
    // nothing is proposed.
    QTest::addColumn<QString>("storedStart");  // "-": no parameter row stored for the window
    QTest::addColumn<QString>("proposed");
    QTest::newRow("parameters never loaded") << "-"
                                             << "";
    QTest::newRow("stored start number") << "100"
                                         << "102";
    QTest::newRow("stored empty start number counts the list") << ""
                                                               << "2";
}

void TestAccountCard::newCard_codeBoxStartsEmptyInAFreshDatabaseAndTypingReplacesAProposal()
{
    QFETCH(QString, storedStart);
    QFETCH(QString, proposed);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("A1"));
    // For "-" the table of window parameters stays empty, which is a different case from a stored
    // parameter with an empty value. The two lead to different proposals.
    if (storedStart != QLatin1String("-")) {
        RecordedMessages m;
        QVERIFY(shell::WindowParameters(t.db(), t.db().defaultTransaction())
                    .seed(AccountCardParameters::kWindowKey, AccountCardParameters::definitions(), m));
        // Seeding gives the full set of parameter rows; then only the row whose name begins with
        // "16-" is overwritten. An empty start number is stored as NULL. The commit comes before
        // the window is opened, so the window loads the changed value.
        Query::exec(t.db(), t.db().defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'cari' and "
                                   "PARAMETREADI starting with '16-'"),
                    {{QStringLiteral("v"), storedStart.isEmpty() ? QVariant() : QVariant(storedStart)}});
        t.db().defaultTransaction().commitWrites();
    }
    CardWindow cw(t);
    QVERIFY(cw.openShown());
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.edt_carikod->text(), proposed);
    // The cursor has to be in the code box without any click, since the user is expected to type
    // right after pressing the button.
    QCOMPARE(QApplication::focusWidget(), w.edt_carikod);
    // The typed text must take the place of the proposal. If the proposal were not selected, the
    // box would hold both, such as "102M001" or "M001102".
    QTest::keyClicks(w.edt_carikod, QStringLiteral("M001"));
    QCOMPARE(w.edt_carikod->text(), QStringLiteral("M001"));
    w.close();
}

void TestAccountCard::save_data()
{
    // The rows give one missing field at a time, so each refusal text can be traced to a single
    // cause. A code that exists in the other company is no obstacle, because codes are unique only
    // within their company.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("existingIn");  // company that already has a card "C1"
    QTest::addColumn<QString>("refusal");     // empty: saved
    const QString kind = QStringLiteral("CARI KART"), title = QStringLiteral("Yeni Firma Ltd");
    QTest::newRow("empty kind") << QString() << "C1" << title << QString() << cardtext::kKindEmpty;
    QTest::newRow("empty code") << kind << QString() << title << QString() << cardtext::kCodeEmpty;
    QTest::newRow("empty title") << kind << "C1" << QString() << QString() << cardtext::kTitleEmpty;
    QTest::newRow("code used in the company") << kind << "C1" << title << kCompany << cardtext::kCodeUsedNew;
    QTest::newRow("same code in another company") << kind << "C1" << title << kOther << QString();
    QTest::newRow("new code") << kind << "C1" << title << QString() << QString();
}

void TestAccountCard::save()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, existingIn);
    QFETCH(QString, refusal);
    TestDatabase t;
    // The card that already uses the code is written before the window opens, so the window meets
    // it as an ordinary stored card.
    if (!existingIn.isEmpty()) addCard(t.db(), existingIn, QStringLiteral("C1"));
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // Taken before the new card is started and compared after a refusal. It includes the keys, so
    // a card that was written and replaced would show as well.
    const QStringList before = rows(t.db(), QStringLiteral("select firma_kodu, sirketkodu, carikod from firmalar"));

    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Inserting);
    QCOMPARE(w.statusPanel(6)->text(), QStringLiteral("YENİ CARI KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN"));
    // The kind is set even when it is empty, since a new card starts with one already filled in
    // and the refusal for a missing kind could not be reached otherwise.
    w.setFieldText(QStringLiteral("KAYITTURU"), kind);
    w.setFieldText(QStringLiteral("CARIKOD"), code);
    w.setFieldText(QStringLiteral("FIRMA_ADI"), title);
    const bool saved = w.btn_kaydetClick();

    if (!refusal.isEmpty()) {
        QVERIFY(!saved);
        QCOMPARE(cw.messages.last(), refusal);
        // After a refusal the window stays in inserting, so the user can correct the field and
        // save again without losing what he typed.
        QCOMPARE(w.state(), Tfrm_firma_girisi::State::Inserting);
        QCOMPARE(rows(t.db(), QStringLiteral("select firma_kodu, sirketkodu, carikod from firmalar")), before);
        return;
    }
    QVERIFY2(saved, qPrintable(cw.messages.shown.join(" / ")));
    QCOMPARE(w.statusPanel(6)->text(), QStringLiteral("CARI KART BAŞARIYLA KAYDEDİLDİ."));
    // A successful save ends in the locked state: to change the card further the user has to
    // unlock it again.
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Locked);
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from firmalar where sirketkodu = '01' and carikod = 'C1'")),
             1);
    // The list moved to the saved card.
    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    QCOMPARE(w.fieldText(QStringLiteral("FIRMA_ADI")), title);
}

void TestAccountCard::saveNew_writesTheWholeRowWithItsDefaults_data()
{
    // The two cases differ in three cells only: with seeded parameters the province is İSTANBUL,
    // the area code 212 and the VAT rate 18.00, where the unseeded card has NULL, NULL and 0.00.
    // The rest comes from fallbacks that do not need parameter rows.
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<QString>("row");
    // The single placeholder %1 stands in each expected row twice, for the change day and the
    // creation day, and one arg() call fills both.
    const QString day = today().toString(Qt::ISODate);
    // code, title, kind, state, country, credit, province, area code, customer type, user, change day,
    // discount, profit, currency, VAT, payment, invoice manner, days, stock code, sales price, purchase
    // price, contact, ledger codes, unpaid notes, lock, company, created, cached balance.
    QTest::newRow("no parameter rows: the empty fallbacks")
        << false
        << QStringLiteral(
               "N1|Yeni Firma|CARI KART|AKTİF|Türkiye|0.00|<null>|<null>|<null>|mehmet|%1|0.00|0.00|TL|"
               "0.00|ACIK|ACIK|0.00|<null>|SATISFIYATI1|ALISFIYATI1|<null>|<null>|<null>|0.00|H|01|%1|"
               "<null>|<null>")
               .arg(day);
    QTest::newRow("seeded parameters")
        << true
        << QStringLiteral(
               "N1|Yeni Firma|CARI KART|AKTİF|Türkiye|0.00|İSTANBUL|212|<null>|mehmet|%1|0.00|0.00|TL|"
               "18.00|ACIK|ACIK|0.00|<null>|SATISFIYATI1|ALISFIYATI1|<null>|<null>|<null>|0.00|H|01|%1|"
               "<null>|<null>")
               .arg(day);
}

void TestAccountCard::saveNew_writesTheWholeRowWithItsDefaults()
{
    QFETCH(bool, seeded);
    QFETCH(QString, row);
    TestDatabase t;
    if (seeded) {
        RecordedMessages m;
        shell::WindowParameters(t.db(), t.db().defaultTransaction())
            .seed(AccountCardParameters::kWindowKey, AccountCardParameters::definitions(), m);
    }
    CardWindow cw(t);
    cw.open();
    // Only code and title are typed after this. Everything else in the expected row, the kind
    // included, has to come from the defaults of a new card.
    QVERIFY(cw.w->btn_yeniClick());
    cw.w->setFieldText(QStringLiteral("CARIKOD"), QStringLiteral("N1"));
    cw.w->setFieldText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Firma"));
    QVERIFY2(cw.w->btn_kaydetClick(), qPrintable(cw.messages.shown.join(" / ")));
    // The order of the columns here is the order of the cells in the expected text, so the two
    // must be changed together. The last two cells are sifre and mutabakattarihi, both NULL on a
    // new card.
    QCOMPARE(rows(t.db(), QStringLiteral(
                              "select carikod, firma_adi, kayitturu, caridurumu, ulke, kreditutari, il, tel_alan_kodu, "
                              "musteritipi, kullanici, degistirmetarihi, iskontoorani, karorani, hesapparabirimi, "
                              "kdvorani, chesapturu, fkapaliacik, vadegunsayisi, otostokkodu, satisfiyatituru, "
                              "alisfiyatituru, ilgili, muhasebekodu, alimmuhasebekodu, odenmemisevraktutari, kilit, "
                              "sirketkodu, kayit_tarihi, sifre, mutabakattarihi from firmalar")),
             QStringList{row});
    // The window's first look at the saved card summed its balance.
    QCOMPARE(cacheMismatch(t.db(), QStringLiteral("N1")), QString());
}

void TestAccountCard::saveExisting_keepsCodeAndCacheAndStampsUserAndDay()
{
    TestDatabase t;
    const qint64 key = addCard(t.db(), kCompany, QStringLiteral("C1"));
    // Another user, an old day and a password are put on the card first. Afterwards the stamps
    // must have changed and the password must not, which a card with today's values could not
    // show.
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("update firmalar set kullanici = 'eski', degistirmetarihi = '2020-01-01', "
                               "sifre = 'gizli1' where firma_kodu = :k"),
                {{QStringLiteral("k"), key}});
    addMovement(t.db(), QStringLiteral("C1"), 100, 0);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // The same button works as a toggle. The first click unlocks the card and leads to Open; the
    // second one saves and returns to Locked.
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Open);
    QVERIFY(!w.edt_carikod->isEnabled());  // an existing card's code changes only through the code change
    // The code is set past the disabled box, straight through the field access. The save still has
    // to ignore it, and C1 is expected in the row that is read back.
    w.setFieldText(QStringLiteral("CARIKOD"), QStringLiteral("BASKA"));
    w.setFieldText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Değişen Ünvan"));
    w.setFieldText(QStringLiteral("KDVORANI"), QStringLiteral("8"));
    QVERIFY(w.btn_degistirClick());  // the toggle saves and locks
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Locked);
    QCOMPARE(rows(t.db(), QStringLiteral("select carikod, firma_adi, kdvorani, kullanici, degistirmetarihi, sifre "
                                         "from firmalar")),
             QStringList{QStringLiteral("C1|Değişen Ünvan|8.00|mehmet|%1|gizli1").arg(today().toString(Qt::ISODate))});
    // The movement of 100 was posted before the save. Writing the card must not overwrite the
    // cached figures with older values that the window had loaded.
    QCOMPARE(cacheMismatch(t.db(), QStringLiteral("C1")), QString());
}

void TestAccountCard::laterTabs_saveTheSameRowOpenedOrNot_data()
{
    QTest::addColumn<bool>("newCard");
    // Both ways of saving are covered: an existing card is written by the Değiştir toggle, a new
    // one by Kaydet, and each has its own source for values on tabs that were not built.
    QTest::newRow("existing card changed") << false;
    QTest::newRow("new card") << true;
}

void TestAccountCard::laterTabs_saveTheSameRowOpenedOrNot()
{
    QFETCH(bool, newCard);
    // The same edits saved twice, each in a fresh database: once with the
    // tabs behind the first never shown (their controls not built), once
    // with every tab shown first, as the window once built them all.
    struct Saved {
        // Holds the whole row for the comparison of the two runs, some chosen cells for a
        // comparison with fixed values, the problems met, and which tabs were built. QCOMPARE
        // cannot be used inside the lambda that fills it, since the macro returns without a value.
        QStringList row, some, problems;
        QList<bool> built;
    };
    // Each call has its own database, prepared in the same way, so the generated keys agree too
    // and the complete rows of both runs can be compared by select *.
    const auto save = [newCard](bool showTabs) {
        Saved out;
        TestDatabase t;
        if (!newCard) {
            addCard(t.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Eski Ünvan"));
            // Nearly every kind of value is set: text with a line break, dates, amounts, choices,
            // ledger codes and cached figures. A field that an unbuilt tab lost or changed on
            // saving would show as a difference.
            Query::exec(t.db(), t.db().defaultTransaction(),
                        QStringLiteral("update firmalar set web_adresi = 'www.ornek.com.tr', e_mail = 'a@ornek.com', "
                                       "notu = :notu, ozelkod1 = 'BOLGE-1', ozelkod3 = 'Ç', muhasebekodu = '120.01', "
                                       "alimmuhasebekodu = '320.01', caridurumu = 'AKTİF', kilit = 'H', "
                                       "dogumtarihi = '1980-02-29', evlilikyildonumu = '2001-06-30', sifre = 'gizli1', "
                                       "hesapno = '12345', banka = 'ZİRAAT', kreditutari = 1234.5, "
                                       "iskontoorani = 2.5, vadegunsayisi = 30, otostokkodu = 'S1', "
                                       "hesapparabirimi = 'USD', kdvorani = 18, chesapturu = 'KAPALI', "
                                       "fkapaliacik = 'ACIK', satisfiyatituru = 'SATISFIYATI2', "
                                       "alisfiyatituru = 'ALISFIYATI1', karorani = 12.75, ibanno = 'TR00 0001', "
                                       "ibanno2 = 'TR00 0002', borc = 150, alacak = 50, bakiye = 100, durum = 'B', "
                                       "odenmemisevraktutari = 75, sonfaturatarihi = '2026-01-15'"),
                        {{QStringLiteral("notu"), QStringLiteral("iki\nsatır")}});
            t.db().defaultTransaction().commitWrites();
        }
        CardWindow cw(t);
        cw.open();
        Tfrm_firma_girisi& w = *cw.w;
        if (newCard) {
            if (!w.btn_yeniClick()) out.problems << QStringLiteral("Yeni refused");
            w.setFieldText(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        } else if (!w.btn_degistirClick()) {
            out.problems << QStringLiteral("Değiştir refused");
        }
        // Tab 0 is built with the window. Selecting tabs 1 to 3 once is what builds their
        // controls, so this loop is the only difference between the two runs.
        if (showTabs)
            for (int tab = 1; tab < 4; ++tab) w.PageControl2->setCurrentIndex(tab);
        w.setFieldText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Değişen Ünvan"));
        // Texts set on controls of the later tabs, longer than the controls hold.
        w.setFieldText(QStringLiteral("OZELKOD2"), QString(20, QLatin1Char('K')));
        // The texts have 20 and 50 characters, and 15 and 40 are expected to be stored. The limit
        // has to hold without a built control as well, or the two runs would save different rows.
        w.setFieldText(QStringLiteral("YETKILIEMAILI"), QString(50, QLatin1Char('e')));
        w.setFieldText(QStringLiteral("ISKONTOORANI"), QStringLiteral("7.5"));
        // Recorded before the save. It proves that the first run really went through with unbuilt
        // tabs, since setting a field's text might otherwise have built them unnoticed.
        for (int tab = 0; tab < 4; ++tab) out.built << w.pageBuilt(tab);
        // On a refusal the window's messages are kept as the problem, so the failing comparison
        // shows the reason given.
        if (!(newCard ? w.btn_kaydetClick() : w.btn_degistirClick())) out.problems << cw.messages.shown;
        out.row = rows(t.db(), QStringLiteral("select * from firmalar"));
        out.some = rows(t.db(), QStringLiteral("select notu, ozelkod2, yetkiliemaili, iskontoorani, kreditutari, "
                                               "dogumtarihi, sifre, hesapparabirimi, borc from firmalar"));
        return out;
    };
    const Saved unopened = save(false);
    const Saved opened = save(true);
    QCOMPARE(unopened.problems, QStringList());
    QCOMPARE(opened.problems, QStringList());
    QCOMPARE(unopened.built, (QList<bool>{true, false, false, false}));
    QCOMPARE(opened.built, (QList<bool>{true, true, true, true}));
    // Compares every column of firmalar, also those that the shorter select below does not name.
    QCOMPARE(unopened.row, opened.row);
    // What the unopened tabs kept: the stored values, the texts cut as the controls cut them.
    // (The balance is summed again after the save: no movements, 0.)
    const QString kept = newCard ? QStringLiteral("<null>|%1|%2|7.50|0.00|<null>|<null>|TL|0.00")
                                 : QStringLiteral("iki\nsatır|%1|%2|7.50|1234.50|1980-02-29|gizli1|USD|0.00");
    // 20 letters K come back as 15 and 50 letters e as 40. The credit limit 1234.5 reads as
    // 1234.50. The stored borc of 150 has become 0.00, because the card has no ledger rows to
    // support it.
    QCOMPARE(unopened.some, QStringList{kept.arg(QString(15, QLatin1Char('K')), QString(40, QLatin1Char('e')))});
}

void TestAccountCard::laterTabs_showWhatTheyWouldHaveShown_data()
{
    QTest::addColumn<bool>("amountsAllowed");
    QTest::newRow("with the amounts right") << true;
    QTest::newRow("without it") << false;
}

void TestAccountCard::laterTabs_showWhatTheyWouldHaveShown()
{
    QFETCH(bool, amountsAllowed);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addCard(t.db(), kCompany, QStringLiteral("C2"));
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("update firmalar set e_mail = 'b@ornek.com', kreditutari = 2500.25, "
                               "hesapparabirimi = 'EURO', dogumtarihi = '1975-12-31', ozelkod1 = 'BOLGE-2' "
                               "where carikod = 'C2'"));
    t.db().defaultTransaction().commitWrites();
    // OZELYETKI1 is the right that decides whether the balance panel is seen, so its absence is
    // the second case.
    Rights rights = amountsAllowed ? Rights::full() : rightsWithout({Right::OZELYETKI1});
    CardWindow cw(t, rights);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // The list moves from card to card while the later tabs are not built.
    w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    // Ending on C2 matters, as the distinct values were written to that card only. Values left
    // over from C1 would be noticed.
    w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    QStringList columns;
    for (const char* c : {"KAYIT_TARIHI", "E_MAIL", "OZELKOD1", "DOGUMTARIHI", "SIFRE", "KREDITUTARI",
                          "HESAPPARABIRIMI", "KDVORANI", "BORC", "BAKIYE", "DURUM", "SONFATURATARIHI"})
        columns << QString::fromLatin1(c);
    QStringList before;
    // Read while tabs 1 to 3 do not exist, so fieldText() has to answer from the card. The list
    // after building holds the same columns in the same order and can be compared as a whole.
    for (const QString& c : columns) before << c + QLatin1Char('=') + w.fieldText(c);
    QVERIFY(!w.pageBuilt(1) && !w.pageBuilt(2) && !w.pageBuilt(3));
    // Unlocking comes before the tabs are built, so their controls are created for a card already
    // open for change and must still show the stored values.
    QVERIFY(w.btn_degistirClick());
    for (int tab = 1; tab < 4; ++tab) {
        w.PageControl2->setCurrentIndex(tab);
        QVERIFY(w.pageBuilt(tab));
    }
    QStringList after;
    for (const QString& c : columns) after << c + QLatin1Char('=') + w.fieldText(c);
    QCOMPARE(after, before);
    // Two equally empty lists would also be equal. These checks make sure the values compared are
    // really those of C2.
    QVERIFY(before.contains(QStringLiteral("E_MAIL=b@ornek.com")));
    QVERIFY(before.contains(QStringLiteral("HESAPPARABIRIMI=EURO")));
    QCOMPARE(w.fieldText(QStringLiteral("OZELKOD1")), QStringLiteral("BOLGE-2"));
    // The balance fields follow the right, whenever their tab is built.
    QCOMPARE(w.pnl_bakiye()->isHidden(), !amountsAllowed);
}

void TestAccountCard::quickEntry_copiesTheCardAndItsCodeIsRefused()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Kaynak Firma"));
    // The lock state is set to 'H' so that its absence from the new card is a visible difference
    // and not simply an empty source.
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("update firmalar set tel1 = '2125550000', iskontoorani = 5, kilit = 'H'"));
    t.db().defaultTransaction().commitWrites();
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // With this box ticked, a new card starts as a copy of the current one, its code included.
    // That is why the save just after it must be refused until another code is entered.
    w.CheckBox2->setChecked(true);
    w.Yeni1->trigger();  // the menu commands are the card's own
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Inserting);
    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    QCOMPARE(w.fieldText(QStringLiteral("FIRMA_ADI")), QStringLiteral("Kaynak Firma"));
    QCOMPARE(w.fieldText(QStringLiteral("TEL1")), QStringLiteral("2125550000"));
    QCOMPARE(w.fieldText(QStringLiteral("KILIT")), QString());  // not among the copied values
    w.Kaydet1->trigger();
    QCOMPARE(cw.messages.last(), cardtext::kCodeUsedNew);
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Inserting);
    w.setFieldText(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    QVERIFY(w.btn_kaydetClick());
    // The second row shows where the copy ends: telephone and discount came along, while the lock
    // flag and the currency are NULL on C2 although C1 has 'H' and 'TL'.
    QCOMPARE(rows(t.db(), QStringLiteral("select carikod, firma_adi, tel1, iskontoorani, kilit, hesapparabirimi "
                                         "from firmalar order by firma_kodu")),
             (QStringList{QStringLiteral("C1|Kaynak Firma|2125550000|5.00|H|TL"),
                          QStringLiteral("C2|Kaynak Firma|2125550000|5.00|<null>|<null>")}));
}

void TestAccountCard::lockedCard_andLockedScreen_refuseChanges()
{
    TestDatabase t;
    const qint64 key = addCard(t.db(), kCompany, QStringLiteral("C1"));
    // A card with kilit 'E' may be unlocked only by a user holding TAMYETKI, and the window below
    // is opened without that right.
    Query::exec(t.db(), t.db().defaultTransaction(), QStringLiteral("update firmalar set kilit = 'E'"));
    t.db().defaultTransaction().commitWrites();
    CardWindow cw(t, rightsWithout({Right::TAMYETKI}));
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(cw.messages.last(), cardtext::kSaveWhileLocked);
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(cw.messages.last(), cardtext::kRowLocked);
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Locked);
    // The locked row does not stop a new card from being started. While inserting, however, the
    // change button is refused until the new card is saved or cancelled.
    QVERIFY(w.btn_yeniClick());
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(cw.messages.last(), cardtext::kSaveFirst);
    // Cancelling an insertion returns to the locked state, not to an open card.
    QVERIFY(w.btn_iptalClick());
    QCOMPARE(w.state(), Tfrm_firma_girisi::State::Locked);

    // The rules refuse the locked card too, whoever calls them.
    const CardContext ctx = cardContext(rightsWithout({Right::TAMYETKI}));
    // The card is loaded directly and passed to the service, so the window's own checks play no
    // part here. The result is dereferenced without a test, which holds because the key comes from
    // addCard above.
    AccountCard card = *loadAccountCard(t.db(), t.db().defaultTransaction(), kCompany, key);
    card.set(col::kFirmaAdi, QStringLiteral("Değişmemeli"));
    QCOMPARE(AccountCardService(t.db(), t.db().defaultTransaction(), ctx).save(card, false).message,
             cardtext::kRowLocked);
    const CardContext full = cardContext();
    // The same change that was refused a moment ago goes through with full rights, so the refusal
    // came from the missing right and not from the card's contents.
    QVERIFY(AccountCardService(t.db(), t.db().defaultTransaction(), full).save(card, false).done());
    // Without the save right nothing is saved.
    const CardContext noSave = cardContext(rightsWithout({Right::KAYIT}));
    // The card is now a valid one for this save, so the missing KAYIT right is the sole reason
    // left for the refusal.
    QCOMPARE(AccountCardService(t.db(), t.db().defaultTransaction(), noSave).save(card, false).message,
             shell::refusal::kNotAuthorised);
}

void TestAccountCard::yeniWithListClosed_listsOnlyTheCompanysCards()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("A1"));
    addCard(t.db(), kCompany, QStringLiteral("A2"));
    addCard(t.db(), kOther, QStringLiteral("B1"));
    QStringList menu;
    // The values are stored by position, so thirty entries have to come before the one meant.
    // Position 31 of the main menu's parameters set to 'E' keeps the card list from being loaded
    // when the window opens.
    for (int i = 1; i <= 31; ++i) menu << (i == 31 ? QStringLiteral("E") : QStringLiteral("H"));
    test::addWindowParameterRows(t.db(), QStringLiteral("menu"), QStringLiteral("SISTEM"), menu);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // Confirms the starting point: without a closed list the rest of the test would prove nothing
    // about loading it through the new-card button.
    QVERIFY(!w.dataset().isOpen());
    QVERIFY(w.btn_yeniClick());
    Dataset& ds = w.dataset();
    // Rows may arrive in portions, so the whole result is fetched before counting. Two cards of
    // the company are expected, and B1 of the other company would make it three.
    ds.fetchAll();
    QCOMPARE(ds.rowCount(), 2);
    for (int r = 0; r < ds.rowCount(); ++r)
        QCOMPARE(ds.value(r, ds.fieldIndex(QStringLiteral("SIRKETKODU"))).toString(), kCompany);
}

void TestAccountCard::list_filtersAndSortOnlyByACardColumn_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QStringList>("params");  // "position=value"
    QTest::addColumn<QString>("codes");
    // The cards are written in the order A, B, C. B is the PERSONEL card and belongs to another
    // user, C is dated yesterday, and D lies in the other company. Newest first therefore gives
    // C,B,A, and each further case drops one of them.
    QTest::newRow("the company's cards, newest first") << Rights::full() << QStringList{} << "C,B,A";
    Rights own = Rights::full();
    // This entry restricts and does not permit: 'E' limits the list to the user's own records. It
    // is therefore set on top of full rights.
    own.set(Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    QTest::newRow("own records only") << own << QStringList{} << "C,A";
    QTest::newRow("today's cards only") << Rights::full() << QStringList{"40=E"} << "B,A";
    QTest::newRow("staff left out") << Rights::full() << QStringList{"46=E"} << "C,A";
    // Parameter 42 names the column and 43 set to 'H' asks for ascending order. The titles are
    // Alfa for C, Beta for B and Zeta for A, which gives C,B,A.
    QTest::newRow("by title, ascending") << Rights::full() << QStringList{"42=firma_adi", "43=H"} << "C,B,A";
    // The text begins with a column name but as a whole is not one, so it is not taken as a sort
    // order. The statement has to run all the same, and the cards come in the order they were
    // written: A,B,C.
    QTest::newRow("a sort text that is no column")
        << Rights::full() << QStringList{"42=firma_adi desc, (select 1 from rdb$database)", "43=H"} << "A,B,C";
}

void TestAccountCard::list_filtersAndSortOnlyByACardColumn()
{
    QFETCH(Rights, rights);
    QFETCH(QStringList, params);
    QFETCH(QString, codes);
    TestDatabase t;
    Database& db = t.db();
    addCard(db, kCompany, QStringLiteral("A"), QStringLiteral("Zeta"));
    addCard(db, kCompany, QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("TL"),
            QStringLiteral("PERSONEL"));
    addCard(db, kCompany, QStringLiteral("C"), QStringLiteral("Alfa"));
    addCard(db, kOther, QStringLiteral("D"));
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update firmalar set kullanici = 'baska' where carikod = 'B'"));
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update firmalar set kayit_tarihi = :d where carikod = 'C'"),
                {{QStringLiteral("d"), today().addDays(-1)}});
    AccountCardParameters p;
    // Splits at the first equals sign only: the part before it is the position and everything
    // after it the value. A sort text with blanks, commas or brackets thus stays in one piece.
    for (const QString& s : params) p.setValue(s.section('=', 0, 0).toInt(), s.section('=', 1));
    // The list gives a statement with its parameters and does not run it. The Dataset below is
    // filled from both, just as any other select would be.
    const ListStatement list = AccountCardList::cards(cardContext(rights, p));
    Dataset ds(db, db.defaultTransaction());
    ds.setSql(list.sql);
    ds.setParams(list.params);
    ds.open();
    ds.fetchAll();
    QStringList got;
    for (int r = 0; r < ds.rowCount(); ++r) got << ds.value(r, ds.fieldIndex(QStringLiteral("CARIKOD"))).toString();
    QCOMPARE(got.join(','), codes);
}

void TestAccountCard::webPassword_isNeverShownInClear()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    Query::exec(t.db(), t.db().defaultTransaction(), QStringLiteral("update firmalar set sifre = 'gizli1'"));
    t.db().defaultTransaction().commitWrites();
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // Looks through line edits, memos, labels and the grid's cells and returns where the text
    // turned up, so a failure names the control. For line edits text() is searched as well as
    // displayText(): a stored password must not even be loaded behind the dots.
    const auto shownAnywhere = [&w](const QString& secret) {
        QStringList where;
        for (auto* e : w.findChildren<QLineEdit*>())
            if (e->text().contains(secret) || e->displayText().contains(secret)) where << e->objectName();
        for (auto* e : w.findChildren<QPlainTextEdit*>())
            if (e->toPlainText().contains(secret)) where << e->objectName();
        for (auto* l : w.findChildren<QLabel*>())
            if (l->text().contains(secret)) where << l->objectName();
        const QAbstractItemModel* m = w.grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().contains(secret)) where << QStringLiteral("grid");
        return where;
    };
    QVERIFY(!w.dataset().hasField(QStringLiteral("SIFRE")));  // the list never carries it
    QCOMPARE(shownAnywhere(QStringLiteral("gizli1")), QStringList());
    QCOMPARE(w.edt_sifre()->echoMode(), QLineEdit::Password);
    // Because the box stays empty, the placeholder is the only sign for the user that a password
    // exists.
    QVERIFY(!w.edt_sifre()->placeholderText().isEmpty());  // a password is kept

    // Saving without typing one keeps it; typing one replaces it, unseen.
    QVERIFY(w.btn_degistirClick());
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(rows(t.db(), QStringLiteral("select sifre from firmalar")), QStringList{"gizli1"});
    QVERIFY(w.btn_degistirClick());
    // A typed password replaces the old one. After the save the search below must find nothing
    // again, so the box has to be emptied as well.
    w.edt_sifre()->setText(QStringLiteral("yeni22"));
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(rows(t.db(), QStringLiteral("select sifre from firmalar")), QStringList{"yeni22"});
    QCOMPARE(shownAnywhere(QStringLiteral("yeni22")), QStringList());
}

void TestAccountCard::delete_writesTheAuditLineAndRefusesACardWithMovements()
{
    TestDatabase t;
    QTemporaryDir folder;
    // The file is created empty beforehand in the folder given to the login, so whatever it holds
    // at the end was written by the deletions.
    QFile log(QDir(folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    addCard(t.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Hareketli"));
    addCard(t.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Silinecek Firma"));
    // One movement is enough to make C1 undeletable. C2 has none.
    addMovement(t.db(), QStringLiteral("C1"), 10, 0);
    CardWindow cw(t, Rights::full(), folder.path());
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QVERIFY(!w.btn_silClick());
    // The question comes before the refusal: the user is asked, agrees, and only then learns that
    // the card has movements. The two texts are therefore the last two of the recorded messages.
    QCOMPARE(cw.messages.shown.at(cw.messages.shown.size() - 2), QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? "));
    QCOMPARE(cw.messages.last(), cardtext::kHasMovements);
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));
    // One answer is queued and used up by the next question. With the queue empty a question
    // counts as agreed, so the second click deletes the card while this first one leaves both in
    // place.
    cw.messages.answers = {false};
    QVERIFY(!w.btn_silClick());
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from firmalar")), 2);
    QVERIFY(w.btn_silClick());
    QCOMPARE(cw.messages.last(), QStringLiteral(" Kayıt  Silindi "));
    QCOMPARE(rows(t.db(), QStringLiteral("select carikod from firmalar")), QStringList{"C1"});
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The line is stored in the Windows Turkish code page and has to be decoded before its letters
    // can be compared. Beginning and end are checked separately, since what stands between them is
    // not fixed. The startsWith check also shows that neither the refused nor the declined
    // deletion logged anything.
    const QString line = cp1254::decode(log.readAll());
    QVERIFY2(line.startsWith(QStringLiteral("CARİ SİLME----mehmet----")), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("----01----Silinecek Firma\r\n")), qPrintable(line));

    // The service refuses by itself when SILME is missing, independent of the window's button.
    const CardContext noDelete = cardContext(rightsWithout({Right::SILME}));
    QCOMPARE(AccountCardService(t.db(), t.db().defaultTransaction(), noDelete).remove(1, {}).message,
             shell::refusal::kNotAuthorised);
}

void TestAccountCard::ledgerAccountCheck_createsTheChartRowOnce()
{
    TestDatabase t;
    // The check of the ledger account is switched on by its parameter. A start number of "0" keeps
    // the new card's code empty, so the test can enter its own.
    const CardContext ctx = cardContext(Rights::full(), paramsWith({{AccountCardParameters::kCheckLedgerAccount, "E"},
                                                                    {AccountCardParameters::kCodeStart, "0"}}));
    AccountCardService service(t.db(), t.db().defaultTransaction(), ctx);
    AccountCard card;
    QVERIFY(service.newCard({}, card).done());
    card.set(col::kCariKod, QStringLiteral("C1"));
    card.set(col::kFirmaAdi, QStringLiteral("Muhasebeli Firma"));
    card.set(col::kMuhasebeKodu, QStringLiteral("120.01.005"));
    QVERIFY(service.save(card, true).done());
    // Saving the same card once more meets the chart row that the first save created and must not
    // add a second one.
    QVERIFY(service.save(card, false).done());
    // The main account is the part of the code in front of the first dot, so 120.01.005 belongs
    // under 120. The account takes its name from the card's title.
    QCOMPARE(rows(t.db(), QStringLiteral("select muhasebekodu, hesapadi, sirketkodu, anahesapkodu, aciklama "
                                         "from hesapplani")),
             QStringList{"120.01.005|Muhasebeli Firma|01|120|<null>"});
}

void TestAccountCard::numberHandedOverAsANumber_isRefusedUnlessAColumnKeepsIt_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("refusal");  // empty: saved
    // The largest amount accepted is written in the Turkish style, with dots between thousands and
    // a decimal comma. Infinity and not-a-number are no amounts at all and get a different text
    // from numbers that are merely too large, whether positive or negative.
    const QString tooLarge = QStringLiteral("Kredi Tutarı En Fazla 9.999.999.999.999,99 Olabilir");
    QTest::newRow("a limit") << 50000.0 << QString();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("Kredi Tutarı Geçersiz");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                                  << QStringLiteral("Kredi Tutarı Geçersiz");
    QTest::newRow("1e300") << 1e300 << tooLarge;
    QTest::newRow("-1e300") << -1e300 << tooLarge;
}

void TestAccountCard::numberHandedOverAsANumber_isRefusedUnlessAColumnKeepsIt()
{
    QFETCH(double, limit);
    QFETCH(QString, refusal);
    TestDatabase t;
    const CardContext ctx = cardContext(Rights::full(), paramsWith({{AccountCardParameters::kCodeStart, "0"}}));
    AccountCardService service(t.db(), t.db().defaultTransaction(), ctx);
    AccountCard card;
    QVERIFY(service.newCard({}, card).done());
    card.set(col::kCariKod, QStringLiteral("C1"));
    card.set(col::kFirmaAdi, QStringLiteral("Limitli Firma"));
    // The value is set as a double and so does not pass through the reading of typed text. The
    // check therefore has to happen in save(), before the database would reject or distort the
    // number.
    card.set(QStringLiteral("KREDITUTARI"), limit);
    const shell::RecordOutcome out = service.save(card, true);
    if (refusal.isEmpty())
        QVERIFY2(out.done(), qPrintable(out.message));
    else
        QCOMPARE(out.message, refusal);
    // A refusal must leave no row behind, not even one without the amount.
    QCOMPARE(rows(t.db(), QStringLiteral("select carikod, kreditutari from firmalar")),
             refusal.isEmpty() ? QStringList{QStringLiteral("C1|50000.00")} : QStringList{});
}

void TestAccountCard::find_movesToOrLoadsTheChosenCard_data()
{
    QTest::addColumn<bool>("listClosed");    // main-menu parameter 31
    QTest::addColumn<QString>("hideStaff");  // parameter 46
    QTest::addColumn<int>("listRows");
    // Two ordinary cards and one staff card exist. All three are listed normally, only the chosen
    // one when the list was not loaded, and two when staff cards are hidden.
    QTest::newRow("moves within the list") << false << "H" << 3;
    QTest::newRow("list not loaded: loads the one card") << true << "H" << 1;
    QTest::newRow("staff hidden: the picker is told") << false << "E" << 2;
}

void TestAccountCard::find_movesToOrLoadsTheChosenCard()
{
    QFETCH(bool, listClosed);
    QFETCH(QString, hideStaff);
    QFETCH(int, listRows);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("A1"), QStringLiteral("Birinci"));
    const qint64 chosen = addCard(t.db(), kCompany, QStringLiteral("A2"), QStringLiteral("İkinci Firma"));
    addCard(t.db(), kCompany, QStringLiteral("P1"), QStringLiteral("Personel"), QStringLiteral("TL"),
            QStringLiteral("PERSONEL"));
    if (listClosed) {
        QStringList menu;
        for (int i = 1; i <= 31; ++i) menu << (i == 31 ? QStringLiteral("E") : QString());
        test::addWindowParameterRows(t.db(), QStringLiteral("menu"), QStringLiteral("SISTEM"), menu);
    }
    QStringList card(AccountCardParameters::kCount);
    // The list counts from 0 and the parameters from 1, so index 45 is parameter 46. The other
    // positions stay empty texts.
    card[45] = hideStaff;
    test::addWindowParameterRows(t.db(), AccountCardParameters::kWindowKey, QStringLiteral("SISTEM"), card);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QList<bool> asked;
    // The picker window is replaced by a function. This first one notes its argument and returns
    // no value, which stands for a cancelled choice, and the command then has to report false.
    w.firmaadi_ara = [&](bool personelHaric) -> std::optional<QString> {
        asked << personelHaric;
        return std::nullopt;
    };
    QVERIFY(!w.btn_bulClick());
    w.firmaadi_ara = [&](bool personelHaric) {
        asked << personelHaric;
        return QString::number(chosen);
    };
    // The menu entry must use the same picker as the button. Two calls are therefore recorded,
    // each with the flag that tells the picker whether staff cards are to be left out.
    w.FirmaAra1->trigger();
    QCOMPARE(asked, (QList<bool>{hideStaff == QLatin1String("E"), hideStaff == QLatin1String("E")}));
    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), QStringLiteral("A2"));
    // With a loaded list the cursor moves and the row count stays. With an unloaded one the list
    // consists of the chosen card alone, and the position label below reads "1 / 1".
    QCOMPARE(w.dataset().rowCount(), listRows);
    QCOMPARE(w.Label32->text(), QStringLiteral("%1 / %2").arg(w.dataset().currentRow() + 1).arg(listRows));
    QCOMPARE(w.windowTitle(), QStringLiteral("CARI HESAPLAR              N O R E L S A            ŞİRKET : 01         "
                                             "CARI UNVAN : İkinci Firma"));
}

void TestAccountCard::pickListFiles_replaceTheBuiltInItems()
{
    TestDatabase t;
    QTemporaryDir folder;
    QFile f(QDir(folder.path()).filePath(QStringLiteral("KAYITTURU.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written in code page 1254 with CRLF line ends. Correct Turkish letters in the box show that
    // the file is not read as UTF-8, and the absence of an extra entry shows that the last line
    // end does not count as an empty item.
    f.write(cp1254::encode(QStringLiteral("TEDARİKÇİ\r\nBAYİ\r\n")));
    f.close();
    CardWindow cw(t, Rights::full(), folder.path());
    cw.open();
    // If the field is not a combo box the cast gives null and the list comes back empty. The
    // comparison then fails with a readable difference and the test does not crash.
    const auto items = [&cw](const QString& column) {
        auto* box = qobject_cast<QComboBox*>(cw.w->field(column));
        QStringList out;
        for (int i = 0; box && i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    QCOMPARE(items(QStringLiteral("KAYITTURU")), (QStringList{"TEDARİKÇİ", "BAYİ"}));
    // The folder has no file for this column, so the built-in items remain. A file replaces the
    // items of its own column and does not affect others.
    QCOMPARE(items(QStringLiteral("MUSTERITIPI")), (QStringList{"ALICI", "SATICI", "GİDER"}));
    QCOMPARE(items(QStringLiteral("BANKA")).size(), 26);
}

void TestAccountCard::pickLists_completeWhatIsTyped_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The cases cover a built-in list, a list read from a file and a text that no item begins
    // with. In the last case the typed text must stay as it is, since the boxes accept free
    // entries.
    QTest::newRow("built-in list") << "IL"
                                   << "ANK"
                                   << "ANKARA";
    QTest::newRow("list from its file") << "KAYITTURU"
                                        << "BAY"
                                        << "BAYİ";
    QTest::newRow("not in the list") << "SEKTOR"
                                     << "XYZ"
                                     << "XYZ";
}

void TestAccountCard::pickLists_completeWhatIsTyped()
{
    // The boxes tie their completion to their lists only when first used.
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestDatabase t;
    QTemporaryDir folder;
    QFile f(QDir(folder.path()).filePath(QStringLiteral("KAYITTURU.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cp1254::encode(QStringLiteral("TEDARİKÇİ\r\nBAYİ\r\n")));
    f.close();
    CardWindow cw(t, Rights::full(), folder.path());
    // Completion reacts to real key events in a focused box, so the window must be shown and
    // active.
    QVERIFY(cw.openShown());
    QVERIFY(cw.w->btn_yeniClick());
    auto* box = qobject_cast<QComboBox*>(cw.w->field(column));
    QVERIFY(box && box->isEditable());
    // A new card may start with a value in the box, as the kind does. Keys typed behind that value
    // would not match the beginning of an item.
    box->lineEdit()->clear();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, typed);
    QCOMPARE(box->currentText(), shown);
    // The completed text also has to be what the card would save, and not only what the box
    // displays.
    QCOMPARE(cw.w->fieldText(column), shown);
}

void TestAccountCard::paymentInfo_perCurrencyAndMovementKind()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    // In TL the account has 1000 against 250.50, which leaves 749.50. The USD movement is kept
    // apart in a line of its own and is not added to the TL figures.
    addMovement(t.db(), QStringLiteral("C1"), 1000, 0);
    addMovement(t.db(), QStringLiteral("C1"), 0, 250.5);
    addMovement(t.db(), QStringLiteral("C1"), 40, 0, QStringLiteral("USD"));
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    w.PageControl1->setCurrentIndex(2);
    // Turns a table into one text for each row. A cell without an item counts as empty, so a
    // missing cell shows up in the comparison without a null pointer being followed.
    const auto table = [](const QTableWidget* grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            out << cells.join('|');
        }
        return out;
    };
    QCOMPARE(table(w.grid_dovizler), (QStringList{"TL|1.000,00|250,50|749,50", "USD|40,00|0,00|40,00"}));
    QCOMPARE(table(w.grid_islemturleri), QStringList{"Fatura|2|1.000,00|250,50|749,50"});
    // Choosing the second currency line has to refill the lower table. The two TL invoices
    // disappear from it and one USD invoice of 40,00 remains.
    w.grid_dovizler->setCurrentCell(1, 0);
    QCOMPARE(table(w.grid_islemturleri), QStringList{"Fatura|1|40,00|0,00|40,00"});
    w.PageControl1->setCurrentIndex(1);
    // The list of movements is not narrowed by the chosen currency: all three rows are there.
    QCOMPARE(w.qry_cari_hareket().rowCount(), 3);
}

void TestAccountCard::priceList_showsTheCardsConditionsAndFollowsTheCard_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<bool>("shown");
    QTest::newRow("full rights") << Rights::full() << true;
    QTest::newRow("without OZELYETKI2") << test::rightsWithout({Right::OZELYETKI2}) << false;
}

void TestAccountCard::priceList_showsTheCardsConditionsAndFollowsTheCard()
{
    QFETCH(Rights, rights);
    QFETCH(bool, shown);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addCard(t.db(), kCompany, QStringLiteral("C2"));
    // The account's rows, another account's and another company's row of the same code.
    const std::tuple<int, const char*, const char*, QString> conditions[] = {{3, "C1", "S2", kCompany},
                                                                             {1, "C1", "S1", kCompany},
                                                                             {2, "C2", "S1", kCompany},
                                                                             {4, "C1", "S9", QStringLiteral("99")}};
    // The four rows are inserted in the order of their listing, with S2 ahead of S1 for C1.
    // Reading S1, S2 back therefore shows that the list is sorted and not simply in the order of
    // insertion.
    for (const auto& [key, account, stock, company] : conditions)
        Query::exec(t.db(), t.db().defaultTransaction(),
                    QStringLiteral("insert into caribazlisartlar (kayitno, sirketkodu, carikod, stokkodu) "
                                   "values (:k, :s, :c, :st)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), QString::fromLatin1(account)},
                     {QStringLiteral("st"), QString::fromLatin1(stock)}});
    CardWindow cw(t, rights);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    w.PageControl1->setCurrentWidget(w.TabSheet9);
    // Without the right the list is not opened at all, so the function returns nothing before
    // touching a row. It moves the current row to read each value, hence the reference to the live
    // dataset and not a const one.
    const auto stocks = [&w] {
        QStringList out;
        Dataset& list = w.qry_CARIBAZLISARTLAR();
        if (!list.isOpen()) return out;
        for (int r = 0; r < list.rowCount(); ++r) {
            list.setCurrentRow(r);
            out << list.value(QStringLiteral("STOKKODU")).toString();
        }
        return out;
    };
    QCOMPARE(stocks(), shown ? (QStringList{"S1", "S2"}) : QStringList{});
    // Only the card list is moved here. The price list has to follow by itself, to the one
    // condition of C2, while the page stays the same.
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));
    QCOMPARE(stocks(), shown ? QStringList{"S1"} : QStringList{});
    QCOMPARE(w.DBGrid4()->model()->rowCount(), shown ? 1 : 0);
    // The commands sit in the page's own pop-up.
    QVERIFY(w.pm_fiyatlistesi->actions().contains(w.FiyatListesiGir1));
    QVERIFY(w.pm_fiyatlistesi->actions().contains(w.FiyatListesiniExceleAt1));
}

void TestAccountCard::lowerLists_showTurkishHeadings()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addMovement(t.db(), QStringLiteral("C1"), 100, 0);
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("insert into caribazlisartlar (kayitno, sirketkodu, carikod, stokkodu) "
                               "values (1, :s, 'C1', 'S1')"),
                {{QStringLiteral("s"), kCompany}});
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // Both pages are visited before their grids are examined, because the lists belong to the
    // pages and the test wants them loaded.
    w.PageControl1->setCurrentIndex(1);
    w.PageControl1->setCurrentWidget(w.TabSheet9);
    // The column is found by its field name, kept in a role of its own, and the visible caption is
    // returned. A missing column gives a text that says so, which then fails the comparison by
    // name.
    const auto heading = [](const QTableView* grid, const char* field) {
        const QAbstractItemModel* m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, DatasetModel::FieldNameRole).toString() == QLatin1String(field))
                return m->headerData(c, Qt::Horizontal).toString();
        return QStringLiteral("(no column %1)").arg(QLatin1String(field));
    };
    // Captions with their Turkish letters, never the column name made into words.
    const std::tuple<const QTableView*, const char*, const char*> cases[] = {
        {w.grid_carihareket(), "ISLEMTARIHI", "İşlem Tarihi"}, {w.grid_carihareket(), "ISLEMTURU", "İşlem Türü"},
        {w.grid_carihareket(), "CARIUNVAN", "Cari Ünvan"},     {w.grid_carihareket(), "EVRAKKAYITNO", "Evrak Kayıt No"},
        {w.DBGrid4(), "BASLAMATARIHI", "Başlama Tarihi"},      {w.DBGrid4(), "STOKADI", "Stok Adı"},
        {w.DBGrid4(), "SATISFIYATI1", "Satış Fiyatı 1"}};
    for (const auto& [grid, field, caption] : cases) QCOMPARE(heading(grid, field), QString::fromUtf8(caption));
    // Amounts in the program's one format.
    const Dataset& movements = w.qry_cari_hareket();
    const QAbstractItemModel* m = w.grid_carihareket()->model();
    // The cell is read through the model as the grid shows it, so 100 has to arrive with a comma
    // and two decimals and not as a bare number.
    QCOMPARE(m->index(0, movements.fieldIndex(QStringLiteral("BORC"))).data().toString(), QStringLiteral("100,00"));
}

// ---- numbering and the copy into another company ----

void TestAccountCard::codeProposal_data()
{
    QTest::addColumn<QString>("start");      // parameter 16
    QTest::addColumn<QString>("autoCode");   // parameter 35
    QTest::addColumn<QString>("fromCount");  // parameter 41
    QTest::addColumn<bool>("ticked");        // "Oto. Kod"
    QTest::addColumn<int>("listCount");
    QTest::addColumn<QString>("code");  // "KEY": the new card's key; "REFUSED": no card started
    QTest::newRow("defaults: the user types it") << "0"
                                                 << "H"
                                                 << "H" << false << 3 << "";
    // An empty start number and "0" are different settings. "0" leaves the code to the user, while
    // an empty one counts the listed cards: 3 + 1 = 4.
    QTest::newRow("empty start number counts the list") << ""
                                                        << "H"
                                                        << "H" << false << 3 << "4";
    // Counting covers the company's stored cards 1, 2 and 3, so the proposal is 4. Card 9 of the
    // other company does not raise it to 5.
    QTest::newRow("company's card count") << "0"
                                          << "E"
                                          << "E" << false << 3 << "4";
    QTest::newRow("running key") << "0"
                                 << "E"
                                 << "H" << false << 3 << "KEY";
    QTest::newRow("Oto. Kod") << "0"
                              << "H"
                              << "H" << true << 3 << "KEY";
    // The proposal is the start number plus the listed cards plus one: 100 + 40 + 1 = 141. The
    // figure 40 is passed in as the list's count and does not have to match the three cards
    // stored.
    QTest::newRow("start number over the listed cards") << "100"
                                                        << "H"
                                                        << "H" << false << 40 << "141";
    // Automatic code, counting and the ticked box are all on, and the start number still decides.
    QTest::newRow("start number overrides the others") << "100"
                                                       << "E"
                                                       << "E" << true << 40 << "141";
    QTest::newRow("start number that is no number") << "abc"
                                                    << "H"
                                                    << "H" << false << 3 << "REFUSED";
}

void TestAccountCard::codeProposal()
{
    QFETCH(QString, start);
    QFETCH(QString, autoCode);
    QFETCH(QString, fromCount);
    QFETCH(bool, ticked);
    QFETCH(int, listCount);
    QFETCH(QString, code);
    TestDatabase t;
    for (const char* c : {"1", "2", "3"}) addCard(t.db(), kCompany, QString::fromLatin1(c));
    addCard(t.db(), kOther, QStringLiteral("9"));
    using P = AccountCardParameters;
    const CardContext ctx = cardContext(
        Rights::full(), paramsWith({{P::kCodeStart, start}, {P::kAutoCode, autoCode}, {P::kCodeFromCount, fromCount}}));
    // A step of 0 reads the generator without advancing it, so looking does not use up a key. The
    // same call after a refusal shows whether one was spent.
    const qint64 generatorBefore = t.db().genId(t.db().defaultTransaction(), QStringLiteral("AUTOINCFIRMALAR"), 0);
    AccountCard card;
    const shell::RecordOutcome outcome =
        AccountCardService(t.db(), t.db().defaultTransaction(), ctx).newCard({ticked, listCount, std::nullopt}, card);
    if (code == QLatin1String("REFUSED")) {
        QVERIFY(!outcome.done());
        QCOMPARE(outcome.message, AccountCodeNumbering::kBadStartNumber);
        // No key was spent on a card that never started.
        QCOMPARE(t.db().genId(t.db().defaultTransaction(), QStringLiteral("AUTOINCFIRMALAR"), 0), generatorBefore);
        return;
    }
    QVERIFY(outcome.done());
    // Exactly one key is taken for a started card. Where the code is to be the running key, the
    // expected text is built from this same number.
    QCOMPARE(card.firmaKodu, generatorBefore + 1);
    QCOMPARE(card.text(col::kCariKod), code == QLatin1String("KEY") ? QString::number(card.firmaKodu) : code);
}

void TestAccountCard::nextCode_data()
{
    QTest::addColumn<QStringList>("codes");       // the company's
    QTest::addColumn<QStringList>("otherCodes");  // another company's
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next");
    // Both ABC1 and XABC contain the typed text, ZZZ does not. Two matches give 2 + 1 = 3, so ABC3
    // is proposed. The position of the text within the code does not matter.
    QTest::newRow("codes containing the text") << QStringList{"ABC1", "XABC", "ZZZ"} << QStringList{} << "ABC"
                                               << "ABC3";
    QTest::newRow("another company's codes are not counted")
        << QStringList{"ABC1"} << QStringList{"ABC2", "ABC3"} << "ABC"
        << "ABC2";
    // Taken literally, only A%1 contains "A%", so the next is A%2. As a pattern the percent sign
    // would match AB1 too and lead to A%3.
    QTest::newRow("percent sign is no wildcard") << QStringList{"A%1", "AB1"} << QStringList{} << "A%"
                                                 << "A%2";
    // Here "A_" as a pattern would match AB as well. Only A_1 counts, which gives A_2.
    QTest::newRow("underscore is no wildcard") << QStringList{"AB", "A_1"} << QStringList{} << "A_"
                                               << "A_2";
    // A quotation mark in the text has to reach the database as an ordinary character and must not
    // end a literal or a name in the statement.
    QTest::newRow("double quote in the text") << QStringList{"A\"1"} << QStringList{} << "A\""
                                              << "A\"2";
    // Without a typed text there is nothing to continue, so the box stays empty although a card
    // exists.
    QTest::newRow("empty box") << QStringList{"1"} << QStringList{} << ""
                               << "";
}

void TestAccountCard::nextCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, otherCodes);
    QFETCH(QString, typed);
    QFETCH(QString, next);
    TestDatabase t;
    for (const QString& c : codes) addCard(t.db(), kCompany, c);
    for (const QString& c : otherCodes) addCard(t.db(), kOther, c);
    const CardContext ctx = cardContext();
    // The numbering is called directly: the typed text goes in and the proposed code comes back.
    // Nothing is saved, so the proposal depends only on the cards written above.
    QCOMPARE(AccountCodeNumbering(t.db(), t.db().defaultTransaction(), ctx).nextCode(typed), next);
}

void TestAccountCard::copyIntoOtherCompany_data()
{
    QTest::addColumn<QString>("target");  // parameter 17
    QTest::addColumn<QString>("on");      // parameter 18
    QTest::addColumn<QString>("source");  // parameter 19
    QTest::addColumn<bool>("targetHasCode");
    QTest::addColumn<bool>("copied");
    // A copy needs three things together: the switch is "1", the target differs from the current
    // company, and the current company is the one named as source. The last three cases each break
    // one of these.
    QTest::newRow("copied") << kOther << "1" << kCompany << false << true;
    QTest::newRow("target already has the code: refused, not doubled") << kOther << "1" << kCompany << true << false;
    QTest::newRow("switched off") << kOther << "0" << kCompany << false << false;
    QTest::newRow("target is the current company") << kCompany << "1" << kCompany << false << false;
    QTest::newRow("current company is not the source") << kOther << "1" << QStringLiteral("03") << false << false;
}

void TestAccountCard::copyIntoOtherCompany()
{
    QFETCH(QString, target);
    QFETCH(QString, on);
    QFETCH(QString, source);
    QFETCH(bool, targetHasCode);
    QFETCH(bool, copied);
    TestDatabase t;
    Database& db = t.db();
    if (targetHasCode) addCard(db, kOther, QStringLiteral("C1"), QStringLiteral("Oradaki Kart"));
    using P = AccountCardParameters;
    // All four settings come from the data row or are fixed here. The start number "0" leaves the
    // code free for the test to fill.
    const CardContext ctx = cardContext(Rights::full(), paramsWith({{P::kOtherCompany, target},
                                                                    {P::kCopyToOtherCompany, on},
                                                                    {P::kSourceCompany, source},
                                                                    {P::kCodeStart, "0"}}));
    AccountCardService service(db, db.defaultTransaction(), ctx);
    AccountCard card;
    QVERIFY(service.newCard({}, card).done());
    card.set(col::kCariKod, QStringLiteral("C1"));
    card.set(col::kFirmaAdi, QStringLiteral("Ortak Firma"));
    card.set(QStringLiteral("TEL1"), QStringLiteral("2125550000"));
    // The discount is entered as the user types it, with a decimal comma. It has to be read as 7.5
    // and reach the copy as 7.50.
    card.set(QStringLiteral("ISKONTOORANI"), QStringLiteral("7,5"));
    card.set(col::kMuhasebeKodu, QStringLiteral("120.01.001"));
    const shell::RecordOutcome outcome = service.save(card, true);
    QVERIFY(outcome.done());
    QCOMPARE(outcome.message, cardtext::kSaved);
    // A code already used in the target does not spoil the save itself. The card is stored with
    // the usual message, and the refused copy is reported apart in the notice.
    QCOMPARE(outcome.notice, targetHasCode ? AccountCardService::copyRefusedText(kOther) : QString());
    QCOMPARE(count(db, QStringLiteral("select count(*) from firmalar where sirketkodu = '01'")), 1);

    // The column list comes from the service, so source and target are compared on exactly the
    // columns that the service copies.
    const QString copyColumns = AccountCardService::companyCopyColumns().join(',');
    const QStringList inTarget =
        rows(db, QStringLiteral("select %1 from firmalar where sirketkodu = '02'").arg(copyColumns));
    if (targetHasCode) {
        QCOMPARE(inTarget.size(), 1);
        QVERIFY(inTarget.first().contains(QStringLiteral("Oradaki Kart")));
    } else if (copied) {
        // The copy carries the 34 values; everything else stays empty there.
        QCOMPARE(inTarget,
                 rows(db, QStringLiteral("select %1 from firmalar where sirketkodu = '01'").arg(copyColumns)));
        // Shows the limit of the copy: lock, currency, ledger code, user and cached debit are not
        // carried over. The ledger code is a real test of this, since it was filled on the source
        // card.
        QCOMPARE(rows(db, QStringLiteral("select kilit, hesapparabirimi, muhasebekodu, kullanici, borc from firmalar "
                                         "where sirketkodu = '02'")),
                 QStringList{"<null>|<null>|<null>|<null>|<null>"});
        QVERIFY(inTarget.first().contains(QStringLiteral("|7.50|")));
    } else {
        // In the cases that do not copy, the source card is the only one in the whole table.
        QCOMPARE(count(db, QStringLiteral("select count(*) from firmalar")), 1);
    }
}

void TestAccountCard::copyIntoOtherCompany_failureLeavesNoCardAnywhere()
{
    TestDatabase t;
    Database& db = t.db();
    // The condition lets the card's own insert pass and stops the one for company 02. The failure
    // thus comes after the first card was written, which is the moment that matters here.
    failOn(db, QStringLiteral("FIRMALAR"), QStringLiteral("BEFORE INSERT"), QStringLiteral("new.sirketkodu = '02'"));
    using P = AccountCardParameters;
    const CardContext ctx = cardContext(Rights::full(), paramsWith({{P::kOtherCompany, kOther},
                                                                    {P::kCopyToOtherCompany, "1"},
                                                                    {P::kSourceCompany, kCompany},
                                                                    {P::kCodeStart, "0"}}));
    AccountCardService service(db, db.defaultTransaction(), ctx);
    AccountCard card;
    QVERIFY(service.newCard({}, card).done());
    card.set(col::kCariKod, QStringLiteral("C1"));
    card.set(col::kFirmaAdi, QStringLiteral("Ortak Firma"));
    const shell::RecordOutcome outcome = service.save(card, true);
    QVERIFY(!outcome.done());
    QVERIFY2(outcome.message.contains(QStringLiteral("test failure")), qPrintable(outcome.message));
    // Card and copy stand or fall together: the card that was already inserted has to be taken
    // back with the failed copy.
    QCOMPARE(count(db, QStringLiteral("select count(*) from firmalar")), 0);
    // The first connection could show a state that is not yet committed. A second one sees only
    // what really reached the database.
    auto other = t.connectAgain();
    QCOMPARE(count(*other, QStringLiteral("select count(*) from firmalar")), 0);
}

// ---- window parameters ----

void TestAccountCard::parameters_seed47RowsWithLabelsCutTo30()
{
    TestDatabase t;
    CardWindow cw(t);
    cw.open();
    cw.w->EkranParametreleriniYkle1Click();
    QCOMPARE(cw.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    // Sorted by key, which is the order of writing, so the entry at index n belongs to parameter n
    // + 1: index 24 is parameter 25.
    const QStringList seeded = rows(t.db(), QStringLiteral("select parametreadi, parametredegeri, aciklama from "
                                                           "formparemetreleri where formadi = 'cari' and sirketkodu = "
                                                           "'SISTEM' order by kayitno"));
    QCOMPARE(seeded.size(), 47);
    QCOMPARE(seeded.at(0), QStringLiteral("01-Siparis kabul|1|<null>"));
    QCOMPARE(seeded.at(4), QStringLiteral("05-Özelkod1 adı|Özelkod1 Adı|<null>"));
    // With its number this label is exactly 30 characters long, and the rest of the word was cut
    // off. Code that looks a parameter up by name should rely on the number in front, since the
    // label may be incomplete.
    QCOMPARE(seeded.at(17), QStringLiteral("18-Diğer şirkete cari kart atm|0|<null>"));
    QCOMPARE(seeded.at(24), QStringLiteral("25-Kdv Oranı|18|<null>"));
    QCOMPARE(seeded.at(35), QStringLiteral("36-Otomatik muh.kodu alici|<null>|120.01.001 gibi"));
    QCOMPARE(seeded.at(36), QStringLiteral("37-Otomatik muh.kodu satici|<null>|320.01.001 gibi"));
    QCOMPARE(seeded.at(40), QStringLiteral("41-CariKodu kayit adetinden ve|H|<null>"));
    QCOMPARE(seeded.at(46), QStringLiteral("47-Tablo Ayarlarını Kapat|H|<null>"));
    for (const QString& r : seeded) QVERIFY2(r.section('|', 0, 0).size() <= 30, qPrintable(r));

    // The second call finds rows and asks first. The queued answer declines, so there must still
    // be 47 rows and not 94.
    cw.messages.answers = {false};
    cw.w->EkranParametreleriniYkle1Click();
    QCOMPARE(cw.messages.last(), QStringLiteral("Ekran Parametreleri zaten Yüklü.Yeniden Yüklemek İstiyormusunuz ? "));
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from formparemetreleri where formadi = 'cari'")), 47);
}

void TestAccountCard::parameters_companyRowsBeforeSistemRows()
{
    TestDatabase t;
    Database& db = t.db();
    // No rows at all: every value empty and its fallback.
    const AccountCardParameters none = AccountCardParameters::load(db, db.defaultTransaction(), kCompany);
    QCOMPARE(none.value(25), QString());
    QCOMPARE(none.defaultCurrency(), QStringLiteral("TL"));
    QCOMPARE(none.orderBy(), QStringLiteral("firma_kodu desc"));
    QVERIFY(none.openMaximised());

    RecordedMessages m;
    shell::WindowParameters(db, db.defaultTransaction())
        .seed(AccountCardParameters::kWindowKey, AccountCardParameters::definitions(), m);
    // The company gets rows for the first three positions only. That is what makes the gap at
    // position 25 below possible.
    test::addWindowParameterRows(db, AccountCardParameters::kWindowKey, kCompany, {"0", "1", "0"});
    const AccountCardParameters own = AccountCardParameters::load(db, db.defaultTransaction(), kCompany);
    QCOMPARE(own.value(1), QStringLiteral("0"));
    // The first row's "0" is seen here through the method that interprets it, whereas without a
    // row the answer was true.
    QVERIFY(!own.openMaximised());
    QCOMPARE(own.value(25), QString());  // the "SISTEM" rows do not fill the gap
    // Company 03 has no rows of its own and so receives the general ones in full. The choice
    // between the two sets is made once for all parameters and not for each value.
    const AccountCardParameters sistem = AccountCardParameters::load(db, db.defaultTransaction(), QStringLiteral("03"));
    QCOMPARE(sistem.value(25), QStringLiteral("18"));
    QCOMPARE(sistem.value(8), QStringLiteral("İSTANBUL"));
    QCOMPARE(sistem.orderBy(), QStringLiteral("firma_kodu desc"));
}

// ---- postings ----

namespace {

// The order of these columns is the order of the cells in the ledgerRow column of the data below.
// The document key is cast to an integer so that it reads as plain digits, like the keys put in
// for the placeholders.
const QString kLedgerColumns = QStringLiteral(
    "carikod, cariunvan, islemturu, aciklama, borc, alacak, parabirimi, evrakcinsi, cast(evrakkayitno as integer), "
    "evrakno, ozelkod2, kullanici, islemtarihi, vadetarihi, degistirmetarihi, sirketkodu, kilit");
// The counterpart for cashRow. Gelir and gider stand next to each other, and just one of them
// carries the amount: the first when the customer pays in, the second when money goes out.
const QString kCashColumns = QStringLiteral(
    "kasaadi, parabirimi, evrakno, carikod, cariunvan, islemcinsi, islemtarihi, degistirmetarihi, tutar, aciklama, "
    "sirketkodu, cast(evrakkayitno as integer), evrakturu, ozelkod1, islemturu, gelir, gider, kilit, kullanici");

}  // namespace

void TestAccountCard::balanceClosing_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("ledgerRow");  // {CARD}, {OWN}, {CASH}, {DAY} stand for keys and today
    QTest::addColumn<QString>("cashRow");
    // The account owes 1500.50 - 250.00 = 1250.50. The closing row puts that amount on the
    // opposite side, alacak, and refers to the card and to its own key.
    QTest::newRow("debit balance by voucher")
        << false << 1500.50 << 250.0
        << "C1|Ünvan C1|C.Hareket|HESAP KAPAMA|0.00|1250.50|TL|CH|{CARD}|{OWN}|<null>|mehmet|{DAY}|{DAY}|{DAY}|01|H"
        << QString();
    // A credit balance is closed on the debit side: 300.00 in borc, with nothing in alacak.
    QTest::newRow("credit balance by voucher")
        << false << 0.0 << 300.0
        << "C1|Ünvan C1|C.Hareket|HESAP KAPAMA|300.00|0.00|TL|CH|{CARD}|{OWN}|<null>|mehmet|{DAY}|{DAY}|{DAY}|01|H"
        << QString();
    // Paying out a credit of 300 gives a ledger row on the debit side and a cash row of type
    // Gider. The ledger row refers to the cash row's key, once as a number and once with "K-" in
    // front.
    QTest::newRow("credit balance in cash")
        << true << 0.0 << 300.0
        << "C1|Ünvan C1|Nakit|BAKIYEYE MAHSUBEN|300.00|0.00|TL|KASA|{CASH}|K-{CASH}|AYŞE|mehmet|{DAY}|{DAY}|{DAY}|01|H"
        << "KASA|TL|{CASH}|C1|Ünvan C1|Nakit|{DAY}|{DAY}|300.00|BAKIYEYE MAHSUBEN|01|{CASH}|KASA|AYŞE|Gider|0.00|"
           "300.00|H|mehmet";
    // Receiving the 1250.50 owed turns it round: alacak in the ledger, Gelir in the cash book.
    QTest::newRow("debit balance in cash")
        << true << 1500.50 << 250.0
        << "C1|Ünvan C1|Nakit|BAKIYEYE MAHSUBEN|0.00|1250.50|TL|KASA|{CASH}|K-{CASH}|AYŞE|mehmet|{DAY}|{DAY}|{DAY}|01|H"
        << "KASA|TL|{CASH}|C1|Ünvan C1|Nakit|{DAY}|{DAY}|1250.50|BAKIYEYE MAHSUBEN|01|{CASH}|KASA|AYŞE|Gelir|1250.50|"
           "0.00|H|mehmet";
}

void TestAccountCard::balanceClosing()
{
    QFETCH(bool, cash);
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, ledgerRow);
    QFETCH(QString, cashRow);
    TestDatabase t;
    Database& db = t.db();
    const qint64 card = addCard(db, kCompany, QStringLiteral("C1"));
    test::addCashBox(db);
    addMovement(db, QStringLiteral("C1"), borc, 0);
    addMovement(db, QStringLiteral("C1"), 0, alacak);
    const CardContext ctx = cardContext();
    AccountPostings postings(db, db.defaultTransaction(), ctx);
    // Brings the cached figure up to the posted rows before the closing starts, so the test begins
    // from a consistent card.
    postings.refreshBalance({kCompany, QStringLiteral("C1")});
    // The keys present now are excluded in the next select, and what is left must be the closing
    // row. This works without guessing which key it received.
    const QStringList before = rows(db, QStringLiteral("select kayitno from cari_hareket order by kayitno"));

    const shell::RecordOutcome outcome = cash ? postings.closeInCash(card) : postings.closeByVoucher(card);
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    QCOMPARE(outcome.message, QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"));

    const QStringList keys =
        rows(db, QStringLiteral("select kayitno from cari_hareket where kayitno not in (%1)").arg(before.join(',')));
    QCOMPARE(keys.size(), 1);
    const QStringList cashKeys = rows(db, QStringLiteral("select kayitno from kasa"));
    QCOMPARE(cashKeys.size(), cash ? 1 : 0);
    // The text is taken by value, so the replacements change a copy. Using value(0) gives an empty
    // text when no key exists, so a missing row ends in a failed comparison and not in an access
    // outside the list.
    const auto expand = [&](QString s) {
        return s.replace(QStringLiteral("{CARD}"), QString::number(card))
            .replace(QStringLiteral("{OWN}"), keys.value(0))
            .replace(QStringLiteral("{CASH}"), cashKeys.value(0))
            .replace(QStringLiteral("{DAY}"), today().toString(Qt::ISODate));
    };
    QCOMPARE(
        rows(db, QStringLiteral("select %1 from cari_hareket where kayitno = %2").arg(kLedgerColumns, keys.value(0))),
        QStringList{expand(ledgerRow)});
    QCOMPARE(rows(db, QStringLiteral("select %1 from kasa").arg(kCashColumns)),
             cash ? QStringList{expand(cashRow)} : QStringList{});
    // After closing, the balance is zero and the state letter is S, for a debit as well as for a
    // credit balance.
    QCOMPARE(rows(db, QStringLiteral("select bakiye, durum from firmalar")), QStringList{"0.00|S"});
    QCOMPARE(cacheMismatch(db, QStringLiteral("C1")), QString());
}

void TestAccountCard::balanceClosing_throughTheWindowShowsItsMessage()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addMovement(t.db(), QStringLiteral("C1"), 1250.50, 0);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // The card was never summed before the window opened. The panel shows the amount in the
    // Turkish form and the word for the debit side beside it.
    QCOMPARE(w.statusPanel(4)->text(), QStringLiteral("Bakiye: 1.250,50"));
    QCOMPARE(w.statusPanel(5)->text(), QStringLiteral("Borc"));
    w.BakiyeyiDekontlaKapat1->trigger();
    QCOMPARE(cw.messages.last(), QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"));
    // The window must show the new balance in its list at once, without the user having to reload
    // it.
    QCOMPARE(w.dataset().asDouble(QStringLiteral("BAKIYE")), 0.0);
    QCOMPARE(w.dataset().asString(QStringLiteral("DURUM")), QStringLiteral("S"));
    QCOMPARE(w.statusPanel(5)->text(), QStringLiteral("Sıfır"));
}

void TestAccountCard::cardOpen_gridShowsTheRefreshedBalance()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addMovement(t.db(), QStringLiteral("C1"), 1250.50, 0);
    // A stale cache, as another program may leave it.
    Query::exec(t.db(), t.db().defaultTransaction(), QStringLiteral("update firmalar set bakiye = 7, durum = 'A'"));
    // Committed so that the window starts from the wrong figures as stored ones, 7 and 'A', and
    // has to correct them by summing the ledger.
    t.db().defaultTransaction().commitWrites();
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QCOMPARE(w.statusPanel(4)->text(), QStringLiteral("Bakiye: 1.250,50"));
    // The grid and the status bar agree, and the row is not left in editing.
    QCOMPARE(w.dataset().asDouble(QStringLiteral("BAKIYE")), 1250.50);
    QCOMPARE(w.dataset().asString(QStringLiteral("DURUM")), QStringLiteral("B"));
    // Putting the new figures into the current row goes through the dataset, which must be back in
    // browsing afterwards. A row left in editing would be in the way of the next move.
    QCOMPARE(w.dataset().state(), Dataset::State::Browse);
}

void TestAccountCard::move_repaintsOnlyWhatChanges()
{
    // Moving along the list shows the next card: a box whose text stays the
    // same is not painted again, the list repaints the rows whose highlight
    // moves, and nothing of the window is laid out again.
    TestDatabase t;
    // The code serves as the title too, so title and code differ between the cards while contact
    // and kind are the same. That difference decides which boxes may be painted.
    for (const char* code : {"C1", "C2", "C3"}) addCard(t.db(), kCompany, QString::fromLatin1(code), code);
    // The same amounts for each card keep the balance texts equal, so they give no reason for
    // painting either.
    for (const char* code : {"C1", "C2", "C3"}) addMovement(t.db(), QString::fromLatin1(code), 100, 40);
    CardWindow cw(t);
    QVERIFY(cw.openShown());
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Every card shown once, so each shows the balance its rows give.
    QVERIFY(w.dataset().next());
    // The list is newest first, C3, C2, C1, so two steps lead from C3 to C1. Each visited card has
    // had its balance refreshed by then, and stepping back does not change a row for that reason.
    QVERIFY(w.dataset().next());
    // Their layouts done and painted before watching.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), QStringLiteral("C1"));

    // Installed on the application, this filter sees the events of every widget. It only records
    // and returns false, so the events take their normal course. The painted regions are joined
    // for each object, and layout requests count only for the window and its descendants.
    struct Watch : QObject {
        QWidget* window = nullptr;
        QHash<QObject*, QRegion> painted;
        int layouts = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) painted[o] += static_cast<QPaintEvent*>(e)->region();
            auto* widget = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::LayoutRequest && widget && (widget == window || window->isAncestorOf(widget)))
                ++layouts;
            return false;
        }
        // Whether a box or what it is made of (a list box's line edit, a memo's viewport) was painted.
        bool paintedAny(QWidget* box) const
        {
            if (painted.contains(box)) return true;
            const QList<QWidget*> parts = box->findChildren<QWidget*>();
            return std::any_of(parts.cbegin(), parts.cend(), [this](QWidget* p) { return painted.contains(p); });
        }
    } watch;
    watch.window = &w;
    qApp->installEventFilter(&watch);
    QVERIFY(w.dataset().prior());
    // Painting happens some time after the move, so the test waits for the code box, whose text
    // surely changes, and then lets the remaining events run before it stops watching.
    QTRY_VERIFY(watch.paintedAny(w.field(QStringLiteral("CARIKOD"))));
    QApplication::processEvents();
    qApp->removeEventFilter(&watch);

    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
    QVERIFY(watch.paintedAny(w.field(QStringLiteral("FIRMA_ADI"))));
    // The cards share these: a line, a list box, a memo, an empty line.
    for (const char* same : {"ILGILI", "KAYITTURU", "ADRES", "TEL1"})
        QVERIFY2(!watch.paintedAny(w.field(QString::fromLatin1(same))), same);
    // The list: the rows of C1 (left) and C2 (now current), not that of C3.
    const QRegion rows = watch.painted.value(w.grid->viewport());
    // Gives the strip of the viewport that a list row covers. Row 0 is C3, row 1 is C2 and row 2
    // is C1.
    const auto row = [&w](int r) {
        return QRect(0, w.grid->rowViewportPosition(r), w.grid->viewport()->width(), w.grid->rowHeight(r));
    };
    QVERIFY(rows.intersects(row(1)) && rows.intersects(row(2)));
    QVERIFY(!rows.intersects(row(0)));
    // A layout request anywhere in the window would mean that some widget changed its size or
    // visibility during the move, and that brings extra painting with it.
    QCOMPARE(watch.layouts, 0);
}

void TestAccountCard::move_positionGainingADigitLaysNothingOut()
{
    // The position label is sized for the list's last position as the list
    // opens: moving on to "10 / 10" lays nothing out again (widened then, it
    // laid the entry tab out, and the tab widget repainted every box on it).
    TestDatabase t;
    // The number is padded to two digits, C01 to C10. Ten cards are the smallest list whose last
    // position has one digit more than the one before it.
    for (int n = 1; n <= 10; ++n) addCard(t.db(), kCompany, QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0')));
    CardWindow cw(t);
    QVERIFY(cw.openShown());
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    while (w.dataset().currentRow() < 8) QVERIFY(w.dataset().next());
    // Layout requests are posted events, and handling one can post the next. Delivering them and
    // running the event loop three times lets such a chain come to rest, both before watching
    // starts and before the result is read.
    const auto settle = [] {
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    };
    settle();
    // Collects the names of the widgets and not just a number, so a failure tells which part of
    // the window was laid out again.
    struct Layouts : QObject {
        QWidget* window = nullptr;
        QStringList laidOut;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* widget = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::LayoutRequest && widget && (widget == window || window->isAncestorOf(widget)))
                laidOut << o->objectName();
            return false;
        }
    } watch;
    watch.window = &w;
    qApp->installEventFilter(&watch);
    // Goes from the ninth card to the tenth, the step at which the label's text grows.
    QVERIFY(w.dataset().next());
    settle();
    qApp->removeEventFilter(&watch);
    QCOMPARE(w.Label32->text(), QStringLiteral("10 / 10"));
    QCOMPARE(watch.laidOut, QStringList());
}

void TestAccountCard::balanceClosing_silentWithoutRightOrAtZero()
{
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    addCard(t.db(), kCompany, QStringLiteral("C0"));
    addMovement(t.db(), QStringLiteral("C1"), 100, 0);
    // Equal amounts on both sides give a zero balance on an account that does have movements. It
    // is not the same as an account without rows.
    addMovement(t.db(), QStringLiteral("C0"), 100, 100);
    const QStringList ledger = rows(t.db(), QStringLiteral("select * from cari_hareket order by kayitno"));
    {
        // The block ends the first window before the second is made, which then stores a rights
        // row of its own with full rights.
        CardWindow cw(t, rightsWithout({Right::OZELYETKI1}));
        cw.open();
        QVERIFY(cw.w->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        cw.w->BakiyeyiDekontlaKapat1->trigger();
        cw.w->BakiyeyiNakitOlarakKapat1->trigger();
        // No question, no refusal and no success text: without the right the commands do nothing
        // at all, and the same holds below for a balance of zero.
        QCOMPARE(cw.messages.shown, QStringList());
    }
    CardWindow cw(t);
    cw.open();
    QVERIFY(cw.w->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C0")));
    cw.w->BakiyeyiDekontlaKapat1->trigger();
    cw.w->BakiyeyiNakitOlarakKapat1->trigger();
    QCOMPARE(cw.messages.shown, QStringList());
    // Whole rows are compared, so neither an added row nor a changed one would go unnoticed.
    QCOMPARE(rows(t.db(), QStringLiteral("select * from cari_hareket order by kayitno")), ledger);
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from kasa")), 0);
}

void TestAccountCard::balanceClosing_cancelsTheLedgerNotAStaleCache()
{
    TestDatabase t;
    Database& db = t.db();
    const qint64 stale = addCard(db, kCompany, QStringLiteral("C1"));
    test::addCashBox(db);
    addMovement(db, QStringLiteral("C1"), 100, 0);
    // A posting window that keeps no cache left the card at an old figure.
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update firmalar set bakiye = 999, durum = 'B', borc = 999"));
    // A card without a currency is kept in parameter 20's currency.
    const qint64 noCurrency = addCard(db, kCompany, QStringLiteral("C2"), {}, QString());
    // C2 has 40 USD and 60 TL on the credit side. The card names no currency, so which of them is
    // its balance depends on the parameter set below.
    addMovement(db, QStringLiteral("C2"), 0, 40, QStringLiteral("USD"));
    addMovement(db, QStringLiteral("C2"), 0, 60, QStringLiteral("TL"));
    // A USD balance closes at today's rate.
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                               "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 40, :t)"),
                {{QStringLiteral("t"), QDateTime(today(), QTime(0, 0))}});
    const CardContext ctx =
        cardContext(Rights::full(), paramsWith({{AccountCardParameters::kDefaultCurrency, QStringLiteral("USD")}}));
    AccountPostings postings(db, db.defaultTransaction(), ctx);
    QVERIFY(postings.closeByVoucher(stale).done());
    // The amount closed is the 100 of the ledger row, not the cached 999. Closing the cached
    // figure would have left the account 899 in credit.
    QCOMPARE(rows(db, QStringLiteral("select borc, alacak from cari_hareket where aciklama = 'HESAP KAPAMA'")),
             QStringList{"0.00|100.00"});
    QCOMPARE(cacheMismatch(db, QStringLiteral("C1")), QString());
    QVERIFY(postings.closeInCash(noCurrency).done());
    // With USD as the default currency, the 40 USD are paid out and the 60 TL stay untouched.
    // Ledger row and cash row both carry the currency of the closed balance.
    QCOMPARE(rows(db, QStringLiteral("select borc, parabirimi from cari_hareket where evrakcinsi = 'KASA'")),
             QStringList{"40.00|USD"});
    QCOMPARE(rows(db, QStringLiteral("select tutar, parabirimi, islemturu from kasa")), QStringList{"40.00|USD|Gider"});
    QCOMPARE(cacheMismatch(db, QStringLiteral("C2"), QStringLiteral("USD")), QString());
}

void TestAccountCard::cashClosing_failureHalfwayLeavesNoCashRow()
{
    TestDatabase t;
    Database& db = t.db();
    const qint64 card = addCard(db, kCompany, QStringLiteral("C1"));
    test::addCashBox(db);
    addMovement(db, QStringLiteral("C1"), 0, 300);
    const CardContext ctx = cardContext();
    AccountPostings postings(db, db.defaultTransaction(), ctx);
    postings.refreshBalance({kCompany, QStringLiteral("C1")});
    // The cash row goes in; the ledger row after it fails.
    failOn(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("BEFORE INSERT"),
           QStringLiteral("new.evrakcinsi = 'KASA'"));
    // Taken after failOn(), whose commits belong to the setup. From here on the only writes are
    // those of the failing command, and they have to disappear completely.
    const QStringList ledger = rows(db, QStringLiteral("select * from cari_hareket order by kayitno"));
    const QStringList cards = rows(db, QStringLiteral("select * from firmalar"));
    const shell::RecordOutcome outcome = postings.closeInCash(card);
    QVERIFY(!outcome.done());
    QVERIFY2(outcome.message.contains(QStringLiteral("test failure")), qPrintable(outcome.message));
    // The cash row had already been inserted when the ledger row failed, so an empty table shows
    // that both were undone together.
    QCOMPARE(count(db, QStringLiteral("select count(*) from kasa")), 0);
    QCOMPARE(rows(db, QStringLiteral("select * from cari_hareket order by kayitno")), ledger);
    QCOMPARE(rows(db, QStringLiteral("select * from firmalar")), cards);
    auto other = t.connectAgain();
    // Checked from outside as well: the row must not have been committed before the failure.
    QCOMPARE(count(*other, QStringLiteral("select count(*) from kasa")), 0);
}

void TestAccountCard::openingBalance_data()
{
    QTest::addColumn<Rights>("rights");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("alacak");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("row");
    const QString t = QStringLiteral("Ünvan C1");
    // The date text is what an input mask holds when nobody typed into it, and it counts as today.
    // The amount 1.250,50 is read with a dot for thousands and a decimal comma.
    QTest::newRow("debit, untouched date is today")
        << Rights::full() << "C1" << t << false << "1.250,50"
        << "  .  .    " << QString() << "C1|Ünvan C1|D-7|DEVİR|Açılış|1250.50|0.00|TL|CH|{CARD}|{DAY}|{DAY}|mehmet|01";
    // The typed date goes into islemtarihi while vadetarihi keeps the day of the run, so the two
    // cells differ in this case.
    QTest::newRow("credit 500 on a typed date")
        << Rights::full() << "C1" << t << true << "500"
        << "01.02.2026" << QString()
        << "C1|Ünvan C1|D-7|DEVİR|Açılış|0.00|500.00|TL|CH|{CARD}|2026-02-01|{DAY}|mehmet|01";
    QTest::newRow("without the card's change right")
        << rightsWithout({Right::DEGISTIRME}) << "C1" << t << false << "100"
        << "" << shell::refusal::kNotAuthorised << QString();
    QTest::newRow("empty code") << Rights::full() << "" << t << false << "100"
                                << "" << cardtext::kCodeEmpty << QString();
    QTest::newRow("empty title") << Rights::full() << "C1"
                                 << "" << false << "100"
                                 << "" << cardtext::kTitleEmpty << QString();
    QTest::newRow("amount not a number") << Rights::full() << "C1" << t << false << "12a"
                                         << "" << AccountPostings::kAmountInvalid << QString();
    // The text has the shape of a date, but February has no 31st. It must be refused and not moved
    // on into March.
    QTest::newRow("date not a date") << Rights::full() << "C1" << t << false << "100"
                                     << "31.02.2026" << AccountPostings::kDateInvalid << QString();
    // The key belongs to card C1 and the entered code is C9. A movement under that code would
    // belong to no card, so the user is told to save first.
    QTest::newRow("card not saved under that code") << Rights::full() << "C9" << t << false << "100"
                                                    << "" << cardtext::kSaveFirst << QString();
}

void TestAccountCard::openingBalance()
{
    QFETCH(Rights, rights);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(bool, alacak);
    QFETCH(QString, amount);
    QFETCH(QString, date);
    QFETCH(QString, refusal);
    QFETCH(QString, row);
    TestDatabase t;
    Database& db = t.db();
    const qint64 card = addCard(db, kCompany, QStringLiteral("C1"));
    const CardContext ctx = cardContext(rights);
    OpeningBalanceInput input;
    input.firmaKodu = card;
    input.carikod = code;
    input.unvan = title;
    input.alacak = alacak;
    input.tutar = amount;
    input.tarih = date;
    input.evrakno = QStringLiteral("D-7");
    input.aciklama = QStringLiteral("Açılış");
    // The whole input is handed over as texts, the way the entry fields hold it. Reading the
    // amount and the date, and refusing them, is therefore part of what is tested.
    const shell::RecordOutcome outcome = AccountPostings(db, db.defaultTransaction(), ctx).openingBalance(input);
    const QStringList written =
        rows(db, QStringLiteral("select carikod, cariunvan, evrakno, islemturu, aciklama, borc, alacak, parabirimi, "
                                "evrakcinsi, cast(evrakkayitno as integer), islemtarihi, vadetarihi, kullanici, "
                                "sirketkodu from cari_hareket"));
    if (!refusal.isEmpty()) {
        QCOMPARE(outcome.message, refusal);
        // A refusal must come before anything is written, so the ledger is empty and not merely
        // without a correct row.
        QVERIFY(written.isEmpty());
        return;
    }
    QCOMPARE(outcome.message, QStringLiteral("İşlem Tamam. Devir Bakiye Girildi."));
    QCOMPARE(written, QStringList{QString(row)
                                      .replace(QStringLiteral("{CARD}"), QString::number(card))
                                      .replace(QStringLiteral("{DAY}"), today().toString(Qt::ISODate))});
    QCOMPARE(cacheMismatch(db, QStringLiteral("C1")), QString());
}

void TestAccountCard::openingBalance_atTheDayRate_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("usdRate");  ///< on the opening's day; 0: none (the EURO rate is 50)
    QTest::addColumn<QString>("stored");  ///< DOVIZKURU|D_BORC|E_BORC; empty: refused
    // For 1000 TL with the dollar at 40 and the euro at 50, the values are 1000 / 40 = 25.00 and
    // 1000 / 50 = 20.00. The stored rate is that of the dollar.
    QTest::newRow("TL") << "TL" << 40.0 << "40.00|25.00|20.00";
    // A TL amount does not need a foreign rate to be correct. The cells that depend on the missing
    // dollar rate stay NULL, and the euro value is still worked out.
    QTest::newRow("TL, no USD rate: never refused") << "TL" << 0.0 << "<null>|<null>|20.00";
    // 1000 USD are 40000 TL at 40, and divided by the euro's 50 that is 800.00. The dollar value
    // is the amount itself.
    QTest::newRow("USD") << "USD" << 40.0 << "40.00|1000.00|800.00";
    QTest::newRow("USD, no USD rate") << "USD" << 0.0 << QString();
    // Only the posting's own currency needs a rate. The euro rate of 50 is kept, and the dollar
    // value is NULL because that day has no dollar rate.
    QTest::newRow("EURO") << "EURO" << 0.0 << "50.00|<null>|1000.00";
}

// The card's "Devir" opening balance keeps its day's rate and values; a
// foreign one on a day without its rate is refused naming the currency and the day.
void TestAccountCard::openingBalance_atTheDayRate()
{
    QFETCH(QString, currency);
    QFETCH(double, usdRate);
    QFETCH(QString, stored);
    TestDatabase t;
    Database& db = t.db();
    const qint64 card = addCard(db, kCompany, QStringLiteral("C1"));
    // The same day as the typed date "01.02.2026". Rates are entered for this day only, so a
    // posting that looked for today's rate would not find one.
    const QDate day(2026, 2, 1);
    const auto rate = [&](const QString& c, double value) {
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("c"), c},
                     {QStringLiteral("r"), value},
                     {QStringLiteral("t"), QDateTime(day, QTime(0, 0))}});
        db.defaultTransaction().commitWrites();
    };
    // A rate of 0 in the data means that no row is written, since a missing rate is to be tested
    // and not a rate of zero.
    if (usdRate > 0.0) rate(QStringLiteral("USD"), usdRate);
    rate(QStringLiteral("EURO"), 50.0);
    OpeningBalanceInput input;
    input.firmaKodu = card;
    input.carikod = QStringLiteral("C1");
    input.unvan = QStringLiteral("Ünvan C1");
    input.tutar = QStringLiteral("1000");
    input.tarih = QStringLiteral("01.02.2026");
    input.parabirimi = currency;
    const shell::RecordOutcome outcome =
        AccountPostings(db, db.defaultTransaction(), cardContext(Rights::full())).openingBalance(input);
    QCOMPARE(outcome.message, stored.isEmpty() ? shell::DayRate::missing(currency, day)
                                               : QStringLiteral("İşlem Tamam. Devir Bakiye Girildi."));
    QCOMPARE(rows(db, QStringLiteral("select dovizkuru, d_borc, e_borc from cari_hareket")),
             stored.isEmpty() ? QStringList() : QStringList{stored});
}

// ---- code, title and contact propagation ----

void TestAccountCard::accountCodeColumns_coverEveryAccountCodeColumnOfTheSchema()
{
    TestDatabase t;
    Database& db = t.db();
    const AccountCodeSchema schema = AccountCodeSchema::read(db, db.defaultTransaction());
    QStringList listed, missing, unlisted;
    // First direction: everything in the list must exist in the schema, the company column
    // included, because the rewriting is limited to one company.
    for (const AccountCodeColumn& c : accountCodeColumns()) {
        listed << c.table + QLatin1Char('.') + c.codeColumn;
        if (!schema.has(c.table, c.codeColumn)) missing << c.table + QLatin1Char('.') + c.codeColumn;
        if (!c.titleColumn.isEmpty() && !schema.has(c.table, c.titleColumn))
            missing << c.table + QLatin1Char('.') + c.titleColumn;
        if (!schema.has(c.table, QStringLiteral("SIRKETKODU"))) missing << c.table + QStringLiteral(".SIRKETKODU");
    }
    QCOMPARE(missing, QStringList());
    // Every column the schema names as an account code is rewritten, except the card's own and the
    // kept totals' (their ledger's trigger moves them with its rows; rewritten too, they would count twice).
    QStringList kept;
    for (const data::KeptTotal& total : data::KeptTotals::all())
        kept << total.base + QStringLiteral(".CARIKOD") << total.delta + QStringLiteral(".CARIKOD");
    // Second direction: user tables are searched for column names containing CARIKOD, so CARIKODU
    // and BORCLUCARIKOD are found as well. A new table with such a column makes this test fail
    // until the column is added to the list.
    for (const QString& r : rows(db, QStringLiteral("select trim(rdb$relation_name) || '.' || trim(rdb$field_name) "
                                                    "from rdb$relation_fields where coalesce(rdb$system_flag, 0) = 0 "
                                                    "and rdb$field_name containing 'CARIKOD'")))
        if (r != QLatin1String("FIRMALAR.CARIKOD") && !listed.contains(r) && !kept.contains(r)) unlisted << r;
    QCOMPARE(unlisted, QStringList());
    // These three are asked for by name, so they stay covered even if the search above were
    // changed.
    for (const char* required : {"ODEMEPLANI.CARIKOD", "KARALISTE.CARIKOD", "HACIZTAKIP.BORCLUCARIKOD"})
        QVERIFY(listed.contains(QString::fromLatin1(required)));
}

void TestAccountCard::codeChange_refusesACodeInUse_data()
{
    QTest::addColumn<QString>("answer");  // "<cancel>": the input box is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("codeAfter");
    const QString used = cardtext::kCodeUsedChange;
    QTest::newRow("a code of another card of the company") << "C2" << used << "C1";
    QTest::newRow("its own code") << "C1" << used << "C1";
    // Cancelling is not treated apart from an answer: it gives the current code back, and that
    // code is in use by the card itself, so the outcome is the same refusal.
    QTest::newRow("cancelled input box gives back its own code") << "<cancel>" << used << "C1";
    QTest::newRow("empty answer") << "" << cardtext::kCodeRequired << "C1";
    // Eleven characters. The length is checked before writing, so the user gets a message of the
    // program and not a database error.
    QTest::newRow("longer than a code") << "ABCDEFGHIJK" << cardtext::kCodeTooLong << "C1";
    QTest::newRow("a code only another company uses") << "C3" << AccountCodePropagation::kCodeDone << "C3";
}

void TestAccountCard::codeChange_refusesACodeInUse()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, codeAfter);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C2"));
    addCard(t.db(), kOther, QStringLiteral("C3"));
    const qint64 key = addCard(t.db(), kCompany, QStringLiteral("C1"));
    addMovement(t.db(), QStringLiteral("C1"), 75, 0);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    // The card is located by key, since the code is what is about to change.
    QVERIFY(w.dataset().locate(QStringLiteral("FIRMA_KODU"), key));
    QStringList asked;
    // Stands in for the input box. It records caption, prompt and the proposed text, which must be
    // the present code, and then gives the answer of the data row or no value for a cancel.
    w.inputText = [&](const QString& caption, const QString& prompt, const QString& text) -> std::optional<QString> {
        asked << caption << prompt << text;
        if (answer == QLatin1String("<cancel>")) return std::nullopt;
        return answer;
    };
    w.CariKoduDegistir1->trigger();
    QCOMPARE(asked, (QStringList{"Yeni Cari Kodu Girin", "Giriniz :", "C1"}));
    QCOMPARE(cw.messages.shown.first(), QStringLiteral("Bu Carı Kartın Kodunu Değiştirmek İstiyormusunuz ? "));
    QCOMPARE(cw.messages.last(), message);
    QCOMPARE(rows(t.db(), QStringLiteral("select carikod from firmalar where firma_kodu = :k"), {{"k", key}}),
             QStringList{codeAfter});
    // The one movement must be found under the code that the card has at the end: C1 after a
    // refusal, C3 after the change.
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from cari_hareket where carikod = :c"), {{"c", codeAfter}}),
             1);
    QCOMPARE(w.fieldText(QStringLiteral("CARIKOD")), codeAfter);
    QCOMPARE(cacheMismatch(t.db(), codeAfter), QString());
}

void TestAccountCard::codeChange_everyTableFollows()
{
    TestDatabase t;
    Database& db = t.db();
    AccountRowsFixture fixture;
    fixture.fill(db);
    const qint64 key = addCard(db, kCompany, fixture.oldCode);
    // A card with the same code in the other company. It has to keep its code while the first card
    // is renamed.
    const qint64 otherCompanyCard = addCard(db, kOther, fixture.oldCode);
    const CardContext ctx = cardContext();
    const shell::RecordOutcome outcome =
        AccountCodePropagation(db, db.defaultTransaction(), ctx).changeCode(key, "YENI01");
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    QCOMPARE(outcome.message, QStringLiteral("Cari Kodu Değiştirme İşlemi Tamamlandı"));
    // Every listed column takes part in a code change, so the function that picks the moved
    // columns simply says yes.
    const QStringList problems =
        fixture.problemsAfterMove(db, QStringLiteral("YENI01"), [](const AccountCodeColumn&) { return true; });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QCOMPARE(rows(db, QStringLiteral("select firma_kodu, carikod from firmalar order by firma_kodu")),
             (QStringList{QStringLiteral("%1|YENI01").arg(key), QStringLiteral("%1|ESKI01").arg(otherCompanyCard)}));
}

void TestAccountCard::codeChange_failureMidwayLeavesEveryTableOnTheOldCode()
{
    TestDatabase t;
    Database& db = t.db();
    AccountRowsFixture fixture;
    fixture.fill(db);
    const qint64 key = addCard(db, kCompany, fixture.oldCode);
    // The seizures come late in the list: most tables are rewritten before it fails.
    failOn(db, QStringLiteral("HACIZTAKIP"), QStringLiteral("BEFORE UPDATE"));
    // Taken after the trigger was set up and committed. It therefore holds the state to which the
    // failed command has to return.
    const QStringList before = AccountRowsFixture::snapshot(db);
    const QStringList cards = rows(db, QStringLiteral("select * from firmalar"));
    const CardContext ctx = cardContext();
    const shell::RecordOutcome outcome =
        AccountCodePropagation(db, db.defaultTransaction(), ctx).changeCode(key, "YENI01");
    QVERIFY(!outcome.done());
    QVERIFY2(outcome.message.contains(QStringLiteral("test failure")), qPrintable(outcome.message));
    QCOMPARE(AccountRowsFixture::snapshot(db), before);
    QCOMPARE(rows(db, QStringLiteral("select * from firmalar")), cards);
    // Nothing half-done is left for a later commit to make durable.
    db.defaultTransaction().commitWrites();
    // A new connection reads what the commit above really stored. Half of the new codes would
    // appear here if the failed command had left its updates pending in the transaction.
    auto other = t.connectAgain();
    QCOMPARE(AccountRowsFixture::snapshot(*other), before);
}

void TestAccountCard::titleAndContactChange_followTheCode()
{
    TestDatabase t;
    Database& db = t.db();
    AccountRowsFixture fixture;
    fixture.fill(db);
    const qint64 key = addCard(db, kCompany, fixture.oldCode);
    const CardContext ctx = cardContext();
    AccountCodePropagation propagation(db, db.defaultTransaction(), ctx);
    // Long on purpose, so that it does not fit the narrower title columns and the cutting can be
    // observed. The card's own column takes it whole.
    const QString title = QStringLiteral("Yeni Ünvan Ticaret ve Sanayi Anonim Şirketi");
    QCOMPARE(propagation.changeTitle(key, title).message, QStringLiteral("İşlem Tamamlandı"));
    const AccountCodeSchema schema = AccountCodeSchema::read(db, db.defaultTransaction());
    QStringList problems;
    for (const AccountCodeColumn& c : accountCodeColumns()) {
        if (c.titleColumn.isEmpty()) continue;
        // The widths are read from the schema and not written down here, so the expectation
        // follows the actual column. A title that was not cut would make the update fail in a
        // narrow column.
        const QString expected = title.left(schema.width(c.table, c.titleColumn));
        const auto titles = [&](const QString& company, const QString& code, const QString& extra = {}) {
            return rows(db,
                        QStringLiteral("select %1 from %2 where sirketkodu = :s and %3 = :c%4")
                            .arg(c.titleColumn, c.table, c.codeColumn, extra),
                        {{QStringLiteral("s"), company}, {QStringLiteral("c"), code}});
        };
        const QString where = c.table + QLatin1Char('.') + c.titleColumn;
        // The exit-side columns have two rows of the company under this code. The condition picks
        // the endorsed one, which takes the new title; the paper at the bank is checked further
        // down and keeps the old one.
        if (titles(kCompany, fixture.oldCode, c.endorsedOnly ? QStringLiteral(" and cikisturu = 'CİRO'") : QString()) !=
            QStringList{expected})
            problems << where + QStringLiteral(": not rewritten");
        if (titles(kOther, fixture.oldCode) != QStringList{fixture.oldTitle.left(10)})
            problems << where + QStringLiteral(": other company");
        if (titles(kCompany, fixture.otherCode) != QStringList{fixture.oldTitle.left(10)})
            problems << where + QStringLiteral(": other account");
        if (c.endorsedOnly && titles(kCompany, fixture.oldCode, QStringLiteral(" and cikisturu = 'BANKA'")) !=
                                  QStringList{fixture.oldTitle.left(10)})
            problems << where + QStringLiteral(": paper given to a bank");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QCOMPARE(rows(db, QStringLiteral("select firma_adi from firmalar")), QStringList{title});

    QCOMPARE(propagation.changeContact(key, QStringLiteral("VELİ YILMAZ")).message, QString());
    // The contact is kept in two ledger columns, and both have to follow. The row of company 02
    // under the same code keeps its NULLs.
    QCOMPARE(rows(db,
                  QStringLiteral("select sirketkodu, ozelkod2, satistemsilcisi from cari_hareket where carikod = "
                                 ":c order by sirketkodu"),
                  {{QStringLiteral("c"), fixture.oldCode}}),
             (QStringList{"01|VELİ YILMAZ|VELİ YILMAZ", "02|<null>|<null>"}));
    QCOMPARE(rows(db, QStringLiteral("select ilgili from firmalar")), QStringList{"VELİ YILMAZ"});
    // A title of blanks counts as empty and is refused, so it cannot wipe out the titles in the
    // other tables.
    QCOMPARE(propagation.changeTitle(key, QStringLiteral("  ")).message, cardtext::kTitleEmpty);
}

void TestAccountCard::propagationAndTransfer_silentWithoutAllSixRights_data()
{
    QTest::addColumn<Right>("missing");
    // Each case takes away one of the six rights and leaves the other five, which shows that every
    // single one of them is required.
    for (Right r :
         {Right::SILME, Right::DEGISTIRME, Right::KAYIT, Right::YENIKAYIT, Right::OZELYETKI1, Right::OZELYETKI2})
        QTest::newRow(qPrintable(shell::RightsService::columnName(r))) << r;
}

void TestAccountCard::propagationAndTransfer_silentWithoutAllSixRights()
{
    QFETCH(Right, missing);
    TestDatabase t;
    addCard(t.db(), kCompany, QStringLiteral("C1"));
    const qint64 target = addCard(t.db(), kCompany, QStringLiteral("C2"));
    addMovement(t.db(), QStringLiteral("C1"), 10, 0);
    CardWindow cw(t, rightsWithout({missing}));
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    const QStringList ledger = rows(t.db(), QStringLiteral("select * from cari_hareket order by kayitno"));
    const QStringList cards =
        rows(t.db(), QStringLiteral("select firma_kodu, carikod, firma_adi, ilgili from firmalar"));
    int asked = 0;
    // The input box and the picker both count their calls. Neither may open, since the commands
    // have to stop before asking the user anything.
    w.inputText = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("C9");
    };
    w.firmaadi_ara = [&](bool) {
        ++asked;
        return QString::number(target);
    };
    // Three changes and the transfer are triggered in turn, and the checks after the loop hold for
    // all four together.
    for (QAction* a :
         {w.CariKoduDegistir1, w.CariUnvaniDegistir1, w.CarininIlgilisiniDegistir1, w.mCariHareketleriniTransferEt1})
        a->trigger();
    QCOMPARE(cw.messages.shown, QStringList());
    QCOMPARE(asked, 0);
    QCOMPARE(rows(t.db(), QStringLiteral("select * from cari_hareket order by kayitno")), ledger);
    QCOMPARE(rows(t.db(), QStringLiteral("select firma_kodu, carikod, firma_adi, ilgili from firmalar")), cards);
}

// ---- transfer of movements ----

void TestAccountCard::transfer_movesTheMovementsAndBothBalances()
{
    TestDatabase t;
    Database& db = t.db();
    AccountRowsFixture fixture;
    fixture.fill(db);
    addCard(db, kCompany, fixture.oldCode);
    const qint64 target = addCard(db, kCompany, QStringLiteral("HEDEF1"), QStringLiteral("Hedef Firma"));
    // The source has 500 on the debit side and the target 200 on the credit side. After the
    // transfer the source must be at 0 and the target at 500 - 200 = 300.
    addMovement(db, fixture.oldCode, 500, 0);
    addMovement(db, QStringLiteral("HEDEF1"), 0, 200);
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.dataset().locate(QStringLiteral("CARIKOD"), fixture.oldCode));

    // Cancelling the picker changes nothing and says nothing more.
    w.firmaadi_ara = [](bool) -> std::optional<QString> { return std::nullopt; };
    const QStringList before = AccountRowsFixture::snapshot(db);
    w.mCariHareketleriniTransferEt1->trigger();
    // The question is put before the picker opens. When the picker is cancelled it remains the
    // only message.
    QCOMPARE(cw.messages.shown, QStringList{MovementTransfer::kQuestion});
    QCOMPARE(AccountRowsFixture::snapshot(db), before);

    w.firmaadi_ara = [&](bool) { return QString::number(target); };
    w.mCariHareketleriniTransferEt1->trigger();
    QCOMPARE(cw.messages.last(),
             QStringLiteral("Bu Carinin Tüm Hareketleri HEDEF1-Hedef Firma Carisine  Transfer Edildi"));
    // Unlike a code change, a transfer takes only some of the listed columns. The flag in the list
    // decides what is expected of each, so the columns that do not move are checked too: they must
    // still hold the old code.
    const QStringList problems = fixture.problemsAfterMove(
        db, QStringLiteral("HEDEF1"), [](const AccountCodeColumn& c) { return c.movedByTransfer; });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // The moved rows carry the other account's title.
    QCOMPARE(rows(db, QStringLiteral("select distinct cariunvan from fatura where carikod = 'HEDEF1'")),
             QStringList{"Hedef Firma"});
    // This table names its columns firmaadi and carikodu, unlike the invoices above. Title and
    // code column are taken from the list for each table.
    QCOMPARE(rows(db, QStringLiteral("select distinct firmaadi from stokhareketi where carikodu = 'HEDEF1'")),
             QStringList{"Hedef Firma"});
    // Both accounts are summed again by the transfer. The source needs it as much as the target,
    // or it would keep a balance without rows.
    QCOMPARE(cacheMismatch(db, fixture.oldCode), QString());
    QCOMPARE(cacheMismatch(db, QStringLiteral("HEDEF1")), QString());
    QCOMPARE(rows(db, QStringLiteral("select carikod, bakiye from firmalar order by firma_kodu")),
             (QStringList{"ESKI01|0.00", "HEDEF1|300.00"}));
}

void TestAccountCard::transfer_refusesACardWithEmptyCode()
{
    TestDatabase t;
    Database& db = t.db();
    const qint64 empty = addCard(db, kCompany, QString(), QStringLiteral("Kodsuz Firma"));
    const qint64 target = addCard(db, kCompany, QStringLiteral("C2"));
    // Rows without an account code must not be taken for the card's.
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into fatura (kayitno, sirketkodu, carikod) values (1, '01', null)"));
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into fatura (kayitno, sirketkodu, carikod) values (2, '01', '')"));
    db.defaultTransaction().commitWrites();
    CardWindow cw(t);
    cw.open();
    Tfrm_firma_girisi& w = *cw.w;
    QVERIFY(w.dataset().locate(QStringLiteral("FIRMA_KODU"), empty));
    // Notes whether the picker was opened. The refusal has to come before both the question and
    // the choice of a target.
    bool picked = false;
    w.firmaadi_ara = [&](bool) {
        picked = true;
        return QString::number(target);
    };
    w.mCariHareketleriniTransferEt1->trigger();
    QCOMPARE(cw.messages.shown, QStringList{"Cari Kod Boş Olamaz"});
    QVERIFY(!picked);
    const CardContext ctx = cardContext();
    // The service is called without the window and has to refuse on its own, with the same text.
    QCOMPARE(MovementTransfer(db, db.defaultTransaction(), ctx).transfer(empty, target).message,
             QStringLiteral("Cari Kod Boş Olamaz"));
    // NULL and the empty text are distinct in Firebird, and both could be mistaken for an empty
    // card code. Neither row may have moved to C2.
    QCOMPARE(rows(db, QStringLiteral("select kayitno, carikod from fatura order by kayitno")),
             (QStringList{"1|<null>", "2|"}));
}

void TestAccountCard::transfer_failureMidwayLeavesEverythingAsItWas()
{
    TestDatabase t;
    Database& db = t.db();
    AccountRowsFixture fixture;
    fixture.fill(db);
    const qint64 source = addCard(db, kCompany, fixture.oldCode);
    const qint64 target = addCard(db, kCompany, QStringLiteral("HEDEF1"));
    addMovement(db, fixture.oldCode, 500, 0);
    const CardContext ctx = cardContext();
    // The cached balance is right before the attempt, so the comparison of whole cards below also
    // covers the balances.
    AccountPostings(db, db.defaultTransaction(), ctx).refreshBalance({kCompany, fixture.oldCode});
    // Cheques come after the ledger, documents and stock movements.
    failOn(db, QStringLiteral("CEKLER"), QStringLiteral("BEFORE UPDATE"));
    const QStringList before = AccountRowsFixture::snapshot(db);
    const QStringList cards = rows(db, QStringLiteral("select * from firmalar order by firma_kodu"));
    // When the trigger stops it, the transfer has already rewritten several tables. The outcome
    // must report the failure, and the snapshot must equal the earlier one.
    const shell::RecordOutcome outcome = MovementTransfer(db, db.defaultTransaction(), ctx).transfer(source, target);
    QVERIFY(!outcome.done());
    QVERIFY2(outcome.message.contains(QStringLiteral("test failure")), qPrintable(outcome.message));
    QCOMPARE(AccountRowsFixture::snapshot(db), before);
    QCOMPARE(rows(db, QStringLiteral("select * from firmalar order by firma_kodu")), cards);
    db.defaultTransaction().commitWrites();
    // The commit just before would make any leftover update permanent, and a second connection
    // would then see it.
    auto other = t.connectAgain();
    QCOMPARE(AccountRowsFixture::snapshot(*other), before);
}

// ---- two users ----

void TestAccountCard::twoUsersPostingAtOnce_cachedBalanceEqualsTheRows()
{
    // A missing server fails the test and does not skip it, so a run without the check on
    // concurrent posting cannot pass as complete.
    const QString prefix = test::serverPrefix();
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t;
    const qint64 card = addCard(t.db(), kCompany, QStringLiteral("C1"));
    const QString path = t.path();
    // The test's own connection gives the file up before the server's connections open it. From
    // here on t.db() must not be used; each part below reads through a connection of its own.
    t.db().detach();

    // Each call gives a separate connection with its default transaction already started, so two
    // of them behave like two users. It runs inside the threads as well and shares nothing but the
    // path.
    const auto connect = [&] {
        auto db = std::make_unique<Database>();
        db->attach(prefix + path, TestDatabase::params());
        db->defaultTransaction().start();
        return db;
    };
    // The date and the currency are left empty. The amount becomes text with a dot for the
    // decimals, such as "1.25", and has to be read as that amount.
    const auto opening = [card](double amount) {
        OpeningBalanceInput in;
        in.firmaKodu = card;
        in.carikod = QStringLiteral("C1");
        in.unvan = QStringLiteral("Ünvan C1");
        in.tutar = QString::number(amount);
        return in;
    };
    const CardContext ctx = cardContext();

    // One user's posting is under way when the other posts: the second is
    // told the card is busy and nothing of his is written; after the first
    // commits, his posting goes through and sees the first one's row.
    {
        auto a = connect();
        auto b = connect();
        AccountPostings userA(*a, a->defaultTransaction(), ctx);
        AccountPostings userB(*b, b->defaultTransaction(), ctx);
        // Keeps the first user's transaction open. His posting reports success inside this unit,
        // but it becomes visible and gives up the card only with running.commit().
        UnitOfWork running(a->defaultTransaction());
        QVERIFY(userA.openingBalance(opening(100)).done());
        const shell::RecordOutcome refused = userB.openingBalance(opening(50));
        QVERIFY(!refused.done());
        // The busy flag is what separates a card in use from a real failure. The loop below
        // depends on it to decide between trying again and giving up.
        QVERIFY(refused.busy);
        QCOMPARE(refused.message, cardtext::kBusy);
        running.commit();
        // The same posting is simply repeated. It succeeds now and must add to the committed 100,
        // not to the balance that this user knew before.
        QVERIFY(userB.openingBalance(opening(50)).done());
        // A third connection sees committed data only. Two rows and a balance of 100 + 50 = 150.00
        // show that no posting overwrote the other's sum.
        auto c = connect();
        QCOMPARE(count(*c, QStringLiteral("select count(*) from cari_hareket")), 2);
        QCOMPARE(cacheMismatch(*c, QStringLiteral("C1")), QString());
        QCOMPARE(rows(*c, QStringLiteral("select bakiye from firmalar")), QStringList{"150.00"});
    }

    // Two users posting as fast as they can, each in his own thread and
    // connection, trying again whenever the card is busy.
    constexpr int kEach = 40;
    // Written by both threads, hence atomic. The threads only count, and the checks are made in
    // the main thread after both have ended.
    std::atomic<int> failures{0};
    std::atomic<int> busy{0};
    std::atomic<int> ready{0};
    const auto user = [&](double amount) {
        // An exception that left a thread's function would end the whole program, so it is caught
        // here and counted as a failure.
        try {
            auto db = connect();
            AccountPostings postings(*db, db->defaultTransaction(), ctx);
            // Both start posting together, once both are connected.
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            // The counter goes up only after a successful posting. A busy card leads to another
            // attempt at once, and each user ends with exactly kEach rows.
            for (int done = 0; done < kEach;) {
                const shell::RecordOutcome o = postings.openingBalance(opening(amount));
                if (o.done())
                    ++done;
                else if (o.busy)
                    ++busy;
                else {
                    // Any refusal other than a busy card ends this user's work. Repeating it could
                    // go on without end.
                    ++failures;
                    return;
                }
            }
        } catch (...) {
            // If connecting failed, the other thread may still be waiting for two ready users.
            // Raising the count here lets it go on.
            ++ready;
            ++failures;
        }
    };
    std::thread first(user, 1.25);
    std::thread second(user, 2.5);
    // Both threads have to end before the figures are read and before the lambdas and counters
    // they use go out of scope.
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    auto c = connect();
    // The two rows of the first part and 40 from each user make 82.
    QCOMPARE(count(*c, QStringLiteral("select count(*) from cari_hareket")), 2 + 2 * kEach);
    QCOMPARE(cacheMismatch(*c, QStringLiteral("C1")), QString());
    // Added up, 150 + 40 * (1.25 + 2.5) = 300.00. Amounts with exact binary fractions are used, so
    // the expected sum has no rounding of its own. A lost update would leave the cached balance
    // below it.
    QCOMPARE(rows(*c, QStringLiteral("select bakiye from firmalar")),
             QStringList{QString::number(150 + kEach * (1.25 + 2.5), 'f', 2)});
    // Information only. How often the users met depends on timing, and a run without a single busy
    // answer is valid too.
    qInfo("card busy %d times while the other user posted", busy.load());
}

}  // namespace tst_accountcard

NORELSA_TEST_MAIN(tst_accountcard, TestAccountCard)

#include "tst_accountcard.moc"
