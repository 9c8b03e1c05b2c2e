/*
 * Hands new FIRMALAR rows to insertRow on a database and transaction it only borrows from its
 * caller.
 */
#include "accountbook.h"

#include "database.h"
#include "rowinsert.h"
#include "transaction.h"

namespace nor::accounts {

AccountBook::AccountBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

void AccountBook::insertCard(const QVariantHash& values)
{
    insertRow(m_db, m_tr, QStringLiteral("FIRMALAR"), values);
}

}  // namespace nor::accounts
