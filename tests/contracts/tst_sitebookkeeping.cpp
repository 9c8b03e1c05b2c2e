// The bookkeeping of sites and contracts: the drawing fee of a contract's
// project, progress payments with their two account rows, and the "Durum"
// figures of a site card; the payment window from a site card. Over a real
// Firebird database, offscreen.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dbchecks.h"
#include "displayformat.h"
#include "frameparameters.h"
#include "layoutprint.h"
#include "ledgeradmincode.h"
#include "ledgerrows.h"
#include "ledgerwindowparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "progresspayments.h"
#include "projectfeeposting.h"
#include "query.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "sitefigures.h"
#include "siteledger.h"
#include "siteledgermail.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_hakedis.h"
#include "tfrm_projehareket.h"
#include "tfrm_santiyehareket.h"
#include "tfrm_santiyeler.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace tst_sitebookkeeping {

using namespace nor;
using contracts::ProgressPayments;
using contracts::ProjectFeePosting;
using contracts::SiteFigures;

namespace {

// Bound by reference, so the rows inserted by hand and those made by the shared helpers carry one
// and the same company code. A site, account or ledger row under another code would fall outside
// the company the tests work in.
const QString& kCompany = test::kTestCompany;

/// The text a record window's list shows for a field of its current row.
QString listedText(shell::ModuleWindow& w, const char* field)
{
    // The text is taken from the model rather than from the dataset, because the model applies the
    // display format: a stored 803.8 comes back as "803,80". A test that read the dataset's raw
    // value would miss a wrong format.
    DatasetModel* model = shell::datasetModelOf(w.grid);
    // The row is the dataset's current one, so a caller has to locate or save its record before
    // asking.
    Dataset& rows = w.dataset();
    return model->data(model->index(rows.currentRow(), rows.fieldIndex(QString::fromLatin1(field)))).toString();
}
// Midnight, so that the day alone matters when rows are compared. The tests also hand it to the
// services as their current day, which keeps the results independent of the day on which the tests
// run.
const QDateTime kDay(QDate(2027, 3, 10), QTime(0, 0));

// The fixture of nearly every test here: a temporary folder, a fresh test database, a logged-in
// session and a message recorder. Members are built in the order they are declared and destroyed
// in the reverse order, and the later ones use the earlier ones: `db` refers into `t`, `tr` into
// `db`, and the session needs both `db` and the folder's path. Moving a member up past one it uses
// would read an object that does not exist yet.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    // A shorthand into `t`, which owns the database. It stays valid for as long as the Desk does.
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The login name "ali" is what the KULLANICI column of the rows entered through the windows is
    // compared with. The temporary folder serves as the program folder, so layouts copied there
    // are found by bare file name and saved grid settings land there.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    // Stands in for message boxes: it keeps the texts shown, and gives the answers that a test
    // puts in `answers` beforehand, so no box waits for a user.
    RecordedMessages messages;

    // Sets up the accounts and rights the tests share: one site owner (SAHIP) and two craftsmen
    // (USTA1, USTA2), opened without a balance, so that whatever stands on them later comes from
    // the rows under test. Two craftsmen are needed to show a credit moving from one to the other.
    Desk()
    {
        for (const char* code : {"SAHIP", "USTA1", "USTA2"})
            test::addAccount(db, {QString::fromLatin1(code), QStringLiteral("Ünvan ") + QString::fromLatin1(code),
                                  kCompany, test::noBalance()});
        // These are the stored rights that opening a window depends on. The ledger and payment
        // services built directly in a test get their rights as an argument instead. Other windows
        // need their own grant, as "cek" does in the site ledger test.
        test::grantRights(db, QStringLiteral("hakedis"), shell::Rights::full());
        test::grantRights(db, QStringLiteral("santiye"), shell::Rights::full());
    }
    // Builds a new service on every call, with full rights. A test that keeps one in a variable
    // does so for convenience; what the service saved is in the database, not in the object.
    [[nodiscard]] ProgressPayments payments() { return ProgressPayments(db, session.ctx, shell::Rights::full()); }
    // Returns one text per row, with the fields joined by "|". Decimal columns show two places
    // (750.00), counts stay plain (2) and dates show the day alone (2027-03-10), so the expected
    // values must be written in just this form.
    [[nodiscard]] QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
    // Inserts a site card directly, past the card window and its checks, and returns the new
    // card's KAYITNO. The price matters to the figures test, where the amount spent is taken off
    // it; most other tests just need the card to exist.
    qint64 site(const QString& number, double price, const QString& currency = QStringLiteral("TL"))
    {
        return test::insertRow(db, QStringLiteral("SANTIYELER"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCSANTIYELER1"),
                               {{QStringLiteral("SIRKETKODU"), kCompany},
                                {QStringLiteral("PROJENO"), number},
                                {QStringLiteral("PROJEADI"), QStringLiteral("Şantiye ") + number},
                                {QStringLiteral("PROJESAHIBICARIKODU"), QStringLiteral("SAHIP")},
                                {QStringLiteral("PROJESAHIBICARIUNVAN"), QStringLiteral("Ünvan SAHIP")},
                                {QStringLiteral("TOPLAMBEDEL"), price},
                                {QStringLiteral("PARABIRIMI"), currency}});
    }
    // Inserts a ledger row of a site directly, dated kDay. The debit comes before the credit in
    // the argument list, and both are plain doubles, so swapped values would compile without a
    // word. Document kind and source key are left unset, as on a row entered by hand.
    void siteRow(const QString& number, const QString& category, const QString& kind, double borc, double alacak,
                 const QString& currency = QStringLiteral("TL"))
    {
        test::insertRow(db, QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCSANTIYEHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("PROJENO"), number},
                         {QStringLiteral("EVRAKTURU"), category},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("ISLEMTARIHI"), kDay}});
    }
    /// A payment of site P1 by USTA1 with the acceptance line's values.
    [[nodiscard]] columns::RecordValues payment()
    {
        // Starts from the service's own new payment rather than from an empty record, because that
        // brings the four measures of 1 the quantity is multiplied with. The flags that decide
        // about account rows are not set here; tests that expect postings set them to "E"
        // themselves.
        columns::RecordValues r = payments().newPayment(0, kDay);
        r.set(QStringLiteral("SANTIYENO"), QStringLiteral("P1"));
        r.set(QStringLiteral("SANTIYEADI"), QStringLiteral("Şantiye P1"));
        r.set(QStringLiteral("SANTIYECARIKODU"), QStringLiteral("SAHIP"));
        r.set(QStringLiteral("SANTIYECARIUNVAN"), QStringLiteral("Ünvan SAHIP"));
        r.set(QStringLiteral("HAKEDISUSTAKODU"), QStringLiteral("USTA1"));
        r.set(QStringLiteral("HAKEDISUSTAUNVANI"), QStringLiteral("Ünvan USTA1"));
        // The craftsman's side. Quantity times price gives 10 × 50 = 500, to which come 18 % VAT,
        // a difference of 10 % taken on the amount including VAT, a fixed 5 and a carriage of 20.
        // Changing one of these numbers changes the expected 674.00 in several tests below.
        r.set(QStringLiteral("HAKEDISMIKTAR"), 10.0);
        r.set(QStringLiteral("HAKEDISBIRIMFIYAT"), 50.0);
        r.set(QStringLiteral("HAKEDISKDVORANI"), 18.0);
        r.set(QStringLiteral("HAKEDISFARKYUZDE"), 10.0);
        r.set(QStringLiteral("HAKEDISOZELTUTAR"), 5.0);
        r.set(QStringLiteral("HAKEDISNAKLIYETUTARI"), 20.0);
        // The owner's side uses its own price and VAT: 10 × 80 = 800, plus 18 % makes 944. The
        // differing totals show whether a posting took its amount from the right side.
        r.set(QStringLiteral("SANTIYEMIKTAR"), 10.0);
        r.set(QStringLiteral("SANTIYEBIRIMFIYAT"), 80.0);
        r.set(QStringLiteral("SANTIYEKDVORANI"), 18.0);
        // Work group, block, floor and flat end up in the description of the account rows, joined
        // with the site's name as "Sıva-Şantiye P1-A-2-5".
        r.set(QStringLiteral("ISGRUBU"), QStringLiteral("Sıva"));
        r.set(QStringLiteral("SANTIYEBLOK"), QStringLiteral("A"));
        r.set(QStringLiteral("SANTIYEKAT"), QStringLiteral("2"));
        r.set(QStringLiteral("SANTIYEDAIRE"), QStringLiteral("5"));
        return r;
    }
};

// Lists the account rows that progress payments posted, picked by their document kind. Sorting by
// debit downwards puts the owner's debit row first and the craftsman's row, whose debit is 0,
// after it, so comparisons do not depend on the order of insertion.
const QString kPaymentRows = QStringLiteral(
    "select carikod, borc, alacak, evrakno, islemturu, aciklama from cari_hareket where evrakcinsi = 'HKDS' "
    "order by borc desc, carikod");

}  // namespace

// Every test builds its own Desk, so none depends on rows left by another. Service tests call the
// class and read the tables back. Window tests set a shower on a ModuleOpener, which receives each
// dialog in place of a user and drives it. A failing QVERIFY or QCOMPARE inside that lambda leaves
// just the lambda, and a window that did not open would check nothing; therefore those tests
// record what they reached and compare it after `open` returns.
class TestSiteBookkeeping : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that slot adds. Renaming one of the two without the other breaks the pair, and QFETCH
    // then finds no data.
    void projectFee_checksAndOneRowPerContract_data();
    void projectFee_checksAndOneRowPerContract();
    void progressPayment_arithmetic();
    void progressPayment_savePostsBothRowsAndRepostReplacesThem();
    void progressPayment_durationAndCopy();
    void siteFigures_sumTheRowsOfTheCardsCurrency_data();
    void siteFigures_sumTheRowsOfTheCardsCurrency();
    void paymentWindow_fromTheSiteCardListsTheSiteAndComputesOnLeaving();
    void paymentWindow_labelsPositionPickerAndSelectedRows();
    void siteLedger_fromTheSiteCardRunsBalancesPerCurrencyOpensSourcesAndRemovesFaultyRows();
    void projectStock_fromTheSiteCardChecksSavesAndListsTheProject();
    void siteLedger_statementsPrintEachBalanceWithItsSide_data();
    void siteLedger_statementsPrintEachBalanceWithItsSide();
    void siteLedger_findsAListedRowAndMailsTheListToTheSite();
    void siteLedger_faultyRemovalWithoutFullRightsNeedsTheAdministratorCode();
    void siteLedger_saveChecksAManualRow_data();
    void siteLedger_saveChecksAManualRow();
    void siteLedger_manualRowsEnteredChangedAndRemovedInTheWindow();
};

// Each of the first four rows names the contract field to empty and the refusal expected for it.
void TestSiteBookkeeping::projectFee_checksAndOneRowPerContract_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "PROJENO" << ProjectFeePosting::kNoNumber;
    QTest::newRow("date") << "PRJCIZTARIHI" << ProjectFeePosting::kNoDate;
    QTest::newRow("firm") << "PROJEACIKLAMA" << ProjectFeePosting::kNoFirm;
    QTest::newRow("fee") << "POLICETUTARI" << ProjectFeePosting::kNoFee;
    // An empty field name selects the other path of the test: nothing is emptied, and the message
    // is the one for a firm title that no account carries. The successful postings are checked in
    // this run as well.
    QTest::newRow("firm unknown") << "" << ProjectFeePosting::kFirmUnknown;
}

// Checks the posting of a contract's drawing fee to the drawing firm's account. The runs with an
// emptied field stop after the refusal; the last run goes from an unknown title through a posting
// found by title to a second posting that replaces the first.
void TestSiteBookkeeping::projectFee_checksAndOneRowPerContract()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    Desk d;
    // The firm's account is kept in USD while the contract names no currency. The expected row
    // carries USD in both currency columns, so the currency has to come from the account.
    test::addAccount(d.db, {QStringLiteral("MUH"),
                            QStringLiteral("Çizim Mühendislik"),
                            kCompany,
                            {{QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("USD")}}});
    columns::RecordValues contract;
    // The contract's key is what the posted row holds in EVRAKKAYITNO (41.00 below). It stays the
    // same when the project number changes, which is how the second posting can find the first
    // one's row.
    contract.key = 41;
    contract.set(QStringLiteral("PROJENO"), QStringLiteral("PR-1"));
    contract.set(QStringLiteral("PRJCIZTARIHI"), kDay);
    contract.set(QStringLiteral("PROJEACIKLAMA"), QStringLiteral("Çizim Mühendislik"));
    contract.set(QStringLiteral("POLICETUTARI"), 750.0);
    contract.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe Kaya"));
    contract.set(QStringLiteral("TESISATNO"), QStringLiteral("T9"));
    contract.set(QStringLiteral("SOZLESMENO"), QStringLiteral("S9"));
    ProjectFeePosting fee(d.db, d.session.ctx);
    // Filtered by document kind alone, without the project number, so that a leftover row of an
    // earlier number would show up in the result.
    const QString prj = QStringLiteral(
        "select carikod, evrakno, alacak, borc, parabirimi, d_parabirimi, aciklama, ekaciklama, evrakkayitno, "
        "islemtarihi from cari_hareket where evrakcinsi = 'PRJ'");
    if (!emptied.isEmpty()) {
        contract.set(emptied, QVariant());
        // An account code is passed here although a field is missing. An empty firm title is thus
        // refused even when the account itself is known.
        const shell::RecordOutcome refused = fee.post(contract, QStringLiteral("MUH"), kDay.date());
        QCOMPARE(refused.message, message);
        // A refusal must come before the first write: no row may be left behind.
        QCOMPARE(d.rows(prj), QStringList{});
        return;
    }
    // No firm picked: a title no account carries finds nothing, the firm's own title finds it.
    contract.set(QStringLiteral("PROJEACIKLAMA"), QStringLiteral("Çizim Müh."));
    // The shortened title is the beginning of the real one, so this also shows that a title is not
    // matched by its first letters. The empty account code is what makes the service search by
    // title.
    QCOMPARE(fee.post(contract, {}, kDay.date()).message, message);
    QCOMPARE(d.rows(prj), QStringList{});
    contract.set(QStringLiteral("PROJEACIKLAMA"), QStringLiteral("Çizim Mühendislik"));
    const shell::RecordOutcome posted = fee.post(contract, {}, kDay.date());
    QVERIFY2(posted.done(), qPrintable(posted.message));
    QCOMPARE(posted.message,
             QStringLiteral("Proje Tutarı Çizim Mühendislik Firmasının Carisine Alacak Olarak İşlendi."));
    // The fee stands as a credit of 750.00 with a debit of 0.00. The description is the customer's
    // title followed by "PROJE CİZİMİ", and the second description is built from the installation
    // number T9.
    const QString row =
        QStringLiteral("MUH|PR-1|750.00|0.00|USD|USD|Ayşe Kaya PROJE CİZİMİ|TESISAT NO: T9|41.00|2027-03-10");
    QCOMPARE(d.rows(prj), QStringList{row});
    // A new number replaces the earlier row; the firm picked is the one posted to.
    contract.set(QStringLiteral("PROJENO"), QStringLiteral("PR-2"));
    // Posted again under the same contract key with another project number. One row in the result
    // means that the old one was removed and not merely joined by a new one.
    QVERIFY(fee.post(contract, QStringLiteral("MUH"), kDay.date()).done());
    QCOMPARE(d.rows(prj), QStringList{QString(row).replace(QStringLiteral("PR-1"), QStringLiteral("PR-2"))});
    // The account's stored balance must agree with its rows after a posting and a replacement. The
    // helper describes a difference, so an empty text is the good case. The currency has to be
    // named because this account is not in TL.
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("MUH"), QStringLiteral("USD")), QString());
}

// Checks the amounts alone. `compute` is a static function that changes the record in memory, so
// nothing is saved and no posting takes place.
void TestSiteBookkeeping::progressPayment_arithmetic()
{
    Desk d;
    columns::RecordValues r = d.payment();
    ProgressPayments::compute(r);
    QStringList got;
    // This order is the order of the expected numbers: VAT, total, difference and grand total of
    // the craftsman, then VAT and total of the owner.
    for (const char* c : {"HAKEDISKDV", "HAKEDISTOPLAMTUTAR", "HAKEDISFARKTUTARI", "HAKEDISGENELTOPLAM",
                          "SANTIYEKDVTUTARI", "SANTIYETOPLAMTUTAR"})
        got << QString::number(r.values.value(QString::fromLatin1(c)).toDouble(), 'f', 2);
    // Craftsman: 500 × 18 % = 90, so 590; 10 % of 590 is 59; 590 + 59 + 5 + 20 = 674. Had the
    // difference been taken on the 500 before VAT, it would be 50 and the total 665. Owner: 800 ×
    // 18 % = 144, so 944.
    QCOMPARE(got, (QStringList{"90.00", "590.00", "59.00", "674.00", "144.00", "944.00"}));
    // A new payment measures 1 × 1 × 1 × 1: the unit price alone is the amount.
    columns::RecordValues fresh = d.payments().newPayment(0, kDay);
    // Just the price is set. A grand total of exactly 250 also shows that VAT, difference and the
    // fixed amounts of a new payment add nothing.
    fresh.set(QStringLiteral("HAKEDISBIRIMFIYAT"), 250.0);
    ProgressPayments::compute(fresh);
    QCOMPARE(fresh.values.value(QStringLiteral("HAKEDISGENELTOPLAM")).toDouble(), 250.0);
}

// Follows one payment through its life: refused, saved with two account rows, changed to another
// craftsman, saved without the owner's row for two different reasons, and removed. Each step goes
// on from the state the one before left, so the order of the steps matters.
void TestSiteBookkeeping::progressPayment_savePostsBothRowsAndRepostReplacesThem()
{
    Desk d;
    ProgressPayments book = d.payments();
    columns::RecordValues r = d.payment();
    // Refusals first: a payment needs its site and its craftsman.
    for (const auto& [column, message] : {std::pair{"SANTIYENO", ProgressPayments::kNoSite},
                                          std::pair{"HAKEDISUSTAKODU", ProgressPayments::kNoCraftsman}}) {
        // Works on a copy, so that `r` still has both fields for the second refusal and for the
        // save that follows.
        columns::RecordValues missing = r;
        missing.set(QString::fromLatin1(column), QVariant());
        QCOMPARE(book.save(missing, true, kDay).message, message);
    }
    // Neither refusal may store the payment itself. The account rows hang on it, so the payment
    // table is the place to look.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from hakedis")), QStringList{"0"});

    // "E" switches the account row of a side on, "H" switches it off. The owner and the craftsman
    // each have their own flag.
    r.set(QStringLiteral("SANTIYECH"), QStringLiteral("E"));
    r.set(QStringLiteral("HAKEDISUSTACH"), QStringLiteral("E"));
    // The second argument says that the payment is new. `r` did not go through `compute` in this
    // test, so the stored amounts checked next prove that saving computes them itself.
    const shell::RecordOutcome saved = book.save(r, true, kDay);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QCOMPARE(d.rows(QStringLiteral("select hakediskdv, hakedistoplamtutar, hakedisfarktutari, hakedisgeneltoplam "
                                   "from hakedis")),
             QStringList{"90.00|590.00|59.00|674.00"});
    // One payment gives two opposite rows: the owner is debited with the owner's total of 944, the
    // craftsman is credited with the craftsman's total of 674. Both carry the site number as
    // document number and the same description.
    QCOMPARE(d.rows(kPaymentRows), (QStringList{"SAHIP|944.00|0.00|P1|C.Hareket|Sıva-Şantiye P1-A-2-5",
                                                "USTA1|0.00|674.00|P1|C.Hareket|Sıva-Şantiye P1-A-2-5"}));
    // Another craftsman: the credit moves, nothing of the first stays.
    r.key = saved.key;
    r.set(QStringLiteral("HAKEDISUSTAKODU"), QStringLiteral("USTA2"));
    r.set(QStringLiteral("HAKEDISUSTAUNVANI"), QStringLiteral("Ünvan USTA2"));
    QVERIFY(book.save(r, false, kDay).done());
    // Still two rows: the repeated save replaces the postings instead of adding to them, and the
    // row of USTA1 is gone.
    QCOMPARE(d.rows(kPaymentRows), (QStringList{"SAHIP|944.00|0.00|P1|C.Hareket|Sıva-Şantiye P1-A-2-5",
                                                "USTA2|0.00|674.00|P1|C.Hareket|Sıva-Şantiye P1-A-2-5"}));
    // USTA1 is checked although it has no row any more. Its stored balance must have followed when
    // the credit left; a balance updated for the new craftsman alone would stay 674 out here.
    for (const char* code : {"SAHIP", "USTA1", "USTA2"})
        QCOMPARE(test::cacheMismatch(d.db, kCompany, QString::fromLatin1(code)), QString());
    // The owner's flag off and a zero owner total: only the craftsman's row.
    r.set(QStringLiteral("SANTIYECH"), QStringLiteral("H"));
    QVERIFY(book.save(r, false, kDay).done());
    QCOMPARE(d.rows(kPaymentRows).size(), 1);
    // Second reason: the flag is on again, so the row can be missing only because the quantity of
    // 0 makes the owner's total 0. The craftsman's amounts do not use this quantity and stay at
    // 674.
    r.set(QStringLiteral("SANTIYECH"), QStringLiteral("E"));
    r.set(QStringLiteral("SANTIYEMIKTAR"), 0.0);
    QVERIFY(book.save(r, false, kDay).done());
    QCOMPARE(d.rows(kPaymentRows), QStringList{"USTA2|0.00|674.00|P1|C.Hareket|Sıva-Şantiye P1-A-2-5"});
    // Deleting the payment takes its rows.
    QVERIFY(book.remove(saved.key).done());
    QCOMPARE(d.rows(QStringLiteral("select count(*) from hakedis")), QStringList{"0"});
    QCOMPARE(d.rows(kPaymentRows), QStringList{});
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("USTA2")), QString());
}

// Checks the number of days worked, the reading of an older way of storing it, and the copying of
// a payment.
void TestSiteBookkeeping::progressPayment_durationAndCopy()
{
    Desk d;
    ProgressPayments book = d.payments();
    columns::RecordValues r = d.payment();
    r.set(QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
    r.set(QStringLiteral("BITISTARIHI"), QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    // With just the craftsman's flag set, the save posts a single account row. The count at the
    // end of the test relies on that.
    r.set(QStringLiteral("HAKEDISUSTACH"), QStringLiteral("E"));
    const shell::RecordOutcome saved = book.save(r, true, kDay);
    QVERIFY(saved.done());
    // Both end days count: 1 March to 10 March is 10 days, not the 9 that a plain subtraction
    // gives.
    QCOMPARE(d.rows(QStringLiteral("select yapilisgunsayisi from hakedis")), QStringList{"10"});
    // A payment stored with its duration as a date is read as days by the upgrade.
    Query::exec(d.db, d.tr,
                QStringLiteral("update hakedis set yapilisgunsayisi = null, yapilissuresi = cast('1900-01-09' as "
                               "date)"));
    d.tr.commitWrites();
    // Subtracting two dates in Firebird gives a number of days. The condition on the empty day
    // count leaves rows that already have one untouched, so running the statement twice changes
    // nothing the second time.
    Query::exec(d.db, d.tr,
                QStringLiteral("UPDATE HAKEDIS SET YAPILISGUNSAYISI = YAPILISSURESI - CAST('1899-12-30' AS DATE) "
                               "WHERE YAPILISGUNSAYISI IS NULL AND YAPILISSURESI IS NOT NULL"));
    d.tr.commitWrites();
    QCOMPARE(d.rows(QStringLiteral("select yapilisgunsayisi from hakedis")), QStringList{"10"});

    // The copy is made inside the database from the key alone; the record in `r` takes no part in
    // it.
    const shell::RecordOutcome copied = book.copy(saved.key);
    QVERIFY(copied.done());
    QCOMPARE(copied.message, ProgressPayments::kCopied);
    // Site, craftsman and grand total are the same in both rows, so their order would not show.
    // The number of rows is what proves that a second payment was stored.
    QCOMPARE(d.rows(QStringLiteral("select santiyeno, hakedisustakodu, hakedisgeneltoplam from hakedis order by "
                                   "kayitno")),
             (QStringList{"P1|USTA1|674.00", "P1|USTA1|674.00"}));
    // The copy posts nothing until it is saved.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'HKDS'")), QStringList{"1"});
}

// Each row lists ledger entries as text and the six figures expected on the card, in the order
// given above. The site's price is 10000 in every case, so the last figure is 10000 less what was
// spent.
void TestSiteBookkeeping::siteFigures_sumTheRowsOfTheCardsCurrency_data()
{
    QTest::addColumn<QStringList>("rows");  // category|kind|debit|credit|currency
    // HAKEDIS|ALACAKTUTARI|TAHSILATTUTARI|KALANTUTAR|HARCANAN_TUTAR|FARKTUTARI
    QTest::addColumn<QString>("figures");
    QTest::addColumn<bool>("manyCurrencies");
    // A site without entries gets zeros rather than empty fields, and the whole price is left
    // over.
    QTest::newRow("no rows") << QStringList{} << "0.00|0.00|0.00|0.00|0.00|10000.00" << false;
    // A sales invoice counts as earned and as receivable. It does not touch the last figure, which
    // depends on spending and not on sales.
    QTest::newRow("sales invoice") << QStringList{"SATIŞ FATURASI|Fatura|0|3000|TL"}
                                   << "3000.00|3000.00|0.00|3000.00|0.00|10000.00" << false;
    // The receipt lowers what is still open, 3000 − 1200 = 1800, but not the amount invoiced.
    QTest::newRow("invoice and cash receipt")
        << QStringList{"SATIŞ FATURASI|Fatura|0|3000|TL", "TAHSİLAT|Nakit|0|1200|TL"}
        << "3000.00|3000.00|1200.00|1800.00|0.00|10000.00" << false;
    // Seven kinds of spending: 1000 + 200 + 300 + 50 + 25 + 40 + 60 = 1675, and 10000 − 1675 =
    // 8325. Leaving out porterage and commission would give 1575 and 8425.
    QTest::newRow("spent, porterage and commission included")
        << QStringList{"ALIM FATURASI|Fatura|1000|0|TL", "GİDER FATURASI|Fatura|200|0|TL", "İŞÇİLİK|C.Hareket|300|0|TL",
                       "NAKLİYE|C.Hareket|50|0|TL",      "MUHTELİF|C.Hareket|25|0|TL",     "HAMALİYE|C.Hareket|40|0|TL",
                       "KOMİSYON|C.Hareket|60|0|TL"}
        << "0.00|0.00|0.00|0.00|1675.00|8325.00" << false;
    // The 999 in USD is neither converted nor added to the TL figures; the flag is the sign that
    // the sums do not cover every row.
    QTest::newRow("another currency ignored and told")
        << QStringList{"SATIŞ FATURASI|Fatura|0|3000|TL", "SATIŞ FATURASI|Fatura|0|999|USD"}
        << "3000.00|3000.00|0.00|3000.00|0.00|10000.00" << true;
}

// Fills the ledger of P1 from the data row, refreshes that one card and reads the figures back
// from the table, since `refresh` stores them on the card as well as returning a result.
void TestSiteBookkeeping::siteFigures_sumTheRowsOfTheCardsCurrency()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, figures);
    QFETCH(bool, manyCurrencies);
    Desk d;
    const qint64 key = d.site(QStringLiteral("P1"), 10000.0);
    d.site(QStringLiteral("P2"), 500.0);
    // An entry of another site, in the same company and currency. If the sums were not limited to
    // the project number, 777 would appear in the figures of P1.
    d.siteRow(QStringLiteral("P2"), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("Fatura"), 0, 777);
    for (const QString& row : rows) {
        // Category, kind, debit, credit and currency. The parts are taken by position, so a data
        // row has to contain all five.
        const QStringList f = row.split(QLatin1Char('|'));
        d.siteRow(QStringLiteral("P1"), f[0], f[1], f[2].toDouble(), f[3].toDouble(), f[4]);
    }
    const std::optional<contracts::SiteFigureValues> got = SiteFigures(d.db, d.session.ctx).refresh(key);
    // An empty result means that there are no figures to look at, so this has to stand before the
    // first use of `got`.
    QVERIFY(got);
    QCOMPARE(got->manyCurrencies, manyCurrencies);
    QCOMPARE(d.rows(QStringLiteral("select hakedis, alacaktutari, tahsilattutari, kalantutar, harcanan_tutar, "
                                   "farktutari from santiyeler where projeno = 'P1'")),
             QStringList{figures});
    // The card of P2 was not refreshed, so its 777 must not have been written there either. The
    // field may still be empty on such a card, which is why it is read through coalesce.
    QCOMPARE(d.rows(QStringLiteral("select coalesce(hakedis, 0) from santiyeler where projeno = 'P2'")),
             QStringList{"0.00"});
}

// Goes from the site card to the payment window as a user would: the card's third page sums the
// figures, its button opens the payments of that site, and a changed price recomputes the payment.
void TestSiteBookkeeping::paymentWindow_fromTheSiteCardListsTheSiteAndComputesOnLeaving()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    d.site(QStringLiteral("P2"), 10000.0);
    ProgressPayments book = d.payments();
    // A payment for each of two sites. The one for P2 is there to be left out of the list when the
    // window is opened from the card of P1.
    for (const char* site : {"P1", "P2"}) {
        columns::RecordValues r = d.payment();
        r.set(QStringLiteral("SANTIYENO"), QString::fromLatin1(site));
        QVERIFY(book.save(r, true, kDay).done());
    }
    // The amount the card must show once its figures are summed; the payments saved above do not
    // enter into it.
    d.siteRow(QStringLiteral("P1"), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("Fatura"), 0, 3000);
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    QStringList listedSites;
    // One shower serves both windows. Clicking the card's button opens the payment window, which
    // comes back into this lambda while the call for the card has not finished yet. The lambda
    // holds the locals by reference, so they must outlive `open`.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* card = qobject_cast<contracts::Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("PROJENO"), QStringLiteral("P1")));
            // Showing "Durum" sums the site's rows.
            card->findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(2);
            QCOMPARE(d.rows(QStringLiteral("select hakedis from santiyeler where projeno = 'P1'")),
                     QStringList{"3000.00"});
            // A row written meanwhile counts once the page's pop-up sums again.
            d.siteRow(QStringLiteral("P1"), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("Fatura"), 0, 500);
            auto* again = card->findChild<QAction*>(QStringLiteral("Gunecelle1"));
            QVERIFY(again);
            // The caption is compared with the spelling the program shows; the odd form is part of
            // what is checked.
            QCOMPARE(again->text(), QStringLiteral("Günecelle"));
            again->trigger();
            QCOMPARE(d.rows(QStringLiteral("select hakedis from santiyeler where projeno = 'P1'")),
                     QStringList{"3500.00"});
            QVERIFY(card->btn_guncelle->isEnabled());
            QVERIFY(card->btn_hakedis->isEnabled());
            card->btn_hakedis->click();
        } else if (auto* w = qobject_cast<contracts::Tfrm_hakedis*>(&dialog)) {
            // Collects the site number of each listed payment. The comparison after `open` expects
            // P1 alone.
            for (int i = 0; i < w->dataset().rowCount(); ++i)
                listedSites << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("SANTIYENO"))).toString();
            // The button has two roles: the first press opens the record for changes, the next one
            // saves it.
            QVERIFY(w->btn_degistirClick());
            auto* price = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("HAKEDISBIRIMFIYAT")));
            // Setting the text from code does not emit `editingFinished`, the signal a user gives
            // by leaving the box. It is emitted by hand so that the window recomputes.
            price->setText(QStringLiteral("60"));
            emit price->editingFinished();
            // With the price at 60: 600 + 18 % = 708, 10 % of that is 70.80, and with 5 and 20 the
            // total is 803.80. It appears before saving, so the form's own computing is tested
            // here.
            QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("HAKEDISGENELTOPLAM")))->text(),
                     QStringLiteral("803,80"));
            QVERIFY(w->btn_degistirClick());
            QCOMPARE(d.rows(QStringLiteral("select hakedisgeneltoplam from hakedis where santiyeno = 'P1'")),
                     QStringList{"803.80"});
            // The list shows the amounts as the form does.
            QCOMPARE(listedText(*w, "HAKEDISGENELTOPLAM"), QStringLiteral("803,80"));
            // Every heading shows whole.
            QHeaderView* header = w->grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                // A hidden column has no heading on the screen, and its width says nothing.
                if (header->isSectionHidden(c)) continue;
                const QString heading = header->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(heading),
                         qPrintable(heading));
            }
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    // The order is the proof that the card opened the payment window, and that no third window
    // came up. The names include the namespaces, since the Qt class name does.
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_santiyeler", "nor::contracts::Tfrm_hakedis"}));
    QCOMPARE(listedSites, QStringList{"P1"});
}

// Checks the payment window opened on its own: its labels, the choice of a position, the list cut
// down to selected rows, the report over that list and the saved grid layout. The report check
// depends on the list having been cut down before.
void TestSiteBookkeeping::paymentWindow_labelsPositionPickerAndSelectedRows()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    ProgressPayments book = d.payments();
    QList<qint64> keys;
    // Three payments that differ in their position number. With three, the first and the last row
    // can be picked and the middle one must vanish.
    for (const char* position : {"01.001", "01.002", "01.003"}) {
        columns::RecordValues r = d.payment();
        r.set(QStringLiteral("POZNO"), QString::fromLatin1(position));
        r.set(QStringLiteral("POZTANIMI"), QStringLiteral("Tanım ") + QString::fromLatin1(position));
        const shell::RecordOutcome saved = book.save(r, true, kDay);
        QVERIFY(saved.done());
        keys << saved.key;
    }
    // A key typed into the statement would reach the server as text; bound, it cannot.
    const std::optional<columns::ListStatement> picked = book.selected({keys.at(0), keys.at(2)});
    QVERIFY(picked && !picked->sql.contains(QString::number(keys.at(2))));
    // An empty selection gives no statement at all, rather than one without a condition, which
    // would list every payment.
    QVERIFY(!book.selected({}));

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool checked = false;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<contracts::Tfrm_hakedis*>(&dialog);
        // The card is not involved here, so a dialog of any other class ends the checks; `checked`
        // then stays false and the test fails at its end.
        QVERIFY(w);
        // The boxes carry their own labels.
        for (const char* label : {"Şantiye No:", "Şantiye Carikodu:", "Daire:", "Usta Kodu:", "Yapılış Süresi:",
                                  "Teslim Alan:", "Hakediş Veren:", "Hakediş Tarihi:", "Genel Açıklama:",
                                  "Kontrolu Yapan:", "Şantiye CH:", "Usta Ödeme ", "Poz Kodu - Adı"}) {
            bool found = false;
            for (const QLabel* l : w->findChildren<QLabel*>()) found = found || l->text() == QString::fromUtf8(label);
            QVERIFY2(found, label);
        }
        // A double-click on the position box offers the pairs only while open.
        int asked = 0;
        // Replaces the selection dialog with a fixed pair of number and description. The counter
        // tells a refused call from one that asked and got nothing.
        w->pickPosition = [&] {
            ++asked;
            return std::optional<QStringList>(QStringList{QStringLiteral("02.010"), QStringLiteral("Duvar sıvası")});
        };
        auto* code = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("POZNO")));
        auto* name = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("POZTANIMI")));
        // The record is still locked, so the command must return before it asks for a position;
        // otherwise the user would choose one that cannot be entered.
        QVERIFY(!w->PozAraClick());
        QCOMPARE(asked, 0);
        QVERIFY(w->btn_degistirClick());
        // The double-click goes to the description box, yet both boxes are filled: the two parts
        // of a position are taken over together.
        QTest::mouseDClick(name, Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(code->text(), QStringLiteral("02.010"));
        QCOMPARE(name->text(), QStringLiteral("Duvar sıvası"));
        // Saves the change, so the list and the table now hold 02.010 in place of one of the three
        // numbers.
        QVERIFY(w->btn_degistirClick());
        // "Seçilenleri Getir": the selected rows alone, from the menu.
        QCOMPARE(w->dataset().rowCount(), 3);
        QVERIFY(w->SecilenleriGetir1->isEnabled());
        w->grid->clearSelection();
        // Without a selected row the command refuses, and the list stays as it was.
        QVERIFY(!w->SecilenleriGetirClick());
        w->grid->selectRow(0);
        // Adds the third row to the selection. `selectRow` would start a new selection and drop
        // the first row; the Rows flag extends the single cell to its whole row, which is what the
        // command looks at.
        w->grid->selectionModel()->select(w->grid->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->SecilenleriGetir1->trigger();
        QStringList listed;
        for (int i = 0; i < w->dataset().rowCount(); ++i)
            listed << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("POZNO"))).toString();
        // The middle payment, 01.002, is gone, and the changed one shows its new number.
        QCOMPARE(listed, (QStringList{QStringLiteral("01.001"), QStringLiteral("02.010")}));
        // "Hakediş Raporları": the chosen layout over the payments the list shows.
        const QString layout = QDir(d.session.ctx.programyolu).filePath(QStringLiteral("hakedisler.frf"));
        QFile file(layout);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "norelsa-rapor", "version": 1, "title": "HAKEDİŞLER",
            "page": {"width": 210, "height": 297, "left": 10, "top": 10, "right": 10, "bottom": 10},
            "bands": [{"type": "masterData", "name": "MasterData1", "height": 6, "dataset": "frDBDataSet1",
            "objects": [{"type": "text", "name": "Poz", "x": 0, "y": 0, "w": 40, "h": 5, "field": "POZNO"}]}]})");
        // Closing writes the buffered text out. The report reads the file by its path afterwards
        // and could otherwise find it incomplete.
        file.close();
        shell::ReportOutputs& outputs = w->sharedCommands().outputs();
        // The two hooks take the place of the layout picker and of the preview window: the first
        // names the layout, the second counts the rows handed over. The starting value of -1 would
        // remain if the preview were not reached.
        outputs.chooseReport = [&] { outputs.selection().setSecilenrapor(layout); };
        int printed = -1;
        outputs.preview = [&](shell::LayoutPrint& print) { printed = print.rows->rowCount(); };
        auto* reports = w->findChild<QAction*>(QStringLiteral("HakedisRaporlari1"));
        QVERIFY(reports);
        QCOMPARE(reports->text(), QStringLiteral("Hakediş Raporları"));
        reports->trigger();
        // Two rows, not three: the report prints what the list shows at that moment, not the whole
        // table.
        QCOMPARE(printed, 2);
        // "Tablo Ayarlarını Kaydet" keeps the grid's layout in the program folder.
        QVERIFY(w->saveGridLayout());
        QVERIFY(QFile::exists(QDir(d.session.ctx.programyolu).filePath(QStringLiteral("HAKEDISTABLOAYAR.ini"))));
        checked = true;
        dialog.close();
    });
    // Opened without a site, so the window lists the payments without a restriction to one; the
    // row count of 3 above depends on that.
    QCOMPARE(opener.open(shell::WindowRequest::to(shell::ProgressPaymentsRequest::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(checked);
    QCOMPARE(d.rows(QStringLiteral("select pozno, poztanimi from hakedis where pozno = '02.010'")),
             QStringList{"02.010|Duvar sıvası"});
}

// A walk through the site ledger window: running balances, currencies, widths, printing, opening a
// source document and removing a faulty row. Later steps rely on the filter set by earlier ones,
// so moving a block changes its expected values.
void TestSiteBookkeeping::siteLedger_fromTheSiteCardRunsBalancesPerCurrencyOpensSourcesAndRemovesFaultyRows()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    d.site(QStringLiteral("P2"), 10000.0);
    // Inserts a ledger row with its own day and currency. With a kind given, it also gets the kind
    // and key of a source document, which is what opening the source goes by.
    const auto row = [&](const char* site, const QDate& day, double borc, double alacak, const char* currency,
                         const char* kind = nullptr, qint64 source = 0) {
        test::Columns c = {{QStringLiteral("SIRKETKODU"), kCompany},
                           {QStringLiteral("PROJENO"), QString::fromLatin1(site)},
                           {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0))},
                           {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                           {QStringLiteral("BORC"), borc},
                           {QStringLiteral("ALACAK"), alacak},
                           {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)}};
        if (kind) {
            c << std::pair{QStringLiteral("EVRAKCINSI"), QVariant(QString::fromLatin1(kind))};
            c << std::pair{QStringLiteral("EVRAKKAYITNO"), QVariant(double(source))};
        }
        return test::insertRow(d.db, QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCSANTIYEHAREKET"), c);
    };
    // Entered out of date order: the balance runs by date.
    row("P1", QDate(2027, 3, 5), 0, 300, "TL", "CEK", 77);
    row("P1", QDate(2027, 3, 1), 1000, 0, "TL");
    // A USD row between the two TL days, and after it a TL row of another site. Neither may enter
    // the TL balance of P1.
    row("P1", QDate(2027, 3, 2), 50, 0, "USD");
    row("P2", QDate(2027, 3, 1), 999, 0, "TL");
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    // Handles three windows: the card, the ledger opened from it, and the cheque window opened
    // from a row. The last one fits neither branch and is simply recorded and closed.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* card = qobject_cast<contracts::Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("PROJENO"), QStringLiteral("P1")));
            QVERIFY(card->btn_hareket->isEnabled());
            card->btn_hareket->click();
        } else if (auto* w = qobject_cast<contracts::Tfrm_santiyehareket*>(&dialog)) {
            QVERIFY(w->windowTitle().endsWith(QStringLiteral("Carı Ünvan :Şantiye P1")));
            // "Tablo Ayarları Kaydet" keeps the ledger's grid layout in its own file.
            QAction* keep = nullptr;
            // The menu entry is looked up by its caption, since the caption is what the user goes
            // by.
            for (QAction* a : w->mnu_rapor->actions())
                if (a->text() == QStringLiteral("Tablo Ayarları Kaydet")) keep = a;
            QVERIFY(keep);
            keep->trigger();
            QVERIFY(QFile::exists(QDir(d.session.ctx.programyolu).filePath(QStringLiteral("SANTIYEHTABLOAYAR.ini"))));
            // Returns day and running balance of each listed row, read anew on every call, so it
            // can be used again after each listing.
            const auto listed = [&] {
                QStringList out;
                Dataset& rows = w->listDataset();
                for (int i = 0; i < rows.rowCount(); ++i)
                    out << rows.value(i, rows.fieldIndex(QStringLiteral("ISLEMTARIHI")))
                                   .toDate()
                                   .toString(Qt::ISODate) +
                               QLatin1Char('|') +
                               QString::number(
                                   rows.value(i, rows.fieldIndex(QStringLiteral("YURUYENBAKIYE"))).toDouble(), 'f', 2);
                return out;
            };
            // Drops earlier messages so that the comparison further down counts just those of the
            // listings here.
            d.messages.shown.clear();
            QVERIFY(w->listele());
            // 1000 debit gives 1000; less the 300 credit four days later leaves 700.
            QCOMPARE(listed(), (QStringList{"2027-03-01|1000.00", "2027-03-05|700.00"}));
            QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_bakiye"))->text(), QStringLiteral("700,00"));
            QCOMPARE(w->lbl_durum->text(), QStringLiteral("Borc"));
            // Each row's balance and its side word show without scrolling in a window as wide as the screen.
            w->setWindowState(Qt::WindowNoState);
            w->resize(1200, 860);
            QCoreApplication::processEvents();
            QTableView* view = w->grid().view();
            int side = -1;
            // The column with the side word is found by its heading, because its position can
            // differ with the grid's layout.
            for (int i = 0; i < view->model()->columnCount(); ++i)
                if (view->model()->headerData(i, Qt::Horizontal).toString() == QLatin1String("B/A")) side = i;
            QVERIFY(side >= 0);
            QVERIFY(view->columnViewportPosition(side) + view->columnWidth(side) <= view->viewport()->width());
            // The rows are in two currencies: said once.
            QCOMPARE(d.messages.shown, QStringList{SiteFigures::kManyCurrencies});
            // Listing the other currency starts a balance of its own: 50, without the TL rows. The
            // hint about several currencies is not repeated, so the number of messages stays at 1.
            w->combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(QStringLiteral("USD"));
            QVERIFY(w->listele());
            QCOMPARE(listed(), QStringList{"2027-03-02|50.00"});
            QCOMPARE(d.messages.shown.size(), 1);
            // A date range keeps the balance the earlier rows made.
            w->combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(QStringLiteral("TL"));
            // From 3 March on just the cheque row is left. Its balance is still 700 and not -300:
            // the 1000 from before the range is carried into it.
            w->edits.value(QStringLiteral("edt_tarih1"))->setText(QStringLiteral("03.03.2027"));
            QVERIFY(w->listele());
            QCOMPARE(listed(), QStringList{"2027-03-05|700.00"});
            // Nothing was written to the rows.
            QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket where bakiye is not null")),
                     QStringList{"0"});
            // The statements and the group report print the listed rows from the shipped layouts.
            QStringList printed;
            // Instead of a preview window, the report is prepared and searched for two amounts:
            // 300,00, the row's credit, and 700,00, its balance. A missing amount is noted as "-",
            // so the result tells which one failed.
            w->outputs().preview = [&](shell::LayoutPrint& print) {
                const auto document = print.report.prepare();
                QString seen = print.report.layout().title;
                for (const QString& figure : {QStringLiteral("300,00"), QStringLiteral("700,00")})
                    seen += QLatin1Char('|') + (document->find(figure, 0, 0) ? figure : QStringLiteral("-"));
                printed << seen;
            };
            // The statements are asked for by file name and looked up in the program folder, so
            // the layouts shipped with the program are copied there first. `QFile::copy` does not
            // overwrite; copying the same file twice would fail the check.
            for (const char* layout : {"santiyecarihareket1.frf", "santiyecarihareket2.frf",
                                       "santiyecarihareket_dar.frf", "santiyecarihareketgrupraporu1.frf"})
                QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(layout)),
                                    QDir(d.folder.path()).filePath(QString::fromLatin1(layout))));
            for (const char* layout :
                 {"santiyecarihareket1.frf", "santiyecarihareket2.frf", "santiyecarihareket_dar.frf"})
                QVERIFY2(w->yazdir(QString::fromLatin1(layout)), qPrintable(d.messages.last()));
            // The group report groups by the field chosen in this box, here the kind of
            // transaction.
            w->cmb_index1->setCurrentText(QStringLiteral("ISLEMTURU"));
            QVERIFY2(w->IndexeGoreGrupRaporu1Click(), qPrintable(d.messages.last()));
            // The date range is still set, so each report covers the one row of 5 March. The group
            // report prints the credit but no running balance, hence its "-".
            QCOMPARE(
                printed,
                (QStringList{"ŞANTİYE CARİ EKSTRE|300,00|700,00", "ŞANTİYE CARİ HAREKET RAPORU (EKSTRE)|300,00|700,00",
                             "ŞANTİYE CARİ EKSTRE|300,00|700,00", "İNDEXE GÖRE ŞANTİYE GRUP RAPORU|300,00|-"}));
            // The cheque row opens the cheque window on its key.
            QVERIFY(w->openSource(0));
            // The faulty row goes once its Ref.No is typed; another number removes nothing.
            const QString key = w->listDataset().value(QStringLiteral("KAYITNO")).toString();
            QStringList asked;
            // The lambda takes this by reference, so changing it later changes the next answer
            // without setting the hook again.
            QString answer = QStringLiteral("999999");
            w->inputText = [&](const QString& caption, const QString&, const QString&) -> std::optional<QString> {
                asked << caption;
                return answer;
            };
            QVERIFY(!w->HataliHareketSil1Click());
            QCOMPARE(d.messages.last(), accounts::LedgerRows::kWrongKey);
            answer = key;
            QVERIFY(w->HataliHareketSil1Click());
            QCOMPARE(d.messages.last(), contracts::SiteLedger::kDeleted);
            // The question was put for the wrong number and for the right one, which shows that
            // the refusal came from the comparison and not from an earlier check.
            QCOMPARE(asked, QStringList(2, accounts::LedgerRows::kKeyQuestion));
            QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket where projeno = 'P1'")),
                     QStringList{"2"});
        }
        dialog.close();
    });
    // Needed before the window opens: the Desk grants rights for payments and sites, but not for
    // cheques.
    test::grantRights(d.db, QStringLiteral("cek"), shell::Rights::full());
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_santiyeler", "nor::contracts::Tfrm_santiyehareket",
                                 "nor::portfolio::Tfrm_cekler"}));

    // Without the second special right the faulty-row removal is refused and removes nothing.
    contracts::SiteLedger ledger(d.db, d.session.ctx, test::rightsWithout({shell::Right::OZELYETKI2}));
    const qint64 key = d.rows(QStringLiteral("select first 1 kayitno from santiyehareket")).value(0).toLongLong();
    QCOMPARE(ledger.removeFaulty(key).message, contracts::SiteLedger::kNotAllowed);
    // Three rows: the two left for P1 and the one of P2.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket")), QStringList{"3"});
}

// Enters a stock movement of a project from the site card. The list must start empty, the entry
// must carry the project over, and an incomplete entry must be refused before a complete one is
// saved.
void TestSiteBookkeeping::projectStock_fromTheSiteCardChecksSavesAndListsTheProject()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    // A row of another project and one of another company are not listed.
    for (const auto& [project, company] : {std::pair{"P2", "01"}, std::pair{"P1", "02"}})
        test::insertRow(d.db, QStringLiteral("PROJEHAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHAKEDIS"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("PROJEKODU"), QString::fromLatin1(project)}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* card = qobject_cast<contracts::Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("PROJENO"), QStringLiteral("P1")));
            QVERIFY(card->btn_stokhareket->isEnabled());
            card->btn_stokhareket->click();
        } else if (auto* w = qobject_cast<contracts::Tfrm_projehareket*>(&dialog)) {
            // Both prepared rows are filtered out, so a row seen later in this window is the one
            // entered here.
            QCOMPARE(w->dataset().rowCount(), 0);
            // The boxes sit in their three groups.
            for (const auto& [group, title, box] : {std::tuple{"grp_stok", " Stok Bilgileri ", "STOKKODU"},
                                                    std::tuple{"grp_tutar", " Tutar Bilgileri", "KDVORANI"},
                                                    std::tuple{"grp_fis", " Fiş Bilgileri", "FATURANO"}}) {
                auto* g = w->findChild<QGroupBox*>(QLatin1String(group));
                QVERIFY2(g && g->title() == QString::fromUtf8(title), group);
                QVERIFY2(g->isAncestorOf(w->editor(QLatin1String(box))), box);
            }
            const auto text = [&](const char* column) {
                QWidget* e = w->editor(QString::fromLatin1(column));
                if (auto* l = qobject_cast<QLineEdit*>(e)) return l->text();
                if (auto* b = qobject_cast<QComboBox*>(e)) return b->currentText();
                return QStringLiteral("<none>");
            };
            // The account picker waits for a row being entered.
            w->pickAccount = [] { return std::optional<QStringList>(QStringList{"SAHIP", "Ünvan SAHIP"}); };
            // No entry is open yet, so the picker refuses. After the button for a new row the same
            // call succeeds.
            QVERIFY(!w->CariAraClick());
            QVERIFY(w->btn_yeniClick());
            // A new row is filled before the user types: project number and name from the card,
            // the module name, and the user from the login.
            QCOMPARE(QStringList({text("PROJEKODU"), text("PROJEADI"), text("MODULADI"), text("KULLANICI")}),
                     (QStringList{"P1", "Şantiye P1", "ŞANTİYE", "ali"}));
            // The checks in their order: the first empty one is told.
            qobject_cast<QComboBox*>(w->editor(QStringLiteral("MODULADI")))->setCurrentText(QString());
            // A yes is kept ready for a question put during the save, so that the refusal comes
            // from the empty field and not from a missing answer.
            d.messages.answers = {true};
            QVERIFY(!w->btn_kaydetClick());
            QCOMPARE(d.messages.last(), QStringLiteral("Modül Adı Boş Olamaz"));
            qobject_cast<QComboBox*>(w->editor(QStringLiteral("MODULADI")))->setCurrentText(QStringLiteral("ŞANTİYE"));
            QVERIFY(w->CariAraClick());
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("STOKKODU")))->setText(QStringLiteral("BORU"));
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("STOKADI")))->setText(QStringLiteral("Bakır Boru"));
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("GIRISMIKTAR")))->setText(QStringLiteral("12"));
            d.messages.answers = {true};
            QVERIFY(w->btn_kaydetClick());
            // A successful save locks the record again, and the list grows from 0 to 1.
            QVERIFY(w->isRecordLocked());
            QCOMPARE(w->dataset().rowCount(), 1);
            QCOMPARE(listedText(*w, "GIRISMIKTAR"), QStringLiteral("12,00"));
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_santiyeler", "nor::contracts::Tfrm_projehareket"}));
    // The condition on the stock code leaves out the two rows inserted at the start, which have
    // none. The account title comes from the picked pair.
    QCOMPARE(d.rows(QStringLiteral("select projekodu, cariunvan, stokadi, girismiktar, moduladi, kullanici from "
                                   "projehareket where stokkodu is not null")),
             QStringList{"P1|Ünvan SAHIP|Bakır Boru|12.00|ŞANTİYE|ali"});
    // Its key is not one a progress payment can take.
    QVERIFY(d.payments().save(d.payment(), true, kDay).done());
    QCOMPARE(d.rows(QStringLiteral("select count(*) from hakedis h join projehareket p on p.kayitno = h.kayitno")),
             QStringList{"0"});
}

// One run for each of the three statement layouts. All of them have to show the same balances, so
// the expected values stand once, in the test itself.
void TestSiteBookkeeping::siteLedger_statementsPrintEachBalanceWithItsSide_data()
{
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"santiyecarihareket1.frf", "santiyecarihareket2.frf", "santiyecarihareket_dar.frf"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

// Prints the statement twice, over the whole ledger and from the second day on, and reads the
// balances from the prepared page, since a wrong field or a covered text in the layout would not
// show in the dataset.
void TestSiteBookkeeping::siteLedger_statementsPrintEachBalanceWithItsSide()
{
    QFETCH(QString, layout);
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    // A debit balance, a credit balance, a settled one and a credit to close, in date order.
    const std::tuple<int, double, double> rows[] = {{1, 500, 0}, {2, 0, 800}, {3, 300, 0}, {4, 0, 150}};
    for (const auto& [day, borc, alacak] : rows)
        test::insertRow(d.db, QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCSANTIYEHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("PROJENO"), QStringLiteral("P1")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2027, 3, day), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout),
                        QDir(d.folder.path()).filePath(layout)));
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Each printed row: its balance and what stands right of it, as the page shows them.
    QStringList printed;
    bool reached = false;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<contracts::Tfrm_santiyehareket*>(&dialog);
        QVERIFY(w);
        reached = true;
        QVERIFY(w->listele());
        // Called once for each print. It goes through the items of the first page and appends to
        // `printed`, so the results of both prints follow one another.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            const auto page = document->page(1);
            QVERIFY(page);
            // Maps sort by key, so the inner map gives the texts of a line from left to right,
            // however the layout happens to order them.
            QMap<int, QMap<double, QString>> lines;  // band line → texts by their left edge
            QMap<double, QString> closing;           // the totals line under the rows
            for (const ReportItem& item : page->items) {
                if (item.kind == ReportItem::Kind::Text && item.band == ReportBand::Type::MasterData)
                    lines[item.line].insert(item.rect.left(), item.text);
                // The totals band also prints the number of records. That text is left out, as it
                // would otherwise mix with the closing line.
                if (item.kind == ReportItem::Kind::Text && item.band == ReportBand::Type::Summary &&
                    !item.text.startsWith(QStringLiteral("Kayıt sayısı")))
                    closing.insert(item.rect.left(), item.text);
            }
            // The greatest possible key makes the closing line come last in the loop, behind every
            // row.
            lines[std::numeric_limits<int>::max()] = closing;
            for (const auto& texts : lines) {
                const QStringList cells = texts.values();
                // The balance is the last money figure of the row: debit, credit, balance.
                static const QRegularExpression money(QStringLiteral("^-?[0-9.]+,[0-9]{2}$"));
                int balance = -1;
                for (int i = 0; i < cells.size(); ++i)
                    if (money.match(cells.at(i)).hasMatch()) balance = i;
                // The side word is read from the cell after the balance, so there has to be one;
                // this check also protects the access in the next line.
                QVERIFY(balance >= 0 && balance + 1 < cells.size());
                printed << cells.at(balance) + QLatin1Char(' ') + cells.at(balance + 1).trimmed();
            }
        };
        QVERIFY2(w->yazdir(layout), qPrintable(d.messages.last()));
        // From the second day on: the rows keep the balance the first one made, and so does the closing balance.
        w->edits.value(QStringLiteral("edt_tarih1"))->setText(QStringLiteral("02.03.2027"));
        QVERIFY(w->listele());
        QVERIFY2(w->yazdir(layout), qPrintable(d.messages.last()));
        dialog.close();
    });
    // The ledger is opened directly with the project's number and name, without going through the
    // card.
    QCOMPARE(opener.open(shell::WindowRequest::to(
                 contracts::Tfrm_santiyehareket::kWindowClass,
                 shell::SiteLedgerRequest{QStringLiteral("P1"), QStringLiteral("Şantiye P1")})),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reached);
    // The statement ends with its closing balance and side under the rows' balances.
    QCOMPARE(printed, (QStringList{"500,00 Borc", "-300,00 Alacak", "0,00 Sıfır", "-150,00 Alacak", "150,00 Alacak",
                                   "-300,00 Alacak", "0,00 Sıfır", "-150,00 Alacak", "150,00 Alacak"}));
}

// Checks two commands of the ledger window, the search and the mail, and at the end the notes of a
// row. The mail is caught by a hook, so its content can be read without a server.
void TestSiteBookkeeping::siteLedger_findsAListedRowAndMailsTheListToTheSite()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    Query::exec(d.db, d.tr, QStringLiteral("update santiyeler set email = 'santiye@example.com'"));
    // As in the other ledger tests, but with a description, since that is the text both the search
    // and the mail work with.
    const auto row = [&](const char* site, int day, double borc, double alacak, const char* text) {
        test::insertRow(d.db, QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCSANTIYEHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("PROJENO"), QString::fromLatin1(site)},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2027, 3, day), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                         {QStringLiteral("ACIKLAMA"), QString::fromUtf8(text)},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    };
    // The angle brackets are there to check the mail, whose body is HTML: they have to arrive as
    // text and not as a tag.
    row("P1", 1, 1500, 0, "Boya <b>");
    row("P1", 2, 0, 400, "Demir");
    // Contains "Demir" as the row of P1 does, and a second word found nowhere else, so it shows
    // whether the search or the mail reaches into another site.
    row("P2", 1, 999, 0, "Demir başka");
    // The account ledger's mail settings (its parameters 6 to 9).
    QList<shell::ParameterDef> defs = accounts::LedgerWindowSettings::definitions();
    // Sender's name, server, sender's address and password, in the order of the parameters.
    const QStringList mail{QStringLiteral("Norvik İnşaat"), QStringLiteral("127.0.0.1:9"),
                           QStringLiteral("santiye@norvik.example"), QStringLiteral("parola")};
    // The list counts from 0, so parameter 6 is at index 5 and the four values go to indexes 5 to
    // 8. An entry inserted before them in the definitions would shift this.
    for (int i = 0; i < 4; ++i) defs[5 + i].hint = mail[i];
    // Stored under the key of the account ledger's window, which the site ledger reads its mail
    // settings from. This has to happen before the window sends.
    QVERIFY(shell::WindowParameters(d.db, d.tr).seed(accounts::LedgerWindowSettings::kWindowKey, defs, d.messages));
    d.tr.commitWrites();

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList sent;
    QStringList opened;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* card = qobject_cast<contracts::Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("PROJENO"), QStringLiteral("P1")));
            card->btn_hareket->click();
        } else if (auto* w = qobject_cast<contracts::Tfrm_santiyehareket*>(&dialog)) {
            QVERIFY(w->listele());
            // The search finds among the listed rows of the site only.
            QString typed = QStringLiteral("demir");
            w->askSearchText = [&] { return std::optional<QString>(typed); };
            QVERIFY(w->CariHareketBul1->isEnabled());
            QVERIFY(w->CariHareketBul1Click());
            QCOMPARE(w->listDataset().value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Demir"));
            // This word occurs in the ledger of P2 alone. The search has to fail, and the current
            // row must stay where it was.
            typed = QStringLiteral("başka");
            QVERIFY(!w->CariHareketBul1Click());
            QCOMPARE(d.messages.last(), contracts::Tfrm_santiyehareket::kNotFound);
            QCOMPARE(w->listDataset().value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Demir"));

            // The mail: the listed rows, the debit and the credit under their own headings.
            w->sendMail = [&](const SmtpAccount& account, const MailMessage& m) {
                sent << account.host + QLatin1Char('|') + m.recipientAddress + QLatin1Char('|') + m.subject;
                for (const char* line : {"<h5> Proje No       : P1</h5>", "<h5> TOPLAM BORC      : 1.500,00</h5>",
                                         "<h5> TOPLAM ALACAK    : 400,00</h5>",
                                         "<h5> BAKİYE           : 1.100,00  Borc</h5>", "Boya &lt;b&gt;"})
                    if (m.html.contains(QString::fromUtf8(line))) sent << QString::fromUtf8(line);
                // 999 is the debit of the other site's row. If it turned up, this extra entry
                // would make the final comparison fail.
                if (m.html.contains(QStringLiteral("999"))) sent << QStringLiteral("another site's row");
            };
            QVERIFY(w->MailGonder1Click());
            QCOMPARE(d.messages.last(), accounts::StatementMail::kSent);
            // A site card without an address is told so, and nothing goes out.
            Query::exec(d.db, d.tr, QStringLiteral("update santiyeler set email = null"));
            QVERIFY(!w->MailGonder1Click());
            QCOMPARE(d.messages.last(), contracts::SiteLedgerMail::kNoAddress);
            // The current row's notes, under its site.
            QVERIFY(w->AciklamaNotlar1->isEnabled());
            // Opens a window of its own, which arrives in the last branch of the shower.
            QVERIFY(w->AciklamaNotlar1Click());
        } else {
            opened << QString::fromLatin1(dialog.metaObject()->className());
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    // One set of entries, although the mail command ran twice: the refused second call did not
    // reach the hook.
    QCOMPARE(sent, (QStringList{"127.0.0.1:9|santiye@example.com|ŞANTİYE CARİ EKSTRE BİLGİLERİNİZ",
                                "<h5> Proje No       : P1</h5>", "<h5> TOPLAM BORC      : 1.500,00</h5>",
                                "<h5> TOPLAM ALACAK    : 400,00</h5>", "<h5> BAKİYE           : 1.100,00  Borc</h5>",
                                "Boya &lt;b&gt;"}));
    QCOMPARE(opened, QStringList{"nor::shell::Tfrm_notlar"});
}

// Without full rights the faulty-row removal opens only through "Yönetici
// Kodu", whose code is the account ledger's administrator code.
void TestSiteBookkeeping::siteLedger_faultyRemovalWithoutFullRightsNeedsTheAdministratorCode()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    // A row entered by hand, without a source document, so nothing but the rights can stand in the
    // way of its removal.
    d.siteRow(QStringLiteral("P1"), QStringLiteral("Manuel"), QStringLiteral("C.Hareket"), 100, 0);
    // Takes the place of the full rights the Desk granted. It must be done before the window is
    // built.
    test::grantRights(d.db, QStringLiteral("santiye"), test::rightsWithout({shell::Right::TAMYETKI}));
    // Built directly rather than through the opener, since no second window is involved; the last
    // argument hands over the project.
    contracts::Tfrm_santiyehareket w(d.session, d.messages, {QStringLiteral("P1"), QStringLiteral("Şantiye P1")});
    QVERIFY(w.listele());
    const QString key = w.listDataset().value(QStringLiteral("KAYITNO")).toString();
    // Answers are used up in order, one for each question. With none left the hook returns
    // nothing, which stands for a cancelled box.
    QStringList answers;
    w.inputText = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    };
    const QString count = QStringLiteral("select count(*) from santiyehareket");

    // No answer is prepared, yet the message is the one about rights: they are checked before the
    // number is asked for.
    QVERIFY(!w.HataliHareketSil1Click());
    QCOMPARE(d.messages.last(), contracts::SiteLedger::kNotAllowed);
    answers = {QStringLiteral("KT000000")};
    w.YoneticiKodu1Click();
    QCOMPARE(d.messages.last(), accounts::LedgerAdminCode::kWrongCode);
    // A wrong code must leave things as they were, so the direct command is still refused.
    QVERIFY(!w.HataliHareketSil1Click());
    QCOMPARE(d.rows(count), QStringList{"1"});

    // Two answers for one command: after the right code, the window goes straight on to ask for
    // the row's number and removes the row.
    answers = {QStringLiteral("KT471502"), key};
    w.YoneticiKodu1Click();
    QCOMPARE(d.messages.last(), contracts::SiteLedger::kDeleted);
    QCOMPARE(d.rows(count), QStringList{"0"});
}

// Each row says whether the entry is new, which field is emptied, whether the save right is
// missing, and the message expected. An empty message stands for a successful save.
void TestSiteBookkeeping::siteLedger_saveChecksAManualRow_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("withoutSaveRight");
    QTest::addColumn<QString>("message");
    QTest::newRow("kind") << true << "ISLEMTURU" << false << contracts::SiteLedger::kNoKind;
    QTest::newRow("kind of a changed row") << false << "ISLEMTURU" << false << contracts::SiteLedger::kNoKind;
    QTest::newRow("currency") << true << "PARABIRIMI" << false << contracts::SiteLedger::kNoCurrency;
    QTest::newRow("account") << true << "CARIKOD" << false << contracts::SiteLedger::kNoAccount;
    QTest::newRow("date") << true << "ISLEMTARIHI" << false << contracts::SiteLedger::kNoDate;
    // Nothing is emptied here, so the entry is complete and the refusal can come only from the
    // missing right.
    QTest::newRow("save right") << true << "" << true << contracts::SiteLedger::kNotAllowed;
    // A changed row is saved with an empty currency; only a new one needs it.
    QTest::newRow("currency of a changed row") << false << "PARABIRIMI" << false << QString();
}

// Saves one manual row, new or changed, and checks both answers: on refusal the message, the field
// at fault and an unchanged table, on success the stored row.
void TestSiteBookkeeping::siteLedger_saveChecksAManualRow()
{
    QFETCH(bool, isNew);
    QFETCH(QString, emptied);
    QFETCH(bool, withoutSaveRight);
    QFETCH(QString, message);
    Desk d;
    // A second service with full rights prepares the data, so that preparing works even in the run
    // whose own service may not save.
    contracts::SiteLedger full(d.db, d.session.ctx, shell::Rights::full());
    columns::RecordValues row = full.newRow(QStringLiteral("P1"), QStringLiteral("Şantiye P1"), kDay.date());
    // The account is the one required field that a new row does not bring along. With it set, the
    // field emptied below is the only gap.
    row.set(QStringLiteral("CARIKOD"), QStringLiteral("USTA1"));
    row.set(QStringLiteral("BORC"), 250.0);
    if (!isNew) {
        QVERIFY(full.save(row).done());
        // Reads the row back, so that the change starts from what is stored. The save has put the
        // new key into `row`, and without it there would be nothing to look up.
        row = *full.row(row.key);
    }
    // Count and sum together show an added row as well as a changed amount. Taken after the
    // preparation, they are 1 and 250 for a changed row.
    const QString before = d.rows(QStringLiteral("select count(*), sum(borc) from santiyehareket")).join(',');
    if (!emptied.isEmpty()) row.set(emptied, QVariant());
    contracts::SiteLedger ledger(d.db, d.session.ctx,
                                 withoutSaveRight ? test::rightsWithout({shell::Right::KAYIT}) : shell::Rights::full());
    const shell::RecordOutcome outcome = ledger.save(row);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.done(), message.isEmpty());
    if (!outcome.done()) {
        QCOMPARE(d.rows(QStringLiteral("select count(*), sum(borc) from santiyehareket")).join(','), before);
        // The field name is what lets a window put the user on the box at fault. A missing right
        // concerns no field, so it is left out there.
        if (!withoutSaveRight) QCOMPARE(outcome.field, emptied);
    } else {
        // Groups by the second column of the select list, the currency. One row with "-" means
        // that the emptied currency was stored as empty and not filled in again.
        QCOMPARE(d.rows(QStringLiteral("select count(*), coalesce(parabirimi, '-') from santiyehareket group by 2")),
                 QStringList{"1|-"});
    }
}

// Works through the entry panel of the ledger window: locked, new row, refusals, save, change,
// cancel and removal. The row E-7 entered on the way is used by the steps after it.
void TestSiteBookkeeping::siteLedger_manualRowsEnteredChangedAndRemovedInTheWindow()
{
    Desk d;
    d.site(QStringLiteral("P1"), 10000.0);
    // The site owes 4,700: the row keeps its signed balance with "Alacak" beside it, as the footer names it.
    test::insertRow(d.db, QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCSANTIYEHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("PROJENO"), QStringLiteral("P1")},
                     {QStringLiteral("ISLEMTARIHI"), kDay},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                     {QStringLiteral("ALACAK"), 4700.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool reached = false;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* card = qobject_cast<contracts::Tfrm_santiyeler*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("PROJENO"), QStringLiteral("P1")));
            card->btn_hareket->click();
        } else if (auto* w = qobject_cast<contracts::Tfrm_santiyehareket*>(&dialog)) {
            reached = true;
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("Şantiye Cari Hareket")));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_baslik"))->text(),
                     QStringLiteral("Proje-Şantiye Cari Hareketleri : P1 - Şantiye P1"));
            // Refers to the window's own dataset, so it shows the new rows after each listing,
            // save and removal.
            Dataset& rows = w->listDataset();
            const auto shown = [&](const char* field) { return rows.displayText(QString::fromLatin1(field)); };
            QVERIFY(w->listele());
            // The list keeps the sign and adds the side word; the total below it shows the bare
            // amount with the same word.
            QCOMPARE(shown("YURUYENBAKIYE") + QLatin1Char(' ') + shown("BAKIYEDURUMU"),
                     QStringLiteral("-4.700,00 Alacak"));
            QCOMPARE(
                w->totalBoxes.value(QStringLiteral("edt_bakiye"))->text() + QLatin1Char(' ') + w->lbl_durum->text(),
                QStringLiteral("4.700,00 Alacak"));

            // Locked, the panel shows the current row and takes nothing.
            QCOMPARE(w->lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
            QVERIFY(!w->edt_borc->isEnabled());
            QCOMPARE(w->edt_alacak->text(), QStringLiteral("4.700,00"));
            // Saving is refused while no entry is open, since there is nothing to save.
            QVERIFY(!w->KaydetClick());

            // "Yeni Kayit": the defaults, the site handed over; the account is needed.
            QVERIFY(w->YeniKayitClick());
            QCOMPARE(w->lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
            // While an entry is open, a second new row would drop what has been typed, so the
            // button is off.
            QVERIFY(!w->btn_yeni->isEnabled());
            QCOMPARE(w->cbx_islemturu->currentText(), QStringLiteral("C.Hareket"));
            QCOMPARE(w->cbx_hparabirimi->currentText(), QStringLiteral("TL"));
            QCOMPARE(w->edt_projeno->text() + QLatin1Char('|') + w->edt_projeadi->text(),
                     QStringLiteral("P1|Şantiye P1"));
            QCOMPARE(w->edt_islemtarihi->text(), displayformat::formatDate(QDate::currentDate()));
            // Enter moves on from the date; the focused box shows aqua, the one left white.
            w->activateWindow();
            // Keyboard focus needs an active window; without waiting for it, `focusWidget` could
            // still be empty.
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->edt_islemtarihi->setFocus();
            QTest::keyClick(w->edt_islemtarihi, Qt::Key_Return);
            // The cast gives both sides the same pointer type, which QCOMPARE requires.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->edt_vadetarihi));
            QCOMPARE(w->edt_vadetarihi->palette().color(QPalette::Active, QPalette::Base), QColor(0, 255, 255));
            QCOMPARE(w->edt_islemtarihi->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
            // Clears the earlier texts, so that the last message is sure to come from this save.
            d.messages.shown.clear();
            QVERIFY(!w->KaydetClick());
            QCOMPARE(d.messages.last(), contracts::SiteLedger::kNoAccount);
            // Code and title of the account, then two values that end up in OZELKOD2 and
            // MUHASEBEKODU of the saved row.
            w->pickAccount = [] {
                return std::optional<QStringList>(QStringList{"USTA1", "Ünvan USTA1", "Ali Usta", "320.01"});
            };
            QVERIFY(w->CariAraClick());
            // A number that does not read is refused at its box; nothing is written.
            w->edt_borc->setText(QStringLiteral("12a"));
            QVERIFY(!w->KaydetClick());
            // Still the one row from the beginning. A lenient reading of "12a" as 12 or 0 would
            // have written a second one.
            QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket")), QStringList{"1"});
            // The dot separates thousands and the comma decimals, so this is stored as 1000.50.
            w->edt_borc->setText(QStringLiteral("1.000,50"));
            w->edt_evrakno->setText(QStringLiteral("E-7"));
            // One day after the existing row, so the new one comes last in date order and its
            // balance continues from -4700.
            w->edt_islemtarihi->setText(QStringLiteral("11.03.2027"));
            QVERIFY(w->KaydetClick());
            QCOMPARE(w->lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
            // The condition on the debit picks the new row, since the first one has none. Document
            // kind and source key read as "-" and -1 because a manual row belongs to no document.
            QCOMPARE(d.rows(QStringLiteral(
                         "select carikod, cariunvan, evrakno, islemtarihi, islemturu, borc, alacak, parabirimi, "
                         "projeno, projeadi, kullanici, ozelkod1, ozelkod2, muhasebekodu, "
                         "coalesce(evrakcinsi, '-'), coalesce(evrakkayitno, -1) from santiyehareket where borc > 0")),
                     QStringList{"USTA1|Ünvan USTA1|E-7|2027-03-11|C.Hareket|1000.50|0.00|TL|P1|Şantiye P1|ali|0|"
                                 "Ali Usta|320.01|-|-1.00"});
            // The list and its totals again, on the row saved, its balance run on.
            QCOMPARE(w->lbl_kayit->text(), QStringLiteral("2"));
            // The window has listed again and stands on the saved row: -4700 + 1000.50 = -3699.50.
            QCOMPARE(
                shown("EVRAKNO") + QLatin1Char(' ') + shown("YURUYENBAKIYE") + QLatin1Char(' ') + shown("BAKIYEDURUMU"),
                QStringLiteral("E-7 -3.699,50 Alacak"));

            // "Değiştir/Düzenle" takes the row; the second press saves it, here without a currency.
            QVERIFY(w->DegistirClick());
            QVERIFY(w->edt_borc->isEnabled());
            // A change is open, so a new row is refused here too.
            QVERIFY(!w->YeniKayitClick());
            w->edt_alacak->setText(QStringLiteral("200"));
            // A new row would be refused without a currency; an existing one may be saved like
            // this.
            w->cbx_hparabirimi->setCurrentText(QString());
            QVERIFY(w->DegistirClick());
            QCOMPARE(d.rows(QStringLiteral("select coalesce(parabirimi, '-'), alacak from santiyehareket where "
                                           "evrakno = 'E-7'")),
                     QStringList{"-|200.00"});

            // "İptal" drops an entry: nothing is written.
            QVERIFY(w->YeniKayitClick());
            w->IptalClick();
            QVERIFY(w->isLocked());
            QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket")), QStringList{"2"});

            // "Kayit Sil" removes the current row after the question; "Hayır" keeps it.
            w->cbx_hparabirimi->setCurrentText(QString());
            w->combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(QString());
            QVERIFY(w->listele());
            QVERIFY(rows.locate(QStringLiteral("EVRAKNO"), QStringLiteral("E-7")));
            // The first answer is no and must leave the row in place; the next attempt finds it
            // still current.
            d.messages.answers = {false};
            QVERIFY(!w->KayitSilClick());
            d.messages.answers = {true};
            QVERIFY(w->KayitSilClick());
            // The 4700 of the first row remains. The credit of 200 went with the removed row E-7.
            QCOMPARE(d.rows(QStringLiteral("select count(*), sum(alacak) from santiyehareket")),
                     QStringList{"1|4700.00"});
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_santiyeler::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reached);

    // Without the rights of "santiye" the entry's commands are refused.
    contracts::SiteLedger ledger(d.db, d.session.ctx,
                                 test::rightsWithout({shell::Right::YENIKAYIT, shell::Right::SILME}));
    QCOMPARE(ledger.allows(shell::Right::YENIKAYIT).message, contracts::SiteLedger::kNotAllowed);
    const qint64 key = d.rows(QStringLiteral("select kayitno from santiyehareket")).value(0).toLongLong();
    QCOMPARE(ledger.remove(key).message, contracts::SiteLedger::kNotAllowed);
    // The refused removal left the remaining row where it was.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from santiyehareket")), QStringList{"1"});
}

}  // namespace tst_sitebookkeeping

// Supplies the program's entry point for this test class. The generated .moc file has to be
// included as well, because the class with Q_OBJECT is declared in this source file and not in a
// header.
NORELSA_TEST_MAIN(tst_sitebookkeeping, TestSiteBookkeeping)

#include "tst_sitebookkeeping.moc"
