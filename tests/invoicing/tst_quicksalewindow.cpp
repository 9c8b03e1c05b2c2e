// The quick-sale counter as a cashier works it: opened through the
// program's own opener from the main menu's command, three barcodes
// scanned with the keyboard, a banknote taken, saved, printed, and the sale
// found again by the invoice picker's quick-sale list.

#include "database.h"
#include "frameparameters.h"
#include "invoicesearch.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "quicksale.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_hizlisatis.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_quicksalewindow {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

const QString& kCompany = test::kTestCompany;
const QString kCommand = QStringLiteral("[Sektörel]/Hızlı Satış");

// Everything a test needs around one counter: a database of its own, a temporary folder, recorded
// messages, a logged-in session and the opener. The members are initialised in the order they
// stand here, and that order matters: db and tr refer into t, the session takes db and the
// folder's path, and the opener takes the session and the messages. A member moved above one it
// uses would be built from something that does not exist yet.
struct Shop {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    shell::ModuleOpener opener{session, messages};
    QStringList previews;

    // Fills the shop in dependent steps: layouts and cards first, then the module's rights, then
    // the seeded parameter rows, which setParameter can only update, and at the end the
    // registration that lets the opener find the command. A test that needs other rights or
    // parameters changes them after this and before the window is opened.
    Shop()
    {
        for (const char* layout : {"fatura.frf", "fatura2.frf", "fatura3.frf", "fatura4.frf"})
            QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(layout)),
                        QDir(folder.path()).filePath(QString::fromLatin1(layout)));
        // The balance fields of noBalance() are merged into the same card, so the customer is a TL
        // account from the start.
        QVariantHash card{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        card.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Peşin Müşteri"), kCompany, card});
        test::addCashBox(db);
        // The three prices carry the sums checked later: 10 + 4,50 + 1,25 = 15,75. Changing one of
        // them changes the expected totals, suggested notes and change of several tests.
        addStock(QStringLiteral("S1"), QStringLiteral("8690001"), 10);
        addStock(QStringLiteral("S2"), QStringLiteral("8690002"), 4.5);
        addStock(QStringLiteral("S3"), QStringLiteral("8690003"), 1.25);
        test::grantRights(db, Tfrm_hizlisatis::kModuleKey, shell::Rights::full());
        // The counter's rows, with the walk-in customer's card and no new sale after a save.
        QVERIFY(shell::WindowParameters(db, tr).seed(QuickSaleParameters::kWindowKey,
                                                     QuickSaleParameters::definitions(), messages));
        // This code is what makes a new sale come up with "Peşin Müşteri" already in the customer
        // field. The next one keeps the saved sale on screen, which the tests rely on when they
        // read its header, print it or try a price key after F5.
        setParameter(QStringLiteral("07-"), QStringLiteral("C1"));
        setParameter(QStringLiteral("10-"), QStringLiteral("H"));
        // Whatever the setup reported is dropped, so that a test counting messages sees only those
        // of its own run.
        messages.shown.clear();
        registerQuickSaleWindows(opener);
    }

    // Adds a TL stock with the given first sales price and barcode. Its VAT rate is 0, so the
    // counter's own 18 % applies: a price of 10 becomes 11,80 on the sale.
    void addStock(const QString& code, const QString& barcode, double price)
    {
        QVariantHash c = test::openingStock(20);
        c.insert(QStringLiteral("satisfiyati1"), price);
        c.insert(QStringLiteral("kdv"), 0.0);
        c.insert(QStringLiteral("barkodkodu"), barcode);
        c.insert(QStringLiteral("parabirimi"), QStringLiteral("TL"));
        test::addStock(db, {code, {}, kCompany, c});
    }

    // Sets a parameter of the counter by the leading number of its name. The position is given
    // with its dash, as in "07-", so that the prefix ends with the number. Only existing rows are
    // updated: before the seeding, or with a prefix that matches no name, the call changes nothing
    // and reports nothing.
    void setParameter(const QString& position, const QString& value)
    {
        Query::exec(db, tr,
                    QStringLiteral("update formparemetreleri set parametredegeri = :v where formadi = :f and "
                                   "parametreadi starting with :p"),
                    {{QStringLiteral("v"), value},
                     {QStringLiteral("f"), QuickSaleParameters::kWindowKey},
                     {QStringLiteral("p"), position}});
        tr.commitWrites();
    }

    /// Opens the counter from the main menu's command and runs `drive` on it;
    /// print previews are noted and closed.
    void run(const std::function<void(Tfrm_hizlisatis&)>& drive)
    {
        bool driven = false;
        // This timer keeps running inside the event loop of a preview opened by drive. Without it
        // a print command would block there, since nobody is present to close the preview. Other
        // modal windows, such as an input prompt, fail the cast and are left to the test.
        QTimer dialogs;
        dialogs.setInterval(10);
        QObject::connect(&dialogs, &QTimer::timeout, [this] {
            if (auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget())) {
                previews << preview->windowTitle();
                preview->reject();
            }
        });
        dialogs.start();
        // Repeats every 20 ms because the counter may not be up at the first tick. Once it is
        // found the timer stops, and the started flag keeps drive from being entered a second time
        // from an event loop nested inside it.
        QTimer start;
        start.setInterval(20);
        bool started = false;
        QObject::connect(&start, &QTimer::timeout, [&] {
            auto* w = qobject_cast<Tfrm_hizlisatis*>(QApplication::activeModalWidget());
            if (!w || started) return;
            started = true;
            start.stop();
            w->activateWindow();
            // Key clicks, shortcuts and focus checks need an active window. If the window does not
            // become active, drive is skipped and driven stays false, so the test fails at the
            // last line of run() and does not pass without having done anything.
            if (QTest::qWaitForWindowActive(w)) {
                drive(*w);
                driven = true;
            }
            // Closing with an unsaved sale asks the closing question, which is answered from the
            // recorded messages. A test that wants a certain answer sets it at the end of its
            // drive. A window still visible after close() is hidden, so it cannot hold up the
            // opener.
            w->close();
            if (w->isVisible()) w->hide();
        });
        start.start();
        QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(driven);
    }
};

// Types a barcode as a scanner does, ending with Enter. The focus must already be in the barcode
// field, as it is after F2 and after an earlier scan; otherwise the check fails and nothing is
// typed. The cast gives both sides of the comparison one type, which QCOMPARE needs.
void scan(Tfrm_hizlisatis& w, const QString& barcode)
{
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edt_barkod));
    QTest::keyClicks(w.edt_barkod, barcode);
    QTest::keyClick(w.edt_barkod, Qt::Key_Return);
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared, and a slot ending in
// _data supplies the rows for the test of the same name. The tests share no state, since each test
// function builds its own Shop. As the class has Q_OBJECT inside a .cpp file, the .moc include at
// the end of the file has to stay.
class TestQuickSaleWindow : public QObject {
    Q_OBJECT

private slots:
    void cashierRoad_scanTakeMoneySavePrintFind();
    void closingANewSaleWithNo_leavesNoTrace();
    void quickButton_sellsItsStockWithTheTypedQuantity();
    void withoutEntryRight_theCounterDoesNotOpen();
    void keyboard_enterMovesOnAndTheFocusedFieldIsAqua();
    void gridLines_newLineTypedCodeChangedCodeAndCancel();
    void moneyHandedOver_promptTakesWholeLirasAndThePanelClearsIt();
    void cardPrices_ctrlAndShiftKeysPutTheCardsPricesOnTheLine();
    void reportKeys_eachKeyReachesItsOwnCommand();
    void raporlama_needsTheSecondSpecialRight();
    void lineGrid_everyColumnFitsAndTheNameIsWhole();
    void gridMenu_lineCommandsPickersAndSpecialTools();
    void saleStoresTheDaysRatesNeverAStandInOne_data();
    void saleStoresTheDaysRatesNeverAStandInOne();
};

void TestQuickSaleWindow::cashierRoad_scanTakeMoneySavePrintFind()
{
    Shop shop;
    // The sale's number is carried out of the lambda, because the window can no longer be asked
    // for it once run() has returned.
    qint64 key = 0;
    shop.run([&](Tfrm_hizlisatis& w) {
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("ŞİRKET : ") + kCompany));
        QCOMPARE(w.lbl_kilit->text(), Tfrm_hizlisatis::kLockedText);
        QTest::keyClick(&w, Qt::Key_F2);  // "Yeni"
        QCOMPARE(w.lbl_kilit->text(), Tfrm_hizlisatis::kOpenText);
        QCOMPARE(w.edt_cari->text(), QStringLiteral("Peşin Müşteri"));
        scan(w, QStringLiteral("8690001"));
        scan(w, QStringLiteral("8690002"));
        scan(w, QStringLiteral("8690003"));
        // 15,75 × 1,18 = 18,585, shown as 18,59. The 20,00 handed over is the counter's own
        // suggestion, before any money key is pressed. F8 adds to it and does not replace it: 20 +
        // 20 = 40, and 40 − 18,59 gives 21,41 change.
        QCOMPARE(w.sale().lines().size(), 3);
        // 15,75 and the counter's 18 % for cards without VAT.
        QCOMPARE(w.edt_toplam->text(), QStringLiteral("18,59"));
        QCOMPARE(w.edt_odenen->text(), QStringLiteral("20,00"));
        QTest::keyClick(&w, Qt::Key_F8);                            // the 20 note on top of the suggested 20
        QCOMPARE(w.edt_paraustu->text(), QStringLiteral("21,41"));  // amounts in one format, never "21.41"
        QTest::keyClick(&w, Qt::Key_F5);                            // "Kaydet", answered Yes
        QCOMPARE(w.lbl_kilit->text(), Tfrm_hizlisatis::kLockedText);
        key = w.sale().header().KAYITNO;
        // Prints the saved sale; the trigger comes back when the preview timer of run() has closed
        // the preview.
        w.Dizayn2->trigger();
    });
    QCOMPARE(shop.previews.size(), 1);
    QVERIFY2(shop.messages.shown.size() == 1, qPrintable(shop.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(test::rowTexts(shop.db, shop.tr,
                            QStringLiteral("select faturadurumu, acikkapali, geneltoplam, nakittutar from fatura "
                                           "where kayitno = :k"),
                            {{QStringLiteral("k"), key}}, test::CellText::Days),
             QStringList{QStringLiteral("ESKİ FATURA|Kapalı|18.59|40.00")});
    // The cash box receives the sale's total of 18.59, not the 40.00 kept on the invoice as handed
    // over, because the 21.41 change goes back to the customer.
    QCOMPARE(test::rowTexts(shop.db, shop.tr, QStringLiteral("select kasaadi, tutar from kasa where evrakkayitno = :k"),
                            {{QStringLiteral("k"), static_cast<double>(key)}}, test::CellText::Days),
             QStringList{QStringLiteral("KASA|18.59")});
    // The invoice picker's quick-sale list holds the sale.
    const InvoiceSearchStatement list = InvoiceSearch::listing(kCompany, true);
    QVERIFY(
        test::rowTexts(shop.db, shop.tr, list.sql, list.params).join(QLatin1Char('\n')).contains(QString::number(key)));
}

void TestQuickSaleWindow::saleStoresTheDaysRatesNeverAStandInOne_data()
{
    QTest::addColumn<bool>("dayHasRates");
    QTest::addColumn<QString>("header");  ///< the sale's stored USD and EURO rates
    QTest::newRow("the day's rates") << true << "42.5|49";
    // A sale on a day without rates kept "1" as its USD and EURO rate.
    QTest::newRow("a day without rates") << false << "0|0";
}

void TestQuickSaleWindow::saleStoresTheDaysRatesNeverAStandInOne()
{
    QFETCH(bool, dayHasRates);
    QFETCH(QString, header);
    Shop shop;
    // Only the first row gets rates, dated today at midnight to match the day of the sale. The
    // commit below the loop belongs to both rows.
    if (dayHasRates)
        for (const auto& [unit, rate] : {std::pair{"USD", 42.5}, std::pair{"EURO", 49.0}})
            Query::exec(shop.db, shop.tr,
                        QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                       "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, :t)"),
                        {{QStringLiteral("b"), QString::fromLatin1(unit)},
                         {QStringLiteral("r"), rate},
                         {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    shop.tr.commitWrites();
    qint64 key = 0;
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        QTest::keyClick(&w, Qt::Key_F5);  // "Kaydet", answered Yes
        QCOMPARE(w.lbl_kilit->text(), Tfrm_hizlisatis::kLockedText);
        key = w.sale().header().KAYITNO;
    });
    QVERIFY(key > 0);
    QCOMPARE(test::rowTexts(shop.db, shop.tr,
                            QStringLiteral("select coalesce(usdkuru, 0), coalesce(eurokuru, 0) from fatura where "
                                           "kayitno = :k"),
                            {{QStringLiteral("k"), key}}),
             QStringList{header});
}

// The scan has already put a line on the sale, so answering No has to undo work in progress and
// not just close an empty window. The closing question comes from the close() in run(), after this
// lambda has ended.
void TestQuickSaleWindow::closingANewSaleWithNo_leavesNoTrace()
{
    Shop shop;
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        QCOMPARE(w.sale().lines().size(), 1);
        shop.messages.answers = {false};  // "Kaydetmek İstiyormusunuz ?" No
    });
    QCOMPARE(shop.messages.shown.last(), QuickSale::kCloseQuestion);
    // The counts need no filter by sale because the shop's setup puts no rows into these tables. A
    // setup that booked an opening movement would break this check.
    for (const char* table : {"fatura", "faturahareketi", "stokhareketi", "cari_hareket", "kasa", "ttutarlari"})
        QCOMPARE(test::rowTexts(shop.db, shop.tr, QStringLiteral("select count(*) from ") + QString::fromLatin1(table)),
                 QStringList{QStringLiteral("0")});
}

// The first button takes its stock from parameter 18 and its caption from that row's description.
// setParameter writes only the value, so the caption needs an update of its own. All of it is set
// before the window opens.
void TestQuickSaleWindow::quickButton_sellsItsStockWithTheTypedQuantity()
{
    Shop shop;
    shop.setParameter(QStringLiteral("17-"), QStringLiteral("E"));
    shop.setParameter(QStringLiteral("18-"), QStringLiteral("S2"));
    Query::exec(shop.db, shop.tr,
                QStringLiteral("update formparemetreleri set aciklama = 'Simit' where formadi = 'hizlisatis' and "
                               "parametreadi starting with '18-'"));
    shop.tr.commitWrites();
    shop.run([&](Tfrm_hizlisatis& w) {
        // isVisibleTo asks whether the button itself was hidden, independent of whether the window
        // is on screen.
        QVERIFY(w.quickButtons.at(0)->isVisibleTo(&w));
        QCOMPARE(w.quickButtons.at(0)->text(), QStringLiteral("Simit"));
        QVERIFY(!w.quickButtons.at(1)->isVisibleTo(&w));  // no stock: no button
        QTest::keyClick(&w, Qt::Key_F2);
        w.edt_adet->setText(QStringLiteral("3"));
        QTest::mouseClick(w.quickButtons.at(0), Qt::LeftButton);
        QCOMPARE(w.sale().lines().size(), 1);
        QCOMPARE(w.sale().lines().first().STOKKODU, QStringLiteral("S2"));
        QCOMPARE(w.sale().lines().first().MIKTAR, 3.0);
        // With the sale abandoned, the close() in run() finds nothing left to ask about.
        w.Iptal1->trigger();  // abandoned, answered Yes
        QVERIFY(!w.sale().hasSale());
    });
}

void TestQuickSaleWindow::withoutEntryRight_theCounterDoesNotOpen()
{
    Shop shop;
    shell::Rights none;
    // The rights row exists but grants nothing, so the refusal comes from the missing right and
    // not from a missing row. It takes the place of the full rights given by the shop. The opener
    // is called directly, because run() expects the window to open.
    none.rowExists = true;
    test::grantRights(shop.db, Tfrm_hizlisatis::kModuleKey, none);
    QCOMPARE(shop.opener.open(kCommand), shell::ModuleOpener::Outcome::Refused);
}

void TestQuickSaleWindow::keyboard_enterMovesOnAndTheFocusedFieldIsAqua()
{
    Shop shop;
    const QColor aqua(0, 255, 255), white(Qt::white);
    // Reads the colour of the active palette group explicitly, so the result does not depend on
    // whether the window happens to be active at that moment.
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); };
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(base(w.edt_barkod), aqua);
        QCOMPARE(base(w.edt_aciklama), white);
        // The scanner's Enter books the line and leaves the focus in the barcode field.
        scan(w, QStringLiteral("8690001"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edt_barkod));
        QCOMPARE(w.sale().lines().size(), 1);
        w.edt_aciklama->setFocus();
        QCOMPARE(base(w.edt_aciklama), aqua);
        QCOMPARE(base(w.edt_barkod), white);
        QTest::keyClicks(w.edt_aciklama, QStringLiteral("Kasa 2"));
        // Enter in an ordinary field moves to the next one, unlike in the barcode field, where it
        // books a line and stays. The typed text has reached the sale's header by the time it is
        // compared below.
        QTest::keyClick(w.edt_aciklama, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.chk_kdvsiz));
        QCOMPARE(base(w.chk_kdvsiz), aqua);
        QCOMPARE(base(w.edt_aciklama), white);
        w.grid->setFocus();  // in the grid no field is shown focused
        QCOMPARE(base(w.chk_kdvsiz), white);
        QVERIFY(w.isVisible());  // Enter closed nothing
        QCOMPARE(w.sale().header().OZELKOD, QStringLiteral("Kasa 2"));
        w.Iptal1->trigger();
    });
}

void TestQuickSaleWindow::gridLines_newLineTypedCodeChangedCodeAndCancel()
{
    Shop shop;
    // The cell editor is known only by having the focus. The barcode field is a QLineEdit too, so
    // callers also check that the grid is an ancestor of what they get; the result is null when
    // the focus is elsewhere.
    const auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    qint64 key = 0;
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        // A new sale has its number from F2 on, and saving keeps it, so it can be noted here and
        // used for the query at the end.
        key = w.sale().header().KAYITNO;
        scan(w, QStringLiteral("8690001"));
        // "Yeni Ürün Ac": the empty row's code cell opens; a typed code makes the line.
        QTest::mouseClick(w.btn_yeniurun, Qt::LeftButton);
        QCOMPARE(w.grid->currentRow(), 1);
        QVERIFY(editor() && w.grid->isAncestorOf(editor()));
        QTest::keyClicks(editor(), QStringLiteral("S2"));
        QTest::keyClick(editor(), Qt::Key_Return);
        // Waits with a retry because a typed cell is stored a little later, from the event loop,
        // and not within the key click itself.
        QTRY_COMPARE(w.sale().lines().size(), 2);
        QTRY_COMPARE(w.grid->currentRow(), 2);  // on to the next line
        // A code typed over a stored line makes it a line of that stock.
        w.grid->item(0, Tfrm_hizlisatis::ColStokNo)->setText(QStringLiteral("S3"));
        QTRY_COMPARE(w.sale().lines().first().STOKKODU, QStringLiteral("S3"));
        QTRY_COMPARE(w.grid->item(0, Tfrm_hizlisatis::ColStokAdi)->text(), QStringLiteral("Malzeme S3"));
        // An unknown code says so and leaves the line as it was.
        shop.messages.shown.clear();
        w.grid->item(0, Tfrm_hizlisatis::ColStokNo)->setText(QStringLiteral("YOK"));
        QTRY_COMPARE(shop.messages.shown, QStringList{InvoiceWindowStock::kUnknownCode});
        QTRY_COMPARE(w.grid->item(0, Tfrm_hizlisatis::ColStokNo)->text(), QStringLiteral("S3"));
        // "İşlemi İptal [F3] ": what is typed into the open cell is not stored.
        QTest::mouseClick(w.btn_yeniurun, Qt::LeftButton);
        QVERIFY(editor() && w.grid->isAncestorOf(editor()));
        QTest::keyClicks(editor(), QStringLiteral("S1"));
        // An item view normally commits an open editor when it loses the focus, so the cancel
        // button has to drop the text "S1" before that can store it.
        QTest::mouseClick(w.btn_islemiptal, Qt::LeftButton);
        QVERIFY(!editor() || !w.grid->isAncestorOf(editor()));
        // Gives a delayed store the time to happen. A retrying comparison would not do here: it
        // would succeed at once, as the count is already 2.
        QTest::qWait(20);
        QCOMPARE(w.sale().lines().size(), 2);
        QVERIFY(w.grid->item(2, Tfrm_hizlisatis::ColStokNo)->text().isEmpty());
        QTest::keyClick(&w, Qt::Key_F5);  // saved
    });
    // S3 comes first in the order of the line numbers, so changing the code kept the first line's
    // place and its quantity of 1.
    QCOMPARE(test::rowTexts(shop.db, shop.tr,
                            QStringLiteral("select stokkodu, miktar from faturahareketi where faturakayitno = :k "
                                           "order by kayitno"),
                            {{QStringLiteral("k"), key}}),
             (QStringList{QStringLiteral("S3|1"), QStringLiteral("S2|1")}));
}

void TestQuickSaleWindow::moneyHandedOver_promptTakesWholeLirasAndThePanelClearsIt()
{
    Shop shop;
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        // One S1 costs 10 × 1,18 = 11,80, for which the counter suggests 20.
        QCOMPARE(w.sale().header().NAKITTUTAR, 20.0);  // the suggested note
        // The "ÖDEME TUTARI" prompt of the field, answered in turn: the money
        // handed over after each answer, and whether a message was shown.
        const struct {
            QString answer;
            double money;
            bool refused;
        } answers[] = {
            {QStringLiteral("0"), 20.0, false},      // "0": nothing changes
            {QString(), 20.0, false},                // empty: nothing changes
            {QStringLiteral("35"), 35.0, false},     // a whole amount is taken
            {QStringLiteral("12,5"), 35.0, true},    // a fraction is refused, nothing cut
            {QStringLiteral("on beş"), 35.0, true},  // not a number
        };
        // The answers work on one and the same sale, so the amount carries over from row to row:
        // 20, 20, 35, 35, 35. Their order therefore matters. The refused "12,5" must leave 35; a
        // 12 would mean that the fraction had been cut off.
        for (const auto& a : answers) {
            shop.messages.shown.clear();
            // The answer is scheduled before the double-click, because the prompt blocks inside
            // it. The zero timer fires in the prompt's own event loop, while the reference to the
            // row is still valid.
            QTimer::singleShot(0, [&a] {
                auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(prompt);
                QCOMPARE(prompt->windowTitle(), QStringLiteral("ÖDEME TUTARI"));
                prompt->setTextValue(a.answer);
                prompt->accept();
            });
            QTest::mouseDClick(w.edt_odenen, Qt::LeftButton);
            QCOMPARE(w.sale().header().NAKITTUTAR, a.money);
            QCOMPARE(!shop.messages.shown.isEmpty(), a.refused);
        }
        // A double-click on the "ÖDENEN" panel: nothing handed over, no change shown.
        QTest::mouseDClick(w.lbl_odenen, Qt::LeftButton);
        QCOMPARE(w.sale().header().NAKITTUTAR, 0.0);
        // With nothing handed over, the change reads 0,00 and not the −11,80 that a plain
        // subtraction would give.
        QCOMPARE(w.edt_paraustu->text(), QStringLiteral("0,00"));
        QTest::keyClick(&w, Qt::Key_F5);  // saved with it
    });
    QCOMPARE(test::rowTexts(shop.db, shop.tr, QStringLiteral("select nakittutar from fatura")),
             QStringList{QStringLiteral("0")});
}

// "Tüm Fiyatlar": Ctrl+1 … Ctrl+5 put the card's sales prices on the
// current line, Shift+1 … Shift+5 its purchase prices, while the sale is
// open for entry; the menu shows the card's prices as it opens.
void TestQuickSaleWindow::cardPrices_ctrlAndShiftKeysPutTheCardsPricesOnTheLine()
{
    Shop shop;
    Query::exec(shop.db, shop.tr,
                QStringLiteral("update stok set satisfiyati3 = 7.75, alisfiyati2 = 3 where stokno = 'S1'"));
    shop.tr.commitWrites();
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        // The price keys act on the grid's current line, so the grid gets the focus and the first
        // row is made current before they are sent.
        w.grid->setFocus();
        w.grid->setCurrentCell(0, Tfrm_hizlisatis::ColStokAdi);
        // The captions are filled when the menu is about to show. The signal is sent by hand, as
        // popping the menu up would need someone to close it.
        emit w.mFiyatlar1->aboutToShow();
        QStringList captions;
        for (QAction* a : w.mFiyatlar1->actions()) captions << a->text();
        // The five sales prices come first, at indexes 0 to 4, and the purchase prices follow.
        // Index 2 is therefore sales price 3 and index 6 is purchase price 2.
        QCOMPARE(captions.value(2), QStringLiteral("Satış Fıyatı 3 :  7,75  "));
        QCOMPARE(captions.value(6), QStringLiteral("Alım Fıyatı  2 :  3,00  "));
        QTest::keyClick(w.grid, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(w.sale().lines().at(0).TUTAR, 7.75);
        QTest::keyClick(w.grid, Qt::Key_2, Qt::ShiftModifier);
        QCOMPARE(w.sale().lines().at(0).TUTAR, 3.0);
        QTest::keyClick(&w, Qt::Key_F5);  // saved: the counter is locked
        // On an open sale this key would put the first sales price, 10, on the line. The 3 staying
        // shows that the lock holds for the price keys too.
        QTest::keyClick(w.grid, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w.sale().lines().at(0).TUTAR, 3.0);
    });
    QCOMPARE(test::rowTexts(shop.db, shop.tr, QStringLiteral("select tutar from faturahareketi")),
             QStringList{QStringLiteral("3")});
}

// Ctrl+Alt+P prints the second invoice design; "Rapor" has its own key
// (Ctrl+Alt+R): the chooser, then the chosen layout over the sale, titled
// with its path. No two commands of the window share a key, which in Qt
// would make that key reach neither.
void TestQuickSaleWindow::reportKeys_eachKeyReachesItsOwnCommand()
{
    Shop shop;
    const QString chosen = QDir(shop.folder.path()).filePath(QStringLiteral("fatura2.frf"));
    int chooserShown = 0;
    QStringList afterSecondDesign;
    shop.run([&](Tfrm_hizlisatis& w) {
        // Remembers which command holds a key, so that a clash can name both commands. Actions
        // without a shortcut are left out, or they would all clash on the empty sequence.
        QHash<QKeySequence, QString> keys;
        for (QAction* a : w.findChildren<QAction*>()) {
            if (a->shortcut().isEmpty()) continue;
            QVERIFY2(!keys.contains(a->shortcut()),
                     qPrintable(a->shortcut().toString() + QStringLiteral(": ") + keys.value(a->shortcut()) +
                                QStringLiteral(", ") + a->text()));
            keys.insert(a->shortcut(), a->text());
        }
        QCOMPARE(w.Rapor1->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
        // Stands in for the chooser dialog: it counts its calls and picks the layout at once, so
        // no modal window has to be answered.
        w.outputs().chooseReport = [&] {
            ++chooserShown;
            w.outputs().selection().setSecilenrapor(chosen);
        };
        // Without a sale on screen "Rapor" ends without a word.
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(chooserShown, 0);
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.lbl_kilit->text(), Tfrm_hizlisatis::kLockedText);
        // Saving has asked its question, so the list is emptied here. The check after the run then
        // covers the two printing commands alone.
        shop.messages.shown.clear();
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        // A copy taken at this point, because the next command adds a second preview to the same
        // list.
        afterSecondDesign = shop.previews;
        QCOMPARE(chooserShown, 0);
        // The preview closed, the counter is the active window again.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(chooserShown, 1);
    });
    QCOMPARE(afterSecondDesign.size(), 1);
    QCOMPARE(shop.previews.size(), 2);
    QVERIFY2(shop.previews.at(1).contains(chosen), qPrintable(shop.previews.at(1)));
    QVERIFY2(shop.messages.shown.isEmpty(), qPrintable(shop.messages.shown.join(QLatin1Char('\n'))));
}

// "Raporlama" asks the second special right, "Rapor" the report right too;
// a refusal shows no chooser.
void TestQuickSaleWindow::raporlama_needsTheSecondSpecialRight()
{
    Shop shop;
    // Everything is granted except this one right, so the refusals can have no other cause.
    shell::Rights rights = shell::Rights::full();
    rights.set(shell::Right::OZELYETKI2, QStringLiteral("H"));
    test::grantRights(shop.db, Tfrm_hizlisatis::kModuleKey, rights);
    int chooserShown = 0;
    shop.run([&](Tfrm_hizlisatis& w) {
        w.outputs().chooseReport = [&] { ++chooserShown; };
        QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        QTest::keyClick(&w, Qt::Key_F5);
        // Called with a saved sale on screen, since without a sale "Rapor" ends silently and no
        // refusal would be recorded. Together with the Ctrl+Alt+W above, that makes the two
        // refusals counted at the end. Only that text is counted, because the list also holds the
        // question of the save.
        QVERIFY(!w.Rapor1Click());
    });
    QCOMPARE(chooserShown, 0);
    QCOMPARE(shop.messages.shown.count(shell::refusal::kNotAuthorised), 2);
}

// The grid's pop-up: the line commands, the stock pickers and the tools
// under "Özel İşlemler"; a cell being typed offers the same menu, whose
// "Kaydet" stores what is typed and whose "İptal" drops it.
void TestQuickSaleWindow::gridMenu_lineCommandsPickersAndSpecialTools()
{
    Shop shop;
    const auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    qint64 key = 0;
    shop.run([&](Tfrm_hizlisatis& w) {
        // Commands are looked up by caption, as the cashier sees them. These are the grid's own
        // actions, so triggering one is the same as choosing it from the pop-up.
        QHash<QString, QAction*> items;
        for (QAction* a : w.grid->actions()) items.insert(a->text(), a);
        for (const char* caption : {"Kaydet", "Yeni", "Sil", "Secileneri Sil", "İptal", "Malzeme Adı Arama",
                                    "Malzeme Kodu Arama", "Tüm Fiyatlar", "Özel İşlemler"})
            QVERIFY2(items.contains(QString::fromUtf8(caption)), caption);
        QMenu* special = items.value(QStringLiteral("Özel İşlemler"))->menu();
        QVERIFY(special);
        QStringList tools;
        for (QAction* a : special->actions()) tools << a->text();
        QCOMPARE(tools, (QStringList{"İskonto Uygula", "Markaya Göre İskonto Uygula", "Grup Koduna Göre İskonto Uygula",
                                     "Marka ve Grup Koduna Göre İskonto Uygula", "USD Kuru Uygula", "Euro Kuru Uygula",
                                     "Kdv Uygula", "Fiyatları % Olarak Artır"}));
        QTest::keyClick(&w, Qt::Key_F2);
        key = w.sale().header().KAYITNO;
        scan(w, QStringLiteral("8690001"));
        QTest::mouseClick(w.btn_yeniurun, Qt::LeftButton);
        QVERIFY(editor() && w.grid->isAncestorOf(editor()));
        QCOMPARE(editor()->contextMenuPolicy(), Qt::ActionsContextMenu);
        // The editor carries the very same action objects as the grid, not copies. Triggering the
        // grid's "Kaydet" or "İptal" below therefore also tests the menu of the cell being typed.
        QVERIFY(editor()->actions().contains(items.value(QStringLiteral("Kaydet"))));
        QTest::keyClicks(editor(), QStringLiteral("S2"));
        items.value(QStringLiteral("Kaydet"))->trigger();
        QTRY_COMPARE(w.sale().lines().size(), 2);
        // The line is redrawn after it has been stored. A cell opened before that could lose its
        // editor to the redraw.
        QTest::qWait(50);  // the stored line is shown again
        QTest::mouseClick(w.btn_yeniurun, Qt::LeftButton);
        QTRY_VERIFY(editor() && w.grid->isAncestorOf(editor()));
        QTest::keyClicks(editor(), QStringLiteral("S1"));
        items.value(QStringLiteral("İptal"))->trigger();
        QTest::qWait(20);
        QCOMPARE(w.sale().lines().size(), 2);
        QTest::keyClick(&w, Qt::Key_F5);
    });
    QCOMPARE(test::rowTexts(shop.db, shop.tr,
                            QStringLiteral("select stokkodu from faturahareketi where faturakayitno = :k "
                                           "order by kayitno"),
                            {{QStringLiteral("k"), key}}),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
}

// At equal widths the eleven columns ran past the grid and the stock's name
// was cut after a few letters: the figures take what they need, the name the rest.
void TestQuickSaleWindow::lineGrid_everyColumnFitsAndTheNameIsWhole()
{
    Shop shop;
    shop.run([&](Tfrm_hizlisatis& w) {
        QTest::keyClick(&w, Qt::Key_F2);
        scan(w, QStringLiteral("8690001"));
        // Lets the pending layout and resize events finish, so that the widths measured below are
        // the final ones.
        QApplication::processEvents();
        // A scroll range of 0 means the columns together fit into the visible width. That alone
        // could be had by squeezing them, so the name and the headings are measured as well.
        QCOMPARE(w.grid->horizontalScrollBar()->maximum(), 0);
        const QString name = w.grid->item(0, Tfrm_hizlisatis::ColStokAdi)->text();
        QVERIFY(!name.isEmpty());
        // The 8 pixels allow for the cell's margins around the text. On failure the width actually
        // found is printed.
        QVERIFY2(w.grid->columnWidth(Tfrm_hizlisatis::ColStokAdi) >=
                     QFontMetrics(w.grid->font()).horizontalAdvance(name) + 8,
                 qPrintable(QString::number(w.grid->columnWidth(Tfrm_hizlisatis::ColStokAdi))));
        for (int c = 0; c < Tfrm_hizlisatis::ColumnCount; ++c) {
            const QString heading = w.grid->horizontalHeaderItem(c)->text();
            QVERIFY2(w.grid->columnWidth(c) >= w.grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
        }
    });
}

}  // namespace tst_quicksalewindow

NORELSA_TEST_MAIN(tst_quicksalewindow, TestQuickSaleWindow)

#include "tst_quicksalewindow.moc"
