// The translation jobs without a window: the price calculation, the file
// number of a new job, the rows a job posts, and the save with its postings
// and balances in one unit of work.

#include "cashbook.h"
#include "dbchecks.h"
#include "dberror.h"
#include "invoicepostingerror.h"
#include "jobfolders.h"
#include "jobupload.h"
#include "ledgerposting.h"
#include "query.h"
#include "recordreads.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "translationinvoicing.h"
#include "translationjobs.h"
#include "translationlists.h"
#include "translationposting.h"
#include "translationprice.h"
#include "translationstatus.h"
#include "translatorcards.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace tst_translation {

using namespace nor;
using namespace nor::translation;
using columns::RecordValues;
using shell::RecordOutcome;

// QtTest runs the private slots in turn. A slot ending in _data is no test: it fills the table for
// the slot of the same name, which then runs once per row. Tests that need a database build their
// own Office inside the slot, so a data-driven one starts from a fresh database for each row and
// no test depends on what an earlier one stored.
class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void theEntryListColoursAStateCellByItsOwnValue_data();
    void theEntryListColoursAStateCellByItsOwnValue();
    void priceCalculation_data();
    void priceCalculation();
    void anUnusablePageSizeStopsItsSide();
    void fileNumberOfANewJob_data();
    void fileNumberOfANewJob();
    void aNewJobStartsWaitingWithItsSwitchesOn();
    void postedRows_data();
    void postedRows();
    void saveChecksEveryProblemAtOnce();
    void saveReplacesTheJobsRowsByItsKeyAndCopiesTheBalance();
    void aCopySavedLeavesTheSourceRowsAlone();
    void aFailedCashRowLeavesNoRowOfTheJob();
    void theListHoldsTheCompanysJobsAndTheUsersOwn();
    void invoicingMakesOneInvoiceAndTakesBackTheCustomersCharge();
    void aUsdJobIsInvoicedAndDebitedInUsd();
    void aFailureAfterTheInvoiceHeaderLeavesNoRowAndTheJobUnmarked();
    void amountInWords_data();
    void amountInWords();
    void withholding_data();
    void withholding();
    void unitPriceFromTheTotal_data();
    void unitPriceFromTheTotal();
    void statusCommandsAskTheirRights_data();
    void statusCommandsAskTheirRights();
    void completionKeepsTheFirstDeliveryAndCountsTheDays();
    void theTranslatorsFeeIsHisFeeForTheTargetLanguage_data();
    void theTranslatorsFeeIsHisFeeForTheTargetLanguage();
    void lockAllLocksOnlyTheCompanysJobs();
    void theDoneMessageNamesTheJobAndItsTotal();
    void translatorCardChecksAndItsOwnAccountCard();
    void translatorFiguresComeFromHisAccountAndJobs();
    void aCodeOrFileNumberBecomesAFolderOnlyAsOnePlainName_data();
    void aCodeOrFileNumberBecomesAFolderOnlyAsOnePlainName();
    void theFtpSettingsMoveIntoAFileOnlyTheUserReads();
    void anUploadIsNamedByTheFileNumberAndItsOwnExtension_data();
    void anUploadIsNamedByTheFileNumberAndItsOwnExtension();
};

namespace {

// Some tests insert rows with the literal company "01" and expect them to be found under the test
// login, so this code has to stay "01".
const QString& kCompany = test::kTestCompany;

// Amounts are compared as whole hundredths, since computed doubles rarely match a written decimal
// exactly. 147.5 becomes 14750, and 1180 * 100 / 98 = 1204.0816... becomes 120408.
qint64 kurus(double v)
{
    return std::llround(v * 100);
}

// Builds a record from column and value pairs. The hash gives them in no fixed order, so the
// result must not depend on which column is set first. The record's key is not set here.
RecordValues job(const QVariantHash& values)
{
    RecordValues r;
    for (auto it = values.cbegin(); it != values.cend(); ++it) r.set(it.key(), it.value());
    return r;
}

/// A database with customer C1, translator T1 and notary N1 (TL cards), and the jobs' rules.
struct Office {
    // Declared first on purpose: db and tr are references into it, members are initialised in the
    // order they are declared, and the database must outlive the rest on destruction.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    TranslationSettings settings;

    Office()
    {
        ctx.adsoyad = QStringLiteral("Ali Veli");
        for (const char* code : {"C1", "T1", "N1"})
            test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
        // The company's only box, which takes the cash paid.
        test::addCashBox(db);
    }

    // Makes a new TranslationJobs from the current ctx and settings on each call. A test therefore
    // changes `settings` first and calls book() afterwards.
    TranslationJobs book(shell::Rights rights = shell::Rights::full())
    {
        return TranslationJobs(db, ctx, std::move(rights), settings);
    }

    /// A priced job of C1: total 1000 TL charged, fee 300 TL to T1, 100 TL to the notary N1.
    RecordValues priced()
    {
        // newJob comes first because it switches the posting flags on ("E" in MUSTERICH,
        // TERCUMANCH, ARACICH and CARIYEISLESINMI); the expected account rows depend on them. The
        // columns set below are laid over these defaults.
        RecordValues r = book().newJob(book().nextKey(), QDate(2026, 3, 5));
        r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri"));
        // The job holds one-letter currency codes while the account rows carry the long ones: "T"
        // is posted as TL and "U" as USD.
        r.set(QStringLiteral("MPARABIRIMI"), QStringLiteral("T"));
        r.set(QStringLiteral("TPARABIRIMI"), QStringLiteral("T"));
        r.set(QStringLiteral("MUSTERIGENELTOPLAM"), 1000.0);
        r.set(QStringLiteral("CEVIRMENCARIKOD"), QStringLiteral("T1"));
        r.set(QStringLiteral("CEVIRMENCARIUNVAN"), QStringLiteral("Tercüman"));
        r.set(QStringLiteral("CEVIRMENTUTARI"), 300.0);
        r.set(QStringLiteral("ARACICARIKOD"), QStringLiteral("N1"));
        r.set(QStringLiteral("ARACICARIUNVAN"), QStringLiteral("Noter"));
        // Only an intermediary of kind NOTER has his charge passed on to the customer; a test that
        // wants no such row changes this to another kind.
        r.set(QStringLiteral("ARACITURU"), QStringLiteral("NOTER"));
        r.set(QStringLiteral("ARACITUTARI"), 100.0);
        r.set(QStringLiteral("ORJINALDIL"), QStringLiteral("İNGİLİZCE"));
        r.set(QStringLiteral("CEVRILECEKDIL"), QStringLiteral("TÜRKÇE"));
        r.set(QStringLiteral("KARAKTERSAYISI"), 2500.0);
        r.set(QStringLiteral("ISTANIMI"), QStringLiteral("Diploma"));
        return r;
    }

    /// Every account row: account, debit, credit, currency, kind, movement, number.
    QStringList ledger()
    {
        // Sorted by account, then kind, then key, so the expected lists do not follow the order of
        // posting: a translator's KASA row stands before his TRCM row although the fee was posted
        // first. The Days style writes amounts with two decimals.
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, parabirimi, evrakcinsi, islemturu, evrakno "
                                             "from cari_hareket order by carikod, evrakcinsi, kayitno"),
                              {}, test::CellText::Days);
    }
    QStringList cash()
    {
        // Here the order is that of insertion, by the row's key.
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, islemturu, tutar, gelir, gider, parabirimi, evrakturu, "
                                             "evrakno from kasa order by kayitno"),
                              {}, test::CellText::Days);
    }
    QString card(const QString& code)
    {
        // Gives debit, credit, balance and standing letter of an account card. Rows are joined by
        // ";", so a second card with the same code would show up as a longer text and fail the
        // comparison.
        return test::rowTexts(db, tr,
                              QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = :c"),
                              {{QStringLiteral("c"), code}}, test::CellText::Days)
            .join(QLatin1Char(';'));
    }
    // Checks that the balances stored on the three account cards agree with the account rows. A
    // failing QCOMPARE in a helper returns from the helper alone: the failure is recorded, but the
    // calling test runs on.
    void cachesMatch()
    {
        for (const char* code : {"C1", "T1", "N1"})
            QCOMPARE(test::cacheMismatch(db, kCompany, QString::fromLatin1(code)), QString());
    }
};

}  // namespace

// Each row gives the job's columns, the words that make a page and the amounts expected. Only the
// amounts named in the last column are compared, so a row can look at one side of the job and
// ignore the others.
void TestTranslation::priceCalculation_data()
{
    QTest::addColumn<QVariantHash>("job");
    QTest::addColumn<QString>("words");  ///< N, window parameter 2
    QTest::addColumn<QVariantHash>("amounts");
    const QVariantHash customer{{"MUSTERICARIKOD", "C1"}};
    // Adds customer C1 to a row's columns, because without a customer there is neither VAT nor a
    // total. The customer is inserted last and would replace a MUSTERICARIKOD given by the row,
    // which is why the row without a customer does not use this helper.
    const auto with = [&customer](QVariantHash more) {
        for (auto it = customer.cbegin(); it != customer.cend(); ++it) more.insert(it.key(), it.value());
        return more;
    };
    // 50 * 2500 / 1000 = 125 net, 18 % of it is 22.50, together 147.50.
    QTest::newRow("characters: 50 per 1000, 2,500 characters, VAT 18")
        << with({{"MUSTERIFIYATTURU", "KARAKTER"},
                 {"MUSTERIBIRIMFIYAT", 50},
                 {"KARAKTERSAYISI", 2500},
                 {"KDVORANI", 18}})
        << "180" << QVariantHash{{"MUSTERITUTARI", 125}, {"MUSTERIKDVTUTARI", 22.5}, {"MUSTERIGENELTOPLAM", 147.5}};
    // On a per-word basis CIKANSAYFASAYISI holds the count of words: 360 / 180 = 2 pages, at 36 a
    // page 72. No VAT rate is given, so the total equals the net.
    QTest::newRow("words: 36 a page of 180, 360 words")
        << with({{"MUSTERIFIYATTURU", "KELİME"}, {"MUSTERIBIRIMFIYAT", 36}, {"CIKANSAYFASAYISI", 360}}) << "180"
        << QVariantHash{{"MUSTERITUTARI", 72}, {"MUSTERIGENELTOPLAM", 72}};
    // 360 / 200 = 1.8 pages, and 1.8 * 36 = 64.80: a part of a page is charged as that part, not
    // as a full page.
    QTest::newRow("words: the same job with pages of 200")
        << with({{"MUSTERIFIYATTURU", "KELİME"}, {"MUSTERIBIRIMFIYAT", 36}, {"CIKANSAYFASAYISI", 360}}) << "200"
        << QVariantHash{{"MUSTERITUTARI", 64.8}};
    // On a per-page basis the same column holds pages: 3 * 40 = 120. A missing VAT rate gives a
    // VAT of 0, not an error.
    QTest::newRow("pages: 40 a page, 3 pages, no VAT")
        << with({{"MUSTERIFIYATTURU", "SAYFA"}, {"MUSTERIBIRIMFIYAT", 40}, {"CIKANSAYFASAYISI", 3}}) << "180"
        << QVariantHash{{"MUSTERITUTARI", 120}, {"MUSTERIKDVTUTARI", 0}, {"MUSTERIGENELTOPLAM", 120}};
    // The VAT was taken of the unrounded net: 1,025 + 0,1845 stored, printed 1,03 + 0,18 under 1,21.
    QTest::newRow("pages: a net of half a kuruş, its VAT of the rounded net")
        << with(
               {{"MUSTERIFIYATTURU", "SAYFA"}, {"MUSTERIBIRIMFIYAT", 1.025}, {"CIKANSAYFASAYISI", 1}, {"KDVORANI", 18}})
        << "180" << QVariantHash{{"MUSTERITUTARI", 1.03}, {"MUSTERIKDVTUTARI", 0.19}, {"MUSTERIGENELTOPLAM", 1.22}};
    // 20 * 2500 / 1000 = 50. The translator has no count of his own here, so the job's count
    // serves.
    QTest::newRow("translator: 20 per 1000 on the job's 2,500 characters")
        << with({{"CEVIRMENFIYATTURU", "KARAKTER"},
                 {"CEVIRMENBIRIMFIYAT", 20},
                 {"KARAKTERSAYISI", 2500},
                 {"CEVIRMENCARIKOD", "T1"}})
        << "180" << QVariantHash{{"CEVIRMENTUTARI", 50}};
    // 20 * 3000 / 1000 = 60; the job's 2,500 would have given 50.
    QTest::newRow("translator: his own count of 3,000 replaces the job's")
        << with({{"CEVIRMENFIYATTURU", "KARAKTER"},
                 {"CEVIRMENBIRIMFIYAT", 20},
                 {"KARAKTERSAYISI", 2500},
                 {"CEVKAREKTERSAYISI", 3000},
                 {"CEVIRMENCARIKOD", "T1"}})
        << "180" << QVariantHash{{"CEVIRMENTUTARI", 60}};
    // The rate and the count would give 50, but without CEVIRMENCARIKOD there is nobody to owe it
    // to.
    QTest::newRow("no translator: no fee")
        << with({{"CEVIRMENFIYATTURU", "KARAKTER"}, {"CEVIRMENBIRIMFIYAT", 20}, {"KARAKTERSAYISI", 2500}}) << "180"
        << QVariantHash{{"CEVIRMENTUTARI", 0}};
    // 3 pages at 10 each make 30. The translator's per-word basis in the same job must not be
    // taken for the intermediary's.
    QTest::newRow("the intermediary follows the customer's basis") << with({{"MUSTERIFIYATTURU", "SAYFA"},
                                                                            {"CIKANSAYFASAYISI", 3},
                                                                            {"ARACIBIRIMFIYAT", 10},
                                                                            {"ARACICARIKOD", "N1"},
                                                                            {"CEVIRMENFIYATTURU", "KELİME"}})
                                                                   << "180" << QVariantHash{{"ARACITUTARI", 30}};
    // The same 3 pages at 10, with no ARACICARIKOD: 0 and not 30.
    QTest::newRow("no intermediary: nothing for him")
        << with({{"MUSTERIFIYATTURU", "SAYFA"}, {"CIKANSAYFASAYISI", 3}, {"ARACIBIRIMFIYAT", 10}}) << "180"
        << QVariantHash{{"ARACITUTARI", 0}};
    // The net is still 125, but the total and VAT are 0. With a fee of 20 * 2.5 = 50 and an
    // intermediary's 4 * 2.5 = 10, the profit is 0 - 50 - 10 = -60. The net plays no part in it.
    QTest::newRow("no customer: net kept, no VAT or total, the profit less the others")
        << QVariantHash{{"MUSTERIFIYATTURU", "KARAKTER"},
                        {"MUSTERIBIRIMFIYAT", 50},
                        {"KARAKTERSAYISI", 2500},
                        {"KDVORANI", 18},
                        {"CEVIRMENFIYATTURU", "KARAKTER"},
                        {"CEVIRMENBIRIMFIYAT", 20},
                        {"CEVIRMENCARIKOD", "T1"},
                        {"ARACIBIRIMFIYAT", 4},
                        {"ARACICARIKOD", "N1"}}
        << "180"
        << QVariantHash{{"MUSTERITUTARI", 125}, {"MUSTERIKDVTUTARI", 0}, {"MUSTERIGENELTOPLAM", 0}, {"KARTUTARI", -60}};
    // The total of 147.50 less the fee of 50, the intermediary's 10 and the VAT of 22.50 leaves
    // 65.
    QTest::newRow("profit: total less fee, intermediary and VAT") << with({{"MUSTERIFIYATTURU", "KARAKTER"},
                                                                           {"MUSTERIBIRIMFIYAT", 50},
                                                                           {"KARAKTERSAYISI", 2500},
                                                                           {"KDVORANI", 18},
                                                                           {"CEVIRMENFIYATTURU", "KARAKTER"},
                                                                           {"CEVIRMENBIRIMFIYAT", 20},
                                                                           {"CEVIRMENCARIKOD", "T1"},
                                                                           {"ARACIBIRIMFIYAT", 4},
                                                                           {"ARACICARIKOD", "N1"}})
                                                                  << "180" << QVariantHash{{"KARTUTARI", 65}};
    // With no MUSTERIFIYATTURU the unit price of 50 is not used, so the typed 500 survives. The
    // profit is still worked out, from that typed total.
    QTest::newRow("an empty basis keeps a total typed by hand")
        << with({{"MUSTERIGENELTOPLAM", 500}, {"MUSTERITUTARI", 500}, {"MUSTERIBIRIMFIYAT", 50}}) << "180"
        << QVariantHash{{"MUSTERIGENELTOPLAM", 500}, {"MUSTERITUTARI", 500}, {"KARTUTARI", 500}};
    // A count that was not entered is taken as 0, so a half-filled form can be priced while the
    // user is still typing.
    QTest::newRow("no characters yet: all 0, no error")
        << with({{"MUSTERIFIYATTURU", "KARAKTER"}, {"MUSTERIBIRIMFIYAT", 50}, {"CEVIRMENFIYATTURU", "KARAKTER"}})
        << "180" << QVariantHash{{"MUSTERITUTARI", 0}, {"MUSTERIGENELTOPLAM", 0}, {"CEVIRMENTUTARI", 0}};
}

// Prices the job, writes the amounts into the record and compares the listed columns to the
// hundredth.
void TestTranslation::priceCalculation()
{
    QFETCH(QVariantHash, job);
    QFETCH(QString, words);
    QFETCH(QVariantHash, amounts);
    // The fetched variable `job` hides the function of that name, hence the qualified call.
    RecordValues r = tst_translation::job(job);
    const PriceAmounts computed = TranslationPrice::calculate(r, words);
    QCOMPARE(computed.error, QString());
    // calculate hands its amounts back apart from the record; applyTo writes them. Reading the
    // record afterwards checks both steps.
    computed.applyTo(r);
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        QVERIFY2(kurus(r.number(it.key())) == kurus(it.value().toDouble()),
                 qPrintable(QStringLiteral("%1 = %2").arg(it.key()).arg(r.number(it.key()), 0, 'g', 17)));
}

// A page size that cannot be used must stop the side that needs it and no other. The job here
// mixes both: the customer pays by the page, the translator is paid by the word.
void TestTranslation::anUnusablePageSizeStopsItsSide()
{
    // The customer side is priced; the translator's per-word side cannot be, and keeps its fee.
    RecordValues r = job({{"MUSTERICARIKOD", "C1"},
                          {"MUSTERIFIYATTURU", "SAYFA"},
                          {"MUSTERIBIRIMFIYAT", 40},
                          {"CIKANSAYFASAYISI", 3},
                          {"CEVIRMENFIYATTURU", "KELİME"},
                          {"CEVIRMENCARIKOD", "T1"},
                          {"CEVIRMENTUTARI", 77}});
    // Zero, a text, a negative number and a decimal fraction: the page size has to be a whole
    // number above 0.
    for (const char* words : {"0", "abc", "-5", "12,5"}) {
        const PriceAmounts computed = TranslationPrice::calculate(r, QString::fromLatin1(words));
        QVERIFY2(computed.error.contains(QStringLiteral("Kelime Sayısı")), words);
        // 3 pages at 40 make 120, untouched by the bad page size. A missing net would show as -1
        // and fail the comparison.
        QCOMPARE(computed.net.value_or(-1), 120.0);
        // Both are left unset and not 0. The profit is the total less the fee, so without a fee
        // there is no profit to state either.
        QVERIFY(!computed.fee && !computed.profit);
    }
}

// Each row names the switched-on parameters by their numbers, counted from 1. Parameter 16 builds
// the file number from the customer; 17 and 18 change that form and do nothing without it.
void TestTranslation::fileNumberOfANewJob_data()
{
    QTest::addColumn<QStringList>("switches");  ///< parameters 16, 17, 18 that are "E"
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("expected");  ///< "<key>" for the job's key, "<day>" for the date stamp
    // The key is not known until the test runs, so the table holds a mark that the test replaces.
    QTest::newRow("no switch: the key") << QStringList{} << "C1"
                                        << "<key>";
    // There is no code to build the number from, so it falls back to the key.
    QTest::newRow("16 without a customer: the key") << QStringList{"16"} << ""
                                                    << "<key>";
    // Three jobs of C1 in this company make the new one the fourth. The cancelled one counts too.
    QTest::newRow("16: the customer's fourth job") << QStringList{"16"} << "C1"
                                                   << "C1-4";
    // The date is added after the counter, as two digits each for year, month and day.
    QTest::newRow("16 and 17: with the date") << QStringList{"16", "17"} << "C1"
                                              << "C1-4-<day>";
    // With 18 the customer's code and the counter both fall away.
    QTest::newRow("16 and 18: the date alone") << QStringList{"16", "18"} << "C1"
                                               << "<day>";
    QTest::newRow("18 without 16: the key") << QStringList{"18"} << "C1"
                                            << "<key>";
    // Counting starts at 1, and C1's jobs do not count for N1.
    QTest::newRow("16 for a customer without jobs") << QStringList{"16"} << "N1"
                                                    << "N1-1";
}

// Stores jobs for C1, sets the switches and asks for the file number of a job not yet saved.
void TestTranslation::fileNumberOfANewJob()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, customer);
    QFETCH(QString, expected);
    Office o;
    // C1 has three jobs of every state in the company, one in another company.
    for (const char* state : {"BEKLEMEDE", "TAMAMLANDI", "İPTAL"})
        test::insertRow(o.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("SONUC"), QString::fromUtf8(state)}});
    // A job of the same customer in company 02. If it were counted, the expected C1-4 would come
    // out as C1-5.
    test::insertRow(o.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
                     {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")}});
    // Parameters are numbered from 1 and the list from 0, so parameter 16 lies at index 15. The
    // others stay empty, which means switched off.
    QStringList values(35);
    for (const QString& s : switches) values[s.toInt() - 1] = QStringLiteral("E");
    o.settings = TranslationSettings::fromParameters(values);
    const QDate day(2024, 3, 15);
    const qint64 key = o.book().nextKey();
    // replace() changes the string it is called on, so it works on a copy of the expected text.
    QCOMPARE(o.book().fileNumber(key, customer, day), QString(expected)
                                                          .replace(QStringLiteral("<key>"), QString::number(key))
                                                          .replace(QStringLiteral("<day>"), QStringLiteral("240315")));
}

// Checks what a new job holds before the user types anything: the waiting state, the posting
// switches on, the progress marks off, and the defaults taken from the parameters.
void TestTranslation::aNewJobStartsWaitingWithItsSwitchesOn()
{
    Office o;
    QStringList values(35);
    // Index 2 sets the customer's price basis. The translator's basis does not follow it and is
    // expected to stay KARAKTER.
    values[2] = QStringLiteral("SAYFA");
    // Index 7 is the default target language, and index 33 below the withholding rate.
    values[7] = QStringLiteral("ALMANCA");
    values[33] = QStringLiteral("20");
    o.settings = TranslationSettings::fromParameters(values);
    const RecordValues r = o.book().newJob(57, QDate(2026, 3, 5));
    QCOMPARE(r.key, 57);
    // With no numbering switch on, the file number is the job's key.
    QCOMPARE(r.text(QStringLiteral("DOSYANO")), QStringLiteral("57"));
    // Gathered into one list so that a failure shows the first differing column; the order must
    // match the expected list below.
    const QStringList shown = {r.text("SONUC"),
                               r.text("DURUM"),
                               r.text("MUSTERICH"),
                               r.text("TERCUMANCH"),
                               r.text("ARACICH"),
                               r.text("CARIYEISLESINMI"),
                               r.text("TESLIM"),
                               r.text("MIZANPAJ"),
                               r.text("KILIT"),
                               r.text("FATURASIKESILDIMI"),
                               r.text("MUSTERIFIYATTURU"),
                               r.text("CEVIRMENFIYATTURU"),
                               r.text("CEVRILECEKDIL"),
                               r.text("KULLANICI")};
    QCOMPARE(shown, (QStringList{"BEKLEMEDE", "A", "E", "E", "E", "E", "H", "H", "H", "H", "SAYFA", "KARAKTER",
                                 "ALMANCA", "ali"}));
    QCOMPARE(r.number(QStringLiteral("STOPAJORANI")), 20.0);
    QCOMPARE(r.values.value(QStringLiteral("ALIMTARIHI")).toDateTime().date(), QDate(2026, 3, 5));
    // A missing VAT rate is left missing. The withholding command refuses a job without one, so a
    // silent 0 would change what it does.
    QVERIFY(!r.has(QStringLiteral("KDVORANI")));
}

// Each row changes a few columns of the priced job and lists the account and cash rows expected,
// in order. The unchanged job stands for a charge of 1000, a notary's 100 and a translator's fee
// of 300.
void TestTranslation::postedRows_data()
{
    QTest::addColumn<QVariantHash>("change");  ///< columns over Office::priced()
    QTest::addColumn<bool>("cashSettlements");
    QTest::addColumn<QStringList>("rows");  ///< account|debit|credit|currency, then "KASA|account|kind|amount|currency"
    // The notary is credited 100, and the customer is debited the same 100 besides his 1000. The
    // translator is credited his 300.
    QTest::newRow("charge, notary passed on, fee")
        << QVariantHash{} << false << QStringList{"C1|1000|0|TL", "N1|0|100|TL", "C1|100|0|TL", "T1|0|300|TL"};
    // CARIYEISLESINMI "H" outweighs the rest: even the cash payment, with settlements switched on,
    // posts nothing.
    QTest::newRow("not to the accounts: nothing")
        << QVariantHash{{"CARIYEISLESINMI", "H"}, {"MODEMESIYAPILDIMI", "E"}} << true << QStringList{};
    // Only the charge of 1000 falls away. The notary's 100 is not part of the invoice and is still
    // debited to the customer here.
    QTest::newRow("invoiced: the invoice charges the customer")
        << QVariantHash{{"FATURASIKESILDIMI", "E"}} << false
        << QStringList{"N1|0|100|TL", "C1|100|0|TL", "T1|0|300|TL"};
    // The notary's rows follow the customer's currency, while the translator's row follows
    // TPARABIRIMI, which is still "T".
    QTest::newRow("a USD job: the notary's charge in USD too")
        << QVariantHash{{"MPARABIRIMI", "U"}} << false
        << QStringList{"C1|1000|0|USD", "N1|0|100|USD", "C1|100|0|USD", "T1|0|300|TL"};
    // Without the kind NOTER the customer is not debited the 100, although the intermediary is
    // still credited.
    QTest::newRow("an intermediary that is no notary: no charge passed on")
        << QVariantHash{{"ARACITURU", "ARACI"}} << false << QStringList{"C1|1000|0|TL", "N1|0|100|TL", "T1|0|300|TL"};
    // Switching the intermediary off removes both rows of 100, his credit and the customer's
    // debit.
    QTest::newRow("the intermediary not posted: neither his row nor the notary's")
        << QVariantHash{{"ARACICH", "H"}} << false << QStringList{"C1|1000|0|TL", "T1|0|300|TL"};
    // A negative amount gives no row; it is not turned into one on the other side.
    QTest::newRow("amounts of 0 and below: no rows")
        << QVariantHash{{"MUSTERIGENELTOPLAM", 0}, {"ARACITUTARI", -5}, {"CEVIRMENTUTARI", 0}} << true << QStringList{};
    // Money paid to the translator is an expense (Gider) with a debit of 300, which clears his
    // credit of 300. Money from the customer is income (Gelir) with a credit of 1000. The
    // customer's charge is switched off here, yet his payment is still recorded. The translator's
    // settlement comes before the customer's.
    QTest::newRow("both paid in cash: a cash row and its account row each")
        << QVariantHash{{"MUSTERICH", "H"}, {"ARACICH", "H"}, {"MODEMESIYAPILDIMI", "E"}, {"CODEMESIYAPILDIMI", "E"}}
        << true
        << QStringList{"T1|0|300|TL", "KASA|T1|Gider|300|TL", "T1|300|0|TL", "KASA|C1|Gelir|1000|TL", "C1|0|1000|TL"};
    // The paid mark alone is not enough; the cash settlement setting has to be on as well.
    QTest::newRow("paid, without cash settlements: no cash rows")
        << QVariantHash{{"ARACICH", "H"}, {"TERCUMANCH", "H"}, {"MODEMESIYAPILDIMI", "E"}} << false
        << QStringList{"C1|1000|0|TL"};
    // The charge now belongs to the invoice, but the payment is posted here all the same.
    QTest::newRow("paid and invoiced: the cash row still settles the total")
        << QVariantHash{{"ARACICH", "H"}, {"TERCUMANCH", "H"}, {"FATURASIKESILDIMI", "E"}, {"MODEMESIYAPILDIMI", "E"}}
        << true << QStringList{"KASA|C1|Gelir|1000|TL", "C1|0|1000|TL"};
}

// Works out the rows without saving: the database serves only to make the job, and nothing is
// posted to it.
void TestTranslation::postedRows()
{
    QFETCH(QVariantHash, change);
    QFETCH(bool, cashSettlements);
    QFETCH(QStringList, rows);
    Office o;
    RecordValues r = o.priced();
    // Laid over the finished job, so a row in the table overrides its amounts and switches.
    for (auto it = change.cbegin(); it != change.cend(); ++it) r.set(it.key(), it.value());
    TranslationPostingContext context{kCompany, QStringLiteral("ali"), QStringLiteral("Ali Veli"), QDate(2026, 3, 5),
                                      cashSettlements};
    const TranslationPostingRows posted = TranslationPosting::rows(r, context);
    const auto row = [](const accounts::PostingRow& p) {
        return QStringLiteral("%1|%2|%3|%4").arg(p.carikod).arg(p.borc).arg(p.alacak).arg(p.parabirimi);
    };
    // Flattens the result in the order the table expects: the account rows first, then for each
    // settlement its cash row directly followed by the account row that balances it. arg() writes
    // 1000.0 as "1000", which is why the table has no decimals.
    QStringList got;
    for (const accounts::PostingRow& p : posted.ledger) got << row(p);
    for (const CashSettlement& s : posted.cash)
        got << QStringLiteral("KASA|%1|%2|%3|%4")
                   .arg(s.cash.carikod, s.cash.islemturu)
                   .arg(s.cash.tutar)
                   .arg(s.cash.parabirimi)
            << row(s.counter);
    QCOMPARE(got, rows);
}

// A refused save has to report its problems together, name the field of the first one and write
// nothing.
void TestTranslation::saveChecksEveryProblemAtOnce()
{
    Office o;
    RecordValues r = o.book().newJob(o.book().nextKey());
    // newJob fills the file number with the key, so it is emptied here. The customer was never
    // set, which makes two problems at once.
    r.set(QStringLiteral("DOSYANO"), QVariant());
    RecordOutcome refused = o.book().save(r, true);
    QVERIFY(!refused.done());
    // The messages stand one per line, and the field belongs to the first of them.
    QCOMPARE(refused.message, TranslationJobs::kNoFileNumber + QLatin1Char('\n') + TranslationJobs::kNoCustomer);
    QCOMPARE(refused.field, QStringLiteral("DOSYANO"));
    // A charge in no currency would count in no balance.
    r = o.priced();
    // The priced job has a file number and a customer, so the missing currency is the single
    // problem left.
    r.set(QStringLiteral("MPARABIRIMI"), QVariant());
    refused = o.book().save(r, true);
    QCOMPARE(refused.message, QStringLiteral("Müş.Para Birimi Boş Olamaz"));
    QCOMPARE(refused.field, QStringLiteral("MPARABIRIMI"));
    // Neither of the two refused saves left a job behind.
    QCOMPARE(Query::scalar(o.db, o.tr, QStringLiteral("select count(*) from tercume"), {}).toInt(), 0);
}

// Follows one job through three saves and checks accounts, cash book and card balances after each:
// first with every posting, then with a new file number and fewer postings, last with posting
// switched off. Two rows entered by hand beforehand belong to no job and must survive all three.
void TestTranslation::saveReplacesTheJobsRowsByItsKeyAndCopiesTheBalance()
{
    Office o;
    QStringList values(35);
    values[32] = QStringLiteral("E");  // cash settlements
    o.settings = TranslationSettings::fromParameters(values);
    // The customer paid 400 TL before, and has a USD row the TL card does not count.
    accounts::LedgerPosting manual(o.db, o.tr, {QStringLiteral("ali"), QDate(2026, 1, 2)});
    // The currencies differ on purpose: the 400 TL count on the customer's card and the 50 USD do
    // not.
    for (const auto& [alacak, currency] : {std::pair{400.0, "TL"}, std::pair{50.0, "USD"}}) {
        accounts::PostingRow p;
        p.carikod = QStringLiteral("C1");
        p.islemturu = QStringLiteral("C.Hareket");
        p.islemtarihi = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        p.alacak = alacak;
        p.parabirimi = QString::fromLatin1(currency);
        // Written with the kind CH, while the job's own rows carry TRCM or KASA.
        manual.insertRow({kCompany, QStringLiteral("CH"), std::nullopt, {}}, p);
    }
    // Makes the two rows permanent before the job is saved in a unit of work of its own.
    o.tr.commitWrites();

    // Charged 1000, an intermediary paid 100, the translator's 300 paid in cash,
    // under a file number longer than the ledgers' number columns.
    RecordValues r = o.priced();
    // No notary, so the 100 is not passed on and the customer's debit stays at 1000.
    r.set(QStringLiteral("ARACITURU"), QStringLiteral("ARACI"));
    r.set(QStringLiteral("CODEMESIYAPILDIMI"), QStringLiteral("E"));
    // 16 characters. The account rows keep the first 15 (C1-20240315-ACI) and the cash row the
    // first 10 (C1-2024031), as the expected lists below show.
    r.set(QStringLiteral("DOSYANO"), QStringLiteral("C1-20240315-ACIL"));
    r.set(QStringLiteral("SONUC"), TranslationJobs::kDone);
    // Delivery is set to the day of receipt, the shortest span that can be counted.
    r.set(QStringLiteral("TESLIMTARIHI"), r.values.value(QStringLiteral("ALIMTARIHI")));
    const RecordOutcome saved = o.book().save(r, true);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The key that save reports is put on the record, so that the later saves change this job.
    r.key = saved.key;
    // Delivered on the day received: one day.
    QCOMPARE(
        TranslationJobs::elapsedDays(Query::scalar(o.db, o.tr, QStringLiteral("select gecensure from tercume"), {})),
        std::optional<qint64>(1));
    // The translator has two rows: the fee as a credit of 300 and its payment in cash as a debit
    // of 300, so his balance is 0. The two manual rows come through unchanged.
    QCOMPARE(o.ledger(), (QStringList{
                             QStringLiteral("C1|0.00|400.00|TL|CH|C.Hareket|<null>"),
                             QStringLiteral("C1|0.00|50.00|USD|CH|C.Hareket|<null>"),
                             QStringLiteral("C1|1000.00|0.00|TL|TRCM|C.Hareket|C1-20240315-ACI"),
                             QStringLiteral("N1|0.00|100.00|TL|TRCM|C.Hareket|C1-20240315-ACI"),
                             QStringLiteral("T1|300.00|0.00|TL|KASA|Nakit|C1-20240315-ACI"),
                             QStringLiteral("T1|0.00|300.00|TL|TRCM|C.Hareket|C1-20240315-ACI"),
                         }));
    // One cash row for the translator: 300 as expense and nothing as income. The customer has not
    // paid, so there is no row for him.
    QCOMPARE(o.cash(), QStringList{QStringLiteral("T1|Gider|300.00|0.00|300.00|TL|TRCM|C1-2024031")});
    // The account row behind the cash payment carries the job's languages and title, and marks
    // what the payment was for.
    QCOMPARE(test::rowTexts(o.db, o.tr,
                            QStringLiteral("select aciklama, ozelkod1, ekaciklama, kullanici from cari_hareket where "
                                           "evrakcinsi = 'KASA'")),
             QStringList{QStringLiteral("İNGİLİZCE-TÜRKÇE 0 K. Diploma|TERCÜMAN ÖDEMESİ|TERCÜME ÖDEMESİ|ali")});
    // The customer's card: TL debit 1000, credit 400.
    QCOMPARE(o.card(QStringLiteral("C1")), QStringLiteral("1000.00|400.00|600.00|B"));
    // The customer's 1000 less 400 leaves 600 and the letter B for a debit balance; here the
    // stored figures of all three cards are checked against the account rows.
    o.cachesMatch();

    // The file number changed, the intermediary off, the translator not
    // paid yet: the rows written before are found by the job's key and go.
    r.set(QStringLiteral("DOSYANO"), QStringLiteral("YENİ-1"));
    // Switching a posting off has to remove a row that an earlier save wrote, not merely stop new
    // ones.
    r.set(QStringLiteral("ARACICH"), QStringLiteral("H"));
    r.set(QStringLiteral("CODEMESIYAPILDIMI"), QStringLiteral("H"));
    // False as the second argument: the job exists already and is changed, not added.
    QVERIFY(o.book().save(r, false).done());
    // The payment is taken back in the cash book as well as in the account.
    QCOMPARE(o.cash(), QStringList{});
    // The new file number is short enough to be stored whole, and no row with the old number is
    // left.
    QCOMPARE(o.ledger(), (QStringList{
                             QStringLiteral("C1|0.00|400.00|TL|CH|C.Hareket|<null>"),
                             QStringLiteral("C1|0.00|50.00|USD|CH|C.Hareket|<null>"),
                             QStringLiteral("C1|1000.00|0.00|TL|TRCM|C.Hareket|YENİ-1"),
                             QStringLiteral("T1|0.00|300.00|TL|TRCM|C.Hareket|YENİ-1"),
                         }));
    // The card of an account that lost its last row goes back to zero with the letter S, although
    // this save posted nothing to it.
    QCOMPARE(o.card(QStringLiteral("N1")), QStringLiteral("0.00|0.00|0.00|S"));
    // The fee is owed again: 0 - 300 = -300, with the letter A for a credit balance.
    QCOMPARE(o.card(QStringLiteral("T1")), QStringLiteral("0.00|300.00|-300.00|A"));
    o.cachesMatch();

    // Not to the accounts any more: every row of the job goes, none is written.
    r.set(QStringLiteral("CARIYEISLESINMI"), QStringLiteral("H"));
    QVERIFY(o.book().save(r, false).done());
    // The two left are the rows entered by hand.
    QCOMPARE(o.ledger().size(), 2);
    // 0 - 400 = -400: the payment stands alone now, and the 50 USD still do not count.
    QCOMPARE(o.card(QStringLiteral("C1")), QStringLiteral("0.00|400.00|-400.00|A"));
    o.cachesMatch();
}

// A copy must get its own key and file number. If it kept anything that ties it to the source,
// saving it would replace the source's account rows.
void TestTranslation::aCopySavedLeavesTheSourceRowsAlone()
{
    Office o;
    QStringList values(35);
    values[15] = QStringLiteral("E");  // file numbers from the customer's code
    o.settings = TranslationSettings::fromParameters(values);
    RecordValues source = o.priced();
    source.set(QStringLiteral("DOSYANO"), QStringLiteral("C1-1"));
    const RecordOutcome saved = o.book().save(source, true);
    QVERIFY(saved.done());
    // The source is copied as a stored job, with the key it was saved under.
    source.key = saved.key;
    // The source's four rows: charge, notary, the notary's charge passed on, and fee.
    const QStringList before = o.ledger();

    // The copy takes a file number of its own: one stored job of C1 makes this the second, so
    // C1-2. Customer and amounts are carried over.
    RecordValues copy = o.book().copyOf(source, o.book().nextKey());
    QCOMPARE(copy.text(QStringLiteral("DOSYANO")), QStringLiteral("C1-2"));
    QCOMPARE(copy.text(QStringLiteral("MUSTERICARIKOD")), QStringLiteral("C1"));
    QCOMPARE(copy.number(QStringLiteral("MUSTERIGENELTOPLAM")), 1000.0);
    // Another total, so a row of the copy cannot pass for the source's charge of 1000.
    copy.set(QStringLiteral("MUSTERIGENELTOPLAM"), 250.0);
    QVERIFY(o.book().save(copy, true).done());
    // Reads the source's rows by evrakkayitno, the column that holds the job's key, and not by the
    // file number.
    const QStringList sourceRows = test::rowTexts(
        o.db, o.tr,
        QStringLiteral(
            "select carikod, borc, alacak, evrakno from cari_hareket where evrakkayitno = :k order by kayitno"),
        {{QStringLiteral("k"), static_cast<double>(saved.key)}}, test::CellText::Days);
    QStringList expected;
    for (const QString& row : before) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // Picks account, debit, credit and number out of the seven cells that ledger() writes, to
        // match the four columns selected above.
        expected << QStringList{cells[0], cells[1], cells[2], cells[6]}.join(QLatin1Char('|'));
    }
    QCOMPARE(sourceRows.size(), before.size());
    // The two queries sort differently, so each row is looked up and not compared by position; the
    // equal sizes checked before rule out extra rows.
    for (const QString& row : expected) QVERIFY2(sourceRows.contains(row), qPrintable(row));
    // The copy posts the same four kinds of row, so four become eight.
    QCOMPARE(o.ledger().size(), before.size() * 2);
    o.cachesMatch();
}

// Makes the database itself refuse the cash row, which forces a failure in the middle of a save,
// and then checks that job, account rows, cash book and card are as they were.
void TestTranslation::aFailedCashRowLeavesNoRowOfTheJob()
{
    Office o;
    QStringList values(35);
    values[32] = QStringLiteral("E");
    o.settings = TranslationSettings::fromParameters(values);
    // Taken before the save, so the balance can be compared afterwards.
    const QString cardBefore = o.card(QStringLiteral("C1"));
    // The exception is committed before the trigger that names it is created, and the trigger
    // before the save: Firebird makes such changes effective at commit.
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    o.tr.commitWrites();
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR KASA BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    o.tr.commitWrites();
    RecordValues r = o.priced();
    // The payment is what makes the save write to KASA, and so what sets the trigger off.
    r.set(QStringLiteral("MODEMESIYAPILDIMI"), QStringLiteral("E"));
    // The test accepts either way of failing, a refusal as the outcome or a DbError thrown; what
    // counts is the state left behind.
    bool failed = false;
    try {
        const RecordOutcome outcome = o.book().save(r, true);
        failed = !outcome.done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // The job record belongs to the same unit of work as its postings and is gone with them.
    QCOMPARE(Query::scalar(o.db, o.tr, QStringLiteral("select count(*) from tercume"), {}).toInt(), 0);
    QCOMPARE(o.ledger(), QStringList{});
    QCOMPARE(o.cash(), QStringList{});
    QCOMPARE(o.card(QStringLiteral("C1")), cardBefore);
}

// Checks the two filters of the job list, by company and by the right to see one's own jobs only,
// and that the totals count the same jobs as the list.
void TestTranslation::theListHoldsTheCompanysJobsAndTheUsersOwn()
{
    Office o;
    // The keys run from 1 to 4 in this order. Job 3 belongs to company 02 and must not be listed;
    // job 2 belongs to another user.
    for (const auto& [company, user] :
         {std::pair{"01", "ali"}, std::pair{"01", "veli"}, std::pair{"02", "ali"}, std::pair{"01", "ali"}})
        test::insertRow(o.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("KULLANICI"), QString::fromLatin1(user)}});
    // Runs the list's own statement with its conditions, order and parameters, and swaps just the
    // column list for two columns. The statement has to contain the text "select *" in lower case
    // for that.
    const auto listed = [&o](const shell::Rights& rights) {
        const columns::ListStatement s = o.book(rights).list();
        return test::rowTexts(
            o.db, o.tr, QString(s.sql).replace(QStringLiteral("select *"), QStringLiteral("select kayitno, kullanici")),
            s.params);
    };
    // Full rights show the jobs of both users, the newest first.
    QCOMPARE(listed(shell::Rights::full()), (QStringList{"4|ali", "2|veli", "1|ali"}));
    // With KENDIKAYDINIGOR set to "E" the login's own jobs remain; the Office logs in as ali, so
    // veli's job 2 drops out.
    QCOMPARE(listed(test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"))),
             (QStringList{"4|ali", "1|ali"}));
    // The count follows the same filters as the list: 3 of the 4 jobs, and 2 under the restricted
    // right.
    QCOMPARE(o.book().totals().count, 3);
    QCOMPARE(o.book(test::fullWith(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"))).totals().count, 2);
}

namespace {

/// A saved job of C1 priced 1000 + 180 VAT, with the translator's and the notary's rows.
qint64 invoicedJobSaved(Office& o, const QString& currency = QStringLiteral("T"))
{
    // The amounts are written by hand and must fit together, 1000 + 180 = 1180; no price is
    // calculated here.
    RecordValues r = o.priced();
    r.set(QStringLiteral("MPARABIRIMI"), currency);
    r.set(QStringLiteral("KDVORANI"), 18.0);
    r.set(QStringLiteral("MUSTERITUTARI"), 1000.0);
    r.set(QStringLiteral("MUSTERIKDVTUTARI"), 180.0);
    r.set(QStringLiteral("MUSTERIGENELTOPLAM"), 1180.0);
    r.set(QStringLiteral("DOSYANO"), QStringLiteral("D-7"));
    r.set(QStringLiteral("TERCUMEGRUBU"), QStringLiteral("HUKUK"));
    const RecordOutcome saved = o.book().save(r, true);
    // A refused save gives 0, so the callers check for a key above 0 before they go on.
    return saved.done() ? saved.key : 0;
}

// A new object for each call, as a window opened afresh would have. The posting day is today,
// which is the date the tests expect on the invoice.
TranslationInvoicing invoicingOf(Office& o)
{
    return TranslationInvoicing(o.db, o.tr, o.ctx, o.book().postingContext(QDate::currentDate()));
}

// Runs a command and gives its refusal as text, or an empty text when it went through. Other
// exceptions are passed on and fail the test.
QString refusalOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const invoicing::InvoicePostingError& e) {
        return e.message();
    }
    return {};
}

// Knows two names: EKISLEMYAP, and whatever else is given counts as CARITUTARGOR. Callers must
// pass no other right. The rights not named stay ungranted.
shell::Rights rightsOf(const QStringList& names)
{
    shell::Rights granted;
    for (const QString& r : names)
        granted.set(r == QLatin1String("EKISLEMYAP") ? shell::Right::EKISLEMYAP : shell::Right::CARITUTARGOR,
                    QStringLiteral("E"));
    return granted;
}

}  // namespace

// Invoices a saved job and follows the charge from the job to the invoice: the header and its line
// are written, the customer's TRCM row gives way to an FTR row, and the job is marked so that
// neither a second run nor a later save charges him again.
void TestTranslation::invoicingMakesOneInvoiceAndTakesBackTheCustomersCharge()
{
    Office o;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Today's dollar rate. The invoice is in TL but stores the rate all the same, seen as the
    // 32.50 at the end of its row.
    test::insertRow(o.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("SATISTUTARI"), 32.5},
                     {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    const qint64 key = invoicedJobSaved(o);
    QVERIFY(key > 0);
    // The job's own charge is there first; its absence after invoicing would prove nothing
    // otherwise.
    QVERIFY(o.ledger().contains(QStringLiteral("C1|1180.00|0.00|TL|TRCM|C.Hareket|D-7")));

    const TranslationInvoice done = invoicingOf(o).invoice(key);
    const QString number = QString::number(key);
    QCOMPARE(done.FATURANO, number);  // a job without an invoice number: its key
    // The purchase total is the translator's fee of 300, and the profit is the net less that fee,
    // 1000 - 300 = 700. The notary's 100 is not taken off.
    QCOMPARE(test::rowTexts(o.db, o.tr,
                            QStringLiteral("select faturano, faturatarihi, carikod, faturaturu, acikkapali, aciklama, "
                                           "fozelgrubu, kdvtutari, malzemetutari, geneltoplam, alistoplamtutari, "
                                           "kartutari, dovizparabirimi, usdkuru from fatura"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("%1|%2|C1|SATIŞ FATURASI|Acık|İNGİLİZCE-TÜRKÇE 2500 K.|D-7|180.00|1000.00|"
                                        "1180.00|300.00|700.00|TL|32.50")
                             .arg(number, today)});
    // Its TL amount is stored with it, as every invoice's is.
    QCOMPARE(test::rowTexts(o.db, o.tr, QStringLiteral("select tltutari from fatura")),
             QStringList{QStringLiteral("1180")});
    // The line carries the header's number and date.
    QCOMPARE(
        test::rowTexts(o.db, o.tr,
                       QStringLiteral("select stokkodu, stokadi, miktar, birimfiyati, toplamtutar, parabirimi, "
                                      "faturano, faturatarihi, ozelalan from faturahareketi"),
                       {}, test::CellText::Days),
        QStringList{
            QStringLiteral("T001|CEVİRİ HİZMET BEDELİ|1.00|1000.00|1180.00|TL|%1|%2|İNGİLİZCE-").arg(number, today)});
    // The invoice line sells a service, so no stock movement goes with it.
    QCOMPARE(Query::scalar(o.db, o.tr, QStringLiteral("select count(*) from stokhareketi"), {}).toInt(), 0);
    // The customer is charged by the invoice alone; the translator and the notary keep their rows.
    const QStringList ledger = o.ledger();
    // The full 1180 is now charged under the kind FTR with the invoice's number.
    QVERIFY2(ledger.contains(QStringLiteral("C1|1180.00|0.00|TL|FTR|Fatura|") + number),
             qPrintable(ledger.join(QLatin1Char('\n'))));
    // If this row had stayed, the customer would owe the 1180 twice.
    QVERIFY(!ledger.contains(QStringLiteral("C1|1180.00|0.00|TL|TRCM|C.Hareket|D-7")));
    QVERIFY(ledger.contains(QStringLiteral("T1|0.00|300.00|TL|TRCM|C.Hareket|D-7")));
    // Shows where the job's details go on the invoice's account row: the languages, the job's
    // group, its title and its file number.
    QCOMPARE(
        test::rowTexts(o.db, o.tr,
                       QStringLiteral("select ekaciklama, ozelkod1, ozelkod2, muhasebekodu from cari_hareket where "
                                      "evrakcinsi = 'FTR'")),
        QStringList{QStringLiteral("İNGİLİZCE-TÜRKÇE|HUKUK|Diploma|D-7")});
    // Taking one charge back and adding another must leave the cards in step with the rows.
    o.cachesMatch();
    // Two marks keep the charge from coming back: the job counts as invoiced, and its MUSTERICH
    // switch is turned to "H".
    QCOMPARE(test::rowTexts(o.db, o.tr,
                            QStringLiteral("select faturasikesildimi, musterich, faturano, faturatarihi, stokkodu from "
                                           "tercume"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("E|H|%1|%2|T001").arg(number, today)});
    // A second run is refused and writes nothing; so is a job that is not there.
    QCOMPARE(refusalOf([&] { invoicingOf(o).invoice(key); }), TranslationInvoicing::kAlreadyInvoiced);
    QCOMPARE(refusalOf([&] { invoicingOf(o).invoice(key + 100); }), TranslationInvoicing::kNoJob);
    // One invoice, although invoice() was called three times.
    QCOMPARE(Query::scalar(o.db, o.tr, QStringLiteral("select count(*) from fatura"), {}).toInt(), 1);
    // A later save of the job does not charge the customer again.
    RecordValues again = *columns::readRecord(o.db, TranslationJobs::records(), key, kCompany);
    // The key is set by hand on the record read back, so that the save changes this job.
    again.key = key;
    QVERIFY(o.book().save(again, false).done());
    // The save writes the job's rows anew, so the whole ledger is compared: same rows as before,
    // with no TRCM charge of 1180 among them.
    QCOMPARE(o.ledger(), ledger);
}

// The currency of the job has to reach the invoice header, its line and the customer's account
// row.
void TestTranslation::aUsdJobIsInvoicedAndDebitedInUsd()
{
    Office o;
    // A USD invoice takes its day's rate (without one it is refused: the translation window's test).
    test::insertRow(o.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("SATISTUTARI"), 32.5},
                     {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    const qint64 key = invoicedJobSaved(o, QStringLiteral("U"));
    QVERIFY(key > 0);
    invoicingOf(o).invoice(key);
    // The total stays at 1180 and is labelled USD; it is not multiplied by the rate of 32.5.
    QCOMPARE(test::rowTexts(o.db, o.tr, QStringLiteral("select dovizparabirimi, geneltoplam from fatura"), {},
                            test::CellText::Days),
             QStringList{QStringLiteral("USD|1180.00")});
    QCOMPARE(test::rowTexts(o.db, o.tr, QStringLiteral("select parabirimi from faturahareketi")),
             QStringList{QStringLiteral("USD")});
    // Limited to FTR because the notary's charge, also in USD for this job, is another row of the
    // same customer.
    QCOMPARE(
        test::rowTexts(o.db, o.tr,
                       QStringLiteral("select parabirimi, borc, alacak from cari_hareket where evrakcinsi = 'FTR'"), {},
                       test::CellText::Days),
        QStringList{QStringLiteral("USD|1180.00|0.00")});
}

// Lets the insert of the invoice line fail through a trigger and checks that nothing of the
// invoicing stays: no header, the charge still with the job, the job not marked.
void TestTranslation::aFailureAfterTheInvoiceHeaderLeavesNoRowAndTheJobUnmarked()
{
    Office o;
    const qint64 key = invoicedJobSaved(o);
    QVERIFY(key > 0);
    // Ledger and card are noted after the job was saved, so they include its charge of 1180, which
    // has to be there again after the failure.
    const QStringList ledger = o.ledger();
    const QString cardBefore = o.card(QStringLiteral("C1"));
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    o.tr.commitWrites();
    // The trigger sits on the lines' table, so that a header written before the line has to be
    // undone as well.
    o.db.executeImmediate(o.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR FATURAHAREKETI BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    o.tr.commitWrites();
    bool failed = false;
    try {
        invoicingOf(o).invoice(key);
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // The header's table is checked along with the lines' table, since an invoice without a line
    // would be the typical remainder.
    for (const char* table : {"fatura", "faturahareketi"})
        QCOMPARE(Query::scalar(o.db, o.tr, QStringLiteral("select count(*) from ") + QLatin1String(table), {}).toInt(),
                 0);
    QCOMPARE(o.ledger(), ledger);
    QCOMPARE(o.card(QStringLiteral("C1")), cardBefore);
    // Not invoiced, and the customer's posting still switched on: the job can be invoiced again
    // later.
    QCOMPARE(test::rowTexts(o.db, o.tr, QStringLiteral("select faturasikesildimi, musterich from tercume")),
             QStringList{QStringLiteral("H|E")});
}

// The expected texts are compared to the letter, with the words run together and two spaces before
// the small unit.
void TestTranslation::amountInWords_data()
{
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("words");  ///< "<none>": nothing written
    // No hundredths, so the small unit is not written at all: thousand, two hundred, fifty.
    QTest::newRow("1250,00 TL") << QVariant(1250.0) << "T"
                                << "BinIkiYüzElli TL";
    QTest::newRow("1250,50 TL") << QVariant(1250.5) << "T"
                                << "BinIkiYüzElli TL Elli  Kr";
    // One thousand is "Bin" without a leading "Bir", and an empty currency counts as TL.
    QTest::newRow("1000, no currency") << QVariant(1000.0) << ""
                                       << "Bin TL";
    // A whole part of 0 is written out and not skipped.
    QTest::newRow("0,50") << QVariant(0.5) << "T"
                          << "Sifir TL Elli  Kr";
    // A single million does take "Bir", unlike the single thousand after it.
    QTest::newRow("1.001.000") << QVariant(1001000.0) << "T"
                               << "BirMilyonBin TL";
    // The currency picks the small unit too: Cent for USD, where TL has Kr.
    QTest::newRow("250,10 USD") << QVariant(250.1) << "U"
                                << "IkiYüzElli USD On  Cent";
    // An empty total is not the same as 0: no text is given at all.
    QTest::newRow("empty total") << QVariant() << "T"
                                 << "<none>";
}

// The missing text is turned into a mark, so that a row can expect it.
void TestTranslation::amountInWords()
{
    QFETCH(QVariant, total);
    QFETCH(QString, currency);
    QFETCH(QString, words);
    RecordValues r;
    r.set(QStringLiteral("MUSTERIGENELTOPLAM"), total);
    r.set(QStringLiteral("MPARABIRIMI"), currency);
    QCOMPARE(TranslationInvoicing::amountInWords(r).value_or(QStringLiteral("<none>")), words);
}

// The tax withheld can be worked out from the total or, with byNet, from the net amount. A row
// gives either the refusal expected or the amounts.
void TestTranslation::withholding_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<bool>("byNet");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QVariantHash>("amounts");
    // The total is the gross plus 18 % VAT less 20 % withheld, so 98 % of the gross: 1180 * 100 /
    // 98 = 1204.08, and 20 % of that is 240.82.
    QTest::newRow("from the total: 20 %, VAT 18, 1180")
        << QVariantHash{{"STOPAJORANI", 20}, {"KDVORANI", 18}, {"MUSTERIGENELTOPLAM", 1180}} << false << QString()
        << QVariantHash{{"STOPAJBURUTU", 1180.0 * 100 / 98}, {"STOPAJTUTARI", 1180.0 * 100 / 98 * 0.2}};
    // The net is 80 % of the gross: 1000 / 0.8 = 1250, withheld 250. VAT is 18 % of the gross,
    // 225, and the new total is 1250 - 250 + 225 = 1225, which replaces the 1 given.
    QTest::newRow("from the net amount, totals rewritten")
        << QVariantHash{{"STOPAJORANI", 20}, {"KDVORANI", 18}, {"MUSTERITUTARI", 1000}, {"MUSTERIGENELTOPLAM", 1}}
        << true << QString()
        << QVariantHash{
               {"STOPAJBURUTU", 1250}, {"STOPAJTUTARI", 250}, {"MUSTERIGENELTOPLAM", 1225}, {"MUSTERIKDVTUTARI", 225}};
    QTest::newRow("no rate") << QVariantHash{{"KDVORANI", 18}, {"MUSTERIGENELTOPLAM", 1180}} << false
                             << TranslationInvoicing::kNoWithholdingRate << QVariantHash{};
    // A job without a VAT rate is refused and not reckoned at 0 %.
    QTest::newRow("no VAT rate") << QVariantHash{{"STOPAJORANI", 20}, {"MUSTERIGENELTOPLAM", 1180}} << false
                                 << TranslationInvoicing::kNoVatRate << QVariantHash{};
    // 100 + 18 - 118 = 0, so the total would have to be divided by zero.
    QTest::newRow("a rate leaving no gross amount")
        << QVariantHash{{"STOPAJORANI", 118}, {"KDVORANI", 18}, {"MUSTERIGENELTOPLAM", 1180}} << false
        << TranslationInvoicing::kBadWithholdingRate << QVariantHash{};
    // From the net the divisor is 100 less the rate, which is 0 here.
    QTest::newRow("a rate of 100 from the net amount")
        << QVariantHash{{"STOPAJORANI", 100}, {"KDVORANI", 18}, {"MUSTERITUTARI", 1000}} << true
        << TranslationInvoicing::kBadWithholdingRate << QVariantHash{};
}

// Runs the calculation on a record and compares either the refusal or the amounts.
void TestTranslation::withholding()
{
    QFETCH(QVariantHash, values);
    QFETCH(bool, byNet);
    QFETCH(QString, refusal);
    QFETCH(QVariantHash, amounts);
    RecordValues r = job(values);
    // Kept to show that a refusal leaves the record as it was, with no amount half written.
    const RecordValues before = r;
    const auto refused = TranslationInvoicing::withholding(r, byNet);
    QCOMPARE(refused ? refused->message : QString(), refusal);
    if (refused) QCOMPARE(r.values, before.values);
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        QVERIFY2(kurus(r.number(it.key())) == kurus(it.value().toDouble()), qPrintable(it.key()));
}

// The reverse of the price calculation: the total is given and the unit price is sought. The base
// row's price of 9 shows whether the price was changed or left alone.
void TestTranslation::unitPriceFromTheTotal_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("price");
    const QVariantHash base{{"MUSTERIGENELTOPLAM", 1180},
                            {"KDVORANI", 18},
                            {"MUSTERIBIRIMFIYAT", 9},
                            {"KARAKTERSAYISI", 2000},
                            {"CIKANSAYFASAYISI", 4}};
    // The extra columns go in last and replace those of the base, which is how a row sets a count
    // to 0.
    const auto with = [&base](const char* basis, const QVariantHash& more = {}) {
        QVariantHash h = base;
        h.insert(QStringLiteral("MUSTERIFIYATTURU"), QString::fromUtf8(basis));
        for (auto it = more.cbegin(); it != more.cend(); ++it) h.insert(it.key(), it.value());
        return h;
    };
    // 1180 without its 18 % VAT is 1000; for 2000 characters that makes 500 per 1000.
    QTest::newRow("characters: per 1000") << with("KARAKTER") << QString() << 500.0;
    // The 4 counts as words here: 4 / 180 of a page cost 1000, so a full page costs 1000 * 180 / 4
    // = 45000.
    QTest::newRow("words: by the pages of 180 words") << with("KELİME") << QString() << 45000.0;
    // This basis is left alone: the price stays 9 and there is no refusal.
    QTest::newRow("pages: unchanged") << with("SAYFA") << QString() << 9.0;
    // A count of 0 would be a divisor, so the command refuses and the old price stays.
    QTest::newRow("characters: none counted")
        << with("KARAKTER", {{"KARAKTERSAYISI", 0}}) << TranslationInvoicing::kNoCharacters << 9.0;
    QTest::newRow("words: no page") << with("KELİME", {{"CIKANSAYFASAYISI", 0}}) << TranslationInvoicing::kNoPages
                                    << 9.0;
}

// The 180 passed below is the number of words to a page and matters for the per-word rows alone.
void TestTranslation::unitPriceFromTheTotal()
{
    QFETCH(QVariantHash, values);
    QFETCH(QString, refusal);
    QFETCH(double, price);
    RecordValues r = job(values);
    const auto refused = TranslationInvoicing::unitPriceFromTotal(r, 180);
    QCOMPARE(refused ? refused->message : QString(), refusal);
    QCOMPARE(kurus(r.number(QStringLiteral("MUSTERIBIRIMFIYAT"))), kurus(price));
}

// Each row gives a command, the rights held, whether it is allowed, and one column to look at
// afterwards. For a refused command that column is expected to hold the value of a new job, since
// the command is then not applied.
void TestTranslation::statusCommandsAskTheirRights_data()
{
    using A = TranslationStatus::Action;
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    const QStringList extra{QStringLiteral("EKISLEMYAP")};
    // Marking a job as paid shows that money came in, so it asks for the right to see amounts
    // besides the one for extra commands.
    const QStringList both{QStringLiteral("EKISLEMYAP"), QStringLiteral("CARITUTARGOR")};
    QTest::newRow("completed: no right needed") << int(A::Completed) << QStringList{} << true << "SONUC"
                                                << "TAMAMLANDI";
    // This command also records who did it; the name is the one handed to apply.
    QTest::newRow("laid out") << int(A::LaidOut) << extra << true << "MIZANPAJIYAPAN"
                              << "Ali Veli";
    QTest::newRow("laid out, no right") << int(A::LaidOut) << QStringList{} << false << "MIZANPAJ"
                                        << "H";
    QTest::newRow("delivered") << int(A::Delivered) << extra << true << "TESLIMEDEN"
                               << "Ali Veli";
    QTest::newRow("delivered, no right") << int(A::Delivered) << QStringList{} << false << "TESLIM"
                                         << "H";
    QTest::newRow("paid") << int(A::Paid) << both << true << "MODEMESIYAPILDIMI"
                          << "E";
    // EKISLEMYAP alone is not enough for this command.
    QTest::newRow("paid, amounts hidden") << int(A::Paid) << extra << false << "MODEMESIYAPILDIMI"
                                          << "H";
    QTest::newRow("closed") << int(A::Closed) << extra << true << "DURUM"
                            << "K";
    // The other right of the two does not stand in for EKISLEMYAP.
    QTest::newRow("closed, no right") << int(A::Closed) << QStringList{QStringLiteral("CARITUTARGOR")} << false
                                      << "DURUM"
                                      << "A";
}

// Asks for the refusal first and applies the command only without one. apply() is not given the
// rights, so its caller has to ask refusal() before.
void TestTranslation::statusCommandsAskTheirRights()
{
    QFETCH(int, action);
    QFETCH(QStringList, rights);
    QFETCH(bool, allowed);
    QFETCH(QString, column);
    QFETCH(QString, value);
    const shell::Rights granted = rightsOf(rights);
    const auto a = static_cast<TranslationStatus::Action>(action);
    const std::optional<QString> refused = TranslationStatus::refusal(a, granted);
    QCOMPARE(!refused.has_value(), allowed);
    if (refused) QCOMPARE(*refused, TranslationStatus::kNoRight);
    Office o;
    RecordValues r = o.book().newJob(1, QDate(2026, 3, 1));
    if (!refused) TranslationStatus::apply(a, r, QStringLiteral("Ali Veli"), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QCOMPARE(r.text(column), value);
    // Done, laid out, delivered and paid: the job closes itself for a user with EKISLEMYAP only.
    for (const char* c : {"TESLIM", "MIZANPAJ", "MODEMESIYAPILDIMI"})
        r.set(QString::fromLatin1(c), QStringLiteral("E"));
    r.set(QStringLiteral("SONUC"), TranslationJobs::kDone);
    // Set back to open, because the row that closes the job has left a "K" here.
    r.set(QStringLiteral("DURUM"), QStringLiteral("A"));
    // The same four marks close the job or not depending on the right alone, even where the
    // command itself needed no right.
    QCOMPARE(TranslationStatus::closesItself(r, granted), rights.contains(QStringLiteral("EKISLEMYAP")));
}

// Completing a job stamps the delivery and counts the days since receipt. Completing it again
// later must change neither.
void TestTranslation::completionKeepsTheFirstDeliveryAndCountsTheDays()
{
    Office o;
    RecordValues r = o.priced();
    r.set(QStringLiteral("ALIMTARIHI"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // Emptied so that the first completion has something to fill in; the second one finds a date
    // and keeps it.
    r.set(QStringLiteral("TESLIMTARIHI"), QVariant());
    r.set(QStringLiteral("TESLIMSAATI"), QVariant());
    const RecordOutcome saved = o.book().save(r, true);
    QVERIFY(saved.done());
    r.key = saved.key;
    using A = TranslationStatus::Action;
    TranslationStatus::apply(A::Completed, r, {}, QDateTime(QDate(2026, 3, 5), QTime(16, 30)));
    // The day is passed in, so the count of days does not depend on when the test runs.
    QVERIFY(o.book().save(r, false, QDate(2026, 3, 5)).done());
    const auto stored = [&] {
        return test::rowTexts(o.db, o.tr, QStringLiteral("select teslimtarihi, teslimsaati, sonuc from tercume"), {},
                              test::CellText::Days);
    };
    const QStringList first = stored();
    // Date and state are checked at the two ends of the row; the time between them is left out of
    // this check and compared as part of the whole row later.
    QVERIFY2(first.value(0).startsWith(QStringLiteral("2026-03-05|")), qPrintable(first.join(',')));
    QVERIFY(first.value(0).endsWith(QStringLiteral("|TAMAMLANDI")));
    // The first and the last day both count: 1 to 5 March makes 5, as delivery on the day of
    // receipt makes 1.
    QCOMPARE(
        TranslationJobs::elapsedDays(Query::scalar(o.db, o.tr, QStringLiteral("select gecensure from tercume"), {})),
        std::optional<qint64>(5));
    // Four days later. If the delivery moved, the stored date and time would differ from the first
    // reading.
    TranslationStatus::apply(A::Completed, r, {}, QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    QVERIFY(o.book().save(r, false, QDate(2026, 3, 9)).done());
    QCOMPARE(stored(), first);
}

// The job starts with a fee of 99, so a row also shows that the old fee was replaced.
void TestTranslation::theTranslatorsFeeIsHisFeeForTheTargetLanguage_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QVariant>("marked");
    QTest::addColumn<double>("fee");
    QTest::addColumn<QString>("stateAfter");
    // German is the second language on the card, so the second fee applies and not the 10 of the
    // first.
    QTest::newRow("his fee for German") << "ALMANCA"
                                        << "BEKLEMEDE" << QVariant() << 12.0 << "ÇEVİRMENDE";
    // A fee chosen by the user goes before the 12 that stands on the card for this language.
    QTest::newRow("the fee marked in the picker") << "ALMANCA"
                                                  << "BEKLEMEDE" << QVariant(7.5) << 7.5 << "ÇEVİRMENDE";
    // With no matching language the 99 already on the job must not stay; it becomes 0.
    QTest::newRow("a language he does not know: 0, never the last fee")
        << "JAPONCA"
        << "BEKLEMEDE" << QVariant() << 0.0 << "ÇEVİRMENDE";
    // The fee is taken over, but a finished job does not go back to the translator.
    QTest::newRow("a completed job keeps its state") << "ALMANCA"
                                                     << "TAMAMLANDI" << QVariant() << 12.0 << "TAMAMLANDI";
}

// Hands a translator's card to a job and checks the fee, the state and the details copied from the
// card.
void TestTranslation::theTranslatorsFeeIsHisFeeForTheTargetLanguage()
{
    QFETCH(QString, target);
    QFETCH(QString, state);
    QFETCH(QVariant, marked);
    QFETCH(double, fee);
    QFETCH(QString, stateAfter);
    // Language and fee belong together by their number: BILDIGIDILUCRETI2 is the fee for
    // BILDIGIDIL2.
    const RecordValues card = job({{"TERCUMENADI", "Ayşe Dil"},
                                   {"CARIKOD", "T1"},
                                   {"TEL1", "212"},
                                   {"CEPTEL", "532"},
                                   {"EMAIL", "ayse@ornek.com"},
                                   {"PARABIRIMI", "USD"},
                                   {"BILDIGIDIL1", "İNGİLİZCE"},
                                   {"BILDIGIDILUCRETI1", 10},
                                   {"BILDIGIDIL2", "ALMANCA"},
                                   {"BILDIGIDILUCRETI2", 12}});
    RecordValues r = job({{"CEVRILECEKDIL", target}, {"SONUC", state}, {"CEVIRMENBIRIMFIYAT", 99}});
    // Left empty when the row marks no fee, which is different from marking a fee of 0.
    std::optional<double> markedFee;
    if (marked.isValid()) markedFee = marked.toDouble();
    TranslationStatus::takeTranslator(r, {card, markedFee});
    QCOMPARE(r.number(QStringLiteral("CEVIRMENBIRIMFIYAT")), fee);
    QCOMPARE(r.text(QStringLiteral("SONUC")), stateAfter);
    QCOMPARE(r.text(QStringLiteral("CEVIRMENCARIKOD")), QStringLiteral("T1"));
    QCOMPARE(r.text(QStringLiteral("CEVIRMENCARIUNVAN")), QStringLiteral("Ayşe Dil"));
    // The two telephone numbers of the card are joined by a hyphen into one column.
    QCOMPARE(r.text(QStringLiteral("CEVIRMENTEL")), QStringLiteral("212-532"));
    // The card holds the long currency name and the job its one-letter code, so USD becomes U.
    QCOMPARE(r.text(QStringLiteral("TPARABIRIMI")), QStringLiteral("U"));
}

// Locks the jobs of one company that are not locked yet and reports how many it changed.
void TestTranslation::lockAllLocksOnlyTheCompanysJobs()
{
    Office o;
    // The empty lock text is stored as NULL, so the unlocked jobs come in both forms, NULL and
    // "H".
    for (const auto& [company, lock] :
         {std::pair{"01", ""}, std::pair{"01", "H"}, std::pair{"01", "E"}, std::pair{"02", "H"}})
        test::insertRow(o.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("KILIT"), *lock ? QVariant(QString::fromLatin1(lock)) : QVariant()}});
    // Two changed: the NULL and the "H" of company 01. The job already locked is not counted.
    QCOMPARE(TranslationStatus::lockAll(o.db, o.tr, kCompany), qint64(2));
    // The last job belongs to company 02 and keeps its "H".
    QCOMPARE(test::rowTexts(o.db, o.tr, QStringLiteral("select sirketkodu, kilit from tercume order by kayitno")),
             (QStringList{"01|E", "01|E", "01|E", "02|H"}));
}

// The customer's name is an argument; date, file number, languages and total come from the job.
void TestTranslation::theDoneMessageNamesTheJobAndItsTotal()
{
    const RecordValues r = job({{"KAYITTARIHI", QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
                                {"DOSYANO", "D-7"},
                                {"ORJINALDIL", "İNGİLİZCE"},
                                {"CEVRILECEKDIL", "TÜRKÇE"},
                                {"MUSTERIGENELTOPLAM", 1180},
                                {"MPARABIRIMI", "T"}});
    // The text is compared whole, with its spelling as it stands. The total is written with a
    // point for thousands and a comma for decimals, and the currency is the job's own code T.
    QCOMPARE(TranslationStatus::doneMessage(r, QStringLiteral("Müşteri A.Ş.")),
             QStringLiteral("Sayin Müşteri A.Ş.\n05.03.2026 Tarih ve D-7 nolu İNGİLİZCE-TÜRKÇE ceviri bitmis olup "
                            "tutari 1.180,00 T dır.Bilginize."));
}

// Saves several translator cards in a row and checks the refusals, the account card opened or
// linked for each, and what is stored and listed.
void TestTranslation::translatorCardChecksAndItsOwnAccountCard()
{
    Office o;
    // An account that already exists and is marked as a translator's. The T1 of the Office has no
    // such mark, and the two cases below end differently because of it.
    test::addAccount(o.db, {QStringLiteral("T9"),
                            QStringLiteral("Eski Tercüman"),
                            kCompany,
                            {{QStringLiteral("KAYITTURU"), QStringLiteral("TERCÜMAN")}}});
    TranslatorCards cards(o.db, o.ctx, shell::Rights::full());
    // Builds a filled-in card with a key of its own; the caller varies the number and the name.
    const auto card = [&](const char* number, const char* name) {
        RecordValues r = cards.newCard(cards.nextKey(), QDate(2026, 3, 5));
        r.set(QStringLiteral("TERCUMENNO"), QString::fromUtf8(number));
        r.set(QStringLiteral("TERCUMENADI"), QString::fromUtf8(name));
        r.set(QStringLiteral("ANADILI"), QStringLiteral("TÜRKÇE"));
        r.set(QStringLiteral("BILDIGIDIL1"), QStringLiteral("İNGİLİZCE"));
        // Repeats the mother tongue, to show that the joined list of languages names it once.
        r.set(QStringLiteral("BILDIGIDIL2"), QStringLiteral("TÜRKÇE"));
        // The stored column is expected to be NULL further down: a password given on a card is not
        // written.
        r.set(QStringLiteral("SIFRE"), QStringLiteral("gizli"));
        return r;
    };
    const auto accounts = [&] {
        return test::rowTexts(o.db, o.tr,
                              QStringLiteral("select carikod, firma_adi, kayitturu, hesapparabirimi from firmalar "
                                             "where carikod starting with 'T' order by firma_kodu"));
    };
    struct Case {
        const char* number;
        const char* name;
        bool openAccount;
        QString refusal;
    };
    // The order matters, because the cases share one database. T5 must be saved before its number
    // can be refused as used. T1 is refused because that account is not a translator's, and T9
    // goes through because it is.
    for (const Case& c :
         {Case{"", "Adsız", false, TranslatorCards::kNoNumber}, Case{"T5", "", false, TranslatorCards::kNoName},
          Case{"T1", "Bir Cari Kodu", true, TranslatorCards::kAccountOther}, Case{"T5", "Ayşe Dil", true, {}},
          Case{"T5", "Aynı Numara", false, TranslatorCards::kNumberUsed}, Case{"T9", "Eski Tercüman", true, {}}}) {
        // The third argument asks for an account card to be opened along with the translator's
        // card.
        const RecordOutcome out = cards.save(card(c.number, c.name), true, c.openAccount, QDate(2026, 3, 5));
        QCOMPARE(out.done() ? QString() : out.message, c.refusal);
    }
    // One account card of his own; the translator's card of an existing code is linked, not doubled.
    QCOMPARE(accounts(), (QStringList{QStringLiteral("T1|Ünvan T1|<null>|<null>"),
                                      QStringLiteral("T9|Eski Tercüman|TERCÜMAN|<null>"),
                                      QStringLiteral("T5|Ayşe Dil|TERCÜMAN|TL")}));
    // Two cards from six attempts, so the refused ones stored nothing.
    QCOMPARE(test::rowTexts(o.db, o.tr,
                            QStringLiteral("select tercumenno, carikod, cariunvan, bildigitumdiller, sifre from "
                                           "tercumanlar order by kayitno")),
             (QStringList{QStringLiteral("T5|T5|Ayşe Dil|TÜRKÇE İNGİLİZCE|<null>"),
                          QStringLiteral("T9|T9|Eski Tercüman|TÜRKÇE İNGİLİZCE|<null>")}));
    // The same number in another company is free.
    shell::LoginContext other = o.ctx;
    // A copy of the login with another company, so the first one stays usable.
    other.aktifsirketkodu = QStringLiteral("02");
    TranslatorCards elsewhere(o.db, other, shell::Rights::full());
    RecordValues there = elsewhere.newCard(elsewhere.nextKey());
    there.set(QStringLiteral("TERCUMENNO"), QStringLiteral("T5"));
    there.set(QStringLiteral("TERCUMENADI"), QStringLiteral("Başka"));
    QVERIFY(elsewhere.save(there, true, false).done());
    // The list never selects the password.
    QVERIFY(!cards.list().sql.contains(QStringLiteral("SIFRE"), Qt::CaseInsensitive));
    // The joined list of languages is shown, so it has to be among the selected columns.
    QVERIFY(cards.list().sql.contains(QStringLiteral("BILDIGITUMDILLER")));
}

// A translator's figures are summed from his account rows and jobs, stored on his card and shown
// as panel texts. The test reads them with nothing posted, after rows and jobs were added, and
// with a login that may not change the card.
void TestTranslation::translatorFiguresComeFromHisAccountAndJobs()
{
    Office o;
    TranslatorCards cards(o.db, o.ctx, shell::Rights::full());
    RecordValues r = cards.newCard(cards.nextKey());
    r.set(QStringLiteral("TERCUMENNO"), QStringLiteral("T1"));
    r.set(QStringLiteral("TERCUMENADI"), QStringLiteral("Ayşe Dil"));
    r.set(QStringLiteral("CARIKOD"), QStringLiteral("T1"));
    // A score typed in by hand, which must survive as long as no job gives one.
    r.set(QStringLiteral("PERFORMANS"), 4.0);
    QVERIFY(cards.save(r, true, false).done());
    // Reads the stored figures in this order: paid, earned, balance, standing letter, number of
    // jobs, characters, score.
    const auto stored = [&] {
        return test::rowTexts(o.db, o.tr,
                              QStringLiteral("select yapilanodemetutari, aldigiistutari, kalanbakiye, bakiyedurumu, "
                                             "aldigiisadeti, yaptigitoplamkarekter, performans from tercumanlar"),
                              {}, test::CellText::Days);
    };
    // No row and no job: zeros, "S", the score kept.
    TranslatorFigures f = cards.refreshFigures(r.key);
    QCOMPARE(f.panels.value(4), QStringLiteral("Sıfır"));
    // The 4.00 shows that a translator without jobs keeps his score and is not set to 0.
    QCOMPARE(stored(), QStringList{QStringLiteral("0.00|0.00|0.00|S|0.00|0.00|4.00")});

    // Inserts the account row directly and leaves the balance on the account card alone, so
    // figures that come out right must come from the rows.
    const auto row = [&](const char* currency, double debit, double credit) {
        test::insertRow(o.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("T1")},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("BORC"), debit},
                         {QStringLiteral("ALACAK"), credit},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    };
    // The credit is what he earned and the debit what he was paid: 7.50 - 20 = -12.50, so 12.50 is
    // still owed to him.
    row("TL", 0, 20);
    row("TL", 7.5, 0);
    row("USD", 100, 0);  // another currency is left out
    // Two jobs of 1000 characters give 2 jobs and 2000 characters, and the score is the mean, (2 +
    // 5) / 2 = 3.50, in place of the typed 4.
    for (const double score : {2.0, 5.0})
        test::insertRow(o.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CEVIRMENCARIKOD"), QStringLiteral("T1")},
                         {QStringLiteral("PERPUAN"), score},
                         {QStringLiteral("KARAKTERSAYISI"), 1000.0}});
    f = cards.refreshFigures(r.key);
    // The panel shows the balance without its sign; the next panel says which side it is on.
    QCOMPARE(f.panels.value(3), QStringLiteral("Bakiye: 12,50"));
    QCOMPARE(f.panels.value(4), QStringLiteral("Alacak"));
    QCOMPARE(stored(), QStringList{QStringLiteral("7.50|20.00|-12.50|A|2.00|2000.00|3.50")});
    // Without the right to change the card the figures are shown, not written.
    TranslatorCards readOnly(o.db, o.ctx, shell::Rights{});
    // This payment would bring the balance to 0, so unchanged figures on the card prove that
    // nothing was written.
    row("TL", 12.5, 0);
    // The refusal comes back with the figures and is not thrown.
    QCOMPARE(readOnly.refreshFigures(r.key).refusal, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(stored(), QStringList{QStringLiteral("7.50|20.00|-12.50|A|2.00|2000.00|3.50")});
}

// Folder and document names come from the job's customer code and file
// number: only one plain name is taken, anything that could climb out of
// the base folder or name a drive is refused and nothing is made.
void TestTranslation::aCodeOrFileNumberBecomesAFolderOnlyAsOnePlainName_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("made");  // the job's folder under the base folder; empty: refused
    QTest::newRow("plain") << "M001"
                           << "M001-3"
                           << "M001/M001-3";
    // Spaces around a name are cut off before it is used, so this row makes the same folder as the
    // one above.
    QTest::newRow("blanks around") << " M001 "
                                   << "M001-3 "
                                   << "M001/M001-3";
    QTest::newRow("parent") << "M001"
                            << "../x"
                            << "";
    // The name holds no separator at all and would still lead to the parent folder.
    QTest::newRow("dots") << "M001"
                          << ".."
                          << "";
    // The customer's code is checked just as the file number is, since it names a folder of its
    // own.
    QTest::newRow("customer parent") << ".."
                                     << "x"
                                     << "";
    // Refused on every platform, also where a backslash is an ordinary character in a file name.
    QTest::newRow("backslash") << "M001"
                               << "a\\b"
                               << "";
    QTest::newRow("drive") << "C:"
                           << "x"
                           << "";
    QTest::newRow("absolute") << "/etc"
                              << "x"
                              << "";
    // An empty number would give the customer's own folder in place of one for the job.
    QTest::newRow("empty") << "M001"
                           << ""
                           << "";
}

// Tries to make the job's folder, then lists what really exists, so that a folder made in the
// wrong place is found too.
void TestTranslation::aCodeOrFileNumberBecomesAFolderOnlyAsOnePlainName()
{
    QFETCH(QString, customer);
    QFETCH(QString, file);
    QFETCH(QString, made);
    QTemporaryDir root;
    // The base lies one level below the temporary folder, so a folder made beside it through ".."
    // would still turn up in the listing.
    const QString base = QDir(root.path()).filePath(QStringLiteral("T"));
    QVERIFY(QDir().mkpath(base));
    translation::JobFolders::Settings settings;
    settings.folders = true;
    settings.base = base;
    // Puts the job's folder inside one named after the customer, as in T/M001/M001-3.
    settings.byCustomer = true;
    const auto outcome = translation::JobFolders::createFolders(settings, customer, file, QDate(2026, 3, 1));
    QCOMPARE(outcome.done, !made.isEmpty());
    QStringList everything;
    QDirIterator it(root.path(), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) everything << QDir(root.path()).relativeFilePath(it.next());
    // The iterator gives no fixed order, so the paths are sorted before they are compared.
    everything.sort();
    if (made.isEmpty()) {
        QCOMPARE(outcome.message, translation::JobFolders::kUnsafeName);
        // Just the base itself: not even the customer's folder was made before the refusal.
        QCOMPARE(everything, QStringList{QStringLiteral("T")});
        // A document's path is built from the same two names and must be refused as well, with no
        // path given.
        QVERIFY(!translation::JobFolders::documentPath(settings, root.path(), customer, file,
                                                       translation::JobFolders::Document::Offer));
    } else {
        QCOMPARE(everything, (QStringList{QStringLiteral("T"), QStringLiteral("T/M001"), QStringLiteral("T/") + made}));
        // The path lies under the configured base and not under the program folder passed beside
        // it. The file name carries the file number with its blanks cut off.
        QCOMPARE(*translation::JobFolders::documentPath(settings, root.path(), customer, file,
                                                        translation::JobFolders::Document::Offer),
                 QDir(base).filePath(made + QStringLiteral("/TEKLIF-M001-3.docx")));
    }
}

// The old settings file, which anyone could read, is read once into the
// protected file and removed; a file without a password gives no server.
void TestTranslation::theFtpSettingsMoveIntoAFileOnlyTheUserReads()
{
    // Stands in for the program's folder, where both settings files are looked for.
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QString error;
    // With neither file there, no server is given and the reason is put into the error text.
    QVERIFY(!JobUpload::settings(folder.path(), &error));
    QCOMPARE(error, JobUpload::kNoSettings);
    QFile old(dir.filePath(JobUpload::kOldSettingsFile));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // One value to a line: host with port, user, password, then up to three folders. The line ends
    // are CR and LF, and the second folder is left empty on purpose.
    old.write("ftp.ornek.com:2121\r\nali\r\ns3cret\r\nisler\r\n\r\ngelen\r\n");
    old.close();
    const std::optional<FtpsUpload> server = JobUpload::settings(folder.path(), &error);
    QVERIFY(server);
    QCOMPARE(server->host, QStringLiteral("ftp.ornek.com"));
    // The port is split off from the host's line, so the host above is compared without it.
    QCOMPARE(server->port, 2121);
    QCOMPARE(server->user, QStringLiteral("ali"));
    QCOMPARE(server->password, QStringLiteral("s3cret"));
    // The empty folder keeps its place; dropping it would move the third folder to the second
    // position.
    QCOMPARE(server->folders, (QStringList{QStringLiteral("isler"), QString(), QStringLiteral("gelen")}));
    // The password must not stay behind in the old file once it has been taken over.
    QVERIFY(!QFile::exists(old.fileName()));
    const QFileInfo kept(dir.filePath(JobUpload::kSettingsFile));
    // Masks out the bits for group and others; what is left must be empty. The owner's own rights
    // are not looked at.
    QCOMPARE(kept.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The old file is gone by now, so this second reading has to come from the new one.
    QVERIFY(JobUpload::settings(folder.path(), &error));

    // Writes the protected file again with just host and user, to show that settings without a
    // password count as no settings.
    QFile cut(kept.filePath());
    QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cut.write("ftp.ornek.com\r\nali\r\n");
    cut.close();
    QVERIFY(!JobUpload::settings(folder.path(), &error));
    QCOMPARE(error, JobUpload::kNoSettings);
}

void TestTranslation::anUploadIsNamedByTheFileNumberAndItsOwnExtension_data()
{
    QTest::addColumn<QString>("fileNumber");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("remote");  // empty: refused
    QTest::newRow("doc") << "M001-3"
                         << "/ev/gelen/Sözleşme.doc"
                         << "M001-3.doc";
    // Of several suffixes the last one alone is kept.
    QTest::newRow("last suffix") << "M001-3"
                                 << "/ev/arsiv.tar.gz"
                                 << "M001-3.gz";
    // Without a suffix no point is left hanging at the end of the name.
    QTest::newRow("no suffix") << "M001-3"
                               << "/ev/OKUBENI"
                               << "M001-3";
    // The file number becomes a name on the server, so the rule of one plain name holds here too.
    QTest::newRow("parent") << "../x"
                            << "/ev/a.doc"
                            << "";
    QTest::newRow("folder in number") << "a/b"
                                      << "/ev/a.doc"
                                      << "";
}

// A refusal comes as no value and is compared as an empty text. The local file's own name goes no
// further than its suffix.
void TestTranslation::anUploadIsNamedByTheFileNumberAndItsOwnExtension()
{
    QFETCH(QString, fileNumber);
    QFETCH(QString, source);
    QFETCH(QString, remote);
    QCOMPARE(JobUpload::remoteName(fileNumber, source).value_or(QString()), remote);
}

// The style depends on the column and its value together: the same "E" is finished in one column
// and plain in another.
void TestTranslation::theEntryListColoursAStateCellByItsOwnValue_data()
{
    using Style = translation::TranslationLists::CellStyle;
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("style");
    QTest::newRow("waiting") << "SONUC"
                             << "BEKLEMEDE" << int(Style::Pending);
    QTest::newRow("completed") << "SONUC"
                               << "TAMAMLANDI" << int(Style::Finished);
    QTest::newRow("cancelled") << "SONUC"
                               << "İPTAL" << int(Style::Cancelled);
    QTest::newRow("with the translator") << "SONUC"
                                         << "ÇEVİRMENDE" << int(Style::Working);
    // An unknown state gets no colour and is not taken for one still waiting.
    QTest::newRow("another state") << "SONUC"
                                   << "ERTELENDİ" << int(Style::Plain);
    // In the columns marked with E and H, "H" means that the step is still to be done.
    QTest::newRow("not laid out") << "MIZANPAJ"
                                  << "H" << int(Style::Pending);
    QTest::newRow("delivered") << "TESLIM"
                               << "E" << int(Style::Finished);
    QTest::newRow("not paid") << "MODEMESIYAPILDIMI"
                              << "H" << int(Style::Pending);
    // DURUM has letters of its own, A for open and K for closed.
    QTest::newRow("open") << "DURUM"
                          << "A" << int(Style::Pending);
    QTest::newRow("closed") << "DURUM"
                            << "K" << int(Style::Finished);
    // An empty mark is different from "H": it gets no colour.
    QTest::newRow("empty mark") << "TESLIM"
                                << "" << int(Style::Plain);
    // KILIT holds E and H as well but is no step of the job, so its "E" is not coloured.
    QTest::newRow("another column") << "KILIT"
                                    << "E" << int(Style::Plain);
}

// Needs no database or window: cellStyle is given the column's name and the cell's text.
void TestTranslation::theEntryListColoursAStateCellByItsOwnValue()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(int, style);
    QCOMPARE(int(translation::TranslationLists::cellStyle(column, value)), style);
}

}  // namespace tst_translation

// Registers the class under its namespace's name with a QCoreApplication, since none of these
// tests opens a window. The moc file is included after it because the Q_OBJECT class is declared
// in this source file and not in a header.
NORELSA_TEST_GUILESS_MAIN(tst_translation, TestTranslation)

#include "tst_translation.moc"
