#pragma once

#include "moneycolumns.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief The rate a foreign-currency document is stored at: the one rule
/// every save that takes the day's rate follows (cash, bank, cheque and
/// note rows; invoices, delivery notes and orders).
///
/// A USD or EURO document takes the rate it was given, else the rate
/// table's selling rate (`KURTAKIBI`, "NORMAL") of its own day. Without
/// either it is refused with a message naming the currency and the day; it
/// is never stored at 1. A TL document needs no rate. The login's rate is 1
/// when the day had no rate when the program started, and no USD or EURO
/// rate in TL was ever 1: a given rate of 1 (or none, or 0) counts as not
/// given.
class DayRate {
public:
    DayRate(Database& db, Transaction& tr);

    /// The rate table's selling rate of `currency` on `day`; none without one.
    [[nodiscard]] std::optional<double> ofDay(const QString& currency, const QDate& day);

    /// What a document in `currency` dated `day` is stored at.
    struct Outcome {
        std::optional<double> rate;  ///< none: refused (or a TL document, which needs none)
        QString refusal;             ///< the message; empty when the document may be saved
    };
    /// The rate of a document in `currency` dated `day`, given `given` by
    /// the window (typed by the user or taken when it opened).
    [[nodiscard]] Outcome rateFor(const QString& currency, const QDate& day, std::optional<double> given);

    /// The rate a line in `currency` picked on `day` is priced at: 1 for TL
    /// (a currency that takes no rate); for USD and EURO the line's `current`
    /// rate when it is given (typed), else the day's, else 0 (none).
    [[nodiscard]] double lineRate(const QString& currency, const QDate& day, double current = 0.0);
    /// A line's rate as it is written: kept when given, else the day's (see
    /// lineRate). The refusal naming the currency and the day when a USD or
    /// EURO line has neither; empty when the line may be written.
    [[nodiscard]] QString takeLineRate(const QString& currency, const QDate& day, double& rate);

    /// A document with lines (an invoice, a delivery note, an order) whose
    /// own and lines' `currencies` are priced at its header's `usd` and
    /// `euro` rates: a rate not given takes the rate table's of `day`. The
    /// refusals, one per foreign currency with neither; empty when it may be saved.
    [[nodiscard]] QStringList takeDocumentRates(const QStringList& currencies, double& usd, double& euro,
                                                const QDate& day);

    /// A document line as it was priced: its stock code, currency and rate.
    struct PricedLine {
        QString code;
        QString currency;
        double rate = 0.0;
    };
    /// The lines of a document in `documentCurrency` priced at no rate: a USD
    /// or EURO line whose rate is none, 0 or the stand-in 1 (a window without
    /// the day's rate prices at 1). Where the lines' rates are to the
    /// document's currency (`toDocument`, an invoice) a line in that currency
    /// is rightly at 1; elsewhere every rate is TL for one unit. One refusal per line.
    [[nodiscard]] static QStringList unpricedLines(const QString& documentCurrency, const QList<PricedLine>& lines,
                                                   bool toDocument);
    /// "S1 satırı USD kuru olmadan fiyatlanmış. …": the refusal of such a line.
    [[nodiscard]] static QString unpriced(const QString& code, const QString& currency);

    /// Whether the document's currency takes a rate: USD and EURO.
    [[nodiscard]] static bool isForeign(const QString& currency);
    /// Whether `rate` is a rate given for a foreign currency (above 0 and not the stand-in 1).
    [[nodiscard]] static bool isGiven(std::optional<double> rate);
    /// A rate as a screen shows it: the figure by `pattern` when given,
    /// else "kur yok" (a rate box shows it as its placeholder and stays empty).
    [[nodiscard]] static QString shown(double rate, const QString& pattern = {});
    static inline const QString kNoRate = TlFigure::kNoRate;
    /// "USD için 16.12.2026 günün kuru bulunamadı. …": the refusal.
    [[nodiscard]] static QString missing(const QString& currency, const QDate& day);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
