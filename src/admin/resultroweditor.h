#pragma once

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief Editing the rows a free statement listed in the data control panel.
///
/// The rows are written back only when they all come from one table and
/// carry, under their own names, the key that finds each of them there: the
/// table's primary key, or else its first column when that column may not be
/// empty (the tables' running numbers). The table and key names come from the
/// server's description of the statement and its catalogue, never from the
/// typed text. Before a row is saved or deleted its key must find exactly
/// that one row, so a key that is not unique never changes several rows.
class ResultRowEditor {
public:
    static const QString kNotEditable;   ///< the listed rows cannot be written back
    static const QString kKeyNotUnique;  ///< the row's key finds no row or several

    ResultRowEditor(Database& db, Transaction& tr);

    /// Makes the open dataset's rows writable (its update table and key,
    /// each post and delete committed at once); false, with the dataset as
    /// it was, when its rows cannot be written back.
    [[nodiscard]] bool enable(Dataset& rows);
    /// The listed columns a user may type into: the table's own columns
    /// under their own names, the key and binary columns left out.
    [[nodiscard]] const QStringList& editableFields() const { return m_editable; }
    [[nodiscard]] const QString& table() const { return m_table; }
    [[nodiscard]] const QStringList& keyFields() const { return m_keys; }

    /// Throws DbError with kKeyNotUnique unless the current row's stored key
    /// finds exactly one row of the table.
    void checkSingleRow(const Dataset& rows) const;

private:
    [[nodiscard]] QStringList keyOf(const QString& table) const;

    Database& m_db;
    Transaction& m_tr;
    QString m_table;
    QStringList m_keys;
    QStringList m_editable;
};

}  // namespace nor::admin
