#pragma once

#include "tablerecords.h"

#include <optional>

namespace nor::columns {

/// The row of the key in the company (SIRKETKODU), every column of `records`,
/// read in the database's default transaction; nullopt when there is none.
[[nodiscard]] std::optional<RecordValues> readRecord(Database& db, const TableRecords& records, qint64 key,
                                                     const QString& company);

/// A document's lines: the rows of `records` whose `headerColumn` (a column
/// of the program's own definitions, never a user's text) holds the header's
/// key, in the company, in key order. Empty for a header not stored yet.
[[nodiscard]] QList<RecordValues> readLines(Database& db, const TableRecords& records, const QString& headerColumn,
                                            qint64 headerKey, const QString& company);

}  // namespace nor::columns
