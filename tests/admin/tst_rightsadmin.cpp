// The rights window: giving, changing and copying users' rights and the
// module list, over a real database, and the window as the main menu opens it.

#include "adminwindows.h"
#include "database.h"
#include "dataset.h"
#include "loginservice.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "rights.h"
#include "rightsadmin.h"
#include "rightsset.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_module.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace tst_rightsadmin {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// Checks who may give, change and copy users' rights and what each action leaves in KULLANICILAR,
// first through RightsAdmin directly and then through the window opened from the menu. Rights
// holds what a test starts from: its own database, a signed-in session and a message recorder. Its
// members initialise in the order they stand, so db and tr must follow t, and session must follow
// db. The tests act through admin() and read the result back as text with rows(), so one expected
// string such as "cari|E|E|H" covers a module and its three flags.
struct Rights {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;

    /// The signed-in user (code 3) with `TAMYETKI` on the rights window as given.
    explicit Rights(const QString& fullRights = QStringLiteral("E"))
    {
        // TAMYETKI is the flag the refusals turn on: "E" lets the signed-in user hand out rights,
        // while "H" and an empty flag are both refused.
        test::grantRights(db, RightsAdmin::kModule, test::fullWith(shell::Right::TAMYETKI, fullRights));
    }
    // Builds a new RightsAdmin at each call over the same database, transaction and session
    // context. A test can change the signed-in user's rights with grantRights between two calls
    // and have the next call judged by the new flags, without signing in again.
    RightsAdmin admin() { return RightsAdmin(db, tr, session.ctx); }
    // Reads a single number, which need not be a count: the tests also fetch keys with it, such as
    // min(KAYITNO). A null value would come back as 0.
    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }
    qint64 modules() { return count(QStringLiteral("select count(*) from MODULLER")); }
    /// A user's rows in a company: module and the flags KAYIT, FORMGIRISI, TAMYETKI.
    QStringList rows(const QString& user, const QString& company)
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select MODULADI, KAYIT, FORMGIRISI, TAMYETKI from KULLANICILAR where "
                                             "KULLANICI_KODU = :u and SIRKETKODU = :s order by MODULADI, KAYITNO"),
                              {{QStringLiteral("u"), user.toDouble()}, {QStringLiteral("s"), company}});
    }
};

}  // namespace

// Qt Test runs the private slots and feeds a test from the slot of the same name ending in _data.
// Each test builds its own Rights, so none depends on what another left behind.
class TestRightsAdmin : public QObject {
    Q_OBJECT

private slots:
    void grant_refusals_data();
    void grant_refusals();
    void copy_replacesWhatTheListingCovers_data();
    void copy_replacesWhatTheListingCovers();
    void copy_refusals();
    void singleRows_needFullRights();
    void menuOpensTheRightsWindow();
};

// The first two rows give the granter "E", so their refusal comes from the missing user or company
// and not from his rights. The last three name both and vary the granter: 7 is somebody else, 3 is
// the signed-in user, who may not raise his own rights either.
void TestRightsAdmin::grant_refusals_data()
{
    QTest::addColumn<QString>("fullRights");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("message");
    QTest::newRow("no user") << "E"
                             << ""
                             << "01" << RightsAdmin::kNoUser;
    QTest::newRow("no company") << "E"
                                << "7"
                                << "" << RightsAdmin::kNoCompany;
    QTest::newRow("another user, granter without full rights") << "H"
                                                               << "7"
                                                               << "01" << shell::refusal::kNotAuthorised;
    QTest::newRow("himself, without full rights") << "H"
                                                  << "3"
                                                  << "02" << shell::refusal::kNotAuthorised;
    QTest::newRow("himself, empty full-rights flag") << ""
                                                     << "3"
                                                     << "01" << shell::refusal::kNotAuthorised;
}

void TestRightsAdmin::grant_refusals()
{
    QFETCH(QString, fullRights);
    QFETCH(QString, user);
    QFETCH(QString, company);
    QFETCH(QString, message);
    Rights r(fullRights);
    const qint64 before = r.count(QStringLiteral("select count(*) from KULLANICILAR"));
    // The count alone would miss a grant that rewrites existing rows, so the signed-in user's own
    // flags are compared as well.
    const QString flagBefore = r.rows(QStringLiteral("3"), QStringLiteral("01")).join(QLatin1Char(';'));
    QCOMPARE(r.admin().grant(user, company, shell::RightsFilling::full()).message, message);
    QCOMPARE(r.count(QStringLiteral("select count(*) from KULLANICILAR")), before);
    QCOMPARE(r.rows(QStringLiteral("3"), QStringLiteral("01")).join(QLatin1Char(';')), flagBefore);
}

void TestRightsAdmin::copy_replacesWhatTheListingCovers_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("targetRows");  // -1: one row per module
    QTest::addColumn<QString>("cariRow");
    // Every module: the target company gets the listed set, nothing else.
    QTest::newRow("every module") << ""
                                  << "02" << -1 << "cari|E|E|E";
    // One module: only that module's row is replaced; the others stay as they were.
    QTest::newRow("one module") << "cari"
                                << "02" << -1 << "cari|E|E|E";
    // Into the listed company: the rows are replaced by copies of themselves.
    QTest::newRow("into the listed company") << ""
                                             << "01" << -1 << "cari|E|E|E";
}

// Gives user 7 opposite sets in two companies, "E" throughout in "01" and "H" throughout in "02",
// so each row of the target shows by its flags whether it was copied or left alone.
void TestRightsAdmin::copy_replacesWhatTheListingCovers()
{
    QFETCH(QString, module);
    QFETCH(QString, target);
    QFETCH(int, targetRows);
    QFETCH(QString, cariRow);
    Rights r;
    shell::RightsSet(r.db, r.tr).generate(QStringLiteral("7"), QStringLiteral("01"), shell::RightsFilling::full());
    shell::RightsSet(r.db, r.tr).generate(QStringLiteral("7"), QStringLiteral("02"), shell::RightsFilling::none());
    const QStringList listed = r.rows(QStringLiteral("7"), QStringLiteral("01"));
    // The highest key before the copy. Rows the copy writes get higher keys, which is how new rows
    // are told from old ones with the same content.
    const qint64 maxKey = r.count(QStringLiteral("select max(KAYITNO) from KULLANICILAR"));
    // The braces hold what is listed: user, company and module, where an empty module stands for
    // all of them. The second argument is the company that receives the copy.
    const shell::RecordOutcome done = r.admin().copy({QStringLiteral("7"), QStringLiteral("01"), module}, target);
    QVERIFY(done.done());
    QCOMPARE(done.message, RightsAdmin::kCopied);
    const QStringList copied = r.rows(QStringLiteral("7"), target);
    QCOMPARE(copied.size(), targetRows < 0 ? int(r.modules()) : targetRows);
    QVERIFY(copied.contains(cariRow));
    if (module.isEmpty()) {
        QCOMPARE(copied, listed);
    } else {
        // Every other module keeps its "H" row.
        QCOMPARE(copied.filter(QStringLiteral("|H|H|H")).size(), int(r.modules()) - 1);
    }
    // Copying a set onto itself leaves the same text, so only the keys can show that it happened:
    // when the smallest KAYITNO of the set is above the old maximum, no earlier row is left.
    if (target == QLatin1String("01"))
        QCOMPARE(r.count(QStringLiteral("select min(KAYITNO) from KULLANICILAR where KULLANICI_KODU = 7 and "
                                        "SIRKETKODU = '01'")) > maxKey,
                 true);
    // The listed company reads the same afterwards in all three cases, also when it is its own
    // target.
    QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("01")), listed);
}

// Three refusals in turn on one database: a module without rows, a blank target, and a granter
// without full rights. The first two run while he still has "E", so the rights check cannot be
// what stops them.
void TestRightsAdmin::copy_refusals()
{
    Rights r;
    shell::RightsSet(r.db, r.tr).generate(QStringLiteral("7"), QStringLiteral("01"), shell::RightsFilling::full());
    QCOMPARE(r.admin()
                 .copy({QStringLiteral("7"), QStringLiteral("01"), QStringLiteral("yok")}, QStringLiteral("02"))
                 .message,
             RightsAdmin::kNothingToCopy);
    // A target of one space counts as no target.
    QCOMPARE(r.admin().copy({QStringLiteral("7"), QStringLiteral("01"), {}}, QStringLiteral(" ")).message,
             RightsAdmin::kNoTarget);
    test::grantRights(r.db, RightsAdmin::kModule, test::fullWith(shell::Right::TAMYETKI, QStringLiteral("H")));
    QCOMPARE(r.admin().copy({QStringLiteral("7"), QStringLiteral("01"), {}}, QStringLiteral("02")).message,
             shell::refusal::kNotAuthorised);
    // Read once after all three attempts: company "02" never had rows for user 7, so a single row
    // here would mean a refused copy had written something.
    QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("02")), QStringList());
}

// Tries the same two actions, saving a row and adding one, first with TAMYETKI "H" and then with
// full rights, so the flag is what separates refusal from success.
void TestRightsAdmin::singleRows_needFullRights()
{
    Rights r(QStringLiteral("H"));
    // The user's own row of the rights window: he may not raise it.
    const qint64 own = r.count(QStringLiteral("select KAYITNO from KULLANICILAR where MODULADI = 'moduller'"));
    QCOMPARE(r.admin().saveRow(own, RightsAdmin::kModule, shell::RightsFilling::full()).message,
             shell::refusal::kNotAuthorised);
    QCOMPARE(r.admin().addRow({QStringLiteral("3"), QStringLiteral("01"), {}}, QStringLiteral("cari")).message,
             shell::refusal::kNotAuthorised);
    // The refused save asked for "E" in every flag; reading the flag back shows that the row kept
    // its "H".
    QCOMPARE(r.admin().flags(own).flag(shell::Right::TAMYETKI), QStringLiteral("H"));
    test::grantRights(r.db, RightsAdmin::kModule, shell::Rights::full());
    const shell::RecordOutcome added =
        r.admin().addRow({QStringLiteral("7"), QStringLiteral("02"), {}}, QStringLiteral("cari"));
    QVERIFY(added.done());
    // A newly added row grants nothing: KAYIT and FORMGIRISI are "H" and TAMYETKI is null until
    // the row is saved with flags. The key returned by addRow is what saveRow needs to find it.
    QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("02")), QStringList{QStringLiteral("cari|H|H|<null>")});
    QVERIFY(r.admin().saveRow(added.key, QStringLiteral("cari"), shell::RightsFilling::full()).done());
    QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("02")), QStringList{QStringLiteral("cari|E|E|E")});
}

// Walks through the three tabs in order, each building on the one before: the rights granted to
// user 7 in "02" on the first tab are listed, changed and copied on the second.
void TestRightsAdmin::menuOpensTheRightsWindow()
{
    Rights r;
    shell::UserRecord veli;
    veli.code = QStringLiteral("7");
    veli.name = QStringLiteral("VELİ");
    veli.surname = QStringLiteral("DEMİR");
    shell::LoginService(r.db, r.tr).addUser(veli, QStringLiteral("x"));
    shell::ModuleOpener opener(r.session, r.messages);
    registerAdminWindows(opener);
    // open() does not return while the modal window is up, so the walk is queued beforehand and
    // runs in the window's own event loop. It has to end with close(), or open() would never
    // return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_module*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The pickers are replaced by functions that answer at once, since a real selection window
        // would wait for a user.
        w->chooseUser = [] {
            return std::optional<PickedUser>(PickedUser{QStringLiteral("7"), QStringLiteral("VELİ DEMİR")});
        };
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("02")); };
        // Pressed before a user is picked, so the button must refuse; the picks come only after
        // it.
        QVERIFY(!w->btn_haktanimlaClick());
        QCOMPARE(r.messages.last(), RightsAdmin::kNoUser);
        // "Özel" with two boxes: those two flags "E", all else "H".
        w->btn_kullaniciaraClick();
        QCOMPARE(w->edt_adsoyad->text(), QStringLiteral("VELİ DEMİR"));
        w->btn_sirketaraClick();
        w->rb_ozel->setChecked(true);
        w->chk_ozel[0]->setChecked(true);  // "Forma Giriş"
        w->chk_ozel[5]->setChecked(true);  // "Yazdır"
        QCOMPARE(w->filling().flags,
                 shell::RightsFilling::granting({shell::Right::FORMGIRISI, shell::Right::RAPOR}).flags);
        QVERIFY(w->btn_haktanimlaClick());
        QCOMPARE(r.messages.last(), RightsAdmin::kGranted);
        QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("02")).size(), int(r.modules()));
        // Tab 2: list, change one row, copy the set to "03".
        w->tabs->setCurrentIndex(1);
        QVERIFY(!w->rightsRows().isOpen());
        // The tab says that its list starts empty.
        auto* note = w->findChild<QLabel*>(QStringLiteral("lbl_tablokapali"));
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Tablo İlk Kapalı Gelecektir."));
        w->btn_kullaniciara2Click();
        w->btn_sirketara2Click();
        w->cmb_modul->setCurrentText(QStringLiteral("cari"));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->rightsRows().rowCount(), 1);
        QCOMPARE(w->rightsRows().asString(QStringLiteral("ADSOYAD")), QStringLiteral("VELİ DEMİR"));
        QVERIFY(w->chk_haklar[int(shell::Right::FORMGIRISI)]->isChecked());
        // The row came from the "Özel" grant with KAYIT "H" and FORMGIRISI "E". Ticking KAYIT and
        // saving must change that flag alone, which gives "cari|E|E|H".
        w->chk_haklar[int(shell::Right::KAYIT)]->setChecked(true);
        QVERIFY(w->btn_kaydetClick2());
        QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("02")).filter(QStringLiteral("cari|")),
                 QStringList{QStringLiteral("cari|E|E|H")});
        // An empty module lists the whole set. Without this the copy below would cover only
        // "cari", and "03" would not match "02".
        w->cmb_modul->setCurrentText(QString());
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->rightsRows().rowCount(), int(r.modules()));
        w->chooseCompany = [] { return std::optional<QString>(QStringLiteral("03")); };
        w->btn_hedefsirketaraClick();
        QVERIFY(w->btn_kopyalaClick());
        QCOMPARE(r.messages.last(), RightsAdmin::kCopied);
        QCOMPARE(r.rows(QStringLiteral("7"), QStringLiteral("03")), r.rows(QStringLiteral("7"), QStringLiteral("02")));
        // Tab 3: a module row typed in.
        w->tabs->setCurrentIndex(2);
        const int modules = w->modules().rowCount();
        QCOMPARE(modules, int(r.modules()));
        QVERIFY(w->btn_modulyeniClick());
        w->edt_menusu->setText(QStringLiteral("Sistem"));
        w->edt_modulaciklama->setText(QStringLiteral("Deneme"));
        QVERIFY(w->btn_modulkaydetClick());
        QCOMPARE(w->modules().rowCount(), modules + 1);
        QCOMPARE(w->modules().asString(QStringLiteral("ACIKLAMA")), QStringLiteral("Deneme"));
        // Supplies the yes for the question the delete asks, so that the new row goes and the
        // count returns to where it was.
        r.messages.answers = {true};
        QVERIFY(w->btn_modulsilClick());
        QCOMPARE(w->modules().rowCount(), modules);
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Kullanıcı Yetkileri")), shell::ModuleOpener::Outcome::Opened);
}

}  // namespace tst_rightsadmin

// The test class is declared in this source file, so the output of moc for it has to be included
// below.
NORELSA_TEST_MAIN(tst_rightsadmin, TestRightsAdmin)

#include "tst_rightsadmin.moc"
