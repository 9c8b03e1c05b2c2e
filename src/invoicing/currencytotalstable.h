#pragma once

#include "currencytotals.h"
#include "rowcolumns.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief A document's per-currency totals (`TTUTARLARI`), found by the
/// document's key, company and kind ("FTR" invoices and quick sales, "İRS"
/// delivery notes, "SPR" orders): the one reader and writer of the table.
/// Writes join the caller's unit of work.
class CurrencyTotalsTable {
public:
    CurrencyTotalsTable(Database& db, Transaction& tr);

    /// The table's text columns and their widths.
    [[nodiscard]] static const columns::ColumnList& columnWidths();

    /// The document's totals in key order.
    [[nodiscard]] QList<CurrencyTotals> read(const QString& company, const QString& kind, qint64 key);
    /// Replaces the document's rows by `totals`, in order, with keys from `AUTOINCTTUTARLARI`.
    void write(const QString& company, const QString& kind, qint64 key, const QList<CurrencyTotals>& totals);
    void remove(const QString& company, const QString& kind, qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
