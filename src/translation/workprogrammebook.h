#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// @brief The writes of the work programme (`ISPROGRAMI`) that modules below
/// the work orders ask for: a work order opened from a call-list entry. Runs
/// on the caller's transaction, inside the caller's unit of work.
class WorkProgrammeBook {
public:
    WorkProgrammeBook(Database& db, Transaction& tr);

    /// Inserts a work order of the given columns and values; the column
    /// names come from the caller's fixed list, never from input.
    void insert(const QList<QPair<QString, QVariant>>& values);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::translation
