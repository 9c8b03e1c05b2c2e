#pragma once

#include "database.h"

#include <QString>

namespace nor::shell {

/// Where the program's database is and how it signs on. Read from
/// "norelsa.ini" in the program folder; the database user and password that
/// used to be built in are its defaults, so existing databases open as before.
struct ConnectionSettings {
    static constexpr const char* kDefaultDatabaseFile = "NORVIK.GDB";
    /// Pages of the page cache asked for when "SayfaOnbellegi" is not set.
    static constexpr int kDefaultPageBuffers = 32768;

    ConnectParams params;
    QString databasePath;  ///< a file path (embedded) or host:path / host/port:path (server)

    [[nodiscard]] static ConnectionSettings load(const QString& programFolder);
    [[nodiscard]] static QString iniPath(const QString& programFolder);
    /// True when the path names a server (host:path or host/port:path), not a local file.
    [[nodiscard]] static bool isRemote(const QString& path);
};

}  // namespace nor::shell
