// The delivery-note window as the program opens it: through the real
// opener from the main menu, the quick menu and the account movement
// reports, with its real pickers and the invoice window its notes become.

#include "accountwindows.h"
#include "cp1254.h"
#include "database.h"
#include "datagridgrouppanel.h"
#include "dataset.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "deliverynotesettings.h"
#include "displayformat.h"
#include "documentreportwindow.h"
#include "editgridtools.h"
#include "invoicewindows.h"
#include "menuparameters.h"
#include "messages.h"
#include "messagingwindows.h"
#include "moduleopener.h"
#include "movementreports.h"
#include "notemessages.h"
#include "opendocuments.h"
#include "orderprint.h"
#include "ordersvocabulary.h"
#include "orderwindows.h"
#include "pickerwindow.h"
#include "query.h"
#include "recordframe.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportpreviewwindow.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "shellwindows.h"
#include "stockwindows.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_farkliolan.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_irsaliye.h"
#include "tfrm_kurara.h"
#include "tfrm_notlar.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_satissartlari.h"
#include "tfrm_serino.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_tumfiyatlar.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_deliverynotewindow {

using namespace nor;
using namespace nor::orders;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// The SQL in the tests below spells this code out as '01', so a change here has to be carried into
// those strings too. Otherwise notes inserted by hand would belong to a different company from the
// one the parameter rows, the stock cards and savedNote use.
const QString kCompany = QStringLiteral("01");

// Encodes the lines as Windows-1254 with CRLF after the last line as well, which is the form in
// which the pick-list and caption files are laid down. A failed QVERIFY in here returns from this
// helper only: the test is marked as failed, but its body runs on.
void writeFile(const QString& path, const QStringList& lines)
{
    // QFile::open makes no folders, so a path such as "Diller/EN/waybill.txt" needs its parents
    // created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cp1254::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

/// Runs `step` on the next modal window of type W once it is up.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        // Waits, with events running, until the active modal window has the type asked for, so a
        // window that is still being built or a different one on top is waited out. On a timeout
        // the macro returns and the step does not run; the tests notice this by a flag or a text
        // that the step would have set.
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

/// A database with one customer, two stocks and the user's rights, and the
/// windows registered with the opener as the program registers them.
struct Program {
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("mehmet"))};
    // Stands in for the message boxes. Tests read the texts from `shown` or `last()` and put
    // replies to yes/no questions into `answers` before the action that asks, since no user is
    // there to press a button.
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    stock::OpenDocuments documents;

    Program()
    {
        accounts::registerAccountWindows(opener);
        invoicing::registerInvoiceWindows(opener, documents);
        registerOrderWindows(opener, documents);
        // Both modules are needed: a saved note with an invoice number opens the invoice window,
        // which has its own module name. Tests that reach further windows grant those rights
        // themselves.
        for (const char* module : {"irsaliye", "fatura"})
            test::grantRights(db, QString::fromLatin1(module), Rights::full());
        QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, account});
        // The figures are chosen so that totals can be worked out by hand: S1 costs 2.5 and S2
        // 4.0, both with 18 % VAT and 100 pieces in stock. Four S1 and one S2 give (10 + 4) × 1.18
        // = 16.52 and leave 96 and 99, which the road test expects.
        for (const auto& [code, name, price] : {std::tuple{"S1", "Vida", 2.5}, std::tuple{"S2", "Somun", 4.0}}) {
            QVariantHash card = test::openingStock(100);
            card.insert(QStringLiteral("satisfiyati1"), price);
            card.insert(QStringLiteral("kdv"), 18);
            card.insert(QStringLiteral("birim"), QStringLiteral("Adet"));
            test::addStock(db, {QString::fromLatin1(code), QString::fromLatin1(name), kCompany, card});
        }
    }

    // Commits straight after the statement, so a fixture row is settled before a window opens and
    // does not hang on what the next user of the default transaction does. Statements that need
    // parameters go through Query::exec directly, followed by their own commitWrites.
    void exec(const QString& sql)
    {
        Query::exec(db, db.defaultTransaction(), sql);
        db.defaultTransaction().commitWrites();
    }

    /// A saved sales note "12" of C1: two "Vida" at 2,50 with 18 % VAT; its key.
    qint64 savedNote()
    {
        Transaction& tr = db.defaultTransaction();
        DeliveryNotePosting posting(db, tr, {kCompany, QStringLiteral("mehmet"), QDate::currentDate()},
                                    DeliveryNoteSettings::defaults());
        DeliveryNote n;
        // A reference into `n`, not a copy. The key is not set here but by the posting, and
        // through this reference it reaches both the save of the whole note and the return value
        // at the end.
        DeliveryNoteHeader& h = n.header;
        h.IRSALIYEO = QStringLiteral("12");
        h.IRSALIYETARIHI = QDateTime(QDate::currentDate(), QTime(0, 0));
        h.IRSALIYETURU = notetype::kSatis;
        h.ACIKKAPALI = notepayment::kAcik;
        h.CARIKOD = QStringLiteral("C1");
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.EVRAKCINSI = kNoteKind;
        h.FATURAOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        h.USDKURU = h.EUROKURU = 1;
        // The header is stored as a new note before its line is added; irsaliyekaydi then saves
        // header and line together. The two steps follow the way a note is entered: first there is
        // an empty note, then its content.
        posting.storeNew(h);
        DeliveryNoteLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Vida");
        l.MIKTAR = 2;
        l.TUTAR = 2.5;
        l.KDVORANI = 18;
        l.PARABIRIMI = QStringLiteral("TL");
        // Factors of one keep the line's arithmetic at plain quantity times price. A factor left
        // at zero could turn the product into nothing, and the tests that count on 5.90 or on two
        // pieces issued would fail far from the cause.
        l.DOVIZKURU = l.BIRIMCARPANI = l.ALISDOVIZKURU = 1;
        l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1;
        n.lines << l;
        NoteSaveOptions o;
        o.rights = Rights::full();
        posting.irsaliyekaydi(n, o);
        tr.commitWrites();
        return h.KAYITNO;
    }

    // Reads the card's stored balance by stock code alone, without a company, which is enough
    // while the fixture has one card per code. A code that is not there reads as 0, the same as an
    // empty stock.
    double remaining(const QString& code)
    {
        return Query::scalar(db, db.defaultTransaction(),
                             QStringLiteral("select kalanstokmiktari from stok where stokno = :c"),
                             {{QStringLiteral("c"), code}})
            .toDouble();
    }
};

}  // namespace

// QtTest runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for its namesake. Every test builds its own Program, so nothing carries over from one to
// the next. The usual shape is to prepare rows, arm a step with whenShown, open the module, which
// blocks until the step closes the window, and then check a flag and the database.
class TestDeliveryNoteWindow : public QObject {
    Q_OBJECT
private slots:
    void menuAndQuickMenuOpenTheWindow();
    void statusTexts_leaveTheWindowItsSize();
    void road_accountTwoStocksSaveStockCardInvoiceInItsWindow();
    void noteDate_typedWithoutPointsIsShownAsADate();
    void movementReportOpensTheNoteOfAnIrslyRow();
    void parameterSeedingNeedsFullRights();
    void commands_noteSearchManagerCodeAndReports();
    void commands_wholeNoteCommandsAreLive();
    void commands_notePrintsTheShippedLayoutBeforeParametersAreLoaded();
    void lineCommands_pricesTermsSerialsNotesAndTableOfTheCurrentLine();
    void noteForm_printsLinesAndTotalsAndExportsPdf_data();
    void noteForm_printsLinesAndTotalsAndExportsPdf();
    void lineGrid_selectedLinesColoursPickersAndTypedQuantity();
    void header_pickListsValuePickersAndCaptions();
    void copyIntoACompanyOfAnotherDatabase();
    void ordersCommand_refusals_data();
    void ordersCommand_refusals();
    void opening_workProgrammeWarningUnderParameter55();
    void linePrices_cardPricesByKeyAndTheLastInvoicedPrice();
    void header_lockRatesCurrencyWarehouseAndDeliveryAddress();
    void lineColumns_parameterRowsHideAndName_data();
    void lineColumns_parameterRowsHideAndName();
    void specialMultipliers_typedUnderRow64EnterTheLinesArithmetic();
    void unsavedEntryGoesOnlyAfterItsQuestion();
    void noteList_countsNotesNotReadYetAndTheHeaderShowsTheLinesDiscount();
    void headerBoxes_parameterRowsHideThemWithTheirLabels_data();
    void headerBoxes_parameterRowsHideThemWithTheirLabels();
};

// A row gives parameter changes as "position=value", counted from 1, and the columns to be found
// hidden or shown. Columns that a row does not list are not checked. A new column that depends on
// a parameter belongs in the defaults row and in the row of the parameter that changes it.
void TestDeliveryNoteWindow::lineColumns_parameterRowsHideAndName_data()
{
    using W = Tfrm_irsaliye;
    QTest::addColumn<QStringList>("changes");  ///< "position=value"
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("captions");  ///< "column=caption"
    // The baseline for the rows after it. They name columns whose state differs from here: the
    // unit price is hidden now and shown with 18=1, while the second discount is shown now and
    // hidden with 15=0. Without this row, a parameter that had no effect could pass unnoticed.
    QTest::newRow("defaults") << QStringList{} << QList<int>{W::ColBirimFiyati,     W::ColToplam,     W::ColMarka,
                                                             W::ColKarTutari,       W::ColVadeTarihi, W::ColOzelAlan,
                                                             W::ColAlisBirimFiyati, W::ColGrupKodu,   W::ColDepoKodu,
                                                             W::ColOzelCarpan1,     W::ColOzelToplam}
                              << QList<int>{W::ColIskonto2, W::ColKdv, W::ColBirimCarpani, W::ColMuhasebeKodu}
                              << QStringList{};
    QTest::newRow("15 hides the second discount")
        << QStringList{"15=0"} << QList<int>{W::ColIskonto2} << QList<int>{W::ColIskonto1} << QStringList{};
    QTest::newRow("18 shows the unit price")
        << QStringList{"18=1"} << QList<int>{} << QList<int>{W::ColBirimFiyati} << QStringList{};
    QTest::newRow("21 shows the line amounts")
        << QStringList{"21=1"} << QList<int>{}
        << QList<int>{W::ColToplam,         W::ColBurut,          W::ColNet,    W::ColKdvTutari,
                      W::ColIskontoTutari1, W::ColIskontoTutari2, W::ColDovizli}
        << QStringList{};
    QTest::newRow("22 hides the second unit")
        << QStringList{"22=0"} << QList<int>{W::ColBirimCarpani, W::ColMiktar2, W::ColIkinciBirim} << QList<int>{}
        << QStringList{};
    // The purchase total sits with the profit columns but needs 39 as well, which stays at its
    // default here. The row proves that 32 and 35 do not bring it up along with them.
    QTest::newRow("32 and 35 show the profit, 39 still hides the purchase total")
        << QStringList{"32=E", "35=E"} << QList<int>{W::ColAlisToplam} << QList<int>{W::ColKarTutari, W::ColKarOrani}
        << QStringList{};
    QTest::newRow("39 shows the purchase terms") << QStringList{"39=E"} << QList<int>{}
                                                 << QList<int>{W::ColAlisIskonto, W::ColAlisBirimFiyati,
                                                               W::ColAlisVadeGun, W::ColVadeliTutar, W::ColSatisVadeGun}
                                                 << QStringList{};
    QTest::newRow("38 shows the special field under the name of 37")
        << QStringList{"38=E", "37=Renk Kodu"} << QList<int>{} << QList<int>{W::ColOzelAlan}
        << QStringList{QStringLiteral("%1=Renk Kodu").arg(W::ColOzelAlan)};
    QTest::newRow("42 hides the ledger code, 44 and 53 show group and warehouse")
        << QStringList{"42=H", "44=E", "53=E"} << QList<int>{W::ColMuhasebeKodu}
        << QList<int>{W::ColGrupKodu, W::ColUretici, W::ColDepoKodu} << QStringList{};
    // Names are given for 69 and 72 but not for the second multiplier, which therefore has to keep
    // its built-in caption "Özel Carpan2". This checks that the captions are replaced one by one
    // and not as a block.
    QTest::newRow("64 shows the multipliers under the names of 69 to 72")
        << QStringList{"64=E", "69=En", "72=Alan"} << QList<int>{}
        << QList<int>{W::ColOzelCarpan1, W::ColOzelCarpan2, W::ColOzelCarpan3, W::ColOzelToplam}
        << QStringList{QStringLiteral("%1=En").arg(W::ColOzelCarpan1), QStringLiteral("%1=Alan").arg(W::ColOzelToplam),
                       QStringLiteral("%1=Özel Carpan2").arg(W::ColOzelCarpan2)};
}

// Writes the parameter rows before the window opens, so the columns are judged as the opening
// itself sets them up, with no reload in between.
void TestDeliveryNoteWindow::lineColumns_parameterRowsHideAndName()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, captions);
    Program p;
    QStringList values = DeliveryNoteSettings::defaults().values;
    // Positions count from 1 and the list from 0, hence the minus one: "15=0" sets values[14] to
    // "0". The value is the whole text after the first equals sign, so "37=Renk Kodu" keeps its
    // blank.
    for (const QString& c : changes)
        values[c.section(QLatin1Char('='), 0, 0).toInt() - 1] = c.section(QLatin1Char('='), 1);
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, values);
    // A QVERIFY that fails inside a step leaves the lambda, not the test. The flag is set as the
    // last thing in the step, so checking it after open() shows that the step ran through, and
    // also that it ran at all.
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        // Closes the window on every way out of the step, early returns included. Without it a
        // failed check would leave the modal window up, and open() would wait for a close that
        // nobody makes.
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        for (int c : hidden) QVERIFY2(w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        for (int c : shown) QVERIFY2(!w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        for (const QString& caption : captions)
            QCOMPARE(w.cxGrid1->horizontalHeaderItem(caption.section(QLatin1Char('='), 0, 0).toInt())->text(),
                     caption.section(QLatin1Char('='), 1));
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Covers the discard command in both directions, No and Yes, and then looks in the database to see
// that the line typed in between was not stored by either.
void TestDeliveryNoteWindow::unsavedEntryGoesOnlyAfterItsQuestion()
{
    Program p;
    const qint64 key = p.savedNote();  // one line
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        // The replies are set just before the close, because a note still open for entry may raise
        // questions on the way out. Three No answers are prepared; in the good case the note is
        // already locked again when the guard runs.
        const auto closeAtEnd = qScopeGuard([&] {
            p.messages.answers = {false, false, false};
            w.close();
        });
        QVERIFY(w.controller().open(key));
        QAction* discard = w.action(QStringLiteral("Vazgec1"));
        QVERIFY(discard);
        QVERIFY(w.btn_degistirClick());
        // The last grid row is the empty entry row. A stock code set there makes a new line, so
        // the note grows from one line to two while the database still holds one.
        w.cxGrid1->item(w.cxGrid1->rowCount() - 1, Tfrm_irsaliye::ColStokKodu)->setText(QStringLiteral("S2"));
        QCOMPARE(w.controller().note().lines.size(), 2);
        // No keeps the line typed; Yes shows the note as stored, locked.
        p.messages.answers = {false};
        discard->trigger();
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İrsaliye Bilgilerini İPTAL etmek İstiyormusunuz ? "));
        QCOMPARE(w.controller().note().lines.size(), 2);
        p.messages.answers = {true};
        discard->trigger();
        QCOMPARE(w.controller().note().lines.size(), 1);
        QCOMPARE(w.lbl_kilit->text(), notetext::kLockedCaption);
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Counts after the window has gone, so it sees what really was written. One line means that
    // the S2 line lived in the window alone.
    QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                           QStringLiteral("select count(*) from irsaliyehareketi where irsaliyekayitno = :k"),
                           {{QStringLiteral("k"), static_cast<double>(key)}})
                 .toInt(),
             1);
}

// Follows the multipliers from the cell to the stored row: locked at first, editable after the
// note is opened for change, entering the line's amounts as they are typed, and saved with the
// note.
void TestDeliveryNoteWindow::specialMultipliers_typedUnderRow64EnterTheLinesArithmetic()
{
    Program p;
    QStringList values = DeliveryNoteSettings::defaults().values;
    // Writing the index as 64 - 1 keeps the parameter's own number readable. Both rows are needed
    // for the figures below: 64 brings the multipliers in, and 65 makes the quantity multiply
    // their total, so 30 instead of a total for 6 pieces.
    values[64 - 1] = QStringLiteral("E");  // the multipliers take part
    values[65 - 1] = QStringLiteral("E");  // their total times the quantity
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, values);
    const qint64 key = p.savedNote();  // two "Vida" at 2,50, the multipliers 1
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&] {
            p.messages.answers = {false, false, false};
            w.close();
        });
        QVERIFY(w.controller().open(key));
        // Fetches the item anew at each use. An edit can make the window refill the row, and a
        // pointer kept from before might then refer to a cell that is gone.
        const auto cell = [&w](int column) { return w.cxGrid1->item(0, column); };
        QVERIFY(!(cell(Tfrm_irsaliye::ColOzelCarpan1)->flags() & Qt::ItemIsEditable));  // locked
        QVERIFY(w.btn_degistirClick());
        QVERIFY(cell(Tfrm_irsaliye::ColOzelCarpan1)->flags() & Qt::ItemIsEditable);
        // The total is worked out from the three multipliers, so it stays closed to typing even
        // while the note is open for change.
        QVERIFY(!(cell(Tfrm_irsaliye::ColOzelToplam)->flags() & Qt::ItemIsEditable));
        cell(Tfrm_irsaliye::ColOzelCarpan1)->setText(QStringLiteral("2"));
        cell(Tfrm_irsaliye::ColOzelCarpan2)->setText(QStringLiteral("3"));
        const DeliveryNoteLine& l = w.controller().note().lines.at(0);
        // 2 × 3 × 1 = 6 per piece, twice: 12 pieces at 2,50.
        QCOMPARE(l.OZELTOPLAM, 6.0);
        QCOMPARE(l.BURUTTUTAR, 30.0);
        QCOMPARE(cell(Tfrm_irsaliye::ColOzelToplam)->text(), QStringLiteral("6"));
        // A text that is no number is refused at the cell.
        p.messages.shown.clear();
        // Two things are checked together: exactly one message appears, and the line keeps the
        // multiplier 1 it had before. Were the text read as 0, the special total and the amount
        // would drop to nothing.
        cell(Tfrm_irsaliye::ColOzelCarpan3)->setText(QStringLiteral("üç"));
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(w.controller().note().lines.at(0).OZELCARPAN3, 1.0);
        p.messages.answers = {true};
        // The same button both opens and saves: on the locked note above it opened it for change,
        // and on the open note it saves. The Yes set before it answers a question the save may
        // ask.
        QVERIFY(w.btn_degistirClick());  // saved
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Reads the stored column, because the window could show 6 without the save having carried it
    // over.
    QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                           QStringLiteral("select ozeltoplam from irsaliyehareketi where irsaliyekayitno = :k"),
                           {{QStringLiteral("k"), static_cast<double>(key)}})
                 .toDouble(),
             6.0);
}

// Opens the window by both ways in, first with no other entry going on and then while an
// unfinished note of another user lies in the database, where the two ways behave differently.
void TestDeliveryNoteWindow::menuAndQuickMenuOpenTheWindow()
{
    Program p;
    QVERIFY(p.opener.isAvailable(QStringLiteral("İrsaliye")));
    QString caption;
    whenShown<Tfrm_irsaliye>([&caption](Tfrm_irsaliye& w) {
        caption = w.lbl_kilit->text() + QLatin1Char('|') + w.windowTitle();
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(caption, QStringLiteral("İRSALİYE KİLİTLİ|İrsaliye              N O R E L S A            ŞİRKET : 01"));

    whenShown<Tfrm_irsaliye>([](Tfrm_irsaliye& w) { w.close(); });
    QCOMPARE(p.opener.OpenQuickMenuModule(QStringLiteral("irsaliye")), shell::ModuleOpener::Outcome::Opened);

    // Another user is entering a note: the quick menu refuses, the main menu opens on no note.
    p.exec(
        QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyedurumu) values "
                       "(gen_id(AUTOINCIRSALIYE, 1), '01', '1', 'YENİ İRSALİYE')"));
    // No step is armed here because no window is to come up. An armed one would wait for a window
    // and could then catch the one opened next.
    QCOMPARE(p.opener.OpenQuickMenuModule(QStringLiteral("irsaliye")), shell::ModuleOpener::Outcome::Busy);
    bool shownWithoutNote = false;
    whenShown<Tfrm_irsaliye>([&shownWithoutNote](Tfrm_irsaliye& w) {
        // The sole note in the database is the unfinished one, so the main menu has to open
        // without showing it. The outcome goes into a flag, and the window is closed in either
        // case.
        shownWithoutNote = !w.controller().hasNote();
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shownWithoutNote);
}

// The road a user walks: open "İrsaliye", new note, pick the account in the
// account picker, one stock from the name picker and one typed, save, see
// the stock card, make the invoice and see it in the invoice window.
// "14122026" typed into the note's date stayed on screen as it was typed.
void TestDeliveryNoteWindow::noteDate_typedWithoutPointsIsShownAsADate()
{
    Program p;
    bool driven = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        // "Yeni" opens the account picker by itself and blocks until it closes, so the picker's
        // step has to be armed before the button is pressed.
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        w.edt_irsaliyetarihi->setText(QStringLiteral("14122026"));
        // setText does not emit editingFinished, which a user causes by leaving the box. The test
        // sends the signal itself to set off the reading of the date: "14122026" is taken as day
        // 14, month 12, year 2026.
        emit w.edt_irsaliyetarihi->editingFinished();
        QCOMPARE(w.edt_irsaliyetarihi->text(), QStringLiteral("14.12.2026"));
        QCOMPARE(w.controller().header().IRSALIYETARIHI.date(), QDate(2026, 12, 14));
        // A text that is no date stays for the save to refuse.
        w.edt_irsaliyetarihi->setText(QStringLiteral("99999999"));
        emit w.edt_irsaliyetarihi->editingFinished();
        QCOMPARE(w.edt_irsaliyetarihi->text(), QStringLiteral("99999999"));
        driven = true;
        p.messages.answers = {false, false};
        w.close();
        // A close can be turned down, for example by a reply to a question, and the window then
        // remains up. Hiding it ends the modal loop all the same, so open() returns and the checks
        // after it are reached.
        if (w.isVisible()) w.hide();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(driven);
}

// A stock looked up wrote its figures into the status bar and the window grew
// from 900 to 1218 px, past the screen, and moved.
void TestDeliveryNoteWindow::statusTexts_leaveTheWindowItsSize()
{
    Program p;
    bool driven = false;
    whenShown<Tfrm_irsaliye>([&driven](Tfrm_irsaliye& w) {
        // Lets the pending layout work of the opening finish first. A size taken earlier could
        // still change by itself and be blamed on the labels.
        QApplication::processEvents();
        const QSize before = w.size();
        const QString figures =
            QStringLiteral("Stok Miktarı: 1.250,00   Bekleyen Sipariş: 40,00   Son Alış: 12,50 TL  ");
        w.lbl_stokbilgi->setText(figures.repeated(8));
        w.lbl_bakiye->setText(figures.repeated(8));
        // Layout requests are posted events, and handling one can post another for the parent. The
        // second pass gives a change of the window's own size the chance to show before it is
        // compared.
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(w.size(), before);
        driven = true;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(driven);
}

// Walks the whole chain from a new note to the invoice made from it, with each window opened by
// the one before. The account and one stock come from their pickers, the second stock is typed,
// and afterwards stock, totals and header are read back from the database.
void TestDeliveryNoteWindow::road_accountTwoStocksSaveStockCardInvoiceInItsWindow()
{
    Program p;
    // The account card gets a tax office and number before the window opens, so the boxes can be
    // seen to fill from the card. The office is then typed over and the number left, which gives
    // the mixed pair "Üsküdar|1234567890" at the end.
    p.exec(QStringLiteral("update firmalar set v_dairesi = 'Kadıköy', v_no = '1234567890' where carikod = 'C1'"));
    QString invoiceShown;
    qint64 noteKey = 0;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        // "Yeni" opens the account picker at once; the card's tax office and number fill the header.
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.edt_carikod->text(), QStringLiteral("C1"));
        QCOMPARE(w.edt_vdairesi->text(), QStringLiteral("Kadıköy"));
        QCOMPARE(w.edt_vno->text(), QStringLiteral("1234567890"));
        // A tax office typed over the card's is saved with the note.
        w.edt_vdairesi->setText(QStringLiteral("Üsküdar"));
        w.edt_vdairesi->editingFinished();
        QCOMPARE(w.lbl_kilit->text(), notetext::kOpenCaption);
        // Entering lines leaves the lock (and with it the focus) alone.
        QSignalSpy lockChanges(&w.frame(), &shell::RecordFrame::lockChanged);

        // The picker is placed on S2 by its code and not on whatever row is current, so the test
        // does not depend on the order in which the picker lists the stocks.
        whenShown<stock::Tfrm_stokadi_arama>([](stock::Tfrm_stokadi_arama& picker) {
            QVERIFY(picker.t_stok().locate(QStringLiteral("STOKNO"), QStringLiteral("S2")));
            picker.accept();
        });
        w.action(QStringLiteral("MalzemeAdArama1"))->trigger();
        // Taken after the picker has put S2 on the first row, so the entry row is now the second.
        // The number is kept because typing the stock code turns this row into a line and adds a
        // new entry row below it, while the quantity belongs on the same line.
        const int typedRow = w.cxGrid1->rowCount() - 1;
        w.cxGrid1->item(typedRow, Tfrm_irsaliye::ColStokKodu)->setText(QStringLiteral("S1"));
        w.cxGrid1->item(typedRow, Tfrm_irsaliye::ColMiktar)->setText(QStringLiteral("4"));
        QCOMPARE(w.controller().note().lines.size(), 2);
        QCOMPARE(w.controller().note().lines.at(0).STOKKODU, QStringLiteral("S2"));
        QCOMPARE(lockChanges.count(), 0);

        // An invoice number and date on the note are what make the save produce an invoice. With
        // the boxes left empty, no invoice window would come and the armed step would find
        // nothing.
        w.edt_faturano->setText(QStringLiteral("F-100"));
        w.edt_faturano->editingFinished();
        w.edt_faturatarihi->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        w.edt_faturatarihi->editingFinished();
        // The save makes the invoice, which opens in the invoice window.
        whenShown<invoicing::Tfrm_fatura>([&invoiceShown](invoicing::Tfrm_fatura& invoice) {
            const invoicing::InvoiceHeader& h = invoice.controller().header();
            invoiceShown = h.FATURANO + QLatin1Char('|') + h.FATURATURU + QLatin1Char('|') + h.EVRAKCINSI +
                           QLatin1Char('|') + QString::number(invoice.controller().invoice().lines.size());
            invoice.close();
        });
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(w.lbl_kilit->text(), notetext::kLockedCaption);
        QCOMPARE(w.statusBar->currentMessage(), notetext::kSaved);
        // The key is read while the window still exists; the checks after open() need it to find
        // the note, and the window may be gone by then.
        noteKey = w.controller().header().KAYITNO;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(invoiceShown, QStringLiteral("F-100|SATIŞ FATURASI|IRSLY|2"));
    // 100 − 4 and 100 − 1: the S2 line from the picker has a quantity of one. The figures also
    // show that the stock moved once, with the note, and not a second time with the invoice made
    // from it.
    QCOMPARE(p.remaining(QStringLiteral("S1")), 96.0);
    QCOMPARE(p.remaining(QStringLiteral("S2")), 99.0);
    const std::optional<DeliveryNoteHeader> h =
        DeliveryNoteRepository(p.db, p.db.defaultTransaction()).header(kCompany, noteKey);
    QCOMPARE(h->IRSALIYEDURUMU, notestatus::kEski);
    QCOMPARE(h->GENELTOPLAM, 16.52);  // (4 × 2.5 + 4) × 1.18
    QCOMPARE(h->VDAIRESI + QLatin1Char('|') + h->VNO, QStringLiteral("Üsküdar|1234567890"));

    // A ledger row of the note ("IRSLY", the note's key) shows the invoice made from it.
    shell::SourceDocumentRequest row;
    row.evrakkayitno = noteKey;
    row.evrakcinsi = kNoteKind;
    row.evrakno = QStringLiteral("F-100");
    row.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    row.carikod = QStringLiteral("C1");
    QString rowShows;
    whenShown<invoicing::Tfrm_fatura>([&rowShows](invoicing::Tfrm_fatura& invoice) {
        rowShows = invoice.controller().header().FATURANO + QLatin1Char('|') + invoice.controller().header().EVRAKCINSI;
        invoice.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_fatura"), row)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(rowShows, QStringLiteral("F-100|IRSLY"));
}

// Two notes are stored, and the older one is asked for. The window shows the last note when it
// opens without a request, so seeing "N-41" and not "N-42" proves that the row's key was followed.
void TestDeliveryNoteWindow::movementReportOpensTheNoteOfAnIrslyRow()
{
    Program p;
    p.exec(
        QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyedurumu, evrakcinsi) values "
                       "(41, '01', 'N-41', 'ESKİ İRSALİYE', 'IRSLY')"));
    p.exec(
        QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyedurumu, evrakcinsi) values "
                       "(42, '01', 'N-42', 'ESKİ İRSALİYE', 'IRSLY')"));
    // The reports window belongs to a module of its own, which the fixture does not grant.
    test::grantRights(p.db, QStringLiteral("cari hareket rapor"), Rights::full());
    QString shown;
    whenShown<accounts::Tfrm_carihareketrapor>([&shown](accounts::Tfrm_carihareketrapor& reports) {
        QVERIFY(reports.openSourceDocument);
        // The note window opens on top of the reports window, so its step is armed inside the
        // outer one. openSourceDocument blocks until the note window is closed, and the reports
        // window is closed after that.
        whenShown<Tfrm_irsaliye>([&shown](Tfrm_irsaliye& w) {
            shown = w.edt_irsaliyeno->text();
            w.close();
        });
        reports.openSourceDocument(*accounts::MovementReports::sourceDocument(kNoteKind, 41));
        reports.close();
    });
    QCOMPARE(p.opener.open(accounts::MovementReportsRequest{}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, QStringLiteral("N-41"));
}

// Runs the same command twice without and once with full rights: directly, through its menu item,
// and then allowed. The two refused runs need the same message, which shows that the menu does not
// go round the check.
void TestDeliveryNoteWindow::parameterSeedingNeedsFullRights()
{
    Program p;
    // Built directly and not through the opener, since no modal loop is needed here. FormShow has
    // to be called by hand because the window is never shown on screen.
    Tfrm_irsaliye w(p.session, p.messages);
    w.FormShow();
    Rights noFull = Rights::full();
    // "H" in a right's field takes that right away and leaves the others as they are. The
    // controller is given the changed set in place of what the database grants.
    noFull.set(Right::TAMYETKI, QStringLiteral("H"));
    w.controller().setRights(noFull);
    QVERIFY(!w.EkranParametreleriYukle1Click());
    QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
    // The "Diğer" menu item runs the same checked command, under its own caption.
    QAction* item = nullptr;
    // The menu item is looked up by its visible text, because the caption it carries inside this
    // menu is part of what is checked. A changed caption leaves `item` null, and the QVERIFY after
    // the loop reports it.
    for (QAction* a : w.Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametreleri Yükle")) item = a;
    QVERIFY(item);
    p.messages.shown.clear();
    item->trigger();
    QCOMPARE(p.messages.shown, QStringList{shell::refusal::kNotAuthorised});
    w.controller().setRights(Rights::full());
    QVERIFY(w.EkranParametreleriYukle1Click());
    // The rows are stored under 'SISTEM' and not under the company, and there is one per parameter
    // of the window. The number has to be raised here when a parameter is added.
    QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                           QStringLiteral("select count(*) from formparemetreleri where formadi = 'irsaliye' and "
                                          "sirketkodu = 'SISTEM'"))
                 .toInt(),
             73);
}

// Takes the commands that look up or report without changing the note: the search with and without
// parameter 56, the manager code, the three report commands and the file window, with the rights
// each one asks for.
void TestDeliveryNoteWindow::commands_noteSearchManagerCodeAndReports()
{
    Program p;
    // The file management window is among those registered here; the fixture itself registers the
    // account, invoice and order windows.
    shell::registerShellWindows(p.opener);
    for (const char* module : {"irsaliye rapor", "irsaliye hareket raporu"})
        test::grantRights(p.db, QString::fromLatin1(module), Rights::full());
    // The notes get generated keys, so the numbers "1" to "3" are mapped to them for the later
    // comparison with the list's contents.
    QHash<QString, qint64> keys;
    for (const char* no : {"1", "2", "3"}) {
        const qint64 key = p.db.genId(p.db.defaultTransaction(), QStringLiteral("AUTOINCIRSALIYE"));
        keys.insert(QString::fromLatin1(no), key);
        Query::exec(p.db, p.db.defaultTransaction(),
                    QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyetarihi, carikod, "
                                   "cariunvan, irsaliyeturu, irsaliyedurumu) values (:k, :s, :n, :d, 'C1', "
                                   "'Müşteri A.Ş.', :t, :u)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), kCompany},
                     {QStringLiteral("n"), QString::fromLatin1(no)},
                     {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                     {QStringLiteral("t"), QStringLiteral("SATIŞ İRSALİYESİ")},
                     {QStringLiteral("u"), QStringLiteral("ESKİ İRSALİYE")}});
    }
    p.db.defaultTransaction().commitWrites();
    // Parameter 56: the search always narrows the list to the note found.
    QStringList values = DeliveryNoteSettings::defaults().values;
    values[56 - 1] = QStringLiteral("E");
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, values);

    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        // Arms the picker's step and returns at once; the picker comes up with the command called
        // next. The number is captured by value because the step runs after this lambda has
        // returned and its argument is gone.
        const auto search = [](const QString& number) {
            whenShown<shell::PickerWindow>([number](shell::PickerWindow& picker) {
                picker.edt_ara->setText(number);
                picker.OKBtnClick();
            });
        };
        QCOMPARE(w.controller().header().IRSALIYEO, QStringLiteral("3"));
        search(QStringLiteral("1"));
        QVERIFY(w.IrsaliyeArama1Click());
        QCOMPARE(w.controller().header().IRSALIYEO, QStringLiteral("1"));
        // Not merely the right note shown: the list itself has shrunk from three keys to this one.
        // The next search depends on that state.
        QCOMPARE(w.controller().list().keys(), QList<qint64>{keys.value(QStringLiteral("1"))});
        // Without parameter 56 the search moves only within the list as it stands.
        values[56 - 1] = QStringLiteral("H");
        // Gives the running window the changed values without touching the stored rows, so the
        // switch takes effect with no reopening.
        w.controller().setParameters(values);
        // Note "2" exists in the database but not in the list, which holds note "1" alone since
        // the search before. Without 56 the list is not read anew, so the command reports failure
        // and the shown note stays.
        search(QStringLiteral("2"));
        QVERIFY(!w.IrsaliyeArama1Click());
        QCOMPARE(w.controller().header().IRSALIYEO, QStringLiteral("1"));

        // "Yönetici Kodu": full rights pass; others must type the code, the preset text is wrong.
        QVERIFY(w.YoneticiKodu1Click());
        Rights noFull = Rights::full();
        noFull.set(Right::TAMYETKI, QStringLiteral("H"));
        w.controller().setRights(noFull);
        // The first round confirms the box with its own preset text, as a user who simply presses
        // OK would, and has to be refused with a message. The second passes silently, so the
        // recorded list must be empty.
        for (const QString& typed : {QStringLiteral("######"), QStringLiteral("Y582047")}) {
            whenShown<QInputDialog>([typed](QInputDialog& box) {
                QCOMPARE(box.textValue(), QStringLiteral("######"));
                box.setTextValue(typed);
                box.accept();
            });
            p.messages.shown.clear();
            QCOMPARE(w.YoneticiKodu1Click(), typed != QLatin1String("######"));
            QCOMPARE(p.messages.shown,
                     typed == QLatin1String("######") ? QStringList{Tfrm_irsaliye::kWrongManagerCode} : QStringList{});
        }

        // "İrsaliye Raporları" needs both special rights, silently.
        Rights noSpecial = Rights::full();
        noSpecial.set(Right::OZELYETKI1, QStringLiteral("H"));
        w.controller().setRights(noSpecial);
        p.messages.shown.clear();
        w.action(QStringLiteral("IrsaliyeRaporlari1"))->trigger();
        QVERIFY(p.messages.shown.isEmpty());
        w.controller().setRights(Rights::full());
        QStringList opened;
        // Three commands lead to two different reports: the last two open the same window title.
        // The titles are collected in order, so a command tied to the wrong report shows up in the
        // comparison.
        for (const char* command : {"IrsaliyeRaporlari1", "IrsaliyeHareketleri1", "IrsaliyeHareketRaporlari1"}) {
            whenShown<DocumentReportWindow>([&opened](DocumentReportWindow& r) {
                opened << r.windowTitle();
                r.close();
            });
            w.action(QString::fromLatin1(command))->trigger();
        }
        QCOMPARE(opened, (QStringList{QStringLiteral("İrsaliye Raporu"), QStringLiteral("İrsaliye Hareket Raporu"),
                                      QStringLiteral("İrsaliye Hareket Raporu")}));

        // "Dosya Yönetimi" on the current note.
        bool files = false;
        whenShown<shell::Tfrm_dosyayonetimi>([&files](shell::Tfrm_dosyayonetimi& d) {
            files = true;
            d.close();
        });
        QVERIFY(w.DosyaYonetimi1Click());
        QVERIFY(files);
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Covers the commands that act on a note as a whole: prints, mail, task, site, copies, lock and
// cancel. They run in one window, one after the other, so a step may rely on the state that an
// earlier one left, and their order is not free.
void TestDeliveryNoteWindow::commands_wholeNoteCommandsAreLive()
{
    Program p;
    messaging::registerMessagingWindows(p.opener);
    p.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);  // the shipped layouts
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, DeliveryNoteSettings::defaults().values);
    // The mail dialog takes the receiver from the account card, so the card has to have an address
    // before the window opens.
    p.exec(QStringLiteral("update firmalar set e_mail = 'alici@example.com' where carikod = 'C1'"));
    // Company 02 in this database, where the user may enter notes too.
    test::insertRow(
        p.db, QStringLiteral("SIRKETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSIRKETLER"),
        {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")}, {QStringLiteral("SIRKETADI"), QStringLiteral("Şube")}});
    // Rights are kept by company. Those in 01 do not count for 02, and without this grant the copy
    // into 02 later in the test would lack its right.
    test::grantRights(p.db, QStringLiteral("irsaliye"), Rights::full(), QStringLiteral("02"));
    const qint64 key = p.db.genId(p.db.defaultTransaction(), QStringLiteral("AUTOINCIRSALIYE"));
    // The lock field is stored as null, neither "E" nor "H". The lock-all command has to reach
    // such a row as well, and the check at the end finds "E" in it.
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyetarihi, carikod, "
                               "cariunvan, irsaliyeturu, irsaliyedurumu, evrakcinsi, kilit) values (:k, :s, '12', "
                               ":d, 'C1', 'Müşteri A.Ş.', 'SATIŞ İRSALİYESİ', 'ESKİ İRSALİYE', 'IRSLY', null)"),
                {{QStringLiteral("k"), key},
                 {QStringLiteral("s"), kCompany},
                 {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    p.db.defaultTransaction().commitWrites();
    // Gives each row back as one text with its columns joined by a bar, so a whole result can be
    // compared with a short string list.
    const auto rows = [&p](const QString& sql) {
        return test::rowTexts(p.db, p.db.defaultTransaction(), sql, {}, test::CellText::Days);
    };

    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        QCOMPARE(w.controller().header().KAYITNO, key);
        for (const char* command :
             {"IrsaliyeyiIptalEt1", "EskiIrsaliyeOlarakKaydet1", "FarkliSirketeKopyala1", "TersineKopyala1",
              "TumIrsaliyeleriKilitle1", "MailGonder1", "GorevAta1", "IrsaliyeBas1", "IkinciIrsaliyeCiktisi1"})
            QVERIFY2(w.action(QString::fromLatin1(command))->isEnabled(), command);
        QVERIFY(w.SpeedButton2->isEnabled());

        // Every print shows the note in the preview.
        for (const char* command :
             {"IrsaliyeBas1", "IkinciIrsaliyeCiktisi1", "SabitDizayn1", "ResimliIrsaliyeCiktisi1"}) {
            // Declared inside the loop, so it starts as false for every command. A flag outside
            // would stay true after the first preview and hide a later print that shows nothing.
            bool previewed = false;
            whenShown<ReportPreviewWindow>([&previewed](ReportPreviewWindow& preview) {
                previewed = true;
                preview.close();
            });
            w.action(QString::fromLatin1(command))->trigger();
            QVERIFY2(previewed, command);
        }

        // The mail dialog with the account's address, the subject and the note's text.
        QString mailTo, subject, body;
        whenShown<messaging::Tfrm_emailgonderme>([&](messaging::Tfrm_emailgonderme& mail) {
            mailTo = mail.Edit5->toPlainText();
            subject = mail.Edit6->text();
            body = mail.Memo2->toPlainText();
            mail.close();
        });
        // The tool bar's "Mail Gönder" is the menu's command.
        w.findChild<QPushButton*>(QStringLiteral("btn_mailgonder"))->click();
        QCOMPARE(mailTo, QStringLiteral("alici@example.com"));
        QCOMPARE(subject, QStringLiteral("irsaliye Bilgisi"));
        QVERIFY2(
            body.startsWith(QStringLiteral("Sayın Müşteri A.Ş.\n \nSATIŞ İRSALİYESİ\n \nIrsaliye No       : 12\n")),
            qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("\nBilgilerinize Sunarız.  \n")), qPrintable(body));
        // The quick task needs the right to enter extra data.
        w.controller().setRights(test::rightsWithout({Right::EKVERIGIR}));
        p.messages.shown.clear();
        w.action(QStringLiteral("GorevAta1"))->trigger();
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)")});
        w.controller().setRights(Rights::full());

        // "Projeye İşle" needs the note invoiced; then the site dialog gets the note.
        p.messages.shown.clear();
        // The note has no invoice number at this point, so the command stops with its message and
        // no site dialog opens.
        w.action(QStringLiteral("ProjeyeIsle1"))->trigger();
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Önce İrsaliyeyi Faturalaştırmanız Gerekmekte.")});
        p.exec(QStringLiteral("update irsaliye set faturano = 'F12', geneltoplam = 118"));
        // The update went past the window, and the controller still holds the note as it read it
        // before. Opening it again brings in the invoice number that the next trigger needs.
        QVERIFY(w.controller().open(key));
        contracts::SiteMovementInputs site;
        whenShown<contracts::Tfrm_santiye_kaydi>([&site](contracts::Tfrm_santiye_kaydi& d) {
            site = d.inputs;
            d.close();
        });
        w.action(QStringLiteral("ProjeyeIsle1"))->trigger();
        QCOMPARE(site.santiye_evrakno, QStringLiteral("12"));
        QCOMPARE(site.santiye_evrakcinsi, QStringLiteral("İRS"));
        QCOMPARE(site.santiye_evrakturu, QStringLiteral("SATIŞ FATURASI"));
        QCOMPARE(site.santiye_borc + site.santiye_alacak, 0.0);  // a sales note moves neither side
        // The purchase side is checked on the mapping function alone, with a header built on the
        // spot: a purchase of 50 becomes 50 on the credit side, while the sales note above left
        // both sides at 0.
        QCOMPARE(NoteMessages::siteInputs([] {
                     DeliveryNoteHeader h;
                     h.IRSALIYETURU = notetype::kAlim;
                     h.GENELTOPLAM = 50;
                     return h;
                 }())
                     .santiye_alacak,
                 50.0);

        // Into company 02 through the company picker: a new note there, this one stays shown.
        whenShown<shell::PickerWindow>([](shell::PickerWindow& picker) {
            picker.edt_ara->setText(QStringLiteral("Şube"));
            picker.OKBtnClick();
        });
        w.action(QStringLiteral("FarkliSirketeKopyala1"))->trigger();
        QCOMPARE(p.messages.shown.last(), notetext::copiedInto(QStringLiteral("02")));
        QCOMPARE(rows(QStringLiteral("select irsaliyeo, irsaliyedurumu from irsaliye where sirketkodu = '02'")),
                 QStringList{QStringLiteral("12|YENİ İRSALİYE")});
        QCOMPARE(w.controller().header().KAYITNO, key);

        // Lock-all, then the cancel of the locked note.
        w.action(QStringLiteral("TumIrsaliyeleriKilitle1"))->trigger();
        QCOMPARE(p.messages.shown.last(), notetext::kAllLocked);
        w.action(QStringLiteral("IrsaliyeyiIptalEt1"))->trigger();
        QCOMPARE(w.controller().header().IRSALIYEDURUMU, notestatus::kIptal);
        // The list grid has to follow the change as well. Row 0 is this note, the one note that
        // company 01 has at this stage, since the copy went to 02.
        QCOMPARE(w.cxGridListe->item(0, 5)->text(), notestatus::kIptal);

        // The quick copy: the account picker opens for the copy, shown open.
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        // The copy is a new note made from the shown one, with "K-" put before its number, so "12"
        // becomes "K-12". It asks for its account first, which is why the picker's step is armed
        // before the click.
        w.SpeedButton2->click();
        QCOMPARE(w.controller().header().IRSALIYEO, QStringLiteral("K-12"));
        QVERIFY(w.controller().isOpenForEntry());
        // Dropped unsaved with "İptal", as a new note is.
        QVERIFY(w.btn_iptalClick());
        QVERIFY(!w.controller().hasNote());
        QCOMPARE(rows(QStringLiteral("select count(*) from irsaliye where irsaliyeo = 'K-12'")),
                 QStringList{QStringLiteral("0")});
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Read from the table after the window has closed: locked by the lock-all and cancelled by the
    // command after it, both on the row that began with a null lock.
    QCOMPARE(rows(QStringLiteral("select kilit, irsaliyedurumu from irsaliye where kayitno = ") + QString::number(key)),
             QStringList{QStringLiteral("E|İPTAL")});
}

// Runs the commands that work on the current grid line and compares what each window was handed.
// It ends with the same commands under limited rights.
void TestDeliveryNoteWindow::lineCommands_pricesTermsSerialsNotesAndTableOfTheCurrentLine()
{
    Program p;
    stock::registerStockWindows(p.opener, p.documents);
    shell::registerShellWindows(p.opener);
    // The sales terms open with their own module's right.
    for (const char* module : {"stok", "serino", "satis sarti"})
        test::grantRights(p.db, QString::fromLatin1(module), Rights::full());
    const qint64 key = p.savedNote();
    // The sales terms open on the line's brand, which savedNote leaves empty. No condition is
    // needed in the update because the database holds this one note line.
    p.exec(QStringLiteral("update irsaliyehareketi set marka = 'ACME'"));
    QTemporaryDir programFolder;
    // A temporary folder takes the place of the program folder, so the saved grid layout lands
    // there and is removed with the test.
    p.session.ctx.programyolu = programFolder.path();
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        QVERIFY(w.controller().open(key));
        // These commands take their stock from the current cell's row, so a line has to be made
        // current before the first of them is triggered.
        w.cxGrid1->setCurrentCell(0, 0);
        // Shift+F8: the all-prices window of the line's stock.
        QString prices;
        whenShown<invoicing::Tfrm_tumfiyatlar>([&prices](invoicing::Tfrm_tumfiyatlar& all) {
            prices = all.stokkodu + QLatin1Char('|') + all.boxText(QStringLiteral("SATISFIYATI1"));
            all.close();
        });
        w.action(QStringLiteral("StokKartiTumFiyatlar1"))->trigger();
        QCOMPARE(prices, QStringLiteral("S1|2,5"));
        // Ctrl+Alt+S: the sales terms on the line's brand.
        QString terms;
        whenShown<stock::Tfrm_satissartlari>([&terms](stock::Tfrm_satissartlari& t) {
            terms = t.urungrubu;
            t.close();
        });
        w.action(QStringLiteral("SatisSartlari1"))->trigger();
        QCOMPARE(terms, QStringLiteral("ACME"));
        // Ctrl+S: the serial numbers of the line, leaving with the sales note.
        stock::SerialInputs serials;
        // Holds the dialog's flag turned round, and starts as false. If the dialog did not open,
        // the check would fail and not pass by accident.
        bool oldestFirst = false;
        whenShown<stock::Tfrm_serino>([&](stock::Tfrm_serino& d) {
            serials = d.inputs;
            oldestFirst = !d.newestFirst;
            d.close();
        });
        w.action(QStringLiteral("SeriNo1"))->trigger();
        // All that the dialog was given is compared at once. The direction "ÇIKIŞ" follows from
        // the sales note, and the quantity 2 is the line's own, so the user can be asked for that
        // many numbers.
        QCOMPARE(
            QStringList({serials.serino_islemturu, serials.serino_stokno, serials.serino_evrakno,
                         serials.serino_evrakturu, serials.serino_aciklama, serials.serino_evrakkayitno,
                         QString::number(serials.serino_miktar)}),
            (QStringList{QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("12"),
                         QStringLiteral("İRSALİYE"), notetype::kSatis, QString::number(key), QStringLiteral("2")}));
        QVERIFY(oldestFirst);
        // Ctrl+Alt+N: the notes of the line's stock card.
        shell::NotesTarget notes;
        whenShown<shell::Tfrm_notlar>([&notes](shell::Tfrm_notlar& n) {
            notes = n.notes().target();
            n.close();
        });
        w.action(QStringLiteral("StokAciklamaNotlari1"))->trigger();
        QCOMPARE(notes.evrakturu, QStringLiteral("Stok"));
        QVERIFY(notes.evrakkayitno > 0);
        // Ctrl+B: the "B" and the barcode box show; pressed again only the "B" goes.
        w.action(QStringLiteral("BarkodSistemi1"))->trigger();
        // isHidden asks whether the widget itself was hidden, whatever its parents do. isVisible
        // would also be false on a page that is not in front and would mix up the two.
        QVERIFY(!w.LBL_barkod->isHidden() && !w.Panel4->isHidden());
        w.action(QStringLiteral("BarkodSistemi1"))->trigger();
        QVERIFY(w.LBL_barkod->isHidden() && !w.Panel4->isHidden());
        // "TABLO" › "Tablo Ayarlarını Kaydet": the line grid's layout into the program folder's file.
        p.messages.shown.clear();
        w.action(QStringLiteral("TabloAyarlariniKaydet1"))->trigger();
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Ayarlar Başarıyla Kaydedildi.")});
        QVERIFY(QFile::exists(QDir(programFolder.path()).filePath(QStringLiteral("IRSALIYETABLOAYAR.ini"))));
        // The first special right for the prices and terms, the second for the serials; the
        // layout needs full rights, the export the right to give data out.
        const Rights limited =
            test::rightsWithout({Right::OZELYETKI1, Right::OZELYETKI2, Right::TAMYETKI, Right::VERIVER});
        // The controller and the frame each carry their own set of rights, and the commands below
        // reach both. Setting one alone would leave some of them running under full rights.
        w.controller().setRights(limited);
        w.frame().setRights(limited);
        p.messages.shown.clear();
        for (const char* command : {"StokKartiTumFiyatlar1", "SatisSartlari1", "SeriNo1", "TabloAyarlariniKaydet1",
                                    "TabloBilgileriniDisariyaVer1"})
            w.action(QString::fromLatin1(command))->trigger();
        // Five commands, five refusals, in the order of the loop. The first three give the bare
        // message, while the last two add the name of the right that is missing, so the texts have
        // to be compared one by one.
        QCOMPARE(p.messages.shown, (QStringList{shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised,
                                                shell::refusal::kNotAuthorised,
                                                shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.Tam)"),
                                                shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriVer)")}));
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// A row is a layout, the switch for serial numbers and the texts that have to stand on the page.
// Each text must match a whole printed item, so "12" is not satisfied by a longer text that
// contains it.
void TestDeliveryNoteWindow::noteForm_printsLinesAndTotalsAndExportsPdf_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("serials");
    QTest::addColumn<QStringList>("expected");
    // The note's figures are in TL whatever its currency, and say so.
    const QStringList priced{QStringLiteral("Müşteri A.Ş."),   QStringLiteral("12"),   QStringLiteral("Vida"),
                             QStringLiteral("GENEL TOPLAM :"), QStringLiteral("5,90"), QStringLiteral("TL")};
    QTest::newRow("İrsaliye Bas, serials") << kNoteLayout << true << (priced + QStringList{QStringLiteral("SN-1")});
    QTest::newRow("İrsaliye Bas") << kNoteLayout << false << priced;
    QTest::newRow("2.İrsaliye Çıktısı") << kNoteLayout2 << false << priced;
    // The fixed form: the account, the lines' codes, names, quantities and units; no price.
    QTest::newRow("Sabıt Dizayn") << kFixedNoteLayout << false
                                  << QStringList{QStringLiteral("Müşteri A.Ş."), QStringLiteral("S1"),
                                                 QStringLiteral("Vida"), QStringLiteral("2,00"),
                                                 QStringLiteral("Adet")};
    QTest::newRow("Resimli İrsaliye Çıktısı")
        << kPictureNoteLayout << false
        << QStringList{QStringLiteral("RESİMLİ İRSALİYE"), QStringLiteral("Vida"), QStringLiteral("5,90")};
}

// Prints the saved note through each layout without a window, by preparing the report and
// collecting its texts, and then writes the page as a PDF.
void TestDeliveryNoteWindow::noteForm_printsLinesAndTotalsAndExportsPdf()
{
    QFETCH(QString, layout);
    QFETCH(bool, serials);
    QFETCH(QStringList, expected);
    Program p;
    const qint64 key = p.savedNote();
    p.exec(QStringLiteral("update irsaliyehareketi set birim = 'Adet'"));
    // The currency is changed after the save, so the amounts stay those worked out in TL. The page
    // must not say USD beside them, which is checked further down.
    p.exec(QStringLiteral("update irsaliye set dovizparabirimi = 'USD'"));
    // The note's serial, leaving with the sales note; and one of another note's number.
    for (const char* number : {"12", "13"})
        Query::exec(p.db, p.db.defaultTransaction(),
                    QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakno, carikodu, "
                                   "islemtarihi, islemturu) values (gen_id(AUTOINCSERINOLAR, 1), '01', 'S1', :n, :e, "
                                   "'C1', :d, 'ÇIKIŞ')"),
                    {{QStringLiteral("n"), QStringLiteral("SN-") + QString::number(QByteArray(number).toInt() - 11)},
                     {QStringLiteral("e"), QString::fromLatin1(number)},
                     {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    Transaction& tr = p.db.defaultTransaction();
    // A key that belongs to no note has to give no form at all, not an empty page.
    QVERIFY(!noteForm(p.db, tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key + 1));
    std::unique_ptr<OrderPrint> print =
        noteForm(p.db, tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key, serials);
    QVERIFY(print);
    auto doc = print->report.prepare();
    QCOMPARE(doc->pageCount(), 1);
    QStringList texts;
    // Pictures and lines are skipped. The final text is asked for with the page count, because an
    // item may show the number of pages, and it is trimmed so that padding does not spoil the
    // comparison.
    for (const ReportItem& item : doc->page(1)->items)
        if (item.kind == ReportItem::Kind::Text) texts << item.finalText(doc->pageCount()).trimmed();
    for (const QString& e : expected)
        QVERIFY2(texts.contains(e), qPrintable(e + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("SN-2")));
    QVERIFY2(!texts.contains(QStringLiteral("USD")), qPrintable(texts.join(QLatin1Char('|'))));
    if (layout == kFixedNoteLayout) QVERIFY(!texts.contains(QStringLiteral("5,90")));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("irsaliye.pdf"));
    ReportExporter::pdf(*doc, pdf, layout);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes. The check is that a real document was written, not
    // what it looks like.
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
}

// The line grid of a note opened for change: the cell colours, the stock
// warning while a quantity is typed, "Secilenleri Getir" / "Sil" and the
// cell pickers, all through the program's own dialogs.
void TestDeliveryNoteWindow::lineGrid_selectedLinesColoursPickersAndTypedQuantity()
{
    Program p;
    QStringList values = DeliveryNoteSettings::defaults().values;
    // Index 7 is parameter 8, counted from 1. It has to be in the table before the window opens,
    // because the stock warning tested below depends on it.
    values[7] = QStringLiteral("1");  // 08: no stock below zero
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, values);
    const qint64 key = p.savedNote();  // S1: 2 issued, 98 left
    // An old rate and the note's day's; the note's lines hold warehouse "D7"; an order of the account.
    p.exec(
        QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                       "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 31.5, '2020-01-02')"));
    p.exec(QStringLiteral(
        "insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, satistutari, tarih) values "
        "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 32, 32.25, cast('TODAY' as date))"));
    // Gives the stored line a warehouse, so that the picker has a value to offer to another line
    // later on.
    p.exec(QStringLiteral("update irsaliyehareketi set depokodu = 'D7'"));
    p.exec(
        QStringLiteral("insert into siparis (kayitno, sirketkodu, siparisno, carikod) values "
                       "(gen_id(AUTOINCSIPARIS, 1), '01', 'SP-3', 'C1')"));
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&] {
            p.messages.answers = {false, false, false};
            w.close();
        });
        // A reference into the controller's note, so every check below sees the lines as they are
        // at that moment. A copy would keep the state from before the note was opened.
        const QList<DeliveryNoteLine>& lines = w.controller().note().lines;
        QVERIFY(w.controller().open(key));
        QVERIFY(!w.pickLineValue(0, Tfrm_irsaliye::ColKdv));  // a locked note opens no picker
        QVERIFY(w.btn_degistirClick());
        for (const QString& code : {QStringLiteral("S2"), QStringLiteral("S1")})
            w.cxGrid1->item(w.cxGrid1->rowCount() - 1, Tfrm_irsaliye::ColStokKodu)->setText(code);
        QCOMPARE(lines.size(), 3);

        // Red: a quantity of nothing; a price of nothing once the note is to become an invoice.
        const auto red = [&w](int row, int column) {
            return w.cxGrid1->item(row, column)->background().color() == QColor(Qt::red) &&
                   w.cxGrid1->item(row, column)->background().style() != Qt::NoBrush;
        };
        w.cxGrid1->item(1, Tfrm_irsaliye::ColMiktar)->setText(QStringLiteral("0"));
        w.cxGrid1->item(2, Tfrm_irsaliye::ColTutar)->setText(QStringLiteral("0"));
        QVERIFY(red(1, Tfrm_irsaliye::ColMiktar) && !red(0, Tfrm_irsaliye::ColMiktar));
        QVERIFY(!red(2, Tfrm_irsaliye::ColTutar));
        // A price of nothing is allowed on a plain note and becomes an error when the note is to
        // be invoiced. The same cell is therefore looked at before and after the switch to "E".
        // headerEdited is called by hand, so the header is read again after the change made from
        // code.
        w.edt_faturaolustur->setCurrentText(QStringLiteral("E"));
        w.headerEdited();
        QVERIFY(red(2, Tfrm_irsaliye::ColTutar) && !red(0, Tfrm_irsaliye::ColTutar));
        w.edt_faturaolustur->setCurrentText(QStringLiteral("H"));
        w.headerEdited();

        // Typing a quantity: the warning follows the keys in the status bar, no box interrupts.
        p.messages.shown.clear();
        QTableWidgetItem* quantity = w.cxGrid1->item(0, Tfrm_irsaliye::ColMiktar);
        w.cxGrid1->setCurrentItem(quantity);
        // Opens a real editor in the cell, since setText on the item would skip the typing. The
        // line edit is a child of the grid's viewport, which is where it is looked for.
        w.cxGrid1->editItem(quantity);
        auto* editor = w.cxGrid1->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->clear();
        // With 98 left in stock, 500 would take it below zero, so the warning shows. Two
        // backspaces leave "5", which the stock covers, and the status bar is empty again. Escape
        // then drops the edit, and the line keeps its 2.
        QTest::keyClicks(editor, QStringLiteral("500"));
        QCOMPARE(w.statusBar->currentMessage(), notetext::kNegativeStock);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(w.statusBar->currentMessage(), QString());
        QVERIFY(p.messages.shown.isEmpty());
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(lines[0].MIKTAR, 2.0);
        // A quantity that is no number is refused, never read as 0.
        w.cxGrid1->item(0, Tfrm_irsaliye::ColMiktar)->setText(QStringLiteral("2x"));
        QCOMPARE(lines[0].MIKTAR, 2.0);
        QCOMPARE(p.messages.shown, QStringList{displayformat::kInvalidNumber});
        QCOMPARE(w.cxGrid1->item(0, Tfrm_irsaliye::ColMiktar)->text(), QStringLiteral("2,00"));

        // A double click on the VAT cell offers the rates entered before; on the rate cell, the rates.
        w.cxGrid1->item(0, Tfrm_irsaliye::ColKdv)->setText(QStringLiteral("8"));
        QCOMPARE(lines[0].KDVORANI, 8.0);
        whenShown<shell::Tfrm_farkliolan>([](shell::Tfrm_farkliolan& d) { d.accept(); });
        emit w.cxGrid1->cellDoubleClicked(0, Tfrm_irsaliye::ColKdv);
        QCOMPARE(lines[0].KDVORANI, 18.0);
        whenShown<ledger::Tfrm_kurara>([](ledger::Tfrm_kurara& rates) {
            QCOMPARE(rates.list().rowCount(), 1);                                 // the note's day only
            QCOMPARE(rates.cmb_kurturu->currentText(), QStringLiteral("Satış"));  // a sales note
            rates.OKBtnClick();
        });
        emit w.cxGrid1->cellDoubleClicked(0, Tfrm_irsaliye::ColDovizKuru);
        QCOMPARE(lines[0].DOVIZKURU, 32.25);
        // The warehouse typed, or one the notes' lines hold; the order number from the order picker.
        w.cxGrid1->item(1, Tfrm_irsaliye::ColDepoKodu)->setText(QStringLiteral("D1"));
        QCOMPARE(lines[1].DEPOKODU, QStringLiteral("D1"));
        whenShown<shell::Tfrm_farkliolan>([](shell::Tfrm_farkliolan& d) {
            QCOMPARE(d.inputs.alan, QStringLiteral("DEPOKODU"));
            d.accept();
        });
        emit w.cxGrid1->cellDoubleClicked(2, Tfrm_irsaliye::ColDepoKodu);
        QCOMPARE(lines[2].DEPOKODU, QStringLiteral("D7"));
        whenShown<shell::PickerWindow>([](shell::PickerWindow& orders) {
            // Several pickers share this window class, so the type alone does not tell that the
            // order picker came. The object name does.
            QCOMPARE(orders.objectName(), QStringLiteral("Tfrm_siparis_ara"));
            orders.OKBtnClick();
        });
        emit w.cxGrid1->cellDoubleClicked(2, Tfrm_irsaliye::ColSiparisNo);
        QCOMPARE(lines[2].SIPARISNO, QStringLiteral("SP-3"));

        // "Tablo Özelliklerini Ac": the lines group under a heading row per
        // warehouse (the headings after the lines and the entry row, shown
        // before their lines) and filter by their own values; a footer sums them.
        w.action(QStringLiteral("TabloOzellikleriniAc1"))->trigger();
        EditGridTools* tools = shell::lineToolsOf(w.cxGrid1);
        QVERIFY(tools && !tools->groupBand->isHidden());
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("pnl_satirtoplamlari")));
        // The lines are D7, D1 and D7 in rows 0 to 2, with the entry row in 3. Grouping adds
        // headings in rows 4 (D1) and 5 (D7) without moving the lines, so a row number goes on
        // matching the line's index.
        tools->setGroupColumns({Tfrm_irsaliye::ColDepoKodu});
        QVERIFY(shell::isLineGroupRow(w.cxGrid1, 4) && shell::isLineGroupRow(w.cxGrid1, 5));
        QCOMPARE(w.cxGrid1->item(4, 0)->text(), QStringLiteral("Depo Kodu : D1"));
        QHeaderView* order = w.cxGrid1->verticalHeader();
        QCOMPARE((QList<int>{order->logicalIndex(0), order->logicalIndex(1), order->logicalIndex(2),
                             order->logicalIndex(3), order->logicalIndex(4), order->logicalIndex(5)}),
                 (QList<int>{4, 1, 5, 0, 2, 3}));
        // A typed value is read again with the groups in place.
        w.cxGrid1->item(1, Tfrm_irsaliye::ColDepoKodu)->setText(QStringLiteral("D7"));
        QCOMPARE(lines[1].DEPOKODU, QStringLiteral("D7"));
        QVERIFY(shell::isLineGroupRow(w.cxGrid1, 4) && !shell::isLineGroupRow(w.cxGrid1, 5));
        tools->setFilter(Tfrm_irsaliye::ColMiktar, GridFilter::Op::Greater, QStringLiteral("0"));
        QVERIFY(w.cxGrid1->isRowHidden(1) && !w.cxGrid1->isRowHidden(0));
        tools->clearFilter();
        tools->setGroupColumns({});
        QVERIFY(!w.cxGrid1->isRowHidden(1));

        // "Secilenleri Getir": only lines 1 and 3 stay in the grid.
        const auto select = [&w](const QList<int>& rows) {
            w.cxGrid1->clearSelection();
            for (int r : rows)
                w.cxGrid1->selectionModel()->select(w.cxGrid1->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        select({0, 2});
        w.action(QStringLiteral("SecilenleriGetir1"))->trigger();
        QVERIFY(!w.cxGrid1->isRowHidden(0) && w.cxGrid1->isRowHidden(1) && !w.cxGrid1->isRowHidden(2));
        // "Secilenleri Sil" needs the right to delete; then the two go and the totals follow.
        w.controller().setRights(test::rightsWithout({Right::SILME}));
        p.messages.shown.clear();
        w.action(QStringLiteral("SecilenleriSil1"))->trigger();
        QCOMPARE(p.messages.shown, QStringList{shell::refusal::kNotAuthorised});
        QCOMPARE(lines.size(), 3);
        w.controller().setRights(Rights::full());
        // The selection is made again before the second try, so the deletion does not depend on
        // what the refused attempt left selected.
        select({0, 2});
        w.action(QStringLiteral("SecilenleriSil1"))->trigger();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].STOKKODU, QStringLiteral("S2"));
        QCOMPARE(w.controller().header().GENELTOPLAM, lines[0].TOPLAMTUTAR);
        // The line that is left was hidden by "Secilenleri Getir" when it stood in row 1. Once the
        // others are deleted it moves to row 0 and has to be visible again.
        QVERIFY(!w.cxGrid1->isRowHidden(0));
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// The header boxes: their pick-list files, the values the notes hold on a
// double click, and the captions of another language.
void TestDeliveryNoteWindow::header_pickListsValuePickersAndCaptions()
{
    Program p;
    QTemporaryDir program;
    p.session.ctx.programyolu = program.path();
    p.session.ctx.dil = QStringLiteral("English");
    QStringList menuValues(shell::MenuParameters::kCount, QStringLiteral("H"));
    // The language alone is not enough: parameter 34 of the menu, index 33 here, has to be "E" for
    // the other captions to be used. The rows lie under 'SISTEM', which all companies share.
    menuValues[33] = QStringLiteral("E");  // 34: the other language
    test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menuValues);
    const qint64 key = p.savedNote();
    p.exec(QStringLiteral("update irsaliye set ozelkod = 'ÖZEL-1', vdairesi = 'Beşiktaş'"));
    // Three lines with an empty one in the middle. The completer has to offer two, so blank lines
    // are left out of the list.
    writeFile(program.filePath(QStringLiteral("IOZELKOD.txt")),
              {QStringLiteral("ÖZEL-1"), QString(), QStringLiteral("ÖZEL-2")});
    writeFile(program.filePath(QStringLiteral("VDAIRELERI.txt")),
              {QStringLiteral("Beşiktaş"), QStringLiteral("Kadıköy"), QStringLiteral("Üsküdar")});
    writeFile(program.filePath(QStringLiteral("ILGILI.txt")), {QStringLiteral("Ayşe")});
    // A caption is found by its line number, so the lines not looked at are filled with "-" to
    // keep the others in place. Index 1 is the second line of the file.
    QStringList waybill(60, QStringLiteral("-"));
    waybill[1] = QStringLiteral("Waybill No");
    waybill[2] = QStringLiteral("Waybill Date");
    waybill[10] = QStringLiteral("Tax Office");
    waybill[46] = QStringLiteral("Waybill Info");
    waybill[15] = QStringLiteral("Invoice It");
    waybill[22] = QStringLiteral("Lock");
    waybill[26] = QStringLiteral("Profit Rate");
    waybill[45] = QStringLiteral("Cur.");
    waybill[33] = QStringLiteral("Waybills:");
    waybill[35] = QStringLiteral("Item Disc.");
    writeFile(program.filePath(QStringLiteral("Diller/EN/waybill.txt")), waybill);
    QStringList menu(26, QStringLiteral("-"));
    menu[0] = QStringLiteral("Save");
    // The blanks around the text are deliberate: the menu item is expected to show them as they
    // stand in the file.
    menu[25] = QStringLiteral(" Print Waybill ");
    writeFile(program.filePath(QStringLiteral("Diller/EN/topmenu.txt")), menu);
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&] {
            p.messages.answers = {false, false, false};
            w.close();
        });
        // Captions by line; the title with 12 blanks before the banner.
        QCOMPARE(w.windowTitle(), QStringLiteral("Waybill\t            N O R E L S A             COMPANY : 01"));
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Waybill Info"));
        QCOMPARE(w.action(QStringLiteral("Faturalastir1"))->text(), QStringLiteral("Invoice It"));
        QCOMPARE(w.action(QStringLiteral("IrsaliyeBas1"))->text(), QStringLiteral(" Print Waybill "));
        QCOMPARE(w.Kaydet1->text(), QStringLiteral("Save"));
        QStringList labels;
        // The labels are collected from the whole window, including those on pages not in front,
        // so the captions of the extra tab are found without switching to it.
        for (QLabel* l : w.findChildren<QLabel*>()) labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Waybill No")));
        QVERIFY(labels.contains(QStringLiteral("Waybill Date")));
        QVERIFY(labels.contains(QStringLiteral("Tax Office")));
        // The boxes of the extra tab and the currency are named by their lines too.
        QVERIFY(labels.contains(QStringLiteral("Profit Rate")));
        QVERIFY(labels.contains(QStringLiteral("Cur.")));
        QVERIFY(labels.contains(QStringLiteral("Waybills:")));
        QVERIFY(labels.contains(QStringLiteral("Item Disc.")));
        QCOMPARE(w.chb_kilit->text(), QStringLiteral("Lock"));

        // The pick lists offer their files' lines; a box without a file has none.
        QVERIFY(w.edt_ozelkod->completer());
        QCOMPARE(w.edt_ozelkod->completer()->model()->rowCount(), 2);
        QVERIFY(w.edt_satistemsilcisi->completer());
        QVERIFY(w.edt_vdairesi->completer());
        QCOMPARE(w.edt_vdairesi->completer()->model()->rowCount(), 3);
        // No file was written for this box, and it has to come without a completer rather than
        // with an empty one.
        QVERIFY(!w.edt_aciklama->completer());
        // "Çoktan Secmelileri Düzenle" hands the file to the desktop.
        QString opened;
        NoteWindowLinks links = w.links();
        links.openDocument = [&opened](const QString& path) {
            opened = path;
            return true;
        };
        w.setLinks(links);
        w.action(QStringLiteral("OzelKod1"))->trigger();
        QCOMPARE(QFileInfo(opened).fileName(), QStringLiteral("IOZELKOD.txt"));

        // A double click on the "Özel Kod" box: the values the notes hold; a locked note takes none.
        QVERIFY(w.controller().open(key));
        QString listed;
        const auto takeFirst = [&listed] {
            whenShown<shell::Tfrm_farkliolan>([&listed](shell::Tfrm_farkliolan& d) {
                listed = d.inputs.tablo + QLatin1Char('.') + d.inputs.alan;
                d.accept();
            });
        };
        takeFirst();
        // Here the note is still locked. The list may be looked at, and the step accepts it, but
        // what it offers must not change the note.
        QTest::mouseDClick(w.edt_ozelkod, Qt::LeftButton);
        QCOMPARE(listed, QStringLiteral("irsaliye.OZELKOD"));
        QVERIFY(w.btn_degistirClick());
        QCOMPARE(w.edt_vdairesi->text(), QStringLiteral("Beşiktaş"));  // loaded with the note
        // Empties the field in the open note first. It already held "ÖZEL-1", so without this the
        // check after the pick would pass even if nothing had been taken over.
        w.controller().changeHeader([](DeliveryNoteHeader& h) { h.OZELKOD.clear(); });
        takeFirst();
        QVERIFY(w.pickHeaderValue(QStringLiteral("OZELKOD")));
        QCOMPARE(w.controller().header().OZELKOD, QStringLiteral("ÖZEL-1"));
        QCOMPARE(w.edt_ozelkod->text(), QStringLiteral("ÖZEL-1"));
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// "İrsaliyeyi Farklı Şirkete Kopyala" into a company whose data lie in
// another database: written there through the second connection, signed on
// as the settings file says, under the code typed for that database.
void TestDeliveryNoteWindow::copyIntoACompanyOfAnotherDatabase()
{
    Program p;
    TestDatabase other;
    QTemporaryDir program;
    p.session.ctx.programyolu = program.path();
    // The program's own data path is set so that it can be compared with the one on company 02's
    // card. The two differ, and this is what sends the copy through a second connection.
    p.session.ctx.datayolu = p.t.path();
    {
        // The inner braces matter: QSettings writes its file when it is destroyed, so the sign-on
        // data are on disk before the window reads them.
        QSettings ini(program.filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Veritabani/Kullanici"), TestDatabase::params().user);
        ini.setValue(QStringLiteral("Veritabani/Sifre"), TestDatabase::params().password);
    }
    test::insertRow(p.db, QStringLiteral("SIRKETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSIRKETLER"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
                     {QStringLiteral("SIRKETADI"), QStringLiteral("Uzak Şube")},
                     {QStringLiteral("DATAYOLU"), other.path()}});
    // The right to enter notes for company 02 is looked up in this database, not in the one the
    // copy goes to.
    test::grantRights(p.db, QStringLiteral("irsaliye"), Rights::full(), QStringLiteral("02"));
    const qint64 key = p.savedNote();
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        QVERIFY(w.controller().open(key));
        whenShown<shell::PickerWindow>([](shell::PickerWindow& picker) {
            // The code in that database is asked next.
            whenShown<QInputDialog>([](QInputDialog& box) {
                QCOMPARE(box.windowTitle(), QStringLiteral("Şirket Kodu"));
                QCOMPARE(box.textValue(), QStringLiteral("02"));
                // The box offers 02, the code used here, and 07 is typed over it. The message and
                // the copied rows have to carry 07, as that is the company's code in the other
                // database.
                box.setTextValue(QStringLiteral("07"));
                box.accept();
            });
            picker.edt_ara->setText(QStringLiteral("Uzak"));
            picker.OKBtnClick();
        });
        w.action(QStringLiteral("FarkliSirketeKopyala1"))->trigger();
        QCOMPARE(p.messages.shown.last(), notetext::copiedInto(QStringLiteral("07")));
        QCOMPARE(w.controller().header().KAYITNO, key);
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    Transaction& tr = other.db().defaultTransaction();
    tr.commitWrites();  // a fresh view of what the copy committed
    // The join asks for the same company code on header and lines, so a line that still carried
    // its old code would drop out of the count. The expected 1 is the single "Vida" line.
    QCOMPARE(test::rowTexts(other.db(), tr,
                            QStringLiteral("select h.irsaliyeo, h.irsaliyedurumu, count(l.kayitno) from irsaliye h "
                                           "join irsaliyehareketi l on l.irsaliyekayitno = h.kayitno and "
                                           "l.sirketkodu = h.sirketkodu where h.sirketkodu = '07' group by 1, 2")),
             QStringList{QStringLiteral("12|YENİ İRSALİYE|1")});
    // Nothing of it in this database.
    QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                           QStringLiteral("select count(*) from irsaliye where sirketkodu = '07'"))
                 .toInt(),
             0);
}

// Three groups of boxes hang on the parameters 34, 35 and 39. A row switches one group on and
// expects the other two to remain hidden, so a parameter tied to the wrong group is found.
void TestDeliveryNoteWindow::headerBoxes_parameterRowsHideThemWithTheirLabels_data()
{
    QTest::addColumn<QStringList>("changes");  ///< "position=value"
    QTest::addColumn<QStringList>("hidden");   ///< the boxes' labels
    QTest::addColumn<QStringList>("shown");
    const QStringList dues{QStringLiteral("Ortalama Vade"), QStringLiteral("Gün Sayısı")};
    const QStringList profit{QStringLiteral("Alış Toplam Tutar"), QStringLiteral("Kar Tutarı"),
                             QStringLiteral("Kar Orani")};
    const QStringList terms{QStringLiteral("Vadeli Tutar"), QStringLiteral("Vade Farkı (Gün)"),
                            QStringLiteral("Alım Vade Tarihi"), QStringLiteral("Vade Farkı (Tutar)")};
    QTest::newRow("defaults hide all three groups") << QStringList{} << dues + profit + terms << QStringList{};
    QTest::newRow("34 shows the average due date") << QStringList{"34=E"} << profit + terms << dues;
    QTest::newRow("35 shows the purchase and profit totals") << QStringList{"35=E"} << dues + terms << profit;
    QTest::newRow("39 shows the term totals") << QStringList{"39=E"} << dues + profit << terms;
    // An empty value is not the same as the default: the defaults hide the three groups, while an
    // empty value leaves them showing.
    QTest::newRow("an empty row hides nothing")
        << QStringList{"34=", "35=", "39="} << QStringList{} << dues + profit + terms;
}

void TestDeliveryNoteWindow::headerBoxes_parameterRowsHideThemWithTheirLabels()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    Program p;
    QStringList values = DeliveryNoteSettings::defaults().values;
    for (const QString& c : changes)
        values[c.section(QLatin1Char('='), 0, 0).toInt() - 1] = c.section(QLatin1Char('='), 1);
    test::addWindowParameterRows(p.db, kNoteModule, kCompany, values);
    const qint64 key = p.savedNote();
    // savedNote leaves these totals to the posting, so fixed figures are written in afterwards,
    // before the window reads the note.
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("update irsaliye set alistoplamtutari = 4, kartutari = 1.5, karorani = 37.5, "
                               "vadelitutar = 6.1 where kayitno = :k"),
                {{QStringLiteral("k"), static_cast<double>(key)}});
    p.db.defaultTransaction().commitWrites();
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        QVERIFY(w.controller().open(key));
        // Takes only labels that have a buddy, since the same text may stand elsewhere, for
        // example as a plain caption. The buddy is the box that belongs to the label, which lets
        // both be checked from the text alone. Hidden labels are found as well, because
        // findChildren does not look at visibility.
        const auto labelled = [&w](const QString& text) -> QLabel* {
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == text && l->buddy()) return l;
            return nullptr;
        };
        for (const QString& text : hidden) {
            QLabel* l = labelled(text);
            QVERIFY2(l, qPrintable(text));
            // Label and box have to vanish together; a label left behind would name a box that is
            // not there. isHidden is asked because the page may not be in front, which would make
            // a shown box count as not visible.
            QVERIFY2(l->isHidden() && l->buddy()->isHidden(), qPrintable(text));
        }
        for (const QString& text : shown) {
            QLabel* l = labelled(text);
            QVERIFY2(l, qPrintable(text));
            QVERIFY2(!l->isHidden() && !l->buddy()->isHidden(), qPrintable(text));
        }
        // The boxes show the note's own totals.
        QCOMPARE(w.edt_alistoplamtutari->text(), QStringLiteral("4,00"));
        QCOMPARE(w.edt_kartutari->text(), QStringLiteral("1,50"));
        QCOMPARE(w.edt_karorani->text(), QStringLiteral("37,50"));
        QCOMPARE(w.edt_vadelitutar->text(), QStringLiteral("6,10"));
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// The first column names what is left out of an otherwise complete new note, and the test below
// acts on that word.
void TestDeliveryNoteWindow::ordersCommand_refusals_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("note number") << QStringLiteral("number")
                                 << QStringLiteral("Irsaliye No Boş Gecemezsiniz.Irsaliye Numarası Vermelisiniz");
    QTest::newRow("account") << QStringLiteral("account")
                             << QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
    QTest::newRow("OZELYETKI2") << QStringLiteral("right") << shell::refusal::kNotAuthorised;
}

// "Siparişler" (Shift+F12) checks the note before the waiting order lines open.
void TestDeliveryNoteWindow::ordersCommand_refusals()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    Program p;
    // The right is taken away before the window opens, so it is missing from the set the window
    // works with from the start. The other two cases are produced inside the window.
    if (missing == QLatin1String("right")) {
        test::grantRights(p.db, QStringLiteral("irsaliye"), test::rightsWithout({Right::OZELYETKI2}));
    }
    bool refused = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([&](accounts::Tfrm_firmaadi_ara& picker) {
            // Turning the picker down leaves a new note without an account, which is the state the
            // second row needs. In the other rows the account is taken, so that one single thing
            // is missing.
            if (missing == QLatin1String("account"))
                picker.reject();
            else
                picker.accept();
        });
        QVERIFY(w.btn_yeniClick());
        if (missing == QLatin1String("number")) w.edt_irsaliyeno->clear();
        p.messages.shown.clear();
        // Through the menu command and its key, as the user reaches it.
        QAction* command = w.action(QStringLiteral("Siparisler1"));
        QVERIFY(command);
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Shift+F12")));
        command->trigger();
        // Kept in a variable and checked after open(), so the window is closed in either case.
        // Comparing the whole list also makes sure that one message came and no second check spoke
        // up.
        refused = p.messages.shown == QStringList{message};
        p.messages.answers = {false};  // the new note is not kept
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(refused, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
}

// Parameter 55 "E": the window opens with one message per job of the
// work programme waiting for the user's title in the delivery-note module.
void TestDeliveryNoteWindow::opening_workProgrammeWarningUnderParameter55()
{
    Program p;
    // The jobs are addressed to "DEPO" through their staff code, and the user's title is set to
    // the same word, so the two match.
    p.session.ctx.unvan = QStringLiteral("DEPO");
    QStringList settings;
    for (const shell::ParameterDef& d : DeliveryNoteSettings::definitions()) settings << d.defaultValue;
    // Index 54 is parameter 55. The rows lie under 'SISTEM' and none exist for company 01, so the
    // window has to fall back on the shared ones.
    settings[54] = QStringLiteral("E");
    test::addWindowParameterRows(p.db, QStringLiteral("irsaliye"), QStringLiteral("SISTEM"), settings);
    // The two calls differ in key, module and kind of work and agree in title, state and start
    // date, so the module name is the one thing that may decide which job is shown.
    const auto job = [&p](int key, const char* module, const char* work) {
        Query::exec(p.db, p.db.defaultTransaction(),
                    QStringLiteral("insert into isprogrami (kayitno, sirketkodu, cariunvan, baslamatarihi, sonuc, "
                                   "personelkodu, personelsonuc1, moduladi, moduluyarisi, gorevverenadi, "
                                   "verilengunsayisi, isturu, aciklama, sikayet) values (:k, '01', 'Müşteri A.Ş.', :d, "
                                   "'BEKLIYOR', 'DEPO', 'BEKLIYOR', :m, 'E', 'Ali', 2, :w, 'Ara', '-')"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                     {QStringLiteral("m"), QString::fromLatin1(module)},
                     {QStringLiteral("w"), QString::fromLatin1(work)}});
    };
    job(1, "IRSALIYE", "Sevkiyat");
    job(2, "SIPARIS", "Teklif");
    p.db.defaultTransaction().commitWrites();
    QStringList shownAtOpening;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        // Copied before the close, so a message raised on leaving the window cannot get into the
        // count.
        shownAtOpening = p.messages.shown;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shownAtOpening.size(), 1);
    QVERIFY(shownAtOpening.first().contains(QStringLiteral("İ Ş     P R O G R A M I")));
    QVERIFY(shownAtOpening.first().contains(QStringLiteral("Sevkiyat")));
}

// The line pop-up's price tools: "Tüm Fiyatlar" shows the card's ten prices
// and its items (Ctrl+1 … 5, Shift+1 … 5) put one on the line; "En Son
// Verilen Fiyatları Kullan" takes the latest invoice line of the stock to the account.
void TestDeliveryNoteWindow::linePrices_cardPricesByKeyAndTheLastInvoicedPrice()
{
    Program p;
    p.exec(QStringLiteral("update stok set satisfiyati3 = 7.5, alisfiyati2 = 1.25 where stokno = 'S1'"));
    // The invoice line is inserted alone, with no invoice header behind it. The price is expected
    // to be found from the line itself, by its stock and account.
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, faturakayitno, stokkodu, carikod, "
                               "faturatarihi, tutar, iskontoorani, iskontoorani2, kdvorani, dovizkuru) values "
                               "(gen_id(AUTOINCFATURAHAREKETI, 1), '01', 999, 'S1', 'C1', :d, 9, 5, 0, 8, 1)"),
                {{QStringLiteral("d"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))}});
    p.db.defaultTransaction().commitWrites();
    QStringList seen;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        w.cxGrid1->item(0, Tfrm_irsaliye::ColStokKodu)->setText(QStringLiteral("S1"));
        QCOMPARE(w.controller().note().lines.size(), 1);
        // The price commands act on the current line, so the cursor is put on it before they are
        // triggered.
        w.cxGrid1->setCurrentCell(0, Tfrm_irsaliye::ColMiktar);
        // Reads the line anew at every call, so the price is that of the moment and not one kept
        // from before the command.
        const auto price = [&w] { return w.controller().note().lines.at(0).TUTAR; };
        // The items take their texts when the menu is about to open. Sending the signal by hand
        // does this without a menu on screen; before it, the third item would not yet show its
        // price.
        emit w.mFiyatlar1->aboutToShow();
        QAction* third = w.action(QStringLiteral("SatisFiyati3"));
        QCOMPARE(third->shortcut(), QKeySequence(QStringLiteral("Ctrl+3")));
        seen << third->text();
        third->trigger();
        QCOMPARE(price(), 7.5);
        QAction* purchase = w.action(QStringLiteral("AlisFiyati2"));
        QCOMPARE(purchase->shortcut(), QKeySequence(QStringLiteral("Shift+2")));
        purchase->trigger();
        QCOMPARE(price(), 1.25);
        w.action(QStringLiteral("EnSonVerilenFiyatlar1"))->trigger();
        const DeliveryNoteLine& l = w.controller().note().lines.at(0);
        // Price, discount and VAT rate together: 9, 5 and 8 come from the invoice line, while the
        // stock card has 18 % VAT. So the command takes the whole terms over, not the price alone.
        seen << QStringLiteral("%1/%2/%3").arg(l.TUTAR).arg(l.ISKONTOORANI).arg(l.KDVORANI);
        p.messages.answers = {false};
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, (QStringList{QStringLiteral("Satış Fıyatı 3 :  ") +
                                    displayformat::formatNumber(7.5, QStringLiteral("#,###.00")) + QStringLiteral("  "),
                                QStringLiteral("9/5/8")}));
}

// The header's rates and currency, and on "Ek Bilgi" the lock, the
// warehouse and the delivery address with its picker of the account's own
// addresses: saved with the note; a locked note opens for change only with
// full rights, and unticked it opens again for everyone.
void TestDeliveryNoteWindow::header_lockRatesCurrencyWarehouseAndDeliveryAddress()
{
    Program p;
    // The USD note is saved at the day's rate.
    p.exec(
        QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                       "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 32.25, cast('TODAY' as date))"));
    qint64 key = 0;
    QString listedFilter;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        w.edt_dovizparabirimi->setCurrentText(QStringLiteral("USD"));
        w.edt_kdvorani->setText(QStringLiteral("8"));
        w.edt_iskontoorani->setText(QStringLiteral("5"));
        w.edt_istenenkarorani->setText(QStringLiteral("25"));
        w.edt_depokodu->setText(QStringLiteral("D1"));
        emit w.edt_depokodu->editingFinished();
        // A rate that does not read is refused at its box; the header keeps its value.
        w.edt_istenenIskontoorani->setText(QStringLiteral("on"));
        emit w.edt_istenenIskontoorani->editingFinished();
        QCOMPARE(p.messages.last(), displayformat::kInvalidNumber);
        w.edt_istenenIskontoorani->setText(QStringLiteral("3"));
        // The delivery-address picker lists the account's addresses only.
        whenShown<shell::Tfrm_farkliolan>([&listedFilter](shell::Tfrm_farkliolan& d) {
            // Notes what the picker was asked to list, the field and the filter on the account's
            // code, and turns it down, so the address typed next is not one it supplied.
            listedFilter =
                d.inputs.alan + QLatin1Char('|') + d.inputs.filtrealan1 + QLatin1Char('=') + d.inputs.filtredeger1;
            d.reject();
        });
        QTest::mouseDClick(w.edt_sevkadresi, Qt::LeftButton);
        w.edt_sevkadresi->setText(QStringLiteral("Depo 2, Gebze"));
        // The lock is ticked before the line is typed, and the line still goes in: the tick
        // belongs to the note's data and takes effect once the note has been saved.
        w.chb_kilit->click();
        w.cxGrid1->item(0, Tfrm_irsaliye::ColStokKodu)->setText(QStringLiteral("S1"));
        QVERIFY(w.btn_kaydetClick());
        key = w.controller().header().KAYITNO;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(listedFilter, QStringLiteral("SEVKADRESI|carikod=C1"));
    // Reads from the database at every call, so the same name serves before and after the
    // unlocking. The key is captured by value and is filled in by the first window, which is why
    // the lambda stands after that window has closed.
    const auto stored = [&p, key] {
        return *DeliveryNoteRepository(p.db, p.db.defaultTransaction()).header(kCompany, key);
    };
    DeliveryNoteHeader h = stored();
    QCOMPARE(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                 .arg(h.DOVIZPARABIRIMI, QString::number(h.KDVORANI), QString::number(h.ISKONTOORANI),
                      QString::number(h.ISTENENKARORANI), QString::number(h.ISTENENISKONTOORANI), h.DEPOKODU,
                      h.SEVKADRESI, h.KILIT),
             QStringLiteral("USD/8/5/25/3/D1/Depo 2, Gebze/E"));

    // Without full rights the locked note stays locked.
    test::grantRights(p.db, QStringLiteral("irsaliye"), test::rightsWithout({Right::TAMYETKI}));
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        QVERIFY(w.controller().open(key));
        QVERIFY(!w.btn_degistirClick());
        QVERIFY(p.messages.last().startsWith(QStringLiteral("Kayıt Kilitli.")));
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    // With them it opens, and unticked it is the users' again.
    test::grantRights(p.db, QStringLiteral("irsaliye"), Rights::full());
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        QVERIFY(w.controller().open(key));
        // The note is locked by its own tick, but full rights open it all the same. The tick is
        // still set at this point, since opening the note for change does not remove it.
        QVERIFY(w.btn_degistirClick());
        QCOMPARE(w.edt_depokodu->text(), QStringLiteral("D1"));
        QVERIFY(w.chb_kilit->isChecked());
        w.chb_kilit->click();
        QVERIFY(w.btn_degistirClick());  // an open note: "Değiştir" saves
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(stored().KILIT, QStringLiteral("H"));
}

// A new database has no parameter rows until the user loads them: the
// note's print shows the shipped layout rather than doing nothing.
void TestDeliveryNoteWindow::commands_notePrintsTheShippedLayoutBeforeParametersAreLoaded()
{
    Program p;
    p.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);  // the shipped layouts
    const qint64 key = p.db.genId(p.db.defaultTransaction(), QStringLiteral("AUTOINCIRSALIYE"));
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, irsaliyetarihi, carikod, "
                               "cariunvan, irsaliyeturu, irsaliyedurumu, evrakcinsi) values (:k, :s, '12', :d, 'C1', "
                               "'Müşteri A.Ş.', 'SATIŞ İRSALİYESİ', 'ESKİ İRSALİYE', 'IRSLY')"),
                {{QStringLiteral("k"), key},
                 {QStringLiteral("s"), kCompany},
                 {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    p.db.defaultTransaction().commitWrites();
    bool previewed = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
        // Confirms the starting point: parameter 9 really is empty. If rows were seeded in the
        // fixture one day, the test would say so here instead of passing without testing anything.
        QVERIFY(w.controller().parameter(9).isEmpty());
        whenShown<ReportPreviewWindow>([&previewed](ReportPreviewWindow& preview) {
            previewed = true;
            preview.close();
        });
        w.findChild<QPushButton*>(QStringLiteral("btn_yazdir"))->click();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(previewed);
}

// Two separate points on the note list: the count shown when part of the list has been read, and
// the discount box on the header.
void TestDeliveryNoteWindow::noteList_countsNotesNotReadYetAndTheHeaderShowsTheLinesDiscount()
{
    Program p;
    QList<qint64> keys;
    // Three notes with the same number and different keys. They are told apart by key, and the
    // last one stored is the one the window opens on.
    for (int i = 0; i < 3; ++i) keys << p.savedNote();
    p.exec(QStringLiteral("update irsaliye set iskontotutari = 1234.5 where kayitno = %1").arg(keys.last()));
    bool walked = false;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
        const auto closeAtEnd = qScopeGuard([&] {
            p.messages.answers = {false, false, false};
            w.close();
        });
        // The last note shows; its lines' discounts stand in a box that takes no typing.
        QCOMPARE(w.controller().header().KAYITNO, keys.last());
        QCOMPARE(w.edt_iskontotutari->text(), QStringLiteral("1.234,50"));
        QVERIFY(w.edt_iskontotutari->isReadOnly());
        // A list read a page at a time counts every note it holds, not the keys read so far.
        w.controller().list().setPageSize(2);
        QVERIFY(w.controller().list().reload());
        QCOMPARE(w.controller().list().keys().size(), 2);
        w.PageControl1->setCurrentIndex(2);
        QCOMPARE(w.lbl_irsaliyesayisi->text(), QStringLiteral("3"));
        QCOMPARE(w.cxGridListe->rowCount(), 2);
        walked = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_deliverynotewindow

// The test class is declared in this source file with Q_OBJECT, so the code that moc makes for it
// has to be included here, at the end, where the class is fully known. Without that include the
// slots could not be found or linked.
NORELSA_TEST_MAIN(tst_deliverynotewindow, TestDeliveryNoteWindow)

#include "tst_deliverynotewindow.moc"
