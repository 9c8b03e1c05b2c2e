// The air cargo window as the main menu opens it, with every window of the
// program registered: the gate of "hava nakliye", a job entered through its
// pickers and saved with its freight row, the commands that change only
// their own fields, "İptal", the packing lines and the expenses on their
// pages, and the captions of another language.

#include "airjobbook.h"
#include "airjobinvoicing.h"
#include "cargoprints.h"
#include "cargoreports.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportpage.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_havatasimaciligi.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyefiyatlari.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_airwindow {

using namespace nor;
using transport::Tfrm_havatasimaciligi;

// Each test function builds its own database and temporary folder, so the tests share no rows or
// files and can run singly. Qt Test finds them as private slots; a slot declared elsewhere in the
// class would not run. The checks follow one pattern: drive the window, then compare either what
// it shows or what it left in the tables.
class TestAirWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void aJobsFilesAndTheReportChooserOpenFromItsMenu();
    void theCargoReportOpensItsLayoutsInTheDesigner();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. Rename one and the other must follow, or its QFETCH calls find no columns.
    void theCargoReportTotalsFreightAndCommissionPerCurrency_data();
    void theCargoReportTotalsFreightAndCommissionPerCurrency();
    void theCommissionReportPrintedTheFreightsCurrencyBesideTheCommission();
    void aJobEnteredThroughItsPickersIsSavedWithItsFreightRow();
    void cancelDropsWhatWasTypedSinceTheLastSave();
    void commandsOnTheirOwnFieldsStoreNothingElse();
    void packingLinesAndExpensesLiveOnTheirPagesOfASavedJob();
    void thePackingAndExpenseGridsKeepTheirTableSettingsInTheirOwnFiles();
    void aJobIsInvoicedOnceUnderTheNextFreeNumberAtTheDaysRate_data();
    void aJobIsInvoicedOnceUnderTheNextFreeNumberAtTheDaysRate();
    void thePackingListPrintsUnderATurkishTitleWithHeadingsInTheirColumns_data();
    void thePackingListPrintsUnderATurkishTitleWithHeadingsInTheirColumns();
    void anotherLanguageTakesItsCaptionsFromTheLanguageFiles();
    void freightPricesAreKeptFromTheAirWindowsPriceList();
    void theJobsPagesWereCutBelowTheCommissionButton();
    void theJobsExpensesOpenFromTheListMenu();
};

namespace {

const QString& kCompany = test::kTestCompany;
// The menu path handed to ModuleOpener::open. The tests reach the window through it and not
// through a constructor, so the rights check and the window registration are exercised too.
const QString kCommand = QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı");

// The members depend on their order: the session takes the database and the folder's path, and the
// opener takes the session and the messages. Members are built top to bottom and destroyed in
// reverse, so moving one above what it refers to would use it before it exists.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The login points at this folder, so it is where the tests put print layouts and language
    // files, and where the saved table settings are looked for. It is removed with the Program.
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Seeds what opening and filling the window needs. C1 serves as the customer and S1 as the
    // supplier of expenses; the two must differ so that the ledger checks can tell a freight debit
    // from an expense credit.
    Program()
    {
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, test::noBalance()});
        test::addAccount(db, {QStringLiteral("S1"), QStringLiteral("Depo Ltd."), kCompany, test::noBalance()});
        // Without this row open() answers Refused, as theMenuOpensTheWindowOnlyWithItsRightsRow
        // shows, and run() would fail before its work starts.
        test::grantRights(db, transport::AirJobBook::kModule, shell::Rights::full());
        QStringList values{QStringLiteral("USD"), QString(), QStringLiteral("H")};
        test::addWindowParameterRows(db, transport::AirJobBook::kModule, QStringLiteral("SISTEM"), values);
        shell::registerProgramWindows(opener, documents);
        // These two rates carry the expected sums below: an expense of 250 TL becomes 250 / 1.5 =
        // 166.67 USD and 250 / 2.0 = 125.00 EURO. Changing either changes those figures.
        session.ctx.dolarkuru = 1.5;
        session.ctx.eurokuru = 2.0;
    }

    /// What the window opens besides itself sees this first.
    std::function<void(QDialog&)> other;

    // Opens the air window through the menu command and runs the work on it. The shower gets each
    // dialog the opener shows, including those opened while the work is running: the air window
    // takes the main path, another dialog goes to "other" and is closed. The shower refers to this
    // call's locals, so a second opening needs a second run().
    void run(const std::function<void(Tfrm_havatasimaciligi&)>& work)
    {
        // Tells a window that was reached from one that never came. It does not vouch for the
        // work: a QVERIFY that fails inside a lambda returns from that lambda alone, and the
        // failure is already recorded by Qt Test.
        bool ran = false;
        opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<Tfrm_havatasimaciligi*>(&dialog);
            if (!w) {
                if (other) other(dialog);
                dialog.close();
                return;
            }
            // With this off a new job starts without a customer, which is why the tests call
            // pickCustomerClick themselves and can check how a save treats the gap.
            w->customerOnNew = false;
            // A day without a rate of the freight's currency takes this one.
            w->pickInvoiceRate = [](const QDate&, const QString&) { return std::optional<double>(1.5); };
            // Answers the account picker without a dialog. The caption is the one clue to who is
            // asking: the expense supplier's picker gets S1, any other caption gets C1. The
            // caption must match letter for letter, spaces included, or an expense would be booked
            // to the customer.
            w->pickAccount = [](const QString& caption) -> std::optional<transport::PickedParty> {
                if (caption == QStringLiteral("M A S R A F C A R İ S İ"))
                    return transport::PickedParty{QStringLiteral("S1"), QStringLiteral("Depo Ltd."), {}};
                return transport::PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
            };
            // Shown before the work so that sizes, scroll bars and pages behave as on screen; the
            // layout test reads them.
            w->show();
            work(*w);
            ran = true;
            w->close();
        });
        // The check of "ran" right after this line relies on open() calling the shower before it
        // returns.
        QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(ran);
    }

    // Gives one string per row, its cells joined by "|", an empty cell as "<null>", amounts with
    // two decimals. CellText::Days writes a date without its time, so that it compares with an ISO
    // day.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

// Enters text as a user would. Setting the text from code does not emit editingFinished or
// activated, so both are emitted by hand; without them handlers waiting for the end of an entry
// would not run.
void type(QWidget* box, const QString& text)
{
    // A failure here leaves this helper, not the calling test: the test is marked as failed but
    // goes on with the field unfilled.
    QVERIFY(box);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // A combo box that is not editable ignores a text missing from its list, so the old choice
        // would stay. A later shown() or table check is what reveals that.
        c->setCurrentText(text);
        emit c->activated(c->currentIndex());
    }
}

QString shown(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

/// A new job with its customer, position and freight, saved.
void enterJob(Tfrm_havatasimaciligi& w, const QString& position = QStringLiteral("HV-7"))
{
    // Clicks follow the order of a real entry: a new record, its customer, then the fields. The
    // editors are typed into only after btn_yeniClick has opened a record.
    QVERIFY(w.btn_yeniClick());
    QVERIFY(w.pickCustomerClick());
    type(w.editor(QStringLiteral("POZISYONNO")), position);
    // Typed the Turkish way, with a point for thousands and a comma for decimals: "1.500,00" is
    // stored as 1500.00.
    type(w.editor(QStringLiteral("NAVLUNBEDELI")), QStringLiteral("1.500,00"));
    type(w.editor(QStringLiteral("MUSTERICH")), QStringLiteral("E"));
    QVERIFY(w.btn_kaydetClick());
    // A saved job is locked again. A test that wants to change it afterwards has to call
    // btn_degistirClick first.
    QVERIFY(w.isRecordLocked());
}

// Writes the lines as Latin-1 with CRLF between them and none after the last. Letters outside
// Latin-1, such as "ş" or "İ", would be lost, so the callers pass plain English text.
void writeLines(const QString& path, const QStringList& lines)
{
    // QFile does not create folders, so opening a path such as Diller/EN/air.txt would fail
    // without this.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QLatin1String("\r\n")).toLatin1());
}

}  // namespace

// Builds its parts by hand because Program grants the rights row in its constructor, and this test
// needs the state before that.
void TestAirWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    test::TestDatabase t;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    opener.setShower([&](QDialog& w) {
        // The meta-object's class name carries the namespace. It names the concrete window without
        // a cast, and a wrong window registered for the command would show up as another name.
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    // The refused attempt must not reach the shower: "seen" holds a single name at the end,
    // although open() is called twice.
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz. Modul: hava nakliye")});
    // Granted while the same session and opener live on, so the next open() has to take notice of
    // the new row without a new login.
    test::grantRights(t.db(), transport::AirJobBook::kModule, shell::Rights::full());
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("nor::transport::Tfrm_havatasimaciligi")});
}

void TestAirWindow::aJobsFilesAndTheReportChooserOpenFromItsMenu()
{
    Program p;
    QList<shell::AttachmentTarget> files;
    // Runs when the "Dosya Yönetimi" command opens its window, and keeps what that window was told
    // about the job. Program closes the dialog afterwards.
    p.other = [&](QDialog& dialog) {
        auto* w = qobject_cast<shell::Tfrm_dosyayonetimi*>(&dialog);
        QVERIFY(w);
        files << w->attachments().target();
    };
    int chosen = 0;
    p.run([&](Tfrm_havatasimaciligi& w) {
        auto* shared = w.findChild<shell::SharedCommands*>(QStringLiteral("sharedCommands"));
        QVERIFY(shared);
        // Replaces the report chooser with a counter, so the command can be triggered without a
        // dialog waiting for an answer.
        shared->outputs().chooseReport = [&] { ++chosen; };
        // Finds a command by its exact captions, first the menu "İşlemler" and then the item. A
        // changed caption gives null, which the QVERIFY after the lookups catches.
        const auto item = [&](const QString& text) -> QAction* {
            for (QAction* a : w.menuBar->actions())
                if (a->menu() && a->text() == QStringLiteral("İşlemler"))
                    for (QAction* i : a->menu()->actions())
                        if (i->text() == text) return i;
            return nullptr;
        };
        QAction* reporting = item(QStringLiteral("Raporlama"));
        QAction* filesItem = item(QStringLiteral("Dosya Yönetimi"));
        QVERIFY(reporting && filesItem);
        // Without a job there are no files to show.
        filesItem->trigger();
        QVERIFY(files.isEmpty());
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.pickCustomerClick());
        // The flight number and the position are both typed because the description of the job's
        // files is built from them.
        type(w.editor(QStringLiteral("UCUSSEFERNO")), QStringLiteral("TK-1"));
        type(w.editor(QStringLiteral("POZISYONNO")), QStringLiteral("HV-7"));
        QVERIFY(w.btn_kaydetClick());
        filesItem->trigger();
        reporting->trigger();
    });
    // The command was triggered twice, before and after the job existed; one target shows that the
    // first attempt opened nothing.
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().evrakturu, QStringLiteral("havanakliye"));
    QCOMPARE(files.first().carikod, QStringLiteral("C1"));
    QCOMPARE(files.first().cariunvan, QStringLiteral("Müşteri A.Ş."));
    // The description joins the flight number and the position with a hyphen: "TK-1" and "HV-7"
    // give "TK-1-HV-7", followed by fixed words.
    QCOMPARE(files.first().aciklama, QStringLiteral("TK-1-HV-7 Tarihli Hava nakliye"));
    QCOMPARE(chosen, 1);
}

void TestAirWindow::theCargoReportOpensItsLayoutsInTheDesigner()
{
    Program p;
    for (int i = 1; i <= 3; ++i) {
        // The three layouts differ by number alone, so the loop yields tasimarapor1.frf to
        // tasimarapor3.frf, the names expected in the designer below.
        const QString file = QStringLiteral("tasimarapor%1.frf").arg(i);
        // NORELSA_LAYOUTS_DIR has to be a string literal, since it is joined to "/" at compile
        // time. QFile::copy does not overwrite and returns false when the target exists.
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    }
    QStringList designed;
    QStringList reportMenu;
    p.other = [&](QDialog& dialog) {
        auto* r = qobject_cast<transport::DesignableReport*>(&dialog);
        QVERIFY(r);
        r->show();
        QCOMPARE(r->objectName(), QStringLiteral("Tfrm_tasimaraporlari"));
        for (QAction* a : r->mnu_rapor->actions()) reportMenu << a->text();
        QCOMPARE(r->mnu_duzenle->title(), QStringLiteral("Duzenle"));
        QVERIFY(r->menuBar->actions().contains(r->mnu_duzenle->menuAction()));
        // Takes the designer's place and notes which layout it was asked to open; the path is cut
        // off because the temporary folder differs on each run.
        r->openDesigner = [&](Report& report) { designed << QFileInfo(report.fileName()).fileName(); };
        // Writes the caption and then triggers the item, whose hook adds the file name. The list
        // therefore alternates caption and file, which proves both the order of the menu and that
        // each item opens its own layout.
        for (QAction* a : r->mnu_duzenle->actions()) {
            designed << a->text();
            a->trigger();
        }
    };
    p.run([&](Tfrm_havatasimaciligi& w) {
        QAction* reports = nullptr;
        // The search covers nested children as well, so the command is found wherever in the
        // window's menus it hangs.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Hava Taşıma Raporları")) reports = a;
        QVERIFY(reports);
        reports->trigger();
    });
    QCOMPARE(designed, (QStringList{QStringLiteral("Rapor 1 duzenle"), QStringLiteral("tasimarapor1.frf"),
                                    QStringLiteral("Rapor 2 duzenle"), QStringLiteral("tasimarapor2.frf"),
                                    QStringLiteral("Rapor 3 duzenle"), QStringLiteral("tasimarapor3.frf")}));
    // The second argument prints the captions found, so a failure shows what the menu held.
    QVERIFY2(reportMenu.contains(QStringLiteral("Rapor Seç")), qPrintable(reportMenu.join(QLatin1Char('|'))));
}

void TestAirWindow::theCommissionReportPrintedTheFreightsCurrencyBesideTheCommission()
{
    Program p;
    QVERIFY(
        QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/tasimarapor3.frf"), p.folder.filePath("tasimarapor3.frf")));
    // Freight in USD, commission in EURO.
    Query::exec(p.db, p.tr,
                QStringLiteral("insert into havatasimaciligi (kayitno, sirketkodu, pozisyonno, mustericarikod, "
                               "navlunbedeli, navlunparabirimi, komisyontutari, komisyonparabirimi) values "
                               "(1, :s, 'HV-9', 'C1', 1500, 'USD', 75, 'EURO')"),
                {{QStringLiteral("s"), kCompany}});
    // Committed before the window opens, so that the job is there for the report whichever
    // transaction it reads in.
    p.tr.commitWrites();
    QStringList printed;
    p.other = [&](QDialog& dialog) {
        auto* r = qobject_cast<transport::DesignableReport*>(&dialog);
        QVERIFY(r);
        r->show();
        // The preview hook receives the finished print in place of a preview window; the texts are
        // collected from its report while the report is still alive.
        r->outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QAction* print = nullptr;
        for (QAction* a : r->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Tasıma Rapor 3")) print = a;
        QVERIFY(print);
        print->trigger();
    };
    p.run([&](Tfrm_havatasimaciligi& w) {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Hava Taşıma Raporları")) a->trigger();
    });
    // Joined for two uses: searching for a heading that may be part of a longer text, and showing
    // the whole print when a check fails. The currencies are looked up in the list itself, where a
    // text must match in full.
    const QString text = printed.join(QLatin1Char('|'));
    QVERIFY2(text.contains(QStringLiteral("Kom. P.B")), qPrintable(text));
    // The commission's own currency is printed, not only the freight's.
    QVERIFY2(printed.contains(QStringLiteral("EURO")) && printed.contains(QStringLiteral("USD")), qPrintable(text));
}

// Freight and commission are summed per currency (each in its own currency
// column), a cancelled job stays listed and counted but adds nothing, and a
// filter narrows the totals with the list.
void TestAirWindow::theCargoReportTotalsFreightAndCommissionPerCurrency_data()
{
    // An empty currency means no filter. The count is text because it is compared with a label.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<QString>("commission");
    // TL freight is 100 + 7 = 107, the 7 coming from the job without a currency. USD freight is
    // 200, as the cancelled job's 50 is left out, and so is its commission of 4 USD. The count is
    // still 5.
    QTest::newRow("every job") << QString() << QStringLiteral("5")
                               << QStringLiteral("107,00 TL; 300,00 EURO; 200,00 USD")
                               << QStringLiteral("10,00 TL; 20,00 EURO; 5,50 USD");
    // Lists P2 and the cancelled P3, hence a count of 2, yet only P2 adds: 200 USD of freight and
    // 20 EURO of commission. The cancelled job's USD commission does not even leave a zero entry.
    QTest::newRow("USD freight") << QStringLiteral("USD") << QStringLiteral("2") << QStringLiteral("200,00 USD")
                                 << QStringLiteral("20,00 EURO");
    // Finds P1 alone: P5 has no currency stored and is added to the TL sum above, but the filter
    // does not match it. A total in TL alone is written without the currency's name.
    QTest::newRow("TL freight") << QStringLiteral("TL") << QStringLiteral("1") << QStringLiteral("100,00")
                                << QStringLiteral("10,00");
}

void TestAirWindow::theCargoReportTotalsFreightAndCommissionPerCurrency()
{
    QFETCH(QString, currency);
    QFETCH(QString, count);
    QFETCH(QString, freight);
    QFETCH(QString, commission);
    Program p;
    // The state is read back as UTF-8 because "İPTAL" holds a letter outside Latin-1; the other
    // texts are plain ASCII. An empty freight currency is stored as null, not as an empty text.
    struct Job {
        const char* position;
        double freight;
        const char* freightCurrency;
        double commission;
        const char* commissionCurrency;
        const char* state;
    };
    // The last job's freight has no currency: it counts as TL.
    for (const Job& j : {Job{"P1", 100, "TL", 10, "TL", "TAMAMLANDI"},
                         Job{"P2", 200, "USD", 20, "EURO", "TAMAMLANMADI"}, Job{"P3", 50, "USD", 4, "USD", "İPTAL"},
                         Job{"P4", 300, "EURO", 5.5, "USD", "TAMAMLANDI"}, Job{"P5", 7, "", 0, "TL", "TAMAMLANDI"}})
        test::insertRow(p.db, QStringLiteral("HAVATASIMACILIGI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHAVATASIMACILIGI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("POZISYONNO"), QString::fromLatin1(j.position)},
                         {QStringLiteral("NAVLUNBEDELI"), j.freight},
                         {QStringLiteral("NAVLUNPARABIRIMI"),
                          *j.freightCurrency ? QVariant(QString::fromLatin1(j.freightCurrency)) : QVariant()},
                         {QStringLiteral("KOMISYONTUTARI"), j.commission},
                         {QStringLiteral("KOMISYONPARABIRIMI"), QString::fromLatin1(j.commissionCurrency)},
                         {QStringLiteral("SONUC"), QString::fromUtf8(j.state)}});
    // Set after the last check inside the report. run() proves only that the air window opened, so
    // without this flag a report that never came up would pass unnoticed.
    bool listed = false;
    p.other = [&](QDialog& dialog) {
        auto* r = qobject_cast<transport::DesignableReport*>(&dialog);
        QVERIFY(r);
        r->show();
        QLineEdit* freightBox = r->totalBoxes.value(QStringLiteral("edt_navluntoplami"));
        QLineEdit* commissionBox = r->totalBoxes.value(QStringLiteral("edt_komisyontoplami"));
        QVERIFY(freightBox && commissionBox);
        // The filter is set before listele(), which builds the list, the count and the totals
        // together. With an empty text the filter is left open.
        r->combos.value(QStringLiteral("edt_navlunparabirimi"))->setCurrentText(currency);
        QVERIFY(r->listele());
        QCOMPARE(r->lbl_kayit->text(), count);
        QCOMPARE(freightBox->text(), freight);
        QCOMPARE(commissionBox->text(), commission);
        listed = true;
    };
    p.run([&](Tfrm_havatasimaciligi& w) {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Hava Taşıma Raporları")) a->trigger();
    });
    QVERIFY(listed);
}

void TestAirWindow::aJobEnteredThroughItsPickersIsSavedWithItsFreightRow()
{
    Program p;
    p.run([&](Tfrm_havatasimaciligi& w) {
        QVERIFY(w.btn_yeniClick());
        // The new job starts with "GEMİ" even in the air window, so a test that wants "HAVA" in
        // the table has to choose it.
        QCOMPARE(shown(w.editor(QStringLiteral("TASIMASEKLI"))), QStringLiteral("GEMİ"));
        QCOMPARE(shown(w.editor(QStringLiteral("NAVLUNPARABIRIMI"))), QStringLiteral("USD"));
        // Save refuses the empty position first, before the missing customer.
        QVERIFY(!w.btn_kaydetClick());
        // Messages are compared letter for letter, doubled blanks included, so a change of wording
        // in the window needs the same change here.
        QCOMPARE(p.messages.last(), QStringLiteral("Pozisyon No  Boş Olamaz."));
        QVERIFY(w.pickCustomerClick());
        QCOMPARE(shown(w.editor(QStringLiteral("MUSTERICARIKOD"))), QStringLiteral("C1"));
        type(w.editor(QStringLiteral("POZISYONNO")), QStringLiteral("HV-7"));
        // Emptied on purpose: the customer and position are now filled, so the transport type is
        // the next field the save can refuse.
        type(w.editor(QStringLiteral("TASIMASEKLI")), QString());
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Taşıma Şekli Boş Olamaz No  Boş Olamaz."));
        type(w.editor(QStringLiteral("TASIMASEKLI")), QStringLiteral("HAVA"));
        // A value entered before: taken while the job is open, none taken when nothing was chosen.
        w.pickValue = [](const QString& column) -> std::optional<QString> {
            if (column == QStringLiteral("MALINCINSI")) return QStringLiteral("TEKSTİL");
            return std::nullopt;
        };
        // The return value says whether a value was taken. KONSIMENTO gets no answer from the
        // picker, stays untouched and is expected as <null> in the table.
        QVERIFY(w.pickEarlierValue(QStringLiteral("MALINCINSI")));
        QVERIFY(!w.pickEarlierValue(QStringLiteral("KONSIMENTO")));
        QCOMPARE(shown(w.editor(QStringLiteral("MALINCINSI"))), QStringLiteral("TEKSTİL"));
        type(w.editor(QStringLiteral("NAVLUNBEDELI")), QStringLiteral("1.500,00"));
        type(w.editor(QStringLiteral("MUSTERICH")), QStringLiteral("E"));
        // The agreed amount and its currency sit under "Ön Bilgi", apart from the freight.
        QGroupBox* agreed = nullptr;
        for (auto* g : w.findChildren<QGroupBox*>())
            if (g->title() == QStringLiteral("Ön Bilgi")) agreed = g;
        QVERIFY(agreed);
        // Checks where the boxes sit, not just that they exist: isAncestorOf follows the chain of
        // parents, so an editor nested deeper in the group still counts.
        for (const char* column : {"TUTAR", "TUTARPARABIRIMI"})
            QVERIFY(agreed->isAncestorOf(w.editor(QString::fromLatin1(column))));
        QVERIFY(!agreed->isAncestorOf(w.editor(QStringLiteral("NAVLUNBEDELI"))));
        type(w.editor(QStringLiteral("TUTAR")), QStringLiteral("2.000,50"));
        type(w.editor(QStringLiteral("TUTARPARABIRIMI")), QStringLiteral("EURO"));
        QVERIFY(w.btn_kaydetClick());
        // Saved again through "Değiştir": still one freight row.
        QVERIFY(w.btn_degistirClick());
        // "Değiştir" works in two steps: the click before this one opens the locked job for
        // change, and this one saves it and locks it again.
        QVERIFY(w.btn_degistirClick());
    });
    // The "H" and "TAMAMLANMADI" were never typed; they are what a new job is saved with. The
    // agreed amount keeps its own currency, EURO, beside a freight in USD.
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno, tasimasekli, fatkesildimi, sonuc, malincinsi, konsimento, "
                                   "tutar, tutarparabirimi from havatasimaciligi")),
             QStringList{QStringLiteral("HV-7|HAVA|H|TAMAMLANMADI|TEKSTİL|<null>|2000.50|EURO")});
    // The freight row carries the position as its document number and the freight as a debit. A
    // second row here would mean that saving again added to the ledger instead of replacing.
    QCOMPARE(p.rows(QStringLiteral("select carikod, evrakno, borc, parabirimi, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("C1|HV-7|1500.00|USD|HAVA")});
}

void TestAirWindow::cancelDropsWhatWasTypedSinceTheLastSave()
{
    Program p;
    p.run([&](Tfrm_havatasimaciligi& w) {
        enterJob(w);
        QVERIFY(w.btn_degistirClick());
        // Left unsaved deliberately. The editor must return to the stored value, and the table,
        // read after the window has closed, must not hold the typed one.
        type(w.editor(QStringLiteral("POZISYONNO")), QStringLiteral("YANLIŞ"));
        QVERIFY(w.btn_iptalClick());
        QCOMPARE(shown(w.editor(QStringLiteral("POZISYONNO"))), QStringLiteral("HV-7"));
    });
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno from havatasimaciligi")), QStringList{QStringLiteral("HV-7")});
}

void TestAirWindow::commandsOnTheirOwnFieldsStoreNothingElse()
{
    Program p;
    p.run([&](Tfrm_havatasimaciligi& w) {
        enterJob(w);
        QVERIFY(w.btn_degistirClick());
        // An unsaved entry beside the commands that follow. Were one of them to store the whole
        // record, this text would turn up in the table at the end.
        type(w.editor(QStringLiteral("MALINCINSI")), QStringLiteral("KUMAŞ"));
        QVERIFY(w.toggleClick(QStringLiteral("FATKESILDIMI")));
        QCOMPARE(shown(w.editor(QStringLiteral("FATKESILDIMI"))), QStringLiteral("E"));
        // The job has no expenses, so the whole freight counts as commission: 1500 of 1500 gives
        // 100,00 percent.
        QVERIFY(w.btn_komisyonbulClick());
        QCOMPARE(shown(w.editor(QStringLiteral("KOMISYONORANI"))), QStringLiteral("100,00"));
        // There are no packing lines yet, so the net total fetched is 0.00, a stored zero and not
        // a null.
        QVERIFY(w.btn_agirliklarialClick());
        // A freight of 0: a message, and nothing changes.
        type(w.editor(QStringLiteral("NAVLUNBEDELI")), QStringLiteral("0"));
        QVERIFY(!w.btn_komisyonbulClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Navlun Bedeli 0 Olamaz"));
        QCOMPARE(shown(w.editor(QStringLiteral("KOMISYONORANI"))), QStringLiteral("100,00"));
        // The typed goods were never saved: "İptal" drops them.
        QVERIFY(w.btn_iptalClick());
        QCOMPARE(shown(w.editor(QStringLiteral("MALINCINSI"))), QString());
    });
    // Shows both sides at once: the toggle, the commission and the weight are stored, while the
    // typed goods are <null> and the freight is still 1500.00 despite the 0 typed last.
    QCOMPARE(p.rows(QStringLiteral("select malincinsi, fatkesildimi, komisyonorani, komisyontutari, navlunbedeli, "
                                   "packnettoplam from havatasimaciligi")),
             QStringList{QStringLiteral("<null>|E|100.00|1500.00|1500.00|0.00")});
}

void TestAirWindow::thePackingAndExpenseGridsKeepTheirTableSettingsInTheirOwnFiles()
{
    Program p;
    // Pairs each grid with the settings file it must write. The two runs below walk this list in
    // the same order, which the widths depend on.
    const QList<std::pair<const char*, QString>> grids = {{"cxGrid2", QStringLiteral("PACKINGLISTTABLOAYAR.ini")},
                                                          {"cxGrid3", QStringLiteral("HAVAMASRAFTABLOAYAR.ini")}};
    const auto viewOf = [](Tfrm_havatasimaciligi& w, const char* name) {
        auto* grid = w.findChild<DataGrid*>(QString::fromLatin1(name));
        return grid ? grid->view() : nullptr;
    };
    // The first three columns a grid shows.
    const auto shownColumns = [](const QTableView& view) {
        // Holds column indexes of the view, not positions on screen. Hidden columns are skipped,
        // so the three are ones a user could see and change.
        QList<int> shown;
        for (int i = 0; i < view.horizontalHeader()->count() && shown.size() < 3; ++i)
            if (!view.isColumnHidden(i)) shown << i;
        return shown;
    };
    // Remembers the columns between the two openings. They cannot be worked out again the second
    // time, because one of them is hidden by then and the first three visible would be others.
    QHash<QString, QList<int>> columns;
    // Each grid's pop-up "Tablo" / "Tablo Ayarlarını Kaydet" writes its own file.
    p.run([&](Tfrm_havatasimaciligi& w) {
        enterJob(w);
        // Raised by one per grid, 111 for the first and 112 for the second, so that settings saved
        // to or loaded from the other grid's file would show as a wrong width.
        int width = 111;
        for (const auto& [name, file] : grids) {
            QTableView* view = viewOf(w, name);
            QVERIFY(view);
            const QList<int> shown = shownColumns(*view);
            QCOMPARE(shown.size(), 3);
            columns.insert(file, shown);
            view->horizontalHeader()->resizeSection(shown.at(0), width++);
            // Of the three columns the first gets a width, the second is hidden and the third is
            // left alone, as proof that loading does not hide more than was saved.
            view->setColumnHidden(shown.at(1), true);
            QAction* save = nullptr;
            for (QAction* a : view->actions())
                if (a->menu() && a->text() == QStringLiteral("Tablo"))
                    for (QAction* item : a->menu()->actions())
                        if (item->text() == QStringLiteral("Tablo Ayarlarını Kaydet")) save = item;
            QVERIFY(save);
            save->trigger();
            QCOMPARE(p.messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
            QVERIFY(QFile::exists(p.folder.filePath(file)));
        }
    });
    // The next opening puts each layout back on its own grid, over the columns shown by default.
    p.run([&](Tfrm_havatasimaciligi& w) {
        // Starts at the same number as in the first run, so each grid is compared with the width
        // it was given.
        int width = 111;
        for (const auto& [name, file] : grids) {
            QTableView* view = viewOf(w, name);
            QVERIFY(view);
            const QList<int> shown = columns.value(file);
            QCOMPARE(view->horizontalHeader()->sectionSize(shown.at(0)), width++);
            QVERIFY(view->isColumnHidden(shown.at(1)));
            QVERIFY(!view->isColumnHidden(shown.at(2)));
        }
    });
}

void TestAirWindow::packingLinesAndExpensesLiveOnTheirPagesOfASavedJob()
{
    Program p;
    // Copies the layouts of the prints made further down; a print looks for its layout in the
    // login's folder, which starts empty.
    for (const QString& file : transport::CargoPrints::kInvoiceLayouts +
                                   QStringList{transport::CargoPrints::kJobPrint, transport::CargoPrints::kPackingList,
                                               transport::CargoPrints::kExpenseList})
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    p.run([&](Tfrm_havatasimaciligi& w) {
        QVERIFY(w.btn_yeniClick());
        // The pages of a job being entered stay closed.
        w.pc_alt->setCurrentIndex(1);
        // The index was just set to 1 and must read 0 again: the window itself turns the page back
        // while the job is unsaved.
        QCOMPARE(w.pc_alt->currentIndex(), 0);
        QVERIFY(w.btn_iptalClick());
        enterJob(w);
        w.pc_alt->setCurrentIndex(1);
        QCOMPARE(w.pc_alt->currentIndex(), 1);
        QVERIFY(w.btn_psatiryeniClick());
        type(w.lineEditor(QStringLiteral("MALINCINSI")), QStringLiteral("KOLİ"));
        // The weights of the line follow from these fields: 10 × 2.5 = 25 net, 10 × 0.5 = 5 of
        // packaging, 2.5 + 0.5 = 3 gross for one piece, and 10 × 3 = 30 gross in total.
        type(w.lineEditor(QStringLiteral("MIKTAR")), QStringLiteral("10"));
        type(w.lineEditor(QStringLiteral("NETKG")), QStringLiteral("2,5"));
        type(w.lineEditor(QStringLiteral("KAPAGIRLIGI")), QStringLiteral("0,5"));
        QVERIFY(w.btn_psatirkaydetClick());
        // The saved line carries its weights at once, before any "Düzenle".
        QCOMPARE(w.lines().value(QStringLiteral("BURUTTOPLAMAGIRLIGI")).toDouble(), 30.0);
        // Recalculating works on the line that is there; the count after it shows that no line was
        // added.
        QVERIFY(w.btn_plistduzenleClick());
        QCOMPARE(w.lines().rowCount(), 1);

        w.pc_alt->setCurrentIndex(2);
        // Two currencies, so that the job's expense total has to convert: 100 USD + 250 TL / 1.5 =
        // 266.67 USD.
        for (const auto& [amount, currency] : {std::pair{"100", "USD"}, std::pair{"250", "TL"}}) {
            QVERIFY(w.btn_myenikayitClick());
            QVERIFY(!w.expensePanelLocked());
            type(w.expenseEditor(QStringLiteral("MASRAFTURU")), QStringLiteral("ARDİYE"));
            type(w.expenseEditor(QStringLiteral("PARABIRIMI")), QString::fromLatin1(currency));
            type(w.expenseEditor(QStringLiteral("MASRAFTUTARI")), QString::fromLatin1(amount));
            // The supplier's caption leads pickAccount to S1, so the credit expected at the end
            // stands on another account than the customer's.
            QVERIFY(w.btn_masrafcarisecClick());
            type(w.expenseEditor(QStringLiteral("CHISLENSINMI")), QStringLiteral("E"));
            QVERIFY(w.btn_mkaydetClick());
            // Saving locks the panel again; the next pass of the loop needs btn_myenikayitClick to
            // open it.
            QVERIFY(w.expensePanelLocked());
        }
        // Both expenses are in the list, and the one saved last is the current row, which is why
        // its 250,00 is the amount read next.
        QCOMPARE(w.expenses().rowCount(), 2);
        // The grid and the job list show money as the boxes do ("250" stood above "100,25").
        QCOMPARE(w.expenses().displayText(QStringLiteral("MASRAFTUTARI")), QStringLiteral("250,00"));
        QCOMPARE(w.dataset().displayText(QStringLiteral("NAVLUNBEDELI")), QStringLiteral("1.500,00"));
        // The job's totals and share follow its lines and expenses.
        QVERIFY(w.btn_degistirClick());
        // These commands run between the two clicks on "Değiştir", with the job open. The expense
        // total is taken here, before an expense is deleted below, and this is why the table still
        // shows 266.67 at the end.
        QVERIFY(w.btn_agirliklarialClick());
        QVERIFY(w.btn_komisyonbulClick());
        QVERIFY(w.btn_degistirClick());
        // The first expense deleted, with its supplier's credit.
        w.pc_alt->setCurrentIndex(2);
        // Deletion acts on the current row, so the row has to be found first. A wrong row would
        // leave 100 instead of 250 in the last two checks.
        w.expenses().locate(QStringLiteral("MASRAFTUTARI"), QVariant(100.0));
        QVERIFY(w.btn_mdeleteClick());
        // The freight invoiced: its own row gives way to the invoice's debit.
        QVERIFY(w.Faturalastir1Click());
        // The invoice is posted in TL: 1500 USD × 1.5 = 2250.00.
        QCOMPARE(p.messages.last(), QStringLiteral("Faturalaştırıldı."));
        QCOMPARE(shown(w.editor(QStringLiteral("FATKESILDIMI"))), QStringLiteral("E"));
        // Its invoice form, with the freight in words in its currency.
        QStringList printed;
        QList<int> printedRows;
        // Serves the four prints that follow. Preparing the report lays out its pages and proves
        // the layout can be filled; the title and the row count tell which print it was and over
        // how many records.
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            QVERIFY(print.report.prepare()->pageCount() >= 1);
            printed << print.report.title();
            printedRows << print.rows->rowCount();
        };
        // The number is the place in the list of invoice layouts; 0 takes the first,
        // havafatura1.frf.
        QVERIFY(w.printInvoice(0));
        QCOMPARE(printed, QStringList{QStringLiteral("havafatura1.frf")});
        QCOMPARE(w.lbl_tutaryazisi->text(), QStringLiteral("BinBesYüz USD"));
        // The job's print and packing list over its line, its expense list over the expense left.
        QVERIFY(w.printLines(transport::CargoPrints::kJobPrint));
        QVERIFY(w.printLines(transport::CargoPrints::kPackingList));
        QVERIFY(w.printExpenses());
        QCOMPARE(printed, (QStringList{QStringLiteral("havafatura1.frf"), QStringLiteral("havatasima1.frf"),
                                       QStringLiteral("packinglist1.frf"), QStringLiteral("havamasraf1.frf")}));
        // Each print covers one record: the invoice and the job's print, the single packing line,
        // and the one expense left after the deletion.
        QCOMPARE(printedRows, (QList<int>{1, 1, 1, 1}));
    });
    // Expense rows are left out to look at the customer's side alone. One row remains, of type
    // FTR: the HAVA row written when the job was saved is gone, so the customer is not charged
    // twice.
    QCOMPARE(p.rows(QStringLiteral("select carikod, borc, parabirimi, evrakcinsi from cari_hareket where "
                                   "evrakcinsi <> 'MSRF'")),
             // The customer's card names no currency: its balance, and the invoice, are in TL (the login's USD 1,50).
             QStringList{QStringLiteral("C1|2250.00|TL|FTR")});
    QCOMPARE(p.rows(QStringLiteral("select toplamkg, kaptoplamagirligi, burutagirligi, buruttoplamagirligi, "
                                   "kayitmodulu from packinglist")),
             QStringList{QStringLiteral("25.00|5.00|3.00|30.00|HAVA")});
    QCOMPARE(p.rows(QStringLiteral("select packnettoplam, packbruttoplam, masraftutari from havatasimaciligi")),
             QStringList{QStringLiteral("25.00|30.00|266.67")});
    // One expense is left, valued in three currencies: 250 TL, 250 / 1.5 = 166.67 USD and 250 /
    // 2.0 = 125.00 EURO.
    QCOMPARE(p.rows(QStringLiteral("select masraftutari, tltutari, usdtutari, eurotutari from gmasraflar")),
             QStringList{QStringLiteral("250.00|250.00|166.67|125.00")});
    // The credit of the deleted 100 USD went with its expense; otherwise a second row for S1 would
    // be listed.
    QCOMPARE(p.rows(QStringLiteral("select carikod, alacak, parabirimi, evrakcinsi from cari_hareket where "
                                   "evrakcinsi = 'MSRF'")),
             QStringList{QStringLiteral("S1|250.00|TL|MSRF")});
}

void TestAirWindow::aJobIsInvoicedOnceUnderTheNextFreeNumberAtTheDaysRate_data()
{
    QTest::addColumn<QVariant>("dayRate");     // the rate table's EURO rate of today; none: no row
    QTest::addColumn<QVariant>("chosenRate");  // what the rate picker gives; none: nothing chosen
    QTest::addColumn<double>("rate");          // the rate invoiced at; 0: no invoice
    // Nothing is chosen in the picker here, so the invoice can succeed only by using the rate from
    // the table.
    QTest::newRow("the day's rate") << QVariant(30.0) << QVariant() << 30.0;
    QTest::newRow("a missing rate asked for") << QVariant() << QVariant(32.5) << 32.5;
    // Neither source gives a rate. The expected 0 marks the refusal and steers the test to its
    // other branch.
    QTest::newRow("no rate chosen") << QVariant() << QVariant() << 0.0;
}

// The invoice took the job's key as its number ("1" beside an invoice "1"),
// left the job's number and date empty, posted a EURO freight at a rate of 1
// with no TL value, took no VAT, and a second "Faturalaştır" posted it again.
void TestAirWindow::aJobIsInvoicedOnceUnderTheNextFreeNumberAtTheDaysRate()
{
    QFETCH(QVariant, dayRate);
    QFETCH(QVariant, chosenRate);
    QFETCH(double, rate);
    Program p;
    // Taken once and used for the seeded rows as well as the expected texts, so they agree with
    // each other.
    const QDate today = QDate::currentDate();
    // An invoice "1" already exists, so the next free number is 2. A job's own key in an empty
    // table would be 1, and the two ways of numbering can be told apart.
    test::insertRow(p.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("FATURANO"), QStringLiteral("1")},
                     {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                     {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                     {QStringLiteral("FATURATARIHI"), QDateTime(today, QTime(0, 0))}});
    // The buying and selling rates are equal, so the expected sums do not depend on which of them
    // the invoice uses.
    if (dayRate.isValid())
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(today, QTime(9, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("EURO")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), dayRate.toDouble()},
                         {QStringLiteral("SATISTUTARI"), dayRate.toDouble()}});
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + transport::CargoPrints::kInvoiceLayouts.first(),
                        p.folder.filePath(transport::CargoPrints::kInvoiceLayouts.first())));
    p.run([&](Tfrm_havatasimaciligi& w) {
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.pickCustomerClick());
        type(w.editor(QStringLiteral("POZISYONNO")), QStringLiteral("HV-9"));
        type(w.editor(QStringLiteral("NAVLUNPARABIRIMI")), QStringLiteral("EURO"));
        type(w.editor(QStringLiteral("NAVLUNBEDELI")), QStringLiteral("1.000,00"));
        // 20 percent of 1.000,00 is 200,00. The total of 1.200,00 is what the words, the print and
        // the ledger must agree on.
        type(w.editor(QStringLiteral("KDVORANI")), QStringLiteral("20"));
        // The VAT follows the freight and its rate.
        QCOMPARE(shown(w.editor(QStringLiteral("KDVTUTARI"))), QStringLiteral("200,00"));
        QVERIFY(w.btn_kaydetClick());
        QStringList asked;
        // Overrides the picker set in run(), which always answers 1.5 and would hide a missing
        // rate. It records the day and currency asked for, so the test can also tell that it was
        // not asked.
        w.pickInvoiceRate = [&](const QDate& day, const QString& currency) -> std::optional<double> {
            asked << day.toString(Qt::ISODate) + QLatin1Char(' ') + currency;
            if (!chosenRate.isValid()) return std::nullopt;
            return chosenRate.toDouble();
        };
        // The return in this branch leaves only the lambda; the checks after run() still follow
        // and make sure that nothing was written.
        if (rate == 0.0) {
            QVERIFY(!w.Faturalastir1Click());
            QCOMPARE(p.messages.last(), QStringLiteral("EURO Kuru Girilmeden Fatura Kesilemez."));
            QCOMPARE(asked, QStringList{today.toString(Qt::ISODate) + QStringLiteral(" EURO")});
            return;
        }
        QVERIFY(w.Faturalastir1Click());
        // The picker is the second choice: not asked when the day has a rate, asked once when it
        // has none.
        QCOMPARE(asked.size(), dayRate.isValid() ? 0 : 1);
        // The job shows its invoice's number and date.
        QCOMPARE(shown(w.editor(QStringLiteral("FATURANO"))), QStringLiteral("2"));
        QCOMPARE(shown(w.editor(QStringLiteral("FATURATARIHI"))), today.toString(QStringLiteral("dd.MM.yyyy")));
        // A second invoice of the job is refused before its question.
        const qsizetype before = p.messages.shown.size();
        QVERIFY(!w.Faturalastir1Click());
        // Only messages added since the last count are compared, so an extra one, such as the
        // confirming question, would fail the check.
        QCOMPARE(p.messages.shown.mid(before), QStringList{transport::AirJobInvoicing::kAgain});
        // The form's words are those of the total posted, printed under it.
        QStringList texts;
        // Collects the texts of the first page in their order in the report; page numbers start at
        // 1.
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            for (const ReportItem& item : doc->page(1)->items)
                if (item.kind == ReportItem::Kind::Text) texts << item.text;
        };
        QVERIFY(w.printInvoice(0));
        QCOMPARE(w.lbl_tutaryazisi->text(), QStringLiteral("BinIkiYüz EURO"));
        // The label is the anchor: the amount is the next text and the words the one after it. A
        // layout that puts another text between them moves these offsets.
        const qsizetype total = texts.indexOf(QStringLiteral("Genel Toplam :"));
        QVERIFY(total >= 0);
        QCOMPARE(texts.value(total + 1), QStringLiteral("1.200,00"));
        QCOMPARE(texts.value(total + 2), QStringLiteral("BinIkiYüz EURO"));
    });
    const QString day = today.toString(Qt::ISODate);
    const QString r = QString::number(rate, 'f', 2);
    // At a rate of 30 the total is 1200 × 30 = 36000.00, made of 30000.00 for the freight and
    // 6000.00 of VAT. At 32.5 it is 39000.00.
    const QString tl = QString::number(1200.0 * rate, 'f', 2);
    // The customer's card names no currency: the invoice is in TL, the EURO freight at the rate.
    const QString goods = QString::number(1000.0 * rate, 'f', 2);
    const QString vat = QString::number(200.0 * rate, 'f', 2);
    if (rate == 0.0) {
        // Only the seeded invoice is there, so the refusal came before a new one was written. The
        // job keeps its "H" and has no number.
        QCOMPARE(p.rows(QStringLiteral("select count(*) from fatura")), QStringList{QStringLiteral("1")});
        QCOMPARE(p.rows(QStringLiteral("select fatkesildimi, faturano, kdvtutari from havatasimaciligi")),
                 QStringList{QStringLiteral("H|<null>|200.00")});
        return;
    }
    // Ordered by key, so the seeded invoice comes first; its empty amounts are expected as <null>
    // and show that it was left alone. The new one holds TL amounts and the EURO total side by
    // side.
    QCOMPARE(
        p.rows(QStringLiteral("select faturano, faturatarihi, malzemetutari, kdvtutari, geneltoplam, "
                              "dovizparabirimi, eurokuru, tltutari, eurotutari from fatura order by kayitno")),
        (QStringList{QStringLiteral("1|") + day + QStringLiteral("|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                     QStringLiteral("2|") + day + QLatin1Char('|') + goods + QLatin1Char('|') + vat + QLatin1Char('|') +
                         tl + QStringLiteral("|TL|") + r + QLatin1Char('|') + tl + QStringLiteral("|1200.00")}));
    // The TL debit and the EURO amount of 1200.00 stand in one row under the invoice's number, and
    // no freight row remains beside it.
    QCOMPARE(p.rows(QStringLiteral("select evrakno, borc, parabirimi, e_borc, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("2|") + tl + QStringLiteral("|TL|1200.00|FTR")});
    QCOMPARE(p.rows(QStringLiteral("select fatkesildimi, faturano, faturatarihi, kdvtutari from havatasimaciligi")),
             QStringList{QStringLiteral("E|2|") + day + QStringLiteral("|200.00")});
}

// The packing list printed under the English "PACKING LIST", and its
// headings ran into one another.
void TestAirWindow::thePackingListPrintsUnderATurkishTitleWithHeadingsInTheirColumns_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("title");
    QTest::newRow("packing list") << transport::CargoPrints::kPackingList << QStringLiteral("ÇEKİ LİSTESİ");
    // The job's own print ran its headings into each other on one line.
    QTest::newRow("job print") << transport::CargoPrints::kJobPrint << QStringLiteral("TAŞIMA BELGESİ");
}

void TestAirWindow::thePackingListPrintsUnderATurkishTitleWithHeadingsInTheirColumns()
{
    QFETCH(QString, layout);
    QFETCH(QString, title);
    Program p;
    // One layout is enough, because each data row prints just the one it names.
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + layout, p.folder.filePath(layout)));
    QStringList faults;
    QStringList titles;
    p.run([&](Tfrm_havatasimaciligi& w) {
        enterJob(w);
        w.pc_alt->setCurrentIndex(1);
        QVERIFY(w.btn_psatiryeniClick());
        type(w.lineEditor(QStringLiteral("MALINCINSI")), QStringLiteral("KOLİ"));
        type(w.lineEditor(QStringLiteral("MIKTAR")), QStringLiteral("10"));
        QVERIFY(w.btn_psatirkaydetClick());
        // Reads the finished first page. The title is recognised by its band and its look: bold
        // text above 10 points in the report title. Another large bold text in that band would be
        // taken as a second title and fail the comparison.
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            for (const ReportItem& item : doc->page(1)->items)
                if (item.kind == ReportItem::Kind::Text && item.band == ReportBand::Type::ReportTitle &&
                    item.font.bold() && item.font.pointSizeF() > 10)
                    titles << item.text;
            faults = test::headingsOutsideTheirBoxes(*doc);
        };
        QVERIFY(w.printLines(layout));
    });
    // Also guards the next check: if the preview never ran, the list of faults would be empty and
    // pass, but the missing title fails here.
    QCOMPARE(titles, QStringList{title});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

void TestAirWindow::anotherLanguageTakesItsCaptionsFromTheLanguageFiles()
{
    // The language files are present in both passes and the login's language is English in both;
    // only the switch in the menu parameters differs. The second pass thus proves that the switch
    // decides, not the files.
    for (const bool switchedOn : {true, false}) {
        Program p;
        p.session.ctx.dil = QStringLiteral("English");
        QStringList menuValues(shell::MenuParameters::kCount, QStringLiteral("H"));
        // Counted from 0, so this is the thirty-fourth value of the menu parameters; the others
        // stay "H".
        if (switchedOn) menuValues[33] = QStringLiteral("E");
        test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menuValues);
        // A caption is found by its line in the file. The dashes fill the lines this test does not
        // look at, so that indexes 0 and 66 land on the right captions.
        QStringList air(70, QStringLiteral("-"));
        air[0] = QStringLiteral("Position No");
        air[66] = QStringLiteral("Expense Position");
        writeLines(p.folder.filePath(QStringLiteral("Diller/EN/air.txt")), air);
        writeLines(p.folder.filePath(QStringLiteral("Diller/EN/topmenu.txt")), {QStringLiteral("Save")});
        p.run([&](Tfrm_havatasimaciligi& w) {
            auto* position = w.findChild<QLabel*>(QStringLiteral("lbl_pozisyonno"));
            auto* expensePosition = w.findChild<QLabel*>(QStringLiteral("lbl_masrafpozisyonno"));
            QVERIFY(position && expensePosition);
            if (switchedOn) {
                QCOMPARE(position->text(), QStringLiteral("Position No"));
                QCOMPARE(expensePosition->text(), QStringLiteral("Expense Position"));
                // Only the start and the end of the title are fixed here; what stands between them
                // is left open.
                QVERIFY(w.windowTitle().startsWith(QStringLiteral("AIR Document")));
                QVERIFY(w.windowTitle().endsWith(QStringLiteral("COMPANY : ") + kCompany));
                QCOMPARE(w.Kaydet1->text(), QStringLiteral("Save"));
            } else {
                QCOMPARE(position->text(), QStringLiteral("Poz. No"));
                QCOMPARE(w.windowTitle(), QStringLiteral(".:: Hava Taşımacılığı ::."));
            }
        });
    }
}

void TestAirWindow::freightPricesAreKeptFromTheAirWindowsPriceList()
{
    Program p;
    // Another company's price that starts in ANKARA as well. It must stay out of the list and the
    // search below, although its city matches what is searched for.
    test::insertRow(p.db, QStringLiteral("NAKLIYEFIYATLARI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEFIYATLARI"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("BASKA")},
                     {QStringLiteral("SIRKETADI"), QStringLiteral("Başka Hat")},
                     {QStringLiteral("SEHIR1"), QStringLiteral("ANKARA")}});
    // Limited to one company and ordered by key, so the original price comes before its copy.
    const QString prices = QStringLiteral(
        "select sirketadi, birim, sehir1, sehir2, fiyat, parabirimi, tarih1, kullanici from "
        "nakliyefiyatlari where sirketkodu = '01' order by kayitno");
    bool opened = false;
    // Handles two windows in one shower. Triggering the command in the first branch opens the
    // price list, which calls this same lambda again before the air window is closed.
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_havatasimaciligi*>(&dialog)) {
            w->customerOnNew = false;
            w->show();
            QAction* item = nullptr;
            for (QAction* a : w->Islemler1->actions())
                if (a->text() == QStringLiteral("Hava Fiyat Listesi")) item = a;
            QVERIFY(item && item->isEnabled());
            item->trigger();
            w->close();
            return;
        }
        auto* f = qobject_cast<transport::Tfrm_nakliyefiyatlari*>(&dialog);
        QVERIFY(f);
        f->show();
        // A new price starts as "20 DC" from today and needs its carrier.
        QVERIFY(f->btn_yeniClick());
        QCOMPARE(shown(f->editor(QStringLiteral("BIRIM"))), QStringLiteral("20 DC"));
        QCOMPARE(shown(f->editor(QStringLiteral("TARIH1"))),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!f->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Şirket Adı Boş Olamaz."));
        type(f->editor(QStringLiteral("SIRKETADI")), QStringLiteral("Deniz Hattı"));
        type(f->editor(QStringLiteral("SEHIR1")), QStringLiteral("ANKARA"));
        type(f->editor(QStringLiteral("SEHIR2")), QStringLiteral("MERSİN"));
        type(f->editor(QStringLiteral("FIYAT")), QStringLiteral("1250"));
        type(f->editor(QStringLiteral("PARABIRIMI")), QStringLiteral("USD"));
        QVERIFY(f->btn_kaydetClick());
        // The copy is saved at once and open for change.
        QVERIFY(f->KopyasiniOlusturClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
        // Unlike a saved price the copy is left unlocked, so the city typed next changes the copy
        // and not the original.
        QVERIFY(!f->isRecordLocked());
        type(f->editor(QStringLiteral("SEHIR1")), QStringLiteral("İZMİR"));
        QVERIFY(f->btn_kaydetClick());
        // The original and its copy; the other company's row would make it three.
        QCOMPARE(f->dataset().rowCount(), 2);
        // The first city searched from its start, letter case aside, among the company's prices.
        f->edt_ara->setText(QStringLiteral("ank"));
        // The handler is called directly with the text in the box, so the list is filtered before
        // the count is read.
        f->edt_araChange(f->edt_ara->text());
        QCOMPARE(f->dataset().rowCount(), 1);
        QCOMPARE(f->dataset().value(QStringLiteral("SEHIR1")).toString(), QStringLiteral("ANKARA"));
        f->chooseSearchColumn(QStringLiteral("SIRKETADI"));
        // The two entries exclude each other: choosing the company name ticks the second and
        // clears the first.
        QCOMPARE(f->pm_ara->actions().at(1)->isChecked(), true);
        QCOMPARE(f->pm_ara->actions().at(0)->isChecked(), false);
        f->edt_ara->setText(QStringLiteral("deniz"));
        f->edt_araChange(f->edt_ara->text());
        // Both rows have the carrier "Deniz Hattı", so the same box now finds two where the city
        // found one.
        QCOMPARE(f->dataset().rowCount(), 2);
        // Set at the very end, so a check that fails earlier leaves it false, as does a price list
        // that never opened.
        opened = true;
        f->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(opened);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(
        p.rows(prices),
        (QStringList{QStringLiteral("Deniz Hattı|20 DC|ANKARA|MERSİN|1250.00|USD|") + today + QStringLiteral("|ali"),
                     QStringLiteral("Deniz Hattı|20 DC|İZMİR|MERSİN|1250.00|USD|") + today + QStringLiteral("|ali")}));
}

// The job's pages scrolled inside a pane of the list's height: "% Bul" and the
// agreed amount were out of sight on a 1280×900 screen.
void TestAirWindow::theJobsPagesWereCutBelowTheCommissionButton()
{
    Program p;
    p.run([&](Tfrm_havatasimaciligi& w) {
        QVERIFY(w.btn_yeniClick());
        for (int i = 0; i < w.PageControl1->count(); ++i) {
            w.PageControl1->setCurrentIndex(i);
            // Lets Qt finish laying out the page just turned to. Without it the scroll bar could
            // still have the range from before.
            QApplication::processEvents();
            auto* area = qobject_cast<QScrollArea*>(w.PageControl1->widget(i));
            QVERIFY(area);
            // A maximum of 0 means there is nothing to scroll: the page's whole content fits into
            // its area.
            QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        }
        // The two limits work against each other: the pages may not gain their room by making the
        // window too high, nor by squeezing the job list below 200 pixels.
        QVERIFY(w.height() <= 900);
        QVERIFY(w.grid->height() >= 200);
    });
}

void TestAirWindow::theJobsExpensesOpenFromTheListMenu()
{
    Program p;
    p.run([&](Tfrm_havatasimaciligi& w) {
        QAction* expenses = nullptr;
        for (QAction* a : w.menuBar->actions())
            if (a->menu() && a->text() == QStringLiteral("Listeler"))
                for (QAction* i : a->menu()->actions())
                    if (i->text() == QStringLiteral("Bu İşin Masraflarını Getir")) expenses = i;
        QVERIFY(expenses);
        // A job being entered has no expenses yet.
        QVERIFY(w.btn_yeniClick());
        expenses->trigger();
        // The command must leave the page alone for an unsaved job and say why.
        QCOMPARE(w.pc_alt->currentIndex(), 0);
        QCOMPARE(p.messages.last(), Tfrm_havatasimaciligi::kSaveJobFirst);
        QVERIFY(w.btn_iptalClick());
        enterJob(w);
        // Puts the pages back to the first, so the move to the expenses can only come from the
        // command.
        w.pc_alt->setCurrentIndex(0);
        expenses->trigger();
        QCOMPARE(w.pc_alt->currentIndex(), 2);
    });
}

}  // namespace tst_airwindow

// The test class is declared in this source file and not in a header, so the moc output has to be
// included after it. Without that include the code behind Q_OBJECT is missing at link time.
NORELSA_TEST_MAIN(tst_airwindow, TestAirWindow)

#include "tst_airwindow.moc"
