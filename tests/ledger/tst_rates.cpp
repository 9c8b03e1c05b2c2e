// Exchange rates: the central bank's daily page read by its fixed columns,
// the import through the real HTTP client from a page served on loopback,
// and the rate table's hand entry and searches, over a real Firebird database.

#include "database.h"
#include "httplistener.h"
#include "ledgerfixture.h"
#include "logincontext.h"
#include "query.h"
#include "rateimport.h"
#include "ratepage.h"
#include "ratetable.h"
#include "testregistry.h"
#include "transaction.h"

#include <QTcpServer>
#include <QtTest>

namespace tst_rates {

using namespace nor;
using namespace nor::ledger;
using namespace nor::test;

namespace {

// The one moment the tests pass as now, to the import and to RateTable::newRow. Its time is not
// midnight, so the saat column, which keeps the full moment, can be told from tarih, which holds
// midnight of kToday.
const QDateTime kNow(kToday, QTime(15, 30, 12));

/// A rate line of the page with each field at its columns.
QString rateLine(const QString& pair, const QString& fb, const QString& fs, const QString& bb = "1.0000",
                 const QString& bs = "1.0000")
{
    // leftJustified pads but does not cut: "USD/TRY" gets 39 spaces, so the first rate field
    // starts at column 47, counted from 1. A pair longer than 46 characters would shift all the
    // fields after it.
    QString l = pair.leftJustified(46, QLatin1Char(' '));
    // Right alignment puts "1.5191" in columns 49-54 with two spaces before it. A text of more
    // than 8 characters is not cut and would move the later fields.
    l += fb.rightJustified(8) + QString(5, QLatin1Char(' '));  // 47-54, 55-59
    l += fs.rightJustified(8) + QString(7, QLatin1Char(' '));  // 60-67, 68-74
    l += bb.rightJustified(8) + QString(7, QLatin1Char(' '));  // 75-82, 83-89
    l += bs.rightJustified(8);                                 // 90-97
    return l;
}

// Callers turn the result into Latin-1 bytes, in which heading letters such as ı and ş have no
// code. That does no harm here, because the rate lines are plain ASCII and keep their columns.
QString page(const QStringList& rateLines)
{
    return QStringLiteral("Türkiye Cumhuriyet Merkez Bankası Kurları\r\n\r\n") +
           QStringLiteral("Döviz Kodu  Birim  Döviz Cinsi         Döviz Alış   Döviz Satış\r\n") +
           rateLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The fixture of the database tests: the ledger's test database with a login context and an import
// over it. fetch() runs the import against a loopback page, addRate() plants rows beforehand, and
// table() and ctx show what changed.
struct Rates : LedgerBooks {
    shell::LoginContext ctx;
    // Built from the base class's db and tr, which exist by then because a base is constructed
    // before the members.
    RateImport import{db, tr};

    // The same folder goes to localCopy() in fetch(), so the login context and the saved page
    // agree on the program folder.
    Rates() { ctx.programyolu = t.folder(); }

    // Adds a row without going through the import or RateTable. The one value alis fills both the
    // buying and the selling rate, so a planted row is easy to tell from an imported one, whose
    // two rates differ.
    void addRate(const QString& source, const QString& currency, const QString& type, double alis, const QDate& day)
    {
        // The key comes from the generator, so key order is the order of adding. The names :x and
        // :d each stand twice in the statement but are bound once; tarih and saat therefore both
        // get midnight of the day.
        exec(QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, alistutari, "
                            "satistutari, tarih, saat) values (gen_id(AUTOINCKURTAKIBI, 1), :a, :b, :t, :x, :x, :d, "
                            ":d)"),
             {{QStringLiteral("a"), source},
              {QStringLiteral("b"), currency},
              {QStringLiteral("t"), type},
              {QStringLiteral("x"), alis},
              {QStringLiteral("d"), QDateTime(day, QTime(0, 0))}});
    }

    // The whole table as one text per row, cells joined with "|". Sorting by kayit_no gives the
    // order of insertion, which shows whether a row was kept or was deleted and written anew.
    QStringList table()
    {
        return rows(QStringLiteral("select doviz_aciklamasi, doviz_birimi, doviz_turu, alistutari, satistutari, "
                                   "tarih from kurtakibi order by kayit_no"),
                    {}, CellText::Plain);
    }

    // Serves body with the given HTTP status on loopback and runs one import against it. With the
    // default options the forex columns are stored and the buying rate becomes the login rate.
    RateImportResult fetch(const QByteArray& body, const RateImportOptions& options = {}, int status = 200)
    {
        HttpListener server(body, status);
        const RateImportResult r =
            import.run(server.server() + RateImport::kPagePath, RateImport::localCopy(t.folder()), ctx, options, kNow);
        server.finish();
        // The listener ends with this function, so its request line is copied out for the test to
        // check.
        request = server.requestLine;
        return r;
    }

    // The HTTP request line of the latest fetch(); the next call overwrites it.
    QByteArray request;
};

// A date as table() prints it. The tarih column carries a time as well, so 14 March 2026 reads
// "2026-03-14T00:00:00.000" and not just the day.
QString day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0)).toString(Qt::ISODateWithMs);
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data supplies. The
// tests that touch the database build a new Rates on each run and expect the table to hold just
// the rows they added themselves.
class TestRates : public QObject {
    Q_OBJECT

private slots:
    void page_readsFixedColumnsWhole_data();
    void page_readsFixedColumnsWhole();

    void import_storesTodaysRatesAndSetsTheLoginRates();
    void import_againTheSameDayReplacesTodaysRowsOnly();
    void import_choices_data();
    void import_choices();
    void import_failureChangesNothing_data();
    void import_failureChangesNothing();
    void import_unreachableServer();
    void pageAddress_fromSettingsWithFixedPath();

    void table_saveNewRefusals_data();
    void table_saveNewRefusals();
    void table_changeIntoTwinIsSaved();
    void table_searches_data();
    void table_searches();
    void documentDay_takesTheNearestEarlierDayWithRates_data();
    void documentDay_takesTheNearestEarlierDayWithRates();
    void documentKind_byTheSideOfTheDocument_data();
    void documentKind_byTheSideOfTheDocument();
};

// The enum travels as an int and is cast back in the test. Each expected rate is written as
// "currency buying selling", with the page's EUR appearing as EURO.
void TestRates::page_readsFixedColumnsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<int>("problems");
    const auto forex = int(RateColumns::Forex);
    QTest::newRow("four decimals") << rateLine("USD/TRY", "1.5191", "1.5264") << forex
                                   << QStringList{"USD 1.5191 1.5264"} << 0;
    // Seven characters nearly fill the 8-wide field; a narrower cut would lose the leading 3 or
    // the last decimal.
    QTest::newRow("whole field kept") << rateLine("EUR/TRY", "32.1234", "32.5678") << forex
                                      << QStringList{"EURO 32.1234 32.5678"} << 0;
    QTest::newRow("short") << rateLine("USD/TRY", "9.8", "9.9") << forex << QStringList{"USD 9.8 9.9"} << 0;
    // All four numbers differ, so reading the forex columns by mistake would give 34.1 and 34.2.
    // The trailing zeros of 34.0500 vanish in the test's own formatting.
    QTest::newRow("banknote columns") << rateLine("USD/TRY", "34.1", "34.2", "34.0500", "34.3500")
                                      << int(RateColumns::Banknote) << QStringList{"USD 34.05 34.35"} << 0;
    // With one space in front the line is no rate line at all, so it yields neither a rate nor a
    // problem.
    QTest::newRow("pair must start the line")
        << QStringLiteral(" ") + rateLine("USD/TRY", "1.5", "1.6") << forex << QStringList{} << 0;
    QTest::newRow("other pairs ignored") << rateLine("GBP/TRY", "40.1", "40.2") << forex << QStringList{} << 0;
    // The parser neither merges nor sorts: both USD lines come out, with the EURO line between
    // them. The lines are joined by a bare line feed here, while page() uses CR LF.
    QTest::newRow("twice in page order") << rateLine("USD/TRY", "1.5", "1.6") + "\n" +
                                                rateLine("EUR/TRY", "2.5", "2.6") + "\n" +
                                                rateLine("USD/TRY", "1.7", "1.8")
                                         << forex << QStringList{"USD 1.5 1.6", "EURO 2.5 2.6", "USD 1.7 1.8"} << 0;
    // The pair is recognised but its buying field holds text. That must be counted as a problem
    // and not passed over like an unknown pair, because the import refuses a page on that ground.
    QTest::newRow("shifted layout") << rateLine("USD/TRY", "TRY", "1.6") << forex << QStringList{} << 1;
    // The text "1,5191" must not be taken for 1 or for 15191; the line gives a problem and no
    // rate, although its selling field is readable.
    QTest::newRow("comma is not a decimal point")
        << rateLine("USD/TRY", "1,5191", "1.6") << forex << QStringList{} << 1;
}

void TestRates::page_readsFixedColumnsWhole()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(QStringList, rates);
    QFETCH(int, problems);
    const RatePage p = RatePage::parse(text, RateColumns(columns));
    QStringList got;
    // Fifteen significant digits are enough to print 32.1234 as it was written, without the noise
    // of its binary form.
    for (const PageRate& r : p.rates)
        got << QStringLiteral("%1 %2 %3").arg(r.currency).arg(r.buying, 0, 'g', 15).arg(r.selling, 0, 'g', 15);
    QCOMPARE(got, rates);
    QCOMPARE(p.problems.size(), problems);
}

// The plain case with default options. It covers the address asked for, the stored row, the login
// rates and the saved copy of the page.
void TestRates::import_storesTodaysRatesAndSetsTheLoginRates()
{
    Rates r;
    const RateImportResult result = r.fetch(page({rateLine("USD/TRY", "1.5191", "1.5264")}).toLatin1());
    QVERIFY(result.stored());
    QCOMPARE(result.message(), QStringLiteral("Merkez Bankasından Günlük Kurları Alma İşlemi Başarılıyla TAMAMLANDI"));
    QCOMPARE(r.request, QByteArray("GET /kurlar/today.html HTTP/1.1"));
    // One pair on the page makes one row: the rates are stored as numbers, and tarih is the day
    // without the time of kNow.
    QCOMPARE(r.table(), QStringList{"MERKEZ BANKASI|USD|NORMAL|1.5191|1.5264|" + day(kToday)});
    QCOMPARE(r.ctx.dolarkuru, 1.5191);
    // The page has no EUR line, so the euro login rate keeps the value a new login context has.
    QCOMPARE(r.ctx.eurokuru, 1.0);
    QCOMPARE(r.rows(QStringLiteral("select saat from kurtakibi"), {}, CellText::Plain),
             QStringList{kNow.toString(Qt::ISODateWithMs)});
    // The page is kept in the program folder for the user to look at.
    QFile copy(RateImport::localCopy(r.t.folder()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QVERIFY(copy.readAll().contains("USD/TRY"));
}

// The import may replace rows of its own source and day and nothing else. Two planted rows each
// differ from that in one point: one in the day, the other in the source.
void TestRates::import_againTheSameDayReplacesTodaysRowsOnly()
{
    Rates r;
    const QDate yesterday = kToday.addDays(-1);
    r.addRate(QStringLiteral("MERKEZ BANKASI"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 1.4, yesterday);
    r.addRate(QStringLiteral("SERBEST PİYASA"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 1.45, kToday);
    const QByteArray body =
        page({rateLine("USD/TRY", "1.5191", "1.5264"), rateLine("EUR/TRY", "1.7000", "1.7100")}).toLatin1();
    QVERIFY(r.fetch(body).stored());
    // The second run finds the two rows of the first. If it merely added, the table would end with
    // six rows instead of four.
    QVERIFY(r.fetch(body).stored());
    // The planted rows come first with their old rates, and the imported ones follow in page
    // order, USD before EURO.
    QCOMPARE(r.table(), (QStringList{"MERKEZ BANKASI|USD|NORMAL|1.4|1.4|" + day(yesterday),
                                     "SERBEST PİYASA|USD|NORMAL|1.45|1.45|" + day(kToday),
                                     "MERKEZ BANKASI|USD|NORMAL|1.5191|1.5264|" + day(kToday),
                                     "MERKEZ BANKASI|EURO|NORMAL|1.7|1.71|" + day(kToday)}));
    QCOMPARE(r.ctx.eurokuru, 1.7);
}

// The choice of columns decides which pair of numbers is stored and under which type. The side
// decides just which of the two becomes the login rate.
void TestRates::import_choices_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("usd");
    QTest::newRow("forex, buying") << int(RateColumns::Forex) << int(RateSide::Buying)
                                   << QStringLiteral("USD|NORMAL|34.1|34.2") << 34.1;
    // The stored row equals that of the buying case; the login rate alone moves from 34.1 to 34.2.
    QTest::newRow("forex, selling") << int(RateColumns::Forex) << int(RateSide::Selling)
                                    << QStringLiteral("USD|NORMAL|34.1|34.2") << 34.2;
    // Banknote rates are stored under their own type, EFEKTİF, so they can be told from forex
    // rates of the same day.
    QTest::newRow("banknote, buying") << int(RateColumns::Banknote) << int(RateSide::Buying)
                                      << QStringLiteral("USD|EFEKTİF|34.05|34.35") << 34.05;
    // The rates are still stored; the login rate stays at the 1.0 it starts with.
    QTest::newRow("no login rate") << int(RateColumns::Forex) << int(RateSide::None)
                                   << QStringLiteral("USD|NORMAL|34.1|34.2") << 1.0;
}

void TestRates::import_choices()
{
    QFETCH(int, columns);
    QFETCH(int, side);
    QFETCH(QString, stored);
    QFETCH(double, usd);
    Rates r;
    // The four rates of the line are all different, so a wrong column or side shows up in the
    // stored row or in the login rate.
    const RateImportResult result = r.fetch(page({rateLine("USD/TRY", "34.1", "34.2", "34.05", "34.35")}).toLatin1(),
                                            {RateColumns(columns), RateSide(side)});
    QVERIFY(result.stored());
    QCOMPARE(r.rows(QStringLiteral("select doviz_birimi, doviz_turu, alistutari, satistutari from kurtakibi"), {},
                    CellText::Plain),
             QStringList{stored});
    QCOMPARE(r.ctx.dolarkuru, usd);
}

// Three ways to fail, each with its own outcome and text for the user: a page without rate lines,
// a rate that is no number, and an HTTP error.
void TestRates::import_failureChangesNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rate lines") << page({QStringLiteral("Bugün kur yayımlanmadı")}).toLatin1() << 200
                                   << int(RateImportResult::Outcome::NoRates)
                                   << QStringLiteral(
                                          "Merkez Bankası sayfasında USD ve EURO kuru bulunamadı. Kayıtlı "
                                          "kurlar değiştirilmedi.");
    // One bad field refuses the whole page. The message names the line and quotes both of its
    // fields, also the 1.6 that could be read.
    QTest::newRow("unreadable rate") << page({rateLine("USD/TRY", "--", "1.6")}).toLatin1() << 200
                                     << int(RateImportResult::Outcome::Unreadable)
                                     << QStringLiteral(
                                            "Merkez Bankası sayfasındaki kurlar okunamadı. Kayıtlı kurlar "
                                            "değiştirilmedi.\nUSD/TRY satırındaki kur okunamadı: \"--\" / "
                                            "\"1.6\"");
    // The body is a good page, so a failure here can come from the status alone: what a 404 answer
    // carries must not be imported.
    QTest::newRow("server error") << page({rateLine("USD/TRY", "1.5", "1.6")}).toLatin1() << 404
                                  << int(RateImportResult::Outcome::DownloadFailed)
                                  << QStringLiteral("Dosya indirilemedi!");
}

void TestRates::import_failureChangesNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    Rates r;
    // A row of the import's own source and day, which a successful run would replace. It shows
    // that nothing is deleted before the page has been read in full.
    r.addRate(QStringLiteral("MERKEZ BANKASI"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 1.4, kToday);
    // Neither the starting value 1.0 nor a rate on the page, so both a reset and an overwrite
    // would be noticed.
    r.ctx.dolarkuru = 1.4;
    const QStringList before = r.table();
    const RateImportResult result = r.fetch(body, {}, status);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message(), message);
    QCOMPARE(r.table(), before);
    QCOMPARE(r.ctx.dolarkuru, 1.4);
}

// The same promise when no HTTP answer comes at all: the stored row and the login rate stay as
// they were.
void TestRates::import_unreachableServer()
{
    Rates r;
    r.addRate(QStringLiteral("MERKEZ BANKASI"), QStringLiteral("EURO"), QStringLiteral("NORMAL"), 1.7, kToday);
    r.ctx.eurokuru = 1.7;
    // A port nobody listens on: taken and given back.
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Closing the probe before the import makes the
    // connection fail without relying on a fixed port number.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const RateImportResult result =
        r.import.run(QStringLiteral("http://127.0.0.1:%1/kurlar/today.html").arg(port), {}, r.ctx, {}, kNow);
    QCOMPARE(int(result.outcome), int(RateImportResult::Outcome::DownloadFailed));
    QCOMPARE(result.message(), QStringLiteral("Dosya indirilemedi!"));
    QCOMPARE(r.table(), QStringList{"MERKEZ BANKASI|EURO|NORMAL|1.7|1.7|" + day(kToday)});
    QCOMPARE(r.ctx.eurokuru, 1.7);
}

// The settings file can replace the server but not the path of the page. Without a settings file
// the central bank's own address is used.
void TestRates::pageAddress_fromSettingsWithFixedPath()
{
    QTemporaryDir folder;
    QCOMPARE(RateImport::pageAddress(folder.path()), QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.html"));
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The server is written with a closing slash, and the path begins with one; the expected
    // address has a single slash between them.
    ini.write("[Kurlar]\nSunucu=http://127.0.0.1:8080/\n");
    // Closing writes the buffered text to disk; pageAddress() opens the file by itself and would
    // otherwise find it empty.
    ini.close();
    QCOMPARE(RateImport::pageAddress(folder.path()), QStringLiteral("http://127.0.0.1:8080/kurlar/today.html"));
}

// An empty refusal means the row was saved. Each other row of data breaks one condition and leaves
// the rest in order.
void TestRates::table_saveNewRefusals_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("saved") << true << QStringLiteral("AKBANK") << true << QString();
    QTest::newRow("no right") << false << QStringLiteral("AKBANK") << true
                              << QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
    // The planted row has rate 30 and the new one 31, and still it is refused: a different rate
    // does not make a different record.
    QTest::newRow("twin") << true << QStringLiteral("SERBEST PİYASA") << true
                          << QStringLiteral("Aynı Kaydı Tekrar Giremezsiniz");
    QTest::newRow("no date") << true << QStringLiteral("AKBANK") << false << QStringLiteral("Tarih Boş Olamaz");
}

void TestRates::table_saveNewRefusals()
{
    QFETCH(bool, right);
    QFETCH(QString, source);
    QFETCH(bool, dated);
    QFETCH(QString, refusal);
    Rates r;
    r.addRate(QStringLiteral("SERBEST PİYASA"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 30, kToday);
    RateTable table(r.db, r.tr);
    RateRow row = RateTable::newRow(kNow);
    QCOMPARE(row.dovizAciklamasi, QStringLiteral("SERBEST PİYASA"));
    row.dovizAciklamasi = source;
    row.alis = 31;
    if (!dated) row.tarih = {};
    shell::Rights rights = shell::Rights::full();
    // "H" takes a right away, so full rights without KAYIT are left.
    if (!right) rights.set(shell::Right::KAYIT, QStringLiteral("H"));
    QCOMPARE(table.saveNew(row, rights), refusal);
    // A saved row joins the planted one and makes 2; a refused one leaves 1.
    QCOMPARE(r.table().size(), refusal.isEmpty() ? 2 : 1);
    // saveNew leaves the new row's key in row.kayitNo, which is used here to read the row back.
    if (refusal.isEmpty()) QCOMPARE(table.row(row.kayitNo)->alis, std::optional<double>(31));
}

// The twin check belongs to saveNew. saveChanged lets an edit make two rows alike, and afterwards
// both are in the table.
void TestRates::table_changeIntoTwinIsSaved()
{
    Rates r;
    r.addRate(QStringLiteral("SERBEST PİYASA"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 30, kToday);
    r.addRate(QStringLiteral("AKBANK"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 31, kToday);
    RateTable table(r.db, r.tr);
    // Key 2 is the second row added, because the generator counts from 1 in the test's database.
    RateRow second = *table.row(2);
    second.dovizAciklamasi = QStringLiteral("SERBEST PİYASA");
    QCOMPARE(table.saveChanged(second, shell::Rights::full()), QString());
    QCOMPARE(r.rows(QStringLiteral("select count(*) from kurtakibi where doviz_aciklamasi = 'SERBEST PİYASA'"), {},
                    CellText::Plain),
             QStringList{"2"});
}

// The rows are named by their rates: 1 is USD from three days earlier, 2 is USD of today, 3 is
// EURO banknote of today.
void TestRates::table_searches_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("rates");
    QTest::newRow("all rows newest first") << "all" << QStringList{"3", "2", "1"};
    // The range 13 to 14 March drops row 1, which is of 11 March, and the currency drops row 3.
    QTest::newRow("detailed: day range and currency") << "detailed" << QStringList{"2"};
    QTest::newRow("detailed: nothing filled lists all") << "empty" << QStringList{"1", "2", "3"};
    QTest::newRow("picker: the document's day") << "day" << QStringList{"2", "3"};
    // "EU" is just the beginning of EURO, so the currency need not be typed in full.
    QTest::newRow("picker: currency typed, every day") << "typed" << QStringList{"3"};
}

void TestRates::table_searches()
{
    QFETCH(QString, which);
    QFETCH(QStringList, rates);
    Rates r;
    r.addRate(QStringLiteral("SERBEST PİYASA"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 1, kToday.addDays(-3));
    r.addRate(QStringLiteral("AKBANK"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 2, kToday);
    r.addRate(QStringLiteral("AKBANK"), QStringLiteral("EURO"), QStringLiteral("EFEKTİF"), 3, kToday);
    // The searches return a statement and its parameters without running it; the rows are fetched
    // in the loop below.
    RateList list;
    QString problem;
    if (which == QLatin1String("all"))
        list = RateTable::all();
    else if (which == QLatin1String("detailed"))
        list = RateTable::search({QStringLiteral("13.03.2026"), QStringLiteral("14.03.2026"), QString(),
                                  QStringLiteral("USD"), QStringLiteral("NORMAL"), false},
                                 &problem);
    else if (which == QLatin1String("empty"))
        list = RateTable::search({}, &problem);
    else if (which == QLatin1String("day"))
        list = RateTable::pickerList(kToday);
    else
        list = RateTable::pickerSearch(QStringLiteral("EU"));
    QVERIFY(problem.isEmpty());
    QStringList got;
    // The fifth cell holds the rate, and the rates differ from row to row, so it is enough to tell
    // which rows were found.
    for (const QString& row : r.rows(list.sql, list.params, CellText::Plain))
        got << row.section(QLatin1Char('|'), 4, 4);
    // For the empty search the test checks which rows come, not their order.
    if (which == QLatin1String("empty")) got.sort();
    QCOMPARE(got, rates);
}

// The table holds rates at -6, -3 and 0 days. A document takes its own day if that has rates, or
// else the latest day before it.
void TestRates::documentDay_takesTheNearestEarlierDayWithRates_data()
{
    QTest::addColumn<int>("document");  // days after today's
    QTest::addColumn<int>("rates");     // days after today's; 99: none
    QTest::newRow("a day with rates") << 0 << 0;
    // Both -3 and -6 lie before the document; the nearer one wins.
    QTest::newRow("a holiday takes the last day before it") << -1 << -3;
    QTest::newRow("a day later than every rate") << 5 << 0;
    // The rate is stored at 15:30. A comparison with midnight of the document's day would miss it
    // and find no day at all.
    QTest::newRow("the day of a rate stored with its hour") << -6 << -6;
    QTest::newRow("before every rate: none") << -10 << 99;
}

void TestRates::documentDay_takesTheNearestEarlierDayWithRates()
{
    QFETCH(int, document);
    QFETCH(int, rates);
    Rates r;
    r.addRate(QStringLiteral("AKBANK"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 1, kToday.addDays(-3));
    r.addRate(QStringLiteral("AKBANK"), QStringLiteral("USD"), QStringLiteral("NORMAL"), 2, kToday);
    // Written directly because addRate() stores midnight, and this row needs an hour in tarih.
    r.exec(QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, tarih) values "
                          "(gen_id(AUTOINCKURTAKIBI, 1), 'EURO', :d)"),
           {{QStringLiteral("d"), QDateTime(kToday.addDays(-6), QTime(15, 30))}});
    const std::optional<QDate> day = RateTable(r.db, r.tr).rateDayFor(kToday.addDays(document));
    if (rates == 99)
        QVERIFY(!day);
    else
        QCOMPARE(day, std::optional<QDate>(kToday.addDays(rates)));
}

// A return keeps the side of the document it belongs to: SATIŞ İADE is still selling and ALIM İADE
// is not.
void TestRates::documentKind_byTheSideOfTheDocument_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("selling");
    // The empty type is in the list too: a document without a kind takes the selling rate.
    for (const char* type : {"SATIŞ FATURASI", "SATIŞ İADE FATURASI", "GELİR FATURASI", "SATIŞ İRSALİYESİ", ""})
        QTest::newRow(type) << QString::fromUtf8(type) << true;
    for (const char* type : {"ALIM FATURASI", "ALIM İADE FATURASI", "GİDER FATURASI", "ALIM İRSALİYESİ"})
        QTest::newRow(type) << QString::fromUtf8(type) << false;
}

void TestRates::documentKind_byTheSideOfTheDocument()
{
    QFETCH(QString, type);
    QFETCH(bool, selling);
    QCOMPARE(rateKindOf(type) == RateKind::Satis, selling);
}

}  // namespace tst_rates

NORELSA_TEST_GUILESS_MAIN(tst_rates, TestRates)

#include "tst_rates.moc"
