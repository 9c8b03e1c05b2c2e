#pragma once

#include "recordoutcome.h"
#include "tablerecord.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// @brief The editing row of "Stok Hızlı Girişi": the current card's prices,
/// opening quantity and descriptive columns, stored as typed and followed by
/// the card's recount (the two-query shape, no averages), in one unit of work.
class StockQuickEntry {
public:
    StockQuickEntry(Database& db, Transaction& tr, QString company);

    /// The columns of the editing row in their order, with their headings.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& rowColumns();

    /// The row's values of the company's card `key`; nothing when the
    /// company has no such card.
    [[nodiscard]] RecordValues row(qint64 key);

    /// Writes the typed texts of the row's columns into the company's card
    /// `key` and recounts its quantities. A number column whose text is no
    /// number refuses the whole row ("Geçerli bir sayı giriniz") with the
    /// column as the field; an empty text stores NULL.
    shell::RecordOutcome store(qint64 key, const QHash<QString, QString>& typed);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::stock
