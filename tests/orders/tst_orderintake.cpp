// The order-intake list over a Paradox table that pxlib's own writer makes
// in a temporary folder: the table as read, the list's criteria, and the
// window as the account card opens it (picture, export, and no edit ever
// reaching the table).

#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderintake.h"
#include "paradoxtable.h"
#include "programwindows.h"
#include "reportdefinition.h"
#include "requests/orderrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sheetreader.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_sipariskabulrapor.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <vector>

namespace tst_orderintake {

using namespace nor;
using namespace nor::orders;
using nor::test::TestDatabase;

namespace {

/// The table's fields as the intake program created them.
struct FieldDef {
    // These names are the keys a Row is looked up by, so a misspelt key in a test row is not
    // reported: the field is written as null.
    const char* name;
    char type;
    // Bytes for a text field (pxfAlpha), and the fixed storage size for the other types: 4 for the
    // dates and the key, 8 for the numbers.
    int length;
};
// The order is part of the fixture. table_readsTheTableAsTyped addresses columns by position: 2 is
// Carikodu, 4 Etiketadi, 8 Siparismiktari, 12 Siparistarihi, 13 Imalattarihi and 15 Fiyat. A field
// put in before these shifts those numbers.
const std::vector<FieldDef> kFields{
    {"Kayitno", pxfAutoInc, 4},    {"Islemtarihi", pxfDate, 4},     {"Carikodu", pxfAlpha, 15},
    {"Cariunvan", pxfAlpha, 40},   {"Etiketadi", pxfAlpha, 40},     {"Etiketcinsi", pxfAlpha, 40},
    {"Etiketen", pxfNumber, 8},    {"Etiketboy", pxfNumber, 8},     {"Siparismiktari", pxfNumber, 8},
    {"Siparisalan", pxfAlpha, 20}, {"Siparisiveren", pxfAlpha, 20}, {"Siparisno", pxfAlpha, 15},
    {"Siparistarihi", pxfDate, 4}, {"Imalattarihi", pxfDate, 4},    {"Teslimtarihi", pxfDate, 4},
    {"Fiyat", pxfNumber, 8},       {"Odemesekli", pxfAlpha, 20},    {"Aciklama", pxfAlpha, 255},
    {"Orderno", pxfAlpha, 15},     {"Resimno", pxfAlpha, 15},       {"Sirketkodu", pxfAlpha, 10}};

/// A row by field name; fields left out are empty.
using Row = QVariantHash;

/// Writes a Paradox table with pxlib's writer, texts in the Turkish code page as the table declares.
void writeTable(const QString& path, const QList<Row>& rows)
{
    // QVERIFY and QCOMPARE return from the function they stand in, so a failure in this helper is
    // recorded and the helper left, while control goes back to the calling test.
    pxdoc_t* doc = PX_new();
    QVERIFY(doc);
    // The array and the names come from the document's own allocator and are not freed here;
    // PX_create_file hands them over to the document.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, kFields.size() * sizeof(pxfield_t), "fields"));
    for (size_t i = 0; i < kFields.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, kFields[i].name);
        fields[i].px_ftype = kFields[i].type;
        fields[i].px_flen = kFields[i].length;
        // The decimal count matters to BCD fields, and kFields has none.
        fields[i].px_fdc = 0;
    }
    // The table is created without a primary index, so Kayitno is an ordinary column value here
    // and the rows need no key order.
    QCOMPARE(PX_create_file(doc, fields, static_cast<int>(kFields.size()), QFile::encodeName(path).constData(),
                            pxfFileTypNonIndexDB),
             0);
    // Sets the code page in the table to the one cp1254::encode uses below. If the two differ, a
    // reader that follows the declared page gets wrong Turkish letters.
    QCOMPARE(PX_set_value(doc, "codepage", 1254), 0);
    for (const Row& row : rows) {
        // Owns the encoded bytes of one row. The text values hold bare pointers into it, so it has
        // to live until PX_insert_record has taken the row.
        std::vector<QByteArray> texts;
        texts.reserve(kFields.size());
        std::vector<pxval_t*> values(kFields.size());
        for (size_t i = 0; i < kFields.size(); ++i) {
            const QVariant v = row.value(QString::fromLatin1(kFields[i].name));
            const char type = kFields[i].type;
            // PX_make_date allocates the value and turns the calendar date into Paradox's day
            // number. A missing date goes on to the general branch below, where it is written as a
            // null of date type.
            if (type == pxfDate && !v.isNull()) {
                const QDate d = v.toDate();
                values[i] = PX_make_date(doc, d.year(), d.month(), d.day());
                continue;
            }
            MAKE_PXVAL(doc, values[i]);
            values[i]->type = type;
            // The null flag is what separates an empty field from a zero: quantity 0 is written as
            // a value, a missing Fiyat as a null.
            values[i]->isnull = v.isNull() ? 1 : 0;
            if (v.isNull()) continue;
            if (type == pxfAlpha) {
                texts.push_back(cp1254::encode(v.toString()));
                values[i]->value.str.val = texts.back().data();
                values[i]->value.str.len = static_cast<int>(texts.back().size());
            } else if (type == pxfNumber) {
                values[i]->value.dval = v.toDouble();
            } else {
                // Of the types in kFields, only the auto-increment key gets here, so the rows keep
                // the Kayitno the test gave them.
                values[i]->value.lval = v.toLongLong();
            }
        }
        // The call answers with a negative number on failure, hence the comparison instead of a
        // test for zero.
        QVERIFY(PX_insert_record(doc, values.data()) >= 0);
        // The values were allocated one by one for this row, those of PX_make_date included, and
        // are given back once the record is in.
        for (pxval_t* v : values) doc->free(doc, v);
    }
    // Closing comes before deleting, since PX_delete frees the document that PX_close still needs.
    // The tests hash and read the file after this point.
    PX_close(doc);
    PX_delete(doc);
}

// Builds one row from the columns the list filters on. Cariunvan is derived from the account code,
// so C1 gives "Ünvan C1", the text the grid test later expects unchanged.
Row intake(qint64 kayitno, const QString& company, const QString& carikodu, const QString& siparisno, double miktar,
           Row extra = {})
{
    Row r{{QStringLiteral("Kayitno"), kayitno},     {QStringLiteral("Sirketkodu"), company},
          {QStringLiteral("Carikodu"), carikodu},   {QStringLiteral("Cariunvan"), QStringLiteral("Ünvan ") + carikodu},
          {QStringLiteral("Siparisno"), siparisno}, {QStringLiteral("Siparismiktari"), miktar}};
    // Inserting into the hash replaces an existing key, so extra can also override one of the
    // standard columns above.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) r.insert(it.key(), it.value());
    return r;
}

/// Five intake rows, four of company 01: the quantities 50, 100, 150 and
/// 101 around 100, one row without a price and one without an order date.
QList<Row> fixtureRows()
{
    // The fixture's order dates lie in March 2024, so a day number is enough to tell them apart.
    const auto day = [](int d) { return QDate(2024, 3, d); };
    // The order numbers 10, 2, 3, 1 and 20 sort differently as texts and as numbers, and row 4
    // shares account C1 with rows 1 and 2 but belongs to company 02. Changing a value here changes
    // the expected keys in list_criteria_data and the window test.
    return {intake(1, QStringLiteral("01"), QStringLiteral("C1"), QStringLiteral("10"), 50,
                   {{QStringLiteral("Fiyat"), 2.5},
                    {QStringLiteral("Siparistarihi"), day(1)},
                    {QStringLiteral("Odemesekli"), QStringLiteral("Peşin")},
                    {QStringLiteral("Etiketadi"), QStringLiteral("O`Neil")}}),
            intake(2, QStringLiteral("01"), QStringLiteral("C1"), QStringLiteral("2"), 100,
                   {{QStringLiteral("Fiyat"), 3.0},
                    {QStringLiteral("Siparistarihi"), day(5)},
                    {QStringLiteral("Odemesekli"), QStringLiteral("Vadeli")}}),
            intake(3, QStringLiteral("01"), QStringLiteral("C2"), QStringLiteral("3"), 150,
                   {{QStringLiteral("Siparistarihi"), day(10)}}),
            intake(4, QStringLiteral("02"), QStringLiteral("C1"), QStringLiteral("1"), 500,
                   {{QStringLiteral("Fiyat"), 9.0}, {QStringLiteral("Siparistarihi"), day(5)}}),
            intake(5, QStringLiteral("01"), QStringLiteral("C2"), QStringLiteral("20"), 101,
                   {{QStringLiteral("Fiyat"), 4.0}})};
}

// The rows come as plain value lists, so the key is found by the position of Kayitno in
// OrderIntake::fields(). The order of the rows is kept, which lets the tests check sorting as well
// as selection.
QList<qint64> keysOf(const QList<QVariantList>& rows)
{
    QList<qint64> keys;
    for (const QVariantList& r : rows)
        keys << r.at(OrderIntake::fields().indexOf(QStringLiteral("Kayitno"))).toLongLong();
    return keys;
}

// Compares a table before and after reading. A file that cannot be opened gives an empty array,
// which never equals the hash of a file that was read.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// The format is named explicitly and does not depend on the file's extension. The window test
// tells pictures apart by file name, so the content only has to be a valid image.
void writePicture(const QString& path, Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "JPG"));
}

// Looks through the window's actions at any depth and returns the first with exactly this text, or
// null, which the caller has to check before use.
QAction* commandOf(QWidget& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

/// Chooses a menu item as the user does: only one he can reach.
void press(QAction* item)
{
    QVERIFY2(test::press(item), qPrintable(test::unreachable(item)));
}

}  // namespace

}  // namespace tst_orderintake

// The macro has to stand at global scope, so the test's namespace is closed before it and opened
// again after it. It lets the criteria travel as a test data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(nor::orders::OrderIntakeCriteria)

namespace tst_orderintake {

// Each test makes its own temporary folders and tables, so no test depends on what another left
// behind.
class TestOrderIntake : public QObject {
    Q_OBJECT
private slots:
    void table_readsTheTableAsTyped();
    void list_criteria_data();
    void list_criteria();
    void tablePath_followsTheSettingsFile();
    void window_fromTheAccountCard_readsOnly();
};

// Writes two rows and reads them back, checking values, types and nulls by column position, then
// tries two files that cannot be read as tables.
void TestOrderIntake::table_readsTheTableAsTyped()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sipariskabul.DB"));
    // The letters Ç, Ş, Ü and İ show that the code page is honoured, 12.5 that fractions survive,
    // and 29 February 2024 that the day number is turned back into the right leap day.
    writeTable(path, {intake(7, QStringLiteral("01"), QStringLiteral("Ç1"), QStringLiteral("S-7"), 12.5,
                             {{QStringLiteral("Etiketadi"), QStringLiteral("Şeker Ürün İğne")},
                              {QStringLiteral("Siparistarihi"), QDate(2024, 2, 29)}}),
                      intake(8, QStringLiteral("01"), QStringLiteral("C2"), QStringLiteral("S-8"), 0)});
    const QByteArray before = fileHash(path);

    const ParadoxTable t = ParadoxTable::read(path);
    QCOMPARE(t.fields().size(), static_cast<qsizetype>(kFields.size()));
    // The name is asked for in capitals while the table has "Siparismiktari", so the look-up has
    // to ignore letter case.
    QCOMPARE(t.fieldIndex(QStringLiteral("SIPARISMIKTARI")), 8);
    QCOMPARE(t.rows().size(), 2);
    const QVariantList& first = t.rows().first();
    QCOMPARE(first.at(0).toLongLong(), 7);
    QCOMPARE(first.at(2).toString(), QStringLiteral("Ç1"));
    QCOMPARE(first.at(4).toString(), QStringLiteral("Şeker Ürün İğne"));
    QCOMPARE(first.at(8).toDouble(), 12.5);
    // The type is checked apart from the value, because a date delivered as text could still pass
    // toDate().
    QCOMPARE(first.at(12).typeId(), QMetaType::QDate);
    QCOMPARE(first.at(12).toDate(), QDate(2024, 2, 29));
    // Fields left empty read as nulls, a zero quantity as zero.
    QVERIFY2(first.at(13).isNull(), qPrintable(first.at(13).toString()));
    QVERIFY(first.at(15).isNull());
    QCOMPARE(t.rows().at(1).at(8), QVariant(0.0));
    QCOMPARE(fileHash(path), before);

    // A missing file and a file that is no Paradox table are refused with the path.
    for (const QString& bad : {dir.filePath(QStringLiteral("yok.DB")), dir.filePath(QStringLiteral("metin.DB"))}) {
        // Only the second file is created, with plain text in it. The first stays missing, so the
        // loop covers both kinds of failure.
        if (bad.endsWith(QLatin1String("metin.DB"))) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir tablo değil");
        }
        try {
            (void)ParadoxTable::read(bad);
            // Reached only if read() returns normally; QFAIL then ends the test.
            QFAIL("read a file that is no table");
        } catch (const ParadoxError& e) {
            QVERIFY2(e.message().contains(bad), qPrintable(e.message()));
        }
    }
}

void TestOrderIntake::list_criteria_data()
{
    QTest::addColumn<OrderIntakeCriteria>("criteria");
    QTest::addColumn<QList<qint64>>("expected");
    // Starts each case from criteria with both date boxes holding just the dots of an empty date
    // mask, then lets the case set what it needs. The first data row shows that such a text counts
    // as no date.
    const auto with = [](const std::function<void(OrderIntakeCriteria&)>& set) {
        OrderIntakeCriteria c;
        c.siparistarihi1 = c.siparistarihi2 = QStringLiteral("  .  .    ");
        set(c);
        return c;
    };
    // Row 4 is missing although no criterion is set: it belongs to company 02, and the list is
    // asked for 01.
    QTest::newRow("nothing: the company's rows in the table's order")
        << with([](auto&) {}) << QList<qint64>{1, 2, 3, 5};
    // B keeps quantities strictly above the limit: 150 and 101 pass, while 100 itself does not.
    QTest::newRow("quantity B 100") << with([](auto& c) {
        c.miktar = QStringLiteral("100");
        c.miktarSecim = QStringLiteral("B");
    }) << QList<qint64>{3, 5};
    // K is the opposite and equally strict: of 50, 100, 150 and 101 only 50 is below 100.
    QTest::newRow("quantity K 100") << with([](auto& c) {
        c.miktar = QStringLiteral("100");
        c.miktarSecim = QStringLiteral("K");
    }) << QList<qint64>{1};
    // miktarSecim is left alone here, so this also shows that equality is what the criteria start
    // with.
    QTest::newRow("quantity E 100") << with([](auto& c) { c.miktar = QStringLiteral("100"); }) << QList<qint64>{2};
    // The price is typed with a decimal comma. Row 1 costs exactly 2.5 and is not above it, rows 2
    // and 5 cost 3 and 4, and row 3 has no price.
    QTest::newRow("price B 2,5: no price meets nothing") << with([](auto& c) {
        c.fiyat = QStringLiteral("2,5");
        c.fiyatSecim = QStringLiteral("B");
    }) << QList<qint64>{2, 5};
    // As text "10" lies between "1" and "2", so row 1 is kept, while "20" and "3" come after "2".
    // Compared as numbers, only order 2 would be left.
    QTest::newRow("order numbers 1 to 2 compare as texts") << with([](auto& c) {
        c.siparisno1 = QStringLiteral("1");
        c.siparisno2 = QStringLiteral("2");
    }) << QList<qint64>{1, 2};
    QTest::newRow("one account") << with([](auto& c) { c.carikod1 = c.carikod2 = QStringLiteral("C1"); })
                                 << QList<qint64>{1, 2};
    // Both ends belong to the range: 5 and 10 March are kept, 1 March is out, and row 5 has no
    // order date.
    QTest::newRow("order dates: no date meets nothing") << with([](auto& c) {
        c.siparistarihi1 = QStringLiteral("02.03.2024");
        c.siparistarihi2 = QStringLiteral("10.03.2024");
    }) << QList<qint64>{2, 3};
    // Row 1 is stored with a backtick, O`Neil. The criterion comes with a straight apostrophe and
    // a trailing blank and still has to find it.
    QTest::newRow("an apostrophe compares as stored")
        << with([](auto& c) { c.etiketadi = QStringLiteral("O'Neil "); }) << QList<qint64>{1};
    QTest::newRow("payment form") << with([](auto& c) { c.odemesekli = QStringLiteral("Peşin"); }) << QList<qint64>{1};
}

// Runs once for each row of list_criteria_data, against a freshly written table and always for
// company 01.
void TestOrderIntake::list_criteria()
{
    QFETCH(OrderIntakeCriteria, criteria);
    QFETCH(QList<qint64>, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(OrderIntake::kTableFile);
    writeTable(path, fixtureRows());
    QCOMPARE(keysOf(OrderIntake::list(path, QStringLiteral("01"), criteria)), expected);
}

// Checks both sources of the path in turn: first the program folder alone, then the folder named
// in the settings file written there.
void TestOrderIntake::tablePath_followsTheSettingsFile()
{
    QTemporaryDir program, tables;
    // Without a setting: the program folder.
    QCOMPARE(OrderIntake::tablePath(program.path()), QDir(program.path()).filePath(QStringLiteral("sipariskabul.DB")));
    // The folder the settings file names, the table's name in any letter case.
    {
        // The inner block ends the life of the QSettings object, which writes its values to disk
        // on destruction. tablePath can then read the setting from the file.
        QSettings ini(QDir(program.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(OrderIntake::kFolderSetting, tables.path());
    }
    // An empty file will do, since only its name is looked up. The temporary QFile closes at the
    // end of the statement, and the path returned must carry the name as it is on disk.
    QFile(QDir(tables.path()).filePath(QStringLiteral("SIPARISKABUL.DB"))).open(QIODevice::WriteOnly);
    QCOMPARE(OrderIntake::tablePath(program.path()), QDir(tables.path()).filePath(QStringLiteral("SIPARISKABUL.DB")));
}

// Opens the list twice: directly while the table is missing, then through the account card's
// command with the fixture table in place. The table's hash is taken before the second run and
// compared after it.
void TestOrderIntake::window_fromTheAccountCard_readsOnly()
{
    TestDatabase t;
    Database& db = t.db();
    QTemporaryDir program, tables;
    RecordedMessages messages;
    // The login names the temporary program folder, which holds both the settings file and the
    // pictures.
    shell::Session session{db, test::login(QStringLiteral("ali"), program.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::addAccount(db,
                     {QStringLiteral("C1"), QStringLiteral("Etiket Müşterisi"), test::kTestCompany, test::noBalance()});
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("siparis rapor")})
        test::grantRights(db, module, shell::Rights::full());
    {
        QSettings ini(QDir(program.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(OrderIntake::kFolderSetting, tables.path());
    }
    const QString table = QDir(tables.path()).filePath(OrderIntake::kTableFile);
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("RESIMLER")));
    const QDir pictures(QDir(program.path()).filePath(QStringLiteral("RESIMLER")));
    // bos.jpg is the placeholder and Sip2.jpg belongs to order number 2. Order 10 gets no picture
    // on purpose, so both outcomes can be seen.
    writePicture(pictures.filePath(QStringLiteral("bos.jpg")), Qt::white);
    writePicture(pictures.filePath(QStringLiteral("Sip2.jpg")), Qt::red);

    // Without the table the list fails with the file named, and the grid stays empty.
    int emptyRows = -1;
    // The opener hands each window to this function, so the test can look into it and close it
    // without a user. The -1 set before would remain if no list window was shown.
    opener.setShower([&](QDialog& w) {
        w.show();
        emptyRows = qobject_cast<Tfrm_sipariskabulrapor*>(&w)->model()->rowCount();
        w.close();
    });
    // A failed list does not count as a failed opening: the window still comes up, and the failure
    // is reported as a message.
    QCOMPARE(opener.open(shell::WindowRequest(OrderIntakeRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(emptyRows, 0);
    QVERIFY2(messages.last().contains(table), qPrintable(messages.last()));
    // Cleared so that the check near the end speaks only for the run with the table in place.
    messages.shown.clear();

    writeTable(table, fixtureRows());
    const QByteArray stored = fileHash(table);
    // Filled inside the shower and compared after open() has returned, because a failing check in
    // the lambda leaves only the lambda.
    QList<qint64> listed, aboveFifty;
    QString picture2, picture10, pictureNone, exported;
    bool commandVisible = false;
    QStringList ranges;
    // Called for two windows. The card comes first; pressing its command opens the list through
    // the same opener, which calls this function again while the card's call is still running.
    opener.setShower([&](QDialog& w) {
        w.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            // The command passes on the card's current account, so the card has to stand on C1
            // before it is pressed.
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            QAction* intakes = commandOf(*card, QStringLiteral("Sipariş Kabuller"));
            QVERIFY(intakes && intakes->isEnabled());
            commandVisible = intakes->isVisible();
            press(intakes);
            w.close();
            return;
        }
        auto& r = *qobject_cast<Tfrm_sipariskabulrapor*>(&w);
        // Reads the order numbers from the grid's model, not the Kayitno keys, using the position
        // of Siparisno among the shown columns.
        const auto shownKeys = [&r] {
            QList<qint64> keys;
            for (int i = 0; i < r.model()->rowCount(); ++i)
                keys << r.model()
                            ->index(i, OrderIntake::shownFields().indexOf(QStringLiteral("Siparisno")))
                            .data()
                            .toString()
                            .toLongLong();
            return keys;
        };
        // The card's account in both boxes, listed as the window came up: order numbers 10 and 2.
        QCOMPARE(r.edt_carikod1->text(), QStringLiteral("C1"));
        QCOMPARE(r.edt_carikod2->text(), QStringLiteral("C1"));
        listed = shownKeys();
        // Of account C1's quantities 50 and 100, only 100 is above 50, which leaves order 2.
        r.edt_miktar->setText(QStringLiteral("50"));
        r.cmb_miktar->setCurrentText(QStringLiteral("B"));
        QVERIFY(r.listele());
        aboveFifty = shownKeys();

        // The picture of the current row's order; an order without one and an empty list show the placeholder.
        r.btn_resmigosterClick();
        picture2 = QFileInfo(r.shownPicture()).fileName();
        // With E and the 50 still in the box, order 10 is left. The picture is not asked for
        // again, so it has to follow the current row by itself.
        r.cmb_miktar->setCurrentText(QStringLiteral("E"));
        QVERIFY(r.listele());
        picture10 = QFileInfo(r.shownPicture()).fileName();
        // No row has quantity 7; listele() still returns true, so an empty result is no failure.
        r.edt_miktar->setText(QStringLiteral("7"));
        QVERIFY(r.listele());
        pictureNone = QFileInfo(r.shownPicture()).fileName();
        // An empty quantity switches the criterion off although E is still chosen. This brings
        // both rows back, which the edit attempts and the export below rely on.
        r.edt_miktar->clear();
        QVERIFY(r.listele());

        // An edit attempt in the grid: typing, F2 and Delete change neither the grid nor the table.
        QTableView* grid = r.grid();
        const QModelIndex cell = r.model()->index(0, OrderIntake::shownFields().indexOf(QStringLiteral("Cariunvan")));
        grid->setCurrentIndex(cell);
        grid->setFocus();
        // The usual ways into a cell editor are tried in turn: F2, typing and a double click. A
        // line edit below the grid would show that one of them worked.
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, QStringLiteral("xyz"));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QVERIFY(grid->findChildren<QLineEdit*>().isEmpty());  // no editor opened
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(cell.data().toString(), QStringLiteral("Ünvan C1"));
        // Delete must not remove the row either, so both of C1's orders are still there.
        QCOMPARE(r.model()->rowCount(), 2);

        // The list into a workbook: headings first, numbers kept as numbers.
        r.workbookOpener = [&exported](const QString& path) {
            // The hook takes the place of opening the workbook: it notes the path for the checks
            // after the window has closed and has the file removed when the program ends.
            nor::test::removeAtExit(path);
            exported = path;
            return true;
        };
        QVERIFY(!r.ExceleAktarClick().isEmpty());

        // Picks: the first fills the from-box, later ones the to-box.
        QStringList picks{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
        // Gives A1, A2 and A3 to the three clicks below, one each. The list is then empty, so the
        // loop must not run a fourth time.
        r.pickAccountCode = [&picks]() -> std::optional<QString> { return picks.takeFirst(); };
        // Both boxes still hold C1 from the card. The first pick goes into the from-box only when
        // it is empty.
        r.edt_carikod1->clear();
        r.edt_carikod2->clear();
        for (int i = 0; i < 3; ++i) {
            r.btn_carikodaraClick();
            // Notes both boxes after each click: "A1-", then "A1-A2", then "A1-A3", so the third
            // pick replaces the second.
            ranges << r.edt_carikod1->text() + QLatin1Char('-') + r.edt_carikod2->text();
        }
        w.close();
    });
    // Opens the card; the list follows from the command pressed in the shower, and both are closed
    // when this call returns.
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(commandVisible);
    // Order 10 comes before 2 because the list keeps the table's order and does not sort by
    // number.
    QCOMPARE(listed, (QList<qint64>{10, 2}));
    QCOMPARE(aboveFifty, QList<qint64>{2});
    QCOMPARE(picture2, QStringLiteral("Sip2.jpg"));
    QCOMPARE(picture10, QStringLiteral("bos.jpg"));
    QCOMPARE(pictureNone, QStringLiteral("bos.jpg"));
    QCOMPARE(ranges, (QStringList{"A1-", "A1-A2", "A1-A3"}));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(fileHash(table), stored);

    const QList<QVariantList> sheet = SheetReader::readFirstSheet(exported);
    // One heading row and C1's two orders make at least three.
    QVERIFY(sheet.size() >= 3);
    // The sheet is headed as the list is, in words.
    QCOMPARE(sheet.at(0).at(0).toString(), QStringLiteral("İşlem Tarihi"));
    const int quantity = OrderIntake::shownFields().indexOf(QStringLiteral("Siparismiktari"));
    // Row 0 is the heading, so row 1 is order 10 with its quantity 50. Comparing with a double
    // makes sure the cell was written as a number and not as text.
    QCOMPARE(sheet.at(1).at(quantity), QVariant(50.0));
}

}  // namespace tst_orderintake

NORELSA_TEST_MAIN(tst_orderintake, TestOrderIntake)

#include "tst_orderintake.moc"
