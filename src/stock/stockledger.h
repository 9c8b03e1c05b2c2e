#pragma once

#include "stockmovement.h"
#include "stockquantities.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// A unit price a document posts into a card's price level, by stock code.
struct CardPrice {
    QString stokno;
    PriceLevelWrite price;
};

/// @brief The stock ledger's repost protocol: a document finds its rows by
/// their link, replaces them and leaves the quantity cache of every stock it
/// touched recounted.
///
/// Every call is one unit of work on the given transaction: inside the
/// caller's UnitOfWork (a document's save with all its postings) it joins
/// it, on its own it commits at its end; a failure anywhere leaves the old
/// rows and the cards as they were. Removing rows always recounts the cards
/// they belonged to: no caller can leave a card counting rows that are gone.
class StockLedger {
public:
    /// `today` is written as the cards' `GUNCELLEMETARIHI`.
    StockLedger(Database& db, Transaction& tr, QDate today = QDate::currentDate());

    /// Everything wrong with a document's rows, as the user is told it; empty when they may be written.
    [[nodiscard]] static QStringList problems(const StockDocumentLink& link, const QList<StockMovement>& rows);

    /// Deletes the document's rows and recounts the cards of the stocks they
    /// belonged to, in the given shape. Returns the recounts, one per stock
    /// code. A link problems() refuses throws StockLedgerError.
    QList<StockCardTotals> removeDocument(const StockDocumentLink& link, RecountShape shape);

    /// Delete-and-repost: the document's old rows go, `rows` are written in
    /// order with new keys from `AUTOINCSTOKHAREKETI`, and every stock of the
    /// old rows and of the new ones is recounted once, in order of first
    /// appearance, in the given shape. `prices` are written into their
    /// cards' price levels with the recount (the last one of a code wins, as
    /// a document's later line does). Every row is checked first: a refusal
    /// (StockLedgerError) lists all problems and leaves the old rows in place.
    QList<StockCardTotals> replaceDocument(const StockDocumentLink& link, const QList<StockMovement>& rows,
                                           RecountShape shape, const QList<CardPrice>& prices = {});

    /// Links a row that no document owns to `link` (`STOKHAREKETKODU`), so
    /// that it is found as that document's row from then on.
    void linkRow(qint64 kayitNo, const StockDocumentLink& link);

    /// Deletes one row that no document owns, by its key, and recounts the
    /// company's card `stokno` (none when empty) in the given shape.
    void removeRow(qint64 kayitNo, const QString& company, const QString& stokno, RecountShape shape);

    /// Deletes one row of a card, by its key, only when it is a row of that
    /// card in that company, and recounts the card in the given shape; returns
    /// how many rows went (0 or 1).
    qint64 removeCardRow(qint64 kayitNo, const StockRef& card, RecountShape shape);

    /// Writes the running balance (`BAKIYE`) of every row of a card, in date
    /// and key order; returns how many rows were written.
    int writeRunningBalances(const StockRef& card);

    /// Gives every empty quantity, unit price and amount of the ledger 0.
    void zeroEmptyAmounts();

    /// The document's rows in key order.
    [[nodiscard]] QList<StockLedgerRow> documentRows(const StockDocumentLink& link);

private:
    [[nodiscard]] QStringList deleteRows(const StockDocumentLink& link);
    [[nodiscard]] QList<StockCardTotals> recount(const QString& company, const QStringList& codes, RecountShape shape,
                                                 const QList<CardPrice>& prices);

    Database& m_db;
    Transaction& m_tr;
    QDate m_today;
};

}  // namespace nor::stock
