#include "invoicebrowselist.h"

#include "invoicesettings.h"
#include "logincontext.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"

#include <QDateTime>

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

InvoiceSearchStatement InvoiceBrowseList::statement(const InvoiceListFilter& filter)
{
    InvoiceSearchStatement s;
    s.sql = QStringLiteral("select ");
    if (filter.first20) s.sql += QStringLiteral("first 20 skip 0 ");
    s.sql += QStringLiteral("kayitno from fatura where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(filter.company));
    if (filter.withVatOnly) s.sql += QStringLiteral(" and kdvtutari > 0");
    if (!filter.ownUser.isEmpty()) {
        s.sql += QStringLiteral(" and kullanici = :kullanici");
        s.params.insert(QStringLiteral("kullanici"), shell::sqlValue(filter.ownUser));
    }
    if (filter.onDay) {
        s.sql += QStringLiteral(" and faturatarihi = :gun");
        s.params.insert(QStringLiteral("gun"), QDateTime(*filter.onDay, QTime(0, 0)));
    }
    s.sql += QStringLiteral(" order by fatura.kayitno");
    return s;
}

void InvoiceBrowseList::load(Database& db, Transaction& tr, const InvoiceListFilter& filter)
{
    const InvoiceSearchStatement s = statement(filter);
    Query q(db, tr);
    q.prepare(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    QList<qint64> keys;
    while (q.next()) keys << q.value(0).toLongLong();
    q.close();
    m_keys = keys;
    m_open = true;
    m_current = m_keys.size() - 1;
}

void InvoiceBrowseList::openOn(qint64 key)
{
    m_keys = {key};
    m_open = true;
    m_current = 0;
}

void InvoiceBrowseList::close()
{
    m_keys.clear();
    m_open = false;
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
    return moveTo(0);
}

std::optional<qint64> InvoiceBrowseList::previous()
{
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
    m_current = m_keys.isEmpty() ? -1 : qMax<qsizetype>(0, at - 1);
}

}  // namespace nor::invoicing
