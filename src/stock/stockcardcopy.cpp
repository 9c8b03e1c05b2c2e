/*
 * Copies stock cards between companies inside the database, with one insert-select per card, so
 * the card's values never pass through the program. copyStatement() builds the SQL from fixed
 * column lists and the options, and StockCardCopy prepares it on the first copy and then only
 * binds new values. Both operations run on the transaction given to the constructor and do not
 * commit, so the caller decides whether the whole transfer stands.
 */
#include "stockcardcopy.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::stock {

namespace {

// The columns copied as they are, the numbers whose empty value becomes 0 and the prices.
const char* const kCopied =
    "STOKNO, MALZEMEADI, BIRIM, MARKA, URETICI, IKINCIBIRIM, KODNO, AMBALAJSEKLI, DEPOLAMAYERI, OZELKOD1, OZELKOD2, "
    "ALIMMUHASEBEKODU, SATISMUHASEBEKODU, ALIMIADEMUHASEBEKODU, SATISIADEMUHASEBEKODU, ACIKLAMA, GRUPKODU, "
    "BARKODKODU, DEPOKODU, RENK, MODEL, STOKTURU, AMBALAJSTOKKODU, WEBYAYINLA, SONKULTARIHI";
// These two arrays feed both the column list and the value list, so an entry added here is copied
// without touching the SQL text. A column takes part only if it is in one of the lists or named in
// the statement itself.
const char* const kNumbers[] = {
    "KDV",      "BIRIMCARPANI",   "ALISISKONTOORANI", "SATISISKONTOORANI", "SATISKARORANI",         "MAXMIKTAR",
    "MINTUTAR", "ORTSATISTUTARI", "ORTALISTUTARI",    "MILADGUNSAISI",     "BEKLEYENSIPARIMIKTARI", "OTV"};
const char* const kPrices[] = {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4", "SATISFIYATI5",
                               "ALISFIYATI1",  "ALISFIYATI2",  "ALISFIYATI3",  "ALISFIYATI4",  "ALISFIYATI5"};

// Insert columns and select values are matched by position, so the two halves must keep the same
// order.
QString copyStatement(const StockCardCopyOptions& options)
{
    // Names and values are appended in the same loop pass, which keeps the nth value beside the
    // nth column.
    QStringList numberColumns, numberValues, priceColumns, priceValues;
    for (const char* c : kNumbers) {
        numberColumns << QLatin1String(c);
        numberValues << QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(c));
    }
    for (const char* c : kPrices) {
        priceColumns << QLatin1String(c);
        priceValues << (options.carryPrices ? QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(c))
                                            : QStringLiteral("0"));
    }
    // Used twice, for opening and remaining stock. A card with 40 in, 25 out and 15 left becomes 0
    // in, 0 out, 15 opening and 15 left, so the balance still adds up without its movements.
    const QString quantity =
        options.carryQuantities ? QStringLiteral("coalesce(KALANSTOKMIKTARI, 0)") : QStringLiteral("0");
    // Every column name is one of the fixed lists above; the values are bound.
    return QStringLiteral(
               "insert into STOK (KAYIT_NO, SIRKETKODU, GUNCELLEMETARIHI, PARABIRIMI, %1, %2, %3, "
               "TOPLAMGIRISMIKTARI, TOPLAMCIKISMIKTARI, STOKACILISMIKTARI, KALANSTOKMIKTARI) "
               "select cast(:yeni as integer), cast(:s as varchar(10)), cast(:bugun as date), "
               "case when PARABIRIMI = 'YTL' then 'TL' else PARABIRIMI end, %1, %4, %5, 0, 0, %6, %6 "
               "from STOK where KAYIT_NO = :eski")
        .arg(QLatin1String(kCopied), numberColumns.join(QStringLiteral(", ")), priceColumns.join(QStringLiteral(", ")),
             numberValues.join(QStringLiteral(", ")), priceValues.join(QStringLiteral(", ")), quantity);
}

}  // namespace

StockCardCopy::StockCardCopy(Database& db, Transaction& tr, StockCardCopyOptions options)
    : m_db(db), m_tr(tr), m_options(options)
{}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
StockCardCopy::~StockCardCopy() = default;

// Selects by company code alone, so it must run before the copies into that company; afterwards it
// would delete them too.
qint64 StockCardCopy::removeCompany(const QString& company)
{
    return Query::exec(m_db, m_tr, QStringLiteral("delete from STOK where SIRKETKODU = :s"),
                       {{QStringLiteral("s"), company}});
}

qint64 StockCardCopy::copy(qint64 sourceKey, const QString& company, const QDate& today)
{
    // One prepared statement serves all copies because the options are fixed at construction.
    if (!m_copy) {
        m_copy = std::make_unique<Query>(m_db, m_tr);
        m_copy->prepare(copyStatement(m_options));
    }
    // The key is drawn first because the insert needs it and the caller gets it back. It is
    // returned whether or not a row matched, so sourceKey must belong to an existing card.
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCSTOK"));
    m_copy->bind(QStringLiteral("yeni"), key);
    m_copy->bind(QStringLiteral("s"), company);
    m_copy->bind(QStringLiteral("bugun"), today);
    m_copy->bind(QStringLiteral("eski"), sourceKey);
    m_copy->execute();
    return key;
}

}  // namespace nor::stock
