/*
 * Moves a password from parameter rows into the mail password store, then sets those rows to null
 * in one unit of work. Rows have no position column, so the position is counted while reading.
 */
#include "parameterpassword.h"

#include "database.h"
#include "query.h"
#include "settingsfiles.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <optional>

namespace nor::shell {

bool movePasswordOut(Database& db, Transaction& tr, const QString& windowKey, int position, const QString& kept,
                     const QString& programFolder)
{
    if (kept.isEmpty()) return false;
    // The store is written before the rows are emptied: a failure leaves the password where it was.
    if (!HasMailPassword(windowKey, programFolder)) SaveMailPassword(windowKey, kept, programFolder);
    UnitOfWork work(tr);
    Query q(db, tr);
    q.prepare(QStringLiteral(
        "select KAYITNO, SIRKETKODU from FORMPAREMETRELERI where FORMADI = :f order by SIRKETKODU, KAYITNO"));
    // Sorting by company and then key is what makes the count below valid.
    q.bind(QStringLiteral("f"), sqlValue(windowKey));
    q.execute();
    QVariantList keys;
    std::optional<QString> company;
    int at = 0;
    while (q.next()) {
        const QString c = q.value(1).toString();
        if (company != c) {
            company = c;
            at = 0;
        }
        // Counting starts at 1 in each company. For position 2, keys 5 and 9 in one company and 6
        // and 7 in the next give 9 and 7; a company with fewer rows adds none.
        if (++at == position) keys << q.value(0);
    }
    q.close();
    for (const QVariant& key : keys)
        Query::exec(db, tr, QStringLiteral("update FORMPAREMETRELERI set ACIKLAMA = null where KAYITNO = :k"),
                    {{QStringLiteral("k"), key}});
    work.commit();
    return true;
}

}  // namespace nor::shell
