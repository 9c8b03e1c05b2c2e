#pragma once

#include "logincontext.h"
#include "requests/messagingrequests.h"
#include "smtpmail.h"
#include "tablerecords.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// Who signs the contract mail and through which server: rows 47 to 49 of
/// the contract window's parameters, the password from the program's
/// protected store. The password is never logged or shown.
struct ContractMailSettings {
    QString displayName;  ///< row 47, also the mail's closing line
    QString host;         ///< row 48
    QString user;         ///< row 49, also the sender's address
    QString password;

    [[nodiscard]] bool complete() const;
    /// LOGIN on port 25 unless the host names one; TLS before the password.
    [[nodiscard]] SmtpAccount account() const;
};

/// @brief The contract's summary mailed to its customer: the sender
/// settings, the customer's address from the account card, the HTML body
/// (every value escaped) and the send over SMTP.
class ContractMail {
public:
    static const QString kWindowKey;        ///< "sozlesme"
    static const QString kNotAuthorised;    ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.NetUygulama)"
    static const QString kSettingsMissing;  ///< "Sözleşme Modülü İçin E-Mail Tanımları Yapılmamış. …"
    static const QString kNoAddress;        ///< "Bu Cari Karta E-mail Tanımlanmamış. …"
    static const QString kSent;             ///< "E-Mail İletilmiştir"
    static const QString kSubject;          ///< "SÖZLEŞME BİLGİLERİNİZ"

    /// Sends a composed mail; SmtpMail::send unless a test puts its own.
    using Sender = std::function<void(const SmtpAccount&, const MailMessage&)>;

    /// The settings from the window's 57 parameters (row 1 first). A
    /// password still kept in row 50 is moved to the protected store of
    /// `programFolder` and the row emptied, once.
    [[nodiscard]] static ContractMailSettings settings(Database& db, Transaction& tr, const QStringList& parameters,
                                                       const QString& programFolder);
    /// "<h5> " + the label filled to 27 characters + ": " + the escaped value + "</h5>".
    [[nodiscard]] static QString labelLine(const QString& label, const QString& value);
    /// The mail's HTML body over the contract.
    [[nodiscard]] static QString html(const columns::RecordValues& contract, const QString& displayName);
    /// The customer's address: `E_MAIL` of the contract's account in the company; empty when none.
    [[nodiscard]] static QString customerAddress(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                                                 const QString& carikod);
    /// Checks the settings and the address, then sends; the text to show
    /// (the sent message, the refusal or the server's error).
    [[nodiscard]] static QString send(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                                      const columns::RecordValues& contract, const ContractMailSettings& settings,
                                      const Sender& sender = {});

    /// The customer texts of "Sms İşlemleri", in the menu's order.
    enum class CustomerText { GasStart, ColumnStart, ProjectApproved, ContractApproved, GasAppointment, Plain };
    /// The menu's caption of a customer text.
    [[nodiscard]] static QString caption(CustomerText text);
    /// The SMS window's number and text for the customer: `CEPTEL`, "Sayin " + title, then the text's line.
    [[nodiscard]] static shell::SmsWindowRequest customerSms(CustomerText text, const columns::RecordValues& contract);
    /// The SMS window for the natural-gas craftsman (`USTAKODU`'s card, its
    /// `CEP_TEL`): "Sayin " + his name, or with `customerInfo` the customer's
    /// title, address, mobile and installation number.
    [[nodiscard]] static shell::SmsWindowRequest craftsmanSms(Database& db, Transaction& tr,
                                                              const shell::LoginContext& ctx,
                                                              const columns::RecordValues& contract, bool customerInfo);
};

}  // namespace nor::contracts
