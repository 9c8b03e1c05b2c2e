// The order's save rules over a real Firebird database: numbering, the
// save's refusals (lines, credit limit, black list) and the order's own row
// in the account ledger.
#include "blacklist.h"
#include "database.h"
#include "ledgerposting.h"
#include "ordersave.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_ordersave {

using namespace nor;
using namespace nor::orders;
using nor::test::TestDatabase;

namespace {

const QString kCompany = QStringLiteral("01");
const QString kCustomer = QStringLiteral("C1");
const QDate kToday(2026, 3, 14);

// The database of one test, with one customer in it. Members are initialised in the order
// declared, and `db` and `tr` refer into what stands above them, so that order must stay. The
// helpers write in the same transaction the tested classes are given, so their rows are visible
// there without a commit.
struct Books {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    // The credit limit is stored on the account itself. The default of 0 means no limit, so tests
    // that are not about credit need not set one.
    Books(double creditLimit = 0)
    {
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("kreditutari"), creditLimit);
        test::addAccount(db, {kCustomer, QStringLiteral("Müşteri A.Ş."), kCompany, columns});
    }

    void addOrder(const QString& number, const QString& company = kCompany)
    {
        // Only the key, the company and the number are filled, which is all the numbering test
        // needs. The key comes from the generator, so repeated calls do not collide.
        Query::exec(db, tr,
                    QStringLiteral("insert into siparis (kayitno, sirketkodu, siparisno) values "
                                   "(gen_id(AUTOINCSIPARIS, 1), :s, :n)"),
                    {{QStringLiteral("s"), company}, {QStringLiteral("n"), number}});
    }

    /// A ledger row of the customer that makes its TL balance `amount`.
    void owe(double amount)
    {
        // The amount goes on the debit side, borc, so it counts as money the customer owes. The
        // row has nothing to do with any order.
        accounts::PostingRow r;
        r.carikod = kCustomer;
        r.islemtarihi = QDateTime(kToday, QTime(0, 0));
        r.islemturu = QStringLiteral("DEVİR");
        r.borc = amount;
        accounts::LedgerPosting(db, tr, {QStringLiteral("ali"), kToday})
            .insertRow({kCompany, QStringLiteral("CH"), 1, {}}, r);
    }

    void blackList(const QString& word, double limit = 0)
    {
        // `word` names the rule and `limit` its amount, which matters only to the rules that
        // compare one. The row applies to this customer and to the orders module.
        Query::exec(db, tr,
                    QStringLiteral("insert into karaliste (kayitno, sirketkodu, carikod, moduladi, islemturu, "
                                   "islemtutari) values (gen_id(AUTOINCKARALISTE, 1), :s, :c, :m, :w, :l)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), kCustomer},
                     {QStringLiteral("m"), accounts::blacklist::kSiparis},
                     {QStringLiteral("w"), word},
                     {QStringLiteral("l"), limit}});
    }

    // Each row becomes one text with "|" between its cells. The selected columns, the loop's bound
    // of 10 and the expected texts in accountRow_data() must change together. Other ledger rows,
    // such as those of owe(), are filtered out by their document kind.
    QStringList orderRows()
    {
        QStringList out;
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select borc, alacak, parabirimi, d_borc, d_alacak, d_parabirimi, evrakcinsi, islemturu, "
                           "ekaciklama, evrakno from cari_hareket where evrakcinsi = 'SİP' order by kayitno"));
        q.execute();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 10; ++i) cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Record 7 and number S-7 are the same on every call, so headers built separately stand for one
// order that is saved again. The default total of 100 is what the limits in refusals_data() are
// measured against.
OrderHeader order(const QString& type = ordertype::kSatisSiparisi, double total = 100)
{
    OrderHeader h;
    h.KAYITNO = 7;
    h.SIRKETKODU = kCompany;
    h.SIPARISNO = QStringLiteral("S-7");
    h.SIPARISTARIHI = QDateTime(kToday, QTime(0, 0));
    h.SIPARISTURU = type;
    h.CARIKOD = kCustomer;
    h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.GENELTOPLAM = total;
    return h;
}

}  // namespace

class TestOrderSave : public QObject {
    Q_OBJECT
private slots:
    void numbering_countDateTimeAndPrefix();
    void refusals_data();
    void refusals();
    void creditLimit_aRaisedSavedOrderMeetsItWithoutCountingItself();
    void accountRow_data();
    void accountRow();
    void accountRow_untickedOrQuotationLeavesNone();
};

void TestOrderSave::numbering_countDateTimeAndPrefix()
{
    // With no order stored the count is 0 and the first number is 1.
    Books b;
    OrderNumbers numbers(b.db, b.tr);
    QCOMPARE(numbers.next(kCompany, QStringLiteral("H")), QStringLiteral("1"));
    for (const char* n : {"A1", "BA", "xA9", "B2"}) b.addOrder(QString::fromLatin1(n));
    // An order of another company, which must not count: the next number for company 01 is 4 + 1 =
    // 5.
    b.addOrder(QStringLiteral("A5"), QStringLiteral("02"));
    QCOMPARE(numbers.next(kCompany, QStringLiteral("H")), QStringLiteral("5"));
    QCOMPARE(numbers.next(kCompany, QString()), QStringLiteral("5"));  // an empty parameter is its default
    const QDateTime moment(QDate(2026, 3, 4), QTime(9, 5, 7));
    // The moment is written as year, month and day, then hours, minutes and seconds, two digits
    // each. The leading zeros keep the length fixed.
    QCOMPARE(numbers.next(kCompany, QStringLiteral("E"), moment), QStringLiteral("260304-090507"));
    // Three orders of the company contain "A"; the prefix is no pattern.
    QCOMPARE(numbers.nextWithPrefix(kCompany, QStringLiteral("A")), QStringLiteral("A4"));
    // Read as a search pattern, "%" would match all four orders and give %5. Taken literally it
    // occurs in none of them, so counting starts at 1.
    QCOMPARE(numbers.nextWithPrefix(kCompany, QStringLiteral("%")), QStringLiteral("%1"));
}

void TestOrderSave::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("refusal");

    // An empty text has two uses in the table: as `word` it means that no black-list row is
    // written, as `refusal` that the order is accepted.
    const QString none;
    const QString amount =
        accounts::BlackList::refusal(QStringLiteral("BELİRLENEN ( ") + accounts::BlackList::limitText(50) +
                                     QStringLiteral(" ) TUTARDAN YÜKSEK SATIŞ YAPMAYA İZİN VERİLMİYOR. "));
    const QString noOrders = accounts::BlackList::refusal(QStringLiteral("SİPARİŞ ALMAYA İZİN VERİLMİYOR. "));
    QTest::newRow("no line") << ordertype::kSatisSiparisi << 0 << none << 0.0 << ordertext::kNoLines;
    QTest::newRow("clean") << ordertype::kSatisSiparisi << 2 << none << 0.0 << none;
    QTest::newRow("sales order above the limit")
        << ordertype::kSatisSiparisi << 1 << accounts::blacklist::kTutardanBuyukSiparisAlma << 50.0 << amount;
    // The total of 100 equals the limit and passes; only a higher total is refused.
    QTest::newRow("sales order within the limit")
        << ordertype::kSatisSiparisi << 1 << accounts::blacklist::kTutardanBuyukSiparisAlma << 100.0 << none;
    QTest::newRow("no sales orders") << ordertype::kSatisSiparisi << 1 << accounts::blacklist::kSiparisAlma << 0.0
                                     << noOrders;
    QTest::newRow("quotation above the limit")
        << ordertype::kSatisTeklifi << 1 << accounts::blacklist::kTutardanBuyukSiparisAlma << 50.0 << amount;
    // The two rules differ for quotations: the amount limit covers them, as the row above shows,
    // while the ban on orders does not.
    QTest::newRow("quotation of an account without orders")
        << ordertype::kSatisTeklifi << 1 << accounts::blacklist::kSiparisAlma << 0.0 << none;
    QTest::newRow("purchase order") << ordertype::kAlimSiparisi << 1 << accounts::blacklist::kSiparisAlma << 0.0
                                    << none;
}

void TestOrderSave::refusals()
{
    QFETCH(QString, type);
    QFETCH(int, lines);
    QFETCH(QString, word);
    QFETCH(double, limit);
    QFETCH(QString, refusal);
    Books b;
    if (!word.isEmpty()) b.blackList(word, limit);
    // The first switch turns on the credit limit and the second the black list. With the credit
    // limit off, a refusal can come only from the lines or the black list.
    OrderSaveChecks checks(b.db, b.tr, kCompany, {false, true});
    const std::optional<QString> got = checks.refusal(order(type), lines);
    QCOMPARE(got.value_or(QString()), refusal);
    // Without parameter 57 the black list holds nothing back.
    if (lines > 0) QVERIFY(!OrderSaveChecks(b.db, b.tr, kCompany, {false, false}).refusal(order(type), lines));
}

void TestOrderSave::creditLimit_aRaisedSavedOrderMeetsItWithoutCountingItself()
{
    Books b(1000);
    b.owe(850);
    // The switches the other way round: the credit limit alone is checked.
    OrderSaveChecks checks(b.db, b.tr, kCompany, {true, false});
    QVERIFY(!checks.refusal(order(ordertype::kSatisSiparisi, 150), 1));  // 150 + 850 = the limit
    // Saved on the account, the order's own row is part of the balance now.
    OrderHeader h = order(ordertype::kSatisSiparisi, 150);
    OrderAccountRow::post(b.db, b.tr, {QStringLiteral("ali"), kToday}, h, {}, true);
    // The balance is now 850 + 150 = 1000 and already holds this order. Adding the order again
    // would make 1150 and refuse an unchanged save, so its own row has to be left out.
    QVERIFY(!checks.refusal(h, 1));
    // Raised by half a lira: 850 + 150.50 = 1000.50, just over the limit.
    h.GENELTOPLAM = 150.5;
    QCOMPARE(checks.refusal(h, 1).value_or(QString()),
             QStringLiteral("Girmiş Olduğunuz Sipariş Tutarı  (150,50)  ile Birlikte Toplam Kredi Tutarını  (1.000,00) "
                            "Geçtiğinden Kaydetme işlemi Başarısız."));
    // A limit of 0 never refuses.
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kreditutari = 0"));
    QVERIFY(!checks.refusal(h, 1));
}

void TestOrderSave::accountRow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("row");
    // A sales order fills the debit cell and a purchase order, further down, the credit cell. In
    // TL the second set of amounts repeats the first, and the note is the order's type instead of
    // a rate.
    QTest::newRow("TL sales order") << ordertype::kSatisSiparisi << QStringLiteral("TL")
                                    << QStringLiteral("100|0|TL|100|0|TL|SİP|C.Hareket|SATIŞ SİPARİŞİ|S-7");
    // The TL total of an order for a USD or EURO account, once, in that currency at the order's rate.
    QTest::newRow("USD sales order at the order's rate")
        << ordertype::kSatisSiparisi << QStringLiteral("USD")
        << QStringLiteral("3.33|0|USD|3.33|0|USD|SİP|C.Hareket|USD KURU :30|S-7");
    // Its USD value, 2,86 × 35 / 30 = 3,3366…, is money: whole cents.
    QTest::newRow("EURO purchase order") << ordertype::kAlimSiparisi << QStringLiteral("EURO")
                                         << QStringLiteral("0|2.86|EURO|0|3.34|USD|SİP|C.Hareket|EURO KURU :35|S-7");
}

void TestOrderSave::accountRow()
{
    QFETCH(QString, type);
    QFETCH(QString, currency);
    QFETCH(QString, row);
    Books b;
    // The total stays at 100 TL whatever the account's currency: 100 ÷ 30 = 3.33 USD, or 100 ÷ 35
    // = 2.86 EURO.
    OrderHeader h = order(type);
    h.DOVIZPARABIRIMI = currency;
    h.USDKURU = 30;
    h.EUROKURU = 35;
    // The note names the rate the total was booked at: the order's, not the login's.
    const OrderRates login{32, 36};
    OrderAccountRow::post(b.db, b.tr, {QStringLiteral("ali"), kToday}, h, login, true);
    // The second post stands for saving the order again. It has to replace the first row,
    // otherwise the account would be charged twice and two rows would come back below.
    OrderAccountRow::post(b.db, b.tr, {QStringLiteral("ali"), kToday}, h, login, true);
    QCOMPARE(b.orderRows(), QStringList{row});
}

void TestOrderSave::accountRow_untickedOrQuotationLeavesNone()
{
    Books b;
    const accounts::PostingContext who{QStringLiteral("ali"), kToday};
    // The row has to exist first; otherwise the empty result after unticking would prove nothing.
    OrderAccountRow::post(b.db, b.tr, who, order(), {}, true);
    QCOMPARE(b.orderRows().size(), 1);
    // Saved again with the box unticked: the row goes, none is written.
    OrderAccountRow::post(b.db, b.tr, who, order(), {}, false);
    QVERIFY(b.orderRows().isEmpty());
    // The box is ticked here, so it is the type alone that keeps quotations out of the ledger, for
    // sales and purchases alike.
    for (const QString& type : {ordertype::kSatisTeklifi, ordertype::kAlimTeklifi}) {
        OrderAccountRow::post(b.db, b.tr, who, order(type), {}, true);
        QVERIFY(b.orderRows().isEmpty());
    }
}

}  // namespace tst_ordersave

NORELSA_TEST_MAIN(tst_ordersave, TestOrderSave)

#include "tst_ordersave.moc"
