#pragma once

#include "connectionsettings.h"
#include "schemarunner.h"

#include <QString>

#include <functional>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::shell {

/// What happens between starting the program and the login window: the
/// program folder, the connection settings, a new database when the file is
/// missing, and the columns the login needs on an existing database.
class ProgramStart {
public:
    explicit ProgramStart(QString programFolder);

    [[nodiscard]] const QString& programFolder() const { return m_folder; }
    [[nodiscard]] const ConnectionSettings& settings() const { return m_settings; }

    /// True when the database is a local file that does not exist yet.
    [[nodiscard]] bool databaseMissing() const;
    /// Makes the new database and leaves `db` attached to it.
    /// `progress` hears the statements done and their number.
    data::SchemaRunner::Result createDatabase(Database& db,
                                              const std::function<void(int done, int total)>& progress = {});
    /// Adds the first administrator with full rights in company "SISTEM".
    void createAdministrator(Database& db, const QString& userName, const QString& password);
    /// Attaches to the database and brings it to the program's schema (every
    /// table, generator, index and column an older database lacks, in the
    /// order a new database makes them); failures are shown in one message,
    /// and a complete schema gets the program's version.
    data::SchemaRunner::Result connect(Database& db, Messages& messages);
    /// What connect() runs once attached; also for a database chosen while
    /// the program runs.
    static data::SchemaRunner::Result prepare(Database& db, Messages& messages);

    /// The question asked when the database file is missing.
    [[nodiscard]] QString createQuestion() const;

private:
    QString m_folder;
    ConnectionSettings m_settings;
};

/// Loads Qt's own Turkish texts (file chooser, print and colour dialogs,
/// standard buttons) into the application; false when they are not installed.
bool installQtTranslations();

/// Dates and times the system writes for the program (the file chooser's
/// "Date Modified", Qt's own date texts) and the names of file types (the
/// file chooser's "Tür": "Excel 2007 hesap çizelgesi sayfası") come in
/// Turkish, whatever language the computer is set to; numbers keep the
/// system's settings. Called before the application object is made, which
/// reads them once.
void useTurkishSystemTexts();

}  // namespace nor::shell
