// The shared dialogs: the distinct-value picker, notes and attachments of a
// record, the file chooser, the note-collection confirm dialog, the
// calculator, the information window's door, the web page window and the
// second connection.

#include "aboutadmincode.h"
#include "attachmentsservice.h"
#include "calculator.h"
#include "connectionsettings.h"
#include "database.h"
#include "dataset.h"
#include "distinctvaluequery.h"
#include "filechooser.h"
#include "messages.h"
#include "notecollection.h"
#include "notesservice.h"
#include "passwordhash.h"
#include "query.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "rights.h"
#include "secondconnection.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_about.h"
#include "tfrm_detay.h"
#include "tfrm_dosyabul.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_farkliolan.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_notlar.h"
#include "tfrm_webislemleri.h"
#include "tjxdbedit.h"
#include "transaction.h"
#include "webpage.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

namespace tst_dialogs {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// Tests share this login: user ZUL working in company ABC. The full name, 21 characters long, is
// set so that the notes test can see it cut to 15. A test that prints, chooses files or keeps
// settings passes its temporary folder here; the others leave it empty.
LoginContext abcContext(const QString& folder = {})
{
    LoginContext ctx = test::login(QStringLiteral("ZUL"), folder, QStringLiteral("ABC"));
    ctx.adsoyad = QStringLiteral("Zülfikar Çağlayanoğlu");
    return ctx;
}

// Builds a rights row without touching the database. The row is marked as existing and each flag
// starts as "H", so a right not named in the list is refused; the named ones are then raised to
// "E".
Rights rightsWith(std::initializer_list<Right> granted)
{
    Rights r;
    r.rowExists = true;
    for (QString& f : r.flags) f = QStringLiteral("H");
    for (Right g : granted) r.set(g, QStringLiteral("E"));
    return r;
}

// Runs in the connection's default transaction, the same one the add helpers write in, so rows
// that are not committed yet are counted too.
int count(Database& db, const QString& sql, const QVariantHash& params = {})
{
    return Query::scalar(db, db.defaultTransaction(), sql, params).toInt();
}

// Takes the key as a double because EVRAKKAYITNO can hold fractions; the filter test stores
// 1234.5. KAYITNO comes from the table's generator, so notes may share a record key. An empty
// result is stored as NULL rather than as an empty text.
void addNote(Database& db, const QString& company, double key, const QString& kind, const QString& text,
             const QString& result = {})
{
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into ACIKLAMALAR (KAYITNO, SIRKETKODU, EVRAKKAYITNO, EVRAKTURU, ACIKLAMA1, "
                               "SONUC) values (gen_id(AUTOINCACIKLAMALAR, 1), :s, :k, :t, :a, :r)"),
                {{"s", company}, {"k", key}, {"t", kind}, {"a", text}, {"r", result.isEmpty() ? QVariant() : result}});
}

// The attachment counterpart of addNote: a row in DOKUMANLAR tied to its record by company, key
// and kind, with only the path filled in besides.
void addReference(Database& db, const QString& company, double key, const QString& kind, const QString& path)
{
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into DOKUMANLAR (KAYITNO, SIRKETKODU, EVRAKKAYITNO, EVRAKTURU, KONUM) "
                               "values (gen_id(AUTOINCDOKUMANLAR, 1), :s, :k, :t, :p)"),
                {{"s", company}, {"k", key}, {"t", kind}, {"p", path}});
}

// The date is stored at midnight, and the state is the text that noteCollection tests filter on,
// such as PORTFÖY for a note that may still be collected.
void addPromissoryNote(Database& db, const QString& company, const QString& account, const QDate& date, double amount,
                       const QString& state)
{
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into SENETLER (KAYITNO, SIRKETKODU, GIRISCARIKODU, TARIHI, VADELITUTAR, "
                               "ODEMEDURUMU) values (gen_id(AUTOINCSENETLER, 1), :s, :c, :d, :v, :o)"),
                {{"s", company}, {"c", account}, {"d", QDateTime(date, QTime(0, 0))}, {"v", amount}, {"o", state}});
}

// Writes the right into the database for company ABC, the company of abcContext(). This differs
// from rightsWith(), which only builds a value in memory, so code that looks rights up itself will
// find this one.
void grantRow(Database& db, const QString& module, const char* flag)
{
    const QStringList granted{QString::fromLatin1(flag)};
    test::grantRights(db, module, test::rightsAmong(granted, granted), QStringLiteral("ABC"));
}

// The list of a picker as "value:count" lines, in the list's order.
QStringList rows(Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QString line = ds.value(r, 0).toString();
        // The second column is optional: the account code list has a single column, while grouped
        // lists carry a count there and the special cash list a name. A grouped row reads
        // "YAPILDI:2", a cash row "100.01:Merkez Kasa".
        if (ds.fieldCount() > 1) line += QLatin1Char(':') + ds.value(r, 1).toString();
        out << line;
    }
    // Sorting makes the expected lists independent of the query's order. QStringList compares by
    // character code, so İ (U+0130) comes after all plain Latin capitals: "YAPILDI:1" stands
    // before "İPTAL:2" in the expectations, unlike in the Turkish alphabet.
    out.sort();
    return out;
}

// Returns the full path of the new file. A file that can't be opened ends the whole test program
// through qFatal, since a test going on without its file would fail for a misleading reason. Extra
// permissions are added to the ones the file already has, not put in their place.
QString writeFile(const QString& folder, const QString& name, const QByteArray& content = "x",
                  QFile::Permissions extra = {})
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
    f.write(content);
    f.close();
    if (extra) f.setPermissions(f.permissions() | extra);
    return path;
}

}  // namespace

// QtTest runs each private slot as a test, and a slot with the same name plus _data supplies its
// rows. Because a class with Q_OBJECT is defined in a .cpp file here, the generated
// tst_dialogs.moc has to be included at the end, or the meta-object code is not built in.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void distinctPicker_returnsChosenValue_orMinusOneOnCancel_data();
    void distinctPicker_returnsChosenValue_orMinusOneOnCancel();
    void distinctPicker_refusesTableOrColumnNotInSchema_data();
    void distinctPicker_refusesTableOrColumnNotInSchema();
    void distinctPicker_filtersSearchAndCompanies();
    void distinctPicker_numberAndDateFiltersAreReadByTheirColumnsType_data();
    void distinctPicker_numberAndDateFiltersAreReadByTheirColumnsType();
    void distinctPicker_closeForgetsOneUseInputs();
    void distinctPicker_specialListStandsOnItsOwn();

    void notesOfRecord_anotherCompanysNoteWithSameKeyStaysHidden();
    void notes_openerNeedsEkVeriGirAndARecord_data();
    void notes_openerNeedsEkVeriGirAndARecord();
    void notes_copyDiffersOnlyInKey_andAccountListsStayInCompany();
    void notesWindow_typedNoteSaved_andCloseForgetsRecord();
    void notes_dueRemindersOfAnAccount();

    void attachments_addedPerRecordAndCompany_pathCutToColumn();
    void attachments_openOnlyDocuments_data();
    void attachments_openOnlyDocuments();
    void fileChooser_modeClearedAtClose_nextOpenerGetsOnlyThePath();
    void notesAndAttachments_listPrintAndWorkbookOverTheListedRows_data();
    void notesAndAttachments_listPrintAndWorkbookOverTheListedRows();

    void noteCollection_listsNotesTheCashCanPay_andConfirmMarksCollected();
    void noteCollectionConfirm_withNothingSelected_refusesInsteadOfReportingSuccess();

    void calculator_arithmetic_data();
    void calculator_arithmetic();
    void calculatorWindow_keysAndKeyboard();

    void aboutDoor_codeKeptAsHashedSetting_orFullRightsOnUsers();
    void webPage_refusesAddressesOtherThanHttp_data();
    void webPage_refusesAddressesOtherThanHttp();
    void webPage_savesLoadedPageReplacingTheFile();
    void secondConnection_onlyAnotherDatabaseOpensIt();
};

// ---- distinct-value picker ----

void TestDialogs::distinctPicker_returnsChosenValue_orMinusOneOnCancel_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Evet") << "evet"
                          << "ERTELENDİ";
    QTest::newRow("double-click") << "doubleclick"
                                  << "ERTELENDİ";
    QTest::newRow("Hayır") << "hayir"
                           << "-1";
    QTest::newRow("close box") << "close"
                               << "-1";
}

// Drives the picker through its real entry, kayitsec(), once for each way of leaving it. Values
// are counted per company: ABC has two YAPILDI and one ERTELENDİ, and the İPTAL of XYZ must not
// appear.
void TestDialogs::distinctPicker_returnsChosenValue_orMinusOneOnCancel()
{
    QFETCH(QString, ending);
    QFETCH(QString, expected);
    TestDatabase t;
    addNote(t.db(), "ABC", 1, "Cari", "a", "YAPILDI");
    addNote(t.db(), "ABC", 2, "Cari", "b", "YAPILDI");
    addNote(t.db(), "ABC", 3, "Cari", "c", "ERTELENDİ");
    addNote(t.db(), "XYZ", 4, "Cari", "d", "İPTAL");
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Tfrm_farkliolan picker(session, messages);
    picker.inputs.tablo = QStringLiteral("ACIKLAMALAR");
    picker.inputs.alan = QStringLiteral("SONUC");
    QStringList listed;
    // kayitsec() returns only when the picker is closed, so the user's part is queued beforehand
    // and runs from the event loop inside that call. Called directly, it would act on a picker
    // that has not been opened yet.
    QMetaObject::invokeMethod(
        &picker,
        [&] {
            // The list is copied while the picker is open and checked after it has closed, so a
            // failing comparison can't leave the window waiting for an ending.
            listed = rows(picker.t_ara());
            // Both confirming endings return the value of the current row, so the row is chosen
            // first. The cancelling endings start from the same row and still have to give "-1".
            picker.t_ara().locate(QStringLiteral("SONUC"), QStringLiteral("ERTELENDİ"));
            if (ending == QLatin1String("evet"))
                picker.btn_evet->click();
            else if (ending == QLatin1String("doubleclick"))
                emit picker.grid->doubleClicked(picker.grid->model()->index(picker.t_ara().currentRow(), 0));
            else if (ending == QLatin1String("hayir"))
                picker.btn_hayir->click();
            else
                picker.close();
        },
        Qt::QueuedConnection);
    QCOMPARE(picker.kayitsec(), expected);
    // The company's values with their counts; another company's stay out.
    QCOMPARE(listed, (QStringList{"ERTELENDİ:1", "YAPILDI:2"}));
    QVERIFY(messages.shown.isEmpty());
}

void TestDialogs::distinctPicker_refusesTableOrColumnNotInSchema_data()
{
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("filterColumn");
    QTest::newRow("unknown table") << "YOKBOYLETABLO"
                                   << "SONUC"
                                   << "";
    QTest::newRow("unknown column") << "ACIKLAMALAR"
                                    << "YOKALAN"
                                    << "";
    QTest::newRow("column of another table") << "ACIKLAMALAR"
                                             << "FIRMA_ADI"
                                             << "";
    // Table and column names can't be bound as parameters, so they must match the schema as whole
    // names. Text that begins with a real column and goes on with SQL is refused like an unknown
    // name.
    QTest::newRow("statement in the column") << "ACIKLAMALAR"
                                             << "SONUC from ELEMANLAR --"
                                             << "";
    QTest::newRow("two tables") << "ACIKLAMALAR a, ELEMANLAR"
                                << "SONUC"
                                << "";
    QTest::newRow("condition as filter column") << "ACIKLAMALAR"
                                                << "SONUC"
                                                << "1=1 or SONUC";
}

// Calls FormShow() directly, since a refusal needs no event loop. Each row must give exactly one
// message and leave the list closed.
void TestDialogs::distinctPicker_refusesTableOrColumnNotInSchema()
{
    QFETCH(QString, tablo);
    QFETCH(QString, alan);
    QFETCH(QString, filterColumn);
    TestDatabase t;
    addNote(t.db(), "ABC", 1, "Cari", "a", "YAPILDI");
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Tfrm_farkliolan picker(session, messages);
    picker.inputs.tablo = tablo;
    picker.inputs.alan = alan;
    picker.inputs.filtrealan1 = filterColumn;
    // A filter with an empty value adds no condition, so the row that tests the filter column
    // needs some value for the column's name to matter. The other rows leave both empty.
    picker.inputs.filtredeger1 = filterColumn.isEmpty() ? QString() : QStringLiteral("x");
    picker.FormShow();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.last().startsWith(QStringLiteral("Tabloda böyle bir alan yok: ")));
    QVERIFY(!picker.t_ara().isOpen());
    // With no list open, confirming gives an empty text, while cancelling still gives "-1".
    // Callers can therefore tell a cancel from an empty choice.
    QCOMPARE(picker.resultFor(QDialog::Accepted), QString());
    QCOMPARE(picker.resultFor(QDialog::Rejected), QStringLiteral("-1"));
}

// Walks one picker through its ways of narrowing the list: filters, typed search, all values of
// the company, and all companies. The second half checks the list query on its own, without the
// window.
void TestDialogs::distinctPicker_filtersSearchAndCompanies()
{
    TestDatabase t;
    Database& db = t.db();
    addNote(db, "ABC", 1, "Cari", "a", "İPTAL");
    addNote(db, "ABC", 2, "Kasa", "b", "İPTAL");
    addNote(db, "ABC", 3, "Cari", "c", "YAPILDI");
    addNote(db, "ABC", 4, "O`Neil", "d", "ERTELENDİ");
    addNote(db, "XYZ", 5, "Cari", "e", "İLERİDE");
    Session session{db, abcContext()};
    RecordedMessages messages;
    {
        Tfrm_farkliolan picker(session, messages);
        picker.inputs.tablo = QStringLiteral("aciklamalar");  // the caller's spelling
        picker.inputs.alan = QStringLiteral("sonuc");
        picker.inputs.filtrealan1 = QStringLiteral("EVRAKTURU");
        picker.inputs.filtredeger1 = QStringLiteral("Cari");
        picker.inputs.filtrealan2 = QStringLiteral("EVRAKKAYITNO");  // empty value: no condition
        picker.FormShow();
        // Of the two İPTAL notes only the one of kind Cari passes the filter, so its count is 1,
        // and the ERTELENDİ note drops out because of its kind.
        QCOMPARE(rows(picker.t_ara()), (QStringList{"YAPILDI:1", "İPTAL:1"}));
        // An apostrophe is compared as stored, with a back-quote in its place.
        picker.inputs.filtredeger1 = QStringLiteral("O'Neil");
        picker.FormShow();
        QCOMPARE(rows(picker.t_ara()), (QStringList{"ERTELENDİ:1"}));
        // Typed lower case lists what begins with its Turkish upper case, in the company only.
        picker.edt_araChange(QStringLiteral("ip"));
        QCOMPARE(rows(picker.t_ara()), (QStringList{"İPTAL:2"}));
        // The Turkish upper case of "i" is the dotted İ, not I. The İLERİDE of company XYZ would
        // match this prefix as well, so its absence shows that the search keeps to the company.
        picker.edt_araChange(QStringLiteral("i"));
        QCOMPARE(rows(picker.t_ara()), (QStringList{"İPTAL:2"}));
        picker.TumGirilmisleriGoster1Click();
        QCOMPARE(rows(picker.t_ara()), (QStringList{"ERTELENDİ:1", "YAPILDI:1", "İPTAL:2"}));
        picker.TumSirketlerdekiKayitlariGoster1Click();
        QCOMPARE(rows(picker.t_ara()), (QStringList{"ERTELENDİ:1", "YAPILDI:1", "İLERİDE:1", "İPTAL:2"}));
    }
    // Account codes: newest first, no count; another spelling is the grouped list.
    for (const char* code : {"C001", "C003", "C002"})
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into FIRMALAR (FIRMA_KODU, SIRKETKODU, CARIKOD) values "
                                   "(gen_id(AUTOINCFIRMALAR, 1), 'ABC', :c)"),
                    {{"c", QString::fromLatin1(code)}});
    DistinctValueQuery query(db, db.defaultTransaction(), QStringLiteral("ABC"));
    QString error;
    // Only the table and column are given; the six empty members mean no filters, no search text
    // and no special mode. The column's exact spelling matters, as the same request written
    // "carikod" below yields the list with the ADET count.
    DistinctValueRequest firms{QStringLiteral("firmalar"), QStringLiteral("Carikod"), {}, {}, {}, {}, {}, {}};
    const auto codes = query.list(firms, DistinctValueQuery::Kind::Normal, &error);
    QVERIFY(codes);
    Dataset ds(db, db.defaultTransaction());
    ds.setSql(codes->sql);
    ds.setParams(codes->params);
    ds.open();
    // One column shows that this list carries no count, which is also why rows() has to check
    // fieldCount().
    QCOMPARE(ds.fieldCount(), 1);
    QCOMPARE(ds.value(0, 0).toString(), QStringLiteral("C003"));
    QCOMPARE(ds.value(2, 0).toString(), QStringLiteral("C001"));
    firms.alan = QStringLiteral("carikod");
    QVERIFY(query.list(firms, DistinctValueQuery::Kind::Normal, &error)->sql.contains(QStringLiteral("ADET")));
    QVERIFY(messages.shown.isEmpty());
}

void TestDialogs::distinctPicker_numberAndDateFiltersAreReadByTheirColumnsType_data()
{
    // A filter value typed against a number or date column: read as the
    // column's type, or refused with a message (never the engine's
    // conversion error).
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("message");
    QTest::newRow("a number") << "EVRAKKAYITNO"
                              << "2" << QStringList{"ERTELENDİ:1"} << QString();
    // The dot separates thousands and the comma marks decimals, so "1.234,5" is read as 1234.5 and
    // finds the note stored under that key.
    QTest::newRow("a number with Turkish separators") << "EVRAKKAYITNO"
                                                      << "1.234,5" << QStringList{"YAPILDI:1"} << QString();
    QTest::newRow("letters for a number") << "EVRAKKAYITNO"
                                          << "iki" << QStringList{} << "Geçerli bir sayı giriniz";
    // A date without a time has to match the whole day. Two notes lie at 14:30 on 5 March and are
    // found; the third lies at midnight on 6 March, the first moment that must stay out.
    QTest::newRow("a day: every moment of it") << "TARIH1"
                                               << "05.03.2024" << QStringList{"YAPILDI:2"} << QString();
    // February has no 31st day, so the text is refused rather than moved on to a day in March.
    QTest::newRow("no such day") << "TARIH1"
                                 << "31.02.2024" << QStringList{} << "Geçerli bir tarih giriniz";
}

// Each row ends in one of two ways: the value is understood and the list opens without a message,
// or one message is shown and the list stays closed.
void TestDialogs::distinctPicker_numberAndDateFiltersAreReadByTheirColumnsType()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    TestDatabase t;
    Database& db = t.db();
    addNote(db, "ABC", 1234.5, "Cari", "a", "YAPILDI");
    addNote(db, "ABC", 2, "Cari", "b", "ERTELENDİ");
    addNote(db, "ABC", 3, "Cari", "c", "YAPILDI");
    // The update has no condition, so all three notes get a date: key 2 gets 6 March, keys 1234.5
    // and 3 get 5 March at 14:30.
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update ACIKLAMALAR set TARIH1 = case EVRAKKAYITNO when 2 then '2024-03-06' "
                               "else '2024-03-05 14:30' end"));
    Session session{db, abcContext()};
    RecordedMessages messages;
    Tfrm_farkliolan picker(session, messages);
    picker.inputs.tablo = QStringLiteral("ACIKLAMALAR");
    picker.inputs.alan = QStringLiteral("SONUC");
    picker.inputs.filtrealan1 = column;
    picker.inputs.filtredeger1 = value;
    picker.FormShow();
    if (message.isEmpty()) {
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
        QCOMPARE(rows(picker.t_ara()), listed);
    } else {
        QCOMPARE(messages.shown, QStringList{message});
        QVERIFY(!picker.t_ara().isOpen());
    }
}

// After closing, the table, the column and the name of the first filter column stay for the next
// use, while the filter values and the search text are cleared. A value left behind would silently
// narrow the next caller's list.
void TestDialogs::distinctPicker_closeForgetsOneUseInputs()
{
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Tfrm_farkliolan picker(session, messages);
    // The members are filled by position: table, column, first filter column and value, second
    // filter column and value, search text, mode. A member inserted in the middle of the struct
    // would shift these values.
    picker.inputs = {
        QStringLiteral("ACIKLAMALAR"), QStringLiteral("SONUC"), QStringLiteral("EVRAKTURU"), QStringLiteral("Cari"),
        QStringLiteral("CARIKODU"),    QStringLiteral("C1"),    QStringLiteral("YAP"),       QString()};
    picker.FormShow();
    QCOMPARE(picker.t_ara().rowCount(), 0);
    picker.reject();
    // Confirming an empty list returns the empty text.
    QCOMPARE(picker.resultFor(QDialog::Accepted), QString());
    QCOMPARE(picker.inputs.tablo, QStringLiteral("ACIKLAMALAR"));
    QCOMPARE(picker.inputs.alan, QStringLiteral("SONUC"));
    QCOMPARE(picker.inputs.filtrealan1, QStringLiteral("EVRAKTURU"));
    QVERIFY(picker.inputs.filtredeger1.isEmpty());
    QVERIFY(picker.inputs.filtredeger2.isEmpty());
    QVERIFY(picker.inputs.benzer.isEmpty());
    QVERIFY(picker.inputs.mod.isEmpty());
}

// A mode such as "Kasa1" brings its own query, title and columns, and shows the name beside the
// code where a normal list shows the count.
void TestDialogs::distinctPicker_specialListStandsOnItsOwn()
{
    TestDatabase t;
    Database& db = t.db();
    const auto kasa = [&](const char* company, const char* code, const char* name) {
        Query::exec(
            db, db.defaultTransaction(),
            QStringLiteral("insert into KASA (KAYITNO, SIRKETKODU, KASAKODU, KASAADI) values "
                           "(gen_id(AUTOINCKASA, 1), :s, :k, :a)"),
            {{"s", QString::fromLatin1(company)}, {"k", QString::fromLatin1(code)}, {"a", QString::fromUtf8(name)}});
    };
    kasa("ABC", "100.01", "Merkez Kasa");
    // The same code and name a second time, so that the expected single "100.01:Merkez Kasa" row
    // proves that duplicates are merged. The cash account of XYZ checks the company limit.
    kasa("ABC", "100.01", "Merkez Kasa");
    kasa("ABC", "100.02", "Şube Kasa");
    kasa("XYZ", "100.09", "Başka Şirket");
    Session session{db, abcContext()};
    RecordedMessages messages;
    Tfrm_farkliolan picker(session, messages);
    // A table left from an earlier use builds no list of its own first.
    picker.inputs.tablo = QStringLiteral("ESKITABLO");
    picker.inputs.alan = QStringLiteral("kasakodu");
    picker.inputs.mod = QStringLiteral("Kasa1");
    picker.FormShow();
    // ESKITABLO is not a table of the schema, so building a normal list from it would have
    // produced the refusal message. Silence here shows that the mode is looked at before the
    // table.
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Muhasebe Kasa Kodu Arama"));
    QCOMPARE(rows(picker.t_ara()), (QStringList{"100.01:Merkez Kasa", "100.02:Şube Kasa"}));
    // The result is the code in the first column, and the dataset stays on the chosen row, so a
    // caller can read the name from the same row after confirming.
    picker.t_ara().locate(QStringLiteral("KASAKODU"), QStringLiteral("100.02"));
    QCOMPARE(picker.resultFor(QDialog::Accepted), QStringLiteral("100.02"));
    QCOMPARE(picker.t_ara().asString(QStringLiteral("KASAADI")), QStringLiteral("Şube Kasa"));
    // Typing into a special list without a table keeps the list.
    picker.inputs.tablo.clear();
    picker.edt_araChange(QStringLiteral("1"));
    QCOMPARE(picker.t_ara().rowCount(), 2);
    QVERIFY(messages.shown.isEmpty());
}

// ---- notes ----

void TestDialogs::notesOfRecord_anotherCompanysNoteWithSameKeyStaysHidden()
{
    TestDatabase t;
    Database& db = t.db();
    addNote(db, "XYZ", 5, "Cari", "başka şirketin notu");
    addNote(db, "ABC", 6, "Cari", "başka kaydın notu");
    addNote(db, "ABC", 5, "Kasa", "başka türün notu");
    Session session{db, abcContext()};
    RecordedMessages messages;
    NotesService notes(session, messages);
    notes.setTarget({5, QStringLiteral("Cari"), QStringLiteral("C001"), QStringLiteral("Örnek Ticaret")});
    QVERIFY(notes.openRecord());
    QCOMPARE(notes.dataset().rowCount(), 0);
    // yeni() starts an insert and fills the new row from the target, the session and fixed
    // defaults; the checks below read it before anything is saved. The reminder date TARIH2 is
    // left empty for the user.
    QVERIFY(notes.yeni());
    Dataset& ds = notes.dataset();
    QCOMPARE(ds.asInteger(QStringLiteral("EVRAKKAYITNO")), 5);
    QCOMPARE(ds.asString(QStringLiteral("EVRAKTURU")), QStringLiteral("Cari"));
    QCOMPARE(ds.asString(QStringLiteral("SIRKETKODU")), QStringLiteral("ABC"));
    QCOMPARE(ds.asString(QStringLiteral("KULLANICI")), QStringLiteral("Zülfikar Çağlay"));  // cut to 15
    QCOMPARE(ds.asString(QStringLiteral("CARIKODU")), QStringLiteral("C001"));
    QCOMPARE(ds.asString(QStringLiteral("CARIUNVAN")), QStringLiteral("Örnek Ticaret"));
    QCOMPARE(ds.asString(QStringLiteral("UYARSINMI")), QStringLiteral("EVET"));
    QCOMPARE(ds.asString(QStringLiteral("SONUC")), QStringLiteral("YAPILMADI"));
    QCOMPARE(ds.asDateTime(QStringLiteral("TARIH1")).date(), QDate::currentDate());
    QVERIFY(ds.isNull(QStringLiteral("TARIH2")));
    QVERIFY(notes.setText(QStringLiteral("ACIKLAMA1"), QStringLiteral("Aranacak")));
    QVERIFY(notes.kaydet());

    // Opening the record again reads the note back from the table, so the check covers what was
    // stored and not just what the dataset still held.
    QVERIFY(notes.openRecord());
    QCOMPARE(notes.dataset().rowCount(), 1);
    QCOMPARE(notes.dataset().asString(QStringLiteral("ACIKLAMA1")), QStringLiteral("Aranacak"));
    // The other company sees only its own note under the same key and kind.
    Session other{db, abcContext()};
    // The company is switched in this second session only, which makes it differ from the first in
    // nothing but the company, over the same connection.
    other.ctx.aktifsirketkodu = QStringLiteral("XYZ");
    NotesService theirs(other, messages);
    theirs.setTarget({5, QStringLiteral("Cari"), {}, {}});
    QVERIFY(theirs.openRecord());
    QCOMPARE(theirs.dataset().rowCount(), 1);
    QCOMPARE(theirs.dataset().asString(QStringLiteral("ACIKLAMA1")), QStringLiteral("başka şirketin notu"));
    QVERIFY(messages.shown.isEmpty());
}

void TestDialogs::notes_openerNeedsEkVeriGirAndARecord_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");
    QTest::newRow("right and record") << true << qint64(5) << true << "";
    QTest::newRow("no right") << false << qint64(5) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)";
    // A key of 0 means that there is no saved record to attach to. That case is refused silently,
    // unlike a missing right, which names the right in its message.
    QTest::newRow("no record") << true << qint64(0) << false << "";
}

// Checks the rule first in mayOpen() and then through both windows' openForRecord(), since notes
// and attachments share the same right and must refuse alike.
void TestDialogs::notes_openerNeedsEkVeriGirAndARecord()
{
    QFETCH(bool, granted);
    QFETCH(qint64, key);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    RecordedMessages messages;
    // Every record right but the one that gates notes and attachments.
    const Rights rights = granted ? rightsWith({Right::EKVERIGIR})
                                  : rightsWith({Right::KAYIT, Right::YENIKAYIT, Right::DEGISTIRME, Right::SILME});
    QCOMPARE(NotesService::mayOpen(rights, key, messages), opens);
    QCOMPARE(messages.last(), message);
    // Past this point openForRecord() is expected to refuse. The allowed row stops here because
    // the call would go on to open a window.
    if (opens) return;
    // The windows' own way in refuses the same, without showing anything.
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages shown;
    QVERIFY(!Tfrm_notlar::openForRecord(session, shown, rights, {key, QStringLiteral("Cari"), {}, {}}));
    QVERIFY(!Tfrm_dosyayonetimi::openForRecord(session, shown, rights, {key, QStringLiteral("Cari"), {}, {}, {}}));
    // Two windows were tried with one recorder, so a missing right leaves two messages, one from
    // each, and a missing record leaves none.
    QCOMPARE(shown.shown.size(), message.isEmpty() ? 0 : 2);
}

// Follows one note from the account lookup through saving and copying to the account list. The
// result is checked in the table with SQL, not through the service that wrote it.
void TestDialogs::notes_copyDiffersOnlyInKey_andAccountListsStayInCompany()
{
    TestDatabase t;
    Database& db = t.db();
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("insert into FIRMALAR (FIRMA_KODU, SIRKETKODU, CARIKOD, FIRMA_ADI, ILGILI, YETKILI1, "
                               "TEL1, CEP_TEL, ADRES, ILCE, IL, ULKE, E_MAIL, V_DAIRESI, V_NO, SEVKADRESI) values "
                               "(1, 'ABC', 'C001', 'Örnek Ticaret', 'Ayşe', 'Mehmet', '2121234567', '5321234567', "
                               "'Cadde 1', 'Kadıköy', 'İstanbul', 'Türkiye', 'a@ornek.com.tr', 'Göztepe', '123', "
                               "'Depo 2')"));
    addNote(db, "XYZ", 9, "Stok", "başka şirket", "YAPILDI");
    // Gives the note of XYZ the same account code, so that in the account list below nothing but
    // the company condition can keep it out.
    Query::exec(db, db.defaultTransaction(), QStringLiteral("update ACIKLAMALAR set CARIKODU = 'C001'"));
    Session session{db, abcContext()};
    RecordedMessages messages;
    NotesService notes(session, messages);
    notes.setTarget({9, QStringLiteral("Stok"), {}, {}});
    notes.openRecord();
    QVERIFY(notes.yeni());
    const PickedAccount account = notes.account(QStringLiteral("C001"));
    QCOMPARE(account.firmaAdi, QStringLiteral("Örnek Ticaret"));
    // These two calls have separate jobs: writeAccount() is followed by checks on single columns
    // such as NOTUYAZAN and CEPTEL, while the text form joins the account's details into one line.
    // Both need the row to be in insert, so they come before kaydet().
    QVERIFY(notes.writeAccount(account));
    QVERIFY(notes.writeAccountText(account, true));
    // Gives the reminder date a value before saving, so the comparison of the copy covers a filled
    // TARIH2 and not just two empty ones.
    notes.dataset().setValue(QStringLiteral("TARIH2"), QDateTime(QDate(2030, 1, 2), QTime(0, 0)));
    QVERIFY(notes.kaydet());
    QCOMPARE(notes.dataset().asString(QStringLiteral("ACIKLAMA2")),
             QStringLiteral("Örnek Ticaret Ayşe-Cadde 1 Kadıköy İstanbul Türkiye-2121234567 a@ornek.com.tr- Göztepe "
                            "123- Depo 2"));
    QVERIFY(notes.copyCurrent());
    const QString columns = QStringLiteral(
        "EVRAKKAYITNO, EVRAKTURU, ACIKLAMA1, TARIH1, TARIH2, KULLANICI, CARIKODU, CARIUNVAN, UYARSINMI, SIRKETKODU, "
        "SONUC, KATAGORI, SAAT, DURUM, ONEMI, DEGISTIRMETARIHI, NOTUYAZAN, YETKILIADI, TEL1, CEPTEL");
    // If the copy equals its source in all the listed columns, DISTINCT folds the two rows into
    // one. That alone would also be true with no copy at all, so the next check counts two
    // different KAYITNO values.
    QCOMPARE(count(db, QStringLiteral("select count(*) from (select distinct %1 from ACIKLAMALAR where SIRKETKODU = "
                                      "'ABC')")
                           .arg(columns)),
             1);
    QCOMPARE(count(db, QStringLiteral("select count(distinct KAYITNO) from ACIKLAMALAR where SIRKETKODU = 'ABC'")), 2);
    QCOMPARE(count(db, QStringLiteral("select count(*) from ACIKLAMALAR where SIRKETKODU = 'ABC' and NOTUYAZAN = "
                                      "'Ayşe' and YETKILIADI = 'Mehmet' and CEPTEL = '5321234567'")),
             2);
    // The account's notes are the company's only.
    QVERIFY(notes.listAccount() == false);  // the target carries no account
    // The target alone decides which account is listed; with the code set, the same call that just
    // returned false now finds the note and its copy.
    notes.setTarget({9, QStringLiteral("Stok"), QStringLiteral("C001"), {}});
    QVERIFY(notes.listAccount());
    QCOMPARE(notes.dataset().rowCount(), 2);
    QVERIFY(notes.listAll());
    QCOMPARE(notes.dataset().rowCount(), 2);
    QVERIFY(messages.shown.isEmpty());
}

// Works through the window's own actions and fields, so it covers the link between the widgets and
// the dataset as well as the service behind them.
void TestDialogs::notesWindow_typedNoteSaved_andCloseForgetsRecord()
{
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Tfrm_notlar w(session, messages);
    w.notes().setTarget({12, QStringLiteral("Fatura"), {}, {}});
    w.notes().openRecord();
    w.show();
    // Typed keys and focus need a window that is really on screen, so the test waits for it before
    // sending any.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Yeni1->trigger();
    QCOMPARE(w.notes().dataset().state(), Dataset::State::Insert);
    // The list is locked during an insert. Moving to another row at that moment would leave the
    // unsaved note behind.
    QVERIFY(!w.grid->isEnabled());
    w.edt_aciklama1->setFocus();
    QTest::keyClicks(w.edt_aciklama1, QStringLiteral("Teklif gonderildi"));
    w.cmb_onemi->setCurrentText(QStringLiteral("ACİL"));
    w.Kaydet1->trigger();
    QCOMPARE(w.notes().dataset().state(), Dataset::State::Browse);
    QCOMPARE(count(t.db(), QStringLiteral("select count(*) from ACIKLAMALAR where EVRAKKAYITNO = 12 and EVRAKTURU = "
                                          "'Fatura' and ACIKLAMA1 = 'Teklif gonderildi' and ONEMI = 'ACİL'")),
             1);
    // Typing into a saved note puts it into edit first; nothing typed is lost.
    w.edt_aciklama1->setFocus();
    // Puts the cursor after the saved text and clears any selection, so the typed words are
    // appended. With a selection still in place they would replace the text.
    w.edt_aciklama1->end(false);
    QTest::keyClicks(w.edt_aciklama1, QStringLiteral(" ve onaylandi"));
    QCOMPARE(w.notes().dataset().state(), Dataset::State::Edit);
    w.Kaydet1->trigger();
    // The table holds just this one note, so the query needs no condition. A second row, had the
    // edit been saved as an insert, would show in the record count checked next.
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select ACIKLAMA1 from ACIKLAMALAR"))
                 .toString(),
             QStringLiteral("Teklif gonderildi ve onaylandi"));
    QCOMPARE(w.lbl_kayitsayisi->text(), QStringLiteral("Kayıt Sayısı : 1"));
    // The list's headings are captions with their Turkish letters.
    QStringList headings;
    for (int c = 0; c < w.grid->model()->columnCount(); ++c)
        headings << w.grid->model()->headerData(c, Qt::Horizontal).toString();
    for (const char* caption : {"Açıklama", "Hatırlatma Tarihi", "Cari Ünvan", "Kullanıcı", "UYARI"})
        QVERIFY2(headings.contains(QString::fromUtf8(caption)), caption);
    // Closing clears the target and closes the dataset, so a window used again can't show or save
    // notes for the previous record by accident.
    w.Kapat1->trigger();
    QCOMPARE(w.notes().target().evrakkayitno, 0);
    QVERIFY(w.notes().target().evrakturu.isEmpty());
    QVERIFY(!w.notes().dataset().isOpen());
    QVERIFY(messages.shown.isEmpty());
}

// Of six reminders two are due. Each of the other four fails a single condition: dated tomorrow,
// muted with HAYIR, another account, or another company.
void TestDialogs::notes_dueRemindersOfAnAccount()
{
    TestDatabase t;
    Database& db = t.db();
    const auto reminder = [&](const char* company, const char* account, const QDate& due, const char* remind,
                              const char* text) {
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("insert into ACIKLAMALAR (KAYITNO, SIRKETKODU, CARIKODU, TARIH2, UYARSINMI, "
                                   "ACIKLAMA1) values (gen_id(AUTOINCACIKLAMALAR, 1), :s, :c, :d, :u, :a)"),
                    {{"s", QString::fromLatin1(company)},
                     {"c", QString::fromLatin1(account)},
                     {"d", QDateTime(due, QTime(0, 0))},
                     {"u", QString::fromLatin1(remind)},
                     {"a", QString::fromLatin1(text)}});
    };
    const QDate today(2024, 6, 1);
    reminder("ABC", "C001", today, "EVET", "bugun");
    reminder("ABC", "C001", today.addDays(-5), "EVET", "gecen hafta");
    reminder("ABC", "C001", today.addDays(1), "EVET", "yarin");
    reminder("ABC", "C001", today.addDays(-1), "HAYIR", "susturulmus");
    reminder("ABC", "C002", today.addDays(-1), "EVET", "baska cari");
    reminder("XYZ", "C001", today.addDays(-1), "EVET", "baska sirket");
    Session session{db, abcContext()};
    RecordedMessages messages;
    NotesService notes(session, messages);
    // The time of day counts in the comparison. Due dates lie at midnight, so 1 June 00:00 is
    // already due at 09:30 that day, while 2 June is not.
    QVERIFY(notes.openDueReminders(QStringLiteral("C001"), QDateTime(today, QTime(9, 30))));
    QCOMPARE(notes.dataset().rowCount(), 2);
    // The oldest due date comes first: 27 May, five days before the given day, stands before 1
    // June.
    QCOMPARE(notes.dataset().value(0, notes.dataset().fieldIndex(QStringLiteral("ACIKLAMA1"))).toString(),
             QStringLiteral("gecen hafta"));
    QCOMPARE(notes.dataset().value(1, notes.dataset().fieldIndex(QStringLiteral("ACIKLAMA1"))).toString(),
             QStringLiteral("bugun"));
}

// ---- attachments and the file chooser ----

void TestDialogs::attachments_addedPerRecordAndCompany_pathCutToColumn()
{
    TestDatabase t;
    Database& db = t.db();
    addReference(db, "XYZ", 7, "Kasa", "/baska/sirket.pdf");
    addReference(db, "ABC", 8, "Kasa", "/baska/kayit.pdf");
    Session session{db, abcContext()};
    RecordedMessages messages;
    AttachmentsService files(session, messages);
    files.setTarget({7, QStringLiteral("Kasa"), QStringLiteral("C001"), QStringLiteral("Örnek Ticaret"),
                     QStringLiteral("K-000123-01.02.2024 Tarihli Dekont")});
    QVERIFY(files.openRecord());
    QCOMPARE(files.dataset().rowCount(), 0);
    QVERIFY(files.yeni());
    Dataset& ds = files.dataset();
    QCOMPARE(ds.asString(QStringLiteral("SONUC")), QStringLiteral("EKLENMEDİ"));
    // The text is cut to the column's width instead of failing on saving: "K-000123-" has 9
    // characters, the date 10, and " Tarihli De" the remaining 11.
    QCOMPARE(ds.asString(QStringLiteral("ACIKLAMA2")), QStringLiteral("K-000123-01.02.2024 Tarihli De"));  // 30
    QCOMPARE(ds.asString(QStringLiteral("KULLANICI")), QStringLiteral("ZUL"));
    // The path is 171 characters long: 7 for the folder, 160 letters and 4 for the suffix. After
    // saving, the first 150 are expected back.
    const QString longPath = QStringLiteral("/arsiv/") + QString(160, QLatin1Char('d')) + QStringLiteral(".pdf");
    QVERIFY(files.setLocation(longPath));
    QCOMPARE(ds.state(), Dataset::State::Insert);  // an insert stays one
    QCOMPARE(ds.asString(QStringLiteral("SONUC")), QStringLiteral("EKLENDİ"));
    QVERIFY(files.kaydet());
    QVERIFY(files.openRecord());
    QCOMPARE(files.dataset().rowCount(), 1);
    QCOMPARE(files.dataset().asString(QStringLiteral("KONUM")), longPath.left(150));
    QCOMPARE(files.dataset().asString(QStringLiteral("CARIKOD")), QStringLiteral("C001"));
    // Deleting takes the reference away, in this company only.
    messages.answers = {true};
    QVERIFY(files.sil());
    QCOMPARE(messages.last(), QStringLiteral(" Kayıt  Silindi "));
    // The row left under key 7 is the one of company XYZ. The query has no company condition, so
    // it would also notice if that row had been deleted.
    QCOMPARE(count(db, QStringLiteral("select count(*) from DOKUMANLAR where EVRAKKAYITNO = 7")), 1);
    QVERIFY(files.listAll());
    QCOMPARE(files.dataset().rowCount(), 1);
    QCOMPARE(files.dataset().asString(QStringLiteral("KONUM")), QStringLiteral("/baska/kayit.pdf"));
}

void TestDialogs::notesAndAttachments_listPrintAndWorkbookOverTheListedRows_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("title");
    QTest::newRow("Acıklama-Notlar") << true << "aciklamarapor1.frf" << QStringLiteral("AÇIKLAMA-NOT LİSTESİ");
    QTest::newRow("Dosya-Evrak Yönetimi") << false << "dokumanrapor1.frf" << QStringLiteral("DOKÜMAN LİSTESİ");
}

// Runs the same checks over both windows: the printed list and the workbook must cover the rows on
// screen, not the whole table. Record 13 exists in both tables to catch a print that ignores the
// target.
void TestDialogs::notesAndAttachments_listPrintAndWorkbookOverTheListedRows()
{
    QFETCH(bool, notes);
    QFETCH(QString, layout);
    QFETCH(QString, title);
    TestDatabase t;
    QTemporaryDir program;
    Database& db = t.db();
    for (const char* text : {"/arsiv/birinci.pdf", "/arsiv/ikinci.pdf"}) {
        if (notes)
            addNote(db, "ABC", 12, "Fatura", QString::fromUtf8(text));
        else
            addReference(db, "ABC", 12, "Fatura", QString::fromUtf8(text));
    }
    addNote(db, "ABC", 13, "Fatura", QStringLiteral("/arsiv/baska.pdf"));
    addReference(db, "ABC", 13, "Fatura", QStringLiteral("/arsiv/baska.pdf"));
    Session session{db, abcContext(program.path())};
    RecordedMessages messages;
    // The window is owned here, while outputs, print and excel only borrow from it and must not be
    // used after it is gone. The common QDialog type lets one test body serve both windows.
    std::unique_ptr<QDialog> window;
    ReportOutputs* outputs = nullptr;
    QAction *print = nullptr, *excel = nullptr;
    if (notes) {
        auto* w = new Tfrm_notlar(session, messages);
        w->notes().setTarget({12, QStringLiteral("Fatura"), {}, {}});
        w->notes().openRecord();
        outputs = &w->outputs();
        print = w->AciklamaNotListesi1;
        excel = w->ExceleAktar1;
        window.reset(w);
    } else {
        auto* w = new Tfrm_dosyayonetimi(session, messages);
        w->attachments().setTarget({12, QStringLiteral("Fatura"), {}, {}, {}});
        w->attachments().openRecord();
        outputs = &w->outputs();
        print = w->DokumanListesi1;
        excel = w->ExceleAktar1;
        window.reset(w);
    }
    QString printedTitle;
    QStringList printedTexts;
    // Takes the place of the preview window. The report is prepared in memory and the texts of all
    // its pages are collected, numbered from 1. The page count is passed to finalText(), which is
    // why preparing has to come first.
    outputs->preview = [&](LayoutPrint& shown) {
        printedTitle = shown.report.title();
        auto doc = shown.report.prepare();
        for (int page = 1; page <= doc->pageCount(); ++page)
            for (const ReportItem& item : doc->page(page)->items)
                if (item.kind == ReportItem::Kind::Text) printedTexts << item.finalText(doc->pageCount());
    };
    QStringList opened;
    // Replaces the program that would open the workbook and reports success. The file is
    // registered for removal at exit too, which covers a run that fails before the remove at the
    // end.
    outputs->workbookOpener = [&opened](const QString& path) {
        nor::test::removeAtExit(path);
        opened << path;
        return true;
    };

    // The layout is not in the program folder yet: the file error, nothing shown.
    print->trigger();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(printedTitle.isEmpty());

    const QString shipped = QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout);
    // The layout is copied only after the first attempt, so the same action is seen without and
    // with its file. It is looked up again on each print, and the message count stays at 1.
    QVERIFY(QFile::copy(shipped, QDir(program.path()).filePath(layout)));
    print->trigger();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(printedTitle, title);
    QVERIFY(printedTexts.contains(QStringLiteral("/arsiv/birinci.pdf")));
    QVERIFY(printedTexts.contains(QStringLiteral("/arsiv/ikinci.pdf")));
    QVERIFY(!printedTexts.contains(QStringLiteral("/arsiv/baska.pdf")));

    excel->trigger();
    QCOMPARE(opened.size(), 1);
    QVERIFY(QFileInfo(opened.first()).size() > 0);
    QFile::remove(opened.first());
}

void TestDialogs::attachments_openOnlyDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("result");
    QTest::newRow("document") << "fatura.pdf" << false << int(AttachmentsService::OpenResult::Opened);
    QTest::newRow("spreadsheet") << "liste.xlsx" << false << int(AttachmentsService::OpenResult::Opened);
    QTest::newRow("script") << "temizle.sh" << false << int(AttachmentsService::OpenResult::Refused);
    // The upper case suffix checks that letter case makes no difference to the refusal.
    QTest::newRow("windows program") << "kurulum.EXE" << false << int(AttachmentsService::OpenResult::Refused);
    QTest::newRow("batch file") << "sil.bat" << false << int(AttachmentsService::OpenResult::Refused);
    QTest::newRow("executable without suffix") << "calistir" << true << int(AttachmentsService::OpenResult::Refused);
    // The executable mark outweighs the suffix: a .pdf is normally opened, but not when the file
    // may be run.
    QTest::newRow("document marked executable") << "rapor.pdf" << true << int(AttachmentsService::OpenResult::Refused);
    QTest::newRow("missing file") << "" << false << int(AttachmentsService::OpenResult::Missing);
}

// The decision is made from the file's name, its permissions and whether it exists. A refused or
// missing file gives one message and never reaches the opener.
void TestDialogs::attachments_openOnlyDocuments()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(int, result);
    QTemporaryDir folder;
    const QFile::Permissions exec = executable ? QFile::ExeOwner | QFile::ExeUser : QFile::Permissions();
    // An empty name in the data stands for a path in the folder at which no file was written.
    const QString path = name.isEmpty() ? QDir(folder.path()).filePath(QStringLiteral("yok.pdf"))
                                        : writeFile(folder.path(), name, "x", exec);
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    AttachmentsService files(session, messages);
    QStringList opened;
    // Records the path in place of starting the desktop's program, so the test sees exactly what
    // would have been opened.
    files.openDocument = [&](const QString& p) {
        opened << p;
        return true;
    };
    QCOMPARE(int(files.openPath(path)), result);
    const bool shouldOpen = result == int(AttachmentsService::OpenResult::Opened);
    QCOMPARE(opened, shouldOpen ? QStringList{path} : QStringList{});
    QCOMPARE(messages.shown.size(), shouldOpen ? 0 : 1);
    // A path of blanks alone counts as no path, which is a different result from a file that is
    // missing.
    QCOMPARE(int(files.openPath(QStringLiteral("  "))), int(AttachmentsService::OpenResult::NoPath));
}

// Uses one chooser twice. The first use names a mode and a receiver that writes into the
// attachment; the second names none and must leave the new attachment untouched.
void TestDialogs::fileChooser_modeClearedAtClose_nextOpenerGetsOnlyThePath()
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Evraklar"));
    const QString file =
        writeFile(QDir(folder.path()).filePath(QStringLiteral("Evraklar")), QStringLiteral("sozlesme.pdf"));
    TestDatabase t;
    Session session{t.db(), abcContext(folder.path())};
    RecordedMessages messages;
    Tfrm_dosyayonetimi attachments(session, messages);
    attachments.attachments().setTarget({3, QStringLiteral("Cari"), {}, {}, {}});
    attachments.attachments().openRecord();
    // The receiver writes into the attachment's dataset, so a row has to be in insert before the
    // chooser confirms.
    attachments.attachments().yeni();

    Tfrm_dosyabul chooser(folder.path(), messages);
    // An unknown mode is refused when it is set, not later when the file is chosen, so its
    // receiver is never kept.
    QVERIFY(!chooser.chooser().setMode(QStringLiteral("bilinmeyen"), [](const FileChoice&) {}));
    QVERIFY(chooser.chooser().setMode(QStringLiteral("dokuman"), attachments.dokumanReceiver()));
    chooser.showFolder(QDir(folder.path()).filePath(QStringLiteral("Evraklar")));
    // Without a selected file the button refuses and the chooser stays.
    chooser.btn_kaydetClick();
    QCOMPARE(messages.last(), FileChooser::kNoFile);
    // Rejected is also the value a dialog has before it is finished, so this shows that the click
    // did not accept it.
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    chooser.lst_dosya->setCurrentRow(0);
    chooser.edt_yenidosyaadi->setText(QStringLiteral("yeni.pdf"));
    chooser.btn_kaydetClick();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(QDir::fromNativeSeparators(chooser.choice().dosyayolu), file);
    QCOMPARE(chooser.choice().dosyaadi, QStringLiteral("sozlesme.pdf"));
    QCOMPARE(chooser.choice().yenidosyaadi, QStringLiteral("yeni.pdf"));
    QCOMPARE(chooser.choice().filtre, QStringLiteral("Dosya Türü Secin  (*.*)"));
    QCOMPARE(attachments.attachments().dataset().asString(QStringLiteral("KONUM")), chooser.choice().dosyayolu);
    // Closing forgot the mode: the next opener that names none gets the path only.
    QVERIFY(chooser.chooser().mode().isEmpty());
    // The folder goes back to the starting one as well, which is why the second use has to call
    // showFolder() again before it can select a file.
    QCOMPARE(chooser.chooser().folder(), QFileInfo(folder.path()).absoluteFilePath());
    // The first row is cancelled and a new one begun, so KONUM starts as NULL. If the earlier
    // receiver were still in place, the second choice would fill it.
    attachments.attachments().iptal();
    attachments.attachments().yeni();
    chooser.showFolder(QDir(folder.path()).filePath(QStringLiteral("Evraklar")));
    chooser.lst_dosya->setCurrentRow(0);
    chooser.btn_kaydetClick();
    QCOMPARE(QDir::fromNativeSeparators(chooser.choice().dosyayolu), file);
    QVERIFY(attachments.attachments().dataset().isNull(QStringLiteral("KONUM")));
}

// ---- note collection ----

void TestDialogs::noteCollection_listsNotesTheCashCanPay_andConfirmMarksCollected()
{
    TestDatabase t;
    Database& db = t.db();
    const QDate today(2024, 5, 10);
    addPromissoryNote(db, "ABC", "C001", today.addDays(-20), 800, "PORTFÖY");    // listed, oldest
    addPromissoryNote(db, "ABC", "C001", today, 1000, "PORTFÖY");                // the rounded cash amount: listed
    addPromissoryNote(db, "ABC", "C001", today.addDays(1), 100, "PORTFÖY");      // dated after today
    addPromissoryNote(db, "ABC", "C001", today.addDays(-1), 1000.4, "PORTFÖY");  // larger than 1000
    addPromissoryNote(db, "ABC", "C001", today.addDays(-2), 100, "TAHSİL");      // not in the portfolio
    addPromissoryNote(db, "ABC", "C002", today.addDays(-2), 100, "PORTFÖY");     // another account
    addPromissoryNote(db, "XYZ", "C001", today.addDays(-2), 100, "PORTFÖY");     // another company
    Session session{db, abcContext()};
    RecordedMessages messages;
    NoteCollection collection(session, messages);
    // Rounding happens before the comparison, so with 999.5 the note of 1000 is still listed,
    // while 1000.4 stays above the limit and is left out.
    QVERIFY(collection.open(QStringLiteral("C001"), 999.5, today));  // 999,5 rounds to 1000
    Dataset& list = collection.list();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.value(0, list.fieldIndex(QStringLiteral("VADELITUTAR"))).toDouble(), 800.0);
    // The key is kept before confirming, because the collected note leaves the list and could not
    // be read from it afterwards.
    const QVariant first = list.value(QStringLiteral("KAYITNO"));
    QVERIFY(collection.confirm(today));
    QCOMPARE(messages.last(), NoteCollection::kDone);
    QCOMPARE(list.rowCount(), 1);  // the collected note left the list
    // Confirming records more than the new state: where the note was before, who collected it and
    // on which day. The given day is stored at midnight, so the comparison is exact.
    QCOMPARE(count(db,
                   QStringLiteral("select count(*) from SENETLER where KAYITNO = :k and ODEMEDURUMU = 'TAHSİL' and "
                                  "BIRONCEKISENETDURUMU = 'KASADAN' and KULLANICI = 'ZUL' and DURUMTARIHI = :d"),
                   {{"k", first}, {"d", QDateTime(today, QTime(0, 0))}}),
             1);
    // Two in all: the note that was already TAHSİL at the start and the one just confirmed. A
    // third would mean that confirming reached beyond the current row.
    QCOMPARE(count(db, QStringLiteral("select count(*) from SENETLER where ODEMEDURUMU = 'TAHSİL'")), 2);
}

// Covers three ways to have nothing to collect: no list opened, an empty list, and a listed note
// whose state has changed since. None may report success or write to the table.
void TestDialogs::noteCollectionConfirm_withNothingSelected_refusesInsteadOfReportingSuccess()
{
    TestDatabase t;
    Database& db = t.db();
    addPromissoryNote(db, "ABC", "C001", QDate::currentDate().addDays(-3), 500, "PORTFÖY");
    Session session{db, abcContext()};
    RecordedMessages messages;
    Tfrm_detay dialog(session, messages);
    // Nothing opened yet, then an account without notes.
    QVERIFY(!dialog.Onayla1Click());
    // An account without notes is not an error for prepare(); the dialog is ready with an empty
    // list and the refusal comes only on confirming.
    QVERIFY(dialog.prepare(QStringLiteral("C999"), 1000));
    QCOMPARE(dialog.windowTitle(), NoteCollection::kCaption);
    dialog.Onayla1->trigger();
    QCOMPARE(messages.shown, (QStringList{NoteCollection::kNoneChosen, NoteCollection::kNoneChosen}));
    QCOMPARE(dialog.windowTitle(), NoteCollection::kCaption);
    QCOMPARE(count(db, QStringLiteral("select count(*) from SENETLER where ODEMEDURUMU = 'PORTFÖY'")), 1);
    // A note another user collected meanwhile is not collected twice.
    QVERIFY(dialog.prepare(QStringLiteral("C001"), 1000));
    // Changes the state behind the dialog's back, with its list already loaded. Confirming
    // therefore has to check the stored state and can't rely on the row it shows.
    Query::exec(db, db.defaultTransaction(), QStringLiteral("update SENETLER set ODEMEDURUMU = 'CİRO'"));
    QVERIFY(!dialog.Onayla1Click());
    QCOMPARE(messages.last(), NoteCollection::kGone);
    // The previous state is written only when a note is collected, so a NULL there proves that the
    // refused attempt changed nothing.
    QCOMPARE(count(db, QStringLiteral("select count(*) from SENETLER where ODEMEDURUMU = 'CİRO' and "
                                      "BIRONCEKISENETDURUMU is null")),
             1);
}

// ---- calculator ----

void TestDialogs::calculator_arithmetic_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("addition") << "12+7="
                              << "19";
    QTest::newRow("decimal comma") << "1,5*4="
                                   << "6";
    QTest::newRow("division") << "10/4="
                              << "2,5";
    QTest::newRow("no binary noise") << "0,1+0,2="
                                     << "0,3";
    // There is no operator precedence: 2+3 is worked out as soon as * is pressed, giving 5, and 5
    // times 4 is 20.
    QTest::newRow("chained left to right") << "2+3*4="
                                           << "20";
    QTest::newRow("operator replaced") << "9+-4="
                                       << "5";
    // A further = repeats the last operation with its second number: 2+3 gives 5, and then 5+3
    // gives 8.
    QTest::newRow("repeated equals") << "2+3=="
                                     << "8";
    // After + the percentage is taken of the first number: 10 % of 200 is 20, so the result is
    // 220. After * in the next row the 10 simply counts as 0,1, giving 5.
    QTest::newRow("percent of first") << "200+10%="
                                      << "220";
    QTest::newRow("percent of product") << "50*10%="
                                        << "5";
    QTest::newRow("square root") << "81@"
                                 << "9";
    QTest::newRow("reciprocal") << "8r"
                                << "0,125";
    QTest::newRow("sign") << "5n+2="
                          << "-3";
    QTest::newRow("backspace") << "123<<9"
                               << "19";
    // Clearing the entry drops only the 3 and keeps the pending "5+", so 4 completes it to 9. With
    // c in the next row the sum is forgotten too, and 4 alone remains.
    QTest::newRow("clear entry") << "5+3e4="
                                 << "9";
    QTest::newRow("clear") << "5+3c4="
                           << "4";
    QTest::newRow("division by zero") << "5/0="
                                      << "Hata";
    // Keys pressed after an error are ignored, so "7+1=" does not bring up 8. Only c ends the
    // error, as a later row shows.
    QTest::newRow("error stays until clear") << "5/0=7+1="
                                             << "Hata";
    QTest::newRow("root of negative") << "4n@"
                                      << "Hata";
    QTest::newRow("error cleared") << "5/0=c7+1="
                                   << "8";
    QTest::newRow("one decimal point") << "1,,5+1="
                                       << "2,5";
    // The exact product is 9999999800000001, which has 16 digits; the display changes to exponent
    // form and drops the last one.
    QTest::newRow("large product") << "99999999*99999999="
                                   << "9,9999998e+15";
    // 10^300 by repeated products, then a percent past a double's range.
    const QString nines(15, QLatin1Char('9'));
    // The first = multiplies two numbers of about 10^15, and each of the 18 that follow multiplies
    // by one more. That makes 20 factors, or about 10^300, which a double can still hold.
    const QString huge = nines + QLatin1Char('*') + nines + QString(19, QLatin1Char('='));
    // The percentage would be about 10^300 times 10^15 divided by 100, or 10^313, past the limit
    // of roughly 1.8 times 10^308. It must end as an error and not show infinity.
    QTest::newRow("percent beyond range") << huge + QLatin1Char('+') + nines + QLatin1Char('%') << "Hata";
    QTest::newRow("percent error stays") << huge + QLatin1Char('+') + nines + QStringLiteral("%=") << "Hata";
}

void TestDialogs::calculator_arithmetic()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    Calculator c;
    QVERIFY(c.press(keys));
    QCOMPARE(c.display(), display);
}

// Mixes clicked buttons with typed keys on the same calculator, so both must reach the same state.
// The memory has to survive a whole calculation made between storing and recalling.
void TestDialogs::calculatorWindow_keysAndKeyboard()
{
    Tfrm_hesapmakinesi w;
    QCOMPARE(w.windowTitle(), QStringLiteral("HESAP MAKINESI"));
    QVERIFY(!w.key(QStringLiteral("MR"))->isEnabled());
    for (const char* k : {"7", "*", "6", "="}) w.key(QString::fromLatin1(k))->click();
    QCOMPARE(w.edt_ekran->text(), QStringLiteral("42"));
    w.key(QStringLiteral("MS"))->click();
    QVERIFY(w.key(QStringLiteral("MR"))->isEnabled());
    // The keys go to the window itself, not to the display field. After a finished result, typing
    // a digit begins a new number, so 42 is replaced and the sum is 2.
    QTest::keyClicks(&w, QStringLiteral("1+1"));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.edt_ekran->text(), QStringLiteral("2"));
    w.key(QStringLiteral("+"))->click();
    w.key(QStringLiteral("MR"))->click();
    // Enter on the number pad is a different key code from Return, and both act as =. Here 2 plus
    // the remembered 42 gives 44.
    QTest::keyClick(&w, Qt::Key_Enter);
    QCOMPARE(w.edt_ekran->text(), QStringLiteral("44"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.edt_ekran->text(), QStringLiteral("0"));
}

// ---- information window ----

void TestDialogs::aboutDoor_codeKeptAsHashedSetting_orFullRightsOnUsers()
{
    QTemporaryDir folder;
    TestDatabase t;
    Session session{t.db(), abcContext(folder.path())};
    RecordedMessages messages;
    Tfrm_about about(session, messages);
    int opened = 0, asked = 0;
    QString answer;
    about.openDataControlPanel = [&] { ++opened; };
    // The lambda returns the variable by reference to the test's scope, so assigning answer before
    // a double-click decides what the user "types" in that attempt.
    about.askCode = [&](QWidget*) {
        ++asked;
        return answer;
    };
    // The historic code still opens; case counts; cancelling gives the preset text.
    for (const QString& wrong : {QStringLiteral("kuvarli"), AboutAdminCode::kInputPreset}) {
        answer = wrong;
        QVERIFY(!about.lbl_yoneticiDoubleClick());
        QCOMPARE(messages.last(), AboutAdminCode::kWrongCode);
    }
    answer = QStringLiteral("KUVARLI");
    QVERIFY(about.lbl_yoneticiDoubleClick());
    QCOMPARE(opened, 1);
    // A new code is kept only as a hash, and the old one no longer opens.
    const QString ini = ConnectionSettings::iniPath(folder.path());
    AboutAdminCode(ini).setCode(QStringLiteral("Yeni-Kod.7"));
    const QString stored = QSettings(ini, QSettings::IniFormat).value(AboutAdminCode::kSettingKey).toString();
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("Yeni-Kod.7")));
    // The previous answer is still in place here, so this attempt tries the replaced code and must
    // fail.
    QVERIFY(!about.lbl_yoneticiDoubleClick());
    answer = QStringLiteral("Yeni-Kod.7");
    QVERIFY(about.lbl_yoneticiDoubleClick());
    // A code written into the file by hand opens once and is then kept hashed.
    {
        // The inner block ends the QSettings object, whose destructor writes pending changes to
        // the file, before the window reads the code again.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(AboutAdminCode::kSettingKey, QStringLiteral("ElleYazildi"));
    }
    answer = QStringLiteral("ElleYazildi");
    QVERIFY(about.lbl_yoneticiDoubleClick());
    QVERIFY(PasswordHash::isHash(QSettings(ini, QSettings::IniFormat).value(AboutAdminCode::kSettingKey).toString()));
    // One opening each for the first code, the newly set one and the one written by hand. The
    // refused attempts in between have not added to it.
    QCOMPARE(opened, 3);
    // Full rights on the users module open the door without asking.
    grantRow(t.db(), QStringLiteral("kullanicilar"), "TAMYETKI");
    const int askedBefore = asked;
    // The answer is emptied so that a wrongly asked question could not open the door by chance;
    // the unchanged count then shows that none was asked.
    answer.clear();
    QVERIFY(about.lbl_yoneticiDoubleClick());
    QCOMPARE(asked, askedBefore);
    QCOMPARE(opened, 4);
}

// ---- web page window ----

void TestDialogs::webPage_refusesAddressesOtherThanHttp_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("ftp") << "ftp://ornek.com.tr/a.txt"
                         << "";
    // The drive letter and colon look like the scheme of an address, so a Windows path must not
    // slip through as one without a scheme.
    QTest::newRow("windows program") << "C:\\Windows\\notepad.exe"
                                     << "";
    QTest::newRow("mail") << "mailto:a@ornek.com.tr"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("http without host") << "http:///yol"
                                       << "";
    QTest::newRow("https") << "https://www.igdas.istanbul/"
                           << "https://www.igdas.istanbul/";
    // With no scheme given, http is put in front. The next row checks that a host followed by a
    // port is treated the same way and its colon not taken for the end of a scheme.
    QTest::newRow("without scheme") << "www.ornek.com.tr/a"
                                    << "http://www.ornek.com.tr/a";
    QTest::newRow("with port") << "127.0.0.1:9/"
                               << "http://127.0.0.1:9/";
}

void TestDialogs::webPage_refusesAddressesOtherThanHttp()
{
    QFETCH(QString, address);
    QFETCH(QString, loaded);
    const auto url = WebPage::addressFor(address);
    QCOMPARE(url ? url->toString() : QString(), loaded);
    // Accepted addresses stop here, so the test never sends a request. Only refused ones are
    // passed on to the window.
    if (!loaded.isEmpty()) return;
    RecordedMessages messages;
    Tfrm_webislemleri w(messages);
    QVERIFY(!w.navigate(address));
    QCOMPARE(messages.shown, QStringList{WebPage::kRefused});
    // The refusal comes before any request is made and leaves no document, so there is nothing
    // that could be saved afterwards.
    QCOMPARE(w.requestCount(), 0);
    QVERIFY(!w.document());
}

// Pages are handed in through showDocument(), so no network is needed. The order matters: saving
// is tried with nothing loaded, then twice to the same file, then to a folder that does not exist.
void TestDialogs::webPage_savesLoadedPageReplacingTheFile()
{
    QTemporaryDir folder;
    RecordedMessages messages;
    Tfrm_webislemleri w(messages);
    QCOMPARE(w.windowTitle(), QStringLiteral("NORELSA  WEB İŞLEM MODÜLÜ"));
    w.saveFile = QDir(folder.path()).filePath(QStringLiteral("WebBrowser1.html"));
    QVERIFY(!w.HtmlFormatindaKaydet1Click());
    QCOMPARE(messages.last(), QStringLiteral("Document not loaded!"));
    QVERIFY(!QFile::exists(w.saveFile));
    const QString first = QStringLiteral("<html><body><p>Birinci sayfa</p></body></html>");
    const QString second = QStringLiteral("<html><body><p>İkinci sayfa <a href=\"/b\">b</a></p></body></html>");
    w.showDocument(QUrl(QStringLiteral("https://ornek.com.tr/a")), first);
    QVERIFY(w.HtmlFormatindaKaydet1Click());
    w.showDocument(QUrl(QStringLiteral("https://ornek.com.tr/a")), second);
    QVERIFY(w.HtmlFormatindaKaydet1Click());
    QFile saved(w.saveFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // An exact match with the second page shows that the file was replaced and not appended to,
    // and that its Turkish letters were written as UTF-8.
    QCOMPARE(QString::fromUtf8(saved.readAll()), second);
    // Only the saved page may be in the folder, so a helper file left over from the replacement
    // would be noticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("WebBrowser1.html")});
    w.saveFile = QDir(folder.path()).filePath(QStringLiteral("yok/klasor/WebBrowser1.html"));
    QVERIFY(!w.HtmlFormatindaKaydet1Click());
    QCOMPARE(messages.last(), QStringLiteral("SaveAs HTML fail!"));
    // A failed save must not cost the user the page; it is still shown and can be saved elsewhere.
    QVERIFY(w.browser->toPlainText().contains(QStringLiteral("İkinci sayfa")));
}

// ---- second connection ----

void TestDialogs::secondConnection_onlyAnotherDatabaseOpensIt()
{
    TestDatabase current;
    TestDatabase target;
    SecondConnection holder(TestDatabase::params());
    // The addresses are compared, because the holder has to return the very same Database object
    // and not a second connection to the same file. An empty path and the current path both lead
    // there.
    QCOMPARE(&holder.targetFor(current.db(), QString(), current.path()), &current.db());
    QCOMPARE(&holder.targetFor(current.db(), current.path(), current.path()), &current.db());
    QVERIFY(!holder.usesSecond());
    // The second connection is opened only when it is needed; until then the holder's own database
    // stays unconnected.
    QVERIFY(!holder.database().isConnected());
    Database& other = holder.targetFor(current.db(), target.path(), current.path());
    QVERIFY(holder.usesSecond());
    QCOMPARE(&other, &holder.database());
    Query::exec(other, other.defaultTransaction(),
                QStringLiteral("insert into ACIKLAMALAR (KAYITNO, SIRKETKODU) values (1, 'HEDEF')"));
    // The row was written over the holder's connection, while the check reads over the target's
    // own. It can be seen there only after this commit.
    holder.commit(current.db());
    QCOMPARE(count(target.db(), QStringLiteral("select count(*) from ACIKLAMALAR where SIRKETKODU = 'HEDEF'")), 1);
    // The current database must stay empty, which shows that the insert went to the target alone.
    QCOMPARE(count(current.db(), QStringLiteral("select count(*) from ACIKLAMALAR")), 0);
}

}  // namespace tst_dialogs

NORELSA_TEST_MAIN(tst_dialogs, TestDialogs)

#include "tst_dialogs.moc"
