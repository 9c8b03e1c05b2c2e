/*
 * Reads, creates, changes and deletes users in ELEMANLAR and keeps their rights rows in step.
 * Checks come before any write and return a refusal, with the field at fault where there is one.
 * The writes then run in one UnitOfWork on the shared transaction, and its commit() is the last
 * step, so an error thrown on the way never reaches it. This class itself only runs selects: user
 * rows and passwords are written by LoginService, rights rows by RightsSet.
 */
#include "userregistry.h"

#include "database.h"
#include "loginservice.h"
#include "query.h"
#include "rights.h"
#include "rightsset.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QVariant>

namespace nor::admin {

using shell::RecordOutcome;

const QString UserRegistry::kEmptyCode = QStringLiteral("Kullanici Kodu boş olamaz !");
const QString UserRegistry::kBadCode = QStringLiteral("Kullanici Kodu sayı olmalıdır !");
const QString UserRegistry::kEmptyName = QStringLiteral("Kullanici adı boş olamaz !");
const QString UserRegistry::kEmptyPassword = QStringLiteral("Şifre boş olamaz !");
const QString UserRegistry::kEmptyUserName = QStringLiteral("User Name Boş Olamaz !");
const QString UserRegistry::kDuplicateCode = QStringLiteral(
    "Bu  Kod ile Kayıtlı Kullanıcı  Var. Yeni Kullanıcı Girerken Lütfen Farklı Bir Kullanıcı Kodu Kullanınız");
const QString UserRegistry::kOnlyUser = QStringLiteral(
    "ÖNEMLİ UYARI !...Tek Kullanıcı Var. İkinci Bir Kullanıcı Acmadan ve Tam Yetkili Yapmadan Kullanıcı "
    "SİLEMEZSİNİZ.");
const QString UserRegistry::kRightsModule = QStringLiteral("moduller");
const QString UserRegistry::kDeleteQuestion = QStringLiteral("Silmek istiyormusunuz ?");

UserRegistry::UserRegistry(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString UserRegistry::listSql()
{
    // The password columns are never listed.
    return QStringLiteral(
        "select KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, KULLANICI_SOYADI, DEPERTMAN, GOREVI, UNVANI, USERNAME "
        "from ELEMANLAR order by KULLANICI_KODU");
}

// Trims before cutting, so leading blanks do not use up the ten characters: "  Abdurrahmanoglu"
// gives "Abdurrahma".
QString UserRegistry::userNameFor(const QString& firstName)
{
    return firstName.trimmed().left(10);
}

UserRow UserRegistry::read(qint64 kayitNo)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select KAYIT_NO, KULLANICI_KODU, KULLANICI_ADI, KULLANICI_SOYADI, DEPERTMAN, GOREVI, "
                       "UNVANI, USERNAME from ELEMANLAR where KAYIT_NO = :n"));
    q.bind(QStringLiteral("n"), kayitNo);
    q.execute();
    UserRow u;
    // No such row gives a default UserRow, whose kayitNo of 0 tells remove() that there is nothing
    // to delete.
    if (!q.next()) return u;
    u.kayitNo = q.value(0).toLongLong();
    // The code is a number in the table. This format gives "7" rather than "7.0", the same text
    // create() hands to RightsSet. A null code becomes an empty text, not "0", so it cannot be
    // mistaken for a real code.
    u.code = q.value(1).isNull() ? QString() : QString::number(q.value(1).toDouble(), 'g', 15);
    u.name = q.value(2).toString();
    u.surname = q.value(3).toString();
    u.department = q.value(4).toString();
    u.duty = q.value(5).toString();
    u.title = q.value(6).toString();
    u.userName = q.value(7).toString();
    return u;
}

bool UserRegistry::mayGrantFullRights(const shell::LoginContext& by)
{
    return shell::RightsService(m_db, m_tr).load(by, kRightsModule).has(shell::Right::TAMYETKI);
}

// Only the first failing check is reported. All of them run before the unit of work opens, so a
// refusal has written nothing.
RecordOutcome UserRegistry::create(const UserRow& user, const QString& password, Start start,
                                   const shell::LoginContext& by)
{
    const QString code = user.code.trimmed();
    if (code.isEmpty()) return RecordOutcome::refused(kEmptyCode, QStringLiteral("KULLANICI_KODU"));
    bool numeric = false;
    // The code is compared and stored by its value, not its spelling: " 07 " is trimmed, read as 7
    // and kept as "7". It is therefore refused as a duplicate when user 7 exists.
    const double codeValue = code.toDouble(&numeric);
    if (!numeric) return RecordOutcome::refused(kBadCode, QStringLiteral("KULLANICI_KODU"));
    if (user.name.trimmed().isEmpty()) return RecordOutcome::refused(kEmptyName, QStringLiteral("KULLANICI_ADI"));
    if (password.isEmpty()) return RecordOutcome::refused(kEmptyPassword, QStringLiteral("SIFRE"));
    if (user.userName.trimmed().isEmpty()) return RecordOutcome::refused(kEmptyUserName, QStringLiteral("USERNAME"));
    if (Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from ELEMANLAR where KULLANICI_KODU = :k"),
                      {{QStringLiteral("k"), codeValue}})
            .toLongLong() > 0)
        return RecordOutcome::refused(kDuplicateCode, QStringLiteral("KULLANICI_KODU"));
    // Nobody hands out more than he holds: a full-rights user needs the creator's full rights on the rights window.
    if (start == Start::FullRights && !mayGrantFullRights(by))
        return RecordOutcome::refused(shell::refusal::kNotAuthorised);

    // The user and his rights set stand or fall together.
    UnitOfWork unit(m_tr);
    shell::UserRecord record;
    record.code = QString::number(codeValue, 'g', 15);
    record.name = user.name.trimmed();
    record.surname = user.surname.trimmed();
    record.userName = user.userName.trimmed();
    record.title = user.title.trimmed();
    record.department = user.department.trimmed();
    record.duty = user.duty;
    const shell::UserRecord added = shell::LoginService(m_db, m_tr).addUser(record, password);
    // Takes the normalised code, not the typed one, so the rights rows carry the text read() later
    // returns and remove() uses to find them.
    shell::RightsSet(m_db, m_tr)
        .generate(record.code, by.aktifsirketkodu,
                  start == Start::FullRights ? shell::RightsFilling::full() : shell::RightsFilling::none());
    unit.commit();
    return RecordOutcome::ok({}, added.kayitNo);
}

// The row is found by kayitNo, and record.code is left unset. The new password, if there is one,
// shares the unit of work with the other fields, so both are committed together.
RecordOutcome UserRegistry::change(const UserRow& user, const QString& newPassword)
{
    if (user.name.trimmed().isEmpty()) return RecordOutcome::refused(kEmptyName, QStringLiteral("KULLANICI_ADI"));
    if (user.userName.trimmed().isEmpty()) return RecordOutcome::refused(kEmptyUserName, QStringLiteral("USERNAME"));
    UnitOfWork unit(m_tr);
    shell::UserRecord record;
    record.kayitNo = user.kayitNo;
    record.name = user.name;
    record.surname = user.surname;
    record.department = user.department;
    record.duty = user.duty;
    record.title = user.title;
    record.userName = user.userName;
    shell::LoginService(m_db, m_tr).changeUser(record);
    if (!newPassword.isEmpty()) shell::LoginService(m_db, m_tr).setPassword(user.kayitNo, newPassword);
    unit.commit();
    return RecordOutcome::ok({}, user.kayitNo);
}

// An empty table counts 0 and gives false; remove() then ends at its missing row instead.
bool UserRegistry::isOnlyUser()
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from ELEMANLAR")).toLongLong() == 1;
}

RecordOutcome UserRegistry::remove(qint64 kayitNo)
{
    if (isOnlyUser()) return RecordOutcome::refused(kOnlyUser);
    // Read before deleting, because the rights rows are found by the user's code, which is gone
    // once his row is.
    const UserRow user = read(kayitNo);
    if (user.kayitNo == 0) return RecordOutcome::nothing();
    UnitOfWork unit(m_tr);
    // A user without a code has no key to look up rights rows by, so only his own row is deleted.
    if (!user.code.isEmpty()) shell::RightsSet(m_db, m_tr).removeUser(user.code);
    shell::LoginService(m_db, m_tr).removeUser(kayitNo);
    unit.commit();
    return RecordOutcome::ok({}, kayitNo);
}

}  // namespace nor::admin
