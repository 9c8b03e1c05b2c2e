// The invoice window's tools over a real Firebird database, driven offscreen
// through the window: the header's values already entered offered by a double
// click, the withholding amounts, the due-date tools, the serial numbers a
// leaving line needs, and the copies of a stored invoice.

#include "database.h"
#include "editgridtools.h"
#include "invoicecopies.h"
#include "invoiceheadertools.h"
#include "invoiceparameters.h"
#include "invoicevocabulary.h"
#include "invoicewindowcontroller.h"
#include "messages.h"
#include "query.h"
#include "rowbuilders.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace tst_invoicewindowtools {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The company whose books the tests keep. Tests that need a foreign company write "02" beside it,
// so the two must stay different.
const QString kCompany = QStringLiteral("01");

/// A fresh database with a customer, a stock card of 110 at VAT 18 and full rights.
struct Books {
    // The order of the members matters: db is bound to t and tr is taken from db, and C++
    // initialises members in the order of their declaration. Moving t below them would bind
    // references to an object not yet constructed.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Handed to the login of every Screen over these books, so a file that one window writes here,
    // such as the column layout, is there for the next window of the same test. It is removed
    // together with the books.
    QTemporaryDir folder;

    // Fills the books in the order account, stock cards, rights, all before any window exists,
    // because a Screen is constructed over books that are complete.
    Books()
    {
        QVariantHash customer{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        customer.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, customer});
        // Writes one stock card with the same figure as its selling and its purchase price, so a
        // line costs 110 for S1 whichever way the invoice goes. The opening stock of 100 is the
        // balance the barcode test reads in the status bar.
        const auto card = [this](const QString& code, double vat, double price, const QString& barcode) {
            QVariantHash stock{{QStringLiteral("kdv"), vat},
                               {QStringLiteral("satisfiyati1"), price},
                               {QStringLiteral("alisfiyati1"), price},
                               {QStringLiteral("barkodkodu"), barcode}};
            stock.insert(test::openingStock(100));
            test::addStock(db, {code, {}, kCompany, stock});
        };
        card(QStringLiteral("S1"), 18, 110, QStringLiteral("8690001"));
        // The VAT of 0 is deliberate: the quick product test needs a card without a rate to show
        // that parameter 2 supplies one, and the barcode test gets a plain 3 x 50 = 150 from it.
        card(QStringLiteral("S2"), 0, 50, QStringLiteral("8690002"));
        // The rights are stored in the database as well, apart from those a Screen gives its
        // controller. The grid layout test later replaces the stored ones for "fatura".
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari"), QStringLiteral("stok")})
            test::grantRights(db, module, shell::Rights::full());
    }

    // Records one movement of serial SN-1 of stock S1: "GİRİŞ" as direction brings it in, "ÇIKIŞ"
    // sends it out. Number, account and day are left to the caller, since the warning test varies
    // them to tie the serial to an invoice or to keep it apart from one.
    void serial(const QString& direction, const QString& evrakno, const QString& carikodu, const QDate& day)
    {
        Query::exec(db, tr,
                    QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakno, carikodu, "
                                   "islemtarihi, islemturu) values (gen_id(AUTOINCSERINOLAR, 1), :s, 'S1', 'SN-1', "
                                   ":e, :c, :d, :t)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("e"), evrakno},
                     {QStringLiteral("c"), carikodu},
                     {QStringLiteral("d"), day},
                     {QStringLiteral("t"), direction}});
        // Committed at once, so that the row can also be seen by a reader working in another
        // transaction.
        tr.commitWrites();
    }
};

/// The invoice window over the books; the pickers and input boxes answer
/// from lists and record what they were asked.
struct Screen {
    // A reference, not a copy: the Books must be declared before the Screen and outlive it.
    // Several Screens may share one Books, which is how a test opens the window a second time over
    // the same data.
    Books& books;
    // The window's constructor takes both messages and session, so they stand above w. Being
    // declared earlier they are also destroyed later, and the window does not outlive what it was
    // given.
    RecordedMessages messages;
    shell::Session session;
    Tfrm_fatura w;
    // What the value picker was asked, in order. A cancelled pick is recorded too, because the
    // request is stored before the answer is chosen.
    QList<shell::DistinctValueRequest> requests;
    QStringList values;  ///< the picker's answers in turn; "-1" when none is left
    // Answers of the input box, used up from the front. An entry without a value is a cancelled
    // box, and an empty list cancels as well.
    QList<std::optional<QString>> answers;
    // Read at the moment the account is picked, so a test must set it before it calls
    // newInvoice().
    double accountDueDays = 0;
    // Counts the calls of the account picker. A new invoice already asks for its account once, so
    // tests compare with a count taken earlier or expect that 1.
    int accountPicks = 0;
    std::optional<shell::CompanyRecord> company;  ///< what the company picker gives

    // Puts the pickers in place before FormShow, and the rights and parameters after it, so that
    // nothing FormShow does can replace the values the test asked for. The changes are texts of
    // the form "93=E", a parameter's number and its value.
    explicit Screen(Books& b, const QStringList& changes = {})
        : books(b), session{b.db, test::login(QStringLiteral("ali"), b.folder.path())}, w(session, messages)
    {
        // Stands in for the account search and gives C1 whatever text it is called with. The
        // ledger code 120 it carries is the value the header tests expect to find when nothing has
        // overwritten it.
        w.firmaadi_ara = [this](const QString&) {
            ++accountPicks;
            AccountChoice c{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}, {}, {}};
            c.MUHASEBEKODU = QStringLiteral("120");
            c.VADEGUNSAYISI = accountDueDays;
            return std::optional(c);
        };
        InvoiceWindowLinks l;
        l.pickValue = [this](const shell::DistinctValueRequest& r) -> std::optional<QString> {
            requests << r;
            // An empty list and a listed "-1" end the same way, as a cancelled picker. A data row
            // can therefore write a cancel as plain text.
            const QString v = values.isEmpty() ? QStringLiteral("-1") : values.takeFirst();
            if (v == QLatin1String("-1")) return std::nullopt;
            return v;
        };
        l.inputText = [this](const QString&, const QString&, const QString&) -> std::optional<QString> {
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
        // Captures the Screen rather than the value, so a test can set company after the window is
        // built and still have it returned.
        l.pickCompany = [this] { return company; };
        w.setLinks(l);
        w.FormShow();
        w.controller().setRights(shell::Rights::full());
        w.controller().setParameters(test::invoiceParameters(changes));
    }

    // Short access to the window's own controller. Changes made through it go past the widgets,
    // which lets a test prepare an invoice without typing.
    InvoiceWindowController& ctl() { return w.controller(); }

    /// A new sales invoice of C1 with one line of S1.
    void newInvoice()
    {
        // QVERIFY leaves the function it stands in, which here is the helper: on a failure the
        // test is marked as failed, but its body goes on after the call.
        QVERIFY(w.btn_yeniClick());
        QVERIFY(ctl().addLine(QStringLiteral("S1")));
        // Whatever was said while the invoice was set up is dropped, so a test can compare the
        // whole list of messages with what its own step causes.
        messages.shown.clear();
    }
};

/// A double click on a control, as the mouse gives it.
void doubleClick(QWidget* target)
{
    // Builds the double click event itself, with no press or release before it. sendEvent delivers
    // it at once, so the pickers have answered and the header is changed by the time this function
    // returns. The target must not be null, as its position is mapped first.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Lets a data row name the header field it wants to look at. A name not listed gives a marker text
// instead of an empty one, so a misspelt column fails the comparison rather than passing for an
// empty field.
QString headerColumn(const InvoiceHeader& h, const QString& column)
{
    if (column == QLatin1String("SEVKADRESI")) return h.SEVKADRESI;
    if (column == QLatin1String("ACIKLAMA")) return h.ACIKLAMA;
    if (column == QLatin1String("FATURANO")) return h.FATURANO;
    if (column == QLatin1String("MUHASEBEKODU")) return h.MUHASEBEKODU;
    if (column == QLatin1String("MUHASEBEKODUISK")) return h.MUHASEBEKODUISK;
    if (column == QLatin1String("SEVKTURU")) return h.SEVKTURU;
    if (column == QLatin1String("ACIKKAPALI")) return h.ACIKKAPALI;
    return QStringLiteral("<unknown column>");
}

}  // namespace

// Qt Test runs the private slots in the order declared here and feeds each function from the slot
// of the same name ending in _data, once per row. Every run builds its own Books, so no test
// depends on what another one stored.
class TestInvoiceWindowTools : public QObject {
    Q_OBJECT

private slots:
    // A new test needs its declaration here as well as its body: Qt Test finds the functions
    // through the meta-object, and a pair is joined by the _data ending alone.
    void serialWarningAfterALinePost_data();
    void serialWarningAfterALinePost();
    void valuesAlreadyEnteredFillTheHeader_data();
    void valuesAlreadyEnteredFillTheHeader();
    void withholdingAmounts_data();
    void withholdingAmounts();
    void dueDateTools_data();
    void dueDateTools();
    void copiesOfAStoredInvoice_data();
    void copiesOfAStoredInvoice();
    void copyOfACopyAndCopyRefusals();
    void barcodePanelAddsALinePerCode();
    void quickProductButtons();
    void lineCopyAndTheGridsLayout();
    void lineColoursAndSelectedLines();
    void lockAllTheCompanysInvoices();
};

// The rows cover the conditions for the warning one by one: the kind of invoice must take stock
// out, parameter 93 must be "E", the stock must have come in with serials, and no serial may have
// left on this very invoice.
void TestInvoiceWindowTools::serialWarningAfterALinePost_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("p93");
    QTest::addColumn<bool>("received");   ///< serials of the stock came in
    QTest::addColumn<QString>("issued");  ///< "here": a serial left on this invoice; "other": on another
    QTest::addColumn<bool>("warned");
    QTest::newRow("sale without its serial") << kind::kSatis << "E" << true << "" << true;
    QTest::newRow("sale with its serial") << kind::kSatis << "E" << true << "here" << false;
    // The foreign serial has the same number and account as the invoice and differs in the day
    // alone, so this row shows that the date belongs to the match.
    QTest::newRow("a serial of another invoice does not count") << kind::kSatis << "E" << true << "other" << true;
    QTest::newRow("stock never received with serials") << kind::kSatis << "E" << false << "" << false;
    QTest::newRow("purchase return leaves too") << kind::kAlimIade << "E" << true << "" << true;
    QTest::newRow("income invoice leaves too") << kind::kGelir << "E" << true << "" << true;
    // The counterpart of the two rows above: here the stock comes in, so the received serials and
    // the switched-on parameter do not lead to a warning.
    QTest::newRow("purchase takes serials in: no warning") << kind::kAlim << "E" << true << "" << false;
    QTest::newRow("parameter off") << kind::kSatis << "H" << true << "" << false;
}

// Sets the kind first, then writes the serials with the number, account and day the invoice has by
// then, and adds the line last. The serials must be stored before the line, because the check runs
// when the line is posted.
void TestInvoiceWindowTools::serialWarningAfterALinePost()
{
    QFETCH(QString, kind);
    QFETCH(QString, p93);
    QFETCH(bool, received);
    QFETCH(QString, issued);
    QFETCH(bool, warned);
    Books b;
    Screen s(b, {QStringLiteral("93=") + p93});
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setKind(kind));
    const InvoiceHeader& h = s.ctl().header();
    const QDate day = h.FATURATARIHI.date();
    // The receipt bears another document number, another account and an earlier day, so it can
    // count only as stock received with serials and not as a serial of this invoice.
    if (received) b.serial(QStringLiteral("GİRİŞ"), QStringLiteral("A-1"), QStringLiteral("C9"), day.addDays(-5));
    if (issued == QLatin1String("here")) b.serial(QStringLiteral("ÇIKIŞ"), h.FATURANO, h.CARIKOD, day);
    if (issued == QLatin1String("other")) b.serial(QStringLiteral("ÇIKIŞ"), h.FATURANO, h.CARIKOD, day.addDays(-1));
    // Starting the invoice and changing its kind may have said something; the count below is to
    // cover the posts of the line alone.
    s.messages.shown.clear();
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    // The line stays posted, and every later post of it warns again.
    QVERIFY(s.ctl().setQuantity(0, 2));
    // Two posts are made, the adding of the line and the change of its quantity to 2, and each one
    // warns. A warning given once per invoice would count 1 and fail.
    const int expected = warned ? 2 : 0;
    QCOMPARE(s.messages.shown.count(InvoiceFollowUps::kSerialMissing), expected);
    QCOMPARE(s.ctl().invoice().lines.size(), 1);
}

// Each row names an editor, the question it must put to the picker and the header field to check.
// The request is written in the order column, filter, substring: "SEVKADRESI|carikod=C1|" asks for
// the addresses of C1 with no substring.
void TestInvoiceWindowTools::valuesAlreadyEnteredFillTheHeader_data()
{
    QTest::addColumn<QString>("editor");   ///< the control double-clicked
    QTest::addColumn<QString>("typed");    ///< its text before the click
    QTest::addColumn<QString>("request");  ///< column|filter column=value|substring
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("column");  ///< the header column to look at afterwards
    QTest::addColumn<QString>("expected");
    QTest::newRow("shipping address: the account's only") << "edt_sevkadresi"
                                                          << ""
                                                          << "SEVKADRESI|carikod=C1|"
                                                          << "Depo 2"
                                                          << "SEVKADRESI"
                                                          << "Depo 2";
    // The text typed before the click becomes the substring to search for and is then replaced by
    // the chosen value, while the filter stays empty: descriptions are not limited to the account.
    QTest::newRow("description: searched by its text") << "edt_aciklama"
                                                       << "KİRA"
                                                       << "ACIKLAMA||KİRA"
                                                       << "KİRA MART"
                                                       << "ACIKLAMA"
                                                       << "KİRA MART";
    QTest::newRow("invoice number: typed text as a substring") << "edt_faturano"
                                                               << "A-"
                                                               << "faturano||A-"
                                                               << "A-200"
                                                               << "FATURANO"
                                                               << "A-200";
    QTest::newRow("ledger code") << "DBEdit29"
                                 << ""
                                 << "MUHASEBEKODU||"
                                 << "600.01"
                                 << "MUHASEBEKODU"
                                 << "600.01";
    QTest::newRow("discount ledger code keeps to its own column") << "DBEdit37"
                                                                  << ""
                                                                  << "MUHASEBEKODUISK||"
                                                                  << "610.01"
                                                                  << "MUHASEBEKODUISK"
                                                                  << "610.01";
    // Same click as in the row before, looked at from the other side: the ledger code must still
    // be the 120 that came with the account.
    QTest::newRow("discount ledger code leaves the ledger code") << "DBEdit37"
                                                                 << ""
                                                                 << "MUHASEBEKODUISK||"
                                                                 << "610.01"
                                                                 << "MUHASEBEKODU"
                                                                 << "120";
    QTest::newRow("shipping kind") << "DBComboBox9"
                                   << ""
                                   << "SEVKTURU||"
                                   << "KARGO"
                                   << "SEVKTURU"
                                   << "KARGO";
    QTest::newRow("payment type") << "edt_acikkapali"
                                  << ""
                                  << "ACIKKAPALI||"
                                  << "Acık"
                                  << "ACIKKAPALI"
                                  << "Acık";
    // The picker is asked all the same, so the request is checked here too. What must not happen
    // is that the "-1" reaches the header; the 120 from the account stays.
    QTest::newRow("a cancelled picker changes nothing") << "DBEdit29"
                                                        << ""
                                                        << "MUHASEBEKODU||"
                                                        << "-1"
                                                        << "MUHASEBEKODU"
                                                        << "120";
}

// Double clicks one header control, checks the single request it makes, then the field the answer
// went to. At the end the invoice is saved, which locks it, and the same click must ask nothing.
void TestInvoiceWindowTools::valuesAlreadyEnteredFillTheHeader()
{
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(QString, request);
    QFETCH(QString, chosen);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    Books b;
    Screen s(b);
    s.newInvoice();
    // Called for its effect, the result is not used. It stands before findChild so that controls
    // built on demand exist when they are looked up by name.
    s.w.extras();
    auto* target = s.w.findChild<QWidget*>(editor);
    QVERIFY(target);
    // In an editable combo box the mouse lands on the inner line edit, so the event has to go
    // there. A box without one is clicked itself.
    if (auto* box = qobject_cast<QComboBox*>(target); box && box->lineEdit()) target = box->lineEdit();
    // setText does not raise editingFinished, so the text is in the control but has not been taken
    // over by leaving the field when the click arrives.
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->setText(typed);
    s.values = {chosen};
    doubleClick(target);
    QCOMPARE(s.requests.size(), 1);
    const shell::DistinctValueRequest& r = s.requests.first();
    QCOMPARE(r.tablo, QStringLiteral("fatura"));
    // Puts the request together in the form the data rows use. Without a filter column the part
    // stays empty instead of becoming a lone "=", as in "ACIKLAMA||KİRA".
    const QString filter = r.filtrealan1.isEmpty() ? QString() : r.filtrealan1 + QLatin1Char('=') + r.filtredeger1;
    QCOMPARE(r.alan + QLatin1Char('|') + filter + QLatin1Char('|') + r.benzer, request);
    QCOMPARE(headerColumn(s.ctl().header(), column), expected);

    // A locked invoice offers nothing.
    QVERIFY(s.w.btn_kaydetClick());
    // Emptied after the save, so the list holds what the second double click asks and nothing from
    // the first.
    s.requests.clear();
    doubleClick(target);
    QVERIFY(s.requests.isEmpty());
}

// The amounts are given as text with two decimals, so rounding is part of what is checked. A row
// with empty amounts expects a message and the untouched figures 0.00, 0.00, 0.00 and 129.80.
void TestInvoiceWindowTools::withholdingAmounts_data()
{
    QTest::addColumn<QString>("field");     ///< the amount double-clicked
    QTest::addColumn<QString>("stopaj");    ///< the stoppage rate box
    QTest::addColumn<QString>("tevkifat");  ///< the VAT withholding rate box
    QTest::addColumn<QString>("vat");       ///< the header VAT box
    QTest::addColumn<QString>("amounts");   ///< gross|stoppage|withheld|grand total; empty: unchanged
    QTest::addColumn<QString>("message");
    // One line of 110 at VAT 18: net 110, VAT 19.80, grand total 129.80.
    QTest::newRow("gross-up from the grand total")
        << "edt_stopajburutu"
        << "20"
        << ""
        << "18"
        << "132.45|26.49|0.00|129.80" << InvoiceHeaderTools::kStopajFromTotal;
    // Here the base is the net amount, so the VAT does not enter: 20 percent of 110 is 22.00, and
    // the gross field takes the 110.00.
    QTest::newRow("stoppage of the net amount") << "edt_stopajtutari"
                                                << "20"
                                                << ""
                                                << "18"
                                                << "110.00|22.00|0.00|129.80" << InvoiceHeaderTools::kStopajFromNet;
    // Half of the VAT of 19.80 is withheld, 9.90, and leaves the grand total: 129.80 - 9.90 =
    // 119.90. This is the one calculation here that changes the grand total, and it says nothing.
    QTest::newRow("VAT withheld, off the grand total") << "edt_tevkifattutari"
                                                       << ""
                                                       << "50"
                                                       << "18"
                                                       << "0.00|0.00|9.90|119.90" << QString();
    QTest::newRow("stoppage rate empty") << "edt_stopajburutu"
                                         << ""
                                         << ""
                                         << "18"
                                         << "" << InvoiceHeaderTools::kStopajRateEmpty;
    QTest::newRow("withholding rate empty") << "edt_tevkifattutari"
                                            << ""
                                            << ""
                                            << "18"
                                            << "" << InvoiceHeaderTools::kTevkifatRateEmpty;
    // The stoppage of the net amount does not use the VAT rate in its result, yet an empty rate
    // box still stops it with a message.
    QTest::newRow("VAT rate empty") << "edt_stopajtutari"
                                    << "20"
                                    << ""
                                    << ""
                                    << "" << InvoiceHeaderTools::kVatRateEmpty;
    // A stoppage of 118 against a VAT of 18 makes the divisor 1 + 0.18 - 1.18 = 0. The row checks
    // that this is met with a message and not with a division.
    QTest::newRow("nothing to gross up") << "edt_stopajburutu"
                                         << "118"
                                         << ""
                                         << "18"
                                         << "" << InvoiceHeaderTools::kNoGrossUp;
}

// Types the rates, double clicks one amount and follows the result from the header to the box on
// the window, through a second reading of the rates, into the stored row, and finally to the
// locked invoice.
void TestInvoiceWindowTools::withholdingAmounts()
{
    QFETCH(QString, field);
    QFETCH(QString, stopaj);
    QFETCH(QString, tevkifat);
    QFETCH(QString, vat);
    QFETCH(QString, amounts);
    QFETCH(QString, message);
    Books b;
    Screen s(b);
    s.newInvoice();
    s.w.extras().edt_stopajorani->setText(stopaj);
    s.w.extras().edt_tevkifatorani->setText(tevkifat);
    s.w.edt_kdvorani->setText(vat);
    doubleClick(s.w.findChild<QWidget*>(field));
    const auto shown = [](double v) { return QString::number(v, 'f', 2); };
    // Reads the header anew at each call, so the same comparison can be repeated after every step
    // below.
    const auto now = [&] {
        const InvoiceHeader& h = s.ctl().header();
        return shown(h.STOPAJBURUTU) + '|' + shown(h.STOPAJTUTARI) + '|' + shown(h.TEVKIFATTUTARI) + '|' +
               shown(h.GENELTOPLAM);
    };
    // The whole list is compared, so a second message, or one where none is expected, fails as
    // well.
    QCOMPARE(s.messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(now(), amounts.isEmpty() ? QStringLiteral("0.00|0.00|0.00|129.80") : amounts);
    if (amounts.isEmpty()) return;
    // The window shows them, and the save stores them.
    QCOMPARE(s.w.extras().edt_stopajburutu->text(), QString(amounts.section('|', 0, 0)).replace('.', ','));
    // The rates as shown read back as the same rates.
    s.messages.shown.clear();
    // Leaving the rates makes the window read them back from their boxes. Were a rate lost in the
    // way it is shown, the amounts compared after this would change or a message would appear.
    QVERIFY(s.w.ekTutarOranlariExit());
    QCOMPARE(s.messages.shown, QStringList());
    QCOMPARE(now(), amounts);
    QVERIFY(s.w.btn_kaydetClick());
    const QStringList stored = test::rowTexts(
        b.db, b.tr,
        QStringLiteral("select stopajburutu, stopajtutari, tevkifattutari, geneltoplam from fatura where kayitno = :k"),
        {{QStringLiteral("k"), s.ctl().header().KAYITNO}}, test::CellText::Days);
    // The row read back from the table is compared as one text with bars between the columns, the
    // same form as the amounts of the data row.
    QCOMPARE(stored, QStringList{amounts});
    // On the locked invoice a double click does nothing and says nothing.
    s.messages.shown.clear();
    doubleClick(s.w.findChild<QWidget*>(field));
    QVERIFY(s.messages.shown.isEmpty());
    QCOMPARE(now(), amounts);
}

// dueIn is counted from the invoice date, so 0 means that the due date is the invoice day. The
// account's days also set the starting due date, and that is what separates the two mail order
// rows.
void TestInvoiceWindowTools::dueDateTools_data()
{
    QTest::addColumn<double>("accountDays");
    QTest::addColumn<QString>("p96");
    QTest::addColumn<QString>("action");  ///< "date", "days" (double click, answer), "mail" (payment form)
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("dueIn");  ///< days from the invoice date to the due date afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("leaving the date: the account's due days") << 30.0 << "0"
                                                              << "date"
                                                              << "" << 30 << QString();
    QTest::newRow("days asked on the due date") << 0.0 << "0"
                                                << "days"
                                                << "15" << 15 << QString();
    QTest::newRow("days asked, cancelled") << 0.0 << "0"
                                           << "days"
                                           << "<cancel>" << 0 << QString();
    // A fraction such as "1,5" is refused with a message and the due date stays, rather than being
    // rounded to 1 or 2 days.
    QTest::newRow("days asked, not a whole number") << 0.0 << "0"
                                                    << "days"
                                                    << "1,5" << 0 << InvoiceHeaderTools::kDueDaysNotWhole;
    QTest::newRow("mail order moves a due date on the invoice day") << 0.0 << "15"
                                                                    << "mail"
                                                                    << "" << 15 << QString();
    // The due date starts 10 days after the invoice day, so the 15 days of parameter 96 must not
    // replace it. The row before starts on the invoice day and does move.
    QTest::newRow("mail order leaves a due date already moved") << 10.0 << "15"
                                                                << "mail"
                                                                << "" << 10 << QString();
    QTest::newRow("mail order without parameter 96") << 0.0 << "0"
                                                     << "mail"
                                                     << "" << 0 << QString();
}

// Brings the invoice to a fixed day and a known due date, carries out one of three actions and
// measures the distance between the two dates. The fixed day keeps the result free of the day the
// test runs on.
void TestInvoiceWindowTools::dueDateTools()
{
    QFETCH(double, accountDays);
    QFETCH(QString, p96);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(int, dueIn);
    QFETCH(QString, message);
    Books b;
    Screen s(b, {QStringLiteral("96=") + p96});
    s.accountDueDays = accountDays;
    s.newInvoice();
    const QDate day(2026, 3, 10);
    QVERIFY(s.ctl().setDate(day));
    // Sets the starting point explicitly, whatever the account's due days did when the invoice was
    // begun: the invoice day itself when accountDays is 0, otherwise that many days later.
    QVERIFY(s.ctl().setDueDate(day.addDays(static_cast<qint64>(accountDays))));
    if (action == QLatin1String("date")) {
        // Put back to the invoice day first, so the 30 days found afterwards can come only from
        // leaving the date field.
        QVERIFY(s.ctl().setDueDate(day));
        s.w.edt_faturatarihi->setText(QStringLiteral("10.03.2026"));
        // The handler is called directly because setText does not count as finishing an edit. From
        // 10.03.2026, 30 days lead to 09.04.2026: 21 days to the end of March and 9 more.
        s.w.edt_faturatarihiEditingFinished();
        QCOMPARE(s.w.edt_vadetarihi->text(), QStringLiteral("09.04.2026"));
    } else if (action == QLatin1String("days")) {
        // "<cancel>" in a data row becomes an answer without a value. It is kept apart from an
        // empty text, which would be an answer.
        s.answers = {answer == QLatin1String("<cancel>") ? std::nullopt : std::optional(answer)};
        doubleClick(s.w.edt_vadetarihi);
    } else {
        s.w.edt_odemesekli->setCurrentText(QStringLiteral("MAIL ORDER"));
        // Choosing the text in code does not leave the field, so the step that takes it into the
        // header, and with it the move of the due date, is called here.
        s.w.headerTextEditingFinished(HeaderText::OdemeSekli);
        QCOMPARE(s.ctl().header().ODEMESEKLI, QStringLiteral("MAIL ORDER"));
    }
    QCOMPARE(s.messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(s.ctl().header().FATURATARIHI.date().daysTo(s.ctl().header().VADETARIHI.date()), dueIn);
}

// The expected copy is one text of company, number, kind, status and count of lines. A copy within
// the company gets "K-" before its number, so A-100 becomes K-A-100; in another company the number
// stays.
void TestInvoiceWindowTools::copiesOfAStoredInvoice_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");    ///< the source's kind
    QTest::addColumn<QString>("target");  ///< the company picked for a company copy
    QTest::addColumn<QString>("copy");    ///< company|number|kind|status|lines of the copy
    QTest::addColumn<bool>("shown");      ///< the window shows the copy, open, and asks for its account
    QTest::addColumn<QString>("message");
    const QString k = InvoiceCopies::kPrefixNote;
    QTest::newRow("full copy") << "full" << kind::kSatis << ""
                               << "01|K-A-100|SATIŞ FATURASI|YENİ FATURA|1" << true << InvoiceCopies::kCopyQuestion;
    QTest::newRow("header alone") << "header" << kind::kSatis << ""
                                  << "01|K-A-100|SATIŞ FATURASI|YENİ FATURA|0" << true << k;
    QTest::newRow("reverse of a sale: a purchase") << "reverse" << kind::kSatis << ""
                                                   << "01|K-A-100|ALIM FATURASI|YENİ FATURA|1" << true << k;
    // An expense and a purchase both turn into a sale, though a sale turns into a purchase: the
    // reversal is not a pairing that leads back to the same kind for an expense.
    QTest::newRow("reverse of a purchase: a sale") << "reverse" << kind::kAlim << ""
                                                   << "01|K-A-100|SATIŞ FATURASI|YENİ FATURA|1" << true << k;
    QTest::newRow("reverse of an expense: a sale") << "reverse" << kind::kGider << ""
                                                   << "01|K-A-100|SATIŞ FATURASI|YENİ FATURA|1" << true << k;
    // With a company copy the window stays on the source, so shown is false in both company rows,
    // even when the company picked is the source's own.
    QTest::newRow("another company keeps the number")
        << "company" << kind::kSatis << "02"
        << "02|A-100|SATIŞ FATURASI|YENİ FATURA|1" << false << InvoiceCopies::copiedToCompany(QStringLiteral("02"));
    QTest::newRow("the same company adds K-") << "company" << kind::kSatis << "01"
                                              << "01|K-A-100|SATIŞ FATURASI|YENİ FATURA|1" << false << k;
}

// Stores an invoice A-100, copies it by one of four commands and compares the copy in the tables,
// header and lines, before looking at what the window shows. The database is read because a copy
// to another company does not appear in the window.
void TestInvoiceWindowTools::copiesOfAStoredInvoice()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, copy);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setKind(kind));
    QVERIFY(s.ctl().setNumber(QStringLiteral("A-100")));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    // The purchase price is moved away from 110, the price of the line. With both equal the test
    // could not tell whether a copy kept the purchase price or took the unit price.
    QVERIFY(s.ctl().changeLine(0, [](InvoiceLine& l) { l.ALISBIRIMFIYATI = 70; }));
    QVERIFY(s.w.btn_kaydetClick());
    const qint64 source = s.ctl().header().KAYITNO;
    // Starting the source invoice has already used the picker; the difference from here on counts
    // the copy's own question.
    const qint64 picksBefore = s.accountPicks;
    s.messages.shown.clear();
    if (!target.isEmpty()) s.company = shell::CompanyRecord{target, QStringLiteral("Şirket ") + target, {}, {}, {}};
    // One callable for each name in the data rows. They capture by reference, so source and the
    // Screen must be alive when they run, and at() throws on a name that is not listed.
    const std::map<QString, std::function<bool()>> commands{
        {QStringLiteral("full"),
         [&] {
             // The button of the invoice shown locked.
             QTest::mouseClick(s.w.btn_hizlikopyala, Qt::LeftButton);
             // A mouse click returns no result, so success is read from the window: it must now
             // show a different record than the source.
             return s.ctl().header().KAYITNO != source;
         }},
        {QStringLiteral("header"), [&] { return s.w.UstBilgidenKopyala1Click(); }},
        {QStringLiteral("reverse"), [&] { return s.w.TersiniOlustur1Click(); }},
        {QStringLiteral("company"), [&] {
             // Triggering an action returns nothing either. Whether the copy was made shows below,
             // when the newest record is looked up.
             s.w.action(QStringLiteral("FaturayiFarkliSirketeKopyala1"))->trigger();
             return true;
         }}};
    QVERIFY(commands.at(command)());
    QVERIFY(s.messages.shown.contains(message));

    // The copy is taken to be the record with the highest key, which holds because this database
    // is fresh and nothing else adds invoices. If no copy was made, the highest key is the
    // source's and the next check fails.
    const qint64 made = Query::scalar(b.db, b.tr, QStringLiteral("select max(kayitno) from fatura")).toLongLong();
    QVERIFY(made != source);
    // The lines are counted through their link to the header's key, so a copy whose lines still
    // hung on the source would be counted as having none.
    const QString header = QStringLiteral(
        "select sirketkodu, faturano, faturaturu, faturadurumu, (select count(*) "
        "from faturahareketi l where l.faturakayitno = f.kayitno) from fatura f "
        "where kayitno = :k");
    QCOMPARE(test::rowTexts(b.db, b.tr, header, {{QStringLiteral("k"), made}}), QStringList{copy});
    // The lines under the new key, in the copy's kind and number; a sale
    // made from a purchase takes its unit price as the purchase price.
    const QString lines = QStringLiteral(
        "select sirketkodu, faturano, faturaturu, stokkodu, miktar, tutar, "
        "alisbirimfiyati from faturahareketi where faturakayitno = :k");
    const QStringList sourceLines = test::rowTexts(b.db, b.tr, lines, {{QStringLiteral("k"), source}});
    const QStringList copyLines = test::rowTexts(b.db, b.tr, lines, {{QStringLiteral("k"), made}});
    if (copy.endsWith(QLatin1String("|1"))) {
        const QStringList c = copy.split('|');
        // The price expected on the copy: 110, the unit price, when a purchase or an expense
        // became a sale; otherwise the source's own value, field 6 of its line counted from 0,
        // which is the 70 set above.
        const QString purchase = c.at(2) == kind::kSatis && kind != kind::kSatis
                                     ? QStringLiteral("110")
                                     : sourceLines.first().section('|', 6, 6);
        QCOMPARE(copyLines, QStringList{c.at(0) + '|' + c.at(1) + '|' + c.at(2) + "|S1|1|110|" + purchase});
    } else {
        QVERIFY(copyLines.isEmpty());
        // A header copied without lines must not bring the source's totals along, so its grand
        // total is 0.
        QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select geneltoplam from fatura where kayitno = :k"),
                               {{QStringLiteral("k"), made}})
                     .toDouble(),
                 0.0);
    }
    // Nothing is posted for a copy before it is saved.
    QCOMPARE(Query::scalar(b.db, b.tr,
                           QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k and "
                                          "evrakcinsi = 'FTR'"),
                           {{QStringLiteral("k"), static_cast<double>(made)}})
                 .toLongLong(),
             0);
    QCOMPARE(s.ctl().header().KAYITNO, shown ? made : source);
    QCOMPARE(s.ctl().isOpenForEntry(), shown);
    // Copying the header alone shows the copy without asking for an account, and a company copy
    // does not show it at all. The full copy and the reversals ask exactly once.
    const bool accountAsked = command != QLatin1String("header") && shown;
    QCOMPARE(s.accountPicks - picksBefore, accountAsked ? 1 : 0);
}

// Walks one invoice through a chain of copies, since each step needs the state the one before left
// behind: refused while being entered, allowed once saved, refused again on the open copy, then
// allowed again.
void TestInvoiceWindowTools::copyOfACopyAndCopyRefusals()
{
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setNumber(QStringLiteral("A-100")));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    // An invoice being entered is not copied.
    s.messages.shown.clear();
    QVERIFY(!s.w.HizliKopyala1Click());
    QCOMPARE(s.messages.shown, QStringList{InvoiceCopies::kSaveFirst});
    QVERIFY(s.w.btn_kaydetClick());
    QVERIFY(s.w.HizliKopyala1Click());
    QCOMPARE(s.ctl().header().FATURANO, QStringLiteral("K-A-100"));
    // The copy open for entry refuses a copy of its own until it is saved.
    s.messages.shown.clear();
    QVERIFY(!s.w.TersiniOlustur1Click());
    QCOMPARE(s.messages.shown, QStringList{InvoiceCopies::kSaveFirst});
    QVERIFY(s.w.btn_kaydetClick());
    QVERIFY(s.w.HizliKopyala1Click());
    QCOMPARE(s.ctl().header().FATURANO, QStringLiteral("K-K-A-100"));
    QCOMPARE(s.ctl().header().FATURADURUMU, status::kYeni);
    // A number that would not fit its column is not cut: no copy is made.
    QVERIFY(s.ctl().setNumber(QStringLiteral("K-K-A-100-2026")));
    QVERIFY(s.w.btn_kaydetClick());
    // Counted before the attempt, so that the refusal is proved by the table and not by the
    // message alone.
    const qint64 before = Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from fatura")).toLongLong();
    s.messages.shown.clear();
    QVERIFY(!s.w.HizliKopyala1Click());
    QVERIFY(s.messages.shown.contains(InvoiceCopies::kNumberTooLong));
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select count(*) from fatura")).toLongLong(), before);
    // Without the right to add records nothing is copied.
    shell::Rights rights = shell::Rights::full();
    // Takes away one right and leaves the others full, so the refusal can be due to nothing but
    // adding records. The invoice is saved at this point, which rules out the other refusal.
    rights.set(shell::Right::YENIKAYIT, QStringLiteral("H"));
    s.ctl().setRights(rights);
    s.messages.shown.clear();
    QVERIFY(!s.w.UstBilgidenKopyala1Click());
    QCOMPARE(s.messages.shown, QStringList{shell::refusal::kNotAuthorised});
}

// Plays a scanner session in one go: open the panel, raise the quantity, scan a known code, scan
// an unknown one, then try again on a locked invoice. The counts depend on the line newInvoice()
// made, so the first scan leads to 2.
void TestInvoiceWindowTools::barcodePanelAddsALinePerCode()
{
    Books b;
    Screen s(b);
    s.newInvoice();
    QVERIFY(s.w.GroupBoxBarkod->isHidden());
    QVERIFY(s.w.action(QStringLiteral("BarkodSistemiAcKapa1")));
    s.w.action(QStringLiteral("BarkodSistemiAcKapa1"))->trigger();
    QVERIFY(!s.w.GroupBoxBarkod->isHidden());
    // Two double clicks on the quantity: 3 of the next scan.
    doubleClick(s.w.edt_barkodmiktar);
    doubleClick(s.w.edt_barkodmiktar);
    QCOMPARE(s.w.edt_barkodmiktar->text(), QStringLiteral("3"));
    // A scanner types the code key by key: only Enter looks it up.
    QTest::keyClicks(s.w.edt_barkod, QStringLiteral("8690002"));
    QCOMPARE(s.ctl().invoice().lines.size(), 1);
    QTest::keyClick(s.w.edt_barkod, Qt::Key_Return);
    QCOMPARE(s.ctl().invoice().lines.size(), 2);
    QCOMPARE(s.messages.shown, QStringList());
    // The price is per piece and the total is for the scanned quantity: 3 x 50 = 150. That tells a
    // quantity taken from the box from one left at 1.
    const InvoiceLine& l = s.ctl().invoice().lines.at(1);
    QCOMPARE(l.STOKKODU, QStringLiteral("S2"));
    QCOMPARE(l.MIKTAR, 3.0);
    QCOMPARE(l.TUTAR, 50.0);
    QCOMPARE(l.TOPLAMTUTAR, 150.0);
    QVERIFY(s.w.edt_barkod->text().isEmpty());
    // The quantity holds for one scan. Were it to stay at 3, the next code scanned would be
    // entered three times as well.
    QCOMPARE(s.w.edt_barkodmiktar->text(), QStringLiteral("1"));
    QVERIFY(s.w.statusBar->currentMessage().startsWith(QStringLiteral("Stk.Bakiyesi: 100")));
    // The scanner's Enter ends in the box: the account search is not started.
    QCOMPARE(s.accountPicks, 1);
    // An unknown code stays in the box, and nothing is said.
    s.messages.shown.clear();
    QTest::keyClicks(s.w.edt_barkod, QStringLiteral("999"));
    QTest::keyClick(s.w.edt_barkod, Qt::Key_Return);
    QCOMPARE(s.ctl().invoice().lines.size(), 2);
    QCOMPARE(s.w.edt_barkod->text(), QStringLiteral("999"));
    QVERIFY(s.messages.shown.isEmpty());
    // A double click empties the box; a locked invoice takes no line.
    doubleClick(s.w.edt_barkod);
    QVERIFY(s.w.edt_barkod->text().isEmpty());
    QVERIFY(s.w.btn_kaydetClick());
    // This code exists, unlike the 999, so a line that fails to appear is due to the lock and not
    // to the lookup.
    QTest::keyClicks(s.w.edt_barkod, QStringLiteral("8690001"));
    QTest::keyClick(s.w.edt_barkod, Qt::Key_Return);
    QCOMPARE(s.ctl().invoice().lines.size(), 2);
    s.w.action(QStringLiteral("BarkodSistemiAcKapa1"))->trigger();
    QVERIFY(s.w.GroupBoxBarkod->isHidden());
}

// Writes the rows behind the quick buttons before the window is built, then checks captions,
// visibility and the lines the buttons add.
void TestInvoiceWindowTools::quickProductButtons()
{
    Books b;
    // The quick-sale window's rows: products only in rows 18 and 19.
    for (int row = 1; row <= 27; ++row) {
        // Row 18 belongs to the first button and row 19 to the second. The other rows are stored
        // without a code or caption, which makes their buttons, where they have one, the hidden
        // kind.
        const QString code = row == 18 ? QStringLiteral("S1") : row == 19 ? QStringLiteral("S2") : QString();
        const QString caption = row == 18 ? QStringLiteral("Çay") : row == 19 ? QStringLiteral("Kahve") : QString();
        test::insertRow(b.db, QStringLiteral("FORMPAREMETRELERI"), QStringLiteral("KAYITNO"), {},
                        {{QStringLiteral("FORMADI"), QStringLiteral("hizlisatis")},
                         {QStringLiteral("SIRKETKODU"), QStringLiteral("SISTEM")},
                         {QStringLiteral("PARAMETREADI"), QString::number(row)},
                         {QStringLiteral("PARAMETREDEGERI"), code.isEmpty() ? QVariant() : QVariant(code)},
                         {QStringLiteral("ACIKLAMA"), caption.isEmpty() ? QVariant() : QVariant(caption)}},
                        row);
    }
    // Parameter 2 gives a card without VAT its rate.
    Screen s(b, {QStringLiteral("2=20")});
    QVERIFY(s.w.Panel12->isHidden());
    s.w.action(QStringLiteral("HizliUrunGirme1"))->trigger();
    QVERIFY(!s.w.Panel12->isHidden());
    QCOMPARE(s.w.btn_Stok.at(0)->text(), QStringLiteral("Çay"));
    QCOMPARE(s.w.btn_Stok.at(1)->text(), QStringLiteral("Kahve"));
    // Goes through all the buttons: index 0 and 1 must be visible and the rest hidden, so a button
    // without a product cannot be pressed.
    for (int i = 0; i < Tfrm_fatura::kQuickProducts; ++i) QCOMPARE(s.w.btn_Stok.at(i)->isHidden(), i >= 2);
    QVERIFY(s.w.btn_yeniClick());
    // Clicked in reverse order, so the lines follow the clicks and not the buttons. S2 has no VAT
    // of its own and gets the 20 of parameter 2, while S1 keeps its 18.
    QTest::mouseClick(s.w.btn_Stok.at(1), Qt::LeftButton);
    QTest::mouseClick(s.w.btn_Stok.at(0), Qt::LeftButton);
    const QList<InvoiceLine>& lines = s.ctl().invoice().lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(
        lines.at(0).STOKKODU + '|' + QString::number(lines.at(0).MIKTAR) + '|' + QString::number(lines.at(0).KDVORANI),
        QStringLiteral("S2|1|20"));
    QCOMPARE(
        lines.at(1).STOKKODU + '|' + QString::number(lines.at(1).MIKTAR) + '|' + QString::number(lines.at(1).KDVORANI),
        QStringLiteral("S1|1|18"));
    // A locked invoice takes none.
    QVERIFY(s.w.btn_kaydetClick());
    QTest::mouseClick(s.w.btn_Stok.at(0), Qt::LeftButton);
    QCOMPARE(s.ctl().invoice().lines.size(), 2);
}

// Covers two things of the lines grid: copying a line, in the invoice and in the table, and
// keeping the column widths in a file that later windows over the same folder read.
void TestInvoiceWindowTools::lineCopyAndTheGridsLayout()
{
    Books b;
    Screen s(b);
    s.newInvoice();
    QVERIFY(s.ctl().setQuantity(0, 4));
    // The copy command works on the grid's current row, so a cell of the line has to be made
    // current first.
    s.w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColStokKodu);
    QVERIFY(s.w.Kopyala1Click());
    const QList<InvoiceLine>& lines = s.ctl().invoice().lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).STOKKODU, lines.at(0).STOKKODU);
    QCOMPARE(lines.at(1).MIKTAR, 4.0);
    QCOMPARE(lines.at(1).TOPLAMTUTAR, lines.at(0).TOPLAMTUTAR);
    // Both lines count in the net amount: 4 x 110 = 440 for each, 880 together. A copy that was
    // added without a new total would leave 440.
    QCOMPARE(s.ctl().header().NETTUTAR, 880.0);
    QVERIFY(s.w.btn_kaydetClick());
    QCOMPARE(test::rowTexts(b.db, b.tr,
                            QStringLiteral("select stokkodu, miktar from faturahareketi where faturakayitno = :k "
                                           "order by kayitno"),
                            {{QStringLiteral("k"), s.ctl().header().KAYITNO}}),
             (QStringList{QStringLiteral("S1|4"), QStringLiteral("S1|4")}));
    // A locked invoice copies no line.
    s.messages.shown.clear();
    QVERIFY(!s.w.Kopyala1Click());
    QCOMPARE(s.messages.shown, QStringList{Tfrm_fatura::kEditFirst});

    // The lines' column widths kept in FATURATABLOAYAR.ini and taken back.
    s.w.cxGrid1->setColumnWidth(Tfrm_fatura::ColStokAdi, 321);
    s.w.action(QStringLiteral("TabloAyarlariniKaydet1"))->trigger();
    QVERIFY(QFile::exists(QDir(b.folder.path()).filePath(QStringLiteral("FATURATABLOAYAR.ini"))));
    // Changed to another width before loading, as otherwise the 321 would still be there even if
    // the file were not read.
    s.w.cxGrid1->setColumnWidth(Tfrm_fatura::ColStokAdi, 100);
    s.w.action(QStringLiteral("TabloAyarlariniYukle1"))->trigger();
    QCOMPARE(s.w.cxGrid1->columnWidth(Tfrm_fatura::ColStokAdi), 321);
    // The list still begins with the refusal of the line copy, so the comparison starts at the
    // second message.
    QCOMPARE(s.messages.shown.mid(1), (QStringList{QStringLiteral("Ayarlar Başarıyla Kaydedildi."),
                                                   QStringLiteral("Ayarlar Başarıyla Yüklendi.")}));
    // A user without full rights keeps the file as it is.
    shell::Rights rights = shell::Rights::full();
    rights.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    // Stored in the database because the Screen built next gives its controller full rights again.
    // The refusal expected below therefore shows that saving the layout goes by the stored rights.
    test::grantRights(b.db, QStringLiteral("fatura"), rights);
    Screen other(b);
    other.w.cxGrid1->setColumnWidth(Tfrm_fatura::ColStokAdi, 50);
    other.w.action(QStringLiteral("TabloAyarlariniKaydet1"))->trigger();
    QCOMPARE(other.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Tam)"));
    // The window opens with the layout kept.
    QCOMPARE(other.w.cxGrid1->columnWidth(Tfrm_fatura::ColStokAdi), 50);
    Screen third(b);
    // Finding 321 here, and not the 50 of the refused window, proves both that a new window loads
    // the file and that the refusal left it unchanged.
    QCOMPARE(third.w.cxGrid1->columnWidth(Tfrm_fatura::ColStokAdi), 321);
}

// Uses three invoices to bound the command: one of the company with lock "H", one of company 02
// with "H", and one of the company with no value. It is tried first without and then with full
// rights.
void TestInvoiceWindowTools::lockAllTheCompanysInvoices()
{
    Books b;
    Screen s(b);
    s.newInvoice();
    QVERIFY(s.w.btn_kaydetClick());
    const qint64 own = s.ctl().header().KAYITNO;
    // Another company's invoice, and one of ours with no lock value at all.
    const auto header = [&b](const QString& company, const QVariant& lock) {
        return test::insertRow(b.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCFATURA"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("FATURANO"), QStringLiteral("X-1")},
                                {QStringLiteral("KILIT"), lock}});
    };
    const qint64 other = header(QStringLiteral("02"), QStringLiteral("H"));
    const qint64 empty = header(kCompany, QVariant());
    // The expected lists name the invoices in the order they were made, which agrees with the
    // sorting because each new key is higher than the one before.
    const auto locks = [&] {
        return test::rowTexts(b.db, b.tr,
                              QStringLiteral("select kayitno, kilit from fatura where kayitno in (:a, :b, :c) order by "
                                             "kayitno"),
                              {{QStringLiteral("a"), own}, {QStringLiteral("b"), other}, {QStringLiteral("c"), empty}});
    };
    const QString n1 = QString::number(own), n2 = QString::number(other), n3 = QString::number(empty);
    // Without full rights nothing changes.
    shell::Rights rights = shell::Rights::full();
    rights.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    // Here the rights set on the controller decide, so they can be taken away and given back
    // without opening another window.
    s.ctl().setRights(rights);
    s.messages.shown.clear();
    s.w.action(QStringLiteral("TumFaturalariKilitle1"))->trigger();
    QCOMPARE(s.messages.shown, QStringList{shell::refusal::kNotAuthorised});
    // The null must still be a null: a refused command may not even turn it into "H".
    QCOMPARE(locks(), (QStringList{n1 + "|H", n2 + "|H", n3 + "|<null>"}));
    s.ctl().setRights(shell::Rights::full());
    s.messages.shown.clear();
    s.w.action(QStringLiteral("TumFaturalariKilitle1"))->trigger();
    QCOMPARE(s.messages.shown, QStringList{Tfrm_fatura::kAllLocked});
    // The invoice without a lock value is locked too. In SQL a condition such as kilit <> 'E' is
    // not true for null, so an update limited in that way would pass it by. The invoice of company
    // 02 stays at "H".
    QCOMPARE(locks(), (QStringList{n1 + "|E", n2 + "|H", n3 + "|E"}));
}

void TestInvoiceWindowTools::lineColoursAndSelectedLines()
{
    Books b;
    Screen s(b);
    s.newInvoice();
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl().setPrice(0, 0));
    QVERIFY(s.ctl().setQuantity(1, 0));
    s.w.addLines({});  // the window shows its lines anew
    QVERIFY(s.w.TabloOzelliginiAc1Click());
    QTableWidget* grid = s.w.cxGrid1;
    // A price or a quantity of 0 is shown in red; the others keep the grid's colours.
    const auto colour = [grid](int row, int column) { return grid->item(row, column)->background(); };
    QCOMPARE(colour(0, Tfrm_fatura::ColTutar).color(), Tfrm_fatura::kNoPrice);
    QCOMPARE(colour(1, Tfrm_fatura::ColMiktar).color(), Tfrm_fatura::kNoQuantity);
    QCOMPARE(colour(0, Tfrm_fatura::ColMiktar).style(), Qt::NoBrush);
    QCOMPARE(colour(2, Tfrm_fatura::ColTutar).style(), Qt::NoBrush);
    // "Secilenleri Getir": only the selected lines stay, until a line is added.
    grid->clearSelection();
    // Selected through the model, since rows 0 and 2 do not adjoin. The Rows flag widens each
    // index to its whole row, and Select adds to the selection instead of replacing it.
    for (int row : {0, 2})
        grid->selectionModel()->select(grid->model()->index(row, Tfrm_fatura::ColStokKodu),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    s.w.action(QStringLiteral("SecilenleriGetir1"))->trigger();
    QCOMPARE((QList<bool>{grid->isRowHidden(0), grid->isRowHidden(1), grid->isRowHidden(2)}),
             (QList<bool>{false, true, false}));
    grid->clearSelection();
    QVERIFY(!s.w.SecilenleriGetir1Click());
    QVERIFY(grid->isRowHidden(1));
    s.w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColStokKodu);
    QVERIFY(s.w.Kopyala1Click());
    QVERIFY(!grid->isRowHidden(1));
    // The table tools group the lines under a heading row after them and
    // filter them by their own values; the grid shown anew keeps both.
    EditGridTools* tools = shell::lineToolsOf(s.w.cxGrid1);
    QVERIFY(tools);
    // Taken before grouping, because heading rows are appended behind the existing ones. The count
    // is therefore the index of the first heading.
    const int rows = grid->rowCount();  // the lines and the entry row
    tools->setGroupColumns({Tfrm_fatura::ColStokKodu});
    QVERIFY(shell::isLineGroupRow(s.w.cxGrid1, rows));
    QVERIFY(grid->item(rows, 0)->text().endsWith(QStringLiteral(" : S1")));
    // The heading is the last row by its index but is shown at the top: the vertical header moves
    // it on the screen only, so the indexes of the lines still match the invoice.
    QCOMPARE(grid->verticalHeader()->logicalIndex(0), rows);
    tools->setFilter(Tfrm_fatura::ColMiktar, GridFilter::Op::Greater, QStringLiteral("0"));
    QVERIFY(grid->isRowHidden(1) && !grid->isRowHidden(0));
    // An empty list adds no line but fills the grid again. The grouping and the filter have to be
    // applied afresh to the new rows, which the next check covers.
    s.w.addLines({});
    QVERIFY(shell::isLineGroupRow(s.w.cxGrid1, rows) && grid->isRowHidden(1) && !grid->isRowHidden(0));
}

}  // namespace tst_invoicewindowtools

// The test class carries Q_OBJECT and is defined in a .cpp file, so the generated moc file has to
// be included after it, inside this same source; without that the meta-object is missing when
// linking.
NORELSA_TEST_MAIN(tst_invoicewindowtools, TestInvoiceWindowTools)

#include "tst_invoicewindowtools.moc"
