/*
 * Builds a login context straight from the database, without a password step: the user's row and
 * the company's record are read and handed to LoginService::context(). Either one missing throws a
 * DbError.
 */
#include "benchlogin.h"

#include "dberror.h"
#include "loginservice.h"
#include "query.h"

namespace nor::bench {

shell::LoginContext BenchLogin::context(Database& db, Transaction& tr, const BenchLandmarks& landmarks)
{
    Query q(db, tr);
    // When several users share the name, the order makes the one with the lowest KAYIT_NO the
    // choice on every run.
    q.prepare(
        QStringLiteral("select KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, KULLANICI_SOYADI, USERNAME, UNVANI "
                       "from ELEMANLAR where KULLANICI_ADI = :ad order by KAYIT_NO"));
    q.bind(QStringLiteral("ad"), landmarks.user);
    q.execute();
    if (!q.next()) throw DbError(QStringLiteral("the benchmark user %1 is missing").arg(landmarks.user));
    shell::UserRecord user;
    user.kayitNo = q.value(0).toLongLong();
    user.code = q.value(1).toString();
    user.name = q.value(2).toString();
    user.surname = q.value(3).toString();
    user.userName = q.value(4).toString();
    user.title = q.value(5).toString();
    q.close();
    const std::optional<shell::CompanyRecord> company = shell::LoginService(db, tr).company(landmarks.company);
    // The company is dereferenced below, so this test has to stay ahead of it.
    if (!company) throw DbError(QStringLiteral("the company %1 is missing").arg(landmarks.company));
    return shell::LoginService::context(user, *company, QStringLiteral("Türkçe"));
}

}  // namespace nor::bench
