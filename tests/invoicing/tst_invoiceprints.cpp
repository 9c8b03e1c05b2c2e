// The invoice's prints, its mail and SMS hand-over and the invoice picker,
// over a real Firebird database and the shipped layouts.

#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "documenttotals.h"
#include "emailhandover.h"
#include "invoicearithmeticsettings.h"
#include "invoicemail.h"
#include "invoicepicker.h"
#include "invoiceprints.h"
#include "invoicerepository.h"
#include "invoicesearch.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "logincontext.h"
#include "messages.h"
#include "pickerwindow.h"
#include "query.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportlayout.h"
#include "reportpage.h"
#include "rowbuilders.h"
#include "smshandover.h"
#include "smtplistener.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_invoiceprints {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The company code of the invoices stored here and of the searches over them. Rows written for
// company "02" in the layout test are the ones that must stay out of a print.
const QString kCompany = QStringLiteral("01");
// The one account with a card. The codes "C2" and "YOK" used further down have none.
const QString kCustomer = QStringLiteral("C1");

// Turns a PDF into text so a test can search what was really drawn. `-layout` keeps the columns of
// a row on one text line, which the row patterns of the tests rely on, and `-` sends the text to
// standard output. On failure it returns a marker instead of an empty string, so the failed check
// shows why nothing was found.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A false result covers both a tool that did not start and one that ran longer than a minute.
    // The exit code is read only after the process has finished.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// A fresh database with one customer card and the invoices the test stores.
struct Books {
    // The members depend on their order: `db` refers into `t`, and `tr` into `db`. They are built
    // from top to bottom and destroyed in reverse, so moving `tr` above `db` would bind it to a
    // reference not yet set.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx;
    // Stands in as the program folder and takes the exported PDFs, log.txt and SMSINFO.DAT. It is
    // deleted together with the object, so nothing is left between tests.
    QTemporaryDir folder;

    Books()
    {
        ctx.aktifsirketkodu = kCompany;
        ctx.kullanici = QStringLiteral("ali");
        ctx.sirketunvani = QStringLiteral("Norelsa Ticaret");
        ctx.sirketadresi = QStringLiteral("Ankara");
        // The folder starts empty: there is no log.txt and no layout in it. A test that lets the
        // print find its own layout file has to point this path at NORELSA_LAYOUTS_DIR first.
        ctx.programyolu = folder.path();
        // The card supplies what the hand-overs look up: the mail test expects this address as the
        // recipient and the SMS test this mobile number. The title holds Turkish letters, so the
        // prints, the log and the messages are checked with them too.
        test::addAccount(db, {kCustomer,
                              QStringLiteral("Müşteri A.Ş."),
                              kCompany,
                              {{QStringLiteral("e_mail"), QStringLiteral("musteri@example.com")},
                               {QStringLiteral("cep_tel"), QStringLiteral("05551112233")},
                               {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")},
                               {QStringLiteral("borc"), 0},
                               {QStringLiteral("alacak"), 0},
                               {QStringLiteral("bakiye"), 0}}});
    }

    /// Stores an invoice of two lines (2 × 250 and 1 × 500 at 18 % VAT:
    /// goods 1000, VAT 180, grand total 1180) in `currency`.
    qint64 invoice(const QString& number, const QString& currency = QStringLiteral("TL"),
                   const QString& account = kCustomer, const QDate& date = QDate(2026, 3, 14))
    {
        // The amounts are written directly and not computed, so a test using this invoice does not
        // depend on the line and total arithmetic. Changing a line case means changing the header
        // amounts by hand.
        InvoiceRepository repo(db, tr);
        InvoiceHeader h;
        h.SIRKETKODU = kCompany;
        h.FATURANO = number;
        h.FATURATARIHI = QDateTime(date, QTime(0, 0));
        h.FATURATURU = kind::kSatis;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = account;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.OZELKOD = QStringLiteral("2780015001008");
        h.EVRAKCINSI = kDocumentKind;
        h.DOVIZPARABIRIMI = currency;
        // Both rates are set whatever the currency is. A print in TL must therefore pick the rate
        // by currency and leave a TL invoice alone: 1180 stays 1180, becomes 35.400 for USD and
        // 41.300 for EURO.
        h.USDKURU = 30;
        h.EUROKURU = 35;
        h.NETTUTAR = 1000;
        h.MALZEMETUTARI = 1000;
        h.KDVORANI = 18;
        h.KDVTUTARI = 180;
        h.GENELTOPLAM = 1180;
        // The function does not set KAYITNO, so the key returned at the end is the one the
        // repository puts into `h`. The header goes first because the lines are written against
        // it.
        repo.writeHeader(h);
        QList<InvoiceLine> lines;
        // Both lines come to 500 net, 90 VAT and 590 in total, which gives the header's 1000, 180
        // and 1180. The unit prices 250 and 500 differ, so they can be told apart in a print.
        const std::tuple<const char*, const char*, double, double> lineCases[] = {{"S1", "Vida Kutusu", 2, 250},
                                                                                  {"S2", "Somun Paketi", 1, 500}};
        for (const auto& [code, name, qty, price] : lineCases) {
            InvoiceLine l;
            l.SIRKETKODU = kCompany;
            // QLatin1String reads the bytes as Latin-1, so codes and names in this table must stay
            // plain ASCII. A Turkish letter would need QString::fromUtf8.
            l.STOKKODU = QLatin1String(code);
            l.STOKADI = QLatin1String(name);
            l.MIKTAR = qty;
            l.BIRIM = QStringLiteral("Adet");
            l.BIRIMFIYATI = price;
            l.BURUTTUTAR = qty * price;
            // There is no discount, so the net amount equals the gross amount.
            l.NETTUTAR = qty * price;
            l.KDVORANI = 18;
            l.KDVTUTARI = qty * price * 0.18;
            l.TOPLAMTUTAR = qty * price * 1.18;
            l.PARABIRIMI = currency;
            lines << l;
        }
        repo.writeLines(h, lines);
        return h.KAYITNO;
    }

    /// An invoice whose money a print must show: 5 × 12,50 less 10 % at 20 %
    /// VAT (62,50 gross, 67,50 in all) and 3 × 20,00 less 5 % at 10 % VAT
    /// (60,00 gross, 62,70 in all), 6,00 off the header: goods 107,25, VAT
    /// 16,95 of the lines lowered by the header discount's share (× 107,25 /
    /// 113,25) to 16,05, grand total 123,30.
    qint64 pricedInvoice(const QString& number)
    {
        // Unlike invoice(), this one lets topla() and toplama1() work out the money from
        // quantities, prices and rates, so the stored amounts are those the program's own
        // arithmetic gives.
        InvoiceRepository repo(db, tr);
        InvoiceHeader h;
        h.SIRKETKODU = kCompany;
        h.FATURANO = number;
        h.FATURATARIHI = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
        h.FATURATURU = kind::kSatis;
        h.FATURADURUMU = status::kEski;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.VDAIRESI = QStringLiteral("Kadıköy");
        h.VNO = QStringLiteral("1234567890");
        h.EVRAKCINSI = kDocumentKind;
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        // With both rates at 1, a conversion applied by mistake would not show here. The
        // conversion is covered by the test of the TL print.
        h.USDKURU = 1;
        h.EUROKURU = 1;
        h.ISKONTO1 = 6;
        QList<InvoiceLine> lines;
        // The columns are code, name, quantity, unit price, discount % and VAT %. First line:
        // 62,50 less 6,25 is 56,25, plus 11,25 VAT is 67,50. Second line: 60,00 less 3,00 is
        // 57,00, plus 5,70 VAT is 62,70. The nets add up to 113,25, the divisor of the discount's
        // share.
        const std::tuple<const char*, const char*, double, double, double, double> cases[] = {
            {"S1", "Vida Kutusu", 5, 12.5, 10, 20}, {"S2", "Somun Paketi", 3, 20, 5, 10}};
        for (const auto& [code, name, qty, price, discount, vat] : cases) {
            InvoiceLine l;
            l.SIRKETKODU = kCompany;
            l.STOKKODU = QLatin1String(code);
            l.STOKADI = QLatin1String(name);
            l.BIRIM = QStringLiteral("Adet");
            l.MIKTAR = qty;
            l.TUTAR = price;
            l.DOVIZKURU = 1;
            l.BIRIMCARPANI = 1;
            l.PARABIRIMI = QStringLiteral("TL");
            l.ISKONTOORANI = discount;
            l.KDVORANI = vat;
            // Works out the line's amounts from the fields set above, so it has to come after
            // quantity, price, discount and VAT rate. A field set later would be stored beside
            // amounts that do not reflect it.
            topla(l, InvoiceArithmeticSettings{}, QDate(2026, 3, 14));
            lines << l;
        }
        // Totals the finished lines into the header, taking the header discount of 6,00 into
        // account. It must run before writeHeader(), otherwise the header would be stored without
        // its totals.
        toplama1(h, lines);
        repo.writeHeader(h);
        repo.writeLines(h, lines);
        return h.KAYITNO;
    }

    /// A USD invoice of three VAT rates with half its VAT withheld, sold by
    /// the company "Norelsa Ticaret A.Ş." (Çankaya, 9876543210): 2 × 50,00 at
    /// 20 %, 1 × 100,00 at 10 % and 4 × 25,00 at 1 %: goods 300,00, VAT
    /// 20,00 + 10,00 + 1,00 = 31,00, lines 331,00, withheld 15,50, grand total 315,50 USD.
    qint64 foreignInvoice(const QString& number)
    {
        // The seller's row. Its title ends in "A.Ş." while the login context says plain "Norelsa
        // Ticaret", so a print that took the title from the context would fail the check for the
        // seller. A second call on the same books would insert a second row for the company.
        Query::exec(
            db, tr,
            QStringLiteral("insert into sirketler (kayitno, sirketkodu, sirketadi, sirketunvani, vdairesi, vno) "
                           "values (gen_id(AUTOINCSIRKETLER, 1), :s, 'Norelsa', 'Norelsa Ticaret A.Ş.', "
                           "'Çankaya', '9876543210')"),
            {{QStringLiteral("s"), kCompany}});
        InvoiceRepository repo(db, tr);
        InvoiceHeader h;
        h.SIRKETKODU = kCompany;
        h.FATURANO = number;
        h.FATURATARIHI = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
        h.FATURATURU = kind::kSatis;
        h.FATURADURUMU = status::kEski;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.EVRAKCINSI = kDocumentKind;
        h.DOVIZPARABIRIMI = QStringLiteral("USD");
        h.USDKURU = 30;
        h.EUROKURU = 35;
        // A percentage of the VAT, not of the goods: half of 31,00 is 15,50, and 331,00 less 15,50
        // gives 315,50.
        h.TEVKIFATORANI = 50;
        QList<InvoiceLine> lines;
        // The columns are code, name, quantity, unit price and VAT %. The three lines all have a
        // base of 100,00, so the rows of a VAT table differ only in rate and VAT: 20,00, 10,00 and
        // 1,00.
        const std::tuple<const char*, const char*, double, double, double> cases[] = {
            {"S1", "Vida Kutusu", 2, 50, 20}, {"S2", "Somun Paketi", 1, 100, 10}, {"S3", "Pul Seti", 4, 25, 1}};
        for (const auto& [code, name, qty, price, vat] : cases) {
            InvoiceLine l;
            l.SIRKETKODU = kCompany;
            l.STOKKODU = QLatin1String(code);
            l.STOKADI = QString::fromUtf8(name);
            l.BIRIM = QStringLiteral("Adet");
            l.MIKTAR = qty;
            l.TUTAR = price;
            l.DOVIZKURU = 1;
            l.BIRIMCARPANI = 1;
            l.PARABIRIMI = QStringLiteral("USD");
            l.KDVORANI = vat;
            // The line's rate DOVIZKURU is 1, so the amounts stay in USD. The header's rate of 30
            // is not applied to them.
            topla(l, InvoiceArithmeticSettings{}, QDate(2026, 3, 14));
            lines << l;
        }
        toplama1(h, lines);
        repo.writeHeader(h);
        repo.writeLines(h, lines);
        return h.KAYITNO;
    }

    /// A USD invoice of 20,00 at 1 %, 40,00 at 10 % and 80,00 at 20 %, 12,00
    /// off the header and half its VAT withheld, at 42,5 TL. `storedUnrounded`
    /// writes its VAT, withholding and TL value as they were stored before
    /// amounts were rounded.
    qint64 threeRateInvoice(const QString& number, bool storedUnrounded)
    {
        // The amounts are chosen so that rounding matters: the VAT after the discount is 18,4685…
        // and half of it is 9,2342…, so rounding the parts one by one can miss the total by one
        // kuruş.
        InvoiceRepository repo(db, tr);
        InvoiceHeader h;
        h.SIRKETKODU = kCompany;
        h.FATURANO = number;
        h.FATURATARIHI = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
        h.FATURATURU = kind::kSatis;
        h.FATURADURUMU = status::kEski;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.EVRAKCINSI = kDocumentKind;
        h.DOVIZPARABIRIMI = QStringLiteral("USD");
        h.USDKURU = 42.5;
        h.EUROKURU = 45;
        h.ISKONTO1 = 12;
        h.TEVKIFATORANI = 50;
        QList<InvoiceLine> lines;
        // The VAT of the three lines is 0,20 + 4,00 + 16,00 = 20,20 on goods of 140,00. The 12,00
        // discount leaves 128,00, and the VAT shrinks by the same share: 20,20 × 128 / 140 =
        // 18,4685…
        for (const auto& [price, vat] : {std::pair{20.0, 1.0}, std::pair{40.0, 10.0}, std::pair{80.0, 20.0}}) {
            InvoiceLine l;
            l.SIRKETKODU = kCompany;
            // QString::arg writes the double 1.0 as "1", so the codes become S1, S10 and S20.
            l.STOKKODU = QStringLiteral("S%1").arg(vat);
            l.STOKADI = QStringLiteral("Mal %1").arg(vat);
            l.BIRIM = QStringLiteral("Adet");
            l.MIKTAR = 1;
            l.TUTAR = price;
            l.DOVIZKURU = 1;
            l.BIRIMCARPANI = 1;
            l.PARABIRIMI = QStringLiteral("USD");
            l.KDVORANI = vat;
            topla(l, InvoiceArithmeticSettings{}, QDate(2026, 3, 14));
            lines << l;
        }
        toplama1(h, lines);
        // Overwrites what toplama1() has just worked out, so it must stand between that call and
        // writeHeader(). VAT becomes 18,4685…, the withholding 9,2342… and the TL value
        // 5832,4571…, while the grand total is the rounded 137,23. The lines are stored the same
        // way in both cases.
        if (storedUnrounded) {
            h.KDVTUTARI = 20.2 * 128 / 140;
            h.TEVKIFATTUTARI = h.KDVTUTARI / 2;
            h.GENELTOPLAM = 137.23;
            h.TLTUTARI = (128 + h.KDVTUTARI / 2) * 42.5;
        }
        repo.writeHeader(h);
        repo.writeLines(h, lines);
        return h.KAYITNO;
    }

    // Takes the report through its whole path: prepare it into pages, write these as a PDF into
    // the temporary folder, and read the text back. Checks on the result therefore cover the
    // layout, the data and the exporter together.
    QString exportPdf(InvoicePrint& print, const QString& name)
    {
        const QString path = QDir(folder.path()).filePath(name);
        const auto document = print.report.prepare();
        ReportExporter::pdf(*document, path);
        return pdfText(path);
    }
};

// Names the layout by its path in the layouts folder, so the print works even while the context's
// program folder is the empty temporary one. Other options keep their defaults, and a caller may
// still change them.
InvoicePrintOptions shippedLayout(const QString& file = QStringLiteral("fatura.frf"))
{
    InvoicePrintOptions o;
    o.layoutName = QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(file);
    return o;
}

/// Records what an SMS gateway was asked to deliver.
class RecordingGateway : public messaging::SmsGateway {
public:
    // Keeps number and text joined by "|", one entry per call, and sends nothing. The account is
    // ignored, so tests may pass an empty one.
    void deliver(const messaging::SmsAccount&, const QString& number, const QString& text) override
    {
        delivered << number + QLatin1Char('|') + text;
    }
    QStringList delivered;
};

}  // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix `_data` first to get
// the rows for its namesake, so the two names must match. Each test builds its own Books, thus a
// fresh database and folder per row, and the tests may run in any order.
class TestInvoicePrints : public QObject {
    Q_OBJECT

private slots:
    void faturaBasPrintsLinesTotalsAndWords_data();
    void faturaBasPrintsLinesTotalsAndWords();
    void tlPrintOfTlInvoiceKeepsItsAmounts_data();
    void tlPrintOfTlInvoiceKeepsItsAmounts();
    void shippedLayoutsPrepare_data();
    void shippedLayoutsPrepare();
    void shippedInvoiceLayoutsCarryTheMoneyAndFitThePage_data();
    void shippedInvoiceLayoutsCarryTheMoneyAndFitThePage();
    void shippedLayoutsAddUpAForeignInvoiceOfThreeRatesWithWithholding_data();
    void shippedLayoutsAddUpAForeignInvoiceOfThreeRatesWithWithholding();
    void printedInvoiceOneKurusOff_partsAddUpToTheGrandTotal_data();
    void printedInvoiceOneKurusOff_partsAddUpToTheGrandTotal();
    void fixedFormsPrintTheirRows_data();
    void fixedFormsPrintTheirRows();
    void auditLineOnlyWhenLogExists_data();
    void auditLineOnlyWhenLogExists();
    void groupedPrintTakesOnlyListedColumns();
    void chosenLayoutReadsTheInvoiceAndItsAccountsRows_data();
    void chosenLayoutReadsTheInvoiceAndItsAccountsRows();
    void mailCarriesSummaryAndInvoicePdf();
    void smsHandOverReachesTheAccountsMobile();
    void searchFindsByNumberAndAccount_data();
    void searchFindsByNumberAndAccount();
    void pickerRefusesUnknownColumnAndCancelGivesMinusOne();
    void pickerTitleClickSortsAndSetsColumn();
};

// The words for 1180 are Bin (1000), Yüz (100) and Seksen (80) run together, followed by the
// currency. No kuruş part is expected, since the amount is whole.
void TestInvoicePrints::faturaBasPrintsLinesTotalsAndWords_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("words");
    QTest::newRow("TL") << QStringLiteral("TL") << QStringLiteral("BinYüzSeksen TL");
    QTest::newRow("USD") << QStringLiteral("USD") << QStringLiteral("BinYüzSeksen USD");
}

// Prints one invoice with the main layout and looks for its money, words and names in the PDF's
// text, then checks the two cases in which no print comes back.
void TestInvoicePrints::faturaBasPrintsLinesTotalsAndWords()
{
    QFETCH(QString, currency);
    QFETCH(QString, words);
    Books b;
    const qint64 key = b.invoice(QStringLiteral("F-1"), currency);
    InvoicePrints prints(b.db, b.tr, b.ctx);
    auto print = prints.print(InvoiceLayout::Main, key, shippedLayout());
    QVERIFY(print);
    // The words are checked on the print object as well as in the PDF, which separates a wrong
    // wording from a layout that leaves it out.
    QCOMPARE(print->amountInWords, words);
    const QString text = b.exportPdf(*print, QStringLiteral("fatura.pdf"));
    for (const QString& expected :
         {QStringLiteral("Vida Kutusu"), QStringLiteral("Somun Paketi"), QStringLiteral("250,00"),
          QStringLiteral("500,00"), QStringLiteral("1.000,00"), QStringLiteral("180,00"), QStringLiteral("1.180,00"),
          words, QStringLiteral("F-1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("2780015001008")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
    // Vida Kutusu comes before Somun Paketi: the lines print in line order.
    QVERIFY(text.indexOf(QStringLiteral("Vida Kutusu")) < text.indexOf(QStringLiteral("Somun Paketi")));

    // An empty layout name prints nothing; an invoice not stored neither.
    InvoicePrintOptions none;
    // The name is cleared explicitly because default options do not stand for "no layout": other
    // tests print with them.
    none.layoutName.clear();
    QVERIFY(!prints.print(InvoiceLayout::Main, key, none));
    // The fresh database holds one invoice, so a key 1000 higher belongs to none.
    QVERIFY(!prints.print(InvoiceLayout::Main, key + 1000, shippedLayout()));
}

// The expected amounts are the invoice's own times the header rate: 1180 × 30 = 35.400 and 250 ×
// 30 = 7.500 for USD, 1180 × 35 = 41.300 and 250 × 35 = 8.750 for EURO. The TL row shows that
// neither rate touches a TL invoice.
void TestInvoicePrints::tlPrintOfTlInvoiceKeepsItsAmounts_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QString>("unitPrice");
    QTest::newRow("TL keeps its amounts")
        << QStringLiteral("TL") << QStringLiteral("1.180,00") << QStringLiteral("250,00");
    QTest::newRow("USD by its rate 30") << QStringLiteral("USD") << QStringLiteral("35.400,00")
                                        << QStringLiteral("7.500,00");
    QTest::newRow("EURO by its rate 35") << QStringLiteral("EURO") << QStringLiteral("41.300,00")
                                         << QStringLiteral("8.750,00");
}

// Asks for a print in TL of the same invoice in three currencies. The unit price is checked beside
// the grand total, because converting only the header would leave the lines in the old currency.
void TestInvoicePrints::tlPrintOfTlInvoiceKeepsItsAmounts()
{
    QFETCH(QString, currency);
    QFETCH(QString, grandTotal);
    QFETCH(QString, unitPrice);
    Books b;
    const qint64 key = b.invoice(QStringLiteral("F-7"), currency);
    InvoicePrintOptions o = shippedLayout();
    o.tlPrint = true;
    auto print = InvoicePrints(b.db, b.tr, b.ctx).print(InvoiceLayout::Main, key, o);
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("tl.pdf"));
    // Read each amount on its own row of the print: the grand total beside
    // its caption, the unit price on the first line's row.
    const QRegularExpression total(QStringLiteral("Genel Toplam :\\s+") + QRegularExpression::escape(grandTotal));
    // The amount is escaped in the pattern because its dots would otherwise match any character.
    // The caption ties it to its own row, so an equal figure elsewhere on the page does not
    // satisfy the check.
    QVERIFY2(total.match(text).hasMatch(), qPrintable(text));
    // Quantity 2 and unit Adet must stand directly before the price. This keeps the line's total,
    // which is twice the unit price, from being taken for it.
    const QRegularExpression price(QStringLiteral("Vida Kutusu\\s+2\\s+Adet\\s+") +
                                   QRegularExpression::escape(unitPrice));
    QVERIFY2(price.match(text).hasMatch(), qPrintable(text));
}

// An empty file name means default options, where the layout kind alone selects the file. The main
// layout is given by path because it exists in two formats.
void TestInvoicePrints::shippedLayoutsPrepare_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("file");
    QTest::newRow("fatura.frf") << int(InvoiceLayout::Main) << QStringLiteral("fatura.frf");
    QTest::newRow("fatura.fr3") << int(InvoiceLayout::Main) << QStringLiteral("fatura.fr3");
    QTest::newRow("fatura3.frf") << int(InvoiceLayout::DesignA5) << QString();
    QTest::newRow("fatura2.frf") << int(InvoiceLayout::DesignA4) << QString();
    QTest::newRow("fatura4.frf") << int(InvoiceLayout::Second) << QString();
}

// A print through each layout kind and format, checked for a line, the amount in words and the
// balance text. The program folder is the layouts folder here, which the rows without a file name
// need.
void TestInvoicePrints::shippedLayoutsPrepare()
{
    QFETCH(int, layout);
    QFETCH(QString, file);
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.invoice(QStringLiteral("F-2"));
    // The FR3 layout reads the amount in words the print stored on the header.
    const bool fr3 = file.endsWith(QLatin1String("fr3"));
    // This has to happen before print(), which reads the header. The words are the ones for the
    // invoice's 1180 TL, so the same check fits both formats.
    if (fr3) InvoiceRepository(b.db, b.tr).markPrinted(kCompany, key, QStringLiteral("BinYüzSeksen TL"));
    InvoicePrintOptions o = file.isEmpty() ? InvoicePrintOptions{} : shippedLayout(file);
    // The balance text is handed in ready-made and must appear unchanged. It is looked for in the
    // .frf layouts, not in the .fr3 one.
    o.balanceText = QStringLiteral("Bakiye: 1.180,00 Borç");
    auto print = InvoicePrints(b.db, b.tr, b.ctx).print(InvoiceLayout(layout), key, o);
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("l.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Vida Kutusu")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("BinYüzSeksen TL")), qPrintable(text));
    if (!fr3) QVERIFY2(text.contains(QStringLiteral("Bakiye: 1.180,00 Borç")), qPrintable(text));
}

// The files starting with "rp_" are the fixed forms, and the others are layouts chosen by kind or
// path. The test picks the print method from the name.
void TestInvoicePrints::shippedInvoiceLayoutsCarryTheMoneyAndFitThePage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("lines");  // a list of invoices has no lines to show
    for (const char* file :
         {"fatura.frf", "fatura.fr3", "fatura2.frf", "fatura3.frf", "fatura4.frf", "rp_fatura2.frf", "rp_faturamd.frf"})
        QTest::newRow(file) << QString::fromLatin1(file) << true;
    QTest::newRow("rp_fatura.frf") << QStringLiteral("rp_fatura.frf") << false;
}

// Checks a computed invoice in eight layouts twice over: the position of the items on the prepared
// pages, then the figures in the exported text.
void TestInvoicePrints::shippedInvoiceLayoutsCarryTheMoneyAndFitThePage()
{
    QFETCH(QString, file);
    QFETCH(bool, lines);
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.pricedInvoice(QStringLiteral("F-9"));
    // 123,30 in words: Yüz (100), Yirmi (20), Üc (3), then Otuz (30) Kr. The spelling and the
    // double blank must be kept as they are, since the layouts that do not read the stored words
    // are compared with this string too.
    const QString words = QStringLiteral("YüzYirmiÜc TL Otuz  Kr");
    // Every print stores the amount in words before its layout reads the header.
    InvoiceRepository(b.db, b.tr).markPrinted(kCompany, key, words);
    InvoicePrints prints(b.db, b.tr, b.ctx);
    std::unique_ptr<InvoicePrint> print;
    // This comparison must come before the prefix test below, because "rp_fatura2.frf" begins with
    // "rp_" as well and would otherwise be printed as a list.
    if (file == QLatin1String("rp_fatura2.frf"))
        print = prints.singleForm(key);
    else if (file.startsWith(QLatin1String("rp_")))
        print = prints.listForm(file == QLatin1String("rp_fatura.frf") ? InvoiceForm::List : InvoiceForm::WithLines,
                                InvoiceSearch::listing(kCompany, false));
    else if (file == QLatin1String("fatura2.frf"))
        print = prints.print(InvoiceLayout::DesignA4, key, {});
    else if (file == QLatin1String("fatura3.frf"))
        print = prints.print(InvoiceLayout::DesignA5, key, {});
    else if (file == QLatin1String("fatura4.frf"))
        print = prints.print(InvoiceLayout::Second, key, {});
    else
        print = prints.print(InvoiceLayout::Main, key, shippedLayout(file));
    // Guards the pointer: the print methods return nothing when there is nothing to print, and the
    // lines below use it at once.
    QVERIFY(print);

    // Nothing of the page lies beyond its margins, on any page.
    const std::shared_ptr<ReportDocument> document = print->report.prepare();
    const ReportLayout& layout = document->layout();
    // The area inside the four margins, in the same page coordinates as the items' rectangles.
    const QRectF content(layout.marginLeft, layout.marginTop, layout.contentWidth(),
                         layout.pageHeight - layout.marginTop - layout.marginBottom);
    const int pages = document->pageCount();
    // Without this check an empty document would pass, because the loop below would have nothing
    // to look at.
    QVERIFY(pages >= 1);
    // Pages count from 1, not 0. The rectangle is widened by 0,01 on each side so that rounding in
    // the coordinates does not count as lying outside.
    for (int n = 1; n <= pages; ++n)
        for (const ReportItem& item : document->page(n)->items)
            QVERIFY2(content.adjusted(-0.01, -0.01, 0.01, 0.01).contains(item.rect),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4×%5 outside the page")
                                    .arg(item.text)
                                    .arg(item.rect.x())
                                    .arg(item.rect.y())
                                    .arg(item.rect.width())
                                    .arg(item.rect.height())));

    const QString text = b.exportPdf(*print, QStringLiteral("money.pdf"));
    // What every one of these prints must show, the list of invoices included: number, date,
    // account title and grand total.
    QStringList expected{QStringLiteral("F-9"), QStringLiteral("14.03.2026"), QStringLiteral("Müşteri A.Ş."),
                         QStringLiteral("123,30")};
    // The tax office and number, the line figures and the words are asked for only where the form
    // shows lines. 67,50 and 62,70 are the two line totals with VAT.
    if (lines)
        expected << QStringLiteral("Kadıköy") << QStringLiteral("1234567890") << QStringLiteral("12,50")
                 << QStringLiteral("20,00") << QStringLiteral("67,50") << QStringLiteral("62,70") << words;
    // The text of the page, its blanks as pdftotext spaces them run together.
    const QString plain = text.simplified();
    // The expected text is simplified as well, since the words hold two blanks in a row that the
    // page text no longer has.
    for (const QString& e : expected)
        QVERIFY2(plain.contains(e.simplified()),
                 qPrintable(e + QStringLiteral(" missing in ") + file + QStringLiteral(":\n") + text));
    // The line with its quantity, unit price, discount, VAT and total, in that order.
    if (lines && file != QLatin1String("rp_faturamd.frf")) {
        // Reads 5 Adet at 12,50, gross 62,50, discount 10, VAT 20 and total 67,50. The optional
        // zero admits the forms that print one more figure between discount and VAT. Finding the
        // amounts singly would not notice two swapped columns, but this pattern does.
        const QRegularExpression line(
            QStringLiteral("Vida Kutusu\\s+5\\s+Adet\\s+12,50\\s+62,50\\s+10\\s+(0\\s+)?20\\s+67,50"));
        QVERIFY2(line.match(text).hasMatch(), qPrintable(file + QStringLiteral(":\n") + text));
    }
}

// The layout -1 stands for the fixed single form, which has no InvoiceLayout value of its own. In
// the other rows an empty file leaves the choice to the layout kind.
void TestInvoicePrints::shippedLayoutsAddUpAForeignInvoiceOfThreeRatesWithWithholding_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("tables");  ///< the layout has the VAT table and the lines' total
    QTest::newRow("fatura.frf") << int(InvoiceLayout::Main) << QStringLiteral("fatura.frf") << true;
    QTest::newRow("fatura2.frf") << int(InvoiceLayout::DesignA4) << QString() << false;
    QTest::newRow("fatura3.frf") << int(InvoiceLayout::DesignA5) << QString() << false;
    QTest::newRow("fatura4.frf") << int(InvoiceLayout::Second) << QString() << true;
    QTest::newRow("fatura.fr3") << int(InvoiceLayout::Main) << QStringLiteral("fatura.fr3") << false;
    QTest::newRow("rp_fatura2.frf") << -1 << QStringLiteral("rp_fatura2.frf") << false;
}

void TestInvoicePrints::shippedLayoutsAddUpAForeignInvoiceOfThreeRatesWithWithholding()
{
    // The printed invoice did not add up: an empty VAT table with three
    // rates used, no withholding between the VAT and the grand total, the
    // lines' USD total headed "TL", and no seller.
    QFETCH(int, layout);
    QFETCH(QString, file);
    QFETCH(bool, tables);
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.foreignInvoice(QStringLiteral("F-5"));
    InvoicePrints prints(b.db, b.tr, b.ctx);
    // Must be known before the cast to InvoiceLayout below, as -1 is no valid value of it.
    const bool single = layout < 0;
    auto print =
        single ? prints.singleForm(key)
               : prints.print(InvoiceLayout(layout), key, file.isEmpty() ? InvoicePrintOptions{} : shippedLayout(file));
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("foreign.pdf"));
    // Runs of blanks and line breaks become one blank, so the patterns can be written with single
    // blanks whatever the column widths are. The untouched text is kept for the failure message.
    const QString plain = text.simplified();
    // The return inside QVERIFY2 leaves only this lambda. A missing pattern marks the test as
    // failed, and the patterns after it are still tried.
    const auto has = [&](const QString& pattern) {
        QVERIFY2(QRegularExpression(pattern).match(plain).hasMatch(),
                 qPrintable(pattern + QStringLiteral(" missing in:\n") + text));
    };
    // The seller's title and tax number, the fixed form's too.
    has(QStringLiteral("Norelsa Ticaret A\\.Ş\\."));
    // The tax office and number come from the row foreignInvoice() inserts into `sirketler`, so
    // this also shows that the print reads the seller by company code.
    has(QStringLiteral("V\\.D\\.: Çankaya V\\.No: 9876543210"));
    if (single) {
        // The fixed form: the withholding, and the grand total's currency in its caption.
        has(QStringLiteral("KDV TUTARI : 31,00"));
        has(QStringLiteral("TEVKİFAT : 15,50"));
        has(QStringLiteral("GENEL TOPLAM \\(USD\\) : 315,50"));
        // The fixed form uses captions of its own, so the checks below do not apply to it.
        return;
    }
    // 300,00 + 31,00 − 15,50 = 315,50, in the invoice's currency.
    has(QStringLiteral("Ara Toplam : 300,00"));
    has(QStringLiteral("KDV Tutarı : 31,00"));
    has(QStringLiteral("Tevkifat : 15,50"));
    has(QStringLiteral("Genel Toplam : 315,50 USD"));
    // The layouts without a VAT table and a lines' total are done once their totals add up.
    if (!tables) return;
    // Each rate's base and VAT, and the lines' total with its currency.
    has(QStringLiteral("1 100,00 1,00"));
    has(QStringLiteral("10 100,00 10,00"));
    has(QStringLiteral("20 100,00 20,00"));
    // The lines' total with VAT but before the withholding: 120,00 + 110,00 + 101,00 = 331,00. It
    // differs from the grand total of 315,50, so the two cannot be mistaken for each other.
    has(QStringLiteral("USD 331,00"));
    QVERIFY2(!plain.contains(QStringLiteral("TL 331,00")), qPrintable(text));
}

// Both rows expect the same printed figures, so an invoice stored with unrounded parts must print
// like one stored in whole kuruş.
void TestInvoicePrints::printedInvoiceOneKurusOff_partsAddUpToTheGrandTotal_data()
{
    QTest::addColumn<bool>("storedUnrounded");
    QTest::newRow("stored to the kuruş") << false;
    QTest::newRow("stored before amounts were rounded") << true;
}

// The printed parts must give the printed total: 128,00 + 18,47 − 9,24 = 137,23. Rounding the
// withholding by itself gives 9,23 and a sum of 137,24, so the print has to settle the odd kuruş
// there.
void TestInvoicePrints::printedInvoiceOneKurusOff_partsAddUpToTheGrandTotal()
{
    // The invoice printed 128,00 + 18,47 - 9,23 = 137,24 under a grand total of 137,23.
    QFETCH(bool, storedUnrounded);
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.threeRateInvoice(QStringLiteral("F-9"), storedUnrounded);
    InvoicePrints prints(b.db, b.tr, b.ctx);
    auto print = prints.print(InvoiceLayout::Main, key, InvoicePrintOptions{});
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("kurus.pdf"));
    const QString plain = text.simplified();
    // The rate rows carry 128/140 of their base and VAT: 20,00 becomes 18,29, 40,00 becomes 36,57
    // and 80,00 becomes 73,14, together 128,00. The VAT rows 0,18 + 3,66 + 14,63 make 18,47.
    for (const QString& part :
         {QStringLiteral("Ara Toplam : 128,00"), QStringLiteral("KDV Tutarı : 18,47"),
          QStringLiteral("Tevkifat : 9,24"), QStringLiteral("Genel Toplam : 137,23 USD"),
          // Each rate's base and VAT after the discount's share: they add up to 128,00 and 18,47.
          QStringLiteral("1 18,29 0,18"), QStringLiteral("10 36,57 3,66"), QStringLiteral("20 73,14 14,63")})
        QVERIFY2(plain.contains(part), qPrintable(part + QStringLiteral(" missing in:\n") + text));
}

// The list is known by its sum over both invoices, 2 × 1.180,00 = 2.360,00. The single form shows
// one invoice's total, its words and its lines.
void TestInvoicePrints::fixedFormsPrintTheirRows_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("list") << int(InvoiceForm::List)
                          << QStringList{QStringLiteral("T.Genel Tutar"), QStringLiteral("F-1"), QStringLiteral("F-2"),
                                         QStringLiteral("2.360,00")};
    QTest::newRow("with lines") << int(InvoiceForm::WithLines)
                                << QStringList{QStringLiteral("Fatura/Hareket Listesi"), QStringLiteral("F-1"),
                                               QStringLiteral("Vida Kutusu"), QStringLiteral("Somun Paketi")};
    QTest::newRow("single") << int(InvoiceForm::Single)
                            << QStringList{QStringLiteral("GENEL TOPLAM (TL) :"), QStringLiteral("1.180,00"),
                                           QStringLiteral("BinYüzSeksen TL"), QStringLiteral("Vida Kutusu")};
}

// Two invoices are stored so that the list has something to add up, while the single form is given
// the key of the second.
void TestInvoicePrints::fixedFormsPrintTheirRows()
{
    QFETCH(int, form);
    QFETCH(QStringList, expected);
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    b.invoice(QStringLiteral("F-1"));
    const qint64 second = b.invoice(QStringLiteral("F-2"));
    InvoicePrints prints(b.db, b.tr, b.ctx);
    // The single form takes an invoice key, the two list forms a search. That is why they are
    // reached by different methods although InvoiceForm names all three.
    auto print = InvoiceForm(form) == InvoiceForm::Single
                     ? prints.singleForm(second)
                     : prints.listForm(InvoiceForm(form), InvoiceSearch::listing(kCompany, false));
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("form.pdf"));
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" missing in:\n") + text));
}

void TestInvoicePrints::auditLineOnlyWhenLogExists_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::newRow("log.txt present") << true;
    QTest::newRow("no log.txt") << false;
}

// The log is written only into a log.txt that already exists. Without one the call still succeeds
// and must not create the file.
void TestInvoicePrints::auditLineOnlyWhenLogExists()
{
    QFETCH(bool, logExists);
    Books b;
    const QString log = QDir(b.folder.path()).filePath(QStringLiteral("log.txt"));
    // An empty file is enough to switch the log on. The inner block closes it before
    // writeAuditLine() opens it for itself.
    if (logExists) {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const qint64 key = b.invoice(QStringLiteral("F-9"));
    InvoicePrints prints(b.db, b.tr, b.ctx);
    const auto h = prints.header(key);
    QVERIFY(h);
    // The time is passed in, so the line can be compared to the second.
    QVERIFY(prints.writeAuditLine(*h, nullptr, QDateTime(QDate(2026, 3, 15), QTime(9, 30, 5))));
    QCOMPARE(QFile::exists(log), logExists);
    if (!logExists) return;
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    // The log is in code page 1254, one byte for each Turkish letter, so reading it as UTF-8 would
    // spoil the title. Comparing the whole file shows that exactly one line was written, ended by
    // CR LF. User and company code in it come from the login context.
    QCOMPARE(cp1254::decode(stored.constData(), stored.size()),
             QStringLiteral("FATURA YAZILDI----ali----15.03.2026----09:30:05----01----Müşteri A.Ş.----F-9----"
                            "14.03.2026----1.180,00\r\n"));
}

// The grouping column is accepted from a fixed list only. The refused names come first, then a
// permitted one must still print.
void TestInvoicePrints::groupedPrintTakesOnlyListedColumns()
{
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.invoice(QStringLiteral("F-3"));
    InvoicePrints prints(b.db, b.tr, b.ctx);
    // No name, a column of the lines, and a text that goes on after a permitted name. The last one
    // shows that the whole text is compared and not just its beginning.
    for (const QString& bad : {QString(), QStringLiteral("stokadi"), QStringLiteral("faturano; delete from fatura")}) {
        try {
            (void)prints.grouped(key, bad);
            // Reached only if grouped() did not throw. QFAIL then ends the test.
            QFAIL("an unlisted column was accepted");
        } catch (const InvoicePrintError& e) {
            QCOMPARE(e.message(), InvoicePrints::kNoIndex);
        }
    }
    // The invoice must still be there with its total and words, so this also shows that the
    // refused calls changed nothing.
    auto print = prints.grouped(key, QStringLiteral("faturano"));
    QVERIFY(print);
    const QString text = b.exportPdf(*print, QStringLiteral("g.pdf"));
    QVERIFY2(text.contains(QStringLiteral("1.180,00")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("BinYüzSeksen TL")));
}

// Several rows come in pairs because a layout may address the same data by a numbered alias or by
// a table name, and both must give the same rows. The numbered and named rows are expected in date
// order, oldest first, although they are inserted the other way round.
void TestInvoicePrints::chosenLayoutReadsTheInvoiceAndItsAccountsRows_data()
{
    QTest::addColumn<QString>("field");  // alias.column the layout's one data band prints
    QTest::addColumn<QStringList>("rows");
    // The field is plain ASCII, while the expected texts hold Turkish letters and are therefore
    // passed as ready QStrings.
    const auto row = [](const char* name, const char* field, const QStringList& rows) {
        QTest::newRow(name) << QString::fromLatin1(field) << rows;
    };
    const QStringList cash{QStringLiteral("Tahsilat 1"), QStringLiteral("Tahsilat 2")};
    const QStringList bank{QStringLiteral("Havale 1"), QStringLiteral("Havale 2")};
    row("cash rows", "frDBDataSet4.ACIKLAMA", cash);
    row("cash rows by table", "qry_kasa.ACIKLAMA", cash);
    row("bank rows", "frDBDataSet5.ACIKLAMA", bank);
    row("bank rows by table", "qry_banka.ACIKLAMA", bank);
    row("promissory notes", "frDBDataSet2.ACIKLAMA", {QStringLiteral("Senet 1"), QStringLiteral("Senet 2")});
    row("cheques", "qry_cekler.ACIKLAMA", {QStringLiteral("Çek 1")});
    row("cheques as placed", "frDBDataSet3.ACIKLAMA", {QStringLiteral("Çek 1")});
    row("per-currency totals", "qry_ttutarlari.PARABIRIMI", {QStringLiteral("TL")});
    row("account card", "qry_firmalar.FIRMA_ADI", {QStringLiteral("Müşteri A.Ş.")});
    row("invoice notes", "qry_aciklamalar.ACIKLAMA1", {QStringLiteral("Teslimde ödenecek")});
    row("lines", "frDBDataSet1.STOKADI", {QStringLiteral("Vida Kutusu"), QStringLiteral("Somun Paketi")});
    row("header", "qry_fatura.FATURANO", {QStringLiteral("F-1")});
}

// Fills the tables with matching rows and with look-alikes of other owners, builds a layout that
// prints one field, and compares the printed texts with the expected rows exactly.
void TestInvoicePrints::chosenLayoutReadsTheInvoiceAndItsAccountsRows()
{
    QFETCH(QString, field);
    QFETCH(QStringList, rows);
    Books b;
    const qint64 key = b.invoice(QStringLiteral("F-1"));
    // A second invoice of the same account and company. Rows tied to it must not appear, which the
    // account's code alone would not rule out.
    const qint64 other = b.invoice(QStringLiteral("F-2"));
    const auto exec = [&b](const QString& sql, const QVariantHash& params) { Query::exec(b.db, b.tr, sql, params); };
    // Each table holds the account's rows out of order, and rows of another
    // account and of another company that must not print.
    const std::tuple<const char*, const char*, QDate> accountRows[] = {
        {"kasa", "Tahsilat 2", QDate(2026, 3, 10)}, {"kasa", "Tahsilat 1", QDate(2026, 3, 1)},
        {"banka", "Havale 2", QDate(2026, 2, 20)},  {"banka", "Havale 1", QDate(2026, 2, 2)},
        {"senetler", "Senet 2", QDate(2026, 6, 1)}, {"senetler", "Senet 1", QDate(2026, 5, 1)},
        {"cekler", "Çek 1", QDate(2026, 4, 1)},
    };
    // Each of the seven rows is stored three times, 21 in all: for the right owner, for another
    // account, and for the same account code in another company. The suffix makes a stray row
    // recognisable in the failure message.
    const std::tuple<QString, QString, QString> owners[] = {
        {kCustomer, kCompany, QString()},
        {QStringLiteral("C2"), kCompany, QStringLiteral(" başka cari")},
        {kCustomer, QStringLiteral("02"), QStringLiteral(" başka şirket")}};
    for (const auto& [table, text, date] : accountRows)
        for (const auto& [account, company, suffix] : owners) {
            const QString t = QString::fromLatin1(table);
            // Notes and cheques keep the account and the date in columns named differently from
            // those of the cash and bank tables.
            const bool portfolio = t == QLatin1String("senetler") || t == QLatin1String("cekler");
            // Table and column names cannot be bound as parameters, so they are put into the text,
            // while the values are bound. The generator is named after the table in capitals:
            // `kasa` draws its key from AUTOINCKASA.
            const QString sql =
                QStringLiteral(
                    "insert into %1 (kayitno, sirketkodu, %2, %3, aciklama) values (gen_id(AUTOINC%4, 1), "
                    ":s, :c, :d, :a)")
                    .arg(t, portfolio ? QStringLiteral("giriscarikodu") : QStringLiteral("carikod"),
                         portfolio ? QStringLiteral("tarihi") : QStringLiteral("islemtarihi"), t.toUpper());
            exec(sql, {{QStringLiteral("s"), company},
                       {QStringLiteral("c"), account},
                       {QStringLiteral("d"), date},
                       {QStringLiteral("a"), QString::fromUtf8(text) + suffix}});
        }
    // Only the first row fits by both invoice and company. USD belongs to the other invoice and
    // EURO to company "02" under the same key, so leaving out either condition would print a
    // second currency.
    for (const auto& [invoice, company, currency] :
         {std::tuple{key, kCompany, QStringLiteral("TL")}, std::tuple{other, kCompany, QStringLiteral("USD")},
          std::tuple{key, QStringLiteral("02"), QStringLiteral("EURO")}})
        exec(QStringLiteral("insert into ttutarlari (kayitno, sirketkodu, evrakkayitno, evrakcinsi, parabirimi) values "
                            "(gen_id(AUTOINCTTUTARLARI, 1), :s, :k, 'FTR', :p)"),
             {{QStringLiteral("s"), company}, {QStringLiteral("k"), invoice}, {QStringLiteral("p"), currency}});
    // The notes table is shared by several kinds of record, so an equal key is not enough: the
    // "Stok" note has this invoice's key and must still be left out.
    for (const auto& [invoice, kindWord, note] :
         {std::tuple{key, QStringLiteral("Fatura"), QStringLiteral("Teslimde ödenecek")},
          std::tuple{key, QStringLiteral("Stok"), QStringLiteral("Stok notu")},
          std::tuple{other, QStringLiteral("Fatura"), QStringLiteral("Öteki fatura")}})
        exec(QStringLiteral("insert into aciklamalar (kayitno, evrakkayitno, evrakturu, aciklama1) values "
                            "(gen_id(AUTOINCACIKLAMALAR, 1), :k, :t, :a)"),
             {{QStringLiteral("k"), invoice}, {QStringLiteral("t"), kindWord}, {QStringLiteral("a"), note}});
    // The same account code in another company. A lookup by code alone could print this title
    // instead of the customer's.
    exec(QStringLiteral("insert into firmalar (firma_kodu, sirketkodu, carikod, firma_adi) values "
                        "(gen_id(AUTOINCFIRMALAR, 1), '02', :c, 'Başka Şirketin Carisi')"),
         {{QStringLiteral("c"), kCustomer}});

    // A layout of one data band, as a user would make it in the chooser's designer.
    ReportLayout layout;
    ReportBand band;
    band.name = QStringLiteral("MasterData1");
    band.height = 6;
    // The part before the dot is the alias the band runs over: "qry_kasa.ACIKLAMA" gives
    // "qry_kasa". The band prints once per row of it, so the printed texts are the rows.
    band.dataset = field.section(QLatin1Char('.'), 0, 0);
    ReportObject text;
    text.name = QStringLiteral("Msatir");
    text.rect = QRectF(0, 0, 190, 5);
    text.field = field;
    // push_back stores a copy, so the object must be complete before it goes into the band, and
    // the band before it goes into the layout.
    band.objects.push_back(text);
    layout.bands.push_back(band);
    const QString path = QDir(b.folder.path()).filePath(QStringLiteral("secilen.frf"));
    // chosenLayout() takes a file, so the layout makes the trip through saving and loading as a
    // user's own would.
    layout.save(path);

    InvoicePrints prints(b.db, b.tr, b.ctx);
    // A key with no invoice gives no print, even though the layout file exists.
    QVERIFY(!prints.chosenLayout(999999, path));
    auto print = prints.chosenLayout(key, path);
    QVERIFY(print);
    // A layout without a title of its own names the preview after the invoice, never after the file.
    QCOMPARE(print->report.title(), kind::kSatis + QStringLiteral(" F-1"));
    const auto document = print->report.prepare();
    QStringList printed;
    // Reads the items straight from the prepared pages, without a PDF in between, so the texts
    // keep their exact wording and order.
    for (int page = 1; page <= document->pageCount(); ++page)
        for (const ReportItem& item : document->page(page)->items)
            if (item.kind == ReportItem::Kind::Text) printed << item.text;
    // Compares the full list: a missing row, a foreign row or a wrong order fails.
    QCOMPARE(printed, rows);
}

// Follows the mail from the invoice to the wire: the prepared subject and body, the attached PDF,
// then a real SMTP exchange with a local listener.
void TestInvoicePrints::mailCarriesSummaryAndInvoicePdf()
{
    Books b;
    b.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = b.invoice(QStringLiteral("F-4"));
    InvoiceMail mail(b.db, b.tr, b.ctx);
    auto handOver = mail.faturamailgonderme(key, QStringLiteral("2"));
    QVERIFY(handOver);
    QCOMPARE(handOver->Edit5, QStringLiteral("musteri@example.com"));
    QCOMPARE(handOver->Edit6, QStringLiteral("Fatura Bilgisi"));
    // The body is checked line by line, because the order of greeting, summary and signature
    // counts as well as the wording.
    const QStringList body = handOver->Memo2.split(QLatin1Char('\n'));
    QCOMPARE(body.value(0), QStringLiteral("Sayın Müşteri A.Ş."));
    QVERIFY(body.contains(QStringLiteral("Fatura No       : F-4")));
    // In the mail's text the amounts are plain: the price reads 250, not 250,00 as in the print.
    QVERIFY(body.contains(QStringLiteral("Vida Kutusu     2     Adet     250")));
    QVERIFY(body.contains(QStringLiteral("Kalem Adedi    : 2")));
    // The last two lines are the sender's title and address from the login context.
    // QStringList::value gives an empty string for an index out of range, so a short body fails
    // the comparison and does not crash.
    QCOMPARE(body.value(body.size() - 2), QStringLiteral("Norelsa Ticaret"));
    QCOMPARE(body.last(), QStringLiteral("Ankara"));

    QTemporaryDir out;
    // The file is named after the invoice number and written to the folder given, here one of its
    // own apart from the program folder.
    const QString pdf = mail.attachPdf(*handOver, key, InvoicePrintOptions{}, out.path());
    QCOMPARE(pdf, QDir(out.path()).filePath(QStringLiteral("Fatura_F-4.pdf")));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Somun Paketi")));

    test::SmtpListener server;
    messaging::EmailSettings settings;
    // The sender's settings point at the listener, so the mail goes no further than this test.
    settings.account.host = server.host();
    settings.account.user = QStringLiteral("gonderen");
    settings.account.password = QStringLiteral("gizli");
    settings.senderAddress = QStringLiteral("fatura@example.com");
    QCOMPARE(handOver->send(settings), 1);
    // The exchange is brought to its end before the recorded messages and commands are read.
    server.finish();
    QCOMPARE(server.messages.size(), 1);
    const QByteArray sent = server.messages.first();
    QVERIFY(sent.contains("musteri@example.com"));
    QVERIFY(sent.contains("Fatura Bilgisi"));
    QVERIFY(sent.contains("Fatura_F-4.pdf"));
    // The recipient in the message's header and the one in the SMTP envelope are separate things.
    // Delivery goes by the envelope, so it is checked by itself.
    QVERIFY(server.commands.join(QLatin1Char('\n')).contains(QStringLiteral("RCPT TO:<musteri@example.com>")));
}

// Covers an account with a mobile number, the reading of the SMS account file, and an account
// without a card.
void TestInvoicePrints::smsHandOverReachesTheAccountsMobile()
{
    Books b;
    const qint64 key = b.invoice(QStringLiteral("F-5"));
    // Nothing in the database describes the account "YOK", so no number can be found for this
    // invoice.
    const qint64 stranger = b.invoice(QStringLiteral("F-6"), QStringLiteral("TL"), QStringLiteral("YOK"));
    InvoiceMail mail(b.db, b.tr, b.ctx);
    auto sms = mail.smsgonder(key);
    QVERIFY(sms);
    QCOMPARE(sms->numbers(), QStringList{QStringLiteral("05551112233")});
    // Date and amount are written as in the print, 14.03.2026 and 1.180,00, and the invoice's
    // currency follows the amount.
    QCOMPARE(sms->Memo3, QStringLiteral("Sayin Müşteri A.Ş.\n14.03.2026 Tarih ve F-5 nolu 1.180,00 TL Tutarindaki\n"
                                        "faturaniz islendi. Bizi tercih ettiginiz icin tesekkur ederiz."));
    RecordingGateway gateway;
    QCOMPARE(sms->send(gateway, messaging::SmsAccount{}), 1);
    QCOMPARE(gateway.delivered.size(), 1);
    QVERIFY(gateway.delivered.first().startsWith(QStringLiteral("05551112233|Sayin Müşteri")));

    // The SMS account: four lines of SMSINFO.DAT, four empty values without it.
    const QString info = QDir(b.folder.path()).filePath(QStringLiteral("SMSINFO.DAT"));
    // The file does not exist yet, so a missing file must load as empty values and not as an
    // error.
    QCOMPARE(messaging::SmsAccount::load(info).clientCode, QString());
    {
        QFile f(info);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The surrounding block closes the file, which writes its buffer out before load() reads
        // it. The line ends are CR LF, and the values must come back without them.
        f.write("1234\r\nparola\r\nkullanici\r\nsaglayici\r\n");
    }
    const messaging::SmsAccount account = messaging::SmsAccount::load(info);
    // The order of the lines is client code, password, user name, provider. The extra parentheses
    // keep the commas of the braces from being read as macro arguments.
    QCOMPARE((QStringList{account.clientCode, account.password, account.userName, account.provider}),
             (QStringList{QStringLiteral("1234"), QStringLiteral("parola"), QStringLiteral("kullanici"),
                          QStringLiteral("saglayici")}));

    // An account without a card opens the SMS with no number, and it is not sent.
    auto empty = mail.smsgonder(stranger);
    QVERIFY(empty);
    QVERIFY(empty->numbers().isEmpty());
    // check() names the reason without sending, so a caller can report it first. send() refuses
    // the same case with an exception.
    QCOMPARE(empty->check(), messaging::SmsHandOver::kNoNumber);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, empty->send(gateway, messaging::SmsAccount{}));
    // The count is still 1 from the first SMS, so the refused one did not reach the gateway.
    QCOMPARE(gateway.delivered.size(), 1);
}

// The expected order is newest first: of the invoices stored as F-1, G-1, F-12 and AF-12, the
// search for F-1 lists F-12 before F-1. "Contains" adds AF-12, which does not start with F-1.
void TestInvoicePrints::searchFindsByNumberAndAccount_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("number starts with F-1") << QStringLiteral("faturano") << QStringLiteral("F-1") << false
                                            << QStringList{QStringLiteral("F-12"), QStringLiteral("F-1")};
    QTest::newRow("number contains F-1") << QStringLiteral("faturano") << QStringLiteral("F-1") << true
                                         << QStringList{QStringLiteral("AF-12"), QStringLiteral("F-12"),
                                                        QStringLiteral("F-1")};
    // Column name and typed text are both in another letter case than the stored ones and must
    // still match.
    QTest::newRow("lower case typed") << QStringLiteral("Faturano") << QStringLiteral("af") << false
                                      << QStringList{QStringLiteral("AF-12")};
    QTest::newRow("account") << QStringLiteral("Carikod") << QStringLiteral("C2") << false
                             << QStringList{QStringLiteral("G-1")};
    QTest::newRow("double quote is plain text")
        << QStringLiteral("faturano") << QStringLiteral("F\"1") << true << QStringList{};
    // As a wildcard the percent sign would bring back all four invoices. Taken as a plain
    // character it brings none.
    QTest::newRow("percent matches itself")
        << QStringLiteral("faturano") << QStringLiteral("%") << false << QStringList{};
}

// Drives the picker as a user would, through its input fields, and reads the result from its list.
void TestInvoicePrints::searchFindsByNumberAndAccount()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, contains);
    QFETCH(QStringList, numbers);
    Books b;
    b.invoice(QStringLiteral("F-1"));
    b.invoice(QStringLiteral("G-1"), QStringLiteral("TL"), QStringLiteral("C2"));
    b.invoice(QStringLiteral("F-12"));
    b.invoice(QStringLiteral("AF-12"));
    shell::Session session{b.db, b.ctx};
    RecordedMessages messages;
    shell::PickerWindow picker(session, messages, invoicePickerDefinition());
    picker.FormShow();
    // The full list has to be there before the search, or an empty result further down would prove
    // nothing.
    QCOMPARE(picker.list().rowCount(), 4);
    picker.cbx_aranacak->setEditText(column);
    picker.chk_icinde->setChecked(contains);
    // The text is set last, as no separate search call follows: the change itself starts the
    // search, with the column and the "contains" box as they stand at that moment.
    picker.edt_ara->setText(typed);
    QStringList found;
    for (int i = 0; i < picker.list().rowCount(); ++i)
        found << picker.list().value(i, picker.list().fieldIndex(QStringLiteral("FATURANO"))).toString();
    QCOMPARE(found, numbers);
    // A search without a hit is no error, so it leaves the list empty and shows no message.
    QVERIFY(messages.shown.isEmpty());
}

// Two safeguards of the picker: a column it does not know is refused with one message, and closing
// it by cancel does not return the row that happens to be current.
void TestInvoicePrints::pickerRefusesUnknownColumnAndCancelGivesMinusOne()
{
    Books b;
    b.invoice(QStringLiteral("F-1"));
    const qint64 second = b.invoice(QStringLiteral("F-2"));
    shell::Session session{b.db, b.ctx};
    RecordedMessages messages;
    shell::PickerWindow picker(session, messages, invoicePickerDefinition());
    picker.FormShow();
    // The column box is editable, so its text need not be one of its entries. If this text reached
    // the query, the condition would hold for every invoice.
    picker.cbx_aranacak->setEditText(QStringLiteral("faturano like '%' or 1=1 --"));
    picker.edt_ara->setText(QStringLiteral("F"));
    QCOMPARE(messages.shown, QStringList{InvoiceSearch::kUnknownColumn});
    QCOMPARE(picker.list().rowCount(), 2);  // the list stays as it was
    // Sorting checks its column too and answers with false.
    QVERIFY(!picker.query().sortBy(QStringLiteral("x")));

    // A row is made current on purpose, so that the -1 on cancel cannot come from an empty
    // selection.
    picker.list().setCurrentRow(0);
    QCOMPARE(picker.resultFor(QDialog::Rejected), QStringLiteral("-1"));
    QCOMPARE(picker.resultFor(QDialog::Accepted), QString::number(second));  // newest first
}

// A click on a column title does two things at once: it sorts the list and makes that column the
// one searched in.
void TestInvoicePrints::pickerTitleClickSortsAndSetsColumn()
{
    Books b;
    // The dates run in another order than the numbers. Sorted by date the result is F-2, F-3, F-1,
    // which neither the order of storing nor its reverse would give.
    b.invoice(QStringLiteral("F-1"), QStringLiteral("TL"), kCustomer, QDate(2026, 3, 20));
    b.invoice(QStringLiteral("F-2"), QStringLiteral("TL"), kCustomer, QDate(2026, 3, 1));
    b.invoice(QStringLiteral("F-3"), QStringLiteral("TL"), kCustomer, QDate(2026, 3, 10));
    shell::Session session{b.db, b.ctx};
    RecordedMessages messages;
    shell::PickerWindow picker(session, messages, invoicePickerDefinition());
    picker.FormShow();
    picker.headerClick(QStringLiteral("FATURATARIHI"));
    // Put into capitals before comparing, so the letter case the picker keeps the name in does not
    // matter.
    QCOMPARE(picker.searchColumn().toUpper(), QStringLiteral("FATURATARIHI"));
    QStringList found;
    for (int i = 0; i < picker.list().rowCount(); ++i)
        found << picker.list().value(i, picker.list().fieldIndex(QStringLiteral("FATURANO"))).toString();
    QCOMPARE(found, (QStringList{QStringLiteral("F-2"), QStringLiteral("F-3"), QStringLiteral("F-1")}));
}

}  // namespace tst_invoiceprints

// The .moc file is included below because the test class with Q_OBJECT is defined in this .cpp and
// not in a header. Without it the class's meta-object code would be missing at link time.
NORELSA_TEST_MAIN(tst_invoiceprints, TestInvoicePrints)

#include "tst_invoiceprints.moc"
