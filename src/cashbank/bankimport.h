#pragma once

#include "bankbookrow.h"
#include "moneycontext.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A column of `BANKA` that the import fills, with the caption the wizard shows.
struct ImportField {
    enum class Type { Text, Number, Date, YesNo };
    QString column;
    QString caption;
    Type type = Type::Text;
};

/// Which source column feeds each field (0-based); a field not named stays at its new-row default.
struct ImportMapping {
    QHash<QString, int> sources;
    bool firstRowIsHeader = true;
};

/// One source row as it will be written, or why it cannot be.
struct ImportRow {
    int line = 0;  ///< the row's number in the file, from 1
    std::optional<BankBookRow> row;
    QString problem;
};

/// What an import did.
struct ImportOutcome {
    int written = 0;
    QStringList failures;  ///< one line a refused row: its number and the reason
};

/// @brief "İçeriye Veri Al" of the bank window: rows of a workbook (`.xlsx`,
/// `.xls`) or a text file of separated values (`.csv`, `.txt`) appended to
/// the bank book as new rows of the window, each starting from the window's
/// new-row defaults. The text "Null" is an empty value, "True" and "False"
/// are yes and no. Rows that cannot be read or written are left out and
/// listed in the error log "error.log" of the program folder; every other
/// row is written on its own.
class BankImport {
public:
    BankImport(Database& db, Transaction& tr, MoneyContext context);

    /// The fields the import fills, in the wizard's order.
    [[nodiscard]] static const QList<ImportField>& fields();

    /// The cells of a file's rows. Throws SheetReadError for a file that
    /// cannot be read.
    [[nodiscard]] static QList<QVariantList> readFile(const QString& path);

    /// A first guess at the mapping: every header cell that names a field
    /// (its column or its caption, any letter case) feeds it.
    [[nodiscard]] static ImportMapping guessMapping(const QVariantList& header);

    /// The new-row defaults of the bank window (kind "Giriş", means "Nakit",
    /// "TL", today, the day's rates), which an imported row starts from.
    [[nodiscard]] static BankBookRow newRow(const MoneyContext& context, double usdRate, double euroRate);

    /// The rows as they would be written, with the problem of each that cannot be.
    [[nodiscard]] QList<ImportRow> convert(const QList<QVariantList>& cells, const ImportMapping& mapping,
                                           double usdRate, double euroRate) const;

    /// Writes the rows that can be written, each completed like a saved row,
    /// and appends the failures to `errorLog` (no log when empty).
    ImportOutcome write(const QList<ImportRow>& rows, const QString& errorLog);

private:
    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
};

}  // namespace nor::cashbank
