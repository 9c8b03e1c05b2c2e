#pragma once

#include "recordoutcome.h"
#include "tablerecords.h"

namespace nor {
class Database;
}

namespace nor::messaging {

/// Writes a row of the company's in one unit of work: key 0 inserts it under
/// a key from `generator` with the company set; a stored row is updated
/// within the company, its `kept` columns (and the company) left as stored.
/// Nothing when no stored row of the company has that key.
shell::RecordOutcome saveCompanyRow(Database& db, const columns::TableRecords& records, const QString& company,
                                    const QString& generator, columns::RecordValues row, const QStringList& kept = {});
/// Removes the company's row of `key` in one unit of work: done with
/// `message` when a row went, nothing otherwise.
shell::RecordOutcome removeCompanyRow(Database& db, const columns::TableRecords& records, const QString& company,
                                      qint64 key, const QString& message = {});

}  // namespace nor::messaging
