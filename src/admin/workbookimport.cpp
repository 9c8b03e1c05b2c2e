/*
 * Loads the cells of a sheet into the table a layout names, all or nothing. SheetImport first
 * converts the rows using the column types and widths the database reports, and any problem ends
 * the run before the first write. Only then does a single unit of work clear the table, if the
 * layout and options ask for it, and insert each row under a newly generated key. Filtered rows
 * have their own line numbers, and sheetRows leads from these back to the sheet rows named in the
 * messages.
 */
#include "workbookimport.h"

#include "database.h"
#include "query.h"
#include "sheetimport.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDate>
#include <QHash>

namespace nor::admin {
namespace {

const QString kCompanyColumn = QStringLiteral("SIRKETKODU");
/// The last sheet row of the imports not limited by the box.
constexpr int kFixedLastRow = 3000;

// The width is filled only for text columns and stays 0 for the others.
struct Column {
    SheetImportField::Type type = SheetImportField::Type::Text;
    int width = 0;
};

SheetImportField::Type importType(FieldType type)
{
    switch (type) {
        case FieldType::Integer:
        case FieldType::Float:
            return SheetImportField::Type::Number;
        case FieldType::Date:
        case FieldType::DateTime:
            return SheetImportField::Type::Date;
        default:
            return SheetImportField::Type::Text;
    }
}

/// The table's columns by name, as the database describes them.
QHash<QString, Column> tableColumns(Database& db, Transaction& tr, const QString& table)
{
    QHash<QString, Column> columns;
    Query q(db, tr);
    // Preparing is enough to learn the columns; the query is never executed, so no rows are
    // fetched.
    q.prepare(QStringLiteral("select * from %1").arg(table));
    for (int i = 0; i < q.fieldCount(); ++i) {
        const FieldInfo& f = q.field(i);
        columns.insert(f.name, {importType(f.type), f.type == FieldType::Text ? f.size : 0});
    }
    return columns;
}

}  // namespace

WorkbookImport::WorkbookImport(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

WorkbookImportOutcome WorkbookImport::run(const WorkbookLayout& layout, const QList<QVariantList>& cells,
                                          const WorkbookImportOptions& options)
{
    WorkbookImportOutcome outcome;
    const QHash<QString, Column> columns = tableColumns(m_db, m_tr, layout.table);

    // The rows of the range whose key cell is filled, with their sheet row numbers.
    const int lastRow = layout.limitedByBox ? options.maxRow : kFixedLastRow;
    QList<QVariantList> rows;
    QList<int> sheetRows;
    // Sheet rows count from 1 and the list from 0, so row 3 is cells.at(2); layout.firstRow must
    // be at least 1. The loop ends at the row limit or the end of the sheet, whichever comes
    // first.
    for (int r = layout.firstRow; r <= lastRow && r <= cells.size(); ++r) {
        const QVariantList& row = cells.at(r - 1);
        if (SheetImport::cellText(row.value(layout.keyCell)).isEmpty()) continue;
        rows << row;
        sheetRows << r;
    }

    QList<SheetImportField> fields;
    SheetImportMapping mapping;
    mapping.firstRowIsHeader = false;
    QHash<int, QString> missing;  // sheet column → a field the table lacks
    for (int i = 0; i < layout.fields.size(); ++i) {
        const QString& name = layout.fields.at(i);
        const int sheetColumn = layout.firstColumn + i;
        // An empty name skips a sheet column but still counts it: with firstColumn 1 and the
        // fields "A", "", "B", A is read from column 1 and B from column 3.
        if (name.isEmpty()) continue;
        if (!columns.contains(name)) {
            // Not an error by itself; it becomes one below only for a row that has something in
            // that cell.
            missing.insert(sheetColumn, name);
            continue;
        }
        const Column c = columns.value(name);
        fields << SheetImportField{name, name, c.type, c.width};
        mapping.sources.insert(name, sheetColumn);
    }
    SheetImport import(fields);
    const QList<SheetImportRow> converted = import.convert(rows, mapping);
    // Goes through every row before giving up, so the user sees all problems at once, one message
    // per sheet row.
    for (const SheetImportRow& row : converted) {
        const int sheetRow = sheetRows.value(row.line - 1);
        QStringList problems;
        if (!row.ready()) problems << row.problem;
        // A filled cell whose column the table does not have would be lost: refused, never dropped.
        for (auto it = missing.constBegin(); it != missing.constEnd(); ++it)
            if (!SheetImport::cellText(rows.value(row.line - 1).value(it.key())).isEmpty())
                problems << QStringLiteral("%1 Alanı Bu Tabloda Yok").arg(it.value());
        if (!problems.isEmpty())
            outcome.problems << QStringLiteral("Satır %1: %2").arg(sheetRow).arg(problems.join(QStringLiteral("; ")));
    }
    if (!outcome.problems.isEmpty()) return outcome;

    UnitOfWork unit(m_tr);
    // The delete belongs to the same unit of work as the inserts, so the old rows are given up
    // only if all new ones go in. With UnlessKeptAsked and keepOldRows set, the new rows are added
    // to the old.
    if (layout.replaces == WorkbookLayout::Replaces::Everything ||
        (layout.replaces == WorkbookLayout::Replaces::UnlessKeptAsked && !options.keepOldRows))
        Query::exec(m_db, m_tr, QStringLiteral("delete from %1").arg(layout.table));
    const bool company =
        layout.companyFromBox && !options.company.trimmed().isEmpty() && columns.contains(kCompanyColumn);
    const bool accountMovement = options.accountMovement && layout.table == QLatin1String("CARI_HAREKET");
    for (const SheetImportRow& row : converted) {
        QVariantHash values = row.values;
        // Replaces a company code that came from the sheet, as the insert overwrites an existing
        // entry.
        if (company) values.insert(kCompanyColumn, options.company.trimmed());
        if (accountMovement) values.insert(QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket"));
        // A key read from the sheet is overwritten too, so imported rows cannot bring their own
        // numbers.
        values.insert(layout.key, m_db.genId(m_tr, layout.generator));
        QStringList names;
        QStringList markers;
        // One pass builds both lists, so names and markers match whatever order the hash gives: A
        // and B become "(A,B) values (:A,:B)". Values are bound by name; table and column names go
        // into the SQL text as the layout has them.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            names << it.key();
            markers << QLatin1Char(':') + it.key();
        }
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(layout.table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
                    values);
        ++outcome.written;
    }
    unit.commit();
    return outcome;
}

}  // namespace nor::admin
