#include "documentsums.h"

namespace nor::shell {

QString DocumentSums::rate() const
{
    const auto nonZero = [](const QString& column) { return QStringLiteral("coalesce(nullif(%1, 0), 1)").arg(column); };
    if (usdRate.isEmpty()) return QStringLiteral("1");
    return QStringLiteral("(case %1 when :ds_usd then %2 when :ds_euro then %3 else 1 end)")
        .arg(currency, nonZero(usdRate), nonZero(euroRate));
}

QString DocumentSums::sum(const QString& amount) const
{
    if (status.isEmpty()) return QStringLiteral("sum(%1 * %2)").arg(amount, rate());
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 else %2 * %3 end)").arg(status, amount, rate());
}

QString DocumentSums::sumAsIs(const QString& amount) const
{
    if (status.isEmpty()) return QStringLiteral("sum(%1)").arg(amount);
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 else %2 end)").arg(status, amount);
}

QString DocumentSums::sumOfTl(const QString& amount) const
{
    // An empty currency and "YTL" are TL, as MoneyColumns::currencyOf reads them.
    const QString tl = QStringLiteral("coalesce(upper(trim(%1)), '') in ('', :ds_tl, :ds_ytl)").arg(currency);
    if (status.isEmpty()) return QStringLiteral("sum(case when %1 then %2 else 0 end)").arg(tl, amount);
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 when %2 then %3 else 0 end)").arg(status, tl, amount);
}

QString DocumentSums::notCancelled() const
{
    if (status.isEmpty()) return {};
    return QStringLiteral(" and (%1 is null or %1 <> :ds_iptal)").arg(status);
}

QVariantHash DocumentSums::params() const
{
    return {{QStringLiteral("ds_usd"), QStringLiteral("USD")},
            {QStringLiteral("ds_euro"), QStringLiteral("EURO")},
            {QStringLiteral("ds_iptal"), kCancelled},
            {QStringLiteral("ds_tl"), QStringLiteral("TL")},
            {QStringLiteral("ds_ytl"), QStringLiteral("YTL")}};
}

}  // namespace nor::shell
