#include "emailhandover.h"

#include <QRegularExpression>

#include <stdexcept>

namespace nor::messaging {

const QString EmailHandOver::kNoRecipient = QStringLiteral("Alıcı Adresi Giriniz");

QStringList EmailHandOver::recipients() const
{
    QStringList out;
    for (const QString& part : Edit5.split(QRegularExpression(QStringLiteral("[;,]")))) {
        const QString a = part.trimmed();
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
    m.attachmentPath = attachmentPath;
    return m;
}

int EmailHandOver::send(const EmailSettings& settings) const
{
    const QStringList to = recipients();
    if (to.isEmpty()) throw std::invalid_argument(kNoRecipient.toStdString());
    int sent = 0;
    for (const QString& r : to) {
        SmtpMail::send(settings.account, message(settings, r));
        ++sent;
    }
    return sent;
}

}  // namespace nor::messaging
