#pragma once

#include "tablerecords.h"

#include <QString>

#include <optional>

namespace nor::translation {

/// What one price calculation gives. A side that could not be priced (an
/// unusable page size) leaves its amounts unset and says why in `error`;
/// what was computed before it stands.
struct PriceAmounts {
    std::optional<double> net;           ///< `MUSTERITUTARI`
    std::optional<double> vat;           ///< `MUSTERIKDVTUTARI`
    std::optional<double> total;         ///< `MUSTERIGENELTOPLAM`
    std::optional<double> intermediary;  ///< `ARACITUTARI`
    std::optional<double> fee;           ///< `CEVIRMENTUTARI`
    std::optional<double> profit;        ///< `KARTUTARI`
    QString error;

    /// The amounts set, into the job's columns.
    void applyTo(columns::RecordValues& job) const;
};

/// @brief The price of a translation job: the customer's net amount, VAT
/// and total, the intermediary's amount, the translator's fee and the
/// office's profit, from the unit prices, the counts and each side's price
/// basis: "KARAKTER" per 1000 characters (`KARAKTERSAYISI`), "KELİME" per
/// page of N words and "SAYFA" per page (both over `CIKANSAYFASAYISI`).
///
/// The intermediary is priced by the customer's basis. The translator's
/// own count (`CEVKAREKTERSAYISI`), when above 0, replaces the job's count
/// for the fee. A basis of any other word keeps that side's amounts as they
/// stand (a total typed by hand survives). A party without an account code
/// gets nothing: no customer, no VAT and total; no intermediary, no
/// intermediary amount; no translator, no fee. Profit = total − (fee +
/// intermediary + VAT). Nothing is rounded; divisions come first, in the
/// order written (price ÷ 1000 or ÷ N, × count, × rate ÷ 100).
class TranslationPrice {
public:
    static const QString kCharacters;  ///< "KARAKTER"
    static const QString kWords;       ///< "KELİME"
    static const QString kPages;       ///< "SAYFA"

    /// The job's amounts; `wordsPerPage` is N as the window parameter holds
    /// it, used only by a "KELİME" side and then a whole number above 0.
    [[nodiscard]] static PriceAmounts calculate(const columns::RecordValues& job, const QString& wordsPerPage);
};

}  // namespace nor::translation
