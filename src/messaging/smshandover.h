#pragma once

#include <QString>
#include <QStringList>

namespace nor::messaging {

/// The SMS account the sending uses: read from "SMSINFO.DAT", lines 1 to 4,
/// and from "smsbilgisi.txt" of the program folder.
struct SmsAccount {
    QString clientCode;
    QString password;  ///< never logged or shown
    QString userName;
    QString provider;   ///< the operator's name
    QString signature;  ///< appended to a new message as its last line

    /// Reads the four lines of `path`; a missing file gives four empty values.
    [[nodiscard]] static SmsAccount load(const QString& path);
    /// "smsbilgisi.txt" in `programFolder` (never the working folder): lines
    /// operator, user name, password, client code, signature. Each present
    /// line replaces its value (an empty line empties it); a missing file or
    /// line keeps the value.
    void applySettingsFile(const QString& programFolder);
    [[nodiscard]] static QString settingsFilePath(const QString& programFolder);
    /// The account the program keeps: the user name, password, client code and
    /// operator of "SMSINFO.DAT", then "smsbilgisi.txt" over them (both in
    /// `programFolder`, never the working folder).
    [[nodiscard]] static SmsAccount stored(const QString& programFolder);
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
