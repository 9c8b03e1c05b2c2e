// The companies: creating one with its creator's rights, deleting a company
// and all its data, over a real database, and the companies window as the
// main menu opens it.

#include "adminwindows.h"
#include "companyregistry.h"
#include "database.h"
#include "dataset.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "rightsflags.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_sirketgirisi.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tst_companies {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// Built afresh at the start of each test. Members are initialised in declaration order, so t has
// to come first and db before tr, and the session and registry can only follow them because both
// are constructed from these references.
struct Companies {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    CompanyRegistry registry{db, tr};

    // Inserts straight into SIRKETLER without going through the registry, so neither its code
    // checks nor its creator's rights come into play. An empty tax office or number is stored as
    // NULL, not as an empty string. The returned key is what registry.remove() takes.
    qint64 addCompany(const QString& code, const QString& taxOffice = {}, const QString& taxNumber = {})
    {
        return test::insertRow(db, QStringLiteral("SIRKETLER"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCSIRKETLER"),
                               {{QStringLiteral("SIRKETKODU"), code},
                                {QStringLiteral("SIRKETADI"), QStringLiteral("ŞİRKET ") + code},
                                {QStringLiteral("VDAIRESI"), taxOffice.isEmpty() ? QVariant() : QVariant(taxOffice)},
                                {QStringLiteral("VNO"), taxNumber.isEmpty() ? QVariant() : QVariant(taxNumber)}});
    }

    // Reads in the same transaction the registry was given, so the checks look at the data from
    // the registry's own side.
    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }

    // The yardstick for full rights: create() writes one KULLANICILAR row per module, so a
    // company's rights rows are compared with this number instead of a fixed one.
    qint64 modules() { return count(QStringLiteral("select count(*) from MODULLER")); }

    qint64 rightsRows(const QString& company)
    {
        return count(QStringLiteral("select count(*) from KULLANICILAR where SIRKETKODU = :s"),
                     {{QStringLiteral("s"), company}});
    }

    /// A company's business data in several subsystems: cards, movements,
    /// cash, cheques, notes (most of them tables no fixed list would name).
    void addBusinessData(const QString& company)
    {
        // Two accounts and one stock card give the FIRMALAR:2 and STOK:1 that the deletion test
        // looks for. The accounts are also what makes remove() refuse the company.
        test::addAccount(db, {QStringLiteral("C1"), {}, company, {}});
        test::addAccount(db, {QStringLiteral("C2"), {}, company, {}});
        test::addStock(db, {QStringLiteral("S1"), {}, company, {}, 0});
        const std::pair<const char*, const char*> rows[] = {{"KASA", "KAYITNO"},        {"CARI_HAREKET", "KAYITNO"},
                                                            {"CEKLER", "KAYITNO"},      {"GMUHASEBE1", "KAYITNO"},
                                                            {"ACIKLAMALAR", "KAYITNO"}, {"KASALAR", "KAYITNO"}};
        // One row per table, holding just the key and the company code. The third argument stays
        // empty and the key is handed over explicitly instead.
        for (const auto& [table, key] : rows)
            test::insertRow(db, QString::fromLatin1(table), QString::fromLatin1(key), {},
                            {{QStringLiteral("SIRKETKODU"), company}}, nextKey++);
    }
    // Runs on across calls, so two companies never get the same key in one table: the first
    // company's six rows take 900000 to 900005, the second's 900006 to 900011.
    qint64 nextKey = 900000;

    /// Rows of the company in every table with a company column.
    QStringList rowsLeft(const QString& company)
    {
        QStringList tables;
        Query q(db, tr);
        // Asks the system catalogue instead of a fixed list, so a table added later with a
        // SIRKETKODU column is checked too. Views have a RDB$VIEW_BLR and are left out, as are
        // system tables. The names are trimmed because Firebird may pad them with blanks, and
        // sorted so that two results can be compared as lists.
        q.prepare(QStringLiteral(
            "select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on "
            "r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'SIRKETKODU' and r.RDB$VIEW_BLR is "
            "null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
        q.execute();
        while (q.next()) tables << q.value(0).toString();
        QStringList left;
        for (const QString& table : tables) {
            // A table name cannot be bound as a parameter, so it goes into the text, while the
            // company code is bound.
            const qint64 n = count(QStringLiteral("select count(*) from %1 where SIRKETKODU = :s").arg(table),
                                   {{QStringLiteral("s"), company}});
            // Tables without rows for the company are skipped, so an empty list means nothing is
            // left of it. Two accounts appear as "FIRMALAR:2".
            if (n > 0) left << QStringLiteral("%1:%2").arg(table).arg(n);
        }
        return left;
    }
};

// Leaves databasePath unset, and the creation test relies on this when it expects the stored path
// to be empty.
CompanyRow newCompany(const QString& code)
{
    CompanyRow row;
    row.code = code;
    row.name = QStringLiteral("YENİ ŞİRKET");
    row.title = QStringLiteral("YENİ ŞİRKET A.Ş.");
    return row;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. No state passes between tests, as each builds its own
// Companies.
class TestCompanies : public QObject {
    Q_OBJECT

private slots:
    void create_refusesDuplicateAndEmptyCodes_data();
    void create_refusesDuplicateAndEmptyCodes();
    void create_givesTheCreatorFullRightsOnlyWhenTicked();
    void create_failingCompanyRowLeavesNoRightsRows();
    void list_hidesCompaniesMarkedGG_data();
    void list_hidesCompaniesMarkedGG();
    void remove_refusedWhileAccountsExist_thenDataDeletionEmptiesEveryTable();
    void dataDeletion_keepsRightsUnlessAsked();
    void dataDeletion_failureLeavesEveryTableAsItWas();
    void menuOpensTheCompaniesWindow();
};

void TestCompanies::create_refusesDuplicateAndEmptyCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("existing code") << "02" << CompanyRegistry::kDuplicateCode;
    // Blanks around a code don't make it a new one: " 02 " has to collide with "02". By the same
    // rule the two blanks in the next row count as no code at all.
    QTest::newRow("existing code with blanks") << " 02 " << CompanyRegistry::kDuplicateCode;
    QTest::newRow("no code") << "  " << CompanyRegistry::kEmptyCode;
}

void TestCompanies::create_refusesDuplicateAndEmptyCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    Companies c;
    c.addCompany(QStringLiteral("02"));
    // Counted instead of assumed, since the database already holds a company before the test adds
    // any.
    const qint64 before = c.count(QStringLiteral("select count(*) from SIRKETLER"));
    const shell::RecordOutcome r = c.registry.create(newCompany(code), true, test::kTestUserCode);
    QVERIFY(!r.done());
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, QStringLiteral("SIRKETKODU"));
    QCOMPARE(c.count(QStringLiteral("select count(*) from SIRKETLER")), before);
    // Rights were asked for with true, so a count of 0 shows that a refused create() writes no
    // rights rows either. The whole table can be counted because the fixture starts without rights
    // rows.
    QCOMPARE(c.count(QStringLiteral("select count(*) from KULLANICILAR")), 0);
}

void TestCompanies::create_givesTheCreatorFullRightsOnlyWhenTicked()
{
    Companies c;
    // Without modules the comparisons below would be 0 against 0 and prove nothing.
    QVERIFY(c.modules() > 0);
    const shell::RecordOutcome r = c.registry.create(newCompany(QStringLiteral("02")), true, test::kTestUserCode);
    QVERIFY(r.done());
    QCOMPARE(r.message, CompanyRegistry::kCreated);
    const CompanyRow stored = c.registry.read(r.key);
    QCOMPARE(stored.code, QStringLiteral("02"));
    QCOMPARE(stored.title, QStringLiteral("YENİ ŞİRKET A.Ş."));
    QVERIFY(stored.databasePath.isEmpty());
    // One row per module. The next check repeats the count with conditions on the user and the
    // flags, so a single row with a wrong value makes it fall short. Its literal user code 3 has
    // to match test::kTestUserCode.
    QCOMPARE(c.rightsRows(QStringLiteral("02")), c.modules());
    // Every row full: KENDIKAYDINIGOR and EKRANKAPALIGELSIN "H", the other 20 "E".
    QCOMPARE(c.count(QStringLiteral("select count(*) from KULLANICILAR where SIRKETKODU = '02' and KULLANICI_KODU = 3 "
                                    "and TAMYETKI = 'E' and OZELYETKI2 = 'E' and KENDIKAYDINIGOR = 'H'")),
             c.modules());
    QVERIFY(c.registry.create(newCompany(QStringLiteral("03")), false, test::kTestUserCode).done());
    QCOMPARE(c.rightsRows(QStringLiteral("03")), 0);
    // A change keeps the code.
    CompanyRow changed = stored;
    // The new code 99 must be dropped while the new path is stored. Checking both shows that
    // change() did write the row and left out only the code.
    changed.code = QStringLiteral("99");
    changed.databasePath = QStringLiteral("/veri/SIRKET02.GDB");
    QVERIFY(c.registry.change(changed).done());
    QCOMPARE(c.registry.read(r.key).code, QStringLiteral("02"));
    QCOMPARE(c.registry.read(r.key).databasePath, QStringLiteral("/veri/SIRKET02.GDB"));
}

void TestCompanies::create_failingCompanyRowLeavesNoRightsRows()
{
    Companies c;
    // The company row is refused by the database after the rights rows were written.
    Query::exec(c.db, c.tr, QStringLiteral("create exception TEST_REFUSED 'refused'"));
    Query::exec(c.db, c.tr,
                QStringLiteral("create trigger TEST_SIRKETLER_REFUSE for SIRKETLER before insert as begin "
                               "exception TEST_REFUSED; end"));
    // Firebird puts metadata changes into force at commit, so without this the insert would not be
    // refused. Once committed, the trigger also survives a rollback of the failing create().
    c.tr.commit();
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             c.registry.create(newCompany(QStringLiteral("02")), true, test::kTestUserCode));
    // The rights rows are written before the company row, so they can only be gone if both belong
    // to one transaction that is undone as a whole.
    QCOMPARE(c.rightsRows(QStringLiteral("02")), 0);
    QCOMPARE(c.count(QStringLiteral("select count(*) from SIRKETLER where SIRKETKODU = '02'")), 0);
}

void TestCompanies::list_hidesCompaniesMarkedGG_data()
{
    QTest::addColumn<QString>("taxOffice");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<bool>("listed");
    QTest::newRow("unmarked") << "KADIKÖY"
                              << "123" << true;
    // Both columns are NULL here. In SQL a plain comparison such as VDAIRESI <> 'GG' is not true
    // for NULL, so a filter that ignored this would hide a company without tax data.
    QTest::newRow("no tax data") << QString() << QString() << true;
    QTest::newRow("tax office GG") << "GG"
                                   << "123" << false;
    // The mark in either column is enough, even when the other one is NULL.
    QTest::newRow("tax number GG, no office") << QString() << "GG" << false;
}

void TestCompanies::list_hidesCompaniesMarkedGG()
{
    QFETCH(QString, taxOffice);
    QFETCH(QString, taxNumber);
    QFETCH(bool, listed);
    Companies c;
    // Opens a new dataset on every call, so each count reflects the rows as they are now. With
    // true the marked companies are included.
    auto listedCount = [&c](bool all) {
        Dataset d(c.db, c.tr);
        d.setSql(CompanyRegistry::listSql(all));
        d.open();
        return d.rowCount();
    };
    const int before = listedCount(true);
    // Both lists must agree at first, meaning no company is marked yet. Any later difference then
    // comes from the one added below.
    QCOMPARE(listedCount(false), before);
    c.addCompany(QStringLiteral("02"), taxOffice, taxNumber);
    // Starting from one company, an unmarked addition gives 2 in both lists, while one marked GG
    // gives 1 here and 2 in the full list.
    QCOMPARE(listedCount(false), before + (listed ? 1 : 0));
    QCOMPARE(listedCount(true), before + 1);
}

// Follows the order a user has to keep: remove() refuses while accounts exist, deleteCompanyData()
// clears them, and the same remove() then succeeds. Company 03 gets the same data to show that the
// deletion stays within one company.
void TestCompanies::remove_refusedWhileAccountsExist_thenDataDeletionEmptiesEveryTable()
{
    Companies c;
    const qint64 key = c.addCompany(QStringLiteral("02"));
    c.addCompany(QStringLiteral("03"));
    c.addBusinessData(QStringLiteral("02"));
    c.addBusinessData(QStringLiteral("03"));
    const QStringList otherBefore = c.rowsLeft(QStringLiteral("03"));
    QCOMPARE(c.registry.remove(key).message, CompanyRegistry::kHasAccounts);
    QCOMPARE(c.count(QStringLiteral("select count(*) from SIRKETLER where SIRKETKODU = '02'")), 1);

    const QList<TableRows> counts = c.registry.companyData(QStringLiteral("02"), false);
    QStringList listed;
    for (const TableRows& r : counts) listed << QStringLiteral("%1:%2").arg(r.table).arg(r.rows);
    QVERIFY2(listed.contains(QStringLiteral("FIRMALAR:2")), qPrintable(listed.join(' ')));
    QVERIFY(listed.contains(QStringLiteral("STOK:1")));
    QVERIFY(listed.contains(QStringLiteral("GMUHASEBE1:1")));
    // The question shown to the user puts a blank after the colon, unlike the strings joined above
    // for this test.
    QVERIFY(CompanyRegistry::dataQuestion(counts).contains(QStringLiteral("FIRMALAR: 2")));

    c.registry.deleteCompanyData(QStringLiteral("02"), false);
    // Only the company row is left of it; the other company keeps all it had.
    QCOMPARE(c.rowsLeft(QStringLiteral("02")), QStringList{QStringLiteral("SIRKETLER:1")});
    QCOMPARE(c.rowsLeft(QStringLiteral("03")), otherBefore);
    const shell::RecordOutcome removed = c.registry.remove(key);
    QVERIFY(removed.done());
    QCOMPARE(removed.message, CompanyRegistry::kDeleted);
    // The company row itself was the last one, so now no table with a company column mentions 02.
    QCOMPARE(c.rowsLeft(QStringLiteral("02")), QStringList());
}

void TestCompanies::dataDeletion_keepsRightsUnlessAsked()
{
    Companies c;
    c.addCompany(QStringLiteral("02"));
    QVERIFY(c.registry.create(newCompany(QStringLiteral("04")), true, test::kTestUserCode).done());
    // Company 02 gets a single rights row, while 04 has one per module from create(). The first
    // deletion must keep that row, the second must remove it, and neither may touch 04.
    test::grantRights(c.db, QStringLiteral("cari"), shell::Rights::full(), QStringLiteral("02"));
    c.registry.deleteCompanyData(QStringLiteral("02"), false);
    QCOMPARE(c.rightsRows(QStringLiteral("02")), 1);
    c.registry.deleteCompanyData(QStringLiteral("02"), true);
    QCOMPARE(c.rightsRows(QStringLiteral("02")), 0);
    QCOMPARE(c.rightsRows(QStringLiteral("04")), c.modules());
}

void TestCompanies::dataDeletion_failureLeavesEveryTableAsItWas()
{
    Companies c;
    c.addCompany(QStringLiteral("02"));
    c.addBusinessData(QStringLiteral("02"));
    // Taken before the trigger exists; the failed deletion has to lead back to exactly this list.
    const QStringList before = c.rowsLeft(QStringLiteral("02"));
    // A table late in the order refuses its delete.
    Query::exec(c.db, c.tr, QStringLiteral("create exception TEST_REFUSED 'refused'"));
    // The trigger fires per deleted row, so it needs a STOK row of the company to take effect.
    // addBusinessData() provides one.
    Query::exec(c.db, c.tr,
                QStringLiteral("create trigger TEST_STOK_REFUSE for STOK before delete as begin "
                               "exception TEST_REFUSED; end"));
    // Puts the trigger into force and makes the rows added above permanent, so undoing the failed
    // deletion doesn't take them away as well.
    c.tr.commit();
    QVERIFY_THROWS_EXCEPTION(std::exception, c.registry.deleteCompanyData(QStringLiteral("02"), false));
    QCOMPARE(c.rowsLeft(QStringLiteral("02")), before);
}

void TestCompanies::menuOpensTheCompaniesWindow()
{
    Companies c;
    // Starts without OZELYETKI2, so that the data deletion can first be refused and then allowed
    // within the same open window.
    test::grantRights(c.db, QStringLiteral("sirketler"), test::rightsWithout({shell::Right::OZELYETKI2}));
    shell::ModuleOpener opener(c.session, c.messages);
    // The menu path has no window behind it until registerAdminWindows() adds one, hence the check
    // on both sides of that call.
    QVERIFY(!opener.isAvailable(QStringLiteral("Sistem/Şirket Oluştur")));
    registerAdminWindows(opener);
    QVERIFY(opener.isAvailable(QStringLiteral("Sistem/Şirket Oluştur")));
    // opener.open() below blocks while the modal window is shown, so the steps are queued first
    // and run inside the window's event loop. Capturing by reference works because open() returns
    // before the locals go away.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_sirketgirisi*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->dataset().rowCount(), 1);
        QVERIFY(!w->chk_haktanimla->isVisibleTo(w));
        // A new company with rights for the creator.
        QVERIFY(w->btn_yeniClick());
        // The tick is already set for a new company, and it is what yields the rights rows checked
        // after saving.
        QVERIFY(w->chk_haktanimla->isVisibleTo(w) && w->chk_haktanimla->isChecked());
        QVERIFY(w->edt_sirketkodu->isEnabled());
        w->edt_sirketkodu->setText(QStringLiteral("02"));
        w->edt_sirketadi->setText(QStringLiteral("İKİNCİ"));
        // Replaces the file dialog, which would otherwise wait for a user. The click then carries
        // the returned path into the record, where it is read back as DATAYOLU.
        w->chooseFile = [] { return QStringLiteral("/veri/IKINCI.GDB"); };
        w->btn_dosyabul->click();
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(c.messages.last(), CompanyRegistry::kCreated);
        QCOMPARE(w->dataset().rowCount(), 2);
        // asString() reads the current row, so the list must have been reloaded and positioned on
        // the new company.
        QCOMPARE(w->dataset().asString(QStringLiteral("SIRKETKODU")), QStringLiteral("02"));
        QCOMPARE(w->dataset().asString(QStringLiteral("DATAYOLU")), QStringLiteral("/veri/IKINCI.GDB"));
        QCOMPARE(c.rightsRows(QStringLiteral("02")), c.modules());
        // Cards in it: " Sil  " refuses before it asks.
        test::addAccount(c.db, {QStringLiteral("C1"), {}, QStringLiteral("02"), {}});
        // Emptied so that the comparison with a one-element list proves that the refusal was the
        // only message and no question came before it.
        c.messages.shown.clear();
        QVERIFY(!w->btn_silClick());
        QCOMPARE(c.messages.shown, QStringList{CompanyRegistry::kHasAccounts});
        // The data deletion needs OZELYETKI2.
        w->TumSirketBilgileriniSil1Click();
        // The menu action brings up the deletion button, with the box for keeping the rights
        // already ticked.
        QVERIFY(w->btn_tumkayitlarisil->isVisibleTo(w) && w->chk_haksilme->isChecked());
        QVERIFY(!w->btn_tumkayitlarisilClick());
        QCOMPARE(c.messages.last(), shell::refusal::kNotAuthorised);
        QCOMPARE(c.count(QStringLiteral("select count(*) from FIRMALAR")), 1);
        test::grantRights(c.db, QStringLiteral("sirketler"), shell::Rights::full());
        // The open window works with the rights its frame holds, so these are set along with the
        // rows in the database.
        w->frame().setRights(shell::Rights::full());
        // Answers the first question with no: it is shown with its counts, and the account stays.
        // The second click goes through and deletes.
        c.messages.answers = {false};
        QVERIFY(!w->btn_tumkayitlarisilClick());
        QVERIFY(c.messages.last().startsWith(CompanyRegistry::kDataQuestion));
        QVERIFY(c.messages.last().contains(QStringLiteral("FIRMALAR: 1")));
        QCOMPARE(c.count(QStringLiteral("select count(*) from FIRMALAR")), 1);
        QVERIFY(w->btn_tumkayitlarisilClick());
        QCOMPARE(c.messages.last(), CompanyRegistry::kDataDeleted);
        QCOMPARE(c.count(QStringLiteral("select count(*) from FIRMALAR")), 0);
        QCOMPARE(c.rightsRows(QStringLiteral("02")), c.modules());  // "Hak Tanımlarını Silme" ticked
        QVERIFY(w->btn_silClick());
        QCOMPARE(c.messages.last(), CompanyRegistry::kDeleted);
        // Back to the one company the window started with.
        QCOMPARE(w->dataset().rowCount(), 1);
        // Ends the modal loop, which lets opener.open() return.
        w->close();
    });
    // Returns only after the steps above have run and closed the window, so the count that follows
    // sees their final state.
    QCOMPARE(opener.open(QStringLiteral("Sistem/Şirket Oluştur")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(c.count(QStringLiteral("select count(*) from SIRKETLER where SIRKETKODU = '02'")), 0);
}

}  // namespace tst_companies

NORELSA_TEST_MAIN(tst_companies, TestCompanies)

#include "tst_companies.moc"
