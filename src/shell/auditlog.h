#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace nor::shell {

/// The audit log "log.txt" of the program folder. Logging is switched on by
/// creating the file: a line is appended only when it exists.
class AuditLog {
public:
    /// The event of a sign-in: user, date, time and company follow.
    static const QString kSignIn;

    /// Builds the line: event text (with its own "----"), user, date, time,
    /// company, then the event's fields, all joined by "----", nothing after
    /// the last field.
    [[nodiscard]] static QString line(const QString& event, const QString& user, const QDateTime& when,
                                      const QString& company, const QStringList& fields);

    /// Appends one line in code page 1254 with CRLF when log.txt exists; does
    /// nothing otherwise. Each line is written by one append so lines of
    /// several computers sharing the folder stay whole. Returns false, with
    /// the reason in `error`, when the file exists but cannot be written.
    static bool append(const QString& programFolder, const QString& event, const QString& user, const QString& company,
                       const QStringList& fields, QString* error = nullptr,
                       const QDateTime& when = QDateTime::currentDateTime());
};

}  // namespace nor::shell
