#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <thread>

namespace nor::test {

/// A one-session SMTP server on loopback for mail tests. It runs in a thread
/// of its own (the client blocks the test's thread while it sends), answers
/// EHLO, optional STARTTLS (refused, so a client that asks for it carries
/// on in plain text), AUTH LOGIN, MAIL, RCPT, DATA and QUIT, and records what
/// it was told. Read the records after finish().
class SmtpListener {
public:
    struct Options {
        bool offerStartTls = false;  ///< advertise STARTTLS in the EHLO answer
        bool rejectAuth = false;     ///< answer the password with 535
    };

    explicit SmtpListener(Options options) : m_options(options)
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        m_thread = std::thread([this, &ready] { run(ready); });
        m_port = port.get();
    }
    SmtpListener() : SmtpListener(Options{}) {}
    ~SmtpListener() { finish(); }

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    /// Waits for the session to end (the client quit or hung up).
    void finish()
    {
        if (m_thread.joinable()) m_thread.join();
    }

    QStringList commands;        ///< command lines as received (AUTH answers decoded into the fields below)
    QList<QByteArray> messages;  ///< the DATA of each message, dot-unstuffed, CRLF line ends
    QString authUser;
    QString authPassword;
    bool startTlsAsked = false;
    bool quit = false;

private:
    void run(std::promise<quint16>& ready)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        if (!server.waitForNewConnection(120000)) return;
        QTcpSocket* socket = server.nextPendingConnection();
        const auto say = [socket](const QByteArray& line) {
            socket->write(line + "\r\n");
            socket->waitForBytesWritten(30000);
        };
        const auto readLine = [socket](QByteArray* line) {
            while (!socket->canReadLine())
                if (!socket->waitForReadyRead(120000)) return false;
            *line = socket->readLine();
            line->chop(line->endsWith("\r\n") ? 2 : 1);
            return true;
        };
        say("220 localhost ESMTP test");
        QByteArray line;
        while (readLine(&line)) {
            const QByteArray upper = line.toUpper();
            if (upper.startsWith("AUTH LOGIN")) {
                commands << QStringLiteral("AUTH LOGIN");
                QByteArray user = line.mid(10).trimmed();
                if (user.isEmpty()) {
                    say("334 VXNlcm5hbWU6");
                    if (!readLine(&user)) break;
                }
                authUser = QString::fromUtf8(QByteArray::fromBase64(user));
                say("334 UGFzc3dvcmQ6");
                QByteArray pass;
                if (!readLine(&pass)) break;
                authPassword = QString::fromUtf8(QByteArray::fromBase64(pass));
                say(m_options.rejectAuth ? "535 5.7.8 Authentication credentials invalid" : "235 2.7.0 Accepted");
                continue;
            }
            commands << QString::fromUtf8(line);
            if (upper.startsWith("EHLO")) {
                say("250-localhost");
                if (m_options.offerStartTls) say("250-STARTTLS");
                say("250-AUTH LOGIN PLAIN");
                say("250 8BITMIME");
            } else if (upper.startsWith("HELO")) {
                say("250 localhost");
            } else if (upper.startsWith("STARTTLS")) {
                startTlsAsked = true;
                say("454 4.7.0 TLS not available");
            } else if (upper.startsWith("MAIL FROM") || upper.startsWith("RCPT TO") || upper.startsWith("RSET") ||
                       upper.startsWith("NOOP")) {
                say("250 OK");
            } else if (upper == "DATA") {
                say("354 End data with <CR><LF>.<CR><LF>");
                QByteArray data;
                QByteArray l;
                while (readLine(&l) && l != ".") data += (l.startsWith("..") ? l.mid(1) : l) + "\r\n";
                messages << data;
                say("250 OK queued");
            } else if (upper == "QUIT") {
                quit = true;
                say("221 Bye");
                break;
            } else {
                say("502 Command not implemented");
            }
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(5000);
    }

    Options m_options;
    std::thread m_thread;
    quint16 m_port = 0;
};

/// The HTML part of a message as the listener received it, quoted-printable undone.
inline QString htmlPartOf(const QByteArray& message)
{
    const qsizetype start = message.indexOf("text/html");
    QByteArray body = message.mid(message.indexOf("\r\n\r\n", start) + 4);
    body = body.left(body.indexOf("\r\n--"));
    body.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '=' && i + 2 < body.size()) {
            out.append(char(body.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            out.append(body[i]);
        }
    }
    return QString::fromUtf8(out);
}

}  // namespace nor::test
