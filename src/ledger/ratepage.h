#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::ledger {

/// Which pair of rate columns of the central bank's daily page is read.
enum class RateColumns {
    Forex,     ///< "DÖVİZ": the forex buying and selling rates
    Banknote,  ///< "EFEKTİF": the banknote buying and selling rates
};

/// One rate line of the page.
struct PageRate {
    QString currency;  ///< "USD" or "EURO", as the rate table stores it
    double buying = 0.0;
    double selling = 0.0;
};

/// @brief The central bank's daily rate page ("/kurlar/today.html"): plain
/// text lines of fixed columns. A rate line has its pair in characters 1 to
/// 7 ("USD/TRY", "EUR/TRY"), the forex buying rate in 47 to 54, the forex
/// selling rate in 60 to 67, the banknote rates in 75 to 82 and 90 to 97,
/// each written with a decimal point. Other lines are ignored.
struct RatePage {
    QList<PageRate> rates;  ///< the USD and EUR lines in page order
    QStringList problems;   ///< rate lines whose rates are not numbers

    /// Reads the page's text. Each rate field is read whole and without
    /// regard to the running locale: "32.1234" is 32.1234.
    [[nodiscard]] static RatePage parse(const QString& text, RateColumns columns);
};

}  // namespace nor::ledger
