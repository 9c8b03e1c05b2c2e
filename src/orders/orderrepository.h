#pragma once

#include "documentheader.h"
#include "documentkeylist.h"
#include "documentlistsource.h"
#include "rowcolumns.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// Which orders the order window's list holds, in which order.
/// The orders the window lists (parameter 45 "E": only orders dated today).
using OrderListFilter = DocumentListFilter;

/// @brief Reads and writes an order's own rows: the header (`SIPARIS`) and
/// its lines (`SIPARISHAREKETI`, linked by the header's `KAYITNO`), each by
/// the order's key and company.
///
/// Texts are stored as every writer of the program stores them (trimmed,
/// apostrophes as back-quotes, empty as NULL) within their column's width.
/// Writes join the caller's unit of work.
class OrderRepository {
public:
    OrderRepository(Database& db, Transaction& tr);

    [[nodiscard]] std::optional<OrderHeader> header(const QString& company, qint64 key);
    /// The order's lines in key order.
    [[nodiscard]] QList<OrderLine> lines(const QString& company, qint64 key);
    [[nodiscard]] std::optional<Order> document(const QString& company, qint64 key);

    /// Stores the header: one without key gets a new one from
    /// `AUTOINCSIPARIS`, a stored one is rewritten with every column.
    void writeHeader(OrderHeader& header);
    /// Makes the stored lines those of `lines`; each line is linked to the
    /// header and its company first.
    void writeLines(const OrderHeader& header, QList<OrderLine>& lines);
    /// Rewrites one stored line.
    void writeLine(OrderLine& line);
    /// Deletes one line of the company's order, by its key.
    void removeLine(const QString& company, qint64 orderKey, qint64 lineKey);
    /// Deletes the order's lines and header.
    void remove(const QString& company, qint64 key);

    /// The key of the company's last order (highest key); none without orders.
    [[nodiscard]] std::optional<qint64> lastKey(const QString& company);

    [[nodiscard]] static QList<columns::ColumnList> columnWidths();
    [[nodiscard]] static const columns::RowColumns<OrderHeader>& headerColumns();
    [[nodiscard]] static const columns::RowColumns<OrderLine>& lineColumns();
    /// The refusals of an order whose texts or amounts its columns cannot
    /// keep, the header's first, then each line's ("Satır 2: …").
    [[nodiscard]] static QStringList limitProblems(const Order& order);

    /// The list's rows: the company's orders under the filter.
    [[nodiscard]] static invoicing::KeyListSource listSource(const OrderListFilter& filter);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::orders
