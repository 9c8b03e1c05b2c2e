#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace nor {

/// An error reported by the database server (or the client library). The
/// message is what the user is shown: the server's own text, so that he sees
/// what went wrong, except for a row another user holds, which every save
/// path reports in the one Turkish sentence kBusy.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long sqlCode = 0, QList<long> gdsCodes = {});

    /// A lock conflict as the user reads it.
    static const QString kBusy;

    [[nodiscard]] const QString& message() const { return m_message; }
    /// The server's own words, also for a lock conflict.
    [[nodiscard]] const QString& serverText() const { return m_serverText; }
    [[nodiscard]] long sqlCode() const { return m_sqlCode; }
    /// The primary error code (first in the status vector), 0 if none.
    [[nodiscard]] long gdsCode() const { return m_gdsCodes.isEmpty() ? 0 : m_gdsCodes.first(); }
    [[nodiscard]] bool hasCode(long code) const { return m_gdsCodes.contains(code); }
    /// Another connection holds the row: the transaction does not wait.
    [[nodiscard]] bool isLockConflict() const;
    /// An insert met a primary or unique key already there.
    [[nodiscard]] bool isDuplicateKey() const;
    /// The object a DDL statement creates or alters already exists (or a column does).
    [[nodiscard]] bool isAlreadyExists() const;

private:
    QString m_message;
    QString m_serverText;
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
