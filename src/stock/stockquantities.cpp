#include "stockquantities.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <map>

namespace nor::stock {
namespace {

// Both shapes read the stock's rows through the STOKNO index; the company
// narrows them. The two-query shapes count a row only under its own
// direction, the one-query shapes count whatever quantity a row holds.
const QString kTwoQuerySums = QStringLiteral(
    "select sum(case when islemturu = :giris then girismiktar end),"
    " sum(case when islemturu = :cikis then cikismiktar end),"
    " avg(case when islemturu = :giris then girisibirimfiyat end),"
    " avg(case when islemturu = :cikis then cikisbirimfiyat end)"
    " from stokhareketi where stokno = :stokno and sirketkodu = :sirketkodu");
const QString kOneQuerySums = QStringLiteral(
    "select sum(girismiktar), sum(cikismiktar), avg(girisibirimfiyat), avg(cikisbirimfiyat)"
    " from stokhareketi where stokno = :stokno and sirketkodu = :sirketkodu");

// The columns a card's own recount fills when empty, with their fill value.
const QStringList kZeroFilled{
    QStringLiteral("ALISFIYATI1"),  QStringLiteral("ALISFIYATI2"),  QStringLiteral("ALISFIYATI3"),
    QStringLiteral("ALISFIYATI4"),  QStringLiteral("ALISFIYATI5"),  QStringLiteral("SATISFIYATI1"),
    QStringLiteral("SATISFIYATI2"), QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"),
    QStringLiteral("SATISFIYATI5"), QStringLiteral("KDV")};
const QString kMultiplier = QStringLiteral("BIRIMCARPANI");
const QString kCurrency = QStringLiteral("PARABIRIMI");

QString cardSelect()
{
    return QStringLiteral("select kayit_no, stokacilismiktari, ") + kMultiplier + QStringLiteral(", ") + kCurrency
           + QStringLiteral(", ") + kZeroFilled.join(QStringLiteral(", "))
           + QStringLiteral(" from stok where stokno = :stokno and sirketkodu = :sirketkodu order by kayit_no");
}

bool averagesWritten(RecountShape shape)
{
    return shape == RecountShape::TwoQueryWithAverages || shape == RecountShape::OneQueryWithAverages;
}

bool twoQuery(RecountShape shape)
{
    return shape == RecountShape::TwoQueryWithAverages || shape == RecountShape::TwoQuery;
}

QString priceColumn(const PriceLevelWrite& price)
{
    return (price.side == PriceLevelWrite::Side::Purchase ? QStringLiteral("ALISFIYATI")
                                                          : QStringLiteral("SATISFIYATI"))
           + QString::number(price.level);
}

struct LedgerSums {
    double in = 0.0;
    double out = 0.0;
    double inAverage = 0.0;
    double outAverage = 0.0;
};

// A card of the code, with the columns its recount writes besides the cache.
struct Card {
    qint64 key = 0;
    double opening = 0.0;
    std::map<QString, QVariant> assignments;  // column → value
};

void bindStock(Query& q, const StockRef& stock)
{
    q.bind(QStringLiteral("stokno"), stock.stokno);
    q.bind(QStringLiteral("sirketkodu"), stock.company);
}

LedgerSums ledgerSums(Database& db, Transaction& tr, const StockRef& stock, RecountShape shape)
{
    Query q(db, tr);
    q.prepare(twoQuery(shape) ? kTwoQuerySums : kOneQuerySums);
    bindStock(q, stock);
    if (twoQuery(shape)) {
        q.bind(QStringLiteral("giris"), directionText(Direction::In));
        q.bind(QStringLiteral("cikis"), directionText(Direction::Out));
    }
    q.execute();
    q.next();  // an aggregate always gives one row; NULL (no rows, or none of a direction) reads as 0
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

// Every card of the code keeps its own opening quantity and its own empty columns.
QList<Card> cardsOf(Database& db, Transaction& tr, const RecountRequest& request, const StockRef& stock)
{
    Query q(db, tr);
    q.prepare(cardSelect());
    bindStock(q, stock);
    q.execute();
    QList<Card> cards;
    while (q.next()) {
        Card card;
        card.key = q.value(0).toLongLong();
        card.opening = q.value(1).toDouble();
        if (request.fillEmptyColumns) {
            card.assignments[kMultiplier] = q.isNull(2) ? QVariant(1.0) : q.value(2);
            const QString currency = q.value(3).toString();
            card.assignments[kCurrency] = currency.trimmed().isEmpty() ? QStringLiteral("TL") : currency;
            for (int i = 0; i < kZeroFilled.size(); ++i)
                card.assignments[kZeroFilled.at(i)] = q.isNull(4 + i) ? QVariant(0.0) : q.value(4 + i);
        }
        if (request.price) card.assignments[priceColumn(*request.price)] = request.price->price;
        cards << card;
    }
    return cards;
}

}  // namespace

StockQuantities::StockQuantities(Database& db, Transaction& tr, QDate today) : m_db(db), m_tr(tr), m_today(today) {}

StockCardTotals StockQuantities::kalanstok(const RecountRequest& request)
{
    StockCardTotals result;
    result.stock = {shell::sqlValue(request.stock.company).toString(),
                    shell::sqlValue(request.stock.stokno).toString()};
    QStringList refused;
    if (result.stock.company.isEmpty()) refused << QStringLiteral("Şirket Kodu Boş Olamaz");
    if (result.stock.stokno.isEmpty()) refused << QStringLiteral("Stok Kodu Boş Olamaz");
    if (request.price && (request.price->level < 1 || request.price->level > 5))
        refused << QStringLiteral("Fiyat Seviyesi 1 ile 5 Arasında Olmalı");
    if (!refused.isEmpty()) throw StockLedgerError(refused);

    UnitOfWork unit(m_tr);
    const LedgerSums sums = ledgerSums(m_db, m_tr, result.stock, request.shape);
    result.TOPLAMGIRISMIKTARI = sums.in;
    result.TOPLAMCIKISMIKTARI = sums.out;
    result.KALANSTOKMIKTARI = sums.in - sums.out;  // a code without a card: nothing to add, nothing written
    const bool averages = averagesWritten(request.shape);
    if (averages) {
        result.ORTALISTUTARI = sums.inAverage;
        result.ORTSATISTUTARI = sums.outAverage;
    }

    const QList<Card> cards = cardsOf(m_db, m_tr, request, result.stock);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Card& card = cards.at(i);
        QString sql = QStringLiteral(
            "update stok set guncellemetarihi = :guncellemetarihi, kalanstokmiktari = :kalanstokmiktari,"
            " toplamgirismiktari = :toplamgirismiktari, toplamcikismiktari = :toplamcikismiktari");
        if (averages) sql += QStringLiteral(", ortalistutari = :ortalistutari, ortsatistutari = :ortsatistutari");
        for (const auto& assignment : card.assignments) sql += QStringLiteral(", %1 = :%1").arg(assignment.first);
        sql += QStringLiteral(" where kayit_no = :kayit_no and sirketkodu = :sirketkodu");

        Query q(m_db, m_tr);
        q.prepare(sql);
        const double remaining = sums.in - sums.out + card.opening;
        q.bind(QStringLiteral("guncellemetarihi"), m_today);
        q.bind(QStringLiteral("kalanstokmiktari"), remaining);
        q.bind(QStringLiteral("toplamgirismiktari"), sums.in);
        q.bind(QStringLiteral("toplamcikismiktari"), sums.out);
        if (averages) {
            q.bind(QStringLiteral("ortalistutari"), sums.inAverage);
            q.bind(QStringLiteral("ortsatistutari"), sums.outAverage);
        }
        for (const auto& assignment : card.assignments) q.bind(assignment.first, assignment.second);
        q.bind(QStringLiteral("kayit_no"), card.key);
        q.bind(QStringLiteral("sirketkodu"), result.stock.company);
        q.execute();
        if (i == 0) result.KALANSTOKMIKTARI = remaining;
        result.cardsWritten += static_cast<int>(q.rowsAffected());
    }
    unit.commit();
    return result;
}

}  // namespace nor::stock
