#pragma once

#include "frameparameters.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace nor::accounts {

/// @brief The account ledger window's 20 behaviour switches: the
/// `FORMPAREMETRELERI` rows of window "cari hareket" (company "SISTEM"),
/// read by position, with the defaults an empty value takes.
struct LedgerWindowSettings {
    static constexpr int kCount = 20;
    static const QString kWindowKey;  ///< "cari hareket"

    /// The rows "Ekran Parametrelerini Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();
    /// Positions whose value is kept in `ACIKLAMA` (the mail settings 6 to 9).
    [[nodiscard]] static QSet<int> longPositions();
    /// The settings from the values by position (index 0 is parameter 1);
    /// empty or missing values take the defaults.
    [[nodiscard]] static LedgerWindowSettings fromValues(const QStringList& values);

    QString ozelKod1Caption = QStringLiteral("Özel Kod 1");  ///< 1
    QString ozelKod2Caption = QStringLiteral("Özel Kod 2");  ///< 2
    QString ozelKodIslemi = QStringLiteral("YOK");           ///< 3: "ÇARP", "BÖL", "TOPLA", "ÇIKAR" or "YOK"
    QString paraBirimi = QStringLiteral("TL");               ///< 4: currency of new rows
    bool satirBakiyesiIsle = false;                          ///< 5: row balances at show
    QString mailGorunurIsim, mailServer, mailAdresi;         ///< 6 to 8 (statement mail)
    bool isProgramiUyarisi = false;                          ///< 10: work-programme reminders at show
    bool hataKontrolu = true;                                ///< 11: consistency check at show
    bool ekraniMaxAc = true;                                 ///< 12
    bool evrakNoZorunlu = false;                             ///< 13: a new row needs a document number
    bool senetHatasi = true;                                 ///< 14
    bool cekHatasi = true;                                   ///< 15
    bool kasaHatasi = true;                                  ///< 16
    bool bankaHatasi = true;                                 ///< 17
    bool faturaHatasi = true;                                ///< 18
    int satirBakiyeMaxKayit = 10000;                         ///< 19: row balances at show only below this count
    bool hatalariAdettenBul = false;                         ///< 20: the check compares counts only
};

}  // namespace nor::accounts
