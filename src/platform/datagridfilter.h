#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

namespace nor {

class Dataset;

/// @brief The column filter of a grid: per column one condition, all of
/// which a row must meet to show. The rules only, without any widget: the
/// grid applies them to its rows and shows their text in its filter bar.
class GridFilter {
public:
    /// How a column's value is compared, in the grid's Turkish words.
    enum class Op {
        Equals,          ///< "eşit"
        NotEquals,       ///< "eşit değil"
        Less,            ///< "küçük"
        LessOrEqual,     ///< "küçük veya eşit"
        Greater,         ///< "büyük"
        GreaterOrEqual,  ///< "büyük veya eşit"
        BeginsWith,      ///< "ile başlayan"
        NotBeginsWith,   ///< "ile başlamayan"
        EndsWith,        ///< "ile biten"
        NotEndsWith,     ///< "ile bitmeyen"
        Contains,        ///< "içeren"
        NotContains,     ///< "içermeyen"
        Blank,           ///< "(Boş olanlar)"
        NotBlank,        ///< "(Boş olmayanlar)"
        Value,           ///< one value chosen from the column's list
    };

    struct Condition {
        QString field;    ///< upper-case field name
        QString caption;  ///< the column's heading, for the filter bar
        Op op = Op::Equals;
        /// The typed text (numbers with Turkish separators, dates as
        /// dd.MM.yyyy), or for Value the value itself.
        QVariant value;
    };

    /// The operators a custom condition offers, in the order shown.
    [[nodiscard]] static const QList<Op>& customOps();
    /// The Turkish word of an operator.
    [[nodiscard]] static QString opText(Op op);

    /// Sets a column's condition, replacing the one it had.
    void set(const Condition& condition);
    /// The column's condition ends.
    void clear(const QString& field);
    void clearAll() { m_conditions.clear(); }
    [[nodiscard]] bool isActive() const { return !m_conditions.isEmpty(); }
    [[nodiscard]] bool has(const QString& field) const;
    [[nodiscard]] const QList<Condition>& conditions() const { return m_conditions; }

    /// Whether a row of the dataset meets every condition. A number column
    /// compares typed numbers as numbers, a date column typed dates as dates
    /// and a text column texts by the Turkish rules ("i" and "İ" alike); a
    /// typed text that is no number (no date) matches no row of such a column.
    [[nodiscard]] bool accepts(const Dataset& dataset, int row) const;
    /// One condition against one value.
    [[nodiscard]] static bool matches(const Condition& condition, const QVariant& value);

    /// The conditions as a statement's condition: each on a column the
    /// dataset lists, named as the dataset names it, its value bound under
    /// `prefix` + a number (never written into the text), read in the
    /// column's kind as the grid reads it. Conditions on other fields are
    /// left out; empty `sql` when none is left.
    struct Sql {
        QString sql;
        QVariantHash params;
    };
    [[nodiscard]] Sql toSql(const Dataset& dataset, const QString& prefix = QStringLiteral("f")) const;

    /// "Tutar büyük 100 ve Grup eşit A"; empty when no condition is set.
    [[nodiscard]] QString text() const;

private:
    QList<Condition> m_conditions;
};

}  // namespace nor
