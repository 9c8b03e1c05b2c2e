/*
 * Settles the rate at which USD and EURO amounts are stored and words the refusal when there is
 * none. The decisions rest on isForeign() and isGiven(): a currency that needs no rate is let
 * through, a given rate wins, and only then does ofDay() ask the rate table. rateFor() decides for
 * one document; takeLineRate() and takeDocumentRates() call it and put the rate into the caller's
 * variables.
 */
#include "dayrate.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>

#include <cmath>

namespace nor::shell {

DayRate::DayRate(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

bool DayRate::isForeign(const QString& currency)
{
    const QString c = currency.trimmed().toUpper();
    return c == QLatin1String("USD") || c == QLatin1String("EURO");
}

bool DayRate::isGiven(std::optional<double> rate)
{
    // The null test comes first, as the others read the value. Exactly 1 is turned down while
    // 1.0001 passes; NaN and infinity are turned down too.
    return rate && std::isfinite(*rate) && *rate > 0.0 && *rate != 1.0;
}

QString DayRate::shown(double rate, const QString& pattern)
{
    return isGiven(rate) ? displayformat::formatNumber(rate, pattern) : kNoRate;
}

QString DayRate::missing(const QString& currency, const QDate& day)
{
    return QStringLiteral(
               "%1 için %2 gününün kuru bulunamadı. Döviz Kurları ekranından o günün kurunu giriniz "
               "ya da işlemin kurunu yazınız.")
        .arg(currency.trimmed().toUpper(), day.toString(QStringLiteral("dd.MM.yyyy")));
}

QString DayRate::unpriced(const QString& code, const QString& currency)
{
    return QStringLiteral(
               "%1 satırı %2 kuru olmadan fiyatlanmış. Döviz Kurları ekranından günün kurunu giriniz ve satırı "
               "yeniden giriniz.")
        .arg(code.trimmed(), currency.trimmed().toUpper());
}

QStringList DayRate::unpricedLines(const QString& documentCurrency, const QList<PricedLine>& lines, bool toDocument)
{
    QStringList out;
    const QString own = documentCurrency.trimmed().toUpper();
    for (const PricedLine& l : lines) {
        const QString currency = l.currency.trimmed().toUpper();
        if (!isForeign(currency) || (toDocument && currency == own) || isGiven(l.rate)) continue;
        out << unpriced(l.code, currency);
    }
    return out;
}

// With several rows for the day, the one with the highest kayit_no wins. A stored rate that
// isGiven() turns down, such as 0 or 1, counts as no rate.
std::optional<double> DayRate::ofDay(const QString& currency, const QDate& day)
{
    // The day as a range: a row stored with its time of day is still that day's.
    const QVariant rate =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 satistutari from kurtakibi where tarih >= :gun and tarih < "
                                     ":ertesi and doviz_birimi = :birim and doviz_turu = :tur order by kayit_no desc"),
                      {{QStringLiteral("gun"), QDateTime(day, QTime(0, 0))},
                       {QStringLiteral("ertesi"), QDateTime(day.addDays(1), QTime(0, 0))},
                       {QStringLiteral("birim"), currency.trimmed().toUpper()},
                       {QStringLiteral("tur"), QStringLiteral("NORMAL")}});
    if (rate.isNull() || !isGiven(rate.toDouble())) return std::nullopt;
    return rate.toDouble();
}

DayRate::Outcome DayRate::rateFor(const QString& currency, const QDate& day, std::optional<double> given)
{
    // The caller's value goes back untouched, so an empty rate here is no refusal; only the
    // refusal text tells the two apart.
    if (!isForeign(currency)) return {given, {}};
    if (isGiven(given)) return {given, {}};
    const QDate when = day.isValid() ? day : QDate::currentDate();
    if (const std::optional<double> table = ofDay(currency, when)) return {table, {}};
    return {std::nullopt, missing(currency, when)};
}

double DayRate::lineRate(const QString& currency, const QDate& day, double current)
{
    if (!isForeign(currency)) return 1.0;
    if (isGiven(current)) return current;
    return ofDay(currency, day).value_or(0.0);
}

QString DayRate::takeLineRate(const QString& currency, const QDate& day, double& rate)
{
    if (!isForeign(currency)) {
        // A rate of 0 or less becomes 1, while a positive one is kept.
        if (rate <= 0.0) rate = 1.0;
        return {};
    }
    const Outcome taken = rateFor(currency, day, rate);
    if (!taken.rate) return taken.refusal;
    rate = *taken.rate;
    return {};
}

QStringList DayRate::takeDocumentRates(const QStringList& currencies, double& usd, double& euro, const QDate& day)
{
    QStringList out;
    QStringList asked;
    for (const QString& c : currencies) {
        const QString currency = c.trimmed().toUpper();
        // Each foreign currency is looked up once, however often it is listed: "usd", "USD " and
        // "EURO" make two lookups and at most two refusals.
        if (!isForeign(currency) || asked.contains(currency)) continue;
        asked << currency;
        double& rate = currency == QLatin1String("EURO") ? euro : usd;
        // On a refusal the header's rate keeps its old value, and the loop goes on so that the
        // user sees both refusals together.
        const Outcome o = rateFor(currency, day, rate);
        if (!o.refusal.isEmpty())
            out << o.refusal;
        else if (o.rate)
            rate = *o.rate;
    }
    return out;
}

}  // namespace nor::shell
