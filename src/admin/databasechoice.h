#pragma once

#include "database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nor::admin {

/// @brief The database choice's rules: which file the program moves to and
/// whether it may. A path is made whole (a local file by its real path, a
/// server's path as typed) and the database is reached and checked before
/// anything changes: it must be one of this program's, and the signed-in
/// user must be known there under the same name and code, since a change
/// of database keeps the user and his rights are read there from then on.
class DatabaseChoice {
public:
    static const QString kFileMissing;  ///< "Veri Tabanı Dosyası Bulunamadı : " + path
    static const QString kNotOurs;      ///< the file holds no users and companies of this program
    static const QString kUserUnknown;  ///< the signed-in user is not a user there
    static const QString kPathEmpty;    ///< nothing chosen
    static const QString kPathsFile;    ///< "datayeri.txt"
    static const QString kSaved;        ///< the next sign-in's database, + path
    static const QString kNotSaved;     ///< the settings file could not be written

    /// The path made whole: trimmed; a local file by its canonical path
    /// (symbolic links and "..": resolved); a server path ("host:path") as
    /// typed. Nothing when a local file does not exist.
    [[nodiscard]] static std::optional<QString> canonical(const QString& typed);

    /// Reaches the database at `path` on a connection of its own and checks
    /// it; the refusal to show, nothing when the program may move there.
    /// An empty user name checks the file alone (for the next sign-in).
    [[nodiscard]] static std::optional<QString> check(const QString& path, const ConnectParams& params,
                                                      const QString& userName, const QString& userCode);

    /// The paths kept in "datayeri.txt" of the program folder, one a line,
    /// blank lines left out; none when there is no such file.
    [[nodiscard]] static QStringList savedPaths(const QString& programFolder);

    /// "Şifre Ekranına Kaydet": the sign-in of the next start opens `path`
    /// (the settings file's database path). False when it cannot be written.
    static bool saveForNextSignIn(const QString& programFolder, const QString& path);
};

}  // namespace nor::admin
