#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace nor::shell {

/// Caption files of the "Diller" folder: one caption per line, by position.
class CaptionFiles {
public:
    /// The language sub-folder for a language choice: "EN", "FR", "DE", or
    /// empty for Turkish (no translation).
    [[nodiscard]] static QString folderFor(const QString& language);
    /// programFolder/Diller/<EN|FR|DE>/fileName; empty for Turkish.
    [[nodiscard]] static QString path(const QString& programFolder, const QString& language, const QString& fileName);
    /// The lines of a caption file (Windows-1254), or nothing when it cannot be read.
    [[nodiscard]] static QStringList read(const QString& path);
    /// A window's caption file of each interface language, as the program
    /// folder holds it ("Diller/EN/<english>", "Diller/FR/<french>",
    /// "Diller/DE/<german>"), for the window to declare what it reads.
    [[nodiscard]] static QStringList inEveryLanguage(const QString& english, const QString& french,
                                                     const QString& german);
    /// The same, with the file a window names for each language.
    [[nodiscard]] static QStringList inEveryLanguage(const std::function<QString(const QString& language)>& fileFor);
    /// The menu caption files the module windows share ("topmenu.txt",
    /// "menuhaut.txt", "toptmenu.txt"), as inEveryLanguage gives them.
    [[nodiscard]] static QStringList menuFiles();
};

}  // namespace nor::shell
