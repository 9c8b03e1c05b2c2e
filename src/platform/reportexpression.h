#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace nor {

/// Values the report itself supplies by name.
enum class ReportBuiltin {
    Page,        ///< PAGE: number of the page being printed
    TotalPages,  ///< TOTALPAGES: known once the whole report is laid out
    Date,        ///< DATE: the print date
    Time,        ///< TIME: the print time
    Line,        ///< LINE or LINE#: number of the row within its band
    Title        ///< TITLE: the report's title
};

enum class ReportAggregateKind { Sum, Count, Avg, Min, Max, RunningSum };

/// What a name in an expression stands for once it is bound.
struct ReportRef {
    /// Currency: the currency column the money rules of `source` name, its
    /// rows read without it (a table whose amounts are all TL): the rows' currency.
    enum class Kind { None, Field, Variable, Builtin, Currency };
    Kind kind = Kind::None;
    int source = -1;  ///< data source of a field or a currency
    int field = -1;   ///< column in that source
    int variable = -1;
    ReportBuiltin builtin = ReportBuiltin::Page;
};

/// Supplies the values of bound names while an expression is evaluated.
class ReportEvalContext {
public:
    virtual ~ReportEvalContext() = default;
    [[nodiscard]] virtual QVariant field(int source, int field) const = 0;
    [[nodiscard]] virtual QVariant variable(int index) const = 0;
    [[nodiscard]] virtual QVariant builtin(ReportBuiltin which) const = 0;
    /// The currency a row of `source` is in, as its sums read it.
    [[nodiscard]] virtual QVariant currency(int source) const = 0;
    [[nodiscard]] virtual QVariant aggregate(int id) const = 0;
};

class ReportExpression;

/// Binds names and registers aggregates when a report is prepared.
class ReportResolver {
public:
    virtual ~ReportResolver() = default;
    /// Finds `alias.name` (alias empty when unqualified); false when nothing has that name.
    virtual bool resolve(const QString& alias, const QString& name, ReportRef* ref) = 0;
    /// Registers an aggregate over `argument` (null for COUNT()), which reads the
    /// given sources; returns the id the context answers aggregate() for.
    virtual int addAggregate(ReportAggregateKind kind, const ReportExpression* argument,
                             const std::vector<int>& sources) = 0;
};

/// @brief A display format of report values ("#,##0.00", "dd.MM.yyyy"),
/// read once for an object that formats a value on every row.
class ReportFormat {
public:
    explicit ReportFormat(const QString& pattern = {});
    /// Numbers by the pattern, dates by it (the historic "dd.mm.yyyy"
    /// spelling too), yes/no as "Evet"/"Hayır", anything else as text.
    [[nodiscard]] QString apply(const QVariant& value) const;

private:
    QString m_pattern;
    QString m_datePattern;      // the pattern as Qt spells dates
    bool m_dayPattern = false;  // "dd.MM.yyyy", written without the locale machinery
};

/// @brief A field expression of a report object: fields (`BORC`, `[BORC]`,
/// `carihareket."BORC"`), numbers, 'texts', + - * /, comparisons, AND/OR/NOT,
/// aggregates (SUM, COUNT, AVG, MIN, MAX, RUNSUM) and a few functions (IF,
/// FORMATFLOAT, FORMATDATETIME, UPPER, LOWER, TRIM, ROUND, ABS, STR).
class ReportExpression {
public:
    struct Node;

    /// Parses an expression; throws ReportError (Expression) with the text and the position.
    explicit ReportExpression(const QString& text);
    ~ReportExpression();
    ReportExpression(ReportExpression&&) noexcept;
    ReportExpression& operator=(ReportExpression&&) noexcept;

    /// Binds every name; throws ReportError naming the first unknown one.
    void bind(ReportResolver& resolver);
    [[nodiscard]] QVariant evaluate(const ReportEvalContext& context) const;

    [[nodiscard]] const QString& text() const { return m_text; }
    /// True when some name is TOTALPAGES.
    [[nodiscard]] bool usesTotalPages() const;
    /// True when the expression contains an aggregate.
    [[nodiscard]] bool hasAggregate() const;
    /// The fields the bound expression reads, as (source, field).
    [[nodiscard]] std::vector<std::pair<int, int>> fields() const;

    /// A number of an expression value (null and texts that are no number are 0).
    [[nodiscard]] static double toNumber(const QVariant& value);
    [[nodiscard]] static bool isNumeric(const QVariant& value);
    /// Formats a value by a display format: numbers as "#,##0.00", dates as
    /// "dd.MM.yyyy" (ReportFormat for many values).
    [[nodiscard]] static QString format(const QVariant& value, const QString& pattern);

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
    // Aggregates inside the expression wrap their argument as expressions of their own.
    std::vector<std::unique_ptr<ReportExpression>> m_arguments;
    explicit ReportExpression(std::unique_ptr<Node> root, const QString& text);
    void bindNode(Node& node, ReportResolver& resolver);
};

}  // namespace nor
