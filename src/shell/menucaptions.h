#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::shell {

/// @brief The main menu's caption file of a language ("Diller/EN/mainmenu.txt",
/// "Diller/FR/menuprincipal.txt", "Diller/DE/hauptmenu.txt"): line n gives the
/// caption of group n, a launch button and the menu entries of one module.
class MenuCaptions {
public:
    /// One line's controls: the launch button's object name (empty: none) and
    /// the menu entries by their path ("Raporlar/Sipariş" is the submenu,
    /// "Raporlar/Sipariş/Sipariş" its item).
    struct Group {
        QString button;
        QStringList entries;
    };
    /// The 20 groups in line order; later lines change nothing.
    [[nodiscard]] static const QList<Group>& groups();
    /// The caption files of the three languages, relative to the program folder.
    [[nodiscard]] static QStringList files();
    /// The caption file of an interface language; empty for Turkish and any other.
    [[nodiscard]] static QString path(const QString& programFolder, const QString& language);
    /// The title the translated menu shows.
    [[nodiscard]] static QString title(const QString& company);
};

}  // namespace nor::shell
