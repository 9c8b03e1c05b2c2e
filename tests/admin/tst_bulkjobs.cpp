// The spreadsheet jobs of "Özel İşlemler" (closing invoices into the money
// books, changing stock prices) and the mailed daily report, over a real
// database, and both windows as the main menu opens them.

#include "adminwindows.h"
#include "cashboxes.h"
#include "dailyreport.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "rowbuilders.h"
#include "specialoperations.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_gunlukrapor.h"
#include "tfrm_ozelislemler.h"
#include "transaction.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_bulkjobs {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;

namespace {

// A fixed day keeps the invoice and list tests independent of the date they run on. The menu test
// of the daily report uses the current date instead, because that window opens on today's
// movements.
const QDate kDay(2026, 3, 5);

// Each test that builds one gets its own database, so no rows carry over between tests. The
// members are initialised in the order they are declared: `db` and `tr` refer into `t`, and
// `session` and `jobs` are built from those two, so moving a member above what it uses would read
// something not yet constructed.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"))};
    RecordedMessages messages;
    SpecialOperations jobs{db, tr, test::kTestCompany, QStringLiteral("AYSE")};

    Fixture()
    {
        // Both accounts start without a balance, so the figures `cards()` returns come only from
        // the ledger rows a test adds.
        test::addAccount(db,
                         {QStringLiteral("C1"), QStringLiteral("MÜŞTERİ A.Ş."), test::kTestCompany, test::noBalance()});
        test::addAccount(db,
                         {QStringLiteral("C2"), QStringLiteral("TEDARİK LTD"), test::kTestCompany, test::noBalance()});
        // The box the cash window proposes, which takes a closing in cash.
        test::addCashBox(db);
    }

    // Writes the FATURA row alone and returns its key, which the closing rows later carry in
    // EVRAKKAYITNO. No ledger row is posted here; a test that needs the invoice's own row adds it
    // separately. The defaults give an open invoice of the test company, and the tests for paid or
    // foreign invoices override them.
    qint64 invoice(const QString& number, const QString& account, const QString& kind, double total,
                   const QString& payment = QStringLiteral("Acık"), const QString& company = test::kTestCompany)
    {
        return test::insertRow(db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("FATURANO"), number},
                                {QStringLiteral("FATURATARIHI"), kDay},
                                {QStringLiteral("CARIKOD"), account},
                                {QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + account},
                                {QStringLiteral("FATURATURU"), kind},
                                {QStringLiteral("ACIKKAPALI"), payment},
                                {QStringLiteral("GENELTOPLAM"), total},
                                {QStringLiteral("ACIKLAMA"), QStringLiteral("Fatura ") + number},
                                {QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("TL")}});
    }
    // The invoice's own account row, as its save posts it.
    void invoiceRow(qint64 key, const QString& account, double debit)
    {
        // A closing row carries the same "FTR" and the same invoice key as this one; what sets
        // this row apart is the ISLEMTURU "Fatura", where a closing has "Havale" or "Nakit".
        // EVRAKNO and EKACIKLAMA are left out, so `ledger()` shows them as `<null>`. The amount
        // goes on the debit side, which suits a sale only.
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("CARIKOD"), account},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("Fatura")},
                         {QStringLiteral("EVRAKCINSI"), QStringLiteral("FTR")},
                         {QStringLiteral("EVRAKKAYITNO"), key},
                         {QStringLiteral("ISLEMTARIHI"), kDay},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), 0.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    }
    // Gives one string per row with the cells joined by "|". Amounts and keys come with two
    // decimals and a null as `<null>`, so an expected key 7 must be written "7.00".
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
    QStringList ledger()
    {
        // Ordered by key, so a row posted later comes later: the tests take `last()` as the
        // closing and expect the invoice's own row first.
        return rows(
            QStringLiteral("select CARIKOD, ISLEMTURU, BORC, ALACAK, PARABIRIMI, EVRAKCINSI, EVRAKKAYITNO, "
                           "EVRAKNO, EKACIKLAMA from CARI_HAREKET order by KAYITNO"));
    }
    QStringList bank()
    {
        // KULLANICI is read here as well, which ties the row to the user the job was built for:
        // "AYSE" in the fixture, the session's user when the window runs the job.
        return rows(
            QStringLiteral("select BANKAKODU, BANKAADI, CARIKOD, ISLEMTURU, ISLEMCINSI, GIRIS, CIKIS, TUTAR, "
                           "PARABIRIMI, EVRAKCINSI, EVRAKKAYITNO, EVRAKNO, KULLANICI from BANKA order by "
                           "KAYITNO"));
    }
    QStringList cash()
    {
        return rows(
            QStringLiteral("select KASAADI, CARIKOD, ISLEMTURU, ISLEMCINSI, GELIR, GIDER, TUTAR, PARABIRIMI, "
                           "EVRAKTURU, EVRAKKAYITNO, EVRAKNO from KASA order by KAYITNO"));
    }
    QStringList cards()
    {
        // Lists every card, including those a test does not touch. C1 comes before C2, which is
        // what lets a test use `first()` for C1.
        return rows(QStringLiteral("select CARIKOD, BORC, ALACAK, BAKIYE, DURUM from FIRMALAR order by FIRMA_KODU"));
    }
};

// The bank fields are filled for every kind, so a test can switch between bank, cash and ledger by
// changing `kind` alone. The cash box is left unnamed; a cash closing then has to find the
// company's box itself.
InvoiceClosingOptions byNumber(ClosingKind kind)
{
    InvoiceClosingOptions o;
    o.matchColumn = QStringLiteral("Faturano");
    o.kind = kind;
    o.bankCode = QStringLiteral("B1");
    o.bankName = QStringLiteral("ZİRAAT");
    o.bankCurrency = QStringLiteral("TL");
    return o;
}

// A sheet: a heading row, then one row per value in column A.
QList<QVariantList> sheetOf(const QList<QVariantList>& rows)
{
    // The job skips the first row and does not count it: a sheet with one data row gives `read` 1.
    // A row may hold more than one cell, as the price tests need.
    QList<QVariantList> out{{QStringLiteral("BAŞLIK")}};
    out << rows;
    return out;
}

// Unlike `sheetOf`, this adds no heading, so the caller has to pass one as the first row or its
// first data row would be taken for it.
QString writeWorkbook(const QString& path, const QList<QVariantList>& rows)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant& v = rows.at(r).at(c);
            // Only a double becomes a number cell. Other values, an int included, are written as
            // text, and an empty one leaves no cell at all.
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
            else if (!v.toString().isEmpty())
                worksheet_write_string(sheet, r, c, v.toString().toUtf8().constData(), nullptr);
        }
    // The file is written to disk at this call, and the workbook is freed together with its sheet,
    // so neither pointer may be used afterwards.
    workbook_close(book);
    return path;
}

}  // namespace

// Qt Test runs each private slot as a test, and runs a slot that has a `_data` partner once for
// each row the partner adds. The class is declared in a .cpp file with Q_OBJECT, so the generated
// .moc has to be included at the end of the same file.
class TestBulkJobs : public QObject {
    Q_OBJECT

private slots:
    void closing_postsBySideOfTheInvoice_data();
    void closing_postsBySideOfTheInvoice();
    void closing_repeatedReplacesTheJobsRowsOnly();
    void closing_countsOnlyRowsWithExactlyOneOpenInvoice();
    void closing_failingRowLeavesNothingAndKeepsEarlierRows();
    void cashClosingWithoutADefinedBox_isRefusedBeforeAnyRow();
    void closing_refusesAFieldNotInTheList();
    void prices_data();
    void prices();
    void prices_unreadableNumberStopsTheRun();
    void dailyReport_listAndBalances();
    void dailyReport_texts();
    void menuOpensSpecialOperations();
    void menuOpensDailyReport();
};

// The invoice key is known only once the row is inserted, so the expected rows hold "{K}" and the
// test puts the key in. The kind of closing travels as an int and is cast back before use.
void TestBulkJobs::closing_postsBySideOfTheInvoice_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("closing");
    QTest::addColumn<QStringList>("bank");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QString>("closingRow");
    QTest::addColumn<QString>("card");
    // The own row debits C1 with 118 and the closing credits 118, so the card shows 118.00 on both
    // sides, balance 0.00 and state "S". The empty cash list checks that the other book stays
    // untouched.
    QTest::newRow("sale by bank: received into the bank, credited")
        << "C1"
        << "SATIŞ FATURASI" << int(ClosingKind::Bank)
        << QStringList{"B1|ZİRAAT|C1|Giriş|Nakit|118.00|0.00|118.00|TL|FTR|{K}|F1|AYSE"} << QStringList{}
        << "C1|Havale|0.00|118.00|TL|FTR|{K}|F1|HESAP KAPAMA"
        << "C1|118.00|118.00|0.00|S";
    // The mirror case: the amount leaves the box under GIDER, and the closing debits C2 with 118
    // against the 118 its own row credited. ISLEMTURU is "Nakit" in the ledger here, where a bank
    // closing has "Havale".
    QTest::newRow("purchase in cash: paid from the box, debited")
        << "C2"
        << "ALIM FATURASI" << int(ClosingKind::Cash) << QStringList{}
        << QStringList{"KASA|C2|Gider|Nakit|0.00|118.00|118.00|TL|FTR|{K}|F1"}
        << "C2|Nakit|118.00|0.00|TL|FTR|{K}|F1|HESAP KAPAMA"
        << "C2|118.00|118.00|0.00|S";
}

// Closes one invoice of 118 and compares all four places the job touches or must leave alone:
// bank, cash, ledger and account card.
void TestBulkJobs::closing_postsBySideOfTheInvoice()
{
    QFETCH(QString, account);
    QFETCH(QString, kind);
    QFETCH(int, closing);
    QFETCH(QStringList, bank);
    QFETCH(QStringList, cash);
    QFETCH(QString, closingRow);
    QFETCH(QString, card);
    Fixture f;
    const qint64 key = f.invoice(QStringLiteral("F1"), account, kind, 118.0);
    // The invoice's own row, debit for a sale and credit for a purchase: the closing evens it.
    const bool sale = kind.startsWith(QStringLiteral("SATIŞ"));
    // Written out here because `invoiceRow` can only debit, while a purchase needs its 118 under
    // ALACAK.
    test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("CARIKOD"), account},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("Fatura")},
                     {QStringLiteral("EVRAKCINSI"), QStringLiteral("FTR")},
                     {QStringLiteral("EVRAKKAYITNO"), key},
                     {QStringLiteral("BORC"), sale ? 118.0 : 0.0},
                     {QStringLiteral("ALACAK"), sale ? 0.0 : 118.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    const SheetRunSummary s =
        f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), byNumber(static_cast<ClosingKind>(closing)));
    QCOMPARE(s.read, 1);
    QCOMPARE(s.processed, 1);
    // Keys are rendered with two decimals like the amounts, so key 1 has to be looked for as
    // "1.00".
    const QString k = QString::number(key) + QStringLiteral(".00");
    for (QString& r : bank) r.replace(QStringLiteral("{K}"), k);
    for (QString& r : cash) r.replace(QStringLiteral("{K}"), k);
    QCOMPARE(f.bank(), bank);
    QCOMPARE(f.cash(), cash);
    // Two rows: the invoice's own and one closing. Checking only the last row would miss a closing
    // that was posted twice.
    QCOMPARE(f.ledger().size(), 2);
    QCOMPARE(f.ledger().last(), closingRow.replace(QStringLiteral("{K}"), k));
    // The list holds the cards of both accounts, so the expected one is searched for instead of
    // compared with the whole list.
    QVERIFY(f.cards().contains(card));
}

// Runs the same sheet several times with different kinds. A closing by this job does not take the
// invoice out of the open ones, so each run finds it again and counts it as processed; the counts
// of book rows show that the earlier closing was replaced and not added to.
void TestBulkJobs::closing_repeatedReplacesTheJobsRowsOnly()
{
    Fixture f;
    const qint64 key = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 50.0);
    f.invoiceRow(key, QStringLiteral("C1"), 50.0);
    const QList<QVariantList> sheet = sheetOf({{QStringLiteral("F1")}});
    QCOMPARE(f.jobs.closeInvoices(sheet, byNumber(ClosingKind::Bank)).processed, 1);
    QCOMPARE(f.jobs.closeInvoices(sheet, byNumber(ClosingKind::Bank)).processed, 1);
    // One bank row and two ledger rows after two runs. If the second run only added its rows,
    // there would be two and three.
    QCOMPARE(f.bank().size(), 1);
    QCOMPARE(f.ledger().size(), 2);
    // Closed again in cash: the bank closing goes, the invoice's own row stays.
    QCOMPARE(f.jobs.closeInvoices(sheet, byNumber(ClosingKind::Cash)).processed, 1);
    // The bank row goes although this run is a cash closing, so the job clears its rows in both
    // books and not just in the one it is about to write.
    QCOMPARE(f.bank(), QStringList{});
    QCOMPARE(f.cash().size(), 1);
    const QString k = QString::number(key) + QStringLiteral(".00");
    // The own row is compared in full, with its debit of 50.00 and its nulls, to show that the
    // removal did not touch it even though it has the same document kind and key as the closing.
    QCOMPARE(f.ledger(), (QStringList{"C1|Fatura|50.00|0.00|TL|FTR|" + k + "|<null>|<null>",
                                      "C1|Nakit|0.00|50.00|TL|FTR|" + k + "|F1|HESAP KAPAMA"}));
    // "C.hareket" posts nothing and removes nothing.
    QCOMPARE(f.jobs.closeInvoices(sheet, byNumber(ClosingKind::LedgerOnly)).processed, 1);
    // The run still reported the row as processed: `processed` counts invoices that were matched,
    // not rows that were written.
    QCOMPARE(f.ledger().size(), 2);
    QCOMPARE(f.cash().size(), 1);
}

// Every row of the sheet stands for one reason to accept or skip it, and the totals are then
// checked as numbers and as the sentence the user sees. The matches by title and by amount run on
// the same invoices afterwards.
void TestBulkJobs::closing_countsOnlyRowsWithExactlyOneOpenInvoice()
{
    Fixture f;
    f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 10.0);
    f.invoice(QStringLiteral("F2"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 20.0);
    // The same number under another account makes "F2" ambiguous, so neither invoice is closed.
    f.invoice(QStringLiteral("F2"), QStringLiteral("C2"), QStringLiteral("SATIŞ FATURASI"), 30.0);
    // Paid in cash at its own save: closing it again would count the payment twice.
    f.invoice(QStringLiteral("F3"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 40.0,
              QStringLiteral("Kapalı"));
    f.invoice(QStringLiteral("F4"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 50.0,
              QStringLiteral("Acık"), QStringLiteral("02"));
    // Rows: a match, two matches, none, a paid invoice, another company's, an empty first cell (not read).
    const QList<QVariantList> sheet = sheetOf({{QStringLiteral("F1")},
                                               {QStringLiteral("F2")},
                                               {QStringLiteral("F9")},
                                               {QStringLiteral("F3")},
                                               {QStringLiteral("F4")},
                                               {QVariant()}});
    const SheetRunSummary s = f.jobs.closeInvoices(sheet, byNumber(ClosingKind::Bank));
    // Six rows are passed, and the one with the empty first cell is not counted, which leaves 5.
    // Only F1 has exactly one open invoice in the company, so 1 is processed and the message
    // reports 5 - 1 = 4 as not processed.
    QCOMPARE(s.read, 5);
    QCOMPARE(s.processed, 1);
    QCOMPARE(s.message(), QStringLiteral("Excel den Veri İşleme Başarı ile Tamamlandı.Toplam  5  Kayıttan   1  "
                                         "Tanesi İşlemdi. İşlenmeyen Kayıt Adeti =  4"));
    QCOMPARE(f.bank().size(), 1);
    // By the title in column 2 (a number cell reads as its digits).
    InvoiceClosingOptions byTitle = byNumber(ClosingKind::LedgerOnly);
    // With the match by column switched off, only the title decides. "Ünvan C2" belongs to one
    // invoice, the F2 of 30; "Ünvan C1" would find both F1 and F2 and be skipped. The "x" in the
    // first cell is there because a row with an empty first cell is not read.
    byTitle.byMatch = false;
    byTitle.byTitle = true;
    QCOMPARE(f.jobs.closeInvoices(sheetOf({{QStringLiteral("x"), QStringLiteral("Ünvan C2")}}), byTitle).processed, 1);
    InvoiceClosingOptions byKey = byNumber(ClosingKind::LedgerOnly);
    // An amount works as the key as long as it is unique: 30 is the total of one invoice only.
    byKey.matchColumn = QStringLiteral("Geneltoplam");
    QCOMPARE(f.jobs.closeInvoices(sheetOf({{30.0}}), byKey).processed, 1);
}

// A cash closing needs a box that the company has defined. The check comes before the first row is
// handled, so a refused run leaves both the cash book and the ledger as they were.
void TestBulkJobs::cashClosingWithoutADefinedBox_isRefusedBeforeAnyRow()
{
    Fixture f;
    const qint64 key = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 50.0);
    f.invoiceRow(key, QStringLiteral("C1"), 50.0);
    // The fixture has already defined a box, which has to go before the refusal can be seen.
    Query::exec(f.db, f.tr, QStringLiteral("delete from kasalar"), {});
    QString refusal;
    // Caught by hand because the text of the refusal is compared as well, not only the type of the
    // exception.
    try {
        f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), byNumber(ClosingKind::Cash));
    } catch (const SpecialOperationError& e) {
        refusal = QString::fromStdString(e.what());
    }
    QCOMPARE(refusal, cashbank::CashBoxes::kChooseBox);
    QCOMPARE(f.cash(), QStringList{});
    QCOMPARE(f.ledger().size(), 1);
    // A box named by the job that the company never defined is refused the same way.
    test::addCashBox(f.db, QStringLiteral("MERKEZ"));
    InvoiceClosingOptions o = byNumber(ClosingKind::Cash);
    // "KASA" is the box deleted above and only "MERKEZ" is defined now. The job refuses the
    // unknown name and does not fall back on the box that exists.
    o.box.kasaadi = QStringLiteral("KASA");
    QVERIFY_THROWS_EXCEPTION(SpecialOperationError, f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), o));
    QCOMPARE(f.cash(), QStringList{});
    // With no box named, the same sheet goes through using the one box the company has.
    QCOMPARE(f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), byNumber(ClosingKind::Cash)).processed, 1);
    QCOMPARE(f.cash().size(), 1);
}

// Each sheet row is a unit of its own: F1 is finished before F2 begins, and the failure of F2 ends
// the run with an exception while F1 stays closed.
void TestBulkJobs::closing_failingRowLeavesNothingAndKeepsEarlierRows()
{
    Fixture f;
    f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 10.0);
    // No account: the ledger refuses its row after the bank row was written.
    test::insertRow(f.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("FATURANO"), QStringLiteral("F2")},
                     {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                     {QStringLiteral("GENELTOPLAM"), 20.0}});
    bool failed = false;
    try {
        // F1 comes first on purpose, since only a good row before the bad one can show that
        // earlier work is kept.
        f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}, {QStringLiteral("F2")}}), byNumber(ClosingKind::Bank));
    } catch (const std::exception&) {
        failed = true;
    }
    QVERIFY(failed);
    // Drops whatever F2 left uncommitted, its bank row included. F1 survives this only because it
    // was committed before F2 started; with one transaction for the whole sheet, both counts below
    // would be 0.
    f.tr.rollbackWrites();
    QCOMPARE(f.bank().size(), 1);
    QCOMPARE(f.ledger().size(), 1);
    // This invoice got no row of its own, so the card holds just the closing: 0 debit less 10
    // credit gives -10.00 and state "A".
    QCOMPARE(f.cards().first(), QStringLiteral("C1|0.00|10.00|-10.00|A"));
}

// The column to match comes from the options as text, and a column name cannot be bound as a query
// parameter, so the job accepts only names from its list and throws for the rest.
void TestBulkJobs::closing_refusesAFieldNotInTheList()
{
    Fixture f;
    f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 10.0);
    InvoiceClosingOptions o = byNumber(ClosingKind::Bank);
    o.matchColumn = SpecialOperations::kChooseField;
    QVERIFY_THROWS_EXCEPTION(SpecialOperationError, f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), o));
    // The text begins with a real column name, so it is turned away only if the whole text is
    // compared with the list and not just its start.
    o.matchColumn = QStringLiteral("FATURANO; delete from FATURA");
    QVERIFY_THROWS_EXCEPTION(SpecialOperationError, f.jobs.closeInvoices(sheetOf({{QStringLiteral("F1")}}), o));
    QCOMPARE(f.bank(), QStringList{});
}

// `price` is a QVariant so that a row can carry a number, a text or an empty cell, as a sheet
// does. The card starts at 99.00, so "99.00" in `expected` means the price was kept.
void TestBulkJobs::prices_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<bool>("skipZero");
    QTest::addColumn<QString>("expected");  // SATISFIYATI2 | SATISISKONTOORANI
    QTest::newRow("number cell") << QVariant(12.5) << false << "12.50|5.00";
    // Read the Turkish way: the dot groups thousands and the comma starts the decimals, so
    // "1.250,75" becomes 1250.75.
    QTest::newRow("text with a decimal comma") << QVariant(QStringLiteral("1.250,75")) << false << "1250.75|5.00";
    QTest::newRow("empty price writes 0") << QVariant() << false << "0.00|5.00";
    QTest::newRow("skip zero: a price is still written") << QVariant(7.0) << true << "7.00|5.00";
    // Only the price is skipped. The discount of the same row is still written, hence 5.00, and
    // the row still counts as processed.
    QTest::newRow("skip zero: 0 keeps the price") << QVariant(0.0) << true << "99.00|5.00";
    QTest::newRow("skip zero: empty keeps the price") << QVariant() << true << "99.00|5.00";
}

// Changes one card by its code while three others must stay at 99.00. The second sheet row, with
// price 1 and discount 1, is there to be skipped.
void TestBulkJobs::prices()
{
    QFETCH(QVariant, price);
    QFETCH(bool, skipZero);
    QFETCH(QString, expected);
    Fixture f;
    test::addStock(f.db, {QStringLiteral("S1"), {}, test::kTestCompany, {{QStringLiteral("SATISFIYATI2"), 99.0}}});
    // Two cards of one code are left alone; so is another company's card.
    test::addStock(f.db, {QStringLiteral("S2"), {}, test::kTestCompany, {{QStringLiteral("SATISFIYATI2"), 99.0}}});
    test::addStock(f.db, {QStringLiteral("S2"), {}, test::kTestCompany, {{QStringLiteral("SATISFIYATI2"), 99.0}}});
    test::addStock(f.db, {QStringLiteral("S1"), {}, QStringLiteral("02"), {{QStringLiteral("SATISFIYATI2"), 99.0}}});
    PriceChangeOptions o;
    // Sheet columns are counted from 1: the code in 1, the price in 2, the discount in 3.
    o.codeColumn = 1;
    o.priceColumn = 2;
    o.discountColumn = 3;
    o.priceField = QStringLiteral("SatisFiyati2");
    o.discountField = QStringLiteral("SATISISKONTOORANI");
    o.skipZeroPrice = skipZero;
    const SheetRunSummary s =
        f.jobs.changePrices(sheetOf({{QStringLiteral("S1"), price, 5.0}, {QStringLiteral("S2"), 1.0, 1.0}}), o);
    // S2 is read but has two cards in the company, so only S1 is processed.
    QCOMPARE(s.read, 2);
    QCOMPARE(s.processed, 1);
    // The update date is set to today in every data row, also where a zero or empty price leaves
    // the old price standing.
    QCOMPARE(f.rows(QStringLiteral("select SATISFIYATI2, SATISISKONTOORANI, GUNCELLEMETARIHI from STOK where "
                                   "STOKNO = 'S1' and SIRKETKODU = '01'")),
             QStringList{expected + QLatin1Char('|') + QDate::currentDate().toString(Qt::ISODate)});
    // Three cards: the two with code S2, and S1 of company "02", which shares its code with the
    // changed card.
    QCOMPARE(f.rows(QStringLiteral("select SATISFIYATI2 from STOK where STOKNO = 'S2' or SIRKETKODU = '02'")),
             (QStringList{"99.00", "99.00", "99.00"}));
}

// A text that is no number ends the run with an exception, unlike a code with two cards, which is
// merely counted as not processed. No discount column is set, so only the price is changed.
void TestBulkJobs::prices_unreadableNumberStopsTheRun()
{
    Fixture f;
    test::addStock(f.db, {QStringLiteral("S1"), {}, test::kTestCompany, {}});
    test::addStock(f.db, {QStringLiteral("S2"), {}, test::kTestCompany, {}});
    PriceChangeOptions o;
    o.codeColumn = 1;
    o.priceColumn = 2;
    o.priceField = QStringLiteral("AlisFiyati1");
    QVERIFY_THROWS_EXCEPTION(
        SpecialOperationError,
        f.jobs.changePrices(sheetOf({{QStringLiteral("S1"), 3.0}, {QStringLiteral("S2"), QStringLiteral("üç")}}), o));
    // The row before the error stays done.
    QCOMPARE(f.rows(QStringLiteral("select STOKNO, ALISFIYATI1 from STOK order by STOKNO")),
             (QStringList{"S1|3.00", "S2|<null>"}));
}

// Checks the list of movements and the cash and bank balances with data that differs by day,
// currency and company, so each filter has at least one row to leave out.
void TestBulkJobs::dailyReport_listAndBalances()
{
    Fixture f;
    // Posts one debit for C1. The apostrophe in the title shows that such a name goes through the
    // list unharmed.
    const auto move = [&f](const QString& company, const QDate& day, const QString& currency, double debit) {
        test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("O'Neil")},
                         {QStringLiteral("ISLEMTARIHI"), day},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), 0.0},
                         {QStringLiteral("PARABIRIMI"), currency}});
    };
    move(test::kTestCompany, kDay, QStringLiteral("TL"), 30.0);
    move(test::kTestCompany, kDay, QStringLiteral("TL"), 10.0);
    move(test::kTestCompany, kDay, QStringLiteral("USD"), 5.0);
    move(test::kTestCompany, kDay.addDays(-1), QStringLiteral("TL"), 7.0);
    move(QStringLiteral("02"), kDay, QStringLiteral("TL"), 1.0);
    // Each row's amount on the side its kind names, as the books write them.
    for (const auto& [table, kind, in, out, amount, currency] :
         {std::tuple{"KASA", u"Gelir", "GELIR", "GIDER", 100.0, "TL"},
          std::tuple{"KASA", u"Gider", "GIDER", "GELIR", 40.0, "TL"},
          std::tuple{"KASA", u"Gelir", "GELIR", "GIDER", 8.0, "USD"},
          std::tuple{"BANKA", u"Giriş", "GIRIS", "CIKIS", 500.0, "TL"}})
        test::insertRow(f.db, QLatin1String(table), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINC") + QLatin1String(table),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf16(kind)},
                         {QStringLiteral("TUTAR"), amount},
                         {QLatin1String(in), amount},
                         {QLatin1String(out), 0.0},
                         {QStringLiteral("PARABIRIMI"), QLatin1String(currency)}});

    DailyReport report(f.db, f.tr, test::kTestCompany);
    // The report hands out its SQL with the parameters apart, so the statement can be wrapped in
    // an outer select that picks two columns. Amounts are read in the default cell form here,
    // which gives "10" and not "10.00".
    const auto listed = [&](const QDate& from, const QDate& to, const QString& currency) {
        const auto [sql, params] = report.listStatement(from, to, currency);
        return test::rowTexts(f.db, f.tr, QStringLiteral("select BORC, PARABIRIMI from (") + sql + QStringLiteral(")"),
                              params);
    };
    // The USD row, the row of the day before and the row of company "02" are all left out.
    QCOMPARE(listed(kDay, kDay, QStringLiteral("TL")), (QStringList{"10|TL", "30|TL"}));
    // An empty currency stops filtering by it: two TL rows and one USD row make 3.
    QCOMPARE(listed(kDay, kDay, QString()).size(), 3);
    // Null dates lift the limit on the day: 30, 10 and the 7 of the day before make 3. The company
    // still applies, so the 1 of "02" does not appear.
    QCOMPARE(listed(QDate(), QDate(), QStringLiteral("TL")).size(), 3);
    const DailyBalances tl = report.balances(QStringLiteral("TL"));
    // 100 received less 40 paid gives 60; the 8 USD are not part of it. These cash rows have no
    // date, so the balance is not tied to the report's days.
    QCOMPARE(tl.cash, 60.0);
    QCOMPARE(tl.bank, 500.0);
    // A currency without rows gives 0.
    QCOMPARE(report.balances(QStringLiteral("EURO")).cash, 0.0);
    // No currency: every currency's rows (compared with Null they summed nothing).
    QCOMPARE(report.balances(QString()).cash, 68.0);
}

// Needs no database: the texts, the file name and the recipient come from static functions that
// work on their arguments and, for the recipient, on one file in the program folder.
void TestBulkJobs::dailyReport_texts()
{
    QCOMPARE(DailyReport::amountText(0.0), QStringLiteral("0,00"));
    QCOMPARE(DailyReport::amountText(1234.5), QStringLiteral("1.234,50"));
    // The day is written as two digits each for day and month and four for the year, so 5 March
    // 2011 gives "05032011". Only the file name is compared, not the folder.
    QCOMPARE(QFileInfo(DailyReport::reportPath(QStringLiteral("/p"), QDate(2011, 3, 5))).fileName(),
             QStringLiteral("05032011RAPORU.xlsx"));
    QTemporaryDir program;
    // Without the recipient file the result is empty and nothing is thrown.
    QCOMPARE(DailyReport::recipient(program.path()), QString());
    QFile file(QDir(program.path()).filePath(DailyReport::kRecipientFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The address is taken from the second line. The lines end in "\r\n", and the carriage return
    // must not remain in the address.
    file.write("9,05321112233\r\nmudur@ornek.com\r\n");
    // Closed before it is read, since the written bytes may otherwise still be in the buffer.
    file.close();
    QCOMPARE(DailyReport::recipient(program.path()), QStringLiteral("mudur@ornek.com"));
    // The balances are given as cash, then bank, so 2500 has to appear on the bank line of the
    // text.
    const shell::EmailWindowRequest m = DailyReport::mail(
        QDateTime(QDate(2011, 3, 5), QTime(17, 45)), QStringLiteral("a@b.com"), {0.0, 2500.0}, QStringLiteral("/p/x"));
    QCOMPARE(m.Edit5, QStringLiteral("a@b.com"));
    QCOMPARE(m.Edit6, QStringLiteral("Gunluk Faaliyet Raporu(17:45 05.03.2011)"));
    QCOMPARE(m.Memo2, QStringLiteral("17:45 05.03.2011 Tarihili Rapor ektedir.\n\nKasa Bakiye Bilgisi: 0,00\n"
                                     "Banka Bakiye Bilgisi: 2.500,00"));
}

// Opens the window through the menu and works it by its buttons. The file dialog and the bank
// picker are replaced by functions, so nothing waits for a user.
void TestBulkJobs::menuOpensSpecialOperations()
{
    Fixture f;
    test::addStock(f.db, {QStringLiteral("S1"), {}, test::kTestCompany, {}});
    const qint64 key = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("SATIŞ FATURASI"), 75.0);
    QTemporaryDir folder;
    const QString prices =
        writeWorkbook(folder.filePath(QStringLiteral("fiyat.xlsx")),
                      {{QStringLiteral("KOD"), QStringLiteral("FİYAT")}, {QStringLiteral("S1"), 4.5}});
    const QString invoices =
        writeWorkbook(folder.filePath(QStringLiteral("fatura.xlsx")), {{QStringLiteral("NO")}, {QStringLiteral("F1")}});
    shell::ModuleOpener opener(f.session, f.messages);
    registerAdminWindows(opener);
    // Opening the window blocks in its own event loop until it is closed. The checks are therefore
    // queued first and run inside that loop, when the window is the active modal one.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_ozelislemler*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // A failed QVERIFY returns from the lambda at once. Without this guard the window would
        // stay open and the `open` call below would not return.
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        QCOMPARE(w->tabs->currentIndex(), 1);
        // A cancelled file dialog runs nothing and says nothing.
        w->chooseFile = [] { return QString(); };
        w->btn_fiyatDegistir->click();
        QVERIFY(f.messages.shown.isEmpty());
        w->edt_stokSutun->setText(QStringLiteral("1"));
        w->edt_fiyatSutun->setText(QStringLiteral("2"));
        w->cmb_fiyat->setCurrentText(QStringLiteral("SatisFiyati1"));
        w->chooseFile = [prices] { return prices; };
        w->btn_fiyatDegistir->click();
        QCOMPARE(f.messages.last(),
                 QStringLiteral("Excel den Veri İşleme Başarı ile Tamamlandı.Toplam  1  Kayıttan   1  "
                                "Tanesi İşlemdi. İşlenmeyen Kayıt Adeti =  0"));
        QCOMPARE(f.rows(QStringLiteral("select SATISFIYATI1 from STOK")), QStringList{"4.50"});
        // The closing page: the bank from the picker, the invoice closed by bank.
        w->tabs->setCurrentIndex(0);
        // Stands in for the picker window; the button copies the chosen bank into the fields, its
        // currency into `edt_hesapturu`.
        w->pickBank = [] { return std::optional<ClosingBank>(ClosingBank{"B1", "ZİRAAT", "TL"}); };
        w->btn_bankaAra->click();
        QCOMPARE(w->edt_hesapturu->text(), QStringLiteral("TL"));
        // The field list names its columns in words.
        w->cmb_alan->setCurrentIndex(w->cmb_alan->findText(QStringLiteral("Fatura No")));
        // Index 0 is the prompt and a text that is not found gives -1, so only a value above 0
        // proves that a field was selected.
        QVERIFY(w->cmb_alan->currentIndex() > 0);
        w->cmb_kapamaSekli->setCurrentText(QStringLiteral("Banka"));
        w->chooseFile = [invoices] { return invoices; };
        w->btn_hesapKapat->click();
        QVERIFY(f.messages.last().contains(QStringLiteral("Toplam  1  Kayıttan   1  Tanesi")));
        // The last cell is the user of the session, so the window passes its own login on to the
        // job.
        QCOMPARE(f.bank(), QStringList{"B1|ZİRAAT|C1|Giriş|Nakit|75.00|0.00|75.00|TL|FTR|" + QString::number(key) +
                                       ".00|F1|" + f.session.ctx.kullanici});
        // The prompt left in the field list is refused by name.
        w->cmb_alan->setCurrentIndex(0);
        w->btn_hesapKapat->click();
        QVERIFY(f.messages.last().contains(SpecialOperations::kChooseField));
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Özel İşlemler")), shell::ModuleOpener::Outcome::Opened);
}

// Goes from the menu through the export to the mail request, then repeats the sending with the
// backup folder missing and with it blocked.
void TestBulkJobs::menuOpensDailyReport()
{
    Fixture f;
    // A new installation: the program folder has no "YEDEK" folder yet.
    QTemporaryDir program;
    // Has to be set before the window opens, since both the recipient file and the report are
    // looked for under this folder.
    f.session.ctx.programyolu = program.path();
    QFile recipients(QDir(program.path()).filePath(DailyReport::kRecipientFile));
    QVERIFY(recipients.open(QIODevice::WriteOnly));
    recipients.write("x\r\nmudur@ornek.com\r\n");
    recipients.close();
    // Dated today so that they fall into the range the window shows when it opens.
    for (double debit : {30.0, 12.0})
        test::insertRow(f.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("MÜŞTERİ A.Ş.")},
                         {QStringLiteral("ISLEMTARIHI"), QDate::currentDate()},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), 0.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    test::grantRights(f.db, QStringLiteral("cari hareket rapor"), shell::Rights::full());
    shell::ModuleOpener opener(f.session, f.messages);
    registerAdminWindows(opener);
    QList<shell::WindowRequest> asked;
    // Takes the place of the mail window: it keeps the request for the checks and returns an empty
    // dialog, so no mail is sent.
    opener.registerWindow(shell::EmailWindowRequest::kWindowClass, [&asked](const shell::ModuleRequest& r) -> QDialog* {
        asked << r.request;
        return new QDialog(r.parent);
    });
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gunlukrapor*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        // Replaced only now, because the report window itself had to be shown in the normal way.
        // From here on a dialog is created but not shown; a modal mail window would block the
        // click below.
        opener.setShower([](QDialog&) {});
        // Today's movements at opening, with their totals.
        QCOMPARE(w->list().rowCount(), 2);
        // 30 + 12, in the Turkish number format.
        QCOMPARE(w->grid().footerText(QStringLiteral("BORC")), QStringLiteral("42,00"));
        QString opened;
        // Records the path instead of starting a program for the file; returning true reports it
        // as opened.
        w->openFile = [&opened](const QString& path) {
            opened = path;
            return true;
        };
        QVERIFY(w->aktar());
        const QString file = DailyReport::reportPath(program.path(), QDate::currentDate());
        QCOMPARE(opened, file);
        QVERIFY(QFileInfo(file).size() > 0);
        // Removed so that finding the file again after the click proves that sending writes its
        // own report and does not rely on an earlier export.
        QFile::remove(file);
        w->btn_gonder->click();
        QCOMPARE(asked.size(), 1);
        const auto* mail = asked.first().as<shell::EmailWindowRequest>();
        QVERIFY(mail);
        QCOMPARE(mail->Edit5, QStringLiteral("mudur@ornek.com"));
        QCOMPARE(mail->Edit7, QDir::toNativeSeparators(file));
        QVERIFY(QFile::exists(file));
        // Both balances are 0 because the test posted ledger rows only, nothing in the cash or
        // bank books.
        QVERIFY(mail->Memo2.endsWith(QStringLiteral("Kasa Bakiye Bilgisi: 0,00\nBanka Bakiye Bilgisi: 0,00")));
        // Without the backup folder the export makes it again and the mail goes.
        const QString backup = QDir(program.path()).filePath(QStringLiteral("YEDEK"));
        // The report from the last sending goes with the folder, so the file found afterwards is a
        // new one.
        QVERIFY(QDir(backup).removeRecursively());
        QVERIFY(w->gonder());
        QCOMPARE(asked.size(), 2);
        QVERIFY(QFile::exists(file));
        // A file where the folder belongs: the export is refused in Turkish, and no mail.
        QVERIFY(QDir(backup).removeRecursively());
        // A plain file with the folder's name makes it impossible to create the folder.
        QFile blocking(backup);
        QVERIFY(blocking.open(QIODevice::WriteOnly));
        blocking.close();
        // Emptied so that the comparison of the whole list shows this one message and no other.
        f.messages.shown.clear();
        QVERIFY(!w->gonder());
        // Still 2: a failed export stops the sending before the mail window is asked for.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(
            f.messages.shown,
            QStringList{QStringLiteral("Excel dosyası yazılamadı: %1 (%2 klasörü oluşturulamadı)").arg(file, backup)});
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Günlük Rapor")), shell::ModuleOpener::Outcome::Opened);
}

}  // namespace tst_bulkjobs

NORELSA_TEST_MAIN(tst_bulkjobs, TestBulkJobs)

#include "tst_bulkjobs.moc"
