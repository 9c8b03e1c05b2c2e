/*
 * Fetches one web page at a time and shows it as text with links. The button, the address line,
 * clicked links, the menu's preset and the first show go through navigate(), which checks the
 * address and sends the request. The answer comes later in finished(), which checks it and hands a
 * good page to showDocument(). m_pending marks the one reply still wanted, so a newer request
 * drops an older one. The HTML is kept for saving, its address for resolving links.
 */
#include "tfrm_webislemleri.h"

#include "messages.h"
#include "webpage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace nor::shell {
namespace {

// A page is shown as its text and links; it fetches nothing by itself (no
// local files, no pictures from elsewhere).
class PageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace

Tfrm_webislemleri::Tfrm_webislemleri(Messages& messages, QWidget* parent)
    : QDialog(parent),
      saveFile(WebPage::defaultSaveFile()),
      m_messages(messages),
      m_network(new QNetworkAccessManager(this))
{
    setWindowTitle(QStringLiteral("NORELSA  WEB İŞLEM MODÜLÜ"));
    menuBar = new QMenuBar(this);
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    HtmlFormatindaKaydet1 = islemler->addAction(QStringLiteral("Html Formatında  Kaydet"));
    IgdasOnline1 = menuBar->addAction(QStringLiteral("İgdaş Online "));
    Kapat1 = menuBar->addAction(QStringLiteral("Kapat"));
    connect(HtmlFormatindaKaydet1, &QAction::triggered, this, &Tfrm_webislemleri::HtmlFormatindaKaydet1Click);
    connect(IgdasOnline1, &QAction::triggered, this, &Tfrm_webislemleri::IgdasOnline1Click);
    connect(Kapat1, &QAction::triggered, this, &QDialog::close);

    auto* lbl_adres = new QLabel(QStringLiteral("Adres"), this);
    btn_git = new QPushButton(QStringLiteral("Git"), this);
    // An auto-default button in a dialog is clicked by Enter too; Enter in the address line
    // already fires editingFinished, so the page would be requested twice.
    btn_git->setAutoDefault(false);
    edt_url = new QLineEdit(WebPage::kPresetAddress, this);
    edt_url->setObjectName(QStringLiteral("edt_url"));
    auto* top = new QHBoxLayout;
    top->addWidget(lbl_adres);
    top->addWidget(btn_git);
    top->addWidget(edt_url, 1);

    browser = new PageView(this);
    // A click now only emits anchorClicked, so links pass the same address check in navigate() as
    // typed text.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(browser, 1);
    resize(900, 650);

    connect(btn_git, &QPushButton::clicked, this, [this] { navigate(edt_url->text()); });
    connect(edt_url, &QLineEdit::editingFinished, this, [this] { navigate(edt_url->text()); });
    // A relative link needs the page's own address: on a page at /a/b.html the link c.html becomes
    // /a/c.html.
    connect(browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { navigate(m_url.resolved(link).toString()); });
    connect(m_network, &QNetworkAccessManager::finished, this, &Tfrm_webislemleri::finished);
}

Tfrm_webislemleri::~Tfrm_webislemleri()
{
    if (m_pending) m_pending->abort();
}

// True means only that a request went out; the page or its failure arrives later in finished(). A
// refused address leaves a running request alone.
bool Tfrm_webislemleri::navigate(const QString& address)
{
    const std::optional<QUrl> url = WebPage::addressFor(address);
    if (!url) {
        m_messages.warning(WebPage::kRefused);
        return false;
    }
    // Aborting makes the old reply finish as cancelled, which finished() drops without touching
    // the view.
    if (m_pending) m_pending->abort();
    QNetworkRequest request(*url);
    // Always the page as it is now: neither read from nor written to the cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    ++m_requests;
    m_pending = m_network->get(request);
    return true;
}

void Tfrm_webislemleri::finished(QNetworkReply* reply)
{
    // The manager leaves deleting replies to the receiver; it is deferred because this reply is
    // still being signalled.
    reply->deleteLater();
    if (reply != m_pending) return;
    m_pending = nullptr;
    if (reply->error() == QNetworkReply::OperationCanceledError) return;
    // After redirects this is the final address, not the one asked for, so it is checked again
    // before its content is shown.
    const QUrl url = reply->url();
    if (!WebPage::addressFor(url.toString())) {
        browser->setPlainText(WebPage::kRefused);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // As a browser would: the failure in place of the page.
        browser->setPlainText(WebPage::loadFailed(reply->error(), url));
        return;
    }
    const QByteArray body = reply->readAll();
    // The encoding comes from a byte order mark or the page's charset declaration; one Qt cannot
    // decode gives an invalid decoder, and the bytes are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    showDocument(url, decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body));
}

void Tfrm_webislemleri::showDocument(const QUrl& url, const QString& html)
{
    m_document = html;
    // Links of the page resolve against where it came from.
    m_url = url;
    browser->setHtml(html);
    edt_url->setText(url.toString());
    edt_url->setModified(false);
}

void Tfrm_webislemleri::IgdasOnline1Click()
{
    edt_url->setText(WebPage::kPresetAddress);
    navigate(WebPage::kPresetAddress);
}

bool Tfrm_webislemleri::HtmlFormatindaKaydet1Click()
{
    switch (WebPage::save(m_document, saveFile)) {
        case WebPage::SaveResult::Saved:
            return true;
        case WebPage::SaveResult::NotLoaded:
            m_messages.warning(WebPage::kNotLoaded);
            return false;
        case WebPage::SaveResult::Failed:
            m_messages.warning(WebPage::kSaveFailed);
            return false;
    }
    return false;
}

void Tfrm_webislemleri::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show loads; showing the window again keeps the page it has.
    if (m_shown) return;
    m_shown = true;
    navigate(edt_url->text());
}

}  // namespace nor::shell
