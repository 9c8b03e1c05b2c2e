#pragma once

#include "emailhandover.h"
#include "paper.h"
#include "paperparameters.h"
#include "smsgatewayclient.h"
#include "smshandover.h"

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The four messages about a paper that the windows offer by e-mail and SMS.
enum class PaperNotice {
    Reminder,  ///< "Ön Hatırlatma"
    Unpaid,    ///< "Ödenmemiş Çek" / "Ödenmemiş Senet"
    Thanks,    ///< "Ödeme Teşekkür"
    Legal,     ///< "İcra Uyarı Sms" / "İcra Uyarı Email"
};

/// The signature of a mail: the current company's title and address.
struct MailSignature {
    QString companyTitle;
    QString companyAddress;
};

/// @brief The e-mails and SMS texts of the cheque and note windows about the
/// paper shown, as hand-overs for the shared e-mail and SMS windows, which
/// the user checks and sends. The recipient of a mail is the `E_MAIL` of the
/// paper's entry account in the current company; the number of an SMS is the
/// paper's own mobile number. Amounts appear as "#,###.00", dates as the
/// short date.
class PaperMessages {
public:
    PaperMessages(Database& db, Transaction& tr, QString company);

    /// The caption of a notice's menu item in the SMS (`sms`) or e-mail drop-down.
    [[nodiscard]] static QString caption(PaperType type, PaperNotice notice, bool sms);

    /// "Çek Bilgilerini Mail Olarak Gönder": the cheque's entry and exit data.
    [[nodiscard]] messaging::EmailHandOver chequeMail(const Paper& p, const MailSignature& signature);
    /// The note reminder e-mails.
    [[nodiscard]] messaging::EmailHandOver noteMail(const Paper& p, PaperNotice notice, const MailSignature& signature);
    /// The SMS texts of both windows.
    [[nodiscard]] static messaging::SmsHandOver sms(const Paper& p, PaperNotice notice);
    /// The automatic thank-you text sent when a new customer cheque is saved.
    [[nodiscard]] static QString thanksText(const Paper& p);

    /// The cheque text of the data mail, one line each.
    [[nodiscard]] static QStringList chequeLines(const Paper& p);

private:
    struct Card {
        QString title;
        QString email;
    };
    [[nodiscard]] Card card(const QString& carikod);
    [[nodiscard]] messaging::EmailHandOver mail(const Paper& p, const QString& subject, const QStringList& text,
                                                const MailSignature& signature);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

/// @brief The cheque window's own SMS: a thank-you to the customer after a
/// new customer cheque is saved, when window parameter 8 is "E" and 9 names
/// the operator. The number is the mobile number of the account last picked
/// in the window.
struct ThanksSms {
    /// Whether the save sends (and so uses up the kept number).
    [[nodiscard]] static bool due(const Paper& p, const PaperParameters& params, const QString& mobile);
    /// Sends the text through the account's operator. Only "Mobildev" and
    /// "Ekomesaj" send; any other name contacts nobody (not attempted, no
    /// message). Sent only on the operator's success reply.
    [[nodiscard]] static messaging::SmsSendResult send(const messaging::SmsGatewayClient& client,
                                                       const messaging::SmsAccount& account, const QString& mobile,
                                                       const QString& text);
};

}  // namespace nor::portfolio
