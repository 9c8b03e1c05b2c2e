/*
 * Writes a note into ACIKLAMALAR under the fixed company "ONLINE" when a document is saved.
 * subscribe() registers a handler that turns a save event into an Entry, and record() inserts it
 * through the transaction it is given.
 */
#include "onlinemonitor.h"

#include "documentevents.h"
#include "menuparameters.h"
#include "query.h"
#include "sqltext.h"

namespace nor::shell {

const QString OnlineMonitor::kCompany = QStringLiteral("ONLINE");

QString OnlineMonitor::text(const Entry& entry)
{
    // Title "ABC " and kind "KASA" give "ABC Firmasının KASA İşlendi.".
    return entry.cariunvan.trimmed() + QStringLiteral(" Firmasının ") + entry.evrakcinsi.trimmed() +
           QStringLiteral(" İşlendi.");
}

void OnlineMonitor::record(Database& db, Transaction& tr, const Entry& entry, const QDateTime& when)
{
    // The 'H' keeps these rows out of NotesService::openDueReminders(), which asks for "EVET".
    Query::exec(db, tr,
                QStringLiteral("insert into aciklamalar (kayitno, sirketkodu, evrakturu, evrakkayitno, carikodu, "
                               "cariunvan, aciklama1, tarih1, kullanici, uyarsinmi) values "
                               "(gen_id(AUTOINCACIKLAMALAR, 1), :s, :t, :k, :c, :u, :a, :d, :n, 'H')"),
                {{QStringLiteral("s"), kCompany},
                 {QStringLiteral("t"), entry.evrakturu},
                 {QStringLiteral("k"), entry.evrakkayitno},
                 {QStringLiteral("c"), sqlValue(entry.carikod)},
                 {QStringLiteral("u"), sqlValue(entry.cariunvan)},
                 {QStringLiteral("a"), entry.aciklama.isEmpty() ? text(entry) : entry.aciklama},
                 {QStringLiteral("d"), when},
                 {QStringLiteral("n"), sqlValue(entry.kullanici)}});
}

void OnlineMonitor::subscribe(DocumentEvents& events)
{
    events.subscribe({}, QStringLiteral("online monitor"), [](Database& db, Transaction& tr, const DocumentEvent& e) {
        // The parameters are loaded only for a save that asks for the monitor. The Entry leaves
        // aciklama empty, so record() falls back on text().
        if (e.isSave() && e.followUps.monitor && MenuParameters::load(db, tr).value(33) == QLatin1String("E"))
            record(db, tr,
                   Entry{e.document.word, e.key, e.document.account, e.document.accountTitle, e.document.type, e.user});
        return DocumentEventAnswer{};
    });
}

}  // namespace nor::shell
