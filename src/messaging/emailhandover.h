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

    [[nodiscard]] QStringList recipients() const;
    /// The mail to one recipient, as it is sent.
    [[nodiscard]] MailMessage message(const EmailSettings& settings, const QString& recipient) const;
    /// Sends to every recipient; returns how many were sent. Throws
    /// std::invalid_argument without recipients, SmtpError when a mail fails.
    int send(const EmailSettings& settings) const;
};

}  // namespace nor::messaging
