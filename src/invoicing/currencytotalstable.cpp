/*
 * Reads, replaces and deletes the per-currency rows of one document through the caller's database
 * and transaction. The condition and the binding helper are shared, so all statements identify the
 * document by the same three values. Both references must outlive the table object.
 */
#include "currencytotalstable.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::invoicing {
namespace {

// The parameter names here must match those in bindLink(); the insert in write() uses the same
// three names.
const QString kCondition =
    QStringLiteral("evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

// The key is bound as a double, which holds whole numbers exactly up to 2^53.
void bindLink(Query& q, const QString& company, const QString& kind, qint64 key)
{
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(key));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.bind(QStringLiteral("evrakcinsi"), kind);
}

}  // namespace

const columns::ColumnList& CurrencyTotalsTable::columnWidths()
{
    static const columns::ColumnList c{QStringLiteral("TTUTARLARI"), {{QStringLiteral("PARABIRIMI"), 5}}};
    return c;
}

CurrencyTotalsTable::CurrencyTotalsTable(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QList<CurrencyTotals> CurrencyTotalsTable::read(const QString& company, const QString& kind, qint64 key)
{
    Query q(m_db, m_tr);
    // The values below are fetched by position, so this column order and the indexes 0 to 6 must
    // change together.
    q.prepare(QStringLiteral("select parabirimi, tburut, tiskonto, tnet, tkdv, ttutar, tdovizlitutar from ttutarlari "
                             "where ") +
              kCondition + QStringLiteral(" order by kayitno"));
    bindLink(q, company, kind, key);
    q.execute();
    QList<CurrencyTotals> out;
    while (q.next()) {
        CurrencyTotals t;
        t.PARABIRIMI = q.value(0).toString();
        t.TBURUT = q.value(1).toDouble();
        t.TISKONTO = q.value(2).toDouble();
        t.TNET = q.value(3).toDouble();
        t.TKDV = q.value(4).toDouble();
        t.TTUTAR = q.value(5).toDouble();
        t.TDOVIZLITUTAR = q.value(6).toDouble();
        out << t;
    }
    return out;
}

void CurrencyTotalsTable::write(const QString& company, const QString& kind, qint64 key,
                                const QList<CurrencyTotals>& totals)
{
    // Delete and inserts form one unit: the commit is reached only after the last row is stored.
    // An empty `totals` simply leaves the document without rows.
    UnitOfWork unit(m_tr);
    remove(company, kind, key);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "insert into ttutarlari (kayitno, sirketkodu, evrakcinsi, evrakkayitno, parabirimi, tburut, tiskonto, tnet, "
        "tkdv, ttutar, tdovizlitutar) values (:kayitno, :sirketkodu, :evrakcinsi, :evrakkayitno, :parabirimi, "
        ":tburut, :tiskonto, :tnet, :tkdv, :ttutar, :tdovizlitutar)"));
    for (const CurrencyTotals& t : totals) {
        // Each row takes its own generated key. read() sorts by this key, so rising keys are what
        // bring the rows back in the order of `totals`.
        q.bind(QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCTTUTARLARI")));
        bindLink(q, company, kind, key);
        q.bind(QStringLiteral("parabirimi"),
               storedText(t.PARABIRIMI, columnWidths().widthOf(QStringLiteral("PARABIRIMI"))));
        q.bind(QStringLiteral("tburut"), t.TBURUT);
        q.bind(QStringLiteral("tiskonto"), t.TISKONTO);
        q.bind(QStringLiteral("tnet"), t.TNET);
        q.bind(QStringLiteral("tkdv"), t.TKDV);
        q.bind(QStringLiteral("ttutar"), t.TTUTAR);
        q.bind(QStringLiteral("tdovizlitutar"), t.TDOVIZLITUTAR);
        q.execute();
    }
    unit.commit();
}

void CurrencyTotalsTable::remove(const QString& company, const QString& kind, qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from ttutarlari where ") + kCondition);
    bindLink(q, company, kind, key);
    q.execute();
}

}  // namespace nor::invoicing
