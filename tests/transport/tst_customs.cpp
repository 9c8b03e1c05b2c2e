// The customs declarations: the save's checks, the totals from the lines,
// the customer's debit replaced only inside the save with the customer's
// balance, "Kdv Düş", and the window as the main menu opens it, with the
// grand total in words.

#include "airjobbook.h"
#include "amountinwords.h"
#include "cargoprints.h"
#include "cargoreports.h"
#include "customsbook.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "moduleopener.h"
#include "movementreports.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportquery.h"
#include "reportwindow.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_gumrukcu.h"
#include "tfrm_havatasimaciligi.h"
#include "tfrm_nakliye.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_customs {

using namespace nor;
using namespace nor::transport;
using columns::RecordValues;

// Qt Test runs the private slots in order of declaration and feeds a slot from its _data partner,
// one call per row. The slots share no members: those that need a database build their own Firm or
// TestDatabase on the stack, so records, keys and balances of one test can't reach another.
// Expected values are mostly read back by SQL from the three tables involved: gumrukbeyyaname for
// the header, beyanamehareket for its lines and cari_hareket for the debit, with the balance in
// firmalar.
class TestCustoms : public QObject {
    Q_OBJECT
private slots:
    void amountsInWords_data();
    void amountsInWords();
    void deductingVatLeavesTheNetAmount_data();
    void deductingVatLeavesTheNetAmount();
    void aJobNumberIsTheCompanysOnce();
    void theSaveChecksComeInTheirOrder_data();
    void theSaveChecksComeInTheirOrder();
    void savingTwiceLeavesOneDebitOfTheLastTotalAndTheBalance();
    void aChangedDeclarationIsChargedOnlyUnderChE();
    void deletingALineRecomputesTheHeader();
    void aCancelledLineWasChargedInTheDeclarationsTotal();
    void aUsdLineWasChargedAtFaceValueInTl_data();
    void aUsdLineWasChargedAtFaceValueInTl();
    void aUsdLineEnteredInTheWindowWasChargedAtFaceValue();
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void aDeclarationEnteredInTheWindowIsChargedOnlyBySaving();
    void saveAndNewSavesTheDeclarationAndStartsTheNext();
    void aLedgerRowOpensTheJobOrDeclarationThatPostedIt();
    void theExpenseReportKeepsBothDaysOfItsRange();
    void theExpenseReportAddedUsdAndCancelledLinesIntoItsTlTotals();
    void aPrintedDeclarationListedItsCancelledLineAndNamedNoCurrencyForItsTotalsNorItsIssuer();
};

namespace {

const QString& kCompany = test::kTestCompany;

// The member order matters: db comes out of t, tr out of db, and book is built from db and ctx.
// Members are initialised from top to bottom and destroyed in reverse, so the database outlives
// what refers to it.
struct Firm {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    CustomsBook book{db, ctx};

    // C1 starts without a balance, so the debit and balance figures the tests read from firmalar
    // come from the declarations alone.
    Firm()
    {
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, test::noBalance()});
    }

    // Only builds the record in memory; nothing is in gumrukbeyyaname until book.save. The job
    // number is left as newRecord sets it, which is the key as text, and the default day, 5 March
    // 2024, is the one the rate rows of the currency tests are written for.
    RecordValues declaration(const QDate& day = QDate(2024, 3, 5))
    {
        RecordValues r = book.newRecord(book.nextKey(), day);
        r.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
        r.set(QStringLiteral("GUMRUGU"), QStringLiteral("Halkalı"));
        return r;
    }

    // Sets only amount, rate and currency and leaves VAT and total to the book: 100 at 18 % is
    // stored as 18 and 118. The line is written at once, even when its header isn't saved yet.
    // Against a header already saved it also rewrites that header's stored sums, so `header` here
    // no longer shows the latest totals.
    void line(const RecordValues& header, double amount, double rate, const QString& currency = QStringLiteral("TL"))
    {
        RecordValues l = book.newLine(header);
        l.set(QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE"));
        l.set(QStringLiteral("MASRAFTUTARI"), amount);
        l.set(QStringLiteral("KDVORANI"), rate);
        l.set(QStringLiteral("PARABIRIMI"), currency);
        book.saveLine(l, header);
    }

    /// The rate table's selling rate of `currency` on `day` (an SQL date expression).
    void rate(const QString& currency, const QString& day, double value)
    {
        // `day` is spliced into the statement because it may be an expression such as cast('TODAY'
        // as date), which a bound value couldn't carry. Currency and rate are ordinary values and
        // are bound.
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :v, %1)")
                        .arg(day),
                    {{QStringLiteral("b"), currency}, {QStringLiteral("v"), value}});
        // Committed right away, so the rate row doesn't depend on a later commit in the test.
        tr.commitWrites();
    }

    // One string per row, its cells joined by '|' and dates cut to the day. Comparisons are
    // therefore on exact text: an amount has to be written with its two decimals, as in 168.00.
    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

}  // namespace

void TestCustoms::amountsInWords_data()
{
    QTest::addColumn<QVariant>("freight");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("vatRate");
    QTest::addColumn<QString>("words");
    QTest::newRow("kuruş") << QVariant(1250.5) << "TL" << 0.0 << QStringLiteral("BinIkiYüzElli TL Elli  Kr");
    // A whole amount has no fraction part at all, not even a zero.
    QTest::newRow("no kuruş") << QVariant(1250.0) << "TL" << 0.0 << QStringLiteral("BinIkiYüzElli TL");
    // 100.1 has no exact binary value and lies slightly below the decimal one, so the fraction has
    // to come out as ten cents and not nine.
    QTest::newRow("cents") << QVariant(100.1) << "USD" << 0.0 << QStringLiteral("Yüz USD On  Cent");
    // An invalid QVariant stands for a null freight and must give empty text, not the words for
    // zero.
    QTest::newRow("empty freight") << QVariant() << "TL" << 0.0 << QString();
    // The words are those of the total the invoice posts, VAT included.
    QTest::newRow("with VAT") << QVariant(1000.0) << "EURO" << 20.0 << QStringLiteral("BinIkiYüz EURO");
}

void TestCustoms::amountsInWords()
{
    QFETCH(QVariant, freight);
    QFETCH(QString, currency);
    QFETCH(double, vatRate);
    QFETCH(QString, words);
    RecordValues job;
    job.set(QStringLiteral("NAVLUNBEDELI"), freight);
    job.set(QStringLiteral("NAVLUNPARABIRIMI"), currency);
    job.set(QStringLiteral("KDVORANI"), vatRate);
    // freightWords takes amount, currency and VAT rate from the record and spells the gross
    // amount: 1000 at 20 % is 1200, hence "BinIkiYüz".
    QCOMPARE(CargoPrints::freightWords(job), words);
    // receiptWords gets a bare amount and neither currency nor rate, so it can match only for the
    // TL rows, which have a rate of 0. The empty row is left out because it has no number to pass.
    if (currency == QLatin1String("TL") && freight.isValid())
        QCOMPARE(CargoPrints::receiptWords(freight.toDouble()).value_or(QString()), words);
    // For zero there is no value at all, which a caller must tell apart from a text.
    QVERIFY(!CargoPrints::receiptWords(0.0));
}

// The typed amount has the VAT in it, so net is typed / (1 + rate / 100): 118 / 1.18 = 100 and 54
// / 1.08 = 50. VAT is the rest, and the total is again what was typed. A rate of 0 must leave the
// amount as it is.
void TestCustoms::deductingVatLeavesTheNetAmount_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");
    QTest::newRow("18 %") << 118.0 << 18.0 << 100.0 << 18.0 << 118.0;
    QTest::newRow("8 %") << 54.0 << 8.0 << 50.0 << 4.0 << 54.0;
    QTest::newRow("no VAT") << 75.5 << 0.0 << 75.5 << 0.0 << 75.5;
}

void TestCustoms::deductingVatLeavesTheNetAmount()
{
    QFETCH(double, typed);
    QFETCH(double, rate);
    QFETCH(double, net);
    QFETCH(double, vat);
    QFETCH(double, total);
    RecordValues line;
    line.set(QStringLiteral("MASRAFTUTARI"), typed);
    line.set(QStringLiteral("KDVORANI"), rate);
    // Static and without a database: it changes the record it is given, replacing the gross amount
    // by the net one and filling in VAT and total. Running it twice on a line would take the VAT
    // out twice.
    CustomsBook::deductVat(line);
    QCOMPARE(line.number(QStringLiteral("MASRAFTUTARI")), net);
    QCOMPARE(line.number(QStringLiteral("KDVTUTARI")), vat);
    QCOMPARE(line.number(QStringLiteral("TOPLAMTUTAR")), total);
}

void TestCustoms::aJobNumberIsTheCompanysOnce()
{
    Firm f;
    RecordValues first = f.declaration();
    // A new record proposes its own key as job number. Other tests lean on this when they look for
    // the key in ISNO or evrakno.
    QCOMPARE(first.text(QStringLiteral("ISNO")), QString::number(first.key));
    QVERIFY(f.book.save(first, true).done());
    RecordValues second = f.declaration();
    QCOMPARE(second.key, first.key + 1);
    // Overwrites the proposed number with the one already saved, so only the duplicate check can
    // stop this save.
    second.set(QStringLiteral("ISNO"), first.text(QStringLiteral("ISNO")));
    const shell::RecordOutcome o = f.book.save(second, true);
    QCOMPARE(o.message, CustomsBook::kDuplicate);
    // Besides the message the outcome names the column at fault, so a caller can point to the
    // field.
    QCOMPARE(o.field, QStringLiteral("ISNO"));
    // Saving the first again is no duplicate of itself; another company may hold the number.
    QVERIFY(f.book.save(first, false).done());
    shell::LoginContext other = f.ctx;
    other.aktifsirketkodu = QStringLiteral("02");
    // The same account code under the second company is a separate account, so the save below
    // doesn't fail for want of a customer.
    test::addAccount(f.db, {QStringLiteral("C1"), QStringLiteral("Diğer"), QStringLiteral("02"), test::noBalance()});
    // The second book differs only in the company of its login, which is what makes the job number
    // free again.
    CustomsBook otherBook(f.db, other);
    RecordValues theirs = otherBook.newRecord(otherBook.nextKey());
    theirs.set(QStringLiteral("ISNO"), first.text(QStringLiteral("ISNO")));
    theirs.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    QVERIFY(otherBook.save(theirs, true).done());
}

// A row empties the field it is named after together with those checked later. With ISNO, CARIKOD
// and SONUC all empty the job number must be named, which proves it is checked first; emptying one
// field at a time would say nothing about the order.
void TestCustoms::theSaveChecksComeInTheirOrder_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("message");
    QTest::newRow("job number") << QStringList{"ISNO", "CARIKOD", "SONUC"} << QStringLiteral("İş No Boş Olamaz");
    QTest::newRow("account") << QStringList{"CARIKOD", "SONUC"} << QStringLiteral("Cari Kod Boş Olamaz");
    QTest::newRow("state") << QStringList{"SONUC"} << QStringLiteral("Sonuç Boş Olamaz");
}

void TestCustoms::theSaveChecksComeInTheirOrder()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    Firm f;
    RecordValues r = f.declaration();
    // The line is saved while the header still has its account and job number, so the emptied
    // fields below belong to the header alone.
    f.line(r, 100.0, 18.0);
    for (const QString& c : emptied) r.set(c, QString());
    QCOMPARE(f.book.save(r, true).message, message);
    // A refused save must leave neither a header nor a debit, although the line is already stored.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gumrukbeyyaname")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
}

void TestCustoms::savingTwiceLeavesOneDebitOfTheLastTotalAndTheBalance()
{
    Firm f;
    RecordValues r = f.declaration();
    // A date other than the declaration's day, so the assertions can tell the two apart: the
    // ledger row carries 5 March, while 9 March ends up in the account's sonodemetarihi.
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    f.line(r, 100.0, 18.0);
    QVERIFY(f.book.save(r, true).done());
    f.line(r, 50.0, 0.0);
    // The header is read back before the second save because saving the line changed its stored
    // sums, and r still holds the old record. The false says the record exists already.
    QVERIFY(f.book.save(f.book.read(r.key), false).done());
    // One row of 168.00 shows that the debit was replaced: 118 from the first save, then 118 + 50.
    // Had the second save added a row, the account would owe 286.
    QCOMPARE(f.rows(QStringLiteral("select carikod, evrakno, borc, alacak, parabirimi, evrakcinsi, aciklama, "
                                   "islemtarihi from cari_hareket")),
             QStringList{QStringLiteral("C1|%1|168.00|0.00|TL|GMR|GÜMRÜK MASRAFLARI|2024-03-05").arg(r.key)});
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname")),
             QStringList{QStringLiteral("150.00|18.00|168.00")});
    // The balance follows the replaced debit, and durum is B while the customer owes.
    QCOMPARE(f.rows(QStringLiteral("select borc, bakiye, durum, sonodemetarihi from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("168.00|168.00|B|2024-03-09")});
    // The lines carry the header's account, office and job number.
    QCOMPARE(f.rows(QStringLiteral("select distinct carikod, gumrugu, isno from beyanamehareket")),
             QStringList{QStringLiteral("C1|Halkalı|%1").arg(r.key)});
}

void TestCustoms::aChangedDeclarationIsChargedOnlyUnderChE()
{
    Firm f;
    RecordValues r = f.declaration();
    // With "H" a change isn't to be charged, but the first save of a new declaration ignores the
    // setting, so both cases can be seen on one record.
    r.set(QStringLiteral("CHISLE"), QStringLiteral("H"));
    f.line(r, 100.0, 0.0);
    QVERIFY(f.book.save(r, true).done());
    // New: charged whatever "CH?" says.
    QCOMPARE(f.rows(QStringLiteral("select borc from cari_hareket")), QStringList{QStringLiteral("100.00")});
    // The second save takes the old debit away and writes none in its place. The balance has to
    // fall with it: 100 goes back to 0.00 and durum to S.
    QVERIFY(f.book.save(f.book.read(r.key), false).done());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select bakiye, durum from firmalar where carikod = 'C1'")),
             QStringList{QStringLiteral("0.00|S")});
}

void TestCustoms::deletingALineRecomputesTheHeader()
{
    Firm f;
    RecordValues r = f.declaration();
    QVERIFY(f.book.save(r, true).done());
    // No lines: the sums are 0.
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname")),
             QStringList{QStringLiteral("0.00|0.00|0.00")});
    // From here on the header is already saved, so its stored sums follow with each line saved,
    // without another book.save: 118 + 10 = 128.
    f.line(r, 100.0, 18.0);
    f.line(r, 10.0, 0.0);
    QCOMPARE(f.rows(QStringLiteral("select geneltoplam from gumrukbeyyaname")), QStringList{QStringLiteral("128.00")});
    // Keys rise in the order of saving, so the lowest is the line of 100 at 18 %.
    const qint64 first = f.rows(QStringLiteral("select min(kayitno) from beyanamehareket")).first().toLongLong();
    // removeLine gets the key of the line and that of its header, because the header's sums have
    // to be built again from the lines left: 128 - 118 = 10.
    f.book.removeLine(first, r.key);
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname")),
             QStringList{QStringLiteral("10.00|0.00|10.00")});
}

// What the assertion demands is that a cancelled line is stored but left out of the header's sums,
// whatever the name of the test suggests. Counting it would give 170.00, 30.60 and 200.60 in place
// of 100.00, 18.00 and 118.00.
void TestCustoms::aCancelledLineWasChargedInTheDeclarationsTotal()
{
    Firm f;
    RecordValues r = f.declaration();
    QVERIFY(f.book.save(r, true).done());
    f.line(r, 100.0, 18.0);
    RecordValues cancelled = f.book.newLine(r);
    cancelled.set(QStringLiteral("MASRAFTUTARI"), 70.0);
    cancelled.set(QStringLiteral("KDVORANI"), 18.0);
    // The state alone cancels the line; its amount and rate stay as entered. It is set before
    // saveLine because that call already recomputes the header.
    cancelled.set(QStringLiteral("SONUC"), QStringLiteral("İPTAL"));
    f.book.saveLine(cancelled, r);
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname")),
             QStringList{QStringLiteral("100.00|18.00|118.00")});
}

// `charged` holds the expected joined row of debit and header, or nothing when the save must be
// refused, so its size is also the expected number of declarations. An empty `refusal` means that
// the save succeeds.
void TestCustoms::aUsdLineWasChargedAtFaceValueInTl_data()
{
    QTest::addColumn<QString>("rateDay");
    QTest::addColumn<QStringList>("charged");
    QTest::addColumn<QString>("refusal");
    // 118 TL + 59 USD + 82,60 TL; at 32,50 the USD line is 1.625,00 + 292,50.
    QTest::newRow("the declaration's day")
        << QStringLiteral("'2024-03-05'") << QStringList{QStringLiteral("C1|2118.10|TL|1795.00|323.10|2118.10")}
        << QString();
    // The rate of the day before isn't carried over: without a row for the declaration's own day
    // the save is refused, and the message names that day.
    QTest::newRow("another day's rate only") << QStringLiteral("'2024-03-04'") << QStringList{}
                                             << shell::DayRate::missing(QStringLiteral("USD"), QDate(2024, 3, 5));
}

// Lines keep the amounts of their own currency, and only the header and the debit are converted to
// TL. A missing rate therefore shows up where the header's total is worked out: in book.save for a
// new declaration, in saveLine for one already saved.
void TestCustoms::aUsdLineWasChargedAtFaceValueInTl()
{
    QFETCH(QString, rateDay);
    QFETCH(QStringList, charged);
    QFETCH(QString, refusal);
    Firm f;
    f.rate(QStringLiteral("USD"), rateDay, 32.5);
    RecordValues r = f.declaration();
    f.line(r, 100.0, 18.0);
    // Accepted even in the row without a usable rate, because the header isn't stored yet and has
    // no total to convert for.
    f.line(r, 50.0, 18.0, QStringLiteral("USD"));
    f.line(r, 70.0, 18.0);
    const shell::RecordOutcome saved = f.book.save(r, true);
    QCOMPARE(saved.done(), refusal.isEmpty());
    if (!refusal.isEmpty()) QCOMPARE(saved.message, refusal);
    // Refused: neither the declaration nor a debit is written.
    QCOMPARE(f.rows(QStringLiteral("select h.carikod, h.borc, h.parabirimi, g.toplamtutar, g.kdvtutari, "
                                   "g.geneltoplam from cari_hareket h join gumrukbeyyaname g on g.isno = h.evrakno")),
             charged);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gumrukbeyyaname")),
             QStringList{QString::number(charged.size())});
    QCOMPARE(f.rows(QStringLiteral("select borc from firmalar where carikod = 'C1'")),
             QStringList{charged.isEmpty() ? QStringLiteral("0.00") : QStringLiteral("2118.10")});
    // The rest needs a saved declaration, which the refused row doesn't have.
    if (!refusal.isEmpty()) return;
    // A EURO line without a rate of the saved declaration's day is refused and not kept.
    RecordValues euro = f.book.newLine(r);
    euro.set(QStringLiteral("MASRAFTUTARI"), 10.0);
    euro.set(QStringLiteral("PARABIRIMI"), QStringLiteral("EURO"));
    // The declaration is stored now, so this line would change its total at once and needs the
    // EURO rate. The failure comes as an exception, not as an outcome to look at, so code calling
    // saveLine has to catch it.
    QVERIFY_THROWS_EXCEPTION(accounts::LedgerPostingError, f.book.saveLine(euro, r));
    // Still three lines, and their sum is at face value: 118 + 59 + 82.60 = 259.60. The line that
    // failed must leave no trace here or in the header's total.
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(toplamtutar) from beyanamehareket")),
             QStringList{QStringLiteral("3|259.60")});
    QCOMPARE(f.rows(QStringLiteral("select geneltoplam from gumrukbeyyaname")), QStringList{QStringLiteral("2118.10")});
}

void TestCustoms::aUsdLineEnteredInTheWindowWasChargedAtFaceValue()
{
    Firm f;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    // Without this rights row the opener answers Refused and the callback below is not called.
    test::grantRights(f.db, CustomsBook::kModule, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    // setText doesn't emit editingFinished, so the signal is sent by hand to let the window take
    // the value over. The QVERIFY leaves only this lambda when the box is missing, not the test
    // around it.
    const auto type = [](QWidget* box, const QString& text) {
        QVERIFY(box);
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            e->setText(text);
            emit e->editingFinished();
        } else if (auto* c = qobject_cast<QComboBox*>(box)) {
            c->setCurrentText(text);
        }
    };
    // A failed check in the callback returns from the callback alone, and a callback that is never
    // called fails nothing. The flag, set as the last step before closing, makes the test notice
    // both.
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_gumrukcu*>(&dialog);
        QVERIFY(w);
        w->accountOnNew = false;
        // Replaces the account picker by a fixed answer, so no dialog waits for a user.
        w->pickAccount = [&](const QString&) -> std::optional<PickedParty> {
            return PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
        };
        w->show();
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->btn_carisecClick());
        // Both lines can be saved although there is no USD rate, because the declaration itself is
        // still unsaved.
        for (const char* currency : {"TL", "USD"}) {
            QVERIFY(w->btn_satiryeniClick());
            type(w->lineEditor(QStringLiteral("MASRAFTURU")), QStringLiteral("ARDİYE"));
            type(w->lineEditor(QStringLiteral("MASRAFTUTARI")), QStringLiteral("100"));
            type(w->lineEditor(QStringLiteral("KDVORANI")), QStringLiteral("18"));
            type(w->lineEditor(QStringLiteral("PARABIRIMI")), QString::fromLatin1(currency));
            QVERIFY(w->btn_satirkaydetClick());
        }
        // No USD rate of today: refused with the day named, the declaration still open.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
        // A declaration started in the window carries today's date, so the rate is entered for the
        // database's current day. The save is then repeated in the same window, which shows that
        // the refusal lost neither header nor lines.
        f.rate(QStringLiteral("USD"), QStringLiteral("cast('TODAY' as date)"), 30.0);
        QVERIFY(w->btn_kaydetClick());
        ran = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Gümrük Müşavirlik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // 118 TL + 118 USD at 30 = 118 + 3.540.
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, parabirimi from cari_hareket")),
             QStringList{QStringLiteral("C1|3658.00|TL")});
    QCOMPARE(f.rows(QStringLiteral("select geneltoplam from gumrukbeyyaname")), QStringList{QStringLiteral("3658.00")});
}

void TestCustoms::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    test::TestDatabase t;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    // Notes the class of a window that is shown. As the list must hold one name at the end, it
    // also proves that the refused attempt showed nothing.
    opener.setShower([&](QDialog& w) {
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    const QString command = QStringLiteral("[Sektörel]/Gümrük Müşavirlik");
    // The user is logged in but has no rights row for the module, which counts as no access.
    QCOMPARE(opener.open(command), shell::ModuleOpener::Outcome::Refused);
    test::grantRights(t.db(), CustomsBook::kModule, shell::Rights::full());
    QCOMPARE(opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("nor::transport::Tfrm_gumrukcu")});
}

void TestCustoms::aDeclarationEnteredInTheWindowIsChargedOnlyBySaving()
{
    Firm f;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(f.db, CustomsBook::kModule, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    // Layouts are read from the folder given to the login, so the ones this test prints are copied
    // there first. The directory is a macro holding a string literal, joined with the "/" at
    // compile time.
    for (const QString& file : QStringList{CargoPrints::kReceipt} + CargoPrints::kDeclarationLayouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, folder.filePath(file)));
    const auto type = [](QWidget* box, const QString& text) {
        QVERIFY(box);
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            e->setText(text);
            emit e->editingFinished();
        } else if (auto* c = qobject_cast<QComboBox*>(box)) {
            c->setCurrentText(text);
        }
    };
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_gumrukcu*>(&dialog);
        QVERIFY(w);
        w->accountOnNew = false;
        // Captured by reference, so the picker can be switched to "cancelled" later on without
        // installing another one. It lives in this callback, and the picker must not be used after
        // the callback returns.
        bool cancelPicker = false;
        w->pickAccount = [&](const QString&) -> std::optional<PickedParty> {
            if (cancelPicker) return std::nullopt;
            return PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
        };
        w->show();
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->btn_carisecClick());
        // Amounts are typed the Turkish way: "1.059,75" is 1059.75, with the point for thousands
        // and the comma for decimals.
        for (const auto& [amount, rate] : {std::pair{"1.059,75", "18"}, std::pair{"0,25", "0"}}) {
            QVERIFY(w->btn_satiryeniClick());
            type(w->lineEditor(QStringLiteral("MASRAFTURU")), QStringLiteral("ARDİYE"));
            type(w->lineEditor(QStringLiteral("MASRAFTUTARI")), QString::fromLatin1(amount));
            type(w->lineEditor(QStringLiteral("KDVORANI")), QString::fromLatin1(rate));
            QVERIFY(w->btn_satirkaydetClick());
        }
        // The first line had its VAT in it.
        w->lines().locate(QStringLiteral("KDVORANI"), QVariant(18.0));
        // 1059.75 / 1.18 is 898.09 rounded, the VAT is 161.66, and the two add up to the typed
        // amount again.
        QVERIFY(w->KdvDus1Click());
        QCOMPARE(w->lines().rowCount(), 2);
        QVERIFY(w->btn_kaydetClick());
        QStringList printed;
        QList<int> printedLines;
        // Takes the place of the preview, so the report is prepared and looked at without a
        // window. The cast relies on the prints of this window being CargoPrint objects; their
        // first extra dataset holds the lines, and -1 marks a print that has none.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            QVERIFY(print.report.prepare()->pageCount() >= 1);
            printed << print.report.title();
            auto& p = static_cast<transport::CargoPrint&>(print);
            printedLines << (p.extra.empty() ? -1 : p.extra.front()->rowCount());
        };
        QVERIFY(w->btn_yazdirClick());
        QCOMPARE(printed, QStringList{CargoPrints::kReceipt});
        // "Dekont Bas" and "Dekont Bas 2": the declaration with its two lines.
        QVERIFY(w->printDeclaration(0));
        QVERIFY(w->printDeclaration(1));
        QCOMPARE(printed, QStringList{CargoPrints::kReceipt} + CargoPrints::kDeclarationLayouts);
        QCOMPARE(printedLines, (QList<int>{2, 2, 2}));
        // 898.09 + 161.66 + 0.25 = 1060.00: no cents.
        QCOMPARE(w->lbl_tutaryazisi->text(), QStringLiteral("BinAltmis TL"));
        // "Değiştir", another customer refused at the picker, a line deleted, and the window closed:
        // the debit stays as the last save left it.
        QVERIFY(w->btn_degistirClick());
        cancelPicker = true;
        // A cancelled picker makes the click report false, and the declaration keeps the customer
        // it had.
        QVERIFY(!w->btn_carisecClick());
        // Moves to the line of 0.25, the one with rate 0, so that the delete below hits it and not
        // the 18 % line.
        w->lines().locate(QStringLiteral("KDVORANI"), QVariant(0.0));
        QVERIFY(w->btn_satirsilClick());
        ran = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Gümrük Müşavirlik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The debit still has 1060.00 while the header is down to 1059.75: deleting a line updates the
    // header at once, but the ledger changes only when the declaration is saved.
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("C1|1060.00|GMR")});
    QCOMPARE(f.rows(QStringLiteral("select masraftutari, kdvtutari, toplamtutar from beyanamehareket")),
             QStringList{QStringLiteral("898.09|161.66|1059.75")});
    QCOMPARE(f.rows(QStringLiteral("select geneltoplam from gumrukbeyyaname")), QStringList{QStringLiteral("1059.75")});
}

void TestCustoms::saveAndNewSavesTheDeclarationAndStartsTheNext()
{
    Firm f;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(f.db, CustomsBook::kModule, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_gumrukcu*>(&dialog);
        QVERIFY(w);
        w->accountOnNew = false;
        w->pickAccount = [](const QString&) -> std::optional<PickedParty> {
            return PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
        };
        w->show();
        // The real button is looked up and clicked, so the test also covers its object name and
        // its connection, which a direct call of the handler would miss.
        auto* saveAndNew = w->findChild<QPushButton*>(QStringLiteral("btn_kaydetveyeni"));
        QVERIFY(saveAndNew);
        QCOMPARE(saveAndNew->toolTip(), QStringLiteral("Kaydet Ve Yeni F4"));
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->btn_carisecClick());
        QVERIFY(w->btn_satiryeniClick());
        auto* amount = qobject_cast<QLineEdit*>(w->lineEditor(QStringLiteral("MASRAFTUTARI")));
        QVERIFY(amount);
        amount->setText(QStringLiteral("100"));
        emit amount->editingFinished();
        // No rate was typed for this line, and the stored total of 100.00 shows that it carries no
        // VAT.
        QVERIFY(w->btn_satirkaydetClick());
        saveAndNew->click();
        // The first is saved and charged; the window stands on a new, empty declaration.
        QVERIFY(w->isNewRecord());
        QCOMPARE(w->lines().rowCount(), 0);
        // Gives up the declaration just started. The single header row found afterwards shows that
        // it left nothing in the table.
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Gümrük Müşavirlik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(f.rows(QStringLiteral("select geneltoplam from gumrukbeyyaname")), QStringList{QStringLiteral("100.00")});
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc from cari_hareket")),
             QStringList{QStringLiteral("C1|100.00")});
}

void TestCustoms::aLedgerRowOpensTheJobOrDeclarationThatPostedIt()
{
    Firm f;
    RecordValues declaration = f.declaration();
    f.line(declaration, 10.0, 0.0);
    QVERIFY(f.book.save(declaration, true).done());
    // A later declaration for the same customer. A window that simply stood on the newest record
    // would show this one and fail the key comparison.
    f.book.save(f.declaration(), true);
    AirJobBook air(f.db, f.ctx);
    RecordValues job = air.newRecord(air.nextKey());
    job.set(QStringLiteral("POZISYONNO"), QStringLiteral("HV-9"));
    job.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
    job.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri A.Ş."));
    QVERIFY(air.save(job, true).done());
    air.save(air.newRecord(air.nextKey()), true);

    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(f.db, CustomsBook::kModule, shell::Rights::full());
    test::grantRights(f.db, AirJobBook::kModule, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    qint64 shownKey = 0;
    opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_gumrukcu*>(&dialog)) {
            // The windows are not shown here; FormShow is called directly so that they load the
            // requested record.
            w->FormShow();
            // The job number can be read as the key because this declaration kept the number
            // proposed for it.
            shownKey = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISNO")))->text().toLongLong();
        }
        if (auto* w = qobject_cast<Tfrm_havatasimaciligi*>(&dialog)) {
            w->FormShow();
            shownKey = w->shownJob().key;
        }
        dialog.close();
    });
    // The first of each pair is the document kind as the ledger stores it, GMR for a declaration.
    // sourceDocument turns kind and key into the window class and the key to open, and has no
    // value when it can't.
    for (const auto& [kind, key] :
         {std::pair{QStringLiteral("GMR"), declaration.key}, std::pair{QStringLiteral("HAVA"), job.key}}) {
        const std::optional<accounts::SourceDocument> doc = accounts::MovementReports::sourceDocument(kind, key);
        QVERIFY(doc);
        shell::SourceDocumentRequest source;
        source.evrakkayitno = doc->key;
        // Cleared before each opening, so a key left from the previous window can't make the
        // comparison pass.
        shownKey = 0;
        QCOMPARE(opener.open(shell::WindowRequest::to(doc->windowClass, source)), shell::ModuleOpener::Outcome::Opened);
        QCOMPARE(shownKey, key);
    }
}

void TestCustoms::theExpenseReportKeepsBothDaysOfItsRange()
{
    Firm f;
    RecordValues declaration = f.declaration();
    // The three days are the first and last of the range and the day after it. The declaration
    // itself is dated 5 March, so rows listed for January can only have been chosen by the date of
    // the line.
    for (const auto& [kind, day] : {std::pair{"ARDİYE", QDate(2024, 1, 1)}, std::pair{"NAVLUN", QDate(2024, 1, 31)},
                                    std::pair{"ORDİNO", QDate(2024, 2, 1)}}) {
        RecordValues l = f.book.newLine(declaration);
        l.set(QStringLiteral("MASRAFTURU"), QString::fromUtf8(kind));
        // Set after newLine, so the line has a date of its own in place of the one it starts with.
        l.set(QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0)));
        l.set(QStringLiteral("MASRAFTUTARI"), 10.0);
        f.book.saveLine(l, declaration);
    }
    QVERIFY(f.book.save(declaration, true).done());
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{f.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(f.db, CustomsBook::kModule, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    for (const char* file : {"gumrukraporu1.frf", "gumrukraporu2.frf"})
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + QString::fromLatin1(file),
                            QDir(folder.path()).filePath(QString::fromLatin1(file))));
    bool listed = false;
    // Called for two windows: first for the declaration window, whose menu entry opens the report,
    // then again, while that call is still running, for the report window. The first branch has to
    // return, or the cast to ReportWindow below it would fail.
    opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_gumrukcu*>(&dialog)) {
            w->show();
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text() == QStringLiteral("Masraf Raporları")) a->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
        QVERIFY(r);
        QCOMPARE(r->objectName(), QStringLiteral("Tfrm_gumrukraporlari"));
        r->show();
        r->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.01.2024"));
        r->edits.value(QStringLiteral("edt_islemtarihi2"))->setText(QStringLiteral("31.01.2024"));
        QVERIFY(r->listele());
        QStringList kinds;
        Dataset& rows = r->listDataset();
        // The order counts as well: the comparison below expects the rows as listed, 1 January
        // before 31 January.
        for (rows.first(); !rows.eof(); rows.next()) kinds << rows.value(QStringLiteral("MASRAFTURU")).toString();
        QCOMPARE(kinds, (QStringList{QStringLiteral("ARDİYE"), QStringLiteral("NAVLUN")}));
        // "Genel Rapor" / "Düzenle": each layout in the designer over the rows listed.
        auto* designs = qobject_cast<transport::DesignableReport*>(r);
        QVERIFY(designs);
        QVERIFY(r->mnu_rapor->actions().contains(designs->mnu_duzenle->menuAction()));
        QCOMPARE(r->mnu_rapor->title(), QStringLiteral("Genel Rapor"));
        QStringList designed;
        // Records the file name of the layout in place of opening the designer, so triggering an
        // entry doesn't block the test.
        r->openDesigner = [&](Report& report) { designed << QFileInfo(report.fileName()).fileName(); };
        QStringList captions;
        for (QAction* a : designs->mnu_duzenle->actions()) {
            captions << a->text();
            a->trigger();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Rapor 1"), QStringLiteral("Rapor 2")}));
        QCOMPARE(designed, (QStringList{QStringLiteral("gumrukraporu1.frf"), QStringLiteral("gumrukraporu2.frf")}));
        listed = true;
        r->close();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Gümrük Müşavirlik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(listed);
}

// The list shows all three lines, but its totals are in TL and take in only the line that is in TL
// and not cancelled. Plain sums of the columns would be 220.00, 39.60 and 259.60, mixing dollars
// with liras and adding the cancelled amount.
void TestCustoms::theExpenseReportAddedUsdAndCancelledLinesIntoItsTlTotals()
{
    Firm f;
    RecordValues declaration = f.declaration();
    declaration.set(QStringLiteral("ISNO"), QStringLiteral("G1"));
    QVERIFY(f.book.save(declaration, true).done());
    // The saved declaration's total takes the USD line at its day's rate.
    f.rate(QStringLiteral("USD"), QStringLiteral("'2024-03-05'"), 32.5);
    // A TL line, a USD line and a cancelled TL line, each with 18 % VAT.
    for (const auto& [currency, state, amount] :
         {std::tuple{"TL", "BEKLEMEDE", 100.0}, std::tuple{"USD", "BEKLEMEDE", 50.0},
          std::tuple{"TL", "İPTAL", 70.0}}) {
        // The header is already saved, so the USD line needs the rate entered above; without it
        // saveLine would throw.
        RecordValues l = f.book.newLine(declaration);
        l.set(QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE"));
        l.set(QStringLiteral("MASRAFTUTARI"), amount);
        l.set(QStringLiteral("KDVORANI"), 18.0);
        l.set(QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency));
        l.set(QStringLiteral("SONUC"), QString::fromUtf8(state));
        f.book.saveLine(l, declaration);
    }
    // Runs the report's definition directly, without its window, and with an empty filter so that
    // nothing is left out by date.
    shell::ReportQuery report(f.db, f.tr, f.ctx, customsExpenseReportDefinition());
    report.listele({});
    const shell::ReportTotals totals = report.totals();
    QCOMPARE(totals.count, 3);
    // Amount, VAT and total of the TL line alone.
    QCOMPARE(totals.values, (QList<double>{100.0, 18.0, 118.0}));
}

// Checks on real layouts what the paper must show: header totals marked as TL, the lines in their
// own currencies, the issuing company, and no trace of the cancelled line. Both declaration
// layouts and the receipt go through the same checks, except for the lines, which are not looked
// for on the receipt.
void TestCustoms::aPrintedDeclarationListedItsCancelledLineAndNamedNoCurrencyForItsTotalsNorItsIssuer()
{
    Firm f;
    QTemporaryDir folder;
    const QStringList layouts = CargoPrints::kDeclarationLayouts + QStringList{CargoPrints::kReceipt};
    for (const QString& file : layouts)
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + file, QDir(folder.path()).filePath(file)));
    // Both rates must be there before the lines are saved, because the header is stored first and
    // each line saved afterwards recomputes its TL total.
    f.rate(QStringLiteral("USD"), QStringLiteral("'2024-03-05'"), 32.5);
    f.rate(QStringLiteral("EURO"), QStringLiteral("'2024-03-05'"), 35.0);
    // The issuer's title and tax number are looked for on the prints, so the login's company needs
    // its row in sirketler.
    Query::exec(f.db, f.tr,
                QStringLiteral("insert into sirketler (kayitno, sirketkodu, sirketadi, sirketunvani, vdairesi, vno) "
                               "values (gen_id(AUTOINCSIRKETLER, 1), :s, 'Norelsa', 'Norelsa Gümrük Ltd.', "
                               "'Kordon', '9876543210')"),
                {{QStringLiteral("s"), kCompany}});
    RecordValues declaration = f.declaration();
    QVERIFY(f.book.save(declaration, true).done());
    // 100 TL + 18 % VAT, 10 USD and 20 EURO without VAT, and a cancelled 70 TL.
    for (const auto& [currency, state, amount, vat] :
         {std::tuple{"TL", "BEKLEMEDE", 100.0, 18.0}, std::tuple{"USD", "BEKLEMEDE", 10.0, 0.0},
          std::tuple{"EURO", "BEKLEMEDE", 20.0, 0.0}, std::tuple{"TL", "İPTAL", 70.0, 0.0}}) {
        RecordValues l = f.book.newLine(declaration);
        l.set(QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE"));
        l.set(QStringLiteral("MASRAFTUTARI"), amount);
        l.set(QStringLiteral("KDVORANI"), vat);
        l.set(QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency));
        l.set(QStringLiteral("SONUC"), QString::fromUtf8(state));
        f.book.saveLine(l, declaration);
    }
    // 100 + 10 x 32,50 + 20 x 35 = 1.125,00 net, 18,00 VAT, 1.143,00 in all.
    QCOMPARE(f.rows(QStringLiteral("select toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname")),
             QStringList{QStringLiteral("1125.00|18.00|1143.00")});
    CargoPrints prints(f.db, test::login(QStringLiteral("ali"), folder.path()));
    for (const QString& layout : layouts) {
        std::unique_ptr<CargoPrint> print = layout == CargoPrints::kReceipt
                                                ? prints.receipt(declaration.key)
                                                : prints.declaration(declaration.key, layout);
        // The texts are kept as a list for exact comparison and joined only for the issuer check
        // and the failure message.
        const QStringList printed = test::printedTexts(print->report);
        const QString text = printed.join(QLatin1Char('|'));
        for (const char* shown : {"Toplam (TL) :", "1.125,00", "Kdv (TL) :", "18,00", "Gen.Toplam (TL) :", "1.143,00"})
            QVERIFY2(printed.contains(QString::fromUtf8(shown)), qPrintable(layout + QLatin1Char(' ') + text));
        // 70,00 is the cancelled line's amount and equals no other figure here, so finding it
        // would mean that the line was printed.
        QVERIFY2(!printed.contains(QStringLiteral("70,00")), qPrintable(layout + QLatin1Char(' ') + text));
        // The issuer: the company's title and tax number.
        QVERIFY2(text.contains(QStringLiteral("Norelsa Gümrük Ltd.")) && text.contains(QStringLiteral("9876543210")),
                 qPrintable(layout + QLatin1Char(' ') + text));
        // The receipt is checked for totals and issuer only.
        if (layout == CargoPrints::kReceipt) continue;
        // Each line in its own currency, beside its currency.
        for (const char* shown : {"100,00", "118,00", "TL", "10,00", "USD", "20,00", "EURO"})
            QVERIFY2(printed.contains(QString::fromUtf8(shown)), qPrintable(layout + QLatin1Char(' ') + text));
    }
}

}  // namespace tst_customs

// TestCustoms is declared with Q_OBJECT in a .cpp, so the moc output must be included here, after
// the class; without it the meta-object code would be missing when linking.
NORELSA_TEST_MAIN(tst_customs, TestCustoms)

#include "tst_customs.moc"
