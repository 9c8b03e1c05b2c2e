#pragma once

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <optional>

class QAction;
class QLineEdit;
class QMenuBar;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTextBrowser;

namespace nor {
class Messages;
}

namespace nor::shell {

/// "NORELSA  WEB İŞLEM MODÜLÜ": shows a web page (http and https only, never
/// from the cache) as text with its links, and saves it as HTML. The page
/// loads no pictures or other files of its own.
class Tfrm_webislemleri : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_webislemleri(Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_webislemleri() override;

    /// Where "Html Formatında  Kaydet" writes.
    QString saveFile;

    /// Loads the address; refuses (with a message) anything but http(s).
    bool navigate(const QString& address);
    /// "İgdaş Online ": the preset address.
    void IgdasOnline1Click();
    /// "Html Formatında  Kaydet".
    bool HtmlFormatindaKaydet1Click();

    /// Shows a page as if it had been loaded from `url` (the network's answer).
    void showDocument(const QUrl& url, const QString& html);
    /// The page shown, as it came; nothing before a page has loaded.
    [[nodiscard]] const std::optional<QString>& document() const { return m_document; }
    /// Requests sent so far.
    [[nodiscard]] int requestCount() const { return m_requests; }

    QLineEdit* edt_url;
    QPushButton* btn_git;
    QTextBrowser* browser;
    QMenuBar* menuBar;
    QAction *IgdasOnline1, *HtmlFormatindaKaydet1, *Kapat1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finished(QNetworkReply* reply);

    Messages& m_messages;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_pending;
    std::optional<QString> m_document;
    QUrl m_url;
    int m_requests = 0;
    bool m_shown = false;
};

}  // namespace nor::shell
