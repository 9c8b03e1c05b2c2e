#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace nor::shell {

/// @brief The web page window's rules: which addresses it loads and where
/// "Html Formatında  Kaydet" writes the page.
///
/// Only http and https addresses are loaded; a file, a program or a script
/// address is refused. An address typed without a scheme is taken as http.
class WebPage {
public:
    static const QString kPresetAddress;  ///< the gas utility's online services
    static const QString kRefused;        ///< an address that is not http(s)
    static const QString kNotLoaded;      ///< "Document not loaded!"
    static const QString kSaveFailed;     ///< "SaveAs HTML fail!"

    /// The address to load for a typed text, or nothing when it is not an
    /// http(s) address with a host.
    [[nodiscard]] static std::optional<QUrl> addressFor(const QString& typed);

    /// Where the page is saved: "WebBrowser1.html" on the administrator's
    /// desktop under Windows, on the user's desktop elsewhere.
    [[nodiscard]] static QString defaultSaveFile();

    /// Why a page did not load, in place of the network library's English
    /// text: `error` is the reply's QNetworkReply::NetworkError.
    [[nodiscard]] static QString loadFailed(int error, const QUrl& url);

    enum class SaveResult { Saved, NotLoaded, Failed };
    /// Writes the page's HTML into `path`, replacing the file.
    [[nodiscard]] static SaveResult save(const std::optional<QString>& html, const QString& path);
};

}  // namespace nor::shell
