// The account picker, the movement picker and detail window, the account
// summary and the quick account entry, over a real Firebird database, with
// the windows driven offscreen as a user would.

#include "accountmovementpicker.h"
#include "accountpicker.h"
#include "accountsummary.h"
#include "cari_ozet.h"
#include "carihareket_detay.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dbchecks.h"
#include "dberror.h"
#include "hizlicari.h"
#include "messages.h"
#include "pickerwindow.h"
#include "query.h"
#include "quickentry.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_firmaadi_ara.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_accountpickers {

using namespace nor;
using namespace nor::accounts;
using nor::shell::LetterCase;
using nor::test::TestDatabase;

namespace {

// Cards and movements default to this company. Rows placed in the other one serve as decoys: a
// list, total or lookup that lost its company condition would pick them up and fail the test.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QString kUser = QStringLiteral("ZUL");

/// One card as a test writes it; texts are stored exactly as given.
struct Card {
    // The tests pass plain literals such as "YENİ KART", which QString converts from UTF-8, so the
    // source file has to stay UTF-8 for the Turkish letters to arrive intact.
    Card(QString c, QString t) : code(std::move(c)), title(std::move(t)) {}
    // The setters return the card itself so that they chain on a temporary, as in Card("B1",
    // "BETA").owing(10.0, 25.0).inCurrency("USD"). The temporary lives until the end of the full
    // expression, which covers the addCard call it is passed to.
    Card& by(const QString& u)
    {
        user = u;
        return *this;
    }
    Card& kindOf(const QString& k)
    {
        kind = k;
        return *this;
    }
    Card& in(const QString& c)
    {
        company = c;
        return *this;
    }
    // Takes the two sides only; addCard derives the balance and its side letter from them, so a
    // test cannot write a card whose figures contradict each other.
    Card& owing(double b, double a)
    {
        borc = b;
        alacak = a;
        return *this;
    }
    Card& inCurrency(const QString& c)
    {
        currency = c;
        return *this;
    }
    Card& registeredOn(const QVariant& d)
    {
        registered = d;
        return *this;
    }
    Card& inGroup(const QString& g)
    {
        ozelkod3 = g;
        return *this;
    }

    QString code;
    QString title;
    QString user = kUser;
    QString kind = QStringLiteral("CARI KART");
    QString company = kCompany;
    double borc = 0.0;
    double alacak = 0.0;
    QString currency;
    QVariant registered;  ///< KAYIT_TARIHI
    QString ozelkod3;
};

/// A fresh database, a login in company "01" as user "ZUL" (code 3), and
/// the messages the windows show.
struct Fixture {
    // The declaration order matters, because members are built in it. The two references and the
    // session all come from the test database, so it has to stand first, and it is destroyed last,
    // after the session that uses it.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, context(t.folder())};
    RecordedMessages messages;

    // Static because it runs while the session member is still being initialised; it needs nothing
    // from the fixture except the folder passed in.
    static shell::LoginContext context(const QString& folder) { return test::login(kUser, folder); }

    // Returns the key of the new card, which is what a picker hands back as text when the card is
    // chosen. The balance is borc minus alacak and the side follows from the comparison: 100 and
    // 40 give 60 and "B", 10 and 25 give -15 and "A", equal sides give "S".
    qint64 addCard(const Card& c)
    {
        // An empty kind, currency or group is bound as null and not as an empty text, so the tests
        // can cover cards that lack the value. The password is the same on every card, giving the
        // tests that look for a visible SIFRE column something to hide.
        return test::addAccount(
            db, {c.code,
                 c.title,
                 c.company,
                 {{QStringLiteral("kullanici"), c.user},
                  {QStringLiteral("kayitturu"), c.kind.isEmpty() ? QVariant() : QVariant(c.kind)},
                  {QStringLiteral("borc"), c.borc},
                  {QStringLiteral("alacak"), c.alacak},
                  {QStringLiteral("bakiye"), c.borc - c.alacak},
                  {QStringLiteral("durum"), c.borc > c.alacak   ? "B"
                                            : c.borc < c.alacak ? "A"
                                                                : "S"},
                  {QStringLiteral("hesapparabirimi"), c.currency.isEmpty() ? QVariant() : QVariant(c.currency)},
                  {QStringLiteral("kayit_tarihi"), c.registered},
                  {QStringLiteral("ozelkod3"), c.ozelkod3.isEmpty() ? QVariant() : QVariant(c.ozelkod3)},
                  {QStringLiteral("sifre"), QStringLiteral("GIZLI")}}});
    }

    /// The user's rights row for module "cari" with these flags "E" (every other of the four "H").
    void grant(const QStringList& granted)
    {
        // An empty list still writes a rights row, with the four flags at "H". That differs from
        // not calling this at all, which leaves the user without a row; balanceColumns covers both
        // situations.
        test::grantRights(db, QStringLiteral("cari"),
                          test::rightsAmong({QStringLiteral("FORMGIRISI"), QStringLiteral("OZELYETKI1"),
                                             QStringLiteral("KENDIKAYDINIGOR"), QStringLiteral("TAMYETKI")},
                                            granted));
    }

    // Writes one movement straight into the table, with the kind fixed to 'Fatura' and the title
    // made up from the code. The key is returned so that a test can compare it with what the
    // movement picker hands back.
    qint64 addMovement(const QString& company, const QString& code, const QString& evrakno, const QString& currency,
                       double borc, double alacak, const QDate& day)
    {
        // The key is drawn before the insert because it is both bound as KAYITNO and returned to
        // the caller.
        const qint64 key = db.genId(tr, QStringLiteral("AUTOINCCARIHAREKET"));
        Query::exec(db, tr,
                    QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, cariunvan, evrakno, "
                                   "islemtarihi, islemturu, borc, alacak, parabirimi, kullanici) values (:k, :s, :c, "
                                   ":u, :e, :d, 'Fatura', :b, :a, :p, :us)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), code},
                     {QStringLiteral("u"), QStringLiteral("Ünvan ") + code},
                     {QStringLiteral("e"), evrakno},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("b"), borc},
                     {QStringLiteral("a"), alacak},
                     {QStringLiteral("p"), currency},
                     {QStringLiteral("us"), kUser}});
        // Committed here so that the row does not depend on what a later step does with the shared
        // transaction.
        tr.commitWrites();
        return key;
    }

    // Counts the cards of every company, with no condition, so decoy cards in company "02" are
    // part of the number. Tests therefore compare it with a count taken beforehand or with the
    // exact number of cards they added.
    qint64 cardCount() { return Query::scalar(db, tr, QStringLiteral("select count(*) from firmalar")).toLongLong(); }
};

/// A column of every row of a dataset, fetching as needed.
QStringList column(Dataset& ds, const QString& field)
{
    // rowCount covers just the rows fetched so far, so without this a long list would be reported
    // as its first batch.
    ds.fetchAll();
    QStringList out;
    // Fields are found by name through the dataset, so the order of the columns in the statement
    // does not matter to the tests.
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(field)).toString();
    return out;
}

/// Runs `action` on the modal dialog that the next call opens, as soon as
/// its event loop runs; `seen` tells whether a dialog was shown at all.
template <typename Dialog>
void whenShown(QObject* context, bool& seen, std::function<void(Dialog&)> action)
{
    // A zero timer fires at the next turn of an event loop, which is the dialog's own nested loop
    // once exec runs. It must therefore be armed before the blocking call. If no dialog opens, the
    // timer stays pending, and the test has to process events itself while the captured variables
    // still exist.
    QTimer::singleShot(0, context, [&seen, action] {
        // The cast gives null both when nothing modal is open and when the modal window is of
        // another class, so `seen` turns true for the expected dialog alone.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) action(*dialog);
    });
}

/// A typed search as the account picker's bar starts it: on the title, the first 50.
shell::PickerSearch accountSearch()
{
    // Text, contains and the letter case of the first attempt keep their defaults here; tests set
    // those they depend on.
    shell::PickerSearch s;
    s.column = QStringLiteral("FIRMA_ADI");
    s.firstFifty = true;
    return s;
}

// The ways a user can leave the picker, one per data row of endings(). The last three go through
// an acceptance, and of these the empty list must still count as nothing chosen.
enum class Ending { HayirButton, EscapeKey, CloseBox, EvetOnRow, EvetOnEmptyList, DoubleClickRow };
// The routes by which the picker's query builds a list. ownRecords() runs through them because a
// condition added in one route could be left out of another.
enum class ListKind { FirstList, BeginsWith, UpperFallback, Contains, HeaderSort };

}  // namespace

}  // namespace tst_accountpickers

// QTest carries data columns in a QVariant, which needs these enums registered as metatypes. The
// macro must stand at global scope, so the namespace is closed above it and opened again below.
Q_DECLARE_METATYPE(tst_accountpickers::Ending)
Q_DECLARE_METATYPE(tst_accountpickers::ListKind)
Q_DECLARE_METATYPE(tst_accountpickers::LetterCase)

namespace tst_accountpickers {

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name. Each test builds its own Fixture with a fresh database, so none depends on
// what another left behind or on the order of running.
class TestAccountPickers : public QObject {
    Q_OBJECT
private slots:
    // Account picker.
    void preselectedCode_data();
    // Checks that a code set by the caller picks its card without any window, and that the window
    // opens if the company does not hold the code. The dialog action is armed in both cases;
    // whether it found a dialog is the result.
    void preselectedCode();
    void endings_data();
    void endings();
    void balanceColumns_data();
    void balanceColumns();
    void savedLayout_neverShowsBalancesOrPassword();
    void pickerWiderThanTheScreenCutItsButtons();
    void ownRecords_data();
    void ownRecords();
    void searchText_isBoundNeverStatementText_data();
    void searchText_isBoundNeverStatementText();
    void searchAttempts_data();
    void searchAttempts();
    void callerInputs_typedSearchDropsThemButStaffStaysHidden();
    void columnsAndSortOrders_comeFromFixedLists_data();
    void columnsAndSortOrders_comeFromFixedLists();
    void footerTotals_data();
    void footerTotals();
    void beginsWithSearch_over50000Cards_readsByIndexAndFetchesOneBatch();
    void typingInTheWindow_focusAndListFollowTheText();
    void movementsOfCard_needTheBalanceRight();

    // Movement picker and detail.
    void movementPicker_data();
    void movementPicker();
    void movementPickerWindow_upperCasesAndReturnsKey();
    void kSayisi_countsMovementsNotResultRows_data();
    void kSayisi_countsMovementsNotResultRows();

    // Account summary.
    void summary_data();
    void summary();
    void summaryAge_data();
    void summaryAge();
    void summaryWindow_fieldsAgeFlagAndAddresses();

    // Quick entry.
    void quickEntry_refusesWithTheCardsChecks_data();
    void quickEntry_refusesWithTheCardsChecks();
    void quickEntry_writesTheCardWithoutApostrophes();
    void quickEntry_newCardIsFoundByAnOwnRecordsUser();
    void quickEntry_databaseFailureLeavesNoRow();
    void quickEntryWindow_refusalIsOneMessageAndTheWindowStays();
    void quickEntry_codeHintAndProvinces();
};

// ---------------------------------------------------------------- account picker

void TestAccountPickers::preselectedCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QString>("expected");  // "new" = the newer C1 card, "old", or "-1"

    // C1 is stored twice in the same company, so this row settles which duplicate wins. The
    // account summary answers the same question the other way and takes the older card.
    QTest::newRow("held twice: the newer card, no dialog") << "C1" << false << "new";
    QTest::newRow("held once") << "C2" << false << "c2";
    QTest::newRow("held by another company only: dialog opens") << "X9" << true << "-1";
    QTest::newRow("held by nobody: dialog opens") << "NONE" << true << "-1";
}

void TestAccountPickers::preselectedCode()
{
    QFETCH(QString, code);
    QFETCH(bool, dialogShown);
    QFETCH(QString, expected);
    Fixture f;
    // FORMGIRISI and OZELYETKI1 are granted and KENDIKAYDINIGOR is not, so the own-records rule
    // plays no part in which card is found.
    f.grant({QStringLiteral("FORMGIRISI"), QStringLiteral("OZELYETKI1")});
    const qint64 older = f.addCard(Card("C1", "ESKİ KART"));
    f.addCard(Card("C9", "BAŞKA"));
    // Added after the older C1 card and with an unrelated card between them, so "newer" cannot be
    // confused with "next to it".
    const qint64 newer = f.addCard(Card("C1", "YENİ KART"));
    const qint64 c2 = f.addCard(Card("C2", "İKİNCİ"));
    // The code exists in the table but in company "02", so the lookup must treat it like an
    // unknown code.
    f.addCard(Card("X9", "DIŞ ŞİRKET").in(kOther));
    Q_UNUSED(older);

    Tfrm_firmaadi_ara picker(f.session, f.messages);
    // The code has to be set before kayitsec(), which reads it to decide whether a window is
    // needed.
    picker.inputs.carikod = code;
    bool seen = false;
    // A string and not a number, so that "never opened" (empty) differs from "opened with no rows"
    // ("0").
    QString listedWhileOpen;
    whenShown<Tfrm_firmaadi_ara>(&picker, seen, [&](Tfrm_firmaadi_ara& d) {
        listedWhileOpen = QString::number(d.list().rowCount());
        d.CancelBtn->click();
    });
    const QString key = picker.kayitsec();
    // When the card was found at once, no nested event loop ran and the timer is still waiting.
    // Running it here lets it report that no dialog is open, while the variables it refers to are
    // still alive.
    QCoreApplication::processEvents();

    QCOMPARE(seen, dialogShown);
    // The data rows are written before any card exists, so they name the card by a word and the
    // real key is filled in here. "-1", the result for nothing chosen, passes through unchanged.
    const QString want = expected == QLatin1String("new")  ? QString::number(newer)
                         : expected == QLatin1String("c2") ? QString::number(c2)
                                                           : expected;
    QCOMPARE(key, want);
    // An unknown code opens the window on an empty list and not on all cards. For a found code the
    // list must stand on that card, since callers read its fields after kayitsec() returns.
    if (dialogShown)
        QCOMPARE(listedWhileOpen, QStringLiteral("0"));
    else
        QCOMPARE(picker.list().asString(QStringLiteral("CARIKOD")), code);
    // The inputs are cleared when the dialog ends, however it ends.
    QVERIFY(picker.inputs.carikod.isEmpty());

    if (!dialogShown) {
        // A caller that shows the picker itself gets the same at once.
        Tfrm_firmaadi_ara shown(f.session, f.messages);
        shown.inputs.carikod = code;
        // exec() has to return Accepted without waiting for the user; if it opened the window
        // here, nothing would close it, as no action is armed for this picker.
        QCOMPARE(shown.exec(), int(QDialog::Accepted));
        // resultFor turns the dialog's result code into the same key text that kayitsec() gives,
        // so both ways of calling the picker agree.
        QCOMPARE(shown.resultFor(shown.result()), want);
    }
}

void TestAccountPickers::endings_data()
{
    // The chosen flag decides between the key of BETA and "-1", and whether the chosen card's
    // fields are checked afterwards.
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("chosen");

    QTest::newRow("Hayır") << Ending::HayirButton << false;
    QTest::newRow("Esc") << Ending::EscapeKey << false;
    QTest::newRow("close box") << Ending::CloseBox << false;
    QTest::newRow("Evet on an empty list") << Ending::EvetOnEmptyList << false;
    QTest::newRow("Evet on a row") << Ending::EvetOnRow << true;
    QTest::newRow("double-click on a row") << Ending::DoubleClickRow << true;
}

void TestAccountPickers::endings()
{
    QFETCH(Ending, ending);
    QFETCH(bool, chosen);
    Fixture f;
    f.grant({QStringLiteral("OZELYETKI1")});
    f.addCard(Card("A1", "ALFA").owing(100.0, 40.0));
    // BETA owes less than it is owed, 10 against 25, so its balance is -15 and its side "A". The
    // negative balance checks that the sign survives the way to the caller.
    const qint64 beta = f.addCard(Card("B1", "BETA").owing(10.0, 25.0).inCurrency("USD"));
    f.addCard(Card("C1", "GAMA"));

    Tfrm_firmaadi_ara picker(f.session, f.messages);
    bool seen = false;
    whenShown<Tfrm_firmaadi_ara>(&picker, seen, [&](Tfrm_firmaadi_ara& d) {
        // The user moves to BETA (second newest) first.
        d.list().setCurrentRow(1);
        // Used by the double-click case alone. The row is 1 because the first list is newest
        // first: GAMA, BETA, ALFA.
        const QModelIndex row = d.grid->view()->model()->index(1, d.list().fieldIndex(QStringLiteral("CARIKOD")));
        switch (ending) {
            case Ending::HayirButton:
                d.CancelBtn->click();
                break;
            case Ending::EscapeKey:
                // The key goes to the dialog itself and not to the search box, so this covers the
                // dialog's own handling of Esc.
                QTest::keyClick(&d, Qt::Key_Escape);
                break;
            case Ending::CloseBox:
                d.close();
                break;
            case Ending::EvetOnRow:
                d.OKBtn->click();
                break;
            case Ending::DoubleClickRow:
                // The signal is emitted directly, so the case does not depend on where the cell is
                // painted on the screen.
                emit d.grid->view()->doubleClicked(row);
                break;
            case Ending::EvetOnEmptyList:
                // Setting the text runs a search that matches none of the three cards, which
                // leaves the list empty before Evet is pressed.
                d.edt_ara->setText(QStringLiteral("YOK BÖYLE BİR FİRMA"));
                QVERIFY(d.list().isEmpty());
                d.OKBtn->click();
                break;
        }
    });
    const QString key = picker.kayitsec();
    // Without this check a picker that returned "-1" without ever opening would pass the
    // cancelling rows.
    QVERIFY(seen);
    QCOMPARE(key, chosen ? QString::number(beta) : QStringLiteral("-1"));
    if (chosen) {
        // Callers read the card's columns by name, balances included.
        const Dataset& ds = picker.list();
        QCOMPARE(ds.asString(QStringLiteral("CARIKOD")), QStringLiteral("B1"));
        QCOMPARE(ds.asString(QStringLiteral("FIRMA_ADI")), QStringLiteral("BETA"));
        QCOMPARE(ds.asString(QStringLiteral("HESAPPARABIRIMI")), QStringLiteral("USD"));
        QCOMPARE(ds.asDouble(QStringLiteral("BAKIYE")), -15.0);
        QCOMPARE(ds.asString(QStringLiteral("DURUM")), QStringLiteral("A"));
    }
    // Holds for the empty list too: pressing Evet with nothing to choose ends the dialog quietly.
    QVERIFY(f.messages.shown.isEmpty());
}

void TestAccountPickers::balanceColumns_data()
{
    QTest::addColumn<QStringList>("granted");  // empty list with noRow: no rights row at all
    QTest::addColumn<bool>("noRow");
    QTest::addColumn<bool>("visible");

    // No row and a row with "H" are separate cases because they take different paths: the first
    // has nothing to read, yet the balances must stay hidden all the same.
    QTest::newRow("no rights row") << QStringList() << true << false;
    QTest::newRow("OZELYETKI1 H") << QStringList{"FORMGIRISI"} << false << false;
    QTest::newRow("OZELYETKI1 E") << QStringList{"FORMGIRISI", "OZELYETKI1"} << false << true;
}

void TestAccountPickers::balanceColumns()
{
    QFETCH(QStringList, granted);
    QFETCH(bool, noRow);
    QFETCH(bool, visible);
    Fixture f;
    if (!noRow) f.grant(granted);
    f.addCard(Card("A1", "ALFA").owing(250.0, 50.0));

    Tfrm_firmaadi_ara picker(f.session, f.messages);
    // Calls the handler directly, so rights, columns and first list are prepared without putting a
    // window on the screen.
    picker.FormShow();
    // The list of balance columns comes from the program and not from the test, so a column added
    // to it is checked here without any change.
    for (const QString& c : accountBalanceColumns()) QCOMPARE(picker.isColumnShown(c), visible);
    QVERIFY(picker.isColumnShown(QStringLiteral("CARIKOD")));
    QVERIFY(picker.isColumnShown(QStringLiteral("FIRMA_ADI")));
    // Hidden in all three data rows, even for the user who may see balances.
    QVERIFY(!picker.isColumnShown(QStringLiteral("SIFRE")));
    QVERIFY(!picker.isColumnShown(QStringLiteral("FIRMA_KODU")));
    // Searching a balance column is as hidden as the column.
    QCOMPARE(picker.query().searchColumns().contains(QStringLiteral("DURUM")), visible);
    // The footer would otherwise give away in its totals what the hidden columns keep back.
    QCOMPARE(picker.lbl_toplamlar->text().contains(QStringLiteral("Bakiye")), visible);
    if (visible) {
        // The card owes 250 against 50, so its side is "B"; this is the background expected for
        // such a row.
        QCOMPARE(picker.grid->cellColours(0, QStringLiteral("DURUM")).background, QColor(251, 179, 189));
    }
    // Callers still read the balance of the chosen card.
    QCOMPARE(picker.list().asDouble(QStringLiteral("BAKIYE")), 200.0);
    // Without a rights row the own-records rule is off.
    QCOMPARE(picker.list().rowCount(), 1);
}

void TestAccountPickers::pickerWiderThanTheScreenCutItsButtons()
{
    // Every search option of the account picker stood in its search bar: the
    // bar alone was wider than the 1000 pixels the picker opens at, and on the
    // desktop's font wider than a 1280-pixel screen, so "Hayır" fell off its edge.
    Fixture f;
    Tfrm_firmaadi_ara picker(f.session, f.messages);
    picker.FormShow();
    // The smallest width at which the layout can still place all its widgets. The picker must open
    // at least that wide, and at most 1260 pixels, which leaves 20 pixels spare on the 1280-pixel
    // screen named above.
    const int needed = picker.minimumSizeHint().width();
    QVERIFY2(needed <= picker.width() && picker.width() <= 1260,
             qPrintable(QStringLiteral("needs %1, opens at %2").arg(needed).arg(picker.width())));
}

// A layout is saved while the user holds the balance right, the right is then withdrawn, and a
// second picker loads that layout. Rights must win over the saved columns, while harmless choices
// in the layout still apply.
void TestAccountPickers::savedLayout_neverShowsBalancesOrPassword()
{
    Fixture f;
    f.grant({QStringLiteral("OZELYETKI1")});
    f.addCard(Card("A1", "ALFA").owing(250.0, 50.0));
    {
        // A user with the right shows the password column and saves the layout.
        Tfrm_firmaadi_ara picker(f.session, f.messages);
        picker.FormShow();
        // SIFRE is made visible and TEL2 hidden, so the saved layout holds one choice that must be
        // ignored and one that must be kept.
        picker.grid->setColumnVisible(QStringLiteral("SIFRE"), true);
        picker.grid->setColumnVisible(QStringLiteral("TEL2"), false);
        picker.saveLayout();
        QCOMPARE(f.messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    }
    // Changes the flag in the table and commits it, so the next picker, which loads the rights
    // afresh, sees the user without the balance right.
    Query::exec(f.db, f.tr, QStringLiteral("update kullanicilar set ozelyetki1 = 'H'"));
    f.tr.commitWrites();

    Tfrm_firmaadi_ara picker(f.session, f.messages);
    picker.FormShow();
    QVERIFY(!picker.isColumnShown(QStringLiteral("SIFRE")));
    // These columns were visible when the layout was saved, so the layout asks for them and only
    // the rights keep them hidden.
    for (const QString& c : accountBalanceColumns()) QVERIFY2(!picker.isColumnShown(c), qPrintable(c));
    // What the layout may decide, it does: the hidden phone column stays hidden.
    QVERIFY(!picker.isColumnShown(QStringLiteral("TEL2")));
    QVERIFY(picker.isColumnShown(QStringLiteral("FIRMA_ADI")));
    // And it holds across a new list.
    picker.edt_ara->setText(QStringLiteral("AL"));
    // The setText above runs a new search and with it a new list; the hiding has to be applied
    // again at that point and not just when the window opens.
    QVERIFY(!picker.isColumnShown(QStringLiteral("SIFRE")));
    QVERIFY(!picker.isColumnShown(QStringLiteral("BAKIYE")));
}

void TestAccountPickers::ownRecords_data()
{
    // Five routes with the rule on and off make ten data rows. The expected count is 2 for own
    // records and 4 for all, because two of the four cards belong to ALI.
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<bool>("ownOnly");
    QTest::addColumn<int>("rows");

    const QList<std::pair<const char*, ListKind>> kinds = {{"first list", ListKind::FirstList},
                                                           {"begins with", ListKind::BeginsWith},
                                                           {"upper-case fallback", ListKind::UpperFallback},
                                                           {"contains", ListKind::Contains},
                                                           {"header sort", ListKind::HeaderSort}};
    for (const auto& [name, kind] : kinds) {
        // addRow formats its name like printf, hence the plain C strings in the list of kinds.
        QTest::addRow("%s, own records E", name) << kind << true << 2;
        QTest::addRow("%s, own records H", name) << kind << false << 4;
    }
}

// All four titles start with MARMARA, so every route could reach all of them. A count of 2 can
// therefore come only from the own-records condition, not from the search text.
void TestAccountPickers::ownRecords()
{
    QFETCH(ListKind, kind);
    QFETCH(bool, ownOnly);
    QFETCH(int, rows);
    Fixture f;
    QStringList granted{QStringLiteral("OZELYETKI1")};
    if (ownOnly) granted << QStringLiteral("KENDIKAYDINIGOR");
    f.grant(granted);
    f.addCard(Card("Z1", "MARMARA TİCARET"));
    f.addCard(Card("A1", "MARMARA İNŞAAT").by("ALI"));
    f.addCard(Card("Z2", "MARMARA GIDA"));
    f.addCard(Card("A2", "MARMARA NAKLİYAT").by("ALI"));

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    // The rights must be loaded before the first list is opened, because the own-records condition
    // they decide goes into the statement.
    sorgu.loadRights();
    sorgu.openFirstList();
    shell::PickerSearch search = accountSearch();
    // The titles are stored in capitals, so with this setting a text in capitals can match as
    // typed at the first attempt.
    search.firstAttempt = LetterCase::Upper;
    switch (kind) {
        case ListKind::FirstList:
            break;
        case ListKind::BeginsWith:
            search.text = QStringLiteral("MARMARA");
            // search() returns how many statements it ran, not how many rows it found. One means
            // that the first attempt already gave rows.
            QCOMPARE(sorgu.search(search), 1);
            break;
        case ListKind::UpperFallback:
            search.text = QStringLiteral("marmara");
            search.firstAttempt = LetterCase::Lower;
            // The lower-case text matches no title as stored, so the first attempt is empty and
            // the second one, which ignores case, finds them.
            QCOMPARE(sorgu.search(search), 2);
            break;
        case ListKind::Contains:
            search.text = QStringLiteral("ARMA");
            // No title begins with ARMA, so both begins-with attempts come back empty and the
            // third one looks inside the titles, although contains was not asked for.
            QCOMPARE(sorgu.search(search), 3);
            break;
        case ListKind::HeaderSort:
            QVERIFY(sorgu.sortBy(QStringLiteral("FIRMA_ADI")));
            break;
    }
    const QStringList users = column(sorgu.list(), QStringLiteral("KULLANICI"));
    QCOMPARE(users.size(), rows);
    // The count alone could be right by chance with the wrong cards, so the owner of the rows is
    // checked as well.
    if (ownOnly) QCOMPARE(users.count(kUser), rows);
}

void TestAccountPickers::searchText_isBoundNeverStatementText_data()
{
    // The found codes use "OB" for the card stored as O`1, which keeps the back-quote out of the
    // expectations; the test translates the code before comparing.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QStringList>("found");  // codes, any order

    QTest::newRow("O'Brien finds the card stored as O`Brien") << "O'Brien"
                                                              << "FIRMA_ADI" << false << QStringList{"OB"};
    QTest::newRow("o'brien, other case, by the fallback") << "o'brien"
                                                          << "FIRMA_ADI" << false << QStringList{"OB"};
    // The text holds a wildcard, a closing quote, a condition and a comment mark. Bound as a value
    // it is just a title that no card has; pasted into the statement it would list every card.
    QTest::newRow("injection, begins with") << "%' OR 1=1 --"
                                            << "FIRMA_ADI" << false << QStringList();
    QTest::newRow("injection, contains") << "%' OR 1=1 --"
                                         << "FIRMA_ADI" << true << QStringList();
    QTest::newRow("injection in another column") << "' or ''='"
                                                 << "CARIKOD" << true << QStringList();
    QTest::newRow("a double quote") << "\""
                                    << "FIRMA_ADI" << true << QStringList();
    // If the percent sign worked as a wildcard, "50%" would also match "500 TL LİMİTED", the title
    // of the PLAIN card.
    QTest::newRow("percent is a character, not a wildcard") << "50%"
                                                            << "FIRMA_ADI" << true << QStringList{"YUZDE"};
    // With the underscore as a wildcard this would match the code AXB, a card stored for exactly
    // this purpose.
    QTest::newRow("underscore is a character") << "A_B"
                                               << "CARIKOD" << true << QStringList();
    QTest::newRow("the code of the apostrophe card") << "O'1"
                                                     << "CARIKOD" << false << QStringList{"OB"};
    QTest::newRow("longer than the column") << "ABCDEFGHIJKLMNOPRS"
                                            << "CARIKOD" << true << QStringList();
    QTest::newRow("dotted and dotless i as one letter") << "istanbul"
                                                        << "FIRMA_ADI" << false << QStringList{"IST"};
}

void TestAccountPickers::searchText_isBoundNeverStatementText()
{
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(bool, contains);
    QFETCH(QStringList, found);
    Fixture f;
    // KENDIKAYDINIGOR is left at "H", so the rows found depend on the text and the company alone.
    f.grant({QStringLiteral("OZELYETKI1")});
    // Stored as every writer stores it: the apostrophe as a back-quote.
    f.addCard(Card("O`1", "O`Brien Ltd"));
    f.addCard(Card("YUZDE", "KAMPANYA 50% İNDİRİM"));
    f.addCard(Card("PLAIN", "500 TL LİMİTED"));
    f.addCard(Card("AXB", "AXB TİCARET"));
    f.addCard(Card("IST", "İSTANBUL GIDA"));
    // The search below must reach only rows its own conditions allow.
    f.addCard(Card("DIS", "O`Brien Dış").in(kOther));

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    sorgu.loadRights();
    sorgu.openFirstList();
    shell::PickerSearch search = accountSearch();
    search.text = text;
    search.column = column;
    search.contains = contains;
    // The return value is the number of statements run, so this says that the column was accepted.
    // Whether anything was found is judged by the codes below.
    QVERIFY(sorgu.search(search) > 0);
    // The fetched variable `column` hides the helper of the same name, so the helper is called
    // with its namespace.
    QStringList codes = tst_accountpickers::column(sorgu.list(), QStringLiteral("CARIKOD"));
    for (QString& c : codes)
        if (c == QLatin1String("O`1")) c = QStringLiteral("OB");
    // The order of the rows differs between the search attempts and is not the subject here, so
    // both sides are sorted.
    codes.sort();
    found.sort();
    QCOMPARE(codes, found);
}

void TestAccountPickers::searchAttempts_data()
{
    // The statements column pins down which attempt succeeded: 1 for the text as typed, 2 for the
    // one that ignores case, 3 for the one inside the name.
    QTest::addColumn<QString>("text");
    QTest::addColumn<LetterCase>("letterCase");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<int>("statements");
    QTest::addColumn<QStringList>("codes");  // in list order

    // Cards, oldest first: K1 "ABC LTD", K2 "abd ltd", K3 "ABX LTD", K4 "XY ABZ".
    QTest::newRow("caps off: the lower-case name as stored")
        << "ab" << LetterCase::Lower << false << 1 << QStringList{"K2"};
    // K2 "abd ltd" is left out because the first attempt respects case, and K4 "XY ABZ" because
    // its match is not at the start.
    QTest::newRow("caps on: capitals as stored, newest first")
        << "AB" << LetterCase::Upper << false << 1 << QStringList{"K3", "K1"};
    QTest::newRow("caps off, only capitals: second attempt, oldest first")
        << "abx" << LetterCase::Lower << false << 2 << QStringList{"K3"};
    QTest::newRow("inside the name only: third attempt without the tick")
        << "abz" << LetterCase::Lower << false << 3 << QStringList{"K4"};
    // K4 joins the list now that the match may be anywhere, but K2 is still left out: its letters
    // are lower case and this first attempt compares them as stored.
    QTest::newRow("contains ticked: anywhere at the first attempt")
        << "AB" << LetterCase::Upper << true << 1 << QStringList{"K4", "K3", "K1"};
    // Three statements and no rows: an empty result is reported only after all the attempts have
    // been made.
    QTest::newRow("nothing anywhere") << "QQ" << LetterCase::Upper << false << 3 << QStringList();
}

void TestAccountPickers::searchAttempts()
{
    QFETCH(QString, text);
    QFETCH(LetterCase, letterCase);
    QFETCH(bool, contains);
    QFETCH(int, statements);
    QFETCH(QStringList, codes);
    Fixture f;
    f.addCard(Card("K1", "ABC LTD"));
    f.addCard(Card("K2", "abd ltd"));
    f.addCard(Card("K3", "ABX LTD"));
    f.addCard(Card("K4", "XY ABZ"));

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    sorgu.loadRights();
    // Opened before the search so that the query already has a list, which the search then has to
    // replace.
    sorgu.openFirstList();
    shell::PickerSearch search = accountSearch();
    search.text = text;
    search.firstAttempt = letterCase;
    search.contains = contains;
    QCOMPARE(sorgu.search(search), statements);
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), codes);

    // An empty text queries nothing and leaves the list as it is.
    search.text = QString();
    // Zero statements tells the caller that nothing was run, which differs from a search that ran
    // and found nothing (3 statements in the last data row).
    QCOMPARE(sorgu.search(search), 0);
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), codes);
}

// The limits a caller sets come in two strengths. Kind and group shape the opening list and end
// with the first typed search, while hiding staff lasts through searches and sorts. The same query
// object is used for all three requests in turn.
void TestAccountPickers::callerInputs_typedSearchDropsThemButStaffStaysHidden()
{
    Fixture f;
    f.addCard(Card("P1", "AHMET YILMAZ").kindOf("PERSONEL"));
    f.addCard(Card("P2", "AYŞE KAYA").kindOf("PERSONEL").inGroup("EKİP1"));
    f.addCard(Card("M1", "AKSU GIDA"));
    f.addCard(Card("M2", "ATLAS YAPI").kindOf(QString()));  // a card without a kind is no staff card

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    sorgu.loadRights();
    shell::PickerSearch search = accountSearch();
    // All four titles begin with A, so the typed search by itself leaves out no card and the
    // counts show the effect of the limits.
    search.text = QStringLiteral("A");
    search.firstAttempt = LetterCase::Upper;

    // The old limits are cleared first; without that, the limits of one request would still hold
    // for the next one, as the query object is shared.
    const auto request = [&sorgu](const AccountPickRequest& r) {
        sorgu.clearLimits();
        applyAccountRequest(sorgu, r);
        sorgu.openFirstList();
    };
    AccountPickRequest r;

    // A staff picker: only staff until the user types, then every card.
    r.kayitturu = QStringLiteral("PERSONEL");
    request(r);
    // P2 was added after P1, and the first list shows the newest card first.
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), (QStringList{"P2", "P1"}));
    sorgu.search(search);
    // The two staff cards and the two others: the kind limit ended when the text was searched.
    QCOMPARE(sorgu.list().rowCount(), 4);

    // A group of staff.
    r.clear();
    r.ozelkod3 = QStringLiteral("EKİP1");
    request(r);
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), QStringList{"P2"});

    // The card's own search hides staff in every list, the header sort included.
    r.clear();
    r.personelHaric = true;
    request(r);
    // M2 has no kind, stored as null. In SQL a comparison of null with "PERSONEL" is neither true
    // nor false, so a plain "not equal" condition would wrongly drop this card as well.
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), (QStringList{"M2", "M1"}));
    sorgu.search(search);
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), (QStringList{"M2", "M1"}));
    QVERIFY(sorgu.sortBy(QStringLiteral("CARIKOD")));
    // The header sort goes by code in ascending order, the reverse of the newest-first lists
    // above, so the new order shows that the sort took effect while staff stayed hidden.
    QCOMPARE(column(sorgu.list(), QStringLiteral("CARIKOD")), (QStringList{"M1", "M2"}));
}

void TestAccountPickers::columnsAndSortOrders_comeFromFixedLists_data()
{
    // Searchable and sortable are separate answers: a registration date can be sorted but not
    // searched, and the same holds for a balance when the user has the right.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("balanceRight");
    QTest::addColumn<bool>("searchable");
    QTest::addColumn<bool>("sortable");

    // Written in lower case on purpose: column names are matched without regard to case.
    QTest::newRow("title") << "firma_adi" << false << true << true;
    QTest::newRow("city") << "IL" << false << true << true;
    QTest::newRow("payment kind from the grid") << "CHESAPTURU" << false << true << true;
    QTest::newRow("registration date") << "KAYIT_TARIHI" << false << false << true;
    QTest::newRow("password") << "SIFRE" << true << false << false;
    QTest::newRow("balance without the right") << "BAKIYE" << false << false << false;
    QTest::newRow("balance with the right") << "BAKIYE" << true << false << true;
    QTest::newRow("side without the right") << "DURUM" << false << false << false;
    QTest::newRow("side with the right") << "DURUM" << true << true << true;
    // Not a column name as a whole, although it starts with one. Names are compared in full, so
    // this and the two rows below are turned down for both searching and sorting.
    QTest::newRow("statement text as a column") << "FIRMA_ADI; delete from firmalar" << true << false << false;
    QTest::newRow("order with a direction") << "FIRMA_ADI desc" << true << false << false;
    QTest::newRow("expression") << "upper(firma_adi)" << true << false << false;
}

void TestAccountPickers::columnsAndSortOrders_comeFromFixedLists()
{
    QFETCH(QString, name);
    QFETCH(bool, balanceRight);
    QFETCH(bool, searchable);
    QFETCH(bool, sortable);
    Fixture f;
    // Without the grant there is no rights row at all, which counts as not having the balance
    // right.
    if (balanceRight) f.grant({QStringLiteral("OZELYETKI1")});
    f.addCard(Card("A1", "ALFA"));
    f.addCard(Card("B1", "BETA"));

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    sorgu.loadRights();
    sorgu.openFirstList();
    // Kept so that a refused name can be shown to leave the current list's statement exactly as it
    // was.
    const QString sql = sorgu.list().sql();
    shell::PickerSearch search = accountSearch();
    search.text = QStringLiteral("A");
    search.column = name;
    // A refused column makes search() return 0 without running anything. An accepted one runs at
    // least one statement, whether or not it finds a card.
    QCOMPARE(sorgu.search(search) > 0, searchable);
    QCOMPARE(sorgu.sortBy(name), sortable);
    if (!searchable && !sortable) QCOMPARE(sorgu.list().sql(), sql);
    // Both cards must still be there, whatever text was given as a column.
    QCOMPARE(f.cardCount(), 2);
}

void TestAccountPickers::footerTotals_data()
{
    QTest::addColumn<bool>("firstFifty");
    QTest::addColumn<qint64>("count");

    // Sixty cards match in both rows. With the first-50 limit on, the footer has to speak of the
    // 50 cards listed and not of the 60 that match.
    QTest::newRow("first 50") << true << qint64(50);
    QTest::newRow("all") << false << qint64(60);
}

void TestAccountPickers::footerTotals()
{
    QFETCH(bool, firstFifty);
    QFETCH(qint64, count);
    Fixture f;
    for (int i = 0; i < 60; ++i)
        f.addCard(Card(QStringLiteral("A%1").arg(i), QStringLiteral("ALFA %1").arg(i)).owing(3.0, 1.0));
    // Does not match the search. Its 1000 is large against the other figures, so a total that
    // included it would be plainly wrong.
    f.addCard(Card("B", "BETA").owing(1000.0, 0.0));

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    shell::PickerSearch search = accountSearch();
    search.text = QStringLiteral("ALFA");
    search.firstAttempt = LetterCase::Upper;
    search.firstFifty = firstFifty;
    // Totals are asked for after the search because they describe the list that the search
    // produced.
    QCOMPARE(sorgu.search(search), 1);
    const shell::PickerTotals t = sorgu.totals();
    QCOMPARE(t.count, count);
    // A card's balance is in its own currency: the cards here are in TL.
    QCOMPARE(t.amounts.value(QStringLiteral("BORC")).of(QStringLiteral("TL")), 3.0 * count);
    QCOMPARE(t.amounts.value(QStringLiteral("ALACAK")).of(QStringLiteral("TL")), 1.0 * count);
    QCOMPARE(t.amounts.value(QStringLiteral("BAKIYE")).of(QStringLiteral("TL")), 2.0 * count);
    // None of the cards has a currency set, and such cards count as TL, so no other currency may
    // appear in the sum.
    QVERIFY(t.amounts.value(QStringLiteral("BORC")).onlyTl());
    // Ties the footer to the list: fetching every row must give as many cards as the footer
    // claims.
    QCOMPARE(static_cast<qint64>(column(sorgu.list(), QStringLiteral("CARIKOD")).size()), count);
}

void TestAccountPickers::beginsWithSearch_over50000Cards_readsByIndexAndFetchesOneBatch()
{
    Fixture f;
    // One block run on the server inserts all the cards, which spares 50,000 round trips. The
    // numbers are padded to five digits so that "ACME 1" matches 10000 to 19999 and nothing else;
    // unpadded, it would also match 1, 10 to 19 and so on, 11,111 cards in all.
    f.db.executeImmediate(
        f.tr, QStringLiteral("execute block as declare i integer = 0; begin while (i < 50000) do begin "
                             "insert into firmalar (firma_kodu, sirketkodu, carikod, firma_adi, kayitturu) values "
                             "(gen_id(AUTOINCFIRMALAR, 1), '01', 'K' || :i, 'ACME ' || lpad(:i, 5, '0'), 'CARI KART'); "
                             "i = i + 1; end end"));
    f.tr.commitWrites();

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    shell::PickerSearch search = accountSearch();
    search.text = QStringLiteral("ACME 1");
    search.firstAttempt = LetterCase::Upper;
    search.firstFifty = false;  // the whole result, fetched as the grid scrolls
    int statements = 0;
    // Counts the reads of the table while the search runs. The result of search() is stored in a
    // variable so that it can be checked outside the measured call.
    const test::TableReads reads =
        test::readsOf(f.db, QStringLiteral("FIRMALAR"), [&] { statements = sorgu.search(search); });
    QCOMPARE(statements, 1);
    // A sequential read would mean that the server went through the table row by row instead of
    // using an index.
    QCOMPARE(reads.sequential, 0);
    // The 10,000 matching cards (ACME 10000 … ACME 19999), not the 50,000.
    QVERIFY2(reads.indexed <= 10000, qPrintable(QString::number(reads.indexed)));
    const Dataset& ds = sorgu.list();
    // Although the first-50 limit is off, just the first batch may be loaded at this point; the
    // remaining rows come as the grid scrolls.
    QVERIFY(!ds.isAllFetched());
    QVERIFY2(ds.rowCount() > 0 && ds.rowCount() <= 200, qPrintable(QString::number(ds.rowCount())));
    QVERIFY(ds.asString(QStringLiteral("FIRMA_ADI")).startsWith(QStringLiteral("ACME 1")));

    // The footer must count all 10,000 matches by itself, since the list holds at most 200 rows
    // and cannot be used for the count.
    const test::TableReads footer =
        test::readsOf(f.db, QStringLiteral("FIRMALAR"), [&] { QCOMPARE(sorgu.totals().count, 10000); });
    QCOMPARE(footer.sequential, 0);

    // Typed in lower case (Caps Lock off): the first attempt finds nothing and
    // the folded second one is served by the folded-title index too.
    shell::PickerSearch lower = accountSearch();
    lower.text = QStringLiteral("acme 49999");
    lower.firstAttempt = LetterCase::Lower;
    const test::TableReads folded =
        test::readsOf(f.db, QStringLiteral("FIRMALAR"), [&] { statements = sorgu.search(lower); });
    // The stored titles are in capitals, so "acme 49999" finds nothing as typed and the second
    // attempt, which ignores case, gets the one card.
    QCOMPARE(statements, 2);
    QCOMPARE(folded.sequential, 0);
    // One card matches, so a small number of reads shows that the index narrows the search on the
    // whole text and not just on its beginning.
    QVERIFY2(folded.indexed <= 100, qPrintable(QString::number(folded.indexed)));
    QCOMPARE(sorgu.list().asString(QStringLiteral("CARIKOD")), QStringLiteral("K49999"));
}

void TestAccountPickers::typingInTheWindow_focusAndListFollowTheText()
{
    Fixture f;
    f.grant({QStringLiteral("OZELYETKI1")});
    f.addCard(Card("A1", "ANKARA TİCARET"));
    f.addCard(Card("A2", "ANKA"));
    Tfrm_firmaadi_ara picker(f.session, f.messages);
    // Replaces the reading of the real Caps Lock key, so that the letter case of the first attempt
    // does not depend on the machine running the test.
    picker.capsLock = [](const QString&) { return LetterCase::Upper; };
    picker.show();
    // Focus is settled only once the window is really up, so the checks of the focused widget have
    // to wait for this.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(QApplication::focusWidget(), picker.edt_ara);

    // Keys are sent one at a time, so the list is searched again as the text grows, the way a user
    // would see it.
    QTest::keyClicks(picker.edt_ara, QStringLiteral("ANKA"));
    // The current card's title is the text: the grid takes the focus, Enter accepts it.
    QCOMPARE(picker.list().asString(QStringLiteral("CARIKOD")), QStringLiteral("A2"));
    QCOMPARE(QApplication::focusWidget(), picker.grid->view());
    // The detail fields follow the current card. Below, they must be emptied along with the list,
    // or they would go on showing a card that is no longer listed.
    QCOMPARE(picker.detay.value(QStringLiteral("FIRMA_ADI"))->text(), QStringLiteral("ANKA"));

    picker.edt_ara->setText(QStringLiteral("İZMİR"));
    QVERIFY(picker.list().isEmpty());
    // With no card to accept, the focus goes back to the search box so that the user can go on
    // typing.
    QCOMPARE(QApplication::focusWidget(), picker.edt_ara);
    QVERIFY(picker.detay.value(QStringLiteral("FIRMA_ADI"))->text().isEmpty());

    // Clearing the text keeps the last list.
    picker.edt_ara->setText(QStringLiteral("ANK"));
    // "ANK" matches both cards, so the sort and filter checks that follow have two rows to work
    // with.
    const int rows = picker.list().rowCount();
    picker.edt_ara->clear();
    QCOMPARE(picker.list().rowCount(), rows);

    // A header click sorts by its column and makes it the search column.
    picker.headerClick(QStringLiteral("CARIKOD"));
    QCOMPARE(picker.searchColumn(), QStringLiteral("CARIKOD"));
    QCOMPARE(column(picker.list(), QStringLiteral("CARIKOD")), (QStringList{"A1", "A2"}));

    // With filtering on, the whole list is here and header clicks sort it in the grid.
    picker.enableFiltering();
    // Sorting and filtering in the grid can only be right when every row has been fetched, so
    // turning filtering on must load the rest of the list.
    QVERIFY(picker.list().isAllFetched());
    const QString before = picker.list().sql();
    picker.headerClick(QStringLiteral("FIRMA_ADI"));
    // An unchanged statement shows that this click was handled in the grid, whereas the one on
    // CARIKOD before filtering went to the database.
    QCOMPARE(picker.list().sql(), before);
    // The grid now sorts the view and leaves the dataset as it is, so the row on the screen has to
    // be translated to its dataset row before a field is read. A2 comes first because "ANKA" sorts
    // before "ANKARA TİCARET".
    QCOMPARE(picker.list()
                 .value(picker.grid->datasetRowAt(0), picker.list().fieldIndex(QStringLiteral("CARIKOD")))
                 .toString(),
             QStringLiteral("A2"));
    // … and the headings filter it: one value of a column, then the filter ends.
    QVERIFY(picker.grid->isColumnFilterEnabled());
    picker.grid->setColumnFilter({QStringLiteral("CARIKOD"), {}, GridFilter::Op::Value, QStringLiteral("A1")});
    // Counts the rows of the view's model, which the filter reduces, and not those of the dataset,
    // which stays complete.
    QCOMPARE(picker.grid->view()->model()->rowCount(), 1);
    QCOMPARE(picker.grid->filterText(), QStringLiteral("Cari Kodu eşit A1"));
    picker.grid->clearColumnFilter();
    QCOMPARE(picker.grid->view()->model()->rowCount(), 2);
    QVERIFY(f.messages.shown.isEmpty());
}

// The movements show the same amounts as the balance columns, so opening them asks for the same
// right. Each pass has its own database, and in the refused one the user has a rights row with
// nothing granted.
void TestAccountPickers::movementsOfCard_needTheBalanceRight()
{
    for (const bool right : {false, true}) {
        Fixture f;
        f.grant(right ? QStringList{QStringLiteral("OZELYETKI1")} : QStringList{});
        f.addCard(Card("A1", "ALFA").inCurrency("TL"));
        f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-1"), QStringLiteral("TL"), 100, 0,
                      QDate(2026, 1, 5));
        Tfrm_firmaadi_ara picker(f.session, f.messages);
        picker.FormShow();
        bool seen = false;
        QString caption;
        // Starts at -1 so that a window that was never opened is not mistaken for one that opened
        // without rows.
        int rows = -1;
        whenShown<Tfrm_cari_detay>(&picker, seen, [&](Tfrm_cari_detay& d) {
            caption = d.windowTitle();
            rows = d.qry_cari_hareket().rowCount();
            // Closes the detail window from inside its own event loop; without this the click
            // handler below would not return.
            d.Kapat1->trigger();
        });
        picker.CariHareketiniGster1Click();
        // In the refused pass no dialog ran the timer, so it is run here and finds nothing open.
        QCoreApplication::processEvents();
        QCOMPARE(seen, right);
        if (right) {
            QCOMPARE(caption, QStringLiteral("ALFA  Cari Hareket Detayı"));
            QCOMPARE(rows, 1);
            QVERIFY(f.messages.shown.isEmpty());
        } else {
            QCOMPARE(f.messages.shown, QStringList{shell::refusal::kNotAuthorised});
        }
    }
}

// ---------------------------------------------------------------- movement picker and detail

void TestAccountPickers::movementPicker_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("evraknos");  // in list order

    // The numbers are compared as text, so F-10 and F-12 also begin with F-1 and follow it. F-11
    // fits too but belongs to the other company.
    QTest::newRow("document number F-1, ordered by number") << "evrakno"
                                                            << "F-1" << QStringList{"F-1", "F-10", "F-12"};
    QTest::newRow("by account code") << "carikod"
                                     << "B" << QStringList{"F-12"};
    QTest::newRow("a grid column named by its header") << "EVRAKNO"
                                                       << "F-2" << QStringList{"F-2"};
    // Unlike the account picker, this one does not fall back to ignoring case. The window
    // upper-cases what is typed, so the query itself can stay strict.
    QTest::newRow("lower case is not upper case") << "evrakno"
                                                  << "f-1" << QStringList();
    QTest::newRow("injection") << "evrakno"
                               << "%' OR 1=1 --" << QStringList();
    QTest::newRow("percent is a character") << "evrakno"
                                            << "%" << QStringList();
}

// Runs the movement picker's query without its window. The movements are added out of numerical
// order, so the sorted results cannot come from the order of insertion.
void TestAccountPickers::movementPicker()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QStringList, evraknos);
    Fixture f;
    const QDate day(2026, 2, 1);
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-10"), QStringLiteral("TL"), 10, 0, day);
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-2"), QStringLiteral("TL"), 10, 0, day);
    f.addMovement(kCompany, QStringLiteral("B1"), QStringLiteral("F-12"), QStringLiteral("TL"), 10, 0, day);
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-1"), QStringLiteral("TL"), 10, 0, day);
    f.addMovement(kOther, QStringLiteral("A1"), QStringLiteral("F-11"), QStringLiteral("TL"), 10, 0, day);

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountMovementPickerDefinition());
    sorgu.openFirstList();
    // Five movements were added and one of them is in the other company, which leaves four.
    QCOMPARE(sorgu.list().rowCount(), 4);
    shell::PickerSearch search;
    search.column = column;
    search.text = text;
    QVERIFY(sorgu.search(search) > 0);
    QCOMPARE(tst_accountpickers::column(sorgu.list(), QStringLiteral("EVRAKNO")), evraknos);
    // An empty result gives "-1" as the key, the same answer as cancelling, so callers have one
    // value to test for.
    QCOMPARE(sorgu.key() == QLatin1String("-1"), evraknos.isEmpty());

    // Columns outside the lists change nothing.
    const QString sql = sorgu.list().sql();
    search.column = QStringLiteral("evrakno or 1=1");
    search.text = QStringLiteral("F");
    // The text F would match every movement, so the zero comes from the refused column name and
    // not from a lack of matches.
    QVERIFY(sorgu.search(search) == 0);
    // The company code is part of the data but not of the sortable columns, so the sort is refused
    // and the list keeps its statement.
    QVERIFY(!sorgu.sortBy(QStringLiteral("SIRKETKODU")));
    QCOMPARE(sorgu.list().sql(), sql);
    QVERIFY(sorgu.sortBy(QStringLiteral("EVRAKNO")));
    // All four movements appear even after a data row whose search found nothing: the header sort
    // lists afresh and does not carry the old text along. F-2 comes last because the order is that
    // of text.
    QCOMPARE(tst_accountpickers::column(sorgu.list(), QStringLiteral("EVRAKNO")),
             (QStringList{"F-1", "F-10", "F-12", "F-2"}));
}

void TestAccountPickers::movementPickerWindow_upperCasesAndReturnsKey()
{
    Fixture f;
    const QDate day(2026, 2, 1);
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-1"), QStringLiteral("TL"), 10, 0, day);
    // Added second and starting with a dotted capital İ, so that it is reached by the typed text
    // and tests the Turkish upper-casing on the way.
    const qint64 wanted =
        f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("İ-7"), QStringLiteral("TL"), 10, 0, day);
    for (const bool accept : {true, false}) {
        // Uses the general picker window with the movement definition; the title and the behaviour
        // checked here come from that definition.
        shell::PickerWindow picker(f.session, f.messages, accountMovementPickerDefinition());
        QCOMPARE(picker.windowTitle(), QStringLiteral("Cari Hareket Arama"));
        bool seen = false;
        QString typed;
        whenShown<shell::PickerWindow>(&picker, seen, [&](shell::PickerWindow& d) {
            QTest::keyClicks(d.edt_ara, QStringLiteral("i-7"));
            typed = d.edt_ara->text();
            if (accept)
                QTest::keyClick(d.grid->view(), Qt::Key_Return);
            else
                d.CancelBtn->click();
        });
        const QString key = picker.kayitsec();
        QVERIFY(seen);
        QCOMPARE(typed, QStringLiteral("İ-7"));
        // Accepting with Return and cancelling are run against the same list, so the difference in
        // the result comes from the ending alone.
        QCOMPARE(key, accept ? QString::number(wanted) : QStringLiteral("-1"));
        if (accept) QCOMPARE(picker.list().asString(QStringLiteral("EVRAKNO")), QStringLiteral("İ-7"));
    }
    QVERIFY(f.messages.shown.isEmpty());
}

void TestAccountPickers::kSayisi_countsMovementsNotResultRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QStringList>("panels");

    // Four movements are listed but the count is 3, since the panels cover the card's own
    // currency. The TL figures are 100 + 200 = 300 on one side and 50 on the other, so the balance
    // is 250.
    QTest::newRow("three TL movements, one in USD")
        << "A1"
        << "TL" << 4
        << QStringList{"C.Kodu: A1", "T.Borc: 300,00", "T.Alacak: 50,00", "Bakiye: 250,00", "Borc", "K.Sayısı: 3"};
    QTest::newRow("blank card currency sums TL")
        << "A1"
        << "" << 4
        << QStringList{"C.Kodu: A1", "T.Borc: 300,00", "T.Alacak: 50,00", "Bakiye: 250,00", "Borc", "K.Sayısı: 3"};
    // In USD there is just the one movement of 70 on the alacak side. The balance is shown without
    // a sign as 70,00, and the word "Alacak" tells which side it is on.
    QTest::newRow("a USD card") << "A1"
                                << "USD" << 4 << QStringList{"C.Kodu: A1",    "T.Borc: 0,00", "T.Alacak: 70,00",
                                                             "Bakiye: 70,00", "Alacak",       "K.Sayısı: 1"};
    // With no movements the sums are zero and not blank, and the side has a word of its own.
    QTest::newRow("no movements") << "B1"
                                  << "TL" << 0 << QStringList{"C.Kodu: B1",   "T.Borc: 0,00", "T.Alacak: 0,00",
                                                              "Bakiye: 0,00", "Sıfır",        "K.Sayısı: 0"};
}

void TestAccountPickers::kSayisi_countsMovementsNotResultRows()
{
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(int, listed);
    QFETCH(QStringList, panels);
    Fixture f;
    // The movements are added out of date order, so the list checked below must have been sorted
    // by date: January, two in February, then March.
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-3"), QStringLiteral("TL"), 100, 0,
                  QDate(2026, 3, 1));
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("F-1"), QStringLiteral("TL"), 200, 0,
                  QDate(2026, 1, 1));
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("K-1"), QStringLiteral("USD"), 0, 70,
                  QDate(2026, 2, 1));
    f.addMovement(kCompany, QStringLiteral("A1"), QStringLiteral("K-2"), QStringLiteral("TL"), 0, 50,
                  QDate(2026, 2, 1));
    // A decoy: the same account code in the other company. If it were included, the TL sum would
    // be 1299 instead of 300.
    f.addMovement(kOther, QStringLiteral("A1"), QStringLiteral("F-9"), QStringLiteral("TL"), 999, 0, QDate(2026, 2, 1));

    Tfrm_cari_detay detail(f.session);
    detail.hareketleriGoster(AccountRef{kCompany, code}, QStringLiteral("ALFA"), currency);
    QCOMPARE(detail.windowTitle(), QStringLiteral("ALFA  Cari Hareket Detayı"));
    // The texts are checked once as the window computes them and once, below, as the labels in the
    // status bar really show them.
    QCOMPARE(detail.statusPanels(), panels);
    QStringList shown;
    for (QLabel* l : detail.statusBar->findChildren<QLabel*>()) shown << l->text();
    QCOMPARE(shown, panels);
    if (listed > 0)
        QCOMPARE(column(detail.qry_cari_hareket(), QStringLiteral("EVRAKNO")),
                 (QStringList{"F-1", "K-1", "K-2", "F-3"}));
    QCOMPARE(detail.qry_cari_hareket().rowCount(), listed);
    const Dataset& ds = detail.qry_cari_hareket();
    // The grid hides the key and the company, but the dataset still has the fields, which is why
    // their position can be looked up here.
    QVERIFY(detail.grid->isColumnHidden(ds.fieldIndex(QStringLiteral("KAYITNO"))));
    QVERIFY(detail.grid->isColumnHidden(ds.fieldIndex(QStringLiteral("SIRKETKODU"))));
    QVERIFY(!detail.grid->isColumnHidden(ds.fieldIndex(QStringLiteral("BORC"))));
    QCOMPARE(detail.grid->model()->headerData(ds.fieldIndex(QStringLiteral("PARABIRIMI")), Qt::Horizontal).toString(),
             QStringLiteral("P.B"));
}

// ---------------------------------------------------------------- account summary

void TestAccountPickers::summary_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");  // empty: no card shown

    // The summary settles a duplicate code in favour of the older card, whereas the picker takes
    // the newer one. Changing one lookup to match the other would break a test.
    QTest::newRow("code held twice: the older card") << "C1"
                                                     << "İLK KART";
    QTest::newRow("unknown code: empty fields") << "YOK"
                                                << "";
    QTest::newRow("empty input shows no card") << ""
                                               << "";
    // Typed with an apostrophe, stored with a back-quote: the lookup has to convert the code in
    // the same way as it was converted for storing.
    QTest::newRow("apostrophe as stored") << "O'1"
                                          << "O`Brien";
    QTest::newRow("another company's code") << "X1"
                                            << "";
}

void TestAccountPickers::summary()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    Fixture f;
    f.addCard(Card("C1", "İLK KART"));
    f.addCard(Card("C1", "İKİNCİ KART"));
    f.addCard(Card("O`1", "O`Brien"));
    f.addCard(Card("X1", "DIŞ").in(kOther));

    AccountSummary summary(f.db, f.tr, f.session.ctx);
    // open() reports whether a card was found. After a failed lookup the text must be empty, so
    // that no field shows a value from elsewhere.
    QCOMPARE(summary.open(code), !title.isEmpty());
    QCOMPARE(summary.text(QStringLiteral("FIRMA_ADI")), title);
    // Neither balances nor the password are read.
    QVERIFY(!summary.t_firmalar().hasField(QStringLiteral("SIFRE")));
    QVERIFY(!summary.t_firmalar().hasField(QStringLiteral("BAKIYE")));
    // These cards carry no registration date: a found card counts as old.
    QCOMPARE(summary.showsAgeFlag(QDate(2026, 3, 14)), !title.isEmpty());
}

void TestAccountPickers::summaryAge_data()
{
    QTest::addColumn<QVariant>("registered");
    QTest::addColumn<bool>("flag");

    // A fixed day, the same as the one summaryAge() passes to the check, so the rows at the limit
    // do not move with the clock.
    const QDate today(2026, 3, 14);
    QTest::newRow("364 days ago") << QVariant(QDateTime(today.addDays(-364), QTime(0, 0))) << false;
    // The flag starts at exactly 365 days; the row above, one day less, is still without it.
    QTest::newRow("365 days ago") << QVariant(QDateTime(today.addDays(-365), QTime(0, 0))) << true;
    // The age is counted in calendar days. The time of day must not push a card over the limit or
    // hold it back.
    QTest::newRow("364 days ago, late in the day") << QVariant(QDateTime(today.addDays(-364), QTime(23, 59))) << false;
    QTest::newRow("today") << QVariant(QDateTime(today, QTime(0, 0))) << false;
    QTest::newRow("no registration date") << QVariant() << true;
}

void TestAccountPickers::summaryAge()
{
    QFETCH(QVariant, registered);
    QFETCH(bool, flag);
    Fixture f;
    f.addCard(Card("C1", "KART").registeredOn(registered));
    AccountSummary summary(f.db, f.tr, f.session.ctx);
    QVERIFY(summary.open(QStringLiteral("C1")));
    QCOMPARE(summary.showsAgeFlag(QDate(2026, 3, 14)), flag);
}

void TestAccountPickers::summaryWindow_fieldsAgeFlagAndAddresses()
{
    Fixture f;
    // The window compares with the real current date and cannot be given a day, so the card's date
    // is set relative to today. At 400 days it is well past the limit of 365.
    f.addCard(Card("C1", "ESKİ KART").registeredOn(QDateTime(QDate::currentDate().addDays(-400), QTime(0, 0))));
    // Has no condition because the fixture holds this one card. It fills fields that the Card
    // builder does not offer.
    Query::exec(f.db, f.tr,
                QStringLiteral("update firmalar set e_mail = 'info@eski.com.tr', web_adresi = 'www.eski.com.tr', "
                               "chesapturu = 'LIMIT', kdvorani = 18"));
    f.tr.commitWrites();

    Tfrm_firmabilgisi window(f.session, f.messages);
    QStringList opened;
    // Takes the place of the call that opens an address, so no mail program or browser starts
    // during the test. Returning true reports to the window that the address was opened.
    window.openAddress = [&opened](const QString& a) {
        opened << a;
        return true;
    };
    // The code is set before show(), as the window loads its card when it appears.
    window.firmabilgisi_carikod = QStringLiteral("C1");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("FİRMA BİLGİSİ"));
    QCOMPARE(window.boxText(QStringLiteral("FIRMA_ADI")), QStringLiteral("ESKİ KART"));
    QCOMPARE(window.boxText(QStringLiteral("KDVORANI")), QStringLiteral("18"));
    QVERIFY(window.lbl_yas->isVisible());
    QCOMPARE(window.box(QStringLiteral("CHESAPTURU"))->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseDClick(window.box(QStringLiteral("E_MAIL")), Qt::LeftButton);
    QTest::mouseDClick(window.box(QStringLiteral("WEB_ADRESI")), Qt::LeftButton);
    // The stored addresses have no scheme, so the window has to add one that fits the field: mail
    // for the first, web for the second.
    QCOMPARE(opened, (QStringList{"mailto:info@eski.com.tr", "http://www.eski.com.tr"}));
    window.btn_kapat->click();
    // Closing clears the code, so a window that is used again does not start from the previous
    // card.
    QVERIFY(window.firmabilgisi_carikod.isEmpty());
}

// ---------------------------------------------------------------- quick entry

void TestAccountPickers::quickEntry_refusesWithTheCardsChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("messages");  // empty: saved

    const QString kind = QStringLiteral("CARI KART");
    QTest::newRow("empty kind") << ""
                                << "N1"
                                << "YENİ" << QStringList{QuickEntry::kKindEmpty};
    // An empty code is refused and not replaced by a generated one, so every card gets a code that
    // the user has chosen.
    QTest::newRow("empty code: no made-up code") << kind << ""
                                                 << "YENİ" << QStringList{QuickEntry::kCodeEmpty};
    QTest::newRow("blank code") << kind << "   "
                                << "YENİ" << QStringList{QuickEntry::kCodeEmpty};
    QTest::newRow("empty title") << kind << "N1"
                                 << "" << QStringList{QuickEntry::kTitleEmpty};
    QTest::newRow("code used in the company") << kind << "A1"
                                              << "YENİ" << QStringList{QuickEntry::kCodeUsed};
    // The code is compared after the blanks around it are removed; otherwise " A1 " would become a
    // second card that looks the same as A1.
    QTest::newRow("code used, typed with blanks") << kind << " A1 "
                                                  << "YENİ" << QStringList{QuickEntry::kCodeUsed};
    // The apostrophe is turned into a back-quote before the check for duplicates. Checked as
    // typed, O'1 would look free although O`1 is taken.
    QTest::newRow("code used, typed with an apostrophe") << kind << "O'1"
                                                         << "YENİ" << QStringList{QuickEntry::kCodeUsed};
    // All the problems are collected in one pass, in the order kind, code, title, so the user does
    // not meet them one by one.
    QTest::newRow("everything at once") << ""
                                        << ""
                                        << ""
                                        << QStringList{QuickEntry::kKindEmpty, QuickEntry::kCodeEmpty,
                                                       QuickEntry::kTitleEmpty};
    // A code has to be unique within a company, not across companies, so this card is saved.
    QTest::newRow("code used by another company only") << kind << "X1"
                                                       << "YENİ" << QStringList();
}

void TestAccountPickers::quickEntry_refusesWithTheCardsChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QStringList, messages);
    Fixture f;
    f.addCard(Card("A1", "VAR OLAN"));
    f.addCard(Card("O`1", "O`Brien"));
    f.addCard(Card("X1", "DIŞ").in(kOther));
    // Three cards at this point, one of them in the other company. A refused save must leave the
    // number as it is, a successful one adds exactly one.
    const qint64 before = f.cardCount();

    QuickEntry entry(f.db, f.tr, f.session.ctx);
    QuickAccount a;
    a.kayitturu = kind;
    a.carikod = code;
    a.unvan = title;
    const QuickEntry::Result r = entry.save(a, QDate(2026, 3, 14));
    QStringList shown;
    for (const auto& p : r.problems) shown << p.message;
    QCOMPARE(shown, messages);
    QCOMPARE(r.saved(), messages.isEmpty());
    QCOMPARE(f.cardCount(), before + (messages.isEmpty() ? 1 : 0));
    // The joined text puts the problems on separate lines of one message, and is empty when the
    // card was saved.
    QCOMPARE(r.message(), messages.join(QLatin1Char('\n')));
}

void TestAccountPickers::quickEntry_writesTheCardWithoutApostrophes()
{
    Fixture f;
    QuickEntry entry(f.db, f.tr, f.session.ctx);
    QuickAccount a;
    // The kind is not set in this test, yet the card is expected as "CARI KART": that is what a
    // quick entry starts with.
    a.carikod = QStringLiteral("O'B1");
    a.unvan = QStringLiteral("O'Brien Gıda");
    a.tel1 = QStringLiteral("0212 555 11 22");
    a.ceptel = QStringLiteral("0532 000 00 00");
    a.adres = QStringLiteral("Cumhuriyet Cad. 5\nŞişli");
    a.ilce = QStringLiteral("ŞİŞLİ");
    a.il = QStringLiteral("İSTANBUL");
    a.vdairesi = QStringLiteral("ŞİŞLİ");
    a.vno = QStringLiteral("1234567890");
    a.yetkili1 = QStringLiteral("Ayşe Demir");
    a.ilgili = QStringLiteral("MEHMET");
    const QuickEntry::Result r = entry.save(a, QDate(2026, 3, 14));
    QVERIFY(r.saved());

    Query q(f.db, f.tr);
    // The columns are selected in the order of the expected list below. The two are compared by
    // position, so they have to be changed together.
    q.prepare(QStringLiteral(
        "select firma_kodu, sirketkodu, carikod, firma_adi, tel1, cep_tel, adres, ilce, il, v_dairesi, v_no, "
        "yetkili1, ilgili, kayit_tarihi, ulke, kayitturu, kilit, durum, satisfiyatituru, alisfiyatituru, kdvorani, "
        "borc, alacak, bakiye, iskontoorani, kreditutari, vadegunsayisi, odenmemisevraktutari, karorani, "
        "hesapparabirimi, ozelkod1, kullanici, degistirmetarihi from firmalar"));
    q.execute();
    QVERIFY(q.next());
    // The values are copied out first, because the next call of next() moves off this row. That
    // call also proves that the save wrote a single row.
    QVariantList row;
    for (int i = 0; i < q.fieldCount(); ++i) row << q.value(i);
    QVERIFY(!q.next());
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    // Beyond what was typed, this fixes the defaults of a new card: country, prices, a VAT rate of
    // 18, zero amounts with side "S", the current user and the given day. Currency and OZELKOD1
    // stay null.
    const QVariantList expected = {r.firmaKodu,
                                   kCompany,
                                   "O`B1",
                                   "O`Brien Gıda",
                                   "0212 555 11 22",
                                   "0532 000 00 00",
                                   "Cumhuriyet Cad. 5\nŞişli",
                                   "ŞİŞLİ",
                                   "İSTANBUL",
                                   "ŞİŞLİ",
                                   "1234567890",
                                   "Ayşe Demir",
                                   "MEHMET",
                                   day,
                                   "TÜRKİYE",
                                   "CARI KART",
                                   "H",
                                   "S",
                                   "SATISFIYATI1",
                                   "ALISFIYATI1",
                                   18.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   QVariant(),
                                   QVariant(),
                                   kUser,
                                   day};
    QCOMPARE(row.size(), expected.size());
    // Comparing as text lets numbers match whatever type the database returns. The null check is
    // needed besides, because a null and an empty text give the same string.
    for (int i = 0; i < row.size(); ++i)
        QVERIFY2(
            row[i].toString() == expected[i].toString() && row[i].isNull() == expected[i].isNull(),
            qPrintable(QStringLiteral("%1: %2 != %3").arg(q.field(i).name, row[i].toString(), expected[i].toString())));
    // No code of the company holds an apostrophe.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from firmalar where carikod containing ''''"))
                 .toLongLong(),
             0);
    // Two saves never share a key.
    a.carikod = QStringLiteral("B2");
    // The code has to change for the second save, since the same code would be refused as used.
    const QuickEntry::Result second = entry.save(a, QDate(2026, 3, 14));
    QVERIFY(second.saved());
    QVERIFY(second.firmaKodu != r.firmaKodu);
}

void TestAccountPickers::quickEntry_newCardIsFoundByAnOwnRecordsUser()
{
    Fixture f;
    // With this right the picker lists just the cards whose KULLANICI is the current user. A quick
    // entry that did not record the user would vanish from the list of the person who made it.
    f.grant({QStringLiteral("KENDIKAYDINIGOR")});
    QuickEntry entry(f.db, f.tr, f.session.ctx);
    QuickAccount a;
    a.carikod = QStringLiteral("Q1");
    a.unvan = QStringLiteral("HIZLI KAYIT LTD");
    QVERIFY(entry.save(a, QDate(2026, 3, 14)).saved());

    shell::PickerQuery sorgu(f.db, f.tr, f.session.ctx, accountPickerDefinition());
    sorgu.loadRights();
    QVERIFY(sorgu.ownRecordsOnly());
    shell::PickerSearch search = accountSearch();
    search.text = QStringLiteral("HIZLI");
    search.firstAttempt = LetterCase::Upper;
    // Found at the first attempt, so the title was stored in the capitals it was typed in.
    QCOMPARE(sorgu.search(search), 1);
    QCOMPARE(sorgu.list().asString(QStringLiteral("CARIKOD")), QStringLiteral("Q1"));
}

void TestAccountPickers::quickEntry_databaseFailureLeavesNoRow()
{
    Fixture f;
    QuickEntry entry(f.db, f.tr, f.session.ctx);
    QuickAccount a;
    a.carikod = QStringLiteral("N1");
    // A title that passes the card's own checks, which ask only that it is not empty, and is then
    // refused by the database. This reaches the failure path after the insert has begun.
    a.unvan = QString(61, QLatin1Char('X'));  // one longer than FIRMA_ADI
    // A failure of the database comes as an exception, unlike a refused card, which is reported in
    // the result.
    QVERIFY_THROWS_EXCEPTION(DbError, entry.save(a, QDate(2026, 3, 14)));
    QCOMPARE(f.cardCount(), 0);
    // The shared transaction goes on working.
    a.unvan = QStringLiteral("KISA");
    // The same entry object and transaction are used again, so the failed insert must have been
    // undone without leaving the transaction unusable.
    QVERIFY(entry.save(a, QDate(2026, 3, 14)).saved());
    QCOMPARE(f.cardCount(), 1);
}

void TestAccountPickers::quickEntryWindow_refusalIsOneMessageAndTheWindowStays()
{
    Fixture f;
    f.addCard(Card("A1", "VAR OLAN"));
    Tfrm_insertsqlcari window(f.session, f.messages);
    QCOMPARE(window.windowTitle(), QStringLiteral("Cari Kayıt"));
    QCOMPARE(window.btn_kaydet->toolTip(), QStringLiteral("Cari Bilgileri Kaydet Çık"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.btn_kaydet->click();
    // Code and title are both empty, but one message box shows both lines. The kind is not among
    // them because the window starts with one chosen.
    QCOMPARE(f.messages.shown, QStringList{QuickEntry::kCodeEmpty + QLatin1Char('\n') + QuickEntry::kTitleEmpty});
    QVERIFY(window.isVisible());
    QCOMPARE(f.cardCount(), 1);

    // Cleared before each step so that the next comparison covers the messages of that step alone.
    f.messages.shown.clear();
    QTest::keyClicks(window.edt_carikod, QStringLiteral("A1"));
    window.edt_unvan->setText(QStringLiteral("YENİ FİRMA"));
    window.btn_kaydet->click();
    // The window stayed open after the first refusal with its fields usable, so correcting the
    // entry and saving again reaches the next check.
    QCOMPARE(f.messages.shown, QStringList{QuickEntry::kCodeUsed});
    QVERIFY(window.isVisible());

    f.messages.shown.clear();
    window.edt_carikod->setText(QStringLiteral("A2"));
    window.cbx_il->setCurrentText(QStringLiteral("İZMİR"));
    // Return in a list box picks its item; it does not save the card.
    QTest::keyClick(window.cbx_il, Qt::Key_Return);
    QVERIFY(window.isVisible());
    QCOMPARE(f.cardCount(), 1);
    // Calls the handler directly to get the key of the new card, which a click would not return.
    // The key is then used to read the saved row back.
    const qint64 key = window.btn_kaydetClick();
    QVERIFY(key > 0);
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // Read from the table and not from the window, to show that the province picked in the list
    // was really stored.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select il from firmalar where firma_kodu = :k"),
                           {{QStringLiteral("k"), key}})
                 .toString(),
             QStringLiteral("İZMİR"));
}

void TestAccountPickers::quickEntry_codeHintAndProvinces()
{
    Fixture f;
    f.addCard(Card("A12", "A"));
    f.addCard(Card("B120", "B"));
    f.addCard(Card("C3", "C"));
    f.addCard(Card("Z129", "DIŞ").in(kOther));
    QuickEntry entry(f.db, f.tr, f.session.ctx);
    // Both A12 and B120 contain 12, and B120 is the one expected. Z129 contains it too but belongs
    // to the other company.
    QCOMPARE(entry.lastCodeLike(QStringLiteral("12")), QStringLiteral("B120"));
    // Percent is searched for as a character and no code has one. As a wildcard it would match
    // every code.
    QCOMPARE(entry.lastCodeLike(QStringLiteral("%")), QString());
    QCOMPARE(entry.lastCodeLike(QStringLiteral("' or ''='")), QString());
    QCOMPARE(entry.lastCodeLike(QString()), QString());

    Tfrm_insertsqlcari window(f.session, f.messages);
    window.edt_carikod->setText(QStringLiteral("3"));
    // The handler that runs on leaving the code box is called directly, so the hint does not
    // depend on the window having the focus.
    window.edt_carikodExit();
    QCOMPARE(window.lbl_soncarikod->text(), QStringLiteral("C3"));
    window.edt_carikod->setText(QStringLiteral("YOK"));
    window.edt_carikodExit();
    // A code that resembles none leaves the earlier hint standing; the label is not emptied.
    QCOMPARE(window.lbl_soncarikod->text(), QStringLiteral("C3"));

    const QStringList& il = QuickEntry::provinces();
    QCOMPARE(il.size(), 80);
    QCOMPARE(il.first(), QStringLiteral("ADANA"));
    QCOMPARE(il.last(), QStringLiteral("DÜZCE"));
    QVERIFY(!il.contains(QStringLiteral("MUŞ")));
    // Plates 1 to 48 take the positions 0 to 47. As MUŞ, plate 49, is not in the list, plate 50
    // moves up to position 48.
    QCOMPARE(il.indexOf(QStringLiteral("NEVŞEHİR")), 48);  // plate 50, after the missing 49
    QCOMPARE(window.cbx_il->count(), 80);

    // The districts, grouped by province in the province list's order, Adana's first and Kilis' last.
    const QList<QuickEntry::ProvinceDistricts>& groups = QuickEntry::districtsByProvince();
    QStringList groupOrder;
    for (const QuickEntry::ProvinceDistricts& g : groups) {
        groupOrder << g.province;
        QVERIFY2(!g.districts.isEmpty(), qPrintable(g.province));
    }
    // The groups must run in the order of the province list, from its first entry up to and
    // including KİLİS. Provinces after that one have no group.
    QCOMPARE(groupOrder, il.mid(0, il.indexOf(QStringLiteral("KİLİS")) + 1));
    const QStringList ilce = QuickEntry::districts();
    QCOMPARE(ilce.first(), QStringLiteral("CEYHAN"));
    QCOMPARE(ilce.last(), QStringLiteral("POLATELİ"));
    QVERIFY(ilce.size() > 900);
    // The position in the province list can be used as the position in the groups because the
    // check above has shown that both have the same order.
    QVERIFY(groups.at(il.indexOf(QStringLiteral("İSTANBUL"))).districts.contains(QStringLiteral("KADIKÖY")));
    for (const QString& d : ilce)
        QVERIFY2(d.size() <= 20 && d == d.trimmed() && !d.contains(QLatin1Char('|')), qPrintable(d));  // ILCE holds 20
    // The window must offer all the districts, in the same order as the list; the first entry is
    // checked below.
    QCOMPARE(window.cbx_ilce->count(), ilce.size());
    QCOMPARE(window.cbx_ilce->itemText(0), QStringLiteral("CEYHAN"));
}

}  // namespace tst_accountpickers

// The include that follows brings in the code moc generates for the test class. It is needed
// because a class with Q_OBJECT declared in a source file, and not in a header, has its generated
// code compiled as part of that same source file.
NORELSA_TEST_MAIN(tst_accountpickers, TestAccountPickers)

#include "tst_accountpickers.moc"
