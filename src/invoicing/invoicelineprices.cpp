/*
 * Looks up and computes prices for invoice lines without writing to the database. lastSale and
 * lastInvoiced each fetch one newest row, from the stock movements and from the invoice lines
 * respectively, using the connection, transaction and company given at construction. The static
 * methods work on values the caller passes in: a PreviousPrice from lastSale can go into warning,
 * and a card from stockCard into priceMenuCaption, which reads its price through cardPrice.
 */
#include "invoicelineprices.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "invoicelineentry.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"

namespace nor::invoicing {

InvoiceLinePrices::InvoiceLinePrices(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// The latest movement is the one with the highest kayit_no, not the latest islemtarihi, so a
// higher key with an earlier date wins. A null price comes back as 0 and a null date as an empty
// text; nullopt means that no row matched.
std::optional<PreviousPrice> InvoiceLinePrices::lastSale(const QString& account, const QString& stockCode) const
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select first 1 tutar, islemtarihi from stokhareketi where carikodu = :c and "
                       "stokno = :s and sirketkodu = :k and islemturu = :t order by kayit_no desc"));
    q.bind(QStringLiteral("c"), shell::sqlValue(account));
    q.bind(QStringLiteral("s"), shell::sqlValue(stockCode));
    q.bind(QStringLiteral("k"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("t"), QStringLiteral("ÇIKIŞ"));
    q.execute();
    if (!q.next()) return std::nullopt;
    PreviousPrice p;
    p.price = q.isNull(0) ? 0.0 : q.value(0).toDouble();
    if (!q.isNull(1)) p.date = displayformat::formatDate(q.value(1).toDate());
    q.close();
    return p;
}

bool InvoiceLinePrices::comparedKind(const QString& k)
{
    return k == kind::kSatis || k == kind::kAlimIade || k == kind::kGelir;
}

QString InvoiceLinePrices::warning(const QString& mode, const QString& shownPrice, const PreviousPrice& previous,
                                   double current)
{
    // A current price of zero or less gives no warning in either mode. Under mode "1" a previous
    // price of 120 and a current one of 100 end in "Altında"; equal prices, or a mode other than
    // "1" and "2", give an empty text.
    if (current <= 0.0) return {};
    QString ending;
    if (mode == QLatin1String("1") && previous.price > current)
        ending = QStringLiteral(") Altında");
    else if (mode == QLatin1String("2") && previous.price < current)
        ending = QStringLiteral(") üstünde");
    else
        return {};
    // shownPrice is printed as passed in while only current takes part in the comparison, so the
    // caller has to keep the two in step.
    return QStringLiteral("Birim Fiyatınız (") + shownPrice + QStringLiteral(") Bu Müşteriye Daha Önceden (") +
           previous.date + QStringLiteral(") verdiğiniz Fiyatın (") +
           displayformat::formatNumber(previous.price, displayformat::kindPattern(displayformat::FieldKind::Price)) +
           ending;
}

std::optional<double> InvoiceLinePrices::unitPriceFromAmount(double amount, double quantity)
{
    if (quantity == 0.0) return std::nullopt;
    return amount / quantity;
}

std::optional<WantedTotal> InvoiceLinePrices::wantedTotal(double currentTotal, double currentDiscount, double vatRate,
                                                          double wanted)
{
    // The totals take the header discount off the goods and off the VAT
    // base too: each unit of discount lowers the grand total by
    // (1 + rate / 100), the rate being the one the discount carries.
    const double perUnit = 1.0 + vatRate / 100.0;
    // A rate of -100 or lower would make the divisor below zero or negative.
    if (perUnit <= 0.0) return std::nullopt;
    WantedTotal w;
    w.GENELTOPLAM = wanted;
    // With a total of 1200, a discount of 50, a rate of 20 and a wanted total of 1080, (1200 -
    // 1080) / 1.2 = 100 is added and the discount becomes 150. A wanted total above the current
    // one makes the added term negative and so lowers the discount.
    w.ISKONTO1 = currentDiscount + (currentTotal - wanted) / perUnit;
    return w;
}

const QList<PriceMenuItem>& InvoiceLinePrices::priceMenu()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid for callers that hold it.
    static const QList<PriceMenuItem> items = [] {
        QList<PriceMenuItem> l;
        // The item name is the number followed by a fixed 1: i = 2 gives "SatFyat21", column
        // "SATISFIYATI2" and shortcut "Ctrl+2".
        for (int i = 1; i <= 5; ++i)
            l << PriceMenuItem{QStringLiteral("SatFyat") + QString::number(i) + QLatin1Char('1'),
                               QStringLiteral("Satış Fıyatı %1 :").arg(i), QStringLiteral("Satış Fıyatı %1 :  ").arg(i),
                               QStringLiteral("SATISFIYATI%1").arg(i), QStringLiteral("Ctrl+%1").arg(i)};
        l << PriceMenuItem{QStringLiteral("SatFyat61"), QStringLiteral("Ort. Satış Fiyatı"),
                           QStringLiteral("Ort.S Fıyatı   :  "), QStringLiteral("ORTSATISTUTARI"), QString()};
        for (int i = 1; i <= 5; ++i)
            l << PriceMenuItem{QStringLiteral("AlmFiyat") + QString::number(i) + QLatin1Char('1'),
                               QStringLiteral("Alım Fiyatı %1 :").arg(i), QStringLiteral("Alım Fıyatı  %1 :  ").arg(i),
                               QStringLiteral("ALISFIYATI%1").arg(i), QStringLiteral("Shift+%1").arg(i)};
        l << PriceMenuItem{QStringLiteral("AlmFiyat61"), QStringLiteral("Ort.Alış Fiyatı"),
                           QStringLiteral("Ort.A Fıyatı   :  "), QStringLiteral("ORTALISTUTARI"), QString()};
        return l;
    }();
    return items;
}

double InvoiceLinePrices::cardPrice(const stock::RecordValues& card, const QString& column)
{
    return card.isBlank(column) ? 0.0 : card.number(column);
}

QString InvoiceLinePrices::priceMenuCaption(const PriceMenuItem& item, const stock::RecordValues& card,
                                            const QString& format)
{
    const QString pattern = format.isEmpty() ? QStringLiteral("#,##0.00") : format;
    return item.caption + displayformat::formatNumber(cardPrice(card, item.column), pattern) + QStringLiteral("  ");
}

double InvoiceLinePrices::withoutVat(double price, double vatRate)
{
    // Divides by the VAT factor instead of subtracting a percentage: 118 at a rate of 18 is 118 /
    // 1.18 = 100.
    return price / (vatRate / 100.0 + 1.0);
}

std::optional<InvoicedPrice> InvoiceLinePrices::lastInvoiced(const QString& account, const QString& stockCode,
                                                             qint64 exceptInvoice) const
{
    if (account.trimmed().isEmpty() || stockCode.trimmed().isEmpty()) return std::nullopt;
    Query q(m_db, m_tr);
    // A line whose faturakayitno is null fails the <> test in SQL and is left out, whatever
    // exceptInvoice is.
    q.prepare(
        QStringLiteral("select first 1 tutar, iskontoorani, iskontoorani2, kdvorani, dovizkuru from faturahareketi "
                       "where stokkodu = :k and carikod = :c and sirketkodu = :s and faturakayitno <> :f "
                       "order by faturatarihi desc, kayitno desc"));
    q.bind(QStringLiteral("k"), shell::sqlValue(stockCode));
    q.bind(QStringLiteral("c"), shell::sqlValue(account));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("f"), static_cast<double>(exceptInvoice));
    q.execute();
    if (!q.next()) return std::nullopt;
    InvoicedPrice p;
    p.TUTAR = q.value(0).toDouble();
    p.ISKONTOORANI = q.value(1).toDouble();
    p.ISKONTOORANI2 = q.value(2).toDouble();
    p.KDVORANI = q.value(3).toDouble();
    p.DOVIZKURU = q.value(4).toDouble();
    return p;
}

std::optional<stock::RecordValues> InvoiceLinePrices::stockCard(const QString& stockCode) const
{
    if (stockCode.trimmed().isEmpty()) return std::nullopt;
    // Default options leave barcode mode off and name no search column, so the code is looked up
    // as a stock number even where the window itself searches by another column. When several
    // cards match, the first one returned is used.
    const QList<stock::RecordValues> cards =
        InvoiceLineEntry(m_db, m_tr, m_company).findByCode(stockCode, LineEntryOptions{});
    if (cards.isEmpty()) return std::nullopt;
    return cards.first();
}

}  // namespace nor::invoicing
