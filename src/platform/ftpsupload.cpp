/*
 * Sends one local file to an FTP server in a single libcurl transfer and turns the outcome into a
 * sentence for the user. The struct's fields become a percent-encoded URL and the options of a
 * handle made for this call. While the transfer runs, libcurl pulls the file's bytes through
 * readChunk.
 */
#include "ftpsupload.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace nor {
namespace {

// libcurl calls this when it wants more to send. Zero bytes mean the end of the file and finish
// the upload; a read error aborts it instead, so that a cut file does not pass for a whole one.
size_t readChunk(char* buffer, size_t size, size_t count, void* user)
{
    auto* file = static_cast<QFile*>(user);
    const qint64 n = file->read(buffer, static_cast<qint64>(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

QString reasonOf(CURLcode code, const QString& host, const char* detail)
{
    switch (code) {
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("FTP sunucusu şifreli bağlantıyı (FTPS) desteklemiyor; dosya gönderilmedi: %1")
                .arg(host);
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("FTP sunucusu bulunamadı: %1").arg(host);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("FTP sunucusuna bağlanılamadı: %1").arg(host);
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("FTP sunucusu kullanıcı adını veya şifreyi kabul etmedi: %1").arg(host);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("FTP sunucusuyla güvenli bağlantı kurulamadı: %1").arg(host);
        case CURLE_REMOTE_ACCESS_DENIED:
            return QStringLiteral("FTP sunucusunda klasöre geçilemedi veya yazılamadı: %1").arg(host);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("FTP sunucusu yanıt vermedi: %1").arg(host);
        default:
            // libcurl's own text is English: the user is told the error's number.
            Q_UNUSED(detail);
            return QStringLiteral("Dosya gönderilemedi: %1 (hata %2)").arg(host).arg(static_cast<int>(code));
    }
}

}  // namespace

QString FtpsUpload::send(const QString& localFile, const QString& remoteName) const
{
    static std::once_flag once;
    // The first send does libcurl's global set-up; a send on another thread waits until it is
    // done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Dosya okunamadı: %1").arg(localFile);
    // Declared after the file, so the handle is cleaned up before the file it reads from closes.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return QStringLiteral("FTP bağlantısı hazırlanamadı.");
    CURL* c = curl.get();
    // Every path part percent-encoded: a name can never become another command or folder.
    QByteArray url = "ftp://" + QUrl::toPercentEncoding(host) + ':' + QByteArray::number(port) + '/';
    // Folders "a b", " " and "c" with the name "x.pdf" give the path /a%20b/c/x.pdf: the blank one
    // is skipped and leaves no double slash.
    for (const QString& folder : folders)
        if (!folder.trimmed().isEmpty()) url += QUrl::toPercentEncoding(folder.trimmed()) + '/';
    url += QUrl::toPercentEncoding(remoteName);
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    const QByteArray ca = QFile::encodeName(caFile);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Control and data connection must both be encrypted, or the transfer ends with
    // CURLE_USE_SSL_FAILED, which reasonOf words separately.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(c, CURLOPT_USERNAME, userText.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, passwordText.constData());
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
    // Neither limit caps the whole transfer: one covers connecting, the other the wait for a
    // server's reply, so a large file may take longer than timeoutSeconds.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return {};
    return reasonOf(code, host, error);
}

}  // namespace nor
