/*
 * Keeps the record of which order lines a document delivers and moves the order lines' delivered
 * quantities along with it. A settle reads the stored links, works out the difference for each
 * order line and checks it against the ordered quantity. Only then does it write the order lines,
 * their orders and the replaced links, in that sequence, because each order's result is counted
 * from the lines just updated. A release is the same settle with no lines. The invoice
 * subscription turns each document event into one of these calls and reports a refusal in its
 * answer.
 */
#include "orderlinelinks.h"

#include "database.h"
#include "invoicednotes.h"
#include "invoicevocabulary.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QSet>

namespace nor::orders {
namespace {

/// Quantities compared to a thousandth: what remains is never a rounding residue.
qint64 milli(double quantity)
{
    // Doubles such as 0.1 + 0.2 give 0.30000000000000004; both that and 0.3 become 300 here, so
    // comparisons of whole thousandths are exact.
    return qRound64(quantity * 1000.0);
}

/// The order line as a settle needs it.
struct OrderLineState {
    qint64 orderKey = 0;
    QString stockCode;
    double quantity = 0.0;
    // Read as the stored total, then raised or lowered by the document's difference before the
    // state is kept for writing.
    double delivered = 0.0;
};

}  // namespace

// The database and transaction are held by reference, so both must outlive this object.
OrderLineLinks::OrderLineLinks(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QHash<qint64, OrderLineLinks::Link> OrderLineLinks::stored(const QString& documentKind, qint64 documentKey)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select evraksatirno, siparissatirno, miktar from siparisteslim where evrakcinsi = :k "
                       "and evrakkayitno = :d and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), documentKind);
    q.bind(QStringLiteral("d"), documentKey);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
    q.execute();
    // Keyed by document line: should two rows carry the same line key, the one read last replaces
    // the other.
    QHash<qint64, Link> out;
    while (q.next()) out.insert(q.value(0).toLongLong(), Link{q.value(1).toLongLong(), q.value(2).toDouble()});
    return out;
}

QHash<qint64, qint64> OrderLineLinks::orderLinesOf(const QString& documentKind, qint64 documentKey)
{
    QHash<qint64, qint64> out;
    const QHash<qint64, Link> links = stored(documentKind, documentKey);
    for (auto it = links.cbegin(); it != links.cend(); ++it) out.insert(it.key(), it.value().orderLineKey);
    return out;
}

std::optional<QString> OrderLineLinks::settle(const QString& documentKind, qint64 documentKey,
                                              const QList<LinkedLine>& lines)
{
    // Must be read before anything is written, since the delete further down removes these very
    // rows.
    const QHash<qint64, Link> before = stored(documentKind, documentKey);
    QHash<qint64, Link> after;
    for (const LinkedLine& l : lines) {
        // A line without a key cannot be linked, because the key is what the stored link is found
        // by.
        if (l.lineKey == 0) continue;
        // A line that carries no order line key keeps the link stored for it. An unknown line
        // yields a default Link with key 0 and so stays unlinked.
        const qint64 orderLine = l.orderLineKey != 0 ? l.orderLineKey : before.value(l.lineKey).orderLineKey;
        if (orderLine != 0) after.insert(l.lineKey, Link{orderLine, l.quantity});
    }
    // A document that never touched an order and still doesn't leaves here, without a single
    // write.
    if (before.isEmpty() && after.isEmpty()) return std::nullopt;

    // What each order line is delivered more (or less) than before.
    QHash<qint64, double> change;
    // Several document lines may deliver the same order line, so quantities are summed per order
    // line. If a line delivered 4 and is now saved with 6, the change is +6 - 4 = +2. A line that
    // was removed contributes only its negative part, which gives its quantity back.
    for (const Link& l : after) change[l.orderLineKey] += l.quantity;
    for (const Link& l : before) change[l.orderLineKey] -= l.quantity;

    QHash<qint64, OrderLineState> states;
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        // An unchanged order line is neither checked nor rewritten, so saving a document again
        // leaves its result and dates alone.
        if (milli(it.value()) == 0) continue;
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select sipariskayitno, stokkodu, miktar, teslimmiktari from siparishareketi "
                           "where kayitno = :k and sirketkodu = :s"));
        q.bind(QStringLiteral("k"), it.key());
        q.bind(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
        q.execute();
        if (!q.next()) continue;  // the order line is gone: nothing to move
        OrderLineState s{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toDouble(),
                         q.value(3).toDouble()};
        s.delivered += it.value();
        // This loop only reads, so returning here leaves the database untouched. With 10 ordered
        // and 9 delivered, a change of +2 gives 11 and is refused; +1 gives exactly 10 and passes.
        if (milli(s.delivered) > milli(s.quantity)) return ordertext::kOverDelivery + s.stockCode;
        // A stored total smaller than what is given back must not turn negative, so it stops at
        // zero.
        if (milli(s.delivered) < 0) s.delivered = 0.0;
        states.insert(it.key(), s);
    }

    // Opened only after every order line has passed its check; all writes below belong to this
    // unit.
    UnitOfWork unit(m_tr);
    const QDateTime today(m_context.today, QTime(0, 0));
    const QVariant user = shell::sqlValue(m_context.kullanici, 10);
    QSet<qint64> orders;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        const OrderLineState& s = it.value();
        const double remaining = s.quantity - s.delivered;
        // With 10 ordered and 6 delivered, 4 remains and the line is kBeklemede. Once less than
        // half a thousandth remains, the rest is stored as exactly 0 and the line becomes kTamam.
        Query::exec(m_db, m_tr,
                    QStringLiteral("update siparishareketi set teslimmiktari = :t, kalanmiktar = :r, sonuc = :sonuc, "
                                   "teslimtarihi = :d, kullanici = :u, degistirmetarihi = :d where kayitno = :k and "
                                   "sirketkodu = :s"),
                    {{QStringLiteral("t"), s.delivered},
                     {QStringLiteral("r"), milli(remaining) <= 0 ? 0.0 : remaining},
                     {QStringLiteral("sonuc"), milli(remaining) <= 0 ? orderresult::kTamam : orderresult::kBeklemede},
                     {QStringLiteral("d"), today},
                     {QStringLiteral("u"), user},
                     {QStringLiteral("k"), it.key()},
                     {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)}});
        // A set, so an order with several changed lines has its result worked out once.
        orders.insert(s.orderKey);
    }
    // The order is "Olumlu" when every line is complete; a result set by hand
    // ("Olumsuz", "İptal") stays.
    for (const qint64 order : orders) {
        // Counts the order's unfinished lines after the updates above, including lines this
        // document doesn't deliver. The limit of 0.0005 is half a thousandth, in step with the
        // rounding in milli, and null quantities count as 0.
        const qint64 open =
            Query::scalar(m_db, m_tr,
                          QStringLiteral("select count(*) from siparishareketi where sipariskayitno = :o and "
                                         "sirketkodu = :s and coalesce(miktar, 0) - coalesce(teslimmiktari, 0) > "
                                         "0.0005"),
                          {{QStringLiteral("o"), static_cast<double>(order)},
                           {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)}})
                .toLongLong();
        Query::exec(m_db, m_tr,
                    QStringLiteral("update siparis set sonuc = :r, kullanici = :u, degistirmetarihi = :d where "
                                   "kayitno = :o and sirketkodu = :s and (sonuc is null or sonuc in (:b, :ok))"),
                    {{QStringLiteral("r"), open > 0 ? orderresult::kBeklemede : orderresult::kOlumlu},
                     {QStringLiteral("u"), user},
                     {QStringLiteral("d"), today},
                     {QStringLiteral("o"), order},
                     {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                     {QStringLiteral("b"), orderresult::kBeklemede},
                     {QStringLiteral("ok"), orderresult::kOlumlu}});
    }

    const QVariant company = shell::sqlValue(m_context.sirketkodu);
    // The links are replaced as a whole, so lines no longer in the document lose theirs. With
    // nothing in after, the delete is all that happens.
    Query::exec(
        m_db, m_tr,
        QStringLiteral("delete from siparisteslim where evrakcinsi = :k and evrakkayitno = :d and sirketkodu = :s"),
        {{QStringLiteral("k"), documentKind}, {QStringLiteral("d"), documentKey}, {QStringLiteral("s"), company}});
    if (!after.isEmpty()) {
        Query ins(m_db, m_tr);
        ins.prepare(
            QStringLiteral("insert into siparisteslim (sirketkodu, evrakcinsi, evrakkayitno, evraksatirno, "
                           "siparissatirno, miktar) values (:s, :k, :d, :l, :o, :m)"));
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            ins.bind(QStringLiteral("s"), company);
            ins.bind(QStringLiteral("k"), documentKind);
            ins.bind(QStringLiteral("d"), documentKey);
            ins.bind(QStringLiteral("l"), it.key());
            ins.bind(QStringLiteral("o"), it.value().orderLineKey);
            ins.bind(QStringLiteral("m"), it.value().quantity);
            ins.execute();
        }
    }
    unit.commit();
    return std::nullopt;
}

void OrderLineLinks::release(const QString& documentKind, qint64 documentKey)
{
    // Nothing delivered can be refused: giving back only lowers.
    (void)settle(documentKind, documentKey, {});
}

void OrderLineLinks::subscribe(shell::DocumentEvents& events)
{
    // The handler captures nothing: database, transaction, company, user and date arrive with each
    // event, so it doesn't depend on the lifetime of whoever subscribed.
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("order deliveries"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         const DocumentContext documents{e.company, e.user, e.today};
                         shell::DocumentEventAnswer answer;
                         if (!e.isSave()) {
                             // Everything the invoice's lines delivered is given back.
                             OrderLineLinks(db, tr, documents).release(invoicing::kDocumentKind, e.key);
                             InvoicedNotes(db, tr, documents).release(e.key);
                             return answer;
                         }
                         QList<LinkedLine> linked;
                         // Two lines taken from the same delivery note put its key in here twice.
                         QList<qint64> notes;
                         for (const shell::DocumentEventLine& l : e.lines) {
                             linked << LinkedLine{l.lineKey, l.orderLineKey, l.quantity};
                             notes << l.deliveryNoteKeys;
                         }
                         // The delivery notes are stamped only if the order lines were accepted.
                         // When the stamp refuses instead, settle has already written, so the
                         // refusal in the answer must lead the caller to roll back its unit of
                         // work.
                         std::optional<QString> refused =
                             OrderLineLinks(db, tr, documents).settle(invoicing::kDocumentKind, e.key, linked);
                         // The delivery notes the lines were taken from are invoiced with this save.
                         if (!refused) refused = InvoicedNotes(db, tr, documents).stamp(e.key, notes);
                         if (refused) answer.refusals << *refused;
                         return answer;
                     });
}

}  // namespace nor::orders
