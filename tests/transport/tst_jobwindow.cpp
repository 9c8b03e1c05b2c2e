// The transport job window as the main menu opens it, with every window of
// the program registered: the gate of "nakliye", a job entered through its
// pickers with its amounts computed and saved with its postings, the
// copy, the driver's settlement, and a ledger row of a job opening it.

#include "airjobbook.h"
#include "cargoreports.h"
#include "carrentals.h"
#include "cashboxes.h"
#include "cp1254.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dayrate.h"
#include "intljobbook.h"
#include "invoiceparameters.h"
#include "jobbook.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "notesservice.h"
#include "opendocuments.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reportselection.h"
#include "reportwindow.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_araclar.h"
#include "tfrm_gemibilgisi.h"
#include "tfrm_havatasimaciligi.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_masraflar.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyeint.h"
#include "tfrm_rentacar.h"
#include "transaction.h"
#include "transportpickers.h"
#include "unitofwork.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_jobwindow {

using namespace nor;
using transport::Tfrm_nakliye;

// Drives the transport windows through the same opener the main menu uses. Each test builds its
// own Program, seeds rows, hands the opener a callback and opens a window by menu command or
// request. The callback gets the dialog in the user's place, answers its pickers through hooks,
// presses its buttons and closes it. A failing QVERIFY or QCOMPARE inside the callback returns
// from the callback and not from the test, so many tests set a flag or counter at its end and
// check that after the open. What was stored is then read back with Program::rows().
class TestJobWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void aJobIsEnteredThroughItsPickersAndSavedWithItsPostings();
    void aNewJobWithoutSenderIsRefused();
    void theFuelStationPickerListsTheFuelStationsCardsFirst();
    void driversAdvanceIntoABoxNobodyMade_goesIntoTheBoxTheUserPicks();
    void thePagesAreBuiltAsTheyAreShownAndKeepTheJob();
    void theListShowsItsHeadingsWhole();
    void theOuterPagesListTheWaitingAndFinishedJobsOnlyWhileLocked();
    void theCalendarListsADaysJobsAndTheCalculatorPageCounts();
    void theWindowsPickListsFilesHeadingsAndMailButton();
    void theInvoiceLookupsTheFirstKmAndTheCompanySummaries();
    void aLedgerRowOfAJobOpensTheWindowOnIt();
    void invoicingAJobWithAStockCodeWithoutCardIsRefused();
    void savingAnInvoicedJobKeepsItFinished();
    // Qt Test runs the slot with the _data ending first to fill a table of rows, then calls the
    // slot of the same name once per row. Both names have to stay equal up to that ending, or
    // QFETCH finds no data.
    void theInvoicePageShowsWhatWasInvoiced_data();
    void theInvoicePageShowsWhatWasInvoiced();
    // The name describes the state the test excludes: the body asserts that after a cancel the job
    // still shows as invoiced. The other slots named in the past tense, on the report layout, the
    // keyboard and the typed driver, read the same way.
    void cancelAfterInvoicingShowedTheJobUninvoiced();
    void aCopyOfAnInvoicedJobIsANewJobNotInvoiced_data();
    void aCopyOfAnInvoicedJobIsANewJobNotInvoiced();
    void theVehicleWindowChecksAVanAndOpensItsExpenses();
    void theVehicleWindowsReportHadNoLayoutOverTheRegister();
    void theVehicleWindowHidesItsToolsAndTypeFromAUserRefusedTheSpecialRights();
    void theVehicleGroupPicksOwnerAndDriverAndTheTypeOffersEarlierTypes();
    void anExpenseIsEnteredAndItsLedgerRowOpensIt();
    void aPaidUsdExpenseIsCashedAtItsDaysRateOrRefused_data();
    void aPaidUsdExpenseIsCashedAtItsDaysRateOrRefused();
    void theExpenseWindowFindsAndReportsTheCompanysExpenses();
    void aRentalCountsItsDaysAndFollowsItsAmounts();
    void theRentalNavigatorMovesInTheListAndGuncelleReadsItAgain();
    void theJobWindowsNavigatorMovesThroughTheJobsAndItsReportChooserIsInIslemler();
    void aRecordOpenedForEntryLeftTheKeyboardNowhere_itsFirstBoxTakesIt();
    void aDriverTypedIntoANewVehicleLeftItsOwnerEmpty();
    void aRentalRefusesAnEndBeforeItsStartAndMoreReceivedThanAgreed();
    void shipAndDepotRecordsAreCheckedAndSaved();
    void aLockedCargoRecordTakesNoTypingOnAnyPage();
    void theVoyageReportSumsTheCargoPerUnitAndTheNotesPageKeepsTheVoyagesNotes();
    void aDoubleClickOnAUnitPriceOffersTheDepotsAndFillsTheDepotName();
    void aReportsPickerButtonPutsThePickedCardIntoItsBoxes_data();
    void aReportsPickerButtonPutsThePickedCardIntoItsBoxes();
};

namespace {

// Bound by reference to the constant of the test support, so seeded rows and the login's company
// stay the same text. Tests that check the company filter add rows under another code, such as
// "BASKA" or "02", and expect them to stay out of the list.
const QString& kCompany = test::kTestCompany;
// The menu path the opener knows the job window by. The copy test also compares against it to
// decide which job book makes its source record, so a changed path has to match the registered one
// in both uses.
const QString kCommand = QStringLiteral("[Sektörel]/Nakliye/Nakliye");

// One program run with its own database, folder and login. The members depend on each other in the
// order written: db refers into t, tr into db, session takes db and the folder's path, and opener
// takes session and messages. C++ initialises members in declaration order and destroys them in
// reverse, so moving one above what it uses would hand over an object that does not exist yet.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    // The login carries the path of the temporary folder. Tests put pick-list files and print
    // layouts there before opening a window, and the windows then find them in it.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Seeds the three account cards the picker hooks answer with: C1 as sender, R1 as receiver and
    // D1 as driver. No right is granted here, so a test has to grant the modules it needs first;
    // the tests of a refused opening count on that.
    Program()
    {
        // The codes are plain ASCII and go through fromLatin1, while the titles hold Turkish
        // letters as UTF-8 bytes and need fromUtf8. Swapping the two would garble the titles, and
        // comparisons with what the windows show would fail.
        for (const auto& [code, title] :
             {std::pair{"C1", "Gönderen A.Ş."}, std::pair{"R1", "Alıcı Ltd"}, std::pair{"D1", "Şoför Ahmet"}}) {
            QVariantHash card = test::noBalance();
            card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
            card.insert(QStringLiteral("ADRES"), QStringLiteral("Cadde 1"));
            card.insert(QStringLiteral("IL"), QStringLiteral("KOCAELİ"));
            test::addAccount(db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, card});
        }
        shell::registerProgramWindows(opener, documents);
    }

    // Gives one text per result row, its cells joined by a bar, which lets a test compare whole
    // tables in one line. As the expectations show, amounts come with two decimals, dates as the
    // day alone and nulls as "<null>": an invoice reads "F-9|1180.00", a job without invoice date
    // "H|<null>|<null>|E".
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }

    /// Defines a cash box of the company.
    void addBox(const QString& code, const QString& name) { test::addCashBox(db, name, code); }

    /// The cash rows that name a box the company never defined.
    QStringList cashInUndefinedBoxes()
    {
        // A box counts as defined when company, name and code all agree. The coalesce on both
        // sides makes a null code equal to an empty one; without it a cash row with a null code
        // would be reported even though its box exists, because null equals nothing in SQL.
        return rows(
            QStringLiteral("select kasaadi, tutar from kasa k where not exists (select 1 from kasalar b where "
                           "b.sirketkodu = k.sirketkodu and b.kasaadi = k.kasaadi and "
                           "coalesce(b.kasakodu, '') = coalesce(k.kasakodu, ''))"));
    }
};

// Enters text the way a user does who then leaves the box. Boxes are addressed by column name, and
// editor() also answers for boxes on pages not yet turned to: FATURANO is typed this way right
// after opening. If there is no such box the failure is recorded and this helper returns, but the
// calling test carries on.
void type(Tfrm_nakliye& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        // setText() does not emit editingFinished, which Qt sends when the user leaves the box or
        // presses Enter. The window computes its amounts on leaving a box, so without this line
        // the totals would stay as they were.
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        c->setCurrentText(text);
        // setCurrentText() changes the box but does not emit activated, the signal Qt keeps for a
        // choice made by the user. It is sent by hand so that whatever listens to a user's choice
        // runs here too.
        emit c->activated(c->currentIndex());
    }
}

QString shown(Tfrm_nakliye& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

/// A picked account as the account picker gives it.
std::optional<transport::PickedParty> party(const QString& code, const QString& title)
{
    // The third member stays empty, since the tests compare no more than the code and title a
    // picked party puts into the job.
    return transport::PickedParty{code, title, {}};
}

/// A stored job of C1, 10 × 100, open in the window from the main menu with
/// its invoice number typed and `code` as its invoice stock code; `drive`
/// runs on it. The invoice window it may open is shown and closed.
void onInvoicedJob(Program& p, const QString& code, const std::function<void(Tfrm_nakliye&, qint64)>& drive)
{
    // Invoicing reaches beyond the job window: it opens the invoice window and changes the
    // customer's ledger. The rights for those two modules are therefore granted along with the
    // job's own.
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    for (const char* module : {"fatura", "cari hareket"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // Invoicing needs the invoice parameters to exist beforehand. A failed QVERIFY here leaves
    // this helper and not the test that called it; the failure is still counted by Qt Test.
    QVERIFY(test::seedInvoiceParameters(p.db, p.messages));
    // N01 is the one stock code given a card here. A caller passing N01 gets a job that can be
    // invoiced, and one passing another code, such as YOK01, gets the refusal.
    test::addStock(p.db, {QStringLiteral("N01"), QStringLiteral("NAKLİYE HİZMET BEDELİ")});
    // The job is stored through the job book and not through the window, so the window under test
    // starts on a record that is already saved and posted.
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues r = book.newRecord(book.nextKey());
    r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
    r.set(QStringLiteral("NAKLIYEMMIKTARI"), 10.0);
    r.set(QStringLiteral("NAKLIYEBIRIMFIYATI"), 100.0);
    // The total is set explicitly: 10 × 100 = 1.000, plus 18 % VAT = 1.180. The later invoice of
    // 1180.00 is compared with this same figure.
    r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 1180.0);
    QVERIFY(book.save(r, true).done());
    bool ran = false;
    // The opener calls this for each dialog it opens, including the invoice window that opens
    // while `drive` is still running. The cast tells them apart: anything but the job window is
    // shown and closed at once, so control returns to the job.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        if (!w) {
            dialog.show();
            dialog.close();
            return;
        }
        w->show();
        // The hook answers the job search with the stored key, in place of a picker window. It
        // holds `r` by reference, which is sound because open() returns only after the window is
        // closed, while `r` is still alive.
        w->pickJob = [&r] { return std::optional<qint64>(r.key); };
        QVERIFY(w->findRecord());
        // The order matters: the search puts the window on the job, the change button unlocks it,
        // and then the boxes can be typed into. The invoice number and stock code are left
        // unsaved, so invoicing works from what the boxes hold.
        QVERIFY(w->btn_degistirClick());
        type(*w, "FATURANO", QStringLiteral("F-7"));
        type(*w, "STOKKODU", code);
        // Drops the messages of the preparation, so that `drive` sees nothing but what its own
        // steps said.
        p.messages.shown.clear();
        drive(*w, r.key);
        // Reached even when a check inside `drive` fails, since such a check returns from `drive`
        // alone. The flag thus proves that the job window was opened and prepared, and the failed
        // check is reported on its own.
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace

// Opens the same command twice, first without and then with a rights row for the module. The class
// names gathered by the callback show how often a window really came up.
void TestJobWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    Program p;
    QStringList seen;
    p.opener.setShower([&](QDialog& w) {
        w.show();
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    // A refused opening never reaches the callback. If it did, the class name would already be in
    // `seen`, and the final comparison with a single entry would fail.
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:nakliye)")});
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("nor::transport::Tfrm_nakliye")});
}

// Takes one job through its life in a single window: entry, save, ledger, copy, driver's payment,
// invoice. The steps build on one another, and the row counts checked later include the rows made
// earlier, so a step put in between changes the figures after it.
void TestJobWindow::aJobIsEnteredThroughItsPickersAndSavedWithItsPostings()
{
    Program p;
    // The company's only box takes the job's cash.
    p.addBox(QStringLiteral("100.01"), QStringLiteral("MERKEZ"));
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    // The vehicle carries its driver and its kind of ownership. Picking it has to fill the plate,
    // the driver's code D1 and the transport kind KİRALIK in the job, which the checks after
    // "Yeni" look for.
    test::insertRow(p.db, QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCARAC"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("PLAKASI"), QStringLiteral("34 AB 12")},
                     {QStringLiteral("ARACCINSI"), QStringLiteral("KAMYON")},
                     {QStringLiteral("SOFORCARIKOD"), QStringLiteral("D1")},
                     {QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("Şoför Ahmet")},
                     {QStringLiteral("ARACKIMEAIT"), QStringLiteral("KİRALIK")}});
    for (const char* module : {"fatura", "cari hareket"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    QVERIFY(test::seedInvoiceParameters(p.db, p.messages));
    test::addStock(p.db, {QStringLiteral("N01"), QStringLiteral("NAKLİYE HİZMET BEDELİ")});
    bool ran = false;
    QStringList others;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        if (!w) {
            // The sender's ledger, and the invoice the job became, shown for review.
            dialog.show();
            QString seen = QString::fromLatin1(dialog.metaObject()->className());
            // For the ledger window the number of listed rows is added after a bar, giving
            // "nor::accounts::Tfrm_cari_hareket|1". Other windows are noted by class name alone,
            // so the invoice window needs no dataset in the comparison.
            if (auto* m = qobject_cast<shell::ModuleWindow*>(&dialog);
                m && seen.contains(QLatin1String("cari_hareket")))
                seen += QLatin1Char('|') + QString::number(m->dataset().rowCount());
            others << seen;
            dialog.close();
            return;
        }
        w->show();
        // The chain of pickers on "Yeni": the vehicle, the sender, then the
        // depot picker, which the user cancels.
        QStringList asked;
        // Answers with a row read from the real vehicle table, so the window finds each column it
        // copies under its true name. The hook also notes that it was asked, for the check of the
        // picker order.
        w->pickVehicle = [&]() -> std::optional<shell::PickedRow> {
            asked << QStringLiteral("araç");
            Dataset ds(p.db, p.tr);
            ds.setSql(QStringLiteral("select * from araclar"));
            ds.open();
            return shell::PickedRow(ds);
        };
        // One hook serves all the parties, and the caption tells which one is wanted, so the
        // spaced capitals have to match to the letter. A caption not listed gets an empty answer,
        // which stands for a cancelled picker.
        w->pickAccount = [&](const QString& caption) -> std::optional<transport::PickedParty> {
            asked << caption;
            if (caption == QStringLiteral("G Ö N D E R E N"))
                return party(QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş."));
            if (caption == QStringLiteral("A L I C I")) return party(QStringLiteral("R1"), QStringLiteral("Alıcı Ltd"));
            return std::nullopt;
        };
        w->pickDepot = [&]() -> std::optional<shell::PickedRow> {
            asked << QStringLiteral("depo");
            return std::nullopt;
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->isNewRecord());
        // The pickers follow "Yeni" through the event loop and may still be pending when
        // btn_yeniClick() returns. QTRY_COMPARE keeps processing events until the list is complete
        // or the time runs out; a plain compare could see a half-finished chain.
        QTRY_COMPARE(asked,
                     (QStringList{QStringLiteral("araç"), QStringLiteral("G Ö N D E R E N"), QStringLiteral("depo")}));
        QCOMPARE(shown(*w, "PLAKASI"), QStringLiteral("34 AB 12"));
        QCOMPARE(shown(*w, "SOFORCARIKOD"), QStringLiteral("D1"));
        QCOMPARE(shown(*w, "NAKLIYESEKLI"), QStringLiteral("KİRALIK"));
        QCOMPARE(shown(*w, "MSUTERICARIKOD"), QStringLiteral("C1"));
        QCOMPARE(shown(*w, "SONUC"), QStringLiteral("BEKLEMEDE"));

        // The amounts follow the boxes as they are left.
        type(*w, "NAKLIYEMMIKTARI", QStringLiteral("10"));
        type(*w, "NAKLIYEBIRIMFIYATI", QStringLiteral("100"));
        type(*w, "SOFORBIRIMFIYAT", QStringLiteral("80"));
        type(*w, "SOFORKDVORANI", QStringLiteral("0"));
        type(*w, "SOFOREVERILENAVANS", QStringLiteral("200"));
        // Sender: 10 × 100 = 1.000 plus 18 % VAT gives 1.180,00. Driver: 10 × 80 at 0 % VAT gives
        // 800,00, and less the advance of 200 there remain 600,00. The driver's quantity was never
        // typed; it followed the sender's 10.
        QCOMPARE(shown(*w, "MUSTERINAKLIYETUTARI"), QStringLiteral("1.180,00"));
        QCOMPARE(shown(*w, "SOFORNAKLIYETUTARI"), QStringLiteral("800,00"));
        QCOMPARE(shown(*w, "SOFORKALANTUTAR"), QStringLiteral("600,00"));
        // A driver's quantity of 12 against the sender's 10 brings up the tonnage warning, and
        // equal quantities hide it again. Going back to 10 also restores the driver's 800,00 that
        // the postings below are checked against.
        type(*w, "SOFORMIKTARI", QStringLiteral("12"));
        QVERIFY(w->lbl_tonajuyari->isVisibleTo(w));
        type(*w, "SOFORMIKTARI", QStringLiteral("10"));
        QVERIFY(!w->lbl_tonajuyari->isVisibleTo(w));

        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ"));
        // One save makes three ledger rows: the sender owes 1180.00, the driver is owed 800.00,
        // and the advance of 200.00 is set against him in cash. The driver's balance, 800 − 200 =
        // 600, equals the remainder shown in the job.
        QCOMPARE(
            p.rows(QStringLiteral("select carikod, islemturu, borc, alacak, evrakcinsi from cari_hareket order "
                                  "by kayitno")),
            (QStringList{QStringLiteral("C1|C.Hareket|1180.00|0.00|NAK"),
                         QStringLiteral("D1|C.Hareket|0.00|800.00|NAK"), QStringLiteral("D1|Nakit|200.00|0.00|KASA")}));
        // The advance also leaves the cash box as an expense to D1. With one box defined the save
        // takes it without asking; the test with two boxes covers the choice.
        QCOMPARE(p.rows(QStringLiteral("select kasaadi, carikod, islemturu, tutar from kasa")),
                 QStringList{QStringLiteral("MERKEZ|D1|Gider|200.00")});
        const qint64 key = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
        QVERIFY(w->windowTitle().contains(QStringLiteral("GÖNDEREN : Gönderen A.Ş.")));
        // "C.H": the sender's ledger with the job's debit.
        QVERIFY(w->CariHareketClick());
        // The ledger holds three rows by now, two of them the driver's. A count of 1 shows that
        // the window opened on the sender's account alone.
        QCOMPARE(others, QStringList{QStringLiteral("nor::accounts::Tfrm_cari_hareket|1")});
        others.clear();

        // The copy: a job of its own, not posted until saved.
        QVERIFY(w->KopyasiniOlusturClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
        // The copy gets a key of its own and takes it as its job number. The ledger still has
        // three rows, since a copy is posted when it is saved and this one never is.
        const qint64 copy = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
        QVERIFY(copy != key);
        QCOMPARE(shown(*w, "ISNO"), QString::number(copy));
        QCOMPARE(p.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("3")});

        // The driver's remainder paid from the cash box.
        w->pickJob = [key] { return std::optional<qint64>(key); };
        QVERIFY(w->findRecord());
        QCOMPARE(w->dataset().value(QStringLiteral("KAYITNO")).toLongLong(), key);
        QVERIFY(w->SoforKalanTutariOdeClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"));
        QCOMPARE(shown(*w, "SOFORKALANTUTAR"), QStringLiteral("0,00"));
        // The settlement pays exactly the remainder: 200 + 600 = 800, the driver's whole fee. The
        // first cash row is left as it was and a second one is added.
        QCOMPARE(p.rows(QStringLiteral("select carikod, islemturu, tutar from kasa order by kayitno")),
                 (QStringList{QStringLiteral("D1|Gider|200.00"), QStringLiteral("D1|Gider|600.00")}));

        // "Faturalaştır": the invoice, the job invoiced, the invoice window on it; a second one asks first.
        QVERIFY(w->btn_degistirClick());
        type(*w, "FATURANO", QStringLiteral("F-9"));
        type(*w, "STOKKODU", QStringLiteral("N01"));
        p.messages.shown.clear();
        // No answer was queued for the question, and the invoicing goes ahead, so the recorded
        // messages take an unqueued question as a yes. The refusal further down has to queue its
        // false first.
        QVERIFY(w->FaturalastirClick());
        QCOMPARE(p.messages.shown,
                 (QStringList{QStringLiteral("Bu Nakliye Bilgisini Faturalaştırmak İstiyormusunuz ? "),
                              QStringLiteral("Faturalaştırma Başarıyla Tamamlandı.")}));
        QCOMPARE(others, QStringList{QStringLiteral("nor::invoicing::Tfrm_fatura")});
        QCOMPARE(shown(*w, "FKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(p.rows(QStringLiteral("select faturano, geneltoplam from fatura")),
                 QStringList{QStringLiteral("F-9|1180.00")});
        // The job's own debit for the sender is withdrawn once the invoice carries the same
        // 1180.00. If it stayed, the sender would be charged twice for one transport.
        QCOMPARE(
            p.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'NAK'")),
            QStringList{QStringLiteral("0")});
        p.messages.shown.clear();
        // With the answer "no" queued the second invoicing stops at its question. The invoice
        // count of 1 shows that nothing was written before the question was put.
        p.messages.answers = {false};
        QVERIFY(!w->FaturalastirClick());
        QCOMPARE(p.messages.shown,
                 QStringList{QStringLiteral(
                     "Bu Nakliye Daha Önce Faturalaştırılmış. Tekrar Faturalaştırmak İstiyormusunuz ? ")});
        QCOMPARE(p.rows(QStringLiteral("select count(*) from fatura")), QStringList{QStringLiteral("1")});
        // Saving an invoiced job runs the postings again. The sender's debit must not come back
        // with them, as it now belongs to the invoice.
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(
            p.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'NAK'")),
            QStringList{QStringLiteral("0")});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Reads the first list of the real picker window instead of replacing it by a hook, so its filter
// is tested as well. The accounts C1, R1 and D1 carry no KAYITTURU of this kind and must not be
// listed.
void TestJobWindow::theFuelStationPickerListsTheFuelStationsCardsFirst()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    for (const auto& [code, title] : {std::pair{"F1", "Petrol Ofisi"}, std::pair{"F2", "Shell Körfez"}}) {
        QVariantHash card = test::noBalance();
        // The card kind the fuel picker's first list filters by. Without it both cards would be
        // ordinary accounts and the list would be empty.
        card.insert(QStringLiteral("KAYITTURU"), QStringLiteral("BENZİNCİ"));
        test::addAccount(p.db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, card});
    }
    QStringList listed;
    QString caption;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        // Answers the vehicle question of "Yeni" as cancelled, so no vehicle picker comes up
        // before the one this test is about.
        w->pickVehicle = [] { return std::optional<shell::PickedRow>(); };
        QVERIFY(w->btn_yeniClick());
        // The picker opens modal: its first list is read, then "F2" chosen.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            if (!picker) return;
            caption = picker->windowTitle();
            Dataset& list = picker->list();
            for (bool more = list.first(); more && !list.eof(); more = list.next())
                listed << list.value(QStringLiteral("CARIKOD")).toString().trimmed();
            // Either branch closes the picker. Were F2 not in the list, the reject still ends the
            // modal loop, and the test fails on its comparisons instead of hanging.
            if (list.locate(QStringLiteral("CARIKOD"), QStringLiteral("F2")))
                picker->OKBtnClick();
            else
                picker->reject();
        });
        QVERIFY(w->pickStationClick());
        QCOMPARE(caption, QStringLiteral("Benzinci Seciniz"));
        // The order of the list is not part of this check, so it is sorted before the comparison.
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));
        QCOMPARE(shown(*w, "BENZINCICARIKOD"), QStringLiteral("F2"));
        QCOMPARE(shown(*w, "BENZINCICRIUNVAN"), QStringLiteral("Shell Körfez"));
        ran = true;
        w->btn_iptalClick();
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// With two boxes to choose from, the save has to ask where the driver's advance goes. The same
// window is saved twice, first with the picker cancelled and then with a box chosen, and the
// driver's remainder is paid at the end.
void TestJobWindow::driversAdvanceIntoABoxNobodyMade_goesIntoTheBoxTheUserPicks()
{
    Program p;
    // Two boxes, neither the cash window's default one: the user has to say which.
    p.addBox(QStringLiteral("100.03"), QStringLiteral("ANA"));
    p.addBox(QStringLiteral("100.02"), QStringLiteral("MERKEZ"));
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    test::insertRow(p.db, QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCARAC"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("PLAKASI"), QStringLiteral("34 AB 12")},
                     {QStringLiteral("SOFORCARIKOD"), QStringLiteral("D1")},
                     {QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("Şoför Ahmet")}});
    QString pick;  // the box the user picks; empty: he cancels the picker
    QStringList pickers;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        // The cash box picker comes through the opener's callback like any other window, so it is
        // answered here. It closes with OK when the box named in `pick` is in the list and is
        // rejected otherwise, which is also how an empty `pick` cancels it.
        if (auto* picker = qobject_cast<shell::PickerWindow*>(&dialog)) {
            dialog.show();
            pickers << picker->windowTitle();
            if (!pick.isEmpty() && picker->list().locate(QStringLiteral("KASAADI"), pick))
                picker->OKBtnClick();
            else
                picker->reject();
            return;
        }
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickVehicle = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(QStringLiteral("select * from araclar"));
            ds.open();
            return shell::PickedRow(ds);
        };
        w->pickAccount = [&](const QString& caption) -> std::optional<transport::PickedParty> {
            if (caption == QStringLiteral("G Ö N D E R E N"))
                return party(QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş."));
            return std::nullopt;
        };
        w->pickDepot = [] { return std::optional<shell::PickedRow>(); };
        QVERIFY(w->btn_yeniClick());
        // The pickers that follow "Yeni" give the vehicle and its driver, then the sender.
        QTRY_COMPARE(shown(*w, "MSUTERICARIKOD"), QStringLiteral("C1"));
        QCOMPARE(shown(*w, "SOFORCARIKOD"), QStringLiteral("D1"));
        type(*w, "NAKLIYEMMIKTARI", QStringLiteral("10"));
        type(*w, "SOFORBIRIMFIYAT", QStringLiteral("80"));
        type(*w, "SOFORKDVORANI", QStringLiteral("0"));
        type(*w, "SOFOREVERILENAVANS", QStringLiteral("200"));

        // Cancelled: the refusal says why, and neither the job nor any of its rows is stored.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(pickers, QStringList{QStringLiteral("Kasa Ara")});
        QCOMPARE(p.messages.last(), cashbank::CashBoxes::kChooseBox);
        // The box is missed only when the cash row is due, yet the job and the ledger have to be
        // empty too. The save is all or nothing.
        for (const char* table : {"nakliye", "kasa", "cari_hareket"})
            QCOMPARE(p.rows(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)),
                     QStringList{QStringLiteral("0")});

        // Picked: the advance is paid out of MERKEZ.
        pick = QStringLiteral("MERKEZ");
        // The second save asks again, as the cancelled one remembered nothing. The cash row takes
        // both the name and the code of the picked box, 100.02 and MERKEZ.
        QVERIFY2(w->btn_kaydetClick(), qPrintable(p.messages.last()));
        QCOMPARE(p.rows(QStringLiteral("select kasakodu, kasaadi, carikod, islemturu, tutar from kasa")),
                 QStringList{QStringLiteral("100.02|MERKEZ|D1|Gider|200.00")});

        // The remainder follows the job's cash into MERKEZ without asking again.
        pick.clear();
        QVERIFY(w->SoforKalanTutariOdeClick());
        QCOMPARE(pickers.size(), 2);
        // 10 × 80 less the advance of 200 leaves 600, paid from the same box as the advance.
        QCOMPARE(p.rows(QStringLiteral("select kasaadi, tutar from kasa order by kayitno")),
                 (QStringList{QStringLiteral("MERKEZ|200.00"), QStringLiteral("MERKEZ|600.00")}));
        QCOMPARE(p.cashInUndefinedBoxes(), QStringList());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Checks the values a new job starts with and that a save without a sender is turned down. Seven
// bare jobs are stored first, both for the proposed number and for the count at the end.
void TestJobWindow::aNewJobWithoutSenderIsRefused()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    // The values are matched to the window's parameters by their place in the list, so the empty
    // ones in between have to stay. Adding or dropping one shifts the "100" at the end, and the
    // proposed number below no longer comes out.
    test::addWindowParameterRows(p.db, QStringLiteral("nakliye"), QStringLiteral("SISTEM"), {QStringLiteral("TL"),
                                                                                             {},
                                                                                             QStringLiteral("H"),
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             {},
                                                                                             QStringLiteral("100")});
    for (int n = 0; n < 7; ++n)
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        // Keeps "Yeni" from starting its chain of pickers, which would otherwise wait for answers
        // this test does not give.
        w->pickerChain = false;
        w->show();
        QVERIFY(w->btn_yeniClick());
        // The parameter 100 together with the seven stored jobs gives 107 as the proposed number.
        QCOMPARE(shown(*w, "IRSALIYENO"), QStringLiteral("107"));
        QCOMPARE(shown(*w, "NAKLIYEMIKTARBIRIMI"), QString());
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Müşteri Boş Olamaz"));
        // A refused save keeps the new record open, so the user can still add the sender. The
        // cancel then drops it, and the table ends with the seven jobs it began with.
        QVERIFY(w->isNewRecord());
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(p.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("7")});
}

// The window makes the boxes of a page when they are first needed. The test checks what exists at
// which moment, and that values on pages never built survive a save.
void TestJobWindow::thePagesAreBuiltAsTheyAreShownAndKeepTheJob()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues r = book.newRecord(book.nextKey());
    // The values are spread over several pages: the sender on the first, the invoice number on the
    // invoice page, the fuel, note and assessment on others. That way each kind of page has
    // something to lose.
    r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
    r.set(QStringLiteral("FATURANO"), QStringLiteral("F-41"));
    r.set(QStringLiteral("BENZINLITRE"), 120.5);
    r.set(QStringLiteral("ACIKLAMA"), QStringLiteral("eski not"));
    r.set(QStringLiteral("DEGERLENDIRMENOTU"), QStringLiteral("zamanında"));
    r.set(QStringLiteral("NAKLIYEMMIKTARI"), 10.0);
    r.set(QStringLiteral("SOFORNAKLIYETUTARI"), 1800.0);
    QVERIFY(book.save(r, true).done());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        // The list shows money as the boxes do, quantities as they are.
        QCOMPARE(w->dataset().displayText(QStringLiteral("SOFORNAKLIYETUTARI")), QStringLiteral("1.800,00"));
        QCOMPARE(w->dataset().displayText(QStringLiteral("NAKLIYEMMIKTARI")), QStringLiteral("10,00"));
        QCOMPARE(w->dataset().displayText(QStringLiteral("KAYITNO")), QString::number(r.key));
        // On opening only the shown page has its boxes.
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("MSUTERICARIKOD")));
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("FATURANO")));
        QVERIFY(!w->btn_faturalastir);
        // A page shown later shows the current job at once, its button wired.
        w->PageControl1->setCurrentIndex(5);
        QCOMPARE(w->PageControl1->tabText(5), QStringLiteral("Fatura Bilgisi"));
        QCOMPARE(qobject_cast<QLineEdit*>(w->findChild<QWidget*>(QStringLiteral("FATURANO")))->text(),
                 QStringLiteral("F-41"));
        QVERIFY(w->btn_faturalastir);
        // A box typed on a page built during the change is saved; the pages never built keep the job's values.
        QVERIFY(w->btn_degistirClick());
        type(*w, "BENZINLITRE", QStringLiteral("130"));
        QVERIFY(w->btn_kaydetClick());
        // The page of the assessment note was not built by opening, changing or saving. Its box is
        // still absent, so the value read at the end cannot have come from a box.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("DEGERLENDIRMENOTU")));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The litres went from 120.5 to 130.00. The other three columns are as they were stored,
    // although the boxes of the assessment were never there to be read.
    QCOMPARE(p.rows(QStringLiteral("select faturano, benzinlitre, aciklama, degerlendirmenotu from nakliye")),
             QStringList{QStringLiteral("F-41|130.00|eski not|zamanında")});
}

// The three jobs are dated so that one and the same calendar day picks a different job depending
// on the date column chosen. The second half presses the keys of the calculator on the last page.
void TestJobWindow::theCalendarListsADaysJobsAndTheCalculatorPageCounts()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    const auto day = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(0, 0)); };
    // Sent on the 5th and due on the 20th, sent on the 20th and due on the 5th, sent on the 6th.
    for (const auto& [no, sent, due] : {std::tuple{"A", 5, 20}, std::tuple{"B", 20, 5}, std::tuple{"C", 6, 6}}) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
        r.set(QStringLiteral("ISNO"), QString::fromLatin1(no));
        r.set(QStringLiteral("BASLAMATARIHI"), day(sent));
        r.set(QStringLiteral("VADETARIHI"), day(due));
        QVERIFY(book.save(r, true).done());
    }
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        // Reads the job numbers row by row by index, which leaves the window's current row where
        // it is.
        const auto listed = [&] {
            QStringList out;
            for (int i = 0; i < w->dataset().rowCount(); ++i)
                out << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("ISNO"))).toString();
            return out;
        };
        QCOMPARE(w->dataset().rowCount(), 3);
        // The calendar is made with its page, so the pointer is null until the page is first
        // shown.
        QVERIFY(!w->cal_takvim);
        w->PageControl1->setCurrentIndex(1);
        QCOMPARE(w->PageControl1->tabText(1), QStringLiteral("Genel Bilgiler"));
        QVERIFY(w->cal_takvim && w->cmb_takvimalani);
        // The box names the date by its caption, never by its column's name.
        QCOMPARE(w->cmb_takvimalani->currentText(), QStringLiteral("Sevk Tarihi"));
        QCOMPARE(w->cmb_takvimalani->itemText(1), QStringLiteral("Vade Tarihi"));
        // The calendar is there to be used while the job is locked, its page's boxes are not.
        QVERIFY(w->cal_takvim->isEnabled());
        QVERIFY(!w->editor(QStringLiteral("MARKASI"))->isEnabled());
        // The signal is sent as a click of the user would send it. Choosing another date column
        // alone is not relied on to change the list: the day is clicked again after the box has
        // changed.
        emit w->cal_takvim->clicked(QDate(2024, 3, 5));
        QCOMPARE(listed(), QStringList{QStringLiteral("A")});
        w->cmb_takvimalani->setCurrentText(QStringLiteral("Vade Tarihi"));
        emit w->cal_takvim->clicked(QDate(2024, 3, 5));
        QCOMPARE(listed(), QStringList{QStringLiteral("B")});
        // While a job is open the calendar leaves the list alone.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!w->cal_takvim->isEnabled());
        QVERIFY(w->editor(QStringLiteral("MARKASI"))->isEnabled());
        // With a job open the handler answers false and the list keeps B. Filtering it would move
        // the window away from the record being changed.
        QVERIFY(!w->TakvimClick(QDate(2024, 3, 6)));
        QCOMPARE(listed(), QStringList{QStringLiteral("B")});
        QVERIFY(w->btn_iptalClick());
        // The last page holds a working calculator.
        const int last = w->PageControl1->count() - 1;
        QCOMPARE(w->PageControl1->tabText(last), QStringLiteral("Hesap Makinesi"));
        w->PageControl1->setCurrentIndex(last);
        auto* calculator = w->PageControl1->widget(last)->findChild<shell::Tfrm_hesapmakinesi*>();
        QVERIFY(calculator && calculator->isVisible());
        // Presses the buttons one by one: 12 + 30 gives 42. The check on the button comes first,
        // since a key without a button would otherwise be a null pointer.
        for (const char* k : {"1", "2", "+", "3", "0", "="}) {
            QPushButton* b = calculator->key(QString::fromLatin1(k));
            QVERIFY2(b, k);
            b->click();
        }
        QCOMPARE(calculator->edt_ekran->text(), QStringLiteral("42"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The tab bar chooses between the entry page and the two lists by state. It may filter only while
// no record is open, and it has to follow when a list is chosen from the menu.
void TestJobWindow::theOuterPagesListTheWaitingAndFinishedJobsOnlyWhileLocked()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    // One job per state. The cancelled one belongs to neither the waiting nor the finished list,
    // so it shows up only on the entry page, where all three are listed.
    for (const auto& [no, state] :
         {std::pair{"W", "BEKLEMEDE"}, std::pair{"F", "TAMAMLANDI"}, std::pair{"X", "İPTAL"}}) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
        r.set(QStringLiteral("ISNO"), QString::fromLatin1(no));
        r.set(QStringLiteral("SONUC"), QString::fromUtf8(state));
        QVERIFY(book.save(r, true).done());
    }
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        // Sorted, because the check is about which jobs are listed and not about their order.
        const auto listed = [&] {
            QStringList out;
            for (int i = 0; i < w->dataset().rowCount(); ++i)
                out << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("ISNO"))).toString();
            out.sort();
            return out;
        };
        QTabBar* pages = w->tab_listeler;
        QVERIFY(pages);
        QCOMPARE(pages->tabText(0), QStringLiteral("Nakliye Kayıt Girişi"));
        QCOMPARE(listed(), (QStringList{QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("X")}));
        // The last case goes back to page 0, which shows that the filter is taken off again and
        // not merely exchanged.
        const struct {
            int page;
            QStringList jobs;
        } cases[] = {{1, {QStringLiteral("W")}},
                     {2, {QStringLiteral("F")}},
                     {0, {QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("X")}}};
        for (const auto& c : cases) {
            pages->setCurrentIndex(c.page);
            QCOMPARE(listed(), c.jobs);
        }
        // A job open for change keeps the entry page: the list stays and the user is told why.
        QVERIFY(w->btn_degistirClick());
        p.messages.shown.clear();
        // The tab is set as a user's click would set it, and the window puts it back to 0. The
        // three listed jobs show that the waiting filter was not applied either.
        pages->setCurrentIndex(1);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(listed().size(), 3);
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Öncelikle Yeni veya Kayit Düzenleme-Değiştirme işlemini Tamamlayınız "));
        QVERIFY(w->btn_iptalClick());
        // The list menu's waiting jobs show under their page.
        QVERIFY(w->showList(transport::JobBook::Filter::Waiting));
        QCOMPARE(pages->currentIndex(), 1);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Compares the width each heading has with the width it needs. The headings cut short are
// collected by text, so a failure names them.
void TestJobWindow::theListShowsItsHeadingsWhole()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues r = book.newRecord(book.nextKey());
    r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
    r.set(QStringLiteral("TESLIMADRESI"), QStringLiteral("Liman Cad. 4"));
    QVERIFY(book.save(r, true).done());
    QStringList narrow;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        QHeaderView* header = w->grid->horizontalHeader();
        const int address = w->dataset().fieldIndex(QStringLiteral("TESLIMADRESI"));
        QCOMPARE(header->model()->headerData(address, Qt::Horizontal).toString(), QStringLiteral("BOŞALTMA YERİ"));
        // Each shown heading measured afresh, as Qt's own header measures it.
        QHeaderView fresh(Qt::Horizontal, w->grid);
        fresh.setSortIndicatorShown(header->isSortIndicatorShown());
        fresh.setModel(header->model());
        // Hidden columns have no width to compare and are passed over. A section wider than its
        // hint is fine; only a narrower one cuts its heading.
        for (int logical = 0; logical < header->count(); ++logical)
            if (!header->isSectionHidden(logical) && header->sectionSize(logical) < fresh.sectionSizeHint(logical))
                narrow << header->model()->headerData(logical, Qt::Horizontal).toString();
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(narrow, QStringList());
}

/// The item of the menu bar's `path` ("İşlemler/Çoktan Secmelileri Düzenle/Sonuc"); null when there is none.
static QAction* menuItem(QMenuBar* bar, const QString& path)
{
    // Goes down one menu level for each step of the path and gives up at the first step without a
    // match. The texts are compared exactly, so Turkish letters and doubled spaces in the path
    // have to be those of the menu.
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& step : path.split(QLatin1Char('/'))) {
        found = nullptr;
        for (QAction* a : actions)
            if (a->text() == step) found = a;
        if (!found) return nullptr;
        if (found->menu()) actions = found->menu()->actions();
    }
    return found;
}

// Goes through what surrounds the entry boxes: lists read from files, button hints, menu commands,
// headings and the mail button. The files have to be in the folder before the window is opened,
// since its boxes are filled from them.
void TestJobWindow::theWindowsPickListsFilesHeadingsAndMailButton()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    for (const auto& [file, lines] :
         {std::pair{"NAKLIYETURU.txt", "ŞEHİRİÇİ\r\nŞEHİRLERARASI\r\n"},
          std::pair{"NAKLIYESONUC.txt", "TESLİM EDİLDİ\r\n"}, std::pair{"NAKLIYEOZELKOD.txt", "ACİL\r\n"}}) {
        QFile f(QDir(p.folder.path()).filePath(QString::fromLatin1(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The pick-list files are in the Turkish Windows code page with CR LF line ends, so the
        // text is encoded on writing. As UTF-8 bytes the letters Ş, İ and Ç would come out wrong
        // and the searches below would miss them.
        f.write(cp1254::encode(QString::fromUtf8(lines)));
    }
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues r = book.newRecord(book.nextKey());
    r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
    r.set(QStringLiteral("ISNO"), QStringLiteral("77"));
    r.set(QStringLiteral("PLAKASI"), QStringLiteral("41 AB 123"));
    QVERIFY(book.save(r, true).done());
    QStringList opened, edited;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        // Windows opened from the job window are noted by class and not shown. The count of one
        // later on shows that of the commands run just the file management opened a window.
        if (!w) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            return;
        }
        w->show();
        auto* shared = w->findChild<shell::SharedCommands*>(QStringLiteral("sharedCommands"));
        QVERIFY(shared);
        // Takes the place of handing the file to the desktop. It notes the file name and reports
        // success, so no editor starts during the test.
        shared->openDocument = [&](const QString& path) {
            edited << QFileInfo(path).fileName();
            return true;
        };
        // The boxes offer their files' lines.
        auto* kind = qobject_cast<QComboBox*>(w->editor(QStringLiteral("NAKLIYETURU")));
        QVERIFY(kind && kind->findText(QStringLiteral("ŞEHİRLERARASI")) >= 0);
        auto* state = qobject_cast<QComboBox*>(w->editor(QStringLiteral("SONUC")));
        QVERIFY(state && state->findText(QStringLiteral("TESLİM EDİLDİ")) >= 0);
        auto* code = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("OZELKOD")));
        // The special code is a line edit with a completer, not a combo box. The file has one line
        // ending in CR LF and gives one entry, so the line end does not make an empty second one.
        QVERIFY(code && code->completer());
        QCOMPARE(code->completer()->model()->rowCount(), 1);
        QCOMPARE(code->completer()->model()->index(0, 0).data().toString(), QStringLiteral("ACİL"));
        // The picker buttons beside the boxes say what they look for.
        for (const auto& [button, hint] :
             {std::pair{"btn_ara_plakasi", "ARAC BUL"}, std::pair{"btn_ara_depoadi", "Depo Arama"},
              std::pair{"btn_ara_masrafcarikodu", "Masraf Cari Arama"}}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            QVERIFY2(b && b->toolTip() == QString::fromUtf8(hint), button);
        }

        // The commands of the locked window, each present and each run.
        const QList<std::pair<QString, QString>> commands = {
            {QStringLiteral("İşlemler/Çoktan Secmelileri Düzenle/Nakliye Türü"), QStringLiteral("NAKLIYETURU.txt")},
            {QStringLiteral("İşlemler/Çoktan Secmelileri Düzenle/Özel Kod"), QStringLiteral("NAKLIYEOZELKOD.txt")},
            {QStringLiteral("İşlemler/Çoktan Secmelileri Düzenle/Sonuc"), QStringLiteral("NAKLIYESONUC.txt")},
            {QStringLiteral("İşlemler/Dosya Yönetimi"), QStringLiteral("Tfrm_dosyayonetimi")},
        };
        // Each command is looked up, checked to be enabled and run in this order. The three pick
        // lists have to arrive in `edited` in the same order, so reordering the commands means
        // reordering that comparison.
        for (const auto& [path, outcome] : commands) {
            QAction* item = menuItem(w->menuBar, path);
            QVERIFY2(item && item->isEnabled(), qPrintable(path));
            item->trigger();
        }
        QCOMPARE(edited, (QStringList{QStringLiteral("NAKLIYETURU.txt"), QStringLiteral("NAKLIYEOZELKOD.txt"),
                                      QStringLiteral("NAKLIYESONUC.txt")}));
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first().contains(QStringLiteral("dosyayonetimi"), Qt::CaseInsensitive),
                 qPrintable(opened.first()));

        // The list's headings and the pages' group headings.
        QHeaderView* header = w->grid->horizontalHeader();
        // The columns are found by field name and not by place, so the check holds when the list's
        // columns are arranged differently.
        for (const auto& [column, title] :
             {std::pair{"SOFORCH", "S.CH"}, std::pair{"MASRAFTUTARI", "MASRAF TUTARI"},
              std::pair{"MASRAFACIKLAMA", "MASRAF ACIKLAMA"}, std::pair{"BASLAMASAATI", "BAŞ.SAATI"}})
            QCOMPARE(header->model()
                         ->headerData(w->dataset().fieldIndex(QString::fromLatin1(column)), Qt::Horizontal)
                         .toString(),
                     QString::fromUtf8(title));
        for (const auto& [label, title] : {std::pair{"lbl_nakliyebirimfiyati", "Gönderen Fiyatı"},
                                           std::pair{"lbl_soforbirimfiyat", "Şöför- Nakliyeci Fiyatı"},
                                           std::pair{"lbl_benzincicarikod", "Benzin Bilgileri "}}) {
            auto* heading = w->findChild<QLabel*>(QString::fromLatin1(label));
            QVERIFY2(heading, label);
            QCOMPARE(heading->text(), QString::fromUtf8(title));
        }

        // The mail button of "Ek Bilgiler" works while the job is open: without mail settings it says so.
        QVERIFY(w->btn_email);
        QCOMPARE(w->btn_email->text(), QStringLiteral("Sonucu Müşteriye E-mail olarak Gönder"));
        QVERIFY(w->btn_degistirClick());
        // The press must lead to exactly one message. Its wording is left open here; what matters
        // is that the button is wired while a job is open and does not stay silent.
        p.messages.shown.clear();
        w->btn_email->click();
        QCOMPARE(p.messages.shown.size(), 1);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Stores three jobs of one plate and works on the last one stored. Its own first reading and its
// invoice fields are empty until the buttons fill them, and the final query reads them from the
// table after the save.
void TestJobWindow::theInvoiceLookupsTheFirstKmAndTheCompanySummaries()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("cari"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    // Two earlier jobs of the plate; the later one ended at 2.300 km.
    for (const auto& [day, endKm] : {std::pair{QDate(2024, 1, 1), 1500.0}, std::pair{QDate(2024, 2, 1), 2300.0},
                                     std::pair{QDate(2023, 12, 1), 900.0}}) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen A.Ş."));
        r.set(QStringLiteral("PLAKASI"), QStringLiteral("41 AB 123"));
        r.set(QStringLiteral("BASLAMATARIHI"), QDateTime(day, QTime(0, 0)));
        r.set(QStringLiteral("BITISKM"), endKm);
        QVERIFY(book.save(r, true).done());
    }
    // nextKey() gives the number after the last one used, so one less is the key of the job just
    // stored. The call uses up a number, which does no harm as no further job is stored here.
    const qint64 job = book.nextKey() - 1;
    QStringList opened;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        if (!w) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            return;
        }
        w->show();
        w->pickJob = [job] { return std::optional<qint64>(job); };
        QVERIFY(w->findRecord());
        // On the open job: the sender's summary; the driver's is refused while the job has no driver.
        QVERIFY(w->btn_degistirClick());
        auto* sender = w->findChild<QPushButton*>(QStringLiteral("btn_firmabilgisi_gonderen"));
        auto* receiver = w->findChild<QPushButton*>(QStringLiteral("btn_firmabilgisi_alici"));
        auto* driver = w->findChild<QPushButton*>(QStringLiteral("btn_firmabilgisi_sofor"));
        QVERIFY(sender && receiver && driver);
        // Each beside its party: the sender's and the driver's by their boxes,
        // the receiver's on "Alıcı - Ücret Bilgisi"; none on a bar above the pages.
        QCOMPARE(sender->parentWidget(), w->editor(QStringLiteral("MSUTERICARIKOD"))->parentWidget());
        QCOMPARE(driver->parentWidget(), w->editor(QStringLiteral("SOFORCARIKOD"))->parentWidget());
        QCOMPARE(receiver->parentWidget(), w->editor(QStringLiteral("ALICIADRESI"))->parentWidget());
        QVERIFY(w->PageControl1->isAncestorOf(receiver) && w->PageControl1->isAncestorOf(sender));
        QCOMPARE(sender->text(), QStringLiteral("Firma Bilgisi Göster"));
        QCOMPARE(receiver->text(), QStringLiteral("Firma Bilgisi Göster"));
        QCOMPARE(driver->text(), QStringLiteral("Aracı Firma Bilgisi Göster"));
        QVERIFY(sender->isEnabled());
        sender->click();
        // A failing check prints the messages gathered so far, because a refusal would explain why
        // no window came up.
        QVERIFY2(opened.size() == 1, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        p.messages.shown.clear();
        // The job has no driver, so the button must answer with the message about the account
        // code. The count of opened windows staying at 1 shows that no summary came up for an
        // empty code.
        driver->click();
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz")});
        QCOMPARE(opened.size(), 1);

        QVERIFY(w->btn_ilkkm);
        QCOMPARE(w->btn_ilkkm->text(), QStringLiteral("İlk Km"));
        w->btn_ilkkm->click();
        // The invoice page's lookups, by their buttons.
        QCOMPARE(shown(*w, "FATURANO"), QString());
        // rdb$database is Firebird's system table with a single row, which makes it a handy source
        // for one made-up row. The date is written day first: 05.03.2024 is the 5th of March and
        // is stored as 2024-03-05.
        w->pickInvoice = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(
                QStringLiteral("select 'F-9' as faturano, cast('05.03.2024' as date) as faturatarihi "
                               "from rdb$database"));
            ds.open();
            return shell::PickedRow(ds);
        };
        // Gives the stock row under the column names of the stock table, so the window can take
        // the code and the name from it. The price of 0 is there because it is one of the picked
        // row's columns, and is not checked.
        w->pickStock = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(
                QStringLiteral("select 'N02' as stokno, 'HİZMET BEDELİ' as malzemeadi, 0 as satisfiyati1 "
                               "from rdb$database"));
            ds.open();
            return shell::PickedRow(ds);
        };
        // The lookups are run by pressing their buttons, which tests the wiring together with the
        // handlers. A caption or object name that changes fails here with the name of the button.
        for (const auto& [button, caption] :
             {std::pair{"btn_ara_faturano", "Fatura Bul"}, std::pair{"btn_ara_stokkodu", "Stok Kart Arama"}}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            QVERIFY2(b, button);
            QCOMPARE(b->text(), QString::fromUtf8(caption));
            b->click();
        }
        // Stores what the buttons filled in. The plate typed afterwards is given up with the
        // cancel, so the row read at the end is the one saved here.
        QVERIFY(w->btn_kaydetClick());
        // A plate never used leaves the reading as it is.
        QVERIFY(w->btn_degistirClick());
        type(*w, "PLAKASI", QStringLiteral("06 ZZ 1"));
        // No job carries this plate, so there is no last reading to take over and the handler
        // answers false.
        QVERIFY(!w->IlkKmClick());
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The first reading 2300.00 came from the other job's end reading, and the invoice and stock
    // columns from the two hooks.
    QCOMPARE(p.rows(QStringLiteral("select faturano, faturatarihi, stokkodu, stokadi, baslamakm from nakliye "
                                   "where kayitno = ") +
                    QString::number(job)),
             QStringList{QStringLiteral("F-9|2024-03-05|N02|HİZMET BEDELİ|2300.00")});
}

// Opens the window by a request that names a source document, as a ledger row does, and checks
// which job it stands on as soon as it is shown.
void TestJobWindow::aLedgerRowOfAJobOpensTheWindowOnIt()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    qint64 posted = 0;
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen %1").arg(i));
        r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 100.0 * (i + 1));
        QVERIFY(book.save(r, true).done());
        // The middle one of three jobs is asked for. A window that ignored the request and stood
        // on the first or last row of its list would show another key.
        if (i == 1) posted = r.key;
    }
    qint64 shownKey = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        shownKey = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
        w->close();
    });
    // The request names the document by its key and its kind. "NAK" is the kind the job's own
    // ledger rows are written with, as the entry test shows.
    shell::SourceDocumentRequest source;
    source.evrakkayitno = posted;
    source.evrakcinsi = QStringLiteral("NAK");
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_nakliye"), source)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shownKey, posted);
}

// A stock code without a card has to stop the invoicing before anything is written. The flag is
// checked in the box and in the table, since either could be marked without the other.
void TestJobWindow::invoicingAJobWithAStockCodeWithoutCardIsRefused()
{
    Program p;
    onInvoicedJob(p, QStringLiteral("YOK01"), [&](Tfrm_nakliye& w, qint64) {
        QVERIFY(!w.FaturalastirClick());
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz..."));
        QCOMPARE(shown(w, "FKESILDIMI"), QStringLiteral("H"));
    });
    // Invoice, invoice lines and stock movements are all checked, because a refusal halfway could
    // leave one of them behind.
    for (const char* table : {"fatura", "faturahareketi", "stokhareketi"})
        QCOMPARE(p.rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))),
                 QStringList{QStringLiteral("0")});
    QCOMPARE(p.rows(QStringLiteral("select fkesildimi from nakliye")), QStringList{QStringLiteral("H")});
}

// Invoicing changes the stored job while its record is still open in the window. The boxes have to
// take over the marks, or the next save would write the old values back over them.
void TestJobWindow::savingAnInvoicedJobKeepsItFinished()
{
    Program p;
    onInvoicedJob(p, QStringLiteral("N01"), [&](Tfrm_nakliye& w, qint64 key) {
        QCOMPARE(shown(w, "SONUC"), QStringLiteral("BEKLEMEDE"));
        QVERIFY(w.FaturalastirClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Faturalaştırma Başarıyla Tamamlandı."));
        // The boxes show what the invoicing marked, and the save keeps it.
        QCOMPARE(shown(w, "SONUC"), QStringLiteral("TAMAMLANDI"));
        QCOMPARE(shown(w, "FKESILDIMI"), QStringLiteral("E"));
        // The row is read before the save and compared as a whole after it. The invoice date is
        // part of that comparison but is not checked by value: section 0 to 2 covers the flag, the
        // state and the number.
        const QStringList marked =
            p.rows(QStringLiteral("select fkesildimi, sonuc, faturano, faturatarihi from nakliye where kayitno = %1")
                       .arg(key));
        QCOMPARE(marked.value(0).section(QLatin1Char('|'), 0, 2), QStringLiteral("E|TAMAMLANDI|F-7"));
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(p.rows(QStringLiteral("select fkesildimi, sonuc, faturano, faturatarihi from nakliye")), marked);
        // The save posts the job again, and the debit of kind NAK for the sender must stay away,
        // as the invoice has taken its place.
        QCOMPARE(
            p.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C1' and evrakcinsi = 'NAK'")),
            QStringList{QStringLiteral("0")});
    });
}

// Each row gives the typed name and VAT rate, then the same result in two forms: as the boxes show
// it, "1.200,00", and as the table gives it, "1200.00". When a figure changes both forms have to
// change.
void TestJobWindow::theInvoicePageShowsWhatWasInvoiced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vatRate");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("stored");
    // 10 × 100: net 1.000; the name the card gives when none is typed.
    QTest::newRow("card's name, VAT 20") << QString() << QStringLiteral("20") << QStringLiteral("NAKLİYE HİZMET BEDELİ")
                                         << QStringList{QStringLiteral("1.000,00"), QStringLiteral("200,00"),
                                                        QStringLiteral("1.200,00")}
                                         << QStringLiteral("N01|NAKLİYE HİZMET BEDELİ|1000.00|200.00|1200.00");
    // With 8 % the VAT on 1.000 is 80, so the total is 1.080. The typed name has to win over the
    // name on the stock card.
    QTest::newRow("typed name, VAT 8") << QStringLiteral("Taşıma") << QStringLiteral("8") << QStringLiteral("Taşıma")
                                       << QStringList{QStringLiteral("1.000,00"), QStringLiteral("80,00"),
                                                      QStringLiteral("1.080,00")}
                                       << QStringLiteral("N01|Taşıma|1000.00|80.00|1080.00");
}

// Checks the page right after invoicing, then the stored row, and the stored row again after a
// save. The last step would fail if the boxes held older amounts than the table.
void TestJobWindow::theInvoicePageShowsWhatWasInvoiced()
{
    QFETCH(QString, name);
    QFETCH(QString, vatRate);
    QFETCH(QString, shownName);
    QFETCH(QStringList, amounts);
    QFETCH(QString, stored);
    Program p;
    onInvoicedJob(p, QStringLiteral("N01"), [&](Tfrm_nakliye& w, qint64 key) {
        // In the first data row the name is empty, so the box is cleared and the name has to come
        // from the card of N01.
        type(w, "STOKADI", name);
        type(w, "KDVORANI", vatRate);
        QVERIFY(w.FaturalastirClick());
        // The invoice page shows the invoiced stock and amounts at once, and the save keeps them.
        QCOMPARE(shown(w, "STOKADI"), shownName);
        QCOMPARE((QStringList{shown(w, "TOPLAMTUTAR"), shown(w, "KDVTUTARI"), shown(w, "GENELTOPLAM")}), amounts);
        const QString sql =
            QStringLiteral(
                "select stokkodu, stokadi, toplamtutar, kdvtutari, geneltoplam from nakliye where kayitno = %1")
                .arg(key);
        QCOMPARE(p.rows(sql), QStringList{stored});
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(p.rows(sql), QStringList{stored});
    });
}

// "İptal" after "Faturalaştır" showed the stored job as it was listed before
// its invoice: not invoiced, which a later change then stored, charging the
// sender again beside the invoice.
void TestJobWindow::cancelAfterInvoicingShowedTheJobUninvoiced()
{
    Program p;
    onInvoicedJob(p, QStringLiteral("N01"), [&](Tfrm_nakliye& w, qint64 key) {
        QVERIFY(w.FaturalastirClick());
        const QString sql = QStringLiteral("select fkesildimi, faturano from nakliye where kayitno = %1").arg(key);
        // Kept to compare with after the cancel, change and save. The row must be the same at the
        // end, with E and F-7 in it.
        const QStringList invoiced = p.rows(sql);
        QCOMPARE(invoiced, QStringList{QStringLiteral("E|F-7")});
        // The cancel reloads the job into the boxes. It must come from the state after the
        // invoicing, even though the list was read before it.
        QVERIFY(w.btn_iptalClick());
        QCOMPARE(shown(w, "FKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(shown(w, "FATURANO"), QStringLiteral("F-7"));
        // Changing and saving with nothing typed writes back what the boxes show. If the cancel
        // had brought back the older state, this is where it would reach the table and the ledger.
        QVERIFY(w.btn_degistirClick());
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(p.rows(sql), invoiced);
        // The sender owes the invoice alone: 10 × 100 and 18 % VAT.
        QCOMPARE(p.rows(QStringLiteral("select carikod, borc, evrakcinsi from cari_hareket order by kayitno")),
                 QStringList{QStringLiteral("C1|1180.00|FTR")});
    });
}

// One row per kind of job window. The international jobs share the table and columns of the
// domestic ones and differ in the charge switch of a new job; air cargo has a table and column
// names of its own.
void TestJobWindow::aCopyOfAnInvoicedJobIsANewJobNotInvoiced_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("newCharge");  ///< a new job's charge switch in the window
    QTest::newRow("domestic") << kCommand << QStringLiteral("nakliye") << QStringLiteral("fkesildimi")
                              << QStringLiteral("msuterich") << QStringLiteral("E");
    QTest::newRow("international") << QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye")
                                   << QStringLiteral("nakliye") << QStringLiteral("fkesildimi")
                                   << QStringLiteral("msuterich") << QStringLiteral("H");
    QTest::newRow("air cargo") << QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı")
                               << QStringLiteral("havatasimaciligi") << QStringLiteral("fatkesildimi")
                               << QStringLiteral("musterich") << QStringLiteral("H");
}

// Stores an invoiced job, copies it in the window belonging to the data row, and compares copy and
// source. The copy has to look like a new job where the invoice and the charge are concerned.
void TestJobWindow::aCopyOfAnInvoicedJobIsANewJobNotInvoiced()
{
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(QString, flag);
    QFETCH(QString, charge);
    QFETCH(QString, newCharge);
    Program p;
    for (const QString& module : {QStringLiteral("nakliye"), transport::IntlJobBook::kModule,
                                  transport::AirJobBook::kModule, QStringLiteral("fatura")})
        test::grantRights(p.db, module, shell::Rights::full());
    // An invoiced job of C1 under invoice "F-9", its charge switch the
    // reverse of a new job's.
    constexpr qint64 source = 500;
    const bool air = table == QStringLiteral("havatasimaciligi");
    // The new record comes from the book of the same kind, so columns not set here hold that
    // kind's own starting values. Nesting the choice keeps the air cargo case, with its other
    // constructor, apart.
    columns::RecordValues r =
        air ? transport::AirJobBook(p.db, p.session.ctx).newRecord(source)
            : (command == kCommand
                   ? transport::JobBook(p.db, p.session.ctx, shell::Rights::full()).newRecord(source)
                   : transport::IntlJobBook(p.db, p.session.ctx, shell::Rights::full()).newRecord(source));
    // The reverse of a new job's value, so that a copy which simply took over the source's switch
    // would be noticed. For a domestic job the new value is E, hence the source gets H.
    const QString sourceCharge = newCharge == QStringLiteral("E") ? QStringLiteral("H") : QStringLiteral("E");
    // The two tables spell the customer's code column differently, MSUTERICARIKOD for the jobs and
    // MUSTERICARIKOD for air cargo. Both spellings are the real column names.
    r.set(air ? QStringLiteral("MUSTERICARIKOD") : QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    r.set(flag.toUpper(), QStringLiteral("E"));
    r.set(charge.toUpper(), sourceCharge);
    r.set(QStringLiteral("FATURANO"), QStringLiteral("F-9"));
    r.set(QStringLiteral("FATURATARIHI"), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    {
        // The row is inserted directly, without the save of a job book, so it can be given its
        // invoice marks as they are. It has to be committed before the window is opened; the block
        // ends the unit of work there.
        UnitOfWork unit(p.tr);
        (air ? transport::AirJobBook::records() : transport::JobBook::records()).insert(p.db, p.tr, source, r);
        unit.commit();
    }
    bool copied = false;
    // One callback serves the three window classes. The domestic window searches for the source by
    // key first; the other two copy the record they open on, and the source is the one record
    // there is.
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* w = qobject_cast<Tfrm_nakliye*>(&dialog)) {
            w->pickJob = [source] { return std::optional<qint64>(source); };
            QVERIFY(w->findRecord());
            copied = w->KopyasiniOlusturClick();
        } else if (auto* i = qobject_cast<transport::Tfrm_nakliyeint*>(&dialog)) {
            copied = i->KopyasiniOlusturClick();
        } else if (auto* a = qobject_cast<transport::Tfrm_havatasimaciligi*>(&dialog)) {
            copied = a->btn_cogaltClick();
        }
        dialog.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(copied);
    // Only the beginning is compared, since the windows may add to the sentence.
    QVERIFY(p.messages.last().startsWith(QStringLiteral("Kaydın Kopyası Oluşturuldu.")));
    // The copy names no invoice and takes a new job's charge switch; the source keeps its own.
    const QString sql =
        QStringLiteral("select %1, faturano, faturatarihi, %2 from %3 where kayitno %4 500").arg(flag, charge, table);
    // For the domestic row the copy reads "H|<null>|<null>|E": not invoiced, without number or
    // date, and with the charge switch of a new job.
    QCOMPARE(p.rows(sql.arg(QStringLiteral("<>"))), QStringList{QStringLiteral("H|<null>|<null>|") + newCharge});
    // The source still reads "E|F-9|2026-03-02|H" in the domestic case, so copying has not touched
    // it.
    QCOMPARE(p.rows(sql.arg(QStringLiteral("="))), QStringList{QStringLiteral("E|F-9|2026-03-02|") + sourceCharge});
}

// Covers the vehicle window's lists, headings, pages and menu, then enters one van. The save is
// refused once on the way, and the expense button is pressed both without and with the right for
// its window.
void TestJobWindow::theVehicleWindowChecksAVanAndOpensItsExpenses()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    bool ran = false;
    QStringList others;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_araclar*>(&dialog);
        if (!w) {
            others << QString::fromLatin1(dialog.metaObject()->className());
            dialog.close();
            return;
        }
        w->show();
        // The value lists of colour, model year and engine size; the seven pick-list files in "İşlemler".
        for (const auto& [column, item] : {std::pair{"RENK", "PARLEMENT MAVİSİ"}, std::pair{"MODEL", "1980"},
                                           std::pair{"SILINDIRHACMI", "5000"}, std::pair{"MARKASI", "TOFAŞ"}}) {
            auto* box = qobject_cast<QComboBox*>(w->editor(QString::fromLatin1(column)));
            QVERIFY2(box && box->findText(QString::fromUtf8(item)) >= 0, column);
        }
        // The path has two spaces before its last word, as the menu has. menuItem() compares
        // exactly, so a tidied path would find nothing.
        QAction* lists = menuItem(w->menuBar, QStringLiteral("İşlemler/Çoktan Secmeli  Düzenle"));
        QVERIFY(lists && lists->menu());
        QStringList files;
        for (QAction* a : lists->menu()->actions()) files << a->text();
        QCOMPARE(files, (QStringList{QStringLiteral("Arac Portföy Türü"), QStringLiteral("Marka"),
                                     QStringLiteral("Model"), QStringLiteral("Renk"), QStringLiteral("Tipi"),
                                     QStringLiteral("Arac Cinsi"), QStringLiteral("Hukukı Durum")}));
        // The list on its own page, the licence and vehicle groups, and the rest of "İşlemler".
        auto* listPages = w->findChild<QTabWidget*>(QStringLiteral("PageControl2"));
        QVERIFY(listPages);
        QCOMPARE(listPages->tabText(0), QStringLiteral("A R A C L A R"));
        QCOMPARE(listPages->widget(0), w->grid);
        QStringList headings;
        QHeaderView* header = w->grid->horizontalHeader();
        // Goes through the places as the user sees them and turns each into the model's column
        // number. Counting in the model's order instead would give the headings in another order
        // once columns have been moved.
        for (int place = 0; place < header->count(); ++place)
            if (const int logical = header->logicalIndex(place); !header->isSectionHidden(logical))
                headings << header->model()->headerData(logical, Qt::Horizontal).toString();
        QCOMPARE(headings.size(), 11);
        QCOMPARE(headings.mid(0, 3),
                 (QStringList{QStringLiteral("Arac No"), QStringLiteral("Plakası"), QStringLiteral("ŞOFÖR ADI")}));
        QCOMPARE(headings.mid(6, 1), QStringList{QStringLiteral("ARAÇ KİMİN")});
        QStringList groups;
        // findChildren() gives the boxes in the order they were added to the page, which is the
        // order compared here.
        for (QGroupBox* g : w->PageControl1->widget(1)->findChildren<QGroupBox*>()) groups << g->title();
        QCOMPARE(groups, (QStringList{QStringLiteral("Ruhsat Bilgileri"), QStringLiteral("Arac Bilgisi")}));
        QAction* calculator = menuItem(w->menuBar, QStringLiteral("İşlemler/Hesap Makinesi"));
        QVERIFY(calculator);
        QCOMPARE(calculator->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
        for (const char* item : {"İşlemler/Raporlama", "İşlemler/Rapor", "İşlemler/Excele Aktar"})
            QVERIFY2(menuItem(w->menuBar, QString::fromUtf8(item)), item);
        // "Ek Bilgiler" (Ctrl+Alt+E) brings its page forward.
        QCOMPARE(w->btn_ekbilgi->toolTip(), QStringLiteral("Ek Bilgiler  Ctrl+ Alt+E"));
        QCOMPARE(w->btn_ekbilgi->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        // Starts from another page on purpose, so the press has something to change.
        w->PageControl1->setCurrentIndex(0);
        w->btn_ekbilgi->click();
        QCOMPARE(w->PageControl1->tabText(w->PageControl1->currentIndex()), QStringLiteral("Ek Bilgiler"));
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->chk_soforkarti->isChecked());
        // A double-click on the type offers the types entered before; the one picked goes in.
        auto* shared = w->findChild<shell::SharedCommands*>(QStringLiteral("sharedCommands"));
        QVERIFY(shared);
        // pickValue() takes the place of a picker in the declared list. The loop finds it by kind
        // and column, so the test does not depend on how many commands are declared before it.
        int typePicker = -1;
        for (int i = 0; i < shared->declared().size(); ++i)
            if (shared->declared().at(i).kind == shell::SharedKind::ValuePicker &&
                shared->declared().at(i).control == QLatin1String("TIPI"))
                typePicker = i;
        QVERIFY(typePicker >= 0);
        // Answers for the column TIPI alone. A request for another column gets an empty answer, so
        // a wrongly chosen picker would leave the type empty.
        shared->pickDistinctValue = [](const shell::DistinctValueRequest& r, const QString&) {
            return r.alan == QLatin1String("TIPI") ? std::optional<QString>(QStringLiteral("ÇEKİCİ")) : std::nullopt;
        };
        QVERIFY(shared->pickValue(typePicker));
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("TIPI")))->currentText(), QStringLiteral("ÇEKİCİ"));
        w->chk_soforkarti->setChecked(false);
        auto* kind = qobject_cast<QComboBox*>(w->editor(QStringLiteral("ARACCINSI")));
        QVERIFY(kind);
        kind->setCurrentText(QStringLiteral("KAMYONET"));
        // A vehicle of kind KAMYONET needs a body type, so the first save is turned down. The
        // record stays open, and the missing body type is given before the second try.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Kasa Tipi Boş Olamaz."));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("KASATIPI")))->setCurrentText(QStringLiteral("ACIK KASA"));
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("PLAKASI")))->setText(QStringLiteral("34 KM 01"));
        // An inspection that ends today already brings up its warning after the save. The
        // insurance date is left empty, and an empty date must not warn.
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SMUAYENEBITTARIHI")))
            ->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QVERIFY(w->lbl_muayene->isVisibleTo(w));
        QVERIFY(!w->lbl_sigorta->isVisibleTo(w));
        // "Masraf" opens the expenses behind their own gate.
        emit w->btn_masraf->clicked();
        QCOMPARE(p.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz"));
        test::grantRights(p.db, QStringLiteral("masraflar"), shell::Rights::full());
        emit w->btn_masraf->clicked();
        QCOMPARE(others, QStringList{QStringLiteral("nor::transport::Tfrm_masraflar")});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Taşıt Bilgisi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(p.rows(QStringLiteral("select araccinsi, kasatipi, plakasi from araclar")),
             QStringList{QStringLiteral("KAMYONET|ACIK KASA|34 KM 01")});
}

// "Rapor" of the vehicle window prints a layout over the register, and no
// layout of the program folder read its columns: every choice ended in an
// unknown field.
void TestJobWindow::theVehicleWindowsReportHadNoLayoutOverTheRegister()
{
    // Prints the layout from the layouts directory over one seeded vehicle and looks for its texts
    // on the page. The layout has to be copied into the program folder first, as that is where the
    // window looks for it.
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    const QString layout = QStringLiteral("aracraporu1.frf");
    // The macro is a string literal, so the compiler joins it with the slash after it. The check
    // catches a copy that failed, which would otherwise show up later as a report without texts.
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + layout, p.folder.filePath(layout)));
    test::insertRow(p.db, QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCARAC"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("PLAKASI"), QStringLiteral("34 ÇĞ 123")},
                     {QStringLiteral("MARKASI"), QStringLiteral("MERCEDES")},
                     {QStringLiteral("KASATIPI"), QStringLiteral("TENTELİ")},
                     {QStringLiteral("ARACSAHIBICARIUNVAN"), QStringLiteral("Gönderen A.Ş.")},
                     {QStringLiteral("KILOMETRE"), 125000.0},
                     {QStringLiteral("SMUAYENEBITTARIHI"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
    QStringList texts;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_araclar*>(&dialog);
        QVERIFY(w);
        w->show();
        auto* shared = w->findChild<shell::SharedCommands*>(QStringLiteral("sharedCommands"));
        QVERIFY(shared);
        // Takes the place of the report chooser: the layout is selected without a dialog. The
        // preview hook below then receives the finished print instead of showing it.
        shared->outputs().chooseReport = [&] { shared->outputs().selection().setSecilenrapor(layout); };
        shared->outputs().preview = [&](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            // Pages are counted from 1. Lines, boxes and pictures have no text, so the text items
            // alone are gathered.
            for (const ReportItem& item : doc->page(1)->items)
                if (item.kind == ReportItem::Kind::Text) texts << item.text;
        };
        QAction* report = menuItem(w->menuBar, QStringLiteral("İşlemler/Rapor"));
        QVERIFY(report);
        report->trigger();
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Taşıt Bilgisi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // A layout naming a column the register does not have would end in a message. Asking for none,
    // and printing any that came, catches this before the texts are compared.
    QVERIFY2(p.messages.shown.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
    // The values are looked for as the layout formats them: 125000.0 as "125.000", the inspection
    // date day first as "01.12.2026", and the single vehicle as a record count of 1.
    for (const char* text : {"ARAÇ KARTLARI LİSTESİ", "Plakası", "Muayene Bit.", "34 ÇĞ 123", "MERCEDES", "TENTELİ",
                             "Gönderen A.Ş.", "125.000", "01.12.2026", "Kayıt sayısı: 1"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
}

// The user has every right to the module except the two special ones, so the window opens but
// parts of it are withheld.
void TestJobWindow::theVehicleWindowHidesItsToolsAndTypeFromAUserRefusedTheSpecialRights()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"),
                      test::rightsWithout({shell::Right::OZELYETKI1, shell::Right::OZELYETKI2}));
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_araclar*>(&dialog);
        QVERIFY(w);
        w->show();
        QAction* tools = menuItem(w->menuBar, QStringLiteral("İşlemler"));
        // The menu has to be there and be hidden. A path that finds nothing fails here as well, so
        // a renamed menu cannot pass for a hidden one.
        QVERIFY(tools && !tools->isVisible());
        QVERIFY(w->grid->isColumnHidden(w->dataset().fieldIndex(QStringLiteral("TIPI"))));
        // The plate serves as the counter-check: the type column is hidden for want of a right,
        // not because the whole list is.
        QVERIFY(!w->grid->isColumnHidden(w->dataset().fieldIndex(QStringLiteral("PLAKASI"))));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Taşıt Bilgisi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The vehicle group of "Genel Bilgiler" shows the owner, the driver and the
// vehicle number; its "Cari Arama" and "Şöför Arama" pick them as the quick
// page's buttons do, and a double-click on the quick page's type offers the
// types the register holds.
void TestJobWindow::theVehicleGroupPicksOwnerAndDriverAndTheTypeOffersEarlierTypes()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    bool ran = false;
    QStringList asked;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_araclar*>(&dialog);
        QVERIFY(w);
        w->show();
        // Answers by caption and notes the order of the questions. The driver is asked for first
        // and the owner second, and the list compared at the end keeps that order.
        w->pickAccount = [&asked](const QString& caption) -> std::optional<std::pair<QString, QString>> {
            asked << caption;
            if (caption == QStringLiteral("Şoför Seciniz"))
                return std::pair{QStringLiteral("D1"), QStringLiteral("Şoför Ahmet")};
            return std::pair{QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş.")};
        };
        w->sharedCommands().pickDistinctValue = [&asked](const shell::DistinctValueRequest& r, const QString&) {
            asked << r.tablo + QLatin1Char('.') + r.alan;
            return std::optional<QString>(QStringLiteral("TIR"));
        };
        // The two buttons and the boxes are looked up inside this group, since the quick page has
        // boxes for the same columns. The names ending in "_2" are those of the group.
        QGroupBox* group = nullptr;
        for (QGroupBox* g : w->findChildren<QGroupBox*>())
            if (g->title() == QStringLiteral("Arac Bilgisi")) group = g;
        QVERIFY(group);
        auto* owner = group->findChild<QPushButton*>(QStringLiteral("btn_cariara"));
        auto* driver = group->findChild<QPushButton*>(QStringLiteral("btn_soforara2"));
        QVERIFY(owner && driver);
        QCOMPARE(owner->text(), QStringLiteral("Cari Arama"));
        QCOMPARE(driver->text(), QStringLiteral("Şöför Arama"));
        const auto inGroup = [group](const char* name) {
            auto* e = group->findChild<QLineEdit*>(QString::fromLatin1(name));
            return e ? e->text() : QStringLiteral("<none>");
        };
        // isEnabledTo() counts disabled parents up to the window, so it tells whether a user could
        // press the button. Before "Yeni" the record is locked and he cannot.
        QVERIFY(!owner->isEnabledTo(w));
        QVERIFY(w->btn_yeniClick());
        const QString key = w->edt_aracno->text();
        QVERIFY(!key.isEmpty());
        // A new vehicle proposes a driver's code made of Ş and its own number, so the code is
        // there before any driver has been picked.
        QCOMPARE(inGroup("SOFORCARIKOD_2"), QStringLiteral("Ş") + key);
        driver->click();
        // The vehicle has no owner yet, so the picked driver becomes its owner too. The driver is
        // picked first for this reason: with an owner already chosen there would be nothing to
        // fill.
        QCOMPARE(inGroup("ARACSAHIBICARIKOD_2"), QStringLiteral("D1"));
        owner->click();
        // Picking an owner replaces the one taken over from the driver. The driver's own title has
        // to stay as it was.
        QCOMPARE(inGroup("ARACSAHIBICARIKOD_2"), QStringLiteral("C1"));
        QCOMPARE(inGroup("ARACSAHIBICARIUNVAN_2"), QStringLiteral("Gönderen A.Ş."));
        QCOMPARE(inGroup("SOFORCARIUNVAN_2"), QStringLiteral("Şoför Ahmet"));
        auto* type = qobject_cast<QComboBox*>(w->editor(QStringLiteral("TIPI")));
        QVERIFY(type && type->lineEdit());
        // The double-click goes to the line edit inside the combo box, since that is the widget
        // that receives the mouse in an editable box.
        QTest::mouseDClick(type->lineEdit(), Qt::LeftButton);
        QCOMPARE(type->currentText(), QStringLiteral("TIR"));
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("PLAKASI")))->setText(QStringLiteral("34 TR 34"));
        w->chk_soforkarti->setChecked(false);
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->edt_aracno->text(), key);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Taşıt Bilgisi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(asked, (QStringList{QStringLiteral("Şoför Seciniz"), QStringLiteral("Firma Adı Arama"),
                                 QStringLiteral("araclar.TIPI")}));
    // The boxes of the group and those of the quick page stand for the same columns, and the
    // stored row holds what was picked in the group.
    QCOMPARE(p.rows(QStringLiteral("select aracsahibicarikod, aracsahibicariunvan, soforcarikod, soforcariunvan, tipi "
                                   "from araclar")),
             QStringList{QStringLiteral("C1|Gönderen A.Ş.|D1|Şoför Ahmet|TIR")});
}

// The amount in TL is 40.00 × 42.50 = 1700.00. The second row expects no cash row at all, as a
// foreign amount without a rate must not be stored.
void TestJobWindow::aPaidUsdExpenseIsCashedAtItsDaysRateOrRefused_data()
{
    QTest::addColumn<bool>("dayHasRate");
    QTest::addColumn<QStringList>("cash");  ///< the cash rows stored: currency, amount, rate, TL value
    QTest::newRow("the day's rate") << true << QStringList{"USD|40.00|42.50|1700.00"};
    // A USD expense paid in cash went into the cash book without a rate or TL value.
    QTest::newRow("a day without rates") << false << QStringList{};
}

// Saves the same USD expense on a day with a rate and on one without. The outcome of the save, the
// message and the cash rows have to agree with the data row.
void TestJobWindow::aPaidUsdExpenseIsCashedAtItsDaysRateOrRefused()
{
    QFETCH(bool, dayHasRate);
    QFETCH(QStringList, cash);
    Program p;
    p.addBox(QStringLiteral("100.01"), QStringLiteral("MERKEZ"));
    // The rate is entered for today, the date a new expense carries. Currency, kind and day have
    // to match for it to be found.
    if (dayHasRate)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), 42.5},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    for (const char* module : {"araclar", "masraflar"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_masraflar*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickerChain = false;
        w->pickAccount = [] {
            return std::optional<std::pair<QString, QString>>({QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş.")});
        };
        w->pickVehicle = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(
                QStringLiteral("select 7 as kayitno, '34 KM 01' as plakasi, 'Sahip' as aracsahibicariunvan from "
                               "rdb$database"));
            ds.open();
            return shell::PickedRow(ds);
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->pickAccountClick());
        QVERIFY(w->pickVehicleClick());
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("MASRAFTURU")))->setCurrentText(QStringLiteral("PARK"));
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("TUTAR")))->setText(QStringLiteral("40"));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("PARABIRIMI")))->setCurrentText(QStringLiteral("USD"));
        // KAPALI marks the expense as paid, and it is the payment that needs a cash row and with
        // it a rate.
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("ODEMESEKLI")))->setCurrentText(QStringLiteral("KAPALI"));
        p.messages.shown.clear();
        QCOMPARE(w->btn_kaydetClick(), dayHasRate);
        if (!dayHasRate) {
            // The expected text comes from the same function that makes the message, so it follows
            // any change of wording and names the currency and the day.
            QCOMPARE(p.messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
            // The refused record is still open and is given up before the window closes.
            QVERIFY(w->btn_iptalClick());
        }
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_masraflar"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(p.rows(QStringLiteral("select parabirimi, tutar, usdkuru, tltutari from kasa")), cash);
}

// Opens the expense window twice with one callback. The first time an expense is entered, printed
// and unlocked again; the second time the window is opened from a ledger row and has to stand on
// that expense.
void TestJobWindow::anExpenseIsEnteredAndItsLedgerRowOpensIt()
{
    Program p;
    // The company's only box takes a paid expense.
    p.addBox(QStringLiteral("100.01"), QStringLiteral("MERKEZ"));
    for (const char* module : {"araclar", "masraflar"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/masrafdekontu1.frf"),
                        p.folder.filePath(QStringLiteral("masrafdekontu1.frf"))));
    qint64 opened = -1;
    qint64 saved = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_masraflar*>(&dialog);
        QVERIFY(w);
        w->show();
        // `saved` tells the two openings apart. It is 0 until the expense has a key, so this
        // branch runs in the second opening only and notes the record shown.
        if (saved > 0) {
            opened = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
            w->close();
            return;
        }
        w->pickerChain = false;
        w->pickAccount = [] {
            return std::optional<std::pair<QString, QString>>({QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş.")});
        };
        w->pickVehicle = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(
                QStringLiteral("select 7 as kayitno, '34 KM 01' as plakasi, 'Sahip' as aracsahibicariunvan from "
                               "rdb$database"));
            ds.open();
            return shell::PickedRow(ds);
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->pickAccountClick());
        QVERIFY(w->pickVehicleClick());
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("MASRAFTURU")))->setCurrentText(QStringLiteral("PARK"));
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("TUTAR")))->setText(QStringLiteral("40"));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("ODEMESEKLI")))->setCurrentText(QStringLiteral("KAPALI"));
        QVERIFY(w->btn_kaydetClick());
        saved = w->dataset().value(QStringLiteral("KAYITNO")).toLongLong();
        // The list shows the amount as the box does.
        QCOMPARE(w->dataset().displayText(QStringLiteral("TUTAR")), QStringLiteral("40,00"));
        // "Masraf Dekontu Bas": the voucher of the expense shown.
        QStringList printed;
        // The preview hook notes the layout's title and the amount of the row printed. The rows
        // are fetched first, so the value is there to be read.
        w->outputs().preview = [&printed](shell::LayoutPrint& print) {
            print.rows->fetchAll();
            printed << print.report.title() + QLatin1Char('|') + print.rows->value(QStringLiteral("TUTAR")).toString();
        };
        QVERIFY2(w->MasrafDekontuBasClick(), qPrintable(p.messages.last()));
        QCOMPARE(printed, QStringList{QStringLiteral("MASRAF DEKONTU|40")});
        // Unlocked for a change, the cash row stays until the next save.
        QVERIFY(w->btn_degistirClick());
        // The cash row belongs to the stored expense. Unlocking alone must not take it away,
        // because the user may still cancel, as happens in the next step.
        QCOMPARE(p.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("1")});
        QVERIFY(w->btn_iptalClick());
        w->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_masraflar"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(saved > 0);
    // The expense credits the account with 40.00 and its payment debits the same 40.00, so a paid
    // expense leaves the balance at zero.
    QCOMPARE(p.rows(QStringLiteral("select carikod, islemturu, borc, alacak, aciklama from cari_hareket order by "
                                   "kayitno")),
             (QStringList{QStringLiteral("C1|C.Hareket|0.00|40.00|PARK 34 KM 01"),
                          QStringLiteral("C1|Nakit|40.00|0.00|Kapalı Masraf Girişi")}));
    // "MRSF" is the kind of document that stands for an expense here, as "NAK" does for a job.
    shell::SourceDocumentRequest source;
    source.evrakkayitno = saved;
    source.evrakcinsi = QStringLiteral("MRSF");
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_masraflar"), source)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, saved);
}

// Uses one set of expenses for the picker, the window's commands and the report. The report window
// opens from within the expense window, so the callback is entered a second time before the first
// call has ended.
void TestJobWindow::theExpenseWindowFindsAndReportsTheCompanysExpenses()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("masraflar"), shell::Rights::full());
    for (const QString& file : {QStringLiteral("masrafraporu1.frf"), QStringLiteral("masrafgrupraporu1.frf")})
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    {
        // The block makes the file object go out of scope, which closes the file and writes it out
        // before the window reads it.
        QFile kinds(p.folder.filePath(QStringLiteral("MASRAFTURU.txt")));
        QVERIFY(kinds.open(QIODevice::WriteOnly));
        kinds.write(cp1254::encode(QStringLiteral("OTOYOL\r\nKÖPRÜ\r\n")));
    }
    QList<qint64> keys;
    // The dates lie on the first and last day of the range asked for, so a range that left out
    // either end would miss one. The USD expense tests the currency filter, the row of BASKA the
    // company filter.
    for (const auto& [company, type, amount, customer, currency, day] :
         {std::tuple{kCompany, "BENZİN", 100.0, 120.0, "TL", 1}, std::tuple{kCompany, "PARK", 50.0, 0.0, "TL", 31},
          std::tuple{kCompany, "BENZİN", 10.0, 15.0, "USD", 15},
          std::tuple{QStringLiteral("BASKA"), "BENZİN", 7.0, 0.0, "TL", 2}})
        keys << test::insertRow(p.db, QStringLiteral("MASRAFLAR"), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINCMASRAFLAR"),
                                {{QStringLiteral("SIRKETKODU"), company},
                                 {QStringLiteral("MASRAFTURU"), QString::fromUtf8(type)},
                                 {QStringLiteral("TUTAR"), amount},
                                 {QStringLiteral("MUSTERIFIYATI"), customer},
                                 {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                                 {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2024, 3, day), QTime(0, 0))}});
    // The picker: "BEN" from the start of the type finds the company's fuel only.
    shell::PickerQuery picker(p.db, p.tr, p.session.ctx, transport::expensePickerDefinition());
    picker.openFirstList();
    QCOMPARE(picker.list().rowCount(), 3);
    shell::PickerSearch search;
    search.text = QStringLiteral("BEN");
    search.column = QStringLiteral("MASRAFTURU");
    QVERIFY(picker.search(search) > 0);
    QCOMPARE(picker.list().rowCount(), 2);
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        // Reached when the report button of the expense window is pressed further down. The name
        // check makes sure that it is the expense report and no other report window.
        if (auto* r = qobject_cast<shell::ReportWindow*>(&dialog)) {
            QCOMPARE(r->objectName(), QStringLiteral("Tfrm_masrafraporu"));
            dialog.show();
            // Both days of the range count; the list offers the currency expenses are entered with.
            r->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.03.2024"));
            r->edits.value(QStringLiteral("edt_islemtarihi2"))->setText(QStringLiteral("31.03.2024"));
            QComboBox* currency = r->combos.value(QStringLiteral("cmb_parabirimi"));
            QVERIFY(currency->findText(QStringLiteral("TL")) >= 0);
            QCOMPARE(currency->findText(QStringLiteral("YTL")), -1);
            currency->setCurrentText(QStringLiteral("TL"));
            QVERIFY(r->listele());
            // In TL there are two expenses: 100 + 50 = 150,00 for the company and 120 + 0 = 120,00
            // for the customer. The USD amounts 10 and 15 are in neither sum.
            QCOMPARE(r->lbl_kayit->text(), QStringLiteral("2"));
            QCOMPARE(r->totalBoxes.value(QStringLiteral("edt_masraftoplami"))->text(), QStringLiteral("150,00"));
            QCOMPARE(r->totalBoxes.value(QStringLiteral("edt_musteritoplami"))->text(), QStringLiteral("120,00"));
            QStringList groups;
            // Notes each group line as type, count and sum. Preparing the report first shows that
            // the layout can be laid out over these rows.
            r->outputs().preview = [&](shell::LayoutPrint& print) {
                QVERIFY(print.report.prepare()->pageCount() >= 1);
                Dataset& rows = *print.rows;
                for (rows.first(); !rows.eof(); rows.next())
                    groups << rows.value(QStringLiteral("ACIKLAMA")).toString() + QLatin1Char('|') +
                                  rows.value(QStringLiteral("ADET")).toString() + QLatin1Char('|') +
                                  rows.value(QStringLiteral("MASRAFTOPLAMI")).toString();
            };
            // Clearing the currency brings the USD expense back in, which is needed to see that
            // the group lines keep the currencies apart.
            currency->setCurrentText(QString());
            // A line per type and currency: 100 TL and 10 USD of fuel are never one 110.
            const QStringList byCurrency{QString::fromUtf8("BENZİN|1|100"), QString::fromUtf8("BENZİN|1|10"),
                                         QStringLiteral("PARK|1|50")};
            r->cmb_index1->setCurrentText(QStringLiteral("MASRAFTURU"));
            QVERIFY(r->IndexeGoreGrupRaporu1Click());
            QCOMPARE(groups, byCurrency);
            // The fixed group lists group by their own column, whatever the sort box shows.
            groups.clear();
            // The sort box is moved off the type column, so the same three lines can only come
            // from the menu entry's own grouping.
            r->cmb_index1->setCurrentIndex(0);
            QAction* byType = nullptr;
            for (QAction* a : r->findChildren<QAction*>())
                if (a->text() == QStringLiteral("Masraf Türüne Göre Liste")) byType = a;
            QVERIFY(byType);
            byType->trigger();
            QCOMPARE(groups, byCurrency);
            dialog.close();
            return;
        }
        auto* w = qobject_cast<transport::Tfrm_masraflar*>(&dialog);
        QVERIFY(w);
        w->pickerChain = false;
        w->show();
        // The kinds come from their file; "Coktan Secmeli Düzenle" hands each file to the desktop.
        auto* kind = qobject_cast<QComboBox*>(w->editor(QStringLiteral("MASRAFTURU")));
        QVERIFY(kind && kind->findText(QStringLiteral("KÖPRÜ")) >= 0);
        auto* shared = w->findChild<shell::SharedCommands*>(QStringLiteral("sharedCommands"));
        QVERIFY(shared);
        QStringList edited;
        shared->openDocument = [&](const QString& path) {
            edited << QFileInfo(path).fileName();
            return true;
        };
        for (const char* item :
             {"İşlemler/Coktan Secmeli Düzenle/Masraf Türü", "İşlemler/Coktan Secmeli Düzenle/Özel Kod"}) {
            QAction* a = menuItem(w->menuBar, QString::fromUtf8(item));
            // The second file was never written by this test and is handed over by name all the
            // same.
            QVERIFY2(a, item);
            a->trigger();
        }
        QCOMPARE(edited, (QStringList{QStringLiteral("MASRAFTURU.txt"), QStringLiteral("MASRAFOZELKOD.txt")}));
        // "AKTAR" asks the first special right.
        QVERIFY(menuItem(w->menuBar, QStringLiteral("İşlemler/AKTAR")));
        shell::Rights special = w->frame().rights();
        // With E the transfer runs and says nothing; with H it is refused with a message. H comes
        // last, so that the message compared after the loop is the refusal.
        for (const char* flag : {"E", "H"}) {
            special.set(shell::Right::OZELYETKI1, QString::fromLatin1(flag));
            w->frame().setRights(special);
            const qsizetype said = p.messages.shown.size();
            QCOMPARE(w->transferClick(), *flag == 'E');
            QCOMPARE(p.messages.shown.size() > said, *flag == 'H');
        }
        QVERIFY(p.messages.last().startsWith(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")));
        // "Masraf Bul" moves the list to the expense picked.
        w->pickExpense = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(QStringLiteral("select * from masraflar where kayitno = :k"));
            ds.setParams({{QStringLiteral("k"), keys.at(1)}});
            ds.open();
            return shell::PickedRow(ds);
        };
        QVERIFY(w->findRecord());
        QCOMPARE(w->dataset().value(QStringLiteral("KAYITNO")).toLongLong(), keys.at(1));
        w->btn_rapor->click();
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_masraflar"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Enters a rental, follows its day count and amounts, changes it and filters the list. The rental
// of another company must stay out throughout, which the first row count of 2 shows.
void TestJobWindow::aRentalCountsItsDaysAndFollowsItsAmounts()
{
    Program p;
    // An earlier rental of another renter, and another company's.
    for (const auto& [company, renter, day] : {std::tuple{kCompany, "ZEYNEP", 1}, std::tuple{kCompany, "ALİ", 20},
                                               std::tuple{QStringLiteral("BASKA"), "X", 5}})
        test::insertRow(p.db, QStringLiteral("RENTECAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCRENECAR"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("KIRALAYAN"), QString::fromUtf8(renter)},
                         {QStringLiteral("DURUM"), QStringLiteral("REZERVASYON")},
                         {QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2024, 3, day), QTime(0, 0))}});
    const QString command = QStringLiteral("[Sektörel]/Turizm/Araç Kıralama");
    // Set before the right is granted, so that a window opening against expectation would close at
    // once and not hold up the test.
    p.opener.setShower([](QDialog& dialog) { dialog.close(); });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    test::grantRights(p.db, transport::CarRentals::kModule, shell::Rights::full());
    // Types and leaves the box, as type() does for the job window. The day count and the
    // outstanding amount are worked out on leaving, so setting the text alone would not be enough.
    const auto set = [](QWidget* box, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(box);
        QVERIFY(e);
        e->setText(text);
        emit e->editingFinished();
    };
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::TFRM_RENTACAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("RENT A CAR")));
        QCOMPARE(w->dataset().rowCount(), 2);
        // The list and the entry boxes are headed alike, in capitals.
        for (const auto& [column, heading] :
             {std::pair{"BASLAMATARIHI", "BAŞLAMA TARIHI"}, std::pair{"BITISTARIHI", "BITIŞ TARIHI"},
              std::pair{"YOL", "GÜZARGAH"}, std::pair{"ALINANTUTAR", "ALINAN TUTAR"},
              std::pair{"KALANTUTAR", "KALAN TUTAR"}, std::pair{"KIRALAMATURU", "KIRALAMA TÜRÜ"},
              std::pair{"KIRALAYAN", "CARI UNVAN"}}) {
            const int at = w->dataset().fieldIndex(QString::fromLatin1(column));
            QCOMPARE(w->grid->model()->headerData(at, Qt::Horizontal).toString(), QString::fromUtf8(heading));
            QWidget* box = w->editor(QString::fromLatin1(column));
            QLabel* label = nullptr;
            // A box may stand in the form directly or inside a small holder together with its
            // button. The form knows the widget it was given, so both the box and its parent are
            // tried.
            for (QFormLayout* form : w->findChildren<QFormLayout*>())
                for (QWidget* field : {box, box->parentWidget()})
                    if (auto* l = qobject_cast<QLabel*>(form->labelForField(field))) label = l;
            QVERIFY2(label, column);
            QCOMPARE(label->text(), QString::fromUtf8(heading));
        }
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("DURUM")))->currentText(), QStringLiteral("KIRADA"));
        const QDate today = QDate::currentDate();
        // A new rental ends a day after today, which makes one day.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("BITISTARIHI")))->text(),
                 today.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        w->pickAccount = [] {
            return std::optional<transport::PickedParty>({QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş."), {}});
        };
        w->pickVehicle = [&]() -> std::optional<shell::PickedRow> {
            Dataset ds(p.db, p.tr);
            ds.setSql(
                QStringLiteral("select 'FIAT' as markasi, '34 RC 1' as plakasi, 'OTOMOBİL' as araccinsi, "
                               "'2009' as model from rdb$database"));
            ds.open();
            return shell::PickedRow(ds);
        };
        QVERIFY(w->CariBulClick());
        QVERIFY(w->AracBulClick());
        set(w->editor(QStringLiteral("BASLAMATARIHI")), QStringLiteral("10.03.2024"));
        set(w->editor(QStringLiteral("BITISTARIHI")), QStringLiteral("13.03.2024"));
        // From the 10th to the 13th are 3 days: the difference of the dates, with the last day not
        // counted in addition.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("GUNSAYISI")))->text(), QStringLiteral("3"));
        set(w->editor(QStringLiteral("TUTAR")), QStringLiteral("1000"));
        set(w->editor(QStringLiteral("ALINANTUTAR")), QStringLiteral("400"));
        QVERIFY(w->btn_kaydetClick());
        // The agreed amount changed: the outstanding amount follows it.
        QVERIFY(w->btn_degistirClick());
        set(w->editor(QStringLiteral("TUTAR")), QStringLiteral("900"));
        // The second press of the change button closes the change and stores it. The row read at
        // the end has the 900.00 typed in between.
        QVERIFY(w->btn_degistirClick());
        // A rental with the state KIRADA shows that cell in red in the list.
        QCOMPARE(w->cellColour(w->dataset().currentRow(), QStringLiteral("DURUM")), QColor(Qt::red));
        // From the 2nd on: the earlier rental hidden, the rest by renter.
        w->showFrom(QDate(2024, 3, 2));
        QStringList renters;
        for (int i = 0; i < w->dataset().rowCount(); ++i)
            renters << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("KIRALAYAN"))).toString();
        QCOMPARE(renters, (QStringList{QStringLiteral("ALİ"), QStringLiteral("Gönderen A.Ş.")}));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The outstanding amount followed the change: 900 − 400 = 500.00, not the 600 of the first
    // entry. The vehicle's kind went into the column for its name.
    QCOMPARE(p.rows(QStringLiteral("select durum, kiralamaturu, carikod, kiralayan, aracplakasi, marka, aracadi, "
                                   "model, gunsayisi, tutar, alinantutar, kalantutar, aracno from rentecar "
                                   "where carikod = 'C1'")),
             QStringList{QString::fromUtf8("KIRADA|ÖZEL KULLANIM|C1|Gönderen A.Ş.|34 RC 1|FIAT|OTOMOBİL|2009|3.00|"
                                           "900.00|400.00|500.00|<null>")});
}

// Moves through three rentals by the navigator's buttons, then adds a fourth behind the window's
// back to see when it appears.
void TestJobWindow::theRentalNavigatorMovesInTheListAndGuncelleReadsItAgain()
{
    Program p;
    test::grantRights(p.db, transport::CarRentals::kModule, shell::Rights::full());
    const auto add = [&](const char* renter) {
        test::insertRow(p.db, QStringLiteral("RENTECAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCRENECAR"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("KIRALAYAN"), QString::fromUtf8(renter)},
                         {QStringLiteral("DURUM"), QStringLiteral("KIRADA")}});
    };
    add("AYŞE");
    add("BORA");
    add("CEM");
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::TFRM_RENTACAR*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto renter = [&] { return w->dataset().value(QStringLiteral("KIRALAYAN")).toString(); };
        QMap<QString, QPushButton*> buttons;
        for (const char* name : {"btn_ilk", "btn_geri", "btn_ileri", "btn_son", "btn_guncelle"}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            buttons.insert(QString::fromLatin1(name), b);
        }
        QCOMPARE(buttons.value(QStringLiteral("btn_ilk"))->toolTip(), QStringLiteral("İLK"));
        QCOMPARE(buttons.value(QStringLiteral("btn_geri"))->toolTip(), QStringLiteral("GERİ"));
        QCOMPARE(buttons.value(QStringLiteral("btn_ileri"))->toolTip(), QStringLiteral("İLERİ"));
        QCOMPARE(buttons.value(QStringLiteral("btn_son"))->toolTip(), QStringLiteral("SON"));
        QCOMPARE(buttons.value(QStringLiteral("btn_guncelle"))->toolTip(), QStringLiteral("GÜNCELLE"));
        auto* close = w->findChild<QPushButton*>(QStringLiteral("btn_kapat"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("KAPAT"));
        // Each move starts where the one before it ended: last gives CEM, back gives BORA, first
        // gives AYŞE, next gives BORA again. Changing one entry shifts the names expected after
        // it.
        const QList<std::pair<const char*, const char*>> moves = {
            {"btn_son", "CEM"}, {"btn_geri", "BORA"}, {"btn_ilk", "AYŞE"}, {"btn_ileri", "BORA"}};
        for (const auto& [button, expected] : moves) {
            buttons.value(QString::fromLatin1(button))->click();
            QCOMPARE(renter(), QString::fromUtf8(expected));
        }
        // A rental entered elsewhere shows after "GÜNCELLE"; the window stays on its rental.
        add("DENİZ");
        QCOMPARE(w->dataset().rowCount(), 3);
        buttons.value(QStringLiteral("btn_guncelle"))->click();
        QCOMPARE(w->dataset().rowCount(), 4);
        QCOMPARE(renter(), QStringLiteral("BORA"));
        // While a rental is entered the navigator and "GÜNCELLE" stay still.
        QVERIFY(w->btn_yeniClick());
        QVERIFY(!buttons.value(QStringLiteral("btn_guncelle"))->isEnabled());
        QVERIFY(!buttons.value(QStringLiteral("btn_son"))->isEnabled());
        // The handler itself also answers false, so a call that does not come from the disabled
        // button has no effect either.
        QVERIFY(!w->GuncelleClick());
        QVERIFY(w->btn_iptalClick());
        QVERIFY(buttons.value(QStringLiteral("btn_guncelle"))->isEnabled());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Araç Kıralama")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The same moves as in the rental window, here with a navigator on the command bar and a list in
// the opposite order.
void TestJobWindow::theJobWindowsNavigatorMovesThroughTheJobsAndItsReportChooserIsInIslemler()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    for (const char* sender : {"Gönderen A.Ş.", "İkinci Gönderen"}) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QString::fromUtf8(sender));
        QVERIFY(book.save(r, true).done());
    }
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_nakliye*>(&dialog);
        QVERIFY(w);
        w->show();
        // On the command bar, after "Değiştir", in the order the buttons move.
        auto* place = w->findChild<QWidget*>(transport::JobWindow::kNavigatorBar);
        QVERIFY(place);
        QStringList captions;
        // The buttons come in the order they were added to the bar, which is how the test reads
        // their order on screen.
        for (QPushButton* b : place->findChildren<QPushButton*>()) captions << b->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("İlk"), QStringLiteral("Geri"), QStringLiteral("İleri"),
                                        QStringLiteral("Son")}));
        // Presses a button and answers with the sender shown in the box, so the entry boxes are
        // checked to follow the list and not just the list itself.
        const auto press = [&](const char* name) {
            place->findChild<QPushButton*>(QString::fromLatin1(name))->click();
            return shown(*w, "MUSTERICARIUNVAN");
        };
        // The list is newest first.
        QCOMPARE(press("btn_son"), QStringLiteral("Gönderen A.Ş."));
        QCOMPARE(press("btn_geri"), QStringLiteral("İkinci Gönderen"));
        QCOMPARE(press("btn_ileri"), QStringLiteral("Gönderen A.Ş."));
        QCOMPARE(press("btn_ilk"), QStringLiteral("İkinci Gönderen"));
        // A job open for change keeps the list where it is.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!place->findChild<QPushButton*>(QStringLiteral("btn_son"))->isEnabled());
        QVERIFY(w->btn_iptalClick());
        QVERIFY(menuItem(w->menuBar, QStringLiteral("İşlemler/Raporlama")));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// A window whose pages stand in the entry panel's place left the keyboard on no box after
// "Yeni" or "Değiştir": the list it was on was closed, and what the user typed went nowhere.
void TestJobWindow::aRecordOpenedForEntryLeftTheKeyboardNowhere_itsFirstBoxTakesIt()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    transport::JobBook book(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = book.newRecord(book.nextKey());
    job.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
    QVERIFY(book.save(job, true).done());
    // A counter and not a flag, because the callback has to finish for two windows. With a flag
    // the first one alone would be enough to pass.
    int ran = 0;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<shell::RecordWindow*>(&dialog);
        QVERIFY(w);
        // Puts the keyboard on the list, where a user is before he presses the button. That is the
        // place it has to be taken away from.
        w->grid->setFocus();
        if (auto* jobs = qobject_cast<Tfrm_nakliye*>(w)) {
            QVERIFY(w->btn_degistirClick());
            // focusWidget() of the window tells which child would get the keys, even if the window
            // is not the active one on the desktop. The check therefore does not depend on the
            // window system.
            QCOMPARE(w->focusWidget(), jobs->editor(QStringLiteral("ISNO")));
        } else {
            auto* vehicles = qobject_cast<transport::Tfrm_araclar*>(w);
            QVERIFY(vehicles);
            QVERIFY(w->btn_yeniClick());
            QCOMPARE(w->focusWidget(), vehicles->editor(QStringLiteral("SOFORCARIKOD")));
        }
        // Typed, it goes into that box.
        QTest::keyClicks(w->focusWidget(), QStringLiteral("7"));
        auto* box = qobject_cast<QLineEdit*>(w->focusWidget());
        // Only the end is compared, since the box may hold a value already: a new vehicle proposes
        // a driver's code.
        QVERIFY(box && box->text().endsWith(QLatin1Char('7')));
        QVERIFY(w->btn_iptalClick());
        ++ran;
        w->close();
    });
    // The vehicle window is opened for a new record and the job window for a change, so both ways
    // of opening a record are covered.
    for (const QString& command : {QStringLiteral("[Sektörel]/Taşıt Bilgisi"), kCommand})
        QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(ran, 2);
}

// A driver typed into a new vehicle without owner left the owner empty; only a picked driver was copied.
void TestJobWindow::aDriverTypedIntoANewVehicleLeftItsOwnerEmpty()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_araclar*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto box = [&](const char* column) {
            return qobject_cast<QLineEdit*>(w->editor(QString::fromLatin1(column)));
        };
        // Sets the text and sends the signal of leaving the box. Taking over the driver as owner
        // hangs on that signal.
        const auto leave = [&](const char* column, const QString& text) {
            box(column)->setText(text);
            emit box(column)->editingFinished();
        };
        QVERIFY(w->btn_yeniClick());
        // Code and title are left one after the other, and each has to reach the owner's box of
        // its own.
        leave("SOFORCARIKOD", QStringLiteral("Ş9"));
        leave("SOFORCARIUNVAN", QStringLiteral("Ahmet Yılmaz"));
        QCOMPARE(box("ARACSAHIBICARIKOD")->text(), QStringLiteral("Ş9"));
        QCOMPARE(box("ARACSAHIBICARIUNVAN")->text(), QStringLiteral("Ahmet Yılmaz"));
        // An owner of its own stays.
        QVERIFY(w->btn_iptalClick());
        // Begins again with a fresh record, as the first one already has an owner. This time the
        // owner is picked before the driver is typed and must not be replaced.
        QVERIFY(w->btn_yeniClick());
        w->pickAccount = [](const QString&) {
            return std::optional(std::pair{QStringLiteral("O1"), QStringLiteral("Sahip")});
        };
        QVERIFY(w->pickOwnerClick());
        leave("SOFORCARIUNVAN", QStringLiteral("Ahmet Yılmaz"));
        QCOMPARE(box("ARACSAHIBICARIKOD")->text(), QStringLiteral("O1"));
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Taşıt Bilgisi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// An end date before the start and more received than agreed were stored
// (a negative day count and outstanding amount); a new rental showed no day
// count, and its lists offered no makes and model years up to 2010 only.
void TestJobWindow::aRentalRefusesAnEndBeforeItsStartAndMoreReceivedThanAgreed()
{
    Program p;
    test::grantRights(p.db, transport::CarRentals::kModule, shell::Rights::full());
    // Enters a value as a user does, with the signal of leaving the box that the day count waits
    // for. A widget that is no line edit is reported instead of being passed over.
    const auto set = [](QWidget* box, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(box);
        QVERIFY(e);
        e->setText(text);
        emit e->editingFinished();
    };
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::TFRM_RENTACAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        // The one day between today and tomorrow, the dates a new rental begins with.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("GUNSAYISI")))->text(), QStringLiteral("1"));
        auto* makes = qobject_cast<QComboBox*>(w->editor(QStringLiteral("MARKA")));
        auto* years = qobject_cast<QComboBox*>(w->editor(QStringLiteral("MODEL")));
        QVERIFY(makes && years);
        QCOMPARE(makes->count(), 23);
        QCOMPARE(makes->itemText(0), QStringLiteral("AUDİ"));
        // The list of model years has to include the current year, so the expected entry is taken
        // from the clock and not written down.
        QVERIFY(years->findText(QString::number(QDate::currentDate().year())) >= 0);
        set(w->editor(QStringLiteral("BASLAMATARIHI")), QStringLiteral("10.03.2024"));
        set(w->editor(QStringLiteral("BITISTARIHI")), QStringLiteral("08.03.2024"));
        // The end of the 8th lies before the start of the 10th, so the save is refused. The record
        // stays open and the dates are put right in it.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), transport::CarRentals::kEndBeforeStart);
        set(w->editor(QStringLiteral("BITISTARIHI")), QStringLiteral("13.03.2024"));
        set(w->editor(QStringLiteral("TUTAR")), QStringLiteral("1000"));
        set(w->editor(QStringLiteral("ALINANTUTAR")), QStringLiteral("1200"));
        // 1.200 received against 1.000 agreed would leave −200 outstanding. The equal amount tried
        // next is the limit and is accepted, with 0.00 outstanding.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), transport::CarRentals::kReceivedAbove);
        // All of it received: nothing outstanding.
        set(w->editor(QStringLiteral("ALINANTUTAR")), QStringLiteral("1000"));
        QVERIFY(w->btn_kaydetClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Araç Kıralama")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // One row in the table: the two refused saves left nothing behind, and the third stored 3 days
    // and nothing outstanding.
    QCOMPARE(p.rows(QStringLiteral("select baslamatarihi, bitistarihi, gunsayisi, tutar, alinantutar, kalantutar "
                                   "from rentecar")),
             QStringList{QStringLiteral("2024-03-10|2024-03-13|3.00|1000.00|1000.00|0.00")});
}

// Runs one body over two windows through the class they share. Both need a name, and the depot
// needs its kind of movement as well, so that window is refused twice.
void TestJobWindow::shipAndDepotRecordsAreCheckedAndSaved()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("gemibilgisi"), shell::Rights::full());
    QStringList seen;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::CargoWindow*>(&dialog);
        QVERIFY(w);
        w->show();
        seen << QString::fromLatin1(dialog.metaObject()->className());
        // The one difference the callback needs: it decides the expected message and which boxes
        // are to be filled.
        const bool ship = qobject_cast<transport::Tfrm_gemibilgisi*>(w) != nullptr;
        QVERIFY(w->btn_yeniClick());
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(),
                 ship ? QStringLiteral("Gemi Adı Boş Olamaz.") : QStringLiteral("Depo Adı Boş Olamaz."));
        QVERIFY(w->isNewRecord());
        if (ship) {
            // A new voyage proposes its number. The length of 13 is checked and not the value,
            // which cannot be foretold here.
            QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SEFERNO")))->text().size(), 13);
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("GEMIADI")))->setText(QStringLiteral("marmara"));
        } else {
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DEPOADI")))->setText(QStringLiteral("LİMAN DEPO"));
            QVERIFY(!w->btn_kaydetClick());
            QCOMPARE(p.messages.last(), QStringLiteral("İşlem Türü Boş Olamaz."));
            qobject_cast<QComboBox*>(w->editor(QStringLiteral("ISLEMTURU")))->setCurrentText(QStringLiteral("GİRİŞ"));
        }
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        w->close();
    });
    for (const char* window : {"Tfrm_gemibilgisi", "Tfrm_depobilgisi"})
        QCOMPARE(p.opener.open(shell::WindowRequest::to(QString::fromLatin1(window))),
                 shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, (QStringList{QStringLiteral("nor::transport::Tfrm_gemibilgisi"),
                                QStringLiteral("nor::transport::Tfrm_depobilgisi")}));
    // The ship's name was entered in small letters and is stored in capitals.
    QCOMPARE(p.rows(QStringLiteral("select gemiadi from gemibilgisi")), QStringList{QStringLiteral("MARMARA")});
    QCOMPARE(p.rows(QStringLiteral("select depoadi, islemturu from depobilgisi")),
             QStringList{QStringLiteral("LİMAN DEPO|GİRİŞ")});
}

// A locked record takes no typing on any page, the ship's quick-entry page
// included: what can be typed or pressed there opens with "Yeni" or
// "Değiştir" and closes again with the save and with "İptal".
void TestJobWindow::aLockedCargoRecordTakesNoTypingOnAnyPage()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("gemibilgisi"), shell::Rights::full());
    int windows = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::CargoWindow*>(&dialog);
        QVERIFY(w);
        w->show();
        const bool ship = qobject_cast<transport::Tfrm_gemibilgisi*>(w) != nullptr;
        const QString name = ship ? QStringLiteral("GEMIADI") : QStringLiteral("DEPOADI");
        // The controls of the entry pages a user can type into or press.
        const auto open = [w] {
            QStringList out;
            for (int page = 0; page < w->PageControl1->count(); ++page) {
                // The read-only report page is no entry page: its filter stays at hand.
                if (w->PageControl1->widget(page) == w->grd_rapor) continue;
                for (QWidget* c : w->PageControl1->widget(page)->findChildren<QWidget*>()) {
                    // isEnabledTo() takes disabled parents into account up to the window. A page
                    // locked as a whole therefore counts as locked, even if its boxes were not
                    // disabled one by one.
                    if (!c->isEnabledTo(w)) continue;
                    auto* line = qobject_cast<QLineEdit*>(c);
                    // A read-only line takes no typing and is left out. Combo boxes and buttons
                    // have no such state here and count as soon as they are enabled.
                    if ((line && !line->isReadOnly()) || qobject_cast<QComboBox*>(c) ||
                        qobject_cast<QAbstractButton*>(c))
                        out << c->objectName();
                }
            }
            return out;
        };
        QVERIFY2(open().isEmpty(), qPrintable(open().join(QLatin1Char(','))));
        QVERIFY(w->btn_yeniClick());
        QVERIFY(open().contains(name));
        if (ship) QVERIFY(open().contains(QStringLiteral("btn_aliciara")));
        qobject_cast<QLineEdit*>(w->editor(name))->setText(QStringLiteral("ANA"));
        if (!ship)
            qobject_cast<QComboBox*>(w->editor(QStringLiteral("ISLEMTURU")))->setCurrentText(QStringLiteral("GİRİŞ"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QVERIFY2(open().isEmpty(), qPrintable(open().join(QLatin1Char(','))));
        // Typed into or given an earlier name while locked, a box keeps the stored value.
        QTest::keyClicks(w->editor(name), QStringLiteral("X"));
        QStringList asked;
        w->sharedCommands().pickDistinctValue = [&asked](const shell::DistinctValueRequest& r, const QString&) {
            asked << r.tablo + QLatin1Char('.') + r.alan;
            return std::optional<QString>(QStringLiteral("BAŞKA"));
        };
        QTest::mouseDClick(w->editor(name), Qt::LeftButton);
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(name))->text(), QStringLiteral("ANA"));
        QVERIFY(w->isRecordLocked());
        QVERIFY(w->btn_degistirClick());
        QVERIFY(open().contains(name));
        // Opened for change, the ship's name takes a name the voyages hold.
        QTest::mouseDClick(w->editor(name), Qt::LeftButton);
        if (ship) {
            QCOMPARE(asked, QStringList{QStringLiteral("gemibilgisi.GEMIADI")});
            QCOMPARE(qobject_cast<QLineEdit*>(w->editor(name))->text(), QStringLiteral("BAŞKA"));
        }
        // The cancel drops the name just picked. The ship read from the table at the end is still
        // ANA.
        QVERIFY(w->btn_iptalClick());
        QVERIFY(open().isEmpty());
        ++windows;
        w->close();
    });
    for (const char* window : {"Tfrm_gemibilgisi", "Tfrm_depobilgisi"})
        QCOMPARE(p.opener.open(shell::WindowRequest::to(QString::fromLatin1(window))),
                 shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(windows, 2);
    QCOMPARE(p.rows(QStringLiteral("select gemiadi from gemibilgisi")), QStringList{QStringLiteral("ANA")});
}

// The report page adds the cargo up per unit (tons and kilograms never make
// one figure) and the tonnage as it stands; the notes page lists the notes
// of the voyage shown, none of another record's, and takes a new one.
void TestJobWindow::theVoyageReportSumsTheCargoPerUnitAndTheNotesPageKeepsTheVoyagesNotes()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("gemibilgisi"), shell::Rights::full());
    // Writes a voyage with its remaining tonnage already worked out as in less out, since the row
    // goes to the table directly and no window computes it.
    const auto voyage = [&](const char* ship, double quantity, const char* unit, double in, double out) {
        return test::insertRow(p.db, QStringLiteral("GEMIBILGISI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCGEMIBILGISI"),
                               {{QStringLiteral("SIRKETKODU"), kCompany},
                                {QStringLiteral("GEMIADI"), QString::fromLatin1(ship)},
                                {QStringLiteral("MALINAGIRLIGI"), quantity},
                                {QStringLiteral("MALINBIRIMI"), QString::fromLatin1(unit)},
                                {QStringLiteral("GIRENTONAJ"), in},
                                {QStringLiteral("CIKANTONAJ"), out},
                                {QStringLiteral("KALANTONAJ"), in - out}});
    };
    // The units are written differently on purpose: "TON" and "Ton" have to be added together,
    // "KG" has to be kept apart.
    const qint64 first = voyage("MARMARA", 1000, "TON", 1000, 400);
    voyage("EGE", 40, "KG", 0.04, 0);
    voyage("AKDENİZ", 250.5, "Ton", 250.5, 50.5);
    // Another company's voyage is not listed.
    test::insertRow(p.db, QStringLiteral("GEMIBILGISI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCGEMIBILGISI"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
                     {QStringLiteral("GEMIADI"), QStringLiteral("YABANCI")},
                     {QStringLiteral("MALINAGIRLIGI"), 9.0},
                     {QStringLiteral("MALINBIRIMI"), QStringLiteral("TON")}});
    const auto note = [&](qint64 key, const char* kind, const char* text) {
        test::insertRow(p.db, QStringLiteral("ACIKLAMALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCACIKLAMALAR"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(key)},
                         {QStringLiteral("EVRAKTURU"), QString::fromUtf8(kind)},
                         {QStringLiteral("ACIKLAMA1"), QString::fromUtf8(text)}});
    };
    // Both notes carry the key of the same voyage and differ in the kind of record. Looking by key
    // alone would list the second one too, although it belongs to an account.
    note(first, "GEMİ", "Rıhtım 3");
    note(first, "Cari", "başka kaydın notu");
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_gemibilgisi*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList pages;
        for (int i = 0; i < w->PageControl1->count(); ++i) pages << w->PageControl1->tabText(i);
        QCOMPARE(pages,
                 (QStringList{QStringLiteral("Hızlı Giriş"), QStringLiteral("Genel Bilgiler"),
                              QStringLiteral("Ek Bilgiler"), QStringLiteral("Notlar"), QStringLiteral("Rapor")}));
        DataGrid* report = w->grd_rapor;
        QVERIFY(report);
        w->PageControl1->setCurrentWidget(report);
        QVERIFY(report->isEnabled());
        // Cargo: 1.000 + 250,5 = 1.250,50 TON, with 40,00 KG beside it. Tonnage in: 1.000 + 0,04 +
        // 250,5 = 1.250,54; out: 400 + 0 + 50,5 = 450,50; left: 600 + 0,04 + 200 = 800,04. The
        // count of 3 leaves out the other company's voyage.
        QCOMPARE(report->footerText(QStringLiteral("KAYITNO")), QStringLiteral("3"));
        QCOMPARE(report->footerText(QStringLiteral("MALINAGIRLIGI")), QStringLiteral("1.250,50 TON; 40,00 KG"));
        QCOMPARE(report->footerText(QStringLiteral("GIRENTONAJ")), QStringLiteral("1.250,54"));
        QCOMPARE(report->footerText(QStringLiteral("CIKANTONAJ")), QStringLiteral("450,50"));
        QCOMPARE(report->footerText(QStringLiteral("KALANTONAJ")), QStringLiteral("800,04"));
        QCOMPARE(
            report->datasetModel()->headerData(w->dataset().fieldIndex(QStringLiteral("MALINBIRIMI")), Qt::Horizontal),
            QVariant(QStringLiteral("BIRIM")));

        // The notes of the voyage shown, once it is opened for change.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(first)));
        QVERIFY(w->btn_degistirClick());
        w->PageControl1->setCurrentIndex(3);
        auto* line = w->findChild<QLineEdit*>(QStringLiteral("edt_notaciklama1"));
        QVERIFY(line && line->isEnabledTo(w));
        QCOMPARE(w->notes()->dataset().rowCount(), 1);
        QCOMPARE(line->text(), QStringLiteral("Rıhtım 3"));
        // A new note is begun, typed and stored by the notes page's own buttons. It is saved apart
        // from the voyage: the cancel that follows takes back the voyage's change but not the
        // note.
        w->findChild<QPushButton*>(QStringLiteral("btn_notyeni"))->click();
        QTest::keyClicks(line, QStringLiteral("Tahliye 2"));
        w->findChild<QPushButton*>(QStringLiteral("btn_notkaydet"))->click();
        QVERIFY(w->btn_iptalClick());
        // A voyage not saved yet has no notes.
        QVERIFY(w->btn_yeniClick());
        w->PageControl1->setCurrentIndex(3);
        // A voyage without a stored key has nothing to look notes up by. The dataset may be closed
        // or open without rows; in both cases the line must not show the note of the voyage
        // before.
        QVERIFY(!w->notes()->dataset().isOpen() || w->notes()->dataset().isEmpty());
        QCOMPARE(line->text(), QString());
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_gemibilgisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The kind and the key limit the query to this voyage's notes. The first one is unchanged and
    // the new one comes after it.
    QCOMPARE(p.rows(QStringLiteral("select aciklama1 from aciklamalar where evrakturu = 'GEMİ' and evrakkayitno = %1 "
                                   "and sirketkodu = '%2' order by kayitno")
                        .arg(first)
                        .arg(kCompany)),
             (QStringList{QStringLiteral("Rıhtım 3"), QStringLiteral("Tahliye 2")}));
}

// Each of the four unit prices offers the depot names the voyages hold; the
// choice goes into the depot's name, and the price stays as it was.
void TestJobWindow::aDoubleClickOnAUnitPriceOffersTheDepotsAndFillsTheDepotName()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("gemibilgisi"), shell::Rights::full());
    // Starts with a depot name and one price filled in, so that a name replaced and a price kept
    // can both be seen.
    const qint64 key = test::insertRow(p.db, QStringLiteral("GEMIBILGISI"), QStringLiteral("KAYITNO"),
                                       QStringLiteral("AUTOINCGEMIBILGISI"),
                                       {{QStringLiteral("SIRKETKODU"), kCompany},
                                        {QStringLiteral("GEMIADI"), QStringLiteral("MARMARA")},
                                        {QStringLiteral("DEPOADI"), QStringLiteral("ESKİ DEPO")},
                                        {QStringLiteral("MUSTERIBIRIMFIYATI"), 12.5}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<transport::Tfrm_gemibilgisi*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList asked;
        w->sharedCommands().pickDistinctValue = [&asked](const shell::DistinctValueRequest& r, const QString&) {
            asked << r.tablo + QLatin1Char('.') + r.alan;
            // The answer is numbered by the questions asked so far: "DEPO 1" to "DEPO 4". With the
            // same answer each time, a double-click that did nothing would pass unnoticed after
            // the first.
            return std::optional<QString>(QStringLiteral("DEPO %1").arg(asked.size()));
        };
        QVERIFY(w->btn_degistirClick());
        const QStringList prices = {QStringLiteral("MUSTERIBIRIMFIYATI"), QStringLiteral("KOOPBIRIMFIYATI"),
                                    QStringLiteral("LIMANBIRIMFIYATI"), QStringLiteral("BIZIMBIRIMFIYATI")};
        auto* depot = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DEPOADI")));
        for (const QString& price : prices) {
            auto* box = qobject_cast<QLineEdit*>(w->editor(price));
            QVERIFY2(box, qPrintable(price));
            const QString before = box->text();
            QTest::mouseDClick(box, Qt::LeftButton);
            QCOMPARE(depot->text(), QStringLiteral("DEPO %1").arg(asked.size()));
            QCOMPARE(box->text(), before);
        }
        // Four questions, each for the depot names. The request names the column that is offered,
        // not the price that was clicked.
        QCOMPARE(asked, QStringList(4, QStringLiteral("gemibilgisi.DEPOADI")));
        QVERIFY(w->btn_kaydetClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_gemibilgisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The last of the four choices is stored, and the price is still 12.50.
    QCOMPARE(p.rows(QStringLiteral("select depoadi, musteribirimfiyati from gemibilgisi where kayitno = %1").arg(key)),
             QStringList{QStringLiteral("DEPO 4|12.50")});
}

// A row names the report window, the button, the caption its picker shows, the boxes it fills and
// the text expected in them. Where two boxes are given, the picked code goes into both, which
// makes a range of that one account.
void TestJobWindow::aReportsPickerButtonPutsThePickedCardIntoItsBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("value");
    const auto row = [](const char* tag, const char* window, const char* button, const char* caption, QStringList boxes,
                        const char* value) {
        QTest::newRow(tag) << QString::fromLatin1(window) << QString::fromLatin1(button) << QString::fromUtf8(caption)
                           << boxes << QString::fromUtf8(value);
    };
    row("sender range", "Tfrm_nakliyerapor", "btn_gonderenara", "Gönderen  Seciniz",
        {QStringLiteral("edt_gonderenkodu1"), QStringLiteral("edt_gonderenkodu2")}, "C1");
    row("driver range", "Tfrm_nakliyerapor", "btn_soforara", "Şoför Seciniz",
        {QStringLiteral("edt_soforkodu1"), QStringLiteral("edt_soforkodu2")}, "C1");
    row("cargo consignee", "Tfrm_tasimaraporlari", "btn_alicikodara", "A L I C I",
        {QStringLiteral("edt_alicicarikod1"), QStringLiteral("edt_alicicarikod2")}, "C1");
    row("cargo carrier's title", "Tfrm_tasimaraporlari", "btn_tasiyiciunvanara", "T A Ş I Y I C I",
        {QStringLiteral("edt_tasiyicicariunvan")}, "Gönderen A.Ş.");
    row("customs account", "Tfrm_gumrukraporlari", "btn_cariara", "M Ü Ş T E R İ",
        {QStringLiteral("edt_carikod1"), QStringLiteral("edt_carikod2")}, "C1");
    // The stock picker by name has no caption: its stand-in below asks with none.
    row("transport goods code", "Tfrm_nakliyerapor", "btn_stokara", "", {QStringLiteral("edt_malinkodu")}, "C1");
}

// Presses each button twice, once with the picker cancelled and once with a card chosen. No right
// is granted here, and the reports open all the same.
void TestJobWindow::aReportsPickerButtonPutsThePickedCardIntoItsBoxes()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    QFETCH(QString, value);
    Program p;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* r = qobject_cast<transport::DesignableReport*>(&dialog);
        QVERIFY(r);
        r->show();
        QStringList asked;
        // Empty at first, which makes both hooks answer as a cancelled picker. They hold it by
        // reference, so setting it later changes their answer without replacing them.
        std::optional<std::pair<QString, QString>> card;
        r->pickAccount = [&](const QString& c) {
            asked << c;
            return card;
        };
        // Stock is picked by another hook that gives back a code alone and has no caption. It
        // notes an empty text, so the comparison of captions works for this row too.
        r->pickStock = [&]() -> std::optional<QString> {
            asked << QString();
            if (!card) return std::nullopt;
            return card->first;
        };
        auto* b = r->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        // A cancelled picker leaves the boxes as they were.
        for (const QString& box : boxes) r->edits.value(box)->setText(QStringLiteral("X"));
        b->click();
        for (const QString& box : boxes) QCOMPARE(r->edits.value(box)->text(), QStringLiteral("X"));
        card = std::pair{QStringLiteral("C1"), QStringLiteral("Gönderen A.Ş.")};
        b->click();
        // The caption has to appear twice: the button asks again after a cancelled picker and asks
        // for the same kind of card.
        QCOMPARE(asked, (QStringList{caption, caption}));
        for (const QString& box : boxes) QCOMPARE(r->edits.value(box)->text(), value);
        ran = true;
        r->close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(window)), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_jobwindow

// The include of the .moc file after this line is needed because the class with Q_OBJECT is
// defined in a .cpp file. Without it the slots' meta-object would not be compiled in and the test
// would not link.
NORELSA_TEST_MAIN(tst_jobwindow, TestJobWindow)

#include "tst_jobwindow.moc"
