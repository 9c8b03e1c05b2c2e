// The sales side's figures as the user meets them through the program's
// opener: the document reports' totals over documents of several currencies
// and cancelled ones.

#include "dataset.h"
#include "decimal.h"
#include "deliverynotecontroller.h"
#include "invoicereportwindow.h"
#include "menudesktoppanels.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "reportwindow.h"
#include "requests/invoicerequests.h"
#include "requests/orderrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_irsaliye.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_menu.h"
#include "tfrm_siparis.h"
#include "tfrm_siparisler.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_salesfigures {

using namespace nor;

namespace {

const QString& kCompany = test::kTestCompany;

/// The program's opener over a fresh database, every window registered as the program registers it.
struct Program {
    // The members are built in the order declared, and that order matters: db needs t, tr needs
    // db, session needs db and the folder, and opener needs session and messages. They are
    // destroyed the other way round, so the opener goes before everything it was given.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program() { shell::registerProgramWindows(opener, documents); }

    // Adds a row with a key from the generator and the test company, and returns the key so that
    // lines can be linked to their document. The hash is taken by value because both fields are
    // added to it; a KAYITNO or SIRKETKODU given by the caller is replaced.
    qint64 insert(const QString& table, const QString& generator, QVariantHash values)
    {
        const qint64 key = db.genId(tr, generator);
        values.insert(QStringLiteral("KAYITNO"), key);
        values.insert(QStringLiteral("SIRKETKODU"), kCompany);
        QStringList columns, names;
        // A hash has no fixed order, but names and placeholders are gathered in the same pass and
        // so stay in step: MIKTAR in the first list stands where :MIKTAR stands in the second.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            names << QLatin1Char(':') + it.key();
        }
        Query::exec(db, tr,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                    values);
        tr.commitWrites();
        return key;
    }

    /// Runs `step` on the report window the opener shows for `item`, then closes it.
    void onReport(const QString& item, const std::function<void(shell::ReportWindow&)>& step)
    {
        // Tells a step that ran from a window that never came up: without it, a report that
        // returned at once would pass with none of its checks made.
        bool ran = false;
        // The timer is queued before the window is opened, because opening a modal window does not
        // return until it closes. The window's own event loop then fires it. A failed check inside
        // `step` leaves only `step`, so the window is still closed and the open call can return.
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(qobject_cast<shell::ReportWindow*>(QApplication::activeModalWidget()));
            auto* w = qobject_cast<shell::ReportWindow*>(QApplication::activeModalWidget());
            step(*w);
            ran = true;
            w->close();
        });
        // Blocks until the timer's function has closed the window; the checks in `step` have been
        // made by the time the outcome is compared.
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        QVERIFY2(ran, qPrintable(item));
    }
};

/// One document of a report's table: its currency, rates, state and amounts.
struct Document {
    // The texts are plain bytes: the currency is ASCII and read as Latin-1, while the status holds
    // a Turkish letter and must be read as UTF-8.
    const char* currency;
    // TL for one dollar. It is written on the TL documents too, where it must not change the
    // amount.
    double usdRate;
    const char* status;
    double total;
};

// A TL document, a USD one at 30 TL (19,95 USD = 598,50 TL) and a cancelled TL one.
const Document kDocuments[] = {
    {"TL", 30.0, "", 1045.20},
    {"USD", 30.0, "", 19.95},
    {"TL", 30.0, "İPTAL", 500.00},
};

}  // namespace

// Each test, and each data row, builds its own Program and so begins with a fresh database. The
// tests go through the opener or the menu as a user does. Where a window is modal, a timer queued
// beforehand plays the user; where the opener's shower is replaced, the given function takes the
// place of showing the window.
class TestSalesFigures : public QObject {
    Q_OBJECT
private slots:
    void reportTotals_areInTlAndLeaveCancelledDocumentsOut_data();
    void reportTotals_areInTlAndLeaveCancelledDocumentsOut();
    void cashBankAndChequeTotals_areInTl_data();
    void cashBankAndChequeTotals_areInTl();
    void ratesTypedByHandReachTheMenuPanelAtOnce();
    void salesPanel_showsTheInvoiceJustSavedWhicheverRoadOpenedItsWindow_data();
    void salesPanel_showsTheInvoiceJustSavedWhicheverRoadOpenedItsWindow();
    void ratesTypedByHandClearTheStartsRateWarning();
    void noteTakesTheDaysRatesAndKeepsTheOrdersNumber();
    void documentLinesShowQuantitiesAsQuantities_data();
    void documentLinesShowQuantitiesAsQuantities();
};

void TestSalesFigures::reportTotals_areInTlAndLeaveCancelledDocumentsOut_data()
{
    QTest::addColumn<QString>("item");    ///< the main menu's item
    QTest::addColumn<QString>("module");  ///< its rights key
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("generator");
    QTest::addColumn<QString>("status");  ///< the document's state column
    QTest::addColumn<QString>("box");     ///< the total box of the documents' totals
    // An invoice's amounts are in its currency, valued in TL at its rate; an
    // order's and a delivery note's are TL whatever their account's currency.
    QTest::addColumn<QString>("total");  ///< the TL total without the cancelled document
    QTest::addColumn<QString>("note");   ///< what the totals line says of them
    // 1.045,20 TL and 19,95 USD at 30 TL, which is 598,50 TL, make 1.643,70. Adding the figures
    // unconverted would give 1.065,15, and counting the cancelled 500,00 would give 2.143,70.
    QTest::newRow("invoices") << "Raporlar/Fatura/Fatura"
                              << "fatura rapor"
                              << "FATURA"
                              << "AUTOINCFATURA"
                              << "FATURADURUMU"
                              << "edt_toplamtutar1"
                              << "1.643,70"
                              << "TL karşılığı";
    QTest::newRow("invoice lines") << "Raporlar/Fatura/Fatura Hareket"
                                   << "fatura hareket raporu"
                                   << "FATURAHAREKETI"
                                   << "AUTOINCFATURAHAREKETI"
                                   << "FATURADURUMU"
                                   << "edt_toplamtutar"
                                   << "1.643,70"
                                   << "TL karşılığı";
    // The same documents, but these amounts are already TL: 1.045,20 and 19,95 are added as they
    // stand to 1.065,15. Converting the second one here would be the error.
    QTest::newRow("orders") << "Raporlar/Sipariş/Sipariş"
                            << "siparis rapor"
                            << "SIPARIS"
                            << "AUTOINCSIPARIS"
                            << "SIPARISDURUMU"
                            << "toplamtutar1"
                            << "1.065,15"
                            << "TL'dir";
    QTest::newRow("delivery notes") << "Raporlar/İrsaliye/İrsaliye"
                                    << "irsaliye rapor"
                                    << "IRSALIYE"
                                    << "AUTOINCIRSALIYE"
                                    << "IRSALIYEDURUMU"
                                    << "toplamtutar1"
                                    << "1.065,15"
                                    << "TL'dir";
}

void TestSalesFigures::reportTotals_areInTlAndLeaveCancelledDocumentsOut()
{
    // "Fatura Raporu" added 19,95 USD to 1.045,20 TL as 1.065,15 and counted
    // the cancelled invoice; the line report headed a USD invoice's lines "TL".
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QString, table);
    QFETCH(QString, generator);
    QFETCH(QString, status);
    QFETCH(QString, box);
    QFETCH(QString, total);
    QFETCH(QString, note);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    // The line report needs two rows for each document, an invoice and its line, and reads the
    // currency under another column name; this flag selects both differences.
    const bool lines = table == QLatin1String("FATURAHAREKETI");
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (const Document& d : kDocuments) {
        // The name of the state column comes from the data row, since each table has its own. No
        // document is in EURO, so the EURO rate of 33 must leave every total untouched.
        QVariantHash header{{QStringLiteral("DOVIZPARABIRIMI"), QString::fromLatin1(d.currency)},
                            {QStringLiteral("USDKURU"), d.usdRate},
                            {QStringLiteral("EUROKURU"), 33.0},
                            {QStringLiteral("GENELTOPLAM"), d.total},
                            {QStringLiteral("KDVTUTARI"), d.total / 6},
                            {status, QString::fromUtf8(d.status)}};
        if (table == QLatin1String("FATURA")) {
            header.insert(QStringLiteral("FATURATARIHI"), today);
            header.insert(QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI"));
        }
        // For the other reports the document itself is the listed row, and nothing has to be
        // linked to it.
        if (!lines) {
            p.insert(table, generator, header);
            continue;
        }
        header.insert(QStringLiteral("FATURATARIHI"), today);
        // The invoice carries the currency, the rates and the state. The line gets none of these,
        // and its own PARABIRIMI is TL, so the USD and İPTAL expected in the list below can only
        // come from the invoice it is linked to.
        const qint64 invoice = p.insert(QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"), header);
        // The line's price is in TL whatever the invoice's currency; its amounts are in the invoice's.
        p.insert(table, generator,
                 {{QStringLiteral("FATURAKAYITNO"), invoice},
                  {QStringLiteral("FATURATARIHI"), today},
                  {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                  {QStringLiteral("MIKTAR"), 1.0},
                  {QStringLiteral("TOPLAMTUTAR"), d.total},
                  {QStringLiteral("KDVTUTARI"), d.total / 6}});
    }
    p.onReport(item, [&](shell::ReportWindow& w) {
        QVERIFY(w.listele());
        // Every document is listed, the cancelled one with its state; the totals are in TL without it.
        QCOMPARE(w.lbl_kayit->text().trimmed(), QStringLiteral("3"));
        QCOMPARE(w.totalBoxes.value(box)->text(), total);
        auto* totalsLine = w.findChild<QLabel*>(QStringLiteral("lbl_toplamlar"));
        QVERIFY(totalsLine);
        QVERIFY2(totalsLine->text().contains(note), qPrintable(totalsLine->text()));
        Dataset& rows = w.listDataset();
        // Loads the rows to the end before they are counted, so that the loop below sees every one
        // of them.
        rows.fetchAll();
        QStringList currencies, states;
        // In the line report the line's own currency would read TL throughout; the column to look
        // at is the one with the invoice's currency.
        const QString currencyColumn = lines ? QStringLiteral("FATURAPARABIRIMI") : QStringLiteral("DOVIZPARABIRIMI");
        for (int r = 0; r < rows.rowCount(); ++r) {
            currencies << rows.value(r, rows.fieldIndex(currencyColumn)).toString().trimmed();
            states << rows.value(r, rows.fieldIndex(status)).toString().trimmed();
        }
        // The order of the list is not under test, so both lists are sorted before they are
        // compared. The empty states come first, ahead of İPTAL.
        currencies.sort();
        states.sort();
        QCOMPARE(currencies, (QStringList{"TL", "TL", "USD"}));
        QCOMPARE(states, (QStringList{"", "", "İPTAL"}));
        // The grid shows the currency and the state beside the amounts.
        QStringList headings;
        // The dataset may hold a field that the grid does not show, so the window's column
        // definitions are searched as well: one heading for the currency and one for the state
        // make two.
        for (const shell::PickerColumn& c : w.definition().columns)
            if (c.field == currencyColumn || c.field == status) headings << c.caption;
        QCOMPARE(headings.size(), 2);
        // The sales chart's bar of the month: the same TL total.
        if (auto* invoices = qobject_cast<invoicing::InvoiceReportWindow*>(&w); invoices && !lines) {
            QVERIFY(invoices->showCharts());
            Dataset& bars = *invoices->chartRows(0);
            bars.fetchAll();
            // All documents are dated today, so they fall in a single month and give a single bar.
            QCOMPARE(bars.rowCount(), 1);
            // Compared in whole kuruş, 1.643,70 TL being 164370, so that the rounding of a double
            // cannot decide the result.
            QCOMPARE(toKurus(bars.value(0, bars.fieldIndex(QStringLiteral("TGENEL"))).toDouble()), qint64(164370));
            // Two documents and not three: the cancelled invoice is left out of the count as well
            // as out of the sum.
            QCOMPARE(bars.value(0, bars.fieldIndex(QStringLiteral("ADET"))).toInt(), 2);
        }
    });
}

// The three tables differ in the column that tells the kind and in the one that holds the amount.
// Each row names both, with the one kind its total box adds up, so the test can fill the tables
// with the same code.
void TestSalesFigures::cashBankAndChequeTotals_areInTl_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("generator");
    QTest::addColumn<QString>("kindColumn");
    QTest::addColumn<QString>("kind");  ///< the rows' kind the total box sums
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("box");
    QTest::newRow("cash") << "Raporlar/Kasa"
                          << "kasa raporu"
                          << "KASA"
                          << "AUTOINCKASA"
                          << "ISLEMTURU"
                          << "Gelir"
                          << "TUTAR"
                          << "edt_toplamgelir";
    QTest::newRow("bank") << "Raporlar/Banka"
                          << "banka raporu"
                          << "BANKA"
                          << "AUTOINCBANKA"
                          << "ISLEMTURU"
                          << "Giriş"
                          << "TUTAR"
                          << "edt_toplamgelir";
    QTest::newRow("cheques") << "Raporlar/Cek"
                             << "cek rapor"
                             << "CEKLER"
                             << "AUTOINCCEKLER"
                             << "CEKTURU"
                             << "MÜŞTERİ"
                             << "VADELITUTAR"
                             << "edt_toplamgiris";
}

// Two rows remain after the cancelled one is skipped: 1.045,20 TL and 19,95 USD at the row's own
// rate of 30, which is 598,50 TL. Each box must therefore show 1.643,70.
void TestSalesFigures::cashBankAndChequeTotals_areInTl()
{
    // A USD receipt was added to the TL ones as it stood.
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QString, table);
    QFETCH(QString, generator);
    QFETCH(QString, kindColumn);
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    QFETCH(QString, box);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    for (const Document& d : kDocuments) {
        if (QString::fromUtf8(d.status) == QStringLiteral("İPTAL"))
            continue;  // cash, bank and cheques know no cancelled row
        p.insert(table, generator,
                 {{kindColumn, kind},
                  {amount, d.total},
                  {QStringLiteral("PARABIRIMI"), QString::fromLatin1(d.currency)},
                  {QStringLiteral("USDKURU"), d.usdRate},
                  {QStringLiteral("EUROKURU"), 33.0}});
    }
    p.onReport(item, [&](shell::ReportWindow& w) {
        QVERIFY(w.listele());
        // The box is looked up by its object name among the window's line edits, so a renamed box
        // fails on the next line instead of being read through a null pointer.
        auto* total = w.findChild<QLineEdit*>(box);
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("1.643,70"));
        auto* note = w.findChild<QLabel*>(QStringLiteral("lbl_toplamlar"));
        // The pointer is tested first, so a missing label is a failed check and not a crash.
        QVERIFY(note && note->text().contains(QStringLiteral("TL karşılığı")));
    });
}

void TestSalesFigures::ratesTypedByHandReachTheMenuPanelAtOnce()
{
    // The panel showed a typed rate only after a restart, and the buying rate
    // where the documents take the selling one.
    Program p;
    test::grantRights(p.db, QStringLiteral("kurlar"), shell::Rights::full());
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    auto* panel = menu.findChild<QGroupBox*>(QStringLiteral("grp_kurlar"));
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Günün Satış Kurları"));
    // A fresh database holds no rate of the day, and the panel shows a dash for it. The check
    // makes sure the 38,40 expected later comes from the typing.
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("-"));
    bool typed = false;
    // Queued before the command, because "Kurlar" opens a modal window and the command returns
    // only when that window has closed.
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<ledger::Tfrm_kurtakibi*>(QApplication::activeModalWidget()));
        auto* w = qobject_cast<ledger::Tfrm_kurtakibi*>(QApplication::activeModalWidget());
        QVERIFY(w->btn_yeniClick());
        w->cmb_birim->setEditText(QStringLiteral("USD"));
        // The buying and selling rates differ on purpose: 38,10 on the panel afterwards would mean
        // that it took the buying one.
        w->edt_alis->setText(QStringLiteral("38,1"));
        w->edt_satis->setText(QStringLiteral("38,4"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        // Set only after the save has succeeded. A failed check above leaves just this function,
        // and the test outside learns of it through this flag.
        typed = true;
        w->close();
    });
    menu.runCommand(QStringLiteral("Kurlar"));
    QVERIFY(typed);
    // The panel is read straight after the command returns, with no new menu and no restart
    // between. The typed 38,4 is shown with two decimals.
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("38,40"));
    // Only USD was typed, so the other currency must keep its dash.
    QCOMPARE(menu.lbl_euro->text(), QStringLiteral("-"));
}

// The two rows differ only in how the invoice window is opened; the sales saved and the figures
// expected are the same.
void TestSalesFigures::salesPanel_showsTheInvoiceJustSavedWhicheverRoadOpenedItsWindow_data()
{
    QTest::addColumn<bool>("quickMenu");
    QTest::newRow("menu button \"Fatura\"") << false;
    QTest::newRow("\"Hızlı Menu\" fatura") << true;
}

void TestSalesFigures::salesPanel_showsTheInvoiceJustSavedWhicheverRoadOpenedItsWindow()
{
    // The invoice window opened from "Hızlı Menu" came back to a panel still
    // showing the sales from before the invoices it saved.
    QFETCH(bool, quickMenu);
    Program p;
    for (const char* module : {"fatura", "fatura rapor"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    // Fills the panel while there are no invoices yet. The 0,00 checked next is the stale figure
    // that must be gone once the window has closed.
    menu.FormShow();
    QCOMPARE(menu.pnl_masaustu->Label13->text(), QStringLiteral("0,00"));
    bool shown = false;
    // The opener hands the window to this function in place of showing it, so no dialog waits for
    // input. The rows are put into the database while the opener believes the window is open,
    // which is when a user would save them.
    p.opener.setShower([&](QDialog& w) {
        // Both roads must lead to the same window; the class name includes its namespaces.
        QCOMPARE(w.metaObject()->className(), "nor::invoicing::Tfrm_fatura");
        // What the window's save leaves behind: a saved sales invoice of today, in TL and in USD.
        for (const auto& [currency, total] : {std::pair{"TL", 374.3}, std::pair{"USD", 8.8}})
            p.insert(QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"),
                     {{QStringLiteral("FATURANO"), QString::fromLatin1(currency)},
                      {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                      {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                      {QStringLiteral("FATURATARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                      {QStringLiteral("DOVIZPARABIRIMI"), QString::fromLatin1(currency)},
                      {QStringLiteral("GENELTOPLAM"), total}});
        shown = true;
    });
    if (quickMenu) {
        const int item = menu.cmb_hizlimenu->findText(QStringLiteral("fatura"));
        QVERIFY(item >= 0);
        // Setting the current item from code does not send `activated`, which Qt keeps for a
        // choice made by the user, so the signal is sent by hand with the index just found.
        emit menu.cmb_hizlimenu->activated(item);
    } else {
        auto* button = menu.findChild<QAbstractButton*>(QStringLiteral("cxButton1"));
        // Clicking a disabled button does nothing, so its state is checked first; otherwise the
        // failure would show up only later, as a window that was not opened.
        QVERIFY(button && button->isEnabled());
        button->click();
    }
    // Without this, a refused opening would look like a panel that was not refreshed. The messages
    // recorded on the way are printed as the reason.
    QVERIFY2(shown, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    // Both figures cover today, and there are no other sales, so they are equal. The currencies
    // stand side by side: 374,30 TL and 8,80 USD, not one sum.
    QCOMPARE(menu.pnl_masaustu->Label13->text(), QStringLiteral("374,30 TL; 8,80 USD"));
    QCOMPARE(menu.pnl_masaustu->Label14->text(), QStringLiteral("374,30 TL; 8,80 USD"));
}

void TestSalesFigures::ratesTypedByHandClearTheStartsRateWarning()
{
    // "Günlük kurlar alınamadı" stayed red in the status bar after the day's
    // rates were typed in "Kurlar" and shown in the panel beside it.
    Program p;
    test::grantRights(p.db, QStringLiteral("kurlar"), shell::Rights::full());
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    // As a start without a network leaves it.
    const QString warning = QStringLiteral("Günlük kurlar alınamadı: Sunucuya bağlanılamadı: 127.0.0.1");
    // Put in place directly, so that the test needs no network. The warning must outlive the first
    // currency and go with the second.
    menu.lbl_kurdurumu->setText(warning);
    // One visit to the rates window for one currency, from the new record to closing it. Buying
    // and selling get the same rate, as only the presence of a rate matters here.
    const auto type = [&](const QString& currency, const QString& rate) {
        bool typed = false;
        // The function refers to `typed` and to the arguments of this call. They are still alive
        // when it runs, because the command below does not return before the window is closed.
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(qobject_cast<ledger::Tfrm_kurtakibi*>(QApplication::activeModalWidget()));
            auto* w = qobject_cast<ledger::Tfrm_kurtakibi*>(QApplication::activeModalWidget());
            QVERIFY(w->btn_yeniClick());
            w->cmb_birim->setEditText(currency);
            w->edt_alis->setText(rate);
            w->edt_satis->setText(rate);
            QVERIFY2(w->btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
            typed = true;
            w->close();
        });
        menu.runCommand(QStringLiteral("Kurlar"));
        QVERIFY(typed);
    };
    type(QStringLiteral("USD"), QStringLiteral("42,5"));
    // The EURO rate of the day is still missing: the word stands.
    QCOMPARE(menu.lbl_kurdurumu->text(), warning);
    // With the second currency both rates of the day are there. The order counts: the check
    // between the two calls shows that one rate is not enough to clear the warning.
    type(QStringLiteral("EURO"), QStringLiteral("49"));
    QCOMPARE(menu.lbl_euro->text(), QStringLiteral("49,00"));
    // The text must be empty, not merely different: nothing takes the place of the warning.
    QCOMPARE(menu.lbl_kurdurumu->text(), QString());
}

void TestSalesFigures::noteTakesTheDaysRatesAndKeepsTheOrdersNumber()
{
    // Without the rate-warning parameter the note priced at 1 TL a dollar,
    // and so did "Siparişler" opened from it and the invoice made from it;
    // lines taken from an order left its number behind.
    Program p;
    for (const char* module : {"irsaliye", "siparis"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // The only account, and the one the account search is expected to hand back when it is
    // accepted without a choice.
    test::addAccount(p.db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, test::noBalance()});
    // The buying rate is stored half a lira below the selling one, 32,0 against 32,5 and 34,5
    // against 35,0. The note is expected to carry the higher figures, so taking the wrong column
    // would show.
    for (const auto& [currency, rate] : {std::pair{"USD", 32.5}, std::pair{"EURO", 35.0}})
        Query::exec(p.db, p.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, "
                                   "alistutari, satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), "
                                   "'MERKEZ BANKASI', :b, 'NORMAL', :r - 0.5, :r, :t)"),
                    {{QStringLiteral("b"), QString::fromLatin1(currency)},
                     {QStringLiteral("r"), rate},
                     {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    p.tr.commitWrites();
    bool walked = false;
    // The windows open one inside the other, and each is served by a timer queued just before the
    // call that opens it. This outer one handles the note; the two inside it handle the account
    // search and "Siparişler".
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<orders::Tfrm_irsaliye*>(QApplication::activeModalWidget()));
        auto* note = qobject_cast<orders::Tfrm_irsaliye*>(QApplication::activeModalWidget());
        // A new note asks for its account at once, in a modal search. Had the timer not been
        // queued first, btn_yeniClick would wait there for a user.
        QTimer::singleShot(0, qApp, [] {
            QTRY_VERIFY(qobject_cast<accounts::Tfrm_firmaadi_ara*>(QApplication::activeModalWidget()));
            qobject_cast<accounts::Tfrm_firmaadi_ara*>(QApplication::activeModalWidget())->accept();
        });
        QVERIFY(note->btn_yeniClick());
        QCOMPARE(note->controller().header().CARIKOD, QStringLiteral("C1"));
        // Read from the note's header right after it is made, before any line is added: the rates
        // belong to the new note and do not depend on a line in a foreign currency.
        QCOMPARE(note->controller().header().USDKURU, 32.5);
        QCOMPARE(note->controller().header().EUROKURU, 35.0);
        // "Siparişler" opens at the note's rates.
        QString dollar, euro;
        // Copies the two rates into locals and rejects the window, so nothing is picked from it.
        // The texts are compared only after the call has returned.
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(qobject_cast<orders::Tfrm_siparisler*>(QApplication::activeModalWidget()));
            auto* orders = qobject_cast<orders::Tfrm_siparisler*>(QApplication::activeModalWidget());
            dollar = orders->edt_dolar->text();
            euro = orders->edt_euro->text();
            orders->reject();
        });
        note->Siparisler1Click();
        // These boxes show the rate without padding: 32,5 and 35, not 32,50 and 35,00.
        QCOMPARE(dollar, QStringLiteral("32,5"));
        QCOMPARE(euro, QStringLiteral("35"));
        // A delivered order line, as "Siparişler" hands it over.
        stock::PickedStock line;
        // A line in USD with an order number but without a rate of its own. The number must reach
        // both the line and the header, and the rate must be supplied by the note.
        line.STOKKODU = QStringLiteral("S1");
        line.MIKTAR = 2;
        line.TUTAR = 10;
        line.PARABIRIMI = QStringLiteral("USD");
        line.keepPrices = true;
        line.SIPARISNO = QStringLiteral("SP-7");
        note->addLines({line});
        QCOMPARE(note->controller().header().SIPARISNO, QStringLiteral("SP-7"));
        QCOMPARE(note->controller().note().lines.size(), 1);
        QCOMPARE(note->controller().note().lines[0].SIPARISNO, QStringLiteral("SP-7"));
        // The line was handed over without a rate, so 32.5 can only have come from the rates the
        // note took for the day. At 1 the two dollar lines would be priced as lira.
        QCOMPARE(note->controller().note().lines[0].DOVIZKURU, 32.5);
        walked = true;
        // Replies laid in before the note is closed, so that a question about the unsaved note
        // does not wait for a user.
        p.messages.answers = {false, false, false};
        note->close();
        // A close may be turned down and leave the window up. Hiding a dialog also ends its modal
        // loop, so the opener's call below returns either way.
        if (note->isVisible()) note->hide();
    });
    // Returns only after the note is gone. `walked` then shows that the steps above were reached
    // to the end and did not stop at a failed check.
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// `link` is the column in which a line holds the key of its document. The generators are not
// listed, since each is named AUTOINC followed by its table.
void TestSalesFigures::documentLinesShowQuantitiesAsQuantities_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("link");
    QTest::newRow("invoice") << QStringLiteral("Tfrm_fatura") << QStringLiteral("FATURA")
                             << QStringLiteral("FATURAHAREKETI") << QStringLiteral("FATURAKAYITNO");
    QTest::newRow("delivery note") << QStringLiteral("Tfrm_irsaliye") << QStringLiteral("IRSALIYE")
                                   << QStringLiteral("IRSALIYEHAREKETI") << QStringLiteral("IRSALIYEKAYITNO");
    QTest::newRow("order") << QStringLiteral("Tfrm_siparis") << QStringLiteral("SIPARIS")
                           << QStringLiteral("SIPARISHAREKETI") << QStringLiteral("SIPARISKAYITNO");
}

void TestSalesFigures::documentLinesShowQuantitiesAsQuantities()
{
    // The invoice's lines read "20,2" and "1" where the delivery note's read
    // "2,00": a quantity shows as every list shows quantities.
    QFETCH(QString, window);
    QFETCH(QString, header);
    QFETCH(QString, lines);
    QFETCH(QString, link);
    Program p;
    for (const char* module : {"fatura", "irsaliye", "siparis"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const qint64 key =
        p.insert(header, QStringLiteral("AUTOINC") + header, {{QStringLiteral("CARIKOD"), QStringLiteral("C1")}});
    // Each value tests one part of the format: 20.2 must be filled up to 20,20, the whole number 1
    // must read 1,00, and 1250.125 must keep its third decimal and get the point for thousands,
    // 1.250,125.
    const QList<double> quantities{20.2, 1.0, 1250.125};
    for (const double quantity : quantities)
        p.insert(lines, QStringLiteral("AUTOINC") + lines,
                 {{link, key},
                  {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                  {QStringLiteral("MIKTAR"), quantity},
                  {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    QStringList shown;
    // Runs in place of showing the window modally. It does by hand what a shown window goes
    // through, reads the grid and hides the window again, so the open call below returns with
    // `shown` filled.
    p.opener.setShower([&](QDialog& w) {
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        // The order window opens empty: "Sipariş Arama" (Ctrl+F) picks the order.
        if (auto* order = qobject_cast<orders::Tfrm_siparis*>(&w)) {
            // The window's links are copied, one of them is replaced and the set is given back, so
            // the others stay as the program registered them. The replacement answers with the
            // order's key at once, and no search window opens.
            orders::OrderWindowLinks links = order->links();
            links.pickOrder = [key](const QString&) { return std::optional<qint64>(key); };
            order->setLinks(links);
            QVERIFY2(order->SiparisArama1Click(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        }
        // Shown without a modal loop; the events are then worked off once, so that whatever the
        // showing has queued is done before the grid is read.
        w.show();
        QApplication::processEvents();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("cxGrid1"));
        QVERIFY(grid);
        // The column is found by its heading, since its position may differ between the three
        // windows. A column without a heading item is passed over, and -1 remains if none is
        // called "Miktar".
        int column = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == QStringLiteral("Miktar"))
                column = c;
        QVERIFY(column >= 0);
        // Rows without an item or without text in this column are skipped, so a blank row in the
        // grid does not count as a quantity.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column) && !grid->item(r, column)->text().isEmpty())
                shown << grid->item(r, column)->text();
        p.messages.answers = {false, false, false};
        w.hide();
    });
    // The window's name is enough for the order, which picks its document in the function above.
    // The invoice and the delivery note need the key in their request, so for these two the
    // request is replaced by their own kind.
    shell::WindowRequest request = shell::WindowRequest::to(window);
    if (window == QStringLiteral("Tfrm_fatura")) {
        invoicing::InvoiceWindowRequest invoice;
        invoice.invoice = key;
        request = invoice;
    } else if (window == QStringLiteral("Tfrm_irsaliye")) {
        request = orders::DeliveryNoteWindowRequest{key};
    }
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    // The list is compared unsorted: the quantities must appear in the order in which the lines
    // were added, and no other row may show one.
    QCOMPARE(shown, (QStringList{QStringLiteral("20,20"), QStringLiteral("1,00"), QStringLiteral("1.250,125")}));
}

}  // namespace tst_salesfigures

NORELSA_TEST_MAIN(tst_salesfigures, TestSalesFigures)

#include "tst_salesfigures.moc"
