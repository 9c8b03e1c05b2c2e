// The order window's copies and tools: the quick, header and company
// copies, the lock of every order, the approver, the extra prints, and the
// windows the order window opens for them, as the program opens it.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "documentreportwindow.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderprint.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "ordertools.h"
#include "ordervaluepicks.h"
#include "orderwindows.h"
#include "printedtexts.h"
#include "query.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_farkliolan.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_siparis.h"
#include "tfrm_sipariskontrol.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_ordertools {

using namespace nor;
using namespace nor::orders;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// Two company codes, so a test can write the same kind of order under each and show that a tool
// working for "01" leaves the orders of "02" alone.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
// The day handed to OrderTools in place of the real date, so the date of a header copy can be
// compared whenever the test runs.
const QDate kToday(2024, 6, 3);

// Must be called before the code that opens the modal window, because that code returns only when
// the window closes. The zero timer then fires inside the window's own event loop, where
// QTRY_VERIFY polls until the active modal widget is a W, and step works on it. If no such window
// comes up, the failed check leaves just the timer's lambda and step never runs, so callers set a
// flag in the step and check it afterwards. What step captures by reference must still exist when
// the timer fires.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

// The members depend on their order: C++ initialises them as declared, so the test database exists
// before db refers to it, db before tr, and both before the session logs in as "mehmet". Moving
// one up would bind a reference to something not yet built.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    // Stands in for the message boxes: shown collects the texts in order and answers holds the
    // replies to give, so no question stops a test.
    RecordedMessages messages;

    /// A saved order "S-7", invoiced, approved and locked, with one line delivered in part and one in full.
    qint64 order(const QString& company = kCompany, const QString& kilit = QStringLiteral("E"))
    {
        Order o;
        OrderHeader& h = o.header;
        h.SIRKETKODU = company;
        h.SIPARISNO = QStringLiteral("S-7");
        h.SIPARISTARIHI = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        h.SIPARISTURU = ordertype::kSatisSiparisi;
        h.SIPARISDURUMU = orderstatus::kEski;
        h.SONUC = orderresult::kOlumlu;
        h.CARIKOD = QStringLiteral("C1");
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.FATURANO = QStringLiteral("F-3");
        h.FATURATARIHI = h.SIPARISTARIHI;
        h.IRSALIYEO = QStringLiteral("I-3");
        h.ONAY = QStringLiteral("E");
        h.ONAYVEREN = QStringLiteral("ALİ");
        h.KILIT = kilit;
        h.GENELTOPLAM = 118;
        // S1 has 10 ordered and 4 delivered, which leaves 6 and the result kBeklemede. S2 has 2 of
        // 2 delivered, which leaves 0 and kTamam. The copy, export and price tests count on these
        // figures and on the price 5 of both lines.
        for (const auto& [code, quantity, delivered] : {std::tuple{"S1", 10.0, 4.0}, std::tuple{"S2", 2.0, 2.0}}) {
            OrderLine l;
            l.STOKKODU = QString::fromLatin1(code);
            l.STOKADI = QStringLiteral("Ürün ") + l.STOKKODU;
            l.MIKTAR = quantity;
            l.TESLIMMIKTARI = delivered;
            l.KALANMIKTAR = quantity - delivered;
            l.SONUC = delivered < quantity ? orderresult::kBeklemede : orderresult::kTamam;
            l.TUTAR = 5;
            l.SIPARISNO = h.SIPARISNO;
            o.lines << l;
        }
        // KAYITNO is not set here: it is the key the header has after writeHeader, so the header
        // goes first and the same object is handed to writeLines. The commit makes the order
        // outlast a later rollback, which the lock test does on purpose.
        OrderRepository repository(db, tr);
        repository.writeHeader(o.header);
        repository.writeLines(o.header, o.lines);
        tr.commitWrites();
        return o.header.KAYITNO;
    }

    // Each call builds new tools for company "01", user "mehmet" and the fixed day, whichever
    // company the orders were written under.
    OrderTools tools() { return OrderTools(db, tr, {kCompany, QStringLiteral("mehmet"), kToday}); }
    // Reads the order through a new repository, so the tests compare what is stored and not an
    // object a tool has changed in memory. The key must belong to the company passed in, as the
    // result is dereferenced at once.
    Order stored(const QString& company, qint64 key) { return *OrderRepository(db, tr).document(company, key); }
};

}  // namespace

// Qt Test runs the private slots and calls a slot once for each row of the slot with the same name
// plus _data, so the two names must change together. Tests that need the database build their own
// Fixture in the slot, so a data row starts without the orders of the row before it.
class TestOrderTools : public QObject {
    Q_OBJECT
private slots:
    void copies_startAsNewOrdersWithTheirOwnNumbers_data();
    void copies_startAsNewOrdersWithTheirOwnNumbers();
    void lockAll_locksOnlyTheCompanysUnlockedOrders();
    void approve_data();
    void approve();
    void lastInvoicePrices_newestOfTheAccountFromTheCurrentLine();
    void orderForm_printsAndExportsPdf();
    void orderAndNoteForms_lackedTheSellerAndSpeltTurkishWithoutItsLetters_data();
    void orderAndNoteForms_lackedTheSellerAndSpeltTurkishWithoutItsLetters();
    void window_copiesAndOpenersThroughTheProgram();
    void valuePicks_data();
    void valuePicks();
    void allOrders_companyOwnUserAndFixedSort_data();
    void allOrders_companyOwnUserAndFixedSort();
    void linesForExport_asTheGridShowsThem();
    void window_pickersAndApprovalGuardsThroughTheProgram();
    void window_informationWindowsGetTheirRequests();
};

void TestOrderTools::copies_startAsNewOrdersWithTheirOwnNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("number");  // "#": the copy's own key
    QTest::addColumn<int>("lines");
    // Within one company a copy with lines gets "K-" before the number, S-7 becoming K-S-7,
    // whether it comes from the quick copy or the company copy. In another company the number
    // stays S-7. The header copy takes no lines and uses its own key as its number.
    QTest::newRow("quick copy") << "quick" << kCompany << "K-S-7" << 2;
    QTest::newRow("header copy") << "header" << kCompany << "#" << 0;
    QTest::newRow("into the same company") << "company" << kCompany << "K-S-7" << 2;
    QTest::newRow("into another company") << "company" << kOther << "S-7" << 2;
}

void TestOrderTools::copies_startAsNewOrdersWithTheirOwnNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QString, company);
    QFETCH(QString, number);
    QFETCH(int, lines);
    Fixture f;
    const qint64 original = f.order();
    OrderTools tools = f.tools();
    // Any kind but "quick" and "header" ends in copyToCompany, which also takes the database and
    // transaction to write to. Here they are the ones the original lives in, so just the company
    // code tells source and target apart.
    const qint64 copy = kind == QLatin1String("quick")    ? tools.quickCopy(original)
                        : kind == QLatin1String("header") ? tools.headerCopy(original)
                                                          : tools.copyToCompany(original, company, f.db, f.tr);
    QVERIFY(copy != original);
    // The copy is looked up under the company of the row, so a copy written to the wrong company
    // would not be found here.
    const Order c = f.stored(company, copy);
    QCOMPARE(c.header.SIPARISNO, number == QLatin1String("#") ? QString::number(copy) : number);
    QCOMPARE(c.header.SIRKETKODU, company);
    QCOMPARE(c.header.SIPARISDURUMU, orderstatus::kYeni);
    QCOMPARE(c.header.SIPARISTURU, ordertype::kSatisSiparisi);
    QCOMPARE(c.header.SONUC, orderresult::kBeklemede);
    QCOMPARE(c.header.CARIKOD, QStringLiteral("C1"));
    // The original carries invoice F-3, note I-3, an approval and a lock. None of these may pass
    // to the copy, which has to start uninvoiced, unapproved and open to changes.
    QVERIFY(c.header.FATURANO.isEmpty() && c.header.IRSALIYEO.isEmpty() && !c.header.FATURATARIHI.isValid());
    QCOMPARE(c.header.ONAY, QStringLiteral("H"));
    QCOMPARE(c.header.KILIT, QStringLiteral("H"));
    // The count is checked before the loop, because for the header copy the loop has no turns and
    // would pass whatever happened.
    QCOMPARE(c.lines.size(), lines);
    for (const OrderLine& l : c.lines) {
        // Nothing of a copy is delivered yet.
        QCOMPARE(l.TESLIMMIKTARI, 0.0);
        // For S1 the original has 6 of 10 remaining. The copy must have 10 of 10, so the remaining
        // quantity is worked out anew and not copied with the line.
        QCOMPARE(l.KALANMIKTAR, l.MIKTAR);
        QCOMPARE(l.SONUC, orderresult::kBeklemede);
        QCOMPARE(l.SIPARISNO, c.header.SIPARISNO);
        QCOMPARE(l.SIRKETKODU, company);
    }
    // The original is dated 5 January 2024, so finding 3 June shows that the header copy takes the
    // day given to the tools. The dates of the other copies are not checked.
    if (kind == QLatin1String("header")) QCOMPARE(c.header.SIPARISTARIHI.date(), kToday);
    // The original stays as it was.
    const Order o = f.stored(kCompany, original);
    QCOMPARE(o.header.SIPARISDURUMU, orderstatus::kEski);
    QCOMPARE(o.lines.value(0).TESLIMMIKTARI, 4.0);
}

// Four orders cover the cases: "H", no value and "E" in the own company, and "H" in the other one.
// The first two are to be locked, the third is locked already and the fourth is out of reach.
void TestOrderTools::lockAll_locksOnlyTheCompanysUnlockedOrders()
{
    Fixture f;
    const qint64 open = f.order(kCompany, QStringLiteral("H"));
    const qint64 none = f.order(kCompany, QString());
    const qint64 locked = f.order(kCompany, QStringLiteral("E"));
    const qint64 other = f.order(kOther, QStringLiteral("H"));
    Rights noFull = Rights::full();
    // mayLockAll depends on TAMYETKI, the one right taken from the full set here. lockAll is given
    // no rights itself, so its caller has to ask mayLockAll first.
    noFull.set(Right::TAMYETKI, QStringLiteral("H"));
    QVERIFY(!OrderTools::mayLockAll(noFull));
    QVERIFY(OrderTools::mayLockAll(Rights::full()));
    // The result counts the orders whose lock changed: the one with "H" and the one with no value
    // make 2. The order already at "E" is not counted.
    QCOMPARE(f.tools().lockAll(), 2);
    for (qint64 key : {open, none, locked}) QCOMPARE(f.stored(kCompany, key).header.KILIT, QStringLiteral("E"));
    QCOMPARE(f.stored(kOther, other).header.KILIT, QStringLiteral("H"));
    // Committed: a rollback of the shared transaction keeps the locks.
    f.tr.rollbackWrites();
    QCOMPARE(f.stored(kCompany, open).header.KILIT, QStringLiteral("E"));
}

// The rows hold two separate rules. A result of Beklemede moves on to Tedarikte while another
// result stays, and an approval of "H" becomes "E" while an empty one stays empty. The approver's
// name is set in every row, so approve checks it without a column.
void TestOrderTools::approve_data()
{
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<QString>("onay");
    QTest::addColumn<QString>("newSonuc");
    QTest::addColumn<QString>("newOnay");
    QTest::newRow("waiting, unapproved") << "Beklemede"
                                         << "H"
                                         << "Tedarikte"
                                         << "E";
    QTest::newRow("waiting, approved") << "Beklemede"
                                       << "E"
                                       << "Tedarikte"
                                       << "E";
    QTest::newRow("positive stays") << "Olumlu"
                                    << "H"
                                    << "Olumlu"
                                    << "E";
    QTest::newRow("approval left empty stays") << "Olumsuz"
                                               << ""
                                               << "Olumsuz"
                                               << "";
}

// approve changes just the header object it is given. No Fixture is needed, and storing the header
// is left to the caller.
void TestOrderTools::approve()
{
    QFETCH(QString, sonuc);
    QFETCH(QString, onay);
    QFETCH(QString, newSonuc);
    QFETCH(QString, newOnay);
    OrderHeader h;
    h.SONUC = sonuc;
    h.ONAY = onay;
    OrderTools::approve(h, QStringLiteral("AYŞE"));
    QCOMPARE(h.ONAYVEREN, QStringLiteral("AYŞE"));
    QCOMPARE(h.SONUC, newSonuc);
    QCOMPARE(h.ONAY, newOnay);
}

void TestOrderTools::lastInvoicePrices_newestOfTheAccountFromTheCurrentLine()
{
    Fixture f;
    // Writes an invoice line straight into the table, on the given day of March 2024, with
    // discounts 5 and 2 and a VAT rate of 10. Those fixed values are what the price lookup must
    // bring back along with the price.
    const auto invoiceLine = [&](const char* stock, const char* account, int day, double price,
                                 const QString& company = kCompany) {
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, stokkodu, carikod, faturatarihi, "
                                   "tutar, iskontoorani, iskontoorani2, kdvorani, dovizkuru) values "
                                   "(gen_id(AUTOINCFATURAHAREKETI, 1), :s, :c, :a, :d, :t, 5, 2, 10, 1)"),
                    {{QStringLiteral("s"), company},
                     {QStringLiteral("c"), QString::fromLatin1(stock)},
                     {QStringLiteral("a"), QString::fromLatin1(account)},
                     {QStringLiteral("d"), QDate(2024, 3, day)},
                     {QStringLiteral("t"), price}});
        f.tr.commitWrites();
    };
    // For S1 and C1 the candidates are 7.0 on the 1st and 8.5 on the 9th, so 8.5 wins. The 99 of
    // the 20th is newer but belongs to C2, and would win if the lookup forgot the account. S2 was
    // invoiced in company "02" only, so for "01" it must have no price at all.
    invoiceLine("S1", "C1", 1, 7.0);
    invoiceLine("S1", "C1", 9, 8.5);          // the newest of the account
    invoiceLine("S1", "C2", 20, 99);          // another account
    invoiceLine("S2", "C1", 25, 55, kOther);  // another company
    const OrderTools tools = f.tools();
    const std::optional<OrderTools::InvoicePrice> p =
        tools.lastInvoicePrice(QStringLiteral("S1"), QStringLiteral("C1"));
    QVERIFY(p);
    QCOMPARE(p->TUTAR, 8.5);
    QCOMPARE(p->KDVORANI, 10.0);
    QVERIFY(!tools.lastInvoicePrice(QStringLiteral("S2"), QStringLiteral("C1")));

    // In the window: from the current line on, only while open for entry; a line never invoiced stays.
    const qint64 key = f.order(kCompany, QStringLiteral("H"));
    test::grantRights(f.db, kOrderModule, Rights::full());
    Tfrm_siparis w(f.session, f.messages);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.controller().open(key));
    // The order is merely shown at this point. Pricing is refused until btn_degistirClick has
    // opened it for entry.
    QVERIFY(!w.SonFaturadanFiyatlandir1Click());
    QVERIFY(w.btn_degistirClick());
    QVERIFY(w.controller().isOpenForEntry());
    // Pricing runs from the current row downwards. Starting at row 1 it meets S2 alone and changes
    // nothing, so it returns false although S1 above has an invoice price.
    w.cxGrid1->setCurrentCell(1, 0);
    QVERIFY(!w.SonFaturadanFiyatlandir1Click());  // S2 was never invoiced to C1 here
    // From row 0 both lines are covered. S1 goes from 5 to 8.5 with a discount of 5, S2 keeps its
    // 5, and one priced line is enough for the result true.
    w.cxGrid1->setCurrentCell(0, 0);
    QVERIFY(w.SonFaturadanFiyatlandir1Click());
    QCOMPARE(w.controller().order().lines[0].TUTAR, 8.5);
    QCOMPARE(w.controller().order().lines[0].ISKONTOORANI, 5.0);
    QCOMPARE(w.controller().order().lines[1].TUTAR, 5.0);
    // The order is still open for entry, so every reply queued for the closing questions is no.
    f.messages.answers = {false, false, false};
    w.close();
}

void TestOrderTools::orderForm_printsAndExportsPdf()
{
    Fixture f;
    // The update below is not committed. The form is read through the same transaction f.tr, which
    // is how it sees the USD.
    const qint64 key = f.order();
    // The order's figures are in TL whatever its currency, and say so.
    Query::exec(f.db, f.tr, QStringLiteral("update siparis set dovizparabirimi = 'USD'"));
    // The same order goes through layouts of both formats, .frf and .fr3, because each has to
    // print the stock name and give a readable PDF.
    for (const QString& layout :
         {QStringLiteral("siparis.frf"), QStringLiteral("siparis2.frf"), QStringLiteral("siparis.fr3")}) {
        std::unique_ptr<OrderPrint> print =
            orderForm(f.db, f.tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key);
        auto doc = print->report.prepare();
        QVERIFY(doc->pageCount() >= 1);
        QStringList texts;
        // Collects the finished text of each text item on the first page. finalText needs the page
        // count, so it can only be asked once the document is prepared. The list is searched for
        // whole items, so "Ürün S1" must be the full text of one item and not part of a longer
        // one.
        for (const ReportItem& item : doc->page(1)->items)
            if (item.kind == ReportItem::Kind::Text) texts << item.finalText(doc->pageCount());
        QVERIFY2(texts.contains(QStringLiteral("Ürün S1")), qPrintable(layout));
        // The currency is checked on the .frf layouts alone. On failure the message lists all
        // texts of the page, joined with a bar, to show what was printed instead.
        if (layout.endsWith(QLatin1String(".frf")))
            QVERIFY2(texts.contains(QStringLiteral("TL")) && !texts.contains(QStringLiteral("USD")),
                     qPrintable(layout + QLatin1Char(':') + texts.join(QLatin1Char('|'))));
        // Each layout writes to the same path, so the five bytes read below belong to the layout
        // of this turn only if the export replaced the file.
        const QString pdf = f.t.folder() + QStringLiteral("/siparis.pdf");
        ReportExporter::pdf(*doc, pdf, layout);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }
}

// The order and delivery-note forms printed the buyer but not the seller,
// and "Satis Temsilcisi", "Aciklama", "Saygilarimla": every form now heads
// with the company's title, tax office and number, and spells its words.
void TestOrderTools::orderAndNoteForms_lackedTheSellerAndSpeltTurkishWithoutItsLetters_data()
{
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("layout");
    // The flag note picks the form function and the record to create: false for order layouts,
    // true for delivery-note layouts. Rows are named after the layout file, so a failure names the
    // layout.
    for (const char* layout : {"siparis.frf", "siparis2.frf", "siparis.fr3", "rp_siparis1.frf", "siparisresimli1.fr3"})
        QTest::newRow(layout) << false << QString::fromLatin1(layout);
    for (const char* layout : {"irsaliye.frf", "irsaliye2.frf", "irsaliyeresimli1.fr3", "rp_irsaliye2.frf"})
        QTest::newRow(layout) << true << QString::fromLatin1(layout);
}

void TestOrderTools::orderAndNoteForms_lackedTheSellerAndSpeltTurkishWithoutItsLetters()
{
    QFETCH(bool, note);
    QFETCH(QString, layout);
    Fixture f;
    // The seller's title, tax office and number come from this row of the own company. Without it
    // there would be nothing for the form to head with.
    test::insertRow(f.db, QStringLiteral("SIRKETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSIRKETLER"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SIRKETUNVANI"), QStringLiteral("Çınar Gıda Şti.")},
                     {QStringLiteral("VDAIRESI"), QStringLiteral("Üsküdar")},
                     {QStringLiteral("VNO"), QStringLiteral("7788990011")}});
    qint64 key = 0;
    if (note) {
        // The delivery note and its line are inserted directly. The line belongs to the note
        // through IRSALIYEKAYITNO, so the note must be inserted first to have its key.
        key = test::insertRow(f.db, QStringLiteral("IRSALIYE"), QStringLiteral("KAYITNO"),
                              QStringLiteral("AUTOINCIRSALIYE"),
                              {{QStringLiteral("SIRKETKODU"), kCompany},
                               {QStringLiteral("IRSALIYEO"), QStringLiteral("I-9")},
                               {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                               {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                               {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("Ayşe")}});
        test::insertRow(f.db, QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("IRSALIYEKAYITNO"), static_cast<double>(key)},
                         {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                         {QStringLiteral("STOKADI"), QStringLiteral("Ürün S1")},
                         {QStringLiteral("MIKTAR"), 3.0}});
    } else {
        key = f.order();
    }
    std::unique_ptr<OrderPrint> print =
        note ? noteForm(f.db, f.tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key)
             : orderForm(f.db, f.tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key);
    QVERIFY(print);
    QTemporaryDir out;
    // The texts are looked for in the PDF and not in the prepared report, so letters such as ş, ğ
    // and ı must also survive the export.
    const QString text = test::printedPdfText(*print->report.prepare(), out.filePath(QStringLiteral("form.pdf")));
    QStringList shown{QStringLiteral("Çınar Gıda Şti."), QStringLiteral("Üsküdar"), QStringLiteral("V.No: 7788990011"),
                      QStringLiteral("Müşteri A.Ş."), QStringLiteral("Ürün S1")};
    // rp_irsaliye2.frf is not asked for these three labels. It still has to show the seller, the
    // buyer and the stock name.
    if (layout != QLatin1String("rp_irsaliye2.frf"))
        shown << QStringLiteral("Satış Temsilcisi :") << QStringLiteral("Stok Açıklaması")
              << QStringLiteral("Saygılarımla");
    for (const QString& s : shown) QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
    // The search is exact by letter: "Satış" does not contain "Satis", so the correct words
    // checked above cannot set this off.
    for (const char* word : {"Satis", "Aciklama", "Saygilarimla", "Ozel Kod"})
        QVERIFY2(!text.contains(QString::fromLatin1(word)), word);
}

// The whole walk happens while opener.open at the end is still waiting for the order window to
// close. Windows opened from it are met by further whenShown calls, each placed right before the
// click or call that opens one.
void TestOrderTools::window_copiesAndOpenersThroughTheProgram()
{
    Fixture f;
    const qint64 original = f.order(kCompany, QStringLiteral("H"));
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    for (const char* module : {"siparis", "siparis rapor"})
        test::grantRights(f.db, QString::fromLatin1(module), Rights::full());
    // A failed check inside the step returns from that lambda alone. The flag is set on the step's
    // last line, so the check at the end also fails when the window never appeared or the walk
    // stopped early.
    bool walked = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        // Closing lets a copy still open for entry go (no save of an order without its account).
        const auto closeAtEnd = qScopeGuard([&w, &f] {
            f.messages.answers = {false, false, false};
            w.close();
        });
        QVERIFY(w.controller().open(original));
        // The quick copy: asked, stored, shown open for entry with the account picker.
        bool picker = false;
        // The click below returns only after the account picker is closed, so the picker needs its
        // handler beforehand. Rejecting it leaves the copy without a newly picked account, and the
        // copy must stay open for entry all the same.
        whenShown<accounts::Tfrm_firmaadi_ara>([&picker](accounts::Tfrm_firmaadi_ara& d) {
            picker = true;
            d.reject();
        });
        w.SpeedButton6->click();
        QVERIFY(picker);
        QCOMPARE(w.controller().header().SIPARISNO, QStringLiteral("K-S-7"));
        QVERIFY(w.controller().isOpenForEntry());
        // The copy is in the database already, exactly once, although its window is still open for
        // entry.
        QCOMPARE(
            Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from siparis where siparisno = 'K-S-7'")).toInt(),
            1);
        // Not while open for entry.
        f.messages.shown.clear();
        QVERIFY(!w.UstBilgiKopyasi1Click());
        QCOMPARE(f.messages.shown,
                 QStringList{QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.")});

        // The windows the order window opens.
        QStringList opened;
        // Each window notes its title and closes before the next is opened, so the list compared
        // below is in the order of the calls.
        whenShown<Tfrm_sipariskontrol>([&opened](Tfrm_sipariskontrol& k) {
            opened << k.windowTitle();
            k.close();
        });
        w.action(QStringLiteral("SiparisKontrol1"))->trigger();
        whenShown<DocumentReportWindow>([&opened](DocumentReportWindow& r) {
            opened << r.windowTitle();
            r.close();
        });
        QVERIFY(w.SiparisRaporlari1Click());
        QCOMPARE(opened, (QStringList{QStringLiteral("Sipariş Kontrol Raporu"), QStringLiteral("Sipariş Raporu")}));
        // Without the two special rights: nothing, silently.
        Rights noSpecial = Rights::full();
        // Taking away OZELYETKI2 alone is enough to refuse the reports. The new rights apply at
        // once to the open window, and unlike other refusals this one shows no message.
        noSpecial.set(Right::OZELYETKI2, QStringLiteral("H"));
        w.controller().setRights(noSpecial);
        f.messages.shown.clear();
        QVERIFY(!w.SiparisRaporlari1Click());
        QVERIFY(f.messages.shown.isEmpty());
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestOrderTools::valuePicks_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("expected");  // "field=value" pairs after the pick
    // Picking an approver does more than fill a field: on a waiting order it also moves the result
    // to Tedarikte and the approval to "E", as OrderTools::approve does. The other picks leave
    // result and approval alone, so picking the result "Olumlu" keeps the approval at "H".
    QTest::newRow("approver on a waiting order") << "ONAYVEREN"
                                                 << "AYŞE" << true << "ONAYVEREN=AYŞE;SONUC=Tedarikte;ONAY=E";
    QTest::newRow("special code") << "OZELKOD"
                                  << "K1" << true << "OZELKOD=K1;SONUC=Beklemede;ONAY=H";
    QTest::newRow("depot") << "DEPOKODU"
                           << "D2" << true << "DEPOKODU=D2";
    QTest::newRow("result") << "SONUC"
                            << "Olumlu" << true << "SONUC=Olumlu;ONAY=H";
    QTest::newRow("header vat rate") << "KDVORANI"
                                     << "18" << true << "KDVORANI=18";
    // The header starts with a rate of 8. Text that is no number is refused, and the 8 must still
    // be there, not a 0 from a failed conversion.
    QTest::newRow("vat rate that is no number") << "KDVORANI"
                                                << "abc" << false << "KDVORANI=8";
    QTest::newRow("column without a picker") << "CARIKOD"
                                             << "X" << false << "";
}

void TestOrderTools::valuePicks()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(QString, expected);
    OrderHeader h;
    h.SONUC = orderresult::kBeklemede;
    h.ONAY = QStringLiteral("H");
    h.KDVORANI = 8;
    QCOMPARE(OrderValuePicks::takeHeader(h, column, value), taken);
    // Gives the fields as text under their column names, so the expected pairs can be compared by
    // name. A field used in a new data row must be added here, or its value reads as empty.
    const QHash<QString, QString> now{
        {QStringLiteral("ONAYVEREN"), h.ONAYVEREN}, {QStringLiteral("SONUC"), h.SONUC},
        {QStringLiteral("ONAY"), h.ONAY},           {QStringLiteral("OZELKOD"), h.OZELKOD},
        {QStringLiteral("DEPOKODU"), h.DEPOKODU},   {QStringLiteral("KDVORANI"), QString::number(h.KDVORANI)}};
    // Skipping empty parts matters for the row that expects nothing: otherwise the empty text
    // would give one part without "=", and kv[1] would be out of range.
    for (const QString& pair : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(QLatin1Char('='));
        QCOMPARE(now.value(kv[0]), kv[1]);
    }
}

void TestOrderTools::allOrders_companyOwnUserAndFixedSort_data()
{
    QTest::addColumn<QString>("ownUser");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("numbers");
    // Key order is the order of writing below: B-2, A-1, C-3. It differs from the order by number,
    // so the two sorts cannot be mistaken for each other.
    QTest::newRow("every user, by key") << ""
                                        << "Kayitno" << QStringList{"B-2", "A-1", "C-3"};
    QTest::newRow("by number, any spelling") << ""
                                             << "siparisno" << QStringList{"A-1", "B-2", "C-3"};
    // The user "ayse" also has Z-9 in company "02". Getting A-1 alone shows that user and company
    // are both applied.
    QTest::newRow("own orders only") << "ayse"
                                     << "Kayitno" << QStringList{"A-1"};
    // A sort text that matches no column falls back to the key order, and all three orders are
    // still there to be listed.
    QTest::newRow("a sort that is no column sorts by key")
        << ""
        << "siparisno; delete from siparis" << QStringList{"B-2", "A-1", "C-3"};
}

void TestOrderTools::allOrders_companyOwnUserAndFixedSort()
{
    QFETCH(QString, ownUser);
    QFETCH(QString, sort);
    QFETCH(QStringList, numbers);
    Fixture f;
    OrderRepository repository(f.db, f.tr);
    // Headers without lines are enough for the list. They are committed together after the loop.
    for (const auto& [company, no, user] : {std::tuple{kCompany, "B-2", "mehmet"}, std::tuple{kCompany, "A-1", "ayse"},
                                            std::tuple{kOther, "Z-9", "ayse"}, std::tuple{kCompany, "C-3", "mehmet"}}) {
        OrderHeader h;
        h.SIRKETKODU = company;
        h.SIPARISNO = QString::fromLatin1(no);
        h.KULLANICI = QString::fromLatin1(user);
        repository.writeHeader(h);
    }
    f.tr.commitWrites();
    Dataset ds(f.db, f.tr);
    f.tools().allOrders(ownUser, sort).openIn(ds);
    // All rows are fetched before the loop, so that rowCount covers the whole list.
    ds.fetchAll();
    QStringList listed;
    for (int r = 0; r < ds.rowCount(); ++r)
        listed << ds.value(r, ds.fieldIndex(QStringLiteral("SIPARISNO"))).toString();
    QCOMPARE(listed, numbers);
}

void TestOrderTools::linesForExport_asTheGridShowsThem()
{
    Fixture f;
    const Order o = f.stored(kCompany, f.order());
    // Twelve headings, one for each exported column, so they are kept as given. The single heading
    // in the last check is too few, and the field names replace it.
    const QStringList captions{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const GridExport rows = OrderTools::linesForExport(o.lines, captions, QStringLiteral("#,##0.0000"));
    QCOMPARE(rows.captions, captions);
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows[0].values.value(0).toString(), QStringLiteral("S1"));
    // Of S1's 10 pieces 4 are delivered, so column 9 holds 6 and column 10 holds 4. Swapped
    // columns would show here, as the two figures differ.
    QCOMPARE(rows.rows[0].values.value(9).toDouble(), 6.0);   // remaining
    QCOMPARE(rows.rows[0].values.value(10).toDouble(), 4.0);  // delivered
    QCOMPARE(rows.formats.value(4), QStringLiteral("#,##0.0000"));
    // Headings that do not fit the columns give way to the field names.
    QCOMPARE(OrderTools::linesForExport(o.lines, {"x"}, {}).captions.value(0), QStringLiteral("STOKKODU"));
}

// Takes one order window through its states in turn: shown only, open for entry with full rights,
// open for entry without TAMYETKI, and cancelled back to shown only. Later checks rest on what
// earlier steps left behind, such as the picker count and the approver "ALİ", so the steps cannot
// be reordered freely.
void TestOrderTools::window_pickersAndApprovalGuardsThroughTheProgram()
{
    Fixture f;
    const qint64 original = f.order(kCompany, QStringLiteral("H"));
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    test::grantRights(f.db, kOrderModule, Rights::full());
    bool walked = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        // The guard closes the window also when a check returns early. Without it opener.open
        // would go on waiting and the test would hang instead of failing.
        const auto closeAtEnd = qScopeGuard([&w, &f] {
            f.messages.answers = {false, false, false};
            w.close();
        });
        QVERIFY(w.controller().open(original));
        // The program's picker lists the values entered before; its first row is taken.
        int pickers = 0;
        // whenShown serves one window, so this has to be called again before every pick that is
        // expected to open the picker.
        const auto takeFirst = [&pickers] {
            whenShown<shell::Tfrm_farkliolan>([&pickers](shell::Tfrm_farkliolan& d) {
                ++pickers;
                d.accept();
            });
        };
        // A locked order takes nothing.
        takeFirst();
        // Locked means here that the window is not open for entry, since the order was written
        // with KILIT "H". The picker does open, which the count of 1 shows, but the accepted value
        // is not taken and the result stays Olumlu.
        QVERIFY(!w.pickHeaderValue(QStringLiteral("ONAYVEREN"), {}));
        QCOMPARE(pickers, 1);
        QCOMPARE(w.controller().header().SONUC, orderresult::kOlumlu);

        QVERIFY(w.btn_degistirClick());
        QVERIFY(w.controller().isOpenForEntry());
        // Puts the header back to waiting, unapproved and without an approver, so the effects of
        // the pick can be seen. The stored order still has "ALİ", which is where the picker's
        // first row comes from.
        w.controller().changeHeader([](OrderHeader& h) {
            h.SONUC = orderresult::kBeklemede;
            h.ONAY = QStringLiteral("H");
            h.ONAYVEREN.clear();
        });
        takeFirst();
        QVERIFY(w.pickHeaderValue(QStringLiteral("ONAYVEREN"), {}));
        QCOMPARE(w.controller().header().ONAYVEREN, QStringLiteral("ALİ"));
        QCOMPARE(w.controller().header().SONUC, QStringLiteral("Tedarikte"));
        QCOMPARE(w.controller().header().ONAY, QStringLiteral("E"));
        QCOMPARE(w.edt_onayveren->text(), QStringLiteral("ALİ"));
        // The result box shows the new result, and a later edit of the header keeps it.
        QCOMPARE(w.edt_sonuc->currentText(), QStringLiteral("Tedarikte"));
        w.headerEdited();
        QCOMPARE(w.controller().header().SONUC, QStringLiteral("Tedarikte"));
        // A line price from the same stock's lines.
        w.controller().changeLine(0, [](OrderLine& l) { l.TUTAR = 1; });
        // The line's price was just changed to 1 in the window alone. The picker offers the stored
        // price 5, and accepting it brings the 5 back.
        takeFirst();
        QVERIFY(w.pickLineValue(0, Tfrm_siparis::ColTutar));
        QCOMPARE(w.controller().order().lines[0].TUTAR, 5.0);

        // Without full rights: the approver and the depot pickers do not open, the approval boxes do not change.
        Rights noFull = Rights::full();
        noFull.set(Right::TAMYETKI, QStringLiteral("H"));
        w.controller().setRights(noFull);
        f.messages.shown.clear();
        QVERIFY(!w.pickHeaderValue(QStringLiteral("DEPOKODU"), {}));
        // Still 3, from the refused pick, the approver and the price. takeFirst is not called for
        // the depot, because its handler would wait for a picker that must not open.
        QCOMPARE(pickers, 3);
        w.HeaderTabs->setCurrentIndex(2);
        // A click would normally clear the tick. The window has to put it back and leave the
        // header's approval at "E".
        w.chb_onay->click();
        QVERIFY(w.chb_onay->isChecked());
        QTest::keyClicks(w.edt_onayveren, QStringLiteral("X"));
        QCOMPARE(w.edt_onayveren->text(), QStringLiteral("ALİ"));
        // One refusal each for the depot picker, the tick and the typed letter. A second message
        // for the same step would fail the comparison too.
        QCOMPARE(f.messages.shown, QStringList(3, shell::refusal::kNotAuthorised));
        QCOMPARE(w.controller().header().ONAY, QStringLiteral("E"));

        // "Tüm Siparişler": the company's orders; a double-click on a locked window shows one.
        const qint64 second = f.order(kCompany, QStringLiteral("H"));
        (void)f.order(kOther, QStringLiteral("H"));
        // Cancelling ends the entry, and the double-click below needs that, as it shows another
        // order only on a locked window.
        QVERIFY(w.btn_iptalClick());
        w.PageControl1->setCurrentWidget(w.grd_tumsiparisler);
        Dataset* all = w.grd_tumsiparisler->dataset();
        // The two rows are the original and second. The order just written for company "02" must
        // not be listed.
        QCOMPARE(all->rowCount(), 2);
        // Row 1 counts from 0, so it is the second order. Showing it also brings the window back
        // to its first page.
        QVERIFY(w.cxGridListeDblClick(1));
        QCOMPARE(w.controller().header().KAYITNO, second);
        QCOMPARE(w.PageControl1->currentIndex(), 0);
        // "Listeyi Güncelle" reads the list again and stays on the order shown.
        QVERIFY(w.ListeyiGuncelle1Click());
        QCOMPARE(w.controller().header().KAYITNO, second);
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Checks what the order window asks for, not the windows that answer. Each command must send a
// request with the right stock, account and transfer target, in the order in which the commands
// are run.
void TestOrderTools::window_informationWindowsGetTheirRequests()
{
    Fixture f;
    const qint64 original = f.order(kCompany, QStringLiteral("H"));
    test::addStock(f.db, {QStringLiteral("S1"), QStringLiteral("Ürün S1"), kCompany, {}});
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    test::grantRights(f.db, kOrderModule, Rights::full());
    test::grantRights(f.db, QStringLiteral("kurlar"), Rights::full());
    // The windows these commands open stand in here by what they were asked for.
    QList<shell::WindowRequest> asked;
    QStringList opened;
    for (const QString& windowClass :
         {stock::StockMovementsRequest::kWindowClass, stock::SalesTermsRequest::kWindowClass,
          invoicing::AllPricesRequest::kWindowClass, accounts::AccountSummaryRequest::kWindowClass,
          shell::NotesWindowRequest::kWindowClass, QStringLiteral("Tfrm_kurtakibi")})
        opener.registerWindow(windowClass, [&asked, &opened](const shell::ModuleRequest& r) -> QDialog* {
            asked << r.request;
            opened << r.windowClass;
            return new QDialog(r.parent);
        });
    bool walked = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        const auto closeAtEnd = qScopeGuard([&w, &f] {
            f.messages.answers = {false, false, false};
            w.close();
        });
        opener.setShower([](QDialog&) {});
        QVERIFY(w.controller().open(original));
        // The stock commands work on the current line, so S1's row is chosen before any of them
        // runs.
        w.cxGrid1->setCurrentCell(0, 0);
        // The order of these names fixes the indexes used below: 0 to 6 for the seven actions and
        // 7 for the account button, which makes the 8 requests.
        for (const char* name : {"StokCikislari1", "CariCikislari1", "StokCariCikisi1", "SatisSartlari1",
                                 "StokKartininTumFiyatlari1", "Kurlar1", "StokAciklamaNotlari1"}) {
            QAction* a = w.action(QString::fromLatin1(name));
            QVERIFY2(a && a->isEnabled(), name);
            a->trigger();
        }
        w.btn_firmabilgisi->click();
        QCOMPARE(asked.size(), 8);
        const auto movements = [&asked](int i) { return *asked[i].as<stock::StockMovementsRequest>(); };
        // The first request names the stock alone, the second the account alone and the third
        // both. The first offers the order module as transfer target, and marks it locked while
        // the order is not open for entry. The third has no target.
        QCOMPARE(movements(0).stokno, QStringLiteral("S1"));
        QCOMPARE(movements(0).carikodu, QString());
        QCOMPARE(movements(0).aktarimhedefi, kOrderModule);
        QVERIFY(movements(0).hedefKilitli);
        QCOMPARE(movements(1).stokno, QString());
        QCOMPARE(movements(1).carikodu, QStringLiteral("C1"));
        QCOMPARE(movements(2).stokno, QStringLiteral("S1"));
        QCOMPARE(movements(2).carikodu, QStringLiteral("C1"));
        QCOMPARE(movements(2).aktarimhedefi, QString());
        QVERIFY(asked[3].as<stock::SalesTermsRequest>());
        QCOMPARE(asked[4].as<invoicing::AllPricesRequest>()->stokkodu, QStringLiteral("S1"));
        QCOMPARE(opened[5], QStringLiteral("Tfrm_kurtakibi"));
        QCOMPARE(asked[6].as<shell::NotesWindowRequest>()->record.evrakturu, QStringLiteral("Stok"));
        // The notes hang on a record of the kind "Stok" by its key, so a key of 0 would mean the
        // stock was not found.
        QVERIFY(asked[6].as<shell::NotesWindowRequest>()->record.evrakkayitno > 0);
        QCOMPARE(asked[7].as<accounts::AccountSummaryRequest>()->carikod, QStringLiteral("C1"));

        // The line pop-up's "Stok İşlemleri" runs the same commands on the current line's stock.
        QMenu* stockTools = nullptr;
        // The sub-menu is found by its caption among the grid's actions, so a changed caption
        // fails the check below.
        for (QAction* a : w.cxGrid1->actions())
            if (a->text() == QStringLiteral("Stok İşlemleri")) stockTools = a->menu();
        QVERIFY(stockTools);
        QString picture;
        // Takes the window's present links and replaces openDocument alone, so the other commands
        // keep working. The replacement keeps the path and reports success without starting a
        // viewer.
        OrderWindowLinks links = w.links();
        links.openDocument = [&picture](const QString& path) {
            picture = path;
            return true;
        };
        w.setLinks(links);
        QStringList captions;
        for (QAction* a : stockTools->actions()) {
            captions << a->text();
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            a->trigger();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Stok Hareketleri"), QStringLiteral("Stok Cari Hareketleri"),
                                        QStringLiteral("Stok Resmi Göster"), QStringLiteral("Stok Acıklama-Notları")}));
        // Four menu items add three requests, 8 becoming 11, because the picture goes through
        // openDocument and not through the opener.
        QCOMPARE(asked.size(), 11);
        QCOMPARE(movements(8).stokno, QStringLiteral("S1"));
        QCOMPARE(movements(8).aktarimhedefi, kOrderModule);
        QCOMPARE(movements(9).stokno, QStringLiteral("S1"));
        QCOMPARE(movements(9).carikodu, QStringLiteral("C1"));
        // Compares the file name alone, as the folder depends on where the test runs.
        QCOMPARE(QFileInfo(picture).fileName(), QStringLiteral("bos.jpg"));
        // The notes asked for from the menu and from the window's own action must belong to the
        // same stock record.
        QCOMPARE(asked[10].as<shell::NotesWindowRequest>()->record.evrakkayitno,
                 asked[6].as<shell::NotesWindowRequest>()->record.evrakkayitno);

        // Each right is checked before anything opens.
        Rights limited = Rights::full();
        for (Right r : {Right::OZELYETKI1, Right::OZELYETKI2, Right::CARIBILGIGOR}) limited.set(r, QStringLiteral("H"));
        w.controller().setRights(limited);
        f.messages.shown.clear();
        QVERIFY(!w.SatisSartlari1Click());
        QVERIFY(!w.StokKartininTumFiyatlari1Click());
        QVERIFY(!w.Kurlar1Click());
        QVERIFY(!w.btn_firmabilgisiClick());
        // The count is unchanged, so each command was refused before it asked for a window and not
        // after.
        QCOMPARE(asked.size(), 11);
        // The first three commands share the general refusal. The account information has a text
        // of its own that names the missing right.
        QCOMPARE(
            f.messages.shown,
            (QStringList{shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised,
                         QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:CariBilgiGör)")}));
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_ordertools

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included
// below. Without it the slots could not be found and the program would not link.
NORELSA_TEST_MAIN(tst_ordertools, TestOrderTools)

#include "tst_ordertools.moc"
