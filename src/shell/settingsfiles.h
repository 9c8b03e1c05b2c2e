#pragma once

#include <QString>
#include <QStringList>

namespace nor::shell {

/// The line-oriented settings files of the current folder: one value per
/// line, Windows-1254, CRLF after every line. A file with fewer lines than
/// expected reads the missing lines as empty.
namespace settingsfiles {

/// Reads a settings file into exactly `lines` values (missing ones empty);
/// an absent file gives empty values and creates nothing.
[[nodiscard]] QStringList readLines(const QString& path, int lines);
/// Replaces a settings file with the values, one per line. Throws
/// std::runtime_error with the reason when the file cannot be written.
void writeLines(const QString& path, const QStringList& values);

}  // namespace settingsfiles

/// "USERINFO.DAT": company, password line, user name, menu mode, language.
/// The password is never written: its line stays empty.
void SaveLoginSettings(const QString& company, const QString& password, const QString& userName,
                       const QString& menuMode, const QString& language, const QString& folder = {});

/// What "USERINFO.DAT" holds (never a password).
struct LoginSettings {
    QString company, userName, menuMode, language;
};
/// Reads "USERINFO.DAT"; empty values when it does not exist.
[[nodiscard]] LoginSettings LoadLoginSettings(const QString& folder = {});

struct SmsAccount {
    QString userName, password, clientCode, provider;
    /// A password is stored but this installation's key to read it is gone:
    /// ask the user for it again (saving it again makes a new key).
    bool passwordNeeded = false;
};

/// "SMSINFO.DAT": client code, password, user name, provider. The gateway
/// needs the password itself, so it is kept encrypted with this
/// installation's key rather than in clear; a clear line of an older file is
/// still read.
void SaveSmsAccount(const QString& userName, const QString& password, const QString& clientCode,
                    const QString& provider, const QString& folder = {});
[[nodiscard]] SmsAccount LoadSmsAccount(const QString& folder = {});

/// "MAILINFO.DAT": the mail passwords of the windows that send mail, one
/// line per window key ("sozlesme=…"), each encrypted with this
/// installation's key, the file readable by its owner only. An empty
/// password removes the window's line.
void SaveMailPassword(const QString& windowKey, const QString& password, const QString& folder = {});
/// The window's stored password; empty when none is stored or its key is gone.
[[nodiscard]] QString LoadMailPassword(const QString& windowKey, const QString& folder = {});
/// Whether a password is stored for the window.
[[nodiscard]] bool HasMailPassword(const QString& windowKey, const QString& folder = {});

}  // namespace nor::shell
