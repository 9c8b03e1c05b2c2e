/*
 * Carries the effects of a saved invoice over to the transport jobs it bills. The subscription
 * collects the job keys from the saved lines and calls stamp() on the event's own database and
 * transaction. stamp() first reads and filters the jobs without writing, then updates the job
 * rows, the ledger, the invoice's note row and the balances in one unit of work. The filter is
 * what makes a repeated save harmless, because the note row is appended to and not rebuilt.
 */
#include "invoicedjobs.h"

#include "accountbalance.h"
#include "database.h"
#include "documentnoterow.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {
namespace {

/// The note row's `ACIKLAMA1` is 255 characters wide.
constexpr int kNoteRowWidth = 255;

// What the jobs copy from the stored invoice, plus its account, which decides whose balance is
// left to the invoice's own save.
struct InvoiceStamp {
    QString number;
    QDateTime date;
    QString account;
};

std::optional<InvoiceStamp> invoiceStamp(Database& db, Transaction& tr, const QString& company, qint64 key)
{
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select faturano, faturatarihi, carikod from fatura where kayitno = :k and "
                       "sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    return InvoiceStamp{q.value(0).toString().trimmed(), q.value(1).toDateTime(), q.value(2).toString().trimmed()};
}

// Job values read while filtering, so the writing loop needs no second select.
struct JobMark {
    qint64 key = 0;
    QString sender;
    QString plate;
    QString waybill;
};

}  // namespace

const QString InvoicedJobs::kNoteRowMarker = QStringLiteral("NAKLİYE");

InvoicedJobs::InvoicedJobs(Database& db, Transaction& tr, invoicing::InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QStringList InvoicedJobs::stamp(qint64 invoiceKey, const QList<qint64>& jobKeys)
{
    if (jobKeys.isEmpty()) return {};
    const std::optional<InvoiceStamp> invoice = invoiceStamp(m_db, m_tr, m_context.sirketkodu, invoiceKey);
    // Without a stored invoice of this company there is no number or date to copy, so nothing is
    // written.
    if (!invoice) return {};
    const QVariant company = shell::sqlValue(m_context.sirketkodu);
    // An invoice without a valid date writes null to the jobs and hands null to the note row.
    const QVariant date = invoice->date.isValid() ? QVariant(invoice->date) : QVariant();

    QList<JobMark> marks;
    QList<qint64> seen;
    for (const qint64 key : jobKeys) {
        // Keys 5, 5, 7 are handled as 5, 7. The check against the stored mark could not catch the
        // repeat, since no job is updated until this loop has ended, and the plate would be listed
        // twice.
        if (seen.contains(key)) continue;
        seen << key;
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select fkesildimi, faturano, faturatarihi, msutericarikod, plakasi, irsaliyeno from "
                           "nakliye where kayitno = :k and sirketkodu = :s"));
        q.bind(QStringLiteral("k"), key);
        q.bind(QStringLiteral("s"), company);
        q.execute();
        if (!q.next()) continue;  // the job is gone: nothing to mark
        // Flag, number and date must all match. A job flagged "E" under another number or date is
        // not skipped: it is marked again with this invoice's values.
        const bool byThisInvoice = q.value(0).toString().trimmed() == QStringLiteral("E") &&
                                   q.value(1).toString().trimmed() == invoice->number &&
                                   q.value(2).toDateTime() == invoice->date;
        if (byThisInvoice) continue;
        marks << JobMark{key, q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                         q.value(5).toString().trimmed()};
    }
    // Leaving here keeps the note row untouched when all jobs carry this invoice's mark already.
    if (marks.isEmpty()) return {};

    UnitOfWork unit(m_tr);
    Query mark(m_db, m_tr);
    mark.prepare(
        QStringLiteral("update nakliye set fkesildimi = 'E', sonuc = 'TAMAMLANDI', faturano = :no, faturatarihi = :d "
                       "where kayitno = :k and sirketkodu = :s"));
    // The sender's debit of the job, found by the job's own key and sender.
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
    QStringList plates;
    QStringList waybills;
    QStringList senders;
    for (const JobMark& m : marks) {
        mark.bind(QStringLiteral("no"), shell::sqlValue(invoice->number));
        mark.bind(QStringLiteral("d"), date);
        mark.bind(QStringLiteral("k"), m.key);
        mark.bind(QStringLiteral("s"), company);
        mark.execute();
        // Collected before the sender check, so a job without a sender still appears in the note
        // row.
        plates << m.plate;
        waybills << m.waybill;
        if (m.sender.isEmpty()) continue;
        const accounts::DocumentLink job{m_context.sirketkodu, QStringLiteral("NAK"), m.key,
                                         QStringLiteral("C.Hareket")};
        // Only a sender who really lost rows needs a new balance, and one with several jobs is
        // listed once. Rows the job posted to other accounts are not addressed here.
        if (ledger.removeAccountRows(job, m.sender) > 0 && !senders.contains(m.sender)) senders << m.sender;
    }

    // The invoice's note row collects the plates and the waybill numbers, in transfer order.
    shell::DocumentNoteRow noteRow(m_db, m_tr, invoiceKey, QStringLiteral("Fatura"), kNoteRowMarker);
    const std::optional<shell::DocumentNoteRow::Row> stored = noteRow.find();
    QString plateText = stored ? stored->aciklama1 : QString();
    QString waybillText = stored ? stored->aciklama2 : QString();
    // Stored "A" with added "B" and "C" gives "A,B,C"; with nothing stored it gives "B,C", without
    // a leading comma.
    const auto joined = [](const QString& before, const QStringList& added) {
        return before.isEmpty() ? added.join(QLatin1Char(','))
                                : before + QLatin1Char(',') + added.join(QLatin1Char(','));
    };
    // The cut comes after joining, so earlier plates win over new ones: 250 stored characters
    // leave room for the comma and four more.
    plateText = joined(plateText, plates).left(kNoteRowWidth);
    waybillText = joined(waybillText, waybills);
    if (!stored)
        noteRow.insert(plateText, waybillText, date);
    else
        noteRow.update(stored->kayitno, plateText, waybillText, date);

    // The invoice's own account is refreshed by its save, after its rows; another sender here.
    accounts::AccountBalance balance(m_db, m_tr);
    // Runs after the ledger rows are gone, so the balance is worked out without them. The
    // invoice's own account is skipped here but still stands in the returned list.
    for (const QString& sender : senders)
        if (sender != invoice->account)
            balance.bakiye_hesabi(accounts::BalanceRequest(accounts::AccountRef{m_context.sirketkodu, sender}));
    unit.commit();
    return senders;
}

void InvoicedJobs::subscribe(shell::DocumentEvents& events)
{
    // The jobs stay marked when the invoice goes: the user sets them right
    // in the transport job, as the window's warning says.
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("transport jobs"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         // Events other than a save get the default answer and change no job.
                         if (!e.isSave()) return shell::DocumentEventAnswer{};
                         QList<qint64> jobs;
                         // Keys are gathered over all lines before one single call, so the note
                         // row is written once per save; a key found on two lines is dropped in
                         // stamp().
                         for (const shell::DocumentEventLine& l : e.lines) jobs << l.transportJobKeys;
                         if (jobs.isEmpty()) return shell::DocumentEventAnswer{};
                         (void)InvoicedJobs(db, tr, {e.company, e.user, e.today}).stamp(e.key, jobs);
                         return shell::DocumentEventAnswer{};
                     });
}

}  // namespace nor::transport
