#include "accountmovementdetailquery.h"

#include "accountbalance.h"
#include "dataset.h"
#include "ledgervocabulary.h"
#include "sqltext.h"

namespace nor::accounts {

AccountMovementDetailQuery::AccountMovementDetailQuery(Database& db, Transaction& tr)
    : m_db(db), m_tr(tr), m_list(std::make_unique<Dataset>(db, tr))
{}

AccountMovementDetailQuery::~AccountMovementDetailQuery() = default;

void AccountMovementDetailQuery::open(const AccountRef& account, const QString& currency)
{
    // The company first: so the engine walks the (company, account, date,
    // key) index alone, not first collecting every row of the account.
    m_list->setSql(
        QStringLiteral("select * from cari_hareket where sirketkodu = :sirketkodu and carikod = :carikod "
                       "order by cari_hareket.islemtarihi, cari_hareket.kayitno"));
    m_list->clearParams();
    m_list->setParam(QStringLiteral("carikod"), shell::sqlValue(account.code));
    m_list->setParam(QStringLiteral("sirketkodu"), shell::sqlValue(account.company));
    m_list->open();
    m_list->setDisplayFormat(QStringLiteral("BORC"), QStringLiteral("#,##0.00"));
    m_list->setDisplayFormat(QStringLiteral("ALACAK"), QStringLiteral("#,##0.00"));

    // The same sums and panels as the account card's balance, counted in
    // movements rather than in rows of the sum statement.
    const QString summed = currency.trimmed().isEmpty() ? currency::kTl : currency.trimmed();
    CardBalance card;
    card.account = account;
    card.figures = AccountBalance(m_db, m_tr).sum(account, summed);
    m_panels = card.statusPanels();
}

void AccountMovementDetailQuery::close()
{
    m_list->close();
    m_panels.clear();
}

}  // namespace nor::accounts
