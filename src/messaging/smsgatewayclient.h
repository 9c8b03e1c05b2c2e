#pragma once

#include "smshandover.h"
#include "smsoperators.h"

#include <QByteArray>
#include <QString>

namespace nor::messaging {

/// What one send came to.
struct SmsSendResult {
    bool attempted = false;  ///< false: no operator chosen or no gateway address
    bool sent = false;       ///< only on the operator's success reply
    QByteArray reply;        ///< the operator's reply as it came
    QString message;         ///< what the user is told
};

/// What a report or account-status request came to.
struct SmsReportResult {
    bool ok = false;
    QString text;        ///< the reply, line feeds as line breaks, or the reason it failed
    QString reportPage;  ///< a relay operator's report page to open instead
};

/// @brief The SMS gateway client: the operators' documents over HTTP(S)
/// (libcurl, certificates checked). A send counts as sent only on the
/// operator's success reply; everything else is a failure with its reason.
/// Blocking: windows call it off their own thread.
class SmsGatewayClient : public SmsGateway {
public:
    static const QString kNoOperator;  ///< "SMS Operatörü Seçiniz"

    SmsGatewayClient(SmsOperators operators, QString companyTitle);

    /// Sends `text` to `numbers` (as typed, ";"-separated) through the
    /// account's operator (`provider`).
    [[nodiscard]] SmsSendResult send(const SmsAccount& account, const QString& numbers, const QString& text) const;
    /// An automatic message after a saved document (a thank-you for a
    /// payment): only the XML gateways (Mobildev, Ekomesaj) take it; another
    /// operator's name sends nothing and gives a result with no message.
    [[nodiscard]] SmsSendResult sendAutomatic(const SmsAccount& account, const QString& number,
                                              const QString& text) const;
    /// The account status: the XML gateways' balance report; a relay
    /// operator's report page.
    [[nodiscard]] SmsReportResult accountStatus(const SmsAccount& account) const;
    /// A Mobildev report document (balance, by message number, by dates).
    [[nodiscard]] SmsReportResult mobildevReport(const QByteArray& document) const;

    /// SmsGateway: one number; throws std::runtime_error with the message when not sent.
    void deliver(const SmsAccount& account, const QString& number, const QString& text) override;

    [[nodiscard]] const SmsOperators& operators() const { return m_operators; }
    int timeoutSeconds = 30;

private:
    [[nodiscard]] SmsReportResult report(const QString& url, const QByteArray& document) const;

    SmsOperators m_operators;
    QString m_companyTitle;
};

}  // namespace nor::messaging
