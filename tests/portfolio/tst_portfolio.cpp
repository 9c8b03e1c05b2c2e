// The rules of the cheque and note portfolio without a screen: the save of a
// paper with its account rows, the duplicate check and the black list, the
// collections into the cash and bank books, partial note payments, the
// series, the re-organisation of notes, dated notes with their late charge,
// the series exit, the close-time check, the plan rows of papers and the
// settlement of plan instalments; each save one unit of work.

#include "bordro.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "dberror.h"
#include "indexstatistics.h"
#include "moneycards.h"
#include "paperanalyses.h"
#include "paperlists.h"
#include "papermessages.h"
#include "paperposting.h"
#include "paperrules.h"
#include "papersiteposting.h"
#include "paperstore.h"
#include "papervoucher.h"
#include "paymentplans.h"
#include "planmessages.h"
#include "portfoliowords.h"
#include "query.h"
#include "rowbuilders.h"
#include "sitemovementposting.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "vouchererror.h"

#include <QtTest>

#include <algorithm>

namespace tst_portfolio {

using namespace nor;
using namespace nor::portfolio;
using nor::cashbank::MoneyRefusal;
using nor::test::TestDatabase;

}  // namespace tst_portfolio

Q_DECLARE_METATYPE(nor::portfolio::PaperNotice)
Q_DECLARE_METATYPE(nor::portfolio::PaperList)
Q_DECLARE_METATYPE(nor::portfolio::PaperType)

namespace tst_portfolio {

namespace {

const QString kCompany = QStringLiteral("01");
const QDate kToday(2026, 3, 14);

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

Paper customerCheque(const QString& number = QStringLiteral("100"), double amount = 1000.0)
{
    Paper p;
    p.type = PaperType::Cheque;
    p.giriscarikodu = QStringLiteral("C1");
    p.giriscariunvan = QStringLiteral("Müşteri A");
    p.islemtarihi = day(2026, 3, 14);
    p.borclusu = QStringLiteral("Ahmet Yılmaz");
    p.tarihi = day(2026, 5, 31);
    p.banka = QStringLiteral("ZİRAAT");
    p.sube = QStringLiteral("KADIKÖY");
    p.hesapno = QStringLiteral("12345");
    p.cekno = number;
    p.vadelitutar = amount;
    p.tur = words::kMusteri;
    p.odemedurumu = words::kPortfoy;
    p.cekdurumu = words::kYeniCek;
    return p;
}

Paper customerNote(double amount = 1000.0)
{
    Paper p;
    p.type = PaperType::Note;
    p.giriscarikodu = QStringLiteral("C1");
    p.giriscariunvan = QStringLiteral("Müşteri A");
    p.islemtarihi = day(2026, 3, 14);
    p.borclusu = QStringLiteral("AYNI");
    p.tarihi = day(2026, 4, 30);
    p.vadelitutar = amount;
    p.tur = words::kMusteri;
    p.odemedurumu = words::kPortfoy;
    p.aciklama = QStringLiteral("Taksit");
    return p;
}

struct Portfolio {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    cashbank::MoneyContext ctx{kCompany, QStringLiteral("ali"), kToday};

    Portfolio()
    {
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db, {QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), kCompany, test::noBalance()});
        addBox(QStringLiteral("100.01"), QStringLiteral("KASA"));
        // The papers' day has its USD rate, which a USD paper is saved at.
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 38.5, :t)"),
                    {{QStringLiteral("t"), day(2026, 3, 14)}});
        tr.commitWrites();
    }

    /// A cash box of the company.
    void addBox(const QString& code, const QString& name)
    {
        Query::exec(db, tr,
                    QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) values "
                                   "(gen_id(AUTOINCKASALAR, 1), :c, :n, 'TL', :s)"),
                    {{QStringLiteral("c"), code}, {QStringLiteral("n"), name}, {QStringLiteral("s"), kCompany}});
        tr.commitWrites();
    }

    PaperRules rules(PaperType type, const shell::Rights& rights = shell::Rights::full())
    {
        return PaperRules(db, tr, ctx, type, rights);
    }

    QStringList rows(const QString& sql, qint64 key = 0)
    {
        QVariantHash params;
        if (sql.contains(QLatin1String(":k"))) params.insert(QStringLiteral("k"), key);
        return test::rowTexts(db, tr, sql, params, test::CellText::Days);
    }

    /// The account rows a paper owns, in key order.
    QStringList ledger(const QString& kind, qint64 key)
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, islemturu, evrakno, aciklama, borc, alacak, parabirimi "
                                             "from cari_hareket where evrakcinsi = :e and evrakkayitno = :k order by "
                                             "kayitno"),
                              {{QStringLiteral("e"), kind}, {QStringLiteral("k"), key}}, test::CellText::Days);
    }

    double cachedBalance(const QString& code)
    {
        return Query::scalar(db, tr, QStringLiteral("select bakiye from firmalar where carikod = :c"),
                             {{QStringLiteral("c"), code}})
            .toDouble();
    }

    QString refusalOf(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const MoneyRefusal& e) {
            return e.message();
        }
        return {};
    }
};

}  // namespace

class TestPortfolio : public QObject {
    Q_OBJECT
private slots:
    void chequeEndorsedOut_postsASiteRowOfItsOwnBesideTheEntry();
    void newCustomerChequePostsItsCreditOnce();
    void bordroGathersPortfolioPapersAndHandsThemOver();
    void planSeriesLockAllAndReminders();
    void listsSelectTheirPapers_data();
    void listsSelectTheirPapers();
    void lists_openOnTheirFirstPapersReadOneBatchByIndex_data();
    void lists_openOnTheirFirstPapersReadOneBatchByIndex();
    void firstIdenticalChequeIsRefused();
    void entryChecksOfCheques_data();
    void entryChecksOfCheques();
    void blackListAmountLimit_data();
    void blackListAmountLimit();
    void collectingAChequeWritesItsCashRow();
    void collectRefusals_data();
    void collectRefusals();
    void bankCollectionWritesTheBankRow();
    void endorsementDebitsTheEndorseeAndCannotRepeat();
    void cancelledPickerWritesNothing();
    void returnedChequeOwnsMirroredReturnRows();
    void clearingTheExitRestoresThePortfolioPosting();
    void deleteRemovesEveryPostingAndRestoresBalances();
    void deletion_appendsItsAuditLine_data();
    void deletion_appendsItsAuditLine();
    void failedPostingLeavesNoPaper();
    void partlyPaidNoteAndItsRest();
    void partlyPaidBankNoteKeepsItsStateAndBankRow();
    void noteEntryChecks_data();
    void noteEntryChecks();
    void ownNoteKindIsNormalised();
    void chequeSeriesRunsMonthByMonth();
    void noteSeriesNumbersTheSetOnce();
    void splitPutsTheRemainderOnTheLast_data();
    void splitPutsTheRemainderOnTheLast();
    void reorganisationMergesOneAccountsMonth();
    void bulkCollectionStopsAtTheFirstRefusal();
    void bulkCollectionEqualsOneByOne_data();
    void bulkCollectionEqualsOneByOne();
    void bulkCollectionFailureRollsBackWhole();
    void bulkCollectionWritesTheExpectedRows();
    void planRowOfAPaperIsWrittenOnce();
    void completedPlanRowOfAPaperWritesNoSecondPaper();
    void bankInstalmentSettlement_data();
    void bankInstalmentSettlement();
    void unsettlingRemovesBothRows();
    void cashGoesOnlyIntoABoxThatExists_data();
    void cashGoesOnlyIntoABoxThatExists();
    void chequeInstalmentSettlesIntoAPortfolioCheque();
    void noteInstalmentSettlesIntoAPortfolioNote();
    void planEntryRefusesAKindOrMeansNotOffered_data();
    void planEntryRefusesAKindOrMeansNotOffered();
    void planDeletionWritesItsAuditLine_andAnUnwritableLogKeepsTheRow();
    void planPaper_savedAgainInItsWindow_leavesTheInstalmentRowAlone_data();
    void planPaper_savedAgainInItsWindow_leavesTheInstalmentRowAlone();
    void paperVoucherBalancesAndGoesWithThePaper();
    void copyToAnotherCompanyNeedsTheRightThere();
    void lateCharge_data();
    void lateCharge();
    void datedNotesKeepTheirChargeRowWhenSavedAgain();
    void seriesExitWalksTheListAndStopsAtACollectedNote();
    void closeCheckFindsAPaperWithoutItsRow_data();
    void closeCheckFindsAPaperWithoutItsRow();
    void noteBackFromTheSupplierKeepsItsReturnRowsWhenCollected();
    void analysesCountOneCurrency();
    void smsTexts_data();
    void smsTexts();
    void noteReminderMails_data();
    void noteReminderMails();
    void chequeMailGoesToTheAccountOfTheCurrentCompany();
};

// A customer's cheque taken in is what the site collects; the same cheque
// endorsed out is what it spends. Both stay in the site's ledger.
void TestPortfolio::chequeEndorsedOut_postsASiteRowOfItsOwnBesideTheEntry()
{
    Portfolio p;
    Paper cheque;
    cheque.type = PaperType::Cheque;
    cheque.kayitno = 31;
    cheque.cekno = QStringLiteral("ÇK-1");
    cheque.giriscarikodu = QStringLiteral("C1");
    cheque.giriscariunvan = QStringLiteral("Müşteri A");
    cheque.islemtarihi = QDateTime(kToday, QTime(0, 0));
    cheque.tarihi = QDateTime(kToday.addMonths(2), QTime(0, 0));
    cheque.vadelitutar = 2500;
    cheque.tur = words::kMusteri;
    cheque.cikisturu = words::kCiro;
    cheque.cikiscarikodu = QStringLiteral("C2");
    cheque.cikiscariunvan = QStringLiteral("Tedarikçi B");
    cheque.cikistarihi = QDateTime(kToday.addDays(5), QTime(0, 0));
    shell::LoginContext login;
    login.aktifsirketkodu = kCompany;
    login.kullanici = QStringLiteral("ali");
    contracts::SiteMovementPosting site(p.db, p.tr, login, kToday);
    const contracts::SiteChoice project{QStringLiteral("P-1"), QStringLiteral("Merkez"), QStringLiteral("KONUT"), 0};
    for (const contracts::SiteMovementInputs& in :
         {PaperSitePosting::entry(cheque), PaperSitePosting::endorsement(cheque),
          PaperSitePosting::endorsement(cheque)}) {
        contracts::SiteDraft draft = site.draft(in);
        if (draft.kind == contracts::SiteDraftKind::New) contracts::SiteMovementPosting::chooseSite(draft.row, project);
        site.save(draft.row);
    }
    // Posted again, the endorsement refreshes its own row and leaves the entry's.
    QCOMPARE(p.rows(QStringLiteral("select evrakcinsi, cast(evrakkayitno as integer), carikod, borc, alacak, projeno "
                                   "from santiyehareket order by kayitno")),
             (QStringList{"CEK|31|C1|0.00|2500.00|P-1", "CEKC|31|C2|2500.00|0.00|P-1"}));
}

void TestPortfolio::newCustomerChequePostsItsCreditOnce()
{
    Portfolio f;
    Paper p = customerCheque();
    const PaperSaveResult saved = f.rules(PaperType::Cheque).save(p, false);
    QCOMPARE(
        f.rows(QStringLiteral("select odemedurumu, cekdurumu, tltutari from cekler where kayitno = :k"), saved.kayitno),
        QStringList{QStringLiteral("PORTFÖY|ESKİ ÇEK|1000.00")});
    const QString number = QStringLiteral("C-%1").arg(saved.kayitno);
    QCOMPARE(f.ledger(QStringLiteral("CEK"), saved.kayitno),
             QStringList{QStringLiteral("C1|Çek|%1|<null>|0.00|1000.00|TL").arg(number)});
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), -1000.0);

    // Saving again replaces its rows.
    f.rules(PaperType::Cheque).save(p, false);
    QCOMPARE(f.ledger(QStringLiteral("CEK"), saved.kayitno).size(), 1);
}

void TestPortfolio::lists_openOnTheirFirstPapersReadOneBatchByIndex_data()
{
    QTest::addColumn<PaperType>("type");
    QTest::addColumn<bool>("windowList");
    QTest::addColumn<PaperList>("list");
    QTest::addColumn<bool>("byDueDate");
    QTest::addColumn<bool>("descending");
    const auto c = PaperType::Cheque;
    const auto n = PaperType::Note;
    QTest::newRow("cheque window, newest first") << c << true << PaperList::Account << false << true;
    QTest::newRow("note window, newest first") << n << true << PaperList::Account << false << true;
    QTest::newRow("overdue customer cheques") << c << false << PaperList::OverdueCustomer << true << false;
    QTest::newRow("overdue customer notes") << n << false << PaperList::OverdueCustomer << true << false;
    QTest::newRow("notes come due, latest first") << n << false << PaperList::Due << true << true;
}

void TestPortfolio::lists_openOnTheirFirstPapersReadOneBatchByIndex()
{
    // Two companies' papers mixed, due dates out of key order: the window's
    // list and the company-wide due lists start with their first papers, read
    // a batch at a time through an index rather than all of the company's
    // papers sorted first; the rest follow in the same order.
    QFETCH(PaperType, type);
    QFETCH(bool, windowList);
    QFETCH(PaperList, list);
    QFETCH(bool, byDueDate);
    QFETCH(bool, descending);
    const QString table = type == PaperType::Cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
    const QString kind = type == PaperType::Cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
    const QDate first(2020, 1, 1);
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                                           "insert into %1 (kayitno, sirketkodu, giriscarikodu, %2, odemedurumu, "
                                           "tarihi) values (:i, iif(mod(:i, 3) = 0, '02', '01'), 'C1', '%3', '%4', "
                                           "cast('2020-01-01' as date) + mod(:i * 7, 1000)); i = i + 1; end end")
                                .arg(table, kind, words::kMusteri, words::kPortfoy));
    tr.commitWrites();
    // The plans are chosen on the figures of the filled tables, as after the program's weekly refresh.
    data::IndexStatistics(db, tr).refresh(kToday);
    QList<std::pair<QDate, qint64>> papers;
    for (qint64 key = 1; key <= 3000; ++key)
        if (key % 3 != 0) papers.append({byDueDate ? first.addDays(key * 7 % 1000) : QDate(), key});
    std::sort(papers.begin(), papers.end());
    if (descending) std::reverse(papers.begin(), papers.end());
    QList<qint64> expected;
    for (const auto& p : papers) expected << p.second;
    const auto keys = [](Dataset& rows) {
        QList<qint64> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, rows.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
        return out;
    };
    const columns::ListStatement statement =
        windowList ? PaperStore::list(type, kCompany, QString(), QDate(), QString())
                   : PaperLists::list(type, list, PaperListScope{kCompany, {}, kToday}, QString());
    Dataset rows(db, tr);
    const test::TableReads reads = test::readsOf(db, table, [&] { statement.openIn(rows); });
    QCOMPARE(reads.sequential, 0);
    QVERIFY2(reads.indexed <= 2 * rows.rowCount(), qPrintable(QString::number(reads.indexed)));
    QVERIFY(!rows.isAllFetched());
    QCOMPARE(keys(rows), expected.mid(0, rows.rowCount()));
    rows.fetchAll();
    QCOMPARE(keys(rows), expected);
}

void TestPortfolio::firstIdenticalChequeIsRefused()
{
    Portfolio f;
    Paper first = customerCheque();
    f.rules(PaperType::Cheque).save(first, false);
    Paper again = customerCheque();
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque).save(again, false); }), message::kChequeDuplicate);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")), QStringList{QStringLiteral("1")});
    // Another number is another cheque.
    Paper other = customerCheque(QStringLiteral("101"));
    f.rules(PaperType::Cheque).save(other, false);
}

void TestPortfolio::entryChecksOfCheques_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "cekno"
                            << "Çek No Boş Olamaz";
    QTest::newRow("account") << "giriscarikodu"
                             << "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz";
    QTest::newRow("bank") << "banka"
                          << "Çek Banka Boş Olamaz";
    QTest::newRow("kind") << "tur"
                          << " UYARI .... Farklı Cek Türü Yazamassınız ";
    QTest::newRow("no kind") << "no kind"
                             << "Çek Türü Boş Olamaz";
    QTest::newRow("to a bank without the bank") << "bank exit"
                                                << "Bankaya Çıkış Secildiğinden Banka Secmelisiniz ! ";
    QTest::newRow("amount") << "vadelitutar"
                            << "Çek Tutarı Boş Olamaz";
    QTest::newRow("due date") << "tarihi"
                              << "Çek Vade Tarihi Boş Olamaz";
}

void TestPortfolio::entryChecksOfCheques()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    Portfolio f;
    Paper p = customerCheque();
    if (field == QLatin1String("cekno")) p.cekno.clear();
    if (field == QLatin1String("giriscarikodu")) p.giriscarikodu.clear();
    if (field == QLatin1String("banka")) p.banka.clear();
    if (field == QLatin1String("tur")) p.tur = QStringLiteral("DİĞER");
    if (field == QLatin1String("no kind")) p.tur.clear();
    if (field == QLatin1String("bank exit")) p.cikisturu = words::kBanka;
    if (field == QLatin1String("vadelitutar")) p.vadelitutar = 0.0;
    if (field == QLatin1String("tarihi")) p.tarihi = {};
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque).save(p, false); }), message);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")), QStringList{QStringLiteral("0")});
}

void TestPortfolio::blackListAmountLimit_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("at the limit") << 1000.0 << QString();
    QTest::newRow("above")
        << 1000.01
        << "UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 1.000,00 ) TUTARDAN YÜKSEK ÇEK ALMAYA İZİN "
           "VERİLMİYOR. ";
}

void TestPortfolio::blackListAmountLimit()
{
    QFETCH(double, amount);
    QFETCH(QString, refusal);
    Portfolio f;
    test::insertRow(f.db, QStringLiteral("KARALISTE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKARALISTE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("MODULADI"), QStringLiteral("ÇEK")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("TUTARDAN BÜYÜK ÇEK ALMA")},
                     {QStringLiteral("ISLEMTUTARI"), 1000.0}});
    Paper p = customerCheque(QStringLiteral("100"), amount);
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque).save(p, true); }), refusal);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")),
             QStringList{refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
}

void TestPortfolio::collectingAChequeWritesItsCashRow()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    f.rules(PaperType::Cheque).collect(key, {});
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu from cekler where kayitno = :k"), key),
             QStringList{QStringLiteral("TAHSİL")});
    QCOMPARE(f.rows(QStringLiteral("select islemturu, kasaadi, kasakodu, evrakno, aciklama, tutar, gelir, evrakturu "
                                   "from kasa where evrakkayitno = :k"),
                    key),
             QStringList{QStringLiteral("Gelir|KASA|100.01|100|ÇEK TAHSILI - ZİRAAT-100|1000.00|1000.00|CEK")});
    // The customer's credit stays; the cash came in.
    QCOMPARE(f.ledger(QStringLiteral("CEK"), key).size(), 1);
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque).collect(key, {}); }),
             QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"));
}

void TestPortfolio::collectRefusals_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("endorsed") << "CİRO"
                              << "Bu Çek CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz";
    QTest::newRow("at the bank") << "BANKA"
                                 << "Bu Çek BANKADA Görünüyor. Ancak BANKADAN TAHSİL Edebilirsiniz";
    QTest::newRow("bank collected") << "BANKA TAH."
                                    << "Bu Çek Daha Önceden Bankadan Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ";
}

void TestPortfolio::collectRefusals()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    Portfolio f;
    Paper p = customerCheque();
    p.odemedurumu = state;
    if (state == QStringLiteral("CİRO")) {
        p.cikisturu = words::kCiro;
        p.cikiscarikodu = QStringLiteral("C2");
        p.cikiscariunvan = QStringLiteral("Tedarikçi B");
        p.cikistarihi = day(2026, 3, 20);
    }
    if (state.startsWith(QLatin1String("BANKA"))) {
        p.cikisturu = words::kBanka;
        p.cikiscarikodu = QStringLiteral("B1");
        p.cikiscariunvan = QStringLiteral("Vakıf");
    }
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque).collect(key, {}); }), refusal);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("0")});
}

void TestPortfolio::bankCollectionWritesTheBankRow()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    f.rules(PaperType::Cheque).giveToBank(key, ExitParty{QStringLiteral("B1"), QStringLiteral("Vakıf"), {}});
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu from cekler where kayitno = :k"), key),
             QStringList{QStringLiteral("BANKA|BANKA")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("0")});
    f.rules(PaperType::Cheque).bankCollect(key, std::nullopt);
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, islemturu, giris, cikis, tutar, evrakno, evrakcinsi from banka")),
             QStringList{QStringLiteral("B1|Giriş|1000.00|0.00|1000.00|C-%1|CEK").arg(key)});
}

void TestPortfolio::endorsementDebitsTheEndorseeAndCannotRepeat()
{
    Portfolio f;
    Paper p = customerNote();
    const qint64 key = f.rules(PaperType::Note).save(p, false).kayitno;
    const ExitParty supplier{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), QStringLiteral("320.01")};
    f.rules(PaperType::Note).endorse(key, supplier);
    QCOMPARE(f.ledger(QStringLiteral("SNT"), key),
             (QStringList{QStringLiteral("C1|Senet|S-%1|Taksit|0.00|1000.00|TL").arg(key),
                          QStringLiteral("C2|Senet|S-%1|<null>|1000.00|0.00|TL").arg(key)}));
    QCOMPARE(f.cachedBalance(QStringLiteral("C2")), 1000.0);
    const QString twice = f.refusalOf([&] { f.rules(PaperType::Note).endorse(key, supplier); });
    QVERIFY2(twice.startsWith(QStringLiteral("Bu Senet CİRO Görünüyor.")), qPrintable(twice));
    QCOMPARE(f.ledger(QStringLiteral("SNT"), key).size(), 2);
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Note).collect(key, {}); }),
             QStringLiteral("Bu Senet CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz"));
}

void TestPortfolio::cancelledPickerWritesNothing()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    QVERIFY(!f.rules(PaperType::Cheque).endorse(key, std::nullopt));
    QVERIFY(!f.rules(PaperType::Cheque).giveToBank(key, std::nullopt));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu, cikiscarikodu from cekler")),
             QStringList{QStringLiteral("PORTFÖY|<null>|<null>")});
}

void TestPortfolio::returnedChequeOwnsMirroredReturnRows()
{
    Portfolio f;
    Paper p = customerCheque();
    // Entered in EURO on the account: the return row answers in the same money.
    p.girisdoviztutari = 25.0;
    p.girisparabirimi = QStringLiteral("EURO");
    p.odemedurumu = words::kIade;
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    QCOMPARE(f.ledger(QStringLiteral("CEK"), key),
             (QStringList{QStringLiteral("C1|Çek|C-%1|<null>|0.00|25.00|EURO").arg(key),
                          QStringLiteral("C1|Çek|C-%1|İADE|25.00|0.00|EURO").arg(key)}));
}

void TestPortfolio::clearingTheExitRestoresThePortfolioPosting()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    f.rules(PaperType::Cheque).endorse(key, ExitParty{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), {}});
    QCOMPARE(f.ledger(QStringLiteral("CEK"), key).size(), 2);
    const PaperSaveResult cleared = f.rules(PaperType::Cheque).clearExit(key);
    QVERIFY(cleared.notices.contains(message::kExitCleared));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu from cekler")),
             QStringList{QStringLiteral("PORTFÖY|<null>")});
    QCOMPARE(f.ledger(QStringLiteral("CEK"), key).size(), 1);
    QCOMPARE(f.cachedBalance(QStringLiteral("C2")), 0.0);
}

void TestPortfolio::deleteRemovesEveryPostingAndRestoresBalances()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    f.rules(PaperType::Cheque).collect(key, {});
    shell::Rights noDelete = test::rightsWithout({shell::Right::SILME});
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Cheque, noDelete).remove(key); }),
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    f.rules(PaperType::Cheque).remove(key);
    QCOMPARE(f.rows(QStringLiteral("select (select count(*) from cekler) || '/' || (select count(*) from "
                                   "cari_hareket) || '/' || (select count(*) from kasa) from rdb$database")),
             QStringList{QStringLiteral("0/0/0")});
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), 0.0);
}

void TestPortfolio::failedPostingLeavesNoPaper()
{
    Portfolio f;
    Paper p = customerCheque();
    // An account code longer than the ledger's column: the posting refuses it after the paper was written.
    p.giriscarikodu = QStringLiteral("C1234567890123");
    QVERIFY_THROWS_EXCEPTION(std::exception, f.rules(PaperType::Cheque).save(p, false));
    QCOMPARE(f.rows(QStringLiteral("select (select count(*) from cekler) || '/' || (select count(*) from "
                                   "cari_hareket) from rdb$database")),
             QStringList{QStringLiteral("0/0")});
}

void TestPortfolio::partlyPaidNoteAndItsRest()
{
    Portfolio f;
    Paper p = customerNote();
    p.tutar = 400.0;
    p.kismiodemetarihi = day(2026, 3, 20);
    const PaperSaveResult saved = f.rules(PaperType::Note).save(p, false);
    QVERIFY(saved.notices.contains(message::kPartlyCollected));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, kalansenettutari from senetler")),
             QStringList{QStringLiteral("PORTFÖY|600.00")});
    QCOMPARE(f.rows(QStringLiteral("select islemturu, tutar, tltutari, islemtarihi from kasa order by kayitno")),
             QStringList{QStringLiteral("Gelir|400.00|400.00|2026-03-20")});
    QCOMPARE(f.ledger(QStringLiteral("SNT"), saved.kayitno),
             QStringList{QStringLiteral("C1|Senet|S-%1|Taksit|0.00|1000.00|TL").arg(saved.kayitno)});

    f.rules(PaperType::Note).collect(saved.kayitno, {});
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, kalansenettutari from senetler")),
             QStringList{QStringLiteral("TAHSİL|0.00")});
    QCOMPARE(f.rows(QStringLiteral("select tutar, aciklama from kasa order by kayitno")),
             (QStringList{QStringLiteral("400.00|Taksit - KISMI S.TAHSILI"),
                          QStringLiteral("600.00|Taksit - KALAN S.TAHSILI")}));
}

void TestPortfolio::partlyPaidBankNoteKeepsItsStateAndBankRow()
{
    Portfolio f;
    Paper p = customerNote();
    p.tutar = 400.0;
    p.kismiodemetarihi = day(2026, 3, 20);
    p.cikisturu = words::kBanka;
    p.cikiscarikodu = QStringLiteral("B1");
    p.cikiscariunvan = QStringLiteral("Vakıf");
    p.odemedurumu = words::kBankaTah;
    const qint64 key = f.rules(PaperType::Note).save(p, false).kayitno;
    Paper again = f.rules(PaperType::Note).stored(key);
    f.rules(PaperType::Note).save(again, false);
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, kalansenettutari from senetler")),
             QStringList{QStringLiteral("BANKA TAH.|0.00")});
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, tutar from banka")), QStringList{QStringLiteral("B1|600.00")});
    QCOMPARE(f.rows(QStringLiteral("select tutar from kasa")), QStringList{QStringLiteral("400.00")});
}

void TestPortfolio::noteEntryChecks_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("zero amount") << 0.0 << "MÜŞTERİ"
                                 << "Senet Tutarı Boş Olamaz";
    QTest::newRow("other kind") << 10.0 << "MUSTERI"
                                << " UYARI .... Farklı Senet Türü Yazamassınız ";
    QTest::newRow("no kind") << 10.0 << ""
                             << "Senet Türü  Boş Olamaz";
    QTest::newRow("good") << 10.0 << "MÜŞTERİ" << QString();
}

void TestPortfolio::noteEntryChecks()
{
    QFETCH(double, amount);
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    Portfolio f;
    Paper p = customerNote(amount);
    p.tur = kind;
    QCOMPARE(f.refusalOf([&] { f.rules(PaperType::Note).save(p, false); }), refusal);
}

void TestPortfolio::ownNoteKindIsNormalised()
{
    Portfolio f;
    Paper p = customerNote();
    p.tur = words::kFirmaPlain;
    p.giriscarikodu = QStringLiteral("C2");
    const qint64 key = f.rules(PaperType::Note).save(p, false).kayitno;
    QCOMPARE(f.rows(QStringLiteral("select senetturu, odemedurumu from senetler")),
             QStringList{QStringLiteral("FİRMA|FİRMA")});
    QCOMPARE(f.ledger(QStringLiteral("SNT"), key),
             QStringList{QStringLiteral("C2|Senet|S-%1|Taksit|1000.00|0.00|TL").arg(key)});
}

void TestPortfolio::chequeSeriesRunsMonthByMonth()
{
    Portfolio f;
    Paper p = customerCheque(QStringLiteral("100"));
    p.tarihi = day(2025, 1, 31);
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    const QList<qint64> made = f.rules(PaperType::Cheque).chequeSeries(key, 3);
    QCOMPARE(made.size(), 3);
    QCOMPARE(f.rows(QStringLiteral("select cekno, tarihi, odemedurumu, cekdurumu from cekler where kayitno <> :k order "
                                   "by kayitno"),
                    key),
             (QStringList{QStringLiteral("101|2025-02-28|PORTFÖY|ESKİ ÇEK"),
                          QStringLiteral("102|2025-03-28|PORTFÖY|ESKİ ÇEK"),
                          QStringLiteral("103|2025-04-28|PORTFÖY|ESKİ ÇEK")}));
    for (const qint64 k : made) QCOMPARE(f.ledger(QStringLiteral("CEK"), k).size(), 1);

    Paper lettered = customerCheque(QStringLiteral("A7"));
    const qint64 other = f.rules(PaperType::Cheque).save(lettered, false).kayitno;
    QVERIFY(!f.refusalOf([&] { f.rules(PaperType::Cheque).chequeSeries(other, 2); }).isEmpty());
}

void TestPortfolio::noteSeriesNumbersTheSetOnce()
{
    Portfolio f;
    Paper p = customerNote();
    p.tarihi = day(2026, 1, 31);
    const qint64 key = f.rules(PaperType::Note).save(p, false).kayitno;
    f.rules(PaperType::Note).noteSeries(key, 12);
    const QStringList notes = f.rows(QStringLiteral("select senetsayisi, tarihi from senetler order by kayitno"));
    QCOMPARE(notes.size(), 12);
    QCOMPARE(notes.first(), QStringLiteral("12-1|2026-01-31"));
    QCOMPARE(notes.at(1), QStringLiteral("12-2|2026-02-28"));
    QCOMPARE(notes.last(), QStringLiteral("12-12|2026-12-28"));
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(alacak) from cari_hareket where evrakcinsi = 'SNT'")),
             QStringList{QStringLiteral("12|12000.00")});
}

void TestPortfolio::splitPutsTheRemainderOnTheLast_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("parts");
    QTest::newRow("thirds") << 1000.0 << 3 << QList<double>{333.33, 333.33, 333.34};
    QTest::newRow("even") << 90.0 << 3 << QList<double>{30.0, 30.0, 30.0};
    QTest::newRow("one") << 10.05 << 1 << QList<double>{10.05};
}

void TestPortfolio::splitPutsTheRemainderOnTheLast()
{
    QFETCH(double, total);
    QFETCH(int, count);
    QFETCH(QList<double>, parts);
    QCOMPARE(PaperRules::splitAmount(total, count), parts);
    Portfolio f;
    Paper first = customerNote();
    f.rules(PaperType::Note).instalments(first, total, count);
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(vadelitutar) from senetler")),
             QStringList{QStringLiteral("%1|%2").arg(count).arg(total, 0, 'f', 2)});
}

void TestPortfolio::reorganisationMergesOneAccountsMonth()
{
    Portfolio f;
    QList<qint64> keys;
    for (const auto& [due, amount] : QList<QPair<QDateTime, double>>{
             {day(2026, 4, 5), 100.0}, {day(2026, 4, 25), 150.0}, {day(2026, 5, 10), 70.0}}) {
        Paper p = customerNote(amount);
        p.tarihi = due;
        keys << f.rules(PaperType::Note).save(p, false).kayitno;
    }
    Paper locked = f.rules(PaperType::Note).stored(keys.first());
    locked.kilit = words::kYes;
    f.rules(PaperType::Note).save(locked, false);
    // Another account's note in the same month stays apart.
    Paper other = customerNote(40.0);
    other.giriscarikodu = QStringLiteral("C2");
    other.tarihi = day(2026, 4, 6);
    f.rules(PaperType::Note).save(other, false);

    QCOMPARE(f.refusalOf([&] {
        f.rules(PaperType::Note, test::rightsWithout({shell::Right::EKISLEMYAP})).reorganise(QStringLiteral("C1"), 31);
    }),
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(f.rules(PaperType::Note).reorganise(QStringLiteral("C1"), 31), 2);
    QCOMPARE(f.rows(QStringLiteral("select kayitno, vadelitutar, tarihi, senetsayisi, kilit from senetler where "
                                   "giriscarikodu = 'C1' order by tarihi")),
             (QStringList{QStringLiteral("%1|250.00|2026-04-30|4|E").arg(keys.at(0)),
                          QStringLiteral("%1|70.00|2026-05-31|5|H").arg(keys.at(2))}));
    // The merged note's rows went with it; the kept note credits the month's sum.
    QCOMPARE(f.ledger(QStringLiteral("SNT"), keys.at(1)), QStringList{});
    QCOMPARE(f.ledger(QStringLiteral("SNT"), keys.at(0)),
             QStringList{QStringLiteral("C1|Senet|S-%1|Taksit|0.00|250.00|TL").arg(keys.at(0))});
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), -320.0);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from senetler where giriscarikodu = 'C2'")),
             QStringList{QStringLiteral("1")});
}

void TestPortfolio::bulkCollectionStopsAtTheFirstRefusal()
{
    Portfolio f;
    QList<qint64> keys;
    for (const QString& number : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        Paper p = customerCheque(number);
        keys << f.rules(PaperType::Cheque).save(p, false).kayitno;
    }
    f.rules(PaperType::Cheque).endorse(keys.at(1), ExitParty{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), {}});
    const BulkOutcome outcome = f.rules(PaperType::Cheque).collectAll(keys, {});
    QCOMPARE(outcome.done, 1);
    QCOMPARE(outcome.stoppedBy.value_or(QString()), QStringLiteral("Bu Çek CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz"));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu from cekler order by kayitno")),
             (QStringList{QStringLiteral("TAHSİL"), QStringLiteral("CİRO"), QStringLiteral("PORTFÖY")}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("1")});
}

namespace {

/// Papers of two accounts to collect: in the portfolio, at a bank, and (notes) partly paid.
QList<qint64> papersToCollect(Portfolio& f, PaperType type)
{
    QList<qint64> keys;
    int n = 0;
    for (const QString& account : {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C1")}) {
        for (const bool atBank : {false, true}) {
            ++n;
            Paper p = type == PaperType::Cheque ? customerCheque(QString::number(100 + n), 1000.0 + n * 12.5)
                                                : customerNote(1000.0 + n * 12.5);
            p.giriscarikodu = account;
            // A collector named at entry is kept by every kind of collection.
            if (type == PaperType::Note) p.tahsildar = QStringLiteral("Ali Veli");
            if (type == PaperType::Note && n == 3) {
                p.tutar = 400.0;
                p.kismiodemetarihi = day(2026, 3, 10);
            }
            const qint64 key = f.rules(type).save(p, false).kayitno;
            if (atBank) f.rules(type).giveToBank(key, ExitParty{QStringLiteral("B1"), QStringLiteral("Vakıf"), {}});
            keys << key;
        }
    }
    // Values the writer never stores, as another program may have left them
    // (an empty text, blanks after a name, a running balance): every kind of
    // collection writes the paper's and its account rows' own values over them.
    const QString table = type == PaperType::Cheque ? QStringLiteral("cekler") : QStringLiteral("senetler");
    Query::exec(f.db, f.tr, QStringLiteral("update %1 set ozelkod1 = '', borclusu = borclusu || '  '").arg(table));
    Query::exec(f.db, f.tr, QStringLiteral("update cari_hareket set ekaciklama = ekaciklama || ' ', bakiye = 1"));
    f.tr.commitWrites();
    return keys;
}

/// Everything a collection writes: the papers, the account, cash and bank rows and the cached balances.
QStringList collectionState(Portfolio& f, PaperType type)
{
    QStringList out;
    out << f.rows(type == PaperType::Cheque ? QStringLiteral("select * from cekler order by kayitno")
                                            : QStringLiteral("select * from senetler order by kayitno"));
    for (const char* table : {"cari_hareket", "kasa", "banka"})
        out << f.rows(QStringLiteral("select * from %1 order by kayitno").arg(QLatin1String(table)));
    out << f.rows(
        QStringLiteral("select carikod, borc, alacak, bakiye, durum, sonodemetarihi from firmalar order by carikod"));
    return out;
}

}  // namespace

void TestPortfolio::bulkCollectionEqualsOneByOne_data()
{
    QTest::addColumn<bool>("cheques");
    QTest::newRow("cheques") << true;
    QTest::newRow("notes") << false;
}

void TestPortfolio::bulkCollectionEqualsOneByOne()
{
    QFETCH(bool, cheques);
    const PaperType type = cheques ? PaperType::Cheque : PaperType::Note;
    const QString collector = QStringLiteral("Ali Veli");
    Portfolio single;
    for (const qint64 key : papersToCollect(single, type)) {
        if (single.rules(type).stored(key).odemedurumu == words::kBanka)
            single.rules(type).bankCollect(key, std::nullopt);
        else
            single.rules(type).collect(key, {}, collector);
    }
    Portfolio bulk;
    const QList<qint64> keys = papersToCollect(bulk, type);
    const BulkOutcome outcome = bulk.rules(type).collectAll(keys, {}, collector);
    QCOMPARE(outcome.done, keys.size());
    QVERIFY(!outcome.stoppedBy);
    QCOMPARE(collectionState(bulk, type), collectionState(single, type));
    QCOMPARE(bulk.rows(QStringLiteral("select count(*) from kasa")),
             QStringList{cheques ? QStringLiteral("3") : QStringLiteral("4")});
    QCOMPARE(bulk.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("3")});
}

void TestPortfolio::bulkCollectionFailureRollsBackWhole()
{
    Portfolio f;
    const QList<qint64> keys = papersToCollect(f, PaperType::Cheque);
    const QStringList before = collectionState(f, PaperType::Cheque);
    {
        // The third cheque's cash row cannot be written.
        Transaction ddl(f.db);
        ddl.start();
        f.db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION KASA_KAPALI 'cash book unavailable'"));
        ddl.commit();
        ddl.start();
        f.db.executeImmediate(ddl, QStringLiteral("CREATE TRIGGER KASA_ARIZA FOR KASA BEFORE INSERT AS BEGIN "
                                                  "IF (NEW.EVRAKNO = '105') THEN EXCEPTION KASA_KAPALI; END"));
        ddl.commit();
    }
    QVERIFY_THROWS_EXCEPTION(DbError, f.rules(PaperType::Cheque).collectAll(keys, {}));
    QCOMPARE(collectionState(f, PaperType::Cheque), before);
}

void TestPortfolio::bulkCollectionWritesTheExpectedRows()
{
    Portfolio f;
    QList<qint64> keys;
    for (const auto& [number, account] : {std::pair{QStringLiteral("201"), QStringLiteral("C1")},
                                          std::pair{QStringLiteral("202"), QStringLiteral("C2")},
                                          std::pair{QStringLiteral("203"), QStringLiteral("C1")}}) {
        Paper p = customerCheque(number, 100.0 * number.right(1).toInt());
        p.giriscarikodu = account;
        keys << f.rules(PaperType::Cheque).save(p, false).kayitno;
    }
    const QString ledgerSql = QStringLiteral(
        "select kayitno, carikod, islemturu, evrakno, borc, alacak, evrakdurumu, kilit, bakiye from cari_hareket "
        "where evrakcinsi = 'CEK' order by kayitno");
    const QStringList ledgerBefore = f.rows(ledgerSql);
    QCOMPARE(ledgerBefore.size(), 3);
    // A key listed twice is refused at its second turn, as it stands after the first.
    const BulkOutcome outcome = f.rules(PaperType::Cheque).collectAll(keys + QList<qint64>{keys.at(0)}, {});
    QCOMPARE(outcome.done, 3);
    QCOMPARE(outcome.stoppedBy.value_or(QString()),
             QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"));

    QCOMPARE(f.rows(QStringLiteral("select cekno, odemedurumu, cikistarihi, cekdurumu, kullanici from cekler order by "
                                   "kayitno")),
             (QStringList{QStringLiteral("201|TAHSİL|2026-03-14|ESKİ ÇEK|ali"),
                          QStringLiteral("202|TAHSİL|2026-03-14|ESKİ ÇEK|ali"),
                          QStringLiteral("203|TAHSİL|2026-03-14|ESKİ ÇEK|ali")}));
    // Each cheque keeps its one account row under its key, now marked collected.
    QStringList ledgerAfter = ledgerBefore;
    for (QString& row : ledgerAfter) row.replace(QStringLiteral("|PORTFÖY|"), QStringLiteral("|TAHSİL|"));
    QCOMPARE(f.rows(ledgerSql), ledgerAfter);
    QCOMPARE(f.rows(QStringLiteral("select evrakno, carikod, islemturu, tutar, gelir, gider, aciklama, evrakturu, "
                                   "cast(evrakkayitno as integer) from kasa order by kayitno")),
             (QStringList{
                 QStringLiteral("201|C1|Gelir|100.00|100.00|0.00|ÇEK TAHSILI - ZİRAAT-201|CEK|%1").arg(keys.at(0)),
                 QStringLiteral("202|C2|Gelir|200.00|200.00|0.00|ÇEK TAHSILI - ZİRAAT-202|CEK|%1").arg(keys.at(1)),
                 QStringLiteral("203|C1|Gelir|300.00|300.00|0.00|ÇEK TAHSILI - ZİRAAT-203|CEK|%1").arg(keys.at(2))}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, alacak, bakiye, sonodemetarihi from firmalar order by "
                                   "carikod")),
             (QStringList{QStringLiteral("C1|0.00|400.00|-400.00|2026-03-14"),
                          QStringLiteral("C2|0.00|200.00|-200.00|2026-03-14")}));
}

void TestPortfolio::planRowOfAPaperIsWrittenOnce()
{
    Portfolio f;
    Paper p = customerCheque();
    f.rules(PaperType::Cheque).save(p, false);
    QCOMPARE(f.rules(PaperType::Cheque).writePlanRow(p), message::kPlanWritten);
    QCOMPARE(f.rules(PaperType::Cheque).writePlanRow(p), message::kChequePlanExists);
    QCOMPARE(f.rows(QStringLiteral("select evrakturu, evrakcinsi, evrakno, islemturu, alacak, borc, sonuc, onaydurumu, "
                                   "bankaadi from odemeplani")),
             QStringList{QStringLiteral("Ç|CEK|100|MÜŞTERİ|1000.00|0.00|BEKLEMEDE|H|ZİRAAT")});
}

void TestPortfolio::completedPlanRowOfAPaperWritesNoSecondPaper()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    f.rules(PaperType::Cheque).writePlanRow(p);
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    const qint64 planKey = Query::scalar(f.db, f.tr, QStringLiteral("select kayitno from odemeplani")).toLongLong();
    cashbank::PlanRow row = *plans.read(planKey);
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    plans.save(row);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")), QStringList{QStringLiteral("1")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("1")});
    QCOMPARE(f.ledger(QStringLiteral("CEK"), key).size(), 1);
}

void TestPortfolio::bankInstalmentSettlement_data()
{
    QTest::addColumn<QString>("approved");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("given");
    QTest::addColumn<QStringList>("bank");
    QTest::addColumn<QStringList>("account");
    QTest::newRow("received surcharge") << "E"
                                        << "TAMAMLANDI" << 5.0 << 0.0
                                        << QStringList{"Çıkış|0.00|1000.00|1050.00|OPLN|OPLN"}
                                        << QStringList{"Havale|1000.00|0.00|OPLN"};
    QTest::newRow("both surcharges") << "E"
                                     << "TAMAMLANDI" << 5.0 << 5.0
                                     << QStringList{"Çıkış|0.00|1000.00|1100.00|OPLN|OPLN"}
                                     << QStringList{"Havale|1000.00|0.00|OPLN"};
    QTest::newRow("not approved") << "H"
                                  << "TAMAMLANDI" << 5.0 << 0.0 << QStringList{} << QStringList{};
    QTest::newRow("pending") << "E"
                             << "BEKLEMEDE" << 0.0 << 0.0 << QStringList{} << QStringList{};
    QTest::newRow("other case") << "E"
                                << "Tamamlandı" << 0.0 << 0.0 << QStringList{} << QStringList{};
}

namespace {

cashbank::PlanRow bankInstalment()
{
    cashbank::PlanRow r;
    r.carikod = QStringLiteral("C2");
    r.cariunvan = QStringLiteral("Tedarikçi B");
    r.evrakturu = cashbank::plan::kBank;
    r.bankakodu = QStringLiteral("B1");
    r.bankaadi = QStringLiteral("Vakıf");
    r.islemtarihi = day(2026, 3, 1);
    r.vadetarihi = day(2026, 4, 1);
    r.islemturu = QStringLiteral("Çıkış");
    r.islemcinsi = QStringLiteral("Nakit");
    r.borc = 1000.0;
    r.aciklama = QStringLiteral("Taksit 1");
    return r;
}

}  // namespace

void TestPortfolio::bankInstalmentSettlement()
{
    QFETCH(QString, approved);
    QFETCH(QString, result);
    QFETCH(double, received);
    QFETCH(double, given);
    QFETCH(QStringList, bank);
    QFETCH(QStringList, account);
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.onaydurumu = approved;
    row.sonuc = result;
    row.alinanvadefarki = received;
    row.verilenvadefarki = given;
    const qint64 key = plans.save(row);
    // Saved twice: still one set of rows.
    plans.save(row);
    QCOMPARE(f.rows(QStringLiteral("select islemturu, giris, cikis, tutar, evrakturu, evrakcinsi from banka")), bank);
    QCOMPARE(f.rows(QStringLiteral("select islemturu, borc, alacak, evrakcinsi from cari_hareket")), account);
    if (!bank.isEmpty()) {
        QCOMPARE(f.rows(QStringLiteral("select evrakno from cari_hareket")),
                 QStringList{QStringLiteral("Ö-%1").arg(key)});
        QCOMPARE(f.cachedBalance(QStringLiteral("C2")), 1000.0);
    }
}

void TestPortfolio::unsettlingRemovesBothRows()
{
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    const qint64 key = plans.save(row);
    plans.unsettle(key);
    QCOMPARE(f.rows(QStringLiteral("select (select count(*) from banka) || '/' || (select count(*) from "
                                   "cari_hareket) || '/' || (select count(*) from odemeplani) from rdb$database")),
             QStringList{QStringLiteral("0/0/1")});
    QCOMPARE(f.cachedBalance(QStringLiteral("C2")), 0.0);
}

void TestPortfolio::cashGoesOnlyIntoABoxThatExists_data()
{
    // A paid note or a settled cash instalment, with the box the user chose
    // (empty: none chosen); the whole cash book afterwards, or the refusal.
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("defaultBoxGone");
    QTest::addColumn<QStringList>("cash");  ///< kasakodu|kasaadi|tutar|gelir|evrakturu
    QTest::addColumn<QString>("refusal");
    const QString note = QStringLiteral("SNT");
    const QString plan = QStringLiteral("OPLN");
    QTest::newRow("note, chosen box") << false << "MERKEZ" << false
                                      << QStringList{"100.02|MERKEZ|500.00|500.00|" + note} << QString();
    QTest::newRow("note, the window's default box")
        << false << "" << false << QStringList{"100.01|KASA|500.00|500.00|" + note} << QString();
    QTest::newRow("note, a box nobody made")
        << false << "YOK" << false << QStringList{} << cashbank::CashBoxes::missingBox(QStringLiteral("YOK"));
    QTest::newRow("note, no box to take") << false << "" << true << QStringList{} << cashbank::CashBoxes::kChooseBox;
    QTest::newRow("instalment, chosen box")
        << true << "MERKEZ" << false << QStringList{"100.02|MERKEZ|500.00|500.00|" + plan} << QString();
    QTest::newRow("instalment, the window's default box")
        << true << "" << false << QStringList{"100.01|KASA|500.00|500.00|" + plan} << QString();
    QTest::newRow("instalment, a box nobody made")
        << true << "YOK" << false << QStringList{} << cashbank::CashBoxes::missingBox(QStringLiteral("YOK"));
}

void TestPortfolio::cashGoesOnlyIntoABoxThatExists()
{
    QFETCH(bool, plan);
    QFETCH(QString, chosen);
    QFETCH(bool, defaultBoxGone);
    QFETCH(QStringList, cash);
    QFETCH(QString, refusal);
    Portfolio f;
    f.addBox(QStringLiteral("100.02"), QStringLiteral("MERKEZ"));
    if (defaultBoxGone) {
        // Two boxes, neither the window's: the user has to choose.
        Query::exec(f.db, f.tr, QStringLiteral("update kasalar set kasaadi = 'ŞUBE' where kasakodu = '100.01'"));
        f.tr.commitWrites();
    }
    const cashbank::BoxChoice box{{}, chosen, {}};
    QString refused;
    if (plan) {
        cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
        plans.setCashBox(box);
        cashbank::PlanRow row = bankInstalment();
        row.carikod = QStringLiteral("C1");
        row.evrakturu = cashbank::plan::kCash;
        row.islemturu = QStringLiteral("Gelir");
        row.borc = 0.0;
        row.alacak = 500.0;
        row.onaydurumu = QStringLiteral("E");
        row.sonuc = cashbank::plan::kDone;
        refused = f.refusalOf([&] { plans.save(row); });
        // A refused settlement leaves no instalment behind either.
        QCOMPARE(f.rows(QStringLiteral("select count(*) from odemeplani")),
                 QStringList{refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
    } else {
        Paper p = customerNote(500.0);
        const qint64 key = f.rules(PaperType::Note).save(p, false).kayitno;
        refused = f.refusalOf([&] { f.rules(PaperType::Note).collect(key, box); });
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu from senetler where kayitno = :k"), key),
                 QStringList{refusal.isEmpty() ? QStringLiteral("TAHSİL") : QStringLiteral("PORTFÖY")});
    }
    QCOMPARE(refused, refusal);
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, tutar, gelir, evrakturu from kasa order by kayitno")),
             cash);
}

void TestPortfolio::chequeInstalmentSettlesIntoAPortfolioCheque()
{
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.carikod = QStringLiteral("C1");
    row.evrakturu = cashbank::plan::kCheque;
    row.evrakno = QStringLiteral("555");
    row.islemturu = QStringLiteral("MÜŞTERİ");
    row.borc = 0.0;
    row.alacak = 800.0;
    QCOMPARE(cashbank::PaymentPlans::saveProblems(row), QList<cashbank::SaveProblem>{});
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    const qint64 key = plans.save(row);
    plans.save(row);
    QCOMPARE(f.rows(QStringLiteral("select cekno, sube, vadelitutar, odemedurumu, cekevrakturu, cekevrakno from "
                                   "cekler")),
             QStringList{QStringLiteral("555|B1|800.00|PORTFÖY|OPLN|%1").arg(key)});
    QCOMPARE(f.rows(QStringLiteral("select islemturu, alacak from cari_hareket")),
             QStringList{QStringLiteral("Çek|800.00")});
}

void TestPortfolio::noteInstalmentSettlesIntoAPortfolioNote()
{
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.evrakturu = cashbank::plan::kNote;
    row.evraksirano = QStringLiteral("2-1");
    row.borculusu = QStringLiteral("Ali Veli");
    row.islemturu = QStringLiteral("FİRMA");
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    const qint64 key = plans.save(row);
    plans.save(row);
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, giriscarikodu, giriscariunvan, parabirimi, islemtarihi, tarihi, "
                                   "vadelitutar, odemedurumu, borclusu, aciklama, girisdovizkuru, senetsayisi, "
                                   "senetturu, senetevrakturu, senetevrakno from senetler")),
             QStringList{QStringLiteral("%1|C2|Tedarikçi B|TL|2026-03-01|2026-04-01|1000.00|"
                                        "FİRMA|Ali Veli|Taksit 1|1.00|2-1|FİRMA|OPLN|%2")
                             .arg(f.ctx.company)
                             .arg(key)});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")), QStringList{QStringLiteral("0")});
}

void TestPortfolio::planEntryRefusesAKindOrMeansNotOffered_data()
{
    QTest::addColumn<QString>("evrakturu");
    QTest::addColumn<QString>("islemturu");
    QTest::addColumn<QString>("islemcinsi");
    QTest::addColumn<QStringList>("refusals");  ///< the messages of the save's problems, in order
    QTest::newRow("bank, offered") << "B"
                                   << "Çıkış"
                                   << "Kasaya" << QStringList{};
    QTest::newRow("note, no means") << "S"
                                    << "FİRMA"
                                    << "" << QStringList{};
    QTest::newRow("a kind of none of the lists") << "Ç"
                                                 << "Havale"
                                                 << "Nakit" << QStringList{cashbank::plan::kKindRefused};
    QTest::newRow("a means not offered") << "S"
                                         << "MÜŞTERİ"
                                         << "Çek" << QStringList{cashbank::plan::kMeansRefused};
    QTest::newRow("a heading of the kind list")
        << "Ç"
        << "Çek İşlemleri İçin"
        << "Takas" << QStringList{cashbank::plan::kKindRefused, cashbank::plan::kMeansRefused};
}

// A kind or means typed or stored outside the window's lists is refused by the
// save with the window's warning, at its box.
void TestPortfolio::planEntryRefusesAKindOrMeansNotOffered()
{
    QFETCH(QString, evrakturu);
    QFETCH(QString, islemturu);
    QFETCH(QString, islemcinsi);
    QFETCH(QStringList, refusals);
    cashbank::PlanRow row = bankInstalment();
    row.evrakturu = evrakturu;
    row.evrakno = QStringLiteral("1");
    row.islemturu = islemturu;
    row.islemcinsi = islemcinsi;
    QStringList seen;
    for (const cashbank::SaveProblem& p : cashbank::PaymentPlans::saveProblems(row)) seen << p.message;
    QCOMPARE(seen, refusals);
}

// Deleting an instalment appends its line to the program folder's "log.txt"
// when that file exists; a log that cannot be written keeps the row and its
// settlement.
void TestPortfolio::planDeletionWritesItsAuditLine_andAnUnwritableLogKeepsTheRow()
{
    Portfolio f;
    QTemporaryDir folder;
    f.ctx.programFolder = folder.path();
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    const qint64 first = plans.save(row);
    cashbank::PlanRow second = bankInstalment();
    const qint64 kept = plans.save(second);

    // A folder named "log.txt" exists but takes no line.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("log.txt")));
    bool refused = false;
    try {
        plans.remove(first);
    } catch (const std::exception&) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from odemeplani")), QStringList{QStringLiteral("2")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("1")});

    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("log.txt")));
    QFile log(QDir(folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    plans.remove(first);
    QCOMPARE(f.rows(QStringLiteral("select kayitno from odemeplani")), QStringList{QString::number(kept)});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("0")});
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList fields = cp1254::decode(log.readAll()).trimmed().split(QStringLiteral("----"));
    QVERIFY(fields.size() > 10);
    QCOMPARE(fields.first(), QStringLiteral("ODEMEPLANI SİLME"));
    QCOMPARE(fields.mid(fields.size() - 10),
             (QStringList{"Tedarikçi B", "01.04.2026", QString::number(first), "01.03.2026", "B", "Çıkış", "1000,00",
                          "0,00", "TL", "Taksit 1"}));
}

void TestPortfolio::planPaper_savedAgainInItsWindow_leavesTheInstalmentRowAlone_data()
{
    QTest::addColumn<int>("type");  // PaperType
    QTest::newRow("cheque") << static_cast<int>(PaperType::Cheque);
    QTest::newRow("note") << static_cast<int>(PaperType::Note);
}

// A paper a settled instalment wrote is posted by the instalment's account
// row: its window finds nothing missing, and saving it there posts no second
// row on the account.
void TestPortfolio::planPaper_savedAgainInItsWindow_leavesTheInstalmentRowAlone()
{
    QFETCH(int, type);
    const auto paperType = static_cast<PaperType>(type);
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row = bankInstalment();
    row.carikod = QStringLiteral("C1");
    row.evrakturu = paperType == PaperType::Cheque ? cashbank::plan::kCheque : cashbank::plan::kNote;
    row.evrakno = QStringLiteral("555");
    row.borculusu = QStringLiteral("Ali Veli");
    row.hesapno = QStringLiteral("TR-1");
    row.islemturu = QStringLiteral("MÜŞTERİ");
    row.borc = 0.0;
    row.alacak = 800.0;
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    const qint64 planKey = plans.save(row);
    const double balance = f.cachedBalance(QStringLiteral("C1"));
    const QString accountRows = QStringLiteral("select count(*) from cari_hareket where carikod = 'C1'");
    QCOMPARE(f.rows(accountRows), QStringList{QStringLiteral("1")});

    PaperRules rules = f.rules(paperType);
    const qint64 key =
        Query::scalar(f.db, f.tr, QStringLiteral("select kayitno from ") + PaperStore::table(paperType)).toLongLong();
    QCOMPARE(rules.ledgerMismatch(rules.stored(key)), std::optional<QString>());
    Paper paper = rules.stored(key);
    rules.save(paper, false);
    QCOMPARE(f.rows(accountRows), QStringList{QStringLiteral("1")});
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), balance);
    QCOMPARE(rules.ledgerMismatch(rules.stored(key)), std::optional<QString>());

    // Opening the instalment again takes the paper and the account row away together.
    plans.unsettle(planKey);
    QCOMPARE(f.rows(accountRows), QStringList{QStringLiteral("0")});
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), 0.0);
}

void TestPortfolio::paperVoucherBalancesAndGoesWithThePaper()
{
    Portfolio f;
    for (const auto& [code, name] :
         QList<QPair<QString, QString>>{{QStringLiteral("101.01"), QStringLiteral("Alınan Çekler")},
                                        {QStringLiteral("103.01"), QStringLiteral("Verilen Çekler")},
                                        {QStringLiteral("120.01"), QStringLiteral("Müşteri A")}})
        test::insertRow(f.db, QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHESAPPLANI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUHASEBEKODU"), code},
                         {QStringLiteral("HESAPADI"), name},
                         {QStringLiteral("ANAHESAPKODU"), code.left(3)}});
    const PaperAccounts accounts{QStringLiteral("101.01"), QStringLiteral("103.01")};
    QVERIFY(PaperVoucher::refusal(PaperType::Cheque, {QStringLiteral("101.01"), {}}).has_value());
    QVERIFY(!PaperVoucher::refusal(PaperType::Cheque, accounts));

    Paper p = customerCheque(QStringLiteral("100"), 1234.565);
    p.muhasebekodu = QStringLiteral("120.01");
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    PaperVoucher(f.db, f.tr, f.ctx, PaperType::Cheque).write(p, accounts);
    PaperVoucher(f.db, f.tr, f.ctx, PaperType::Cheque).write(p, accounts);
    QCOMPARE(f.rows(QStringLiteral("select hesapkodu, borc, alacak, fisturu, evrakno from gmuhasebe1 where "
                                   "evrakkayitno = :k order by evraksirano"),
                    key),
             (QStringList{QStringLiteral("101.01|1234.57|0.00|TAHSİL|100"),
                          QStringLiteral("120.01|0.00|1234.57|TAHSİL|100")}));

    // An account code missing from the chart refuses the voucher and leaves the old one.
    p.muhasebekodu = QStringLiteral("120.99");
    QVERIFY_THROWS_EXCEPTION(ledger::VoucherError,
                             PaperVoucher(f.db, f.tr, f.ctx, PaperType::Cheque).write(p, accounts));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gmuhasebe1")), QStringList{QStringLiteral("2")});

    f.rules(PaperType::Cheque).remove(key);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from gmuhasebe1")), QStringList{QStringLiteral("0")});
}

void TestPortfolio::copyToAnotherCompanyNeedsTheRightThere()
{
    Portfolio f;
    Paper p = customerCheque();
    const qint64 key = f.rules(PaperType::Cheque).save(p, false).kayitno;
    QCOMPARE(f.refusalOf([&] {
        f.rules(PaperType::Cheque)
            .copyToCompany(key, QStringLiteral("02"), test::rightsWithout({shell::Right::YENIKAYIT}));
    }),
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QVERIFY(!f.rules(PaperType::Cheque).copyToCompany(key, kCompany, shell::Rights::full()));
    const std::optional<qint64> copy =
        f.rules(PaperType::Cheque).copyToCompany(key, QStringLiteral("02"), shell::Rights::full());
    QVERIFY(copy && *copy != key);
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, cekno, odemedurumu from cekler order by kayitno")),
             (QStringList{QStringLiteral("01|100|PORTFÖY"), QStringLiteral("02|100|PORTFÖY")}));
    // Nothing is posted in the other company until a user there saves it.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where sirketkodu = '02'")),
             QStringList{QStringLiteral("0")});
}

void TestPortfolio::lateCharge_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("charge");

    // V1: count × total × rate / 100; V2: (rate / 10 + 1) × total − total.
    QTest::newRow("V1") << "V1" << 3 << 900.0 << 2.0 << 54.0;
    QTest::newRow("V1 rounded to the kuruş") << "V1" << 7 << 333.33 << 1.5 << 35.0;
    QTest::newRow("V2") << "V2" << 3 << 900.0 << 2.0 << 180.0;
    QTest::newRow("no rate") << "V1" << 12 << 1000.0 << 0.0 << 0.0;
}

void TestPortfolio::lateCharge()
{
    QFETCH(QString, method);
    QFETCH(int, count);
    QFETCH(double, total);
    QFETCH(double, rate);
    QFETCH(double, charge);
    QCOMPARE(PaperRules::lateCharge(method, count, total, rate), charge);
}

void TestPortfolio::datedNotesKeepTheirChargeRowWhenSavedAgain()
{
    Portfolio f;
    PaperRules rules = f.rules(PaperType::Note);
    Paper first = customerNote(0.0);
    first.tarihi = day(2026, 1, 31);
    const QList<qint64> keys = rules.datedNotes(first, 954.0, 3, QStringLiteral("/"), 54.0, true);
    QCOMPARE(keys.size(), 3);
    QCOMPARE(f.rows(QStringLiteral("select senetsayisi, tarihi, vadelitutar from senetler order by kayitno")),
             (QStringList{QStringLiteral("3/1|2026-01-31|318.00"), QStringLiteral("3/2|2026-02-28|318.00"),
                          QStringLiteral("3/3|2026-03-28|318.00")}));
    const QString charge = QStringLiteral("C1|C.Hareket|A-%1|Vade Farkı|54.00|0.00|TL").arg(keys.last());
    QVERIFY(f.ledger(QStringLiteral("SNT"), keys.last()).contains(charge));

    // Saving the last note again rewrites its own row (under its key, before the charge's) and keeps the charge.
    Paper last = rules.stored(keys.last());
    last.aciklama = QStringLiteral("düzeltme");
    rules.save(last, false);
    QCOMPARE(f.ledger(QStringLiteral("SNT"), keys.last()),
             (QStringList{QStringLiteral("C1|Senet|S-%1|düzeltme|0.00|318.00|TL").arg(keys.last()), charge}));
    // The cached balance counts the notes and the charge.
    QCOMPARE(f.cachedBalance(QStringLiteral("C1")), 54.0 - 954.0);

    // Without "C" no charge row.
    Paper other = customerNote(0.0);
    const QList<qint64> plain = rules.datedNotes(other, 300.0, 1, QStringLiteral("/"), 10.0, false);
    QCOMPARE(plain.size(), 1);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where islemturu = 'C.Hareket'")),
             QStringList{QStringLiteral("1")});
}

void TestPortfolio::seriesExitWalksTheListAndStopsAtACollectedNote()
{
    Portfolio f;
    PaperRules rules = f.rules(PaperType::Note);
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i) {
        Paper p = customerNote(100.0 + i);
        keys << rules.save(p, false).kayitno;
    }
    rules.collect(keys[2], {});
    // The first note is endorsed to C2; the exit walks to the next one.
    QVERIFY(rules.endorse(keys[0], ExitParty{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), {}}));
    rules.exitLike(keys[0], keys[1]);
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu, cikiscarikodu from senetler where kayitno = :k"),
                    keys[1]),
             QStringList{QStringLiteral("CİRO|CİRO|C2")});
    QCOMPARE(f.ledger(QStringLiteral("SNT"), keys[1]).size(), 2);
    // The collected note refuses it and stays as it was.
    QCOMPARE(f.refusalOf([&] { rules.exitLike(keys[1], keys[2]); }),
             QStringLiteral("Bu Senet Daha Önceden Tahsil Edilmiş. CİRO EDEMEZSİNİZ"));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu from senetler where kayitno = :k"), keys[2]),
             QStringList{QStringLiteral("TAHSİL")});
    // Without the special right nothing moves.
    QCOMPARE(f.refusalOf([&] {
        f.rules(PaperType::Note, test::rightsWithout({shell::Right::OZELYETKI1})).exitLike(keys[0], keys[1]);
    }),
             shell::refusal::kNotAuthorised);
}

void TestPortfolio::closeCheckFindsAPaperWithoutItsRow_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("ozelkod");
    QTest::addColumn<bool>("dropRow");  // one of the paper's rows on its account removed
    QTest::addColumn<bool>("mismatch");

    QTest::newRow("portfolio, its row") << "PORTFÖY"
                                        << "" << false << false;
    QTest::newRow("portfolio, row gone") << "PORTFÖY"
                                         << "" << true << true;
    QTest::newRow("returned, both rows") << "İADE"
                                         << "" << false << false;
    QTest::newRow("returned, one row") << "İADE"
                                       << "" << true << true;
    QTest::newRow("carried over, no row") << "PORTFÖY"
                                          << "DEVİR" << false << false;
}

void TestPortfolio::closeCheckFindsAPaperWithoutItsRow()
{
    QFETCH(QString, state);
    QFETCH(QString, ozelkod);
    QFETCH(bool, dropRow);
    QFETCH(bool, mismatch);

    Portfolio f;
    PaperRules rules = f.rules(PaperType::Cheque);
    Paper p = customerCheque();
    p.ozelkod1 = ozelkod;
    const qint64 key = rules.save(p, false).kayitno;
    if (state != words::kPortfoy) {
        Paper stored = rules.stored(key);
        stored.odemedurumu = state;
        rules.save(stored, false);
    }
    if (dropRow) {
        Query::exec(f.db, f.tr,
                    QStringLiteral("delete from cari_hareket where kayitno = (select max(kayitno) from cari_hareket "
                                   "where evrakkayitno = :k)"),
                    {{QStringLiteral("k"), key}});
    }
    const std::optional<QString> found = rules.ledgerMismatch(rules.stored(key));
    QCOMPARE(found.has_value(), mismatch);
    if (found)
        QCOMPARE(*found, QStringLiteral("Cari Hareket ile Çek Modülü arasında sorun oluşmuş. İşlemin sağlıklı olması "
                                        "için Değiştire(F4) basıp yeniden Kaydedin. "));
}

void TestPortfolio::noteBackFromTheSupplierKeepsItsReturnRowsWhenCollected()
{
    Portfolio f;
    PaperRules rules = f.rules(PaperType::Note);
    Paper p = customerNote(500.0);
    const qint64 key = rules.save(p, false).kayitno;
    QVERIFY(rules.endorse(key, ExitParty{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), {}}));
    Paper back = rules.stored(key);
    back.odemedurumu = words::kPortIade;
    rules.save(back, false);
    const QString returnRow = QStringLiteral("C2|Senet|S-%1|PORT.İADE|0.00|500.00|TL").arg(key);
    QVERIFY(f.ledger(QStringLiteral("SNT"), key).contains(returnRow));

    rules.collect(key, {});
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, bironcekisenetdurumu from senetler")),
             QStringList{QStringLiteral("TAHSİL|PORT.İADE")});
    QVERIFY(f.ledger(QStringLiteral("SNT"), key).contains(returnRow));
    QCOMPARE(f.rows(QStringLiteral("select islemturu, tutar from kasa")), QStringList{QStringLiteral("Gelir|500.00")});
}

void TestPortfolio::analysesCountOneCurrency()
{
    Portfolio f;
    PaperRules rules = f.rules(PaperType::Cheque);
    auto cheque = [&](const QString& number, const QString& currency, const QDateTime& due, double amount) {
        Paper p = customerCheque(number, amount);
        p.parabirimi = currency;
        p.tarihi = due;
        return rules.save(p, false).kayitno;
    };
    cheque(QStringLiteral("1"), QStringLiteral("TL"), day(2025, 12, 10), 100.0);
    cheque(QStringLiteral("2"), QStringLiteral("TL"), day(2026, 12, 20), 250.0);
    const qint64 collected = cheque(QStringLiteral("3"), QStringLiteral("TL"), day(2026, 5, 1), 40.0);
    rules.collect(collected, {});
    cheque(QStringLiteral("4"), QStringLiteral("USD"), day(2026, 12, 1), 7.0);

    auto grid = [&](const QString& currency, int index) {
        const QList<PaperAnalysis> all = PaperAnalyses::of(PaperType::Cheque, kCompany, currency);
        return test::rowTexts(f.db, f.tr, all.at(index).statement.sql, all.at(index).statement.params,
                              test::CellText::Days);
    };
    QCOMPARE(grid(QStringLiteral("TL"), 0), QStringList{QStringLiteral("MÜŞTERİ|3|390.00")});
    QCOMPARE(grid(QStringLiteral("TL"), 2),
             (QStringList{QStringLiteral("PORTFÖY|2|350.00"), QStringLiteral("TAHSİL|1|40.00")}));
    // December of two years falls into one month row; the collected cheque is not in the portfolio.
    QCOMPARE(grid(QStringLiteral("TL"), 3), QStringList{QStringLiteral("12|2|350.00")});
    QCOMPARE(grid(QStringLiteral("USD"), 3), QStringList{QStringLiteral("12|1|7.00")});
}

void TestPortfolio::bordroGathersPortfolioPapersAndHandsThemOver()
{
    Portfolio f;
    PaperRules notes = f.rules(PaperType::Note);
    QList<qint64> keys;
    for (int days : {10, 20, 30, 40}) {
        Paper p = customerNote(1000.0);
        p.tarihi = QDateTime(kToday.addDays(days), QTime(0, 0));
        keys << notes.save(p, false).kayitno;
    }
    QCOMPARE(Bordro::numberAt(QTime(14, 35, 7)), QStringLiteral("30.12.1899 14:35:07"));
    // Two users opening a bordro in the same second each get a bordro of their own.
    {
        const std::unique_ptr<Database> colleague = f.t.connectAgain();
        const QString own = Bordro::sessionNumber(f.db, f.tr, QTime(14, 35, 7));
        const QString theirs = Bordro::sessionNumber(*colleague, colleague->defaultTransaction(), QTime(14, 35, 7));
        QVERIFY2(own != theirs, qPrintable(own));
        QVERIFY(own.startsWith(QStringLiteral("30.12.1899 14:35:07 /")));
        QVERIFY(own.size() <= 30 && theirs.size() <= 30);
        colleague->detach();
    }
    Bordro mine(f.db, f.tr, kCompany, Bordro::numberAt(QTime(10, 0, 0)));
    Bordro other(f.db, f.tr, kCompany, Bordro::numberAt(QTime(11, 0, 0)));
    for (int i = 0; i < 3; ++i) QCOMPARE(mine.add(notes.stored(keys[i])), std::nullopt);
    // A paper joins a bordro once; another bordro (another user's) is its own.
    QCOMPARE(mine.add(notes.stored(keys[0])), std::optional<QString>(Bordro::kTwice));
    QCOMPARE(other.add(notes.stored(keys[3])), std::nullopt);
    // Only portfolio papers, and no note marked to stay.
    Paper collected = notes.stored(keys[3]);
    collected.odemedurumu = words::kTahsil;
    QCOMPARE(mine.add(collected),
             std::optional<QString>(QStringLiteral("Yanlızca PORTFÖYDEKİ SENETLERİ Çıkış Yapabilisiniz")));
    Paper staying = notes.stored(keys[3]);
    staying.aciklama = QStringLiteral("ÇIKIŞ İŞLEMİ YAPILMAYACAK");
    QVERIFY(mine.add(staying).value_or(QString()).contains(QStringLiteral("Bu Senedin Çıkışını Yapamaz")));

    // 1,000 each due in 10, 20 and 30 days: 3,000 due on average in 20 days.
    const DueDateAverages a = mine.figures(kToday);
    QCOMPARE(mine.count(), 3);
    QCOMPARE(a.alacak.tutar, 3000.0);
    QCOMPARE(a.alacak.gun.value_or(-1), 20.0);
    QCOMPARE(a.alacak.tarih, kToday.addDays(20));

    // Handed to C2: a locked note stays and is named, the others are endorsed with their postings.
    Query::exec(f.db, f.tr, QStringLiteral("update senetler set kilit = 'E' where kayitno = :k"),
                {{QStringLiteral("k"), keys[2]}});
    const ExitParty supplier{QStringLiteral("C2"), QStringLiteral("Tedarikçi B"), {}};
    const BordroHandOver out = mine.handOver(notes, PaperType::Note, supplier, false);
    QCOMPARE(out.handed, 2);
    QCOMPARE(out.stoppedBy, std::nullopt);
    QCOMPARE(out.skipped.size(), 1);
    QVERIFY(out.skipped.first().contains(QString::number(keys[2])));
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu, cikiscarikodu from senetler order by kayitno")),
             (QStringList{QStringLiteral("CİRO|CİRO|C2"), QStringLiteral("CİRO|CİRO|C2"),
                          QStringLiteral("PORTFÖY|<null>|<null>"), QStringLiteral("PORTFÖY|<null>|<null>")}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C2'")),
             QStringList{QStringLiteral("2")});
    // Handed-over papers are out of the portfolio now; a hand-over needs a party.
    QCOMPARE(mine.handOver(notes, PaperType::Note, supplier, false).handed, 0);
    QCOMPARE(mine.handOver(notes, PaperType::Note, ExitParty{}, false).stoppedBy,
             std::optional<QString>(Bordro::kNoParty));

    // Closing a bordro empties it alone.
    mine.clear();
    QCOMPARE(mine.count(), 0);
    QCOMPARE(other.count(), 1);
}

void TestPortfolio::listsSelectTheirPapers_data()
{
    // -1: the list command; otherwise the quick view's category.
    QTest::addColumn<int>("category");
    QTest::addColumn<PaperList>("list");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("cheques");
    QTest::newRow("account's portfolio") << -1 << PaperList::AccountPortfolio << ""
                                         << ""
                                         << "100,101";
    QTest::newRow("account's all") << -1 << PaperList::Account << ""
                                   << ""
                                   << "100,102,107,101";
    QTest::newRow("overdue customer") << -1 << PaperList::OverdueCustomer << ""
                                      << ""
                                      << "103,100";
    QTest::newRow("overdue company, still own") << -1 << PaperList::OverdueCompany << ""
                                                << ""
                                                << "104";
    QTest::newRow("quick: received, TL") << 0 << PaperList::Account << "TL"
                                         << "cekno"
                                         << "100,101,102,103,107";
    QTest::newRow("quick: received, every currency") << 0 << PaperList::Account << ""
                                                     << "cekno"
                                                     << "100,101,102,103,106,107";
    QTest::newRow("quick: returned, not port. returns") << 9 << PaperList::Account << ""
                                                        << ""
                                                        << "107";
    QTest::newRow("quick: due, newest first") << 11 << PaperList::Account << ""
                                              << ""
                                              << "100,103";
    QTest::newRow("quick: not yet due") << 12 << PaperList::Account << ""
                                        << "bogus; drop"
                                        << "106,101";
}

void TestPortfolio::listsSelectTheirPapers()
{
    QFETCH(int, category);
    QFETCH(PaperList, list);
    QFETCH(QString, currency);
    QFETCH(QString, order);
    QFETCH(QString, cheques);
    Portfolio f;
    PaperRules rules = f.rules(PaperType::Cheque);
    struct Row {
        const char* number;
        const char* account;
        int due;  ///< days from today
        const char* kind;
        const char* state;
        const char* currency;
    };
    const Row rows[] = {{"100", "C1", -5, "MÜŞTERİ", "PORTFÖY", "TL"}, {"101", "C1", 5, "MÜŞTERİ", "PORTFÖY", "TL"},
                        {"102", "C1", -2, "MÜŞTERİ", "TAHSİL", "TL"},  {"103", "C2", -9, "MÜŞTERİ", "PORTFÖY", "TL"},
                        {"104", "C2", -1, "FİRMA", "FİRMA", "TL"},     {"105", "C2", 3, "FİRMA", "FİRMA", "TL"},
                        {"106", "C2", 8, "MÜŞTERİ", "PORTFÖY", "USD"}, {"107", "C1", 1, "MÜŞTERİ", "İADE", "TL"}};
    for (const Row& r : rows) {
        Paper p = customerCheque(QString::fromUtf8(r.number));
        p.giriscarikodu = QString::fromUtf8(r.account);
        p.tarihi = QDateTime(kToday.addDays(r.due), QTime(0, 0));
        p.tur = QString::fromUtf8(r.kind);
        p.parabirimi = QString::fromUtf8(r.currency);
        const qint64 key = rules.save(p, false).kayitno;
        Query::exec(f.db, f.tr, QStringLiteral("update cekler set odemedurumu = :s where kayitno = :k"),
                    {{QStringLiteral("s"), QString::fromUtf8(r.state)}, {QStringLiteral("k"), key}});
    }
    // A port. return is no return, and another company's cheque is never listed.
    Paper portReturn = customerCheque(QStringLiteral("108"));
    const qint64 portKey = rules.save(portReturn, false).kayitno;
    Query::exec(f.db, f.tr,
                QStringLiteral("update cekler set odemedurumu = 'PORT.İADE', cikisturu = 'BANKA' where kayitno = :k"),
                {{QStringLiteral("k"), portKey}});
    Query::exec(f.db, f.tr,
                QStringLiteral("update cekler set sirketkodu = '02', odemedurumu = 'İADE' where kayitno = :k"),
                {{QStringLiteral("k"), portKey}});
    const PaperListScope scope{kCompany, {}, kToday};
    const columns::ListStatement s = category < 0
                                         ? PaperLists::list(PaperType::Cheque, list, scope, QStringLiteral("C1"))
                                         : PaperLists::quick(PaperType::Cheque, category, scope, {}, currency, order);
    Dataset ds(f.db, f.tr);
    s.openIn(ds);
    ds.fetchAll();
    QStringList numbers;
    for (bool more = ds.first(); more; more = ds.next()) numbers << ds.value(QStringLiteral("CEKNO")).toString();
    QCOMPARE(numbers.join(QLatin1Char(',')), cheques);

    // The selected papers, by their due date, in the company only.
    QList<qint64> keys;
    for (bool more = ds.first(); more; more = ds.next()) keys << ds.value(QStringLiteral("KAYITNO")).toLongLong();
    Dataset chosen(f.db, f.tr);
    PaperLists::selected(PaperType::Cheque, keys << portKey, scope).openIn(chosen);
    chosen.fetchAll();
    QCOMPARE(chosen.rowCount(), keys.size() - 1);
}

void TestPortfolio::planSeriesLockAllAndReminders()
{
    Portfolio f;
    cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
    cashbank::PlanRow row;
    row.carikod = QStringLiteral("C1");
    row.cariunvan = QStringLiteral("Müşteri A");
    row.evrakturu = cashbank::plan::kCash;
    row.islemturu = QStringLiteral("Gelir");
    row.alacak = 500.0;
    row.vadetarihi = day(2026, 1, 31);
    row.onaydurumu = QStringLiteral("E");
    row.sonuc = cashbank::plan::kDone;
    row.kilitdurumu.clear();
    const qint64 key = plans.insert(row);

    // Three more from 31 January: the day shortened in February stays short; the full amount each, none settled.
    QCOMPARE(plans.series(key, 3).size(), 3);
    QCOMPARE(f.rows(QStringLiteral("select evraksirano, vadetarihi, alacak, sonuc from odemeplani where kayitno <> :k "
                                   "order by kayitno"),
                    key),
             (QStringList{QStringLiteral("4-2|2026-02-28|500.00|TAMAMLANDI"),
                          QStringLiteral("4-3|2026-03-28|500.00|TAMAMLANDI"),
                          QStringLiteral("4-4|2026-04-28|500.00|TAMAMLANDI")}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("0")});
    // A long series keeps its whole sequence text; nothing for no count or a row the company does not hold.
    const QList<qint64> long_ = plans.series(key, 11);
    QCOMPARE(f.rows(QStringLiteral("select evraksirano from odemeplani where kayitno = :k"), long_[8]),
             QStringList{QStringLiteral("12-10")});
    QVERIFY(plans.series(key, 0).isEmpty());
    QVERIFY(plans.series(999999, 2).isEmpty());

    // Lock-all: rows without a lock value too, in this company only.
    test::insertRow(f.db, QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"), {},
                    {{"SIRKETKODU", "02"}, {"CARIKOD", "C1"}}, 888888);
    QCOMPARE(plans.lockAll(), 15);
    QCOMPARE(f.rows(QStringLiteral("select distinct sirketkodu, kilitdurumu from odemeplani order by 1")),
             (QStringList{QStringLiteral("01|E"), QStringLiteral("02|<null>")}));

    // Reminders to the account card's address and number, quoting the instalment's own side.
    Query::exec(f.db, f.tr,
                QStringLiteral("update firmalar set e_mail = 'a@example.com', cep_tel = '5321234567' where carikod = "
                               "'C1'"));
    cashbank::PlanMessages messages(f.db, f.tr, kCompany);
    const shell::EmailWindowRequest mail = messages.mail(row, QStringLiteral("Norelsa Ltd"), QStringLiteral("Kadıköy"));
    QCOMPARE(mail.Edit5, QStringLiteral("a@example.com"));
    QCOMPARE(mail.Edit6, QStringLiteral(" Ödeme Hatirlatma"));
    QCOMPARE(mail.Memo2.split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Sayın Müşteri A"), QStringLiteral(" "),
                          QStringLiteral("31.01.2026 Tarihli ve 500,00 TL Tutarında "),
                          QStringLiteral(" ödemeniz var. Lütfen vade tarihini gecirmeden ödeme yapınız. Teşekkür "
                                         "ederiz."),
                          QStringLiteral(" "), QStringLiteral("Norelsa Ltd"), QStringLiteral("Kadıköy")}));
    cashbank::PlanRow outgoing = row;
    outgoing.alacak = 0.0;
    outgoing.borc = 1250.0;
    const shell::SmsWindowRequest sms = messages.sms(outgoing, cashbank::PlanNotice::Unpaid);
    QCOMPARE(sms.edt_cepnolari, QStringLiteral("5321234567"));
    QCOMPARE(sms.Memo3.split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Sayin Müşteri A"),
                          QStringLiteral("31.01.2026 Vade tarihli 1.250,00 TL Tutarinda ki"),
                          QStringLiteral("borcunuzun vadesi gecmis.En kisa surede odeme yaparsaniz seviniriz.")}));
    QCOMPARE(messages.sms(row, cashbank::PlanNotice::Reminder).Memo3.section(QLatin1Char('\n'), 1),
             QStringLiteral("31.01.2026 Vade tarihli 500,00 TL Tutarinda \nborcunuzun bulunmakta.Bilginize. "));
}

void TestPortfolio::deletion_appendsItsAuditLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("line");
    QTest::newRow("cheque") << QStringLiteral("cheque")
                            << QStringList{"ÇEK SİLME", "Müşteri A",    "100",   "31.05.2026",
                                           "1000,00",   "Ahmet Yılmaz", "ZİRAAT"};
    QTest::newRow("note") << QStringLiteral("note")
                          << QStringList{"SENET SİLME", "Müşteri A", "30.04.2026", "14.03.2026", "1000,00", "AYNI", ""};
    QTest::newRow("payment plan")
        << QStringLiteral("plan")
        << QStringList{"ODEMEPLANI SİLME", "Tedarikçi B", "01.04.2026", "<key>",   "01.03.2026", "B", "Çıkış",
                       "1000,00",          "0,00",        "TL",         "Taksit 1"};
}

// Deleting a cheque, a note or an instalment appends its line to the program
// folder's log.txt when that file exists; without it nothing is written.
void TestPortfolio::deletion_appendsItsAuditLine()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, line);
    Portfolio f;
    QTemporaryDir folder;
    f.ctx.programFolder = folder.path();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("log.txt"));
    const auto removeOne = [&] {
        if (kind == QLatin1String("plan")) {
            cashbank::PaymentPlans plans(f.db, f.tr, f.ctx);
            cashbank::PlanRow row = bankInstalment();
            const qint64 key = plans.save(row);
            plans.remove(key);
            return key;
        }
        const PaperType type = kind == QLatin1String("cheque") ? PaperType::Cheque : PaperType::Note;
        Paper p = type == PaperType::Cheque ? customerCheque() : customerNote();
        const qint64 key = f.rules(type).save(p, false).kayitno;
        f.rules(type).remove(key);
        return key;
    };
    removeOne();
    QVERIFY(!QFile::exists(path));

    QFile created(path);
    QVERIFY(created.open(QIODevice::WriteOnly));
    created.close();
    const qint64 key = removeOne();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = cp1254::decode(file.readAll());
    QVERIFY2(text.endsWith(QStringLiteral("\r\n")) && text.count(QStringLiteral("\r\n")) == 1, qPrintable(text));
    QStringList parts = text.chopped(2).split(QStringLiteral("----"));
    QCOMPARE(parts.value(1), QStringLiteral("ali"));
    QCOMPARE(parts.value(4), kCompany);
    parts.remove(1, 4);
    line.replaceInStrings(QStringLiteral("<key>"), QString::number(key));
    QCOMPARE(parts, line);
}

void TestPortfolio::smsTexts_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<PaperNotice>("notice");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    const QString due = QStringLiteral("31.05.2026 Vade tarihli 1.234,50 TL");
    QTest::newRow("cheque reminder") << true << PaperNotice::Reminder << "Ön Hatırlatma" << due + " Tutarinda"
                                     << "cekiniz var.Bilginize. ";
    QTest::newRow("cheque unpaid") << true << PaperNotice::Unpaid << "Ödenmemiş Çek" << due + " Tutarinda ki"
                                   << "cekinizin vadesi gecmis.Bilginize. ";
    QTest::newRow("cheque thanks") << true << PaperNotice::Thanks << "Ödeme Teşekkür" << due + " Tutarinda ki"
                                   << "cekiniz tahsil edilmistir.Tesekkurler.";
    QTest::newRow("cheque legal") << true << PaperNotice::Legal << "İcra Uyarı Sms" << due + " Tutarinda ki"
                                  << "cekinizi odemediginizden yazdirilip icra takibine baslanacaktir.Bilginize. ";
    QTest::newRow("note reminder") << false << PaperNotice::Reminder << "Ön Hatırlatma" << due + " Tutarinda"
                                   << "senet odemenizin oldugunu hatirlatir iyi gunler dileriz.";
    QTest::newRow("note unpaid") << false << PaperNotice::Unpaid << "Ödenmemiş Senet" << due + " Tutarinda ki"
                                 << "senedinizin vadesi gecmis.Lutfen en kisa surede odeme yapiniz. ";
    QTest::newRow("note thanks") << false << PaperNotice::Thanks << "Ödeme Teşekkür" << due + " Tutarinda ki"
                                 << "senediniz tahsil edilmistir.Odeme icin tesekkurler ederiz.";
    QTest::newRow("note legal")
        << false << PaperNotice::Legal << "İcra Uyarı Sms" << due + " Tutarinda ki"
        << "senedinizi uyarilara ragmen odemediginizden hakkinizda icra takibine baslanacaktir.Bilginize. ";
}

void TestPortfolio::smsTexts()
{
    QFETCH(bool, cheque);
    QFETCH(PaperNotice, notice);
    QFETCH(QString, caption);
    QFETCH(QString, second);
    QFETCH(QString, third);
    Paper p = cheque ? customerCheque(QStringLiteral("100"), 1234.5) : customerNote(1234.5);
    p.tarihi = day(2026, 5, 31);
    p.ceptel = QStringLiteral(" 05321234567 ");
    const PaperType type = cheque ? PaperType::Cheque : PaperType::Note;
    QCOMPARE(PaperMessages::caption(type, notice, true), caption);
    const messaging::SmsHandOver sms = PaperMessages::sms(p, notice);
    QCOMPARE(sms.numbers(), QStringList{QStringLiteral("05321234567")});
    QCOMPARE(sms.Memo3.split(QLatin1Char('\n')), (QStringList{QStringLiteral("Sayin Müşteri A"), second, third}));
    // Without a number of its own the user types one in the SMS window.
    p.ceptel.clear();
    QCOMPARE(PaperMessages::sms(p, notice).check(), messaging::SmsHandOver::kNoNumber);
}

void TestPortfolio::noteReminderMails_data()
{
    QTest::addColumn<PaperNotice>("notice");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("closing");
    QTest::newRow("reminder") << PaperNotice::Reminder << "Ön Hatırlatma"
                              << "Senet Ödemeniz Var"
                              << "30.04.2026 Vadeli ve 1.000,00 TL Tutarında "
                              << " ödenmemiş senediniz var. Lütfen vade tarihini gecirmeden ödeme yapınız. Teşekkür "
                                 "ederiz.";
    // "Vadelive" is written without a blank in this mail.
    QTest::newRow("unpaid") << PaperNotice::Unpaid << "Ödenmemiş Senet"
                            << "Senet Uyarı"
                            << "30.04.2026 Vadelive 1.000,00 TL Tutarında ki "
                            << "senediniz ödenmemiş görünüyor. Yasal islem yapmadan önce en kısa sürede ödeme "
                               "yapınız. Teşekkür ederiz.";
    QTest::newRow("thanks") << PaperNotice::Thanks << "Ödeme Teşekkür"
                            << "Ödeme Bilgisi"
                            << "30.04.2026 Vadeli ve 1.000,00 TL Tutarında ki"
                            << " senedinizi ödediğiniz için teşekkür ederiz.";
    QTest::newRow("legal") << PaperNotice::Legal << "İcra Uyarı Email"
                           << "Senet Icra Uyari"
                           << "30.04.2026 Vadeli ve 1.000,00 TL Tutarında ki "
                           << " senediniz ödenmemiş görünüyor. Senediniz Avukata verilip icra işelemi yapılacaktır. "
                              "Bilginize.";
}

void TestPortfolio::noteReminderMails()
{
    QFETCH(PaperNotice, notice);
    QFETCH(QString, caption);
    QFETCH(QString, subject);
    QFETCH(QString, line);
    QFETCH(QString, closing);
    Portfolio f;
    Query::exec(f.db, f.tr, QStringLiteral("update firmalar set e_mail = 'a@example.com' where carikod = 'C1'"));
    QCOMPARE(PaperMessages::caption(PaperType::Note, notice, false), caption);
    const messaging::EmailHandOver mail =
        PaperMessages(f.db, f.tr, kCompany)
            .noteMail(customerNote(), notice, {QStringLiteral("Norelsa Ltd"), QStringLiteral("Kadıköy İstanbul")});
    QCOMPARE(mail.recipients(), QStringList{QStringLiteral("a@example.com")});
    QCOMPARE(mail.Edit6, subject);
    QCOMPARE(mail.Memo2.split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Sayın Müşteri A"), QStringLiteral(" "), line, closing, QStringLiteral(" "),
                          QStringLiteral("Norelsa Ltd"), QStringLiteral("Kadıköy İstanbul")}));
}

void TestPortfolio::chequeMailGoesToTheAccountOfTheCurrentCompany()
{
    Portfolio f;
    // The same account code in another company has its own address.
    test::addAccount(f.db, {QStringLiteral("C1"),
                            QStringLiteral("Başka Şirket Müşterisi"),
                            QStringLiteral("02"),
                            {{QStringLiteral("e_mail"), QStringLiteral("other@example.com")}}});
    Paper p = customerCheque(QStringLiteral("4711"), 2500.0);
    p.aciklama = QStringLiteral("Mart");
    p.cikisturu = words::kCiro;
    p.cikistarihi = day(2026, 3, 20);
    p.cikiscariunvan = QStringLiteral("Tedarikçi B");
    PaperMessages messages(f.db, f.tr, kCompany);
    messaging::EmailHandOver mail = messages.chequeMail(p, {QStringLiteral("Norelsa Ltd"), {}});
    QCOMPARE(mail.recipients(), QStringList{});
    QCOMPARE(mail.Edit6, QStringLiteral("Cek Bilgisi"));
    const QStringList body = mail.Memo2.split(QLatin1Char('\n'));
    QCOMPARE(body.first(), QStringLiteral("Sayın Müşteri A"));
    for (const QString& expected :
         {QStringLiteral("Vade Tarihi         : 31.05.2026"), QStringLiteral("Cek No              : 4711"),
          QStringLiteral("Tutari              : 2.500,00"), QStringLiteral("Aciklama            : Mart"),
          QStringLiteral("Cikis Tarihi        : 20.03.2026"), QStringLiteral("Cikis Yeri          : Tedarikçi B")})
        QVERIFY2(body.contains(expected), qPrintable(expected));
    QCOMPARE(body.mid(body.size() - 5), (QStringList{QStringLiteral("Bilgilerinize Sunariz.  "), QStringLiteral(" "),
                                                     QStringLiteral(" "), QStringLiteral("Norelsa Ltd"), QString()}));

    Query::exec(f.db, f.tr,
                QStringLiteral("update firmalar set e_mail = 'c1@example.com' where carikod = 'C1' and sirketkodu = "
                               "'01'"));
    QCOMPARE(messages.chequeMail(p, {}).recipients(), QStringList{QStringLiteral("c1@example.com")});
    QCOMPARE(PaperMessages::thanksText(p),
             QStringLiteral("Sayın Müşteri A 14.03.2026 tarihinde 2.500,00 tutarında cek ödemesi yaptığınız için "
                            "teşekkür ederiz."));
}

}  // namespace tst_portfolio

NORELSA_TEST_GUILESS_MAIN(tst_portfolio, TestPortfolio)

#include "tst_portfolio.moc"
