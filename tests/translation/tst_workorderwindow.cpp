// The work-order window as the main menu opens it, with every window of the
// program registered: a work order saved with its postings, its material
// list filled and invoiced, the invoice window opened on the new invoice.

#include "database.h"
#include "datagridview.h"
#include "dataset.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "frameparameters.h"
#include "invoiceparameters.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "plannerweekmodel.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reportselection.h"
#include "rights.h"
#include "rowbuilders.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_isprogrami.h"
#include "tfrm_isprogramiraporu.h"
#include "tfrm_mysqlisprogrami.h"
#include "tfrm_resimgoster.h"
#include "tfrm_serino.h"
#include "tfrm_smsgonderme.h"
#include "transaction.h"
#include "workorderreport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_workorderwindow {

using namespace nor;
using translation::Tfrm_isprogrami;

// Each private slot is one test, run by Qt Test in the order declared; a slot whose name ends in
// _data supplies the rows for the slot of the same stem. A test builds its own database, program
// folder, recorded messages, session and opener, installs a shower, then opens the window through
// the opener; most checks run inside the shower, while the window exists. What is set for the
// whole process, such as the current directory, would carry over to the next test unless it is put
// back.
class TestWorkOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void aWorkOrderIsPostedFilledWithMaterialAndInvoiced();
    void cancelAfterInvoicingShowedTheWorkOrderUninvoiced();
    void aUsdMaterialIsPricedAtTheDaysRate_data();
    void aUsdMaterialIsPricedAtTheDaysRate();
    void aTypedFigureShowsInItsFormWhenItsBoxIsLeft_data();
    void aTypedFigureShowsInItsFormWhenItsBoxIsLeft();
    void changeThenCancelLeavesThePostingsAsTheyWere();
    void picturesAreBoundToTheStoredWorkOrderThroughTheBrowser();
    void theFastFormAndTheChosenReportReadTheWorkOrderOrTheList();
    void theReportWindowListsByItsFilterInKeyOrderAndPrints();
    void shortcutsNarrowTheListAndAnalysesCountTheCompany();
    void followUpsHandTheWorkOrderOnAndCopyIt();
    void thePlannerShowsTheListedWeekAndTheParametersGuardTheSave();
    void seedingTheParametersAsksBeforeRewritingAndNeedsFullRights();
    void aNewWorkOrderGoesOnToTheMysqlCopy();
    void theMysqlCopyReachesARealServer();
    void theProductAndDetailPagesPickIntoTheSavedWorkOrder();
    void theProductAndDetailPagesAskTheirRightsAndTakeTheLanguageFile();
    void theProductAndDetailPagesShowTheRowTheyWereBuiltOnAndASaveKeepsThem();
    void theUpperPagesCrowdTheWorkOrderListToOneRow();
    void theEmptyListSaysHowToStartAndTheListCommandsAreReached();
    void enterOnTheQuickMenuCaptionOpensNothing_data();
    void enterOnTheQuickMenuCaptionOpensNothing();
};

namespace {

// The company the tests log in to, seen as 01 in the window title and in the stored rows. Rows
// written for company 02 stand beside it to prove that a list, a count, a lock or a copy keeps to
// the right company.
const QString& kCompany = test::kTestCompany;

// Types into a box the way a user does who then leaves it: QLineEdit::setText does not emit
// editingFinished, so the signal is sent by hand for whatever the window does on leaving. The
// QVERIFY2 returns from this helper only; the caller goes on, with the failure recorded under the
// column's name.
void setText(Tfrm_isprogrami& w, const char* column, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(w.editor(QString::fromLatin1(column)));
    QVERIFY2(e, column);
    e->setText(text);
    emit e->editingFinished();
}

QString text(Tfrm_isprogrami& w, const char* column)
{
    auto* e = qobject_cast<QLineEdit*>(w.editor(QString::fromLatin1(column)));
    return e ? e->text() : QStringLiteral("<none>");
}

}  // namespace

// Follows one work order through saving, filling, invoicing and a second save, comparing boxes,
// grid and tables at each stage. The figures build on each other: labour 100, material 2 × 100
// plus 20 % = 240, together 340, and stock 10 − 2 = 8. A changed price, rate or quantity near the
// top therefore moves most expectations further down.
void TestWorkOrderWindow::aWorkOrderIsPostedFilledWithMaterialAndInvoiced()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    // Declared before the opener, so it is destroyed after it: registerProgramWindows ties this
    // object to the windows registered on the opener. Keep that order when adding locals.
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const char* code : {"C1", "P1"})
        test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
    // Ten pieces in stock, sold at 100 with 20 % VAT. The quantity of 2 typed later takes two of
    // them, which is why 8 are expected after the invoice.
    QVariantHash stock = test::openingStock(10);
    stock.insert(QStringLiteral("satisfiyati1"), 100);
    stock.insert(QStringLiteral("kdv"), 20);
    const qint64 stockKey = test::addStock(db, {QStringLiteral("STK1"), {}, kCompany, stock});
    // Three modules are needed by one run: the work order itself, the invoice made from it, and
    // the accounts both of them post to.
    for (const QString& module : {QStringLiteral("isemri"), QStringLiteral("fatura"), QStringLiteral("cari")})
        test::grantRights(db, module, shell::Rights::full());
    QVERIFY(test::seedInvoiceParameters(db, messages));
    // Drops whatever the seeding reported. The later checks read the last message, search the list
    // and count one text in it, so it should hold only what the windows say.
    messages.shown.clear();
    shell::registerProgramWindows(opener, documents);
    const QString today = QDate::currentDate().toString(Qt::ISODate);

    QStringList shownWindows;
    // Takes the place of showing a dialog modally: the opener hands a dialog to this function,
    // which drives it, and open() returns once the function does. Invoicing opens a second window
    // from inside it, so the function is entered again before the first call has ended; the cast
    // tells the two apart. A failed QVERIFY in here normally leaves only this function, and the
    // lines after open() still run.
    opener.setShower([&](QDialog& dialog) {
        shownWindows << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            dialog.close();  // the invoice window opened on the new invoice
            return;
        }
        w->show();
        // Replaces the account picker. The third argument is the kind of account asked for: it is
        // empty for the customer and PERSONEL for the staff member, so one function can answer
        // both questions of a new work order with different cards.
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            return std::optional<translation::PickedCard>(
                kind.isEmpty() ? translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}}
                               : translation::PickedCard{QStringLiteral("P1"), QStringLiteral("Usta"), {}});
        };
        w->pickStock = [stockKey] { return std::optional<qint64>(stockKey); };

        // A new work order: labour 100 charged to the customer, premium 30 to the staff member.
        QVERIFY(w->btn_yeniClick());
        // Neither code was typed: starting a new work order asked the picker for the customer and
        // for the staff member and put both answers in their boxes.
        QCOMPARE(text(*w, "CARIKOD"), QStringLiteral("C1"));
        QCOMPARE(text(*w, "PERSONELKODU"), QStringLiteral("P1"));
        // Labour is the only amount so far, so the total equals it. Both are shown in the Turkish
        // form, with a comma before two decimals.
        setText(*w, "ISCILIKTUTARI", QStringLiteral("100"));
        QCOMPARE(text(*w, "TOPLAMTUTAR"), QStringLiteral("100,00"));
        // The two "E" flags decide what the save posts: MUSTERICH charges the customer,
        // HAKEDISCHATSINMI credits the staff member with HAKEDIS. With both set, 100 goes to the
        // debit of C1 and 30 to the credit of P1.
        setText(*w, "MUSTERICH", QStringLiteral("E"));
        setText(*w, "HAKEDIS", QStringLiteral("30"));
        setText(*w, "HAKEDISCHATSINMI", QStringLiteral("E"));
        // The material list waits for the stored work order.
        QVERIFY(!w->grd_malzemeDblClick());
        QCOMPARE(messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
        // The answer waiting for the question the save asks. The list is set anew before a step
        // that asks, so that an answer left over from an earlier step cannot settle a later
        // question.
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        // Read with CellText::Days, amounts come with two decimals and dates as plain ISO days.
        // The order by carikod is needed because SQL promises no row order without it, and the two
        // postings are compared as a list.
        QCOMPARE(test::rowTexts(db, tr,
                                QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                               "carikod"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("C1|100.00|0.00|İSPRG"), QStringLiteral("P1|0.00|30.00|İSPRG")}));

        // Locked: the pages refuse the list; "Değiştir" opens it, and the
        // postings stay in place while the work order is open.
        QVERIFY(!w->pnl_malzeme->isEnabled());
        QVERIFY(!w->MalzemeListesiAra1Click());
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->pnl_malzeme->isEnabled());
        QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from cari_hareket"), {}).toInt(), 2);

        // Double click: the list is made after the question, the stock becomes a line.
        w->pages->setCurrentWidget(w->pnl_malzeme);
        messages.answers = {true};
        QVERIFY(w->grd_malzemeDblClick());
        QCOMPARE(w->materialLines().size(), 1);
        // The quantity typed in the grid: 2 × 100 with 20 % VAT.
        auto* model = qobject_cast<QStandardItemModel*>(w->grd_malzeme->model());
        // Setting the item's text makes the model report a change just as an edit in the view
        // would, and the window recomputes from it. Column 2 is the quantity and column 10 the
        // line total: 2 × 100 = 200, plus 20 % is 240. The material total follows, and the work
        // order's total becomes 100 + 240 = 340.
        model->item(0, 2)->setText(QStringLiteral("2"));
        QCOMPARE(w->materialLines().first().TOPLAMTUTAR, 240.0);
        QCOMPARE(model->item(0, 10)->text(), QStringLiteral("240,00"));
        QCOMPARE(text(*w, "MALZEMEGENELTUTAR"), QStringLiteral("240,00"));
        QCOMPARE(text(*w, "TOPLAMTUTAR"), QStringLiteral("340,00"));
        // A quantity that does not read is refused and the cell shows the line again.
        model->item(0, 2)->setText(QStringLiteral("iki"));
        QCOMPARE(messages.last(), QStringLiteral("Geçerli bir sayı giriniz"));
        QCOMPARE(model->item(0, 2)->text(), QStringLiteral("2"));
        QCOMPARE(w->materialLines().first().TOPLAMTUTAR, 240.0);
        // The grid shows the line's delivery, term and purchase figures too; the account and store
        // codes are typed and kept with the line.
        QStringList headings;
        // Collected in column order, so a heading's position in this list is its column number.
        // The account code and supply date columns are found that way below and survive a
        // reordering, while quantity and total are addressed by the fixed numbers 2 and 10.
        for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
        for (const char* heading : {"Teslim Miktari", "Birim Carpani", "A.Vade Tarihi", "Vadelı Tutar", "Muh.Kodu"})
            QVERIFY2(headings.contains(QString::fromUtf8(heading)), heading);
        // The list of work orders names its columns as the office reads them.
        QStringList listHeadings;
        for (int c = 0; c < w->grid->model()->columnCount(); ++c)
            listHeadings << w->grid->model()->headerData(c, Qt::Horizontal).toString();
        for (const char* heading : {"K.NO", "İŞLEM TARIHI", "PERSONEL ADI", "BAŞ.TARIHI", "BIT.TARIHI", "GUN"})
            QVERIFY2(listHeadings.contains(QString::fromUtf8(heading)), heading);
        // The loop above has already proved that "Muh.Kodu" is among the headings, so indexOf
        // cannot give −1 here.
        const int account = static_cast<int>(headings.indexOf(QStringLiteral("Muh.Kodu")));
        model->item(0, account)->setText(QStringLiteral("153.01"));
        QCOMPARE(w->materialLines().first().MUHASEBEKODU, QStringLiteral("153.01"));
        // Read straight after the cell changed, with no press of the save button between: an edit
        // of a material line reaches its row at once, even though the work order itself is still
        // open for change.
        QCOMPARE(Query::scalar(db, tr, QStringLiteral("select muhasebekodu from siparishareketi"), {}).toString(),
                 QStringLiteral("153.01"));
        // The supply date is typed in its cell as dates are typed anywhere: short, then shown
        // and stored as the day it reads as; a text that is no date is refused.
        const int supply = static_cast<int>(headings.indexOf(QStringLiteral("Temin Tarihi")));
        const QModelIndex supplyCell = model->index(0, supply);
        // The delegate is asked for by index, since this column has a date editor of its own. The
        // loop drives it directly instead of opening an editor through the view, which would need
        // focus and events.
        QAbstractItemDelegate* dates = w->grd_malzeme->itemDelegateForIndex(supplyCell);
        // Three cases in an order that matters. The short form 15012027 becomes 15.01.2027;
        // 31.02.2027 is no day, so the cell must still show the date from the first case; an empty
        // text is allowed and clears the date.
        const QList<std::pair<QString, QString>> typedDays{{QStringLiteral("15012027"), QStringLiteral("15.01.2027")},
                                                           {QStringLiteral("31.02.2027"), QStringLiteral("15.01.2027")},
                                                           {QString(), QString()}};
        for (const auto& [typed, shown] : typedDays) {
            // The viewport is the editor's parent, yet the unique_ptr deletes it at the end of
            // each round. A QObject takes itself off its parent when destroyed, so it is not
            // deleted twice.
            std::unique_ptr<QWidget> cellEditor(dates->createEditor(w->grd_malzeme->viewport(), {}, supplyCell));
            auto* dayBox = qobject_cast<QLineEdit*>(cellEditor.get());
            QVERIFY(dayBox);
            dayBox->setText(typed);
            dates->setModelData(dayBox, model, supplyCell);
            // The cell and the stored row are compared with the same text. A NULL date reads back
            // as an invalid QDate, whose text is empty, which is what the third case expects.
            QCOMPARE(model->item(0, supply)->text(), shown);
            QCOMPARE(Query::scalar(db, tr, QStringLiteral("select temintarihi from siparishareketi"), {})
                         .toDate()
                         .toString(QStringLiteral("dd.MM.yyyy")),
                     shown);
        }
        // One refusal for three inputs: the short date and the empty text must pass without a
        // message. The count runs over everything recorded since the list was cleared near the
        // top.
        QCOMPARE(messages.shown.count(QStringLiteral("Geçerli bir tarih giriniz")), 1);

        // Invoiced: the invoice window comes up on the new invoice.
        messages.answers = {true};
        // Runs the nested opening: before this call returns, the shower above has been entered for
        // the invoice window and has closed it. The checks that follow thus see the work order
        // after its invoice is complete.
        QVERIFY(w->btn_faturalastirClick());
        QVERIFY(messages.shown.contains(QStringLiteral("İş Emri Faturalaştırıldı.")));
        QCOMPARE(text(*w, "FATURAKESILDIMI"), QStringLiteral("E"));
        // The invoice carries the material only, 240, and not the labour. The labour stays with
        // the work order's own posting, which is what the check of C1's two rows further down
        // relies on.
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select geneltoplam, faturatarihi from fatura"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("240.00|") + today});
        QCOMPARE(Query::scalar(db, tr, QStringLiteral("select kalanstokmiktari from stok"), {}).toDouble(), 8.0);

        // The second press of "Değiştir" saves the work order as it now
        // stands: its total 340, its invoice marks kept. The customer owes
        // 340 once: the invoice charges the material's 240, the work order
        // the labour's 100 (it charged 340 beside the invoice before).
        QVERIFY(w->btn_degistirClick());
        // The same button opens a locked work order and, pressed again, saves and locks it. Here
        // it was pressed once before the material list was filled, so this press is the saving
        // one.
        QVERIFY(w->isRecordLocked());
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select toplamtutar, faturakesildimi, durumu from isprogrami"),
                                {}, test::CellText::Days),
                 QStringList{QStringLiteral("340.00|E|FATURALAŞTIRILDI")});
        // Sorted by document kind as well, because C1 now has two rows and the account code alone
        // would leave their order open. The customer's debits are 240 + 100 = 340, the work
        // order's total, and the staff member's 30 has not been posted a second time.
        QCOMPARE(test::rowTexts(db, tr,
                                QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                               "carikod, evrakcinsi"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("C1|240.00|0.00|FTR"), QStringLiteral("C1|100.00|0.00|İSPRG"),
                              QStringLiteral("P1|0.00|30.00|İSPRG")}));
        // cacheMismatch answers with a text, and the empty text is the passing result. Both
        // accounts are asked, because the invoice and the second save wrote postings after the
        // first check of the ledger.
        for (const char* code : {"C1", "P1"})
            QCOMPARE(test::cacheMismatch(db, kCompany, QString::fromLatin1(code)), QString());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    // The order proves the nesting: the work-order window was handed over first, and the invoice
    // window while it was still open. A second invoice window, or none, would change the list.
    QCOMPARE(shownWindows, (QStringList{QStringLiteral("nor::translation::Tfrm_isprogrami"),
                                        QStringLiteral("nor::invoicing::Tfrm_fatura")}));
}

// "İptal" after "Malzeme Listesini Faturalaştır" showed the work order as it
// was listed before its invoice: not invoiced and without the invoice's
// number, which a later change then stored over the invoice's marks.
void TestWorkOrderWindow::cancelAfterInvoicingShowedTheWorkOrderUninvoiced()
{
    // Passes only when the cancelled screen still shows the invoice marks. It compares the marks
    // three times: as stored by the invoicing, as shown after the cancel, and as stored again by a
    // later save, which would write back whatever the screen held.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::addAccount(db, {QStringLiteral("C1"), {}, kCompany, test::noBalance()});
    QVariantHash stock = test::openingStock(10);
    stock.insert(QStringLiteral("satisfiyati1"), 100);
    stock.insert(QStringLiteral("kdv"), 20);
    const qint64 stockKey = test::addStock(db, {QStringLiteral("STK1"), {}, kCompany, stock});
    for (const QString& module : {QStringLiteral("isemri"), QStringLiteral("fatura"), QStringLiteral("cari")})
        test::grantRights(db, module, shell::Rights::full());
    QVERIFY(test::seedInvoiceParameters(db, messages));
    shell::registerProgramWindows(opener, documents);
    // Reads the two invoice marks of the only work order as one text, the flag, a bar and the
    // invoice number. It is called again after the last save, so the comparison covers the number
    // without the test having to know it beforehand.
    const auto marks = [&] {
        return test::rowTexts(db, tr, QStringLiteral("select faturakesildimi, faturano from isprogrami"), {},
                              test::CellText::Days);
    };
    // Set as the last step of the shower. It makes the test fail if the window was never handed
    // over or if the steps broke off, cases in which open() alone could still report success.
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            dialog.close();  // the invoice window opened on the new invoice
            return;
        }
        w->show();
        // C1 answers both the customer's and the staff member's question. That is enough here, as
        // no premium is entered and the test looks at no postings.
        w->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}});
        };
        w->pickStock = [stockKey] { return std::optional<qint64>(stockKey); };
        QVERIFY(w->btn_yeniClick());
        setText(*w, "ISCILIKTUTARI", QStringLiteral("100"));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->btn_degistirClick());
        w->pages->setCurrentWidget(w->pnl_malzeme);
        messages.answers = {true};
        QVERIFY(w->grd_malzemeDblClick());
        messages.answers = {true};
        QVERIFY(w->btn_faturalastirClick());
        const QStringList invoiced = marks();
        QCOMPARE(invoiced.size(), 1);
        QVERIFY2(invoiced.first().startsWith(QStringLiteral("E|")), qPrintable(invoiced.first()));
        // Everything after the first bar of "E|number". The box on the screen is compared with
        // this stored number rather than with a fixed one.
        const QString number = invoiced.first().section(QLatin1Char('|'), 1);
        // Cancelled: the screen shows the work order as it is stored, invoiced.
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(text(*w, "FATURAKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(text(*w, "FATURANO"), number);
        // Changed and saved again, it keeps its invoice's marks.
        QVERIFY(w->btn_degistirClick());
        // The answer is queued again because this save goes through btn_kaydet, as the first one
        // did. The stored marks are then compared with those read right after the invoicing.
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(marks(), invoiced);
        ran = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// A paid work order: "Değiştir" writes nothing, "İptal" after it leaves
// every posted row as it was; a job still to be delivered a month after its
// start says so.
void TestWorkOrderWindow::changeThenCancelLeavesThePostingsAsTheyWere()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::addAccount(db, {QStringLiteral("C1"), {}, kCompany, test::noBalance()});
    // Needed by the payment: a work order marked as paid writes a cash row beside the account
    // postings.
    test::addCashBox(db);
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    // A full picture of the three tables a save writes, each column included, as one list.
    // Comparing the whole lists catches any changed, added or missing row, not only those a
    // narrower query would name. The lambda reads afresh on each call, so a copy has to be kept
    // for comparison.
    const auto everything = [&] {
        return test::rowTexts(db, tr, QStringLiteral("select * from cari_hareket order by kayitno")) +
               test::rowTexts(db, tr, QStringLiteral("select * from kasa order by kayitno")) +
               test::rowTexts(db, tr, QStringLiteral("select * from isprogrami"));
    };
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        // Only the customer is picked; for the staff member the picker answers nothing, as if it
        // had been cancelled. The new work order goes on without one.
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            return kind.isEmpty() ? std::optional<translation::PickedCard>(
                                        translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}})
                                  : std::nullopt;
        };
        QVERIFY(w->btn_yeniClick());
        setText(*w, "ISCILIKTUTARI", QStringLiteral("250"));
        setText(*w, "MUSTERICH", QStringLiteral("E"));
        // With this flag the amount is taken as paid on the spot. The save then writes a debit of
        // 250 for the work, a credit of 250 for the payment, and a cash row of 250 as income, so
        // the account ends level.
        setText(*w, "MUSTERIODEMEATMA", QStringLiteral("E"));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        const qint64 key = w->dataset().asInteger(QStringLiteral("KAYITNO"));
        // The document number of the postings is derived from the stored key: key 7, for example,
        // gives İP-7. It can only be built after the save, when the key is known.
        const QString number = QStringLiteral("İP-%1").arg(key);
        QCOMPARE(test::rowTexts(db, tr,
                                QStringLiteral("select carikod, borc, alacak, evrakno, evrakcinsi from cari_hareket "
                                               "order by kayitno"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("C1|250.00|0.00|%1|İSPRG").arg(number),
                              QStringLiteral("C1|0.00|250.00|%1|KASA").arg(number)}));
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select islemturu, tutar, islemtarihi from kasa"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("Gelir|250.00|") + QDate::currentDate().toString(Qt::ISODate)});
        // Taken after the save and compared twice: once with the work order merely opened for
        // change, and once after 900 was typed over the 250 and cancelled. The typed amount must
        // reach none of the three tables.
        const QStringList saved = everything();
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(everything(), saved);
        setText(*w, "ISCILIKTUTARI", QStringLiteral("900"));
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(everything(), saved);
        QCOMPARE(test::cacheMismatch(db, kCompany, QStringLiteral("C1")), QString());

        // Still to be delivered 40 days after its start.
        QVERIFY(w->lbl_teslim->isHidden());
        // A change of its own, saved by the second press of the same button. The notice needs both
        // the old start date and the state still waiting for delivery, so both are set before that
        // press.
        QVERIFY(w->btn_degistirClick());
        setText(*w, "BASLAMATARIHI", QDate::currentDate().addDays(-40).toString(QStringLiteral("dd.MM.yyyy")));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("DURUMU")))->setCurrentText(QStringLiteral("TESLİM EDİLCEK"));
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!w->lbl_teslim->isHidden());
        QCOMPARE(w->lbl_teslim->text(), QStringLiteral("Zamanında Tesim Alınmadı"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// "Resimler": each "Resmi Ekle - Düzenle" needs OZELYETKI1 and a stored
// work order, then binds the browser's file as that work order's picture n;
// the page shows it in box n and the placeholder in the others.
void TestWorkOrderWindow::picturesAreBoundToTheStoredWorkOrderThroughTheBrowser()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::addAccount(db, {QStringLiteral("C1"), {}, kCompany, test::noBalance()});
    // The window looks for pictures in the folder RESIMLER below the program folder. The chosen
    // picture is put outside it on purpose: finding it in there later proves that binding brought
    // it in.
    const QDir pictures(QDir(folder.path()).filePath(QStringLiteral("RESIMLER")));
    QVERIFY(QDir().mkpath(pictures.path()));
    const QString placeholder = pictures.filePath(QStringLiteral("servisbos.jpg"));
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("cihaz.png"));
    for (const QString& file : {placeholder, chosen}) {
        // Two small images of different colours. The format is named in the save, so both files
        // hold PNG data whatever their suffix says.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(file == chosen ? Qt::red : Qt::white);
        QVERIFY(image.save(file, "PNG"));
    }

    QStringList browsed;
    // Tells the two openings apart. The shower runs once without the right and returns early, then
    // again with full rights after the flag has been turned on below.
    bool mayAddPictures = false;
    opener.setShower([&](QDialog& dialog) {
        // The picture browser opens from inside the work-order branch, so this part runs nested.
        // It notes the prefix and key the picture is to be bound to, picks the prepared file and
        // presses the bind button, as a user would.
        if (auto* browser = qobject_cast<shell::Tfrm_resimgoster*>(&dialog)) {
            browsed << browser->binding().prefix() + browser->binding().key();
            browser->show();
            browser->select(chosen);
            browser->btn_iliskilendir->click();
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            if (!kind.isEmpty()) return std::optional<translation::PickedCard>();
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}});
        };
        QVERIFY(w->btn_yeniClick());
        if (!mayAddPictures) {
            QVERIFY(!w->btn_resimekle.at(0)->isHidden());
            // The button is visible even without the right and refuses only when pressed. The same
            // press would also lack a stored work order, so the text of the message shows that the
            // right is asked for first.
            w->btn_resimekle.at(0)->click();
            QCOMPARE(messages.last(), shell::refusal::kNotAuthorised);
            // Without EKISLEMYAP: "Raporlar" refused, the material list open through EKVERIGIR.
            w->pages->setCurrentWidget(w->pnl_raporlar);
            // Choosing the page is not prevented but undone: the tabs go back to the first page
            // and the status bar names the missing right. The material page, chosen next, stays,
            // because it asks for another right which this user has.
            QCOMPARE(w->pages->currentIndex(), 0);
            QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("Olmayan Yetki: eiyap"));
            w->pages->setCurrentWidget(w->pnl_malzeme);
            QCOMPARE(w->pages->currentWidget(), w->pnl_malzeme);
            w->close();
            return;
        }
        // Value lists: a complaint gets the chosen one as a further line, a
        // filter box takes it as its text, a cancelled list changes nothing.
        w->pickValue = [](const QString& column) -> std::optional<QString> {
            if (column == QLatin1String("SIKAYET")) return QStringLiteral("Su akıtıyor");
            if (column == QLatin1String("MARKA")) return QStringLiteral("Vaillant");
            return std::nullopt;
        };
        // A box of several lines keeps what was typed and gets the chosen value below it. The
        // filter box further down, a line edit, has its text set to the chosen one.
        auto* complaint = qobject_cast<QPlainTextEdit*>(w->editor(QStringLiteral("SIKAYET")));
        complaint->setPlainText(QStringLiteral("Ses yapıyor"));
        QTest::mouseDClick(complaint->viewport(), Qt::LeftButton);
        QCOMPARE(complaint->toPlainText(), QStringLiteral("Ses yapıyor\nSu akıtıyor"));
        auto* brand = qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("marka")));
        // The double click is sent as a mouse event so that the window's own handling is covered.
        // For the complaint it has to go to the viewport, since a text area receives its mouse
        // events there and not on its frame.
        QTest::mouseDClick(brand, Qt::LeftButton);
        QCOMPARE(brand->text(), QStringLiteral("Vaillant"));
        auto* job = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISTURU")));
        job->setText(QStringLiteral("BAKIM"));
        // No value is offered for this column, as when the list is cancelled: the call answers
        // false and the text stays as typed.
        QVERIFY(!w->valueBoxDblClick(job));
        QCOMPARE(job->text(), QStringLiteral("BAKIM"));
        // Not stored yet: no key to name the picture after.
        w->btn_resimekle.at(1)->click();
        QCOMPARE(messages.last(), QStringLiteral("Öncelikle Genel Bilgileri Kaydedin "));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        w->pages->setCurrentWidget(w->pnl_resimler);
        // Slots count from 1 while the list of buttons counts from 0, so button 1 belongs to
        // picture 2. Before anything is bound, all four slots show the placeholder.
        for (int slot = 1; slot <= 4; ++slot) QCOMPARE(w->shownPicture(slot), placeholder);
        w->btn_resimekle.at(1)->click();
        const qint64 key =
            Query::scalar(db, db.defaultTransaction(), QStringLiteral("select kayitno from isprogrami"), {})
                .toLongLong();
        // The file name is built from the key and the slot: the second picture of work order 5
        // would be servis5_2.jpg. It takes this fixed suffix although the chosen file was a .png.
        const QString stored = pictures.filePath(QStringLiteral("servis%1_2.jpg").arg(key));
        QVERIFY(QFile::exists(stored));
        QCOMPARE(w->shownPicture(2), stored);
        for (int slot : {1, 3, 4}) QCOMPARE(w->shownPicture(slot), placeholder);
        w->close();
    });

    // Without OZELYETKI1 the buttons refuse and no browser opens.
    test::grantRights(db, QStringLiteral("isemri"),
                      test::rightsWithout({shell::Right::OZELYETKI1, shell::Right::EKISLEMYAP}));
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(browsed.isEmpty());

    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    mayAddPictures = true;
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    // Exactly one browser, although the second button was pressed twice in this round. The press
    // before the save was refused, so only the one after it got as far as opening the browser.
    QCOMPARE(browsed.size(), 1);
    QVERIFY(browsed.first().startsWith(QStringLiteral("servis")));
    QVERIFY(browsed.first().endsWith(QStringLiteral("_2")));
}

// "Servis Formu Fr3" prints the current work order by the name
// "isprogrami"; "Rapor" prints the chosen layout over the current work order
// until "Servis Listesi" has printed, then over the listed work orders. The
// menu "Raporlar" waits for the locked window.
void TestWorkOrderWindow::theFastFormAndTheChosenReportReadTheWorkOrderOrTheList()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    for (const char* module : {"isemri", "cari", "cari hareket"})
        test::grantRights(db, QString::fromLatin1(module), shell::Rights::full());
    for (const char* code : {"C1", "C2"})
        test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
    // The report layouts come from a directory given at build time and are copied into the
    // temporary program folder, where the window looks for them. A print without its layout file
    // there would have nothing to load.
    const QDir layouts(QStringLiteral(NORELSA_LAYOUTS_DIR));
    for (const char* file : {"servisformu1.fr3", "isprogramirapor1.frf", "isemri1.frf"})
        QVERIFY(QFile::copy(layouts.filePath(QString::fromLatin1(file)),
                            QDir(folder.path()).filePath(QString::fromLatin1(file))));

    QStringList mailed;
    // Sorts what is opened by type. A mail window leaves its subject and the first line of its
    // text, any other window its class name without the namespace, and the work-order window runs
    // the test. None of the others is shown, so nothing waits for a user.
    opener.setShower([&](QDialog& dialog) {
        if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&dialog)) {
            mailed << mail->Edit6->text() + QLatin1Char('|') +
                          mail->Memo2->toPlainText().section(QLatin1Char('\n'), 0, 0);
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            mailed << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            return;
        }
        w->show();
        QStringList customers{QStringLiteral("Ahmet Usta"), QStringLiteral("Berk Elektrik")};
        // Hands out the two customers in turn, one for each new work order, and nothing for the
        // staff member. The list is captured by reference: once it is empty, a further question
        // gets no card.
        w->pickCard = [&](const QString&, const QString&, const QString& kind) {
            if (!kind.isEmpty() || customers.isEmpty()) return std::optional<translation::PickedCard>();
            const QString title = customers.takeFirst();
            return std::optional<translation::PickedCard>(translation::PickedCard{
                title.startsWith(QLatin1Char('A')) ? QStringLiteral("C1") : QStringLiteral("C2"), title, {}});
        };
        QString chosen;
        // Replaces the report chooser. It writes the path held in chosen at the time of the call,
        // so the test picks a layout by setting that variable before Rapor1Click.
        w->outputs().chooseReport = [&] { w->outputs().selection().setSecilenrapor(chosen); };
        QStringList shown;
        // Replaces the preview and notes which customers the prepared document contains: "A" for
        // Ahmet alone, "AB" for both. That one text shows whether the current work order or the
        // whole list was printed.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            QString seen;
            for (const QString& title : {QStringLiteral("Ahmet Usta"), QStringLiteral("Berk Elektrik")})
                if (document->find(title, 0, 0)) seen += title.left(1);
            shown << seen;
        };
        for (int i = 0; i < 2; ++i) {
            QVERIFY(w->btn_yeniClick());
            // Printing is barred while the new work order is being edited and allowed again after
            // the save, when the window is locked; the check after the loop is the other half.
            QVERIFY(!w->Raporlar1->menuAction()->isEnabled());
            messages.answers = {true};
            QVERIFY(w->btn_kaydetClick());
        }
        QVERIFY(w->Raporlar1->menuAction()->isEnabled());
        // Makes the first customer's work order current, since the second was saved last. Without
        // this the single prints would show B, and the mails would name the other customer.
        QVERIFY(w->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));

        QVERIFY(w->ServisFormuFr31Click());
        chosen = QDir(folder.path()).filePath(QStringLiteral("isemri1.frf"));
        QVERIFY(w->Rapor1Click());
        QVERIFY(w->ServisListesi1Click());
        chosen = QDir(folder.path()).filePath(QStringLiteral("isprogramirapor1.frf"));
        QVERIFY(w->Rapor1Click());
        // Cancelled in the chooser: nothing printed.
        chosen.clear();
        // The earlier choice is emptied too. Otherwise the selection could still hold the layout
        // of the print before, and the refusal would not prove that an empty choice prints
        // nothing.
        w->outputs().selection().setSecilenrapor({});
        QVERIFY(!w->Rapor1Click());
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("AB")}));

        // The two mails of the current work order go through the e-mail window.
        QVERIFY(w->btn_personelmail->isEnabled());
        w->btn_personelmail->click();
        w->MusteriyeMail1->trigger();
        // Both mails share the subject with the customer's name and differ in their first line,
        // which tells the technician's text from the customer's. The order of the two entries is
        // the order of the clicks.
        QCOMPARE(mailed, (QStringList{QStringLiteral("SERVIS BILGISI-Ahmet Usta|SERVIS BILGISI"),
                                      QStringLiteral("SERVIS BILGISI-Ahmet Usta|SERVİS BİLGİLERİNİZ")}));
        // The customer's files, summary and ledger.
        mailed.clear();
        for (QAction* command : {w->DosyaYonetimi1, w->FirmaBilgisiGoster1, w->CariHareketleri1}) command->trigger();
        QCOMPARE(mailed, (QStringList{QStringLiteral("Tfrm_dosyayonetimi"), QStringLiteral("Tfrm_firmabilgisi"),
                                      QStringLiteral("Tfrm_cari_hareket")}));

        // The page "Raporlar" narrows the main list; a state tab lists below it.
        qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("cariunvan")))->setText(QStringLiteral("Berk Elektrik"));
        // From here the main list holds Berk's work order alone. The search at the end depends on
        // that, as it has to bring back one the list no longer contains.
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->lbl_kayitsayisi->text(), QStringLiteral("Kayıt : 1 Adet"));
        w->lists->setCurrentIndex(1);  // "Tüm Bekleyen", the customer box applied
        QCOMPARE(w->stateRows().rowCount(), 1);
        // The customer box still applies, so this tab would show Berk's work order if it were
        // finished. It is new, so the list is empty.
        w->lists->setCurrentIndex(5);  // "Bitenler"
        QCOMPARE(w->stateRows().rowCount(), 0);
        // 99 is neither a day nor a month, so the filter is refused as a whole, with the text as
        // typed in the message, instead of listing without that bound.
        qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("islemtarihi2")))->setText(QStringLiteral("99.99.2026"));
        QVERIFY(!w->btn_listeleClick());
        QCOMPARE(messages.last(), QStringLiteral("Geçersiz Tarih : 99.99.2026"));
        // "Arama": a work order the narrowed list does not hold comes alone.
        const qint64 first = Query::scalar(db, db.defaultTransaction(),
                                           QStringLiteral("select kayitno from isprogrami where carikod = 'C1'"), {})
                                 .toLongLong();
        // Answers only when asked for the column Cariunvan, so the test also proves which search
        // column the window passes along. For any other column it would answer like a cancelled
        // search.
        w->pickWorkOrder = [first](const QString& column) {
            return column == QLatin1String("Cariunvan") ? std::optional<qint64>(first) : std::nullopt;
        };
        QVERIFY(w->Arama1Click());
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->dataset().asString(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// "Raporlar/İş Programı": the customer and end-date boxes narrow the list,
// listed by key; "İş Raporu 1" prints the list.
void TestWorkOrderWindow::theReportWindowListsByItsFilterInKeyOrderAndPrints()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    // The menu opens the report without a rights row of the work orders.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(translation::kWorkReportLayout1),
                        QDir(folder.path()).filePath(translation::kWorkReportLayout1)));
    // The four rows get the keys 1 to 4 in this order: Acme on 10.12., Beta on 10.12., Acme on
    // 15.12., Acme on 11.12. The filter for Acme up to 11.12.2026 drops row 2 by its customer and
    // row 3 by its date. Keys 1 and 4 remain, and row 4 shows that the upper bound itself is
    // included.
    const QDateTime day(QDate(2026, 12, 10), QTime(0, 0));
    for (const auto& [customer, endIn] :
         {std::pair{"Acme", 0}, std::pair{"Beta", 0}, std::pair{"Acme", 5}, std::pair{"Acme", 1}})
        test::insertRow(db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIUNVAN"), QString::fromLatin1(customer)},
                         {QStringLiteral("BITISTARIHI"), day.addDays(endIn)}});
    QStringList printed;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<translation::Tfrm_isprogramiraporu*>(&dialog);
        QVERIFY(w);
        w->show();
        // Notes whether the printed document names Acme; a list printed without it would leave a
        // dash. One entry is expected at the end, so the menu command must print exactly once.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            printed << (document->find(QStringLiteral("Acme"), 0, 0) ? QStringLiteral("Acme") : QStringLiteral("-"));
        };
        w->edits.value(QStringLiteral("edt_cariunvan"))->setText(QStringLiteral("Acme"));
        w->edits.value(QStringLiteral("edt_bitistarihi2"))->setText(QStringLiteral("11.12.2026"));
        QVERIFY(w->listele());
        QStringList keys;
        // Walks the list by moving the current row, since the key is read by name from that row.
        for (int i = 0; i < w->listDataset().rowCount(); ++i) {
            w->listDataset().setCurrentRow(i);
            keys << w->listDataset().asString(QStringLiteral("KAYITNO"));
        }
        QCOMPARE(keys, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
        QCOMPARE(w->lbl_kayit->text(), QStringLiteral("2 Adet"));
        w->mnu_ozel->actions().first()->trigger();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(printed, QStringList{QStringLiteral("Acme")});

    // The work-order picker lists the company's work orders and searches its columns.
    shell::PickerWindow picker(session, messages, translation::workOrderPickerDefinition());
    // Called by hand because the picker is built here and not opened through the window; this call
    // loads its rows. All four work orders appear, whatever their customer or date.
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 4);
    picker.cbx_aranacak->setCurrentText(QStringLiteral("Cariunvan"));
    picker.edt_araChange(QStringLiteral("Be"));
    QCOMPARE(picker.list().rowCount(), 1);
    // The search columns offered with Turkish letters search their own columns.
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update isprogrami set isturu = 'KOMBİ BAKIM', gunsayisi = 12 where cariunvan = 'Beta'"),
                {});
    // Committed before the searches that follow, so that the picker finds the new values even
    // where it reads apart from this transaction.
    db.defaultTransaction().commitWrites();
    // The captions carry Turkish letters, while the columns are isturu and gunsayisi. Each search
    // must find Beta's row alone, which also fails if an unknown caption fell back to another
    // column.
    for (const auto& [column, text] : {std::pair{"İsturu", "KOMBİ"}, std::pair{"Günsayisi", "12"}}) {
        picker.cbx_aranacak->setCurrentText(QString::fromUtf8(column));
        picker.edt_araChange(QString::fromUtf8(text));
        QCOMPARE(picker.list().rowCount(), 1);
        QCOMPARE(picker.list().asString(QStringLiteral("CARIUNVAN")), QStringLiteral("Beta"));
    }

    // "Arama" of the work-order window: beside the list the current work order's number, problem,
    // solution, amount and result, following the row; nothing while the list is empty.
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    Query::exec(db, db.defaultTransaction(),
                QStringLiteral("update isprogrami set cozum = :solution, hakedis = 1250, sonuc = 'TAMAMLANDI' "
                               "where cariunvan = 'Beta'"),
                {{QStringLiteral("solution"), QStringLiteral("Kart değişti")}});
    db.defaultTransaction().commitWrites();
    // The fields shown beside the list, each in a box whose object name is "det_" and the field
    // name. The order here is the order of the texts compared at the end.
    const QStringList detailFields{QStringLiteral("KAYITNO"), QStringLiteral("COZUM"), QStringLiteral("HAKEDIS"),
                                   QStringLiteral("SONUC")};
    QList<QStringList> details;
    QStringList captions;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        // The search opens a modal window that does not return until it is closed, so the work on
        // it is scheduled first. The timer fires inside that window's own event loop and finds it
        // as the active modal widget. The reject at the end lets Arama1Click return, with false as
        // nothing was chosen.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            if (!chooser) return;
            const auto detail = [&] {
                QStringList texts;
                for (const QString& f : detailFields) {
                    auto* box = chooser->findChild<QLineEdit*>(QStringLiteral("det_") + f);
                    texts << (box ? box->text() : QStringLiteral("<none>"));
                }
                details << texts;
            };
            for (const QLabel* l : chooser->findChildren<QLabel*>()) captions << l->text();
            chooser->edt_araChange(QStringLiteral("Be"));
            detail();
            chooser->edt_araChange(QStringLiteral("Zz"));
            detail();
            chooser->reject();
        });
        QVERIFY(!w->Arama1Click());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    for (const char* caption : {"İş Emri No", "İşlem Tarihi", "Sorun Tanımı", "Cözüm", "Tutar", "Sonuc"})
        QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
    // First entry: "Be" leaves Beta's row, key 2, with the amount 1250 shown as 1.250,00. Second
    // entry: "Zz" matches nothing, and the four boxes must be emptied instead of keeping Beta's
    // values.
    QCOMPARE(details, (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("Kart değişti"),
                                           QStringLiteral("1.250,00"), QStringLiteral("TAMAMLANDI")},
                                          {QString(), QString(), QString(), QString()}}));
}

namespace {

/// Main-menu parameters set to "E" (the others at their defaults).
void switchOnMenuParameters(Database& db, RecordedMessages& messages, const QStringList& positions)
{
    QVERIFY(shell::WindowParameters(db, db.defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), messages));
    // The dash after the number keeps positions apart: for "3" the search is for "3-", which does
    // not match a parameter named "34-…". The defaults have to be seeded first, as this update
    // only changes rows that exist.
    for (const QString& n : positions)
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                                   "PARAMETREADI starting with :n"),
                    {{QStringLiteral("n"), n + QLatin1Char('-')}});
    db.defaultTransaction().commitWrites();
}

/// A work order written as another session left it.
qint64 addWorkOrder(Database& db, const test::Columns& columns, const QString& company = kCompany)
{
    // The company comes from its own argument, not from the columns. A row that names KILIT itself
    // keeps its value, even a null one, which is how a test writes an open work order.
    test::Columns all{{QStringLiteral("SIRKETKODU"), company}};
    // Locked, as a save leaves it, unless the row says otherwise.
    if (std::none_of(columns.begin(), columns.end(), [](const auto& c) { return c.first == QLatin1String("KILIT"); }))
        all.append({QStringLiteral("KILIT"), QStringLiteral("E")});
    all << columns;
    return test::insertRow(db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                           QStringLiteral("AUTOINCISPROGRAMI"), all);
}

// Reads each row by its index and leaves the current row where it is. The commands that follow in
// the tests depend on the current row, so a walk that moved it would change their result.
QStringList listedKeys(Dataset& rows)
{
    QStringList keys;
    for (int i = 0; i < rows.rowCount(); ++i)
        keys << rows.value(i, rows.fieldIndex(QStringLiteral("KAYITNO"))).toString();
    return keys;
}

// One text for each row, its cells joined by bars. Doubles go through QString::number, so that
// 100.0 reads as 100 and the expected texts need no trailing zeros.
QStringList rowsOf(Dataset& rows)
{
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant v = rows.value(i, c);
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// The quick search, the calendar, the index order and the list's pop-up
// each replace the main list; the page "Analiz" counts the company's work
// orders, months of two years apart.
void TestWorkOrderWindow::shortcutsNarrowTheListAndAnalysesCountTheCompany()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    // A user who sees his own work orders only where the whole company is listed.
    test::grantRights(db, QStringLiteral("isemri"), test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E")));
    // The time is midnight unless given. The calendar check depends on it: two work orders share
    // the day 05.01.2026, and only the one at 10:30 has a time of its own.
    const auto at = [](int y, int m, int d, int h = 0, int min = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    };
    const auto s = [](const char* v) { return QVariant(QString::fromUtf8(v)); };
    // The four rows differ just enough to separate the lists. Rows 1 and 3 are this user's, with
    // the same technician, serial number and product; row 2 is another user's, for row 1's
    // customer; the fourth belongs to company 02 and is unlocked.
    const qint64 w1 = addWorkOrder(db, {{"CARIKOD", s("C1")},
                                        {"CARIUNVAN", s("Acme")},
                                        {"FISNO", s("F-100")},
                                        {"SERINO", s("S1")},
                                        {"URUNKODU", s("U1")},
                                        {"URUNADI", s("Kombi")},
                                        {"PERSONELKODU", s("P1")},
                                        {"PERSONELADI", s("Usta")},
                                        {"SONUC", s("BEKLIYOR")},
                                        {"ISLEMTARIHI", at(2025, 1, 10)},
                                        {"TOPLAMTUTAR", 100.0},
                                        {"KULLANICI", s("ali")}});
    const qint64 w2 = addWorkOrder(db, {{"CARIKOD", s("C1")},
                                        {"CARIUNVAN", s("Acme")},
                                        {"PERSONELKODU", s("P2")},
                                        {"PERSONELADI", s("Kalfa")},
                                        {"SONUC", s("TAMAMLANDI")},
                                        {"ISLEMTARIHI", at(2026, 1, 5)},
                                        {"TOPLAMTUTAR", 50.0},
                                        {"KULLANICI", s("veli")}});
    const qint64 w3 = addWorkOrder(db, {{"CARIKOD", s("C2")},
                                        {"CARIUNVAN", s("Beta")},
                                        {"SERINO", s("S1")},
                                        {"URUNKODU", s("U1")},
                                        {"URUNADI", s("Klima")},
                                        {"PERSONELKODU", s("P1")},
                                        {"PERSONELADI", s("Usta")},
                                        {"SONUC", s("BEKLIYOR")},
                                        {"ISLEMTARIHI", at(2026, 1, 5, 10, 30)},
                                        {"TOPLAMTUTAR", 30.0},
                                        {"KULLANICI", s("ali")}});
    const qint64 other = addWorkOrder(db,
                                      {{"CARIKOD", s("C1")},
                                       {"CARIUNVAN", s("Acme")},
                                       {"SONUC", s("BEKLIYOR")},
                                       {"ISLEMTARIHI", at(2026, 1, 5)},
                                       {"KULLANICI", s("ali")},
                                       {"KILIT", QVariant()}},
                                      QStringLiteral("02"));
    const auto keys = [](std::initializer_list<qint64> k) {
        QStringList out;
        for (qint64 key : k) out << QString::number(key);
        return out;
    };

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        // The opening list: his own work orders, newest first.
        QCOMPARE(listedKeys(w->dataset()), keys({w3, w1}));

        // The quick search reads the customer title (parameter 15's default)
        // whatever the box's pop-up chose, over every user's work orders.
        w->chooseSearchColumn(QStringLiteral("fisno"));
        w->edt_ara->setText(QStringLiteral("Ac"));
        QVERIFY(w->edt_araChange());
        QStringList found = listedKeys(w->dataset());
        // Sorted before comparing, as this check is about which work orders were found and not
        // about their order. It orders texts, which agrees with the numbers while the keys have
        // equally many digits.
        found.sort();
        QCOMPARE(found, keys({w1, w2}));
        QCOMPARE(w->dataset().asString(QStringLiteral("CARIUNVAN")), QStringLiteral("Acme"));
        QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("Kayıt Sayısı: 2"));
        // A double quote or an apostrophe is only a character of the text.
        for (const QString& typed : {QStringLiteral("Ac\""), QStringLiteral("A'c")}) {
            w->edt_ara->setText(typed);
            QVERIFY(w->edt_araChange());
            QCOMPARE(w->dataset().rowCount(), 0);
        }
        // An empty search goes back to the opening list, with only the user's own work orders, and
        // not to everything the search could reach.
        w->edt_ara->clear();
        QVERIFY(w->edt_araChange());
        QCOMPARE(listedKeys(w->dataset()), keys({w3, w1}));

        // The calendar: the chosen date column on the day at midnight only.
        // The date and index boxes name their columns in words.
        w->cmb_tarihalani->setCurrentText(QStringLiteral("İşlem Tarihi"));
        QCOMPARE(w->cmb_tarihalani->currentText(), QStringLiteral("İşlem Tarihi"));
        // Rows 2 and 3 lie on this day, but the filter compares with midnight, so row 3 at 10:30
        // is not listed. Row 2 belongs to another user and is still shown.
        QVERIFY(w->takvimClick(QDate(2026, 1, 5)));
        QCOMPARE(listedKeys(w->dataset()), keys({w2}));
        // The index order: the company's work orders by the chosen column.
        w->cmb_index->setCurrentText(QStringLiteral("Cari Ünvan"));
        QCOMPARE(w->cmb_index->currentText(), QStringLiteral("Cari Ünvan"));
        QVERIFY(w->IndexeGoreListele1Click());
        // Three rows: all of this company's, whoever wrote them, and not the one of company 02. In
        // the order of the titles Acme, Acme, Beta, index 2 is Beta, and that row becomes the
        // starting point of the pop-up lists that follow.
        QCOMPARE(w->dataset().rowCount(), 3);
        w->dataset().setCurrentRow(2);
        QCOMPARE(w->dataset().asString(QStringLiteral("CARIUNVAN")), QStringLiteral("Beta"));

        // The pop-up lists of the current work order (Beta's).
        QVERIFY(w->MusterininTumIsleri1Click());
        // These lists take their key from the current row, so each depends on the row the one
        // before left current. From Beta's row: customer C2 gives row 3; technician P1 gives 3 and
        // 1; serial number S1 gives 1 and 3; product U1 gives both again.
        QCOMPARE(listedKeys(w->dataset()), keys({w3}));
        QVERIFY(w->PersonelinTumIsleri1Click());
        QCOMPARE(listedKeys(w->dataset()), keys({w3, w1}));
        QVERIFY(w->SeriNoTumIsleri1Click());
        QCOMPARE(listedKeys(w->dataset()), keys({w1, w3}));
        QVERIFY(w->UrununTumIsleri1Click());
        QCOMPARE(w->dataset().rowCount(), 2);
        // Moves to customer C1 before listing across companies. The expected keys include the row
        // of company 02, the only list here that leaves the own company.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(w1)));
        QVERIFY(w->MusteriTumSirketler1Click());
        found = listedKeys(w->dataset());
        found.sort();
        QCOMPARE(found, keys({w1, w2, other}));
        // "Secilenleri Getir": the chosen rows; none chosen keeps the list.
        w->grid->clearSelection();
        QVERIFY(!w->SecilenleriGetir1Click());
        QCOMPARE(w->dataset().rowCount(), 3);
        // Rows 0 and 2 of three are marked, leaving a gap. The result must be the two marked rows
        // and not a range between them.
        for (int row : {0, 2})
            w->grid->selectionModel()->select(w->grid->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(w->SecilenleriGetir1Click());
        QCOMPARE(w->dataset().rowCount(), 2);
        QVERIFY(w->TumKayitlariGetir1Click());
        QCOMPARE(listedKeys(w->dataset()), keys({w3, w1}));

        // "Analiz": the company's four summaries, then the analysis buttons.
        w->pages->setCurrentWidget(w->pnl_analiz);
        QCOMPARE(w->grp_analiz.first()->title(), QStringLiteral("Müşteriye Göre"));
        // Customer, count, result and amount. Acme has one waiting work order and not two, since
        // the one in company 02 is not counted, while the other user's finished one is: the
        // summaries cover the company, not only the user's own rows.
        QCOMPARE(rowsOf(w->analysisRows(0)),
                 (QStringList{QStringLiteral("Acme|1|BEKLIYOR|100"), QStringLiteral("Beta|1|BEKLIYOR|30"),
                              QStringLiteral("Acme|1|TAMAMLANDI|50")}));
        // Grouped by result alone: the two waiting ones add up to 100 + 30 = 130.
        QCOMPARE(rowsOf(w->analysisRows(1)),
                 (QStringList{QStringLiteral("BEKLIYOR|2|130"), QStringLiteral("TAMAMLANDI|1|50")}));
        w->btn_analiz.at(0)->click();  // months, each of its year
        QCOMPARE(w->grp_analiz.first()->title(), QStringLiteral("Aylara Göre"));
        // January occurs in both years, so the year has to be part of the group. Without it the
        // waiting rows would merge into one with a count of 2 and 130.
        QCOMPARE(rowsOf(w->analysisRows(0)),
                 (QStringList{QStringLiteral("2025|1|BEKLIYOR|1|100"), QStringLiteral("2026|1|BEKLIYOR|1|30"),
                              QStringLiteral("2026|1|TAMAMLANDI|1|50")}));
        w->btn_analiz.at(1)->click();  // weeks: 10.01.2025 in week 2, 05.01.2026 in week 2 of 2026
        QCOMPARE(rowsOf(w->analysisRows(0)).first(), QStringLiteral("2025|2|BEKLIYOR|1|100"));
        w->btn_analiz.at(3)->click();  // the technicians' waiting customers
        QVERIFY(w->memo_analiz->isVisibleTo(w));
        // One technician, Usta, has waiting work orders, those of rows 1 and 3. Their customers
        // stand in the text box separated by commas and are sorted here, as the order of the names
        // is not under test.
        QCOMPARE(w->analysisRows(0).rowCount(), 1);
        QStringList waiting = w->memo_analiz->toPlainText().split(QLatin1Char(','));
        waiting.sort();
        QCOMPARE(waiting, (QStringList{QStringLiteral("Acme"), QStringLiteral("Beta")}));
        // Leaves the page and comes back: the page starts again with its own four summaries and
        // hides the text box, rather than keeping the last analysis chosen.
        w->pages->setCurrentIndex(0);
        w->pages->setCurrentWidget(w->pnl_analiz);
        QVERIFY(!w->memo_analiz->isVisibleTo(w));
        QCOMPARE(w->grp_analiz.first()->title(), QStringLiteral("Müşteriye Göre"));

        // "Tüm İş Emirlerini Kilitle": the company's open work orders, not another company's.
        Query::exec(db, db.defaultTransaction(),
                    QStringLiteral("update isprogrami set kilit = null where kayitno = :k"),
                    {{QStringLiteral("k"), w2}});
        // Run twice: the second time nothing is open any more, and the command must still succeed
        // and say so.
        for (int run = 0; run < 2; ++run) QVERIFY(w->TumIsEmirleriniKilitle1Click());
        QCOMPARE(messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        QCOMPARE(test::rowTexts(db, db.defaultTransaction(),
                                QStringLiteral("select sirketkodu, count(*) from isprogrami where kilit is null or "
                                               "kilit <> 'E' group by sirketkodu")),
                 QStringList{QStringLiteral("02|1")});
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// The SMS texts, the quick task, the serial numbers and the account card go
// from the current work order to their windows; the two copies write a
// whole new work order.
void TestWorkOrderWindow::followUpsHandTheWorkOrderOnAndCopyIt()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    test::grantRights(db, QStringLiteral("serino"), shell::Rights::full());
    // An English login with the language switch on.
    session.ctx.dil = QStringLiteral("English");
    // Position 34 is the language switch. The login's language alone is not the whole setting; the
    // files below Diller/EN are read with both in place.
    switchOnMenuParameters(db, messages, {QStringLiteral("34")});
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Diller/EN")));
    // Deliberately short files: two lines each. Captions beyond the lines present have to keep
    // their Turkish text, which the checks of "Adres" and "Sil" confirm.
    for (const auto& [file, text] :
         {std::pair{"Diller/EN/work.txt", "Company\nPhone\n"}, std::pair{"Diller/EN/topmenu.txt", "Save\nNew\n"}}) {
        QFile f(QDir(folder.path()).filePath(QString::fromLatin1(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The same technician code exists in both companies with different mobile numbers. The SMS
    // must go to the number ending in 1; the one ending in 9 would show that the company was left
    // out of the lookup.
    test::addAccount(db, {QStringLiteral("P1"),
                          QStringLiteral("Usta"),
                          kCompany,
                          {{QStringLiteral("CEP_TEL"), QStringLiteral("05320000001")}}});
    test::addAccount(db, {QStringLiteral("P1"),
                          QStringLiteral("Usta"),
                          QStringLiteral("02"),
                          {{QStringLiteral("CEP_TEL"), QStringLiteral("05329999999")}}});
    const qint64 key = addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C9")},
                                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Beta Ltd")},
                                         {QStringLiteral("FISNO"), QStringLiteral("F-7")},
                                         {QStringLiteral("PERSONELKODU"), QStringLiteral("P1")},
                                         {QStringLiteral("SIKAYET"), QStringLiteral("kombi")},
                                         {QStringLiteral("CEPTEL"), QStringLiteral("05551112233")},
                                         {QStringLiteral("TEL1"), QStringLiteral("02120000000")},
                                         {QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                                         {QStringLiteral("SONUC"), QStringLiteral("TAMAMLANDI")},
                                         {QStringLiteral("TOPLAMTUTAR"), 80.0}});

    QStringList handed;
    // Every other window is only noted and not shown. The SMS window leaves its numbers and text,
    // the rest their class name, so the list shows what the work order handed on and in which
    // order.
    opener.setShower([&](QDialog& dialog) {
        if (auto* sms = qobject_cast<messaging::Tfrm_smsgonderme*>(&dialog)) {
            handed << sms->edt_cepnolari->text() + QLatin1Char('|') + sms->Memo3->toPlainText();
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            handed << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            return;
        }
        w->show();
        // A box's caption is found through the label's buddy, not by position. Three are expected,
        // one for each box: the first two from the language file, the third unchanged.
        QStringList captions;
        for (QLabel* label : w->findChildren<QLabel*>())
            for (const char* column : {"CARIKOD", "TEL1", "ADRES"})
                if (label->buddy() == w->editor(QString::fromLatin1(column))) captions << label->text();
        QCOMPARE(captions.size(), 3);
        QVERIFY(captions.contains(QStringLiteral("Company")) && captions.contains(QStringLiteral("Phone")) &&
                captions.contains(QStringLiteral("Adres")));
        QCOMPARE(w->Kaydet1->text(), QStringLiteral("Save"));
        QCOMPARE(w->Sil1->text(), QStringLiteral("Sil"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Work Order           N O R E L S A             COMPANY : 01"));
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(key)));
        w->pm_sms->actions().at(0)->trigger();  // "Personele İş Emri": the technician's card of this company
        w->pm_sms->actions().at(2)->trigger();  // "Müşteriye Sonuc SMS"
        w->pm_sms->actions().at(6)->trigger();  // "Genel Sms"
        // The first text goes to the technician and names the day, the customer, the complaint and
        // both telephone numbers. The other two go to the customer's own mobile number. The last
        // holds only the salutation, as the general SMS is left for the user to write.
        QCOMPARE(handed, (QStringList{QStringLiteral("05320000001|01.12.2026 tarihinde Beta Ltd firmasinin kombi "
                                                     "sorunu vardir. Telefonlari: 05551112233 02120000000"),
                                      QStringLiteral("05551112233|Sayin Beta Ltd\n01.12.2026 tarih ve F-7 fisnolu "
                                                     "işemri sonlandirilmiştir.Bilginize."),
                                      QStringLiteral("05551112233|Sayin Beta Ltd")}));
        handed.clear();
        w->GorevAta1->trigger();
        w->SeriNoTakibi1->trigger();
        w->YeniCariKart1->trigger();
        QCOMPARE(handed, (QStringList{QStringLiteral("Tfrm_gorevatama"), QStringLiteral("Tfrm_serino"),
                                      QStringLiteral("Tfrm_insertsqlcari")}));

        // "+": a card of the customer's title; the work order takes its code
        // and waits for the user's save. A second one of that title is refused.
        QVERIFY(w->MusteriCariKartOlustur1Click());
        QCOMPARE(messages.last(), QStringLiteral(" Carı Kartı Oluşturuldu "));
        // The code is made by the program, so it is read back from the new card. Only its first
        // letter is fixed; the same code must then stand in the work order's box.
        const QString code = Query::scalar(db, tr,
                                           QStringLiteral("select carikod from firmalar where firma_adi = "
                                                          "'Beta Ltd'"))
                                 .toString();
        QVERIFY(code.startsWith(QLatin1Char('S')));
        QVERIFY(!w->isRecordLocked());
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("CARIKOD")))->text(), code);
        QVERIFY(!w->MusteriCariKartOlustur1Click());
        QCOMPARE(messages.last(),
                 QStringLiteral("Bu İsimle ile Kayıtlı Carı Kart Var. Lütfen Farklı Bir İsimle Yeniden Deneyiniz."));
        // Gives up the change that "+" had begun. The new account code is therefore not stored,
        // and the copies made afterwards still carry C9, as the last check shows.
        QVERIFY(w->btn_iptalClick());

        // The copies: the whole work order under a new key, here with a new
        // voucher number, there in the other company.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(key)));
        QVERIFY(w->KopyasiniOlustur1Click());
        // Captured by reference below, so changing the code here changes what the company picker
        // answers next time: first the own company, which is refused, then 02.
        std::optional<shell::CompanyRecord> target = shell::CompanyRecord{};
        target->code = kCompany;
        w->pickCompany = [&] { return target; };
        // The current row is set to the original again, because the copy just made could have
        // become current. A copy of the copy would carry the new voucher number instead of F-7.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(key)));
        QVERIFY(!w->FarkliSirketeKopyala1Click());  // its own company: nothing
        target->code = QStringLiteral("02");
        QVERIFY(w->FarkliSirketeKopyala1Click());
        QCOMPARE(messages.last(), QStringLiteral("Kaydın Kopyası 02 Şirketinde Oluşturuldu."));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    // The iif turns any voucher number other than F-7 into "new", since the one given to the copy
    // is not known beforehand. In key order: the original, the copy in the same company with a new
    // number, and the copy in company 02, which keeps F-7.
    QCOMPARE(test::rowTexts(db, tr,
                            QStringLiteral("select sirketkodu, carikod, cariunvan, sonuc, kilit, toplamtutar, "
                                           "iif(fisno = 'F-7', 'F-7', 'new') from isprogrami order by kayitno")),
             (QStringList{QStringLiteral("01|C9|Beta Ltd|TAMAMLANDI|E|80|F-7"),
                          QStringLiteral("01|C9|Beta Ltd|TAMAMLANDI|E|80|new"),
                          QStringLiteral("02|C9|Beta Ltd|TAMAMLANDI|E|80|F-7")}));
}

// The page "Plan" shows the listed work orders in the week from the
// calendar's day, saves it as a page and prints it; the window's parameters
// name the boxes and make a save need the mobile number and the e-mail.
void TestWorkOrderWindow::thePlannerShowsTheListedWeekAndTheParametersGuardTheSave()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    // Twenty-four empty values, one for each window parameter. The index is the parameter's number
    // less one, so index 0 is parameter 1, the caption of the brand box, and 16 and 18 are
    // parameters 17 and 19.
    QStringList parameters(24);
    parameters[0] = QStringLiteral("Brand");
    parameters[16] = QStringLiteral("E");  // the mobile number
    parameters[18] = QStringLiteral("E");  // the customer's e-mail
    test::addWindowParameterRows(db, QStringLiteral("isemri"), QStringLiteral("SISTEM"), parameters);
    const QDate today = QDate::currentDate();
    // The complaint contains a tag and an ampersand, so that the saved page shows whether texts
    // are escaped. The time, ten o'clock tomorrow, fixes the planner cell in which the work order
    // must appear.
    const qint64 soon = addWorkOrder(db, {{QStringLiteral("CARIUNVAN"), QStringLiteral("Acme")},
                                          {QStringLiteral("SIKAYET"), QStringLiteral("<b>pompa & vana")},
                                          {QStringLiteral("BASLAMASAATI"), QDateTime(today.addDays(1), QTime(10, 0))}});
    addWorkOrder(db, {{QStringLiteral("CARIUNVAN"), QStringLiteral("Beta")},
                      {QStringLiteral("SIKAYET"), QStringLiteral("later")},
                      {QStringLiteral("BASLAMASAATI"), QDateTime(today.addDays(9), QTime(11, 0))}});
    // The current directory belongs to the whole process. It is remembered here and put back after
    // the window has closed, before the last checks, so that later tests do not run inside a
    // deleted temporary folder.
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The online monitor hears of new work orders; the audit log is on.
    switchOnMenuParameters(db, messages, {QStringLiteral("33")});
    QFile log(QDir(folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList brandCaptions;
        const QWidget* brand = w->editor(QStringLiteral("MARKA"));
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy() == brand) brandCaptions << label->text();
        QCOMPARE(brandCaptions, QStringList{QStringLiteral("Brand")});

        // The week from today: tomorrow's work order at ten, the later one out of sight.
        w->pages->setCurrentWidget(w->pnl_plan);
        QVERIFY(!w->lists->isVisibleTo(w));
        shell::PlannerWeekModel& plan = w->planModel();
        QCOMPARE(plan.firstDay(), today);
        // The row of a cell comes from the time of day and the column from the days since the
        // first one. Tomorrow at ten is therefore column 1 in the row slotOf gives for 10:00.
        const int ten = plan.display().slotOf(QTime(10, 0));
        QCOMPARE(plan.items(plan.index(ten, 1)).size(), 1);
        QCOMPARE(plan.items(plan.index(ten, 1)).first().key, soon);
        // Adds up the items of every cell, so that the work order nine days ahead cannot hide in
        // another cell of the week. Only tomorrow's is left.
        int shown = 0;
        for (int r = 0; r < plan.rowCount(); ++r)
            for (int c = 0; c < plan.columnCount(); ++c) shown += static_cast<int>(plan.items(plan.index(r, c)).size());
        QCOMPARE(shown, 1);
        // The calendar moves the week; the planner loads no rows of its own.
        w->takvim_plan->setSelectedDate(today.addDays(7));
        // Choosing a date by program does not emit clicked, which QCalendarWidget sends for mouse
        // clicks only. The signal is sent by hand so that the planner follows.
        emit w->takvim_plan->clicked(today.addDays(7));
        QCOMPARE(plan.firstDay(), today.addDays(7));
        // With the week starting seven days ahead, the work order nine days ahead falls in column
        // 9 − 7 = 2, in the row for eleven o'clock.
        QVERIFY(plan.items(plan.index(plan.display().slotOf(QTime(11, 0)), 2)).size() == 1);

        // "Planı Htm Olarak Kaydet": "test.htm" in the program folder, wherever
        // the process stands, the texts escaped.
        QString opened;
        w->openPlan = [&](const QString& path) {
            opened = path;
            return true;
        };
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QVERIFY(w->PlaniHtmKaydet1Click());
        QVERIFY(QDir::setCurrent(folder.path()));
        QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("test.htm"))));
        // Both paths are made canonical, because the temporary folder may be reached through a
        // symbolic link and two spellings of one file would then differ.
        QCOMPARE(QFileInfo(opened).canonicalFilePath(),
                 QFileInfo(QDir(folder.path()).filePath(QStringLiteral("test.htm"))).canonicalFilePath());
        // Goes back to the week from today before saving again. The page written first showed the
        // following week, whose work order is the very text that must be missing below.
        w->showPlan(today);
        QVERIFY(w->PlaniHtmKaydet1Click());
        QFile page(opened);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;pompa &amp; vana")));
        QVERIFY(!html.contains(QStringLiteral("later")));
        // "Planı Yazdır": nothing when the dialog is cancelled, the page when confirmed.
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("plan.pdf"));
        w->confirmPrint = [](QPrinter&) { return false; };
        QVERIFY(!w->PlaniYazdir1Click());
        // Confirming also turns the printer to a PDF file, so the test needs no real printer. That
        // the file is not empty shows that something was drawn, whatever its contents.
        w->confirmPrint = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QVERIFY(w->PlaniYazdir1Click());
        QVERIFY(QFileInfo(pdf).size() > 0);
        w->pages->setCurrentIndex(0);
        QVERIFY(w->lists->isVisibleTo(w));
        w->TabloTamEkran1->trigger();
        QVERIFY(!w->pages->isVisibleTo(w));
        w->TabloNormalEkran1->trigger();
        QVERIFY(w->pages->isVisibleTo(w) && w->edt_ara->isVisibleTo(w));

        // A new work order: the mobile number, then the e-mail, then saved
        // with the sub-customer and the task giver the pickers chose.
        w->pickCard = [](const QString& caption, const QString&, const QString&) {
            translation::PickedCard card{QStringLiteral("A1"), QStringLiteral("Alt Firma"), {}};
            if (caption == QStringLiteral("GÖREVİ VEREN ARAMA"))
                card = {QStringLiteral("G1"), QStringLiteral("Veren"), {}};
            for (const auto& [column, value] :
                 {std::pair{"TEL1", "0212"}, std::pair{"CEP_TEL", "0532"}, std::pair{"E_MAIL", "a@b.tr"},
                  std::pair{"ADRES", "Cad. 1"}, std::pair{"ILCE", "Kadıköy"}, std::pair{"IL", "İSTANBUL"}})
                card.values.insert(QString::fromLatin1(column), QString::fromUtf8(value));
            return std::optional<translation::PickedCard>(card);
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->AltMusteriAra1Click());
        QVERIFY(w->GorevVerenAra1Click());
        // The customer's earlier values; the product brings its code, brand, model and serial.
        QStringList asked;
        // The column arrives with the customer's code behind a bar, so that only that customer's
        // earlier values are offered. For the product the answer holds five parts: name, code,
        // brand, model and serial number, which the window spreads over five boxes.
        w->pickValue = [&](const QString& column) {
            asked << column;
            return column.startsWith(QLatin1String("URUNADI")) ? QStringLiteral("Kombi|U7|Vaillant|X1|SN9")
                                                               : QStringLiteral("Ali Bey");
        };
        QVERIFY(w->valueBoxDblClick(w->editor(QStringLiteral("URUNADI"))));
        QVERIFY(w->valueBoxDblClick(w->editor(QStringLiteral("FIRMAYETKILISI"))));
        QCOMPARE(asked, (QStringList{QStringLiteral("URUNADI|A1"), QStringLiteral("FIRMAYETKILISI|A1")}));
        QCOMPARE(text(*w, "SERINO"), QStringLiteral("SN9"));
        // Both boxes are emptied, since the card had filled them. The mobile number is asked for
        // first, so the e-mail message can only appear once the number is there.
        setText(*w, "CEPTEL", QString());
        setText(*w, "MUSTERIEMAIL", QString());
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(messages.last(), QStringLiteral("Müşteri Cep Numarası Boş Olamaz"));
        setText(*w, "CEPTEL", QStringLiteral("05551112233"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(messages.last(), QStringLiteral("Müşteri Email Adresi Boş Olamaz"));
        setText(*w, "MUSTERIEMAIL", QStringLiteral("m@acme.tr"));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(!w->valueBoxDblClick(w->editor(QStringLiteral("SERINO"))));  // locked: nothing chosen
        QCOMPARE(asked.size(), 2);
        // The first box of a date range: this month.
        QTest::mouseDClick(w->filterBox(QStringLiteral("baslamatarihi1")), Qt::LeftButton);
        // The first and last day of the current month. One month on and one day back gives the
        // right end for any length: from 01.02.2026 that is 28.02.2026.
        const QDate first(today.year(), today.month(), 1);
        QCOMPARE(qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("baslamatarihi1")))->text(),
                 first.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("baslamatarihi2")))->text(),
                 first.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        // Read while only one new work order has been saved. The second one below adds a line of
        // its own, so this check cannot move down past it.
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select sirketkodu, evrakturu, aciklama1 from aciklamalar")),
                 QStringList{QStringLiteral("ONLINE|İŞEMRİ|Alt Firma Firmasının İş Emri Alt Firma için Girildi")});
        // A second work order, deleted: its line in the audit log.
        QVERIFY(w->btn_yeniClick());
        // Mobile number and e-mail are typed for this work order as well, because both parameters
        // still hold and the save would be refused without them.
        setText(*w, "CEPTEL", QStringLiteral("05551112233"));
        setText(*w, "MUSTERIEMAIL", QStringLiteral("x@acme.tr"));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        messages.answers = {true};
        QVERIFY(w->btn_silClick());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QDir::setCurrent(here);
    // The e-mail address picks out the first new work order. The telephone box joins the two
    // numbers of the card, 0212 and 0532, and the address joins street, district and city, each
    // with a blank between.
    QCOMPARE(test::rowTexts(db, tr,
                            QStringLiteral("select altmusteriadi, altmusteritel, altmusteriemail, altmusteriadresi, "
                                           "gorevverenkodu, gorevverenadi, firmayetkilisi, urunadi, urunkodu, marka, "
                                           "model, serino from isprogrami where musteriemail = 'm@acme.tr'")),
             QStringList{QStringLiteral("Alt Firma|0212 0532|a@b.tr|Cad. 1 Kadıköy İSTANBUL|G1|Veren|Ali "
                                        "Bey|Kombi|U7|Vaillant|X1|SN9")});
    QVERIFY(log.open(QIODevice::ReadOnly));
    // A text that ends with a line feed splits into its line and an empty rest, so two parts mean
    // one line. The saves left none; only the deletion did.
    const QList<QByteArray> lines = log.readAll().split('\n');
    QCOMPARE(lines.size(), 2);                          // one line and the end
    // Compared as bytes, since the line is not UTF-8. Only the letters after the last İ are looked
    // for, as these are the same bytes in either encoding.
    QVERIFY(lines.first().contains("LME----ali----"));  // "İŞEMRİ SİLME", in code page 1254
    QVERIFY(lines.first().contains("----Alt Firma----"));
    QVERIFY(lines.first().endsWith("----BEKLIYOR\r"));
}

namespace {

/// The MySQL table the copy window reaches: the rows it received.
struct TableInMemory : translation::WorkOrderMysqlServer {
    // Keeps a reference to the test's own list. The window owns this object and destroys it, while
    // the rows it received have to outlive it for the checks at the end.
    explicit TableInMemory(QList<QVariantHash>& rows) : received(rows) {}
    QList<QVariantHash>& received;
    QStringList columns() override { return {QStringLiteral("KAYITNO"), QStringLiteral("CARIUNVAN")}; }
    // The three transaction steps do nothing here, so a rollback would not take back received
    // rows. Undoing a unit is tested against the real server instead.
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    void insert(const QVariantHash& values) override { received << values; }
    QList<QVariantHash> rows(const QString&) override { return received; }
    // Reports one deleted row without deleting any; this test does not delete through it.
    qint64 remove(const QVariant&) override { return 1; }
};

}  // namespace

// With parameter 20 a new work order's save opens the MySQL copy on it:
// connected from the settings file, "AKTAR" sends that work order alone,
// "Tüm Kayıtları Getir" every one of the company.
// "Ekran Parametrelerini Yükle" through the window the menu opens: the
// second time it asks first, Yes writes the 24 rows anew (No keeps them);
// a user without full rights rewrites nothing every company reads.
void TestWorkOrderWindow::seedingTheParametersAsksBeforeRewritingAndNeedsFullRights()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({}));
    // A parameter without a value is stored as null or as an empty text; coalesce makes both read
    // the same, so parameter 14 can be expected as its name and a bar.
    const auto rows = [&] {
        return test::rowTexts(db, tr,
                              QStringLiteral("select parametreadi, coalesce(parametredegeri, '') from "
                                             "formparemetreleri where formadi = 'isemri' and sirketkodu = 'SISTEM' "
                                             "order by kayitno"));
    };
    // Chooses between the two openings of one shower: round 0 with full rights, round 1 without
    // TAMYETKI. It has to be raised before the second open().
    int round = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        QAction* seed = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) seed = a;
        QVERIFY(seed);
        messages.shown.clear();
        if (round == 0) {
            seed->trigger();
            QCOMPARE(messages.shown, QStringList{QStringLiteral("Parametreler Başarıyla Yüklendi.")});
            // Spoils every value, so that it can be seen whether the rows were rewritten: after No
            // the X is still there, after Yes the defaults are back. It runs after the first
            // seeding, as before it there are no rows to change.
            Query::exec(db, tr,
                        QStringLiteral("update formparemetreleri set parametredegeri = 'X' where formadi = 'isemri'"),
                        {});
            // The first seeding found no rows and asked nothing, so this answer meets the first
            // question. No keeps the rows and brings no second success message.
            messages.answers = {false};
            seed->trigger();
            QCOMPARE(
                messages.shown,
                (QStringList{QStringLiteral("Parametreler Başarıyla Yüklendi."),
                             QStringLiteral("Ekran Parametreleri zaten Yüklü.Yeniden Yüklemek İstiyormusunuz ? ")}));
            QCOMPARE(rows().first(), QStringLiteral("01-marka|X"));
            messages.answers = {true};
            seed->trigger();
            QCOMPARE(messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
            const QStringList seeded = rows();
            // The index is again the parameter's number less one: index 10 is parameter 11, the
            // search column, and index 13 is parameter 14, whose default is empty.
            QCOMPARE(seeded.size(), 24);
            QCOMPARE(seeded.first(), QStringLiteral("01-marka|Marka"));
            QCOMPARE(seeded.at(10), QStringLiteral("11-ARAMA ALANI|Cariunvan"));
            QCOMPARE(seeded.at(13), QStringLiteral("14-Oto.İş Tanımı|"));
            QCOMPARE(seeded.last(), QStringLiteral("24-Kayıtları Sondan Getir|E"));
        } else {
            seed->trigger();
            // The refusal is the only message, so the right is checked before the question about
            // rewriting. The X written between the two openings is still there.
            QCOMPARE(messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Tam)")});
            QCOMPARE(rows().first(), QStringLiteral("01-marka|X"));
        }
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::TAMYETKI}));
    Query::exec(db, tr,
                QStringLiteral("update formparemetreleri set parametredegeri = 'X' where parametreadi = '01-marka'"),
                {});
    round = 1;
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// The save of a new work order, with parameter 20 set, hands a copy window to showTransfer. The
// test answers its connection with a table in memory and follows the rows across; at the end the
// single connection proves that a later change of the same work order opened no second copy
// window.
void TestWorkOrderWindow::aNewWorkOrderGoesOnToTheMysqlCopy()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    QStringList parameters(24);
    // Index 19 is parameter 20, which turns the copy on.
    parameters[19] = QStringLiteral("E");
    test::addWindowParameterRows(db, QStringLiteral("isemri"), QStringLiteral("SISTEM"), parameters);
    // An older work order that the first transfer must leave alone. It makes the difference
    // visible between the one row the copy window starts with and the two it lists for the whole
    // company.
    addWorkOrder(db, {{QStringLiteral("CARIUNVAN"), QStringLiteral("Eski")}});
    QFile settings(QDir(folder.path()).filePath(QStringLiteral("mysqlbilgisi.txt")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // One value on each line, in the order host, database, user, password, port. The test reads
    // back the host and the port, the first and the last.
    settings.write("localhost\nservis\nnorelsa\ngizli\n3306\n");
    settings.close();

    QList<QVariantHash> received;
    QStringList seen;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Yeni Müşteri"), {}});
        };
        w->showTransfer = [&](translation::Tfrm_mysqlisprogrami& transfer) {
            // Replaces the connection to a server and is set before connectFromSettings, which
            // calls it. It notes the settings it was given, so the file's parsing is covered
            // although nothing is dialled.
            transfer.connectServer = [&](const translation::MysqlSettings& s) {
                seen << s.host + QLatin1Char('|') + QString::number(s.port);
                return std::make_unique<TableInMemory>(received);
            };
            transfer.connectFromSettings();
            QCOMPARE(transfer.lbl_durum->text(), QStringLiteral("Bağlandı"));
            QCOMPARE(transfer.sourceRows().rowCount(), 1);
            QVERIFY(transfer.btn_aktarClick());
            QCOMPARE(messages.last(), QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı."));
            transfer.TumKayitlariGetirClick();
            QCOMPARE(transfer.sourceRows().rowCount(), 2);
            QVERIFY(transfer.btn_listeleClick());
            // One row, although two are now listed on the source side: listing all does not send
            // them. Only the press of "AKTAR" before it had copied anything.
            QCOMPARE(transfer.targetRows().rowCount(), 1);
        };
        QVERIFY(w->btn_yeniClick());
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        // A change of a saved work order does not go on to the copy.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->btn_kaydetClick());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("localhost|3306")});
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().value(QStringLiteral("CARIUNVAN")).toString(), QStringLiteral("Yeni Müşteri"));
}

namespace {

/// A database of its own on the MariaDB server the test command starts
/// (NORELSA_TEST_MYSQL "host:port"), with the table `isprogrami` in Latin-5:
/// a few work-order columns, a unique work-order number, and one column the
/// work orders lack. Dropped at the end.
struct MysqlTable {
    // The connection has a name of its own, so it stays apart from Qt's default connection and
    // from any other the program opens to the same server.
    QString host, database, connection = QStringLiteral("test-mysql");
    int port = 0;
    QString password = qEnvironmentVariable("NORELSA_TEST_PASSWORD");
    bool ready = false;

    // Leaves early, with ready still false, when the variable is missing or not of the form
    // host:port, or when the connection fails. The test checks ready first and reports that in
    // plain words.
    MysqlTable()
    {
        const QStringList server = qEnvironmentVariable("NORELSA_TEST_MYSQL").split(QLatin1Char(':'));
        if (server.size() != 2) return;
        host = server.at(0);
        port = server.at(1).toInt();
        // The process number is part of the name, so that two runs against one server at the same
        // time do not drop each other's database.
        database = QStringLiteral("norelsa_") + QString::number(QCoreApplication::applicationPid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        db.setHostName(host);
        db.setPort(port);
        db.setUserName(QStringLiteral("norelsa"));
        db.setPassword(password);
        if (!db.open()) return;
        // The steps are joined by &&, so the first that fails ends the chain and ready stays
        // false. A database left by a broken run under the same number is dropped first. The
        // character set is given to the database, and the table takes it over from there.
        ready = exec(QStringLiteral("drop database if exists %1").arg(database)) &&
                exec(QStringLiteral("create database %1 character set latin5").arg(database)) &&
                exec(QStringLiteral("create table %1.isprogrami (kayitno integer primary key, sirketkodu "
                                    "varchar(20), cariunvan varchar(100), islemtarihi datetime, toplamtutar "
                                    "decimal(15,2), sunucunotu varchar(50)) engine=InnoDB")
                         .arg(database));
    }
    // Drops the database and then the connection. QSqlDatabase wants no handle alive when a
    // connection is removed, so the one that closes it is a temporary, and the false keeps it from
    // being opened again just for that.
    ~MysqlTable()
    {
        exec(QStringLiteral("drop database if exists %1").arg(database));
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    // Writes the server's error to the test output and reports success through isActive, which is
    // true only after a statement has run. The chain in the constructor depends on this result.
    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        if (!q.exec(sql)) qWarning() << q.lastError().text();
        return q.isActive();
    }
    /// The table's rows by number: number, title and its bytes as the server keeps them, amount, server column.
    QStringList rows()
    {
        // The title is read twice, as text and as the hexadecimal bytes stored, so that a wrong
        // conversion on the way in cannot be hidden by the same one on the way out. The amount is
        // cast to text to keep its two decimals, and a null note shows as a dash.
        QSqlQuery q(QSqlDatabase::database(connection));
        q.exec(QStringLiteral(
                   "select kayitno, cariunvan, hex(cariunvan), cast(toplamtutar as char), coalesce(sunucunotu, '-') "
                   "from %1.isprogrami order by kayitno")
                   .arg(database));
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    /// The settings file the copy window reads, with `password`.
    void writeSettings(const QString& folder, const QString& withPassword) const
    {
        QFile settings(QDir(folder).filePath(QStringLiteral("mysqlbilgisi.txt")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The same five lines as the copy window expects, in the same order. The password is an
        // argument so that the test can write a wrong one later without touching the fixture's own
        // connection.
        settings.write(QStringList{host, database, QStringLiteral("norelsa"), withPassword, QString::number(port)}
                           .join(QLatin1Char('\n'))
                           .toUtf8());
    }
};

}  // namespace

// The copy window over Qt's MySQL driver and a real server: a new work order
// arrives with its Turkish title in Latin-5 and the columns both tables have;
// a second copy of it is refused and leaves nothing of that unit on the
// server; the listed row is deleted there; a wrong password fails to connect.
void TestWorkOrderWindow::theMysqlCopyReachesARealServer()
{
    MysqlTable server;
    // Without a server the test fails rather than being skipped, so a run that never reached MySQL
    // cannot be taken for a passed one.
    QVERIFY2(server.ready, "No MariaDB server: the test command starts one (scripts/mysqlserver.sh)");
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    QStringList parameters(24);
    parameters[19] = QStringLiteral("E");
    test::addWindowParameterRows(db, QStringLiteral("isemri"), QStringLiteral("SISTEM"), parameters);
    // The older work order has values the new one lacks: an amount with decimals and a fixed day.
    // An invalid time in QDateTime counts as midnight. Its key is lower, so it comes first in the
    // rows read from the server.
    const qint64 earlier = addWorkOrder(db, {{QStringLiteral("CARIUNVAN"), QStringLiteral("Eski İş")},
                                             {QStringLiteral("TOPLAMTUTAR"), 120.5},
                                             {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 1, 2), {})}});
    server.writeSettings(folder.path(), server.password);

    const QString title = QStringLiteral("Şükrü Öğüt İnşaat");
    // "Şükrü Öğüt İnşaat" in ISO 8859-9.
    const QString latin5 =
        QStringLiteral("DE FC 6B 72 FC 20 D6 F0 FC 74 20 DD 6E FE 61 61 74").remove(QLatin1Char(' '));
    // Both are set inside the copy window and read after it: the key of the new work order for the
    // expected rows, and the number of times the copy window came up.
    qint64 saved = 0;
    int shown = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickCard = [&](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>(translation::PickedCard{QStringLiteral("C1"), title, {}});
        };
        w->showTransfer = [&](translation::Tfrm_mysqlisprogrami& transfer) {
            ++shown;
            transfer.connectFromSettings();
            QCOMPARE(transfer.lbl_durum->text(), QStringLiteral("Bağlandı"));
            QVERIFY(transfer.btn_aktarClick());
            QCOMPARE(messages.last(), QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı."));
            saved = transfer.sourceRows()
                        .value(0, transfer.sourceRows().fieldIndex(QStringLiteral("KAYITNO")))
                        .toLongLong();
            // Seventeen letters give seventeen bytes, as the Latin-5 table needs. In UTF-8 the
            // eight Turkish letters would take two bytes each and the text would come to 25. The
            // dash is the server's own column, which the copy leaves empty.
            QCOMPARE(server.rows(), QStringList{QStringLiteral("%1|%2|%3|0.00|-").arg(saved).arg(title, latin5)});
            // Every work order of the company again: the saved one is there already, so none of the unit stays.
            transfer.TumKayitlariGetirClick();
            QCOMPARE(transfer.sourceRows().rowCount(), 2);
            messages.shown.clear();
            // The unit holds two work orders and one is on the server already. The refusal must
            // undo the whole unit, so one row is still counted afterwards and not the older work
            // order beside it.
            QVERIFY(!transfer.btn_aktarClick());
            // Told in Turkish, not in the server's English.
            QCOMPARE(messages.shown,
                     QStringList{QStringLiteral("MySQL tablosunda aynı numaralı bir iş emri zaten var. Aktarma geri "
                                                "alındı, sunucuya hiçbir kayıt eklenmedi.")});
            QCOMPARE(server.rows().size(), 1);
            // Without the saved one the copy goes through, by operation date.
            QVERIFY(server.exec(QStringLiteral("delete from %1.isprogrami").arg(server.database)));
            QVERIFY(transfer.btn_aktarClick());
            // In key order, with the older work order first. Its amount 120.5 arrives as 120.50 in
            // the decimal column, and its title again as one byte for each letter.
            QCOMPARE(server.rows(), (QStringList{QStringLiteral("%1|Eski İş|45736B6920DDFE|120.50|-").arg(earlier),
                                                 QStringLiteral("%1|%2|%3|0.00|-").arg(saved).arg(title, latin5)}));
            // The server's rows listed in the window, the current one deleted there.
            QVERIFY(transfer.btn_listeleClick());
            QCOMPARE(transfer.targetRows().rowCount(), 2);
            QCOMPARE(transfer.targetRows().item(1, 2)->text(), title);
            // Headed in words, its day and amount as every list shows them
            // ("ISLEMTARIHI" over "2026-01-02T00:00:00.000" and "120.50" before).
            QStringList headings;
            for (int c = 0; c < transfer.targetRows().columnCount(); ++c)
                headings << transfer.targetRows().headerData(c, Qt::Horizontal).toString();
            // Only the first five headings are compared; the last is the server's own column, for
            // which the work orders have no wording.
            QCOMPARE(headings.mid(0, 5), (QStringList{QStringLiteral("Kayıt No"), QStringLiteral("Şirket Kodu"),
                                                      QStringLiteral("Cari Ünvan"), QStringLiteral("İşlem Tarihi"),
                                                      QStringLiteral("Toplam Tutar")}));
            QCOMPARE(transfer.targetRows().item(0, 3)->text(), QStringLiteral("02.01.2026"));
            QCOMPARE(transfer.targetRows().item(0, 4)->text(), QStringLiteral("120,50"));
            // Deleting works on the current row, so it is set first. Row 0 is the older work
            // order, and what remains must start with the key of the new one.
            transfer.grd_hedef->setCurrentIndex(transfer.targetRows().index(0, 0));
            QVERIFY(transfer.btn_silClick());
            QCOMPARE(messages.last(), QStringLiteral("Kayıt Silindi"));
            QCOMPARE(server.rows().size(), 1);
            QVERIFY(server.rows().first().startsWith(QString::number(saved) + QLatin1Char('|')));
            // A wrong password: the server refuses, the status says so and nothing is copied.
            server.writeSettings(folder.path(), QStringLiteral("yanlis"));
            // Cleared so that the next check sees the connection's message alone. The file was
            // rewritten with a wrong password just before, and connectFromSettings reads it again.
            messages.shown.clear();
            transfer.connectFromSettings();
            QCOMPARE(transfer.lbl_durum->text(), QStringLiteral("Bağlantı Başarısız"));
            QCOMPARE(messages.shown,
                     QStringList{QStringLiteral("MySQL sunucusu kullanıcı adını ya da şifreyi kabul etmedi.")});
            // A failed connection also ends the use of the former one: copying answers false, and
            // the server still has its one row. That row is read over the fixture's own
            // connection, which the wrong password does not touch.
            QVERIFY(!transfer.btn_aktarClick());
            QCOMPARE(server.rows().size(), 1);
        };
        QVERIFY(w->btn_yeniClick());
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    // Counts the hook's calls, so the test fails if the copy window never came up and the checks
    // inside it never ran.
    QCOMPARE(shown, 1);
}

namespace {

QString boxText(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* b = qobject_cast<const QComboBox*>(box)) return b->currentText();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(box)) return m->toPlainText();
    return QStringLiteral("<none>");
}

// For the first editor of a column. A column shown on two pages has a second one, which the tests
// pass to the other overload themselves.
QString boxText(Tfrm_isprogrami& w, const char* column)
{
    return boxText(w.editor(QString::fromLatin1(column)));
}

}  // namespace

// "Ürün Bilgisi" and "Detay Bilgiler" through the main menu: closed while
// the window is locked; on a new work order the delivery, product and
// technician pickers and the value lists fill the boxes the save writes; a
// technician picked for a saved work order keeps its result; the product's
// serial numbers and the product's and serial's work orders follow the boxes.
void TestWorkOrderWindow::theProductAndDetailPagesPickIntoTheSavedWorkOrder()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    test::grantRights(db, QStringLiteral("serino"), shell::Rights::full());
    // The customer's boiler and another customer's; its serial numbers here and in another company.
    for (const auto& [account, code, name] : {std::tuple{"C1", "U7", "Kombi"}, std::tuple{"C2", "U8", "Klima"}})
        test::insertRow(db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKODU"), QString::fromLatin1(account)},
                         {QStringLiteral("STOKNO"), QString::fromLatin1(code)},
                         {QStringLiteral("MALZEMEADI"), QString::fromLatin1(name)},
                         {QStringLiteral("MARKA"), QStringLiteral("Vaillant")},
                         {QStringLiteral("MODEL"), QStringLiteral("X1")},
                         {QStringLiteral("BARKODKODU"), QStringLiteral("SN9")},
                         {QStringLiteral("CIKISMIKTAR"), 1}});
    // Only two of the four are right for product U7 in company 01: S-1 and S-2. S-X belongs to the
    // other company and S-8 to the other product, so each of the two conditions has a row that
    // tests it.
    for (const auto& [company, code, serial] : {std::tuple{"01", "U7", "S-1"}, std::tuple{"02", "U7", "S-X"},
                                                std::tuple{"01", "U8", "S-8"}, std::tuple{"01", "U7", "S-2"}})
        test::insertRow(db, QStringLiteral("SERINOLAR"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCSERINOLAR"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("STOKNO"), QString::fromLatin1(code)},
                         {QStringLiteral("SERINO"), QString::fromLatin1(serial)}});
    // Shares the product with the new work order but not the serial number; the next row does the
    // opposite. The two lists at the end can thus be told apart although both have two rows.
    const qint64 earlier = addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                             {QStringLiteral("URUNKODU"), QStringLiteral("U7")},
                                             {QStringLiteral("SERINO"), QStringLiteral("OLD")}});
    addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                      {QStringLiteral("URUNKODU"), QStringLiteral("U8")},
                      {QStringLiteral("SERINO"), QStringLiteral("SN9")}});
    tr.commitWrites();

    // The stock-movement picker: the customer's movements first; the boiler chosen.
    QStringList offeredAccounts;
    // The product button opens a modal picker and does not return until it is closed. This
    // repeating timer fires inside the picker's event loop; a round that finds no picker yet
    // simply waits for the next, 20 ms later.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (!picker) return;
        Dataset& rows = picker->list();
        // Notes the accounts of all rows offered before choosing one. A single C1 is expected:
        // C2's movement is not offered, and the timer has handled the picker only once.
        for (int i = 0; i < rows.rowCount(); ++i)
            offeredAccounts << rows.value(i, rows.fieldIndex(QStringLiteral("CARIKODU"))).toString();
        rows.locate(QStringLiteral("STOKNO"), QStringLiteral("U7"));
        picker->OKBtnClick();
    });
    QStringList asked;
    QStringList serials;
    bool serialsOnlyToLook = false;
    qint64 saved = 0;
    opener.setShower([&](QDialog& dialog) {
        if (auto* list = qobject_cast<stock::Tfrm_serino*>(&dialog)) {
            // Called by hand, as the dialog is noted and not shown. For the same reason the panel
            // is asked with isVisibleTo, which tells what would be visible if the dialog were;
            // isVisible would be false in any case.
            list->FormShow();
            for (int i = 0; i < list->dataset().rowCount(); ++i)
                serials << list->dataset().value(i, list->dataset().fieldIndex(QStringLiteral("SERINO"))).toString();
            serialsOnlyToLook = !list->Yeni1->isVisible() && !list->Kaydet1->isVisible() && !list->Sil1->isVisible() &&
                                !list->panel->isVisibleTo(list);
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->pages->tabText(1), QStringLiteral("Ürün Bilgisi"));
        QCOMPARE(w->pages->indexOf(w->pnl_detay), w->pages->indexOf(w->pnl_malzeme) + 1);
        QCOMPARE(w->pages->tabText(w->pages->indexOf(w->pnl_detay)), QStringLiteral("Detay Bilgiler"));
        // The pages can be opened while the window is locked, as the next two lines show, but
        // their boxes are disabled. Starting a new work order enables them.
        QVERIFY(!w->pnl_urun->isEnabled() && !w->pnl_detay->isEnabled());
        w->pages->setCurrentWidget(w->pnl_urun);
        QCOMPARE(w->pages->currentWidget(), w->pnl_urun);

        w->pickCard = [&](const QString& caption, const QString&, const QString& kind) {
            asked << caption + QLatin1Char('|') + kind;
            // The first character of the caption numbers the technician: "2.PERSONEL ARAMA" gives
            // P2 and "Usta 2", "3.PERSONEL ARAMA" gives P3 and "Usta 3". The first technician's
            // caption has no number and gets a card that is not checked.
            const QString n = caption.left(1);
            if (caption == QStringLiteral("PROGRAM YAPILACAK MÜŞTERİ ARAMA"))
                return std::optional<translation::PickedCard>({QStringLiteral("C1"), QStringLiteral("Acme"), {}});
            if (caption == QStringLiteral("TESLİM EDEN ARAMA"))
                return std::optional<translation::PickedCard>({QStringLiteral("T1"), QStringLiteral("Teslimci"), {}});
            return std::optional<translation::PickedCard>({QStringLiteral("P") + n, QStringLiteral("Usta ") + n, {}});
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->pnl_urun->isEnabled() && w->pnl_detay->isEnabled());
        w->btn_teslimeden->click();
        // The pick fills more than the code and the name: today's date is entered as delivery day
        // and the state is set to delivered.
        QCOMPARE(boxText(*w, "TESLIMEDENKODU") + QLatin1Char('|') + boxText(*w, "TESLIMEDENADI"),
                 QStringLiteral("T1|Teslimci"));
        QCOMPARE(boxText(*w, "TESLIMTARIHI"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // The progress box of both pages.
        QCOMPARE(boxText(*w, "DURUMU"), QStringLiteral("TESLİM EDİLDİ"));
        QCOMPARE(boxText(w->secondEditor(QStringLiteral("DURUMU"))), QStringLiteral("TESLİM EDİLDİ"));
        // The timer runs only around this one click, so it cannot answer another picker of the
        // test.
        answer.start();
        w->btn_urunara->click();
        answer.stop();
        QCOMPARE(offeredAccounts, QStringList{QStringLiteral("C1")});
        QCOMPARE(QStringList({boxText(*w, "URUNKODU"), boxText(*w, "URUNADI"), boxText(*w, "MARKA"),
                              boxText(*w, "MODEL"), boxText(*w, "SERINO")})
                     .join(QLatin1Char('|')),
                 QStringLiteral("U7|Kombi|Vaillant|X1|SN9"));
        w->btn_personel2->click();
        w->btn_personel3->click();
        QCOMPARE(boxText(*w, "PERSONELKODU2") + QLatin1Char('|') + boxText(*w, "PERSONELSONUC2"),
                 QStringLiteral("P2|BEKLIYOR"));
        QCOMPARE(boxText(*w, "PERSONELADI3") + QLatin1Char('|') + boxText(*w, "PERSONELSONUC3"),
                 QStringLiteral("Usta 3|BEKLIYOR"));
        // The complete list of questions, in order. The first two come from starting the new work
        // order; the second and third technician are asked for without the kind PERSONEL.
        QCOMPARE(asked,
                 (QStringList{QStringLiteral("PROGRAM YAPILACAK MÜŞTERİ ARAMA|"),
                              QStringLiteral("PERSONEL ARAMA|PERSONEL"), QStringLiteral("TESLİM EDEN ARAMA|PERSONEL"),
                              QStringLiteral("2.PERSONEL ARAMA|"), QStringLiteral("3.PERSONEL ARAMA|")}));
        // The plate offers the customer's own plates; the complaint of
        // "Ürün Bilgisi" is the one of "Genel Bilgiler", a chosen one added as a line.
        QStringList offered;
        w->pickValue = [&](const QString& column) {
            offered << column;
            return column == QLatin1String("SIKAYET") ? QStringLiteral("su akıtıyor") : QStringLiteral("34 AB 12");
        };
        QVERIFY(w->valueBoxDblClick(w->editor(QStringLiteral("PLAKASI"))));
        auto* complaint = qobject_cast<QPlainTextEdit*>(w->secondEditor(QStringLiteral("SIKAYET")));
        QVERIFY(complaint && complaint->parentWidget() == w->grp_sikayet);
        // Typed on the product page and read from the general page: the two boxes of one column
        // follow each other. The value chosen afterwards is added below and must reach both.
        complaint->setPlainText(QStringLiteral("ses yapıyor"));
        QCOMPARE(boxText(*w, "SIKAYET"), QStringLiteral("ses yapıyor"));
        QVERIFY(w->valueBoxDblClick(complaint));
        QCOMPARE(offered, (QStringList{QStringLiteral("PLAKASI|C1"), QStringLiteral("SIKAYET")}));
        qobject_cast<QPlainTextEdit*>(w->secondEditor(QStringLiteral("COZUM")))->setPlainText(QStringLiteral("conta"));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("MODULUYARISI")))->setCurrentText(QStringLiteral("E"));
        setText(*w, "OZELKOD1", QStringLiteral("K1"));
        setText(*w, "KMSI", QStringLiteral("120500"));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        // Taken from the window and used for the final query, since two other work orders are in
        // the table.
        saved = w->dataset().asInteger(QStringLiteral("KAYITNO"));
        QVERIFY(!w->pnl_urun->isEnabled() && !w->pnl_detay->isEnabled());
        // Read back from the list: what was stored shows on both pages.
        QCOMPARE(boxText(*w, "PERSONELADI2"), QStringLiteral("Usta 2"));
        QCOMPARE(boxText(*w, "SIKAYET"), QStringLiteral("ses yapıyor\nsu akıtıyor"));
        QCOMPARE(boxText(w->secondEditor(QStringLiteral("COZUM"))), QStringLiteral("conta"));
        // The notice is shown because MODULUYARISI was set to "E" before the save.
        QVERIFY(!w->lbl_uyari->isHidden());

        // A saved work order: the technician changes, his result stays.
        QVERIFY(w->btn_degistirClick());
        // A result differing from the BEKLIYOR that a pick enters on a new work order. Only so can
        // the next pick, of another technician, show that it leaves the result alone.
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("PERSONELSONUC2")))
            ->setCurrentText(QStringLiteral("TAMAMLANDI"));
        w->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>({QStringLiteral("P9"), QStringLiteral("Yeni Usta"), {}});
        };
        w->btn_personel2->click();
        QCOMPARE(boxText(*w, "PERSONELSONUC2"), QStringLiteral("TAMAMLANDI"));
        QVERIFY(w->btn_kaydetClick());

        // The product's serial numbers of this company, newest first, only to look at.
        QVERIFY(w->UrunSeriNolari1Click());
        QCOMPARE(serials, (QStringList{QStringLiteral("S-2"), QStringLiteral("S-1")}));
        QVERIFY(serialsOnlyToLook);
        // The work orders of the product, then of the serial number, as the boxes show them.
        QVERIFY(w->UrununTumIsleri1Click());
        // Product U7 is on the older work order and on the new one. The third has product U8 and
        // must be missing, though it has the same serial number as the new one.
        QCOMPARE(listedKeys(w->dataset()).size(), 2);
        QVERIFY(listedKeys(w->dataset()).contains(QString::number(earlier)));
        QVERIFY(listedKeys(w->dataset()).contains(QString::number(saved)));
        // Makes the new work order current again, because the next list takes its serial number
        // from the boxes. The older one has OLD there and would find only itself.
        w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(saved));
        QVERIFY(w->SeriNoTumIsleri1Click());
        QCOMPARE(w->dataset().rowCount(), 2);  // this one and the other customer's "SN9"
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    // Checks what was stored after both saves: technician 2 is the one picked last, P9, with the
    // result set before that pick, while technician 3 is as first chosen. The delivery day is kept
    // with the time midnight.
    QCOMPARE(test::rowTexts(db, tr,
                            QStringLiteral("select teslimedenkodu, teslimedenadi, teslimtarihi, durumu, "
                                           "urunkodu, urunadi, marka, model, serino, plakasi, kmsi, personelkodu2, "
                                           "personeladi2, personelsonuc2, personelkodu3, personelsonuc3, ozelkod1, "
                                           "moduluyarisi, sikayet, cozum from isprogrami where kayitno = :k"),
                            {{QStringLiteral("k"), saved}}),
             QStringList{QStringLiteral("T1|Teslimci|%1|TESLİM EDİLDİ|U7|Kombi|Vaillant|X1|SN9|34 AB "
                                        "12|120500|P9|Yeni Usta|TAMAMLANDI|P3|BEKLIYOR|K1|E|ses yapıyor\nsu "
                                        "akıtıyor|conta")
                             .arg(QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00.000"))});
}

// Without `EKVERIGIR` both pages send the user back to "Genel Bilgiler" and
// without `EKISLEMYAP` the product's serial numbers are refused; parameters
// 4 and 6 to 10 caption the pages' boxes; an English login takes the tab,
// delivery and group captions (the customer's and the document's groups of
// "Genel Bilgiler" too) from the language file and keeps the top-menu
// file's lines in the hidden mail box.
void TestWorkOrderWindow::theProductAndDetailPagesAskTheirRightsAndTakeTheLanguageFile()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(
        db, QStringLiteral("isemri"),
        test::rightsWithout({shell::Right::KENDIKAYDINIGOR, shell::Right::EKVERIGIR, shell::Right::EKISLEMYAP}));
    // Index and number differ by one: index 3 is parameter 4, and indexes 5 to 9 are parameters 6
    // to 10. Parameter 5 stays empty.
    QStringList parameters(24);
    parameters[3] = QStringLiteral("Cihaz Durumu");
    parameters[5] = QStringLiteral("Birim");
    parameters[6] = QStringLiteral("Program");
    parameters[7] = QStringLiteral("Kod A");
    parameters[8] = QStringLiteral("Kod B");
    parameters[9] = QStringLiteral("Sonuç Evrağı");
    test::addWindowParameterRows(db, QStringLiteral("isemri"), QStringLiteral("SISTEM"), parameters);
    session.ctx.dil = QStringLiteral("English");
    switchOnMenuParameters(db, messages, {QStringLiteral("34")});
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Diller/EN")));
    QStringList lines;
    // Each line of the language file holds its own number, so a caption such as L32 says directly
    // which line was read. A shift by one line shows at once.
    for (int n = 1; n <= 46; ++n) lines << QStringLiteral("L%1").arg(n);
    for (const auto& [file, text] : {std::pair{"Diller/EN/work.txt", lines.join(QLatin1Char('\n'))},
                                     std::pair{"Diller/EN/topmenu.txt", QStringLiteral("Save\nNew")}}) {
        QFile f(QDir(folder.path()).filePath(QString::fromLatin1(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // Gives the work order a product, so that the refusal of its serial numbers can only come from
    // the missing right and not from an empty product code.
    addWorkOrder(
        db, {{QStringLiteral("CARIKOD"), QStringLiteral("C1")}, {QStringLiteral("URUNKODU"), QStringLiteral("U7")}});

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        for (QWidget* page : {w->pnl_urun, w->pnl_detay}) {
            // Cleared before each page, so that the message found afterwards was written for this
            // page and not left from the one before.
            w->statusBar->clearMessage();
            w->pages->setCurrentWidget(page);
            QCOMPARE(w->pages->currentWidget(), w->panel);
            QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("Olmayan Yetki: evgir"));
        }
        QVERIFY(!w->UrunSeriNolari1Click());
        QCOMPARE(messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"));

        // Joins the captions of all labels that belong to the box. Two labels for one box would
        // give a text with a comma and fail, so a label added a second time is noticed.
        const auto captionOf = [w](const char* column) {
            QStringList found;
            const QWidget* box = w->editor(QString::fromLatin1(column));
            for (QLabel* label : w->findChildren<QLabel*>())
                if (label->buddy() == box) found << label->text();
            return found.join(QLatin1Char(','));
        };
        // The first six captions come from the window's parameters and the others from lines of
        // the language file. Both sources are active at once, and the parameters' texts must not
        // be replaced by the file's.
        const QList<std::pair<const char*, const char*>> captions{{"URUNDURUMU", "Cihaz Durumu"},
                                                                  {"BOLUM", "Birim"},
                                                                  {"MODULADI", "Program"},
                                                                  {"OZELKOD1", "Kod A"},
                                                                  {"OZELKOD2", "Kod B"},
                                                                  {"ISLEMSONUCUEVRAKNO", "Sonuç Evrağı"},
                                                                  {"MUSTERIIL", "L4"},
                                                                  {"KAYDIALANADI", "L24"},
                                                                  {"TESLIMTARIHI", "L32"},
                                                                  {"TESLIMEDENADI", "L33"},
                                                                  {"COZUM", "L35"},
                                                                  {"SERVISSEKLI", "L20"}};
        for (const auto& [column, caption] : captions) QCOMPARE(captionOf(column), QString::fromUtf8(caption));
        QCOMPARE(w->grp_musteri->title(), QStringLiteral("L11"));
        QCOMPARE(w->grp_evrak->title(), QStringLiteral("L12"));
        QCOMPARE(w->grp_uyari->title(), QStringLiteral("L31"));
        QCOMPARE(w->grp_cozum->title(), QStringLiteral("L35"));
        QCOMPARE(w->pages->tabText(w->pages->indexOf(w->pnl_urun)), QStringLiteral("L37"));
        QCOMPARE(w->pages->tabText(w->pages->indexOf(w->pnl_detay)), QStringLiteral("L40"));
        QCOMPARE(w->pages->tabText(w->pages->indexOf(w->pnl_plan)), QStringLiteral("L45"));
        QCOMPARE(w->memo_mail->toPlainText(), QStringLiteral("Save\nNew"));
        QVERIFY(!w->memo_mail->isVisibleTo(w));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// The pages "Ürün Bilgisi" and "Detay Bilgiler" are built when first shown:
// a save before that keeps what the work order holds on them, and once
// built they show the row moved to while they were not there.
void TestWorkOrderWindow::theProductAndDetailPagesShowTheRowTheyWereBuiltOnAndASaveKeepsThem()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), test::rightsWithout({shell::Right::KENDIKAYDINIGOR}));
    // Holds a value of every kind the two pages show: text, a day, a number, a long text, a day
    // with its time and a flag. Each would be lost or altered if a save wrote the boxes of pages
    // that do not exist yet.
    const qint64 older =
        addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                          {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                          {QStringLiteral("URUNKODU"), QStringLiteral("U7")},
                          {QStringLiteral("MONTAJTARIHI"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
                          {QStringLiteral("KMSI"), 120500},
                          {QStringLiteral("SIKAYET"), QStringLiteral("ses yapıyor")},
                          {QStringLiteral("DEGERLENDIRME"), QStringLiteral("iyi")},
                          {QStringLiteral("PERSONELADI2"), QStringLiteral("Usta 2")},
                          {QStringLiteral("RANDEVUSAATI"), QDateTime(QDate(2026, 3, 5), QTime(14, 30))},
                          {QStringLiteral("MODULUYARISI"), QStringLiteral("E")}});
    addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                      {QStringLiteral("URUNKODU"), QStringLiteral("U8")},
                      {QStringLiteral("PERSONELADI2"), QStringLiteral("Başka")}});

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        QCoreApplication::processEvents();
        QVERIFY2(!w->btn_urunara, "the product page is not built before it is shown");
        // The row is chosen while the product page is still missing. When the page is built later,
        // it has to pick up this row's values, although it was not there to follow the move.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), older));
        // A change saved on "Genel Bilgiler" only.
        QVERIFY(w->btn_degistirClick());
        setText(*w, "ISTURU", QStringLiteral("Bakım"));
        messages.answers = {true};
        QVERIFY2(w->btn_kaydetClick(), qPrintable(messages.last()));
        // Neither the move nor the save may build the page, or the next checks would no longer
        // test a save without it.
        QVERIFY(!w->btn_urunara);
        // Only isturu was typed. The other columns belong to the pages not yet built and must come
        // back exactly as they were inserted, times included.
        QCOMPARE(test::rowTexts(db, db.defaultTransaction(),
                                QStringLiteral("select isturu, urunkodu, montajtarihi, kmsi, degerlendirme, "
                                               "personeladi2, randevusaati, moduluyarisi from isprogrami "
                                               "where kayitno = :key"),
                                {{QStringLiteral("key"), older}}),
                 QStringList{
                     QStringLiteral("Bakım|U7|2026-03-04T00:00:00.000|120500|iyi|Usta 2|2026-03-05T14:30:00.000|E")});

        // Shown now: the boxes hold the saved work order, locked as it is.
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), older);
        w->pages->setCurrentWidget(w->pnl_urun);
        // Lets pending events run, so that the page is built and laid out before its button is
        // asked whether it is visible.
        QCoreApplication::processEvents();
        QVERIFY(w->btn_urunara && w->btn_urunara->isVisible());
        QVERIFY(!w->pnl_urun->isEnabled() && !w->pnl_detay->isEnabled());
        // The boxes show their own forms of the stored values: a day as 04.03.2026, a day with its
        // time as 05.03.2026 14:30. The complaint is read from the second editor, the one on the
        // product page.
        QCOMPARE(QStringList({boxText(*w, "URUNKODU"), boxText(*w, "MONTAJTARIHI"), boxText(*w, "KMSI"),
                              boxText(*w, "DEGERLENDIRME"), boxText(*w, "PERSONELADI2"), boxText(*w, "RANDEVUSAATI"),
                              boxText(*w, "MODULUYARISI"), boxText(w->secondEditor(QStringLiteral("SIKAYET")))})
                     .join(QLatin1Char('|')),
                 QStringLiteral("U7|04.03.2026|120500|iyi|Usta 2|05.03.2026 14:30|E|ses yapıyor"));
        // Moving on fills the built pages as before.
        QVERIFY(w->dataset().locate(QStringLiteral("URUNKODU"), QStringLiteral("U8")));
        // The other row has its own second technician and no assembly date. The date box must
        // therefore become empty and not keep the day of the row before.
        QCOMPARE(boxText(*w, "PERSONELADI2"), QStringLiteral("Başka"));
        QCOMPARE(boxText(*w, "MONTAJTARIHI"), QString());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// Requires at least ten of fourteen work orders to be seen whole below the record pages. It fixes
// the window at 1280 × 900, holds the upper part to 300 pixels on every record page, and checks
// that the wide analysis page takes the room and gives it back.
void TestWorkOrderWindow::theUpperPagesCrowdTheWorkOrderListToOneRow()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    for (int n = 1; n <= 14; ++n)
        addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                          {QStringLiteral("ISTURU"), QStringLiteral("Bakım %1").arg(n)}});

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        // Takes off a maximised or full-screen state, in which the size set next would not hold
        // and the heights below would depend on the screen.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 900);
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(w->dataset().rowCount(), 14);
        // Rows of the list seen whole between its heading and its bottom edge.
        const auto visibleRows = [w] {
            // A row counts only if its whole rectangle lies inside the viewport, so a row cut off
            // at the bottom edge is left out. The viewport does not include the heading.
            const QRect seen = w->grid->viewport()->rect();
            int rows = 0;
            for (int row = 0; row < w->grid->model()->rowCount(); ++row)
                if (seen.contains(w->grid->visualRect(w->grid->model()->index(row, 0)))) ++rows;
            return rows;
        };
        QCOMPARE(w->pages->currentWidget(), w->panel);
        QVERIFY2(w->grid->isVisible(), "the list is shown under the record pages");
        QCOMPARE(w->pnl_ust->height(), 300);
        QVERIFY2(visibleRows() >= 10, qPrintable(QString::number(visibleRows())));
        // Every box of the record pages stays reachable inside the 300 pixels.
        for (QWidget* page : {w->panel, w->pnl_urun, w->pnl_detay, w->pnl_cikis}) {
            w->pages->setCurrentWidget(page);
            QCoreApplication::processEvents();
            // Changing the page must not change the height, or the list below would jump. Each
            // page must also have at least the height its contents need, so that no box is
            // squeezed.
            QCOMPARE(w->pnl_ust->height(), 300);
            QVERIFY(w->grid->isVisible());
            QVERIFY(page->height() >= page->minimumSizeHint().height());
        }
        // The wide pages take the window and hide the list; going back gives it its rows again.
        w->pages->setCurrentWidget(w->pnl_analiz);
        QCoreApplication::processEvents();
        QVERIFY(!w->grid->isVisible());
        // More than 600 of the window's 900 pixels, twice the height of the record pages: the room
        // of the hidden list really goes to the page.
        QVERIFY(w->pnl_ust->height() > 600);
        w->pages->setCurrentWidget(w->panel);
        QCoreApplication::processEvents();
        QCOMPARE(w->pnl_ust->height(), 300);
        QVERIFY(visibleRows() >= 10);
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// Starts with an empty table and checks the hint shown there, then writes a work order behind the
// window's back and finds it through the search button. Last come the list tools, which do not
// exist until the menu command makes them.
void TestWorkOrderWindow::theEmptyListSaysHowToStartAndTheListCommandsAreReached()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());

    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        auto* list = qobject_cast<DataGridView*>(w->grid);
        QVERIFY(list);
        QCOMPARE(w->dataset().rowCount(), 0);
        QCOMPARE(list->emptyText(),
                 QStringLiteral("<Kayıt Yok. Yeni İş Emri için Yeni ikonuna-yazısına basarak Giriş yapabilirsiniz .>"));
        QCOMPARE(w->btn_ara->toolTip(), QStringLiteral("İş Programı Arama  Ctrl+F"));

        // A work order stored by another session is found through the search button.
        const qint64 key = addWorkOrder(db, {{QStringLiteral("CARIKOD"), QStringLiteral("C9")}});
        QStringList asked;
        // Notes each question, so that the one entry expected below shows that a click asks once.
        // The key it answers was written after the window had loaded, so the work order cannot
        // come from the list already there.
        w->pickWorkOrder = [&](const QString& column) {
            asked << column;
            return std::optional<qint64>(key);
        };
        QVERIFY(w->btn_ara->isEnabled());
        w->btn_ara->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(text(*w, "CARIKOD"), QStringLiteral("C9"));

        QVERIFY(!shell::listToolsOf(w->grid));
        w->TabloOzellikleriniAc1->trigger();
        QVERIFY(shell::listToolsOf(w->grid));
        // The command's parent is the menu it stands in. Through it the test shows that the
        // command can be reached under "TABLO" and is not merely an action without a place.
        auto* tableMenu = qobject_cast<QMenu*>(w->TabloOzellikleriniAc1->parent());
        QVERIFY(tableMenu && tableMenu->title() == QStringLiteral("TABLO"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// Enter in the quick-menu box (where the focus lands when a saved work order
// locks) ran its caption as a module key and refused it with "Bu Ekrana
// Girmeye Yetkili Değilsiniz"; only an item of the box opens a window.
void TestWorkOrderWindow::enterOnTheQuickMenuCaptionOpensNothing_data()
{
    // The cases: the caption left as it is, a text that begins like an item but is none, and an
    // item. Only the last may open a window; an empty list stands for nothing opened.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("caption") << QString() << QStringList{};
    QTest::newRow("typed text") << QStringLiteral("cariler") << QStringList{};
    QTest::newRow("an item") << QStringLiteral("cari") << QStringList{QStringLiteral("Tfrm_firma_girisi")};
}

void TestWorkOrderWindow::enterOnTheQuickMenuCaptionOpensNothing()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, opened);
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    for (const char* module : {"isemri", "cari"})
        test::grantRights(db, QString::fromLatin1(module), shell::Rights::full());

    // Collects the windows opened besides the work-order window. They are noted and not shown, so
    // the key press returns at once.
    QStringList others;
    bool reached = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            others << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            return;
        }
        reached = true;
        w->show();
        auto* box = w->findChild<QComboBox*>(QStringLiteral("cmb_hizlimenu"));
        QVERIFY(box && box->lineEdit());
        QCOMPARE(box->currentText(), QStringLiteral("Hızlı Menu"));
        // An empty text in the data row leaves the caption "Hızlı Menu" in place, which is the
        // first case; the others replace it.
        if (!typed.isEmpty()) box->setCurrentText(typed);
        box->setFocus();
        // Sent to the line edit inside the box, because that is where the keys go in an editable
        // combo box.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // Opening nothing is not enough: no refusal may be shown either. In the case of an item
        // there is none, as the user has the rights for that module.
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('|'))));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reached);
    QVERIFY2(others == opened, qPrintable(others.join(QLatin1Char('|'))));
}

// The work order's amount boxes kept a typed "100" as typed beside stored
// amounts shown "1.000,00": a typed figure takes its column's form when its
// box is left.
void TestWorkOrderWindow::aUsdMaterialIsPricedAtTheDaysRate_data()
{
    QTest::addColumn<bool>("rated");      ///< the rate table has today's USD rate
    QTest::addColumn<QString>("stored");  ///< the material lines stored: rate, price, TL unit price and total
    // 10 USD at 34.5 make 345 TL, and 20 % VAT brings the total to 414. Without a rate no line may
    // be stored at all, which the empty text of the second case stands for.
    QTest::newRow("the day's rate") << true << QStringLiteral("34.5|10|345|414");
    QTest::newRow("no rate") << false << QString();
}

// A USD stock on the material list kept the new line's rate of 1: its 10 USD
// were charged as 10 TL.
void TestWorkOrderWindow::aUsdMaterialIsPricedAtTheDaysRate()
{
    QFETCH(bool, rated);
    QFETCH(QString, stored);
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const char* code : {"C1", "P1"})
        test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
    QVariantHash stock = test::openingStock(10);
    stock.insert(QStringLiteral("satisfiyati1"), 10);
    stock.insert(QStringLiteral("kdv"), 20);
    stock.insert(QStringLiteral("parabirimi"), QStringLiteral("USD"));
    const qint64 stockKey = test::addStock(db, {QStringLiteral("USD1"), {}, kCompany, stock});
    // The rate is written for the database's own current day and only in the first case. The
    // second leaves the table without one for today.
    if (rated)
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 34.5, cast('TODAY' as "
                                   "date))"),
                    {});
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    tr.commitWrites();
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            return std::optional<translation::PickedCard>(
                kind.isEmpty() ? translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}}
                               : translation::PickedCard{QStringLiteral("P1"), QStringLiteral("Usta"), {}});
        };
        w->pickStock = [stockKey] { return std::optional<qint64>(stockKey); };
        QVERIFY(w->btn_yeniClick());
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->btn_degistirClick());
        w->pages->setCurrentWidget(w->pnl_malzeme);
        messages.answers = {true};
        messages.shown.clear();
        // The double click succeeds exactly when a rate exists. Without one it is refused with the
        // message naming the currency and the day, and the check after it makes sure that no line
        // was left behind.
        QCOMPARE(w->grd_malzemeDblClick(), rated);
        if (!rated) QCOMPARE(messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
        // An empty expected text is turned into an empty list, since no row and a row with an
        // empty text are different things here.
        QCOMPARE(test::rowTexts(
                     db, tr, QStringLiteral("select dovizkuru, tutar, birimfiyati, toplamtutar from siparishareketi")),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
        ran = true;
        w->close();
    });
    // Opened by its class name and not by the menu key the other tests use; both ways lead to the
    // same window.
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_isprogrami"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestWorkOrderWindow::aTypedFigureShowsInItsFormWhenItsBoxIsLeft_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The cases take two amount columns. 100 gets its two decimals; 1250,5 is read with a decimal
    // comma and gets a point between the thousands, 1.250,50.
    QTest::newRow("labour") << QStringLiteral("ISCILIKTUTARI") << QStringLiteral("100") << QStringLiteral("100,00");
    QTest::newRow("labour grouped") << QStringLiteral("ISCILIKTUTARI") << QStringLiteral("1250,5")
                                    << QStringLiteral("1.250,50");
    QTest::newRow("an outside purchase") << QStringLiteral("DISALIMTUTARI") << QStringLiteral("500")
                                         << QStringLiteral("500,00");
}

void TestWorkOrderWindow::aTypedFigureShowsInItsFormWhenItsBoxIsLeft()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        ran = true;
        w->show();
        // Answers nothing for the customer or the staff member. A new work order starts all the
        // same, which is all that is needed to type into its boxes.
        w->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>();
        };
        QVERIFY(w->btn_yeniClick());
        auto* box = qobject_cast<QLineEdit*>(w->editor(column));
        QVERIFY(box);
        // The box is emptied first, because keyClicks adds to the text that is there. Typed keys
        // pass the box's input checks, which setText would go round; leaving the box is then
        // reported by hand.
        box->clear();
        QTest::keyClicks(box, typed);
        emit box->editingFinished();
        QCOMPARE(box->text(), shown);
        // An answer is held ready in case the cancel asks about the typed figure. Its result is
        // not checked, as the test ends here and only has to close the window cleanly.
        messages.answers = {true};
        w->btn_iptalClick();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_workorderwindow

// The class is declared in this source file and not in a header, so the code moc makes for its
// Q_OBJECT is included below. Without that include its meta-object would be missing and the
// program would not link.
NORELSA_TEST_MAIN(tst_workorderwindow, TestWorkOrderWindow)

#include "tst_workorderwindow.moc"
