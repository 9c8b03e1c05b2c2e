#pragma once

#include "logincontext.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// What a site's rows add up to in the card's currency, as stored on the card.
struct SiteFigureValues {
    double faturalarToplamTutari = 0.0;  ///< purchase invoices ("ALIM FATURASI"), debit
    double alacakTutari = 0.0;           ///< sales invoices ("SATIŞ FATURASI"), credit; also the earned `HAKEDIS`
    double borcTutari = 0.0;             ///< expense invoices ("GİDER FATURASI"), debit
    double iscilikTutari = 0.0;          ///< labour ("İŞÇİLİK"), debit
    double nakliyeTutari = 0.0;          ///< transport ("NAKLİYE"), debit
    double tahsilatTutari = 0.0;         ///< every credit that is not an invoice: collected
    double muhtelifGiderler = 0.0;       ///< sundries ("MUHTELİF"), debit
    double otherSpent = 0.0;             ///< porterage and commission ("HAMALİYE", "KOMİSYON"), debit
    double harcananTutar = 0.0;          ///< everything spent
    double kalanTutar = 0.0;             ///< earned less collected
    double farkTutari = 0.0;             ///< the card's price less what was spent
    bool manyCurrencies = false;         ///< the site's rows are in more than one currency
};

/// @brief The "Durum" figures of a site card, summed from its rows in
/// `SANTIYEHAREKET` (the card's currency only, "TL" when it has none) in one
/// statement and stored on the card in one unit of work.
class SiteFigures {
public:
    /// "U Y A R I !  Bu Proje Hareketlerinde Birden Fazla Para Birimi İşlemi Görünmekte. …"
    static const QString kManyCurrencies;

    SiteFigures(Database& db, shell::LoginContext ctx);

    /// Sums the rows of the company's card of the key and stores the figures;
    /// none for a card that is gone or has no number.
    std::optional<SiteFigureValues> refresh(qint64 siteKey);
    /// True when the company's rows of the site are in more than one currency.
    [[nodiscard]] bool manyCurrencies(const QString& projectNumber) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
