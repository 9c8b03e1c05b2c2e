/*
 * Closes a waiting work order when an invoice that names it is saved. The handler registered by
 * subscribe() builds a short-lived object on the database and transaction that come with the
 * event, so the update belongs to the same transaction as the document.
 */
#include "documentworkorders.h"

#include "database.h"
#include "documentevents.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"
#include "workorders.h"

namespace nor::translation {

DocumentWorkOrders::DocumentWorkOrders(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

void DocumentWorkOrders::follow(const shell::DocumentEvent& e)
{
    // completedJob is dereferenced in the update below, so this test has to stay ahead of it.
    if (!e.isSave() || !e.followUps.completedJob) return;
    const shell::DocumentSummary& d = e.document;
    // Company, account and waiting state are tested beside the key, so a row of another account or
    // one no longer waiting matches nothing and stays as it is, without an error. An invalid
    // document date is stored as NULL.
    Query::exec(
        m_db, m_tr,
        QStringLiteral("update isprogrami set sonuc = :done, faturano = :n, faturatarihi = :d, "
                       "faturakesildimi = 'E' where sirketkodu = :s and carikod = :c and sonuc = :w and "
                       "kayitno = :k"),
        {{QStringLiteral("done"), WorkOrders::kDone},
         {QStringLiteral("n"), storedText(d.number, WorkOrders::records().column(QStringLiteral("FATURANO"))->width)},
         {QStringLiteral("d"), d.date.isValid() ? QVariant(d.date) : QVariant()},
         {QStringLiteral("s"), shell::sqlValue(e.company)},
         {QStringLiteral("c"), shell::sqlValue(d.account)},
         {QStringLiteral("w"), WorkOrders::kWaiting},
         {QStringLiteral("k"), static_cast<double>(*e.followUps.completedJob)}});
}

void DocumentWorkOrders::subscribe(shell::DocumentEvents& events)
{
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("work orders"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         DocumentWorkOrders(db, tr).follow(e);
                         return shell::DocumentEventAnswer{};
                     });
}

}  // namespace nor::translation
