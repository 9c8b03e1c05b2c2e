// The sector windows as the program opens them: the keys their commands
// answer, and where their commands sit.

#include "companyrecordwindow.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "productionwindow.h"
#include "programwindows.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_havatasimaciligi.h"
#include "tfrm_isprogrami.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

namespace tst_sectorwindows {

using namespace nor;

// Opens the sector windows through the program's own opener and checks what a user finds there:
// keys, captions, menus, disabled controls and what a press brings about. Each test builds a
// Program, adds the rows its window is to show and then calls Program::open. That call shows the
// window, runs the test's function on it and closes it again, while a window opened from inside
// goes to Program::other. Messages are recorded instead of shown, so the tests read the last one.
// A failed check inside such a function leaves only that function, but Qt Test has already marked
// the test as failed.
class TestSectorWindows : public QObject {
    Q_OBJECT
private slots:
    void commandsAnswerTheKeysTheWindowsGive_data();
    void commandsAnswerTheKeysTheWindowsGive();
    void theWorkOrderToolBarAndPopUpHoldTheRecordsCommands();
    void anAirJobsExpenseIsCopiedSavedWithANewOneAndClosed();
    void aVoyageIsCopiedIntoANewOneToSave();
    void theSubcontractingJobsChangeDayShowsAsADay();
    void controlsWithNothingBehindThemStandInPlaceDisabled_data();
    void controlsWithNothingBehindThemStandInPlaceDisabled();
    void controlsOpenTheWindowTheirCaptionNames_data();
    void controlsOpenTheWindowTheirCaptionNames();
    void theWorkOrdersReportsPrintTheOrders();
    void anAirJobsExpenseWithoutAStoredInvoiceSaysSo();
    void theAirJobsCountryBoxesOfferTheCountriesOfTheWorld();
};

namespace {

/// The program's opener over a fresh database, every sector module granted.
struct Program {
    // The order of these members matters: the session is built on the database, the opener on the
    // session and the messages, and they are destroyed the other way round.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Passed to the login as its folder. The report test puts its layout file here for the window
    // to find.
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        // Has to come first: the loop below asks the opener for its registered windows and would
        // find none to grant rights for.
        shell::registerProgramWindows(opener, documents);
        QStringList modules;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
        // Several windows may share one rights key, and each key is to be granted once.
        modules.removeDuplicates();
        for (const QString& m : modules) test::grantRights(db, m, shell::Rights::full());
    }

    /// What is done with a window the one looked at opens, before it closes.
    std::function<void(QDialog&)> other;

    /// Opens the window of `path` and runs `look` on it before it closes.
    bool open(const QString& path, const std::function<void(QDialog&)>& look)
    {
        // Tells the window asked for from any that it opens. Both arrive at the same shower, the
        // second kind while look is still running.
        bool seen = false;
        opener.setShower([&](QDialog& dialog) {
            // Only the window asked for is looked at; one it opens is closed.
            if (seen) {
                // The opened window gets its moment here and is then closed, so control returns to
                // the command that opened it.
                if (other) other(dialog);
                dialog.close();
                return;
            }
            // Set before look runs, since look may press a command that opens another window, and
            // that inner call must already find it true.
            seen = true;
            // Shown before look runs, because the checks on visibility and the presses need a
            // window that is on screen.
            dialog.show();
            look(dialog);
            dialog.close();
        });
        // A path beginning with class: names the window's class, and mid(6) drops those six
        // characters: class:Tfrm_gemibilgisi asks for Tfrm_gemibilgisi. Anything else is opened as
        // a menu path.
        const shell::ModuleOpener::Outcome opened = path.startsWith(QLatin1String("class:"))
                                                        ? opener.open(shell::WindowRequest::to(path.mid(6)))
                                                        : opener.open(path);
        // True only when the opener reports success and the shower was really reached, so a window
        // that never appeared cannot pass with its checks left unrun.
        return opened == shell::ModuleOpener::Outcome::Opened && seen;
    }

    // Every row gets the test company, the one the tests work in, so callers leave that column
    // out. The list is taken by value and the caller's stays as it was. The key returned is what
    // an expense row needs to point at its job.
    qint64 add(const char* table, const char* generator, test::Columns columns)
    {
        columns.append({QStringLiteral("SIRKETKODU"), test::kTestCompany});
        return test::insertRow(db, QString::fromLatin1(table), QStringLiteral("KAYITNO"),
                               QString::fromLatin1(generator), columns);
    }
    int count(const QString& sql) { return Query::scalar(db, tr, sql, {}).toInt(); }
};

// Looks through all levels below the window by object name and gives null when there is no such
// button.
QAbstractButton* buttonOf(QWidget& w, const char* name)
{
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

/// Clicks a button as the user does: only one he can reach.
void press(QAbstractButton* button)
{
    // A failed check returns from this helper only, and the test goes on after it. The message
    // gives the reason the button could not be reached.
    QVERIFY2(test::press(button), qPrintable(test::unreachable(button)));
}

/// The command of a window shown under this caption (a menu item's text, a
/// button's text or hint); null when there is none.
QObject* commandCaptioned(QWidget& w, const QString& caption)
{
    // The caption must match to the letter, blanks included, and the first match counts. Actions
    // are tried before buttons, so a caption found on both gives the action.
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == caption) return a;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->text() == caption || b->toolTip() == caption) return b;
    return nullptr;
}

/// The menu an action sits in, by its title; empty for none.
QString menuOf(const QAction* a)
{
    // An action may also belong to a tool bar or another widget; those are passed over, and the
    // first menu's title is returned.
    for (QObject* w : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(w)) return m->title();
    return {};
}

}  // namespace

void TestSectorWindows::commandsAnswerTheKeysTheWindowsGive_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");    // empty: the command answers no key
    QTest::addColumn<QString>("menu");   // the menu it sits in; empty: not asked
    QTest::addColumn<QString>("freed");  // a key no command of the window answers; empty: not asked

    QTest::newRow("translator cards: calculator")
        << QStringLiteral("[Sektörel]/Tercümanlar") << QStringLiteral("Hesap Makinesi") << QStringLiteral("Ctrl+Alt+H")
        << QString() << QStringLiteral("Ctrl+H");
    QTest::newRow("translation: files") << QStringLiteral("[Sektörel]/Tercüme") << QStringLiteral("Dosya Yönetimi")
                                        << QStringLiteral("Ctrl+D") << QStringLiteral("İşlemler") << QString();
    QTest::newRow("translation: export under the reports")
        << QStringLiteral("[Sektörel]/Tercüme") << QStringLiteral("Ecxele Aktar") << QStringLiteral("Ctrl+E")
        << QStringLiteral("Raporlar") << QString();
    // With an empty key the command is still compared, so it must have no shortcut at all. The
    // last column adds that no other command took Ctrl+H either.
    QTest::newRow("subcontracting: no key opens the calculator")
        << QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip") << QStringLiteral("Hesap Makinesi") << QString()
        << QString() << QStringLiteral("Ctrl+H");
    QTest::newRow("dye works: no key opens the calculator")
        << QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane") << QStringLiteral("Hesap Makinesi") << QString()
        << QString() << QStringLiteral("Ctrl+H");
}

// Looks only at actions, not at buttons. The window must have the command, under the expected key
// and, where asked, in the expected menu.
void TestSectorWindows::commandsAnswerTheKeysTheWindowsGive()
{
    QFETCH(QString, path);
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(QString, menu);
    QFETCH(QString, freed);
    Program p;
    QVERIFY(p.open(path, [&](QDialog& w) {
        const QList<QAction*> actions = w.findChildren<QAction*>();
        QAction* found = nullptr;
        // There is no break, so with several actions of one caption the last is the one checked.
        for (QAction* a : actions)
            if (a->text() == command) found = a;
        QVERIFY2(found, qPrintable(command));
        // toString gives the portable form by default, so Ctrl+D reads the same whatever the
        // system's language.
        QCOMPARE(found->shortcut().toString(), key);
        // Trimmed because a menu's title may carry blanks around it.
        if (!menu.isEmpty()) QCOMPARE(menuOf(found).trimmed(), menu);
        // The two checks differ in reach: a hidden action may share the command's key, but the
        // freed key must be absent from every action, the hidden ones and the command itself
        // included.
        for (QAction* a : actions) {
            // One command per key in the window.
            if (!key.isEmpty() && a != found && a->isVisible())
                QVERIFY2(a->shortcut().toString() != key, qPrintable(a->text()));
            if (!freed.isEmpty()) QVERIFY2(a->shortcut().toString() != freed, qPrintable(a->text()));
        }
    }));
}

// Covers the bar's buttons, the list's pop-up and one round of starting and cancelling a work
// order, all on an empty table.
void TestSectorWindows::theWorkOrderToolBarAndPopUpHoldTheRecordsCommands()
{
    Program p;
    QVERIFY(p.open(QStringLiteral("Diğer/İş Programı"), [&](QDialog& w) {
        // The button shows the bare caption while the hint adds the key. The texts are read as
        // UTF-8, without which Değiştir and İptal would not compare equal.
        for (const auto& [name, text, hint] :
             {std::tuple{"btn_yeni", "Yeni Kayit", "Yeni F2"}, std::tuple{"btn_kaydet", "Kaydet", "Kaydet F5"},
              std::tuple{"btn_degistir", "Değiştir", "Değiştir F4"}, std::tuple{"btn_iptal", "İptal", "İptal F3"},
              std::tuple{"btn_sil", "Kayit Sil", "Sil Ctrl+Del"}, std::tuple{"btn_kapat", "Kapat", "Kapat Ctrl+K"}}) {
            QAbstractButton* b = buttonOf(w, name);
            QVERIFY2(b && b->isVisible(), name);
            QCOMPARE(b->text(), QString::fromUtf8(text));
            QCOMPARE(b->toolTip(), QString::fromUtf8(hint));
        }
        // Locked: a new record may start.
        QVERIFY(buttonOf(w, "btn_yeni")->isEnabled());
        // The list's pop-up starts a new work order too.
        bool popUpHasNew = false;
        // The pop-up is recognised by its entries Tamamlandı and Ertelendi, not by a name. Another
        // menu that has Yeni therefore cannot pass for it.
        for (QMenu* m : w.findChildren<QMenu*>()) {
            QStringList texts;
            for (QAction* a : m->actions()) texts << a->text();
            if (texts.contains(QStringLiteral("Tamamlandı")) && texts.contains(QStringLiteral("Ertelendi")))
                popUpHasNew = texts.contains(QStringLiteral("Yeni"));
        }
        QVERIFY(popUpHasNew);
        // The new button starts a work order as the menu's "Yeni" does.
        auto* window = qobject_cast<translation::Tfrm_isprogrami*>(&w);
        QVERIFY(window);
        // Answers the choice of a card with C1 at once, so the new work order gets its customer
        // without a window waiting for the user.
        window->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}});
        };
        // Checked before the press, so that the unlocked state after it is known to be the
        // button's doing.
        QVERIFY(window->isRecordLocked());
        press(buttonOf(w, "btn_yeni"));
        QVERIFY(!window->isRecordLocked());
        // Cancelled from the bar: the new work order goes and the window locks.
        press(buttonOf(w, "btn_iptal"));
        // Locked again, which is the state the window opened in; nothing is saved on the way.
        QVERIFY(window->isRecordLocked());
    }));
}

void TestSectorWindows::anAirJobsExpenseIsCopiedSavedWithANewOneAndClosed()
{
    Program p;
    // The job's key is needed below: the expense points at it through EVRAKKAYITNO, as text,
    // together with the module HAVA.
    const qint64 job = p.add("HAVATASIMACILIGI", "AUTOINCHAVATASIMACILIGI",
                             {{QStringLiteral("POZISYONNO"), QStringLiteral("HV-7")},
                              {QStringLiteral("TASIMASEKLI"), QStringLiteral("HAVA")}});
    // ARDİYE and 250 are the two values the count further down looks for, in the stored expense
    // and in its copy.
    p.add("GMASRAFLAR", "AUTOINCGMASRAFLAR",
          {{QStringLiteral("EVRAKKAYITNO"), QString::number(job)},
           {QStringLiteral("KAYITMODULU"), QStringLiteral("HAVA")},
           {QStringLiteral("POZISYONNO"), QStringLiteral("HV-7")},
           {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
           {QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE")},
           {QStringLiteral("MASRAFTUTARI"), 250.0},
           {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
           {QStringLiteral("USDKURU"), 30.0},
           {QStringLiteral("EUROKURU"), 35.0},
           {QStringLiteral("CHISLENSINMI"), QStringLiteral("H")},
           {QStringLiteral("FATVARMI"), QStringLiteral("H")}});
    QVERIFY(p.open(QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı"), [&](QDialog& w) {
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pc_alt"));
        QVERIFY(tabs);
        // The page's caption begins with a blank, and the comparison needs it. The page has to be
        // turned to first, since press only works on a button the user can reach.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral(" Masraflar")) tabs->setCurrentIndex(i);
        for (const auto& [name, hint] :
             {std::pair{"btn_mkaydetveyeni", "Kaydet Ve Yeni F4"}, std::pair{"btn_duplicate", "Kopyasını Oluştur."},
              std::pair{"btn_mkapat", "Kapat Ctrl+ K"}}) {
            QVERIFY2(buttonOf(w, name), name);
            QCOMPARE(buttonOf(w, name)->toolTip(), QString::fromUtf8(hint));
        }
        // The copy: a new expense with the current one's values, stored by its save.
        press(buttonOf(w, "btn_duplicate"));
        // At this point the copy exists in the window only; the save below stores it.
        QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
        // A second copy waits for the first to be saved: the copy button is out of reach
        // meanwhile, and the command itself refuses.
        QVERIFY(!test::unreachable(buttonOf(w, "btn_duplicate")).isEmpty());
        auto* air = qobject_cast<transport::Tfrm_havatasimaciligi*>(&w);
        QVERIFY(air);
        // Called directly because the button is out of reach. The command must refuse by itself,
        // as it can also be called without the button.
        QVERIFY(!air->btn_duplicateClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin."));
        // Saved with a new one opened after it.
        press(buttonOf(w, "btn_mkaydetveyeni"));
        // Two rows: the first expense and its copy, both with the same kind and amount. The new
        // expense opened by the save is not stored yet and does not count.
        QCOMPARE(p.count(QStringLiteral("select count(*) from gmasraflar where masrafturu = 'ARDİYE' and "
                                        "masraftutari = 250")),
                 2);
        // The panel being enabled shows that the save went on to a new expense instead of locking
        // the page.
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("pnl_masrafbilgi"))->isEnabled());
        // The new expense is given up first, so that closing the page meets no open entry.
        press(buttonOf(w, "btn_miptal"));
        // Closing the expenses goes back to the first page.
        press(buttonOf(w, "btn_mkapat"));
        QCOMPARE(tabs->currentIndex(), 0);
    }));
}

// The copy is made and saved through the buttons, and the table is then read to see what came of
// it.
void TestSectorWindows::aVoyageIsCopiedIntoANewOneToSave()
{
    Program p;
    // The only voyage in the table, so it is the record the copy is taken from.
    p.add("GEMIBILGISI", "AUTOINCGEMIBILGISI",
          {{QStringLiteral("GEMIADI"), QStringLiteral("ŞİLE")},
           {QStringLiteral("SEFERNO"), QStringLiteral("241211-105233")},
           {QStringLiteral("MALINCINSI"), QStringLiteral("BUĞDAY")}});
    QVERIFY(p.open(QStringLiteral("class:Tfrm_gemibilgisi"), [&](QDialog& w) {
        QAbstractButton* copy = buttonOf(w, "btn_kopya");
        QVERIFY(copy);
        // The bar names the command as the other record commands are named: in words on the button.
        QCOMPARE(copy->text(), QStringLiteral("Kopyasını Oluştur"));
        QCOMPARE(copy->toolTip(), QStringLiteral("Kopyasını Oluştur"));
        press(copy);
        QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
        // Supplies a yes in advance for a question asked during the save, as no user is there to
        // answer it.
        p.messages.answers = {true};
        press(buttonOf(w, "btn_kaydet"));
        // Two voyages of the ship with the same cargo, each under its own number.
        QCOMPARE(p.count(QStringLiteral("select count(*) from gemibilgisi where gemiadi = 'ŞİLE' and malincinsi = "
                                        "'BUĞDAY'")),
                 2);
        // The copy got a number of its own. Had it kept 241211-105233, the two rows would share
        // one number and this count would be 1.
        QCOMPARE(p.count(QStringLiteral("select count(distinct seferno) from gemibilgisi")), 2);
    }));
}

// The column holds a date with a time. The box must show 05.12.2026 and no 00:00 after it.
void TestSectorWindows::theSubcontractingJobsChangeDayShowsAsADay()
{
    Program p;
    p.add("FASON", "AUTOINCFASON",
          {{QStringLiteral("FASONISNO"), QStringLiteral("F-1")},
           {QStringLiteral("DEGISTIRMETARIHI"), QDateTime(QDate(2026, 12, 5), QTime(0, 0))}});
    QVERIFY(p.open(QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip"), [&](QDialog& w) {
        auto* window = qobject_cast<production::ProductionWindow*>(&w);
        QVERIFY(window);
        // The editor is looked up by its column, and the cast also requires it to be a plain line
        // of text.
        auto* box = qobject_cast<QLineEdit*>(window->editor(QStringLiteral("DEGISTIRMETARIHI")));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("05.12.2026"));
    }));
}

void TestSectorWindows::controlsWithNothingBehindThemStandInPlaceDisabled_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menu");   // the menu it stands in; empty: a button
    QTest::addColumn<QString>("freed");  // a key no command of the window answers; empty: not asked

    QTest::newRow("ship: second report") << QStringLiteral("class:Tfrm_gemibilgisi") << QStringLiteral("Gemi Raporu 2")
                                         << QStringLiteral("Rapor") << QString();
    QTest::newRow("depot: second report") << QStringLiteral("class:Tfrm_depobilgisi") << QStringLiteral("Depo Raporu 2")
                                          << QStringLiteral("Rapor") << QString();
    // The caption itself ends in Ctrl+H after three blanks, which is only text. The last column
    // checks that the key is not set as a shortcut on any action.
    QTest::newRow("freight prices: a craftsman's ledger")
        << QStringLiteral("class:Tfrm_nakliyefiyatlari") << QStringLiteral("Ustanın Tüm Carı Hareketleri   Ctrl+H")
        << QString() << QStringLiteral("Ctrl+H");
    QTest::newRow("general expenses: the position's document")
        << QStringLiteral("class:Tfrm_genelmasraflar") << QStringLiteral("Evrak Ara") << QString() << QString();
}

// Controls a user looks for where they always stood, with nothing to do:
// there, disabled, never pressed, and no key of theirs opening something else.
void TestSectorWindows::controlsWithNothingBehindThemStandInPlaceDisabled()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, menu);
    QFETCH(QString, freed);
    Program p;
    QVERIFY(p.open(path, [&](QDialog& w) {
        // May be an action or a button, so the checks part ways below.
        QObject* command = commandCaptioned(w, caption);
        QVERIFY2(command, qPrintable(caption));
        if (auto* a = qobject_cast<QAction*>(command)) {
            QCOMPARE(menuOf(a).trimmed(), menu);
            QVERIFY(a->isVisible());
            QVERIFY(!a->isEnabled());
        } else {
            // A row that names a menu but whose caption was found on a button fails here.
            QVERIFY(menu.isEmpty());
            auto* b = qobject_cast<QAbstractButton*>(command);
            // Asks whether the button, or a parent between it and the window, is hidden, without
            // depending on the window itself being on screen.
            QVERIFY(b->isVisibleTo(&w));
            QVERIFY(!b->isEnabled());
        }
        // Tries the press all the same: it must report that the control could not be reached.
        QVERIFY(!test::press(command));
        if (!freed.isEmpty())
            for (QAction* a : w.findChildren<QAction*>())
                QVERIFY2(a->shortcut().toString() != freed, qPrintable(a->text()));
    }));
}

// A row names the control and the window it must open. The mail rows also give the receiver's box
// and lines of the text.
void TestSectorWindows::controlsOpenTheWindowTheirCaptionNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opens");     // the name of the window it opens
    QTest::addColumn<QString>("box");       // a box of the opened window …
    QTest::addColumn<QString>("expected");  // … and what it holds; empty: not asked
    QTest::addColumn<QStringList>("body");  // lines the mail's body holds

    QTest::newRow("real estate: the staff member's personnel card")
        << QStringLiteral("[Sektörel]/Emlak") << QStringLiteral("Personel Bilgileri  Ctrl+ Alt+E")
        << QStringLiteral("frm_ekbilgiler") << QString() << QString() << QStringList();
    // The mail goes to the hotel, so the greeting names the hotel and the lines describe the
    // guest. The dates are those of the booking row added in the test, written as days.
    QTest::newRow("hotel: the booking to the hotel")
        << QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon") << QStringLiteral("Otele E-mail olarak Gönder")
        << QStringLiteral("Tfrm_emailgonderme") << QStringLiteral("Edit5") << QStringLiteral("otel@ornek.com")
        << QStringList{QStringLiteral("Sayın Deniz Otel"), QStringLiteral("Müşteri Ünvanı : Ali Misafir"),
                       QStringLiteral("Giriş Tarihi : 20.12.2026"), QStringLiteral("Çıkış : 23.12.2026")};
    // The same booking sent the other way: the guest's address and greeting, with the hotel named
    // in the text.
    QTest::newRow("hotel: the booking to the customer")
        << QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon") << QStringLiteral("Müşteriye E-mail olarak Gönder")
        << QStringLiteral("Tfrm_emailgonderme") << QStringLiteral("Edit5") << QStringLiteral("misafir@ornek.com")
        << QStringList{QStringLiteral("Sayın Ali Misafir"), QStringLiteral("Otel Adı : Deniz Otel"),
                       QStringLiteral("Giriş Tarihi : 20.12.2026")};
    QTest::newRow("air cargo expense: its invoice")
        << QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı") << QStringLiteral("Faturasına Git")
        << QStringLiteral("frm_fatura") << QString() << QString() << QStringList();
}

// Controls that once did nothing now do what their captions say, through the
// program's own window for it.
void TestSectorWindows::controlsOpenTheWindowTheirCaptionNames()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, opens);
    QFETCH(QString, box);
    QFETCH(QString, expected);
    QFETCH(QStringList, body);
    Program p;
    // Inserted directly and not through Program::add, because this table's key column is
    // FIRMA_KODU, while add assumes KAYITNO. The company therefore has to be given by hand.
    test::insertRow(p.db, QStringLiteral("FIRMALAR"), QStringLiteral("FIRMA_KODU"), QStringLiteral("AUTOINCFIRMALAR"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("P1")},
                     {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe Satıcı")},
                     {QStringLiteral("KAYITTURU"), QStringLiteral("PERSONEL")}});
    // P1 ties the property to the staff card above, the one its command is to show.
    p.add("EMLAKLAR", "AUTOINCEMLAKLAR",
          {{QStringLiteral("EMLAKKODU"), QStringLiteral("E-1")},
           {QStringLiteral("SATICIPERSONELKODU"), QStringLiteral("P1")},
           {QStringLiteral("SATICIPERSONELADI"), QStringLiteral("Ayşe Satıcı")}});
    // Both addresses stand on the booking itself, so the mail rows need no cards for C1 or O1.
    p.add("OTELREZERVASYON", "AUTOINCOTELREZERVASYON",
          {{QStringLiteral("VOUCHERNO"), QStringLiteral("V-9")},
           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
           {QStringLiteral("CARIUNVAN"), QStringLiteral("Ali Misafir")},
           {QStringLiteral("CARIEMAIL"), QStringLiteral("misafir@ornek.com")},
           {QStringLiteral("OTELKOD"), QStringLiteral("O1")},
           {QStringLiteral("OTELADI"), QStringLiteral("Deniz Otel")},
           {QStringLiteral("OTELEMAIL"), QStringLiteral("otel@ornek.com")},
           {QStringLiteral("GIRISTARIHI"), QDateTime(QDate(2026, 12, 20), QTime(0, 0))},
           {QStringLiteral("CIKISTARIHI"), QDateTime(QDate(2026, 12, 23), QTime(0, 0))}});
    const qint64 job = p.add("HAVATASIMACILIGI", "AUTOINCHAVATASIMACILIGI",
                             {{QStringLiteral("POZISYONNO"), QStringLiteral("HV-7")},
                              {QStringLiteral("TASIMASEKLI"), QStringLiteral("HAVA")}});
    // The expense and the invoice below belong together by the number A-5 and the account S1;
    // there is no key from one to the other.
    p.add("GMASRAFLAR", "AUTOINCGMASRAFLAR",
          {{QStringLiteral("EVRAKKAYITNO"), QString::number(job)},
           {QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE")},
           {QStringLiteral("CARIKOD"), QStringLiteral("S1")},
           {QStringLiteral("FATVARMI"), QStringLiteral("E")},
           {QStringLiteral("FATURANO"), QStringLiteral("A-5")}});
    p.add("FATURA", "AUTOINCFATURA",
          {{QStringLiteral("FATURANO"), QStringLiteral("A-5")},
           {QStringLiteral("CARIKOD"), QStringLiteral("S1")},
           {QStringLiteral("FATURATURU"), QStringLiteral("ALIM FATURASI")},
           {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
    QStringList opened;
    QString held;
    QStringList written;
    // Everything to be checked is copied out here, because the opened window is closed as soon as
    // this returns.
    p.other = [&](QDialog& d) {
        d.show();
        opened << d.objectName();
        if (!box.isEmpty())
            if (auto* e = d.findChild<QPlainTextEdit*>(box)) held = e->toPlainText();
        // Split into lines so that an expected line has to match a whole line of the body and not
        // just a part of it.
        if (auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("Memo2")))
            written = memo->toPlainText().split(QLatin1Char('\n'));
    };
    QVERIFY(p.open(path, [&](QDialog& w) {
        // The expenses are on their own page.
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pc_alt")))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QStringLiteral(" Masraflar")) tabs->setCurrentIndex(i);
        QObject* command = commandCaptioned(w, caption);
        QVERIFY2(command, qPrintable(caption));
        QVERIFY2(test::press(command), qPrintable(test::unreachable(command)));
    }));
    // Exactly one window: a press that opened nothing, another window or a second one gives a
    // different list.
    QCOMPARE(opened, QStringList{opens});
    if (!box.isEmpty()) QCOMPARE(held, expected);
    // Rows without expected lines skip this loop. On failure the whole body is printed, its lines
    // joined by a bar.
    for (const QString& line : body) QVERIFY2(written.contains(line), qPrintable(written.join(QLatin1Char('|'))));
}

void TestSectorWindows::theWorkOrdersReportsPrintTheOrders()
{
    Program p;
    // The layout is copied into the login's folder before the window opens, and the test stops
    // here if that fails. The directory is a macro joined to the file name at compile time, so it
    // has to be a string literal.
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/nakliyeisemri1.fr3"),
                        p.folder.filePath(QStringLiteral("nakliyeisemri1.fr3"))));
    p.add("NAKLIYEISEMRI", "AUTOINCNAKLIYEISEMRI",
          {{QStringLiteral("ISEMRINO"), QStringLiteral("IE-1")},
           {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
           {QStringLiteral("FIRMAADI"), QStringLiteral("Ege Lojistik")}});
    QVERIFY(p.open(QStringLiteral("class:Tfrm_nakliyeisemri"), [&](QDialog& w) {
        auto* window = qobject_cast<transport::CompanyRecordWindow*>(&w);
        QVERIFY(window);
        QStringList printed;
        int prints = 0;
        // Takes the place of the preview, so no window waits for the user. The texts are read
        // within the call, as the print is only lent to it by reference.
        window->outputs().preview = [&](shell::LayoutPrint& print) {
            ++prints;
            printed = test::printedTexts(print.report);
        };
        QObject* command = commandCaptioned(w, QStringLiteral("Nak. İşemri Raporları"));
        QVERIFY2(test::press(command), qPrintable(test::unreachable(command)));
        // One press, one print; without this check a report that never ran would show only as
        // missing text.
        QCOMPARE(prints, 1);
        // The name comes from the order's FIRMAADI, so finding it proves that the stored row
        // reached the printed page.
        QVERIFY2(printed.join(QLatin1Char('|')).contains(QStringLiteral("Ege Lojistik")),
                 qPrintable(printed.join(QLatin1Char('|'))));
    }));
}

void TestSectorWindows::anAirJobsExpenseWithoutAStoredInvoiceSaysSo()
{
    Program p;
    const qint64 job = p.add("HAVATASIMACILIGI", "AUTOINCHAVATASIMACILIGI",
                             {{QStringLiteral("POZISYONNO"), QStringLiteral("HV-8")},
                              {QStringLiteral("TASIMASEKLI"), QStringLiteral("HAVA")}});
    // Names the invoice YOK-1, for which no row is added to FATURA.
    p.add("GMASRAFLAR", "AUTOINCGMASRAFLAR",
          {{QStringLiteral("EVRAKKAYITNO"), QString::number(job)},
           {QStringLiteral("MASRAFTURU"), QStringLiteral("GÜMRÜK")},
           {QStringLiteral("CARIKOD"), QStringLiteral("S1")},
           {QStringLiteral("FATURANO"), QStringLiteral("YOK-1")}});
    QStringList opened;
    // Only notes what opens; the list has to be empty at the end.
    p.other = [&](QDialog& d) { opened << d.objectName(); };
    QVERIFY(p.open(QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı"), [&](QDialog& w) {
        auto* air = qobject_cast<transport::Tfrm_havatasimaciligi*>(&w);
        QVERIFY(air);
        // The command is called directly, so the expenses page need not be turned to. It returns
        // false when there is no invoice to go to.
        QVERIFY(!air->FaturasinaGitClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Fatura Bulunamadı"));
    }));
    // Besides the message, no invoice window may have opened, not even an empty one.
    QVERIFY(opened.isEmpty());
}

void TestSectorWindows::theAirJobsCountryBoxesOfferTheCountriesOfTheWorld()
{
    Program p;
    QVERIFY(p.open(QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı"), [&](QDialog& w) {
        auto* air = qobject_cast<transport::Tfrm_havatasimaciligi*>(&w);
        QVERIFY(air);
        // The loading and the unloading country have a box each, and both must offer the same kind
        // of list.
        for (const char* column : {"YUKLEMEULKE", "BOSALTMAULKE"}) {
            auto* box = qobject_cast<QComboBox*>(air->editor(QString::fromLatin1(column)));
            QVERIFY2(box, column);
            QStringList items;
            for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
            // A null QString equals an empty one, so this drops every blank entry. Otherwise a
            // blank choice at the top would be taken for the first country.
            items.removeAll(QString());
            // From Afghanistan to Zimbabwe in English, Turkey by its own name, in the alphabet's order.
            QCOMPARE(items.first(), QStringLiteral("Afghanistan"));
            QCOMPARE(items.last(), QStringLiteral("Zimbabwe"));
            QVERIFY(items.contains(QStringLiteral("Türkiye")));
            QVERIFY(!items.contains(QStringLiteral("Turkey")));
            for (const char* country : {"Germany", "United Kingdom", "United States", "Azerbaijan", "Iraq"})
                QVERIFY2(items.contains(QString::fromLatin1(country)), country);
            // Groups of countries are no place to load or unload, so they must be left out of the
            // list.
            for (const char* region : {"World", "Europe", "European Union", "Latin America"})
                QVERIFY2(!items.contains(QString::fromLatin1(region)), region);
            // A loose range, so that small changes in the source of the names do not break the
            // test while a cut-off or doubled list still does.
            QVERIFY2(items.size() > 200 && items.size() < 260, qPrintable(QString::number(items.size())));
            QCOMPARE(items.indexOf(QStringLiteral("Austria")) < items.indexOf(QStringLiteral("Belgium")), true);
            // Shows that ü is sorted as u: Turki comes before Turkm. By bare character codes ü
            // comes after u, and Türkiye would land behind Turkmenistan.
            QVERIFY(items.indexOf(QStringLiteral("Türkiye")) < items.indexOf(QStringLiteral("Turkmenistan")));
        }
    }));
}

}  // namespace tst_sectorwindows

NORELSA_TEST_MAIN(tst_sectorwindows, TestSectorWindows)

#include "tst_sectorwindows.moc"
