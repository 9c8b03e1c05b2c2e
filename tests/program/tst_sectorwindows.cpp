// The sector windows as the program opens them: the keys their commands
// answer, and where their commands sit.

#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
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
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

namespace tst_sectorwindows {

using namespace nor;

class TestSectorWindows : public QObject {
    Q_OBJECT
private slots:
    void commandsAnswerTheKeysTheWindowsGive_data();
    void commandsAnswerTheKeysTheWindowsGive();
    void theWorkOrderToolBarAndPopUpHoldTheRecordsCommands();
    void anAirJobsExpenseIsCopiedSavedWithANewOneAndClosed();
    void aVoyageIsCopiedIntoANewOneToSave();
    void theSubcontractingJobsChangeDayShowsAsADay();
};

namespace {

/// The program's opener over a fresh database, every sector module granted.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        shell::registerProgramWindows(opener, documents);
        QStringList modules;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
        modules.removeDuplicates();
        for (const QString& m : modules) test::grantRights(db, m, shell::Rights::full());
    }

    /// Opens the window of `path` and runs `look` on it before it closes.
    bool open(const QString& path, const std::function<void(QDialog&)>& look)
    {
        bool seen = false;
        opener.setShower([&](QDialog& dialog) {
            // Only the window asked for is looked at; one it opens is closed.
            if (seen) {
                dialog.close();
                return;
            }
            seen = true;
            dialog.show();
            look(dialog);
            dialog.close();
        });
        const shell::ModuleOpener::Outcome opened = path.startsWith(QLatin1String("class:"))
                                                        ? opener.open(shell::WindowRequest::to(path.mid(6)))
                                                        : opener.open(path);
        return opened == shell::ModuleOpener::Outcome::Opened && seen;
    }

    qint64 add(const char* table, const char* generator, test::Columns columns)
    {
        columns.append({QStringLiteral("SIRKETKODU"), test::kTestCompany});
        return test::insertRow(db, QString::fromLatin1(table), QStringLiteral("KAYITNO"),
                               QString::fromLatin1(generator), columns);
    }
    int count(const QString& sql) { return Query::scalar(db, tr, sql, {}).toInt(); }
};

QAbstractButton* buttonOf(QWidget& w, const char* name)
{
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

/// Clicks a button as the user does: only one he can reach.
void press(QAbstractButton* button)
{
    QVERIFY2(test::press(button), qPrintable(test::unreachable(button)));
}

/// The menu an action sits in, by its title; empty for none.
QString menuOf(const QAction* a)
{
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
    QTest::newRow("subcontracting: no key opens the calculator")
        << QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip") << QStringLiteral("Hesap Makinesi") << QString()
        << QString() << QStringLiteral("Ctrl+H");
    QTest::newRow("dye works: no key opens the calculator")
        << QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane") << QStringLiteral("Hesap Makinesi") << QString()
        << QString() << QStringLiteral("Ctrl+H");
}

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
        for (QAction* a : actions)
            if (a->text() == command) found = a;
        QVERIFY2(found, qPrintable(command));
        QCOMPARE(found->shortcut().toString(), key);
        if (!menu.isEmpty()) QCOMPARE(menuOf(found).trimmed(), menu);
        for (QAction* a : actions) {
            // One command per key in the window.
            if (!key.isEmpty() && a != found && a->isVisible())
                QVERIFY2(a->shortcut().toString() != key, qPrintable(a->text()));
            if (!freed.isEmpty()) QVERIFY2(a->shortcut().toString() != freed, qPrintable(a->text()));
        }
    }));
}

void TestSectorWindows::theWorkOrderToolBarAndPopUpHoldTheRecordsCommands()
{
    Program p;
    QVERIFY(p.open(QStringLiteral("Diğer/İş Programı"), [&](QDialog& w) {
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
        window->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}});
        };
        QVERIFY(window->isRecordLocked());
        press(buttonOf(w, "btn_yeni"));
        QVERIFY(!window->isRecordLocked());
        // Cancelled from the bar: the new work order goes and the window locks.
        press(buttonOf(w, "btn_iptal"));
        QVERIFY(window->isRecordLocked());
    }));
}

void TestSectorWindows::anAirJobsExpenseIsCopiedSavedWithANewOneAndClosed()
{
    Program p;
    const qint64 job = p.add("HAVATASIMACILIGI", "AUTOINCHAVATASIMACILIGI",
                             {{QStringLiteral("POZISYONNO"), QStringLiteral("HV-7")},
                              {QStringLiteral("TASIMASEKLI"), QStringLiteral("HAVA")}});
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
        QCOMPARE(p.messages.last(), QStringLiteral("Kaydın Kopyası Oluşturuldu."));
        // A second copy waits for the first to be saved: the copy button is out of reach
        // meanwhile, and the command itself refuses.
        QVERIFY(!test::unreachable(buttonOf(w, "btn_duplicate")).isEmpty());
        auto* air = qobject_cast<transport::Tfrm_havatasimaciligi*>(&w);
        QVERIFY(air);
        QVERIFY(!air->btn_duplicateClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin."));
        // Saved with a new one opened after it.
        press(buttonOf(w, "btn_mkaydetveyeni"));
        QCOMPARE(p.count(QStringLiteral("select count(*) from gmasraflar where masrafturu = 'ARDİYE' and "
                                        "masraftutari = 250")),
                 2);
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("pnl_masrafbilgi"))->isEnabled());
        press(buttonOf(w, "btn_miptal"));
        // Closing the expenses goes back to the first page.
        press(buttonOf(w, "btn_mkapat"));
        QCOMPARE(tabs->currentIndex(), 0);
    }));
}

void TestSectorWindows::aVoyageIsCopiedIntoANewOneToSave()
{
    Program p;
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
        p.messages.answers = {true};
        press(buttonOf(w, "btn_kaydet"));
        // Two voyages of the ship with the same cargo, each under its own number.
        QCOMPARE(p.count(QStringLiteral("select count(*) from gemibilgisi where gemiadi = 'ŞİLE' and malincinsi = "
                                        "'BUĞDAY'")),
                 2);
        QCOMPARE(p.count(QStringLiteral("select count(distinct seferno) from gemibilgisi")), 2);
    }));
}

void TestSectorWindows::theSubcontractingJobsChangeDayShowsAsADay()
{
    Program p;
    p.add("FASON", "AUTOINCFASON",
          {{QStringLiteral("FASONISNO"), QStringLiteral("F-1")},
           {QStringLiteral("DEGISTIRMETARIHI"), QDateTime(QDate(2026, 12, 5), QTime(0, 0))}});
    QVERIFY(p.open(QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip"), [&](QDialog& w) {
        auto* window = qobject_cast<production::ProductionWindow*>(&w);
        QVERIFY(window);
        auto* box = qobject_cast<QLineEdit*>(window->editor(QStringLiteral("DEGISTIRMETARIHI")));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("05.12.2026"));
    }));
}

}  // namespace tst_sectorwindows

NORELSA_TEST_MAIN(tst_sectorwindows, TestSectorWindows)

#include "tst_sectorwindows.moc"
