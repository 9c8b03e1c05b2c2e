#include "programstart.h"

#include "database.h"
#include "loginservice.h"
#include "newdatabase.h"
#include "query.h"
#include "transaction.h"

#include <QFileInfo>

namespace nor::shell {

ProgramStart::ProgramStart(QString programFolder)
    : m_folder(std::move(programFolder)), m_settings(ConnectionSettings::load(m_folder))
{
}

bool ProgramStart::databaseMissing() const
{
    return !ConnectionSettings::isRemote(m_settings.databasePath) && !QFileInfo::exists(m_settings.databasePath);
}

QString ProgramStart::createQuestion() const
{
    return QStringLiteral("Veritabanı dosyası bulunamadı:\n%1\n\nYeni bir veritabanı oluşturulsun mu?")
        .arg(m_settings.databasePath);
}

data::SchemaRunner::Result ProgramStart::createDatabase(Database& db)
{
    return data::NewDatabase::create(db, m_settings.databasePath, m_settings.params);
}

void ProgramStart::createAdministrator(Database& db, const QString& userName, const QString& password)
{
    Transaction& tr = db.defaultTransaction();
    LoginService login(db, tr);
    UserRecord admin;
    admin.name = userName;
    admin.userName = userName.left(10);
    admin.title = QStringLiteral("YÖNETİCİ");
    admin = login.addUser(admin, password);
    login.grantFullRights(admin.code, QStringLiteral("SISTEM"));
}

void ProgramStart::connect(Database& db)
{
    db.attach(m_settings.databasePath, m_settings.params);
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    const bool hasHashColumn =
        !Query::scalar(db, tr,
                       QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'ELEMANLAR' and "
                                      "RDB$FIELD_NAME = 'SIFREHASH'"))
             .isNull();
    if (!hasHashColumn) {
        // Only this statement of the upgrade list: the rest waits for the upgrade command.
        for (const data::UpgradeStatement& st : data::Schema::upgradeList()) {
            if (st.text.contains(QLatin1String("SIFREHASH"))) {
                data::SchemaRunner(db, tr).run({st});
                break;
            }
        }
    }
}

}  // namespace nor::shell
