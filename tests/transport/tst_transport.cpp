// The transport jobs' transfer as the program runs it: the main menu's
// "Fatura", a new invoice, its "Nakliye Aktarma", the listing, "AKTAR",
// and the invoice's save, which alone marks the jobs, notes their plates
// and removes their sender debits, in its one unit of work.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "invoiceparameters.h"
#include "invoicepicker.h"
#include "invoicewindows.h"
#include "jobamounts.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_nakliyeaktarma.h"
#include "transaction.h"
#include "transportwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_transport {

using namespace nor;
using nor::invoicing::Tfrm_fatura;
using nor::test::TestDatabase;
using nor::transport::Tfrm_nakliyeaktarma;

namespace {

// Every row the tests seed is written under this company, and balanceGap filters on it, so cards
// and account rows meet only when both carry it.
const QString& kCompany = test::kTestCompany;

/// A job as a test writes it: its own columns over the common ones.
struct Job {
    // Doubles as the account that gets the job's "NAK" debit; it is seeded as a card under the
    // same code, so a new value here needs an account too.
    const char* sender;
    const char* plate;
    const char* waybill;
    double tons;
    // Has to equal tons × 50, because the constructor gives each job the unit price 50: 10 → 500,
    // 12 → 600, 8 → 400, 5 → 250, 7 → 350. The international case prints this total as its price,
    // the domestic case computes it from the quantity.
    double total;
    // "H" leaves the job open for transfer and "E" marks it as invoiced before. Only the fourth
    // job overrides the default, so the transfer window's "H" filter has something of C1's to
    // leave out.
    const char* invoiced = "H";
};

/// Three jobs of C1 for one receiver, material, unloading address and unit
/// price (the third with a plate wider than the line's brand column), one
/// of C1 invoiced before, one of C2. Each job's sender has its "NAK" debit,
/// and the first job's driver his credit.
const Job kJobs[] = {
    {"C1", "34 ABC 01", "W1", 10, 500},
    {"C1", "34 ABC 02", "W2", 12, 600},
    {"C1", "34 DEF 03 / DORSE 34 XYZ 99 UZUN PL", "W3", 8, 400},
    {"C1", "34 OLD 04", "W4", 5, 250, "E"},
    {"C2", "06 ZZZ 05", "W5", 7, 350},
};

// One complete run of the program over seeded data. The member order matters: db and tr refer into
// t, session needs db and folder, and opener needs session and messages, so each member is built
// after those it uses and destroyed before them.
struct Program {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    shell::ModuleOpener opener{session, messages};
    stock::OpenDocuments documents;
    // Keys in the order of kJobs, so jobs[2] is the job with the wide plate and jobs[4] is C2's.
    QList<qint64> jobs;

    // Registers the windows, grants the rights, then seeds accounts, an old invoice and the jobs.
    // A failing QVERIFY in here returns from the constructor only: the test then goes on with a
    // partly seeded Program, so the first reported failure is the one to read.
    Program()
    {
        invoicing::registerInvoiceWindows(opener, documents);
        transport::registerTransportWindows(opener);
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari")})
            test::grantRights(db, module, shell::Rights::full());
        QVERIFY(test::seedInvoiceParameters(db, messages));
        // Drops what seeding recorded, so that the messages read later come from the windows under
        // test.
        messages.shown.clear();
        // C1 and C2 are the senders and C3 is the driver. Codes are plain ASCII, while the titles
        // hold Turkish letters and therefore go through fromUtf8.
        for (const auto& [code, title] :
             {std::pair{"C1", "Müşteri A.Ş."}, std::pair{"C2", "Diğer Ltd."}, std::pair{"C3", "Şoför Ali"}})
            test::addAccount(db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, test::noBalance()});
        // The company has an invoice of C2 already (the window's command needs a list).
        test::insertRow(db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("FATURANO"), QStringLiteral("ESKI-1")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                         {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                         {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                         {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))},
                         {QStringLiteral("KILIT"), QStringLiteral("E")}});
        // C2's card shows the debit of its job.
        Query::exec(db, tr,
                    QStringLiteral("update firmalar set borc = 350, bakiye = 350, durum = 'B' where carikod = 'C2'"));
        tr.commitWrites();
        int n = 0;
        // The running number n starts at 1 and makes the jobs tell apart: the second gets P-2, I2,
        // S2 and 2 December 2026. P-1 later shows up as the invoice's OZELKOD, so the first job
        // has to stay first.
        for (const Job& j : kJobs) {
            ++n;
            const qint64 key = test::insertRow(
                db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                {{QStringLiteral("SIRKETKODU"), kCompany},
                 {QStringLiteral("MSUTERICARIKOD"), QString::fromLatin1(j.sender)},
                 {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Gönderen %1").arg(QString::fromLatin1(j.sender))},
                 {QStringLiteral("ALICICARIUNVAN"), QStringLiteral("Alıcı Ltd")},
                 {QStringLiteral("SOFORCARIKOD"), QStringLiteral("C3")},
                 {QStringLiteral("MALINKODU"), QStringLiteral("KUM")},
                 {QStringLiteral("MALINCINSI"), QStringLiteral("Kum")},
                 {QStringLiteral("STOKADI"), QStringLiteral("Dere Kumu Yıkanmış Elenmiş")},
                 {QStringLiteral("TESLIMADRESI"), QStringLiteral("Şantiye 1")},
                 {QStringLiteral("PLAKASI"), QString::fromLatin1(j.plate)},
                 {QStringLiteral("IRSALIYENO"), QString::fromLatin1(j.waybill)},
                 {QStringLiteral("POZISYONNO"), QStringLiteral("P-%1").arg(n)},
                 {QStringLiteral("ISNO"), QStringLiteral("I%1").arg(n)},
                 {QStringLiteral("SEFERNO"), QStringLiteral("S%1").arg(n)},
                 {QStringLiteral("ARACCINSI"), QStringLiteral("TIR")},
                 {QStringLiteral("GUZARGAH"), QStringLiteral("Gebze-Tuzla")},
                 {QStringLiteral("YUKLEMESEHIR"), QStringLiteral("KOCAELİ")},
                 {QStringLiteral("BOSALTMASEHIR"), QStringLiteral("İSTANBUL")},
                 {QStringLiteral("NAKLIYEMMIKTARI"), j.tons},
                 {QStringLiteral("NAKLIYEMIKTARBIRIMI"), QStringLiteral("TON")},
                 {QStringLiteral("NAKLIYEBIRIMFIYATI"), 50.0},
                 {QStringLiteral("MUSTERINAKLIYETUTARI"), j.total},
                 {QStringLiteral("SOFORBIRIMFIYAT"), 30.0},
                 {QStringLiteral("SOFORNAKLIYETUTARI"), j.tons * 30.0},
                 {QStringLiteral("KDVORANI"), 20.0},
                 {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                 {QStringLiteral("FKESILDIMI"), QString::fromLatin1(j.invoiced)},
                 {QStringLiteral("SONUC"), QStringLiteral("BEKLEMEDE")},
                 {QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2026, 12, n), QTime(0, 0))}});
            jobs << key;
            // The already invoiced fourth job gets its debit too. In key order the rows become C1
            // 500, C3 credit 300, C1 600, C1 400, C1 250, C2 350, and the expected lists of the
            // tests are this sequence with rows taken out.
            addJobRow(key, QString::fromLatin1(j.sender), j.total, 0.0);
            // The driver's credit hangs on the same job key and the same "NAK" kind as the
            // sender's debit: 10 t × 30 = 300. A removal that went by job key alone would take it
            // as well, and the tests would notice.
            if (n == 1) addJobRow(key, QStringLiteral("C3"), 0.0, j.tons * 30.0);
        }
    }

    // Writes one account row tied to its job through EVRAKCINSI "NAK" and the job's key in
    // EVRAKKAYITNO. Exactly one of debit and credit is non-zero in the calls made here.
    void addJobRow(qint64 job, const QString& account, double debit, double credit)
    {
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), account},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                         {QStringLiteral("EVRAKCINSI"), QStringLiteral("NAK")},
                         {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(job)},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), credit},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    }

    /// Each job as "FKESILDIMI/SONUC/FATURANO".
    QStringList jobStates()
    {
        // A job not yet transferred reads "H/BEKLEMEDE/", since a null invoice number becomes an
        // empty string. Ordering by key keeps the positions the same as in kJobs, which lets tests
        // compare by index.
        QStringList out;
        Query q(db, tr);
        q.prepare(QStringLiteral("select fkesildimi, sonuc, faturano from nakliye order by kayitno"));
        q.execute();
        while (q.next())
            out << QStringLiteral("%1/%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    /// The jobs' "NAK" rows, as "account:debit-credit" in key order.
    QStringList jobRows()
    {
        // Reads the "NAK" rows of all accounts, so a debit removed from the wrong account shows up
        // as well as one left behind. Rows of other kinds, such as the invoice's own, are filtered
        // out. Whole amounts print without decimals: "C1:500-0".
        QStringList out;
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select carikod, borc, alacak from cari_hareket where evrakcinsi = 'NAK' order by "
                           "kayitno"));
        q.execute();
        while (q.next())
            out << QStringLiteral("%1:%2-%3")
                       .arg(q.value(0).toString())
                       .arg(q.value(1).toDouble())
                       .arg(q.value(2).toDouble());
        return out;
    }

    /// The invoice's "NAKLİYE" note rows as "plates|waybills".
    QStringList notes()
    {
        // Not limited to one invoice: the list is compared as a whole, so a second note written by
        // mistake would fail the comparison, and an empty list proves that none was stored.
        QStringList out;
        Query q(db, tr);
        q.prepare(QStringLiteral("select aciklama1, aciklama2 from aciklamalar where kullanici = 'NAKLİYE'"));
        q.execute();
        while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }

    /// A card's cached balance less the sum of its rows (0 when they agree).
    double balanceGap(const QString& account)
    {
        // A positive result means the card holds more than its rows add up to. Both coalesce calls
        // turn "nothing found" into 0, so an account without a card and without rows gives 0 too;
        // a test must use an account that exists for the result to mean anything.
        return Query::scalar(db, tr,
                             QStringLiteral("select coalesce(max(f.bakiye), 0) - (select coalesce(sum(borc - alacak), "
                                            "0) from cari_hareket c where c.carikod = :c and c.sirketkodu = :s) from "
                                            "firmalar f where f.carikod = :c and f.sirketkodu = :s"),
                             {{QStringLiteral("c"), account}, {QStringLiteral("s"), kCompany}})
            .toDouble();
    }

    /// Opens the main menu's "Fatura" and runs `drive` on the invoice window
    /// once it is in front; the account picker a new invoice opens is closed.
    void road(const std::function<void(Tfrm_fatura&)>& drive)
    {
        // The picker is modal and would block whatever the drive does next, so this timer keeps
        // running during the whole drive and rejects a picker within about 10 ms of its coming to
        // the front. Without it btn_yeniClick would wait for a user.
        QTimer pickers;
        pickers.setInterval(10);
        QObject::connect(&pickers, &QTimer::timeout, [] {
            if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(QApplication::activeModalWidget()))
                picker->reject();
        });
        pickers.start();
        bool driven = false;
        QTimer start;
        start.setInterval(20);
        // Polls because opener.open() below does not return while the window is up. As long as
        // another modal window is in front the cast yields null and the next tick tries again.
        QObject::connect(&start, &QTimer::timeout, [&] {
            auto* w = qobject_cast<Tfrm_fatura*>(QApplication::activeModalWidget());
            if (!w || driven) return;
            // Set, and the timer stopped, before the drive: the drive runs nested event loops for
            // its own windows, and a further tick there would start it a second time.
            driven = true;
            start.stop();
            // A failing QVERIFY or QCOMPARE inside the drive returns from that lambda only.
            // Control comes back here, and the window is still closed, so a failed test does not
            // hang in the modal loop.
            drive(*w);
            // Two negative answers are laid ready for questions asked while closing, replacing any
            // the drive left over.
            messages.answers = {false, false};
            w->close();
            // A window that refused to close is hidden instead, so that it does not stay in front
            // as a modal window.
            if (w->isVisible()) w->hide();
        });
        start.start();
        // The timers have to be running before this call, because it blocks until the window is
        // gone. For the same reason driven can be checked right after it: false means the invoice
        // window never came to the front.
        QCOMPARE(opener.open(QStringLiteral("Fatura")), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(driven);
    }
};

/// Types `text` into a box and leaves it with Enter.
void fill(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes the typed text replace the old content instead of being
    // added to it. The key events and the final Enter take the path a user's input takes, which
    // setText alone would not.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

/// "Nakliye Aktarma" from the invoice window's menu; `drive` runs on the
/// transfer window, which is closed afterwards. False when it did not open.
bool transferWindow(Tfrm_fatura& w, const std::function<void(Tfrm_nakliyeaktarma&)>& drive)
{
    // The command is looked up by its object name. A missing or disabled action returns false at
    // once, before a timer is started for a window that will not come.
    QAction* command = w.action(QStringLiteral("NakliyeAktarma1"));
    if (!command || !command->isEnabled()) return false;
    bool shown = false;
    QTimer front;
    front.setInterval(10);
    // The same pattern as in Program::road: trigger() blocks while the transfer window is modal,
    // so the drive has to run from a timer that was started beforehand.
    QObject::connect(&front, &QTimer::timeout, [&] {
        auto* t = qobject_cast<Tfrm_nakliyeaktarma*>(QApplication::activeModalWidget());
        if (!t || shown) return;
        // Set before the wait for activation, since that wait processes events and a second tick
        // would otherwise drive the window twice.
        shown = true;
        front.stop();
        t->activateWindow();
        // Shortcuts reach only the active window, and a drive may press F7 or F5, so it starts
        // once activation is confirmed.
        QVERIFY(QTest::qWaitForWindowActive(t));
        drive(*t);
        t->close();
    });
    front.start();
    command->trigger();
    // Reliable here because trigger() has returned, so the window has either been driven and
    // closed or never appeared.
    return shown;
}

/// A new invoice for C1 whose transfer window is driven by `drive`.
void newInvoiceWithJobs(Tfrm_fatura& w, const std::function<void(Tfrm_nakliyeaktarma&)>& drive)
{
    // Works only inside Program::road, whose timer closes the account picker that this click
    // opens. The account is then typed by hand, and the transfer window later takes it over as its
    // sender range.
    QVERIFY(w.btn_yeniClick());
    fill(w.edt_carikod, QStringLiteral("C1"));
    QVERIFY(w.controller().isOpenForEntry());
    // Also fails when the menu command is disabled, so a drive that never ran cannot pass
    // unnoticed.
    QVERIFY(transferWindow(w, drive));
}

/// The stored lines of the invoice as
/// "code|name|group|brand|quantity|unit|price|vat|currency|special|barcode".
QStringList storedLines(Program& p, qint64 invoice)
{
    // The cells follow the select's order. A twelfth one, toplamtutar, comes after the barcode:
    // the line's total with VAT, as in 10 × 50 at 20 % = 600. Null columns give empty cells, so
    // the number of separators stays the same.
    QStringList out;
    Query q(p.db, p.tr);
    q.prepare(QStringLiteral(
        "select stokkodu, stokadi, grupkodu, marka, miktar, birim, tutar, kdvorani, parabirimi, "
        "ozelalan, barkodkodu, toplamtutar from faturahareketi where faturakayitno = :k order by kayitno"));
    q.bind(QStringLiteral("k"), static_cast<double>(invoice));
    q.execute();
    while (q.next()) {
        QStringList cells;
        // The bound 12 has to match the number of selected columns. The expected texts and the
        // removeAt positions in the retyping test depend on this layout as well.
        for (int i = 0; i < 12; ++i) cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// Each test that opens windows builds its own Program, so no case sees jobs marked by another. The
// jobAmounts cases need no database, as they compute on a record in memory.
class TestTransport : public QObject {
    Q_OBJECT
private slots:
    void transferThroughTheInvoiceWindow_data();
    void transferThroughTheInvoiceWindow();
    void jobsChangeOnlyWithTheSave_data();
    void jobsChangeOnlyWithTheSave();
    void senderDebitGoesByTheJobsOwnKeyNotTheFilterText();
    void groupedTransferKeepsEachUnitAndVatRateApart();
    void aTransferredLineWithoutGoodsCodeTakesTheJobsStockCodeAndKeepsItsFiguresWhenRetyped_data();
    void aTransferredLineWithoutGoodsCodeTakesTheJobsStockCodeAndKeepsItsFiguresWhenRetyped();
    void jobAmounts_data();
    void jobAmounts();
};

void TestTransport::transferThroughTheInvoiceWindow_data()
{
    // The two ticks pick the shape of the lines, while the note is the same in all three rows: it
    // lists each job's full plate and waybill however the lines were formed, so the wide plate is
    // cut in the line but whole in the note.
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("international");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("note");
    // Quantities times unit price make the totals (10 t × 50 = 500 with VAT 600); texts are cut to
    // their columns (the plate to the brand's 20, the route to the special field's 10).
    QTest::newRow("one line per job")
        << false << false
        << QStringList{"KUM|Kum|Dere Kumu Yıkanmış E|34 ABC 01|10|TON|50|20|TL|Gebze-Tuzl|P-1|600",
                       "KUM|Kum|Dere Kumu Yıkanmış E|34 ABC 02|12|TON|50|20|TL|Gebze-Tuzl|P-2|720",
                       "KUM|Kum|Dere Kumu Yıkanmış E|34 DEF 03 / DORSE 34|8|TON|50|20|TL|Gebze-Tuzl|P-3|480"}
        << QStringLiteral("34 ABC 01,34 ABC 02,34 DEF 03 / DORSE 34 XYZ 99 UZUN PL|W1,W2,W3");
    // A group's line keeps its jobs' unit, VAT rate and currency: 30 TON × 50 with 20 % VAT.
    QTest::newRow("one line per group") << true << false
                                        << QStringList{"KUM|Kum|NAKLİYE||30|TON|50|20|TL|Alıcı Ltd-||1800"}
                                        << QStringLiteral(
                                               "34 ABC 01,34 ABC 02,34 DEF 03 / DORSE 34 XYZ 99 UZUN PL|W1,W2,W3");
    // Here the quantity is 1 and the price is the job's total, so 12 t × 50 becomes 1 × 600, or
    // 720 with 20 % VAT. Name and group swap against the domestic line: the stock name is the
    // line's name, "Kum" its group. The special field is loading and unloading city, cut to ten
    // characters: "KOCAELİ-İS".
    QTest::newRow("international: 1 at the job's total")
        << false << true
        << QStringList{"KUM|Dere Kumu Yıkanmış Elenmiş|Kum|34 ABC 01|1|TON|500|20|TL|KOCAELİ-İS|P-1|600",
                       "KUM|Dere Kumu Yıkanmış Elenmiş|Kum|34 ABC 02|1|TON|600|20|TL|KOCAELİ-İS|P-2|720",
                       "KUM|Dere Kumu Yıkanmış Elenmiş|Kum|34 DEF 03 / DORSE 34|1|TON|400|20|TL|KOCAELİ-İS|P-3|480"}
        << QStringLiteral("34 ABC 01,34 ABC 02,34 DEF 03 / DORSE 34 XYZ 99 UZUN PL|W1,W2,W3");
}

void TestTransport::transferThroughTheInvoiceWindow()
{
    QFETCH(bool, grouped);
    QFETCH(bool, international);
    QFETCH(QStringList, lines);
    QFETCH(QString, note);
    Program p;
    // Snapshots taken before any window opens; they are compared again between the transfer and
    // the save to show that the transfer alone leaves the database as it was.
    const QStringList jobsBefore = p.jobStates();
    const QStringList rowsBefore = p.jobRows();
    p.road([&](Tfrm_fatura& w) {
        newInvoiceWithJobs(w, [&](Tfrm_nakliyeaktarma& t) {
            // The invoice's account in the sender range, only the jobs not invoiced.
            QCOMPARE(t.edits.value(QStringLiteral("edt_carikod1"))->text(), QStringLiteral("C1"));
            QCOMPARE(t.edits.value(QStringLiteral("edt_carikod2"))->text(), QStringLiteral("C1"));
            QCOMPARE(t.combos.value(QStringLiteral("edt_fkesildimi"))->currentText(), QStringLiteral("H"));
            QTest::keyClick(&t, Qt::Key_F7);
            // Three of the five jobs: the fourth is marked "E" and the fifth belongs to C2,
            // outside the range C1 to C1.
            QCOMPARE(t.lbl_kayit->text(), QStringLiteral("3"));
            // The three jobs agree in everything they are grouped by, so they form one group with
            // 10 + 12 + 8 = 30 t.
            QCOMPARE(t.grd_grup->dataset()->rowCount(), 1);
            QCOMPARE(t.grd_grup->dataset()->asDouble(QStringLiteral("TOPLAMTONAJ")), 30.0);
            // Both ticks are set after listing and before F5, so the same list serves all three
            // cases and only the transfer reads them.
            t.ticks.value(QStringLiteral("chk_grupla"))->setChecked(grouped);
            t.ticks.value(QStringLiteral("chk_uluslararasi"))->setChecked(international);
            QTest::keyClick(&t, Qt::Key_F5);
            QCOMPARE(p.messages.last(), QStringLiteral("Bu İşleme Devam Etmek İstiyor musunuz ? "));
            // A second "AKTAR" before the save takes no job twice.
            QCOMPARE(t.AktarClick(), 0);
        });
        // Three lines, or one when grouped. They exist in the invoice being entered only, as the
        // unchanged job states below show.
        QCOMPARE(w.controller().invoice().lines.size(), lines.size());
        // The header takes the position number of the first job, also when the three jobs share a
        // line.
        QCOMPARE(w.controller().header().OZELKOD, QStringLiteral("P-1"));
        // Nothing of the jobs changes before the save.
        QCOMPARE(p.jobStates(), jobsBefore);
        QCOMPARE(p.jobRows(), rowsBefore);
        QVERIFY(w.btn_kaydetClick());
        // Key and number are read after the save, so they are the values the stored rows and the
        // marked jobs must carry.
        const qint64 invoice = w.controller().header().KAYITNO;
        const QString number = w.controller().header().FATURANO;
        QCOMPARE(storedLines(p, invoice), lines);
        const QString marked = QStringLiteral("E/TAMAMLANDI/") + number;
        // The fourth job keeps the state it was seeded with, and C2's job is still open: only the
        // transferred jobs get the invoice's number.
        QCOMPARE(p.jobStates(), (QStringList{marked, marked, marked, jobsBefore[3], jobsBefore[4]}));
        // The three senders' debits went; C2's job and the driver's credit stay.
        QCOMPARE(p.jobRows(),
                 (QStringList{QStringLiteral("C3:0-300"), QStringLiteral("C1:250-0"), QStringLiteral("C2:350-0")}));
        QCOMPARE(p.notes(), QStringList{note});
        // The save takes 500, 600 and 400 off C1's rows and adds the invoice's own row. The gap is
        // 0 only if the card's cached balance was brought in line after both changes.
        QCOMPARE(p.balanceGap(QStringLiteral("C1")), 0.0);

        // Saved, the invoice is locked: "AKTAR" writes nothing, and the jobs invoiced list no more.
        QVERIFY(transferWindow(w, [&](Tfrm_nakliyeaktarma& t) {
            QVERIFY(t.Listele1Click());
            // The filter still asks for jobs marked "H", and after the save C1 has none left.
            QCOMPARE(t.lbl_kayit->text(), QStringLiteral("0"));
            QCOMPARE(t.grd_grup->dataset()->rowCount(), 0);
            QCOMPARE(t.AktarClick(), 0);
        }));
        QCOMPARE(storedLines(p, invoice), lines);
    });
}

void TestTransport::jobsChangeOnlyWithTheSave_data()
{
    // Both ways of ending an entry without a stored invoice must leave the same database behind,
    // so the rows share their closing checks and differ only in how the entry ends.
    QTest::addColumn<bool>("failingSave");
    QTest::newRow("the save fails") << true;
    QTest::newRow("the entry is cancelled") << false;
}

void TestTransport::jobsChangeOnlyWithTheSave()
{
    QFETCH(bool, failingSave);
    Program p;
    const QStringList jobsBefore = p.jobStates();
    const QStringList rowsBefore = p.jobRows();
    p.road([&](Tfrm_fatura& w) {
        newInvoiceWithJobs(w, [&](Tfrm_nakliyeaktarma& t) {
            QVERIFY(t.Listele1Click());
            // The return value is the number of lines made, here one for each of the three jobs.
            QCOMPARE(t.AktarClick(), 3);
        });
        if (failingSave) {
            // The invoice's own account row is refused, after the jobs were marked in its unit of work.
            p.db.executeImmediate(p.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
            // Committed on its own because the trigger below refers to the exception, which has to
            // exist by then.
            p.tr.commitWrites();
            // Created after the transfer, so the save is the step that meets it. It refuses each
            // insert into CARI_HAREKET while leaving updates and deletes alone; a job marked
            // earlier in the same unit of work therefore returns to "H" only through a rollback.
            p.db.executeImmediate(p.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR CARI_HAREKET BEFORE INSERT AS "
                                                       "BEGIN EXCEPTION NOR_TEST_HATA; END"));
            p.tr.commitWrites();
            QVERIFY(!w.btn_kaydetClick());
        } else {
            QVERIFY(w.IslemiIptal1Click());
        }
    });
    // Checked after road() has closed the window, so closing is covered too: it must not write the
    // jobs either.
    QCOMPARE(p.jobStates(), jobsBefore);
    QCOMPARE(p.jobRows(), rowsBefore);
    QVERIFY(p.notes().isEmpty());
    // The seeded invoice ESKI-1 has a header but no lines, so a count of 0 means that no line of
    // the abandoned invoice was stored.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from faturahareketi")).toInt(), 0);
}

void TestTransport::senderDebitGoesByTheJobsOwnKeyNotTheFilterText()
{
    // The sender range emptied, C2's job alone by its number: its own sender's
    // debit goes (the filter text named no account), and C2's card follows.
    Program p;
    // A job of C2 on an invoice for C1: the account of the invoice and the account of the debit
    // differ, which shows which of the two the removal goes by.
    const qint64 c2Job = p.jobs[4];
    p.road([&](Tfrm_fatura& w) {
        newInvoiceWithJobs(w, [&](Tfrm_nakliyeaktarma& t) {
            // The window opens with C1 in both boxes. Left there, the range would exclude C2's job
            // and the list would be empty.
            for (const char* box : {"edt_carikod1", "edt_carikod2"}) t.edits.value(QString::fromLatin1(box))->clear();
            for (const char* box : {"edt_kayitno1", "edt_kayitno2"})
                t.edits.value(QString::fromLatin1(box))->setText(QString::number(c2Job));
            QVERIFY(t.Listele1Click());
            QCOMPARE(t.lbl_kayit->text(), QStringLiteral("1"));
            QCOMPARE(t.AktarClick(), 1);
        });
        QVERIFY(w.btn_kaydetClick());
    });
    // All of C1's debits stay, although C1 is the invoice's account; the one row gone is C2's 350.
    QCOMPARE(p.jobRows(),
             (QStringList{QStringLiteral("C1:500-0"), QStringLiteral("C3:0-300"), QStringLiteral("C1:600-0"),
                          QStringLiteral("C1:400-0"), QStringLiteral("C1:250-0")}));
    // The card was seeded with the balance 350 to match its debit. If the row went but the card
    // were not refreshed, the gap would be 350 - 0 = 350.
    QCOMPARE(p.balanceGap(QStringLiteral("C2")), 0.0);
    // The first 13 characters are the mark and the status with its slash; the invoice number after
    // them is not compared.
    QCOMPARE(p.jobStates().at(4).left(13), QStringLiteral("E/TAMAMLANDI/"));
}

void TestTransport::groupedTransferKeepsEachUnitAndVatRateApart()
{
    // The third job counted in KG at 10 %: it makes a line of its own, and the
    // other two add up under their TON and 20 %.
    Program p;
    // Only unit and VAT rate change. Goods, receiver, address and price stay equal to the other
    // jobs', so a second group can come only from these two columns.
    Query::exec(p.db, p.tr,
                QStringLiteral("update nakliye set nakliyemiktarbirimi = 'KG', kdvorani = 10 where kayitno = :k"),
                {{QStringLiteral("k"), p.jobs[2]}});
    p.tr.commitWrites();
    p.road([&](Tfrm_fatura& w) {
        newInvoiceWithJobs(w, [&](Tfrm_nakliyeaktarma& t) {
            QVERIFY(t.Listele1Click());
            QCOMPARE(t.grd_grup->dataset()->rowCount(), 2);
            t.ticks.value(QStringLiteral("chk_grupla"))->setChecked(true);
            // The return value counts lines, not jobs: three jobs were taken, in two lines.
            QCOMPARE(t.AktarClick(), 2);
        });
        QVERIFY(w.btn_kaydetClick());
        // 8 × 50 = 400 with 10 % gives 440, and (10 + 12) × 50 = 1100 with 20 % gives 1320. Adding
        // all three under one unit and rate would give 30 × 50 = 1500 and a wrong VAT.
        QCOMPARE(storedLines(p, w.controller().header().KAYITNO),
                 (QStringList{"KUM|Kum|NAKLİYE||8|KG|50|10|TL|Alıcı Ltd-||440",
                              "KUM|Kum|NAKLİYE||22|TON|50|20|TL|Alıcı Ltd-||1320"}));
    });
}

void TestTransport::aTransferredLineWithoutGoodsCodeTakesTheJobsStockCodeAndKeepsItsFiguresWhenRetyped_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("lines");
    // Nine cells per line, without brand, special field and barcode. Only the first line is
    // retyped, so in the second row one line reads N02 with the card's name while the others keep
    // N01 and the name "Kum".
    QTest::newRow("one line per group") << true << QStringList{"N02|Nakliye Hizmeti|NAKLİYE|30|TON|50|20|TL|1800"};
    QTest::newRow("one line per job") << false
                                      << QStringList{"N02|Nakliye Hizmeti|Nakliye Bedeli|10|TON|50|20|TL|600",
                                                     "N01|Kum|Nakliye Bedeli|12|TON|50|20|TL|720",
                                                     "N01|Kum|Nakliye Bedeli|8|TON|50|20|TL|480"};
}

void TestTransport::aTransferredLineWithoutGoodsCodeTakesTheJobsStockCodeAndKeepsItsFiguresWhenRetyped()
{
    // Jobs whose goods were typed by name: no goods code, the invoice stock code N01.
    QFETCH(bool, grouped);
    QFETCH(QStringList, lines);
    Program p;
    test::addStock(p.db, {QStringLiteral("N01"), QStringLiteral("Nakliye Bedeli")});
    test::addStock(p.db, {QStringLiteral("N02"), QStringLiteral("Nakliye Hizmeti")});
    // Without a where clause, so the listed jobs all share the null goods code and still fall into
    // one group.
    Query::exec(p.db, p.tr,
                QStringLiteral("update nakliye set malinkodu = null, stokkodu = 'N01', stokadi = 'Nakliye Bedeli'"));
    p.tr.commitWrites();
    p.road([&](Tfrm_fatura& w) {
        newInvoiceWithJobs(w, [&](Tfrm_nakliyeaktarma& t) {
            QVERIFY(t.Listele1Click());
            // The group shows the stock code in the goods code column when the job has none; the
            // transferred lines take their code from the same fallback, as the check on the first
            // line shows.
            QCOMPARE(t.grd_grup->dataset()->asString(QStringLiteral("MALINKODU")), QStringLiteral("N01"));
            t.ticks.value(QStringLiteral("chk_grupla"))->setChecked(grouped);
            QVERIFY(t.AktarClick() > 0);
        });
        QCOMPARE(w.controller().invoice().lines.first().STOKKODU, QStringLiteral("N01"));
        // Another code typed into the first line: the card's code and name, the jobs' quantity and price.
        w.cxGrid1->item(0, Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("N02"));
        // Setting the cell's text has already updated the invoice in memory, so the save below
        // stores the new code. The stored figures then show that the lookup of N02 did not reset
        // quantity, price or total.
        QCOMPARE(w.controller().invoice().lines.first().STOKKODU, QStringLiteral("N02"));
        QVERIFY(w.btn_kaydetClick());
        QStringList stored;
        for (const QString& l : storedLines(p, w.controller().header().KAYITNO)) {
            QStringList cells = l.split(QLatin1Char('|'));
            // After this removal the barcode moves from position 10 to 9, which is why the same
            // index is removed twice. The brand at 3 goes last, so the higher positions are not
            // shifted before they are used.
            cells.removeAt(9);  // the special field
            cells.removeAt(9);  // the barcode
            cells.removeAt(3);  // the brand: the plate, empty on a group's line
            stored << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(stored, lines);
    });
}

void TestTransport::jobAmounts_data()
{
    QTest::addColumn<QString>("computation");
    QTest::addColumn<QVariantHash>("job");
    QTest::addColumn<QVariantHash>("expected");
    // Builds a record from only the fields a case names. A field left out of the job tests the
    // computation's handling of missing values, and one left out of the expected set is not
    // checked.
    const auto h = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
        QVariantHash out;
        for (const auto& [k, v] : values) out.insert(QString::fromLatin1(k), v);
        return out;
    };
    // Sender: 10 × 100 = 1000, with 18 % 1180. Driver: 10 × 80 = 800, with 18 % 944, and with
    // nothing deducted the remainder is 944 too. The receiver has no code, so his quantity is 0.
    QTest::newRow("10 × 100 at 18 %; the delivery note takes the quantity") << "amounts"
                                                                            << h({{"NAKLIYEMMIKTARI", 10},
                                                                                  {"NAKLIYEBIRIMFIYATI", 100},
                                                                                  {"KDVORANI", 18},
                                                                                  {"SOFORBIRIMFIYAT", 80},
                                                                                  {"SOFORKDVORANI", 18}})
                                                                            << h({{"MUSTERINAKLIYETUTARI", 1180},
                                                                                  {"SOFORMIKTARI", 10},
                                                                                  {"SOFORNAKLIYETUTARI", 944},
                                                                                  {"SOFORKALANTUTAR", 944},
                                                                                  {"ALICIMIKTARI", 0}});
    // Each side is charged by the other's quantity: the sender pays for the driver's 12 × 100 =
    // 1200, and the driver is paid for the sender's 10 × 80 = 800. Swapping the two would give
    // 1000 and 960.
    QTest::newRow("quantities cross over")
        << "amounts"
        << h({{"NAKLIYEMMIKTARI", 10}, {"SOFORMIKTARI", 12}, {"NAKLIYEBIRIMFIYATI", 100}, {"SOFORBIRIMFIYAT", 80}})
        << h({{"MUSTERINAKLIYETUTARI", 1200}, {"SOFORNAKLIYETUTARI", 800}});
    // The amount and its VAT to the kuruş: 1,03 + 0,19, not 1,025 × 1,18 = 1,2095.
    QTest::newRow("sender's amount of half a kuruş")
        << "amounts" << h({{"NAKLIYEMMIKTARI", 1}, {"NAKLIYEBIRIMFIYATI", 1.025}, {"KDVORANI", 18}})
        << h({{"MUSTERINAKLIYETUTARI", 1.22}});
    // A computed amount would be 0 or 10 × 20 = 200; the 55 survives because no receiver code is
    // set.
    QTest::newRow("receiver without code: his amount stays")
        << "amounts" << h({{"NAKLIYEMMIKTARI", 10}, {"ALICIBIRIMFIYATI", 20}, {"ALICITUTAR", 55}})
        << h({{"ALICIMIKTARI", 0}, {"ALICITUTAR", 55}});
    // With a code the quantity 10 is taken over: 10 × 20 = 200, plus 10 % VAT = 220.
    QTest::newRow("receiver with code takes the quantity")
        << "amounts"
        << h({{"NAKLIYEMMIKTARI", 10}, {"ALICICARIKODU", "A1"}, {"ALICIBIRIMFIYATI", 20}, {"ALICIKDVORANI", 10}})
        << h({{"ALICIMIKTARI", 10}, {"ALICITUTAR", 220}});
    // 1000 - 200 - 50 - 100 - 300 = 350.
    QTest::newRow("driver's remainder after cash, commission, fuel and bank")
        << "amounts"
        << h({{"NAKLIYEMMIKTARI", 10},
              {"SOFORBIRIMFIYAT", 100},
              {"SOFOREVERILENAVANS", 200},
              {"SOFORKOMISYONTUTARI", 50},
              {"BENZINTUTAR", 100},
              {"BANKATUTAR", 300}})
        << h({{"SOFORNAKLIYETUTARI", 1000}, {"SOFORKALANTUTAR", 350}});
    // The reverse of the remainder: 1000 - 0 - 50 - 100 - 300 = 550 replaces the 200 entered
    // before, so the old cash figure must not enter the calculation.
    QTest::newRow("remainder typed 0 sets the cash paid") << "cash"
                                                          << h({{"SOFORNAKLIYETUTARI", 1000},
                                                                {"SOFORKALANTUTAR", 0},
                                                                {"SOFORKOMISYONTUTARI", 50},
                                                                {"BENZINTUTAR", 100},
                                                                {"BANKATUTAR", 300},
                                                                {"SOFOREVERILENAVANS", 200}})
                                                          << h({{"SOFOREVERILENAVANS", 550}});
    QTest::newRow("sender's remainder") << "sender"
                                        << h({{"MUSTERINAKLIYETUTARI", 1180}, {"MUSTERIDENALINANAVANS", 180}})
                                        << h({{"MUSTERIKALANTUTAR", 1000}});
    // 1500 - 1000 = 500 km, × 0.3 = 150 litres, × 2.5 = 375. Bought: 200 litres × 2.5 = 500,
    // enough for 200 / 0.3 = 666.67 km. The differences are 666.67 - 500 = 166.67 km and 200 - 150
    // = 50 litres, worth 125.
    QTest::newRow("fuel control") << "fuel"
                                  << h({{"BASLAMAKM", 1000},
                                        {"BITISKM", 1500},
                                        {"KMLTFIYATI", 0.3},
                                        {"ALINANYAKITLT", 200},
                                        {"ALINANLTBIRIMFIYATI", 2.5}})
                                  << h({{"YAPILANKM", 500},
                                        {"YAPILANLTTUTARI", 150},
                                        {"YAPILANKMTUTARI", 375},
                                        {"ALINANYAKITTUTARI", 500},
                                        {"TAHMINIYAPILACAKKM", 666.67},
                                        {"KONTROLFARKKM", 166.67},
                                        {"KONTROLFARKLT", 50},
                                        {"KONTROLFARKTUTAR", 125}});
    // Without litres per km the estimate cannot be divided out, so the given 400 is kept: 400 -
    // 500 = -100 km. The litres used come to 0, which leaves all 200 as the difference.
    QTest::newRow("no litres per km: the estimate stays")
        << "fuel" << h({{"BASLAMAKM", 1000}, {"BITISKM", 1500}, {"ALINANYAKITLT", 200}, {"TAHMINIYAPILACAKKM", 400}})
        << h({{"TAHMINIYAPILACAKKM", 400}, {"KONTROLFARKKM", -100}, {"KONTROLFARKLT", 200}});
}

void TestTransport::jobAmounts()
{
    QFETCH(QString, computation);
    QFETCH(QVariantHash, job);
    QFETCH(QVariantHash, expected);
    columns::RecordValues r;
    for (auto it = job.cbegin(); it != job.cend(); ++it) r.set(it.key(), it.value());
    // The computations change r in place, and inputs and results share the one record. A
    // computation name that matches none of the four runs nothing, and the case then fails on its
    // expected values.
    if (computation == QLatin1String("amounts")) transport::JobAmounts::amounts(r);
    if (computation == QLatin1String("cash")) transport::JobAmounts::cashFromRemainder(r);
    if (computation == QLatin1String("sender")) transport::JobAmounts::senderRemainder(r);
    if (computation == QLatin1String("fuel")) transport::JobAmounts::fuelControl(r);
    // Goes through the expected fields only and stops at the first mismatch, naming the field. A
    // field the computation never set reads as a number too, so a missing result fails as a wrong
    // figure.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // To the kuruş, as the boxes show the figures.
        const double got = std::round(r.number(it.key()) * 100.0) / 100.0;
        if (got != it.value().toDouble())
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(it.key()).arg(got).arg(it.value().toDouble())));
    }
    // The delivery-note warning: shown when the two quantities differ, left as it is when one is missing.
    if (computation == QLatin1String("amounts") && r.number(QStringLiteral("SOFORMIKTARI")) > 0)
        QCOMPARE(transport::JobAmounts::tonnageDiffers(r),
                 std::optional<bool>(r.number(QStringLiteral("SOFORMIKTARI")) !=
                                     r.number(QStringLiteral("NAKLIYEMMIKTARI"))));
    // With no quantities at all the answer is empty rather than false, so a caller can tell "no
    // difference" from "nothing to compare".
    columns::RecordValues none;
    QCOMPARE(transport::JobAmounts::tonnageDiffers(none), std::optional<bool>());
}

}  // namespace tst_transport

NORELSA_TEST_MAIN(tst_transport, TestTransport)

#include "tst_transport.moc"
