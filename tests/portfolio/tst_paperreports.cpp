// The cheque and note report windows over a real Firebird database: the
// listing by its criteria, the totals under the list, the average due date
// of the listed papers, the check of each paper against its row in the
// account ledger, and the windows as the program's main menu opens them,
// with their prints and the note report's SMS reminders.

#include "cp1254.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "httplistener.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneyprints.h"
#include "newdatabase.h"
#include "notereminders.h"
#include "opendocuments.h"
#include "paperreports.h"
#include "portfoliowords.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_cekler.h"
#include "tfrm_paperreports.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QtTest>

namespace tst_paperreports {

using namespace nor;
using namespace nor::portfolio;
using nor::test::TestDatabase;

namespace {

// The fixture stamps this company code on its paper and ledger rows. A paper has to override
// SIRKETKODU to fall outside the listings.
const QString kCompany = test::kTestCompany;

// Gives midnight of a day counted from the current date. The average due date is expressed as days
// from today, so a fixed calendar date would change its expected figure from one day to the next.
QDateTime daysFromToday(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(0, 0));
}

// Member order matters: the session is built from t.db(), so the database has to be declared
// first. Destruction runs in reverse, so the session goes before the database it refers to. Each
// test function call makes its own fixture and inserts the rows it needs.
struct Fixture {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;

    Database& db() { return t.db(); }

    /// A paper row as the windows store it, with the columns given.
    qint64 paper(PaperType type, const QList<std::pair<QString, QVariant>>& columns)
    {
        // The paper's kind decides the table, the key generator and the name of the type column
        // (CEKTURU or SENETTURU); the other columns of the default row are shared by cheques and
        // notes.
        const bool cheque = type == PaperType::Cheque;
        test::Columns row{{QStringLiteral("SIRKETKODU"), kCompany},
                          {QStringLiteral("GIRISCARIKODU"), QStringLiteral("C1")},
                          {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Müşteri A")},
                          {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                          {QStringLiteral("TARIHI"), QDateTime(QDate(2026, 4, 30), QTime(0, 0))},
                          {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                          {QStringLiteral("ODEMEDURUMU"), words::kPortfoy},
                          {cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU"), words::kMusteri}};
        // A given column replaces the default of the same name, or is appended if there is none,
        // so that no default column appears twice in the insert. With VADELITUTAR and ODEMEDURUMU
        // given, the first is appended and the second overwrites the portfolio state.
        for (const auto& c : columns) {
            bool replaced = false;
            for (auto& r : row)
                if (r.first == c.first) {
                    r.second = c.second;
                    replaced = true;
                }
            if (!replaced) row.append(c);
        }
        // The returned key is what ledgerRow needs to tie an account row to this paper.
        return test::insertRow(db(), cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER"),
                               QStringLiteral("KAYITNO"),
                               cheque ? QStringLiteral("AUTOINCCEKLER") : QStringLiteral("AUTOINCSENETLER"), row);
    }

    /// An account row of a paper: its kind, number and amount.
    void ledgerRow(PaperType type, qint64 key, double amount, const QString& account = QStringLiteral("C1"))
    {
        // The account row refers to its paper by text, not by a key column: EVRAKNO is the kind's
        // prefix followed by the paper's key, and ISLEMTURU names the kind. Amounts go to ALACAK,
        // with BORC held at zero.
        const bool cheque = type == PaperType::Cheque;
        test::insertRow(
            db(), QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCARIHAREKET"),
            {{QStringLiteral("SIRKETKODU"), kCompany},
             {QStringLiteral("CARIKOD"), account},
             {QStringLiteral("ISLEMTURU"), cheque ? words::kChequeMovement : words::kNoteMovement},
             {QStringLiteral("EVRAKNO"), (cheque ? words::kChequePrefix : words::kNotePrefix) + QString::number(key)},
             {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
             {QStringLiteral("ALACAK"), amount},
             {QStringLiteral("BORC"), 0.0}});
    }

    // Builds the report rules without a window, on the database's default transaction, through
    // which listedKeys reads as well. The module name differs by kind and is spelled as in the
    // menu tests' rights.
    PaperReports rules(PaperType type)
    {
        return PaperReports(
            db(), db().defaultTransaction(), session.ctx, type,
            {false, type == PaperType::Cheque ? QStringLiteral("cek rapor") : QStringLiteral("senet raporu")});
    }

    // Returns the VADELITUTAR of each listed row, in list order, rather than its record key.
    // QString::number writes a double with six significant digits and no trailing zeros, so 100.0
    // becomes "100"; test amounts must be distinct and fit that form.
    QStringList listedKeys(const columns::ListStatement& list)
    {
        Dataset rows(db(), db().defaultTransaction());
        list.openIn(rows);
        rows.fetchAll();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QString::number(rows.value(i, rows.fieldIndex(QStringLiteral("VADELITUTAR"))).toDouble());
        return out;
    }
};

// Turns "name=value" texts into criteria, splitting at the first equals sign so that a value may
// contain further ones: "edt_tutar1=100" fills edt_tutar1 with "100". A name in ticks becomes a
// ticked box.
shell::CriteriaValues values(const QStringList& texts, const QStringList& ticks = {})
{
    shell::CriteriaValues v;
    for (const QString& t : texts) v.texts.insert(t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1));
    for (const QString& t : ticks) v.ticks.insert(t, true);
    // Sorting by amount makes the row order predictable, which the ordered list comparison relies
    // on. It is inserted last, so it also overrides a cmb_index1 passed in texts.
    v.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("vadelitutar"));
    return v;
}

}  // namespace

// Qt Test runs the private slots in declaration order and calls a slot with the _data suffix to
// supply the rows of the slot of the same name. Those names must therefore change together.
class TestPaperReports : public QObject {
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void chequeTotals();
    void noteTotalsCoverCustomerNotes();
    void averageDueDateOfTheListedPapers();
    void reportAndWindowWeighTheAverageAlike_data();
    void reportAndWindowWeighTheAverageAlike();
    void postingCheck_data();
    void postingCheck();
    void mainMenuOpensTheReports();
    void vadeHesapla_papersOfTwoCurrenciesThroughTheMainMenu_data();
    void vadeHesapla_papersOfTwoCurrenciesThroughTheMainMenu();
    void chequeReportWindow_totalsAverageGroupAndPrint();
    void noteReportWindow_printsTheNote();
    void reminderTexts_data();
    void reminderTexts();
    void noteReportSendsReminders_data();
    void noteReportSendsReminders();
};

void TestPaperReports::listing_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QStringList>("criteria");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("amounts");
    // Four of the five papers belong to the current company: 100 in the portfolio due 30 April,
    // 250 collected due 1 April, 500 collected through the bank due 30 April, and 900 in the
    // portfolio due 15 May. The fifth, 300, is the other company's.
    QTest::newRow("nothing filled: the current company")
        << true << QStringList{} << QStringList{} << QStringList{"100", "250", "500", "900"};
    // Both range ends are inclusive: 250 falls on the first day and 500 on the last. The 100 paper
    // is also due on 30 April but drops out through its portfolio state, while the tick accepts
    // both collected states.
    QTest::newRow("collected within the due range")
        << true << QStringList{"edt_vadetarihi1=01.04.2026", "edt_vadetarihi2=30.04.2026"} << QStringList{"chk_tahsil"}
        << QStringList{"250", "500"};
    // The limits count as inside the range, so 100 and 500 stay and only 900 is left out.
    QTest::newRow("amount range") << true << QStringList{"edt_tutar1=100", "edt_tutar2=500"} << QStringList{}
                                  << QStringList{"100", "250", "500"};
    // The state is compared as a whole: the 500 paper, collected through the bank, does not answer
    // to BANKA, which leaves the list empty.
    QTest::newRow("bank state") << true << QStringList{"cmb_odemedurumu=BANKA"} << QStringList{} << QStringList{};
    // The tick turns the chosen state into an exclusion: the portfolio papers 100 and 900 go, and
    // the two collected ones remain.
    QTest::newRow("other than the portfolio") << false << QStringList{"cmb_senetdurumu=PORTFÖY"}
                                              << QStringList{"chk_durumfarkli"} << QStringList{"250", "500"};
    // Only the 100 paper has a collected amount (40) below its face value. The 250 and 500 papers
    // are marked collected but carry no TUTAR, so they do not count as partly collected.
    QTest::newRow("partly collected") << false << QStringList{} << QStringList{"chk_kismi"} << QStringList{"100"};
    // With CheckBox2 ticked the address matches on a part of the text: "Kadıköy" finds "Moda
    // Kadıköy".
    QTest::newRow("address containing a word")
        << false << QStringList{"edt_adres=Kadıköy"} << QStringList{"CheckBox2"} << QStringList{"900"};
}

void TestPaperReports::listing()
{
    QFETCH(bool, cheque);
    QFETCH(QStringList, criteria);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, amounts);
    Fixture f;
    const PaperType type = cheque ? PaperType::Cheque : PaperType::Note;
    // The TUTAR of 40 matters to the partly collected case alone; the other cases select by due
    // date, state, face amount or address.
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 100.0}, {QStringLiteral("TUTAR"), 40.0}});
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 250.0},
                   {QStringLiteral("ODEMEDURUMU"), words::kTahsil},
                   {QStringLiteral("TARIHI"), QDateTime(QDate(2026, 4, 1), QTime(0, 0))}});
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 500.0}, {QStringLiteral("ODEMEDURUMU"), words::kBankaTah}});
    // The place name goes to BANKA for a cheque and to ADRES for a note. Only the note case
    // searches for it.
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 900.0},
                   {QStringLiteral("TARIHI"), QDateTime(QDate(2026, 5, 15), QTime(0, 0))},
                   {cheque ? QStringLiteral("BANKA") : QStringLiteral("ADRES"), QStringLiteral("Moda Kadıköy")}});
    // Another company's paper is never listed.
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 300.0}, {QStringLiteral("SIRKETKODU"), QStringLiteral("02")}});
    PaperReports r = f.rules(type);
    QCOMPARE(f.listedKeys(r.listele(values(criteria, ticks))), amounts);
}

void TestPaperReports::chequeTotals()
{
    Fixture f;
    // The amounts are chosen so that a paper counted under the wrong heading shows in the figures:
    // the incoming total is 1000 + 400 = 1400, with the firm's own 300 and the carried-over 75.5
    // kept apart.
    f.paper(PaperType::Cheque, {{QStringLiteral("VADELITUTAR"), 1000.0}});
    f.paper(PaperType::Cheque, {{QStringLiteral("VADELITUTAR"), 400.0}, {QStringLiteral("ODEMEDURUMU"), words::kIade}});
    f.paper(PaperType::Cheque, {{QStringLiteral("VADELITUTAR"), 300.0}, {QStringLiteral("CEKTURU"), words::kFirma}});
    f.paper(PaperType::Cheque, {{QStringLiteral("VADELITUTAR"), 75.5}, {QStringLiteral("CEKTURU"), words::kDevir}});
    PaperReports r = f.rules(PaperType::Cheque);
    // paperTotals takes no criteria of its own, so the listing has to be made first to say which
    // papers it adds up.
    r.listele(values({}));
    const PaperReportTotals t = r.paperTotals();
    QCOMPARE(t.giris, 1400.0);
    QCOMPARE(t.firma, 300.0);
    // The returned cheque appears in two figures: its 400 is reported here and is still part of
    // the incoming 1400, so the totals must not be added together.
    QCOMPARE(t.iade, 400.0);
    QCOMPARE(t.devir, 75.5);
}

void TestPaperReports::noteTotalsCoverCustomerNotes()
{
    Fixture f;
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 300.0},
                              {QStringLiteral("TUTAR"), 50.4},
                              {QStringLiteral("KALANSENETTUTARI"), 249.6}});
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 200.0}, {QStringLiteral("KALANSENETTUTARI"), 200.0}});
    // The firm's own note counts as outgoing: 500 incoming less 120 gives the balance of 380. Its
    // TUTAR of 20 is there to show that the partial payment panel ignores it; included, the panel
    // would read 70,00.
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 120.0},
                              {QStringLiteral("SENETTURU"), words::kFirma},
                              {QStringLiteral("TUTAR"), 20.0}});
    Tfrm_senetrapor w(f.session, f.messages);
    w.show();
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamgiris->text(), QStringLiteral("500,00"));
    QCOMPARE(w.edt_toplamcikis->text(), QStringLiteral("120,00"));
    QCOMPARE(w.edt_bakiye->text(), QStringLiteral("380,00"));
    // The partial payments and remaining amounts of customer notes, in whole units.
    QCOMPARE(w.panels[4]->text(), QStringLiteral("Kısmı Ö.Tutarı: 50,00"));
    QCOMPARE(w.panels[5]->text(), QStringLiteral("Kalan.S.Tutarı: 450,00"));
}

void TestPaperReports::averageDueDateOfTheListedPapers()
{
    Fixture f;
    // With equal amounts the weights cancel out: (10 + 30 + 20) / 3 = 20 days. The due dates are
    // inserted out of order, so the result cannot come from the last row or from the two ends in
    // sequence.
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 1000.0}, {QStringLiteral("TARIHI"), daysFromToday(10)}});
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 1000.0}, {QStringLiteral("TARIHI"), daysFromToday(30)}});
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 1000.0}, {QStringLiteral("TARIHI"), daysFromToday(20)}});
    PaperReports r = f.rules(PaperType::Note);
    r.listele(values({}));
    // The date is read once and passed in, so the day count and the expected due date share the
    // same starting day.
    const QDate today = QDate::currentDate();
    const PaperDueAverage a = r.dueAverage(today);
    QCOMPARE(a.count, qint64(3));
    QCOMPARE(a.total, 3000.0);
    QCOMPARE(a.days, 20.0);
    QCOMPARE(a.date, today.addDays(20));
    QCOMPARE(PaperReports::averageTexts(a),
             (QStringList{QStringLiteral("Toplam Tutar: 3.000,00"),
                          QStringLiteral("Ortalama Vade: ") + today.addDays(20).toString(QStringLiteral("dd.MM.yyyy")),
                          QStringLiteral("Gün Farkı: 20,00"), QStringLiteral("Evrak Sayısı: 3")}));
    // A second computation at once keeps each its own figures (nothing is stored).
    PaperReports other = f.rules(PaperType::Note);
    // The upper limit of 15 days leaves only the paper due in 10 days, so this object's average is
    // 10.
    other.listele(
        values({QStringLiteral("edt_vadetarihi2=") + today.addDays(15).toString(QStringLiteral("dd.MM.yyyy"))}));
    QCOMPARE(other.dueAverage(today).days, 10.0);
    // The first object still answers for its own three papers after the second one has listed and
    // computed, so the criteria belong to each object.
    QCOMPARE(r.dueAverage(today).days, 20.0);
}

void TestPaperReports::reportAndWindowWeighTheAverageAlike_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<int>>("dueInDays");
    // The expected days are the panel's text, with a decimal comma and two decimals even though
    // the value is whole; dateInDays is the same figure as a number, for building the date.
    QTest::addColumn<QString>("averageDays");
    QTest::addColumn<int>("dateInDays");
    // Each due day is weighted by its paper's amount. Here that is (1000 × 10 + 1000 × 30) / 2000
    // = 20; in the next case it is (1000 × 10 + 3000 × 30) / 4000 = 25.
    QTest::newRow("equal amounts") << QList<double>{1000, 1000} << QList<int>{10, 30} << "20,00" << 20;
    // A plain mean of the dates would give 20, 10 and 1 days in the three cases below.
    QTest::newRow("the larger paper later") << QList<double>{1000, 3000} << QList<int>{10, 30} << "25,00" << 25;
    // Days already past count as negative: (3000 × -10 + 1000 × 30) / 4000 = 0, so the average
    // falls on today.
    QTest::newRow("an overdue paper pulls back") << QList<double>{3000, 1000} << QList<int>{-10, 30} << "0,00" << 0;
    // The average is whole days, halves away from zero.
    QTest::newRow("part of a day") << QList<double>{1000, 2000} << QList<int>{1, 2} << "2,00" << 2;
    // The exact average is -3000 / 2000 = -1.5, which becomes -2; rounding halves upwards would
    // give -1. In the case above, 5000 / 3000 = 1.67 becomes 2.
    QTest::newRow("overdue, part of a day") << QList<double>{1000, 1000} << QList<int>{-1, -2} << "-2,00" << -2;
}

void TestPaperReports::reportAndWindowWeighTheAverageAlike()
{
    QFETCH(QList<double>, amounts);
    QFETCH(QList<int>, dueInDays);
    QFETCH(QString, averageDays);
    QFETCH(int, dateInDays);
    Fixture f;
    // Amounts and due days are paired by position, so both lists of a data row need the same
    // length.
    for (qsizetype i = 0; i < amounts.size(); ++i)
        f.paper(PaperType::Cheque,
                {{QStringLiteral("VADELITUTAR"), amounts[i]}, {QStringLiteral("TARIHI"), daysFromToday(dueInDays[i])}});
    const QString date =
        QStringLiteral("Ortalama Vade: ") + displayformat::formatDate(QDate::currentDate().addDays(dateInDays));
    const QString days = QStringLiteral("Gün Farkı: ") + averageDays;

    // The report with "Vade Hesapla".
    Tfrm_cekrapor report(f.session, f.messages);
    report.show();
    // The box is ticked before the listing because the average panels are read straight after it,
    // with no further command in between.
    report.chk_vadehesapla->setChecked(true);
    QVERIFY(report.Listele1Click());
    QCOMPARE(report.panels[1]->text(), date);
    QCOMPARE(report.panels[2]->text(), days);
    // The grid's "ORT:" under the list and under a group weighs the papers alike.
    const QDate average = QDate::currentDate().addDays(dateInDays);
    QCOMPARE(report.grid().footerText(QStringLiteral("TARIHI")),
             QStringLiteral("ORT:") + displayformat::formatDate(average));
    // These cheques all have the default CEKTURU, so grouping by it yields a single group with its
    // heading at row 0. That group covers the whole list, and its average must equal the footer's.
    report.grid().setGroupFields({QStringLiteral("CEKTURU")});
    QVERIFY(report.grid().isGroupRow(0));
    QCOMPARE(report.grid().groupSummaryValue(0, QStringLiteral("TARIHI")).toDate(), average);
    report.grid().setGroupFields({});

    // The cheque window's "Vade Hesapla" over the same papers says the same.
    test::grantRights(f.db(), QStringLiteral("cek"), shell::Rights::full());
    Tfrm_cekler window(f.session, f.messages);
    window.show();
    // The command is looked up by its object name and triggered as a menu click would do, so
    // renaming the action breaks this test.
    auto* command = window.findChild<QAction*>(QStringLiteral("VadeHesapla1"));
    QVERIFY(command);
    command->trigger();
    // The window puts its figures in one status line, parted by four blanks: the total first, then
    // the average date and the day count. The report shows the same texts in separate panels,
    // which is why the parts can be compared directly.
    const QString status = window.statusBar->currentMessage();
    QVERIFY2(status.contains(date + QStringLiteral("    ") + days), qPrintable(status));
    QCOMPARE(status.section(QStringLiteral("    "), 0, 0), report.panels[0]->text());
}

void TestPaperReports::postingCheck_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QList<double>>("rows");
    QTest::addColumn<int>("count");        // messages shown
    QTest::addColumn<QString>("message");  // the first one's end
    // One ledger row of the same amount is the matching state and produces no message.
    QTest::newRow("cheque in order") << true << QList<double>{1000.0} << 0 << QString();
    // A difference of 0.40 between the ledger's 1000.40 and the paper's 1000 is tolerated.
    QTest::newRow("cheque 0.40 away") << true << QList<double>{1000.4} << 0 << QString();
    // A duplicate posting gives only the count message, 2 against 1. The two rows add up to
    // 2.000,00, but no second message about the amount follows.
    QTest::newRow("cheque twice in the ledger") << true << QList<double>{1000.0, 1000.0} << 1
                                                << "  CARI ÜNVAN =Müşteri A  Cari Hareketteki ÇEK İşlem Adeti [ 2 ]  "
                                                   "İle ÇEK Modülündeki İşlem Adeti [ 1 ] Aynı "
                                                   "Değil";
    // No row at all: its count, and its amount of nothing.
    QTest::newRow("cheque missing") << true << QList<double>{} << 2
                                    << "  Cari Hareketteki ÇEK İşlem Adeti [ 0 ]  İle ÇEK Modülündeki İşlem Adeti "
                                       "[ 1 ] Aynı Değil";
    // The number of rows agrees here, 1 against 1, so the amount message is the only one.
    QTest::newRow("note of another amount")
        << false << QList<double>{900.0} << 1
        << " CARI ÜNVAN =Müşteri A  Cari Hareketteki SENET Tutarı [ 900,00 ]  İle SENET Modülündeki  Tutar [ "
           "1.000,00 ] Aynı Değil";
}

void TestPaperReports::postingCheck()
{
    QFETCH(bool, cheque);
    QFETCH(QList<double>, rows);
    QFETCH(int, count);
    QFETCH(QString, message);
    Fixture f;
    const PaperType type = cheque ? PaperType::Cheque : PaperType::Note;
    // The key is kept because the ledger rows are linked through it and the message begins with
    // it.
    const qint64 key = f.paper(type, {{QStringLiteral("VADELITUTAR"), 1000.0}});
    for (double amount : rows) f.ledgerRow(type, key, amount);
    // The same number on another account is not the paper's row.
    f.ledgerRow(type, key, 5.0, QStringLiteral("C9"));
    PaperReports r = f.rules(type);
    r.listele(values({}));
    const QStringList found = r.postingCheck(false);
    QCOMPARE(found.size(), count);
    // The cases without messages end here, since first() must not be called on an empty list.
    if (count == 0) return;
    // The message identifies the paper by key and due date. Only its start and end are compared,
    // and only for the first message; a further one is covered by the count alone.
    QVERIFY2(found.first().startsWith(QStringLiteral("KAYIT NO=%1 VADE TARIHI=30.04.2026").arg(key)),
             qPrintable(found.first()));
    QVERIFY2(found.first().endsWith(message), qPrintable(found.first()));
}

void TestPaperReports::mainMenuOpensTheReports()
{
    Fixture f;
    // The documents are declared before the opener they are registered with, so they are destroyed
    // after it.
    stock::OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    // This callback takes the place of showing the window to a user: it notes the class and closes
    // the window at once, so the test does not wait for input.
    opener.setShower([&seen](QDialog& w) {
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    // The first administrator of a new database holds the rows of both reports.
    for (const QString& module : {QStringLiteral("cek rapor"), QStringLiteral("senet raporu")}) {
        // The rights are looked up by module name, so the names used here have to be among those a
        // new database is given.
        QVERIFY2(data::NewDatabase::defaultModules().contains(module), qPrintable(module));
        test::grantRights(f.db(), module, shell::Rights::full());
    }
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cek")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Senet")), shell::ModuleOpener::Outcome::Opened);
    // The class names from the meta-object include the namespaces, so moving or renaming a window
    // class changes these texts.
    QCOMPARE(seen, (QStringList{QStringLiteral("nor::portfolio::Tfrm_cekrapor"),
                                QStringLiteral("nor::portfolio::Tfrm_senetrapor")}));
    // Without the report's entry right it stays shut.
    test::grantRights(f.db(), QStringLiteral("cek rapor"),
                      test::fullWith(shell::Right::FORMGIRISI, QStringLiteral("H")));
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cek")), shell::ModuleOpener::Outcome::Refused);
}

void TestPaperReports::vadeHesapla_papersOfTwoCurrenciesThroughTheMainMenu_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::newRow("cheque report") << true;
    QTest::newRow("note report") << false;
}

// "Vade Hesapla" of the cheque and note reports as the main menu opens them,
// over 3.000 TL due in 10 days and 1.500 USD at 42,5 due in 30 days: the
// total per currency ("4.500,00" added them), the USD paper weighing its
// 63.750 TL: (30.000 + 1.912.500) / 66.750 = 29,1… → 29 whole days.
void TestPaperReports::vadeHesapla_papersOfTwoCurrenciesThroughTheMainMenu()
{
    QFETCH(bool, cheque);
    Fixture f;
    const PaperType type = cheque ? PaperType::Cheque : PaperType::Note;
    // The TL paper carries a USD rate as well, to show that the rate is not applied to it.
    // Multiplied by 42.5 it would weigh 127.500 TL and pull the average to 17 days instead of 29.
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 3000.0},
                   {QStringLiteral("TARIHI"), daysFromToday(10)},
                   {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                   {QStringLiteral("USDKURU"), 42.5}});
    // The USD paper needs its own rate to be weighed in TL. At its bare 1.500 it would give
    // (30.000 + 45.000) / 4.500 = 16,67, so 17 days.
    f.paper(type, {{QStringLiteral("VADELITUTAR"), 1500.0},
                   {QStringLiteral("TARIHI"), daysFromToday(30)},
                   {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
                   {QStringLiteral("USDKURU"), 42.5}});
    for (const QString& module : {QStringLiteral("cek rapor"), QStringLiteral("senet raporu")})
        test::grantRights(f.db(), module, shell::Rights::full());
    stock::OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    shell::registerProgramWindows(opener, documents);
    QStringList panels;
    opener.setShower([&panels](QDialog& d) {
        // Both report windows derive from PaperReportWindow, so one callback serves either. A
        // failing QVERIFY in here returns from the callback only; the panel list then stays short
        // and the comparison after opening fails too.
        auto* w = dynamic_cast<PaperReportWindow*>(&d);
        QVERIFY(w);
        w->chk_vadehesapla->setChecked(true);
        QVERIFY(w->Listele1Click());
        for (int i = 0; i < 4; ++i) panels << w->panels[i]->text();
        d.close();
    });
    QCOMPARE(opener.open(cheque ? QStringLiteral("Raporlar/Cek") : QStringLiteral("Raporlar/Senet")),
             shell::ModuleOpener::Outcome::Opened);
    const QDate due = QDate::currentDate().addDays(29);
    QCOMPARE(panels, (QStringList{QStringLiteral("Toplam Tutar: 3.000,00 TL; 1.500,00 USD"),
                                  QStringLiteral("Ortalama Vade: ") + displayformat::formatDate(due),
                                  QStringLiteral("Gün Farkı: 29,00"), QStringLiteral("Evrak Sayısı: 2")}));
}

void TestPaperReports::chequeReportWindow_totalsAverageGroupAndPrint()
{
    Fixture f;
    // Only this cheque has a number, which the print test later looks for as proof that the rows
    // reached the paper.
    f.paper(PaperType::Cheque, {{QStringLiteral("VADELITUTAR"), 1000.0},
                                {QStringLiteral("TARIHI"), daysFromToday(10)},
                                {QStringLiteral("CEKNO"), QStringLiteral("4711")}});
    f.paper(PaperType::Cheque,
            {{QStringLiteral("VADELITUTAR"), 1000.0}, {QStringLiteral("TARIHI"), daysFromToday(30)}});
    Tfrm_cekrapor w(f.session, f.messages);
    w.show();
    w.chk_vadehesapla->setChecked(true);
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamgiris->text(), QStringLiteral("2.000,00"));
    // With papers listed but none carried over, the total is a written zero; the box is blank only
    // when the list itself is empty.
    QCOMPARE(w.edt_toplamdevir->text(), QStringLiteral("0,00"));
    QCOMPARE(w.panels[0]->text(), QStringLiteral("Toplam Tutar: 2.000,00"));
    QCOMPARE(w.panels[2]->text(), QStringLiteral("Gün Farkı: 20,00"));
    QCOMPARE(w.panels[3]->text(), QStringLiteral("Evrak Sayısı: 2"));
    // The grid's footer: the count, the sum and the average due date.
    QCOMPARE(w.grid().footerText(QStringLiteral("VADELITUTAR")), QStringLiteral("2.000,00"));
    QCOMPARE(w.grid().footerText(QStringLiteral("TARIHI")),
             QStringLiteral("ORT:") + displayformat::formatDate(QDate::currentDate().addDays(20)));

    // The grouped report needs a sort column.
    QVERIFY(!w.IndexeGoreGrupRaporu1Click());
    QCOMPARE(f.messages.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));

    QStringList printed;
    // The preview is replaced by a function that collects the texts of the print. Each print
    // overwrites the list, so the checks refer to the latest one.
    w.outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
    QVERIFY(w.yazdir(QStringLiteral("cekrapor4.frf")));
    QVERIFY(printed.contains(QStringLiteral("ÇEK DÖKÜMÜ")));
    QVERIFY(printed.contains(QStringLiteral("4711")));
    // The chosen sort column also becomes the grouping: both cheques are in the portfolio, so its
    // state appears as a group value in the print.
    w.cmb_index1->setCurrentText(QStringLiteral("odemedurumu"));
    QVERIFY(w.IndexeGoreGrupRaporu1Click());
    QVERIFY(printed.contains(QStringLiteral("İNDEXE GÖRE ÇEK GRUP RAPORU")));
    QVERIFY(printed.contains(QStringLiteral("PORTFÖY")));

    // An empty list clears the totals and the average.
    w.edits.value(QStringLiteral("edt_cekno"))->setText(QStringLiteral("yok"));
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamgiris->text(), QString());
    QCOMPARE(w.panels[0]->text(), QString());
}

void TestPaperReports::noteReportWindow_printsTheNote()
{
    Fixture f;
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 1250.5}});
    Tfrm_senetrapor w(f.session, f.messages);
    w.show();
    QVERIFY(w.Listele1Click());
    // The note is printed from the list's current row, so a row is selected before the command.
    w.listDataset().setCurrentRow(0);
    QStringList printed;
    w.showPrint = [&printed](cashbank::MoneyPrint& print) { printed = test::printedTexts(print.report); };
    QVERIFY(w.SenetBas1Click());
    // The amount 1250.5 is written out in words, the whole part as "BinIkiYüzElli" and the 50
    // hundredths as "Elli  Kr" with two blanks. If no text matches, value(0) gives an empty string
    // and the check fails with the printed texts shown.
    const QString words = printed.filter(QStringLiteral("BinIkiYüzElli")).value(0);
    QVERIFY2(words.contains(QStringLiteral("Elli  Kr")), qPrintable(printed.join(QLatin1Char('|'))));
}

void TestPaperReports::reminderTexts_data()
{
    QTest::addColumn<bool>("dueAndAmount");
    QTest::addColumn<bool>("debtorName");
    QTest::addColumn<QString>("message");
    // The greeting uses the account title unless the debtor's name is asked for. The blank after
    // the reminder text is part of the message in each case: it makes a double blank before
    // "Vadesi" and a trailing one when the text stands alone.
    QTest::newRow("due date and amount") << true << false
                                         << QStringLiteral(
                                                "Sayın Müşteri A Ödemeniz yaklaştı.  Vadesi:30.04.2026 "
                                                "Tutarı:1.250,50 TL");
    QTest::newRow("debtor's name") << true << true
                                   << QStringLiteral(
                                          "Sayın Ahmet Yılmaz Ödemeniz yaklaştı.  Vadesi:30.04.2026 "
                                          "Tutarı:1.250,50 TL");
    QTest::newRow("text alone") << false << false << QStringLiteral("Sayın Müşteri A Ödemeniz yaklaştı. ");
}

void TestPaperReports::reminderTexts()
{
    QFETCH(bool, dueAndAmount);
    QFETCH(bool, debtorName);
    QFETCH(QString, message);
    // The fields are filled by position: account title, debtor, mobile number, due date, amount
    // and currency. The first two are both plain texts, so swapping them would compile.
    const NoteReminderRow row{QStringLiteral("Müşteri A"),
                              QStringLiteral("Ahmet Yılmaz"),
                              QStringLiteral("0532 111 22 33"),
                              QDateTime(QDate(2026, 4, 30), QTime(0, 0)),
                              1250.5,
                              QStringLiteral("TL")};
    QCOMPARE(NoteReminders::message(row, QStringLiteral("Ödemeniz yaklaştı."), {dueAndAmount, debtorName}), message);
    // A relay gets the number without its leading zero and blanks; the XML gateways get it as typed.
    QCOMPARE(NoteReminders::number(row.ceptel, true), QStringLiteral("5321112233"));
    QCOMPARE(NoteReminders::number(row.ceptel, false), row.ceptel);
}

void TestPaperReports::noteReportSendsReminders_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");
    // The reply's text decides the outcome: this one counts as accepted, while other replies are
    // shown to the user after "hata :".
    QTest::newRow("accepted") << QByteArray("3409 OK") << true
                              << QStringLiteral("Aracı SMS 1 Operatöründen Mesajlarınız Başarıyla Gönderilmiştir");
    QTest::newRow("refused") << QByteArray("ERR 12") << false << QStringLiteral("hata :ERR 12");
    // A relay that answers with nothing counts as a failure, and the message then ends after its
    // prefix.
    QTest::newRow("empty reply") << QByteArray() << false << QStringLiteral("hata :");
}

void TestPaperReports::noteReportSendsReminders()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, sent);
    QFETCH(QString, shown);
    Fixture f;
    // The account title contains an ampersand, the separator of form fields: unescaped, it would
    // cut the message off after "Ak".
    f.paper(PaperType::Note, {{QStringLiteral("VADELITUTAR"), 1250.5},
                              {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Ak & Kara Ltd")},
                              {QStringLiteral("CEPTEL"), QStringLiteral("0532 111 22 33")}});
    Tfrm_senetrapor w(f.session, f.messages);
    w.show();
    QStringList opened;
    // The callback stands in for opening a page in the browser and records the address, reporting
    // success.
    w.openAddress = [&opened](const QString& page) {
        opened << page;
        return true;
    };
    // No operator chosen: nothing goes.
    w.cmb_operator->setCurrentIndex(0);
    // An empty summary means nothing was sent; the reason is found in the recorded messages.
    QCOMPARE(w.SmsGonderClick(), QString());
    QCOMPARE(f.messages.last(), messaging::SmsGatewayClient::kNoOperator);

    test::HttpListener relay(reply);
    messaging::SmsOperators ops;
    // The first relay is pointed at the local listener, and its name is chosen in the box below
    // from the same position. The operators are set up before the client is constructed from them.
    ops.relayHosts[0] = relay.server();
    w.smsClient = messaging::SmsGatewayClient(ops, QStringLiteral("Norelsa Test"));
    w.cmb_operator->setCurrentText(ops.relayNames[0]);
    w.edt_kullanici->setText(QStringLiteral("demo"));
    w.Memo1->setPlainText(QStringLiteral("Ödemeniz yaklaştı."));
    // Nothing listed yet.
    QCOMPARE(w.SmsGonderClick(), QString());
    QVERIFY(w.Listele1Click());
    const QString summary = w.SmsGonderClick();
    // The listener has to finish before its request body is read below.
    relay.finish();
    QVERIFY2(summary.contains(shown), qPrintable(summary));
    // The title's "&" arrives intact, the number without its zero and blanks.
    QHash<QByteArray, QString> form;
    // The body is split at the separators first and decoded afterwards, so an escaped ampersand
    // inside a value stays in it. The bytes are in the Turkish Windows code page, hence cp1254.
    // Percent decoding leaves a plus sign as it is, so blanks match only if they were sent as %20.
    for (const QByteArray& pair : relay.requestBody.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        form.insert(pair.left(eq), cp1254::decode(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
    }
    QCOMPARE(form.value("msjj"),
             QStringLiteral("Sayın Ak & Kara Ltd Ödemeniz yaklaştı.  Vadesi:30.04.2026 Tutarı:1.250,50 TL"));
    QCOMPARE(form.value("to"), QStringLiteral("5321112233"));
    // The report page is opened once after an accepted sending and not at all after a refusal; its
    // address carries the user name typed above.
    QCOMPARE(opened.size(), sent ? 1 : 0);
    if (sent) QVERIFY(opened.first().contains(QStringLiteral("smsrapor_.php?k=demo")));
}

}  // namespace tst_paperreports

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
NORELSA_TEST_MAIN(tst_paperreports, TestPaperReports)

#include "tst_paperreports.moc"
