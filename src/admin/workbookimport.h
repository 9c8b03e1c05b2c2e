#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief One of the data control panel's workbook imports: the table it
/// fills and the fixed layout of its sheet (consecutive columns from
/// `firstColumn`, one field each).
struct WorkbookLayout {
    enum class Replaces {
        Nothing,         ///< rows are added to the table
        Everything,      ///< the table is emptied first (the module list)
        UnlessKeptAsked  ///< emptied first unless the user keeps the old rows (window parameters)
    };
    QString button;              ///< the button's caption
    QString table;               ///< upper case
    QString key;                 ///< the table's record-number column
    QString generator;           ///< the generator of that column
    QString message;             ///< shown after the import
    int firstColumn = 1;         ///< 0-based sheet column of the first field (1: column B)
    int keyCell = 1;             ///< 0-based sheet column that must not be empty for a row to be read
    int firstRow = 2;            ///< 1-based first sheet row read
    bool limitedByBox = true;    ///< rows up to the "Aktarılacak Max.Kayıt Sayısı" box; else up to 3000
    bool companyFromBox = true;  ///< a company typed in the box replaces the sheet's company
    bool contracts = false;      ///< offered only with the contract button shown
    Replaces replaces = Replaces::Nothing;
    QStringList fields;  ///< in sheet column order; an empty name: a column not read
};

/// The fourteen imports, in the order of their buttons.
[[nodiscard]] const QList<WorkbookLayout>& workbookLayouts();

/// What the user set on the import tab.
struct WorkbookImportOptions {
    int maxRow = 3000;             ///< the last sheet row read by the imports limited by the box
    QString company;               ///< "Excelde Şirket Kodu Yerine Burayı Dikkate Al"; empty: the sheet's
    bool keepOldRows = false;      ///< "Farklı Şirket için Yeni Parametre Yükleyecem.Eskileri Silme."
    bool accountMovement = false;  ///< "İşlem Türü C.Hareket Olsun" (account movements)
};

/// What an import did: the rows written, or the problems that kept every row out.
struct WorkbookImportOutcome {
    int written = 0;
    QStringList problems;  ///< one line per refused sheet row; non-empty: nothing was written
    [[nodiscard]] bool done() const { return problems.isEmpty(); }
};

/// @brief Runs a workbook import: the sheet's rows in the layout's range
/// whose key cell is filled are read into the table's columns by their
/// types and checked (a cell that is not a number or a date, or a text
/// longer than its column, refuses its row); only when every row reads
/// cleanly are they written, together with the emptying of a replaced
/// table, in one unit of work. A bad workbook leaves every table as it was.
class WorkbookImport {
public:
    WorkbookImport(Database& db, Transaction& tr);

    WorkbookImportOutcome run(const WorkbookLayout& layout, const QList<QVariantList>& cells,
                              const WorkbookImportOptions& options);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
