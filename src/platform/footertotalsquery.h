#pragma once

#include "datagridsummary.h"
#include "moneycolumns.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace nor {

class Database;
class Dataset;
class Query;
class Transaction;

/// @brief The figures a grid footer needs, as expressions of a select over
/// the footer's rows that other aggregates may share: the select's first
/// column is its row count, the footer's own expressions follow the columns
/// asked before them.
class FooterFigures {
public:
    /// The expressions of `items` over `rows` (a dataset open on a select of
    /// those rows). `before`: the statement's columns ahead of the footer's
    /// (the first the row count); a figure one of them already gives is read
    /// from it instead of being asked again. Nullopt when an item cannot be
    /// had from the server as the grid would sum it (a field that is no
    /// column of the table, a sum or average of a text or a date, the lowest
    /// or highest text, whose order the server and the grid may see differently).
    /// With `money` (MoneyColumns), a cancelled document's row is left out
    /// of every figure but the count (its value bound as `kCancelledParam`),
    /// and the statement is to be grouped by the currency column, which
    /// stands at `before`'s end: readAll adds its rows up per currency.
    [[nodiscard]] static std::optional<FooterFigures> of(const Dataset& rows, const QList<SummaryItem>& items,
                                                         const QStringList& before, const MoneyColumns& money = {});
    /// The name the cancelled state is bound by.
    static inline const QString kCancelledParam = QStringLiteral("NOR_IPTAL");

    [[nodiscard]] const QStringList& expressions() const { return m_expressions; }
    /// The figures by field from the statement's row `q` is on.
    [[nodiscard]] QHash<QString, QVariant> read(const Query& q) const;
    /// The figures by field from every row of a statement grouped by the
    /// currency column at `currency`: the amounts per currency, the rest
    /// added up. `eachRow` reads the statement's other columns of each row.
    [[nodiscard]] QHash<QString, QVariant> readAll(Query& q, int currency,
                                                   const std::function<void(const Query&)>& eachRow = {}) const;

private:
    struct Asked {
        QString field;
        SummaryKind kind;
        bool integral = false;
        int first = 0;  // its figure in the statement's row (an average's sum)
        int count = 0;  // an average's count of non-empty cells
        bool amount = false;
    };
    QList<Asked> m_asked;
    QStringList m_expressions;
};

/// @brief A grid's footer figures taken by the server in one statement over
/// the rows a select picks, so a long list shows its footer without being
/// fetched. The figures are shaped as the grid sums fetched rows: a count
/// of rows, the sum of an integer column as an integer, averages over the
/// non-empty cells.
class FooterTotalsQuery {
public:
    /// `fromWhere`: the select's text from its "from" on, without an order;
    /// `params`: its values by name (any case; values it does not name are passed by).
    FooterTotalsQuery(Database& db, Transaction& tr, QString fromWhere, QVariantHash params);
    /// Sums by the money rules (FooterFigures::of).
    void setMoneyColumns(const MoneyColumns& money) { m_money = money; }

    /// The figures of `items` by field. The fields are those of `rows`, a
    /// dataset open on a select of the same rows; nullopt where
    /// `FooterFigures::of` has none.
    [[nodiscard]] std::optional<QHash<QString, QVariant>> totals(const Dataset& rows,
                                                                 const QList<SummaryItem>& items) const;

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_fromWhere;
    QVariantHash m_params;
    MoneyColumns m_money;
};

}  // namespace nor
