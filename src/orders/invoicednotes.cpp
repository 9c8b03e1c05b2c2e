/*
 * Marks delivery notes as taken by one stored invoice and undoes that mark. Both directions first
 * read the invoice's number, date and account from `fatura`, because a note row carries the number
 * and date, not the invoice's key. Stamping checks the whole list before its first write, then
 * updates the notes and the invoice's note row in one unit of work. Releasing finds the notes
 * again by those stored values, so it has to run while the invoice row still exists with the
 * number and date that were stamped.
 */
#include "invoicednotes.h"

#include "database.h"
#include "documentnoterow.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {
namespace {

/// The note row's `ACIKLAMA1` is 255 characters wide.
constexpr int kNoteRowWidth = 255;

struct InvoiceStamp {
    QString number;
    QDateTime date;
    QString account;
};

// Nullopt means that this company has no invoice under the key; an invoice whose number is empty
// still gives a stamp, which release() tests for itself. Number and account are trimmed here, so
// the comparison in stamp() works on trimmed text on both sides.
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

}  // namespace

// Ends in a colon and a space because stamp() appends the number of the refused note.
const QString InvoicedNotes::kAlreadyInvoiced =
    QStringLiteral("Bu İrsaliye Daha Önce Faturalaştırılmış. İkinci Kez Faturalaştırılamaz : ");
const QString InvoicedNotes::kNoteRowMarker = QStringLiteral("TOPLU İRSALİYE");

InvoicedNotes::InvoicedNotes(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

std::optional<QString> InvoicedNotes::stamp(qint64 invoiceKey, const QList<qint64>& noteKeys)
{
    // An empty list, a missing invoice and a completed stamp all give nullopt; a text comes back
    // solely for a refusal.
    if (noteKeys.isEmpty()) return std::nullopt;
    const std::optional<InvoiceStamp> invoice = invoiceStamp(m_db, m_tr, m_context.sirketkodu, invoiceKey);
    if (!invoice) return std::nullopt;
    const QVariant company = shell::sqlValue(m_context.sirketkodu);

    // First every check, then the writes: a refusal leaves everything as it was.
    QStringList numbers;  // the notes newly taken, in the order they came
    QList<qint64> keys;
    for (const qint64 key : noteKeys) {
        // A key passed twice is handled once, otherwise its number would be collected twice in the
        // note row.
        if (keys.contains(key)) continue;
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select irsaliyeo, faturano, faturatarihi from irsaliye where kayitno = :k and "
                           "sirketkodu = :s"));
        q.bind(QStringLiteral("k"), key);
        q.bind(QStringLiteral("s"), company);
        q.execute();
        if (!q.next()) continue;  // the note is gone: nothing to mark
        const QString number = q.value(0).toString().trimmed();
        const QString taken = q.value(1).toString().trimmed();
        // Number and date must both match: a note marked A1 of 1 March is refused to an invoice A1
        // of 2 March. A match lets the same invoice be saved again; the note is then updated once
        // more, but its number is not collected a second time.
        const bool byThisInvoice = taken == invoice->number && q.value(2).toDateTime() == invoice->date;
        if (!taken.isEmpty() && !byThisInvoice) return kAlreadyInvoiced + number;
        keys << key;
        if (!byThisInvoice) numbers << number;
    }
    if (keys.isEmpty()) return std::nullopt;

    UnitOfWork unit(m_tr);
    const QDateTime today(m_context.today, QTime(0, 0));
    Query upd(m_db, m_tr);
    upd.prepare(
        QStringLiteral("update irsaliye set faturano = :no, faturatarihi = :d, aciklama = :a, kullanici = :u, "
                       "degistirmetarihi = :t where kayitno = :k and sirketkodu = :s"));
    for (const qint64 key : keys) {
        upd.bind(QStringLiteral("no"), shell::sqlValue(invoice->number));
        // An invoice without a valid date stores NULL, which release() can still match.
        upd.bind(QStringLiteral("d"), invoice->date.isValid() ? QVariant(invoice->date) : QVariant());
        upd.bind(QStringLiteral("a"), invoicing::kTopluIrsaliye);
        upd.bind(QStringLiteral("u"), shell::sqlValue(m_context.kullanici, 10));
        upd.bind(QStringLiteral("t"), today);
        upd.bind(QStringLiteral("k"), key);
        upd.bind(QStringLiteral("s"), company);
        upd.execute();
    }

    // The invoice's note row collects the numbers, the newest first.
    shell::DocumentNoteRow noteRow(m_db, m_tr, invoiceKey, QStringLiteral("Fatura"), kNoteRowMarker);
    const std::optional<shell::DocumentNoteRow::Row> stored = noteRow.find();
    QString collected = stored ? stored->aciklama1 : QString();
    // Prepending one by one reverses the batch: a stored "A1," with new notes A2 and A3 becomes
    // "A3,A2,A1,".
    for (const QString& number : numbers) collected.prepend(number + QLatin1Char(','));
    // The cut is made at the right end, so the oldest numbers are the first to be lost.
    collected = collected.left(kNoteRowWidth);
    if (!stored)
        noteRow.insert(collected, std::nullopt, invoice->date.isValid() ? QVariant(invoice->date) : QVariant());
    else
        noteRow.update(stored->kayitno, collected);
    unit.commit();
    return std::nullopt;
}

void InvoicedNotes::release(qint64 invoiceKey)
{
    const std::optional<InvoiceStamp> invoice = invoiceStamp(m_db, m_tr, m_context.sirketkodu, invoiceKey);
    // Without a number there is nothing to tell this invoice's notes by.
    if (!invoice || invoice->number.isEmpty()) return;
    UnitOfWork unit(m_tr);
    // The account and the description narrow the match to notes marked by stamp(); a note with the
    // same number but another description keeps its invoice. `is not distinct from` counts two
    // NULLs as equal, so notes of an undated invoice are found too, where `=` would pass them
    // over.
    Query::exec(m_db, m_tr,
                QStringLiteral("update irsaliye set faturano = null, faturatarihi = null, aciklama = null where "
                               "sirketkodu = :s and carikod = :c and faturano = :no and aciklama = :a and "
                               "faturatarihi is not distinct from :d"),
                {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                 {QStringLiteral("c"), shell::sqlValue(invoice->account)},
                 {QStringLiteral("no"), shell::sqlValue(invoice->number)},
                 {QStringLiteral("a"), invoicing::kTopluIrsaliye},
                 {QStringLiteral("d"), invoice->date.isValid() ? QVariant(invoice->date) : QVariant()}});
    shell::DocumentNoteRow(m_db, m_tr, invoiceKey, QStringLiteral("Fatura"), kNoteRowMarker).remove();
    unit.commit();
}

}  // namespace nor::orders
