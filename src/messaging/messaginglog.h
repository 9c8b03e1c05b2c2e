#pragma once

#include <QDateTime>
#include <QString>

namespace nor::shell {
struct LoginContext;
}

namespace nor::messaging {

/// @brief The audit lines of the senders, in "log.txt" of the program
/// folder when it exists: the attempt and its outcome ("… GÖNDERİLDİ" or
/// "… GÖNDERİLEMEDİ"), never a password. The file is kept owner-only.
struct MessagingLog {
    /// user, date, time, company, numbers as typed, the first 100
    /// characters of the message, the SMS account's user name.
    static bool sms(const shell::LoginContext& ctx, const QString& numbers, const QString& message,
                    const QString& smsUser, bool sent, const QDateTime& when = QDateTime::currentDateTime());
    /// user, date, time, company, recipients, subject, the first 100
    /// characters of the body, the SMTP user name.
    static bool mail(const shell::LoginContext& ctx, const QString& recipients, const QString& subject,
                     const QString& body, const QString& smtpUser, bool sent,
                     const QDateTime& when = QDateTime::currentDateTime());
};

}  // namespace nor::messaging
