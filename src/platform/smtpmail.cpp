/*
 * Builds a MIME mail from a message and hands it to an SMTP server through libcurl. Sending first
 * works out the server address and the TLS demand, then checks both envelope addresses and
 * composes the whole mail in memory, and only then opens a curl handle. Texts pass through one
 * character set chosen by the message, as encoded words in headers and as quoted-printable in
 * bodies, while an attachment goes as base64. Failures surface as SmtpError with a text meant for
 * the user.
 */
#include "smtpmail.h"

#include "cp1254.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace nor {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Control characters count as not plain, so a line break in a name or subject is wrapped into an
// encoded word and cannot start a new header line.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// Each byte becomes two hex digits, so 12 bytes give a token of 24 characters.
QByteArray randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

// "Name" <address>, the name as encoded words when it is not plain ASCII.
QByteArray mailbox(const QString& name, const QString& address, MailMessage::Charset charset)
{
    const QByteArray addr = address.trimmed().toUtf8();
    if (name.trimmed().isEmpty()) return '<' + addr + '>';
    QByteArray shown;
    if (isPlainAscii(name)) {
        QString quoted = name;
        // Backslashes are doubled before quotes are escaped. In the other order, the backslash put
        // before a quote would itself be doubled and the quote would end the name.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        shown = '"' + quoted.toLatin1() + '"';
    } else {
        shown = SmtpMail::headerWord(name, charset);
    }
    return shown + " <" + addr + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // MIME allows 76 characters on an encoded line, which carry 57 bytes: 58 bytes give 80
    // characters, split into lines of 76 and 4. Each line gets its line break, the last one too,
    // so a boundary can follow directly.
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + kCrlf;
    return out;
}

// An address as the SMTP envelope takes it; line breaks and brackets would
// let a value add commands of its own. `role` names whose address it is, so
// that an empty one is told as such ("Gönderen", "Alıcı").
QByteArray envelopeAddress(const QString& address, const QString& role)
{
    const QString a = address.trimmed();
    if (a.isEmpty()) throw SmtpError(QStringLiteral("%1 e-mail adresi boş.").arg(role));
    for (QChar c : a)
        if (c.unicode() < 0x20 || c == QLatin1Char('<') || c == QLatin1Char('>') || c.isSpace())
            throw SmtpError(QStringLiteral("Geçersiz e-mail adresi: %1").arg(a));
    if (!a.contains(QLatin1Char('@'))) throw SmtpError(QStringLiteral("Geçersiz e-mail adresi: %1").arg(a));
    // The angle brackets are added only after the check has refused any inside the address.
    return '<' + a.toUtf8() + '>';
}

// The mail on its way to curl. The offset never passes the end of the data, which the subtraction
// in readPayload() depends on.
struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// curl calls this repeatedly, and each call continues where the last one stopped. A mail of 40,000
// bytes read with room for 16,384 goes out as 16,384, 16,384 and 7,232 bytes; a further call
// returns 0, which curl takes as the end.
size_t readPayload(char* buffer, size_t size, size_t items, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const size_t room = size * items;
    const size_t left = static_cast<size_t>(up->data.size() - up->offset);
    const size_t n = std::min(room, left);
    if (n == 0) return 0;
    std::memcpy(buffer, up->data.constData() + up->offset, n);
    up->offset += static_cast<qsizetype>(n);
    return n;
}

// The global setup has to come before other use of libcurl, and call_once keeps two threads that
// send at the same time from running it twice.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

SmtpMail::Connection SmtpMail::connection(const SmtpAccount& account)
{
    // The host box holds "host", "host:port" or a full "smtp://" or
    // "smtps://" address; anything else (paths, user names) is refused.
    QString host = account.host.trimmed();
    bool smtps = false;
    if (host.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
    } else if (host.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        host = host.mid(8);
        smtps = true;
    }
    if (host.endsWith(QLatin1Char('/'))) host.chop(1);
    // A port typed behind the host wins over the account's own port, and 25 is used when neither
    // is given: "mail.example.com:587" ends as that host with port 587.
    int port = account.port > 0 ? account.port : 25;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && !host.contains(QLatin1Char(']'), Qt::CaseSensitive)) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = p;
            host = host.left(colon);
        }
    }
    if (host.isEmpty()) throw SmtpError(QStringLiteral("Mail sunucusu tanımlanmamış."));
    // Letters, digits and the few signs a host name or a bracketed IP address needs may pass. A
    // slash, an @ or a space stops here, before the value becomes part of a URL.
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('[') ||
              c == QLatin1Char(']') || c == QLatin1Char(':')))
            throw SmtpError(QStringLiteral("Geçersiz mail sunucusu: %1").arg(host));
    Connection c;
    // On port 465 TLS starts with the connection itself, so that port selects smtps even when the
    // address was typed without it.
    c.implicitTls = smtps || port == 465;
    c.url = QStringLiteral("%1://%2:%3")
                .arg(c.implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                .arg(port)
                .toUtf8();
    // Brackets are dropped for this comparison only, so that "[::1]" is recognised as "::1"; the
    // URL keeps them.
    const QString bare = host.toLower().remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const bool loopback =
        bare == QLatin1String("localhost") || bare == QLatin1String("::1") || bare.startsWith(QLatin1String("127."));
    // A password never crosses the network in plain text unless allowed.
    c.requireTls = !c.implicitTls && !account.user.isEmpty() && !account.allowPlainText && !loopback;
    return c;
}

// This name labels the bytes that encodeText() makes, in encoded words and in Content-Type lines,
// so the two methods must cover the same character sets.
QByteArray SmtpMail::charsetName(MailMessage::Charset charset)
{
    return charset == MailMessage::Charset::Iso8859_9 ? QByteArrayLiteral("ISO-8859-9") : QByteArrayLiteral("UTF-8");
}

QByteArray SmtpMail::encodeText(const QString& text, MailMessage::Charset charset)
{
    if (charset == MailMessage::Charset::Utf8) return text.toUtf8();
    // ISO-8859-9 is Windows-1254 without the printable characters 0x80-0x9F.
    QByteArray bytes = cp1254::encode(text);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The euro sign, for one, is 0x80 in Windows-1254 but a control code in ISO-8859-9, so it
        // is sent as a question mark.
        if (b >= 0x80 && b <= 0x9f) c = '?';
    }
    return bytes;
}

QByteArray SmtpMail::headerWord(const QString& text, MailMessage::Charset charset)
{
    // Plain text stays readable in the header. Anything else is encoded as a whole: "Ödeme" in
    // UTF-8 becomes =?UTF-8?B?w5ZkZW1l?=.
    if (isPlainAscii(text)) return text.toLatin1();
    // Ten characters are at most forty bytes even in UTF-8, so each encoded
    // word stays under the 75 characters a header word may have.
    QList<QByteArray> words;
    for (qsizetype i = 0; i < text.size(); i += 10) {
        qsizetype n = 10;
        if (i + n < text.size() && text.at(i + n - 1).isHighSurrogate()) ++n;
        words << "=?" + charsetName(charset) + "?B?" + encodeText(text.mid(i, n), charset).toBase64() + "?=";
    }
    // A line break followed by a space continues the same header. A mail reader drops the white
    // space between neighbouring encoded words, so the text joins up again without a gap.
    return words.join(kCrlf + ' ');
}

QByteArray SmtpMail::quotedPrintable(const QByteArray& bytes)
{
    QByteArray normal = bytes;
    // All line ends are first brought to a single "\n". The pair has to go before the lone "\r",
    // or each Windows line end would turn into two.
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    const QList<QByteArray> lines = normal.split('\n');
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QByteArray& line = lines[li];
        QByteArray current;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto b = static_cast<unsigned char>(line[i]);
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // The equals sign is encoded because it starts an escape. A space or tab at the end of
            // a line is encoded too, as mail servers may strip it there.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last)) {
                piece = QByteArray(1, static_cast<char>(b));
            } else {
                // The high four bits give the first digit and the low four the second: byte 0xC3
                // becomes "=C3".
                piece = QByteArray("=") + hex[b >> 4] + hex[b & 0x0f];
            }
            // A soft break keeps every encoded line within 76 characters.
            if (current.size() + piece.size() > 75) {
                // The limit is 75 because the closing "=" takes the 76th place. With 73 characters
                // on the line, "=C3" would make 76, so it moves to the next line whole and an
                // escape is never split.
                out += current + "=" + kCrlf;
                current.clear();
            }
            current += piece;
        }
        out += current;
        // The break goes between lines only; the text's last line is left open, and compose() adds
        // the line end that the next boundary needs.
        if (li + 1 < lines.size()) out += kCrlf;
    }
    return out;
}

// Date and boundary can be passed in for a predictable result, apart from the Message-ID, which is
// random each time. Throws when the attachment cannot be opened.
QByteArray SmtpMail::compose(const MailMessage& m, const QDateTime& date, const QByteArray& boundary)
{
    // The own boundary begins with "=_", which neither body encoding can produce: in
    // quoted-printable an equals sign is followed by hex digits or a line end, and base64 has no
    // underscore. A boundary passed in must likewise not occur in the parts.
    const QByteArray b = boundary.isEmpty() ? QByteArrayLiteral("=_norelsa_") + randomToken(12) : boundary;
    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();
    const QByteArray charset = charsetName(m.charset);
    const QString senderDomain = m.senderAddress.section(QLatin1Char('@'), 1).trimmed();

    QByteArray out;
    // The offset is in minutes here and is written as hours and minutes: 180 becomes +0300 and
    // -210 becomes -0330. The sign is written separately, hence the absolute values.
    const int offset = when.offsetFromUtc() / 60;
    // Mail headers need English day and month names, which the C locale gives whatever language
    // the program runs in.
    out += "Date: " + QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
           (offset < 0 ? '-' : '+') + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
           QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + kCrlf;
    out += "From: " + mailbox(m.senderName, m.senderAddress, m.charset) + kCrlf;
    out += "To: " + mailbox(m.recipientName, m.recipientAddress, m.charset) + kCrlf;
    out += "Subject: " + headerWord(m.subject, m.charset) + kCrlf;
    // The part after the @ is taken from the sender, with a fixed word in its place when there is
    // none, so the id keeps its left@right form.
    out += "Message-ID: <" + randomToken(16) + '@' +
           (senderDomain.isEmpty() ? QByteArray("norelsa") : senderDomain.toUtf8()) + '>' + kCrlf;
    out += "MIME-Version: 1.0" + kCrlf;
    out += "Content-Type: multipart/mixed; boundary=\"" + b + '"' + kCrlf;
    out += kCrlf;
    out += "This is a multi-part message in MIME format." + kCrlf;

    // Appends one complete text part to the mail. The empty line ends the part's headers, and
    // without it the text would be read as more headers.
    const auto textPart = [&](const QByteArray& type, const QString& text) {
        out += "--" + b + kCrlf;
        out += "Content-Type: " + type + "; charset=" + charset + kCrlf;
        out += "Content-Transfer-Encoding: quoted-printable" + kCrlf;
        out += kCrlf;
        out += quotedPrintable(encodeText(text, m.charset)) + kCrlf;
    };
    // The plain text part is written even when it is empty, so the mail always has at least one
    // part; the HTML part appears only when there is HTML.
    textPart("text/plain", m.plainText);
    if (!m.html.isEmpty()) textPart("text/html", m.html);

    if (!m.attachmentPath.isEmpty()) {
        QFile f(m.attachmentPath);
        if (!f.open(QIODevice::ReadOnly))
            throw SmtpError(QStringLiteral("Ek dosya okunamadı: %1").arg(m.attachmentPath));
        const QByteArray name = headerWord(QFileInfo(m.attachmentPath).fileName(), m.charset);
        out += "--" + b + kCrlf;
        out += "Content-Type: application/octet-stream; name=\"" + name + '"' + kCrlf;
        out += "Content-Transfer-Encoding: base64" + kCrlf;
        out += "Content-Disposition: attachment; filename=\"" + name + '"' + kCrlf;
        out += kCrlf;
        // The whole file is read and encoded in memory, so the mail grows by about a third of the
        // attachment's size, plus the line breaks.
        out += base64Lines(f.readAll());
    }
    // The two dashes after the boundary mark the end of the last part.
    out += "--" + b + "--" + kCrlf;
    return out;
}

namespace {

// Why the mail did not go, in the user's words: libcurl's own texts are English.
QString reasonOf(CURLcode code, const QString& host)
{
    // Codes that call for the same answer from the user share one text. The rest fall through to
    // the general text, which carries curl's number so that the cause can still be looked up.
    switch (code) {
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("sunucu şifreli bağlantı (TLS) kurmadı; parola şifresiz gönderilmedi");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QStringLiteral("sunucu bulunamadı: %1").arg(host);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("sunucuya bağlanılamadı: %1").arg(host);
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("sunucu kullanıcı adını veya parolayı kabul etmedi: %1").arg(host);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("sunucu yanıt vermedi: %1").arg(host);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return QStringLiteral("sunucuyla güvenli bağlantı kurulamadı: %1").arg(host);
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return QStringLiteral("sunucu iletiyi kabul etmedi ya da bağlantı kesildi: %1").arg(host);
        default:
            break;
    }
    return QStringLiteral("sunucu iletiyi kabul etmedi: %1 (hata %2)").arg(host).arg(static_cast<int>(code));
}

}  // namespace

void SmtpMail::send(const SmtpAccount& account, const MailMessage& message)
{
    initCurlOnce();
    const Connection connection = SmtpMail::connection(account);
    const QByteArray& url = connection.url;
    // Both addresses and the mail itself are made before the curl handle exists, so a throw from
    // any of these steps leaves nothing to free.
    const QByteArray from = envelopeAddress(message.senderAddress, QStringLiteral("Gönderen"));
    const QByteArray to = envelopeAddress(message.recipientAddress, QStringLiteral("Alıcı"));
    // Lives on this stack frame while curl reads through a pointer to it, which is enough because
    // curl_easy_perform() returns only when the transfer is over.
    Upload upload{compose(message)};

    CURL* curl = curl_easy_init();
    if (!curl) throw SmtpError(QStringLiteral("E-Mail gönderilemedi."));
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    const QByteArray user = account.user.toUtf8();
    QByteArray password = account.password.toUtf8();

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // ALL makes curl fail when the server offers no TLS, before the login is sent. TRY uses TLS if
    // it is offered and otherwise goes on without it.
    curl_easy_setopt(
        curl, CURLOPT_USE_SSL,
        static_cast<long>(connection.implicitTls || connection.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray caFile = account.caFile.toLocal8Bit();
    // Without a file of its own, the account is checked against libcurl's default certificates.
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Covers the whole transfer, not only the connection; a setting below 10 seconds is raised to
    // 10.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(std::max(10, account.timeoutSeconds)));
    // Without a user name no login is attempted, and the server has to accept the mail as it is.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    // curl keeps only the pointer to this list, unlike the strings it copies, so the list is freed
    // after the transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // For an SMTP address, upload mode is what makes curl send a mail with the data from the read
    // function.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));

    // The result is kept and not thrown at once, so that the list and the handle are freed on
    // failure as well.
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    // The password does not outlive the call in our buffers.
    password.fill('\0');
    if (result != CURLE_OK)
        throw SmtpError(
            QStringLiteral("E-Mail gönderilemedi: %1").arg(reasonOf(result, QUrl(QString::fromLatin1(url)).host())));
}

}  // namespace nor
