#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor::cashbank {

/// @brief One row of the bank book (`BANKA`) as a writer states it. The bank
/// book writer adds the key, the company and the document link. Texts are
/// stored as every writer stores them and descriptive texts are cut to their
/// columns; an empty text, an invalid date or an absent amount is NULL.
struct BankBookRow {
    QString bankakodu;                  ///< `BANKAKODU`, the bank account
    QString bankaadi;                   ///< `BANKAADI`
    QString evrakno;                    ///< `EVRAKNO`
    QString evrakturu;                  ///< `EVRAKTURU`
    QString carikod;                    ///< `CARIKOD`; the other bank's code on a transfer
    QString cariunvan;                  ///< `CARIUNVAN`
    QString islemturu;                  ///< `ISLEMTURU`, "Giriş" or "Çıkış"
    QString islemcinsi;                 ///< `ISLEMCINSI`, the means ("Nakit", "Kasaya", "Banka", "DEVİR")
    QDateTime islemtarihi;              ///< `ISLEMTARIHI`
    QDateTime vadetarihi;               ///< `VADETARIHI`
    double tutar = 0.0;                 ///< `TUTAR`, never negative: the kind gives the direction
    double giris = 0.0;                 ///< `GIRIS`, the inflow side of `TUTAR`
    double cikis = 0.0;                 ///< `CIKIS`, the outflow side
    QString parabirimi;                 ///< `PARABIRIMI`
    QString aciklama;                   ///< `ACIKLAMA`
    QString ozelkod1;                   ///< `OZELKOD1`
    QString muhasebekodu;               ///< `MUHASEBEKODU`
    QString kilit;                      ///< `KILIT`
    QString kullanici;                  ///< `KULLANICI`, who wrote the row
    QString satistemsilcisi;            ///< `SATISTEMSILCISI`
    QDateTime degistirmetarihi;         ///< `DEGISTIRMETARIHI`
    QString karsihesap;                 ///< `KARSIHESAP`, "E": an opposite account row is posted
    std::optional<double> doviztutari;  ///< `DOVIZTUTARI`, the amount in the second currency
    QString parabirimi2;                ///< `PARABIRIMI2`, the second currency
    std::optional<double> dovizkuru;    ///< `DOVIZKURU`
    std::optional<double> usdkuru;      ///< `USDKURU`
    std::optional<double> eurokuru;     ///< `EUROKURU`
    std::optional<double> tltutari;     ///< `TLTUTARI`, the TL equivalent
    std::optional<double> dolartutari;  ///< `DOLARTUTARI`, the USD equivalent
    std::optional<double> eurotutari;   ///< `EUROTUTARI`, the EURO equivalent
};

}  // namespace nor::cashbank
