/*
 * Decides whether the program may move to another database and remembers a choice for the next
 * start. A typed path is first made whole, then the database behind it is opened on a separate
 * connection and examined, so the connection in use is never touched by a refused choice. Both
 * steps answer with an optional, but with opposite meanings: an empty one is a failure from
 * `canonical` and a pass from `check`.
 */
#include "databasechoice.h"

#include "connectionsettings.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

namespace nor::admin {

const QString DatabaseChoice::kFileMissing = QStringLiteral("Veri Tabanı Dosyası Bulunamadı : ");
const QString DatabaseChoice::kNotOurs =
    QStringLiteral("Seçilen Dosya Bu Programın Veri Tabanı Değil (Kullanıcı ve Şirket Tabloları Yok).");
const QString DatabaseChoice::kUserUnknown =
    QStringLiteral("Kullanıcı Adınız ve Kodunuz Seçilen Veri Tabanında Tanımlı Değil. Veri Tabanı Değiştirilmedi.");
const QString DatabaseChoice::kPathEmpty = QStringLiteral("Veri Tabanı Seçiniz.");
const QString DatabaseChoice::kPathsFile = QStringLiteral("datayeri.txt");
const QString DatabaseChoice::kSaved = QStringLiteral("Bir Sonraki Girişte Açılacak Veri Tabanı : ");
const QString DatabaseChoice::kNotSaved = QStringLiteral("Ayar Dosyası Yazılamadı. Veri Tabanı Kaydedilmedi.");

std::optional<QString> DatabaseChoice::canonical(const QString& typed)
{
    const QString path = typed.trimmed();
    if (path.isEmpty()) return std::nullopt;
    // Server paths must leave before the file tests, because a file on another machine cannot be
    // looked up in the local file system.
    if (shell::ConnectionSettings::isRemote(path)) return path;
    // canonicalFilePath gives an empty string for a path that does not exist; the isFile test then
    // turns away folders.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile()) return std::nullopt;
    return real;
}

std::optional<QString> DatabaseChoice::check(const QString& path, const ConnectParams& params, const QString& userName,
                                             const QString& userCode)
{
    // The connection is declared before the transaction, so the transaction is destroyed first,
    // whichever return is taken.
    Database probe;
    try {
        probe.attach(path, params);
        Transaction tr(probe);
        tr.start();
        // RDB$RELATIONS is Firebird's own list of tables and holds each name once. All three must
        // be found, so a count of 2 already means a foreign database. This comes before the user
        // query, which would fail without ELEMANLAR.
        const int tables = Query::scalar(probe, tr,
                                         QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                                        "('ELEMANLAR', 'SIRKETLER', 'KULLANICILAR')"))
                               .toInt();
        if (tables < 3) return kNotOurs;
        if (userName.isEmpty()) return std::nullopt;
        // Name and code must match in the same row. The code is compared as a number; text that is
        // not a number converts to 0.
        const int known =
            Query::scalar(probe, tr,
                          QStringLiteral("select count(*) from ELEMANLAR where KULLANICI_ADI = :ad "
                                         "and KULLANICI_KODU = :kod"),
                          {{QStringLiteral("ad"), userName}, {QStringLiteral("kod"), userCode.toDouble()}})
                .toInt();
        tr.commit();
        if (known == 0) return kUserUnknown;
    } catch (const DbError& e) {
        return e.message();
    }
    return std::nullopt;
}

QStringList DatabaseChoice::savedPaths(const QString& programFolder)
{
    QFile file(QDir(programFolder).filePath(kPathsFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList out;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty()) out << line;
    }
    return out;
}

bool DatabaseChoice::saveForNextSignIn(const QString& programFolder, const QString& path)
{
    QSettings ini(shell::ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Veritabani/Yol"), path);
    // setValue only changes the settings in memory. The sync writes them out, and only after it
    // does the status tell whether the file could be written.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace nor::admin
