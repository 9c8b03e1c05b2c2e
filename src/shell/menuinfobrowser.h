#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace nor::shell {

/// @brief The main menu's information browser: the information page of the
/// program's settings ("Genel/BilgilendirmeSayfasi" in "norelsa.ini"),
/// shown on the desktop for a while after the menu opens. Its timer closes
/// it 90 seconds after it was made; "NORELSA Bilgilendirme Kapat" and the
/// menu's parameter 15 ("H") close it at once. Closing stops the loading and
/// frees the browser; every step of it ignores its errors.
class MenuInfoBrowser : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 90000;
    static const QString kSettingsKey;  ///< "Genel/BilgilendirmeSayfasi"

    explicit MenuInfoBrowser(QWidget* parent = nullptr);
    ~MenuInfoBrowser() override;

    /// The information page of the program folder's settings; empty when none
    /// is set or it is not an http(s) address.
    [[nodiscard]] static QString configuredAddress(const QString& programFolder);

    /// Loads a page; a page that does not load leaves the browser empty.
    void load(const QUrl& address);
    /// Stops the loading, hides the browser and frees it.
    void closeBrowser();

    /// `Timer2`: closes the browser once it runs out.
    QTimer* Timer2;

private:
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
};

}  // namespace nor::shell
