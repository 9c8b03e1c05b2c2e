#include "stockquantities.h"

#include "database.h"
#include "kepttotals.h"
#include "query.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <optional>

namespace nor::stock {
namespace {

// Both shapes read a stock's rows through the (SIRKETKODU, STOKNO) index.
// The two-query shapes count a row only under its own direction, the
// one-query shapes count whatever quantity a row holds. One statement per
// code: an aggregate of one code streams through the index, where a list of
// codes would sort all their rows (busy stocks have thousands).
// The averages are of the unit prices in TL, each row at its document's
// rate: a USD invoice's price never stands beside a TL one as it is.
QString sumsSelect(bool twoQuery)
{
    const QString sums = (twoQuery ? QStringLiteral("sum(case when islemturu = :giris then girismiktar end),"
                                                    " sum(case when islemturu = :cikis then cikismiktar end),"
                                                    " avg(case when islemturu = :giris then girisibirimfiyat * %1 end),"
                                                    " avg(case when islemturu = :cikis then cikisbirimfiyat * %1 end)")
                                   : QStringLiteral("sum(girismiktar), sum(cikismiktar), avg(girisibirimfiyat * %1),"
                                                    " avg(cikisbirimfiyat * %1)"))
                             .arg(data::KeptTotals::kStockRowTlRate);
    return QStringLiteral("select ") + sums +
           QStringLiteral(" from stokhareketi where sirketkodu = :sirketkodu and stokno = :stokno");
}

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
    return QStringLiteral("select kayit_no, stokacilismiktari, ") + kMultiplier + QStringLiteral(", ") + kCurrency +
           QStringLiteral(", ") + kZeroFilled.join(QStringLiteral(", ")) +
           QStringLiteral(" from stok where sirketkodu = :sirketkodu and stokno = :stokno");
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
                                                          : QStringLiteral("SATISFIYATI")) +
           QString::number(price.level);
}

struct LedgerSums {
    double in = 0.0;
    double out = 0.0;
    double inAverage = 0.0;
    double outAverage = 0.0;
};

void bindStock(Query& q, const StockRef& stock)
{
    q.bind(QStringLiteral("sirketkodu"), stock.company);
    q.bind(QStringLiteral("stokno"), stock.stokno);
}

// An aggregate always gives one row; NULL sums (no rows, or none of a
// direction) read as 0.
LedgerSums ledgerSums(Database& db, Transaction& tr, const StockRef& stock, bool two)
{
    Query q(db, tr);
    q.prepare(sumsSelect(two));
    bindStock(q, stock);
    if (two) {
        q.bind(QStringLiteral("giris"), directionText(Direction::In));
        q.bind(QStringLiteral("cikis"), directionText(Direction::Out));
    }
    q.execute();
    q.next();
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

// Both shapes' sums of each code from the kept totals (per code and
// movement kind), for many codes of one company at once: each code's base
// rows through the key index, and every delta of the company in one pass
// (the delta table holds no index; a list of codes would not reach the
// base rows through theirs either).
struct KeptSums {
    LedgerSums twoQuery, oneQuery;
};

const QString kKeptBase = QStringLiteral(
    "select ISLEMTURU, GIRISMIKTAR, CIKISMIKTAR, GIRISFIYAT, GIRISFIYATADET, CIKISFIYAT, CIKISFIYATADET from "
    "STOK_TOPLAM where SIRKETKODU = :sirketkodu and STOKNO = :stokno");
const QString kKeptDeltas = QStringLiteral(
    "select STOKNO, ISLEMTURU, GIRISMIKTAR, CIKISMIKTAR, GIRISFIYAT, GIRISFIYATADET, CIKISFIYAT, CIKISFIYATADET "
    "from STOK_TOPLAM_DELTA where SIRKETKODU = :sirketkodu");

// A text as the database compares it: trailing blanks do not count.
QString compared(QString text)
{
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// A plain average of the prices a count of rows held; none: 0.
double average(double sum, double count)
{
    return count > 0 ? sum / count : 0.0;
}

// The sums of one code and kind as they are added up from base and deltas.
struct KindSums {
    double in = 0, out = 0, inPrice = 0, inPrices = 0, outPrice = 0, outPrices = 0;
    void add(const Query& q, int first)
    {
        const auto v = [&q, first](int i) { return q.value(first + i).toDouble(); };
        in += v(0);
        out += v(1);
        inPrice += v(2);
        inPrices += v(3);
        outPrice += v(4);
        outPrices += v(5);
    }
};

// The sums of each code, or nothing while the totals are not built.
std::optional<QHash<QString, KeptSums>> keptSums(Database& db, Transaction& tr, const QString& company,
                                                 const QStringList& codes)
{
    const QString in = compared(directionText(Direction::In)), out = compared(directionText(Direction::Out));
    QHash<QString, KeptSums> result;
    const bool kept = data::KeptTotals::read(db, tr, [&] {
        QHash<QString, std::map<QString, KindSums>> byCode;  // code → kind → sums
        for (const QString& code : codes) byCode.insert(compared(code), {});
        Query base(db, tr);
        base.prepare(kKeptBase);
        for (const QString& code : codes) {
            base.bind(QStringLiteral("sirketkodu"), company);
            base.bind(QStringLiteral("stokno"), code);
            base.execute();
            std::map<QString, KindSums>& kinds = byCode[compared(code)];
            while (base.next()) kinds[compared(base.value(0).toString())].add(base, 1);
            base.close();
        }
        Query deltas(db, tr);
        deltas.prepare(kKeptDeltas);
        deltas.bind(QStringLiteral("sirketkodu"), company);
        deltas.execute();
        while (deltas.next()) {
            const auto code = byCode.find(compared(deltas.value(0).toString()));
            if (code != byCode.end()) (*code)[compared(deltas.value(1).toString())].add(deltas, 2);
        }
        result.clear();
        for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
            KindSums all;
            KeptSums& k = result[it.key()];
            for (const auto& [kind, sums] : it.value()) {
                all.in += sums.in;
                all.out += sums.out;
                all.inPrice += sums.inPrice;
                all.inPrices += sums.inPrices;
                all.outPrice += sums.outPrice;
                all.outPrices += sums.outPrices;
                if (kind == in) {
                    k.twoQuery.in = sums.in;
                    k.twoQuery.inAverage = average(sums.inPrice, sums.inPrices);
                }
                if (kind == out) {
                    k.twoQuery.out = sums.out;
                    k.twoQuery.outAverage = average(sums.outPrice, sums.outPrices);
                }
            }
            k.oneQuery = {all.in, all.out, average(all.inPrice, all.inPrices), average(all.outPrice, all.outPrices)};
        }
    });
    if (!kept) return std::nullopt;
    return result;
}

// A card of the code, with the columns its own recount fills when empty.
struct StoredCard {
    qint64 key = 0;
    double opening = 0.0;
    QVariantList columns;  // BIRIMCARPANI, PARABIRIMI, then the zero-filled ones
};

// The code's cards, oldest first (sorted here: an ORDER BY would walk the
// whole key index of the cards).
QList<StoredCard> cardsOf(Database& db, Transaction& tr, const StockRef& stock)
{
    Query q(db, tr);
    q.prepare(cardSelect());
    bindStock(q, stock);
    q.execute();
    QList<StoredCard> cards;
    while (q.next()) {
        StoredCard card;
        card.key = q.value(0).toLongLong();
        card.opening = q.value(1).toDouble();
        for (int i = 2; i < q.fieldCount(); ++i) card.columns << q.value(i);
        cards << card;
    }
    std::sort(cards.begin(), cards.end(), [](const StoredCard& a, const StoredCard& b) { return a.key < b.key; });
    return cards;
}

}  // namespace

StockQuantities::StockQuantities(Database& db, Transaction& tr, QDate today) : m_db(db), m_tr(tr), m_today(today) {}

StockCardTotals StockQuantities::kalanstok(const RecountRequest& request)
{
    return kalanstok(QList<RecountRequest>{request}).constFirst();
}

QList<StockCardTotals> StockQuantities::kalanstok(const QList<RecountRequest>& requests)
{
    QList<StockCardTotals> results;
    QStringList refused;
    for (const RecountRequest& request : requests) {
        StockCardTotals result;
        result.stock = {shell::sqlValue(request.stock.company).toString(),
                        shell::sqlValue(request.stock.stokno).toString()};
        if (result.stock.company.isEmpty()) refused << QStringLiteral("Şirket Kodu Boş Olamaz");
        if (result.stock.stokno.isEmpty()) refused << QStringLiteral("Stok Kodu Boş Olamaz");
        if (request.price && (request.price->level < 1 || request.price->level > 5))
            refused << QStringLiteral("Fiyat Seviyesi 1 ile 5 Arasında Olmalı");
        results << result;
    }
    refused.removeDuplicates();
    if (!refused.isEmpty()) throw StockLedgerError(refused);

    UnitOfWork unit(m_tr);
    // The kept totals of every code, read together per company; the rows of
    // each code while the totals are not built.
    QHash<QString, QHash<QString, KeptSums>> kept;  // by company, then code
    {
        QHash<QString, QStringList> codes;
        for (const StockCardTotals& r : results)
            if (!codes[r.stock.company].contains(r.stock.stokno)) codes[r.stock.company] << r.stock.stokno;
        for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
            auto sums = keptSums(m_db, m_tr, it.key(), it.value());
            if (!sums) {
                kept.clear();
                break;
            }
            kept.insert(it.key(), *sums);
        }
    }
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const RecountRequest& request = requests.at(i);
        StockCardTotals& result = results[i];
        const bool two = twoQuery(request.shape);
        LedgerSums total;
        if (const auto company = kept.constFind(result.stock.company); company != kept.cend()) {
            const KeptSums k = company->value(compared(result.stock.stokno));  // a code without rows: all 0
            total = two ? k.twoQuery : k.oneQuery;
        } else {
            total = ledgerSums(m_db, m_tr, result.stock, two);
        }
        result.TOPLAMGIRISMIKTARI = total.in;
        result.TOPLAMCIKISMIKTARI = total.out;
        result.KALANSTOKMIKTARI = total.in - total.out;  // a code without a card: nothing to add, nothing written
        const bool averages = averagesWritten(request.shape);
        if (averages) {
            result.ORTALISTUTARI = total.inAverage;
            result.ORTSATISTUTARI = total.outAverage;
        }
        // Each card keeps its own opening quantity and its own empty columns;
        // the oldest card's figure is the code's.
        const QList<StoredCard> codeCards = cardsOf(m_db, m_tr, result.stock);
        for (qsizetype k = 0; k < codeCards.size(); ++k) {
            const StoredCard& card = codeCards.at(k);
            std::map<QString, QVariant> assignments;
            if (request.fillEmptyColumns) {
                assignments[kMultiplier] = card.columns.at(0).isNull() ? QVariant(1.0) : card.columns.at(0);
                const QString currency = card.columns.at(1).toString();
                assignments[kCurrency] =
                    currency.trimmed().isEmpty() ? QVariant(QStringLiteral("TL")) : card.columns.at(1);
                for (int z = 0; z < kZeroFilled.size(); ++z)
                    assignments[kZeroFilled.at(z)] =
                        card.columns.at(2 + z).isNull() ? QVariant(0.0) : card.columns.at(2 + z);
            }
            if (request.price) assignments[priceColumn(*request.price)] = request.price->price;

            QString sql = QStringLiteral(
                "update stok set guncellemetarihi = :guncellemetarihi, kalanstokmiktari = :kalanstokmiktari,"
                " toplamgirismiktari = :toplamgirismiktari, toplamcikismiktari = :toplamcikismiktari");
            if (averages) sql += QStringLiteral(", ortalistutari = :ortalistutari, ortsatistutari = :ortsatistutari");
            for (const auto& assignment : assignments) sql += QStringLiteral(", %1 = :%1").arg(assignment.first);
            sql += QStringLiteral(" where kayit_no = :kayit_no and sirketkodu = :sirketkodu");

            Query q(m_db, m_tr);  // prepared once per connection: the database keeps the statement
            q.prepare(sql);
            const double remaining = total.in - total.out + card.opening;
            q.bind(QStringLiteral("guncellemetarihi"), m_today);
            q.bind(QStringLiteral("kalanstokmiktari"), remaining);
            q.bind(QStringLiteral("toplamgirismiktari"), total.in);
            q.bind(QStringLiteral("toplamcikismiktari"), total.out);
            if (averages) {
                q.bind(QStringLiteral("ortalistutari"), total.inAverage);
                q.bind(QStringLiteral("ortsatistutari"), total.outAverage);
            }
            for (const auto& assignment : assignments) q.bind(assignment.first, assignment.second);
            q.bind(QStringLiteral("kayit_no"), card.key);
            q.bind(QStringLiteral("sirketkodu"), result.stock.company);
            q.execute();
            if (k == 0) result.KALANSTOKMIKTARI = remaining;
            result.cardsWritten += static_cast<int>(q.rowsAffected());
        }
    }
    unit.commit();
    return results;
}

}  // namespace nor::stock
