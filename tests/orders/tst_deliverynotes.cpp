// The delivery note over a real Firebird database: numbering, the save's
// checks, the save with its stock posting as one unit of work, change and
// re-save, deletion, the invoice made from a note, average due dates and
// the account's balance.

#include "cp1254.h"
#include "database.h"
#include "dbchecks.h"
#include "dberror.h"
#include "deliverynotechecks.h"
#include "deliverynotecontroller.h"
#include "deliverynoteerror.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "deliverynotesettings.h"
#include "displayformat.h"
#include "messages.h"
#include "notedues.h"
#include "noteinvoice.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

#include <QTemporaryDir>

namespace tst_deliverynotes {

using namespace nor;
using namespace nor::orders;
using nor::test::TestDatabase;

namespace {

// Company, user, day and customer are shared by the fixture, the window state and the tests' own
// SQL. A test that wants another company's view passes its own code, as the numbering test does
// with "02", which holds no notes.
const QString kCompany = QStringLiteral("01");
const QString kUser = QStringLiteral("ali");
// The day is fixed because expected texts are worked out from it by hand: 20 days earlier is
// 22.02.2026 in the balance message, and 25 days later is 08.04.2026 in the due-date test.
// Changing it means recalculating those literals as well as the 14.03.2026 in the deletion log.
const QDate kToday(2026, 3, 14);
const QString kCustomer = QStringLiteral("C1");

// Header dates are date-times, so a bare day is stored as its midnight. Tests that check a stored
// date either compare its date() part or the text of the day.
QDateTime day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/// The delivery-note parameters as seeded, with some changed: "13=1" sets parameter 13.
DeliveryNoteSettings settings(const QStringList& changes = {})
{
    // Starts from the seeded defaults on each call, so changes made for one test never reach
    // another. Parameters that are not listed keep their seeded value.
    QStringList values = DeliveryNoteSettings::defaults().values;
    for (const QString& change : changes) {
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        // Parameter numbers count from 1 and the list from 0: "13=1" writes "1" at index 12, and
        // "08=1" reads as 8 and writes index 7. Text after the sign is taken as it stands, so
        // "36=" stores an empty value. The number must lie within the list, since the index is
        // used directly.
        values[change.left(eq).toInt() - 1] = change.mid(eq + 1);
    }
    return DeliveryNoteSettings::fromParameters(values);
}

// Tests fill this by position, so the order of the fields is part of their meaning: {"S1", 2, 5,
// 0, "USD", 30} is 2 pieces at 5 USD, no VAT, at a rate of 30. Leaving out the tail gives 18 %
// VAT, TL at rate 1 and no due days. A new field belongs at the end, or existing lists shift.
struct LineInput {
    QString code;
    double quantity = 1;
    double price = 0;
    double vat = 18;
    QString currency = QStringLiteral("TL");
    double rate = 1;
    double dueDays = 0;
};

/// A fresh database with the full schema, one customer card and the
/// services on the shared transaction.
struct Books {
    // The members are built in this order and lean on one another: the database reference comes
    // from the test database, the transaction from the database, and the parameters from the
    // seeded defaults. Moving one above what it uses would bind it to something not yet
    // constructed.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    DocumentContext context{kCompany, kUser, kToday};
    // Read at the moment of each posting() call. A test that wants other rules assigns this before
    // it saves; changing it later has no effect on a save already made.
    DeliveryNoteSettings params = settings();

    Books()
    {
        // The title must match the one newNote() writes and the one the window's account picker
        // returns, since tests compare it in the stored lines and in the deletion log.
        addAccount(kCustomer, QStringLiteral("Müşteri A.Ş."));
        // The company's only box, which takes the invoice paid in cash.
        test::addCashBox(db);
    }

    void addAccount(const QString& code, const QString& title)
    {
        // Starts the card from the zero-balance columns and adds the currency, so that any balance
        // found later stems from rows the test itself caused.
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        test::addAccount(db, {code, title, kCompany, columns});
    }

    void addStock(const QString& code, double opening)
    {
        // The quantity goes in as the card's opening stock. Later expectations count from it:
        // opened with 10, a sale of 3 leaves 7 and a purchase of 4 leaves 14.
        test::addStock(db, {code, {}, kCompany, test::openingStock(opening)});
    }

    // A posting object is made for each call over the shared database and transaction, with the
    // parameters given. The form without arguments takes the fixture's current ones.
    DeliveryNotePosting posting(const DeliveryNoteSettings& s) { return {db, tr, context, s}; }
    DeliveryNotePosting posting() { return posting(params); }

    /// A new note as "Yeni" leaves it (header stored, "YENİ İRSALİYE") with the lines entered.
    DeliveryNote newNote(const QString& type, const QList<LineInput>& lines, const QString& number = {})
    {
        // Only the header reaches the database here. The lines stay in the returned note until
        // irsaliyekaydi() writes them, which is why a failed save can be checked for leaving no
        // line rows at all.
        DeliveryNote n;
        DeliveryNoteHeader& h = n.header;
        // Without a number the note takes the repository's next one for its type. A given number
        // is used unchecked, which lets tests store two notes under "A7" and see what the number
        // check says.
        h.IRSALIYEO = number.isEmpty() ? DeliveryNoteRepository(db, tr).nextNumber(kCompany, type, params) : number;
        h.IRSALIYETARIHI = day(kToday);
        h.IRSALIYETURU = type;
        h.ACIKKAPALI = notepayment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.EVRAKCINSI = kNoteKind;
        h.FATURAOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        h.USDKURU = 1;
        h.EUROKURU = 1;
        // Storing comes before the lines are added, and h refers into the note being returned, so
        // the key the header gets here is the one tests read from KAYITNO afterwards. Rates set
        // further down exist only in memory until the note is saved.
        posting().storeNew(h);
        for (const LineInput& s : lines) {
            DeliveryNoteLine l;
            l.STOKKODU = s.code;
            l.STOKADI = QStringLiteral("Malzeme ") + s.code;
            l.MIKTAR = s.quantity;
            l.TUTAR = s.price;
            l.KDVORANI = s.vat;
            l.PARABIRIMI = s.currency;
            l.DOVIZKURU = s.rate;
            l.BIRIMCARPANI = 1;
            l.ALISDOVIZKURU = 1;
            // With these at 1, a line's amount depends on quantity, price and VAT alone, and
            // expected figures can be worked out by hand: 3 × 10 with 18 % VAT is 35.40.
            l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1;
            l.SATISVADEGUN = s.dueDays;
            n.lines << l;
            // A note with a USD or EURO line carries that currency's rate of its day.
            if (s.currency == QLatin1String("USD")) h.USDKURU = s.rate;
            // The last line in a currency decides the header's rate when several lines in that
            // currency carry different ones. Lines in TL leave both header rates at 1.
            if (s.currency == QLatin1String("EURO")) h.EUROKURU = s.rate;
        }
        return n;
    }

    // The usual save: stock posting as asked, 30 for USD and 32 for EURO as the window's rates,
    // and full rights. Passing false switches only the stock box off; a test that needs other
    // rates or a typed due date changes the returned copy.
    NoteSaveOptions options(bool stock = true) const
    {
        NoteSaveOptions o;
        o.stokHareketi = stock;
        o.rates = NoteRates{30, 32};
        o.rights = shell::Rights::full();
        return o;
    }

    QStringList rows(const QString& sql, const QVariantHash& params = {})
    {
        // Each result row comes back as one text with its cells joined by "|", amounts with two
        // decimals and empty cells as "<null>". Without an "order by" in the SQL the order is the
        // database's own, so queries that expect several rows sort them.
        return test::rowTexts(db, tr, sql, params, test::CellText::Days);
    }

    double remaining(const QString& code)
    {
        // Reads the quantity kept on the stock card, not the sum of the movements. A save that
        // wrote its movement rows but did not recount the card would therefore be caught here.
        return Query::scalar(db, tr, QStringLiteral("select kalanstokmiktari from stok where stokno = :c"),
                             {{QStringLiteral("c"), code}})
            .toDouble();
    }

    // The "where" is always part of the statement, so a caller that wants the whole table passes
    // "1 = 1". Values go in as bound parameters; only the table and condition are joined as text.
    qint64 count(const QString& table, const QString& where, const QVariantHash& params)
    {
        // Table names come from the tests' own texts.
        return Query::scalar(
                   db, tr, QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params)
            .toLongLong();
    }

    /// Every row the note owns outside its own tables.
    qint64 postedRows(qint64 key)
    {
        // The tables hold the note's key in two forms: the stock movements as text, the others as
        // a number, so it is bound both ways. The sum is zero only if all five counts are. Invoice
        // lines, and the totals filed under the invoice's own key, are not included and tests
        // check those apart.
        const QVariantHash k{{QStringLiteral("k"), static_cast<double>(key)}};
        return count(QStringLiteral("stokhareketi"), QStringLiteral("stokhareketkodu = :t and islemcinsi = 'İRSALİYE'"),
                     {{QStringLiteral("t"), QString::number(key)}}) +
               count(QStringLiteral("ttutarlari"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'İRS'"), k) +
               count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'IRSLY'"), k) +
               count(QStringLiteral("kasa"), QStringLiteral("evrakkayitno = :k and evrakturu = 'IRSLY'"), k) +
               count(QStringLiteral("fatura"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'IRSLY'"), k);
    }

    /// A failure injected into the account ledger: every insert into CARI_HAREKET fails.
    void breakAccountLedger()
    {
        // The failure is set up in a transaction of its own, so it stays in place when the save's
        // work is rolled back.
        Transaction ddl(db);
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION CARI_KAPALI 'account ledger unavailable'"));
        // Committed before the trigger is created, because Firebird carries out metadata changes
        // at commit and the trigger names this exception. The second commit puts the trigger in
        // force; from then on an insert into the ledger raises a database error inside the save.
        ddl.commit();
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE TRIGGER CARI_ARIZA FOR CARI_HAREKET BEFORE INSERT AS BEGIN "
                                                "EXCEPTION CARI_KAPALI; END"));
        ddl.commit();
    }
};

}  // namespace

}  // namespace tst_deliverynotes

// Qt Test can carry a list of lines in a data column only if the type is known to the metatype
// system. The macro has to stand at global scope, which is why the namespace is closed before it
// and opened again after, and it must come before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(QList<tst_deliverynotes::LineInput>)

namespace tst_deliverynotes {

namespace {

// Sorted by the row's key, so the movements come in the order they were written and can be
// compared with the note's lines one by one. The parameter is the note's key as text.
const QString kStockRows = QStringLiteral(
    "select stokno, islemturu, girismiktar, cikismiktar, cikistutar, islemcinsi, stokhareketkodu, "
    "evrakno, aciklama from stokhareketi where stokhareketkodu = :t order by kayit_no");

}  // namespace

// Qt Test runs the private slots in the order declared here, whatever the order of the definitions
// below, and a slot ending in _data feeds the slot of the same name one row at a time. Tests that
// touch the database build their own Books as a local, so no rows pass from one test or data row
// to the next. Q_OBJECT in a source file needs the .moc include at the end.
class TestDeliveryNotes : public QObject {
    Q_OBJECT
private slots:
    void numbering_countsTheCompanysNotesOrTheSalesNotesFromTheOffset();
    void save_postsOneStockRowPerLineAndRecountsTheCard();
    void save_incomingNoteAndTheSpellingWithoutTurkishCapitals();
    void resave_replacesThePostingsLeavingOneRowPerLine();
    void save_withoutTheStockBoxTakesEarlierStockRowsBack();
    void saveProblems_data();
    void saveProblems();
    void numberCheck_newNotesMeetSalesNotesSavedOnesEveryNote();
    void balanceRule_refusesAnOldDebtAndLetsTheGraceDaysThrough();
    void changeRefusal_data();
    void changeRefusal();
    void cancelDecision_buttonNeedsTheRightTheMenuLetsANewNoteGo();
    void delete_removesTheNoteAndEverythingItPosted();
    void invoice_salesReturnPaidInCashNetsToZero();
    void invoice_refusals();
    void invoice_usdNoteInCashNetsToZeroInUsd();
    void invoice_foreignRowsTlValueInWholeKurus_data();
    void invoice_foreignRowsTlValueInWholeKurus();
    void invoice_usdNoteOfAWindowWithoutRates_takesTheNotesRateNotOne();
    void invoice_perCurrencyRowsUnderParameter45();
    void invoice_madeAgainWhenTheNoteIsSavedAgain();
    void invoice_headerTotalsAreTheInvoicesOwn_data();
    void invoice_headerTotalsAreTheInvoicesOwn();
    void failedAccountPosting_leavesNoRowOfTheNoteAndTheCardsAsTheyWere();
    void dueDates_averageWeightedByLineTotals();
    void dueDates_leaveOtherUsersScratchRowsAlone();
    void balance_countsTlMovementsOnly();
    void window_newNoteIsStoredAtOnceAndGoesWhenClosedWithoutSaving();
    void window_lineLimitOfSalesNotes();
    void window_negativeStockReadsTheLinesOwnCard();
    void window_changedNoteCountsItsOwnIssueAsAvailable();
    void window_changeKeepsThePostingsUntilTheNextSave();
    void window_deleteAsksThenRemovesEverythingAndLogs();
    void window_invoiceUsesTheWindowsRatesAndOpensTheInvoice();
    void window_anotherUsersNewNoteKeepsTheListClosed();
    void window_merge_data();
    void window_merge();
    void window_rateToolsAndKdvDus();
    void window_previousPriceWarning_data();
    void window_previousPriceWarning();
    void window_invoiceChoice_data();
    void window_invoiceChoice();
    void window_cancelTakesThePostingsAndTheInvoiceBack();
    void window_copies_data();
    void window_copies();
    void window_markOldAndLockAll();
    void window_barcodeLine_data();
    void window_barcodeLine();
};

namespace {

/// The delivery-note window's state over the fixture's database, opened as
/// the window opens it, with full rights and the seeded parameters changed.
struct Window {
    // Held by reference, so the fixture must be declared before the window and outlive it. Several
    // windows can work over one fixture, which is how tests reopen a note that another window left
    // behind.
    Books& b;
    // Takes the place of message boxes. Answers put into it are used up question by question, and
    // once none are left a question counts as answered yes; tests therefore queue only the "no"
    // they need.
    RecordedMessages messages;
    shell::LoginContext login;
    // Declared after the messages and the login it was given, so it is destroyed before them. It
    // goes on using this login after opening: the deletion test sets the program folder only
    // afterwards, and the log is still found there.
    std::unique_ptr<DeliveryNoteController> ctl;
    QList<qint64> invoicesOpened;

    explicit Window(Books& books, const QStringList& changes = {},
                    const std::function<void(shell::LoginContext&)>& before = {}, bool otherNewNote = false)
        : b(books)
    {
        login.aktifsirketkodu = kCompany;
        login.kullanici = kUser;
        login.kullanicikodu = QStringLiteral("3");
        // Runs after the defaults are filled and before the controller exists, so a test can
        // override any login value that opening the window might read.
        if (before) before(login);
        // The company's own parameter rows, read when the window opens.
        Query::exec(b.db, b.tr, QStringLiteral("delete from formparemetreleri where formadi = 'irsaliye'"));
        // The window takes its parameters from the database, not from the fixture's params, so the
        // company's rows are replaced before the controller is created. Changes passed to Window
        // apply to the window alone; a direct posting() in the same test still uses the fixture's
        // set.
        test::addWindowParameterRows(b.db, kNoteModule, kCompany, settings(changes).values);
        ctl = std::make_unique<DeliveryNoteController>(b.db, messages, login, kToday);
        // Answers the account picker with the fixture's customer instead of opening a dialog. A
        // new note therefore has its account filled in as soon as Yeni1Click() returns.
        ctl->firmaadi_ara = [] {
            invoicing::AccountChoice c;
            c.CARIKOD = kCustomer;
            c.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
            c.MUSTERITIPI = QStringLiteral("ALICI");
            return std::optional<invoicing::AccountChoice>(c);
        };
        // Records the invoice's key where the program would open the invoice. It captures this
        // window object, so a Window must stay where it was built.
        ctl->openInvoice = [this](qint64 key) { invoicesOpened << key; };
        // Has to be set before FormShow(), because that call decides whether the list of notes is
        // opened.
        ctl->otherNewNote = otherNewNote;
        ctl->FormShow();
        // Rights are given once the window is open. Tests that need fewer call setRights() again
        // later and then restore them on the same window.
        ctl->setRights(shell::Rights::full());
    }
};

}  // namespace

void TestDeliveryNotes::window_newNoteIsStoredAtOnceAndGoesWhenClosedWithoutSaving()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    Window w(b);
    QVERIFY(w.ctl->Yeni1Click());
    const qint64 key = w.ctl->header().KAYITNO;
    QCOMPARE(w.ctl->header().IRSALIYEO, QStringLiteral("1"));
    QCOMPARE(w.ctl->header().CARIKOD, kCustomer);
    QCOMPARE(w.ctl->lockCaption(), notetext::kOpenCaption);
    // Read through a separate repository rather than from the controller, which shows that the
    // header is already in the database, marked as new, before anything is saved.
    QCOMPARE(DeliveryNoteRepository(b.db, b.tr).header(kCompany, key)->IRSALIYEDURUMU, notestatus::kYeni);
    QVERIFY(w.ctl->addLine(QStringLiteral("S1"), 2));
    w.messages.answers = {false};  // "Kaydetmek İstiyor musunuz ?": no
    QCOMPARE(w.ctl->FormClose(), DeliveryNoteController::CloseOutcome::Closed);
    QCOMPARE(w.messages.last(), DeliveryNoteController::kCloseNewQuestion);
    // Declining to save a note that is still new removes its stored header. The line entered above
    // never took stock, so the card still shows its opening 10.
    QVERIFY(!DeliveryNoteRepository(b.db, b.tr).header(kCompany, key));
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
}

void TestDeliveryNotes::window_lineLimitOfSalesNotes()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    Window w(b, {QStringLiteral("31=2")});
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("S1")));
    QVERIFY(w.ctl->addLine(QStringLiteral("S1")));
    // The limit of 2 comes from the parameter set above. The third line is refused and not kept,
    // and the message names the limit.
    QVERIFY(!w.ctl->addLine(QStringLiteral("S1")));
    QCOMPARE(w.messages.last(), QStringLiteral("Bu İrsaliyeye 2 Kalem Malzemeden Fazla Giriş Yapamazsınız"));
    // The spelling without the dotted capital is accepted and turned into the standard one, which
    // the next check reads back. The change of type also lifts the limit at once, for the note
    // that already has two lines.
    QVERIFY(w.ctl->setType(QStringLiteral("ALIM IRSALIYESI")));
    QCOMPARE(w.ctl->header().IRSALIYETURU, notetype::kAlim);
    QVERIFY(w.ctl->addLine(QStringLiteral("S1")));  // purchase notes take any number of lines
    QVERIFY(!w.ctl->addLine(QStringLiteral("YOK")));
    QCOMPARE(w.messages.last(), notetext::kUnknownStock);
    // A type outside the known ones is refused, and the purchase type set before stays.
    QVERIFY(!w.ctl->setType(QStringLiteral("SEVK İRSALİYESİ")));
    QCOMPARE(w.messages.last(), notetext::kWrongType);
    // Deleting a line re-totals at once.
    const double before = w.ctl->header().GENELTOPLAM;
    QVERIFY(w.ctl->setPrice(0, 10));
    QVERIFY(w.ctl->header().GENELTOPLAM > before);
    QVERIFY(w.ctl->removeLine(0));
    // Equal to the earlier total because the line was entered without a price and so had added
    // nothing to it; removing it takes off exactly what setPrice() had put on.
    QCOMPARE(w.ctl->header().GENELTOPLAM, before);
}

void TestDeliveryNotes::window_negativeStockReadsTheLinesOwnCard()
{
    Books b;
    b.addStock(QStringLiteral("AZ"), 2);
    b.addStock(QStringLiteral("COK"), 100);
    Window w(b, {QStringLiteral("08=1")});
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("COK"), 5));
    // The check looks at the card of the line's own stock: AZ has 2, so 3 is refused although COK,
    // entered just before, has plenty left. The refused line is not added.
    QVERIFY(!w.ctl->addLine(QStringLiteral("AZ"), 3));
    QCOMPARE(w.messages.last(), notetext::kNegativeStock);
    // Taking exactly what is left is allowed; only going below zero is refused. As the earlier
    // attempt left no line, this one gets index 1.
    QVERIFY(w.ctl->addLine(QStringLiteral("AZ"), 2));
    QVERIFY(!w.ctl->setQuantity(1, 3));  // the quantity of a line being entered meets the check too
    QCOMPARE(w.messages.last(), notetext::kNegativeStock);
    // A refused quantity leaves the line as it was, at 2.
    QCOMPARE(w.ctl->note().lines.at(1).MIKTAR, 2.0);
    QVERIFY(w.ctl->setType(notetype::kAlim));
    QVERIFY(w.ctl->addLine(QStringLiteral("AZ"), 30));  // a purchase takes in
}

// A note opened for change still holds its postings: what it issued is its
// own, so its unchanged quantity is no negative stock, one more is.
void TestDeliveryNotes::window_changedNoteCountsItsOwnIssueAsAvailable()
{
    Books b;
    b.addStock(QStringLiteral("AZ"), 2);
    Window w(b, {QStringLiteral("08=1")});
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("AZ"), 2));
    QVERIFY(w.ctl->Kaydet1Click());
    QCOMPARE(b.remaining(QStringLiteral("AZ")), 0.0);
    QVERIFY(w.ctl->Degistir1Click());
    // The card stands at 0, but the 2 this note issued are added back for the check: 0 + 2 gives 2
    // available, so typing 2 passes and typing 3 warns. Without that, a saved note could not be
    // re-saved unchanged once its stock was used up.
    QVERIFY(!w.ctl->typedQuantityCheck(0).warning(QStringLiteral("2")));
    QCOMPARE(w.ctl->typedQuantityCheck(0).warning(QStringLiteral("3")).value_or(QString()), notetext::kNegativeStock);
    // A new line of the same stock finds nothing free: the stored line still takes its 2.
    QVERIFY(!w.ctl->addLine(QStringLiteral("AZ"), 1));
    QCOMPARE(w.messages.last(), notetext::kNegativeStock);
    // With the stored line lowered to 1, one is free for a new line.
    QVERIFY(w.ctl->setQuantity(0, 1));
    QVERIFY(w.ctl->addLine(QStringLiteral("AZ"), 1));
    QVERIFY(w.ctl->Degistir1Click());
    // The two lines of 1 replace the stored line of 2. The card ends at 0 again, since the save
    // takes the old issue back before the new one counts: 0 + 2 − 1 − 1.
    QCOMPARE(b.remaining(QStringLiteral("AZ")), 0.0);
}

void TestDeliveryNotes::window_changeKeepsThePostingsUntilTheNextSave()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    Window w(b);
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("S1"), 3));
    QVERIFY(w.ctl->Kaydet1Click());
    QCOMPARE(w.ctl->statusText(), notetext::kSaved);
    QCOMPARE(w.ctl->lockCaption(), notetext::kLockedCaption);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 7.0);
    // Saving locks the screen, so entry is refused until the note is opened with Degistir1Click().
    QVERIFY(!w.ctl->setQuantity(0, 5));  // locked
    QCOMPARE(w.messages.last(), notetext::kSaveWhileLocked);

    QVERIFY(w.ctl->Degistir1Click());
    QCOMPARE(w.ctl->statusText(), notetext::kUnlocked);
    // Opening a note for change takes nothing back. This matters for the next step: if the change
    // is abandoned, the postings of the last save must still be there.
    QCOMPARE(b.remaining(QStringLiteral("S1")), 7.0);  // still posted
    QVERIFY(w.ctl->setQuantity(0, 5));
    w.messages.answers = {false};  // "Değiştirmek İstiyor musunuz ?": no
    QCOMPARE(w.ctl->FormClose(), DeliveryNoteController::CloseOutcome::Closed);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 7.0);
    // After "no" the new quantity of 5 is dropped; both the card and the stored line still show
    // the saved 3.
    QCOMPARE(DeliveryNoteRepository(b.db, b.tr).lines(kCompany, w.ctl->header().KAYITNO).at(0).MIKTAR, 3.0);

    // A second window over the same database finds the stored note as its current one when it
    // opens, without Yeni1Click().
    Window again(b);
    QVERIFY(again.ctl->Degistir1Click());
    QVERIFY(again.ctl->setQuantity(0, 5));
    QVERIFY(again.ctl->Degistir1Click());  // an open note: "Değiştir" saves
    // The old issue of 3 is replaced, not added to: 10 − 5 leaves 5, where keeping both would
    // leave 2. The single movement row checked next says the same.
    QCOMPARE(b.remaining(QStringLiteral("S1")), 5.0);
    QCOMPARE(b.rows(QStringLiteral("select cikismiktar from stokhareketi")), QStringList{QStringLiteral("5.00")});
}

void TestDeliveryNotes::window_deleteAsksThenRemovesEverythingAndLogs()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    QTemporaryDir folder;
    QFile log(folder.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    // The empty log file is closed again before the controller works, because the controller
    // writes to the same path by itself.
    log.close();
    Window w(b);
    w.login.programyolu = folder.path();
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("S1"), 4));
    // 4 pieces at 1.18 make a total of 4.72, an amount with kuruş, so that the decimal comma in
    // the log's last field is tested too.
    QVERIFY(w.ctl->setPrice(0, 1.18));
    QVERIFY(w.ctl->Kaydet1Click());
    const qint64 key = w.ctl->header().KAYITNO;
    w.messages.answers = {false};
    // The queued "no" is used up here, and the note and its stock stay as they were: 10 − 4 = 6.
    // The second call finds no queued answer and is taken as yes.
    QVERIFY(!w.ctl->SilClick());
    QCOMPARE(w.messages.last(), DeliveryNoteController::kDeleteQuestion);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 6.0);
    QVERIFY(w.ctl->SilClick());
    QVERIFY(!w.ctl->hasNote());
    QCOMPARE(b.postedRows(key), qint64(0));
    QVERIFY(!DeliveryNoteRepository(b.db, b.tr).header(kCompany, key));
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is written in code page 1254, so it has to be decoded before its Turkish letters can
    // be compared. Fields are separated by four dashes; the first is the title, and from the sixth
    // on come account, number, date and total. The ones between are not checked.
    const QStringList fields = cp1254::decode(log.readAll()).trimmed().split(QStringLiteral("----"));
    QCOMPARE(fields.at(0), QStringLiteral("İRSALİYE SİLME"));
    QCOMPARE(fields.mid(5), (QStringList{QStringLiteral("Müşteri A.Ş."), QStringLiteral("1"),
                                         QStringLiteral("14.03.2026"), QStringLiteral("4,72")}));
}

void TestDeliveryNotes::window_invoiceUsesTheWindowsRatesAndOpensTheInvoice()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    // Both currencies get a rate row for the fixture's day, which the window reads as it opens;
    // inserting them after Window is built would be too late.
    for (const auto& [currency, rate] : {std::pair{"USD", 30.0}, std::pair{"EURO", 32.0}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("b"), QString::fromLatin1(currency)},
                     {QStringLiteral("r"), rate},
                     {QStringLiteral("t"), day(kToday)}});
    // The login carries a different USD rate, 7, on purpose. The window must take 30 from the
    // day's rates, and the login's own value must still be 7 after the invoice is made, as checked
    // further down.
    Window w(b, {QStringLiteral("06=1")}, [](shell::LoginContext& login) { login.dolarkuru = 7; });
    QCOMPARE(w.ctl->usdRate(), 30.0);  // the day's rates, read at opening
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("S1"), 1));
    QVERIFY(w.ctl->setPrice(0, 2));
    QVERIFY(w.ctl->changeLine(0, [](DeliveryNoteLine& l) {
        l.PARABIRIMI = QStringLiteral("USD");
        l.DOVIZKURU = 30;
    }));
    // The invoice number and date are filled in but the note's own "make an invoice" choice is not
    // set here, so the save asks whether to make one.
    QVERIFY(w.ctl->changeHeader([](DeliveryNoteHeader& h) {
        h.DOVIZPARABIRIMI = QStringLiteral("USD");
        h.FATURANO = QStringLiteral("F-1");
        h.FATURATARIHI = day(kToday);
    }));
    QVERIFY(w.ctl->Kaydet1Click());  // the invoice question is answered yes
    QCOMPARE(w.invoicesOpened.size(), 1);
    QCOMPARE(w.login.dolarkuru, 7.0);
    // One piece at 2 USD is a debit of 2.00 USD, carried with its TL value at the window's rate: 2
    // × 30 = 60.00.
    QCOMPARE(b.rows(QStringLiteral("select borc, parabirimi, d_borc, ekaciklama from cari_hareket")),
             QStringList{QStringLiteral("2.00|USD|60.00|USD KURU :30")});
    // The note is already linked to an invoice, so asking for one again is refused by that link.
    QVERIFY(!w.ctl->Faturalastir1Click());
    QCOMPARE(w.messages.last(), NoteInvoice::kSecondByLink);
}

void TestDeliveryNotes::window_anotherUsersNewNoteKeepsTheListClosed()
{
    Books b;
    // Stores a new note directly, without a window, as another user would have left it.
    b.newNote(notetype::kSatis, {});
    Window w(b, {}, {}, true);
    QVERIFY(!w.ctl->hasNote());
    QVERIFY(!w.ctl->list().isOpen());
    // A closed list does not stop new work: the note is created and numbered 2, because the other
    // user's unsaved note counts too.
    QVERIFY(w.ctl->Yeni1Click());
    QCOMPARE(w.ctl->header().IRSALIYEO, QStringLiteral("2"));
}

void TestDeliveryNotes::numbering_countsTheCompanysNotesOrTheSalesNotesFromTheOffset()
{
    Books b;
    DeliveryNoteRepository repo(b.db, b.tr);
    // The next number is the count of stored notes plus one, so an empty company starts at 1.
    QCOMPARE(repo.nextNumber(kCompany, notetype::kSatis, b.params), QStringLiteral("1"));
    DeliveryNote first = b.newNote(notetype::kSatis, {});
    QCOMPARE(first.header.IRSALIYEO, QStringLiteral("1"));
    QCOMPARE(repo.header(kCompany, first.header.KAYITNO)->IRSALIYEDURUMU, notestatus::kYeni);
    b.newNote(notetype::kAlim, {});
    // One sale and one purchase are stored, and a purchase counts both: 2 + 1 = 3.
    QCOMPARE(repo.nextNumber(kCompany, notetype::kAlim, b.params), QStringLiteral("3"));

    // With an offset the sales notes count from it; other types still count all notes.
    const DeliveryNoteSettings offset = settings({QStringLiteral("14=1000")});
    // With the offset, only the sales notes count: 1000 + 1 sale + 1 = 1002. It is a count and not
    // the highest number plus one, since the stored sale carries the number 1. Company "02" has no
    // sale and gets 1001.
    QCOMPARE(repo.nextNumber(kCompany, notetype::kSatis, offset), QStringLiteral("1002"));
    QCOMPARE(repo.nextNumber(kCompany, notetype::kAlim, offset), QStringLiteral("3"));
    QCOMPARE(repo.nextNumber(QStringLiteral("02"), notetype::kSatis, offset), QStringLiteral("1001"));
}

void TestDeliveryNotes::save_postsOneStockRowPerLineAndRecountsTheCard()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 100);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 3, 10}, {QStringLiteral("S1"), 2, 10, 8}});
    const qint64 key = note.header.KAYITNO;
    // Two lines of one stock with different VAT: 3 × 10 plus 18 % is 35.40 and 2 × 10 plus 8 % is
    // 21.60. Each gives its own movement with its own amount, and together they make the note's
    // total of 57.00.
    const NoteSaveResult r = b.posting().irsaliyekaydi(note, b.options());

    const QString k = QString::number(key);
    QCOMPARE(b.rows(kStockRows, {{QStringLiteral("t"), k}}),
             (QStringList{"S1|ÇIKIŞ|<null>|3.00|35.40|İRSALİYE|" + k + "|1|SATIŞ İRSALİYESİ",
                          "S1|ÇIKIŞ|<null>|2.00|21.60|İRSALİYE|" + k + "|1|SATIŞ İRSALİYESİ"}));
    // Both movements count against the one card: 100 − 3 − 2 = 95. The result lists that card
    // once, although two lines touched it.
    QCOMPARE(b.remaining(QStringLiteral("S1")), 95.0);
    QCOMPARE(r.stockCards.size(), 1);

    // Read afresh from the database, so these checks cover what was written and not what the save
    // left in memory.
    const DeliveryNote stored = *DeliveryNoteRepository(b.db, b.tr).document(kCompany, key);
    QCOMPARE(stored.header.IRSALIYEDURUMU, notestatus::kEski);
    QCOMPARE(stored.header.EVRAKKAYITNO, static_cast<double>(key));
    QCOMPARE(stored.header.GENELTOPLAM, 57.0);
    QCOMPARE(stored.lines.size(), 2);
    // The save copies the header's number and account title onto the lines; newNote() had left
    // them empty there.
    QCOMPARE(stored.lines.at(1).IRSALIYENO, QStringLiteral("1"));
    QCOMPARE(stored.lines.at(1).CARIUNVAN, QStringLiteral("Müşteri A.Ş."));
    QCOMPARE(b.rows(QStringLiteral("select parabirimi, ttutar from ttutarlari where evrakkayitno = :k and "
                                   "evrakcinsi = 'İRS'"),
                    {{QStringLiteral("k"), static_cast<double>(key)}}),
             QStringList{QStringLiteral("TL|57.00")});
    QCOMPARE(note.header.IRSALIYEDURUMU, notestatus::kEski);  // the caller's note is the stored one
}

void TestDeliveryNotes::save_incomingNoteAndTheSpellingWithoutTurkishCapitals()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote in = b.newNote(QStringLiteral("ALIM IRSALIYESI"), {{QStringLiteral("S1"), 4, 5}});
    b.posting().irsaliyekaydi(in, b.options());
    QCOMPARE(in.header.IRSALIYETURU, notetype::kAlim);
    // An incoming note fills the incoming quantity and leaves the outgoing one null, the reverse
    // of a sale. The card goes from 10 to 14, and the sale of 1 that follows brings it to 13.
    QCOMPARE(b.rows(QStringLiteral("select islemturu, girismiktar, cikismiktar from stokhareketi")),
             QStringList{QStringLiteral("GİRİŞ|4.00|<null>")});
    QCOMPARE(b.remaining(QStringLiteral("S1")), 14.0);

    DeliveryNote out = b.newNote(QStringLiteral("SATIŞ IRSALIYESI"), {{QStringLiteral("S1"), 1, 5}});
    b.posting().irsaliyekaydi(out, b.options());
    // The type is put right in the caller's note as well, so code that goes on using the note
    // compares against the standard spelling.
    QCOMPARE(out.header.IRSALIYETURU, notetype::kSatis);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 13.0);

    DeliveryNote odd = b.newNote(QStringLiteral("SEVK İRSALİYESİ"), {{QStringLiteral("S1"), 1, 5}});
    // A type that cannot be matched is refused by an exception, and the note stays new. There is
    // no default direction for the stock to fall back on.
    QVERIFY_THROWS_EXCEPTION(DeliveryNoteError, b.posting().irsaliyekaydi(odd, b.options()));
    QCOMPARE(odd.header.IRSALIYEDURUMU, notestatus::kYeni);
}

void TestDeliveryNotes::resave_replacesThePostingsLeavingOneRowPerLine()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 100);
    b.addStock(QStringLiteral("S2"), 50);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 3, 10}, {QStringLiteral("S2"), 2, 10}});
    b.posting().irsaliyekaydi(note, b.options());
    // Saving twice unchanged must give the same result as saving once: two movement rows, and S1
    // at 100 − 3 = 97 rather than 94.
    b.posting().irsaliyekaydi(note, b.options());
    const QVariantHash t{{QStringLiteral("t"), QString::number(note.header.KAYITNO)}};
    QCOMPARE(b.rows(kStockRows, t).size(), 2);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 97.0);

    // The changed note: the second line now holds S1; S2 is given back.
    note.lines[1].STOKKODU = QStringLiteral("S1");
    // The second line moves from 2 of S2 to 5 of S1. S1 becomes 100 − 3 − 5 = 92, and S2 returns
    // to 50 although the note no longer mentions it. The cards of the old rows therefore have to
    // be recounted along with those of the new ones.
    note.lines[1].MIKTAR = 5;
    note.lines[0].PARABIRIMI = QStringLiteral("USD");
    note.lines[0].DOVIZKURU = 30;
    note.header.USDKURU = 30;  // the note's USD rate of its day
    b.posting().irsaliyekaydi(note, b.options());
    QCOMPARE(b.rows(kStockRows, t).size(), 2);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 92.0);
    QCOMPARE(b.remaining(QStringLiteral("S2")), 50.0);
    // The totals are kept one row per currency. With one line now in USD there are two rows, and
    // the TL row of the earlier saves is not left standing twice.
    QCOMPARE(b.rows(QStringLiteral("select parabirimi from ttutarlari where evrakkayitno = :k order by parabirimi"),
                    {{QStringLiteral("k"), static_cast<double>(note.header.KAYITNO)}}),
             (QStringList{QStringLiteral("TL"), QStringLiteral("USD")}));
    QCOMPARE(DeliveryNoteRepository(b.db, b.tr).lines(kCompany, note.header.KAYITNO).size(), 2);
}

void TestDeliveryNotes::save_withoutTheStockBoxTakesEarlierStockRowsBack()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 3, 10}});
    b.posting().irsaliyekaydi(note, b.options());
    QCOMPARE(b.remaining(QStringLiteral("S1")), 7.0);
    // Saving with the stock box off also removes the movements of the earlier save, so the 3 come
    // back to the card. The note still counts as saved.
    b.posting().irsaliyekaydi(note, b.options(false));
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
    QCOMPARE(note.header.IRSALIYEDURUMU, notestatus::kEski);
}

void TestDeliveryNotes::saveProblems_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    // Names the header box the message belongs to. It is empty where the problem lies in the note
    // as a whole, as with a note that has no lines.
    QTest::addColumn<QString>("field");
    QTest::newRow("no line") << "lines" << notetext::kNoLines << "";
    QTest::newRow("another type") << "type" << notetext::kWrongType << "IRSALIYETURU";
    QTest::newRow("no type") << "notype" << notetext::kTypeRequired << "IRSALIYETURU";
    QTest::newRow("another payment") << "payment" << notetext::kWrongPayment << "ACIKKAPALI";
    QTest::newRow("no number") << "number" << notetext::kNumberRequired << "IRSALIYEO";
    QTest::newRow("no date") << "date" << notetext::kDateRequired << "IRSALIYETARIHI";
    QTest::newRow("no account") << "account" << notetext::kAccountRequired << "CARIKOD";
}

void TestDeliveryNotes::saveProblems()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Books b;
    // A note that passes every check; each data row then spoils exactly one thing in it.
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 1}});
    DeliveryNoteHeader& h = note.header;
    if (change == QLatin1String("lines")) note.lines.clear();
    if (change == QLatin1String("type")) h.IRSALIYETURU = QStringLiteral("SEVK İRSALİYESİ");
    if (change == QLatin1String("notype")) h.IRSALIYETURU.clear();
    if (change == QLatin1String("payment")) h.ACIKKAPALI = QStringLiteral("Kredi");
    // Spaces alone count as no number.
    if (change == QLatin1String("number")) h.IRSALIYEO = QStringLiteral("  ");
    if (change == QLatin1String("date")) h.IRSALIYETARIHI = {};
    if (change == QLatin1String("account")) h.CARIKOD.clear();
    DeliveryNoteChecks checks(b.db, b.tr, b.context, b.params);
    // Compares the whole list, so each fault must give its one message and nothing besides. An
    // empty type, for instance, is reported as missing and not also as a wrong type.
    QCOMPARE(checks.saveProblems(note), (QList<NoteProblem>{{message, field}}));
}

void TestDeliveryNotes::numberCheck_newNotesMeetSalesNotesSavedOnesEveryNote()
{
    Books b;
    DeliveryNoteChecks checks(b.db, b.tr, b.context, settings({QStringLiteral("13=1")}));
    // The same problem is expected for each clash, whichever kind of note holds the number.
    const NoteProblem used{notetext::kNumberUsed, QStringLiteral("IRSALIYEO")};
    b.newNote(notetype::kSatis, {}, QStringLiteral("A7"));
    DeliveryNote sales = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 1}}, QStringLiteral("A7"));
    QCOMPARE(checks.saveProblems(sales), QList<NoteProblem>{used});
    DeliveryNote purchase = b.newNote(notetype::kAlim, {{QStringLiteral("S1"), 1, 1}}, QStringLiteral("P1"));
    b.newNote(notetype::kAlim, {}, QStringLiteral("P1"));
    QVERIFY(checks.saveProblems(purchase).isEmpty());  // another purchase note does not count for a new one
    DeliveryNote third = b.newNote(notetype::kAlim, {{QStringLiteral("S1"), 1, 1}}, QStringLiteral("A7"));
    QCOMPARE(checks.saveProblems(third), QList<NoteProblem>{used});  // two sales notes hold A7

    // The same purchase that passed above now fails, because only its status changed: as a saved
    // note it is compared with the other purchase under P1 too.
    purchase.header.IRSALIYEDURUMU = notestatus::kEski;  // a saved note meets every note
    QCOMPARE(checks.saveProblems(purchase), QList<NoteProblem>{used});
    // With parameter 13 at 0 the check is off, and even the sales note with the doubled number
    // passes.
    DeliveryNoteChecks off(b.db, b.tr, b.context, settings({QStringLiteral("13=0")}));
    QVERIFY(off.saveProblems(sales).isEmpty());
}

void TestDeliveryNotes::balanceRule_refusesAnOldDebtAndLetsTheGraceDaysThrough()
{
    Books b;
    // Books a TL debt dated 20 days back. The rule takes the amount from the ledger but measures
    // its age from the last invoice, so both are inserted separately.
    const auto debit = [&b](double amount) {
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, borc, alacak, parabirimi, "
                                   "islemtarihi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, :b, 0, 'TL', :d)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), kCustomer},
                     {QStringLiteral("b"), amount},
                     {QStringLiteral("d"), day(kToday.addDays(-20))}});
    };
    const auto invoiceOn = [&b](const QDate& d) {
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, faturatarihi, carikod) values "
                                   "(gen_id(AUTOINCFATURA, 1), :s, 'F', :d, :c)"),
                    {{QStringLiteral("s"), kCompany}, {QStringLiteral("c"), kCustomer}, {QStringLiteral("d"), day(d)}});
    };
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 1}});
    // Parameter 26 switches the rule on and 27 gives the days of grace, here ten.
    DeliveryNoteChecks rule(b.db, b.tr, b.context, settings({QStringLiteral("26=1"), QStringLiteral("27=10")}));
    debit(250.5);
    QVERIFY(!rule.balanceRule(note.header));  // no invoice: nothing the debt stems from
    invoiceOn(kToday.addDays(-20));
    // The invoice is 20 days old and the grace is 10, so the sale is refused. The message gives
    // that invoice's date and the open balance.
    QCOMPARE(rule.balanceRule(note.header),
             std::optional<QString>(QStringLiteral("En Son 22.02.2026 Tarihinde Kesilen Faturadan Dolayı Bakiye "
                                                   "(250,50 ) Göründüğünden Çıkış İşlemi Yapamazsınız")));
    // The same refusal reaches the save through saveProblems(), as its only problem.
    QCOMPARE(rule.saveProblems(note).size(), 1);
    // The latest invoice counts, even with the older one still there. At exactly ten days old it
    // is still within the grace, so the limit itself is allowed.
    invoiceOn(kToday.addDays(-10));
    QVERIFY(!rule.balanceRule(note.header));  // within the ten days
    DeliveryNoteChecks off(b.db, b.tr, b.context, settings({QStringLiteral("27=0")}));
    QVERIFY(!off.balanceRule(note.header));  // parameter 26 not "1"
}

void TestDeliveryNotes::changeRefusal_data()
{
    QTest::addColumn<QString>("state");
    // The refusal expected, or an empty text where the change is allowed.
    QTest::addColumn<QString>("expected");
    QTest::newRow("saved note") << "saved"
                                << "";
    QTest::newRow("locked without full rights") << "locked" << DeliveryNoteChecks::kRowLocked;
    QTest::newRow("without the change right") << "noright" << shell::refusal::kNotAuthorised;
    QTest::newRow("new note") << "new" << DeliveryNoteChecks::kSaveFirst;
    QTest::newRow("made by the invoice window") << "ftr" << DeliveryNoteChecks::kOtherSourceChange;
    QTest::newRow("cancelled") << "cancelled" << DeliveryNoteChecks::kCancelledChange;
    QTest::newRow("changed 400 days ago") << "old" << DeliveryNoteChecks::kChangeExpired;
}

void TestDeliveryNotes::changeRefusal()
{
    QFETCH(QString, state);
    QFETCH(QString, expected);
    DeliveryNoteHeader h;
    h.IRSALIYEDURUMU = notestatus::kEski;
    h.EVRAKCINSI = kNoteKind;
    h.KILIT = QStringLiteral("H");
    // The last change lies exactly 365 days back, the oldest that is still allowed. The plain
    // "saved" row therefore tests the limit from inside, and the 400-day row from outside.
    h.DEGISTIRMETARIHI = day(kToday.addDays(-365));
    shell::Rights rights = shell::Rights::full();
    // The overall right is taken away for every row, because with it the lock would not lead to
    // the refusal that the locked row expects.
    rights.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    if (state == QLatin1String("locked")) h.KILIT = QStringLiteral("E");
    if (state == QLatin1String("noright")) rights.set(shell::Right::DEGISTIRME, QStringLiteral("H"));
    if (state == QLatin1String("new")) h.IRSALIYEDURUMU = notestatus::kYeni;
    if (state == QLatin1String("ftr")) h.EVRAKCINSI = QStringLiteral("FTR");
    if (state == QLatin1String("cancelled")) h.IRSALIYEDURUMU = notestatus::kIptal;
    if (state == QLatin1String("old")) h.DEGISTIRMETARIHI = day(kToday.addDays(-400));
    // Parameter 36 empty counts as 365 days.
    const DeliveryNoteSettings s = settings({QStringLiteral("36=")});
    // An absent refusal is turned into an empty text so that both outcomes fit one comparison. The
    // check works on the header, the rights and the day alone, so this test needs no database.
    QCOMPARE(DeliveryNoteChecks::changeRefusal(h, rights, s, kToday).value_or(QString()), expected);
}

void TestDeliveryNotes::cancelDecision_buttonNeedsTheRightTheMenuLetsANewNoteGo()
{
    using C = DeliveryNoteChecks::Cancel;
    DeliveryNoteHeader h;
    h.IRSALIYEDURUMU = notestatus::kYeni;
    h.EVRAKCINSI = kNoteKind;
    shell::Rights noDelete = shell::Rights::full();
    noDelete.set(shell::Right::SILME, QStringLiteral("H"));
    // The last argument tells the button (true) from the menu (false). Without the delete right,
    // the button refuses even a new note, while the menu lets it be abandoned, since nothing has
    // been posted for it.
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, noDelete, true).first, C::Refused);
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, noDelete, false).first, C::Abandon);
    h.IRSALIYEDURUMU = notestatus::kEski;
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, noDelete, false).first, C::Refused);
    // With full rights the menu does nothing to a saved note, whereas without the delete right it
    // refuses.
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, shell::Rights::full(), false).first, C::Nothing);
    h.IRSALIYEDURUMU = notestatus::kIptal;
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, shell::Rights::full(), true),
             std::make_pair(C::Refused, DeliveryNoteChecks::kAlreadyCancelled));
    // The header is now both cancelled and of another source, and the source is what the refusal
    // names: it is checked first.
    h.EVRAKCINSI = QStringLiteral("FTR");
    QCOMPARE(DeliveryNoteChecks::cancelDecision(h, shell::Rights::full(), true),
             std::make_pair(C::Refused, DeliveryNoteChecks::kOtherSourceCancel));
}

void TestDeliveryNotes::delete_removesTheNoteAndEverythingItPosted()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 3, 10}}, QStringLiteral("7"));
    // Paid in cash and invoiced in the same save, so that the note leaves rows in every table
    // postedRows() looks at.
    note.header.ACIKKAPALI = notepayment::kKapali;
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("F7");
    note.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(note, b.options());
    const qint64 key = note.header.KAYITNO;
    // Makes the zero below mean something: had the save posted nothing, the deletion would pass
    // without removing anything.
    QVERIFY(b.postedRows(key) >= 5);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 7.0);

    b.posting().deleteNote(note.header);
    QCOMPARE(b.postedRows(key), qint64(0));
    QCOMPARE(b.count(QStringLiteral("irsaliyehareketi"), QStringLiteral("irsaliyekayitno = :k"),
                     {{QStringLiteral("k"), static_cast<double>(key)}}),
             qint64(0));
    // The whole table may be counted, because this note's invoice was the only one in the
    // database.
    QCOMPARE(b.count(QStringLiteral("faturahareketi"), QStringLiteral("1 = 1"), {}), qint64(0));
    QVERIFY(!DeliveryNoteRepository(b.db, b.tr).header(kCompany, key));
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
    // Compares the balance held on the account card with the ledger; an empty text means they
    // agree. Rows removed without correcting the card would show up here.
    QCOMPARE(test::cacheMismatch(b.db, kCompany, kCustomer), QString());
}

void TestDeliveryNotes::invoice_salesReturnPaidInCashNetsToZero()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatisIade, {{QStringLiteral("S1"), 2, 50, 0}}, QStringLiteral("9"));
    DeliveryNoteHeader& h = note.header;
    h.ACIKKAPALI = notepayment::kKapali;
    h.FATURAOLUSTUR = QStringLiteral("E");
    h.FATURANO = QStringLiteral("F9");
    h.FATURATARIHI = day(kToday);
    // Set on the note so that it can be followed into the account rows, where it appears as
    // ozelkod2.
    h.OZELKOD = QStringLiteral("OK");
    const NoteSaveResult r = b.posting().irsaliyekaydi(note, b.options());
    QVERIFY(r.invoice.refusal.isEmpty());
    QVERIFY(r.invoice.invoiceKey);

    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(h.KAYITNO)}};
    QCOMPARE(b.rows(QStringLiteral("select faturano, faturaturu, faturadurumu, evrakcinsi, acikkapali, geneltoplam "
                                   "from fatura where evrakkayitno = :k"),
                    k),
             QStringList{QStringLiteral("F9|SATIŞ İADE FATURASI|ESKİ FATURA|IRSLY|Kapalı|100.00")});
    QCOMPARE(b.rows(QStringLiteral("select stokkodu, miktar, toplamtutar, faturaturu from faturahareketi")),
             QStringList{QStringLiteral("S1|2.00|100.00|SATIŞ İADE FATURASI")});
    // A return works the other way round from a sale: the invoice credits the customer with 2 × 50
    // = 100, and the cash paid back debits the same 100, so the account ends at zero. The cash box
    // shows it as an expense.
    QCOMPARE(b.rows(QStringLiteral("select islemturu, borc, alacak, parabirimi, aciklama, ozelkod2, evrakcinsi from "
                                   "cari_hareket where evrakkayitno = :k order by kayitno"),
                    k),
             (QStringList{QStringLiteral("Fatura|0.00|100.00|TL|SATIŞ İADE FATURASI ve Kapalı Fatura|OK|IRSLY"),
                          QStringLiteral("Nakit|100.00|0.00|TL|SATIŞ İADE FATURASI ve Kapalı Fatura|OK|IRSLY")}));
    QCOMPARE(b.rows(QStringLiteral("select kasaadi, islemturu, tutar, gider, parabirimi, evrakturu from kasa")),
             QStringList{QStringLiteral("KASA|Gider|100.00|100.00|TL|IRSLY")});
    // The goods come back once: 10 + 2 = 12. If the invoice posted stock as well, the card would
    // read 14.
    QCOMPARE(b.remaining(QStringLiteral("S1")), 12.0);  // the note posted the stock, the invoice did not
    QCOMPARE(b.count(QStringLiteral("stokhareketi"), QStringLiteral("islemcinsi = 'FATURA'"), {}), qint64(0));
    QCOMPARE(test::cacheMismatch(b.db, kCompany, kCustomer), QString());
}

void TestDeliveryNotes::invoice_refusals()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 10}});
    note.header.FATURANO = QStringLiteral("F1");
    note.header.FATURATARIHI = day(kToday);
    NoteInvoice invoice(b.db, b.tr, b.context);
    const shell::Rights full = shell::Rights::full();
    // The price is checked before the saved state: this note is both unsaved and without a total,
    // and the missing price is what is reported.
    QCOMPARE(invoice.refusal(note, full).refusal, NoteInvoice::kNoPrice);  // not saved: no total yet

    b.posting().irsaliyekaydi(note, b.options());
    NoteInvoiceOutcome first = invoice.faturaolustur(note, {30, 32}, false, full);
    QVERIFY(first.invoiceKey);
    // The note already has its invoice, so a second attempt is stopped by the link between the
    // two.
    QCOMPARE(invoice.faturaolustur(note, {30, 32}, false, full).refusal, NoteInvoice::kSecondByLink);

    // Another note with the invoice's number, date and account.
    DeliveryNote other = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 10}});
    other.header.FATURANO = QStringLiteral("F1");
    other.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(other, b.options());
    // This note has no invoice of its own, but one with the same number, date and account exists,
    // and that alone is enough to refuse.
    QCOMPARE(invoice.refusal(other, full).refusal, NoteInvoice::kSecondByNumber);

    DeliveryNote zero = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 0}});
    zero.header.FATURANO = QStringLiteral("F2");
    zero.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(zero, b.options());
    QCOMPARE(invoice.refusal(zero, full).refusal, NoteInvoice::kNoPrice);

    DeliveryNote unsaved = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 10}});
    unsaved.header.FATURANO = QStringLiteral("F3");
    unsaved.header.FATURATARIHI = day(kToday);
    // A total is set by hand to get past the price check, so that the unsaved state is what
    // remains to be reported. From here the test removes one more thing at a time to show the
    // order: a missing number comes before the unsaved state, a missing date before the number,
    // and a missing right before them all.
    unsaved.header.GENELTOPLAM = 10;
    QCOMPARE(invoice.refusal(unsaved, full).refusal, NoteInvoice::kSaveFirst);
    unsaved.header.FATURANO.clear();
    QCOMPARE(invoice.refusal(unsaved, full).field, QStringLiteral("FATURANO"));
    unsaved.header.FATURATARIHI = {};
    QCOMPARE(invoice.refusal(unsaved, full).refusal, NoteInvoice::kDateRequired);
    shell::Rights noSpecial = full;
    noSpecial.set(shell::Right::OZELYETKI2, QStringLiteral("H"));
    QCOMPARE(invoice.refusal(unsaved, noSpecial).refusal, shell::refusal::kNotAuthorised);
}

void TestDeliveryNotes::invoice_usdNoteInCashNetsToZeroInUsd()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 2, 5, 0, QStringLiteral("USD"), 30}});
    note.header.DOVIZPARABIRIMI = QStringLiteral("USD");
    note.header.ACIKKAPALI = notepayment::kKapali;
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("U1");
    note.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(note, b.options());
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(note.header.KAYITNO)}};
    // 2 × 5 USD at 30 = 300 TL: the USD rows carry 10 USD and its 300 TL equivalent.
    QCOMPARE(b.rows(QStringLiteral("select islemturu, borc, alacak, parabirimi, d_borc, d_parabirimi, ekaciklama from "
                                   "cari_hareket where evrakkayitno = :k order by kayitno"),
                    k),
             (QStringList{QStringLiteral("Fatura|10.00|0.00|USD|300.00|TL|USD KURU :30"),
                          QStringLiteral("Nakit|0.00|10.00|USD|<null>|<null>|<null>")}));
    // The cash box receives the USD amount itself, not its TL value.
    QCOMPARE(b.rows(QStringLiteral("select tutar, parabirimi, islemturu from kasa")),
             QStringList{QStringLiteral("10.00|USD|Gelir")});
    QCOMPARE(test::cacheMismatch(b.db, kCompany, kCustomer), QString());
}

// A note's invoice row in USD or EURO carries its TL value beside it:
// 100,37 USD at 42,50 once stood as 4265.725, a fraction of a kuruş.
void TestDeliveryNotes::invoice_foreignRowsTlValueInWholeKurus_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("tl");
    QTest::addColumn<double>("windowRate");
    QTest::newRow("100,37 USD at 42,50") << "USD" << 100.37 << 4265.73 << 42.5;
    // 33.33 × 45.15 is 1504.8495, which rounds to 1504.85.
    QTest::newRow("33,33 EURO at 45,15") << "EURO" << 33.33 << 1504.85 << 45.15;
    // A window without the day's rates holds the stand-in 1: the note's own rate values the row.
    QTest::newRow("USD, window without rates") << "USD" << 100.37 << 4265.73 << 1.0;
}

void TestDeliveryNotes::invoice_foreignRowsTlValueInWholeKurus()
{
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(double, tl);
    QFETCH(double, windowRate);
    Books b;
    DeliveryNote note;
    note.header.IRSALIYETURU = notetype::kSatis;
    // The note holds a proper rate for both currencies in every row, so the third row can show
    // that these are used when the window has only 1.
    note.header.USDKURU = 42.5;
    note.header.EUROKURU = 45.15;
    note.header.CARIKOD = kCustomer;
    note.header.DOVIZPARABIRIMI = currency;
    invoicing::CurrencyTotals t;
    t.PARABIRIMI = currency;
    t.TDOVIZLITUTAR = amount;
    // Works out the rows without writing any, which is why the note here is neither stored nor
    // given lines. The window's rate is passed for the currency being tested; the other one plays
    // no part in the result.
    const NoteInvoiceRows rows =
        noteInvoiceRows(note, {t}, NoteRates{windowRate, windowRate == 1.0 ? 1.0 : 45.15}, true, b.context);
    QCOMPARE(rows.accountRows.size(), 1);
    const accounts::PostingRow& r = rows.accountRows.first();
    QCOMPARE(r.borc, amount);
    QCOMPARE(r.dParabirimi, QStringLiteral("TL"));
    // Compared exactly and printed with six decimals, so that a leftover fraction such as 4265.725
    // is visible when the test fails. A missing value is printed as -1.
    QVERIFY2(r.dBorc && *r.dBorc == tl, qPrintable(QString::number(r.dBorc.value_or(-1), 'f', 6)));
}

// The window without the day's rates handed the invoice its stand-in 1: the
// USD note's invoice kept its TL amounts and called them USD (300 "USD").
void TestDeliveryNotes::invoice_usdNoteOfAWindowWithoutRates_takesTheNotesRateNotOne()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 2, 5, 0, QStringLiteral("USD"), 30}});
    note.header.DOVIZPARABIRIMI = QStringLiteral("USD");
    note.header.USDKURU = 30;  // the note's rate of its day
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("U2");
    note.header.FATURATARIHI = day(kToday);
    NoteSaveOptions options = b.options();
    // Both window rates are 1. The note's value is 2 × 5 × 30 = 300 TL, and only dividing by the
    // note's own 30 gives back the 10 USD expected on the invoice.
    options.rates = NoteRates{1, 1};
    b.posting().irsaliyekaydi(note, options);
    QCOMPARE(b.rows(QStringLiteral("select dovizparabirimi, usdkuru, geneltoplam from fatura")),
             QStringList{QStringLiteral("USD|30.00|10.00")});
}

void TestDeliveryNotes::invoice_perCurrencyRowsUnderParameter45()
{
    Books b;
    // Has to be set before the save, because posting() takes the fixture's parameters at the time
    // of the call.
    b.params = settings({QStringLiteral("45=E")});
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 100, 0},
                                                     {QStringLiteral("S1"), 1, 2, 0, QStringLiteral("USD"), 30}});
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("P1");
    note.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(note, b.options());
    // Each currency gets its own account row, and the second amount repeats the first in the same
    // currency. The USD row therefore shows 2.00 USD beside it and not 60.00 TL, as it would
    // without this parameter.
    QCOMPARE(b.rows(QStringLiteral("select borc, parabirimi, d_borc, d_parabirimi from cari_hareket order by "
                                   "parabirimi")),
             (QStringList{QStringLiteral("100.00|TL|100.00|TL"), QStringLiteral("2.00|USD|2.00|USD")}));
}

void TestDeliveryNotes::invoice_madeAgainWhenTheNoteIsSavedAgain()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 10, 0}});
    note.header.FATURANO = QStringLiteral("F1");
    note.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(note, b.options());
    // The invoice is made as a separate step after the save, so the note's own choice still says
    // "H". That is the case the next save has to notice by itself.
    NoteInvoice(b.db, b.tr, b.context).faturaolustur(note, {1, 1}, false, shell::Rights::full());
    QCOMPARE(note.header.FATURAOLUSTUR, QStringLiteral("H"));

    note.lines[0].MIKTAR = 3;
    // The save finds the invoice linked to the note, takes it away and makes it again from the
    // changed lines, 3 × 10 = 30. It also sets the choice to "E" to match. One row each in the
    // invoice, its lines and the ledger shows that nothing of the old one is left.
    const NoteSaveResult r = b.posting().irsaliyekaydi(note, b.options());
    QVERIFY(r.invoiceReplaced);
    QCOMPARE(note.header.FATURAOLUSTUR, QStringLiteral("E"));
    QCOMPARE(b.rows(QStringLiteral("select geneltoplam from fatura")), QStringList{QStringLiteral("30.00")});
    QCOMPARE(b.rows(QStringLiteral("select miktar from faturahareketi")), QStringList{QStringLiteral("3.00")});
    QCOMPARE(b.rows(QStringLiteral("select borc from cari_hareket")), QStringList{QStringLiteral("30.00")});
    QCOMPARE(test::cacheMismatch(b.db, kCompany, kCustomer), QString());
}

void TestDeliveryNotes::invoice_headerTotalsAreTheInvoicesOwn_data()
{
    QTest::addColumn<QList<LineInput>>("lines");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("discount");  // the header discount in TL
    // Amounts are in the invoice's currency up to the grand total, then the same total in TL, USD
    // and EURO. For the first row 100 + 18 % and 100 + 8 % make 226.00 TL, which is 7.53 USD at 30
    // and 7.06 EURO at 32.
    QTest::addColumn<QString>("header");
    // Per line: unit price, rate, net and total, all in the invoice's currency. The rate is
    // relative to that currency: on a USD invoice a USD line has 1.00, and a TL line has 1 / 30,
    // shown as 0.03, so its 60 TL become 2.00.
    QTest::addColumn<QStringList>("invoiceLines");
    // Per currency: the amount in the invoice's currency, then in its own. On the USD invoice the
    // TL lines read 2.00 and 60.00. The header discount is not taken off here.
    QTest::addColumn<QStringList>("currencyTotals");
    // The one account row: the amount in the invoice's currency, then its TL value. With the
    // discount, 4.00 USD of goods less 30 TL, which is 1.00 USD, leaves 3.00 USD or 90.00 TL.
    QTest::addColumn<QString>("account");

    // Columns: net, goods, VAT, grand total, TL, USD, EURO, USD rate.
    QTest::newRow("TL note, two VAT rates")
        << QList<LineInput>{{QStringLiteral("S1"), 2, 50, 18}, {QStringLiteral("S1"), 1, 100, 8}}
        << QStringLiteral("TL") << 0.0 << QStringLiteral("200.00|200.00|26.00|226.00|226.00|7.53|7.06|30.00")
        << QStringList{QStringLiteral("50.00|1.00|100.00|118.00"), QStringLiteral("100.00|1.00|100.00|108.00")}
        << QStringList{QStringLiteral("TL|226.00|226.00")} << QStringLiteral("226.00|TL|226.00|TL");
    // 2 × 5 USD at 30: the invoice is kept in USD, its TL value is the note's 300 TL.
    QTest::newRow("USD note, USD line") << QList<LineInput>{{QStringLiteral("S1"), 2, 5, 0, QStringLiteral("USD"), 30}}
                                        << QStringLiteral("USD") << 0.0
                                        << QStringLiteral("10.00|10.00|0.00|10.00|300.00|10.00|9.38|30.00")
                                        << QStringList{QStringLiteral("5.00|1.00|10.00|10.00")}
                                        << QStringList{QStringLiteral("USD|10.00|10.00")}
                                        << QStringLiteral("10.00|USD|300.00|TL");
    // 60 TL + 2 USD at 30 less 30 TL = 90 TL = 3 USD.
    QTest::newRow("USD note, TL and USD lines, header discount")
        << QList<LineInput>{{QStringLiteral("S1"), 1, 60, 0},
                            {QStringLiteral("S1"), 1, 2, 0, QStringLiteral("USD"), 30}}
        << QStringLiteral("USD") << 30.0 << QStringLiteral("4.00|3.00|0.00|3.00|90.00|3.00|2.81|30.00")
        << QStringList{QStringLiteral("2.00|0.03|2.00|2.00"), QStringLiteral("2.00|1.00|2.00|2.00")}
        << QStringList{QStringLiteral("TL|2.00|60.00"), QStringLiteral("USD|2.00|2.00")}
        << QStringLiteral("3.00|USD|90.00|TL");
}

void TestDeliveryNotes::invoice_headerTotalsAreTheInvoicesOwn()
{
    QFETCH(QList<LineInput>, lines);
    QFETCH(QString, currency);
    QFETCH(double, discount);
    QFETCH(QString, header);
    QFETCH(QString, account);
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, lines);
    note.header.DOVIZPARABIRIMI = currency;
    note.header.ISKONTO1 = discount;
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("T1");
    note.header.FATURATARIHI = day(kToday);
    const NoteSaveResult saved = b.posting().irsaliyekaydi(note, b.options());
    QVERIFY(saved.invoice.invoiceKey);
    // The invoice's own key, not the note's: the totals marked 'FTR' are filed under it.
    // postedRows() cannot see them, so they are checked with this key, also after the deletion.
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(*saved.invoice.invoiceKey)}};

    QCOMPARE(b.rows(QStringLiteral("select nettutar, malzemetutari, kdvtutari, geneltoplam, tltutari, dolartutari, "
                                   "eurotutari, usdkuru from fatura where kayitno = :k"),
                    k),
             QStringList{header});
    // Compares with the data column named at the end, so these two columns need no QFETCH.
    QTEST(b.rows(QStringLiteral("select birimfiyati, dovizkuru, nettutar, toplamtutar from faturahareketi where "
                                "faturakayitno = :k order by kayitno"),
                 k),
          "invoiceLines");
    QTEST(b.rows(QStringLiteral("select parabirimi, ttutar, tdovizlitutar from ttutarlari where evrakkayitno = :k and "
                                "evrakcinsi = 'FTR' order by parabirimi"),
                 k),
          "currencyTotals");
    QCOMPARE(b.rows(QStringLiteral("select borc, parabirimi, d_borc, d_parabirimi from cari_hareket")),
             QStringList{account});

    // Removing the note takes the invoice's totals with it.
    b.posting().deleteNote(note.header);
    QCOMPARE(b.count(QStringLiteral("ttutarlari"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'FTR'"), k),
             qint64(0));
}

void TestDeliveryNotes::failedAccountPosting_leavesNoRowOfTheNoteAndTheCardsAsTheyWere()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 4, 10}});
    note.header.FATURAOLUSTUR = QStringLiteral("E");
    note.header.FATURANO = QStringLiteral("F1");
    note.header.FATURATARIHI = day(kToday);
    // Called after newNote(), so the header is already stored and only the save itself meets the
    // failure. The note must ask for an invoice, because that is what writes to the ledger.
    b.breakAccountLedger();
    QVERIFY_THROWS_EXCEPTION(DbError, b.posting().irsaliyekaydi(note, b.options()));
    // Whatever the save had written before the ledger refused has to be gone: movements, totals,
    // invoice and lines alike, with the card back at its opening 10.
    QCOMPARE(b.postedRows(note.header.KAYITNO), qint64(0));
    QCOMPARE(b.count(QStringLiteral("irsaliyehareketi"), QStringLiteral("1 = 1"), {}), qint64(0));
    QCOMPARE(b.count(QStringLiteral("faturahareketi"), QStringLiteral("1 = 1"), {}), qint64(0));
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
    QCOMPARE(DeliveryNoteRepository(b.db, b.tr).header(kCompany, note.header.KAYITNO)->IRSALIYEDURUMU,
             notestatus::kYeni);
    // The caller's note must not say "saved" either, or the window would show a state the database
    // does not have.
    QCOMPARE(note.header.IRSALIYEDURUMU, notestatus::kYeni);
}

void TestDeliveryNotes::dueDates_averageWeightedByLineTotals()
{
    Books b;
    // Switches on the due dates for sales and for purchases, so the note below gets both.
    b.params = settings({QStringLiteral("40=E"), QStringLiteral("41=E")});
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 100, 0, QStringLiteral("TL"), 1, 10},
                                                     {QStringLiteral("S1"), 1, 300, 0, QStringLiteral("TL"), 1, 30}});
    const NoteSaveResult r = b.posting().irsaliyekaydi(note, b.options());
    // (10 × 100 + 30 × 300) / 400 = 25 days.
    QCOMPARE(r.salesDue.gunSayisi, QStringLiteral("25,00"));
    QCOMPARE(r.salesDue.ortalamaVade, QStringLiteral("08.04.2026"));
    QCOMPARE(note.header.VADETARIHI.date(), kToday.addDays(25));
    QCOMPARE(note.header.ALIMVADETARIHI.date(), kToday);  // no purchase terms: today
    QCOMPARE(note.header.VADEGUNFARKI, 25.0);

    DeliveryNote manual = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 100, 0, QStringLiteral("TL"), 1, 10}});
    manual.header.VADETARIHI = day(kToday.addDays(3));
    NoteSaveOptions typed = b.options();
    // Marks the date as typed by the user. The line's own terms would give ten days, but the typed
    // third day is kept.
    typed.vadeManuel = true;
    b.posting().irsaliyekaydi(manual, typed);
    QCOMPARE(manual.header.VADETARIHI.date(), kToday.addDays(3));
}

void TestDeliveryNotes::dueDates_leaveOtherUsersScratchRowsAlone()
{
    Books b;
    b.params = settings({QStringLiteral("40=E")});
    b.addStock(QStringLiteral("S1"), 10);
    // Another user's computation holds its weights in the shared scratch table meanwhile.
    std::unique_ptr<Database> other = b.t.connectAgain();
    Query::exec(*other, other->defaultTransaction(),
                QStringLiteral("insert into vade (kayit_no, cari_no, gun_farki, toplam_borc, toplam_alacak) values "
                               "(gen_id(AUTOINCVADE, 1), '100-999', 5, 0, 500)"));
    // Committed, so that the row can be seen from the fixture's connection; otherwise the test
    // could not tell a query that leaves it out from one that never met it.
    other->defaultTransaction().commitWrites();
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 100, 0, QStringLiteral("TL"), 1, 10}});
    const NoteSaveResult r = b.posting().irsaliyekaydi(note, b.options());
    // Had the other user's 500 at 5 days been mixed in, the average would be (10 × 100 + 5 × 500)
    // / 600 = 5.83. The row must also survive: clearing the whole table after use would destroy
    // the other user's computation.
    QCOMPARE(r.salesDue.gunSayisi, QStringLiteral("10,00"));
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(), QStringLiteral("select sum(toplam_alacak) from vade"))
                 .toDouble(),
             500.0);
}

void TestDeliveryNotes::balance_countsTlMovementsOnly()
{
    Books b;
    const auto row = [&b](double borc, double alacak, const QString& currency, const QDate& d) {
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, borc, alacak, parabirimi, "
                                   "islemtarihi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, :b, :a, :p, :d)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), kCustomer},
                     {QStringLiteral("b"), borc},
                     {QStringLiteral("a"), alacak},
                     {QStringLiteral("p"), currency},
                     {QStringLiteral("d"), day(d)}});
    };
    // A USD movement alone gives an empty balance. It is left out of the number of records too,
    // not only out of the sums.
    row(500, 0, QStringLiteral("USD"), kToday);
    NoteBalance none = noteBalance(b.db, b.tr, kCompany, kCustomer);
    QCOMPARE(none.panels(), (QStringList{QStringLiteral("C.Kodu: C1"), QStringLiteral("T.Borc: 0,00"),
                                         QStringLiteral("T.Alacak: 0,00"), QStringLiteral("Bakiye: 0,00"),
                                         QStringLiteral("Sıfır"), QStringLiteral("K.Sayısı: 0")}));
    row(1000, 0, QStringLiteral("TL"), kToday.addDays(-5));
    row(0, 1250.5, QStringLiteral("TL"), kToday);
    const NoteBalance all = noteBalance(b.db, b.tr, kCompany, kCustomer);
    // Debit less credit: 1000 − 1250.5 = −250.5, with the USD row ignored. The panel shows the
    // amount without its sign, and the word after it tells which side it is on.
    QCOMPARE(all.bakiye(), -250.5);
    QCOMPARE(all.panels().at(3), QStringLiteral("Bakiye: 250,50"));
    QCOMPARE(all.panels().at(4), QStringLiteral("Alacak"));
    // With a day given, later movements are left out: up to yesterday only the debit of 1000
    // counts.
    QCOMPARE(noteBalance(b.db, b.tr, kCompany, kCustomer, kToday.addDays(-1)).bakiye(), 1000.0);
}

// "Aynı Ürünlerin Miktarlarını Birleştir": every stock's first line takes
// the quantity of all its lines, whatever the order. Lines as "code:quantity".
void TestDeliveryNotes::window_merge_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("A B A") << QStringList{QStringLiteral("A:5"), QStringLiteral("B:3"), QStringLiteral("A:2")}
                           << QStringList{QStringLiteral("A:7"), QStringLiteral("B:3")};
    // Merged lines keep the order in which each stock first appeared and are not sorted by code,
    // so B stays in front of A.
    QTest::newRow("B B A: a later code that sorts first")
        << QStringList{QStringLiteral("B:1"), QStringLiteral("B:1"), QStringLiteral("A:1")}
        << QStringList{QStringLiteral("B:2"), QStringLiteral("A:1")};
    QTest::newRow("nothing to merge") << QStringList{QStringLiteral("A:1"), QStringLiteral("B:1")}
                                      << QStringList{QStringLiteral("A:1"), QStringLiteral("B:1")};
}

void TestDeliveryNotes::window_merge()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, merged);
    Books b;
    b.addStock(QStringLiteral("A"), 100);
    b.addStock(QStringLiteral("B"), 100);
    Window w(b);
    QVERIFY(w.ctl->Yeni1Click());
    for (const QString& l : lines)
        QVERIFY(w.ctl->addLine(l.section(QLatin1Char(':'), 0, 0), l.section(QLatin1Char(':'), 1).toDouble()));
    // Taken before merging, since joining lines may change how the note is laid out but not what
    // it costs.
    const double total = w.ctl->header().GENELTOPLAM;
    QVERIFY(w.ctl->mergeSameStock());
    QStringList shown;
    for (const DeliveryNoteLine& l : w.ctl->note().lines)
        shown << QStringLiteral("%1:%2").arg(l.STOKKODU).arg(l.MIKTAR);
    QCOMPARE(shown, merged);
    // Compared in whole kuruş, because adding the same amounts in another order can differ in the
    // last binary digits.
    QCOMPARE(qRound64(w.ctl->header().GENELTOPLAM * 100), qRound64(total * 100));
}

void TestDeliveryNotes::window_rateToolsAndKdvDus()
{
    Books b;
    b.addStock(QStringLiteral("A"), 100);
    Window w(b);
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->addLine(QStringLiteral("A"), 1));
    QVERIFY(w.ctl->addLine(QStringLiteral("A"), 1));
    QVERIFY(w.ctl->setPrice(0, 100));
    QVERIFY(w.ctl->setPrice(1, 50));
    QVERIFY(w.ctl->applyRate(DeliveryNoteController::LineRate::PriceRaise, QStringLiteral("10")));
    // Raised by 10 %: 100 becomes 110 and 50 becomes 55, on every line and not just the current
    // one. Rounding to kuruş keeps binary fractions out of the comparison.
    QCOMPARE(qRound64(w.ctl->note().lines.at(0).TUTAR * 100), 11000);
    QCOMPARE(qRound64(w.ctl->note().lines.at(1).TUTAR * 100), 5500);
    // A rate that is no number changes no line; an empty one is 0.
    QVERIFY(!w.ctl->applyRate(DeliveryNoteController::LineRate::Discount, QStringLiteral("on")));
    QCOMPARE(w.messages.last(), displayformat::kInvalidNumber);
    QCOMPARE(w.ctl->note().lines.at(0).ISKONTOORANI, 0.0);
    QVERIFY(w.ctl->applyRate(DeliveryNoteController::LineRate::Discount, QStringLiteral("5")));
    QCOMPARE(w.ctl->note().lines.at(1).ISKONTOORANI, 5.0);
    QVERIFY(w.ctl->applyRate(DeliveryNoteController::LineRate::Vat, QStringLiteral("18")));
    QVERIFY(w.ctl->setPrice(0, 118));
    // Takes the VAT out of a price that includes it: 118 / 1.18 = 100. The VAT rate has to be on
    // the line first, which the steps above see to.
    QVERIFY(w.ctl->kdvDus(0));
    QCOMPARE(qRound64(w.ctl->note().lines.at(0).TUTAR * 100), 10000);
}

// Parameter 12 and the type against the price the account last got the stock
// for (10): the warning's ending, or none.
void TestDeliveryNotes::window_previousPriceWarning_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("ending");  ///< empty: no warning
    QTest::newRow("2, above") << "2" << notetype::kSatis << 12.0 << ") üstünde";
    // The typed price as prices are shown: it read "(1250,5)".
    QTest::newRow("2, above, thousands") << "2" << notetype::kSatis << 1250.5 << ") üstünde";
    QTest::newRow("2, below") << "2" << notetype::kSatis << 8.0 << "";
    QTest::newRow("1, below") << "1" << notetype::kSatis << 8.0 << ") Altında";
    QTest::newRow("1, above") << "1" << notetype::kSatis << 12.0 << "";
    QTest::newRow("0 never") << "0" << notetype::kSatis << 12.0 << "";
    QTest::newRow("purchase note never") << "2" << notetype::kAlim << 12.0 << "";
}

void TestDeliveryNotes::window_previousPriceWarning()
{
    QFETCH(QString, parameter);
    QFETCH(QString, type);
    QFETCH(double, price);
    QFETCH(QString, ending);
    Books b;
    b.addStock(QStringLiteral("A"), 100);
    // This saved sale at 10 to the same customer is the earlier price that the window compares
    // with.
    DeliveryNote earlier = b.newNote(notetype::kSatis, {{QStringLiteral("A"), 1, 10}});
    b.posting().irsaliyekaydi(earlier, b.options());
    Window w(b, {QStringLiteral("12=") + parameter});
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->setType(type));
    QVERIFY(w.ctl->addLine(QStringLiteral("A"), 1));
    // Drops whatever the earlier steps may have shown, so that only the price's own message is
    // counted.
    w.messages.shown.clear();
    // Succeeds in every row: the message is only a warning, and the price is accepted all the
    // same.
    QVERIFY(w.ctl->setPrice(0, price));
    if (ending.isEmpty()) {
        QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.shown.join(QLatin1Char('|'))));
        return;
    }
    QCOMPARE(w.messages.shown.size(), 1);
    const QString text = w.messages.shown.first();
    QVERIFY2(text.startsWith(QStringLiteral("Birim Fiyatınız (%1) Bu Müşteriye Daha Önceden (")
                                 .arg(displayformat::formatNumber(price, QStringLiteral("#,##0.00##")))),
             qPrintable(text));
    // The text closes with the earlier price followed by the direction, so both are checked in one
    // go.
    QVERIFY2(text.endsWith(QStringLiteral("verdiğiniz Fiyatın (10,00") + ending), qPrintable(text));
}

// Leaving the invoice box: "E" stays only with the invoice number and date.
void TestDeliveryNotes::window_invoiceChoice_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("kept");
    QTest::newRow("E without number and date") << "E"
                                               << "" << false << "H";
    // A number alone is not enough; without the date the choice still falls back to "H".
    QTest::newRow("E with a number, no date") << "E"
                                              << "F1" << false << "H";
    QTest::newRow("E with both") << "E"
                                 << "F1" << true << "E";
    QTest::newRow("H") << "H"
                       << "" << false << "H";
}

void TestDeliveryNotes::window_invoiceChoice()
{
    QFETCH(QString, choice);
    QFETCH(QString, number);
    QFETCH(bool, dated);
    QFETCH(QString, kept);
    Books b;
    Window w(b);
    QVERIFY(w.ctl->Yeni1Click());
    QVERIFY(w.ctl->changeHeader([&](DeliveryNoteHeader& h) {
        h.FATURAOLUSTUR = choice;
        h.FATURANO = number;
        h.FATURATARIHI = dated ? day(kToday) : QDateTime();
    }));
    w.messages.shown.clear();
    // Returns true when the choice could stay as it was. "H" stays in any case, without a message;
    // "E" is turned into "H" with one message unless number and date are both there.
    QCOMPARE(w.ctl->checkInvoiceChoice(), kept == choice);
    QCOMPARE(w.ctl->header().FATURAOLUSTUR, kept);
    QCOMPARE(w.messages.shown, kept == choice ? QStringList{} : QStringList{notetext::kInvoiceNumberAndDate});
}

void TestDeliveryNotes::window_cancelTakesThePostingsAndTheInvoiceBack()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 2, 50, 0}}, QStringLiteral("12"));
    DeliveryNoteHeader& h = note.header;
    h.ACIKKAPALI = notepayment::kKapali;
    h.FATURAOLUSTUR = QStringLiteral("E");
    h.FATURANO = QStringLiteral("F12");
    h.FATURATARIHI = day(kToday);
    // A cash-paid sale with its invoice, so the cancellation has stock, account, cash and invoice
    // rows to deal with.
    QVERIFY(b.posting().irsaliyekaydi(note, b.options()).invoice.invoiceKey);
    const qint64 key = h.KAYITNO;
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(key)}};
    QCOMPARE(b.remaining(QStringLiteral("S1")), 8.0);
    QCOMPARE(b.count(QStringLiteral("kasa"), QStringLiteral("evrakkayitno = :k"), k), qint64(1));

    Window w(b);
    // The window opens on the stored note by itself, so the commands below act on it.
    QCOMPARE(w.ctl->header().KAYITNO, key);
    // "No" to the question, then no delete right: nothing changes.
    w.messages.answers = {false};
    QVERIFY(!w.ctl->IrsaliyeyiIptalEt1Click());
    QCOMPARE(w.messages.last(), notetext::kCancelQuestion);
    w.ctl->setRights(test::rightsWithout({shell::Right::SILME}));
    QVERIFY(!w.ctl->IrsaliyeyiIptalEt1Click());
    QCOMPARE(w.messages.last(), shell::refusal::kNotAuthorised);
    QCOMPARE(b.remaining(QStringLiteral("S1")), 8.0);

    w.ctl->setRights(shell::Rights::full());
    // The queued "no" was used up above, so the question now counts as answered yes.
    QVERIFY(w.ctl->IrsaliyeyiIptalEt1Click());
    QCOMPARE(w.ctl->header().IRSALIYEDURUMU, notestatus::kIptal);
    QVERIFY(!w.ctl->isOpenForEntry());
    // The stock comes back; the invoice stays, cancelled, without the note's account and cash rows.
    QCOMPARE(b.remaining(QStringLiteral("S1")), 10.0);
    QCOMPARE(b.rows(QStringLiteral("select faturano, faturadurumu from fatura where evrakkayitno = :k"), k),
             QStringList{QStringLiteral("F12|İPTAL")});
    // The account and cash rows are removed, so the cancelled sale no longer weighs on the
    // customer's balance, and the card is checked against the ledger below. The invoice's lines
    // and the note's own lines are kept as a record.
    QCOMPARE(b.count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k and evrakcinsi = 'IRSLY'"), k),
             qint64(0));
    QCOMPARE(b.count(QStringLiteral("kasa"), QStringLiteral("evrakkayitno = :k"), k), qint64(0));
    QCOMPARE(b.count(QStringLiteral("faturahareketi"), QStringLiteral("1 = 1"), {}), qint64(1));
    QCOMPARE(test::cacheMismatch(b.db, kCompany, kCustomer), QString());
    QCOMPARE(DeliveryNoteRepository(b.db, b.tr).lines(kCompany, key).size(), 1);
    // Once cancelled, never again; a note of another source is cancelled in its own window.
    QVERIFY(!w.ctl->IrsaliyeyiIptalEt1Click());
    QCOMPARE(w.messages.last(), notetext::kAlreadyCancelled);
    // No condition is needed, since this is the only note. Setting it back to saved makes the
    // source the one remaining reason for a refusal.
    Query::exec(b.db, b.tr, QStringLiteral("update irsaliye set evrakcinsi = 'FTR', irsaliyedurumu = :s"),
                {{QStringLiteral("s"), notestatus::kEski}});
    // A new window, because the first one still holds the header it read before the update.
    Window other(b);
    QVERIFY(!other.ctl->IrsaliyeyiIptalEt1Click());
    QCOMPARE(other.messages.last(), notetext::kCancelOnlyNotes);
}

void TestDeliveryNotes::window_copies_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("copiedType");
    QTest::newRow("quick copy keeps the type") << "quick" << notetype::kSatis << notetype::kSatis;
    QTest::newRow("reversed sale becomes a purchase") << "reverse" << notetype::kSatis << notetype::kAlim;
    QTest::newRow("reversed sales return becomes a sale") << "reverse" << notetype::kSatisIade << notetype::kSatis;
    QTest::newRow("reversed purchase becomes a sale") << "reverse" << notetype::kAlim << notetype::kSatis;
}

void TestDeliveryNotes::window_copies()
{
    QFETCH(QString, command);
    QFETCH(QString, type);
    QFETCH(QString, copiedType);
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote note = b.newNote(type, {{QStringLiteral("S1"), 2, 50, 0}}, QStringLiteral("12"));
    note.header.FATURANO = QStringLiteral("F12");
    note.header.FATURATARIHI = day(kToday);
    b.posting().irsaliyekaydi(note, b.options());
    // Depends on the type, 8 after a sale and 12 after a purchase or a sales return, so the level
    // is read here and not written into the test.
    const double stock = b.remaining(QStringLiteral("S1"));
    Window w(b);
    const auto copy = [&] {
        return command == QLatin1String("quick") ? w.ctl->HizliKopyalaClick() : w.ctl->TersineKopyala1Click();
    };
    // A copy needs a locked screen.
    QVERIFY(w.ctl->Degistir1Click());
    // Refused while the note is open for change, because a copy would otherwise be taken from a
    // state that is not saved.
    QVERIFY(!copy());
    QCOMPARE(w.messages.last(), notetext::kCopySaveFirst);
    QVERIFY(w.ctl->Degistir1Click());  // an open note: "Değiştir" saves and locks
    QVERIFY(!w.ctl->isOpenForEntry());

    QVERIFY(copy());
    const DeliveryNoteHeader& c = w.ctl->header();
    QVERIFY(c.KAYITNO != note.header.KAYITNO);
    // The copy's number is the source's with "K-" in front, not the next one in the count.
    QCOMPARE(c.IRSALIYEO, QStringLiteral("K-12"));
    QCOMPARE(c.IRSALIYEDURUMU, notestatus::kYeni);
    // As stored; the account picked next may set the type by its kind, as on any new note.
    QCOMPARE(b.rows(QStringLiteral("select irsaliyeturu, irsaliyedurumu, evrakcinsi from irsaliye where kayitno = :k"),
                    {{QStringLiteral("k"), c.KAYITNO}}),
             QStringList{copiedType + QStringLiteral("|YENİ İRSALİYE|IRSLY")});
    // The invoice details stay with the source; carried over, they would tie the copy to an
    // invoice that belongs to another note.
    QVERIFY(c.FATURANO.isEmpty());
    QVERIFY(!c.FATURATARIHI.isValid());
    // Shown open for its account (the picker ran) and its save; nothing posted yet.
    QVERIFY(w.ctl->isOpenForEntry());
    QCOMPARE(c.CARIKOD, kCustomer);
    QCOMPARE(w.ctl->list().keys(), QList<qint64>{c.KAYITNO});
    // A copy is only a new note with lines. The stock moves when the copy is saved, not when it is
    // made.
    QCOMPARE(b.remaining(QStringLiteral("S1")), stock);
    QCOMPARE(b.rows(QStringLiteral("select irsaliyeno, irsaliyeturu, stokkodu, miktar from irsaliyehareketi where "
                                   "irsaliyekayitno = :k"),
                    {{QStringLiteral("k"), static_cast<double>(c.KAYITNO)}}),
             QStringList{QStringLiteral("K-12|") + copiedType + QStringLiteral("|S1|2.00")});
    // The source is as it was.
    QCOMPARE(b.rows(QStringLiteral("select irsaliyeo, faturano from irsaliye where kayitno = :k"),
                    {{QStringLiteral("k"), note.header.KAYITNO}}),
             QStringList{QStringLiteral("12|F12")});
    // Its own save posts it.
    const qint64 copyKey = c.KAYITNO;
    QVERIFY(w.ctl->Kaydet1Click());
    QCOMPARE(b.count(QStringLiteral("stokhareketi"), QStringLiteral("stokhareketkodu = :t"),
                     {{QStringLiteral("t"), QString::number(copyKey)}}),
             qint64(1));
}

void TestDeliveryNotes::window_markOldAndLockAll()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    DeliveryNote first = b.newNote(notetype::kSatis, {{QStringLiteral("S1"), 1, 5, 0}}, QStringLiteral("1"));
    b.posting().irsaliyekaydi(first, b.options());
    b.newNote(notetype::kSatis, {}, QStringLiteral("2"));
    // The second is a new note with empty payment and type boxes, its lock empty.
    Query::exec(b.db, b.tr,
                QStringLiteral("update irsaliye set acikkapali = null, irsaliyeturu = null, kilit = null where "
                               "irsaliyeo = '2'"));
    Window w(b);
    // The window opens on the later of the two notes, the one that was just emptied.
    QCOMPARE(w.ctl->header().IRSALIYEO, QStringLiteral("2"));
    w.ctl->setRights(test::rightsWithout({shell::Right::EKISLEMYAP}));
    QVERIFY(!w.ctl->EskiIrsaliyeOlarakKaydet1Click());
    QCOMPARE(w.messages.last(), notetext::kOldNeedsRight);
    w.ctl->setRights(shell::Rights::full());
    QVERIFY(w.ctl->EskiIrsaliyeOlarakKaydet1Click());
    // The note becomes a saved one without a save: empty payment and type boxes are filled with
    // the open payment and the sales type. The stock table still holds only the first note's row.
    QCOMPARE(b.rows(QStringLiteral("select irsaliyedurumu, acikkapali, irsaliyeturu from irsaliye where irsaliyeo = "
                                   "'2'")),
             QStringList{QStringLiteral("ESKİ İRSALİYE|Acık|SATIŞ İRSALİYESİ")});
    QCOMPARE(b.count(QStringLiteral("stokhareketi"), QStringLiteral("1 = 1"), {}), qint64(1));  // no posting

    // Lock-all needs full rights; it locks the empty lock too.
    w.ctl->setRights(test::rightsWithout({shell::Right::TAMYETKI}));
    QVERIFY(!w.ctl->TumIrsaliyeleriKilitle1Click());
    QCOMPARE(w.messages.last(), shell::refusal::kNotAuthorised);
    w.ctl->setRights(shell::Rights::full());
    QVERIFY(w.ctl->TumIrsaliyeleriKilitle1Click());
    QCOMPARE(w.messages.last(), notetext::kAllLocked);
    // The second note's lock was null, so an update that looked only for "H" would have passed it
    // over.
    QCOMPARE(b.rows(QStringLiteral("select irsaliyeo, kilit from irsaliye order by irsaliyeo")),
             (QStringList{QStringLiteral("1|E"), QStringLiteral("2|E")}));
}

void TestDeliveryNotes::window_barcodeLine_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("line");  // stock|quantity|price|currency|rate, empty: none
    QTest::newRow("USD card at the window's rate") << "869001"
                                                   << "SU|1|4|USD|30";
    QTest::newRow("TL card") << "869002"
                             << "ST|1|12,5|TL|1";
    QTest::newRow("no card") << "000000" << QString();
    // Two cards share this barcode. The window does not pick one of them; it adds no line and
    // gives the same message as for a barcode that is not found.
    QTest::newRow("two cards") << "869003" << QString();
}

void TestDeliveryNotes::window_barcodeLine()
{
    QFETCH(QString, barcode);
    QFETCH(QString, line);
    Books b;
    // Stores a card with stock, barcode, currency and first sales price, the values that the
    // barcode line should take over.
    const auto card = [&b](const char* code, const char* barkod, const char* currency, double price) {
        QVariantHash columns = test::openingStock(10);
        columns.insert(QStringLiteral("barkodkodu"), QString::fromLatin1(barkod));
        columns.insert(QStringLiteral("parabirimi"), QString::fromLatin1(currency));
        columns.insert(QStringLiteral("satisfiyati1"), price);
        test::addStock(b.db, {QString::fromLatin1(code), QString::fromLatin1(code), kCompany, columns});
    };
    card("SU", "869001", "USD", 4);
    card("ST", "869002", "TL", 12.5);
    card("S3A", "869003", "TL", 1);
    card("S3B", "869003", "TL", 2);
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                               "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 30, :t)"),
                {{QStringLiteral("t"), day(kToday)}});
    // Parameter 6 is set as in the invoice test, so the window works with the rate of 30 inserted
    // just above.
    Window w(b, {QStringLiteral("06=1")});
    QVERIFY(w.ctl->Yeni1Click());
    w.messages.shown.clear();
    // Returns whether a line was added. Where none is expected, the note must also be left without
    // lines.
    QCOMPARE(w.ctl->addBarcodeLine(barcode), !line.isEmpty());
    if (line.isEmpty()) {
        QVERIFY(w.ctl->note().lines.isEmpty());
        QCOMPARE(w.messages.shown, QStringList{notetext::kUnknownBarcode});
        return;
    }
    const DeliveryNoteLine& l = w.ctl->note().lines.constLast();
    // Joined into one text in the data column's layout. With an empty pattern numbers are shown
    // without padding, so 12.5 reads "12,5" and 1 reads "1".
    QCOMPARE(
        QStringList({l.STOKKODU, displayformat::formatNumber(l.MIKTAR, {}), displayformat::formatNumber(l.TUTAR, {}),
                     l.PARABIRIMI, displayformat::formatNumber(l.DOVIZKURU, {})})
            .join(QLatin1Char('|')),
        line);
}

}  // namespace tst_deliverynotes

NORELSA_TEST_GUILESS_MAIN(tst_deliverynotes, TestDeliveryNotes)

#include "tst_deliverynotes.moc"
