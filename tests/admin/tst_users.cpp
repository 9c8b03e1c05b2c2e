// The users, the user change and the password change: their rules over a
// real database and their windows as the main menu opens them.

#include "adminwindows.h"
#include "database.h"
#include "dataset.h"
#include "loginservice.h"
#include "menucompanyswitch.h"
#include "messages.h"
#include "moduleopener.h"
#include "passwordchange.h"
#include "query.h"
#include "rightsflags.h"
#include "rightsset.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_kullanici.h"
#include "tfrm_kullanicidegistirme.h"
#include "tfrm_sifredegistirme.h"
#include "transaction.h"
#include "userchange.h"
#include "userregistry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_users {

using namespace nor;
using namespace nor::admin;
using nor::shell::RecordOutcome;
using nor::test::TestDatabase;

namespace {

// Fixture that each test builds as a local, so each data row also starts from its own database
// with one user in ELEMANLAR. The members are initialised in the order they stand: db refers into
// t, tr into db, and session is built on db, so t has to stay first. The classes under test and
// the reading helpers share db and tr, so the helpers see what was just written.
struct Users {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The signed-in "ayse" has no row in ELEMANLAR. That is why the tests count one user at the
    // start, and why a test that needs her password adds a row for her itself.
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    shell::UserRecord ali;

    Users()
    {
        shell::UserRecord u;
        // The name has the dotted İ and the user name a plain I. Sign-in takes "ALİ" while the
        // session afterwards shows "ALI", so the spelling tells which column a check really used.
        u.name = QStringLiteral("ALİ");
        u.surname = QStringLiteral("KAYA");
        u.userName = QStringLiteral("ALI");
        u.title = QStringLiteral("MUHASEBE");
        ali = shell::LoginService(db, tr).addUser(u, QStringLiteral("eski1"));
        // A value to lose: the user change has to keep it while a sign-in is refused and clear it
        // when one succeeds.
        session.ctx.departman = QStringLiteral("SATIŞ");
    }

    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }
    qint64 modules() { return count(QStringLiteral("select count(*) from MODULLER")); }
    // Counts over all companies, as the statement has no company condition. The code is bound as a
    // number, so "7" is compared as 7.0; a text that is no number would be looked up as 0.
    qint64 rightsOf(const QString& code)
    {
        return count(QStringLiteral("select count(*) from KULLANICILAR where KULLANICI_KODU = :u"),
                     {{QStringLiteral("u"), code.toDouble()}});
    }

    QString storedHash(qint64 row)
    {
        return Query::scalar(db, tr, QStringLiteral("select SIFREHASH from ELEMANLAR where KAYIT_NO = :n"),
                             {{QStringLiteral("n"), row}})
            .toString();
    }
};

}  // namespace

class TestUsers : public QObject {
    Q_OBJECT

private slots:
    void passwordChange_checksInOrder_data();
    void passwordChange_checksInOrder();
    void passwordChange_storesANewHash();
    void userChange_signsTheOtherUserIn();
    void userChange_keptTheOldLoginNameSoTheCompanySwitchAskedForTheOldPassword();
    void menuOpensTheUserWindows();
    void newUser_checksInOrderAndWritesNothing_data();
    void newUser_checksInOrderAndWritesNothing();
    void newUser_getsARightsSetAndAHashedPassword_data();
    void newUser_getsARightsSetAndAHashedPassword();
    void changedUser_keepsOrReplacesHisPassword();
    void removeUser_refusesTheLastAndTakesRightsInEveryCompany();
    void menuOpensTheUsersWindow();
};

namespace {

// Passes the checks of create() as long as the code is free and a password comes with it, which is
// a separate argument. Tests spoil single fields to reach one refusal.
UserRow newUser(const QString& code)
{
    UserRow u;
    u.code = code;
    u.name = QStringLiteral("VELİ");
    u.surname = QStringLiteral("DEMİR");
    u.duty = QStringLiteral("SATIŞ");
    u.userName = QStringLiteral("VELI");
    return u;
}

}  // namespace

// The rows walk through the checks in their order: code missing, code not a number, name,
// password, user name, code already taken. The first row leaves four things empty and still
// expects the code's message alone, which fixes the code as the first check.
void TestUsers::newUser_checksInOrderAndWritesNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("no code, nothing else") << ""
                                           << ""
                                           << ""
                                           << "" << UserRegistry::kEmptyCode << "KULLANICI_KODU";
    QTest::newRow("code not a number") << "A7"
                                       << "VELİ"
                                       << "x"
                                       << "VELI" << UserRegistry::kBadCode << "KULLANICI_KODU";
    // One blank counts as no name. Password and user name are empty as well, so the name must be
    // checked before them.
    QTest::newRow("no name") << "7"
                             << " "
                             << ""
                             << "" << UserRegistry::kEmptyName << "KULLANICI_ADI";
    QTest::newRow("no password") << "7"
                                 << "VELİ"
                                 << ""
                                 << "" << UserRegistry::kEmptyPassword << "SIFRE";
    QTest::newRow("no user name") << "7"
                                  << "VELİ"
                                  << "x"
                                  << "" << UserRegistry::kEmptyUserName << "USERNAME";
    QTest::newRow("existing code") << "3"
                                   << "VELİ"
                                   << "x"
                                   << "VELI" << UserRegistry::kDuplicateCode << "KULLANICI_KODU";
}

void TestUsers::newUser_checksInOrderAndWritesNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, userName);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Users u;
    shell::UserRecord three;
    three.code = QStringLiteral("3");
    three.name = QStringLiteral("AYŞE");
    shell::LoginService(u.db, u.tr).addUser(three, QStringLiteral("s"));
    const qint64 users = u.count(QStringLiteral("select count(*) from ELEMANLAR"));
    const qint64 rights = u.count(QStringLiteral("select count(*) from KULLANICILAR"));
    UserRow row = newUser(code);
    row.name = name;
    row.userName = userName;
    // The NoRights start asks no full rights of the creator, so a refusal here can be put down to
    // the fields.
    const shell::RecordOutcome r =
        UserRegistry(u.db, u.tr).create(row, password, UserRegistry::Start::NoRights, u.session.ctx);
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, field);
    QCOMPARE(u.count(QStringLiteral("select count(*) from ELEMANLAR")), users);
    QCOMPARE(u.count(QStringLiteral("select count(*) from KULLANICILAR")), rights);
}

void TestUsers::newUser_getsARightsSetAndAHashedPassword_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("creatorFullRights");  // the creator's TAMYETKI on "moduller"
    QTest::addColumn<bool>("created");
    QTest::addColumn<QString>("flags");  // TAMYETKI, FORMGIRISI, KENDIKAYDINIGOR of every row
    // The creator holds "H" himself and the user is created all the same: full rights are asked of
    // the creator for a full start, not for an empty one.
    QTest::newRow("no rights") << int(UserRegistry::Start::NoRights) << "H" << true << "H|H|H";
    // Full does not mean "E" in each column: KENDIKAYDINIGOR is expected to stay "H".
    QTest::newRow("full rights by a full-rights creator")
        << int(UserRegistry::Start::FullRights) << "E" << true << "E|E|H";
    QTest::newRow("full rights by a creator without them")
        << int(UserRegistry::Start::FullRights) << "H" << false << "";
}

void TestUsers::newUser_getsARightsSetAndAHashedPassword()
{
    QFETCH(int, start);
    QFETCH(QString, creatorFullRights);
    QFETCH(bool, created);
    QFETCH(QString, flags);
    Users u;
    // Full rights on "moduller" with just TAMYETKI set from the row, so the two full-rights rows
    // differ in that one flag and it decides the outcome.
    test::grantRights(u.db, QStringLiteral("moduller"), test::fullWith(shell::Right::TAMYETKI, creatorFullRights));
    const shell::RecordOutcome r =
        UserRegistry(u.db, u.tr)
            .create(newUser(QStringLiteral("7")), QStringLiteral("gizli7"), UserRegistry::Start(start), u.session.ctx);
    QCOMPARE(r.done(), created);
    if (!created) {
        QCOMPARE(r.message, shell::refusal::kNotAuthorised);
        QCOMPARE(u.count(QStringLiteral("select count(*) from ELEMANLAR where KULLANICI_KODU = 7")), 0);
        QCOMPARE(u.rightsOf(QStringLiteral("7")), 0);
        return;
    }
    // One row per module in the current company, each with the filling.
    QCOMPARE(test::rowTexts(u.db, u.tr,
                            QStringLiteral("select distinct SIRKETKODU, TAMYETKI, FORMGIRISI, KENDIKAYDINIGOR from "
                                           "KULLANICILAR where KULLANICI_KODU = 7")),
             QStringList{QStringLiteral("01|") + flags});
    // The distinct above folds equal rows into one, so its single text shows that the rows agree
    // but not how many there are. This count adds that.
    QCOMPARE(u.rightsOf(QStringLiteral("7")), u.modules());
    // An empty start has to be "H" in the other rights columns too. The join puts " <> 'H' or "
    // between the names and the last name gets its own " <> 'H'", so columns A and B would give "A
    // <> 'H' or B <> 'H'". A null would not be counted, since a comparison with null is not true.
    if (start == int(UserRegistry::Start::NoRights))
        QCOMPARE(
            u.count(QStringLiteral("select count(*) from KULLANICILAR where KULLANICI_KODU = 7 and (%1)")
                        .arg(shell::rightColumns().join(QStringLiteral(" <> 'H' or ")) + QStringLiteral(" <> 'H'"))),
            0);
    // The password only as a salted hash.
    QCOMPARE(
        test::rowTexts(u.db, u.tr, QStringLiteral("select SIFRE, GOREVI, USERNAME from ELEMANLAR where KAYIT_NO = :n"),
                       {{QStringLiteral("n"), r.key}}),
        QStringList{QStringLiteral("<null>|SATIŞ|VELI")});
    // The stored text must not show the password, yet it must be enough to check it. The sign-in
    // below uses the name "VELİ", not the user name "VELI".
    QVERIFY(!u.storedHash(r.key).contains(QStringLiteral("gizli7")));
    QVERIFY(shell::LoginService(u.db, u.tr).authenticate(QStringLiteral("VELİ"), QStringLiteral("gizli7")).ok());
}

void TestUsers::changedUser_keepsOrReplacesHisPassword()
{
    Users u;
    UserRegistry users(u.db, u.tr);
    UserRow ali = users.read(u.ali.kayitNo);
    ali.title = QStringLiteral("MÜDÜR");
    ali.code = QStringLiteral("99");  // the code never changes here
    // An empty password means "keep the old one": the title is written and "eski1" still signs in
    // below.
    QVERIFY(users.change(ali, QString()).done());
    QCOMPARE(users.read(u.ali.kayitNo).title, QStringLiteral("MÜDÜR"));
    QCOMPARE(users.read(u.ali.kayitNo).code, u.ali.code);
    shell::LoginService login(u.db, u.tr);
    QVERIFY(login.authenticate(QStringLiteral("ALİ"), QStringLiteral("eski1")).ok());
    QVERIFY(users.change(ali, QStringLiteral("yeni1")).done());
    QVERIFY(!login.authenticate(QStringLiteral("ALİ"), QStringLiteral("eski1")).ok());
    QVERIFY(login.authenticate(QStringLiteral("ALİ"), QStringLiteral("yeni1")).ok());
}

void TestUsers::removeUser_refusesTheLastAndTakesRightsInEveryCompany()
{
    Users u;
    UserRegistry users(u.db, u.tr);
    shell::RightsSet(u.db, u.tr).generate(u.ali.code, QStringLiteral("01"), shell::RightsFilling::full());
    // The only user stays, whatever his rights.
    QCOMPARE(users.remove(u.ali.kayitNo).message, UserRegistry::kOnlyUser);
    // A second user lifts the refusal and is the control as well: his rights rows must outlive
    // Ali's removal.
    QVERIFY(
        users.create(newUser(QStringLiteral("7")), QStringLiteral("x"), UserRegistry::Start::NoRights, u.session.ctx)
            .done());
    // The "none" filling still writes one row per module, so with 50 modules Ali would now have
    // 100 rows over the two companies.
    shell::RightsSet(u.db, u.tr).generate(u.ali.code, QStringLiteral("02"), shell::RightsFilling::none());
    QCOMPARE(u.rightsOf(u.ali.code), 2 * u.modules());
    QVERIFY(users.remove(u.ali.kayitNo).done());
    QCOMPARE(u.rightsOf(u.ali.code), 0);
    QCOMPARE(u.rightsOf(QStringLiteral("7")), u.modules());
    QCOMPARE(u.count(QStringLiteral("select count(*) from ELEMANLAR")), 1);
}

void TestUsers::menuOpensTheUsersWindow()
{
    Users u;
    test::grantRights(u.db, QStringLiteral("kullanicilar"), shell::Rights::full());
    test::grantRights(u.db, QStringLiteral("moduller"), shell::Rights::full());
    shell::ModuleOpener opener(u.session, u.messages);
    registerAdminWindows(opener);
    // open() further down shows a modal window and does not return until it closes, so the steps
    // are queued first. The zero timer fires once the window's event loop runs, when
    // activeModalWidget() can find it. The close() at the end lets open() return to the test.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_kullanici*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->dataset().rowCount(), 1);
        // No password column is listed; the short name is headed in Turkish.
        QStringList headings;
        // The prefix covers both SIFRE and SIFREHASH, so neither of them may even be fetched into
        // the list.
        for (int c = 0; c < w->dataset().fieldCount(); ++c) {
            QVERIFY(!w->dataset().fieldInfo(c).name.startsWith(QStringLiteral("SIFRE")));
            headings << w->grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        QVERIFY2(headings.contains(QStringLiteral("Kısa Adı")), qPrintable(headings.join(QLatin1Char('|'))));
        QVERIFY(!headings.contains(QStringLiteral("User Name")));
        QCOMPARE(w->edt_sifre->echoMode(), QLineEdit::Password);
        QVERIFY(w->edt_sifre->text().isEmpty());
        QVERIFY(!w->edt_kod->isEnabled());
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->edt_kod->isEnabled());
        w->edt_kod->setText(QStringLiteral("7"));
        // Leaving the name box proposes a user name. Here it is the first ten characters of the
        // name as they stand: the nine letters of "BÜLENTCAN" and the blank after them, which is
        // not trimmed.
        w->edt_adi->setText(QStringLiteral("BÜLENTCAN ALİ"));
        w->edt_adiExit();
        QCOMPARE(w->edt_username->text(), QStringLiteral("BÜLENTCAN "));
        w->edt_sifre->setText(QStringLiteral("s7"));
        w->rb_yetkisiz->setChecked(true);
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->dataset().rowCount(), 2);
        QCOMPARE(u.rightsOf(QStringLiteral("7")), u.modules());
        QVERIFY(!w->edt_kod->isEnabled());
        QVERIFY(w->edt_sifre->text().isEmpty());
        // The same code again is refused, nothing written.
        QVERIFY(w->btn_yeniClick());
        w->edt_kod->setText(QStringLiteral("7"));
        w->edt_adi->setText(QStringLiteral("X"));
        // Password and user name are filled because the duplicate check is the last one; with
        // either left empty, an earlier message would be shown instead.
        w->edt_sifre->setText(QStringLiteral("x"));
        w->edt_username->setText(QStringLiteral("X"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(u.messages.last(), UserRegistry::kDuplicateCode);
        // The refused entry is still open, so it is cancelled before a row is deleted. Two users
        // are left: one delete goes through and the next meets the last user.
        QVERIFY(w->btn_iptalClick());
        QVERIFY(w->btn_silClick());
        QCOMPARE(w->dataset().rowCount(), 1);
        u.messages.shown.clear();
        QVERIFY(!w->btn_silClick());
        QCOMPARE(u.messages.shown, QStringList{UserRegistry::kOnlyUser});
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Kullanıcılar")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(u.count(QStringLiteral("select count(*) from ELEMANLAR")), 1);
}

// The checks run in this order: old password empty, old password wrong, new one empty, repeat
// empty, the two differing. Each row gets past the checks before its own and names the box that
// has to receive the focus.
void TestUsers::passwordChange_checksInOrder_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    using Box = PasswordChange::Box;
    QTest::newRow("no old") << QString() << "y"
                            << "y" << PasswordChange::kEmptyOld << int(Box::Old);
    QTest::newRow("wrong old") << "yanlis"
                               << "y"
                               << "y" << PasswordChange::kWrongOld << int(Box::Old);
    // "baska" is a real password, but it belongs to the second user the test adds under the same
    // name.
    QTest::newRow("another user's password") << "baska"
                                             << "y"
                                             << "y" << PasswordChange::kWrongOld << int(Box::Old);
    QTest::newRow("no new") << "eski1" << QString() << "y" << PasswordChange::kEmptyNew << int(Box::New);
    QTest::newRow("no repeat") << "eski1"
                               << "y" << QString() << PasswordChange::kEmptyRepeat << int(Box::Repeat);
    QTest::newRow("differ") << "eski1"
                            << "y1"
                            << "y2" << PasswordChange::kDiffer << int(Box::New);
}

void TestUsers::passwordChange_checksInOrder()
{
    QFETCH(QString, old);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(int, focus);
    Users u;
    // A second user of the same name with another password: his password is not Ali's.
    shell::UserRecord other;
    other.name = QStringLiteral("ALİ");
    other.userName = QStringLiteral("ALI2");
    shell::LoginService(u.db, u.tr).addUser(other, QStringLiteral("baska"));
    const QString before = u.storedHash(u.ali.kayitNo);
    const PasswordChange::Result r = PasswordChange(u.db, u.tr).change(u.ali.code, old, first, second);
    QCOMPARE(r.message, message);
    QCOMPARE(int(r.focus), focus);
    QCOMPARE(u.storedHash(u.ali.kayitNo), before);
}

void TestUsers::passwordChange_storesANewHash()
{
    Users u;
    const QString before = u.storedHash(u.ali.kayitNo);
    // Ten characters, as many as the password box of the user change window accepts, so the
    // longest password that fits there has to survive hashing and sign-in.
    const PasswordChange::Result r =
        PasswordChange(u.db, u.tr)
            .change(u.ali.code, QStringLiteral("eski1"), QStringLiteral("1234567890"), QStringLiteral("1234567890"));
    QVERIFY(r.changed());
    QCOMPARE(r.message, PasswordChange::kChanged);
    const QString after = u.storedHash(u.ali.kayitNo);
    QVERIFY(after != before);
    QVERIFY(!after.contains(QStringLiteral("1234567890")));
    QVERIFY(Query::scalar(u.db, u.tr, QStringLiteral("select SIFRE from ELEMANLAR where KAYIT_NO = :n"),
                          {{QStringLiteral("n"), u.ali.kayitNo}})
                .isNull());
    shell::LoginService login(u.db, u.tr);
    QVERIFY(login.authenticate(QStringLiteral("ALİ"), QStringLiteral("1234567890")).ok());
    QVERIFY(!login.authenticate(QStringLiteral("ALİ"), QStringLiteral("eski1")).ok());
}

// signIn() returns the message to show, or an empty string on success. It writes the new user into
// the context it is handed, so the test reads that same context after the calls.
void TestUsers::userChange_signsTheOtherUserIn()
{
    Users u;
    const shell::LoginContext before = u.session.ctx;
    UserChange change(u.db, u.tr);
    QCOMPARE(change.signIn(QString(), QStringLiteral("x"), u.session.ctx), UserChange::kEmptyName);
    QCOMPARE(change.signIn(QStringLiteral("ALİ"), QStringLiteral(" "), u.session.ctx), UserChange::kEmptyPassword);
    QCOMPARE(change.signIn(QStringLiteral("ALİ"), QStringLiteral("yanlis"), u.session.ctx), UserChange::kMismatch);
    QCOMPARE(u.session.ctx.kullanicikodu, before.kullanicikodu);
    QCOMPARE(u.session.ctx.departman, QStringLiteral("SATIŞ"));
    QCOMPARE(change.signIn(QStringLiteral("ALİ"), QStringLiteral("eski1"), u.session.ctx), QString());
    QCOMPARE(u.session.ctx.kullanicikodu, u.ali.code);
    QCOMPARE(u.session.ctx.kullanici, QStringLiteral("ALI"));
    QCOMPARE(u.session.ctx.unvan, QStringLiteral("MUHASEBE"));
    QCOMPARE(u.session.ctx.adsoyad, QStringLiteral("ALİ KAYA"));
    // The department belonged to the earlier user; Ali has none set, so it must not carry over.
    QVERIFY(u.session.ctx.departman.isEmpty());
    QCOMPARE(u.session.ctx.aktifsirketkodu, before.aktifsirketkodu);  // the company stays
}

// The company switch checks the typed password against the user named in ctx.kullaniciadi, so a
// user change has to replace that field along with the code. The test signs Ali in over ayse and
// then lets the switch say whose password it accepts.
void TestUsers::userChange_keptTheOldLoginNameSoTheCompanySwitchAskedForTheOldPassword()
{
    Users u;
    // A real row is needed here: "ilk1" must be a valid password of hers, so that its refusal
    // later comes from the changed user and not from an unknown password.
    shell::UserRecord ayse;
    ayse.name = QStringLiteral("AYŞE");
    ayse.userName = QStringLiteral("ayse");
    ayse = shell::LoginService(u.db, u.tr).addUser(ayse, QStringLiteral("ilk1"));
    u.session.ctx.kullanicikodu = ayse.code;
    u.session.ctx.kullaniciadi = ayse.name;
    QCOMPARE(UserChange(u.db, u.tr).signIn(QStringLiteral("ALİ"), QStringLiteral("eski1"), u.session.ctx), QString());
    QCOMPARE(u.session.ctx.kullaniciadi, QStringLiteral("ALİ"));

    Database own;
    shell::CompanyRecord other;
    other.code = QStringLiteral("DIGER");
    other.title = QStringLiteral("DİĞER ŞİRKET");
    shell::MenuCompanySwitch change(u.session, own);
    QCOMPARE(change.apply(other, QStringLiteral("ilk1")).outcome, shell::MenuCompanySwitch::Outcome::WrongPassword);
    QCOMPARE(change.apply(other, QStringLiteral("eski1")).outcome, shell::MenuCompanySwitch::Outcome::Switched);
    QCOMPARE(u.session.ctx.aktifsirketkodu, QStringLiteral("DIGER"));
}

void TestUsers::menuOpensTheUserWindows()
{
    Users u;
    shell::ModuleOpener opener(u.session, u.messages);
    QVERIFY(!opener.isAvailable(QStringLiteral("Sistem/Kullanıcı Değiştir")));
    registerAdminWindows(opener);
    // The user change signs Ali in; then he changes his own password.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_kullanicidegistirme*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->edt_sifre->echoMode(), QLineEdit::Password);
        QCOMPARE(w->edt_sifre->maxLength(), 10);
        // Stands in for the window's picker of values. It answers for elemanlar.KULLANICI_ADI and
        // gives nothing for another column, so "ALİ" in the box proves that the window asked for
        // the right one.
        w->pickDistinctValue = [](const QString& table, const QString& column) -> std::optional<QString> {
            if (table + QLatin1Char('.') + column == QStringLiteral("elemanlar.KULLANICI_ADI"))
                return QStringLiteral("ALİ");
            return std::nullopt;
        };
        QTest::mouseDClick(w->edt_kullanici, Qt::LeftButton);
        QCOMPARE(w->edt_kullanici->text(), QStringLiteral("ALİ"));
        w->edt_sifre->setText(QStringLiteral("eski1"));
        // There is no close() here: a successful sign-in has to close the window itself, or open()
        // below would not return.
        QVERIFY(w->btn_tamamClick());
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Kullanıcı Değiştir")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(u.session.ctx.kullanici, QStringLiteral("ALI"));
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_sifredegistirme*>(QApplication::activeModalWidget());
        QVERIFY(w);
        for (QLineEdit* box : {w->edt_eskisifre, w->edt_yenisifre, w->edt_yenisifre2})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        w->edt_eskisifre->setText(QStringLiteral("yanlis"));
        w->edt_yenisifre->setText(QStringLiteral("yeni"));
        w->edt_yenisifre2->setText(QStringLiteral("yeni"));
        // The refusal leaves the window open with the two new entries in place, so the second try
        // corrects the old password alone.
        QVERIFY(!w->btn_tamamClick());
        QCOMPARE(u.messages.last(), PasswordChange::kWrongOld);
        w->edt_eskisifre->setText(QStringLiteral("eski1"));
        QVERIFY(w->btn_tamamClick());
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Kullanıcı Şifresi Değiştirme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(u.messages.last(), PasswordChange::kChanged);
    QVERIFY(shell::LoginService(u.db, u.tr).authenticate(QStringLiteral("ALİ"), QStringLiteral("yeni")).ok());
}

}  // namespace tst_users

// The main with a GUI application, as these tests open widgets. The moc include below is needed
// because the Q_OBJECT class is declared in this source and not in a header.
NORELSA_TEST_MAIN(tst_users, TestUsers)

#include "tst_users.moc"
