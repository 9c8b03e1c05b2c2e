#pragma once

#include <QString>
#include <QStringList>

namespace nor {

/// @brief One file sent to an FTP server over explicit TLS (FTPS), through
/// libcurl. A server that does not take TLS is refused before the user name
/// is sent: the password never goes over the wire in the clear. The
/// server's certificate is checked (against `caFile` when one is given).
struct FtpsUpload {
    QString host;
    int port = 21;
    QString user;
    QString password;
    QStringList folders;  ///< changed into in turn; empty ones are passed over
    QString caFile;       ///< trusted certificates; empty: the system's
    int timeoutSeconds = 60;

    /// Sends `localFile` as `remoteName` into the last folder. Returns the
    /// reason of a failure in the user's words (never the password), empty on success.
    [[nodiscard]] QString send(const QString& localFile, const QString& remoteName) const;
};

}  // namespace nor
