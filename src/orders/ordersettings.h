#pragma once

#include "documentarithmetic.h"
#include "frameparameters.h"
#include "ordersave.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// @brief The order window's 57 behaviour switches: the `FORMPAREMETRELERI`
/// rows of window "siparis", read by position. A switch is on only when its
/// text is exactly the text named; the empty rows 34, 44, 45, 50 to 54 count
/// as their defaults.
struct OrderSettings {
    static constexpr int kCount = 57;

    /// The rows "Ekran Parametrelerini Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();
    /// Positions whose value is kept in `ACIKLAMA`: the mail name, server
    /// and address (37 to 39). Row 40 holds a mail password there: it is
    /// never read into the window, so no screen, log or export can show it.
    [[nodiscard]] static QSet<int> longPositions();

    /// The 57 texts, index 0 is parameter 1, with the defaults applied.
    QStringList values;
    DocumentArithmetic arithmetic;

    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool is(int position, const QString& text) const { return value(position) == text; }

    [[nodiscard]] bool hizliGiris() const { return is(1, QStringLiteral("1")); }  ///< 01
    [[nodiscard]] QString dizayn() const { return value(2); }                     ///< 02: the print layout
    /// 03: the display format of line prices; the seeded one when the row is empty.
    [[nodiscard]] QString fiyatFormati() const;
    [[nodiscard]] bool ekranMax() const { return is(4, QStringLiteral("1")); }  ///< 04
    /// 14: the VAT rate of new orders and of cards without one; 0 when not a whole number.
    [[nodiscard]] int kdvOrani() const;
    [[nodiscard]] bool kurUyarisi() const { return is(17, QStringLiteral("E")); }                ///< 17
    [[nodiscard]] bool birimFiyatSifirOlabilir() const { return !is(18, QStringLiteral("H")); }  ///< 18
    [[nodiscard]] double aylikVadeFarkOrani() const;                                             ///< 34
    [[nodiscard]] bool icindekiKelime() const { return is(35, QStringLiteral("E")); }            ///< 35
    [[nodiscard]] QString aramaAlani() const { return value(36); }                               ///< 36
    [[nodiscard]] bool kendiKaydi() const { return is(44, QStringLiteral("E")); }                ///< 44
    [[nodiscard]] bool bugununKayitlari() const { return is(45, QStringLiteral("E")); }          ///< 45
    [[nodiscard]] QString numaralama() const { return value(50); }                               ///< 50
    [[nodiscard]] QString baslik() const { return value(51); }                                   ///< 51
    [[nodiscard]] QString siralama() const { return value(54); }                                 ///< 54
    /// 55: the list newest first, when "E" or empty.
    [[nodiscard]] bool sonKayitOnce() const { return value(55).isEmpty() || is(55, QStringLiteral("E")); }
    /// 56 and 57: the credit limit and the black list of the save.
    [[nodiscard]] OrderSaveSettings saveSettings() const;

    /// From the window's values by position; a missing position is an empty text.
    [[nodiscard]] static OrderSettings fromParameters(const QStringList& values);
    /// The "SISTEM" rows of window "siparis".
    [[nodiscard]] static OrderSettings load(Database& db, Transaction& tr);
    /// The seeded defaults.
    [[nodiscard]] static OrderSettings defaults();
};

}  // namespace nor::orders
