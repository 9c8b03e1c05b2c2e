/*
 * Carries SMS texts and status requests to the operator named in an account and turns the outcome
 * into a result with a text for the user. The provider name is first mapped to an operator kind,
 * which decides the address, the SmsRequests builder and the test that judges the reply. A missing
 * operator or address ends the call before a request goes out. The deliver override wraps send for
 * SmsHandOver and turns an unsent result into an exception.
 */
#include "smsgatewayclient.h"

#include "httpfetch.h"
#include "smsrequests.h"

#include <stdexcept>

namespace nor::messaging {

const QString SmsGatewayClient::kNoOperator = QStringLiteral("SMS Operatörü Seçiniz");

namespace {

const QByteArray kXml = QByteArrayLiteral("text/xml; charset=utf-8");
const QByteArray kForm = QByteArrayLiteral("application/x-www-form-urlencoded");

QString noAddress(const QString& name)
{
    return QStringLiteral("%1 için ağ geçidi adresi tanımlanmamış (norelsa.ini, [Sms]).").arg(name);
}

}  // namespace

SmsGatewayClient::SmsGatewayClient(SmsOperators operators, QString companyTitle)
    : m_operators(std::move(operators)), m_companyTitle(std::move(companyTitle))
{}

SmsSendResult SmsGatewayClient::send(const SmsAccount& account, const QString& numbers, const QString& text) const
{
    SmsSendResult r;
    HttpFetch http;
    // Taken from the public field on each call, so a changed timeout applies from the next request
    // on.
    http.timeoutSeconds = timeoutSeconds;
    const QString& name = account.provider;
    switch (m_operators.kind(name)) {
        case SmsOperators::Kind::None:
            r.message = kNoOperator;
            return r;
        case SmsOperators::Kind::Mobildev:
        case SmsOperators::Kind::Ekomesaj: {
            // Both XML gateways share this branch. The one flag picks the address and the document
            // builder, so the two always belong to the same operator.
            const bool mobildev = m_operators.kind(name) == SmsOperators::Kind::Mobildev;
            const QString url = mobildev ? m_operators.mobildevUrl : m_operators.ekomesajUrl;
            if (url.isEmpty()) {
                r.message = noAddress(name);
                return r;
            }
            // Set once an address is known and before the post, so a request that fails on the way
            // still counts as attempted.
            r.attempted = true;
            const QByteArray doc = mobildev ? SmsRequests::mobildevSend(account, text, numbers)
                                            : SmsRequests::ekomesajSend(account, text, numbers);
            const HttpFetch::Result h = http.post(url, doc, kXml);
            r.reply = h.body;
            // Both tests are needed: the request must succeed and the body must pass xmlAccepted.
            // A body of "12" fails the second, and the message then quotes that reply; if the
            // request itself failed, the message carries its error instead.
            r.sent = h.ok && SmsRequests::xmlAccepted(h.body);
            if (r.sent)
                r.message = name + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir");
            else
                r.message =
                    QStringLiteral("%1 Operatörüne Mesaj Gönderilemedi. %2")
                        .arg(name, h.ok ? QStringLiteral("Operatör yanıtı: ") + QString::fromUtf8(h.body).trimmed()
                                        : h.error);
            return r;
        }
        case SmsOperators::Kind::Relay: {
            // The index is 0 or 1 here, because kind() gives Relay only for a name relayIndex
            // finds; an empty result therefore means that relay's host is unset.
            const QString url = m_operators.relayUrl(m_operators.relayIndex(name));
            if (url.isEmpty()) {
                r.message = noAddress(name);
                return r;
            }
            r.attempted = true;
            const HttpFetch::Result h =
                http.post(url, SmsRequests::relayForm(account, m_companyTitle, text, numbers), kForm);
            r.reply = h.body;
            r.sent = h.ok && SmsRequests::relayAccepted(h.body);
            if (r.sent)
                r.message =
                    m_operators.relayNames[0] + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir.");
            else
                r.message = QStringLiteral("hata :") + (h.ok ? QString::fromUtf8(h.body) : h.error);
            return r;
        }
    }
    return r;
}

// Tests the kind before calling send, so a relay or unknown provider gives the default result
// without the text that asks for an operator to be chosen.
SmsSendResult SmsGatewayClient::sendAutomatic(const SmsAccount& account, const QString& number,
                                              const QString& text) const
{
    const SmsOperators::Kind kind = m_operators.kind(account.provider);
    if (kind != SmsOperators::Kind::Mobildev && kind != SmsOperators::Kind::Ekomesaj) return {};
    return send(account, number.trimmed(), text);
}

// Shared by the XML balance and report requests. Success here means the request went through: the
// body is not put through xmlAccepted, so a reply of digits alone comes back as the text with ok
// set.
SmsReportResult SmsGatewayClient::report(const QString& url, const QByteArray& document) const
{
    SmsReportResult r;
    HttpFetch http;
    http.timeoutSeconds = timeoutSeconds;
    const HttpFetch::Result h = http.post(url, document, kXml);
    r.ok = h.ok;
    r.text = h.ok ? SmsRequests::reportText(h.body) : h.error;
    return r;
}

SmsReportResult SmsGatewayClient::accountStatus(const SmsAccount& account) const
{
    switch (m_operators.kind(account.provider)) {
        case SmsOperators::Kind::None:
            return {false, kNoOperator, {}};
        case SmsOperators::Kind::Mobildev:
            if (m_operators.mobildevUrl.isEmpty()) return {false, noAddress(account.provider), {}};
            return report(m_operators.mobildevUrl, SmsRequests::mobildevBalance(account));
        case SmsOperators::Kind::Ekomesaj:
            if (m_operators.ekomesajUrl.isEmpty()) return {false, noAddress(account.provider), {}};
            return report(m_operators.ekomesajUrl, SmsRequests::ekomesajBalance(account));
        // No request is made for a relay. The result is ok with an empty text, so the caller has
        // to look at reportPage.
        case SmsOperators::Kind::Relay: {
            const QString page = m_operators.reportUrl(m_operators.relayIndex(account.provider), account.userName);
            if (page.isEmpty()) return {false, noAddress(account.provider), {}};
            return {true, {}, page};
        }
    }
    return {};
}

SmsReportResult SmsGatewayClient::mobildevReport(const QByteArray& document) const
{
    if (m_operators.mobildevUrl.isEmpty()) return {false, noAddress(SmsOperators::kMobildev), {}};
    return report(m_operators.mobildevUrl, document);
}

// Throws for a missing operator or address as well as for a refused message, since sent stays
// false in each case.
void SmsGatewayClient::deliver(const SmsAccount& account, const QString& number, const QString& text)
{
    const SmsSendResult r = send(account, number, text);
    if (!r.sent) throw std::runtime_error(r.message.toStdString());
}

}  // namespace nor::messaging
