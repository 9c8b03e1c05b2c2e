#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "rights.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
enum class FieldType;
}  // namespace nor

namespace nor::shell {

/// The values of one picked row, by upper-case field name, kept after the
/// picker is gone.
class PickedRow {
public:
    PickedRow() = default;
    /// The current row of an open dataset.
    explicit PickedRow(const Dataset& ds);

    /// The key the picker handed back (never "-1").
    QString key;

    [[nodiscard]] QVariant value(const QString& field) const { return m_values.value(field.toUpper()); }
    [[nodiscard]] QString text(const QString& field) const { return value(field).toString(); }
    [[nodiscard]] double number(const QString& field) const { return value(field).toDouble(); }
    [[nodiscard]] qint64 integer(const QString& field) const { return value(field).toLongLong(); }
    [[nodiscard]] bool has(const QString& field) const { return m_values.contains(field.toUpper()); }

private:
    QHash<QString, QVariant> m_values;
};

/// @brief The list rules of a picker over its definition, without any
/// widget: the first list, the typed search, the header sort, the footer
/// totals and the key of the current row.
///
/// Every list selects every column of the definition's table (callers read
/// any column of the chosen row) and holds the current company's rows only.
/// Values are bound; column names and orders come only from the
/// definition's lists. A begins-with search is `STARTING WITH` (or the
/// folded expression index), which the table's indexes serve, and lists are
/// fetched in batches as the grid scrolls, so a search over a large table
/// shows its first rows without reading the whole result.
class PickerQuery {
public:
    PickerQuery(Database& db, Transaction& tr, LoginContext ctx, PickerDefinition definition);
    ~PickerQuery();
    PickerQuery(const PickerQuery&) = delete;
    PickerQuery& operator=(const PickerQuery&) = delete;

    [[nodiscard]] const PickerDefinition& definition() const { return m_def; }
    [[nodiscard]] const LoginContext& context() const { return m_ctx; }
    /// A column's display format from now on, in place of the definition's.
    void setColumnFormat(const QString& field, const QString& format);
    /// The list; after the picker closes, positioned on the chosen row.
    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] const Dataset& list() const { return *m_list; }

    // ---- the caller's conditions ----
    /// Limits lists of the scope to rows whose column compares with the
    /// value (a text in its stored form; an empty text adds nothing). The
    /// column comes from the caller's code, never from input.
    void limit(PickerScope scope, const QString& column, const QString& op, const QVariant& value);
    /// A fixed condition of the caller's code (" and " is added), its values bound by the given names.
    void limitBy(PickerScope scope, const QString& condition, const QVariantHash& params = {});
    /// Forgets every condition of the caller.
    void clearLimits();

    // ---- rights ----
    /// Reads the user's row of the definition's rights module in the
    /// current company; no row (or no module) reads every flag as empty.
    void loadRights();
    /// Rights as loaded (or set by a caller that already holds them).
    void setRights(const Rights& rights);
    [[nodiscard]] const Rights& rights() const { return m_rights; }
    /// The definition's right-gated columns may be shown.
    [[nodiscard]] bool rightColumnsVisible() const;
    /// Every list holds the user's own rows only.
    [[nodiscard]] bool ownRecordsOnly() const;

    // ---- lists ----
    /// The first list: the company's rows in the definition's order, with
    /// the caller's conditions.
    void openFirstList();
    /// A typed search, by the definition's folding: the number of statements
    /// run, 0 (list unchanged) for an empty text or a column the picker does
    /// not search. Texts are compared in their first 100 characters.
    int search(const PickerSearch& search);
    /// Reopens the list sorted by a column (a grid header click), without a
    /// row limit. False (list unchanged) for a column the picker does not sort by.
    bool sortBy(const QString& column);
    /// Opens a statement of the picker's own (a special list); its values
    /// bound, the grid columns' display patterns kept.
    void open(const QString& sql, const QVariantHash& params);

    /// Count and sums of the definition's total fields over the rows the
    /// current list holds, by one aggregate statement (no rows are fetched).
    [[nodiscard]] PickerTotals totals();

    // ---- the current row ----
    /// The key of the current row as text, "-1" when there is none.
    [[nodiscard]] QString key() const;
    /// The current row, none when there is none.
    [[nodiscard]] std::optional<PickedRow> current() const;
    /// The current row's value of the column equals the typed text, in the
    /// form texts are stored in.
    [[nodiscard]] bool currentMatches(const QString& column, const QString& text) const;

    // ---- columns ----
    /// Items of the search-column box; right-gated columns without the right left out.
    [[nodiscard]] QStringList searchColumns() const;
    /// The upper-case name of a column that may be searched, empty otherwise.
    [[nodiscard]] QString searchableColumn(const QString& column);
    /// The upper-case name of a column the list may be sorted by, empty otherwise.
    [[nodiscard]] QString sortableColumn(const QString& column);

private:
    struct Condition {
        PickerScope scope;
        QString text;
    };
    struct Statement {
        QString where;
        QVariantHash params;
        QString order;
        bool limited = false;
    };

    void run(const Statement& statement);
    /// The grid columns' display patterns on the list just opened.
    void applyFormats();
    [[nodiscard]] Statement base(bool firstList, bool sorting) const;
    [[nodiscard]] QString expression(const QString& column);
    [[nodiscard]] bool isTableColumn(const QString& column);
    [[nodiscard]] bool gated(const QString& column) const;
    [[nodiscard]] QString qualified(const QString& order) const;
    /// No value the folded begins-with on `column` finds for `text` is
    /// stored other than in capitals with the folded text as its start.
    [[nodiscard]] bool onlyCapitalsCanMatch(const QString& column, const QString& text);

    Database& m_db;
    Transaction& m_tr;
    LoginContext m_ctx;
    PickerDefinition m_def;
    std::unique_ptr<Dataset> m_list;
    Rights m_rights;
    QList<Condition> m_conditions;
    QVariantHash m_conditionParams;
    QHash<QString, FieldType> m_columnTypes;  // the table's columns, read once
    Statement m_current;                      // what the list was opened with, for its footer
    bool m_ownStatement = false;
};

}  // namespace nor::shell
