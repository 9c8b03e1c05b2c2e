// The translation window as the main menu opens it, with every window of the
// program registered: a job priced, saved with its postings, changed,
// copied; the rights of its commands; the ledger rows of jobs and work
// orders opening the window that keeps them.

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "docxfixture.h"
#include "docxtemplate.h"
#include "ftpslistener.h"
#include "invoicenumbers.h"
#include "jobfolders.h"
#include "jobupload.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportselection.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_isprogrami.h"
#include "tfrm_tercumanlar.h"
#include "tfrm_tercume.h"
#include "tfrm_tercumeraporlari.h"
#include "transaction.h"
#include "translationinvoicing.h"
#include "translationjobs.h"
#include "translationlists.h"
#include "translationlookups.h"
#include "translationpickers.h"
#include "translationreport.h"
#include "translatorcards.h"
#include "workorders.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_translationwindow {

using namespace nor;
using translation::Tfrm_tercume;

// Drives the translation window and its neighbours through the program's own opener, playing the
// user from a callback. A test builds a fresh Program, grants rights, stores its rows, installs a
// shower with setShower and opens a menu command; the shower runs inside open() and presses the
// buttons, windows opened from there reach the same shower nested, and the database is read back
// afterwards. A failed check inside a shower leaves just the lambda, so tests end with a flag or a
// recorded list that shows the walk was finished. No state passes from one test to the next.
class TestTranslationWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order they stand here. A slot ending in _data is not a
    // test of its own: it fills the table for the slot with the same name, which then runs once
    // per row. The pair is found by name alone, so renaming one without the other leaves the test
    // without its rows.
    void theMenuOpensAWindowOnlyWithItsRightsRow_data();
    void aUsdJobIsInvoicedAtItsDaysRateOrRefused_data();
    void aUsdJobIsInvoicedAtItsDaysRateOrRefused();
    void theMenuOpensAWindowOnlyWithItsRightsRow();
    void aJobIsPricedSavedChangedAndCopied();
    void theCommandsAskTheirRights_data();
    void theCommandsAskTheirRights();
    void aLedgerRowOpensTheJobOrWorkOrderItCameFrom();
    void theTranslatorCardsOpenFromTheMenuAndTheTranslationWindow();
    void aTranslatorIsEnteredWithHisAccountCardAndHisFigures();
    void theTranslatorsStatementPrintsHisOwnRowsUnderTheLedgersRights_data();
    void theTranslatorsStatementPrintsHisOwnRowsUnderTheLedgersRights();
    void theTranslatorPickerListsTheLanguageAndHandsTheMarkedFee();
    void theJobPickerListsTheUsersOwnJobs();
    void theJobPickerHidesTheCustomerFromWhoMayNotSeeHim();
    void bothPickersShowEveryColumnOfTheirTable();
    void everyListedJobIsPostedAnew();
    void theShippedTemplatesFillEveryValueOfTheirDocument_data();
    void theShippedTemplatesFillEveryValueOfTheirDocument();
    void aJobGoesToTheTranslatorIsCompletedInvoicedAndPrinted();
    void aJobInvoicedWhileBeingChangedChargedItsCustomerTwice();
    void cancelAfterInvoicingShowedTheJobUninvoiced();
    void aTypedTotalIsInvoicedAsNetAndVatThatAddUp_data();
    void aTypedTotalIsInvoicedAsNetAndVatThatAddUp();
    void aCopyOfAnInvoicedJobIsChargedAsANewJob();
    void anExistingInvoiceIsLinkedAndTheRecordPagesAskTheirRights();
    void theJobsFoldersAndOfferAreMadeUnderTheBaseFolder();
    void theJobsMailsGoThroughTheMailWindow();
    void aJobFileIsSentOverTlsNamedByItsFileNumber();
    void theOfferAndTheFilesAreLookedUpIntoAnOpenJob_data();
    void theOfferAndTheFilesAreLookedUpIntoAnOpenJob();
    void aChosenLayoutPrintsTheJobUnderTheReportRight();
    void theReportListsTheUsersJobsByFixedColumns();
    void theReportsCriteriaBoxesAndListsHoldADate();
    void theElapsedTimeReadsAsDaysWhereverTheJobIsListed();
    void seedingTheParametersNeedsFullRights();
    void theStatusTabsListTheirJobsWhileTheWindowIsLocked();
    void theStatusTabsHideWhatTheRightsHideAndWhatTheParametersClose();
    void theReportsChartsCountTheListedJobsByMonthAndLanguage();
    void theEntryListsTableMenuAsksItsRights();
    void aTypedFigureShowsInItsFormWhenItsBoxIsLeft_data();
    void aTypedFigureShowsInItsFormWhenItsBoxIsLeft();
};

namespace {

// The company code given to the jobs, accounts and ledger rows that tests insert by hand. A row
// stored under another code must stay out of what the windows show, which the translator's
// statement checks with company "02".
const QString& kCompany = test::kTestCompany;

/// The program's opener over a fresh database with customer C1 (VAT 18, TL).
struct Program {
    // The members are built from top to bottom and lean on those above them: db on t, tr on db,
    // session on db and folder, opener on session and messages. Reordering them would hand a
    // constructor something not yet built. They are destroyed in reverse, so the opener and the
    // session are gone before the database they refer to.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The folder given to the login, which serves as the program folder. Tests copy print layouts,
    // upload settings and templates into it before opening a window, and look there for the files
    // a window writes.
    QTemporaryDir folder;
    // Stands in for message boxes. A test puts the reply to a question into answers before the
    // command that asks it, and reads the texts from shown or last(). Clearing shown first makes
    // it possible to compare the whole list, so that one message too many fails as well.
    RecordedMessages messages;
    // The user is "ali". Rows stored with KULLANICI "ali" therefore count as his own, and those of
    // "veli" as somebody else's, wherever KENDIKAYDINIGOR limits a list.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        // The VAT rate and currency repeat those in customerCard(), so the account stored here and
        // the card a stubbed picker hands back describe the same customer. Change both together,
        // or the prices worked out in the tests no longer fit.
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("KDVORANI"), 18);
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        // Registration comes once, in the constructor, so a test can open a menu command as soon
        // as it has a Program. Which windows a user gets is then left to the rights rows the test
        // grants.
        shell::registerProgramWindows(opener, documents);
    }

    // One text per ledger row, the columns joined by "|" in the order selected. Job 7 charging C1
    // 147.50 ends in "|C1|147.50|0.00|TL|7|7.00|TRCM|" and the day. The first field is the row's
    // own key, which a new posting changes, so tests that post again compare from the second field
    // on.
    QStringList ledger()
    {
        return test::rowTexts(
            db, tr,
            QStringLiteral("select kayitno, carikod, borc, alacak, parabirimi, evrakno, evrakkayitno, "
                           "evrakcinsi, islemtarihi from cari_hareket order by kayitno"),
            {}, test::CellText::Days);
    }
    // The stored jobs in the order of their keys, read from the database and not from a window. A
    // job 7 whose file number is its key reads "7|7|C1|147.50|2500.00|BEKLEMEDE"; field 3, counted
    // from 0, is the customer's total.
    QStringList jobs()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select kayitno, dosyano, mustericarikod, musterigeneltoplam, "
                                             "karaktersayisi, sonuc from tercume order by kayitno"),
                              {}, test::CellText::Days);
    }
};

// Plays a user who fills a box and leaves it. The box is found by its database column, so a test
// does not depend on widget names. A column without a box fails the test, but the check returns
// from this helper alone and the caller carries on.
void type(Tfrm_tercume& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        // setText() does not send editingFinished, and it is on leaving the box that the window
        // prices the job and puts the figure in its form. Without this line the new text would
        // stand there and nothing would follow from it.
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // For a list that is not editable, setCurrentText() selects the matching entry and changes
        // nothing when there is none. A misspelt value thus shows up later, in the comparison with
        // shown() or with the stored row.
        c->setCurrentText(text);
    }
}

QString shown(Tfrm_tercume& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

// What a stubbed customer picker hands back: the account's columns by name. Choosing it gives a
// new job C1, TL and 18 % VAT, and the two telephone numbers appear joined as "0212-0532".
QVariantHash customerCard()
{
    return {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
            {QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri A.Ş.")},
            {QStringLiteral("KDVORANI"), 18},
            {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL")},
            {QStringLiteral("TEL1"), QStringLiteral("0212")},
            {QStringLiteral("CEP_TEL"), QStringLiteral("0532")}};
}

}  // namespace

// One row per menu command. The module is the name of the rights row that opens the window and
// also the name quoted in the refusal; the window is the class name with its namespaces, as Qt's
// meta object gives it.
void TestTranslationWindow::theMenuOpensAWindowOnlyWithItsRightsRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("window");
    QTest::newRow("Tercüme") << "[Sektörel]/Tercüme"
                             << "tercume"
                             << "nor::translation::Tfrm_tercume";
    QTest::newRow("İş Programı") << "Diğer/İş Programı"
                                 << "isemri"
                                 << "nor::translation::Tfrm_isprogrami";
}

void TestTranslationWindow::theMenuOpensAWindowOnlyWithItsRightsRow()
{
    QFETCH(QString, command);
    QFETCH(QString, module);
    QFETCH(QString, window);
    Program p;
    QStringList seen;
    // Records the class and the start of the title of a window that really opened. Twenty
    // characters are one more than "Tercüme Büro Modülü" has, so a longer title would not compare
    // equal either.
    p.opener.setShower([&](QDialog& w) {
        w.show();
        seen << QString::fromLatin1(w.metaObject()->className()) + QLatin1Char('|') + w.windowTitle().left(20);
        w.close();
    });
    // A module without a rights row is refused before a window is shown: the message names the
    // module, and the later count of one entry in seen proves that this attempt did not reach the
    // shower.
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:%1)").arg(module)});
    // The row is granted while the session is already running and the same opener is asked again.
    // The second attempt must succeed, so rights have to be read at the opening and not remembered
    // from the first refusal.
    test::grantRights(p.db, module, shell::Rights::full());
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(window), qPrintable(seen.first()));
    if (module == QLatin1String("tercume")) QCOMPARE(seen.first(), window + QStringLiteral("|Tercüme Büro Modülü"));
}

void TestTranslationWindow::aJobIsPricedSavedChangedAndCopied()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("cari hareket"), shell::Rights::full());
    QStringList opened;
    // Called for the translation window and again, nested, for the ledger that the last command of
    // this walk opens. The nested call must close its dialog and return, since the outer walk
    // waits for it.
    p.opener.setShower([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        if (!w) {
            dialog.close();  // the customer's ledger
            return;
        }
        w->show();
        // Captured by reference by the picker below, so flipping it later turns "cancelled" into
        // "chosen" without installing a new hook. It lives in the shower's frame, which outlasts
        // the use made of it because the window is closed before the shower returns.
        bool chooses = false;
        // Compares the caption as well, so just the customer's picker gets an answer. If the
        // window asked for another kind of card here, the reply would be a cancelled picker and
        // the customer's boxes would stay empty.
        w->pickCard = [&chooses](const QString& caption) {
            return chooses && caption == QStringLiteral("Tercume İçin Müşteri-Firma Seciniz")
                       ? std::optional<QVariantHash>(customerCard())
                       : std::nullopt;
        };

        // A new job, the customer picker cancelled: its key is its file
        // number, pricing it stores nothing, and the save is refused.
        QVERIFY(w->btn_yeniClick());
        const qint64 first = w->shownJob().key;
        QCOMPARE(shown(*w, "DOSYANO"), QString::number(first));
        type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("50"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("2500"));
        // The price is per thousand characters: 2500 / 1000 × 50 = 125,00. With no customer chosen
        // the net amount is worked out but the total stays at 0,00.
        QCOMPARE(shown(*w, "MUSTERITUTARI"), QStringLiteral("125,00"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("0,00"));
        QCOMPARE(p.jobs(), QStringList{});
        // The save question is answered with yes, so the refusal that follows can come just from
        // the missing customer and not from a user who said no.
        p.messages.answers = {true};
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), translation::TranslationJobs::kNoCustomer);
        // A refused save must leave the entry open as a new record; the user can still complete it
        // or, as here, cancel it.
        QVERIFY(w->isNewRecord());
        QVERIFY(w->btn_iptalClick());

        // With the customer: his VAT rate and currency; the price on leaving the boxes.
        chooses = true;
        QVERIFY(w->btn_yeniClick());
        const qint64 key = w->shownJob().key;
        // The number taken by the cancelled job is not handed out again: the next new job gets a
        // higher one. The keys of this test are therefore compared with each other and not with
        // fixed numbers.
        QVERIFY(key > first);
        QCOMPARE(shown(*w, "MUSTERICARIKOD"), QStringLiteral("C1"));
        QCOMPARE(shown(*w, "MPARABIRIMI"), QStringLiteral("TL"));
        QCOMPARE(shown(*w, "MUSTERITEL"), QStringLiteral("0212-0532"));
        type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("50"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("2500"));
        // The same 125,00 net with the customer's 18 %: 125 × 0.18 = 22,50 VAT and 147,50 in
        // total. These figures come back several times below.
        QCOMPARE(shown(*w, "MUSTERIKDVTUTARI"), QStringLiteral("22,50"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("147,50"));
        // A question shown over the window takes the focus from the next box
        // (the reprice question after a total typed by hand): that box is not
        // left, so it does not price the job over the typed total.
        {
            // The dialog lives in its own block, so that it is destroyed at the closing brace.
            // From there on no modal window is active and leaving a box prices the job again.
            QDialog question(w);
            question.setModal(true);
            question.show();
            // Makes sure the precondition holds. If Qt did not regard the question as the active
            // modal window, the checks that follow would say nothing about focus taken by a
            // question.
            QCOMPARE(QApplication::activeModalWidget(), &question);
            type(*w, "MUSTERIGENELTOPLAM", QStringLiteral("200"));
            type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("0"));
            // The text is still "200" and not "200,00": with the question in front, the box counts
            // as not left, so neither the pricing nor the formatting has touched it, although the
            // unit price has been set to 0.
            QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("200"));
        }
        // With the question gone, leaving the unit price box counts again and the job is priced
        // from its parts, which replaces the 200 typed by hand with 147,50.
        type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("50"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("147,50"));
        // "Fatura Bilgileri" shows the rate beside each amount: "Kdv % -Tutarı" holds the job's one
        // VAT rate, and a rate typed there prices the job as on "Genel Bilgiler".
        QStringList invoiceLabels;
        for (auto* l : w->pnl_fatura->findChildren<QLabel*>()) invoiceLabels << l->text();
        QVERIFY(invoiceLabels.contains(QStringLiteral("Kdv % -Tutarı")));
        QVERIFY(invoiceLabels.contains(QStringLiteral("Stopaj % -Tutarı")));
        QCOMPARE(w->edt_kdvorani2->text(), shown(*w, "KDVORANI"));
        w->edt_kdvorani2->clear();
        // Typed key by key, because QLineEdit reports key input through textEdited and setText()
        // does not. A box that mirrors another one may depend on that signal, so here the input
        // goes the way a user's would.
        QTest::keyClicks(w->edt_kdvorani2, QStringLiteral("20"));
        emit w->edt_kdvorani2->editingFinished();
        QCOMPARE(shown(*w, "KDVORANI"), QStringLiteral("20,00"));
        // At 20 % the VAT is 125 × 0.20 = 25,00 and the total 150,00. The rate is held once for
        // the job: typed on the invoice page, it must arrive in KDVORANI on the first page and in
        // the amounts.
        QCOMPARE(shown(*w, "MUSTERIKDVTUTARI"), QStringLiteral("25,00"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("150,00"));
        // Now the other way round: the rate typed on the first page must appear in the invoice
        // page's box, in its two-decimal form. It also puts the job back to 147,50 for the save
        // that follows.
        type(*w, "KDVORANI", QStringLiteral("18"));
        QCOMPARE(w->edt_kdvorani2->text(), QStringLiteral("18,00"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("147,50"));
        // Emptied so that the next comparison covers the whole list: saving asks its one question
        // and says nothing more.
        p.messages.shown.clear();
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Tercume Bilgilerini Kaydetmek İstiyormusunuz ? ")});
        QVERIFY(w->isRecordLocked());
        // The list is read again after a save and must stand on the job just saved, locked, and
        // not on the first or last row by chance.
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);
        QCOMPARE(p.jobs(), QStringList{QStringLiteral("%1|%1|C1|147.50|2500.00|BEKLEMEDE").arg(key)});
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QStringList posted = p.ledger();
        QCOMPARE(posted.size(), 1);
        // Only the end of the row is compared, as its own ledger key is not known beforehand. The
        // posting carries the job twice, as document number and as document key ("7" and "7.00"
        // for job 7), and today's date.
        QVERIFY2(posted.first().endsWith(QStringLiteral("|C1|147.50|0.00|TL|%1|%1.00|TRCM|%2").arg(key).arg(today)),
                 qPrintable(posted.first()));
        // The helper answers with an empty text when the figures cached for the account agree with
        // its ledger. It is asked again after a changed save, since a posting that is replaced
        // must be taken back from the cache as well.
        QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("C1")), QString());
        QVERIFY(w->lbl_toplam->text().startsWith(QStringLiteral("Kayıt Sayısı: 1     M.TUTARI: 147,50")));
        // The list reopened after the save keeps the office's order of columns.
        QCOMPARE(w->grid->horizontalHeader()->logicalIndex(1), w->dataset().fieldIndex(QStringLiteral("DOSYANO")));

        // "Ara" > "Terüme Kayıt Bul" (Ctrl+F) finds a job while the window is
        // locked; it and its button are out of reach while a job is open.
        QCOMPARE(w->lbl_kilit->toolTip(),
                 QStringLiteral("Kilitli Tercümede  Değişiklik Yapmak İiçin Değiştir'e Basınız."));
        // Looked up by the texts of the menu, as a user finds it. The pointer stays null when the
        // menu or the entry is missing, and the check after the loop stops the walk before it is
        // used.
        QAction* find = nullptr;
        for (QAction* menu : w->menuBar->actions())
            if (menu->text() == QStringLiteral("Ara") && menu->menu())
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == QStringLiteral("Terüme Kayıt Bul")) find = a;
        QVERIFY(find);
        QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(find->isEnabled() && w->btn_bul->isEnabled());
        QStringList searched;
        // Replaces the job picker with one that hands back the key of the saved job. The recorded
        // column counts the calls, so the command must open the picker exactly once per trigger.
        w->pickJob = [&](const QString& column) {
            searched << column;
            return std::optional<qint64>(key);
        };
        find->trigger();
        QCOMPARE(searched.size(), 1);
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);

        // "Değiştir" writes nothing; "İptal" leaves the job and its rows as they were.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!find->isEnabled() && !w->btn_bul->isEnabled());
        // A total typed by hand asks whether the unit price follows it: 295 with
        // VAT is 250 net, 100 per thousand of the 2500 characters.
        const QString price = shown(*w, "MUSTERIBIRIMFIYAT");
        // The three rounds work on the same open job, so their order matters. Answered no, 295
        // leaves the price alone; answered yes, it becomes 295 / 1.18 / 2.5 = 100; answered yes at
        // 147,50, it comes back to 147.50 / 1.18 / 2.5 = 50. The last round thus restores the
        // price that the steps after the loop count on.
        for (const auto& [answer, total, expected] :
             {std::tuple{false, "295", price}, std::tuple{true, "295", QStringLiteral("100,00")},
              std::tuple{true, "147,50", price}}) {
            p.messages.shown.clear();
            p.messages.answers = {answer};
            type(*w, "MUSTERIGENELTOPLAM", QString::fromLatin1(total));
            QCOMPARE(p.messages.shown, QStringList{translation::TranslationInvoicing::kRepriceQuestion});
            QCOMPARE(shown(*w, "MUSTERIBIRIMFIYAT"), expected);
        }
        type(*w, "KARAKTERSAYISI", QStringLiteral("3000"));
        // While a job is open for change, nothing reaches the ledger. The rows are compared
        // including their own keys, so even a posting that was deleted and written again with the
        // same amount would be noticed.
        QCOMPARE(p.ledger(), posted);
        QVERIFY(w->btn_iptalClick());
        QVERIFY(find->isEnabled() && w->btn_bul->isEnabled());
        QCOMPARE(shown(*w, "KARAKTERSAYISI"), QStringLiteral("2500"));
        QCOMPARE(p.ledger(), posted);
        // Field 3 of the job's text is the stored total. It is read from the database, because the
        // boxes alone could look right after a cancel that had written something.
        QCOMPARE(p.jobs().first().section(QLatin1Char('|'), 3, 3), QStringLiteral("147.50"));

        // The second press of "Değiştir" saves what was changed, without asking.
        QVERIFY(w->btn_degistirClick());
        type(*w, "KARAKTERSAYISI", QStringLiteral("3000"));
        p.messages.shown.clear();
        // The first press of this button opens the job and the second one saves it: 3000
        // characters at 50 a thousand are 150, with 27 VAT 177. The button asks nothing, whereas
        // "Kaydet" does.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        QVERIFY(!p.messages.shown.contains(QStringLiteral("Bu Tercume Bilgilerini Kaydetmek İstiyormusunuz ? ")));
        QCOMPARE(p.jobs(), QStringList{QStringLiteral("%1|%1|C1|177.00|3000.00|BEKLEMEDE").arg(key)});
        const QStringList changed = p.ledger();
        // Still one row: saving a changed job replaces its posting. A second row would charge the
        // customer 147.50 and 177.00 for the same job.
        QCOMPARE(changed.size(), 1);
        QVERIFY(changed.first().contains(QStringLiteral("|C1|177.00|0.00|TL|")));
        QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("C1")), QString());

        // The copy: a new job with a file number of its own; its save leaves the source's row alone.
        QVERIFY(w->KopyasiniOlusturClick());
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz"));
        QVERIFY(w->isNewRecord());
        // The copy has a key from the moment it is made, before anything is stored, and its file
        // number follows that key instead of repeating the source's.
        const qint64 copyKey = w->shownJob().key;
        QCOMPARE(shown(*w, "DOSYANO"), QString::number(copyKey));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("177,00"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("1000"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        // The source's ledger row must be the same text as before, key included. The copy's
        // posting is added beside it, which gives two rows and two jobs.
        QCOMPARE(p.ledger().first(), changed.first());
        QCOMPARE(p.ledger().size(), 2);
        QCOMPARE(p.jobs().size(), 2);

        // "C.H": the customer's ledger.
        QVERIFY(w->CariHareketClick());
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    // Checked outside the shower: two windows, in the order they were opened. Had the walk stopped
    // at a failed check, the ledger would be missing from the list.
    QCOMPARE(opened, (QStringList{"nor::translation::Tfrm_tercume", "nor::accounts::Tfrm_cari_hareket"}));
}

void TestTranslationWindow::theCommandsAskTheirRights_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("refused");  ///< the right taken away
    QTest::addColumn<bool>("locked");  ///< the job's KILIT is "E"
    QTest::addColumn<QString>("message");
    using R = shell::Right;
    QTest::newRow("new without YENIKAYIT")
        << "Yeni" << int(R::YENIKAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)";
    QTest::newRow("copy without YENIKAYIT")
        << "Kopya" << int(R::YENIKAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)";
    QTest::newRow("change without DEGISTIRME")
        << "Değiştir" << int(R::DEGISTIRME) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Değiştirme)";
    QTest::newRow("change of a locked job without TAMYETKI")
        << "Değiştir" << int(R::TAMYETKI) << true
        << "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.";
    // "Değiştir2" is a name used in this table alone. It matches none of the commands the test
    // knows and so falls into its last branch, which presses "Değiştir" twice: the first press is
    // allowed, and the second, the save, is refused.
    QTest::newRow("second press of Değiştir without KAYIT")
        << "Değiştir2" << int(R::KAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Kayıt)";
}

void TestTranslationWindow::theCommandsAskTheirRights()
{
    QFETCH(QString, command);
    QFETCH(int, refused);
    QFETCH(bool, locked);
    QFETCH(QString, message);
    Program p;
    // Inserted straight into the table and not through TranslationJobs, so the lock can be set as
    // the row of the test wants it. The window finds this job as the single one in its list.
    const qint64 key =
        test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("DOSYANO"), QStringLiteral("D1")},
                         {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("KILIT"), locked ? QStringLiteral("E") : QStringLiteral("H")}});
    // Everything is granted except the one right under test. The refusal can then come from that
    // right alone, and each message has to name it.
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({static_cast<shell::Right>(refused)}));
    const QStringList before = p.jobs();
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);
        bool done = true;
        if (command == QLatin1String("Yeni"))
            done = w->btn_yeniClick();
        else if (command == QLatin1String("Kopya"))
            done = w->KopyasiniOlusturClick();
        else if (command == QStringLiteral("Değiştir"))
            done = w->btn_degistirClick();
        else {
            // The job opens, because the right to change is there; what is missing is the right to
            // store. After the refused second press the job must still be open, or the user would
            // lose what he typed.
            QVERIFY(w->btn_degistirClick());
            done = w->btn_degistirClick();
            QVERIFY(!w->isRecordLocked());
        }
        QVERIFY(!done);
        QCOMPARE(p.messages.last(), message);
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    // Whatever was refused, the stored jobs read as before: no new row, no copy and no changed
    // value.
    QCOMPARE(p.jobs(), before);
}

void TestTranslationWindow::aLedgerRowOpensTheJobOrWorkOrderItCameFrom()
{
    Program p;
    for (const char* module : {"tercume", "isemri", "cari hareket rapor"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // A saved job and a saved work order, each charging C1; other jobs and work orders beside them.
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    qint64 job = 0;
    // Of the three jobs just the middle one has an amount. If the window opened from the ledger
    // showed its first or last job instead of the one named by the row, the key would be another
    // and the test would fail.
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = jobs.newJob(jobs.nextKey());
        r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MPARABIRIMI"), QStringLiteral("T"));
        r.set(QStringLiteral("MUSTERIGENELTOPLAM"), i == 1 ? 300.0 : 0.0);
        const shell::RecordOutcome saved = jobs.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) job = saved.key;
    }
    translation::WorkOrders orders(p.db, p.session.ctx, shell::Rights::full());
    // The same arrangement for work orders: three stored, the middle one with 250. MUSTERICH is
    // set to "E" by hand here, while the jobs above keep what newJob() put there.
    qint64 workOrder = 0;
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = orders.newWorkOrder({}, orders.nextKey());
        r.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
        r.set(QStringLiteral("TOPLAMTUTAR"), i == 1 ? 250.0 : 0.0);
        const shell::RecordOutcome saved = orders.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) workOrder = saved.key;
    }
    QStringList opened;
    // One shower for three kinds of window. The report's walk double-clicks two rows; each double
    // click opens a window that comes back here nested, writes down the record it stands on and is
    // closed, so the order of opened is the order of the clicks.
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* report = qobject_cast<accounts::Tfrm_carihareketrapor*>(&dialog)) {
            Dataset& rows = report->qry_cari_hareket();
            // The rows are all brought in before the search, so that locate() does not depend on
            // how much of the ledger the report has read so far.
            rows.fetchAll();
            for (const char* kind : {"TRCM", "İSPRG"}) {
                // The kinds are kept as UTF-8 text because of the Turkish capital İ; read as
                // Latin-1, "İSPRG" would be other characters and match no row.
                QVERIFY(rows.locate(QStringLiteral("EVRAKCINSI"), QString::fromUtf8(kind)));
                report->gridDblClick();
            }
        } else if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            opened << QStringLiteral("job %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        } else if (auto* w = qobject_cast<translation::Tfrm_isprogrami*>(&dialog)) {
            opened << QStringLiteral("work order %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        }
        dialog.close();
    });
    accounts::MovementReportsRequest request;
    // The report fills its list while opening. Without this the shower would have to press the
    // list button first, as there would be no rows to search.
    request.listAtOnce = true;
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{QStringLiteral("job %1").arg(job), QStringLiteral("work order %1").arg(workOrder)}));
}

namespace {

// Does what type() does for a box the caller has already looked up. A null box or another kind of
// widget is passed over without a failure, so a wrong column shows up later, in the stored card.
void typeInto(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        c->setCurrentText(text);
    }
}

/// A translator card of the company stored by the rules: number, name, languages and fees.
qint64 storeTranslator(Program& p, const char* number, const char* language, double fee)
{
    translation::TranslatorCards cards(p.db, p.session.ctx, shell::Rights::full());
    columns::RecordValues card = cards.newCard(cards.nextKey());
    card.set(QStringLiteral("TERCUMENNO"), QString::fromLatin1(number));
    card.set(QStringLiteral("TERCUMENADI"), QStringLiteral("Tercüman ") + QString::fromLatin1(number));
    // The translator's number doubles as the code of his account, so "T1" is found both as a card
    // and as CARIKOD in the ledger.
    card.set(QStringLiteral("CARIKOD"), QString::fromLatin1(number));
    // The language asked for is stored second, behind English at 5. A fee taken blindly from the
    // first place would be 5 and not the fee given by the caller, so tests notice when the
    // language is not looked up.
    card.set(QStringLiteral("BILDIGIDIL1"), QStringLiteral("İNGİLİZCE"));
    card.set(QStringLiteral("BILDIGIDILUCRETI1"), 5.0);
    card.set(QStringLiteral("BILDIGIDIL2"), QString::fromUtf8(language));
    card.set(QStringLiteral("BILDIGIDILUCRETI2"), fee);
    return cards.save(card, true, true).key;
}

}  // namespace

void TestTranslationWindow::theTranslatorCardsOpenFromTheMenuAndTheTranslationWindow()
{
    Program p;
    QStringList seen;
    // The class is written down before the button is pressed, so in the list the translation
    // window stands ahead of the translator cards opened from it. The cards come through the same
    // shower and are closed at once.
    p.opener.setShower([&](QDialog& w) {
        seen << QString::fromLatin1(w.metaObject()->className());
        if (auto* job = qobject_cast<Tfrm_tercume*>(&w)) {
            job->show();
            QVERIFY(job->btn_tercumanlar->isEnabled());
            job->btn_tercumanlar->click();
        }
        w.close();
    });
    const QString command = QStringLiteral("[Sektörel]/Tercümanlar");
    // Without a rights row for the translator cards the menu command is refused with the module's
    // name. The refusal adds nothing to seen, which is why the list at the end has three entries
    // for four attempts.
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:tercumanlar)"));
    test::grantRights(p.db, QStringLiteral("tercumanlar"), shell::Rights::full());
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, (QStringList{"nor::translation::Tfrm_tercumanlar", "nor::translation::Tfrm_tercume",
                                "nor::translation::Tfrm_tercumanlar"}));
}

void TestTranslationWindow::aTranslatorIsEnteredWithHisAccountCardAndHisFigures()
{
    Program p;
    for (const char* module : {"tercumanlar", "cari", "cari hareket", "personel", "ekbilgi"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    QStringList opened;
    bool walked = false;
    // The card window is walked through once; the four windows it opens towards the end come back
    // nested and are merely noted and closed. Of their class names the part behind the last "::"
    // is kept.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<translation::Tfrm_tercumanlar*>(&dialog);
        if (!w) {
            opened << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            dialog.close();
            return;
        }
        w->show();
        // The password is neither listed nor shown.
        QCOMPARE(w->dataset().fieldIndex(QStringLiteral("SIFRE")), -1);
        QVERIFY(!w->editor(QStringLiteral("SIFRE")));

        QVERIFY(w->btn_yeniClick());
        // The box that opens an account card along with the translator belongs to a new card. It
        // is visible now and must be gone after the save, since the card then exists.
        QVERIFY(w->chk_cariac->isVisible());
        typeInto(w->editor(QStringLiteral("TERCUMENNO")), QStringLiteral("T5"));
        typeInto(w->editor(QStringLiteral("TERCUMENADI")), QStringLiteral("Ayşe Dil"));
        typeInto(w->editor(QStringLiteral("ANADILI")), QStringLiteral("TÜRKÇE"));
        typeInto(w->editor(QStringLiteral("BILDIGIDIL1")), QStringLiteral("ALMANCA"));
        typeInto(w->editor(QStringLiteral("BILDIGIDILUCRETI1")), QStringLiteral("12,5"));
        // With the box ticked, saving also creates the account: its code is the translator's
        // number T5, its name his name, and its kind TERCÜMAN. The card keeps the same code in
        // CARIKOD.
        w->chk_cariac->setChecked(true);
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(!w->chk_cariac->isVisible());
        QCOMPARE(w->lbl_durum->text(), QStringLiteral("TERCÜMAN KART BAŞARIYLA KAYDEDİLDİ."));
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select carikod, firma_adi, kayitturu from firmalar where carikod = "
                                               "'T5'")),
                 QStringList{QStringLiteral("T5|Ayşe Dil|TERCÜMAN")});
        QCOMPARE(w->shownCard().text(QStringLiteral("CARIKOD")), QStringLiteral("T5"));
        // Built by the save from the mother tongue and the languages known, with a space between
        // them; no box was filled with this text by the test.
        QCOMPARE(w->shownCard().text(QStringLiteral("BILDIGITUMDILLER")), QStringLiteral("TÜRKÇE ALMANCA"));
        QCOMPARE(w->lbl_sira->text(), QStringLiteral("1 / 1"));

        // A value chosen while the card is locked is dropped; each box asks its own column.
        QStringList asked;
        // Hands back the same value for whatever column is asked and keeps a record of the
        // columns. That record shows both that a button asks for its own column and how often the
        // picker was opened.
        w->pickValue = [&](const QString& column) {
            asked << column;
            return std::optional<QString>(QStringLiteral("ALMANYA"));
        };
        // On a locked card the picker still opens, but its value is not taken over. That is why
        // ULKE appears twice in asked: once dropped here and once accepted after "Değiştir".
        QVERIFY(!w->valuePicked(QStringLiteral("ULKE")));
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->valuePicked(QStringLiteral("ULKE")));
        QVERIFY(w->valuePicked(QStringLiteral("OZELKOD2")));
        QCOMPARE(asked, (QStringList{"ULKE", "ULKE", "OZELKOD2"}));
        QVERIFY(w->btn_degistirClick());  // the second press saves
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select ulke, ozelkod2 from tercumanlar")),
                 QStringList{QStringLiteral("ALMANYA|ALMANYA")});

        // A credit of 12.5 on his account: "Alacak", kept as −12.5 and "A".
        test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("T5")},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("BORC"), 0.0},
                         {QStringLiteral("ALACAK"), 12.5}});
        // The figures on the card are a stored copy of what the ledger says. They change when this
        // command works them out, not when a ledger row is inserted.
        QVERIFY(w->BakiyesiniGuncelleClick());
        QVERIFY2(w->lbl_hesap->text().contains(QStringLiteral("Bakiye: 12,50    Alacak")),
                 qPrintable(w->lbl_hesap->text()));
        // The balance is paid minus earned: 0 − 12.5 = −12.50, stored with its sign and the letter
        // "A". The line on the panel above shows the same figure without a sign and names the side
        // in a word.
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select kalanbakiye, bakiyedurumu from tercumanlar"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("-12.50|A")});
        // The seven boxes of "Hesap Bilgileri" show the figures, not only the panel's line.
        const auto shown = [&](const char* column) {
            auto* e = qobject_cast<QLineEdit*>(w->editor(QString::fromLatin1(column)));
            return e ? e->text() : QStringLiteral("?");
        };
        // What he was paid comes from the debit side, 0,00, and what he earned from the credit
        // side, 12,50. The two counts stay at 0,00, because the ledger row was inserted without a
        // job behind it.
        QCOMPARE((QStringList{shown("YAPILANODEMETUTARI"), shown("ALDIGIISTUTARI"), shown("KALANBAKIYE"),
                              shown("BAKIYEDURUMU"), shown("ALDIGIISADETI"), shown("YAPTIGITOPLAMKAREKTER")}),
                 (QStringList{"0,00", "12,50", "-12,50", "A", "0,00", "0,00"}));

        // The account's ledger, the extra information, the files and the mail form.
        QVERIFY(w->CariHareketClick());
        QVERIFY(w->EkBilgilerClick());
        QVERIFY(w->DosyaYonetimiClick());
        QVERIFY(w->MailGonderClick());
        // Set after the last command. The four windows are checked outside the shower, and this
        // flag tells a walk that stopped half way from one that opened too little.
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercümanlar")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(opened, (QStringList{"Tfrm_cari_hareket", "Tfrm_ekbilgiler", "Tfrm_dosyayonetimi", "Tfrm_mailgonder"}));
}

void TestTranslationWindow::theTranslatorsStatementPrintsHisOwnRowsUnderTheLedgersRights_data()
{
    // The right is passed as a number so that −1 can mean that nothing is taken away. The expected
    // outcome stands beside it: the statement is printed only when both special rights are there.
    QTest::addColumn<int>("refused");  ///< the right taken away; -1: none
    QTest::addColumn<bool>("printed");
    QTest::newRow("both special rights") << -1 << true;
    QTest::newRow("without OZELYETKI1") << int(shell::Right::OZELYETKI1) << false;
    QTest::newRow("without OZELYETKI2") << int(shell::Right::OZELYETKI2) << false;
}

void TestTranslationWindow::theTranslatorsStatementPrintsHisOwnRowsUnderTheLedgersRights()
{
    QFETCH(int, refused);
    QFETCH(bool, printed);
    Program p;
    test::grantRights(p.db, QStringLiteral("tercumanlar"), shell::Rights::full());
    // The right is taken from the module "cari" and not from the translator cards, which stay
    // fully open. The button can therefore be pressed in all three cases, and it is the statement
    // that is refused.
    test::grantRights(p.db, QStringLiteral("cari"),
                      refused < 0 ? shell::Rights::full() : test::rightsWithout({static_cast<shell::Right>(refused)}));
    QVERIFY(storeTranslator(p, "T1", "ALMANCA", 12) > 0);
    // The layout is taken from the shipped set and put into the program folder, where the print
    // looks for it. Without the copy the allowed case would have nothing to print with.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QStringLiteral("rp_cariextresi2.frf")),
                        QDir(p.folder.path()).filePath(QStringLiteral("rp_cariextresi2.frf"))));
    // A payment of 12.5 to him; the same code in another company and another account's row stay out.
    for (const auto& [company, code, borc, alacak] :
         {std::tuple{kCompany, "T1", 12.5, 0.0}, std::tuple{QStringLiteral("02"), "T1", 777.0, 0.0},
          std::tuple{kCompany, "C1", 999.0, 0.0}})
        test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("CARIKOD"), QString::fromLatin1(code)},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak}});
    // The texts of the last printed page set, filled by the preview hook. If the statement is
    // refused the hook is not called and the list stays empty, which is what the refused rows
    // check.
    QStringList texts;
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<translation::Tfrm_tercumanlar*>(&dialog);
        QVERIFY(w);
        w->show();
        // Catches the print in place of a preview window and keeps the texts of the finished
        // report, so the content can be searched without a printer or a screen.
        w->previewPrint = [&](shell::LayoutPrint& print) { texts = test::printedTexts(print.report); };
        // The footer's side is the one the card caches.
        QVERIFY(w->BakiyesiniGuncelleClick());
        // The 12.5 paid to him makes his account a debit one, "B". The printed footer later reads
        // "Borc", so the card's stored side and the statement must agree.
        QCOMPARE(w->shownCard().text(QStringLiteral("BAKIYEDURUMU")), QStringLiteral("B"));
        const int shown = p.messages.shown.size();
        // The statement is asked for twice, once through the button, which shows that the button
        // is connected, and once directly, because a click gives no result to compare.
        w->btn_ekstre->click();
        QCOMPARE(w->CariEkstreYazdirClick(), printed);
        // Refused without a word, as the ledger is.
        QCOMPARE(p.messages.shown.size(), shown);
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercümanlar")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    if (!printed) {
        QVERIFY(texts.isEmpty());
        return;
    }
    QVERIFY2(texts.contains(QStringLiteral("12,50")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Borc")));
    // 777 belongs to the same code in another company and 999 to another account. Neither figure
    // can arise from his single row of 12.5, so finding one would mean that the filter let a
    // foreign row in.
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("777")));
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("999")));
}

void TestTranslationWindow::theTranslatorPickerListsTheLanguageAndHandsTheMarkedFee()
{
    Program p;
    // T1 knows German at 12 and T2 French at 9; both also have English at 5 in first place. A
    // picker opened for German may list just the first.
    storeTranslator(p, "T1", "ALMANCA", 12);
    storeTranslator(p, "T2", "FRANSIZCA", 9);
    translation::Tfrm_tercuman_ara picker(p.session, p.messages, QStringLiteral("ALMANCA"));
    // Called directly because the picker is not shown here. It is this step that runs the first
    // query, so rowCount() is read after it.
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 1);
    QCOMPARE(picker.list().value(QStringLiteral("TERCUMENNO")).toString(), QStringLiteral("T1"));
    QVERIFY(!picker.markedFee());
    // Fees are counted from 1 while the array of boxes starts at 0: marking fee 2 turns fees[1]
    // red and hands back 12.0, the German fee, and leaves fees[0] without a style.
    picker.markFee(2);
    QCOMPARE(picker.markedFee(), std::optional<double>(12.0));
    QVERIFY(picker.fees[1]->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(picker.fees[0]->styleSheet().isEmpty());
    // A typed search lists translators of every language.
    picker.edt_araChange(QStringLiteral("T"));
    QCOMPARE(picker.list().rowCount(), 2);
    QCOMPARE(picker.list().fieldIndex(QStringLiteral("SIFRE")) >= 0 && picker.isColumnShown(QStringLiteral("SIFRE")),
             false);
}

void TestTranslationWindow::theJobPickerListsTheUsersOwnJobs()
{
    Program p;
    for (const char* user : {"ali", "veli", "ali"})
        test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("KULLANICI"), QString::fromLatin1(user)},
                         {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("MÜŞTERİ")}});
    // Two of the three jobs are ali's. With "H" he sees all three and with "E" his own two. A
    // picker is built anew in each round, after the rights have been stored, so that it starts
    // from them.
    for (const auto& [own, rows] : {std::pair{"H", 3}, std::pair{"E", 2}}) {
        test::grantRights(p.db, QStringLiteral("tercume"),
                          test::fullWith(shell::Right::KENDIKAYDINIGOR, QString::fromLatin1(own)));
        shell::PickerWindow picker(p.session, p.messages, translation::translationJobPickerDefinition());
        picker.FormShow();
        QCOMPARE(picker.list().rowCount(), rows);
        QVERIFY(picker.isColumnShown(QStringLiteral("MUSTERICARIUNVAN")));
        // The search text matches the customer of all three jobs, so the count shows that a search
        // stays within the user's own jobs and does not widen the list to those of veli.
        picker.edt_araChange(QStringLiteral("MÜŞ"));
        QCOMPARE(picker.list().rowCount(), rows);
    }
}

void TestTranslationWindow::theJobPickerHidesTheCustomerFromWhoMayNotSeeHim()
{
    // Checks the definition alone, without a window or a database: rights decide which columns the
    // picker has at all. A column left out here is neither queried for display nor offered to the
    // user.
    const shell::PickerDefinition hidden =
        translation::translationJobPickerDefinition(test::fullWith(shell::Right::CARIBILGIGOR, QStringLiteral("H")));
    QVERIFY(!hidden.column(QStringLiteral("MUSTERICARIUNVAN")));
    // The customer's name must also leave the searched columns. Otherwise typing a name would
    // still tell, by the rows that remain, which jobs are his.
    QVERIFY(!hidden.searchColumns.contains(QStringLiteral("MUSTERICARIUNVAN")));
    QVERIFY(hidden.column(QStringLiteral("MUSTERIGENELTOPLAM")));
    // The opposite case: without the right to amounts the customer's name stays, while his total,
    // the VAT and the representative go. The two rights are independent of each other.
    const shell::PickerDefinition noAmounts =
        translation::translationJobPickerDefinition(test::fullWith(shell::Right::CARITUTARGOR, QStringLiteral("H")));
    QVERIFY(noAmounts.column(QStringLiteral("MUSTERICARIUNVAN")));
    QVERIFY(!noAmounts.column(QStringLiteral("MUSTERIGENELTOPLAM")));
    QVERIFY(!noAmounts.column(QStringLiteral("MUSTERIKDVTUTARI")));
    QVERIFY(!noAmounts.column(QStringLiteral("MUSTERITEMSILCISI")));
    QVERIFY(!hidden.column(QStringLiteral("MUSTERIVDAIRESI")));
    QVERIFY(!hidden.column(QStringLiteral("MUSTERIYETKILISI")));
}

void TestTranslationWindow::bothPickersShowEveryColumnOfTheirTable()
{
    Program p;
    // The company is the login's, the translator's password never shown.
    for (const auto& [definition, kept] :
         {std::pair{translation::translatorPickerDefinition(), QStringList{"SIRKETKODU", "SIFRE"}},
          std::pair{translation::translationJobPickerDefinition(), QStringList{"SIRKETKODU"}}}) {
        // The query returns no rows, as 1 = 0 is false, but it does return the fields. The
        // expected columns thus come from the database itself, and a column added to the table
        // fails this test until the picker knows it.
        Query q(p.db, p.db.defaultTransaction());
        q.prepare(QStringLiteral("select * from ") + definition.table + QStringLiteral(" where 1 = 0"));
        q.execute();
        QStringList table, shown;
        for (int i = 0; i < q.fieldCount(); ++i)
            if (!kept.contains(q.field(i).name)) table << q.field(i).name;
        for (const shell::PickerColumn& c : definition.columns) shown << c.field;
        // A set drops duplicates, so the sizes agree only when no field is listed twice. The
        // comparison of the sorted lists below would fail as well, but with a less obvious
        // message.
        QCOMPARE(shown.size(), QSet<QString>(shown.begin(), shown.end()).size());
        table.sort();
        shown.sort();
        // Both lists are sorted first, because the order of a picker's columns is its own affair.
        // What has to agree is the set of names, less those deliberately kept back.
        QCOMPARE(shown, table);
    }
    // The job picker's headings in their order, the job's other columns after them.
    QStringList captions;
    for (const shell::PickerColumn& c : translation::translationJobPickerDefinition().columns) captions << c.caption;
    // Looks at the 16th to the 30th heading. Here the order does count, and adding a column before
    // this stretch would shift all of them.
    QCOMPARE(captions.mid(15, 15),
             (QStringList{"TERCUMEGRUBU", "GENELACIKLAMA", "ACIKLAMA", "A.SAATI", "T.SAATI", "SURE", "M.CARIKOD",
                          "MUSTERI ADRES", "M.VDAIRESI", "M.VERGINO", "MUSTERI TEL", "M.YETKILISI", "MUSTERI TUTAR",
                          "M.KDV TUTARI", "M.TEMSILCISI"}));
}

void TestTranslationWindow::everyListedJobIsPostedAnew()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    // Two jobs with different amounts, so that a command which posted one of them twice and the
    // other not at all would not yield the same rows.
    for (const double total : {300.0, 120.5}) {
        columns::RecordValues r = jobs.newJob(jobs.nextKey());
        r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MPARABIRIMI"), QStringLiteral("T"));
        r.set(QStringLiteral("MUSTERIGENELTOPLAM"), total);
        QVERIFY(jobs.save(r, true).done());
    }
    // The ledger's rows but their own keys, which a new posting gives anew, in any order.
    const auto rows = [&p] {
        QStringList out;
        for (const QString& row : p.ledger()) out << row.section(QLatin1Char('|'), 1);
        out.sort();
        return out;
    };
    const QStringList posted = rows();
    QCOMPARE(posted.size(), 2);
    // The rows lost: the command writes them again, each job once, without asking.
    Query::exec(p.db, p.tr, QStringLiteral("delete from cari_hareket"));
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        // Remembered so that the check after the command can tell whether working through the
        // whole list moved the user away from the job he was on.
        const int current = w->dataset().currentRow();
        p.messages.shown.clear();
        // Run twice on purpose: the first run restores the deleted rows, and the second finds them
        // there and must replace them. Were rows added instead, the comparison after the walk
        // would find four and not two.
        for (int run = 0; run < 2; ++run)
            for (QAction* a : w->Diger1->actions())
                if (a->text() == QStringLiteral("Tüm Bilgileri Yeniden İşle")) a->trigger();
        QCOMPARE(p.messages.shown,
                 (QStringList{translation::TranslationJobs::kReposted, translation::TranslationJobs::kReposted}));
        QCOMPARE(w->dataset().currentRow(), current);
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The rows are compared without their own keys and sorted, so what counts is what was posted.
    // The balance cached for C1 is checked too, since it has to follow the rows that were written
    // again.
    QCOMPARE(rows(), posted);
    QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("C1")), QString());
}

void TestTranslationWindow::theShippedTemplatesFillEveryValueOfTheirDocument_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("offer") << int(translation::JobFolders::Document::Offer) << "YEDEK/TEKLIF-M001-3.docx"
                           << "TERCÜME TEKLİFİ";
    QTest::newRow("work order") << int(translation::JobFolders::Document::WorkOrder) << "YEDEK/ISEMRI-M001-3.docx"
                                << "TERCÜME İŞ EMRİ";
}

void TestTranslationWindow::theShippedTemplatesFillEveryValueOfTheirDocument()
{
    QFETCH(int, document);
    QFETCH(QString, file);
    QFETCH(QString, heading);
    using translation::JobFolders;
    const auto kind = static_cast<JobFolders::Document>(document);
    // A folder of its own instead of a Program: making a document needs neither a login nor a
    // database, just the job's values, the folders, the kind and a day.
    QTemporaryDir program;
    columns::RecordValues job;
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("M001")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"CEVIRMENCARIUNVAN", QVariant("Çevirmen Ümit")}, std::pair{"DOSYANO", QVariant("M001-3")},
          std::pair{"ISTANIMI", QVariant("Sözleşme")}, std::pair{"MUSTERIGENELTOPLAM", QVariant(1250.5)},
          std::pair{"CEVIRMENTUTARI", QVariant(400.0)}})
        job.set(QString::fromLatin1(column), value);
    const QDate today(2026, 3, 1);
    // Without the template nothing is written.
    const JobFolders::Outcome missing = JobFolders::makeDocument({}, program.path(), job, kind, today);
    QVERIFY(!missing.done);
    QCOMPARE(missing.message, JobFolders::kNoTemplate);
    // A missing template must be reported before anything is created. With the base folder left
    // empty the document would go to YEDEK in the program folder, and there must be no file there
    // yet.
    QVERIFY(!QFileInfo::exists(QDir(program.path()).filePath(file)));
    JobFolders::writeDefaultTemplates(program.path());
    // Every value the command fills has its place in the shipped template, in the same order.
    DocxTemplate shipped;
    shipped.open(QDir(program.path())
                     .filePath(kind == JobFolders::Document::Offer ? QStringLiteral("YEDEK/teklif.docx")
                                                                   : QStringLiteral("YEDEK/isemri.docx")));
    QStringList expected;
    for (const auto& [placeholder, value] : JobFolders::placeholders(job, kind, today)) expected << placeholder;
    // Compared as lists, so a value without a place in the template and a place without a value
    // both fail, and so does a different order.
    QCOMPARE(shipped.placeholders(), expected);
    const JobFolders::Outcome made = JobFolders::makeDocument({}, program.path(), job, kind, today);
    QVERIFY(made.done);
    QCOMPARE(made.path, QDir(program.path()).filePath(file));
    DocxTemplate filled;
    filled.open(made.path);
    // No placeholder may be left in the finished document; one that remained would be printed as
    // it stands, in front of the customer.
    QVERIFY(filled.placeholders().isEmpty());
    const QString text = filled.plainText();
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), heading);
    QVERIFY2(text.contains(QStringLiteral("Dosya No: M001-3")), qPrintable(text));
    // The text looked for depends on the kind of document: the offer gives the total, 1250.5
    // written as 1.250,50, and the work order names the translator.
    QVERIFY2(text.contains(kind == JobFolders::Document::Offer ? QStringLiteral("Genel Toplam: 1.250,50")
                                                               : QStringLiteral("Çevirmen: Çevirmen Ümit")),
             qPrintable(text));
}

void TestTranslationWindow::aJobGoesToTheTranslatorIsCompletedInvoicedAndPrinted()
{
    Program p;
    for (const char* module : {"tercume", "cari"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    const qint64 translator = storeTranslator(p, "T1", "ALMANCA", 12);
    QVERIFY(translator > 0);
    // The shipped invoice form in the program folder.
    for (const char* layout : {"tercumefatura1.frf", "tercume1.frf"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(layout)),
                            QDir(p.folder.path()).filePath(QString::fromLatin1(layout))));
    // A waiting job of C1 into German, 1000 + 180 VAT.
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    // The total is set on its own and is not the sum of 1000 and 180: the amount in words checked
    // below is made from 1250.5 and has both lira and kuruş. The printed line uses 10000
    // characters at 100 a thousand, which is 1000.
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"CEVRILECEKDIL", QVariant("ALMANCA")},
          std::pair{"ORJINALDIL", QVariant("TÜRKÇE")}, std::pair{"KDVORANI", QVariant(18.0)},
          std::pair{"MUSTERITUTARI", QVariant(1000.0)}, std::pair{"MUSTERIKDVTUTARI", QVariant(180.0)},
          std::pair{"MUSTERIGENELTOPLAM", QVariant(1250.5)}, std::pair{"MUSTERIFIYATTURU", QVariant("KARAKTER")},
          std::pair{"MUSTERIBIRIMFIYAT", QVariant(100.0)}, std::pair{"KARAKTERSAYISI", QVariant(10000.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    QStringList opened;
    QStringList printed;
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        if (!w) {
            opened << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            dialog.close();
            return;
        }
        w->show();
        // Reads the job's state, translator, fee and invoice mark afresh from the database.
        // Comparing this after a command shows what was stored and not what the boxes display.
        const auto stored = [&] {
            return test::rowTexts(p.db, p.tr,
                                  QStringLiteral("select sonuc, cevirmencarikod, cevirmenbirimfiyat, "
                                                 "faturasikesildimi from tercume"),
                                  {}, test::CellText::Days);
        };
        // The picker cancelled: the job stays waiting.
        std::optional<translation::ChosenTranslator> chosen;
        // Answers only when asked for German, the job's target language. If the window passed the
        // source language, the picker would count as cancelled and the job could not be handed
        // over. The reply itself is read through the reference, so it can be set later.
        w->pickTranslator = [&](const QString& language) {
            return language == QStringLiteral("ALMANCA") ? chosen : std::nullopt;
        };
        QVERIFY(!w->IsiTercumanaVerClick());
        QCOMPARE(stored(), QStringList{QStringLiteral("BEKLEMEDE|<null>|0.00|H")});
        // A translator chosen: his fee for German, the job with him.
        translation::TranslatorCards cards(p.db, p.session.ctx, shell::Rights::full());
        // The card is handed over without a marked fee. The window has to find the fee on the card
        // by the job's target language, which gives the 12 stored with German and not the 5 of the
        // first language.
        chosen = translation::ChosenTranslator{*cards.card(translator), std::nullopt};
        QVERIFY(w->IsiTercumanaVerClick());
        QCOMPARE(stored(), QStringList{QStringLiteral("ÇEVİRMENDE|T1|12.00|H")});
        // The translator's account summary; no intermediary: said so.
        QVERIFY(w->accountSummary(QStringLiteral("CEVIRMENCARIKOD")));
        QVERIFY(!w->accountSummary(QStringLiteral("ARACICARIKOD")));
        QCOMPARE(p.messages.last(), QStringLiteral("Aracı Carı Kodu Boş Olamaz.Lütfen Carı Kart Seciniz"));
        QVERIFY(w->DosyaYonetimiClick());
        // The translator's earlier prices for the customer's target language, written only while open.
        QList<shell::DistinctValueRequest> asked;
        w->pickValue = [&](const shell::DistinctValueRequest& r) {
            asked << r;
            return std::optional<QString>(QStringLiteral("11.5"));
        };
        // The job is locked, so the value is dropped, although the picker was opened: asked holds
        // one request by now, with the translator and the language as its two filters.
        QVERIFY(!w->valuePicked(QStringLiteral("CEVIRMENBIRIMFIYAT")));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().filtredeger1 + QLatin1Char('|') + asked.first().filtredeger2,
                 QStringLiteral("T1|ALMANCA"));
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->valuePicked(QStringLiteral("CEVIRMENBIRIMFIYAT")));
        // The picker hands back the value with a decimal point, and the box shows it with a comma
        // and two places. The cancel on the next line throws the price away, so the fee of 12
        // stays stored.
        QCOMPARE(shown(*w, "CEVIRMENBIRIMFIYAT"), QStringLiteral("11,50"));
        QVERIFY(w->btn_iptalClick());
        // Without CARITUTARGOR the invoice page gives way to the first one.
        w->tabs->setCurrentWidget(w->pnl_fatura);
        QCOMPARE(w->tabs->currentWidget(), w->pnl_fatura);
        QVERIFY(w->MusteriIsleriClick());
        // The list is narrowed to the customer's jobs, and he has one. The commands below work on
        // the current row of this list.
        QCOMPARE(w->dataset().rowCount(), 1);
        QVERIFY(w->statusCommand(translation::TranslationStatus::Action::Completed));
        QCOMPARE(stored().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("TAMAMLANDI"));

        // A sales invoice of another account saved under the job's number
        // first: the job's invoice is refused in words and nothing is written.
        const qint64 other =
            test::insertRow(p.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                            {{QStringLiteral("SIRKETKODU"), kCompany},
                             {QStringLiteral("FATURANO"), QString::number(job.key)},
                             {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                             {QStringLiteral("CARIKOD"), QStringLiteral("C2")}});
        p.messages.answers = {true};
        QVERIFY(!w->FaturalastirClick());
        QCOMPARE(p.messages.last(), invoicing::InvoiceNumbers::kNumberInUse);
        // One invoice is counted, the one inserted by hand: the refused run has left no header
        // behind.
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from fatura"), {}).toInt(), 1);
        Query::exec(p.db, p.tr, QStringLiteral("delete from fatura where kayitno = :k"),
                    {{QStringLiteral("k"), other}});
        // The deletion is committed before the job is invoiced again, so the number is free for
        // whichever transaction looks it up.
        p.tr.commitWrites();

        // Invoiced once; a second run is refused.
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        QCOMPARE(p.messages.last(), translation::TranslationInvoicing::kDone);
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from fatura"), {}).toInt(), 1);
        // The job's invoice mark blocks a second run. The count of one above was taken after the
        // first run, and the message tells the user why nothing more happens.
        QVERIFY(!w->FaturalastirClick());
        QCOMPARE(p.messages.last(), translation::TranslationInvoicing::kAlreadyInvoiced);
        QCOMPARE(w->lbl_yazi->text(), QStringLiteral("BinIkiYüzElli TL Elli  Kr"));

        // The invoice form with the total in words.
        w->previewPrint = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QVERIFY2(w->FaturaBasClick(), qPrintable(p.messages.last()));
        // The hook writes into the same list for each print, so the invoice's texts are set aside
        // while the order form is printed and checked, and put back for the checks after the walk.
        const QStringList invoice = printed;
        QVERIFY(w->printForm(QStringLiteral("tercume1.frf")));
        QVERIFY(printed.contains(QStringLiteral("TERCÜME SİPARİŞ FORMU")));
        printed = invoice;
        // A task over the job's customer, from the "Diğer" menu.
        for (QAction* a : w->Diger1->actions())
            if (a->text() == QStringLiteral("Görev Ver")) a->trigger();
        // The customer's SMS and the lock of every job.
        QVERIFY(w->SmsGonderClick());
        QVERIFY(w->TumIsleriKilitleClick());
        // Locking works on the jobs in the table and not on the boxes, so its result is read from
        // the database after the window has closed.
        QCOMPARE(p.messages.last(), translation::TranslationStatus::kAllLocked);
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QVERIFY2(printed.contains(QStringLiteral("BinIkiYüzElli TL Elli  Kr")), qPrintable(printed.join('|')));
    QVERIFY(printed.contains(QStringLiteral("Müşteri A.Ş.")));
    // 10 thousands of characters at 100,00 a thousand: the line adds up to its amount.
    for (const char* cell : {"10", "1000 Karakter", "100,00", "1.000,00"})
        QVERIFY2(printed.contains(QString::fromUtf8(cell)), cell);
    // The totals name the customer's currency.
    QVERIFY2(printed.contains(QStringLiteral("GENEL TOPLAM (TL) :")), qPrintable(printed.join('|')));
    // The windows in the order the walk opened them: the account summary, the files, the task and
    // the SMS. Both prints are missing from the list because the preview hook took them.
    QCOMPARE(opened, (QStringList{"Tfrm_firmabilgisi", "Tfrm_dosyayonetimi", "Tfrm_gorevatama", "Tfrm_smsgonderme"}));
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select kilit from tercume")), QStringList{"E"});
}

// Invoiced while the user was changing it, the job was invoiced as stored
// (his invoice number lost) and its boxes kept showing it not invoiced and
// its customer charged: saving it then charged the customer a second time.
void TestTranslationWindow::aUsdJobIsInvoicedAtItsDaysRateOrRefused_data()
{
    QTest::addColumn<bool>("dayHasRate");
    QTest::addColumn<QStringList>("invoices");  ///< currency and USD rate of the invoices stored
    // With a rate stored for the day, one invoice with currency USD and rate 42.5 is expected.
    // Without one the list is empty, so the refusal must not leave an invoice without a rate or
    // with a made-up one.
    QTest::newRow("the day's rate") << true << QStringList{"USD|42.5"};
    // The login's stand-in 1 was the invoice's USD rate on a day without rates.
    QTest::newRow("a day without rates") << false << QStringList{};
}

void TestTranslationWindow::aUsdJobIsInvoicedAtItsDaysRateOrRefused()
{
    QFETCH(bool, dayHasRate);
    QFETCH(QStringList, invoices);
    Program p;
    // The rate is stored for today, while the job was received on 1 March 2026. The invoice takes
    // the rate of the day it is made, so a rate found for the day of receipt would not do here.
    if (dayHasRate)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), 42.5},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("U")}, std::pair{"KDVORANI", QVariant(20.0)},
          std::pair{"MUSTERITUTARI", QVariant(100.0)}, std::pair{"MUSTERIKDVTUTARI", QVariant(20.0)},
          std::pair{"MUSTERIGENELTOPLAM", QVariant(120.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        p.messages.shown.clear();
        p.messages.answers = {true};
        // Invoicing succeeds exactly when there is a rate. The yes to its question is given in
        // both cases, so the refusal can come just from the missing rate, whose message names the
        // currency and the day.
        QCOMPARE(w->FaturalastirClick(), dayHasRate);
        if (!dayHasRate)
            QCOMPARE(p.messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select dovizparabirimi, usdkuru from fatura")), invoices);
}

void TestTranslationWindow::aJobInvoicedWhileBeingChangedChargedItsCustomerTwice()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"MUSTERICH", QVariant("E")},
          std::pair{"KDVORANI", QVariant(20.0)}, std::pair{"MUSTERITUTARI", QVariant(500.0)},
          std::pair{"MUSTERIKDVTUTARI", QVariant(100.0)}, std::pair{"MUSTERIGENELTOPLAM", QVariant(600.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    const shell::RecordOutcome saved = jobs.save(job, true);
    QVERIFY(saved.done());
    // The customer's ledger rows by kind, document number and debit. Read before and after the
    // walk, it shows whether the invoice's charge took the place of the job's own or was added to
    // it.
    const auto debits = [&] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select evrakcinsi, evrakno, borc from cari_hareket "
                                             "where carikod = 'C1' order by kayitno"));
    };
    QCOMPARE(debits().size(), 1);  // the job's own charge
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        // Typed into the open job and not saved. Invoicing has to take the number from the box,
        // since the stored job does not know it yet.
        type(*w, "FATURANO", QStringLiteral("TRC1"));
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        QCOMPARE(p.messages.last(), translation::TranslationInvoicing::kDone);
        // The boxes of the open job must follow what invoicing stored: invoiced, and no longer
        // charging the customer itself. The save below writes the boxes back, so an old "H" and
        // "E" here would bring back the job's own charge.
        QCOMPARE(shown(*w, "FATURASIKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(shown(*w, "MUSTERICH"), QStringLiteral("H"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The customer owes the invoice once, under the number he typed.
    QCOMPARE(debits(), QStringList{QStringLiteral("FTR|TRC1|600")});
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select faturano from fatura")), QStringList{"TRC1"});
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select faturasikesildimi, musterich from tercume")),
             QStringList{"E|H"});
}

// "İptal" after "Faturalaştır" on a job being changed showed the job as it
// was listed before its invoice: not invoiced and charging its customer,
// which a later change then stored, charging him beside the invoice.
void TestTranslationWindow::cancelAfterInvoicingShowedTheJobUninvoiced()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"MUSTERICH", QVariant("E")},
          std::pair{"KDVORANI", QVariant(20.0)}, std::pair{"MUSTERITUTARI", QVariant(500.0)},
          std::pair{"MUSTERIKDVTUTARI", QVariant(100.0)}, std::pair{"MUSTERIGENELTOPLAM", QVariant(600.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        type(*w, "FATURANO", QStringLiteral("TRC1"));
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        // Cancelling drops what was typed, but the invoice is already stored. The boxes must
        // therefore show the job as it now stands in the database and not the row the list had
        // read before.
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(shown(*w, "FATURASIKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(shown(*w, "FATURANO"), QStringLiteral("TRC1"));
        QCOMPARE(shown(*w, "MUSTERICH"), QStringLiteral("H"));
        // Opens and saves the job without changing anything. The save writes what the boxes hold,
        // so a box left over from before the invoice would be stored at this point and charge the
        // customer again.
        QVERIFY(w->btn_degistirClick());
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select evrakcinsi, evrakno, borc from cari_hareket where carikod = 'C1' "
                                           "order by kayitno")),
             QStringList{QStringLiteral("FTR|TRC1|600")});
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select faturasikesildimi, musterich from tercume")),
             QStringList{"E|H"});
}

void TestTranslationWindow::aTypedTotalIsInvoicedAsNetAndVatThatAddUp_data()
{
    QTest::addColumn<double>("net");  // the job's stored split
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("rate");      // its VAT rate
    QTest::addColumn<QString>("typed");    // the total typed, the unit price not worked anew
    // For the first row, 100 at 18 % is split as 100 / 1.18 = 84.75 net and 15.25 VAT. The VAT is
    // what the rounded net leaves of the total, so the two add up to exactly 100 in the header, in
    // the line and in the debit.
    QTest::addColumn<QString>("invoice");  // header net|VAT|total, line net|VAT|total, the customer's debit
    // The invoice copied the job's 0 + 0 beside the typed 100.
    QTest::newRow("a total typed on a job not priced") << 0.0 << 0.0 << 18.0 << "100"
                                                       << "84.75|15.25|100|84.75|15.25|100|100";
    // The stored 500 + 100 no longer fits the typed total: 1000 / 1.20 = 833.33 net, and the
    // remaining 166.67 is VAT.
    QTest::newRow("a total typed over the priced one") << 500.0 << 100.0 << 20.0 << "1000"
                                                       << "833.33|166.67|1000|833.33|166.67|1000|1000";
    // With a rate of 0 there is nothing to take out: the whole 250.5 is net and the VAT is 0.
    QTest::newRow("a total typed without VAT") << 0.0 << 0.0 << 0.0 << "250,5"
                                               << "250.5|0|250.5|250.5|0|250.5|250.5";
    // Nothing is typed, so the test skips that step and the stored split of 500 + 100 must reach
    // the invoice unchanged.
    QTest::newRow("the priced job as it is") << 500.0 << 100.0 << 20.0 << ""
                                             << "500|100|600|500|100|600|600";
}

void TestTranslationWindow::aTypedTotalIsInvoicedAsNetAndVatThatAddUp()
{
    QFETCH(double, net);
    QFETCH(double, vat);
    QFETCH(double, rate);
    QFETCH(QString, typed);
    QFETCH(QString, invoice);
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"MUSTERIFIYATTURU", QVariant("SAYFA")},
          std::pair{"KDVORANI", QVariant(rate)}, std::pair{"MUSTERITUTARI", QVariant(net)},
          std::pair{"MUSTERIKDVTUTARI", QVariant(vat)}, std::pair{"MUSTERIGENELTOPLAM", QVariant(net + vat)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        // A typed total brings up the question whether the unit price should follow. It is
        // answered with no, so the price stays and the total is all the invoice has to go by. The
        // message is checked so that the no cannot have been spent on another question.
        if (!typed.isEmpty()) {
            // "Birim Fiyat Yeniden Hesaplansın mı ?" answered "Hayır".
            p.messages.shown.clear();
            p.messages.answers = {false};
            type(*w, "MUSTERIGENELTOPLAM", typed);
            QCOMPARE(p.messages.last(), translation::TranslationInvoicing::kRepriceQuestion);
        }
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        QCOMPARE(p.messages.last(), translation::TranslationInvoicing::kDone);
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Header, line and ledger row are joined into one text. A second line or a second charge for
    // the same invoice would multiply the rows, so comparing with a single text also shows that
    // each was written once.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select h.malzemetutari, h.kdvtutari, h.geneltoplam, l.nettutar, "
                                           "l.kdvtutari, l.toplamtutar, c.borc from fatura h "
                                           "join faturahareketi l on l.faturakayitno = h.kayitno "
                                           "join cari_hareket c on c.evrakkayitno = h.kayitno "
                                           "and c.evrakcinsi = 'FTR'")),
             QStringList{invoice});
}

void TestTranslationWindow::aCopyOfAnInvoicedJobIsChargedAsANewJob()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"MUSTERICH", QVariant("E")},
          std::pair{"KDVORANI", QVariant(20.0)}, std::pair{"MUSTERITUTARI", QVariant(500.0)},
          std::pair{"MUSTERIKDVTUTARI", QVariant(100.0)}, std::pair{"MUSTERIGENELTOPLAM", QVariant(600.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        type(*w, "FATURANO", QStringLiteral("TRC1"));
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        p.messages.answers = {true};
        // The invoiced job is saved and locked first, so the copy is taken from a job that is
        // stored with its invoice number and marks.
        QVERIFY(w->btn_kaydetClick());
        // The copy names no invoice, is not invoiced and charges its customer as a new job does.
        QVERIFY(w->KopyasiniOlusturClick());
        QCOMPARE(shown(*w, "FATURANO"), QString());
        QCOMPARE(shown(*w, "FATURASIKESILDIMI"), QStringLiteral("H"));
        QCOMPARE(shown(*w, "MUSTERICH"), QStringLiteral("E"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The source keeps its invoice, E, H and TRC1; the copy has H, E and no number. The copy's
    // number is null in the table and not merely shown as an empty box.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select faturasikesildimi, musterich, faturano from tercume order by "
                                           "kayitno")),
             (QStringList{"E|H|TRC1", "H|E|<null>"}));
    // The customer owes the invoice and the copy's own charge.
    const QStringList debits = test::rowTexts(
        p.db, p.tr, QStringLiteral("select borc from cari_hareket where carikod = 'C1' order by kayitno"));
    // Twice 600, for two different reasons: the first is the source's invoice, the second the
    // copy's own charge as a job not yet invoiced. The charge the source had before its invoice is
    // gone.
    QCOMPARE(debits, (QStringList{"600", "600"}));
}

void TestTranslationWindow::anExistingInvoiceIsLinkedAndTheRecordPagesAskTheirRights()
{
    Program p;
    // All rights but OZELYETKI4, which the evaluation page asks for. Choosing that page must lead
    // back to the first one, while the invoice page, which asks for another right, opens.
    shell::Rights rights = test::fullWith(shell::Right::OZELYETKI4, QStringLiteral("H"));
    test::grantRights(p.db, QStringLiteral("tercume"), rights);
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    job.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
    job.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
    job.set(QStringLiteral("MPARABIRIMI"), QStringLiteral("T"));
    job.set(QStringLiteral("MUSTERIGENELTOPLAM"), 500.0);
    QVERIFY(jobs.save(job, true).done());
    QCOMPARE(p.ledger().size(), 1);  // the job charges its customer
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        w->tabs->setCurrentWidget(w->pnl_degerlendirme);
        QCOMPARE(w->tabs->currentIndex(), 0);
        w->tabs->setCurrentWidget(w->pnl_fatura);
        QCOMPARE(w->tabs->currentWidget(), w->pnl_fatura);
        // Stands in for the invoice picker and hands back the two columns the job takes over, the
        // number and the date. The invoice itself need not exist in the database for this test.
        w->pickInvoice = [] {
            return std::optional<QVariantHash>(
                {{QStringLiteral("FATURANO"), QStringLiteral("F-900")},
                 {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))}});
        };
        // Both lookups are buttons beside their boxes on the invoice page.
        for (QPushButton* b : {w->btn_faturaara, w->btn_stokara})
            QVERIFY(b && b->isVisible() && w->pnl_fatura->isAncestorOf(b));
        // Like every picker button on the entry pages, they work on a job being changed.
        QVERIFY(!w->btn_faturaara->isEnabled());
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->btn_faturaara->isEnabled() && w->btn_stokara->isEnabled());
        w->btn_faturaara->click();
        QCOMPARE(shown(*w, "FATURANO"), QStringLiteral("F-900"));
        QCOMPARE(shown(*w, "FATURATARIHI"), QStringLiteral("04.03.2026"));
        // A pair of code and name. The box checked here shows the code, and the name arrives in
        // STOKADI, which the query after the walk reads.
        w->pickStock = [] { return std::optional<std::pair<QString, QString>>({"HIZ-1", "YEMİNLİ ÇEVİRİ"}); };
        w->btn_stokara->click();
        QCOMPARE(shown(*w, "STOKKODU"), QStringLiteral("HIZ-1"));
        // Saving a job that names an existing invoice also marks it as invoiced and takes its own
        // charge away. Both come from the save, as no box for them was touched.
        QVERIFY(w->btn_degistirClick());  // the second press saves
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select faturano, faturatarihi, faturasikesildimi, musterich, stokkodu, "
                                           "stokadi from tercume"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("F-900|2026-03-04|E|H|HIZ-1|YEMİNLİ ÇEVİRİ")});
    // The posting the job had before is removed and nothing replaces it, as this job is charged
    // through the linked invoice. The invoice was made up by the hook, so it has no row here.
    QCOMPARE(p.ledger(), QStringList{});  // the invoice charges the customer now
}

// "Klasor Oluştur" and "Teklif Dosyasi Oluştur" from the menu of the window:
// with parameters 10 and 12 on, the customer's folder and the job's inside it
// under the base folder, the offer filled from the program folder's template
// into the job's folder; without the right for extra data, nothing.
void TestTranslationWindow::theJobsFoldersAndOfferAreMadeUnderTheBaseFolder()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    // The list counts from 0 and the parameters from 1: parameter 10 stands at index 9 and
    // parameter 12 at index 11. The other 33 stay empty.
    QStringList parameters(35);
    parameters[9] = QStringLiteral("E");
    parameters[11] = QStringLiteral("E");
    test::addWindowParameterRows(p.db, QStringLiteral("tercume"), QStringLiteral("SISTEM"), parameters);
    // The base folder is named from the working folder, which is the
    // temporary folder for this test: the parameter's 50 characters hold it
    // wherever the temporary folder is.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(p.folder.path()));
    // Puts the working folder back even if a check returns early. It is declared after the Program
    // and therefore runs before the temporary folder is deleted, so the process is not left
    // standing in a folder that no longer exists.
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    const QString base = QStringLiteral("T");
    QVERIFY(QDir().mkpath(base));
    // The base folder is the description of row 11.
    Query::exec(p.db, p.tr,
                QStringLiteral("update formparemetreleri set aciklama = :base where kayitno = (select kayitno from "
                               "formparemetreleri where formadi = 'tercume' order by kayitno rows 11 to 11)"),
                {{QStringLiteral("base"), base}});
    // A small template of its own, three paragraphs with four placeholders. The texts expected
    // after the walk depend on these sentences and not on the shipped template.
    test::writeDocx(QDir(p.folder.path()).filePath(QStringLiteral("YEDEK/teklif.docx")),
                    {QStringLiteral("Sayın TXT_FIRMA"), QStringLiteral("Dosya TXT_DOSYANO: TXT_DOSYAADI"),
                     QStringLiteral("Toplam TXT_TOPLAM")});
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("M001")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"DOSYANO", QVariant("M001-3")}, std::pair{"ISTANIMI", QVariant("Sözleşme")},
          std::pair{"MPARABIRIMI", QVariant("T")}, std::pair{"MUSTERIGENELTOPLAM", QVariant(1250.5)}})
        job.set(QString::fromLatin1(column), value);
    QVERIFY(jobs.save(job, true).done());
    // The path the commands have to build: base folder, customer code, file number, and in it the
    // document named after the file number.
    const QString offer = QDir(base).filePath(QStringLiteral("M001/M001-3/TEKLIF-M001-3.docx"));
    // Tells the shower which opening it is serving: 0 with the right for extra data and 1 without.
    // It is captured by reference and changed between the two openings.
    int round = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QHash<QString, QAction*> commands;
        // Collects the window's actions by their text, so that the commands are triggered as menu
        // entries. The check below makes sure the ones named exist before one is triggered.
        for (QAction* a : w->findChildren<QAction*>()) commands.insert(a->text(), a);
        for (const char* c : {"Klasor Oluştur", "Teklif Dosyasi Oluştur", "İş Emri Oluştur"})
            QVERIFY2(commands.value(QString::fromUtf8(c)), c);
        p.messages.shown.clear();
        commands.value(QStringLiteral("Klasor Oluştur"))->trigger();
        commands.value(QStringLiteral("Teklif Dosyasi Oluştur"))->trigger();
        if (round == 0) {
            // Two messages in the order of the two commands. The paths are in the platform's own
            // notation and relative, because the base folder is just "T".
            QCOMPARE(
                p.messages.shown,
                (QStringList{QStringLiteral("Klasor Başarıyla Oluşturuldu. (") +
                                 QDir::toNativeSeparators(QDir(base).filePath(QStringLiteral("M001/M001-3"))) +
                                 QLatin1Char(')'),
                             QStringLiteral("Bilgisayarınızdaki yolu (konumu) ") + QDir::toNativeSeparators(offer) +
                                 QStringLiteral(" olan word dosyası oluşturuldu ve gerekli değişiklikler "
                                                "yapıldı.")}));
        } else {
            QCOMPARE(p.messages.shown,
                     (QStringList(2, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"))));
        }
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(QFileInfo(QDir(base).filePath(QStringLiteral("M001/M001-3"))).isDir());
    DocxTemplate filled;
    filled.open(offer);
    // Empty paragraphs are skipped and the three others must read with their values in place, the
    // total with a grouping point and a decimal comma.
    QCOMPARE(filled.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Sayın Müşteri A.Ş."), QStringLiteral("Dosya M001-3: Sözleşme"),
                          QStringLiteral("Toplam 1.250,50")}));

    // The folder made in the first round is removed, so that finding it after the second round
    // would prove that the refused command had created it.
    QVERIFY(QDir(QDir(base).filePath(QStringLiteral("M001"))).removeRecursively());
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({shell::Right::EKVERIGIR}));
    round = 1;
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(!QFileInfo::exists(QDir(base).filePath(QStringLiteral("M001"))));
}

// The three mails of a job through the e-mail window: the work order to the
// translator with the received file, the delivery with the translated one,
// the notice; each amount in its own side's currency. The menu items ask
// for the net right, the buttons do not.
void TestTranslationWindow::theJobsMailsGoThroughTheMailWindow()
{
    Program p;
    // The single right missing is NETUYGULAMA. The two buttons must still open the mail window,
    // while the menu entry is refused; that is how the two ways to a mail are told apart.
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({shell::Right::NETUYGULAMA}));
    // Name and address of the company close each mail as its signature. They are set in the
    // session before the window opens, so the texts expected below can end with them.
    p.session.ctx.sirketunvani = QStringLiteral("Çeviri Ofisi");
    p.session.ctx.sirketadresi = QStringLiteral("Kadıköy");
    // The translator has an account but no mail address there. His mail therefore opens with no
    // recipient put in, where the customer's takes the address stored with the job.
    test::addAccount(p.db, {QStringLiteral("T1"), QStringLiteral("Çevirmen Ali"), kCompany, test::noBalance()});
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    for (const auto& [column, value] :
         {std::pair{"MUSTERICARIKOD", QVariant("C1")}, std::pair{"MUSTERICARIUNVAN", QVariant("Müşteri A.Ş.")},
          std::pair{"MUSTERIEMAIL", QVariant("m@ornek.com")}, std::pair{"CEVIRMENCARIKOD", QVariant("T1")},
          std::pair{"CEVIRMENCARIUNVAN", QVariant("Çevirmen Ali")}, std::pair{"DOSYANO", QVariant("M001-3")},
          std::pair{"ISTANIMI", QVariant("Sözleşme")}, std::pair{"ORJINALDIL", QVariant("TÜRKÇE")},
          std::pair{"CEVRILECEKDIL", QVariant("ALMANCA")}, std::pair{"GELENKAREKTERSAYISI", QVariant(1200.0)},
          std::pair{"GELENSAYFASAYISI", QVariant(2.0)}, std::pair{"KAYNAKDOSYAYOLU", QVariant("/tmp/kaynak.docx")},
          std::pair{"MPARABIRIMI", QVariant("U")}, std::pair{"TPARABIRIMI", QVariant("T")},
          std::pair{"MUSTERIGENELTOPLAM", QVariant(1250.5)}, std::pair{"CEVIRMENTUTARI", QVariant(300.0)},
          std::pair{"ALIMTARIHI", QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))},
          std::pair{"TAHMINITESLIMGUNU", QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0)))}})
        job.set(QString::fromLatin1(column), value);
    const shell::RecordOutcome saved = jobs.save(job, true);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QStringList mails;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        // Each mail window is read and closed at once. Recipient, subject, attachment and text are
        // joined by "|" into one entry, in the order the mails are made.
        if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&dialog)) {
            mails << mail->Edit5->toPlainText() + QLatin1Char('|') + mail->Edit6->text() + QLatin1Char('|') +
                         mail->Edit7->text() + QLatin1Char('|') + mail->Memo2->toPlainText();
            dialog.close();
            return;
        }
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        // The notice to the customer, which becomes the first entry of mails. It works on the
        // locked job, unlike the button below.
        w->btn_mail->click();
        // The file mails sit on a record page: at hand while the job is open for change.
        QVERIFY(!w->btn_cevirmenmail->isEnabled());
        QVERIFY(w->btn_degistirClick());
        w->btn_cevirmenmail->click();
        QVERIFY(w->btn_iptalClick());
        p.messages.shown.clear();
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Çıkan dosyayı Müşteriye E-mail olarak Gönder")) a->trigger();
        // The menu entry is refused with one message, and no further mail window is opened; the
        // count of two after the walk confirms it.
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)")});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(mails.size(), 2);
    // No translator address: the window's own recipient stays (none in this folder).
    QCOMPARE(mails.at(1), QStringLiteral("|M001-3 Nolu İş Emri|/tmp/kaynak.docx|Sayın Çevirmen Ali\n \n"
                                         "Alım Tarihi 01.03.2026, Teslim Tarihi 04.03.2026, M001-3  Nolu Sözleşme "
                                         "isimli dosya \nKarakter Sayısı 1200 Sayfa Sayısı 2 adettir. \n"
                                         "TÜRKÇE - ALMANCA  şeklinde Tercüme Edilecektir.\nTutarı 300 TL dir. \n \n"
                                         "Çeviri Ofisi\nKadıköy"));
    QCOMPARE(mails.at(0), QStringLiteral("m@ornek.com|Tercüme Bilgisi||Sayın Müşteri A.Ş.\n \n"
                                         "01.03.2026 Tarih ve  M001-3  Nolu Sözleşme isimli dosya \n"
                                         "TÜRKÇE - ALMANCA  şeklinde Tercüme Edilecektir.\nTutarı 1250.5 USD dir. \n \n"
                                         "Çeviri Ofisi\nKadıköy"));
}

// "Ftp Gönder" on the loopback server: the chosen file goes over TLS under
// the file number and its own extension and becomes the job's source file;
// a cancelled chooser sends nothing; a server without TLS gets no user name.
void TestTranslationWindow::aJobFileIsSentOverTlsNamedByItsFileNumber()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    columns::RecordValues job = jobs.newJob(jobs.nextKey(), QDate(2026, 3, 1));
    job.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
    job.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
    job.set(QStringLiteral("DOSYANO"), QStringLiteral("M001-3"));
    const shell::RecordOutcome saved = jobs.save(job, true);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    const QDir folder(p.folder.path());
    // The certificate of the test server is written beside the settings, which refer to it by
    // name. The client can then accept this server in the encrypted case.
    QFile trust(folder.filePath(QStringLiteral("ftps-ca.pem")));
    QVERIFY(trust.open(QIODevice::WriteOnly));
    trust.write(test::FtpsListener::certificatePem());
    trust.close();
    const QString source = folder.filePath(QStringLiteral("gelen/Sözleşme.docx"));
    QVERIFY(folder.mkpath(QStringLiteral("gelen")));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("merhaba");
    file.close();
    // Writes the upload settings anew for a server on the given port, one value per line: address
    // and port first, then the login, the folder, two empty lines and the certificate file. The
    // file is truncated, so the rounds do not see each other's port.
    const auto serverAt = [&](quint16 port) {
        QFile settings(folder.filePath(translation::JobUpload::kSettingsFile));
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(
            QStringLiteral("127.0.0.1:%1\r\nali\r\ns3cret\r\ngelen\r\n\r\n\r\nftps-ca.pem\r\n").arg(port).toUtf8());
    };
    std::optional<QString> chosen;
    QString sourceShown;
    // One shower serves the three rounds below. What differs is the settings file and chosen, and
    // both must be set before the window is opened.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        w->chooseUploadFile = [&] { return chosen; };
        p.messages.shown.clear();
        w->btn_ftp->click();
        // Read before the cancel, which would put the box back to what is stored. The upload
        // writes the chosen path into the open job, and it is for the user to save it.
        sourceShown = shown(*w, "KAYNAKDOSYAYOLU");
        QVERIFY(w->btn_iptalClick());
        w->close();
    });

    {
        // First round, a server with TLS. The fields of the listener are read after finish(), when
        // the session with the client is over.
        test::FtpsListener server(true);
        serverAt(server.port());
        chosen = source;
        QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
        server.finish();
        QCOMPARE(p.messages.shown, QStringList{translation::JobUpload::kDone});
        QCOMPARE(sourceShown, source);
        // The name on the server is the job's file number with the extension of the chosen file:
        // "Sözleşme.docx" becomes "M001-3.docx". The local name with its Turkish letters does not
        // travel.
        QCOMPARE(server.storedName, QStringLiteral("M001-3.docx"));
        QCOMPARE(server.storedBytes, QByteArray("merhaba"));
        QVERIFY(server.userWasEncrypted);
        QCOMPARE(server.password, QStringLiteral("s3cret"));
        QVERIFY(server.commands.contains(QStringLiteral("CWD gelen")));
    }
    {
        // Cancelled: nobody connects to the server.
        QTcpServer idle;
        // Port 0 lets the system choose a free one, which is then written into the settings. The
        // server does nothing but listen, so any attempt to connect could be seen.
        QVERIFY(idle.listen(QHostAddress::LocalHost, 0));
        serverAt(idle.serverPort());
        chosen.reset();
        QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
        QCOMPARE(p.messages.shown, QStringList());
        // Waits a fifth of a second for a connection that must not come. Cancelling the chooser
        // ends the command without a message and without reaching for the network.
        QVERIFY(!idle.waitForNewConnection(200));
    }
    {
        // Third round, a server that does not offer TLS. The upload has to stop before logging in:
        // the message speaks of FTPS, and no USER command may have arrived, because it would have
        // travelled unencrypted.
        test::FtpsListener plain(false);
        serverAt(plain.port());
        chosen = source;
        QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
        plain.finish();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY2(p.messages.shown.first().contains(QStringLiteral("FTPS")), qPrintable(p.messages.shown.first()));
        QVERIFY(!p.messages.shown.first().contains(QStringLiteral("s3cret")));
        QVERIFY(std::none_of(plain.commands.cbegin(), plain.commands.cend(),
                             [](const QString& c) { return c.startsWith(QStringLiteral("USER")); }));
        QVERIFY(plain.storedName.isEmpty());
    }
}

// The translation reports' "Teslim Edildi mi?" and "İş Durumu" lists were an
// arrow and a letter wide, each alone in its column of the criteria panel.
void TestTranslationWindow::theReportsCriteriaBoxesAndListsHoldADate()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    QStringList narrow;
    int boxes = 0;
    bool reported = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            // The reports are opened from the translation window's menu, as a user does it. The
            // trigger returns once the nested shower has measured the report window and closed it.
            w->show();
            w->TercumeRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<translation::Tfrm_tercumeraporlari*>(&dialog);
        QVERIFY(r);
        // Taken out of a maximised state first, as the size set on the next line is meant to hold.
        // The widths then do not depend on the screen the test runs on.
        r->setWindowState(Qt::WindowNoState);
        r->resize(1280, 900);
        r->show();
        // Lets the layout settle. Read straight after show(), the widths could still be those from
        // before the boxes were arranged.
        QApplication::processEvents();
        auto* panel = r->findChild<QWidget*>(QStringLiteral("pnl_kriterler"));
        QVERIFY(panel);
        const int date = panel->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000"));
        for (QWidget* box : panel->findChildren<QWidget*>()) {
            const bool list = qobject_cast<QComboBox*>(box) != nullptr;
            // Keeps lists and plain text boxes. An editable list has a text box inside it whose
            // parent is the list; it is skipped, as it would be measured a second time under its
            // parent.
            if (!list && (!qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box->parentWidget()))) continue;
            ++boxes;
            // A list's text stands beside its arrow.
            const int text = list ? box->width() - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : box->width();
            if (text < date) narrow << QStringLiteral("%1 %2 px").arg(box->objectName()).arg(box->width());
        }
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);
    // Guards the test itself: if the panel held no boxes or they were of another kind, narrow
    // would be empty and the width check would pass without having measured anything.
    QVERIFY(boxes > 20);
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QStringLiteral(", "))));
}

// A completed job's "Teslim Süresi" is a count of days kept in a date
// column: the reports listed a three-day job as "02.01.1900" and the job
// picker as "00:00", while the job window showed 3.
void TestTranslationWindow::theElapsedTimeReadsAsDaysWhereverTheJobIsListed()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    // The counts are stored through elapsedValue(), in the form the date column needs. Three days
    // stand there as 02.01.1900, which is three days after 30.12.1899, and must be shown as 3.
    for (const auto& [file, days] : {std::pair{"F1", 3}, std::pair{"F2", 1}, std::pair{"F3", 45}})
        test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("DOSYANO"), QString::fromLatin1(file)},
                         {QStringLiteral("GECENSURE"), translation::TranslationJobs::elapsedValue(days)}});
    const QStringList expected{QStringLiteral("F1 3"), QStringLiteral("F2 1"), QStringLiteral("F3 45")};
    // The file number is read as a value but the elapsed time as display text, since it is the
    // displayed form that has to be a plain count. The result is sorted, because the report and
    // the picker may list the jobs in different orders.
    const auto shown = [](const Dataset& rows) {
        QStringList out;
        const int file = rows.fieldIndex(QStringLiteral("DOSYANO"));
        const int days = rows.fieldIndex(QStringLiteral("GECENSURE"));
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, file).toString() + QLatin1Char(' ') + rows.displayText(i, days);
        out.sort();
        return out;
    };
    bool reported = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            w->show();
            w->TercumeRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<translation::Tfrm_tercumeraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        QVERIFY(r->listele());
        QCOMPARE(shown(r->listDataset()), expected);
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);
    // The picker is built directly, without the opener, and must show the same texts as the report
    // did. One expected list for both keeps the two from drifting apart.
    shell::PickerWindow picker(p.session, p.messages, translation::translationJobPickerDefinition());
    picker.FormShow();
    QCOMPARE(shown(picker.list()), expected);
}

// "Tercüme Raporları" from the translation window: the user who may see only
// his own jobs lists only those; the delivered characters are KARAKTERSAYISI
// and the representative MUSTERITEMSILCISI; a typed order column that is not
// in the list orders nothing; prints ask for the report right.
void TestTranslationWindow::theReportListsTheUsersJobsByFixedColumns()
{
    Program p;
    // Two deviations from full rights: RAPOR is taken away, so prints are refused, and
    // KENDIKAYDINIGOR is "E", so the report lists just ali's jobs. Opening and listing must still
    // work.
    shell::Rights rights = test::rightsWithout({shell::Right::RAPOR});
    rights.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    test::grantRights(p.db, QStringLiteral("tercume"), rights);
    QList<qint64> keys;
    // F1 to F3 belong to ali and F4 to veli. The customer's total is twice the characters and the
    // translator's amount a tenth of them, so the sums below can be told apart.
    for (const auto& [file, characters, agent, user] :
         {std::tuple{"F1", 100.0, "Ayşe", "ali"}, std::tuple{"F2", 500.0, "Can", "ali"},
          std::tuple{"F3", 900.0, "Ayşe", "ali"}, std::tuple{"F4", 700.0, "Ayşe", "veli"}})
        keys << test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINCTERCUME"),
                                {{QStringLiteral("SIRKETKODU"), kCompany},
                                 {QStringLiteral("DOSYANO"), QString::fromLatin1(file)},
                                 {QStringLiteral("KARAKTERSAYISI"), characters},
                                 {QStringLiteral("MUSTERIGENELTOPLAM"), characters * 2},
                                 {QStringLiteral("CEVIRMENTUTARI"), characters / 10},
                                 {QStringLiteral("MUSTERITEMSILCISI"), QString::fromUtf8(agent)},
                                 {QStringLiteral("KULLANICI"), QString::fromLatin1(user)},
                                 {QStringLiteral("KILIT"), QStringLiteral("E")}});
    const auto files = [](Dataset& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("DOSYANO"))).toString();
        return out;
    };
    bool reported = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            w->show();
            QVERIFY(w->TercumeRaporlari1->isEnabled());
            w->TercumeRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<translation::Tfrm_tercumeraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        QVERIFY(r->listele());
        QCOMPARE(files(r->listDataset()).size(), 3);
        // The range 400 to 1000 keeps F2 with 500 and F3 with 900. F4 with 700 lies in it too, but
        // it is veli's, so a filter that lost the user's limit would be noticed here.
        r->edits.value(QStringLiteral("edt_cikankarekter1"))->setText(QStringLiteral("400"));
        r->edits.value(QStringLiteral("edt_cikankarekter2"))->setText(QStringLiteral("1000"));
        r->cmb_index1->setCurrentText(QStringLiteral("karaktersayisi"));
        QVERIFY(r->listele());
        QCOMPARE(files(r->listDataset()), (QStringList{QStringLiteral("F2"), QStringLiteral("F3")}));
        // The limits are cleared before the next filter is set, as the criteria add up. With them
        // in place F1 and its 100 characters would be missing from the representative's jobs.
        r->edits.value(QStringLiteral("edt_cikankarekter1"))->clear();
        r->edits.value(QStringLiteral("edt_cikankarekter2"))->clear();
        r->edits.value(QStringLiteral("edt_musteritemsilcisi"))->setText(QStringLiteral("Ayşe"));
        r->cmb_index1->setCurrentText(QStringLiteral("Kayitno desc"));
        QVERIFY(r->listele());
        QStringList found = files(r->listDataset());
        // "Kayitno desc" is not one of the order columns, so the text is ignored and not passed on
        // to the query. The order of the rows is then not fixed, which is why they are sorted
        // before the comparison.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("F1"), QStringLiteral("F3")}));
        QVERIFY(!r->query().groupReport(QStringLiteral("Kayitno desc")));
        r->edits.value(QStringLiteral("edt_musteritemsilcisi"))->clear();
        r->cmb_index1->setCurrentText(QStringLiteral("MUSTERITEMSILCISI"));
        QVERIFY(r->listele());
        const std::optional<columns::ListStatement> grouped =
            r->query().groupReport(QStringLiteral("MUSTERITEMSILCISI"));
        QVERIFY(grouped);
        // A line per group and customer currency.
        QCOMPARE(
            test::rowTexts(p.db, p.tr, grouped->sql, grouped->params),
            (QStringList{QStringLiteral("Ayşe|<null>|2|2000|100|1000"), QStringLiteral("Can|<null>|1|1000|50|500")}));
        p.messages.shown.clear();
        // Both ways to print, with a fixed layout and with no name given, are refused with the
        // same message, which is why it is expected twice.
        QVERIFY(!r->printList(translation::kTranslationReportLayout1));
        QVERIFY(!r->printList(QString()));
        QCOMPARE(p.messages.shown, QStringList(2, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")));
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);
}

// "Ekran Parametrelerini Yükle" writes the 35 rows every company reads: a
// user with full rights seeds them, one without is refused and changes nothing.
void TestTranslationWindow::seedingTheParametersNeedsFullRights()
{
    Program p;
    // The parameter rows of the screen in the order they were written, as name and value. A null
    // value is read as an empty text, so that it prints the same way as an empty one.
    const auto rows = [&] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select parametreadi, coalesce(parametredegeri, '') from "
                                             "formparemetreleri where formadi = 'tercume' and sirketkodu = 'SISTEM' "
                                             "order by kayitno"));
    };
    // The same shower serves both openings: it triggers the menu entry and closes the window.
    // Which outcome is expected depends on the rights stored before each opening.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) a->trigger();
        w->close();
    });
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({shell::Right::TAMYETKI}));
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Tam)"));
    // Refused means that not a single row was written. This also makes sure that the 35 rows
    // counted later come from the second opening alone.
    QCOMPARE(rows(), QStringList());
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({}));
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(p.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    const QStringList seeded = rows();
    QCOMPARE(seeded.size(), 35);
    // Index 10 is parameter 11, the base folder for the jobs. Its value merely tells the user to
    // write the path into the description, which is where the folder test above puts it.
    QCOMPARE(seeded.at(10), QStringLiteral("11-Klasor Yolu|Acıklamaya Yazın"));
    QCOMPARE(seeded.last(), QStringLiteral("35-Stopajdan G.Toplam işareti|H"));
}

namespace {

/// Jobs of the status tabs: file number, receipt day, delivery day, state,
/// marks (lay-out, delivery, payment, close) and the user who entered it.
struct StatusJob {
    const char* file;
    QDate received;
    QDate delivered;
    const char* state;
    // Four letters read by position: lay-out, delivery and payment with "E" or "H", then "A" for
    // an open job or "K" for a closed one. "EHHA" is a job laid out, not delivered, not paid and
    // open.
    const char* marks;
    const char* user;
    const char* source = "İNGİLİZCE";
    const char* target = "TÜRKÇE";
    double total = 100;
};

void addStatusJobs(Database& db, const QList<StatusJob>& jobs)
{
    for (const StatusJob& j : jobs) {
        const QString marks = QString::fromLatin1(j.marks);
        // Written straight into the table, without the rules of TranslationJobs, so state and
        // marks can be combined freely and no ledger row arises. KILIT "E" stores the job as
        // locked.
        test::insertRow(db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("DOSYANO"), QString::fromLatin1(j.file)},
                         {QStringLiteral("ALIMTARIHI"), j.received},
                         {QStringLiteral("TESLIMTARIHI"), j.delivered},
                         {QStringLiteral("SONUC"), QString::fromUtf8(j.state)},
                         {QStringLiteral("MIZANPAJ"), marks.mid(0, 1)},
                         {QStringLiteral("TESLIM"), marks.mid(1, 1)},
                         {QStringLiteral("MODEMESIYAPILDIMI"), marks.mid(2, 1)},
                         {QStringLiteral("DURUM"), marks.mid(3, 1)},
                         {QStringLiteral("ORJINALDIL"), QString::fromUtf8(j.source)},
                         {QStringLiteral("CEVRILECEKDIL"), QString::fromUtf8(j.target)},
                         {QStringLiteral("MUSTERIGENELTOPLAM"), j.total},
                         {QStringLiteral("MUSTERITEMSILCISI"), QStringLiteral("Ayşe")},
                         {QStringLiteral("KULLANICI"), QString::fromLatin1(j.user)},
                         {QStringLiteral("KILIT"), QStringLiteral("E")}});
    }
}

QStringList filesOf(Dataset& rows)
{
    // Brings in the rows that have not been read yet; without it a long list would be compared by
    // its first portion alone.
    rows.fetchAll();
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, rows.fieldIndex(QStringLiteral("DOSYANO"))).toString();
    return out;
}

/// The headings a grid shows, in their visual order.
QStringList shownColumns(QTableView* view)
{
    QStringList out;
    QHeaderView* header = view->horizontalHeader();
    // Goes through the visual positions and asks for the dataset column behind each one, so the
    // result follows what the user sees after columns were moved. Hidden columns are skipped, and
    // the names are field names, not captions.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!view->isColumnHidden(logical))
            out << view->model()->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString();
    }
    return out;
}

}  // namespace

// Each status tab lists the company's jobs of its state in its order (the
// user's own under KENDIKAYDINIGOR) and becomes the window's job list: the
// record pages show its first job. While a job is being entered a tab
// changes nothing; the entry tab lists every job again, newest first.
void TestTranslationWindow::theStatusTabsListTheirJobsWhileTheWindowIsLocked()
{
    Program p;
    // Full rights with one limit, that the user sees his own jobs alone. X1 is veli's and has the
    // earliest day of receipt, so it would stand first in the waiting list if the limit were lost.
    shell::Rights own = shell::Rights::full();
    own.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    test::grantRights(p.db, QStringLiteral("tercume"), own);
    const QDate d(2026, 3, 1);
    addStatusJobs(p.db, {{"W1", d.addDays(5), d.addDays(20), "BEKLEMEDE", "HHHA", "ali"},
                         {"W2", d.addDays(1), d.addDays(10), "BEKLEMEDE", "EHHA", "ali"},
                         {"T1", d.addDays(3), d.addDays(9), "ÇEVİRMENDE", "HEHA", "ali"},
                         {"T2", d.addDays(2), d.addDays(30), "ÇEVİRMENDE", "EEHA", "ali"},
                         {"D1", d.addDays(4), d.addDays(8), "TAMAMLANDI", "EEEK", "ali"},
                         {"X1", d, d.addDays(1), "BEKLEMEDE", "HHHA", "veli"}});
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->lists->count(), 9);
        QCOMPARE(w->lists->tabText(0), QStringLiteral("Tercüme Kayıt Girişi"));
        // The jobs come in order of receipt: W2 on day 1, T2 on 2, T1 on 3, D1 on 4 and W1 on 5.
        // That T2 stands before T1, although it is due three weeks later, shows that the delivery
        // day does not decide. T1 and W1 are the two without lay-out, W2 and W1 those not
        // delivered.
        const QList<std::pair<QString, QStringList>> expected{
            {QStringLiteral("Bekleyen Tercümeler"), {"W2", "W1"}},
            {QStringLiteral("Tercümandaki İşler"), {"T2", "T1"}},
            {QStringLiteral("Biten Tercümeler"), {"D1"}},
            {QStringLiteral("Sayfa Düz.Yapılmamışlar"), {"T1", "W1"}},
            {QStringLiteral("Teslim Edilmemişler"), {"W2", "W1"}},
            {QStringLiteral("Ödemesi Alınmamışlar"), {"W2", "T2", "T1", "W1"}},
            {QStringLiteral("Acık İşler"), {"W2", "T2", "T1", "W1"}},
            {QStringLiteral("Kapanmış İşler"), {"D1"}}};
        // Tab 0 is the entry page, so the expected lists begin at tab 1. Each round changes the
        // tab as a click would and then reads the list, the current job and the grid.
        for (int i = 0; i < expected.size(); ++i) {
            w->lists->setCurrentIndex(i + 1);
            QCOMPARE(w->lists->tabText(i + 1), expected[i].first);
            QCOMPARE(filesOf(w->dataset()), expected[i].second);
            QCOMPARE(shown(*w, "DOSYANO"), expected[i].second.first());
            // There is one status grid for the eight tabs; it is moved into the page of the tab
            // chosen. A grid left behind would have another parent.
            QCOMPARE(w->grd_durum->parentWidget(), w->lists->widget(i + 1));
        }
        // The first three tabs lead with the state, the other five with the marks too.
        w->lists->setCurrentIndex(1);
        QCOMPARE(shownColumns(w->grd_durum).mid(0, 5),
                 (QStringList{"KAYITNO", "DOSYANO", "SONUC", "ALIMTARIHI", "TESLIMTARIHI"}));
        QVERIFY(!shownColumns(w->grd_durum).contains(QStringLiteral("MIZANPAJ")));
        w->lists->setCurrentIndex(4);
        QCOMPARE(shownColumns(w->grd_durum).mid(0, 9),
                 (QStringList{"KAYITNO", "DOSYANO", "SONUC", "MIZANPAJ", "TESLIM", "MODEMESIYAPILDIMI", "DURUM",
                              "ALIMTARIHI", "TESLIMTARIHI"}));
        // Picking a row of the status grid makes it the current job.
        w->grd_durum->selectRow(1);
        QCOMPARE(shown(*w, "DOSYANO"), QStringLiteral("W1"));
        // The entry tab: every own job, newest first.
        w->lists->setCurrentIndex(0);
        // Newest first means by key, highest first: the jobs were inserted as W1, W2, T1, T2, D1.
        // The list is read anew, so what the last tab had filtered away is back.
        QCOMPARE(filesOf(w->dataset()), (QStringList{"D1", "T2", "T1", "W2", "W1"}));
        // A new job being entered: the tabs change nothing.
        w->pickCard = [](const QString&) { return std::optional<QVariantHash>(); };
        QVERIFY(w->btn_yeniClick());
        // Asked directly the tab is refused, and asked by a click it must not replace the list
        // either. A list opened now would throw away the job being entered.
        QVERIFY(!w->showListTab(3));
        w->lists->setCurrentIndex(3);
        QVERIFY(w->isNewRecord());
        QVERIFY(w->btn_iptalClick());
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Without CARIBILGIGOR, CARITUTARGOR or OZELYETKI3 the status grids hide the
// customer's data, his amounts and representative, the translator's fee;
// parameters 21 to 28 set to "E" close their tabs and 29 the reports.
void TestTranslationWindow::theStatusTabsHideWhatTheRightsHideAndWhatTheParametersClose()
{
    Program p;
    addStatusJobs(p.db, {{"W1", QDate(2026, 3, 1), QDate(2026, 3, 9), "BEKLEMEDE", "HHHA", "ali"}});
    QStringList parameters(35, QString());
    // Positions count from 1 and the list from 0. Parameter 20 + n closes status tab n, so 21 and
    // 24 close tabs 1 and 4, and 29 takes the reports away.
    for (const int position : {21, 24, 29}) parameters[position - 1] = QStringLiteral("E");
    test::addWindowParameterRows(p.db, QStringLiteral("tercume"), QStringLiteral("SISTEM"), parameters);
    const QList<std::pair<shell::Right, QStringList>> cases{
        {shell::Right::CARIBILGIGOR, {"MUSTERICARIUNVAN", "MUSTERICARIKOD", "MUSTERITEL", "MUSTERIYETKILISI"}},
        {shell::Right::CARITUTARGOR, {"MUSTERIGENELTOPLAM", "MUSTERITUTARI", "MUSTERITEMSILCISI"}},
        {shell::Right::OZELYETKI3, {"CEVIRMENBIRIMFIYAT", "CEVIRMENTUTARI"}}};
    int walked = 0;
    // One right is taken away per round and the window opened anew. The shower is installed inside
    // the loop because it refers to the round's own right and columns.
    for (const auto& [refused, hidden] : cases) {
        test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({refused}));
        p.opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
            QVERIFY(w);
            w->show();
            QVERIFY(!w->lists->isTabVisible(1));
            QVERIFY(w->lists->isTabVisible(2));
            QVERIFY(!w->lists->isTabVisible(4));
            QVERIFY(w->lists->isTabVisible(8));
            QVERIFY(!w->TercumeRaporlari1->isVisible());
            // Tab 7 lists the open jobs, and W1 is one. It is among the tabs left open by the
            // parameters, so its grid can be examined.
            w->lists->setCurrentIndex(7);
            const QStringList columns = shownColumns(w->grd_durum);
            QVERIFY(columns.contains(QStringLiteral("DOSYANO")));
            for (const QString& column : hidden) QVERIFY2(!columns.contains(column), qPrintable(column));
            // What another right hides stays in sight.
            for (const auto& [other, otherHidden] : cases)
                if (other != refused) QVERIFY(columns.contains(otherHidden.last()));
            ++walked;
            w->close();
        });
        QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    }
    // Three rounds, three finished walks; a walk that stopped at a failed check would leave the
    // count short.
    QCOMPARE(walked, 3);
}

// The tab "Grafik" lists with the panel's filter and charts the listed jobs:
// count and customer total by month of receipt, count by either language.
void TestTranslationWindow::theReportsChartsCountTheListedJobsByMonthAndLanguage()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    // Dates, languages and amounts are chosen so that the groups differ: A and B fall in January,
    // C and D in March; A and C come from German; A, B and D go into Turkish. D is cancelled and
    // has the largest amount.
    addStatusJobs(p.db,
                  {{"A", QDate(2026, 1, 5), QDate(2026, 1, 9), "BEKLEMEDE", "HHHA", "ali", "ALMANCA", "TÜRKÇE", 100},
                   {"B", QDate(2026, 1, 20), QDate(2026, 2, 1), "BEKLEMEDE", "HHHA", "ali", "İNGİLİZCE", "TÜRKÇE", 250},
                   {"C", QDate(2026, 3, 2), QDate(2026, 3, 9), "TAMAMLANDI", "EEEK", "ali", "ALMANCA", "FRANSIZCA", 40},
                   {"D", QDate(2026, 3, 7), QDate(2026, 3, 9), "İPTAL", "HHHA", "ali", "RUSÇA", "TÜRKÇE", 900}});
    bool charted = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            w->show();
            w->TercumeRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<translation::Tfrm_tercumeraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        // Cancelled jobs left out by the panel's state filter.
        r->edits.value(QStringLiteral("edt_kayitno1"))->clear();
        r->combos.value(QStringLiteral("edt_sonuc"))->setCurrentText(QStringLiteral("BEKLEMEDE"));
        // Choosing the tab is enough: it lists with the criteria of the panel and fills the
        // charts. The state set above must already be in force then.
        r->tabs->setCurrentWidget(r->grafik);
        // Runs the statement behind a chart directly, with the parameters of the report's current
        // filter. The texts are group, number of jobs and customer total.
        const auto rows = [&](int chart) {
            return test::rowTexts(p.db, p.tr,
                                  translation::translationChart(
                                      r->query(), chart == 0   ? translation::TranslationChart::ByMonth
                                                  : chart == 1 ? translation::TranslationChart::BySourceLanguage
                                                               : translation::TranslationChart::ByTargetLanguage)
                                      .sql,
                                  r->query().params());
        };
        QCOMPARE(r->chartRows(0).rowCount(), 1);
        // Month 1 with two jobs and 100 + 250 = 350. C is left out as completed and D as
        // cancelled, so March does not appear.
        QCOMPARE(rows(0), QStringList{QStringLiteral("1|2|350")});
        QCOMPARE(rows(1), (QStringList{QStringLiteral("ALMANCA|1|100"), QStringLiteral("İNGİLİZCE|1|250")}));
        // The first entry of the list stands for no choice of state. The charts are then asked for
        // again, and all four jobs count: March has C and D, 40 + 900 = 940.
        r->combos.value(QStringLiteral("edt_sonuc"))->setCurrentIndex(0);
        QVERIFY(r->showCharts());
        QCOMPARE(rows(0), (QStringList{QStringLiteral("1|2|350"), QStringLiteral("3|2|940")}));
        // By target language: French is C with 40, Turkish is A, B and D with 100 + 250 + 900 =
        // 1250.
        QCOMPARE(rows(2), (QStringList{QStringLiteral("FRANSIZCA|1|40"), QStringLiteral("TÜRKÇE|3|1250")}));
        QCOMPARE(r->chartRows(2).rowCount(), 2);
        QCOMPARE(r->grafik->findChildren<QChartView*>().size(), 4);
        charted = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(charted);
}

// The entry list's "TABLO": its layout kept under full rights, every row at
// once, the export under VERIVER.
void TestTranslationWindow::theEntryListsTableMenuAsksItsRights()
{
    Program p;
    // Thirty jobs, so that the command which brings in the whole list has something to bring in.
    // They share a file number, as just their count matters.
    for (int i = 0; i < 30; ++i)
        addStatusJobs(p.db, {{"F", QDate(2026, 3, 1), QDate(2026, 3, 9), "BEKLEMEDE", "HHHA", "ali"}});
    const QString file = QDir(p.folder.path()).filePath(QStringLiteral("TERCUMETABLOAYAR.ini"));
    // Serves as the number of the opening as well: 0 is the round without rights and 1 the one
    // with them. It is raised at the end of the walk, after the branch has been chosen.
    int walked = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->pm_tablo);
        QCOMPARE(w->pm_tablo->title(), QStringLiteral("TABLO"));
        QStringList texts;
        for (QAction* a : w->pm_tablo->actions()) texts << a->text();
        QCOMPARE(texts,
                 (QStringList{"Tablo Ayarlarını Kaydet", "Tablo Özelliklerini Aç", "Tablo Bilgilerini Dışarıya Ver"}));
        p.messages.shown.clear();
        if (walked == 0) {
            // Saving the layout asks for full rights and the export for VERIVER. The entry between
            // them is skipped here, so the two messages expected are the two refusals, in menu
            // order.
            for (QAction* a : w->pm_tablo->actions())
                if (a->text() != QStringLiteral("Tablo Özelliklerini Aç")) a->trigger();
            QCOMPARE(p.messages.shown,
                     (QStringList{shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.Tam)"),
                                  shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriVer)")}));
            // The refusal must come before the file is written. In the second opening the same
            // path must exist, which shows that it is the right place to look.
            QVERIFY(!QFile::exists(file));
        } else {
            // Entries are taken by position, which the comparison of the texts above has fixed: 0
            // saves the layout, 1 reads the whole list, 2 exports.
            w->pm_tablo->actions().at(0)->trigger();
            QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Ayarlar Başarıyla Kaydedildi.")});
            QVERIFY(QFile::exists(file));
            w->pm_tablo->actions().at(1)->trigger();
            QCOMPARE(w->dataset().rowCount(), 30);
        }
        ++walked;
        w->close();
    });
    test::grantRights(p.db, QStringLiteral("tercume"),
                      test::rightsWithout({shell::Right::TAMYETKI, shell::Right::VERIVER}));
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(walked, 2);
}

void TestTranslationWindow::theOfferAndTheFilesAreLookedUpIntoAnOpenJob_data()
{
    QTest::addColumn<QString>("column");    ///< the job's column the lookup fills
    QTest::addColumn<QString>("chosen");    ///< what the picker or chooser hands back; empty: cancelled
    QTest::addColumn<int>("refusedRight");  ///< -1: every right
    QTest::addColumn<QString>("mode");      ///< the chooser's mode asked for
    QTest::addColumn<QString>("message");   ///< the last message; empty: none
    QTest::addColumn<QString>("stored");    ///< the column once saved
    // 10 + 200 + 5 = 215 characters, more than the 200 the column takes. The path must be refused
    // with a message and the old one kept; a shortened path would point to no file.
    const QString longPath = QStringLiteral("/belgeler/") + QString(200, QLatin1Char('x')) + QStringLiteral(".docx");
    QTest::newRow("offer") << "TEKLIFNO"
                           << "TK-7" << -1 << ""
                           << ""
                           << "TK-7";
    QTest::newRow("offer cancelled") << "TEKLIFNO"
                                     << "" << -1 << ""
                                     << ""
                                     << "ESKI";
    // The right is asked before the picker is opened. The test sees this in two ways: the message
    // appears and the picker is not called.
    QTest::newRow("offer without CARIBILGIGOR") << "TEKLIFNO"
                                                << "TK-7" << int(shell::Right::CARIBILGIGOR) << ""
                                                << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:CariBilgiGör)"
                                                << "ESKI";
    QTest::newRow("received file") << "KAYNAKDOSYAYOLU"
                                   << "/belgeler/gelen.docx" << -1 << "Tercüme1"
                                   << ""
                                   << "/belgeler/gelen.docx";
    QTest::newRow("delivered file") << "CIKANDOSYAYOLU"
                                    << "/belgeler/çıkan şöz.docx" << -1 << "Tercüme2"
                                    << ""
                                    << "/belgeler/çıkan şöz.docx";
    QTest::newRow("chooser cancelled") << "KAYNAKDOSYAYOLU"
                                       << "" << -1 << "Tercüme1"
                                       << ""
                                       << "eski.docx";
    // Refused at the box, never cut to the column.
    QTest::newRow("path longer than the column") << "KAYNAKDOSYAYOLU" << longPath << -1 << "Tercüme1"
                                                 << "Kaynak Dosya en fazla 200 karakter olabilir."
                                                 << "eski.docx";
}

void TestTranslationWindow::theOfferAndTheFilesAreLookedUpIntoAnOpenJob()
{
    QFETCH(QString, column);
    QFETCH(QString, chosen);
    QFETCH(int, refusedRight);
    QFETCH(QString, mode);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Program p;
    test::grantRights(
        p.db, QStringLiteral("tercume"),
        refusedRight < 0 ? shell::Rights::full() : test::rightsWithout({static_cast<shell::Right>(refusedRight)}));
    test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("DOSYANO"), QStringLiteral("D1")},
                     {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("TEKLIFNO"), QStringLiteral("ESKI")},
                     {QStringLiteral("KAYNAKDOSYAYOLU"), QStringLiteral("eski.docx")},
                     {QStringLiteral("CIKANDOSYAYOLU"), QStringLiteral("eski.docx")},
                     {QStringLiteral("KILIT"), QStringLiteral("H")}});
    QStringList asked;
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        // The two hooks differ in how they say cancelled: the offer picker returns no value, the
        // file chooser an empty text. An empty chosen in the table stands for both.
        w->pickOffer = [&]() -> std::optional<QString> {
            asked << QStringLiteral("offer");
            if (chosen.isEmpty()) return std::nullopt;
            return chosen;
        };
        w->chooseFile = [&](const QString& chooserMode) {
            asked << chooserMode;
            return chosen;
        };
        QPushButton* button = column == QLatin1String("TEKLIFNO")          ? w->btn_teklifara
                              : column == QLatin1String("KAYNAKDOSYAYOLU") ? w->btn_kaynakdosya
                                                                           : w->btn_cikandosya;
        // Nothing is looked up into a locked job.
        QVERIFY(w->isRecordLocked());
        // The commands are called directly here, as their buttons cannot be used on a locked job.
        // They must return before asking, which the empty list on the next line shows.
        QVERIFY(column == QLatin1String("TEKLIFNO") ? !w->TeklifAraClick() : !w->DosyaEkleClick(column));
        QVERIFY(asked.isEmpty());

        QVERIFY(w->btn_degistirClick());
        // The number of messages before the click, so that the check can count what the click
        // added, whatever was shown earlier in the walk.
        const int before = p.messages.shown.size();
        button->click();
        // File rows carry a mode and must have asked for exactly that one, even when the path is
        // then refused for its length. Offer rows have none: the picker is asked once, or not at
        // all when the right is missing and a message is expected.
        QCOMPARE(asked,
                 mode.isEmpty() ? (message.isEmpty() ? QStringList{"offer"} : QStringList{}) : QStringList{mode});
        QCOMPARE(p.messages.shown.size(), before + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty()) QCOMPARE(p.messages.last(), message);
        // A cancelled or refused lookup leaves the old text in the box. After the save the same
        // text is read from the table, so the box and the stored value are both covered.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(column))->text(), stored);
        QVERIFY(w->btn_degistirClick());  // the second press saves
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select %1 from tercume").arg(column)), QStringList{stored});
}

void TestTranslationWindow::aChosenLayoutPrintsTheJobUnderTheReportRight()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({shell::Right::RAPOR}));
    const QString layout = QDir(p.folder.path()).filePath(QStringLiteral("tercume1.frf"));
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QStringLiteral("tercume1.frf")), layout));
    test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("DOSYANO"), QStringLiteral("D1")},
                     {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş.")}});
    // Empty during the first opening and the first command of the second, which plays a user
    // closing the chooser without a choice. It is set to the layout just before the last attempt.
    QString choice;  ///< what the chooser leaves; empty: closed without a layout
    int chosen = 0;
    QStringList printed;
    QString title;
    int walked = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        // Counts how often the chooser was shown and, when there is a choice, puts it where the
        // window reads it from. Leaving the selection empty is the way a closed chooser looks to
        // the window.
        w->outputs().chooseReport = [&] {
            ++chosen;
            if (!choice.isEmpty()) w->outputs().selection().setSecilenrapor(choice);
        };
        w->previewPrint = [&](shell::LayoutPrint& print) {
            printed = test::printedTexts(print.report);
            title = print.report.title();
        };
        // The menu's command, with its key.
        QAction* command = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Rapor Seç")) command = a;
        QVERIFY(command);
        QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        command->trigger();
        if (walked == 0) {
            // Without the report right the chooser is not even shown.
            QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
            QCOMPARE(chosen, 0);
        } else {
            // The command triggered above found the chooser closed without a layout, so nothing
            // was printed, although the right is there. The next call goes through with the
            // layout, which makes two showings in total.
            QVERIFY(printed.isEmpty());
            choice = layout;
            QVERIFY(w->RaporSecClick());
            QCOMPARE(chosen, 2);
            QVERIFY2(printed.contains(QStringLiteral("TERCÜME SİPARİŞ FORMU")), qPrintable(printed.join('|')));
            QVERIFY(printed.contains(QStringLiteral("Müşteri A.Ş.")));
            // The report is titled with the path of the layout it was made from, so this tells
            // that the chosen file was used.
            QCOMPARE(title, layout);
        }
        ++walked;
        w->close();
        // The choice goes with the window.
        QVERIFY(w->outputs().selection().isEmpty());
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(walked, 2);
}

// Typed into the job's boxes, "500" stayed "500" beside the stored "1.000,00"
// until the job was saved and shown again: a typed figure takes its form
// when the box is left, a count stays whole as typed.
void TestTranslationWindow::aTypedFigureShowsInItsFormWhenItsBoxIsLeft_data()
{
    // The columns are the box, the text typed and the text expected once the box is left. Which
    // form applies depends on the box: amounts and rates get two places, a unit price keeps its
    // three, and a count stays whole.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an amount") << "MAKBUZTUTARI"
                               << "500"
                               << "500,00";
    // 1250,5 gains both the grouping point and the second decimal.
    QTest::newRow("an amount grouped") << "MAKBUZTUTARI"
                                       << "1250,5"
                                       << "1.250,50";
    // Rounding the unit price to two places would turn 0,125 into 0,13 and change the amount of a
    // long text, so its decimals must survive leaving the box.
    QTest::newRow("a unit price") << "MUSTERIBIRIMFIYAT"
                                  << "0,125"
                                  << "0,125";
    QTest::newRow("a VAT rate") << "KDVORANI"
                                << "18"
                                << "18,00";
    QTest::newRow("a count") << "KARAKTERSAYISI"
                             << "2500"
                             << "2500";
}

void TestTranslationWindow::aTypedFigureShowsInItsFormWhenItsBoxIsLeft()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        ran = true;
        w->show();
        // The customer is chosen at once, so the new job has its rate and currency before a figure
        // is typed into it.
        w->pickCard = [](const QString&) { return std::optional<QVariantHash>(customerCard()); };
        QVERIFY(w->btn_yeniClick());
        auto* box = qobject_cast<QLineEdit*>(w->editor(column));
        QVERIFY(box);
        // A new job already holds values, such as the customer's VAT rate. Without clearing, the
        // keys typed would be added to them.
        box->clear();
        QTest::keyClicks(box, typed);
        // Key clicks alone do not leave the box. The signal is sent by hand so that the test does
        // not depend on where the focus goes, which varies with the platform.
        emit box->editingFinished();
        QCOMPARE(box->text(), shown);
        QVERIFY(w->btn_iptalClick());
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_translationwindow

NORELSA_TEST_MAIN(tst_translationwindow, TestTranslationWindow)

#include "tst_translationwindow.moc"
