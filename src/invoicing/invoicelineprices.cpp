#include "invoicelineprices.h"

#include "displayformat.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"

namespace nor::invoicing {

InvoiceLinePrices::InvoiceLinePrices(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{
}

std::optional<PreviousPrice> InvoiceLinePrices::lastSale(const QString& account, const QString& stockCode) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 tutar, islemtarihi from stokhareketi where carikodu = :c and "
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
    if (current <= 0.0) return {};
    QString ending;
    if (mode == QLatin1String("1") && previous.price > current) ending = QStringLiteral(") Altında");
    else if (mode == QLatin1String("2") && previous.price < current) ending = QStringLiteral(") üstünde");
    else return {};
    return QStringLiteral("Birim Fiyatınız (") + shownPrice + QStringLiteral(") Bu Müşteriye Daha Önceden (") +
           previous.date + QStringLiteral(") verdiğiniz Fiyatın (") + QString::number(previous.price) + ending;
}

std::optional<double> InvoiceLinePrices::unitPriceFromAmount(double amount, double quantity)
{
    if (quantity == 0.0) return std::nullopt;
    return amount / quantity;
}

WantedTotal InvoiceLinePrices::wantedTotal(double currentTotal, double vatRate, double wanted)
{
    WantedTotal w;
    w.GENELTOPLAM = wanted;
    if (vatRate > 0.0)
        w.ISKONTO1 = wanted - wanted / ((vatRate + 100.0) / 100.0);
    else
        w.ISKONTO1 = currentTotal - wanted;
    return w;
}

}  // namespace nor::invoicing
