// The shipped list prints that sum money, each over one small set of
// documents: a TL one, a USD one and a cancelled one, with three VAT rates,
// a header discount and withholding. Every printed total is read back from
// the PDF and checked against the stored rows to the kuruş: per currency,
// the cancelled document left out.

#include "datagrid.h"
#include "decimal.h"
#include "displayformat.h"
#include "documentarithmetic.h"
#include "documenttotals.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "reportexporter.h"
#include "reportwindow.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>

namespace tst_listsums {

using namespace nor;

namespace {

// The company code that Program::insert writes into SIRKETKODU of each row it stores, so the test
// data belongs to one company.
const QString& kCompany = test::kTestCompany;

// Runs pdftotext, found through the PATH, with -layout so that the columns of a print stay apart
// by runs of spaces, and with "-" so that the text comes back on standard output. A tool that does
// not start, takes over a minute or exits with an error gives a marker text instead of an empty
// string, which then turns up in the failure message of the caller.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// One document of the set: its currency and rate, its state, its lines
/// (price and VAT rate, one of each), the header discount and the share of
/// the VAT withheld.
struct Document {
    const char* currency;
    // Stored as USDKURU whatever the currency is, so a TL document carries 1,0 there; the euro
    // rate is the same 45,0 for the whole set.
    double rate;
    // Empty for a document that counts; storeDocuments then writes each table's own ordinary state
    // instead. Written as UTF-8 because of the İ.
    const char* state;
    QList<std::pair<double, double>> lines;
    // An amount in the document's currency, not a percentage: 60 on lines of 600 leaves 540 and
    // lowers each line's VAT by a tenth, from 81 to 72,90.
    double discount;
    // A percentage of the VAT: 50 keeps back 36,45 of 72,90, so the first invoice comes to 540 +
    // 36,45 = 576,45. Only the invoices use it.
    double withholding;
};

// 600 TL at 1, 10 and 20 % less 60: VAT 72,90, half withheld, 576,45 TL.
// 140 USD less 12: VAT 0,18 + 3,66 + 14,63, half of 18,47 withheld, 137,23 USD.
// A cancelled 240 TL.
const QList<Document> kDocuments{
    {"TL", 1.0, "", {{100, 1}, {200, 10}, {300, 20}}, 60, 50},
    {"USD", 42.5, "", {{20, 1}, {40, 10}, {80, 20}}, 12, 50},
    {"TL", 1.0, "İPTAL", {{200, 20}}, 0, 0},
};

/// The program's opener over a fresh database, every window registered as the program registers it.
struct Program {
    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The database must exist before the references taken from it, the folder before the
    // login that is given its path, and the session and messages before the opener that is built
    // on them.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        // The program folder holds the shipped layouts, as an installation does.
        const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
        // The layouts are copied into the temporary folder the login was given, next to where the
        // tests write their PDFs. The folder and everything in it goes away with the Program.
        for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
            QFile::copy(shipped.filePath(file), QDir(folder.path()).filePath(file));
        // Needed before the first onReport call: the opener can open only what has been registered
        // with it.
        shell::registerProgramWindows(opener, documents);
    }

    // Stores one row and returns its key, which callers need to link lines to their header. The
    // values come in by copy, so adding KAYITNO and SIRKETKODU here leaves the caller's hash as it
    // was; a caller that passes either of them has it overwritten.
    qint64 insert(const QString& table, const QString& generator, QVariantHash values)
    {
        const qint64 key = db.genId(tr, generator);
        values.insert(QStringLiteral("KAYITNO"), key);
        values.insert(QStringLiteral("SIRKETKODU"), kCompany);
        QStringList columns, names;
        // Column names and placeholders grow in the same pass, so the nth placeholder belongs to
        // the nth column although a hash has no fixed order. Each placeholder is the column name
        // with a colon, which lets the same hash serve as the bound values.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            names << QLatin1Char(':') + it.key();
        }
        Query::exec(db, tr,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                    values);
        tr.commitWrites();
        return key;
    }

    /// The invoices, delivery notes and orders of the set, each stored as
    /// the documents' own arithmetic totals it; cash, bank and cheque rows in
    /// TL and USD.
    void storeDocuments()
    {
        // One date at midnight for all documents, lines and money rows of the set.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        int number = 0;
        for (const Document& d : kDocuments) {
            // Counts from 1 and names the documents: F-1 to F-3 for the invoices, B-1 to B-3 for
            // the delivery notes and again for the orders.
            ++number;
            const QString currency = QString::fromLatin1(d.currency);
            // Decoded as UTF-8, unlike the currency: read as Latin-1, the İ of "İPTAL" would
            // become two characters and no longer equal the "İPTAL" that storedSums and the
            // cancelled count compare with.
            const QString state = QString::fromUtf8(d.state);
            QList<invoicing::InvoiceLine> invoiceLines;
            QList<orders::DeliveryNoteLine> noteLines;
            for (const auto& [price, vat] : d.lines) {
                // With a quantity of 1 the unit price, the gross and the net amount are all the
                // price. VAT is taken on it before any header discount: 200 at 10 % gives 20 of
                // VAT and a line total of 220.
                invoicing::InvoiceLine l;
                l.MIKTAR = 1;
                l.TUTAR = l.BIRIMFIYATI = l.BURUTTUTAR = l.NETTUTAR = price;
                l.KDVORANI = vat;
                l.KDVTUTARI = price * vat / 100;
                l.TOPLAMTUTAR = price + l.KDVTUTARI;
                l.PARABIRIMI = currency;
                invoiceLines << l;
                orders::DeliveryNoteLine n;
                n.MIKTAR = 1;
                n.TUTAR = n.BIRIMFIYATI = n.BURUTTUTAR = n.NETTUTAR = price;
                n.KDVORANI = vat;
                // VAT and total are taken over from the invoice line, so both kinds of document
                // start from identical figures.
                n.KDVTUTARI = l.KDVTUTARI;
                n.TOPLAMTUTAR = l.TOPLAMTUTAR;
                n.PARABIRIMI = currency;
                noteLines << n;
            }
            invoicing::InvoiceHeader h;
            h.DOVIZPARABIRIMI = currency;
            h.USDKURU = d.rate;
            h.EUROKURU = 45.0;
            h.ISKONTO1 = d.discount;
            h.TEVKIFATORANI = d.withholding;
            // Currency, rates, discount and withholding have to be in the header before this call,
            // because the insert below stores the totals found in the header after it. Setting one
            // of them later would store a header that does not agree with its own totals.
            invoicing::toplama1(h, invoiceLines);
            // The key is kept because the lines point back to it through FATURAKAYITNO. An empty
            // state is stored as "ESKİ FATURA", and a header without one VAT rate of its own
            // stores 0 as KDVORANI.
            const qint64 invoice =
                insert(QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"),
                       {{QStringLiteral("FATURANO"), QStringLiteral("F-%1").arg(number)},
                        {QStringLiteral("FATURATARIHI"), today},
                        {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                        {QStringLiteral("FATURADURUMU"), state.isEmpty() ? QStringLiteral("ESKİ FATURA") : state},
                        {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                        {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                        {QStringLiteral("DOVIZPARABIRIMI"), currency},
                        {QStringLiteral("USDKURU"), h.USDKURU},
                        {QStringLiteral("EUROKURU"), h.EUROKURU},
                        {QStringLiteral("NETTUTAR"), h.NETTUTAR},
                        {QStringLiteral("ISKONTO1"), h.ISKONTO1},
                        {QStringLiteral("ISKONTO2"), h.ISKONTO2},
                        {QStringLiteral("MALZEMETUTARI"), h.MALZEMETUTARI},
                        {QStringLiteral("KDVORANI"), h.KDVORANI.value_or(0)},
                        {QStringLiteral("KDVTUTARI"), h.KDVTUTARI},
                        {QStringLiteral("TEVKIFATORANI"), h.TEVKIFATORANI},
                        {QStringLiteral("TEVKIFATTUTARI"), h.TEVKIFATTUTARI},
                        {QStringLiteral("GENELTOPLAM"), h.GENELTOPLAM},
                        {QStringLiteral("TLTUTARI"), h.TLTUTARI}});
            // Each line carries the key of its header, which is how the line reports' expected
            // sums reach the invoice's currency and state by a join. The stock code comes from the
            // VAT rate: S1, S10 and S20.
            for (const invoicing::InvoiceLine& l : invoiceLines)
                insert(QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
                       {{QStringLiteral("FATURAKAYITNO"), invoice},
                        {QStringLiteral("FATURANO"), QStringLiteral("F-%1").arg(number)},
                        {QStringLiteral("FATURATARIHI"), today},
                        {QStringLiteral("STOKKODU"), QStringLiteral("S%1").arg(l.KDVORANI)},
                        {QStringLiteral("STOKADI"), QStringLiteral("Mal %1").arg(l.KDVORANI)},
                        {QStringLiteral("MIKTAR"), l.MIKTAR},
                        {QStringLiteral("TUTAR"), l.TUTAR},
                        {QStringLiteral("BIRIMFIYATI"), l.BIRIMFIYATI},
                        {QStringLiteral("BURUTTUTAR"), l.BURUTTUTAR},
                        {QStringLiteral("NETTUTAR"), l.NETTUTAR},
                        {QStringLiteral("KDVORANI"), l.KDVORANI},
                        {QStringLiteral("KDVTUTARI"), l.KDVTUTARI},
                        {QStringLiteral("TOPLAMTUTAR"), l.TOPLAMTUTAR},
                        {QStringLiteral("PARABIRIMI"), l.PARABIRIMI}});

            // The delivery note and the order of the same lines.
            for (const bool order : {false, true}) {
                // Only the discount is set here; this header gets no currency, rate or withholding
                // before it is totalled. The row below still stores the document's currency and
                // rate, while the expected sums count the amounts as TL.
                orders::DeliveryNoteHeader n;
                n.ISKONTO1 = d.discount;
                orders::toplama1(n, noteLines,
                                 order ? orders::DocumentKind::Order : orders::DocumentKind::DeliveryNote);
                const QString table = order ? QStringLiteral("SIPARIS") : QStringLiteral("IRSALIYE");
                const QString stateColumn = order ? QStringLiteral("SIPARISDURUMU") : QStringLiteral("IRSALIYEDURUMU");
                // The number columns cannot be built from the table name: the delivery note's is
                // IRSALIYEO, whereas the order's is SIPARISNO.
                const QString numberColumn = order ? QStringLiteral("SIPARISNO") : QStringLiteral("IRSALIYEO");
                const QString dateColumn = order ? QStringLiteral("SIPARISTARIHI") : QStringLiteral("IRSALIYETARIHI");
                // The generator's name is AUTOINC followed by the table, here AUTOINCSIPARIS or
                // AUTOINCIRSALIYE. The line table and its generator below follow the same pattern
                // with HAREKETI added, as in SIPARISHAREKETI and AUTOINCSIPARISHAREKETI.
                const qint64 key = insert(table, QStringLiteral("AUTOINC") + table,
                                          {{numberColumn, QStringLiteral("B-%1").arg(number)},
                                           {dateColumn, today},
                                           {stateColumn, state.isEmpty() ? QStringLiteral("ESKİ") : state},
                                           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                           {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                                           {QStringLiteral("DOVIZPARABIRIMI"), currency},
                                           {QStringLiteral("USDKURU"), d.rate},
                                           {QStringLiteral("EUROKURU"), 45.0},
                                           {QStringLiteral("ISKONTO1"), n.ISKONTO1},
                                           {QStringLiteral("ISKONTO2"), n.ISKONTO2},
                                           {QStringLiteral("MALZEMETUTARI"), n.MALZEMETUTARI},
                                           {QStringLiteral("KDVTUTARI"), n.KDVTUTARI},
                                           {QStringLiteral("GENELTOPLAM"), n.GENELTOPLAM}});
                // The link column is the table name with KAYITNO added, which the documentLines
                // statement of the print test relies on for its join.
                for (const orders::DeliveryNoteLine& l : noteLines)
                    insert(table + QStringLiteral("HAREKETI"),
                           QStringLiteral("AUTOINC") + table + QStringLiteral("HAREKETI"),
                           {{order ? QStringLiteral("SIPARISKAYITNO") : QStringLiteral("IRSALIYEKAYITNO"), key},
                            {dateColumn, today},
                            {QStringLiteral("STOKKODU"), QStringLiteral("S%1").arg(l.KDVORANI)},
                            {QStringLiteral("MIKTAR"), l.MIKTAR},
                            {QStringLiteral("TUTAR"), l.TUTAR},
                            {QStringLiteral("BIRIMFIYATI"), l.BIRIMFIYATI},
                            {QStringLiteral("BURUTTUTAR"), l.BURUTTUTAR},
                            {QStringLiteral("NETTUTAR"), l.NETTUTAR},
                            {QStringLiteral("KDVORANI"), l.KDVORANI},
                            {QStringLiteral("KDVTUTARI"), l.KDVTUTARI},
                            {QStringLiteral("TOPLAMTUTAR"), l.TOPLAMTUTAR},
                            {QStringLiteral("PARABIRIMI"), l.PARABIRIMI}});
            }
        }
        // Money rows know no cancelled state: a TL and a USD receipt and a TL payment.
        const QList<std::tuple<const char*, double, double, bool>> money{
            {"TL", 1.0, 100.0, true}, {"USD", 42.5, 52.5, true}, {"TL", 1.0, 30.0, false}};
        // Each entry becomes one cash, one bank and one cheque row with the same amount. A receipt
        // and a payment differ in the columns filled, not in the sign of TUTAR, so TUTAR adds up
        // to 100 + 30 = 130 TL and 52,50 USD.
        for (const auto& [currency, rate, amount, in] : money) {
            const QVariantHash common{{QStringLiteral("ISLEMTARIHI"), today},
                                      {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                                      {QStringLiteral("USDKURU"), rate},
                                      {QStringLiteral("EUROKURU"), 45.0},
                                      {QStringLiteral("TUTAR"), amount}};
            QVariantHash cash = common;
            cash.insert(QStringLiteral("ISLEMTURU"), in ? QStringLiteral("Gelir") : QStringLiteral("Gider"));
            // Only the column of the row's own direction is written. The payment is in TL alone,
            // so GIDER has 30 TL and no USD amount, which makes its printed total a bare "30,00"
            // with no currency name.
            cash.insert(in ? QStringLiteral("GELIR") : QStringLiteral("GIDER"), amount);
            insert(QStringLiteral("KASA"), QStringLiteral("AUTOINCKASA"), cash);
            QVariantHash bank = common;
            bank.insert(QStringLiteral("ISLEMTURU"), in ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"));
            bank.insert(in ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS"), amount);
            insert(QStringLiteral("BANKA"), QStringLiteral("AUTOINCBANKA"), bank);
            // Cheques have no direction here: all three are customer cheques, the payment's amount
            // included, so VADELITUTAR sums to 130 TL and 52,50 USD.
            QVariantHash cheque = common;
            cheque.insert(QStringLiteral("VADELITUTAR"), amount);
            cheque.insert(QStringLiteral("CEKTURU"), QStringLiteral("MÜŞTERİ"));
            insert(QStringLiteral("CEKLER"), QStringLiteral("AUTOINCCEKLER"), cheque);
        }
    }

    /// Runs `step` on the report window the opener shows for `item`, then closes it.
    void onReport(const QString& item, const std::function<void(shell::ReportWindow&)>& step)
    {
        bool ran = false;
        QTimer::singleShot(0, qApp, [&] {
            // Waits until the modal window on top is a report window, as the timer may fire before
            // it is shown.
            QTRY_VERIFY(qobject_cast<shell::ReportWindow*>(QApplication::activeModalWidget()));
            auto* w = qobject_cast<shell::ReportWindow*>(QApplication::activeModalWidget());
            step(*w);
            ran = true;
            w->close();
        });
        // Control stays in this call until the queued step has closed the window, so `ran` and
        // whatever the step captured are settled on the next line.
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        // Catches an open() that returned without the step having run, which would otherwise leave
        // the test with nothing checked.
        QVERIFY2(ran, qPrintable(item));
    }

    /// Every stored row the statement gives as (currency, state, amounts…),
    /// summed per currency without the cancelled ones, in kuruş by column.
    std::vector<std::map<QString, qint64>> storedSums(const QString& rows, qsizetype columns)
    {
        std::vector<std::map<QString, qint64>> sums(static_cast<size_t>(columns));
        Query q(db, tr);
        q.prepare(rows);
        q.execute();
        while (q.next()) {
            // Trimmed so that padding from the database does not hide a cancelled state. Money
            // rows have a constant in this place and are not skipped.
            if (q.value(1).toString().trimmed() == QStringLiteral("İPTAL")) continue;
            const QString currency = q.value(0).toString().trimmed();
            // An empty cell adds nothing, as the lists sum: no "0,00 USD" for a currency without such amounts.
            for (qsizetype c = 0; c < columns; ++c)
                if (const QVariant v = q.value(static_cast<int>(c) + 2); !v.isNull())
                    sums[static_cast<size_t>(c)][currency.isEmpty() ? QStringLiteral("TL") : currency] +=
                        toKurus(v.toDouble());
        }
        q.close();
        return sums;
    }
};

/// A total as the prints write it: the amount alone when it is all TL, else each currency's with its name.
QStringList printedTotal(const std::map<QString, qint64>& sums)
{
    const auto amount = [](qint64 kurus) {
        return displayformat::formatNumber(fromKurus(kurus), QStringLiteral("#,##0.00"));
    };
    // TL stands without its name only when it is alone. A single other currency keeps its name,
    // and 100 TL with 52,50 USD gives "100,00 TL" and "52,50 USD".
    if (sums.size() == 1 && sums.begin()->first == QLatin1String("TL")) return {amount(sums.begin()->second)};
    QStringList out;
    for (const auto& [currency, kurus] : sums) out << amount(kurus) + QLatin1Char(' ') + currency;
    return out;
}

}  // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. Each run builds its own Program, so no stored document, right or message carries over from
// one row to the next.
class TestListSums : public QObject {
    Q_OBJECT
private slots:
    void listPrints_sumPerCurrencyWithoutCancelledDocuments_data();
    void listPrints_sumPerCurrencyWithoutCancelledDocuments();
    void listPrints_markCancelledDocuments_data();
    void listPrints_markCancelledDocuments();
    void gridFooters_sumPerCurrencyWithoutCancelledDocuments_data();
    void gridFooters_sumPerCurrencyWithoutCancelledDocuments();
    void groupReports_sayTheirTotalsAreInTl();
    void accountGroupReport_balanceIsDebitLessCredit_data();
    void accountGroupReport_balanceIsDebitLessCredit();
    void balanceReport_takesTheStartDateTheBoxShows();
};

void TestListSums::listPrints_sumPerCurrencyWithoutCancelledDocuments_data()
{
    QTest::addColumn<QString>("item");    ///< the main menu's report
    QTest::addColumn<QString>("module");  ///< its rights key
    QTest::addColumn<QString>("layout");  ///< the layout printed over its list
    /// The listed rows as (currency, state, the amounts the layout sums in its order).
    QTest::addColumn<QString>("rows");

    // The amounts must stay in the order in which the layout sums them, and the first two places
    // must stay currency and state, because storedSums goes by position.
    const QString invoices =
        QStringLiteral("select DOVIZPARABIRIMI, FATURADURUMU, MALZEMETUTARI, KDVTUTARI, GENELTOPLAM from FATURA");
    // The placeholder already stands behind "h.", so a row that asks for several amounts has to
    // prefix the later ones itself, as "Fatura Hareket Raporu 2" does. Currency and state come
    // from the invoice, not from the line.
    const QString invoiceLines = QStringLiteral(
        "select f.DOVIZPARABIRIMI, f.FATURADURUMU, h.%1 from FATURAHAREKETI h join FATURA f on f.KAYITNO = "
        "h.FATURAKAYITNO");
    // A delivery note's and an order's amounts, its lines' too, are TL whatever its (the account's) currency.
    const QString notes =
        QStringLiteral("select 'TL', IRSALIYEDURUMU, MALZEMETUTARI, KDVTUTARI, GENELTOPLAM from IRSALIYE");
    const QString orders =
        QStringLiteral("select 'TL', SIPARISDURUMU, MALZEMETUTARI, KDVTUTARI, GENELTOPLAM from SIPARIS");
    // The one argument fills all the places marked %1: with SIPARIS it reads SIPARISDURUMU from
    // SIPARISHAREKETI joined to SIPARIS over SIPARISKAYITNO.
    const QString documentLines =
        QStringLiteral("select 'TL', b.%1DURUMU, h.TOPLAMTUTAR from %1HAREKETI h join %1 b on b.KAYITNO = h.%1KAYITNO");
    // Two rows may share one menu item and differ only in the layout: the item decides which
    // window opens, the layout what is printed from it.
    QTest::newRow("Kdv Raporu") << "Raporlar/Fatura/Fatura"
                                << "fatura rapor"
                                << "faturarapor1.frf" << invoices;
    QTest::newRow("Fatura Listesi") << "Raporlar/Fatura/Fatura"
                                    << "fatura rapor"
                                    << "faturarapor2.frf" << invoices;
    QTest::newRow("Fatura Hareket Raporu 1") << "Raporlar/Fatura/Fatura Hareket"
                                             << "fatura hareket raporu"
                                             << "faturahareketraporu1.frf" << invoiceLines.arg("TOPLAMTUTAR");
    QTest::newRow("Fatura Hareket Raporu 2")
        << "Raporlar/Fatura/Fatura Hareket"
        << "fatura hareket raporu"
        << "faturahareketraporu2.frf" << invoiceLines.arg("NETTUTAR, h.KDVTUTARI, h.TOPLAMTUTAR");
    QTest::newRow("İrsaliye Listesi 1") << "Raporlar/İrsaliye/İrsaliye"
                                        << "irsaliye rapor"
                                        << "irsaliyerapor1.frf" << notes;
    QTest::newRow("İrsaliye Hareket Raporu 1") << "Raporlar/İrsaliye/İrsaliye Hareket"
                                               << "irsaliye hareket raporu"
                                               << "irsaliyehareketraporu1.frf" << documentLines.arg("IRSALIYE");
    QTest::newRow("Sipariş Listesi 1") << "Raporlar/Sipariş/Sipariş"
                                       << "siparis rapor"
                                       << "siparisrapor1.frf" << orders;
    QTest::newRow("Sipariş Hareket Raporu 1") << "Raporlar/Sipariş/Sipariş Hareket"
                                              << "siparis hareket raporu"
                                              << "siparishareketraporu1.frf" << documentLines.arg("SIPARIS");
    // Money tables have no state, so a constant fills the second place and the amounts still begin
    // at the third.
    QTest::newRow("Kasa Listesi") << "Raporlar/Kasa"
                                  << "kasa raporu"
                                  << "kasarapor1.frf"
                                  << "select PARABIRIMI, '', GELIR, GIDER from KASA";
    QTest::newRow("Banka Raporu") << "Raporlar/Banka"
                                  << "banka raporu"
                                  << "bankarapor1.frf"
                                  << "select PARABIRIMI, '', GIRIS, CIKIS from BANKA";
    QTest::newRow("Çek Listesi") << "Raporlar/Cek"
                                 << "cek rapor"
                                 << "cekrapor1.frf"
                                 << "select PARABIRIMI, '', VADELITUTAR from CEKLER";
}

void TestListSums::listPrints_sumPerCurrencyWithoutCancelledDocuments()
{
    // "Fatura Listesi" printed 405,90 TL + 137,23 USD + a cancelled 240 as one
    // total, "İrsaliye Listesi 1" counted a cancelled note's 960,00 and the
    // cash report added 52,5 USD as 52,5 TL.
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QString, layout);
    QFETCH(QString, rows);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    p.storeDocuments();
    // The number of amounts is read off the statement: the commas before " from " less one, as one
    // comma stands between currency and state. "select PARABIRIMI, '', GELIR, GIDER" has three
    // commas and so two amounts. A function call with a comma in the select list would throw this
    // count off.
    const qsizetype columns = rows.section(QStringLiteral(" from "), 0, 0).count(QLatin1Char(',')) - 1;
    const std::vector<std::map<QString, qint64>> sums = p.storedSums(rows, columns);
    QString text;
    p.onReport(item, [&](shell::ReportWindow& w) {
        // Takes the place of the preview on screen and has to be set before yazdir(). The prepared
        // report is written to a PDF and read back while the window is still open, and the text
        // outlives the window.
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const QString path = QDir(p.folder.path()).filePath(QStringLiteral("liste.pdf"));
            ReportExporter::pdf(*print.report.prepare(), path);
            text = pdfText(path);
        };
        // The messages are recorded, not shown, so a print that is refused fails here with the
        // program's own words.
        QVERIFY2(w.yazdir(layout), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    });
    // Still empty when the preview was never reached.
    QVERIFY2(!text.isEmpty(), qPrintable(layout));
    for (size_t c = 0; c < sums.size(); ++c) {
        // An empty map would give no totals to look for, and the loop below would pass without
        // having checked anything.
        QVERIFY(!sums[c].empty());
        for (const QString& total : printedTotal(sums[c]))
            QVERIFY2(text.contains(total),
                     qPrintable(QStringLiteral("%1: \"%2\" not printed in\n%3").arg(layout, total, text)));
    }
}

void TestListSums::listPrints_markCancelledDocuments_data()
{
    // The same lists and layouts serve both tests; here the statements are used for their state
    // column, not for their amounts.
    listPrints_sumPerCurrencyWithoutCancelledDocuments_data();
}

void TestListSums::listPrints_markCancelledDocuments()
{
    // "İrsaliye Listesi 1" printed the cancelled note like the others while
    // its total left it out: the rows did not add up to the total.
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QString, layout);
    QFETCH(QString, rows);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    p.storeDocuments();
    // Counts listed rows, not documents. The cancelled document has a single line, so the document
    // lists and the line lists both expect 1, and cash, bank and cheques expect 0.
    int cancelled = 0;
    Query q(p.db, p.tr);
    q.prepare(rows);
    q.execute();
    while (q.next()) cancelled += q.value(1).toString().trimmed() == QStringLiteral("İPTAL") ? 1 : 0;
    q.close();
    QString text;
    p.onReport(item, [&](shell::ReportWindow& w) {
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const QString path = QDir(p.folder.path()).filePath(QStringLiteral("iptal.pdf"));
            ReportExporter::pdf(*print.report.prepare(), path);
            text = pdfText(path);
        };
        QVERIFY2(w.yazdir(layout), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    });
    QVERIFY2(!text.isEmpty(), qPrintable(layout));
    // Each row of a cancelled document says so, and no other row does.
    QCOMPARE(text.count(QStringLiteral("İPTAL")), cancelled);
}

void TestListSums::gridFooters_sumPerCurrencyWithoutCancelledDocuments_data()
{
    // Fields and the amounts of the statement are matched by position, so both lists must keep the
    // same order and length.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("fields");  ///< the footer's amounts, in the order the rows give them
    QTest::addColumn<QString>("rows");
    QTest::newRow("invoices") << "Raporlar/Fatura/Fatura"
                              << "fatura rapor" << QStringList{"MALZEMETUTARI", "KDVTUTARI", "GENELTOPLAM"}
                              << "select DOVIZPARABIRIMI, FATURADURUMU, MALZEMETUTARI, KDVTUTARI, GENELTOPLAM from "
                                 "FATURA";
    QTest::newRow("order lines") << "Raporlar/Sipariş/Sipariş Hareket"
                                 << "siparis hareket raporu" << QStringList{"TOPLAMTUTAR"}
                                 << "select 'TL', b.SIPARISDURUMU, h.TOPLAMTUTAR from SIPARISHAREKETI h "
                                    "join SIPARIS b on b.KAYITNO = h.SIPARISKAYITNO";
    QTest::newRow("cash") << "Raporlar/Kasa"
                          << "kasa raporu" << QStringList{"GELIR", "GIDER", "TUTAR"}
                          << "select PARABIRIMI, '', GELIR, GIDER, TUTAR from KASA";
}

void TestListSums::gridFooters_sumPerCurrencyWithoutCancelledDocuments()
{
    // "Raporlar › Fatura › Fatura", F7: the grid's "GENEL TOPLAM" read 2.973,63.
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QStringList, fields);
    QFETCH(QString, rows);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    p.storeDocuments();
    const std::vector<std::map<QString, qint64>> sums = p.storedSums(rows, fields.size());
    p.onReport(item, [&](shell::ReportWindow& w) {
        QVERIFY(w.listele());
        // Compared whole, unlike the prints: the cash footer must read exactly "100,00 TL; 52,50
        // USD" for GELIR, "30,00" for GIDER and "130,00 TL; 52,50 USD" for TUTAR. A currency too
        // many or another order fails.
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(w.grid().footerText(fields[i]),
                     printedTotal(sums[static_cast<size_t>(i)]).join(QStringLiteral("; ")));
    });
}

void TestListSums::groupReports_sayTheirTotalsAreInTl()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("fatura rapor"), shell::Rights::full());
    p.storeDocuments();
    QString text;
    p.onReport(QStringLiteral("Raporlar/Fatura/Fatura"), [&](shell::ReportWindow& w) {
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const QString path = QDir(p.folder.path()).filePath(QStringLiteral("grup.pdf"));
            ReportExporter::pdf(*print.report.prepare(), path);
            text = pdfText(path);
        };
        // The group column must be chosen before the report is started, as the handler has no
        // argument to pass it in.
        w.cmb_index1->setCurrentText(QStringLiteral("Faturano"));
        QVERIFY(w.IndexeGoreGrupRaporu1Click());
    });
    // simplified() turns line breaks and runs of spaces into single spaces, so the sentence is
    // found even where the print wraps it.
    QVERIFY2(text.simplified().contains(QStringLiteral("Tutarlar TL karşılığıdır (her belge kendi kuruyla); iptal "
                                                       "edilen belgeler toplamlara katılmaz.")),
             qPrintable(text));
}

void TestListSums::accountGroupReport_balanceIsDebitLessCredit_data()
{
    // All the movements stored by the test share one day and one account, so either group column
    // gives a single group and the same expected figures. The stored balances belong to the four
    // movements by position.
    QTest::addColumn<QString>("column");                ///< the group column chosen
    QTest::addColumn<QList<double>>("storedBalances");  ///< each row's stored running balance, NaN: none
    QTest::newRow("by day, balances never updated")
        << "Islemtarihi" << QList<double>{qQNaN(), qQNaN(), qQNaN(), qQNaN()};
    // Running balances of 1.000 and 1.750 TL summed to 2.750 for a group whose balance is 750.
    QTest::newRow("by day, running balances stored") << "Islemtarihi" << QList<double>{1000.0, 1750.0, 200.37, -300.59};
    QTest::newRow("by account") << "Carikod" << QList<double>{1000.0, 1750.0, 200.37, -300.59};
}

void TestListSums::accountGroupReport_balanceIsDebitLessCredit()
{
    // "İndexe Göre Grup Raporu" of the movement reports printed each group's
    // balance as the sum of the rows' stored running balances: empty rows
    // and "0,00 TL / 0,00 EURO / 0,00 USD" under 1.000,00 TL of debit and
    // 300,59 EURO of credit until "Bakiye Güncelle" had run, and a sum of
    // running balances once it had.
    QFETCH(QString, column);
    QFETCH(QList<double>, storedBalances);
    Program p;
    test::grantRights(p.db, QStringLiteral("cari hareket rapor"), shell::Rights::full());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // 1.000 TL debit, 250 TL credit, 200,37 USD debit, 300,59 EURO credit.
    const QList<std::tuple<const char*, double, double>> rows{
        {"TL", 1000.0, 0.0}, {"TL", 0.0, 250.0}, {"USD", 200.37, 0.0}, {"EURO", 0.0, 300.59}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The index also picks the movement's stored balance and numbers its document, D1 to D4.
        const auto& [currency, borc, alacak] = rows[i];
        QVariantHash row{{QStringLiteral("ISLEMTARIHI"), today},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                         {QStringLiteral("EVRAKNO"), QStringLiteral("D%1").arg(i + 1)},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak}};
        // With NaN the column is left out of the insert altogether, which stands for a balance
        // that was never updated; a stored 0 would be a different case.
        if (!qIsNaN(storedBalances[i])) row.insert(QStringLiteral("BAKIYE"), storedBalances[i]);
        p.insert(QStringLiteral("CARI_HAREKET"), QStringLiteral("AUTOINCCARIHAREKET"), row);
    }
    QString text;
    p.onReport(QStringLiteral("Raporlar/Cari/Cari Hareket"), [&](shell::ReportWindow& w) {
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const QString path = QDir(p.folder.path()).filePath(QStringLiteral("carigrup.pdf"));
            ReportExporter::pdf(*print.report.prepare(), path);
            text = pdfText(path);
        };
        w.cmb_index1->setCurrentText(column);
        QVERIFY(w.IndexeGoreGrupRaporu1Click());
    });
    QVERIFY(!text.isEmpty());
    // Each currency's group row: debit, credit and their difference.
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Finds a currency's group row and returns the cells after the currency: number of movements,
    // debit, credit and balance. Cells are split at two or more spaces, so "750,00 TL" in a total
    // stays one cell and is not taken for the currency cell. The first match counts, and when
    // there is none the empty list fails the comparison.
    const auto rowOf = [&](const QString& currency) {
        for (const QString& line : lines) {
            const QStringList cells = line.trimmed().split(gap);
            if (cells.contains(currency) && cells.size() >= 5) return cells.mid(cells.indexOf(currency) + 1);
        }
        return QStringList();
    };
    // Two TL movements, 1.000 debit and 250 credit, leave 750 whatever balances were stored with
    // them; a sum of the stored ones would be 2.750.
    QCOMPARE(rowOf(QStringLiteral("TL")), (QStringList{QStringLiteral("2"), QStringLiteral("1.000,00"),
                                                       QStringLiteral("250,00"), QStringLiteral("750,00")}));
    QCOMPARE(rowOf(QStringLiteral("USD")), (QStringList{QStringLiteral("1"), QStringLiteral("200,37"),
                                                        QStringLiteral("0,00"), QStringLiteral("200,37")}));
    QCOMPARE(rowOf(QStringLiteral("EURO")), (QStringList{QStringLiteral("1"), QStringLiteral("0,00"),
                                                         QStringLiteral("300,59"), QStringLiteral("-300,59")}));
    // The total's balance per currency, as the rows give it.
    for (const char* total : {"750,00 TL", "200,37 USD", "-300,59 EURO"})
        QVERIFY2(text.count(QString::fromLatin1(total)) >= 1, qPrintable(QString::fromLatin1(total) + "\n" + text));
}

void TestListSums::balanceReport_takesTheStartDateTheBoxShows()
{
    // "Bakiyeli Borc Alacak Raporu" after a listing without dates: the user
    // typed the start date and printed, and the window answered "Bu Raporu
    // Almak İçin İşlem Tarihinin İlkine Başlangıc Tarihini Girmeniz
    // Gerekmekte" about the date it showed (it read the last listing's).
    Program p;
    test::grantRights(p.db, QStringLiteral("cari hareket rapor"), shell::Rights::full());
    const QDate today = QDate::currentDate();
    // Each currency has one movement ten days before the start date and one on it: the first must
    // reach the print only as a balance brought forward, the second as a row.
    const QList<std::tuple<const char*, int, const char*, double, double>> rows{{"ONCE-1", -10, "TL", 400.0, 0.0},
                                                                                {"ONCE-2", -10, "USD", 0.0, 50.37},
                                                                                {"SONRA-1", 0, "TL", 1000.0, 0.0},
                                                                                {"SONRA-2", 0, "USD", 200.37, 0.0}};
    for (const auto& [number, days, currency, borc, alacak] : rows)
        p.insert(QStringLiteral("CARI_HAREKET"), QStringLiteral("AUTOINCCARIHAREKET"),
                 {{QStringLiteral("ISLEMTARIHI"), QDateTime(today.addDays(days), QTime(0, 0))},
                  {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                  {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                  {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                  {QStringLiteral("EVRAKNO"), QString::fromLatin1(number)},
                  {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                  {QStringLiteral("BORC"), borc},
                  {QStringLiteral("ALACAK"), alacak}});
    QString text;
    bool printed = false;
    p.onReport(QStringLiteral("Raporlar/Cari/Cari Hareket"), [&](shell::ReportWindow& w) {
        w.outputs().preview = [&](shell::LayoutPrint& print) {
            const QString path = QDir(p.folder.path()).filePath(QStringLiteral("bakiyeli.pdf"));
            ReportExporter::pdf(*print.report.prepare(), path);
            text = pdfText(path);
        };
        // The order is the point of the test: listing first with empty date boxes and typing the
        // date afterwards leaves the box and the last listing in disagreement. With the date typed
        // first, both would agree and the test could not tell which one the report reads.
        QVERIFY(w.listele());
        w.edits.value(QStringLiteral("edt_islemtarihi1"))->setText(displayformat::formatDate(today));
        QAction* item = nullptr;
        // Looks the menu entry up by its text to prove that it is there; the handler is then
        // called directly, because its return value is needed.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Bakiyeli Borc Alacak Raporu")) item = a;
        QVERIFY(item);
        auto* movements = qobject_cast<accounts::Tfrm_carihareketrapor*>(&w);
        QVERIFY(movements);
        // This report goes through the window's own preview, so it is given the same capture that
        // was set on the outputs.
        movements->preview = w.outputs().preview;
        printed = movements->BakiyeliBorcAlacakRaporu1Click();
    });
    // Checked outside the step: `printed` is still false when the step ended early at one of its
    // own checks.
    QVERIFY2(printed, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    QVERIFY2(p.messages.shown.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    // The period's rows, the earlier ones only as the balance brought forward.
    QVERIFY2(text.contains(QStringLiteral("SONRA-1")) && text.contains(QStringLiteral("SONRA-2")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("ONCE-")), qPrintable(text));
    // Brought forward from the earlier movements: 400 TL of debit and 50,37 USD of credit.
    QVERIFY2(text.contains(QStringLiteral("400,00 TL")) && text.contains(QStringLiteral("50,37 USD")),
             qPrintable(text));
    // The grand totals with what was brought forward, each currency whole on
    // its own line: "1.400,00 TL; 200,37 USD" was cut to "…; 200,37 USD".
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Debit is 400 + 1.000 = 1.400 TL and 200,37 USD, credit 0 TL and 50,37 USD, and the USD
    // balance 200,37 - 50,37 = 150.
    for (const char* total : {"1.400,00 TL", "200,37 USD", "0,00 TL", "50,37 USD", "150,00 USD"}) {
        const QString figure = QString::fromLatin1(total);
        // A figure counts only at the start of a line or after a space. A plain search would find
        // "0,00 TL" inside "1.400,00 TL" and pass without the credit total having been printed.
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString& line) {
                                 return line.contains(QLatin1Char(' ') + figure) || line.startsWith(figure);
                             }),
                 qPrintable(figure + QStringLiteral(" not printed whole in\n") + text));
    }
    // No figure may be followed by another currency on the same line in the joined form, which is
    // how the totals came to be cut.
    QVERIFY2(!text.contains(QStringLiteral("TL; ")), qPrintable(text));
}

}  // namespace tst_listsums

NORELSA_TEST_MAIN(tst_listsums, TestListSums)

#include "tst_listsums.moc"
