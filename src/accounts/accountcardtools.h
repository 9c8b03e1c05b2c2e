#pragma once

#include <QDate>
#include <QList>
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

/// A box of the card whose double click offers the values other cards use.
struct PickListField {
    const char* column;    ///< the `FIRMALAR` column listed, as the picker is given it (its box: "edt_" + lower case)
    bool searchOwnText;    ///< the picker's search starts with the box's text
    bool sameProvince;     ///< only values of cards in the card's province (`IL`)
    bool containsOwnText;  ///< only values containing the box's text
};

/// A pick-list file the card's boxes read, under "Çoktan Secmelileri Düzenle".
struct ItemListFile {
    const char* caption;  ///< UTF-8
    const char* column;   ///< the box's column (its file: firmagirisilists::fileFor)
};

class AccountCardTools {
public:
    /// The boxes with a value picker, and how each starts it.
    [[nodiscard]] static const QList<PickListField>& pickListFields();
    /// The editable pick lists, in menu order.
    [[nodiscard]] static const QList<ItemListFile>& itemListFiles();
    /// The greatest code of the company's cards that contains `typed`
    /// (empty when none does): the hint beside the code of a new card.
    [[nodiscard]] static QString codeHint(Database& db, Transaction& tr, const QString& company, const QString& typed);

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
