#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <utility>

namespace nor {
class Database;
}

namespace nor::test {

/// The company every test works in unless it says otherwise.
inline const QString kTestCompany = QStringLiteral("01");

/// Column values of a row a test writes directly, by column name. A null
/// value is written as NULL (no column of the schema has a default).
using Columns = QList<std::pair<QString, QVariant>>;

/// Writes one row of `table` with its key in `keyColumn` (`key`, or from
/// `generator` when 0) and the given columns, bound as parameters; commits
/// its writes and returns the key.
qint64 insertRow(Database& db, const QString& table, const QString& keyColumn, const QString& generator,
                 const Columns& columns, qint64 key = 0);

/// An account card (FIRMALAR) as a test writes it: the columns named here
/// and in `columns`, nothing else. An empty code is stored as NULL; an empty
/// title as "Ünvan <code>".
struct AccountCardRow {
    QString code;
    QString title;
    QString company = kTestCompany;
    QVariantHash columns;  ///< further columns by name; they replace the ones above
};

/// Writes the card; returns its FIRMA_KODU.
qint64 addAccount(Database& db, const AccountCardRow& card);

/// A cash box of the company (KASALAR), in TL: the box a document's cash rows
/// go into. The name "KASA" is the one the cash window proposes when none of
/// its parameters names another. Returns its KAYITNO.
qint64 addCashBox(Database& db, const QString& name = QStringLiteral("KASA"), const QString& code = {},
                  const QString& company = kTestCompany);

/// The cached balance columns of a card without movements (zero, state "S").
[[nodiscard]] QVariantHash noBalance();

/// A stock card (STOK) as a test writes it: the columns named here and in
/// `columns`, nothing else. An empty name is stored as "Malzeme <code>".
struct StockCardRow {
    QString code;
    QString name;
    QString company = kTestCompany;
    QVariantHash columns;  ///< further columns by name; they replace the ones above
    qint64 key = 0;        ///< KAYIT_NO; 0 takes the next from the generator
};

/// Writes the card; returns its KAYIT_NO.
qint64 addStock(Database& db, const StockCardRow& card);

/// The opening and remaining quantity of a stock card with no movements yet,
/// in TL: the columns a card saved by the stock window starts with.
[[nodiscard]] QVariantHash openingStock(double quantity);

/// Window parameter rows (FORMPAREMETRELERI) of a window for a company, in
/// the order given; an empty value is stored as NULL.
void addWindowParameterRows(Database& db, const QString& windowKey, const QString& company, const QStringList& values);

}  // namespace nor::test
