#pragma once

#include <QString>
#include <QStringList>

/// @brief The pick-list files of the program folder: plain text, one entry a
/// line (WIN1254), edited outside the program. The boxes that offer them are
/// in picklists.h.
namespace nor::shell::picklists {

/// The file's entries (empty lines left out); `builtIn` when the program
/// folder has no such file.
[[nodiscard]] QStringList items(const QString& programFolder, const QString& file, const QStringList& builtIn = {});

}  // namespace nor::shell::picklists
