#pragma once

#include "paymentplans.h"
#include "requests/messagingrequests.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// The SMS reminders of a plan instalment.
enum class PlanNotice {
    Reminder,  ///< "Ön Hatırlatma"
    Unpaid,    ///< "Ödenmemişi Hatırlat"
    Thanks,    ///< "Ödeme Teşekkür"
};

/// @brief The reminders of the payment-plan window about the instalment
/// shown, for the shared e-mail and SMS dialogs: the recipient is the
/// `E_MAIL` (the number the `CEP_TEL`) of the instalment's account card in
/// the current company. The amount quoted is the instalment's own side (the
/// credit, or the debit of an outgoing instalment).
class PlanMessages {
public:
    PlanMessages(Database& db, Transaction& tr, QString company);

    [[nodiscard]] static QString caption(PlanNotice notice);
    /// "Mail Gönder": subject " Ödeme Hatirlatma".
    [[nodiscard]] shell::EmailWindowRequest mail(const PlanRow& row, const QString& companyTitle,
                                                 const QString& companyAddress);
    [[nodiscard]] shell::SmsWindowRequest sms(const PlanRow& row, PlanNotice notice);

private:
    struct Card {
        QString title, email, mobile;
    };
    [[nodiscard]] Card card(const QString& carikod);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::cashbank
