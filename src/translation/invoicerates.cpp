/*
 * Fills the header's two rates, each falling back on its own: a day with a USD row but no EURO row
 * combines the table's dollar with the login's euro.
 */
#include "invoicerates.h"

#include "invoiceheader.h"
#include "invoiceheaderlookups.h"

namespace nor::translation {

void takeDayRates(invoicing::InvoiceHeader& header, Database& db, Transaction& tr, const QDate& day,
                  const shell::LoginContext& ctx)
{
    const invoicing::InvoiceHeaderLookups rates(db, tr);
    header.USDKURU = rates.dayRate(day, QStringLiteral("USD")).value_or(ctx.dolarkuru);
    header.EUROKURU = rates.dayRate(day, QStringLiteral("EURO")).value_or(ctx.eurokuru);
}

}  // namespace nor::translation
