#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

/// @brief One invoice line (`FATURAHAREKETI`) as the invoice's rules see it.
namespace nor::invoicing {

/// The characters `FATURAHAREKETI.OZELALAN` keeps.
inline constexpr int kOzelAlanWidth = 10;

/// The members carry the column names. Amounts, rates and quantities are
/// the doubles the table stores; an empty column reads as 0, as the
/// arithmetic counts it. Texts are as stored, dates hold date and time.
struct InvoiceLine {
    qint64 KAYITNO = 0;
    QString SIRKETKODU;
    double FATURAKAYITNO = 0.0;  ///< the header's `KAYITNO`
    QString FATURANO;
    QDateTime FATURATARIHI;
    QString FATURATURU;
    QString CARIKOD;
    QString CARIUNVAN;

    QString STOKKODU;
    QString STOKADI;
    QString STOKTURU;
    QString BARKODKODU;
    QString MARKA;
    QString MODEL;
    QString RENK;
    QString URETICI;  ///< on paper lines: the price per unit of `OZELTOPLAM`, as text
    QString GRUPKODU;
    QString BIRIM;
    QString IKINCIBIRIM;

    double MIKTAR = 0.0;
    double MIKTAR2 = 0.0;
    double BIRIMCARPANI = 0.0;
    double TUTAR = 0.0;  ///< unit price in the line's currency
    QString PARABIRIMI;
    double DOVIZKURU = 0.0;
    double BIRIMFIYATI = 0.0;  ///< unit price converted with the line rate
    double BURUTTUTAR = 0.0;
    double ISKONTOORANI = 0.0;
    double ISKONTOTUTARI = 0.0;
    double ISKONTOORANI2 = 0.0;  ///< second discount, on what the first leaves
    double ISKONTOTUTARI2 = 0.0;
    double NETTUTAR = 0.0;
    double OTV = 0.0;        ///< special consumption tax rate, %
    double OTVTUTARI = 0.0;  ///< the special tax together with the VAT on it
    double KDVORANI = 0.0;
    double KDVTUTARI = 0.0;  ///< VAT on the net amount and the special tax
    double TOPLAMTUTAR = 0.0;
    double DOVIZLITUTAR = 0.0;  ///< `TOPLAMTUTAR` in the line's currency

    double OZELCARPAN1 = 0.0;
    double OZELCARPAN2 = 0.0;
    double OZELCARPAN3 = 0.0;
    double OZELTOPLAM = 0.0;
    QString OZELALAN;  ///< "E" or "e" marks a paper line
    double BIRIMAGIRLIK = 0.0;

    double ALISBIRIMFIYATI = 0.0;
    double ALISDOVIZKURU = 0.0;
    double ALISISKONTOOARANI = 0.0;
    double ALISTOPLAMTUTARI = 0.0;
    double KARTUTARI = 0.0;
    double KARORANI = 0.0;

    double SATISVADEGUN = 0.0;
    double ALISVADEGUN = 0.0;
    double VADEGUNFARKI = 0.0;
    QDateTime VADETARIHI;
    QDateTime ALIMVADETARIHI;
    double GUNVADEORANI = 0.0;  ///< monthly term-charge rate, %
    double VADELITUTAR = 0.0;

    QString DEPOKODU;
    QString SIPARISNO;
    QString SATISTEMSILCISI;
    QString ILI;
    QString ILCE;
    QString MUHASEBEKODU;
    QString MUHASEBEKODUKDV;
    QString MUHASEBEKODUSTOK;
    QString KULLANICI;
    QDateTime DEGISTIRMETARIHI;

    /// Not a column: the order line (`SIPARISHAREKETI.KAYITNO`) a transfer
    /// took this line from, 0 when none; the save delivers it.
    qint64 orderLineKey = 0;
    /// Not a column: the delivery notes a transfer took this line from; the
    /// save marks them invoiced by this invoice.
    QList<qint64> deliveryNoteKeys;
    /// Not a column: the transport jobs (`NAKLIYE.KAYITNO`) a transfer made
    /// this line of (several for a line that sums a group of jobs); the save
    /// marks them invoiced by this invoice.
    QList<qint64> transportJobKeys;
};

}  // namespace nor::invoicing
