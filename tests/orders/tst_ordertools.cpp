// The order window's copies and tools: the quick, header and company
// copies, the lock of every order, the approver, the extra prints, and the
// windows the order window opens for them, as the program opens it.

#include "database.h"
#include "documentreportwindow.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderprint.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "ordertools.h"
#include "orderwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "rights.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_siparis.h"
#include "tfrm_sipariskontrol.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace nor;
using namespace nor::orders;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QDate kToday(2024, 6, 3);

template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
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
        OrderRepository repository(db, tr);
        repository.writeHeader(o.header);
        repository.writeLines(o.header, o.lines);
        tr.commitRetaining();
        return o.header.KAYITNO;
    }

    OrderTools tools() { return OrderTools(db, tr, {kCompany, QStringLiteral("mehmet"), kToday}); }
    Order stored(const QString& company, qint64 key) { return *OrderRepository(db, tr).document(company, key); }
};

}  // namespace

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
    void window_copiesAndOpenersThroughTheProgram();
};

void TestOrderTools::copies_startAsNewOrdersWithTheirOwnNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("number");  // "#": the copy's own key
    QTest::addColumn<int>("lines");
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
    const qint64 copy = kind == QLatin1String("quick")    ? tools.quickCopy(original)
                        : kind == QLatin1String("header") ? tools.headerCopy(original)
                                                          : tools.copyToCompany(original, company, f.db, f.tr);
    QVERIFY(copy != original);
    const Order c = f.stored(company, copy);
    QCOMPARE(c.header.SIPARISNO, number == QLatin1String("#") ? QString::number(copy) : number);
    QCOMPARE(c.header.SIRKETKODU, company);
    QCOMPARE(c.header.SIPARISDURUMU, orderstatus::kYeni);
    QCOMPARE(c.header.SIPARISTURU, ordertype::kSatisSiparisi);
    QCOMPARE(c.header.SONUC, orderresult::kBeklemede);
    QCOMPARE(c.header.CARIKOD, QStringLiteral("C1"));
    QVERIFY(c.header.FATURANO.isEmpty() && c.header.IRSALIYEO.isEmpty() && !c.header.FATURATARIHI.isValid());
    QCOMPARE(c.header.ONAY, QStringLiteral("H"));
    QCOMPARE(c.header.KILIT, QStringLiteral("H"));
    QCOMPARE(c.lines.size(), lines);
    for (const OrderLine& l : c.lines) {
        // Nothing of a copy is delivered yet.
        QCOMPARE(l.TESLIMMIKTARI, 0.0);
        QCOMPARE(l.KALANMIKTAR, l.MIKTAR);
        QCOMPARE(l.SONUC, orderresult::kBeklemede);
        QCOMPARE(l.SIPARISNO, c.header.SIPARISNO);
        QCOMPARE(l.SIRKETKODU, company);
    }
    if (kind == QLatin1String("header")) QCOMPARE(c.header.SIPARISTARIHI.date(), kToday);
    // The original stays as it was.
    const Order o = f.stored(kCompany, original);
    QCOMPARE(o.header.SIPARISDURUMU, orderstatus::kEski);
    QCOMPARE(o.lines.value(0).TESLIMMIKTARI, 4.0);
}

void TestOrderTools::lockAll_locksOnlyTheCompanysUnlockedOrders()
{
    Fixture f;
    const qint64 open = f.order(kCompany, QStringLiteral("H"));
    const qint64 none = f.order(kCompany, QString());
    const qint64 locked = f.order(kCompany, QStringLiteral("E"));
    const qint64 other = f.order(kOther, QStringLiteral("H"));
    Rights noFull = Rights::full();
    noFull.set(Right::TAMYETKI, QStringLiteral("H"));
    QVERIFY(!OrderTools::mayLockAll(noFull));
    QVERIFY(OrderTools::mayLockAll(Rights::full()));
    QCOMPARE(f.tools().lockAll(), 2);
    for (qint64 key : {open, none, locked}) QCOMPARE(f.stored(kCompany, key).header.KILIT, QStringLiteral("E"));
    QCOMPARE(f.stored(kOther, other).header.KILIT, QStringLiteral("H"));
    // Committed: a rollback of the shared transaction keeps the locks.
    f.tr.rollbackRetaining();
    QCOMPARE(f.stored(kCompany, open).header.KILIT, QStringLiteral("E"));
}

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
        f.tr.commitRetaining();
    };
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
    QVERIFY(!w.SonFaturadanFiyatlandir1Click());
    QVERIFY(w.btn_degistirClick());
    QVERIFY(w.controller().isOpenForEntry());
    w.cxGrid1->setCurrentCell(1, 0);
    QVERIFY(!w.SonFaturadanFiyatlandir1Click());  // S2 was never invoiced to C1 here
    w.cxGrid1->setCurrentCell(0, 0);
    QVERIFY(w.SonFaturadanFiyatlandir1Click());
    QCOMPARE(w.controller().order().lines[0].TUTAR, 8.5);
    QCOMPARE(w.controller().order().lines[0].ISKONTOORANI, 5.0);
    QCOMPARE(w.controller().order().lines[1].TUTAR, 5.0);
    f.messages.answers = {false, false, false};
    w.close();
}

void TestOrderTools::orderForm_printsAndExportsPdf()
{
    Fixture f;
    const qint64 key = f.order();
    for (const QString& layout :
         {QStringLiteral("siparis.frf"), QStringLiteral("siparis2.frf"), QStringLiteral("siparis.fr3")}) {
        std::unique_ptr<OrderPrint> print =
            orderForm(f.db, f.tr, kCompany, QStringLiteral(NORELSA_LAYOUTS_DIR), layout, key);
        auto doc = print->report.prepare();
        QVERIFY(doc->pageCount() >= 1);
        QStringList texts;
        for (const ReportItem& item : doc->page(1)->items)
            if (item.kind == ReportItem::Kind::Text) texts << item.finalText(doc->pageCount());
        QVERIFY2(texts.contains(QStringLiteral("Ürün S1")), qPrintable(layout));
        const QString pdf = f.t.folder() + QStringLiteral("/siparis.pdf");
        ReportExporter::pdf(*doc, pdf, layout);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }
}

void TestOrderTools::window_copiesAndOpenersThroughTheProgram()
{
    Fixture f;
    const qint64 original = f.order(kCompany, QStringLiteral("H"));
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    for (const char* module : {"siparis", "siparis rapor"})
        test::grantRights(f.db, QString::fromLatin1(module), Rights::full());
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
        whenShown<accounts::Tfrm_firmaadi_ara>([&picker](accounts::Tfrm_firmaadi_ara& d) {
            picker = true;
            d.reject();
        });
        w.SpeedButton6->click();
        QVERIFY(picker);
        QCOMPARE(w.controller().header().SIPARISNO, QStringLiteral("K-S-7"));
        QVERIFY(w.controller().isOpenForEntry());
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

QTEST_MAIN(TestOrderTools)
#include "tst_ordertools.moc"
