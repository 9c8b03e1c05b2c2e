#pragma once

#include "schemarunner.h"

#include <QString>

#include <functional>

namespace nor {
class Database;
struct ConnectParams;
}  // namespace nor

namespace nor::data {

/// Makes a new, empty database file: dialect 1, WIN1254, the base tables of
/// every subsystem, then the upgrade list in its order, then the rows every
/// database starts with (company "SISTEM", the "Versiyon" parameter when
/// every statement ran, the module list). The first administrator is added
/// by the caller.
class NewDatabase {
public:
    static constexpr const char* kVersion = "05.10";

    /// Creates the file and leaves `db` attached to it. Throws DbError when the
    /// file cannot be made; statement failures are in the result.
    /// `progress` hears the statements done and their number, after each one.
    static SchemaRunner::Result create(Database& db, const QString& path, const ConnectParams& params,
                                       const std::function<void(int done, int total)>& progress = {});

    /// The module keys a new database lists in MODULLER.
    [[nodiscard]] static QStringList defaultModules();

    /// Inserts the starting rows (idempotent: rows already there are kept);
    /// the "Versiyon" row only `withVersion`.
    static void seed(Database& db, bool withVersion = true);

    /// Adds every module of `defaultModules()` that MODULLER lacks, numbered
    /// after the highest there, and returns how many were added. A database
    /// made by an earlier version gets the windows added since, so their
    /// rights can be given; rows already there are never changed.
    static int addMissingModules(Database& db);
};

}  // namespace nor::data
