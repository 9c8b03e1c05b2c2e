#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace nor {

/// A mail that could not be sent: connection, authentication or delivery.
/// The message is the text the user sees; it never holds the password.
class SmtpError : public std::runtime_error {
public:
    explicit SmtpError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// The server a mail goes through and who signs on to it.
struct SmtpAccount {
    QString host;      ///< "mail.example.com" or "mail.example.com:587"
    int port = 25;     ///< used when the host names none
    QString user;      ///< user name of the LOGIN authentication
    QString password;  ///< never logged, shown or written anywhere
    int timeoutSeconds = 120;
    /// The settings allow the password over a connection without TLS (a
    /// server that offers none). Off: such a server is refused before the
    /// password is sent, unless it is this computer itself.
    bool allowPlainText = false;
    /// A certificate authority file to check the server against in place of
    /// the system's (a company's own mail server); empty: the system's.
    QString caFile;
};

/// One mail: a plain-text part, an HTML part and at most one attachment.
struct MailMessage {
    enum class Charset { Utf8, Iso8859_9 };

    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipientAddress;
    QString subject;
    QString plainText;       ///< may be empty: the part is still sent
    QString html;            ///< empty: no HTML part
    QString attachmentPath;  ///< empty: no attachment
    Charset charset = Charset::Utf8;
};

/// @brief Sends mail over SMTP: LOGIN authentication; implicit TLS on port
/// 465, STARTTLS on every other port (required whenever a password is sent,
/// unless the account allows plain text or the server is this computer),
/// the server's certificate checked. The message is "multipart/mixed" with a
/// quoted-printable text part, a quoted-printable HTML part and the
/// attachment in base64. Nothing of the exchange is logged.
class SmtpMail {
public:
    /// The message as it goes on the wire (CRLF line ends). `boundary` and
    /// `date` are fixed by tests; empty or invalid values take fresh ones.
    [[nodiscard]] static QByteArray compose(const MailMessage& message, const QDateTime& date = {},
                                            const QByteArray& boundary = {});

    /// How a connection to the account's server goes: its URL ("smtps://"
    /// on port 465) and whether TLS is required. Throws SmtpError for a host
    /// that is not a plain host name or address.
    struct Connection {
        QByteArray url;
        bool implicitTls = false;
        bool requireTls = false;
    };
    [[nodiscard]] static Connection connection(const SmtpAccount& account);

    /// Connects, authenticates, sends and disconnects. Throws SmtpError.
    static void send(const SmtpAccount& account, const MailMessage& message);

    /// Quoted-printable body text (RFC 2045), lines of at most 76 characters.
    [[nodiscard]] static QByteArray quotedPrintable(const QByteArray& bytes);
    /// The text in the message's character set ("?" for what it lacks).
    [[nodiscard]] static QByteArray encodeText(const QString& text, MailMessage::Charset charset);
    [[nodiscard]] static QByteArray charsetName(MailMessage::Charset charset);
    /// A header word: as it stands when plain ASCII, otherwise encoded words
    /// ("=?UTF-8?B?…?=") of at most 75 characters each.
    [[nodiscard]] static QByteArray headerWord(const QString& text, MailMessage::Charset charset);
};

}  // namespace nor
