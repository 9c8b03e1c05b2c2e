// The rights data model: the fillings of a rights row and the one rights-set
// routine (rights window, users window, companies window, first
// administrator), over a real Firebird database.

#include "database.h"
#include "logincontext.h"
#include "loginservice.h"
#include "programstart.h"
#include "query.h"
#include "rights.h"
#include "rightsset.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

// Checks which flags each filling of a rights row holds, and which rows of KULLANICILAR a rights
// set leaves after it is generated, removed or refused. Books opens a test database and reads a
// user's rows back as text, while flags() brings a filling to the same text form, so stored rows
// and fillings compare as plain strings. The last test takes another path: it writes a settings
// file, lets ProgramStart create the database and the administrator, then reads the rights and
// logs in. The metatype declaration lets a filling travel through QTest's data columns.
Q_DECLARE_METATYPE(nor::shell::RightsFilling)

namespace tst_rights {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// Members initialise in the order they are declared: db is taken from t and tr from db, so moving
// a line would bind a reference through a member that does not exist yet.
struct Books {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    // Counted anew at each call, so it follows a test that empties MODULLER. It is the yardstick
    // for generate(), which is expected to write one row per module.
    qint64 modules() { return Query::scalar(db, tr, QStringLiteral("select count(*) from MODULLER")).toLongLong(); }

    /// The user's rows in a company: module and the 22 flags, in module order.
    QStringList rows(const QString& user, const QString& company)
    {
        // Column names cannot be bound as parameters, so the flag columns are put into the text
        // from rightColumns(), the order flags() must match. The user code is bound as a number:
        // "7" becomes 7.0, and a code that is not numeric would become 0 and find the wrong rows.
        return test::rowTexts(db, tr,
                              QStringLiteral("select MODULADI, %1 from KULLANICILAR where KULLANICI_KODU = :u and "
                                             "SIRKETKODU = :s order by MODULADI")
                                  .arg(shell::rightColumns().join(QLatin1Char(','))),
                              {{QStringLiteral("u"), user.toDouble()}, {QStringLiteral("s"), company}});
    }
};

// An empty flag is written as <null>, the mark rowTexts gives for a null column, so a filling that
// leaves columns unset can be compared with the stored row directly.
QString flags(const shell::RightsFilling& f)
{
    QStringList out;
    for (const QString& v : f.flags) out << (v.isEmpty() ? QStringLiteral("<null>") : v);
    return out.join(QLatin1Char('|'));
}

}  // namespace

// QTest runs each _data slot before the test of the same name and then runs that test once per
// data row. Tests over Books build their own, so none depends on what an earlier one wrote.
class TestRights : public QObject {
    Q_OBJECT

private slots:
    void fillings_data();
    void fillings();
    void generate_twiceLeavesOneRowPerModule_data();
    void generate_twiceLeavesOneRowPerModule();
    void generate_leavesOtherCompaniesAndUsers();
    void generate_emptyModuleListLeavesNoRights();
    void generate_refusesEmptyCodes();
    void rowWithNullAddedColumnsGrantsNone();
    void firstAdministratorGetsTheFullSet();
};

void TestRights::fillings_data()
{
    QTest::addColumn<shell::RightsFilling>("filling");
    QTest::addColumn<QString>("expected");
    // Full is not E throughout: of the 22 flags the 13th and the 21st stay H.
    QTest::newRow("full") << shell::RightsFilling::full()
                          << QStringLiteral("E|E|E|E|E|E|E|E|E|E|E|E|H|E|E|E|E|E|E|E|H|E");
    QTest::newRow("none") << shell::RightsFilling::none()
                          << QStringLiteral("H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H");
    // The first 8 flags are H and the other 14 are left null, which is a different stored value
    // from H even though neither grants the right.
    QTest::newRow("new row") << shell::RightsFilling::newRowDefaults()
                             << QStringLiteral(
                                    "H|H|H|H|H|H|H|H|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
                                    "<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    // The three named rights show up as E at positions 5, 6 and 22; the rest become H, not null.
    QTest::newRow("custom") << shell::RightsFilling::granting(
                                   {shell::Right::FORMGIRISI, shell::Right::RAPOR, shell::Right::TAMYETKI})
                            << QStringLiteral("H|H|H|H|E|E|H|H|H|H|H|H|H|H|H|H|H|H|H|H|H|E");
}

void TestRights::fillings()
{
    QFETCH(shell::RightsFilling, filling);
    QFETCH(QString, expected);
    QCOMPARE(flags(filling), expected);
}

void TestRights::generate_twiceLeavesOneRowPerModule_data()
{
    QTest::addColumn<shell::RightsFilling>("filling");
    QTest::newRow("Yetkili") << shell::RightsFilling::full();
    QTest::newRow("Yetkisiz") << shell::RightsFilling::none();
    QTest::newRow("new row defaults") << shell::RightsFilling::newRowDefaults();
}

void TestRights::generate_twiceLeavesOneRowPerModule()
{
    QFETCH(shell::RightsFilling, filling);
    Books b;
    shell::RightsSet set(b.db, b.tr);
    // Guards the comparisons below: with an empty MODULLER, zero rows would equal zero modules and
    // the test would prove nothing.
    QVERIFY(b.modules() > 30);
    QCOMPARE(set.generate(QStringLiteral("7"), QStringLiteral("01"), filling), int(b.modules()));
    // The second run must replace the first one's rows. If it only added, the table would hold
    // twice the module count, which the size check below would catch.
    QCOMPARE(set.generate(QStringLiteral("7"), QStringLiteral("01"), filling), int(b.modules()));
    const QStringList rows = b.rows(QStringLiteral("7"), QStringLiteral("01"));
    QCOMPARE(rows.size(), int(b.modules()));
    QStringList modules;
    for (const QString& r : rows) {
        // Section 1 onward drops the module name and leaves the 22 flags; section 0 alone is the
        // module.
        QCOMPARE(r.section(QLatin1Char('|'), 1), flags(filling));
        modules << r.section(QLatin1Char('|'), 0, 0);
    }
    // removeDuplicates() returns how many entries it took out, so 0 means that no module came
    // twice.
    QCOMPARE(modules.removeDuplicates(), qsizetype(0));
    QVERIFY(modules.contains(QStringLiteral("gmuhasebe1")));
    QVERIFY(modules.contains(QStringLiteral("hesapplani")));
}

void TestRights::generate_leavesOtherCompaniesAndUsers()
{
    Books b;
    shell::RightsSet set(b.db, b.tr);
    set.generate(QStringLiteral("7"), QStringLiteral("01"), shell::RightsFilling::full());
    set.generate(QStringLiteral("8"), QStringLiteral("02"), shell::RightsFilling::full());
    const QStringList a = b.rows(QStringLiteral("7"), QStringLiteral("01"));
    // User 7 now gets a second company. Neither run may touch user 7 in company 01 or user 8 in
    // company 02, which share only one half of the key each.
    set.generate(QStringLiteral("7"), QStringLiteral("02"), shell::RightsFilling::none());
    set.generate(QStringLiteral("7"), QStringLiteral("02"), shell::RightsFilling::full());
    QCOMPARE(b.rows(QStringLiteral("7"), QStringLiteral("01")), a);
    QCOMPARE(b.rows(QStringLiteral("8"), QStringLiteral("02")).size(), int(b.modules()));
    QCOMPARE(b.rows(QStringLiteral("7"), QStringLiteral("02")).size(), int(b.modules()));

    // User 7 has one full set in 01 and one in 02, hence twice the module count. After that only
    // user 8 is left in 02, so removing that company takes one set.
    QCOMPARE(set.removeUser(QStringLiteral("7")), 2 * b.modules());
    QCOMPARE(b.rows(QStringLiteral("8"), QStringLiteral("02")).size(), int(b.modules()));
    QCOMPARE(set.removeCompany(QStringLiteral("02")), b.modules());
}

void TestRights::generate_emptyModuleListLeavesNoRights()
{
    Books b;
    shell::RightsSet set(b.db, b.tr);
    set.generate(QStringLiteral("7"), QStringLiteral("01"), shell::RightsFilling::full());
    Query::exec(b.db, b.tr, QStringLiteral("delete from MODULLER"));
    // The old rows go even though there is nothing to write in their place, so a user cannot keep
    // rights from an earlier run.
    QCOMPARE(set.generate(QStringLiteral("7"), QStringLiteral("01"), shell::RightsFilling::full()), 0);
    QCOMPARE(b.rows(QStringLiteral("7"), QStringLiteral("01")), QStringList{});
}

void TestRights::generate_refusesEmptyCodes()
{
    Books b;
    shell::RightsSet set(b.db, b.tr);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             set.generate(QString(), QStringLiteral("01"), shell::RightsFilling::full()));
    // A code of blanks alone is refused just as an empty one is.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             set.generate(QStringLiteral("7"), QStringLiteral("  "), shell::RightsFilling::full()));
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from KULLANICILAR")).toLongLong(), qint64(0));
}

void TestRights::rowWithNullAddedColumnsGrantsNone()
{
    Books b;
    // A row written before the later columns were added.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, KAYIT, "
                               "FORMGIRISI) values (1, 7, 'kurlar', '01', 'E', 'E')"));
    shell::LoginContext ctx;
    ctx.kullanicikodu = QStringLiteral("7");
    ctx.aktifsirketkodu = QStringLiteral("01");
    // Finds the row by the user and company in the context plus the module name. The row inserted
    // above names only two flags, so the other flag columns have no value from it.
    const shell::Rights r = shell::RightsService(b.db, b.tr).load(ctx, QStringLiteral("kurlar"));
    QVERIFY(r.mayEnter());
    QVERIFY(r.has(shell::Right::KAYIT));
    // Walks the flags by index from OZELYETKI3 up to kRightCount - 1; a null there must read as
    // not granted.
    for (int i = int(shell::Right::OZELYETKI3); i < shell::kRightCount; ++i) QVERIFY(!r.has(shell::Right(i)));
}

void TestRights::firstAdministratorGetsTheFullSet()
{
    QTemporaryDir folder;
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The database is to be created at a path inside the temporary folder, with the password the
    // other test databases use, since ProgramStart takes its settings from this file.
    ini.write("[Veritabani]\nYol=" + QDir(folder.path()).filePath(QStringLiteral("NEW.GDB")).toUtf8() +
              "\nSifre=" + TestDatabase::params().password.toUtf8() + "\n");
    // Closing flushes the text to disk before ProgramStart reads it.
    ini.close();
    shell::ProgramStart start(folder.path());
    Database db;
    QVERIFY(start.createDatabase(db).ok());
    start.createAdministrator(db, QStringLiteral("yonetici"), QStringLiteral("gizli"));
    Transaction& tr = db.defaultTransaction();
    // The first administrator's rights are stored under the company code SISTEM. MODULADI is left
    // out of the select, so each row text is the flags alone.
    const QStringList rows = test::rowTexts(
        db, tr,
        QStringLiteral("select %1 from KULLANICILAR where SIRKETKODU = 'SISTEM'").arg(shell::rightColumns().join(',')));
    QCOMPARE(rows.size(), int(Query::scalar(db, tr, QStringLiteral("select count(*) from MODULLER")).toLongLong()));
    for (const QString& r : rows) QCOMPARE(r, flags(shell::RightsFilling::full()));
    // The password is kept as a salted hash, never in the clear.
    QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select SIFRE from ELEMANLAR")), QStringList{"<null>"});
    // value(0) gives an empty string when there is no row, so the check fails cleanly instead of
    // reading past the end.
    QVERIFY(test::rowTexts(db, tr, QStringLiteral("select SIFREHASH from ELEMANLAR")).value(0).size() > 20);
    QVERIFY(shell::LoginService(db, tr).authenticate(QStringLiteral("yonetici"), QStringLiteral("gizli")).ok());
    db.detach();
}

}  // namespace tst_rights

NORELSA_TEST_GUILESS_MAIN(tst_rights, TestRights)

#include "tst_rights.moc"
