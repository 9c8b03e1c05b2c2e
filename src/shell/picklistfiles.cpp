/*
 * Reads a pick-list text file into its non-blank lines, falling back to the caller's built-in list
 * when it cannot be opened.
 */
#include "picklistfiles.h"

#include "cp1254.h"

#include <QDir>
#include <QFile>

namespace nor::shell::picklists {

QStringList items(const QString& programFolder, const QString& file, const QStringList& builtIn)
{
    QFile f(QDir(programFolder).filePath(file));
    if (programFolder.isEmpty() || !f.open(QIODevice::ReadOnly)) return builtIn;
    QStringList lines;
    for (QString line : cp1254::decode(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.trimmed().isEmpty()) lines << line;
    }
    // A file holding only blank lines gives an empty list, not builtIn.
    return lines;
}

}  // namespace nor::shell::picklists
