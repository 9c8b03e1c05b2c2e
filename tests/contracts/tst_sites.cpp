// Construction sites and projects: the card's number rules, the rows that
// keep a number in place, and the card window as the main menu opens it,
// with every window registered. Over a real Firebird database, offscreen.

#include "contractbook.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "requests/contractrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sitebook.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_formparametreleri.h"
#include "tfrm_menu.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_santiyeara.h"
#include "tfrm_santiyeler.h"
#include "tfrm_sozlesme.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_sites {

using namespace nor;
using contracts::SiteBook;
using contracts::Tfrm_santiyeler;

namespace {

// Desk::site() and numbers() default to this company, and the session's lists are expected to show
// its cards. One query below spells the company out as '01', so that query and this constant have
// to change together.
const QString& kCompany = test::kTestCompany;
// Rows stored under this second company exist to be left out: its numbers must neither block a
// save nor appear in the session's lists.
const QString kOther = QStringLiteral("02");

// The fixture a test builds for itself. Declaration order matters, because members are initialised
// from top to bottom: db refers into t, tr comes from db, and session needs both db and the path
// of folder. Destruction runs the other way, so the session goes before the database and folder it
// was built on.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;

    // Full rights on the santiye module are the starting point. A test that needs less calls
    // grantRights again later, which replaces what is stored here.
    Desk()
    {
        test::grantRights(db, QStringLiteral("santiye"), shell::Rights::full());
        test::addCashBox(db);
    }

    // The rights come from the argument and not from the row granted in the database. That lets
    // siteLists_ownCardsOnlyUnderKendiKaydiniGor compare several sets of rights over the same
    // stored cards.
    [[nodiscard]] SiteBook book(const shell::Rights& rights = shell::Rights::full())
    {
        return SiteBook(db, session.ctx, rights);
    }
    /// A card stored directly: number, name, company and creator.
    qint64 site(const QString& number, const QString& company = kCompany, const QString& user = QStringLiteral("ali"))
    {
        // The insert goes past SiteBook, so none of its checks run and the owner, the person in
        // charge and the price stay unset. The name is built from the number, "P-1" giving
        // "Şantiye P-1", and the typing test relies on that text. The returned key is what the
        // change and remove calls need.
        return test::insertRow(db, QStringLiteral("SANTIYELER"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCSANTIYELER1"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("PROJENO"), number},
                                {QStringLiteral("PROJEADI"), QStringLiteral("Şantiye ") + number},
                                {QStringLiteral("KULLANICI"), user}});
    }
    [[nodiscard]] QStringList numbers(const QString& company = kCompany)
    {
        // Ordering by the key gives the cards in the order they were stored, so expected lists can
        // be written in that order and a renumbered card keeps its position.
        return test::rowTexts(db, tr,
                              QStringLiteral("select projeno from santiyeler where sirketkodu = :c order by kayitno"),
                              {{QStringLiteral("c"), company}});
    }
};

/// A new card as the window fills it, with the four values the checks name.
columns::RecordValues newCard(SiteBook& book, const QString& number, const QString& owner, const QString& person,
                              const QString& name)
{
    // The key is drawn first because newSite builds the record around it. Nothing is stored here;
    // the caller passes the record to save() with true for a new card.
    columns::RecordValues r = book.newSite(book.nextKey());
    r.set(QStringLiteral("PROJENO"), number);
    r.set(QStringLiteral("PROJESAHIBICARIUNVAN"), owner);
    r.set(QStringLiteral("SANTIYESORUMLUSU"), person);
    r.set(QStringLiteral("PROJEADI"), name);
    return r;
}

}  // namespace

// The window tests give ModuleOpener a shower, a lambda that receives the dialog and drives it
// while open() or a menu action is still running. QVERIFY and QCOMPARE inside such a lambda return
// from the lambda alone and the test function carries on, so values that matter are copied to
// captured variables and compared afterwards.
class TestSites : public QObject {
    Q_OBJECT
private slots:
    void newSite_checks_data();
    void newSite_checks();
    void changedSite_keepsANumberWhileRowsReferToIt_data();
    void changedSite_keepsANumberWhileRowsReferToIt();
    void siteWindow_fromTheMainMenuEntersPicksAndFinds();
    void siteWindow_typingIntoAZeroAmountReplacesIt_data();
    void siteWindow_typingIntoAZeroAmountReplacesIt();
    void siteWindow_typedVatIncludedPriceAndTheReportsOverTheListedCards();
    void siteLists_ownCardsOnlyUnderKendiKaydiniGor();
    void wholeRoad_siteContractStatesAndAnInvoiceOnTheSite();
    void contractSwitches_storedByTheWindowAndTurnedOnInTheParameterWindow();
};

// Qt Test pairs this function with newSite_checks by its name and runs that slot once per row. The
// refusal column states both the expected message and, when empty, that the card must be stored.
void TestSites::newSite_checks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // empty: saved
    // "P-1" is the number the test stores beforehand for the session's company, and the other
    // values are filled in, so the duplicate is the sole ground for refusal.
    QTest::newRow("number of the company") << "P-1"
                                           << "Sahip"
                                           << "Sorumlu"
                                           << "Ad" << SiteBook::kNumberUsed;
    // "P-9" is also taken, but by the second company. Uniqueness holds within one company, so this
    // card must be saved.
    QTest::newRow("number of another company") << "P-9"
                                               << "Sahip"
                                               << "Sorumlu"
                                               << "Ad" << QString();
    // The number is a single space, not an empty string: a blank number has to count as missing.
    QTest::newRow("no number") << " "
                               << "Sahip"
                               << "Sorumlu"
                               << "Ad" << SiteBook::kNoNumber;
    // From here on the number "P-2" is free and exactly one value is empty per row, so the message
    // can be traced to that value. The rows say nothing about which message wins when several
    // values are missing.
    QTest::newRow("no owner") << "P-2"
                              << ""
                              << "Sorumlu"
                              << "Ad" << SiteBook::kNoOwner;
    QTest::newRow("no person in charge") << "P-2"
                                         << "Sahip"
                                         << ""
                                         << "Ad" << SiteBook::kNoResponsible;
    QTest::newRow("no name") << "P-2"
                             << "Sahip"
                             << "Sorumlu"
                             << "" << SiteBook::kNoName;
}

void TestSites::newSite_checks()
{
    QFETCH(QString, number);
    QFETCH(QString, owner);
    QFETCH(QString, person);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Desk d;
    d.site(QStringLiteral("P-1"));
    d.site(QStringLiteral("P-9"), kOther);
    SiteBook book = d.book();
    // The second argument marks the record as a new card;
    // changedSite_keepsANumberWhileRowsReferToIt passes false to change a stored one.
    const shell::RecordOutcome outcome = book.save(newCard(book, number, owner, person, name), true);
    QCOMPARE(outcome.message, refusal);
    QCOMPARE(outcome.done(), refusal.isEmpty());
    // A refusal must leave the table as it was. For the row with "P-9" the company ends with P-1
    // and P-9, while for a refused row it still has P-1 alone. The other company is read
    // separately below, since it holds a "P-9" of its own.
    QCOMPARE(d.numbers(), refusal.isEmpty() ? (QStringList{"P-1", number}) : QStringList{"P-1"});
    QCOMPARE(d.numbers(kOther), QStringList{"P-9"});
}

void TestSites::changedSite_keepsANumberWhileRowsReferToIt_data()
{
    QTest::addColumn<QString>("table");  // empty: no row refers to the card
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("kept");
    // With an empty table name the test inserts no referring row, which gives the plain case: the
    // number may change and the card may be removed.
    QTest::newRow("no rows") << QString() << QString() << kCompany << false;
    // The three referring tables name the site's number differently: PROJENO, SANTIYENO and
    // PROJEKODU. A table that is to hold a number in place needs its own row here with its own
    // column.
    QTest::newRow("a site movement") << "SANTIYEHAREKET"
                                     << "PROJENO" << kCompany << true;
    QTest::newRow("a progress payment") << "HAKEDIS"
                                        << "SANTIYENO" << kCompany << true;
    QTest::newRow("a project stock row") << "PROJEHAREKET"
                                         << "PROJEKODU" << kCompany << true;
    // The same number in a row of the other company refers to that company's site, so it must not
    // hold this card's number.
    QTest::newRow("another company's movement") << "SANTIYEHAREKET"
                                                << "PROJENO" << kOther << false;
}

void TestSites::changedSite_keepsANumberWhileRowsReferToIt()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, company);
    QFETCH(bool, kept);
    Desk d;
    const qint64 key = d.site(QStringLiteral("P-1"));
    d.site(QStringLiteral("P-3"));
    // The link to the card is the text "P-1" together with the company, not the card's key. That
    // is why renumbering a card would leave such rows pointing at nothing.
    if (!table.isEmpty())
        test::insertRow(d.db, table, QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), company}, {column, QStringLiteral("P-1")}}, 77);
    SiteBook book = d.book();
    // The record carries the key and two columns only. A change is expected to succeed without an
    // owner or a person in charge, although a new card is refused for lacking them.
    const auto change = [&](const QString& number, const QString& name) {
        columns::RecordValues r;
        r.key = key;
        r.set(QStringLiteral("PROJENO"), number);
        r.set(QStringLiteral("PROJEADI"), name);
        return book.save(r, false);
    };
    // A number is required and unique in the company whatever refers to it.
    QCOMPARE(change(QString(), QStringLiteral("X")).message, SiteBook::kNoNumber);
    // In the rows with kept set, this change breaks two rules at once: "P-3" belongs to the second
    // card, and rows still refer to "P-1". The expected message is the one for a used number, so
    // that check has to come before the check for referring rows.
    QCOMPARE(change(QStringLiteral("P-3"), QStringLiteral("X")).message, SiteBook::kNumberUsed);
    // The name changes freely; the number only while nothing refers to it.
    QVERIFY(change(QStringLiteral("P-1"), QStringLiteral("Yeni Ad")).done());
    // The name passed is the one already saved just above, so the check of projeadi below holds
    // whether this call is refused or not. With kept set the numbers stay P-1 and P-3; otherwise
    // they become P-2 and P-3.
    const shell::RecordOutcome renumbered = change(QStringLiteral("P-2"), QStringLiteral("Yeni Ad"));
    QCOMPARE(renumbered.message, kept ? SiteBook::kHasRows : QString());
    QCOMPARE(d.numbers(), (QStringList{kept ? "P-1" : "P-2", "P-3"}));
    QCOMPARE(Query::scalar(d.db, d.tr, QStringLiteral("select projeadi from santiyeler where kayitno = :k"),
                           {{QStringLiteral("k"), key}}),
             QVariant(QStringLiteral("Yeni Ad")));
    // Removing follows the same rule.
    const shell::RecordOutcome removed = book.remove(key);
    QCOMPARE(removed.message, kept ? SiteBook::kRemoveHasRows : QString());
    QCOMPARE(d.numbers(), kept ? (QStringList{"P-1", "P-3"}) : QStringList{"P-3"});
}

void TestSites::siteWindow_typingIntoAZeroAmountReplacesIt_data()
{
    QTest::addColumn<bool>("click");  ///< entered by a click; else by the keyboard
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // "Toplam Bedel" showed "0,00"; a click put the cursor after it: "0,00100".
    QTest::newRow("clicked") << true << "100"
                             << "100";
    QTest::newRow("tabbed into") << false << "250,5"
                                 << "250,5";
}

void TestSites::siteWindow_typingIntoAZeroAmountReplacesIt()
{
    QFETCH(bool, click);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Desk d;
    const qint64 key = d.site(QStringLiteral("P-1"));
    // site() does not set the amount, and the test needs a stored zero, which the box shows as
    // "0,00". An unset amount would be a different starting point.
    Query::exec(d.db, d.tr, QStringLiteral("update SANTIYELER set TOPLAMBEDEL = 0 where KAYITNO = :k"),
                {{QStringLiteral("k"), key}});
    d.tr.commitWrites();
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QString before;
    QString after;
    QString other;
    // The shower is installed before open() and runs inside it. If a check in it stops early,
    // after and other stay empty, so the comparisons at the end fail as well.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_santiyeler*>(&dialog);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // Keyboard focus exists only in the active window. Without this wait the hasFocus() check
        // and the typed keys would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The card has to be opened for change first, as it starts out locked against typing.
        QVERIFY(w->btn_degistirClick());
        auto* box = qobject_cast<QLineEdit*>(w->editor("TOPLAMBEDEL"));
        QVERIFY(box);
        before = box->text();
        // The two ways in differ in Qt itself: a line edit selects its text when focus arrives by
        // Tab, while a mouse click just places the cursor. The clicked case therefore needs the
        // window's own handling to have "100" replace "0,00" instead of being inserted into it.
        if (click) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        } else {
            box->setFocus(Qt::TabFocusReason);
        }
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, typed);
        after = box->text();
        // A box with a figure other than zero keeps the cursor where the click put it.
        auto* name = qobject_cast<QLineEdit*>(w->editor("PROJEADI"));
        // The click lands four pixels inside the right edge, beyond the short text, so the cursor
        // goes to its end and "X" is appended. Had the click selected the text, the result would
        // be "X" alone.
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
        QTest::keyClicks(name, QStringLiteral("X"));
        other = name->text();
        // Cancelling ends the change before the window closes, so the typed values are not left
        // pending on an open card.
        QVERIFY(w->btn_iptalClick());
        w->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(before, QStringLiteral("0,00"));
    QCOMPARE(after, shown);
    QCOMPARE(other, QStringLiteral("Şantiye P-1X"));
}

void TestSites::siteWindow_fromTheMainMenuEntersPicksAndFinds()
{
    Desk d;
    d.site(QStringLiteral("P-9"), kOther);
    const qint64 first = d.site(QStringLiteral("P-1"));
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    QAction* item = menu.menuAction(QStringLiteral("[Sektörel]/Proje- Şantiye"));
    QVERIFY(item);

    QStringList shown;
    // The lambda is entered a second time while the first call is still running, because the file
    // window is opened from within the card. The class name is recorded before the early return so
    // that both windows appear in shown, in the order they opened.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        if (shown.size() > 1) return;  // a window the card opened
        auto* w = qobject_cast<Tfrm_santiyeler*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->windowTitle().contains(QStringLiteral("Proje Takip - [ Şantiyeler ]")));
        // Two cards are stored, but "P-9" belongs to the other company, so a count of 2 would mean
        // the list ignores the company.
        QCOMPARE(w->dataset().rowCount(), 1);  // the company's card only
        QVERIFY(w->isRecordLocked());
        const auto box = [w](const char* column) { return qobject_cast<QLineEdit*>(w->editor(column)); };
        QCOMPARE(box("PROJENO")->text(), QStringLiteral("P-1"));
        // The person in charge: its full label on the card, its short heading in the list.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_SANTIYESORUMLUSU"))->text(),
                 QStringLiteral("Proje Sorumlusu"));
        const int responsible = w->dataset().fieldIndex(QStringLiteral("SANTIYESORUMLUSU"));
        // The label and the heading are taken from the same column but must differ, so a change to
        // one text must not be carried over to the other.
        QCOMPARE(w->grid->model()->headerData(responsible, Qt::Horizontal).toString(), QStringLiteral("P.Sorumlusu"));

        // A new card proposes its own key as number; the owner's picker brings the person in charge.
        QVERIFY(w->btn_yeniClick());
        QVERIFY(!box("PROJENO")->text().isEmpty());
        // The proposed number is replaced by one already in use, to provoke the refusal checked a
        // few lines down.
        box("PROJENO")->setText(QStringLiteral("P-1"));
        // The hook stands in for the modal picker, which would otherwise wait for a user. Its
        // three texts are the account's code, its title and the person in charge, and they
        // reappear in that order in the stored row checked at the end.
        w->pickOwner = [] { return std::optional<QStringList>({"C1", "Ayşe Kaya", "Mehmet Usta"}); };
        QVERIFY(w->btn_projesahibiClick());
        QCOMPARE(box("SANTIYESORUMLUSU")->text(), QStringLiteral("Mehmet Usta"));
        box("PROJEADI")->setText(QStringLiteral("Göl Evleri"));
        // The text uses a dot for thousands and a comma for decimals. It is stored as 1250000.5
        // and must come back from the saved card in the same form as typed.
        box("TOPLAMBEDEL")->setText(QStringLiteral("1.250.000,50"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(d.messages.last(), SiteBook::kNumberUsed);
        // After a refusal the card is still a new one and keeps what was typed. Replacing the
        // number alone is enough for the next save to go through.
        QVERIFY(w->isNewRecord());
        box("PROJENO")->setText(QStringLiteral("P-2"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->dataset().rowCount(), 2);
        QCOMPARE(box("TOPLAMBEDEL")->text(), QStringLiteral("1.250.000,50"));

        // "Şantiye Arama" moves the list to the card the project picker hands back.
        w->pickProjectKey = [first] { return std::optional<qint64>(first); };
        QVERIFY(w->btn_santiyearaClick());
        QCOMPARE(box("PROJENO")->text(), QStringLiteral("P-1"));
        // "Dosya Yönetimi": the files of the card, through the program's opener.
        w->btn_dosyaClick();
    });
    item->trigger();
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_santiyeler", "nor::shell::Tfrm_dosyayonetimi"}));
    // The currency and the user were never typed: "TL" and "ali" come from the new record itself.
    // The other columns show what the picker and the boxes delivered.
    QCOMPARE(test::rowTexts(d.db, d.tr,
                            QStringLiteral("select projeno, projeadi, projesahibicarikodu, projesahibicariunvan, "
                                           "santiyesorumlusu, toplambedel, parabirimi, kullanici from santiyeler "
                                           "where sirketkodu = '01' and projeno = 'P-2'")),
             QStringList{"P-2|Göl Evleri|C1|Ayşe Kaya|Mehmet Usta|1250000.5|TL|ali"});

    // Without the right the menu refuses the window.
    test::grantRights(d.db, QStringLiteral("santiye"), std::nullopt);
    // The list is emptied because the shower would add the class name again; if it is still empty
    // after the trigger, no window was shown.
    shown.clear();
    item->trigger();
    QVERIFY(shown.isEmpty());
    QCOMPARE(d.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:santiye)"));
}

void TestSites::siteWindow_typedVatIncludedPriceAndTheReportsOverTheListedCards()
{
    Desk d;
    d.site(QStringLiteral("P-9"), kOther);
    d.site(QStringLiteral("P-1"));
    d.site(QStringLiteral("P-2"));
    // The layouts are copied into the folder given at login. QFile::copy returns false when the
    // source is missing or the target exists, so a wrong layout directory stops the test here and
    // not later at a report.
    for (const QString& layout : {Tfrm_santiyeler::kReport1, Tfrm_santiyeler::kReport2})
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout),
                            QDir(d.folder.path()).filePath(layout)));
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();

    QStringList printed;
    // One shower serves both openings of the window. This flag sends the second opening into the
    // short branch that tests the missing right.
    bool extraRight = true;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_santiyeler*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto box = [w](const char* column) { return qobject_cast<QLineEdit*>(w->editor(column)); };
        // In place of a preview window, the title and the number of rows are noted as one text,
        // such as "ŞANTİYE LİSTESİ|2". The list thus shows which reports ran, in what order and
        // over how many cards.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            printed << print.report.title() + QLatin1Char('|') + QString::number(print.rows->rowCount());
        };
        if (!extraRight) {
            // The chooser needs the extra-operations right; the two site reports do not.
            QVERIFY(!w->RaporlamaClick());
            QCOMPARE(d.messages.last(), shell::refusal::kNotAuthorised);
            QVERIFY(w->SantiyeRaporuClick(2));
            return;
        }
        // "Kdvlı Tutar" is typed with the price and the rate and stored with the card.
        QVERIFY(w->btn_degistirClick());
        // The three figures agree: 1000.50 plus 18 percent, which is 180.09, makes 1180.59. The
        // total is still entered by hand, and the checks below are that it survives the save and
        // reaches the table.
        box("TOPLAMBEDEL")->setText(QStringLiteral("1.000,50"));
        box("KDVORANI")->setText(QStringLiteral("18"));
        box("KDVLITUTARI")->setText(QStringLiteral("1.180,59"));
        // The reports wait while the card is open.
        QVERIFY(!w->SantiyeRaporuClick(1));
        QVERIFY(!w->Rapor1->isEnabled());
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(box("KDVLITUTARI")->text(), QStringLiteral("1.180,59"));
        QVERIFY(w->Rapor1->isEnabled());
        // The two site reports and the chosen layout, each over the company's listed cards.
        QVERIFY(w->SantiyeRaporuClick(1));
        // The first report is called through its method and the second through its menu action, so
        // the wiring of the action is covered too.
        w->SantiyeRaporu2->trigger();
        // The hook answers the layout chooser with the full path of the first layout. That is why
        // the list's title appears again as the third entry in printed.
        w->outputs().chooseReport = [&] {
            w->outputs().selection().setSecilenrapor(QDir(d.folder.path()).filePath(Tfrm_santiyeler::kReport1));
        };
        QVERIFY(w->RaporClick());
    });
    menu.menuAction(QStringLiteral("[Sektörel]/Proje- Şantiye"))->trigger();
    QCOMPARE(printed, (QStringList{"ŞANTİYE LİSTESİ|2", "ŞANTİYE DURUM RAPORU|2", "ŞANTİYE LİSTESİ|2"}));
    QCOMPARE(test::rowTexts(d.db, d.tr,
                            QStringLiteral("select projeno, toplambedel, kdvorani, kdvlitutari from santiyeler where "
                                           "kdvlitutari is not null")),
             QStringList{"P-1|1000.5|18|1180.59"});

    test::grantRights(d.db, QStringLiteral("santiye"), test::rightsWithout({shell::Right::EKISLEMYAP}));
    extraRight = false;
    // The entries of the first opening are dropped, so the single one expected below can only come
    // from the opening with reduced rights.
    printed.clear();
    menu.menuAction(QStringLiteral("[Sektörel]/Proje- Şantiye"))->trigger();
    QCOMPARE(printed, QStringList{"ŞANTİYE DURUM RAPORU|2"});
}

void TestSites::siteLists_ownCardsOnlyUnderKendiKaydiniGor()
{
    Desk d;
    d.site(QStringLiteral("P-1"), kCompany, QStringLiteral("ali"));
    d.site(QStringLiteral("P-2"), kCompany, QStringLiteral("veli"));
    // These rights carry the own-records setting on top of full rights, and full rights win: both
    // cards are listed. With TAMYETKI set to "H" in the copy below, the same setting takes effect
    // and leaves ali's card alone.
    const shell::Rights own = test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    shell::Rights ownWithoutFull = own;
    ownWithoutFull.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    const auto listed = [&](const shell::Rights& rights) {
        Dataset ds(d.db, d.tr);
        d.book(rights).list().openIn(ds);
        // The remaining rows are fetched first, so that the loop over rowCount() covers the whole
        // list.
        ds.fetchAll();
        QStringList out;
        for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, ds.fieldIndex(QStringLiteral("PROJENO"))).toString();
        return out;
    };
    QCOMPARE(listed(shell::Rights::full()), (QStringList{"P-1", "P-2"}));
    QCOMPARE(listed(own), (QStringList{"P-1", "P-2"}));  // full rights see every card
    QCOMPARE(listed(ownWithoutFull), QStringList{"P-1"});

    // The site picker of the posting dialog honours the same row.
    test::grantRights(d.db, QStringLiteral("santiye"), ownWithoutFull);
    shell::PickerQuery query(d.db, d.tr, d.session.ctx, contracts::sitePickerDefinition());
    query.loadRights();
    query.openFirstList();
    QStringList picked;
    for (int i = 0; i < query.list().rowCount(); ++i)
        picked << query.list().value(i, query.list().fieldIndex(QStringLiteral("PROJENO"))).toString();
    QCOMPARE(picked, QStringList{"P-1"});
}

// As a user goes: a site is defined, a contract entered and priced from the
// account card, saved and moved through two states, and an invoice recorded
// against the site through the posting dialog.
void TestSites::wholeRoad_siteContractStatesAndAnInvoiceOnTheSite()
{
    Desk d;
    test::addAccount(d.db, {QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
    // The stock card supplies the figures checked later: a price of 1000 and 18 percent VAT. Its
    // code is written into parameter row 28 below, which ties it to the contract's pricing.
    test::addStock(d.db, {QStringLiteral("TDL"),
                          QStringLiteral("Teknik Tadilat"),
                          kCompany,
                          {{QStringLiteral("SATISFIYATI1"), 1000.0},
                           {QStringLiteral("KDV"), 18.0},
                           {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}}});
    for (const char* module : {"cari", "sozlesme"})
        test::grantRights(d.db, QString::fromLatin1(module), shell::Rights::full());
    // Seeding has to come before the updates that follow. An update that matches no row changes
    // nothing and raises no error, so on an empty table the switches would silently stay unset.
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), contracts::Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    // Rows are matched by their leading number and the dash, so the wording after it may change
    // without breaking the test. Row 46 turns the pricing on, and row 28 takes a stock code where
    // the others take "E" or "H".
    for (const auto& [row, value] : {std::pair{"19-", "E"}, {"20-", "H"}, {"28-", "TDL"}, {"46-", "E"}})
        Query::exec(
            d.db, d.tr,
            QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'sozlesme' and "
                           "PARAMETREADI starting with :n"),
            {{QStringLiteral("v"), QString::fromLatin1(value)}, {QStringLiteral("n"), QString::fromLatin1(row)}});
    d.tr.commitWrites();
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    qint64 contractKey = 0;
    // One shower drives three kinds of window, told apart by their type. The contract window is
    // not opened by the test directly: the account card opens it, so its branch runs nested inside
    // the account card's branch.
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* sites = qobject_cast<Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(sites->btn_yeniClick());
            qobject_cast<QLineEdit*>(sites->editor("PROJENO"))->setText(QStringLiteral("GÖL-1"));
            qobject_cast<QLineEdit*>(sites->editor("PROJEADI"))->setText(QStringLiteral("Göl Evleri"));
            sites->pickOwner = [] { return std::optional<QStringList>({"C1", "Ayşe Kaya", "Mehmet"}); };
            QVERIFY(sites->btn_projesahibiClick());
            // The messages shown so far are printed if the save fails, so the reason for the
            // refusal appears in the test log.
            QVERIFY2(sites->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        } else if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&dialog)) {
            // The account has to be the current row before the action is triggered, because the
            // contract is entered for that account. The call returns after the contract branch
            // below has finished and closed its window.
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            card->Sozlesmeler1->trigger();
        } else if (auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog)) {
            QVERIFY(w->btn_yeniClick());
            // A column's editor may be a line edit or a combo box. Both casts are tried and the
            // one that fits sets the value, which lets one helper serve the date, the switches and
            // the amount.
            const auto set = [w](const char* column, const QString& value) {
                QWidget* e = w->editor(QString::fromLatin1(column));
                if (auto* line = qobject_cast<QLineEdit*>(e)) line->setText(value);
                if (auto* box = qobject_cast<QComboBox*>(e)) box->setCurrentText(value);
            };
            set("SOZLESMETARIHI", QStringLiteral("12.05.2026"));
            set("CHATMA", QStringLiteral("E"));
            set("TADILAT", QStringLiteral("E"));
            set("PESINAT", QStringLiteral("180"));
            QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
            // No pricing line is entered here; the single line has to come from the save itself.
            QCOMPARE(w->tbl_ucretlendirme->rowCount(), 1);
            // The list reopened by the save still shows the whole state.
            const int state = static_cast<int>(contracts::ContractBook::gridColumns().indexOf(QStringLiteral("SONUC")));
            QVERIFY(w->grid->columnWidth(state) >
                    w->grid->fontMetrics().horizontalAdvance(QStringLiteral("09 MÜŞTERİDEN EKS")));
            // The key is taken after the save and kept outside the lambda, because the cash
            // entry's document number is built from it.
            contractKey = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
            // The two quick steps are checked later through their combined result: both flags are
            // "E" and the state reads "04 PROJE ONAYDA".
            QVERIFY(w->quickStep(QStringLiteral("Rolevesi Alındı")));
            QVERIFY(w->quickStep(QStringLiteral("Projesi Çizildi")));
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // The key stays 0 if the contract branch was never reached or stopped early, so this guards
    // the checks that follow.
    QVERIFY(contractKey > 0);
    // The price the line gives (1000 and 18 % VAT) is charged; the down payment is paid in cash.
    QCOMPARE(test::rowTexts(d.db, d.tr,
                            QStringLiteral("select carikod, islemturu, aciklama, borc, alacak from cari_hareket where "
                                           "evrakcinsi = 'SZLSM' order by borc")),
             (QStringList{"C1|Nakit|Sözleşme Peşinatı|0|180", "C1|C.Hareket|Sözleşme Bedeli|1180|0"}));
    QCOMPARE(test::rowTexts(d.db, d.tr,
                            QStringLiteral("select evrakno, islemturu, tutar from kasa where evrakturu = 'SZLSM'")),
             QStringList{QStringLiteral("Söz %1|Gelir|180").arg(contractKey)});
    QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select rolevedurumu, projecizildimi, sonuc from sozlesme")),
             QStringList{"E|E|04 PROJE ONAYDA"});

    // An invoice of the customer recorded against the new site: the dialog's picker lists it.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (picker && picker->list().locate(QStringLiteral("PROJENO"), QStringLiteral("GÖL-1"))) picker->OKBtnClick();
    });
    contracts::Tfrm_santiye_kaydi site(d.session, d.messages);
    // The inputs are filled before FormShow(), as a caller of the dialog would do. They hold the
    // customer and the invoice but no site: the project number and name in the stored row must
    // come from the card chosen in the picker.
    site.inputs.santiye_carikod = QStringLiteral("C1");
    site.inputs.santiye_cariunvan = QStringLiteral("Ayşe Kaya");
    site.inputs.santiye_evrakno = QStringLiteral("F-1");
    site.inputs.santiye_islemturu = QStringLiteral("Fatura");
    site.inputs.santiye_alacak = 1180;
    site.inputs.santiye_evrakkayitno = QStringLiteral("9");
    site.inputs.santiye_evrakcinsi = QStringLiteral("FTR");
    site.inputs.santiye_evrakturu = QStringLiteral("SATIŞ FATURASI");
    site.FormShow();
    QVERIFY(site.OKBtnClick());
    QCOMPARE(test::rowTexts(d.db, d.tr,
                            QStringLiteral("select projeno, projeadi, evrakcinsi, evrakno, alacak, evrakturu from "
                                           "santiyehareket")),
             QStringList{"GÖL-1|Göl Evleri|FTR|F-1|1180|SATIŞ FATURASI"});
}

// On a new database the contract window stores its 57 parameter rows with
// "Ekran Parametrelerini Yükle"; the parameter window then switches the
// pricing on (row 46) and the main menu's contract items (menu row 18),
// and each takes effect the next time its window opens.
void TestSites::contractSwitches_storedByTheWindowAndTurnedOnInTheParameterWindow()
{
    Desk d;
    for (const char* module : {"sozlesme", "parametreler"})
        test::grantRights(d.db, QString::fromLatin1(module), shell::Rights::full());
    // A new database starts with the main menu's rows, and none of the contract's.
    RecordedMessages silent;
    QVERIFY(
        shell::WindowParameters(d.db, d.tr).seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), silent));
    d.tr.commitWrites();
    // Sorting by the key keeps the order in which the rows were stored, so a parameter's number is
    // its index plus one: value(45) is the row that starts with "46-". The company 'SISTEM' is
    // fixed in the query because the rows are stored under it and not under the session's company.
    const auto rows = [&d](const char* window) {
        return test::rowTexts(d.db, d.tr,
                              QStringLiteral("select PARAMETREADI, PARAMETREDEGERI from FORMPAREMETRELERI where "
                                             "FORMADI = :f and SIRKETKODU = 'SISTEM' order by KAYITNO"),
                              {{QStringLiteral("f"), QString::fromLatin1(window)}});
    };
    QVERIFY(rows("sozlesme").isEmpty());

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Three states are needed: no value means the contract window was not shown at all, while
    // false and true say whether its pricing box was hidden.
    std::optional<bool> pricingShown;
    int linesInView = 0;
    bool seed = true;
    // A key joins the window's name and the parameter's name with a slash.
    // "sozlesme/46-Ücretlendirme" is split into "sozlesme" for the screen box and
    // "46-Ücretlendirme" for the row to find.
    QMap<QString, QString> switches;  // parameter row → the value typed in the parameter window
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog)) {
            // isHidden() reports the box's own setting. isVisible() would also be false while the
            // box sits on a tab page that is not in front, which says nothing about the switch.
            pricingShown = !w->box_ucretlendirme->isHidden();
            // The state column shows a whole state, not its first words.
            const int state = static_cast<int>(contracts::ContractBook::gridColumns().indexOf(QStringLiteral("SONUC")));
            QVERIFY(w->grid->columnWidth(state) >
                    w->grid->fontMetrics().horizontalAdvance(QStringLiteral("09 MÜŞTERİDEN EKS")));
            if (*pricingShown) {
                // The lines take the page's free height: at its size the window shows several at once.
                QWidget* page = w->box_ucretlendirme;
                // QTabWidget keeps its pages in an inner QStackedWidget. The loop climbs from the
                // box to the widget directly below that stack, which is the page; the stack's
                // parent is then the tab widget, and setCurrentWidget() accepts just such a page.
                while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
                    page = page->parentWidget();
                qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())->setCurrentWidget(page);
                // The page gets its size when pending layout events are handled, so the height may
                // not be measured before this.
                QCoreApplication::processEvents();
                // Whole rows are counted, because the integer division drops a partly visible one:
                // 130 pixels with rows of 30 would count as 4.
                linesInView = w->tbl_ucretlendirme->viewport()->height() /
                              w->tbl_ucretlendirme->verticalHeader()->defaultSectionSize();
            }
            if (seed) {
                QAction* load = nullptr;
                // The action is looked up by its text, so renaming the menu entry makes the check
                // after the loop fail.
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) load = a;
                QVERIFY(load);
                load->trigger();
            }
        } else if (auto* w = qobject_cast<admin::Tfrm_formparametreleri*>(&dialog)) {
            // QMap iterates in key order, so the menu's row is changed before the contract's. The
            // list is loaded anew for each entry, since locate() searches the rows of the screen
            // chosen last.
            for (auto it = switches.cbegin(); it != switches.cend(); ++it) {
                w->cmb_ekran->setCurrentText(it.key().section(QLatin1Char('/'), 0, 0));
                QVERIFY(w->btn_listeleClick());
                QVERIFY(w->dataset().locate(QStringLiteral("PARAMETREADI"), it.key().section(QLatin1Char('/'), 1)));
                QVERIFY(w->btn_degistirClick());
                w->edt_deger->setText(it.value());
                QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
            }
        }
        dialog.close();
    });
    const auto openContracts = [&] {
        QCOMPARE(opener.open(shell::WindowRequest::to(shell::ContractWindowRequest::kWindowClass)),
                 shell::ModuleOpener::Outcome::Opened);
    };
    // The first opening finds no stored rows: pricingShown is noted before the load action runs,
    // and the same opening then stores the defaults.
    openContracts();
    QCOMPARE(pricingShown, std::optional<bool>(false));
    const QStringList stored = rows("sozlesme");
    QCOMPARE(stored.size(), 57);
    // value() yields an empty string for an index out of range, so a short list ends in a failed
    // comparison and not in a crash.
    QCOMPARE(stored.value(22), QStringLiteral("23-Her Kayıtta Bakiye hesapla|H"));
    QCOMPARE(stored.value(45), QStringLiteral("46-Ücretlendirme|H"));
    QCOMPARE(stored.value(10), QStringLiteral("11-Sayac Durumu|İgdaş"));

    // The main menu hides the contract items until its row 18 is "1".
    const auto contractItemShown = [&] {
        shell::Tfrm_menu menu(d.session, opener, d.messages);
        menu.FormShow();
        return menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->isVisible();
    };
    QVERIFY(!contractItemShown());

    switches = {{QStringLiteral("sozlesme/46-Ücretlendirme"), QStringLiteral("E")},
                {QStringLiteral("menu/18-Sözleşme butonunu göster"), QStringLiteral("1")}};
    QCOMPARE(opener.open(QStringLiteral("Sistem/Ekran Parametleri")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(rows("sozlesme").value(45), QStringLiteral("46-Ücretlendirme|E"));
    // The count is unchanged, so saving in the parameter window altered the existing row and did
    // not add another.
    QCOMPARE(rows("sozlesme").size(), 57);
    // The second opening should show the effect of the stored switches, so it does not trigger the
    // load action again.
    seed = false;
    openContracts();
    QCOMPARE(pricingShown, std::optional<bool>(true));
    QVERIFY2(linesInView >= 4, qPrintable(QString::number(linesInView)));
    QVERIFY(contractItemShown());

    // Shown, the item still passes the contract's gate: without the right it names the module.
    test::grantRights(d.db, QStringLiteral("sozlesme"), test::rightsWithout({shell::Right::FORMGIRISI}));
    d.tr.commitWrites();
    // Clearing the value makes the check below meaningful: !pricingShown tests for no value at
    // all, not for false, and so proves that the contract window was never shown.
    pricingShown.reset();
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->trigger();
    QVERIFY(!pricingShown);
    QCOMPARE(d.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:sozlesme)"));
}

}  // namespace tst_sites

// TestSites is declared in a .cpp file, so the code moc generates for it has to be included at the
// end; without it the class's meta-object would be undefined at link time.
NORELSA_TEST_MAIN(tst_sites, TestSites)

#include "tst_sites.moc"
