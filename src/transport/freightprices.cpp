/*
 * Describes the freight price table and supplies what a window needs around it: the column list,
 * the required columns with their messages, the starting values of a new price, and the list
 * statement with its optional search. Everything is static and no database is touched here; list()
 * only returns SQL text with its parameters for the caller to run. The fixed lists at the top
 * drive the methods: kUnits gives the default unit, and kSearchColumns decides which columns may
 * enter the SQL.
 */
#include "freightprices.h"

#include "sqltext.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;

const QString FreightPrices::kModule = QStringLiteral("nakliyefiyatlari");
const QString FreightPrices::kGenerator = QStringLiteral("AUTOINCNAKLIYEFIYATLARI");
const QString FreightPrices::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.");
// The order matters: newValues() takes the first entry as the unit of a new price.
const QStringList FreightPrices::kUnits = {QStringLiteral("20 DC"), QStringLiteral("40 DC"), QStringLiteral("40 HC")};
const QStringList FreightPrices::kCurrencies = {QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("TL")};
// These names are also the permitted search columns of list(), compared exactly, letter case
// included. A column added here becomes searchable at once, so it must exist in the table.
const QList<std::pair<QString, QString>> FreightPrices::kSearchColumns = {
    {QStringLiteral("SEHIR1"), QStringLiteral("Şehir 1")},
    {QStringLiteral("SIRKETADI"), QStringLiteral("Firma Adı")},
    {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
    {QStringLiteral("SEHIR2"), QStringLiteral("Şehir 2")}};

const columns::TableRecords& FreightPrices::records()
{
    static const columns::TableRecords r(QStringLiteral("NAKLIYEFIYATLARI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             textColumn("SIRKETADI", 60, "Şirket Adı"),
                                             textColumn("BIRIM", 10, "Birim"),
                                             textColumn("SEHIR1", 60, "Şehir 1"),
                                             textColumn("SEHIR2", 60, "Şehir 2"),
                                             numberColumn("FIYAT", "Fiyat"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             dateColumn("TARIH1", "Tarih 1"),
                                             dateColumn("TARIH2", "Tarih 2"),
                                         });
    return r;
}

QList<RequiredColumn> FreightPrices::required()
{
    return {{QStringLiteral("SIRKETADI"), QStringLiteral("Şirket Adı Boş Olamaz.")},
            {QStringLiteral("BIRIM"), QStringLiteral("Birim Boş Olamaz.")}};
}

// Only these two columns are set; whatever else the row holds, TARIH2 included, stays as the
// caller left it.
void FreightPrices::newValues(RecordValues& row, const QDate& today)
{
    row.set(QStringLiteral("BIRIM"), kUnits.first());
    row.set(QStringLiteral("TARIH1"), QDateTime(today, QTime(0, 0)));
}

columns::ListStatement FreightPrices::list(const QString& company, const QString& column, const QString& typed)
{
    QString sql = QStringLiteral("select * from nakliyefiyatlari where sirketkodu = :s");
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(company)}};
    bool known = false;
    // A column name cannot be bound as a parameter, so it is accepted only if it equals one of the
    // fixed names.
    for (const auto& [name, caption] : kSearchColumns) known = known || name == column;
    if (known && !typed.isEmpty()) {
        // The column comes from the fixed list; both sides folded alike.
        sql += QStringLiteral(" and ") + shell::foldedSql(column) + QStringLiteral(" like ") +
               shell::foldedSql(shell::wideText(QStringLiteral(":v"), true)) + QStringLiteral(" escape '\\'");
        // The typed text travels as a bound value; the pattern and the escape clause belong
        // together, so change them together.
        params.insert(QStringLiteral("v"), shell::likePattern(typed, shell::Match::BeginsWith));
    }
    // The order clause comes last because the search condition may have been appended before it.
    return {sql + QStringLiteral(" order by kayitno desc"), params};
}

}  // namespace nor::transport
