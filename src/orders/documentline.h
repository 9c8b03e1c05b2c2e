#pragma once

#include <QDateTime>
#include <QString>

/// @brief The lines of delivery notes and orders (`IRSALIYEHAREKETI`,
/// `SIPARISHAREKETI`) as their rules see them.
namespace nor::orders {

/// The characters both line tables keep in `OZELALAN`.
inline constexpr int kOzelAlanWidth = 10;

/// The columns both line tables share, named as the tables name them.
/// Amounts, rates and quantities are the doubles the tables store (an empty
/// column reads as 0); texts as stored; dates hold date and time.
struct DocumentLine {
    qint64 KAYITNO = 0;  ///< 0: not stored yet
    QString SIRKETKODU;
    QString CARIKOD;
    QString CARIUNVAN;

    QString STOKKODU;
    QString STOKADI;
    QString MARKA;
    QString BIRIM;
    QString IKINCIBIRIM;
    QString GRUPKODU;
    QString URETICI;
    QString BARKODKODU;
    QString RENK;
    QString MODEL;
    QString STOKTURU;
    QString OZELALAN;
    QString DEPOKODU;

    double MIKTAR = 0.0;
    double MIKTAR2 = 0.0;
    double BIRIMCARPANI = 0.0;
    double TUTAR = 0.0;  ///< unit price in the line's currency
    QString PARABIRIMI;
    double DOVIZKURU = 0.0;
    double BIRIMFIYATI = 0.0;  ///< unit price in TL
    double BURUTTUTAR = 0.0;
    double ISKONTOORANI = 0.0;
    double ISKONTOTUTARI = 0.0;
    double ISKONTOORANI2 = 0.0;  ///< second discount, on what the first leaves
    double ISKONTOTUTARI2 = 0.0;
    double NETTUTAR = 0.0;
    double KDVORANI = 0.0;
    double KDVTUTARI = 0.0;
    double TOPLAMTUTAR = 0.0;   ///< net plus VAT, TL
    double DOVIZLITUTAR = 0.0;  ///< `TOPLAMTUTAR` in the line's currency
    double OTV = 0.0;           ///< kept from the card; no part of the arithmetic
    double BIRIMAGIRLIK = 0.0;

    double OZELCARPAN1 = 0.0;
    double OZELCARPAN2 = 0.0;
    double OZELCARPAN3 = 0.0;

    double ALISBIRIMFIYATI = 0.0;
    double ALISDOVIZKURU = 0.0;
    double ALISISKONTOOARANI = 0.0;
    double ALISTOPLAMTUTARI = 0.0;
    double KARTUTARI = 0.0;
    double KARORANI = 0.0;

    double SATISVADEGUN = 0.0;
    double ALISVADEGUN = 0.0;
    double VADEGUNFARKI = 0.0;
    double GUNVADEORANI = 0.0;  ///< monthly term-difference rate, %
    double VADELITUTAR = 0.0;
    QDateTime VADETARIHI;
    QDateTime ALIMVADETARIHI;

    QString MUHASEBEKODU;
    QString MUHASEBEKODUKDV;
    QString MUHASEBEKODUSTOK;
    QString ILI;
    QString ILCE;
    QString SATISTEMSILCISI;
    QString KULLANICI;
    QDateTime DEGISTIRMETARIHI;
};

/// A delivery-note line (`IRSALIYEHAREKETI`).
struct DeliveryNoteLine : DocumentLine {
    double IRSALIYEKAYITNO = 0.0;  ///< the header's `KAYITNO`
    QString IRSALIYENO;
    QDateTime IRSALIYETARIHI;
    QString IRSALIYETURU;
    double OZELTOPLAM = 0.0;  ///< the special total of the multiplier chain
    QString SIPARISNO;        ///< the order the line came from
    /// Not a column: the order line (`SIPARISHAREKETI.KAYITNO`) a transfer
    /// took this line from, 0 when none; the note's save delivers it.
    qint64 orderLineKey = 0;
};

}  // namespace nor::orders
