/*
 * Looks up what one user may do in one module of one company and hands the answer over as a Rights
 * value. The select list and the copy loop both follow the order of the Right enum, so result
 * column i lands in flag i.
 */
#include "rights.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

#include <QStringList>

namespace nor::shell {

Rights Rights::full()
{
    Rights r;
    r.rowExists = true;
    r.flags = shell::RightsFilling::full().flags;
    return r;
}

QString RightsService::columnName(Right r)
{
    return shell::rightColumn(r);
}

RightsService::RightsService(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

Rights RightsService::load(const LoginContext& ctx, const QString& module)
{
    Rights rights;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select %1 from KULLANICILAR where KULLANICI_KODU = :u and MODULADI = :m and "
                             "SIRKETKODU = :s order by KAYITNO")
                  .arg(shell::rightColumns().join(QLatin1Char(','))));
    q.bind(QStringLiteral("u"), sqlValue(ctx.kullanicikodu));
    q.bind(QStringLiteral("m"), sqlValue(module));
    q.bind(QStringLiteral("s"), sqlValue(ctx.aktifsirketkodu));
    q.execute();
    // With duplicate rows the lowest KAYITNO decides. Without a row rowExists stays false and
    // mayEnter() refuses.
    if (q.next()) {
        rights.rowExists = true;
        for (int i = 0; i < kRightCount; ++i) rights.flags[static_cast<size_t>(i)] = q.value(i).toString();
    }
    q.close();
    return rights;
}

}  // namespace nor::shell
