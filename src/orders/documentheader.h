#pragma once

#include "documentline.h"

#include <QDateTime>
#include <QList>
#include <QString>

/// @brief The headers of delivery notes and orders (`IRSALIYE`, `SIPARIS`).
namespace nor::orders {

/// The columns both header tables share, named as the tables name them.
struct DocumentHeader {
    qint64 KAYITNO = 0;  ///< 0: not stored yet
    QString SIRKETKODU;
    QString CARIKOD;
    QString CARIUNVAN;
    QString CARIADRES;
    QString VDAIRESI;
    QString VNO;
    QString ILI;
    QString ILCE;
    QString SEVKADRESI;
    QString ACIKLAMA;
    QString OZELKOD;
    QString FATURANO;
    QDateTime FATURATARIHI;
    QString DOVIZPARABIRIMI;  ///< "TL", "USD" or "EURO"
    QString SATISTEMSILCISI;
    QString ODEMESEKLI;
    QString DEPOKODU;
    QString KILIT;
    QString EVRAKCINSI;
    double EVRAKKAYITNO = 0.0;
    QString MUHASEBEKODUISK;
    QString GMFISNO;
    QString GM;
    QString KULLANICI;
    QDateTime DEGISTIRMETARIHI;
    double USDKURU = 0.0;
    double EUROKURU = 0.0;

    double ISKONTOORANI = 0.0;   ///< general discount rate, the default of new lines
    double ISKONTO1 = 0.0;       ///< discount amount typed on the header
    double ISKONTOTUTARI = 0.0;  ///< both discounts of every line
    double ISKONTO2 = 0.0;       ///< header discount + line discounts
    double MALZEMETUTARI = 0.0;  ///< goods after every discount, without VAT
    double KDVORANI = 0.0;       ///< the VAT rate new lines take
    double KDVTUTARI = 0.0;
    double GENELTOPLAM = 0.0;
    double ALISTOPLAMTUTARI = 0.0;
    double KARTUTARI = 0.0;
    double KARORANI = 0.0;
    double ISTENENKARORANI = 0.0;
    double ISTENENISKONTOORANI = 0.0;
    double DOVIZLITURAR = 0.0;
    double VADELITUTAR = 0.0;
    double VADEGUNFARKI = 0.0;
    double VADETUTARFARKI = 0.0;
    QDateTime VADETARIHI;
    QDateTime ALIMVADETARIHI;
};

/// A delivery-note header (`IRSALIYE`).
struct DeliveryNoteHeader : DocumentHeader {
    QString IRSALIYEO;
    QDateTime IRSALIYETARIHI;
    QString IRSALIYETURU;
    QString IRSALIYEDURUMU;
    QString ACIKKAPALI;     ///< "Acık" or "Kapalı"
    QString FATURAOLUSTUR;  ///< "E": the save makes the note's invoice
    QString MUHASEBEKODU;   ///< the account's ledger code
    QString IOZELGRUBU;
    QString SIPARISNO;
};

/// An order or quotation header (`SIPARIS`): the columns its save and
/// account row use.
struct OrderHeader : DocumentHeader {
    QString SIPARISNO;
    QDateTime SIPARISTARIHI;
    QString SIPARISTURU;
    QString SIPARISDURUMU;
    QString SONUC;  ///< "Beklemede", "Olumlu", "Olumsuz", "İptal"
    QString IRSALIYEO;
    QDateTime IRSALIYETARIHI;
    QString ACIKLAMA1;
    QString ACIKLAMA2;
    QString ACIKLAMA3;
    QString ACIKLAMA4;
    QString ACIKLAMA5;
    QString KONU;
    QString BASLIK;
    QString FIRMAYETKILISI;
    QString FIRMATEL;
    QString FIRMAFAX;
    QString FIRMEMAIL;
    QString SOZELGRUBU;
    QString ONAY;
    QString ONAYVEREN;
    QString EKACIKLAMA;
    QString SEVKSEKLI;
    QString OLMAMASEBEBI;
    QString UYARIVARMI;
    QDateTime TEMINTARIHI;
    QDateTime SEVKTARIHI;
    QDateTime ONAYTARIHI;
    QDateTime UYARITARIHI;
};

/// An order line (`SIPARISHAREKETI`). `KALANMIKTAR` is what remains to be
/// delivered and `TESLIMMIKTARI` what was delivered so far: the two always
/// add up to `MIKTAR`.
struct OrderLine : DocumentLine {
    double SIPARISKAYITNO = 0.0;  ///< the header's `KAYITNO`
    QString SIPARISNO;
    QDateTime SIPARISTARIHI;
    QString SIPARISTURU;
    double TESLIMMIKTARI = 0.0;
    double KALANMIKTAR = 0.0;
    QString SONUC;  ///< "Beklemede" while something remains, "Tamam" when nothing does
    QDateTime TESLIMTARIHI;
    QDateTime TEMINTARIHI;
};

/// One order as its window holds it: the header and its lines in line order.
struct Order {
    OrderHeader header;
    QList<OrderLine> lines;
};

/// @brief One delivery note as its window holds it: the header and its
/// lines in line order.
struct DeliveryNote {
    DeliveryNoteHeader header;
    QList<DeliveryNoteLine> lines;
};

/// Who works and on which day: the current company, the user's short name
/// (`KULLANICI`) and the date stored as `DEGISTIRMETARIHI`.
struct DocumentContext {
    QString sirketkodu;
    QString kullanici;
    QDate today = QDate::currentDate();
};

}  // namespace nor::orders
