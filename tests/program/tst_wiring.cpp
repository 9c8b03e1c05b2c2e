// The program's own wiring: the opener built with every subsystem's
// registration, exactly as the program builds it. Every registered window
// opens for a user with full rights and is refused to a user without them;
// every command that opens another window is live exactly when that window
// is registered. Each failure is listed by window and command.

#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "rights.h"
#include "testdatabase.h"
#include "testlogin.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QtTest>

#include <optional>

using namespace nor;
using nor::test::TestDatabase;

namespace {

/// The opener as the program builds it, over a fresh database.
struct Program {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program() { shell::registerProgramWindows(opener, documents); }

    /// Every rights module a menu command or a registered window names.
    QStringList modules() const
    {
        QStringList keys;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
        keys.removeDuplicates();
        return keys;
    }
    void grantAll(bool granted)
    {
        for (const QString& key : modules())
            test::grantRights(t.db(), key, granted ? std::optional(shell::Rights::full()) : std::nullopt);
    }
};

/// The main-menu command that opens a window, or nullptr.
const shell::MenuCommand* commandOf(const QString& windowClass)
{
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass) return &c;
    return nullptr;
}

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    if (const shell::MenuCommand* c = commandOf(windowClass)) return shell::WindowRequest::command(c->id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

QString commandText(const QObject* command)
{
    if (const auto* a = qobject_cast<const QAction*>(command)) return a->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(command)) return b->text();
    return command->objectName();
}

}  // namespace

class TestWiring : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOpensWithFullRightsAndIsRefusedWithout();
    void everyCommandIsLiveExactlyWhenItsWindowIsRegistered();
};

void TestWiring::everyWindowOpensWithFullRightsAndIsRefusedWithout()
{
    Program p;
    QStringList shown;
    p.opener.setShower([&shown](QDialog& window) { shown << window.metaObject()->className(); });
    QStringList failures;
    const QStringList windows = p.opener.registeredWindows();
    QVERIFY(windows.contains(QStringLiteral("Tfrm_firma_girisi")));

    p.grantAll(true);
    for (const QString& w : windows) {
        shown.clear();
        const auto outcome = p.opener.open(requestFor(w));
        if (outcome != shell::ModuleOpener::Outcome::Opened || shown.isEmpty())
            failures << QStringLiteral("%1: does not open for a user with full rights (%2)")
                            .arg(w, p.messages.shown.value(p.messages.shown.size() - 1));
    }

    p.grantAll(false);
    for (const QString& w : windows) {
        const shell::MenuCommand* c = commandOf(w);
        // The about box and the calculator open for everyone, as their menu commands say.
        if (c && c->gate == shell::GateKind::None) continue;
        if (!c && p.opener.rightsKeyOf(w).isEmpty()) {
            failures << QStringLiteral("%1: opens with no rights gate").arg(w);
            continue;
        }
        shown.clear();
        if (p.opener.open(requestFor(w)) != shell::ModuleOpener::Outcome::Refused || !shown.isEmpty())
            failures << QStringLiteral("%1: opens for a user without the right").arg(w);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestWiring::everyCommandIsLiveExactlyWhenItsWindowIsRegistered()
{
    Program p;
    p.grantAll(true);
    QStringList failures;
    QStringList inspected;
    p.opener.setShower([&](QDialog& window) {
        const QString name = window.metaObject()->className();
        inspected << name;
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        QList<QObject*> commands;
        for (QAction* a : window.findChildren<QAction*>()) commands << a;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) commands << b;
        for (QObject* command : commands) {
            const QString target = command->property("opensWindow").toString();
            if (target.isEmpty()) continue;
            const bool live = qobject_cast<QAction*>(command) ? qobject_cast<QAction*>(command)->isEnabled()
                                                              : qobject_cast<QWidget*>(command)->isEnabled();
            if (live != p.opener.isRegistered(target))
                failures << QStringLiteral("%1 / %2: %3 while %4 is %5")
                                .arg(name, commandText(command), live ? "enabled" : "disabled", target,
                                     p.opener.isRegistered(target) ? "registered" : "not registered");
        }
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QVERIFY(inspected.contains(QStringLiteral("nor::accounts::Tfrm_firma_girisi")));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
