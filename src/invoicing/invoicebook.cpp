/*
 * Carries a changed cash box or bank account code over to the company's invoices in fatura. Each
 * rename is a single update on the transaction given at construction and commits nothing itself,
 * so it takes effect with the caller's other writes.
 */
#include "invoicebook.h"

#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"

namespace nor::invoicing {

InvoiceBook::InvoiceBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Only rows holding exactly oldCode change; without a match the update does nothing.
void InvoiceBook::renameBoxCode(const QString& company, const QString& oldCode, const QString& newCode)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("update fatura set kasakodu = :yeni where sirketkodu = :s and kasakodu = :eski"),
                {{QStringLiteral("yeni"), newCode},
                 {QStringLiteral("eski"), oldCode},
                 {QStringLiteral("s"), storedText(company)}});
}

void InvoiceBook::renameBankCode(const QString& company, const QString& oldCode, const QString& newCode)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("update fatura set bankakodu = :yeni where sirketkodu = :s and bankakodu = :eski"),
                {{QStringLiteral("yeni"), newCode},
                 {QStringLiteral("eski"), oldCode},
                 {QStringLiteral("s"), storedText(company)}});
}

}  // namespace nor::invoicing
