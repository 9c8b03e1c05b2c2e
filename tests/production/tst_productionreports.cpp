// The production report window: its filters over a few orders, the totals,
// the group report by a column of its order box and its doors from the main
// menu and the production order window.

#include "database.h"
#include "dataset.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "productionreports.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "requests/productionrequests.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_uretimemri.h"
#include "tfrm_uretimrapor.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QtTest>

namespace tst_productionreports {

using namespace nor;
using production::Tfrm_uretimrapor;

namespace {

const QString& kCompany = test::kTestCompany;

// Members are built in declaration order: db binds to the database inside t, tr to that database's
// default transaction, and session is opened over db. Keep t first, because the members after it
// reach into it while they are being constructed.
struct Desk {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;

    // Inserts one order and commits it straight away. The order number is not unique here, so the
    // product name, "Ürün " plus the number, is what the tests recognise a listed order by. Brand
    // and state are read as UTF-8 for their Turkish letters; number and customer are plain
    // Latin-1.
    void order(const char* fis, const char* brand, double amount, double quantity, const char* state, const QDate& day,
               const char* customer, const QString& company = kCompany)
    {
        test::insertRow(db, QStringLiteral("URETIMEMRI"), QStringLiteral("KAYITNO"), QStringLiteral("URETIMEMRI"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("URETIMFISNO"), QString::fromLatin1(fis)},
                         {QStringLiteral("MARKA"), QString::fromUtf8(brand)},
                         {QStringLiteral("TUTAR"), amount},
                         {QStringLiteral("ISTENENMIKTAR"), quantity},
                         {QStringLiteral("SONUC"), QString::fromUtf8(state)},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0))},
                         {QStringLiteral("SIPARISCARIKOD"), QString::fromLatin1(customer)},
                         {QStringLiteral("URUNADI"), QStringLiteral("Ürün ") + QString::fromLatin1(fis)}});
        tr.commitWrites();
    }
    // The expected figures in the tests come from these rows. The four orders of the test company
    // add up to 100+250+40+10 = 400 in amount and 10+5+2+1 = 18 in quantity, so changing a row
    // here means recalculating the totals, the groups and the filter lists.
    void orders()
    {
        order("U1", "Arçelik", 100, 10, "TAMAMLANDI", QDate(2023, 12, 30), "M1");
        // Dated exactly on the lower bound of the date filter and with a quantity exactly on the
        // bound of the quantity filter, so it is listed only while both bounds are inclusive.
        order("U2", "Arçelik", 250, 5, "ÜRETİMDE", QDate(2024, 1, 1), "M2");
        order("U2", "Vestel", 40, 2, "TAMAMLANDI", QDate(2024, 2, 1), "M1");
        order("U3", "", 10, 1, "İPTAL", QDate(2024, 3, 1), "M3");
        // Another company's order that otherwise matches the brand, state, customer, date and
        // quantity filters used below; only the company condition keeps it out of a list.
        order("X1", "Arçelik", 999, 9, "TAMAMLANDI", QDate(2024, 3, 1), "M1", QStringLiteral("02"));
    }
};

QStringList column(Dataset& ds, const QString& field)
{
    QStringList out;
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, ds.fieldIndex(field)).toString();
    return out;
}

}  // namespace

class TestProductionReports : public QObject {
    Q_OBJECT
private slots:
    void filters_listTheOrdersTheyDescribe_data();
    void filters_listTheOrdersTheyDescribe();
    void orderBox_offersOnlyColumnsOfTheOrders();
    void window_totalsGroupReportAndPrintsOverTheList();
    void doors_mainMenuAndOrderWindowOpenTheReport();
};

// Qt Test runs the test once for each row added here. The keys of texts are names of the window's
// filter boxes, the values what a user would type there, and orders holds the expected product
// names in sorted order.
void TestProductionReports::filters_listTheOrdersTheyDescribe_data()
{
    QTest::addColumn<QVariantHash>("texts");
    QTest::addColumn<QStringList>("orders");

    QTest::newRow("nothing filled: every order of the company")
        << QVariantHash{} << QStringList{"Ürün U1", "Ürün U2", "Ürün U2", "Ürün U3"};
    QTest::newRow("completed only") << QVariantHash{{"cmb_sonuc", "TAMAMLANDI"}} << QStringList{"Ürün U1", "Ürün U2"};
    // U1, dated 30.12.2023, falls out, while the first U2, dated on the bound itself, stays.
    QTest::newRow("a date from the first of 2024")
        << QVariantHash{{"edt_islemtarihi1", "01.01.2024"}} << QStringList{"Ürün U2", "Ürün U2", "Ürün U3"};
    QTest::newRow("an order number shared by two orders")
        << QVariantHash{{"edt_uretimfisno1", "U2"}, {"edt_uretimfisno2", "U2"}} << QStringList{"Ürün U2", "Ürün U2"};
    // The two ends of the range are the same code, which narrows it to M1: U1 and the Vestel U2.
    // X1 has that customer too but belongs to company 02.
    QTest::newRow("the ordering customer's code")
        << QVariantHash{{"edt_sipverenkodu1", "M1"}, {"edt_sipverenkodu2", "M1"}} << QStringList{"Ürün U1", "Ürün U2"};
    QTest::newRow("quantity from 5") << QVariantHash{{"edt_miktar1", "5"}} << QStringList{"Ürün U1", "Ürün U2"};
}

void TestProductionReports::filters_listTheOrdersTheyDescribe()
{
    QFETCH(QVariantHash, texts);
    QFETCH(QStringList, orders);
    Desk d;
    d.orders();
    // The query is built from the report definition alone, so the filters are tested without a
    // window.
    shell::ReportQuery reports(d.db, d.tr, d.session.ctx, production::productionReportDefinition());
    shell::CriteriaValues values;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) values.texts.insert(it.key(), it.value().toString());
    Dataset rows(d.db, d.tr);
    reports.listele(values).openIn(rows);
    rows.fetchAll();
    QStringList listed = column(rows, QStringLiteral("URUNADI"));
    // Sorted because only the set of listed orders matters here, not the sequence the query
    // returns them in.
    listed.sort();
    QCOMPARE(listed, orders);
}

void TestProductionReports::orderBox_offersOnlyColumnsOfTheOrders()
{
    Desk d;
    const shell::ReportDefinition def = production::productionReportDefinition();
    // Without this check an empty column list would pass, since the loop below would have nothing
    // to test.
    QVERIFY(def.sortColumns.contains(QStringLiteral("Marka")));
    for (const QString& c : def.sortColumns)
        QVERIFY2(Query::scalar(d.db, d.tr,
                               QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                              "'URETIMEMRI' and RDB$FIELD_NAME = :f"),
                               {{QStringLiteral("f"), c.toUpper()}})
                         .toInt() == 1,
                 qPrintable(c));
}

void TestProductionReports::window_totalsGroupReportAndPrintsOverTheList()
{
    Desk d;
    d.orders();
    Tfrm_uretimrapor w(d.session, d.messages);
    w.show();
    QStringList printed;
    // Takes the place of the preview: prepares the report and collects the text items of its
    // pages, counted from 1. The list is cleared first, so printed holds only the latest print.
    w.outputs().preview = [&printed](shell::LayoutPrint& print) {
        printed.clear();
        const std::shared_ptr<ReportDocument> doc = print.report.prepare();
        for (int p = 1; p <= doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p)->items)
                if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
    };
    QVERIFY(w.listele());
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("4"));
    // The cancelled order U3 counts towards the totals; X1 with its 999 does not.
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_uretimtutari"))->text(), QStringLiteral("400,00"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_uretilenmiktar"))->text(), QStringLiteral("18,00"));

    // The group report needs a column of the order box.
    QVERIFY(!w.IndexeGoreGrupRaporu1Click());
    QCOMPARE(d.messages.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));
    w.cmb_index1->setCurrentText(QStringLiteral("Marka"));
    QVERIFY(w.listele());
    Dataset groups(d.db, d.tr);
    w.query().groupReport(QStringLiteral("Marka"))->openIn(groups);
    groups.fetchAll();
    QStringList rows;
    // Reads a group as brand, number of orders, amount and quantity. Arçelik has U1 and the first
    // U2: 100+250 = 350 and 10+5 = 15, giving "Arçelik|2|350|15".
    for (int i = 0; i < groups.rowCount(); ++i)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(groups.value(i, 0).toString(), groups.value(i, 1).toString())
                    .arg(groups.value(i, 2).toDouble())
                    .arg(groups.value(i, 3).toDouble());
    // One row per brand, the orders without one in a group of their own.
    QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()),
             (QSet<QString>{QStringLiteral("|1|10|1"), QStringLiteral("Arçelik|2|350|15"),
                            QStringLiteral("Vestel|1|40|2")}));
    QVERIFY(w.IndexeGoreGrupRaporu1Click());
    QVERIFY2(printed.contains(QStringLiteral("Vestel")), qPrintable(printed.join('|')));
    // The order layouts still print the listed orders, not the groups.
    QVERIFY(w.yazdir(QStringLiteral("uretimraporu1.frf")));
    // A product name appears in no group row, so finding it shows that single orders were printed.
    QVERIFY(printed.contains(QStringLiteral("Ürün U3")));

    // No match: the count reads 0 and the totals 0,00.
    w.edits.value(QStringLiteral("edt_receteno"))->setText(QStringLiteral("YOK"));
    QVERIFY(w.listele());
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("0"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_uretimtutari"))->text(), QStringLiteral("0,00"));
}

void TestProductionReports::doors_mainMenuAndOrderWindowOpenTheReport()
{
    Desk d;
    test::grantRights(d.db, QStringLiteral("uretimraporu"), shell::Rights::full());
    test::grantRights(d.db, QStringLiteral("uretimemri"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    // Records the window instead of running it. For the order window it also triggers the report
    // action, which comes back into this same function while the outer call is still running; that
    // adds the third name expected below.
    opener.setShower([&](QDialog& dialog) {
        shown << dialog.objectName();
        if (auto* orders = qobject_cast<production::Tfrm_uretimemri*>(&dialog)) {
            orders->show();
            QVERIFY(orders->UretimRaporu1->isEnabled());
            orders->UretimRaporu1->trigger();
        }
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Raporları")),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.open(shell::ProductionOrderRequest{}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"Tfrm_uretimrapor", "Tfrm_uretimemri", "Tfrm_uretimrapor"}));
    // The report's own gate decides on every road.
    test::grantRights(d.db, QStringLiteral("uretimraporu"), std::nullopt);
    shown.clear();
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Raporları")),
             shell::ModuleOpener::Outcome::Refused);
}

}  // namespace tst_productionreports

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file, not in a header.
NORELSA_TEST_MAIN(tst_productionreports, TestProductionReports)

#include "tst_productionreports.moc"
