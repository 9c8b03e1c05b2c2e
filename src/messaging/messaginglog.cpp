/*
 * The lines of both senders pass through one helper, which takes the program folder, user and
 * company from the login context, appends the audit line and then narrows the file's permissions.
 * The result tells whether the line was appended, not whether the message was sent.
 */
#include "messaginglog.h"

#include "auditlog.h"
#include "logincontext.h"

#include <QDir>
#include <QFile>

namespace nor::messaging {

namespace {

bool append(const shell::LoginContext& ctx, const QString& event, const QStringList& fields, const QDateTime& when)
{
    const bool ok =
        shell::AuditLog::append(ctx.programyolu, event, ctx.kullanici, ctx.aktifsirketkodu, fields, nullptr, when);
    const QString path = QDir(ctx.programyolu).filePath(QStringLiteral("log.txt"));
    // The permissions are set again on each call, even when the append failed; whether this
    // succeeds does not alter the returned result.
    if (QFile::exists(path)) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return ok;
}

}  // namespace

bool MessagingLog::sms(const shell::LoginContext& ctx, const QString& numbers, const QString& message,
                       const QString& smsUser, bool sent, const QDateTime& when)
{
    return append(ctx, sent ? QStringLiteral("SMS GÖNDERİLDİ----") : QStringLiteral("SMS GÖNDERİLEMEDİ----"),
                  {numbers, message.left(100), smsUser}, when);
}

bool MessagingLog::mail(const shell::LoginContext& ctx, const QString& recipients, const QString& subject,
                        const QString& body, const QString& smtpUser, bool sent, const QDateTime& when)
{
    return append(ctx, sent ? QStringLiteral("EMAIL GÖNDERİLDİ----") : QStringLiteral("EMAIL GÖNDERİLEMEDİ----"),
                  {recipients, subject, body.left(100), smtpUser}, when);
}

}  // namespace nor::messaging
