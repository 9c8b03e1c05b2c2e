#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>

#include <future>
#include <thread>

namespace nor::test {

/// A one-session FTP server on loopback for upload tests, in a thread of
/// its own (the client blocks the test's thread while it sends). With TLS
/// it answers AUTH TLS and encrypts the control and the data connection
/// with a self-signed certificate for 127.0.0.1 (certificatePem() is the
/// trust to give the client); without, it refuses AUTH as a plain server
/// does. It takes USER, PASS, PBSZ, PROT, PWD, CWD, EPSV, TYPE, STOR and
/// QUIT, and records what it was told. Read the records after finish().
class FtpsListener {
public:
    explicit FtpsListener(bool tls) : m_tls(tls)
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        m_thread = std::thread([this, &ready] { run(ready); });
        m_port = port.get();
    }
    ~FtpsListener() { finish(); }

    [[nodiscard]] quint16 port() const { return m_port; }
    /// Waits for the session to end (the client quit or hung up).
    void finish()
    {
        if (m_thread.joinable()) m_thread.join();
    }

    [[nodiscard]] static QByteArray certificatePem()
    {
        return QByteArrayLiteral(
            "-----BEGIN CERTIFICATE-----\n"
            "MIIBjjCCATSgAwIBAgIUdy1qck13r9R7wtzOrA2VHKGGES4wCgYIKoZIzj0EAwIw\n"
            "FDESMBAGA1UEAwwJMTI3LjAuMC4xMB4XDTI2MTIxNTE2MjAxMloXDTQ2MTIxMDE2\n"
            "MjAxMlowFDESMBAGA1UEAwwJMTI3LjAuMC4xMFkwEwYHKoZIzj0CAQYIKoZIzj0D\n"
            "AQcDQgAEQ3oEvWjUxR9diK3r2yhYdnAuH5IBSR3yNPMH89hRul8OLxjJoC+ojm+L\n"
            "qLqtnKJkRs68542nVmyStcbha8AQf6NkMGIwHQYDVR0OBBYEFIKn+7H0hUnGaQcM\n"
            "/uCY/IjRR3KZMB8GA1UdIwQYMBaAFIKn+7H0hUnGaQcM/uCY/IjRR3KZMA8GA1Ud\n"
            "EwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAKBggqhkjOPQQDAgNIADBFAiEA\n"
            "mRaB9+FOqxUU9RRx1/e68/lxQ+r2xmy5Ej3Z8Km14cYCIEF55J7wHoY8P+TI5Ufa\n"
            "eOZ221SQzEQxvcZSGjUXUNtf\n"
            "-----END CERTIFICATE-----\n");
    }

    QStringList commands;           ///< command lines as received, the password replaced by "***"
    QString storedName;             ///< the STOR argument
    QByteArray storedBytes;         ///< what the data connection carried
    QString password;               ///< the PASS argument
    bool userWasEncrypted = false;  ///< the control connection was encrypted when USER came

private:
    /// Keeps the descriptor of an incoming connection for a QSslSocket of its own.
    class Listener : public QTcpServer {
    public:
        qintptr taken = -1;

        /// The next connection's descriptor; -1 when none came in time.
        qintptr next(int msec)
        {
            if (taken < 0) waitForNewConnection(msec);
            const qintptr d = taken;
            taken = -1;
            return d;
        }

    protected:
        void incomingConnection(qintptr descriptor) override { taken = descriptor; }
    };

    static QByteArray keyPem()
    {
        return QByteArrayLiteral(
            "-----BEGIN PRIVATE KEY-----\n"
            "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg0DNRKaUkX4n7s1fH\n"
            "sNVOn+crjXnbEkToTU48OUeLWe+hRANCAARDegS9aNTFH12IrevbKFh2cC4fkgFJ\n"
            "HfI08wfz2FG6Xw4vGMmgL6iOb4uouq2comRGzrznjadWbJK1xuFrwBB/\n"
            "-----END PRIVATE KEY-----\n");
    }

    void encrypt(QSslSocket& socket) const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(certificatePem()));
        config.setPrivateKey(QSslKey(keyPem(), QSsl::Ec));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.setSslConfiguration(config);
        socket.startServerEncryption();
        socket.waitForEncrypted(30000);
    }

    void run(std::promise<quint16>& ready)
    {
        Listener server;
        Listener passive;
        if (!server.listen(QHostAddress::LocalHost, 0) || !passive.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        const qintptr first = server.next(120000);
        if (first < 0) return;
        QSslSocket control;
        control.setSocketDescriptor(first);
        const auto say = [&control](const QByteArray& line) {
            control.write(line + "\r\n");
            control.waitForBytesWritten(30000);
        };
        const auto readLine = [&control](QByteArray* line) {
            while (!control.canReadLine())
                if (!control.waitForReadyRead(120000)) return false;
            *line = control.readLine();
            line->chop(line->endsWith("\r\n") ? 2 : 1);
            return true;
        };
        say("220 test FTP");
        QByteArray line;
        while (readLine(&line)) {
            const qsizetype blank = line.indexOf(' ');
            const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
            const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
            commands << (verb == "PASS" ? QStringLiteral("PASS ***") : QString::fromUtf8(line));
            if (verb == "AUTH") {
                if (!m_tls) {
                    say("502 AUTH not implemented");
                    continue;
                }
                say("234 Proceed");
                encrypt(control);
            } else if (verb == "USER") {
                userWasEncrypted = control.isEncrypted();
                say("331 Password please");
            } else if (verb == "PASS") {
                password = QString::fromUtf8(argument);
                say("230 Logged in");
            } else if (verb == "PBSZ" || verb == "PROT" || verb == "TYPE") {
                say("200 OK");
            } else if (verb == "PWD") {
                say("257 \"/\"");
            } else if (verb == "CWD") {
                say("250 OK");
            } else if (verb == "EPSV") {
                say("229 Entering Extended Passive Mode (|||" + QByteArray::number(passive.serverPort()) + "|)");
            } else if (verb == "STOR") {
                storedName = QString::fromUtf8(argument);
                const qintptr channel = passive.next(30000);
                if (channel < 0) {
                    say("425 No data connection");
                    continue;
                }
                QSslSocket data;
                data.setSocketDescriptor(channel);
                say("150 Ready");
                if (m_tls) encrypt(data);
                while (data.state() == QAbstractSocket::ConnectedState) {
                    if (!data.waitForReadyRead(30000) && data.bytesAvailable() == 0) break;
                    storedBytes += data.readAll();
                }
                storedBytes += data.readAll();
                say("226 Stored");
            } else if (verb == "QUIT") {
                say("221 Bye");
                break;
            } else {
                say("502 Not implemented");
            }
        }
    }

    bool m_tls;
    quint16 m_port = 0;
    std::thread m_thread;
};

}  // namespace nor::test
