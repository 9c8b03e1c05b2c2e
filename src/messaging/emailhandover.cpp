/*
 * Turns the e-mail dialog's account and fields into mails, one per recipient. applySettingsFile()
 * fills the account, sending() checks the port and yields the EmailSettings, and send() passes
 * these to message() for each address. The recipients read from the file are not part of
 * EmailSettings; the caller has to put them into Edit5.
 */
#include "emailhandover.h"

#include "connectionsettings.h"
#include "cp1254.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <stdexcept>

namespace nor::messaging {

using shell::ConnectionSettings;

const QString EmailHandOver::kNoRecipient = QStringLiteral("Alıcı Adresi Giriniz");

QString EmailDialogSettings::settingsFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("emailbilgisi.txt"));
}

void EmailDialogSettings::applySettingsFile(const QString& programFolder)
{
    QSettings ini(ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    allowPlainText =
        ini.value(QStringLiteral("Mail/SifresizBaglanti")).toString().trimmed().toUpper() == QLatin1String("E");
    QFile f(settingsFilePath(programFolder));
    if (!f.open(QIODevice::ReadOnly)) return;
    QString text = cp1254::decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last part. Without this step, a file of five lines ending
    // in a break would yield six parts, and the sixth would wipe the recipients.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // The order of the pointers is the order of the lines in the file.
    QString* fields[] = {&host, &displayName, &user, &password, &port, &recipients};
    for (int i = 0; i < 6 && i < lines.size(); ++i) *fields[i] = lines[i].trimmed();
}

EmailSettings EmailDialogSettings::sending() const
{
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        throw std::invalid_argument(QStringLiteral("'%1' geçerli bir port numarası değildir.").arg(port).toStdString());
    EmailSettings s;
    s.account.host = host.trimmed();
    s.account.port = p;
    s.account.user = user.trimmed();
    s.account.password = password;
    s.account.allowPlainText = allowPlainText;
    s.senderName = displayName;
    s.senderAddress = user.trimmed();
    return s;
}

QStringList EmailHandOver::recipients() const
{
    QStringList out;
    for (const QString& part : Edit5.split(QRegularExpression(QStringLiteral("[;,\r\n]")))) {
        const QString a = part.trimmed();
        // Drops the empty parts that "a;;b" or a carriage return with a line feed leave behind.
        if (!a.isEmpty()) out << a;
    }
    return out;
}

MailMessage EmailHandOver::message(const EmailSettings& settings, const QString& recipient) const
{
    MailMessage m;
    m.senderName = settings.senderName;
    m.senderAddress = settings.senderAddress;
    m.recipientAddress = recipient;
    m.subject = Edit6;
    m.plainText = Memo2;
    // An attachment path that names no file is left out.
    if (QFile::exists(attachmentPath)) m.attachmentPath = attachmentPath;
    m.charset = MailMessage::Charset::Iso8859_9;
    return m;
}

int EmailHandOver::send(const EmailSettings& settings) const
{
    const QStringList to = recipients();
    if (to.isEmpty()) throw std::invalid_argument(kNoRecipient.toStdString());
    int sent = 0;
    for (const QString& r : to) {
        // An exception ends the loop: mails to earlier recipients have already gone out, later
        // ones are not tried, and no count is returned.
        SmtpMail::send(settings.account, message(settings, r));
        ++sent;
    }
    return sent;
}

}  // namespace nor::messaging
