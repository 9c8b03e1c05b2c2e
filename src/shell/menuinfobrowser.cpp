/*
 * Shows one web page in a text browser for a limited time. configuredAddress picks the address
 * from the settings file, load fetches it and hands the body over as HTML, and a one-shot timer
 * ends in closeBrowser. The timer starts with the object and not with load, so waiting for the
 * page counts against the same 90 seconds.
 */
#include "menuinfobrowser.h"

#include "connectionsettings.h"
#include "urlopener.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

namespace nor::shell {

const QString MenuInfoBrowser::kSettingsKey = QStringLiteral("Genel/BilgilendirmeSayfasi");

MenuInfoBrowser::MenuInfoBrowser(QWidget* parent)
    : QTextBrowser(parent), Timer2(new QTimer(this)), m_network(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // Its links open in the desktop's browser, never inside the menu.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& link) { openWebAddress(link.toString()); });
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(kCloseAfterMs);
    connect(Timer2, &QTimer::timeout, this, &MenuInfoBrowser::closeBrowser);
    Timer2->start();
}

MenuInfoBrowser::~MenuInfoBrowser() = default;

QString MenuInfoBrowser::configuredAddress(const QString& programFolder)
{
    const QSettings ini(ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    const QString address = ini.value(kSettingsKey).toString().trimmed();
    return isSafeWebAddress(address) ? address : QString();
}

void MenuInfoBrowser::load(const QUrl& address)
{
    // Aborting ends the earlier request with an error, so its own finished handler frees that
    // reply without touching the page.
    if (m_reply) m_reply->abort();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    // The handler keeps its own guarded pointer, because m_reply may already belong to a newer
    // request.
    connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply] {
        if (!reply) return;
        reply->deleteLater();
        // A page that did not come leaves the browser as it is.
        if (reply->error() == QNetworkReply::NoError) setHtml(QString::fromUtf8(reply->readAll()));
    });
}

void MenuInfoBrowser::closeBrowser()
{
    Timer2->stop();
    if (m_reply) m_reply->abort();
    hide();
    // Deletion is deferred since the call can come from the browser's own timer; the object must
    // have been made with new.
    deleteLater();
}

}  // namespace nor::shell
