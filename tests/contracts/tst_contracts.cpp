// The site-posting dialog other modules open: one site row per document
// link, found again and refreshed by later postings, with the site chosen
// the first time. Over a real Firebird database, the dialog driven offscreen.

#include "database.h"
#include "dataset.h"
#include "messages.h"
#include "pickerwindow.h"
#include "query.h"
#include "sitemovementposting.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_contracts {

using namespace nor;
using namespace nor::contracts;
using nor::test::TestDatabase;

namespace {

// Checks what the site dialog writes by comparing santiyehareket, rendered as text lines, with
// lines built by hand. A test builds its own Fixture, which seeds the sites, and then either calls
// post() for a full open, edit and close round or builds a dialog itself to look at its state
// between the steps. Both ways keep one order: set inputs, let the dialog look the document up,
// change controls, then confirm or cancel. The expected lines depend on cashReceipt(), the column
// order of kColumns and the fixture's user and date, so a change to one of these must be carried
// into row().
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QDate kDay(2026, 3, 14);

/// Every column of `SANTIYEHAREKET` but the key, in table order.
const QString kColumns = QStringLiteral(
    "carikod, cariunvan, projeno, projeadi, evrakno, islemtarihi, islemturu, aciklama, borc, alacak, vadetarihi, "
    "ozelkod1, ozelkod2, evrakkayitno, evrakcinsi, sirketkodu, kullanici, degistirmetarihi, parabirimi, "
    "muhasebekodu, bakiye, d_borc, d_alacak, d_bakiye, d_parabirimi, evrakdurumu, ekaciklama, evrakturu, "
    "santiyeturu, kilit");

/// A cash receipt of 250.50 as the cash window hands it over.
SiteMovementInputs cashReceipt()
{
    SiteMovementInputs in;
    in.santiye_carikod = QStringLiteral("C1");
    in.santiye_cariunvan = QStringLiteral("Müşteri A.Ş.");
    in.santiye_islemtarihi = QDateTime(kDay, QTime(0, 0));
    in.santiye_evrakno = QStringLiteral("K-5");
    // One month after 14.03.2026, which row() expects as 14.04.2026.
    in.santiye_vadetarihi = QDateTime(kDay.addMonths(1), QTime(0, 0));
    in.santiye_islemturu = QStringLiteral("Nakit");
    in.santiye_aciklama = QStringLiteral("Hakediş tahsilatı");
    // Only the credit side is set; santiye_borc keeps its default, and row() expects 0 there.
    in.santiye_alacak = 250.5;
    in.santiye_ozelkod1 = QStringLiteral("OK1");
    // Together with evrakcinsi and the session's company this number ties a row to its document.
    // Account code and evrakno are not part of the link: twoRowsOfOneLinkAreShownAsStored()
    // matches rows with another carikod and no evrakno.
    in.santiye_evrakkayitno = QStringLiteral("42");
    in.santiye_evrakcinsi = QStringLiteral("KASA");
    in.santiye_parabirimi = QStringLiteral("TL");
    in.santiye_muhasebekodu = QStringLiteral("100.01");
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

// The order of the members matters: db refers into t, tr into db, and session is built from db, so
// t must stay first.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, context(kCompany)};
    RecordedMessages messages;
    // Counts calls of the picker function that post() installs, summed over the postings of one
    // fixture.
    int pickerCalls = 0;
    // Expected in the degistirmetarihi column of rows the dialog writes.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    // Static, because it is called while the fixture's own members are still being initialised,
    // and by tests that switch the session to another company.
    static shell::LoginContext context(const QString& company)
    {
        shell::LoginContext ctx;
        ctx.aktifsirketkodu = company;
        ctx.kullanici = QStringLiteral("ZUL");
        return ctx;
    }

    Fixture()
    {
        // Two sites for company 01 and one for 02, so a picker that ignored the company would list
        // three.
        const QList<QStringList> sites = {{kCompany, "P-1", "Merkez Bina", "KONUT"},
                                          {kCompany, "P-2", "Depo", "SANAYİ"},
                                          {kOther, "P-9", "Şube", "OFİS"}};
        for (const QStringList& s : sites)
            Query::exec(db, tr,
                        QStringLiteral("insert into santiyeler (kayitno, sirketkodu, projeno, projeadi, santiyeturu) "
                                       "values (gen_id(AUTOINCSANTIYELER1, 1), :s, :n, :a, :t)"),
                        {{QStringLiteral("s"), s[0]},
                         {QStringLiteral("n"), s[1]},
                         {QStringLiteral("a"), s[2]},
                         {QStringLiteral("t"), s[3]}});
        tr.commitWrites();
    }

    /// One posting through the dialog: the picker answers `site` (empty: cancelled),
    /// `edit` changes the controls, then the dialog is confirmed or cancelled.
    bool post(const SiteMovementInputs& in, const QString& site, bool confirm = true,
              const std::function<void(Tfrm_santiye_kaydi&)>& edit = {})
    {
        // A new dialog for each posting, so a site kept from an earlier one can only come from the
        // database.
        Tfrm_santiye_kaydi dialog(session, messages);
        dialog.inputs = in;
        // Must be set before FormShow(), which may already ask for the site. The sites are read
        // when the dialog asks, with session.ctx as it is then. An empty `site` equals no seeded
        // PROJENO, so the loop finds nothing and nullopt stands for a cancelled picker.
        dialog.santiyeara = [this, site]() -> std::optional<SiteChoice> {
            ++pickerCalls;
            for (const SiteChoice& s : SiteMovementPosting(db, tr, session.ctx).sites())
                if (s.PROJENO == site) return s;
            return std::nullopt;
        };
        dialog.FormShow();
        // Runs after FormShow(), so that the edit changes controls already filled from the inputs.
        if (edit) edit(dialog);
        bool saved = false;
        if (confirm)
            saved = dialog.OKBtnClick();
        else
            dialog.CancelBtnClick();
        // Whichever way it closed, the block is empty again.
        if (dialog.result() != 0 || !confirm) {
            // QDialog::Rejected is 0, the same as the result of a dialog still open, so !confirm
            // is needed to include the cancelled case. An OK that was refused leaves the result at
            // 0 and skips this check, since the inputs are still in use.
            const SiteMovementInputs& left = dialog.inputs;
            // qFatal stops the run because QVERIFY, which returns without a value, cannot be used
            // in a function returning bool.
            if (!left.santiye_carikod.isEmpty() || !left.santiye_evrakkayitno.isEmpty() || left.santiye_borc != 0.0 ||
                left.santiye_alacak != 0.0 || left.santiye_islemtarihi.isValid())
                qFatal("the site inputs were not cleared");
        }
        return saved;
    }

    /// The whole table, every column but the key, in key order.
    QStringList table()
    {
        // Key order makes the lines comparable by position. The key itself is left out because it
        // comes from a generator; repostingRefreshesTheRowAndKeepsTheSite() checks it separately.
        return test::rowTexts(db, tr, QStringLiteral("select %1 from santiyehareket order by kayitno").arg(kColumns),
                              {}, test::CellText::DottedDays);
    }

    // The line table() gives for a posted cashReceipt(), with "-" for a column without a value.
    // `alacak` is text in the form the table shows, "250.5" and not "250,50". The site name
    // carries its own "|", so P-1 gives "P-1|Merkez Bina|K-5". Only P-1 and P-9 have a name and
    // type here; a test expecting another site needs a new branch in both choices.
    [[nodiscard]] QString row(const QString& site, const QString& alacak, const QString& company = kCompany) const
    {
        const QString name = site == QLatin1String("P-1")   ? QStringLiteral("Merkez Bina|")
                             : site == QLatin1String("P-9") ? QStringLiteral("Şube|")
                                                            : QStringLiteral("-|");
        const QString type = site == QLatin1String("P-1")   ? QStringLiteral("KONUT")
                             : site == QLatin1String("P-9") ? QStringLiteral("OFİS")
                                                            : QStringLiteral("-");
        return QStringLiteral(
                   "C1|Müşteri A.Ş.|%1|%2K-5|14.03.2026|Nakit|Hakediş tahsilatı|0|%3|14.04.2026|OK1|-|42|"
                   "KASA|%4|ZUL|%5|TL|100.01|-|-|-|-|-|-|-|-|%6|H")
            .arg(site.isEmpty() ? QStringLiteral("-") : site, name, alacak, company, today, type);
    }
};

}  // namespace

// No state is shared between the slots: they expect exact table contents, so rows left by another
// test would break them. Qt Test runs typedAmounts() once for each row that typedAmounts_data()
// adds.
class TestContracts : public QObject {
    Q_OBJECT

private slots:
    void firstPostingAsksForTheSiteAndWritesOneRow();
    void repostingRefreshesTheRowAndKeepsTheSite();
    void cancelledRepostingLeavesTheRowAsItWas();
    void sameDocumentInAnotherCompanyGetsItsOwnRow();
    void twoRowsOfOneLinkAreShownAsStored();
    void noAccountShowsAndWritesNothing();
    void pickerCancelledSavesNothingAndIsAskedAgain();
    void siteButtonOpensTheCompanySitePicker();
    void typedAmounts_data();
    void typedAmounts();
    void textsCutToTheirColumnsAndEmptyDatesStayEmpty();
};

void TestContracts::firstPostingAsksForTheSiteAndWritesOneRow()
{
    Fixture f;
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    QCOMPARE(f.pickerCalls, 1);
    QCOMPARE(f.table(), QStringList{f.row(QStringLiteral("P-1"), QStringLiteral("250.5"))});
    QVERIFY(f.messages.shown.isEmpty());
}

void TestContracts::repostingRefreshesTheRowAndKeepsTheSite()
{
    Fixture f;
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    // Read before the second posting, so the last check can tell a row updated in place from one
    // deleted and written anew.
    const QVariant key = Query::scalar(f.db, f.tr, QStringLiteral("select kayitno from santiyehareket"));
    SiteMovementInputs changed = cashReceipt();
    changed.santiye_alacak = 300;
    Tfrm_santiye_kaydi dialog(f.session, f.messages);
    dialog.inputs = changed;
    // Called directly instead of through post(), to look at the draft before it is confirmed.
    dialog.FormShow();
    QCOMPARE(int(dialog.draft().kind), int(SiteDraftKind::Refreshed));
    QCOMPARE(dialog.tbl_hareketler->rowCount(), 1);  // what was written for the document
    QCOMPARE(dialog.edt_projeno->text(), QStringLiteral("P-1"));
    QVERIFY(dialog.OKBtnClick());
    QCOMPARE(f.pickerCalls, 1);
    QCOMPARE(f.table(), QStringList{f.row(QStringLiteral("P-1"), QStringLiteral("300"))});
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select kayitno from santiyehareket")), key);
}

void TestContracts::cancelledRepostingLeavesTheRowAsItWas()
{
    Fixture f;
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    const QStringList before = f.table();
    SiteMovementInputs changed = cashReceipt();
    changed.santiye_alacak = 999;
    // Two changes are pending when the dialog is cancelled, the new amount from the inputs and the
    // typed ozelkod2, and neither may reach the table.
    QVERIFY(!f.post(changed, QString(), false, [](Tfrm_santiye_kaydi& d) { d.edt_ozelkod2->setText("X"); }));
    QCOMPARE(f.table(), before);
    // Closing the dialog any other way saves nothing either.
    Tfrm_santiye_kaydi dialog(f.session, f.messages);
    dialog.inputs = changed;
    dialog.show();  // the first show looks the row up
    QCOMPARE(int(dialog.draft().kind), int(SiteDraftKind::Refreshed));
    dialog.close();
    QCOMPARE(f.table(), before);
    // Closing the window must empty the inputs just as Cancel does, or the next posting could pick
    // up old values.
    QVERIFY(dialog.inputs.santiye_carikod.isEmpty());
    QCOMPARE(dialog.inputs.santiye_alacak, 0.0);
}

void TestContracts::sameDocumentInAnotherCompanyGetsItsOwnRow()
{
    Fixture f;
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    // The dialog made by the next post() reads the changed context. Document number and kind stay
    // the same, so the company alone separates the two rows.
    f.session.ctx = Fixture::context(kOther);
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-9")));
    // Asked a second time: the site chosen under company 01 is not carried over to 02.
    QCOMPARE(f.pickerCalls, 2);
    QCOMPARE(f.table(), (QStringList{f.row(QStringLiteral("P-1"), QStringLiteral("250.5")),
                                     f.row(QStringLiteral("P-9"), QStringLiteral("250.5"), kOther)}));
}

void TestContracts::twoRowsOfOneLinkAreShownAsStored()
{
    Fixture f;
    // Both rows carry the receipt's link, but account C0 and amount 10 differ from its C1 and
    // 250.5, so any copying from the inputs would show.
    for (const char* site : {"P-1", "P-2"})
        Query::exec(
            f.db, f.tr,
            QStringLiteral("insert into santiyehareket (kayitno, sirketkodu, evrakcinsi, evrakkayitno, carikod, "
                           "projeno, alacak) values (gen_id(AUTOINCSANTIYEHAREKET, 1), :s, 'KASA', 42, 'C0', "
                           ":p, 10)"),
            {{QStringLiteral("s"), kCompany}, {QStringLiteral("p"), QString::fromLatin1(site)}});
    f.tr.commitWrites();
    const QStringList before = f.table();
    Tfrm_santiye_kaydi dialog(f.session, f.messages);
    dialog.inputs = cashReceipt();
    dialog.FormShow();
    QCOMPARE(int(dialog.draft().kind), int(SiteDraftKind::Stored));
    QCOMPARE(dialog.edt_carikod->text(), QStringLiteral("C0"));  // as stored, nothing copied
    QCOMPARE(dialog.tbl_hareketler->rowCount(), 2);
    dialog.edt_ozelkod2->setText(QStringLiteral("ELLE"));
    QVERIFY(dialog.OKBtnClick());
    QStringList expected = before;
    // The pattern includes the two columns after ozelkod2 so that it does not hit the empty
    // ozelkod1: "|-|-|42|KASA" becomes "|-|ELLE|42|KASA". The edit lands in the row with the
    // lowest key, and since nothing else is replaced, the user and change date must stay as they
    // were.
    expected[0].replace(QStringLiteral("|-|42|KASA"), QStringLiteral("|ELLE|42|KASA"));
    QCOMPARE(f.table(), expected);
}

void TestContracts::noAccountShowsAndWritesNothing()
{
    Fixture f;
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    const QStringList before = f.table();
    SiteMovementInputs noAccount = cashReceipt();
    // Clearing the title is enough to count as no account, although santiye_carikod still holds
    // "C1".
    noAccount.santiye_cariunvan.clear();
    Tfrm_santiye_kaydi dialog(f.session, f.messages);
    dialog.inputs = noAccount;
    dialog.FormShow();
    QCOMPARE(int(dialog.draft().kind), int(SiteDraftKind::NoDocument));
    QCOMPARE(dialog.tbl_hareketler->rowCount(), 0);  // not even the document's own row
    QVERIFY(dialog.edt_carikod->text().isEmpty());
    QVERIFY(!dialog.edt_borc->isEnabled());
    // OK succeeds although there is nothing to write, so the caller is not held up.
    QVERIFY(dialog.OKBtnClick());
    QCOMPARE(f.table(), before);
    QCOMPARE(f.pickerCalls, 1);
}

void TestContracts::pickerCancelledSavesNothingAndIsAskedAgain()
{
    Fixture f;
    // A movement without a site is refused; the dialog stays open for a pick.
    QVERIFY(!f.post(cashReceipt(), QString()));
    QCOMPARE(f.messages.last(), Tfrm_santiye_kaydi::kNoSite);
    QVERIFY(f.table().isEmpty());
    // The next posting of the document asks again.
    QVERIFY(f.post(cashReceipt(), QStringLiteral("P-1")));
    QCOMPARE(f.pickerCalls, 2);
    QCOMPARE(f.table(), QStringList{f.row(QStringLiteral("P-1"), QStringLiteral("250.5"))});
}

void TestContracts::siteButtonOpensTheCompanySitePicker()
{
    Fixture f;
    QStringList listed;
    // The picker the dialog opens at once lists the company's sites; the user takes "Depo".
    QTimer::singleShot(0, [&listed] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        // `listed` then stays empty and the comparison below fails.
        if (!picker) return;
        listed << picker->objectName() << picker->windowTitle();
        for (int i = 0; i < picker->list().rowCount(); ++i)
            listed << picker->list().value(i, picker->list().fieldIndex(QStringLiteral("PROJENO"))).toString();
        // OKBtnClick() takes the current row, so locate() has to move to P-2 first.
        if (picker->list().locate(QStringLiteral("PROJENO"), QStringLiteral("P-2"))) picker->OKBtnClick();
    });
    // santiyeara is left as the dialog sets it, so the real picker opens.
    Tfrm_santiye_kaydi dialog(f.session, f.messages);
    dialog.inputs = cashReceipt();
    dialog.FormShow();
    QCOMPARE(listed, (QStringList{"Tfrm_santiyeara", "Proje - Şantiye Arama", "P-1", "P-2"}));
    QCOMPARE(dialog.edt_projeno->text(), QStringLiteral("P-2"));
    QCOMPARE(dialog.edt_santiyeturu->text(), QStringLiteral("SANAYİ"));
    QVERIFY(dialog.OKBtnClick());
    // In SQL, || with a NULL operand gives NULL, so this also fails when either column was not
    // filled.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select projeno || '/' || projeadi from santiyehareket")),
             QVariant(QStringLiteral("P-2/Depo")));
}

void TestContracts::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");   // "=": the box is left as shown
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::newRow("left alone keeps every decimal") << QStringLiteral("=") << QStringLiteral("250.5");
    // Dots group the thousands and the comma starts the decimals: 1.234,56 is stored as 1234.56.
    QTest::newRow("Turkish separators") << QStringLiteral("1.234,56") << QStringLiteral("1234.56");
    // A box holding only a blank counts as zero and is not refused like letters.
    QTest::newRow("emptied") << QStringLiteral(" ") << QStringLiteral("0");
    QTest::newRow("letters") << QStringLiteral("on bin") << QString();
}

void TestContracts::typedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f;
    SiteMovementInputs in = cashReceipt();
    in.santiye_alacak = 250.5;
    const bool saved = f.post(in, QStringLiteral("P-1"), true, [&typed](Tfrm_santiye_kaydi& d) {
        // For "=" setText() is not called, so the amount must survive being shown and read back
        // unchanged.
        if (typed != QLatin1String("=")) d.edt_alacak->setText(typed);
    });
    // An empty `stored` means OK must return false, with the message and an empty table checked
    // below.
    QCOMPARE(saved, !stored.isEmpty());
    if (stored.isEmpty()) {
        QCOMPARE(f.messages.last(), Tfrm_santiye_kaydi::kAmountNotNumber);
        QVERIFY(f.table().isEmpty());
    } else {
        QCOMPARE(f.table(), QStringList{f.row(QStringLiteral("P-1"), stored)});
    }
}

void TestContracts::textsCutToTheirColumnsAndEmptyDatesStayEmpty()
{
    Fixture f;
    SiteMovementInputs in = cashReceipt();
    in.santiye_aciklama = QString(200, QLatin1Char('x'));
    in.santiye_ekaciklama = QStringLiteral("  it's  ");
    in.santiye_islemtarihi = {};
    QVERIFY(f.post(in, QStringLiteral("P-1")));
    // The indexes below are zero-based positions in kColumns: 5 islemtarihi, 7 aciklama, 26
    // ekaciklama. A column inserted before them shifts the numbers, and a "|" inside a text would
    // too.
    const QStringList cells = f.table().value(0).split(QLatin1Char('|'));
    // 200 characters went in and the first 150 are kept; the posting is not refused for length.
    QCOMPARE(cells.value(7), QString(150, QLatin1Char('x')));
    QCOMPARE(cells.value(5), QStringLiteral("-"));
    // The outer blanks are trimmed and the apostrophe becomes a backtick.
    QCOMPARE(cells.value(26), QStringLiteral("it`s"));  // stored as every writer stores texts
}

}  // namespace tst_contracts

// The Q_OBJECT class is declared in this .cpp, so moc's output has to be included after it.
NORELSA_TEST_MAIN(tst_contracts, TestContracts)

#include "tst_contracts.moc"
