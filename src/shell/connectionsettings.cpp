#include "connectionsettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace nor::shell {

QString ConnectionSettings::iniPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("norelsa.ini"));
}

ConnectionSettings ConnectionSettings::load(const QString& programFolder)
{
    QSettings ini(iniPath(programFolder), QSettings::IniFormat);
    ConnectionSettings s;
    s.params.user = ini.value(QStringLiteral("Veritabani/Kullanici"), QStringLiteral("SYSDBA")).toString();
    s.params.password = ini.value(QStringLiteral("Veritabani/Sifre"), QStringLiteral("plintoval")).toString();
    // The engine's default cache (2,048 pages) is small for a ledger of
    // millions of rows; 0 or less leaves the engine's own setting.
    bool ok = false;
    const int buffers =
        ini.value(QStringLiteral("Veritabani/SayfaOnbellegi"), kDefaultPageBuffers).toString().trimmed().toInt(&ok);
    s.params.pageBuffers = ok ? std::max(buffers, 0) : kDefaultPageBuffers;
    s.databasePath = ini.value(QStringLiteral("Veritabani/Yol"),
                               QDir(programFolder).filePath(QString::fromLatin1(kDefaultDatabaseFile)))
                         .toString();
    return s;
}

bool ConnectionSettings::isRemote(const QString& path)
{
    // "host:path" or "host/port:path"; a single drive letter before ":" is not a host.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.\\-]{2,}(/[0-9A-Za-z_]+)?:"));
    return re.match(path).hasMatch();
}

}  // namespace nor::shell
