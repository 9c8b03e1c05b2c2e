#pragma once

#include <QByteArray>
#include <QString>

namespace nor {

/// @brief One HTTP(S) GET of a page, or one POST of a request, into memory,
/// through libcurl.
///
/// Redirects are followed to a few hops, HTTPS certificates are checked,
/// and the answer is limited in size and time. A reply other than 2xx, a
/// network failure or a body over the limit is a failure with its reason;
/// nothing received is ever run.
struct HttpFetch {
    struct Result {
        bool ok = false;
        long status = 0;  ///< the HTTP status of the last reply, 0 without one
        QByteArray body;  ///< the page on success
        QString error;    ///< why it failed, in Turkish
    };

    int timeoutSeconds = 20;
    qint64 maxBytes = 4 * 1024 * 1024;

    [[nodiscard]] Result get(const QString& url) const;
    /// Posts `body` with the given content type; redirects are not followed
    /// (a redirected post would become a GET). Same result rules as get().
    [[nodiscard]] Result post(const QString& url, const QByteArray& body, const QByteArray& contentType) const;

private:
    [[nodiscard]] Result perform(const QString& url, const QByteArray* body, const QByteArray& contentType) const;
};

}  // namespace nor
