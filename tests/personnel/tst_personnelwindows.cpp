// The personnel windows as the program opens them, every window registered:
// a card made from the menu, its payroll computed, saved and seen in the
// account's ledger, a day registered by the clock-in box, a device file
// imported, the account card's way in, the personnel report's bulk posting.

#include "cari_hareket.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "payrollparameters.h"
#include "personnelrecords.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "rights.h"
#include "rowbuilders.h"
#include "stockformfields.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_bodro.h"
#include "tfrm_ekbilgiler.h"
#include "tfrm_insankaynaklari.h"
#include "tfrm_personelrapor.h"
#include "tfrm_personeltakip.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace tst_personnelwindows {

using namespace nor;
using namespace nor::personnel;
using columns::RecordValues;

namespace {

// A reference rather than a copy: binding it does not read the string, so it does not matter
// whether the constant is already constructed when the statics of this file are initialised.
const QString& kCompany = test::kTestCompany;

// The members are built in the order written, and that order is needed: the references and the
// login take the database and its folder, and the opener takes the session and the message
// recorder. Destruction runs the other way, so the opener goes before the things it was given.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ayse"), t.folder())};
    RecordedMessages messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        // Rights are stored before the windows are registered and before a test opens one. The
        // account card test later replaces those of "cari" to take a single right away.
        for (const char* module : {"personel", "bodro", "personeltakip", "insankaynaklari", "cari", "cari hareket"})
            test::grantRights(db, QString::fromLatin1(module), shell::Rights::full());
        // Puts the windows behind the menu paths and class names that the tests hand to
        // opener.open().
        shell::registerProgramWindows(opener, documents);
    }
    // Reads through the database's default transaction, so the answer is what that transaction
    // sees at the moment of the call.
    qint64 count(const QString& sql) { return Query::scalar(db, tr, sql).toLongLong(); }
};

// Sets a field by its column name, without key events. The column is plain ASCII and goes in as
// Latin-1; the text stays a QString because it may hold Turkish letters.
void type(stock::StockFormFields& fields, const char* column, const QString& text)
{
    fields.setText(QString::fromLatin1(column), text);
}

/// The amount a printed page shows after `label`, in kuruş; -1 when there is none.
qint64 printedKurus(const QString& page, const QString& label)
{
    // The label is escaped because labels such as "S.Prim İşçi" contain a dot. After it come
    // blanks, then digits grouped by dots, a comma and two digits. The closing word boundary
    // refuses a number with a third decimal, so "1,234" is not read as 1,23.
    const QRegularExpression amount(QRegularExpression::escape(label) + QStringLiteral(R"(\s+(-?[0-9.]+,[0-9]{2})\b)"));
    const QRegularExpressionMatch m = amount.match(page);
    if (!m.hasMatch()) return -1;
    QString digits = m.captured(1);
    // Dropping both separators leaves whole kuruş: "1.234,50" becomes 123450. Sums of printed
    // lines can then be compared exactly, with no rounding of doubles.
    return digits.remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
}

}  // namespace

// Every test makes its own Program, so none sees another's records. Most checks sit in the
// function given to setShower, which receives the window. A failing QVERIFY or QCOMPARE there
// leaves just that function and not the test, so results are carried out in local variables and
// compared after open() has returned.
class TestPersonnelWindows : public QObject {
    Q_OBJECT
private slots:
    void theRoad_aCardItsPayrollTheLedgerTheClockInAndTheDeviceFile();
    void accountCard_opensThePersonnelCardOnItsAccount();
    void personnelReport_postsOneMovementPerListedCard();
    void applicants_aNewApplicationIsSavedFromTheWindow();
    void applicants_theInterviewHourIsTypedAndShownAsAnHour();
    void attendance_eachToolButtonRunsItsMenuItem();
};

// One shower serves three windows nested in each other: the card's payroll button brings the
// payroll window to it, and that window's account movement button brings the ledger. The second
// half replaces the shower and goes through the attendance window.
void TestPersonnelWindows::theRoad_aCardItsPayrollTheLedgerTheClockInAndTheDeviceFile()
{
    Program p;
    const qint64 accountKey =
        test::addAccount(p.db, {QStringLiteral("C1"), QStringLiteral("Ali Veli"), kCompany, test::noBalance()});
    // Stores the payroll parameters from their definitions before a window opens. The fixed
    // figures expected further down, such as 886,50 and 701,13, belong to this seeded state.
    QVERIFY(shell::WindowParameters(p.db, p.tr)
                .seed(PayrollParameters::kWindowKey, PayrollParameters::definitions(), p.messages));
    QStringList opened;
    // Starts at a value the ledger cannot give here, so a ledger window that never comes, or a
    // check that fails before the credit is read, still fails the comparison with 701.13.
    double ledgerCredit = -1;
    // Called again for the next window while the branch of the previous one is still running. The
    // cast selects the branch, and each branch returns so that the window is not tried as another
    // kind.
    p.opener.setShower([&](QDialog& window) {
        // className() includes the namespaces, which is why the expected list spells out
        // "nor::personnel::" and "nor::accounts::".
        opened << QString::fromLatin1(window.metaObject()->className());
        if (auto* card = qobject_cast<Tfrm_ekbilgiler*>(&window)) {
            card->FormShow();
            // Stands in for the account picker, which would wait for a user. It has to be set
            // before btn_yeniClick, which fills UYENO from the chosen account.
            card->pickAccount = [accountKey]() -> std::optional<AccountChoice> {
                return AccountChoice{accountKey, QStringLiteral("C1"), QStringLiteral("Ali Veli")};
            };
            QVERIFY(card->btn_yeniClick());
            QCOMPARE(card->fields().text(QStringLiteral("UYENO")), QStringLiteral("C1"));
            QCOMPARE(card->fields().text(QStringLiteral("AYLIKGELIR")), QStringLiteral("886,50"));
            QVERIFY(card->btn_kaydetClick());
            // After the save the record is locked and the payroll button is live; both are checked
            // before the button's handler is called.
            QVERIFY(card->isRecordLocked());
            QVERIFY(card->btn_bodro->isEnabled());
            // The payroll window, and from it the ledger, is handled inside this call, so it
            // returns only when those branches are done.
            card->btn_bodroClick();
            return;
        }
        if (auto* payroll = qobject_cast<Tfrm_bodro*>(&window)) {
            payroll->FormShow();
            QCOMPARE(payroll->carikodu, QStringLiteral("C1"));
            // The payroll window is passed as the owner, so the dataset made with new is deleted
            // along with it.
            Dataset& cards = *new Dataset(p.db, p.tr, payroll);
            cards.setSql(QStringLiteral("select * from ekbilgi"));
            cards.open();
            // Copies the values of the current row, which is the card saved a moment ago and the
            // one card in this database. The picker below captures that copy and does not depend
            // on the dataset.
            const RecordValues card = cardRecords().fromDataset(cards);
            payroll->pickEmployee = [card] { return std::optional<RecordValues>(card); };
            QVERIFY(payroll->btn_yeniClick());
            // Computed at once, stored only by the save.
            QCOMPARE(payroll->fields().text(QStringLiteral("TEDIYEEDILECEKUCRET")), QStringLiteral("701,13"));
            QCOMPARE(p.count(QStringLiteral("select count(*) from bodro")), 0);
            QVERIFY(payroll->btn_kaydetClick());
            QCOMPARE(p.count(QStringLiteral("select count(*) from bodro")), 1);
            // "Rapor › Bodro 1" over the saved row: the deduction lines add up to
            // their total and the net is what they leave, each as stored, to the kuruş.
            const QDir folder(p.t.folder());
            // The session was logged in over this folder, so the layout is copied there before the
            // menu item runs. The directory it comes from is a macro set by the build.
            QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/bodro1.frf"),
                                folder.filePath(QStringLiteral("bodro1.frf"))));
            QString page;
            // Replaces showing the preview: the prepared report is written to a PDF and its text
            // read back into page. Both page and folder are captured by reference, so this hook
            // may run only while this branch does.
            payroll->outputs().preview = [&](shell::LayoutPrint& print) {
                page = test::printedPdfText(*print.report.prepare(), folder.filePath(QStringLiteral("bodro1.pdf")));
            };
            QAction* payslip = nullptr;
            // The item is found by its shown text among all the actions below the window, so a
            // reworded menu item ends in the QVERIFY rather than in a silent skip.
            for (QAction* a : payroll->findChildren<QAction*>())
                if (a->text() == QLatin1String("Bodro 1")) payslip = a;
            QVERIFY(payslip);
            payslip->trigger();
            // The labels hold Turkish letters in the UTF-8 source, hence fromUtf8. A label that is
            // not on the page reads as -1, which upsets the sums below.
            const auto line = [&page](const char* label) { return printedKurus(page, QString::fromUtf8(label)); };
            const qint64 deductions = line("Kesintiler Toplamı");
            // 25186 kuruş are 251,86 on the page.
            QCOMPARE(deductions, 25186);
            QCOMPARE(line("S.Prim İşçi") + line("İşsizlik İşçi") + line("Öd. Gelir Vergisi") + line("Damga Vergisi") +
                         line("Asg.Geçim İnd."),
                     deductions);
            // The minimum living allowance is counted among the deductions but also added back to
            // the net. With a net of 70113 and deductions of 25186, the wages and the allowance
            // come to 95299 together.
            QCOMPARE(line("Ödenecek Net"), line("Ücretler Toplamı") - deductions + line("Asg.Geçim İnd."));
            // The stored amount is a double, and 701.13 times 100 may fall just beside 70113, so
            // it is rounded before it is compared with the printed whole kuruş.
            QCOMPARE(
                line("Ödenecek Net"),
                qRound64(Query::scalar(p.db, p.tr, QStringLiteral("select tediyeedilecekucret from bodro")).toDouble() *
                         100));
            // "Bodro Ctrl+F" finds the employee's newest payroll while the window is locked.
            QCOMPARE(payroll->btn_bodrobul->text(), QStringLiteral("Bodro Ctrl+F"));
            QCOMPARE(payroll->Arama1->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
            QVERIFY(payroll->btn_bodrobul->isEnabled());
            payroll->btn_bodrobul->click();
            QCOMPARE(payroll->dataset().currentRow(), 0);
            // Opens the account's ledger through the same shower, where the last branch takes it.
            payroll->btn_chClick();
            return;
        }
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&window)) {
            ledger->FormShow();
            // The posted movement is recognised by BODRO in its OZELKOD1; its credit must equal
            // the payroll's net.
            QVERIFY(ledger->dataset().locate(QStringLiteral("OZELKOD1"), QStringLiteral("BODRO")));
            ledgerCredit = ledger->dataset().asDouble(QStringLiteral("ALACAK"));
            return;
        }
    });
    QCOMPARE(p.opener.open(QStringLiteral("Diğer/Personel Modülü")), shell::ModuleOpener::Outcome::Opened);
    // The order shows that each window came from the one before it, since the test itself opened
    // just the first.
    QCOMPARE(opened, (QStringList{QStringLiteral("nor::personnel::Tfrm_ekbilgiler"),
                                  QStringLiteral("nor::personnel::Tfrm_bodro"),
                                  QStringLiteral("nor::accounts::Tfrm_cari_hareket")}));
    QCOMPARE(ledgerCredit, 701.13);

    // A day by the clock-in box, then a device file.
    opened.clear();
    QString importMessage;
    // Takes the place of the earlier shower, whose branches know nothing of the attendance window.
    p.opener.setShower([&](QDialog& window) {
        auto* attendance = qobject_cast<Tfrm_personeltakip*>(&window);
        QVERIFY(attendance);
        attendance->FormShow();
        // The clock is a replaceable function, so the day and hour are fixed. The first entry of
        // the code on 4 March at 08:00 opens the day; the second, at 17:00, closes the same row,
        // which is why one row is expected and not two.
        attendance->now = [] { return QDateTime(QDate(2024, 3, 4), QTime(8, 0)); };
        attendance->Edit1->setText(QStringLiteral("C1"));
        QCOMPARE(attendance->Edit1Enter().kind, ClockInOutcome::Kind::Entered);
        attendance->now = [] { return QDateTime(QDate(2024, 3, 4), QTime(17, 0)); };
        QCOMPARE(attendance->Edit1Enter().kind, ClockInOutcome::Kind::Left);
        QCOMPARE(attendance->dataset().rowCount(), 1);
        QCOMPARE(attendance->dataset().asString(QStringLiteral("DURUM")), QStringLiteral("DIŞARDA"));

        // The device's database, made here.
        const QString path = QDir(p.t.folder()).filePath(QStringLiteral("cihaz.fdb"));
        {
            // The block ends the device connection before the import is given the path, so that
            // the import meets a finished file that nobody here still holds.
            Database device;
            device.create(path, test::TestDatabase::params());
            device.defaultTransaction().start();
            device.executeImmediate(device.defaultTransaction(),
                                    QStringLiteral("CREATE TABLE GIRCIK (SIRA INTEGER, PKNO VARCHAR(5), GTARIH DATE, "
                                                   "GSAAT VARCHAR(5), GDAKIKA INTEGER, CTARIH DATE, CSAAT VARCHAR(5), "
                                                   "CDAKIKA INTEGER)"));
            // Firebird lets a new table be used by statements prepared after its creation is
            // committed, so this commit has to stand between the CREATE and the insert.
            device.defaultTransaction().commitWrites();
            // Each hour is given twice, as text and as minutes since midnight: 08:00 is 480 and
            // 16:00 is 960. The dates are written day first, so this row is 5 March, the day after
            // the one clocked by hand.
            device.executeImmediate(device.defaultTransaction(),
                                    QStringLiteral("insert into GIRCIK values (1, 'C1', '05.03.2024', '08:00', 480, "
                                                   "'05.03.2024', '16:00', 960)"));
            device.defaultTransaction().commitWrites();
            device.detach();
        }
        attendance->edt_database->setText(path);
        const DeviceImportOutcome imported = attendance->btn_aktarClick();
        importMessage = imported.message;
        QVERIFY2(imported.done, qPrintable(imported.message));
        // The last statement on purpose: a failed check above leaves the function earlier, the
        // list stays empty and the comparison after open() fails.
        opened << QStringLiteral("attendance");
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Personel Takip")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, QStringList{QStringLiteral("attendance")});
    QVERIFY(importMessage.startsWith(QStringLiteral("Aktarma İşlem Başarıyla Tamam")));
    // One row came from the clock-in box and one from the device file, and both end as a closed
    // full day: outside, with 1.00 in sgun.
    QCOMPARE(
        test::rowTexts(p.db, p.tr,
                       QStringLiteral("select perseonelkodu, tarih, durum, sgun from personeltakip order by tarih"), {},
                       test::CellText::Days),
        (QStringList{QStringLiteral("C1|2024-03-04|DIŞARDA|1.00"), QStringLiteral("C1|2024-03-05|DIŞARDA|1.00")}));
}

void TestPersonnelWindows::accountCard_opensThePersonnelCardOnItsAccount()
{
    Program p;
    // The key is kept to prove that the card receives the account's key as well as its code.
    const qint64 key = test::addAccount(p.db, {QStringLiteral("C5"), QStringLiteral("Ayşe Kaya"), kCompany, {}});
    // A second account makes the position matter: the card must follow the row located in the
    // list, not simply the sole one there is.
    test::addAccount(p.db, {QStringLiteral("C6"), {}, kCompany, {}});
    PersonnelCardInputs seen;
    QString newCode;
    bool live = false;
    p.opener.setShower([&](QDialog& window) {
        if (auto* account = qobject_cast<accounts::Tfrm_firma_girisi*>(&window)) {
            account->FormShow();
            QVERIFY(account->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C5")));
            live = account->BitBtn2->isEnabled();
            // The click brings the personnel card to this same shower, where the cast to the
            // account window fails and the second half runs.
            account->BitBtn2->click();
            return;
        }
        auto* card = qobject_cast<Tfrm_ekbilgiler*>(&window);
        QVERIFY(card);
        card->FormShow();
        // Copied out, because the window and its inputs are not at hand once open() has returned.
        seen = card->inputs;
        // No account picker in account mode: the card is the account's.
        card->pickAccount = []() -> std::optional<AccountChoice> {
            // QFAIL would end with a bare return, which does not compile in a function returning a
            // value. The failure is therefore recorded directly and an empty choice returned.
            QTest::qFail("the account picker opened", __FILE__, __LINE__);
            return std::nullopt;
        };
        QVERIFY(card->btn_yeniClick());
        newCode = card->fields().text(QStringLiteral("UYENO"));
        QCOMPARE(card->fields().text(QStringLiteral("ADSOYAD")), QStringLiteral("Ayşe Kaya"));
        // Cancelled, so the new card is given up and not stored.
        QVERIFY(card->btn_iptalClick());
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(live);
    QCOMPARE(seen.carikod, QStringLiteral("C5"));
    QCOMPARE(seen.firmakodu, key);
    QCOMPARE(newCode, QStringLiteral("C5"));

    // Without the card's own EKVERIGIR the command opens nothing.
    test::grantRights(p.db, QStringLiteral("cari"), test::rightsWithout({shell::Right::EKVERIGIR}));
    int cards = 0;
    p.opener.setShower([&](QDialog& window) {
        if (auto* account = qobject_cast<accounts::Tfrm_firma_girisi*>(&window)) {
            account->FormShow();
            // click() on a disabled button does nothing, so the test holds whether the button is
            // dead or its command refuses. What counts is that no other window reaches the shower.
            account->BitBtn2->click();
        } else {
            ++cards;
        }
    });
    p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi")));
    QCOMPARE(cards, 0);
}

void TestPersonnelWindows::personnelReport_postsOneMovementPerListedCard()
{
    Program p;
    for (const char* code : {"P1", "P2"}) {
        const QString c = QString::fromLatin1(code);
        // Both cards earn 1000 and differ in their working state, so a filter that lets both
        // through shows at once as two rows and a total of 2.000,00. The account code is the
        // card's code with an A before it: P1 posts to AP1.
        test::insertRow(p.db, QStringLiteral("ekbilgi"), QStringLiteral("kayitno"), QStringLiteral("AUTOINCEKBILGI"),
                        {{QStringLiteral("uyeno"), c},
                         {QStringLiteral("adsoyad"), QStringLiteral("Ad ") + c},
                         {QStringLiteral("carikodu"), QStringLiteral("A") + c},
                         {QStringLiteral("aylikgelir"), 1000.0},
                         {QStringLiteral("calismadurumu"),
                          c == QLatin1String("P1") ? QStringLiteral("ÇALIŞIYOR") : QStringLiteral("ÇALIŞMIYOR")},
                         {QStringLiteral("sirketkodu"), kCompany}});
    }
    bool posted = false;
    QString total;
    p.opener.setShower([&](QDialog& window) {
        auto* report = qobject_cast<Tfrm_personelrapor*>(&window);
        QVERIFY(report);
        report->FormShow();
        // "Çalışma Durumu" is one state, not a range.
        report->combos.value(QStringLiteral("cmb_calismadurumu"))->setCurrentText(QStringLiteral("ÇALIŞIYOR"));
        QVERIFY(report->listele());
        QCOMPARE(report->listDataset().rowCount(), 1);
        total = report->totalBoxes.value(QStringLiteral("edt_toplammaas"))->text();
        report->CariHareketIslemeAc1Click();
        // Posting works on the listed cards, so it comes after listele(); its result is kept for
        // the check outside.
        posted = report->btn_cariyeisleClick();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Raporlar/Personel")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(posted);
    QCOMPARE(total, QStringLiteral("1.000,00"));
    // One movement with the pay as credit. A second row for AP2 would mean that the posting read
    // the cards again without the list's filter.
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select carikod, evrakno, borc, alacak from cari_hareket"), {},
                            test::CellText::Days),
             QStringList{QStringLiteral("AP1|M|0.00|1000.00")});
}

void TestPersonnelWindows::applicants_aNewApplicationIsSavedFromTheWindow()
{
    Program p;
    p.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_insankaynaklari*>(&window);
        QVERIFY(w);
        w->FormShow();
        QVERIFY(w->btn_yeniClick());
        // Saving without a name is refused with a message. The new record stays open, so the
        // fields below are filled without asking for a new one again.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Personel Adı Boş Olamaz."));
        type(w->fields(), "ADISOYADI", QStringLiteral("Zeynep Çınar"));
        // Typed as the word MUAF but stored as its code: the row read back below has M.
        type(w->fields(), "ASKERLIKYAPILDIMI", QStringLiteral("MUAF"));
        // The boxes of the rows laid out as tables (a language, a workplace, a reference) are saved too.
        type(w->fields(), "INGILIZCE", QStringLiteral("E"));
        type(w->fields(), "ESKIISYERIADI2", QStringLiteral("Kaya Ltd"));
        type(w->fields(), "REFERANSTEL2", QStringLiteral("5551234"));
        type(w->fields(), "BILISAYARBILGISI", QStringLiteral("Excel"));
        QVERIFY(w->btn_kaydetClick());
        // The name is stored in capitals by the Turkish rules, so the ı of the typed name becomes
        // I.
        QCOMPARE(w->dataset().asString(QStringLiteral("ADISOYADI")), QStringLiteral("ZEYNEP ÇINAR"));
        // The grid's layout kept for the next opening.
        w->cxGrid1->setColumnVisible(QStringLiteral("TCKIMLIKNO"), false);
        w->cxGrid1->moveColumn(QStringLiteral("ADISOYADI"), 0);
        QVERIFY(w->TabloAyarlariniKaydet1Click());
        QCOMPARE(p.messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    });
    QCOMPARE(p.opener.open(QStringLiteral("Diğer/İnsan Kaynakları")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select askerlikyapildimi, sirketkodu, ingilizce, "
                                           "eskiisyeriadi2, referanstel2, bilisayarbilgisi "
                                           "from insankaynaklari")),
             QStringList{QStringLiteral("M|01|E|Kaya Ltd|5551234|Excel")});
    // The second opening does nothing to the grid itself. The hidden column and the one moved to
    // the front can therefore come only from the layout saved in the first.
    p.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_insankaynaklari*>(&window);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(w->cxGrid1->columnOrder().value(0), QStringLiteral("ADISOYADI"));
        QVERIFY(!w->cxGrid1->isColumnVisible(QStringLiteral("TCKIMLIKNO")));
    });
    QCOMPARE(p.opener.open(QStringLiteral("Diğer/İnsan Kaynakları")), shell::ModuleOpener::Outcome::Opened);
}

// The interview's hour ("Mulakat Saatı", a date column) was shown and read as
// a day: "10:30" typed was refused as no date, and a stored hour showed its
// day. Its box asks for "ss:dd", takes the hour and shows it again.
void TestPersonnelWindows::applicants_theInterviewHourIsTypedAndShownAsAnHour()
{
    Program p;
    QString hint;
    QString shown;
    QTime stored;
    p.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_insankaynaklari*>(&window);
        QVERIFY(w);
        w->FormShow();
        QVERIFY(w->btn_yeniClick());
        type(w->fields(), "ADISOYADI", QStringLiteral("Zeynep Çınar"));
        type(w->fields(), "MULAKATSAATI", QStringLiteral("10:30"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(p.messages.shown.join(QStringLiteral(" | "))));
        // The column holds a date with its time, and just the time part is compared, as the day
        // stored beside it does not matter here.
        stored = w->dataset().asDateTime(QStringLiteral("MULAKATSAATI")).time();
        auto* box = qobject_cast<QLineEdit*>(w->fields().field(QStringLiteral("MULAKATSAATI")));
        QVERIFY(box);
        hint = box->placeholderText();
        // Read after the save, so this is the text the box shows for the stored value.
        shown = box->text();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Diğer/İnsan Kaynakları")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(hint, QStringLiteral("ss:dd"));
    QCOMPARE(stored, QTime(10, 30));
    QCOMPARE(shown, QStringLiteral("10:30"));
}

void TestPersonnelWindows::attendance_eachToolButtonRunsItsMenuItem()
{
    Program p;
    bool ran = false;
    p.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_personeltakip*>(&window);
        QVERIFY(w);
        w->FormShow();
        // An empty answer is a user who closes the picker. Commands that ask for a card then end
        // at once and do not wait for a dialog.
        w->pickCard = [] { return std::optional<RecordValues>(); };
        const std::pair<const char*, const char*> buttons[] = {{"btn_kaydet", "Kaydet"}, {"btn_yeni", "Yeni"},
                                                               {"btn_iptal", "İptal"},   {"btn_degistir", "Değiştir"},
                                                               {"btn_sil", "Sil"},       {"btn_bul", "Bul"}};
        for (const auto& [name, item] : buttons) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            QAction* action = nullptr;
            // Looks at the bar's own actions and not into submenus, so these six must stand
            // directly on the menu bar. The match is by exact text, Turkish letters included.
            for (QAction* a : w->menuBar->actions())
                if (a->text() == QString::fromUtf8(item)) action = a;
            QVERIFY2(action, item);
            // Exactly one signal is wanted: none would mean the button does its work past the menu
            // item, two that it is connected twice.
            QSignalSpy spy(action, &QAction::triggered);
            b->click();
            QCOMPARE(spy.count(), 1);
        }
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("btn_bul"))->toolTip(), QStringLiteral("Kayıt Ara Ctrl+F"));
        // Set after the loop, so a check that fails for one of the buttons leaves it false and
        // fails the test outside.
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Personel Takip")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_personnelwindows

NORELSA_TEST_MAIN(tst_personnelwindows, TestPersonnelWindows)

#include "tst_personnelwindows.moc"
