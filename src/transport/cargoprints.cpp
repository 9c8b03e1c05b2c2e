/*
 * Opens the printable forms of air jobs, customs declarations and road jobs from their layouts.
 * Each builder allocates a CargoPrint, has a shell function open it over the layout with one
 * statement as its main rows, then hands further rows to the report through extra, under the alias
 * the layout reads. The print has to be opened before the extra rows are added, and the title is
 * set last. The invoice and the receipt also turn an amount into words for Memo24. The caller owns
 * the returned print and, through it, the extra datasets.
 */
#include "cargoprints.h"

#include "airjobbook.h"
#include "airjobexpenses.h"
#include "amountinwords.h"
#include "customsbook.h"
#include "database.h"
#include "dataset.h"
#include "packinglines.h"
#include "sqltext.h"

namespace nor::transport {

using columns::RecordValues;

// invoice takes its layout from the caller and does not compare it with this list; the list serves
// whoever offers the choice.
const QStringList CargoPrints::kInvoiceLayouts = {QStringLiteral("havafatura1.frf"), QStringLiteral("havafatura2.frf"),
                                                  QStringLiteral("havafatura3.frf"), QStringLiteral("havafatura4.frf")};
const QString CargoPrints::kReceipt = QStringLiteral("gumrukfisi.frf");
const QString CargoPrints::kJobPrint = QStringLiteral("havatasima1.frf");
const QString CargoPrints::kPackingList = QStringLiteral("packinglist1.frf");
const QString CargoPrints::kExpenseList = QStringLiteral("havamasraf1.frf");
const QStringList CargoPrints::kDeclarationLayouts = {QStringLiteral("gumruk1.frf"), QStringLiteral("gumruk2.frf")};
const QStringList CargoPrints::kRoadLayouts = {QStringLiteral("cekilistesi1.frf"), QStringLiteral("zimmetformu1.frf")};

namespace {

/// One row of the company's table by its key.
columns::ListStatement ownRow(const QString& table, qint64 key, const QString& company)
{
    // The table comes from the fixed names of this file, never from input.
    return {QStringLiteral("select * from %1 where kayitno = :k and sirketkodu = :s").arg(table),
            {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(company)}}};
}

}  // namespace

// The header only forward-declares Dataset, and destroying a vector of unique_ptr needs the whole
// type, so the constructor and destructor are defined here, where dataset.h is included.
CargoPrint::CargoPrint() = default;
// extra belongs to this derived struct and is destroyed before the base part that holds the
// report. Without this call the report would briefly outlive datasets it was given by reference.
CargoPrint::~CargoPrint()
{
    // The report reads the rows: let go of it before they go.
    report.clearData();
}

// A blank freight and a zero freight differ: null or a text of spaces gives an empty string, while
// a stored 0 goes on to the words of the invoice total.
QString CargoPrints::freightWords(const RecordValues& job)
{
    // Trimming comes first so that a currency of only spaces also falls back to TL.
    QString currency = job.text(QStringLiteral("NAVLUNPARABIRIMI")).trimmed();
    if (currency.isEmpty()) currency = QStringLiteral("TL");
    // An empty freight leaves no words; else the words are those of what the
    // invoice posts: the freight and its VAT.
    const QVariant freight = job.values.value(QStringLiteral("NAVLUNBEDELI"));
    if (freight.isNull() || freight.toString().trimmed().isEmpty()) return {};
    return shell::AmountInWords::tutariyaziyadonustur(AirJobBook::invoiceTotal(job),
                                                      shell::AmountInWords::Shape::Document, currency);
}

std::optional<QString> CargoPrints::receiptWords(double total)
{
    // The negated test turns away NaN together with 0 and negative totals, which a plain "total <=
    // 0" would let through.
    if (!(total > 0.0)) return std::nullopt;
    return shell::AmountInWords::tutariyaziyadonustur(total, shell::AmountInWords::Shape::Document,
                                                      QStringLiteral("TL"));
}

// The database is held by reference and has to outlive this object; the login context is the
// object's own copy.
CargoPrints::CargoPrints(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Opens one more set of rows and ties it to the print's lifetime. The report receives the dataset
// by reference; moving the unique_ptr, or a later growth of the vector, leaves the Dataset at its
// address, so earlier aliases and the returned reference stay valid while the print keeps it.
Dataset& CargoPrints::extra(CargoPrint& print, const columns::ListStatement& rows, const QString& alias)
{
    auto ds = std::make_unique<Dataset>(m_db, m_db.defaultTransaction());
    ds->setSql(rows.sql);
    ds->setParams(rows.params);
    ds->open();
    print.report.setDataset(alias, *ds);
    print.extra.push_back(std::move(ds));
    return *print.extra.back();
}

// A key of another company finds no row. The job record then stays empty, the customer is looked
// up with an empty code and freightWords returns no words, but a print is still returned.
std::unique_ptr<CargoPrint> CargoPrints::invoice(qint64 key, const QString& layout)
{
    auto print = std::make_unique<CargoPrint>();
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    // The company's own record prints as the issuer.
    shell::openCompanyPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, m_ctx.aktifsirketkodu, layout,
                            {QStringLiteral("select * from havatasimaciligi where kayitno = :k and sirketkodu = :s"),
                             {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}});
    RecordValues job;
    if (!print->rows->isEmpty()) job = AirJobBook::records().fromDataset(*print->rows);
    // The customer is matched by the code stored in the job, within the same company; several firm
    // rows under one code come in firma_kodu order.
    extra(*print,
          {QStringLiteral("select * from firmalar where carikod = :c and sirketkodu = :s order by firma_kodu"),
           {{QStringLiteral("c"), shell::sqlValue(job.text(QStringLiteral("MUSTERICARIKOD")))},
            {QStringLiteral("s"), company}}},
          QStringLiteral("qry_firmalar"));
    // Notes keep no company: the job's key and kind name them.
    extra(*print,
          {QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t"),
           {{QStringLiteral("k"), key}, {QStringLiteral("t"), AirJobBook::kNotesKind}}},
          QStringLiteral("qry_aciklamalar"));
    print->words = freightWords(job);
    print->report.setObjectText(QStringLiteral("Memo24"), print->words);
    print->report.setTitle(layout);
    return print;
}

// The amount in words comes from the declaration's stored GENELTOPLAM, not from adding up the
// charged lines. A declaration that is not found counts as 0.0, for which receiptWords gives
// nullopt and Memo24 gets an empty text.
std::unique_ptr<CargoPrint> CargoPrints::receipt(qint64 key)
{
    auto print = std::make_unique<CargoPrint>();
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    // The company's own record prints as the issuer.
    shell::openCompanyPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, m_ctx.aktifsirketkodu, kReceipt,
                            {QStringLiteral("select * from gumrukbeyyaname where kayitno = :k and sirketkodu = :s"),
                             {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}});
    extra(*print, CustomsBook(m_db, m_ctx).chargedLines(key), QStringLiteral("qry_beyanamehareket"));
    const double total = print->rows->isEmpty() ? 0.0 : print->rows->value(QStringLiteral("GENELTOPLAM")).toDouble();
    print->words = receiptWords(total).value_or(QString());
    print->report.setObjectText(QStringLiteral("Memo24"), print->words);
    print->report.setTitle(kReceipt);
    return print;
}

std::unique_ptr<CargoPrint> CargoPrints::declaration(qint64 key, const QString& layout)
{
    auto print = std::make_unique<CargoPrint>();
    shell::openCompanyPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, m_ctx.aktifsirketkodu, layout,
                            ownRow(QStringLiteral("gumrukbeyyaname"), key, m_ctx.aktifsirketkodu));
    extra(*print, CustomsBook(m_db, m_ctx).chargedLines(key), QStringLiteral("qry_beyanamehareket"));
    print->report.setTitle(layout);
    return print;
}

// The roles are turned round here: the many packing lines are the main rows and the single job row
// is the extra one. The kind passed to PackingLines asks for the air job's lines; roadPackingList
// passes kRoad instead.
std::unique_ptr<CargoPrint> CargoPrints::jobLines(qint64 key, const QString& layout)
{
    auto print = std::make_unique<CargoPrint>();
    shell::openCompanyPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, m_ctx.aktifsirketkodu, layout,
                            PackingLines(m_db, m_ctx, AirJobBook::kKind).list(key));
    extra(*print, ownRow(QStringLiteral("havatasimaciligi"), key, m_ctx.aktifsirketkodu),
          QStringLiteral("qry_havatasimaciligi"));
    print->report.setTitle(layout);
    return print;
}

// openLayoutPrint takes no company code, unlike openCompanyPrint; the company still limits the job
// row through ownRow.
std::unique_ptr<CargoPrint> CargoPrints::jobExpenses(qint64 key)
{
    auto print = std::make_unique<CargoPrint>();
    shell::openLayoutPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, kExpenseList,
                           AirJobExpenses(m_db, m_ctx).list(key));
    extra(*print, ownRow(QStringLiteral("havatasimaciligi"), key, m_ctx.aktifsirketkodu),
          QStringLiteral("qry_havatasimaciligi"));
    print->report.setTitle(kExpenseList);
    return print;
}

std::unique_ptr<CargoPrint> CargoPrints::roadPackingList(qint64 jobKey, const QString& layout)
{
    auto print = std::make_unique<CargoPrint>();
    shell::openLayoutPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, layout,
                           PackingLines(m_db, m_ctx, PackingLines::kRoad).list(jobKey));
    extra(*print, ownRow(QStringLiteral("nakliye"), jobKey, m_ctx.aktifsirketkodu), QStringLiteral("qry_nakliye"));
    print->report.setTitle(layout);
    return print;
}

}  // namespace nor::transport
