#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace nor {

/// An error reported by the database server (or the client library); the
/// message is the server's own text so that the user sees what went wrong.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long sqlCode = 0, QList<long> gdsCodes = {});

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] long sqlCode() const { return m_sqlCode; }
    /// The primary error code (first in the status vector), 0 if none.
    [[nodiscard]] long gdsCode() const { return m_gdsCodes.isEmpty() ? 0 : m_gdsCodes.first(); }
    [[nodiscard]] bool hasCode(long code) const { return m_gdsCodes.contains(code); }
    /// Another connection holds the row: the transaction does not wait.
    [[nodiscard]] bool isLockConflict() const;
    /// The object a DDL statement creates or alters already exists (or a column does).
    [[nodiscard]] bool isAlreadyExists() const;

private:
    QString m_message;
    long m_sqlCode;
    QList<long> m_gdsCodes;
};

/// Thrown by an event handler to abandon the running operation without a
/// message, the way a refusal ends a command after its message box.
class AbortOperation : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace nor
