/*
 * Finds the caption files of a language and reads them into lines. An empty folder name from
 * folderFor() becomes an empty path in path() and an empty list in read(), so callers need no
 * special case for a language without a folder.
 */
#include "captionfiles.h"

#include "cp1254.h"

#include <QDir>
#include <QFile>

namespace nor::shell {

QString CaptionFiles::folderFor(const QString& language)
{
    if (language == QLatin1String("English")) return QStringLiteral("EN");
    // QLatin1String would take the UTF-8 bytes of "ç" for two characters and never match.
    if (language == QStringLiteral("Français")) return QStringLiteral("FR");
    if (language == QLatin1String("Deutsch")) return QStringLiteral("DE");
    return {};
}

QString CaptionFiles::path(const QString& programFolder, const QString& language, const QString& fileName)
{
    const QString folder = folderFor(language);
    if (folder.isEmpty()) return {};
    return QDir(programFolder).filePath(QStringLiteral("Diller/%1/%2").arg(folder, fileName));
}

QStringList CaptionFiles::read(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = cp1254::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // The line break at the end of "A\r\nB\r\n" leaves an empty third piece, which is dropped.
    // Other blank lines stay, because removing one would shift the captions after it.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList CaptionFiles::inEveryLanguage(const QString& english, const QString& french, const QString& german)
{
    return {QStringLiteral("Diller/EN/") + english, QStringLiteral("Diller/FR/") + french,
            QStringLiteral("Diller/DE/") + german};
}

QStringList CaptionFiles::inEveryLanguage(const std::function<QString(const QString& language)>& fileFor)
{
    // The names must be those folderFor() compares with, in the order English, French, German of
    // the overload's parameters.
    return inEveryLanguage(fileFor(QStringLiteral("English")), fileFor(QStringLiteral("Français")),
                           fileFor(QStringLiteral("Deutsch")));
}

QStringList CaptionFiles::menuFiles()
{
    return inEveryLanguage(QStringLiteral("topmenu.txt"), QStringLiteral("menuhaut.txt"),
                           QStringLiteral("toptmenu.txt"));
}

}  // namespace nor::shell
