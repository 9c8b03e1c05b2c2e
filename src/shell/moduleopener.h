#pragma once

#include "logincontext.h"
#include "menucommands.h"

#include <QHash>
#include <QString>
#include <QVariantHash>

#include <functional>

class QDialog;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {

class ModuleOpener;

/// What a module window is given when it is opened.
struct ModuleRequest {
    Session& session;
    Messages& messages;
    ModuleOpener& opener;  ///< for the window's own quick menu
    QWidget* parent = nullptr;
    QString windowClass;
    QString rightsKey;
    /// The company has no document of the window's kind yet: the window
    /// starts on a new one.
    bool startNewDocument = false;
    /// Further caller inputs by name (the notes window's document key and kind).
    QVariantHash inputs;
};

/// Creates a module window; the opener owns it and shows it.
using ModuleFactory = std::function<QDialog*(const ModuleRequest&)>;

/// The one way into a module window: the menu's commands, its buttons, the
/// quick menus of the main menu and of the module windows all come here. A
/// command asks the rights gate, runs its document step and creates its
/// window through the factory registered under the window's class name.
class ModuleOpener {
public:
    enum class Outcome {
        Opened,        ///< the window was shown
        Refused,       ///< the gate was closed
        Busy,          ///< another user's new document is still being entered
        NotAvailable,  ///< the command's window is not registered
        Nothing,       ///< the key opens nothing
        Failed,        ///< a database error or a window that failed to build
        Closed,        ///< the quick menu's "Kapat"
    };
    /// Silent: a closed gate shows no message (the reminder timer).
    enum class Mode { Interactive, Silent };

    ModuleOpener(Session& session, Messages& messages);

    void registerWindow(const QString& windowClass, ModuleFactory factory);
    [[nodiscard]] bool isRegistered(const QString& windowClass) const;
    /// A window command whose window is registered.
    [[nodiscard]] bool isAvailable(const QString& commandId) const;

    /// Runs a menu command by its id ("Kasa", "Diğer/Vade").
    Outcome open(const QString& commandId, QWidget* parent = nullptr, Mode mode = Mode::Interactive);
    /// Opens the module named by the login context's `hizlimenu`, after the
    /// gate; keeps the decisive flag in `formgirisiyetkisi`.
    Outcome OpenQuickMenuModule(QWidget* parent = nullptr);

    /// What the quick menu's "Kapat" runs: the main menu ends the program.
    void setCloseProgram(std::function<void()> close) { m_closeProgram = std::move(close); }

private:
    Outcome show(ModuleRequest& request, bool modeless);
    /// The last-document step; false when the command must stop (busy).
    bool documentStep(DocumentKind kind, bool refuseWhenBusy, ModuleRequest& request);

    Session& m_session;
    Messages& m_messages;
    QHash<QString, ModuleFactory> m_factories;
    std::function<void()> m_closeProgram;
};

}  // namespace nor::shell
