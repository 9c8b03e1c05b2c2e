#include "invoicebrowselist.h"

#include "invoicesettings.h"
#include "logincontext.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"

#include <QDateTime>

#include <algorithm>

namespace nor::invoicing {

InvoiceListFilter InvoiceListFilter::of(const InvoiceSettings& settings, const shell::Rights& rights,
                                        const shell::LoginContext& login, const QDate& today)
{
    InvoiceListFilter f;
    f.company = login.aktifsirketkodu;
    f.first20 = settings.is(100, QStringLiteral("E"));
    f.withVatOnly = settings.is(27, QStringLiteral("1"));
    if (rights.has(shell::Right::KENDIKAYDINIGOR)) f.ownUser = login.kullanici;
    if (settings.is(92, QStringLiteral("E"))) f.onDay = today;
    return f;
}

namespace {

// The list's conditions, every value bound.
QString conditions(const InvoiceListFilter& filter, QVariantHash& params)
{
    QString where = QStringLiteral("sirketkodu = :sirketkodu");
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(filter.company));
    if (filter.withVatOnly) where += QStringLiteral(" and kdvtutari > 0");
    if (!filter.ownUser.isEmpty()) {
        where += QStringLiteral(" and kullanici = :kullanici");
        params.insert(QStringLiteral("kullanici"), shell::sqlValue(filter.ownUser));
    }
    if (filter.onDay) {
        where += QStringLiteral(" and faturatarihi = :gun");
        params.insert(QStringLiteral("gun"), QDateTime(*filter.onDay, QTime(0, 0)));
    }
    return where;
}

}  // namespace

InvoiceSearchStatement InvoiceBrowseList::statement(const InvoiceListFilter& filter)
{
    InvoiceSearchStatement s;
    s.sql = QStringLiteral("select ");
    if (filter.first20) s.sql += QStringLiteral("first 20 skip 0 ");
    s.sql += QStringLiteral("kayitno from fatura where ") + conditions(filter, s.params) +
             QStringLiteral(" order by fatura.kayitno");
    return s;
}

void InvoiceBrowseList::load(Database& db, Transaction& tr, const InvoiceListFilter& filter)
{
    m_db = &db;
    m_tr = &tr;
    m_filter = filter;
    m_keys.clear();
    m_open = true;
    if (filter.first20) {
        // Parameter 100: the first 20 in key order, read at once.
        const InvoiceSearchStatement s = statement(filter);
        Query q(db, tr);
        q.prepare(s.sql);
        q.bindAll(s.params);
        q.execute();
        while (q.next()) m_keys << q.value(0).toLongLong();
        q.close();
        m_complete = true;
    } else {
        m_complete = false;
        readBefore(false);
    }
    m_current = m_keys.size() - 1;
}

qsizetype InvoiceBrowseList::readBefore(bool all)
{
    if (m_complete || !m_db) return 0;
    // Read from the end through the (SIRKETKODU, KAYITNO) descending index.
    QVariantHash params;
    QString sql = QStringLiteral("select ");
    if (!all) sql += QStringLiteral("first %1 ").arg(m_pageSize);
    sql += QStringLiteral("kayitno from fatura where ") + conditions(m_filter, params);
    if (!m_keys.isEmpty()) {
        sql += QStringLiteral(" and kayitno < :onceki");
        params.insert(QStringLiteral("onceki"), m_keys.constFirst());
    }
    sql += QStringLiteral(" order by fatura.kayitno desc");
    Query q(*m_db, *m_tr);
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    QList<qint64> page;
    while (q.next()) page << q.value(0).toLongLong();
    q.close();
    if (all || page.size() < m_pageSize) m_complete = true;
    std::reverse(page.begin(), page.end());
    m_keys = page + m_keys;
    if (m_current >= 0) m_current += page.size();
    return page.size();
}

void InvoiceBrowseList::openOn(qint64 key)
{
    m_keys = {key};
    m_open = true;
    m_complete = true;
    m_current = 0;
}

void InvoiceBrowseList::close()
{
    m_keys.clear();
    m_open = false;
    m_complete = true;
    m_current = -1;
}

std::optional<qint64> InvoiceBrowseList::current() const
{
    if (!hasRows() || m_current < 0 || m_current >= m_keys.size()) return std::nullopt;
    return m_keys.at(m_current);
}

std::optional<qint64> InvoiceBrowseList::moveTo(qsizetype index)
{
    if (!hasRows() || index < 0 || index >= m_keys.size() || index == m_current) return std::nullopt;
    m_current = index;
    return m_keys.at(index);
}

std::optional<qint64> InvoiceBrowseList::first()
{
    if (!hasRows()) return std::nullopt;
    readBefore(true);
    return moveTo(0);
}

std::optional<qint64> InvoiceBrowseList::previous()
{
    if (hasRows() && m_current == 0) readBefore(false);
    return moveTo(m_current - 1);
}

std::optional<qint64> InvoiceBrowseList::next()
{
    return moveTo(m_current + 1);
}

std::optional<qint64> InvoiceBrowseList::last()
{
    return moveTo(m_keys.size() - 1);
}

bool InvoiceBrowseList::locate(qint64 key)
{
    if (!hasRows()) return false;
    if (key < m_keys.constFirst()) readBefore(true);
    const qsizetype i = m_keys.indexOf(key);
    if (i < 0) return false;
    m_current = i;
    return true;
}

void InvoiceBrowseList::add(qint64 key)
{
    if (!m_open || key == 0) return;
    if (!m_keys.contains(key)) m_keys << key;
    m_current = m_keys.indexOf(key);
}

void InvoiceBrowseList::remove(qint64 key)
{
    const qsizetype at = m_keys.indexOf(key);
    if (at < 0) return;
    m_keys.removeAt(at);
    m_current = -1;
    // The one before it becomes current, read first when it is not yet.
    const qsizetype before = at == 0 ? readBefore(false) : at;
    m_current = m_keys.isEmpty() ? -1 : qBound<qsizetype>(0, before - 1, m_keys.size() - 1);
}

}  // namespace nor::invoicing
