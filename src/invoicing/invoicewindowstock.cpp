/*
 * Looks up one stock card of a company by its exact code and copies its descriptive fields, units,
 * VAT rate and first-level prices into an invoice line, with defaults for a blank currency or
 * factor.
 */
#include "invoicewindowstock.h"

#include "query.h"
#include "sqltext.h"

namespace nor::invoicing {

const QString InvoiceWindowStock::kUnknownCode =
    QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz...");

InvoiceWindowStock::InvoiceWindowStock(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// A blank code or a missing card returns false before any field is written, so the line keeps its
// earlier content.
bool InvoiceWindowStock::fillLine(InvoiceLine& line, const QString& company, const QString& code, bool purchasePrice)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return false;
    Query q(m_db, m_tr);
    // Ordered by an expression, so the (company, code) index finds the card rather than a walk over
    // every card of the company in key order.
    q.prepare(
        QStringLiteral("select first 1 stokno, malzemeadi, birim, ikincibirim, marka, uretici, grupkodu, "
                       "barkodkodu, parabirimi, kdv, birimcarpani, satisfiyati1, alisfiyati1 from stok "
                       "where stokno = :stokno and sirketkodu = :sirketkodu order by kayit_no + 0"));
    q.bind(QStringLiteral("stokno"), shell::sqlValue(wanted));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.execute();
    if (!q.next()) return false;
    line.STOKKODU = q.value(0).toString();
    line.STOKADI = q.value(1).toString();
    line.BIRIM = q.value(2).toString();
    line.IKINCIBIRIM = q.value(3).toString();
    line.MARKA = q.value(4).toString();
    line.URETICI = q.value(5).toString();
    line.GRUPKODU = q.value(6).toString();
    line.BARKODKODU = q.value(7).toString();
    const QString currency = q.value(8).toString().trimmed();
    line.PARABIRIMI = currency.isEmpty() ? QStringLiteral("TL") : currency;
    // A card without a VAT rate leaves the line's own rate standing; a stored 0 replaces it.
    if (!q.isNull(9)) line.KDVORANI = q.value(9).toDouble();
    const double factor = q.value(10).toDouble();
    // Null and 0 both become 1, because the line arithmetic can multiply the price by this factor
    // and 0 would wipe out the amount.
    line.BIRIMCARPANI = factor == 0.0 ? 1.0 : factor;
    line.TUTAR = purchasePrice ? q.value(12).toDouble() : q.value(11).toDouble();
    line.ALISBIRIMFIYATI = q.value(12).toDouble();
    q.close();
    return true;
}

}  // namespace nor::invoicing
