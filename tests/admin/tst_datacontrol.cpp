// The data control panel: the workbook imports, the maintenance commands
// and the free statements, over a real database with workbooks the tests
// write, and the panel as the main menu and the information window open it.

#include "aboutadmincode.h"
#include "adminwindows.h"
#include "connectionsettings.h"
#include "database.h"
#include "datamaintenance.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "kepttotals.h"
#include "messages.h"
#include "moduleopener.h"
#include "parametereditor.h"
#include "query.h"
#include "rowbuilders.h"
#include "sheetimport.h"
#include "shellwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_about.h"
#include "tfrm_formparametreleri.h"
#include "tfrm_select.h"
#include "transaction.h"
#include "workbookimport.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_datacontrol {

using namespace nor;
using namespace nor::admin;
using nor::test::TestDatabase;
using Command = DataMaintenance::Command;

namespace {

/// A workbook whose first sheet holds the rows given (row 1 first), each
/// cell a text, a number (double) or empty.
QString writeWorkbook(const QString& path, const QList<QVariantList>& rows)
{
    // The library takes the file name as bytes in the system's encoding, hence encodeName(). The
    // sheet gets the library's default name.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            // Rows and columns count from 0 in the library, so rows.at(0) becomes sheet row 1.
            // Only a double is written as a number: 20.0 gives a number cell, while the integer 20
            // would become the text "20". An empty value writes no cell at all.
            const QVariant& v = rows.at(r).at(c);
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
            else if (!v.toString().isEmpty())
                worksheet_write_string(sheet, r, c, v.toString().toUtf8().constData(), nullptr);
        }
    // The file is put together and written at this point, and the workbook is freed; before it
    // there is nothing for an import to read.
    workbook_close(book);
    return path;
}

/// A stock sheet: column A not read, B company, C code, D name, E unit, … I VAT.
QVariantList stockRow(const QString& company, const QString& code, const QVariant& vat = 20.0)
{
    // The code also makes the name, so S2 is called "Malzeme S2". The VAT is a variant so that a
    // test can put a text such as "yirmi" in column I, where a number belongs.
    return {QString(),
            company,
            code,
            QStringLiteral("Malzeme ") + code,
            QStringLiteral("ADET"),
            QString(),
            QString(),
            QStringLiteral("TL"),
            vat};
}

// The database and session shared by the steps of one test. The members are initialised in the
// order they are declared, and each needs the ones above it: db refers to t, tr to db, and session
// to both db and the folder of t. Moving one up would use an object that does not exist yet.
struct Panel {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"), t.folder())};
    RecordedMessages messages;

    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        // Reads in the panel's own transaction, so it also sees changes that the test made there
        // and has not committed.
        return Query::scalar(db, tr, sql, params).toLongLong();
    }
    const WorkbookLayout& layout(const QString& table)
    {
        // Finds the layout by its table name. An unknown name ends the whole test program through
        // qFatal(), so a mistyped table cannot pass as an empty import.
        for (const WorkbookLayout& l : workbookLayouts())
            if (l.table == table) return l;
        qFatal("no layout");
    }
    QString path(const QString& name) const { return QDir(t.folder()).filePath(name); }

    /// The stock workbook of the tests: rows 2 to 7, row 4 without a company.
    QString stockWorkbook()
    {
        // The number in each stock code is its sheet row: the headings are row 1, S2 is row 2 and
        // S7 is row 7. S4 has no company and S6 belongs to company 03; the import tests count on
        // both.
        return writeWorkbook(path(QStringLiteral("stok.xlsx")),
                             {{QStringLiteral("A"), QStringLiteral("SIRKETKODU"), QStringLiteral("STOKNO")},
                              stockRow(QStringLiteral("01"), QStringLiteral("S2")),
                              stockRow(QStringLiteral("01"), QStringLiteral("S3")),
                              stockRow(QString(), QStringLiteral("S4")),
                              stockRow(QStringLiteral("01"), QStringLiteral("S5")),
                              stockRow(QStringLiteral("03"), QStringLiteral("S6")),
                              stockRow(QStringLiteral("01"), QStringLiteral("S7"))});
    }
};

}  // namespace

// Every test body builds its own Panel and with it a new database, so the tests do not see each
// other's rows and can run in any order.
class TestDataControl : public QObject {
    Q_OBJECT

private slots:
    void layouts_fitTheirTables();
    void stockImport_rangeCompanyAndSkippedRows_data();
    void stockImport_rangeCompanyAndSkippedRows();
    void badWorkbook_leavesTablesAsBefore_data();
    void badWorkbook_leavesTablesAsBefore();
    void replacingImports_data();
    void replacingImports();
    void cleanups_stayInTheCompanyAndKeepCashRows();
    void ytlConversion_andDateFill_touchOnlyTheCurrentCompany();
    void maintenanceSteps_cardsShowedStaleBalances_data();
    void maintenanceSteps_cardsShowedStaleBalances();
    void freeStatements_needAnAdministratorAndAreLogged();
    void menuAndAdministratorDoorOpenThePanel();
    void resultRows_editableOnlyFromOneTableWithItsKey_data();
    void resultRows_editableOnlyFromOneTableWithItsKey();
    void resultRows_savedAndDeletedBehindTheirRights();
    void keptTotals_checkedAndRepairedFromTheMaintenanceTab();
    void foreignRowsWithoutRate_listedApartFromTheMaintenanceTab();
    void parameterEditor_passwordsMasked_data();
    void parameterEditor_passwordsMasked();
    void parameterEditor_restoreAndWindow();
};

void TestDataControl::parameterEditor_passwordsMasked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secret");
    // The names carry a number in front, as stored. The rows cover upper case and spelling without
    // Turkish letters, because a password missed by isSecret() would appear in the list in plain
    // text.
    QTest::newRow("mail password") << "04-Mail şifresi" << true;
    QTest::newRow("SMS password") << "13-Kullanıcı Şifresi" << true;
    QTest::newRow("upper case") << "07-SMS ŞİFRE" << true;
    QTest::newRow("without Turkish letters") << "05-Mail Sifresi" << true;
    QTest::newRow("mail server") << "02-Mail Server" << false;
}

void TestDataControl::parameterEditor_passwordsMasked()
{
    QFETCH(QString, name);
    QFETCH(bool, secret);
    Panel p;
    QCOMPARE(ParameterEditor::isSecret(name), secret);
    ParameterEditor editor(p.db, p.tr);
    // The row goes in with key 0, and add() returns the record with the key it was given. The
    // company field is left empty, so the row is stored under "SISTEM", the second argument, where
    // the list below looks for it.
    const qint64 key =
        editor
            .add({0, QStringLiteral("menu"), name, QStringLiteral("gizli9"), QString(), QStringLiteral("uzun gizli")},
                 QStringLiteral("SISTEM"))
            .key;
    // The list (and so the grid and its export) never holds the password.
    Dataset list(p.db, p.tr);
    list.setSql(ParameterEditor::listSql(true));
    list.setParams(ParameterEditor::listParams(QStringLiteral("menu"), QStringLiteral("SISTEM")));
    list.open();
    QCOMPARE(list.rowCount(), 1);
    // Both the value and the description of a password row are masked, since either may hold the
    // secret. For "02-Mail Server" both come back as they were written.
    QCOMPARE(list.asString(QStringLiteral("PARAMETREDEGERI")),
             secret ? ParameterEditor::kMask : QStringLiteral("gizli9"));
    QCOMPARE(list.asString(QStringLiteral("ACIKLAMA")), secret ? ParameterEditor::kMask : QStringLiteral("uzun gizli"));
    // A change with the password boxes empty keeps a password, and clears a plain value.
    ParameterRow row = editor.read(key);
    row.value.clear();
    row.description.clear();
    QVERIFY(editor.change(row).done());
    // read() gives the stored value and not the mask, which makes the result visible: the password
    // row still holds "gizli9" after a change with an empty value, and the plain row is now empty.
    QCOMPARE(editor.read(key).value, secret ? QStringLiteral("gizli9") : QString());
}

void TestDataControl::parameterEditor_restoreAndWindow()
{
    Panel p;
    test::grantRights(p.db, QStringLiteral("parametreler"), shell::Rights::full());
    // Two old rows for the screen "kasa", the ones that the list shows before the restore and that
    // a successful restore must remove.
    test::addWindowParameterRows(p.db, QStringLiteral("kasa"), QStringLiteral("SISTEM"),
                                 {QStringLiteral("E"), QStringLiteral("H")});
    // Five sheet rows without a heading. The third is empty and the fourth has nothing in column
    // A, so both are passed over and three rows are stored, one of them for "kasa".
    const QString workbook = writeWorkbook(
        p.path(QStringLiteral("parametre.xlsx")),
        {{QStringLiteral("fatura"), QStringLiteral("01-Kdv"), QStringLiteral("20"), QStringLiteral("SISTEM")},
         {QStringLiteral("fatura"), QStringLiteral("02-Iskonto"), QStringLiteral("H"), QStringLiteral("SISTEM")},
         {},
         {QString(), QStringLiteral("boş A sütunu"), QStringLiteral("X")},
         {QStringLiteral("kasa"), QStringLiteral("01-Kasa"), QStringLiteral("E"), QStringLiteral("SISTEM")}});
    // The only row has a name of 40 characters, and the restore refuses the workbook.
    const QString bad = writeWorkbook(p.path(QStringLiteral("bozuk.xlsx")),
                                      {{QStringLiteral("fatura"), QString(40, QLatin1Char('x'))}});
    shell::ModuleOpener opener(p.session, p.messages);
    registerAdminWindows(opener);
    QVERIFY(opener.isAvailable(QStringLiteral("Sistem/Ekran Parametleri")));
    // open() further down blocks while the modal window is shown, so the steps are queued first
    // and run inside the window's event loop. The last step closes the window, and only then does
    // open() return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_formparametreleri*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // No screen is chosen yet, so listing is refused with a message instead of showing an
        // empty list.
        QVERIFY(!w->btn_listeleClick());
        QCOMPARE(p.messages.last(), ParameterEditor::kNoScreen);
        w->cmb_ekran->setCurrentText(QStringLiteral("kasa"));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->dataset().rowCount(), 2);
        // The list's headings are words, never the column names.
        QStringList headings;
        // Hidden columns are left out, as the comparison concerns only the headings a user can
        // see, in their order.
        for (int c = 0; c < w->grid->model()->columnCount(); ++c)
            if (!w->grid->isColumnHidden(c)) headings << w->grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{QStringLiteral("Form Adı"), QStringLiteral("Parametre Adı"),
                                        QStringLiteral("Parametre Değeri"), QStringLiteral("Açıklama"),
                                        QStringLiteral("Şirket Kodu")}));
        // A bad workbook changes nothing; a good one replaces every row.
        w->chooseFile = [&] { return bad; };
        QVERIFY(!w->ExceldenGeriYukle1Click());
        QCOMPARE(w->dataset().rowCount(), 2);
        w->chooseFile = [&] { return workbook; };
        QVERIFY(w->ExceldenGeriYukle1Click());
        QCOMPARE(p.messages.last(), ParameterEditor::kRestored);
        // The sheet holds a single "kasa" row, so the list falls from two rows to one, and the
        // edit boxes follow to that row.
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->edt_parametreadi->text(), QStringLiteral("01-Kasa"));
        // A new row with the company box empty takes the current company.
        w->edt_sirket->clear();
        QVERIFY(w->btn_yeniClick());
        // Only the name is typed. The stored row must take its form name "kasa" from the window
        // and its company 01 from the session, as the count below checks.
        w->edt_parametreadi->setText(QStringLiteral("02-Yeni"));
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.count(QStringLiteral("select count(*) from FORMPAREMETRELERI where SIRKETKODU = '01' and "
                                        "PARAMETREADI = '02-Yeni' and FORMADI = 'kasa'")),
                 1);
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Ekran Parametleri")), shell::ModuleOpener::Outcome::Opened);
    // Rows come in the order of their keys, which shows that the sheet's order was kept. The row
    // added in the window belongs to company 01 and so does not appear here.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select FORMADI, PARAMETREADI, PARAMETREDEGERI, SIRKETKODU from "
                                           "FORMPAREMETRELERI where SIRKETKODU = 'SISTEM' order by KAYITNO")),
             (QStringList{"fatura|01-Kdv|20|SISTEM", "fatura|02-Iskonto|H|SISTEM", "kasa|01-Kasa|E|SISTEM"}));
}

void TestDataControl::layouts_fitTheirTables()
{
    // Every column a layout names exists in its table, and every key and generator is there.
    Panel p;
    QStringList missing;
    for (const WorkbookLayout& l : workbookLayouts()) {
        Query q(p.db, p.tr);
        // The statement is prepared but not run: the field descriptions alone give the column
        // names, so the table may be empty.
        q.prepare(QStringLiteral("select * from %1").arg(l.table));
        QStringList columns;
        for (int i = 0; i < q.fieldCount(); ++i) columns << q.field(i).name;
        // An empty name in a layout stands for a sheet column that is not read. Missing columns
        // are collected over all layouts, so one run reports them all.
        for (const QString& f : l.fields)
            if (!f.isEmpty() && !columns.contains(f)) missing << l.table + QLatin1Char('.') + f;
        QVERIFY2(columns.contains(l.key), qPrintable(l.table));
        // Asking for a value proves that the generator exists; it also moves the generator on,
        // which does not matter in a test database.
        QVERIFY(p.db.genId(p.tr, l.generator) > 0);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    // A fixed count, so a layout added or removed must be matched here on purpose.
    QCOMPARE(workbookLayouts().size(), 14);
}

void TestDataControl::stockImport_rangeCompanyAndSkippedRows_data()
{
    QTest::addColumn<int>("maxRow");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QStringList>("rows");
    // Reading stops after sheet row 5, which leaves S2, S3 and S5. Row 4 is skipped because its
    // own company cell is empty, even though the company box says 02. The box then replaces the
    // sheet's company in every row written.
    QTest::newRow("max 5, company box 02") << 5 << "02" << QStringList{"02|S2|20.00", "02|S3|20.00", "02|S5|20.00"};
    // With the company box empty each row keeps the company from the sheet, so S6 goes to 03. A
    // limit of 3000 far beyond the last row is no problem.
    QTest::newRow("whole sheet, the sheet's companies")
        << 3000 << "" << QStringList{"01|S2|20.00", "01|S3|20.00", "01|S5|20.00", "03|S6|20.00", "01|S7|20.00"};
    // Data begin in row 2, so a limit of 1 reads nothing. This still counts as done, with 0 rows
    // written.
    QTest::newRow("max below the first row") << 1 << "02" << QStringList{};
}

void TestDataControl::stockImport_rangeCompanyAndSkippedRows()
{
    QFETCH(int, maxRow);
    QFETCH(QString, company);
    QFETCH(QStringList, rows);
    Panel p;
    WorkbookImportOptions options;
    options.maxRow = maxRow;
    options.company = company;
    // The import works in two steps: readFile() turns the workbook into cells, and run() places
    // them by the layout of the table and the options.
    const WorkbookImportOutcome outcome =
        WorkbookImport(p.db, p.tr)
            .run(p.layout(QStringLiteral("STOK")), SheetImport::readFile(p.stockWorkbook()), options);
    QVERIFY2(outcome.done(), qPrintable(outcome.problems.join('\n')));
    QCOMPARE(outcome.written, rows.size());
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select SIRKETKODU, STOKNO, KDV from STOK order by STOKNO"), {},
                            test::CellText::Days),
             rows);
}

void TestDataControl::badWorkbook_leavesTablesAsBefore_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<QVariantList>>("sheet");
    QTest::addColumn<QString>("problem");
    // The problem text names the sheet row, counted from 1 with the heading. Here row 2 is good
    // and row 3 has a word as its VAT, so the good row must not stay either.
    QTest::newRow("stock: VAT not a number")
        << "STOK"
        << QList<QVariantList>{{QStringLiteral("başlık")},
                               stockRow(QStringLiteral("01"), QStringLiteral("S2")),
                               stockRow(QStringLiteral("01"), QStringLiteral("S3"), QStringLiteral("yirmi"))}
        << "Satır 3";
    // A name of 60 characters, too long for its column, must be reported and not cut short.
    QTest::newRow("stock: name longer than its column")
        << "STOK"
        << QList<QVariantList>{{QStringLiteral("başlık")},
                               {QString(), QStringLiteral("01"), QStringLiteral("S2"), QString(60, QLatin1Char('X'))}}
        << "Satır 2";
    // The module list is emptied before its rows go in: a bad row must keep the old list.
    QTest::newRow("module list: a key longer than its column")
        << "MODULLER"
        << QList<QVariantList>{{QStringLiteral("başlık")},
                               {QString(), QStringLiteral("frm"), QStringLiteral("cari")},
                               {QString(), QStringLiteral("frm"), QString(31, QLatin1Char('m'))}}
        << "Satır 3";
}

void TestDataControl::badWorkbook_leavesTablesAsBefore()
{
    QFETCH(QString, table);
    QFETCH(QList<QVariantList>, sheet);
    QFETCH(QString, problem);
    Panel p;
    // Gives STOK a row to lose. MODULLER needs none, as it has rows in a new test database, which
    // replacingImports() verifies.
    test::addStock(p.db, {QStringLiteral("ESKI"), {}, QStringLiteral("01"), {}, 0});
    // Sorted by the first column, so the lists before and after the import can be compared row by
    // row.
    const QString all = QStringLiteral("select * from %1 order by 1").arg(table);
    const QStringList before = test::rowTexts(p.db, p.tr, all);
    const WorkbookImportOutcome outcome =
        WorkbookImport(p.db, p.tr)
            .run(p.layout(table), SheetImport::readFile(writeWorkbook(p.path(QStringLiteral("bozuk.xlsx")), sheet)),
                 {});
    QVERIFY(!outcome.done());
    // Rows handled before the bad one do not count either, because the import is taken as a whole.
    QCOMPARE(outcome.written, 0);
    QVERIFY2(outcome.problems.value(0).startsWith(problem), qPrintable(outcome.problems.join('\n')));
    QCOMPARE(test::rowTexts(p.db, p.tr, all), before);
}

void TestDataControl::replacingImports_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("keepOld");
    QTest::addColumn<int>("oldRowsLeft");
    QTest::newRow("module list replaced") << "MODULLER" << false << 0;
    QTest::newRow("window parameters replaced") << "FORMPAREMETRELERI" << false << 0;
    // With keepOldRows set, the new rows are added beside the old ones, so the one "eski" row is
    // still there afterwards.
    QTest::newRow("window parameters kept for another company") << "FORMPAREMETRELERI" << true << 1;
}

void TestDataControl::replacingImports()
{
    QFETCH(QString, table);
    QFETCH(bool, keepOld);
    QFETCH(int, oldRowsLeft);
    Panel p;
    test::addWindowParameterRows(p.db, QStringLiteral("eski"), QStringLiteral("SISTEM"), {QStringLiteral("E")});
    // For MODULLER all rows are counted, for the parameters just those of the form "eski", since
    // the import itself adds rows to the same table.
    const QString oldRows = table == QLatin1String("MODULLER")
                                ? QStringLiteral("select count(*) from MODULLER")
                                : QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = 'eski'");
    QVERIFY(p.count(oldRows) > 0);
    // Modules from column B, window parameters from column A with their name in B.
    const QList<QVariantList> sheet =
        table == QLatin1String("MODULLER")
            ? QList<QVariantList>{{QStringLiteral("başlık")},
                                  {QString(), QStringLiteral("Tfrm_firma"), QStringLiteral("cari"),
                                   QStringLiteral("Cari")},
                                  {QString(), QStringLiteral("Tfrm_stok"), QStringLiteral("stok")}}
            : QList<QVariantList>{
                  {QStringLiteral("fatura"), QStringLiteral("01-Kdv"), QStringLiteral("20"), QStringLiteral("02")},
                  {QStringLiteral("fatura"), QStringLiteral("02-Iskonto"), QStringLiteral("H"),
                   QStringLiteral("SISTEM")}};
    WorkbookImportOptions options;
    options.keepOldRows = keepOld;
    const WorkbookImportOutcome outcome =
        WorkbookImport(p.db, p.tr)
            .run(p.layout(table), SheetImport::readFile(writeWorkbook(p.path(QStringLiteral("s.xlsx")), sheet)),
                 options);
    QVERIFY2(outcome.done(), qPrintable(outcome.problems.join('\n')));
    QCOMPARE(outcome.written, 2);
    // The module list is compared as a whole, so any old row left behind would show. A cell
    // missing in the sheet, such as the menu of "stok", is stored as null and not as an empty
    // text.
    if (table == QLatin1String("MODULLER")) {
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select FORMADI, MODULADI, MENUSU, MODULNO from MODULLER order by 2")),
                 (QStringList{"Tfrm_firma|cari|Cari|<null>", "Tfrm_stok|stok|<null>|<null>"}));
    } else {
        QCOMPARE(p.count(oldRows), oldRowsLeft);
        // No company was set in the options, so each parameter keeps the one from its sheet row,
        // 02 or SISTEM.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select PARAMETREADI, PARAMETREDEGERI, SIRKETKODU from "
                                               "FORMPAREMETRELERI where FORMADI = 'fatura' order by 1")),
                 (QStringList{"01-Kdv|20|02", "02-Iskonto|H|SISTEM"}));
    }
}

void TestDataControl::cleanups_stayInTheCompanyAndKeepCashRows()
{
    Panel p;
    qint64 key = 500000;
    // Inserts a row with a key of its own instead of one from a generator. The key column is
    // called KAYIT_NO in STOKHAREKETI and KAYITNO in the other tables used here.
    auto row = [&](const char* table, const test::Columns& columns) {
        const QString name = QString::fromLatin1(table);
        test::insertRow(p.db, name,
                        name == QLatin1String("STOKHAREKETI") ? QStringLiteral("KAYIT_NO") : QStringLiteral("KAYITNO"),
                        {}, columns, ++key);
    };
    // Both companies get the same five rows: an account movement without an account and one with
    // it, a cash row, an opening stock movement and a sale. The rows of 02 show whether a cleanup
    // goes beyond company 01.
    for (const char* company : {"01", "02"}) {
        const QString c = QString::fromLatin1(company);
        row("CARI_HAREKET", {{QStringLiteral("SIRKETKODU"), c}, {QStringLiteral("BORC"), 10.0}});
        row("CARI_HAREKET", {{QStringLiteral("SIRKETKODU"), c},
                             {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                             {QStringLiteral("BORC"), 10.0}});
        row("KASA", {{QStringLiteral("SIRKETKODU"), c}, {QStringLiteral("TUTAR"), 50.0}});
        row("STOKHAREKETI", {{QStringLiteral("SIRKETKODU"), c},
                             {QStringLiteral("ISLEMCINSI"), QStringLiteral("DEVİR")},
                             {QStringLiteral("STOKNO"), QStringLiteral("S0")}});
        row("STOKHAREKETI", {{QStringLiteral("SIRKETKODU"), c},
                             {QStringLiteral("ISLEMCINSI"), QStringLiteral("SATIŞ")},
                             {QStringLiteral("STOKNO"), QStringLiteral("S1")}});
    }
    row("CARI_HAREKET", {{QStringLiteral("CARIKOD"), QStringLiteral("C9")}});  // no company
    DataMaintenance m(p.db, p.tr, QStringLiteral("01"));
    // plan() counts the rows each step would touch, for the question put to the user, and changes
    // nothing yet. The sum must equal what run() reports later.
    const QList<MaintenanceStep> plan = m.plan(Command::EmptyAccountCode);
    qint64 planned = 0;
    for (const MaintenanceStep& s : plan) planned += s.rows;
    QCOMPARE(planned, 2);  // the account movement and the sale movement without an account, of company 01
    QVERIFY(DataMaintenance::question(plan).contains(QStringLiteral("CARI_HAREKET (silinecek): 1 kayıt")));
    QCOMPARE(m.run(Command::EmptyAccountCode), 2);
    const QString rows = QStringLiteral("select SIRKETKODU, count(*) from %1 group by 1 order by 1");
    // From company 01 one of two account movements is gone, while 02 keeps both. The row without a
    // company also stays, since it does not belong to 01.
    QCOMPARE(test::rowTexts(p.db, p.tr, rows.arg(QStringLiteral("CARI_HAREKET"))),
             (QStringList{"<null>|1", "01|1", "02|2"}));
    // The cash row has no account either but is kept, because cash may be taken in or paid out
    // without one.
    QCOMPARE(test::rowTexts(p.db, p.tr, rows.arg(QStringLiteral("KASA"))), (QStringList{"01|1", "02|1"}));
    // Only the sale of company 01 is deleted; its opening movement has no account by nature and
    // stays.
    QCOMPARE(test::rowTexts(p.db, p.tr, rows.arg(QStringLiteral("STOKHAREKETI"))), (QStringList{"01|1", "02|2"}));
    // Rows without any company go only with the cleanup for them.
    QCOMPARE(m.run(Command::EmptyCompanyCode), 1);
    QCOMPARE(p.count(QStringLiteral("select count(*) from CARI_HAREKET where SIRKETKODU is null")), 0);
    // Empty amounts of the company's stock movements become 0.
    m.run(Command::EmptyStockCode);
    // The one movement left in company 01 was written without amounts and now shows 0 twice. Those
    // of 02 stay null.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select SIRKETKODU, GIRISMIKTAR, CIKISTUTAR from STOKHAREKETI order by 1, "
                                           "STOKNO")),
             (QStringList{"01|0|0", "02|<null>|<null>", "02|<null>|<null>"}));
}

void TestDataControl::ytlConversion_andDateFill_touchOnlyTheCurrentCompany()
{
    Panel p;
    qint64 key = 600000;
    // The same YTL row in both companies, without any dates, so it serves for the currency step as
    // well as for the date step.
    for (const char* company : {"01", "02"})
        test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("YTL")}},
                        ++key);
    // This parameter belongs to company 02 while the maintenance runs for 01. It is converted all
    // the same: window parameters are not limited to the current company, unlike the account
    // movements.
    test::addWindowParameterRows(p.db, QStringLiteral("fatura"), QStringLiteral("02"), {QStringLiteral("YTL")});
    DataMaintenance m(p.db, p.tr, QStringLiteral("01"));
    m.run(Command::YtlToTl);
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select SIRKETKODU, PARABIRIMI from CARI_HAREKET order by 1")),
             (QStringList{"01|TL", "02|YTL"}));
    QCOMPARE(p.count(QStringLiteral("select count(*) from FORMPAREMETRELERI where PARAMETREDEGERI = 'YTL'")), 0);
    m.run(Command::FillDates);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Both the movement date and the due date were empty and are set to today. The row of company
    // 02 keeps its empty dates.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select SIRKETKODU, ISLEMTARIHI, VADETARIHI from CARI_HAREKET order by 1"),
                            {}, test::CellText::Days),
             (QStringList{QStringLiteral("01|%1|%1").arg(today), QStringLiteral("02|<null>|<null>")}));
}

void TestDataControl::maintenanceSteps_cardsShowedStaleBalances_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("run");  // the DataMaintenance::Command the button runs
    // Five figures in one text, split again at the end of the test: the first three belong to the
    // bank card, the fourth to the account and the fifth to the stock card.
    QTest::addColumn<QString>(
        "after");  // the bank card's GELEN|GIDEN|BAKIYE, the account's BAKIYE, the stock's remainder
    // The rows without an account go: the bank row of 200 and the sale of 4.
    QTest::newRow("rows without an account deleted")
        << "Carı Kodu Boş Kartları Sil" << int(Command::EmptyAccountCode) << "1000|0|1000|100|10";
    // "YTL" and empty currencies become TL: the TL cards now sum those rows.
    QTest::newRow("YTL and empty currencies made TL")
        << "YTL'den TL'ye Geçiş Ayarları" << int(Command::YtlToTl) << "1225|50|1175|110|6";
}

// The maintenance steps delete rows and rename currencies under the cards
// that keep figures of them: the bank account's incoming, outgoing and
// balance, the account's cached balance and the stock's remainder showed
// the rows as they were before the step.
void TestDataControl::maintenanceSteps_cardsShowedStaleBalances()
{
    QFETCH(QString, command);
    QFETCH(int, run);
    QFETCH(QString, after);
    Panel p;
    const QString company = QStringLiteral("01"), tl = QStringLiteral("TL"), ytl = QStringLiteral("YTL");
    const QString c1 = QStringLiteral("C1");
    // As the writers left them: the TL rows of each card, 1.000 + 200 in the
    // bank, 100 on the account, 10 in and 4 out of the stock.
    for (const QString& c : {company, QStringLiteral("02")})
        test::insertRow(p.db, QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                        {{QStringLiteral("SIRKETKODU"), c},
                         {QStringLiteral("BANKAKODU"), QStringLiteral("B1")},
                         {QStringLiteral("BANKAADI"), QStringLiteral("Ziraat")},
                         {QStringLiteral("HESAPTURU"), tl},
                         {QStringLiteral("GELEN"), 1200.0},
                         {QStringLiteral("GIDEN"), 0.0},
                         {QStringLiteral("BAKIYE"), 1200.0}});
    // Each row is direction, amount, currency and account. The card's 1200 counts the first two;
    // the YTL row of 50 and the row of 25 without a currency are not in it yet. The second row has
    // no account and goes with the first command.
    const QList<QVariantList> bankRows{{QStringLiteral("Giriş"), 1000.0, tl, c1},
                                       {QStringLiteral("Giriş"), 200.0, tl, QVariant()},
                                       {QStringLiteral("Çıkış"), 50.0, ytl, c1},
                                       {QStringLiteral("Giriş"), 25.0, QVariant(), c1}};
    for (const QVariantList& r : bankRows)
        test::insertRow(p.db, QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("BANKAKODU"), QStringLiteral("B1")},
                         {QStringLiteral("ISLEMTURU"), r.at(0)},
                         {QStringLiteral("TUTAR"), r.at(1)},
                         {QStringLiteral("PARABIRIMI"), r.at(2)},
                         {QStringLiteral("CARIKOD"), r.at(3)}});
    // Starts from an account with no balances and sets just those that the one TL movement
    // explains: a debit and a balance of 100.
    QVariantHash balance = test::noBalance();
    balance.insert(QStringLiteral("hesapparabirimi"), tl);
    balance.insert(QStringLiteral("borc"), 100.0);
    balance.insert(QStringLiteral("bakiye"), 100.0);
    test::addAccount(p.db, {c1, {}, company, balance});
    // Each row is a number for the key, debit, credit and currency. Only the first is in the kept
    // balance of 100; the other two join when their currency becomes TL.
    const QList<QVariantList> accountRows{{1, 100.0, 0.0, tl}, {2, 30.0, 0.0, ytl}, {3, 0.0, 20.0, QVariant()}};
    for (const QVariantList& r : accountRows)
        test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("CARIKOD"), c1},
                         {QStringLiteral("BORC"), r.at(1)},
                         {QStringLiteral("ALACAK"), r.at(2)},
                         {QStringLiteral("PARABIRIMI"), r.at(3)}},
                        700000 + r.at(0).toLongLong());
    // The kept stock figures agree with the two movements inserted below: 10 in, 4 out, 6 left.
    QVariantHash stock = test::openingStock(0);
    stock.insert(QStringLiteral("toplamgirismiktari"), 10.0);
    stock.insert(QStringLiteral("toplamcikismiktari"), 4.0);
    stock.insert(QStringLiteral("kalanstokmiktari"), 6.0);
    test::addStock(p.db, {QStringLiteral("S1"), {}, company, stock});
    // One insert serves both directions: the last two values say which quantity column is filled
    // and with how much. The sale has no account, and its empty text is turned into null so that
    // it is stored as a missing account.
    for (const auto& [kind, direction, account, column, quantity] :
         {std::tuple{"ALIŞ", "GİRİŞ", c1, "GIRISMIKTAR", 10.0},
          std::tuple{"SATIŞ", "ÇIKIŞ", QString(), "CIKISMIKTAR", 4.0}})
        test::insertRow(p.db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("STOKNO"), QStringLiteral("S1")},
                         {QStringLiteral("ISLEMCINSI"), QString::fromUtf8(kind)},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf8(direction)},
                         {QStringLiteral("CARIKODU"), account.isEmpty() ? QVariant() : QVariant(account)},
                         {QString::fromLatin1(column), quantity}});

    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    shell::ModuleOpener opener(p.session, p.messages);
    shell::registerShellWindows(opener);
    registerAdminWindows(opener);
    // Tells whether a button with the wanted caption was found. Without it a changed caption would
    // leave the loop without a word.
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // A failed check inside the lambda only leaves the lambda. The guard closes the window
        // even then, as open() below would otherwise never return.
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        // Looked up by the caption, so the test presses what the user sees and also covers the
        // link between button and command.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == command) {
                b->click();
                pressed = true;
            }
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Veri Kontrol İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(pressed);
    QCOMPARE(p.messages.last(), DataMaintenance::doneMessage(Command(run)));
    // Each card of the company sums its rows as they are now; the other company's bank card is not touched.
    const QStringList figures = after.split(QLatin1Char('|'));
    // Company 02 has a card with 1200 but no bank rows. Had its card been recalculated too, the
    // figures would have dropped to 0.
    QCOMPARE(
        test::rowTexts(p.db, p.tr, QStringLiteral("select SIRKETKODU, GELEN, GIDEN, BAKIYE from BANKALAR order by 1")),
        (QStringList{QStringLiteral("01|") + figures.mid(0, 3).join(QLatin1Char('|')),
                     QStringLiteral("02|1200|0|1200")}));
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select BAKIYE from FIRMALAR where CARIKOD = 'C1'")),
             QStringList{figures.at(3)});
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select KALANSTOKMIKTARI from STOK where STOKNO = 'S1'")),
             QStringList{figures.at(4)});
}

void TestDataControl::freeStatements_needAnAdministratorAndAreLogged()
{
    Panel p;
    // An empty log is placed in the program folder first; at the end it is read back to see which
    // statements were recorded.
    QFile log(QDir(p.t.folder()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    test::addStock(p.db, {QStringLiteral("S1"), {}, QStringLiteral("01"), {}, 0});
    // All rights except TAMYETKI, which shows that ordinary full access to the panel is not enough
    // for a free statement.
    test::grantRights(p.db, QStringLiteral("veri kontrol"),
                      test::fullWith(shell::Right::TAMYETKI, QStringLiteral("H")));
    Tfrm_select w(p.session, p.messages);
    w.FormShow();
    w.memo_sql->setPlainText(QStringLiteral("delete from STOK"));
    QVERIFY(!w.Listele1Click());
    QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
    // The refusal has to come before the statement runs: the one stock row is still there.
    QCOMPARE(p.count(QStringLiteral("select count(*) from STOK")), 1);
    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    // The window is already open, so the new rights are given to its frame as well as to the
    // database.
    w.frame().setRights(shell::Rights::full());
    w.memo_sql->setPlainText(QStringLiteral("select STOKNO from STOK"));
    QVERIFY(w.Listele1Click());
    QCOMPARE(p.messages.last(), QStringLiteral("1") + Tfrm_select::kRowsFound);
    QCOMPARE(w.dataset().rowCount(), 1);
    // A refused statement keeps the list.
    w.memo_sql->setPlainText(QStringLiteral("select YOK from STOK"));
    QVERIFY(!w.Listele1Click());
    QCOMPARE(w.dataset().rowCount(), 1);
    // A statement that returns no rows succeeds without a message, hence the cleared list before
    // it. The count below shows that it did run.
    w.memo_sql->setPlainText(QStringLiteral("update STOK set MARKA = 'X'"));
    p.messages.shown.clear();
    QVERIFY(w.Listele1Click());
    QVERIFY(p.messages.shown.isEmpty());
    QCOMPARE(p.count(QStringLiteral("select count(*) from STOK where MARKA = 'X'")), 1);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // A statement that changes rows and one that only lists them are both recorded with their
    // text.
    QVERIFY(logged.contains("update STOK set MARKA = 'X'"));
    QVERIFY(logged.contains("select STOKNO from STOK"));
}

void TestDataControl::resultRows_editableOnlyFromOneTableWithItsKey_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("editable");  ///< empty: editing refused
    // The key column KAYIT_NO is shown but not open to editing, since saving finds the row by it.
    QTest::newRow("the table with its running number")
        << QStringLiteral("select KAYIT_NO, STOKNO, MARKA from STOK") << QStringList{"STOKNO", "MARKA"};
    // A computed column has no place to be stored, so it stays closed while the plain column
    // beside it can be edited.
    QTest::newRow("an expression beside the table's columns")
        << QStringLiteral("select KAYIT_NO, MARKA, upper(STOKNO) as BUYUK from STOK") << QStringList{"MARKA"};
    QTest::newRow("without its key") << QStringLiteral("select STOKNO, MARKA from STOK") << QStringList{};
    // The key has to appear under its own name. Renamed to NUMARA it no longer serves to find the
    // row, and editing is refused.
    QTest::newRow("its key under another name")
        << QStringLiteral("select KAYIT_NO as NUMARA, MARKA from STOK") << QStringList{};
    QTest::newRow("two tables") << QStringLiteral("select s.KAYIT_NO, s.MARKA, f.FIRMA_ADI from STOK s, FIRMALAR f")
                                << QStringList{};
}

void TestDataControl::resultRows_editableOnlyFromOneTableWithItsKey()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, editable);
    Panel p;
    // One stock row and one account, so that every statement, also the one over two tables,
    // returns a row whose cells can be asked for their flags.
    test::addStock(p.db, {QStringLiteral("S1"), {}, QStringLiteral("01"), {}, 0});
    test::addAccount(p.db, {QStringLiteral("C1"), QStringLiteral("Müşteri"), QStringLiteral("01"), {}});
    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    Tfrm_select w(p.session, p.messages);
    w.frame().setRights(shell::Rights::full());
    w.FormShow();
    w.memo_sql->setPlainText(sql);
    QVERIFY(w.Listele1Click());
    p.messages.shown.clear();
    // The result of switching editing on must agree with the expected columns: an empty list means
    // it is refused.
    QCOMPARE(w.DuzenlemeYapmayiEtkinlestir1Click(), !editable.isEmpty());
    auto* model = qobject_cast<DatasetModel*>(w.grid->model());
    QStringList open;
    // Asks the grid's model and not the editor, as these flags decide whether the user can type in
    // a cell.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->flags(model->index(0, c)) & Qt::ItemIsEditable) open << w.dataset().fieldInfo(c).name;
    QCOMPARE(open, editable);
    if (editable.isEmpty()) QCOMPARE(p.messages.last(), ResultRowEditor::kNotEditable);
}

void TestDataControl::resultRows_savedAndDeletedBehindTheirRights()
{
    Panel p;
    for (const char* code : {"S1", "S2", "S3"})
        test::addStock(p.db, {QString::fromLatin1(code), {}, QStringLiteral("01"), {}, 0});
    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    shell::ModuleOpener opener(p.session, p.messages);
    shell::registerShellWindows(opener);
    registerAdminWindows(opener);
    // Reads the table itself rather than the list on screen, which may hold a typed value not
    // saved yet. An empty MARKA is shown as "-".
    const auto stored = [&p] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select STOKNO, coalesce(MARKA, '-') from STOK order by STOKNO"));
    };
    // Set by the last step alone. A check that fails earlier leaves the lambda, and the test then
    // also fails on this flag.
    bool walked = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        auto* model = qobject_cast<DatasetModel*>(w->grid->model());
        Dataset& rows = w->dataset();
        w->memo_sql->setPlainText(QStringLiteral("select KAYIT_NO, STOKNO, MARKA from STOK order by STOKNO"));
        QVERIFY(w->Listele1Click());
        const auto marka = [&](int row) { return model->index(row, rows.fieldIndex(QStringLiteral("MARKA"))); };
        // Read-only until editing is switched on: "Kaydet" and "Sil" do nothing.
        QVERIFY(!(model->flags(marka(0)) & Qt::ItemIsEditable));
        // Both refuse although the user has full rights, because a listing is read-only until
        // editing is switched on.
        QVERIFY(!w->SonucKaydet1Click());
        QVERIFY(!w->SonucSil1Click());
        QCOMPARE(stored(), (QStringList{"S1|-", "S2|-", "S3|-"}));
        w->DuzenlemeYapmayiEtkinlestir1->trigger();
        QVERIFY(w->isEditing());

        // A typed value waits for "Kaydet".
        QVERIFY(model->setData(marka(0), QStringLiteral("ACME")));
        QCOMPARE(stored(), (QStringList{"S1|-", "S2|-", "S3|-"}));
        w->SonucKaydet1->trigger();
        QCOMPARE(stored(), (QStringList{"S1|ACME", "S2|-", "S3|-"}));

        // Without the save right the row is not saved, neither by "Kaydet" nor
        // by moving to another row: the user is told and the typed value dropped.
        w->frame().setRights(test::fullWith(shell::Right::KAYIT, QStringLiteral("H")));
        QVERIFY(model->setData(marka(1), QStringLiteral("X")));
        p.messages.shown.clear();
        QVERIFY(!w->SonucKaydet1Click());
        QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
        // Leaving a changed row tries to save it. This gives the second refusal after the one from
        // "Kaydet", so two messages are expected.
        w->grid->setCurrentIndex(marka(2));
        QCOMPARE(p.messages.shown.size(), 2);
        // Back in Browse with the old null in the cell: the typed "X" is dropped, so it cannot be
        // saved later when the right returns.
        QCOMPARE(rows.state(), Dataset::State::Browse);
        QVERIFY(rows.value(1, rows.fieldIndex(QStringLiteral("MARKA"))).isNull());
        QCOMPARE(stored(), (QStringList{"S1|ACME", "S2|-", "S3|-"}));

        // A key that finds two rows changes neither.
        w->frame().setRights(shell::Rights::full());
        // S3 is given the key of S1, so one key now finds two rows. The table is listed again
        // afterwards, since the rows on screen still hold the old key.
        Query::exec(p.db, p.tr,
                    QStringLiteral("update STOK set KAYIT_NO = (select KAYIT_NO from STOK where STOKNO = "
                                   "'S1') where STOKNO = 'S3'"));
        p.tr.commitWrites();
        QVERIFY(w->Listele1Click());
        // The new listing switched editing off, so it has to be switched on again before a value
        // can be typed.
        QVERIFY(w->DuzenlemeYapmayiEtkinlestir1Click());
        QVERIFY(model->setData(marka(2), QStringLiteral("Y")));
        QVERIFY(!w->SonucKaydet1Click());
        QCOMPARE(p.messages.last(), ResultRowEditor::kKeyNotUnique);
        // Drops the typed "Y" first; otherwise moving the current row would try to save it once
        // more. Row 2 is S3, which shares its key with S1.
        rows.cancel();
        rows.setCurrentRow(2);
        QVERIFY(!w->SonucSil1Click());
        QCOMPARE(p.messages.last(), ResultRowEditor::kKeyNotUnique);
        QCOMPARE(stored(), (QStringList{"S1|ACME", "S2|-", "S3|-"}));

        // "Sil" needs the delete right, then removes the current row.
        rows.setCurrentRow(1);
        w->frame().setRights(test::fullWith(shell::Right::SILME, QStringLiteral("H")));
        QVERIFY(!w->SonucSil1Click());
        QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
        w->frame().setRights(shell::Rights::full());
        w->SonucSil1->trigger();
        QCOMPARE(stored(), (QStringList{"S1|ACME", "S3|-"}));
        // The row leaves the list on screen too, not just the table.
        QCOMPARE(rows.rowCount(), 2);

        // A new listing is read-only again.
        QVERIFY(w->Listele1Click());
        QVERIFY(!w->isEditing());
        QVERIFY(!(model->flags(marka(0)) & Qt::ItemIsEditable));
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Veri Kontrol İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestDataControl::menuAndAdministratorDoorOpenThePanel()
{
    Panel p;
    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    // Stores the administrator code in the settings file of the test's folder; both doors tried
    // below ask for it.
    shell::AboutAdminCode(shell::ConnectionSettings::iniPath(p.t.folder())).setCode(QStringLiteral("gizli"));
    shell::ModuleOpener opener(p.session, p.messages);
    shell::registerShellWindows(opener);
    registerAdminWindows(opener);
    const QString workbook = p.stockWorkbook();
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // isVisibleTo() asks whether the button would show together with its window, so the answer
        // is about the button's own state.
        QVERIFY(!w->importButtons.at(7)->isVisibleTo(w));  // contracts, without the contract button
        // A cancelled file dialog says nothing.
        w->chooseFile = [] { return QString(); };
        p.messages.shown.clear();
        QVERIFY(!w->importClick(0));
        QVERIFY(p.messages.shown.isEmpty());
        // A limit that is not a number stops the import with a message, before anything is
        // written.
        w->edt_maxkayit->setText(QStringLiteral("beş"));
        w->chooseFile = [&] { return workbook; };
        QVERIFY(!w->importClick(0));
        QCOMPARE(p.messages.last(), Tfrm_select::kBadLimit);
        // With limit 5 and company 02 the sheet gives S2, S3 and S5, as in the import test, hence
        // the 3 rows counted below.
        w->edt_maxkayit->setText(QStringLiteral("5"));
        w->edt_sirketkodu->setText(QStringLiteral("02"));
        w->importButtons.at(0)->click();
        QCOMPARE(p.messages.last(), QStringLiteral("Stok Kartına Excel den Veri Alma İşlemi Başarı ile Tamamlandı"));
        QCOMPARE(p.count(QStringLiteral("select count(*) from STOK where SIRKETKODU = '02'")), 3);
        // The menu parameters need the administrator code.
        w->askCode = [] { return QStringLiteral("yanlis"); };
        QVERIFY(!w->lbl_parametreDoubleClick());
        QCOMPARE(p.messages.last(), shell::AboutAdminCode::kWrongCode);
        w->askCode = [] { return QStringLiteral("gizli"); };
        // Prepares "yes" for the question that follows the right code, because loading the menu
        // parameters has to be confirmed.
        p.messages.answers = {true};
        QVERIFY(w->lbl_parametreDoubleClick());
        // A fixed number of menu parameters; it changes together with the set that the program
        // writes.
        QCOMPARE(p.count(QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = 'menu'")), 35);
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Veri Kontrol İşlemleri")), shell::ModuleOpener::Outcome::Opened);

    // The information window's administrator door opens the panel, without the menu's gate.
    test::grantRights(p.db, QStringLiteral("veri kontrol"), std::nullopt);
    bool panelShown = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<shell::Tfrm_about*>(QApplication::activeModalWidget());
        QVERIFY(about);
        QVERIFY(about->openDataControlPanel);
        about->askCode = [](QWidget*) { return QStringLiteral("gizli"); };
        // A second timer, queued before the double click below. That call opens the panel as
        // another modal window and returns when this lambda closes it.
        QTimer::singleShot(0, [&] {
            auto* panel = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
            // The flag tells a panel opened through this door from one opened by the menu. A
            // missing panel leaves panelShown false.
            panelShown = panel && panel->administratorDoor;
            if (panel) panel->close();
        });
        QVERIFY(about->lbl_yoneticiDoubleClick());
        about->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Yardım/Hakkımızda/Hakkımızda")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(panelShown);
}

// "Toplamları Hareketlerle Karşılaştır ve Düzelt" on the panel the menu
// opens: the company's kept totals against its ledger rows, a total gone
// astray repaired; only for an administrator.
void TestDataControl::keptTotals_checkedAndRepairedFromTheMaintenanceTab()
{
    Panel p;
    // One ledger row of 120 debit for account C1; it is committed because KeptTotals is given the
    // database and not this transaction.
    Query::exec(p.db, p.tr,
                QStringLiteral("insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, ISLEMTARIHI, "
                               "ISLEMTURU, BORC, ALACAK, PARABIRIMI) values (gen_id(AUTOINCCARIHAREKET, 1), '01', "
                               "'C1', 'Ünvan', '2026-03-14', 'Fatura', 120, 0, 'TL')"));
    p.tr.commitWrites();
    QCOMPARE(data::KeptTotals(p.db).fold(), data::KeptTotals::Outcome::Done);
    // Spoils the total on purpose: fold() has made it 1 row and 120 debit, and now it claims 3
    // rows and 7.
    Query::exec(p.db, p.tr, QStringLiteral("update CARI_TOPLAM set ADET = 3, BORC = 7"));
    p.tr.commitWrites();
    test::grantRights(p.db, QStringLiteral("veri kontrol"),
                      test::fullWith(shell::Right::TAMYETKI, QStringLiteral("H")));
    shell::ModuleOpener opener(p.session, p.messages);
    shell::registerShellWindows(opener);
    registerAdminWindows(opener);
    QStringList said;
    // Opens the panel, presses the button once and closes the panel again. The messages are
    // cleared just before the click, so "said" holds what this one press produced.
    const auto press = [&] {
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
            QVERIFY(w);
            p.messages.shown.clear();
            w->findChild<QPushButton*>(QStringLiteral("btn_toplamlar"))->click();
            said = p.messages.shown;
            w->close();
        });
        QCOMPARE(opener.open(QStringLiteral("Sistem/Veri Kontrol İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    };
    press();
    QCOMPARE(said, QStringList{shell::refusal::kNotAuthorised});
    const data::KeptTotal& accounts = data::KeptTotals::of(QStringLiteral("CARI_TOPLAM"));
    // The refused press repaired nothing: the account's total still differs from its ledger row.
    QCOMPARE(data::KeptTotals(p.db).check(accounts, QStringLiteral("01")).differences.size(), 1);

    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    press();
    // With the right given, the user is asked first and then told how many totals were corrected,
    // here one account.
    QCOMPARE(said, (QStringList{DataMaintenance::kTotalsQuestion,
                                QStringLiteral("Hareketlerden farklı bulunan toplamlar düzeltildi.\nCari hesaplar: 1 "
                                               "toplam")}));
    QVERIFY(data::KeptTotals(p.db).check(accounts, QStringLiteral("01")).differences.isEmpty());
    // A further press on the repaired totals finds no difference and says so, so the command can
    // be repeated without changing anything.
    press();
    QCOMPARE(said.last(), QStringLiteral("Toplamlar hareketlerle aynı; düzeltilecek fark yok."));
}

// Rows written before every save took its day's rate: a foreign row stored
// without one (empty, 0 or the stand-in 1) is left out of every TL figure
// and listed here, "kur yok", so that its rate can be given.
void TestDataControl::foreignRowsWithoutRate_listedApartFromTheMaintenanceTab()
{
    Panel p;
    const QString company = p.session.ctx.aktifsirketkodu;
    const auto add = [&](const char* table, const QString& currency, double amount, const QVariant& usd,
                         const QVariant& euro, const QString& owner) {
        // Cheques keep their amount in VADELITUTAR, cash rows in TUTAR. The function returns the
        // new key, by which the listed rows are recognised later.
        const bool paper = QByteArray(table) == "CEKLER";
        return test::insertRow(p.db, QString::fromLatin1(table), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINC") + QString::fromLatin1(table),
                               {{QStringLiteral("SIRKETKODU"), owner},
                                {QStringLiteral("PARABIRIMI"), currency},
                                {paper ? QStringLiteral("VADELITUTAR") : QStringLiteral("TUTAR"), amount},
                                {QStringLiteral("USDKURU"), usd},
                                {QStringLiteral("EUROKURU"), euro},
                                {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 14), QTime(0, 0))}});
    };
    // No rate at all, the plain case of a row to be listed. The rows after it differ from it in
    // one point each.
    const qint64 legacyCash = add("KASA", QStringLiteral("USD"), 100.37, QVariant(), QVariant(), company);
    add("KASA", QStringLiteral("USD"), 50.0, 42.5, QVariant(), company);         // has its rate
    add("KASA", QStringLiteral("TL"), 1000.0, QVariant(), QVariant(), company);  // TL needs none
    const qint64 legacyCheque = add("CEKLER", QStringLiteral("EURO"), 10.59, 42.5, 1.0, company);
    add("KASA", QStringLiteral("USD"), 7.0, QVariant(), QVariant(), QStringLiteral("99"));  // another company's
    p.tr.commitWrites();
    test::grantRights(p.db, QStringLiteral("veri kontrol"), shell::Rights::full());
    shell::ModuleOpener opener(p.session, p.messages);
    shell::registerShellWindows(opener);
    registerAdminWindows(opener);
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_select*>(QApplication::activeModalWidget());
        QVERIFY(w);
        p.messages.shown.clear();
        w->findChild<QPushButton*>(QStringLiteral("btn_kuryok"))->click();
        // The button is on the maintenance tab, but its rows appear in the result list, so the
        // panel must change to the first tab.
        QCOMPARE(w->tabs->currentIndex(), 0);
        Dataset& rows = w->dataset();
        for (int r = 0; r < rows.rowCount(); ++r)
            listed << QStringList{rows.displayText(r, rows.fieldIndex(QStringLiteral("TABLO"))),
                                  rows.displayText(r, rows.fieldIndex(QStringLiteral("KAYITNO"))),
                                  rows.displayText(r, rows.fieldIndex(QStringLiteral("PARABIRIMI"))),
                                  rows.displayText(r, rows.fieldIndex(QStringLiteral("DURUM")))}
                          .join(QLatin1Char('|'));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Sistem/Veri Kontrol İşlemleri")), shell::ModuleOpener::Outcome::Opened);
    // Two of the five rows are left, the cheque before the cash row. The row with a rate, the TL
    // row and the one of company 99 are absent.
    QCOMPARE(listed, (QStringList{QStringLiteral("CEKLER|%1|EURO|kur yok").arg(legacyCheque),
                                  QStringLiteral("KASA|%1|USD|kur yok").arg(legacyCash)}));
    QCOMPARE(p.messages.shown, QStringList{QStringLiteral("2") + Tfrm_select::kRowsFound});
}

}  // namespace tst_datacontrol

NORELSA_TEST_MAIN(tst_datacontrol, TestDataControl)

#include "tst_datacontrol.moc"
