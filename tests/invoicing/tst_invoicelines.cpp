// Invoice lines filled from stock cards: the pickers' transfer into the open
// invoice window, a typed code (unknown, ambiguous, new card), the locked
// invoice, and the warning against the customer's last sale price.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "invoiceheaderlookups.h"
#include "invoicelineprices.h"
#include "invoiceparameters.h"
#include "invoicewindowcontroller.h"
#include "invoicewindowparameters.h"
#include "messages.h"
#include "opendocuments.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_stokadi_arama.h"
#include "transaction.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace tst_invoicelines {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// Seeded cards carry this company code, and the card made from a typed code is expected to carry
// it too, so it has to agree with the company of the login that test::login gives.
const QString kCompany = QStringLiteral("01");
const QDate kToday(2026, 3, 14);
// Expected in two cases: an unknown code while parameter 30 is "0", and a code held by several
// cards even while parameter 30 is "1".
const QString kUnknown = QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz...");

shell::LoginContext login()
{
    return test::login(QStringLiteral("ali"));
}

// A database of its own for each test. The members initialise in declaration order: db refers into
// t and tr into db, so t has to stay first.
struct Books {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    // One price argument fills three columns with distinct values, so a test can tell which column
    // was read: 40 gives 40 in satisfiyati1, 80 in satisfiyati2 and 20 in alisfiyati1. The fourth
    // sale price is left unset on purpose. The key is separate from the code, which lets two cards
    // share one code.
    void addStock(qint64 key, const QString& code, double price)
    {
        test::addStock(db, {code,
                            QStringLiteral("Stok ") + code,
                            kCompany,
                            {{QStringLiteral("birim"), QStringLiteral("Adet")},
                             {QStringLiteral("kdv"), 18},
                             {QStringLiteral("satisfiyati1"), price},
                             {QStringLiteral("satisfiyati2"), price * 2},
                             {QStringLiteral("alisfiyati1"), price / 2},
                             {QStringLiteral("kalanstokmiktari"), 100},
                             {QStringLiteral("parabirimi"), QStringLiteral("TL")}},
                            key});
    }

    void grant(const QString& module) { test::grantRights(db, module, shell::Rights::full()); }

    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }
};

// The invoice controller without its window. Messages are recorded instead of shown, and questions
// take their reply from messages.answers. The recorder is declared first because the controller's
// constructor is handed it.
struct Screen {
    RecordedMessages messages;
    InvoiceWindowController ctl;

    // Changes use the "number=value" form, for example "30=1" sets parameter 30 to "1"; the other
    // parameters keep the values test::invoiceParameters gives them.
    explicit Screen(Books& b, const QStringList& changes = {}) : ctl(b.db, messages, login(), kToday)
    {
        ctl.setRights(shell::Rights::full());
        ctl.setParameters(test::invoiceParameters(changes));
        // Replaces the account search: whatever is asked, account C1 is the answer.
        // previousPriceWarning depends on this code, since its stock movements are written for C1.
        ctl.firmaadi_ara = [](const QString&) -> std::optional<AccountChoice> {
            return AccountChoice{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}, {}, {}};
        };
    }
};

// Selects dataset rows in the order given, as a user would by clicking one after another. Each row
// number is translated with viewRowOf because the view may order its rows differently from the
// dataset. The Select flag without Clear keeps the rows chosen before.
void selectInOrder(DataGrid* grid, const QList<int>& rows)
{
    QItemSelectionModel* selection = grid->view()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        const QModelIndex index = grid->view()->model()->index(grid->viewRowOf(row), 0);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Gives the dataset row holding a key, or -1 when no row does. Everything is fetched first, since
// rowCount would otherwise cover only the rows loaded so far.
int rowOfKey(Dataset& ds, qint64 key)
{
    ds.fetchAll();
    for (int r = 0; r < ds.rowCount(); ++r)
        if (ds.value(r, ds.fieldIndex(QStringLiteral("KAYIT_NO"))).toLongLong() == key) return r;
    return -1;
}

}  // namespace

// Qt Test runs the private slots as test functions and feeds each one from the slot of the same
// name ending in _data, so the two names have to be changed together. The class has no fields;
// each test builds its own database.
class TestInvoiceLines : public QObject {
    Q_OBJECT
private slots:
    void pickedRecords30_7_12ArriveAsLines7_12_30();
    void priceLevelChoosesTheCardColumn_data();
    void priceLevelChoosesTheCardColumn();
    void typedUnknownCode_data();
    void typedUnknownCode();
    void codeHeldBySeveralCardsIsRefused();
    void linesNotAddedOrChangedWhileLocked();
    void previousPriceWarning_data();
    void previousPriceWarning();
    void postalBarcode_data();
    void postalBarcode();
    void nextPostalBarcode_followsTheHighestInUse();
};

// Runs the whole path from the picker window to the invoice window through the shared register of
// open documents. The rows are selected as 30, 7, 12, yet the lines have to arrive as 7, 12, 30,
// so the selection order must not decide the line order.
void TestInvoiceLines::pickedRecords30_7_12ArriveAsLines7_12_30()
{
    Books b;
    for (qint64 key = 1; key <= 40; ++key) b.addStock(key, QStringLiteral("S%1").arg(key), 10.0 * key);
    b.grant(QStringLiteral("fatura"));
    shell::Session session{b.db, login()};
    RecordedMessages messages;
    // Declared before the window that is registered in it, so it is destroyed after that window.
    stock::OpenDocuments open;
    Tfrm_fatura w(session, messages);
    w.setOpenDocuments(&open);
    w.show();
    // Showing the window is enough to register it; the picker later finds its target this way. The
    // cast gives both sides of the comparison the same pointer type.
    QCOMPARE(open.find(stock::DocumentKind::Invoice), static_cast<stock::DocumentLineTarget*>(&w));
    w.controller().setParameters(test::invoiceParameters());
    QVERIFY(w.btn_yeniClick());

    stock::Tfrm_stokadi_arama picker(session, messages);
    picker.openDocuments = &open;
    // Names the kind of document the picked rows go to; it is set before FormShow so that the
    // picker opens with its target known.
    picker.stokaktarimhedefi = QStringLiteral("fatura");
    picker.FormShow();
    Dataset& list = picker.t_stok();
    selectInOrder(picker.grid, {rowOfKey(list, 30), rowOfKey(list, 7), rowOfKey(list, 12)});
    picker.SpeedButton2Click();

    const QList<InvoiceLine>& lines = w.controller().invoice().lines;
    QCOMPARE(lines.size(), 3);
    const QList<int> keys{7, 12, 30};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lines[i].STOKKODU, QStringLiteral("S%1").arg(keys[i]));
        QCOMPARE(lines[i].MIKTAR, 1.0);
        // The card's first sale price, seeded as ten times the key: 70, 120 and 300 for the three
        // lines, each with quantity 1.
        QCOMPARE(lines[i].TUTAR, 10.0 * keys[i]);
        QCOMPARE(lines[i].KDVORANI, 18.0);
    }
    QCOMPARE(w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->text(), QStringLiteral("S7"));
    // The new invoice is given up before the window closes. Closing alone has to end the
    // registration, because both the window object and the register still exist at the last check.
    QVERIFY(w.IslemiIptal1Click());
    w.close();
    QVERIFY(open.find(stock::DocumentKind::Invoice) == nullptr);
}

void TestInvoiceLines::priceLevelChoosesTheCardColumn_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<double>("price");
    QTest::newRow("first sale") << QStringLiteral("SATISFIYATI1") << 40.0;
    QTest::newRow("second sale, any case") << QStringLiteral("SatisFiyati2") << 80.0;
    QTest::newRow("first purchase") << QStringLiteral("ALISFIYATI1") << 20.0;
    // addStock leaves this column unset, so the line must take a price of 0 rather than fall back
    // to another level.
    QTest::newRow("empty column counts 0") << QStringLiteral("SATISFIYATI4") << 0.0;
}

// The level has to be chosen before the line is added, as the price is read from the card then. A
// column that is no price level is refused, and the refusal leaves the earlier level in force: the
// line still gets the price of the row's level.
void TestInvoiceLines::priceLevelChoosesTheCardColumn()
{
    QFETCH(QString, level);
    QFETCH(double, price);
    Books b;
    b.addStock(1, QStringLiteral("A"), 40);
    Screen s(b);
    QVERIFY(s.ctl.setPriceLevel(level));
    QVERIFY(!s.ctl.setPriceLevel(QStringLiteral("MALZEMEADI")));
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("A")));
    QCOMPARE(s.ctl.invoice().lines.at(0).TUTAR, price);
    QCOMPARE(s.ctl.invoice().lines.at(0).MIKTAR, 1.0);
}

void TestInvoiceLines::typedUnknownCode_data()
{
    QTest::addColumn<QString>("parameter30");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cards");
    QTest::newRow("no new cards") << QStringLiteral("0") << true << kUnknown << 0;
    QTest::newRow("new card, Yes") << QStringLiteral("1") << true
                                   << QStringLiteral(
                                          " Bu Kodu İle Herhangi Bir Stok Kartı Yok. Bu Kod ile Yeni Stok "
                                          "Kartı Acılsın mı ? ")
                                   << 1;
    QTest::newRow("new card, No cancels the line") << QStringLiteral("1") << false
                                                   << QStringLiteral(
                                                          " Bu Kodu İle Herhangi Bir Stok Kartı Yok. Bu "
                                                          "Kod ile Yeni Stok Kartı Acılsın mı ? ")
                                                   << 0;
}

// The cards column serves as three expectations at once: whether addLine succeeds, how many lines
// the invoice holds and how many cards exist. With parameter 30 at "0" a Yes lies ready, yet no
// card may result.
void TestInvoiceLines::typedUnknownCode()
{
    QFETCH(QString, parameter30);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    QFETCH(int, cards);
    Books b;
    Screen s(b, {QStringLiteral("30=") + parameter30});
    QVERIFY(s.ctl.Yeni1Click());
    s.messages.answers = {answer};
    s.ctl.askStockName = [] { return QStringLiteral("Yeni Malzeme"); };
    QCOMPARE(s.ctl.addLine(QStringLiteral("YENI1")), cards == 1);
    QCOMPARE(s.messages.shown.first(), message);
    QCOMPARE(s.ctl.invoice().lines.size(), qsizetype(cards));
    QCOMPARE(b.count(QStringLiteral("select count(*) from stok where stokno = 'YENI1'")), qint64(cards));
    // Only the code and the name come from the user; VAT 18, unit Adet in both unit columns,
    // factor 1 and currency TL are the defaults of a new card. The line must show the same values
    // as the stored card.
    if (cards == 1) {
        Query q(b.db, b.tr);
        q.prepare(
            QStringLiteral("select kdv, birim, ikincibirim, malzemeadi, sirketkodu, parabirimi, birimcarpani "
                           "from stok where stokno = 'YENI1'"));
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 18.0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Adet"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Adet"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Yeni Malzeme"));
        QCOMPARE(q.value(4).toString(), kCompany);
        QCOMPARE(q.value(5).toString(), QStringLiteral("TL"));
        QCOMPARE(q.value(6).toDouble(), 1.0);
        const InvoiceLine& l = s.ctl.invoice().lines.at(0);
        QCOMPARE(l.STOKKODU, QStringLiteral("YENI1"));
        QCOMPARE(l.STOKADI, QStringLiteral("Yeni Malzeme"));
        QCOMPARE(l.KDVORANI, 18.0);
        QCOMPARE(l.BIRIM, QStringLiteral("Adet"));
    }
}

void TestInvoiceLines::codeHeldBySeveralCardsIsRefused()
{
    Books b;
    b.addStock(1, QStringLiteral("CIFT"), 10);
    b.addStock(2, QStringLiteral("CIFT"), 20);
    // Parameter 30 allows new cards here, so the refusal comes from the code being ambiguous and
    // not from the setting.
    Screen s(b, {QStringLiteral("30=1")});
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(!s.ctl.addLine(QStringLiteral("CIFT")));
    QCOMPARE(s.messages.shown, QStringList{kUnknown});  // no question, no third card
    QVERIFY(s.ctl.invoice().lines.isEmpty());
    QCOMPARE(b.count(QStringLiteral("select count(*) from stok where stokno = 'CIFT'")), qint64(2));
}

// Once saved, the invoice must turn away every entry path tried here: picked rows, a typed line,
// another code and another price. The copy taken beforehand shows that the refused calls changed
// neither the line's price nor the total.
void TestInvoiceLines::linesNotAddedOrChangedWhileLocked()
{
    Books b;
    b.addStock(1, QStringLiteral("A"), 10);
    b.addStock(2, QStringLiteral("B"), 20);
    Screen s(b);
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("A")));
    s.messages.answers = {true};
    QVERIFY(s.ctl.Kaydet1Click());
    QVERIFY(!s.ctl.isOpenForEntry());
    const InvoiceDocument before = s.ctl.invoice();
    stock::PickedStock p;
    p.kayitNo = 2;
    QVERIFY(!s.ctl.addPickedLines({p}));
    QVERIFY(!s.ctl.addLine(QStringLiteral("B")));
    QVERIFY(!s.ctl.setStockCode(0, QStringLiteral("B")));
    QVERIFY(!s.ctl.setPrice(0, 99));
    QCOMPARE(s.ctl.invoice().lines.size(), 1);
    QCOMPARE(s.ctl.invoice().lines.at(0).STOKKODU, QStringLiteral("A"));
    QCOMPARE(s.ctl.invoice().lines.at(0).TUTAR, before.lines.at(0).TUTAR);
    QCOMPARE(s.ctl.invoice().header.GENELTOPLAM, before.header.GENELTOPLAM);
}

void TestInvoiceLines::previousPriceWarning_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("ending");
    QTest::newRow("below, warned") << QStringLiteral("1") << 10.0 << QStringLiteral("Altında");
    QTest::newRow("above, mode 1 quiet") << QStringLiteral("1") << 15.0 << QString();
    QTest::newRow("above, mode 2 warned") << QStringLiteral("2") << 15.0 << QStringLiteral("üstünde");
    QTest::newRow("off") << QStringLiteral("0") << 10.0 << QString();
}

// Three movements share one date: sales at 11 and 12.50 and an entry at 30. The comparison must
// use 12.50, so the date alone cannot choose the row and the entry must not count. A price of 10
// is below it and warns in mode 1; 15 is above it and warns only in mode 2.
void TestInvoiceLines::previousPriceWarning()
{
    QFETCH(QString, mode);
    QFETCH(double, price);
    QFETCH(QString, ending);
    Books b;
    b.addStock(1, QStringLiteral("A"), 20);
    // The customer's movements of the stock: the latest sale is at 12.50.
    for (const auto& [key, turu, tutar] :
         {std::tuple{1, "ÇIKIŞ", 11.0}, std::tuple{2, "ÇIKIŞ", 12.5}, std::tuple{3, "GİRİŞ", 30.0}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, carikodu, islemturu, "
                                   "islemtarihi, tutar) values (:k, :s, 'A', 'C1', :t, '2026-03-01', :p)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), kCompany},
                     {QStringLiteral("t"), QString::fromUtf8(turu)},
                     {QStringLiteral("p"), tutar}});
    b.tr.commitWrites();
    Screen s(b, {QStringLiteral("10=") + mode});
    QVERIFY(s.ctl.Yeni1Click());
    QVERIFY(s.ctl.addLine(QStringLiteral("A")));
    // Adding the line takes the card's price of 20 and may itself give a message, so the record is
    // emptied before the typed price is tested.
    s.messages.shown.clear();
    QVERIFY(s.ctl.setPrice(0, price));
    if (ending.isEmpty()) {
        QVERIFY(s.messages.shown.isEmpty());
    } else {
        QCOMPARE(s.messages.shown.size(), 1);
        QVERIFY2(s.messages.last().endsWith(ending), qPrintable(s.messages.last()));
        // The earlier price as prices are shown, with a decimal comma: it read "(12.5)".
        QVERIFY2(s.messages.last().contains(QStringLiteral("verdiğiniz Fiyatın (12,50)")),
                 qPrintable(s.messages.last()));
        QVERIFY(s.messages.last().startsWith(QStringLiteral("Birim Fiyatınız (")));
    }
    // The warning only informs: the line keeps the typed price.
    QCOMPARE(s.ctl.invoice().lines.at(0).TUTAR, price);
    QCOMPARE(s.ctl.invoice().lines.at(0).TOPLAMTUTAR, price * 1.18);

    // Pricing from the last sale takes 12.50 without a warning.
    s.ctl.setPriceFromLastSale(true);
    s.messages.shown.clear();
    QVERIFY(s.ctl.setPrice(0, price));
    if (mode != QStringLiteral("0")) QCOMPARE(s.ctl.invoice().lines.at(0).TUTAR, 12.5);
    QVERIFY(s.messages.shown.isEmpty());

    // A line taken with its delivery note's price is not compared: the card's
    // price (20) a warning would name is not the line's.
    s.ctl.setPriceFromLastSale(false);
    s.messages.shown.clear();
    stock::PickedStock fromNote;
    fromNote.kayitNo = 1;
    fromNote.keepPrices = true;
    fromNote.TUTAR = price;
    fromNote.PARABIRIMI = QStringLiteral("TL");
    fromNote.KDVORANI = 18;
    QVERIFY(s.ctl.addPickedLines({fromNote}));
    QVERIFY2(s.messages.shown.isEmpty(), qPrintable(s.messages.shown.join(QLatin1Char('|'))));
    QCOMPARE(s.ctl.invoice().lines.last().TUTAR, price);
}

// The number n fills five digits before the last one: 00100 for 100, 00001 for 1. The last digit
// follows the EAN-13 checksum: for 100 the weighted sum is 2+21+8+3+5+3 = 42, and 8 completes it
// to 50. 100000 needs six digits, so the result is empty.
void TestInvoiceLines::postalBarcode_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("code");
    QTest::newRow("100th") << qint64(100) << QStringLiteral("2780015001008");
    QTest::newRow("1st") << qint64(1) << QStringLiteral("2780015000018");
    QTest::newRow("beyond five digits") << qint64(100000) << QString();
}

void TestInvoiceLines::postalBarcode()
{
    QFETCH(qint64, n);
    QFETCH(QString, code);
    QCOMPARE(InvoiceHeaderLookups::postalBarcode(n), code);
    Books b;
    QCOMPARE(InvoiceHeaderLookups(b.db, b.tr).nextPostalBarcode(), QStringLiteral("2780015000018"));
}

// The highest barcode left is number 3, and it belongs to company 02, so the next is 4: the series
// runs across companies. Number 90 stands under another description and must not raise it to 91.
void TestInvoiceLines::nextPostalBarcode_followsTheHighestInUse()
{
    Books b;
    const auto add = [&](const QString& aciklama, const QString& ozelkod, const QString& company) {
        return test::insertRow(b.db, QStringLiteral("fatura"), QStringLiteral("kayitno"),
                               QStringLiteral("AUTOINCFATURA"),
                               {{QStringLiteral("sirketkodu"), company},
                                {QStringLiteral("aciklama"), aciklama},
                                {QStringLiteral("ozelkod"), ozelkod}});
    };
    add(QStringLiteral("PTT"), InvoiceHeaderLookups::postalBarcode(1), QStringLiteral("01"));
    const qint64 second = add(QStringLiteral("PTT"), InvoiceHeaderLookups::postalBarcode(2), QStringLiteral("01"));
    add(QStringLiteral("PTT"), InvoiceHeaderLookups::postalBarcode(3), QStringLiteral("02"));
    // Neither a typed special code nor another description's barcode counts.
    add(QStringLiteral("PTT"), QStringLiteral("ÖZEL"), QStringLiteral("01"));
    add(QStringLiteral("KARGO"), InvoiceHeaderLookups::postalBarcode(90), QStringLiteral("01"));
    Query::exec(b.db, b.tr, QStringLiteral("delete from fatura where kayitno = :k"), {{QStringLiteral("k"), second}});
    // After a deletion a count would give the third barcode again.
    QCOMPARE(InvoiceHeaderLookups(b.db, b.tr).nextPostalBarcode(), InvoiceHeaderLookups::postalBarcode(4));
}

}  // namespace tst_invoicelines

NORELSA_TEST_MAIN(tst_invoicelines, TestInvoiceLines)

#include "tst_invoicelines.moc"
