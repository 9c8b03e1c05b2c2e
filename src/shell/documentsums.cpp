#include "documentsums.h"

namespace nor::shell {

QString DocumentSums::isTl() const
{
    // An empty currency and "YTL" are TL, as MoneyColumns::currencyOf reads them.
    return QStringLiteral("coalesce(upper(trim(%1)), '') in ('', :ds_tl, :ds_ytl)").arg(currency);
}

QString DocumentSums::rate() const
{
    // A rate is one that was given: empty, 0 and the login's stand-in 1 are
    // none (shell::DayRate), and a foreign row without one is worth nothing
    // in TL rather than a lira a dollar: its product is NULL, which a sum skips.
    const auto given = [](const QString& column) {
        return QStringLiteral("(case when %1 > 0 and %1 <> 1 then %1 end)").arg(column);
    };
    if (currency.isEmpty()) return QStringLiteral("1");
    if (usdRate.isEmpty()) return QStringLiteral("(case when %1 then 1 end)").arg(isTl());
    return QStringLiteral(
               "(case when %1 then 1 when upper(trim(%2)) = :ds_usd then %3 when upper(trim(%2)) = "
               ":ds_euro then %4 end)")
        .arg(isTl(), currency, given(usdRate), given(euroRate));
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
    const QString tl = isTl();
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
