/*
 * Turns a typed text into an address to load, picks the file a page is saved to, writes that file
 * and words the load errors. The functions share no changing state: the caller passes in the text,
 * HTML or error code and shows the message that fits the result.
 */
#include "webpage.h"

#include <QNetworkReply>

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace nor::shell {

const QString WebPage::kPresetAddress = QStringLiteral("https://www.igdas.istanbul/");
const QString WebPage::kRefused = QStringLiteral("Yalnızca http ve https adresleri açılabilir.");
const QString WebPage::kNotLoaded = QStringLiteral("Document not loaded!");
const QString WebPage::kSaveFailed = QStringLiteral("SaveAs HTML fail!");

std::optional<QUrl> WebPage::addressFor(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // "www.ornek.com.tr/yol" (or with a port) means http; anything with its
    // own scheme (file:, javascript:, a drive letter) is judged by it.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (!text.contains(QLatin1String("://")) && (colon < 0 || text.left(colon).contains(QLatin1Char('.'))))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString WebPage::defaultSaveFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Documents and Settings\\Administrator\\Desktop\\WebBrowser1.html");
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
        .filePath(QStringLiteral("WebBrowser1.html"));
#endif
}

WebPage::SaveResult WebPage::save(const std::optional<QString>& html, const QString& path)
{
    // No HTML means that no page was loaded; an empty string is still a page and is written as an
    // empty file.
    if (!html) return SaveResult::NotLoaded;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return SaveResult::Failed;
    file.write(html->toUtf8());
    // QSaveFile remembers a failed write and commit() then returns false, so write() needs no
    // check of its own. The target is replaced at commit, which leaves the earlier file in place
    // after a failure.
    return file.commit() ? SaveResult::Saved : SaveResult::Failed;
}

QString WebPage::loadFailed(int error, const QUrl& url)
{
    const QString host = url.host();
    // Connection errors name the host alone, while errors about one page show its whole address. A
    // code without its own case falls through to the last text, which carries the number.
    switch (static_cast<QNetworkReply::NetworkError>(error)) {
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("Sunucu bulunamadı: %1 (ağ bağlantısını denetleyin)").arg(host);
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("Sunucu bağlantıyı kabul etmedi: %1").arg(host);
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("Sunucu bağlantıyı kapattı: %1").arg(host);
        case QNetworkReply::TimeoutError:
            return QStringLiteral("Sunucu yanıt vermedi: %1").arg(host);
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("Sunucuyla güvenli bağlantı kurulamadı: %1").arg(host);
        case QNetworkReply::ContentNotFoundError:
            return QStringLiteral("Sayfa bulunamadı: %1").arg(url.toDisplayString());
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::AuthenticationRequiredError:
            return QStringLiteral("Sayfaya erişim izni yok: %1").arg(url.toDisplayString());
        default:
            break;
    }
    return QStringLiteral("Sayfa açılamadı: %1 (hata %2)").arg(url.toDisplayString()).arg(error);
}

}  // namespace nor::shell
