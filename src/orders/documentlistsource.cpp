/*
 * Builds the table name, condition text and bound values that a key list reads by. The company
 * condition comes first and is unconditional, so each optional one can simply start with ` and `.
 */
#include "documentlistsource.h"

#include "sqltext.h"

#include <QDateTime>

namespace nor::orders {

invoicing::KeyListSource documentListSource(const QString& table, const QString& dateColumn,
                                            const DocumentListFilter& filter)
{
    invoicing::KeyListSource s;
    s.table = table;
    s.where = QStringLiteral("sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(filter.company));
    if (!filter.ownUser.isEmpty()) {
        s.where += QStringLiteral(" and kullanici = :kullanici");
        s.params.insert(QStringLiteral("kullanici"), shell::sqlValue(filter.ownUser));
    }
    if (filter.onDay) {
        // The column name becomes part of the statement, since SQL can bind values but not names.
        s.where += QStringLiteral(" and ") + dateColumn + QStringLiteral(" = :gun");
        s.params.insert(QStringLiteral("gun"), QDateTime(*filter.onDay, QTime(0, 0)));
    }
    return s;
}

}  // namespace nor::orders
