// Follow-ups of a saved invoice: its expenses window and its site posting
// into the construction sites' ledger, over a real Firebird database with
// the windows driven offscreen.

#include "database.h"
#include "decimal.h"
#include "documentevents.h"
#include "documentplans.h"
#include "documentreminders.h"
#include "documentsitemovements.h"
#include "documenttotals.h"
#include "documentworkorders.h"
#include "invoiceexpensesettings.h"
#include "invoicefollowups.h"
#include "invoicelifecycle.h"
#include "invoiceparameters.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesettings.h"
#include "invoicesitedialog.h"
#include "invoicesiteposting.h"
#include "invoicevocabulary.h"
#include "invoicewindowcontroller.h"
#include "invoicewindows.h"
#include "linearithmetic.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_faturagiderleri.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_invoicefollowups {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The expected row texts further down spell this company, the user and the day out as "01", "ZUL"
// and "14.03.2026", so a changed constant here needs the same change in those literals.
const QString kCompany = QStringLiteral("01");
const QString kUser = QStringLiteral("ZUL");
// Serves as the session's day, as the invoice date and as the dividing line for tasks: rows of the
// work programme that start on the 20th or 30th of March lie after it and must be passed over.
const QDate kDay(2026, 3, 14);

// Parameter 72 switches the site posting: "E" turns it on, while "H" and an empty value leave it
// off. The default keeps it on, so a test has to ask for the other state.
InvoiceSettings settings(const QString& siteParameter = QStringLiteral("E"))
{
    return test::invoiceSettings({QStringLiteral("72=") + siteParameter});
}

/// A fresh database, a login in company "01" as "ZUL", one customer, one
/// stock and two construction sites.
struct Books {
    // The order of these members matters. The references and the session are initialised from the
    // ones above them, and C++ initialises members in the order of declaration, so the test
    // database must stay first and the session below db.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, login()};
    // Keeps the texts the windows show and answers their questions from a list a test fills
    // beforehand, so no real message box waits for a click.
    RecordedMessages messages;
    /// The session's document events, with the modules that follow an invoice subscribed.
    std::shared_ptr<shell::DocumentEvents> events = std::make_shared<shell::DocumentEvents>();

    // Static because the session's initialiser needs it while the object is still being built, and
    // because a test can take a copy and alter it, as the task warnings do with the user's title.
    static shell::LoginContext login() { return test::login(kUser); }

    /// The session's invoices, heard as the program's modules hear them.
    InvoiceContext context() const { return {kCompany, kUser, kDay, events}; }

    // The subscriptions come before any row is written, so a save made through context() finds the
    // modules already listening on the same events object.
    Books()
    {
        cashbank::DocumentPlans::subscribe(*events);
        messaging::DocumentReminders::subscribe(*events);
        translation::DocumentWorkOrders::subscribe(*events);
        contracts::DocumentSiteMovements::subscribe(*events);
        QVariantHash customer{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")},
                              {QStringLiteral("kreditutari"), 0}};
        // Merges the helper's fields into the hash. For a key present in both, the helper's value
        // would win.
        customer.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, customer});
        test::addStock(db, {QStringLiteral("S1"), QStringLiteral("Çimento"), kCompany, test::openingStock(100)});
        // Both sites get the type KONUT, which the site picker of a later test returns together
        // with P-1. The texts are plain char literals, hence the conversion from UTF-8 when they
        // are bound.
        for (const auto& [number, name] : {std::pair{"P-1", "Merkez Bina"}, std::pair{"P-2", "Depo"}})
            exec(QStringLiteral("insert into santiyeler (kayitno, sirketkodu, projeno, projeadi, santiyeturu) values "
                                "(gen_id(AUTOINCSANTIYELER1, 1), :s, :n, :a, 'KONUT')"),
                 {{QStringLiteral("s"), kCompany},
                  {QStringLiteral("n"), QString::fromUtf8(number)},
                  {QStringLiteral("a"), QString::fromUtf8(name)}});
    }

    // Runs one statement and commits at once, so that prepared rows are not left pending in the
    // default transaction when the code under test begins its own work. The keys of the hash are
    // the parameter names without the colon.
    void exec(const QString& sql, const QVariantHash& p = {})
    {
        Query::exec(db, tr, sql, p);
        tr.commitWrites();
    }

    // Gives one text per row with the cells joined by "|". Dates come as dd.MM.yyyy and a null
    // cell as "-", so a work programme row without an invoice reads "1|05.03.2026|BEKLIYOR|-|-|-".
    QStringList rows(const QString& sql, const QVariantHash& p = {})
    {
        return test::rowTexts(db, tr, sql, p, test::CellText::DottedDays);
    }

    /// A saved invoice of ten units at 100 with 18 % VAT (1180 in all).
    InvoiceHeader savedInvoice(const QString& kind)
    {
        InvoiceDocument d = document(kind);
        const SaveOutcome out = save(d);
        // QVERIFY leaves the function with a bare return and so cannot be used in one that returns
        // a value. A failed preparation stops the whole program instead, with the save's own
        // message.
        if (!out.saved()) qFatal("invoice not saved: %s", qPrintable(out.message()));
        // Reads the header back from the database rather than returning the one in memory, so the
        // tests work with what was really stored, the new key included.
        return *InvoiceRepository(db, tr).header(kCompany, d.header.KAYITNO);
    }

    /// The save of `d` with the follow-ups `followUps`.
    SaveOutcome save(InvoiceDocument& d, const FollowUpChoices& followUps = {})
    {
        // The document is taken by reference because the save writes into it: callers read the new
        // KAYITNO and the recalculated totals from it afterwards. Full rights keep the permission
        // checks from deciding the outcome.
        SaveRequest r;
        r.checks.rights = shell::Rights::full();
        r.followUps = followUps;
        return InvoiceSave(db, tr, context(), settings(), nullptr).save(d, r);
    }

    /// A new invoice of ten units at 100 with 18 % VAT (1180 in all).
    InvoiceDocument document(const QString& kind)
    {
        InvoiceDocument d;
        InvoiceHeader& h = d.header;
        h.SIRKETKODU = kCompany;
        h.FATURANO = QStringLiteral("A-7");
        h.FATURATARIHI = QDateTime(kDay, QTime(0, 0));
        h.FATURATURU = kind;
        h.FATURADURUMU = status::kYeni;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = QStringLiteral("C1");
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.USDKURU = 30;
        h.EUROKURU = 32;
        h.EVRAKCINSI = kDocumentKind;
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        // These four values differ from one another on purpose: the expected ledger and plan rows
        // show them as 120.01, OK, GRP and the description, so a value that lands in the wrong
        // column is noticed.
        h.MUHASEBEKODU = QStringLiteral("120.01");
        h.OZELKOD = QStringLiteral("OK");
        h.FOZELGRUBU = QStringLiteral("GRP");
        h.ACIKLAMA = QStringLiteral("Şantiye malzemesi");
        InvoiceLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Çimento");
        l.MIKTAR = 10;
        l.TUTAR = 100;
        l.KDVORANI = 18;
        l.PARABIRIMI = QStringLiteral("TL");
        // Rates and unit factor of 1 keep the line at its plain amount, ten times 100, so expected
        // totals can be worked out by hand.
        l.DOVIZKURU = 1;
        l.ALISDOVIZKURU = 1;
        l.BIRIMCARPANI = 1;
        const InvoiceSettings s = settings();
        // The line is calculated before it is appended, because the list stores a copy and a later
        // result would not reach it. The header totals follow once the list is filled: 10 x 100 =
        // 1000, plus 180 VAT, gives 1180.
        topla(l, s.arithmetic, kDay);
        d.lines << l;
        toplama1(h, d.lines);
        return d;
    }

    /// An invoice header row with a net amount of 1000, for the expenses.
    qint64 invoiceWithNet()
    {
        // The key is drawn from the generator first, because the caller needs it to tie expense
        // rows to this invoice.
        const qint64 key = db.genId(tr, QStringLiteral("AUTOINCFATURA"));
        // Written straight into the table, without lines and without the save's checks, since the
        // expenses need just the header. A net of 1000 makes the percentages easy to follow: a
        // rate of 1,5 gives 15,00.
        exec(QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, carikod, cariunvan, nettutar, "
                            "iskonto1, geneltoplam) values (:k, :s, 'A-7', 'C1', 'Müşteri A.Ş.', 1000, 0, 1180)"),
             {{QStringLiteral("k"), key}, {QStringLiteral("s"), kCompany}});
        return key;
    }

    /// Window parameter rows of "faturagiderleri" for a company, by position.
    void expenseParameters(const QString& company, const QStringList& values)
    {
        // The list holds ten values whose position decides their meaning: the maximise flag, four
        // captions, four rates and the number format.
        test::addWindowParameterRows(db, QStringLiteral("faturagiderleri"), company, values);
    }

    // What an invoice window passes when it opens the expenses. The callback iskontoKutusu stays
    // unset, so a test that wants to see the total handed over must assign it before it saves.
    InvoiceExpensesRequest inputs(qint64 key, bool invoiceLocked) const
    {
        InvoiceExpensesRequest in;
        in.carikod = QStringLiteral("C1");
        in.cariunvan = QStringLiteral("Müşteri A.Ş.");
        in.faturano = QStringLiteral("A-7");
        in.faturakayitno = key;
        in.faturatarihi = QDateTime(kDay, QTime(0, 0));
        in.faturaKilitli = invoiceLocked;
        return in;
    }

    // Oldest row first. After the invoice's own fields come the four rates, the four amounts and
    // the total, so rates of 2 and 1,5 on 1000 end in "2|1.5|0|0|20|15|0|0|35".
    QStringList expenseTable()
    {
        return rows(
            QStringLiteral("select sirketkodu, carikod, cariunvan, faturano, faturakayitno, faturatarihi, "
                           "gideroran1, gideroran2, gideroran3, gideroran4, gidertutar1, gidertutar2, "
                           "gidertutar3, gidertutar4, giderlertoplami from faturagiderler order by kayitno"));
    }
};

// Stands for typing into a box and leaving it. QLineEdit::setText does not emit editingFinished,
// and the window recalculates its amounts on that signal, so it is emitted by hand.
void leave(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->editingFinished();
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name without the suffix. Tests that need a database
// build their own Books, so no test relies on rows another one left behind.
class TestInvoiceFollowUps : public QObject {
    Q_OBJECT

private slots:
    void expensesOpening_data();
    void expensesOpening();
    void noParameterRowsBlockedTheNewExpenseRow();
    void expensesSaveHandsTotalToOpenInvoiceOnly_data();
    void expensesSaveHandsTotalToOpenInvoiceOnly();
    void expensesCommandRefusals();
    void expensesChangeToggleAndDelete();
    void expensesParametersSeeded();
    void expensesWindowRegisteredWithItsInputs();
    void siteInputsFromInvoice_data();
    void siteInputsFromInvoice();
    void siteRowOfSavedInvoiceGoesWithTheChange_data();
    void siteRowOfSavedInvoiceGoesWithTheChange();
    void siteDialogOnlyUnderParameter72();
    void paymentPlanAndReminderOncePerInvoice_data();
    void paymentPlanAndReminderOncePerInvoice();
    void cancelledOrDeletedInvoiceTakesItsPlanAndReminder_data();
    void cancelledOrDeletedInvoiceTakesItsPlanAndReminder();
    void failedFollowUpLeavesNoRowOfTheSave();
    void workProgrammeCompletesTheEarliestWaitingRowOnly();
    void waitingTasksWarnedOnOpening();
};

void TestInvoiceFollowUps::expensesOpening_data()
{
    QTest::addColumn<QStringList>("sistem");
    QTest::addColumn<QStringList>("company");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("rates");
    // The rates are texts with a decimal comma, and the fourth caption is left empty to reach the
    // built-in one.
    const QStringList sistem{"H", "Navlun", "Komisyon", "Sigorta", "", "2", "1,5", "0", "0", "#,##0.00"};
    // With no rows of its own the company gets the SISTEM set. The format at the end sets the
    // decimals, so "2" is shown as "2,00", and the empty fourth caption turns into "Gider Oran 4".
    QTest::newRow("SISTEM rows") << sistem << QStringList{}
                                 << QStringList{"Navlun", "Komisyon", "Sigorta", "Gider Oran 4"}
                                 << QStringList{"2,00", "1,50", "0,00", "0,00"};
    // The company's set replaces the SISTEM set as a whole instead of being completed from it: its
    // empty second caption gives "Gider Oran 2", not "Komisyon", and its empty second rate gives
    // 0,0, not 1,5. The one-decimal format turns "5" into "5,0".
    QTest::newRow("the company's rows first")
        << sistem << QStringList{"H", "Nakliye", "", "", "", "5", "", "", "", "#,##0.0"}
        << QStringList{"Nakliye", "Gider Oran 2", "Gider Oran 3", "Gider Oran 4"}
        << QStringList{"5,0", "0,0", "0,0", "0,0"};
}

void TestInvoiceFollowUps::expensesOpening()
{
    QFETCH(QStringList, sistem);
    QFETCH(QStringList, company);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, rates);
    Books b;
    b.expenseParameters(QStringLiteral("SISTEM"), sistem);
    b.expenseParameters(kCompany, company);
    const qint64 key = b.invoiceWithNet();
    Tfrm_faturagiderleri w(b.session, b.messages);
    // The inputs must be in place before FormShow, which fills the boxes from them and loads the
    // parameters.
    w.inputs = b.inputs(key, false);
    w.FormShow();
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(w.lbl_gider[k]->text(), captions[k]);
        QCOMPARE(w.edt_oran[k]->text(), rates[k]);
    }
    // Neither state: the panel is open at once and the status label is empty.
    QVERIFY(w.panel->isEnabled());
    QVERIFY(w.lbl_kilit->text().isEmpty());
    QCOMPARE(w.edt_faturano->text(), QStringLiteral("A-7"));
}

// With no parameter rows at all the window still works: it falls back on numbered captions, zero
// rates and two decimals, and a second expense row can be entered after the first.
void TestInvoiceFollowUps::noParameterRowsBlockedTheNewExpenseRow()
{
    Books b;
    const qint64 key = b.invoiceWithNet();
    Tfrm_faturagiderleri w(b.session, b.messages);
    w.inputs = b.inputs(key, true);
    w.FormShow();
    QCOMPARE(w.lbl_gider[0]->text(), QStringLiteral("Gider Oran 1"));
    QCOMPARE(w.edt_oran[0]->text(), QStringLiteral("0,00"));
    // A row whose rates are all zero is accepted and stored. It gives the first of the two
    // expected rows, and the window is then ready for a new entry.
    QVERIFY(w.btn_kaydetClick());
    QVERIFY(w.btn_yenikayitClick());
    // The third rate box has index 2. 3 % of the net amount of 1000 gives 30,00 in the amount box
    // beside it.
    leave(w.edt_oran[2], QStringLiteral("3"));
    QCOMPARE(w.edt_tutar[2]->text(), QStringLiteral("30,00"));
    QVERIFY(w.btn_kaydetClick());
    // Both rows carry the key of the same invoice, so an invoice may have several expense rows.
    // The second save adds a row and leaves the zero row untouched.
    QCOMPARE(b.expenseTable(),
             (QStringList{QStringLiteral("01|C1|Müşteri A.Ş.|A-7|%1|14.03.2026|0|0|0|0|0|0|0|0|0").arg(key),
                          QStringLiteral("01|C1|Müşteri A.Ş.|A-7|%1|14.03.2026|0|0|3|0|0|0|30|0|30").arg(key)}));
}

void TestInvoiceFollowUps::expensesSaveHandsTotalToOpenInvoiceOnly_data()
{
    // The lock flag decides just one thing in this test, whether the total is handed to the
    // invoice. The stored row and the state of the window are expected to be the same in both
    // cases.
    QTest::addColumn<bool>("invoiceLocked");
    QTest::newRow("invoice open for editing") << false;
    QTest::newRow("invoice locked") << true;
}

void TestInvoiceFollowUps::expensesSaveHandsTotalToOpenInvoiceOnly()
{
    QFETCH(bool, invoiceLocked);
    Books b;
    const qint64 key = b.invoiceWithNet();
    // Reads every column, so that any change to the invoice row would show up in the comparison
    // after the save.
    const QStringList invoiceBefore = b.rows(QStringLiteral("select * from fatura"));
    Tfrm_faturagiderleri w(b.session, b.messages);
    w.inputs = b.inputs(key, invoiceLocked);
    QList<double> handed;
    // Takes the place of the invoice window's discount box. Collecting the values in a list shows
    // both how often the total is handed over and how much it is.
    w.inputs.iskontoKutusu = [&handed](double total) { handed << total; };
    w.FormShow();
    // The amounts are percentages of the net 1000: 2 % is 20,00 and 1,5 % is 15,00, together
    // 35,00.
    leave(w.edt_oran[0], QStringLiteral("2"));
    leave(w.edt_oran[1], QStringLiteral("1,5"));
    QCOMPARE(w.edt_tutar[0]->text(), QStringLiteral("20,00"));
    QCOMPARE(w.edt_tutar[1]->text(), QStringLiteral("15,00"));
    QCOMPARE(w.edt_toplam->text(), QStringLiteral("35,00"));
    // An amount typed by hand is replaced when the cursor leaves its box.
    leave(w.edt_tutar[1], QStringLiteral("99"));
    // The amount is worked out again from the rate, which is still 1,5, so the typed 99 is lost.
    // The rate box is the place to change an amount.
    QCOMPARE(w.edt_tutar[1]->text(), QStringLiteral("15,00"));

    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(handed.size(), invoiceLocked ? 0 : 1);
    // Compared in hundredths as a whole number, 35.00 becoming 3500, so that rounding in the
    // double cannot decide the result.
    if (!invoiceLocked) QCOMPARE(toKurus(handed.first()), qint64(3500));
    QCOMPARE(b.expenseTable(),
             QStringList{QStringLiteral("01|C1|Müşteri A.Ş.|A-7|%1|14.03.2026|2|1.5|0|0|20|15|0|0|35").arg(key)});
    // The invoice itself changes only with its own save.
    QCOMPARE(b.rows(QStringLiteral("select * from fatura")), invoiceBefore);
    // A successful save locks the window: the panel is closed, the change button becomes the way
    // back into the row, and the new row appears in the list.
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QVERIFY(!w.panel->isEnabled());
    QVERIFY(w.btn_degistir->isEnabled());
    QCOMPARE(w.tbl_giderler->rowCount(), 1);
}

// One window is led through its states in a fixed order: new entry, cancelled, new entry again,
// saved, closed. Each refusal depends on the state left by the steps before it, so the steps
// cannot be rearranged freely.
void TestInvoiceFollowUps::expensesCommandRefusals()
{
    Books b;
    const qint64 key = b.invoiceWithNet();
    {
        Tfrm_faturagiderleri w(b.session, b.messages);
        w.inputs = b.inputs(key, true);
        w.FormShow();
        // Nothing has been saved yet, so there is no row the change command could open.
        QVERIFY(!w.btn_degistirClick());
        QCOMPARE(b.messages.last(), Tfrm_faturagiderleri::kNothingToChange);
        w.edt_faturano->clear();
        // A text of blanks counts as empty. Both complaints are collected and shown in one
        // message, separated by a line break.
        w.edt_cariunvan->setText(QStringLiteral("  "));
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(b.messages.last(), QStringLiteral("Fatura No Boş Olamaz\nCari Ünvan Boş Olamaz"));
        // The two boxes emptied above are still empty here, yet the last message is the one about
        // the rate: a rate that cannot be read is reported ahead of the empty fields.
        leave(w.edt_oran[0], QStringLiteral("iki"));
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(b.messages.last(), Tfrm_faturagiderleri::kRateNotNumber);
        QVERIFY(b.expenseTable().isEmpty());
        // Cancelling locks the window, so the save after it is refused for that reason and not
        // because of the bad rate.
        QVERIFY(w.btn_iptalClick());
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(b.messages.last(), Tfrm_faturagiderleri::kWhileLocked);
        // A new entry is filled from the inputs again. The number returns although its box was
        // cleared, and the unreadable rate is gone as well, since the save further down succeeds.
        QVERIFY(w.btn_yenikayitClick());
        QCOMPARE(w.edt_faturano->text(), QStringLiteral("A-7"));
        // While a new entry is unsaved, both the change command and another new entry are refused,
        // so the entry cannot be dropped by accident.
        QVERIFY(!w.btn_degistirClick());
        QCOMPARE(b.messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
        QVERIFY(!w.btn_yenikayitClick());
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(b.expenseTable().size(), 1);
        // Called through the base class, where done() is public. Closing empties the inputs, so
        // the key falls back to 0 and a later opening does not start with this invoice.
        static_cast<QDialog&>(w).done(QDialog::Accepted);
        QCOMPARE(w.inputs.faturakayitno, qint64(0));
        QVERIFY(w.inputs.faturano.isEmpty());
    }
}

void TestInvoiceFollowUps::expensesChangeToggleAndDelete()
{
    Books b;
    const qint64 key = b.invoiceWithNet();
    InvoiceExpenses expenses(b.db, b.tr, kCompany);
    // The header gets no date, which is why the stored row shows "-" in that column. Neither this
    // header nor the window's inputs set a net amount: the 10,00 seen later is 1 % of the 1000 in
    // the invoice row.
    InvoiceHeader h;
    h.KAYITNO = key;
    h.FATURANO = QStringLiteral("A-7");
    h.CARIKOD = QStringLiteral("C1");
    h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
    InvoiceExpenseRow row = expenses.newRow(h, {1, 0, 0, 0});
    QVERIFY(expenses.save(row, true).saved());

    Tfrm_faturagiderleri w(b.session, b.messages);
    // The invoice is passed as open for editing, so if the total is not handed over below, the
    // lock cannot be the reason.
    w.inputs = b.inputs(key, false);
    QList<double> handed;
    w.inputs.iskontoKutusu = [&handed](double total) { handed << total; };
    w.FormShow();
    QCOMPARE(w.edt_tutar[0]->text(), QStringLiteral("10,00"));
    // Cancelling first brings the window into its locked state while keeping the stored row, and
    // the change command starts from there.
    QVERIFY(w.btn_iptalClick());
    // The change command works as a toggle: the first call opens the row for editing, the second
    // one stores it and locks the window again.
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    // isVisibleTo asks whether the button would show if the window itself were shown, so the
    // answer does not depend on the window being on the screen. The handler is called directly, so
    // hiding the button does not stop the second call.
    QVERIFY(!w.btn_degistir->isVisibleTo(&w));
    // 4 % of 1000 adds 40 to the 10 already there, hence the stored total of 50.
    leave(w.edt_oran[3], QStringLiteral("4"));
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QVERIFY(handed.isEmpty());  // the change toggle leaves the invoice alone
    // The date is still "-" although the window's inputs carry the invoice date: a change keeps
    // the date the row was stored with.
    QCOMPARE(b.expenseTable(),
             QStringList{QStringLiteral("01|C1|Müşteri A.Ş.|A-7|%1|-|1|0|0|4|10|0|0|40|50").arg(key)});

    // The answers are used in order. The first question is declined and the row stays; the second
    // is accepted and the row is deleted.
    b.messages.answers = {false, true};
    QVERIFY(!w.btn_silClick());
    QCOMPARE(b.expenseTable().size(), 1);
    QVERIFY(w.btn_silClick());
    // The last three messages are compared together: after the declined question no other text
    // follows until the question is asked again, and the confirmation comes just once.
    QCOMPARE(b.messages.shown.mid(b.messages.shown.size() - 3),
             (QStringList{Tfrm_faturagiderleri::kDeleteQuestion, Tfrm_faturagiderleri::kDeleteQuestion,
                          QStringLiteral(" Kayıt  Silindi ")}));
    QVERIFY(b.expenseTable().isEmpty());
    QCOMPARE(w.tbl_giderler->rowCount(), 0);
}

void TestInvoiceFollowUps::expensesParametersSeeded()
{
    Books b;
    Tfrm_faturagiderleri w(b.session, b.messages);
    w.FormShow();
    w.EkranParametreleriniYkle1Click();
    QCOMPARE(b.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
    // The rows are written for SISTEM, the set that applies to a company without its own. Their
    // numbered names keep the order in which the settings are read by position. The seeded
    // captions read "Gider 1", unlike the built-in "Gider Oran 1" shown when no rows exist.
    QCOMPARE(
        b.rows(QStringLiteral("select parametreadi, parametredegeri from formparemetreleri where formadi = "
                              "'faturagiderleri' and sirketkodu = 'SISTEM' order by kayitno")),
        (QStringList{"01-Ekran max|H", "02-1.Gider Adı|Gider 1", "03-2.Gider Adı|Gider 2", "04-3.Gider Adı|Gider 3",
                     "05-4.Gider Adı|Gider 4", "06-1.Gider Oranı|0", "07-2.Gider Oranı|0", "08-3.Gider Oranı|0",
                     "09-4.Gider Oranı|0", "10-Fiyat formatı|#,##0.00##"}));
    // Checks the reading of single values: "E" means maximised, "2,5" is read with a decimal comma
    // as 2.5, the unreadable "x" and empty rates become 0, and an empty format becomes two
    // decimals.
    const InvoiceExpenseSettings s =
        InvoiceExpenseSettings::fromParameters({"E", "Navlun", "", "", "", "2,5", "x", "", "", ""});
    QVERIFY(s.maximised);
    QCOMPARE(s.defaultRates, (std::array<double, 4>{2.5, 0, 0, 0}));
    QCOMPARE(s.format, QStringLiteral("#,##0.00"));
}

void TestInvoiceFollowUps::expensesWindowRegisteredWithItsInputs()
{
    Books b;
    // The window passes the invoice module's gate.
    test::grantRights(b.db, QStringLiteral("fatura"), shell::Rights::full());
    shell::ModuleOpener opener(b.session, b.messages);
    stock::OpenDocuments documents;
    // Registration has to come before open(), since the opener finds the window through the kind
    // of request it was registered for.
    registerInvoiceWindows(opener, documents);
    QVERIFY(opener.isRegistered(QStringLiteral("Tfrm_faturagiderleri")));
    // Opened through the opener with the invoice's request, the window holds it.
    std::optional<InvoiceExpensesRequest> in;
    // Replaces showing the window. The inputs are copied inside the callback, because closing a
    // window empties them and the window need not outlive open(). A window of another class leaves
    // the optional empty and fails the check below.
    opener.setShower([&in](QDialog& window) {
        if (auto* w = qobject_cast<Tfrm_faturagiderleri*>(&window)) in = w->inputs;
    });
    InvoiceExpensesRequest request;
    request.carikod = QStringLiteral("C1");
    request.faturano = QStringLiteral("A-7");
    request.faturakayitno = 12;
    request.faturatarihi = QDateTime(kDay, QTime(0, 0));
    // Set to the opposite of the default, so that a request whose fields were not passed on would
    // be noticed: it would arrive as locked.
    request.faturaKilitli = false;
    QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(in);
    QCOMPARE(in->carikod, QStringLiteral("C1"));
    QCOMPARE(in->faturakayitno, qint64(12));
    QCOMPARE(in->faturatarihi.date(), kDay);
    QVERIFY(!in->faturaKilitli);
    QVERIFY(InvoiceExpensesRequest{}.faturaKilitli);  // no invoice window waits for the total
}

void TestInvoiceFollowUps::siteInputsFromInvoice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    // Kinds that bring money in, sales, purchase return and income, go to the credit side. Sales
    // return, purchase and expense go to the debit side. Without a kind both sides stay 0 instead
    // of one being guessed.
    QTest::newRow("sales") << kind::kSatis << 0.0 << 1180.0;
    QTest::newRow("purchase return") << kind::kAlimIade << 0.0 << 1180.0;
    QTest::newRow("income") << kind::kGelir << 0.0 << 1180.0;
    QTest::newRow("sales return") << kind::kSatisIade << 1180.0 << 0.0;
    QTest::newRow("purchase") << kind::kAlim << 1180.0 << 0.0;
    QTest::newRow("expense") << kind::kGider << 1180.0 << 0.0;
    QTest::newRow("no kind") << QString() << 0.0 << 0.0;
}

void TestInvoiceFollowUps::siteInputsFromInvoice()
{
    QFETCH(QString, kind);
    QFETCH(double, borc);
    QFETCH(double, alacak);
    // The conversion works on the header and settings alone, so no database is needed here.
    InvoiceHeader h;
    h.KAYITNO = 31;
    h.FATURATURU = kind;
    h.GENELTOPLAM = 1180;
    h.FATURANO = QStringLiteral("A-7");
    const contracts::SiteMovementInputs in = InvoiceSitePosting::inputs(h, settings());
    QCOMPARE(in.santiye_borc, borc);
    QCOMPARE(in.santiye_alacak, alacak);
    // The key is passed as text and, together with the document kind FTR, forms the link by which
    // the site row is found again for its invoice.
    QCOMPARE(in.santiye_evrakkayitno, QStringLiteral("31"));
    QCOMPARE(in.santiye_evrakcinsi, QStringLiteral("FTR"));
    QCOMPARE(in.santiye_islemturu, QStringLiteral("Fatura"));
    // The kind is passed on unchanged, an empty one included.
    QCOMPARE(in.santiye_evrakturu, kind);
    QCOMPARE(in.santiye_parabirimi, QStringLiteral("TL"));
    QCOMPARE(in.santiye_kilit, QStringLiteral("H"));
    QVERIFY(in.santiye_evrakdurumu.isEmpty());
}

void TestInvoiceFollowUps::siteRowOfSavedInvoiceGoesWithTheChange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amounts");  // BORC|ALACAK
    QTest::newRow("sales invoice: credit") << kind::kSatis << "0|1180";
    QTest::newRow("purchase invoice: debit") << kind::kAlim << "1180|0";
}

void TestInvoiceFollowUps::siteRowOfSavedInvoiceGoesWithTheChange()
{
    QFETCH(QString, kind);
    QFETCH(QString, amounts);
    Books b;
    const InvoiceHeader h = b.savedInvoice(kind);
    QCOMPARE(toKurus(h.GENELTOPLAM), qint64(118000));
    int pickerCalls = 0;
    // Builds a new dialog for each posting, as after each save of the invoice, so whatever the
    // second dialog knows about the site must come from the database and not from the first
    // dialog.
    const auto post = [&] {
        auto dialog = InvoiceSiteDialog::create(b.session, b.messages, h, settings(), nullptr);
        // Stands in for the search window of the sites and counts its calls, which shows whether
        // the user would have been asked.
        dialog->santiyeara = [&pickerCalls]() -> std::optional<contracts::SiteChoice> {
            ++pickerCalls;
            return contracts::SiteChoice{QStringLiteral("P-1"), QStringLiteral("Merkez Bina"), QStringLiteral("KONUT")};
        };
        dialog->FormShow();
        QVERIFY(dialog->OKBtnClick());
    };
    post();
    const QString table = QStringLiteral(
        "select carikod, cariunvan, projeno, projeadi, evrakno, islemtarihi, islemturu, aciklama, borc, alacak, "
        "vadetarihi, ozelkod1, ozelkod2, evrakkayitno, evrakcinsi, sirketkodu, kullanici, degistirmetarihi, "
        "parabirimi, muhasebekodu, bakiye, d_borc, d_alacak, d_bakiye, d_parabirimi, evrakdurumu, ekaciklama, "
        "evrakturu, santiyeturu, kilit from santiyehareket order by kayitno");
    // The due date is taken from the stored header. If none is set, "-" is expected, the way
    // rows() writes a null.
    const QString due =
        h.VADETARIHI.isValid() ? h.VADETARIHI.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
    // The amounts text fills two columns, debit and credit, and the kind appears twice, as
    // description and as document type. The change date comes from the machine's clock, not from
    // kDay.
    const QString expected =
        QStringLiteral(
            "C1|Müşteri A.Ş.|P-1|Merkez Bina|A-7|14.03.2026|Fatura|%1|%2|%3|OK|GRP|%4|FTR|01|ZUL|%5|TL|"
            "120.01|-|-|-|-|-|-|Şantiye malzemesi|%1|KONUT|H")
            .arg(kind, amounts, due, QString::number(h.KAYITNO),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(b.rows(table), QStringList{expected});
    // Saving again refreshes the one row.
    post();
    // The count stays at 1: the second dialog finds the site in the row already written, so the
    // user is not asked again, and the row is refreshed instead of doubled.
    QCOMPARE(pickerCalls, 1);
    QCOMPARE(b.rows(table), QStringList{expected});

    // The change's save takes the row back by the link the dialog wrote; the change alone keeps it.
    InvoiceLifecycle lifecycle(b.db, b.tr, b.context(), settings());
    const LifecycleResult changed = lifecycle.degistir(h.KAYITNO, ChangeInput{shell::Rights::full(), false});
    QVERIFY2(changed.done(), qPrintable(changed.message()));
    QCOMPARE(b.rows(table), QStringList{expected});
    // Read again after the change, because the header fetched at the beginning no longer matches
    // the state of the stored invoice.
    InvoiceDocument doc = *InvoiceRepository(b.db, b.tr).document(kCompany, h.KAYITNO);
    SaveRequest request;
    request.checks.rights = shell::Rights::full();
    const SaveOutcome saved = InvoiceSave(b.db, b.tr, b.context(), settings()).save(doc, request);
    QVERIFY2(saved.saved(), qPrintable(saved.message()));
    // The save of the changed invoice removed the site row. That is why the posting below has no
    // row to take the site from and calls the picker a second time.
    QVERIFY(b.rows(table).isEmpty());
    post();
    QCOMPARE(pickerCalls, 2);  // the next save asks for the site again
}

void TestInvoiceFollowUps::siteDialogOnlyUnderParameter72()
{
    Books b;
    InvoiceHeader h;
    h.KAYITNO = 5;
    h.CARIKOD = QStringLiteral("C1");
    h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
    // Both "H" and an empty value switch the posting off, so a company that never filled in the
    // parameter is not asked for a site.
    QVERIFY(!InvoiceSitePosting::enabled(settings(QStringLiteral("H"))));
    QVERIFY(!InvoiceSitePosting::enabled(settings(QString())));
    QVERIFY(InvoiceSitePosting::enabled(settings()));
    // Returns false and leaves the ledger empty. The header's key 5 belongs to no stored invoice,
    // which does not matter because the parameter is checked first.
    QVERIFY(!InvoiceSiteDialog::santiyecarikayit(b.session, b.messages, h, settings(QStringLiteral("H")), nullptr));
    QVERIFY(b.rows(QStringLiteral("select kayitno from santiyehareket")).isEmpty());
}

void TestInvoiceFollowUps::paymentPlanAndReminderOncePerInvoice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amounts");  ///< BORC|ALACAK|ISLEMTURU of the plan row
    QTest::newRow("sales") << kind::kSatis << QStringLiteral("0|1180|Gelir");
    QTest::newRow("income") << kind::kGelir << QStringLiteral("0|1180|Gelir");
    QTest::newRow("purchase") << kind::kAlim << QStringLiteral("1180|0|Gider");
    QTest::newRow("expense") << kind::kGider << QStringLiteral("1180|0|Gider");
    // A return books its amount on its own side: money going back out, or coming back in.
    QTest::newRow("sales return") << kind::kSatisIade << QStringLiteral("1180|0|Gider");
    QTest::newRow("purchase return") << kind::kAlimIade << QStringLiteral("0|1180|Gelir");
}

void TestInvoiceFollowUps::paymentPlanAndReminderOncePerInvoice()
{
    QFETCH(QString, kind);
    QFETCH(QString, amounts);
    Books b;
    // The reminder takes phone, mobile, mail and contact person from the account and not from the
    // invoice, so these fields are filled before the save.
    b.exec(
        QStringLiteral("update firmalar set tel1 = '0212 555', cep_tel = '0532 111', e_mail = 'a@b.com.tr', "
                       "yetkili1 = 'Ayşe Kaya' where carikod = 'C1'"));
    InvoiceDocument d = b.document(kind);
    // Thirty days after 14.03.2026 is 13.04.2026. The date is expected both as the plan's due date
    // and as the day of the reminder.
    d.header.VADETARIHI = QDateTime(kDay.addDays(30), QTime(0, 0));
    d.header.BANKAKODU = QStringLiteral("B1");
    d.header.BANKAADI = QStringLiteral("Ziraat");
    FollowUpChoices asked;
    asked.paymentPlan = true;
    asked.reminder = true;
    asked.reminderText = QStringLiteral("Teslimattan sonra ara");
    const SaveOutcome first = b.save(d, asked);
    QVERIFY2(first.saved(), qPrintable(first.message()));
    // The texts come in a fixed order, the plan first and the reminder second.
    QCOMPARE(first.followUpTexts,
             (QStringList{cashbank::DocumentPlans::kPlanDone, messaging::DocumentReminders::kReminderDone}));
    const QString key = QString::number(d.header.KAYITNO);
    const QString due = d.header.VADETARIHI.toString(QStringLiteral("dd.MM.yyyy"));
    const QString plan = QStringLiteral(
        "select sirketkodu, carikod, cariunvan, borculusu, parabirimi, aciklama, ozelkod, islemtarihi, borc, alacak, "
        "islemturu, vadetarihi, evraksirano, evrakno, evrakturu, islemcinsi, islemsekli, karsihesapdurumu, "
        "muhasebekodu, bankakodu, bankaadi, alinanvadefarki, verilenvadefarki, onaydurumu, kilitdurumu, sonuc, "
        "evrakkayitno, evrakcinsi, kullanici, subeadi, hesapno from odemeplani order by kayitno");
    // The amounts text fills three columns: debit, credit and direction. The cells with "-" are
    // part of the check too: the plan leaves the account code empty although the invoice carries
    // 120.01.
    const QStringList planRow{
        QStringLiteral("01|C1|Müşteri A.Ş.|Müşteri A.Ş.|TL|Şantiye malzemesi|OK|14.03.2026|%1|%2|1|A-7|K|Nakit|"
                       "Manuel|H|-|B1|Ziraat|0|0|H|H|BEKLEMEDE|%3|FTR|-|-|-")
            .arg(amounts, due, key)};
    QCOMPARE(b.rows(plan), planRow);
    const QString reminder = QStringLiteral(
        "select sirketkodu, carikodu, cariunvan, hatirlatmatarihi, aciklama, konu, kayittarihi, ilgiliadi, "
        "hatirlatmasonucu, sonuc, tel, ceptel, email, hatirlatmaturu, yetkiliadi, ozelkod1 from genelhatirlatma "
        "order by kayitno");
    // The text typed for the reminder becomes its description, while the invoice's description
    // becomes its subject. The last column holds the invoice key and is the reminder's link back
    // to the invoice.
    const QStringList reminderRow{
        QStringLiteral("01|C1|Müşteri A.Ş.|%1|Teslimattan sonra ara|Şantiye malzemesi|14.03.2026|ZUL|DEVAM EDİYOR|"
                       "DEVAM EDİYOR|0212 555|0532 111|a@b.com.tr|FATURADAN|Ayşe Kaya|%2")
            .arg(due, key)};
    QCOMPARE(b.rows(reminder), reminderRow);

    // The change's save asks again: each is reported as made, and stays one row.
    InvoiceLifecycle lifecycle(b.db, b.tr, b.context(), settings());
    QVERIFY(lifecycle.degistir(d.header.KAYITNO, ChangeInput{shell::Rights::full(), false}).done());
    InvoiceDocument changed = *InvoiceRepository(b.db, b.tr).document(kCompany, d.header.KAYITNO);
    // A different text than before, so that a reminder overwritten by the second request would
    // show: the comparison below still expects the first text.
    asked.reminderText = QStringLiteral("ikinci");
    const SaveOutcome second = b.save(changed, asked);
    QVERIFY2(second.saved(), qPrintable(second.message()));
    QCOMPARE(second.followUpTexts,
             (QStringList{cashbank::DocumentPlans::kPlanExists, messaging::DocumentReminders::kReminderExists}));
    QCOMPARE(b.rows(plan), planRow);
    QCOMPARE(b.rows(reminder), reminderRow);

    // A later change (11 units: 1298, a new due date) reaches the waiting plan row and the
    // open reminder, with the boxes left unticked.
    QVERIFY(lifecycle.degistir(d.header.KAYITNO, ChangeInput{shell::Rights::full(), false}).done());
    InvoiceDocument third = *InvoiceRepository(b.db, b.tr).document(kCompany, d.header.KAYITNO);
    // Just the quantity is altered; the save works out the totals itself and writes them back into
    // the document. 11 x 100 = 1100, plus 198 VAT, gives 1298, or 129800 in hundredths.
    third.lines[0].MIKTAR = 11;
    third.header.VADETARIHI = QDateTime(kDay.addDays(45), QTime(0, 0));
    QVERIFY(b.save(third).saved());
    QCOMPARE(toKurus(third.header.GENELTOPLAM), qint64(129800));
    // The side of the booking depends on the kind, so it is read from the test's data row: a text
    // beginning with "0|" has its amount on the credit side.
    const QString side =
        amounts.startsWith(QLatin1String("0|")) ? QStringLiteral("0|1298|") : QStringLiteral("1298|0|");
    QCOMPARE(b.rows(QStringLiteral("select borc, alacak, vadetarihi from odemeplani")),
             QStringList{side + kDay.addDays(45).toString(QStringLiteral("dd.MM.yyyy"))});
    QCOMPARE(b.rows(QStringLiteral("select hatirlatmatarihi from genelhatirlatma")),
             QStringList{kDay.addDays(45).toString(QStringLiteral("dd.MM.yyyy"))});
    // A settled instalment stays as it was paid.
    b.exec(QStringLiteral("update odemeplani set sonuc = 'ÖDENDİ'"));
    QVERIFY(lifecycle.degistir(d.header.KAYITNO, ChangeInput{shell::Rights::full(), false}).done());
    InvoiceDocument fourth = *InvoiceRepository(b.db, b.tr).document(kCompany, d.header.KAYITNO);
    // Twelve units would make 1416. The plan row still showing 1298 proves that a settled row is
    // not updated with the invoice.
    fourth.lines[0].MIKTAR = 12;
    QVERIFY(b.save(fourth).saved());
    // One of the two sides is 0 in each data row, so their sum gives the amount without asking
    // which side it is on.
    QCOMPARE(b.rows(QStringLiteral("select borc + alacak from odemeplani")), QStringList{QStringLiteral("1298")});
}

void TestInvoiceFollowUps::cancelledOrDeletedInvoiceTakesItsPlanAndReminder_data()
{
    QTest::addColumn<bool>("cancel");  ///< "Fatura İptali"; else "Sil "
    QTest::newRow("cancelled") << true;
    QTest::newRow("deleted") << false;
}

void TestInvoiceFollowUps::cancelledOrDeletedInvoiceTakesItsPlanAndReminder()
{
    QFETCH(bool, cancel);
    Books b;
    InvoiceDocument d = b.document(kind::kGider);
    FollowUpChoices asked;
    asked.paymentPlan = true;
    asked.reminder = true;
    asked.reminderText = QStringLiteral("ara");
    QVERIFY(b.save(d, asked).saved());
    // Another invoice's plan stays whatever happens to this one.
    InvoiceDocument other = b.document(kind::kSatis);
    other.header.FATURANO = QStringLiteral("A-8");
    QVERIFY(b.save(other, asked).saved());
    // Makes sure both invoices really have a plan row first, otherwise the removal checked below
    // could pass without anything having been removed.
    QCOMPARE(b.rows(QStringLiteral("select count(*) from odemeplani")), QStringList{QStringLiteral("2")});
    InvoiceLifecycle lifecycle(b.db, b.tr, b.context(), settings());
    // Both ways of ending an invoice must clear its follow-ups, so they share the checks and
    // differ in this call alone.
    const LifecycleResult r = cancel ? lifecycle.faturaiptali(d.header.KAYITNO, shell::Rights::full())
                                     : lifecycle.sil(d.header.KAYITNO, shell::Rights::full());
    QVERIFY2(r.done(), qPrintable(r.message()));
    const QString key = QString::number(other.header.KAYITNO);
    // The plan is tied to its invoice through evrakkayitno and the reminder through ozelkod1, so
    // what remains in both tables must carry the other invoice's key.
    QCOMPARE(b.rows(QStringLiteral("select evrakkayitno from odemeplani")), QStringList{key});
    QCOMPARE(b.rows(QStringLiteral("select ozelkod1 from genelhatirlatma")), QStringList{key});
}

void TestInvoiceFollowUps::failedFollowUpLeavesNoRowOfTheSave()
{
    Books b;
    {
        // The definitions run in a transaction of their own. The exception is committed before the
        // trigger that names it is created, and the trigger is committed before the save begins,
        // so that it takes effect there.
        Transaction ddl(b.db);
        ddl.start();
        b.db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION PLAN_KAPALI 'payment plans unavailable'"));
        ddl.commit();
        ddl.start();
        // Makes every insert into the payment plans fail, which brings an error into the middle of
        // a save that is otherwise valid.
        b.db.executeImmediate(ddl, QStringLiteral("CREATE TRIGGER PLAN_ARIZA FOR ODEMEPLANI BEFORE INSERT AS BEGIN "
                                                  "EXCEPTION PLAN_KAPALI; END"));
        ddl.commit();
    }
    InvoiceDocument d = b.document(kind::kSatis);
    FollowUpChoices asked;
    asked.paymentPlan = true;
    asked.reminder = true;
    const SaveOutcome out = b.save(d, asked);
    QVERIFY(!out.saved());
    // The database error reaches the user's message. Either the name of the exception or its text
    // is accepted, so the test does not depend on how the error is worded.
    QVERIFY2(out.message().contains(QStringLiteral("PLAN_KAPALI")) ||
                 out.message().contains(QStringLiteral("payment plans")),
             qPrintable(out.message()));
    QVERIFY(out.followUpTexts.isEmpty());
    // The key is back at 0, so the document in memory still counts as new and does not point to a
    // row that was rolled back.
    QCOMPARE(d.header.KAYITNO, qint64(0));
    // Header, lines, account movement, stock movement and reminder share the fate of the plan: if
    // one follow-up fails, nothing of the save remains.
    for (const char* table : {"fatura", "faturahareketi", "cari_hareket", "stokhareketi", "genelhatirlatma"})
        QCOMPARE(b.rows(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)),
                 QStringList{QStringLiteral("0")});
}

void TestInvoiceFollowUps::workProgrammeCompletesTheEarliestWaitingRowOnly()
{
    Books b;
    // The key is the highest one plus 1, so in an empty table the rows are numbered 1 to 5 in the
    // order of the calls below. The expected results rely on these numbers.
    const auto job = [&](const QString& account, const QDate& start, const QString& result) {
        b.exec(QStringLiteral("insert into isprogrami (kayitno, sirketkodu, carikod, baslamatarihi, sonuc) values "
                              "((select coalesce(max(kayitno), 0) + 1 from isprogrami), :s, :c, :t, :r)"),
               {{QStringLiteral("s"), kCompany},
                {QStringLiteral("c"), account},
                {QStringLiteral("t"), start},
                {QStringLiteral("r"), result}});
    };
    job(QStringLiteral("C1"), QDate(2026, 3, 5), QStringLiteral("BEKLIYOR"));
    job(QStringLiteral("C1"), QDate(2026, 3, 1), QStringLiteral("BEKLIYOR"));
    job(QStringLiteral("C1"), QDate(2026, 2, 1), QStringLiteral("TAMAMLANDI"));
    job(QStringLiteral("C1"), QDate(2026, 3, 20), QStringLiteral("BEKLIYOR"));  // not started yet
    job(QStringLiteral("C2"), QDate(2026, 2, 20), QStringLiteral("BEKLIYOR"));  // another account's
    InvoiceFollowUps followUps(b.db, b.tr, b.context());
    // Row 2 is chosen: it started on 1 March, before row 1. Row 3 is older but already done, row 4
    // starts after the session's day, and row 5 belongs to another account.
    QCOMPARE(followUps.firstWaitingJob(QStringLiteral("C1")), std::optional<qint64>(2));
    // An account without waiting rows gives an empty result rather than a key of 0.
    QCOMPARE(followUps.firstWaitingJob(QStringLiteral("C9")), std::nullopt);

    InvoiceDocument d = b.document(kind::kSatis);
    FollowUpChoices asked;
    // The key found is passed on with the save, which marks that one row as done and enters the
    // invoice's number, its date and "E".
    asked.completedJob = followUps.firstWaitingJob(QStringLiteral("C1"));
    const SaveOutcome out = b.save(d, asked);
    QVERIFY2(out.saved(), qPrintable(out.message()));
    QCOMPARE(
        b.rows(QStringLiteral("select kayitno, baslamatarihi, sonuc, faturano, faturatarihi, faturakesildimi "
                              "from isprogrami order by kayitno")),
        (QStringList{QStringLiteral("1|05.03.2026|BEKLIYOR|-|-|-"),
                     QStringLiteral("2|01.03.2026|TAMAMLANDI|A-7|14.03.2026|E"),
                     QStringLiteral("3|01.02.2026|TAMAMLANDI|-|-|-"), QStringLiteral("4|20.03.2026|BEKLIYOR|-|-|-"),
                     QStringLiteral("5|20.02.2026|BEKLIYOR|-|-|-")}));
}

void TestInvoiceFollowUps::waitingTasksWarnedOnOpening()
{
    Books b;
    // The parameter warn decides whether the task is announced at all, and staff is compared with
    // the title of the user who is logged in.
    const auto task = [&](const QString& staff, const QDate& start, const QString& module, const QString& warn,
                          const QString& job) {
        b.exec(QStringLiteral("insert into isprogrami (kayitno, sirketkodu, cariunvan, baslamatarihi, sonuc, "
                              "personelkodu, personelsonuc1, moduladi, moduluyarisi, gorevverenadi, "
                              "verilengunsayisi, isturu, aciklama, sikayet) values ((select coalesce(max(kayitno), "
                              "0) + 1 from isprogrami), :s, 'Müşteri A.Ş.', :t, 'BEKLIYOR', :p, 'BEKLIYOR', :m, :u, "
                              "'Veli', 3, :j, 'Açıklama', 'Sorun')"),
               {{QStringLiteral("s"), kCompany},
                {QStringLiteral("t"), start},
                {QStringLiteral("p"), staff},
                {QStringLiteral("m"), module},
                {QStringLiteral("u"), warn},
                {QStringLiteral("j"), job}});
    };
    // Entered ahead of the task that starts earlier, so the expected order of the warnings can
    // come from the start date and not from the order of entry.
    task(QStringLiteral("SATIS"), QDate(2026, 3, 10), QStringLiteral("FATURA"), QStringLiteral("E"),
         QStringLiteral("İkinci"));
    // The module name may also be the longer one for a sales invoice; such a task is announced
    // just like one with "FATURA".
    task(QStringLiteral("SATIS"), QDate(2026, 3, 2), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("E"),
         QStringLiteral("Birinci"));
    // This task and the three after it each miss one condition: another module, warning switched
    // off, a start after the session's day, another member of staff.
    task(QStringLiteral("SATIS"), QDate(2026, 3, 3), QStringLiteral("SİPARİŞ"), QStringLiteral("E"),
         QStringLiteral("sipariş"));
    task(QStringLiteral("SATIS"), QDate(2026, 3, 4), QStringLiteral("FATURA"), QStringLiteral("H"),
         QStringLiteral("uyarısız"));
    task(QStringLiteral("SATIS"), QDate(2026, 3, 30), QStringLiteral("FATURA"), QStringLiteral("E"),
         QStringLiteral("sonra"));
    task(QStringLiteral("MUHASEBE"), QDate(2026, 3, 1), QStringLiteral("FATURA"), QStringLiteral("E"),
         QStringLiteral("başkası"));

    // The window's opening under parameter 87, for the user titled "SATIS".
    const auto opened = [&](const QString& parameter87, const QString& title) {
        b.messages.shown.clear();
        shell::LoginContext login = Books::login();
        login.unvan = title;
        InvoiceWindowController ctl(b.db, b.messages, login, kDay);
        ctl.setParameters(test::invoiceParameters({QStringLiteral("87=") + parameter87}));
        ctl.isprogramionuyarisi();
        return b.messages.shown;
    };
    const QStringList shown = opened(QStringLiteral("E"), QStringLiteral("SATIS"));
    QCOMPARE(shown.size(), 2);
    // The whole text is compared with the one built from the same fields. The two checks on parts
    // of this text below also pin the date format and the line with the number of days.
    QCOMPARE(shown.at(0), InvoiceFollowUps::taskWarning({QStringLiteral("Müşteri A.Ş."), QDate(2026, 3, 2),
                                                         QStringLiteral("Veli"), 3, QStringLiteral("Birinci"),
                                                         QStringLiteral("Açıklama"), QStringLiteral("Sorun")}));
    QVERIFY(shown.at(1).contains(QStringLiteral("İŞ TANIMI = İkinci")));
    QVERIFY(shown.at(0).contains(QStringLiteral("TARIH = 02.03.2026")));
    QVERIFY(shown.at(0).contains(QStringLiteral("GÖREVİ SÜRESİ = 3 GÜN")));
    // With parameter 87 off nothing is shown, even for a user with waiting tasks.
    QVERIFY(opened(QStringLiteral("H"), QStringLiteral("SATIS")).isEmpty());
    // A user without a title gets no warnings, so an empty title does not match every task.
    QVERIFY(opened(QStringLiteral("E"), QString()).isEmpty());
}

}  // namespace tst_invoicefollowups

// Supplies the program's entry point for this test class. Because the Q_OBJECT class is defined in
// this .cpp and not in a header, the moc output has to be included at the end, after the class is
// known.
NORELSA_TEST_MAIN(tst_invoicefollowups, TestInvoiceFollowUps)

#include "tst_invoicefollowups.moc"
