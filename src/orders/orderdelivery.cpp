/*
 * Finds orders by filter and works out which of their lines, and how much of each, an open
 * document can take. The usual path is list for the headers, lines for one order, take to check
 * the quantities entered against what remains, then documentLine for each accepted line. Reads go
 * through the database and transaction given to the constructor and are limited to the company of
 * the document context. None of these steps changes the order; documentLine needs only the
 * delivered line and any current rates.
 */
#include "orderdelivery.h"

#include "database.h"
#include "dayrate.h"
#include "documentlookups.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"

namespace nor::orders {
namespace {

/// Quantities compared to a thousandth: what remains is never a rounding residue.
qint64 milli(double quantity)
{
    // Rounding to whole thousandths hides floating-point noise: 10 - 9.7 gives slightly more than
    // 0.3, yet both become 300 and compare equal. A quantity of 0.0004 becomes 0 and so counts as
    // no delivery.
    return qRound64(quantity * 1000.0);
}

}  // namespace

OrderDelivery::OrderDelivery(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QList<OrderHeader> OrderDelivery::list(const OrderListCriteria& c)
{
    QString where = QStringLiteral("sirketkodu = :sirketkodu");
    QVariantHash params{{QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)}};
    // Each box adds its condition, its value bound; the columns come from this list only.
    const auto text = [&](const QString& value, const char* condition, const char* name) {
        // A value that sqlValue turns into null adds neither the condition nor the parameter. The
        // two must go together, and the placeholder inside the condition has to match the name
        // passed beside it.
        if (shell::sqlValue(value).isNull()) return;
        where += QLatin1String(condition);
        params.insert(QString::fromLatin1(name), shell::sqlValue(value));
    };
    const auto day = [&](const std::optional<QDate>& value, const char* condition, const char* name) {
        if (!value) return;
        where += QLatin1String(condition);
        params.insert(QString::fromLatin1(name), QDateTime(*value, QTime(0, 0)));
    };
    day(c.dateFrom, " and siparistarihi >= :t1", "t1");
    day(c.dateTo, " and siparistarihi <= :t2", "t2");
    text(c.numberFrom, " and siparisno >= :n1", "n1");
    text(c.numberTo, " and siparisno <= :n2", "n2");
    text(c.accountFrom, " and carikod >= :c1", "c1");
    text(c.accountTo, " and carikod <= :c2", "c2");
    text(c.sonuc, " and sonuc = :sonuc", "sonuc");
    text(c.baslik, " and baslik = :baslik", "baslik");
    text(c.ozelkod, " and ozelkod = :ozelkod", "ozelkod");
    text(c.aciklama, " and aciklama = :aciklama", "aciklama");
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from siparis where ") + where + QStringLiteral(" order by kayitno"));
    // Binding is by name, so the unordered iteration of the hash does no harm.
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    QList<OrderHeader> out;
    while (q.next()) {
        OrderHeader h;
        h.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
        OrderRepository::headerColumns().read(q, h);
        out << h;
    }
    return out;
}

QList<OrderLine> OrderDelivery::lines(qint64 orderKey, bool waitingOnly)
{
    QList<OrderLine> all = OrderRepository(m_db, m_tr).lines(m_context.sirketkodu, orderKey);
    if (!waitingOnly) return all;
    QList<OrderLine> waiting;
    for (const OrderLine& l : all)
        if (l.SONUC == orderresult::kBeklemede) waiting << l;
    return waiting;
}

DeliveryOutcome OrderDelivery::take(qint64 orderKey, const QHash<qint64, double>& quantities)
{
    DeliveryOutcome out;
    const QList<OrderLine> lines = OrderRepository(m_db, m_tr).lines(m_context.sirketkodu, orderKey);
    for (const OrderLine& l : lines) {
        const double quantity = quantities.value(l.KAYITNO, 0.0);
        // A line missing from the quantities gets 0.0 and is skipped here, as are negative
        // entries. Keys that belong to no line of this order are never looked at.
        if (milli(quantity) <= 0) continue;
        if (milli(quantity) > milli(l.MIKTAR - l.TESLIMMIKTARI)) {
            out.refusal = ordertext::kOverDelivery + l.STOKKODU;
            // The transfer is all or nothing: lines accepted earlier in the loop are dropped, so a
            // refusal never comes with a partial list. With 5 ordered and 3 delivered, 2 passes
            // and 2.001 refuses the whole call.
            out.delivered.clear();
            return out;
        }
        // The stock card the document line is read against.
        out.delivered << DeliveredLine{l, quantity, stockCardKey(m_db, m_tr, m_context.sirketkodu, l.STOKKODU)};
    }
    if (out.delivered.isEmpty()) out.refusal = ordertext::kNothingToDeliver;
    return out;
}

stock::PickedStock OrderDelivery::documentLine(const DeliveredLine& d, const std::optional<CurrentRates>& current)
{
    stock::PickedStock p = pickedLine(d.line, d.quantity, d.stockKey);
    p.orderLineKey = d.line.KAYITNO;
    p.SIPARISNO = d.line.SIPARISNO.trimmed();
    // A foreign line the order kept without a rate takes none: the document
    // it goes to prices it at its own rate of the day, never at 1.
    const QString currency = d.line.PARABIRIMI.trimmed().toUpper();
    // The second half of the test lets a non-foreign line keep any positive rate, even one isGiven
    // does not accept. A foreign line without a given rate matches neither branch.
    if (shell::DayRate::isGiven(d.line.DOVIZKURU) || (d.line.DOVIZKURU > 0.0 && !shell::DayRate::isForeign(currency)))
        p.DOVIZKURU = d.line.DOVIZKURU;
    else if (!shell::DayRate::isForeign(currency))
        p.DOVIZKURU = 1.0;
    // This runs after the line's own rate is settled, so a current rate replaces it. Each currency
    // is tested separately: with only usd filled, a EURO line keeps what was chosen above.
    if (current) {
        if (currency == QLatin1String("USD") && current->usd) p.DOVIZKURU = current->usd;
        if (currency == QLatin1String("EURO") && current->euro) p.DOVIZKURU = current->euro;
    }
    return p;
}

}  // namespace nor::orders
