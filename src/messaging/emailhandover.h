#pragma once

#include "smtpmail.h"

#include <QString>
#include <QStringList>

namespace nor::messaging {

/// Who the mails go out as and through which server.
struct EmailSettings {
    SmtpAccount account;
    QString senderName;
    QString senderAddress;
};

/// @brief The e-mail dialog's account as "emailbilgisi.txt" of the program
/// folder (never the working folder) fills it: host, display name, user
/// name (also the sender address), password, port, recipients. Each
/// present line replaces its value; a missing file or line keeps it.
struct EmailDialogSettings {
    QString host;
    QString displayName = QStringLiteral("NORELSA");
    QString user;
    QString password;  ///< never logged or shown
    QString port = QStringLiteral("465");
    QString recipients;
    /// `[Mail] SifresizBaglanti=E` of norelsa.ini: the password may cross a
    /// connection without TLS.
    bool allowPlainText = false;

    void applySettingsFile(const QString& programFolder);
    [[nodiscard]] static QString settingsFilePath(const QString& programFolder);
    /// What sending uses; throws std::invalid_argument when the port is not a
    /// whole number of 1 to 65535.
    [[nodiscard]] EmailSettings sending() const;
};

/// @brief What the e-mail window holds: the recipients (`Edit5`, separated
/// by ";" or ","), the subject (`Edit6`), the body (`Memo2`) and at most one
/// attached file. The caller fills them; sending goes through nor::SmtpMail,
/// one mail per recipient.
class EmailHandOver {
public:
    static const QString kNoRecipient;  ///< "Alıcı Adresi Giriniz"

    QString Edit5;
    QString Edit6;
    QString Memo2;
    QString attachmentPath;

    /// The addresses, separated by ";", "," or line breaks.
    [[nodiscard]] QStringList recipients() const;
    /// The mail to one recipient, as it is sent.
    [[nodiscard]] MailMessage message(const EmailSettings& settings, const QString& recipient) const;
    /// Sends to every recipient; returns how many were sent. Throws
    /// std::invalid_argument without recipients, SmtpError when a mail fails.
    int send(const EmailSettings& settings) const;
};

}  // namespace nor::messaging
