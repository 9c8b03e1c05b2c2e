// The invoice window over a real Firebird database: the controller that
// holds the window's state (parameters, lines and totals, the commands)
// and the window itself driven as a user drives it, offscreen.

#include "database.h"
#include "frameparameters.h"
#include "invoicelifecycle.h"
#include "invoiceparameters.h"
#include "invoicevocabulary.h"
#include "invoicewindowcontroller.h"
#include "invoicewindowparameters.h"
#include "invoicewindows.h"
#include "messages.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "transaction.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace tst_invoicewindow {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The controllers built in these tests get kToday as their day. Tfrm_fatura is not handed a day,
// so a test that needs rates in the window enters them for the current date.
const QString kCompany = QStringLiteral("01");
const QDate kToday(2026, 3, 14);

// Returns a fresh context each time, which lets a test change its copy, for instance the login's
// dollar rate.
shell::LoginContext login()
{
    return test::login(QStringLiteral("ali"));
}

/// A fresh database with a customer card, stock cards and the user's rights.
struct Books {
    // The order of declaration is the order of initialisation: tr needs db, and db needs t.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    Books()
    {
        // The amounts in the tests rest on these cards: S1 at 110 and S2 at 50, both with 18 %
        // VAT. S1 alone comes to 129.80, S2 alone to 59.00, both together to 188.80.
        addAccount(QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."));
        addStock(QStringLiteral("S1"), 110, 18);
        addStock(QStringLiteral("S2"), 50, 18);
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari")}) grant(module);
    }

    void addAccount(const QString& code, const QString& title)
    {
        QVariantHash columns{{QStringLiteral("adres"), QStringLiteral("Adres")},
                             {QStringLiteral("v_dairesi"), QStringLiteral("Merkez")},
                             {QStringLiteral("v_no"), QStringLiteral("123")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        columns.insert(test::noBalance());
        test::addAccount(db, {code, title, kCompany, columns});
    }

    void addStock(const QString& code, double price, double vat)
    {
        // The same price goes in as sales and as purchase price, so a line is priced alike on
        // either kind of invoice.
        QVariantHash columns{{QStringLiteral("kdv"), vat},
                             {QStringLiteral("satisfiyati1"), price},
                             {QStringLiteral("alisfiyati1"), price}};
        columns.insert(test::openingStock(100));
        // The name is left empty here, and the tests read the card back as Malzeme followed by its
        // code.
        test::addStock(db, {code, {}, kCompany, columns});
    }

    void grant(const QString& module) { test::grantRights(db, module, shell::Rights::full()); }

    // Counts rows by a condition given as SQL text, with its values named in params. Tables are
    // counted directly so that a test does not rely on what the controller says of itself.
    qint64 count(const QString& table, const QString& condition, const QVariantHash& params)
    {
        return Query::scalar(db, tr,
                             QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + condition,
                             params)
            .toLongLong();
    }

    // The customer ledger rows of one invoice. A saved invoice has one, a cancelled one none.
    qint64 ledgerRows(qint64 key)
    {
        return count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'FTR'"),
                     {{QStringLiteral("k"), key}});
    }

    // The stock movements of one invoice, one for each line. The key is bound as text here, unlike
    // in ledgerRows().
    qint64 stockRows(qint64 key)
    {
        return count(QStringLiteral("stokhareketi"), QStringLiteral("stokhareketkodu = :k and islemcinsi = 'FATURA'"),
                     {{QStringLiteral("k"), QString::number(key)}});
    }

    void seedParameters(RecordedMessages& messages, const QStringList& changes = {})
    {
        // A failure inside a helper returns from the helper alone. The test is marked as failed
        // but runs on. Changes are written as position=value, such as 41=2.
        QVERIFY(test::seedInvoiceParameters(db, messages, changes));
    }

    /// The rate table's selling rate of a currency on a day.
    void addRate(const QString& currency, double rate, const QDate& day)
    {
        // The row carries a time of 9:30, so a lookup for a day has to find it by the day and not
        // by an exact midnight value.
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("b"), currency},
                     {QStringLiteral("r"), rate},
                     {QStringLiteral("t"), QDateTime(day, QTime(9, 30))}});
        tr.commitWrites();
    }
};

/// A controller with full rights and the seeded parameters (changed by `changes`).
struct Screen {
    // Holds a reference, so the Books must be declared before the Screen in a test and outlive it.
    Books& books;
    // Declared ahead of the controller, whose constructor is given it.
    RecordedMessages messages;
    InvoiceWindowController ctl;

    explicit Screen(Books& b, const QStringList& changes = {}) : books(b), ctl(b.db, messages, login(), kToday)
    {
        // Rights and parameters are handed over directly. These tests can therefore skip
        // FormShow() and need no seeded parameter table.
        ctl.setRights(shell::Rights::full());
        ctl.setParameters(test::invoiceParameters(changes));
    }
};

// The address, tax office and number are derived from the code, so a test can see in the header
// whose values it holds: No C1 can only have come from the choice of C1.
AccountChoice choice(const QString& code, const QString& title)
{
    return AccountChoice{code, title, QStringLiteral("Adres ") + code, QStringLiteral("Daire ") + code,
                         QStringLiteral("No ") + code};
}

}  // namespace

// Tests with a Screen drive the controller by itself; those with a Tfrm_fatura fill its boxes and
// grid cells and call its slots. RecordedMessages stands in for the user: shown collects each
// text, answers holds the replies to come, and with no reply queued a question counts as answered
// Yes. What was stored is then counted in the database through Books.
class TestInvoiceWindow : public QObject {
    Q_OBJECT
private slots:
    void parameterTableSeedsOneRowPerPosition();
    void headerTotals_data();
    void headerTotals();
    void lineLimit_data();
    void lineLimit();
    void unknownStockCodeRefused();
    void changedLineRecomputesOnlyThatLine();
    void cancelledAccountPickerKeepsAccountValues_data();
    void cancelledAccountPickerKeepsAccountValues();
    void closingWithFailingSaveChecksKeepsWindowOpen_data();
    void closingWithFailingSaveChecksKeepsWindowOpen();
    void wholeRoadThroughTheWindow();
    void usdInvoiceOfTlCards_stockRowsCarryItsCurrencyAndTheCardAveragesInTl();
    void changeLeftOpenIsPostedAgainAtClose();
    void leavingTheDateBox_warnsOfTheSameInvoice();
    void abandonedNewInvoiceLeavesNoRow();
    void f3CancelledTheStoredInvoiceInsteadOfTheEntry();
    void oldInvoiceWithoutPostings();
    void newInvoiceTakesTheDaysRates_data();
    void newInvoiceTakesTheDaysRates();
    void lineRatesFollowTheInvoiceCurrency();
    void automaticSmsGoesToTheSmsWindow();
    void bankOrCardPaymentWithoutBank_asksForOneBeforeTheSave_data();
    void bankOrCardPaymentWithoutBank_asksForOneBeforeTheSave();
};

void TestInvoiceWindow::parameterTableSeedsOneRowPerPosition()
{
    Books b;
    RecordedMessages messages;
    b.seedParameters(messages);
    Query q(b.db, b.tr);
    // Sorting by key makes the list index the position less one: labels.at(1) is the label that
    // begins with 02.
    q.prepare(
        QStringLiteral("select parametreadi, parametredegeri from formparemetreleri where formadi = 'fatura' and "
                       "sirketkodu = 'SISTEM' order by kayitno"));
    q.execute();
    QStringList labels, values;
    while (q.next()) {
        labels << q.value(0).toString();
        // A database null and an empty text are both kept as an empty string, so the later check
        // on values.at(41) does not tell them apart.
        values << (q.isNull(1) ? QString() : q.value(1).toString());
    }
    QCOMPARE(labels.size(), 103);
    QCOMPARE(labels.at(1), QStringLiteral("02-Kdv Oranı"));
    QCOMPARE(labels.at(91), QStringLiteral("92-İlk Bugünün Kayıtlarını Get"));
    QCOMPARE(labels.at(102), QStringLiteral("103-Kagit Sektoru"));
    // Position 41, the line limit that lineLimit() changes, starts at 100.
    QCOMPARE(values.at(40), QStringLiteral("100"));
    QCOMPARE(values.at(66), QStringLiteral("Değeri Acıklamaya Gi"));
    QVERIFY(values.at(41).isEmpty());

    // The controller reads them back with the window's fallbacks.
    InvoiceWindowController ctl(b.db, messages, login(), kToday);
    ctl.FormShow();
    // parameter() counts from 1, where the lists above count from 0.
    QCOMPARE(ctl.parameter(4), QStringLiteral("Acık"));
    QCOMPARE(ctl.parameter(36), QStringLiteral("E"));
    QCOMPARE(ctl.parameter(98), QStringLiteral("TL"));
    // No one called setRights() on this controller, so the right was read from the database by
    // FormShow().
    QVERIFY(ctl.rights().has(shell::Right::YENIKAYIT));
    QCOMPARE(ctl.lockCaption(), QStringLiteral("FATURA KİLİTLİ"));
}

void TestInvoiceWindow::headerTotals_data()
{
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("goods");
    QTest::addColumn<double>("headerVat");
    QTest::addColumn<double>("grandTotal");
    // The discount is an amount and not a percentage: 110 - 10 = 100, where 10 % off would leave
    // 99. VAT is then taken of the reduced amount, 18 % of 100 = 18.
    QTest::newRow("one rate 18, discount 10") << 18.0 << 10.0 << 100.0 << 18.0 << 118.0;
    // Without a discount the VAT is 18 % of 110 = 19.80, which gives 129.80.
    QTest::newRow("one rate 18, no discount") << 18.0 << 0.0 << 110.0 << 19.8 << 129.8;
    QTest::newRow("one rate 8, discount 10") << 8.0 << 10.0 << 100.0 << 8.0 << 108.0;
}

void TestInvoiceWindow::headerTotals()
{
    QFETCH(double, vat);
    QFETCH(double, discount);
    QFETCH(double, goods);
    QFETCH(double, headerVat);
    QFETCH(double, grandTotal);
    Books b;
    Screen s(b);
    // This Screen has no account picker set, and the new invoice starts without one. Lines and
    // discounts can be entered only once an invoice is open for entry, hence the order of the
    // calls.
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl.setVatRate(0, vat));
    QVERIFY(s.ctl.setHeaderDiscount(discount));
    const InvoiceHeader& h = s.ctl.header();
    // The net amount stays at 110 in each case, as it is the sum before the header discount.
    QCOMPARE(h.NETTUTAR, 110.0);
    QCOMPARE(h.MALZEMETUTARI, goods);
    QCOMPARE(h.KDVTUTARI, headerVat);
    QCOMPARE(h.GENELTOPLAM, grandTotal);
}

void TestInvoiceWindow::lineLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("thirdTaken");
    QTest::newRow("sales invoice, 2") << kind::kSatis << QStringLiteral("2") << false;
    QTest::newRow("sales return, 2") << kind::kSatisIade << QStringLiteral("2") << false;
    // The limit is for the outgoing kinds. An incoming invoice takes the third line under the same
    // setting.
    QTest::newRow("purchase invoice is never limited") << kind::kAlim << QStringLiteral("2") << true;
    QTest::newRow("0 means no limit") << kind::kSatis << QStringLiteral("0") << true;
}

void TestInvoiceWindow::lineLimit()
{
    QFETCH(QString, kind);
    QFETCH(QString, limit);
    QFETCH(bool, thirdTaken);
    Books b;
    // Parameter 41 is the limit, set to the value of the data row.
    Screen s(b, {QStringLiteral("41=") + limit});
    QVERIFY(s.ctl.Yeni1Click(kind));
    QCOMPARE(s.ctl.header().FATURATURU, kind);
    QVERIFY(s.ctl.addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));
    // Cleared so that the check below sees only what the third line brings up.
    s.messages.shown.clear();
    QCOMPARE(s.ctl.addLine(QStringLiteral("S1")), thirdTaken);
    // A refused line leaves the invoice with the two it had.
    QCOMPARE(s.ctl.invoice().lines.size(), thirdTaken ? 3 : 2);
    if (thirdTaken)
        QVERIFY(s.messages.shown.isEmpty());
    else
        QCOMPARE(s.messages.shown,
                 QStringList{QStringLiteral("Bu Faturaya 2 Kalem Malzemeden Fazla Giriş Yapamazsınız")});
}

void TestInvoiceWindow::unknownStockCodeRefused()
{
    Books b;
    Screen s(b);
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(!s.ctl.addLine(QStringLiteral("YOK")));
    QCOMPARE(s.messages.last(), QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz..."));
    // The refusal must not leave a blank line behind.
    QVERIFY(s.ctl.invoice().lines.isEmpty());
    // A known code fills the line from its card: the sales price of a sales invoice.
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));
    const InvoiceLine& l = s.ctl.invoice().lines.at(0);
    QCOMPARE(l.STOKADI, QStringLiteral("Malzeme S2"));
    QCOMPARE(l.TUTAR, 50.0);
    QCOMPARE(l.KDVORANI, 18.0);
    // 50 with 18 % VAT is 59.
    QCOMPARE(l.TOPLAMTUTAR, 59.0);
    // Retyping an unknown code on a line keeps the line as it was.
    QVERIFY(!s.ctl.setStockCode(0, QStringLiteral("YOK")));
    QCOMPARE(s.ctl.invoice().lines.at(0).STOKKODU, QStringLiteral("S2"));
}

void TestInvoiceWindow::changedLineRecomputesOnlyThatLine()
{
    Books b;
    Screen s(b);
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));
    QCOMPARE(s.ctl.recomputedLines(), QList<int>{1});
    const InvoiceLine second = s.ctl.invoice().lines.at(1);
    QVERIFY(s.ctl.setQuantity(0, 3));
    QCOMPARE(s.ctl.recomputedLines(), QList<int>{0});
    // Three pieces at 110.
    QCOMPARE(s.ctl.invoice().lines.at(0).BURUTTUTAR, 330.0);
    QCOMPARE(s.ctl.invoice().lines.at(1).TOPLAMTUTAR, second.TOPLAMTUTAR);
    // The totals follow every change.
    QCOMPARE(s.ctl.header().MALZEMETUTARI, 380.0);
    // The goods are 330 + 50 = 380, and 18 % of that is 68.40.
    QCOMPARE(s.ctl.header().GENELTOPLAM, 448.4);
    // S2 is the line left over, so the total falls back to its 59 and the amount in words follows.
    QVERIFY(s.ctl.removeLine(0));
    QCOMPARE(s.ctl.header().GENELTOPLAM, 59.0);
    QCOMPARE(s.ctl.amountInWords(), QStringLiteral("ElliDokuz TL"));
}

void TestInvoiceWindow::cancelledAccountPickerKeepsAccountValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("account button") << QString();
    QTest::newRow("typed code") << QStringLiteral("C9");
}

void TestInvoiceWindow::cancelledAccountPickerKeepsAccountValues()
{
    QFETCH(QString, typed);
    Books b;
    Screen s(b);
    // One answer for each time the picker is expected: cancelled when the invoice is opened, C1
    // when an account is chosen, cancelled again in the call under test. takeFirst() on an empty
    // list is not allowed, so a fourth question would not pass unnoticed in a debug build.
    QList<std::optional<AccountChoice>> answers{std::nullopt, choice(QStringLiteral("C1"), QStringLiteral("Bir")),
                                                std::nullopt};
    QStringList asked;
    s.ctl.firmaadi_ara = [&](const QString& code) {
        asked << code;
        return answers.takeFirst();
    };
    // The new invoice opens the picker at once; the user cancels it.
    QVERIFY(s.ctl.Yeni1Click());
    // Cancelling the picker does not stop the new invoice. It simply has no account yet.
    QVERIFY(s.ctl.header().CARIKOD.isEmpty());
    QVERIFY(s.ctl.chooseAccount());
    QVERIFY(s.ctl.addLine(QStringLiteral("S1")));
    // A copy, because header() gives the live header and comparing that with itself would prove
    // nothing.
    const InvoiceHeader before = s.ctl.header();
    QCOMPARE(before.CARIKOD, QStringLiteral("C1"));
    QCOMPARE(before.VNO, QStringLiteral("No C1"));

    // An empty text stands for the button, any other for a code typed into the box. In both cases
    // a cancel returns false and keeps the earlier account.
    QVERIFY(!s.ctl.chooseAccount(typed));
    QCOMPARE(asked.last(), typed);
    const InvoiceHeader& after = s.ctl.header();
    QCOMPARE(after.CARIKOD, before.CARIKOD);
    QCOMPARE(after.CARIUNVAN, before.CARIUNVAN);
    QCOMPARE(after.CARIADRES, before.CARIADRES);
    QCOMPARE(after.VDAIRESI, before.VDAIRESI);
    QCOMPARE(after.VNO, before.VNO);
    // The account is also written on the lines, and it must stay there too.
    QCOMPARE(s.ctl.invoice().lines.at(0).CARIKOD, QStringLiteral("C1"));
}

void TestInvoiceWindow::closingWithFailingSaveChecksKeepsWindowOpen_data()
{
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("keptOpen");
    QTest::newRow("no account: refused, kept open") << false << true;
    QTest::newRow("complete: saved and closed") << true << false;
}

void TestInvoiceWindow::closingWithFailingSaveChecksKeepsWindowOpen()
{
    QFETCH(bool, withAccount);
    QFETCH(bool, keptOpen);
    Books b;
    RecordedMessages messages;
    b.seedParameters(messages);
    shell::Session session{b.db, login()};
    Tfrm_fatura w(session, messages);
    // Yeni opens the picker, and this one answers as a user who closes it, which keeps a modal
    // dialog from blocking the test.
    w.firmaadi_ara = [](const QString&) { return std::optional<AccountChoice>(); };
    w.FormShow();
    // The window has to be visible first, or isVisible() after close() would tell nothing.
    w.show();
    QVERIFY(w.btn_yeniClick());
    if (withAccount) {
        w.firmaadi_ara = accountPicker(session, messages, &w);
        w.edt_carikod->setText(QStringLiteral("C1"));
        // setText() does not emit editingFinished, so the slot that looks the code up is called by
        // hand.
        w.edt_carikodEditingFinished();
        QCOMPARE(w.edt_cariunvan->text(), QStringLiteral("Müşteri A.Ş."));
    }
    // Writing the code into the empty entry row is enough to add a line; the controller holds it
    // right after.
    w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S1"));
    QCOMPARE(w.controller().invoice().lines.size(), 1);
    messages.shown.clear();
    messages.answers = {true};  // "Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? "

    // Closing with unsaved entries asks first. On Yes it tries to save, and a save that is refused
    // also refuses the close, so the entry is not lost.
    w.close();
    QCOMPARE(messages.shown.value(0), InvoiceWindowController::kUnsavedQuestion);
    QCOMPARE(w.isVisible(), keptOpen);
    const qint64 headers =
        b.count(QStringLiteral("fatura"), QStringLiteral("sirketkodu = :s"), {{QStringLiteral("s"), kCompany}});
    if (keptOpen) {
        QVERIFY(messages.last().contains(QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz")));
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        // A new invoice has no row in the table until its save goes through.
        QCOMPARE(headers, 0);
    } else {
        QCOMPARE(headers, 1);
        QCOMPARE(b.count(QStringLiteral("cari_hareket"), QStringLiteral("carikod = 'C1' and evrakcinsi = 'FTR'"), {}),
                 1);
    }
}

void TestInvoiceWindow::wholeRoadThroughTheWindow()
{
    Books b;
    RecordedMessages messages;
    b.seedParameters(messages);
    shell::Session session{b.db, login()};
    qint64 key = 0;
    {
        // The inner block destroys this window before the second one is made. What the second
        // shows can then only come from the database.
        Tfrm_fatura w(session, messages);
        // The new invoice opens the picker at once: the user closes it and types the code instead.
        w.firmaadi_ara = [](const QString&) { return std::optional<AccountChoice>(); };
        w.FormShow();
        w.show();
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        // There is no invoice yet, so the numbering begins at 1.
        QCOMPARE(w.edt_faturano->text(), QStringLiteral("1"));
        w.firmaadi_ara = accountPicker(session, messages, &w);
        w.edt_carikod->setText(QStringLiteral("C1"));
        w.edt_carikodEditingFinished();
        QCOMPARE(w.edt_cariunvan->text(), QStringLiteral("Müşteri A.Ş."));

        w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S1"));
        w.cxGrid1->item(1, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S2"));
        // Two lines and the empty row for the next entry. The locked invoice further down shows
        // two rows, without the entry row.
        QCOMPARE(w.cxGrid1->rowCount(), 3);
        QCOMPARE(w.cxGrid1->item(1, Tfrm_fatura::ColStokAdi)->text(), QStringLiteral("Malzeme S2"));
        // 110 + 50 = 160, with 18 % VAT of 28.80.
        QCOMPARE(w.controller().header().GENELTOPLAM, 188.8);
        QCOMPARE(w.lbl_tutaryazisi->text(), QStringLiteral("YüzSeksenSekiz TL Seksen  Kr"));

        messages.shown.clear();
        QVERIFY(w.btn_kaydetClick());
        // No answer is queued, so the question counts as confirmed and the save goes on.
        QVERIFY(messages.shown.value(0).endsWith(QStringLiteral("Bu Fatura Bilgilerini Kaydetmek İstiyormusunuz ? ")));
        QCOMPARE(w.statusBar->currentMessage(), QStringLiteral("FATURA BAŞARIYLA KAYDEDİLDİ."));
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        QCOMPARE(w.controller().header().FATURADURUMU, status::kEski);
        // Read after the save and kept outside the block, to find the invoice again from the
        // second window.
        key = w.controller().header().KAYITNO;
        QVERIFY(key > 0);
        QCOMPARE(b.ledgerRows(key), 1);
        // One movement for each of the two lines, against a single ledger row for the whole
        // invoice.
        QCOMPARE(b.stockRows(key), 2);
        // Typing into a locked invoice changes nothing.
        QVERIFY(!w.controller().isOpenForEntry());
        w.close();
        QVERIFY(!w.isVisible());
    }
    Tfrm_fatura w(session, messages);
    w.FormShow();
    QVERIFY(w.openInvoice(key));
    QCOMPARE(w.cxGrid1->rowCount(), 2);
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
    messages.answers = {true};
    QVERIFY(w.FaturayiIptalEt1Click());
    QCOMPARE(messages.shown.value(messages.shown.size() - 1), InvoiceWindowController::kCancelQuestion);
    // Cancelling keeps the invoice with another status and takes back its ledger and stock rows.
    // Deleting, further down, removes the invoice row as well.
    QCOMPARE(w.controller().header().FATURADURUMU, status::kIptal);
    QCOMPARE(b.ledgerRows(key), 0);
    QCOMPARE(b.stockRows(key), 0);
    // A second cancel is refused.
    messages.answers = {true};
    QVERIFY(!w.FaturayiIptalEt1Click());
    QCOMPARE(messages.last(), QStringLiteral("Bu Fatura Zaten İPTAL Edilmiş. Yeniden İptal Edemessiniz "));

    // Ctrl+Del on the locked invoice, answered Yes: it goes with its rows.
    QVERIFY(w.Sil1->isEnabled());
    messages.answers = {true};
    w.Sil1->trigger();
    QCOMPARE(messages.shown.value(messages.shown.size() - 1), InvoiceWindowController::kDeleteQuestion);
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from fatura where kayitno = :k"),
                           {{QStringLiteral("k"), key}})
                 .toLongLong(),
             qint64(0));
    // After the deletion the window may be empty or show some other invoice. Either will do as
    // long as it is not the deleted one.
    QVERIFY(!w.controller().hasInvoice() || w.controller().header().KAYITNO != key);
}

// A USD invoice of a TL-priced card beside a TL invoice of the same card,
// saved through the invoice window: the stock rows carry each invoice's
// currency and rate (a USD amount is never labelled TL), and the card's
// average sale price is the TL one, never a mean of a TL and a USD price.
void TestInvoiceWindow::usdInvoiceOfTlCards_stockRowsCarryItsCurrencyAndTheCardAveragesInTl()
{
    Books b;
    // Entered for the current date and not for kToday, because the window is not given a day by
    // the test.
    b.addRate(QStringLiteral("USD"), 40, QDate::currentDate());
    b.addRate(QStringLiteral("EURO"), 44, QDate::currentDate());
    RecordedMessages messages;
    b.seedParameters(messages);
    shell::Session session{b.db, login()};
    // TL goes first, and the check below, sorted by key, relies on that order.
    for (const QString& currency : {QStringLiteral("TL"), QStringLiteral("USD")}) {
        Tfrm_fatura w(session, messages);
        w.firmaadi_ara = [](const QString&) {
            return std::optional(choice(QStringLiteral("C1"), QStringLiteral("A")));
        };
        w.FormShow();
        w.show();
        QVERIFY(w.btn_yeniClick());
        w.edt_doviz->setCurrentText(currency);
        // Setting the text in code does not emit activated, which Qt keeps for a choice by the
        // user, so the slot is called directly. This happens before the line is entered.
        w.edt_dovizActivated();
        w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S1"));
        messages.answers = {true};
        // If the save is refused, the failure prints each message shown so far, which holds the
        // reason.
        QVERIFY2(w.btn_kaydetClick(), qPrintable(messages.shown.join(QLatin1Char('|'))));
        w.close();
    }
    // 110 TL a unit; 2,75 USD at 40.
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select evrakparabirimi, evrakkuru, cikisbirimfiyat from stokhareketi "
                                           "where stokno = 'S1' order by kayit_no"),
                            {}, test::CellText::Days),
             (QStringList{"TL|1.00|110.00", "USD|40.00|2.75"}));
    // A plain mean of 110 and 2.75 would be 56.375. At the rate, 2.75 x 40 is 110 again, so the
    // average stays at 110.
    QCOMPARE(test::rowTexts(b.db, b.tr, QStringLiteral("select ortsatistutari from stok where stokno = 'S1'"), {},
                            test::CellText::Days),
             QStringList{"110.00"});
}

namespace {

/// A saved sales invoice of `quantity` S1 for C1, made through the controller.
qint64 savedInvoice(Screen& s, double quantity)
{
    // The picker stays set on the controller after this returns, so a later new invoice on the
    // same Screen gets C1 too unless the test replaces it.
    s.ctl.firmaadi_ara = [](const QString&) {
        return std::optional(choice(QStringLiteral("C1"), QStringLiteral("Bir")));
    };
    // The steps run in this order and stop at the first that fails. The result is then 0, which
    // callers check with key > 0.
    if (!s.ctl.Yeni1Click() || !s.ctl.addLine(QStringLiteral("S1"), quantity) || !s.ctl.Kaydet1Click()) return 0;
    return s.ctl.header().KAYITNO;
}

}  // namespace

void TestInvoiceWindow::f3CancelledTheStoredInvoiceInsteadOfTheEntry()
{
    Books b;
    Screen s(b);
    // Saved through the controller with the Screen's own messages. The window opened below has
    // separate ones, so its last message is not mixed up with those of the save.
    const qint64 key = savedInvoice(s, 1);
    QVERIFY(key > 0);
    RecordedMessages messages;
    shell::Session session{b.db, login()};
    Tfrm_fatura w(session, messages);
    w.FormShow();
    QVERIFY(w.openInvoice(key));
    // "İptal" (F3) and its button leave a stored invoice as it is, and say which command cancels it.
    for (const std::function<void()>& press :
         {std::function<void()>([&w] { w.ptal1->trigger(); }),
          std::function<void()>([&w] { w.findChild<QPushButton*>(QStringLiteral("btn_iptal"))->click(); })}) {
        // Yes is queued twice on purpose: if the command did ask and cancel, it would get its
        // consent and the checks below would fail.
        messages.answers = {true, true};
        press();
        QCOMPARE(messages.last(), InvoiceLifecycle::kUseInvoiceCancel);
        QCOMPARE(w.controller().header().FATURADURUMU, status::kEski);
        QCOMPARE(b.ledgerRows(key), 1);
    }
    // On a new invoice it abandons the entry.
    w.firmaadi_ara = [](const QString&) { return std::optional<AccountChoice>(); };
    QVERIFY(w.btn_yeniClick());
    // The key of the entry may still be 0 at this point. The table is searched at the end only if
    // a key was given.
    const qint64 added = w.controller().header().KAYITNO;
    messages.answers = {true};
    w.ptal1->trigger();
    QCOMPARE(messages.last(), InvoiceWindowController::kAbandonQuestion);
    QVERIFY(!w.controller().isOpenForEntry());
    if (added != 0) QCOMPARE(b.count(QStringLiteral("fatura"), QStringLiteral("kayitno = %1").arg(added), {}), 0);
}

void TestInvoiceWindow::leavingTheDateBox_warnsOfTheSameInvoice()
{
    Books b;
    Screen s(b);
    const qint64 key = savedInvoice(s, 1);
    QVERIFY(key > 0);
    const QString number = s.ctl.header().FATURANO;

    // A new invoice without its number: the check refuses, nothing else is read.
    QVERIFY(s.ctl.Yeni1Click());
    // Clearing the number is accepted as an edit. It is the check on leaving the date box that
    // refuses.
    QVERIFY(s.ctl.setNumber(QString()));
    QVERIFY(!s.ctl.faturatarihiExit());
    QCOMPARE(s.messages.last(), QStringLiteral("Fatura No,Tarihi ve Carı Kodu Mutlaka ve Öncelikle Doldurmalısınız"));
    // The same number, date and account as the stored one: a status-bar warning.
    QVERIFY(s.ctl.setNumber(number));
    // The account matches as well: the picker that savedInvoice() left in place gave C1 to the new
    // invoice.
    QVERIFY(s.ctl.setDate(kToday));
    // Returns true this time, as a matching invoice brings a warning and does not stop the entry.
    QVERIFY(s.ctl.faturatarihiExit());
    QCOMPARE(s.ctl.statusText(), QStringLiteral("Bu Fatura Önceden Girilmiş"));
}

void TestInvoiceWindow::changeLeftOpenIsPostedAgainAtClose()
{
    Books b;
    Screen s(b);
    const qint64 key = savedInvoice(s, 1);
    QVERIFY(key > 0);
    QCOMPARE(s.ctl.statusText(), text::kSaved);
    QVERIFY(s.ctl.Degistir1Click());
    QCOMPARE(s.ctl.statusText(), text::kUnlocked);
    QCOMPARE(s.ctl.lockCaption(), QStringLiteral("FATURAYI DÜZENLE"));
    // Posted as it was while it is edited.
    QCOMPARE(b.ledgerRows(key), 1);
    // Two pieces at 110 are 220, and with 18 % VAT 259.60, the amount looked for in the ledger
    // below.
    QVERIFY(s.ctl.setQuantity(0, 2));
    // No answer is queued, so the question about unsaved changes counts as Yes and the close saves
    // and posts the change.
    QCOMPARE(s.ctl.FormClose(), InvoiceWindowController::CloseOutcome::Closed);
    QCOMPARE(b.count(QStringLiteral("cari_hareket"),
                     QStringLiteral("evrakkayitno = :k and evrakcinsi = 'FTR' and borc = 259.6"),
                     {{QStringLiteral("k"), key}}),
             1);
    // Still one stock row: the new posting took the place of the old one and was not added to it.
    QCOMPARE(b.stockRows(key), 1);
}

void TestInvoiceWindow::abandonedNewInvoiceLeavesNoRow()
{
    Books b;
    Screen s(b);
    QVERIFY(savedInvoice(s, 1) > 0);
    // Takes away the picker that savedInvoice() set, so the second invoice starts without an
    // account.
    s.ctl.firmaadi_ara = {};
    QVERIFY(s.ctl.Yeni1Click());
    // The first invoice was number 1, and the next is proposed from it.
    QCOMPARE(s.ctl.header().FATURANO, QStringLiteral("2"));
    QCOMPARE(s.ctl.lastNumberText(), QStringLiteral("Son F.No:1"));
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));
    // The No is used up by the first attempt, and the invoice stays open. The second attempt finds
    // no queued answer, which counts as Yes.
    s.messages.answers = {false};
    QVERIFY(!s.ctl.IslemiIptal1Click());
    QVERIFY(s.ctl.hasInvoice());
    QVERIFY(s.ctl.IslemiIptal1Click());
    QCOMPARE(s.messages.last(), InvoiceWindowController::kAbandonQuestion);
    QVERIFY(!s.ctl.hasInvoice());
    QCOMPARE(s.ctl.lockCaption(), QStringLiteral("FATURA KİLİTLİ"));
    // The one header and the one line belong to the invoice saved at the start.
    QCOMPARE(b.count(QStringLiteral("fatura"), QStringLiteral("sirketkodu = :s"), {{QStringLiteral("s"), kCompany}}),
             1);
    QCOMPARE(
        b.count(QStringLiteral("faturahareketi"), QStringLiteral("sirketkodu = :s"), {{QStringLiteral("s"), kCompany}}),
        1);
}

void TestInvoiceWindow::oldInvoiceWithoutPostings()
{
    Books b;
    Screen s(b);
    s.ctl.firmaadi_ara = [](const QString&) {
        return std::optional(choice(QStringLiteral("C1"), QStringLiteral("Bir")));
    };
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));
    // Stores and locks the invoice like the normal save, and with the same status, but without a
    // ledger row or stock movement.
    QVERIFY(s.ctl.EskiFaturaOlarakKaydet1Click());
    const qint64 key = s.ctl.header().KAYITNO;
    QVERIFY(key > 0);
    QCOMPARE(s.ctl.header().FATURADURUMU, status::kEski);
    QCOMPARE(s.ctl.invoice().lines.size(), 1);
    QCOMPARE(s.ctl.lockCaption(), QStringLiteral("FATURA KİLİTLİ"));
    QCOMPARE(b.ledgerRows(key), 0);
    QCOMPARE(b.stockRows(key), 0);
}

void TestInvoiceWindow::newInvoiceTakesTheDaysRates_data()
{
    QTest::addColumn<double>("loginRate");
    QTest::addColumn<bool>("tableRow");
    QTest::addColumn<QString>("warn");  // parameter 6
    QTest::addColumn<double>("usd");
    QTest::addColumn<QString>("status");
    const QString none = QStringLiteral("Bugün EURO Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
    // Without a warning the status bar tells what to press.
    const QString hint =
        QStringLiteral("Yeni Fatura girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");
    // Both sources have a rate, 32.5 in the table and 33 at the login, and the table's is taken.
    QTest::newRow("the rate table's selling rate before the login's") << 33.0 << true << "0" << 32.5 << hint;
    // With no row for the day the login's rate fills in.
    QTest::newRow("the login's fetched rate, the table has none") << 33.0 << false << "0" << 33.0 << hint;
    // A login rate of 1 counts as none. The last two rows show the same without a table row, where
    // the result is 0 and not 1.
    QTest::newRow("the rate table's, the login has none") << 1.0 << true << "0" << 32.5 << hint;
    QTest::newRow("the rate table's, the login's is 0") << 0.0 << true << "1" << 32.5 << hint;
    // No rate of the day is none (0), never a stand-in 1 the lines would be priced at.
    QTest::newRow("no rate: none, warned under parameter 6") << 1.0 << false << "1" << 0.0 << none;
    // Parameter 6 decides on the warning alone. The rate is 0 with or without it.
    QTest::newRow("no rate: none, no warning") << 1.0 << false << "0" << 0.0 << hint;
}

void TestInvoiceWindow::newInvoiceTakesTheDaysRates()
{
    QFETCH(double, loginRate);
    QFETCH(bool, tableRow);
    QFETCH(QString, warn);
    QFETCH(double, usd);
    QFETCH(QString, status);
    Books b;
    RecordedMessages messages;
    // The rates are found through FormShow(), so the parameters have to be in the table before the
    // controller is shown.
    b.seedParameters(messages, {QStringLiteral("06=") + warn});
    if (tableRow) {
        b.addRate(QStringLiteral("USD"), 32.5, kToday);
        b.addRate(QStringLiteral("EURO"), 35, kToday);
    }
    b.addRate(QStringLiteral("USD"), 40, kToday.addDays(-1));  // yesterday's counts for nothing
    shell::LoginContext ctx = login();
    // Only the dollar rate of the login is changed, which is why the EURO rate below depends on
    // the table row alone.
    ctx.dolarkuru = loginRate;
    InvoiceWindowController ctl(b.db, messages, ctx, kToday);
    ctl.FormShow();
    // Read before the new invoice is opened, since the text belongs to the start of the window.
    QCOMPARE(ctl.statusText(), status);
    QVERIFY(ctl.Yeni1Click());
    QCOMPARE(ctl.header().USDKURU, usd);
    QCOMPARE(ctl.header().EUROKURU, tableRow ? 35.0 : 0.0);
}

void TestInvoiceWindow::lineRatesFollowTheInvoiceCurrency()
{
    Books b;
    b.addRate(QStringLiteral("USD"), 32.5, kToday);
    b.addRate(QStringLiteral("EURO"), 35, kToday);
    // Adds a card priced at 10 in the given currency and without VAT, which leaves the TL card S2
    // as the one line with VAT.
    const auto priced = [&b](const QString& code, const QString& currency) {
        QVariantHash columns{{QStringLiteral("kdv"), 0}, {QStringLiteral("satisfiyati1"), 10}};
        columns.insert(test::openingStock(100));
        // Inserted last, so it replaces any currency already among the columns.
        columns.insert(QStringLiteral("parabirimi"), currency);
        test::addStock(b.db, {code, {}, kCompany, columns});
    };
    priced(QStringLiteral("U1"), QStringLiteral("USD"));
    priced(QStringLiteral("E1"), QStringLiteral("EURO"));
    Screen s(b);
    // The rates are set before the new invoice is opened, because the invoice takes them over at
    // that moment.
    s.ctl.setDayRates(32.5, 35);
    QVERIFY(s.ctl.Yeni1Click());
    // A TL invoice: a USD line at the USD rate.
    QVERIFY(s.ctl.addLine(QStringLiteral("U1")));
    QCOMPARE(s.ctl.invoice().lines.at(0).DOVIZKURU, 32.5);
    // 10 USD at 32.5 are 325 TL, with no VAT.
    QCOMPARE(s.ctl.header().GENELTOPLAM, 325.0);
    // The invoice goes over to USD: each line takes its currency's worth in USD.
    QVERIFY(s.ctl.addLine(QStringLiteral("S2")));  // a TL line of 50
    QVERIFY(s.ctl.addLine(QStringLiteral("E1")));
    QVERIFY(s.ctl.setCurrency(QStringLiteral("USD"), 32.5, 35));
    const QList<InvoiceLine>& lines = s.ctl.invoice().lines;
    // A line's rate is the worth of its currency in the invoice's currency: USD 1, TL 1 / 32.5 or
    // about 0.0308, EURO 35 / 32.5 or about 1.0769.
    QCOMPARE(lines.at(0).DOVIZKURU, 1.0);
    QCOMPARE(lines.at(1).DOVIZKURU, 1.0 / 32.5);
    QCOMPARE(lines.at(2).DOVIZKURU, 35.0 / 32.5);
    // A change of currency touches each line, unlike a change of quantity, which computes its own
    // line only.
    QCOMPARE(s.ctl.recomputedLines(), (QList<int>{0, 1, 2}));
    // 10 USD + 50 TL + 10 EURO, in USD to the cent; the TL line's 18 % VAT of
    // its base as shown (1,54 USD: 0,28); the total the sum of the rounded
    // parts, and its TL value back at the rate.
    QCOMPARE(qRound64(s.ctl.header().NETTUTAR * 100), qRound64((10 + 50 / 32.5 + 350 / 32.5) * 100));
    QCOMPARE(qRound64(s.ctl.header().KDVTUTARI * 100), 28);
    // 10 + 1.54 + 10.77 = 22.31 USD and 0.28 VAT make 22.59.
    QCOMPARE(qRound64(s.ctl.header().GENELTOPLAM * 100), 2231 + 28);
    QCOMPARE(qRound64(s.ctl.header().TLTUTARI * 100), qRound64(22.59 * 32.5 * 100));
}

namespace {

/// What the SMS window was handed.
struct SmsWindow {
    // Keeps copies of what was handed over, so the test can look at it after the save has
    // returned.
    QList<messaging::SmsHandOver> shown;
};

}  // namespace

void TestInvoiceWindow::automaticSmsGoesToTheSmsWindow()
{
    Books b;
    // The SMS needs a mobile number, and the card from Books is seeded without naming one. It is
    // written and committed before the window reads the account.
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set cep_tel = '05551112233' where carikod = 'C1'"));
    b.tr.commitWrites();
    RecordedMessages messages;
    // Parameter 71 turns the automatic SMS on.
    b.seedParameters(messages, {QStringLiteral("71=E")});
    shell::Session session{b.db, login()};
    Tfrm_fatura w(session, messages);
    SmsWindow sms;
    InvoiceWindowLinks links;
    links.showSms = [&sms](messaging::SmsHandOver& h) { sms.shown << h; };
    w.setLinks(links);
    w.firmaadi_ara = accountPicker(session, messages, &w);
    w.FormShow();
    w.show();
    // The new invoice opens the picker at once, so for that one call it is swapped for one that
    // cancels. The real picker comes back for the typed code.
    w.firmaadi_ara = [](const QString&) { return std::optional<AccountChoice>(); };
    QVERIFY(w.btn_yeniClick());
    w.firmaadi_ara = accountPicker(session, messages, &w);
    w.edt_carikod->setText(QStringLiteral("C1"));
    w.edt_carikodEditingFinished();
    w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S2"));
    QVERIFY(w.btn_kaydetClick());
    // One save of a new invoice gives one SMS.
    QCOMPARE(sms.shown.size(), 1);
    QCOMPARE(sms.shown.first().edt_cepnolari, QStringLiteral("05551112233"));
    QVERIFY(sms.shown.first().Memo3.contains(QStringLiteral("faturaniz islendi")));
    // A saved invoice changed and saved again is no new invoice: no second SMS.
    QVERIFY(w.btn_degistirClick());
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(sms.shown.size(), 1);
}

void TestInvoiceWindow::bankOrCardPaymentWithoutBank_asksForOneBeforeTheSave_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<bool>("bankChosenFirst");
    QTest::addColumn<QString>("pickedKind");  // empty: the picker is cancelled
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("storedBank");
    QTest::addColumn<QString>("storedPayment");

    // The payment type follows the kind of the account picked: a bank payment that gets a card
    // account is stored as a card payment. The next row shows the reverse.
    QTest::newRow("bank payment takes a card account")
        << payment::kBanka << false << "K.KARTI" << 1 << "102.02" << payment::kKrediKarti;
    QTest::newRow("card payment takes a bank account")
        << payment::kKrediKarti << false << "BANKA" << 1 << "102.02" << payment::kBanka;
    // Cancelling does not stop the save. The invoice is stored without a bank and keeps its
    // payment type.
    QTest::newRow("cancelled picker saves without a bank")
        << payment::kKrediKarti << false << QString() << 1 << QString() << payment::kKrediKarti;
    QTest::newRow("bank already chosen") << payment::kBanka << true << "BANKA" << 0 << "102.01" << payment::kBanka;
    // A cash payment needs no bank, so the picker is not opened although it would have an answer.
    QTest::newRow("cash payment") << payment::kKapali << false << "BANKA" << 0 << QString() << payment::kKapali;
}

void TestInvoiceWindow::bankOrCardPaymentWithoutBank_asksForOneBeforeTheSave()
{
    QFETCH(QString, payment);
    QFETCH(bool, bankChosenFirst);
    QFETCH(QString, pickedKind);
    QFETCH(int, asked);
    QFETCH(QString, storedBank);
    QFETCH(QString, storedPayment);
    Books b;
    // An invoice closed in cash puts its money into the company's box.
    test::addCashBox(b.db);
    Screen s(b);
    s.ctl.firmaadi_ara = [](const QString&) {
        return std::optional(choice(QStringLiteral("C1"), QStringLiteral("Bir")));
    };
    int calls = 0;
    QVERIFY(!s.ctl.chooseBank());  // no invoice in entry yet
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl.setPaymentType(payment));
    // Set before the save and with no kind, so the payment type stays as chosen and the picker has
    // no reason to open.
    if (bankChosenFirst) QVERIFY(s.ctl.setBank({QStringLiteral("102.01"), QStringLiteral("AKBANK"), {}, 0}));
    s.ctl.pickBank = [&]() -> std::optional<HeaderBank> {
        // Counted before the answer is chosen, so a cancelled picker counts as asked too.
        ++calls;
        if (pickedKind.isEmpty()) return std::nullopt;
        // The last value is the number of instalments, read back below from taksitadeti.
        return HeaderBank{QStringLiteral("102.02"), QStringLiteral("KART HESABI"), pickedKind, 6};
    };
    QVERIFY(s.ctl.Kaydet1Click());
    QCOMPARE(calls, asked);
    // Nulls become an empty text or 0, so an invoice without a bank compares with plain strings.
    // The cast makes the instalments print without decimals.
    const QStringList stored = test::rowTexts(
        b.db, b.tr,
        QStringLiteral("select coalesce(bankakodu, ''), acikkapali, cast(coalesce(taksitadeti, 0) as integer) "
                       "from fatura where kayitno = :k"),
        {{QStringLiteral("k"), s.ctl.header().KAYITNO}});
    // The 6 instalments come from the picked account alone. Without a question, or after a cancel,
    // the column counts as 0.
    const QString instalments = asked && !pickedKind.isEmpty() ? QStringLiteral("6") : QStringLiteral("0");
    QCOMPARE(stored, QStringList{storedBank + "|" + storedPayment + "|" + instalments});
}

}  // namespace tst_invoicewindow

NORELSA_TEST_MAIN(tst_invoicewindow, TestInvoiceWindow)

#include "tst_invoicewindow.moc"
