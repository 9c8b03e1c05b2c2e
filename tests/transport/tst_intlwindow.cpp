// The international transport window as the main menu opens it, with every
// window of the program registered: the gate of "nakliyeint", an export
// position entered through its pickers, given its first carnet and saved
// with its import position, the amounts as their boxes are left, and the
// refusals that leave nothing written.

#include "amountinwords.h"
#include "cargoprints.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "intljobbook.h"
#include "intljobprints.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "packinglines.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "recordframe.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportwindow.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_cekilistesi.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyeint.h"
#include "tfrm_nakliyeintcmr.h"
#include "tfrm_nakliyeintkarne.h"
#include "tfrm_nakliyeisemri.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_intlwindow {

using namespace nor;
using transport::Tfrm_nakliyeint;

// Qt Test runs the private slots in the order they are declared here, and a slot ending in `_data`
// feeds its rows to the slot of the same name without the suffix, so the two must be renamed
// together. The tests share nothing: each builds its own database, folder and session, and a
// data-driven test does so again for each row. The class sits in a .cpp file with Q_OBJECT, which
// is why the generated .moc is included at the very end.
class TestIntlWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void anExportPositionWithItsFirstCarnetMakesItsImportPosition();
    void aCancelledCarnetPickerAndAMissingCustomerChangeNothing();
    void amountsFollowTheBoxesUnderParameter26();
    void theTransportReportsCriteriaBoxesHoldADate();
    void theCarnetRegisterOpensFromThePositionAndKeepsItsNumbersApart();
    void theCarnetLayoutOpensInTheDesignerFromItsMenu();
    void aSavedPositionIsInvoicedOnce();
    void aPositionIsInvoicedInTheCurrencyItsCustomerIsKeptIn_data();
    void aPositionIsInvoicedInTheCurrencyItsCustomerIsKeptIn();
    void theCalendarListsADaysPositionsAndInvoicedFlagsShowGreen();
    void aPositionsFilesOpenForItsKeyAndCustomer();
    void theReportChooserNeedsTheReportRight();
    void thePositionsCmrNotesAreItsOwnAndFoundByKey();
    void thePositionsRoadPackingListKeepsItsOwnLinesAndPrints();
    void aWorkOrderIsNumberedCheckedAndCopied();
    void theInvoicePrintCarriesItsOwnJobsAmountInWords();
    void aPrintWhileANewJobWasEnteredPrintedTheListsOtherJob();
    void theTransportReportListsTheCompanysJobsAndGroupsThem();
    void theTransportReportAddedUsdAndCancelledJobsIntoItsTlSums();
    void theCarnetReportKeepsBothEndsOfItsRanges();
    void thePagesOverTheListShowTheRunningAndFinishedPositions();
    void aCarnetReportPrintedTheReceivedDayWithItsTime_printsTheDayAlone_data();
    void aCarnetReportPrintedTheReceivedDayWithItsTime_printsTheDayAlone();
    void theWholeRoadOfAnExportPosition();
    void theCarnetPickerGivesATextNumberBackAndOpensAtItsFirstColumn();
    void theVatInvoicePrintsCarryTheGrandTotalInFiguresAndWords_data();
    void theVatInvoicePrintsCarryTheGrandTotalInFiguresAndWords();
    void theFormsWithoutAVatPartPrintedTheAmountWithoutItsVat_data();
    void theFormsWithoutAVatPartPrintedTheAmountWithoutItsVat();
    void theWindowWiderThanTheScreenCutItsGoodsPartiesAndWeekdays();
    void aJobsRateIsTheDayRateOfItsOwnCurrency_data();
    void aJobsRateIsTheDayRateOfItsOwnCurrency();
};

namespace {

// Rows written with this code belong to the company under test. Several tests add a row of company
// "BASKA" beside them, which must stay out of lists, sums and take-overs.
const QString& kCompany = test::kTestCompany;
// The menu path under which ModuleOpener knows the position window. Opening it needs a rights row
// for "nakliyeint" and shows a Tfrm_nakliyeint, as the first test proves.
const QString kCommand = QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye");

// The set-up nearly all the tests start from. The member order is a rule: `db` refers into `t`,
// `tr` into `db`, `session` takes `db` and the path of `folder`, and `opener` takes `session` and
// `messages`. Members are built in declaration order and destroyed in reverse, so moving one up
// would hand another a member that doesn't exist yet.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    // The session's program folder is the temporary one, so it starts empty. A test that prints
    // first copies the layouts it needs into `folder`, and the user name "ali" comes back in the
    // records the windows write.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Leaves a database with one customer, full rights on the position window and all windows
    // registered. Parameter rows and day rates aren't written here: a test that needs them calls
    // parameters() or dayRates() before run().
    Program()
    {
        // C1 starts with no balance and an account kept in TL. That currency decides what a
        // position is invoiced in: a EURO job of 1.180 becomes 57.820 TL at 49,00. The test of the
        // currencies changes it with an update before it opens the window.
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        test::grantRights(db, QStringLiteral("nakliyeint"), shell::Rights::full());
        shell::registerProgramWindows(opener, documents);
    }

    /// Today's USD and EURO rates in the rate table: a foreign job's invoice takes them (without, it is refused).
    void dayRates()
    {
        // The expected figures of the invoice tests are worked out from these two rates: 1.000
        // EURO are 49.000 TL, and 1.000 USD for a customer kept in EURO are 1.000 × 42,5 / 49 =
        // 867,35. Changing a rate here means recalculating those tests. The rows are dated today
        // at midnight, since the jobs are entered today.
        for (const auto& [currency, rate] : {std::pair{"USD", 42.5}, std::pair{"EURO", 49.0}})
            test::insertRow(db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                            QStringLiteral("AUTOINCKURTAKIBI"),
                            {{QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(currency)},
                             {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                             {QStringLiteral("SATISTUTARI"), rate},
                             {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    }

    /// The window's parameter rows: the seeded defaults with `set` by position.
    void parameters(const QHash<int, QString>& set)
    {
        // One value for each parameter definition, in the order of the definitions, because the
        // rows are written from the whole list and a parameter is known by its position in it.
        QStringList values;
        for (const shell::ParameterDef& d : transport::IntlJobBook::parameterDefinitions()) values << d.defaultValue;
        // Position 3 is "H" in the tests whatever its default. It is set before the caller's
        // values are laid over the list, so a test that passes key 3 still wins.
        values[2] = QStringLiteral("H");
        // The keys count from 1 and the list from 0: {33, "E"} writes values[32]. A key must lie
        // between 1 and the number of definitions, or the index falls outside the list.
        for (auto it = set.cbegin(); it != set.cend(); ++it) values[it.key() - 1] = it.value();
        test::addWindowParameterRows(db, QStringLiteral("nakliyeint"), QStringLiteral("SISTEM"), values);
    }

    /// Opens the window through the main menu and runs `work` on it.
    /// Other windows the job window opens go to `other`.
    void run(
        const std::function<void(Tfrm_nakliyeint&)>& work,
        const std::function<void(QDialog&)>& other = [](QDialog& d) { d.close(); })
    {
        // Tells that `work` was really called. Its checks live in a lambda, so if another window
        // came up or none at all they would never run and the test would pass empty. It doesn't
        // tell that the checks succeeded: a failing QVERIFY leaves only the lambda, and Qt Test
        // records the failure itself.
        bool ran = false;
        // The opener hands over the position window and also the windows opened from it, so this
        // lambda is entered again while `work` is still running, and the cast sorts out which of
        // the two it is. It holds `work`, `other` and `ran` by reference and is therefore valid
        // during this call only; the next run() sets a new one before it opens anything.
        opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<Tfrm_nakliyeint*>(&dialog);
            if (!w) {
                other(dialog);
                return;
            }
            // The tests press "Yeni" and choose the customer as two separate steps,
            // btn_yeniClick() and then pickCustomerClick(). One of them needs a new job that has
            // no customer at all.
            w->customerOnNew = false;
            w->show();
            work(*w);
            ran = true;
            // Closed here even when a check in `work` failed, because that failure returned from
            // `work` alone. A test that leaves a new record open on purpose cancels it with
            // btn_iptalClick() first.
            w->close();
        });
        // A failure here returns from run() and not from the calling test, which goes on to its
        // own queries. The first failure reported is then the one to look at.
        QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(ran);
    }

    // Gives one string for each record, its columns joined by "|", with `<null>` for a null and
    // amounts with two decimals, such as "1180.00|180.00|ULUSLARARASI". The order is that of the
    // query, so a test expecting several rows sorts them by key.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

// Enters a value as a user would, box by box. Setting a text from code doesn't raise the signals
// of a finished entry, so the helper raises them itself; without them the window wouldn't
// recalculate amounts or take over a new currency. A box that is neither a line edit nor a combo
// box is left as it is.
void type(Tfrm_nakliyeint& w, const char* column, const QString& text)
{
    // A column without a box fails with the column's name. That failure ends this helper only, and
    // the test goes on without the value.
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // On a list that can't be edited, setCurrentText() only picks an entry that exists; for an
        // unknown text the old choice stays and `activated` is raised for it. Texts passed for
        // such columns must therefore match an entry exactly.
        c->setCurrentText(text);
        emit c->activated(c->currentIndex());
    }
}

QString shown(Tfrm_nakliyeint& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

// The answer the tests give in place of the account picker. Code and name must match the account
// that Program adds, because the saved jobs, notes, invoices and packing lines are compared with
// "C1" and this name.
std::optional<transport::PickedParty> customer()
{
    return transport::PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
}

}  // namespace

// Builds its parts by hand and not through Program, since Program already grants the right whose
// absence is tested here. Both attempts use the same opener and session, so the second one also
// shows that a right granted in the meantime counts without a new login.
void TestIntlWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    test::TestDatabase t;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    // The class name is noted for each window shown. Exactly one entry at the end proves that the
    // refused attempt showed no window.
    opener.setShower([&](QDialog& w) {
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:nakliyeint)")});
    test::grantRights(t.db(), QStringLiteral("nakliyeint"), shell::Rights::full());
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("nor::transport::Tfrm_nakliyeint")});
}

// Follows one save through three places: the window, which moves on to the new import position;
// the job table, which holds both positions; and the carnet table, where the chosen carnet now
// points at the export position.
void TestIntlWindow::anExportPositionWithItsFirstCarnetMakesItsImportPosition()
{
    Program p;
    // Both tests that expect a save to create the import position set parameter 33 to "E" and give
    // the position an export carnet first.
    p.parameters({{33, QStringLiteral("E")}});
    // The carnet has to exist and stand at "BOŞ" before it is picked. The save turns this very row
    // into "EXPORT" and "POZISYONDA" and writes the plate and the position number into it, which
    // the last query checks.
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KARNENO"), QStringLiteral("K100")},
                     {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")}});
    // The expected number comes from the same function the window's book offers, asked for today
    // with 0 positions before it, because the table is still empty. The import number is then
    // derived from it and not counted separately.
    const QString number = transport::IntlJobBook::positionNumber(QDate::currentDate(), 0, true);
    const QString back = transport::IntlJobBook::importNumber(number);
    p.run([&](Tfrm_nakliyeint& w) {
        // Answers only under the customer's caption and cancels for any other. pickCustomerClick()
        // can succeed only if it asks with the right caption.
        w.pickAccount = [](const QString& caption) -> std::optional<transport::PickedParty> {
            return caption == QStringLiteral("M Ü Ş T E R İ") ? customer() : std::nullopt;
        };
        // Replaces the carnet list with a fixed choice, so no modal window opens. The real list is
        // tried in theCarnetPickerGivesATextNumberBackAndOpensAtItsFirstColumn().
        w.pickCarnet = [] { return std::optional<QString>(QStringLiteral("K100")); };
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(shown(w, "POZISYONNO"), number);
        QCOMPARE(shown(w, "POZISYONKONUMU"), QStringLiteral("EXPORT"));
        QVERIFY(w.pickCustomerClick());
        type(w, "PLAKASI", QStringLiteral("34 TIR 1"));
        type(w, "YUKLEMEULKE", QStringLiteral("TÜRKİYE"));
        type(w, "BOSALTMAULKE", QStringLiteral("ALMANYA"));
        QVERIFY(w.pickExportCarnetClick());
        QCOMPARE(shown(w, "EXPORTKARNENO"), QStringLiteral("K100"));
        QVERIFY(w.btn_kaydetClick());
        QVERIFY(w.isRecordLocked());
        // The import position of the return trip is the job shown now.
        QCOMPARE(shown(w, "POZISYONNO"), back);
        QCOMPARE(shown(w, "POZISYONKONUMU"), QStringLiteral("IMPORT"));
        // The list holds the export position and the import position just made; the user stands on
        // the second without having entered it.
        QCOMPARE(w.dataset().rowCount(), 2);
    });
    // Sorted by key, the export position comes first because it was written first. The import
    // position takes over the plate only: customer, countries and carnet stay null for the return
    // trip.
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno, pozisyonkonumu, plakasi, msutericarikod, yuklemeulke, "
                                   "bosaltmaulke, exportkarneno from nakliye order by kayitno")),
             (QStringList{number + QStringLiteral("|EXPORT|34 TIR 1|C1|TÜRKİYE|ALMANYA|K100"),
                          back + QStringLiteral("|IMPORT|34 TIR 1|<null>|<null>|<null>|<null>")}));
    QCOMPARE(p.rows(QStringLiteral("select karneno, konumu, karnedurumu, plaka, pozisyonno from nakliyekarne")),
             QStringList{QStringLiteral("K100|EXPORT|POZISYONDA|34 TIR 1|") + number});
}

// Two ways of not finishing an entry, with one check at the end that neither wrote a row. The job
// stays a new record after a refused save, so the user can complete it.
void TestIntlWindow::aCancelledCarnetPickerAndAMissingCustomerChangeNothing()
{
    Program p;
    p.parameters({{33, QStringLiteral("E")}});
    p.run([&](Tfrm_nakliyeint& w) {
        // An empty optional is what a cancelled picker returns. The click then reports false and
        // the carnet box keeps its empty text.
        w.pickCarnet = [] { return std::optional<QString>(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(!w.pickExportCarnetClick());
        QCOMPARE(shown(w, "EXPORTKARNENO"), QString());
        // Drops what was recorded while the job was started, so the next comparison covers the
        // save alone. It compares the whole list, hence an extra or missing message fails too.
        p.messages.shown.clear();
        // The question is asked before the customer is checked. With no answer queued the recorder
        // says yes, which is why this save gets as far as the refusal.
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(p.messages.shown, (QStringList{QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? "),
                                                QStringLiteral("Müşteri Olamaz")}));
        QVERIFY(w.isNewRecord());
        // "No" to the question ends the save silently.
        p.messages.shown.clear();
        // Queues a "no" for the next question. This time the save stops at the question and the
        // missing customer is never mentioned.
        p.messages.answers = {false};
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? ")});
        QVERIFY(w.btn_iptalClick());
    });
    QCOMPARE(p.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
}

// Traces the calculation from two typed boxes to the stored row. The total has to follow from
// leaving the boxes alone, since the test never types an amount or a VAT figure.
void TestIntlWindow::amountsFollowTheBoxesUnderParameter26()
{
    Program p;
    p.parameters({{26, QStringLiteral("E")}, {25, QStringLiteral("H")}, {15, QStringLiteral("18")}});
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString&) { return customer(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.editor(QStringLiteral("NAKLIYEBIRIMFIYATI"))->isVisibleTo(&w));
        QVERIFY(w.pickCustomerClick());
        // The quantity is left first and the price second. After the price the amount is complete:
        // 10 × 100 = 1.000, 18 % of it is 180, and the customer's amount shows the sum, 1.180,00.
        type(w, "NAKLIYEMMIKTARI", QStringLiteral("10"));
        type(w, "NAKLIYEBIRIMFIYATI", QStringLiteral("100"));
        QCOMPARE(shown(w, "MUSTERINAKLIYETUTARI"), QStringLiteral("1.180,00"));
        // The VAT is read as a number through readControls(), which is the form the save takes,
        // while the amount above is compared as displayed text.
        QCOMPARE(w.readControls()->number(QStringLiteral("KDVTUTARI")), 180.0);
        QVERIFY(w.btn_kaydetClick());
    });
    // Under parameter 26 "E" the stored amount contains its VAT: 1.180 with 180 beside it, not
    // 1.000. The manner of transport is written by the window, as nothing in the test enters it.
    QCOMPARE(p.rows(QStringLiteral("select musterinakliyetutari, kdvtutari, nakliyesekli from nakliye")),
             QStringList{QStringLiteral("1180.00|180.00|ULUSLARARASI")});
}

// Goes through the carnet register in one sitting: the colour of an old receipt, a duplicate
// number refused, a second carnet saved, and a renumbering that must reach the job that uses the
// carnet.
void TestIntlWindow::theCarnetRegisterOpensFromThePositionAndKeepsItsNumbersApart()
{
    Program p;
    p.parameters({});
    // Far enough back for the received date to be painted red in the register. The carnet saved
    // later has no received date and gets no colour.
    const QDateTime old(QDate::currentDate().addDays(-51), QTime(0, 0));
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KARNENO"), QStringLiteral("K1")},
                     {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")},
                     {QStringLiteral("VOLET"), QStringLiteral("4")},
                     {QStringLiteral("ALINDIGITARIH"), old}});
    // The job refers to the carnet by its number as text, not by a key. That is why a renumbering
    // has to change this row as well, and why the register opens on K1 from here.
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                     {QStringLiteral("EXPORTKARNENO"), QStringLiteral("K1")}});
    // Set at the end of the dialog's checks. If the button opened nothing, or a check broke off
    // early, it stays false and the test fails after run().
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_karne->click(); },
          [&](QDialog& dialog) {
              auto* c = qobject_cast<transport::Tfrm_nakliyeintkarne*>(&dialog);
              QVERIFY(c);
              dialog.show();
              QCOMPARE(c->windowTitle(), QStringLiteral(".:: Tir Karnesi ::       Karne No:K1"));
              // Colours are asked per cell. An invalid QColor, as expected for the second carnet
              // below, means that the cell has no colour of its own.
              QCOMPARE(c->cellColour(0, QStringLiteral("ALINDIGITARIH")), QColor(Qt::red));
              // A new carnet with a number in use is refused; another one is saved.
              QVERIFY(c->btn_yeniClick());
              auto* number = qobject_cast<QLineEdit*>(c->editor(QStringLiteral("KARNENO")));
              auto* volet = qobject_cast<QLineEdit*>(c->editor(QStringLiteral("VOLET")));
              QVERIFY(number && volet);
              number->setText(QStringLiteral("K1"));
              volet->setText(QStringLiteral("6"));
              QVERIFY(!c->btn_kaydetClick());
              QCOMPARE(p.messages.last(), QStringLiteral("Bu Karne No İle Kayıt Var Farklı Bir Karne No Kullanınız"));
              // The refused record is still open for entry, so changing the number is enough and
              // "Yeni" isn't pressed again. The volet typed before is kept and saved with it.
              number->setText(QStringLiteral("K2"));
              QVERIFY(c->btn_kaydetClick());
              QCOMPARE(c->cellColour(1, QStringLiteral("ALINDIGITARIH")), QColor());
              // Renumbering K1: a cancelled input box says nothing; a new number follows into the job.
              c->dataset().locate(QStringLiteral("KARNENO"), QStringLiteral("K1"));
              // The save left its own messages behind; cleared, the list shows that cancelling the
              // input box adds nothing after the question.
              p.messages.shown.clear();
              c->askNumber = [](const QString&) { return std::optional<QString>(); };
              QVERIFY(!c->KarneNoDegistirClick());
              QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Karne Nosunu Değiştirmek İstiyormusunuz ? ")});
              c->askNumber = [](const QString&) { return std::optional<QString>(QStringLiteral("K9")); };
              // The question is answered with yes and the new number is K9. The change is made in
              // both tables: the carnet keeps its row and volet, and the job's EXPORTKARNENO
              // becomes K9.
              QVERIFY(c->KarneNoDegistirClick());
              QCOMPARE(p.messages.last(), QStringLiteral("Karne No Değiştirme İşlemi Tamamlandı"));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
    // K9 is the row that was K1, with its volet of 4 and still no running number, because it was
    // inserted without one. The carnet entered in the register received the running number 2 on
    // saving.
    QCOMPARE(p.rows(QStringLiteral("select karneno, volet, sirano from nakliyekarne order by kayitno")),
             (QStringList{QStringLiteral("K9|4|<null>"), QStringLiteral("K2|6|2")}));
    QCOMPARE(p.rows(QStringLiteral("select exportkarneno from nakliye")), QStringList{QStringLiteral("K9")});
}

// An invoice is made once without remark; for a second one the user is warned and asked again. The
// "no" to that question must leave one invoice and one account movement.
void TestIntlWindow::aSavedPositionIsInvoicedOnce()
{
    Program p;
    p.parameters({});
    p.dayRates();
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString&) { return customer(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.pickCustomerClick());
        // 1.000 EURO plus 18 % VAT give a job of 1.180 EURO. Currency and rate are entered before
        // saving because the invoice is made from the stored job.
        type(w, "MUSTERINAKLIYETUTARI", QStringLiteral("1000"));
        type(w, "KDVORANI", QStringLiteral("18"));
        type(w, "PARABIRIMI", QStringLiteral("EURO"));
        // Not while the job is open for entry: the invoice is made of the saved job.
        QVERIFY(!w.FaturalastirClick());
        QVERIFY(w.btn_kaydetClick());
        p.messages.shown.clear();
        // A success asks, writes, reports, and sets the job's invoiced flag to "E". The flag is
        // what the second attempt recognises.
        QVERIFY(w.FaturalastirClick());
        QCOMPARE(p.messages.shown, (QStringList{QStringLiteral("Bu İşi Faturalaştırmak İstiyormusunuz ? "),
                                                QStringLiteral("Faturalaştırıldı.")}));
        QCOMPARE(shown(w, "FKESILDIMI"), QStringLiteral("E"));
        p.messages.shown.clear();
        // Queues the "no" for the one question the second attempt asks. The warning before it is a
        // plain message and takes no answer.
        p.messages.answers = {false};
        QVERIFY(!w.FaturalastirClick());
        QCOMPARE(p.messages.shown, (QStringList{QStringLiteral("UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş."),
                                                QStringLiteral("Bu İşi Faturalaştırmak İstiyormusunuz ? ")}));
    });
    // The customer's account is kept in TL: 1.180 EURO at the day's 49,00.
    QCOMPARE(p.rows(QStringLiteral("select geneltoplam, kdvtutari, dovizparabirimi from fatura")),
             QStringList{QStringLiteral("57820.00|8820.00|TL")});
    // The account is charged the same 57.820,00 TL as the invoice total, in one movement of kind
    // "FTR". A second movement here would mean that the declined attempt had still been booked.
    QCOMPARE(p.rows(QStringLiteral("select borc, parabirimi, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("57820.00|TL|FTR")});
}

// A position's invoice was written in the job's currency: a EURO invoice to
// a customer kept in TL stood beside his balance, never in it.
void TestIntlWindow::aPositionIsInvoicedInTheCurrencyItsCustomerIsKeptIn_data()
{
    // The total is the sum of the two rounded parts, not the converted total. For the TL job and
    // the USD customer that shows: 23,53 + 4,24 = 27,77, while 1.180 / 42,5 taken at once would
    // give 27,76. The rate is the job's currency in the account's currency, to two places: 49 /
    // 42,5 = 1,15 and 1 / 42,5 = 0,02.
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>(
        "invoice");  // goods|VAT|total|currency of the invoice, its line's rate, its line's total in the job's currency
    // 1.000 + 18 % VAT at the day's USD 42,50 and EURO 49,00; each figure to the kuruş.
    QTest::newRow("EURO job, TL customer") << "EURO"
                                           << "TL"
                                           << "49000.00|8820.00|57820.00|TL|49.00|1180.00";
    // 1.000 × 49 / 42,5 = 1.152,94; 180 × 49 / 42,5 = 207,53.
    QTest::newRow("EURO job, USD customer") << "EURO"
                                            << "USD"
                                            << "1152.94|207.53|1360.47|USD|1.15|1180.00";
    // 1.000 / 42,5 = 23,53; 180 / 42,5 = 4,24; the line's total in TL is
    // the invoice's rounded 27,77 × 42,50 = 1.180,23, as the header values it.
    QTest::newRow("TL job, USD customer") << "TL"
                                          << "USD"
                                          << "23.53|4.24|27.77|USD|0.02|1180.23";
    // With the same currency on both sides nothing is converted: the rate is 1,00 and the three
    // figures are those of the job, though a USD day rate exists.
    QTest::newRow("USD job, USD customer") << "USD"
                                           << "USD"
                                           << "1000.00|180.00|1180.00|USD|1.00|1180.00";
    // 1.000 × 42,5 / 49 = 867,35; 180 × 42,5 / 49 = 156,12.
    QTest::newRow("USD job, EURO customer") << "USD"
                                            << "EURO"
                                            << "867.35|156.12|1023.47|EURO|0.87|1180.00";
}

void TestIntlWindow::aPositionIsInvoicedInTheCurrencyItsCustomerIsKeptIn()
{
    QFETCH(QString, job);
    QFETCH(QString, account);
    QFETCH(QString, invoice);
    Program p;
    p.parameters({});
    p.dayRates();
    // Program made the account in TL. It is changed before the window opens, so the invoice finds
    // the customer kept in the currency of this row.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set hesapparabirimi = :c where carikod = 'C1'"),
                {{QStringLiteral("c"), account}});
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString&) { return customer(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.pickCustomerClick());
        type(w, "MUSTERINAKLIYETUTARI", QStringLiteral("1000"));
        type(w, "KDVORANI", QStringLiteral("18"));
        type(w, "PARABIRIMI", job);
        QVERIFY(w.btn_kaydetClick());
        QVERIFY(w.FaturalastirClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Faturalaştırıldı."));
    });
    // Parts 0 to 3 are the invoice's header, part 4 the rate of its line and part 5 the line's
    // total in the job's currency. The account checks further down use part 2, the total, again.
    const QStringList figures = invoice.split(QLatin1Char('|'));
    QCOMPARE(p.rows(QStringLiteral("select malzemetutari, kdvtutari, geneltoplam, dovizparabirimi from fatura")),
             QStringList{figures.mid(0, 4).join(QLatin1Char('|'))});
    // The line keeps the job's price in the job's currency.
    QCOMPARE(p.rows(QStringLiteral("select tutar, parabirimi, round(dovizkuru, 2), dovizlitutar from faturahareketi")),
             QStringList{QStringLiteral("1000.00|") + job + QLatin1Char('|') + figures.at(4) + QLatin1Char('|') +
                         figures.at(5)});
    // The customer is charged in his account's currency, and his balance shows it.
    QCOMPARE(p.rows(QStringLiteral("select borc, parabirimi from cari_hareket where evrakcinsi = 'FTR'")),
             QStringList{figures.at(2) + QLatin1Char('|') + account});
    // The customer started without a balance, so after one invoice the balance must equal its
    // total, for instance 1360.47 for the EURO job of a USD customer.
    QCOMPARE(p.rows(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")), QStringList{figures.at(2)});
    // The job keeps its own amount in its own currency.
    QCOMPARE(p.rows(QStringLiteral("select musterinakliyetutari, parabirimi, fkesildimi from nakliye")),
             QStringList{QStringLiteral("1000.00|") + job + QStringLiteral("|E")});
}

// Covers what the list shows and when it may change: the calendar's day filter, the colour of the
// invoiced flag, the lock while a position is being entered, and the column hidden in the other
// lists.
void TestIntlWindow::theCalendarListsADaysPositionsAndInvoicedFlagsShowGreen()
{
    Program p;
    p.parameters({});
    const QDate day(2024, 12, 11);
    // Returns the key of the inserted job. The two positions of the day keep theirs, because the
    // list is compared by key and in order.
    const auto job = [&](const QString& company, const QString& manner, const QDate& start, const QString& invoiced) {
        return test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCNAKLIYE"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("NAKLIYESEKLI"), manner},
                                {QStringLiteral("BASLAMATARIHI"), QDateTime(start, QTime(0, 0))},
                                {QStringLiteral("FKESILDIMI"), invoiced}});
    };
    const QString intl = QStringLiteral("ULUSLARARASI");
    const qint64 first = job(kCompany, intl, day, QStringLiteral("E"));
    const qint64 second = job(kCompany, intl, day, QStringLiteral("H"));
    job(kCompany, intl, day.addDays(1), QStringLiteral("E"));
    // Neither a domestic job of the day nor another company's position is listed.
    job(kCompany, QStringLiteral("KENDİ"), day, QStringLiteral("H"));
    job(QStringLiteral("BASKA"), intl, day, QStringLiteral("H"));
    p.tr.commitWrites();
    p.run([&](Tfrm_nakliyeint& w) {
        // Reads the keys in the order of the list's rows, so the comparisons prove the sorting as
        // well as the filter.
        const auto listed = [&w] {
            QList<qint64> keys;
            const int column = w.dataset().fieldIndex(QStringLiteral("KAYITNO"));
            for (int row = 0; row < w.dataset().rowCount(); ++row) keys << w.dataset().value(row, column).toLongLong();
            return keys;
        };
        // Before a day is chosen the list has three rows: two of the day and one of the next. The
        // domestic job and the other company's position are already left out here.
        QCOMPARE(listed().size(), 3);
        // Raises the signal a click on the day gives. The later key comes first in the answer, so
        // row 0 is the position not yet invoiced and row 1 the invoiced one.
        emit w.cal_tarih->clicked(day);
        QCOMPARE(listed(), (QList<qint64>{second, first}));

        // The invoiced flag of the invoiced position is painted green, the other's not.
        const int flag = w.dataset().fieldIndex(QStringLiteral("FKESILDIMI"));
        // Takes the colour from the painted viewport and not from the model, 2 pixels inside the
        // cell's left edge at half its height, to meet the cell's background.
        const auto painted = [&w, flag](int row) {
            const QRect cell = w.grid->visualRect(w.grid->model()->index(row, flag));
            return w.grid->viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.center().y());
        };
        // The flag's column may lie outside the visible part of the grid. Without scrolling, the
        // sampled point would fall outside the grabbed picture.
        w.grid->scrollTo(w.grid->model()->index(0, flag));
        QCOMPARE(painted(1), QColor(Qt::green));
        QVERIFY(painted(0) != QColor(Qt::green));
        // The green belongs to the flag's cell alone: another cell of the same invoiced row has no
        // colour.
        QCOMPARE(w.cellColour(1, QStringLiteral("KAYITNO")), QColor());

        // While a position is open for entry the calendar leaves the list alone.
        QVERIFY(w.btn_yeniClick());
        QVERIFY(!w.showDay(day.addDays(1)));
        // Cancelling the entry gives the list back to the calendar. The same day that was refused
        // a moment ago now shows its single position.
        QVERIFY(w.btn_iptalClick());
        QVERIFY(w.showDay(day.addDays(1)));
        QCOMPARE(listed().size(), 1);

        // The waiting and finished jobs' lists leave the invoiced flag out; the first list shows it.
        QVERIFY(w.showList(transport::IntlJobBook::Filter::Waiting));
        QVERIFY(w.grid->isColumnHidden(w.dataset().fieldIndex(QStringLiteral("FKESILDIMI"))));
        QVERIFY(w.showList(transport::IntlJobBook::Filter::All));
        QVERIFY(!w.grid->isColumnHidden(w.dataset().fieldIndex(QStringLiteral("FKESILDIMI"))));
    });
}

// Checks what the files window is told about the position: its key, its customer and a description
// made of key and plate.
void TestIntlWindow::aPositionsFilesOpenForItsKeyAndCustomer()
{
    Program p;
    p.parameters({});
    QString opened;
    shell::AttachmentTarget target;
    // The second lambda runs inside command->trigger(), before that call returns. This is why
    // `target` can be compared on the lines right after it, while the position window is still
    // open.
    p.run(
        [&](Tfrm_nakliyeint& w) {
            // Nothing to refer to without a position.
            QVERIFY(!w.DosyaYonetimiClick());
            w.pickAccount = [](const QString&) { return customer(); };
            QVERIFY(w.btn_yeniClick());
            QVERIFY(w.pickCustomerClick());
            // The plate ends up in the description: for key 1 it reads "1-34 TIR 7 Tarihli
            // nakliye". The job must be saved before the command is used, since the key refers to
            // the stored row.
            type(w, "PLAKASI", QStringLiteral("34 TIR 7"));
            QVERIFY(w.btn_kaydetClick());
            auto* command = w.findChild<QAction*>(QStringLiteral("DosyaYonetimi1"));
            QVERIFY(command);
            QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
            command->trigger();
            QCOMPARE(target.evrakkayitno, w.dataset().value(QStringLiteral("KAYITNO")).toLongLong());
            // The job number (its key) and the plate describe it.
            QCOMPARE(target.aciklama,
                     QString::number(target.evrakkayitno) + QStringLiteral("-34 TIR 7 Tarihli nakliye"));
        },
        [&](QDialog& dialog) {
            opened = QString::fromLatin1(dialog.metaObject()->className());
            // The attachment target is read from the window while it is open and kept for the
            // checks after run(), when the window is closed.
            if (auto* files = qobject_cast<shell::Tfrm_dosyayonetimi*>(&dialog)) target = files->attachments().target();
            dialog.close();
        });
    QCOMPARE(opened, QStringLiteral("nor::shell::Tfrm_dosyayonetimi"));
    QCOMPARE(target.evrakturu, QStringLiteral("nakliye"));
    QCOMPARE(target.carikod, QStringLiteral("C1"));
    QCOMPARE(target.cariunvan, QStringLiteral("Müşteri A.Ş."));
}

void TestIntlWindow::theReportChooserNeedsTheReportRight()
{
    Program p;
    p.parameters({});
    // The same program is opened twice, first with full rights and then with the report right at
    // "H". The second grant takes the place of the first, so the order of the two values doesn't
    // matter to the result.
    for (const bool allowed : {true, false}) {
        test::grantRights(p.db, QStringLiteral("nakliyeint"),
                          allowed ? shell::Rights::full() : test::fullWith(shell::Right::RAPOR, QStringLiteral("H")));
        p.run([&](Tfrm_nakliyeint& w) {
            bool chosen = false;
            // A flag in place of the report chooser. With the right it is set and no message
            // appears; without it the chooser must not be reached and the refusal is the only
            // message.
            w.outputs().chooseReport = [&] { chosen = true; };
            p.messages.shown.clear();
            auto* command = w.findChild<QAction*>(QStringLiteral("Raporlama1"));
            QVERIFY(command);
            command->trigger();
            QCOMPARE(chosen, allowed);
            QCOMPARE(p.messages.shown,
                     allowed ? QStringList{} : QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
        });
    }
}

// Three stored notes share one sender, so neither the list nor the search may go by the sender
// alone. The list is held to company and position number, and the search to the note's key.
void TestIntlWindow::thePositionsCmrNotesAreItsOwnAndFoundByKey()
{
    Program p;
    p.parameters({});
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                     {QStringLiteral("POZISYONNO"), QStringLiteral("P-1")},
                     {QStringLiteral("GONDERENCARIUNVAN"), QStringLiteral("Yükleyen A.Ş.")},
                     {QStringLiteral("ALICICARIUNVAN"), QStringLiteral("Empfänger GmbH")}});
    // Two notes of one sender, one of them another position's, and another company's note.
    QList<qint64> notes;
    for (const auto& [company, position] :
         {std::pair{kCompany, "P-1"}, std::pair{kCompany, "P-2"}, std::pair{QStringLiteral("BASKA"), "P-1"}})
        notes << test::insertRow(p.db, QStringLiteral("NAKLIYECMR"), QStringLiteral("KAYITNO"),
                                 QStringLiteral("AUTOINCNAKLIYECMR"),
                                 {{QStringLiteral("SIRKETKODU"), company},
                                  {QStringLiteral("POZISYONNO"), QString::fromLatin1(position)},
                                  {QStringLiteral("GONDEREN"), QStringLiteral("Yükleyen A.Ş.")}});
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_cmr->click(); },
          [&](QDialog& dialog) {
              auto* c = qobject_cast<transport::Tfrm_nakliyeintcmr*>(&dialog);
              QVERIFY(c);
              dialog.show();
              QCOMPARE(c->nakliyeintcmr_pozisyonno, QStringLiteral("P-1"));
              // One of the three notes remains: P-2 belongs to another position, and the other P-1
              // to another company with the same numbering.
              QCOMPARE(c->dataset().rowCount(), 1);
              // A new note needs its sender; the position picker fills it from the job.
              QVERIFY(c->btn_yeniClick());
              // Refused because the sender is still empty. The record stays open, and picking the
              // position fills the sender, so the next save succeeds.
              QVERIFY(!c->btn_kaydetClick());
              QCOMPARE(p.messages.last(), QStringLiteral("Gönderen Boş Olamaz"));
              c->pickJob = [&]() -> std::optional<shell::PickedRow> {
                  Dataset ds(p.db, p.tr);
                  // The table holds a single job, so the first row of this query is the position
                  // the note is made for.
                  ds.setSql(QStringLiteral("select * from nakliye"));
                  ds.open();
                  return shell::PickedRow(ds);
              };
              QVERIFY(c->pickPositionClick());
              // An earlier place of issue is offered from the notes.
              c->pickValue = [](const QString& column) {
                  return column == QLatin1String("TANZIMYERI") ? std::optional<QString>(QStringLiteral("MERSİN"))
                                                               : std::nullopt;
              };
              QVERIFY(c->pickEarlierValue(QStringLiteral("TANZIMYERI")));
              QVERIFY(c->btn_kaydetClick());
              // The note found in the register before and the one just saved are both in the list
              // now, which makes the search by key below meaningful.
              QCOMPARE(c->dataset().rowCount(), 2);
              // The note picker's key finds that very note, not the first of its sender in the list.
              QVERIFY(c->dataset().value(QStringLiteral("KAYITNO")).toLongLong() != notes.at(0));
              c->pickNote = [&] { return std::optional<qint64>(notes.at(0)); };
              QVERIFY(c->findRecord());
              QCOMPARE(c->dataset().value(QStringLiteral("KAYITNO")).toLongLong(), notes.at(0));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
    // The stored notes were inserted without ALACAKOLAN, so this condition leaves just the note
    // entered in the window. Its receiver comes from the job's ALICICARIUNVAN, its place of issue
    // from the value picker, and its user from the login.
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno, gonderen, alacakolan, tanzimyeri, kullanici from nakliyecmr "
                                   "where alacakolan is not null")),
             QStringList{QStringLiteral("P-1|Yükleyen A.Ş.|Empfänger GmbH|MERSİN|ali")});
}

// Walks through the packing list of a road job: a typed line, the calculation, goods taken over
// from a delivery document, one line replaced and deleted, and both forms printed. An air line
// under the same key must stay out of all of it.
void TestIntlWindow::thePositionsRoadPackingListKeepsItsOwnLinesAndPrints()
{
    Program p;
    p.parameters({});
    test::addAccount(p.db, {QStringLiteral("C2"), QStringLiteral("Diğer Ltd."), kCompany, test::noBalance()});
    // The key is used twice: the packing lines name their job by it, and the air line below
    // carries the same key on purpose.
    const qint64 job =
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                         {QStringLiteral("POZISYONNO"), QStringLiteral("P-7")},
                         {QStringLiteral("PLAKASI"), QStringLiteral("34 TIR 7")}});
    // An air job's line under the same key belongs to the air job only.
    test::insertRow(p.db, QStringLiteral("PACKINGLIST"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINPACKINGLIST"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EVRAKKAYITNO"), QString::number(job)},
                     {QStringLiteral("KAYITMODULU"), QStringLiteral("HAVA")},
                     {QStringLiteral("MALINCINSI"), QStringLiteral("Uçak Parçası")}});
    // A delivery document of two accounts, and another company's movement of the same number.
    for (const auto& [company, account, goods, quantity] :
         {std::tuple{kCompany, "C1", "Koli Bant", 12.0}, std::tuple{kCompany, "C2", "Streç", 0.0},
          std::tuple{QStringLiteral("BASKA"), "C1", "Başka Mal", 3.0}})
        test::insertRow(p.db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("EVRAKNO"), QStringLiteral("IRS-1")},
                         {QStringLiteral("CARIKODU"), QString::fromLatin1(account)},
                         {QStringLiteral("FIRMAADI"), QString::fromLatin1(account) + QStringLiteral(" Firması")},
                         {QStringLiteral("MALZEMEADI"), QString::fromUtf8(goods)},
                         {QStringLiteral("GIRISMIKTAR"), quantity}});
    for (const QString& file : transport::CargoPrints::kRoadLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    // Reads the road lines only, by KAYITMODULU. Key and module together tell whose line it is;
    // the line's own POZISYONNO stays null.
    const QString lines = QStringLiteral(
        "select cariunvan, carikod, israliyeno, malincinsi, miktar, toplamkg, kaptoplamagirligi, burutagirligi, "
        "buruttoplamagirligi, hacim, evrakkayitno, pozisyonno, kayitmodulu from packinglist "
        "where kayitmodulu = 'KARA' order by kayitno");
    const QString key = QString::number(job);
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_ceki->click(); },
          [&](QDialog& dialog) {
              auto* c = qobject_cast<transport::Tfrm_cekilistesi*>(&dialog);
              QVERIFY(c);
              dialog.show();
              QCOMPARE(c->edt_pozisyonno->text(), QStringLiteral("P-7"));
              QCOMPARE(c->lines().rowCount(), 0);
              // A line typed, its owner picked, then every line computed by "Düzenle".
              QVERIFY(c->YeniClick());
              // The line as typed, with a decimal comma. These numbers lead to the figures
              // compared after "Düzenle", so they must be changed together.
              const QList<std::pair<const char*, const char*>> typed = {
                  {"MALINCINSI", "Mermer"}, {"MIKTAR", "10"},   {"NETKG", "2"},     {"KAPAGIRLIGI", "0,5"},
                  {"UZUNLUK", "100"},       {"GENISLIK", "50"}, {"YUKSEKLIK", "40"}};
              for (const auto& [column, text] : typed) {
                  auto* box = qobject_cast<QLineEdit*>(c->lineEditor(QString::fromLatin1(column)));
                  QVERIFY2(box, column);
                  box->setText(QString::fromUtf8(text));
              }
              c->pickAccount = [] { return customer(); };
              QVERIFY(c->CariBulClick());
              QVERIFY(c->KaydetClick());
              // The grid's headings are the list's own short words.
              QStringList headings;
              auto* view = c->findChild<QTableView*>();
              QVERIFY(view);
              // Walks the columns from left to right as displayed: logicalIndex() turns the place
              // on the screen into the model's column, which differs once columns are moved.
              // Hidden columns are passed over, and six headings are enough.
              for (int v = 0; v < view->model()->columnCount() && headings.size() < 6; ++v) {
                  const int i = view->horizontalHeader()->logicalIndex(v);
                  if (!view->isColumnHidden(i)) headings << view->model()->headerData(i, Qt::Horizontal).toString();
              }
              QCOMPARE(headings, (QStringList{QStringLiteral("C.KOD"), QStringLiteral("C.UNVAN"),
                                              QStringLiteral("IRSALIYE NO"), QStringLiteral("NERDEN"),
                                              QStringLiteral("NEREYE"), QStringLiteral("MALIN CINSI")}));
              QVERIFY(c->btn_duzenleClick());
              // Worked out from the typed line: 10 × 2 = 20,00 net; 10 × 0,5 = 5,00 for the
              // packages; 2 + 0,5 = 2,50 gross a piece and 10 × 2,5 = 25,00 in all. The volume is
              // 100 × 50 × 40 / 1.000.000 = 0,20, of one piece and not of the ten.
              QCOMPARE(p.rows(lines),
                       QStringList{QStringLiteral("Müşteri A.Ş.|C1|<null>|Mermer|10.00|20.00|5.00|2.50|25.00|0.20|") +
                                   key + QStringLiteral("|<null>|KARA")});
              // "Toplu Aktar" with the invoice's account takes only that account's movements of the company.
              c->pickInvoice = [] {
                  return std::optional<std::pair<QString, QString>>({QStringLiteral("IRS-1"), QStringLiteral("C1")});
              };
              QVERIFY(c->btn_faturaaraClick());
              QVERIFY(c->btn_topluaktarClick());
              // The take-over empties the number box, so a second press wouldn't bring the same
              // document again by accident. The test has to type the number anew for the next
              // step.
              QVERIFY(c->edt_evrakno->text().isEmpty());
              QCOMPARE(c->lines().rowCount(), 2);
              // With the number alone, every movement of it; a pure exit brings 0.
              c->edt_evrakno->setText(QStringLiteral("IRS-1"));
              QVERIFY(c->btn_topluaktarClick());
              // Three lines of the document now: one from the first take-over and two from the
              // second. C1's movement is there twice, because a repeated take-over adds its lines
              // again. The movement of company "BASKA" never appears, though it has the same
              // number.
              QCOMPARE(
                  p.rows(QStringLiteral("select cariunvan, malincinsi, miktar from packinglist where "
                                        "israliyeno = 'IRS-1' order by kayitno")),
                  (QStringList{QStringLiteral("C1 Firması|Koli Bant|12.00"),
                               QStringLiteral("C1 Firması|Koli Bant|12.00"), QStringLiteral("C2 Firması|Streç|0.00")}));
              // A movement taken over into the line on screen, then the line deleted.
              QVERIFY(c->lines().locate(QStringLiteral("MALINCINSI"), QStringLiteral("Mermer")));
              c->pickMovement = [&]() -> std::optional<shell::PickedRow> {
                  Dataset ds(p.db, p.tr);
                  ds.setSql(QStringLiteral("select * from stokhareketi where carikodu = 'C2'"));
                  ds.open();
                  return shell::PickedRow(ds);
              };
              QVERIFY(c->StoktanBulClick());
              QVERIFY(c->KaydetClick());
              // The lowest key among the road lines is the line typed at the start. The movement
              // replaced its account, document number, goods and quantity, while the net weight of
              // 2,00, which a movement doesn't bring, is still the typed one.
              QCOMPARE(p.rows(QStringLiteral("select carikod, israliyeno, malincinsi, miktar, netkg from packinglist "
                                             "where kayitno = (select min(kayitno) from packinglist "
                                             "where kayitmodulu = 'KARA')")),
                       QStringList{QStringLiteral("C2|IRS-1|Streç|0.00|2.00")});
              // Four road lines became three: one typed and three taken over, less the one on
              // screen.
              QVERIFY(c->SilClick());
              QCOMPARE(c->lines().rowCount(), 3);
              // Both forms print the lines with the job.
              QStringList printed;
              // Prepares the document without showing it. The checks inside run once for each
              // printList() call, and the collected titles afterwards prove that both forms came,
              // in order.
              c->outputs().preview = [&](shell::LayoutPrint& print) {
                  const std::shared_ptr<ReportDocument> doc = print.report.prepare();
                  QVERIFY(doc->pageCount() >= 1);
                  // The headings stay inside their columns.
                  QCOMPARE(test::headingsOutsideTheirBoxes(*doc), QStringList());
                  printed << print.report.title();
              };
              QVERIFY(c->printList(0));
              QVERIFY(c->printList(1));
              QCOMPARE(printed, transport::CargoPrints::kRoadLayouts);
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
    // The air job's line under the same key survived the calculation, the take-overs and the
    // deletion.
    QCOMPARE(p.rows(QStringLiteral("select count(*) from packinglist where kayitmodulu = 'HAVA'")),
             QStringList{QStringLiteral("1")});
}

// Follows a work order from its proposed number through the missing customer to its copy. The
// number is proposed by the window and isn't typed in the test.
void TestIntlWindow::aWorkOrderIsNumberedCheckedAndCopied()
{
    Program p;
    p.parameters({});
    // Two orders are there already, with a number that isn't in today's form. The new order is
    // nevertheless proposed as today's date followed by "-2".
    for (int i = 0; i < 2; ++i)
        test::insertRow(p.db, QStringLiteral("NAKLIYEISEMRI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCNAKLIYEISEMRI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("ISEMRINO"), QStringLiteral("E")}});
    const QString number = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("-2");
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_isemri->click(); },
          [&](QDialog& dialog) {
              auto* o = qobject_cast<transport::Tfrm_nakliyeisemri*>(&dialog);
              QVERIFY(o);
              dialog.show();
              QVERIFY(o->btn_yeniClick());
              auto* box = qobject_cast<QLineEdit*>(o->editor(QStringLiteral("ISEMRINO")));
              QVERIFY(box);
              QCOMPARE(box->text(), number);
              QVERIFY(!o->btn_kaydetClick());
              QCOMPARE(p.messages.last(), QStringLiteral("Cari Kod Boş Olamaz"));
              o->pickAccount = [](const QString& caption) -> std::optional<transport::PickedParty> {
                  return caption == QStringLiteral("M Ü Ş T E R İ") ? customer() : std::nullopt;
              };
              QVERIFY(o->pickCustomerClick());
              // The plate goes into the second of the plate columns. It stays there in the order
              // and in the copy, with the first one null.
              auto* plate = qobject_cast<QLineEdit*>(o->editor(QStringLiteral("TIRPLAKASI2")));
              QVERIFY(plate);
              plate->setText(QStringLiteral("34 TIR 2"));
              QVERIFY(o->btn_kaydetClick());
              // The copy is a second row with the same order number, customer and plate; it
              // doesn't receive a number of its own.
              QVERIFY(o->KopyasiniOlusturClick());
              QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
    // The two orders inserted at the start have no account code, so this condition leaves the new
    // order and its copy.
    QCOMPARE(p.rows(QStringLiteral("select isemrino, carikod, firmaadi, tirplakasi1, tirplakasi2 from nakliyeisemri "
                                   "where carikod is not null order by kayitno")),
             (QStringList{number + QStringLiteral("|C1|Müşteri A.Ş.|<null>|34 TIR 2"),
                          number + QStringLiteral("|C1|Müşteri A.Ş.|<null>|34 TIR 2")}));
}

// The amount in words must belong to the job on screen at each print. The jobs differ in amount
// and currency, so words left over from the print before would show at once.
void TestIntlWindow::theInvoicePrintCarriesItsOwnJobsAmountInWords()
{
    Program p;
    p.parameters({});
    for (const QString& file : transport::IntlJobPrints::kInvoiceLayouts + transport::IntlJobPrints::kDocumentLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    // The zero job is written last and is the one the window opens on. Both have a rate of 2,
    // which matters only when the amount is to be written in TL.
    for (const auto& [amount, currency] : {std::pair{1180.5, "USD"}, std::pair{0.0, "TL"}})
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                         {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("MUSTERINAKLIYETUTARI"), amount},
                         {QStringLiteral("NAVLUNUCRETI"), 2.0},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)}});
    p.run([&](Tfrm_nakliyeint& w) {
        QStringList printed;
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            QVERIFY(document->pageCount() >= 1);
            printed << print.report.title();
        };
        // The newest job (zero) first, then the other one, then the other one in TL.
        QVERIFY(w.printInvoice(3));
        QCOMPARE(w.lbl_yazi->text(), QStringLiteral("Sifir TL"));
        // Moves the list to the other job by its amount. 1180,50 reads as 1180 in USD and 50 in
        // cents, each written out on its own; the double space before "Cent" is part of the text.
        w.dataset().locate(QStringLiteral("MUSTERINAKLIYETUTARI"), QVariant(1180.5));
        QVERIFY(w.printInvoice(1));
        QCOMPARE(w.lbl_yazi->text(), QStringLiteral("BinYüzSeksen USD Elli  Cent"));
        // Now the amount is valued at the job's own rate: 1180,50 × 2 = 2361 TL, which is what the
        // words say.
        w.chk_tl->setChecked(true);
        QVERIFY(w.printInvoice(2));
        QCOMPARE(w.lbl_yazi->text(), QStringLiteral("IkiBinÜcYüzAltmisBir TL"));
        // The print itself clears the box, so the choice of TL holds for one invoice and must be
        // made again for the next.
        QVERIFY(!w.chk_tl->isChecked());
        QVERIFY(w.printDocument(transport::IntlJobPrints::kWaybill));
        // The titles are the layouts' file names in the order of the prints: the number given to
        // printInvoice() is the number in the file name.
        QCOMPARE(printed, (QStringList{QStringLiteral("nakliyeintfatura3.frf"), QStringLiteral("nakliyeintfatura1.frf"),
                                       QStringLiteral("nakliyeintfatura2.frf"),
                                       QStringLiteral("nakliyetasimairsaliyesi1.frf")}));
    });
}

// While a new job is on the screen, the list's current row is still a stored one. A print reads
// the stored row, so it has to be refused until the new job is saved or cancelled.
void TestIntlWindow::aPrintWhileANewJobWasEnteredPrintedTheListsOtherJob()
{
    Program p;
    p.parameters({});
    for (const QString& file : transport::IntlJobPrints::kInvoiceLayouts + transport::IntlJobPrints::kDocumentLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                     {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("MUSTERINAKLIYETUTARI"), 500.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}});
    p.run([&](Tfrm_nakliyeint& w) {
        QStringList printed;
        // Records the title and nothing else: the empty list further down proves that no print got
        // as far as the preview.
        w.outputs().preview = [&](shell::LayoutPrint& print) { printed << print.report.title(); };
        // The new job is on the screen, the stored one is the list's current row: nothing of it prints.
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.isNewRecord());
        p.messages.shown.clear();
        QVERIFY(!w.printDocument(transport::IntlJobPrints::kWaybill));
        QVERIFY(!w.printInvoice(1));
        QVERIFY(printed.isEmpty());
        // One message for each of the two refused prints, both with the same text from
        // RecordFrame.
        QCOMPARE(p.messages.shown, QStringList(2, shell::RecordFrame::kSaveFirst));
        // Back on the stored job, its slip prints.
        QVERIFY(w.btn_iptalClick());
        QVERIFY(w.printDocument(transport::IntlJobPrints::kWaybill));
        QCOMPARE(printed, QStringList{QStringLiteral("nakliyetasimairsaliyesi1.frf")});
    });
}

namespace {

/// Triggers the menu item of that text in a window.
void trigger(QWidget& window, const QString& text)
{
    // Goes by the item's visible text, so a changed caption breaks the tests that use it. The
    // first match decides, and an item that is hidden or disabled fails with the reason why it
    // can't be reached.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) {
            // Only what the user can reach is pressed.
            QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
            return;
        }
    // Reached when no item has the text. The failure ends this helper only; the caller goes on,
    // and its own checks fail after it.
    QFAIL(qPrintable(QStringLiteral("no item ") + text));
}

}  // namespace

// On a 1280×900 screen the transport report's "Acıklama", "Nakliye Türü" and
// "Özel Kod" boxes were about 37 px wide: a text box alone in its column of
// the criteria panel took the least width its layout allowed.
void TestIntlWindow::theTransportReportsCriteriaBoxesHoldADate()
{
    // Measures the boxes on a window of fixed size, so that the result doesn't depend on the
    // screen the test runs on.
    Program p;
    p.parameters({});
    QStringList narrow;
    int boxes = 0;
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { trigger(w, QStringLiteral("Nakliye Raporları")); },
          [&](QDialog& dialog) {
              auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
              QVERIFY(r);
              // A maximised window wouldn't take the size set on the next line, so it is brought
              // back to its normal state first.
              dialog.setWindowState(Qt::WindowNoState);
              dialog.resize(1280, 900);
              dialog.show();
              // The layout gets its final widths only when the pending events are handled.
              // Measured before that, the boxes would have sizes from before the resize.
              QApplication::processEvents();
              auto* panel = dialog.findChild<QWidget*>(QStringLiteral("pnl_kriterler"));
              QVERIFY(panel);
              // The least width wanted is that of a date in the panel's own font, so the check
              // follows the font and isn't tied to a number of pixels.
              const int date = panel->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000"));
              for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
                  if (qobject_cast<QComboBox*>(box->parentWidget())) continue;  // a list's own line
                  ++boxes;
                  if (box->width() < date)
                      narrow << QStringLiteral("%1 %2 px").arg(box->objectName()).arg(box->width());
              }
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
    // Guards the loop above: had the panel held no boxes, nothing would be narrow and the test
    // would pass without having measured anything.
    QVERIFY(boxes > 20);
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QStringLiteral(", "))));
}

// The report covers the company's jobs of both manners, not only the international ones, and
// leaves the other company's out. The group report then gathers the same jobs by the chosen sort
// column.
void TestIntlWindow::theTransportReportListsTheCompanysJobsAndGroupsThem()
{
    Program p;
    p.parameters({});
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/nakliyegrupraporu1.frf"),
                        p.folder.filePath(QStringLiteral("nakliyegrupraporu1.frf"))));
    // Three jobs of the company, 100 + 50 + 25 = 175, and one of another company whose 1,00 would
    // show in the sum. Customer B has two jobs, so that one group really adds up.
    for (const auto& [company, manner, customer, amount] :
         {std::tuple{kCompany, "ULUSLARARASI", "B", 100.0}, std::tuple{kCompany, "KENDİ", "A", 50.0},
          std::tuple{kCompany, "ULUSLARARASI", "B", 25.0}, std::tuple{QStringLiteral("BASKA"), "KENDİ", "A", 1.0}})
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("NAKLIYESEKLI"), QString::fromUtf8(manner)},
                         {QStringLiteral("MUSTERICARIUNVAN"), QString::fromLatin1(customer)},
                         {QStringLiteral("MUSTERINAKLIYETUTARI"), amount}});
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { trigger(w, QStringLiteral("Nakliye Raporları")); },
          [&](QDialog& dialog) {
              auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
              QVERIFY(r);
              QCOMPARE(r->objectName(), QStringLiteral("Tfrm_nakliyerapor"));
              dialog.show();
              QVERIFY(r->listele());
              QCOMPARE(r->lbl_kayit->text(), QStringLiteral("3"));
              QCOMPARE(r->totalBoxes.value(QStringLiteral("edt_tutar"))->text(), QStringLiteral("175,00"));
              // None of the jobs carries a commission, and the box then shows a plain "0", without
              // the decimals of the amount beside it.
              QCOMPARE(r->totalBoxes.value(QStringLiteral("edt_komisyon"))->text(), QStringLiteral("0"));
              // Grouping needs a sort column.
              p.messages.shown.clear();
              QVERIFY(!r->IndexeGoreGrupRaporu1Click());
              QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Öncelikle İndex Secmelisiniz")});
              QStringList groups;
              // Reads the rows given to the print and not the paper, so names, counts and sums are
              // compared as values. The loop moves the row pointer of that dataset.
              r->outputs().preview = [&](shell::LayoutPrint& print) {
                  Dataset& rows = *print.rows;
                  for (rows.first(); !rows.eof(); rows.next())
                      groups << rows.value(QStringLiteral("ACIKLAMA")).toString() + QLatin1Char('|') +
                                    rows.value(QStringLiteral("ADET")).toString() + QLatin1Char('|') +
                                    rows.value(QStringLiteral("MUSTERINAKLIYETUTARI")).toString();
              };
              r->cmb_index1->setCurrentText(QStringLiteral("MUSTERICARIUNVAN"));
              QVERIFY(r->IndexeGoreGrupRaporu1Click());
              // A has one job of 50; B has two, 100 + 25 = 125. The groups come in the order of
              // their names.
              QCOMPARE(groups, (QStringList{QStringLiteral("A|1|50"), QStringLiteral("B|2|125")}));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
}

// The amounts are chosen so that a wrong sum can be recognised. All three jobs together would give
// 2.326,10, a figure that belongs to no currency, and the cancelled job has the same plate as the
// other USD job.
void TestIntlWindow::theTransportReportAddedUsdAndCancelledJobsIntoItsTlSums()
{
    Program p;
    p.parameters({});
    for (const char* file : {"nakliyegrupraporu1.frf", "rp_nakliye1.frf"})
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + QString::fromLatin1(file),
                            p.folder.filePath(QString::fromLatin1(file))));
    // A TL job, a USD job and a cancelled USD job on the same plate.
    for (const auto& [plate, currency, state, tons, amount, driver] :
         {std::tuple{"34 ABC 12", "TL", "BEKLEMEDE", 12.5, 1185.46, 737.5},
          std::tuple{"06 XYZ 99", "USD", "BEKLEMEDE", 7.25, 285.14, 171.1},
          std::tuple{"06 XYZ 99", "USD", "İPTAL", 7.25, 855.5, 171.1}})
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("PLAKASI"), QString::fromLatin1(plate)},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("SONUC"), QString::fromUtf8(state)},
                         {QStringLiteral("NAKLIYEMMIKTARI"), tons},
                         {QStringLiteral("MUSTERINAKLIYETUTARI"), amount},
                         {QStringLiteral("SOFORNAKLIYETUTARI"), driver}});
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { trigger(w, QStringLiteral("Nakliye Raporları")); },
          [&](QDialog& dialog) {
              auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
              QVERIFY(r);
              dialog.show();
              QVERIFY(r->listele());
              QCOMPARE(r->lbl_kayit->text(), QStringLiteral("3"));
              // The boxes: the TL job's money, every job's tonnage but the cancelled one's.
              const auto box = [r](const char* name) { return r->totalBoxes.value(QString::fromLatin1(name))->text(); };
              // 12,5 + 7,25 = 19,75 tons: tonnage may be added across currencies, but the
              // cancelled job's 7,25 isn't counted. The two money boxes below show the TL job
              // alone.
              QCOMPARE(box("edt_tonaj"), QStringLiteral("19,75"));
              QCOMPARE(box("edt_tutar"), QStringLiteral("1.185,46"));
              QCOMPARE(box("edt_sofortutar"), QStringLiteral("737,50"));
              // "Sabit Rapor" sums each currency apart, the cancelled job left out.
              QString printed;
              QStringList groups;
              r->outputs().preview = [&](shell::LayoutPrint& print) {
                  // One preview serves both reports of this test. The fixed report is judged by
                  // its printed texts and the group report by its rows, so the layout's file name
                  // decides which it is.
                  if (print.report.fileName().endsWith(QLatin1String("rp_nakliye1.frf"))) {
                      printed = test::printedTexts(print.report).join(QLatin1Char('\n'));
                      return;
                  }
                  Dataset& rows = *print.rows;
                  for (rows.first(); !rows.eof(); rows.next())
                      groups << QStringList{rows.value(QStringLiteral("ACIKLAMA")).toString(),
                                            rows.value(QStringLiteral("PARABIRIMI")).toString(),
                                            rows.value(QStringLiteral("ADET")).toString(),
                                            rows.value(QStringLiteral("NAKLIYEMMIKTARI")).toString(),
                                            rows.value(QStringLiteral("MUSTERINAKLIYETUTARI")).toString()}
                                    .join(QLatin1Char('|'));
              };
              trigger(*r, QStringLiteral("Sabit Rapor"));
              QVERIFY2(printed.contains(QStringLiteral("1.185,46 TL")), qPrintable(printed));
              QVERIFY2(printed.contains(QStringLiteral("285,14 USD")), qPrintable(printed));
              QVERIFY2(printed.contains(QStringLiteral("19,75")), qPrintable(printed));
              // 1.185,46 + 285,14 + 855,50 = 2.326,10, the sum over both currencies with the
              // cancelled job in it. It must not be printed anywhere.
              QVERIFY2(!printed.contains(QStringLiteral("2.326,10")), qPrintable(printed));
              // The group report: a line per plate and currency, the cancelled job left out (count and amounts).
              r->cmb_index1->setCurrentText(QStringLiteral("PLAKASI"));
              QVERIFY(r->IndexeGoreGrupRaporu1Click());
              // One line for plate and currency together. The USD plate counts one job, 7.25 tons
              // and 285.14, although two of its jobs are stored, because the cancelled one is left
              // out of the count as well.
              QCOMPARE(groups, (QStringList{QStringLiteral("06 XYZ 99|USD|1|7.25|285.14"),
                                            QStringLiteral("34 ABC 12|TL|1|12.5|1185.46")}));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
}

void TestIntlWindow::theCarnetLayoutOpensInTheDesignerFromItsMenu()
{
    Program p;
    p.parameters({});
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("KARNENO"), QStringLiteral("K1")}});
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_karne->click(); },
          [&](QDialog& dialog) {
              auto* c = qobject_cast<transport::Tfrm_nakliyeintkarne*>(&dialog);
              QVERIFY(c);
              dialog.show();
              int designed = 0;
              // Stands in for the designer window: it counts the openings and prepares the report
              // once, to show that the layout it was given can be printed.
              c->outputs().openDesigner = [&](Report& report) {
                  QVERIFY(report.prepare()->pageCount() >= 1);
                  ++designed;
              };
              // Without the layout in the program folder the designer does not open.
              p.messages.shown.clear();
              trigger(*c, QStringLiteral("Rapor 1"));
              QCOMPARE(designed, 0);
              QCOMPARE(p.messages.shown.size(), 1);
              // The layout arrives while the register is open, and the same menu item then works.
              // The folder is looked at on each click, so the window needn't be opened again.
              QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/nakliyeintkarne1.frf"),
                                  p.folder.filePath(QStringLiteral("nakliyeintkarne1.frf"))));
              trigger(*c, QStringLiteral("Rapor 1"));
              QCOMPARE(designed, 1);
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
}

// The range boxes include both their ends. The carnets are placed exactly on the ends and just
// outside them, where a wrong comparison shows first.
void TestIntlWindow::theCarnetReportKeepsBothEndsOfItsRanges()
{
    Program p;
    p.parameters({});
    const QDate first(2024, 1, 1);
    // The received dates have a time of 9:30. A range that ended at midnight of its last day would
    // lose K2, received on 31 January.
    for (const auto& [number, running, received] :
         {std::tuple{"K1", "5", first}, std::tuple{"K2", "7", QDate(2024, 1, 31)},
          std::tuple{"K3", "10", QDate(2024, 2, 1)}, std::tuple{"K4", "40", first}})
        test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCNAKLIYEKARNE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("KARNENO"), QString::fromLatin1(number)},
                         {QStringLiteral("SIRANO"), QString::fromLatin1(running)},
                         {QStringLiteral("ALINDIGITARIH"), QDateTime(received, QTime(9, 30))}});
    bool opened = false;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_karne->click(); },
          [&](QDialog& dialog) {
              // Two windows pass through this lambda. The register comes first and opens the
              // report from its menu; the report enters the lambda again while the register is
              // still in trigger(), and falls through to the checks.
              if (auto* c = qobject_cast<transport::Tfrm_nakliyeintkarne*>(&dialog)) {
                  dialog.show();
                  trigger(*c, QStringLiteral("Karne Raporları"));
                  dialog.close();
                  return;
              }
              auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
              QVERIFY(r);
              QCOMPARE(r->objectName(), QStringLiteral("Tfrm_nakliyeintkarnerapor"));
              dialog.show();
              const auto listed = [&] {
                  QStringList numbers;
                  Dataset& rows = r->listDataset();
                  for (rows.first(); !rows.eof(); rows.next())
                      numbers << rows.value(QStringLiteral("KARNENO")).toString();
                  return numbers;
              };
              // The running numbers from 5 to 10 keep K1, K2 and K3. Compared as text "10" would
              // stand before "5" and K3 would drop out, so the result also shows that they are
              // compared as numbers.
              r->edits.value(QStringLiteral("edt_sirano1"))->setText(QStringLiteral("5"));
              r->edits.value(QStringLiteral("edt_sirano2"))->setText(QStringLiteral("10"));
              QVERIFY(r->listele());
              QCOMPARE(listed(), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
              // Empty boxes set no limit. Left filled, they would still keep K4, with its running
              // number of 40, out of the date range tested next.
              r->edits.value(QStringLiteral("edt_sirano1"))->clear();
              r->edits.value(QStringLiteral("edt_sirano2"))->clear();
              r->edits.value(QStringLiteral("edt_alindigitarih1"))->setText(QStringLiteral("01.01.2024"));
              // The end is given as a day without a time. K1 and K4 are of the first day, K2 of
              // the last, and K3 of 1 February is the first one outside.
              r->edits.value(QStringLiteral("edt_alindigitarih2"))->setText(QStringLiteral("31.01.2024"));
              QVERIFY(r->listele());
              QCOMPARE(listed(), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K4")}));
              opened = true;
              dialog.close();
          });
    QVERIFY(opened);
}

void TestIntlWindow::aCarnetReportPrintedTheReceivedDayWithItsTime_printsTheDayAlone_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("file");
    // The three report forms of the register: the text of the menu item and the layout it prints
    // carry the same number.
    for (int i = 1; i <= 3; ++i)
        QTest::newRow(qPrintable(QString::number(i)))
            << QStringLiteral("Karne Raporu %1").arg(i) << QStringLiteral("nakliyeintkarneraporu%1.frf").arg(i);
}

void TestIntlWindow::aCarnetReportPrintedTheReceivedDayWithItsTime_printsTheDayAlone()
{
    QFETCH(QString, print);
    QFETCH(QString, file);
    Program p;
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    // Both dates have a time of day, which the forms must leave off. The minutes are what the
    // search for a colon at the end would find.
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KARNENO"), QStringLiteral("K1")},
                     {QStringLiteral("ALINDIGITARIH"), QDateTime(QDate(2024, 1, 5), QTime(9, 30))},
                     {QStringLiteral("IADETARIHI"), QDateTime(QDate(2024, 2, 7), QTime(16, 45))}});
    QStringList printed;
    p.run([&](Tfrm_nakliyeint& w) { w.btn_karne->click(); },
          [&](QDialog& dialog) {
              // The register only leads to the report here; the report window then comes through
              // the same lambda, inside the trigger() call.
              if (auto* c = qobject_cast<transport::Tfrm_nakliyeintkarne*>(&dialog)) {
                  dialog.show();
                  trigger(*c, QStringLiteral("Karne Raporları"));
                  dialog.close();
                  return;
              }
              auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
              QVERIFY(r);
              dialog.show();
              QVERIFY(r->listele());
              // Replaces the preview before the print is started, and keeps the texts in a
              // variable outside run(), where they are compared after the windows are closed.
              r->outputs().preview = [&](shell::LayoutPrint& layout) { printed = test::printedTexts(layout.report); };
              trigger(*r, print);
              dialog.close();
          });
    QVERIFY2(printed.contains(QStringLiteral("05.01.2024")), qPrintable(printed.join(QLatin1Char('|'))));
    // QStringList::contains() compares whole entries, so the date has to be a text of its own. A
    // date followed by its time wouldn't be found.
    QVERIFY(printed.contains(QStringLiteral("07.02.2024")));
    // The days alone: no time of day after them.
    for (const QString& text : printed)
        if (text.contains(QStringLiteral("2024"))) QVERIFY2(!text.contains(QLatin1Char(':')), qPrintable(text));
}

void TestIntlWindow::thePagesOverTheListShowTheRunningAndFinishedPositions()
{
    Program p;
    // One position for each state. Page 1 of the window must show the waiting one, page 2 the
    // finished one and page 0 both.
    for (const auto& [number, state] : {std::pair{"P-W", "BEKLEMEDE"}, std::pair{"P-F", "TAMAMLANDI"}})
        test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                         {QStringLiteral("POZISYONNO"), QString::fromLatin1(number)},
                         {QStringLiteral("SONUC"), QString::fromLatin1(state)}});
    p.run([&](Tfrm_nakliyeint& w) {
        // Sorted before the comparison, because this test is about which positions a page shows
        // and not about their order.
        const auto listed = [&] {
            QStringList out;
            for (int i = 0; i < w.dataset().rowCount(); ++i)
                out << w.dataset().value(i, w.dataset().fieldIndex(QStringLiteral("POZISYONNO"))).toString();
            out.sort();
            return out;
        };
        // Page 0 comes last, so that going to it is a real change of page: a tab widget reports
        // nothing when it is set to the page it already shows.
        const struct {
            int page;
            QStringList positions;
        } cases[] = {{1, {QStringLiteral("P-W")}},
                     {2, {QStringLiteral("P-F")}},
                     {0, {QStringLiteral("P-F"), QStringLiteral("P-W")}}};
        for (const auto& c : cases) {
            w.tab_listeler->setCurrentIndex(c.page);
            QCOMPARE(listed(), c.positions);
        }
    });
}

// Joins in one run what the other tests try singly: a position entered, saved with its carnet,
// invoiced and printed, then a CMR note, a work order and the report from the same window. The
// tables are read at the end.
void TestIntlWindow::theWholeRoadOfAnExportPosition()
{
    Program p;
    p.parameters({{33, QStringLiteral("E")}});
    p.dayRates();
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/nakliyeintfatura1.frf"),
                        p.folder.filePath(QStringLiteral("nakliyeintfatura1.frf"))));
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KARNENO"), QStringLiteral("K7")},
                     {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")}});
    // The table is empty, so today's first export number can be known in advance. It is then the
    // thread through the test: the note, the invoice and the search for the position all use it.
    const QString number = transport::IntlJobBook::positionNumber(QDate::currentDate(), 0, true);
    QStringList seen;
    int reportRows = -1;
    p.run(
        [&](Tfrm_nakliyeint& w) {
            w.pickAccount = [](const QString&) { return customer(); };
            w.pickCarnet = [] { return std::optional<QString>(QStringLiteral("K7")); };
            // The export position with its first carnet; its save makes the import position.
            QVERIFY(w.btn_yeniClick());
            QVERIFY(w.pickCustomerClick());
            type(w, "PLAKASI", QStringLiteral("34 TIR 7"));
            type(w, "MUSTERINAKLIYETUTARI", QStringLiteral("1180,50"));
            type(w, "PARABIRIMI", QStringLiteral("USD"));
            // No VAT here, so that the invoice total, the words and the job's amount all come from
            // the same 1.180,50.
            type(w, "KDVORANI", QStringLiteral("0"));
            QVERIFY(w.pickExportCarnetClick());
            QVERIFY(w.btn_kaydetClick());
            QCOMPARE(shown(w, "POZISYONNO"), transport::IntlJobBook::importNumber(number));
            // The export position is invoiced and its invoice printed with the amount in words.
            QVERIFY(w.dataset().locate(QStringLiteral("POZISYONNO"), number));
            QVERIFY(w.FaturalastirClick());
            w.outputs().preview = [&](shell::LayoutPrint& print) { seen << print.report.title(); };
            QVERIFY(w.printInvoice(1));
            QCOMPARE(w.lbl_yazi->text(), QStringLiteral("BinYüzSeksen USD Elli  Cent"));
            // Its CMR note, a work order and the transport report, each from the position window.
            w.btn_cmr->click();
            w.btn_isemri->click();
            trigger(w, QStringLiteral("Nakliye Raporları"));
        },
        [&](QDialog& dialog) {
            // Shown before the cast sorts the windows, because the report item, too, is pressed
            // and used like a visible window.
            dialog.show();
            if (auto* c = qobject_cast<transport::Tfrm_nakliyeintcmr*>(&dialog)) {
                QCOMPARE(c->nakliyeintcmr_pozisyonno, number);
                c->pickJob = [&]() -> std::optional<shell::PickedRow> {
                    Dataset ds(p.db, p.tr);
                    // Two positions are stored by now, so the query asks for the export one by its
                    // number; a plain select could give the import position.
                    ds.setSql(QStringLiteral("select * from nakliye where pozisyonno = :p"));
                    ds.setParams({{QStringLiteral("p"), number}});
                    ds.open();
                    return shell::PickedRow(ds);
                };
                QVERIFY(c->btn_yeniClick());
                QVERIFY(c->pickPositionClick());
                // The position was entered without a sender, so picking it can't fill that box,
                // and the note would be refused without the name set here.
                auto* sender = qobject_cast<QLineEdit*>(c->editor(QStringLiteral("GONDEREN")));
                sender->setText(QStringLiteral("Müşteri A.Ş."));
                QVERIFY(c->btn_kaydetClick());
                QCOMPARE(c->dataset().rowCount(), 1);
                seen << QStringLiteral("CMR");
            } else if (auto* o = qobject_cast<transport::Tfrm_nakliyeisemri*>(&dialog)) {
                o->pickAccount = [](const QString&) { return customer(); };
                QVERIFY(o->btn_yeniClick());
                QVERIFY(o->pickCustomerClick());
                QVERIFY(o->btn_kaydetClick());
                seen << QStringLiteral("İş Emri");
            } else if (auto* r = qobject_cast<shell::ReportWindow*>(&dialog)) {
                QVERIFY(r->listele());
                reportRows = r->lbl_kayit->text().toInt();
                seen << r->objectName();
            }
            dialog.close();
        });
    QCOMPARE(seen, (QStringList{QStringLiteral("nakliyeintfatura1.frf"), QStringLiteral("CMR"),
                                QStringLiteral("İş Emri"), QStringLiteral("Tfrm_nakliyerapor")}));
    // The export position and the import position made by its save: the report counts both, though
    // only one was entered by hand.
    QCOMPARE(reportRows, 2);
    QCOMPARE(p.rows(QStringLiteral("select karneno, konumu, karnedurumu, plaka from nakliyekarne")),
             QStringList{QStringLiteral("K7|EXPORT|POZISYONDA|34 TIR 7")});
    // 1.180,50 × 42,50 = 50.171,25 TL. The invoice carries the position's number in its OZELKOD,
    // by which it can be traced back to the job.
    QCOMPARE(p.rows(QStringLiteral("select geneltoplam, dovizparabirimi, ozelkod from fatura")),
             // 1.180,50 USD at the day's 42,50, for a customer kept in TL.
             QStringList{QStringLiteral("50171.25|TL|") + number});
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno, gonderen from nakliyecmr")),
             QStringList{number + QStringLiteral("|Müşteri A.Ş.")});
    QCOMPARE(p.rows(QStringLiteral("select carikod, firmaadi from nakliyeisemri")),
             QStringList{QStringLiteral("C1|Müşteri A.Ş.")});
}

// Uses the window's real carnet list and not a replaced picker. The numbers contain letters, so
// they have to come back as text, and the long description makes the list wider than its window.
void TestIntlWindow::theCarnetPickerGivesATextNumberBackAndOpensAtItsFirstColumn()
{
    Program p;
    p.parameters({{33, QStringLiteral("E")}});
    for (const char* number : {"TR100", "TR200"})
        test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCNAKLIYEKARNE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("KARNENO"), QString::fromLatin1(number)},
                         {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Uzun bir açıklama ki liste sağa taşsın")}});
    // The real picker, as the position's "..." opens it: a wide list opens at its
    // first column and stays there as the row moves; the chosen number comes back as text.
    bool answered = false;
    QString picker;
    int across = -1, acrossAfterMove = -1, widest = 0;
    QString currentField;
    QTimer answer;
    // The click further down opens a modal window and returns only when that is closed, so the
    // answer has to come from inside its event loop. The timer looks every 20 ms whether the
    // picker is up.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (!w) return;
        // Stopped at the first hit, so the picker is answered once and a later tick doesn't act on
        // a window that is closing.
        answer.stop();
        answered = true;
        // The values are only collected here and compared after the click has returned. A failing
        // check at this point would leave the lambda before OKBtnClick() and the picker would stay
        // open.
        picker = w->objectName();
        QTableView* view = w->grid->view();
        widest = view->horizontalScrollBar()->maximum();
        across = view->horizontalScrollBar()->value();
        currentField = w->list().fieldInfo(view->currentIndex().column()).name;
        // Moves the current row to the second carnet. The view must follow downwards without
        // shifting sideways, which the second reading of the scroll bar proves.
        w->list().locate(QStringLiteral("KARNENO"), QStringLiteral("TR200"));
        acrossAfterMove = view->horizontalScrollBar()->value();
        w->OKBtnClick();
    });
    p.run([&](Tfrm_nakliyeint& w) {
        QVERIFY(w.btn_yeniClick());
        auto* button = w.findChild<QPushButton*>(QStringLiteral("btn_ara_exportkarneno"));
        QVERIFY(button);
        // Started before the click, since nothing after the click runs until the picker has been
        // answered.
        answer.start();
        button->click();
        QVERIFY(answered);
        QCOMPARE(picker, QStringLiteral("Tfrm_nakliyeintkarneara"));
        // The check on the scroll position means something only if there is something to scroll.
        // With a list that fits its window, 0 would be the only possible value.
        QVERIFY2(widest > 0, "the list is wider than its window");
        QCOMPARE(across, 0);
        QCOMPARE(currentField, QStringLiteral("KARNENO"));
        QCOMPARE(acrossAfterMove, 0);
        QCOMPARE(shown(w, "EXPORTKARNENO"), QStringLiteral("TR200"));
        QCOMPARE(shown(w, "POZISYONKONUMU"), QStringLiteral("EXPORT"));
        QVERIFY(w.btn_iptalClick());
    });
}

void TestIntlWindow::theVatInvoicePrintsCarryTheGrandTotalInFiguresAndWords_data()
{
    QTest::addColumn<QString>("parameter26");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("inTl");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("words");
    // The same three figures hold for all the rows: 1.000 net, 180 of VAT at 18 % and 1.180 in
    // all. They stay in the job's currency even where the words are written in TL.
    const QStringList figures{QStringLiteral("1.000,00"), QStringLiteral("180,00"), QStringLiteral("1.180,00")};
    // With parameter 26 at "H" the stored amount is without VAT, so the total is 1.000 + 180. In
    // the "E" row 1.180 is stored, and the net amount is found by taking the VAT out.
    QTest::newRow("in its currency") << "H" << 1000.0 << "Yurtiçi KDV Doviz" << false << figures << "BinYüzSeksen EURO";
    QTest::newRow("the TL form") << "H" << 1000.0 << "Yurtiçi KDV TL" << false << figures << "BinYüzSeksen EURO";
    // The TL box writes the grand total at the job's rate of 2.
    QTest::newRow("written in TL") << "H" << 1000.0 << "Yurtiçi KDV TL" << true << figures << "IkiBinÜcYüzAltmis TL";
    // An amount that carries its VAT is split, never taxed again.
    QTest::newRow("amount with its VAT") << "E" << 1180.0 << "Yurtiçi KDV Doviz" << false << figures
                                         << "BinYüzSeksen EURO";
}

void TestIntlWindow::theVatInvoicePrintsCarryTheGrandTotalInFiguresAndWords()
{
    QFETCH(QString, parameter26);
    QFETCH(double, amount);
    QFETCH(QString, item);
    QFETCH(bool, inTl);
    QFETCH(QStringList, figures);
    QFETCH(QString, words);
    Program p;
    p.parameters({{26, parameter26}});
    // All the VAT forms are copied, whichever item the row prints, because the menu item decides
    // on the layout.
    for (const QString& file : transport::IntlJobPrints::kVatLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                     {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("MUSTERINAKLIYETUTARI"), amount},
                     {QStringLiteral("KDVORANI"), 18.0},
                     {QStringLiteral("KDVTUTARI"), 180.0},
                     {QStringLiteral("NAVLUNUCRETI"), 2.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("EURO")}});
    p.run([&](Tfrm_nakliyeint& w) {
        QStringList printed;
        // Each print replaces the list, so `printed` holds the texts of the last one, in the order
        // in which they stand on the form.
        w.outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        w.chk_tl->setChecked(inTl);
        trigger(w, item);
        QCOMPARE(w.lbl_yazi->text(), words);
        const auto after = [&](const char* caption) {
            const qsizetype at = printed.indexOf(QString::fromUtf8(caption));
            return at >= 0 && at + 1 < printed.size() ? printed.at(at + 1) : QStringLiteral("<none>");
        };
        QCOMPARE((QStringList{after("Tutar :"), after("Kdv Tutarı :"), after("Genel Toplam :")}), figures);
        // The words must be on the paper as one whole text and not only in the window's label.
        QVERIFY2(printed.contains(words), qPrintable(printed.join(QLatin1Char('|'))));
    });
}

// "YurtDışı Doviz" and the other forms without a VAT part printed the job's
// amount under "Tutar :" and in words without its VAT, below the total the
// job is invoiced at.
void TestIntlWindow::theFormsWithoutAVatPartPrintedTheAmountWithoutItsVat_data()
{
    QTest::addColumn<QString>("parameter26");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("vat");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("words");
    // The form has no line for the VAT, so its single figure must be the total the job is invoiced
    // at: 1.000 + 18 % = 1.180.
    QTest::newRow("abroad") << "H" << 1000.0 << 18.0 << "YurtDışı Doviz"
                            << "1.180,00"
                            << "BinYüzSeksen EURO";
    QTest::newRow("at home") << "H" << 1000.0 << 18.0 << "Yurtiçi Doviz"
                             << "1.180,00"
                             << "BinYüzSeksen EURO";
    QTest::newRow("in TL") << "H" << 1000.0 << 18.0 << "Yurtiçi TL"
                           << "1.180,00"
                           << "BinYüzSeksen EURO";
    QTest::newRow("amount with its VAT") << "E" << 1180.0 << 18.0 << "YurtDışı Doviz"
                                         << "1.180,00"
                                         << "BinYüzSeksen EURO";
    // With a VAT rate of 0 nothing is added, which shows that the 180 in the other rows comes from
    // the job's rate.
    QTest::newRow("without VAT") << "H" << 1000.0 << 0.0 << "YurtDışı Doviz"
                                 << "1.000,00"
                                 << "Bin EURO";
}

void TestIntlWindow::theFormsWithoutAVatPartPrintedTheAmountWithoutItsVat()
{
    QFETCH(QString, parameter26);
    QFETCH(double, amount);
    QFETCH(double, vat);
    QFETCH(QString, item);
    QFETCH(QString, figure);
    QFETCH(QString, words);
    Program p;
    p.parameters({{26, parameter26}});
    for (const QString& file : transport::IntlJobPrints::kInvoiceLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    // KDVTUTARI isn't set here, unlike in the test of the VAT forms, so the total has to follow
    // from the amount and the rate.
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")},
                     {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("MUSTERINAKLIYETUTARI"), amount},
                     {QStringLiteral("KDVORANI"), vat},
                     {QStringLiteral("NAVLUNUCRETI"), 2.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("EURO")}});
    p.run([&](Tfrm_nakliyeint& w) {
        QStringList printed;
        w.outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        trigger(w, item);
        QCOMPARE(w.lbl_yazi->text(), words);
        // The first "Tutar :" counts, and the text after it is the figure. value() gives an empty
        // string past the end of the list, so a caption without a figure fails the comparison and
        // doesn't read outside the list.
        const qsizetype at = printed.indexOf(QStringLiteral("Tutar :"));
        QVERIFY2(at >= 0, qPrintable(printed.join(QLatin1Char('|'))));
        QCOMPARE(printed.value(at + 1), figure);
        QVERIFY2(printed.contains(words), qPrintable(printed.join(QLatin1Char('|'))));
    });
}

// The window opened 1282 pixels wide, past a 1280-pixel screen, with the
// goods box 28 pixels wide, the parties' titles cut and the calendar's
// weekdays shown as "C…".
void TestIntlWindow::theWindowWiderThanTheScreenCutItsGoodsPartiesAndWeekdays()
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 870;  // a 1280×900 screen under a title bar
    Program p;
    p.parameters({});
    // Long names with Turkish and German letters, keyed by their column. The same table fills the
    // job and later gives the text each box must have room for.
    const QHash<QString, QString> texts = {
        {QStringLiteral("MALINCINSI"), QStringLiteral("TEKSTİL ÜRÜNLERİ")},
        {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("ANADOLU LOJİSTİK TAŞIMACILIK A.Ş.")},
        {QStringLiteral("GONDERENCARIUNVAN"), QStringLiteral("ÖZGÜR TEKSTİL SANAYİ LTD. ŞTİ.")},
        {QStringLiteral("ALICICARIUNVAN"), QStringLiteral("MÜLLER HANDELSGESELLSCHAFT GMBH")},
        {QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("ŞAHİN ULUSLARARASI NAKLİYAT")}};
    test::Columns row = {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("NAKLIYESEKLI"), QStringLiteral("ULUSLARARASI")}};
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) row.append({it.key(), it.value()});
    test::insertRow(p.db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"), row);
    p.run([&](Tfrm_nakliyeint& w) {
        // Lets the window take its final size before it is measured; the first check is about the
        // size it opens with, before the test resizes it.
        QApplication::processEvents();
        // The size faults are collected and reported together, so one run shows all the boxes that
        // are cut and not just the first.
        QStringList faults;
        if (w.width() > kWidth || w.height() > kHeight)
            faults << QStringLiteral("opens at %1×%2").arg(w.width()).arg(w.height());
        w.resize(kWidth, kHeight);
        QApplication::processEvents();
        // A window can't be made smaller than its contents allow. A width above the one asked for
        // therefore means that the contents need more room than the screen has.
        if (w.width() > kWidth) faults << QStringLiteral("cannot be narrower than %1").arg(w.width());
        // The right edge is converted to the window's coordinates, since a widget's own position
        // counts from its parent. Hidden widgets are passed over.
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisible() && c->mapTo(&w, QPoint(c->width(), 0)).x() > kWidth)
                faults << QStringLiteral("outside: ") + c->objectName();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            auto* box = qobject_cast<QLineEdit*>(w.editor(it.key()));
            QVERIFY2(box, qPrintable(it.key()));
            QCOMPARE(box->text(), it.value());
            // The text plus the box's frame and margins.
            if (box->width() < box->fontMetrics().horizontalAdvance(it.value()) + 10)
                faults << QStringLiteral("cut: %1 %2 px").arg(it.key()).arg(box->width());
        }
        // Every weekday heading of the calendar whole.
        auto* days = w.cal_tarih->findChild<QTableView*>();
        QVERIFY(days);
        int headings = 0;
        // The first row of the calendar's inner table holds the weekday names. A column without a
        // name, such as that of the week numbers, is skipped, and the count of 7 afterwards makes
        // sure that the names were really found there.
        for (int c = 0; c < days->model()->columnCount(); ++c) {
            const QString day = days->model()->index(0, c).data().toString();
            if (day.isEmpty()) continue;
            ++headings;
            // The 6 pixels are room for the cell's margins; a name as wide as its column would
            // already be shortened.
            if (days->columnWidth(c) < days->fontMetrics().horizontalAdvance(day) + 6)
                faults << QStringLiteral("cut: %1 %2 px").arg(day).arg(days->columnWidth(c));
        }
        QCOMPARE(headings, 7);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    });
}

void TestIntlWindow::aJobsRateIsTheDayRateOfItsOwnCurrency_data()
{
    // Start currency, later change and own rate are combined in the rows. Without a rate of the
    // user's own, the rate follows the currency; once one is picked or typed, a change of currency
    // leaves it alone.
    QTest::addColumn<QString>("startCurrency");  // parameter 1, the new job's currency ("" leaves the default)
    QTest::addColumn<QString>("changedTo");      // chosen in "P.B" after "Yeni" ("" for none)
    QTest::addColumn<QString>("ownRate");        // "picked" / "typed" before the change, "" for none
    QTest::addColumn<double>("rate");            // the job's stored "Kur "
    // The day's rates in the login: USD 42,50, EURO 49,00.
    QTest::newRow("EURO job") << "EURO"
                              << ""
                              << "" << 49.0;
    QTest::newRow("USD job") << "USD"
                             << ""
                             << "" << 42.5;
    QTest::newRow("TL job") << ""
                            << ""
                            << "" << 1.0;
    QTest::newRow("TL job made USD") << ""
                                     << "USD"
                                     << "" << 42.5;
    QTest::newRow("USD job made EURO") << "USD"
                                       << "EURO"
                                       << "" << 49.0;
    QTest::newRow("EURO job made TL") << "EURO"
                                      << "TL"
                                      << "" << 1.0;
    QTest::newRow("picked rate kept") << "EURO"
                                      << "USD"
                                      << "picked" << 40.25;
    QTest::newRow("typed rate kept") << "TL"
                                     << "USD"
                                     << "typed" << 41.75;
}

void TestIntlWindow::aJobsRateIsTheDayRateOfItsOwnCurrency()
{
    QFETCH(QString, startCurrency);
    QFETCH(QString, changedTo);
    QFETCH(QString, ownRate);
    QFETCH(double, rate);
    Program p;
    // The rates are put straight into the session, where a login would have left them, and before
    // the window opens. No rows are written to the rate table here.
    p.session.ctx.dolarkuru = 42.5;
    p.session.ctx.eurokuru = 49.0;
    // An empty start currency writes no parameter at all, which is different from writing an empty
    // one: the default then applies, and the job starts in TL.
    p.parameters(startCurrency.isEmpty() ? QHash<int, QString>{} : QHash<int, QString>{{1, startCurrency}});
    for (const QString& file : transport::IntlJobPrints::kInvoiceLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, p.folder.filePath(file)));
    // The currency the job must have at the end: the changed one if there was a change, otherwise
    // the start currency, otherwise TL.
    const QString currency = !changedTo.isEmpty()      ? changedTo
                             : startCurrency.isEmpty() ? QStringLiteral("TL")
                                                       : startCurrency;
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString&) { return customer(); };
        w.pickRate = [] { return std::optional<double>(40.25); };
        w.outputs().preview = [](shell::LayoutPrint& print) { QVERIFY(print.report.prepare()->pageCount() >= 1); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.pickCustomerClick());
        type(w, "MUSTERINAKLIYETUTARI", QStringLiteral("100"));
        // The user's own rate is entered before the currency is changed. In the other order the
        // rows marked "picked" and "typed" would prove nothing, because the rate would come last
        // anyway.
        if (ownRate == QLatin1String("picked")) QVERIFY(w.pickRateClick());
        if (ownRate == QLatin1String("typed")) {
            auto* box = qobject_cast<QLineEdit*>(w.editor(QStringLiteral("NAVLUNUCRETI")));
            QVERIFY(box);
            // The keys replace the rate that is already in the box. Real key strokes are sent here
            // in place of type(), because a text set from code doesn't count as edited by the
            // user.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("41,75"));
            emit box->editingFinished();
        }
        if (!changedTo.isEmpty()) type(w, "PARABIRIMI", changedTo);
        // Read before saving, so a wrong rate shows here as a fault of the entry and not of the
        // stored row.
        QCOMPARE(w.readControls()->number(QStringLiteral("NAVLUNUCRETI")), rate);
        QVERIFY(w.btn_kaydetClick());
        // "Faturada Tutarı TL Olarak Yaz" values the job's amount at its own rate.
        w.chk_tl->setChecked(true);
        QVERIFY(w.printInvoice(2));
        // The expected words are made by the same routine from 100 × the rate, for example 4.900
        // TL for the EURO job at 49. What is tested is the rate used, not the spelling.
        QCOMPARE(w.lbl_yazi->text(), shell::AmountInWords::tutariyaziyadonustur(
                                         100.0 * rate, shell::AmountInWords::Shape::Document, QStringLiteral("TL")));
    });
    // Two decimals as in the table, so 49 is compared as "49.00". Currency and rate must both have
    // been stored with the job, the user's own rate included.
    QCOMPARE(p.rows(QStringLiteral("select parabirimi, navlunucreti from nakliye")),
             QStringList{currency + QLatin1Char('|') + QString::number(rate, 'f', 2)});
}

}  // namespace tst_intlwindow

NORELSA_TEST_MAIN(tst_intlwindow, TestIntlWindow)

#include "tst_intlwindow.moc"
