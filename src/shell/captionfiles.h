#pragma once

#include <QString>
#include <QStringList>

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
};

}  // namespace nor::shell
