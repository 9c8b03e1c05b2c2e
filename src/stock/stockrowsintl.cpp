/*
 * Wraps a movement dataset for the print and adds three computed fields to its own. fieldIndex()
 * turns a name into an index, and value() uses that index to choose between a plain cell of the
 * rows and a figure worked out from the row's amount, currency and rate. Nothing is kept per row,
 * so each read takes the dataset's values as they are then.
 */
#include "stockrowsintl.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "moneycolumns.h"

#include <limits>
#include <optional>

namespace nor::stock {

namespace {

// The added fields sit past any field of the rows.
constexpr int kGiris = std::numeric_limits<int>::max() - 2;
constexpr int kCikis = std::numeric_limits<int>::max() - 1;
constexpr int kRateField = std::numeric_limits<int>::max();

const QString kCurrency = QStringLiteral("EVRAKPARABIRIMI");
const QString kRateColumn = QStringLiteral("EVRAKKURU");

// A row's amount in TL at its document's rate; none for an empty amount or
// a foreign document without a rate.
std::optional<double> inTl(const QVariant& amount, const QVariant& currency, const QVariant& rate)
{
    if (amount.isNull()) return std::nullopt;
    return Money::of(amount, currency, rate).inTl();
}

}  // namespace

StockRowsInTl::StockRowsInTl(Dataset& rows) : m_rows(rows) {}

int StockRowsInTl::fieldIndex(const QString& name) const
{
    // The added names are tested first, so a dataset column of the same name would be hidden.
    if (name.compare(kGirisTl, Qt::CaseInsensitive) == 0) return kGiris;
    if (name.compare(kCikisTl, Qt::CaseInsensitive) == 0) return kCikis;
    if (name.compare(kRate, Qt::CaseInsensitive) == 0) return kRateField;
    return m_rows.fieldIndex(name);
}

int StockRowsInTl::readField(const QString& name)
{
    const int own = fieldIndex(name);
    // kGiris is the lowest of the three added indexes, so one comparison tells them from the rows'
    // own.
    return own >= kGiris ? own : m_rows.readField(name);
}

bool StockRowsInTl::hasRow(int row)
{
    return m_rows.hasRow(row);
}

QVariant StockRowsInTl::cell(int row, const QString& field) const
{
    const int f = m_rows.readField(field);
    return f < 0 ? QVariant() : m_rows.value(row, f);
}

QVariant StockRowsInTl::value(int row, int field) const
{
    if (field < kGiris) return m_rows.value(row, field);
    const QVariant currency = cell(row, kCurrency);
    const QVariant rate = cell(row, kRateColumn);
    if (field == kRateField) {
        // The amount 0.0 is only a filler: the currency and the rate are what this field reads.
        const Money money = Money::of(0.0, currency, rate);
        if (money.isTl()) return QString();
        return money.currency + QLatin1Char(' ') +
               (money.rate ? displayformat::formatNumber(*money.rate,
                                                         displayformat::kindPattern(displayformat::FieldKind::Rate))
                           : TlFigure::kNoRate);
    }
    // An entry of 100 USD at 42.5 gives 4250 TL.
    const std::optional<double> tl =
        inTl(cell(row, field == kGiris ? QStringLiteral("GIRISTUTAR") : QStringLiteral("CIKISTUTAR")), currency, rate);
    // An invalid QVariant, not 0, keeps a missing amount apart from a real zero.
    return tl ? QVariant(*tl) : QVariant();
}

}  // namespace nor::stock
