#pragma once

#include <QString>

/// @brief What a column keeps: the refusals of a save whose text is longer
/// than its column or whose amount no column keeps to the kuruş. A save
/// refuses such a value with one of these messages; it never stores it cut.
namespace nor::columns {

/// A value its column cannot keep: the column and the refusal.
struct LimitProblem {
    QString column;
    QString message;
};

/// Whether an amount of the column can be stored as it is: a number below
/// displayformat::kNumberLimit (13 whole digits and the kuruş). A rate
/// ("…ORANI": a discount, a profit, a withholding, a VAT rate) has the same
/// bound as every typed number: ±1e300 is no rate.
[[nodiscard]] bool amountFits(const QString& column, double value);

/// "Açıklama En Fazla 40 Karakter Olabilir"; `prefix` goes first ("Satır 2: ").
[[nodiscard]] QString textTooLong(const QString& column, int width, const QString& prefix = {});
/// "Tutar En Fazla 9.999.999.999.999,99 Olabilir", or "Tutar Geçersiz" for no number.
[[nodiscard]] QString amountTooLarge(const QString& column, double value, const QString& prefix = {});
/// As amountTooLarge, for a field named by its caption ("Kredi Tutarı").
[[nodiscard]] QString valueTooLarge(const QString& caption, double value, const QString& prefix = {});

/// The column's name in words for a message ("CARIUNVAN" → "Cari Ünvan").
[[nodiscard]] QString columnWords(const QString& column);

}  // namespace nor::columns
