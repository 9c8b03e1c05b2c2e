/*
 * Hands files and web or mail addresses to the desktop's own handler after a check. Both open
 * functions run their matching check first and return false without calling the desktop when it
 * fails, so false means either a refusal or a handler that could not be started.
 */
#include "urlopener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace nor::shell {

bool isSafeWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // A mail address has no host, so the path, which holds the recipient, is what must be filled:
    // "mailto:" alone is refused.
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool isSafeDocument(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return false;
    if (info.isExecutable()) return false;
    static const QStringList programs = {
        QStringLiteral("exe"),     QStringLiteral("com"),  QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("sh"),      QStringLiteral("bash"), QStringLiteral("ps1"), QStringLiteral("vbs"),
        QStringLiteral("js"),      QStringLiteral("jar"),  QStringLiteral("msi"), QStringLiteral("scr"),
        QStringLiteral("desktop"), QStringLiteral("py"),   QStringLiteral("pl"),  QStringLiteral("appimage"),
        QStringLiteral("run"),     QStringLiteral("bin"),  QStringLiteral("lnk")};
    // The suffix is the text after the last dot, so "rapor.pdf.EXE" is compared as "exe" and
    // refused.
    return !programs.contains(info.suffix().toLower());
}

bool openDocument(const QString& path)
{
    if (!isSafeDocument(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openWebAddress(const QString& address)
{
    if (!isSafeWebAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(address.trimmed()));
}

}  // namespace nor::shell
