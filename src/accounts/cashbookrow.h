#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// One row of the cash book (`KASA`) as a posting writes it. Texts are stored
/// as every writer stores them and cut to their columns; an empty text, an
/// invalid date or an absent amount is written as NULL.
struct CashBookRow {
    qint64 kayitno = 0;  ///< from the AUTOINCKASA generator
    QString sirketkodu;
    QString kasaadi;
    QString kasakodu;
    QString evrakno;
    QString carikod;
    QString cariunvan;
    QString islemcinsi;
    QDateTime islemtarihi;
    QString muhasebekodu;
    double tutar = 0.0;  ///< never negative: the kind gives the direction
    QString parabirimi;
    QString islemturu;  ///< "Gelir" or "Gider"
    std::optional<double> gelir;
    std::optional<double> gider;
    QString aciklama;
    qint64 evrakkayitno = 0;
    QString evrakturu;
    QString ozelkod1;
    QString kilit;
    QString kullanici;
    QString satistemsilcisi;
    QDateTime degistirmetarihi;
};

/// Inserts the row; the one writer of cash rows for every posting.
void insertCashBookRow(Database& db, Transaction& tr, const CashBookRow& row);

}  // namespace nor::accounts
