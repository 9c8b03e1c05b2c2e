#pragma once

#include "booklink.h"
#include "rowcolumns.h"

#include <QList>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A row as a money book holds it: its key and the writer's values.
template <typename Row>
struct BookEntry {
    qint64 kayitno = 0;  ///< `KAYITNO`
    Row row;
};

/// @brief The writer of one money book (the cash book `KASA`, the bank book
/// `BANKA`): the one routine set through which every document writes its
/// rows there, with the protocol of the account ledger's posting link.
///
/// Every row is checked first; a refusal (BookPostingError) lists all
/// problems and writes nothing. Saving a document replaces every row that
/// carries its link with its rows anew under fresh keys; cancelling it
/// removes them. Each call runs as a unit of work on the given transaction:
/// inside the caller's UnitOfWork it joins it (a document's save with all
/// its postings commits or rolls back whole), on its own it commits at its end.
template <typename Row>
class MoneyBook {
public:
    MoneyBook(Database& db, Transaction& tr);

    /// Everything wrong with a document's rows, as the user is told it; empty when they may be written.
    [[nodiscard]] static QStringList problems(const BookLink& link, const QList<Row>& rows);

    /// A key from the book's generator, for a row that must know its key before it is written
    /// (a voucher numbered and linked by its own row).
    [[nodiscard]] qint64 newKey();

    /// Writes one row under the link: its key `key`, or a new one from the
    /// book's generator when 0. A link without key writes no `EVRAKKAYITNO`.
    /// Returns the row's `KAYITNO`. Throws BookPostingError for a refused row.
    qint64 insertRow(const BookLink& link, const Row& row, qint64 key = 0);

    /// Deletes every row of the document; returns how many there were. A link
    /// without kind or key is refused (BookPostingError).
    qint64 removeDocument(const BookLink& link);

    /// The document's old rows go and `rows` are written with new keys, all
    /// or nothing; returns the new keys in the order of the rows.
    QList<qint64> replaceDocument(const BookLink& link, const QList<Row>& rows);

    /// The document's rows in key order; none for a link without key.
    [[nodiscard]] QList<BookEntry<Row>> documentRows(const BookLink& link);

    /// The book's text columns and their widths, as the writer stores them.
    [[nodiscard]] static columns::ColumnList columnWidths();

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::cashbank
