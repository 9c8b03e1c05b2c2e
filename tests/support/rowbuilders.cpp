#include "rowbuilders.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::test {

namespace {

/// The fixed columns, then the extra ones; an extra column replaces a fixed one of the same name.
Columns merged(Columns fixed, const QVariantHash& extra)
{
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        bool replaced = false;
        for (auto& [column, value] : fixed)
            if (column.compare(it.key(), Qt::CaseInsensitive) == 0) {
                value = it.value();
                replaced = true;
            }
        if (!replaced) fixed.append({it.key(), it.value()});
    }
    return fixed;
}

}  // namespace

qint64 insertRow(Database& db, const QString& table, const QString& keyColumn, const QString& generator,
                 const Columns& columns, qint64 key)
{
    Transaction& tr = db.defaultTransaction();
    if (key == 0) key = db.genId(tr, generator);
    QStringList names{keyColumn};
    QStringList values{QStringLiteral(":p0")};
    QVariantHash params{{QStringLiteral("p0"), key}};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString parameter = QStringLiteral("p%1").arg(i + 1);
        names << columns[i].first;
        values << QLatin1Char(':') + parameter;
        params.insert(parameter, columns[i].second);
    }
    // Table and column names come from the test's own literals, never from data.
    Query::exec(db, tr,
                QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                params);
    tr.commitWrites();
    return key;
}

qint64 addAccount(Database& db, const AccountCardRow& card)
{
    const Columns fixed{
        {QStringLiteral("sirketkodu"), card.company},
        {QStringLiteral("carikod"), card.code.isEmpty() ? QVariant() : QVariant(card.code)},
        {QStringLiteral("firma_adi"), card.title.isEmpty() ? QStringLiteral("Ünvan ") + card.code : card.title},
    };
    return insertRow(db, QStringLiteral("firmalar"), QStringLiteral("firma_kodu"), QStringLiteral("AUTOINCFIRMALAR"),
                     merged(fixed, card.columns));
}

qint64 addCashBox(Database& db, const QString& name, const QString& code, const QString& company)
{
    return insertRow(db, QStringLiteral("KASALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASALAR"),
                     {{QStringLiteral("SIRKETKODU"), company},
                      {QStringLiteral("KASAKODU"), code.isEmpty() ? QVariant() : QVariant(code)},
                      {QStringLiteral("KASAADI"), name},
                      {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
}

QVariantHash noBalance()
{
    return {{QStringLiteral("borc"), 0},
            {QStringLiteral("alacak"), 0},
            {QStringLiteral("bakiye"), 0},
            {QStringLiteral("durum"), QStringLiteral("S")}};
}

qint64 addStock(Database& db, const StockCardRow& card)
{
    const Columns fixed{
        {QStringLiteral("sirketkodu"), card.company},
        {QStringLiteral("stokno"), card.code},
        {QStringLiteral("malzemeadi"), card.name.isEmpty() ? QStringLiteral("Malzeme ") + card.code : card.name},
    };
    return insertRow(db, QStringLiteral("stok"), QStringLiteral("kayit_no"), QStringLiteral("AUTOINCSTOK"),
                     merged(fixed, card.columns), card.key);
}

QVariantHash openingStock(double quantity)
{
    return {{QStringLiteral("stokacilismiktari"), quantity},
            {QStringLiteral("kalanstokmiktari"), quantity},
            {QStringLiteral("toplamgirismiktari"), 0},
            {QStringLiteral("toplamcikismiktari"), 0},
            {QStringLiteral("parabirimi"), QStringLiteral("TL")}};
}

void addWindowParameterRows(Database& db, const QString& windowKey, const QString& company, const QStringList& values)
{
    for (const QString& v : values)
        insertRow(db, QStringLiteral("formparemetreleri"), QStringLiteral("kayitno"),
                  QStringLiteral("AUTOINCFORMPARAMETRELERI"),
                  {{QStringLiteral("formadi"), windowKey},
                   {QStringLiteral("parametreadi"), QStringLiteral("x")},
                   {QStringLiteral("parametredegeri"), v.isEmpty() ? QVariant() : QVariant(v)},
                   {QStringLiteral("sirketkodu"), company}});
}

}  // namespace nor::test
