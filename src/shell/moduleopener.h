#pragma once

#include "logincontext.h"
#include "menucommands.h"
#include "windowrequest.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {

class DocumentEvents;
class ModuleOpener;

/// What a module window is given when it is opened.
struct ModuleRequest {
    Session& session;
    Messages& messages;
    ModuleOpener& opener;  ///< for the windows the window opens itself
    QWidget* parent = nullptr;
    QString windowClass;
    QString rightsKey;
    /// The company has no document of the window's kind yet: the window
    /// starts on a new one.
    bool startNewDocument = false;
    /// Another user's new document of the window's kind is still being
    /// entered: the document window decides whether a second one may start.
    bool otherNewDocument = false;
    /// The caller's typed values (empty when the window is opened as it is).
    WindowRequest request;

    /// The caller's values as the window's request type; a default request
    /// when the window was opened without one.
    template <class Request>
    [[nodiscard]] Request input() const
    {
        if (const Request* r = request.as<Request>()) return *r;
        return Request{};
    }
};

/// Creates a module window; the opener owns it and shows it. A factory
/// returns nullptr when the window cannot be built (it has said why).
using ModuleFactory = std::function<QDialog*(const ModuleRequest&)>;

/// Fills in, on a window just built, what it reaches in another subsystem.
using WindowExtension = std::function<void(QDialog& window, const ModuleRequest& request)>;

/// How a registered window is shown; the program runs it modally.
using WindowShower = std::function<void(QDialog& window)>;

/// The rights gate a registered window's requests pass.
struct WindowGate {
    GateKind kind = GateKind::None;
    QString key;  ///< the rights module (`KULLANICILAR.MODULADI`); empty for GateKind::None
    /// The window has no module of its own: opened from a window the opener
    /// built, it passes the gate that window passed; else `kind` and `key`,
    /// its main-menu command's (none for the windows of a record: their
    /// notes, files and pictures, the dialogs that send their mail).
    bool caller = false;
};

/// The one way into a module window: the menu's commands, its buttons, the
/// quick menus of the main menu and of the module windows, and every window
/// that opens another one come here. A command asks the rights gate, runs
/// its document step and creates its window through the factory registered
/// under the window's class name, handing over the caller's typed request.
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

    /// Registers a window. `rightsKey` is the module whose `FORMGIRISI`
    /// every request for the window must pass, whichever window it comes
    /// from ("Bu Ekrana Girmeye Yetkili Değilsiniz" otherwise). Empty: the
    /// window has no module of its own; a request from a window the opener
    /// built passes the gate that window passed, any other the gate of the
    /// main-menu command that opens the window. Menu commands keep their own
    /// gates and refusal texts. `kind` is how the module's rows are read (the
    /// personnel card takes a row of "ekbilgi" or "personel").
    void registerWindow(const QString& windowClass, ModuleFactory factory, const QString& rightsKey = {},
                        GateKind kind = GateKind::Standard);
    /// Registers a window of the record of the window that opens it (its
    /// notes, files and pictures, the dialogs that send its mail): a request
    /// passes the gate that window passed. Its main-menu command, if any,
    /// keeps its own gate.
    void registerRecordWindow(const QString& windowClass, ModuleFactory factory);
    [[nodiscard]] bool isRegistered(const QString& windowClass) const;
    /// A subsystem that a lower window needs (the notes window's account
    /// search lives with the accounts) fills it in: every window of the
    /// class runs the extension after its factory, before it is shown.
    void extendWindow(const QString& windowClass, WindowExtension extension);
    /// Every registered window class, sorted.
    [[nodiscard]] QStringList registeredWindows() const;
    /// The rights module of gateOf; empty: none (open to all, or its
    /// opener's record's).
    [[nodiscard]] QString rightsKeyOf(const QString& windowClass) const;
    /// The gate a registered window's requests pass: its own on every road,
    /// or (`caller`) its opener's, and its menu command's from elsewhere.
    [[nodiscard]] WindowGate gateOf(const QString& windowClass) const;
    /// A window command whose window is registered.
    [[nodiscard]] bool isAvailable(const QString& commandId) const;
    /// Whether the request can open a window now (its window is registered).
    [[nodiscard]] bool isAvailable(const WindowRequest& request) const;

    /// Runs a menu command by its id ("Kasa", "Diğer/Vade").
    Outcome open(const QString& commandId, QWidget* parent = nullptr, Mode mode = Mode::Interactive);
    /// Opens the window of a request: through its menu command's gate when
    /// it names one, otherwise through the gate its window registered.
    Outcome open(const WindowRequest& request, QWidget* parent = nullptr, Mode mode = Mode::Interactive);
    /// Opens the module of a "Hızlı Menu" key, after the gate; keeps the
    /// decisive flag (formgirisiyetkisi()).
    Outcome OpenQuickMenuModule(const QString& key, QWidget* parent = nullptr);
    /// The `FORMGIRISI` the last quick-menu check decided on: "E", "H"
    /// (also for an empty flag or a missing row), empty before any check.
    [[nodiscard]] const QString& formgirisiyetkisi() const { return m_formgirisi; }
    /// The document events of the session the windows open in: each
    /// subsystem subscribes to them when it registers its windows, and the
    /// document windows built here publish to them. Another session (its
    /// own opener) has its own.
    [[nodiscard]] const std::shared_ptr<DocumentEvents>& events() const { return m_events; }

    /// What the quick menu's "Kapat" runs: the main menu ends the program.
    void setCloseProgram(std::function<void()> close) { m_closeProgram = std::move(close); }
    /// Moves the program's connections to another database: the main menu
    /// closes the other windows (all but `asking`), repoints its own and the
    /// shared connection and refreshes itself. Returns the error, nothing on
    /// success; without a main menu only the shared connection moves.
    using DatabaseSwitch = std::function<std::optional<QString>(const QString& path, QWidget* asking)>;
    void setDatabaseSwitch(DatabaseSwitch change) { m_databaseSwitch = std::move(change); }
    std::optional<QString> switchDatabase(const QString& path, QWidget* asking);
    /// How modal windows are shown; unset: run modally.
    void setShower(WindowShower shower) { m_shower = std::move(shower); }

private:
    struct Registration {
        ModuleFactory factory;
        QString rightsKey;
        bool record = false;  ///< a window of its opener's record
        GateKind kind = GateKind::Standard;
    };
    /// Builds and shows the window; it is marked with the gate it passed,
    /// which the windows it opens for its own record pass in turn.
    Outcome show(ModuleRequest& request, const WindowGate& passed, bool modeless);
    /// Asks the gate: nothing when it lets the request through, else Refused
    /// (the refusal shown unless silent) or Failed (a database error shown).
    [[nodiscard]] std::optional<Outcome> refusedBy(const WindowGate& gate, const QString& refusal, Mode mode);
    /// The gate the window a request comes from passed: the nearest window
    /// up from `parent` that this opener built; none when there is none.
    [[nodiscard]] static std::optional<WindowGate> callerGate(const QWidget* parent);
    Outcome openCommand(const MenuCommand& c, WindowRequest input, QWidget* parent, Mode mode);
    /// The last-document step; false when the command must stop (busy).
    bool documentStep(DocumentKind kind, bool refuseWhenBusy, ModuleRequest& request);

    Session& m_session;
    Messages& m_messages;
    std::shared_ptr<DocumentEvents> m_events;
    QHash<QString, Registration> m_windows;
    QHash<QString, QList<WindowExtension>> m_extensions;
    std::function<void()> m_closeProgram;
    DatabaseSwitch m_databaseSwitch;
    WindowShower m_shower;
    QString m_formgirisi;
};

}  // namespace nor::shell
