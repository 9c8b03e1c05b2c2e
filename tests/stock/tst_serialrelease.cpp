// A cancelled document gives back the serials it had taken out: its exit
// rows go inside the cancel's unit of work, nothing else does. Over a real
// Firebird database.

#include "database.h"
#include "query.h"
#include "serialnumbers.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QtTest>

#include <stdexcept>

namespace tst_serialrelease {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// These words go into the islemturu and evrakturu columns and into the expected texts, so both
// sides use one spelling. They must stay above kRows, which copies them while the file's constants
// are initialised from top to bottom.
const QString kIn = QStringLiteral("GİRİŞ");
const QString kOut = QStringLiteral("ÇIKIŞ");
const QString kInvoice = QStringLiteral("FATURA");
const QString kNote = QStringLiteral("İRSALİYE");
const QString kOpening = QStringLiteral("DEVİR");

// The key fills two columns: evrakkayitno as a number and evrakno as text. QString::number keeps
// six significant digits of a double, so 999999 stays as it is, while 1000000 would become 1e+06.
struct SerialRow {
    QString company;
    QString serial;
    QString kind;
    double key;
    QString direction;
};

/// Every serial row a test starts from: opening entries, an invoice (7) that
/// sold two serials and took one back, another invoice, a delivery note with
/// the same key and the same invoice key in another company.
const QList<SerialRow> kRows = {
    {"01", "A1", kOpening, 999999, kIn}, {"01", "A2", kOpening, 999999, kIn}, {"01", "A1", kInvoice, 7, kOut},
    {"01", "A2", kInvoice, 7, kOut},     {"01", "B1", kInvoice, 7, kIn},      {"01", "A3", kInvoice, 8, kOut},
    {"01", "A4", kNote, 7, kOut},        {"02", "A1", kInvoice, 7, kOut},
};

// Starts each test with the rows of kRows in a database of its own. The generator hands out rising
// kayit_no values, so reading in key order gives the rows back in the order of kRows, and a
// position in that list identifies a stored row.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    Fixture()
    {
        for (const SerialRow& r : kRows)
            Query::exec(db, tr,
                        QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakno, "
                                       "evrakturu, evrakkayitno, islemturu) values (gen_id(AUTOINCSERINOLAR, 1), :s, "
                                       "'TV', :n, :no, :k, :e, :d)"),
                        {{QStringLiteral("s"), r.company},
                         {QStringLiteral("n"), r.serial},
                         {QStringLiteral("no"), QString::number(r.key)},
                         {QStringLiteral("k"), r.kind},
                         {QStringLiteral("e"), r.key},
                         {QStringLiteral("d"), r.direction}});
        // Commits the starting rows, so that a second connection can see them before a test opens
        // its unit of work.
        tr.commitWrites();
    }

    /// The whole table, every column, in key order.
    static QStringList table(Database& on, Transaction& with)
    {
        // kayit_no serves only for the order and is not among the cells, because its value comes
        // from the generator and line() could not foretell it.
        Query q(on, with);
        q.prepare(
            QStringLiteral("select sirketkodu, stokno, serino, evrakno, evrakturu, evrakkayitno, islemturu from "
                           "serinolar order by kayit_no"));
        q.execute();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Reads through the fixture's own transaction, so it also sees changes not yet committed. The
    // static form takes another connection to see what is durable.
    QStringList table() { return table(db, tr); }

    // Builds the text that table() gives for the same row, with the seven columns in the same
    // order. The first row of kRows becomes 01|TV|A1|999999|DEVİR|999999|GİRİŞ.
    static QString line(const SerialRow& r)
    {
        return QStringList{r.company, QStringLiteral("TV"),   r.serial,   QString::number(r.key),
                           r.kind,    QString::number(r.key), r.direction}
            .join(QLatin1Char('|'));
    }
};

}  // namespace

// The tests go from effect to mechanism: first what a release means for selling the serial again,
// then exactly which rows it takes, then that it becomes durable or is undone together with the
// caller's unit of work.
class TestSerialRelease : public QObject {
    Q_OBJECT

private slots:
    void cancelledInvoiceKeptItsSerialExits();
    void releaseTakesOnlyThatDocumentsExits_data();
    void releaseTakesOnlyThatDocumentsExits();
    void releaseJoinsTheCallersUnitOfWork();
    void failedCancelKeepsEverySerial();
};

void TestSerialRelease::cancelledInvoiceKeptItsSerialExits()
{
    // A serial sold on an invoice that was then cancelled could never be sold again:
    // the single-exit rule still counted the cancelled invoice's exit.
    Fixture f;
    // Describes document 12 in company 01 taking out one piece of stock TV, with both rules on:
    // the serial must have come in, and it may go out only once.
    SerialContext ctx;
    ctx.rules.entryBeforeExit = true;
    ctx.rules.singleExit = true;
    ctx.inputs.serino_islemturu = kOut;
    ctx.inputs.serino_sirketkodu = QStringLiteral("01");
    ctx.inputs.serino_stokno = QStringLiteral("TV");
    ctx.inputs.serino_evrakkayitno = QStringLiteral("12");
    ctx.inputs.serino_miktar = 1;
    QCOMPARE(SerialNumberService(f.db, f.tr, ctx).check(QStringLiteral("A1")), serialtext::kAlreadyOut);

    {
        UnitOfWork cancel(f.tr);
        // Two rows go: the exits of A1 and A2 on invoice 7. B1 came in on the same invoice and
        // stays.
        QCOMPARE(releaseDocumentExits(f.db, f.tr, {QStringLiteral("01"), kInvoice, 7}), qint64(2));
        cancel.commit();
    }
    // An empty text means the serial may go out. A1 still has its opening entry, and the exit of
    // A1 in company 02 does not count against company 01.
    QCOMPARE(SerialNumberService(f.db, f.tr, ctx).check(QStringLiteral("A1")), QString());
    QCOMPARE(SerialNumberService(f.db, f.tr, ctx).check(QStringLiteral("A2")), QString());
    // A serial that never came in still may not go out.
    QCOMPARE(SerialNumberService(f.db, f.tr, ctx).check(QStringLiteral("A9")), serialtext::kNoEntry);
}

void TestSerialRelease::releaseTakesOnlyThatDocumentsExits_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QList<int>>("released");  // positions in kRows
    // Positions count from 0: 2 and 3 are the exits of A1 and A2, while position 4 is the entry of
    // B1 on the same invoice.
    QTest::newRow("invoice: its two exits, not its entry") << "01" << kInvoice << qint64(7) << QList<int>{2, 3};
    QTest::newRow("delivery note with the same key") << "01" << kNote << qint64(7) << QList<int>{6};
    QTest::newRow("same invoice key, other company") << "02" << kInvoice << qint64(7) << QList<int>{7};
    // A document with no serial rows is not an error: the release returns 0 and the table stays
    // whole.
    QTest::newRow("invoice without serials") << "01" << kInvoice << qint64(9) << QList<int>{};
}

void TestSerialRelease::releaseTakesOnlyThatDocumentsExits()
{
    QFETCH(QString, company);
    QFETCH(QString, kind);
    QFETCH(qint64, key);
    QFETCH(QList<int>, released);
    Fixture f;
    QCOMPARE(releaseDocumentExits(f.db, f.tr, {company, kind, key}), qint64(released.size()));
    // The expected table is kRows without the released positions. Comparing the whole table also
    // catches a row that was changed or removed by mistake, which the returned count alone would
    // not show.
    QStringList expected;
    for (int i = 0; i < kRows.size(); ++i)
        if (!released.contains(i)) expected << Fixture::line(kRows[i]);
    QCOMPARE(f.table(), expected);
}

void TestSerialRelease::releaseJoinsTheCallersUnitOfWork()
{
    Fixture f;
    QStringList all;
    for (const SerialRow& r : kRows) all << Fixture::line(r);
    // A second connection to the same database sees only committed work, so it can tell whether
    // the release is durable yet.
    const auto other = f.t.connectAgain();
    {
        UnitOfWork cancel(f.tr);
        releaseDocumentExits(f.db, f.tr, {QStringLiteral("01"), kInvoice, 7});
        // Nothing is durable before the cancel itself commits.
        Transaction look(*other);
        look.start();
        QCOMPARE(Fixture::table(*other, look), all);
        look.commit();
        cancel.commit();
    }
    // A new transaction, begun after the commit, is needed to see the result: 8 starting rows less
    // the 2 exits leaves 6.
    Transaction look(*other);
    look.start();
    QCOMPARE(Fixture::table(*other, look).size(), kRows.size() - 2);
    look.commit();
}

void TestSerialRelease::failedCancelKeepsEverySerial()
{
    Fixture f;
    const QStringList before = f.table();
    try {
        UnitOfWork cancel(f.tr);
        releaseDocumentExits(f.db, f.tr, {QStringLiteral("01"), kInvoice, 7});
        // Leaves the block before any commit, so the unit of work is destroyed while the exception
        // unwinds, and the release must be undone with it. The handler is empty because this
        // exception is the expected course.
        throw std::runtime_error("the header post failed");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(f.table(), before);
}

}  // namespace tst_serialrelease

NORELSA_TEST_GUILESS_MAIN(tst_serialrelease, TestSerialRelease)

#include "tst_serialrelease.moc"
