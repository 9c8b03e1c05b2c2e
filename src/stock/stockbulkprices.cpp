/*
 * Recalculates one price column of the selected stock cards, either by copying another price
 * column or by applying an arithmetic step to the column itself. Both public operations hand run a
 * small function from old price to new price, and run does the reading, rounding and writing. All
 * cards of one call share a unit of work, and only cards of the given company are touched.
 */
#include "stockbulkprices.h"

#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {

StockBulkPrices::StockBulkPrices(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

const QStringList& StockBulkPrices::priceColumns()
{
    static const QStringList list = {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
                                     QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"),
                                     QStringLiteral("SATISFIYATI5"), QStringLiteral("ALISFIYATI1"),
                                     QStringLiteral("ALISFIYATI2"),  QStringLiteral("ALISFIYATI3"),
                                     QStringLiteral("ALISFIYATI4"),  QStringLiteral("ALISFIYATI5")};
    return list;
}

// Counts the characters after the first dot: "0.00" gives 2 and "0." gives 0. Without a dot the
// result is -1, which run takes as no rounding.
int StockBulkPrices::decimalsOf(const QString& format)
{
    const int dot = format.indexOf(QLatin1Char('.'));
    return dot < 0 ? -1 : static_cast<int>(format.size() - dot - 1);
}

shell::RecordOutcome StockBulkPrices::copy(const QList<qint64>& keys, const QString& source, const QString& target,
                                           int decimals)
{
    // The value passes through unchanged, so only the rounding can alter it.
    return run(
        keys, source, target, [](double v) { return v; }, decimals);
}

shell::RecordOutcome StockBulkPrices::apply(const QList<qint64>& keys, const QString& target, PriceOperation op,
                                            double operand, int decimals)
{
    // Refused before any card is read, so the division below never meets a zero operand.
    if (op == PriceOperation::Divide && operand == 0.0)
        return shell::RecordOutcome::refused(QStringLiteral("Sıfıra Bölünemez"));
    return run(
        keys, target, target,
        [op, operand](double p) {
            switch (op) {
                case PriceOperation::Multiply:
                    return p * operand;
                case PriceOperation::Divide:
                    return p / operand;
                case PriceOperation::Add:
                    return p + operand;
                case PriceOperation::Subtract:
                    return p - operand;
            }
            return p;
        },
        decimals);
}

shell::RecordOutcome StockBulkPrices::run(const QList<qint64>& keys, const QString& source, const QString& target,
                                          const std::function<double(double)>& value, int decimals)
{
    const QString from = source.toUpper();
    const QString to = target.toUpper();
    // Column names cannot be bound and are put into the SQL text below, so both must be in the
    // fixed list first. Upper-casing beforehand lets "satisfiyati1" match.
    if (!priceColumns().contains(from) || !priceColumns().contains(to))
        return shell::RecordOutcome::refused(
            QStringLiteral("Fiyatlandırmak İçin Kaynak ve Hedef Alanları Secmelisiniz"));
    // One unit for the whole selection: an exception at any card skips the commit for all of them.
    UnitOfWork unit(m_tr);
    Query read(m_db, m_tr);
    // An empty price counts as 0, so adding 5 stores 5 and multiplying stores 0.
    read.prepare(QStringLiteral("select coalesce(%1, 0) from stok where kayit_no = :k and sirketkodu = :s").arg(from));
    Query write(m_db, m_tr);
    write.prepare(QStringLiteral("update stok set %1 = :v where kayit_no = :k and sirketkodu = :s").arg(to));
    for (qint64 key : keys) {
        read.bind(QStringLiteral("k"), key);
        read.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        read.execute();
        // A key with no card in this company is skipped without a message, and the outcome is
        // still ok.
        if (!read.next()) {
            read.close();
            continue;
        }
        double v = value(read.value(0).toDouble());
        read.close();
        // Rounding comes after the calculation: 10.4 times 1.5 is 15.6, stored as 16 with 0
        // decimals. A negative count leaves the result as calculated.
        if (decimals >= 0) v = roundHalfAway(v, decimals);
        write.bind(QStringLiteral("v"), v);
        write.bind(QStringLiteral("k"), key);
        write.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        write.execute();
    }
    unit.commit();
    return shell::RecordOutcome::ok();
}

}  // namespace nor::stock
