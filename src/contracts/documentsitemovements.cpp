/*
 * Deletes the `santiyehareket` rows of a document when that document is changed or deleted.
 * `subscribe` hooks a handler to invoice events; each event goes through `follow`, which picks the
 * number to look for, and on to `remove`, which deletes in the transaction the event came with.
 */
#include "documentsitemovements.h"

#include "database.h"
#include "documentevents.h"
#include "query.h"
#include "sqltext.h"

namespace nor::contracts {

const QString DocumentSiteMovements::kInvoiceTurn = QStringLiteral("Fatura");

DocumentSiteMovements::DocumentSiteMovements(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// A changed document is looked up by its previous number, because the movement was stored under
// it: after a change from A1 to A2, only A1 finds the row. Other kinds of change, or a change
// without a previous state, delete nothing.
void DocumentSiteMovements::follow(const shell::DocumentEvent& e, const QString& turn)
{
    if (e.change == shell::DocumentChange::Changed && e.previous)
        remove(e.company, e.key, e.previous->number, turn);
    else if (e.change == shell::DocumentChange::Deleted)
        remove(e.company, e.key, e.document.number, turn);
}

void DocumentSiteMovements::remove(const QString& company, qint64 key, const QString& number, const QString& turn)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from santiyehareket where evrakkayitno = :evrakkayitno and sirketkodu = "
                               ":sirketkodu and evrakno = :evrakno and islemturu = :islemturu"),
                {{QStringLiteral("evrakkayitno"), static_cast<double>(key)},
                 {QStringLiteral("sirketkodu"), shell::sqlValue(company)},
                 {QStringLiteral("evrakno"), shell::sqlValue(number)},
                 {QStringLiteral("islemturu"), turn}});
}

void DocumentSiteMovements::subscribe(shell::DocumentEvents& events)
{
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("site movements"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         // The temporary lives just for this call, so its references to the
                         // event's database and transaction are not kept.
                         DocumentSiteMovements(db, tr).follow(e, kInvoiceTurn);
                         return shell::DocumentEventAnswer{};
                     });
}

}  // namespace nor::contracts
