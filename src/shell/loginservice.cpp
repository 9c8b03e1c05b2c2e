/*
 * Checks a typed name and password against ELEMANLAR, lists the companies to choose from, and
 * combines both choices into the context the windows read. The path is authenticate, then
 * companies or company, then context, which is static and does no database work or checking of its
 * own. authenticate also writes: when a row that still holds a clear password matches, it calls
 * setPassword. The service keeps only references to the database and transaction, which must
 * outlive it.
 */
#include "loginservice.h"

#include "database.h"
#include "passwordhash.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::shell {
namespace {

QString codeText(const QVariant& v)
{
    // KULLANICI_KODU is a double; the context keeps it as "3", not "3.0".
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A whole number survives the round trip through qint64, so 3.0 becomes "3", while 3.5 differs
    // from 3 and keeps its own text. A value that is no number is returned as it stands.
    if (ok && d == static_cast<double>(static_cast<qint64>(d))) return QString::number(static_cast<qint64>(d));
    return v.toString();
}

}  // namespace

QString LoginService::Result::message() const
{
    switch (outcome) {
        case Outcome::Ok:
            return {};
        // Both refusals share one text, so the message does not reveal whether the name exists.
        case Outcome::UnknownUser:
        case Outcome::WrongPassword:
            return QStringLiteral("Kullanıcı adı veya şifre hatalı.");
    }
    return {};
}

LoginService::LoginService(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

LoginService::Result LoginService::authenticate(const QString& name, const QString& password)
{
    Result result;
    const QVariant typedName = sqlValue(name);
    // A name that reduces to null leaves the default outcome, UnknownUser, without a query.
    if (typedName.isNull()) return result;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, KULLANICI_SOYADI, USERNAME, UNVANI, "
                       "DEPERTMAN, SIFRE, SIFREHASH from ELEMANLAR where KULLANICI_ADI = :ad order by KAYIT_NO"));
    q.bind(QStringLiteral("ad"), typedName);
    q.execute();
    struct Candidate {
        UserRecord user;
        QString clear, hash;
    };
    // Several rows may share a name, so all matches are candidates in KAYIT_NO order and the first
    // whose password fits wins. They are collected before the checks because setPassword writes
    // and commits on the same transaction, which should not happen between fetches.
    QList<Candidate> candidates;
    while (q.next()) {
        Candidate c;
        c.user.kayitNo = q.value(0).toLongLong();
        c.user.code = codeText(q.value(1));
        c.user.name = q.value(2).toString();
        c.user.surname = q.value(3).toString();
        c.user.userName = q.value(4).toString();
        c.user.title = q.value(5).toString();
        c.user.department = q.value(6).toString();
        c.clear = q.value(7).toString();
        c.hash = q.value(8).toString();
        candidates << c;
    }
    if (candidates.isEmpty()) return result;
    result.outcome = Outcome::WrongPassword;
    // The older program compared typed text as its quoting routine left it
    // (trimmed, apostrophes as back-quotes): "1234 " opened the account of
    // "1234". Its users keep both spellings after the upgrade to a hash, in
    // either order of their logins.
    const QString compared = sqlValue(password).toString();
    for (const Candidate& c : candidates) {
        if (!c.hash.isEmpty()) {
            // The second try runs only when the reduction changed the text and left something:
            // "1234 " is tried as typed, then as "1234", while "1234" costs one slow verification.
            if (PasswordHash::verify(password, c.hash) ||
                (compared != password && !compared.isEmpty() && PasswordHash::verify(compared, c.hash))) {
                result.outcome = Outcome::Ok;
                result.user = c.user;
                return result;
            }
            continue;
        }
        // Legacy clear password. The hash is made of the stored text, which
        // every spelling the older program accepted reduces to.
        if (c.clear == compared) {
            // After this the row has a hash and a null SIFRE, so its next login takes the branch
            // above.
            setPassword(c.user.kayitNo, compared);
            result.outcome = Outcome::Ok;
            result.user = c.user;
            return result;
        }
    }
    return result;
}

void LoginService::setPassword(qint64 kayitNo, const QString& password)
{
    UnitOfWork unit(m_tr);
    // One statement stores the hash and empties SIFRE, so the row cannot end up with only half of
    // the change.
    Query::exec(m_db, m_tr, QStringLiteral("update ELEMANLAR set SIFREHASH = :h, SIFRE = NULL where KAYIT_NO = :n"),
                {{QStringLiteral("h"), PasswordHash::make(password)}, {QStringLiteral("n"), kayitNo}});
    unit.commit();
}

QList<CompanyRecord> LoginService::companies()
{
    QList<CompanyRecord> list;
    Query q(m_db, m_tr);
    // coalesce matters because null <> 'GG' is null and would drop the row: a null tax office
    // becomes '' and the company stays listed.
    q.prepare(
        QStringLiteral("select SIRKETKODU, SIRKETADI, SIRKETUNVANI, SIRKETADRESI, DATAYOLU from SIRKETLER "
                       "where coalesce(VDAIRESI, '') <> 'GG' and coalesce(VNO, '') <> 'GG' order by SIRKETADI"));
    q.execute();
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return list;
}

// Looks up by code alone, without the GG filter of companies(), so a hidden company is still
// found. The values fill CompanyRecord by position, so the column order must follow its fields.
std::optional<CompanyRecord> LoginService::company(const QString& code)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select SIRKETKODU, SIRKETADI, SIRKETUNVANI, SIRKETADRESI, DATAYOLU from SIRKETLER "
                       "where SIRKETKODU = :k"));
    q.bind(QStringLiteral("k"), sqlValue(code));
    q.execute();
    if (!q.next()) return std::nullopt;
    return CompanyRecord{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()};
}

LoginContext LoginService::context(const UserRecord& user, const CompanyRecord& company, const QString& language,
                                   const LoginContext& base)
{
    // Fields not set below keep the values of base: program folder, database path, rates and menu
    // type. company.databasePath is not copied into datayolu.
    LoginContext ctx = base;
    ctx.kullanicikodu = user.code;
    ctx.kullanici = user.userName;
    ctx.kullaniciadi = user.name;
    ctx.adsoyad = (user.name + QLatin1Char(' ') + user.surname).trimmed();
    ctx.unvan = user.title;
    ctx.departman = user.department;
    ctx.aktifsirketkodu = company.code.isEmpty() ? QStringLiteral("SISTEM") : company.code;
    ctx.sirketunvani = company.title;
    ctx.sirketadresi = company.address;
    ctx.dil = language.isEmpty() ? QStringLiteral("Türkçe") : language;
    return ctx;
}

bool LoginService::hasUsers()
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from ELEMANLAR")).toLongLong() > 0;
}

UserRecord LoginService::addUser(const UserRecord& user, const QString& password)
{
    UnitOfWork unit(m_tr);
    UserRecord u = user;
    u.kayitNo = m_db.genId(m_tr, QStringLiteral("AUTOINCELEMANLAR"));
    if (u.code.isEmpty()) {
        // max over an empty table is null, which reads as 0 and gives code 1; a highest code of 7
        // gives 8.
        const QVariant maxCode = Query::scalar(m_db, m_tr, QStringLiteral("select max(KULLANICI_KODU) from ELEMANLAR"));
        u.code = QString::number(static_cast<qint64>(maxCode.toDouble()) + 1);
    }
    // The code goes in as a number because its column is a double. SIFRE is not listed; the
    // password is stored as a hash.
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into ELEMANLAR (KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, KULLANICI_SOYADI, "
                               "DEPERTMAN, UNVANI, USERNAME, SIFREHASH, GOREVI) values (:n, :kod, :ad, :soyad, :dep, "
                               ":unvan, :kisa, :hash, :gorev)"),
                {{"n", u.kayitNo},
                 {"kod", u.code.toDouble()},
                 {"ad", sqlValue(u.name)},
                 {"soyad", sqlValue(u.surname)},
                 {"dep", sqlValue(u.department)},
                 {"unvan", sqlValue(u.title)},
                 {"kisa", sqlValue(u.userName)},
                 {"hash", PasswordHash::make(password)},
                 {"gorev", sqlValue(u.duty, 20)}});
    unit.commit();
    return u;
}

void LoginService::changeUser(const UserRecord& user)
{
    // The password columns and KULLANICI_KODU are left alone. A name cut to 20 characters here is
    // the one authenticate will look for.
    Query::exec(m_db, m_tr,
                QStringLiteral("update ELEMANLAR set KULLANICI_ADI = :ad, KULLANICI_SOYADI = :soyad, DEPERTMAN = :dep, "
                               "GOREVI = :gor, UNVANI = :unvan, USERNAME = :kisa where KAYIT_NO = :n"),
                {{QStringLiteral("ad"), sqlValue(user.name, 20)},
                 {QStringLiteral("soyad"), sqlValue(user.surname, 20)},
                 {QStringLiteral("dep"), sqlValue(user.department, 25)},
                 {QStringLiteral("gor"), sqlValue(user.duty, 20)},
                 {QStringLiteral("unvan"), sqlValue(user.title, 20)},
                 {QStringLiteral("kisa"), sqlValue(user.userName, 10)},
                 {QStringLiteral("n"), user.kayitNo}});
}

void LoginService::removeUser(qint64 kayitNo)
{
    Query::exec(m_db, m_tr, QStringLiteral("delete from ELEMANLAR where KAYIT_NO = :n"),
                {{QStringLiteral("n"), kayitNo}});
}

}  // namespace nor::shell
