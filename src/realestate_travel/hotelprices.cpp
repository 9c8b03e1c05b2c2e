/*
 * Computes a hotel booking's nights, its totals per currency and the VAT split of the TL totals,
 * working directly on the RecordValues passed in and keeping nothing between calls. takeNights()
 * and takeAgreement() only store inputs, so totals() has to run after either of them, and
 * customerTotal() and hotelTotal() merely read back what totals() last stored. columnsOf() ties a
 * currency to its four columns, so the methods share one mapping.
 */
#include "hotelprices.h"

#include "decimal.h"

#include <algorithm>

namespace nor::realestate {

using columns::RecordValues;

namespace {

QDate dayOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    // A plain date is returned as it stands; anything else is read as a date-time and loses its
    // time of day, so the hour never affects the count of nights.
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

double value(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

void set(RecordValues& r, const char* column, double v)
{
    r.set(QString::fromLatin1(column), v);
}

/// The customer's and the hotel's columns of one currency.
struct CurrencyColumns {
    const char* price;
    const char* total;
    const char* hotelPrice;
    const char* hotelTotal;
};

CurrencyColumns columnsOf(HotelPrices::Currency c)
{
    switch (c) {
        case HotelPrices::Currency::TL:
            return {"ODAFIYATITL", "GENELTOPLAMTL", "OTELBIRIMFIYATITL", "OTELGENELTOPLAMTL"};
        case HotelPrices::Currency::USD:
            return {"ODAFIYATIUSD", "GENELTOPLAMUSD", "OTELBIRIMFIYATIUSD", "OTELGENELTOPLAMUSD"};
        case HotelPrices::Currency::EURO:
            return {"ODAFIYATIEURO", "GENELTOPLAMEURO", "OTELBIRIMFIYATIEURO", "OTELGENELTOPLAMEURO"};
    }
    return {};
}

std::optional<HotelPrices::Currency> currencyNamed(const QString& name)
{
    // Spaces around the name are dropped, but the case must match: " USD " is found, "usd" is not.
    const QString n = name.trimmed();
    if (n == QLatin1String("TL")) return HotelPrices::Currency::TL;
    if (n == QLatin1String("USD")) return HotelPrices::Currency::USD;
    if (n == QLatin1String("EURO")) return HotelPrices::Currency::EURO;
    return std::nullopt;
}

}  // namespace

std::optional<double> HotelPrices::nights(const QDate& entry, const QDate& exit)
{
    if (!entry.isValid() || !exit.isValid()) return std::nullopt;
    // 1 June to 4 June gives 3, the same day gives 0, and 4 June back to 1 June gives -3; totals()
    // later treats the last two alike.
    return static_cast<double>(entry.daysTo(exit));
}

bool HotelPrices::takeNights(RecordValues& booking)
{
    const std::optional<double> n = nights(dayOf(booking, "GIRISTARIHI"), dayOf(booking, "CIKISTARIHI"));
    if (!n) return false;
    set(booking, "KALINANGUN", *n);
    return true;
}

double HotelPrices::vatDivisor(const RecordValues& booking)
{
    // A rate of 20 gives (20 + 100) / 100 = 1.2, and an empty rate gives 1, which leaves the
    // amount whole and the VAT at 0.
    return (value(booking, "KDVORANI") + 100.0) / 100.0;
}

void HotelPrices::totals(RecordValues& booking)
{
    // Every amount to the kuruş: the VAT is what the rounded total holds
    // beyond its rounded net, so the two add up to it.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    // Nights of none or fewer sell nothing.
    const double nightCount = std::max(value(booking, "KALINANGUN"), 0.0);
    const double rooms = value(booking, "ODASAYISI");
    for (const Currency c : {Currency::TL, Currency::USD, Currency::EURO}) {
        const CurrencyColumns cols = columnsOf(c);
        set(booking, cols.total, kurus(nightCount * value(booking, cols.price) * rooms));
        set(booking, cols.hotelTotal, kurus(nightCount * value(booking, cols.hotelPrice) * rooms));
    }
    const double divisor = vatDivisor(booking);
    // Read back after the loop has stored it, so the split starts from the rounded total. With
    // 100.00 at 20 %, the net is 83.33 and the VAT 100.00 - 83.33 = 16.67; the outer rounding
    // removes the binary remainder of that subtraction.
    const double customer = value(booking, "GENELTOPLAMTL");
    set(booking, "TOPLAMTUTAR", kurus(customer / divisor));
    set(booking, "KDVTUTARI", kurus(customer - kurus(customer / divisor)));
    const double hotel = value(booking, "OTELGENELTOPLAMTL");
    set(booking, "OTELTOPLAMTUTAR", kurus(hotel / divisor));
    set(booking, "OTELKDVTUTARI", kurus(hotel - kurus(hotel / divisor)));
}

void HotelPrices::takeAgreement(RecordValues& booking, Currency currency, double salePrice, double costPrice)
{
    const CurrencyColumns cols = columnsOf(currency);
    set(booking, cols.price, salePrice);
    set(booking, cols.hotelPrice, costPrice);
}

std::optional<double> HotelPrices::customerTotal(const RecordValues& booking, const QString& currency)
{
    const std::optional<Currency> c = currencyNamed(currency);
    if (!c) return std::nullopt;
    return value(booking, columnsOf(*c).total);
}

std::optional<double> HotelPrices::hotelTotal(const RecordValues& booking, const QString& currency)
{
    const std::optional<Currency> c = currencyNamed(currency);
    if (!c) return std::nullopt;
    return value(booking, columnsOf(*c).hotelTotal);
}

}  // namespace nor::realestate
