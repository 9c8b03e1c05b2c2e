#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <thread>

namespace nor::test {

/// A one-request HTTP server on loopback for download and post tests. It
/// runs in a thread of its own (the client blocks the test's thread while it
/// fetches), reads one request (with its body, by Content-Length), records
/// its request line, headers and body and answers with the given status and
/// body, then closes.
class HttpListener {
public:
    explicit HttpListener(QByteArray body, int status = 200) : m_body(std::move(body)), m_status(status)
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        m_thread = std::thread([this, &ready] { run(ready); });
        m_port = port.get();
    }
    ~HttpListener() { finish(); }

    [[nodiscard]] quint16 port() const { return m_port; }
    /// "http://127.0.0.1:port"
    [[nodiscard]] QString server() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    /// Waits for the request to be answered.
    void finish()
    {
        if (m_thread.joinable()) m_thread.join();
    }

    QByteArray requestLine;     ///< "GET /kurlar/today.html HTTP/1.1", read after finish()
    QByteArray requestHeaders;  ///< the request line and headers
    QByteArray requestBody;     ///< a post's body

private:
    void run(std::promise<quint16>& ready)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        if (!server.waitForNewConnection(60000)) return;
        QTcpSocket* socket = server.nextPendingConnection();
        QByteArray request;
        while (!request.contains("\r\n\r\n"))
            if (!socket->waitForReadyRead(30000))
                break;
            else
                request += socket->readAll();
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        requestLine = request.left(request.indexOf("\r\n"));
        requestHeaders = headerEnd < 0 ? request : request.left(headerEnd);
        qsizetype length = 0;
        for (const QByteArray& h : requestHeaders.split('\n'))
            if (h.toLower().startsWith("content-length:")) length = h.mid(15).trimmed().toLongLong();
        requestBody = headerEnd < 0 ? QByteArray() : request.mid(headerEnd + 4);
        while (requestBody.size() < length && socket->waitForReadyRead(30000)) requestBody += socket->readAll();
        const QByteArray reason = m_status == 200 ? "OK" : "Error";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                      "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                      "\r\nConnection: close\r\n\r\n" + m_body);
        socket->waitForBytesWritten(30000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(5000);
    }

    QByteArray m_body;
    int m_status;
    quint16 m_port = 0;
    std::thread m_thread;
};

}  // namespace nor::test
