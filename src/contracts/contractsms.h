#pragma once

#include "bulksms.h"
#include "smsgatewayclient.h"
#include "tablerecords.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The additions a contract's message carries, each when its box is ticked, in this order.
struct ContractSmsExtras {
    bool projectApproved = false;  ///< "Proje Onaylandı Bilgisi Gönder"
    bool gasAppointment = false;   ///< "Gaz Ac.Rand. Tarihi Bildir"
    bool gasOpened = false;        ///< "Gaz Acıldı Tebriği Gönder"
    bool summary = false;          ///< "Sözleşme Özeti Gönder"
    bool payment = false;          ///< "Ödeme Özeti Gönder"
    bool startDate = false;        ///< "İşe Başlama Tarihi Bildir"
    bool craftsman = false;        ///< "Usta Adı Ekle"
    bool balance = false;          ///< "Mesaja Bakiye Bilgisi Ekle"
};

/// @brief SMS to the customers of a contract list through the Mobildev
/// gateway: one message per listed contract, whatever row the list stands
/// on. Every value is XML-escaped by the shared request builder; a message
/// counts as sent only on the gateway's success reply, and the run reports
/// which did not go.
class ContractSms {
public:
    static const QString kSent;  ///< "Mobildev Operatorunden Mesajlarınız Başarıyla Gönderilmiştir"
    static constexpr int kTextLimit = 160;

    /// The number a stored mobile number is sent to: without its first
    /// character, blanks removed ("0532 111 22 33" → "5321112233").
    [[nodiscard]] static QString number(const QString& ceptel);
    /// The counter under the text: "12  /  160".
    [[nodiscard]] static QString counter(int length);
    /// "Sayın " + title + " " + text + " " + the ticked additions.
    [[nodiscard]] static QString message(const QString& text, const columns::RecordValues& contract,
                                         const ContractSmsExtras& extras);
    /// The account the window sends with: the typed user, password and client code on Mobildev.
    [[nodiscard]] static messaging::SmsAccount account(const QString& userName, const QString& password,
                                                       const QString& clientCode);

    /// Sends one message to every contract of `list`, in its order.
    [[nodiscard]] static messaging::BulkSmsOutcome send(Database& db, Transaction& tr,
                                                        const columns::ListStatement& list,
                                                        const messaging::SmsGatewayClient& gateway,
                                                        const messaging::SmsAccount& account, const QString& text,
                                                        const ContractSmsExtras& extras);
};

}  // namespace nor::contracts
