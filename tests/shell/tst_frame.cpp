// The module-window frame: rights on the record commands and the dataset,
// the lock state machine, new-record defaults, window parameters and their
// seeding, caption files, and a window driven as a user would.

#include "captionfiles.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "documentframe.h"
#include "frameparameters.h"
#include "menuparameters.h"
#include "messages.h"
#include "modulewindow.h"
#include "query.h"
#include "recordframe.h"
#include "recordwindow.h"
#include "rights.h"
#include "sharedcommands.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_frame {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// A small table shaped like the program's own: key, company, user, dates, lock.
void makeTable(Database& db)
{
    // Both statements run in the default transaction, and the commit comes last so that the table
    // and its generator are in place before a test opens a dataset or runs a query on them.
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE DENEME (KAYITNO INTEGER NOT NULL, SIRKETKODU VARCHAR(10), "
                                           "AD VARCHAR(30), KULLANICI VARCHAR(10), DEGISTIRMETARIHI DATE, KILIT "
                                           "VARCHAR(1))"));
    db.executeImmediate(tr, QStringLiteral("CREATE GENERATOR AUTOINCDENEME"));
    tr.commitWrites();
}

// A row of rights as if read from the database: flags start at "H" (no) and the granted ones
// become "E" (yes). rowExists is set, so a refusal in a test comes from the flag under test and
// not from a user who has no row at all.
Rights rightsWith(std::initializer_list<Right> granted)
{
    Rights r;
    r.rowExists = true;
    for (QString& f : r.flags) f = QStringLiteral("H");
    for (Right g : granted) r.set(g, QStringLiteral("E"));
    return r;
}

// Opens DENEME for company "ABC", the same company abcContext() logs in with, so a record given
// the login's company also belongs to this list. The update table with its key and the generator
// for KAYITNO are set before open(), which leaves the dataset ready for inserts and changes.
void openDataset(Dataset& ds)
{
    ds.setSql(QStringLiteral("select * from DENEME where SIRKETKODU = :s order by KAYITNO"));
    ds.setParam(QStringLiteral("s"), QStringLiteral("ABC"));
    ds.setUpdateTable(QStringLiteral("DENEME"), {QStringLiteral("KAYITNO")});
    ds.setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCDENEME"));
    ds.open();
}

// The smallest module window over a real dataset: one box and one label on the panel, so both are
// locked and released with it. loadData() opens the list through openDataset(), which means
// makeTable() must have run before the window's FormShow().
class DenemeWindow : public ModuleWindow {
public:
    DenemeWindow(Session& s, Messages& m, ModuleWindowDefinition definition) : ModuleWindow(s, m, std::move(definition))
    {
        edt_ad = new QLineEdit(panel);
        edt_ad->setObjectName(QStringLiteral("edt_ad"));
        lbl_ad = new QLabel(QStringLiteral("Adı"), panel);
    }
    QLineEdit* edt_ad;
    QLabel* lbl_ad;
    // Raised by clearCallerInputs(). The window test reads it after reject() to see that closing
    // clears what the caller had handed over.
    bool inputsCleared = false;

protected:
    void loadData() override { openDataset(dataset()); }
    QList<QWidget*> captionControls() override { return {lbl_ad}; }
    void clearCallerInputs() override { inputsCleared = true; }
};

// The definition shared by the window, record and seeding tests. Its three parameters are known by
// position, counted from 1, so adding or reordering one changes what parameter(1) and the load()
// results in the tests must be.
ModuleWindowDefinition denemeDefinition(const QString& folder = {})
{
    ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("deneme");
    definition.windowKey = QStringLiteral("deneme");
    definition.caption = QStringLiteral("DENEME");
    // Each entry holds a name, a default value and a note. The third has no value of its own: its
    // text is 21 characters long and sits in the note, which is why position 3 is listed below as
    // a long parameter.
    definition.parameters = {{QStringLiteral("Para Birimi"), QStringLiteral("TL"), {}},
                             {QStringLiteral("Liste Kapalı"), QStringLiteral("H"), {}},
                             {QStringLiteral("Mail Sunucusu"), QString(), QStringLiteral("Değeri Acıklamaya Gir")}};
    definition.longParameterPositions = {3};
    definition.gridLayoutFile = QStringLiteral("DENEMETABLOAYAR.ini");
    definition.captionFile = QStringLiteral("deneme.txt");
    Q_UNUSED(folder);
    return definition;
}

// Writes a rights row for company "ABC" only. The granted names are passed both as the set
// considered and as the set allowed, and the tests count on a right left out of the list being
// refused.
void grantRow(Database& db, const QString& module, const QStringList& granted)
{
    test::grantRights(db, module, test::rightsAmong(granted, granted), QStringLiteral("ABC"));
}

// User "ZUL" in company "ABC". The new-record test expects exactly these two values in KULLANICI
// and SIRKETKODU. A folder is given only by the tests that read or write layout and caption files.
LoginContext abcContext(const QString& folder = {})
{
    return test::login(QStringLiteral("ZUL"), folder, QStringLiteral("ABC"));
}

// A record window over names kept in memory: the rules refuse an empty name
// (naming its field), the name "HATA" fails as the database would, and a
// name starting with "!" starts locked against change.
class NamesWindow : public RecordWindow {
public:
    NamesWindow(Session& s, Messages& m, ModuleWindowDefinition definition) : RecordWindow(s, m, std::move(definition))
    {
        edt_ad = new QLineEdit(panel);
    }
    QLineEdit* edt_ad;
    QTabWidget* pages = nullptr;
    /// Puts the name box on the second of two tab pages, the first shown.
    void nameOnSecondPage()
    {
        // The box moves from the panel to the second page while the first stays current. A refused
        // save that names "AD" must therefore turn to index 1 before the user can see the box.
        pages = new QTabWidget(panel);
        pages->addTab(new QWidget, QStringLiteral("Genel"));
        auto* second = new QWidget;
        edt_ad->setParent(second);
        pages->addTab(second, QStringLiteral("Ek"));
        pages->setCurrentIndex(0);
    }
    QStringList names;
    // Index into names, with -1 meaning no record. hasRecord() rests on this alone, so a test that
    // fills names by hand must set current as well.
    int current = -1;
    bool refuseNew = false;
    QStringList calls;  ///< the rules and steps the frame ran, in order

protected:
    // The call is logged before the refusal is decided, so a refused "Yeni" shows in calls too. On
    // success only the box is emptied: names and current stay as they were until the save, which
    // is why cancelling a new record has nothing to undo.
    RecordOutcome newRecord() override
    {
        calls << QStringLiteral("new");
        if (refuseNew) return RecordOutcome::refused(QStringLiteral("Yeni kayıt açılamaz"));
        edt_ad->clear();
        return RecordOutcome::ok();
    }
    RecordOutcome saveRecord(bool isNew) override
    {
        // Logs which road the save took: "insert" for a new record, "update by change" when the
        // second press of "Değiştir" saves a stored one.
        calls << QStringLiteral("%1%2").arg(isNew ? "insert" : "update", savingByChange() ? " by change" : "");
        // Trimming first makes a name of blanks count as empty. The refusal carries "AD", the
        // field name that fieldControl() later turns into the box to focus.
        const QString name = edt_ad->text().trimmed();
        if (name.isEmpty()) return RecordOutcome::refused(QStringLiteral("Adı Boş Olamaz"), QStringLiteral("AD"));
        // Thrown before names is touched, so a failed save leaves the stored names as they were.
        // It is an exception and not a refusal because the frame has to handle both roads.
        if (name == QLatin1String("HATA")) throw DbError(QStringLiteral("deadlock"));
        if (isNew) {
            names << name;
            current = static_cast<int>(names.size()) - 1;
        } else {
            // Relies on current being a valid index. An update starts from a record opened with
            // "Değiştir", which is refused while hasRecord() is false.
            names[current] = name;
        }
        // The key is the position counted from 1: the first name saved has current 0 and gives key
        // 1, which afterSave() logs as "saved 1".
        return RecordOutcome::ok({}, current + 1);
    }
    RecordOutcome removeRecord() override
    {
        calls << QStringLiteral("remove");
        names.removeAt(current);
        // After a removal the last name left becomes current. With one name the size drops to 0
        // and current to -1, so hasRecord() is false and nothing more can be changed or removed.
        current = static_cast<int>(names.size()) - 1;
        return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "));
    }
    bool hasRecord() override { return current >= 0; }
    // value() gives an empty string for an index out of range, so with current at -1 the answer is
    // simply "not locked" instead of a failed access.
    bool recordLocked() override { return names.value(current).startsWith(QLatin1Char('!')); }
    // Logs the field the frame asks for, which lets a test see that a refusal reached the focus
    // step. A field other than "AD" has no box here and gives null.
    QWidget* fieldControl(const QString& field) override
    {
        calls << QStringLiteral("focus %1").arg(field);
        return field == QLatin1String("AD") ? edt_ad : nullptr;
    }
    void afterSave(const RecordOutcome& outcome) override { calls << QStringLiteral("saved %1").arg(outcome.key); }
    void afterCancel() override { calls << QStringLiteral("cancelled"); }
};

/// A document kept in memory for the document frame: each rule records its
/// call and does what the test set.
class MemoDocument : public DocumentFrame {
public:
    // texts() is static because its result is needed for the base class before this object is
    // constructed. Full rights are the starting point, and a test narrows them where it wants a
    // refusal.
    explicit MemoDocument(Messages& messages, const QString& closeChangedQuestion = {})
        : DocumentFrame(messages, texts(closeChangedQuestion))
    {
        setRights(Rights::full());
    }

    // Each text is different so that a test can tell from the message alone which check refused.
    // An empty closeChangedQuestion means that a changed document is saved on closing without
    // asking.
    static DocumentTexts texts(const QString& closeChangedQuestion)
    {
        DocumentTexts t;
        t.lockedCaption = QStringLiteral("BELGE KİLİTLİ");
        t.openCaption = QStringLiteral("BELGEYİ DÜZENLE");
        t.entryLocked = QStringLiteral("belge kilitli");
        t.saveWhileLocked = QStringLiteral("kaydederken kilitli");
        t.deleteQuestion = QStringLiteral("silinsin mi");
        t.closeNewQuestion = QStringLiteral("yeni kaydedilsin mi");
        t.closeChangedQuestion = closeChangedQuestion;
        return t;
    }

    QStringList calls;
    bool isNew = false;
    // The results saveEntry() and abandonNew() give back. Setting one to false plays a rule that
    // failed, after which the document must stay open.
    bool saves = true;
    bool abandons = true;
    // Empty lets "Yeni" go ahead. A text refuses it, and that text is the message shown.
    std::optional<QString> newRefused;

    /// A typed change of the document.
    bool edit()
    {
        // guardEntry() shows the locked message itself when it refuses. touched() follows only
        // when entry is allowed, so a locked document is never marked as changed by this road.
        if (!guardEntry()) return false;
        touched();
        return true;
    }
    /// A stored document opened for change and changed.
    void showChanged()
    {
        // Reaches the open and changed state directly, without pressing "Değiştir" and so without
        // startChange() being logged.
        showStored(true);
        touched();
    }

protected:
    [[nodiscard]] std::optional<QString> newRefusal() const override { return newRefused; }
    bool startNew() override
    {
        calls << QStringLiteral("new");
        isNew = true;
        return true;
    }
    [[nodiscard]] bool isNewDocument() const override { return isNew; }
    bool saveEntry(SaveRoad road) override
    {
        // The number shows what asked for the save: 0 for "Kaydet" and for the second press of
        // "Değiştir", 2 for closing the window. The expected lists in the tests depend on these
        // values of SaveRoad.
        calls << QStringLiteral("save %1").arg(static_cast<int>(road));
        // Only a save that succeeds turns the new document into a stored one. After a failed save
        // it is still new, so closing asks the question for a new document again.
        if (saves) isNew = false;
        return saves;
    }
    void afterSave(SaveRoad road) override { calls << QStringLiteral("after save %1").arg(static_cast<int>(road)); }
    bool startChange() override
    {
        calls << QStringLiteral("change");
        return true;
    }
    bool removeStored() override
    {
        calls << QStringLiteral("remove");
        return true;
    }
    void afterRemove() override { calls << QStringLiteral("after remove"); }
    bool abandonNew() override
    {
        calls << QStringLiteral("abandon");
        return abandons;
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. The tests share no members: each builds the database,
// messages and windows it needs, so one can be added or moved without touching the others.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void rightsService_readsTheRowOfUserModuleAndCompany();
    void messageBox_comesOverTheWindowInFrontAndOneEscCloses();
    void newWithoutSaveRight_saveRefusedAndRowStaysInInsert();
    void changeWhileInserting_asksToSaveFirst();
    void lockedRow_refusedWithoutFullRights();
    void saveChecks_allProblemsInOneMessage();
    void newRecord_getsCommonDefaults_andDeleteAsks();
    void parameters_byPositionWithLongValuesAndCompanyFallback();
    void seedingTwice_leavesExactlyTheRows();
    void seedingAnsweredNo_changesNothing();
    void window_startsLockedWithTitleAndGatesCommands();
    void window_headingGivenToAnOpenListWidensItsColumn();
    void window_gridLayoutSavedAndRestored();
    void window_listPaintsAsTheStyleDrawsIt();
    void window_captionFileAppliedForOtherLanguage();
    void recordWindow_newSaveChangeAndRemoveThroughTheRules();
    void recordWindow_gatesRefusalsAndFailuresKeepTheRecordOpen();
    void sharedCommands_valuePickerAccountButtonAndNavigatorFollowTheRecord();
    void deleteQuestion_enterAnswersNo();
    void closeQuestion_escKeepsTheEntryEnterSaves_data();
    void closeQuestion_escKeepsTheEntryEnterSaves();
    void documentFrame_cycleRefusesInOrderAndLocksWhatItSaved();
    void documentFrame_closeQuestions_data();
    void documentFrame_closeQuestions();
};

void TestFrame::rightsService_readsTheRowOfUserModuleAndCompany()
{
    TestDatabase t;
    // "kasa" gets two rights and the rest are left out, so one row shows both a granted flag and a
    // flag that was never set.
    grantRow(t.db(), QStringLiteral("kasa"), {"FORMGIRISI", "KAYIT"});
    RightsService service(t.db(), t.db().defaultTransaction());
    const Rights kasa = service.load(abcContext(), QStringLiteral("kasa"));
    QVERIFY(kasa.mayEnter());
    QVERIFY(kasa.has(Right::KAYIT));
    QVERIFY(!kasa.has(Right::SILME));  // null flag refuses
    // A module with no row at all differs from a row with flags unset, and rowExists is what tells
    // them apart.
    QVERIFY(!service.load(abcContext(), QStringLiteral("cari")).rowExists);
    LoginContext other = abcContext();
    // Same user and same module, but the row was written for "ABC". A rights lookup that ignored
    // the company would let this login in.
    other.aktifsirketkodu = QStringLiteral("XYZ");
    QVERIFY(!service.load(other, QStringLiteral("kasa")).mayEnter());
    // The right to save does not bring the right to enter: FORMGIRISI has to be granted on its
    // own.
    grantRow(t.db(), QStringLiteral("stok"), {"KAYIT"});
    QVERIFY(!service.load(abcContext(), QStringLiteral("stok")).mayEnter());  // empty FORMGIRISI
}

void TestFrame::newWithoutSaveRight_saveRefusedAndRowStaysInInsert()
{
    TestDatabase t;
    makeTable(t.db());
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Dataset ds(t.db(), t.db().defaultTransaction());
    openDataset(ds);
    // With YENIKAYIT but not KAYIT the user may start a record and not store it, which separates
    // the two checks.
    RecordFrame frame(session, messages, ds, rightsWith({Right::YENIKAYIT}));
    QVERIFY(frame.btn_yeniClick());
    QCOMPARE(frame.state(), RecordFrame::State::Inserting);
    QCOMPARE(frame.lockCaption(), QStringLiteral("KAYIT DÜZENLE"));
    QCOMPARE(frame.kilitflag(), QStringLiteral("evet"));
    ds.setValue(QStringLiteral("AD"), QStringLiteral("Deneme"));
    QVERIFY(!frame.btn_kaydetClick());
    QCOMPARE(messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(ds.state(), Dataset::State::Insert);
    // The refusal must not cost the user the typed text, so the row is still in insert state with
    // its value.
    QCOMPARE(ds.asString(QStringLiteral("AD")), QStringLiteral("Deneme"));
    // The dataset itself refuses the post too.
    QVERIFY_THROWS_EXCEPTION(AbortOperation, ds.post());
    // The count runs in the transaction the dataset writes in, so it would also see a row that had
    // been inserted but not committed.
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select count(*) from DENEME")).toInt(),
             0);
}

void TestFrame::changeWhileInserting_asksToSaveFirst()
{
    TestDatabase t;
    makeTable(t.db());
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Dataset ds(t.db(), t.db().defaultTransaction());
    openDataset(ds);
    // Full rights here, so the refusals below come from the state of the frame and not from a
    // missing right.
    RecordFrame frame(session, messages, ds, Rights::full());
    QVERIFY(!frame.btn_degistirClick());  // no row: nothing happens
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(frame.btn_yeniClick());
    QVERIFY(!frame.btn_degistirClick());
    QCOMPARE(messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
    // A saved record locks at once. From here on a change has to start with "Değiştir" again.
    QVERIFY(frame.btn_kaydetClick());
    QCOMPARE(frame.state(), RecordFrame::State::Locked);
    // Locked: "Kaydet" warns; "Değiştir" opens, edits, and a second "Değiştir" saves and locks.
    QVERIFY(!frame.btn_kaydetClick());
    QVERIFY(messages.last().contains(QStringLiteral("Önce DEĞİŞTİR Tuşuna Basın")));
    QVERIFY(frame.btn_degistirClick());
    QCOMPARE(frame.state(), RecordFrame::State::Open);
    ds.setValue(QStringLiteral("AD"), QStringLiteral("Değişti"));
    // The second press needs no "Kaydet": it posts the change and locks. The query after it reads
    // the table itself, since the dataset would show the typed value even without a post.
    QVERIFY(frame.btn_degistirClick());
    QCOMPARE(frame.state(), RecordFrame::State::Locked);
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select AD from DENEME")).toString(),
             QStringLiteral("Değişti"));
}

void TestFrame::lockedRow_refusedWithoutFullRights()
{
    TestDatabase t;
    makeTable(t.db());
    // KILIT is "E", which marks the row as locked. The insert is not committed, but the dataset
    // reads in the same transaction and so finds the row.
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("insert into DENEME (KAYITNO, SIRKETKODU, AD, KILIT) values (1, 'ABC', 'x', 'E')"));
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Dataset ds(t.db(), t.db().defaultTransaction());
    openDataset(ds);
    Rights r = Rights::full();
    // Everything except TAMYETKI is granted, DEGISTIRME included, so only the lock on the row can
    // be the reason for the refusal.
    r.set(Right::TAMYETKI, QStringLiteral("H"));
    RecordFrame frame(session, messages, ds, r);
    QVERIFY(!frame.btn_degistirClick());
    QCOMPARE(messages.last(), frame.texts().rowLocked);
    // New rights take effect on the running frame: the same row that was just refused now opens,
    // with nothing reloaded.
    frame.setRights(Rights::full());
    QVERIFY(frame.btn_degistirClick());
}

void TestFrame::saveChecks_allProblemsInOneMessage()
{
    TestDatabase t;
    makeTable(t.db());
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Dataset ds(t.db(), t.db().defaultTransaction());
    openDataset(ds);
    RecordFrame frame(session, messages, ds, Rights::full());
    // The second problem is reported in every case and names no field. The first appears only for
    // an empty AD, so the two together show that checking goes on past the first problem.
    frame.validate = [](Dataset& d) {
        QList<RecordFrame::Problem> p;
        if (d.asString(QStringLiteral("AD")).isEmpty())
            p.append({QStringLiteral("Adı Boş Olamaz"), QStringLiteral("AD")});
        p.append({QStringLiteral("İkinci sorun"), {}});
        return p;
    };
    QString focused;
    connect(&frame, &RecordFrame::focusField, this, [&](const QString& f) { focused = f; });
    frame.btn_yeniClick();
    QVERIFY(!frame.btn_kaydetClick());
    // Problems are joined by line breaks in the order the check returned them, and the focus goes
    // to "AD", the one field named among them.
    QCOMPARE(messages.last(), QStringLiteral("Adı Boş Olamaz\nİkinci sorun"));
    QCOMPARE(focused, QStringLiteral("AD"));
    QCOMPARE(ds.state(), Dataset::State::Insert);
}

void TestFrame::newRecord_getsCommonDefaults_andDeleteAsks()
{
    TestDatabase t;
    makeTable(t.db());
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    Dataset ds(t.db(), t.db().defaultTransaction());
    openDataset(ds);
    RecordFrame frame(session, messages, ds, Rights::full());
    // The window's own defaults add to the common ones. The checks below expect company, user,
    // lock and date to be filled as well, although this function sets only AD.
    frame.newRecordDefaults = [](Dataset& d) { d.setValue(QStringLiteral("AD"), QStringLiteral("YENİ")); };
    QVERIFY(frame.btn_yeniClick());
    QCOMPARE(ds.asString(QStringLiteral("SIRKETKODU")), QStringLiteral("ABC"));
    QCOMPARE(ds.asString(QStringLiteral("KULLANICI")), QStringLiteral("ZUL"));
    QCOMPARE(ds.asString(QStringLiteral("KILIT")), QStringLiteral("H"));
    QCOMPARE(ds.asDateTime(QStringLiteral("DEGISTIRMETARIHI")).date(), QDate::currentDate());
    QCOMPARE(ds.asString(QStringLiteral("AD")), QStringLiteral("YENİ"));
    QVERIFY(frame.btn_kaydetClick());
    // One "no" is queued and the first delete uses it up. The second delete finds no queued
    // answer, which counts as a yes, so the record goes.
    messages.answers = {false};
    QVERIFY(!frame.btn_silClick());
    QCOMPARE(messages.last(), QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? "));
    QCOMPARE(ds.rowCount(), 1);
    QVERIFY(frame.btn_silClick());
    QCOMPARE(messages.last(), QStringLiteral(" Kayıt  Silindi "));
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select count(*) from DENEME")).toInt(),
             0);
}

void TestFrame::parameters_byPositionWithLongValuesAndCompanyFallback()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Every row gets the same PARAMETREADI, 'x', so a value can only be matched to its position by
    // the order of KAYITNO and never by name.
    const auto row = [&](int key, const QString& company, const QString& value, const QString& note) {
        Query::exec(db, tr,
                    QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                                   "SIRKETKODU, ACIKLAMA) values (:k, 'deneme', 'x', :v, :s, :a)"),
                    {{"k", key}, {"v", value}, {"s", company}, {"a", note}});
    };
    row(10, QStringLiteral("SISTEM"), QStringLiteral("USD"), {});
    row(11, QStringLiteral("SISTEM"), QStringLiteral("E"), {});
    // The value is the 21-character marker text cut to 20, without its last "r". For a long
    // position the real value comes from ACIKLAMA, here the server name, and the marker must still
    // be known in its cut form.
    row(12, QStringLiteral("SISTEM"), QStringLiteral("Değeri Acıklamaya Gi"), QStringLiteral("smtp.ornek.com.tr"));
    row(20, QStringLiteral("ABC"), QStringLiteral("EURO"), {});
    WindowParameters params(db, tr);
    // Four values are asked for and three rows exist, so the fourth comes back empty. The result
    // has the length asked for, which lets callers index it by position without checking.
    QCOMPARE(params.load(QStringLiteral("deneme"), 4, {3}), (QStringList{"USD", "E", "smtp.ornek.com.tr", ""}));
    // A company with rows overrides all of them; one without falls back to "SISTEM".
    QCOMPARE(params.load(QStringLiteral("deneme"), 3, {3}, QStringLiteral("ABC")), (QStringList{"EURO", "", ""}));
    QCOMPARE(params.load(QStringLiteral("deneme"), 2, {}, QStringLiteral("XYZ")), (QStringList{"USD", "E"}));
    // The number is padded to two digits, so 4 becomes "04-". The text in the next check is 40
    // characters long by itself, and the whole name is cut to 30.
    QCOMPARE(WindowParameters::parameterName(4, QStringLiteral("Para Birimi")), QStringLiteral("04-Para Birimi"));
    QCOMPARE(WindowParameters::parameterName(103, QStringLiteral("Çok uzun bir parametre açıklaması burada")).size(),
             30);
}

void TestFrame::seedingTwice_leavesExactlyTheRows()
{
    TestDatabase t;
    RecordedMessages messages;
    WindowParameters params(t.db(), t.db().defaultTransaction());
    const QList<ParameterDef> defs = denemeDefinition().parameters;
    QVERIFY(params.seed(QStringLiteral("deneme"), defs, messages));
    QCOMPARE(messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    // No answer is queued, so the question about seeding again counts as answered yes.
    QVERIFY(params.seed(QStringLiteral("deneme"), defs, messages));
    // The first seeding asks nothing and leaves one message. The second adds the question and then
    // its own success message, which puts the question at index 1 of three.
    QCOMPARE(messages.shown.at(1),
             QStringLiteral("Ekran Parametreleri zaten Yüklü.Yeniden Yüklemek İstiyormusunuz ? "));
    QCOMPARE(messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    // Three rows and not six: seeding again replaces the module's old rows instead of adding to
    // them.
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(),
                           QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = 'deneme'"))
                 .toInt(),
             defs.size());
    QCOMPARE(params.load(QStringLiteral("deneme"), 3, {3}), (QStringList{"TL", "H", "Değeri Acıklamaya Gir"}));
    // Only the first value of the result is taken, so the order by KAYITNO matters: the first
    // parameter must also have the lowest key, because load() goes by that order.
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(),
                           QStringLiteral("select PARAMETREADI from FORMPAREMETRELERI where FORMADI = 'deneme' order "
                                          "by KAYITNO"))
                 .toString(),
             QStringLiteral("01-Para Birimi"));
}

void TestFrame::seedingAnsweredNo_changesNothing()
{
    TestDatabase t;
    RecordedMessages messages;
    WindowParameters params(t.db(), t.db().defaultTransaction());
    params.seed(QStringLiteral("deneme"), denemeDefinition().parameters, messages);
    // list() joins the keys into one text, so a row removed, added or written again under another
    // key shows up, which a plain count could miss.
    const QVariant before = Query::scalar(t.db(), t.db().defaultTransaction(),
                                          QStringLiteral("select list(KAYITNO) from FORMPAREMETRELERI"));
    messages.answers = {false};
    // Seeds a single parameter unlike the three stored ones. Had the "no" been ignored, the list
    // of keys would no longer match.
    QVERIFY(!params.seed(QStringLiteral("deneme"), {{QStringLiteral("Başka"), QStringLiteral("1"), {}}}, messages));
    QCOMPARE(Query::scalar(t.db(), t.db().defaultTransaction(),
                           QStringLiteral("select list(KAYITNO) from FORMPAREMETRELERI")),
             before);
}

void TestFrame::window_startsLockedWithTitleAndGatesCommands()
{
    TestDatabase t;
    makeTable(t.db());
    // Entry and new records are allowed but saving is not, so the window can be followed from
    // "Yeni" to a refused "Kaydet" and on to "İptal".
    grantRow(t.db(), QStringLiteral("deneme"), {"FORMGIRISI", "YENIKAYIT"});
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    DenemeWindow w(session, messages, denemeDefinition());
    w.FormShow();
    QCOMPARE(w.windowTitle(), QStringLiteral("DENEME              N O R E L S A             ŞİRKET : ABC"));
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QVERIFY(!w.panel->isEnabled());
    // The locked record stays readable: its texts are not greyed out.
    QCOMPARE(w.edt_ad->palette().color(QPalette::Disabled, QPalette::Text),
             w.edt_ad->palette().color(QPalette::Active, QPalette::Text));
    // The list lies outside the lock: the user can still move through the records while the panel
    // is closed.
    QVERIFY(w.grid->isEnabled());
    QCOMPARE(w.parameter(1), QStringLiteral("TL"));  // default of an empty parameter
    w.Yeni1->trigger();
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    QVERIFY(w.panel->isEnabled());
    // "Yeni" is disabled during an insert, while "Değiştir" stays enabled and answers with a
    // message when pressed.
    QVERIFY(!w.Yeni1->isEnabled());
    w.Kaydet1->trigger();
    QCOMPARE(messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(w.dataset().state(), Dataset::State::Insert);
    w.Degistir1->trigger();
    QCOMPARE(messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
    // Cancelling drops the inserted row, so the list is empty again and the panel locks.
    w.ptal1->trigger();
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QCOMPARE(w.dataset().rowCount(), 0);
    // Closing through reject() has to do both: clear the caller's inputs and close the dataset.
    w.reject();
    QVERIFY(w.inputsCleared);
    QVERIFY(!w.dataset().isOpen());
}

// Many windows name their list's columns after the list has opened: a
// heading longer than its column widens it, as one given before would.
void TestFrame::window_headingGivenToAnOpenListWidensItsColumn()
{
    TestDatabase t;
    makeTable(t.db());
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    DenemeWindow w(session, messages, denemeDefinition());
    w.FormShow();
    auto* model = qobject_cast<DatasetModel*>(w.grid->model());
    QVERIFY(model);
    const QString heading = QStringLiteral("Şirketin Kayıtlı Adı ve Ünvanı Tam Olarak");
    model->setCaption(QStringLiteral("AD"), heading);
    QHeaderView* header = w.grid->horizontalHeader();
    // The column number is looked up by field name, so the check still finds AD if the select list
    // changes.
    const int column = w.dataset().fieldIndex(QStringLiteral("AD"));
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), heading);
    // The width is measured with the header's own font. It may be larger than the text, since a
    // header section adds margins around it.
    QVERIFY(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(heading));
}

void TestFrame::window_gridLayoutSavedAndRestored()
{
    TestDatabase t;
    makeTable(t.db());
    // The layout file goes to the folder of the login. Both windows use the same session, so the
    // second one reads what the first one saved.
    QTemporaryDir folder;
    Session session{t.db(), abcContext(folder.path())};
    RecordedMessages messages;
    {
        DenemeWindow w(session, messages, denemeDefinition());
        w.FormShow();
        QHeaderView* h = w.grid->horizontalHeader();
        // moveSection() takes positions on screen, while resizeSection() and setSectionHidden()
        // take column numbers. AD is column 2 of the table, so visualIndex(2) finds where it
        // stands before it is moved to the front.
        h->moveSection(h->visualIndex(2), 0);  // AD first
        h->resizeSection(2, 211);
        h->setSectionHidden(3, true);  // KULLANICI hidden
        QVERIFY(w.saveGridLayout());
        QCOMPARE(messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    }
    DenemeWindow again(session, messages, denemeDefinition());
    again.FormShow();
    QHeaderView* h = again.grid->horizontalHeader();
    // Column 2 at position 0 shows that the order was restored. Width and hidden state are checked
    // by column number, which the move does not change.
    QCOMPARE(h->logicalIndex(0), 2);
    QCOMPARE(h->sectionSize(2), 211);
    QVERIFY(h->isSectionHidden(3));
}

void TestFrame::window_listPaintsAsTheStyleDrawsIt()
{
    TestDatabase t;
    makeTable(t.db());
    Transaction& tr = t.db().defaultTransaction();
    // Names chosen for what drawing can get wrong: Turkish letters, a text too long for its
    // column, no value at all and leading blanks. The empty one is stored as null below.
    const QStringList names = {QStringLiteral("Şükrü Öztürk"), QStringLiteral("Çağlayan Isıtma Doğalgaz Şti."),
                               QString(), QStringLiteral("  iki boşluklu  ")};
    for (int i = 0; i < names.size(); ++i)
        Query::exec(t.db(), tr,
                    QStringLiteral("insert into DENEME (KAYITNO, SIRKETKODU, AD, DEGISTIRMETARIHI) values (:k, 'ABC', "
                                   ":a, :d)"),
                    {{QStringLiteral("k"), i + 1},
                     {QStringLiteral("a"), names[i].isEmpty() ? QVariant() : QVariant(names[i])},
                     {QStringLiteral("d"), QDate(2026, 1, 2).addDays(i * 40)}});
    tr.commitWrites();
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    DenemeWindow w(session, messages, denemeDefinition());
    w.resize(700, 400);
    w.show();
    // The window must be on screen before it is grabbed, so that both pictures are taken in the
    // same settled state.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.grid->setColumnWidth(2, 90);  // the long name is elided
    // Row 1 is the long name, so the selected colours and the shortened text are compared in one
    // cell.
    w.grid->selectRow(1);
    QCOMPARE(w.grid->model()->rowCount(), names.size());

    // Our picture has to be taken first, because the next line replaces the delegate that draws
    // it. Size, selection and contents stay the same for both pictures.
    const QImage ours = w.grid->viewport()->grab().toImage();
    // The view does not take ownership of a delegate, so the grid is given as its parent and
    // deletes it.
    w.grid->setItemDelegate(new QStyledItemDelegate(w.grid));
    const QImage styled = w.grid->viewport()->grab().toImage();
    QCOMPARE(ours.size(), styled.size());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != styled.pixel(x, y);
    // Not one pixel may differ. A drawing routine that is only close to the style's would fail
    // here.
    QCOMPARE(differing, 0);
}

void TestFrame::window_captionFileAppliedForOtherLanguage()
{
    TestDatabase t;
    makeTable(t.db());
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Diller/EN"));
    QFile f(QDir(folder.path()).filePath(QStringLiteral("Diller/EN/deneme.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written in code page 1254 with Windows line ends, one caption per line. The
    // second line has no label to go to and must do no harm.
    f.write(cp1254::encode(QStringLiteral("Name\r\nExtra line\r\n")));
    f.close();
    LoginContext ctx = abcContext(folder.path());
    ctx.dil = QStringLiteral("English");
    Session session{t.db(), ctx};
    RecordedMessages messages;
    // Other languages only while the main menu's "Faklı Dilde Çalış" (34) is "E".
    QVERIFY(WindowParameters(t.db(), t.db().defaultTransaction())
                .seed(QStringLiteral("menu"), MenuParameters::defaults(), messages));
    const auto otherLanguages = [&](const char* value) {
        // The row is found by the number at the front of its name, since parameter names are
        // stored as "34-" followed by the text.
        Query::exec(t.db(), t.db().defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'menu' and "
                                   "PARAMETREADI starting with '34-'"),
                    {{QStringLiteral("v"), QString::fromLatin1(value)}});
        t.db().defaultTransaction().commitWrites();
    };
    otherLanguages("H");
    // A new window is made for each setting, because captions are settled while a window opens and
    // one already open would not show the change.
    DenemeWindow off(session, messages, denemeDefinition());
    off.FormShow();
    QCOMPARE(off.lbl_ad->text(), QStringLiteral("Adı"));
    otherLanguages("E");
    DenemeWindow w(session, messages, denemeDefinition());
    w.FormShow();
    QCOMPARE(w.lbl_ad->text(), QStringLiteral("Name"));
    // The switch is still "E" here, so the label keeps its own text because of the language alone.
    session.ctx.dil = QStringLiteral("Türkçe");
    DenemeWindow tr(session, messages, denemeDefinition());
    tr.FormShow();
    QCOMPARE(tr.lbl_ad->text(), QStringLiteral("Adı"));
    // A caption file that does not exist gives an empty list and no error, so a window without one
    // opens with its built-in texts.
    QVERIFY(CaptionFiles::read(QStringLiteral("/yok/yok.txt")).isEmpty());
}

// The shared commands a definition declares, as the record frame builds
// them: a picked value goes into its box only once the stored record is
// opened for change, never into a window without a record; "C.H" without an
// account code is refused with its message and opens nothing; the navigator
// stands still while a record is entered.
void TestFrame::sharedCommands_valuePickerAccountButtonAndNavigatorFollowTheRecord()
{
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    ModuleWindowDefinition definition = denemeDefinition();
    // The position in this list is the number of the command: 0 for the value picker, 1 for the
    // account ledger and 2 for the navigator. commands.run(1) at the end relies on it.
    definition.shared = {shared::valuePicker(QStringLiteral("edt_ad"), QStringLiteral("DENEME"), QStringLiteral("AD")),
                         shared::accountLedger(QStringLiteral("edt_ad")).onBar(QStringLiteral("pnl_cari")),
                         shared::navigator({})};
    NamesWindow w(session, messages, definition);
    // Commands find their controls by object name, so the box and the bar must carry the names
    // given in the definition before FormShow().
    w.edt_ad->setObjectName(QStringLiteral("edt_ad"));
    (new QWidget(w.panel))->setObjectName(QStringLiteral("pnl_cari"));
    w.FormShow();
    // No rights row was written for this user, so the rights are set by hand, after FormShow().
    w.frame().setRights(Rights::full());
    SharedCommands& commands = w.sharedCommands();
    QStringList asked;
    // Stands in for the picker's dialog. It notes which table and column were asked for and
    // returns a value at once, so no window opens that would wait for a user.
    commands.pickDistinctValue = [&asked](const DistinctValueRequest& r, const QString&) {
        asked << r.tablo + QLatin1Char('.') + r.alan;
        return std::optional<QString>(QStringLiteral("Seçilen"));
    };
    // The event is sent straight to the box, so the window need not be visible. It also arrives
    // while the panel is locked, which is exactly the case to be tested.
    const auto doubleClick = [&w] {
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w.edt_ad, &click);
    };

    // No record: the picker shows, the value goes nowhere.
    doubleClick();
    QCOMPARE(asked, QStringList{QStringLiteral("DENEME.AD")});
    QCOMPARE(w.edt_ad->text(), QString());
    QCOMPARE(w.state(), RecordWindow::State::Locked);

    // A stored record: "Değiştir" first, then the value.
    w.btn_yeniClick();
    w.edt_ad->setText(QStringLiteral("Ayşe"));
    QVERIFY(w.btn_kaydetClick());
    // One double click does two things in order: it opens the stored record as "Değiştir" would
    // and then puts the value in. The state shows the first step and the text the second.
    doubleClick();
    QCOMPARE(w.state(), RecordWindow::State::Open);
    QCOMPARE(w.edt_ad->text(), QStringLiteral("Seçilen"));
    auto* first = w.findChild<QPushButton*>(QStringLiteral("btn_ilk"));
    QVERIFY(first && !first->isEnabled());
    QVERIFY(w.btn_iptalClick());
    QVERIFY(first->isEnabled());

    // Cancelled: the box keeps its text.
    commands.pickDistinctValue = [](const DistinctValueRequest&, const QString&) { return std::optional<QString>(); };
    // This window does not put the old text back when an entry is cancelled, so the test does it
    // before trying the picker again.
    w.edt_ad->setText(QStringLiteral("Ayşe"));
    doubleClick();
    // An empty result from the picker must not open the record. Otherwise looking at the values
    // and leaving would put the record into change.
    QCOMPARE(w.state(), RecordWindow::State::Locked);
    QCOMPARE(w.edt_ad->text(), QStringLiteral("Ayşe"));

    // "C.H" with no account code.
    auto* ledger = w.findChild<QPushButton*>(QStringLiteral("btn_carihareket"));
    QVERIFY(ledger);
    QCOMPARE(ledger->text(), QStringLiteral("C.H"));
    w.edt_ad->clear();
    QVERIFY(!commands.run(1));
    QCOMPARE(messages.last(), SharedCommands::kNoAccount);
}

void TestFrame::recordWindow_newSaveChangeAndRemoveThroughTheRules()
{
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    NamesWindow w(session, messages, denemeDefinition());
    w.FormShow();
    w.frame().setRights(Rights::full());
    QCOMPARE(w.state(), RecordWindow::State::Locked);

    w.Yeni1->trigger();
    QCOMPARE(w.state(), RecordWindow::State::Inserting);
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    // A refused save names its field and leaves the new record open for correction.
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(messages.last(), QStringLiteral("Adı Boş Olamaz"));
    QCOMPARE(w.state(), RecordWindow::State::Inserting);
    w.edt_ad->setText(QStringLiteral("Ayşe"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(w.state(), RecordWindow::State::Locked);
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));

    // "Değiştir" opens the record; its second press saves it as a change.
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(w.state(), RecordWindow::State::Open);
    w.edt_ad->setText(QStringLiteral("Ayşe Nur"));
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(w.state(), RecordWindow::State::Locked);
    QCOMPARE(w.names, QStringList{QStringLiteral("Ayşe Nur")});

    // "Sil" asks first; "Hayır" removes nothing.
    messages.answers = {false, true};
    QVERIFY(!w.btn_silClick());
    QCOMPARE(w.names.size(), 1);
    QVERIFY(w.btn_silClick());
    QVERIFY(w.names.isEmpty());
    // The last three messages are the question, the question again and the notice. Nothing is
    // shown after the refused delete, so its question is directly followed by the next one.
    QCOMPARE(messages.shown.mid(messages.shown.size() - 3),
             (QStringList{RecordFrame::kDeleteQuestion, RecordFrame::kDeleteQuestion, RecordFrame::kDeleted}));
    // Nothing left to change or remove.
    QVERIFY(!w.btn_degistirClick());
    QVERIFY(!w.btn_silClick());
    // "Sil" answered with no leaves no "remove", and the two presses without a record leave
    // nothing. A command must therefore be stopped before the window's own rules are called.
    QCOMPARE(w.calls,
             (QStringList{"new", "insert", "focus AD", "insert", "saved 1", "update by change", "saved 1", "remove"}));
}

void TestFrame::recordWindow_gatesRefusalsAndFailuresKeepTheRecordOpen()
{
    TestDatabase t;
    Session session{t.db(), abcContext()};
    RecordedMessages messages;
    ModuleWindowDefinition definition = denemeDefinition();
    // A definition can replace a single text of the frame. The others keep their defaults, which
    // is why rowLocked can be compared further down.
    definition.texts.saveWhileLocked = QStringLiteral("Önce Değiştir");
    NamesWindow w(session, messages, definition);
    w.FormShow();
    // The name starts with "!", so recordLocked() is true for it. The record is put in memory
    // directly, without passing the save rules.
    w.names = {QStringLiteral("!Kilitli")};
    w.current = 0;

    // Without rights every command is refused before the rules run.
    w.frame().setRights(rightsWith({}));
    QVERIFY(!w.btn_yeniClick());
    QVERIFY(!w.btn_silClick());
    QCOMPARE(messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QVERIFY(w.calls.isEmpty());

    // All three working rights but not TAMYETKI: enough for ordinary records, too little for the
    // locked one.
    w.frame().setRights(rightsWith({Right::YENIKAYIT, Right::KAYIT, Right::DEGISTIRME}));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(messages.last(), QStringLiteral("Önce Değiştir"));
    // A record locked against change needs full rights.
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(messages.last(), definition.texts.rowLocked);
    QCOMPARE(w.state(), RecordWindow::State::Locked);

    // A new record the rules refuse leaves the window locked on the current one.
    w.refuseNew = true;
    QVERIFY(!w.btn_yeniClick());
    QCOMPARE(messages.last(), QStringLiteral("Yeni kayıt açılamaz"));
    QCOMPARE(w.state(), RecordWindow::State::Locked);
    w.refuseNew = false;

    // A database failure is shown and the typed record stays open; "İptal" drops it.
    QVERIFY(w.btn_yeniClick());
    w.edt_ad->setText(QStringLiteral("HATA"));
    QVERIFY(!w.btn_kaydetClick());
    // The text of the exception reaches the user as it is. The frame stays in the insert state, so
    // the typed name can be corrected and saved again.
    QCOMPARE(messages.last(), QStringLiteral("deadlock"));
    QCOMPARE(w.state(), RecordWindow::State::Inserting);
    // The failed record still counts as unsaved, so another "Yeni" is refused until it is saved or
    // cancelled.
    QVERIFY(!w.btn_yeniClick());
    QCOMPARE(messages.last(), RecordFrame::kSaveFirst);
    QVERIFY(w.btn_iptalClick());
    QCOMPARE(w.state(), RecordWindow::State::Locked);
    QCOMPARE(w.names, QStringList{QStringLiteral("!Kilitli")});

    // A refusal naming a box on a page not shown brings that page forward.
    w.nameOnSecondPage();
    QVERIFY(w.btn_yeniClick());
    // newRecord() has emptied the box, so the save is refused for "AD", whose box now sits on the
    // hidden page.
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(messages.last(), QStringLiteral("Adı Boş Olamaz"));
    QCOMPARE(w.pages->currentIndex(), 1);
    QVERIFY(w.btn_iptalClick());
}

void TestFrame::deleteQuestion_enterAnswersNo()
{
    DialogMessages messages;
    const auto pressEnter = [] {
        // A question blocks until it is answered, so the key press has to be queued before it is
        // asked. The timer fires inside the box's own event loop, when the box is already the
        // active modal window.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
    };
    // Enter on an ordinary question answers "Evet"; on a delete question "Hayır".
    pressEnter();
    QVERIFY(messages.question(QStringLiteral("Devam edilsin mi?")));
    pressEnter();
    QVERIFY(!messages.confirmDelete(RecordFrame::kDeleteQuestion));
}

void TestFrame::closeQuestion_escKeepsTheEntryEnterSaves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    // A key of 0 means that the named button is clicked instead. Answers are kept as int so that
    // the column needs no registered type of its own.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << QString() << int(CloseAnswer::Stay);
    QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << int(CloseAnswer::Save);
    // The "&" marks the shortcut letter and is part of the text a button returns, so it has to be
    // in the name looked for.
    QTest::newRow("Evet") << 0 << QStringLiteral("&Evet") << int(CloseAnswer::Save);
    QTest::newRow("Hayır") << 0 << QStringLiteral("&Hayır") << int(CloseAnswer::Discard);
}

// Esc on the question before a document closes unsaved answered "Hayır" and
// gave the document up: two Esc presses dropped a typed invoice.
void TestFrame::closeQuestion_escKeepsTheEntryEnterSaves()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, answer);
    DialogMessages messages;
    // Capturing by reference is possible because askBeforeClose() returns only after the box is
    // answered, while key and button still exist.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        if (key) {
            QTest::keyClick(box, Qt::Key(key));
            return;
        }
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == button) b->click();
    });
    QCOMPARE(
        int(messages.askBeforeClose(QStringLiteral("Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? "))),
        answer);
}

// A box given the main window as its parent opened under a module window
// open over it: unseen, modal, it took every click until Esc closed it.
void TestFrame::messageBox_comesOverTheWindowInFrontAndOneEscCloses()
{
    QWidget mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QDialog module(&mainWindow);
    // The module is modal itself, so it is the active modal widget before the message box appears
    // and again after it closes.
    module.setWindowModality(Qt::ApplicationModal);
    module.show();
    module.activateWindow();
    // The window system activates a window in its own time, so the check is repeated until the
    // module is in front.
    QTRY_COMPARE(QApplication::activeWindow(), &module);
    // The messages are given the main window as parent, yet the box must attach itself to the
    // module, the window in front at the moment it opens.
    DialogMessages messages(&mainWindow);
    QWidget* parent = nullptr;
    bool active = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == &module) return;
        parent = box->parentWidget();
        // Waits inside the callback while the box is still open. Once Esc is sent there is no box
        // left whose activation could be checked.
        active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    });
    // Returns only when the box is closed, so parent and active are filled by the time they are
    // compared.
    messages.information(QStringLiteral("Kayıt bulunamadı"));
    QCOMPARE(parent, &module);
    QVERIFY(active);
    // One Esc closed it: the module window is the one in front again.
    QCOMPARE(QApplication::activeModalWidget(), &module);
}

void TestFrame::documentFrame_cycleRefusesInOrderAndLocksWhatItSaved()
{
    RecordedMessages messages;
    MemoDocument doc(messages);
    QVERIFY(!doc.hasDocument());
    QCOMPARE(doc.lockCaption(), QStringLiteral("BELGE KİLİTLİ"));
    // "Kaydet" with nothing on screen says nothing; an entry says the document is locked.
    QVERIFY(!doc.Kaydet1Click());
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!doc.edit());
    QCOMPARE(messages.last(), QStringLiteral("belge kilitli"));

    // "Yeni": the right first, then the window's own refusal.
    doc.setRights(rightsWith({Right::KAYIT}));
    doc.newRefused = QStringLiteral("buradan yeni olmaz");
    QVERIFY(!doc.Yeni1Click());
    QCOMPARE(messages.last(), refusal::kNotAuthorised);
    doc.setRights(Rights::full());
    QVERIFY(!doc.Yeni1Click());
    QCOMPARE(messages.last(), QStringLiteral("buradan yeni olmaz"));
    doc.newRefused.reset();
    QVERIFY(doc.Yeni1Click());
    // A new document counts as changed from the start, before anything is typed, so closing it
    // asks whether to save.
    QVERIFY(doc.hasDocument() && doc.isOpenForEntry() && doc.isDirty());
    QCOMPARE(doc.ekranacik(), QStringLiteral("evet"));
    // The document being entered is saved before another one starts.
    QVERIFY(!doc.Yeni1Click());
    QCOMPARE(messages.last(), RecordFrame::kSaveFirst);

    // "Kaydet": the right, then the rules; the saved document locks, unchanged.
    doc.setRights(rightsWith({Right::YENIKAYIT}));
    QVERIFY(!doc.Kaydet1Click());
    QCOMPARE(messages.last(), refusal::kNotAuthorised);
    QVERIFY(doc.isOpenForEntry());
    doc.setRights(Rights::full());
    // With the right granted the save now reaches the rule, which fails. The document stays open
    // and changed, and afterSave() is not called.
    doc.saves = false;
    QVERIFY(!doc.Kaydet1Click());
    QVERIFY(doc.isOpenForEntry() && doc.isDirty());
    doc.saves = true;
    QVERIFY(doc.Kaydet1Click());
    QVERIFY(!doc.isOpenForEntry() && !doc.isDirty());
    QVERIFY(!doc.Kaydet1Click());
    QCOMPARE(messages.last(), QStringLiteral("kaydederken kilitli"));

    // "Değiştir" opens the stored document; its second press saves it.
    QVERIFY(doc.Degistir1Click());
    // Opening a stored document does not mark it as changed. Only edit() does that.
    QVERIFY(doc.isOpenForEntry() && !doc.isDirty());
    QVERIFY(doc.edit());
    QVERIFY(doc.Degistir1Click());
    QVERIFY(!doc.isOpenForEntry());

    // "Sil" asks (Enter answers no); a yes removes it from the screen.
    messages.answers = {false};
    QVERIFY(!doc.SilClick());
    QCOMPARE(messages.last(), QStringLiteral("silinsin mi"));
    QVERIFY(doc.SilClick());
    QVERIFY(!doc.hasDocument());
    // The first "save 0" is the failed one and has no "after save 0" behind it. Presses refused
    // for a right, a lock or an unsaved document do not appear, so the rules never ran for them.
    QCOMPARE(doc.calls,
             (QStringList{QStringLiteral("new"), QStringLiteral("save 0"), QStringLiteral("save 0"),
                          QStringLiteral("after save 0"), QStringLiteral("change"), QStringLiteral("save 0"),
                          QStringLiteral("after save 0"), QStringLiteral("remove"), QStringLiteral("after remove")}));
}

void TestFrame::documentFrame_closeQuestions_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("changedQuestion");
    QTest::addColumn<QList<bool>>("answers");
    // Given to both saves and abandons, so one column decides whether the rule that runs on
    // closing succeeds.
    QTest::addColumn<bool>("rulesSucceed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("asked");

    // Must be the same text as closeNewQuestion in MemoDocument::texts(), because the messages
    // shown are compared with it word for word.
    const QString newQuestion = QStringLiteral("yeni kaydedilsin mi");
    const QString changedQuestion = QStringLiteral("değişiklik kaydedilsin mi");
    QTest::newRow("new, yes: saved without its own question")
        << true << true << QString() << QList<bool>{true} << true << true
        << QStringList{QStringLiteral("save 2"), QStringLiteral("after save 2")} << QStringList{newQuestion};
    QTest::newRow("new, yes, refused: the window stays")
        << true << true << QString() << QList<bool>{true} << false << false << QStringList{QStringLiteral("save 2")}
        << QStringList{newQuestion};
    QTest::newRow("new, no: abandoned") << true << true << QString() << QList<bool>{false} << true << true
                                        << QStringList{QStringLiteral("abandon")} << QStringList{newQuestion};
    QTest::newRow("new, no, abandoning failed: the window stays")
        << true << true << QString() << QList<bool>{false} << false << false << QStringList{QStringLiteral("abandon")}
        << QStringList{newQuestion};
    QTest::newRow("changed, no question: saved")
        << false << true << QString() << QList<bool>{} << true << true
        << QStringList{QStringLiteral("save 2"), QStringLiteral("after save 2")} << QStringList{};
    // Neither a question nor a change, so nothing is saved. Compared with the row above, only the
    // changed state makes the difference.
    QTest::newRow("open, unchanged, no question: left as stored")
        << false << false << QString() << QList<bool>{} << true << true << QStringList{} << QStringList{};
    // When a question text is set it is asked even if nothing was changed, and a "no" leaves the
    // stored document alone.
    QTest::newRow("open, asked, no: left as stored") << false << false << changedQuestion << QList<bool>{false} << true
                                                     << true << QStringList{} << QStringList{changedQuestion};
    QTest::newRow("open, asked, yes: saved")
        << false << false << changedQuestion << QList<bool>{true} << true << true
        << QStringList{QStringLiteral("save 2"), QStringLiteral("after save 2")} << QStringList{changedQuestion};
}

void TestFrame::documentFrame_closeQuestions()
{
    QFETCH(bool, isNew);
    QFETCH(bool, changed);
    QFETCH(QString, changedQuestion);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, rulesSucceed);
    QFETCH(bool, closes);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, asked);

    RecordedMessages messages;
    MemoDocument doc(messages, changedQuestion);
    if (isNew) {
        QVERIFY(doc.Yeni1Click());
    } else {
        doc.showChanged();
        // An open but unchanged document needs two steps: saving clears the change and locks it,
        // then "Değiştir" opens it again untouched.
        if (!changed) QVERIFY(doc.Kaydet1Click() && doc.Degistir1Click());
    }
    // The steps that set up the document have logged calls of their own. They are dropped so that
    // only those made by closing are compared.
    doc.calls.clear();
    messages.shown.clear();
    // Set only now, because the save in the setup above has to succeed even in the rows where the
    // closing rule fails.
    doc.saves = doc.abandons = rulesSucceed;
    messages.answers = answers;
    QCOMPARE(doc.FormClose(), closes ? DocumentFrame::CloseOutcome::Closed : DocumentFrame::CloseOutcome::KeptOpen);
    QCOMPARE(doc.calls, calls);
    QCOMPARE(messages.shown, asked);
    // Whatever was closed, a locked document closes without a word.
    if (closes && !calls.isEmpty() && calls.constFirst().startsWith(QLatin1String("save"))) {
        messages.shown.clear();
        QCOMPARE(doc.FormClose(), DocumentFrame::CloseOutcome::Closed);
        QVERIFY(messages.shown.isEmpty());
    }
}

}  // namespace tst_frame

NORELSA_TEST_MAIN(tst_frame, TestFrame)

#include "tst_frame.moc"
