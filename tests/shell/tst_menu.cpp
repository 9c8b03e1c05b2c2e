// The main menu: the rights gate in front of every module window, the quick
// menu, the document openers' busy check, the menu's parameters and title,
// the company switch, the close question with the backup, and the schema
// commands.

#include "backupscript.h"
#include "connectionsettings.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "httplistener.h"
#include "loginservice.h"
#include "menucommands.h"
#include "menucompanyswitch.h"
#include "menudesktoppanels.h"
#include "menuinfobrowser.h"
#include "menuupgrade.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "quickmenu.h"
#include "requests/shellrequests.h"
#include "rightsupgrade.h"
#include "shellwindows.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "tfrm_menu.h"
#include "tfrm_notlar.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_menu {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// The name and the password hold letters outside Latin-1 (Ş, ş, ğ), so a login or title that
// narrows text to Latin-1 would no longer match. expectedTitle spells the name out a second time;
// change both together.
const QString kUser = QStringLiteral("AYŞE");
const QString kPassword = QStringLiteral("doğru şifre");

// What a window of a later subsystem takes, as a host builds it today.
struct CashWindowRequest {
    // The test registers its factory under this name and the opener then reports the request as
    // available, so this string is what ties the request type to its window.
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kasa");
    // Both fields are set to something other than their defaults before the request is sent ("C1"
    // and true). A request rebuilt empty on the way would therefore show up at the window's end.
    QString carikod;
    bool tahsilat = false;
};

// A module window that closes itself as soon as it is shown, so that the
// opener's modal show returns at once.
class SelfClosingWindow : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The base class has to handle the event first, so that the dialog is fully shown before
        // its closing is put in the queue.
        QDialog::showEvent(event);
        // Queued, because show() runs inside exec() before the dialog's own event loop has
        // started. A direct reject() here would hide the dialog with no loop to end, and exec()
        // would then wait for a close that has already happened.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

// Records every window the opener creates, with what it was given.
struct OpenedWindows {
    // One record for each created window, copied out of the ModuleRequest, because the request is
    // only lent to the factory for the length of the call.
    struct Opened {
        QString windowClass;
        bool startNewDocument = false;
        // True when the opener found another user's unsaved document. documentOpeners checks it as
        // "E" for the invoice window and as an empty text for the others.
        bool otherNewDocument = false;
        // Holds the typed request, if the window was opened with one. as<T>() gives a pointer when
        // T is the type that was put in and null for a different type, which the typed-request
        // test checks from both sides.
        WindowRequest request;
    };
    // In order of opening, with repeats kept. A refused or unavailable window never reaches the
    // factory and so leaves no entry.
    QList<Opened> list;

    // The returned function keeps a pointer to this recorder, not a copy. The recorder must stay
    // where it is for as long as the opener may still open windows.
    ModuleFactory factory()
    {
        return [this](const ModuleRequest& r) -> QDialog* {
            list.append({r.windowClass, r.startNewDocument, r.otherNewDocument, r.request});
            // The dialog comes from the heap with the request's parent as its Qt parent, and the
            // raw pointer goes back to the opener. The recorder keeps no pointer to it, so it may
            // be deleted without upsetting the list.
            return new SelfClosingWindow(r.parent);
        };
    }
    /// Registers the recorder for every window the menu and the quick menu name.
    void registerAll(ModuleOpener& opener)
    {
        // Entries of another kind are passed over, since the recorder can stand in for windows but
        // not for actions.
        for (const MenuCommand& c : MenuCommands::all())
            if (c.kind == EntryKind::Window) opener.registerWindow(c.windowClass, factory());
        // A class can turn up here after the menu's loop has registered it already: Tfrm_kasa is
        // reached by the menu's "Kasa" and by the quick menu's "kasa". Both factories write to the
        // same list, so it does not matter which registration counts.
        for (const QuickMenuEntry& e : QuickMenu::entries()) opener.registerWindow(e.windowClass, factory());
    }
    // Repeats count here: a window opened by its button and then by its menu item gives two equal
    // names, and the tests compare the whole list.
    [[nodiscard]] QStringList classes() const
    {
        QStringList l;
        for (const Opened& o : list) l << o.windowClass;
        return l;
    }
};

// Gives a user one rights row for a module in a company. The default user 3 is the code addUser
// gives its user, so a grant works even though the tests insert it before that user exists. An
// empty flag is stored as NULL, which is a case of its own for the gate: uyari lets it pass and
// kasa does not. The record number comes from the generator, so several grants in one test do not
// collide.
void grant(Database& db, const QString& module, const QString& company, const QString& flag,
           const QString& user = QStringLiteral("3"))
{
    Transaction& tr = db.defaultTransaction();
    // The later rights columns are filled, so the menu does not offer the rights upgrade.
    Query::exec(db, tr,
                QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, FORMGIRISI, "
                               "OZELYETKI3, OZELYETKI4) values (:k, :u, :m, :s, :f, 'E', 'E')"),
                {{"k", db.genId(tr, QStringLiteral("AUTOINCKULLANICILAR"))},
                 {"u", user.toDouble()},
                 {"m", module},
                 {"s", company},
                 {"f", flag.isEmpty() ? QVariant() : QVariant(flag)}});
    // The menu works with a connection of its own beside the session's, and a second connection
    // sees rows only once they are committed.
    tr.commitWrites();
}

// The code is fixed at 3 to agree with grant's default user. The password goes to LoginService
// apart from the record, and the returned record is what contextOf takes to build the login.
UserRecord addUser(Database& db, const QString& password = kPassword)
{
    UserRecord u;
    u.code = QStringLiteral("3");
    u.name = kUser;
    u.userName = kUser;
    return LoginService(db, db.defaultTransaction()).addUser(u, password);
}

LoginContext contextOf(const UserRecord& u)
{
    // Builds the login state directly, with no password asked. The active company's code and title
    // are both SISTEM, which the title checks and the rights rows count on, and the language is
    // the one whose menu item actionCommands_reachTheirHandlers expects to be ticked.
    return LoginService::context(u,
                                 {QStringLiteral("SISTEM"), QStringLiteral("SISTEM"), QStringLiteral("SISTEM"), {}, {}},
                                 QStringLiteral("Türkçe"));
}

void addCompany(Database& db, const QString& code, const QString& title, const QString& path = {})
{
    // A company without a path gets NULL in DATAYOLU, and switching to it leaves the session on
    // the database it has. With a path, the switch moves the connections there.
    Transaction& tr = db.defaultTransaction();
    // The parameter :c stands twice in the statement, so one value fills both the company's code
    // and its name.
    Query::exec(db, tr,
                QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI, SIRKETUNVANI, DATAYOLU) values "
                               "(:k, :c, :c, :t, :p)"),
                {{"k", db.genId(tr, QStringLiteral("AUTOINCSIRKETLER"))},
                 {"c", code},
                 {"t", title},
                 {"p", path.isEmpty() ? QVariant() : QVariant(path)}});
    // Committed, so that the company list can be read by either of the menu's connections.
    tr.commitWrites();
}

/// Main-menu parameter rows: position → {value, description}.
void setParameters(Database& db, const QHash<int, QPair<QString, QString>>& rows, int count = 35)
{
    // Fills the positions 1 to count without a gap. A smaller count leaves the tail missing
    // altogether, which is not the same as an empty value: the position test relies on 31 to 35
    // having no row.
    Transaction& tr = db.defaultTransaction();
    // The position is also the record number, and the name carries it with two digits: 6 becomes
    // "06-" and 18 becomes "18-".
    for (int n = 1; n <= count; ++n) {
        // A position that is not in the hash yields a pair of empty strings, so its row is still
        // written, with NULL as value and as description.
        const auto row = rows.value(n);
        Query::exec(db, tr,
                    QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                                   "SIRKETKODU, ACIKLAMA) values (:k, 'menu', :ad, :v, 'SISTEM', :a)"),
                    {{"k", n},
                     {"ad", QStringLiteral("%1-").arg(n, 2, 10, QLatin1Char('0'))},
                     {"v", row.first.isEmpty() ? QVariant() : QVariant(row.first)},
                     {"a", row.second.isEmpty() ? QVariant() : QVariant(row.second)}});
    }
    // One commit for the whole set, so a reader finds either no parameters or all the rows of this
    // call.
    tr.commitWrites();
}

void addDocument(Database& db, const QString& table, const QString& company, const QString& status)
{
    // The two tables name their status column differently. Whatever is not FATURA is taken for the
    // delivery notes, so a third table would need a branch of its own.
    const QString column =
        table == QLatin1String("FATURA") ? QStringLiteral("FATURADURUMU") : QStringLiteral("IRSALIYEDURUMU");
    Transaction& tr = db.defaultTransaction();
    // Static, so the keys go on rising from 101 across tests and databases. Within a test the
    // document added last has the highest key, and the busy check's result depends on which one is
    // last.
    static int key = 100;
    // Table and column names cannot be bound as parameters, so they are put into the text first;
    // the three values are bound as usual.
    Query::exec(db, tr,
                QStringLiteral("insert into %1 (KAYITNO, SIRKETKODU, %2) values (:k, :s, :d)").arg(table, column),
                {{"k", ++key}, {"s", company}, {"d", status}});
    tr.commitWrites();
}

QString expectedTitle(const QString& company, const QString& title)
{
    // The runs of spaces are part of the title and are compared exactly. SISTEM with title SISTEM
    // gives "Şirket : SISTEM  [ SISTEM ]" followed by the user part. The version must be the one
    // that the version command and the upgrade report, 05.10.
    return QStringLiteral("N O R E L S A  Muhasebe Programları  [ Ver:05.10 ]                Şirket : ") + company +
           QStringLiteral("  [ ") + title + QStringLiteral(" ]            Kullanıcı : AYŞE");
}

}  // namespace

// Qt Test finds the private slots through the meta object and calls them in the order of
// declaration. A slot that ends in _data fills the table for the slot of the same name without the
// ending, and that slot then runs once for each row. The test functions build their own
// TestDatabase, session and opener, so a row cannot lean on what an earlier one stored.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void infoBrowser_showsThePageUntilClosed_data();
    void infoBrowser_showsThePageUntilClosed();
    void rightsGate_data();
    void rightsGate();
    void documentOpeners_data();
    void documentOpeners();
    void typedRequest_reachesItsWindowBehindTheWindowsGate_data();
    void typedRequest_reachesItsWindowBehindTheWindowsGate();
    void menuNotes_showTheGeneralNotesNotAnEmptyList();
    void notesWindow_boxesHaveRoomForWhatIsTypedInThem();
    void unregisteredWindowsStayVisibleButDisabled();
    void shortMenu_isTheMenuBarAndTheLaunchersWithoutAnEmptyArea();
    void desktopCommands_quickSearchDesktopFilesAndSupportPages();
    void noParameterRows_missingMessageAndTitle();
    void parametersReadByPosition();
    void gasSubmenuSaysWhyItIsClosed_data();
    void gasSubmenuSaysWhyItIsClosed();
    void startModule_data();
    void startModule();
    void companySwitch_wrongPasswordRefused_rightOneSwitches();
    void companySwitch_repointsBothConnections_data();
    void companySwitch_repointsBothConnections();
    void companySwitch_unreachableDatabaseChangesNothing();
    void companySwitch_quickSearchOpenGaveInvalidStatementHandleAfterTheMove();
    void close_answeredNoKeepsMenu();
    void close_backupOnExit_data();
    void close_backupOnExit();
    void quickMenuKapat_endsWithoutQuestion();
    void reminderTimer_data();
    void reminderTimer();
    void reminderTimer_waitsWhileAWindowIsOpenOverTheMenu();
    void actionCommands_reachTheirHandlers_data();
    void actionCommands_reachTheirHandlers();
    void upgradeCommand_data();
    void upgradeCommand();
    void rateDownload_whenShownAndOnGuncelle();
    void rateDownload_withoutNetworkAtStartIsSaidUnderTheRates();
};

// ---------------------------------------------------------------- rights gate

void TestMenu::rightsGate_data()
{
    QTest::addColumn<QString>("command");   // a menu id, or "quick:" and a quick-menu key
    QTest::addColumn<QStringList>("rows");  // "module|company|FORMGIRISI"
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("flag");  // formgirisiyetkisi after a quick-menu check

    // The refusal has more than one wording. The menu's "Kasa" adds the module key to it, while
    // the quick menu and several other commands show the bare sentence, so the rows say which one
    // they expect.
    const QString kasaRefusal = QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:kasa)");
    const QString plain = QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz");
    // Having no rights row counts as a refusal, not as a right that was never limited.
    QTest::newRow("kasa without a row") << "Kasa" << QStringList() << "" << QStringList{kasaRefusal} << "";
    // The third part is empty, so grant stores NULL. For kasa that refuses; compare the uyari row
    // further down, where the same NULL opens the window.
    QTest::newRow("kasa with an empty flag")
        << "Kasa" << QStringList{"kasa|SISTEM|"} << "" << QStringList{kasaRefusal} << "";
    QTest::newRow("kasa refused") << "Kasa" << QStringList{"kasa|SISTEM|H"} << "" << QStringList{kasaRefusal} << "";
    QTest::newRow("kasa allowed") << "Kasa" << QStringList{"kasa|SISTEM|E"} << "Tfrm_kasa" << QStringList() << "";
    // The login is in SISTEM. A right in BASKA must not count there, so the lookup has to match
    // the company as well as the user and the module.
    QTest::newRow("kasa allowed in another company only")
        << "Kasa" << QStringList{"kasa|BASKA|E"} << "" << QStringList{kasaRefusal} << "";
    // X is neither E nor H. The refusal shows that this gate looks for E and does not merely rule
    // out H.
    QTest::newRow("kasa with an unknown flag")
        << "Kasa" << QStringList{"kasa|SISTEM|X"} << "" << QStringList{kasaRefusal} << "";
    // The lenient gate: with a row whose flag is empty the window opens. The next row shows that
    // leniency ends there, as a missing row is still refused.
    QTest::newRow("uyari with an empty flag")
        << "Diğer/Uyarı Sistemi" << QStringList{"uyari|SISTEM|"} << "Tfrm_uyari" << QStringList() << "";
    QTest::newRow("uyari without a row") << "Diğer/Uyarı Sistemi" << QStringList() << "" << QStringList{plain} << "";
    // This command has two module keys. With ekbilgi allowed and no personel row at all the window
    // opens, so the missing row does not hold it back.
    QTest::newRow("personel through ekbilgi")
        << "Diğer/Personel Modülü" << QStringList{"ekbilgi|SISTEM|E"} << "Tfrm_ekbilgiler" << QStringList() << "";
    // Here personel has a row that says H. That is enough to refuse although ekbilgi says E, and
    // the message names the key that refused.
    QTest::newRow("personel refused by one of its keys")
        << "Diğer/Personel Modülü" << QStringList{"ekbilgi|SISTEM|E", "personel|SISTEM|H"} << ""
        << QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:personel)")} << "";
    QTest::newRow("satis sarti of another company")
        << "Diğer/Satış Şartları" << QStringList{"satis sarti|BASKA|E"} << "" << QStringList{plain} << "";
    // Managing the users needs a right of its own; being logged in is not enough.
    QTest::newRow("users window is gated too")
        << "Sistem/Kullanıcılar" << QStringList() << "" << QStringList{plain} << "";
    QTest::newRow("general notes") << "Diğer/Acıklama-Not" << QStringList{"notlar|SISTEM|E"} << "Tfrm_notlar"
                                   << QStringList() << "";
    // A third wording: a space before "Modul" and no brackets. The texts are compared letter by
    // letter, so the forms must not be merged.
    QTest::newRow("air transport refusal")
        << "[Sektörel]/Nakliye/Hava Taşımacılığı" << QStringList() << ""
        << QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz. Modul: hava nakliye")} << "";
    // The last column is filled for quick-menu rows only, since that path leaves the result of its
    // check in formgirisiyetkisi.
    QTest::newRow("quick kasa allowed") << "quick:kasa" << QStringList{"kasa|SISTEM|E"} << "Tfrm_kasa" << QStringList()
                                        << "E";
    // With no row to read, the flag still ends as H and not empty, so a caller that reads it later
    // sees a refusal. The message is the bare sentence, unlike the menu's own "Kasa".
    QTest::newRow("quick kasa without a row") << "quick:kasa" << QStringList() << "" << QStringList{plain} << "H";
    // The gate lets this key through, as the flag E shows, yet no window follows and no message
    // either. The outcome must then be something other than Opened.
    QTest::newRow("quick siparis rapor opens nothing")
        << "quick:siparis rapor" << QStringList{"siparis rapor|SISTEM|E"} << "" << QStringList() << "E";
    // An empty key ends before the check: no window, no message, and the flag keeps its empty
    // start value.
    QTest::newRow("quick empty key") << "quick:" << QStringList() << "" << QStringList() << "";
}

// Runs one command through the opener alone, without a menu window, and compares four traces of
// it: the windows created, the messages shown, the outcome returned and the flag left behind.
void TestMenu::rightsGate()
{
    QFETCH(QString, command);
    QFETCH(QStringList, rows);
    QFETCH(QString, opened);
    QFETCH(QStringList, messages);
    QFETCH(QString, flag);

    TestDatabase t;
    for (const QString& r : rows) {
        // split keeps empty parts, so "kasa|SISTEM|" still gives three fields and f[2] is the
        // empty flag. Dropping empty parts would make f[2] reach past the end.
        const QStringList f = r.split(QLatin1Char('|'));
        grant(t.db(), f[0], f[1], f[2]);
    }
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    // Every window the commands name is registered, so a window that does not open was held back
    // by the rights or the command itself and not by a missing factory.
    windows.registerAll(opener);

    ModuleOpener::Outcome outcome;
    if (command.startsWith(QLatin1String("quick:"))) {
        // "quick:" has six characters: "quick:kasa" leaves "kasa", and "quick:" alone leaves the
        // empty key.
        outcome = opener.OpenQuickMenuModule(command.mid(6));
    } else {
        outcome = opener.open(command);
    }
    QCOMPARE(windows.classes(), opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(shown.shown, messages);
    // The outcome has to agree with what really happened, also where nothing was refused and still
    // nothing opened, as for the quick menu's "siparis rapor".
    QCOMPARE(outcome == ModuleOpener::Outcome::Opened, !opened.isEmpty());
    if (command == QStringLiteral("Diğer/Acıklama-Not")) {
        // first() can be called here because the comparison of the window classes above has
        // already ended the test if no window was opened.
        const auto* notes = windows.list.first().request.as<NotesWindowRequest>();
        QVERIFY(notes);
        // This record number together with the type "Genel" marks the general notes, which belong
        // to no single document. Without the pair the notes window would not know which notes to
        // list.
        QCOMPARE(notes->record.evrakkayitno, 999999999);
        QCOMPARE(notes->record.evrakturu, QStringLiteral("Genel"));
    }
    // For menu commands the expected value is empty: opening through open() leaves the flag as it
    // was in all these rows.
    QCOMPARE(opener.formgirisiyetkisi(), flag);
}

// ---------------------------------------------------------------- document openers

void TestMenu::documentOpeners_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("documents");  // "TABLE|company|status", in key order
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("startNewDocument");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("yenifaturavar");

    const QString invoiceBusy =
        QStringLiteral("Başka Bir Kullanıcı Tarafından Yeni Bir Fatura İşlemi Yapılmakta.Kaydetmesini Bekleyin");
    // The menu opens the invoice window although another user's new invoice is there, and passes
    // the fact on as otherNewDocument. The quick menu refuses in the same situation, as the third
    // row shows.
    QTest::newRow("menu invoice while another is new")
        << "Fatura" << QStringList{"FATURA|SISTEM|ESKİ FATURA", "FATURA|SISTEM|YENİ FATURA"} << true << false << ""
        << "E";
    // The new invoice has the highest key but belongs to BASKA. The check stays within the active
    // company, so the window opens and is told nothing.
    QTest::newRow("menu invoice, new one of another company")
        << "Fatura" << QStringList{"FATURA|SISTEM|ESKİ FATURA", "FATURA|BASKA|YENİ FATURA"} << true << false << ""
        << "";
    // The quick menu does not open a window for the user to decide in; it stops with the message.
    QTest::newRow("quick invoice while another is new")
        << "quick:fatura" << QStringList{"FATURA|SISTEM|YENİ FATURA"} << false << false << invoiceBusy << "";
    QTest::newRow("quick delivery note while another is new")
        << "quick:irsaliye" << QStringList{"IRSALIYE|SISTEM|YENİ İRSALİYE"} << false << false
        << QStringLiteral(
               "Başka Bir Kullanıcı Tarafından Yeni Bir İRSALİYE İşlemi Yapılmakta.İrsaliyeyi Kaydetmesini "
               "Bekleyin")
        << "";
    // Only the last document's status decides. The new invoice gets the lower key and the saved
    // one the higher, so the window opens although a new one is still in the table.
    QTest::newRow("quick invoice, last one saved")
        << "quick:fatura" << QStringList{"FATURA|SISTEM|YENİ FATURA", "FATURA|SISTEM|ESKİ FATURA"} << true << false
        << ""
        << "";
    // SISTEM has no invoice of its own, so the window is told to start a new document. The one of
    // BASKA does not change that.
    QTest::newRow("quick invoice, company without invoices")
        << "quick:fatura" << QStringList{"FATURA|BASKA|ESKİ FATURA"} << true << true << ""
        << "";
    QTest::newRow("quick delivery note, company without any") << "quick:irsaliye" << QStringList() << true << true << ""
                                                              << "";
}

// Both document modules are allowed and all windows registered, which leaves the busy check as the
// one thing that can stop an opening.
void TestMenu::documentOpeners()
{
    QFETCH(QString, command);
    QFETCH(QStringList, documents);
    QFETCH(bool, opens);
    QFETCH(bool, startNewDocument);
    QFETCH(QString, message);
    QFETCH(QString, yenifaturavar);

    TestDatabase t;
    for (const QString& d : documents) {
        const QStringList f = d.split(QLatin1Char('|'));
        // Added in the order of the row's list, so the last entry gets the highest key and is the
        // one that the check looks at.
        addDocument(t.db(), f[0], f[1], f[2]);
    }
    for (const QString& m : QStringList{QStringLiteral("fatura"), QStringLiteral("irsaliye")})
        grant(t.db(), m, QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    windows.registerAll(opener);
    if (command.startsWith(QLatin1String("quick:"))) {
        opener.OpenQuickMenuModule(command.mid(6));
    } else {
        opener.open(command);
    }
    QCOMPARE(windows.list.size(), opens ? 1 : 0);
    // Guarded, as first() on an empty list is not allowed and half of the point of the table is
    // the rows that open nothing.
    if (opens) QCOMPARE(windows.list.first().startNewDocument, startNewDocument);
    QCOMPARE(shown.shown, message.isEmpty() ? QStringList() : QStringList{message});
    // Another user's new invoice reaches the invoice window it opens; no
    // delivery-note window is told so.
    for (const OpenedWindows::Opened& o : windows.list) {
        // Told apart by window class: the expected text applies to the invoice window, and a
        // delivery-note window must carry false whatever the row says.
        const bool invoice = o.windowClass == QLatin1String("Tfrm_fatura");
        QCOMPARE(o.otherNewDocument ? QStringLiteral("E") : QString(), invoice ? yenifaturavar : QString());
    }
    // With no window the loop above checks nothing. This line keeps a row from expecting a flag
    // that no window could have received.
    if (windows.list.isEmpty()) QVERIFY(yenifaturavar.isEmpty());
}

// ---------------------------------------------------------------- typed requests

void TestMenu::typedRequest_reachesItsWindowBehindTheWindowsGate_data()
{
    QTest::addColumn<QString>("gate");      // the module the window registers its gate under
    QTest::addColumn<QStringList>("rows");  // "module|company|FORMGIRISI"
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("messages");
    // A window's own gate refuses with the bare sentence, also for kasa, where the menu command's
    // text would name the module.
    const QStringList refused{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz")};
    QTest::newRow("gate open") << "kasa" << QStringList{"kasa|SISTEM|E"} << true << QStringList();
    QTest::newRow("no rights row") << "kasa" << QStringList() << false << refused;
    QTest::newRow("FORMGIRISI H") << "kasa" << QStringList{"kasa|SISTEM|H"} << false << refused;
    QTest::newRow("row of another company") << "kasa" << QStringList{"kasa|BASKA|E"} << false << refused;
    // A window that names no module of its own passes its menu command's gate.
    QTest::newRow("menu command's gate, refused") << "" << QStringList() << false << refused;
    // The gate is left empty, yet the kasa row decides: the opener falls back on the gate of the
    // menu command that opens the same window class.
    QTest::newRow("menu command's gate, open") << "" << QStringList{"kasa|SISTEM|E"} << true << QStringList();
}

// Follows one request twice: first before the window is registered, when nothing may happen, and
// then with its factory and gate in place.
void TestMenu::typedRequest_reachesItsWindowBehindTheWindowsGate()
{
    QFETCH(QString, gate);
    QFETCH(QStringList, rows);
    QFETCH(bool, opens);
    QFETCH(QStringList, messages);
    TestDatabase t;
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char('|'));
        grant(t.db(), f[0], f[1], f[2]);
    }
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    const CashWindowRequest request{QStringLiteral("C1"), true};

    // The host's command is off until the window's subsystem registers it.
    QVERIFY(!opener.isAvailable(request));
    // Unavailable is an outcome apart from Refused, and it is silent: the messages compared
    // further down cover this call too, and the allowed rows expect none.
    QCOMPARE(opener.open(request), ModuleOpener::Outcome::NotAvailable);

    OpenedWindows windows;
    // Registering under the request's class name is what makes the request available. The third
    // argument names the module whose right guards the window.
    opener.registerWindow(CashWindowRequest::kWindowClass, windows.factory(), gate);
    // Being available says only that a window exists. The rows that are refused pass this line
    // too, so the right is judged when the window is opened.
    QVERIFY(opener.isAvailable(request));
    const ModuleOpener::Outcome outcome = opener.open(request);

    QCOMPARE(shown.shown, messages);
    QCOMPARE(outcome, opens ? ModuleOpener::Outcome::Opened : ModuleOpener::Outcome::Refused);
    QCOMPARE(windows.list.size(), opens ? 1 : 0);
    // A refused row has no window, so there is no handed request to look into.
    if (!opens) return;
    const auto* handed = windows.list.first().request.as<CashWindowRequest>();
    QVERIFY(handed);
    QCOMPARE(handed->carikod, QStringLiteral("C1"));
    QVERIFY(handed->tahsilat);
    // Asking for another request type has to give null. That lets a window tell which request it
    // was opened with, and never reads one type's fields as another's.
    QVERIFY(!windows.list.first().request.as<NotesWindowRequest>());
}

void TestMenu::menuNotes_showTheGeneralNotesNotAnEmptyList()
{
    // The command handed the general notes' key, but the window was built
    // without it and listed nothing.
    TestDatabase t;
    grant(t.db(), QStringLiteral("notlar"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Transaction& tr = t.db().defaultTransaction();
    // The key, the type and the company must all fit the general notes of SISTEM, so that the list
    // can show this one note.
    Query::exec(t.db(), tr,
                QStringLiteral("insert into ACIKLAMALAR (KAYITNO, EVRAKKAYITNO, EVRAKTURU, SIRKETKODU, ACIKLAMA1) "
                               "values (1, 999999999, 'Genel', 'SISTEM', 'Genel not')"));
    tr.commitWrites();
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    // The real windows are registered here, not the recorder, because the test is about what the
    // notes window itself lists.
    registerShellWindows(opener);
    QStringList listed;
    qint64 key = 0;
    // The shower takes the place of the modal show, so the window can be examined and open()
    // returns without anyone closing it. A failing QVERIFY in here leaves only the lambda; the
    // start values of key and listed then make the comparisons below fail.
    opener.setShower([&](QDialog& window) {
        auto* notes = qobject_cast<Tfrm_notlar*>(&window);
        QVERIFY(notes);
        key = notes->notes().target().evrakkayitno;
        Dataset& ds = notes->notes().dataset();
        // A dataset that was never opened skips the loop, which leaves the list empty and lets the
        // final comparison report it.
        for (int i = 0; ds.isOpen() && i < ds.rowCount(); ++i)
            listed << ds.value(i, ds.fieldIndex(QStringLiteral("ACIKLAMA1"))).toString();
    });

    QCOMPARE(opener.open(QStringLiteral("Diğer/Acıklama-Not")), ModuleOpener::Outcome::Opened);

    QCOMPARE(shown.shown, QStringList());
    // The window's target must be the service's own constant, which is what the inserted row's
    // 999999999 has to equal.
    QCOMPARE(key, NotesService::kGeneralKey);
    QCOMPARE(listed, QStringList{QStringLiteral("Genel not")});
}

// The notes window opened with the account code box 45 px wide beside an
// 80 px "..." button, the description box 75 px and the note itself 70 px.
void TestMenu::notesWindow_boxesHaveRoomForWhatIsTypedInThem()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("notlar"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    registerShellWindows(opener);
    QStringList cramped;
    // Counts the boxes measured, so that a run that finds none cannot pass for one in which all
    // are wide enough.
    int boxes = 0;
    opener.setShower([&](QDialog& window) {
        window.show();
        // The layout gives the widgets their final sizes only when the posted events are handled;
        // widths read earlier could still be the start values.
        QApplication::processEvents();
        auto* notes = qobject_cast<Tfrm_notlar*>(&window);
        QVERIFY(notes);
        // The boxes must not get their room from a window that outgrows the screen, so the width
        // and height have upper limits.
        QVERIFY(window.width() <= 1280 && window.height() <= 900);
        for (QWidget* box : notes->pnl_giris->findChildren<QWidget*>()) {
            // Boxes on hidden pages have no meaningful width, and labels and buttons are not typed
            // in, so both are passed over.
            if (!box->isVisible() || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))) continue;
            if (qobject_cast<QComboBox*>(box->parentWidget())) continue;  // a list's own line
            ++boxes;
            // The note itself needs room for a sentence, the other boxes for a code or a short
            // text. The widths named above would all fail: 45 and 75 are under 90, and 70 is far
            // under 250.
            const int least = box == notes->mem_aciklama2 ? 250 : 90;
            if (box->width() < least) cramped << QStringLiteral("%1 %2 px").arg(box->objectName()).arg(box->width());
        }
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Acıklama-Not")), ModuleOpener::Outcome::Opened);
    // If the lambda stopped early or the panel were empty, the list of cramped boxes would be
    // empty too. The lower limit on the count catches that.
    QVERIFY(boxes >= 9);
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QStringLiteral(", "))));
}

// ---------------------------------------------------------------- the menu window

void TestMenu::unregisteredWindowsStayVisibleButDisabled()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    // One single window is registered, so the test can compare an entry that has a window with
    // entries that have none.
    opener.registerWindow(QStringLiteral("Tfrm_kasa"), windows.factory());
    Tfrm_menu menu(session, opener, shown);

    QVERIFY(menu.menuAction(QStringLiteral("Kasa"))->isEnabled());
    QVERIFY(menu.menuAction(QStringLiteral("Cari"))->isVisible());
    // Cari has no registered window. Its item stays in sight and is only greyed, so the menu keeps
    // its shape while a subsystem is not there.
    QVERIFY(!menu.menuAction(QStringLiteral("Cari"))->isEnabled());
    // The user has a row for kasa and none for kullanicilar. In that state the upgrade is off,
    // while telling the version stays possible.
    QVERIFY(!menu.menuAction(QStringLiteral("Sistem/Güncelleme Yap"))->isEnabled());
    QVERIFY(menu.menuAction(QStringLiteral("Sistem/Versiyon Öğren"))->isEnabled());
    // Hidden entries stay out of sight, and so does a submenu that holds only them.
    for (const char* hidden : {"Diğer/[ İŞLEM ]/Fatura/Satış Faturası", "Diğer/[ İŞLEM ]/Fatura/Alış Faturası"})
        QVERIFY(!menu.menuAction(QString::fromUtf8(hidden))->isVisible());
    // Other submenus may bear the same title, so the hidden ones are counted: exactly one must be
    // out of sight.
    int hiddenMenus = 0;
    for (const QMenu* sub : menu.findChildren<QMenu*>())
        if (sub->title() == QStringLiteral("[ İŞLEM ]") && !sub->menuAction()->isVisible()) ++hiddenMenus;
    QCOMPARE(hiddenMenus, 1);
    QVERIFY(menu.menuAction(QStringLiteral("[Sektörel]/Sesli Komut"))->isVisible());
    // cxButton4 is the launcher for kasa and follows the same rule as the menu item, as does
    // BitBtn3 for a window that is not registered.
    QVERIFY(menu.findChild<QAbstractButton*>(QStringLiteral("cxButton4"))->isEnabled());
    QVERIFY(!menu.findChild<QAbstractButton*>(QStringLiteral("BitBtn3"))->isEnabled());
    // A combo box has no switch for single entries, so the enabled state is read from the items of
    // its standard model.
    auto* model = qobject_cast<QStandardItemModel*>(menu.cmb_hizlimenu->model());
    QVERIFY(model->item(menu.cmb_hizlimenu->findText(QStringLiteral("kasa")))->isEnabled());
    QVERIFY(!model->item(menu.cmb_hizlimenu->findText(QStringLiteral("cari")))->isEnabled());

    // The launcher button runs the same command as the menu item.
    menu.findChild<QAbstractButton*>(QStringLiteral("cxButton4"))->click();
    menu.menuAction(QStringLiteral("Kasa"))->trigger();
    // Two equal entries, one for the button's click and one for the item's trigger: both ways end
    // in the same window, and neither opens it twice.
    QCOMPARE(windows.classes(), (QStringList{QStringLiteral("Tfrm_kasa"), QStringLiteral("Tfrm_kasa")}));
    QVERIFY(shown.shown.isEmpty());
}

void TestMenu::infoBrowser_showsThePageUntilClosed_data()
{
    QTest::addColumn<bool>("pageSet");
    QTest::addColumn<QString>("parameter15");
    QTest::addColumn<QString>("closedBy");  ///< empty: closed at the menu's show
    QTest::newRow("the page, closed from the pop-up") << true << QString() << QStringLiteral("pop-up");
    QTest::newRow("the page, closed by its timer") << true << QStringLiteral("E") << QStringLiteral("timer");
    // The page is set, so its absence after the show can come only from the parameter.
    QTest::newRow("parameter 15 does without it") << true << QStringLiteral("H") << QString();
    QTest::newRow("no page set") << false << QString() << QString();
}

void TestMenu::infoBrowser_showsThePageUntilClosed()
{
    QFETCH(bool, pageSet);
    QFETCH(QString, parameter15);
    QFETCH(QString, closedBy);
    TestDatabase t;
    // An empty parameter15 is stored as NULL. The pop-up row uses it and still expects the page,
    // so just "H" turns the page off, not a missing value.
    setParameters(t.db(), {{15, {parameter15, QString()}}});
    Session session{t.db(), contextOf(addUser(t.db()))};
    QTemporaryDir folder;
    session.ctx.programyolu = folder.path();
    // A page is only asked for when it is to be shown.
    std::unique_ptr<test::HttpListener> server;
    // For the other two rows no server is started; they expect the browser to go away, not a page
    // to arrive.
    if (!closedBy.isEmpty())
        server = std::make_unique<test::HttpListener>(QByteArray("<html><body>Yeni Sürüm Çıktı</body></html>"));
    if (pageSet) {
        // The settings object lives in this block only. Its destructor writes the ini file, so the
        // address is on disk before the menu is built.
        QSettings ini(ConnectionSettings::iniPath(folder.path()), QSettings::IniFormat);
        ini.setValue(MenuInfoBrowser::kSettingsKey, server ? server->server() + QStringLiteral("/bilgi.html")
                                                           : QStringLiteral("http://127.0.0.1:9/bilgi.html"));
    }
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // The browser is there as soon as the menu is built; FormShow then decides whether it stays.
    QVERIFY(menu.WebBrowser1);
    QVERIFY(menu.Image1->actions().contains(menu.NORELSABilgilendirmeKapat1));
    menu.FormShow();
    if (closedBy.isEmpty()) {
        // The pointer turns null when the browser is gone. The check is repeated for a while, as
        // deleting the widget may need a turn of the event loop.
        QTRY_VERIFY(menu.WebBrowser1.isNull());
        return;
    }
    QTRY_VERIFY(menu.WebBrowser1->toPlainText().contains(QStringLiteral("Yeni Sürüm Çıktı")));
    // The listener has to be done with its connection before its record of the request is read.
    server->finish();
    QCOMPARE(server->requestLine, QByteArray("GET /bilgi.html HTTP/1.1"));
    // The countdown runs once the page is there, so an untended page closes by itself after
    // kCloseAfterMs.
    QVERIFY(menu.WebBrowser1->Timer2->isActive());
    QCOMPARE(menu.WebBrowser1->Timer2->interval(), MenuInfoBrowser::kCloseAfterMs);
    if (closedBy == QLatin1String("pop-up")) {
        menu.NORELSABilgilendirmeKapat1->trigger();
    } else {
        // Starting the same timer again with 1 ms replaces the long interval, so the test takes
        // the timer's own way to close without the wait.
        menu.WebBrowser1->Timer2->start(1);
    }
    QTRY_VERIFY(menu.WebBrowser1.isNull());
    // Closing twice does nothing.
    menu.NORELSABilgilendirmeKapat1->trigger();
}

void TestMenu::desktopCommands_quickSearchDesktopFilesAndSupportPages()
{
    // The desktop's pop-up hides and shows the quick search; "Windows
    // Masaüstü" (button and pop-up) toggles the list of the desktop's files;
    // a double-click on a support word opens its configured page, a word
    // without a page opens nothing.
    TestDatabase t;
    Session session{t.db(), contextOf(addUser(t.db()))};
    // One folder plays the program's folder with the ini file, the other the user's desktop.
    // Keeping them apart means the ini file cannot turn up in the desktop's list.
    QTemporaryDir folder, desktop;
    session.ctx.programyolu = folder.path();
    {
        QSettings ini(ConnectionSettings::iniPath(folder.path()), QSettings::IniFormat);
        // Only one of the three support words gets a page; the other two test the missing setting.
        ini.setValue(QStringLiteral("Destek/GorusBildir"), QStringLiteral("https://destek.example/gorus"));
    }
    QFile file(QDir(desktop.path()).filePath(QStringLiteral("teklif.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // Set before the list is first opened, so that the list shows the test's folder with its one
    // file and not the desktop of the machine.
    menu.desktopFolder = desktop.path();
    menu.resize(1280, 900);
    menu.show();
    QWidget* search = menu.pnl_masaustu->GroupBox2;
    QVERIFY(search->isVisible());
    for (QAction* a : {menu.HizliAramaKapat1, menu.HizliAramaAc1, menu.MasaustuAcKapat1})
        QVERIFY2(menu.Image1->actions().contains(a), qPrintable(a->text()));
    menu.HizliAramaKapat1->trigger();
    QVERIFY(!search->isVisible());
    menu.HizliAramaAc1->trigger();
    QVERIFY(search->isVisible());

    // The list of files starts hidden, so the first click shows it and the pop-up's command, which
    // is the same toggle, hides it again.
    QVERIFY(!menu.ShellListView1->isVisible());
    menu.BitBtn12->click();
    QVERIFY(menu.ShellListView1->isVisible());
    const QAbstractItemModel* files = menu.ShellListView1->model();
    // Tried repeatedly, because the model may read the folder after the view is already on screen.
    QTRY_COMPARE(files->rowCount(menu.ShellListView1->rootIndex()), 1);
    QCOMPARE(files->index(0, 0, menu.ShellListView1->rootIndex()).data().toString(), QStringLiteral("teklif.txt"));
    menu.MasaustuAcKapat1->trigger();
    QVERIFY(!menu.ShellListView1->isVisible());
    QCOMPARE(menu.BitBtn12->text(), QStringLiteral("Windows Masaüstü"));

    QStringList opened;
    // Put in the place of the function that opens a page, so no browser starts and the addresses
    // can be compared. It returns true, as if the page had opened.
    menu.openSupportPage = [&opened](const QString& address) {
        opened << address;
        return true;
    };
    for (const char* name : {"lbl_gorusbildir", "lbl_iletisim", "lbl_tanitim"}) {
        auto* word = menu.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(word, name);
        QTest::mouseDClick(word, Qt::LeftButton);
    }
    // All three words reach the function, in the order of the clicks. A word without a page hands
    // over an empty address.
    QCOMPARE(opened, (QStringList{QStringLiteral("https://destek.example/gorus"), QString(), QString()}));
    QCOMPARE(menu.findChild<QLabel*>(QStringLiteral("lbl_tanitim"))->text(), QStringLiteral("TANITIM VIDEOSU"));
}

void TestMenu::noParameterRows_missingMessageAndTitle()
{
    TestDatabase t;
    // The kasa row has its later rights columns filled, which keeps the question about the rights
    // upgrade out of the messages; the test expects exactly one message.
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();

    QCOMPARE(shown.shown, QStringList{QStringLiteral(
                              "Ekran Parametrelerini silmişsiniz. Programı Kullanabilmeniz için ekran parametrelerini "
                              "geri yüklemeniz gerekir. Anamenu-sistem-veri kontrol işlemleri bölümünden ekran(form) "
                              "parametrelerini excelden alabilirmisiniz.")});
    QCOMPARE(menu.windowTitle(), expectedTitle(QStringLiteral("SISTEM"), QStringLiteral("SISTEM")));
    QCOMPARE(menu.parameters().rowCount(), 0);
    // Without rows there is no "E" at position 6, so the backup at closing is off.
    QVERIFY(!menu.parameters().backupOnExit());
}

void TestMenu::parametersReadByPosition()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // 30 rows only: 31 to 35 stay empty, 31, 33 and 34 read "H".
    setParameters(t.db(),
                  {{6, {QStringLiteral("E"), {}}},
                   {18, {QStringLiteral("0"), {}}},
                   {19, {QStringLiteral("E"), QStringLiteral("nakliyeint")}},
                   {22, {{}, QStringLiteral("Üst menu sıralaması. Göstermemek için 0 Yap")}},
                   {29, {{}, QStringLiteral("Hoş geldiniz, iyi çalışmalar")}}},
                  30);
    // The context is made after the rows are stored; the menu reads them when it is built and
    // shown below.
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    windows.registerAll(opener);
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();

    // The description of position 29 is shown as a greeting. Position 22 carries a description as
    // well, and that one must not turn up as a message.
    QCOMPARE(shown.shown, QStringList{QStringLiteral("Hoş geldiniz, iyi çalışmalar")});
    const MenuParameters& p = menu.parameters();
    QCOMPARE(p.rowCount(), 30);
    QVERIFY(p.backupOnExit());
    // These positions have no row. They read "H", that is off, while 35 reads empty, so a caller
    // must not expect one common default for missing rows.
    QCOMPARE(p.value(31), QStringLiteral("H"));
    QCOMPARE(p.value(33), QStringLiteral("H"));
    QCOMPARE(p.value(34), QStringLiteral("H"));
    QVERIFY(p.value(35).isEmpty());
    QVERIFY(p.startAddress().isEmpty());
    // Parameter 18 "0": the contract items and button are hidden.
    QVERIFY(!menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->isVisible());
    QVERIFY(!menu.menuAction(QStringLiteral("Raporlar/Keşif"))->isVisible());
    // The menu was never shown here, only FormShow was called, so isVisible() would be false for
    // every button. isVisibleTo asks whether the button would appear if the menu did.
    QVERIFY(!menu.findChild<QAbstractButton*>(QStringLiteral("btn_sozlesme"))->isVisibleTo(&menu));
    // Parameter 19: the transport button, running the international transport.
    auto* nakliye = menu.findChild<QAbstractButton*>(QStringLiteral("btn_nakliye"));
    QVERIFY(nakliye->isVisibleTo(&menu));
    // Position 19 names one sector, nakliyeint, so just that sector's button comes out and the
    // estate button stays hidden.
    QVERIFY(!menu.findChild<QAbstractButton*>(QStringLiteral("btn_emlak"))->isVisibleTo(&menu));
    // Granted after the menu is up and before the click: the window opens, so the right is read at
    // the click and not kept from the start.
    grant(t.db(), QStringLiteral("nakliyeint"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    nakliye->click();
    QCOMPARE(windows.classes(), QStringList{QStringLiteral("Tfrm_nakliyeint")});
}

void TestMenu::gasSubmenuSaysWhyItIsClosed_data()
{
    QTest::addColumn<QString>("parameter18");
    QTest::addColumn<bool>("open");
    QTest::newRow("closed") << "0" << false;
    QTest::newRow("open") << "1" << true;
}

void TestMenu::gasSubmenuSaysWhyItIsClosed()
{
    QFETCH(QString, parameter18);
    QFETCH(bool, open);
    TestDatabase t;
    setParameters(t.db(), {{18, {parameter18, {}}}}, 30);
    grant(t.db(), QStringLiteral("sozlesme"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    windows.registerAll(opener);
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();

    // The submenu has no id of its own to look it up by, so it is found by its title, and the
    // QVERIFY below guards the pointer.
    QMenu* gas = nullptr;
    for (QMenu* m : menu.findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Dogalgaz")) gas = m;
    QVERIFY(gas);
    // Closed, the submenu cannot be opened empty and tells why; open, it leads to its items.
    QCOMPARE(gas->menuAction()->isEnabled(), open);
    // Checked in both directions: closed, the hint names the parameter to change; open, the hint
    // must be gone again.
    QCOMPARE(gas->menuAction()->statusTip().contains(QStringLiteral("18-Sözleşme butonunu göster")), !open);
    QCOMPARE(gas->menuAction()->toolTip().contains(QStringLiteral("18-Sözleşme butonunu göster")), !open);
    QAction* contract = menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"));
    QCOMPARE(contract->isVisible(), open);
    // A QMenu shows no tool tips for its actions unless told to, so without this property on the
    // parent menu the reason would be set and never seen.
    QVERIFY(qobject_cast<QMenu*>(gas->parentWidget())->toolTipsVisible());

    // One gate for the item and its shortcut (F12): closed, neither opens the window.
    QCOMPARE(contract->isEnabled(), open);
    menu.show();
    menu.activateWindow();
    // A key reaches a shortcut only in the active window. Sending F12 earlier would open nothing
    // and would look like a closed gate.
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QTest::keyClick(&menu, Qt::Key_F12);
    const QStringList once = open ? QStringList{QStringLiteral("Tfrm_sozlesme")} : QStringList();
    QCOMPARE(windows.classes(), once);
    // Triggering a disabled action does nothing, so in the closed case the list stays empty. In
    // the open case F12 and the item give one window each, two in all.
    contract->trigger();
    QCOMPARE(windows.classes(), open ? once + once : QStringList());
}

void TestMenu::startModule_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("messages");

    // In all three rows the question about the rights upgrade comes last, whatever the start
    // module did.
    const QString upgrade = RightsUpgrade::question();
    QTest::newRow("kasa with the right") << "kasa" << true << QStringList{"Tfrm_kasa"} << QStringList{upgrade};
    // A refusal ends only the start module: the sector button and the
    // rights upgrade still come.
    QTest::newRow("kasa without the right")
        << "kasa" << false << QStringList()
        << QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz"), upgrade};
    // The value "1" names no window, so the start goes on without an opening and without a
    // refusal.
    QTest::newRow("1 opens nothing") << "1" << true << QStringList() << QStringList{upgrade};
}

void TestMenu::startModule()
{
    QFETCH(QString, module);
    QFETCH(bool, allowed);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, messages);

    TestDatabase t;
    // Position 7 names the window to open at the start and position 19 the sector button. Both are
    // set, so that the effect of a refused start module on the steps after it can be seen.
    setParameters(t.db(), {{7, {module, {}}}, {19, {QStringLiteral("E"), QStringLiteral("emlak")}}});
    // Written by hand and not with grant, which would fill OZELYETKI3 and OZELYETKI4. Left NULL
    // here, they make the menu ask for the upgrade.
    if (allowed) {
        // A row with the later rights columns empty: the menu offers the upgrade.
        Query::exec(t.db(), t.db().defaultTransaction(),
                    QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, "
                                   "FORMGIRISI) values (1, 3, 'kasa', 'SISTEM', 'E')"));
        t.db().defaultTransaction().commitWrites();
    }
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    // The one queued answer is a No to the upgrade question, so the schema and the rights stay as
    // they are.
    shown.answers = {false};
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    windows.registerAll(opener);
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();

    QCOMPARE(windows.classes(), opened);
    QCOMPARE(shown.shown, messages);
    QVERIFY(menu.findChild<QAbstractButton*>(QStringLiteral("btn_emlak"))->isVisibleTo(&menu));
}

// ---------------------------------------------------------------- company switch

void TestMenu::companySwitch_wrongPasswordRefused_rightOneSwitches()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // No path is given, so this company lives in the same database and the switch changes the
    // login context alone.
    addCompany(t.db(), QStringLiteral("ABC"), QStringLiteral("ABC Ticaret A.Ş."));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // Stands in for the selection window and picks ABC from the list the menu hands over, which
    // also shows that the inserted company is on that list.
    menu.setCompanyPicker([](const QList<CompanyRecord>& list) -> std::optional<CompanyRecord> {
        for (const CompanyRecord& c : list)
            if (c.code == QLatin1String("ABC")) return c;
        return std::nullopt;
    });
    QString typed = QStringLiteral("yanlış");
    // The variable is held by reference, so changing it below changes what the same prompt answers
    // the next time.
    menu.setPasswordPrompt([&typed]() -> std::optional<QString> { return typed; });

    menu.SirketlerClick();
    QCOMPARE(shown.shown, QStringList{QStringLiteral("Kullanıcı adı veya şifre hatalı.")});
    // A wrong password leaves the context and the title as they were; nothing of the new company
    // may be taken over before the password is accepted.
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("SISTEM"));
    QCOMPARE(menu.windowTitle(), expectedTitle(QStringLiteral("SISTEM"), QStringLiteral("SISTEM")));

    typed = kPassword;
    menu.SirketlerClick();
    // Still the one message from the refused try: a switch that works says nothing.
    QCOMPARE(shown.shown.size(), 1);
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("ABC"));
    QCOMPARE(session.ctx.sirketunvani, QStringLiteral("ABC Ticaret A.Ş."));
    QCOMPARE(menu.windowTitle(), expectedTitle(QStringLiteral("ABC"), QStringLiteral("ABC Ticaret A.Ş.")));
    // ABC has no database of its own, so the connection stays where it was.
    QCOMPARE(session.db.path(), t.path());

    // A cancelled picker changes nothing, the title included.
    menu.setCompanyPicker([](const QList<CompanyRecord>&) -> std::optional<CompanyRecord> { return std::nullopt; });
    menu.SirketlerClick();
    QCOMPARE(session.ctx.sirketunvani, QStringLiteral("ABC Ticaret A.Ş."));
}

void TestMenu::companySwitch_repointsBothConnections_data()
{
    QTest::addColumn<bool>("userThere");
    QTest::newRow("user known there") << true;
    QTest::newRow("user unknown there") << false;
}

void TestMenu::companySwitch_repointsBothConnections()
{
    QFETCH(bool, userThere);
    TestDatabase other;  // declared first: the re-pointed connections leave it last
    if (userThere) {
        // This user has the same name but another code and another login name. The switch must
        // still find the user, and take over the code 8.
        UserRecord u;
        u.code = QStringLiteral("8");
        u.name = kUser;
        u.userName = QStringLiteral("AYSE");
        LoginService(other.db(), other.db().defaultTransaction()).addUser(u, kPassword);
    }
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    addCompany(t.db(), QStringLiteral("UZAK"), QStringLiteral("Uzak Şube"), other.path());
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // Drives the switch directly, without the picker and the password window. It gets both
    // connections: the session's and the menu's own.
    MenuCompanySwitch change(session, menu.ownDatabase());
    // Built by hand with the same code and path as the stored company, because the picker that
    // would deliver the record is not used.
    const CompanyRecord uzak{
        QStringLiteral("UZAK"), QStringLiteral("UZAK"), QStringLiteral("Uzak Şube"), {}, other.path()};

    // The password is the one of the user who is logged in, checked before the connections are
    // moved away from the old database.
    const auto result = change.apply(uzak, kPassword);
    QCOMPARE(result.outcome, MenuCompanySwitch::Outcome::Switched);
    QVERIFY(result.repointed);
    // Both connections must move. If one stayed behind, the menu would show one company's data and
    // the session would write to another's.
    QCOMPARE(t.db().path(), other.path());
    QCOMPARE(menu.ownDatabase().path(), other.path());
    QCOMPARE(session.ctx.datayolu, other.path());
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("UZAK"));
    QCOMPARE(result.userInNewDatabase, userThere);
    // A user who is unknown there does not stop the switch: it goes through with a message, and
    // the old code 3 is kept.
    QCOMPARE(result.message, userThere ? QString() : MenuCompanySwitch::kUserNotInNewDatabase);
    // Rights are read from now on for the user's code in that database.
    QCOMPARE(session.ctx.kullanicikodu, userThere ? QStringLiteral("8") : QStringLiteral("3"));
}

void TestMenu::companySwitch_quickSearchOpenGaveInvalidStatementHandleAfterTheMove()
{
    // The desktop's quick search stays open on the screen behind the company
    // switch's password question; after the move to the company's own
    // database its next search failed with "invalid statement handle".
    TestDatabase other;  // declared first: the re-pointed connections leave it last
    addUser(other.db());
    // After the switch the rights are read from the other database and for UZAK, so the right for
    // cari has to exist there as well as here.
    grant(other.db(), QStringLiteral("cari"), QStringLiteral("UZAK"), QStringLiteral("E"));
    TestDatabase t;
    grant(t.db(), QStringLiteral("cari"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // The path makes this a company with its own database, so the switch has to reconnect and the
    // statements prepared before it lose their meaning.
    addCompany(t.db(), QStringLiteral("UZAK"), QStringLiteral("Uzak Şube"), other.path());
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    menu.setCompanyPicker([](const QList<CompanyRecord>& list) -> std::optional<CompanyRecord> {
        for (const CompanyRecord& c : list)
            if (c.code == QLatin1String("UZAK")) return c;
        return std::nullopt;
    });
    menu.setPasswordPrompt([]() -> std::optional<QString> { return kPassword; });
    QLineEdit* search = menu.pnl_masaustu->edt_ara;
    for (const char* text : {"A", "AB"}) {
        search->setText(QString::fromLatin1(text));
        // The handler is called outright after the text is set, so the search does not depend on
        // typed keys or a waiting time.
        menu.pnl_masaustu->edt_araChange();
    }
    // The condition that the test needs: the search holds an open dataset at the moment the
    // connection moves. Were it closed, the searches after the move would prove little.
    QVERIFY(menu.pnl_masaustu->DBGrid1->dataset()->isOpen());
    menu.SirketlerClick();
    QCOMPARE(session.db.path(), other.path());
    // Three searches in a row, with a return to the first text, so that opening, opening again and
    // repeating an earlier search are all tried on the new connection.
    for (const char* text : {"A", "AB", "A"}) {
        search->setText(QString::fromLatin1(text));
        menu.pnl_masaustu->edt_araChange();
        // The messages collected so far are printed with a failure, as the database's own error
        // text would be among them.
        QVERIFY2(menu.pnl_masaustu->DBGrid1->dataset()->isOpen(), qPrintable(shown.shown.join(QLatin1Char('|'))));
    }
    QCOMPARE(shown.shown, QStringList());
}

void TestMenu::companySwitch_unreachableDatabaseChangesNothing()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // The folder "yok" is never created, so the path cannot be opened, whatever the machine.
    const QString missing = QDir(t.folder()).filePath(QStringLiteral("yok/NORVIK.GDB"));
    const auto result =
        MenuCompanySwitch(session, menu.ownDatabase())
            .apply({QStringLiteral("UZAK"), QStringLiteral("UZAK"), QStringLiteral("Uzak"), {}, missing}, kPassword);
    // The failure comes back as an outcome with a text; the caller does not have to catch
    // anything.
    QCOMPARE(result.outcome, MenuCompanySwitch::Outcome::ConnectionFailed);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("SISTEM"));
    // Both connections must be back on, or still on, the old database. A half-done move would
    // leave the user logged in to SISTEM with no data behind it.
    QVERIFY(t.db().isConnected());
    QCOMPARE(t.db().path(), t.path());
    QCOMPARE(menu.ownDatabase().path(), t.path());
    // A real query, since a connection can report that it is open and still not be usable.
    QCOMPARE(
        Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select count(*) from ELEMANLAR")).toInt(),
        1);
}

// ---------------------------------------------------------------- closing

void TestMenu::close_answeredNoKeepsMenu()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // The backup is switched on and its script exists, so the answer No is the one reason left for
    // it not to start.
    setParameters(t.db(), {{6, {QStringLiteral("E"), {}}}});
    QTemporaryDir folder;
    QFile script(QDir(folder.path()).filePath(QStringLiteral("YEDEKLE.sh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.close();
    Session session{t.db(), contextOf(addUser(t.db()))};
    session.ctx.programyolu = folder.path();
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    QStringList started;
    // Takes the place of starting a process. It notes the arguments and reports success, so the
    // test never runs the script.
    menu.setBackupStarter([&started](const QString&, const QStringList& args, const QString&) {
        started << args;
        return true;
    });
    menu.FormShow();
    menu.show();
    // Queued after FormShow, so that a question asked at the start cannot use up the answer meant
    // for closing.
    shown.answers = {false};
    // close() returns false when the window refuses the close event, which is how the No keeps the
    // menu open.
    QVERIFY(!menu.close());
    QVERIFY(menu.isVisible());
    QCOMPARE(shown.last(), QStringLiteral("Programı Kapatmak mi İstiyorsunuz?"));
    QVERIFY(started.isEmpty());
}

void TestMenu::close_backupOnExit_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("scriptThere");
    QTest::addColumn<bool>("started");
    // The backup needs both the setting "E" and the script's file. The two other rows take away
    // one condition each.
    QTest::newRow("E with the script") << "E" << true << true;
    QTest::newRow("E without the script") << "E" << false << false;
    QTest::newRow("H with the script") << "H" << true << false;
}

void TestMenu::close_backupOnExit()
{
    QFETCH(QString, setting);
    QFETCH(bool, scriptThere);
    QFETCH(bool, started);

    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    setParameters(t.db(), {{6, {setting, {}}}});
    QTemporaryDir folder;
    // The script is looked for by this name in programyolu, so the session's folder is set to the
    // same directory below.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("YEDEKLE.sh"));
    if (scriptThere) {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
    }
    Session session{t.db(), contextOf(addUser(t.db()))};
    session.ctx.programyolu = folder.path();
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    QList<QStringList> calls;
    menu.setBackupStarter([&calls](const QString& program, const QStringList& args, const QString& dir) {
        // Program, arguments and working folder are put into one list, so a single comparison
        // covers the whole call.
        calls << (QStringList{program} + args + QStringList{dir});
        return true;
    });
    menu.FormShow();
    menu.show();
    // No answer is queued here, and the recorder then lets the closing question pass, so the menu
    // really closes.
    QVERIFY(menu.close());
    // Without the script the close still succeeds: a backup that cannot start does not hold the
    // user in the program.
    QCOMPARE(calls.size(), started ? 1 : 0);
    // The script's path is the only argument; nothing else reaches the shell.
    if (started) QCOMPARE(calls.first(), (QStringList{QStringLiteral("/bin/sh"), path, folder.path()}));
}

// "Kısa Ana Menu" left a 1100×542 window of which all but the launcher row
// was an empty grey area.
void TestMenu::shortMenu_isTheMenuBarAndTheLaunchersWithoutAnEmptyArea()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    // Set in the context before the menu is built, since the menu chooses its form by it.
    session.ctx.menutipi = QStringLiteral("MIN");
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    menu.show();
    // The desktop image goes away in the short form. Waiting for it makes sure the change of form
    // has happened before anything is measured.
    QTRY_VERIFY(!menu.Image1->isVisible());
    QApplication::processEvents();
    // The upper limit for menu bar, launcher row and status bar together; the actual height is
    // printed when it is exceeded.
    QVERIFY2(menu.height() <= 156, qPrintable(QString::number(menu.height())));
    auto* launchers = menu.findChild<QAbstractButton*>(QStringLiteral("cxButton4"));
    QVERIFY(launchers && launchers->isVisible());
    // The button's lower edge is taken over into the menu's coordinates. It must lie inside the
    // window, so the small height cannot come from cutting the launchers off.
    QVERIFY(launchers->mapTo(&menu, QPoint(0, launchers->height())).y() <= menu.height());
    // The status bar follows the launcher row with no grey band between
    // them (at 156 px high a band of about 70 px stayed empty).
    const int launchersEnd = launchers->mapTo(&menu, QPoint(0, launchers->height())).y();
    const int statusStart = menu.statusBar()->mapTo(&menu, QPoint(0, 0)).y();
    // Up to 16 px are allowed for margins. A gap above that counts as the empty band described
    // above.
    QVERIFY2(
        statusStart - launchersEnd <= 16,
        qPrintable(QStringLiteral("%1 px between the launchers and the status bar").arg(statusStart - launchersEnd)));
}

void TestMenu::quickMenuKapat_endsWithoutQuestion()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // The backup is switched on, so that its not starting can be put down to the way of closing.
    setParameters(t.db(), {{6, {QStringLiteral("E"), {}}}});
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    int backups = 0;
    // Counts the call and returns true with the same expression, as the count is above zero after
    // the first step.
    menu.setBackupStarter([&backups](const QString&, const QStringList&, const QString&) { return ++backups > 0; });
    menu.FormShow();
    menu.show();
    const int index = menu.cmb_hizlimenu->findText(QStringLiteral("Kapat"));
    QVERIFY(index >= 0);
    // activated is the signal for a choice made by the user; setting the index from code does not
    // send it, so the test sends it itself.
    emit menu.cmb_hizlimenu->activated(index);
    QVERIFY(!menu.isVisible());
    // Neither the closing question nor a notice appears, and the backup that a normal close would
    // start is left out too.
    QVERIFY(shown.shown.isEmpty());
    QCOMPARE(backups, 0);
}

void TestMenu::reminderTimer_data()
{
    QTest::addColumn<QString>("switchValue");  // main-menu parameter 16
    QTest::addColumn<QStringList>("rows");     // FORMGIRISI of the "uyari" row, if any
    QTest::addColumn<int>("opened");
    QTest::addColumn<bool>("keepsChecking");
    // An empty flag opens the reminders here as it does from the menu. After that the timer stops,
    // since its work is done.
    QTest::newRow("empty flag counts as allowed") << "E" << QStringList{""} << 1 << false;
    QTest::newRow("refused: checked again later") << "E" << QStringList{"H"} << 0 << true;
    QTest::newRow("no row: checked again later") << "E" << QStringList() << 0 << true;
    // Switched off, the right E does not help, and the timer goes on running, so a later check is
    // still possible.
    QTest::newRow("switched off") << "H" << QStringList{"E"} << 0 << true;
}

void TestMenu::reminderTimer()
{
    QFETCH(QString, switchValue);
    QFETCH(QStringList, rows);
    QFETCH(int, opened);
    QFETCH(bool, keepsChecking);

    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    // The list holds no entry or one, which lets a row say "no rights row" as distinct from a row
    // with an empty flag.
    for (const QString& flag : rows) grant(t.db(), QStringLiteral("uyari"), QStringLiteral("SISTEM"), flag);
    setParameters(t.db(), {{16, {switchValue, {}}}});
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    opener.registerWindow(QStringLiteral("Tfrm_uyari"), windows.factory());
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();
    // The timer's handler is called directly, so the test does not wait for the interval.
    menu.Timer1Timer();
    menu.Timer1Timer();  // the reminder window opens at most once
    QCOMPARE(windows.list.size(), opened);
    QCOMPARE(menu.Timer1->isActive(), keepsChecking);
    // A refused reminder is silent: nobody asked for the window, so the gate's message would
    // appear again and again with the timer.
    QVERIFY(shown.shown.isEmpty());
}

// The main window took no click until Esc was pressed: the reminder board,
// opened by the timer while a module window was open, went under it unseen.
void TestMenu::reminderTimer_waitsWhileAWindowIsOpenOverTheMenu()
{
    TestDatabase t;
    grant(t.db(), QStringLiteral("kasa"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    grant(t.db(), QStringLiteral("uyari"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    setParameters(t.db(), {{16, {QStringLiteral("E"), {}}}});
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    OpenedWindows windows;
    opener.registerWindow(QStringLiteral("Tfrm_uyari"), windows.factory());
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();
    {
        // Lives in this block only. Its destruction at the closing brace ends the modal state
        // before the handler is called again.
        QDialog module(&menu);
        // Shown with show() and not exec(), so the dialog blocks the menu like a module window
        // while the test itself goes on.
        module.setWindowModality(Qt::ApplicationModal);
        module.show();
        // Makes sure the dialog really counts as modal; otherwise the handler would have nothing
        // to wait for.
        QCOMPARE(QApplication::activeModalWidget(), &module);
        menu.Timer1Timer();
        QCOMPARE(windows.list.size(), 0);
        // The skipped check must not use up the reminder: the timer stays on and the next call,
        // with the way clear, opens the window.
        QVERIFY(menu.Timer1->isActive());
    }
    menu.Timer1Timer();
    QCOMPARE(windows.list.size(), 1);
}

// ---------------------------------------------------------------- schema commands

// Commands whose ids hold Turkish letters once compared as Latin-1 and were never run.
void TestMenu::actionCommands_reachTheirHandlers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    // "picker" is no message of the program. The test's own company picker writes the word into
    // the message list to show that it was called.
    QTest::newRow("Şirketler asks for the company") << QStringLiteral("Şirketler") << QStringList{"picker"};
    // The queued No ends the command after the question, so the list stops at these two texts.
    QTest::newRow("Güncelleme Yap warns first")
        << QStringLiteral("Sistem/Güncelleme Yap")
        << QStringList{MenuUpgrade::kWarning, QStringLiteral("Güncelleme Yapmak İstiyor musunuz ? ")};
    QTest::newRow("Versiyon Öğren stamps and tells")
        << QStringLiteral("Sistem/Versiyon Öğren") << QStringList{QStringLiteral(" NORELSA Versiyon : 05.10 ")};
}

void TestMenu::actionCommands_reachTheirHandlers()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    TestDatabase t;
    grant(t.db(), QStringLiteral("kullanicilar"), QStringLiteral("SISTEM"), QStringLiteral("E"));
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages messages;
    // Answers the upgrade's question; the commands that ask nothing leave it unused.
    messages.answers = {false};
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    menu.setCompanyPicker([&messages](const QList<CompanyRecord>&) -> std::optional<CompanyRecord> {
        // Written to the same list as the messages, so one comparison proves that the picker was
        // called and that nothing else was shown.
        messages.shown << QStringLiteral("picker");
        return std::nullopt;
    });
    menu.runCommand(command);
    QCOMPARE(messages.shown, shown);

    // "Türkçe" is the language in use: its item carries the tick.
    QAction* turkish = menu.menuAction(QStringLiteral("Sistem/Diller/Türkçe"));
    QVERIFY(turkish);
    QVERIFY(turkish->isChecked());
}

void TestMenu::upgradeCommand_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QStringList>("after");  // messages after the warning and the question

    QTest::newRow("answered no") << false << "E" << QStringList();
    // The right is checked after the confirmation: the warning and the question still come, and
    // only then the refusal.
    QTest::newRow("without the users right")
        << true << "H" << QStringList{QStringLiteral("Bu İşleme Yetkili Değilsiniz")};
    // The version message follows the success message, so the stamp is part of the upgrade and
    // does not need a command of its own.
    QTest::newRow("runs, reports and stamps")
        << true << "E"
        << QStringList{QStringLiteral("Güncelleme başarıyla yapıldı.Programı komple kapatıp yeniden başlatmanızı "
                                      "öneririz."),
                       QStringLiteral(" NORELSA Versiyon : 05.10 ")};
}

void TestMenu::upgradeCommand()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, right);
    QFETCH(QStringList, after);

    TestDatabase t;
    grant(t.db(), QStringLiteral("kullanicilar"), QStringLiteral("SISTEM"), right);
    // The stored version is put back to 05.08, so that the stamp is visible as a change and a run
    // without one leaves 05.08.
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("update PARAMETRELER set PARAMETRE = '05.08' where PARAMETRE_ADI = 'Versiyon'"));
    t.db().defaultTransaction().commitWrites();
    Session session{t.db(), contextOf(addUser(t.db()))};
    RecordedMessages shown;
    shown.answers = {confirmed};
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    menu.GncellemeYap1Click();

    // Warning and question come first in every row. The column "after" holds just what follows
    // them.
    const QStringList asked{MenuUpgrade::kWarning, QStringLiteral("Güncelleme Yapmak İstiyor musunuz ? ")};
    QCOMPARE(shown.shown, asked + after);
    const QString version =
        Query::scalar(t.db(), t.db().defaultTransaction(),
                      QStringLiteral("select PARAMETRE from PARAMETRELER where PARAMETRE_ADI = 'Versiyon'"))
            .toString();
    // Two messages after the question mark the row that ran to its end, and there the stamp must
    // be new. With none or one the old version has to be untouched.
    QCOMPARE(version, after.size() == 2 ? QStringLiteral("05.10") : QStringLiteral("05.08"));
}

// ---------------------------------------------------------------- rates

void TestMenu::rateDownload_whenShownAndOnGuncelle()
{
    TestDatabase t;
    // Position 8 switches on the download of the day's rates when the menu is shown.
    setParameters(t.db(), {{8, {QStringLiteral("E"), {}}}});
    QTemporaryDir folder;
    Session session{t.db(), contextOf(addUser(t.db()))};
    session.ctx.programyolu = folder.path();
    // "USD/TRY" has 7 characters and is padded to 46, so the buying rate begins at offset 46. It
    // takes 7 characters and 6 spaces follow, which puts the selling rate at offset 59.
    const QString line = QStringLiteral("USD/TRY").leftJustified(46, QLatin1Char(' ')) + QStringLiteral("34.5678") +
                         QStringLiteral("      34.6123");
    test::HttpListener server(QByteArray("Kurlar\r\n") + line.toLatin1() + "\r\n");
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The ini file leads the download to the local listener, so the test does not depend on the
    // bank's server.
    ini.write("[Kurlar]\nSunucu=" + server.server().toLatin1() + "\n");
    ini.close();
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    // Before the first download the panel shows a dash and not a rate that nobody fetched.
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("-"));
    menu.FormShow();
    server.finish();
    // Parameter 8 "E": both rates into the table, the buying one into the
    // login context; the panel shows the selling rate the documents take.
    QCOMPARE(session.ctx.dolarkuru, 34.5678);
    // The panel writes the number with a decimal comma, while the context and the table hold it as
    // 34.6123.
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("34,6123"));
    QCOMPARE(test::rowTexts(t.db(), t.db().defaultTransaction(),
                            QStringLiteral("select doviz_aciklamasi, doviz_birimi, doviz_turu, alistutari, satistutari "
                                           "from kurtakibi")),
             QStringList{QStringLiteral("MERKEZ BANKASI|USD|NORMAL|34.5678|34.6123")});
    // "Güncelle" with the bank out of reach: nothing changes, and the user is told.
    menu.Label2Click();
    // The listener is finished, so the second download cannot succeed. The rate from the first one
    // has to survive it.
    QCOMPARE(session.ctx.dolarkuru, 34.5678);
    // The count stays at one: a failed download adds no row, not even an empty one.
    QCOMPARE(test::rowTexts(t.db(), t.db().defaultTransaction(), QStringLiteral("select count(*) from kurtakibi")),
             QStringList{QStringLiteral("1")});
    QVERIFY(shown.last().startsWith(QStringLiteral("Dosya indirilemedi!")));
    QCOMPARE(menu.DvizGncellemeYap1->text(), QStringLiteral("Döviz Güncelleme Yap"));
}

// Started without a network, the program showed "Dosya indirilemedi! /
// Could not resolve host: …" in a box on every start, behind the reminders.
void TestMenu::rateDownload_withoutNetworkAtStartIsSaidUnderTheRates()
{
    TestDatabase t;
    setParameters(t.db(), {{8, {QStringLiteral("E"), {}}}});
    QTemporaryDir folder;
    Session session{t.db(), contextOf(addUser(t.db()))};
    session.ctx.programyolu = folder.path();
    // A server no one answers at.
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Kurlar]\nSunucu=http://127.0.0.1:1\n");
    ini.close();
    RecordedMessages shown;
    ModuleOpener opener(session, shown);
    Tfrm_menu menu(session, opener, shown);
    menu.FormShow();
    // No box: a word under the rates, in Turkish.
    for (const QString& text : std::as_const(shown.shown))
        QVERIFY2(!text.contains(QStringLiteral("indirilemedi")), qPrintable(text));
    // Messages about other matters may have come at the start, so their number is kept and the
    // later comparison looks only at what follows.
    const qsizetype before = shown.shown.size();
    QCOMPARE(menu.lbl_kurdurumu->text(), QStringLiteral("Günlük kurlar alınamadı: Sunucuya bağlanılamadı: 127.0.0.1"));
    // With no rate fetched the dollar rate is 1.0, so a sum that is multiplied by it stays as it
    // is and does not become zero.
    QCOMPARE(session.ctx.dolarkuru, 1.0);
    // At the window's 1100 pixels the word reads whole, under the rates: the
    // status bar had room for "Günlük kurlar …" only.
    menu.resize(1100, 720);
    menu.show();
    const auto* rates = menu.findChild<QWidget*>(QStringLiteral("grp_kurlar"));
    QVERIFY(rates);
    // Three texts of growing length: the real one, one with a longer host name and the real one
    // three times over. The list is built before the first pass, so setting the label in the loop
    // does not change it.
    for (const QString& reason :
         {menu.lbl_kurdurumu->text(), QStringLiteral("Günlük kurlar alınamadı: Sunucu bulunamadı: www.tcmb.gov.tr"),
          menu.lbl_kurdurumu->text().repeated(3)}) {
        menu.lbl_kurdurumu->setText(reason);
        // The new text changes the height the label needs, and the layout takes that up only when
        // the events are handled.
        QCoreApplication::processEvents();
        QVERIFY(menu.lbl_kurdurumu->isVisible() && menu.lbl_kurdurumu->parentWidget() == rates);
        // The label must lie wholly inside the rates' box, or the box would cut off its end.
        QVERIFY(rates->rect().contains(menu.lbl_kurdurumu->geometry()));
        // heightForWidth gives the height that the wrapped text needs at the present width. A
        // lower label would hide its last lines.
        QVERIFY2(menu.lbl_kurdurumu->height() >= menu.lbl_kurdurumu->heightForWidth(menu.lbl_kurdurumu->width()),
                 qPrintable(reason));
    }
    menu.hide();
    // Asked for with "Güncelle", the failure is a message, its reason in Turkish too.
    menu.Label2Click();
    // mid(before) drops what was shown at the start, so exactly one new message may have come from
    // the user's own request.
    QCOMPARE(shown.shown.mid(before),
             QStringList{QStringLiteral("Dosya indirilemedi!\nSunucuya bağlanılamadı: 127.0.0.1")});
    // The word under the rates is cleared once the message has told the reason, so the same
    // failure is not said in two places.
    QVERIFY(menu.lbl_kurdurumu->text().isEmpty());
}

}  // namespace tst_menu

// The moc file is included below because TestMenu is declared in a source file and not in a
// header. Without it the meta object of the class would be missing when the program is linked.
NORELSA_TEST_MAIN(tst_menu, TestMenu)

#include "tst_menu.moc"
