#pragma once

#include "columnlimits.h"
#include "query.h"
#include "storedtext.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

/// @brief The row mapper: the columns of a table row kept in a plain struct.
/// One typed list names each column once, with the width of each text
/// column, and the insert, update, bind and read follow from it. The widths
/// are checked against the database's own field lengths by a test, never
/// retyped elsewhere.
namespace nor::columns {

template <typename Row>
struct Text {
    const char* name;
    QString Row::*member;
    int width;  ///< the column's characters; a longer text is kept as far as it fits
};
template <typename Row>
struct Amount {
    const char* name;
    double Row::*member;
};
template <typename Row>
struct OptionalAmount {
    const char* name;
    std::optional<double> Row::*member;
};
template <typename Row>
struct Date {
    const char* name;
    QDateTime Row::*member;
};

inline QVariant dateValue(const QDateTime& when)
{
    return when.isValid() ? QVariant(when) : QVariant();
}

/// Whether a stored column value equals the value a writer would bind.
inline bool sameValue(const Query& q, int index, const QVariant& written)
{
    if (q.isNull(index) || written.isNull()) return q.isNull(index) && written.isNull();
    const QVariant stored = q.value(index);
    switch (written.typeId()) {
        case QMetaType::QString:
            return stored.toString() == written.toString();
        case QMetaType::Double:
            return stored.toDouble() == written.toDouble();
        case QMetaType::QDateTime:
            return stored.toDateTime() == written.toDateTime();
        default:
            return stored == written;
    }
}

/// Whether two texts of a column `width` wide would be written alike.
inline bool sameText(const QString& a, const QString& b, int width)
{
    // Copies of one row share their texts' data: equal without comparing a character.
    if (a.constData() == b.constData() && a.size() == b.size()) return true;
    return a == b || storedText(a, width) == storedText(b, width);
}

/// Whether two dates would be written alike.
inline bool sameDate(const QDateTime& a, const QDateTime& b)
{
    return a == b || dateValue(a) == dateValue(b);
}

/// A text column and its width, as a column list declares it.
struct ColumnWidth {
    QString column;
    int width = 0;
};

/// The text columns of one table as one column list declares them.
struct ColumnList {
    QString table;
    QList<ColumnWidth> widths;
    /// The width of a text column of the list; 0 when the list has none of that name.
    [[nodiscard]] int widthOf(const QString& column) const
    {
        for (const ColumnWidth& c : widths)
            if (c.column == column) return c.width;
        return 0;
    }
};

template <typename Row>
struct RowColumns {
    std::vector<Text<Row>> texts;
    std::vector<Amount<Row>> amounts;
    std::vector<OptionalAmount<Row>> optionalAmounts;
    std::vector<Date<Row>> dates;

    [[nodiscard]] QStringList names() const
    {
        QStringList out;
        for (const auto& c : texts) out << QLatin1String(c.name);
        for (const auto& c : amounts) out << QLatin1String(c.name);
        for (const auto& c : optionalAmounts) out << QLatin1String(c.name);
        for (const auto& c : dates) out << QLatin1String(c.name);
        return out;
    }

    /// The text columns and their widths, for the check against the database.
    [[nodiscard]] ColumnList widths(const QString& table) const
    {
        ColumnList out{table, {}};
        for (const auto& c : texts) out.widths.append({QLatin1String(c.name), c.width});
        return out;
    }

    /// "insert into TABLE (KEY, A, B) values (:KEY, :A, :B)"; the names are fixed lists.
    [[nodiscard]] QString insertStatement(const QString& table, const QString& key) const
    {
        QStringList cols{key};
        cols << names();
        QStringList params;
        for (const QString& c : cols) params << QLatin1Char(':') + c;
        return QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    }

    /// "update TABLE set A = :A, B = :B where " + condition.
    [[nodiscard]] QString updateStatement(const QString& table, const QString& condition) const
    {
        QStringList sets;
        for (const QString& c : names()) sets << c + QStringLiteral(" = :") + c;
        return QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), condition);
    }

    void bind(Query& q, const Row& row) const
    {
        for (const auto& c : texts) q.bind(QLatin1String(c.name), storedText(row.*(c.member), c.width));
        for (const auto& c : amounts) q.bind(QLatin1String(c.name), row.*(c.member));
        for (const auto& c : optionalAmounts) {
            const std::optional<double>& v = row.*(c.member);
            q.bind(QLatin1String(c.name), v ? QVariant(*v) : QVariant());
        }
        for (const auto& c : dates) q.bind(QLatin1String(c.name), dateValue(row.*(c.member)));
    }

    /// The values bind would write, in the order of names(): for statements
    /// that bind by position.
    [[nodiscard]] QVariantList values(const Row& row) const
    {
        QVariantList out;
        out.reserve(static_cast<qsizetype>(texts.size() + amounts.size() + optionalAmounts.size() + dates.size()));
        for (const auto& c : texts) out << storedText(row.*(c.member), c.width);
        for (const auto& c : amounts) out << row.*(c.member);
        for (const auto& c : optionalAmounts) {
            const std::optional<double>& v = row.*(c.member);
            out << (v ? QVariant(*v) : QVariant());
        }
        for (const auto& c : dates) out << dateValue(row.*(c.member));
        return out;
    }

    /// The positions of names() whose written values differ between two rows:
    /// what comparing values() of both finds, without building either list.
    [[nodiscard]] QList<int> differing(const Row& a, const Row& b) const
    {
        QList<int> out;
        int i = 0;
        for (const auto& c : texts) {
            if (!sameText(a.*(c.member), b.*(c.member), c.width)) out << i;
            ++i;
        }
        for (const auto& c : amounts) {
            if (a.*(c.member) != b.*(c.member)) out << i;
            ++i;
        }
        for (const auto& c : optionalAmounts) {
            if (a.*(c.member) != b.*(c.member)) out << i;
            ++i;
        }
        for (const auto& c : dates) {
            if (!sameDate(a.*(c.member), b.*(c.member))) out << i;
            ++i;
        }
        return out;
    }

    /// The name and the written value of the column at a position of names().
    [[nodiscard]] const char* nameAt(int position) const
    {
        auto i = static_cast<size_t>(position);
        if (i < texts.size()) return texts[i].name;
        i -= texts.size();
        if (i < amounts.size()) return amounts[i].name;
        i -= amounts.size();
        if (i < optionalAmounts.size()) return optionalAmounts[i].name;
        return dates.at(i - optionalAmounts.size()).name;
    }
    [[nodiscard]] QVariant valueAt(const Row& row, int position) const
    {
        auto i = static_cast<size_t>(position);
        if (i < texts.size()) return storedText(row.*(texts[i].member), texts[i].width);
        i -= texts.size();
        if (i < amounts.size()) return row.*(amounts[i].member);
        i -= amounts.size();
        if (i < optionalAmounts.size()) {
            const std::optional<double>& v = row.*(optionalAmounts[i].member);
            return v ? QVariant(*v) : QVariant();
        }
        return dateValue(row.*(dates.at(i - optionalAmounts.size()).member));
    }

    /// Whether a stored row, selected with names() from column `first` on,
    /// already holds what bind would write: a row that does can be left alone.
    [[nodiscard]] bool holds(const Query& q, int first, const Row& row) const
    {
        int i = first;
        for (const auto& c : texts)
            if (!sameValue(q, i++, storedText(row.*(c.member), c.width))) return false;
        for (const auto& c : amounts)
            if (!sameValue(q, i++, row.*(c.member))) return false;
        for (const auto& c : optionalAmounts) {
            const std::optional<double>& v = row.*(c.member);
            if (!sameValue(q, i++, v ? QVariant(*v) : QVariant())) return false;
        }
        for (const auto& c : dates)
            if (!sameValue(q, i++, dateValue(row.*(c.member)))) return false;
        return true;
    }

    /// The refusals of a row's values that their columns cannot keep: a text
    /// longer than its column (as it would be stored: trimmed), an amount
    /// that is no number or that no column keeps to the kuruş. A save that
    /// finds any refuses the row; bind would otherwise cut the text.
    [[nodiscard]] QList<LimitProblem> limitFailures(const Row& row, const QString& prefix = {}) const
    {
        QList<LimitProblem> out;
        for (const auto& c : texts)
            if (c.width > 0 && storedForm(row.*(c.member)).size() > c.width)
                out.append({QLatin1String(c.name), textTooLong(QLatin1String(c.name), c.width, prefix)});
        for (const auto& c : amounts)
            if (!amountFits(QLatin1String(c.name), row.*(c.member)))
                out.append({QLatin1String(c.name), amountTooLarge(QLatin1String(c.name), row.*(c.member), prefix)});
        for (const auto& c : optionalAmounts) {
            const std::optional<double>& v = row.*(c.member);
            if (v && !amountFits(QLatin1String(c.name), *v))
                out.append({QLatin1String(c.name), amountTooLarge(QLatin1String(c.name), *v, prefix)});
        }
        return out;
    }
    /// Cuts each text to its column, as it would be stored: for a row the
    /// program itself fills from wider columns of another table, whose texts
    /// the row keeps as far as they fit.
    void fitTexts(Row& row) const
    {
        for (const auto& c : texts) {
            if (c.width <= 0) continue;
            QString& text = row.*(c.member);
            if (text.size() <= c.width) continue;
            const QString stored = storedForm(text);
            if (stored.size() > c.width) text = stored.left(c.width).trimmed();
        }
    }
    /// The messages of limitFailures.
    [[nodiscard]] QStringList limitProblems(const Row& row, const QString& prefix = {}) const
    {
        QStringList out;
        for (const LimitProblem& p : limitFailures(row, prefix)) out << p.message;
        return out;
    }

    /// Reads the row from a "select *": NULL texts are empty, NULL amounts 0.
    void read(const Query& q, Row& row) const
    {
        for (const auto& c : texts) row.*(c.member) = q.value(QLatin1String(c.name)).toString();
        for (const auto& c : amounts) row.*(c.member) = q.value(QLatin1String(c.name)).toDouble();
        for (const auto& c : optionalAmounts) {
            const QVariant v = q.value(QLatin1String(c.name));
            row.*(c.member) = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
        }
        for (const auto& c : dates) row.*(c.member) = q.value(QLatin1String(c.name)).toDateTime();
    }
};

}  // namespace nor::columns
