// The main menu's quick reports and its daily movements print: the RAPOR
// right of each report's module, the current company's rows only, the
// shipped layouts, and the menu items that open their previews.

#include "database.h"
#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "quickreports.h"
#include "quickreportwindows.h"
#include "reportdocument.h"
#include "reportpage.h"
#include "reportpreviewwindow.h"
#include "rights.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "tfrm_menu.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>

namespace tst_quickreports {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

}  // namespace tst_quickreports

// The macro specialises a template of Qt's and has to stand at global scope, before the first
// addColumn or QFETCH of the type. That is why the namespace is closed above and opened again
// below.
Q_DECLARE_METATYPE(nor::shell::QuickReportKind)

namespace tst_quickreports {

namespace {

// Set by the build. abcContext() uses it as the program folder, so the reports run with the
// shipped layouts unless a test passes another folder.
const QString kLayouts = QStringLiteral(NORELSA_LAYOUTS_DIR);
// A fixed day keeps the expected dates and the daily list independent of the clock.
const QDate kDay(2024, 3, 5);

// Runs any statement in the default transaction and leaves the commit to the caller, so several
// rows can go in together.
void insert(Database& db, const QString& sql, const QVariantHash& params)
{
    Query::exec(db, db.defaultTransaction(), sql, params);
}

// Rows of the current company "ABC" and of another company "XYZ" in every
// table the reports read; each row names what it is.
void addRows(Database& db, const QDate& day)
{
    Transaction& tr = db.defaultTransaction();
    const QDateTime today(day, QTime(0, 0));
    const QDateTime yesterday(day.addDays(-1), QTime(0, 0));
    const QString ledger = QStringLiteral(
        "insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, ISLEMTARIHI, ISLEMTURU, EVRAKNO, ACIKLAMA, "
        "BORC, ALACAK, PARABIRIMI) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :k, :u, :t, :i, :e, :a, :b, :c, 'TL')");
    // Built to separate the filters: a row of the day at midnight, one of the day before, one at
    // 15:00 of the day and one of another company. Only the first and third belong to the daily
    // list, while debit-credit takes the first three.
    const struct {
        const char* company;
        const char* title;
        QDateTime when;
        const char* kind;
        const char* number;
        const char* text;
        double debit, credit;
    } moves[] = {
        {"ABC", "Alfa Ltd", today, "Fatura", "F-1", "Satış", 1000, 0},
        {"ABC", "Alfa Ltd", yesterday, "Tahsilat", "T-1", "Dünkü tahsilat", 234.5, 100},
        {"ABC", "Beta AŞ", today.addSecs(3600 * 15), "C.Hareket", "D-1", "Öğleden sonra", 0, 50},
        {"XYZ", "Gama Başka", today, "Fatura", "F-9", "Başka şirket", 777, 0},
    };
    // The account code is the first three letters of the title, so "Alfa Ltd" is "Alf"; the
    // currency test adds its row to that same account. Titles and texts hold Turkish letters and
    // need fromUtf8, whereas the other columns are plain ASCII.
    for (const auto& m : moves)
        insert(db, ledger,
               {{"s", QString::fromLatin1(m.company)},
                {"k", QString::fromUtf8(m.title).left(3)},
                {"u", QString::fromUtf8(m.title)},
                {"t", m.when},
                {"i", QString::fromLatin1(m.kind)},
                {"e", QString::fromLatin1(m.number)},
                {"a", QString::fromUtf8(m.text)},
                {"b", m.debit},
                {"c", m.credit}});

    // The company's own record, which a layout heads its page with.
    insert(
        db,
        QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, SIRKETADI, SIRKETUNVANI) values (7, :s, :s, :u)"),
        {{QStringLiteral("s"), QStringLiteral("ABC")}, {QStringLiteral("u"), QStringLiteral("ABC Ticaret")}});

    // :g fills both purchase prices and :f the sales price. With 1000 against 1250, the printed
    // value shows which one a report multiplies by.
    const QString stock = QStringLiteral(
        "insert into STOK (KAYIT_NO, SIRKETKODU, STOKNO, MALZEMEADI, KALANSTOKMIKTARI, SATISFIYATI1, ALISFIYATI1, "
        "ALISFIYATI3, PARABIRIMI, BIRIM, MARKA) values (gen_id(AUTOINCSTOK, 1), :s, :n, :a, :k, :f, :g, :g, 'TL', "
        "'AD', 'Marka')");
    // Below zero, zero and above zero for the current company, with one row on each side of zero
    // for the other company.
    const struct {
        const char* company;
        const char* number;
        const char* name;
        double left;
    } stocks[] = {{"ABC", "S1", "Eksi vida", -5},
                  {"ABC", "S2", "Sıfır somun", 0},
                  {"ABC", "S3", "Artı pul", 7.5},
                  {"XYZ", "S0", "Başka eksi", -3},
                  {"XYZ", "S9", "Başka artı", 4}};
    for (const auto& s : stocks)
        insert(db, stock,
               {{"s", QString::fromLatin1(s.company)},
                {"n", QString::fromLatin1(s.number)},
                {"a", QString::fromUtf8(s.name)},
                {"k", s.left},
                {"f", 1250.0},
                {"g", 1000.0}});

    // Each table gets rows in states that a portfolio list takes and in states that it leaves out.
    // C-2 goes in before C-1, so a list in the order C-1, C-2 must come from the report's own
    // sorting.
    const struct {
        const char* table;
        const char* company;
        const char* title;
        const char* number;
        const char* state;
        double amount;
    } papers[] = {
        {"CEKLER", "ABC", "Beta AŞ", "C-2", "İADE", 300},    {"CEKLER", "ABC", "Alfa Ltd", "C-1", "PORTFÖY", 500},
        {"CEKLER", "ABC", "Alfa Ltd", "C-3", "TAHSİL", 200}, {"CEKLER", "XYZ", "Gama Başka", "C-9", "PORTFÖY", 900},
        {"SENETLER", "ABC", "Alfa Ltd", "", "PORTFÖY", 400}, {"SENETLER", "ABC", "Beta AŞ", "", "ÖDENDİ", 250},
        {"SENETLER", "XYZ", "Gama Başka", "", "İADE", 800},
    };
    for (const auto& p : papers) {
        // CEKLER has a bank and a cheque number that the SENETLER statement does not name, so the
        // two need statements of their own.
        const bool cheque = QLatin1String(p.table) == QLatin1String("CEKLER");
        const QString sql =
            cheque ? QStringLiteral(
                         "insert into CEKLER (KAYITNO, SIRKETKODU, GIRISCARIUNVAN, ISLEMTARIHI, TARIHI, BANKA, "
                         "CEKNO, VADELITUTAR, BORCLUSU, ODEMEDURUMU) values (gen_id(AUTOINCCEKLER, 1), :s, :u, "
                         ":t, :v, 'Ziraat', :n, :a, 'Borçlu', :d)")
                   : QStringLiteral(
                         "insert into SENETLER (KAYITNO, SIRKETKODU, GIRISCARIUNVAN, ISLEMTARIHI, TARIHI, "
                         "VADELITUTAR, BORCLUSU, ODEMEDURUMU) values (gen_id(AUTOINCSENETLER, 1), :s, :u, :t, "
                         ":v, :a, 'Borçlu', :d)");
        QVariantHash params{{"s", QString::fromLatin1(p.company)},
                            {"u", QString::fromUtf8(p.title)},
                            {"t", yesterday},
                            {"v", QDateTime(QDate(2024, 6, 30), QTime(0, 0))},
                            {"a", p.amount},
                            {"d", QString::fromUtf8(p.state)}};
        // Bound for cheques only, because the note statement has no :n to take it.
        if (cheque) params.insert(QStringLiteral("n"), QString::fromLatin1(p.number));
        insert(db, sql, params);
    }
    tr.commitWrites();
}

// Writes one rights row for user 3, the user of abcContext(), and commits it. An empty text is
// stored as NULL, which lets a test tell a right never set from one set to "H". The two special
// rights are 'E' in every row.
void grant(Database& db, const QString& module, const QString& company, const QString& formgirisi, const QString& rapor)
{
    insert(
        db,
        QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, FORMGIRISI, RAPOR, "
                       "OZELYETKI3, OZELYETKI4) values (gen_id(AUTOINCKULLANICILAR, 1), 3, :m, :s, :f, :r, 'E', 'E')"),
        {{"m", module},
         {"s", company},
         {"f", formgirisi.isEmpty() ? QVariant() : QVariant(formgirisi)},
         {"r", rapor.isEmpty() ? QVariant() : QVariant(rapor)}});
    db.defaultTransaction().commitWrites();
}

// User code and company must match what grant() and addRows() write, or every report would be
// refused or empty. The program folder is where the layouts are looked up, so an empty folder
// gives the case of a missing layout.
LoginContext abcContext(const QString& programFolder = kLayouts)
{
    LoginContext ctx;
    ctx.kullanicikodu = QStringLiteral("3");
    ctx.kullanici = QStringLiteral("ZUL");
    ctx.aktifsirketkodu = QStringLiteral("ABC");
    ctx.sirketunvani = QStringLiteral("ABC Ticaret");
    ctx.programyolu = programFolder;
    return ctx;
}

// The rows a report printed: one line per data band, its texts in order.
QStringList dataLines(ReportDocument& document)
{
    QStringList out;
    for (int n = 1;; ++n) {
        const auto page = document.page(n);
        if (!page) break;
        // Keyed by line number, so the lines come out in the order of their numbers even if the
        // items of different lines are mixed. The map is new for each page, so equal numbers on
        // two pages do not run together.
        std::map<int, QStringList> lines;
        for (const ReportItem& it : page->items)
            if (it.kind == ReportItem::Kind::Text && it.band == ReportBand::Type::MasterData) lines[it.line] << it.text;
        for (const auto& [line, texts] : lines) out << texts.join(QStringLiteral(" | "));
    }
    return out;
}

// Every text of a page as it prints.
QStringList pageTexts(ReportDocument& document, int number)
{
    // finalText() is given the page count, which is known only once the document is laid out to
    // its end. A page that does not exist gives an empty list.
    QStringList out;
    if (const auto page = document.page(number))
        for (const ReportItem& it : page->items)
            if (it.kind == ReportItem::Kind::Text) out << it.finalText(document.pageCount());
    return out;
}

const QString kRefused = refusal::kNotAuthorised;

}  // namespace

// Every run opens a database of its own, so the rows and rights of one data row never reach the
// next. Each test grants what it needs before it opens the session.
class TestQuickReports : public QObject {
    Q_OBJECT
private slots:
    void report_listsCurrentCompanyRowsOnly_data();
    void report_listsCurrentCompanyRowsOnly();
    void report_refusedWithoutRapor_data();
    void report_refusedWithoutRapor();
    void missingLayout_data();
    void missingLayout();
    void menu_opensPreviewThroughBothGates_data();
    void menu_opensPreviewThroughBothGates();
    void export_readsWholeUnlessLaidOut_data();
    void export_readsWholeUnlessLaidOut();
    void borcAlacak_addedCurrenciesIntoOneFigure_data();
    void borcAlacak_addedCurrenciesIntoOneFigure();
};

// The expected lines follow from addRows(): each row of data names the texts of the data bands in
// printing order, and the figures that must stand on the last page.
void TestQuickReports::report_listsCurrentCompanyRowsOnly_data()
{
    QTest::addColumn<QuickReportKind>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("totals");  // texts the last page must hold

    // Not bound to the day: Alfa's debit is 1000 + 234,50 = 1.234,50 and, less the credit of 100,
    // leaves 1.134,50. With Beta's -50 the balance is 1.084,50, and the credits make 100 + 50 =
    // 150.
    QTest::newRow("debit-credit by account")
        << QuickReportKind::BorcAlacak
        << QStringList{QStringLiteral("Alfa Ltd | 2 | 1.234,50 | 100,00 | 1.134,50"),
                       QStringLiteral("Beta AŞ | 1 | 0,00 | 50,00 | -50,00")}
        << QStringList{QStringLiteral("1.234,50"), QStringLiteral("150,00"), QStringLiteral("1.084,50"),
                       QStringLiteral("Kayıt sayısı: 2")};
    // A stock with nothing left is in neither list.
    QTest::newRow("negative stock") << QuickReportKind::EksiStok
                                    << QStringList{QStringLiteral(
                                           "S1 | Eksi vida | -5 | AD | 1.000,00 | TL | -5.000,00")}
                                    << QStringList{QStringLiteral("Kayıt sayısı: 1")};
    // 7,5 x 1000 = 7.500: valued at the purchase price. At the sales price of 1250 it would be
    // 9.375.
    QTest::newRow("positive stock") << QuickReportKind::ArtiStok
                                    << QStringList{QStringLiteral(
                                           "S3 | Artı pul | 7,5 | AD | 1.000,00 | TL | 7.500,00")}
                                    << QStringList{QStringLiteral("Kayıt sayısı: 1")};
    // C-3 is collected and C-9 belongs to the other company, which leaves 500 + 300 = 800.
    QTest::newRow("cheques in the portfolio or returned")
        << QuickReportKind::PortfoydekiCekler
        << QStringList{QStringLiteral("Alfa Ltd |  | Ziraat | C-1 | 30.06.2024 | 500,00 | Borçlu | PORTFÖY"),
                       QStringLiteral("Beta AŞ |  | Ziraat | C-2 | 30.06.2024 | 300,00 | Borçlu | İADE")}
        << QStringList{QStringLiteral("800,00"), QStringLiteral("Kayıt sayısı: 2")};
    // Another company's returned note stays out.
    QTest::newRow("notes in the portfolio")
        << QuickReportKind::PortfoydekiSenetler
        << QStringList{QStringLiteral("Alfa Ltd |  | Borçlu | 04.03.2024 | 30.06.2024 | 400,00 | PORTFÖY")}
        << QStringList{QStringLiteral("400,00"), QStringLiteral("Kayıt sayısı: 1")};
    // Yesterday's row and the other company's stay out; a time of day does not.
    QTest::newRow("daily movements")
        << QuickReportKind::GunlukHareketler
        << QStringList{QStringLiteral("Fatura | F-1 | Alfa Ltd | Satış | TL | 1.000,00 | 0,00"),
                       QStringLiteral("C.Hareket | D-1 | Beta AŞ | Öğleden sonra | TL | 0,00 | 50,00")}
        << QStringList{QStringLiteral("1.000,00"), QStringLiteral("50,00"), QStringLiteral("Kayıt sayısı: 2")};
}

// Runs one report twice, page by page and read whole, and holds both against the same expected
// lines. Then it checks the totals, the headings and the title.
void TestQuickReports::report_listsCurrentCompanyRowsOnly()
{
    QFETCH(QuickReportKind, kind);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, totals);
    TestDatabase t;
    addRows(t.db(), kDay);
    const QuickReportDef& def = QuickReports::def(kind);
    grant(t.db(), def.rightsKey, QStringLiteral("ABC"), QStringLiteral("E"), QStringLiteral("E"));
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    QuickReports reports(session, messages);
    // Comes before run(), as the daily list is drawn up for this day; the rows were dated by the
    // same kDay.
    reports.setDay(kDay);

    // A null run means that the report was not made; the recorded messages then go into the
    // failure text, as they hold the reason.
    const std::unique_ptr<QuickReportRun> run = reports.run(kind);
    QVERIFY2(run, qPrintable(messages.shown.join(QLatin1Char('\n'))));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(dataLines(*run->document), lines);
    // Read whole for an export, a report prints the same rows in the same order.
    const std::unique_ptr<QuickReportRun> whole = reports.run(kind, QuickReportReading::Whole);
    QVERIFY2(whole, qPrintable(messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(dataLines(*whole->document), lines);
    // The totals follow the last data line, so they are looked for on the last page and not on the
    // first.
    const QStringList last = pageTexts(*run->document, run->document->pageCount());
    for (const QString& total : totals)
        QVERIFY2(last.contains(total), qPrintable(total + QStringLiteral(" in ") + last.join(QLatin1Char('|'))));
    // The stock inventory heads with the company's own record, the others with the login's company.
    const bool sellerHeaded = kind == QuickReportKind::EksiStok || kind == QuickReportKind::ArtiStok;
    QVERIFY(pageTexts(*run->document, 1)
                .contains(sellerHeaded ? QStringLiteral("ABC Ticaret") : QStringLiteral("ŞİRKET : ABC  ABC Ticaret")));
    // The cheque and note layouts serve every list of papers: the portfolio's are headed as such.
    const QStringList first = pageTexts(*run->document, 1);
    if (kind == QuickReportKind::PortfoydekiCekler) QVERIFY(first.contains(QStringLiteral("PORTFÖYDEKİ ÇEKLER")));
    if (kind == QuickReportKind::PortfoydekiSenetler) QVERIFY(first.contains(QStringLiteral("PORTFÖYDEKİ SENETLER")));
    // The title is the last part of the command's path, the text after the final '/'.
    QCOMPARE(run->report.title(), def.commandId.section(QLatin1Char('/'), -1));  // the report's name, not its file
    QVERIFY(!run->report.title().endsWith(QLatin1String(".frf")));
}

// Four ways of lacking RAPOR for every report. The rows are built from QuickReports::all(), so a
// report added there is tested without a change here.
void TestQuickReports::report_refusedWithoutRapor_data()
{
    QTest::addColumn<QuickReportKind>("kind");
    QTest::addColumn<QStringList>("rows");  // "company|FORMGIRISI|RAPOR" on the report's module
    for (const QuickReportDef& d : QuickReports::all()) {
        const QByteArray name = d.handler.toLatin1();
        // newRow() copies the tag, so the temporary joined for it may die at the end of the
        // statement.
        QTest::newRow((name + ", no rights row").constData()) << d.kind << QStringList();
        QTest::newRow((name + ", RAPOR H").constData()) << d.kind << QStringList{QStringLiteral("ABC|E|H")};
        // The bar at the end matters: "ABC|E|" splits into three parts, the last one empty, which
        // grant() stores as NULL. Without it, the test would read past the end of the list.
        QTest::newRow((name + ", RAPOR empty").constData()) << d.kind << QStringList{QStringLiteral("ABC|E|")};
        QTest::newRow((name + ", RAPOR only in another company").constData())
            << d.kind << QStringList{QStringLiteral("XYZ|E|E")};
    }
}

// The grants are laid out so that only the report's own module lacks the right. The run must then
// give nothing and leave exactly one message.
void TestQuickReports::report_refusedWithoutRapor()
{
    QFETCH(QuickReportKind, kind);
    QFETCH(QStringList, rows);
    TestDatabase t;
    addRows(t.db(), kDay);
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char('|'));
        grant(t.db(), QuickReports::def(kind).rightsKey, f[0], f[1], f[2]);
    }
    // The other modules' rights do not stand in for the report's own.
    for (const QString& other : {QStringLiteral("cari hareket rapor"), QStringLiteral("stok rapor"),
                                 QStringLiteral("cek rapor"), QStringLiteral("senet raporu")})
        if (other != QuickReports::def(kind).rightsKey)
            grant(t.db(), other, QStringLiteral("ABC"), QStringLiteral("E"), QStringLiteral("E"));
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    QuickReports reports(session, messages);
    reports.setDay(kDay);
    QVERIFY(!reports.run(kind));
    QCOMPARE(messages.shown, QStringList{kRefused});
}

// The reports do not agree on a missing layout: two give an error and no run, the daily print a
// run with a blank page.
void TestQuickReports::missingLayout_data()
{
    QTest::addColumn<QuickReportKind>("kind");
    QTest::addColumn<bool>("prints");
    QTest::newRow("debit-credit: the file error, no preview") << QuickReportKind::BorcAlacak << false;
    QTest::newRow("cheques: the file error, no preview") << QuickReportKind::PortfoydekiCekler << false;
    QTest::newRow("daily movements: an empty page") << QuickReportKind::GunlukHareketler << true;
}

// The rights are granted in full, so a refusal cannot be the reason when no run comes back.
void TestQuickReports::missingLayout()
{
    QFETCH(QuickReportKind, kind);
    QFETCH(bool, prints);
    TestDatabase t;
    addRows(t.db(), kDay);
    grant(t.db(), QuickReports::def(kind).rightsKey, QStringLiteral("ABC"), QStringLiteral("E"), QStringLiteral("E"));
    QTemporaryDir empty;  // a program folder without layouts
    Session session{t.db(), abcContext(empty.path())};
    RecordedMessages messages;
    QuickReports reports(session, messages);
    reports.setDay(kDay);
    const std::unique_ptr<QuickReportRun> run = reports.run(kind);
    // A run and a message exclude each other here: either one page without data lines, or no run
    // and one message that names the layout file.
    QCOMPARE(static_cast<bool>(run), prints);
    if (prints) {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(run->document->pageCount(), 1);
        QVERIFY(dataLines(*run->document).isEmpty());
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.last().contains(QuickReports::def(kind).layoutFile), qPrintable(messages.last()));
    }
}

// Three combinations of FORMGIRISI and RAPOR for every report, each with the message expected. The
// menu and the report have their own checks, and each row fails at most one of them.
void TestQuickReports::menu_opensPreviewThroughBothGates_data()
{
    QTest::addColumn<QuickReportKind>("kind");
    QTest::addColumn<QString>("formgirisi");
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QString>("message");  // empty: the preview opens
    // The text of the menu's own refusal; kRefused is that of the missing RAPOR right.
    const QString noEntry = MenuCommands::plainRefusal();
    for (const QuickReportDef& d : QuickReports::all()) {
        const QByteArray name = d.handler.toLatin1();
        const bool daily = d.kind == QuickReportKind::GunlukHareketler;
        QTest::newRow((name + ", both rights").constData()) << d.kind << "E"
                                                            << "E"
                                                            << "";
        QTest::newRow((name + ", no RAPOR").constData()) << d.kind << "E"
                                                         << "H" << kRefused;
        // The menu's gate asks FORMGIRISI of the five; the daily print asks no entry right.
        QTest::newRow((name + ", no FORMGIRISI").constData()) << d.kind << "H"
                                                              << "E" << (daily ? QString() : noEntry);
    }
}

// Goes the way of a user: looks up the menu item, triggers it and reads the preview that opens, or
// the message shown in its place.
void TestQuickReports::menu_opensPreviewThroughBothGates()
{
    QFETCH(QuickReportKind, kind);
    QFETCH(QString, formgirisi);
    QFETCH(QString, rapor);
    QFETCH(QString, message);
    const QuickReportDef& def = QuickReports::def(kind);
    TestDatabase t;
    // Rows of the real current day, because no setDay() can be called through the menu; rows of
    // kDay would leave the daily print empty.
    addRows(t.db(), QDate::currentDate());
    grant(t.db(), def.rightsKey, QStringLiteral("ABC"), formgirisi, rapor);
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);

    QAction* item = menu.menuAction(def.commandId);
    QVERIFY(item);
    // Holds for the refused rows too: a missing right does not grey the item, the refusal comes at
    // the press.
    QVERIFY(item->isEnabled());
    const MenuCommand* command = MenuCommands::find(def.commandId);
    QVERIFY(command);
    QCOMPARE(item->shortcut(), QKeySequence(command->shortcut));

    QString caption;
    QStringList lines;
    // Must be set before trigger(): the preview is modal and trigger() does not return while it is
    // open. The timer fires within the preview's own event loop, reads caption and lines and
    // closes it, without which the test would hang.
    QTimer::singleShot(0, &menu, [&] {
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget())) {
            caption = preview->windowTitle();
            lines = dataLines(preview->document());
            preview->close();
        }
    });
    item->trigger();
    QCoreApplication::processEvents();  // a refused report opened nothing; the check finds no preview

    if (!message.isEmpty()) {
        QCOMPARE(messages.shown, QStringList{message});
        // The caption is filled only when a preview was found, so an empty one proves that none
        // opened.
        QVERIFY(caption.isEmpty());
        return;
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(caption, def.commandId.section(QLatin1Char('/'), -1));  // the report's name, not its file
    QVERIFY(!lines.isEmpty());
    // "Başka" stands in the title or name of every row that addRows() gives to company XYZ, so one
    // word is enough to detect a stray row.
    for (const QString& line : lines) QVERIFY2(!line.contains(QStringLiteral("Başka")), qPrintable(line));
}

void TestQuickReports::export_readsWholeUnlessLaidOut_data()
{
    QTest::addColumn<bool>("laidOut");  // the preview laid its pages out to the end before the export
    QTest::newRow("first page shown: the export reads the rows whole, anew") << false;
    QTest::newRow("every page laid out: the export writes them") << true;
}

// "Borc Alacak Raporu" over more titles than a page holds: an export while
// the preview has laid out only its first page reads the company's rows
// whole (a row added since shows), not the rest of the preview's walk.
void TestQuickReports::export_readsWholeUnlessLaidOut()
{
    QFETCH(bool, laidOut);
    const QuickReportDef& def = QuickReports::def(QuickReportKind::BorcAlacak);
    TestDatabase t;
    addRows(t.db(), kDay);
    const QString ledger = QStringLiteral(
        "insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, ISLEMTARIHI, BORC, ALACAK) "
        "values (gen_id(AUTOINCCARIHAREKET, 1), 'ABC', :k, :u, '2024-03-05', :b, 0)");
    // The numbers are padded to three digits, so that the order of the texts is the order of the
    // numbers: without it, "Müşteri 120" would sort before "Müşteri 2". The order check at the end
    // rests on this.
    for (int i = 1; i <= 120; ++i)
        insert(t.db(), ledger,
               {{"k", QStringLiteral("K%1").arg(i)},
                {"u", QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0'))},
                {"b", double(i)}});
    t.db().defaultTransaction().commitWrites();
    grant(t.db(), def.rightsKey, QStringLiteral("ABC"), QStringLiteral("E"), QStringLiteral("E"));
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    registerQuickReports(opener);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("borcalacak.pdf"));
    bool exported = false, completeAfter = false;
    // The whole comparison has to happen in here, while the preview is open. The two flags carry
    // the results out, since a check that fails inside leaves only the lambda.
    opener.setShower([&](QDialog& window) {
        auto* preview = qobject_cast<ReportPreviewWindow*>(&window);
        QVERIFY(preview);
        // Not only a check: asking for the page count makes the document lay out all its pages,
        // which is what sets this case apart. The next line confirms the state for both cases.
        if (laidOut) QVERIFY(preview->document().pageCount() > 1);
        QCOMPARE(preview->document().isComplete(), laidOut);
        // Committed, so that a new reading by the export can see it. The preview's first page was
        // made before it existed.
        insert(t.db(), ledger, {{"k", QStringLiteral("K999")}, {"u", QStringLiteral("Yeni Müşteri")}, {"b", 5.0}});
        t.db().defaultTransaction().commitWrites();
        exported = preview->exportTo(pdf);
        completeAfter = preview->document().isComplete();
    });
    QCOMPARE(opener.open(def.commandId), ModuleOpener::Outcome::Opened);
    QVERIFY2(exported, qPrintable(messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(completeAfter, laidOut);  // the preview's own pages were not laid out for the export

    QProcess text;
    // Needs the pdftotext program on the path; "-" sends the text to standard output. A missing
    // program makes waitForFinished() fail, and so the test.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& title :
         {QStringLiteral("Alfa Ltd"), QStringLiteral("Müşteri 001"), QStringLiteral("Müşteri 120")})
        QVERIFY2(printed.contains(title), qPrintable(title));
    // The late row shows exactly when the export read anew. With all pages laid out it must be
    // absent, since those pages are written as they stand.
    QCOMPARE(printed.contains(QStringLiteral("Yeni Müşteri")), !laidOut);
    QVERIFY(!printed.contains(QStringLiteral("Gama Başka")));
    QVERIFY(printed.indexOf(QStringLiteral("Müşteri 001")) < printed.indexOf(QStringLiteral("Müşteri 120")));
}

// The same figures are expected from both sources, so the report must not depend on whether the
// totals exist.
void TestQuickReports::borcAlacak_addedCurrenciesIntoOneFigure_data()
{
    QTest::addColumn<bool>("keptTotals");
    QTest::newRow("from the kept totals") << true;
    QTest::newRow("from the ledger rows, before the totals are built") << false;
}

// An account with rows in TL and in USD read as one figure per title, the
// currencies added up (1.134,50 TL and 28.412,68 USD as 29.547,18). Now one
// line per title and currency, each currency with its own totals.
void TestQuickReports::borcAlacak_addedCurrenciesIntoOneFigure()
{
    QFETCH(bool, keptTotals);
    TestDatabase t;
    addRows(t.db(), kDay);
    // The same account and title as Alfa's TL rows, so that only the currency can keep the figures
    // apart.
    insert(t.db(),
           QStringLiteral("insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, ISLEMTARIHI, ISLEMTURU, "
                          "BORC, ALACAK, PARABIRIMI) values (gen_id(AUTOINCCARIHAREKET, 1), 'ABC', 'Alf', 'Alfa Ltd', "
                          ":t, 'Fatura', 28412.68, 0, 'USD')"),
           {{"t", QDateTime(kDay, QTime(0, 0))}});
    // Without this row the kept totals count as not built, and the report has to add up the ledger
    // itself. It is deleted before the commit, so the session sees it gone from the start.
    if (!keptTotals) insert(t.db(), QStringLiteral("delete from TOPLAM_DURUM where AD = 'KURULUM'"), {});
    t.db().defaultTransaction().commitWrites();
    grant(t.db(), QuickReports::def(QuickReportKind::BorcAlacak).rightsKey, QStringLiteral("ABC"), QStringLiteral("E"),
          QStringLiteral("E"));
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    // The QuickReports object is a temporary and gone after this statement, so the run and its
    // document must be usable without it.
    const std::unique_ptr<QuickReportRun> run = QuickReports(session, messages).run(QuickReportKind::BorcAlacak);
    QVERIFY2(run, qPrintable(messages.shown.join(QLatin1Char('\n'))));
    // The lines are grouped by currency before title: both TL lines come first, then Alfa again
    // with its single USD row. The count in each line is of that currency's rows only.
    QCOMPARE(dataLines(*run->document), (QStringList{QStringLiteral("Alfa Ltd | 2 | 1.234,50 | 100,00 | 1.134,50"),
                                                     QStringLiteral("Beta AŞ | 1 | 0,00 | 50,00 | -50,00"),
                                                     QStringLiteral("Alfa Ltd | 1 | 28.412,68 | 0,00 | 28.412,68")}));
    // Both currencies' headings and totals are sought on the last page, so this holds only while
    // the few lines fit on a single page.
    const QStringList texts = pageTexts(*run->document, run->document->pageCount());
    for (const QString& expected :
         {QStringLiteral("Para Birimi: TL"), QStringLiteral("TL Toplamı"), QStringLiteral("1.084,50"),
          QStringLiteral("Para Birimi: USD"), QStringLiteral("USD Toplamı"), QStringLiteral("Kayıt sayısı: 3")})
        QVERIFY2(texts.contains(expected),
                 qPrintable(expected + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
    // The sums that would appear if the currencies were mixed, each with 28.412,68 USD added: to
    // Alfa's balance of 1.134,50 it gives 29.547,18, to the debit total of 1.234,50 it gives
    // 29.647,18, and to the overall balance of 1.084,50 it gives 29.497,18.
    for (const QString& mixed : {QStringLiteral("29.547,18"), QStringLiteral("29.647,18"), QStringLiteral("29.497,18")})
        QVERIFY2(!texts.contains(mixed), qPrintable(mixed));
}

}  // namespace tst_quickreports

NORELSA_TEST_MAIN(tst_quickreports, TestQuickReports)

#include "tst_quickreports.moc"
