#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <functional>

namespace nor {

class Transaction;

/// A column a sheet import can fill, with the caption the wizard shows.
struct SheetImportField {
    enum class Type { Text, Number, Date, YesNo };
    QString column;  ///< upper case, as the database names it
    QString caption;
    Type type = Type::Text;
    int width = 0;  ///< most characters of a text; 0: no limit
};

/// Which file column (0-based) feeds each field; a field not named is left out of the row.
struct SheetImportMapping {
    QHash<QString, int> sources;
    bool firstRowIsHeader = true;
};

/// One file row as it will be written, or why it cannot be.
struct SheetImportRow {
    int line = 0;         ///< the row's number in the file, from 1
    QVariantHash values;  ///< by column: QString, double, QDate, or null for an empty cell
    QString problem;
    [[nodiscard]] bool ready() const { return problem.isEmpty(); }
};

/// What an import did.
struct SheetImportOutcome {
    int written = 0;
    QStringList refused;  ///< one line a row left out: its number and the reason
    QString error;        ///< set when the write failed and nothing was written
};

/// @brief The rules of the general import wizard: the rows of a workbook
/// (`.xlsx`, `.xls`) or a file of separated values (`.csv`, `.txt`) read
/// into the fields of a table, each field fed by a column of the file.
///
/// A cell is read as its field's type: the text "Null" is an empty value,
/// "True" and "False" are "E" and "H" of a yes/no field, a number may be
/// typed with Turkish separators, a date as a workbook day or as text
/// (dd.MM.yyyy, yyyy-MM-dd). A row is refused, never cut or guessed, when a
/// cell does not read as its type, a text is longer than its column, the
/// key field repeats an earlier row of the file, or the table's own check
/// says no. The rows that are ready are written in one unit of work: all of
/// them or, when the database refuses one, none. Refused rows are listed and
/// appended to an error log.
class SheetImport {
public:
    explicit SheetImport(QList<SheetImportField> fields);

    [[nodiscard]] const QList<SheetImportField>& fields() const { return m_fields; }

    /// The cells of a file's rows (at most 100,000 rows, 100 columns).
    /// Throws SheetReadError for a file that cannot be read.
    [[nodiscard]] static QList<QVariantList> readFile(const QString& path);

    /// A cell as text: a whole number without decimals, a boolean as
    /// "True"/"False", trimmed; the text "Null" is an empty value.
    [[nodiscard]] static QString cellText(const QVariant& cell);

    /// A first guess at the mapping: every header cell that names a field
    /// (its column or its caption, any letter case) feeds it.
    [[nodiscard]] SheetImportMapping guessMapping(const QVariantList& header) const;

    /// The rows as they would be written, with the problem of each that cannot be.
    /// Empty rows are passed by.
    [[nodiscard]] QList<SheetImportRow> convert(const QList<QVariantList>& cells,
                                                const SheetImportMapping& mapping) const;

    /// Writes every ready row through `write` in one unit of work on `tr` and
    /// commits; lists the refused rows and appends them to `errorLog` (none
    /// when empty). When a write throws, the whole unit is rolled back and
    /// the outcome's error names the row.
    SheetImportOutcome run(Transaction& tr, const QList<SheetImportRow>& rows, const QString& errorLog) const;

    /// A field whose value must not repeat within the file (the table's code); empty: none.
    QString uniqueColumn;
    /// Called at the start of every conversion, before the first check (a
    /// table's check loads what it compares with).
    std::function<void()> beforeCheck;
    /// The table's own check of a converted row: a refusal, or empty.
    std::function<QString(const QVariantHash& values)> check;
    /// Writes one row; runs inside the import's unit of work and throws to refuse it.
    std::function<void(const QVariantHash& values)> write;

private:
    QList<SheetImportField> m_fields;
};

}  // namespace nor
