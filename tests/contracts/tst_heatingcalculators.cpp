// The building-services calculators: their arithmetic as a table of
// hand-computed cases, the pipe table kept in its own file, and the window
// as the main menu opens it.

#include "heatingcalculators.h"
#include "heatingtables.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_isihesaplari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_heatingcalculators {

using namespace nor;
using contracts::HeatingCalculators;
using contracts::HeatingTables;
using contracts::Tfrm_isihesaplari;

// Checks the heating calculators at three levels: the bare arithmetic, the pipe table on disk, and
// the window that ties both together. The window test repeats many of the arithmetic inputs, so a
// figure that is right in the table but wrong in the window points to parsing, signals or
// formatting. Each test builds its own data, and the two that need files use a temporary folder,
// so they can run in any order.
class TestHeatingCalculators : public QObject {
    Q_OBJECT
private slots:
    void arithmetic_data();
    void arithmetic();
    void pipeTable_keepsQuantitiesAndSumsByKind();
    void window_fromTheMainMenuComputesAsTyped();
};

// Qt Test pairs this with arithmetic() by the _data suffix and runs that slot once per row. Each
// row must stream a double first and the expected text second, matching the columns.
void TestHeatingCalculators::arithmetic_data()
{
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("shown");

    // Unit length 6 and unit weight 1.2 per metre: ten pieces give 10 * 6 = 60 metres, and 60 *
    // 1.2 = 72 kilograms.
    contracts::PipeRow black{0, QStringLiteral("1/2\""), 6, 1.2, QStringLiteral("Siyah")};
    HeatingCalculators::pipeTotals(black, 10);
    QTest::newRow("black pipe metres") << black.toplamBoy << "60";
    QTest::newRow("black pipe kilograms") << black.toplamAgirlik << "72";
    // 12 * 4 * 150 * 0.4 = 2880, and divided by 1000 it is 2,88.
    QTest::newRow("booster flow") << HeatingCalculators::boosterFlow(12, 4, 150, 0.4) << "2,88";
    QTest::newRow("installation loss") << HeatingCalculators::installationLoss(20) << "5";
    // The loss for 20 is part of the sum: 20 + 5 + 15 = 40. The meter loss of 7,5 then brings it
    // to 47,5.
    QTest::newRow("pressure without meter loss") << HeatingCalculators::boosterPressure(20, 15, 0) << "40";
    QTest::newRow("pressure with meter loss")
        << HeatingCalculators::boosterPressure(20, 15, HeatingCalculators::kMeterLoss) << "47,5";
    QTest::newRow("boiler kW") << HeatingCalculators::kilowatts(86000) << "100";
    // The results are dereferenced directly, so the factor must be one that yields a divisor.
    // Factor 1 gives 86000 / 10000 = 8,6; factor 0.5 doubles the divisor and halves the flow to
    // 4,3.
    QTest::newRow("floor heating flow") << *HeatingCalculators::pumpFlow(86000, *HeatingCalculators::flowDivisor(1))
                                        << "8,6";
    QTest::newRow("radiator flow") << *HeatingCalculators::pumpFlow(86000, *HeatingCalculators::flowDivisor(0.5))
                                   << "4,3";
    QTest::newRow("pump head") << HeatingCalculators::pumpHead(20, 15, 15) << "1,5";
}

void TestHeatingCalculators::arithmetic()
{
    QFETCH(double, result);
    QFETCH(QString, shown);
    // Comparing the text covers the decimal comma and the dropped trailing zeros as well as the
    // value.
    QCOMPARE(HeatingCalculators::plain(result), shown);
}

void TestHeatingCalculators::pipeTable_keepsQuantitiesAndSumsByKind()
{
    QTemporaryDir folder;
    {
        // The inner scope destroys this object before a second one opens the same folder, so the
        // later checks read what was stored, not what was held in memory.
        HeatingTables tables(folder.path());
        const QList<contracts::PipeRow> black = tables.pipes(QStringLiteral("Siyah"));
        const QList<contracts::PipeRow> gas = tables.pipes(QStringLiteral("Dogalgaz"));
        QVERIFY(!black.isEmpty() && !gas.isEmpty());
        // The quantity is addressed by the row's kayitNo, not its list position, and the updated
        // row comes back with its totals.
        const contracts::PipeRow b = tables.setQuantity(black.first().kayitNo, 10);
        QCOMPARE(b.toplamBoy, 10 * black.first().birimMiktari);
        QCOMPARE(b.toplamAgirlik, 10 * black.first().birimMiktari * black.first().birimAgirlik);
        tables.setQuantity(gas.first().kayitNo, 2);
        QCOMPARE(tables.totals(QStringLiteral("Siyah")).first, b.toplamBoy);
        // Without a kind the sum runs across kinds. It equals these two rows only because the
        // other quantities start at zero.
        QCOMPARE(tables.totals().first, b.toplamBoy + 2 * gas.first().birimMiktari);
        QVERIFY(!tables.consumption().isEmpty());
        QVERIFY(!tables.simultaneity().isEmpty());
    }
    // The quantities stay in the file for the next opening.
    HeatingTables again(folder.path());
    QCOMPARE(again.pipes(QStringLiteral("Siyah")).first().miktar, 10.0);
    QCOMPARE(again.pipes(QStringLiteral("Galvaniz")).first().miktar, 0.0);
}

void TestHeatingCalculators::window_fromTheMainMenuComputesAsTyped()
{
    QTemporaryDir folder;
    test::TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), folder.path())};
    test::grantRights(t.db(), QStringLiteral("sozlesme"), shell::Rights::full());
    RecordedMessages messages;
    shell::ModuleOpener opener(session, messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    // The shower stands in for showing the dialog and runs during open(). A failed check in here
    // leaves only the lambda, not the test function.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_isihesaplari*>(&dialog);
        QVERIFY(w);
        w->show();
        ran = true;
        // Every column of the three pipe grids is in sight without scrolling.
        QCoreApplication::processEvents();
        for (QTableWidget* grid : w->pipeGrids) {
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
            QVERIFY(grid->columnWidth(5) > grid->fontMetrics().horizontalAdvance(QStringLiteral("73,20")));
        }
        // Ten lengths of the first black pipe: its totals, the kind's and the overall ones.
        QTableWidget* black = w->pipeGrids.value(QStringLiteral("Siyah"));
        // Editing the cell must recompute at once, as the next lines read the results. The stored
        // pipe weighs 1.22 per metre, so 60 metres give 73,20, not the 72 of the arithmetic row.
        black->item(0, 3)->setText(QStringLiteral("10"));
        QCOMPARE(black->item(0, 4)->text(), QStringLiteral("60,00"));
        QCOMPARE(black->item(0, 5)->text(), QStringLiteral("73,20"));
        QCOMPARE(w->metreTotals.value(QStringLiteral("Siyah"))->text(), QStringLiteral("60,00"));
        QCOMPARE(w->weightTotals.value(QStringLiteral("Siyah"))->text(), QStringLiteral("73,20"));
        QCOMPARE(w->lbl_toplamboy->text(), QStringLiteral("60,00"));
        // "on" is the Turkish word for ten: a number in words is refused with a message.
        QVERIFY(!w->setPipeQuantity(QStringLiteral("Siyah"), 0, QStringLiteral("on")));
        QCOMPARE(messages.last(), QStringLiteral("Geçerli bir sayı giriniz"));

        // Booster pump: the consumption from its picker, the factor typed.
        w->pickConsumption = [](const QList<contracts::PlaceValue>& rows) {
            // Answers for the user with the first row, so no picker has to be operated.
            return std::optional<contracts::PlaceValue>(rows.first());
        };
        w->IlgiliBul1Click();
        QCOMPARE(w->edt_tuketimyeri->text(), QStringLiteral("Konut"));
        QCOMPARE(w->edt_tuketim->text(), QStringLiteral("150"));
        w->edt_ailesayisi->setText(QStringLiteral("12"));
        w->edt_bireysayisi->setText(QStringLiteral("4"));
        w->edt_faktorkaynak->setText(QStringLiteral("0,4"));
        QCOMPARE(w->edt_debi->text(), QStringLiteral("2,88"));
        // A box that holds no number leaves the result as it was.
        w->edt_ailesayisi->setText(QStringLiteral("on iki"));
        QCOMPARE(w->edt_debi->text(), QStringLiteral("2,88"));
        w->edt_kodfarki->setText(QStringLiteral("20"));
        QCOMPARE(w->edt_tesisatkaybi->text(), QStringLiteral("5"));
        // The 15 in 20 + 5 + 15 is not typed here; the window already holds it.
        QCOMPARE(w->edt_basinc->text(), QStringLiteral("40"));
        w->chk_sayackaybi->setChecked(true);
        // Called directly because ticking the box from code does not move the focus out of it.
        w->sayacKaybiLeft();
        QCOMPARE(w->edt_sayackaybi->text(), QStringLiteral("7,5"));
        QCOMPARE(w->edt_basinc->text(), QStringLiteral("47,5"));

        // Circulation pump.
        w->edt_kcal->setText(QStringLiteral("86000"));
        QCOMPARE(w->edt_kw->text(), QStringLiteral("100,00"));
        QCOMPARE(w->edt_pompadebisi->text(), QStringLiteral("8,6"));
        w->cmb_isitmaturu->setCurrentText(QStringLiteral("RADYATÖR"));
        QCOMPARE(w->edt_pompadebisi->text(), QStringLiteral("4,3"));
        QCOMPARE(w->edt_bolen->text(), QStringLiteral("20000"));
        // A zero factor divides nothing: the divisor and the flow stay.
        w->edt_radyatorfaktor->setText(QStringLiteral("0"));
        w->edt_kcal->setText(QStringLiteral("43000"));
        QCOMPARE(w->edt_bolen->text(), QStringLiteral("20000"));
        // 43000 / 20000 would be 2,15, so the unchanged 4,3 shows that the flow was not recomputed
        // with the old divisor.
        QCOMPARE(w->edt_pompadebisi->text(), QStringLiteral("4,3"));
        w->edt_en->setText(QStringLiteral("20"));
        w->edt_boy->setText(QStringLiteral("15"));
        w->edt_yukseklik->setText(QStringLiteral("15"));
        QCOMPARE(w->edt_basmayuksekligi->text(), QStringLiteral("1,5"));
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Dogalgaz/Isı Hesapları")), shell::ModuleOpener::Outcome::Opened);
    // Without this the test would pass even if the shower had never run and none of its checks had
    // been made.
    QVERIFY(ran);
}

}  // namespace tst_heatingcalculators

NORELSA_TEST_MAIN(tst_heatingcalculators, TestHeatingCalculators)

#include "tst_heatingcalculators.moc"
