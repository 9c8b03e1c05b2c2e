// The installed program folder holds every file a command opens by name:
// the layouts, caption files and templates the registered windows declare on
// their commands, and every layout or template the program's code names.

#include "firma_girisi.h"
#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programfiles.h"
#include "programwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

namespace tst_shippedfiles {

using namespace nor;

class TestShippedFiles : public QObject {
    Q_OBJECT
private slots:
    void everyFileARegisteredWindowsCommandOpensIsInTheProgramFolder();
    void everyLayoutAndTemplateTheProgramNamesIsInTheProgramFolder();
    void theAccountCardsLanguagesComeFromTheShippedCaptionFiles();
};

namespace {

const QDir kProgram(QStringLiteral(NORELSA_PROGRAM_DIR));

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass)
            return shell::WindowRequest::command(c.id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

/// Every file of the program folder by its name, wherever it lies.
QSet<QString> installedNames()
{
    QSet<QString> names;
    QDirIterator it(kProgram.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names.insert(QFileInfo(it.next()).fileName());
    return names;
}

}  // namespace

void TestShippedFiles::everyFileARegisteredWindowsCommandOpensIsInTheProgramFolder()
{
    test::TestDatabase t;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList modules;
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (!c.rightsKey.isEmpty()) modules << c.rightsKey;
    for (const QString& w : opener.registeredWindows())
        if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
    modules.removeDuplicates();
    for (const QString& m : modules) test::grantRights(t.db(), m, shell::Rights::full());

    // What each window, opened as the program opens it, declares its commands open.
    QMap<QString, QStringList> declared;  ///< file → the windows naming it
    opener.setShower([&](QDialog& window) {
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        for (const QString& file : shell::ProgramFiles::declaredIn(window))
            declared[file] << QString::fromLatin1(window.metaObject()->className());
    });
    for (const QString& w : opener.registeredWindows()) {
        opener.open(requestFor(w));
        // A window the opener shows modeless (the ledger) is left open: it is read and closed.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QDialog*>(top); window && window->isVisible()) {
                for (const QString& file : shell::ProgramFiles::declaredIn(*window))
                    declared[file] << QString::fromLatin1(window->metaObject()->className());
                window->close();
            }
    }

    // The sweep reached the frames' prints, the record windows' prints, the
    // account card's caption files and the ledger's letters.
    QVERIFY2(declared.size() > 100, qPrintable(QString::number(declared.size())));
    for (const QString& reached : {QStringLiteral("stokraporu1.frf"), QStringLiteral("rentacar1.frf"),
                                   QStringLiteral("Diller/TR/cari.txt"), QStringLiteral("YEDEK/mektup.docx")})
        QVERIFY2(declared.contains(reached), qPrintable(reached));

    QStringList missing;
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        if (!QFileInfo(kProgram.filePath(it.key())).isFile())
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value().join(QStringLiteral(", ")));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestShippedFiles::everyLayoutAndTemplateTheProgramNamesIsInTheProgramFolder()
{
    // Every layout and document template named in the program's code, by its
    // file name: a command answering "Rapor dosyası bulunamadı" on a new
    // installation is a file named here and shipped nowhere.
    static const QRegularExpression named(QStringLiteral("\"([A-Za-z0-9_/]*[A-Za-z0-9_]\\.(?:frf|fr3|docx))\""));
    const QSet<QString> installed = installedNames();
    QMap<QString, QStringList> missing;
    int names = 0;
    QDirIterator it(QStringLiteral(NORELSA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QString file = QFileInfo(m.next().captured(1)).fileName();
            ++names;
            if (!installed.contains(file)) missing[file] << QFileInfo(path).fileName();
        }
    }
    QVERIFY(names > 250);
    QStringList lines;
    for (auto m = missing.cbegin(); m != missing.cend(); ++m)
        lines << QStringLiteral("%1 (%2)").arg(m.key(), m.value().join(QStringLiteral(", ")));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestShippedFiles::theAccountCardsLanguagesComeFromTheShippedCaptionFiles()
{
    // "İşlemler › Diller" on a new installation: the English set, then the
    // Turkish one back, with no "Dil Dosyası Bulunamadı".
    test::TestDatabase t;
    RecordedMessages messages;
    shell::LoginContext login = test::login(QStringLiteral("mehmet"), kProgram.path());
    login.dil = QStringLiteral("English");
    shell::Session session{t.db(), login};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(t.db(), QStringLiteral("cari"), shell::Rights::full());
    bool ran = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&window);
        QVERIFY(card);
        card->FormShow();
        const auto caption = [card] { return card->findChild<QLabel*>(QStringLiteral("lbl_carikod"))->text(); };
        messages.shown.clear();
        card->Ingilizce1->trigger();
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(caption(), QStringLiteral("Customer Code"));
        QCOMPARE(card->PageControl2->tabText(0), QStringLiteral("Account Card Details"));
        card->Turkce1->trigger();
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(caption(), QStringLiteral("Carı Kodu"));
        QCOMPARE(card->PageControl2->tabText(0), QStringLiteral("Carı Kart Bilgileri"));
        ran = true;
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_shippedfiles

NORELSA_TEST_MAIN(tst_shippedfiles, TestShippedFiles)

#include "tst_shippedfiles.moc"
