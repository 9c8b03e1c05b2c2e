// The spreadsheet reader over workbooks written here with libzip, the
// general import's rules over it, and the invoice line import.

#include "cp1254.h"
#include "database.h"
#include "invoicelineimport.h"
#include "query.h"
#include "sheetimport.h"
#include "sheetreader.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

namespace tst_sheetreader {

using namespace nor;
using namespace nor::invoicing;

namespace {

// Writes an .xlsx package from its parts (name → XML text).
void writeXlsx(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    int error = 0;
    // ZIP_TRUNCATE empties an archive already at this path, so a second write never mixes with
    // entries left from the first.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(z);
    QList<QByteArray> keep;  // libzip reads the buffers at close
    for (const auto& [name, data] : parts) {
        // The list shares the part's bytes, and growing it moves only the QByteArray handles.
        // Pointers handed to earlier sources therefore stay valid until the close.
        keep << data;
        // The final 0 leaves the buffer with its owner: libzip will not free it, so `keep` has to
        // outlive zip_close.
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        QVERIFY(src);
        // Once the add succeeds the archive owns the source, so it is not freed here. The call
        // returns the entry's index, or -1 on failure, hence the test for >= 0.
        QVERIFY(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    // Nothing reaches the disk before this call: libzip compresses and writes the queued entries
    // while closing. A failure with any part therefore shows up here.
    QCOMPARE(zip_close(z), 0);
}

// Wraps ready-made row elements in the smallest worksheet. `rows` goes in unescaped, so callers
// must pass well-formed XML in UTF-8.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// Builds the table that cells of type "s" point into by zero-based position. The rich-text item
// always comes after the given items, so its index equals items.size(): with one string given it
// is 1.
QByteArray sharedStrings(const QStringList& items)
{
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // The text is not escaped, so an item holding & or < would break the XML.
    for (const QString& s : items) out += "<si><t>" + s.toUtf8() + "</t></si>";
    // A rich-text item: runs joined.
    out += "<si><r><t>Çift </t></r><r><t>Parça</t></r></si>";
    return out + "</sst>";
}

// A workbook whose first sheet is "data.xml", found through the workbook's relations.
QString workbookWithSheet(const QTemporaryDir& dir, const QByteArray& rows, const QStringList& strings)
{
    // The name is fixed, so a second workbook in the same directory replaces the first. The file
    // lives only as long as the caller's QTemporaryDir.
    const QString path = dir.filePath(QStringLiteral("satirlar.xlsx"));
    // The first sheet, Sayfa1, points to rId7 and so to data.xml, while the relation listed first
    // leads to sheet1.xml. A reader that guessed the usual file name, or took the first relation,
    // would get the decoy value 99 instead of the test's rows.
    writeXlsx(path,
              {{QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
               {QStringLiteral("xl/workbook.xml"),
                "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                "<sheet name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Sayfa2\" sheetId=\"2\" "
                "r:id=\"rId8\"/></sheets></workbook>"},
               {QStringLiteral("xl/_rels/workbook.xml.rels"),
                "<?xml version=\"1.0\"?><Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId8\" Target=\"worksheets/sheet1.xml\" Type=\"ws\"/>"
                "<Relationship Id=\"rId7\" Target=\"worksheets/data.xml\" Type=\"ws\"/></Relationships>"},
               {QStringLiteral("xl/sharedStrings.xml"), sharedStrings(strings)},
               {QStringLiteral("xl/worksheets/data.xml"), sheetXml(rows)},
               {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml("<row r=\"1\"><c r=\"A1\"><v>99</v></c></row>")}});
    return path;
}

// One import row: company cell filled, stock code, name, brand, price and the rest as given.
QByteArray importRow(int r, const QByteArray& first, const QByteArray& code, const QByteArray& price,
                     const QByteArray& quantity = "7")
{
    // The row number is written into the row and into every cell reference, so a caller can leave
    // a gap by skipping a number. The columns filled are A, F, G, I, J, P, U and Y, which are
    // indexes 0, 5, 6, 8, 9, 15, 20 and 24 once read.
    const QByteArray n = QByteArray::number(r);
    QByteArray out = "<row r=\"" + n + "\">";
    // An empty `first` leaves the cell out of the XML altogether, which is how a real sheet stores
    // a blank, instead of writing a cell with empty text.
    if (!first.isEmpty()) out += "<c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + first + "</t></is></c>";
    out += "<c r=\"F" + n + "\" t=\"inlineStr\"><is><t>" + code + "</t></is></c>";
    out += "<c r=\"G" + n + "\" t=\"str\"><v>Ürün " + code + "</v></c>";
    // The default quantity of 7 differs from the 1 that the import test expects, so a quantity
    // taken from the sheet would be noticed.
    out += "<c r=\"I" + n + "\"><v>" + quantity + "</v></c>";
    out += "<c r=\"J" + n + "\"><v>" + price + "</v></c>";
    out += "<c r=\"P" + n + "\"><v>18</v></c>";
    out += "<c r=\"U" + n + "\" t=\"inlineStr\"><is><t>TL</t></is></c>";
    // Column Y repeats the price of column J. It is the last column of the 25 the import test
    // fills, and its content must be a number or empty.
    out += "<c r=\"Y" + n + "\"><v>" + price + "</v></c>";
    return out + "</row>";
}

// The invoice header the imported lines belong to. The import test finds these values again on
// each line it checks: KAYITNO as FATURAKAYITNO, `user` as KULLANICI and `today` as
// DEGISTIRMETARIHI.
InvoiceLineImportTarget target()
{
    InvoiceLineImportTarget t;
    t.company = QStringLiteral("01");
    t.FATURANO = QStringLiteral("A-100");
    t.KAYITNO = 55;
    t.FATURATARIHI = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    t.CARIKOD = QStringLiteral("C1");
    t.user = QStringLiteral("AYSE");
    // One day after the invoice date, so a line stamped with FATURATARIHI instead of today's date
    // fails the check on DEGISTIRMETARIHI.
    t.today = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    t.FATURATURU = QStringLiteral("SATIŞ FATURASI");
    return t;
}

}  // namespace

// Qt Test finds the tests through the private slots and runs a slot once per row of the slot with
// the same name plus "_data". Renaming one of a pair without the other leaves the test without its
// rows. The class is declared in a .cpp, so the .moc include at the end is needed for its
// meta-object.
class TestSheetReader : public QObject {
    Q_OBJECT

private slots:
    void readsCellKinds_data();
    void readsCellKinds();
    void keepsEmptyRowsInPlaceAndStopsAtLimits();
    void missingFileIsAnError();
    void importSkipsRowsWithEmptyFirstCell();
    void importStopsAtCellThatIsNotANumber();
    void importReportsNothingWhenNoFileWasChosen_data();
    void importReportsNothingWhenNoFileWasChosen();
    void separatedValues_data();
    void separatedValues();
    void sheetImportReadsCellsAsTheirFieldType_data();
    void sheetImportReadsCellsAsTheirFieldType();
    void sheetImportWritesReadyRowsAllOrNothing();
};

// Each row names a zero-based position in the workbook that readsCellKinds writes, and the value
// expected there. The two functions have to change together: cell B2, for example, is row 1,
// column 1.
void TestSheetReader::readsCellKinds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("shared string") << 0 << 0 << QVariant(QStringLiteral("Şirket"));
    // Index 1 of the shared strings is the item made of two runs. The blank at the end of the
    // first run must survive the joining.
    QTest::newRow("rich shared string") << 0 << 1 << QVariant(QStringLiteral("Çift Parça"));
    QTest::newRow("inline string") << 0 << 2 << QVariant(QStringLiteral("İç metin"));
    QTest::newRow("number") << 1 << 0 << QVariant(12.75);
    // The cell carries both a formula and its stored result. The result is what counts; the
    // formula text "X" is not evaluated or returned.
    QTest::newRow("formula text") << 1 << 1 << QVariant(QStringLiteral("hesap"));
    QTest::newRow("boolean") << 1 << 2 << QVariant(true);
    // D2 does not occur in the XML, which jumps from C2 to AA2. The gap must come back as a null
    // value and not shift the later cells to the left.
    QTest::newRow("empty cell") << 1 << 3 << QVariant();
    // Column letters count in base 26 without a zero: AA is 1 × 26 + 1 = 27, hence index 26. The
    // reader must work from the cell reference, since AA2 is only the fourth cell written in its
    // row.
    QTest::newRow("column AA") << 1 << 26 << QVariant(5.0);
}

void TestSheetReader::readsCellKinds()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, expected);
    QTemporaryDir dir;
    const QString path =
        workbookWithSheet(dir,
                          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                          "<c r=\"C1\" t=\"inlineStr\"><is><t>İç metin</t></is></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>12.75</v></c><c r=\"B2\" t=\"str\"><f>X</f><v>hesap</v></c>"
                          "<c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"AA2\"><v>5</v></c></row>",
                          {QStringLiteral("Şirket")});
    const QList<QVariantList> rows = SheetReader::readFirstSheet(path, 1000, 30);
    QCOMPARE(rows.size(), 2);
    // Rows are padded with nulls to the column limit: row 1 has three cells in the file and still
    // comes back 30 wide. Callers can index any column below the limit without checking the size.
    QCOMPARE(rows.at(row).size(), 30);
    QCOMPARE(rows.at(row).at(column), expected);
}

void TestSheetReader::keepsEmptyRowsInPlaceAndStopsAtLimits()
{
    QTemporaryDir dir;
    const QString path = workbookWithSheet(dir,
                                           "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                           "<row r=\"4\"><c r=\"A4\"><v>4</v></c><c r=\"Z4\"><v>26</v></c></row>"
                                           "<row r=\"6\"><c r=\"A6\"><v>6</v></c></row>",
                                           {});
    // The limits are five rows and 25 columns. The sheet holds rows 1, 4 and 6 and a cell in
    // column Z, so one row and one cell fall outside.
    const QList<QVariantList> rows = SheetReader::readFirstSheet(path, 5, 25);
    // The list ends at the last row found within the limit, so there are four rows and not five.
    // Rows 2 and 3 are filled in as nulls, which keeps index + 1 equal to the sheet's row number.
    QCOMPARE(rows.size(), 4);  // row 6 lies past the limit
    QVERIFY(rows.at(1).at(0).isNull());
    QCOMPARE(rows.at(3).at(0), QVariant(4.0));
    QCOMPARE(rows.at(3).size(), 25);  // column 26 lies past the limit
}

// Two failures must give the same exception type: a path where nothing exists, and a file that is
// there but is not a zip archive.
void TestSheetReader::missingFileIsAnError()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(SheetReadError, SheetReader::readFirstSheet(dir.filePath(QStringLiteral("yok.xlsx"))));
    const QString notZip = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile f(notZip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    // Closing flushes the text to disk; the reader opens the file by its path and would otherwise
    // find it empty.
    f.close();
    QVERIFY_THROWS_EXCEPTION(SheetReadError, SheetReader::readFirstSheet(notZip));
}

// Row 3 has no company cell and row 4 is missing from the sheet. Both are passed over and the
// import goes on, so row 5 is still taken and three lines come out in sheet order.
void TestSheetReader::importSkipsRowsWithEmptyFirstCell()
{
    QTemporaryDir dir;
    const QString path = workbookWithSheet(dir,
                                           importRow(1, "X", "S1", "10") + importRow(2, "X", "S2", "12.5") +
                                               importRow(3, "", "S3", "9") + importRow(5, "X", "1001", "3"),
                                           {});
    const InvoiceLineImport result = importInvoiceLines(path, target());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // The status is compared to the letter, including the blank at each end.
    QCOMPARE(result.status, QStringLiteral(" Excel den Veri Alma İşlemi Başarı ile Tamamlandı "));
    QCOMPARE(result.lines.size(), 3);
    QStringList codes;
    for (const InvoiceLine& l : result.lines) codes << l.STOKKODU;
    QCOMPARE(codes, (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("1001")}));
    // The second line, S2, stands for the rest: its price of 12.5 differs from its neighbours' 10
    // and 3, so a mix-up between rows would show.
    const InvoiceLine& l = result.lines.at(1);
    QCOMPARE(l.SIRKETKODU, QStringLiteral("01"));
    QCOMPARE(l.FATURANO, QStringLiteral("A-100"));
    QCOMPARE(l.FATURAKAYITNO, 55.0);
    QCOMPARE(l.CARIKOD, QStringLiteral("C1"));
    QCOMPARE(l.STOKADI, QStringLiteral("Ürün S2"));
    QCOMPARE(l.MIKTAR, 1.0);  // whatever the sheet says
    QCOMPARE(l.BIRIMFIYATI, 12.5);
    // The quantity is 1, so the amount equals the unit price. With the sheet's quantity it would
    // be 7 × 12.5 = 87.5.
    QCOMPARE(l.TUTAR, 12.5);
    QCOMPARE(l.KDVORANI, 18.0);
    QCOMPARE(l.PARABIRIMI, QStringLiteral("TL"));
    QCOMPARE(l.KULLANICI, QStringLiteral("AYSE"));
    QCOMPARE(l.FATURATURU, QStringLiteral("SATIŞ FATURASI"));
    QCOMPARE(l.DEGISTIRMETARIHI.date(), QDate(2026, 3, 15));
}

void TestSheetReader::importStopsAtCellThatIsNotANumber()
{
    // The rows are built in memory, without a workbook, as 25 null cells each, so the highest
    // index is 24. Only the cells the case needs are filled; numeric cells left null must not
    // count as errors.
    QList<QVariantList> rows(3, QVariantList(25));
    for (int r = 0; r < 3; ++r) {
        // Without a filled first cell the row would be skipped before its numbers are looked at.
        rows[r][0] = QStringLiteral("X");
        rows[r][5] = QStringLiteral("S%1").arg(r + 1);
        rows[r][9] = QStringLiteral("4,5");  // Turkish decimals are read
    }
    // Only the second row is bad. The third is sound but must not be imported, because the import
    // stops at the first bad cell instead of skipping the row.
    rows[1][24] = QStringLiteral("on iki");
    const InvoiceLineImport result = invoiceLinesFromRows(rows, target());
    // The line read before the stop is kept and returned together with the error, so a caller has
    // to look at `error` and not just at whether there are lines.
    QCOMPARE(result.lines.size(), 1);
    QCOMPARE(result.lines.at(0).BIRIMFIYATI, 4.5);
    QVERIFY(result.error.contains(QStringLiteral("on iki")));
    QVERIFY(result.status.isEmpty());
}

void TestSheetReader::importReportsNothingWhenNoFileWasChosen_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("  ");
}

// A path that is empty or only blanks means no file was chosen. That is neither a success nor a
// failure, so lines, error and status all stay empty, unlike a path to a missing file, where the
// reader throws.
void TestSheetReader::importReportsNothingWhenNoFileWasChosen()
{
    QFETCH(QString, path);
    const InvoiceLineImport result = importInvoiceLines(path, target());
    QVERIFY(result.lines.isEmpty());
    QVERIFY(result.error.isEmpty());
    QVERIFY(result.status.isEmpty());
}

void TestSheetReader::separatedValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");  // rows, cells joined by "|", <n> for an empty cell
    // Inside quotes a semicolon is text and a doubled quote stands for one quote. The closing \r\n
    // ends the last row without adding an empty one, and a field with nothing in it is null, not
    // an empty string.
    QTest::newRow("semicolons, quoted separator and quote")
        << QByteArray("Kod;Ad\r\n100;\"KASA; \"\"MERKEZ\"\"\"\r\n;boş\r\n")
        << QStringList{QStringLiteral("Kod|Ad"), QStringLiteral("100|KASA; \"MERKEZ\""), QStringLiteral("<n>|boş")};
    // The tab is the separator here, so the comma in "b,c" stays part of the cell. The last row
    // has no line end and must still be read.
    QTest::newRow("tabs") << QByteArray("a\tb,c\n1\t2") << QStringList{QStringLiteral("a|b,c"), QStringLiteral("1|2")};
    // The three mark bytes must not end up in the first cell. The literal is split in two because
    // "a" is a hex digit: written together, \xBF would take it into the escape.
    QTest::newRow("commas with a byte-order mark") << QByteArray(
                                                          "\xEF\xBB\xBF"
                                                          "a,b\n")
                                                   << QStringList{QStringLiteral("a|b")};
    // These bytes are not valid UTF-8 and nothing in the file names its encoding, so the reader
    // has to tell the code page from the content.
    QTest::newRow("Turkish code page") << cp1254::encode(QStringLiteral("Şİ;ğı\n"))
                                       << QStringList{QStringLiteral("Şİ|ğı")};
}

void TestSheetReader::separatedValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("satirlar.csv"));
    QFile f(path);
    // Opened without QIODevice::Text, so the line ends reach the file exactly as the data row
    // gives them on every platform.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QStringList rows;
    for (const QVariantList& row : SheetReader::readFile(path)) {
        QStringList cells;
        // A null cell gets a visible mark of its own; toString() alone would make it look the same
        // as an empty string.
        for (const QVariant& c : row) cells << (c.isNull() ? QStringLiteral("<n>") : c.toString());
        rows << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(rows, expected);
}

void TestSheetReader::sheetImportReadsCellsAsTheirFieldType_data()
{
    using Type = SheetImportField::Type;
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("problem");
    const auto t = [](Type x) { return static_cast<int>(x); };
    QTest::newRow("text") << t(Type::Text) << QVariant(QStringLiteral(" KASA ")) << QVariant(QStringLiteral("KASA"))
                          << QString();
    // The word "Null" as cell text counts as an empty cell: the value is null and no problem is
    // reported.
    QTest::newRow("Null is empty") << t(Type::Text) << QVariant(QStringLiteral("Null")) << QVariant() << QString();
    // Workbook numbers arrive as doubles, so a code typed as 100 must become "100", with no
    // decimals.
    QTest::newRow("whole number as text")
        << t(Type::Text) << QVariant(100.0) << QVariant(QStringLiteral("100")) << QString();
    // The field under test has a length of 5, and this text has six characters. The problem text
    // starts with the field's caption and ends with the offending cell.
    QTest::newRow("text too long is refused, not cut")
        << t(Type::Text) << QVariant(QStringLiteral("123456")) << QVariant()
        << QStringLiteral("Alan En Fazla 5 Karakter Olabilir: 123456");
    QTest::newRow("Turkish number") << t(Type::Number) << QVariant(QStringLiteral("1.234,50")) << QVariant(1234.5)
                                    << QString();
    QTest::newRow("workbook number") << t(Type::Number) << QVariant(12.75) << QVariant(12.75) << QString();
    QTest::newRow("no number") << t(Type::Number) << QVariant(QStringLiteral("on iki")) << QVariant()
                               << QStringLiteral("Alan Sayı Değil: on iki");
    QTest::newRow("empty number") << t(Type::Number) << QVariant() << QVariant() << QString();
    // A workbook keeps a day as a count of days; 45000 is 15 March 2023, counted from 30 December
    // 1899.
    QTest::newRow("workbook day") << t(Type::Date) << QVariant(45000.0) << QVariant(QDate(2023, 3, 15)) << QString();
    QTest::newRow("dotted day") << t(Type::Date) << QVariant(QStringLiteral("5.1.2024")) << QVariant(QDate(2024, 1, 5))
                                << QString();
    QTest::newRow("two-digit year") << t(Type::Date) << QVariant(QStringLiteral("5/1/24"))
                                    << QVariant(QDate(2024, 1, 5)) << QString();
    // Two-digit years go to one century or the other: 24 becomes 2024 above, while 50 becomes
    // 1950.
    QTest::newRow("two-digit year of the last century")
        << t(Type::Date) << QVariant(QStringLiteral("5.1.50")) << QVariant(QDate(1950, 1, 5)) << QString();
    QTest::newRow("ISO day") << t(Type::Date) << QVariant(QStringLiteral("2024-01-05")) << QVariant(QDate(2024, 1, 5))
                             << QString();
    // February has no 31st day; the date is refused and not carried over into March.
    QTest::newRow("no day") << t(Type::Date) << QVariant(QStringLiteral("31.02.2024")) << QVariant()
                            << QStringLiteral("Alan Tarih Değil: 31.02.2024");
    QTest::newRow("True") << t(Type::YesNo) << QVariant(QStringLiteral("True")) << QVariant(QStringLiteral("E"))
                          << QString();
    QTest::newRow("workbook false") << t(Type::YesNo) << QVariant(false) << QVariant(QStringLiteral("H")) << QString();
    // Only the forms the import knows are turned into E or H. "Evet" is refused although it begins
    // with E.
    QTest::newRow("neither") << t(Type::YesNo) << QVariant(QStringLiteral("Evet")) << QVariant()
                             << QStringLiteral("Alan E ya da H Olmalı: Evet");
}

void TestSheetReader::sheetImportReadsCellsAsTheirFieldType()
{
    QFETCH(int, type);
    QFETCH(QVariant, cell);
    QFETCH(QVariant, value);
    QFETCH(QString, problem);
    SheetImport import(
        {{QStringLiteral("KOD"), QStringLiteral("Kod")},
         {QStringLiteral("ALAN"), QStringLiteral("Alan"), static_cast<SheetImportField::Type>(type), 5}});
    // The header names the fields by caption and by column, in another order and letter case.
    const QList<QVariantList> cells{{QStringLiteral("alan"), QStringLiteral("KOD")}, {cell, QStringLiteral("K1")}};
    const SheetImportMapping m = import.guessMapping(cells.first());
    // `sources` maps a field's column name to the index of the sheet column that feeds it. The
    // header has the two fields in reverse order, so KOD comes from 1 and ALAN from 0.
    QCOMPARE(m.sources.value(QStringLiteral("KOD")), 1);
    QCOMPARE(m.sources.value(QStringLiteral("ALAN")), 0);
    const QList<SheetImportRow> rows = import.convert(cells, m);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().line, 2);
    QCOMPARE(rows.first().problem, problem);
    if (problem.isEmpty()) QCOMPARE(rows.first().values.value(QStringLiteral("ALAN")), value);
}

void TestSheetReader::sheetImportWritesReadyRowsAllOrNothing()
{
    test::TestDatabase t(test::TestDatabase::Kind::Empty);
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("create table KARTLAR (KOD varchar(5) not null, AD varchar(20))"));
    // Firebird lets a new table be used only after the statement that created it is committed, so
    // this has to come before the first insert.
    tr.commitWrites();
    SheetImport sheet({{QStringLiteral("KOD"), QStringLiteral("Kod"), SheetImportField::Type::Text, 5},
                       {QStringLiteral("AD"), QStringLiteral("Ad")}});
    // A value of this column that occurs again in the file makes the later row a refused one; the
    // first occurrence stays valid.
    sheet.uniqueColumn = QStringLiteral("KOD");
    // Returns the problem text of a row, or an empty string when the row is fine. The results are
    // already visible after convert(), before anything is written.
    sheet.check = [](const QVariantHash& v) {
        return v.value(QStringLiteral("KOD")).isNull() ? QStringLiteral("Kod Boş Olamaz") : QString();
    };
    sheet.write = [&](const QVariantHash& v) {
        Query::exec(db, tr, QStringLiteral("insert into kartlar (kod, ad) values (:k, :a)"),
                    {{QStringLiteral("k"), v.value(QStringLiteral("KOD"))},
                     {QStringLiteral("a"), v.value(QStringLiteral("AD"))}});
    };
    const QList<QVariantList> cells{{QStringLiteral("Kod"), QStringLiteral("Ad")},
                                    {QStringLiteral("A1"), QStringLiteral("Bir")},
                                    {QVariant(), QVariant()},  // an empty row is passed by
                                    {QVariant(), QStringLiteral("Kodsuz")},
                                    {QStringLiteral("A1"), QStringLiteral("Yine")},
                                    {QStringLiteral("A2"), QStringLiteral("İki")}};
    QList<SheetImportRow> rows = sheet.convert(cells, sheet.guessMapping(cells.first()));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(1).problem, QStringLiteral("Kod Boş Olamaz"));
    QCOMPARE(rows.at(2).problem, QStringLiteral("Dosyada Tekrar Eden Kod: A1"));
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("error.log"));
    // A row the database refuses halfway rolls every row back.
    SheetImportRow broken = rows.at(3);
    // The value is changed after convert(), so the import's own checks do not see it. Thirty
    // characters do not fit AD's varchar(20), and the refusal comes from the database itself.
    broken.values.insert(QStringLiteral("AD"), QString(30, QLatin1Char('x')));
    QList<SheetImportRow> failing = rows;
    failing[3] = broken;
    const SheetImportOutcome failed = sheet.run(tr, failing, log);
    QCOMPARE(failed.written, 0);
    QVERIFY2(failed.error.startsWith(QStringLiteral("Satır 6: ")), qPrintable(failed.error));
    QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select count(*) from kartlar")), QStringList{QStringLiteral("0")});
    // The ready rows are written; the refused ones are named and logged.
    QFile::remove(log);
    // `rows` still holds the good values, since the broken row went into a copy. With the log
    // removed first, the comparison at the end sees only this run's entries.
    const SheetImportOutcome done = sheet.run(tr, rows, log);
    QVERIFY(done.error.isEmpty());
    QCOMPARE(done.written, 2);
    QCOMPARE(done.refused, (QStringList{QStringLiteral("Satır 4: Kod Boş Olamaz"),
                                        QStringLiteral("Satır 5: Dosyada Tekrar Eden Kod: A1")}));
    QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select kod, ad from kartlar order by kod")),
             (QStringList{QStringLiteral("A1|Bir"), QStringLiteral("A2|İki")}));
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The log holds one refusal per line in UTF-8, in the same words as `refused`, with a line end
    // after the last one too.
    QCOMPARE(QString::fromUtf8(f.readAll()), done.refused.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

}  // namespace tst_sheetreader

NORELSA_TEST_MAIN(tst_sheetreader, TestSheetReader)

#include "tst_sheetreader.moc"
