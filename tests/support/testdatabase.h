#pragma once

#include "database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantHash>

#include <memory>

namespace nor::test {

/// A fresh embedded database in its own temporary folder. The full-schema
/// database is a copy of one template, so every test starts from the same
/// clean state: the template ctest's fixture made for the whole run (named by
/// NORELSA_TEST_TEMPLATE), or else one built once by this test executable.
class TestDatabase {
public:
    enum class Kind { Empty, FullSchema };
    explicit TestDatabase(Kind kind = Kind::FullSchema);
    ~TestDatabase();

    Database& db() { return *m_db; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString folder() const { return m_dir.path(); }
    /// A second, independent connection to the same file.
    std::unique_ptr<Database> connectAgain() const;

    static ConnectParams params();

    /// Builds the full-schema template at `path` (a file there is replaced);
    /// stops the program when the schema fails.
    static void makeTemplate(const QString& path);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

/// Connection to the Firebird server the test command starts on loopback:
/// "host/port:" prefix from NORELSA_TEST_SERVER. Tests that need it fail,
/// never skip, when it is not there.
[[nodiscard]] QString serverPrefix();

/// How rowTexts writes a cell.
enum class CellText {
    Plain,       ///< NULL as <null>, any other value as its text
    Days,        ///< NULL as <null>, timestamps as ISO days, numbers with two decimals
    DottedDays,  ///< NULL as -, timestamps as dd.MM.yyyy
};

/// Every row a select gives, its cells joined by "|".
[[nodiscard]] QStringList rowTexts(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params = {},
                                   CellText style = CellText::Plain);

/// A file the program wrote outside the test's folder (a workbook handed to a
/// stand-in opener, which a user's spreadsheet program would have kept open):
/// removed when the test program ends, so runs leave nothing in the temp folder.
void removeAtExit(const QString& path);

}  // namespace nor::test
