// Money of several currencies through every report the program registers.
// A small set of documents in TL, USD and EURO, each currency with cents of
// its own (TL ,00 and in the thousands, USD ,37 and EURO ,59 below a
// thousand, rates of 100 and 200 so that a TL value keeps ,00), one of them
// cancelled and one foreign ledger row without a rate. Every report window
// the opener builds is listed and printed: a figure of a thousand or more
// whose cents are not ,00 adds a foreign amount into TL ones, whatever the
// report is. The definitions themselves keep the money rules, and the
// layouts they print carry a currency column or say their figures are TL.

#include "amountinwords.h"
#include "cashbankwords.h"
#include "invoiceprints.h"
#include "invoicevoucher.h"
#include "listmoney.h"
#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "moneycolumns.h"
#include "moneyprints.h"
#include "moneyvoucher.h"
#include "opendocuments.h"
#include "orderprint.h"
#include "paperprints.h"
#include "papervoucher.h"
#include "portfoliowords.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "quickreports.h"
#include "quickreportwindows.h"
#include "reportmoneyrules.h"
#include "reportpreviewwindow.h"
#include "reportquery.h"
#include "reportwindow.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_cekler.h"
#include "tfrm_fatura.h"
#include "tfrm_senetler.h"
#include "tfrm_stokhareketrapor.h"
#include "tfrm_vadehesapla.h"
#include "transaction.h"

#include "datagrid.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "documentsums.h"
#include "usercommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_moneysweep {

using namespace nor;

namespace {

// The company code add() writes into SIRKETKODU of its rows, and the one the voucher contexts and
// the order and note prints are given. It is a reference to the shared constant, so no second copy
// has to be kept in step with it.
const QString& kCompany = test::kTestCompany;
using C = test::Columns;

/// Closes any modal dialog a window asks before it is built (a question,
/// a picker): the sweep looks at the reports, not at what they ask.
struct ModalCloser {
    // The timer fires inside the event loop a modal dialog runs while it waits for an answer,
    // which is why a blocked open() can go on without a user. Each tick rejects one dialog, the
    // active one. If rejecting it uncovers another, the next tick 20 ms later takes that one.
    QTimer timer;
    ModalCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            // The cast leaves a modal widget that is not a QDialog alone, and a null active modal
            // widget, the usual case, casts to null as well. reject() answers as a cancel, so the
            // code that asked goes on as if the user had declined.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        });
        timer.start();
    }
};

/// The opener as the program builds it over a fresh database, every module
/// granted, the shipped layouts in the program folder.
struct Program {
    // The members are built in the order they stand in and destroyed in reverse, and that order
    // carries weight: db refers into t, session needs db and the folder's path, opener needs
    // session and messages. Moving one above what it uses would hand over an object that is not
    // built yet.
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    // The messages the opener would show the user are collected here in order. forEachReport()
    // reads them by position to tell which window a refusal belongs to, and
    // printsShowEachCurrencyApart() prints them when no print came out.
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    ModalCloser closer;
    QStringList refused;  ///< windows whose report definition was refused

    // Registration comes before the rights, because the second loop below asks the opener for its
    // registered windows and their rights keys. Granted first, the keys that belong to a window
    // alone would be missed and that window would be opened without its right.
    Program()
    {
        // The layouts are copied into the temporary folder whose path the login was given.
        // layoutOf() and the layout checks read the shipped folder itself, so both sides see the
        // same files while a print works from its own copy.
        const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
        for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
            QFile::copy(shipped.filePath(file), QDir(folder.path()).filePath(file));
        shell::registerProgramWindows(opener, documents);
        // The main menu's quick reports, as the menu registers them.
        shell::registerQuickReports(opener);
        // Keys come from two places: menu commands, some of which may name a key of their own, and
        // registered windows, some of which have no menu command. Empty keys are passed over. A
        // command and its window may name the same key, so duplicates are dropped before full
        // rights are granted once per key.
        QStringList keys;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
        keys.removeDuplicates();
        for (const QString& key : std::as_const(keys)) test::grantRights(db, key, shell::Rights::full());
    }

    /// A row of `table`, its key from `generator` (empty: AUTOINC and the table's name).
    qint64 add(const char* table, C columns, const char* generator = nullptr)
    {
        // `columns` is the function's own copy, so the company code is appended here and callers
        // leave it out. The key column is KAYITNO. Without a given generator the name is AUTOINC
        // plus the table name without underscores: CARI_HAREKET gives AUTOINCCARIHAREKET. Tables
        // that depart from this, such as BILETSATIS, pass their generator, and STOKHAREKETI, keyed
        // by KAYIT_NO, is inserted without this method.
        columns.append({QStringLiteral("SIRKETKODU"), kCompany});
        try {
            return test::insertRow(
                db, QString::fromLatin1(table), QStringLiteral("KAYITNO"),
                generator ? QString::fromLatin1(generator)
                          : QStringLiteral("AUTOINC") + QString::fromLatin1(table).remove(QLatin1Char('_')),
                columns);
        } catch (const std::exception& e) {
            // A fixture makes dozens of inserts, and the database's own text need not say which
            // one failed. The table name is put in front, and the sweep over listings and prints
            // hands that text to QFAIL.
            throw std::runtime_error(std::string(table) + ": " + e.what());
        }
    }

    void addDocuments();
    /// The plans, payrolls, transport and customs jobs, contracts, work
    /// orders, translations, bookings, properties and tickets of every
    /// document: in their own currency where the row keeps one, in TL only
    /// where it keeps none.
    void addSectorDocuments();
    /// The ledger vouchers of a document's cash, bank and cheque rows, written
    /// by the program's own voucher builders.
    void addVouchers(const QString& currency, double amount, qint64 invoice);
    /// A USD document of every kind whose rate was never kept (200,37 USD):
    /// an invoice, an order, a delivery note, a cash and a bank row, a
    /// customer's cheque and note.
    void addUnratedDocuments();

    /// Runs `step` on every report window the opener builds, each opened as
    /// the program opens it (its menu command where it has one).
    void forEachReport(const std::function<void(shell::ReportWindow&)>& step,
                       const std::function<void(const QString&, ReportPreviewWindow&)>& preview = {});

    /// The texts of the print `command` shows in its preview, run on the report window of `item`.
    QString printOf(const QString& item, const std::function<void(shell::ReportWindow&)>& command);
};

// Midnight of the current day, wrapped in a QVariant so that the same value serves as an insert
// column and, through toDateTime(), as the date of the voucher rows in addVouchers().
QVariant today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

/// One money document: its currency, rate, goods amount and VAT and whether it is cancelled.
struct Doc {
    // `amount` is the net figure in the document's own currency, `vat` is added to it for the
    // total, and `rate` is the TL worth of one unit. The USD entry is 100,37 + 18,37 = 118,74 USD,
    // which at 100 is 11.874,00 TL. The VAT carries the same cents as the amount, so a total ends
    // in twice those cents: ,74 for USD and ,18 for EURO.
    const char* currency;
    double rate;
    double amount;
    double vat;
    bool cancelled;
};

// TL in the thousands at ,00; USD at ,37 and EURO at ,59, below a thousand
// however they add up; a cancelled TL document. Any amount of two places at
// a rate of 100 or 200 is a TL value at ,00.
const QList<Doc> kDocs{
    {"TL", 1.0, 1000.00, 180.00, false},
    {"USD", 100.0, 100.37, 18.37, false},
    {"EURO", 200.0, 10.59, 1.59, false},
    {"TL", 1.0, 3000.00, 540.00, true},
};

// Two account cards come first, then for each entry of kDocs an invoice with its line and an order
// and a delivery note with theirs. An entry that is not cancelled goes on to the ledger, cash,
// bank, cheque, note and expense rows and to its vouchers. The sector documents and one unrated
// ledger row close the set. Many expected figures below are written out by hand from these
// amounts, so changing one here means changing them too.
void Program::addDocuments()
{
    // A card keeps its own debit, credit and balance, which the account report sums apart from the
    // ledger rows. These two cards are the whole of its expected "1.000,00 TL; 100,37 USD".
    test::addAccount(db, {QStringLiteral("C1"),
                          QStringLiteral("Müşteri TL"),
                          kCompany,
                          {{QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL")},
                           {QStringLiteral("BORC"), 1000.0},
                           {QStringLiteral("ALACAK"), 0.0},
                           {QStringLiteral("BAKIYE"), 1000.0},
                           {QStringLiteral("DURUM"), QStringLiteral("B")}}});
    // The documents of this fixture are booked on C1, whatever their currency, and none on this
    // card. One account therefore holds TL, USD and EURO rows at once, which is the case where a
    // per-account sum could mix them.
    test::addAccount(db, {QStringLiteral("C2"),
                          QStringLiteral("Müşteri USD"),
                          kCompany,
                          {{QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("USD")},
                           {QStringLiteral("BORC"), 100.37},
                           {QStringLiteral("ALACAK"), 0.0},
                           {QStringLiteral("BAKIYE"), 100.37},
                           {QStringLiteral("DURUM"), QStringLiteral("B")}}});
    // Numbers follow the order of kDocs: D-1 is TL, D-2 USD, D-3 EURO and D-4 the cancelled TL
    // one. theInvoiceWindowsTlValueSaysWhenItHasNoRate() looks invoices up by D-1 and D-2, so
    // reordering kDocs would change what it finds.
    int n = 0;
    for (const Doc& d : kDocs) {
        ++n;
        const QString currency = QString::fromLatin1(d.currency);
        const QString number = QStringLiteral("D-%1").arg(n);
        const double vat = d.vat;
        const double total = d.amount + vat;
        const QString cancelled = QStringLiteral("İPTAL");
        // The invoice's own figures stay in its currency and TLTUTARI alone is converted: 12,18
        // EURO at 200 is 2.436,00. Both rates are written whatever the currency. The key is kept
        // because the line below refers to it and addVouchers() builds the invoice's voucher from
        // it.
        const qint64 invoice =
            add("FATURA", {{QStringLiteral("FATURANO"), number},
                           {QStringLiteral("FATURATARIHI"), today()},
                           {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                           {QStringLiteral("FATURADURUMU"), d.cancelled ? cancelled : QStringLiteral("ESKİ FATURA")},
                           {QStringLiteral("MUHASEBEKODU"), QStringLiteral("120.01")},
                           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                           {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                           {QStringLiteral("DOVIZPARABIRIMI"), currency},
                           {QStringLiteral("USDKURU"), 100.0},
                           {QStringLiteral("EUROKURU"), 200.0},
                           {QStringLiteral("MALZEMETUTARI"), d.amount},
                           {QStringLiteral("NETTUTAR"), d.amount},
                           {QStringLiteral("KDVTUTARI"), vat},
                           {QStringLiteral("GENELTOPLAM"), total},
                           {QStringLiteral("TLTUTARI"), total * d.rate}});
        // The line's amounts are in the invoice's currency, unlike those of the order and note
        // lines further down. Its two account codes, 600.01 for the goods and 391.01 for the VAT,
        // are among those addVouchers() puts into the chart of accounts, and the invoice's voucher
        // has a line for each.
        add("FATURAHAREKETI", {{QStringLiteral("FATURAKAYITNO"), invoice},
                               {QStringLiteral("FATURANO"), number},
                               {QStringLiteral("FATURATARIHI"), today()},
                               {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                               {QStringLiteral("STOKADI"), QStringLiteral("Mal")},
                               {QStringLiteral("MIKTAR"), 1.0},
                               {QStringLiteral("BIRIMFIYATI"), d.amount},
                               {QStringLiteral("TUTAR"), d.amount},
                               {QStringLiteral("NETTUTAR"), d.amount},
                               {QStringLiteral("KDVTUTARI"), vat},
                               {QStringLiteral("TOPLAMTUTAR"), total},
                               {QStringLiteral("KDVORANI"), 18.0},
                               {QStringLiteral("MUHASEBEKODUSTOK"), QStringLiteral("600.01")},
                               {QStringLiteral("MUHASEBEKODUKDV"), QStringLiteral("391.01")},
                               {QStringLiteral("PARABIRIMI"), currency}});
        // An order and a delivery note keep their amounts in TL whatever their
        // (the account's) currency: their lines are priced at TL rates.
        const double tl = d.rate;
        // One body fills both kinds, since the tables differ here in their column names and in the
        // link from line to header. The figures are the invoice's multiplied by the rate: the USD
        // document's grand total is stored as 11.874,00 although DOVIZPARABIRIMI says USD. A
        // report that converted it once more would multiply by the rate twice.
        for (const char* table : {"SIPARIS", "IRSALIYE"}) {
            const bool order = qstrcmp(table, "SIPARIS") == 0;
            const QString state = order ? QStringLiteral("SIPARISDURUMU") : QStringLiteral("IRSALIYEDURUMU");
            const QString date = order ? QStringLiteral("SIPARISTARIHI") : QStringLiteral("IRSALIYETARIHI");
            // The returned key links the line to its header. The cancelled document gets a header
            // and a line as well, its state column telling it from the others, so that a total
            // which forgets the state would take in another 3.540,00 TL.
            const qint64 key = add(table, {{order ? QStringLiteral("SIPARISNO") : QStringLiteral("IRSALIYEO"), number},
                                           {date, today()},
                                           {state, d.cancelled ? cancelled : QStringLiteral("ESKİ")},
                                           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                           {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                                           {QStringLiteral("DOVIZPARABIRIMI"), currency},
                                           {QStringLiteral("USDKURU"), 100.0},
                                           {QStringLiteral("EUROKURU"), 200.0},
                                           {QStringLiteral("MALZEMETUTARI"), d.amount * tl},
                                           {QStringLiteral("KDVTUTARI"), vat * tl},
                                           {QStringLiteral("GENELTOPLAM"), total * tl}});
            const QString lines = QString::fromLatin1(table) + QStringLiteral("HAREKETI");
            // The line is priced in the currency at its rate: its unit price in
            // that currency (TUTAR), its TL price and amounts.
            add(order ? "SIPARISHAREKETI" : "IRSALIYEHAREKETI",
                {{order ? QStringLiteral("SIPARISKAYITNO") : QStringLiteral("IRSALIYEKAYITNO"), key},
                 {date, today()},
                 {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                 {QStringLiteral("MIKTAR"), 1.0},
                 {QStringLiteral("BIRIMFIYATI"), d.amount * tl},
                 {QStringLiteral("TUTAR"), d.amount},
                 {QStringLiteral("DOVIZKURU"), tl},
                 {QStringLiteral("NETTUTAR"), d.amount * tl},
                 {QStringLiteral("KDVTUTARI"), vat * tl},
                 {QStringLiteral("TOPLAMTUTAR"), total * tl},
                 {QStringLiteral("DOVIZLITUTAR"), total},
                 {QStringLiteral("PARABIRIMI"), currency}});
            Q_UNUSED(lines);
        }
        // D-4 stops here with an invoice, an order, a note and their lines, and has no ledger,
        // cash, bank, cheque, note or expense row and no voucher. Later checks count on this: 27
        // voucher lines come from three documents, and the bordro print expects three cheques.
        if (d.cancelled) continue;
        // The money rows and the ledger know no cancelled state.
        add("CARI_HAREKET", {{QStringLiteral("ISLEMTARIHI"), today()},
                             {QStringLiteral("ISLEMTURU"), QStringLiteral("Fatura")},
                             {QStringLiteral("EVRAKNO"), number},
                             {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                             {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                             {QStringLiteral("BORC"), d.amount},
                             {QStringLiteral("ALACAK"), 0.0},
                             {QStringLiteral("PARABIRIMI"), currency}});
        // The columns the four money tables share. TUTAR is in the row's own currency, and both
        // rates are there whichever one applies. `common + C{...}` builds a new list each time, so
        // nothing added for one table reaches the next.
        const C common{{QStringLiteral("ISLEMTARIHI"), today()},
                       {QStringLiteral("PARABIRIMI"), currency},
                       {QStringLiteral("USDKURU"), 100.0},
                       {QStringLiteral("EUROKURU"), 200.0},
                       {QStringLiteral("TUTAR"), d.amount}};
        // GELIR repeats the amount in the row's currency while TLTUTARI holds it at the rate. The
        // three rows come to 1.000,00 + 10.037,00 + 2.118,00 = 13.155,00 TL, the figure the cash
        // report's boxes are later held to.
        add("KASA", common + C{{QStringLiteral("ISLEMTURU"), QStringLiteral("Gelir")},
                               {QStringLiteral("KASAADI"), QStringLiteral("KASA")},
                               {QStringLiteral("GELIR"), d.amount},
                               {QStringLiteral("TLTUTARI"), d.amount * d.rate}});
        add("BANKA", common + C{{QStringLiteral("ISLEMTURU"), QStringLiteral("Giriş")},
                                {QStringLiteral("GIRIS"), d.amount},
                                {QStringLiteral("TLTUTARI"), d.amount * d.rate}});
        // No TL value is stored with a cheque, so its report has to reach 13.155,00 from
        // VADELITUTAR and the rates in `common`. The MÜŞTERİ type marks it as a customer's paper,
        // an incoming one.
        add("CEKLER", common + C{{QStringLiteral("CEKTURU"), QStringLiteral("MÜŞTERİ")},
                                 {QStringLiteral("VADELITUTAR"), d.amount},
                                 {QStringLiteral("TARIHI"), today()}});
        // These rows leave SENETTURU empty, unlike the note in addUnratedDocuments(). The note
        // report's boxes are accordingly expected to show 0,00 for them and to name the unrated
        // note alone. Giving them a type would change those expected texts.
        add("SENETLER", common + C{{QStringLiteral("VADELITUTAR"), d.amount}, {QStringLiteral("TARIHI"), today()}});
        // The voucher builders get the net amount and the invoice's key, so the cash, bank and
        // cheque vouchers are for 100,37 USD while the invoice's own is for its total of 118,74
        // USD.
        addVouchers(currency, d.amount, invoice);
        // The three expense rows carry the same plate. Grouped by ARACPLAKASI they fall into one
        // vehicle with three currencies, so a group sum that ignored PARABIRIMI would print
        // 1.110,96.
        add("MASRAFLAR", {{QStringLiteral("ISLEMTARIHI"), today()},
                          {QStringLiteral("ARACNO"), 1},
                          {QStringLiteral("ARACPLAKASI"), QStringLiteral("34 ABC 12")},
                          {QStringLiteral("MASRAFTURU"), QStringLiteral("YAKIT")},
                          {QStringLiteral("TUTAR"), d.amount},
                          {QStringLiteral("MUSTERIFIYATI"), d.amount},
                          {QStringLiteral("PARABIRIMI"), currency}});
    }
    addSectorDocuments();
    // A foreign ledger row written before rates were kept.
    add("CARI_HAREKET", {{QStringLiteral("ISLEMTARIHI"), today()},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
                         {QStringLiteral("EVRAKNO"), QStringLiteral("ESKİ-1")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                         {QStringLiteral("BORC"), 0.0},
                         {QStringLiteral("ALACAK"), 200.37},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}});
}

// Row structures are filled by hand and given to the program's own builders, which write the
// voucher lines. One call makes nine: two each for cash, bank and cheque, three for the invoice.
// addDocuments() calls this once per document that is not cancelled, with the invoice row already
// in the table.
void Program::addVouchers(const QString& currency, double amount, qint64 invoice)
{
    Transaction& tr = db.defaultTransaction();
    // The chart of accounts is written on the first call of a fresh database. Later calls find
    // rows and skip it, which keeps the codes from being entered twice. The parent code is the
    // first three characters, so 100.01 stands under 100.
    if (test::rowTexts(db, tr, QStringLiteral("select count(*) from HESAPPLANI")).value(0) == QLatin1String("0"))
        for (const char* code : {"100.01", "101.01", "102.01", "103.01", "120.01", "320.01", "391.01", "600.01"})
            test::insertRow(db, QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                            QStringLiteral("AUTOINCHESAPPLANI"),
                            {{QStringLiteral("SIRKETKODU"), kCompany},
                             {QStringLiteral("MUHASEBEKODU"), QString::fromLatin1(code)},
                             {QStringLiteral("HESAPADI"), QStringLiteral("Hesap ") + QString::fromLatin1(code)},
                             {QStringLiteral("ANAHESAPKODU"), QString::fromLatin1(code).left(3)}});
    const cashbank::MoneyContext context{kCompany, QStringLiteral("ali")};
    // The counter outlives the call, so no two rows given to the builders share a key: the first
    // document uses 1, 2 and 3 for cash, bank and cheque, the next 4, 5 and 6. They are numbers of
    // their own, not the KAYITNO of the KASA, BANKA and CEKLER rows added before.
    static qint64 key = 0;
    // Both rates are given for every currency, TL included, so the builder has to pick the one
    // that belongs to `parabirimi`. Taking the EURO rate for the USD receipt would make 20.074,00
    // of it instead of 10.037,00, and the debit total in everyVoucherLineIsInTl() would no longer
    // fit.
    const std::optional<double> usd = 100.0;
    const std::optional<double> euro = 200.0;
    cashbank::CashBookRow cash;
    cash.kasaadi = QStringLiteral("KASA");
    cash.kasakodu = QStringLiteral("100.01");
    cash.muhasebekodu = QStringLiteral("120.01");
    cash.islemtarihi = today().toDateTime();
    cash.islemturu = cashbank::words::kGelir;
    // The amount goes in as 100,37 with its currency beside it, not converted. Turning it into
    // 10.037,00 TL is the builder's work, and the ,00 on each voucher line is how
    // everyVoucherLineIsInTl() sees that it was done.
    cash.tutar = amount;
    cash.parabirimi = currency;
    cash.usdkuru = usd;
    cash.eurokuru = euro;
    cashbank::MoneyVoucher(db, tr, context).writeCash(++key, cash);
    cashbank::BankBookRow bank;
    bank.bankakodu = QStringLiteral("102.01");
    bank.bankaadi = QStringLiteral("BANKA");
    bank.muhasebekodu = QStringLiteral("120.01");
    bank.islemtarihi = today().toDateTime();
    bank.islemturu = cashbank::words::kGiris;
    bank.tutar = amount;
    bank.parabirimi = currency;
    bank.usdkuru = usd;
    bank.eurokuru = euro;
    cashbank::MoneyVoucher(db, tr, context).writeBank(++key, bank);
    // The cheque needs its key inside the paper itself, where the cash and bank builders take it
    // as an argument. Its amount goes into `vadelitutar`, and the codes passed to write() both
    // stand in the chart filled above.
    portfolio::Paper cheque;
    cheque.kayitno = ++key;
    cheque.tur = portfolio::words::kMusteri;
    cheque.islemtarihi = today().toDateTime();
    cheque.tarihi = today().toDateTime();
    cheque.vadelitutar = amount;
    cheque.parabirimi = currency;
    cheque.muhasebekodu = QStringLiteral("120.01");
    cheque.usdkuru = usd;
    cheque.eurokuru = euro;
    portfolio::PaperVoucher(db, tr, context, portfolio::PaperType::Cheque)
        .write(cheque, {QStringLiteral("101.01"), QStringLiteral("103.01")});
    // The invoice's voucher, as the invoice window writes it after its save.
    const invoicing::VoucherResult written =
        invoicing::InvoiceVoucher(db, tr, invoicing::InvoiceContext{kCompany, QStringLiteral("ali")})
            .gm_stokkdv(invoice, {});
    // A voucher the builder declined to write comes back as a result, not as an exception.
    // Throwing its message here stops the fixture at the cause, where otherwise a wrong count of
    // voucher lines would show up later without a reason.
    if (!written.written()) throw std::runtime_error("invoice voucher: " + written.message().toStdString());
    tr.commitWrites();
}

// Works through kDocs once more under the numbers S-1 to S-4. The cancelled entry is written too,
// with SONUC set to İPTAL, except in ODEMEPLANI, which it skips. The three tables at the end hold
// no currency column here and get rows for the TL entries alone.
void Program::addSectorDocuments()
{
    int n = 0;
    for (const Doc& d : kDocs) {
        ++n;
        const QString currency = QString::fromLatin1(d.currency);
        const bool tl = currency == QLatin1String("TL");
        const QString number = QStringLiteral("S-%1").arg(n);
        const QString result = d.cancelled ? QStringLiteral("İPTAL") : QStringLiteral("TAMAMLANDI");
        const double vat = d.vat;
        const double total = d.amount + vat;
        // Bookings and tickets keep a total column for each currency. Only the document's own is
        // filled: the USD one has 118,74 in the USD column and 0 in the EURO column, and a TL one
        // has 0 in both.
        const double usd = currency == QLatin1String("USD") ? total : 0.0;
        const double euro = currency == QLatin1String("EURO") ? total : 0.0;
        // The next document of another currency (the cancelled one: itself).
        const Doc& other = d.cancelled ? d : kDocs[n % 3];
        // `n` was already raised, so kDocs[n % 3] is the entry after the current one within the
        // first three: TL is paired with USD, USD with EURO, and EURO, at n = 3, wraps round to
        // TL. The property rows below use the pair to hold two currencies in one row.
        const QString otherCurrency = QString::fromLatin1(other.currency);
        // Rows that keep a currency of their own.
        if (!d.cancelled)
            add("ODEMEPLANI", {{QStringLiteral("ISLEMTARIHI"), today()},
                               {QStringLiteral("VADETARIHI"), today()},
                               {QStringLiteral("EVRAKNO"), number},
                               {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                               {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                               {QStringLiteral("ISLEMTURU"), QStringLiteral("TAHSİLAT")},
                               {QStringLiteral("BORC"), d.amount},
                               {QStringLiteral("ALACAK"), 0.0},
                               {QStringLiteral("PARABIRIMI"), currency},
                               {QStringLiteral("SONUC"), QStringLiteral("ÖDENMEDİ")}});
        // One currency column covers the customer's and the driver's amounts alike. The total is
        // kept in it too, so the USD row reads 118,74 with no TL value stored anywhere in the row.
        add("NAKLIYE", {{QStringLiteral("YUKLEMETARIHI"), today()},
                        {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                        {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri TL")},
                        {QStringLiteral("PARABIRIMI"), currency},
                        {QStringLiteral("SONUC"), result},
                        {QStringLiteral("MUSTERINAKLIYETUTARI"), d.amount},
                        {QStringLiteral("MUSTERIKALANTUTAR"), d.amount},
                        {QStringLiteral("SOFORNAKLIYETUTARI"), d.amount},
                        {QStringLiteral("TOPLAMTUTAR"), d.amount},
                        {QStringLiteral("KDVTUTARI"), vat},
                        {QStringLiteral("GENELTOPLAM"), total}});
        // Four of the amounts here have a currency column of their own, all set alike, while
        // MASRAFTUTARI has none beside it. A report has to pair each amount with its own column,
        // and cannot rely on one PARABIRIMI for the row.
        add("HAVATASIMACILIGI", {{QStringLiteral("ISTARIHI"), today()},
                                 {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                                 {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri TL")},
                                 {QStringLiteral("SONUC"), result},
                                 {QStringLiteral("NAVLUNBEDELI"), d.amount},
                                 {QStringLiteral("NAVLUNPARABIRIMI"), currency},
                                 {QStringLiteral("KONSIMENTOBEDELI"), d.amount},
                                 {QStringLiteral("KONSIMENTOPARABIRIMI"), currency},
                                 {QStringLiteral("KOMISYONTUTARI"), vat},
                                 {QStringLiteral("KOMISYONPARABIRIMI"), currency},
                                 {QStringLiteral("TUTAR"), total},
                                 {QStringLiteral("TUTARPARABIRIMI"), currency},
                                 {QStringLiteral("MASRAFTUTARI"), d.amount}});
        // The key is kept for the movement row that follows, which points back through
        // BEYANAMEKAYITNO. The generator is named because add() would otherwise derive
        // AUTOINCGUMRUKBEYYANAME from the table.
        const qint64 customs = add("GUMRUKBEYYANAME",
                                   {{QStringLiteral("BEYANAMETARIHI"), today()},
                                    {QStringLiteral("ISLEMTARIHI"), today()},
                                    {QStringLiteral("BEYANAMENO"), number},
                                    {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                    {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                                    {QStringLiteral("BEYANAMEKIYMETI"), d.amount},
                                    {QStringLiteral("BEYANEMEKIYPARABIRIMI"), currency},
                                    {QStringLiteral("SONUC"), result}},
                                   "AUTOINCGUMRUK");
        add("BEYANAMEHAREKET",
            {{QStringLiteral("BEYANAMEKAYITNO"), customs},
             {QStringLiteral("ISLEMTARIHI"), today()},
             {QStringLiteral("MASRAFTUTARI"), d.amount},
             {QStringLiteral("KDVTUTARI"), vat},
             {QStringLiteral("TOPLAMTUTAR"), total},
             {QStringLiteral("PARABIRIMI"), currency},
             {QStringLiteral("SONUC"), result}},
            "AUTOINCGUMRUKHAREKET");
        // The currency is stored here as its first letter: T, U or E. A report over this table
        // therefore has to tell the currencies apart by one letter and not by the codes the other
        // tables use.
        add("TERCUME", {{QStringLiteral("ALIMTARIHI"), today()},
                        {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                        {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri TL")},
                        {QStringLiteral("MPARABIRIMI"), currency.left(1)},
                        {QStringLiteral("TPARABIRIMI"), currency.left(1)},
                        {QStringLiteral("MUSTERITUTARI"), d.amount},
                        {QStringLiteral("MUSTERIKDVTUTARI"), vat},
                        {QStringLiteral("MUSTERIGENELTOPLAM"), total},
                        {QStringLiteral("MAKBUZTUTARI"), d.amount},
                        {QStringLiteral("SONUC"), result}});
        // A booking keeps its total several times over: in TL at the rate, and in the column of
        // its own currency. For the USD entry that is 11.874,00 in TL, 118,74 in USD and 0 in
        // EURO, so adding the three columns together would count the same money twice.
        add("OTELREZERVASYON", {{QStringLiteral("GIRISTARIHI"), today()},
                                {QStringLiteral("CIKISTARIHI"), today()},
                                {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                                {QStringLiteral("OTELKOD"), QStringLiteral("O1")},
                                {QStringLiteral("PARABIRIMI"), currency},
                                {QStringLiteral("USDKURU"), 100.0},
                                {QStringLiteral("EUROKURU"), 200.0},
                                {QStringLiteral("SONUC"), result},
                                // The net and VAT of a booking are those of its TL total.
                                {QStringLiteral("TOPLAMTUTAR"), d.amount * d.rate},
                                {QStringLiteral("KDVTUTARI"), vat * d.rate},
                                {QStringLiteral("GENELTOPLAMTL"), total * d.rate},
                                {QStringLiteral("GENELTOPLAMUSD"), usd},
                                {QStringLiteral("GENELTOPLAMEURO"), euro},
                                {QStringLiteral("OTELGENELTOPLAMTL"), total * d.rate},
                                {QStringLiteral("OTELGENELTOPLAMUSD"), usd},
                                {QStringLiteral("OTELGENELTOPLAMEURO"), euro},
                                {QStringLiteral("ODASAYISI"), 1.0}});
        // One row holds a price in its own currency and a sale, a purchase and a commission in the
        // next one. S-1 is priced at 1.000,00 TL and sold for 100,37 USD, so a report that read
        // the price's currency for the sale would call those dollars TL.
        add("EMLAKLAR", {{QStringLiteral("EMLAKKODU"), number},
                         {QStringLiteral("EMLAKADI"), QStringLiteral("Daire")},
                         {QStringLiteral("SATANTARIH"), today()},
                         {QStringLiteral("EMLAKFIYATI"), d.amount},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("USDKURU"), 100.0},
                         {QStringLiteral("EMLAKTLTUTARI"), d.amount * d.rate},
                         // Sold, bought and commissioned in the next document's currency.
                         {QStringLiteral("KOMISYONTUTARI"), other.vat},
                         {QStringLiteral("KOMISYONPARABIRIMI"), otherCurrency},
                         {QStringLiteral("SATANTUTAR"), other.amount},
                         {QStringLiteral("SATANPARABIRIMI"), otherCurrency},
                         {QStringLiteral("ALANTUTAR"), other.amount},
                         {QStringLiteral("ALANPARABIRIMI"), otherCurrency}});
        // FIYAT, KDVTUTARI and the two totals are in the ticket's currency, TLTUTAR is the total
        // at the rate, and the USD and EURO columns repeat the total for their own currency. The
        // generator's name does not follow the table's, so it is passed.
        add("BILETSATIS",
            {{QStringLiteral("KAYITTARIHI"), today()},
             {QStringLiteral("TARIHI1"), today()},
             {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
             {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
             {QStringLiteral("PARABIRIMI"), currency},
             {QStringLiteral("FIYAT"), d.amount},
             {QStringLiteral("KDVTUTARI"), vat},
             {QStringLiteral("TOPLAM"), d.amount},
             {QStringLiteral("GENELTOPLAM"), total},
             {QStringLiteral("TLTUTAR"), total * d.rate},
             {QStringLiteral("USDTUTAR"), usd},
             {QStringLiteral("EUROTUTAR"), euro}},
            "AUTOINCABILETSATIS");
        // Rows kept in TL alone.
        if (!tl) continue;
        // The TL and the cancelled TL entry get this far. The pay to be handed over is the amount
        // less the VAT figure, which stands in for the deductions: 1.000,00 - 180,00 = 820,00. The
        // cancelled row keeps İPTAL, the other reads ÖDENDİ.
        add("BODRO", {{QStringLiteral("ISLEMTARIHI"), today()},
                      {QStringLiteral("CALISANNO"), number},
                      {QStringLiteral("ADISOYADI"), QStringLiteral("Ayşe Yılmaz")},
                      {QStringLiteral("AYLIKUCRETI"), d.amount},
                      {QStringLiteral("AYLIKUCRETLERTOPLAMI"), d.amount},
                      {QStringLiteral("KESINTILETTOPLAMI"), vat},
                      {QStringLiteral("TEDIYEEDILECEKUCRET"), d.amount - vat},
                      {QStringLiteral("SONUC"), d.cancelled ? result : QStringLiteral("ÖDENDİ")}});
        add("SOZLESME", {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                         {QStringLiteral("TOPLAMBEDEL"), d.amount},
                         {QStringLiteral("HAKEDIS"), d.amount},
                         {QStringLiteral("SONUC"), result}});
        add("ISPROGRAMI", {{QStringLiteral("ISLEMTARIHI"), today()},
                           {QStringLiteral("BASLAMATARIHI"), today()},
                           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                           {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                           {QStringLiteral("HAKEDIS"), d.amount},
                           {QStringLiteral("TOPLAMTUTAR"), total},
                           {QStringLiteral("SONUC"), result}});
    }
}

// Adds to what addDocuments() made and leaves out both rates and the TL value, so the columns stay
// unset. The amount is 200,37 USD: its cents still belong to USD, and it differs from the rated
// 100,37, so an expected text shows which of the two a box named.
void Program::addUnratedDocuments()
{
    const QString usd = QStringLiteral("USD");
    const double amount = 200.37;
    const C party{{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                  {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri TL")},
                  {QStringLiteral("DOVIZPARABIRIMI"), usd}};
    // The header with 200,37 goes into the invoice alone, as an invoice keeps its amounts in its
    // own currency. The order and the note are built from `party` and the TL amounts below,
    // although DOVIZPARABIRIMI says USD on all three.
    const C header = party + C{{QStringLiteral("MALZEMETUTARI"), amount}, {QStringLiteral("GENELTOPLAM"), amount}};
    add("FATURA", header + C{{QStringLiteral("FATURANO"), QStringLiteral("ESKİ-F")},
                             {QStringLiteral("FATURATARIHI"), today()},
                             {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                             {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")}});
    // An order and a note of a USD account kept without rates: their amounts are TL all the same.
    const C tlAmounts{{QStringLiteral("MALZEMETUTARI"), 200.0}, {QStringLiteral("GENELTOPLAM"), 200.0}};
    // With no rate and a foreign currency this order looks as if it could not be valued, yet its
    // 200,00 is TL already. The order report is expected at 15.690,00, the rated 15.490,00 plus
    // this, with nothing named as left out.
    add("SIPARIS", party + tlAmounts +
                       C{{QStringLiteral("SIPARISNO"), QStringLiteral("ESKİ-S")},
                         {QStringLiteral("SIPARISTARIHI"), today()},
                         {QStringLiteral("SIPARISDURUMU"), QStringLiteral("ESKİ")}});
    add("IRSALIYE", party + tlAmounts +
                        C{{QStringLiteral("IRSALIYEO"), QStringLiteral("ESKİ-I")},
                          {QStringLiteral("IRSALIYETARIHI"), today()},
                          {QStringLiteral("IRSALIYEDURUMU"), QStringLiteral("ESKİ")}});
    // Shared by the cash, bank, cheque and note rows. TUTAR and PARABIRIMI are set and the rate
    // columns are not mentioned, which is what turns these into rows no TL value can be given for.
    const C row{{QStringLiteral("ISLEMTARIHI"), today()},
                {QStringLiteral("PARABIRIMI"), usd},
                {QStringLiteral("TUTAR"), amount}};
    add("KASA", row + C{{QStringLiteral("ISLEMTURU"), QStringLiteral("Gelir")},
                        {QStringLiteral("KASAADI"), QStringLiteral("KASA")},
                        {QStringLiteral("GELIR"), amount}});
    add("BANKA", row + C{{QStringLiteral("ISLEMTURU"), QStringLiteral("Giriş")}, {QStringLiteral("GIRIS"), amount}});
    add("CEKLER", row + C{{QStringLiteral("CEKTURU"), portfolio::words::kMusteri},
                          {QStringLiteral("VADELITUTAR"), amount},
                          {QStringLiteral("TARIHI"), today()}});
    // This note has its SENETTURU, so the note report counts it as incoming. It is the single
    // entry its boxes name: "0,00; kur yok: 200,37 USD".
    add("SENETLER", row + C{{QStringLiteral("SENETTURU"), portfolio::words::kMusteri},
                            {QStringLiteral("VADELITUTAR"), amount},
                            {QStringLiteral("TARIHI"), today()}});
    // The key column is KAYIT_NO here, so add(), which uses KAYITNO, cannot serve and the company
    // code is given by hand. The movement goes out and nothing comes in, which is why the
    // difference box is expected at -200,37 USD.
    test::insertRow(db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                    QStringLiteral("AUTOINCSTOKHAREKETI"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("ISLEMTARIHI"), today()},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("ÇIKIŞ")},
                     {QStringLiteral("STOKNO"), QStringLiteral("S1")},
                     {QStringLiteral("CIKISMIKTAR"), 1.0},
                     {QStringLiteral("CIKISTUTAR"), amount},
                     {QStringLiteral("EVRAKPARABIRIMI"), usd}});
}

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    // The first command of kind Window with this class is taken, so a class reached by several
    // menu items is opened through the earliest one in the list. A class without such a command is
    // asked for by name.
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass)
            return shell::WindowRequest::command(c.id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

void Program::forEachReport(const std::function<void(shell::ReportWindow&)>& step,
                            const std::function<void(const QString&, ReportPreviewWindow&)>& preview)
{
    // `opening` holds the class being opened, since a preview window does not say which menu entry
    // led to it. The shower receives each dialog the opener has built in place of its being shown:
    // a preview goes to `preview`, a report window to `step`, and anything else is passed over.
    QString opening;
    opener.setShower([&](QDialog& w) {
        if (auto* shown = qobject_cast<ReportPreviewWindow*>(&w); shown && preview) preview(opening, *shown);
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        if (!report) return;
        // The dialog is not shown on this path, so the work a module window does on being shown is
        // started by hand. `step` then sees the report as a user would find it just after opening.
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        step(*report);
    });
    for (const QString& w : opener.registeredWindows()) {
        opening = w;
        // The message count is taken before each open, and only what was added since is searched.
        // A refusal is thereby charged to the window that caused it and not again to the ones
        // after it.
        const qsizetype before = messages.shown.size();
        opener.open(requestFor(w));
        // A definition refused as its window is built.
        for (qsizetype i = before; i < messages.shown.size(); ++i)
            if (messages.shown[i] == shell::ReportMoneyError::kMessage) refused << w;
    }
    // The shower refers to `opening`, `step` and `preview`, which end with this call. It is
    // replaced by an empty one so that a later open() does not run it on variables that are gone.
    opener.setShower({});
}

QString Program::printOf(const QString& item, const std::function<void(shell::ReportWindow&)>& command)
{
    // Text can arrive by two ways: a preview window the item opens by itself, read at once, or a
    // report window whose preview hook is set to `capture` before `command` runs. It stays empty
    // when neither printed anything, and the callers check for that.
    QString text;
    opener.setShower([&](QDialog& w) {
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(&w)) {
            text = test::printedTexts(preview->document()).join(QLatin1Char('\n'));
            return;
        }
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        if (!report) return;
        const auto capture = [&](shell::LayoutPrint& print) {
            text = test::printedTexts(print.report).join(QLatin1Char('\n'));
        };
        report->outputs().preview = capture;
        // The account movement window has a preview hook of its own for the prints in its menu,
        // beside the one in outputs() for its layouts. Both get `capture`, or the menu prints
        // would leave the text empty.
        if (auto* movements = qobject_cast<accounts::Tfrm_carihareketrapor*>(report)) movements->preview = capture;
        command(*report);
    });
    // A window without a menu item of its own opens through its registered class.
    if (item.startsWith(QLatin1String("Tfrm_")))
        opener.open(requestFor(item));
    else
        opener.open(item);
    // The shower captures `text` and `command` by reference, and both end with this call, so it is
    // taken out again before returning.
    opener.setShower({});
    return text;
}

/// The cents a sum of up to four USD amounts (,37 each) or of up to four
/// EURO amounts (,59 each) can end in, or a difference of two such sums:
/// never those of a USD amount added to a EURO one (,37 + ,59 = ,96).
bool centsOfOneCurrency(int cents)
{
    // For USD the loop allows 37, 74, 11 and 48 and their complements 63, 26, 89 and 52; for EURO
    // 59, 18, 77 and 36 with 41, 82, 23 and 64. Complements stand for differences, as 200,00 -
    // 100,37 = 99,63. The 96 of a USD amount added to a EURO one is in neither set. Fixture
    // amounts with other cents would need this table changed with them.
    if (cents == 0) return true;
    for (const int unit : {37, 59})
        for (int k = 1; k <= 4; ++k)
            if (cents == (unit * k) % 100 || cents == (100 - (unit * k) % 100) % 100) return true;
    return false;
}

/// The figures of a text that add a foreign amount into TL ones: a thousand
/// or more (only TL reaches it) with cents other than ,00 (only USD and EURO
/// have them); or that add USD to EURO: below a thousand, with cents no sum
/// of one currency ends in.
QStringList mixedFigures(const QString& text)
{
    // Figures are read as the reports write them, dots between thousands and a comma before two
    // places. The lookbehind keeps a match from starting in the middle of a longer number, and the
    // lookahead drops figures with more than two places, such as a unit price of 0,235294.
    static const QRegularExpression figure(QStringLiteral("(?<![\\d,.])-?(\\d{1,3}(?:\\.\\d{3})*),(\\d{2})(?![\\d])"));
    QStringList out;
    auto it = figure.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A dot in the whole part means a thousand or more. So 1.110,96 is caught for having cents
        // at all and 11.874,00 passes, while below a thousand 118,74 passes as twice 37 and 110,96
        // is caught as a sum of both currencies.
        const bool thousands = m.captured(1).contains(QLatin1Char('.'));
        const int cents = m.captured(2).toInt();
        if (thousands ? cents != 0 : !centsOfOneCurrency(cents)) out << m.captured(0);
    }
    return out;
}

/// The layout's JSON, from the shipped folder.
QJsonObject layoutOf(const QString& file)
{
    // Reads the shipped file, not the copy in the program folder. A file that cannot be opened or
    // is not JSON gives an empty object, which the callers take as a layout with nothing to check.
    QFile f(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

/// How a layout prints `amounts` over its rows: a currency column beside
/// them, and whether that is their own.
enum class CurrencyShown { Yes, No, Another };

/// Whether a layout printing `amounts` over its rows shows their currency
/// column or says its figures are TL. A currency column of another kind
/// (a line's price currency beside totals in its document's currency) is
/// worse than none: the rows read as amounts of the wrong currency.
CurrencyShown showsCurrency(const QJsonObject& layout, const QStringList& amounts, const QString& currency)
{
    // Four facts are collected over all objects of all bands, and the answer is drawn from them at
    // the end. Neither the order of bands nor the distance between an amount and its currency
    // plays a part: a currency column anywhere in the layout counts for it.
    bool printsAmounts = false;
    bool printsCurrency = false;
    bool printsAnother = false;
    bool saysTl = false;
    // A currency column: a field named like one, or one printed in a text.
    static const QRegularExpression currencyName(QStringLiteral("^[A-Z_]*PARABIRIMI$"));
    static const QRegularExpression currencyInText(QStringLiteral("\\[([A-Z_]*PARABIRIMI)\\]"));
    // Without a declared currency no column can be the right or the wrong one, so currency columns
    // are ignored and a TL label is the one thing left that satisfies the check. Otherwise a
    // layout for invoices, kept in DOVIZPARABIRIMI, that prints PARABIRIMI counts as printing
    // another.
    const auto sawCurrency = [&](const QString& name) {
        if (currency.isEmpty()) return;
        if (name.compare(currency, Qt::CaseInsensitive) == 0)
            printsCurrency = true;
        else
            printsAnother = true;
    };
    for (const QJsonValue& band : layout.value(QStringLiteral("bands")).toArray())
        for (const QJsonValue& o : band.toObject().value(QStringLiteral("objects")).toArray()) {
            // An object prints a value either through its field or through a [NAME] in its text,
            // so both are looked at, for amounts and for currencies. The brackets are part of the
            // search, so an amount called TUTAR is not found inside [NETTUTAR].
            const QString field = o.toObject().value(QStringLiteral("field")).toString().toUpper();
            const QString text = o.toObject().value(QStringLiteral("text")).toString();
            if (amounts.contains(field, Qt::CaseInsensitive)) printsAmounts = true;
            for (const QString& a : amounts)
                if (text.contains(QLatin1Char('[') + a + QLatin1Char(']'), Qt::CaseInsensitive)) printsAmounts = true;
            if (currencyName.match(field).hasMatch()) sawCurrency(field);
            for (auto it = currencyInText.globalMatch(text.toUpper()); it.hasNext();)
                sawCurrency(it.next().captured(1));
            if (text.contains(MoneySum::kTlLabel) || text.contains(QStringLiteral("TL karşılığı"))) saysTl = true;
        }
    // A layout without any of the amounts has nothing to name a currency for and passes. A foreign
    // currency column is judged next, ahead of the right one: a layout that prints both is still
    // reported as Another.
    if (!printsAmounts) return CurrencyShown::Yes;
    if (printsAnother) return CurrencyShown::Another;
    return printsCurrency || saysTl ? CurrencyShown::Yes : CurrencyShown::No;
}

}  // namespace

// Qt Test runs the slots in the order they are declared and feeds a slot from the one of the same
// name ending in _data. Those that open windows build a Program of their own, so rows added by one
// slot are not seen by the next.
class TestMoneySweep : public QObject {
    Q_OBJECT
private slots:
    void aDefinitionThatSumsMoneyWithoutItsCurrencyIsRefused_data();
    void aDefinitionThatSumsMoneyWithoutItsCurrencyIsRefused();
    void everyRegisteredReportKeepsTheMoneyRules();
    void everyReportWindowIsCheckedWhenTheProgramStarts();
    void everyVoucherLineIsInTl();
    void aForeignRowWithoutARateSaysSoInItsTlCell_data();
    void aForeignRowWithoutARateSaysSoInItsTlCell();
    void aDefinitionRefusedAtStartNeverBuildsItsWindow();
    void everyReportListingAndPrintKeepsCurrenciesApart();
    void moneySumsPerCurrencyAndInTlAtEachRowsRate();
    void everyShippedLayoutPrintsAUnitPriceWithThePlacesItsLineNeeds();
    void aShippedLayoutPrintingMoneyNamesItsCurrency();
    void totalBoxesShowEachCurrencyApart_data();
    void totalBoxesShowEachCurrencyApart();
    void printsShowEachCurrencyApart_data();
    void printsShowEachCurrencyApart();
    void theOrderLineReportSumsNoUnitPriceNorMultiplier();
    void invoiceLinePrintsShowTheInvoicesCurrencyBesideItsAmounts_data();
    void invoiceLinePrintsShowTheInvoicesCurrencyBesideItsAmounts();
    void documentPrintsAndWordsNameTheirOwnCurrency_data();
    void documentPrintsAndWordsNameTheirOwnCurrency();
    void tlTotalBoxesNameWhatTheyLeaveOutForWantOfARate_data();
    void theInvoiceWindowsTlValueSaysWhenItHasNoRate_data();
    void theInvoiceWindowsTlValueSaysWhenItHasNoRate();
    void tlTotalBoxesNameWhatTheyLeaveOutForWantOfARate();
    void theBordroPrintTotalsEachCurrencyApart_data();
    void theBordroPrintTotalsEachCurrencyApart();
};

void TestMoneySweep::aDefinitionThatSumsMoneyWithoutItsCurrencyIsRefused_data()
{
    // Each row describes one small report definition, and an empty column leaves that part out of
    // it. `fault` is a word expected in the refusal, and an empty one means the definition must be
    // accepted. Refused and accepted forms stand side by side, so a rule that refused everything
    // would fail as well.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("total");     ///< a total box's expression
    QTest::addColumn<QString>("currency");  ///< the total's currency column
    QTest::addColumn<QString>("state");     ///< its cancelled-state column
    QTest::addColumn<QString>("footer");    ///< a footer sum's field
    QTest::addColumn<QString>("groupSum");  ///< a group report's sum
    QTest::addColumn<QString>("groupBy");   ///< its currency column
    QTest::addColumn<QString>("fault");     ///< a word of the fault; empty: none
    QTest::newRow("ledger total without currency") << "CARI_HAREKET"
                                                   << "sum(BORC) - sum(ALACAK)"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "total box";
    // The same kind of ledger sum as in the row before, now with its currency column named. That
    // alone makes it acceptable: CARI_HAREKET is not asked for a cancelled state, whereas the
    // invoice totals that follow are.
    QTest::newRow("ledger total per currency") << "CARI_HAREKET"
                                               << "sum(BORC)"
                                               << "PARABIRIMI"
                                               << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "";
    QTest::newRow("invoice total without its state") << "FATURA"
                                                     << "sum(GENELTOPLAM)"
                                                     << "DOVIZPARABIRIMI"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "cancelled-state";
    QTest::newRow("invoice total per currency, cancelled out") << "FATURA"
                                                               << "sum(GENELTOPLAM)"
                                                               << "DOVIZPARABIRIMI"
                                                               << "FATURADURUMU"
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << "";
    // The expression converts at the rate and leaves cancelled invoices out, and is still refused:
    // a USD invoice without a rate drops out of such a sum and nothing tells the reader. The next
    // row asks for the same figure through tlTotal(), which can name those invoices.
    QTest::newRow("invoice total in TL at its rate")
        << "FATURA"
        << "sum(case when FATURADURUMU = :ds_iptal then 0 else GENELTOPLAM * (case DOVIZPARABIRIMI when :ds_usd "
           "then USDKURU else 1 end) end)"
        << ""
        << ""
        << ""
        << ""
        << ""
        << "rows it leaves out";
    // "tl:" a total box in TL at each invoice's rate by the invoices' rate rule.
    QTest::newRow("invoice total in TL at its rate, naming what it leaves out") << "FATURA"
                                                                                << "tl:GENELTOPLAM"
                                                                                << ""
                                                                                << ""
                                                                                << ""
                                                                                << ""
                                                                                << ""
                                                                                << "";
    // Prices and multipliers are refused whatever their currency, as their sum means nothing: two
    // lines at 5,00 and 3,37 do not cost 8,37 once their quantities differ.
    QTest::newRow("a unit price summed") << "SIPARISHAREKETI"
                                         << "sum(BIRIMFIYATI)"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "unit price";
    QTest::newRow("a multiplier in the footer") << "SIPARISHAREKETI"
                                                << ""
                                                << ""
                                                << ""
                                                << "OZELCARPAN"
                                                << ""
                                                << ""
                                                << "unit price";
    QTest::newRow("a cash footer without currency") << "KASA"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "TUTAR"
                                                    << ""
                                                    << ""
                                                    << "footer";
    QTest::newRow("a group sum without currency") << "MASRAFLAR"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "sum(TUTAR) T"
                                                  << ""
                                                  << "group";
    QTest::newRow("a group sum per currency") << "MASRAFLAR"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "sum(TUTAR) T"
                                              << "PARABIRIMI"
                                              << "";
    // A count adds no money, so it needs neither a currency nor a state, even on the invoice table
    // where a money total needs both.
    QTest::newRow("a count") << "FATURA"
                             << "count(*)"
                             << ""
                             << ""
                             << ""
                             << ""
                             << ""
                             << "";
}

void TestMoneySweep::aDefinitionThatSumsMoneyWithoutItsCurrencyIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, total);
    QFETCH(QString, currency);
    QFETCH(QString, state);
    QFETCH(QString, footer);
    QFETCH(QString, groupSum);
    QFETCH(QString, groupBy);
    QFETCH(QString, fault);
    // The definition is put together from the row's columns. With "tl:" in front, the rest after
    // three characters is the amount column, so "tl:GENELTOPLAM" becomes a TL total over
    // GENELTOPLAM by the invoices' currency, rate and state columns. Any other text is taken as an
    // SQL expression, with the currency and state named beside it.
    shell::ReportDefinition d;
    d.title = QStringLiteral("Deneme");
    d.table = table;
    d.keyField = QStringLiteral("KAYITNO");
    if (total.startsWith(QLatin1String("tl:"))) {
        const shell::DocumentSums sums{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USDKURU"),
                                       QStringLiteral("EUROKURU"), QStringLiteral("FATURADURUMU")};
        d.totals << shell::tlTotal(QStringLiteral("edt_toplam"), QStringLiteral("Toplam"), sums, total.mid(3));
    } else if (!total.isEmpty()) {
        shell::ReportTotal t{QStringLiteral("edt_toplam"), QStringLiteral("Toplam"), total};
        t.money = {currency, state, {}};
        d.totals << t;
    }
    if (!footer.isEmpty()) d.footer << SummaryItem{footer, SummaryKind::Sum};
    if (!groupSum.isEmpty()) d.groupSums << groupSum;
    d.groupCurrency = groupBy;
    const QStringList faults = shell::reportmoney::faults(d);
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    // Exactly one fault is asked for, not at least one. A definition with a single mistake must
    // not set off a second rule, or the message would send its reader after something that is in
    // order.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().contains(fault), qPrintable(faults.first()));
    // The report is never built, so no window shows it.
    test::TestDatabase t;
    // faults() only lists what is wrong; the constructor of ReportQuery is where a definition is
    // turned down. The same `d` goes to both, so the list and the refusal cannot drift apart
    // unseen.
    QVERIFY_THROWS_EXCEPTION(shell::ReportMoneyError, shell::ReportQuery(t.db(), t.db().defaultTransaction(),
                                                                         test::login(QStringLiteral("ali")), d));
}

void TestMoneySweep::everyRegisteredReportKeepsTheMoneyRules()
{
    // The vehicle expense report said "Toplamlar para birimine bakmadan
    // alınır." under a "MASRAF TOPLAMI" of 750,40 TL + 100 USD; the account
    // reports' boxes summed every card's balance whatever its currency.
    Program p;
    // No documents are added in this slot: it judges the definitions and the layouts, and those
    // are there without rows.
    QStringList faults;
    QStringList reports;
    p.forEachReport([&](shell::ReportWindow& w) {
        const shell::ReportDefinition& d = w.definition();
        reports << d.objectName;
        faults << shell::reportmoney::faults(d);
        // The amounts looked for in a layout are the table's own money columns and those the
        // definition adds. The definition's currency decides which currency column counts as
        // theirs.
        const MoneyColumns table = shell::tableMoney(d.table);
        const QStringList amounts = table.amounts + d.money.amounts;
        for (const shell::PrintChoice& print : d.layouts) {
            const QJsonObject layout = layoutOf(print.file);
            if (layout.isEmpty()) continue;  // a layout the program folder lacks is another test's
            const CurrencyShown shown = showsCurrency(layout, amounts, d.money.currency);
            if (shown == CurrencyShown::No)
                faults << d.objectName + QStringLiteral(": ") + print.file +
                              QStringLiteral(" prints money without its currency");
            if (shown == CurrencyShown::Another)
                faults << d.objectName + QStringLiteral(": ") + print.file +
                              QStringLiteral(" prints money beside a currency column not its own (") +
                              d.money.currency + QLatin1Char(')');
        }
        if (!d.groupLayout.isEmpty()) {
            const QJsonObject layout = layoutOf(d.groupLayout);
            // A group print names its currency column PARABIRIMI whatever column the definition
            // groups by, so that is the name searched for. A report that groups without a currency
            // passes an empty name, and then only a TL label will do.
            const QString currency = d.groupCurrency.isEmpty() ? QString() : QStringLiteral("PARABIRIMI");
            if (!layout.isEmpty() &&
                showsCurrency(layout, shell::reportmoney::groupAmounts(d), currency) != CurrencyShown::Yes)
                faults << d.objectName + QStringLiteral(": ") + d.groupLayout +
                              QStringLiteral(" prints group sums without their currency");
        }
    });
    // A definition refused at its window's building shows the refusal.
    for (const QString& w : std::as_const(p.refused)) faults << w + QStringLiteral(": refused");
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    // Guards against a sweep that opened nothing: with no report windows the list of faults would
    // be empty and the check below would pass. One known window is asked for by name for the same
    // reason.
    QVERIFY2(reports.size() >= 30, qPrintable(reports.join(QLatin1Char(' '))));
    QVERIFY2(reports.contains(QStringLiteral("Tfrm_masrafraporu")), qPrintable(reports.join(QLatin1Char(' '))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestMoneySweep::aForeignRowWithoutARateSaysSoInItsTlCell_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::newRow("cash report") << "Tfrm_kasarapor"
                                 << "KASA";
    QTest::newRow("bank report") << "Tfrm_bankarapor"
                                 << "BANKA";
}

void TestMoneySweep::aForeignRowWithoutARateSaysSoInItsTlCell()
{
    // A USD row written before rates were kept showed a blank TL value,
    // which reads as nothing rather than as a value no one can give.
    QFETCH(QString, window);
    QFETCH(QString, table);
    Program p;
    p.addDocuments();
    // The row has a currency and an amount but neither a rate nor a TLTUTARI. The type differs by
    // table because a receipt is called Gelir in KASA and Giriş in BANKA.
    p.add(table.toLatin1().constData(),
          {{QStringLiteral("ISLEMTARIHI"), today()},
           {QStringLiteral("ISLEMTURU"),
            table == QLatin1String("KASA") ? QStringLiteral("Gelir") : QStringLiteral("Giriş")},
           {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
           {QStringLiteral("TUTAR"), 200.37}});
    QStringList cells;
    // A failed QVERIFY in here leaves the lambda, not the slot. The cells then stay uncollected,
    // and the count after open() does not fit either.
    p.opener.setShower([&](QDialog& w) {
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        QVERIFY(report);
        QVERIFY(report->listele());
        const Dataset* rows = report->grid().dataset();
        QVERIFY(rows);
        const int tl = rows->fieldIndex(QStringLiteral("TLTUTARI"));
        const int amount = rows->fieldIndex(QStringLiteral("TUTAR"));
        QVERIFY(tl >= 0 && amount >= 0);
        // The text is taken from the grid's model and not from the dataset, since the dataset
        // holds an empty value where the cell is to show words. Each entry pairs the amount with
        // that text, such as "200,37 → " followed by the no-rate wording.
        DatasetModel* model = report->grid().datasetModel();
        for (int row = 0; row < rows->rowCount(); ++row)
            cells << displayformat::formatNumber(rows->value(row, amount).toDouble(), QStringLiteral("#,##0.00")) +
                         QStringLiteral(" → ") + model->data(model->index(row, tl)).toString();
    });
    p.opener.open(requestFor(window));
    cells.sort();
    // Three rows come from the fixture, one for each document that is not cancelled, and one from
    // this slot. The unrated one is found by its amount, which no other row of these tables has
    // here.
    QCOMPARE(cells.size(), 4);
    QVERIFY2(cells.contains(QStringLiteral("200,37 → ") + shell::DocumentSums::kNoRate), qPrintable(cells.join(" | ")));
    // The rows that have a TL value show it.
    for (const QString& c : std::as_const(cells))
        if (!c.startsWith(QLatin1String("200,37")))
            QVERIFY2(!c.endsWith(shell::DocumentSums::kNoRate) && !c.endsWith(QStringLiteral("→ ")), qPrintable(c));
}

void TestMoneySweep::everyVoucherLineIsInTl()
{
    // A 100 USD receipt worth 4.250 TL wrote voucher lines of 100,00 / 100,00.
    Program p;
    p.addDocuments();
    const QStringList lines =
        test::rowTexts(p.db, p.db.defaultTransaction(),
                       QStringLiteral("select EVRAKTURU, BORC, ALACAK from GMUHASEBE1"), {}, test::CellText::Days);
    // A cash, a bank and a cheque voucher of two lines and an invoice voucher
    // of three (the account, the goods, the VAT) for each of the TL, USD and
    // EURO documents.
    QCOMPARE(lines.size(), 27);
    double debit = 0.0;
    double credit = 0.0;
    double invoices = 0.0;
    for (const QString& line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        // The rates of 100 and 200 turn any amount of two places into whole TL. A line ending in
        // .37 or .59 was therefore written in dollars or euros. The first cell is the document
        // type and is skipped.
        for (const QString& cell : cells.mid(1)) QVERIFY2(cell.endsWith(QLatin1String(".00")), qPrintable(line));
        debit += cells.value(1).toDouble();
        credit += cells.value(2).toDouble();
        if (cells.value(0) == invoicing::InvoiceVoucher::kEvrakTuru) invoices += cells.value(1).toDouble();
    }
    // 1.000,00 TL, 100,37 USD at 100 and 10,59 EURO at 200, three times
    // each; invoices of 1.180,00 TL, 118,74 USD and 12,18 EURO.
    QCOMPARE(invoices, 1180.0 + 11874.0 + 2436.0);
    // 1.000 + 10.037 + 2.118 = 13.155 TL for each of the cash, bank and cheque vouchers, three
    // times over 39.465, and with the invoices' 15.490 the debit is 54.955. The credit has to
    // match it, which shows the vouchers balance as a whole.
    QCOMPARE(debit, 3 * (1000.0 + 10037.0 + 2118.0) + invoices);
    QCOMPARE(credit, debit);
}

void TestMoneySweep::everyReportWindowIsCheckedWhenTheProgramStarts()
{
    // The rules ran only when a report's window was built: a faulty
    // definition stood unseen until a user opened it.
    Program p;
    // A window's definition is looked up in the catalogue under its objectName. A report window
    // that was registered with the opener but not added there would escape the check at start, and
    // it is named here.
    QStringList missing;
    int reports = 0;
    p.forEachReport([&](shell::ReportWindow& w) {
        ++reports;
        const QString name = w.definition().objectName;
        if (!shell::reportmoney::Catalogue::windows().contains(name)) missing << name;
    });
    QVERIFY(reports >= 30);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    // With the catalogue known to hold the windows, checkAll() judges their definitions without
    // building one. isRefused() is asked afterwards because it answers from what that check found.
    const QStringList faults = shell::reportmoney::Catalogue::checkAll();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    for (const QString& w : shell::reportmoney::Catalogue::windows())
        QVERIFY2(!shell::reportmoney::Catalogue::isRefused(w), qPrintable(w));
}

void TestMoneySweep::aDefinitionRefusedAtStartNeverBuildsItsWindow()
{
    // A report summing cash amounts of every currency into one footer.
    const QString window = QStringLiteral("Tfrm_denemekasarapor");
    // The same definition in two forms. Without the table's money columns the footer adds TUTAR
    // over all currencies and is refused; with them the footer knows its currency column and is
    // accepted. Nothing else differs, so the change of outcome has one cause.
    const auto definition = [window](bool perCurrency) {
        shell::ReportDefinition d;
        d.title = QStringLiteral("Deneme");
        d.objectName = window;
        d.table = QStringLiteral("KASA");
        d.keyField = QStringLiteral("KAYITNO");
        d.footer << SummaryItem{QStringLiteral("TUTAR"), SummaryKind::Sum};
        if (perCurrency) d.money = shell::tableMoney(d.table);
        return d;
    };
    Program p;
    int built = 0;
    // The builder counts its calls and returns no window. The count is what this slot is after: 0
    // while the definition is refused, 1 once it has been mended.
    p.opener.registerWindow(window, [&](const shell::ModuleRequest&) -> QDialog* {
        ++built;
        return nullptr;
    });
    shell::reportmoney::Catalogue::add(window, [&] { return definition(false); });
    // One fault is expected from the whole catalogue, so the program's own definitions have to
    // pass and the one just added has to fail. The fault names the column, TUTAR.
    const QStringList faults = shell::reportmoney::Catalogue::checkAll();
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().contains(QStringLiteral("TUTAR")), qPrintable(faults.first()));
    QVERIFY(shell::reportmoney::Catalogue::isRefused(window));
    // The opener turns the request down before it calls the builder, hence the count of 0, and
    // tells the user with the same message a refusal at building gives.
    QCOMPARE(p.opener.open(shell::WindowRequest::to(window)), shell::ModuleOpener::Outcome::Failed);
    QCOMPARE(built, 0);
    QCOMPARE(p.messages.shown.value(p.messages.shown.size() - 1), shell::ReportMoneyError::kMessage);
    // Mended, the next start lets it through.
    shell::reportmoney::Catalogue::add(window, [&] { return definition(true); });
    QVERIFY(shell::reportmoney::Catalogue::checkAll().isEmpty());
    QVERIFY(!shell::reportmoney::Catalogue::isRefused(window));
    p.opener.open(shell::WindowRequest::to(window));
    QCOMPARE(built, 1);
}

void TestMoneySweep::everyReportListingAndPrintKeepsCurrenciesApart()
{
    Program p;
    // addDocuments() throws when an insert or the invoice's voucher fails. Caught here, its text,
    // with the table's name, becomes the reason of the failure.
    try {
        p.addDocuments();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QStringList faults;
    // Filled with the tables of reports that listed at least one row. Without it a report that
    // came up empty would have no figures to find fault with and would pass unseen.
    QSet<QString> listed;  ///< the tables whose rows a report listed
    int printed = 0;
    p.forEachReport(
        [&](shell::ReportWindow& w) {
            const shell::ReportDefinition& d = w.definition();
            const QString name = d.objectName;
            // Faults are collected and not raised on the spot, so one run names each mixed figure
            // with its report and the place it stood: a box, a footer, a layout or a menu item.
            const auto look = [&](const QString& where, const QString& text) {
                for (const QString& f : mixedFigures(text)) faults << QStringLiteral("%1 %2: %3").arg(name, where, f);
            };
            // The preview hook writes into this variable, and it is cleared ahead of each print. A
            // print that failed would otherwise be judged by the text of the one before it, under
            // the wrong name.
            QString seen;
            w.outputs().preview = [&](shell::LayoutPrint& print) {
                seen = test::printedTexts(print.report).join(QLatin1Char('\n'));
                ++printed;
            };
            // A report that could not list is left at this point. If no other report lists its
            // table and the table is among those asked for at the end, the gap is reported there.
            if (!w.listele()) return;
            if (w.grid().dataset() && w.grid().dataset()->rowCount() > 0) listed << d.table.toUpper();
            for (auto it = w.totalBoxes.cbegin(); it != w.totalBoxes.cend(); ++it) look(it.key(), it.value()->text());
            for (const SummaryItem& s : d.footer)
                look(QStringLiteral("footer ") + s.field, w.grid().footerText(s.field));
            for (const shell::PrintChoice& print : d.layouts) {
                seen.clear();
                w.yazdir(print.file);
                look(print.file, seen);
            }
            if (auto* movements = qobject_cast<accounts::Tfrm_carihareketrapor*>(&w)) {
                // The movement reports' own prints, through their menu items.
                movements->preview = w.outputs().preview;
                // The window's actions are searched by their texts, and the three phrases pick out
                // those that print. The others are passed over, as pressing them would do
                // something else than print.
                for (QAction* a : w.findChildren<QAction*>()) {
                    const QString item = a->text();
                    if (!item.contains(QStringLiteral("Borc Alacak")) && !item.contains(QStringLiteral("Göre")) &&
                        !item.contains(QStringLiteral("Genel Rapor")))
                        continue;
                    seen.clear();
                    QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
                    look(item, seen);
                }
            }
            // A group report prints by the column chosen in the sort box, so it is run once for
            // each column on offer. The columns divide the rows differently, and a grouping that
            // keeps currencies apart by chance, such as one by document number, says nothing about
            // the others.
            if (!d.groupSums.isEmpty() && !d.sortColumns.isEmpty()) {
                for (const QString& column : d.sortColumns) {
                    w.cmb_index1->setCurrentText(column);
                    seen.clear();
                    w.IndexeGoreGrupRaporu1Click();
                    look(QStringLiteral("group by ") + column, seen);
                }
            }
        },
        [&](const QString& window, ReportPreviewWindow& preview) {
            // A print the menu shows at once (the daily movements, the quick reports).
            for (const QString& f : mixedFigures(test::printedTexts(preview.document()).join(QLatin1Char('\n'))))
                faults << window + QStringLiteral(": ") + f;
            ++printed;
        });
    // The sweep saw the fixture: every kind of document it holds is listed by some report.
    for (const char* table : {"FATURA",          "FATURAHAREKETI",   "SIPARIS",         "SIPARISHAREKETI",
                              "IRSALIYE",        "IRSALIYEHAREKETI", "CARI_HAREKET",    "KASA",
                              "BANKA",           "CEKLER",           "SENETLER",        "MASRAFLAR",
                              "NAKLIYE",         "HAVATASIMACILIGI", "BEYANAMEHAREKET", "TERCUME",
                              "OTELREZERVASYON", "EMLAKLAR",         "SOZLESME",        "ISPROGRAMI",
                              "FIRMALAR"})
        if (!listed.contains(QString::fromLatin1(table)))
            faults << QString::fromLatin1(table) + QStringLiteral(": no report listed the fixture's rows");
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    // A floor under the number of prints: if the hooks were no longer called, no text would be
    // looked at and no fault found.
    QVERIFY(printed > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestMoneySweep::moneySumsPerCurrencyAndInTlAtEachRowsRate()
{
    // In TL this is 1.000,00 + 450,75 + 100 × 42,5 + 451,00 = 6.151,75. The EURO row counts with
    // its stored 451,00 and not with 10 × 45 = 450,00, and YTL counts as TL. The last 5 USD have a
    // rate of 0, which means none: they are in the 105,00 USD but are named as left out of the TL
    // figure.
    MoneySum sum;
    sum.add(Money::of(1000.0, QStringLiteral("TL")));
    sum.add(Money::of(450.75, QStringLiteral("YTL")));
    sum.add(Money::of(100.0, QStringLiteral("USD"), 42.5));
    sum.add(Money::of(10.0, QStringLiteral("EURO"), 45.0, 451.0));  // its stored TL value
    sum.add(Money::of(5.0, QStringLiteral("USD"), 0.0));            // no rate: in no TL figure
    QCOMPARE(sum.text(), QStringLiteral("1.450,75 TL; 10,00 EURO; 105,00 USD"));
    // The TL figure names the row it leaves out.
    QCOMPARE(sum.tlText(), QStringLiteral("6.151,75 (TL); kur yok: 5,00 USD"));
    // tlFigure() gives the same figure and the same remark without the "(TL)", for a place that
    // already says what it is in.
    QCOMPARE(sum.tlFigure().text(), QStringLiteral("6.151,75; kur yok: 5,00 USD"));
    QCOMPARE(sum.withoutRate(), 1);
    // A foreign amount without a rate has no TL value at all, which is not the same as a value of
    // zero. An amount with no currency named is taken as TL.
    QVERIFY(!Money::of(5.0, QStringLiteral("USD")).inTl());
    QCOMPARE(*Money::of(5.0, QString()).inTl(), 5.0);
}

void TestMoneySweep::everyShippedLayoutPrintsAUnitPriceWithThePlacesItsLineNeeds()
{
    // A USD invoice of TL-priced cards printed "85 ADET 0,24 → 20,00": the
    // price rounded to two places no longer multiplies out to its line.
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    // Captures what stands after the first point of a format: "#,##0.00####" gives "00####", six
    // places, and "#,##0.00" gives two. A format without a point gives nothing and counts as none.
    static const QRegularExpression places(QStringLiteral("\\.([0#]*)"));
    QStringList faults;
    int prices = 0;
    for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files)) {
        const QJsonObject layout = layoutOf(file);
        for (const QJsonValue& band : layout.value(QStringLiteral("bands")).toArray())
            for (const QJsonValue& v : band.toObject().value(QStringLiteral("objects")).toArray()) {
                const QJsonObject o = v.toObject();
                const QString field = o.value(QStringLiteral("field")).toString().toUpper();
                const QString text = o.value(QStringLiteral("text")).toString().toUpper();
                if (!field.startsWith(QLatin1String("BIRIMFIYAT")) && !text.contains(QLatin1String("BIRIMFIYAT]")))
                    continue;
                // A summed price is a fault whatever its format, so this stands before the check
                // for an empty one. Both the field and the text were put in capitals above, so the
                // search does not depend on how the layout writes SUM.
                if (text.contains(QLatin1String("SUM("))) faults << file + QStringLiteral(": sums a unit price");
                const QString format = o.value(QStringLiteral("format")).toString();
                if (format.isEmpty()) continue;  // printed as it is stored
                ++prices;
                // With two places, 85 × 0,24 gives 20,40 for a line of 20,00. At six places the
                // price reads 0,235294, and 85 times that rounds to 20,00 again. A format that
                // allows fewer than five places is therefore reported with the object's name.
                if (places.match(format).captured(1).size() < 5)
                    faults << file + QStringLiteral(": ") + o.value(QStringLiteral("name")).toString() +
                                  QStringLiteral(" \"") + format + QLatin1Char('"');
            }
    }
    QVERIFY(prices > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Five places or more, none that are not needed.
    QCOMPARE(displayformat::formatNumber(20.0 / 85.0, QStringLiteral("#,##0.00####")), QStringLiteral("0,235294"));
    // A place written 0 is always printed and one written # only when it holds a digit that
    // counts. A plain price therefore keeps two places and does not read 12,500000.
    QCOMPARE(displayformat::formatNumber(12.5, QStringLiteral("#,##0.00####")), QStringLiteral("12,50"));
}

void TestMoneySweep::aShippedLayoutPrintingMoneyNamesItsCurrency()
{
    // The ticket print showed its amounts with no currency anywhere: it is a
    // window's document print, not a registered report, so the report checks
    // above never saw it. Every shipped layout that prints an amount prints a
    // currency column or says what its figures are in ("TL", "(TL)", a code).
    static const QRegularExpression money(QStringLiteral("TUTAR|FIYAT|TOPLAM|BAKIYE|BORC|ALACAK|VERGILER|INDIRIM"));
    // A column counts as money by a part of its name, so the exclusions matter as much: names with
    // KUR are rates, and TOPLAMKOLI contains TOPLAM but is turned away by KOLI. A new money column
    // with a different kind of name has to be added to this pattern or its layouts go unchecked.
    static const QRegularExpression bracketed(QStringLiteral("\\[([^\\]]*)\\]"));
    // Takes quoted literals out of a bracketed expression before its name is judged. A word such
    // as TOPLAM inside quotes is text to be compared or printed, not a column.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    static const QRegularExpression currency(QStringLiteral("PARABIRIM|DOVIZ|\\bP\\.? ?B\\b|\\bTL\\b|USD|EURO"));
    // A total of pieces, weights or volumes ("TOPLAMKOLI", "BURUTTOPLAMAGIRLIGI")
    // and a party's name ("ALACAKOLAN") are not amounts.
    static const QRegularExpression measure(
        QStringLiteral("ADET|MIKTAR|KOLI|KG|AGIRL|BOBIN|PAKET|KUTU|RADYAT|RADYOT|HACIM|TONAJ|OLAN$"));
    const auto isMoney = [](const QString& name) {
        return money.match(name).hasMatch() && !name.contains(QLatin1String("KUR")) && !measure.match(name).hasMatch();
    };
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    QStringList faults;
    int checked = 0;
    for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files)) {
        // Both flags are kept for the file as a whole. An amount in one band and the currency in
        // another satisfy the check, which asks that the paper names a currency and not where.
        bool printsMoney = false;
        bool namesCurrency = false;
        for (const QJsonValue& band : layoutOf(file).value(QStringLiteral("bands")).toArray())
            for (const QJsonValue& v : band.toObject().value(QStringLiteral("objects")).toArray()) {
                const QString field = v.toObject().value(QStringLiteral("field")).toString().toUpper();
                const QString text = v.toObject().value(QStringLiteral("text")).toString().toUpper();
                if (!field.isEmpty() && isMoney(field)) printsMoney = true;
                for (auto it = bracketed.globalMatch(text); it.hasNext();)
                    if (isMoney(it.next().captured(1).remove(quoted))) printsMoney = true;
                if (currency.match(field + QLatin1Char(' ') + text).hasMatch()) namesCurrency = true;
            }
        if (!printsMoney) continue;
        ++checked;
        if (!namesCurrency) faults << file;
    }
    // A floor here as well: a layout that cannot be read has no bands and counts as printing no
    // money, so a wrong folder would leave nothing to fault.
    QVERIFY(checked > 200);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char(' '))));
}

void TestMoneySweep::totalBoxesShowEachCurrencyApart_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("side");  ///< the side word beside a balance; empty: none asked
    // The account cards: 1.000,00 TL and 100,37 USD of debit.
    QTest::newRow("account reports T.Borc") << "Raporlar/Cari/Cari"
                                            << "edt_tborc"
                                            << "1.000,00 TL; 100,37 USD"
                                            << "";
    // `side` has one word for each currency of the box, in the box's order, so two currencies give
    // "Borc; Borc". A single word would leave open which balance it speaks of.
    QTest::newRow("account reports Bakiye") << "Raporlar/Cari/Cari"
                                            << "edt_bakiye"
                                            << "1.000,00 TL; 100,37 USD"
                                            << "Borc; Borc";
    // The ledger: 1.000,00 TL, 100,37 USD and 10,59 EURO of debit, a 200,37 USD credit without a rate.
    QTest::newRow("movement reports T.Borc") << "Raporlar/Cari/Cari Hareket"
                                             << "edt_tborc"
                                             << "1.000,00 TL; 10,59 EURO; 100,37 USD"
                                             << "";
    // The USD part is 100,37 of debit less the unrated 200,37 of credit, that is -100,00. The box
    // shows it without its sign and the third side word, Alacak, says which way it goes. TL and
    // EURO stay on the debit side.
    QTest::newRow("movement reports Bakiye") << "Raporlar/Cari/Cari Hareket"
                                             << "edt_bakiye"
                                             << "1.000,00 TL; 10,59 EURO; 100,00 USD"
                                             << "Borc; Borc; Alacak";
}

void TestMoneySweep::totalBoxesShowEachCurrencyApart()
{
    // "T.Borc 1.500,75 / Bakiye 1.000,35" = 1.450,75 TL + 50 USD under a
    // footer that split them.
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, side);
    Program p;
    p.addDocuments();
    // Set on the last line of the shower and checked at the end. It proves that the comparisons
    // were reached, since a failed check inside the lambda returns from the lambda alone.
    bool shown = false;
    p.opener.setShower([&](QDialog& w) {
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        QVERIFY(report);
        QVERIFY(report->listele());
        QCOMPARE(report->totalBoxes.value(box)->text(), text);
        if (!side.isEmpty()) QCOMPARE(report->findChild<QLabel*>(QStringLiteral("lbl_durum"))->text(), side);
        shown = true;
    });
    QCOMPARE(p.opener.open(item), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestMoneySweep::printsShowEachCurrencyApart_data()
{
    // `print` chooses the road in the slot below: a name ending in .frf is printed as a layout,
    // the group report has a method of its own, and any other text is looked up among the window's
    // actions. `absent` holds figures that would mean currencies had been added together.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("print");  ///< a layout file or a menu item of the window
    QTest::addColumn<QString>("index");  ///< the sort box's column; empty: left as it is
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("absent");
    // An account printed at 1.350,75 = 1.250,75 TL + 100 USD; a grand total beside its footer's per-currency ones.
    QTest::newRow("Borc Alacak Listesi") << "Raporlar/Cari/Cari Hareket"
                                         << "Borc Alacak Listesi"
                                         << "" << QStringList{"USD", "EURO", "1.000,00", "-100,00", "10,59"}
                                         << QStringList{"1.010,96", "1.110,96", "910,96"};
    // The expected text spans three lines, as the totals box prints each currency on a line of its
    // own, in the order TL, EURO, USD.
    QTest::newRow("Bakiyeli Borc Alacak Raporu")
        << "Raporlar/Cari/Cari Hareket"
        << "Bakiyeli Borc Alacak Raporu"
        << "" << QStringList{"1.000,00 TL\n10,59 EURO\n100,37 USD"} << QStringList{"1.111,33", "910,96"};
    QTest::newRow("İndexe Göre Grup Raporu")
        << "Raporlar/Cari/Cari Hareket"
        << "İndexe Göre Grup Raporu"
        << "Carikod" << QStringList{"USD", "EURO", "1.000,00"} << QStringList{"1.111,33", "910,96"};
    // 1.110,96 is 1.000,00 + 100,37 + 10,59, the three expense rows added with no regard to
    // currency.
    QTest::newRow("vehicle expenses, list")
        << "Tfrm_masrafraporu"
        << "masrafraporu1.frf"
        << "" << QStringList{"1.000,00", "100,37 USD", "10,59 EURO"} << QStringList{"1.110,96"};
    QTest::newRow("vehicle expenses, group report")
        << "Tfrm_masrafraporu"
        << "İndexe Göre Grup Raporu"
        << "ARACPLAKASI" << QStringList{"USD", "EURO", "1.000,00"} << QStringList{"1.110,96"};
    // The invoice lines' totals carry VAT, so the mixed sum to look out for is 1.180,00 + 118,74 +
    // 12,18 = 1.310,92.
    QTest::newRow("Fatura Hareket Raporu 1")
        << "Raporlar/Fatura/Fatura Hareket"
        << "faturahareketraporu1.frf"
        << "" << QStringList{"USD", "EURO", "118,74 USD"} << QStringList{"1.310,92"};
    QTest::newRow("the cheque list") << "Raporlar/Cek"
                                     << "cekrapor1.frf"
                                     << "" << QStringList{"USD", "EURO", "100,37 USD"} << QStringList{"1.110,96"};
    // This item opens its preview straight away, so printOf() takes the text from the preview
    // window and the command with its sort box and print name is not needed. Both columns are
    // empty for that reason.
    QTest::newRow("Günlük Hareketleri Yazdır")
        << "Diğer/Yönetim/Günlük Hareketleri Yazdır"
        << ""
        << "" << QStringList{"USD", "EURO", "100,37 USD", "200,37 USD"} << QStringList{"1.110,96", "1.111,33"};
}

void TestMoneySweep::printsShowEachCurrencyApart()
{
    QFETCH(QString, item);
    QFETCH(QString, print);
    QFETCH(QString, index);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    Program p;
    p.addDocuments();
    // The start date is set before listele(), which reads it, and the sort column after it, ahead
    // of the print that uses it. Changing that order would list with the old dates.
    const QString printed = p.printOf(item, [&](shell::ReportWindow& w) {
        // From the first of the year 2000: the balance report asks a start date.
        if (auto* from = w.findChild<QLineEdit*>(QStringLiteral("edt_islemtarihi1")))
            from->setText(QStringLiteral("01.01.2000"));
        QVERIFY(w.listele());
        if (!index.isEmpty()) w.cmb_index1->setCurrentText(index);
        if (print.endsWith(QLatin1String(".frf"))) {
            QVERIFY(w.yazdir(print));
            return;
        }
        if (print == QStringLiteral("İndexe Göre Grup Raporu")) {
            QVERIFY(w.IndexeGoreGrupRaporu1Click());
            return;
        }
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == print) {
                QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
                return;
            }
        QFAIL(qPrintable(print));
    });
    // An empty text would satisfy the checks on absent figures without anything having been
    // printed. It is ruled out first, with the program's messages as the reason.
    QVERIFY2(!printed.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
    for (const QString& t : texts) QVERIFY2(printed.contains(t), qPrintable(t + QStringLiteral(" not in\n") + printed));
    for (const QString& t : absent) QVERIFY2(!printed.contains(t), qPrintable(t + QStringLiteral(" in\n") + printed));
    QVERIFY2(mixedFigures(printed).isEmpty(), qPrintable(mixedFigures(printed).join(QLatin1Char(' '))));
}

void TestMoneySweep::theOrderLineReportSumsNoUnitPriceNorMultiplier()
{
    // The order-line report's footer read "Tutar 200,00" (the unit prices)
    // and its boxes "Özel Carpan 1,00" (the multipliers).
    Program p;
    p.addDocuments();
    bool shown = false;
    p.opener.setShower([&](QDialog& w) {
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        QVERIFY(report);
        QVERIFY(report->listele());
        // The boxes must be missing altogether, not merely empty, so the map of total boxes is
        // asked for their names. For the two price columns the footer has to have no text, as a
        // "0,00" would still be a sum.
        for (const char* box : {"tozelcrp1", "tozelcrp2", "tozelcrp3"})
            QVERIFY2(!report->totalBoxes.contains(QString::fromLatin1(box)), box);
        QCOMPARE(report->grid().footerText(QStringLiteral("TUTAR")), QString());
        QCOMPARE(report->grid().footerText(QStringLiteral("BIRIMFIYATI")), QString());
        QVERIFY(shell::reportmoney::faults(report->definition()).isEmpty());
        shown = true;
    });
    QCOMPARE(p.opener.open(QStringLiteral("Raporlar/Sipariş/Sipariş Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestMoneySweep::invoiceLinePrintsShowTheInvoicesCurrencyBesideItsAmounts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Fatura Hareket Raporu 1")
        << "faturahareketraporu1.frf" << QStringList{"USD", "5,00", "11,80", "3,37"};
    QTest::newRow("Fatura Hareket Raporu 2") << "faturahareketraporu2.frf" << QStringList{"USD", "10,00", "11,80"};
}

void TestMoneySweep::invoiceLinePrintsShowTheInvoicesCurrencyBesideItsAmounts()
{
    // "Fatura Hareket Raporu 1" printed a USD invoice's line of a TL-priced
    // card as "TL 212,50 … 11,80": the card's currency and price beside the
    // line's total in dollars, under a total of "15,17 USD".
    QFETCH(QString, layout);
    QFETCH(QStringList, texts);
    Program p;
    // This slot makes one invoice and does not call addDocuments(), so each figure on the print
    // comes from its two lines. Its total of 15,17 is 11,80 + 3,37.
    const qint64 invoice = p.add("FATURA", {{QStringLiteral("FATURANO"), QStringLiteral("U-1")},
                                            {QStringLiteral("FATURATARIHI"), today()},
                                            {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                                            {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                                            {QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                                            {QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD")},
                                            {QStringLiteral("USDKURU"), 42.5},
                                            {QStringLiteral("GENELTOPLAM"), 15.17}});
    // 2 × 212,50 TL at 42,50 = 2 × 5,00 USD with 18% VAT; 1 × 3,37 USD without.
    const struct {
        // `price` is in the card's currency and `rate` turns it into the invoice's: 212,50 TL ×
        // 1/42,5 = 5,00 USD. `net` and `vat` are in the invoice's currency already, 2 × 5,00 =
        // 10,00 and 1,80. DOVIZLITUTAR goes the other way, 11,80 × 42,5 = 501,50 in the card's TL.
        const char* currency;
        double price, rate, quantity, net, vat;
    } lines[] = {{"TL", 212.5, 1.0 / 42.5, 2.0, 10.0, 1.8}, {"USD", 3.37, 1.0, 1.0, 3.37, 0.0}};
    for (const auto& l : lines)
        p.add("FATURAHAREKETI", {{QStringLiteral("FATURAKAYITNO"), invoice},
                                 {QStringLiteral("FATURANO"), QStringLiteral("U-1")},
                                 {QStringLiteral("FATURATARIHI"), today()},
                                 {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                                 {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                                 {QStringLiteral("STOKADI"), QStringLiteral("Mal")},
                                 {QStringLiteral("PARABIRIMI"), QString::fromLatin1(l.currency)},
                                 {QStringLiteral("TUTAR"), l.price},
                                 {QStringLiteral("DOVIZKURU"), l.rate},
                                 {QStringLiteral("MIKTAR"), l.quantity},
                                 {QStringLiteral("BIRIMFIYATI"), l.price * l.rate},
                                 {QStringLiteral("BURUTTUTAR"), l.net},
                                 {QStringLiteral("NETTUTAR"), l.net},
                                 {QStringLiteral("KDVTUTARI"), l.vat},
                                 {QStringLiteral("TOPLAMTUTAR"), l.net + l.vat},
                                 {QStringLiteral("DOVIZLITUTAR"), (l.net + l.vat) / l.rate}});
    const QStringList printed =
        p.printOf(QStringLiteral("Raporlar/Fatura/Fatura Hareket"), [&](shell::ReportWindow& w) {
             QVERIFY(w.listele());
             QVERIFY(w.yazdir(layout));
         }).split(QLatin1Char('\n'));
    // `printed` is a list, so contains() on it asks for a whole printed text: "5,00" is not
    // satisfied by "15,00", nor is "TL" found inside a longer word. `all` is one string and finds
    // a part anywhere, which suits the search for 212,50.
    const QString all = printed.join(QLatin1Char('|'));
    for (const QString& t : texts) QVERIFY2(printed.contains(t), qPrintable(t + QStringLiteral(" not in ") + all));
    // Every row and the total in dollars: no "TL" beside them, no TL price.
    QVERIFY2(!printed.contains(QStringLiteral("TL")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("212,50")), qPrintable(all));
    // The rows add up to the total under them: 11,80 + 3,37.
    QVERIFY2(printed.contains(QStringLiteral("15,17 USD")), qPrintable(all));
}

void TestMoneySweep::documentPrintsAndWordsNameTheirOwnCurrency_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");  ///< the document's amount as printed
    QTest::addColumn<QString>("word");    ///< the currency as its words name it
    // "Tutar 50,00 USD / Yalnız Elli TL": the receipts, advices and the
    // invoice wrote every amount's words in TL.
    const QList<std::tuple<const char*, const char*, const char*, const char*>> currencies{
        {"TL", "1.000,00", "TL", "1.180,00"},
        {"USD", "100,37", "ABD Doları", "118,74"},
        {"EURO", "10,59", "Euro", "12,18"}};
    // An order's and a note's grand totals, TL whatever their currency: the
    // invoice's totals at 100 and 200.
    const QHash<QString, QString> inTl{{QStringLiteral("TL"), QStringLiteral("1.180,00")},
                                       {QStringLiteral("USD"), QStringLiteral("11.874,00")},
                                       {QStringLiteral("EURO"), QStringLiteral("2.436,00")}};
    // Eight prints in three currencies make 24 rows. The order and the note are checked against
    // the TL totals, the invoice against its total with VAT, and the other five against the net
    // amount. Where the words name a currency, the invoice uses the code and the rest its name.
    for (const char* print :
         {"Makbuz", "Dekont", "Çek Dekontu", "Senet Dekontu", "Senet", "Fatura", "Sipariş", "İrsaliye"})
        for (const auto& [currency, amount, word, invoiceTotal] : currencies) {
            // The order and the delivery note print their grand total, in TL and without words.
            const bool tl = qstrcmp(print, "Sipariş") == 0 || qstrcmp(print, "İrsaliye") == 0;
            const bool invoice = qstrcmp(print, "Fatura") == 0 || tl;
            // A document's words name its currency by its code.
            QTest::addRow("%s %s", print, currency)
                << QString::fromUtf8(print) << QString::fromLatin1(currency)
                << (tl ? inTl.value(QString::fromLatin1(currency))
                       : QString::fromLatin1(invoice ? invoiceTotal : amount))
                << (invoice ? QString::fromLatin1(currency) : QString::fromUtf8(word));
        }
}

void TestMoneySweep::documentPrintsAndWordsNameTheirOwnCurrency()
{
    QFETCH(QString, print);
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, word);
    Program p;
    p.addDocuments();
    Transaction& tr = p.db.defaultTransaction();
    // Finds the fixture's document by its currency and takes the first row's key, or 0 when there
    // is none. TL has a cancelled invoice, order and note as well, which `extra` filters out. The
    // money and paper tables have a single row for each currency and need no filter.
    const auto keyOf = [&](const char* table, const char* currencyColumn, const QString& extra = {}) {
        return test::rowTexts(p.db, tr,
                              QStringLiteral("select KAYITNO from %1 where %2 = :c%3")
                                  .arg(QString::fromLatin1(table), QString::fromLatin1(currencyColumn), extra),
                              {{QStringLiteral("c"), currency}})
            .value(0)
            .toLongLong();
    };
    QString text;
    QString words;
    if (print == QLatin1String("Makbuz") || print == QLatin1String("Dekont")) {
        cashbank::MoneyPrints prints(p.db, tr, p.session.ctx);
        const bool cash = print == QLatin1String("Makbuz");
        const auto printed = cash ? prints.cashReceipt(keyOf("KASA", "PARABIRIMI"), {})
                                  : prints.bankAdvice(keyOf("BANKA", "PARABIRIMI"), {});
        text = test::printedTexts(printed->report).join(QLatin1Char('\n'));
        // The words are formed again from the amount the print itself carries and then looked for
        // in the printed text. This shows that the print used its own currency for them, without
        // the wording being written out here.
        words =
            cashbank::MoneyPrints::words(printed->row->value(QStringLiteral("TUTAR")), currency).value_or(QString());
    } else if (print == QStringLiteral("Sipariş") || print == QStringLiteral("İrsaliye")) {
        // These two prints have no words, so `words` stays empty and the block that checks them is
        // skipped for both.
        const bool order = print == QStringLiteral("Sipariş");
        const qint64 key = order ? keyOf("SIPARIS", "DOVIZPARABIRIMI", QStringLiteral(" and SIPARISDURUMU = 'ESKİ'"))
                                 : keyOf("IRSALIYE", "DOVIZPARABIRIMI", QStringLiteral(" and IRSALIYEDURUMU = 'ESKİ'"));
        const auto printed =
            order ? orders::orderForm(p.db, tr, kCompany, p.session.ctx.programyolu, orders::kOrderLayout, key)
                  : orders::noteForm(p.db, tr, kCompany, p.session.ctx.programyolu, orders::kNoteLayout, key);
        QVERIFY(printed);
        text = test::printedTexts(printed->report).join(QLatin1Char('\n'));
    } else if (print == QLatin1String("Fatura")) {
        invoicing::InvoicePrints prints(p.db, tr, p.session.ctx);
        const auto printed =
            prints.print(invoicing::InvoiceLayout::DesignA4,
                         keyOf("FATURA", "DOVIZPARABIRIMI", QStringLiteral(" and FATURADURUMU <> 'İPTAL'")),
                         invoicing::InvoicePrintOptions{});
        QVERIFY(printed);
        text = test::printedTexts(printed->report).join(QLatin1Char('\n'));
        words = printed->amountInWords;
    } else {
        const bool cheque = print == QStringLiteral("Çek Dekontu");
        portfolio::PaperPrints prints(p.db, tr, p.session.ctx,
                                      cheque ? portfolio::PaperType::Cheque : portfolio::PaperType::Note);
        // The print's name settles the class and the layout together: a cheque has its advice, and
        // a note either the note itself or its advice. The amount in words is made from
        // VADELITUTAR, not TUTAR.
        const QString layout = cheque                            ? portfolio::PaperPrints::kChequeAdvice
                               : print == QLatin1String("Senet") ? portfolio::PaperPrints::kNote
                                                                 : portfolio::PaperPrints::kNoteAdvice;
        const auto printed = prints.paper(layout, keyOf(cheque ? "CEKLER" : "SENETLER", "PARABIRIMI"), {});
        text = test::printedTexts(printed->report).join(QLatin1Char('\n'));
        words = prints.amountWords(printed->row->value(QStringLiteral("VADELITUTAR")), currency).value_or(QString());
    }
    // The words are printed, name the document's own currency and no other.
    if (print != QStringLiteral("Sipariş") && print != QStringLiteral("İrsaliye")) {
        QVERIFY2(!words.isEmpty() && text.contains(words.trimmed()),
                 qPrintable(words + QStringLiteral(" not in\n") + text));
        QVERIFY2(words.contains(word), qPrintable(words));
        // A space is put before the words and before TL, so TL is found where a word begins and
        // not inside one. The document's own name is skipped by comparison, and case matters: Euro
        // and EURO are two entries, and only the one expected may appear.
        for (const QString& other : {QStringLiteral(" TL"), QStringLiteral("ABD Doları"), QStringLiteral("Euro"),
                                     QStringLiteral("USD"), QStringLiteral("EURO")})
            if (other.trimmed() != word) QVERIFY2(!(QLatin1Char(' ') + words).contains(other), qPrintable(words));
    }
    // The amount is printed as it stands, no figure adds currencies, and a
    // foreign amount says what it is in.
    QVERIFY2(text.contains(amount), qPrintable(amount + QStringLiteral(" not in\n") + text));
    QVERIFY2(mixedFigures(text).isEmpty(), qPrintable(mixedFigures(text).join(QLatin1Char(' '))));
    // The order and the delivery note keep their figures in TL whatever their currency, and say so.
    const bool inTl = print == QStringLiteral("Sipariş") || print == QStringLiteral("İrsaliye");
    // A TL receipt or invoice may leave its currency unsaid. A foreign document has to name its
    // own, and an order or a note has to say TL even where its account is in USD, as 11.874,00
    // beside USD would be read as dollars.
    const QString named = inTl ? QStringLiteral("TL") : currency;
    if (named != QLatin1String("TL") || inTl)
        QVERIFY2(text.contains(named), qPrintable(named + QStringLiteral(" not in\n") + text));
}

void TestMoneySweep::tlTotalBoxesNameWhatTheyLeaveOutForWantOfARate_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // 1.180,00 TL, 118,74 USD at 100 and 12,18 EURO at 200 of invoices, the
    // same in TL of orders and notes (a cancelled one out); 1.000,00 TL,
    // 100,37 USD and 10,59 EURO of money rows and cheques; and of each a
    // 200,37 USD one without a rate (200,00 TL of an order or note).
    const QString left = QStringLiteral("; kur yok: 200,37 USD");
    // 1.180,00 + 11.874,00 + 2.436,00 = 15.490,00. The cancelled 3.540,00 is not in it, and the
    // unrated invoice is named behind the figure in its own currency.
    QTest::newRow("invoice report") << "Raporlar/Fatura/Fatura"
                                    << "edt_toplamtutar1"
                                    << "15.490,00" + left;
    // The orders' and notes' amounts are TL, the USD account's unrated 200,00 too: nothing is left out.
    QTest::newRow("order report") << "Raporlar/Sipariş/Sipariş"
                                  << "toplamtutar1"
                                  << "15.690,00";
    QTest::newRow("delivery-note report") << "Raporlar/İrsaliye/İrsaliye"
                                          << "toplamtutar1"
                                          << "15.690,00";
    // The net amounts at their rates, 1.000,00 + 10.037,00 + 2.118,00. Nothing was paid out, so
    // the balance box of the next row shows the same text.
    QTest::newRow("cash report Gelir") << "Raporlar/Kasa"
                                       << "edt_toplamgelir"
                                       << "13.155,00" + left;
    QTest::newRow("cash report Bakiye") << "Raporlar/Kasa"
                                        << "edt_bakiye"
                                        << "13.155,00" + left;
    QTest::newRow("bank report Giriş") << "Raporlar/Banka"
                                       << "edt_toplamgelir"
                                       << "13.155,00" + left;
    QTest::newRow("cheque report Giriş") << "Raporlar/Cek"
                                         << "edt_toplamgiris"
                                         << "13.155,00" + left;
    // The rated notes of the fixture have no type and are in neither side's sum. The unrated one
    // is a customer's, so it is named, while the TL figure itself stays at zero.
    QTest::newRow("note report Giriş") << "Raporlar/Senet"
                                       << "edt_toplamgiris"
                                       << "0,00" + left;
    QTest::newRow("note report Bakiye") << "Raporlar/Senet"
                                        << "edt_bakiye"
                                        << "0,00" + left;
    // The stock movements of the unrated invoice alone.
    QTest::newRow("stock movement report Çıkış") << "Raporlar/Stok/Stok Hareket"
                                                 << "Toplam Çıkış Tutar"
                                                 << "0" + left;
    // No stock movement comes in and 200,37 USD goes out, so the difference is negative, and the
    // remark keeps the sign. These boxes write a bare 0 where those of the money reports write
    // 0,00.
    QTest::newRow("stock movement report Fark") << "Raporlar/Stok/Stok Hareket"
                                                << "Fark Tutarı"
                                                << "0; kur yok: -200,37 USD";
}

void TestMoneySweep::tlTotalBoxesNameWhatTheyLeaveOutForWantOfARate()
{
    // A USD document kept without a rate vanished from every TL total box
    // without a word, while the footer beside it counted it in USD.
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, text);
    Program p;
    p.addDocuments();
    p.addUnratedDocuments();
    bool shown = false;
    p.opener.setShower([&](QDialog& w) {
        auto* report = qobject_cast<shell::ReportWindow*>(&w);
        QVERIFY(report);
        QVERIFY(report->listele());
        // Most reports have the box as a child under its object name. The stock movement window
        // keeps its boxes in a map by their captions, so for that window the search by name is
        // replaced by a look into `totals`.
        auto* edit = report->findChild<QLineEdit*>(box);
        if (auto* movements = qobject_cast<stock::Tfrm_stokhareketrapor*>(report)) edit = movements->totals.value(box);
        QVERIFY2(edit, qPrintable(box));
        QCOMPARE(edit->text(), text);
        shown = true;
    });
    QCOMPARE(p.opener.open(item), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestMoneySweep::theInvoiceWindowsTlValueSaysWhenItHasNoRate_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("TL") << "D-1"
                        << "1.180,00";
    QTest::newRow("USD at 100") << "D-2"
                                << "11.874,00";
    // A USD invoice kept without a rate showed "TL Tutarı 0,00".
    QTest::newRow("USD without a rate") << "ESKİ-F"
                                        << "kur yok";
}

void TestMoneySweep::theInvoiceWindowsTlValueSaysWhenItHasNoRate()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    Program p;
    p.addDocuments();
    p.addUnratedDocuments();
    // The invoice is found by its number, as keys are given out by the database. A missing one
    // gives 0, which the check below stops at before the window is asked for an invoice that does
    // not exist.
    const qint64 key = test::rowTexts(p.db, p.db.defaultTransaction(),
                                      QStringLiteral("select KAYITNO from FATURA where FATURANO = :n"),
                                      {{QStringLiteral("n"), number}})
                           .value(0)
                           .toLongLong();
    QVERIFY(key > 0);
    QString shown;
    p.opener.setShower([&](QDialog& w) {
        if (!qobject_cast<invoicing::Tfrm_fatura*>(&w)) return;
        // The window fills its invoice as it is shown.
        w.show();
        // The label is read between show() and close(): before the first it has not been filled,
        // and after the second the window need not be there. QCOMPARE at the end compares a copy
        // of the text.
        shown = w.findChild<QLabel*>(QStringLiteral("lbl_tltutari"))->text();
        w.close();
    });
    invoicing::InvoiceWindowRequest request;
    request.invoice = key;
    QCOMPARE(p.opener.open(shell::WindowRequest(request)), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, text);
}

void TestMoneySweep::theBordroPrintTotalsEachCurrencyApart_data()
{
    QTest::addColumn<QString>("item");   ///< the paper window's menu item
    QTest::addColumn<QString>("table");  ///< its papers
    // The note window prints its bordro by the same road (Bordro::print).
    QTest::newRow("cheques") << "Çek"
                             << "CEKLER";
}

void TestMoneySweep::theBordroPrintTotalsEachCurrencyApart()
{
    // The bordro of a 1.000 TL and a 500 USD cheque printed its rows' sum as
    // "Toplam 1.500,00" under the window's "1.000,00 TL; 500,00 USD".
    QFETCH(QString, item);
    QFETCH(QString, table);
    Program p;
    p.addDocuments();
    Transaction& tr = p.db.defaultTransaction();
    // The fixture's TL, USD and EURO papers, in the portfolio.
    const QString kind = table == QLatin1String("CEKLER") ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
    // The fixture's papers have no payment state, and the bordro takes those in the portfolio. The
    // update also sets the type, so the same statement would serve for notes, which the fixture
    // leaves without one.
    Query::exec(p.db, tr, QStringLiteral("update %1 set ODEMEDURUMU = :p, %2 = :t").arg(table, kind),
                {{QStringLiteral("p"), portfolio::words::kPortfoy}, {QStringLiteral("t"), portfolio::words::kMusteri}});
    const QStringList keys =
        test::rowTexts(p.db, tr, QStringLiteral("select KAYITNO from %1 order by KAYITNO").arg(table));
    tr.commitWrites();
    // One paper for each currency, the cancelled document having none. With fewer, the totals
    // below would not bring three currencies together.
    QCOMPARE(keys.size(), 3);
    QString printed;
    QStringList cut;
    QString box;
    QStringList debit;
    p.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<portfolio::PaperWindow*>(&d);
        if (!w) return;
        // The first action opens the bordro window from the paper window. Each paper is then shown
        // by its key and sent over by the second action, which works on the paper in view, so
        // showKey() has to come before it.
        QVERIFY(test::press(w->findChild<QAction*>(QStringLiteral("VadeEkrani1"))));
        portfolio::Tfrm_vadehesapla* bordro = w->bordroWindow();
        QVERIFY2(bordro, qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
        for (const QString& key : keys) {
            QVERIFY(w->showKey(key.toLongLong()));
            QVERIFY(test::press(w->findChild<QAction*>(QStringLiteral("EkranaAktar1"))));
        }
        box = bordro->edt_talacak->text();
        // The papers are customers' ones and fill the credit side. The debit side stays without
        // any, and its three boxes are read to see what an empty side shows.
        debit = {bordro->edt_tborc->text(), bordro->edt_bortgun->text(), bordro->edt_borttarih->text()};
        // The hook stands in for the preview: it prepares the report and reads the pages while
        // they exist. `cut` collects the texts of the title band that reach outside their boxes,
        // where a total of three currencies needs the most room.
        bordro->showPrint = [&printed, &cut](cashbank::MoneyPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            printed = test::printedTexts(*doc).join(QLatin1Char('\n'));
            cut = test::textsOutsideTheirBoxes(*doc, ReportBand::Type::ReportTitle);
        };
        QVERIFY(test::press(bordro->findChild<QAction*>(QStringLiteral("BodroCikar1"))));
        bordro->close();
    });
    QCOMPARE(p.opener.open(item), shell::ModuleOpener::Outcome::Opened);
    p.opener.setShower({});
    QCOMPARE(box, QStringLiteral("1.000,00 TL; 10,59 EURO; 100,37 USD"));
    // A side without papers: its amount "0,00", no average day, and its date
    // box empty rather than "0".
    QCOMPARE(debit, (QStringList{QStringLiteral("0,00"), QString(), QString()}));
    // "Toplam Tutar" and the rows' sum, each currency apart.
    QVERIFY2(printed.contains(box), qPrintable(printed));
    // Each sum has to appear at least twice, in the heading's total and in the sum under the rows.
    // Once would mean that one of the two still adds currencies or leaves one out.
    for (const QString& sum : {QStringLiteral("1.000,00"), QStringLiteral("10,59 EURO"), QStringLiteral("100,37 USD")})
        QVERIFY2(printed.count(sum) >= 2, qPrintable(sum + QStringLiteral(" not twice in\n") + printed));
    QVERIFY2(mixedFigures(printed).isEmpty(), qPrintable(mixedFigures(printed).join(QLatin1Char(' '))));
    // The heading's figures print whole: three currencies' total was cut after the second.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('|'))));
}

}  // namespace tst_moneysweep

// The moc file included below is needed because the Q_OBJECT class is declared in a .cpp file: its
// generated code has to be compiled where the class is visible.
NORELSA_TEST_MAIN(tst_moneysweep, TestMoneySweep)

#include "tst_moneysweep.moc"
