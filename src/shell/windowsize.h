#pragma once

#include <QString>

class QWidget;

namespace nor::shell {

/// @brief The size a window was left at, kept per window in the program
/// folder's "PENCERELER.ini" and given back when it opens again.
class WindowSize {
public:
    /// Restores the window's last size; nothing when none was kept or the
    /// program folder is unknown.
    static void restore(QWidget* window, const QString& programFolder, const QString& key);
    static void save(const QWidget* window, const QString& programFolder, const QString& key);
    [[nodiscard]] static QString filePath(const QString& programFolder);
};

}  // namespace nor::shell
