#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor::cashbank {

/// @brief One row of the cash book (`KASA`) as a writer states it. The cash
/// book writer adds the key, the company and the document link. Texts are
/// stored as every writer stores them and descriptive texts are cut to their
/// columns; an empty text, an invalid date or an absent amount is NULL.
struct CashBookRow {
    QString kasaadi;                    ///< `KASAADI`, the cash box
    QString kasakodu;                   ///< `KASAKODU`
    QString evrakno;                    ///< `EVRAKNO`
    QString carikod;                    ///< `CARIKOD`; a bank code when the means is "Banka"
    QString cariunvan;                  ///< `CARIUNVAN`
    QString islemcinsi;                 ///< `ISLEMCINSI`, the means ("Nakit", "Banka", "DEVİR", …)
    QDateTime islemtarihi;              ///< `ISLEMTARIHI`
    QString muhasebekodu;               ///< `MUHASEBEKODU`
    double tutar = 0.0;                 ///< `TUTAR`, never negative: the kind gives the direction
    QString parabirimi;                 ///< `PARABIRIMI`
    QString islemturu;                  ///< `ISLEMTURU`, "Gelir" or "Gider"
    std::optional<double> gelir;        ///< `GELIR`, the income side of `TUTAR`
    std::optional<double> gider;        ///< `GIDER`, the expense side
    QString aciklama;                   ///< `ACIKLAMA`
    QString ozelkod1;                   ///< `OZELKOD1`
    QString kilit;                      ///< `KILIT`
    QString kullanici;                  ///< `KULLANICI`, who wrote the row
    QString satistemsilcisi;            ///< `SATISTEMSILCISI`
    QDateTime degistirmetarihi;         ///< `DEGISTIRMETARIHI`
    QString tahsilatiyapan;             ///< `TAHSILATIYAPAN`, who collected the cash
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
