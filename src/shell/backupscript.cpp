/*
 * Starts the backup script through a starter function that the caller can replace. startOnExit()
 * puts a check of the setting before start(), which itself first checks that the script is there.
 * A true result tells only that the process started, not how the backup ended.
 */
#include "backupscript.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace nor::shell {

const QString BackupScript::kFileName = QStringLiteral("YEDEKLE.sh");

const QString BackupScript::kInformation = QStringLiteral(
    "Yedeklemeyi anamakinede yapmanız gerekir.Terminallerde özel ayar yapılmamışsa yedek almada sorun olabilir. "
    "Yedekleme normalde C:NORVIK içindeki Data_fb klasorundeki NORVIK.gdb dosyasını C ve D harddisklerine yedek "
    "alır. Yedekleme dosyası YEDEKLE.bat tır.  NORVIK klasoru içindeki bu dosyaya sağ tıklayıp Düzenle diyerek "
    "dosyayı kontrol edebilirsiniz. Yedeklemede en iyi yöndem NORVIK klasorunu komple kopyalayıp farklı bir yere "
    "yapıştırarak yedeklemektir. Bu şekilde tüm fatura vb ayarlarınıza yedeklemiş olursunuz. Yedekleme ile ilgili "
    "tüm sorumluluk kullanıcıya aittir.");

const QString BackupScript::kQuestion = QStringLiteral("Yedekleme Yapmak İstiyor musunuz ? ");

BackupScript::BackupScript(QString programFolder, Starter starter)
    : m_folder(std::move(programFolder)), m_starter(std::move(starter))
{
    // Calling an empty std::function throws, so a default is put in. A detached process outlives
    // the program, which a backup started on exit depends on.
    if (!m_starter) {
        m_starter = [](const QString& program, const QStringList& arguments, const QString& folder) {
            return QProcess::startDetached(program, arguments, folder);
        };
    }
}

QString BackupScript::path() const
{
    return QDir(m_folder).filePath(kFileName);
}

bool BackupScript::exists() const
{
    return QFileInfo(path()).isFile();
}

bool BackupScript::start()
{
    if (!exists()) return false;
    // As an argument of sh the script needs no execute permission, and a path with spaces stays
    // one argument. Relative paths inside the script start from m_folder.
    return m_starter(QStringLiteral("/bin/sh"), {path()}, m_folder);
}

bool BackupScript::startOnExit(const QString& setting)
{
    return setting == QLatin1String("E") && start();
}

}  // namespace nor::shell
