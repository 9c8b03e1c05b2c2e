#pragma once

#include "logincontext.h"
#include "smtpmail.h"
#include "tablerecords.h"

#include <functional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// Who signs a transport mail and through which server. The password is
/// read only when a mail goes out and is never logged or shown.
struct TransportMailSettings {
    QString displayName;
    QString server;  ///< "host", or "host:port"
    QString address;
    QString password;
    int port = 587;  ///< the port when the server names none

    [[nodiscard]] bool complete() const;
    /// The account the mail signs on with: TLS before the password, the certificate checked.
    [[nodiscard]] SmtpAccount account() const;
};

/// @brief The mails of the transport windows: a job's state to its sender
/// ("NAKLIYE BILGISI") and a vehicle's data to a typed address ("ARAC
/// BİLGİLERİ"). Every value is HTML-escaped; a sent mail leaves its line in
/// the audit log.
class TransportMail {
public:
    static const QString kSettingsMissing;  ///< "Gönderim için E-Mail Tanımları Yapılmamış. …"
    static const QString kJobSubject;       ///< "NAKLIYE BILGISI"
    static const QString kJobSent;          ///< "Müşteriye E-mail Başarıyla gönderilmiştir."
    static const QString kVehicleSubject;   ///< "ARAC BİLGİLERİ"
    static const QString kVehicleSent;      ///< "E-Mail İletilmiştir"
    static const QString kNoAddress;        ///< "E-Mail Giriniz."
    static const QString kAddressCaption;   ///< "Göndereceğiniz Mail Adresini Yazını"

    /// Sends a composed mail; SmtpMail::send unless a test puts its own.
    using Sender = std::function<void(const SmtpAccount&, const MailMessage&)>;

    TransportMail(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The main menu's mail settings, its parameters 1 to 4.
    [[nodiscard]] TransportMailSettings jobSettings();
    /// The vehicle window's mail settings, its parameters 11 to 14.
    [[nodiscard]] TransportMailSettings vehicleSettings();

    /// The HTML of a job's mail (`kind`, `started`, `finished` as the job window shows them).
    [[nodiscard]] static QString jobHtml(const columns::RecordValues& job, const QString& kind, const QString& started,
                                         const QString& finished, const QString& displayName);
    [[nodiscard]] static QString vehicleHtml(const columns::RecordValues& vehicle, const QString& displayName);

    /// The job's state to its sender's address; the text to show.
    [[nodiscard]] QString sendJob(const TransportMailSettings& settings, const columns::RecordValues& job,
                                  const QString& kind, const QString& started, const QString& finished,
                                  const Sender& sender = {});
    /// The vehicle's data to `address`; the text to show.
    [[nodiscard]] QString sendVehicle(const TransportMailSettings& settings, const QString& address,
                                      const columns::RecordValues& vehicle, const Sender& sender = {});

private:
    QString send(const TransportMailSettings& settings, MailMessage message, const Sender& sender, const QString& sent);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
