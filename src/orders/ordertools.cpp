/*
 * Copies orders, locks a company's orders, looks up the last invoiced price, approves a header and
 * prepares order data for lists and exports. The copy methods share one path: freshCopy reads the
 * stored order and resets its state, the method then settles number and date, and the rows are
 * written inside one UnitOfWork. Reads go through the database, transaction and company given at
 * construction; only copyToCompany writes through another pair. takePrice and approve change just
 * the object passed in, so saving it is left to the caller.
 */
#include "ordertools.h"

#include "dberror.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::orders {

OrderTools::OrderTools(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Looks the order up in the context's company, whatever company the copy is meant for; company is
// only stamped on the header and lines. Throws DbError when the key isn't found there. SIPARISNO
// and SIPARISTARIHI still hold the original's values on return, so each caller decides whether to
// change them.
Order OrderTools::freshCopy(qint64 key, const QString& company) const
{
    const std::optional<Order> stored = OrderRepository(m_db, m_tr).document(m_context.sirketkodu, key);
    if (!stored) throw DbError(QStringLiteral("Sipariş bulunamadı."));
    Order copy = *stored;
    const QDateTime today(m_context.today, QTime(0, 0));
    OrderHeader& h = copy.header;
    // A copy is a new order: it is saved (with its checks and its account row)
    // before anything is made of it, and nothing of the original's history follows it.
    h.KAYITNO = 0;
    h.SIRKETKODU = company;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = today;
    h.SIPARISDURUMU = orderstatus::kYeni;
    h.SONUC = orderresult::kBeklemede;
    h.ONAY = QStringLiteral("H");
    h.ONAYVEREN.clear();
    h.ONAYTARIHI = {};
    h.KILIT = QStringLiteral("H");
    h.FATURANO.clear();
    h.FATURATARIHI = {};
    h.IRSALIYEO.clear();
    h.IRSALIYETARIHI = {};
    // The copy belongs to the order window even if the original came from another kind of
    // document, so its link to a source record is cleared as well.
    h.EVRAKCINSI = kOrderKind;
    h.EVRAKKAYITNO = 0.0;
    h.GMFISNO.clear();
    h.GM.clear();
    for (OrderLine& l : copy.lines) {
        l.KAYITNO = 0;
        l.SIRKETKODU = company;
        l.DEGISTIRMETARIHI = today;
        l.KULLANICI = m_context.kullanici;
        l.TESLIMMIKTARI = 0.0;
        // Nothing of the copy is delivered yet, so the whole quantity remains: a line of 10 with 4
        // delivered is copied with 0 delivered and 10 remaining.
        l.KALANMIKTAR = l.MIKTAR;
        l.SONUC = orderresult::kBeklemede;
    }
    return copy;
}

// The header has to be written first: writeHeader fills in the KAYITNO that was 0, and writeLines
// receives it through the header. That new key is also the return value.
qint64 OrderTools::store(Order& copy, Database& db, Transaction& tr, bool withLines) const
{
    UnitOfWork unit(tr);
    OrderRepository repository(db, tr);
    repository.writeHeader(copy.header);
    if (withLines) {
        // Lines carry the order number too, and the caller may have prefixed the header's after
        // the lines were read.
        for (OrderLine& l : copy.lines) l.SIPARISNO = copy.header.SIPARISNO;
        repository.writeLines(copy.header, copy.lines);
    }
    unit.commit();
    return copy.header.KAYITNO;
}

// The prefix goes in front of whatever number the original has, so a copy of a copy carries it
// twice.
qint64 OrderTools::quickCopy(qint64 key)
{
    Order copy = freshCopy(key, m_context.sirketkodu);
    copy.header.SIPARISNO = kCopyPrefix + copy.header.SIPARISNO;
    return store(copy, m_db, m_tr, true);
}

// Writes the header twice because the order number is made from a key that exists only after the
// first write: key 812 gives SIPARISNO "812". Both writes are in one unit, so the original's
// number, still in place at the first write, is replaced before the commit.
qint64 OrderTools::headerCopy(qint64 key)
{
    Order copy = freshCopy(key, m_context.sirketkodu);
    copy.lines.clear();
    copy.header.SIPARISTARIHI = QDateTime(m_context.today, QTime(0, 0));
    UnitOfWork unit(m_tr);
    OrderRepository repository(m_db, m_tr);
    repository.writeHeader(copy.header);
    // Its number is its own key.
    copy.header.SIPARISNO = QString::number(copy.header.KAYITNO);
    repository.writeHeader(copy.header);
    unit.commit();
    return copy.header.KAYITNO;
}

// Reads through this object's own database and writes and commits through the target's. The number
// is kept in another company and prefixed only when source and target are the same, where it would
// otherwise repeat the original's.
qint64 OrderTools::copyToCompany(qint64 key, const QString& target, Database& targetDb, Transaction& targetTr)
{
    Order copy = freshCopy(key, target);
    if (target == m_context.sirketkodu) copy.header.SIPARISNO = kCopyPrefix + copy.header.SIPARISNO;
    return store(copy, targetDb, targetTr, true);
}

// lockAll does not check rights itself, so this has to be asked before calling it.
bool OrderTools::mayLockAll(const shell::Rights& rights)
{
    return rights.has(shell::Right::TAMYETKI);
}

// Counts before updating, since afterwards no row would match the condition. The result is the
// number of orders newly locked: with 20 orders of which 15 are already locked, it is 5.
int OrderTools::lockAll()
{
    UnitOfWork unit(m_tr);
    const QVariantHash company{{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)}};
    // Orders without a lock value count as unlocked.
    const int count = Query::scalar(m_db, m_tr,
                                    QStringLiteral("select count(*) from SIPARIS where SIRKETKODU = :s and "
                                                   "coalesce(KILIT, 'H') <> 'E'"),
                                    company)
                          .toInt();
    Query::exec(m_db, m_tr,
                QStringLiteral("update SIPARIS set KILIT = 'E' where SIRKETKODU = :s and coalesce(KILIT, 'H') <> 'E'"),
                company);
    unit.commit();
    return count;
}

// The newest invoice line of this card and account within the context's company; KAYITNO decides
// between lines of the same date. Gives nullopt when there is none.
std::optional<OrderTools::InvoicePrice> OrderTools::lastInvoicePrice(const QString& stokkodu,
                                                                     const QString& carikod) const
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select first 1 TUTAR, ISKONTOORANI, ISKONTOORANI2, KDVORANI, DOVIZKURU from "
                       "FATURAHAREKETI where STOKKODU = :c and CARIKOD = :a and SIRKETKODU = :s "
                       "order by FATURATARIHI desc, KAYITNO desc"));
    q.bind(QStringLiteral("c"), shell::sqlValue(stokkodu));
    q.bind(QStringLiteral("a"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
    q.execute();
    if (!q.next()) return std::nullopt;
    // Values are read by position, so the order of the select list must stay in step with the
    // members of InvoicePrice.
    InvoicePrice p{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                   q.value(4).toDouble()};
    q.close();
    return p;
}

// Quantity, currency and TOPLAMTUTAR are left alone, so the line total reflects the former price
// until it is recalculated.
void OrderTools::takePrice(OrderLine& line, const InvoicePrice& price)
{
    line.TUTAR = price.TUTAR;
    line.ISKONTOORANI = price.ISKONTOORANI;
    line.ISKONTOORANI2 = price.ISKONTOORANI2;
    line.KDVORANI = price.KDVORANI;
    line.DOVIZKURU = price.DOVIZKURU;
}

// Only a waiting order moves on to kTedarikte; one that already has another result, such as
// kOlumlu, keeps it. The approver is replaced on every call.
void OrderTools::approve(OrderHeader& header, const QString& approver)
{
    header.ONAYVEREN = approver;
    if (header.SONUC == orderresult::kBeklemede) header.SONUC = orderresult::kTedarikte;
    if (header.ONAY == QLatin1String("H")) header.ONAY = QStringLiteral("E");
}

GridExport OrderTools::linesForExport(const QList<OrderLine>& lines, const QStringList& captions,
                                      const QString& priceFormat)
{
    GridExport out;
    // Fields, formats and row values are parallel lists of 12 matched by position, so a column
    // added or moved in one must change in all three. With fewer than 12 captions the field names
    // serve as captions for the whole export; with 15, the first 12 are used.
    out.fields = {QStringLiteral("STOKKODU"),     QStringLiteral("STOKADI"),       QStringLiteral("MIKTAR"),
                  QStringLiteral("BIRIM"),        QStringLiteral("TUTAR"),         QStringLiteral("PARABIRIMI"),
                  QStringLiteral("ISKONTOORANI"), QStringLiteral("KDVORANI"),      QStringLiteral("TOPLAMTUTAR"),
                  QStringLiteral("KALANMIKTAR"),  QStringLiteral("TESLIMMIKTARI"), QStringLiteral("SONUC")};
    // The grid's captions of these columns (it may show further ones after them).
    out.captions = captions.size() >= out.fields.size() ? captions.mid(0, out.fields.size()) : out.fields;
    const QString amount = QStringLiteral("#,##0.00");
    out.formats = {QString(), QString(), amount, QString(), priceFormat.isEmpty() ? amount : priceFormat,
                   QString(), amount,    amount, amount,    amount,
                   amount,    QString()};
    for (const OrderLine& l : lines) {
        GridExport::Row row;
        row.values = {l.STOKKODU,     l.STOKADI,  l.MIKTAR,      l.BIRIM,       l.TUTAR,         l.PARABIRIMI,
                      l.ISKONTOORANI, l.KDVORANI, l.TOPLAMTUTAR, l.KALANMIKTAR, l.TESLIMMIKTARI, l.SONUC};
        out.rows << row;
    }
    return out;
}

// Only builds the statement; running it is up to the caller. Sort is trimmed and matched without
// regard to case, and an unknown or empty one falls back to KAYITNO. An empty ownUser lists the
// orders of all users.
columns::ListStatement OrderTools::allOrders(const QString& ownUser, const QString& sort) const
{
    // The sort column reaches the statement only as one of the table's own column names.
    QString column = QStringLiteral("KAYITNO");
    for (const QString& name : OrderRepository::headerColumns().names())
        if (name.compare(sort.trimmed(), Qt::CaseInsensitive) == 0) column = name;
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from SIPARIS where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), shell::sqlValue(m_context.sirketkodu));
    if (!ownUser.isEmpty()) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), shell::sqlValue(ownUser));
    }
    // A column name can't be bound as a parameter, so it is joined into the text, taken from the
    // table's list and not from the caller's sort.
    s.sql += QStringLiteral(" order by ") + column;
    return s;
}

}  // namespace nor::orders
