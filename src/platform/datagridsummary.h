#pragma once

#include "moneycolumns.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace nor {

class Dataset;

/// What a footer or group-footer cell of the data grid shows for its column.
enum class SummaryKind { Count, Sum, Average, Min, Max };

/// One summary of a column. The format is a number pattern such as
/// "#,##0.00", optionally after a caption ("Vade: ", "VADE:"): the text up to
/// the first '#' or '0' is shown before the value. Without a pattern the
/// column's display format is used (a count shows as a plain number).
struct SummaryItem {
    QString field;
    SummaryKind kind = SummaryKind::Sum;
    QString format;

    friend bool operator==(const SummaryItem&, const SummaryItem&) = default;
};

/// A column's summary by the window's own rule over the rows it sums (the
/// footer's or a group's, as dataset rows), in place of the summary kind's
/// arithmetic: an average weighted by another column, say. A null QVariant
/// when there is nothing to summarise.
using SummaryRule = std::function<QVariant(const Dataset& rows, const QList<int>& datasetRows)>;

/// Name of a summary kind in layout files ("Count", "Sum", …) and back.
[[nodiscard]] QString summaryKindName(SummaryKind kind);
[[nodiscard]] bool summaryKindFromName(const QString& name, SummaryKind* kind);

/// Collects the values of one column over a set of rows. Count counts rows;
/// sum and average take the numbers (the average also dates) and pass over
/// empty cells; minimum and maximum take any non-empty value. Sums are
/// compensated, so a long column of amounts adds up without drift, and
/// integers sum as integers.
class SummaryAccumulator {
public:
    void add(const QVariant& value);
    void merge(const SummaryAccumulator& other);
    /// The summary; a null QVariant when there is nothing to summarise.
    [[nodiscard]] QVariant result(SummaryKind kind) const;

private:
    void addDouble(double v);

    qint64 m_rows = 0;
    qint64 m_numbers = 0;
    qint64 m_intSum = 0;
    bool m_allIntegral = true;
    double m_sum = 0.0;
    double m_compensation = 0.0;
    qint64 m_dates = 0;
    double m_dateSum = 0.0;  // milliseconds since the epoch
    QVariant m_min, m_max;
};

/// @brief A summary of one column by the money rules (MoneyColumns): every
/// row is counted, a cancelled document's row adds to nothing else, and an
/// amount column's sum, average, lowest and highest are taken per currency.
class MoneyAccumulator {
public:
    explicit MoneyAccumulator(bool amount = false) : m_amount(amount) {}
    void add(const QVariant& value, const QString& currency, bool cancelled);
    /// As SummaryAccumulator::result; an amount's figures per currency
    /// (CurrencyAmounts::toVariant: a plain number while all are TL).
    [[nodiscard]] QVariant result(SummaryKind kind) const;

private:
    bool m_amount;
    qint64 m_rows = 0;
    SummaryAccumulator m_plain;
    QList<QPair<QString, SummaryAccumulator>> m_byCurrency;
};

/// The summary of `column` over `rows` of `dataset` by the money rules.
[[nodiscard]] QVariant moneySummary(const Dataset& dataset, const QList<int>& rows, int column, SummaryKind kind,
                                    const MoneyColumns& money);

/// The sum of an amount kept in its own currency column, where a row keeps
/// several amounts each in a currency of its own (a sale price and a
/// commission): per currency, never one figure; rows of cancelled documents
/// (`state`, may be empty) left out.
[[nodiscard]] SummaryRule sumInOwnCurrency(const QString& amount, const QString& currency, const QString& state = {});

/// The text of a summary cell: the format's caption and the value by its
/// pattern (or by the column's display format); dates as short dates;
/// amounts of several currencies each with its currency.
[[nodiscard]] QString formatSummary(const QVariant& value, const SummaryItem& item, const QString& columnFormat);

}  // namespace nor
