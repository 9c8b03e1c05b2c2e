// Table exports of a window's rows: the grid's "Excele Aktar" as a workbook
// with every row and numbers as numbers, the export dialog's formats (CSV
// with ";"), the one-click workbook, and the VERIVER gate of the module
// window's two export commands.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "filedialogs.h"
#include "messages.h"
#include "modulewindow.h"
#include "query.h"
#include "rights.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <map>

namespace tst_export {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// A table shaped like the program's lists: text, a group word, an amount, a date.
void makeItems(Database& db)
{
    // The same default transaction that openItems later gives its Dataset, so the rows committed
    // below are the ones the exports read.
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE KALEM (KAYITNO INTEGER NOT NULL, SIRKETKODU VARCHAR(10), "
                                           "AD VARCHAR(40), GRUP VARCHAR(10), TUTAR DOUBLE PRECISION, TARIH DATE)"));
    // The table is committed on its own, before the first insert names it.
    tr.commitWrites();
    // Each row carries a case. 1234.5 needs a thousands separator and a padded decimal as text,
    // "Tahsilat; nakit" holds the CSV separator, and -99 is negative and alone in group B. The XYZ
    // row must appear in no export: counted in, it would raise group A's sum from 1244.75 to
    // 1249.75.
    const struct {
        int key;
        const char* company;
        const char* name;
        const char* group;
        double amount;
        QDate date;
    } rows[] = {{1, "ABC", "Satış faturası", "A", 1234.5, QDate(2024, 3, 1)},
                {2, "ABC", "Tahsilat; nakit", "A", 10.25, QDate(2024, 3, 2)},
                {3, "ABC", "İade", "B", -99.0, QDate(2024, 3, 3)},
                {4, "XYZ", "Başka şirketin satırı", "A", 5.0, QDate(2024, 3, 4)}};
    // Names go through fromUtf8 because they hold Turkish letters; the codes are plain ASCII.
    // Dates are bound at midnight, which leaves no part of a day behind the whole day numbers the
    // workbook tests expect.
    for (const auto& r : rows)
        Query::exec(db, tr,
                    QStringLiteral("insert into KALEM (KAYITNO, SIRKETKODU, AD, GRUP, TUTAR, TARIH) "
                                   "values (:k, :s, :a, :g, :t, :d)"),
                    {{QStringLiteral("k"), r.key},
                     {QStringLiteral("s"), QString::fromLatin1(r.company)},
                     {QStringLiteral("a"), QString::fromUtf8(r.name)},
                     {QStringLiteral("g"), QString::fromLatin1(r.group)},
                     {QStringLiteral("t"), r.amount},
                     {QStringLiteral("d"), QDateTime(r.date, QTime(0, 0))}});
    tr.commitWrites();
}

// KAYITNO only sorts and is not selected, so an export of the whole dataset has exactly four
// columns in the order AD, GRUP, TUTAR, TARIH. The dataset works on the database passed in and
// must not outlive it.
std::unique_ptr<Dataset> openItems(Database& db)
{
    auto ds = std::make_unique<Dataset>(db, db.defaultTransaction());
    ds->setSql(QStringLiteral("select AD, GRUP, TUTAR, TARIH from KALEM where SIRKETKODU = 'ABC' order by KAYITNO"));
    ds->open();
    // Shapes the amount where it is written as text, 1234.5 becoming 1.234,50. In a workbook the
    // cell keeps 1234.5 and the format goes into the styles.
    ds->setDisplayFormat(QStringLiteral("TUTAR"), QStringLiteral("#,##0.00"));
    return ds;
}

// Gives empty bytes when the archive cannot be opened or has no such entry, so a missing part
// shows up as a failed comparison in the test and not as a crash.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            // Sized for the unpacked entry first, then cut to the number of bytes really read.
            data.resize(static_cast<qsizetype>(st.size));
            data.resize(static_cast<qsizetype>(zip_fread(f, data.data(), st.size)));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

// The first sheet as rows of cells "A1=n:1234.5" (n number, s text), in order.
QStringList sheetRows(const QString& xlsx)
{
    // Keyed by row number, so rows come out in ascending order whatever their order in the XML.
    // Cells within a row keep the order of the file, and a row without cells leaves no entry.
    std::map<int, QStringList> rows;
    // With no sheet in the archive the reader gets no data, stops with an error on its first step
    // and the result is an empty list.
    QXmlStreamReader r(zipEntry(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref, type, value;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            const QString t = r.attributes().value(QLatin1String("t")).toString();
            // A cell without a type attribute is a number in this format, so both that and "n"
            // give n; any other type gives s. Dates are numbers here too: 1 March 2024 reads as
            // n:45352.
            type = t.isEmpty() || t == QLatin1String("n") ? QStringLiteral("n") : QStringLiteral("s");
            value.clear();
            inCell = true;
        } else if (inCell && r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            // Text is added up, not assigned, because one cell may hold several t elements.
            // readElementText stops at the closing tag of v or t, so the loop still meets the
            // closing tag of the cell.
            value += r.readElementText();
        } else if (inCell && r.isEndElement() && r.name() == QLatin1String("c")) {
            // Splits the reference into column letters and row number: for "B3" digits stops at 1,
            // the key is 3, and row 3 gains "B=n:1234.5".
            int digits = 0;
            while (digits < ref.size() && !ref.at(digits).isDigit()) ++digits;
            rows[ref.mid(digits).toInt()] << ref.left(digits) + QLatin1Char('=') + type + QLatin1Char(':') + value;
            inCell = false;
        }
    }
    QStringList out;
    // The row number leads each line, so a skipped or shifted row breaks the comparison even when
    // its cells are right.
    for (const auto& [n, cells] : rows) out << QString::number(n) + QLatin1Char(' ') + cells.join(QLatin1Char(' '));
    return out;
}

QString readText(const QString& path)
{
    // A file that cannot be opened reads as empty text, which then fails the caller's comparison.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Needs the pdftotext program on the search path. The "-" sends its text to standard output, and
// -layout keeps the words of one printed line together.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Covers a program that did not start, one still running after 60 seconds and one that
    // reported an error. The failure comes back as the text itself, so the calling test prints it
    // as the content it searched.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(p.errorString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whatever the format, the text a reader of the file sees.
QString readBack(const QString& path)
{
    // Chosen by extension; csv, html and txt all fall through to the plain UTF-8 reading at the
    // end.
    if (path.endsWith(QLatin1String(".pdf"))) return pdfText(path);
    if (path.endsWith(QLatin1String(".xlsx"))) return sheetRows(path).join(QLatin1Char('\n'));
    return readText(path);
}

// A module window over the item table, as the module windows are built.
class KalemWindow : public shell::ModuleWindow {
public:
    // definition() is static because it is called for the base class's argument, before any part
    // of this object exists.
    KalemWindow(shell::Session& s, Messages& m) : ModuleWindow(s, m, definition()) {}
    static shell::ModuleWindowDefinition definition()
    {
        shell::ModuleWindowDefinition definition;
        // The same "kalem" under which grantKalem grants the rights; change the two together.
        definition.moduleKey = QStringLiteral("kalem");
        definition.windowKey = QStringLiteral("kalem");
        definition.caption = QStringLiteral("KALEMLER");
        return definition;
    }

protected:
    void loadData() override
    {
        // Unlike openItems, the company comes from the session and not from the SQL text. With
        // abcContext the parameter is ABC, which is what keeps the XYZ row out of the window's
        // exports. The parameter is set after the SQL that names it and before the open that uses
        // it.
        dataset().setSql(
            QStringLiteral("select AD, GRUP, TUTAR, TARIH from KALEM where SIRKETKODU = :s order by KAYITNO"));
        dataset().setParam(QStringLiteral("s"), session().ctx.aktifsirketkodu);
        dataset().open();
    }
};

void grantKalem(Database& db, const QString& veriver)
{
    // FORMGIRISI is E in each case, so VERIVER is the only right that differs between the test
    // rows. The company is the one abcContext logs in with.
    shell::Rights rights;
    rights.set(shell::Right::FORMGIRISI, QStringLiteral("E"));
    rights.set(shell::Right::VERIVER, veriver);
    test::grantRights(db, QStringLiteral("kalem"), rights, QStringLiteral("ABC"));
}

shell::LoginContext abcContext()
{
    return test::login(QStringLiteral("ZUL"), {}, QStringLiteral("ABC"));
}

// Looks only at the menu's direct actions, not into submenus, and compares the whole text. Returns
// null when nothing matches, so the caller checks before triggering.
QAction* commandOf(shell::ModuleWindow& w, const QString& text)
{
    for (QAction* a : w.Diger1->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

// QtTest runs the private slots; a slot ending in _data supplies the rows for the slot of the same
// name. The class has no fields, and each test that needs a database builds its own, so the tests
// do not depend on their order.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void gridExport_everyRowGroupsExpandedNumbersAsNumbers();
    void csv_separatesWithSemicolons_data();
    void csv_separatesWithSemicolons();
    void dialogFormats_holdEveryRow_data();
    void dialogFormats_holdEveryRow();
    void dialog_emptyFileRefused_andExtensionFollowsFormat();
    void oneClickWorkbook_opensOnlyTheFileItWrote();
    void windowCommands_gatedByVeriver_data();
    void windowCommands_gatedByVeriver();
};

void TestExport::gridExport_everyRowGroupsExpandedNumbersAsNumbers()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeItems(t.db());
    auto ds = openItems(t.db());
    DataGrid grid;
    grid.setDataset(ds.get());
    // TARIH gets no caption here, and the expected header "Tarih" shows the one made from the
    // field name.
    grid.setCaption(QStringLiteral("AD"), QStringLiteral("Açıklama"));
    grid.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    // GRUP is not a visible column, yet the rows are grouped by it below: it appears only in the
    // "Grup : A" lines and takes no column letter. That leaves A for AD, B for TUTAR and C for
    // TARIH.
    grid.setVisibleColumns({QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("TARIH")});
    grid.addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    grid.setGroupFields({QStringLiteral("GRUP")});
    grid.collapseAll();  // the export opens every group all the same

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("kalem.xlsx"));
    ExportTable::writeXlsx(grid.exportRows(), xlsx, QStringLiteral("Kalemler"));

    // Dates are day numbers since 1900 in a workbook: 45352 is 1 March 2024.
    const QStringList expected = {
        QStringLiteral("1 A=s:Açıklama B=s:Tutar C=s:Tarih"),
        QStringLiteral("2 A=s:Grup : A"),
        QStringLiteral("3 A=s:Satış faturası B=n:1234.5 C=n:45352"),
        QStringLiteral("4 A=s:Tahsilat; nakit B=n:10.25 C=n:45353"),
        QStringLiteral("5 B=n:1244.75"),
        QStringLiteral("6 A=s:Grup : B"),
        QStringLiteral("7 A=s:İade B=n:-99 C=n:45354"),
        QStringLiteral("8 B=n:-99"),
        QStringLiteral("9 B=n:1145.75"),
    };
    QCOMPARE(sheetRows(xlsx), expected);
    const QByteArray sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    // In a workbook footer &P is the page number and &N the page count; inside the XML the
    // ampersands are escaped.
    QVERIFY(sheet.contains("<oddFooter>Sayfa &amp;P / &amp;N</oddFooter>"));
    // The sheet is called Sayfa1 although the title passed to writeXlsx is "Kalemler".
    QVERIFY(zipEntry(xlsx, "xl/workbook.xml").contains("name=\"Sayfa1\""));
    // The amount's look is kept as a style, which is how the cell itself can stay the plain number
    // checked above.
    QVERIFY(zipEntry(xlsx, "xl/styles.xml").contains("formatCode=\"#,##0.00\""));
}

void TestExport::csv_separatesWithSemicolons_data()
{
    // The column names here must match the QFETCH names in the test, which are looked up by text.
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<QStringList>("lines");
    // Amounts with the Turkish separators, a ";" inside a text quoted.
    const QStringList rows = {QStringLiteral("Satış faturası;A;1.234,50;01.03.2024"),
                              QStringLiteral("\"Tahsilat; nakit\";A;10,25;02.03.2024"),
                              QStringLiteral("İade;B;-99,00;03.03.2024")};
    // Without a header the columns follow the dataset and take their names from the fields, AD
    // becoming "Ad".
    QTest::newRow("every field under its name in words")
        << false << (QStringList{QStringLiteral("Ad;Grup;Tutar;Tarih")} + rows);
    // With the header, TUTAR comes before AD as in setVisibleColumns, AD is headed "Açıklama", and
    // GRUP and TARIH drop out because they are not visible.
    QTest::newRow("the window's columns and captions")
        << true
        << QStringList{QStringLiteral("Tutar;Açıklama"), QStringLiteral("1.234,50;Satış faturası"),
                       QStringLiteral("10,25;\"Tahsilat; nakit\""), QStringLiteral("-99,00;İade")};
}

void TestExport::csv_separatesWithSemicolons()
{
    QFETCH(bool, withHeader);
    QFETCH(QStringList, lines);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeItems(t.db());
    auto ds = openItems(t.db());
    DataGrid grid;  // only its header: the window's visible columns in their order
    grid.setDataset(ds.get());
    grid.setCaption(QStringLiteral("AD"), QStringLiteral("Açıklama"));
    grid.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    grid.setVisibleColumns({QStringLiteral("TUTAR"), QStringLiteral("AD")});

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("kalem.csv"));
    const GridExport rows =
        withHeader ? ExportTable::fromDataset(*ds, grid.view()->horizontalHeader()) : ExportTable::fromDataset(*ds);
    ExportTable::write(rows, ExportTable::Format::Csv, csv);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Checked on the raw bytes, since decoding may swallow the mark. The three bytes are then cut
    // off so that the first header compares equal.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));  // so spreadsheet programs read the Turkish letters
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Lines end in CR LF; skipping empty parts drops the empty piece that follows the last line's
    // end.
    QCOMPARE(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines);
}

void TestExport::dialogFormats_holdEveryRow_data()
{
    // The format travels as an int and is cast back to the enum in the test.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("contains");
    const QStringList rows = {QStringLiteral("Satış faturası"), QStringLiteral("Tahsilat; nakit"),
                              QStringLiteral("İade")};
    // A workbook is checked for the raw values, 1234.5 and -99, while the other formats are
    // checked for the formatted 1.234,50.
    QTest::newRow("xlsx") << static_cast<int>(ExportTable::Format::Xlsx) << "liste.xlsx"
                          << (rows + QStringList{QStringLiteral("=n:1234.5"), QStringLiteral("=n:-99")});
    // The semicolons on both sides show that the amount fills a whole field and is not quoted,
    // even though it contains a comma.
    QTest::newRow("csv") << static_cast<int>(ExportTable::Format::Csv) << "liste.csv"
                         << (rows + QStringList{QStringLiteral(";1.234,50;")});
    QTest::newRow("html") << static_cast<int>(ExportTable::Format::Html) << "liste.html"
                          << (rows + QStringList{QStringLiteral("1.234,50"), QStringLiteral("<title>Kalemler</title>"),
                                                 QStringLiteral("Sayfa 1 / 1")});
    QTest::newRow("pdf") << static_cast<int>(ExportTable::Format::Pdf) << "liste.pdf"
                         << (rows + QStringList{QStringLiteral("1.234,50"), QStringLiteral("Kalemler"),
                                                QStringLiteral("Sayfa 1 / 1")});
    QTest::newRow("text") << static_cast<int>(ExportTable::Format::Text) << "liste.txt"
                          << (rows + QStringList{QStringLiteral("1.234,50"), QStringLiteral("Kalemler"),
                                                 QStringLiteral("Sayfa 1 / 1")});
}

void TestExport::dialogFormats_holdEveryRow()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QStringList, contains);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeItems(t.db());
    auto ds = openItems(t.db());
    RecordedMessages messages;
    int reads = 0;
    // The dialog gets a function that fetches the rows, not the rows themselves. It captures ds
    // and reads by reference, so both are declared before the dialog and outlive it.
    ExportDialog dialog(
        [&] {
            ++reads;
            return ExportTable::fromDataset(*ds);
        },
        QStringLiteral("Kalemler"), messages);
    QCOMPARE(reads, 0);  // the rows are read when the export runs, not before

    QTemporaryDir dir;
    ExportDialog::Request request;
    request.format = static_cast<ExportTable::Format>(format);
    request.path = dir.filePath(file);
    // Fills in the choices a user would make, so the export can run without the dialog being
    // shown.
    dialog.setRequest(request);
    QVERIFY(dialog.btn_aktarClick());
    QCOMPARE(reads, 1);
    QCOMPARE(messages.shown, QStringList{ExportDialog::doneMessage(dir.filePath(file))});
    // The check above compares with doneMessage's own result and would pass even if that text left
    // the path out; this one makes sure the user sees where the file went.
    QVERIFY(messages.shown.first().contains(QDir::toNativeSeparators(dir.filePath(file))));
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    const QString content = readBack(dir.filePath(file));
    // The whole content goes into the failure text, so a missing word can be judged without the
    // file, which is deleted with the temporary folder.
    for (const QString& c : contains) QVERIFY2(content.contains(c), qPrintable(c + QStringLiteral(" in:\n") + content));
}

void TestExport::dialog_emptyFileRefused_andExtensionFollowsFormat()
{
    RecordedMessages messages;
    int reads = 0;
    ExportDialog dialog(
        [&] {
            ++reads;
            return GridExport{};
        },
        QStringLiteral("Kalemler"), messages);
    dialog.setRequest({ExportTable::Format::Xlsx, QStringLiteral("/tmp/liste.xlsx"), false});
    // The entry is found by the format stored as its data, so the order of the list does not
    // matter. Choosing it must change only the extension: /tmp/liste.xlsx becomes /tmp/liste.csv.
    dialog.cmb_format->setCurrentIndex(dialog.cmb_format->findData(static_cast<int>(ExportTable::Format::Csv)));
    QCOMPARE(dialog.edt_dosya->text(), QStringLiteral("/tmp/liste.csv"));
    // Blanks alone count as no file name.
    dialog.edt_dosya->setText(QStringLiteral("  "));
    QVERIFY(!dialog.btn_aktarClick());
    QCOMPARE(messages.shown, QStringList{ExportDialog::kEmptyPath});
    // The refusal comes before the rows are fetched, so a missing name costs no read.
    QCOMPARE(reads, 0);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));

    // A folder that is not there: the writer's error, and the dialog stays.
    messages.shown.clear();
    // The test relies on this folder not existing. The earlier message was cleared so that the
    // count of one below belongs to this attempt alone.
    dialog.setRequest({ExportTable::Format::Csv, QStringLiteral("/klasör/yok/liste.csv"), false});
    QVERIFY(!dialog.btn_aktarClick());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.last().contains(QStringLiteral("/klasör/yok/liste.csv")), qPrintable(messages.last()));
}

void TestExport::oneClickWorkbook_opensOnlyTheFileItWrote()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeItems(t.db());
    auto ds = openItems(t.db());
    RecordedMessages messages;
    QStringList opened;
    // This function takes the place of the desktop: it records the path it is given and answers
    // true, meaning the file was opened.
    ExportWorkbook workbook(messages, [&](const QString& path) {
        opened << path;
        return true;
    });
    const QString first = workbook.open(ExportTable::fromDataset(*ds), QStringLiteral("Kalemler"));
    const QString second = workbook.open(ExportTable::fromDataset(*ds), QStringLiteral("Kalemler"));
    QCOMPARE(opened, (QStringList{first, second}));
    QVERIFY(first != second);  // a new workbook each time
    QVERIFY(messages.shown.isEmpty());
    for (const QString& path : opened) {
        QVERIFY(path.endsWith(QLatin1String(".xlsx")));
        // Both sides go through QFileInfo so that they are compared as absolute paths of the same
        // form.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        const QStringList rows = sheetRows(path);
        // One header line and the three ABC rows.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(1), QStringLiteral("2 A=s:Satış faturası B=s:A C=n:1234.5 D=n:45352"));
        // These files lie directly in the system's temporary folder and no QTemporaryDir clears
        // them, so the test deletes them itself.
        QFile::remove(path);
    }

    // Nothing on the desktop opens it: the user is told, nothing is claimed.
    ExportWorkbook unopened(messages, [](const QString&) { return false; });
    const QString none = unopened.open(ExportTable::fromDataset(*ds));
    // An empty path tells the caller that nothing was opened, even though the workbook was
    // written.
    QVERIFY(none.isEmpty());
    QCOMPARE(messages.shown.size(), 1);
    const QString prefix = QStringLiteral("Excel dosyası açılamadı: ");
    QVERIFY2(messages.last().startsWith(prefix), qPrintable(messages.last()));
    // The file stays where the message says, for the user to open by hand.
    const QString kept = QDir::fromNativeSeparators(messages.last().mid(prefix.size()));
    QCOMPARE(sheetRows(kept).size(), 4);
    QFile::remove(kept);
}

void TestExport::windowCommands_gatedByVeriver_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("veriver");
    // Two commands by three values give six cases. The empty value stands for a right that is
    // neither E nor H and must be refused just like H.
    for (const QString& c : {QStringLiteral("Excele Aktar"), ExportDialog::kCaption}) {
        QTest::newRow(qPrintable(c + QStringLiteral(", VERIVER E"))) << c << "E";
        QTest::newRow(qPrintable(c + QStringLiteral(", VERIVER H"))) << c << "H";
        QTest::newRow(qPrintable(c + QStringLiteral(", VERIVER empty"))) << c << "";
    }
}

void TestExport::windowCommands_gatedByVeriver()
{
    QFETCH(QString, command);
    QFETCH(QString, veriver);
    TestDatabase t;
    makeItems(t.db());
    // The right is stored before the session and the window are made, so both start with it in
    // place.
    grantKalem(t.db(), veriver);
    shell::Session session{t.db(), abcContext()};
    RecordedMessages messages;
    KalemWindow window(session, messages);
    window.FormShow();

    const bool workbook = command == QLatin1String("Excele Aktar");
    QTemporaryDir dir;
    const QString out = dir.filePath(workbook ? QStringLiteral("kalem.xlsx") : QStringLiteral("kalem.csv"));
    // Whatever window the command opens is answered as a user would: the file is named and the export confirmed.
    QString opened;
    // Queued before the trigger because a modal window keeps trigger() from returning until it
    // closes; the timer fires inside that window's event loop. Without it the test would hang. The
    // window as context drops the call if the window is gone first.
    QTimer::singleShot(0, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // Recorded before the window is answered, so the test can tell which kind appeared. The
        // name includes the namespace, hence "nor::ExportDialog" below.
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            test::answerFileDialog(files, out);  // the file dialog's own accept takes the typed name
        } else if (auto* dialog = qobject_cast<ExportDialog*>(modal)) {
            dialog->setRequest({ExportTable::Format::Csv, out, false});
            dialog->btn_aktarClick();
        } else {
            // An unexpected window is closed so that trigger() can return; its recorded name then
            // fails the comparison below.
            modal->close();
        }
    });
    QAction* action = commandOf(window, command);
    QVERIFY(action);
    action->trigger();
    QCoreApplication::processEvents();  // a refused command opened nothing; the answer finds no window

    // Only E lets the export through. Otherwise no window opens, the refusal is the single message
    // and no file is left.
    if (veriver != QLatin1String("E")) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(messages.shown, QStringList{shell::refusal::kNotAuthorised});
        QVERIFY(!QFile::exists(out));
        return;
    }
    QCOMPARE(opened, workbook ? QStringLiteral("QFileDialog") : QStringLiteral("nor::ExportDialog"));
    QCOMPARE(messages.shown, QStringList{ExportDialog::doneMessage(out)});
    // The window's own rows, under its grid's captions, and no other company's.
    if (workbook) {
        // Four lines are the header and the ABC rows; a fifth would mean that the XYZ row got in.
        // The window sets no captions, so the headings come from the field names.
        QCOMPARE(sheetRows(out), (QStringList{QStringLiteral("1 A=s:Ad B=s:Grup C=s:Tutar D=s:Tarih"),
                                              QStringLiteral("2 A=s:Satış faturası B=s:A C=n:1234.5 D=n:45352"),
                                              QStringLiteral("3 A=s:Tahsilat; nakit B=s:A C=n:10.25 D=n:45353"),
                                              QStringLiteral("4 A=s:İade B=s:B C=n:-99 D=n:45354")}));
    } else {
        QString text = readText(out);
        // Removes the byte order mark if decoding left it in; otherwise it would stick to "Ad" and
        // spoil the first line's comparison.
        text.remove(QChar(0xFEFF));
        QCOMPARE(
            text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("Ad;Grup;Tutar;Tarih"), QStringLiteral("Satış faturası;A;1.234,50;01.03.2024"),
                         QStringLiteral("\"Tahsilat; nakit\";A;10,25;02.03.2024"),
                         QStringLiteral("İade;B;-99,00;03.03.2024")}));
    }
}

}  // namespace tst_export

NORELSA_TEST_MAIN(tst_export, TestExport)

#include "tst_export.moc"
