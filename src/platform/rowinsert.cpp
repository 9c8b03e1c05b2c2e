/*
 * Builds and runs a single insert statement from a hash of column names and values.
 */
#include "rowinsert.h"

#include "query.h"

#include <QStringList>

namespace nor {

void insertRow(Database& db, Transaction& tr, const QString& table, const QVariantHash& values)
{
    const QStringList columns = values.keys();
    QStringList placeholders;
    QVariantHash params;
    // Column i is paired with :pi, so the hash's arbitrary order does no harm: names and
    // placeholders follow the same list.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        placeholders << QStringLiteral(":p%1").arg(i);
        params.insert(QStringLiteral("p%1").arg(i), values.value(columns.at(i)));
    }
    Query::exec(db, tr,
                QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                params);
}

}  // namespace nor
