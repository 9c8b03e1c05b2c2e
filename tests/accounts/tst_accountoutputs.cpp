// What the account windows hand out and what they do before the ledger
// opens: the statement mail of the ledger window with the window's own mail
// settings, the Excel exports of the ledger and report windows, the report
// chooser over the program folder's layouts, the account list prints, and
// the dates the card gives an account's undated rows before its ledger lists
// them.

#include "accountreports.h"
#include "accountwindows.h"
#include "auditlog.h"
#include "cari_hareket.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "exportdialog.h"
#include "filedialogs.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "ledgerdatefill.h"
#include "ledgerwindowparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "reportchooserwindow.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "sheetreader.h"
#include "smtplistener.h"
#include "statementmail.h"
#include "statementprints.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_rehberrapor.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace tst_accountoutputs {

using namespace nor;
using namespace nor::accounts;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::SmtpListener;
using nor::test::TestDatabase;

namespace {

// Cards and movements go to this company unless a test names another. Rows stored under kOther act
// as probes: they carry the same kind of data, and a test fails when one of them turns up in a
// list, a workbook or a print.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QString kUser = QStringLiteral("mehmet");

// Midnight of today moved by the offset, so day(-3) is three days back and day(5) five days ahead.
// Test rows are dated relative to the day of the run and never by fixed dates, and the zero time
// keeps them comparable as plain days.
QDateTime day(int offset)
{
    return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0));
}

using test::fullWith;

/// The rows a statement gives, cells joined by "|", NULL as <null>, dates as ISO days.
QStringList rows(Database& db, const QString& sql, const QVariantHash& params = {})
{
    // Reads in the default transaction, the one the fixture also writes through. To prove that
    // something was really committed, a test has to read over a second connection instead.
    return test::rowTexts(db, db.defaultTransaction(), sql, params, test::CellText::Days);
}

/// A workbook's first sheet, a row per line, cells joined by "|" (numbers as written, two decimals).
QStringList sheet(const QString& path)
{
    QStringList out;
    for (const QVariantList& row : SheetReader::readFirstSheet(path, 1000, 40)) {
        // Empty cells at the end of a row are dropped, while those before a filled cell stay and
        // keep the columns in place. Cells 2.00, empty, 7.00, empty therefore read as
        // "2.00||7.00", which is why an expected footer can hold a run of bars but never ends in
        // one.
        QStringList cells;
        // A number cell always gets two decimals, so 100 reads as "100.00" and 30.25 as "30.25".
        // Text cells are taken as they are.
        for (const QVariant& v : row)
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Finds a command by its exact caption anywhere below the window. An action that only opens a
// submenu can carry the same caption as a command, so such actions are passed over. The result is
// nullptr when nothing matches.
QAction* actionOf(QWidget& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text && !a->menu()) return a;
    return nullptr;
}

/// Answers the next modal file dialog with a file name, as a user would.
void answerFileDialog(QObject* context, const QString& path, QString* opened)
{
    // The command under test blocks in the modal dialog's own event loop, so the answer has to be
    // queued before the command is triggered; the zero timer then fires inside that loop. The
    // timer dies with the context object, and the string behind the opened pointer must live until
    // the timer has run.
    QTimer::singleShot(0, context, [path, opened] {
        // With no modal window up the callback leaves the opened string untouched. Tests of a
        // refused command rely on this: an empty string means that no dialog was shown.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        *opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            test::answerFileDialog(files, path);
        } else {
            // Some other modal window came up. Closing it lets the blocked command return, so the
            // test does not hang, and the class name recorded above makes the caller's comparison
            // with QFileDialog fail with a telling value.
            modal->close();
        }
    });
}

/// Answers the next report chooser: records what it lists and chooses `name` (none when empty).
void answerChooser(QObject* context, const QString& name, QStringList* listed)
{
    // Works like the file dialog helper: it is queued before the command and runs inside the
    // chooser's event loop. One call answers one chooser, so a test that opens the chooser again
    // has to call this again first.
    QTimer::singleShot(0, context, [name, listed] {
        // Any other modal window, or none, ends the callback with the list untouched, so an empty
        // list after the command tells that no report chooser appeared.
        auto* chooser = qobject_cast<Tfrm_freeMainForm*>(QApplication::activeModalWidget());
        if (!chooser) return;
        // A report is listed by its title and stands for its file.
        for (QListWidget* list : chooser->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) {
                // The tests compare file names, so an entry's stored file is preferred. The
                // visible text is used only for entries that carry no file.
                const QVariant file = list->item(i)->data(Qt::UserRole);
                *listed << (file.isValid() ? file.toString() : list->item(i)->text());
            }
        // An empty name plays the user who closes the chooser without picking. The entries were
        // recorded above, so the test can still tell that the chooser had opened.
        if (name.isEmpty()) {
            chooser->close();
            return;
        }
        // The entry has to be selected before secClick(), which takes the selection as it stands.
        chooser->selectItem(name);
        chooser->secClick();
    });
}

/// What a preview was given: the report's title and the rows it reads.
struct Printed {
    QString title;
    QString file;  ///< the layout printed
    // Stays -1 when the print came without a row set, which keeps that case apart from a row set
    // with no rows.
    qint64 rows = -1;
    QStringList texts;
};

// Turns a print into plain values while the preview callback still holds it: the callback gets the
// print by reference, so a test keeps this copy and not the print. It reads all rows, prepares the
// report and gathers the text items page by page, so the order of the texts follows the order on
// the pages.
Printed printed(shell::LayoutPrint& print)
{
    Printed p;
    p.title = print.report.title();
    p.file = QFileInfo(print.report.fileName()).fileName();
    if (print.rows) {
        // Fetching everything first makes the count cover the whole result and not just the rows
        // read so far.
        print.rows->fetchAll();
        p.rows = print.rows->rowCount();
    }
    auto doc = print.report.prepare();
    // Pages are numbered from 1, so the loop runs up to and including the page count. The total is
    // read before the loop because finalText() needs it for items on every page.
    const int pages = doc->pageCount();
    for (int page = 1; page <= pages; ++page)
        for (const ReportItem& item : doc->page(page)->items)
            if (item.kind == ReportItem::Kind::Text) p.texts << item.finalText(pages);
    return p;
}

/// A database, a program folder holding the shipped layouts, a session and its messages.
struct Fixture {
    // The order of these members matters. They are built from top to bottom: the session needs the
    // database and, through login(), the path of the temporary program folder, and the opener
    // needs the session and the messages. They are destroyed in reverse, so nothing outlives what
    // it refers to. Moving the session above the folder would read a path that does not exist yet.
    TestDatabase t;
    QTemporaryDir program;
    shell::Session session{t.db(), login()};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    // The account windows are registered once per fixture, so that the card and the report window
    // can open others through the opener.
    Fixture() { registerAccountWindows(opener); }

    Database& db() { return t.db(); }
    Transaction& tr() { return t.db().defaultTransaction(); }

    // Points the session at the fixture's own folder, so layouts and the log are looked up there
    // and not in an installed program. The folder starts empty; a test that prints calls
    // installLayouts() first.
    shell::LoginContext login() const { return test::login(kUser, program.path()); }

    /// The layouts as the program folder holds them.
    void installLayouts()
    {
        // The directory is set at build time. The layouts are copied, so a test works on its own
        // files and leaves the shipped ones alone.
        const QDir from(QStringLiteral(NORELSA_LAYOUTS_DIR));
        // A failed QVERIFY in a helper marks the test as failed but returns only from the helper;
        // the calling test runs on.
        for (const QString& name : from.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
            QVERIFY(QFile::copy(from.filePath(name), QDir(program.path()).filePath(name)));
    }

    void addCard(const QString& code, const QString& company = kCompany, const QVariantHash& extra = {})
    {
        // Columns every test card gets. The extra columns are inserted afterwards and replace a
        // default of the same name, so a test that passes only "il" keeps TL, while one that
        // passes "hesapparabirimi" sets its own currency. Keys must be spelled alike, in lower
        // case, for that replacement to work.
        QVariantHash columns{{QStringLiteral("kayitturu"), QStringLiteral("CARİ")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        columns.insert(extra);
        test::addAccount(db(), {code, {}, company, columns});
    }

    /// A ledger row; an invalid date is stored as NULL.
    qint64 addMovement(const QString& code, double borc, double alacak, const QDateTime& date, const QDateTime& due,
                       const QString& company = kCompany, const QString& kind = QStringLiteral("C.Hareket"))
    {
        // The key comes from the ledger's generator and rises with each call, so ordering by
        // kayitno gives the order in which a test added its rows. It also goes into the document
        // number and the description, and it is returned so that a test can locate the row later.
        const qint64 key = db().genId(tr(), QStringLiteral("AUTOINCCARIHAREKET"));
        Query::exec(db(), tr(),
                    QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, cariunvan, evrakno, "
                                   "islemtarihi, vadetarihi, islemturu, aciklama, borc, alacak, parabirimi, kullanici) "
                                   "values (:k, :s, :c, :u, :n, :t, :v, :i, :a, :b, :l, 'TL', :user)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), code},
                     {QStringLiteral("u"), QStringLiteral("Ünvan ") + code},
                     {QStringLiteral("n"), QStringLiteral("E-%1").arg(key)},
                     {QStringLiteral("t"), date.isValid() ? QVariant(date) : QVariant()},
                     {QStringLiteral("v"), due.isValid() ? QVariant(due) : QVariant()},
                     {QStringLiteral("i"), kind},
                     {QStringLiteral("a"), QStringLiteral("Satır %1").arg(key)},
                     {QStringLiteral("b"), borc},
                     {QStringLiteral("l"), alacak},
                     {QStringLiteral("user"), kUser}});
        // Each row is committed at once. A later rollback, such as the one in the test of the date
        // fill that fails halfway, then takes back only the work under test, and other connections
        // can see the row.
        tr().commitWrites();
        return key;
    }

    /// The user's rights row of a module; none when `rights` is nullopt.
    void grant(const QString& module, const std::optional<Rights>& rights) { test::grantRights(db(), module, rights); }

    /// The ledger window's parameter rows; the mail settings (6 to 9) as given.
    void seedLedgerParameters(const QStringList& mail = {})
    {
        QList<shell::ParameterDef> defs = LedgerWindowSettings::definitions();
        // The list holds sender name, server, address and password in that order and fills defs[5]
        // to defs[8]; mail[1], the server, lands in defs[6]. The values go into the hint because
        // that is the text from which the window takes its mail settings. Entries past the fourth
        // are ignored, and with an empty list the hints keep the placeholder text of the
        // definitions.
        for (int i = 0; i < mail.size() && i < 4; ++i) defs[5 + i].hint = mail[i];
        defs[10].defaultValue = QStringLiteral("H");  // no consistency messages at show
        // Seeding reports to its own recorder, so its messages do not mix with those the test is
        // going to compare.
        RecordedMessages quiet;
        shell::WindowParameters(db(), tr()).seed(LedgerWindowSettings::kWindowKey, defs, quiet);
    }

    // Builds the ledger window the way the opener would, but without showing it. Rights and
    // parameters have to be stored before this call, since the window reads its state on
    // FormShow(). The caller owns the window; it refers to the fixture's session and messages, so
    // the fixture must be declared before it and thus outlive it.
    std::unique_ptr<Tfrm_cari_hareket> ledger(const QString& code)
    {
        auto w = std::make_unique<Tfrm_cari_hareket>(session, messages);
        // An empty shower keeps windows opened from this ledger off the screen, where a modal one
        // would block the test.
        opener.setShower([](QDialog&) {});
        wireLedgerWindow(*w, opener);
        // The inputs have to be set before FormShow(), which lists the ledger of the account named
        // here.
        w->inputs = {code, QStringLiteral("Ünvan ") + code, QStringLiteral("TL")};
        w->FormShow();
        return w;
    }
};

}  // namespace

// Checks the account windows from the outside: a test stores rows and rights, replaces the hooks
// that would reach a user or another program, triggers a command and compares messages, files and
// printed texts. Each test builds its own fixture, so no test depends on another having run. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestAccountOutputs : public QObject {
    Q_OBJECT
private slots:
    // Statement mail of the ledger window.
    void ledgerMail_sendsTheListWithTheWindowsMailSettings();
    void ledgerMail_seededPlaceholdersAreNoSettings_data();
    void ledgerMail_seededPlaceholdersAreNoSettings();
    void ledgerMail_rejectedLoginIsNoSuccessAndShowsNoPassword();

    // Exports.
    void excelExport_writesTheGridRows_data();
    void excelExport_writesTheGridRows();
    void excelExport_ledgerRefusedWithoutVeriver();
    void newWorkbook_holdsEveryFieldOfTheRows_data();
    void newWorkbook_holdsEveryFieldOfTheRows();

    // Report chooser and prints.
    void reportChooser_listsTheNamedLayoutsAndPrintsTheChoice_data();
    void reportChooser_listsTheNamedLayoutsAndPrintsTheChoice();
    void ledgerRaporlama_afterDekontBasPrintsTheReceiptRow();
    void raporlama_refusedWithoutReportRight_data();
    void raporlama_refusedWithoutReportRight();
    void accountReports_layoutsPrintTheListedCards_data();
    void accountReports_layoutsPrintTheListedCards();
    void accountReports_groupReportByTheOrderColumn();
    void accountReports_labelsAndAccountMovementReport();
    void cardStatement_printsTheCardsLedgerWithoutReportRight();

    // Dates filled before the ledger opens.
    void dateFill_fillsOnlyTheAccountsEmptyDates();
    void dateFillFailingHalfway_leavesNoDateFilled();
    void cardLedger_undatedRowsGetTodayOnlyPastTheGate_data();
    void cardLedger_undatedRowsGetTodayOnlyPastTheGate();

    // Openers.
    void cardMovementReports_orderByTransactionDateTakesEffect();
    void accountReports_doubleClickOpensTheLedgerOfTheRow();

    // Field and criteria aids, list grids.
    void cardFieldTools_contactOnlyWhileOpenAndMailToTheAddress();
    void cardExcel_writesTheCardListOnlyWithVeriver_data();
    void cardExcel_writesTheCardListOnlyWithVeriver();
    void reportCriteria_pickersFillTheBoxes_data();
    void reportCriteria_pickersFillTheBoxes();
    void accountList_footerSumsAndSideColours();
};

// ---- statement mail ----------------------------------------------------------

void TestAccountOutputs::ledgerMail_sendsTheListWithTheWindowsMailSettings()
{
    Fixture f;
    // An empty log is placed in the program folder before anything is sent. It is read back at the
    // end, where it must name the recipient and must not hold the password.
    QFile log(QDir(f.program.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    f.addCard(QStringLiteral("C1"), kCompany, {{QStringLiteral("e_mail"), QStringLiteral("cari@example.com")}});
    f.addMovement(QStringLiteral("C1"), 1234.5, 0, day(-3), day(-3));
    f.addMovement(QStringLiteral("C1"), 0, 200, day(-1), day(5));
    // A row of another account with an amount that occurs nowhere else, so finding 999,00 in the
    // mail would mean that the list was not limited to C1.
    f.addMovement(QStringLiteral("C2"), 999, 0, day(-1), day(-1));
    SmtpListener server;
    // The listener's own address is stored as the window's mail server, so the mail goes through
    // the real sending code and still stays on this machine.
    f.seedLedgerParameters({QStringLiteral("Norvik Muhasebe"), server.host(), QStringLiteral("muhasebe@example.com"),
                            QStringLiteral("parola-77")});
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    auto w = f.ledger(QStringLiteral("C1"));
    // click() and trigger() do nothing on a disabled control. Checking the state first makes a
    // disabled command fail here and not as a confusing absence of mail.
    QVERIFY(w->BitBtn11->isEnabled());
    QVERIFY(w->MailGonder1->isEnabled());
    f.messages.shown.clear();

    w->BitBtn11->click();
    // The listener has to be finished before its recorded messages, commands and login are read.
    server.finish();

    QCOMPARE(f.messages.shown, QStringList{StatementMail::kSent});
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(server.authUser, QStringLiteral("muhasebe@example.com"));
    QCOMPARE(server.authPassword, QStringLiteral("parola-77"));
    QVERIFY(server.commands.contains(QStringLiteral("MAIL FROM:<muhasebe@example.com>")));
    QVERIFY(server.commands.contains(QStringLiteral("RCPT TO:<cari@example.com>")));
    QByteArray msg = server.messages.first();
    // The message has several parts, and only the HTML one is checked. Its body starts after the
    // first blank line that follows its type header, hence the step of four bytes over the two
    // line ends.
    const qsizetype html = msg.indexOf("Content-Type: text/html");
    QVERIFY(html > 0);
    QByteArray body = msg.mid(msg.indexOf("\r\n\r\n", html) + 4);
    // The body is quoted-printable. Soft line breaks go first, because the decoder below would
    // otherwise take their "=" for the start of an escaped byte.
    body.replace("=\r\n", "");
    QByteArray decoded;
    // An "=" followed by two hex digits stands for one byte; the extra step of two plus the loop's
    // own step passes all three characters. Text is formed only after the whole body is decoded,
    // since one letter can span two escapes: "=C4=B0" gives the two bytes of "İ" in UTF-8.
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '=' && i + 2 < body.size()) {
            decoded += static_cast<char>(body.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            decoded += body[i];
        }
    }
    const QString text = QString::fromUtf8(decoded);
    // The listed rows of the account and the balance under the grid; no other account's row.
    QVERIFY2(text.contains(QStringLiteral("[ 1.234,50 ] -------- [ 0,00 ]")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("[ 0,00 ] -------- [ 200,00 ]")));
    QVERIFY(!text.contains(QStringLiteral("999,00")));
    // Debit 1234.50 less credit 200.00 leaves 1034.50 on the debit side, so the balance line ends
    // in "Borc".
    QVERIFY(text.contains(QStringLiteral("<h5> BAKİYE           : 1.034,50  Borc</h5>")));
    QVERIFY(text.contains(QStringLiteral("<h5>Norvik Muhasebe</h5>")));
    // The password is sent to the server only: not in the log, not in any message.
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray line = log.readAll();
    QVERIFY(line.contains("cari@example.com"));
    QVERIFY(!line.contains("parola-77"));
    QVERIFY(!f.messages.shown.join(QLatin1Char(' ')).contains(QStringLiteral("parola-77")));
}

// Lists the cases in which no mail may go out, each with the one message expected. The first three
// lack usable settings in different ways; the last has complete settings, so only the right
// NETUYGULAMA can cause its refusal.
void TestAccountOutputs::ledgerMail_seededPlaceholdersAreNoSettings_data()
{
    QTest::addColumn<bool>("seed");
    QTest::addColumn<QStringList>("mail");
    QTest::addColumn<QString>("netuygulama");
    QTest::addColumn<QString>("message");
    // Seeding writes "Değeri Acıklamaya Gi" where the values belong: taken as
    // a server and an address, the mail went out to a host of that name.
    QTest::newRow("seeded placeholders") << true << QStringList() << "E" << StatementMail::kSettingsMissing;
    // Without any parameter rows the outcome has to be the same as with placeholders: a message
    // about the settings and no attempt to send.
    QTest::newRow("no parameter rows") << false << QStringList() << "E" << StatementMail::kSettingsMissing;
    QTest::newRow("password not set") << true << QStringList{"Norvik", "127.0.0.1:9", "a@example.com", QString()} << "E"
                                      << StatementMail::kSettingsMissing;
    QTest::newRow("without NETUYGULAMA") << true << QStringList{"Norvik", "127.0.0.1:9", "a@example.com", "p"} << "H"
                                         << shell::refusal::kNotAuthorised;
}

void TestAccountOutputs::ledgerMail_seededPlaceholdersAreNoSettings()
{
    QFETCH(bool, seed);
    QFETCH(QStringList, mail);
    QFETCH(QString, netuygulama);
    QFETCH(QString, message);
    Fixture f;
    f.addCard(QStringLiteral("C1"), kCompany, {{QStringLiteral("e_mail"), QStringLiteral("cari@example.com")}});
    f.addMovement(QStringLiteral("C1"), 10, 0, day(0), day(0));
    // With an empty mail list the parameter rows exist but still hold the placeholders; without
    // seeding there are no rows at all. Both paths lead to the same check in the window.
    if (seed) f.seedLedgerParameters(mail);
    f.grant(QStringLiteral("cari hareket"), fullWith(Right::NETUYGULAMA, netuygulama));
    auto w = f.ledger(QStringLiteral("C1"));
    f.messages.shown.clear();

    w->MailGonder1->trigger();

    // Refused before any connection is tried (there is no server to answer one).
    QCOMPARE(f.messages.shown, QStringList{message});
}

// The server turns the login down, so the listener must end up with no message. The window must
// show exactly one message, which is neither the success text nor one that repeats the password.
// The exact wording is left open.
void TestAccountOutputs::ledgerMail_rejectedLoginIsNoSuccessAndShowsNoPassword()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"), kCompany, {{QStringLiteral("e_mail"), QStringLiteral("cari@example.com")}});
    f.addMovement(QStringLiteral("C1"), 10, 0, day(0), day(0));
    SmtpListener server(SmtpListener::Options{false, true});
    f.seedLedgerParameters(
        {QStringLiteral("Norvik"), server.host(), QStringLiteral("a@example.com"), QStringLiteral("gizli-parola")});
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    auto w = f.ledger(QStringLiteral("C1"));
    f.messages.shown.clear();

    w->MailGonder1->trigger();
    server.finish();

    QCOMPARE(server.messages.size(), 0);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.last() != StatementMail::kSent);
    QVERIFY(!f.messages.last().contains(QStringLiteral("gizli-parola")));
}

// ---- exports -----------------------------------------------------------------

enum class Window { Ledger, MovementReports, AccountReports };

}  // namespace tst_accountoutputs

// The macro has to stand at global scope, so the namespace is closed before it and opened again
// after it. It also has to come before the first use of the enum as a test column.
Q_DECLARE_METATYPE(tst_accountoutputs::Window)

namespace tst_accountoutputs {

// The first expected entry is the start of the caption row, and each further entry lists cells
// that the data row at the same place must contain. The number of entries therefore also fixes the
// number of rows in the workbook.
void TestAccountOutputs::excelExport_writesTheGridRows_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected");  ///< the captions row's start, then cells each data row holds
    // The movement list's due dates lie two days and one day back, so their average is today's
    // date serial less 1.5: a serial of 45000 gives 44998.50. Debit 100 and credit 30.25 are
    // summed in separate columns. The date is worked out when the row is built, as a fixed number
    // would hold for one day only.
    QTest::addColumn<QString>("footer");        ///< the footer summaries as written; empty: none
    QTest::newRow("ledger window") << Window::Ledger << "Excele Aktar"
                                   << QStringList{"ISLEM TARIHI|ISLEM TURU|EVRAK NO", "C.Hareket|E-", "C.Hareket|E-"}
                                   << QString();
    // Count of dates and keys, the average due date (a date serial), the sums of debit and credit.
    QTest::newRow("movement reports") << Window::MovementReports << "Excele Aktar"
                                      << QStringList{"Kayıt No|İşlem Tarihi|İşlem Türü|Cari Kod", "C.Hareket|C1",
                                                     "C.Hareket|C1"}
                                      << QStringLiteral("2.00|2.00|||||%1|100.00|30.25")
                                             .arg(QString::number(
                                                 QDate(1899, 12, 30).daysTo(QDate::currentDate()) - 1.5, 'f', 2));
    // The footer of the account list counts the two cards of the company. The empty cells after
    // the count are dropped by the sheet helper, so only "2.00" is left.
    QTest::newRow("account reports") << Window::AccountReports << "Excel'e Aktar"
                                     << QStringList{"K.NO|CARI KOD|CARI UNVAN", "C1|Ünvan C1", "C2|Ünvan C2"}
                                     << QStringLiteral("2.00");
}

void TestAccountOutputs::excelExport_writesTheGridRows()
{
    QFETCH(Window, window);
    QFETCH(QString, command);
    QFETCH(QStringList, expected);
    QFETCH(QString, footer);
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    f.addCard(QStringLiteral("C2"));
    // The card of the other company and the movement of C2 below are there to be left out; either
    // one would add a row to a workbook that should not have it.
    f.addCard(QStringLiteral("C9"), kOther);
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    f.addMovement(QStringLiteral("C1"), 0, 30.25, day(-1), day(-1));
    f.addMovement(QStringLiteral("C2"), 7, 0, day(-1), day(-1));
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    f.seedLedgerParameters();

    std::unique_ptr<QWidget> w;
    if (window == Window::Ledger) {
        w = f.ledger(QStringLiteral("C1"));
    } else if (window == Window::MovementReports) {
        auto r = std::make_unique<Tfrm_carihareketrapor>(f.session, f.messages);
        // Both ends of the code range are set to C1, which limits the movement list to that
        // account's two rows.
        r->edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("C1"));
        r->edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("C1"));
        // An order has to be chosen so that the rows come out in a known sequence, since the
        // checks below compare them by position.
        r->cmb_index1->setCurrentText(QStringLiteral("Kayitno"));
        QVERIFY(r->Listele1Click());
        w = std::move(r);
    } else {
        auto r = std::make_unique<Tfrm_rehberrapor>(f.session, f.messages);
        r->FormShow();
        r->cmb_index1->setCurrentText(QStringLiteral("CARIKOD"));
        QVERIFY(r->listele());
        w = std::move(r);
    }
    f.messages.shown.clear();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("liste.xlsx"));
    QString opened;
    // Has to be armed before the trigger, which returns only after the dialog is answered. The
    // window is the timer's context, so it must stay alive until then.
    answerFileDialog(w.get(), path, &opened);
    QAction* action = actionOf(*w, command);
    QVERIFY(action);
    action->trigger();

    QCOMPARE(opened, QStringLiteral("QFileDialog"));
    QCOMPARE(f.messages.shown, QStringList{ExportDialog::doneMessage(path)});  // the message names the file
    QStringList written = sheet(path);
    // The count is exact: one caption row, the expected data rows and, if there is one, the
    // footer. The movement list gives 3 + 1 = 4, and a row of another account or company would
    // make it 5.
    QVERIFY2(written.size() == expected.size() + (footer.isEmpty() ? 0 : 1), qPrintable(written.join('\n')));
    // Taking the footer off leaves captions and data rows only, so the loop below can match them
    // to the expected entries by index.
    if (!footer.isEmpty()) QCOMPARE(written.takeLast(), footer);
    for (int i = 0; i < expected.size(); ++i) {
        // The first row holds the captions; the data rows may carry more cells than checked.
        const QString row = written[i];
        if (i == 0) {
            QVERIFY2(row.startsWith(expected[i]), qPrintable(row));
            continue;
        }
        // Each cell is looked for on its own anywhere in the row, because the key and the date
        // between the checked cells differ from run to run.
        for (const QString& cell : expected[i].split(QLatin1Char('|')))
            QVERIFY2(row.contains(cell), qPrintable(row + QStringLiteral(" lacks ") + cell));
    }
    if (window != Window::AccountReports) {
        // The amounts stay numbers: the debit and the credit of the two rows.
        QVERIFY2(written.join(QLatin1Char('\n')).contains(QStringLiteral("100.00")), qPrintable(written.join('\n')));
        QVERIFY(written.join(QLatin1Char('\n')).contains(QStringLiteral("30.25")));
    }
}

// Without VERIVER both export commands of the ledger have to refuse before a file dialog appears.
// Each is triggered once, so the refusal is expected twice.
void TestAccountOutputs::excelExport_ledgerRefusedWithoutVeriver()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    f.addMovement(QStringLiteral("C1"), 100, 0, day(0), day(0));
    f.seedLedgerParameters();
    f.grant(QStringLiteral("cari hareket"), fullWith(Right::VERIVER, QStringLiteral("H")));
    auto w = f.ledger(QStringLiteral("C1"));
    f.messages.shown.clear();
    QString opened;
    answerFileDialog(w.get(), QStringLiteral("/tmp/never.xlsx"), &opened);

    w->ExceleAktar1->trigger();
    w->TabloBilgileriniDisariyaVer1->trigger();
    // Neither command opened a dialog, so the queued answer is still waiting. Running it now,
    // while its string is still alive, finds no modal window and leaves the string empty.
    QCoreApplication::processEvents();

    QVERIFY(opened.isEmpty());
    QCOMPARE(f.messages.shown, (QStringList{shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised}));
}

void TestAccountOutputs::newWorkbook_holdsEveryFieldOfTheRows_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("header");  ///< cells the first row holds
    QTest::addColumn<int>("rows");        ///< data rows
    // The three rows are the two movements of C1 and the one of C2; the movement of C9 belongs to
    // the other company. No range is set here, so the list covers all accounts of the company.
    QTest::newRow("movement reports, list") << Window::MovementReports << "Excele Aktar 2"
                                            << "Kayıt No|Cari Kod|Cari Ünvan" << 3;
    // Grouping by kind leaves two rows, "C.Hareket" with the movements of C1 and C2, and "Nakit"
    // with the credit of C1.
    QTest::newRow("movement reports, grouped report") << Window::MovementReports << "Özel Raporu Excele Aktar"
                                                      << "Açıklama|Para Birimi|Adet|Toplam Borç" << 2;
    QTest::newRow("account reports, list") << Window::AccountReports << "Excele Aktar 2"
                                           << "Firma Kodu|Şirket Kodu|Cari Kod" << 2;
}

void TestAccountOutputs::newWorkbook_holdsEveryFieldOfTheRows()
{
    QFETCH(Window, window);
    QFETCH(QString, command);
    QFETCH(QString, header);
    QFETCH(int, rows);
    Fixture f;
    f.installLayouts();
    f.addCard(QStringLiteral("C1"));
    f.addCard(QStringLiteral("C2"));
    f.addCard(QStringLiteral("C9"), kOther);
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    // The different kind of this movement is what gives the grouped report its second row.
    f.addMovement(QStringLiteral("C1"), 0, 30, day(-1), day(-1), kCompany, QStringLiteral("Nakit"));
    f.addMovement(QStringLiteral("C2"), 7, 0, day(-1), day(-1));
    f.addMovement(QStringLiteral("C9"), 5, 0, day(-1), day(-1), kOther);

    std::unique_ptr<QWidget> w;
    ReportOutputs* outputs = nullptr;
    if (window == Window::MovementReports) {
        auto r = std::make_unique<Tfrm_carihareketrapor>(f.session, f.messages);
        // The empty preview takes what the grouped report hands out for printing, so no preview
        // window opens. This test is only about the workbook.
        r->preview = [](shell::LayoutPrint&) {};
        if (command == QStringLiteral("Özel Raporu Excele Aktar"))
            QVERIFY(r->grupRaporu(GroupedReport::IslemCinsineGore));
        else
            QVERIFY(r->Listele1Click());
        // The pointer leads into the window itself. Moving the unique_ptr afterwards hands over
        // ownership but does not move the window, so the pointer stays valid as long as w holds
        // it.
        outputs = &r->outputs();
        w = std::move(r);
    } else {
        auto r = std::make_unique<Tfrm_rehberrapor>(f.session, f.messages);
        r->FormShow();
        QVERIFY(r->listele());
        outputs = &r->outputs();
        w = std::move(r);
    }
    QStringList opened;
    // Stands in for the program that would open the workbook. It records the path, asks for the
    // file's removal at exit in case the test stops early, and returns true to report that opening
    // worked.
    outputs->workbookOpener = [&opened](const QString& path) {
        nor::test::removeAtExit(path);
        opened << path;
        return true;
    };
    f.messages.shown.clear();

    QAction* action = actionOf(*w, command);
    QVERIFY(action);
    action->trigger();

    // A workbook that opens needs no message, unlike the export through the file dialog, which
    // names the written file.
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(opened.size(), 1);
    const QStringList written = sheet(opened.first());
    // The rows are already in memory, so the file can go before the checks, which may end the
    // test.
    QFile::remove(opened.first());
    // One row more than the data rows, for the captions.
    QVERIFY2(written.size() == rows + 1, qPrintable(written.join(QLatin1Char('\n'))));
    QVERIFY2(written.first().startsWith(header), qPrintable(written.first()));
    // Another company's rows never reach the workbook.
    QVERIFY(!written.join(QLatin1Char('\n')).contains(QStringLiteral("C9")));
}

// ---- report chooser and prints -------------------------------------------------

enum class Chooser { Ledger, MovementReports, AccountReports, Card, BlackList };

}  // namespace tst_accountoutputs

Q_DECLARE_METATYPE(tst_accountoutputs::Chooser)

namespace tst_accountoutputs {

// Each row names the layouts that must be shipped and listed, the one to choose and the number of
// rows it has to read. The list in the chooser may hold more than the named ones.
void TestAccountOutputs::reportChooser_listsTheNamedLayoutsAndPrintsTheChoice_data()
{
    QTest::addColumn<Chooser>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("named");  ///< layouts the window's commands name
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("rows");  ///< rows the chosen layout reads
    QTest::newRow("ledger window") << Chooser::Ledger << "Raporlama"
                                   << QStringList{"carihareket2.frf",     "carihareket_dar.frf",
                                                  "dekont1.frf",          "carihareket.fr3",
                                                  "carihareket2.fr3",     "rp_cariextresi.frf",
                                                  "rp_cariextresi2.frf",  "rp_cariextresimd.frf",
                                                  "rp_cariextresimd2.frf"}
                                   << "carihareket_dar.frf" << 2;
    // The movement report reads the three movements of the company, two of C1 and one of C2, while
    // the ledger window above reads only the two of its own account.
    QTest::newRow("movement reports") << Chooser::MovementReports << "Rapor"
                                      << QStringList{"carihareket.frf",         "carihareket4.frf",
                                                     "carihareket5.frf",        "carihareketgrupraporu1.frf",
                                                     "carihareketbakiyeli.frf", "carihareketraporu1.frf",
                                                     "carihareket2.frf",        "carihareket3.frf",
                                                     "rp_cariextredar.frf"}
                                      << "carihareketraporu1.frf" << 3;
    QTest::newRow("account reports") << Chooser::AccountReports << "Rapor"
                                     << QStringList{"firmaborcalacak.frf",  "firmaborcalacak2.frf",
                                                    "firmaborcalacak3.frf", "firmaraporu1.frf",
                                                    "firmaraporu2.frf",     "carigrupraporu1.frf",
                                                    "rp_firma.frf"}
                                     << "firmaraporu1.frf" << 2;
    QTest::newRow("account card") << Chooser::Card << "Raporlama" << QStringList{"firmaraporu2.frf"}
                                  << "firmaraporu2.frf" << 2;
    // There is no command to trigger here, so the test ends after checking that the layout is
    // shipped.
    QTest::newRow("black list") << Chooser::BlackList << QString() << QStringList{"karalisterapor1.frf"} << QString()
                                << 0;
}

void TestAccountOutputs::reportChooser_listsTheNamedLayoutsAndPrintsTheChoice()
{
    QFETCH(Chooser, window);
    QFETCH(QString, command);
    QFETCH(QStringList, named);
    QFETCH(QString, choice);
    QFETCH(int, rows);
    Fixture f;
    f.installLayouts();
    // Every layout the commands name is shipped with the program.
    for (const QString& name : named) QVERIFY2(QFile::exists(QDir(f.program.path()).filePath(name)), qPrintable(name));
    if (command.isEmpty()) return;

    f.addCard(QStringLiteral("C1"));
    f.addCard(QStringLiteral("C2"));
    f.addCard(QStringLiteral("C9"), kOther);
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    f.addMovement(QStringLiteral("C1"), 0, 30, day(-1), day(-1));
    f.addMovement(QStringLiteral("C2"), 7, 0, day(-1), day(-1));
    f.seedLedgerParameters();
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    f.grant(QStringLiteral("cari"), Rights::full());

    std::optional<Printed> seen;
    // Each window hands its print to this callback in place of a preview. The values are copied
    // out at once, and an empty optional afterwards means that nothing was printed.
    const auto record = [&seen](shell::LayoutPrint& print) { seen = printed(print); };
    std::unique_ptr<QWidget> w;
    // The windows keep their preview hook in different places, so each is built and hooked up on
    // its own before it becomes a plain widget. The two report windows are also listed first, so
    // that there are rows to print.
    switch (window) {
        case Chooser::Ledger: {
            auto l = f.ledger(QStringLiteral("C1"));
            l->previewStatement = record;
            w = std::move(l);
            break;
        }
        case Chooser::MovementReports: {
            auto r = std::make_unique<Tfrm_carihareketrapor>(f.session, f.messages);
            r->preview = record;
            QVERIFY(r->Listele1Click());
            w = std::move(r);
            break;
        }
        case Chooser::AccountReports: {
            auto r = std::make_unique<Tfrm_rehberrapor>(f.session, f.messages);
            r->FormShow();
            r->outputs().preview = record;
            QVERIFY(r->listele());
            w = std::move(r);
            break;
        }
        case Chooser::Card: {
            auto c = std::make_unique<Tfrm_firma_girisi>(f.session, f.messages);
            c->FormShow();
            c->outputs().preview = record;
            w = std::move(c);
            break;
        }
        // Not reached, as the row without a command has already returned. The case keeps the
        // switch complete.
        case Chooser::BlackList:
            break;
    }
    f.messages.shown.clear();
    QStringList listed;
    answerChooser(w.get(), choice, &listed);
    QAction* action = actionOf(*w, command);
    QVERIFY(action);
    action->trigger();

    // Only the named layouts are required, so adding a layout to the program folder does not break
    // the test.
    for (const QString& name : named) QVERIFY2(listed.contains(name), qPrintable(name));
    QCOMPARE(f.messages.shown, QStringList());
    QVERIFY(seen);
    QCOMPARE(seen->file, choice);
    QCOMPARE(seen->rows, qint64(rows));

    // Closed without a choice: the last choice stays until the window closes.
    seen.reset();
    listed.clear();
    // The chooser is closed without a pick. The same layout has to be printed again from the
    // remembered choice, and the filled list proves that the chooser did open.
    answerChooser(w.get(), QString(), &listed);
    action->trigger();
    QVERIFY(!listed.isEmpty());
    QVERIFY(seen);
    QCOMPARE(seen->file, choice);
    // Closing hides the window but does not delete it, since w still owns it, so the same action
    // can be triggered once more. By then the remembered choice has to be gone, and a chooser
    // closed without a pick prints nothing.
    w->close();
    seen.reset();
    answerChooser(w.get(), QString(), &listed);
    action->trigger();
    QVERIFY(!seen);
}

// Follows which rows a chosen report reads. After a receipt it reads the single receipt row, and
// after a list print the whole list again. The four prints are the receipt, the chosen layout with
// 1 row, the list print, and the chosen layout with 2 rows.
void TestAccountOutputs::ledgerRaporlama_afterDekontBasPrintsTheReceiptRow()
{
    Fixture f;
    f.installLayouts();
    f.addCard(QStringLiteral("C1"));
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    const qint64 key = f.addMovement(QStringLiteral("C1"), 0, 30, day(-1), day(-1));
    f.seedLedgerParameters();
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    auto w = f.ledger(QStringLiteral("C1"));
    QList<Printed> seen;
    w->previewStatement = [&seen](shell::LayoutPrint& print) { seen << printed(print); };
    // The receipt is printed for the current row, so the ledger is first placed on the credit
    // movement.
    QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), key));
    f.messages.shown.clear();

    w->DekontBas1->trigger();
    QStringList listed;
    answerChooser(w.get(), QStringLiteral("carihareket2.frf"), &listed);
    w->Raporlama1->trigger();
    // A list print binds the list again.
    w->BitBtn7->click();
    // The first answer was used up by the first chooser, so a new one is queued for this second
    // run.
    answerChooser(w.get(), QStringLiteral("carihareket2.frf"), &listed);
    w->Raporlama1->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].file, QStringLiteral("dekont1.frf"));
    QCOMPARE(seen[1].file, QStringLiteral("carihareket2.frf"));
    QCOMPARE(seen[1].rows, qint64(1));
    QCOMPARE(seen[2].file, QStringLiteral("carihareket_dar.frf"));
    // The previews are named after the reports, not their files.
    QCOMPARE(seen[0].title, QStringLiteral("DEKONT"));
    QCOMPARE(seen[2].title, QStringLiteral("CARİ HESAP EKSTRESİ"));
    QCOMPARE(seen[3].rows, qint64(2));
}

void TestAccountOutputs::raporlama_refusedWithoutReportRight_data()
{
    QTest::addColumn<bool>("card");
    QTest::newRow("ledger window") << false;
    QTest::newRow("account card") << true;
}

void TestAccountOutputs::raporlama_refusedWithoutReportRight()
{
    QFETCH(bool, card);
    Fixture f;
    f.installLayouts();
    f.addCard(QStringLiteral("C1"));
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    f.seedLedgerParameters();
    // Only the module of the window under test gets a rights row, with RAPOR set to "H". The card
    // checks "cari" and the ledger window "cari hareket".
    f.grant(card ? QStringLiteral("cari") : QStringLiteral("cari hareket"),
            fullWith(Right::RAPOR, QStringLiteral("H")));
    std::unique_ptr<QWidget> w;
    if (card) {
        auto c = std::make_unique<Tfrm_firma_girisi>(f.session, f.messages);
        c->FormShow();
        w = std::move(c);
    } else {
        w = f.ledger(QStringLiteral("C1"));
    }
    f.messages.shown.clear();
    QStringList listed;
    answerChooser(w.get(), QStringLiteral("carihareket2.frf"), &listed);

    actionOf(*w, QStringLiteral("Raporlama"))->trigger();
    // Lets the unused answer run while its list still exists; with no chooser open it adds
    // nothing.
    QCoreApplication::processEvents();

    QVERIFY(listed.isEmpty());  // no chooser was shown
    QCOMPARE(f.messages.shown, QStringList{shell::refusal::kNotAuthorised});
}

void TestAccountOutputs::accountReports_layoutsPrintTheListedCards_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::newRow("Genel Rapor") << "Genel Rapor"
                                 << "rp_firma.frf";
    // The rows come from the window's own table of print commands, so a layout added there is
    // tested without a change here. The file name serves as the name of the test row.
    for (const auto& [caption, file] : Tfrm_rehberrapor::printLayouts())
        QTest::newRow(qPrintable(file)) << caption << file;
}

void TestAccountOutputs::accountReports_layoutsPrintTheListedCards()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    Fixture f;
    f.installLayouts();
    // One card with a debit balance, one with a credit balance, one outside the chosen code range
    // and one of the other company. Only the first two may be printed, and every layout has to
    // cope with both signs.
    f.addCard(QStringLiteral("C1"), kCompany, {{QStringLiteral("borc"), 150.5}, {QStringLiteral("bakiye"), 150.5}});
    f.addCard(QStringLiteral("C2"), kCompany, {{QStringLiteral("alacak"), 20.0}, {QStringLiteral("bakiye"), -20.0}});
    f.addCard(QStringLiteral("C3"), kCompany, {{QStringLiteral("il"), QStringLiteral("İZMİR")}});
    f.addCard(QStringLiteral("C9"), kOther, {{QStringLiteral("borc"), 999.0}});
    Tfrm_rehberrapor w(f.session, f.messages);
    w.FormShow();
    std::optional<Printed> seen;
    w.outputs().preview = [&seen](shell::LayoutPrint& print) { seen = printed(print); };
    // The print lists first, by the panel as it stands.
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("C1"));
    w.edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("C2"));

    QAction* action = actionOf(w, command);
    QVERIFY(action);
    action->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QVERIFY(seen);
    QCOMPARE(seen->file, file);
    QVERIFY(!seen->title.endsWith(QLatin1String(".frf")));  // the preview is named after the report
    QCOMPARE(seen->rows, qint64(2));
    // The test never calls listele() itself, so two rows in the list show that the print command
    // did the listing, using the range typed above.
    QCOMPARE(w.listDataset().rowCount(), 2);
    const QString texts = seen->texts.join(QLatin1Char('|'));
    QVERIFY2(texts.contains(QStringLiteral("Ünvan C1")), qPrintable(texts));
    QVERIFY(texts.contains(QStringLiteral("Ünvan C2")));
    QVERIFY(!texts.contains(QStringLiteral("Ünvan C3")));
    QVERIFY(!texts.contains(QStringLiteral("Ünvan C9")));
}

void TestAccountOutputs::accountReports_labelsAndAccountMovementReport()
{
    Fixture f;
    f.installLayouts();
    // Three cards are chosen on purpose: with two labels on a strip they need a second page that
    // is only half full.
    for (const char* code : {"C1", "C2", "C3"})
        f.addCard(QString::fromLatin1(code), kCompany,
                  {{QStringLiteral("yetkili1"), QStringLiteral("Yetkili ") + QString::fromLatin1(code)},
                   {QStringLiteral("adres"), QStringLiteral("Atatürk Cd.")},
                   {QStringLiteral("il"), QStringLiteral("İZMİR")}});
    f.addCard(QStringLiteral("C9"), kOther);
    f.addMovement(QStringLiteral("C1"), 100, 0, day(-2), day(-2));
    f.addMovement(QStringLiteral("C1"), 0, 30.25, day(-1), day(-1));
    f.addMovement(QStringLiteral("C2"), 7, 0, day(-1), day(-1));
    Tfrm_rehberrapor w(f.session, f.messages);
    w.FormShow();
    std::vector<Printed> seen;
    std::vector<int> pages;
    // The pages are counted on a fresh preparation of the report, as printed() keeps only rows and
    // texts.
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        seen.push_back(printed(print));
        pages.push_back(print.report.prepare()->pageCount());
    };

    // "Etiket Bas" before any listing: the company's cards, two labels a strip.
    QAction* labels = actionOf(w, QStringLiteral("Etiket Bas"));
    QVERIFY(labels && labels->isEnabled());
    labels->trigger();
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].file, QStringLiteral("rp_etiket.frf"));
    QCOMPARE(seen[0].rows, qint64(3));
    // Three labels at two a strip take two pages, the second with a single label.
    QCOMPARE(pages[0], 2);
    const QString all = seen[0].texts.join(QLatin1Char('|'));
    QVERIFY2(all.contains(QStringLiteral("Yetkili C3")) && !all.contains(QStringLiteral("C9")), qPrintable(all));
    QVERIFY(seen[0].texts.contains(QStringLiteral("Atatürk Cd.  İZMİR")));

    // After a listing, the list as it stands; the report of cards and movements reads both row sets.
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("C1"));
    w.edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("C2"));
    QVERIFY(w.listele());
    // Makes C1 the current card, which decides whose movements the report prints: the 100,00 and
    // 30,25 of C1 appear, the 7,00 of C2 does not.
    QVERIFY(w.listDataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QAction* fr3 = actionOf(w, QStringLiteral("Cari Bilgi/Hareket Raporu (Fr3)"));
    QVERIFY(fr3 && fr3->isEnabled());
    fr3->trigger();
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(seen.size(), size_t(2));
    QCOMPARE(seen[1].file, QStringLiteral("firmahareketraporu1.fr3"));
    QCOMPARE(seen[1].rows, qint64(2));
    const QStringList& report = seen[1].texts;
    QVERIFY2(report.contains(QStringLiteral("C1")) && report.contains(QStringLiteral("C2")) &&
                 report.contains(QStringLiteral("100,00")) && report.contains(QStringLiteral("30,25")) &&
                 !report.contains(QStringLiteral("7,00")),
             qPrintable(report.join(QLatin1Char('|'))));
    // The current card's movements under it, before the next card (they came
    // after the last card and read as its own).
    QVERIFY(report.indexOf(QStringLiteral("C1")) < report.indexOf(QStringLiteral("100,00")));
    // The texts are in page order, so comparing positions checks the layout: C1, then its amounts,
    // then C2.
    QVERIFY(report.indexOf(QStringLiteral("30,25")) < report.indexOf(QStringLiteral("C2")));
}

void TestAccountOutputs::accountReports_groupReportByTheOrderColumn()
{
    Fixture f;
    f.installLayouts();
    // Two cards share the state "B" and one has "A", so grouping by DURUM gives two rows. The card
    // of the other company also has "B"; if it were counted, the debit of that group would grow
    // from 150.25 to 1149.25.
    f.addCard(QStringLiteral("C1"), kCompany,
              {{QStringLiteral("durum"), QStringLiteral("B")},
               {QStringLiteral("borc"), 100.0},
               {QStringLiteral("bakiye"), 100.0}});
    f.addCard(QStringLiteral("C2"), kCompany,
              {{QStringLiteral("durum"), QStringLiteral("B")},
               {QStringLiteral("borc"), 50.25},
               {QStringLiteral("bakiye"), 50.25}});
    f.addCard(QStringLiteral("C3"), kCompany,
              {{QStringLiteral("durum"), QStringLiteral("A")},
               {QStringLiteral("alacak"), 20.0},
               {QStringLiteral("bakiye"), -20.0}});
    f.addCard(QStringLiteral("C9"), kOther,
              {{QStringLiteral("durum"), QStringLiteral("B")},
               {QStringLiteral("borc"), 999.0},
               {QStringLiteral("bakiye"), 999.0}});
    Tfrm_rehberrapor w(f.session, f.messages);
    w.FormShow();
    std::optional<Printed> seen;
    w.outputs().preview = [&seen](shell::LayoutPrint& print) { seen = printed(print); };

    // Without an order column nothing is printed.
    QVERIFY(!w.IndexeGoreGrupRaporu1Click());
    // The refusal names its reason in one message, and no preview is opened.
    QCOMPARE(f.messages.shown, QStringList{MovementReports::kIndexRequired});
    QVERIFY(!seen);

    f.messages.shown.clear();
    w.cmb_index1->setCurrentText(QStringLiteral("DURUM"));
    QVERIFY(w.IndexeGoreGrupRaporu1Click());
    QCOMPARE(f.messages.shown, QStringList());
    QVERIFY(seen);
    QCOMPARE(seen->file, QStringLiteral("carigrupraporu1.frf"));
    QCOMPARE(seen->rows, qint64(2));
    // The statement is returned only for a column from the order list; for other text the optional
    // stays empty. Running it here checks the sums themselves, which the row count of the print
    // does not show.
    const std::optional<StatementList> grouped = w.rules().groupReport(QStringLiteral("DURUM"));
    QVERIFY(grouped);
    // Each row reads state, currency, number of cards, credit, debit, balance. Group B adds 100.00
    // and 50.25 to 150.25. A side that no card of the group has filled stays NULL and does not
    // become zero.
    QCOMPARE(rows(f.db(), grouped->sql, grouped->params), (QStringList{QStringLiteral("A|TL|1|20.00|<null>|-20.00"),
                                                                       QStringLiteral("B|TL|2|<null>|150.25|150.25")}));
    // A column outside the order list is never placed in a statement.
    QVERIFY(!w.rules().groupReport(QStringLiteral("borc) from firmalar --")));
}

void TestAccountOutputs::cardStatement_printsTheCardsLedgerWithoutReportRight()
{
    Fixture f;
    f.installLayouts();
    f.addCard(QStringLiteral("C1"), kCompany, {{QStringLiteral("durum"), QStringLiteral("A")}});
    f.addMovement(QStringLiteral("C1"), 10, 0, day(-2), day(-2));
    f.addMovement(QStringLiteral("C1"), 0, 40, day(-1), day(-1));
    f.addMovement(QStringLiteral("C2"), 77, 0, day(-1), day(-1));
    // RAPOR is "H" here, yet the card's own print button has to work: the right guards the report
    // chooser and not this statement.
    f.grant(QStringLiteral("cari"), fullWith(Right::RAPOR, QStringLiteral("H")));
    Tfrm_firma_girisi card(f.session, f.messages);
    card.FormShow();
    std::optional<Printed> seen;
    card.outputs().preview = [&seen](shell::LayoutPrint& print) { seen = printed(print); };
    QVERIFY(card.btn_yazdir->isEnabled());
    f.messages.shown.clear();

    card.btn_yazdir->click();

    QCOMPARE(f.messages.shown, QStringList());
    QVERIFY(seen);
    // The rows are the two movements of C1, a debit of 10 and a credit of 40. The 77 of C2 must
    // not appear among them.
    QCOMPARE(seen->rows, qint64(2));
    const QString texts = seen->texts.join(QLatin1Char('|'));
    QVERIFY2(texts.contains(QStringLiteral("Alacak")), qPrintable(texts));
    QVERIFY(!texts.contains(QStringLiteral("77,00")));
}

// ---- dates filled before the ledger opens -------------------------------------

void TestAccountOutputs::dateFill_fillsOnlyTheAccountsEmptyDates()
{
    // The first four rows cover each combination of empty and set dates for the account. The last
    // two, one of another account and one of the same code in another company, must keep their
    // NULLs.
    Fixture f;
    f.addMovement(QStringLiteral("C1"), 1, 0, QDateTime(), QDateTime());
    f.addMovement(QStringLiteral("C1"), 2, 0, day(-5), QDateTime());
    f.addMovement(QStringLiteral("C1"), 3, 0, QDateTime(), day(-4));
    f.addMovement(QStringLiteral("C1"), 4, 0, day(-3), day(-3));
    f.addMovement(QStringLiteral("C2"), 5, 0, QDateTime(), QDateTime());
    f.addMovement(QStringLiteral("C1"), 6, 0, QDateTime(), QDateTime(), kOther);

    const DateFillResult r =
        LedgerDateFill(f.db(), f.tr()).fillEmptyDates(AccountRef{kCompany, QStringLiteral("C1")}, QDate::currentDate());

    // The counts are per column and not per row. The transaction date is empty in rows 1 and 3,
    // the due date in rows 1 and 2, so each count is 2 although three rows change.
    QCOMPARE(r.islemtarihi, qint64(2));
    QCOMPARE(r.vadetarihi, qint64(2));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString d5 = QDate::currentDate().addDays(-5).toString(Qt::ISODate);
    const QString d4 = QDate::currentDate().addDays(-4).toString(Qt::ISODate);
    const QString d3 = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    // Ordered by key, the rows come back as they were added. Dates that were already set have to
    // return unchanged, such as the transaction date five days back in the second row.
    QCOMPARE(rows(f.db(), QStringLiteral("select sirketkodu, carikod, borc, islemtarihi, vadetarihi from cari_hareket "
                                         "order by kayitno")),
             (QStringList{kCompany + "|C1|1.00|" + today + "|" + today, kCompany + "|C1|2.00|" + d5 + "|" + today,
                          kCompany + "|C1|3.00|" + today + "|" + d4, kCompany + "|C1|4.00|" + d3 + "|" + d3,
                          kCompany + "|C2|5.00|<null>|<null>", kOther + "|C1|6.00|<null>|<null>"}));
    // Nothing is left open: another connection sees the dates.
    auto other = f.t.connectAgain();
    // Another connection sees committed data only, so a count of zero here proves that the fill
    // was committed and not just visible in its own transaction.
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(),
                           QStringLiteral("select count(*) from cari_hareket where sirketkodu = '01' and carikod = "
                                          "'C1' and (islemtarihi is null or vadetarihi is null)"))
                 .toLongLong(),
             qint64(0));
}

void TestAccountOutputs::dateFillFailingHalfway_leavesNoDateFilled()
{
    Fixture f;
    f.addMovement(QStringLiteral("C1"), 1, 0, QDateTime(), QDateTime());
    f.addMovement(QStringLiteral("C1"), 2, 0, QDateTime(), day(-1));
    // The second statement, the due dates, fails.
    Transaction ddl(f.db());
    // The exception and the trigger are created in a transaction of their own, apart from the one
    // under test. The exception is committed first because the trigger refers to it, and the
    // trigger is committed so that it applies to the fill that follows.
    ddl.start();
    f.db().executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION VADE_ARIZA 'due dates unavailable'"));
    ddl.commit();
    ddl.start();
    // The trigger fires only when an empty due date is being filled. The first statement, which
    // sets transaction dates and leaves due dates alone, therefore passes, and the failure comes
    // after part of the work is done.
    f.db().executeImmediate(ddl, QStringLiteral("CREATE TRIGGER CH_VADE_ARIZA FOR CARI_HAREKET BEFORE UPDATE AS "
                                                "BEGIN IF (OLD.VADETARIHI IS NULL AND NEW.VADETARIHI IS NOT NULL) "
                                                "THEN EXCEPTION VADE_ARIZA; END"));
    ddl.commit();

    bool failed = false;
    // Only a database error counts as the expected failure. It has to reach the caller, so that a
    // ledger is not opened on dates that were not filled.
    try {
        LedgerDateFill(f.db(), f.tr()).fillEmptyDates(AccountRef{kCompany, QStringLiteral("C1")}, QDate::currentDate());
    } catch (const DbError&) {
        failed = true;
    }

    QVERIFY(failed);
    // The first statement had already set both transaction dates, so finding them NULL again shows
    // that the whole fill was rolled back. The due date that was there from the start is kept.
    QCOMPARE(rows(f.db(), QStringLiteral("select borc, islemtarihi, vadetarihi from cari_hareket order by kayitno")),
             (QStringList{QStringLiteral("1.00|<null>|<null>"),
                          QStringLiteral("2.00|<null>|") + QDate::currentDate().addDays(-1).toString(Qt::ISODate)}));
}

void TestAccountOutputs::cardLedger_undatedRowsGetTodayOnlyPastTheGate_data()
{
    QTest::addColumn<bool>("ledgerRight");
    QTest::newRow("ledger opens") << true;
    QTest::newRow("ledger refused") << false;
}

// The card fills empty dates on the way to the ledger. That may happen only when the ledger is
// really going to open, so a user without the right gets the refusal and the rows stay as they
// were.
void TestAccountOutputs::cardLedger_undatedRowsGetTodayOnlyPastTheGate()
{
    QFETCH(bool, ledgerRight);
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    f.addMovement(QStringLiteral("C1"), 10, 0, QDateTime(), QDateTime());
    f.addMovement(QStringLiteral("C1"), 0, 4, day(-2), day(-2));
    f.seedLedgerParameters();
    f.grant(QStringLiteral("cari"), Rights::full());
    // nullopt leaves the user without a rights row for the ledger, which is how a refusal at the
    // door is produced here.
    f.grant(QStringLiteral("cari hareket"), ledgerRight ? std::optional<Rights>(Rights::full()) : std::nullopt);
    Tfrm_firma_girisi card(f.session, f.messages);
    QStringList listedDates;
    wireAccountCard(card, f.opener);
    // Takes the place of showing the window and runs inside the click below. It calls FormShow()
    // itself, because no window appears that would do so, and copies the listed dates out while
    // the ledger exists.
    f.opener.setShower([&listedDates](QDialog& window) {
        auto* ledger = qobject_cast<Tfrm_cari_hareket*>(&window);
        QVERIFY(ledger);
        ledger->FormShow();
        Dataset& ds = ledger->dataset();
        ds.fetchAll();
        for (int i = 0; i < ds.rowCount(); ++i) {
            // asDateTime() reads from the current row, so the dataset is moved along with the
            // loop.
            ds.setCurrentRow(i);
            listedDates << ds.asDateTime(QStringLiteral("ISLEMTARIHI")).date().toString(Qt::ISODate) +
                               QLatin1Char('/') +
                               ds.asDateTime(QStringLiteral("VADETARIHI")).date().toString(Qt::ISODate);
        }
    });
    card.FormShow();
    f.messages.shown.clear();

    card.btn_carihareket->click();

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString d2 = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
    if (ledgerRight) {
        QCOMPARE(f.messages.shown, QStringList());
        // The undated row was added first but is listed second, after the row of two days ago, and
        // both of its dates read as today. It thus had its dates before the ledger read its list.
        QCOMPARE(listedDates, (QStringList{d2 + "/" + d2, today + "/" + today}));
    } else {
        QCOMPARE(f.messages.shown, QStringList{shell::refusal::kNoEntry});
        QVERIFY(listedDates.isEmpty());
        // Besides the message, the stored row is checked: one transaction date is still NULL, so
        // nothing was filled before the refusal.
        QCOMPARE(rows(f.db(), QStringLiteral("select count(*) from cari_hareket where islemtarihi is null")),
                 QStringList{QStringLiteral("1")});
    }
}

// ---- openers ------------------------------------------------------------------

void TestAccountOutputs::cardMovementReports_orderByTransactionDateTakesEffect()
{
    // The card asked for the order "islemtarihi", which the order box lists as
    // "Islemtarihi": the box kept "İndex Secin" and the list came unordered.
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    // The debits number the rows by date: 1 is the oldest, 3 the newest. They are added as 3, 1,
    // 2, so the sequence 1, 2, 3 can come only from sorting by date and not from the order of
    // entry.
    f.addMovement(QStringLiteral("C1"), 3, 0, day(-1), day(-1));
    f.addMovement(QStringLiteral("C1"), 1, 0, day(-9), day(-9));
    f.addMovement(QStringLiteral("C1"), 2, 0, day(-5), day(-5));
    f.grant(QStringLiteral("cari"), Rights::full());
    f.grant(QStringLiteral("cari hareket rapor"), Rights::full());
    Tfrm_firma_girisi card(f.session, f.messages);
    QStringList order;
    QString box;
    wireAccountCard(card, f.opener);
    // Runs when the opener would show the report window. What the test needs is copied into locals
    // here, and the list has to be open already, since the shower does not list anything itself.
    f.opener.setShower([&](QDialog& window) {
        auto* reports = qobject_cast<Tfrm_carihareketrapor*>(&window);
        QVERIFY(reports);
        box = reports->cmb_index1->currentText();
        // Listed before the window shows.
        Dataset& ds = reports->qry_cari_hareket();
        QVERIFY(ds.isOpen());
        for (int i = 0; i < ds.rowCount(); ++i) order << ds.value(i, ds.fieldIndex(QStringLiteral("BORC"))).toString();
    });
    card.FormShow();
    f.messages.shown.clear();

    card.CariHareketRaporlari1->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(box, QStringLiteral("İşlem Tarihi"));
    QCOMPARE(order, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

void TestAccountOutputs::accountReports_doubleClickOpensTheLedgerOfTheRow()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    f.addCard(QStringLiteral("C2"));
    // C2 gets two movements and C1 one, so the row count alone tells whose ledger was opened.
    f.addMovement(QStringLiteral("C2"), 5, 0, day(-1), day(-1));
    f.addMovement(QStringLiteral("C2"), 6, 0, day(-1), day(-1));
    f.addMovement(QStringLiteral("C1"), 7, 0, day(-1), day(-1));
    f.seedLedgerParameters();
    f.grant(QStringLiteral("cari rapor"), Rights::full());
    f.grant(QStringLiteral("cari hareket"), Rights::full());
    Tfrm_rehberrapor reports(f.session, f.messages);
    LedgerOpenInputs inputs;
    // Stays -1 if the shower never runs, which cannot be mistaken for an empty ledger.
    int rowCount = -1;
    wireAccountReports(reports, f.opener);
    f.opener.setShower([&](QDialog& window) {
        auto* ledger = qobject_cast<Tfrm_cari_hareket*>(&window);
        QVERIFY(ledger);
        // The inputs are copied before FormShow(), so they are what the report window passed on
        // and not something the ledger changed later.
        inputs = ledger->inputs;
        ledger->FormShow();
        rowCount = ledger->dataset().rowCount();
    });
    reports.FormShow();
    QVERIFY(reports.listele());
    // The double click acts on the current row of the list, so the list is placed on C2 first.
    QVERIFY(reports.listDataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));

    reports.gridDblClick();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(inputs.carikod, QStringLiteral("C2"));
    QCOMPARE(inputs.cariunvan, QStringLiteral("Ünvan C2"));
    QCOMPARE(rowCount, 2);
}

// ---- field and criteria aids, list grids ---------------------------------------

void TestAccountOutputs::cardFieldTools_contactOnlyWhileOpenAndMailToTheAddress()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"), kCompany,
              {{QStringLiteral("ilgili"), QStringLiteral("AYŞE")},
               {QStringLiteral("e_mail"), QStringLiteral("cari@example.com")}});
    f.grant(QStringLiteral("cari"), Rights::full());
    Tfrm_firma_girisi card(f.session, f.messages);
    QStringList asked;
    // Replaces the picker window: it records table and column of each request and answers at once,
    // so the test can also tell that no request was made.
    card.sharedCommands().pickDistinctValue = [&asked](const shell::DistinctValueRequest& r, const QString&) {
        asked << r.tablo + QLatin1Char('.') + r.alan;
        return QStringLiteral("MEHMET");
    };
    QStringList addresses;
    // Records the address in place of handing it to the system's mail program.
    card.openAddress = [&addresses](const QString& address) {
        addresses << address;
        return true;
    };
    card.show();
    card.FormShow();
    QWidget* ilgili = card.field(QStringLiteral("ILGILI"));
    // In an editable combo box the text area is a child widget of its own, and a user's double
    // click lands there. Sending the event to the box itself would not take that path.
    if (auto* box = qobject_cast<QComboBox*>(ilgili); box && box->lineEdit()) ilgili = box->lineEdit();

    // Locked: no picker, the card keeps its contact.
    QTest::mouseDClick(ilgili, Qt::LeftButton);
    QCOMPARE(card.fieldText(QStringLiteral("ILGILI")), QStringLiteral("AYŞE"));
    // The card is locked, so the picker must not even be asked; an unchanged field alone would not
    // show that.
    QCOMPARE(asked, QStringList());
    // Open for change: the chosen contact is taken.
    QVERIFY(card.btn_degistirClick());
    QTest::mouseDClick(ilgili, Qt::LeftButton);
    QCOMPARE(card.fieldText(QStringLiteral("ILGILI")), QStringLiteral("MEHMET"));
    // Exactly one request, from the double click made after the card was opened for change.
    QCOMPARE(asked, QStringList{QStringLiteral("firmalar.ILGILI")});

    QTest::mouseDClick(card.field(QStringLiteral("E_MAIL")), Qt::LeftButton);
    QCOMPARE(addresses, QStringList{QStringLiteral("mailto:cari@example.com")});
    card.close();
}

void TestAccountOutputs::cardExcel_writesTheCardListOnlyWithVeriver_data()
{
    QTest::addColumn<QString>("veriver");
    QTest::newRow("VERIVER E") << "E";
    QTest::newRow("VERIVER H") << "H";
}

void TestAccountOutputs::cardExcel_writesTheCardListOnlyWithVeriver()
{
    QFETCH(QString, veriver);
    Fixture f;
    f.addCard(QStringLiteral("C1"));
    f.addCard(QStringLiteral("C2"));
    f.addCard(QStringLiteral("C9"), kOther);
    f.grant(QStringLiteral("cari"), fullWith(Right::VERIVER, veriver));
    Tfrm_firma_girisi card(f.session, f.messages);
    card.FormShow();
    QStringList opened;
    card.outputs().workbookOpener = [&opened](const QString& path) {
        nor::test::removeAtExit(path);
        opened << path;
        return true;
    };
    f.messages.shown.clear();

    card.ExceleAktar1->trigger();

    // Without the right the command ends with its message and no workbook is written, so there is
    // no file to read and the test stops here.
    if (veriver != QLatin1String("E")) {
        QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:VeriVer)")});
        QVERIFY(opened.isEmpty());
        return;
    }
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(opened.size(), 1);
    const QStringList written = sheet(opened.first());
    QFile::remove(opened.first());
    // One caption row and the cards C1 and C2; the card of the other company would make a fourth
    // row.
    QCOMPARE(written.size(), 3);
    QVERIFY2(written.first().contains(QStringLiteral("Cari Kod")), qPrintable(written.first()));
    // The list never carries the card's web password.
    for (const QString& password : {QStringLiteral("Sifre"), QStringLiteral("Şifre")})
        QVERIFY(!written.first().split(QLatin1Char('|')).contains(password));
    // The captions are compared cell by cell and not as a piece of text, so a longer caption that
    // merely contains the word does not count as the password column.
    QVERIFY(!written.first().split(QLatin1Char('|')).contains(QStringLiteral("SIFRE")));
    QVERIFY(!written.join(QLatin1Char('\n')).contains(QStringLiteral("C9")));
}

void TestAccountOutputs::reportCriteria_pickersFillTheBoxes_data()
{
    QTest::addColumn<bool>("movementReports");
    QTest::newRow("movement reports") << true;
    QTest::newRow("account reports") << false;
}

void TestAccountOutputs::reportCriteria_pickersFillTheBoxes()
{
    QFETCH(bool, movementReports);
    Fixture f;
    f.grant(QStringLiteral("cari rapor"), Rights::full());
    QStringList asked;
    // Stands for the user in the value picker. For ozelkod1 it returns no value, as when the
    // picker is cancelled; any other column gets a value. Every request is recorded in order.
    const auto distinct = [&asked](const QString& column) -> std::optional<QString> {
        asked << column;
        if (column == QLatin1String("ozelkod1")) return std::nullopt;
        return QStringLiteral("SEÇİLEN");
    };
    const auto card = []() {
        return std::make_optional(std::make_pair(QStringLiteral("K7"), QStringLiteral("Ünvan K7")));
    };
    std::unique_ptr<QDialog> w;
    QHash<QString, QLineEdit*> edits;
    QString twoColumns;  // a box that takes a value, and one whose picker is cancelled
    if (movementReports) {
        auto r = std::make_unique<Tfrm_carihareketrapor>(f.session, f.messages);
        // A request for a different table is answered with no value and is not recorded, so asking
        // the wrong table shows up both in the box and in the list of requests.
        r->pickDistinctValue = [distinct](const QString& table, const QString& column) {
            return table == QLatin1String("cari_hareket") ? distinct(column) : std::nullopt;
        };
        r->pickAccount = card;
        // The hash is copied, but it holds pointers to the window's own boxes. They remain valid
        // after the window is handed to w.
        edits = r->edits;
        w = std::move(r);
    } else {
        auto r = std::make_unique<Tfrm_rehberrapor>(f.session, f.messages);
        r->pickDistinctValue = [distinct](const QString& table, const QString& column) {
            return table == QLatin1String("Firmalar") ? distinct(column) : std::nullopt;
        };
        r->pickAccount = card;
        edits = r->edits;
        w = std::move(r);
    }
    w->show();
    // The box whose picker is cancelled starts with a text, so that the check can tell keeping the
    // old value from clearing it.
    edits.value(QStringLiteral("edt_ozelkod1"))->setText(QStringLiteral("ESKİ"));

    QTest::mouseDClick(edits.value(QStringLiteral("edt_ozelkod2")), Qt::LeftButton);
    QTest::mouseDClick(edits.value(QStringLiteral("edt_ozelkod1")), Qt::LeftButton);
    // One pick of an account sets both ends of the code range, so the list is narrowed to exactly
    // that account. The button beside the name box, clicked next, fills in the account's title.
    w->findChild<QPushButton*>(QStringLiteral("btn_carikodara"))->click();
    w->findChild<QPushButton*>(movementReports ? QStringLiteral("btn_cariunvanara") : QStringLiteral("btn_firmaadiara"))
        ->click();

    QCOMPARE(asked, (QStringList{QStringLiteral("ozelkod2"), QStringLiteral("ozelkod1")}));
    QCOMPARE(edits.value(QStringLiteral("edt_ozelkod2"))->text(), QStringLiteral("SEÇİLEN"));
    QCOMPARE(edits.value(QStringLiteral("edt_ozelkod1"))->text(), QStringLiteral("ESKİ"));
    QCOMPARE(edits.value(QStringLiteral("edt_carikod1"))->text(), QStringLiteral("K7"));
    QCOMPARE(edits.value(QStringLiteral("edt_carikod2"))->text(), QStringLiteral("K7"));
    QCOMPARE(edits.value(movementReports ? QStringLiteral("edt_cariunvan") : QStringLiteral("edt_firma_adi"))->text(),
             QStringLiteral("Ünvan K7"));
    QCOMPARE(f.messages.shown, QStringList());
    w->close();
}

void TestAccountOutputs::accountList_footerSumsAndSideColours()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"), kCompany,
              {{QStringLiteral("durum"), QStringLiteral("B")},
               {QStringLiteral("borc"), 100.1},
               {QStringLiteral("bakiye"), 100.1},
               {QStringLiteral("odenmemisevraktutari"), 40.0}});
    f.addCard(QStringLiteral("C2"), kCompany,
              {{QStringLiteral("durum"), QStringLiteral("A")},
               {QStringLiteral("alacak"), 0.2},
               {QStringLiteral("bakiye"), -0.2}});
    // A card without amounts and with a third state: it adds to the count but not to the sums, and
    // its state cell must stay uncoloured.
    f.addCard(QStringLiteral("C3"), kCompany, {{QStringLiteral("durum"), QStringLiteral("S")}});
    f.addCard(QStringLiteral("C9"), kOther, {{QStringLiteral("borc"), 999.0}});
    Tfrm_rehberrapor w(f.session, f.messages);
    w.FormShow();
    // The order by code fixes which card is on which grid row: C1 on 0, C2 on 1 and C3 on 2. The
    // colour checks below rely on it.
    w.cmb_index1->setCurrentText(QStringLiteral("CARIKOD"));
    QVERIFY(w.listele());

    QCOMPARE(w.grid().footerValue(QStringLiteral("FIRMA_KODU")).toLongLong(), qint64(3));
    // The sum 100.1 - 0.2 has no exact binary form, so it is compared in whole kuruş: 99.90
    // becomes 9990.
    QCOMPARE(toKurus(w.grid().footerValue(QStringLiteral("BAKIYE")).toDouble()), qint64(9990));
    QCOMPARE(w.grid().footerText(QStringLiteral("BORC")), QStringLiteral("100,10"));
    QCOMPARE(w.grid().cellColours(0, QStringLiteral("DURUM")).background, QColor(248, 196, 190));
    QVERIFY(w.grid().cellColours(1, QStringLiteral("DURUM")).background.isValid());
    QVERIFY(!w.grid().cellColours(2, QStringLiteral("DURUM")).background.isValid());
    // The unpaid amount is coloured on C1, which has 40.0 there, and left plain on C2, which has
    // none.
    QCOMPARE(w.grid().cellColours(0, QStringLiteral("ODENMEMISEVRAKTUTARI")).background, QColor(223, 217, 223));
    QVERIFY(!w.grid().cellColours(1, QStringLiteral("ODENMEMISEVRAKTUTARI")).background.isValid());
}

}  // namespace tst_accountoutputs

// The .moc file is included after the class because Q_OBJECT stands in a source file and not in a
// header. Without that include the test class has no meta object code and the program does not
// link.
NORELSA_TEST_MAIN(tst_accountoutputs, TestAccountOutputs)

#include "tst_accountoutputs.moc"
