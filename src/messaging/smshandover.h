#pragma once

#include <QString>
#include <QStringList>

namespace nor::messaging {

/// The SMS account the sending uses: read from "SMSINFO.DAT", lines 1 to 4.
struct SmsAccount {
    QString clientCode;
    QString password;  ///< never logged or shown
    QString userName;
    QString provider;

    /// Reads the four lines of `path`; a missing file gives four empty values.
    [[nodiscard]] static SmsAccount load(const QString& path);
};

/// @brief The provider's gateway: delivers one text to one mobile number.
/// Throws std::runtime_error with the text the user sees when it fails.
class SmsGateway {
public:
    virtual ~SmsGateway() = default;
    virtual void deliver(const SmsAccount& account, const QString& number, const QString& text) = 0;
};

/// @brief What the SMS window holds: the mobile numbers (`edt_cepnolari`,
/// separated by ";") and the text (`Memo3`). The caller fills them; sending
/// goes to each number in turn.
class SmsHandOver {
public:
    static const QString kNoNumber;  ///< "Cep Telefonu Numarası Giriniz"
    static const QString kNoText;    ///< "Mesaj Metni Boş Olamaz"

    QString edt_cepnolari;
    QString Memo3;

    /// The numbers, trimmed, empty parts left out.
    [[nodiscard]] QStringList numbers() const;
    /// Checks the numbers and the text: the refusal text, or empty when it can go.
    [[nodiscard]] QString check() const;
    /// Sends to every number through `gateway`; returns how many were delivered.
    /// Throws std::invalid_argument with check()'s text when it cannot go.
    int send(SmsGateway& gateway, const SmsAccount& account) const;
};

}  // namespace nor::messaging
