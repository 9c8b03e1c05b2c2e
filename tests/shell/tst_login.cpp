// Program start and login: quoting and stored text, settings files, the
// audit log, credentials, the login context, the version stamp, the rights
// upgrade, and the login window itself.

#include "auditlog.h"
#include "connectionsettings.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "logincontext.h"
#include "loginservice.h"
#include "menuparameters.h"
#include "messages.h"
#include "newdatabase.h"
#include "passwordhash.h"
#include "pickerwindow.h"
#include "programstart.h"
#include "query.h"
#include "rightsupgrade.h"
#include "schema.h"
#include "schemarunner.h"
#include "settingsfiles.h"
#include "sqltext.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "tfrm_about.h"
#include "tfrmlogin.h"
#include "transaction.h"
#include "versionstamp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>
#include <algorithm>
#include <functional>

namespace tst_login {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// A file that cannot be opened reads as an empty array, so for the callers a missing file and an
// empty one look the same. The settings test leans on this when it compares a deleted key file
// with an empty array.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

/// The user tables of a database.
QStringList tableNames(Database& db)
{
    // A null system flag counts as 0 here, so relations whose flag was left unset are listed with
    // the user's own.
    return test::rowTexts(db, db.defaultTransaction(),
                          QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                         "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
}

/// What a database's schema holds, one line each: every column of every
/// table with its type and length, every index with its table, kind and
/// columns, every generator.
QStringList schemaOf(Database& db)
{
    // All four queries below run in the database's default transaction, and their rows end up in
    // one list of text lines that two databases can be compared by.
    Transaction& tr = db.defaultTransaction();
    // Text columns give their length in characters and the others in bytes: the character length
    // is null for a type such as an integer, and the coalesce then falls back to the field length.
    // A null scale becomes 0, so that it does not count as a difference from a written 0.
    QStringList lines = test::rowTexts(
        db, tr,
        QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                       "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), coalesce(f.RDB$FIELD_SCALE, 0) "
                       "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                       "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"));
    // The leading word 'index' keeps these lines apart from the column lines once all are sorted
    // together. The source of an expression index is cast from a blob to text so that its wording
    // is compared too, with '' for an ordinary index.
    lines << test::rowTexts(db, tr,
                            QStringLiteral("select 'index', trim(RDB$INDEX_NAME), trim(RDB$RELATION_NAME), "
                                           "coalesce(RDB$UNIQUE_FLAG, 0), coalesce(RDB$INDEX_TYPE, 0), "
                                           "coalesce(cast(RDB$EXPRESSION_SOURCE as varchar(2000)), '') "
                                           "from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // The segment table has no system flag of its own, so the join to the index table is what
    // leaves out the engine's indexes. The position is part of the line, so an index on (A, B)
    // differs from one on (B, A).
    lines << test::rowTexts(
        db, tr,
        QStringLiteral("select 'index column', trim(s.RDB$INDEX_NAME), s.RDB$FIELD_POSITION, "
                       "trim(s.RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS s join RDB$INDICES i on "
                       "i.RDB$INDEX_NAME = s.RDB$INDEX_NAME where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0"));
    lines << test::rowTexts(db, tr,
                            QStringLiteral("select 'generator', trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where "
                                           "coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // The queries have no order by, and two databases built along different roads may return their
    // rows in different orders. Sorting makes equal schemas give equal lists.
    lines.sort();
    return lines;
}

// Goes through the login service instead of a plain insert, so the password is stored the way the
// program stores it. Tests that need a clear password in the row insert it themselves. Without a
// code argument the record is handed over with an empty code.
UserRecord addUser(Database& db, const QString& name, const QString& password, const QString& code = {})
{
    UserRecord u;
    u.code = code;
    u.name = name;
    u.surname = QStringLiteral("YILMAZ");
    // The user name is cut to 10 characters; the names used here, such as AYŞE, are shorter and so
    // equal the full name.
    u.userName = name.left(10);
    u.title = QStringLiteral("MUHASEBE");
    u.department = QStringLiteral("FİNANS");
    return LoginService(db, db.defaultTransaction()).addUser(u, password);
}

}  // namespace

// Each slot builds its own test database or temporary folder, so no slot depends on what another
// left behind. Qt Test pairs a slot with the one of the same name ending in _data and runs it once
// for each row added there.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void quoteSql_data();
    void quoteSql();
    void storedTextIsFoundAndSearchTextIsOnlyAValue();
    void settingsFiles_shortFileReadsEmptyLinesAndPasswordsStayHidden();
    void auditLog_onlyWhenFileExists();
    void login_wrongPasswordRefused_rightOneGivesContext();
    void login_legacyClearPasswordAcceptedOnceThenHashed();
    void login_paddedFirstLoginKeepsPlainPasswordWorking();
    void login_olderUsersSpellingWorksBeforeAndAfterTheUpgrade_data();
    void login_olderUsersSpellingWorksBeforeAndAfterTheUpgrade();
    void window_signInWritesAuditLineWhenLogExists();
    void versionStamp_writesMissingRow();
    void rightsUpgrade_fillsFromOldRights();
    void window_wrongPasswordKeepsWindowOpenWithMessage();
    void window_rightPasswordSetsChosenCompanyAndLanguage();
    void window_cancelledCompanyPickerChangesNothing();
    void window_companyPicker_listsTheOfferedCompaniesAndSearches();
    void window_remembersTheLastUserNameNeverThePassword();
    void window_hakkimizdaOpensTheAboutBox();
    void programStart_createsDatabaseAndAdministrator();
    void qtTranslations_turkishDialogTexts();
    void programStart_olderDatabaseStartsCleanTwiceWithTheWholeSchema();
    void connectionSettings_pageCache_data();
    void connectionSettings_pageCache();
};

// Pairs of typed text and the SQL literal expected for it. Empty text becomes the word Null
// without quotes, while blanks alone are trimmed and become a quoted empty literal, so the two are
// not the same value in the database.
void TestLogin::quoteSql_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("empty") << ""
                           << "Null";
    QTest::newRow("blanks") << "  "
                            << "''";
    QTest::newRow("padded") << " ab "
                            << "'ab'";
    // An apostrophe turns into a back-quote instead of being doubled, so the result holds just the
    // two enclosing quotes and cannot end the literal early.
    QTest::newRow("apostrophe") << "'"
                                << "'`'";
    // A code made of digits is still quoted as text.
    QTest::newRow("user code") << "3"
                               << "'3'";
    // Both rules at once: the trailing blank goes and the inner apostrophe becomes a back-quote.
    QTest::newRow("name") << "O'Brien "
                          << "'O`Brien'";
}

void TestLogin::quoteSql()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(QuoteSql(text), literal);
}

// Follows a name with an apostrophe from the bound value into the table and back through a search.
// It holds two helpers together: the value and the search pattern must change the apostrophe in
// the same way, or a stored name could no longer be found by typing it.
void TestLogin::storedTextIsFoundAndSearchTextIsOnlyAValue()
{
    // A null string is bound as SQL null, as the quoting gives Null for empty text; blanks alone
    // come out as empty text.
    QVERIFY(sqlValue(QString()).isNull());
    QCOMPARE(sqlValue(QStringLiteral("  ")).toString(), QString());
    QCOMPARE(likePattern(QStringLiteral("50%_a\\"), Match::BeginsWith), QStringLiteral("50\\%\\_a\\\\%"));

    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The number 2 is the first one used because the test database already holds a company, as the
    // count of 3 at the end of this test shows.
    Query::exec(db, tr, QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI) values (2, 'A1', :ad)"),
                {{"ad", sqlValue(QStringLiteral("O'Brien"))}});
    // A second name without an apostrophe, so that a search matching too much would count more
    // than one row.
    Query::exec(db, tr,
                QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI) values (3, 'A2', 'Başka')"));
    // Stored as existing databases hold it: the apostrophe as a back-quote.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select SIRKETADI from SIRKETLER where KAYITNO = 2")).toString(),
             QStringLiteral("O`Brien"));
    // Counts the companies whose name matches what a user typed. The escape clause must name the
    // same backslash the pattern helper puts in; without it the escaped wildcards would be taken
    // literally along with their backslashes.
    const auto count = [&](const QString& typed, Match m) {
        return Query::scalar(db, tr,
                             QStringLiteral("select count(*) from SIRKETLER where SIRKETADI like :p escape '\\'"),
                             {{"p", likePattern(typed, m)}})
            .toInt();
    };
    // Typed with an apostrophe, although the row holds a back-quote: the pattern helper has to
    // make the same change before the comparison.
    QCOMPARE(count(QStringLiteral("O'Brien"), Match::Exact), 1);
    QCOMPARE(count(QStringLiteral("O'B"), Match::BeginsWith), 1);
    // As a bound and escaped value this is a plain piece of text that no company name contains. If
    // its percent sign acted as a wildcard or its apostrophe ended a literal, the count could be
    // more than 0.
    QCOMPARE(count(QStringLiteral("%' OR 1=1 --"), Match::Contains), 0);
    // The company the database came with and the two inserted above: nothing was added or lost on
    // the way.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from SIRKETLER")).toInt(), 3);
}

// One folder goes through the whole life of the settings files, and the steps build on each other:
// no file, a short file, a full one, a lost key, then a new save. The bytes read after the first
// save are the measure for the steps after it.
void TestLogin::settingsFiles_shortFileReadsEmptyLinesAndPasswordsStayHidden()
{
    QTemporaryDir dir;
    // No file: four empty values and nothing created.
    const SmsAccount none = LoadSmsAccount(dir.path());
    QVERIFY(none.clientCode.isEmpty() && none.password.isEmpty() && none.userName.isEmpty() && none.provider.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("SMSINFO.DAT"))));
    // A file with fewer lines than expected.
    QFile f(dir.filePath(QStringLiteral("SMSINFO.DAT")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One line where a full file has more. The missing lines must read as empty values, with no
    // failure and no shift of the line that is there.
    f.write("MUSTERI1\r\n");
    f.close();
    const SmsAccount shortFile = LoadSmsAccount(dir.path());
    QCOMPARE(shortFile.clientCode, QStringLiteral("MUSTERI1"));
    QVERIFY(shortFile.provider.isEmpty());
    // Saved and read back; the password is not in the file in clear.
    SaveSmsAccount(QStringLiteral("ŞÜKRÜ"), QStringLiteral("gizli123"), QStringLiteral("K1"), QStringLiteral("NETGSM"),
                   dir.path());
    // These bytes are kept for the rest of the test: later loads must leave the file exactly like
    // this.
    const QByteArray bytes = readFile(dir.filePath(QStringLiteral("SMSINFO.DAT")));
    QVERIFY(!bytes.contains("gizli123"));
    // The client code is the first line and the provider the last, although the save call takes
    // the user name first and the password second.
    QVERIFY(bytes.startsWith("K1\r\n"));
    QVERIFY(bytes.endsWith("NETGSM\r\n"));
    // Looked for in Windows-1254 bytes, with a line break on both sides, so the name must stand on
    // a line of its own in the Turkish code page and not in UTF-8.
    QVERIFY(bytes.contains(cp1254::encode(QStringLiteral("\r\nŞÜKRÜ\r\n"))));
    const SmsAccount back = LoadSmsAccount(dir.path());
    QCOMPARE(back.password, QStringLiteral("gizli123"));
    QCOMPARE(back.userName, QStringLiteral("ŞÜKRÜ"));
    // With the key in place the password was decoded, so there is nothing to ask the user for.
    QVERIFY(!back.passwordNeeded);
    // A cut or missing key: the stored password is kept and asked for again, never read as garbage.
    const QString key = dir.filePath(QStringLiteral(".norelsa.key"));
    // Two damaged states in turn: a key file of five bytes, then no key file at all.
    for (const QByteArray& cut : {QByteArray("short"), QByteArray()}) {
        QFile k(key);
        QVERIFY(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write(cut);
        k.close();
        // The empty case was written as an empty file just above; removing it turns it into a
        // missing key.
        if (cut.isEmpty()) QVERIFY(QFile::remove(key));
        const SmsAccount lost = LoadSmsAccount(dir.path());
        // The flag tells an unreadable password from one that was never set: the password text is
        // empty in both cases.
        QVERIFY(lost.passwordNeeded);
        QVERIFY(lost.password.isEmpty());
        // The other lines do not depend on the key and still read normally.
        QCOMPARE(lost.clientCode, QStringLiteral("K1"));
        // Loading must not write. If it saved the account with its empty password, the stored one
        // would be gone even after the right key came back.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("SMSINFO.DAT"))), bytes);
        // Nor may loading make a new key in place of the damaged one. For the missing key both
        // sides are empty arrays, so a freshly made key would show up as a difference.
        QCOMPARE(readFile(key), cut);
    }
    // Saving is the way out of the lost state. The key is missing at this point, so the save has
    // to bring a usable one with it for the next load to return the new password.
    SaveSmsAccount(QStringLiteral("ŞÜKRÜ"), QStringLiteral("yeni456"), QStringLiteral("K1"), QStringLiteral("NETGSM"),
                   dir.path());
    QCOMPARE(LoadSmsAccount(dir.path()).password, QStringLiteral("yeni456"));
    // Login settings: saved twice, the second set only, password line empty.
    SaveLoginSettings(QStringLiteral("A"), QStringLiteral("p1"), QStringLiteral("u1"), QString(),
                      QStringLiteral("Türkçe"), dir.path());
    // All five values differ from the first save, so any line left over from that one would show
    // in the comparison below.
    SaveLoginSettings(QStringLiteral("B"), QStringLiteral("p2"), QStringLiteral("u2"), QStringLiteral("MIN"),
                      QStringLiteral("English"), dir.path());
    // Five lines, each ended by a carriage return and a line feed. The password passed in was p2,
    // but its line stays in the file as an empty one, which keeps the user name on line three.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("USERINFO.DAT"))), QByteArray("B\r\n\r\nu2\r\nMIN\r\nEnglish\r\n"));
}

// The presence of log.txt is the switch for the log: the same call is made twice, once without the
// file and once with an empty one, and just the second may leave a trace.
void TestLogin::auditLog_onlyWhenFileExists()
{
    QTemporaryDir dir;
    // A fixed moment with a one-digit hour, minute and second, so the expected line also proves
    // the padding to 09:05:07.
    const QDateTime when(QDate(2026, 12, 12), QTime(9, 5, 7));
    const QStringList fields{QStringLiteral("ÇAĞDAŞ LTD"), QStringLiteral("Gelir"), QStringLiteral("12.12.2026"),
                             QStringLiteral("1.234,50"), QStringLiteral("tahsilat")};
    // A log that is switched off counts as success, so callers need not tell it from a line
    // written.
    QVERIFY(AuditLog::append(dir.path(), QStringLiteral("KASA SİLME----"), QStringLiteral("ZUL"),
                             QStringLiteral("SISTEM"), fields, nullptr, when));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("log.txt"))));
    // An empty file made by hand is enough to switch the log on.
    QFile f(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(AuditLog::append(dir.path(), QStringLiteral("KASA SİLME----"), QStringLiteral("ZUL"),
                             QStringLiteral("SISTEM"), fields, nullptr, when));
    // The action text brings its own four dashes at the end; the user, date, time, company and the
    // five fields follow, joined by four dashes, with none after the last field. The text is in
    // Windows-1254 and the line ends with a carriage return and a line feed.
    const QByteArray expected =
        cp1254::encode(QStringLiteral("KASA SİLME----ZUL----12.12.2026----09:05:07----SISTEM----ÇAĞDAŞ LTD----Gelir----"
                                      "12.12.2026----1.234,50----tahsilat")) +
        "\r\n";
    QCOMPARE(readFile(f.fileName()), expected);
}

// Goes through the outcomes of a login for one stored user, then builds the context from the
// accepted record and checks where each value ends up.
void TestLogin::login_wrongPasswordRefused_rightOneGivesContext()
{
    TestDatabase t;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru şifre"), QStringLiteral("3"));
    LoginService service(t.db(), t.db().defaultTransaction());
    const auto unknown = service.authenticate(QStringLiteral("MEHMET"), QStringLiteral("x"));
    // The outcome tells an unknown user from a wrong password for the code, but the message names
    // neither of the two as the cause.
    QCOMPARE(unknown.outcome, LoginService::Outcome::UnknownUser);
    QCOMPARE(unknown.message(), QStringLiteral("Kullanıcı adı veya şifre hatalı."));
    QCOMPARE(service.authenticate(QStringLiteral("AYŞE"), QStringLiteral("yanlış")).outcome,
             LoginService::Outcome::WrongPassword);
    const auto ok = service.authenticate(QStringLiteral("AYŞE"), QStringLiteral("doğru şifre"));
    QVERIFY(ok.ok());
    // The context is put together from the user record of the accepted login and the chosen
    // company; it takes no database, so the company here need not exist in a table.
    const LoginContext ctx = LoginService::context(ok.user,
                                                   {QStringLiteral("ABC"),
                                                    QStringLiteral("ABC Ticaret"),
                                                    QStringLiteral("ABC Ticaret A.Ş."),
                                                    QStringLiteral("İzmir"),
                                                    {}},
                                                   QStringLiteral("English"));
    // The code given to addUser comes back through the login as text.
    QCOMPARE(ctx.kullanicikodu, QStringLiteral("3"));
    QCOMPARE(ctx.kullanici, QStringLiteral("AYŞE"));
    QCOMPARE(ctx.kullaniciadi, QStringLiteral("AYŞE"));
    // The full name is the name and the surname joined by one blank; the surname is the one
    // addUser gives its users.
    QCOMPARE(ctx.adsoyad, QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(ctx.aktifsirketkodu, QStringLiteral("ABC"));
    QCOMPARE(ctx.sirketunvani, QStringLiteral("ABC Ticaret A.Ş."));
    QCOMPARE(ctx.dil, QStringLiteral("English"));
    // The stored password is a hash, never the clear text.
    const QString stored =
        Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select SIFREHASH from ELEMANLAR"))
            .toString();
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("doğru")));
}

// Stands for a user from before hashing: the clear password is in SIFRE and SIFREHASH is unset.
// The first accepted login moves it over to a hash.
void TestLogin::login_legacyClearPasswordAcceptedOnceThenHashed()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Inserted directly, because adding the user through the login service would store a hash at
    // once.
    Query::exec(db, tr,
                QStringLiteral("insert into ELEMANLAR (KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, USERNAME, SIFRE) "
                               "values (1, 7, 'ZUL', 'ZUL', 'eski1')"));
    tr.commitWrites();
    LoginService service(db, tr);
    // The refusal comes before the right password so that it is checked against the clear text;
    // after the next login there would be a hash to check instead.
    QVERIFY(!service.authenticate(QStringLiteral("ZUL"), QStringLiteral("eski2")).ok());
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), QStringLiteral("eski1")).ok());
    // The clear text has to go once the hash exists, or the password would still be readable in
    // the table.
    QVERIFY(Query::scalar(db, tr, QStringLiteral("select SIFRE from ELEMANLAR")).isNull());
    QVERIFY(PasswordHash::isHash(Query::scalar(db, tr, QStringLiteral("select SIFREHASH from ELEMANLAR")).toString()));
    // The same password again, this time with nothing but the hash to compare it with.
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), QStringLiteral("eski1")).ok());
}

// The risk here is a hash made from the text as typed: a first login with a blank in front would
// then lock out the plain password the user has had all along. The hash has to fit the stored
// 1234, whichever spelling came first.
void TestLogin::login_paddedFirstLoginKeepsPlainPasswordWorking()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Query::exec(db, tr,
                QStringLiteral("insert into ELEMANLAR (KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, USERNAME, SIFRE) "
                               "values (1, 7, 'ZUL', 'ZUL', '1234')"));
    tr.commitWrites();
    LoginService service(db, tr);
    // The clear column holds typed text as the quoting left it: trimmed.
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), QStringLiteral(" 1234")).ok());
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), QStringLiteral("1234")).ok());
    // A longer password that begins with the right one is still refused, so the leniency covers
    // the blank and nothing more.
    QVERIFY(!service.authenticate(QStringLiteral("ZUL"), QStringLiteral("12345")).ok());
}

void TestLogin::login_olderUsersSpellingWorksBeforeAndAfterTheUpgrade_data()
{
    // An older user's clear text, the first login (which upgrades it to a
    // hash) and the next one: what the older program accepted is accepted
    // in either order, what it refused is refused.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("nextAccepted");
    QTest::newRow("a trailing blank both times") << "1234"
                                                 << "1234 "
                                                 << "1234 " << true;
    QTest::newRow("a trailing blank, then without") << "1234"
                                                    << "1234 "
                                                    << "1234" << true;
    // The reverse order: the hash is made from the plain spelling, and the padded one must still
    // fit it afterwards.
    QTest::newRow("without, then a trailing blank") << "1234"
                                                    << "1234"
                                                    << "1234 " << true;
    // The older quoting stored ab'c with a back-quote, while the user goes on typing the
    // apostrophe. Both logins have to make the same change before they compare.
    QTest::newRow("an apostrophe kept as a back-quote") << "ab`c"
                                                        << "ab'c"
                                                        << "ab'c" << true;
    QTest::newRow("another password after a padded first login") << "1234"
                                                                 << "1234 "
                                                                 << "12345" << false;
    // Trimmed, two blanks are empty text, which is not 1234; trimming must not turn them into a
    // match.
    QTest::newRow("blanks alone are no password") << "1234"
                                                  << "1234"
                                                  << "  " << false;
}

// Runs once for each row of the table above, each time with a new database holding one old-style
// user.
void TestLogin::login_olderUsersSpellingWorksBeforeAndAfterTheUpgrade()
{
    QFETCH(QString, stored);
    QFETCH(QString, first);
    QFETCH(QString, next);
    QFETCH(bool, nextAccepted);
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Query::exec(db, tr,
                QStringLiteral("insert into ELEMANLAR (KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, USERNAME, SIFRE) "
                               "values (1, 7, 'ZUL', 'ZUL', :s)"),
                {{QStringLiteral("s"), stored}});
    tr.commitWrites();
    LoginService service(db, tr);
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), first).ok());
    // A null here proves that the next login is compared with the hash and no longer with the
    // clear text.
    QVERIFY(Query::scalar(db, tr, QStringLiteral("select SIFRE from ELEMANLAR")).isNull());
    QCOMPARE(service.authenticate(QStringLiteral("ZUL"), next).ok(), nextAccepted);
    // The first spelling keeps working too.
    QVERIFY(service.authenticate(QStringLiteral("ZUL"), first).ok());
}

// Signs in twice through the login window, first with no log file in the program folder and then
// with an empty one, and reads the line the second login leaves.
void TestLogin::window_signInWritesAuditLineWhenLogExists()
{
    QTemporaryDir folder;
    TestDatabase t;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru"));
    Session session{t.db(), {}};
    // The window takes the folder for log.txt from the session's context, so it must be set before
    // the first login.
    session.ctx.programyolu = folder.path();
    RecordedMessages messages;
    // Each call makes a new window on the same session, as a new program start would, and returns
    // whether the login was accepted.
    const auto signIn = [&] {
        TfrmLogin login(session, messages);
        login.edt_kullanici_adi->setText(QStringLiteral("AYŞE"));
        login.edt_sifre->setText(QStringLiteral("doğru"));
        return login.btnOkeyClick();
    };
    // The login itself must not depend on the log: with no file it succeeds and creates none.
    QVERIFY(signIn());
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("log.txt"))));
    QFile log(folder.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    QVERIFY(signIn());
    const QString line = cp1254::decode(readFile(log.fileName()));
    const QStringList parts = line.trimmed().split(QStringLiteral("----"));
    // A login has no extra fields, which leaves the action, the user, the date, the time and the
    // company.
    QCOMPARE(parts.size(), 5);
    QCOMPARE(parts.at(0), QStringLiteral("GİRİŞ"));
    QCOMPARE(parts.at(1), QStringLiteral("AYŞE"));
    // The time at index 3 is not compared, since it is the moment of the login and not known
    // beforehand.
    QCOMPARE(parts.at(2), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // No company was picked in this test, so the line carries the SISTEM company the window starts
    // with.
    QCOMPARE(parts.at(4), QStringLiteral("SISTEM"));
    QVERIFY(line.endsWith(QStringLiteral("\r\n")));
    QVERIFY(messages.shown.isEmpty());
}

// The test database has its own parameters, so the table is emptied first to reach the case of a
// missing version row.
void TestLogin::versionStamp_writesMissingRow()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Query::exec(db, tr, QStringLiteral("delete from PARAMETRELER"));
    QCOMPARE(VersionStamp::write(db, tr), QStringLiteral(" NORELSA Versiyon : 05.10 "));
    // The second call finds the row of the first one. It must return the same text and add
    // nothing, which the count of 1 below confirms.
    QCOMPARE(VersionStamp::write(db, tr), QStringLiteral(" NORELSA Versiyon : 05.10 "));
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select count(*) from PARAMETRELER where PARAMETRE = '05.10'")).toInt(),
        1);
}

// Newer rights columns are filled from the older ones. The rows are chosen so that one gets full
// rights, one is refused its form and one falls outside the upgrade; the flags are E for yes and H
// for no.
void TestLogin::rightsUpgrade_fillsFromOldRights()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    RightsUpgrade upgrade(db, tr, QStringLiteral("5"), QStringLiteral("SISTEM"));
    // With no rows for this user the question is still due, yet there is nothing to fill and apply
    // reports 0.
    QVERIFY(upgrade.needsQuestion());  // no rows at all
    QCOMPARE(upgrade.apply(), 0);
    // Inserts one rights row for user 5. The eight letters go to the columns in the order of the
    // insert: the first is FORMGIRISI and the last is OZELYETKI2. The four newer columns are left
    // null.
    const auto row = [&](int key, const QString& module, const QString& flags) {
        Query::exec(
            db, tr,
            QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, FORMGIRISI, "
                           "YENIKAYIT, SILME, DEGISTIRME, KAYIT, RAPOR, OZELYETKI1, OZELYETKI2) values (:k, 5, "
                           ":m, 'SISTEM', :a, :b, :c, :d, :e, :f, :g, :h)"),
            {{"k", key},
             {"m", module},
             {"a", flags.mid(0, 1)},
             {"b", flags.mid(1, 1)},
             {"c", flags.mid(2, 1)},
             {"d", flags.mid(3, 1)},
             {"e", flags.mid(4, 1)},
             {"f", flags.mid(5, 1)},
             {"g", flags.mid(6, 1)},
             {"h", flags.mid(7, 1)}});
    };
    row(1, QStringLiteral("kasa"), QStringLiteral("EEEEEEEE"));
    row(2, QStringLiteral("cari"), QStringLiteral("HEEEEEEE"));
    row(3, QStringLiteral("stok"), QStringLiteral("EEEEEEEH"));
    QVERIFY(upgrade.needsQuestion());
    // Two of the three rows are changed; the third, with H as its last letter, is passed over.
    QCOMPARE(upgrade.apply(), 2);
    // Reads the four newer columns as one word, with a dash for a null, so a column that was not
    // touched can be told from one set to H.
    const auto flags = [&](int key) {
        return Query::scalar(db, tr,
                             QStringLiteral("select coalesce(OZELYETKI3,'-') || coalesce(TAMYETKI,'-') || "
                                            "coalesce(KENDIKAYDINIGOR,'-') || coalesce(EKRANKAPALIGELSIN,'-') from "
                                            "KULLANICILAR where KAYITNO = :k"),
                             {{"k", key}})
            .toString();
    };
    // All old rights given: OZELYETKI3 and TAMYETKI become E, while the two columns
    // KENDIKAYDINIGOR and EKRANKAPALIGELSIN become H.
    QCOMPARE(flags(1), QStringLiteral("EEHH"));
    // Row 2 differs from row 1 in its first letter alone, FORMGIRISI, and that is enough to turn
    // all four into H.
    QCOMPARE(flags(2), QStringLiteral("HHHH"));
    // Row 3 was passed over, so its four columns are still null.
    QCOMPARE(flags(3), QStringLiteral("----"));
    // The question is settled although row 3 still has nulls, so a later start would not ask
    // again.
    QVERIFY(!upgrade.needsQuestion());
}

// Drives the window by the keyboard as a user would, from the name box to a refused login, and
// checks that neither the window nor the session moves on.
void TestLogin::window_wrongPasswordKeepsWindowOpenWithMessage()
{
    TestDatabase t;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru"));
    Session session{t.db(), {}};
    RecordedMessages messages;
    TfrmLogin login(session, messages);
    bool opened = false;
    // The signal is what would let the program go on to its main window; it must stay silent after
    // a refusal.
    connect(&login, &TfrmLogin::loggedIn, this, [&] { opened = true; });
    login.show();
    // Focus inside a window is reported for the active window, so the test makes the login active
    // and waits for that before it sends keys.
    QApplication::setActiveWindow(&login);
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.edt_kullanici_adi->setFocus();
    login.edt_kullanici_adi->setText(QStringLiteral("AYŞE"));
    // The Return key in the name box moves on to the password box; it does not log in yet.
    QTest::keyClick(login.edt_kullanici_adi, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.edt_sifre);
    QTest::keyClicks(login.edt_sifre, QStringLiteral("yanlis"));
    // In the password box the same key starts the login.
    QTest::keyClick(login.edt_sifre, Qt::Key_Return);
    QVERIFY(!opened);
    QVERIFY(login.isVisible());
    QCOMPARE(messages.last(), QStringLiteral("Kullanıcı adı veya şifre hatalı."));
    // The refused password is cleared, so the next try starts with an empty box.
    QVERIFY(login.edt_sifre->text().isEmpty());
    // The user's code would be filled in by an accepted login; empty means the context was left
    // alone.
    QVERIFY(session.ctx.kullanicikodu.isEmpty());
}

// A company is chosen with the button next to its box, then the login takes over both the choice
// and the language. The values that reach the session come from the company's row, not from the
// text in the box.
void TestLogin::window_rightPasswordSetsChosenCompanyAndLanguage()
{
    TestDatabase t;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru"), QStringLiteral("4"));
    Query::exec(
        t.db(), t.db().defaultTransaction(),
        QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI, SIRKETUNVANI, SIRKETADRESI) values "
                       "(9, 'ABC', 'ABC', 'ABC Ticaret A.Ş.', 'İzmir')"));
    Session session{t.db(), {}};
    RecordedMessages messages;
    TfrmLogin login(session, messages);
    // Takes the place of the picker window, which would wait for a user. It gets the list the
    // window offers and returns one record from it, or nothing as a cancelled picker does.
    login.setCompanyPicker([](const QList<CompanyRecord>& list) -> std::optional<CompanyRecord> {
        for (const CompanyRecord& c : list)
            if (c.code == QLatin1String("ABC")) return c;
        return std::nullopt;
    });
    login.btn_faturaaraClick();
    QCOMPARE(login.edt_sirket->text(), QStringLiteral("ABC"));
    // Chosen before the login, because the language goes into the context together with the user
    // and the company.
    login.cmd_dil->setCurrentText(QStringLiteral("Deutsch"));
    login.edt_kullanici_adi->setText(QStringLiteral("AYŞE"));
    login.edt_sifre->setText(QStringLiteral("doğru"));
    QVERIFY(login.btnOkeyClick());
    QCOMPARE(session.ctx.kullanicikodu, QStringLiteral("4"));
    QCOMPARE(session.ctx.kullanici, QStringLiteral("AYŞE"));
    QCOMPARE(session.ctx.adsoyad, QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("ABC"));
    QCOMPARE(session.ctx.sirketunvani, QStringLiteral("ABC Ticaret A.Ş."));
    QCOMPARE(session.ctx.sirketadresi, QStringLiteral("İzmir"));
    QCOMPARE(session.ctx.dil, QStringLiteral("Deutsch"));
    QVERIFY(messages.shown.isEmpty());
}

// An empty answer from the picker means cancelled. The company the window started with, SISTEM,
// has to stay in the box and must be the one logged in to.
void TestLogin::window_cancelledCompanyPickerChangesNothing()
{
    TestDatabase t;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru"));
    Session session{t.db(), {}};
    RecordedMessages messages;
    TfrmLogin login(session, messages);
    // The cursor stood on some row, but the user cancelled.
    login.setCompanyPicker([](const QList<CompanyRecord>&) -> std::optional<CompanyRecord> { return std::nullopt; });
    login.btn_faturaaraClick();
    QCOMPARE(login.edt_sirket->text(), QStringLiteral("SISTEM"));
    login.edt_kullanici_adi->setText(QStringLiteral("AYŞE"));
    login.edt_sifre->setText(QStringLiteral("doğru"));
    QVERIFY(login.btnOkeyClick());
    QCOMPARE(session.ctx.aktifsirketkodu, QStringLiteral("SISTEM"));
    QCOMPARE(session.ctx.sirketunvani, QStringLiteral("SISTEM"));
}

void TestLogin::window_companyPicker_listsTheOfferedCompaniesAndSearches()
{
    TestDatabase t;
    // Two ordinary companies, and a third with GG in VDAIRESI that the list must leave out. The
    // second name has a dotted capital İ for the search below.
    for (const char* row : {"(9, 'ABC', 'ABC GIDA', 'ABC Gıda A.Ş.', '', '')", "(10, 'XYZ', 'XYZ İNŞAAT', '', '', '')",
                            "(11, 'GIZ', 'GİZLİ', '', 'GG', '')"})
        Query::exec(t.db(), t.db().defaultTransaction(),
                    QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI, SIRKETUNVANI, VDAIRESI, "
                                   "SIRKETADRESI) values ") +
                        QString::fromUtf8(row));
    Session session{t.db(), {}};
    RecordedMessages messages;
    TfrmLogin login(session, messages);
    // The program's own picker: the companies offered by name, a typed name narrows them.
    QStringList listed;
    bool seen = false;
    // The button call below does not return until the picker closes. The timer is set before it
    // and fires inside the picker's own event loop, where this code then plays the user.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<PickerWindow*>(QApplication::activeModalWidget());
        // If no picker is open, the flag stays false and the test fails on it after the call, not
        // on a null pointer here.
        if (!picker) return;
        seen = true;
        QCOMPARE(picker->windowTitle(), QStringLiteral("Şirket Seç"));
        Dataset& list = picker->list();
        // All rows are fetched before the loop, so that the count it runs to covers the whole
        // list.
        list.fetchAll();
        for (int r = 0; r < list.rowCount(); ++r)
            listed << list.value(r, list.fieldIndex(QStringLiteral("SIRKETKODU"))).toString();
        // Typed in small letters with a plain i, this must find XYZ İNŞAAT, whose capital is the
        // dotted one.
        QTest::keyClicks(picker->edt_ara, QStringLiteral("xyz i"));
        // Accepts the row the search left current and closes the picker, which lets the button
        // call below return.
        picker->OKBtn->click();
    });
    login.btn_faturaaraClick();
    QVERIFY(seen);
    QVERIFY(listed.contains(QStringLiteral("ABC")));
    QVERIFY(listed.contains(QStringLiteral("XYZ")));
    QVERIFY(!listed.contains(QStringLiteral("GIZ")));  // left out of the companies offered
    QCOMPARE(login.edt_sirket->text(), QStringLiteral("XYZ"));
    QVERIFY(messages.shown.isEmpty());
}

// Two windows on one session stand for two program starts. The first is refused once and then
// accepted, and the second must show what the accepted login left in the folder.
void TestLogin::window_remembersTheLastUserNameNeverThePassword()
{
    TestDatabase t;
    QTemporaryDir folder;
    addUser(t.db(), QStringLiteral("AYŞE"), QStringLiteral("doğru-şifre"));
    Session session{t.db(), {}};
    session.ctx.programyolu = folder.path();
    RecordedMessages messages;
    {
        TfrmLogin first(session, messages);
        QVERIFY(first.edt_kullanici_adi->text().isEmpty());
        QCOMPARE(first.lbl_datayeri->text(), QStringLiteral("Database : ") + session.ctx.datayolu);
        // Moved to another database since, the label follows on request.
        const QString before = session.ctx.datayolu;
        // The label does not follow the path by itself; the pop-up item has to be triggered, and
        // the old path is put back afterwards for the logins below.
        session.ctx.datayolu = QStringLiteral("localhost:/veri/DIGER.GDB");
        const QList<QAction*> items = first.PopupMenu1->actions();
        const auto refresh = std::find_if(items.begin(), items.end(), [](const QAction* a) {
            return a->text() == QStringLiteral("Datayeri bilgisini yenile");
        });
        QVERIFY(refresh != items.end());
        (*refresh)->trigger();
        QCOMPARE(first.lbl_datayeri->text(), QStringLiteral("Database : localhost:/veri/DIGER.GDB"));
        session.ctx.datayolu = before;
        // A refused login remembers nothing.
        first.edt_kullanici_adi->setText(QStringLiteral("AYŞE"));
        first.edt_sifre->setText(QStringLiteral("yanlış"));
        QVERIFY(!first.btnOkeyClick());
        // The file is written after an accepted login, so a mistyped name or password leaves no
        // trace in it.
        QVERIFY(!QFile::exists(QDir(folder.path()).filePath(QStringLiteral("USERINFO.DAT"))));
        // Just the password is typed again: a refusal leaves the name in its box.
        first.edt_sifre->setText(QStringLiteral("doğru-şifre"));
        QVERIFY(first.btnOkeyClick());
    }
    const QByteArray stored = readFile(QDir(folder.path()).filePath(QStringLiteral("USERINFO.DAT")));
    QVERIFY(stored.contains(cp1254::encode(QStringLiteral("AYŞE"))));
    // Searched for in the same Windows-1254 bytes the file is written in; a search for UTF-8 bytes
    // would pass without proving anything.
    QVERIFY(!stored.contains(cp1254::encode(QStringLiteral("doğru-şifre"))));
    // The next start shows the name, the password box empty.
    session.ctx.programyolu = folder.path();
    TfrmLogin again(session, messages);
    QCOMPARE(again.edt_kullanici_adi->text(), QStringLiteral("AYŞE"));
    QVERIFY(again.edt_sifre->text().isEmpty());
    // Both windows report to the same recorder, so this counts the messages of the whole test.
    QVERIFY(messages.shown.size() == 1);  // the refusal only
}

void TestLogin::window_hakkimizdaOpensTheAboutBox()
{
    // Both roads to the about box: the pop-up item and the contact line under the form.
    TestDatabase t;
    Session session{t.db(), {}};
    RecordedMessages messages;
    TfrmLogin login(session, messages);
    QAction* item = nullptr;
    for (QAction* a : login.PopupMenu1->actions())
        if (a->text() == QStringLiteral("Hakkımızda")) item = a;
    QVERIFY(item);
    QCOMPARE(login.EsLabel1->text().contains(QStringLiteral("İletişim için Tıkla")), true);
    // The link signal is emitted directly, so the test does not depend on where the link is drawn
    // inside the label.
    const QList<std::function<void()>> roads = {[item] { item->trigger(); },
                                                [&login] { emit login.EsLabel1->linkActivated(QStringLiteral("#")); }};
    for (const auto& road : roads) {
        QString shown;
        // Set before the road is taken, because the about box is modal and holds up the call until
        // it is closed. Closing it here is what lets the loop go on.
        QTimer::singleShot(0, [&shown] {
            if (auto* about = qobject_cast<Tfrm_about*>(QApplication::activeModalWidget())) {
                shown = about->windowTitle();
                about->close();
            }
        });
        road();
        // The title is filled in only when the box was really open, so empty text means this road
        // led nowhere.
        QVERIFY(!shown.isEmpty());
    }
    QVERIFY(messages.shown.isEmpty());
}

// A first start from an empty folder to a working login: settings by default, a database file
// created, an administrator added, then a normal connect through a second database object.
void TestLogin::programStart_createsDatabaseAndAdministrator()
{
    QTemporaryDir folder;
    ProgramStart start(folder.path());
    QCOMPARE(start.settings().databasePath, QDir(folder.path()).filePath(QStringLiteral("NORVIK.GDB")));
    QCOMPARE(start.settings().params.password, QStringLiteral("plintoval"));
    QVERIFY(start.databaseMissing());
    {
        Database db;
        // The progress hears every statement, one by one, up to the last.
        int calls = 0;
        int lastDone = 0;
        int lastTotal = 0;
        bool inOrder = true;
        // Checks each report against the one before it: the number done must grow by exactly one
        // and the total must not change. The first report has no earlier total, which the 0 stands
        // for.
        const auto result = start.createDatabase(db, [&](int done, int total) {
            inOrder = inOrder && done == lastDone + 1 && (lastTotal == 0 || total == lastTotal);
            ++calls;
            lastDone = done;
            lastTotal = total;
        });
        QVERIFY2(result.ok(), qPrintable(result.report()));
        QVERIFY(inOrder);
        QVERIFY(lastTotal > 357);  // the base tables and the whole upgrade list
        QCOMPARE(lastDone, lastTotal);
        // As many calls as statements, and in order, so no step was reported twice or skipped.
        QCOMPARE(calls, lastTotal);
        // Done on the new database before the first connect, since a login needs a user to exist.
        start.createAdministrator(db, QStringLiteral("YÖNETİCİ"), QStringLiteral("ilk şifre"));
    }
    QVERIFY(!start.databaseMissing());
    Database db;
    RecordedMessages messages;
    // The database was just created with the whole schema, so connecting must succeed without any
    // message to the user.
    QVERIFY(start.connect(db, messages).ok());
    QVERIFY(messages.shown.isEmpty());
    LoginService service(db, db.defaultTransaction());
    const auto r = service.authenticate(QStringLiteral("YÖNETİCİ"), QStringLiteral("ilk şifre"));
    QVERIFY(r.ok());
    // The program's page cache reaches the engine.
    QCOMPARE(
        Query::scalar(db, db.defaultTransaction(), QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")).toInt(),
        ConnectionSettings::kDefaultPageBuffers);
    // The administrator is the first user of the new database and gets the code 1.
    QCOMPARE(r.user.code, QStringLiteral("1"));
    // Full rights on every module of "SISTEM".
    QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                           QStringLiteral("select count(*) from KULLANICILAR where KULLANICI_KODU = 1 and SIRKETKODU = "
                                          "'SISTEM' and TAMYETKI = 'E' and FORMGIRISI = 'E'"))
                 .toInt(),
             int(data::NewDatabase::defaultModules().size()));
    // The main menu finds its parameters in a new database.
    const MenuParameters menu = MenuParameters::load(db, db.defaultTransaction());
    QCOMPARE(menu.rowCount(), MenuParameters::kCount);
    QCOMPARE(menu.value(5), QStringLiteral("1"));
    QCOMPARE(menu.value(16), QStringLiteral("E"));
    // A server name, with or without a port after a slash, is followed by a colon and then the
    // path; a path alone is local.
    QVERIFY(ConnectionSettings::isRemote(QStringLiteral("server/3050:/data/NORVIK.GDB")));
    QVERIFY(ConnectionSettings::isRemote(QStringLiteral("localhost:/data/NORVIK.GDB")));
    QVERIFY(!ConnectionSettings::isRemote(QStringLiteral("/opt/norelsa/NORVIK.GDB")));
}

// Without the loaded translations Qt gives the English source text back, so the Turkish word
// proves both that the file was found and that it is in use.
void TestLogin::qtTranslations_turkishDialogTexts()
{
    // The file chooser's, print dialog's and standard buttons' own texts.
    QVERIFY(installQtTranslations());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
}

// Builds a database as an older version left it, then connects twice. The first connect must bring
// the schema and the parameters up to date, the second must find no work, and the result must
// match a newly created database line by line.
void TestLogin::programStart_olderDatabaseStartsCleanTwiceWithTheWholeSchema()
{
    QTemporaryDir folder;
    ProgramStart start(folder.path());
    {
        // The database of an older version: the tables its 300-statement list
        // made or changed, in the form that list left them, and nothing of
        // what came later (the sector modules' tables, the generators of the
        // base tables, this program's own columns and indexes).
        QSet<QString> older;
        // Collects the table names the old statements mention, after TABLE as in a create or
        // alter, and after ON as in an index. Names are put in capitals, because SQL names without
        // quotes do not depend on case.
        static const QRegularExpression named(QStringLiteral("(?:TABLE|ON)\\s+(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QList<data::UpgradeStatement> historic;
        for (const data::UpgradeStatement& st : data::Schema::upgradeFileStatements()) {
            // Statements numbered above the historic count came later and must be left for the
            // upgrade under test.
            if (st.number > data::Schema::kHistoricCount) continue;
            historic << st;
            for (auto it = named.globalMatch(st.text); it.hasNext();) older.insert(it.next().captured(1).toUpper());
        }
        static const QRegularExpression created(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QList<data::UpgradeStatement> statements;
        int left = 0;
        // From today's base list just the create statements of tables the old list knew are kept.
        // Other tables are counted as left out, and statements that create no table are dropped
        // without being counted.
        for (const data::UpgradeStatement& st : data::Schema::baseList()) {
            const auto m = created.match(st.text);
            if (m.hasMatch() && older.contains(m.captured(1).toUpper()))
                statements << st;
            else if (m.hasMatch())
                ++left;
        }
        // The old list comes after the creates, since it changes tables that must exist by then.
        statements << historic;
        // Guards the setup itself: if nearly all tables were kept, the database would not be an
        // older one and the test would prove little.
        QVERIFY(left > 30);
        Database db;
        db.create(start.settings().databasePath, start.settings().params);
        db.defaultTransaction().ensureActive();
        const auto made = data::SchemaRunner(db, db.defaultTransaction()).run(statements);
        QVERIFY2(made.ok(), qPrintable(made.report()));
        data::NewDatabase::seed(db, false);
        // Marks the database as version 05.08, so that the stamp of 05.10 checked below must have
        // been written by the connect. The row number comes from the table's generator, as later
        // inserts would take theirs.
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into PARAMETRELER (KAYIT_NO, PARAMETRE_ADI, PARAMETRE) values "
                                   "(gen_id(AUTOINCPARAMETRELER, 1), 'Versiyon', '05.08')"));
        db.defaultTransaction().commitWrites();
        // One table that came later, checked as a sample that the setup left it out.
        QVERIFY(!tableNames(db).contains(QStringLiteral("ANALIZ2")));
    }
    // Each start uses a new database object on the same file, so the second sees what the first
    // one stored and nothing kept in memory.
    for (const int startNo : {1, 2}) {
        Database db;
        RecordedMessages messages;
        const auto result = start.connect(db, messages);
        QVERIFY2(result.ok(), qPrintable(result.report()));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
        // The second start finds everything in place and sends nothing.
        if (startNo == 1)
            QVERIFY(result.executed > 100);
        else
            QCOMPARE(result.executed, 0);
        QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                               QStringLiteral("select PARAMETRE from PARAMETRELER where PARAMETRE_ADI = 'Versiyon'"))
                     .toString(),
                 QStringLiteral("05.10"));
        // The main menu's parameters the older version never had, once: the
        // menu would otherwise ask for them at every start.
        QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                               QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = 'menu'"))
                     .toInt(),
                 int(MenuParameters::defaults().size()));
    }
    // Every table, column, index and generator of a new database, none missing and none of another form.
    Database db;
    // Attached directly and not through the program start, so nothing is upgraded between the two
    // starts and the comparison.
    db.attach(start.settings().databasePath, start.settings().params);
    TestDatabase fresh;
    QCOMPARE(schemaOf(db), schemaOf(fresh.db()));
}

void TestLogin::connectionSettings_pageCache_data()
{
    // A variant and not a string, so that a row can say the setting is absent, which an empty
    // string could not.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("pages");
    QTest::newRow("not set: the program's default") << QVariant() << ConnectionSettings::kDefaultPageBuffers;
    QTest::newRow("a number of pages") << QVariant(QStringLiteral("65536")) << 65536;
    // 0 is a value of its own and is passed on; it must not be mistaken for a missing setting and
    // replaced by the default.
    QTest::newRow("0 leaves the engine's own") << QVariant(QStringLiteral("0")) << 0;
    // Text that is no number falls back to the default and not to 0, which would have the
    // different meaning of the row above.
    QTest::newRow("no number: the default")
        << QVariant(QStringLiteral("çok")) << ConnectionSettings::kDefaultPageBuffers;
}

void TestLogin::connectionSettings_pageCache()
{
    QFETCH(QVariant, written);
    QFETCH(int, pages);
    QTemporaryDir folder;
    // An invalid variant writes nothing, so for that row the folder has no settings file when it
    // is loaded.
    if (written.isValid()) {
        // The settings object lives in this block alone: its destructor writes the file to disk,
        // which has to happen before the load below reads it.
        QSettings ini(ConnectionSettings::iniPath(folder.path()), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Veritabani/SayfaOnbellegi"), written);
    }
    QCOMPARE(ConnectionSettings::load(folder.path()).params.pageBuffers, pages);
}

}  // namespace tst_login

NORELSA_TEST_MAIN(tst_login, TestLogin)

#include "tst_login.moc"
