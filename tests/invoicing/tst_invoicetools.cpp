// The invoice tools: the equivalent discount of a chain of discounts as its
// window shows it, a table of hand-computed cases, and as the program opens it.

#include "invoicetoolwindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_iskontobul.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_invoicetools {

using namespace nor;
using namespace nor::invoicing;

// The first test fills a window built directly from a table of rates. The second opens the same
// window through ModuleOpener with a login, granted rights and a test database. Both type into
// edt_isk and read the results straight back, so the window has to recompute inside setText,
// without a button press or a turn of the event loop.
class TestInvoiceTools : public QObject {
    Q_OBJECT
private slots:
    void equivalentDiscount_data();
    void equivalentDiscount();
    void discountFinder_recomputesAsTypedThroughTheProgram();
};

void TestInvoiceTools::equivalentDiscount_data()
{
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("discount");
    QTest::addColumn<QString>("rate");
    // Rates chain rather than add up: 100 less 10 % is 90, and 5 % of 90 is 4.50, which leaves
    // 85.50. The equivalent is therefore 14.50 and not 15, and the two zero rates repeat it.
    QTest::newRow("10 then 5") << QStringList{"10", "5", "0", "0"} << QStringList{"90,00", "85,50", "85,50", "85,50"}
                               << QStringList{"10,00", "14,50", "14,50", "14,50"} << "14,50";
    QTest::newRow("four halves") << QStringList{"50", "50", "50", "50"}
                                 << QStringList{"50,00", "25,00", "12,50", "6,25"}
                                 << QStringList{"50,00", "75,00", "87,50", "93,75"} << "93,75";
    QTest::newRow("a whole discount first")
        << QStringList{"100", "20", "5", "0"} << QStringList{"0,00", "0,00", "0,00", "0,00"}
        << QStringList{"100,00", "100,00", "100,00", "100,00"} << "100,00";
    QTest::newRow("a rate that is no number counts as 0")
        << QStringList{"abc", "10", "", "0"} << QStringList{"100,00", "90,00", "90,00", "90,00"}
        << QStringList{"0,00", "10,00", "10,00", "10,00"} << "10,00";
    // Each step starts from the amount as shown: 33.33 % of 100 leaves 66,67, not 66.67 exactly.
    QTest::newRow("steps from the rounded amount")
        << QStringList{"33,33", "50", "0", "0"} << QStringList{"66,67", "33,34", "33,34", "33,34"}
        << QStringList{"33,33", "66,66", "66,66", "66,66"} << "66,66";
    // Here the typed rate has a decimal comma. 0.5 % of 100 stays, and the text must read 0,50
    // with its zero before the comma.
    QTest::newRow("below one without a leading zero")
        << QStringList{"99,5", "0", "0", "0"} << QStringList{"0,50", "0,50", "0,50", "0,50"}
        << QStringList{"99,50", "99,50", "99,50", "99,50"} << "99,50";
}

void TestInvoiceTools::equivalentDiscount()
{
    QFETCH(QStringList, rates);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, discount);
    QFETCH(QString, rate);
    Tfrm_iskontobul w;
    for (int k = 0; k < 4; ++k) w.edt_isk[k]->setText(rates[k]);
    // Gathered into lists so that one QCOMPARE covers all four steps and a failure names the step
    // that differs.
    QStringList shownRemaining, shownDiscount;
    for (int k = 0; k < 4; ++k) {
        shownRemaining << w.edt_n[k]->text();
        shownDiscount << w.Edit[k]->text();
    }
    QCOMPARE(shownRemaining, remaining);
    QCOMPARE(shownDiscount, discount);
    QCOMPARE(w.edt_iskontoorani->text(), rate);
}

void TestInvoiceTools::discountFinder_recomputesAsTypedThroughTheProgram()
{
    test::TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"), t.folder())};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(t.db(), QStringLiteral("fatura"), shell::Rights::full());
    bool checked = false;
    // A failing QCOMPARE or QVERIFY in here returns from the lambda alone and the test goes on.
    // The flag is set as the last statement, so it also tells that the lambda ran to its end.
    opener.setShower([&checked](QDialog& d) {
        // The cast to a reference throws std::bad_cast if the request opened some other dialog.
        auto& w = dynamic_cast<Tfrm_iskontobul&>(d);
        QCOMPARE(w.windowTitle(), QStringLiteral(".:: İskonto Bul ::."));
        QVERIFY(w.btn_bul->isHidden());
        QVERIFY(w.edt_tutar->isReadOnly());
        QCOMPARE(w.edt_iskontoorani->text(), QStringLiteral("0,00"));
        w.edt_isk[0]->setText(QStringLiteral("10"));
        w.edt_isk[1]->setText(QStringLiteral("5"));
        QCOMPARE(w.edt_n[0]->text(), QStringLiteral("90,00"));
        QCOMPARE(w.edt_n[1]->text(), QStringLiteral("85,50"));
        // The last step already shows the total of the two typed rates, although its own rate was
        // not touched.
        QCOMPARE(w.Edit[3]->text(), QStringLiteral("14,50"));
        QCOMPARE(w.edt_iskontoorani->text(), QStringLiteral("14,50"));
        checked = true;
    });
    QCOMPARE(opener.open(shell::WindowRequest(DiscountFinderRequest{})), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(checked);
    QVERIFY(messages.shown.isEmpty());
}

}  // namespace tst_invoicetools

NORELSA_TEST_MAIN(tst_invoicetools, TestInvoiceTools)

#include "tst_invoicetools.moc"
