#pragma once

#include <QString>

#include <cmath>

/// @brief What the stock windows are opened with by other windows.
namespace nor::stock {

class DetailedSearchLine;

/// The document line whose serial numbers the serial-number window keeps.
/// All texts except the quantity.
struct SerialInputs {
    QString serino_islemturu;  ///< "GİRİŞ" or "ÇIKIŞ"
    QString serino_tarih;      ///< document date, "dd.MM.yyyy"
    QString serino_carikod;
    QString serino_cariunvan;
    QString serino_evrakno;
    QString serino_evrakturu;  ///< "FATURA", "İRSALİYE", "DEVİR"
    QString serino_aciklama;   ///< the document's type text
    QString serino_sirketkodu;
    QString serino_stokno;
    QString serino_malzemeadi;
    QString serino_marka;
    QString serino_evrakkayitno;  ///< the document's record number ("999999" for openings)
    int serino_miktar = 0;        ///< the most serials the line may take

    /// What the window clears when it closes: the texts up to the brand and
    /// the quantity; the document's record number stays.
    void clearOnClose()
    {
        const QString kept = serino_evrakkayitno;
        *this = SerialInputs{};
        serino_evrakkayitno = kept;
    }
    /// A document line's quantity as the line's limit: to the nearest whole
    /// number, a half to the even one (2.6 → 3, 2.5 → 2, 3.5 → 4).
    [[nodiscard]] static int lineLimit(double miktar)
    {
        const double down = std::floor(miktar);
        const double rest = miktar - down;
        const int d = static_cast<int>(down);
        if (rest > 0.5) return d + 1;
        if (rest < 0.5) return d;
        return d % 2 == 0 ? d : d + 1;
    }
};

/// "Stok Kartları", the stock cards window, opened on its first card.
struct StockCardsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_stok_girisi");
};

/// The account-based price list ("Fiyat Listesi Gir"), on one account's
/// conditions; empty: opened without an account.
struct AccountPriceListRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_caribazlisartlar");
    QString carikod;
    QString cariunvan;
};

/// "Seri No" on one document line.
struct SerialWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_serino");
    SerialInputs line;
    /// The invoice lists the line's serials newest first; the delivery note
    /// and the card oldest first.
    bool newestFirst = true;
    /// Every serial number of this account instead of a line's (the account
    /// card's "SeriNo Takibi"); empty: the line's.
    QString accountCode;
    /// Every serial number of this stock in the current company, newest
    /// first, instead of a line's; empty: the line's.
    QString stockCode;
    /// A list to look at: no entry, change or deletion.
    bool readOnly = false;
};

/// The stock movements of a stock, of an account or of both, from which
/// chosen lines go into the document window named by `aktarimhedefi`.
struct StockMovementsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_stokdetayi");
    QString sirketkodu;
    QString stokno;             ///< empty: every stock
    QString carikodu;           ///< empty: every account
    QString aktarimhedefi;      ///< "fatura", "irsaliye", "siparis"; empty: transfers nowhere
    bool hedefKilitli = false;  ///< the target document is locked
};

/// The sales terms, filtered by a product group.
struct SalesTermsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_satissartlari");
    QString urungrubu;
};

/// The detailed material search, writing the chosen material into the
/// current line of the document window that opened it.
struct DetailedSearchRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_like_arama");
    DetailedSearchLine* line = nullptr;
};

/// The stock reports ("Stok Raporları"), opened as they are.
struct StockReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_stokrapor");
};

}  // namespace nor::stock
