// Every registered window as the program opens it speaks Turkish where Qt
// would write the computer's language: its calendars and the calendars its
// date boxes pop up name the months and days in Turkish.

#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QtTest>

namespace tst_turkishonly {

using namespace nor;

// The one test judges the widgets while the opener still has their window open: the checks sit in
// the callback that replaces showing, so the locale read is the one the program's own building
// gave each box.
class TestTurkishOnly : public QObject {
    Q_OBJECT
private slots:
    void everyCalendarOfARegisteredWindowNamesItsMonthsInTurkish();
};

void TestTurkishOnly::everyCalendarOfARegisteredWindowNamesItsMonthsInTurkish()
{
    test::TestDatabase t;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    // A key may come from a menu command, a registration or both, so both sources are joined.
    // Without the grants the opener could refuse a window, and its calendars would go unseen.
    QStringList modules;
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (!c.rightsKey.isEmpty()) modules << c.rightsKey;
    for (const QString& w : opener.registeredWindows())
        if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
    modules.removeDuplicates();
    for (const QString& m : modules) test::grantRights(t.db(), m, shell::Rights::full());

    QStringList english;
    int calendars = 0;
    opener.setShower([&](QDialog& window) {
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        const QString name = QString::fromLatin1(window.metaObject()->className());
        // The month name in the message shows at once which language the calendar writes,
        // "December" for an English locale.
        for (QCalendarWidget* c : window.findChildren<QCalendarWidget*>()) {
            ++calendars;
            if (c->locale().language() != QLocale::Turkish)
                english << QStringLiteral("%1 / %2: %3").arg(name, c->objectName(), c->locale().monthName(12));
        }
        // Qt makes a date box's popup calendar on demand, so the search above can miss it; the
        // box's own locale is checked instead.
        for (QDateEdit* d : window.findChildren<QDateEdit*>())
            if (d->calendarPopup() && d->locale().language() != QLocale::Turkish)
                english << QStringLiteral("%1 / %2: %3").arg(name, d->objectName(), d->locale().monthName(12));
    });
    for (const QString& w : opener.registeredWindows()) {
        // With several commands for one class the last in the table is used; a class without one
        // is asked for by name.
        const shell::MenuCommand* command = nullptr;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (c.kind == shell::EntryKind::Window && c.windowClass == w) command = &c;
        opener.open(command ? shell::WindowRequest::command(command->id, w) : shell::WindowRequest::to(w));
    }
    // Without any calendar found the failure list would be empty too, and the test would pass
    // having checked nothing.
    QVERIFY(calendars >= 4);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

}  // namespace tst_turkishonly

NORELSA_TEST_MAIN(tst_turkishonly, TestTurkishOnly)

#include "tst_turkishonly.moc"
