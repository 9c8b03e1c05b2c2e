// The user change and the password change, their rules over a real
// database and their windows as the main menu opens them.

#include "adminwindows.h"
#include "database.h"
#include "loginservice.h"
#include "messages.h"
#include "moduleopener.h"
#include "passwordchange.h"
#include "query.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_kullanicidegistirme.h"
#include "tfrm_sifredegistirme.h"
#include "transaction.h"
#include "userchange.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

struct Users {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    shell::UserRecord ali;

    Users()
    {
        shell::UserRecord u;
        u.name = QStringLiteral("ALİ");
        u.surname = QStringLiteral("KAYA");
        u.userName = QStringLiteral("ALI");
        u.title = QStringLiteral("MUHASEBE");
        ali = shell::LoginService(db, tr).addUser(u, QStringLiteral("eski1"));
        session.ctx.departman = QStringLiteral("SATIŞ");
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
    void menuOpensTheUserWindows();
};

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
    QVERIFY(u.session.ctx.departman.isEmpty());
    QCOMPARE(u.session.ctx.aktifsirketkodu, before.aktifsirketkodu);  // the company stays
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
        w->pickDistinctValue = [](const QString& table, const QString& column) {
            return table + QLatin1Char('.') + column == QStringLiteral("elemanlar.KULLANICI_ADI")
                       ? QStringLiteral("ALİ")
                       : QStringLiteral("-1");
        };
        QTest::mouseDClick(w->edt_kullanici, Qt::LeftButton);
        QCOMPARE(w->edt_kullanici->text(), QStringLiteral("ALİ"));
        w->edt_sifre->setText(QStringLiteral("eski1"));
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
        QVERIFY(!w->btn_tamamClick());
        QCOMPARE(u.messages.last(), PasswordChange::kWrongOld);
        w->edt_eskisifre->setText(QStringLiteral("eski1"));
        QVERIFY(w->btn_tamamClick());
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Kullanıcı Şifresi Değiştirme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(u.messages.last(), PasswordChange::kChanged);
    QVERIFY(shell::LoginService(u.db, u.tr).authenticate(QStringLiteral("ALİ"), QStringLiteral("yeni")).ok());
}

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
