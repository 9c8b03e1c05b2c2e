/*
 * Turns column and value pairs into one insert into ISPROGRAMI, run on the caller's transaction.
 */
#include "workprogrammebook.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>
#include <QVariantHash>

namespace nor::translation {

WorkProgrammeBook::WorkProgrammeBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

void WorkProgrammeBook::insert(const QList<QPair<QString, QVariant>>& values)
{
    QStringList names;
    QStringList params;
    QVariantHash bound;
    for (const auto& [name, value] : values) {
        names << name;
        // Placeholder and bound key are lower-cased alike so they match: KAYITNO pairs with
        // :kayitno. The column name itself enters the SQL as plain text.
        params << QLatin1Char(':') + name.toLower();
        bound.insert(name.toLower(), value);
    }
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into ISPROGRAMI (%1) values (%2)")
                    .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                bound);
}

}  // namespace nor::translation
