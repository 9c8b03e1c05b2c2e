#pragma once

#include "stockvocabulary.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// @brief The plain values the stock ledger routines take and give back.
namespace nor::stock {

/// An amount, quantity or rate column: empty is NULL, as writers leave the
/// columns they do not set.
using Amount = std::optional<double>;

/// The link of a document's rows: `STOKHAREKETKODU` (the document's key as
/// text), `SIRKETKODU` and `ISLEMCINSI`. Two documents of different kinds
/// may share a key; only the three together find one document's rows.
struct StockDocumentLink {
    QString company;  ///< `SIRKETKODU`
    QString kind;     ///< `ISLEMCINSI`, one of sourceKindTexts()
    qint64 key = 0;   ///< the source document's `KAYITNO`

    /// `STOKHAREKETKODU`: the key's decimal digits, no leading zeros or blanks.
    [[nodiscard]] QString stokhareketkodu() const { return QString::number(key); }
};

/// What a writer states for one ledger row. The ledger adds the key, the
/// company and the link. Members carry the column names; `BAKIYE` is left
/// out, the stock card's running-balance command alone writes it.
struct StockMovement {
    QString EVRAKNO;    ///< the document number as the user sees it (kept to 10 characters)
    QString ISLEMTURU;  ///< "GİRİŞ" or "ÇIKIŞ", see setMovement()
    QDateTime ISLEMTARIHI;
    QString FIRMAADI;
    QString CARIKODU;
    QString STOKNO;
    QString MALZEMEADI;
    QString MARKA;
    Amount GIRISMIKTAR;
    Amount GIRISIBIRIMFIYAT;
    Amount GIRISTUTAR;
    Amount CIKISMIKTAR;
    Amount CIKISBIRIMFIYAT;
    Amount CIKISTUTAR;
    Amount ISKONTOORANI;
    Amount ISKONTOTUTARI;
    Amount KDVORANI;
    Amount KDVTUTARI;
    QString ACIKLAMA;
    Amount TUTAR;
    Amount DOVIZKURU;
    QString IKINCIBIRIM;
    Amount BIRIMCARPANI;
    Amount MIKTAR2;
    QString PARABIRIMI;
    QString GRUPKODU;
    QString URETICI;
    QString MUHASEBEKODU;
    QDateTime VADETARIHI;
    Amount ALISISKONTOOARANI;
    Amount ALISBIRIMFIYATI;
    Amount ALISDOVIZKURU;
    Amount ALISTOPLAMTUTARI;
    Amount KARTUTARI;
    Amount KARORANI;
    Amount ALISVADEGUN;
    Amount SATISVADEGUN;
    Amount VADEGUNFARKI;
    Amount GUNVADEORANI;
    QDateTime ALIMVADETARIHI;
    Amount VADELITUTAR;
    QString OZELALAN;
    QString DEPOKODU;
    Amount OZELCARPAN1;
    Amount OZELCARPAN2;
    Amount OZELCARPAN3;
    Amount OZELTOPLAM;
    QString BARKODKODU;
    QString RENK;
    QString MODEL;
    QString SIPARISNO;
    Amount OTV;
    QString ILI;
    QString ILCE;
    QString SATISTEMSILCISI;
    Amount BIRIMAGIRLIK;
    QString STOKTURU;
    Amount OTVTUTARI;
    /// The currency of the row's amounts (unit prices, amounts, VAT): its
    /// document's. Empty on a row of a TL document and on rows written before
    /// movements carried it, which count as TL.
    QString EVRAKPARABIRIMI;
    /// The TL rate of `EVRAKPARABIRIMI` on the document (1 for TL).
    Amount EVRAKKURU;

    /// The document's currency and its TL rate: a foreign document's rows are
    /// valued in TL at it; a TL document's rows carry "TL" at 1.
    void setDocumentCurrency(const QString& currency, std::optional<double> usdRate, std::optional<double> euroRate)
    {
        const QString c = currency.trimmed().isEmpty() || currency.trimmed() == QLatin1String("YTL")
                              ? QStringLiteral("TL")
                              : currency.trimmed();
        EVRAKPARABIRIMI = c;
        if (c == QLatin1String("USD"))
            EVRAKKURU = usdRate;
        else if (c == QLatin1String("EURO"))
            EVRAKKURU = euroRate;
        else
            EVRAKKURU = 1.0;
    }

    /// Sets `ISLEMTURU` and the quantity, unit price and amount of that
    /// direction; the three columns of the other direction become empty.
    void setMovement(Direction direction, double miktar, double birimFiyat, double tutar)
    {
        ISLEMTURU = directionText(direction);
        const bool in = direction == Direction::In;
        GIRISMIKTAR = in ? Amount(miktar) : std::nullopt;
        GIRISIBIRIMFIYAT = in ? Amount(birimFiyat) : std::nullopt;
        GIRISTUTAR = in ? Amount(tutar) : std::nullopt;
        CIKISMIKTAR = in ? std::nullopt : Amount(miktar);
        CIKISBIRIMFIYAT = in ? std::nullopt : Amount(birimFiyat);
        CIKISTUTAR = in ? std::nullopt : Amount(tutar);
    }
};

/// A row as the ledger holds it.
struct StockLedgerRow {
    qint64 KAYIT_NO = 0;
    QString SIRKETKODU;
    QString ISLEMCINSI;
    QString STOKHAREKETKODU;
    StockMovement movement;
    Amount BAKIYE;
};

}  // namespace nor::stock
