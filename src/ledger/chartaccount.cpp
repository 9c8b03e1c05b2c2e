/*
 * Reads chart-of-accounts rows into ChartAccount and gives the twelve classification codes access
 * by index. The select list, the column list and the member table share one order, and a change to
 * one of them must be made in all three. The lookups differ in how they treat a code that several
 * rows share.
 */
#include "chartaccount.h"

#include "query.h"
#include "sqltext.h"

namespace nor::ledger {
namespace {

// The text must keep starting with "select " and ending in the where clause: byCode cuts off the
// first word to add a row limit, and the lookups append further conditions.
const QString kSelect = QStringLiteral(
    "select kayitno, muhasebekodu, hesapadi, aciklama, anahesapkodu, muavinhesapkodu, grupkodu, sinifkodu, "
    "hesaptipi, hesapcinsi, eflasyonhtipi, eflasyonhcinsi, alttalikodu, hiyerarsikodu, ozelkod1, ozelkod2 "
    "from hesapplani where sirketkodu = :s");

ChartAccount read(const Query& q)
{
    ChartAccount a;
    a.kayitno = q.value(0).toLongLong();
    a.muhasebekodu = q.value(1).toString();
    a.hesapadi = q.value(2).toString();
    a.aciklama = q.value(3).toString();
    // Columns 0 to 3 are the key, code, name and description, so attribute 0 sits at column 4 and
    // attribute 11 at column 15.
    for (qsizetype i = 0; i < chartAttributeColumns().size(); ++i)
        chartAttribute(a, i) = q.value(static_cast<int>(i) + 4).toString();
    return a;
}

}  // namespace

const QList<QString>& chartAttributeColumns()
{
    // In the order of kSelect after the code, name and description.
    static const QList<QString> columns{
        QStringLiteral("ANAHESAPKODU"),  QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("GRUPKODU"),
        QStringLiteral("SINIFKODU"),     QStringLiteral("HESAPTIPI"),       QStringLiteral("HESAPCINSI"),
        QStringLiteral("EFLASYONHTIPI"), QStringLiteral("EFLASYONHCINSI"),  QStringLiteral("ALTTALIKODU"),
        QStringLiteral("HIYERARSIKODU"), QStringLiteral("OZELKOD1"),        QStringLiteral("OZELKOD2")};
    return columns;
}

QString& chartAttribute(ChartAccount& a, qsizetype index)
{
    // The index is not checked here; callers keep it below the size of chartAttributeColumns().
    QString* members[] = {&a.anahesapkodu, &a.muavinhesapkodu, &a.grupkodu,      &a.sinifkodu,
                          &a.hesaptipi,    &a.hesapcinsi,      &a.eflasyonhtipi, &a.eflasyonhcinsi,
                          &a.alttalikodu,  &a.hiyerarsikodu,   &a.ozelkod1,      &a.ozelkod2};
    return *members[index];
}

const QString& chartAttribute(const ChartAccount& a, qsizetype index)
{
    // Casting const away is sound because the other overload only picks a member and the result is
    // const again.
    return chartAttribute(const_cast<ChartAccount&>(a), index);
}

ChartLookup::ChartLookup(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QList<ChartAccount> ChartLookup::byCode(const QString& company, const QString& code, int limit)
{
    QList<ChartAccount> out;
    const QVariant stored = shell::sqlValue(code);
    // An empty code names no account, so no query is run for it.
    if (stored.isNull()) return out;
    Query q(m_db, m_tr);
    // mid(7) drops the leading "select " in favour of "select first N "; a limit below 1 is raised
    // to 1.
    q.prepare(QStringLiteral("select first %1 ").arg(qMax(1, limit)) + kSelect.mid(7) +
              QStringLiteral(" and muhasebekodu = :c order by kayitno"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.bind(QStringLiteral("c"), stored);
    q.execute();
    while (q.next()) out << read(q);
    return out;
}

std::optional<ChartAccount> ChartLookup::first(const QString& company, const QString& code)
{
    const QList<ChartAccount> rows = byCode(company, code, 1);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

std::optional<ChartAccount> ChartLookup::unique(const QString& company, const QString& code)
{
    // Two rows are enough to tell a single code from a doubled one without reading the rest.
    const QList<ChartAccount> rows = byCode(company, code, 2);
    if (rows.size() != 1) return std::nullopt;
    return rows.first();
}

std::optional<ChartAccount> ChartLookup::byKey(const QString& company, qint64 kayitno)
{
    Query q(m_db, m_tr);
    // The company condition from kSelect still applies, so a key belonging to another company
    // finds nothing.
    q.prepare(kSelect + QStringLiteral(" and kayitno = :k"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.bind(QStringLiteral("k"), kayitno);
    q.execute();
    if (!q.next()) return std::nullopt;
    return read(q);
}

}  // namespace nor::ledger
