/*
 * Builds the printable form of one stored transport job by reading its row and the rows around it
 * and handing them to a report. invoice() and document() both go through open(), which loads the
 * datasets and registers them under the aliases the layouts read; invoice() then adds the amounts
 * and their wording. The returned object owns the datasets while the report only refers to them,
 * so a caller keeps that object for as long as it uses the report.
 */
#include "intljobprints.h"

#include "amountinwords.h"
#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "jobbook.h"
#include "sqltext.h"

namespace nor::transport {

using columns::RecordValues;

const QStringList IntlJobPrints::kInvoiceLayouts = {
    QStringLiteral("nakliyeintfatura1.frf"), QStringLiteral("nakliyeintfatura2.frf"),
    QStringLiteral("nakliyeintfatura3.frf"), QStringLiteral("nakliyeintfatura4.frf"),
    QStringLiteral("nakliyeintfatura5.frf")};
const QString IntlJobPrints::kWaybill = QStringLiteral("nakliyetasimairsaliyesi1.frf");
// Reads kWaybill during static initialisation, which runs in the order of definition within a
// file, so kWaybill has to stay above this list.
const QStringList IntlJobPrints::kDocumentLayouts = {kWaybill, QStringLiteral("nakliyeyuklemefisi1.frf"),
                                                     QStringLiteral("nakliyesevktesellum1.frf"),
                                                     QStringLiteral("nakliyefisi1.frf")};
const QStringList IntlJobPrints::kVatLayouts = {QStringLiteral("nakliyeintfatura4.frf"),
                                                QStringLiteral("nakliyeintfatura5.frf")};

// Constructor and destructor are defined here because the header only forward-declares Dataset,
// and the unique_ptr members need the complete type to delete it.
IntlJobPrint::IntlJobPrint() = default;
IntlJobPrint::~IntlJobPrint()
{
    // The report reads the rows: let go of it before they go.
    report.clearData();
}

QString IntlJobPrints::amountWords(const RecordValues& job, bool inTl)
{
    // A missing or blank amount gives empty text, which invoice() takes as the sign to print no
    // figures. A stored 0 is not blank and is put into words.
    const QVariant amount = job.values.value(QStringLiteral("MUSTERINAKLIYETUTARI"));
    if (!amount.isValid() || amount.isNull() || amount.toString().trimmed().isEmpty()) return {};
    return amountWords(job.number(QStringLiteral("MUSTERINAKLIYETUTARI")), job, inTl);
}

QString IntlJobPrints::amountWords(double amount, const RecordValues& job, bool inTl)
{
    QString currency = job.text(QStringLiteral("PARABIRIMI")).trimmed();
    if (currency.isEmpty()) currency = QStringLiteral("TL");
    double value = amount;
    if (inTl) {
        // The job's own stored rate converts the value, and the currency name changes with it so
        // that the wording matches the converted amount.
        value = shell::AmountInWords::inTl(value, job.number(QStringLiteral("NAVLUNUCRETI")));
        currency = QStringLiteral("TL");
    }
    return shell::AmountInWords::tutariyaziyadonustur(value, shell::AmountInWords::Shape::Document, currency);
}

IntlJobPrints::IntlJobPrints(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

std::unique_ptr<IntlJobPrint> IntlJobPrints::open(qint64 key, const QString& layout, bool withVehicle, bool withNotes)
{
    Transaction& tr = m_db.defaultTransaction();
    auto print = std::make_unique<IntlJobPrint>();
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    // Key and company must both match, so a key belonging to another company yields an empty print
    // instead of its data.
    shell::openCompanyPrint(*print, m_db, tr, m_ctx.programyolu, m_ctx.aktifsirketkodu, layout,
                            {QStringLiteral("select * from nakliye where kayitno = :k and sirketkodu = :s"),
                             {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}});
    // Without a job row this gives empty text, so the lookups below still run and no field is read
    // from an empty dataset.
    const auto job = [&](const char* column) {
        return print->rows->isEmpty() ? QString()
                                      : print->rows->value(QString::fromLatin1(column)).toString().trimmed();
    };
    // The dataset is stored in a member of the print before the report refers to it, so it
    // outlives this function. It is opened before it is registered.
    const auto open = [&](std::unique_ptr<Dataset>& ds, const QString& sql, const QVariantHash& params,
                          const QString& alias) {
        ds = std::make_unique<Dataset>(m_db, tr);
        ds->setSql(sql);
        ds->setParams(params);
        ds->open();
        print->report.setDataset(alias, *ds);
    };
    open(print->customer,
         QStringLiteral("select * from firmalar where carikod = :c and sirketkodu = :s order by firma_kodu"),
         {{QStringLiteral("c"), shell::sqlValue(job("MSUTERICARIKOD"))}, {QStringLiteral("s"), company}},
         QStringLiteral("qry_firmalar"));
    // When not asked for, the vehicle pointer stays null and this alias is not registered here;
    // the notes below work the same way.
    if (withVehicle)
        open(print->vehicle, QStringLiteral("select * from araclar where plakasi = :p and sirketkodu = :s"),
             {{QStringLiteral("p"), shell::sqlValue(job("PLAKASI"))}, {QStringLiteral("s"), company}},
             QStringLiteral("qry_araclar"));
    if (withNotes)
        open(print->notes,
             // Notes keep no company: the job's key and kind name them.
             QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = 'nakliye'"),
             {{QStringLiteral("k"), key}}, QStringLiteral("qry_aciklamalar"));
    print->report.setTitle(layout);
    return print;
}

std::unique_ptr<IntlJobPrint> IntlJobPrints::invoice(qint64 key, const QString& layout, bool withVehicle, bool inTl,
                                                     const IntlJobBook& book)
{
    auto print = open(key, layout, withVehicle, false);
    const RecordValues job = print->rows->isEmpty() ? RecordValues{} : JobBook::records().fromDataset(*print->rows);
    // This first wording only tells whether the job has an amount; when it has, the text is
    // replaced below by that of the invoice total. For example, an amount of 1000 that excludes 20
    // percent VAT is worded as 1200.
    print->words = amountWords(job, inTl);
    if (!print->words.isEmpty()) {
        // Every invoice form is due for the grand total the job is invoiced
        // at, in figures and in words: the net and the VAT as the invoicing
        // splits them (an amount that carries its VAT is never taxed again).
        // A form with a VAT part shows the three, one without it the total as its amount.
        print->figures = book.invoiceFigures(job);
        print->words = amountWords(print->figures.total, job, inTl);
        const QString money = QStringLiteral("#,##0.00");
        const auto figure = [&](const char* object, double value) {
            print->report.setObjectText(QString::fromLatin1(object), displayformat::formatNumber(value, money));
        };
        if (kVatLayouts.contains(layout)) {
            figure("NetTutar", print->figures.net);
            figure("KdvTutari", print->figures.vat);
        }
        figure("GenelToplam", print->figures.total);
    }
    // Set outside the condition, so a job without an amount, or no job at all, blanks the object
    // instead of leaving the layout's own text in it.
    print->report.setObjectText(QStringLiteral("Memo24"), print->words);
    return print;
}

std::unique_ptr<IntlJobPrint> IntlJobPrints::document(qint64 key, const QString& layout)
{
    // The vehicle is loaded for each document, the notes only when the layout equals the waybill's
    // bare file name exactly; a path in front of it would leave them out.
    return open(key, layout, true, layout == kWaybill);
}

}  // namespace nor::transport
