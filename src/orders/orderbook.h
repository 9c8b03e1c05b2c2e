#pragma once

#include "tablerecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// Columns and the values written into them; the names come from the
/// caller's fixed lists, never from input.
using ColumnValues = QList<QPair<QString, QVariant>>;

/// @brief The writes of the order and delivery-note tables (`SIPARIS`,
/// `SIPARISHAREKETI`, `IRSALIYE`, `IRSALIYEHAREKETI`) that other modules
/// ask for: the delivery note an invoice makes, a packaging order's header,
/// a contract's price lines and a material list's lines. Each runs on the
/// caller's transaction, inside the caller's unit of work.
class OrderBook {
public:
    OrderBook(Database& db, Transaction& tr);

    // ---- delivery notes made from another module's document

    /// Writes a delivery note's header under a new key and its lines, each
    /// under a new key and hung on the header's (`IRSALIYEKAYITNO`); returns
    /// the header's key.
    qint64 insertNote(const ColumnValues& header, const QList<ColumnValues>& lines);
    /// Deletes the notes made from the document, with their lines; returns how many notes.
    int removeNotesOf(const QString& company, const QString& documentKind, qint64 documentKey);
    /// Marks the notes made from the document with the state, the day and
    /// the user as stored (lines kept); returns how many.
    int markNotesOf(const QString& company, const QString& documentKind, qint64 documentKey, const QString& state,
                    const QVariant& day, const QVariant& user);
    /// The keys of the notes made from the document, in key order.
    [[nodiscard]] QList<qint64> notesOf(const QString& company, const QString& documentKind, qint64 documentKey);

    // ---- packaging orders: their headers are order headers

    /// The order-header columns a packaging order keeps.
    [[nodiscard]] static const columns::TableRecords& packagingHeaders();
    void insertPackagingHeader(qint64 key, const columns::RecordValues& header);
    /// Writes the given columns of the company's header; returns the rows changed.
    qint64 updatePackagingHeader(const columns::RecordValues& header, const QString& company);
    void removePackagingHeader(qint64 key, const QString& company);
    /// Locks every order header of the company not locked yet; returns how many.
    qint64 lockAll(const QString& company);

    // ---- a contract's price lines and a material list's lines

    /// The order-line columns a contract's price list keeps.
    [[nodiscard]] static const columns::TableRecords& contractLines();
    void insertContractLine(qint64 key, const columns::RecordValues& line);
    /// Writes the given columns of the company's line; returns the rows changed.
    qint64 updateContractLine(const columns::RecordValues& line, const QString& company);
    /// Deletes one line of the order carrying the mark (`OZELALAN`).
    void removeMarkedLine(const QString& company, qint64 orderKey, qint64 lineKey, const QString& mark);
    /// Deletes the order's lines carrying the mark, and, when given, the trigger (`MUHASEBEKODU`).
    void removeMarkedLines(const QString& company, qint64 orderKey, const QString& mark,
                           const std::optional<QString>& trigger = std::nullopt);
    /// Deletes one line of the order of the kind (`SIPARISTURU`).
    void removeLineOfKind(const QString& company, qint64 orderKey, qint64 lineKey, const QString& kind);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::orders
