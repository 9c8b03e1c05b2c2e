// The average due dates of an account's movements over a real Firebird
// database: the weighted averages of debits, credits and balance from a
// reference date, the zero balance, two computations side by side, and the
// window opened through the program's opener from the main menu and the
// account ledger.

#include "cari_hareket.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "duedateaverage.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "requests/accountrequests.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_vade.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace tst_duedates {

using namespace nor;
using namespace nor::portfolio;
using nor::test::TestDatabase;

namespace {

const QString kCompany = test::kTestCompany;
// All expected dates count from this day: 10 days on is 11 March, 3 days back is 26 February.
// Changing it means changing the dates in every test.
const QDate kReference(2026, 3, 1);

// One test's world: its own database, a session on it, and a list of the messages shown. `session`
// is built from `t`, so `t` must stay declared before it; members are initialised in that order
// and destroyed in reverse.
struct Fixture {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"))};
    RecordedMessages messages;

    Database& db() { return t.db(); }

    /// A ledger row of an account: debit or credit due `days` after the reference (none: no due date).
    void row(const QString& carikod, double borc, double alacak, std::optional<int> days,
             const QString& kind = QStringLiteral("Fatura"), const QString& currency = QStringLiteral("TL"),
             const QVariant& rate = {})
    {
        // The movement date is fixed at five days before the reference, apart from every due date
        // used, so an average taken from the wrong date column would give -5. A missing `days`
        // stores a null due date, and a missing `rate` a null exchange rate.
        test::insertRow(db(), QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), carikod},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + carikod},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(kReference.addDays(-5), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("DOVIZKURU"), rate},
                         {QStringLiteral("VADETARIHI"),
                          days ? QVariant(QDateTime(kReference.addDays(*days), QTime(0, 0))) : QVariant()}});
    }

    // The same account goes in at both ends of the range, so only that one is included. An empty
    // `kind` means movements of every kind count.
    DueDateAverages compute(const QString& carikod, const QString& kind = {})
    {
        DueDateCriteria c;
        c.carikod1 = c.carikod2 = carikod;
        c.islemturu = kind;
        return DueDateAverage(db(), db().defaultTransaction(), kCompany).compute(c, kReference);
    }
};

// Packs one side into "amount/days/date" so that a data row can state it as a single string.
// Without an average, days and date become "-": an account with no credits gives "0/-/-".
QString side(const DueDateSide& s)
{
    return QStringLiteral("%1/%2/%3")
        .arg(s.tutar)
        .arg(s.gun ? QString::number(*s.gun) : QStringLiteral("-"))
        .arg(s.gun ? s.tarih.toString(Qt::ISODate) : QStringLiteral("-"));
}

}  // namespace

class TestDueDates : public QObject {
    Q_OBJECT
private slots:
    void averages_data();
    void averages();
    void twoAccountsComputedSideBySide();
    void window_throughTheMainMenuAndTheLedger();
    void window_foreignRowsWeighAtTheirTlValueInWholeDays();
    void window_showsEachCurrencysAmountWhole();
};

void TestDueDates::averages_data()
{
    // The -1 is a mark for "no due date", so a case that is really due one day before the
    // reference cannot be written here.
    QTest::addColumn<QList<QVariantList>>("rows");  // debit, credit, days (-1: none), kind
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("balance");  // "zero" when the balance is zero

    // Each due date weighs by its amount: (1000 × 10 + 3000 × 30) / 4000 = 25 days, and 1 March
    // plus 25 days is 26 March.
    QTest::newRow("two debits") << QList<QVariantList>{{1000, 0, 10, "Fatura"}, {3000, 0, 30, "Fatura"}} << QString()
                                << "4000/25/2026-03-26"
                                << "0/-/-"
                                << "4000/25/2026-03-26";
    QTest::newRow("due dates before the reference")
        << QList<QVariantList>{{500, 0, -3, "Fatura"}} << QString() << "500/-3/2026-02-26"
        << "0/-/-"
        << "500/-3/2026-02-26";
    QTest::newRow("cents are not cut off")
        << QList<QVariantList>{{10.40, 0, 10, "Fatura"}} << QString() << "10.4/10/2026-03-11"
        << "0/-/-"
        << "10.4/10/2026-03-11";
    // The balance is debit minus credit, so credits alone make it -200. The sign cancels out in
    // the average: (-200 × 20) / -200 = 20 days, still after the reference.
    QTest::newRow("credits only") << QList<QVariantList>{{0, 200, 20, "Nakit"}} << QString() << "0/-/-"
                                  << "200/20/2026-03-21"
                                  << "-200/20/2026-03-21";
    // Debit and credit each have an average, but their difference is 0 and cannot be divided by.
    // The balance average is then absent, not zero days.
    QTest::newRow("zero balance") << QList<QVariantList>{{300, 0, 10, "Fatura"}, {0, 300, 40, "Nakit"}} << QString()
                                  << "300/10/2026-03-11"
                                  << "300/40/2026-04-10"
                                  << "zero";
    // The row without a due date is left out of the total as well as the average; otherwise the
    // debit would be 1999.
    QTest::newRow("a row without a due date counts nowhere")
        << QList<QVariantList>{{1000, 0, 10, "Fatura"}, {999, 0, -1, "Fatura"}} << QString() << "1000/10/2026-03-11"
        << "0/-/-"
        << "1000/10/2026-03-11";
    // The filter works on the totals too: the Fatura row of 3000 adds nothing to the debit or to
    // the balance.
    QTest::newRow("one kind: its list and its totals")
        << QList<QVariantList>{{1000, 0, 10, "Çek"}, {3000, 0, 30, "Fatura"}} << "Çek"
        << "1000/10/2026-03-11"
        << "0/-/-"
        << "1000/10/2026-03-11";
}

void TestDueDates::averages()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, kind);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, balance);
    // Each data row gets a new fixture and so starts without movements from the one before.
    Fixture f;
    for (const QVariantList& r : rows) {
        const int days = r[2].toInt();
        f.row(QStringLiteral("120"), r[0].toDouble(), r[1].toDouble(), days == -1 ? std::nullopt : std::optional(days),
              r[3].toString());
    }
    f.row(QStringLiteral("999"), 5000, 0, 90);  // another account stays out
    const DueDateAverages a = f.compute(QStringLiteral("120"), kind);
    QCOMPARE(side(a.borc), debit);
    QCOMPARE(side(a.alacak), credit);
    // `bakiyeOrtalama` is optional, so it has to be tested before it is read; the word "zero"
    // stands for the empty case in the data rows.
    QCOMPARE(a.bakiyeOrtalama ? side(*a.bakiyeOrtalama) : QStringLiteral("zero"), balance);
}

void TestDueDates::twoAccountsComputedSideBySide()
{
    Fixture f;
    f.row(QStringLiteral("120"), 1000, 0, 10);
    f.row(QStringLiteral("320"), 0, 400, 40);
    // Each computation keeps its own figures: nothing is shared between them.
    const DueDateAverages first = f.compute(QStringLiteral("120"));
    const DueDateAverages second = f.compute(QStringLiteral("320"));
    QCOMPARE(side(first.borc), QStringLiteral("1000/10/2026-03-11"));
    QCOMPARE(side(second.alacak), QStringLiteral("400/40/2026-04-10"));
    // Computing account 120 again after 320 must give the first result, so nothing may carry over
    // from the computation in between.
    QCOMPARE(side(f.compute(QStringLiteral("120")).borc), side(first.borc));
    // The figures are returned to the caller only: the table `vade` has no rows even after three
    // computations.
    QCOMPARE(test::rowTexts(f.db(), f.db().defaultTransaction(), QStringLiteral("select count(*) from vade")),
             QStringList{"0"});
}

void TestDueDates::window_throughTheMainMenuAndTheLedger()
{
    Fixture f;
    f.row(QStringLiteral("120"), 1000, 0, 10);
    f.row(QStringLiteral("120"), 0, 1000, 20);
    // The test opens both the due date window and the ledger, and the ledger's menu item leads on
    // to the first, so the user needs rights to each module.
    for (const char* module : {"vade", "cari hareket"})
        test::grantRights(f.db(), QString::fromLatin1(module), shell::Rights::full());
    stock::OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    // The shower is called with each window in place of showing it, so the test works the form's
    // fields directly. It is entered again from within itself when the ledger's action opens the
    // due date window.
    opener.setShower([&](QDialog& w) {
        if (auto* vade = qobject_cast<Tfrm_vade*>(&w)) {
            seen << vade->edt_cari_kodu->text() + "-" + vade->edt_cari_kodu2->text() + " " +
                        vade->edt_cariunvan->text();
            vade->edt_milad1->setText(kReference.toString(QStringLiteral("dd.MM.yyyy")));
            // Opened from the menu, the window has no account and only its first line is recorded.
            // From the ledger it arrives filled in, and the calculation adds two more entries.
            if (!vade->edt_cari_kodu->text().isEmpty()) {
                QVERIFY(vade->VadeHesapla1Click());
                // The weights tab names its columns in words.
                auto* weights = qobject_cast<DataGrid*>(vade->tabs->widget(1));
                QVERIFY(weights);
                QStringList headings;
                for (int c = 0; c < weights->view()->model()->columnCount(); ++c)
                    headings << weights->view()->model()->headerData(c, Qt::Horizontal).toString();
                seen << headings.join(u'|');
                seen << vade->edt_tborc->text() + " " + vade->edt_bortgun->text() + " " + vade->edt_borttarih->text() +
                            " " + vade->edt_tbakiye->text();
            }
            return;
        }
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&w)) {
            // The window is never really shown here, so its show handler has to be called by hand
            // before its menu item is used.
            ledger->FormShow();
            QVERIFY(ledger->VadeHesaplari1->isEnabled());
            ledger->VadeHesaplari1->trigger();
        }
    });
    // The same window is reached in three ways: by menu path, by quick menu name and through the
    // ledger of account 120. The order fixes the positions in `seen`: one entry for each of the
    // first two, three for the last.
    QCOMPARE(opener.open(QStringLiteral("Diğer/Vade")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.OpenQuickMenuModule(QStringLiteral("vade")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.open(shell::WindowRequest(accounts::LedgerWindowRequest{QStringLiteral("120"), {}, {}})),
             shell::ModuleOpener::Outcome::Opened);
    // Both account boxes and the title are empty, so only the dash and the blank put between them
    // remain.
    QCOMPARE(seen.value(0), QStringLiteral("- "));
    QCOMPARE(seen.value(1), QStringLiteral("- "));
    QCOMPARE(seen.value(2), QStringLiteral("120-120 Ünvan 120"));
    // Equal debits and credits: the balance is zero and the user is told.
    QCOMPARE(seen.value(3), QStringLiteral("Cari No|Toplam Borc|Toplam Alacak|Gün Farki"));
    // Total debit, its days and date, then the balance. The credit of 1000 due at 20 days brings
    // the balance to 0 but leaves the debit average at 10 days.
    QCOMPARE(seen.value(4), QStringLiteral("1.000,00 10 11.03.2026 0,00"));
    QCOMPARE(f.messages.last(), DueDateAverage::kZeroBalance);
}

// "Vade" of an account with a TL and a USD debit, as the main menu opens it:
// the USD row weighs by what it is worth in TL at its own rate, the amounts
// are shown per currency, never added, and the days are whole days. A USD
// row kept without a rate weighs nothing.
void TestDueDates::window_foreignRowsWeighAtTheirTlValueInWholeDays()
{
    Fixture f;
    f.row(QStringLiteral("120"), 1000, 0, 10);
    // 500 USD at a rate of 42.5 weighs as 21,250 TL, far more than the 1,000 TL row, which is what
    // pulls the average close to 40 days.
    f.row(QStringLiteral("120"), 500, 0, 40, QStringLiteral("Fatura"), QStringLiteral("USD"), 42.5);
    // With no rate the row has no TL value and its 90 days do not affect the average. Its amount
    // is still shown, so the USD total is 500 + 70 = 570.
    f.row(QStringLiteral("120"), 70, 0, 90, QStringLiteral("Fatura"), QStringLiteral("USD"));
    test::grantRights(f.db(), QStringLiteral("vade"), shell::Rights::full());
    stock::OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    opener.setShower([&](QDialog& w) {
        auto* vade = qobject_cast<Tfrm_vade*>(&w);
        QVERIFY(vade);
        vade->edt_cari_kodu->setText(QStringLiteral("120"));
        vade->edt_cari_kodu2->setText(QStringLiteral("120"));
        vade->edt_milad1->setText(kReference.toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(vade->VadeHesapla1Click());
        // The order of the boxes is the order of the expected list: amount, days and date of the
        // debit, then the same three for the balance. There are no credits, so both halves are
        // equal.
        for (QLineEdit* box : {vade->edt_tborc, vade->edt_bortgun, vade->edt_borttarih, vade->edt_tbakiye,
                               vade->edt_bakortgun, vade->edt_bakorttarih})
            seen << box->text();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Vade")), shell::ModuleOpener::Outcome::Opened);
    // (1.000 × 10 + 500 × 42,5 × 40) / (1.000 + 21.250) = 38,65… days: 39.
    QCOMPARE(seen, (QStringList{"1.000,00 TL; 570,00 USD", "39", "09.04.2026", "1.000,00 TL; 570,00 USD", "39",
                                "09.04.2026"}));
}

// Three currencies of large amounts: the "TUTAR" boxes showed "; 227,27 USD",
// the start of the text cut by the box.
void TestDueDates::window_showsEachCurrencysAmountWhole()
{
    Fixture f;
    f.row(QStringLiteral("120"), 1234567.0, 0, 10);
    f.row(QStringLiteral("120"), 12345.37, 0, 40, QStringLiteral("Fatura"), QStringLiteral("USD"), 42.5);
    // The only credit is in a third currency. The balance box therefore has to hold three amounts,
    // the longest text in the window.
    f.row(QStringLiteral("120"), 0, 2345.59, 20, QStringLiteral("Fatura"), QStringLiteral("EURO"), 49.8);
    test::grantRights(f.db(), QStringLiteral("vade"), shell::Rights::full());
    stock::OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    shell::registerProgramWindows(opener, documents);
    QStringList cut;
    int boxes = 0;
    opener.setShower([&](QDialog& w) {
        auto* vade = qobject_cast<Tfrm_vade*>(&w);
        QVERIFY(vade);
        vade->edt_cari_kodu->setText(QStringLiteral("120"));
        vade->edt_cari_kodu2->setText(QStringLiteral("120"));
        vade->edt_milad1->setText(kReference.toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(vade->VadeHesapla1Click());
        // The two date boxes are filled so that they are measured with a full date in them; an
        // empty box would pass at any width.
        vade->edt_tarih2->setText(kReference.toString(QStringLiteral("dd.MM.yyyy")));
        vade->edt_vtarih2->setText(kReference.toString(QStringLiteral("dd.MM.yyyy")));
        // The boxes get their final widths only when the window is laid out, so it is shown for
        // real and the pending events are run before anything is measured.
        vade->show();
        QCoreApplication::processEvents();
        for (QLineEdit* box : {vade->edt_tborc, vade->edt_talacak, vade->edt_tbakiye, vade->edt_bortgun,
                               vade->edt_borttarih, vade->edt_aortgun, vade->edt_aorttarih, vade->edt_bakortgun,
                               vade->edt_bakorttarih, vade->edt_tarih2, vade->edt_vtarih2}) {
            ++boxes;
            // The text's width and the frame the line box keeps around it.
            const int needed = box->fontMetrics().horizontalAdvance(box->text()) + 8;
            // Boxes that are too narrow are collected instead of failing at once, so one run names
            // every one of them with its text and both widths.
            if (box->width() < needed)
                cut << QStringLiteral("%1 \"%2\": %3 < %4")
                           .arg(box->objectName(), box->text())
                           .arg(box->width())
                           .arg(needed);
        }
        // Holds the other side of the bargain: the boxes may not be made wide enough by letting
        // the window grow past 1280 pixels.
        QVERIFY(vade->frameGeometry().width() <= 1280);
        vade->hide();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Vade")), shell::ModuleOpener::Outcome::Opened);
    // An empty `cut` proves nothing if the measuring never ran. A failed QVERIFY only leaves the
    // callback, so the count of 11 confirms that the loop reached every box.
    QCOMPARE(boxes, 11);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

}  // namespace tst_duedates

NORELSA_TEST_MAIN(tst_duedates, TestDueDates)

#include "tst_duedates.moc"
