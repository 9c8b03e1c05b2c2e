/*
 * Builds the statements that list and group the lines of several orders, and checks stock and
 * barcodes against them. takeOrders stores the chosen keys and puts them in force; check() then
 * sums the ordered quantity over those keys until orderLines turns the comparison back to the
 * single order its caller passes. The selection outlives that switch, so the barcode check and the
 * group reports go on answering for the orders last taken. Short lines gather as text in
 * m_missing, which findMissing empties before a new search and checkAll adds to.
 */
#include "ordercontrol.h"

#include "listmoney.h"
#include "query.h"
#include "sqltext.h"

namespace nor::orders {
namespace {

// Continues "select <column>", hence the leading space. Whatever column groups the lines, it comes
// out as ACIKLAMA, so the readers of a group report need one name for it.
const QString kGroupSums = QStringLiteral(
    " as ACIKLAMA, count(*) as ADET, SUM(ALISTOPLAMTUTARI) tALISTOPLAMTUTARI, SUM(MIKTAR) tMIKTAR, "
    "SUM(TESLIMMIKTARI) tTESLIMMIKTARI, SUM(KALANMIKTAR) tKALANMIKTAR, SUM(MIKTAR2) tMIKTAR2, "
    "SUM(TOPLAMTUTAR) tGeneltoplam, SUM(NETTUTAR) tnettutar, SUM(KDVTUTARI) tkdvtutari from SIPARISHAREKETI");

// How every line statement of the window begins.
const QString kLines = QStringLiteral("select * from SIPARISHAREKETI");

}  // namespace

OrderControl::OrderControl(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

// The keys 7 and 9 with the prefix "k" give " in (:k0, :k1)", with k0 = 7 and k1 = 9 added to
// params. The prefix must not form a name the caller has bound already, since insert would replace
// that value.
QString OrderControl::inList(const QList<qint64>& keys, QVariantHash& params, const QString& prefix)
{
    // No key: a list no row is in (the orders' statements then list nothing).
    if (keys.isEmpty()) return QStringLiteral(" in (null)");
    QStringList names;
    for (qint64 k : keys) {
        const QString n = prefix + QString::number(names.size());
        params.insert(n, k);
        names << QLatin1Char(':') + n;
    }
    return QStringLiteral(" in (%1)").arg(names.join(QStringLiteral(", ")));
}

std::pair<columns::ListStatement, columns::ListStatement> OrderControl::takeOrders(const QList<qint64>& orderKeys)
{
    // An empty selection is put in force too: both statements then list nothing and check() finds
    // nothing ordered.
    m_inForce = true;
    m_selection = orderKeys;
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    const QString in = inList(orderKeys, params, QStringLiteral("k"));
    return {{QStringLiteral("select * from SIPARIS where SIRKETKODU = :s and KAYITNO") + in, params},
            {kLines + QStringLiteral(" where SIRKETKODU = :s and SIPARISKAYITNO") + in +
                 QStringLiteral(" order by SIPARISKAYITNO, KAYITNO"),
             params}};
}

columns::ListStatement OrderControl::takeLines(const QList<qint64>& lineKeys)
{
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    return {kLines + QStringLiteral(" where SIRKETKODU = :s and KAYITNO") +
                inList(lineKeys, params, QStringLiteral("k")) + QStringLiteral(" order by SIPARISKAYITNO, KAYITNO"),
            params};
}

columns::ListStatement OrderControl::orderLines(qint64 orderKey)
{
    // The flag alone falls; m_selection keeps its keys for barcodeListed and the group reports.
    m_inForce = false;
    return {kLines + QStringLiteral(" where SIPARISKAYITNO = :k and SIRKETKODU = :s order by KAYITNO + 0"),
            {{QStringLiteral("k"), orderKey}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

columns::ListStatement OrderControl::printedLines(const columns::ListStatement& shown)
{
    // The swap below depends on the exact opening text of kLines. A statement with another
    // beginning, such as the orders' or a group's, goes back as it came.
    if (!shown.sql.startsWith(kLines)) return shown;
    columns::ListStatement out = shown;
    // The order's state by a sub-select: the statement's own conditions keep naming the lines' columns alone.
    out.sql.replace(0, kLines.size(),
                    QStringLiteral("select %1 from SIPARISHAREKETI").arg(shell::kPrintedOrderLineColumns));
    return out;
}

// With 12 ordered and 10 in stock the line is short; with 12 and 12 it is not. A blank stock code
// gives an empty result, which does not count as short.
StockCheck OrderControl::check(const ControlLine& line, qint64 currentOrder)
{
    StockCheck c;
    if (line.STOKKODU.trimmed().isEmpty()) return c;
    const QVariant code = shell::sqlValue(line.STOKKODU);
    // The quantity ordered over the orders taken while they are in force, else over the current order.
    QVariantHash params{{QStringLiteral("c"), code}};
    const QString in = inList(m_inForce ? m_selection : QList<qint64>{currentOrder}, params, QStringLiteral("k"));
    c.ordered = Query::scalar(m_db, m_tr,
                              QStringLiteral("select sum(MIKTAR) from SIPARISHAREKETI where SIPARISKAYITNO") + in +
                                  QStringLiteral(" and STOKKODU = :c"),
                              params)
                    .toDouble();
    Query q(m_db, m_tr);
    // Two rows are enough to tell a single card from several.
    q.prepare(QStringLiteral("select first 2 KALANSTOKMIKTARI from STOK where STOKNO = :c and SIRKETKODU = :s"));
    q.bind(QStringLiteral("c"), code);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    int cards = 0;
    double stock = 0.0;
    while (q.next()) {
        ++cards;
        stock = q.value(0).toDouble();
    }
    q.close();
    // Only one card decides; none or several leave the check open.
    if (cards == 1) c.stock = stock;
    if (c.shortOfStock())
        m_missing << line.SIPARISNO + QStringLiteral("---") + line.CARIUNVAN + QStringLiteral("---") + line.STOKADI;
    return c;
}

void OrderControl::findMissing(const QList<ControlLine>& lines, qint64 currentOrder)
{
    // Returns before the clear, so an empty set of lines leaves the earlier missing list standing.
    if (lines.isEmpty()) return;
    m_missing.clear();
    checkAll(lines, currentOrder);
}

void OrderControl::checkAll(const QList<ControlLine>& lines, qint64 currentOrder)
{
    for (const ControlLine& l : lines) check(l, currentOrder);
}

bool OrderControl::barcodeListed(const QString& barcode) const
{
    if (barcode.isEmpty() || m_selection.isEmpty()) return false;
    QVariantHash params{{QStringLiteral("b"), shell::sqlValue(barcode)}};
    const QString in = inList(m_selection, params, QStringLiteral("k"));
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select first 1 KAYITNO from SIPARISHAREKETI where SIPARISKAYITNO") + in +
                             QStringLiteral(" and BARKODKODU = :b"),
                         params)
        .isValid();
}

const QStringList& OrderControl::lineGroupColumns()
{
    // The order list's sort columns that the line table has too.
    static const QStringList columns{
        QStringLiteral("Siparistarihi"),   QStringLiteral("Siparisno"),    QStringLiteral("Cariunvan"),
        QStringLiteral("Carikod"),         QStringLiteral("Siparisturu"),  QStringLiteral("SATISTEMSILCISI"),
        QStringLiteral("Kayitno"),         QStringLiteral("Iskontoorani"), QStringLiteral("Iskontotutari"),
        QStringLiteral("Kdvorani"),        QStringLiteral("Kdvtutari"),    QStringLiteral("Kullanici"),
        QStringLiteral("Degistirmetarihi")};
    return columns;
}

// The column goes into the SQL as text, twice, and cannot be bound: callers must pass a name fixed
// in the code.
columns::ListStatement OrderControl::groupStatement(const QString& column) const
{
    QVariantHash params;
    const QString in = inList(m_selection, params, QStringLiteral("k"));
    return {QStringLiteral("select ") + column + kGroupSums + QStringLiteral(" where SIPARISKAYITNO") + in +
                QStringLiteral(" group by ") + column,
            params};
}

// Case and outer spaces do not matter: " Kdvorani " matches and is used as KDVORANI.
std::optional<columns::ListStatement> OrderControl::groupedLines(const QString& column) const
{
    // The column only from the fixed list.
    const QString wanted = column.trimmed().toUpper();
    for (const QString& c : lineGroupColumns())
        if (c.toUpper() == wanted) return groupStatement(wanted);
    return std::nullopt;
}

// STOKADI is not among lineGroupColumns, so this goes straight to groupStatement.
columns::ListStatement OrderControl::linesByStockName() const
{
    return groupStatement(QStringLiteral("STOKADI"));
}

}  // namespace nor::orders
