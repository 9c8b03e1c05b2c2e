#include "ledgerdatefill.h"

#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::accounts {

LedgerDateFill::LedgerDateFill(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

DateFillResult LedgerDateFill::fillEmptyDates(const AccountRef& account, const QDate& today)
{
    const QVariantHash params{{QStringLiteral("today"), QDateTime(today, QTime(0, 0))},
                              {QStringLiteral("carikod"), shell::sqlValue(account.code)},
                              {QStringLiteral("sirketkodu"), shell::sqlValue(account.company)}};
    UnitOfWork unit(m_tr);
    DateFillResult result;
    result.islemtarihi = Query::exec(m_db, m_tr,
                                     QStringLiteral("update cari_hareket set islemtarihi = :today "
                                                    "where carikod = :carikod and sirketkodu = :sirketkodu "
                                                    "and islemtarihi is null"),
                                     params);
    result.vadetarihi = Query::exec(m_db, m_tr,
                                    QStringLiteral("update cari_hareket set vadetarihi = :today "
                                                   "where carikod = :carikod and sirketkodu = :sirketkodu "
                                                   "and vadetarihi is null"),
                                    params);
    unit.commit();
    return result;
}

}  // namespace nor::accounts
