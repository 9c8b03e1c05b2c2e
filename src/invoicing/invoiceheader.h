#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// @brief The invoice header (`FATURA`), every column the invoice's rules
/// read or write.
namespace nor::invoicing {

/// The members carry the column names; amounts are the doubles the table
/// stores, an empty column reading as 0.
struct InvoiceHeader {
    qint64 KAYITNO = 0;
    QString SIRKETKODU;
    QString FATURANO;
    QString FATURANOSERISI;
    QDateTime FATURATARIHI;
    QString FATURATURU;
    QString FATURADURUMU;
    QString ACIKKAPALI;  ///< payment type: "Kapalı", "Acık", "K.Kartı", "Taksit", "Banka"
    QString ODEMESEKLI;  ///< payment form, free text

    QString CARIKOD;
    QString CARIUNVAN;
    QString CARIADRES;
    QString VDAIRESI;
    QString VNO;
    QString ILI;
    QString ILCE;
    QString SEVKADRESI;
    QString SEVKTURU;
    QString IRSALIYEO;  ///< delivery-note number
    QDateTime IRSALIYETARIHI;
    QString IRSALIYEOLUSTUR;  ///< "E": a delivery note is made from the invoice when it is saved
    QString SIPARISNO;
    QString DEPOKODU;
    QString SATISTEMSILCISI;
    QString OZELKOD;
    QString FOZELGRUBU;
    QString ACIKLAMA;  ///< "TOPLU İRSALİYE" marks an invoice made from delivery notes
    QString MUHASEBEKODU;
    QString MUHASEBEKODUISK;
    QString GMFISNO;
    QString GM;
    QString BANKAKODU;
    QString BANKAADI;
    QString KASAKODU;
    double BANKATUTARI = 0.0;
    double TOPLAMODEME = 0.0;
    QString ODEMELERIISLE;
    double KKKESINTISI = 0.0;
    double TAKSITADETI = 0.0;
    double DOVIZLITURAR = 0.0;
    double NAKITTUTAR = 0.0;
    double ISTENENKARORANI = 0.0;
    double ISTENENISKONTOORANI = 0.0;
    QString TUTARYAZISI;
    QString FYAZILDI;
    QString FATURABARKODU;
    QString FKAPANDIMI;
    QString EVRAKCINSI;  ///< "FTR" for invoices of this window; other windows' invoices carry their own
    double EVRAKKAYITNO = 0.0;
    QString KULLANICI;
    QDateTime DEGISTIRMETARIHI;
    QString KILIT;

    QString DOVIZPARABIRIMI;  ///< "TL", "USD" or "EURO"
    double USDKURU = 0.0;     ///< an empty stored rate reads as 1, as the posting stores it
    double EUROKURU = 0.0;

    double ISKONTOORANI = 0.0;   ///< general discount rate, the default of new lines
    double ISKONTO1 = 0.0;       ///< discount amount typed on the header
    double ISKONTOTUTARI = 0.0;  ///< both line discounts of every line
    double ISKONTO2 = 0.0;       ///< header discount + line discounts
    double NETTUTAR = 0.0;       ///< sum of the line gross amounts
    double MALZEMETUTARI = 0.0;  ///< goods after every discount
    /// The lines' one VAT rate; 0 when they carry several, empty when the
    /// invoice has no line.
    std::optional<double> KDVORANI;
    double KDVTUTARI = 0.0;
    double OTVTUTARI = 0.0;
    double TEVKIFATORANI = 0.0;
    double TEVKIFATTUTARI = 0.0;  ///< withholding, always off the grand total
    double STOPAJORANI = 0.0;
    double STOPAJTUTARI = 0.0;  ///< stoppage, off the grand total when the window says so
    double STOPAJBURUTU = 0.0;

    double GENELTOPLAM = 0.0;  ///< in the invoice currency
    double TLTUTARI = 0.0;
    double DOLARTUTARI = 0.0;
    double EUROTUTARI = 0.0;

    double ALISTOPLAMTUTARI = 0.0;
    double KARTUTARI = 0.0;
    double KARORANI = 0.0;
    double VADELITUTAR = 0.0;
    double VADEGUNFARKI = 0.0;
    double VADETUTARFARKI = 0.0;
    double FATURAAGIRLIGI = 0.0;
    QDateTime VADETARIHI;
    QDateTime ALIMVADETARIHI;
};

}  // namespace nor::invoicing
