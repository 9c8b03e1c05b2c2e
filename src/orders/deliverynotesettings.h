#pragma once

#include "documentarithmetic.h"
#include "frameparameters.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// @brief The delivery-note window's 73 behaviour switches: the
/// `FORMPAREMETRELERI` rows of window "irsaliye" (the company's rows, else
/// "SISTEM"), read by position. A switch is on only when its text is exactly
/// the text named; rows 31 and 43 count as "0" and row 36 as "365" when empty.
struct DeliveryNoteSettings {
    static constexpr int kCount = 73;

    /// The rows "Ekran Parametreleri Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();
    /// Positions whose value is kept in `ACIKLAMA`: the mail name, server and
    /// address (49 to 51). Row 52 holds a mail password there: it is never
    /// read into the window, so no screen, log or export can show it.
    [[nodiscard]] static QSet<int> longPositions();

    /// The 73 texts, index 0 is parameter 1, with the fallbacks applied.
    QStringList values;
    DocumentArithmetic arithmetic;

    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool is(int position, const QString& text) const { return value(position) == text; }

    [[nodiscard]] bool hizliGiris() const
    {
        return is(1, QStringLiteral("1"));
    }  ///< 01: a new line opens the name picker
    /// 02: the VAT rate of new notes and of cards without one; 0 when not a whole number.
    [[nodiscard]] int kdvOrani() const;
    [[nodiscard]] double iskontoOrani() const;  ///< 03
    [[nodiscard]] bool otomatikFaturalastir() const
    {
        return is(4, QStringLiteral("1")) || is(4, QStringLiteral("E"));
    }                                                                                  ///< 04
    [[nodiscard]] QString irsaliyeTuru() const { return value(5); }                    ///< 05
    [[nodiscard]] bool kurUyarisi() const { return is(6, QStringLiteral("1")); }       ///< 06
    [[nodiscard]] bool eksiStokUyarisi() const { return is(7, QStringLiteral("1")); }  ///< 07
    [[nodiscard]] bool eksiStoklaIslem() const { return is(8, QStringLiteral("1")); }  ///< 08
    /// 10: the display format of line prices; the seeded one when the row is empty.
    [[nodiscard]] QString fiyatFormati() const;
    [[nodiscard]] bool ekranMax() const { return is(11, QStringLiteral("1")); }        ///< 11
    [[nodiscard]] bool ayniNoKullanma() const { return is(13, QStringLiteral("1")); }  ///< 13
    /// 14: the numbering offset of new sales notes; none when "0" or empty.
    [[nodiscard]] std::optional<int> noBaslangic() const;
    [[nodiscard]] bool stogaAt() const { return !is(24, QStringLiteral("0")); }                  ///< 24
    [[nodiscard]] bool bakiyeKurali() const { return is(26, QStringLiteral("1")); }              ///< 26
    [[nodiscard]] int sonFaturadanSonrakiGun() const;                                            ///< 27
    [[nodiscard]] bool birimFiyatSifirOlabilir() const { return !is(30, QStringLiteral("H")); }  ///< 30
    [[nodiscard]] int maxKalem() const;                                                          ///< 31, 0: none
    [[nodiscard]] int degistirmeGunu() const;                                                    ///< 36
    [[nodiscard]] bool kalemOrtalamaVade() const { return is(40, QStringLiteral("E")); }         ///< 40
    [[nodiscard]] bool alimOrtalamaVade() const { return is(41, QStringLiteral("E")); }          ///< 41
    [[nodiscard]] double aylikVadeFarkOrani() const;                                             ///< 43
    [[nodiscard]] bool dovizliCariHareket() const { return is(45, QStringLiteral("E")); }        ///< 45
    [[nodiscard]] bool icindekiKelime() const { return is(46, QStringLiteral("E")); }            ///< 46
    [[nodiscard]] QString aramaAlani() const { return value(48); }                               ///< 48
    [[nodiscard]] bool isProgramiUyarisi() const { return is(55, QStringLiteral("E")); }         ///< 55
    [[nodiscard]] bool bugununKayitlari() const { return is(56, QStringLiteral("E")); }          ///< 56

    /// From the window's values by position; a missing position is an empty text.
    [[nodiscard]] static DeliveryNoteSettings fromParameters(const QStringList& values);
    /// The company's rows, or the "SISTEM" rows when it has none.
    [[nodiscard]] static DeliveryNoteSettings load(Database& db, Transaction& tr, const QString& company);
    /// The seeded defaults.
    [[nodiscard]] static DeliveryNoteSettings defaults();
};

}  // namespace nor::orders
