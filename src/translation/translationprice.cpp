/*
 * Works out the amounts of a translation job from its own columns, in a fixed order: customer and
 * intermediary, then the translator, then zeros for parties without an account code, and the
 * profit last because it is taken from the results. An amount left unset means "keep what the job
 * holds", both when the profit is taken and when applyTo() writes the amounts back. An unusable
 * page size ends the calculation on the spot, with the reason in the error text.
 */
#include "translationprice.h"

#include "decimal.h"

namespace nor::translation {

using columns::RecordValues;

const QString TranslationPrice::kCharacters = QStringLiteral("KARAKTER");
const QString TranslationPrice::kWords = QStringLiteral("KELİME");
const QString TranslationPrice::kPages = QStringLiteral("SAYFA");

namespace {

/// N of the "KELİME" basis: a whole number above 0, else none.
std::optional<double> wordsOfPage(const QString& text)
{
    // Empty text, "12,5", "0" and "-3" all give none, so the callers never divide by zero or by a
    // negative N.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return static_cast<double>(n);
}

QString badWordsText(const QString& text)
{
    return QStringLiteral("Kelime Sayısı Parametresi Geçersiz: \"%1\". 0'dan Büyük Bir Tam Sayı Olmalıdır.")
        .arg(text.trimmed());
}

}  // namespace

void PriceAmounts::applyTo(RecordValues& job) const
{
    // An unset amount is skipped and its column keeps its value; a 0 set for an unnamed party is a
    // value and is written.
    const auto put = [&job](const char* column, const std::optional<double>& v) {
        if (v) job.set(QString::fromLatin1(column), *v);
    };
    put("MUSTERITUTARI", net);
    put("MUSTERIKDVTUTARI", vat);
    put("MUSTERIGENELTOPLAM", total);
    put("ARACITUTARI", intermediary);
    put("CEVIRMENTUTARI", fee);
    put("KARTUTARI", profit);
}

PriceAmounts TranslationPrice::calculate(const RecordValues& job, const QString& wordsPerPage)
{
    PriceAmounts out;
    const double characters = job.number(QStringLiteral("KARAKTERSAYISI"));
    const double pages = job.number(QStringLiteral("CIKANSAYFASAYISI"));
    const double vatRate = job.number(QStringLiteral("KDVORANI"));
    const double customerPrice = job.number(QStringLiteral("MUSTERIBIRIMFIYAT"));
    const double intermediaryPrice = job.number(QStringLiteral("ARACIBIRIMFIYAT"));
    const double translatorPrice = job.number(QStringLiteral("CEVIRMENBIRIMFIYAT"));
    const double translatorCount = job.number(QStringLiteral("CEVKAREKTERSAYISI"));

    // Customer side; the intermediary follows the customer's basis.
    const QString customerBasis = job.text(QStringLiteral("MUSTERIFIYATTURU"));
    if (customerBasis == kCharacters) {
        // The price is per 1000 characters: 50 for 2500 characters gives 50 / 1000 * 2500 = 125.
        out.net = customerPrice / 1000 * characters;
        out.vat = customerPrice / 1000 * characters * vatRate / 100;
        out.intermediary = intermediaryPrice / 1000 * characters;
    } else if (customerBasis == kWords) {
        const std::optional<double> n = wordsOfPage(wordsPerPage);
        if (!n) {
            // Returning here leaves every amount unset, the translator's fee and the profit
            // included.
            out.error = badWordsText(wordsPerPage);
            return out;
        }
        out.net = customerPrice / *n * pages;
        out.vat = customerPrice / *n * pages * vatRate / 100;
        out.intermediary = intermediaryPrice / *n * pages;
    } else if (customerBasis == kPages) {
        out.net = pages * customerPrice;
        out.vat = pages * customerPrice * vatRate / 100;
        out.intermediary = pages * intermediaryPrice;
    }
    // Stored to the kuruş as printed: the VAT of the rounded net, the total their sum.
    const auto kurus = [](std::optional<double>& v) {
        // An unset amount must stay unset here; turning it into 0 would overwrite the job's stored
        // value.
        if (v) v = roundHalfAway(*v, 2);
    };
    kurus(out.intermediary);
    if (out.net) {
        kurus(out.net);
        // With a net of 10.05 and a rate of 18 the VAT is 1.809, kept as 1.81, and the total is
        // 11.86, so the three printed figures add up.
        out.vat = roundHalfAway(*out.net * vatRate / 100, 2);
        out.total = *out.net + *out.vat;
    }

    // Translator side: the job's count, or the translator's own when he counted more than none.
    const QString translatorBasis = job.text(QStringLiteral("CEVIRMENFIYATTURU"));
    const double jobCount = translatorBasis == kCharacters ? characters : pages;
    // The translator's own count is taken in the unit of his basis: characters for "KARAKTER",
    // pages otherwise.
    const double count = translatorCount > 0 ? translatorCount : jobCount;
    if (translatorBasis == kCharacters) {
        out.fee = translatorPrice / 1000 * count;
    } else if (translatorBasis == kWords) {
        const std::optional<double> n = wordsOfPage(wordsPerPage);
        if (!n) {
            // The customer's side, priced on another basis, stands; the profit stays unset.
            out.error = badWordsText(wordsPerPage);
            return out;
        }
        out.fee = translatorPrice / *n * count;
    } else if (translatorBasis == kPages) {
        out.fee = count * translatorPrice;
    }
    kurus(out.fee);

    // A party that is not named gets nothing.
    if (job.isBlank(QStringLiteral("MUSTERICARIKOD"))) {
        // Set even when the basis priced nothing, so a stored total is replaced by 0 too.
        out.total = 0.0;
        out.vat = 0.0;
    }
    if (job.isBlank(QStringLiteral("ARACICARIKOD"))) out.intermediary = 0.0;
    if (job.isBlank(QStringLiteral("CEVIRMENCARIKOD"))) out.fee = 0.0;

    // Falls back to the stored column, so a total typed by hand still counts in the profit.
    const auto value = [&job](const std::optional<double>& v, const char* column) {
        return v ? *v : job.number(QString::fromLatin1(column));
    };
    // A total of 118 with a fee of 40, an intermediary amount of 10 and VAT of 18 leaves 50; the
    // result may be negative.
    out.profit = roundHalfAway(value(out.total, "MUSTERIGENELTOPLAM") -
                                   (value(out.fee, "CEVIRMENTUTARI") + value(out.intermediary, "ARACITUTARI") +
                                    value(out.vat, "MUSTERIKDVTUTARI")),
                               2);
    return out;
}

}  // namespace nor::translation
