/*
 * Changes one row of STOK, found by key and company together, through a single update statement on
 * the caller's transaction. The update day is set on each call, while a price and a discount join
 * the statement only when they are given. Column names cannot be bound as parameters, so two
 * helpers match them against closed lists and throw before anything is run.
 */
#include "stockcardprices.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>
#include <QVariantHash>

#include <stdexcept>

namespace nor::stock {

namespace {

// QString::toUpper ignores the system locale, so "satisfiyati3" matches SATISFIYATI3 under Turkish
// settings too; "SATISFIYATI6" throws.
QString priceColumn(const QString& column)
{
    const QString name = column.toUpper();
    for (const char* side : {"SATISFIYATI", "ALISFIYATI"})
        for (int i = 1; i <= 5; ++i)
            if (name == QLatin1String(side) + QString::number(i)) return name;
    throw std::invalid_argument("not a price column of a stock card");
}

QString discountColumn(const QString& column)
{
    const QString name = column.toUpper();
    if (name == QLatin1String("ALISISKONTOORANI") || name == QLatin1String("SATISISKONTOORANI")) return name;
    throw std::invalid_argument("not a discount column of a stock card");
}

}  // namespace

qint64 writeCardFigures(Database& db, Transaction& tr, const QString& company, qint64 key, const QDate& today,
                        const std::optional<CardFigure>& price, const std::optional<CardFigure>& discount)
{
    QString set = QStringLiteral("GUNCELLEMETARIHI = :bugun");
    QVariantHash params{{QStringLiteral("k"), key}, {QStringLiteral("s"), company}, {QStringLiteral("bugun"), today}};
    // The column names come from the fixed lists above; the values are bound.
    if (price) {
        set += QStringLiteral(", ") + priceColumn(price->column) + QStringLiteral(" = :fiyat");
        params.insert(QStringLiteral("fiyat"), price->value);
    }
    if (discount) {
        set += QStringLiteral(", ") + discountColumn(discount->column) + QStringLiteral(" = :iskonto");
        params.insert(QStringLiteral("iskonto"), discount->value);
    }
    // A key that belongs to another company matches no row, so the result is then 0.
    return Query::exec(
        db, tr, QStringLiteral("update STOK set ") + set + QStringLiteral(" where KAYIT_NO = :k and SIRKETKODU = :s"),
        params);
}

}  // namespace nor::stock
