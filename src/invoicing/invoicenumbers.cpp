#include "invoicenumbers.h"

#include "database.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"

namespace nor::invoicing {
namespace {

const QString kGeneratorPrefix = QStringLiteral("F-");

}  // namespace

const QString InvoiceNumbers::kNumberInUse =
    QStringLiteral("Bu Fatura No Önceden Kullanılmış. Lütfen Farklı Bir Fatura No Kullanınız");

InvoiceNumbers::InvoiceNumbers(Database& db, Transaction& tr, QString company, InvoiceSettings settings)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString()), m_settings(std::move(settings))
{}

data::NumberSeries InvoiceNumbers::allInvoices() const
{
    data::NumberSeries s;
    s.company = m_company;
    s.name = QStringLiteral("FATURA");
    s.table = QStringLiteral("FATURA");
    s.column = QStringLiteral("FATURANO");
    // Only the invoices the company writes itself count: an incoming invoice
    // carries its issuer's number, which is no number of this series.
    s.condition = QStringLiteral("FATURATURU in (:numara_k1, :numara_k2, :numara_k3)");
    s.values = {{QStringLiteral("numara_k1"), kind::kSatis},
                {QStringLiteral("numara_k2"), kind::kAlimIade},
                {QStringLiteral("numara_k3"), kind::kGelir}};
    return s;
}

std::optional<data::NumberSeries> InvoiceNumbers::series(const QString& kind) const
{
    if (const std::optional<int> offset = m_settings.faturaNoBaslangic(); offset && kind == kind::kSatis) {
        data::NumberSeries s = allInvoices();
        s.name = QStringLiteral("FATURA SATIŞ");
        s.condition = QStringLiteral("FATURATURU = :numara_tur");
        s.values = {{QStringLiteral("numara_tur"), kind::kSatis}};
        s.first = *offset + 1;
        return s;
    }
    if (m_settings.faturaNoGeneratordan()) return std::nullopt;
    return allInvoices();
}

QString InvoiceNumbers::proposed(const QString& kind)
{
    if (const std::optional<data::NumberSeries> s = series(kind)) return data::DocumentNumbers(m_db, m_tr).peek(*s);
    // The key the next invoice draws.
    return kGeneratorPrefix + QString::number(m_db.genId(m_tr, QStringLiteral("AUTOINCFATURA"), 0) + 1);
}

void InvoiceNumbers::reserve(InvoiceDocument& invoice)
{
    InvoiceHeader& h = invoice.header;
    if (h.KAYITNO == 0) h.KAYITNO = InvoiceRepository(m_db, m_tr).newKey();
    data::DocumentNumbers numbers(m_db, m_tr);
    // One lock for every invoice number of the company, then the series' own row.
    const data::NumberSeries all = allInvoices();
    numbers.lock(all);
    const std::optional<data::NumberSeries> own = series(h.FATURATURU);
    if (own && own->name != all.name) numbers.lock(*own);
    if (!invoice.autoNumber) {
        // The issuer's number of an incoming invoice moves no series of ours.
        if (direction(h.FATURATURU) == InvoiceDirection::Incoming) return;
        // A number typed by hand counts as in use: the series goes on after it.
        numbers.keepTyped(all, h.FATURANO);
        if (own && own->name != all.name) numbers.keepTyped(*own, h.FATURANO);
        return;
    }
    h.FATURANO = own ? numbers.take(*own) : kGeneratorPrefix + QString::number(h.KAYITNO);
    // The number of the series shared by every invoice moves on too.
    if (own && own->name != all.name) numbers.keepTyped(all, h.FATURANO);
    for (InvoiceLine& l : invoice.lines) l.FATURANO = h.FATURANO;
    invoice.autoNumber = false;
}

qint64 InvoiceNumbers::salesWithNumber(const QString& number, qint64 key)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from fatura where faturano = :faturano and sirketkodu = "
                                        ":sirketkodu and faturaturu = :faturaturu and kayitno <> :kayitno"),
                         {{QStringLiteral("faturano"), shell::sqlValue(number)},
                          {QStringLiteral("sirketkodu"), m_company},
                          {QStringLiteral("faturaturu"), kind::kSatis},
                          {QStringLiteral("kayitno"), key}})
        .toLongLong();
}

bool InvoiceNumbers::numberInUse(const InvoiceHeader& header)
{
    // The number is counted among the sales invoices whatever the kind: a
    // sales invoice may not share it, another kind only with one of them.
    const qint64 allowed = header.FATURATURU == kind::kSatis ? 0 : 1;
    return salesWithNumber(header.FATURANO, header.KAYITNO) > allowed;
}

void InvoiceNumbers::claim(InvoiceDocument& invoice)
{
    InvoiceHeader& h = invoice.header;
    h.FATURANO = h.FATURANO.trimmed();
    const bool given = !h.FATURANO.isEmpty();
    invoice.autoNumber = !given;
    reserve(invoice);
    // Checked under the number lock reserve() took, so two users cannot both take it.
    if (given && numberInUse(h)) throw InvoicePostingError({kNumberInUse});
    for (InvoiceLine& l : invoice.lines)
        if (l.FATURANO.isEmpty()) l.FATURANO = h.FATURANO;
}

}  // namespace nor::invoicing
