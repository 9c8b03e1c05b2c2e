#pragma once

#include <QString>

namespace nor::shell {

/// @brief The main menu's background picture, "RESIMLER/arkaplan.jpg" of the
/// program folder.
class BackgroundPicture {
public:
    /// The picture's path in a program folder.
    [[nodiscard]] static QString path(const QString& programFolder);
    /// Copies a chosen picture over the background picture (the folder is
    /// made when missing). A file that is no readable picture, or a copy that
    /// fails, is refused with the reason and the old picture stays. Returns
    /// the reason, empty on success.
    [[nodiscard]] static QString replace(const QString& programFolder, const QString& chosen);
};

}  // namespace nor::shell
