#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <thread>

namespace nor::test {

/// An HTTP server on loopback for download and post tests, one request per reply. It
/// runs in a thread of its own (the client blocks the test's thread while it
/// fetches), reads each request (with its body, by Content-Length), records
/// its request line, headers and body and answers with the given status and
/// the next reply, then closes it.
class HttpListener {
public:
    explicit HttpListener(QByteArray body, int status = 200) : HttpListener(QList<QByteArray>{std::move(body)}, status)
    {}
    /// Answers one request per reply, in order, with the same status.
    explicit HttpListener(QList<QByteArray> replies, int status = 200) : m_replies(std::move(replies)), m_status(status)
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
    QByteArray requestBody;     ///< a post's body (the last request's)
    QList<QByteArray> bodies;   ///< every request's body, in order

private:
    void run(std::promise<quint16>& ready)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        for (const QByteArray& reply : m_replies)
            if (!answerOne(server, reply)) return;
    }

    bool answerOne(QTcpServer& server, const QByteArray& body)
    {
        if (!server.waitForNewConnection(60000)) return false;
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
        bodies << requestBody;
        const QByteArray reason = m_status == 200 ? "OK" : "Error";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                      "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->waitForBytesWritten(30000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(5000);
        delete socket;
        return true;
    }

    QList<QByteArray> m_replies;
    int m_status;
    quint16 m_port = 0;
    std::thread m_thread;
};

}  // namespace nor::test
