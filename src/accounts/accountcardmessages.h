#pragma once

#include "requests/messagingrequests.h"

#include <QDate>
#include <QString>

namespace nor::accounts {

/// What a message to the current account is made of: the card's values and
/// the company's title and address.
struct CardMessageValues {
    bool hasCard = false;  ///< the card list holds a row
    QString title;         ///< FIRMA_ADI
    QString email;         ///< E_MAIL
    QString mobile;        ///< the mobile edit's text
    QString contact;       ///< YETKILI1
    QString currency;      ///< HESAPPARABIRIMI
    double balance = 0;    ///< BAKIYE
    QDate birthday;        ///< DOGUMTARIHI
    QDate anniversary;     ///< EVLILIKYILDONUMU
    QString companyTitle;
    QString companyAddress;
};

/// @brief The prepared mails and SMS of the account card: the shared dialogs'
/// recipient, subject and text, which the user edits and sends there.
namespace cardmessages {

enum class Mail { Standard, BalanceReminder, PaymentThanks };
enum class Sms { Standard, BalanceReminder, PaymentThanks, Birthday, Anniversary };

[[nodiscard]] shell::EmailWindowRequest mail(Mail kind, const CardMessageValues& card);
[[nodiscard]] shell::SmsWindowRequest sms(Sms kind, const CardMessageValues& card);

}  // namespace cardmessages

}  // namespace nor::accounts
