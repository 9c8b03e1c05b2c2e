#pragma once

#include <QString>
#include <QStringList>

namespace nor::messaging {

/// @brief The four SMS operators every operator choice offers, in this
/// order: "Mobildev", "Ekomesaj" (XML gateways) and two relay operators
/// (a form post to a relay script on their own host). The relay operators'
/// names, every gateway address and the relay report's check figures are
/// configuration: `[Sms]` of norelsa.ini in the program folder.
struct SmsOperators {
    static const QString kMobildev;  ///< "Mobildev"
    static const QString kEkomesaj;  ///< "Ekomesaj"

    enum class Kind { None, Mobildev, Ekomesaj, Relay };

    QString mobildevUrl;  ///< the gateway's "/com.mobilus" address
    QString ekomesajUrl;  ///< the root of the Ekomesaj gateway
    QString relayNames[2] = {QStringLiteral("Aracı SMS 1"), QStringLiteral("Aracı SMS 2")};
    QString relayHosts[2];  ///< "https://host", no trailing "/"
    qint64 reportFactor = 1;
    qint64 reportOffset = 0;

    /// Reads `[Sms]` of norelsa.ini in `programFolder`; unset keys keep the defaults.
    [[nodiscard]] static SmsOperators load(const QString& programFolder);

    /// The four names, in the order every list offers them.
    [[nodiscard]] QStringList names() const;
    /// Which kind of operator a chosen text names; None when it names none.
    [[nodiscard]] Kind kind(const QString& name) const;
    /// 0 or 1 for a relay operator's name, -1 otherwise.
    [[nodiscard]] int relayIndex(const QString& name) const;
    /// The relay script "zzz_get.php" on the relay's host; empty when unset.
    [[nodiscard]] QString relayUrl(int relay) const;
    /// The relay's report page for a user, "smsrapor_.php?k=…&k_k=…"; empty when unset.
    [[nodiscard]] QString reportUrl(int relay, const QString& userName) const;
    /// The report's check number: the Windows-1254 byte values of the user
    /// name summed, times the factor, less the offset.
    [[nodiscard]] qint64 checkNumber(const QString& userName) const;
};

}  // namespace nor::messaging
