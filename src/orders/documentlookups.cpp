/*
 * Turns a chosen account or stock card into the fields of a document being edited, and looks up
 * the rates and card keys needed for that. An account pick takes two steps:
 * `KeptAccountValues::of` keeps the card's rates, then `applyAccount` writes the header from the
 * card and the kept values and may return a price level. A stock pick goes through `fillFromCard`,
 * which reads price, discount and currency at such a level and converts with rates like those
 * `readDayRates` returns. The queries here only read the database.
 */
#include "documentlookups.h"

#include "cardpricechoices.h"
#include "database.h"
#include "displayformat.h"
#include "invoicemath.h"
#include "ledgervocabulary.h"
#include "messages.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "recordframe.h"
#include "sqltext.h"

namespace nor::orders {
namespace {

// Reads an empty card column as 0, so a missing price or discount needs no null check at each
// call.
double num(const stock::RecordValues& card, const QString& column)
{
    return card.isBlank(column) ? 0.0 : card.number(column);
}

// Ignores case and outer blanks of the level, because level names come in two spellings:
// `SatisFiyati1` in `pricelevel` and `SATISFIYATI2` in the comparisons below. Only `level` is
// trimmed, so `column` must be given without blanks.
bool levelIs(const QString& level, const QString& column)
{
    return level.trimmed().compare(column, Qt::CaseInsensitive) == 0;
}

}  // namespace

KeptAccountValues KeptAccountValues::of(const invoicing::AccountChoice& card, int defaultVatRate)
{
    KeptAccountValues k;
    // Only a missing VAT rate falls back to the default. With a default of 20, an empty rate gives
    // 20, while a card that says 0 keeps 0.
    k.kdvOrani = card.KDVORANI.value_or(static_cast<double>(defaultVatRate));
    k.karOrani = card.KARORANI;
    k.iskontoOrani = card.ISKONTOORANI;
    k.vadeGunSayisi = card.VADEGUNSAYISI;
    return k;
}

const QList<CardPriceItem>& cardPriceItems()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<CardPriceItem> items = [] {
        QList<CardPriceItem> l;
        for (const invoicing::CardPriceChoice& c : invoicing::cardPriceChoices())
            l << CardPriceItem{c.name, invoicing::cardPriceDesignCaption(c), c.key, c.column};
        return l;
    }();
    return items;
}

QString cardPriceCaption(const CardPriceItem& item, const stock::RecordValues& card)
{
    const double price = card.isBlank(item.column) ? 0.0 : card.number(item.column);
    // The item carries only its design caption, so the choice is found again by its column,
    // compared exactly. An item whose column matches none gets an empty caption.
    for (const invoicing::CardPriceChoice& c : invoicing::cardPriceChoices())
        if (c.column == item.column) return invoicing::cardPriceCaption(c, price);
    return {};
}

QStringList priceLevels()
{
    QStringList levels = invoicing::InvoiceLineEntry::priceLevels();
    // Two blank entries follow the named levels. In `fillFromCard`, a level without a price column
    // gives the price 0.
    levels << QString() << QString();
    return levels;
}

std::optional<QString> applyAccount(DeliveryNoteHeader& h, const invoicing::AccountChoice& c,
                                    const KeptAccountValues& kept, bool inserting, const DeliveryNoteSettings& settings,
                                    const QDate& today)
{
    // These fields follow the account on new and stored notes alike; what the `inserting` block
    // sets is left alone on a stored note.
    h.CARIUNVAN = c.CARIUNVAN;
    h.CARIKOD = c.CARIKOD;
    h.CARIADRES = c.CARIADRES;
    h.VDAIRESI = c.VDAIRESI;
    h.VNO = c.VNO;
    h.MUHASEBEKODU = c.MUHASEBEKODU;
    h.DOVIZPARABIRIMI = c.HESAPPARABIRIMI;
    h.SEVKADRESI = c.SEVKADRESI;
    h.ILI = c.ILI;
    h.ILCE = c.ILCE;
    if (inserting) {
        h.OZELKOD = c.OZELKOD1;
        // With the setting off the field is not cleared: an `E` already there stays.
        if (settings.otomatikFaturalastir()) h.FATURAOLUSTUR = QStringLiteral("E");
        h.SATISTEMSILCISI = c.ILGILI;
        h.ODEMESEKLI = c.CHESAPTURU;
        h.KDVORANI = kept.kdvOrani;
        h.KARORANI = kept.karOrani;
        // The account's discount goes here and not to `ISKONTOORANI`, which new lines take as
        // their default.
        h.ISTENENISKONTOORANI = kept.iskontoOrani;
        // A card text other than these two exact ones leaves the payment state unchanged.
        if (c.FKAPALIACIK == QLatin1String("KAPALI"))
            h.ACIKKAPALI = notepayment::kKapali;
        else if (c.FKAPALIACIK == QLatin1String("ACIK"))
            h.ACIKKAPALI = notepayment::kAcik;
    }
    // The status is tested apart from `inserting`: a note that is not new keeps its type and due
    // date even when its account changes.
    if (h.IRSALIYEDURUMU != notestatus::kYeni) return std::nullopt;
    // Counts from the `today` passed in, not from the note's own date. It runs before the customer
    // type is read, so an account of another type still sets the due date but changes neither note
    // type nor price level.
    h.VADETARIHI = invoicing::math::dayPlus(today, kept.vadeGunSayisi);
    if (c.MUSTERITIPI == QLatin1String("ALICI")) {
        h.IRSALIYETURU = notetype::kSatis;
        return pricelevel::kSatis1;
    }
    if (c.MUSTERITIPI == QLatin1String("SATICI")) {
        h.IRSALIYETURU = notetype::kAlim;
        return pricelevel::kAlis1;
    }
    return std::nullopt;
}

// Codes must match exactly, so an empty text or `usd` has no rate. The result is optional so that
// each caller picks its own fallback.
std::optional<double> rateOf(const QString& currency, const NoteRates& rates)
{
    if (currency == accounts::currency::kTl) return 1.0;
    if (currency == accounts::currency::kUsd) return rates.usd;
    if (currency == accounts::currency::kEuro) return rates.euro;
    return std::nullopt;
}

double fillFromCard(DocumentLine& line, const stock::RecordValues& card, const StockFillOptions& o,
                    invoicing::FillPath path)
{
    const auto text = [&](const char* c) { return card.text(QString::fromLatin1(c)).trimmed(); };
    const auto number = [&](const char* c) { return num(card, QString::fromLatin1(c)); };
    const QString& level = o.priceLevel;

    line.STOKKODU = text("STOKNO");
    line.BIRIM = text("BIRIM");
    const QString column = invoicing::InvoiceLineEntry::levelColumn(level);
    line.TUTAR = column.isEmpty() ? 0.0 : num(card, column);
    line.STOKADI = text("MALZEMEADI");
    line.MARKA = text("MARKA");
    line.KDVORANI = number("KDV");
    line.BIRIMCARPANI = number("BIRIMCARPANI");
    line.IKINCIBIRIM = text("IKINCIBIRIM");
    line.GRUPKODU = text("GRUPKODU");
    line.URETICI = text("URETICI");
    line.BARKODKODU = text("BARKODKODU");
    // A barcode of 8 characters is copied; one of 13 exceeds the 10 of `kOzelAlanWidth` and leaves
    // `OZELALAN` as it was instead of being cut.
    if (o.barcodeInSpecialField && line.BARKODKODU.size() <= kOzelAlanWidth) line.OZELALAN = line.BARKODKODU;
    line.MODEL = text("MODEL");
    line.RENK = text("RENK");
    line.STOKTURU = text("STOKTURU");
    line.OTV = number("OTV");
    line.BIRIMAGIRLIK = number("BIRIMAGIRLIK");

    QString currency = text("PARABIRIMI");
    // Levels 2 and 3 have their own discount and, when the card names one, their own currency.
    const auto levelCurrency = [&](const char* c) {
        const QString other = text(c);
        if (!other.isEmpty()) currency = other;
    };
    if (path == invoicing::FillPath::Picker) {
        // The level-1 discounts are the starting values, and the chain below replaces only the
        // side the level belongs to: at `SATISFIYATI2` the sales discount becomes `SATISISK2`,
        // while the purchase one stays `ALISISKONTOORANI`.
        double sales = number("SATISISKONTOORANI");
        double purchase = number("ALISISKONTOORANI");
        if (levelIs(level, QStringLiteral("SATISFIYATI2"))) {
            sales = number("SATISISK2");
            levelCurrency("PARABIRIMI2");
        } else if (levelIs(level, QStringLiteral("SATISFIYATI3"))) {
            sales = number("SATISISK3");
            levelCurrency("PARABIRIMI3");
        } else if (levelIs(level, QStringLiteral("ALISFIYATI2"))) {
            purchase = number("ALIMISK2");
            levelCurrency("PARABIRIMI2");
        } else if (levelIs(level, QStringLiteral("ALISFIYATI3"))) {
            purchase = number("ALIMISK3");
            levelCurrency("PARABIRIMI3");
        }
        line.ISKONTOORANI = levelIs(level, pricelevel::kAlis1) ? purchase : sales;
        line.ALISISKONTOOARANI = purchase;
        line.KARORANI = number("SATISKARORANI");
    } else {
        // With `SATISISK2` 10 and an account discount of 5, a level-2 line gets 15; at level 1 the
        // card's rate stands alone. This branch sets neither the purchase discount nor the profit
        // rate.
        const double a = o.accountDiscount;
        if (levelIs(level, pricelevel::kSatis1)) {
            line.ISKONTOORANI = number("SATISISKONTOORANI");
        } else if (levelIs(level, pricelevel::kAlis1)) {
            line.ISKONTOORANI = number("ALISISKONTOORANI");
        } else if (levelIs(level, QStringLiteral("SATISFIYATI2"))) {
            levelCurrency("PARABIRIMI2");
            line.ISKONTOORANI = number("SATISISK2") + a;
        } else if (levelIs(level, QStringLiteral("SATISFIYATI3"))) {
            levelCurrency("PARABIRIMI3");
            line.ISKONTOORANI = number("SATISISK3") + a;
        } else if (levelIs(level, QStringLiteral("ALISFIYATI2"))) {
            levelCurrency("PARABIRIMI2");
            line.ISKONTOORANI = number("ALIMISK2") + a;
        } else if (levelIs(level, QStringLiteral("ALISFIYATI3"))) {
            levelCurrency("PARABIRIMI3");
            line.ISKONTOORANI = number("ALIMISK3") + a;
        }
    }
    // The rate is set after the currency, so a level-2 or -3 price in
    // another currency is converted at that currency's rate.
    line.PARABIRIMI = currency;
    if (const std::optional<double> rate = rateOf(currency, o.rates)) line.DOVIZKURU = *rate;
    // Every line carries the card's first purchase price, typed or picked,
    // at the rate of the card's own currency: the profit and the invoice
    // made from the document compare the sale with a cost in the same currency.
    line.ALISBIRIMFIYATI = number("ALISFIYATI1");
    // Read from the card again, because a level may have changed `currency`. With USD at 30 and
    // EURO at 33, a USD card sold at a EURO level gets `DOVIZKURU` 33 and `ALISDOVIZKURU` 30.
    line.ALISDOVIZKURU = rateOf(text("PARABIRIMI"), o.rates).value_or(1.0);
    return number("KALANSTOKMIKTARI");
}

QStringList stockPanels(const stock::RecordValues& card, invoicing::FillPath path, double priceTaken)
{
    const bool typed = path == invoicing::FillPath::TypedCode;
    const QString pattern = typed ? QStringLiteral("#,###.00") : QString();
    const auto shown = [&](double value) { return displayformat::formatNumber(value, pattern); };
    return {QStringLiteral("Stk.Bakiyesi: ") + shown(num(card, QStringLiteral("KALANSTOKMIKTARI"))),
            QStringLiteral("1.Satış Fiyatı: ") + shown(typed ? num(card, QStringLiteral("SATISFIYATI1")) : priceTaken),
            QStringLiteral("1.Alış Fiyatı: ") + shown(num(card, QStringLiteral("ALISFIYATI1"))),
            QStringLiteral("Son Hark.Tarihi: ") +
                displayformat::formatValue(card.values.value(QStringLiteral("GUNCELLEMETARIHI"))),
            card.text(QStringLiteral("STOKNO")).trimmed(),
            card.text(QStringLiteral("MALZEMEADI")).trimmed()};
}

NoteRates readDayRates(Database& db, const QDate& day, Messages& messages, bool warn)
{
    // Starts from the defaults of `NoteRates`, so a currency without a rate is simply not
    // overwritten.
    NoteRates rates;
    const auto rate = [&](const QString& currency) {
        // When a day has several rows for a currency, the one with the lowest `kayit_no` counts.
        return Query::scalar(db, db.defaultTransaction(),
                             QStringLiteral("select first 1 satistutari from kurtakibi where tarih = :t and "
                                            "doviz_birimi = :b and doviz_turu = 'NORMAL' order by kayit_no"),
                             {{QStringLiteral("t"), QDateTime(day, QTime(0, 0))}, {QStringLiteral("b"), currency}});
    };
    const QVariant usd = rate(QStringLiteral("USD"));
    if (usd.isNull()) {
        if (warn) messages.warning(ratetext::kNoUsd);
    } else
        rates.usd = usd.toDouble();
    const QVariant euro = rate(QStringLiteral("EURO"));
    if (euro.isNull()) {
        if (warn) messages.warning(ratetext::kNoEuro);
    } else
        rates.euro = euro.toDouble();
    return rates;
}

bool openListed(Messages& messages, bool unsavedOther, invoicing::DocumentKeyList& list, qint64 key,
                const std::function<void()>& reload)
{
    // Tested first, so neither the reload nor the move in the list happens while unsaved entries
    // are pending.
    if (unsavedOther) {
        messages.warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    return runReportingErrors(messages, [&] {
        // The list moves only after the reload has returned without an exception, so it does not
        // end up on a document that could not be read.
        reload();
        list.locate(key);
    });
}

// The lowest key wins when a code occurs twice. The code is used as given, whereas `stockCardKeys`
// trims it.
qint64 stockCardKey(Database& db, Transaction& tr, const QString& company, const QString& code)
{
    // Ordered by an expression: the (company, code) index finds the card, where
    // ordered by the key itself every card of the company is walked.
    return Query::scalar(
               db, tr,
               QStringLiteral("select first 1 kayit_no from stok where stokno = :c and sirketkodu = :s "
                              "order by kayit_no + 0"),
               {{QStringLiteral("c"), shell::sqlValue(code)}, {QStringLiteral("s"), shell::sqlValue(company)}})
        .toLongLong();
}

QHash<QString, qint64> stockCardKeys(Database& db, Transaction& tr, const QString& company, const QStringList& codes)
{
    // One statement prepared once and run for each code: a long "in" list
    // costs the engine a comparison with every item for every row it reads.
    QHash<QString, qint64> out;
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first 1 kayit_no from stok where stokno = :c and sirketkodu = :s "
                       "order by kayit_no + 0"));
    for (const QString& c : codes) {
        const QString code = c.trimmed();
        // Blank codes and codes already in the map are skipped: `" A1"`, `"A1 "` and an empty text
        // lead to one lookup when the card A1 exists. Callers must trim a code before searching
        // the result.
        if (code.isEmpty() || out.contains(code)) continue;
        q.bind(QStringLiteral("c"), shell::sqlValue(code));
        q.bind(QStringLiteral("s"), shell::sqlValue(company));
        q.execute();
        if (q.next()) out.insert(code, q.value(0).toLongLong());
        // Ends this result so that the prepared statement can be bound and run for the next code.
        q.close();
    }
    return out;
}

}  // namespace nor::orders
