#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace nor {

/// An amount of money to the kuruş: two places, halves away from zero, on
/// its decimal value (roundHalfAway). The one routine by which a document's
/// lines store their money, so that a total summed from stored lines is the
/// sum of the lines as shown and printed.
[[nodiscard]] double roundMoney(double amount);
/// Each amount to the kuruş, in place.
void roundMoney(std::initializer_list<double*> amounts);
/// An amount's value at `rate` (units of the other currency for one of the
/// amount's): the amount to the kuruş times the rate, to the kuruş. The TL
/// value of a foreign amount, of a document total and of a per-currency
/// total are all taken so, so that the same amount at the same rate never
/// shows two TL figures.
[[nodiscard]] double atRate(double amount, double rate);
/// As atRate, with the rate given the other way round (units of the
/// amount's currency for one of the other): the amount to the kuruş divided
/// by the rate, to the kuruş; 0 for a rate of 0.
[[nodiscard]] double byRate(double amount, double rate);

/// @brief An amount with its currency and, where the row keeps them, the
/// TL rate it was written at and its TL value. An amount never travels
/// bare: whatever adds it up, prints it or posts it knows what it is in.
struct Money {
    double amount = 0.0;
    QString currency = QStringLiteral("TL");  ///< "TL", "USD", "EURO"; empty and "YTL" read as TL
    std::optional<double> rate;               ///< TL for one unit; none for a row that keeps none
    std::optional<double> tlValue;            ///< the stored TL value; none: amount × rate

    /// Of a row's cells: its amount, currency, rate (0 or empty: none) and TL value (empty: none).
    [[nodiscard]] static Money of(const QVariant& amount, const QVariant& currency, const QVariant& rate = {},
                                  const QVariant& tlValue = {});
    [[nodiscard]] bool isTl() const;
    /// Its value in TL: the amount for TL, else the stored TL value or the
    /// amount at its rate (atRate); none for a foreign amount without a rate, which
    /// is never valued at 1.
    [[nodiscard]] std::optional<double> inTl() const;
};

/// @brief Amounts of several currencies, each summed apart: a sum over rows
/// of TL, USD and EURO documents is never one figure. TL comes first, the
/// other currencies follow by name.
class CurrencyAmounts {
public:
    void add(const QString& currency, double amount);
    void add(const Money& money);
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
    /// Every currency's amount with its name, TL too: "1.450,75 TL; 100,00 USD".
    [[nodiscard]] QString labelled(const QString& pattern = QStringLiteral("#,##0.00"),
                                   const QString& separator = QStringLiteral("; ")) const;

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

/// @brief A figure in TL at each row's own rate and the foreign amounts it
/// leaves out for want of a rate. A box showing a TL figure never drops a
/// row without a word: the rows without a rate stand beside it, in their
/// own currency ("5.700,00; kur yok: 200,37 USD").
struct TlFigure {
    double tl = 0.0;
    CurrencyAmounts withoutRate;  ///< the foreign amounts no rate turned into TL

    /// The figure by `pattern`, then "; kur yok: …" when rows were left out.
    [[nodiscard]] QString text(const QString& pattern = QStringLiteral("#,##0.00")) const;
    /// "kur yok: 200,37 USD" for the amounts left out; empty when there are none.
    [[nodiscard]] static QString noRateNote(const CurrencyAmounts& withoutRate,
                                            const QString& pattern = QStringLiteral("#,##0.00"));

    /// What a foreign amount without a rate shows in place of its TL value.
    static inline const QString kNoRate = QStringLiteral("kur yok");
};

/// @brief A sum of money rows both ways a screen shows it: per currency
/// ("1.450,75 TL; 100,00 USD") and, where one figure is wanted, in TL at
/// each row's own rate, labelled "(TL)". A foreign row without a rate is in
/// its currency's sum but in no TL figure: it is counted apart.
class MoneySum {
public:
    void add(const Money& money);
    [[nodiscard]] const CurrencyAmounts& amounts() const { return m_amounts; }
    /// The TL equivalent of the rows that have one.
    [[nodiscard]] double tl() const { return m_tl; }
    /// Foreign rows left out of the TL figure for want of a rate.
    [[nodiscard]] int withoutRate() const { return m_withoutRate; }
    /// The TL figure and the amounts it leaves out.
    [[nodiscard]] TlFigure tlFigure() const { return {m_tl, m_unrated}; }
    /// "1.450,75 TL; 100,00 USD".
    [[nodiscard]] QString text(const QString& pattern = QStringLiteral("#,##0.00")) const;
    /// "5.700,75 (TL)", and "; kur yok: 5,00 USD" when rows had no rate.
    [[nodiscard]] QString tlText(const QString& pattern = QStringLiteral("#,##0.00")) const;

    static inline const QString kTlLabel = QStringLiteral("(TL)");

private:
    CurrencyAmounts m_amounts;
    CurrencyAmounts m_unrated;
    double m_tl = 0.0;
    int m_withoutRate = 0;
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
