/*
 * Builds the request bodies for the XML gateways and the relays, judges their replies, and
 * prepares numbers and texts. The XML builders escape the values they insert and return UTF-8,
 * while the relay form is percent-encoded from Windows-1254. The builders do no sending and keep
 * no state, so a reply must be passed to the test that belongs to its operator kind.
 */
#include "smsrequests.h"

#include "cp1254.h"

namespace nor::messaging {

namespace {

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// User name and client code share one element, joined by a hyphen: "ali" and "42" give "ali-42".
// The Ekomesaj documents keep them in separate elements instead.
QString userElement(const SmsAccount& a)
{
    return QStringLiteral("<UserName>") + SmsRequests::xmlEscape(a.userName) + QLatin1Char('-') +
           SmsRequests::xmlEscape(a.clientCode) + QStringLiteral("</UserName>");
}

// The inner part is inserted as it stands, so callers must pass finished markup with its values
// already escaped.
QString mobildevReport(const SmsAccount& a, const QString& inner)
{
    return QStringLiteral("<MainReportRoot>") + userElement(a) + QStringLiteral("<PassWord>") +
           SmsRequests::xmlEscape(a.password) + QStringLiteral("</PassWord>") + inner +
           QStringLiteral("</MainReportRoot>");
}

// Encoding to Windows-1254 comes first, so "ş" becomes %FE rather than its UTF-8 form. Escaping
// "&" and "=" keeps a value from being read as another form field.
QByteArray formValue(const QString& text)
{
    return cp1254::encode(text).toPercentEncoding();
}

}  // namespace

// Works in a single pass over the input, so the ampersands it writes are not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c". Other characters, line breaks included, pass unchanged.
QString SmsRequests::xmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            case '\'':
                out += QStringLiteral("&apos;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The numbers go into one element as typed, separators included; nothing here splits or trims
// them. The originator and date elements are sent empty.
QByteArray SmsRequests::mobildevSend(const SmsAccount& a, const QString& message, const QString& numbers)
{
    return utf8(QStringLiteral("<MainmsgBody>") + userElement(a) + QStringLiteral("<PassWord>") +
                xmlEscape(a.password) + QStringLiteral("</PassWord><Action>0</Action><Mesgbody>") + xmlEscape(message) +
                QStringLiteral("</Mesgbody><Numbers>") + xmlEscape(numbers) +
                QStringLiteral("</Numbers><Originator></Originator><SDate></SDate></MainmsgBody>"));
}

QByteArray SmsRequests::mobildevBalance(const SmsAccount& a)
{
    return utf8(mobildevReport(a, QStringLiteral("<Action>4</Action>")));
}

QByteArray SmsRequests::mobildevReportById(const SmsAccount& a, const QString& messageId)
{
    return utf8(mobildevReport(
        a, QStringLiteral("<Action>3</Action><MsgID>") + xmlEscape(messageId) + QStringLiteral("</MsgID>")));
}

QByteArray SmsRequests::mobildevReportByDates(const SmsAccount& a, const QString& first, const QString& last)
{
    return utf8(mobildevReport(a, QStringLiteral("<Action>2</Action><FDate>") + xmlEscape(first) +
                                      QStringLiteral("</FDate><LDate>") + xmlEscape(last) +
                                      QStringLiteral("</LDate>")));
}

QByteArray SmsRequests::ekomesajSend(const SmsAccount& a, const QString& message, const QString& numbers)
{
    return utf8(QStringLiteral(" <MainmsgBody> <Command>0</Command> <PlatformID>1</PlatformID> <UserName>") +
                xmlEscape(a.userName) + QStringLiteral("</UserName> <PassWord>") + xmlEscape(a.password) +
                QStringLiteral("</PassWord> <ChannelCode>") + xmlEscape(a.clientCode) +
                QStringLiteral("</ChannelCode> <Mesgbody>") + xmlEscape(message) +
                QStringLiteral("</Mesgbody> <Numbers>") + xmlEscape(numbers) +
                QStringLiteral("</Numbers> <Type>1</Type> <Originator></Originator> <SDate></SDate> "
                               "<EDate></EDate> </MainmsgBody>"));
}

QByteArray SmsRequests::ekomesajBalance(const SmsAccount& a)
{
    return utf8(QStringLiteral("<MainReportRoot><Command>6</Command><PlatformID>1</PlatformID><UserName>") +
                xmlEscape(a.userName) + QStringLiteral("</UserName><ChannelCode>") + xmlEscape(a.clientCode) +
                QStringLiteral("</ChannelCode><PassWord>") + xmlEscape(a.password) +
                QStringLiteral("</PassWord></MainReportRoot>"));
}

QByteArray SmsRequests::relayForm(const SmsAccount& a, const QString& companyTitle, const QString& message,
                                  const QString& numbers)
{
    // The field names and the "ack" value are literals placed as they are; the account, title,
    // message and numbers go through formValue.
    return "kadi=" + formValue(a.userName) + "&sf=" + formValue(a.password) + "&gonderen=" + formValue(companyTitle) +
           "&ack=NORELSA&msjj=" + formValue(message) + "&to=" + formValue(numbers);
}

bool SmsRequests::relayAccepted(const QByteArray& reply)
{
    // The prefix must be the very first bytes, as the reply is not trimmed here; whatever follows
    // it is ignored.
    return reply.startsWith("3409");
}

bool SmsRequests::xmlAccepted(const QByteArray& reply)
{
    const QByteArray r = reply.trimmed();
    if (r.isEmpty()) return false;
    // One non-digit byte is enough to accept the reply, while an empty or all-digit one is
    // refused. Trimming first matters: the line break in "12\r\n" would otherwise count as a
    // non-digit.
    for (const char c : r)
        if (c < '0' || c > '9') return true;
    return false;
}

QString SmsRequests::reportText(const QByteArray& reply)
{
    QString text = QString::fromUtf8(reply);
    // Reducing to bare line feeds first keeps existing pairs from becoming "\r\r\n", so a reply
    // with mixed line ends comes out uniform.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString SmsText::bulkNumber(const QString& stored)
{
    QString digits;
    for (const QChar c : stored)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    // The length test protects a ten-digit number that itself begins with 90. "+90 555 000 00 00"
    // has twelve digits and loses the 90, and "0555 000 00 00" loses its zero below; both give
    // "5550000000".
    if (digits.startsWith(QLatin1String("90")) && digits.size() > 10) return digits.mid(2);
    if (digits.startsWith(QLatin1Char('0'))) return digits.mid(1);
    return digits;
}

QString SmsText::withSignature(const QString& message, const QString& signature)
{
    // The two empty cases return early so that no stray line break is left before or after the
    // remaining text.
    if (signature.isEmpty()) return message;
    if (message.isEmpty()) return signature;
    return message + QLatin1Char('\n') + signature;
}

}  // namespace nor::messaging
