/*
 * Builds the invoice browse list's query from the user's settings and rights.
 * InvoiceListFilter::of() collects the choices, conditions() turns them into a where clause with
 * its bound values, and statement() and load() both use that clause, so they select by the same
 * rules.
 */
#include "invoicebrowselist.h"

#include "invoicesettings.h"
#include "logincontext.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"

#include <QDateTime>

namespace nor::invoicing {

// ownUser and onDay stay unset unless their right or parameter applies, and unset means no
// restriction.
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
    // Compared for equality with midnight of that day.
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
    // Combined with the ascending order below, this keeps the 20 lowest keys.
    if (filter.first20) s.sql += QStringLiteral("first 20 skip 0 ");
    s.sql += QStringLiteral("kayitno from fatura where ") + conditions(filter, s.params) +
             QStringLiteral(" order by fatura.kayitno");
    return s;
}

void InvoiceBrowseList::load(Database& db, Transaction& tr, const InvoiceListFilter& filter)
{
    KeyListSource source;
    source.table = QStringLiteral("fatura");
    // Also fills source.params, so it has to run before source is moved into the base load.
    source.where = conditions(filter, source.params);
    source.first20 = filter.first20;
    DocumentKeyList::load(db, tr, std::move(source));
}

}  // namespace nor::invoicing
