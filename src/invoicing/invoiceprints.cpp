/*
 * Builds the reports that print an invoice or a list of invoices, and writes the audit lines for
 * printing and deletion. Printing one invoice runs in a fixed order: read the header and recompute
 * its totals from the lines, load a layout file, open queries under the dataset names that layouts
 * use, then write texts into named objects. The returned InvoicePrint owns both the report and the
 * datasets bound to it, so it has to stay alive for as long as its report is used. An invoice that
 * is not found gives a null pointer, while a refused print throws InvoicePrintError. Dataset names
 * are not global: the same name can stand for different tables in different print methods.
 */
#include "invoiceprints.h"

#include "amountinwords.h"
#include "auditlog.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoicemath.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "linepictures.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "vatbreakdown.h"

#include <QDir>
#include <QFileInfo>

namespace nor::invoicing {

const QString InvoicePrints::kNoPrintRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Yazdır)");
const QString InvoicePrints::kNoRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
const QString InvoicePrints::kNoNetRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)");
const QString InvoicePrints::kNoNetRightButton = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama");
const QString InvoicePrints::kTaxOfficeWarning =
    QStringLiteral(" D İ K K A T !  Vergi Dairesi ve No Boş. Resmi Faturada sorun olabilir. Doldurmanızı öneririz. ");
const QString InvoicePrints::kBalanceNote =
    QStringLiteral("Aynı Cariye ait faturaları ard arda keserken en son bakiyeyi yazdırır.");
const QString InvoicePrints::kNoIndex = QStringLiteral("Öncelikle İndex Secmelisiniz");
const QString InvoicePrints::kAuditEvent = QStringLiteral("FATURA YAZILDI----");
const QString InvoicePrints::kDeletionEvent = QStringLiteral("FATURA SİLME----");

namespace {

/// The preview is named after the report: the layout's own title, else the
/// invoice's kind and number; never the layout's file name.
void nameAfterInvoice(Report& report, const InvoiceHeader& h)
{
    // A title set in the layout wins. Otherwise an invoice without a kind and with the number
    // "A12" is called "Fatura A12", and one without a number is called by its kind alone. The
    // layout must be loaded before this runs, because its title decides.
    if (!report.title().trimmed().isEmpty()) return;
    const QString kind = h.FATURATURU.trimmed().isEmpty() ? QStringLiteral("Fatura") : h.FATURATURU.trimmed();
    report.setTitle(h.FATURANO.trimmed().isEmpty() ? kind : kind + QLatin1Char(' ') + h.FATURANO.trimmed());
}

// The first pattern writes the grand total of the audit line, the second the amounts of the VAT
// and currency tables in fillTotalsTables.
const QString kAmountPattern = QStringLiteral("#,###.00");
const QString kAmountFormat = QStringLiteral("#,##0.00");

/// The rate a TL print multiplies a foreign-currency invoice's amounts by;
/// none for a foreign invoice without a rate, 1 for a TL invoice.
std::optional<double> printRate(const InvoiceHeader& h)
{
    // The currency is compared trimmed and in capitals, so " usd " finds the same rate as "USD".
    const QString currency = h.DOVIZPARABIRIMI.trimmed().toUpper();
    if (!shell::DayRate::isForeign(currency)) return 1.0;
    // Only foreign currencies get this far: EURO reads EUROKURU and any other reads USDKURU.
    const double rate = currency == QLatin1String("EURO") ? h.EUROKURU : h.USDKURU;
    // An empty result is kept apart from 1.0 on purpose: tlPrintRefusal turns it into a refusal,
    // whereas 1.0 means that the amounts are in TL already.
    if (!shell::DayRate::isGiven(rate)) return std::nullopt;
    return rate;
}

QString findLayout(const QString& programFolder, const QString& fileName)
{
    // A name that is absolute, or that exists relative to the working directory, is used before
    // the program folder is tried. If neither place has the file the name comes back unchanged, so
    // a returned path does not prove that the file exists.
    if (QFileInfo(fileName).isAbsolute() || QFileInfo::exists(fileName) || programFolder.isEmpty()) return fileName;
    const QString inProgram = QDir(programFolder).filePath(fileName);
    return QFileInfo::exists(inProgram) ? inProgram : fileName;
}

QString layoutFile(InvoiceLayout layout, const InvoicePrintOptions& options)
{
    // Only the main layout has a configurable name, so only there can the result be empty for a
    // listed layout. print() and layoutPath() both test for that before they look for a file.
    switch (layout) {
        case InvoiceLayout::Main:
            return options.layoutName.trimmed();
        case InvoiceLayout::DesignA5:
            return QStringLiteral("fatura3.frf");
        case InvoiceLayout::DesignA4:
            return QStringLiteral("fatura2.frf");
        case InvoiceLayout::Second:
            return QStringLiteral("fatura4.frf");
    }
    return {};
}

// The serial numbers of a sale leave the stock, those of a purchase enter it.
QString serialDirection(const QString& invoiceKind)
{
    // The match is exact, and any kind other than these three counts as entering the stock.
    // serialNumbers() filters by this word, so a new kind that takes goods out has to be added
    // here or its serial numbers will not be found.
    if (invoiceKind == kind::kSatis || invoiceKind == kind::kAlimIade || invoiceKind == kind::kGelir)
        return QStringLiteral("ÇIKIŞ");
    return QStringLiteral("GİRİŞ");
}

}  // namespace

const QString InvoicePrints::kGroupedLayout = QStringLiteral("hareketgrupraporu1.frf");
const QString InvoicePrints::kSingleFormLayout = QStringLiteral("rp_fatura2.frf");
const QString InvoicePrints::kPictureLayout = QStringLiteral("faturaresimli1.fr3");

// Constructor and destructor are defined here because the class holds its datasets and line source
// through unique_ptr, and destroying those needs the complete types, which this file includes.
InvoicePrint::InvoicePrint() = default;
InvoicePrint::~InvoicePrint() = default;

const QStringList& InvoicePrints::groupColumns()
{
    // This list is the gate for column names that become part of SQL text, where a bound parameter
    // cannot stand for a column. duplicateValues() uses the names on fatura and grouped() on
    // faturahareketi, so a name added here reaches both statements.
    static const QStringList columns{
        QStringLiteral("Faturatarihi"),   QStringLiteral("Faturano"),      QStringLiteral("Cariunvan"),
        QStringLiteral("Carikod"),        QStringLiteral("Irsaliyeo"),     QStringLiteral("Irsaliyetarihi"),
        QStringLiteral("Kayitno"),        QStringLiteral("Faturaturu"),    QStringLiteral("Aciklama"),
        QStringLiteral("faturadurumu"),   QStringLiteral("Ozelkod"),       QStringLiteral("Geneltoplam"),
        QStringLiteral("Iskontoorani"),   QStringLiteral("Iskontotutari"), QStringLiteral("Kdvorani"),
        QStringLiteral("Kdvtutari"),      QStringLiteral("Malzemetutari"), QStringLiteral("Acikkapali"),
        QStringLiteral("Cariadres"),      QStringLiteral("Kullanici"),     QStringLiteral("Degistirmetarihi"),
        QStringLiteral("Vdairesi"),       QStringLiteral("Vno"),           QStringLiteral("Evrakkayitno"),
        QStringLiteral("Evrakcinsi"),     QStringLiteral("ODEMESEKLI"),    QStringLiteral("FOZELGRUBU"),
        QStringLiteral("SATISTEMSILCISI")};
    return columns;
}

bool InvoicePrints::isGroupColumn(const QString& column)
{
    for (const QString& c : groupColumns())
        if (c.compare(column.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Returns the statement without running it. For " faturano " the chosen column is FATURANO, and
// the rows are each invoice number found more than once in the company with its count; "order by
// 2" sorts by that column, not by the count. A name outside the list gives no statement.
std::optional<columns::ListStatement> InvoicePrints::duplicateValues(const QString& company, const QString& column)
{
    // The column goes into the statement's text, so it comes from the fixed list only.
    QString chosen;
    // The text taken is the list's own entry, never the caller's string. QString::toUpper works in
    // the C locale, so "Irsaliyeo" becomes IRSALIYEO under Turkish settings too, without a dotted
    // capital I.
    for (const QString& c : groupColumns())
        if (c.compare(column.trimmed(), Qt::CaseInsensitive) == 0) chosen = c.toUpper();
    if (chosen.isEmpty()) return std::nullopt;
    return columns::ListStatement{QStringLiteral("select count(*) ADET, ") + chosen +
                                      QStringLiteral(" from fatura where sirketkodu = :s group by ") + chosen +
                                      QStringLiteral(" having count(*) > 1 order by 2"),
                                  {{QStringLiteral("s"), shell::sqlValue(company)}}};
}

InvoicePrints::InvoicePrints(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

QString InvoicePrints::layoutPath(InvoiceLayout layout, const InvoicePrintOptions& options) const
{
    // An empty main layout name gives an empty path here, so a caller can tell "no layout chosen"
    // from a layout file that was not found.
    const QString file = layoutFile(layout, options);
    return file.isEmpty() ? QString() : findLayout(m_ctx.programyolu, file);
}

QString InvoicePrints::layoutPath(const QString& fileName) const
{
    return findLayout(m_ctx.programyolu, fileName);
}

// Every print of a single invoice starts from this header. Its totals come from printedTotals()
// over the stored lines, not straight from the database row, which is why openHeader() later puts
// them over the row it reads.
std::optional<InvoiceHeader> InvoicePrints::header(qint64 key)
{
    InvoiceRepository invoices(m_db, m_tr);
    const std::optional<InvoiceHeader> stored = invoices.header(m_ctx.aktifsirketkodu, key);
    if (!stored) return stored;
    return printedTotals(*stored, invoices.lines(m_ctx.aktifsirketkodu, key));
}

bool InvoicePrints::lacksTaxOffice(const InvoiceHeader& h)
{
    // Both fields must be blank to count as lacking; a tax office without a number, or a number
    // without an office, does not.
    return h.VDAIRESI.trimmed().isEmpty() && h.VNO.trimmed().isEmpty();
}

std::optional<QString> InvoicePrints::tlPrintRefusal(const InvoiceHeader& h)
{
    // No text means that the TL print may go ahead, which includes a TL invoice, whose rate is 1.
    // Otherwise the message names the currency and the invoice's date, the day whose rate is
    // missing.
    if (printRate(h)) return std::nullopt;
    return shell::DayRate::missing(h.DOVIZPARABIRIMI, h.FATURATARIHI.date());
}

bool InvoicePrints::writeAuditLine(const InvoiceHeader& h, QString* error, const QDateTime& when)
{
    return appendAudit(kAuditEvent, h, error, when);
}

bool InvoicePrints::writeDeletionLine(const InvoiceHeader& h, QString* error, const QDateTime& when)
{
    return appendAudit(kDeletionEvent, h, error, when);
}

bool InvoicePrints::appendAudit(const QString& event, const InvoiceHeader& h, QString* error, const QDateTime& when)
{
    // The order of the fields is the order in the audit line: account title, invoice number, date,
    // grand total. Printing and deletion share it and differ only in the event text.
    const QStringList fields{h.CARIUNVAN, h.FATURANO, displayformat::formatDate(h.FATURATARIHI.date()),
                             displayformat::formatNumber(h.GENELTOPLAM, kAmountPattern)};
    return shell::AuditLog::append(m_ctx.programyolu, event, m_ctx.kullanici, m_ctx.aktifsirketkodu, fields, error,
                                   when);
}

QString InvoicePrints::amountInWords(const InvoiceHeader& h, const QStringList& lineCurrencies)
{
    // The header's currency decides; the currencies of the lines are consulted only when the
    // header has none.
    const QString currency = h.DOVIZPARABIRIMI.trimmed().isEmpty()
                                 ? shell::AmountInWords::invoiceCurrency(lineCurrencies, false)
                                 : h.DOVIZPARABIRIMI;
    return shell::AmountInWords::tutariyaziyadonustur(h.GENELTOPLAM, shell::AmountInWords::Shape::Document, currency);
}

// Works on the layout rather than on the data: each known amount object gets an expression such as
// "qry_fatura.GENELTOPLAM * qry_fatura.USDKURU". With a total of 100 and a rate of 30 the object
// prints 3000, while the dataset still holds 100.
void InvoicePrints::applyTlPrint(Report& report, const QString& currency)
{
    // Only a foreign-currency invoice has a rate to print by; a TL invoice
    // (or any other currency) keeps the amounts its layout prints.
    QString rate;
    if (currency == QStringLiteral("EURO"))
        rate = QStringLiteral("qry_fatura.EUROKURU");
    else if (currency == QStringLiteral("USD"))
        rate = QStringLiteral("qry_fatura.USDKURU");
    else
        return;
    // Pairs of object name and the field it prints. The first three belong to the line rows and
    // the others to the header row, and the rate is read from the header in both cases. An amount
    // object missing from this table keeps the invoice's currency on a TL print.
    const std::pair<const char*, const char*> objects[] = {
        {"Memo11", "frDBDataSet1.BIRIMFIYATI"},       {"Memo14", "frDBDataSet1.BURUTTUTAR"},
        {"Mtoplamtutar", "frDBDataSet1.TOPLAMTUTAR"}, {"Mnettutar", "qry_fatura.NETTUTAR"},
        {"Miskonto", "qry_fatura.ISKONTO2"},          {"Memo27", "qry_fatura.MALZEMETUTARI"},
        {"Memo17", "qry_fatura.KDVTUTARI"},           {"Memo16", "qry_fatura.GENELTOPLAM"},
        {"Mtevkifat", "qry_fatura.TEVKIFATTUTARI"}};
    // Every amount of the page goes over to TL, and the currency it names with them.
    ReportLayout layout = report.layout();
    // The layout being edited is a copy, so nothing reaches the report until setLayout() below,
    // and that is called only if at least one object was found.
    bool changed = false;
    if (ReportObject* o = layout.findObject(QStringLiteral("Mparabirimi"))) {
        // An object prints either a field or a fixed text. The currency object therefore loses its
        // field to show "TL", and the amount objects below lose their text to show the expression.
        o->field.clear();
        o->text = QStringLiteral("TL");
        changed = true;
    }
    for (const auto& [name, amount] : objects) {
        ReportObject* o = layout.findObject(QLatin1String(name));
        // Layouts need not contain all of these objects; one that is absent is passed over.
        if (!o) continue;
        o->field = QLatin1String(amount) + QStringLiteral(" * ") + rate;
        o->text.clear();
        changed = true;
    }
    if (changed) report.setLayout(std::move(layout));
}

// Runs a query and binds its rows to the report under every alias given, so layouts that use
// different names for the same data share one dataset. The print takes ownership, and the returned
// reference is valid as long as the print is.
Dataset& InvoicePrints::open(InvoicePrint& print, const QString& sql, const QVariantHash& params,
                             const QStringList& aliases)
{
    auto rows = std::make_unique<Dataset>(m_db, m_tr);
    rows->setSql(sql);
    rows->setParams(params);
    rows->open();
    // Binding comes after open(), so a query that throws leaves neither an alias nor a list entry
    // behind; openCommon() relies on this for the expenses. Moving the unique_ptr into the list
    // does not move the Dataset itself, so its address stays the same.
    for (const QString& alias : aliases) print.report.setDataset(alias, *rows);
    print.datasets.push_back(std::move(rows));
    return *print.datasets.back();
}

// Reads the whole header row, then replaces the seven total columns with the values of `h`. `h`
// must therefore come from header(): one read directly from the repository would bring back the
// stored totals.
void InvoicePrints::openHeader(InvoicePrint& print, const InvoiceHeader& h, const QStringList& aliases)
{
    Dataset& rows = open(
        print, QStringLiteral("select * from fatura where kayitno = :k and sirketkodu = :s"),
        {{QStringLiteral("k"), h.KAYITNO}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}, aliases);
    // The totals as printed (printedTotals): a header stored unrounded prints parts that add up.
    rows.showStoredValues({{QStringLiteral("NETTUTAR"), h.NETTUTAR},
                           {QStringLiteral("ISKONTO2"), h.ISKONTO2},
                           {QStringLiteral("MALZEMETUTARI"), h.MALZEMETUTARI},
                           {QStringLiteral("KDVTUTARI"), h.KDVTUTARI},
                           {QStringLiteral("TEVKIFATTUTARI"), h.TEVKIFATTUTARI},
                           {QStringLiteral("STOPAJTUTARI"), h.STOPAJTUTARI},
                           {QStringLiteral("GENELTOPLAM"), h.GENELTOPLAM}});
}

// Opens what both the standard and the freely chosen layouts need: lines, header, seller and
// notes. The lines must stay the first dataset opened, because pictures() takes datasets.front()
// as the lines.
void InvoicePrints::openInvoice(InvoicePrint& print, const InvoiceHeader& h)
{
    const QVariantHash byInvoice{{QStringLiteral("k"), h.KAYITNO},
                                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    open(print,
         QStringLiteral("select * from faturahareketi where faturakayitno = :k and sirketkodu = :s order by kayitno"),
         byInvoice, {QStringLiteral("frDBDataSet1"), QStringLiteral("faturahareketi")});
    openHeader(print, h, {QStringLiteral("qry_fatura"), QStringLiteral("fatura")});
    // The seller: the company's own title and tax office and number.
    open(print, QStringLiteral("select * from sirketler where sirketkodu = :s"),
         {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}, {QStringLiteral("qry_sirket")});
    // Record numbers are not unique across document types, so the type "Fatura" is part of the
    // condition and keeps the notes of other documents out.
    open(print, QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t"),
         {{QStringLiteral("k"), h.KAYITNO}, {QStringLiteral("t"), QStringLiteral("Fatura")}},
         {QStringLiteral("qry_aciklamalar"), QStringLiteral("faturaaciklamalar")});
}

void InvoicePrints::openAccountCard(InvoicePrint& print, const InvoiceHeader& h)
{
    open(print,
         QStringLiteral("select * from firmalar where carikod = :c and sirketkodu = :s order by firmalar.firma_kodu"),
         {{QStringLiteral("c"), shell::sqlValue(h.CARIKOD)},
          {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}},
         {QStringLiteral("qry_firmalar")});
}

// The alias is a parameter because the callers differ: openCommon() binds these rows as
// frDBDataSet4, a name that chosenLayout() gives to the cash movements.
void InvoicePrints::openCurrencyTotals(InvoicePrint& print, const InvoiceHeader& h, const QString& alias)
{
    open(print,
         QStringLiteral("select * from ttutarlari where evrakkayitno = :k and evrakcinsi = :e and sirketkodu = :s "
                        "order by ttutarlari.kayitno"),
         {{QStringLiteral("k"), h.KAYITNO},
          {QStringLiteral("e"), kDocumentKind},
          {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}},
         {alias});
}

// Opens the datasets in layers. The A5 and A4 designs stop after the invoice itself, the second
// layout also gets the account's card, movements, balances and the sums by currency, and the main
// layout gets everything. A dataset added here must be placed before or after the two early
// returns according to which layouts need it.
void InvoicePrints::openCommon(InvoicePrint& print, InvoiceLayout layout, const InvoiceHeader& h,
                               const InvoicePrintOptions& options)
{
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    const QVariant account = shell::sqlValue(h.CARIKOD);
    const QVariantHash byInvoice{{QStringLiteral("k"), h.KAYITNO}, {QStringLiteral("s"), company}};
    const QVariantHash byAccount{{QStringLiteral("c"), account}, {QStringLiteral("s"), company}};

    openInvoice(print, h);
    if (layout == InvoiceLayout::DesignA5 || layout == InvoiceLayout::DesignA4) return;

    openAccountCard(print, h);
    // The company first: so the engine walks the (company, account, date) index alone.
    open(print,
         QStringLiteral("select * from cari_hareket where sirketkodu = :s and carikod = :c order by "
                        "cari_hareket.islemtarihi"),
         byAccount, {QStringLiteral("frDBDataSet3")});
    // One row per currency, since amounts in different currencies cannot be added. With 500 in
    // borc and 200 in alacak the Bakiye is 300, and it turns negative when alacak is the larger.
    open(print,
         QStringLiteral("select parabirimi as ParaBirimi, sum(borc) ToplamBorc, sum(alacak) ToplamAlacak, "
                        "(sum(borc) - sum(alacak)) Bakiye from cari_hareket where carikod = :c and sirketkodu = :s "
                        "group by parabirimi"),
         byAccount, {QStringLiteral("frDBDataSet2")});
    open(print,
         QStringLiteral("select Parabirimi, count(*) Adet, sum(kdvtutari) Kdvtutari, sum(iskontotutari) Iskonto1, "
                        "sum(iskontotutari2) Iskonto2, sum(buruttutar) Buruttutar, sum(nettutar) Nettutar, "
                        "sum(toplamtutar) Toplamtutar from faturahareketi where faturakayitno = :k and sirketkodu = :s "
                        "group by PARABIRIMI"),
         byInvoice, {QStringLiteral("qry_pbtutarlari"), QStringLiteral("pbtutarlari")});
    if (layout != InvoiceLayout::Main) return;

    openCurrencyTotals(print, h, QStringLiteral("frDBDataSet4"));
    // The expenses are an extra of some layouts: a database without them prints without them.
    try {
        // Only this query is allowed to fail: a DbError here leaves qry_faturagiderler unbound and
        // the print goes on, while an error in any other query ends the print. The key is bound as
        // text here, unlike in the other queries.
        open(print, QStringLiteral("select * from faturagiderler where sirketkodu = :s and faturakayitno = :k"),
             {{QStringLiteral("s"), company}, {QStringLiteral("k"), QString::number(h.KAYITNO)}},
             {QStringLiteral("qry_faturagiderler")});
    } catch (const DbError&) {
    }
    const QVariantHash lineGroup{
        {QStringLiteral("s"), company}, {QStringLiteral("c"), account}, {QStringLiteral("k"), h.KAYITNO}};
    // Joins the lines of one stock name into a single row: two lines of 3 and 5 pieces print as
    // Miktar 8 with Adet 2, because Adet counts lines and not pieces.
    open(print,
         QStringLiteral("select Stokadi, sum(MIKTAR) as Miktar, sum(toplamtutar) Toplamtutar, count(*) Adet from "
                        "faturahareketi where sirketkodu = :s and carikod = :c and faturakayitno = :k group by "
                        "faturahareketi.stokadi order by 1"),
         lineGroup, {QStringLiteral("frDBDataSet6")});
    if (options.paperSector)
        open(print,
             QStringLiteral("select grupkodu, uretici, count(*) adet, sum(ozeltoplam) ozeltoplam from faturahareketi "
                            "where sirketkodu = :s and carikod = :c and faturakayitno = :k group by 1, 2 order by 1"),
             lineGroup, {QStringLiteral("frDBDataSet7")});
}

// The query does not use the invoice's key. It finds serial numbers by invoice number, account,
// date, company and direction together, so all of these must agree between the two records.
QString InvoicePrints::serialNumbers(const InvoiceHeader& h)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select serino from serinolar where evrakno = :n and carikodu = :c and islemtarihi = :t and "
                       "sirketkodu = :s and islemturu = :i order by serinolar.kayit_no"));
    q.bind(QStringLiteral("n"), shell::sqlValue(h.FATURANO));
    q.bind(QStringLiteral("c"), shell::sqlValue(h.CARIKOD));
    q.bind(QStringLiteral("t"), h.FATURATARIHI);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("i"), serialDirection(h.FATURATURU));
    q.execute();
    // Each number is preceded by a space, so "A1" and "A2" give " A1 A2", and an invoice without
    // serial numbers gives an empty text.
    QString text;
    while (q.next()) text += QLatin1Char(' ') + q.value(0).toString();
    return text;
}

// Writes finished texts into the layout's numbered table objects. `tlRate` is 1 for a print in the
// invoice's own currency; otherwise each amount is multiplied before it is formatted, so 12.50 at
// a rate of 30 is written as 375.
void InvoicePrints::fillTotalsTables(Report& report, const InvoiceHeader& h, const QList<InvoiceLine>& lines,
                                     double tlRate)
{
    // The VAT table as the invoice stores it: each rate's base and VAT
    // lowered by the header discount's share, to the kuruş, adding up to
    // the goods amount and the VAT printed.
    double total = 0.0;
    for (const InvoiceLine& l : lines) total += l.TOPLAMTUTAR;
    const auto amount = [tlRate](double v) { return displayformat::formatNumber(v * tlRate, kAmountFormat); };
    const auto breakdown = farkikdvoraninagoretutarinibulma(h, lines);
    // The layout has room for three rates, with objects numbered from 1 while the breakdown counts
    // from 0. An unused slot is skipped, which leaves the texts of its three objects as the layout
    // has them.
    for (int i = 0; i < 3; ++i) {
        const VatSlot& v = breakdown[static_cast<size_t>(i)];
        if (v.rate.isEmpty()) continue;
        report.setObjectText(QStringLiteral("Mkdvorani%1").arg(i + 1), v.rate);
        report.setObjectText(QStringLiteral("Mkdvtutari%1").arg(i + 1), amount(v.KDVTUTARI));
        report.setObjectText(QStringLiteral("Mkdvmatrahi%1").arg(i + 1), amount(v.NETTUTAR));
    }
    // The lines' amounts are in the invoice's currency, whatever their prices' currency.
    const QString own = h.DOVIZPARABIRIMI.trimmed().isEmpty() ? QStringLiteral("TL") : h.DOVIZPARABIRIMI.trimmed();
    // print() passes the literal 1.0 when nothing is converted, so the exact comparison is
    // reliable. The currency name has to change together with the amounts, or the converted sum
    // would carry the foreign name.
    report.setObjectText(QStringLiteral("MPBIRIMI1"), tlRate == 1.0 ? own : QStringLiteral("TL"));
    report.setObjectText(QStringLiteral("MPBTUTAR1"), amount(total));
}

// Prints the invoice in one of the four fixed layouts. The refusal of a TL print comes before any
// layout is loaded, and null is returned both for an unknown invoice and for a main layout without
// a file name.
std::unique_ptr<InvoicePrint> InvoicePrints::print(InvoiceLayout layout, qint64 key, const InvoicePrintOptions& options)
{
    const std::optional<InvoiceHeader> h = header(key);
    if (!h) return nullptr;
    // A foreign invoice without its rate is never printed in TL at 1.
    if (options.tlPrint)
        if (const std::optional<QString> refusal = tlPrintRefusal(*h)) throw InvoicePrintError(*refusal);
    const QString file = layoutFile(layout, options);
    if (file.isEmpty()) return nullptr;

    auto print = std::make_unique<InvoicePrint>();
    Report& r = print->report;
    r.load(findLayout(m_ctx.programyolu, file));
    nameAfterInvoice(r, *h);
    openCommon(*print, layout, *h, options);

    QStringList currencies;
    for (const InvoiceLine& l : InvoiceRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, key))
        currencies << l.PARABIRIMI;
    // A text given in the options wins even if it is empty; the words are worked out from the
    // total only when the option is not set at all.
    print->amountInWords = options.amountInWords.value_or(amountInWords(*h, currencies));
    r.setObjectText(QStringLiteral("Memo24"), print->amountInWords);
    r.setObjectText(QStringLiteral("mbakiye"), options.balanceText);

    // The two design layouts end here with their datasets, the words, the balance and the price
    // format. Serial numbers, bar code, VAT table and TL conversion follow below and are for the
    // main and second layouts.
    if (layout == InvoiceLayout::DesignA5 || layout == InvoiceLayout::DesignA4) {
        if (!options.priceFormat.isEmpty()) {
            ReportLayout l = r.layout();
            if (ReportObject* o = l.findObject(QStringLiteral("Memo7"))) {
                o->format = options.priceFormat;
                r.setLayout(std::move(l));
            }
        }
        return print;
    }

    if (options.serialNumbers) print->serialNumbers = serialNumbers(*h);
    // The text is set even when no serial numbers were asked for, so an empty string replaces
    // whatever the layout's object contains.
    r.setObjectText(QStringLiteral("Mserino"), print->serialNumbers);
    r.setObjectText(QStringLiteral("Bar1"), h->OZELKOD);
    if (layout == InvoiceLayout::Main)
        for (int i = 1; i <= 4; ++i) r.setObjectText(QStringLiteral("Mtutaryazisi%1").arg(i), print->amountInWords);
    // tlPrintRefusal above leaves only invoices that have their rate.
    const double tlRate = options.tlPrint ? printRate(*h).value_or(1.0) : 1.0;
    fillTotalsTables(r, *h, InvoiceRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, key), tlRate);
    // The conversion has two halves that must use the same rate: fillTotalsTables() has already
    // multiplied the texts it writes, and this turns the layout's own amount fields into
    // expressions.
    if (options.tlPrint) applyTlPrint(r, h->DOVIZPARABIRIMI);
    return print;
}

// Prints the invoice's lines summed by one column. The column is checked before the invoice is
// looked up, so an unknown column throws even when the key does not exist either.
std::unique_ptr<InvoicePrint> InvoicePrints::grouped(qint64 key, const QString& column,
                                                     const std::optional<QString>& words)
{
    // The column goes into the statement's text, so it comes from the fixed list only.
    QString chosen;
    for (const QString& c : groupColumns())
        if (c.compare(column.trimmed(), Qt::CaseInsensitive) == 0) chosen = c.toUpper();
    if (chosen.isEmpty()) throw InvoicePrintError(kNoIndex);
    const std::optional<InvoiceHeader> h = header(key);
    if (!h) return nullptr;

    auto print = std::make_unique<InvoicePrint>();
    Report& r = print->report;
    r.load(findLayout(m_ctx.programyolu, kGroupedLayout));
    nameAfterInvoice(r, *h);
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    // The chosen column is always returned as ACIKLAMA, so one layout serves every grouping.
    // Grouped by KDVORANI, for example, the result has one row for each VAT rate with its count
    // and sums.
    open(
        *print,
        QStringLiteral("select ") + chosen +
            QStringLiteral(" AS ACIKLAMA, count(*) ADET, SUM(ALISTOPLAMTUTARI) tALISTOPLAMTUTARI, SUM(MIKTAR) tMIKTAR, "
                           "SUM(MIKTAR2) tMIKTAR2, SUM(toplamtutar) tGeneltoplam, SUM(nettutar) tnettutar, "
                           "SUM(kdvtutari) tkdvtutari from faturahareketi where faturakayitno = :k and sirketkodu = :s "
                           "group by ") +
            chosen,
        {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}, {QStringLiteral("frDBDataSet1")});
    openHeader(*print, *h, {QStringLiteral("qry_fatura")});
    // The seller, as on every other invoice print.
    open(*print, QStringLiteral("select * from sirketler where sirketkodu = :s"),
         {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}, {QStringLiteral("qry_sirket")});
    QStringList currencies;
    for (const InvoiceLine& l : InvoiceRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, key))
        currencies << l.PARABIRIMI;
    print->amountInWords = words.value_or(amountInWords(*h, currencies));
    r.setObjectText(QStringLiteral("Memo24"), print->amountInWords);
    return print;
}

// Prints through a layout file picked by the caller. Apart from frDBDataSet1, the numbered names
// differ from those of openCommon(): here frDBDataSet2 to 5 are notes, cheques, cash and bank
// movements. A layout made for one method can therefore show the wrong table, or none, in the
// other.
std::unique_ptr<InvoicePrint> InvoicePrints::chosenLayout(qint64 key, const QString& path)
{
    const std::optional<InvoiceHeader> h = header(key);
    if (!h) return nullptr;

    auto print = std::make_unique<InvoicePrint>();
    Report& r = print->report;
    r.load(findLayout(m_ctx.programyolu, path));
    nameAfterInvoice(r, *h);

    // Every print binds its own rows: what "Fatura Bas" bound before does not
    // leak into a layout chosen here.
    openInvoice(*print, *h);
    openAccountCard(*print, *h);
    openCurrencyTotals(*print, *h, QStringLiteral("qry_ttutarlari"));
    const QVariantHash byAccount{{QStringLiteral("c"), shell::sqlValue(h->CARIKOD)},
                                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    // This and the next three queries read all movements of the account in the company, not just
    // those of this invoice. Each sorts by date and then by record number, so entries of the same
    // day keep a fixed order.
    open(*print,
         QStringLiteral("select * from kasa where carikod = :c and sirketkodu = :s order by kasa.islemtarihi, "
                        "kasa.kayitno"),
         byAccount, {QStringLiteral("qry_kasa"), QStringLiteral("frDBDataSet4")});
    // The bank table names the account in CARIKOD; it has no GIRISCARIKODU
    // as the note and cheque tables have.
    open(*print,
         QStringLiteral("select * from banka where carikod = :c and sirketkodu = :s order by banka.islemtarihi, "
                        "banka.kayitno"),
         byAccount, {QStringLiteral("qry_banka"), QStringLiteral("frDBDataSet5")});
    open(*print,
         QStringLiteral("select * from senetler where giriscarikodu = :c and sirketkodu = :s order by "
                        "senetler.tarihi, senetler.kayitno"),
         byAccount, {QStringLiteral("qry_senetler"), QStringLiteral("frDBDataSet2")});
    open(*print,
         QStringLiteral("select * from cekler where giriscarikodu = :c and sirketkodu = :s order by cekler.tarihi, "
                        "cekler.kayitno"),
         byAccount, {QStringLiteral("qry_cekler"), QStringLiteral("frDBDataSet3")});
    return print;
}

// Prints the result of a search, reusing its statement and parameters so that the paper shows the
// same selection. The single form is refused here, since it needs one invoice's key and has its
// own method, singleForm().
std::unique_ptr<InvoicePrint> InvoicePrints::listForm(InvoiceForm form, const InvoiceSearchStatement& list)
{
    if (form == InvoiceForm::Single) throw InvoicePrintError(kNoRight);
    const QString file =
        form == InvoiceForm::List ? QStringLiteral("rp_fatura.frf") : QStringLiteral("rp_faturamd.frf");
    auto print = std::make_unique<InvoicePrint>();
    print->report.load(findLayout(m_ctx.programyolu, file));
    open(*print, list.sql, list.params, {QStringLiteral("frDBDataSet1")});
    // The detail rows are those of the whole company, not narrowed to the invoices of the search.
    // They are sorted by invoice and then by line, which keeps the lines of one invoice together.
    if (form == InvoiceForm::WithLines)
        open(*print,
             QStringLiteral("select * from faturahareketi where sirketkodu = :s order by faturakayitno, kayitno"),
             {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}, {QStringLiteral("Table1")});
    return print;
}

// Opens the same datasets as the main layout with default options, so the paper sector's grouping
// is left out, and then puts a picture source in place of the plain lines.
std::unique_ptr<InvoicePrint> InvoicePrints::pictures(qint64 key, const QString& amountInWords)
{
    const std::optional<InvoiceHeader> h = header(key);
    if (!h) return nullptr;
    auto print = std::make_unique<InvoicePrint>();
    Report& r = print->report;
    // Only the program folder's layout: a file of the same name elsewhere is not read.
    r.load(QDir(m_ctx.programyolu).filePath(kPictureLayout));
    nameAfterInvoice(r, *h);
    openCommon(*print, InvoiceLayout::Main, *h, {});
    // The lines are the first dataset the invoice's datasets open.
    print->lines = std::make_unique<stock::LinePictureSource>(*print->datasets.front(), m_ctx.programyolu);
    // openInvoice() bound these two names to the plain rows; they are pointed at the picture
    // source here, so this has to come after openCommon(). The source reads from the first
    // dataset, and the print holds both.
    for (const char* alias : {"faturahareketi", "frDBDataSet1"})
        r.setDataSource(QString::fromLatin1(alias), *print->lines);
    // The words are taken as the caller gives them; unlike the other prints, this one does not
    // work them out from the total.
    print->amountInWords = amountInWords;
    r.setObjectText(QStringLiteral("Memo24"), amountInWords);
    return print;
}

// The form for one invoice, with only its lines, header and seller bound. Its layout shows the
// amount in words in QRLabel2, where the other layouts use Memo24.
std::unique_ptr<InvoicePrint> InvoicePrints::singleForm(qint64 key, const std::optional<QString>& words)
{
    const std::optional<InvoiceHeader> h = header(key);
    if (!h) return nullptr;
    auto print = std::make_unique<InvoicePrint>();
    print->report.load(findLayout(m_ctx.programyolu, kSingleFormLayout));
    const QVariantHash byInvoice{{QStringLiteral("k"), key},
                                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    open(*print,
         QStringLiteral("select * from faturahareketi where faturakayitno = :k and sirketkodu = :s order by kayitno"),
         byInvoice, {QStringLiteral("frDBDataSet1")});
    openHeader(*print, *h, {QStringLiteral("qry_fatura")});
    // The seller, as on every other invoice print.
    open(*print, QStringLiteral("select * from sirketler where sirketkodu = :s"),
         {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}, {QStringLiteral("qry_sirket")});
    QStringList currencies;
    for (const InvoiceLine& l : InvoiceRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, key))
        currencies << l.PARABIRIMI;
    print->amountInWords = words.value_or(amountInWords(*h, currencies));
    print->report.setObjectText(QStringLiteral("QRLabel2"), print->amountInWords);
    return print;
}

}  // namespace nor::invoicing
