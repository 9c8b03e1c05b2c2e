// The spreadsheet reader over workbooks written here with libzip, and the
// invoice line import built on it.

#include "invoicelineimport.h"
#include "sheetreader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using namespace nor;
using namespace nor::invoicing;

namespace {

// Writes an .xlsx package from its parts (name → XML text).
void writeXlsx(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(z);
    QList<QByteArray> keep;  // libzip reads the buffers at close
    for (const auto& [name, data] : parts) {
        keep << data;
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        QVERIFY(src);
        QVERIFY(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    QCOMPARE(zip_close(z), 0);
}

QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

QByteArray sharedStrings(const QStringList& items)
{
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString& s : items) out += "<si><t>" + s.toUtf8() + "</t></si>";
    // A rich-text item: runs joined.
    out += "<si><r><t>Çift </t></r><r><t>Parça</t></r></si>";
    return out + "</sst>";
}

// A workbook whose first sheet is "data.xml", found through the workbook's relations.
QString workbookWithSheet(const QTemporaryDir& dir, const QByteArray& rows, const QStringList& strings)
{
    const QString path = dir.filePath(QStringLiteral("satirlar.xlsx"));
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
    const QByteArray n = QByteArray::number(r);
    QByteArray out = "<row r=\"" + n + "\">";
    if (!first.isEmpty()) out += "<c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + first + "</t></is></c>";
    out += "<c r=\"F" + n + "\" t=\"inlineStr\"><is><t>" + code + "</t></is></c>";
    out += "<c r=\"G" + n + "\" t=\"str\"><v>Ürün " + code + "</v></c>";
    out += "<c r=\"I" + n + "\"><v>" + quantity + "</v></c>";
    out += "<c r=\"J" + n + "\"><v>" + price + "</v></c>";
    out += "<c r=\"P" + n + "\"><v>18</v></c>";
    out += "<c r=\"U" + n + "\" t=\"inlineStr\"><is><t>TL</t></is></c>";
    out += "<c r=\"Y" + n + "\"><v>" + price + "</v></c>";
    return out + "</row>";
}

InvoiceLineImportTarget target()
{
    InvoiceLineImportTarget t;
    t.company = QStringLiteral("01");
    t.FATURANO = QStringLiteral("A-100");
    t.KAYITNO = 55;
    t.FATURATARIHI = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    t.CARIKOD = QStringLiteral("C1");
    t.user = QStringLiteral("AYSE");
    t.today = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    t.FATURATURU = QStringLiteral("SATIŞ FATURASI");
    return t;
}

}  // namespace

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
};

void TestSheetReader::readsCellKinds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("shared string") << 0 << 0 << QVariant(QStringLiteral("Şirket"));
    QTest::newRow("rich shared string") << 0 << 1 << QVariant(QStringLiteral("Çift Parça"));
    QTest::newRow("inline string") << 0 << 2 << QVariant(QStringLiteral("İç metin"));
    QTest::newRow("number") << 1 << 0 << QVariant(12.75);
    QTest::newRow("formula text") << 1 << 1 << QVariant(QStringLiteral("hesap"));
    QTest::newRow("boolean") << 1 << 2 << QVariant(true);
    QTest::newRow("empty cell") << 1 << 3 << QVariant();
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
    const QList<QVariantList> rows = SheetReader::readFirstSheet(path, 5, 25);
    QCOMPARE(rows.size(), 4);  // row 6 lies past the limit
    QVERIFY(rows.at(1).at(0).isNull());
    QCOMPARE(rows.at(3).at(0), QVariant(4.0));
    QCOMPARE(rows.at(3).size(), 25);  // column 26 lies past the limit
}

void TestSheetReader::missingFileIsAnError()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(SheetReadError, SheetReader::readFirstSheet(dir.filePath(QStringLiteral("yok.xlsx"))));
    const QString notZip = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile f(notZip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    QVERIFY_THROWS_EXCEPTION(SheetReadError, SheetReader::readFirstSheet(notZip));
}

void TestSheetReader::importSkipsRowsWithEmptyFirstCell()
{
    QTemporaryDir dir;
    const QString path = workbookWithSheet(dir,
                                           importRow(1, "X", "S1", "10") + importRow(2, "X", "S2", "12.5") +
                                               importRow(3, "", "S3", "9") + importRow(5, "X", "1001", "3"),
                                           {});
    const InvoiceLineImport result = importInvoiceLines(path, target());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.status, QStringLiteral(" Excel den Veri Alma İşlemi Başarı ile Tamamlandı "));
    QCOMPARE(result.lines.size(), 3);
    QStringList codes;
    for (const InvoiceLine& l : result.lines) codes << l.STOKKODU;
    QCOMPARE(codes, (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("1001")}));
    const InvoiceLine& l = result.lines.at(1);
    QCOMPARE(l.SIRKETKODU, QStringLiteral("01"));
    QCOMPARE(l.FATURANO, QStringLiteral("A-100"));
    QCOMPARE(l.FATURAKAYITNO, 55.0);
    QCOMPARE(l.CARIKOD, QStringLiteral("C1"));
    QCOMPARE(l.STOKADI, QStringLiteral("Ürün S2"));
    QCOMPARE(l.MIKTAR, 1.0);  // whatever the sheet says
    QCOMPARE(l.BIRIMFIYATI, 12.5);
    QCOMPARE(l.TUTAR, 12.5);
    QCOMPARE(l.KDVORANI, 18.0);
    QCOMPARE(l.PARABIRIMI, QStringLiteral("TL"));
    QCOMPARE(l.KULLANICI, QStringLiteral("AYSE"));
    QCOMPARE(l.FATURATURU, QStringLiteral("SATIŞ FATURASI"));
    QCOMPARE(l.DEGISTIRMETARIHI.date(), QDate(2026, 3, 15));
}

void TestSheetReader::importStopsAtCellThatIsNotANumber()
{
    QList<QVariantList> rows(3, QVariantList(25));
    for (int r = 0; r < 3; ++r) {
        rows[r][0] = QStringLiteral("X");
        rows[r][5] = QStringLiteral("S%1").arg(r + 1);
        rows[r][9] = QStringLiteral("4,5");  // Turkish decimals are read
    }
    rows[1][24] = QStringLiteral("on iki");
    const InvoiceLineImport result = invoiceLinesFromRows(rows, target());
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

void TestSheetReader::importReportsNothingWhenNoFileWasChosen()
{
    QFETCH(QString, path);
    const InvoiceLineImport result = importInvoiceLines(path, target());
    QVERIFY(result.lines.isEmpty());
    QVERIFY(result.error.isEmpty());
    QVERIFY(result.status.isEmpty());
}

QTEST_MAIN(TestSheetReader)
#include "tst_sheetreader.moc"
