// The document transfer ("Kayıt Aktarma"): its lists over a real database
// (bound filters, the user's companies, the grouped note lines), the marks
// an invoice's save puts on the delivery notes it took, and the road of
// several delivery notes into one invoice through the program's opener, and
// money rows of another company into the cash window that opened the transfer.

#include "accountwindows.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "deliverynotesettings.h"
#include "displayformat.h"
#include "documenttransfer.h"
#include "invoicednotes.h"
#include "invoicewindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "ordersvocabulary.h"
#include "orderwindows.h"
#include "query.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_aktarma.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_irsaliye.h"
#include "tfrm_irsaliyeler.h"
#include "tfrm_kasa.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_documenttransfer {

using namespace nor;
using namespace nor::orders;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// Books writes its accounts, stocks, notes and invoices under this company. Tests that need rows
// of a different company write '02' in their own SQL.
const QString kCompany = QStringLiteral("01");

// Call this before the call that opens the window: a modal window blocks its caller, so the step
// has to be queued first and then runs inside that window's event loop. The step is copied into
// the timer, but whatever it captured by reference must still be alive when it runs.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        // The wait handles events until a modal window of type W is active. On a timeout
        // QTRY_VERIFY returns from this lambda alone: the step is skipped while the calling test
        // goes on. Tests therefore keep a flag or a start value of -1 to prove that their step
        // ran.
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

// saveNote writes code as both stock code and stock name, and price goes into TUTAR without being
// multiplied by the quantity.
struct NoteLine {
    QString code;
    double quantity;
    double price;
};

/// A fresh database: accounts C1 and C2, stocks S1 and S2 in company 01,
/// the test user's rights rows in 01 only, and the program's opener.
struct Books {
    // The order of these members matters. They are built from top to bottom, and db, tr, session
    // and opener each refer to members above them; destruction runs the other way, so the database
    // goes last.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"))};
    // The texts shown to the user are read back from `shown`. A test that needs a question denied
    // sets `answers` first.
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    // The same object is handed to the invoice windows and to the order windows, so both sides
    // share one record of documents.
    stock::OpenDocuments documents;
    DocumentContext context{kCompany, QStringLiteral("mehmet"), QDate::currentDate()};

    Books()
    {
        accounts::registerAccountWindows(opener);
        invoicing::registerInvoiceWindows(opener, documents);
        registerOrderWindows(opener, documents);
        // Rights for the cash module are left out here; the cash tests grant "kasa" themselves,
        // because one of them needs a limited set.
        for (const char* module : {"irsaliye", "fatura"})
            test::grantRights(db, QString::fromLatin1(module), Rights::full());
        for (const char* code : {"C1", "C2"}) {
            QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                                 {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
            // Merges the balance fields into the hash; a key that is already there would take the
            // merged value.
            account.insert(test::noBalance());
            test::addAccount(db, {QString::fromLatin1(code), QStringLiteral("Müşteri ") + QString::fromLatin1(code),
                                  kCompany, account});
        }
        // The card prices are the ones the tests normally put on their note lines, S1 at 10 and S2
        // at 4. A line with another price, such as S1 at 12, therefore differs from its card on
        // purpose. The rate of 20 matches the one saveNote writes.
        for (const auto& [code, price] : {std::pair{"S1", 10.0}, std::pair{"S2", 4.0}}) {
            QVariantHash card = test::openingStock(100);
            card.insert(QStringLiteral("satisfiyati1"), price);
            card.insert(QStringLiteral("kdv"), 20);
            test::addStock(db, {QString::fromLatin1(code), QString::fromLatin1(code), kCompany, card});
        }
    }

    /// A saved sales note of the account (stock posted), its key.
    qint64 saveNote(const QString& account, const QString& number, const QList<NoteLine>& lines,
                    double purchaseRate = 1)
    {
        // The steps build on each other: the header is stored first, then the lines are added to
        // the same note, then irsaliyekaydi saves and posts the whole. The key is read from the
        // header at the end.
        DeliveryNotePosting posting(db, tr, context, DeliveryNoteSettings::defaults());
        DeliveryNote n;
        // A reference into the note, so whatever storeNew changes in the header is also what
        // irsaliyekaydi gets.
        DeliveryNoteHeader& h = n.header;
        h.IRSALIYEO = number;
        // Notes saved in one test normally share this date, so a list sorted by date and then key
        // shows them in the order they were saved.
        h.IRSALIYETARIHI = QDateTime(QDate::currentDate(), QTime(0, 0));
        h.IRSALIYETURU = notetype::kSatis;
        h.ACIKKAPALI = notepayment::kAcik;
        h.CARIKOD = account;
        h.CARIUNVAN = QStringLiteral("Müşteri ") + account;
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.EVRAKCINSI = kNoteKind;
        h.FATURAOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        h.USDKURU = h.EUROKURU = 1;
        posting.storeNew(h);
        for (const NoteLine& s : lines) {
            DeliveryNoteLine l;
            l.STOKKODU = s.code;
            l.STOKADI = s.code;
            l.MIKTAR = s.quantity;
            l.TUTAR = s.price;
            l.KDVORANI = 20;
            l.PARABIRIMI = QStringLiteral("TL");
            l.DOVIZKURU = 1;
            // With the rate and the factors at 1, tests can compare quantities and prices with the
            // plain numbers they passed in.
            l.BIRIMCARPANI = 1;
            // Two tests pass 0 here to check that the invoice line made from the note carries 1
            // instead.
            l.ALISDOVIZKURU = purchaseRate;
            l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1;
            n.lines << l;
        }
        NoteSaveOptions o;
        o.rights = Rights::full();
        posting.irsaliyekaydi(n, o);
        // The note is committed here, so a window that reads in another transaction can see it.
        // addInvoice does not commit; its callers do that where a window has to see the row.
        tr.commitWrites();
        return h.KAYITNO;
    }

    /// An invoice row of the account, its key.
    qint64 addInvoice(const QString& number, const QString& account = QStringLiteral("C1"))
    {
        // Writes a bare row with a generated key and posts nothing. The date is fixed at 2 May
        // 2026, so the date copied onto the notes can be compared as literal text and cannot be
        // mistaken for the notes' own date, which is today.
        const qint64 key = db.genId(tr, QStringLiteral("AUTOINCFATURA"));
        Query::exec(db, tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, faturatarihi, carikod) values "
                                   "(:k, :s, :n, :d, :c)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), kCompany},
                     {QStringLiteral("n"), number},
                     {QStringLiteral("d"), QDateTime(QDate(2026, 5, 2), QTime(0, 0))},
                     {QStringLiteral("c"), account}});
        return key;
    }

    /// A new sales invoice of C1 through the program's opener (its account
    /// picker answered); `shown` walks the invoice window.
    void openNewInvoice(const std::function<void(invoicing::Tfrm_fatura&)>& shown)
    {
        invoicing::InvoiceWindowRequest request;
        request.newInvoiceKind = QStringLiteral("SATIŞ FATURASI");
        request.startNew = true;
        request.carikod = QStringLiteral("C1");
        // Declared before it is assigned because the lambda calls itself. The queued timers hold
        // it and `shown` by reference; that works because open() below runs the modal windows
        // before it returns, while both still exist.
        std::function<void()> nextModal;
        nextModal = [&] {
            QTimer::singleShot(0, qApp, [&] {
                QWidget* modal = nullptr;
                // Either window may be the next one. The assignment comes first in the condition,
                // so the casts are reached once there is a modal window at all, and `modal` keeps
                // the one that matched.
                QTRY_VERIFY((modal = QApplication::activeModalWidget()) &&
                            (qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal) ||
                             qobject_cast<invoicing::Tfrm_fatura*>(modal)));
                if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal)) {
                    // Accepting the picker takes the row it stands on. The wait is then queued
                    // again to catch the window that follows, and the return keeps the picker from
                    // being treated as the invoice window below.
                    picker->accept();
                    nextModal();
                    return;
                }
                // This runs inside the invoice window's own event loop, so `shown` has to close
                // the window; otherwise open() would not return and the test would hang.
                shown(*qobject_cast<invoicing::Tfrm_fatura*>(modal));
            });
        };
        // Queued before open(), which comes back after the windows are closed.
        nextModal();
        QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    }

    /// Each note carries the invoice of C1: its number and date, "TOPLU İRSALİYE".
    void verifyStampedByC1sInvoice(const QList<qint64>& notes)
    {
        // The window gives the new invoice its number, so it is read back from the database. This
        // needs C1 to have a single invoice, which is why the tests put their earlier invoice F0
        // on C2. Without any row value(0) is an empty string, and the next check fails.
        const QString invoiceNo = column(QStringLiteral("select faturano from fatura where carikod = 'C1'")).value(0);
        QVERIFY(!invoiceNo.isEmpty());
        for (const qint64 note : notes) {
            const std::optional<DeliveryNoteHeader> h = DeliveryNoteRepository(db, tr).header(kCompany, note);
            // The header has to be there before it is dereferenced; a failed check leaves this
            // helper but does not stop the test that called it.
            QVERIFY(h);
            QCOMPARE(h->FATURANO, invoiceNo);
            QVERIFY(h->FATURATARIHI.isValid());
            QCOMPARE(h->ACIKLAMA, QStringLiteral("TOPLU İRSALİYE"));
        }
    }

    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }

    // Gives one string per row, its fields joined by '/'. Trimming removes the padding of
    // fixed-width columns, a date comes out in ISO form such as 2026-05-02T00:00:00.000, and a
    // null field leaves an empty place between two slashes.
    QStringList column(const QString& sql)
    {
        QStringList out;
        Query q(db, tr);
        q.prepare(sql);
        q.execute();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i) row << q.value(i).toString().trimmed();
            out << row.join(QLatin1Char('/'));
        }
        return out;
    }

    /// The rows a listing statement gives.
    qint64 listed(const columns::ListStatement& s)
    {
        // The statement is run exactly as it was built, with its own parameters, and the rows are
        // counted while reading. Because it runs in tr, rows the test has not committed are
        // counted too.
        Query q(db, tr);
        q.prepare(s.sql);
        q.bindAll(s.params);
        q.execute();
        qint64 n = 0;
        while (q.next()) ++n;
        return n;
    }
};

}  // namespace

// The test functions share no data: each builds its own Books, and listing() does so for each of
// its data rows.
class TestDocumentTransfer : public QObject {
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void groupedNoteLines_sumEqualLinesOnly();
    void invoicedNotes_markCollectRefuseAndRelease();
    void road_twoNotesIntoOneInvoiceThenNotAgain();
    void noteLines_chosenLinesIntoTheInvoiceThroughItsCommand();
    void groupedNotesIntoANewNote_oneLinePerGroupAndNoQuestionWithoutRows();
    void cashRows_eachMarkedRowOnceIntoTheCashWindow();
    void cashTransfer_needsTheRightAndRowsOfItsOwnKind();
};

// `change` is a small text that listing() turns into one filter field: a field name, then '=' and
// the value, or just "notInvoiced". An empty text leaves the filter as it is. The counts rest on
// the notes listing() saves: I1 and I2 of C1, I3 of C2 already invoiced, and I4 in company 02.
void TestDocumentTransfer::listing_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("expected");  ///< -1: refused

    const int notes = static_cast<int>(TransferSource::Irsaliye);
    QTest::newRow("every note of the user's companies") << notes << QString() << 3;
    // Note I4 does exist in company 02, so the 0 comes from the missing rights row and not from an
    // empty company.
    QTest::newRow("another company's box without a rights row there") << notes << QStringLiteral("company=02") << 0;
    QTest::newRow("account range") << notes << QStringLiteral("account=C1") << 2;
    QTest::newRow("number range") << notes << QStringLiteral("number=I2") << 1;
    // Three notes in the user's company less I3, which carries invoice F1, leaves 2.
    QTest::newRow("not yet invoiced") << notes << QStringLiteral("notInvoiced") << 2;
    // Were the text pasted into the SQL, its "or" part would be true for any row and notes would
    // be listed. Bound as a value it is compared as one long account code that no note has.
    QTest::newRow("a value with an apostrophe is bound") << notes << QStringLiteral("account=C1' or '1'='1") << 0;
    // An unknown sort is ignored and not refused, so the three notes are still listed.
    QTest::newRow("a sort outside the list is left out") << notes << QStringLiteral("sort=kayitno; drop table x") << 3;
    // The text has the shape of a date but names a day February does not have; the filter must be
    // refused, which differs from giving an empty list.
    QTest::newRow("an impossible date is refused") << notes << QStringLiteral("date=31.02.2026") << -1;
    // Note numbers are text, as in I2, so the same box accepts letters for notes but must refuse
    // them for cash rows.
    QTest::newRow("the money kinds' number is a number")
        << static_cast<int>(TransferSource::Kasa) << QStringLiteral("number=abc") << -1;
    // No order is saved in these books; the row checks that the statement for orders runs and
    // gives nothing.
    QTest::newRow("orders: none") << static_cast<int>(TransferSource::Siparis) << QString() << 0;
}

void TestDocumentTransfer::listing()
{
    QFETCH(int, source);
    QFETCH(QString, change);
    QFETCH(int, expected);

    Books b;
    b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"), {{QStringLiteral("S1"), 1, 10}});
    b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"), {{QStringLiteral("S1"), 1, 10}});
    const qint64 other = b.saveNote(QStringLiteral("C2"), QStringLiteral("I3"), {{QStringLiteral("S2"), 1, 4}});
    // A note of company 02, where the user holds no rights row.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into irsaliye (kayitno, sirketkodu, irsaliyeo, carikod) values "
                               "(gen_id(autoincirsaliye, 1), '02', 'I4', 'C1')"));
    // The invoice belongs to C2, the account of the note it is about to mark.
    const qint64 invoice = b.addInvoice(QStringLiteral("F1"), QStringLiteral("C2"));
    // stamp returns the refusal text, so an empty result means the notes were marked.
    QVERIFY(!InvoicedNotes(b.db, b.tr, b.context).stamp(invoice, {other}));

    TransferFilter f;
    // Takes everything after the first '=', later ones included: "account=C1' or '1'='1" gives
    // "C1' or '1'='1". Without an '=' the value is empty.
    const QString value = change.section(QLatin1Char('='), 1);
    if (change.startsWith(QLatin1String("company"))) f.company = value;
    // Both ends of the range get the same value, which narrows the list to a single account; the
    // number filter below does the same.
    if (change.startsWith(QLatin1String("account"))) f.accountFrom = f.accountTo = value;
    if (change.startsWith(QLatin1String("number"))) f.numberFrom = f.numberTo = value;
    if (change == QLatin1String("notInvoiced")) f.notInvoiced = true;
    if (change.startsWith(QLatin1String("sort"))) f.sort = value;
    if (change.startsWith(QLatin1String("date"))) f.dateFrom = value;
    // The call gets no database: it hands back either a refusal or a statement with its
    // parameters, which the test then runs itself.
    const TransferListing l = DocumentTransfer::documents(static_cast<TransferSource>(source), f, test::kTestUserCode);
    if (expected < 0) {
        // A refused filter has no statement worth running, so the test row ends here.
        QVERIFY(l.refusal.has_value());
        return;
    }
    QVERIFY(!l.refusal);
    QCOMPARE(b.listed(l.statement), expected);
}

void TestDocumentTransfer::groupedNoteLines_sumEqualLinesOnly()
{
    Books b;
    // The two S1 lines of this note differ in price alone, 10 and 12, so they show whether the
    // price takes part in the grouping.
    const qint64 first = b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"),
                                    {{QStringLiteral("S1"), 2, 10}, {QStringLiteral("S1"), 1, 12}});
    const qint64 second = b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"),
                                     {{QStringLiteral("S1"), 3, 10}, {QStringLiteral("S2"), 1, 4}});
    TransferFilter f;
    f.accountFrom = f.accountTo = QStringLiteral("C1");
    const TransferListing l = DocumentTransfer::groupedNoteLines(f, test::kTestUserCode);
    QVERIFY(!l.refusal);
    InvoiceTransfer transfer(b.db, b.tr, kCompany);
    QList<GroupedNoteLine> groups = transfer.readGroups(l.statement);
    QStringList shown;
    for (const GroupedNoteLine& g : groups) {
        QList<qint64> notes = g.notes;
        // The order of the notes inside a group is not what is being tested, so the keys are
        // sorted to give a stable text.
        std::sort(notes.begin(), notes.end());
        QStringList keys;
        // There are two notes in these books, so a key other than the first one's belongs to the
        // second.
        for (const qint64 n : notes) keys << (n == first ? QStringLiteral("first") : QStringLiteral("second"));
        // Each group becomes a readable text of stock, price, quantity and source notes. S1 at 10
        // has 2 from the first note and 3 from the second, which gives "S1 10 × 5 (first,second)".
        shown << QStringLiteral("%1 %2 × %3 (%4)")
                     .arg(g.line.STOKKODU)
                     .arg(g.line.TUTAR)
                     .arg(g.line.MIKTAR)
                     .arg(keys.join(QLatin1Char(',')));
    }
    // Equal price and columns: one line with the sum; another price: a line of its own.
    QCOMPARE(shown, (QStringList{QStringLiteral("S1 10 × 5 (first,second)"), QStringLiteral("S1 12 × 1 (first)"),
                                 QStringLiteral("S2 4 × 1 (second)")}));
    const std::vector<stock::PickedStock> lines = transfer.groupedLines(groups);
    QCOMPARE(lines.size(), size_t(3));
    QVERIFY(lines[0].kayitNo != 0);
    // The summed S1 line has to name both notes it came from, since one line now stands for lines
    // of two notes.
    QCOMPARE(lines[0].deliveryNoteKeys.size(), 2);
}

void TestDocumentTransfer::invoicedNotes_markCollectRefuseAndRelease()
{
    Books b;
    const qint64 n1 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"), {{QStringLiteral("S1"), 1, 10}});
    const qint64 n2 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"), {{QStringLiteral("S1"), 1, 10}});
    const qint64 invoice = b.addInvoice(QStringLiteral("F1"));
    InvoicedNotes notes(b.db, b.tr, b.context);
    // The same key twice in one call counts once: the note row compared below holds I1 a single
    // time.
    QVERIFY(!notes.stamp(invoice, {n1, n1}));
    // The first call left I1 in the invoice's note row; this one puts I2 in front of it and does
    // not repeat I1, which gives "I2,I1,".
    QVERIFY(!notes.stamp(invoice, {n2, n1}));  // n1 again by the same invoice: nothing new
    QCOMPARE(b.column(QStringLiteral("select irsaliyeo, faturano, faturatarihi, aciklama from irsaliye order by "
                                     "kayitno")),
             (QStringList{QStringLiteral("I1/F1/2026-05-02T00:00:00.000/TOPLU İRSALİYE"),
                          QStringLiteral("I2/F1/2026-05-02T00:00:00.000/TOPLU İRSALİYE")}));
    // The invoice's note row: the numbers, the newest first.
    QCOMPARE(b.column(QStringLiteral("select aciklama1, kullanici, evrakturu from aciklamalar")),
             QStringList{QStringLiteral("I2,I1,/TOPLU İRSALİYE/Fatura")});

    // Another invoice cannot take a note taken already; nothing is written.
    const qint64 second = b.addInvoice(QStringLiteral("F2"));
    const std::optional<QString> refused = notes.stamp(second, {n1});
    // value_or turns a missing refusal into an empty string, so the comparison fails with a
    // readable difference instead of reading an empty optional.
    QCOMPARE(refused.value_or(QString()), InvoicedNotes::kAlreadyInvoiced + QStringLiteral("I1"));
    QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye where faturano = 'F2'")), 0);

    // The invoice's postings go: its notes can be invoiced again.
    notes.release(invoice);
    // Release empties both the invoice number and the text on the two notes, and the check below
    // shows that the invoice's own note row is gone as well.
    QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye where faturano is null and aciklama is null")), 2);
    QCOMPARE(b.count(QStringLiteral("select count(*) from aciklamalar")), 0);
}

void TestDocumentTransfer::road_twoNotesIntoOneInvoiceThenNotAgain()
{
    Books b;
    // The last argument sets the purchase rate of this note's lines to 0 for the check on the
    // invoice line further down.
    const qint64 n1 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"),
                                 {{QStringLiteral("S1"), 2, 10}, {QStringLiteral("S2"), 1, 4}}, 0);
    const qint64 n2 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"), {{QStringLiteral("S1"), 3, 10}});
    // A note of another account, which must not turn up in the list offered for C1's invoice.
    b.saveNote(QStringLiteral("C2"), QStringLiteral("I3"), {{QStringLiteral("S2"), 5, 4}});
    // Counted after the notes have posted their stock, so growth by the end of the test could come
    // from the invoice alone.
    const qint64 stockRows = b.count(QStringLiteral("select count(*) from stokhareketi"));
    // The invoice window's commands need invoices in its list: an earlier one of another account.
    b.addInvoice(QStringLiteral("F0"), QStringLiteral("C2"));
    // Makes the earlier invoice, which addInvoice left uncommitted, visible outside this
    // transaction too.
    b.tr.commitWrites();

    // Starts at -1 so that the final comparison with 0 also fails when the second transfer window
    // was never reached.
    int listedAgain = -1;
    const auto invoiceShown = [&](invoicing::Tfrm_fatura& invoice) {
        QVERIFY(invoice.controller().isOpenForEntry());
        // "Çoklu İrsaliye Faturalaştırma": the account's saved notes without an invoice, both marked, "AKTAR".
        whenShown<Tfrm_aktarma>([&](Tfrm_aktarma& w) {
            QCOMPARE(w.lbl_islem->text(), transfertext::kNotesIntoInvoice);
            QCOMPARE(w.source(), TransferSource::Irsaliye);
            QVERIFY(w.Listele1Click());
            // The list counts notes, not lines: C1 has two notes with three lines between them,
            // and the note of C2 is left out.
            QCOMPARE(w.lbl_kayitsayisi->text(), QStringLiteral("2"));
            auto* view = w.grd_liste->findChild<QTableView*>();
            QVERIFY(view);
            view->selectAll();
            QVERIFY2(w.Aktar1Click(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
            QVERIFY(b.messages.shown.contains(transfertext::kQuestion));
            // The same notes again in this window: refused.
            QVERIFY(!w.Aktar1Click());
            // No note in the database is marked yet, as the count further down shows, so this
            // refusal has to come from what the open invoice already holds and not from the stored
            // marks.
            QCOMPARE(b.messages.shown.last(), InvoicedNotes::kAlreadyInvoiced + QStringLiteral("I1"));
            // Closing the window ends its event loop and lets the invoice's command, which is
            // waiting below, return.
            w.close();
        });
        QVERIFY2(invoice.CokluIrsaliyeFaturalastirma1Click(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
        const invoicing::InvoiceDocument& doc = invoice.controller().invoice();
        // Two lines from I1 and one from I2. The S1 lines of the two notes have the same price but
        // are not summed, because grouping was not asked for.
        QCOMPARE(doc.lines.size(), 3);
        QCOMPARE(doc.header.ACIKLAMA, QStringLiteral("TOPLU İRSALİYE"));
        // With several notes in one invoice, the header shows the number of the first.
        QCOMPARE(doc.header.IRSALIYEO, QStringLiteral("I1"));
        QCOMPARE(doc.lines.at(0).MIKTAR, 2.0);
        QCOMPARE(doc.lines.at(0).TUTAR, 10.0);
        QCOMPARE(doc.lines.at(0).ALISDOVIZKURU, 1.0);  // 0 on the note
        // Nothing is marked before the invoice is saved.
        QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye where faturano is not null")), 0);
        // QComboBox does not send its activated signal when the text is set from code, so the slot
        // is called by hand on the next line.
        invoice.edt_acikkapali->setCurrentText(QStringLiteral("Acık"));
        invoice.edt_acikkapaliActivated();
        // Saving is the step that puts the invoice's number and date on the notes.
        QVERIFY2(invoice.btn_kaydetClick(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
        // Again: the notes now carry the invoice and are not listed.
        whenShown<Tfrm_aktarma>([&](Tfrm_aktarma& w) {
            QVERIFY(w.Listele1Click());
            listedAgain = w.list().rowCount();
            w.close();
        });
        // The saved invoice is put back into editing before its transfer command is used again.
        QVERIFY(invoice.btn_degistirClick());
        QVERIFY(invoice.CokluIrsaliyeFaturalastirma1Click());
        // "İptal" asks before it cancels the invoice: answered no, it stays.
        b.messages.answers = {false};
        invoice.btn_iptalClick();
        invoice.close();
    };
    // Returns once the invoice window has closed, so the values the steps wrote into captured
    // variables can be checked from here on.
    b.openNewInvoice(invoiceShown);
    QCOMPARE(listedAgain, 0);
    // Both notes carry the invoice's number and date; the invoice posted no stock for their lines.
    b.verifyStampedByC1sInvoice({n1, n2});
    // The notes had already moved the stock when they were saved; had the invoice posted it again,
    // there would be more rows than before.
    QCOMPARE(b.count(QStringLiteral("select count(*) from stokhareketi")), stockRows);
    QCOMPARE(b.column(QStringLiteral("select aciklama1 from aciklamalar")), QStringList{QStringLiteral("I2,I1,")});
}

// "AKTAR" into a note open for entry with "Stok Koduna Göre Grupla": one line
// per group of the listed notes with the summed quantity; with nothing to
// transfer it says so instead of asking and then doing nothing.
void TestDocumentTransfer::groupedNotesIntoANewNote_oneLinePerGroupAndNoQuestionWithoutRows()
{
    Books b;
    b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"),
               {{QStringLiteral("S1"), 2, 10}, {QStringLiteral("S2"), 1, 4}});
    b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"), {{QStringLiteral("S1"), 3, 10}});
    // Filled while the note window is still open, because the window and its document cannot be
    // read after it closes.
    QStringList lines;
    // The steps are nested like the windows. Each is queued just before the call that opens its
    // window: the note window by the opener at the end, the account picker by btn_yeniClick, the
    // transfer window by Aktarma1Click.
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& note) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(note.btn_yeniClick());
        whenShown<Tfrm_aktarma>([&](Tfrm_aktarma& w) {
            QCOMPARE(w.edt_kaynak->text(), transfertext::kTargetNote);
            // Nothing listed yet: a message, no question.
            b.messages.shown.clear();
            QVERIFY(!w.Aktar1Click());
            QCOMPARE(b.messages.shown, QStringList{transfertext::kNothingListed});
            w.edt_carikod1->setText(QStringLiteral("C1"));
            w.edt_carikod2->setText(QStringLiteral("C1"));
            w.cmb_durum->setCurrentText(notestatus::kEski);
            w.chb_grupla->setChecked(true);
            QVERIFY(w.Listele1Click());
            // The number 2 fits both the two notes and the two groups; the grouping itself is
            // proved by the lines compared at the end.
            QCOMPARE(w.lbl_kayitsayisi->text(), QStringLiteral("2"));
            QVERIFY2(w.Aktar1Click(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
            // The question being last also shows that the transfer gave no further message after
            // it.
            QCOMPARE(b.messages.shown.last(), transfertext::kQuestion);
            w.close();
        });
        QVERIFY(note.Aktarma1Click());
        for (const DeliveryNoteLine& l : note.controller().note().lines)
            lines << QStringLiteral("%1 × %2").arg(l.STOKKODU).arg(l.MIKTAR);
        note.close();
    });
    QCOMPARE(b.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    // S1 has 2 from I1 and 3 from I2 at the same price, so one line of 5; S2 comes from I1 alone.
    QCOMPARE(lines, (QStringList{QStringLiteral("S1 × 5"), QStringLiteral("S2 × 1")}));
}

void TestDocumentTransfer::noteLines_chosenLinesIntoTheInvoiceThroughItsCommand()
{
    Books b;
    const qint64 n1 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I1"),
                                 {{QStringLiteral("S1"), 2, 10}, {QStringLiteral("S2"), 1, 4}}, 0);
    const qint64 n2 = b.saveNote(QStringLiteral("C1"), QStringLiteral("I2"), {{QStringLiteral("S1"), 3, 10}});
    b.saveNote(QStringLiteral("C2"), QStringLiteral("I3"), {{QStringLiteral("S2"), 5, 4}});
    const qint64 stockRows = b.count(QStringLiteral("select count(*) from stokhareketi"));
    b.addInvoice(QStringLiteral("F0"), QStringLiteral("C2"));
    b.tr.commitWrites();

    int listedAgain = -1;
    // Marks exactly the given rows: the old selection is dropped first, and an empty list leaves
    // nothing marked. The numbers are positions in the list as it stands now, so they refer to
    // other lines once the list has changed.
    const auto select = [](Tfrm_irsaliyeler& w, const QList<int>& rows) {
        auto* view = w.grid().findChild<QTableView*>();
        QVERIFY(view);
        view->clearSelection();
        for (const int r : rows)
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const auto invoiceShown = [&](invoicing::Tfrm_fatura& invoice) {
        QVERIFY(invoice.controller().isOpenForEntry());
        whenShown<Tfrm_irsaliyeler>([&](Tfrm_irsaliyeler& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("İrsaliyeler"));
            // The account box is filled from the invoice that opened the window, and the request
            // carries that invoice's number.
            QCOMPARE(w.edits.value(QStringLiteral("edt_carikod1"))->text(), QStringLiteral("C1"));
            QCOMPARE(w.request().faturano, invoice.controller().header().FATURANO);
            // The boxes decide the account: another account's note is found
            // once they name it, and with them cleared every account's notes
            // without an invoice are listed.
            for (const char* box : {"edt_carikod1", "edt_carikod2"})
                w.edits.value(QString::fromLatin1(box))->setText(QStringLiteral("C2"));
            QVERIFY(w.listele());
            Dataset& listed = w.listDataset();
            // Fetches the remaining rows first, so that rowCount covers the whole result.
            listed.fetchAll();
            QCOMPARE(listed.rowCount(), 1);
            QCOMPARE(listed.value(0, listed.fieldIndex(QStringLiteral("IRSALIYENO"))).toString().trimmed(),
                     QStringLiteral("I3"));
            for (const char* box : {"edt_carikod1", "edt_carikod2"}) w.edits.value(QString::fromLatin1(box))->clear();
            QVERIFY(w.listele());
            // This window lists note lines and not notes: two of I1, one of I2 and one of I3 make
            // 4.
            QCOMPARE(w.lbl_kayit->text(), QStringLiteral("4"));
            for (const char* box : {"edt_carikod1", "edt_carikod2"})
                w.edits.value(QString::fromLatin1(box))->setText(QStringLiteral("C1"));
            QVERIFY(w.listele());
            QCOMPARE(w.lbl_kayit->text(), QStringLiteral("3"));
            // The total of the three quantities, 2 + 1 + 3, shown with a decimal comma.
            QCOMPARE(w.totalBoxes.value(QStringLiteral("toplammiktar1"))->text(), QStringLiteral("6,00"));
            // The group report needs a sort column.
            QVERIFY(!w.IndexeGoreGrupRaporu1Click());
            QCOMPARE(b.messages.shown.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));
            select(w, {});
            QVERIFY(!w.SecilenleriAktar1Click());  // nothing selected
            // I1's first line and I2's line: by note date, then key.
            select(w, {2, 0});
            // The rows were marked as 2 and then 0, yet the invoice lines checked below follow the
            // list: first I1's quantity of 2, then I2's of 3. Row 1, the S2 line of I1, stays
            // behind.
            QVERIFY2(w.SecilenleriAktar1Click(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
            QCOMPARE(w.listDataset().rowCount(), 2);
            // The totals follow the list: the two lines taken, not the three listed before.
            QCOMPARE(w.totalBoxes.value(QStringLiteral("toplammiktar1"))->text(), QStringLiteral("5,00"));
            // The same lines again: refused.
            select(w, {0, 1});
            // As in the transfer of whole notes, the refusal comes before anything is saved. It
            // names I1, the note of the first marked row.
            QVERIFY(!w.SecilenleriAktar1Click());
            QCOMPARE(b.messages.shown.last(), InvoicedNotes::kAlreadyInvoiced + QStringLiteral("I1"));
            w.close();
        });
        QVERIFY(invoice.IrsaliyeFaturalastir1Click());
        const invoicing::InvoiceDocument& doc = invoice.controller().invoice();
        // The two chosen lines have the same stock and the same price but stay separate; nothing
        // is summed on this road.
        QCOMPARE(doc.lines.size(), 2);
        QCOMPARE(doc.header.ACIKLAMA, QStringLiteral("TOPLU İRSALİYE"));
        QCOMPARE(doc.header.IRSALIYEO, QStringLiteral("I1"));
        QCOMPARE(doc.lines.at(0).STOKKODU, QStringLiteral("S1"));
        QCOMPARE(doc.lines.at(0).MIKTAR, 2.0);
        QCOMPARE(doc.lines.at(0).ALISDOVIZKURU, 1.0);  // 0 on the note
        QCOMPARE(doc.lines.at(1).MIKTAR, 3.0);
        // Both lines of one stock, each at its note's price.
        QCOMPARE(doc.lines.at(1).STOKKODU, QStringLiteral("S1"));
        QCOMPARE(doc.lines.at(1).TUTAR, 10.0);
        // Taking lines into the invoice does not mark their notes; that has to wait until the
        // invoice is saved.
        QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye where faturano is not null")), 0);
        invoice.edt_acikkapali->setCurrentText(QStringLiteral("Acık"));
        invoice.edt_acikkapaliActivated();
        QVERIFY2(invoice.btn_kaydetClick(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
        // Both notes now carry the invoice: none of the account's lines is offered again.
        whenShown<Tfrm_irsaliyeler>([&](Tfrm_irsaliyeler& w) {
            QVERIFY(w.listele());
            // The S2 line of I1 was not transferred, yet it is not offered again either: the mark
            // sits on the whole note, so taking one line uses up the others with it.
            listedAgain = w.listDataset().rowCount();
            w.close();
        });
        QVERIFY(invoice.btn_degistirClick());
        QVERIFY(invoice.IrsaliyeFaturalastir1Click());
        // "İptal" asks before it cancels the invoice: answered no, it stays.
        b.messages.answers = {false};
        invoice.btn_iptalClick();
        invoice.close();
    };
    b.openNewInvoice(invoiceShown);
    QCOMPARE(listedAgain, 0);
    b.verifyStampedByC1sInvoice({n1, n2});
    // Of the three notes, I3 of C2 stays without an invoice although it was listed in the window
    // for a while.
    QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye where faturano is not null")), 2);
    QCOMPARE(b.count(QStringLiteral("select count(*) from stokhareketi")), stockRows);
}

namespace {

/// Three cash receipts of company 02, where the user holds a rights row too;
/// the current company has the box they name.
void addCashRowsOfAnotherCompany(Books& b)
{
    // Rights in both companies are needed: 02 to list the rows and 01, the current company, to
    // save them.
    test::grantRights(b.db, QStringLiteral("kasa"), Rights::full());
    test::grantRights(b.db, QStringLiteral("kasa"), Rights::full(), QStringLiteral("02"));
    // The receipts name the box KASA, and they are to be saved in company 01, so a box of that
    // name has to exist there.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into kasalar (kayitno, sirketkodu, kasaadi, parabirimi) values "
                               "(gen_id(autoinckasalar, 1), '01', 'KASA', 'TL')"));
    // The amounts differ so that a sum tells which rows were taken: 100 and 250.5 give 350.5,
    // while the third row with 7 is left unmarked. The rate 1.2345 shows whether four decimals
    // survive the transfer.
    for (const auto& [number, amount] : {std::pair{"K-1", 100.0}, std::pair{"K-2", 250.5}, std::pair{"K-3", 7.0}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into kasa (kayitno, sirketkodu, kasaadi, evrakno, carikod, cariunvan, "
                                   "islemturu, islemcinsi, islemtarihi, tutar, parabirimi, dovizkuru, karsihesap, "
                                   "aciklama) values (gen_id(autoinckasa, 1), '02', 'KASA', :n, 'C1', 'Müşteri C1', "
                                   "'Gelir', 'Nakit', :d, :t, 'TL', 1.2345, 'H', 'devir')"),
                    {{QStringLiteral("n"), QString::fromLatin1(number)},
                     {QStringLiteral("d"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
                     {QStringLiteral("t"), amount}});
    b.tr.commitWrites();
}

}  // namespace

void TestDocumentTransfer::cashRows_eachMarkedRowOnceIntoTheCashWindow()
{
    Books b;
    addCashRowsOfAnotherCompany(b);
    cashbank::Tfrm_kasa kasa(b.session, b.messages);
    // The window is built directly and not through the opener, so it has to be given one before it
    // can open the transfer window.
    kasa.setOpener(&b.opener);
    kasa.show();
    // Goes through the menu action, found by its object name, so that its connection to the
    // command is tested too. The next test calls the command's method directly.
    auto* command = kasa.findChild<QAction*>(QStringLiteral("Aktarma1"));
    QVERIFY(command && command->isEnabled());
    // Set near the end of the step. A check that fails inside the step leaves it early, and the
    // flag then stays false.
    bool ran = false;
    whenShown<Tfrm_aktarma>([&](Tfrm_aktarma& w) {
        QCOMPARE(w.source(), TransferSource::Kasa);
        QCOMPARE(w.edt_kaynak->text(), QStringLiteral("kasa"));
        QVERIFY(w.grd_detay->isHidden());
        // The rows lie in company 02, so the list has to be pointed there.
        w.edt_sirketkodu->setText(QStringLiteral("02"));
        QVERIFY(w.Listele1Click());
        QCOMPARE(w.list().rowCount(), 3);
        auto* view = w.grd_liste->findChild<QTableView*>();
        QVERIFY(view);
        // Marks K-1 and K-2; K-3 stays in the list to show that unmarked rows are not taken.
        for (const int row : {0, 1})
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Three presses with two marked rows: the two rows, each once.
        QVERIFY2(w.Aktar1Click(), qPrintable(b.messages.shown.join(QLatin1Char('|'))));
        QVERIFY(!w.Aktar1Click());
        QVERIFY(!w.Aktar1Click());
        ran = true;
        w.close();
    });
    // Blocks until the step has closed the transfer window, so the flag can be checked straight
    // after.
    command->trigger();
    QVERIFY(ran);
    // Rows of the current company, saved and posted by the cash window's own save, the window locked on the last.
    QCOMPARE(b.column(QStringLiteral("select sirketkodu, kasaadi, evrakno, carikod, islemturu, islemcinsi, "
                                     "tutar, dovizkuru, aciklama, islemtarihi from kasa where sirketkodu = '01' "
                                     "order by kayitno")),
             (QStringList{QStringLiteral("01/KASA/K-1/C1/Gelir/Nakit/100/1.2345/devir/2026-03-04T00:00:00.000"),
                          QStringLiteral("01/KASA/K-2/C1/Gelir/Nakit/250.5/1.2345/devir/2026-03-04T00:00:00.000")}));
    QCOMPARE(b.column(QStringLiteral("select count(*), sum(alacak) from cari_hareket where sirketkodu = '01' "
                                     "and carikod = 'C1' and evrakcinsi = 'KASA'")),
             QStringList{QStringLiteral("2/350.5")});
    // The transfer copies: the three source rows remain in their own company.
    QCOMPARE(b.count(QStringLiteral("select count(*) from kasa where sirketkodu = '02'")), 3);
    QCOMPARE(kasa.state(), cashbank::MoneyWindow::State::Locked);
    // K-2 was the last row transferred, so the window is left standing on it.
    QCOMPARE(kasa.text(QStringLiteral("EVRAKNO")), QStringLiteral("K-2"));
}

void TestDocumentTransfer::cashTransfer_needsTheRightAndRowsOfItsOwnKind()
{
    Books b;
    addCashRowsOfAnotherCompany(b);
    // Without the cash module's second special right the transfer window does not open.
    Rights limited = Rights::full();
    limited.set(shell::Right::OZELYETKI2, QStringLiteral("H"));
    // Replaces the full rights that addCashRowsOfAnotherCompany granted for this module in the
    // current company.
    test::grantRights(b.db, QStringLiteral("kasa"), limited);
    {
        // The scope ends this window before the rights are changed again; the second window is
        // built after the new grant.
        cashbank::Tfrm_kasa kasa(b.session, b.messages);
        kasa.setOpener(&b.opener);
        kasa.show();
        // No step is queued here, because no window may open. The command has to return false by
        // itself and leave the refusal as the last message.
        QVERIFY(!kasa.aktarmaClick());
        QCOMPARE(b.messages.shown.last(), shell::refusal::kNotAuthorised);
    }
    test::grantRights(b.db, QStringLiteral("kasa"), Rights::full());
    cashbank::Tfrm_kasa kasa(b.session, b.messages);
    kasa.setOpener(&b.opener);
    kasa.show();
    bool ran = false;
    whenShown<Tfrm_aktarma>([&](Tfrm_aktarma& w) {
        // The list switched to bank rows: nothing goes into the cash window.
        w.setSource(TransferSource::Banka);
        QVERIFY(w.Listele1Click());
        QVERIFY(!w.Aktar1Click());
        // Cash rows with none marked: nothing either.
        w.setSource(TransferSource::Kasa);
        w.edt_sirketkodu->setText(QStringLiteral("02"));
        QVERIFY(w.Listele1Click());
        // Makes sure no row is marked, whatever the listing may have left selected.
        w.grd_liste->findChild<QTableView*>()->clearSelection();
        QVERIFY(!w.Aktar1Click());
        ran = true;
        w.close();
    });
    // The command reports success because the window was opened, even though nothing was
    // transferred; the count below shows that company 01 got no row.
    QVERIFY(kasa.aktarmaClick());
    QVERIFY(ran);
    QCOMPARE(b.count(QStringLiteral("select count(*) from kasa where sirketkodu = '01'")), 0);
}

}  // namespace tst_documenttransfer

NORELSA_TEST_MAIN(tst_documenttransfer, TestDocumentTransfer)

#include "tst_documenttransfer.moc"
