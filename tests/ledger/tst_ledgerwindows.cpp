// The ledger's windows as the program reaches them: the main menu's
// commands open them through the program's opener, and the road a user
// walks (rates from the bank's page, a chart, a balanced voucher, the
// subsidiary ledger printed, the trial balance, the period lock) runs
// through their handlers.

#include "datagridfooter.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "httplistener.h"
#include "layoutprint.h"
#include "ledgerfixture.h"
#include "ledgerpickers.h"
#include "ledgerwindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "printedtexts.h"
#include "report.h"
#include "reportdocument.h"
#include "requests/ledgerrequests.h"
#include "requests/shellrequests.h"
#include "sharedcommands.h"
#include "sheetimportwindow.h"
#include "sheetreader.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gmuhasebe2.h"
#include "tfrm_hesapplani.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_muavinrapor.h"
#include "tjxdbedit.h"
#include "voucherlinepanel.h"
#include "voucherrules.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace tst_ledgerwindows {

using namespace nor;
using nor::test::printedTexts;
using namespace nor::ledger;
using namespace nor::test;

namespace {

// Said for debit 100 against credit 60 in the first journal: 100 - 60 = 40,00.
const QString kUnbalanced =
    QStringLiteral("0000000001 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: 40,00");
// The refusal for a period-locked line, checked both after "Değiştir" and after the classification
// picker of the voucher window.
const QString kLocked = QStringLiteral(
    "Kayıt için Dönem Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme yapabilmek için Raporlardan Dönem "
    "Kapamayı Ac işlemi yapın.");

// Adds to the books what a window needs: a logged-in session for the same user and company, and a
// message recorder that answers questions from `answers`. The base is built first, so `db` is
// ready for the session.
struct Program : LedgerBooks {
    shell::Session session{db, login(kUser, QStringLiteral(NORELSA_LAYOUTS_DIR), kCompany)};
    RecordedMessages messages;

    Program()
    {
        // Rights are granted per module. A test that takes one away grants again and then makes a
        // new window, so the refusal is tried on a window that started with the reduced rights.
        for (const char* module : {"kurlar", "gmuhasebe1", "hesapplani"})
            grantRights(db, QString::fromLatin1(module), shell::Rights::full(), kCompany);
    }

    /// Types a text into a bound field and leaves it.
    static void type(QWidget* window, const QString& field, const QString& text)
    {
        shell::TJXDBEdit* e = nullptr;
        for (shell::TJXDBEdit* c : window->findChildren<shell::TJXDBEdit*>())
            if (c->dataField() == field) e = c;
        QVERIFY2(e, qPrintable(field));
        e->setText(text);
        // Setting the text of a line edit clears its modified flag, so the flag is raised after
        // setText; in the other order it would be lost again. updateRecord then carries the text
        // into the dataset, as leaving the box does.
        e->setModified(true);  // as typed by the user
        e->updateRecord();
    }
};

/// The reports window over a small ledger: journal 1 balanced, journal 2
/// with more credit than debit, journal 3 with more debit than credit.
struct Reports : Program {
    std::unique_ptr<Tfrm_muavinrapor> window;
    QStringList printed;

    // Many expected numbers below come from these five lines. Debit is 250 + 10 + 5 = 265 and
    // credit 250 + 40 = 290, a difference of -25. Account 100.01 has 255 against 40, balance 215
    // debit; 320.01 has 10 against 250, balance 240 credit. Journal 2 is out by -30 and journal 3
    // by 5.
    Reports()
    {
        addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
        addAccount(QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA"));
        addAccount(QStringLiteral("320.01"), QStringLiteral("SATICI"));
        addLine({.yevmiyeno = QStringLiteral("0000000001"),
                 .hesapkodu = QStringLiteral("100.01"),
                 .borc = 250,
                 .fisno = QStringLiteral("1"),
                 .hesapaciklamasi = QStringLiteral("MERKEZ KASA")});
        addLine({.yevmiyeno = QStringLiteral("0000000001"),
                 .hesapkodu = QStringLiteral("320.01"),
                 .alacak = 250,
                 .fisno = QStringLiteral("2"),
                 .hesapaciklamasi = QStringLiteral("SATICI")});
        addLine({.yevmiyeno = QStringLiteral("0000000002"),
                 .hesapkodu = QStringLiteral("320.01"),
                 .borc = 10,
                 .fisno = QStringLiteral("3"),
                 .hesapaciklamasi = QStringLiteral("SATICI")});
        addLine({.yevmiyeno = QStringLiteral("0000000002"),
                 .hesapkodu = QStringLiteral("100.01"),
                 .alacak = 40,
                 .fisno = QStringLiteral("4"),
                 .hesapaciklamasi = QStringLiteral("MERKEZ KASA")});
        // Dated ten days before the others, so that a report starting today has something earlier
        // to carry forward.
        addLine({.yevmiyeno = QStringLiteral("0000000003"),
                 .hesapkodu = QStringLiteral("100.01"),
                 .borc = 5,
                 .fisno = QStringLiteral("5"),
                 .date = kToday.addDays(-10),
                 .hesapaciklamasi = QStringLiteral("MERKEZ KASA")});
        window = std::make_unique<Tfrm_muavinrapor>(session, messages);
        // Stands in for the preview window and keeps the texts of the last print. The lambda holds
        // `this`, so the struct has to stay where it was built while the window lives.
        window->preview = [this](shell::LayoutPrint& print) { printed = printedTexts(print.report); };
    }

    /// Triggers a menu command of the window by its caption.
    bool trigger(const QString& caption)
    {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == caption) {
                // The old texts are dropped first, so a command that prints nothing cannot pass on
                // those of the one before. The result true says that a command with this caption
                // exists, not that it succeeded; the tests read messages and texts for that.
                printed.clear();
                a->trigger();
                return true;
            }
        return false;
    }
};

/// Answers the next modal window the opener shows: records its class and closes it.
struct ModalWatch {
    QStringList seen;
    QStringList statementAccounts;  ///< `HESAPKODU` of the lines a statement window listed
    QTimer timer;
    // A modal window blocks the caller in its own event loop, and this timer ticks inside that
    // loop. Each tick takes the active modal window, notes it and closes it, which lets the
    // blocked call return. It closes whatever is on top, so a test that wants to work in a window
    // itself has to stop the timer first. The lambda holds `this`, so the watch must not be moved.
    ModalWatch()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                seen << QString::fromLatin1(w->metaObject()->className());
                // The lines are read before the close, because the window and its dataset may be
                // gone once the opener returns.
                if (auto* s = qobject_cast<Tfrm_gmuhasebe2*>(w)) {
                    Dataset& l = s->lines();
                    for (int i = 0; i < l.rowCount(); ++i) {
                        l.setCurrentRow(i);
                        statementAccounts << l.asString(QStringLiteral("HESAPKODU"));
                    }
                }
                w->close();
            }
        });
        timer.start();
    }
};

}  // namespace

// The windows are driven in three ways. Some tests build a window directly and call FormShow and
// its handlers. Others open it modally through the opener: open() blocks, so the steps are queued
// with a zero timer beforehand and run inside the window's event loop, which they must end by
// closing it. The rest give the opener a shower that receives the dialog in place of showing it.
// Checks inside a lambda leave just that lambda, so results are also kept in outer variables and
// compared after open() returns.
class TestLedgerWindows : public QObject {
    Q_OBJECT
private slots:
    void menuCommandsOpenTheLedgerWindows_data();
    void menuCommandsOpenTheLedgerWindows();
    void statementRequest_listsOneJournalVoucher();
    void statementWindow_exportsItsLinesAndOpensTheChart();
    void chartWindow_savesChecksAndGuardsDeletes();
    void accountPicker_searchesTheCompanysChart();
    void rateWindow_importsTheBanksPage();
    void voucherWindow_listFooterCountsAndSumsTheLines();
    void trialBalancePrint_showsTheWindowsTotalsAndReportName();
    void voucherWindow_typesABalancedVoucher();
    void voucherWindow_unbalancedVoucherIsNotLeftSilently();
    void voucherWindow_emptyListTextAndQuickVoucherTotalBox();
    void voucherWindow_closeButtonClosesIt();
    void quickVoucher_cancelledTotalBoxWroteAZeroVoucher_data();
    void quickVoucher_cancelledTotalBoxWroteAZeroVoucher();
    void reportsWindow_renumberingsProposeTheirStart();
    void reportsWindow_listPrintTrialBalanceAndPeriodLock();
    void reportsWindow_booksPrintFromTheirMenus_data();
    void reportsWindow_booksPrintFromTheirMenus();
    void reportsWindow_groupAndUnbalancedReports();
    void reportsWindow_pickersFillTheCriteria();
    void reportsWindow_movementReportCarriesEarlierLinesForward();
    void trialBalanceTab_listsTotalsAndPrintsTheMainAccounts();
    void rateWindow_detailedSearchAndPrints();
    void rateWindow_listShowsTheRatesAsItsBoxesAndPrints();
    void voucherWindow_opensSourceDocumentsAndSelectedLines();
    void chartWindow_pickListsAndDistinctValues();
    void voucherWindow_exportsTheLoadedLinesWithTheRight();
    void chartWindow_importsRowsFromASheet();
    void voucherWindow_classificationListsAndQuickMenu();
};

// Pairs a main menu command with the class it has to open. The class is written with its
// namespaces, as the meta-object reports it.
void TestLedgerWindows::menuCommandsOpenTheLedgerWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("rates") << QStringLiteral("Kurlar") << QStringLiteral("nor::ledger::Tfrm_kurtakibi");
    QTest::newRow("voucher") << QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")
                             << QStringLiteral("nor::ledger::Tfrm_gmuhasebe1");
    QTest::newRow("chart") << QStringLiteral("[Sektörel]/Muhasebe/Hesap Planı")
                           << QStringLiteral("nor::ledger::Tfrm_hesapplani");
    QTest::newRow("reports") << QStringLiteral("[Sektörel]/Muhasebe/Raporlar")
                             << QStringLiteral("nor::ledger::Tfrm_muavinrapor");
}

void TestLedgerWindows::menuCommandsOpenTheLedgerWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Program p;
    p.messages.answers = {false};  // the rate window's download question
    shell::ModuleOpener opener(p.session, p.messages);
    // Asked before and after the registration, so that it is shown to be registerLedgerWindows
    // that makes the command available.
    QVERIFY(!opener.isAvailable(command));
    registerLedgerWindows(opener);
    QVERIFY(opener.isAvailable(command));
    ModalWatch watch;
    QCOMPARE(opener.open(command), shell::ModuleOpener::Outcome::Opened);
    // The whole list is compared: one window, of the right class, and no second one on top of it.
    QCOMPARE(watch.seen, QStringList{window});
}

void TestLedgerWindows::statementRequest_listsOneJournalVoucher()
{
    Program p;
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.01.001"), .borc = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("600.01.001"), .alacak = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 5});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    ModalWatch watch;
    // An invoice's "Genel Muhasebe Bilgileri": the lines of its journal number.
    QCOMPARE(opener.open(StatementRequest{{}, QStringLiteral("0000000001"), {}, {}}),
             shell::ModuleOpener::Outcome::Opened);
    // Two of the three stored lines belong to the journal asked for. The line of journal 2 must
    // not show up.
    QCOMPARE(watch.statementAccounts, (QStringList{QStringLiteral("120.01.001"), QStringLiteral("600.01.001")}));
    // An invoice without a ledger voucher: nothing listed.
    watch.statementAccounts.clear();
    QCOMPARE(opener.open(StatementRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(watch.statementAccounts.isEmpty());
    // The voucher window's "Hesap Ekstresi" goes through the same opener.
    watch.timer.stop();
    Tfrm_gmuhasebe1* voucher = nullptr;
    // Queued before open(), because open() does not return until the window closes. The watch was
    // stopped just above, or it could close the voucher window before these steps ran.
    QTimer::singleShot(0, [&] {
        voucher = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(voucher);
        QCOMPARE(voucher->lines().rowCount(), 1);  // opened on its voucher
        // Started again for the statement window that the next call opens on top: the watch reads
        // its lines and closes it, and the handler returns.
        watch.timer.start();
        QVERIFY(voucher->HesapEkstresi1Click());
        voucher->close();
    });
    QCOMPARE(opener.open(VoucherRequest{QStringLiteral("0000000002")}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(watch.statementAccounts, QStringList{QStringLiteral("100.01.001")});
}

void TestLedgerWindows::statementWindow_exportsItsLinesAndOpensTheChart()
{
    Program p;
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.01.001"), .borc = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("600.01.001"), .alacak = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 5});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList handed;
    QList<QVariantList> sheet;
    QStringList opened;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe2*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // Looks for the caption among the actions of the "İşlemler" menu alone, so that an action
        // with the same text elsewhere in the window cannot stand in for the menu's entry.
        const auto command = [w](const QString& caption) {
            for (QMenu* m : w->findChildren<QMenu*>())
                if (m->title() == QStringLiteral("İşlemler"))
                    for (QAction* a : m->actions())
                        if (a->text() == caption) return a;
            return static_cast<QAction*>(nullptr);
        };
        QAction* excel = command(QStringLiteral("Excele Aktar"));
        QAction* chart = command(QStringLiteral("Hesap Plan"));
        QVERIFY(excel && chart);
        // Takes the place of opening the workbook in another program. The sheet is read while the
        // call runs, and the file is also listed for removal at exit in case a check fails before
        // it is deleted below.
        w->workbookOpener = [&](const QString& path) {
            nor::test::removeAtExit(path);
            handed << path;
            sheet = SheetReader::readFirstSheet(path);
            return true;
        };
        excel->trigger();
        {
            // The watch lives in a block of its own, so its timer ends with the chart window. Made
            // earlier, it could have closed the statement window that is still being used here.
            ModalWatch watch;
            chart->trigger();
            opened = watch.seen;
        }
        w->close();
    });
    QCOMPARE(opener.open(StatementRequest{{}, QStringLiteral("0000000001"), {}, {}}),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(handed.size(), 1);
    // The listed lines, the other voucher's line not among them.
    QString cells;
    // The cells are joined into one text, so the check depends on the values and not on which
    // column they are exported to.
    for (const QVariantList& row : sheet)
        for (const QVariant& cell : row) cells += cell.toString() + QLatin1Char('|');
    QVERIFY2(cells.contains(QStringLiteral("120.01.001")) && cells.contains(QStringLiteral("600.01.001")),
             qPrintable(cells));
    QVERIFY(!cells.contains(QStringLiteral("100.01.001")));
    QFile::remove(handed.first());
    QCOMPARE(opened, QStringList{QStringLiteral("nor::ledger::Tfrm_hesapplani")});
}

void TestLedgerWindows::chartWindow_savesChecksAndGuardsDeletes()
{
    Program p;
    Tfrm_hesapplani w(p.session, p.messages);
    // The window is not shown here, so the handler that loads the list and sets the boxes is
    // called by hand.
    w.FormShow();
    // An empty code is refused, nothing saved.
    QVERIFY(w.btn_yeniClick());
    // The name is typed and the code left empty. After the refusal the new row is still open, so
    // the code filled in next belongs to the same row and one save stores both.
    w.edt_hesapadi->setPlainText(QStringLiteral("KASA"));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Hesap Kodu Boş Olamaz"));
    w.edt_hesapkodu->setText(QStringLiteral("100.01.001"));
    w.codeBoxes.value(QStringLiteral("ANAHESAPKODU"))->setEditText(QStringLiteral("100"));
    QVERIFY(w.btn_kaydetClick());
    // After a save the frame locks its boxes again; "Değiştir" is what opens them.
    QVERIFY(w.frame().isLocked());
    QCOMPARE(p.rows(QStringLiteral("select muhasebekodu, hesapadi, anahesapkodu from hesapplani")),
             QStringList{QStringLiteral("100.01.001|KASA|100")});
    QCOMPARE(w.dataset().rowCount(), 1);
    // "Değiştir" opens the row; on an open row it saves with the checks.
    QVERIFY(w.btn_degistirClick());
    w.edt_hesapadi->setPlainText(QString());
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Hesap Adı Boş Olamaz"));
    w.edt_hesapadi->setPlainText(QStringLiteral("MERKEZ KASA"));
    QVERIFY(w.btn_degistirClick());
    // The refused empty name was not stored, and the corrected one replaced the old in the same
    // row: the query still finds a single account.
    QCOMPARE(p.rows(QStringLiteral("select hesapadi from hesapplani")), QStringList{QStringLiteral("MERKEZ KASA")});
    // An account used by a line stays.
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 5});
    // The line added just before uses the account's code, so the delete is refused with a reason
    // and the row is still counted afterwards.
    QVERIFY(!w.btn_silClick());
    QCOMPARE(p.messages.last(),
             QStringLiteral("Bu Kod Hareket Gördüğünden Silemezsiniz. Kartı silmek için öncelikle tüm hareketlerini "
                            "genel muhasebe modülünden silmeniz gerekir"));
    QCOMPARE(p.rows(QStringLiteral("select count(*) from hesapplani")), QStringList{QStringLiteral("1")});
    // The copy is a new unsaved row until it is saved under its own code.
    QVERIFY(w.SpeedButton3Click());
    w.edt_hesapkodu->setText(QStringLiteral("100.01.002"));
    QVERIFY(w.btn_kaydetClick());
    // The copy brought the name along and got a code of its own. The original keeps its code, so
    // typing over the copy's code did not touch it.
    QCOMPARE(p.rows(QStringLiteral("select muhasebekodu, hesapadi from hesapplani order by muhasebekodu")),
             (QStringList{QStringLiteral("100.01.001|MERKEZ KASA"), QStringLiteral("100.01.002|MERKEZ KASA")}));
}

void TestLedgerWindows::accountPicker_searchesTheCompanysChart()
{
    Program p;
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("A100"), QStringLiteral("DİĞER"));
    p.addAccount(QStringLiteral("100.09.001"), QStringLiteral("BAŞKA ŞİRKET"), kOtherCompany);
    shell::PickerWindow picker(p.session, p.messages, ledgerAccountPickerDefinition());
    picker.FormShow();
    // Of the three accounts one belongs to the other company, so the picker starts with two.
    QCOMPARE(picker.list().rowCount(), 2);
    const auto codes = [&picker] {
        QStringList out;
        Dataset& l = picker.list();
        l.fetchAll();
        for (int i = 0; i < l.rowCount(); ++i) {
            l.setCurrentRow(i);
            out << l.asString(QStringLiteral("MUHASEBEKODU"));
        }
        return out;
    };
    // By default the text is matched from the start of the code: "100" finds 100.01.001 and not
    // A100. With the "inside" box ticked A100 is found too. The text itself does not change then,
    // so the search is started by calling its handler.
    picker.edt_ara->setText(QStringLiteral("100"));
    QCOMPARE(codes(), QStringList{QStringLiteral("100.01.001")});
    picker.chk_icinde->setChecked(true);
    picker.edt_araChange(QStringLiteral("100"));
    QCOMPARE(codes().size(), 2);
}

void TestLedgerWindows::rateWindow_importsTheBanksPage()
{
    Program p;
    QTemporaryDir folder;
    // The window looks for its settings file in the program's folder. It is pointed at a temporary
    // one before the window is made, so the test does not touch an installed program's file.
    p.session.ctx.programyolu = folder.path();
    // One line of the page as the import reads it: the name padded to 46 characters, then two
    // rates. The first, 1.5191, has to arrive in the session as the dollar rate.
    const QString line = QStringLiteral("USD/TRY").leftJustified(46, QLatin1Char(' ')) + QStringLiteral("1.5191") +
                         QStringLiteral("       1.5264");
    // A listener on this machine takes the bank's place and its address goes into norelsa.ini, so
    // the import runs its real download without reaching the network. The heading line before the
    // rate must not become a row.
    test::HttpListener server(QByteArray("Kurlar\r\n") + line.toLatin1() + "\r\n");
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Kurlar]\nSunucu=" + server.server().toLatin1() + "\n");
    ini.close();
    Tfrm_kurtakibi w(p.session, p.messages);
    w.FormShow();
    QVERIFY(w.btn_kuraktarClick());
    // After this the listener no longer answers, which is what makes the second import fail
    // further down.
    server.finish();
    QCOMPARE(p.messages.last(), QStringLiteral("Merkez Bankasından Günlük Kurları Alma İşlemi Başarılıyla TAMAMLANDI"));
    QCOMPARE(p.session.ctx.dolarkuru, 1.5191);
    QCOMPARE(w.dataset().rowCount(), 1);
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("1"));
    QCOMPARE(w.cmb_birim->currentText(), QStringLiteral("USD"));
    // The hour column shows the time the rates were taken, never their day.
    QString hour;
    // The column is found by its field name and not by its caption or position, both of which may
    // change without the field changing.
    for (int c = 0; c < w.grid->model()->columnCount(); ++c)
        if (w.grid->model()->headerData(c, Qt::Horizontal, DatasetModel::FieldNameRole).toString() ==
            QLatin1String("SAAT"))
            hour = w.grid->model()->index(0, c).data().toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(hour).hasMatch(), qPrintable(hour));
    // The bank out of reach: told, rows and rates kept.
    QVERIFY(!w.btn_kuraktarClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Dosya indirilemedi!"));
    // The failed download happens after rates were already stored. It must leave the list and the
    // session's rate as they were, not empty them first.
    QCOMPARE(w.dataset().rowCount(), 1);
    QCOMPARE(p.session.ctx.dolarkuru, 1.5191);
    // "Dosya Olarak İndir" opens the bank's address, never a local file.
    QString opened;
    // Replaces the call that would open a browser, and keeps the address for the check.
    w.openAddress = [&opened](const QString& a) {
        opened = a;
        return true;
    };
    QVERIFY(w.btn_dosyaindirClick());
    QVERIFY(opened.startsWith(server.server()));
    // Hand entry: a new row saved, a twin of the same day refused.
    QVERIFY(w.btn_yeniClick());
    w.cmb_birim->setEditText(QStringLiteral("EURO"));
    w.edt_alis->setText(QStringLiteral("1,9"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(w.dataset().rowCount(), 2);
    QVERIFY(w.btn_yeniClick());
    w.cmb_birim->setEditText(QStringLiteral("EURO"));
    // The second EURO row has the same currency on the same day and is refused. It stays open as a
    // new row, so it is cancelled before counting, and two rows remain: USD and the first EURO.
    QVERIFY(!w.btn_kaydetClick());
    w.btn_iptalClick();
    QCOMPARE(w.dataset().rowCount(), 2);
}

void TestLedgerWindows::voucherWindow_typesABalancedVoucher()
{
    Program p;
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("600.01.001"), QStringLiteral("SATIŞLAR"));
    Tfrm_gmuhasebe1 w(p.session, p.messages);
    w.FormShow();
    // Fills the journal box with the next number. The lines typed below take their journal from
    // that box.
    w.btn_yeniyevmiyeClick();
    QCOMPARE(w.EDT_yevmiyeno->text(), QStringLiteral("0000000001"));
    // Follows the user's order: amounts first, account last. Leaving the account box stores a line
    // that has an amount, so amounts typed after it would come too late for that save.
    const auto typeLine = [&](const QString& code, const QString& borc, const QString& alacak) {
        QVERIFY(w.btn_yeniClick());
        Program::type(&w, QStringLiteral("BORC"), borc);
        Program::type(&w, QStringLiteral("ALACAK"), alacak);
        Program::type(&w, QStringLiteral("HESAPKODU"), code);
        w.panel->accountLeft();
    };
    typeLine(QStringLiteral("100.01.001"), QStringLiteral("100"), QStringLiteral("0"));
    typeLine(QStringLiteral("600.01.001"), QStringLiteral("0"), QStringLiteral("60"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(p.messages.last(), kUnbalanced);
    // The credit typed over on the saved line: balanced, nothing more said.
    shell::TJXDBEdit* credit = nullptr;
    for (shell::TJXDBEdit* c : w.findChildren<shell::TJXDBEdit*>())
        if (c->dataField() == QLatin1String("ALACAK")) credit = c;
    QVERIFY(credit);
    // Real key strokes this time, over the selected text of a stored line and without "Değiştir":
    // typing has to be enough to open the line for change.
    credit->selectAll();
    QTest::keyClicks(credit, QStringLiteral("100"));
    QCOMPARE(credit->text(), QStringLiteral("100"));
    // The number of messages is compared and not the last one, because the last one is still the
    // unbalanced warning from before.
    const qsizetype said = p.messages.shown.size();
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(p.messages.shown.size(), said);
    // Two rows, not three: the correction changed the second line and did not add one.
    QCOMPARE(p.rows(QStringLiteral("select yevmiyeno, hesapkodu, hesapaciklamasi, borc, alacak from gmuhasebe1 "
                                   "order by kayitno"),
                    {}, CellText::Plain),
             (QStringList{QStringLiteral("0000000001|100.01.001|KASA|100|0"),
                          QStringLiteral("0000000001|600.01.001|SATIŞLAR|0|100")}));
    // A code not in the chart is told and the line is not filled.
    QVERIFY(w.btn_yeniClick());
    Program::type(&w, QStringLiteral("HESAPKODU"), QStringLiteral("999"));
    w.panel->accountLeft();
    QCOMPARE(p.messages.last(), VoucherEntry::kNoAccount);
    // The line with the unknown code is dropped, or the search that follows would find the window
    // in the middle of a new line.
    w.btn_iptalClick();
    // "Bul" finds the journal; the print shows its lines.
    w.Edit1->setText(QStringLiteral("0000000001"));
    w.btn_bulClick();
    QCOMPARE(w.lines().rowCount(), 2);
    QStringList printed;
    // Catches the report in place of a preview window and keeps its texts.
    w.preview = [&printed](Report& r) { printed = printedTexts(r); };
    QVERIFY(w.btn_yazdirClick());
    QVERIFY(printed.contains(QStringLiteral("MUHASEBE FİŞİ (TL)")));
    QVERIFY(printed.contains(QStringLiteral("SATIŞLAR")));
    // "Hesap Ekstresi" opens the statement of the current line's account.
    StatementInputs asked;
    // Replaces the program's opener and looks at the request itself. `as` gives a null pointer
    // when the request is of another type, so the QVERIFY also checks the kind of request.
    w.openWindow = [&asked](const shell::WindowRequest& request) {
        QCOMPARE(request.windowClass(), QStringLiteral("Tfrm_gmuhasebe2"));
        const auto* in = request.as<ledger::StatementRequest>();
        QVERIFY(in);
        asked.hesapkodu = in->hesapkodu;
    };
    QVERIFY(w.HesapEkstresi1Click());
    QCOMPARE(asked.hesapkodu, w.lines().asString(QStringLiteral("HESAPKODU")));
    Tfrm_gmuhasebe2 statement(p.session, p.messages);
    // The inputs have to be set before FormShow, which lists by them. With the account of one line
    // the statement shows that line and counts it in its summary.
    statement.inputs = asked;
    statement.FormShow();
    QCOMPARE(statement.lines().rowCount(), 1);
    QVERIFY(statement.lbl_toplam->text().contains(QStringLiteral("Kayıt Sayısı : 1")));
}

void TestLedgerWindows::voucherWindow_unbalancedVoucherIsNotLeftSilently()
{
    Program p;
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("600.01.001"), QStringLiteral("SATIŞLAR"));
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // However the checks end, the window goes (yes: kept marked).
        const auto closing = qScopeGuard([&] {
            // The guard runs on every way out of the lambda, also when a check fails and returns
            // early. Without it the window would stay open and open() would not return. It also
            // does part of the test: this "yes" is what marks both lines TUTMUYOR, as the rows at
            // the end expect.
            p.messages.answers = {true};
            w->close();
        });
        const auto typeLine = [&](const QString& code, const QString& borc, const QString& alacak) {
            QVERIFY(w->btn_yeniClick());
            Program::type(w, QStringLiteral("BORC"), borc);
            Program::type(w, QStringLiteral("ALACAK"), alacak);
            Program::type(w, QStringLiteral("HESAPKODU"), code);
            w->panel->accountLeft();
        };
        // No journal number on the top bar: the first stored line gives the voucher one.
        typeLine(QStringLiteral("100.01.001"), QStringLiteral("1000"), QStringLiteral("0"));
        // The number reaches the box as well as the line, so that the lines typed next go into the
        // same voucher.
        QCOMPARE(w->EDT_yevmiyeno->text(), QStringLiteral("0000000001"));
        // Leaving the account box of a line without amounts stores nothing.
        typeLine(QStringLiteral("600.01.001"), QStringLiteral("0"), QStringLiteral("0"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), VoucherRules::kEmptyLine);
        // The refused line without amounts is still on screen, so it is cancelled before the next
        // one is typed. It does not appear among the stored rows.
        w->btn_iptalClick();
        typeLine(QStringLiteral("600.01.001"), QStringLiteral("0"), QStringLiteral("600"));
        // Closing asks; "no" keeps the window open on the voucher.
        p.messages.answers = {false};
        w->close();
        // Noted right after the close, while the question has just been answered with "no", and
        // checked once open() has returned. The difference asked about is 1000 - 600 = 400,00,
        // given as 40000 kuruş.
        stayed = w->isVisible();
        QCOMPARE(p.messages.last(), VoucherRules::leaveQuestion(QStringLiteral("0000000001"), 40000));
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(stayed);
    QCOMPARE(p.rows(QStringLiteral("select yevmiyeno, hesapkodu, borc, alacak, fisdurumu from gmuhasebe1 order by "
                                   "kayitno"),
                    {}, CellText::Plain),
             (QStringList{QStringLiteral("0000000001|100.01.001|1000|0|TUTMUYOR"),
                          QStringLiteral("0000000001|600.01.001|0|600|TUTMUYOR")}));
}

void TestLedgerWindows::voucherWindow_emptyListTextAndQuickVoucherTotalBox()
{
    Program p;
    // The three accounts a sale without payment posts to. A quick voucher is refused when one of
    // its accounts is not in the chart.
    p.addAccount(QStringLiteral("120.01.001"), QStringLiteral("ALICILAR"));
    p.addAccount(QStringLiteral("600.01.018"), QStringLiteral("SATIŞLAR"));
    p.addAccount(QStringLiteral("391.01.018"), QStringLiteral("HESAPLANAN KDV"));
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList boxes;  // title|proposed text of each total box
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([&] { w->close(); });
        auto* view = qobject_cast<DataGridView*>(w->grid);
        QVERIFY(view);
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(view->emptyText(), Tfrm_gmuhasebe1::kEmptyList);
        // Answers the account picker at once, so that the total box is the one dialog left to deal
        // with.
        w->pickAccount = [](const QString&) {
            ChartAccount a;
            a.muhasebekodu = QStringLiteral("120.01.001");
            return std::optional<ChartAccount>(a);
        };
        // The first button of the group makes "Yeni" write a sales voucher; with no payment chosen
        // it has three lines.
        w->RadioGroup1->button(0)->setChecked(true);
        // The box proposes "0"; the answers: cancelled, not a number, a total with a decimal comma, empty.
        const QStringList answers{QStringLiteral("<cancel>"), QStringLiteral("12a"), QStringLiteral("1180,00"),
                                  QString()};
        for (const QString& answer : answers) {
            // Queued before each btn_yeniClick, which blocks while the box is open. The lambda
            // holds `answer` by reference, which works because it runs inside that call, within
            // the same turn of the loop.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(box);
                boxes << box->windowTitle() + QLatin1Char('|') + box->textValue();
                // "<cancel>" is this test's own mark for closing the box without an answer. An
                // empty text is something else: the box is accepted with nothing typed, and that
                // counts as a total of zero.
                if (answer == QStringLiteral("<cancel>")) {
                    box->reject();
                    return;
                }
                box->setTextValue(answer);
                box->accept();
            });
            const bool written = w->btn_yeniClick();
            // Cancelling and "12a" write nothing; "1180,00" and the empty text each write a
            // voucher. The first is split into VAT 1180 x 18 / 118 = 180 and net 1000.
            QCOMPARE(written, answer == QStringLiteral("1180,00") || answer.isEmpty());
            if (answer == QStringLiteral("12a")) QCOMPARE(p.messages.last(), displayformat::kInvalidNumber);
        }
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")), shell::ModuleOpener::Outcome::Opened);
    // Four boxes for four answers, each proposing "0": a total typed earlier must not come back as
    // the next proposal.
    QCOMPARE(boxes, QStringList(4, QStringLiteral("Fatura Genel Toplamını Giriniz|0")));
    // The typed total and the empty answer (a zero total) each wrote a voucher of three lines.
    QCOMPARE(
        p.rows(QStringLiteral("select hesapkodu, borc, alacak from gmuhasebe1 order by kayitno"), {}, CellText::Plain),
        (QStringList{QStringLiteral("120.01.001|1180|0"), QStringLiteral("600.01.018|0|1000"),
                     QStringLiteral("391.01.018|0|180"), QStringLiteral("120.01.001|0|0"),
                     QStringLiteral("600.01.018|0|0"), QStringLiteral("391.01.018|0|0")}));
}

// The voucher window has its own "Kapat" button beside the menu's Ctrl+K,
// and stays within a 1280-pixel screen with it.
void TestLedgerWindows::voucherWindow_closeButtonClosesIt()
{
    Program p;
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    bool closedByButton = false;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([&] {
            // The button is expected to have closed the window already, so the guard closes it
            // just when an earlier check failed and it is still open.
            if (w->isVisible()) w->close();
        });
        width = w->width();
        auto* button = w->findChild<QPushButton*>(QStringLiteral("btn_kapat"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Kapat"));
        QVERIFY(button->isVisible());
        button->click();
        // Read before the guard runs, so that a window closed by the guard cannot be mistaken for
        // one closed by the button.
        closedByButton = !w->isVisible();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(closedByButton);
    QVERIFY2(width <= 1280, qPrintable(QString::number(width)));
}

// The two places where a quick voucher can be given up. When the account picker is cancelled the
// total must not be asked for at all, hence 0 boxes.
void TestLedgerWindows::quickVoucher_cancelledTotalBoxWroteAZeroVoucher_data()
{
    QTest::addColumn<bool>("accountPicked");
    QTest::addColumn<int>("boxesShown");
    QTest::newRow("total box cancelled") << true << 1;
    QTest::newRow("account picker cancelled") << false << 0;
}

// Either cancel has to end the quick voucher with "Yeni" returning false and the lines table
// empty. No voucher with zero amounts may be left behind.
void TestLedgerWindows::quickVoucher_cancelledTotalBoxWroteAZeroVoucher()
{
    QFETCH(bool, accountPicked);
    QFETCH(int, boxesShown);
    Program p;
    p.addAccount(QStringLiteral("320.01.001"), QStringLiteral("SATICILAR"));
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    int boxes = 0;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([&] { w->close(); });
        w->pickAccount = [accountPicked](const QString&) {
            // An empty optional is how the picker says that it was cancelled.
            if (!accountPicked) return std::optional<ChartAccount>();
            ChartAccount a;
            a.muhasebekodu = QStringLiteral("320.01.001");
            return std::optional<ChartAccount>(a);
        };
        // A purchase paid in cash: a zero voucher would be five lines.
        w->RadioGroup1->button(1)->setChecked(true);
        w->RadioGroup2->button(0)->setChecked(true);
        // When the picker is cancelled no box opens, and this may run after the lambda around it
        // has returned. It therefore holds just `boxes`, which lives as long as the test, and the
        // cast gives null for a window that is not an input box.
        QTimer::singleShot(0, [&boxes] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->reject();
            }
        });
        QVERIFY(!w->btn_yeniClick());
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(boxes, boxesShown);
    QCOMPARE(p.rows(QStringLiteral("select hesapkodu from gmuhasebe1"), {}, CellText::Plain), QStringList());
}

void TestLedgerWindows::reportsWindow_renumberingsProposeTheirStart()
{
    Program p;
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList boxes;  // title|question|proposed text of each box, cancelled
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_muavinrapor*>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto closing = qScopeGuard([&] { w->close(); });
        // Both commands ask for a starting number before they change anything. Their boxes are
        // noted and rejected, so the ledger is not renumbered here.
        for (const QString& command :
             {QStringLiteral("Yeniden Yevmiye No Ver"), QStringLiteral("Fiş Numaraları Yeniden Ver")}) {
            QAction* action = nullptr;
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text() == command) action = a;
            QVERIFY2(action, qPrintable(command));
            // Has to be queued before the trigger, which does not return until the box is closed.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(box);
                boxes << box->windowTitle() + QLatin1Char('|') + box->labelText() + QLatin1Char('|') + box->textValue();
                box->reject();
            });
            action->trigger();
        }
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Raporlar")), shell::ModuleOpener::Outcome::Opened);
    // Voucher numbers start from the proposed 0 plus one: the first listed line gets 1.
    QCOMPARE(boxes, (QStringList{QStringLiteral("Yeniden Yevmiye No Ver|İlk Yevmiye No|1"),
                                 QStringLiteral("Fiş Numaraları Yeniden Ver|Fiş No Başlangıcı|0")}));
}

void TestLedgerWindows::reportsWindow_listPrintTrialBalanceAndPeriodLock()
{
    Program p;
    p.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA"));
    p.addAccount(QStringLiteral("120.100.01"), QStringLiteral("ALICI"));
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 300});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.100.01"), .alacak = 300});
    // Its lock is given as a null text and not "H". The period lock below has to reach such a line
    // as well, which is why two locked lines are expected.
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"),
               .hesapkodu = QStringLiteral("100.01.001"),
               .alacak = 100,
               .donemkilidi = QString()});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("120.100.01"), .borc = 100});
    // The lines get a main account from the first three characters of their code, so 100.01.001
    // belongs to 100 and 120.100.01 to 120.
    p.exec(QStringLiteral("update gmuhasebe1 set anahesapkodu = substring(hesapkodu from 1 for 3)"));
    Tfrm_muavinrapor w(p.session, p.messages);
    // The criteria ending in 1 and 2 are the two ends of a range; the same code in both lists that
    // account alone. Its two lines are 300 debit and 100 credit, the totals checked below.
    w.setCriterion(QStringLiteral("hesapKodu1"), QStringLiteral("100.01.001"));
    w.setCriterion(QStringLiteral("hesapKodu2"), QStringLiteral("100.01.001"));
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.list().rowCount(), 2);
    // The main account's name comes from the chart the trial balance reads: none before it.
    QVERIFY(w.list().fieldIndex(QStringLiteral("ANAHESAPADI")) >= 0);
    QCOMPARE(w.list().asString(QStringLiteral("ANAHESAPADI")), QString());
    QCOMPARE(w.edt_toplamborc->text(), QStringLiteral("300,00"));
    QCOMPARE(w.edt_toplamalacak->text(), QStringLiteral("100,00"));
    QStringList printed;
    w.preview = [&printed](shell::LayoutPrint& print) { printed = printedTexts(print.report); };
    QVERIFY(w.printList(QStringLiteral("muavindefteri1.frf")));
    QVERIFY(printed.contains(QStringLiteral("MUAVİN DEFTERİ (TL)")));
    // Once for each of the two listed lines, so the print covers the list and nothing more.
    QCOMPARE(printed.count(QStringLiteral("100.01.001")), 2);
    // A date that cannot be read is told; the list stays as it was.
    w.setCriterion(QStringLiteral("fisTarihi1"), QStringLiteral("31.02.x"));
    QVERIFY(!w.Listele1Click());
    // Emptied again, since a date that cannot be read would refuse the listings that follow as
    // well.
    w.setCriterion(QStringLiteral("fisTarihi1"), QString());

    // The trial balance of the listed lines: "100" takes its own code and
    // the codes below it, not "120.100.01".
    QVERIFY(w.MizanOlustur1Click());
    // Built; the listed lines are one-sided, so the vouchers behind the difference are named.
    QCOMPARE(p.messages.shown.mid(p.messages.shown.size() - 2),
             (QStringList{QStringLiteral("Mizan Başarıyla Oluşturuldu."),
                          QStringLiteral("Mizanın Borç ve Alacak Toplamları Tutmuyor. Fark: 200,00\nTutmayan Yevmiye "
                                         "Fişleri:\n0000000001  Fark: 300,00\n0000000002  Fark: -100,00")}));
    // The balance column holds the balance with its side ("B" debit, "A" credit), none for a closed account.
    QCOMPARE(p.rows(QStringLiteral("select hesapkodu, borc, alacak, borcbakiye, alacakbakiye, bakiye, bakiyedurum "
                                   "from gmrapor order by hesapkodu"),
                    {}, CellText::Plain),
             (QStringList{QStringLiteral("100|300|100|200|0|200|B"), QStringLiteral("100.01.001|300|100|200|0|200|B"),
                          QStringLiteral("120.100.01|0|0|0|0|0|<null>")}));
    QCOMPARE(w.trialRows().rowCount(), 3);
    QVERIFY(w.MizanYazdir(QStringLiteral("mizan1.frf")));
    QVERIFY(printed.contains(QStringLiteral("MİZAN (TL)")));
    QVERIFY(w.Listele1Click());
    // Listed again after the trial balance, the same lines now have the main account's name;
    // before it the column was empty.
    QCOMPARE(w.list().asString(QStringLiteral("ANAHESAPADI")), QStringLiteral("KASA"));

    // The period lock of the listed lines (an empty lock included), then undone.
    QVERIFY(w.Listele1Click());
    // Works on the listed lines and not on whole vouchers: the two lines of 120.100.01 are in the
    // same journals and stay unlocked.
    QVERIFY(w.maintenance(QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap")));
    QCOMPARE(p.rows(QStringLiteral("select count(*) from gmuhasebe1 where donemkilidi = 'E'")),
             QStringList{QStringLiteral("2")});
    Tfrm_gmuhasebe1 voucher(p.session, p.messages);
    voucher.FormShow();
    voucher.Edit1->setText(QStringLiteral("0000000002"));
    voucher.btn_bulClick();
    QVERIFY(voucher.lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001")));
    QVERIFY(!voucher.btn_degistirClick());
    QCOMPARE(p.messages.last(), kLocked);
    QVERIFY(w.maintenance(QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")));
    // The voucher window still holds the line as it was read while locked, so it searches again
    // before the change is tried.
    voucher.btn_bulClick();
    QVERIFY(voucher.lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001")));
    QVERIFY(voucher.btn_degistirClick());
}

// `shown` has to be one complete printed text, not a part of one, so spaces inside it count.
// 265,00 is the debit of the whole small ledger: 250 + 10 + 5. An empty title means that the title
// is not checked.
void TestLedgerWindows::reportsWindow_booksPrintFromTheirMenus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("subsidiary 2") << "Muavin Defteri  2"
                                  << "MUAVİN DEFTERİ (TL)"
                                  << "MERKEZ KASA";
    QTest::newRow("subsidiary fr3") << "Muavin Defteri (Fr3)"
                                    << "MUAVİN DEFTERİ (TL)"
                                    << "250,00";
    QTest::newRow("general 2") << "Defteri Kebir 2"
                               << "DEFTERİ KEBİR (TL)"
                               << "100.01";
    QTest::newRow("journal 2") << "Yevmiye Defteri 2"
                               << "YEVMİYE DEFTERİ (TL)"
                               << "Yevmiye No : 0000000001";
    QTest::newRow("journal fr3") << "Yevmiye Defteri (Fr3)"
                                 << "YEVMİYE DEFTERİ (TL)"
                                 << "Yevmiye No : 0000000002";
    QTest::newRow("balance 1") << "Bilanco 1"
                               << "BİLANÇO (TL)"
                               << "265,00";
    QTest::newRow("balance 2") << "Bilanco 2"
                               << "BİLANÇO (TL)"
                               << "320.01  SATICI";
    QTest::newRow("voucher list") << "Fiş Dökümü"
                                  << ""
                                  << "320.01";
}

void TestLedgerWindows::reportsWindow_booksPrintFromTheirMenus()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    Reports r;
    // The sort column is chosen before the listing, since the account books group the lines by it
    // and the lines have to arrive in that order.
    r.window->cmb_index1->setCurrentText(QStringLiteral("HESAPKODU"));
    QVERIFY(r.window->Listele1Click());
    QVERIFY(r.trigger(command));
    // Checked before the texts: a report that could not be made would say so, and the message
    // names the cause better than a text that was not found.
    QVERIFY2(r.messages.shown.isEmpty(), qPrintable(r.messages.shown.join(QLatin1Char('\n'))));
    QVERIFY2(r.printed.contains(shown), qPrintable(r.printed.join(QLatin1Char('|'))));
    if (!title.isEmpty()) QVERIFY(r.printed.contains(title));
}

void TestLedgerWindows::reportsWindow_groupAndUnbalancedReports()
{
    Reports r;
    // The group report needs a column.
    QVERIFY(r.trigger(QStringLiteral("İndexe Göre Grup Raporları")));
    // The trigger succeeds because the command exists; the refusal shows in the message and in the
    // empty print.
    QCOMPARE(r.messages.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));
    QVERIFY(r.printed.isEmpty());
    r.window->cmb_index1->setCurrentText(QStringLiteral("HESAPKODU"));
    QVERIFY(r.trigger(QStringLiteral("İndexe Göre Grup Raporları")));
    QVERIFY(r.printed.contains(QStringLiteral("100.01")));
    QVERIFY(r.printed.contains(QStringLiteral("215,00")));  // 255 debit − 40 credit
    // Journals out of balance either way are listed; the balanced one is not.
    r.window->cmb_index1->setCurrentText(QString());
    QVERIFY(r.trigger(QStringLiteral("Fiş Toplamları  Tutmayan Kayıtlar")));
    QCOMPARE(r.window->cmb_index1->currentText(), QStringLiteral("YEVMIYENO"));
    QVERIFY(!r.printed.contains(QStringLiteral("0000000001")));
    QVERIFY(r.printed.contains(QStringLiteral("0000000002")));
    QVERIFY(r.printed.contains(QStringLiteral("0000000003")));
    // Journal 2 has 10 debit and 40 credit, so its difference is -30,00. Journal 3 is out the
    // other way, with debit alone, and is listed too.
    QVERIFY(r.printed.contains(QStringLiteral("-30,00")));
}

void TestLedgerWindows::reportsWindow_pickersFillTheCriteria()
{
    Reports r;
    Tfrm_muavinrapor& w = *r.window;
    QStringList asked;
    // The picker's lambda holds this by reference, so each step below sets the next answer before
    // it double-clicks.
    std::optional<QString> answer = QStringLiteral("0000000002");
    w.pickDistinctValue = [&](const QString& table, const QString& column) {
        asked << table + QLatin1Char('.') + column;
        return answer;
    };
    const auto box = [&w](const char* name) { return w.edits.value(QString::fromLatin1(name)); };
    // The first box of a pair fills both; the second only itself.
    QTest::mouseDClick(box("yevmiyeNo1"), Qt::LeftButton);
    QCOMPARE(box("yevmiyeNo1")->text(), *answer);
    QCOMPARE(box("yevmiyeNo2")->text(), *answer);
    answer = QStringLiteral("0000000003");
    QTest::mouseDClick(box("yevmiyeNo2"), Qt::LeftButton);
    QCOMPARE(box("yevmiyeNo1")->text(), QStringLiteral("0000000002"));
    QCOMPARE(box("yevmiyeNo2")->text(), *answer);
    answer = std::nullopt;  // the picker cancelled
    QTest::mouseDClick(box("fisTuru"), Qt::LeftButton);
    QCOMPARE(box("fisTuru")->text(), QString());
    QCOMPARE(asked, (QStringList{QStringLiteral("gmuhasebe1.yevmiyeno"), QStringLiteral("gmuhasebe1.yevmiyeno"),
                                 QStringLiteral("gmuhasebe1.fisturu")}));
    // The first date box: the current month.
    QTest::mouseDClick(box("fisTarihi1"), Qt::LeftButton);
    const QDate today = QDate::currentDate();
    QCOMPARE(box("fisTarihi1")->text(), QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(box("fisTarihi2")->text(),
             QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy")));
    // The account and voucher buttons.
    w.pickAccount = [] {
        return std::optional<ChartAccount>(
            ChartAccount{.muhasebekodu = QStringLiteral("320.01"), .hesapadi = QStringLiteral("SATICI")});
    };
    w.HesapKoduAraClick();
    w.HesapAdiAraClick();
    QCOMPARE(box("hesapKodu1")->text(), QStringLiteral("320.01"));
    QCOMPARE(box("hesapKodu2")->text(), QStringLiteral("320.01"));
    QCOMPARE(box("hesapAdi")->text(), QStringLiteral("SATICI"));
    // The voucher picker gives a line's key, not its number. The window has to look the number up,
    // so the key of voucher 4 is fetched here and "4" is expected in the boxes.
    const qint64 line = r.rows(QStringLiteral("select kayitno from gmuhasebe1 where fisno = '4'"), {}, CellText::Plain)
                            .value(0)
                            .toLongLong();
    w.pickVoucher = [line] { return std::optional<qint64>(line); };
    w.FisNoAraClick();
    QCOMPARE(box("fisNo1")->text(), QStringLiteral("4"));
    QCOMPARE(box("fisNo2")->text(), QStringLiteral("4"));
    // An empty list leaves the totals as they were.
    for (const char* name : {"yevmiyeNo1", "yevmiyeNo2", "fisTarihi1", "fisTarihi2", "hesapAdi", "fisNo1", "fisNo2"})
        box(name)->clear();
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamborc->text(), QStringLiteral("10,00"));
    box("hesapKodu1")->setText(QStringLiteral("999"));
    box("hesapKodu2")->setText(QStringLiteral("999"));
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.list().rowCount(), 0);
    QCOMPARE(w.edt_toplamborc->text(), QStringLiteral("10,00"));
}

void TestLedgerWindows::reportsWindow_movementReportCarriesEarlierLinesForward()
{
    Reports r;
    // From today on, account 100.01 has lines in journals 1 and 2. The 5 debit of journal 3 lies
    // ten days back, so it is carried forward and its journal is not printed.
    r.window->setCriterion(QStringLiteral("fisTarihi1"), kToday.toString(QStringLiteral("dd.MM.yyyy")));
    r.window->setCriterion(QStringLiteral("hesapKodu1"), QStringLiteral("100.01"));
    r.window->setCriterion(QStringLiteral("hesapKodu2"), QStringLiteral("100.01"));
    QVERIFY(r.trigger(QStringLiteral("YevmiyeNo/Hareket Raporu (Fr3)")));
    QVERIFY2(r.messages.shown.isEmpty(), qPrintable(r.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(r.window->cmb_index1->currentText(), QStringLiteral("YEVMIYENO"));
    // The line before the first day is carried forward, whatever the account.
    QVERIFY(r.printed.contains(QStringLiteral("5,00")));
    // Each journal shows all its lines, the other account's too.
    QVERIFY(r.printed.contains(QStringLiteral("Yevmiye No : 0000000001")));
    QVERIFY(r.printed.contains(QStringLiteral("320.01")));
    QVERIFY(!r.printed.contains(QStringLiteral("Yevmiye No : 0000000003")));
    // Without a first day nothing is carried forward: the listed lines are not counted twice.
    r.window->setCriterion(QStringLiteral("fisTarihi1"), QString());
    QVERIFY(r.trigger(QStringLiteral("YevmiyeNo/Hareket Raporu (Fr3)")));
    const int carried = r.printed.indexOf(QStringLiteral("Önceki Sayfalardan Devir"));
    // The position is needed because "0,00" may be printed elsewhere too. The two texts right
    // after this caption are the carried debit and credit.
    QVERIFY(carried >= 0);
    QCOMPARE(r.printed.mid(carried + 1, 2), (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00")}));
}

void TestLedgerWindows::trialBalanceTab_listsTotalsAndPrintsTheMainAccounts()
{
    Reports r;
    Tfrm_muavinrapor& w = *r.window;
    w.edt_raporadi->setText(QStringLiteral("Mart"));
    QVERIFY(r.trigger(QStringLiteral("Mizan Oluştur")));
    QCOMPARE(w.trialRows().rowCount(), 3);
    // The build fills the totals and names the vouchers whose sides differ.
    QCOMPARE(w.edt_mtborc->text(), QStringLiteral("265,00"));
    QCOMPARE(w.edt_mtalacak->text(), QStringLiteral("290,00"));
    QCOMPARE(w.edt_mtbakiyeborc->text(), QStringLiteral("215,00"));
    QCOMPARE(w.edt_mtbakiyealacak->text(), QStringLiteral("240,00"));
    QCOMPARE(r.messages.last(),
             QStringLiteral("Mizanın Borç ve Alacak Toplamları Tutmuyor. Fark: -25,00\nTutmayan Yevmiye Fişleri:\n"
                            "0000000002  Fark: -30,00\n0000000003  Fark: 5,00"));
    // isVisibleTo asks whether the label would be seen if the window were shown. The window is not
    // shown in this test, so isVisible would be false in either case.
    QVERIFY(!w.lbl_fissizevrak->isVisibleTo(&w));

    // Main accounts only, with the four totals.
    w.setCriterion(QStringLiteral("mizan/hesapKodu1"), QStringLiteral("100"));
    w.setCriterion(QStringLiteral("mizan/hesapKodu2"), QStringLiteral("100"));
    w.chk_kebir->setChecked(true);
    QVERIFY(r.trigger(QStringLiteral("Listele")));
    QCOMPARE(w.trialRows().rowCount(), 1);
    QCOMPARE(w.edt_mtborc->text(), QStringLiteral("255,00"));
    QCOMPARE(w.edt_mtalacak->text(), QStringLiteral("40,00"));
    QCOMPARE(w.edt_mtbakiyeborc->text(), QStringLiteral("215,00"));
    QCOMPARE(w.edt_mtbakiyealacak->text(), QStringLiteral("0,00"));
    // Listing takes the mark out again, so "main accounts only" holds for one listing and has to
    // be ticked anew for the next.
    QVERIFY(!w.chk_kebir->isChecked());
    QVERIFY(r.trigger(QStringLiteral("Mizan (Kebir)")));
    QVERIFY(r.printed.contains(QStringLiteral("MİZAN (KEBİR) (TL)")));
    QVERIFY(r.printed.contains(QStringLiteral("Mart")));
    QVERIFY(r.printed.contains(QStringLiteral("215,00")));
    QVERIFY(r.printed.contains(QStringLiteral("KASA")));
    // A number the database cannot read is told, the list stays.
    w.setCriterion(QStringLiteral("mizan/borc1"), QStringLiteral("on"));
    // Refused with false. The one row listed before has to be still there, not an empty list.
    QVERIFY(!w.MizanListele1Click());
    QCOMPARE(w.trialRows().rowCount(), 1);

    // Money documents without a voucher are named by kind: the windows' own
    // rows only (a cash row an invoice wrote has the invoice's voucher), of
    // this company, and not those whose voucher is in the lines.
    const QString other = QStringLiteral("02");
    // Cash rows 1 and 2 are this company's own, row 3 was written by an invoice and row 4 belongs
    // to another company. Since row 2 gets a voucher below, one cash document is left to be named.
    for (const auto& [key, kind, company] :
         {std::tuple{1, "KASA", kCompany}, {2, "KASA", kCompany}, {3, "FATURA", kCompany}, {4, "KASA", other}})
        r.exec(QStringLiteral("insert into kasa (kayitno, sirketkodu, evrakturu) values (:k, :s, :e)"),
               {{QStringLiteral("k"), key},
                {QStringLiteral("s"), company},
                {QStringLiteral("e"), QString::fromLatin1(kind)}});
    r.exec(QStringLiteral("insert into banka (kayitno, sirketkodu, evrakcinsi) values (5, :s, 'BANKA')"),
           {{QStringLiteral("s"), kCompany}});
    // An exchange's row on the other account is the exchange's own other side (row 5's voucher).
    r.exec(
        QStringLiteral("insert into banka (kayitno, sirketkodu, evrakcinsi, evrakkayitno) values (7, :s, 'BANKA', 5)"),
        {{QStringLiteral("s"), kCompany}});
    // A cheque and a note share the key 6. A voucher is added below for the note alone, so the
    // search has to go by document kind as well as by key, or the cheque would pass as done.
    for (const char* table : {"cekler", "senetler"})
        r.exec(QStringLiteral("insert into %1 (kayitno, sirketkodu) values (6, :s)").arg(QString::fromLatin1(table)),
               {{QStringLiteral("s"), kCompany}});
    // Vouchers for cash row 2 and the note. Open are then cash row 1, bank row 5 and the cheque,
    // which is the text expected at the end. The amounts are zero, so the trial balance's totals
    // are not moved.
    for (const auto& [key, kind] : {std::pair{2, "KASA"}, {6, "SENET"}})
        r.exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, evrakturu, evrakkayitno, borc, alacak) "
                              "values (gen_id(AUTOINCGMUHASEBE1, 1), :s, :e, :k, 0, 0)"),
               {{QStringLiteral("s"), kCompany},
                {QStringLiteral("e"), QString::fromLatin1(kind)},
                {QStringLiteral("k"), key}});
    QVERIFY(r.trigger(QStringLiteral("Mizan Oluştur")));
    QVERIFY(w.lbl_fissizevrak->isVisibleTo(&w));
    QCOMPARE(w.lbl_fissizevrak->text(), QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: Kasa 1, Banka 1, Çek 1"));
}

// The rate window's boxes and its print show a rate with four places
// ("39,8000"); its list showed the same rate as "39,80" beside them.
void TestLedgerWindows::rateWindow_listShowsTheRatesAsItsBoxesAndPrints()
{
    Program p;
    // One rate with a single decimal and one with four: "39,8000" shows that places are filled up,
    // "42,1234" that they are not cut off.
    p.exec(QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, alistutari, "
                          "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'MERKEZ BANKASI', 'USD', "
                          "'NORMAL', 39.8, 42.1234, :d)"),
           {{QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    p.messages.answers = {false};  // the rate window's download question
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList shown;
    // The opener hands the dialog over in place of running it modally, so the window is filled by
    // calling FormShow here.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_kurtakibi*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        const Dataset& ds = w->dataset();
        QCOMPARE(ds.rowCount(), 1);
        // The same two rates twice: first as the list would display them, then as the boxes show
        // them. Both pairs have to be equal.
        shown << ds.displayText(0, ds.fieldIndex(QStringLiteral("ALISTUTARI")))
              << ds.displayText(0, ds.fieldIndex(QStringLiteral("SATISTUTARI"))) << w->edt_alis->text()
              << w->edt_satis->text();
    });
    QCOMPARE(opener.open(QStringLiteral("Kurlar")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{QStringLiteral("39,8000"), QStringLiteral("42,1234"), QStringLiteral("39,8000"),
                                 QStringLiteral("42,1234")}));
}

void TestLedgerWindows::rateWindow_detailedSearchAndPrints()
{
    Program p;
    // Three rows on three days, two of them USD. The days count back from today, since the window
    // works with the real date.
    for (const auto& [day, currency] : {std::pair{-2, "USD"}, std::pair{-1, "EURO"}, std::pair{0, "USD"}})
        p.exec(
            QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, alistutari, "
                           "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'MERKEZ BANKASI', :c, "
                           "'NORMAL', 30.5, 30.7, :d)"),
            {{QStringLiteral("c"), QString::fromLatin1(currency)},
             {QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(day), QTime(0, 0))}});
    Tfrm_kurtakibi w(p.session, p.messages);
    w.FormShow();
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("3"));
    RateSearch search;
    search.currency = QStringLiteral("USD");
    // Stands in for the search dialog. It holds `search` by reference, so changing the variable
    // changes what the next search asks for.
    w.askSearch = [&search] { return std::optional<RateSearch>(search); };
    QVERIFY(w.DetayliArama1Click());
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("2"));
    // Two rows are found and the current one is index 1, so the list stands on its last row after
    // a search.
    QCOMPARE(w.dataset().currentRow(), 1);
    // The fixed list prints exactly the searched rows.
    QStringList printed;
    w.preview = [&printed](shell::LayoutPrint& print) { printed = printedTexts(print.report); };
    QVERIFY(w.GrafikliRapor1Click());
    QVERIFY(printed.contains(QStringLiteral("DÖVİZ  KURLARI")));
    QCOMPARE(printed.count(QStringLiteral("USD")), 2);
    QVERIFY(!printed.contains(QStringLiteral("EURO")));
    QVERIFY(printed.contains(QStringLiteral("30,5000")));
    // Cancelled: the list stays; an unreadable date is told.
    w.askSearch = [] { return std::optional<RateSearch>(); };
    // An empty optional means that the dialog was cancelled. The earlier search stays in force,
    // two rows and not three.
    QVERIFY(!w.DetayliArama1Click());
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("2"));
    search = {};
    search.fromDate = QStringLiteral("31.31.2026");
    w.askSearch = [&search] { return std::optional<RateSearch>(search); };
    QVERIFY(!w.DetayliArama1Click());
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("2"));
    // Every field empty lists every row.
    search = {};
    QVERIFY(w.DetayliArama1Click());
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("3"));
    // "Rapor" needs the report right.
    grantRights(p.db, QStringLiteral("kurlar"), test::fullWith(shell::Right::RAPOR, QStringLiteral("H")), kCompany);
    // A second window is made after the right was taken away; the first one was opened with full
    // rights.
    Tfrm_kurtakibi refused(p.session, p.messages);
    refused.FormShow();
    QVERIFY(!refused.Rapor1Click());
    QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
}

void TestLedgerWindows::voucherWindow_opensSourceDocumentsAndSelectedLines()
{
    Program p;
    p.addAccount(QStringLiteral("100.01"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("600.01"), QStringLiteral("SATIŞLAR"));
    const qint64 invoiceLine = p.addLine({.yevmiyeno = QStringLiteral("0000000001"),
                                          .hesapkodu = QStringLiteral("600.01"),
                                          .alacak = 100,
                                          .evrakturu = QStringLiteral("FATURA")});
    const qint64 cashLine = p.addLine({.yevmiyeno = QStringLiteral("0000000001"),
                                       .hesapkodu = QStringLiteral("100.01"),
                                       .borc = 100,
                                       .evrakturu = QStringLiteral("KASA")});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01"), .borc = 1});
    // The invoice and cash lines get a document key that can be told from their own: the line's
    // key plus 1000. The typed line, kind "GM", stays without one.
    p.exec(QStringLiteral("update gmuhasebe1 set evrakkayitno = kayitno + 1000 where evrakturu <> 'GM'"));

    // The program's opener with the ledger's windows; the document windows record what they were asked.
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList asked;
    // Plain dialogs registered under the class names of the invoice and cash windows. They record
    // the window asked for, the document's key and the account of the line, and 0 or an empty text
    // if the request was of another type.
    for (const QString& cls : {QStringLiteral("Tfrm_fatura"), QStringLiteral("Tfrm_kasa")})
        opener.registerWindow(cls, [&asked, cls](const shell::ModuleRequest& r) -> QDialog* {
            const auto* source = r.request.as<shell::SourceDocumentRequest>();
            asked << QStringLiteral("%1 %2 %3")
                         .arg(cls)
                         .arg(source ? source->evrakkayitno : 0)
                         .arg(source ? source->carikod : QString());
            return new QDialog(r.parent);
        });
    QList<qint64> reloaded;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(&window);
        // The shower gets the document dialogs as well, opened from within the steps below. They
        // have been recorded by then and need nothing more.
        if (!w) return;
        w->FormShow();
        Dataset& l = w->lines();
        QCOMPARE(l.rowCount(), 3);
        // The 0 is not a key but stands for the typed line, which is found by its kind. For that
        // line the handler has to return false.
        for (const qint64 key : {invoiceLine, cashLine, qint64(0)}) {
            if (key)
                QVERIFY(l.locate(QStringLiteral("KAYITNO"), static_cast<double>(key)));
            else
                QVERIFY(l.locate(QStringLiteral("EVRAKTURU"), QStringLiteral("GM")));
            // A typed line has no document: nothing opens.
            QCOMPARE(w->OnMuhasebeKaydiniGetir1Click(), key != 0);
        }
        // The double-click opens the same.
        QVERIFY(l.locate(QStringLiteral("KAYITNO"), static_cast<double>(cashLine)));
        // The signal is sent directly because the window is not on screen to be clicked. It adds
        // the third request, the same cash document again.
        emit w->grid->doubleClicked(w->grid->currentIndex());
        // Two lines selected: only they are listed.
        w->grid->clearSelection();
        // Rows 0 and 2 are chosen with a gap between them, so a command that took a range from
        // first to last would bring three lines and not two.
        w->grid->selectionModel()->select(w->grid->model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->grid->selectionModel()->select(w->grid->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<QAction*> popup = w->grid->actions();
        const auto it = std::find_if(popup.begin(), popup.end(),
                                     [](QAction* a) { return a->text() == QStringLiteral("Secilenleri Getir"); });
        QVERIFY(it != popup.end());
        (*it)->trigger();
        for (int i = 0; i < l.rowCount(); ++i)
            reloaded << static_cast<qint64>(l.value(i, l.fieldIndex(QStringLiteral("KAYITNO"))).toDouble());
    });
    QCOMPARE(opener.open(VoucherRequest{QStringLiteral("0000000001")}), shell::ModuleOpener::Outcome::Opened);
    // Two requests from the loop, invoice and cash, and the cash one again from the double-click.
    // The typed line added none.
    QCOMPARE(asked, (QStringList{QStringLiteral("Tfrm_fatura %1 600.01").arg(invoiceLine + 1000),
                                 QStringLiteral("Tfrm_kasa %1 100.01").arg(cashLine + 1000),
                                 QStringLiteral("Tfrm_kasa %1 100.01").arg(cashLine + 1000)}));
    QCOMPARE(reloaded.size(), 2);
    QVERIFY(reloaded.contains(invoiceLine));
}

void TestLedgerWindows::chartWindow_pickListsAndDistinctValues()
{
    Program p;
    QTemporaryDir folder;
    // The pick lists are files in the program's folder, so a temporary folder keeps the test away
    // from real ones.
    p.session.ctx.programyolu = folder.path();
    p.addAccount(QStringLiteral("100.01"), QStringLiteral("KASA"));
    Tfrm_hesapplani w(p.session, p.messages);
    w.FormShow();
    // Every pick list opens from the menu.
    QStringList opened;
    // Takes the place of opening the file in an editor and keeps just the file name, since the
    // folder differs from run to run.
    w.sharedCommands().openDocument = [&opened](const QString& path) {
        opened << QFileInfo(path).fileName();
        return true;
    };
    QStringList captions;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Çoktan Secmeli Düzenle"))
            for (QAction* item : a->menu()->actions()) {
                captions << item->text();
                item->trigger();
            }
    QCOMPARE(captions.size(), 12);
    QCOMPARE(captions.first(), QStringLiteral("Ana hesap Kodları"));
    QCOMPARE(opened.size(), 12);
    QCOMPARE(opened.first(), QStringLiteral("GM_ANAHKODU.txt"));
    QCOMPARE(opened.last(), QStringLiteral("GM_OZELKOD2.txt"));
    // A double-click on a field of the open row takes the picked value; a cancel keeps the field.
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("100");
    w.sharedCommands().pickDistinctValue = [&](const shell::DistinctValueRequest& r, const QString&) {
        asked << r.tablo + QLatin1Char('.') + r.alan;
        return answer;
    };
    // Locked: the picked value opens the row for change.
    QVERIFY(w.frame().isLocked());
    QComboBox* ana = w.codeBoxes.value(QStringLiteral("ANAHESAPKODU"));
    // The click goes to the line edit inside the combo box, because that is the widget under the
    // mouse in an editable box.
    QTest::mouseDClick(ana->lineEdit(), Qt::LeftButton);
    QCOMPARE(ana->currentText(), *answer);
    // The window was locked before the double-click. Taking a picked value has to open the row
    // first, or the value could not be saved.
    QVERIFY(!w.frame().isLocked());
    answer = std::nullopt;  // the picker cancelled
    QTest::mouseDClick(w.edt_hesapkodu, Qt::LeftButton);
    QCOMPARE(w.edt_hesapkodu->text(), QStringLiteral("100.01"));
    QCOMPARE(asked,
             (QStringList{QStringLiteral("hesapplani.ANAHESAPKODU"), QStringLiteral("hesapplani.MUHASEBEKODU")}));
}

void TestLedgerWindows::voucherWindow_exportsTheLoadedLinesWithTheRight()
{
    Program p;
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01"), .borc = 7});
    Tfrm_gmuhasebe1 w(p.session, p.messages);
    w.FormShow();
    // Lists the stored line first, since the export writes what the window has loaded.
    w.btn_hepsiniClick();
    QStringList handed;
    w.workbookOpener = [&handed](const QString& path) {
        nor::test::removeAtExit(path);
        handed << path;
        return true;
    };
    const QString file = w.ExceleAktar1Click();
    QVERIFY(!file.isEmpty());
    QVERIFY(QFileInfo(file).size() > 0);
    // The path returned and the path handed over for opening have to be the same file, handed over
    // once.
    QCOMPARE(handed, QStringList{file});
    QFile::remove(file);
    // Without the export right nothing is written.
    grantRights(p.db, QStringLiteral("gmuhasebe1"), test::fullWith(shell::Right::VERIVER, QStringLiteral("H")),
                kCompany);
    Tfrm_gmuhasebe1 refused(p.session, p.messages);
    refused.FormShow();
    refused.btn_hepsiniClick();
    QVERIFY(refused.ExceleAktar1Click().isEmpty());
    QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    // Still the one file from the first window: the refusal comes before anything is written or
    // opened.
    QCOMPARE(handed.size(), 1);
}

void TestLedgerWindows::chartWindow_importsRowsFromASheet()
{
    Program p;
    QTemporaryDir folder;
    p.session.ctx.programyolu = folder.path();
    p.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    // A sheet with the chart list's own headings (as "Excele Aktar" writes them) and rows
    // that cannot go in: a code the chart has, a code repeated in the file, no name, a code too long.
    const QString sheet = folder.filePath(QStringLiteral("hesaplar.csv"));
    QFile f(sheet);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Six rows below the heading. 100.01 and the first 320.01 can go in; the other four each fail
    // for a reason of their own. The last code is 31 nines, one more than the 30 allowed. The cell
    // "Null" has to arrive as a database null and not as the word.
    f.write(QStringLiteral("HESAP KODU;HESAP ADI;ANA H.KODU;OZELKOD 1\n"
                           "100.01;MERKEZ KASA;100;Null\n"
                           "100;KASA;;\n"
                           "320.01;SATICILAR;320;A\n"
                           "320.01;YİNE;320;\n"
                           "102;;;\n"
                           "%1;UZUN;;\n")
                .arg(QString(31, QLatin1Char('9')))
                .toUtf8());
    f.close();
    Tfrm_hesapplani w(p.session, p.messages);
    w.FormShow();
    QStringList previewed;
    // Receives the wizard in place of showing it and goes through its steps: load the file, read
    // the preview, import. Column 1 of the preview holds the verdict on each row.
    w.showImport = [&](SheetImportWindow& wizard) {
        QVERIFY(wizard.loadFile(sheet));
        for (int r = 0; r < wizard.tbl_onizleme->rowCount(); ++r) previewed << wizard.tbl_onizleme->item(r, 1)->text();
        QVERIFY(wizard.btn_iceral->isEnabled());
        QVERIFY(wizard.importClick());
    };
    QAction* command = w.findChild<QAction*>(QStringLiteral("IceriyeVeriAl1"));
    QVERIFY(command);
    QCOMPARE(command->text(), QStringLiteral("İçeriye Veri Al"));
    command->trigger();
    const QString duplicate = QStringLiteral("Bu  Kod ile Kayıtlı Hesap K0du Var. Farklı Bir Hesap Kodu Kullanınız");
    QCOMPARE(
        previewed,
        (QStringList{QStringLiteral("Hazır"), duplicate, QStringLiteral("Hazır"),
                     QStringLiteral("Dosyada Tekrar Eden Kod: 320.01"), QStringLiteral("Hesap Adı Boş Olamaz"),
                     QStringLiteral("HESAP KODU En Fazla 30 Karakter Olabilir: ") + QString(31, QLatin1Char('9'))}));
    QCOMPARE(p.rows(QStringLiteral("select muhasebekodu, hesapadi, anahesapkodu, ozelkod1, sirketkodu from hesapplani "
                                   "order by muhasebekodu")),
             (QStringList{QStringLiteral("100|KASA|100|Ö1-100|") + kCompany,
                          QStringLiteral("100.01|MERKEZ KASA|100|<null>|") + kCompany,
                          QStringLiteral("320.01|SATICILAR|320|A|") + kCompany}));
    // Rows are counted as in the sheet, with the heading as row 1: 100.01 is row 2, so the first
    // refused one, code 100, is row 3.
    QVERIFY2(
        p.messages.last().startsWith(QStringLiteral("2 Kayıt Aktarıldı. 4 Satır Aktarılamadı (error.log):\nSatır 3: ")),
        qPrintable(p.messages.last()));
    QFile log(folder.filePath(QStringLiteral("error.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // One line in the log for each refused row.
    QCOMPARE(QString::fromUtf8(log.readAll()).count(QLatin1Char('\n')), 4);
    QCOMPARE(w.dataset().rowCount(), 3);  // the list shows the new rows
    // Without the import right the wizard does not open.
    grantRights(p.db, QStringLiteral("hesapplani"), test::fullWith(shell::Right::VERIAL, QStringLiteral("H")),
                kCompany);
    Tfrm_hesapplani refused(p.session, p.messages);
    refused.FormShow();
    bool opened = false;
    refused.showImport = [&opened](SheetImportWindow&) { opened = true; };
    // The handler returns the number of rows taken in, so a refusal is 0, and the flag shows that
    // the wizard was not even offered.
    QCOMPARE(refused.IceriyeVeriAl1Click(), 0);
    QVERIFY(!opened);
    QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
}

void TestLedgerWindows::voucherWindow_classificationListsAndQuickMenu()
{
    Program p;
    QTemporaryDir folder;
    p.session.ctx.programyolu = folder.path();
    QFile list(folder.filePath(QStringLiteral("GM_ANAHKODU.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The empty line in the file must not become an entry. The empty item expected at the top of
    // the box is the box's own, for choosing nothing.
    list.write("100\n\n120\n");
    list.close();
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01"), .borc = 7});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"),
               .hesapkodu = QStringLiteral("100.02"),
               .borc = 9,
               .donemkilidi = QStringLiteral("E")});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    p.messages.answers = {false};  // the rate window's download question
    ModalWatch watch;
    // The watch starts ticking as soon as it is made. It is stopped here so that it does not close
    // the voucher window before the steps below run.
    watch.timer.stop();
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->btn_hepsiniClick();
        // The drop-downs offer the pick-list file's lines; the kinds and the locks their fixed words.
        QComboBox* ana = w->panel->box(QStringLiteral("ANAHESAPKODU"));
        QVERIFY(ana);
        QStringList items;
        for (int i = 0; i < ana->count(); ++i) items << ana->itemText(i);
        QCOMPARE(items, (QStringList{QString(), QStringLiteral("100"), QStringLiteral("120")}));
        QCOMPARE(w->panel->box(QStringLiteral("FISDURUMU"))->count(), 2);
        QVERIFY(w->panel->box(QStringLiteral("OZELKOD2")));
        QVERIFY(w->panel->box(QStringLiteral("DONEMKILIDI")));
        // A double-click takes a value the lines use into the line, which then saves.
        QStringList asked;
        // Answers with "120", which no line uses, so the value found in the table afterwards can
        // have come only from here.
        w->panel->pickDistinctValue = [&asked](const QString& table, const QString& column) {
            asked << table + QLatin1Char('.') + column;
            return QStringLiteral("120");
        };
        QVERIFY(w->lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.01")));
        QTest::mouseDClick(ana->lineEdit(), Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral("gmuhasebe1.ANAHESAPKODU")});
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.rows(QStringLiteral("select anahesapkodu from gmuhasebe1 where hesapkodu = '100.01'")),
                 QStringList{QStringLiteral("120")});
        // A period-locked line is not changed by the picker.
        QVERIFY(w->lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.02")));
        // Refused because of the period lock before the line is touched: the message is the lock's
        // and the stored value is still null.
        QVERIFY(!w->panel->pickDistinct(QStringLiteral("ANAHESAPKODU")));
        QCOMPARE(p.messages.last(), kLocked);
        QCOMPARE(p.rows(QStringLiteral("select anahesapkodu from gmuhasebe1 where hesapkodu = '100.02'")),
                 QStringList{QStringLiteral("<null>")});
        // The inflation lists have no picker.
        QVERIFY(!w->panel->pickDistinct(QStringLiteral("EFLASYONHTIPI")));
        // "Hızlı Menu" opens the chosen module through the program's opener.
        QVERIFY(w->cmb_hizlimenu->findText(QStringLiteral("kurlar")) >= 0);
        watch.timer.start();
        // Sent by hand, because a combo box gives this signal when a user picks an entry and not
        // when the text is set by code. The call blocks until the rate window closes, so the watch
        // runs just around it.
        emit w->cmb_hizlimenu->textActivated(QStringLiteral("kurlar"));
        watch.timer.stop();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(watch.seen, QStringList{QStringLiteral("nor::ledger::Tfrm_kurtakibi")});
}

// The voucher window's list had no footer: the lines' count and the sums of
// their debit and credit were to be added up by eye.
void TestLedgerWindows::voucherWindow_listFooterCountsAndSumsTheLines()
{
    Program p;
    p.addAccount(QStringLiteral("100.01"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("600.01"), QStringLiteral("SATIŞLAR"));
    // One debit of 1180.1 against credits of 1000 and 180.1, so the credit column has to be really
    // added up to reach the same 1.180,10.
    for (const auto& [code, borc, alacak] :
         {std::tuple{"100.01", 1180.1, 0.0}, std::tuple{"600.01", 0.0, 1000.0}, std::tuple{"600.01", 0.0, 180.1}})
        p.addLine({.yevmiyeno = QStringLiteral("0000000001"),
                   .hesapkodu = QString::fromLatin1(code),
                   .borc = borc,
                   .alacak = alacak});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    bool seen = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_gmuhasebe1*>(&window);
        QVERIFY(w);
        w->FormShow();
        Dataset& lines = w->lines();
        QCOMPARE(lines.rowCount(), 3);
        DataGridFooter* footer = w->panel->footer;
        QVERIFY(footer);
        const auto under = [&](const char* field) {
            return footer->cellText(lines.fieldIndex(QString::fromLatin1(field)));
        };
        // The footer shows the number of lines under the date column and sums under the two
        // amounts. A column without a sum, such as the account, stays empty.
        QCOMPARE(under("FISTARIHI"), QStringLiteral("3"));
        QCOMPARE(under("BORC"), QStringLiteral("1.180,10"));
        QCOMPARE(under("ALACAK"), QStringLiteral("1.180,10"));
        QCOMPARE(under("HESAPKODU"), QString());
        // Reached if the checks above passed. A failing check leaves just the lambda, and open()
        // may still report Opened, so the flag is looked at afterwards.
        seen = true;
    });
    QCOMPARE(opener.open(VoucherRequest{QStringLiteral("0000000001")}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(seen);
}

// "Mizan (Ayrıntılı)" printed neither the report's name nor the totals the
// window shows: its own running sums added every listed level of the chart,
// a main account and its sub-accounts both.
void TestLedgerWindows::trialBalancePrint_showsTheWindowsTotalsAndReportName()
{
    Program p;
    p.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA"));
    p.addAccount(QStringLiteral("600"), QStringLiteral("SATIŞLAR"));
    // 250 debit on 100.01 and 250 credit on 600. Account 100 has no line of its own and gets its
    // amount from 100.01 below it.
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01"), .borc = 250});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("600"), .alacak = 250});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    QStringList printed;
    bool seen = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_muavinrapor*>(&window);
        QVERIFY(w);
        w->preview = [&printed](shell::LayoutPrint& print) { printed = printedTexts(print.report); };
        w->edt_raporadi->setText(QStringLiteral("MART MİZANI"));
        QVERIFY(w->MizanOlustur1Click());
        // Three rows: 100 (holding 100.01), 100.01 and 600; each line counted once in the window.
        QCOMPARE(w->trialRows().rowCount(), 3);
        QCOMPARE(w->edt_mtborc->text(), QStringLiteral("250,00"));
        QCOMPARE(w->edt_mtalacak->text(), QStringLiteral("250,00"));
        QVERIFY(w->MizanYazdir(QStringLiteral("mizan1.frf")));
        QVERIFY2(printed.contains(QStringLiteral("MART MİZANI")), qPrintable(printed.join(QLatin1Char('|'))));
        // 500,00 would be the 250 counted twice, once for 100 and once for 100.01. The totals
        // printed have to be the four texts that stand in the window's boxes.
        QVERIFY2(!printed.contains(QStringLiteral("500,00")), qPrintable(printed.join(QLatin1Char('|'))));
        for (QLineEdit* total : {w->edt_mtborc, w->edt_mtalacak, w->edt_mtbakiyeborc, w->edt_mtbakiyealacak})
            QVERIFY(printed.contains(total->text()));
        seen = true;
    });
    QCOMPARE(opener.open(SubsidiaryLedgerRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(seen);
}

}  // namespace tst_ledgerwindows

NORELSA_TEST_MAIN(tst_ledgerwindows, TestLedgerWindows)

#include "tst_ledgerwindows.moc"
