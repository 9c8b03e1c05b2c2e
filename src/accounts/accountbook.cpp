#include "accountbook.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::accounts {

AccountBook::AccountBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

void AccountBook::insertCard(const QVariantHash& values)
{
    const QStringList columns = values.keys();
    QStringList placeholders;
    QVariantHash params;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        placeholders << QStringLiteral(":p%1").arg(i);
        params.insert(QStringLiteral("p%1").arg(i), values.value(columns.at(i)));
    }
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into FIRMALAR (%1) values (%2)")
                    .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                params);
}

}  // namespace nor::accounts
