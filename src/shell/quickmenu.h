#pragma once

#include "menucommands.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::shell {

/// A module the quick menu opens by its key.
struct QuickMenuEntry {
    QString key;                                  ///< the list text, also the rights key
    QString windowClass;                          ///< registry key of the window
    DocumentKind busyCheck = DocumentKind::None;  ///< refuse while the last document is being entered
};

/// The "Hızlı Menu" keys: the list of the main menu and of the module
/// windows, and the window each key opens.
class QuickMenu {
public:
    /// The key that ends the program.
    static const QString kClose;

    static const QList<QuickMenuEntry>& entries();
    /// The entry of the key (exact match), or nullptr: such keys open nothing.
    static const QuickMenuEntry* find(const QString& key);
    /// The items of the list, groups separated by empty items.
    static QStringList listItems();
    /// The message of the busy check.
    [[nodiscard]] static QString busyMessage(DocumentKind kind);
};

}  // namespace nor::shell
