// Program start: program folder, database (created on first start), login,
// then the main menu.

#include "database.h"
#include "dberror.h"
#include "firststartdialog.h"
#include "indexstatistics.h"
#include "kepttotals.h"
#include "localtimezone.h"
#include "logincontext.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programstart.h"
#include "programwindows.h"
#include "reportmoneyrules.h"
#include "screenfit.h"
#include "settingsfiles.h"
#include "tfrm_menu.h"
#include "tfrmlogin.h"
#include "windowrules.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer started;
    started.start();
    nor::cacheLocalTimeZone();
    // Before the application reads the system's settings: the file chooser's dates and file types in Turkish.
    nor::shell::useTurkishSystemTexts();
    QApplication app(argc, argv);
    // Sent SIGTERM or SIGINT, the program goes on with its connections
    // instead of with connections the Firebird client has closed.
    nor::Database::keepConnectionsOnSignal({});
    // For the benchmark: leave as soon as the login window is on screen.
    const bool exitAtLogin = QCoreApplication::arguments().contains(QStringLiteral("--exit-at-login"));
    QApplication::setApplicationName(QStringLiteral("Norelsa"));
    // Qt's own dialogs speak the program's language.
    nor::shell::installQtTranslations();
    // Every window stays inside the screen, however it grows once shown.
    nor::shell::ScreenFit screenFit;
    app.installEventFilter(&screenFit);
    // A box is left when the user leaves it, not when a message comes up over its window.
    nor::keepBoxesWhileAsked();
    // Every file chooser writes its sizes in Turkish figures and gives its columns room.
    nor::arrangeFileDialogs();

    const QString programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    nor::shell::ProgramStart start(programFolder);
    nor::Database db;
    nor::DialogMessages messages;

    try {
        if (start.databaseMissing()) {
            if (!messages.question(start.createQuestion())) return 0;
            // Making the tables takes a while: the user sees how far it got.
            QProgressDialog progress(QStringLiteral("Yeni veritabanı hazırlanıyor…"), QString(), 0, 100);
            progress.setWindowTitle(QStringLiteral("Norelsa"));
            progress.setCancelButton(nullptr);
            progress.setMinimumDuration(0);
            progress.setWindowModality(Qt::ApplicationModal);
            progress.show();
            QCoreApplication::processEvents();
            const auto result = start.createDatabase(db, [&progress](int done, int total) {
                progress.setMaximum(total);
                progress.setValue(done);
                progress.setLabelText(QStringLiteral("Yeni veritabanı hazırlanıyor… (%1 / %2)").arg(done).arg(total));
                QCoreApplication::processEvents();
            });
            progress.close();
            if (!result.ok()) messages.warning(result.report());
            nor::shell::FirstStartDialog first;
            if (first.exec() != QDialog::Accepted) {
                // Without an administrator nobody could log in: leave no half-made file behind.
                const QString path = db.path();
                db.detach();
                QFile::remove(path);
                return 0;
            }
            start.createAdministrator(db, first.userName(), first.password());
            // The login offers the administrator just made, not a name kept from another database.
            const nor::shell::LoginSettings kept = nor::shell::LoadLoginSettings(programFolder);
            nor::shell::SaveLoginSettings(kept.company, QString(), first.userName(), kept.menuMode, kept.language,
                                          programFolder);
            db.detach();
        }
        start.connect(db, messages);
    } catch (const nor::DbError& e) {
        messages.error(e.message());
    }

    nor::shell::Session session{db, {}};
    session.ctx.programyolu = programFolder;
    session.ctx.datayolu = start.settings().databasePath;

    nor::shell::TfrmLogin login(session, messages);
    if (exitAtLogin) {
        QTimer::singleShot(0, &login, [&] {
            std::printf("login window shown after %lld ms\n", static_cast<long long>(started.elapsed()));
            login.reject();
        });
    }
    if (login.exec() != QDialog::Accepted) return 0;

    // The optimiser chooses plans by the indexes' figures, which the engine
    // does not keep current: refreshed when a week old, beside the user's work.
    nor::data::BackgroundIndexStatistics indexStatistics;
    if (db.isConnected()) indexStatistics.start(db.path(), db.params(), QDate::currentDate());
    // The ledgers' kept totals: built once on a database that has none, then folded as they grow.
    nor::data::BackgroundTotals keptTotals;
    if (db.isConnected()) keptTotals.start(db.path(), db.params());
    // A commit that finds KeptTotals::kFoldAfter deltas pending folds them right after it.
    nor::data::KeptTotals::foldAfterWrites(db);

    // Every module window opens through this one opener; each subsystem
    // registers its windows with it.
    nor::shell::ModuleOpener opener(session, messages);
    // The document windows open at the moment, which the stock pickers add lines to.
    nor::stock::OpenDocuments openDocuments;
    nor::shell::registerProgramWindows(opener, openDocuments);
    // A report whose definition would add money of several currencies is
    // refused now, before any of its windows is built; the log says what.
    nor::shell::reportmoney::Catalogue::checkAll();
    nor::shell::Tfrm_menu menu(session, opener, messages);
    messages.setParent(&menu);
    menu.show();
    return app.exec();
}
