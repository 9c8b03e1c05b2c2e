/*
 * Hands the dating to LedgerPosting and returns its two counts by name.
 */
#include "ledgerdatefill.h"

#include "ledgerposting.h"

namespace nor::accounts {

LedgerDateFill::LedgerDateFill(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

DateFillResult LedgerDateFill::fillEmptyDates(const AccountRef& account, const QDate& today)
{
    // The context stays empty because these updates stamp neither user nor change date.
    const auto [dates, dueDates] = LedgerPosting(m_db, m_tr, {}).fillEmptyDates(account, today);
    DateFillResult result;
    result.islemtarihi = dates;
    result.vadetarihi = dueDates;
    return result;
}

}  // namespace nor::accounts
