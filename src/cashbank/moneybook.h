#pragma once

#include "booklink.h"
#include "rowcolumns.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <optional>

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

/// One row with its link, as a window holds the row it shows: its key (0
/// before it was first written), the link it carries (a row entered in the
/// cash or bank window carries its own kind and no document key) and its
/// values.
template <typename Row>
struct BookRecord {
    qint64 kayitno = 0;  ///< `KAYITNO`
    BookLink link;       ///< `SIRKETKODU`, `EVRAKTURU`/`EVRAKCINSI`, `EVRAKKAYITNO`
    Row row;
};

/// Keys of a book's generator taken a block at a time, for a batch that
/// writes many documents' rows in one unit of work: one generator call a
/// block instead of one a row. Keys of a block the batch does not use stay
/// unused, as keys of a rolled-back save do.
struct KeyBlock {
    int size = 1;      ///< keys taken at a time
    qint64 next = 0;   ///< the next key to hand out
    qint64 last = -1;  ///< the block's last key; none left when next > last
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

    /// replaceDocument for a batch that knows whether the document holds rows
    /// (documentsWithRows()): a document without rows has nothing to remove.
    /// The new rows' keys come from `keys` when given.
    QList<qint64> replaceDocument(const BookLink& link, const QList<Row>& rows, bool hasRows, KeyBlock* keys = nullptr);

    /// Which of these document keys of the company and kind carry rows, in one read.
    [[nodiscard]] QSet<qint64> documentsWithRows(const QString& company, const QString& kind,
                                                 const QList<qint64>& keys);

    /// The document's rows in key order; none for a link without key.
    [[nodiscard]] QList<BookEntry<Row>> documentRows(const BookLink& link);

    /// One row of the company by its key, with its link; none when the company has no such row.
    [[nodiscard]] std::optional<BookRecord<Row>> record(const QString& company, qint64 kayitno);

    /// Writes the record: a new row under its key (a new key when 0) or, when
    /// the company holds a row with that key, the row's values over it (its
    /// link stays). Returns the key. Throws BookPostingError for a refused row.
    qint64 writeRecord(BookRecord<Row>& record);

    /// Deletes one row of the company by its key; returns how many went (0 or 1).
    qint64 removeRecord(const QString& company, qint64 kayitno);

    /// Writes each row's running balance (`BAKIYE`): the keys and balances of
    /// the company's rows, in the order given.
    void writeRunningBalances(const QString& company, const QList<QPair<qint64, double>>& balances);

    /// Sets the income and expense sides of the company's rows with these keys
    /// from their amount and kind (`GELIR`/`GIDER`, `GIRIS`/`CIKIS`); a row of
    /// another kind is left as it is. Returns how many rows were set.
    qint64 repairSides(const QString& company, const QList<qint64>& keys);

    /// Gives the company's rows that carry the box or bank code `oldCode`
    /// (`KASAKODU`, `BANKAKODU`) the code `newCode`; returns how many changed.
    qint64 renameCode(const QString& company, const QString& oldCode, const QString& newCode);

    /// The company's cards of the codes take their totals from their rows
    /// again, as every write of the book leaves them: a bank account's
    /// incoming, outgoing and balance (`BANKALAR.GELEN`, `GIDEN`, `BAKIYE`)
    /// over its rows in its own currency (every row when it names none); a
    /// cash box keeps none. For a write that changed rows outside the book.
    void refreshCards(const QString& company, const QSet<QString>& codes);

    /// The book's text columns and their widths, as the writer stores them.
    [[nodiscard]] static columns::ColumnList columnWidths();
    /// The row's texts longer than their columns and amounts beyond what a
    /// column keeps to the kuruş, each with its column.
    [[nodiscard]] static QList<columns::LimitProblem> limitProblems(const Row& row);

private:
    /// Inserts a checked row under `key` (0: a new key, from `keys` when given).
    qint64 writeRow(const BookLink& link, const Row& row, qint64 key, KeyBlock* keys = nullptr);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::cashbank
