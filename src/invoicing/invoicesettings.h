#pragma once

#include "invoicearithmeticsettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The invoice window parameters ("fatura") that the save checks,
/// the posting, change and cancel read, by position. A switch is on only
/// when its text is exactly the text named; empty parameters take the
/// window's fallbacks (50 "365", 89 "H", 98 "TL", 99 "H").
struct InvoiceSettings {
    /// The 103 texts as loaded, index 0 is parameter 1, fallbacks applied
    /// and parameter 36 mapped ("1" → "E", "0" and empty → "H").
    QStringList values;
    InvoiceArithmeticSettings arithmetic;

    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool is(int position, const QString& text) const { return value(position) == text; }

    [[nodiscard]] bool eksiStoklaIslem() const { return is(8, QStringLiteral("1")); }        ///< 08
    [[nodiscard]] bool dovizliCariHareket() const { return is(11, QStringLiteral("1")); }    ///< 11
    [[nodiscard]] bool ayniFaturaNoKullanma() const { return is(13, QStringLiteral("1")); }  ///< 13
    /// 14: the numbering offset of new sales invoices; none when "0". A text
    /// that is not a whole number counts as an offset of 0.
    [[nodiscard]] std::optional<int> faturaNoBaslangic() const;
    /// 28 / 29: the card price level a purchase / sales line price goes to;
    /// none when "0" or not a level from 1 to 5.
    [[nodiscard]] std::optional<int> alisFiyatiSeviyesi() const;
    [[nodiscard]] std::optional<int> satisFiyatiSeviyesi() const;
    [[nodiscard]] bool bakiyeKurali() const { return is(32, QStringLiteral("1")); }              ///< 32
    [[nodiscard]] int sonFaturadanSonrakiGun() const;                                            ///< 33
    [[nodiscard]] bool bakiyeliCikisaIzin() const { return is(34, QStringLiteral("1")); }        ///< 34
    [[nodiscard]] bool tlOlarakAt() const { return is(36, QStringLiteral("E")); }                ///< 36
    [[nodiscard]] bool birimFiyatSifirOlabilir() const { return !is(39, QStringLiteral("H")); }  ///< 39
    [[nodiscard]] bool krediUyarisi() const { return is(40, QStringLiteral("E")); }              ///< 40
    [[nodiscard]] int degistirmeGunu() const;                                                    ///< 50
    [[nodiscard]] bool kalemOrtalamaVade() const { return is(54, QStringLiteral("E")); }         ///< 54
    [[nodiscard]] bool alimOrtalamaVade() const { return is(55, QStringLiteral("E")); }          ///< 55
    [[nodiscard]] bool otomatikSms() const { return is(71, QStringLiteral("E")); }               ///< 71
    [[nodiscard]] bool alimAciklamasiZorunlu() const { return is(85, QStringLiteral("E")); }     ///< 85
    [[nodiscard]] bool karaListeKontrolu() const { return is(86, QStringLiteral("E")); }         ///< 86
    [[nodiscard]] bool giderFaturasiStoksuz() const { return is(89, QStringLiteral("E")); }      ///< 89
    [[nodiscard]] QString paraBirimi() const { return value(98); }                           ///< 98, the home currency
    [[nodiscard]] bool faturaNoGeneratordan() const { return is(99, QStringLiteral("E")); }  ///< 99

    /// From the window's values by position; a missing position is an empty text.
    [[nodiscard]] static InvoiceSettings fromParameters(const QStringList& values);
    /// The company's "fatura" rows, or the "SISTEM" rows when it has none.
    [[nodiscard]] static InvoiceSettings load(Database& db, Transaction& tr, const QString& company);
};

}  // namespace nor::invoicing
