#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nor {

/// @brief Amounts of several currencies, each summed apart: a sum over rows
/// of TL, USD and EURO documents is never one figure. TL comes first, the
/// other currencies follow by name.
class CurrencyAmounts {
public:
    void add(const QString& currency, double amount);
    [[nodiscard]] bool isEmpty() const { return m_parts.isEmpty(); }
    /// True when every amount is in TL (or there is none).
    [[nodiscard]] bool onlyTl() const;
    [[nodiscard]] const QList<QPair<QString, double>>& parts() const { return m_parts; }
    /// The amount of one currency (0 when there is none).
    [[nodiscard]] double of(const QString& currency) const;

    /// A plain number while every amount is TL, else the amounts themselves.
    [[nodiscard]] QVariant toVariant() const;
    /// The amounts of a value: a plain number counts as TL.
    [[nodiscard]] static CurrencyAmounts fromValue(const QVariant& value);
    [[nodiscard]] static bool holds(const QVariant& value);

    /// Each currency's amount by `pattern` ("#,##0.00") followed by its name,
    /// joined by `separator`; amounts all in TL print as the plain number.
    [[nodiscard]] QString text(const QString& pattern, const QString& separator) const;

    /// Each amount by `f` (rounding, an absolute value).
    template <typename F>
    [[nodiscard]] CurrencyAmounts map(F f) const
    {
        CurrencyAmounts out;
        for (const auto& [currency, amount] : m_parts) out.add(currency, f(amount));
        return out;
    }
    [[nodiscard]] CurrencyAmounts operator+(const CurrencyAmounts& other) const;
    [[nodiscard]] CurrencyAmounts operator-(const CurrencyAmounts& other) const;
    friend bool operator==(const CurrencyAmounts&, const CurrencyAmounts&) = default;

private:
    QList<QPair<QString, double>> m_parts;
};

/// @brief How the money of a list of documents or money rows adds up: each
/// amount column summed per currency (the row's own currency column), the
/// rows of cancelled documents ("İPTAL" in the state column) left out of
/// every sum while they stay listed and counted. Column names come from the
/// program, never from input.
struct MoneyColumns {
    QString currency;     ///< the row's currency ("DOVIZPARABIRIMI"); empty: every row in TL
    QString state;        ///< the document's state ("FATURADURUMU"); empty: nothing is cancelled
    QStringList amounts;  ///< the money columns; other summed columns add up as they stand

    static inline const QString kCancelled = QStringLiteral("İPTAL");

    /// True when the columns say anything: a currency or a state.
    [[nodiscard]] bool isSet() const { return !currency.isEmpty() || !state.isEmpty(); }
    [[nodiscard]] bool isAmount(const QString& field) const;
    [[nodiscard]] bool isCancelled(const QVariant& state) const;
    /// The currency a row's value names: an empty one and "YTL" are TL.
    [[nodiscard]] static QString currencyOf(const QVariant& value);
};

}  // namespace nor

Q_DECLARE_METATYPE(nor::CurrencyAmounts)
