/*
 * Builds the select for a company's invoice list, with the company and the optional quick-sale
 * text bound as parameters.
 */
#include "invoicesearch.h"

#include "sqltext.h"

namespace nor::invoicing {

const QString InvoiceSearch::kQuickSale = QStringLiteral("HIZLI SATIŞ");
const QString InvoiceSearch::kUnknownColumn = QStringLiteral("Bu Alanda Arama Yapılamaz");

namespace {

InvoiceSearchStatement companyList(const QString& company, bool quickSale, const QString& order)
{
    InvoiceSearchStatement s;
    s.sql = QStringLiteral("select * from fatura where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    if (quickSale) {
        // Quick sales are picked by their description equalling kQuickSale, so a changed constant
        // would miss the rows stored under the old text.
        s.sql += QStringLiteral(" and aciklama = :aciklama");
        s.params.insert(QStringLiteral("aciklama"), InvoiceSearch::kQuickSale);
    }
    // An order clause cannot be bound; it is joined in as text and must come from code.
    s.sql += QStringLiteral(" order by ") + order;
    return s;
}

}  // namespace

InvoiceSearchStatement InvoiceSearch::listing(const QString& company, bool quickSale)
{
    return companyList(company, quickSale, QStringLiteral("fatura.kayitno desc"));
}

}  // namespace nor::invoicing
