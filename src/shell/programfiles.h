#pragma once

#include <QObject>
#include <QStringList>

namespace nor::shell {

/// @brief The files of the program folder a command opens by name (report
/// layouts, caption files, document templates), declared on the command or
/// on its window where the name is given, so that an installation can be
/// checked against what the program registers. Paths are relative to the
/// program folder, with "/" between folders ("Diller/TR/cari.txt").
class ProgramFiles {
public:
    /// Adds `paths` to what `object` (a window or one of its commands) declares.
    static void declare(QObject& object, const QStringList& paths);
    /// What the window and every object under it declare, each once.
    [[nodiscard]] static QStringList declaredIn(const QObject& window);
};

}  // namespace nor::shell
