#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What a phone number tells of the card's province.
struct PhoneProvince {
    QString il;                       ///< the province of the area code, or the card's default province
    std::optional<QString> areaCode;  ///< the three digits when they are a province's area code
};

/// @brief The account card's field tools that need no window: the phone
/// number's province, the title in capitals, the contact texts copied to
/// the clipboard and the address on the map.
/// The panel "Call (Arama) Listesine Aktarma" of the account reports window.
struct CallListPanel {
    QString listeTuru = QStringLiteral("1.LİSTE");
    QString aramaNedeni;
    QString arayanAdi;
    QString musteriTipi;
    QString aramaGrubu;
    QString aciklama;
};

class AccountCardTools {
public:
    /// A number longer than ten characters whose second to fourth characters
    /// are an area code gives that province and code; any other three digits
    /// (a mobile number) the default province and no code. Shorter texts and
    /// non-digits give nothing.
    [[nodiscard]] static std::optional<PhoneProvince> provinceOfPhone(const QString& phone,
                                                                      const QString& defaultProvince);
    /// Capitals by Turkish rules: i → İ, ı → I.
    [[nodiscard]] static QString upperTurkish(const QString& text);
    /// " İletişim Bilgilerini Hepsini Kopyala" (`longForm`) or "İletişim Bilgisini Kısa Olarak Kopyala",
    /// from the card's column texts.
    [[nodiscard]] static QString contactText(const std::function<QString(const QString& column)>& field, bool longForm);
    /// The public map's search for province, district and address (the text encoded).
    [[nodiscard]] static QUrl mapAddress(const QString& il, const QString& ilce, const QString& adres);
    /// "Arama Listesine Ekle": a call-list row of the card ("GÖRÜŞÜLMEDİ", "1.LİSTE", "CARIDEN"), each text cut
    /// to its column; one unit of work. Returns the row's key. With `panel`
    /// (the account reports window's transfer) its six values take the list
    /// type, reason, caller, customer type, group and text instead.
    static qint64 addToCallList(Database& db, Transaction& tr, const QString& company, const QDate& today,
                                const std::function<QString(const QString& column)>& field,
                                const std::optional<CallListPanel>& panel = std::nullopt);
};

}  // namespace nor::accounts
