#pragma once

#include <QString>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::data {

/// @brief The program's own parameters (`PARAMETRELER`), one row per name
/// (`PARAMETRE_ADI`) with its value (`PARAMETRE`): the database's version,
/// the day the index statistics were last renewed. Every call joins the
/// caller's unit of work on the given transaction.
class ProgramParameters {
public:
    /// Sets the parameter's value; a name not stored yet gets its row with
    /// a key from `AUTOINCPARAMETRELER`.
    static void write(Database& db, Transaction& tr, const QString& name, const QVariant& value);
    /// Stores the parameter only when the name has no row yet; true when it was added.
    static bool addIfMissing(Database& db, Transaction& tr, const QString& name, const QVariant& value);
};

}  // namespace nor::data
