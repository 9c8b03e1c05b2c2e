// The database choice: which files the program may move to, the move of
// both connections through the main menu, and the file kept for the next
// sign-in.

#include "adminwindows.h"
#include "connectionsettings.h"
#include "database.h"
#include "databasechoice.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_menu.h"
#include "tfrm_veritabanisec.h"
#include "transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_databasechoice {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// Upper-case form of the login name "ayse" used in loginOf(). addUserAndCompany() writes it to the
// user row, so the check can find the signed-in user in the other database.
const QString kUser = QStringLiteral("AYSE");

/// Adds the test user (code 3) by his login name and a company to a database.
void addUserAndCompany(Database& db, const QString& user, const QString& company, const QString& title)
{
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    // ":ad" stands twice in the statement and is bound once, so both name columns get the same
    // text. The company insert below uses ":unvan" the same way.
    Query::exec(db, tr,
                QStringLiteral("insert into ELEMANLAR (KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, USERNAME) "
                               "values (1, :kod, :ad, :ad)"),
                {{QStringLiteral("kod"), test::kTestUserCode.toInt()}, {QStringLiteral("ad"), user}});
    Query::exec(db, tr,
                QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI, SIRKETUNVANI) "
                               "values (1, :kod, :unvan, :unvan)"),
                {{QStringLiteral("kod"), company}, {QStringLiteral("unvan"), title}});
    // Committed here because DatabaseChoice::check() is given a path and connects by itself; it
    // would not see rows still pending in this transaction.
    tr.commit();
}

shell::LoginContext loginOf(const QString& databasePath, const QString& programFolder)
{
    shell::LoginContext ctx = test::login(QStringLiteral("ayse"), programFolder);
    ctx.kullaniciadi = kUser;
    ctx.datayolu = databasePath;
    return ctx;
}

}  // namespace

class TestDatabaseChoice : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void menuMovesBothConnectionsAndPicksTheCompany();
    void refusedDatabase_keepsConnectionsAndContext();
    void savedForTheNextSignIn();
};

// The kind picks a branch in check(). The expected text is either a refusal compared word for
// word, or one of the two marks "ok" and "error".
void TestDatabaseChoice::check_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");  ///< the refusal; "ok" when allowed, "error" for the engine's
    QTest::newRow("missing file") << "missing" << DatabaseChoice::kFileMissing;
    QTest::newRow("not a database") << "text"
                                    << "error";
    QTest::newRow("a database of another program") << "empty" << DatabaseChoice::kNotOurs;
    QTest::newRow("ours, without the user") << "nouser" << DatabaseChoice::kUserUnknown;
    QTest::newRow("ours, the user under another code") << "othercode" << DatabaseChoice::kUserUnknown;
    QTest::newRow("ours, with the user") << "ours"
                                         << "ok";
    QTest::newRow("ours, through a link and ..") << "link"
                                                 << "ok";
}

void TestDatabaseChoice::check()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    std::unique_ptr<TestDatabase> target;
    // Only a name so far: "missing" leaves it without a file, "text" writes to it, and the other
    // kinds replace it with the path of a real test database.
    QString path = folder.filePath(QStringLiteral("yok.gdb"));
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bu bir veri tabanı değil\n");
    } else if (kind == QLatin1String("empty")) {
        target = std::make_unique<TestDatabase>(TestDatabase::Kind::Empty);
        path = target->path();
    } else if (kind != QLatin1String("missing")) {
        // Four kinds come here: nouser, othercode, ours and link. All get a database with the
        // program's tables, and only nouser stays without the added user and company.
        target = std::make_unique<TestDatabase>();
        path = target->path();
        if (kind == QLatin1String("othercode"))
            addUserAndCompany(target->db(), QStringLiteral("AYSE2"), QStringLiteral("02"), QStringLiteral("İKİ"));
        else if (kind != QLatin1String("nouser"))
            addUserAndCompany(target->db(), kUser, QStringLiteral("02"), QStringLiteral("İKİ"));
        if (kind == QLatin1String("othercode")) {
            // The user went in as AYSE2 with code 3 and now becomes AYSE with code 9. The name
            // matches the signed-in user and the code does not, so a check by name alone would
            // wrongly accept this database.
            Transaction& tr = target->db().defaultTransaction();
            tr.ensureActive();
            Query::exec(target->db(), tr,
                        QStringLiteral("update ELEMANLAR set KULLANICI_ADI = :ad, KULLANICI_KODU = 9"),
                        {{QStringLiteral("ad"), kUser}});
            tr.commit();
        }
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(path, folder.filePath(QStringLiteral("kisayol.gdb"))));
            // The folder "alt" has to exist, because the path is resolved by walking into it and
            // back out through "..", and then through the link to the real file.
            QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("alt"))));
            path = folder.filePath(QStringLiteral("alt/../kisayol.gdb"));
        }
        target->db().detach();
    }

    const std::optional<QString> whole = DatabaseChoice::canonical(path);
    // For a missing file canonical() already returns nothing, so there is no path to hand to
    // check() and the row ends here.
    if (expected == DatabaseChoice::kFileMissing) {
        QVERIFY(!whole);
        return;
    }
    QVERIFY(whole);
    // The "text" kind has no TestDatabase to compare with. Both sides are canonical because the
    // temporary folder may itself be reached through a link.
    if (target) QCOMPARE(*whole, QFileInfo(target->path()).canonicalFilePath());
    const std::optional<QString> refusal =
        DatabaseChoice::check(*whole, TestDatabase::params(), kUser, test::kTestUserCode);
    // No refusal means allowed. For "error" the engine's wording is not fixed, so any text will do
    // as long as it is not empty and not kNotOurs.
    if (expected == QLatin1String("ok"))
        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
    else if (expected == QLatin1String("error"))
        QVERIFY(refusal && !refusal->isEmpty() && *refusal != DatabaseChoice::kNotOurs);
    else
        QCOMPARE(refusal.value_or(QString()), expected);
}

void TestDatabaseChoice::menuMovesBothConnectionsAndPicksTheCompany()
{
    TestDatabase current;
    TestDatabase other;
    addUserAndCompany(other.db(), kUser, QStringLiteral("02"), QStringLiteral("İKİNCİ ŞİRKET"));
    other.db().detach();
    // The menu entry depends on this right in the current database. The assertion below matters
    // because a disabled action ignores trigger() and the window would never open.
    test::grantRights(current.db(), QStringLiteral("veri kontrol"), shell::Rights::full(), QStringLiteral("01"));
    QTemporaryDir program;
    shell::Session session{current.db(), loginOf(current.path(), program.path())};
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);
    shell::Tfrm_menu menu(session, opener, messages);
    QVERIFY(menu.menuAction(QStringLiteral("Sistem/Veri Tabanı Sec"))->isEnabled());

    bool picked = false;
    // Queued before trigger(), which opens a modal window and returns only when it closes. The
    // lambda runs inside that window's event loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_veritabanisec*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("NORELSA VERİ TABANI SEC"));
        // Stands in for the company dialog. It notes that it was asked and takes company 02 from
        // the list offered; returning nothing would mean that no company was picked.
        w->pickCompany = [&picked](const QList<shell::CompanyRecord>& offered) -> std::optional<shell::CompanyRecord> {
            picked = true;
            for (const shell::CompanyRecord& c : offered)
                if (c.code == QLatin1String("02")) return c;
            return std::nullopt;
        };
        w->cmb_yol->setEditText(other.path());
        w->btn_ac->click();
        // If the move was refused the window is still open. Closing it lets trigger() return, so
        // the checks below report the failure instead of the test hanging.
        if (w->isVisible()) w->close();
    });
    menu.menuAction(QStringLiteral("Sistem/Veri Tabanı Sec"))->trigger();

    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
    const QString moved = QFileInfo(other.path()).canonicalFilePath();
    // The path was typed as other.path(), but the shared connection, the menu's own connection and
    // the login context must all hold its canonical form.
    QCOMPARE(session.db.path(), moved);
    QCOMPARE(menu.ownDatabase().path(), moved);
    QCOMPARE(session.ctx.datayolu, moved);
    QVERIFY(picked);
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("02"));
    QCOMPARE(session.ctx.sirketunvani, QStringLiteral("İKİNCİ ŞİRKET"));
    QVERIFY(menu.windowTitle().contains(QStringLiteral("02")));
    // The shared connection reads the other database's rows from now on.
    QCOMPARE(Query::scalar(session.db, session.db.defaultTransaction(),
                           QStringLiteral("select SIRKETUNVANI from SIRKETLER where SIRKETKODU = :kod"),
                           {{QStringLiteral("kod"), QStringLiteral("02")}})
                 .toString(),
             QStringLiteral("İKİNCİ ŞİRKET"));
}

void TestDatabaseChoice::refusedDatabase_keepsConnectionsAndContext()
{
    TestDatabase current;
    TestDatabase foreign(TestDatabase::Kind::Empty);
    foreign.db().detach();
    QTemporaryDir program;
    shell::Session session{current.db(), loginOf(current.path(), program.path())};
    // A copy, since session.ctx is the object that a wrongly accepted move would change.
    const shell::LoginContext before = session.ctx;
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);
    shell::Tfrm_menu menu(session, opener, messages);
    const QString ownBefore = menu.ownDatabase().path();

    // Built directly, with the menu as its last argument, so that a move would also reach the
    // menu's own connection and could be noticed there.
    Tfrm_veritabanisec w(session, messages, opener, &menu);
    w.pickCompany = [](const QList<shell::CompanyRecord>&) -> std::optional<shell::CompanyRecord> {
        QTest::qFail("no company is picked after a refusal", __FILE__, __LINE__);
        return std::nullopt;
    };
    w.cmb_yol->setEditText(foreign.path());
    QVERIFY(!w.btn_acClick());
    QCOMPARE(messages.shown, QStringList{DatabaseChoice::kNotOurs});
    // The second refusal is a path without a file. Only the beginning of the message is compared,
    // so it may go on after kFileMissing.
    w.cmb_yol->setEditText(QDir(program.path()).filePath(QStringLiteral("yok.gdb")));
    QVERIFY(!w.btn_acClick());
    QVERIFY(messages.shown.last().startsWith(DatabaseChoice::kFileMissing));

    QCOMPARE(session.db.path(), current.path());
    QVERIFY(session.db.isConnected());
    QCOMPARE(menu.ownDatabase().path(), ownBefore);
    QCOMPARE(session.ctx.datayolu, before.datayolu);
    QCOMPARE(session.ctx.aktifsirketkodu, before.aktifsirketkodu);
}

void TestDatabaseChoice::savedForTheNextSignIn()
{
    TestDatabase current;
    TestDatabase other;
    other.db().detach();
    QTemporaryDir program;
    // The path box lists the paths kept in the program folder.
    QFile paths(QDir(program.path()).filePath(DatabaseChoice::kPathsFile));
    QVERIFY(paths.open(QIODevice::WriteOnly | QIODevice::Text));
    // The file holds an existing path, an empty line and a path to nothing. The box must list two
    // entries: the empty line is dropped, the path to nothing stays.
    paths.write(other.path().toUtf8() + "\n\n/yok/yok.gdb\n");
    paths.close();
    shell::Session session{current.db(), loginOf(current.path(), program.path())};
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    registerAdminWindows(opener);

    Tfrm_veritabanisec w(session, messages, opener);
    QCOMPARE(w.cmb_yol->count(), 2);
    // Entry 0 is the first line of the file, the path of the other database.
    w.cmb_yol->setCurrentIndex(0);
    QVERIFY(w.btn_kaydetClick());
    const QString saved = QFileInfo(other.path()).canonicalFilePath();
    QCOMPARE(messages.shown, QStringList{DatabaseChoice::kSaved + saved});
    // Settings are read back from the program folder, which shows that the canonical path was
    // written there and not just reported in the message.
    QCOMPARE(shell::ConnectionSettings::load(program.path()).databasePath, saved);
    // The running program stays where it was.
    QCOMPARE(session.db.path(), current.path());
}

}  // namespace tst_databasechoice

NORELSA_TEST_MAIN(tst_databasechoice, TestDatabaseChoice)

#include "tst_databasechoice.moc"
