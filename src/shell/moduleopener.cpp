/*
 * Opens the program's windows by class name, menu command or quick-menu key. Factories are
 * registered first; an open call then looks up the window, checks the user's rights, for document
 * commands looks at the last document, and ends in show(), which builds and displays the dialog.
 * The gate a window passed is stored on it as properties, and windows opened from it later read it
 * back through the parent chain. Results come back as an Outcome, with database errors reported to
 * the user on the way.
 */
#include "moduleopener.h"

#include "database.h"
#include "dberror.h"
#include "documentevents.h"
#include "frontwindow.h"
#include "menucompanyswitch.h"
#include "menulastdocument.h"
#include "messages.h"
#include "moduleopenergate.h"
#include "programstart.h"
#include "quickmenu.h"
#include "reportmoneyrules.h"
#include "rights.h"
#include "windowrules.h"

#include <QDialog>
#include <QPointer>

namespace nor::shell {
namespace {

// The gate a window built by the opener passed, kept on the window: what
// the windows it opens for its own record pass in turn.
const char* const kPassedKind = "norelsaGateKind";
const char* const kPassedKey = "norelsaGateKey";

// The first matching command wins when several open the same window class, so the order of the
// command list decides which gate applies.
const MenuCommand* commandOpening(const QString& windowClass)
{
    for (const MenuCommand& c : MenuCommands::all())
        if (c.kind == EntryKind::Window && c.windowClass == windowClass) return &c;
    return nullptr;
}

}  // namespace

ModuleOpener::ModuleOpener(Session& session, Messages& messages)
    : m_session(session), m_messages(messages), m_events(std::make_shared<DocumentEvents>())
{}

// Registering a class again replaces its earlier entry. An empty rights key means the window has
// no module of its own, and gateOf() then looks elsewhere.
void ModuleOpener::registerWindow(const QString& windowClass, ModuleFactory factory, const QString& rightsKey,
                                  GateKind kind)
{
    m_windows.insert(windowClass, {std::move(factory), rightsKey, false, kind});
}

// A record window carries no key and is marked as such, so gateOf() leaves its gate to the opening
// window and does not fall back on a menu command.
void ModuleOpener::registerRecordWindow(const QString& windowClass, ModuleFactory factory)
{
    m_windows.insert(windowClass, {std::move(factory), {}, true});
}

// Extensions are kept apart from the factories, so they may be added before or after the window is
// registered. They run in the order they were added.
void ModuleOpener::extendWindow(const QString& windowClass, WindowExtension extension)
{
    m_extensions[windowClass] << std::move(extension);
}

bool ModuleOpener::isRegistered(const QString& windowClass) const
{
    return m_windows.contains(windowClass);
}

bool ModuleOpener::isAvailable(const QString& commandId) const
{
    const MenuCommand* c = MenuCommands::find(commandId);
    return c && c->kind == EntryKind::Window && isRegistered(c->windowClass);
}

// A request that names a command is judged by that command alone; its window class counts only
// when the command is empty.
bool ModuleOpener::isAvailable(const WindowRequest& request) const
{
    return request.command().isEmpty() ? isRegistered(request.windowClass()) : isAvailable(request.command());
}

ModuleOpener::Outcome ModuleOpener::open(const QString& commandId, QWidget* parent, Mode mode)
{
    const MenuCommand* c = MenuCommands::find(commandId);
    if (!c || c->kind != EntryKind::Window || !isRegistered(c->windowClass)) return Outcome::NotAvailable;
    return openCommand(*c, c->input, parent, mode);
}

QStringList ModuleOpener::registeredWindows() const
{
    QStringList classes = m_windows.keys();
    classes.sort();
    return classes;
}

QString ModuleOpener::rightsKeyOf(const QString& windowClass) const
{
    return gateOf(windowClass).key;
}

// The third value of the result tells open() to prefer the caller's gate. The kind and key beside
// it are then just the fallback, and kind None lets the window open without a check.
WindowGate ModuleOpener::gateOf(const QString& windowClass) const
{
    const auto it = m_windows.constFind(windowClass);
    if (it == m_windows.cend()) return {};
    if (it->record) return {GateKind::None, {}, true};
    if (!it->rightsKey.isEmpty()) return {it->kind, it->rightsKey, false};
    // Without a module of its own the window belongs to the module of the
    // window that opens it; opened from no such window, to the one the main
    // menu opens it under.
    if (const MenuCommand* c = commandOpening(windowClass)) return {c->gate, c->rightsKey, true};
    return {GateKind::None, {}, true};
}

// The nearest ancestor carrying the properties decides, since the walk stops at the first one. A
// stored kind of None counts as found too, so it is passed on and not replaced by the fallback.
std::optional<WindowGate> ModuleOpener::callerGate(const QWidget* parent)
{
    for (const QWidget* w = parent; w; w = w->parentWidget()) {
        const QVariant kind = w->property(kPassedKind);
        if (kind.isValid()) return WindowGate{static_cast<GateKind>(kind.toInt()), w->property(kPassedKey).toString()};
    }
    return std::nullopt;
}

// An empty result means the window may open. A refusal is shown only in interactive mode, but a
// database error is shown in both modes and returned as Failed.
std::optional<ModuleOpener::Outcome> ModuleOpener::refusedBy(const WindowGate& gate, const QString& refusal, Mode mode)
{
    if (gate.kind == GateKind::None) return std::nullopt;
    try {
        Database& db = m_session.db;
        if (ModuleOpenerGate(db, db.defaultTransaction()).check(m_session.ctx, gate.kind, gate.key).open)
            return std::nullopt;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    }
    if (mode == Mode::Interactive) m_messages.warning(refusal);
    return Outcome::Refused;
}

ModuleOpener::Outcome ModuleOpener::open(const WindowRequest& request, QWidget* parent, Mode mode)
{
    if (!request.command().isEmpty()) {
        const MenuCommand* c = MenuCommands::find(request.command());
        if (!c || c->kind != EntryKind::Window || !isRegistered(c->windowClass)) return Outcome::NotAvailable;
        // Input sent with the request takes precedence over the command's own preset input.
        return openCommand(*c, request.hasInput() ? request : c->input, parent, mode);
    }
    if (!isRegistered(request.windowClass())) return Outcome::NotAvailable;
    WindowGate gate = gateOf(request.windowClass());
    // A window without a module of its own passes the gate its opener passed;
    // opened from a window the opener did not build (the main menu), it
    // passes its menu command's.
    if (gate.caller) gate = callerGate(parent).value_or(WindowGate{gate.kind, gate.key});
    if (const std::optional<Outcome> refused = refusedBy(gate, refusal::kNoEntry, mode)) return *refused;
    ModuleRequest r{m_session, m_messages, *this, parent, request.windowClass(), gate.key, false, false, request};
    return show(r, gate, false);
}

// A command is checked against its own gate and refusal text, not against the key its window was
// registered with. Callers have already made sure that the window class is registered.
ModuleOpener::Outcome ModuleOpener::openCommand(const MenuCommand& c, WindowRequest input, QWidget* parent, Mode mode)
{
    ModuleRequest request{m_session,   m_messages, *this, parent,          c.windowClass,
                          c.rightsKey, false,      false, std::move(input)};
    const WindowGate gate{c.gate, c.rightsKey, false};
    if (const std::optional<Outcome> refused = refusedBy(gate, c.refusal, mode)) return *refused;
    try {
        // Here the step never refuses, so its result is not needed; it just sets the flags the
        // factory reads from the request. It must therefore run before show().
        if (c.document != DocumentKind::None) documentStep(c.document, false, request);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    }
    return show(request, gate, c.flags.testFlag(EntryFlag::Modeless));
}

// The order matters: the close key is handled before any rights check, and the rights are checked
// before the key is looked at further. An allowed key without an entry thus ends as Nothing, a
// refused one as Refused.
ModuleOpener::Outcome ModuleOpener::OpenQuickMenuModule(const QString& key, QWidget* parent)
{
    if (key.isEmpty()) return Outcome::Nothing;
    if (key == QuickMenu::kClose) {
        if (m_closeProgram) m_closeProgram();
        return Outcome::Closed;
    }
    const QuickMenuEntry* entry = QuickMenu::find(key);
    ModuleRequest request{m_session, m_messages, *this, parent, entry ? entry->windowClass : QString(),
                          key,       false,      false, {}};
    try {
        Database& db = m_session.db;
        const auto decision =
            ModuleOpenerGate(db, db.defaultTransaction()).check(m_session.ctx, GateKind::Standard, key);
        // Stored before the decision is acted on, so it reflects the latest check even when the
        // window is refused.
        m_formgirisi = decision.formGirisi;
        if (!decision.open) {
            m_messages.warning(MenuCommands::plainRefusal());
            return Outcome::Refused;
        }
        if (!entry) return Outcome::Nothing;
        if (!isRegistered(entry->windowClass)) return Outcome::NotAvailable;
        if (entry->busyCheck != DocumentKind::None && !documentStep(entry->busyCheck, true, request))
            return Outcome::Busy;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    }
    return show(request, WindowGate{GateKind::Standard, key, false}, false);
}

// No answer about a last document sets startNewDocument, and a last document that is not new
// leaves the flags alone. If it is new, the quick menu refuses with a message, while a menu
// command goes on with otherNewDocument set.
bool ModuleOpener::documentStep(DocumentKind kind, bool refuseWhenBusy, ModuleRequest& request)
{
    Database& db = m_session.db;
    const std::optional<bool> lastIsNew =
        MenuLastDocument::lastIsNew(db, db.defaultTransaction(), kind, m_session.ctx.aktifsirketkodu);
    if (!lastIsNew) {
        request.startNewDocument = true;
        return true;
    }
    if (!*lastIsNew) return true;
    if (refuseWhenBusy) {
        m_messages.warning(QuickMenu::busyMessage(kind));
        return false;
    }
    // The document window decides whether a second new document may start.
    request.otherNewDocument = true;
    return true;
}

// Returns Opened for a modal window only after it was closed, whatever result the dialog gave; a
// modeless one returns at once. A factory that yields no window counts as Failed.
ModuleOpener::Outcome ModuleOpener::show(ModuleRequest& request, const WindowGate& passed, bool modeless)
{
    // The guarded pointer turns null if the dialog is destroyed while it is open, which makes the
    // deletes below harmless in that case.
    QPointer<QDialog> window;
    // A report whose definition the money rules refused when the program started.
    if (reportmoney::Catalogue::isRefused(request.windowClass)) {
        m_messages.error(ReportMoneyError::kMessage);
        return Outcome::Failed;
    }
    try {
        window = m_windows.value(request.windowClass).factory(request);
        if (window) {
            // Set before the extensions run and before the window is shown, so that anything
            // opened from it can already find the gate.
            window->setProperty(kPassedKind, static_cast<int>(passed.kind));
            window->setProperty(kPassedKey, passed.key);
            for (const WindowExtension& extend : m_extensions.value(request.windowClass)) extend(*window, request);
            // Lists with room for their headings and no empty menus, whatever frame the window is built on.
            followWindowRules(window);
        }
    } catch (const DbError& e) {
        // Covers a window that was built before an extension or the window rules threw. If the
        // factory itself threw, the pointer is still null and nothing is deleted.
        delete window.data();
        m_messages.error(e.message());
        return Outcome::Failed;
    } catch (const std::exception& e) {
        delete window.data();
        m_messages.error(QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
    if (!window) return Outcome::Failed;
    if (modeless) {
        // Nobody waits for a modeless window, so it has to delete itself on closing; the modal
        // path deletes its dialog after exec() returns.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // A test's shower sees the modeless window too; it stays the window's own.
        if (m_shower) m_shower(*window);
        return Outcome::Opened;
    }
    // Modal, it blocks every other window: it comes on top with the keyboard.
    comeForwardWhenShown(*window);
    if (m_shower)
        m_shower(*window);
    else
        window->exec();
    delete window.data();
    return Outcome::Opened;
}

// An empty result means success, a string is the failure. An installed switch handler takes over
// completely; otherwise the session's database is repointed first, and the start-up preparation
// runs only if that worked.
std::optional<QString> ModuleOpener::switchDatabase(const QString& path, QWidget* asking)
{
    if (m_databaseSwitch) return m_databaseSwitch(path, asking);
    if (std::optional<QString> failed = MenuCompanySwitch::repoint(m_session.db, nullptr, path)) return failed;
    ProgramStart::prepare(m_session.db, m_messages);
    return std::nullopt;
}

}  // namespace nor::shell
