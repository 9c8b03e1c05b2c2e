#include "moduleopener.h"

#include "database.h"
#include "dberror.h"
#include "menucompanyswitch.h"
#include "menulastdocument.h"
#include "messages.h"
#include "moduleopenergate.h"
#include "programstart.h"
#include "quickmenu.h"
#include "rights.h"

#include <QDialog>
#include <QPointer>

namespace nor::shell {

ModuleOpener::ModuleOpener(Session& session, Messages& messages) : m_session(session), m_messages(messages) {}

void ModuleOpener::registerWindow(const QString& windowClass, ModuleFactory factory, const QString& rightsKey)
{
    m_windows.insert(windowClass, {std::move(factory), rightsKey});
}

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
    return m_windows.value(windowClass).rightsKey;
}

ModuleOpener::Outcome ModuleOpener::open(const WindowRequest& request, QWidget* parent)
{
    if (!request.command().isEmpty()) {
        const MenuCommand* c = MenuCommands::find(request.command());
        if (!c || c->kind != EntryKind::Window || !isRegistered(c->windowClass)) return Outcome::NotAvailable;
        return openCommand(*c, request.hasInput() ? request : c->input, parent, Mode::Interactive);
    }
    const auto registration = m_windows.constFind(request.windowClass());
    if (registration == m_windows.cend()) return Outcome::NotAvailable;
    ModuleRequest r{m_session, m_messages, *this,  parent, request.windowClass(), registration->rightsKey,
                    false,     false,      request};
    if (!registration->rightsKey.isEmpty()) {
        try {
            Database& db = m_session.db;
            const auto decision = ModuleOpenerGate(db, db.defaultTransaction())
                                      .check(m_session.ctx, GateKind::Standard, registration->rightsKey);
            if (!decision.open) {
                m_messages.warning(refusal::kNoEntry);
                return Outcome::Refused;
            }
        } catch (const DbError& e) {
            m_messages.error(e.message());
            return Outcome::Failed;
        }
    }
    return show(r, false);
}

ModuleOpener::Outcome ModuleOpener::openCommand(const MenuCommand& c, WindowRequest input, QWidget* parent, Mode mode)
{
    ModuleRequest request{m_session,   m_messages, *this, parent,          c.windowClass,
                          c.rightsKey, false,      false, std::move(input)};
    try {
        Database& db = m_session.db;
        const auto decision = ModuleOpenerGate(db, db.defaultTransaction()).check(m_session.ctx, c.gate, c.rightsKey);
        if (!decision.open) {
            if (mode == Mode::Interactive) m_messages.warning(c.refusal);
            return Outcome::Refused;
        }
        if (c.document != DocumentKind::None) documentStep(c.document, false, request);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    }
    return show(request, c.flags.testFlag(EntryFlag::Modeless));
}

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
    return show(request, false);
}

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

ModuleOpener::Outcome ModuleOpener::show(ModuleRequest& request, bool modeless)
{
    QPointer<QDialog> window;
    try {
        window = m_windows.value(request.windowClass).factory(request);
        if (window)
            for (const WindowExtension& extend : m_extensions.value(request.windowClass)) extend(*window, request);
    } catch (const DbError& e) {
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
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // A test's shower sees the modeless window too; it stays the window's own.
        if (m_shower) m_shower(*window);
        return Outcome::Opened;
    }
    if (m_shower)
        m_shower(*window);
    else
        window->exec();
    delete window.data();
    return Outcome::Opened;
}

std::optional<QString> ModuleOpener::switchDatabase(const QString& path, QWidget* asking)
{
    if (m_databaseSwitch) return m_databaseSwitch(path, asking);
    if (std::optional<QString> failed = MenuCompanySwitch::repoint(m_session.db, nullptr, path)) return failed;
    ProgramStart::prepare(m_session.db, m_messages);
    return std::nullopt;
}

}  // namespace nor::shell
