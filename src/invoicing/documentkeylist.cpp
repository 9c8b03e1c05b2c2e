/*
 * Keeps the tail of a key list in ascending order together with a position in it. Loading reads
 * the last page; moving back beyond the first known key puts earlier pages in front and shifts the
 * position to match. The database and transaction are kept as pointers for these later reads, so
 * they must live as long as the list is used.
 */
#include "documentkeylist.h"

#include "query.h"

#include <algorithm>

namespace nor::invoicing {

void DocumentKeyList::load(Database& db, Transaction& tr, KeyListSource source)
{
    m_db = &db;
    m_tr = &tr;
    m_source = std::move(source);
    m_keys.clear();
    m_open = true;
    m_single = false;
    if (m_source.first20) {
        Query q(db, tr);
        q.prepare(QStringLiteral("select first 20 skip 0 kayitno from ") + m_source.table + QStringLiteral(" where ") +
                  m_source.where + QStringLiteral(" order by kayitno"));
        q.bindAll(m_source.params);
        q.execute();
        while (q.next()) m_keys << q.value(0).toLongLong();
        q.close();
        m_complete = true;
    } else {
        m_complete = false;
        // With no keys yet, this reads the last page of the list.
        readBefore(false);
    }
    // An empty list gives -1, which current() reports as no key.
    m_current = m_keys.size() - 1;
}

qint64 DocumentKeyList::count() const
{
    if (!m_open) return 0;
    if (m_complete || !m_db) return m_keys.size();
    Query q(*m_db, *m_tr);
    q.prepare(QStringLiteral("select count(*) from ") + m_source.table + QStringLiteral(" where ") + m_source.where);
    q.bindAll(m_source.params);
    q.execute();
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.close();
    // Documents stored since the list was read and added to it are counted by the query as well.
    return qMax<qint64>(n, m_keys.size());
}

qsizetype DocumentKeyList::readBefore(bool all)
{
    if (m_complete || !m_db) return 0;
    // Read from the end through the (SIRKETKODU, KAYITNO) descending index.
    QVariantHash params = m_source.params;
    QString sql = QStringLiteral("select ");
    if (!all) sql += QStringLiteral("first %1 ").arg(m_pageSize);
    sql += QStringLiteral("kayitno from ") + m_source.table + QStringLiteral(" where ") + m_source.where;
    if (!m_keys.isEmpty()) {
        // Strictly below the first known key, so pages never overlap.
        sql += QStringLiteral(" and kayitno < :onceki");
        params.insert(QStringLiteral("onceki"), m_keys.constFirst());
    }
    sql += QStringLiteral(" order by kayitno desc");
    Query q(*m_db, *m_tr);
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    QList<qint64> page;
    while (q.next()) page << q.value(0).toLongLong();
    q.close();
    // A short page means the start was reached. With pages of 500, 1200 keys arrive as 500, 500
    // and 200; exactly 1000 need a third, empty read to find out.
    if (all || page.size() < m_pageSize) m_complete = true;
    std::reverse(page.begin(), page.end());
    m_keys = page + m_keys;
    // Position 0 becomes 500 after 500 keys are put in front, so it still names the same document.
    if (m_current >= 0) m_current += page.size();
    return page.size();
}

bool DocumentKeyList::reload()
{
    if (!m_open || m_single || !m_db) return false;
    // Taken before load(), which moves to the last row; if locate() fails, the position stays
    // there.
    const std::optional<qint64> kept = current();
    // The source is passed by value, so load() gets a copy and can overwrite the member.
    load(*m_db, *m_tr, m_source);
    if (kept) locate(*kept);
    return true;
}

void DocumentKeyList::openOn(qint64 key)
{
    m_keys = {key};
    m_single = true;
    m_open = true;
    m_complete = true;
    m_current = 0;
}

void DocumentKeyList::close()
{
    m_keys.clear();
    m_open = false;
    // Marked complete so that readBefore() does nothing on a closed list.
    m_complete = true;
    m_current = -1;
}

std::optional<qint64> DocumentKeyList::current() const
{
    if (!hasRows() || m_current < 0 || m_current >= m_keys.size()) return std::nullopt;
    return m_keys.at(m_current);
}

QList<qint64> DocumentKeyList::fromCurrent() const
{
    if (!current()) return {};
    return m_keys.mid(m_current);
}

std::optional<qint64> DocumentKeyList::moveTo(qsizetype index)
{
    if (!hasRows() || index < 0 || index >= m_keys.size() || index == m_current) return std::nullopt;
    m_current = index;
    return m_keys.at(index);
}

std::optional<qint64> DocumentKeyList::first()
{
    if (!hasRows()) return std::nullopt;
    // Index 0 is the true first document only once everything before it has been read.
    readBefore(true);
    return moveTo(0);
}

std::optional<qint64> DocumentKeyList::previous()
{
    // A page read here moves the position up by its size, so the step back lands on the newest of
    // the added keys. If none came, the position stays 0 and moveTo(-1) returns nothing.
    if (hasRows() && m_current == 0) readBefore(false);
    return moveTo(m_current - 1);
}

std::optional<qint64> DocumentKeyList::next()
{
    return moveTo(m_current + 1);
}

std::optional<qint64> DocumentKeyList::last()
{
    return moveTo(m_keys.size() - 1);
}

bool DocumentKeyList::locate(qint64 key)
{
    if (!hasRows()) return false;
    // A key below the known ones may lie in an unread page. A failed search leaves the current
    // document unchanged, though the earlier keys stay read.
    if (key < m_keys.constFirst()) readBefore(true);
    const qsizetype i = m_keys.indexOf(key);
    if (i < 0) return false;
    m_current = i;
    return true;
}

void DocumentKeyList::add(qint64 key)
{
    if (!m_open || key == 0) return;
    // New keys go to the end, so the ascending order relies on them being higher than those
    // already held.
    if (!m_keys.contains(key)) m_keys << key;
    m_current = m_keys.indexOf(key);
}

void DocumentKeyList::remove(qint64 key)
{
    const qsizetype at = m_keys.indexOf(key);
    if (at < 0) return;
    m_keys.removeAt(at);
    // Cleared so that the read below does not shift a position that no longer applies.
    m_current = -1;
    // The one before it becomes current, read first when it is not yet.
    const qsizetype before = at == 0 ? readBefore(false) : at;
    // `before` counts the keys ahead of the gap: removing index 3 makes index 2 current, and
    // removing index 0 after a page of 500 was read gives 499. With nothing ahead, the bound turns
    // -1 into 0, the document that followed.
    m_current = m_keys.isEmpty() ? -1 : qBound<qsizetype>(0, before - 1, m_keys.size() - 1);
}

}  // namespace nor::invoicing
