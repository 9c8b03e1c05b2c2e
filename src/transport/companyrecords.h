#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

#include <optional>

namespace nor {
class Database;
}

namespace nor::transport {

/// A column a save needs filled, and what it says when it is empty.
struct RequiredColumn {
    QString column;
    QString message;
};

/// @brief The rows of one company-owned table as a plain record window
/// keeps them (the CMR notes, the work orders): the company's list newest
/// first, a new row's company, user and day, the save after its checks, the
/// copy and the removal, each committed at once. Values bound; the filter
/// column comes from the caller's fixed list.
class CompanyRecords {
public:
    CompanyRecords(Database& db, shell::LoginContext ctx, const columns::TableRecords& records, QString generator);

    [[nodiscard]] const columns::TableRecords& records() const { return m_records; }
    /// The company's rows, newest first; with `filter`, only those whose column holds the value.
    [[nodiscard]] columns::ListStatement list(const std::optional<std::pair<QString, QString>>& filter = {}) const;
    [[nodiscard]] qint64 count() const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new row: the company, the user and today.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The row after the checks `required` (the first empty one refuses), committed.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& row, bool isNew,
                                            const QList<RequiredColumn>& required);
    /// A new row with every value of `key` but its key, committed; `message` is the outcome's.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key, const QString& message);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    const columns::TableRecords& m_records;
    QString m_generator;
};

}  // namespace nor::transport
