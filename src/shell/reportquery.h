#pragma once

#include "logincontext.h"
#include "reportdefinition.h"
#include "tablerecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The totals of a listing: the row count, each total of the definition,
/// in order, the report's own sums (`ReportQuery::listingSums`) and, where
/// they were asked with them, the grid footer's figures by field.
struct ReportTotals {
    qint64 count = 0;
    QList<double> values;
    /// The totals that add up by the money rules (ReportTotal::money), by
    /// their place among the definition's totals; their `values` hold the TL part.
    QHash<int, CurrencyAmounts> byCurrency;
    /// The totals in TL at each row's rate (ReportTotal::atRate), by their
    /// place: the foreign amounts each leaves out for want of a rate.
    QHash<int, CurrencyAmounts> withoutRate;
    QList<double> own;
    std::optional<QHash<QString, QVariant>> footer;
};

/// @brief The statements of a criteria report over its definition, without
/// any widget: the listing built from the panel (the company first, then
/// each filled criterion in the panel's order, every value bound, the order
/// column from the fixed list), its totals, the group report by the order
/// column and the re-listing of chosen rows. The condition of the last
/// listing is kept for the statements that follow it.
class ReportQuery {
public:
    ReportQuery(Database& db, Transaction& tr, LoginContext ctx, ReportDefinition definition);
    virtual ~ReportQuery();

    [[nodiscard]] const ReportDefinition& definition() const { return m_def; }
    [[nodiscard]] const LoginContext& context() const { return m_ctx; }

    /// The criteria's condition over the values (" and …"), of the criteria
    /// `include` accepts (all when unset). Throws CriteriaError.
    [[nodiscard]] SqlConditions conditions(const CriteriaValues& values,
                                           const std::function<bool(const Criterion&)>& include = {}) const;
    /// The listing: builds and keeps the condition, returns the list statement. Throws CriteriaError.
    virtual columns::ListStatement listele(const CriteriaValues& values);
    /// The statement of the last listing (before any: the company's rows).
    [[nodiscard]] const columns::ListStatement& list() const { return m_list; }
    [[nodiscard]] const CriteriaValues& values() const { return m_values; }
    /// The condition of the last listing (" and …", after the company) and its values.
    [[nodiscard]] const QString& condition() const { return m_condition; }
    [[nodiscard]] const QVariantHash& params() const { return m_params; }
    /// "select … from <table> where <company>" + the last condition, for a statement of the report's own.
    /// `forTotals`: from the table itself where the definition's totals read it.
    [[nodiscard]] QString fromWhere(bool forTotals = false) const;
    /// Aggregates of the report's own ("sum(GIRISTUTAR)") over the last
    /// listing's condition and `extra` (" and …", its values in
    /// `extraParams`); one value per expression, an empty sum as 0.
    [[nodiscard]] QList<double> sums(const QStringList& expressions, const QString& extra = {},
                                     const QVariantHash& extraParams = {});

    /// The count, the definition's totals and the report's own sums over
    /// the last listing's condition, in one statement.
    [[nodiscard]] ReportTotals totals();
    /// What the first screen of the last listing shows besides its rows:
    /// the count, the definition's totals, the report's own sums and the
    /// grid footer's figures of `footer` (as `footerTotals` gives them;
    /// none where it has none), in one statement. `rows` is open on the listing.
    [[nodiscard]] virtual ReportTotals listingTotals(const Dataset& rows, const QList<SummaryItem>& footer);
    /// The number of rows of the last listing.
    [[nodiscard]] virtual qint64 count();
    /// The grid footer's figures over the last listing's rows (`rows` open
    /// on it); nullopt where the server cannot give them as the grid sums.
    [[nodiscard]] virtual std::optional<QHash<QString, QVariant>> footerTotals(const Dataset& rows,
                                                                               const QList<SummaryItem>& items) const;
    /// "İndexe Göre Grup Raporu": the last listing grouped by a column of
    /// the sort list (`ACIKLAMA` the group's value, `ADET`, the definition's
    /// group sums); none for any other column.
    [[nodiscard]] std::optional<columns::ListStatement> groupReport(const QString& column) const;
    /// The group report of groupReport() with what each group's foreign
    /// documents add to its TL sums (the definition's `groupTl`), opened
    /// through GroupedStatement::openIn; none where groupReport() gives none.
    [[nodiscard]] std::optional<GroupedStatement> groupedReport(const QString& column) const;
    /// The company's rows with these keys, ordered by a column of the
    /// table ("Secilenleri Getir"); none when no key is given.
    [[nodiscard]] std::optional<columns::ListStatement> selected(const QList<qint64>& keys,
                                                                 const QString& orderColumn) const;
    /// The definition's totals over the company's rows with these keys (a
    /// re-listing of chosen rows); zero totals when no key is given.
    [[nodiscard]] ReportTotals totals(const QList<qint64>& keys);
    /// The upper-case name of a column of the sort list, empty otherwise.
    [[nodiscard]] QString sortColumn(const QString& text) const;

protected:
    /// Sums of the report's own ("sum(A * B)") that the listing's totals
    /// bring along in their statement; none by default.
    [[nodiscard]] virtual QStringList listingSums() const { return {}; }
    /// Values of the definition's `source` that follow the criteria (a
    /// selectable procedure's arguments), by name; none by default.
    [[nodiscard]] virtual QVariantHash sourceValues(const CriteriaValues& values) const
    {
        Q_UNUSED(values);
        return {};
    }
    /// True when the source already gives the listing's rows in `order`
    /// (then followed by the tie-break column): the listing asks the server
    /// for no sort, and its first screen comes without reading the rest.
    [[nodiscard]] virtual bool sourceInOrder(const CriteriaValues& values, const QString& order) const
    {
        Q_UNUSED(values);
        Q_UNUSED(order);
        return false;
    }

    Database& m_db;
    Transaction& m_tr;

private:
    LoginContext m_ctx;
    ReportDefinition m_def;
    CriteriaValues m_values;
    /// "select * from <table> where <company> and <key> in (…)", every key bound.
    [[nodiscard]] columns::ListStatement keyedRows(const QList<qint64>& keys) const;
    /// The totals over the rows of a "select * from …" statement, with `own`
    /// sums and the footer's figures of `footer` over `shown` besides.
    [[nodiscard]] ReportTotals totalsOver(const columns::ListStatement& rows, const QStringList& own = {},
                                          const Dataset* shown = nullptr, const QList<SummaryItem>& footer = {});

    QString m_condition;
    QVariantHash m_params;
    columns::ListStatement m_list;
};

}  // namespace nor::shell
