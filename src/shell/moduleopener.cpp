#include "moduleopener.h"

#include "database.h"
#include "dberror.h"
#include "menulastdocument.h"
#include "messages.h"
#include "moduleopenergate.h"
#include "quickmenu.h"

#include <QDialog>
#include <QPointer>

namespace nor::shell {

ModuleOpener::ModuleOpener(Session& session, Messages& messages) : m_session(session), m_messages(messages) {}

void ModuleOpener::registerWindow(const QString& windowClass, ModuleFactory factory)
{
    m_factories.insert(windowClass, std::move(factory));
}

bool ModuleOpener::isRegistered(const QString& windowClass) const
{
    return m_factories.contains(windowClass);
}

bool ModuleOpener::isAvailable(const QString& commandId) const
{
    const MenuCommand* c = MenuCommands::find(commandId);
    return c && c->kind == EntryKind::Window && isRegistered(c->windowClass);
}

ModuleOpener::Outcome ModuleOpener::open(const QString& commandId, QWidget* parent, Mode mode)
{
    const MenuCommand* c = MenuCommands::find(commandId);
    if (!c || c->kind != EntryKind::Window || !isRegistered(c->windowClass)) return Outcome::NotAvailable;
    ModuleRequest request{m_session, m_messages, *this, parent, c->windowClass, c->rightsKey, false, c->inputs};
    try {
        Database& db = m_session.db;
        const auto decision = ModuleOpenerGate(db, db.defaultTransaction()).check(m_session.ctx, c->gate, c->rightsKey);
        if (!decision.open) {
            if (mode == Mode::Interactive) m_messages.warning(c->refusal);
            return Outcome::Refused;
        }
        if (c->document != DocumentKind::None) documentStep(c->document, false, request);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    }
    return show(request, c->flags.testFlag(EntryFlag::Modeless));
}

ModuleOpener::Outcome ModuleOpener::OpenQuickMenuModule(QWidget* parent)
{
    LoginContext& ctx = m_session.ctx;
    const QString key = ctx.hizlimenu;
    if (key.isEmpty()) return Outcome::Nothing;
    if (key == QuickMenu::kClose) {
        if (m_closeProgram) m_closeProgram();
        return Outcome::Closed;
    }
    const QuickMenuEntry* entry = QuickMenu::find(key);
    ModuleRequest request{m_session, m_messages, *this, parent, entry ? entry->windowClass : QString(), key, false, {}};
    try {
        Database& db = m_session.db;
        const auto decision = ModuleOpenerGate(db, db.defaultTransaction()).check(ctx, GateKind::Standard, key);
        ctx.formgirisiyetkisi = decision.formGirisi;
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
    LoginContext& ctx = m_session.ctx;
    switch (kind) {
        case DocumentKind::Invoice:
            ctx.yenifaturavar = QStringLiteral("E");
            break;
        case DocumentKind::DeliveryNote:
            ctx.yeniirsaliyevar = QStringLiteral("E");
            break;
        case DocumentKind::Order:
            ctx.yenisiparisvar = QStringLiteral("E");
            break;
        case DocumentKind::None:
            break;
    }
    return true;
}

ModuleOpener::Outcome ModuleOpener::show(ModuleRequest& request, bool modeless)
{
    QPointer<QDialog> window;
    try {
        window = m_factories.value(request.windowClass)(request);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return Outcome::Failed;
    } catch (const std::exception& e) {
        m_messages.error(QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
    if (!window) return Outcome::Failed;
    if (modeless) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return Outcome::Opened;
    }
    window->exec();
    delete window.data();
    return Outcome::Opened;
}

}  // namespace nor::shell
