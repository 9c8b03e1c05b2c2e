// The hotel-booking window as the main menu opens it, with every window of
// the program registered: a booking entered, saved with its account row,
// invoiced and its invoice opened; the copy; the lock and the rights of its
// commands; a ledger row of a booking opening the window on it.

#include "bookingreport.h"
#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "hotelbook.h"
#include "hotelinvoicing.h"
#include "hotelprices.h"
#include "invoicevocabulary.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_fatura.h"
#include "tfrm_otelrezervasyon.h"
#include "tfrm_rezervasyonraporlari.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_hotelwindow {

using namespace nor;
using realestate::Tfrm_otelrezervasyon;

// Each test builds its own Program, so rights, bookings and messages do not carry over from one
// test to the next. The checks on a window run inside the shower lambda that the opener calls with
// the dialog. A QVERIFY or QCOMPARE that fails there returns from the lambda alone, so the tests
// collect a result or set a flag at its end and look at it again once open() has returned.
class TestHotelWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void aBookingIsEnteredSavedInvoicedAndCopied();
    void aBookingWithoutInvoiceNumberWasInvoicedWithoutNumber();
    // Qt Test pairs this slot with the test of the same name by its _data suffix and runs that
    // test once for each row filled in here, so the two names must change together.
    void aBookingPricedOnlyInForeignMoneyKeepsItsCharge_data();
    void aBookingPricedOnlyInForeignMoneyKeepsItsCharge();
    void aLockedWindowChangesNothingAndDeleteAsksItsRight();
    void aLedgerRowOfABookingOpensIt();
    void theBookingsNotesFilesLedgerAndInvoiceNumber();
    void theBookingListsFilterGroupAndFindBookings();
};

namespace {

const QString& kCompany = test::kTestCompany;
// The menu text as the opener resolves it. Going through it, instead of constructing the window
// directly, brings the rights check and the program's own registration into each test that uses
// it.
const QString kMenu = QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon");

/// The program's opener over a fresh database with customer M1, hotel H1 and the service "KONAKLAMA".
struct Program {
    // The order of these members matters: db refers into t, tr belongs to db, session needs db and
    // the path of folder, and opener needs session and messages. C++ constructs them from top to
    // bottom and destroys them in reverse, so whatever a member leans on outlives it.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    // Takes the place of message boxes: the texts pile up in shown, last() gives the newest, and
    // answers holds the replies to the questions the next step will ask. A test sets answers just
    // before such a step, and clears shown when it needs to know which step spoke.
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // No rights are granted here, and the first test depends on that: with this setup alone the
    // menu entry is refused. A test that needs a window must grant its module first.
    Program()
    {
        test::addAccount(db, {QStringLiteral("M1"), QStringLiteral("Müşteri Ayşe"), kCompany, test::noBalance()});
        // A hotel is an account like the customer, told apart by KAYITTURU. The value is added on
        // top of the same zero balances that the customer gets.
        QVariantHash hotel = test::noBalance();
        hotel.insert(QStringLiteral("KAYITTURU"), QStringLiteral("OTEL"));
        test::addAccount(db, {QStringLiteral("H1"), QStringLiteral("Deniz Otel"), kCompany, hotel});
        test::addStock(db,
                       {QStringLiteral("KONAKLAMA"), QStringLiteral("Konaklama"), kCompany, test::openingStock(50)});
        shell::registerProgramWindows(opener, documents);
    }

    // Gives one text for each ledger row: account, debit, credit and document kind, joined by
    // bars, so a booking of 600 charged to M1 reads M1|600.00|0.00|OTEL. Sorting by kind and
    // account keeps the result independent of the order in which the rows were written.
    QStringList ledger()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                             "evrakcinsi, carikod"),
                              {}, test::CellText::Days);
    }
};

// Enters a value the way a user does. Setting a text or an index from code does not make Qt emit
// editingFinished or activated, so both are emitted by hand; without them, whatever the window
// computes on leaving a field would not run.
void type(Tfrm_otelrezervasyon& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    // A failure here leaves this helper but not the test that called it, which carries on with its
    // next line. The column name is printed so that the field can still be found in the log.
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // A fixed list accepts just its own entries: findText gives -1 for a text it does not
        // hold, which would empty the selection. An editable box takes the text as it is.
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
}

// Reads a field as the user sees it, with its formatting, so amounts compare as "600,00". A column
// without an editor, or with another kind of widget, yields a text that fails the comparison
// readably; qobject_cast accepts the null pointer.
QString shown(Tfrm_otelrezervasyon& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

/// The pickers a user would answer: M1 as customer, H1 as hotel, the service as stock.
void answerPickers(Tfrm_otelrezervasyon& w, QList<bool>* hotelAsked = nullptr)
{
    // One callback serves both pickers and the flag tells them apart. The pointer is captured by
    // value, so a list passed in must live as long as the window may still ask. The customer
    // brings two phone numbers, a country and a VAT rate of 18, which the booking test finds again
    // in its fields.
    w.pickAccount = [hotelAsked](bool hotel) -> std::optional<QVariantHash> {
        if (hotelAsked) *hotelAsked << hotel;
        if (hotel) return QVariantHash{{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}, {"TEL1", "242"}};
        return QVariantHash{{"CARIKOD", "M1"},  {"FIRMA_ADI", "Müşteri Ayşe"}, {"TEL1", "212"},
                            {"CEP_TEL", "555"}, {"ULKE", "TÜRKİYE"},           {"KDVORANI", 18.0}};
    };
    // The pair is the stock code followed by its name.
    w.pickStock = [] { return std::optional<std::pair<QString, QString>>({"KONAKLAMA", "Konaklama"}); };
}

}  // namespace

void TestHotelWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    Program p;
    QStringList seen;
    // The shower is called during open(), in place of an ordinary display of the window, and must
    // close the dialog itself. That is why it can capture local variables by reference and why
    // they are filled by the time open() returns.
    p.opener.setShower([&](QDialog& w) {
        // On a 1280×900 screen every tab shows whole, without a sideways scroll.
        w.show();
        QVERIFY(w.minimumSizeHint().width() <= 1280 && w.minimumSizeHint().height() <= 900);
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            // A scroll area can shrink below its content and would hide a page that is too wide,
            // so the width is taken from the widget inside it. That content may ask for at most
            // 1280 - 60 = 1220 pixels.
            auto* page = qobject_cast<QScrollArea*>(tabs->widget(i));
            QVERIFY(page);
            QVERIFY2(page->widget()->minimumSizeHint().width() <= 1280 - 60, qPrintable(tabs->tabText(i)));
        }
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    // No rights row exists yet, so the opener refuses and names the module in its message.
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:otelrezervasyon)")});
    test::grantRights(p.db, realestate::HotelBook::kModule, shell::Rights::full());
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    // A single entry after two calls to open() also proves that the refused one did not reach the
    // shower.
    QCOMPARE(seen, QStringList{QStringLiteral("nor::realestate::Tfrm_otelrezervasyon")});
}

void TestHotelWindow::aBookingIsEnteredSavedInvoicedAndCopied()
{
    Program p;
    // Invoicing a booking brings up the invoice window through the same opener, so the invoice
    // module gets its rights too.
    for (const char* module : {"otelrezervasyon", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    bool ran = false;
    QStringList invoicesShown;
    // This lambda is entered twice, one call inside the other: first with the booking window,
    // then, while invoiceBooking() is still running, with the invoice window. The invoice branch
    // notes the number and closes at once, so that the booking's checks can go on.
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&dialog)) {
            invoice->show();
            invoicesShown << invoice->edt_faturano->text();
            invoice->close();
            return;
        }
        auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog);
        QVERIFY(w);
        w->show();
        QList<bool> asked;
        answerPickers(*w, &asked);

        // "Yeni" opens the customer picker at once.
        QVERIFY(w->btn_yeniClick());
        // One request with the flag false: the customer was asked for and the hotel was not.
        QCOMPARE(asked, QList<bool>{false});
        QCOMPARE(shown(*w, "CARIKOD"), QStringLiteral("M1"));
        // TEL1 and CEP_TEL of the picked account, "212" and "555", joined by a hyphen.
        QCOMPARE(shown(*w, "CARITEL"), QStringLiteral("212-555"));
        QCOMPARE(shown(*w, "CARIGELISYERI"), QStringLiteral("TÜRKİYE"));
        QCOMPARE(shown(*w, "SONUC"), realestate::HotelBook::kWaiting);
        // Without a hotel the new booking is refused and stays open.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), realestate::HotelBook::kNoHotel);
        // The refused save must leave the record new, because the same entry is completed and
        // saved further down.
        QVERIFY(w->isNewRecord());
        QVERIFY(w->pickHotel());
        QCOMPARE(asked, (QList<bool>{false, true}));
        QVERIFY(w->pickService());

        // The stay: 3 nights of 2 rooms at 100 TL, the customer's total posted in TL.
        type(*w, "GIRISTARIHI", QStringLiteral("10.06.2027"));
        type(*w, "CIKISTARIHI", QStringLiteral("13.06.2027"));
        // From 10 June to 13 June is three nights; the day of departure does not count.
        QCOMPARE(shown(*w, "KALINANGUN"), QStringLiteral("3"));
        type(*w, "ODASAYISI", QStringLiteral("2"));
        // The price from the hotel's agreement for the service, on a double-click of the TL price.
        QStringList agreementAsked;
        // The agreement is looked up by hotel and stock code, so both have to be picked before
        // this step. The pair holds the customer's price first and the hotel's price second, as
        // the two unit price fields show afterwards.
        w->pickAgreement = [&agreementAsked](const QString& hotel, const QString& stock) {
            agreementAsked << hotel + QLatin1Char('|') + stock;
            return std::optional<std::pair<double, double>>({100.0, 80.0});
        };
        QVERIFY(w->lookUpPrice(realestate::HotelPrices::Currency::TL));
        QCOMPARE(agreementAsked, QStringList{QStringLiteral("H1|KONAKLAMA")});
        QCOMPARE(shown(*w, "ODAFIYATITL"), QStringLiteral("100,00"));
        QCOMPARE(shown(*w, "OTELBIRIMFIYATITL"), QStringLiteral("80,00"));
        // Nights times rooms times the hotel's price: 3 × 2 × 80 = 480. The customer's total below
        // follows the same way, 3 × 2 × 100 = 600.
        QCOMPARE(shown(*w, "OTELGENELTOPLAMTL"), QStringLiteral("480,00"));
        QCOMPARE(shown(*w, "GENELTOPLAMTL"), QStringLiteral("600,00"));
        // The room price includes VAT, so the net is taken out of the total: 600 / 1,18 =
        // 508,4746, shown as 508,47.
        QCOMPARE(shown(*w, "TOPLAMTUTAR"), QStringLiteral("508,47"));
        // "Kdv % - Tutarı": the rate and the VAT it makes sit side by side under one caption on the
        // page the price is typed on.
        QWidget* prices = w->editor(QStringLiteral("KDVORANI"))->parentWidget();
        // Sharing a parent widget is what puts the two fields on the same page.
        QCOMPARE(w->editor(QStringLiteral("KDVTUTARI"))->parentWidget(), prices);
        QStringList captions;
        for (const QLabel* l : prices->findChildren<QLabel*>()) captions << l->text();
        QVERIFY2(captions.contains(QStringLiteral("Kdv % - Tutarı")), qPrintable(captions.join(u'|')));
        // QStringList::contains compares whole texts, so the longer caption found above does not
        // count as a match here.
        QVERIFY(!captions.contains(QStringLiteral("Kdv %")));
        QCOMPARE(shown(*w, "KDVORANI"), QStringLiteral("18,00"));
        // The VAT inside 600 is 91,5254, shown as 91,53. The invoice further down starts from the
        // rounded net instead, 508,47 × 0,18 = 91,5246, which gives 91,52; that is why its line
        // totals 599,99 and not 600,00.
        QCOMPARE(shown(*w, "KDVTUTARI"), QStringLiteral("91,53"));
        type(*w, "PARABIRIMI", QStringLiteral("TL"));
        // "E" makes the booking itself charge the customer on saving. The invoice later takes the
        // charge over and turns the field to "H".
        type(*w, "MCHATSINMI", QStringLiteral("E"));
        type(*w, "FATURANO", QStringLiteral("OT001"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(p.messages.shown.contains(realestate::HotelBook::kSaveQuestion));
        QVERIFY(w->isRecordLocked());
        // The customer's 600 is the one row posted; the hotel's 480 leaves none.
        QCOMPARE(p.ledger(), QStringList{QStringLiteral("M1|600.00|0.00|OTEL")});

        // "Faturalaştır" only while open; the invoice window comes up on the new invoice.
        QVERIFY(!w->invoiceBooking());
        // "Değiştir" works both ways: on a locked booking it opens the record for change, on an
        // open one it saves and locks it. The lines below use it in both senses, so which one
        // applies depends on the state left by the step before.
        QVERIFY(w->btn_degistirClick());
        p.messages.answers = {true};
        QVERIFY(w->invoiceBooking());
        QVERIFY(p.messages.shown.contains(realestate::HotelInvoicing::kDone));
        QCOMPARE(invoicesShown, QStringList{QStringLiteral("OT001")});
        // The booking remembers that its customer has been invoiced, which is what makes the next
        // attempt ask first.
        QCOMPARE(shown(*w, "MUSTERIFKESILDIMI"), QStringLiteral("E"));
        // The line adds up to the invoice's rounded net and VAT: 508,47 + 91,52.
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select miktar, toplamtutar from faturahareketi"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("6.00|599.99")});
        // A day without rates: the TL invoice keeps no rate, never the stand-in 1 it once stored.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select coalesce(usdkuru, 0), coalesce(eurokuru, 0) from fatura")),
                 QStringList{QStringLiteral("0|0")});
        // A second invoice asks first; declined, nothing is written.
        p.messages.answers = {false};
        QVERIFY(!w->invoiceBooking());
        QCOMPARE(p.messages.last(), realestate::HotelInvoicing::kAgain);
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from fatura")).toInt(), 1);

        // The invoice took over the customer's debit: the second "Değiştir"
        // stores the booking without debiting the customer again.
        QCOMPARE(shown(*w, "MCHATSINMI"), QStringLiteral("H"));
        // The ledger is kept as it stands after invoicing, so that the save below can be checked
        // against the whole row, amount included.
        const QStringList invoiceOnly = p.ledger();
        QCOMPARE(invoiceOnly.size(), 1);
        // The OTEL row is gone and an FTR row for the same customer has come in its place. Just
        // the two ends are compared, since the amount is not the point here.
        QVERIFY2(invoiceOnly.first().startsWith(QStringLiteral("M1|")) &&
                     invoiceOnly.first().endsWith(QStringLiteral("|FTR")),
                 qPrintable(invoiceOnly.first()));
        // Invoicing left the booking open, so this click is the one that saves and locks.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        // The list of messages has not been cleared since the test began, so this covers the
        // earlier saves as well.
        QVERIFY(!p.messages.shown.contains(realestate::HotelBook::kDebitsTwice));
        QCOMPARE(p.ledger(), invoiceOnly);
        QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("M1")), QString());

        // The copy: refused while open, otherwise a new booking open for change.
        const qint64 source = w->dataset().asInteger(QStringLiteral("KAYITNO"));
        // The booking is opened just to see the copy refused, and cancelled again below, since
        // copying needs a locked record. The source key had to be read beforehand because the copy
        // becomes the current record.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!w->copyBooking());
        QCOMPARE(p.messages.last(), Tfrm_otelrezervasyon::kCopyWhileOpen);
        QVERIFY(w->btn_iptalClick());
        QVERIFY(w->copyBooking());
        QCOMPARE(p.messages.last(), realestate::HotelBook::kCopied);
        QVERIFY(!w->isRecordLocked());
        QVERIFY(w->dataset().asInteger(QStringLiteral("KAYITNO")) != source);
        // The copy has a key of its own and carries the key of its source as voucher number.
        QCOMPARE(shown(*w, "VOUCHERNO"), QString::number(source));
        // The copy comes up open for change, so the change is ended before the window closes.
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestHotelWindow::aBookingWithoutInvoiceNumberWasInvoicedWithoutNumber()
{
    Program p;
    for (const char* module : {"otelrezervasyon", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // The company's sales invoice 41 and a purchase invoice bearing its issuer's 900.
    for (const auto& [number, kind] :
         {std::pair{"41", invoicing::kind::kSatis}, std::pair{"900", invoicing::kind::kAlim}})
        Query::exec(p.db, p.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, carikod, faturaturu) "
                                   "values (gen_id(AUTOINCFATURA, 1), :s, :n, 'M1', :k)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("n"), QString::fromLatin1(number)},
                     {QStringLiteral("k"), kind}});
    // The booking is prepared through the book itself, without a window, and with full rights
    // whatever the test granted to the user.
    realestate::HotelBook book(p.db, p.session.ctx, shell::Rights::full());
    columns::RecordValues r = book.newBooking(book.nextKey());
    // The take functions fill the record from an account or stock the way a picked one does, so
    // the booking carries names and the VAT rate as well as codes.
    realestate::HotelBook::takeCustomer(r, {{"CARIKOD", "M1"}, {"FIRMA_ADI", "Müşteri Ayşe"}, {"KDVORANI", 18.0}});
    realestate::HotelBook::takeHotel(r, {{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}});
    realestate::HotelBook::takeStock(r, QStringLiteral("KONAKLAMA"), QStringLiteral("Konaklama"));
    r.set(QStringLiteral("GIRISTARIHI"), QDateTime(QDate(2027, 6, 10), QTime(0, 0)));
    r.set(QStringLiteral("CIKISTARIHI"), QDateTime(QDate(2027, 6, 12), QTime(0, 0)));
    // The nights come from the two dates, so this has to follow both of them. From the 10th to the
    // 12th gives 2, which with one room becomes the quantity 2.00 on the invoice line.
    realestate::HotelPrices::takeNights(r);
    r.set(QStringLiteral("ODASAYISI"), 1.0);
    r.set(QStringLiteral("ODAFIYATITL"), 118.0);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    const shell::RecordOutcome saved = book.save(r, true);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The starting condition of this test: the stored booking has no invoice number, with padding
    // blanks not counted as one.
    QVERIFY(book.read(saved.key).text(QStringLiteral("FATURANO")).trimmed().isEmpty());

    bool ran = false;
    QStringList invoicesShown;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&dialog)) {
            invoice->show();
            invoicesShown << invoice->edt_faturano->text();
            invoice->close();
            return;
        }
        auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog);
        // Other dialogs are passed over. Should the booking window not come up at all, ran stays
        // false and the check after open() fails.
        if (!w) return;
        w->show();
        QCOMPARE(shown(*w, "FATURANO"), QString());
        QVERIFY(w->btn_degistirClick());
        p.messages.answers = {true};
        QVERIFY(w->invoiceBooking());
        // The invoice takes the next free number of the company's own invoices,
        // and the booking shows it with the invoice's date.
        QCOMPARE(invoicesShown, QStringList{QStringLiteral("42")});
        // The highest number among the sales invoices is 41, so the next is 41 + 1 = 42. The
        // purchase invoice's 900 does not count, or the result would be 901.
        QCOMPARE(shown(*w, "FATURANO"), QStringLiteral("42"));
        // The invoice is dated on the day the test runs, so the expected text is computed instead
        // of written out.
        QCOMPARE(shown(*w, "FATURATARIHI"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Saves the open booking, so that the number must survive an ordinary save as well.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The join shows that the header and its line carry the same number.
    QCOMPARE(
        test::rowTexts(p.db, p.tr,
                       QStringLiteral("select f.faturano, h.faturano, h.miktar from fatura f join faturahareketi h "
                                      "on h.faturakayitno = f.kayitno"),
                       {}, test::CellText::Days),
        QStringList{QStringLiteral("42|42|2.00")});
    // Read back through the book, so this is the stored record and not what the window displays.
    QCOMPARE(book.read(saved.key).text(QStringLiteral("FATURANO")).trimmed(), QStringLiteral("42"));
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select evrakno from cari_hareket where evrakcinsi = 'FTR'"))
                 .toString()
                 .trimmed(),
             QStringLiteral("42"));
}

void TestHotelWindow::aBookingPricedOnlyInForeignMoneyKeepsItsCharge_data()
{
    // The columns are fetched by these names in the test. The price is the name of the booking
    // column to fill, and the refusal is a fragment that the message must contain.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("refusal");
    // Three nights in one room at 100 make 300. The ledger row shows that figure in its debit
    // column, while the refusal names it together with its currency.
    QTest::newRow("USD") << QStringLiteral("USD") << QStringLiteral("ODAFIYATIUSD") << QStringLiteral("M1|300.00|0.00")
                         << QStringLiteral("300,00 USD");
    QTest::newRow("EURO") << QStringLiteral("EURO") << QStringLiteral("ODAFIYATIEURO")
                          << QStringLiteral("M1|300.00|0.00") << QStringLiteral("300,00 EURO");
}

void TestHotelWindow::aBookingPricedOnlyInForeignMoneyKeepsItsCharge()
{
    // Three nights at 100 a night in USD or EURO, no TL price, the customer
    // charged by the booking. Its invoice is a TL invoice at the TL prices
    // that takes the charge over: it wrote a 0,00 TL invoice and dropped the
    // 300 the customer owed.
    QFETCH(QString, currency);
    QFETCH(QString, price);
    QFETCH(QString, charge);
    QFETCH(QString, refusal);
    Program p;
    for (const char* module : {"otelrezervasyon", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    realestate::HotelBook book(p.db, p.session.ctx, shell::Rights::full());
    columns::RecordValues r = book.newBooking(book.nextKey());
    // A VAT rate of zero keeps the charge at a plain 300, with no rounding between net and VAT.
    realestate::HotelBook::takeCustomer(r, {{"CARIKOD", "M1"}, {"FIRMA_ADI", "Müşteri Ayşe"}, {"KDVORANI", 0.0}});
    realestate::HotelBook::takeHotel(r, {{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}});
    realestate::HotelBook::takeStock(r, QStringLiteral("KONAKLAMA"), QStringLiteral("Konaklama"));
    r.set(QStringLiteral("GIRISTARIHI"), QDateTime(QDate(2027, 6, 10), QTime(0, 0)));
    r.set(QStringLiteral("CIKISTARIHI"), QDateTime(QDate(2027, 6, 13), QTime(0, 0)));
    realestate::HotelPrices::takeNights(r);
    r.set(QStringLiteral("ODASAYISI"), 1.0);
    // Just the price column of the row's currency is filled; the TL price stays as the new booking
    // has it.
    r.set(price, 100.0);
    r.set(QStringLiteral("PARABIRIMI"), currency);
    r.set(QStringLiteral("MCHATSINMI"), QStringLiteral("E"));
    const shell::RecordOutcome saved = book.save(r, true);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The same statement runs before and after the attempt to invoice. Ordered by key, a row added
    // in between would appear after the first one and break the comparison.
    const QString customerRows =
        QStringLiteral("select carikod, borc, alacak from cari_hareket where carikod = 'M1' order by kayitno");
    QCOMPARE(test::rowTexts(p.db, p.tr, customerRows, {}, test::CellText::Days), QStringList{charge});

    bool ran = false;
    bool invoiceOpened = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (qobject_cast<invoicing::Tfrm_fatura*>(&dialog)) {
            invoiceOpened = true;
            dialog.close();
            return;
        }
        auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog);
        if (!w) return;
        w->show();
        QVERIFY(w->btn_degistirClick());
        // The question is answered with yes, so a refusal cannot be mistaken for a user who
        // declined.
        p.messages.answers = {true};
        // Cleared so that the message read below must come from this attempt.
        p.messages.shown.clear();
        QVERIFY(!w->invoiceBooking());
        QVERIFY2(p.messages.last().contains(refusal), qPrintable(p.messages.last()));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QVERIFY(!invoiceOpened);
    // No invoice, and the customer still owes the booking's 300.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from fatura")).toInt(), 0);
    // Together with the empty invoice table this shows that the refusal left nothing half done:
    // the charge would otherwise be gone without an invoice to carry it.
    QCOMPARE(test::rowTexts(p.db, p.tr, customerRows, {}, test::CellText::Days), QStringList{charge});
    QCOMPARE(book.read(saved.key).text(QStringLiteral("MUSTERIFKESILDIMI")).trimmed(), QStringLiteral("H"));
}

void TestHotelWindow::aLockedWindowChangesNothingAndDeleteAsksItsRight()
{
    Program p;
    // The user has all rights except deletion, while the booking below is prepared under full
    // rights.
    test::grantRights(p.db, realestate::HotelBook::kModule, test::rightsWithout({shell::Right::SILME}));
    realestate::HotelBook book(p.db, p.session.ctx, shell::Rights::full());
    columns::RecordValues r = book.newBooking(book.nextKey());
    r.set(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
    r.set(QStringLiteral("OTELKOD"), QStringLiteral("H1"));
    // No dates and no room count are set here, and the total still comes to the single price of
    // 200, as the window shows further down.
    r.set(QStringLiteral("ODAFIYATITL"), 200.0);
    r.set(QStringLiteral("MCHATSINMI"), QStringLiteral("E"));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    QVERIFY(book.save(r, true).done());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog);
        QVERIFY(w);
        w->show();
        // The pickers are given answers on purpose: a refusal below then comes from the lock and
        // not from a picker without a reply.
        answerPickers(*w);
        QVERIFY(w->isRecordLocked());
        QCOMPARE(shown(*w, "GENELTOPLAMTL"), QStringLiteral("200,00"));
        // Locked: the pickers and the computations leave the booking alone.
        QVERIFY(!w->pickHotel());
        QVERIFY(!w->recompute());
        QVERIFY(!w->pickEarlierValue(QStringLiteral("ODATIPI")));
        // 999 is a price the booking does not have, so it would stand out in the price field if
        // the lookup got past the lock.
        w->pickAgreement = [](const QString&, const QString&) {
            return std::optional<std::pair<double, double>>({999.0, 1.0});
        };
        QVERIFY(!w->lookUpPrice(realestate::HotelPrices::Currency::TL));
        QCOMPARE(shown(*w, "ODAFIYATITL"), QStringLiteral("200,00"));
        // "Kaydet" on the locked booking stores it as it stands: still one row.
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        // Saving again must not add a second debit: the ledger still has the single 200 of the
        // first save.
        QCOMPARE(p.ledger(), QStringList{QStringLiteral("M1|200.00|0.00|OTEL")});
        // Without the delete right nothing goes.
        QVERIFY(!w->btn_silClick());
        QCOMPARE(p.messages.last(), shell::refusal::kNotAuthorised);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Counted after the window has closed, so neither the refused deletion nor the closing may
    // have removed the booking.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from otelrezervasyon")).toInt(), 1);
    QCOMPARE(p.ledger(), QStringList{QStringLiteral("M1|200.00|0.00|OTEL")});
}

void TestHotelWindow::aLedgerRowOfABookingOpensIt()
{
    Program p;
    for (const char* module : {"otelrezervasyon", "cari hareket rapor"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    realestate::HotelBook book(p.db, p.session.ctx, shell::Rights::full());
    // Three bookings are stored, but just the middle one has a price and charges the customer, so
    // it alone has an OTEL row in the ledger. As its key is neither the first nor the last, a
    // window that opened on some default record would be noticed.
    qint64 posted = 0;
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = book.newBooking(book.nextKey());
        r.set(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
        r.set(QStringLiteral("OTELKOD"), QStringLiteral("H1"));
        if (i == 1) {
            r.set(QStringLiteral("ODAFIYATITL"), 150.0);
            r.set(QStringLiteral("MCHATSINMI"), QStringLiteral("E"));
            r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
        }
        const shell::RecordOutcome saved = book.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) posted = saved.key;
    }
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        // The report arrives first; its double-click then opens the booking window, which enters
        // this lambda again while the outer call is still running.
        if (auto* report = qobject_cast<accounts::Tfrm_carihareketrapor*>(&dialog)) {
            Dataset& rows = report->qry_cari_hareket();
            // The rows are all fetched before the search. locate() then makes the booking's row
            // the current one, and the double-click acts on that row.
            rows.fetchAll();
            QVERIFY(rows.locate(QStringLiteral("EVRAKCINSI"), QStringLiteral("OTEL")));
            report->gridDblClick();
        } else if (auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog)) {
            opened << QStringLiteral("booking %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        }
        dialog.close();
    });
    accounts::MovementReportsRequest request;
    // Has the report list its rows on opening, so the shower finds them without pressing a button
    // first.
    request.listAtOnce = true;
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, QStringList{QStringLiteral("booking %1").arg(posted)});
}

void TestHotelWindow::theBookingsNotesFilesLedgerAndInvoiceNumber()
{
    Program p;
    test::grantRights(p.db, realestate::HotelBook::kModule, shell::Rights::full());
    realestate::HotelBook book(p.db, p.session.ctx, shell::Rights::full());
    columns::RecordValues r = book.newBooking(book.nextKey());
    realestate::HotelBook::takeCustomer(r, {{"CARIKOD", "M1"}, {"FIRMA_ADI", "Müşteri Ayşe"}});
    realestate::HotelBook::takeHotel(r, {{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}});
    r.set(QStringLiteral("VOUCHERNO"), QStringLiteral("V-9"));
    const shell::RecordOutcome saved = book.save(r, true);
    QVERIFY(saved.done());
    // The windows these commands open stand in here by what they were asked for.
    QList<shell::WindowRequest> asked;
    // The program's own windows were registered in the constructor of Program. Registering the
    // same class names again makes the opener create these plain dialogs, which record the request
    // they were given. Each dialog gets the requested parent, through which Qt handles its
    // ownership.
    for (const QString& windowClass :
         {shell::NotesWindowRequest::kWindowClass, shell::AttachmentsWindowRequest::kWindowClass,
          accounts::LedgerWindowRequest::kWindowClass})
        p.opener.registerWindow(windowClass, [&asked](const shell::ModuleRequest& m) -> QDialog* {
            asked << m.request;
            return new QDialog(m.parent);
        });
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog);
        if (!w) return;
        w->show();
        w->Notlar1->trigger();
        QVERIFY(w->DosyaYonetimi1Click());
        QVERIFY(w->openCustomerLedger());
        // The requests lie in the order of the three commands above: notes, files, ledger. The
        // indexes used below depend on it.
        QCOMPARE(asked.size(), 3);
        const auto* notes = asked.at(0).as<shell::NotesWindowRequest>();
        QVERIFY(notes);
        // Notes and files are attached by the booking's key together with the kind OTEL, so the
        // kind has to accompany the key.
        QCOMPARE(notes->record.evrakkayitno, saved.key);
        QCOMPARE(notes->record.evrakturu, QStringLiteral("OTEL"));
        QCOMPARE(notes->record.carikod, QStringLiteral("M1"));
        const auto* files = asked.at(1).as<shell::AttachmentsWindowRequest>();
        QVERIFY(files);
        QCOMPARE(files->record.evrakkayitno, saved.key);
        QCOMPARE(files->record.evrakturu, QStringLiteral("OTEL"));
        // The description is the voucher number and the hotel's name with a hyphen between them.
        QCOMPARE(files->record.aciklama, QStringLiteral("V-9-Deniz Otel"));
        QCOMPARE(asked.at(2).as<accounts::LedgerWindowRequest>()->carikod, QStringLiteral("M1"));

        // "Fatura Bul" only while open: the invoice's number and date into the booking.
        w->pickInvoice = [] {
            return std::optional<std::pair<QString, QDateTime>>({"F-12", QDateTime(QDate(2027, 6, 2), QTime(0, 0))});
        };
        // The picker already has an answer at this point, so the refusal is due to the lock. After
        // "Değiştir" the same call succeeds.
        QVERIFY(!w->findInvoice());
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->findInvoice());
        QCOMPARE(shown(*w, "FATURANO"), QStringLiteral("F-12"));
        QCOMPARE(shown(*w, "FATURATARIHI"), QStringLiteral("02.06.2027"));
        QVERIFY(w->btn_degistirClick());
        // The second "Değiştir" has saved the booking, so the number must now be in the stored
        // record too.
        QCOMPARE(book.read(saved.key).text(QStringLiteral("FATURANO")), QStringLiteral("F-12"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// "Rezervasyon Raporları" from the booking window: ranges of text columns
// compare texts, the description is matched whole or (ticked) anywhere, the
// grouped print needs its column; the window's own lists of the bookings
// sharing a value, the booking picker and the voucher under its right.
void TestHotelWindow::theBookingListsFilterGroupAndFindBookings()
{
    Program p;
    // The user has all rights except RAPOR: the lists below still work, but printing the voucher
    // is refused.
    test::grantRights(p.db, QStringLiteral("otelrezervasyon"), test::rightsWithout({shell::Right::RAPOR}));
    struct Booking {
        const char* voucher;
        const char* customer;
        const char* title;
        const char* note;
        const char* group;
        double total;
    };
    // The keys follow the order of the bookings below, so keys[1] belongs to voucher "100".
    QList<qint64> keys;
    // The rows are inserted directly, past the booking rules, so customer M2 needs no account and
    // no ledger rows arise. The hotel's total is half the customer's, and each booking has one
    // room, which the grouped report relies on. The titles differ in case for the picker at the
    // end.
    for (const Booking& b :
         {Booking{"10", "M1", "ANKARA TUR", "deniz manzaralı", "G1", 100},
          Booking{"100", "M1", "ANKARA TUR", "manzara", "G1", 50}, Booking{"9", "M2", "ankara tur", "deniz", "", 70},
          Booking{"20", "M2", "İZMİR TUR", "deniz", "G2", 30}})
        keys << test::insertRow(p.db, QStringLiteral("OTELREZERVASYON"), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINCOTELREZERVASYON"),
                                {{QStringLiteral("SIRKETKODU"), kCompany},
                                 {QStringLiteral("VOUCHERNO"), QString::fromLatin1(b.voucher)},
                                 {QStringLiteral("CARIKOD"), QString::fromLatin1(b.customer)},
                                 {QStringLiteral("CARIUNVAN"), QString::fromUtf8(b.title)},
                                 {QStringLiteral("ACIKLAMA"), QString::fromUtf8(b.note)},
                                 {QStringLiteral("GRUPNO"), QString::fromLatin1(b.group)},
                                 {QStringLiteral("GENELTOPLAMTL"), b.total},
                                 {QStringLiteral("OTELGENELTOPLAMTL"), b.total / 2},
                                 {QStringLiteral("ODASAYISI"), 1},
                                 {QStringLiteral("KILIT"), QStringLiteral("E")}});
    // A booking of another company. Its voucher "15" lies inside the range from "10" to "20" used
    // below, so a list that forgot the company would show it and spoil the counts.
    test::insertRow(
        p.db, QStringLiteral("OTELREZERVASYON"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCOTELREZERVASYON"),
        {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")}, {QStringLiteral("VOUCHERNO"), QStringLiteral("15")}});
    // Returns the voucher numbers in the order of the dataset, and an empty list when it has no
    // rows.
    const auto listed = [](Dataset& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("VOUCHERNO"))).toString();
        return out;
    };
    bool reported = false;
    // One lambda serves both windows. The booking window comes first, and its menu command near
    // the end opens the report window, which enters the lambda again and runs the second half.
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<Tfrm_otelrezervasyon*>(&dialog)) {
            w->show();
            // The picker's choice becomes the current booking; cancelled, the row stays.
            w->pickRecord = [&] { return std::optional<qint64>(keys[1]); };
            QVERIFY(w->findBooking());
            QCOMPARE(w->dataset().asString(QStringLiteral("VOUCHERNO")), QStringLiteral("100"));
            // An empty optional is a cancelled picker.
            w->pickRecord = [] { return std::optional<qint64>(); };
            QVERIFY(!w->findBooking());
            QCOMPARE(w->dataset().asString(QStringLiteral("VOUCHERNO")), QStringLiteral("100"));
            // The bookings of the same group, by entry date; an empty group lists none.
            w->sharedLists.at(2)->trigger();
            // Voucher "100" belongs to group G1, which it shares with "10", hence two.
            QCOMPARE(listed(w->dataset()).size(), 2);
            // A list replaces the rows of the window's own dataset, so the current booking has to
            // be chosen again before the next list takes its value from it.
            QVERIFY(w->dataset().locate(QStringLiteral("VOUCHERNO"), QStringLiteral("10")));
            w->sharedLists.at(0)->trigger();
            QCOMPARE(listed(w->dataset()).size(), 2);
            // No hotel code on the booking: no booking shares it.
            QVERIFY(w->listSharing(realestate::HotelBook::Shared::Hotel));
            // The call still reports success: an empty result is a valid list, and bookings
            // without a hotel do not count as sharing one.
            QCOMPARE(listed(w->dataset()), QStringList());
            // The voucher asks its right.
            p.messages.shown.clear();
            QVERIFY(!w->printVoucher());
            QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
            // The window's two pages: the entry, with the booking's tabs and the calculator over the
            // list, and the report of the bookings.
            QCOMPARE(w->pgc_sayfalar->tabText(0), QStringLiteral("Rezervasyon Girişi"));
            QCOMPARE(w->pgc_sayfalar->tabText(1), QStringLiteral("Rezervasyon Raporları"));
            QCOMPARE(w->PageControl1->tabText(w->PageControl1->count() - 1), QStringLiteral("Hesap Makinesi"));
            QVERIFY(w->PageControl1->isVisible() && w->grid->isVisible());
            w->pgc_sayfalar->setCurrentIndex(1);
            QVERIFY(w->reports && w->reports->isVisible());
            QVERIFY(!w->grid->isVisible());
            QVERIFY(w->reports->listele());
            // The four bookings of the session's company; the one of company 02 stays out.
            QCOMPARE(listed(w->reports->listDataset()).size(), 4);
            // Its "Kapat" brings the entry page back, which lists every booking again.
            w->reports->close();
            QCOMPARE(w->pgc_sayfalar->currentIndex(), 0);
            // The dataset was last left empty by the list of shared hotels, so four rows prove
            // that it was loaded afresh.
            QCOMPARE(listed(w->dataset()).size(), 4);
            // The report is shown again some time after close() has returned. QTRY_VERIFY keeps
            // the event loop running while it waits; a plain check could come too early.
            QTRY_VERIFY(!w->reports->isHidden());
            w->pgc_sayfalar->setCurrentIndex(1);
            QVERIFY(w->reports->isVisible());
            // A new booking is entered on the entry page.
            answerPickers(*w);
            QVERIFY(w->btn_yeniClick());
            QCOMPARE(w->pgc_sayfalar->currentIndex(), 0);
            // The new booking is dropped, so the count of four still holds for the booking picker
            // at the end.
            QVERIFY(w->btn_iptalClick());
            QVERIFY(w->RezervasyonRaporlari1->isEnabled());
            // Opens the reports as a window of their own, apart from the page inside the booking
            // window.
            w->RezervasyonRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<realestate::Tfrm_rezervasyonraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        r->edits.value(QStringLiteral("edt_dosyano1"))->setText(QStringLiteral("10"));
        r->edits.value(QStringLiteral("edt_dosyano2"))->setText(QStringLiteral("20"));
        QVERIFY(r->listele());
        QStringList vouchers = listed(r->listDataset());
        vouchers.sort();
        // As text, "100" lies between "10" and "20", while "9" comes after "20" and drops out;
        // compared as numbers, it would be "100" that fell outside too. The list is sorted first
        // because its order is not part of this check.
        QCOMPARE(vouchers, (QStringList{QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("20")}));
        QCOMPARE(r->lbl_kayit->text(), QStringLiteral("3 Adet"));
        // Each filter is emptied before the next one is tried, since the filters apply together
        // and a leftover would lower the later counts.
        r->edits.value(QStringLiteral("edt_dosyano1"))->clear();
        r->edits.value(QStringLiteral("edt_dosyano2"))->clear();

        r->edits.value(QStringLiteral("edt_aciklama"))->setText(QStringLiteral("deniz"));
        QVERIFY(r->listele());
        // Matched whole, "deniz" finds vouchers "9" and "20". Ticking the box below adds "10" with
        // "deniz manzaralı", which makes three; "manzara" does not contain the word.
        QCOMPARE(listed(r->listDataset()).size(), 2);
        r->ticks.value(QStringLiteral("CheckBox1"))->setChecked(true);
        QVERIFY(r->listele());
        QCOMPARE(listed(r->listDataset()).size(), 3);
        r->edits.value(QStringLiteral("edt_aciklama"))->clear();

        // The customer picker fills both code boxes.
        r->pickAccount = [](bool hotel) {
            return std::optional<QString>(hotel ? QStringLiteral("H1") : QStringLiteral("M1"));
        };
        r->findChild<QAbstractButton*>(QStringLiteral("BitBtn9"))->click();
        QCOMPARE(r->edits.value(QStringLiteral("edt_carikod2"))->text(), QStringLiteral("M1"));
        // Both code boxes are emptied again, or the grouped report would cover M1 alone.
        r->edits.value(QStringLiteral("edt_carikod1"))->clear();
        r->edits.value(QStringLiteral("edt_carikod2"))->clear();

        p.messages.shown.clear();
        // Without a chosen column the grouped print stops at its message and returns false.
        QVERIFY(!r->IndexeGoreGrupRaporu1Click());
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Öncelikle İndex Secmelisiniz")});
        r->cmb_index1->setCurrentText(QStringLiteral("Carikod"));
        // Lists again with all filters empty, so that the grouped statement below covers the four
        // bookings.
        QVERIFY(r->listele());
        const std::optional<columns::ListStatement> grouped = r->query().groupReport(QStringLiteral("CARIKOD"));
        QVERIFY(grouped);
        // For M1 the totals are 100 + 50 = 150 and half of that, 75, for the hotel; for M2 they
        // are 70 + 30 = 100 and 50. Two bookings of one room each account for both figures of 2.
        QCOMPARE(test::rowTexts(p.db, p.tr, grouped->sql, grouped->params),
                 (QStringList{QStringLiteral("M1|2|150|75|2"), QStringLiteral("M2|2|100|50|2")}));
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(kMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);

    // The booking picker: titles beginning with the upper-cased text; lower-case ones are not found.
    shell::PickerWindow picker(p.session, p.messages, realestate::bookingPickerDefinition());
    // The picker is not displayed here, so its show handler is called by hand to load the list.
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 4);
    picker.edt_araChange(QStringLiteral("ank"));
    // "ank" becomes "ANK" and finds the two bookings titled "ANKARA TUR"; "ankara tur" of voucher
    // "9" and "İZMİR TUR" do not match.
    QCOMPARE(picker.list().rowCount(), 2);
}

}  // namespace tst_hotelwindow

// The test class is declared with Q_OBJECT in a source file and not in a header, so the code moc
// generates for it has to be included at the end, after the class is known.
NORELSA_TEST_MAIN(tst_hotelwindow, TestHotelWindow)

#include "tst_hotelwindow.moc"
