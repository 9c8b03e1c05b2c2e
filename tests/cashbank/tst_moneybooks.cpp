// The writers of the cash book (KASA) and the bank book (BANKA): the rows a
// document writes with its link, the checks before anything is written,
// post-then-cancel leaving every row and balance as it was, and failures
// halfway through a save rolled back with the caller's unit of work.

#include "bankbook.h"
#include "cashbook.h"
#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "query.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace tst_moneybooks {

using namespace nor;
using namespace nor::cashbank;
using nor::test::TestDatabase;

namespace {

// The company that link() fills in by default. Cases that need a foreign company pass "02"
// instead, to show that rows with the same kind and key stay apart.
const QString kCompany = QStringLiteral("01");
// One fixed day at midnight, so the expected texts can hold 2026-03-14 as a constant and do not
// depend on the day the tests run.
const QDateTime kDay(QDate(2026, 3, 14), QTime(0, 0));

// Picks the book a data row works on, so one test body can run against both. It travels through
// QtTest columns, which is why it is declared as a metatype further down.
enum class Kind { Cash, Bank };

// Builds a cash row the writer accepts, from which each test changes only what it is about. The
// amount goes into tutar and into the column of its direction, and the other direction gets 0.0:
// 100 as expense gives tutar 100, gelir 0, gider 100. A NaN amount therefore lands in two fields
// at once.
CashBookRow cashRow(const QString& box, double amount, bool income, const QString& currency = QStringLiteral("TL"))
{
    CashBookRow r;
    r.kasaadi = box;
    r.evrakno = QStringLiteral("F-1");
    r.carikod = QStringLiteral("C1");
    r.cariunvan = QStringLiteral("Müşteri A.Ş.");
    r.islemcinsi = QStringLiteral("Nakit");
    r.islemtarihi = kDay;
    r.tutar = amount;
    r.parabirimi = currency;
    // The kind text and the filled column must agree, because the writer refuses a Gelir row with
    // an expense amount and a Gider row with an income amount.
    r.islemturu = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
    r.gelir = income ? amount : 0.0;
    r.gider = income ? 0.0 : amount;
    r.kilit = QStringLiteral("H");
    r.kullanici = QStringLiteral("ali");
    r.degistirmetarihi = kDay;
    return r;
}

// The bank counterpart of cashRow: inflow fills giris and outflow fills cikis, with 0.0 on the
// other side. evrakturu and kilit are left unset here; the tests that check those columns set them
// themselves.
BankBookRow bankRow(const QString& bank, double amount, bool inflow, const QString& currency = QStringLiteral("TL"))
{
    BankBookRow r;
    r.bankakodu = bank;
    r.bankaadi = QStringLiteral("Banka ") + bank;
    r.evrakno = QStringLiteral("F-1");
    r.carikod = QStringLiteral("C1");
    r.cariunvan = QStringLiteral("Müşteri A.Ş.");
    r.islemturu = inflow ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
    r.islemcinsi = QStringLiteral("Nakit");
    r.islemtarihi = kDay;
    r.vadetarihi = kDay;
    r.tutar = amount;
    r.giris = inflow ? amount : 0.0;
    r.cikis = inflow ? 0.0 : amount;
    r.parabirimi = currency;
    r.kullanici = QStringLiteral("ali");
    r.degistirmetarihi = kDay;
    return r;
}

/// Both books on one fresh database, with the table and balance checks of each.
struct Books {
    // Declaration order matters here: the members below refer to the database and its transaction,
    // so the database must be built first, and is destroyed last. Both books share one
    // transaction, so what one of them writes shows up in rows() and balances() at once.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    CashBook cash{db, tr};
    BankBook bank{db, tr};

    // Static, so that a caller holding a different connection can still ask for the table name.
    static QString table(Kind k) { return k == Kind::Cash ? QStringLiteral("kasa") : QStringLiteral("banka"); }

    /// The whole table, every column of every row, in key order.
    QStringList rows(Kind k)
    {
        return test::rowTexts(db, tr, QStringLiteral("select * from %1 order by kayitno").arg(table(k)));
    }

    /// Each box's or bank's balance in kuruş, summed here row by row: income
    /// less expense in the cash book, inflow less outflow in the bank book.
    QStringList balances(Kind k)
    {
        // The sums are taken from the rows themselves and not from any stored balance, so they
        // give an independent figure to compare with. Keys join the account and the currency, as
        // in "KASA 0/TL", which keeps different currencies of one box apart.
        Query q(db, tr);
        q.prepare(
            k == Kind::Cash
                ? QStringLiteral("select kasaadi, parabirimi, gelir, gider from kasa order by kasaadi, kayitno")
                : QStringLiteral("select bankakodu, parabirimi, giris, cikis from banka order by bankakodu, kayitno"));
        q.execute();
        // A missing key starts at 0. Adding up whole kuruş keeps the totals exact, so equal books
        // give equal texts without any rounding tolerance, and the map's sorted keys give the list
        // a fixed order.
        QMap<QString, qint64> sums;
        while (q.next())
            sums[q.value(0).toString() + QLatin1Char('/') + q.value(1).toString()] +=
                toKurus(q.value(2).toDouble()) - toKurus(q.value(3).toDouble());
        QStringList out;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            out << it.key() + QLatin1Char('=') + QString::number(*it);
        return out;
    }

    /// Writes the document's rows (`count` of them, amount 100 each, every second one the other direction).
    QList<qint64> post(Kind k, const BookLink& link, int count, double amount = 100)
    {
        // The index picks both the account and the direction, so KASA 0 gets only income and KASA
        // 1 only expense. Three rows of 100 give KASA 0 two incomes and KASA 1 one expense, that
        // is +200 and -100. An earlier set of rows under the same link is replaced, not added to.
        if (k == Kind::Cash) {
            QList<CashBookRow> rows;
            for (int i = 0; i < count; ++i) rows << cashRow(QStringLiteral("KASA %1").arg(i % 2), amount, i % 2 == 0);
            return cash.replaceDocument(link, rows);
        }
        QList<BankBookRow> rows;
        for (int i = 0; i < count; ++i) rows << bankRow(QStringLiteral("B%1").arg(i % 2), amount, i % 2 == 0);
        return bank.replaceDocument(link, rows);
    }

    // Gives back the number of rows removed, which is 0 when the document has none.
    qint64 remove(Kind k, const BookLink& link)
    {
        return k == Kind::Cash ? cash.removeDocument(link) : bank.removeDocument(link);
    }

    /// A test trigger that makes the n-th insert from now on into the table fail, the way a
    /// full disk or a broken row would in the middle of a save.
    void failOnInsert(Kind k, int n)
    {
        // The names are fixed, so this can run once per database; a second call would fail on the
        // CREATE. Each test builds its own Books, which keeps that from happening.
        db.executeImmediate(tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
        db.executeImmediate(tr, QStringLiteral("CREATE GENERATOR NOR_TEST_SAYAC"));
        // The trigger body refers to the exception and the generator, so both are committed before
        // the trigger is created.
        tr.commitWrites();
        // Each insert draws the next number from the generator, and the one that draws n fails.
        // With n = 2 the first insert draws 1 and passes, the second draws 2 and raises. Rows
        // written before the trigger existed are not counted. Generator values are not rolled
        // back, so the count does not start over after a failure.
        db.executeImmediate(tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR %1 BEFORE INSERT AS BEGIN "
                                               "IF (gen_id(NOR_TEST_SAYAC, 1) = %2) THEN EXCEPTION NOR_TEST_HATA; END")
                                    .arg(table(k))
                                    .arg(n));
        tr.commitWrites();
    }
};

// Shortens the common case of a complete link. It cannot express a missing key, so the tests that
// need one build the BookLink directly.
BookLink link(const QString& kind, qint64 key, const QString& company = kCompany)
{
    return BookLink{company, kind, key};
}

// Runs the work and gives the problems of a refusal, or an empty list when nothing was refused.
// Comparing the result with a non-empty list therefore also catches a writer that accepts a bad
// row. Other exceptions pass through and fail the test.
QStringList refusal(const std::function<void()>& work)
{
    try {
        work();
    } catch (const BookPostingError& e) {
        return e.problems();
    }
    return {};
}

}  // namespace

}  // namespace tst_moneybooks

// The macro has to stand at global scope, so the namespace is closed before it and opened again
// after. Without it Kind could not be used with addColumn and QFETCH.
Q_DECLARE_METATYPE(tst_moneybooks::Kind)

namespace tst_moneybooks {

// QtTest runs the private slots and pairs each one with the slot of the same name ending in _data,
// so the two must be renamed together. The slots are found through moc, and because the class is
// defined in a .cpp file the generated .moc is included at the end. The tests share no state,
// since each builds its own Books.
class TestMoneyBooks : public QObject {
    Q_OBJECT
private slots:
    void cashRow_isWrittenWithItsLinkAndReadBack();
    void bankRow_isWrittenWithItsLinkAndReadBack();
    void textsAreStoredAsEveryWriterStoresThem();
    void problems_data();
    void problems();
    void postThenCancel_restoresEveryRowAndBalance_data();
    void postThenCancel_restoresEveryRowAndBalance();
    void refusedRow_leavesNothingWritten_data();
    void refusedRow_leavesNothingWritten();
    void failureHalfway_rollsBackWithTheCallersUnitOfWork_data();
    void failureHalfway_rollsBackWithTheCallersUnitOfWork();
    void rowWithItsOwnKey_isLinkedToItself();
    void bankCard_followsTheRowsOfEveryDocument();
};

// Fills every optional column with a distinct or recognisable value, so that two columns swapped
// in the insert would mostly show. The figures agree with each other: 100 USD at 30 is 3000 TL,
// and 3000 / 32 is 93.75 EURO.
void TestMoneyBooks::cashRow_isWrittenWithItsLinkAndReadBack()
{
    Books b;
    CashBookRow r = cashRow(QStringLiteral("MERKEZ"), 100, true, QStringLiteral("USD"));
    r.kasakodu = QStringLiteral("K01");
    r.muhasebekodu = QStringLiteral("100.01");
    r.aciklama = QStringLiteral("Tahsilat");
    r.ozelkod1 = QStringLiteral("ÖZEL");
    r.satistemsilcisi = QStringLiteral("AYŞE");
    r.tahsilatiyapan = QStringLiteral("MEHMET");
    r.karsihesap = QStringLiteral("E");
    r.doviztutari = 3000;
    r.parabirimi2 = QStringLiteral("TL");
    r.dovizkuru = 30;
    r.usdkuru = 30;
    r.eurokuru = 32;
    r.tltutari = 3000;
    r.dolartutari = 100;
    r.eurotutari = 93.75;
    const QList<qint64> keys = b.cash.replaceDocument(link(QStringLiteral("FTR"), 7), {r});
    QCOMPARE(keys.size(), 1);

    // Reads the table with plain SQL, so that a mistake made alike by the writer and by
    // documentRows cannot hide. The link's kind is found in evrakturu and its key in evrakkayitno,
    // shown as 7.00. The last column, bakiye, stays NULL because the row writer does not fill it.
    QCOMPARE(
        test::rowTexts(b.db, b.tr,
                       QStringLiteral("select kayitno, sirketkodu, evrakkayitno, evrakturu, kasaadi, kasakodu, "
                                      "evrakno, carikod, cariunvan, islemcinsi, islemtarihi, muhasebekodu, tutar, "
                                      "parabirimi, islemturu, gelir, gider, aciklama, ozelkod1, kilit, kullanici, "
                                      "satistemsilcisi, degistirmetarihi, tahsilatiyapan, karsihesap, doviztutari, "
                                      "parabirimi2, dovizkuru, usdkuru, eurokuru, tltutari, dolartutari, "
                                      "eurotutari, bakiye from kasa"),
                       {}, test::CellText::Days),
        QStringList{QStringLiteral("%1|01|7.00|FTR|MERKEZ|K01|F-1|C1|Müşteri A.Ş.|Nakit|2026-03-14|100.01|"
                                   "100.00|USD|Gelir|100.00|0.00|Tahsilat|ÖZEL|H|ali|AYŞE|2026-03-14|MEHMET|E|"
                                   "3000.00|TL|30.00|30.00|32.00|3000.00|100.00|93.75|<null>")
                        .arg(keys.first())});

    // The same row through the book's own reader. The last check asks for the same kind and key in
    // company 02 and must find nothing, which shows that the company is part of the search.
    const QList<CashBookEntry> read = b.cash.documentRows(link(QStringLiteral("FTR"), 7));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().kayitno, keys.first());
    const CashBookRow& back = read.first().row;
    QCOMPARE(back.kasaadi, r.kasaadi);
    QCOMPARE(back.tahsilatiyapan, r.tahsilatiyapan);
    QCOMPARE(back.gelir, r.gelir);
    QCOMPARE(back.eurotutari, r.eurotutari);
    QCOMPARE(back.islemtarihi, r.islemtarihi);
    QVERIFY(b.cash.documentRows(link(QStringLiteral("FTR"), 7, QStringLiteral("02"))).isEmpty());
}

// The outflow side of the bank book, with 500 EURO at 32 making 16000 TL, and 16000 / 30 rounded
// to 533.33 USD.
void TestMoneyBooks::bankRow_isWrittenWithItsLinkAndReadBack()
{
    Books b;
    BankBookRow r = bankRow(QStringLiteral("B1"), 500, false, QStringLiteral("EURO"));
    // In the bank table evrakturu is a field of the row, and the link's kind goes into evrakcinsi.
    // In the cash table the link's kind is what fills evrakturu. HAVALE and BANKA differ here so
    // that a mix-up of the two columns would show.
    r.evrakturu = QStringLiteral("HAVALE");
    r.aciklama = QStringLiteral("Ödeme");
    r.ozelkod1 = QStringLiteral("PARA BOZMA");
    r.muhasebekodu = QStringLiteral("102.01");
    r.kilit = QStringLiteral("H");
    r.satistemsilcisi = QStringLiteral("AYŞE");
    r.karsihesap = QStringLiteral("H");
    r.doviztutari = 16000;
    r.parabirimi2 = QStringLiteral("TL");
    r.dovizkuru = 32;
    r.usdkuru = 30;
    r.eurokuru = 32;
    r.tltutari = 16000;
    r.dolartutari = 533.33;
    r.eurotutari = 500;
    const QList<qint64> keys = b.bank.replaceDocument(link(QStringLiteral("BANKA"), 3), {r});

    QCOMPARE(
        test::rowTexts(b.db, b.tr,
                       QStringLiteral("select kayitno, sirketkodu, evrakkayitno, evrakcinsi, bankakodu, bankaadi, "
                                      "evrakno, evrakturu, carikod, cariunvan, islemturu, islemcinsi, islemtarihi, "
                                      "vadetarihi, tutar, giris, cikis, parabirimi, aciklama, ozelkod1, "
                                      "muhasebekodu, kilit, kullanici, satistemsilcisi, degistirmetarihi, "
                                      "karsihesap, doviztutari, parabirimi2, dovizkuru, usdkuru, eurokuru, "
                                      "tltutari, dolartutari, eurotutari, bakiye from banka"),
                       {}, test::CellText::Days),
        QStringList{QStringLiteral("%1|01|3.00|BANKA|B1|Banka B1|F-1|HAVALE|C1|Müşteri A.Ş.|Çıkış|Nakit|"
                                   "2026-03-14|2026-03-14|500.00|0.00|500.00|EURO|Ödeme|PARA BOZMA|102.01|H|ali|"
                                   "AYŞE|2026-03-14|H|16000.00|TL|32.00|30.00|32.00|16000.00|533.33|500.00|<null>")
                        .arg(keys.first())});
    const QList<BankBookEntry> read = b.bank.documentRows(link(QStringLiteral("BANKA"), 3));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().row.cikis, 500.0);
    // The expected value is wrapped in an optional, so an amount read back as absent fails the
    // comparison instead of passing as a number.
    QCOMPARE(read.first().row.dolartutari, std::optional<double>(533.33));
}

void TestMoneyBooks::textsAreStoredAsEveryWriterStoresThem()
{
    // Descriptive texts are kept as far as their column holds them; an
    // apostrophe is stored as a back-quote, blanks around a text go, an empty
    // text and an absent amount are NULL.
    Books b;
    // An expense row, so gelir starts as 0.0. It is reset below because an absent amount must be
    // stored as NULL, while a zero is stored as 0.00.
    CashBookRow r = cashRow(QStringLiteral("  ANA KASA  "), 10, false);
    // 70 characters are cut to the 60 that the column holds. This applies to descriptive texts; an
    // account code or currency that is too long is refused instead, as problems() checks.
    r.cariunvan = QString(70, QLatin1Char('U'));
    r.aciklama = QStringLiteral("Ali'nin ödemesi");
    r.evrakno = QString();
    r.gelir.reset();
    b.cash.insertRow(link(QStringLiteral("FTR"), 1), r);
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select kasaadi, char_length(cariunvan), aciklama, evrakno, gelir "
                                           "from kasa")),
             QStringList{"ANA KASA|60|Ali`nin ödemesi|<null>|<null>"});
}

// Each data row names a change to an otherwise valid row and the messages it must cause. The
// change is a small text of field=value parts joined by semicolons, taken apart in problems(). The
// seven cases in the loop run for both books, and the six after it belong to one book each.
void TestMoneyBooks::problems_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");
    for (const auto& [kind, name] : {std::pair{Kind::Cash, "cash"}, std::pair{Kind::Bank, "bank"}}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + ": no company")) << kind << "company=" << QStringList{"Şirket Kodu Boş Olamaz"};
        QTest::newRow(qPrintable(n + ": account code too long"))
            << kind << "carikod=C1234567890" << QStringList{"Cari Kodu En Fazla 10 Karakter Olabilir"};
        QTest::newRow(qPrintable(n + ": currency too long"))
            << kind << "parabirimi=DOLAR1" << QStringList{"Döviz Türü En Fazla 5 Karakter Olabilir"};
        QTest::newRow(qPrintable(n + ": no date")) << kind << "date=" << QStringList{"Tarih Boş Olamaz"};
        QTest::newRow(qPrintable(n + ": amount not a number")) << kind << "tutar=nan" << QStringList{"Tutar Geçersiz"};
        QTest::newRow(qPrintable(n + ": infinite equivalent"))
            << kind << "dolartutari=inf" << QStringList{"Tutar Geçersiz"};
        // Both problems must come back together, so a user sees everything to correct in one go.
        // The list is compared in order: the date message comes before the amount message.
        QTest::newRow(qPrintable(n + ": two problems at once"))
            << kind << "date=;tutar=nan" << QStringList{"Tarih Boş Olamaz", "Tutar Geçersiz"};
    }
    // A kind against its side: the balances by kind and by column would part.
    QTest::newRow("cash: income with an expense amount")
        << Kind::Cash << "other=10" << QStringList{"İşlem Türü Gelir Olan Kayda Gider Tutarı Yazılamaz"};
    QTest::newRow("cash: expense kind on an income row")
        << Kind::Cash << "turu=out" << QStringList{"İşlem Türü Gider Olan Kayda Gelir Tutarı Yazılamaz"};
    QTest::newRow("bank: inflow with an outflow amount")
        << Kind::Bank << "other=10" << QStringList{"İşlem Türü Giriş Olan Kayda Çıkış Tutarı Yazılamaz"};
    QTest::newRow("bank: outflow kind on an inflow row")
        << Kind::Bank << "turu=out" << QStringList{"İşlem Türü Çıkış Olan Kayda Giriş Tutarı Yazılamaz"};
    // The length limit of the link's kind differs between the books: 11 characters are one too
    // many for the cash book, and 6 are one too many for the bank book.
    QTest::newRow("cash: kind too long") << Kind::Cash << "kind=ABCDEFGHIJK"
                                         << QStringList{"Evrak Cinsi En Fazla 10 Karakter Olabilir"};
    QTest::newRow("bank: kind too long") << Kind::Bank << "kind=BANKAS"
                                         << QStringList{"Evrak Cinsi En Fazla 5 Karakter Olabilir"};
}

void TestMoneyBooks::problems()
{
    QFETCH(Kind, kind);
    QFETCH(QString, change);
    QFETCH(QStringList, expected);

    // The base link and rows are valid, so the messages found come from the change alone. Both
    // rows take the same change, and the kind decides later which of them is used.
    BookLink l = link(QStringLiteral("FTR"), 1);
    CashBookRow c = cashRow(QStringLiteral("KASA"), 10, true);
    BankBookRow k = bankRow(QStringLiteral("B1"), 10, true);
    // A field name that matches none of the branches leaves the rows valid. The comparison below
    // then fails, so a misspelt change cannot pass unnoticed.
    for (const QString& part : change.split(QLatin1Char(';'))) {
        const QString field = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        // Used only by the two amount fields below, whose data rows say either nan or inf.
        const double number = value == QLatin1String("nan") ? qQNaN() : qInf();
        if (field == QLatin1String("company")) l.company = value;
        if (field == QLatin1String("kind")) l.kind = value;
        if (field == QLatin1String("carikod")) c.carikod = k.carikod = value;
        if (field == QLatin1String("parabirimi")) c.parabirimi = k.parabirimi = value;
        if (field == QLatin1String("date")) c.islemtarihi = k.islemtarihi = QDateTime();
        if (field == QLatin1String("tutar")) c.tutar = k.tutar = number;
        if (field == QLatin1String("dolartutari")) c.dolartutari = k.dolartutari = number;
        if (field == QLatin1String("other")) c.gider = k.cikis = value.toDouble();
        // Only the kind text changes and the amount stays on the income or inflow side, so the row
        // contradicts itself: Gider with gelir 10, or Çıkış with giris 10.
        if (field == QLatin1String("turu")) {
            c.islemturu = QStringLiteral("Gider");
            k.islemturu = QStringLiteral("Çıkış");
        }
    }
    // The check needs no database and can be called before one exists. With a single row the
    // messages carry no row number; in a longer list they do, as in "Satır 3: ...".
    const QStringList found = kind == Kind::Cash ? CashBook::problems(l, {c}) : BankBook::problems(l, {k});
    QCOMPARE(found, expected);

    // The writers refuse the same rows and write nothing.
    Books b;
    const QStringList refused = refusal([&] {
        if (kind == Kind::Cash)
            b.cash.replaceDocument(l, {c});
        else
            b.bank.replaceDocument(l, {k});
    });
    QCOMPARE(refused, expected);
    QVERIFY(b.rows(kind).isEmpty());
}

// Also called by refusedRow_leavesNothingWritten_data, so a row added here runs in both tests.
void TestMoneyBooks::postThenCancel_restoresEveryRowAndBalance_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("cash book") << Kind::Cash;
    QTest::newRow("bank book") << Kind::Bank;
}

void TestMoneyBooks::postThenCancel_restoresEveryRowAndBalance()
{
    QFETCH(Kind, kind);
    Books b;
    // Rows of other documents: the same key in another company and of another
    // kind, and another key of the same kind.
    b.post(kind, link(QStringLiteral("FTR"), 5, QStringLiteral("02")), 2, 70);
    b.post(kind, link(QStringLiteral("CEK"), 5), 2, 40);
    b.post(kind, link(QStringLiteral("FTR"), 6), 3, 25);
    // Seven rows of neighbouring documents, each sharing two of the three link parts with the
    // document under test. A delete that left out the company, the kind or the key would take some
    // of them and break the comparison at the end.
    const QStringList rowsBefore = b.rows(kind);
    const QStringList balancesBefore = b.balances(kind);

    const BookLink document = link(QStringLiteral("FTR"), 5);
    const QList<qint64> first = b.post(kind, document, 3);
    QCOMPARE(first.size(), 3);
    QCOMPARE(b.rows(kind).size(), rowsBefore.size() + 3);
    // Guards against a comparison that could not fail. In the cash book KASA 0 goes from 160 to
    // 360 and KASA 1 from -135 to -235, so the balances must differ while the document is posted.
    QVERIFY(b.balances(kind) != balancesBefore);

    // Saved again with other rows: the old ones go, never two sets.
    const QList<qint64> second = b.post(kind, document, 2, 60);
    QCOMPARE(b.rows(kind).size(), rowsBefore.size() + 2);
    // The second save must insert rows under new keys, not reuse those of the rows it replaced.
    for (qint64 key : second) QVERIFY(!first.contains(key));

    // Two rows, the size of the second save; a count of five would mean the first set was still
    // there.
    QCOMPARE(b.remove(kind, document), 2);
    QCOMPARE(b.rows(kind), rowsBefore);
    QCOMPARE(b.balances(kind), balancesBefore);
    // Removing a document that has no rows is not an error and reports 0, so a cancel can be
    // repeated.
    QCOMPARE(b.remove(kind, document), 0);
}

void TestMoneyBooks::refusedRow_leavesNothingWritten_data()
{
    postThenCancel_restoresEveryRowAndBalance_data();
}

void TestMoneyBooks::refusedRow_leavesNothingWritten()
{
    QFETCH(Kind, kind);
    Books b;
    const BookLink document = link(QStringLiteral("FTR"), 9);
    b.post(kind, document, 2);
    const QStringList before = b.rows(kind);

    // A save whose third row is refused leaves the old rows as they were.
    QStringList refused;
    // Two good rows stand before the bad one, so a writer that checked each row just before
    // inserting it would already have touched the table. The whole list has to be checked before
    // the old rows go.
    if (kind == Kind::Cash) {
        QList<CashBookRow> rows{cashRow("KASA", 10, true), cashRow("KASA", 20, false), cashRow("KASA", qQNaN(), true)};
        refused = refusal([&] { b.cash.replaceDocument(document, rows); });
    } else {
        QList<BankBookRow> rows{bankRow("B1", 10, true), bankRow("B1", 20, false), bankRow("B1", qQNaN(), true)};
        refused = refusal([&] { b.bank.replaceDocument(document, rows); });
    }
    // The row number counts from 1. The NaN sits in both tutar and the direction column, yet the
    // row is reported only once.
    QCOMPARE(refused, QStringList{"Satır 3: Tutar Geçersiz"});
    QCOMPARE(b.rows(kind), before);

    // Removing or replacing needs the document's kind and key.
    QCOMPARE(refusal([&] { b.remove(kind, BookLink{kCompany, {}, 9}); }), QStringList{"Evrak Cinsi Boş Olamaz"});
    QCOMPARE(refusal([&] {
                 b.remove(kind, BookLink{kCompany, QStringLiteral("FTR"), std::nullopt});
             }),
             QStringList{"Evrak Kayıt No Boş Olamaz"});
    QCOMPARE(b.rows(kind), before);
}

// The number tells which new insert fails, and 0 stands for a failure after the book has finished.
// Together the rows cover a save that breaks before any new row is in, after one is in, and after
// all are in.
void TestMoneyBooks::failureHalfway_rollsBackWithTheCallersUnitOfWork_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("failingInsert");
    QTest::newRow("cash book, second new row") << Kind::Cash << 2;
    QTest::newRow("cash book, after the book, in the caller") << Kind::Cash << 0;
    QTest::newRow("bank book, first new row") << Kind::Bank << 1;
    QTest::newRow("bank book, after the book, in the caller") << Kind::Bank << 0;
}

void TestMoneyBooks::failureHalfway_rollsBackWithTheCallersUnitOfWork()
{
    QFETCH(Kind, kind);
    QFETCH(int, failingInsert);  // the new row whose insert fails; 0: the caller fails after the book
    Books b;
    const BookLink document = link(QStringLiteral("FTR"), 11);
    b.post(kind, document, 2);
    const QStringList before = b.rows(kind);
    const QStringList balancesBefore = b.balances(kind);
    // Must come after the first post: its rows would otherwise be counted by the trigger and could
    // fail themselves. With 0 no trigger is created.
    if (failingInsert > 0) b.failOnInsert(kind, failingInsert);

    bool failed = false;
    try {
        // The unit of work lives inside the try block, so an exception destroys it before commit()
        // is reached, and the rollback is done by the time the catch block runs. The rows are read
        // only after that.
        UnitOfWork save(b.tr);
        b.post(kind, document, 3, 55);
        // Plays the part of a later step in the caller, such as writing the invoice header. The
        // book's own work has succeeded by now and must still be undone.
        if (failingInsert == 0) throw DbError(QStringLiteral("fatura başlığı yazılamadı"));
        save.commit();
    } catch (const DbError&) {
        failed = true;
    }
    // Without this check a save in which nothing failed would be reported only as a difference in
    // the rows, which is harder to read.
    QVERIFY(failed);
    QCOMPARE(b.rows(kind), before);
    QCOMPARE(b.balances(kind), balancesBefore);

    // What another connection sees is the same.
    auto other = b.t.connectAgain();
    QCOMPARE(test::rowTexts(*other, other->defaultTransaction(),
                            QStringLiteral("select * from %1 order by kayitno").arg(Books::table(kind))),
             before);
}

void TestMoneyBooks::rowWithItsOwnKey_isLinkedToItself()
{
    // A cash voucher numbered and linked by its own row takes its key first.
    Books b;
    // The key is taken before the row exists, because the row has to carry it in evrakno and in
    // its link. Passing it to insertRow as the third argument makes the row use it instead of
    // drawing a new one, and the same key comes back.
    const qint64 key = b.cash.newKey();
    CashBookRow r = cashRow(QStringLiteral("KASA"), 40, false);
    r.evrakno = QString::number(key);
    QCOMPARE(b.cash.insertRow(link(QStringLiteral("KASA"), key), r, key), key);
    QCOMPARE(test::rowTexts(b.db, b.tr, QStringLiteral("select kayitno, evrakno, evrakkayitno from kasa")),
             QStringList{QStringLiteral("%1|%1|%1").arg(key)});
    // The row can be found by its own key as a document, so the ordinary removal works for it too.
    QCOMPARE(b.cash.removeDocument(link(QStringLiteral("KASA"), key)), 1);
}

// A bank account's card kept the figures of the bank window's own rows only:
// an invoice paid by card, a cheque deposited or a cash row to the bank left
// "Gelen", "Giden" and "Bakiye" where they were.
void TestMoneyBooks::bankCard_followsTheRowsOfEveryDocument()
{
    Books b;
    // Two TL accounts and one USD account, all starting at zero. The currency goes into hesapturu,
    // which decides which rows count towards the card.
    for (const auto& [code, currency] : {std::pair{"B1", "TL"}, std::pair{"B2", "TL"}, std::pair{"B3", "USD"}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into bankalar (kayitno, sirketkodu, bankakodu, bankaadi, hesapturu, gelen, "
                                   "giden, bakiye) values (gen_id(AUTOINCBANKALAR, 1), :s, :b, :b, :p, 0, 0, 0)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("b"), QString::fromLatin1(code)},
                     {QStringLiteral("p"), QString::fromLatin1(currency)}});
    // Reads the cards anew on each call, so every comparison below shows the state after the last
    // write.
    const auto cards = [&b] {
        return test::rowTexts(b.db, b.tr,
                              QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu"),
                              {}, test::CellText::Days);
    };
    // An invoice paid into B1, a cheque drawn on it, a cash row taken out of
    // it; a row in another currency than the card's is not the card's.
    b.bank.replaceDocument(link(QStringLiteral("FTR"), 7), {bankRow(QStringLiteral("B1"), 100, true)});
    b.bank.replaceDocument(
        link(QStringLiteral("CEK"), 3),
        {bankRow(QStringLiteral("B1"), 30, false), bankRow(QStringLiteral("B1"), 5, true, QStringLiteral("USD"))});
    b.bank.insertRow(link(QStringLiteral("KASA"), 11), bankRow(QStringLiteral("B1"), 20.5, false));
    // B1 has 100 in and 30 + 20.50 = 50.50 out, which leaves 49.50. The 5 USD row on B1 counts
    // nowhere: B1 is a TL card, and B3 is USD but a different account.
    QCOMPARE(cards(), (QStringList{"B1|100.00|50.50|49.50", "B2|0.00|0.00|0.00", "B3|0.00|0.00|0.00"}));
    // The invoice saved again onto another account moves its figures with it.
    b.bank.replaceDocument(link(QStringLiteral("FTR"), 7), {bankRow(QStringLiteral("B2"), 80, true)});
    // B1 loses the 100 and falls to 0 - 50.50 = -50.50, while B2 gains 80. Both the account left
    // and the account entered have to be brought up to date.
    QCOMPARE(cards(), (QStringList{"B1|0.00|50.50|-50.50", "B2|80.00|0.00|80.00", "B3|0.00|0.00|0.00"}));
    // A row changed by its key onto the USD account, then removed.
    auto entries = b.bank.documentRows(link(QStringLiteral("CEK"), 3));
    QCOMPARE(entries.size(), 2);
    BookRecord<BankBookRow> record;
    // The record keeps the key and link of the second cheque row, the 5 USD one, so writeRecord
    // changes that row in place. Only the account differs.
    record.kayitno = entries.at(1).kayitno;
    record.link = link(QStringLiteral("CEK"), 3);
    record.row = entries.at(1).row;
    record.row.bankakodu = QStringLiteral("B3");
    b.bank.writeRecord(record);
    // On B3 the row's currency matches the card, so its 5 now counts there. B1 stays the same,
    // because the row was not in its figures before.
    QCOMPARE(cards(), (QStringList{"B1|0.00|50.50|-50.50", "B2|80.00|0.00|80.00", "B3|5.00|0.00|5.00"}));
    b.bank.removeRecord(kCompany, record.kayitno);
    b.bank.removeDocument(link(QStringLiteral("KASA"), 11));
    b.bank.removeDocument(link(QStringLiteral("FTR"), 7));
    // Only the cheque's 30 out of B1 is left. B3 is back to zero with its row removed, B2 without
    // the invoice, and B1 no longer carries the 20.50 of the cash row.
    QCOMPARE(cards(), (QStringList{"B1|0.00|30.00|-30.00", "B2|0.00|0.00|0.00", "B3|0.00|0.00|0.00"}));
}

}  // namespace tst_moneybooks

NORELSA_TEST_GUILESS_MAIN(tst_moneybooks, TestMoneyBooks)

#include "tst_moneybooks.moc"
