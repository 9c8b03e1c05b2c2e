/*
 * Appends one event line to a log file in the program folder, provided the file is already there.
 * append() has line() join the parts, then encodes the text and hands it over in one write.
 */
#include "auditlog.h"

#include "cp1254.h"
#include "displayformat.h"
#include "fileerrortext.h"

#include <QDir>
#include <QFile>

namespace nor::shell {

// The separator belongs to the event text, because line() puts the event directly before the
// joined parts; without it the event would run into the user name.
const QString AuditLog::kSignIn = QStringLiteral("GİRİŞ----");

QString AuditLog::line(const QString& event, const QString& user, const QDateTime& when, const QString& company,
                       const QStringList& fields)
{
    QStringList parts{user, displayformat::formatDate(when.date()), displayformat::formatTime(when.time()), company};
    parts += fields;
    return event + parts.join(QStringLiteral("----"));
}

bool AuditLog::append(const QString& programFolder, const QString& event, const QString& user, const QString& company,
                      const QStringList& fields, QString* error, const QDateTime& when)
{
    const QString path = QDir(programFolder).filePath(QStringLiteral("log.txt"));
    // This test must come before open(), since append mode would create the missing file. Its
    // absence counts as success, so the caller gets no error.
    if (!QFile::exists(path)) return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = fileErrorText(f);
        return false;
    }
    const QByteArray bytes = cp1254::encode(line(event, user, when, company, fields)) + "\r\n";
    if (f.write(bytes) != bytes.size()) {
        if (error) *error = fileErrorText(f);
        return false;
    }
    return true;
}

}  // namespace nor::shell
