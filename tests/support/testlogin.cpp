/*
 * Builds the logins and rights that tests hand to the program, and stores a rights row where the
 * code under test reads it from the database. Flags are the texts "E" for granted and "H" for
 * refused, and the rights builders walk the right numbers from 0 to kRightCount. Logins and stored
 * rows share one user code, so a row written here applies to the login made here.
 */
#include "testlogin.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

namespace nor::test {

shell::LoginContext login(const QString& user, const QString& folder, const QString& company)
{
    shell::LoginContext ctx;
    ctx.kullanicikodu = kTestUserCode;
    ctx.kullanici = user;
    ctx.aktifsirketkodu = company;
    ctx.programyolu = folder;
    return ctx;
}

void grantRights(Database& db, const QString& module, const std::optional<shell::Rights>& rights,
                 const QString& company)
{
    Transaction& tr = db.defaultTransaction();
    Query::exec(
        db, tr,
        QStringLiteral("delete from KULLANICILAR where KULLANICI_KODU = :u and MODULADI = :m and "
                       "SIRKETKODU = :s"),
        {{QStringLiteral("u"), kTestUserCode.toInt()}, {QStringLiteral("m"), module}, {QStringLiteral("s"), company}});
    // Committed before the early return, so that asking for no row also makes the deletion last.
    tr.commitWrites();
    if (!rights) return;
    Columns columns{{QStringLiteral("KULLANICI_KODU"), kTestUserCode.toInt()},
                    {QStringLiteral("MODULADI"), module},
                    {QStringLiteral("SIRKETKODU"), company}};
    for (int i = 0; i < shell::kRightCount; ++i) {
        const auto r = static_cast<shell::Right>(i);
        const QString& flag = rights->flag(r);
        // The flag's column name comes from RightsService.
        columns.append({shell::RightsService::columnName(r), flag.isEmpty() ? QVariant() : QVariant(flag)});
    }
    insertRow(db, QStringLiteral("KULLANICILAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKULLANICILAR"),
              columns);
}

shell::Rights rightsWithout(std::initializer_list<shell::Right> refused)
{
    shell::Rights r = shell::Rights::full();
    // Starts from full rights, so a right not listed stays granted.
    for (shell::Right x : refused) r.set(x, QStringLiteral("H"));
    return r;
}

shell::Rights fullWith(shell::Right right, const QString& value)
{
    shell::Rights r = shell::Rights::full();
    r.set(right, value);
    return r;
}

shell::Rights rightsGranting(const QStringList& columns)
{
    shell::Rights r;
    // Marks the rights as coming from a stored row, although none was read.
    r.rowExists = true;
    for (int i = 0; i < shell::kRightCount; ++i) {
        const auto right = static_cast<shell::Right>(i);
        r.set(right,
              columns.contains(shell::RightsService::columnName(right)) ? QStringLiteral("E") : QStringLiteral("H"));
    }
    return r;
}

shell::Rights rightsAmong(const QStringList& columns, const QStringList& granted)
{
    shell::Rights r;
    r.rowExists = true;
    for (int i = 0; i < shell::kRightCount; ++i) {
        const auto right = static_cast<shell::Right>(i);
        const QString column = shell::RightsService::columnName(right);
        // A column outside the list is skipped, which leaves its flag unset and not "H".
        if (columns.contains(column))
            r.set(right, granted.contains(column) ? QStringLiteral("E") : QStringLiteral("H"));
    }
    return r;
}

}  // namespace nor::test
