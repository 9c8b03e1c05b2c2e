/*
 * Runs one blocking HTTP(S) transfer per call and hands the whole answer back in memory. The GET
 * and POST entry points share one routine, which sets up a libcurl handle, lets the write callback
 * fill the result's body chunk by chunk, then checks the size limit, libcurl's code and the HTTP
 * status in that order. Each failed check clears the body, so a partial page never leaves with an
 * error. Calls share nothing but libcurl's one-time global setup.
 */
#include "httpfetch.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace nor {
namespace {

struct Sink {
    QByteArray* body;
    qint64 limit;
    bool tooLarge = false;
};

// Called once per received chunk. The limit is tested before appending, so the body never grows
// past it: with a limit of 10 and 8 bytes held, a chunk of 2 is kept and one of 3 ends the
// transfer.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + static_cast<qint64>(n) > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->append(data, static_cast<qsizetype>(n));
    return n;
}

/// Why a transfer failed, in the user's words: libcurl's own texts are English.
QString reasonOf(CURLcode code, const QString& url, int timeoutSeconds)
{
    // Messages name the host of the address asked for, even when a redirect led to another one.
    const QString host = QUrl(url).host();
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QStringLiteral("Sunucu bulunamadı: %1 (ağ bağlantısını denetleyin)").arg(host);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("Sunucuya bağlanılamadı: %1").arg(host);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi: %2").arg(timeoutSeconds).arg(host);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return QStringLiteral("Sunucuyla güvenli bağlantı kurulamadı: %1").arg(host);
        case CURLE_TOO_MANY_REDIRECTS:
            return QStringLiteral("Sunucu çok fazla yönlendirme yaptı: %1").arg(host);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return QStringLiteral("Geçersiz adres: %1").arg(url);
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return QStringLiteral("Sunucuyla bağlantı kesildi: %1").arg(host);
        default:
            return QStringLiteral("Sunucuya ulaşılamadı: %1 (hata %2)").arg(host).arg(static_cast<int>(code));
    }
}

}  // namespace

HttpFetch::Result HttpFetch::get(const QString& url) const
{
    return perform(url, nullptr, {});
}

HttpFetch::Result HttpFetch::post(const QString& url, const QByteArray& body, const QByteArray& contentType) const
{
    // The pointer is non-null even for an empty body, so an empty post is still sent as a POST.
    return perform(url, &body, contentType);
}

HttpFetch::Result HttpFetch::perform(const QString& url, const QByteArray* body, const QByteArray& contentType) const
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Result r;
    const QByteArray address = url.toUtf8();
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        r.error = QStringLiteral("Geçersiz adres: %1").arg(url);
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("HTTP istemcisi başlatılamadı");
        return r;
    }
    Sink sink{&r.body, maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    // Keeps libcurl's timeouts from using signals, which are unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_slist* headers = nullptr;
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the body must live until the transfer
        // returns. The explicit size lets it hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        const QByteArray type = "Content-Type: " + contentType;
        headers = curl_slist_append(headers, type.constData());
        // No "100-continue" round trip: small request bodies go at once.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    }
    // Only web protocols, also after a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    // This limit spans the whole transfer, connecting included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Norelsa");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    // Tested before the code, because the stopped transfer also reports a write error, which would
    // hide the real reason.
    if (sink.tooLarge) {
        r.error = QStringLiteral("Sayfa çok büyük");
        r.body.clear();
        return r;
    }
    if (code != CURLE_OK) {
        r.error = reasonOf(code, url, timeoutSeconds);
        r.body.clear();
        return r;
    }
    // A redirected post ends here, for example as "HTTP 302", since only a GET follows redirects.
    if (r.status < 200 || r.status >= 300) {
        r.error = QStringLiteral("Sunucu yanıtı: HTTP %1").arg(r.status);
        r.body.clear();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace nor
