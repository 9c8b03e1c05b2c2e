/*
 * Supplies what an FTP upload of a job file needs: a filled connection target and the file's name
 * on the server. Reading the settings first moves an older plain file into the current one if that
 * is still absent, then turns the current file's seven lines into host, port, login, folders and
 * trust file. The remote name passes the same plain-name check as the job folders.
 */
#include "jobupload.h"

#include "jobfolders.h"
#include "settingsfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nor::translation {

const QString JobUpload::kSettingsFile = QStringLiteral("ftpayarlari.dat");
const QString JobUpload::kOldSettingsFile = QStringLiteral("ftpbilgisi.txt");
const QString JobUpload::kNoSettings =
    QStringLiteral("FTP Bilgileri Eksik. Sunucu, Kullanıcı Adı ve Şifre Tanımlanmalıdır.");
const QString JobUpload::kDone = QStringLiteral("Dosya Gönderme İşlemi Başarıyla Tamamlandı");

std::optional<FtpsUpload> JobUpload::settings(const QString& programFolder, QString* error)
{
    const QDir folder(programFolder);
    const QString path = folder.filePath(kSettingsFile);
    const QString old = folder.filePath(kOldSettingsFile);
    if (!QFile::exists(path) && QFile::exists(old)) {
        // The old file keeps the password in a file anyone may read: its
        // lines move into the protected file and the old file goes.
        QStringList lines = shell::settingsfiles::readLines(old, 6);
        // The old layout has six lines; the empty one added here stands for the trust file and
        // makes up the seven read below.
        lines << QString();
        try {
            shell::settingsfiles::writeLines(path, lines);
        } catch (const std::runtime_error& e) {
            if (error) *error = QString::fromUtf8(e.what());
            return std::nullopt;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Removed after the write has succeeded, so a failed write returns with the old settings
        // still in place.
        QFile::remove(old);
    }
    if (!QFile::exists(path)) {
        if (error) *error = kNoSettings;
        return std::nullopt;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList v = shell::settingsfiles::readLines(path, 7);
    FtpsUpload target;
    target.host = v[0].trimmed();
    // "host:port" names a port of its own.
    if (const qsizetype colon = target.host.lastIndexOf(QLatin1Char(':')); colon > 0) {
        bool ok = false;
        // With "sunucu:2121" the colon is at 6, the port becomes 2121 and the host "sunucu"; with
        // "sunucu:70000" the text stays whole.
        const int port = target.host.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            target.port = port;
            target.host.truncate(colon);
        }
    }
    target.user = v[1].trimmed();
    // Not trimmed like the other lines, since a space can be part of a password.
    target.password = v[2];
    target.folders = {v[3].trimmed(), v[4].trimmed(), v[5].trimmed()};
    const QString trust = v[6].trimmed();
    if (!trust.isEmpty()) target.caFile = QFileInfo(trust).isAbsolute() ? trust : folder.filePath(trust);
    if (target.host.isEmpty() || target.user.isEmpty() || target.password.isEmpty()) {
        if (error) *error = kNoSettings;
        return std::nullopt;
    }
    return target;
}

std::optional<QString> JobUpload::remoteName(const QString& fileNumber, const QString& sourceFile)
{
    const std::optional<QString> name = JobFolders::plainName(fileNumber);
    if (!name) return std::nullopt;
    // suffix() is the part after the last dot: number 1250 with "tarama.ek.pdf" gives "1250.pdf".
    const QString suffix = QFileInfo(sourceFile).suffix();
    return suffix.isEmpty() ? *name : *name + QLatin1Char('.') + suffix;
}

}  // namespace nor::translation
