#pragma once

#include "moneycolumns.h"
#include "tablerecords.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>
#include <utility>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief The sums a report over documents shows: each amount turned into
/// TL through the document's own rate of its currency, and cancelled
/// documents ("İPTAL") left out. Documents of several currencies are never
/// added as they stand, and a cancelled document stays listed but counts
/// for nothing. The columns are the report's own, never input; the state
/// and currency names are bound (`params`).
struct DocumentSums {
    QString currency;  ///< the document's currency ("DOVIZPARABIRIMI")
    QString usdRate;   ///< its USD rate; empty: the row has no USD rate of its own
    QString euroRate;  ///< its EURO rate
    QString status;    ///< its state column; empty: no document is cancelled
    /// The row's one rate of its own currency, whatever it is (a stock row's
    /// "EVRAKKURU"); set, it stands for the USD and EURO rates.
    QString ownRate{};

    /// The same rate rule: every column alike.
    [[nodiscard]] bool operator==(const DocumentSums&) const = default;

    /// "sum(…)" of `amount` in TL over the documents that are not cancelled.
    [[nodiscard]] QString sum(const QString& amount) const;
    /// The same without the conversion, for quantities.
    [[nodiscard]] QString sumAsIs(const QString& amount) const;
    /// "sum(…)" of `amount` over the documents in TL that are not cancelled,
    /// for documents that keep no rate of their own: a foreign amount is
    /// never added into it (the list's footer and prints give it in its
    /// own currency, `money`).
    [[nodiscard]] QString sumOfTl(const QString& amount) const;
    /// The TL rate of a row: its own rate of its currency, 1 for TL. A
    /// foreign row without a rate (empty, 0 or the stand-in 1, a legacy row)
    /// has none: NULL, so that it is left out of every TL figure, never
    /// valued at 1. A report without rate columns values only TL rows.
    [[nodiscard]] QString rate() const;
    /// "sum(…)" of the part of `amount` that rate() leaves out of the TL
    /// figure: the foreign rows without a rate, cancelled documents not
    /// counted. Grouped by the currency, it names what a TL total leaves out.
    [[nodiscard]] QString sumWithoutRate(const QString& amount) const;
    /// Each of `amounts` (a column or a row's expression such as "case when
    /// CEKTURU = :t then VADELITUTAR end") over the rows of `rows` ("select *
    /// from … where …", its values by name in any case): in TL at each row's
    /// own rate, with the foreign amounts left out for want of a rate beside
    /// it, cancelled documents in neither. `document` is the column naming a
    /// row's document where the rows are its lines: a document's lines add up
    /// first and it is valued once, as its own TL figure is; empty: a row is
    /// a document.
    [[nodiscard]] QList<TlFigure> figures(Database& db, Transaction& tr, const columns::ListStatement& rows,
                                          const QStringList& amounts, const QString& document = {}) const;
    /// Per group of `rows` (by the program's expressions `group`), each of `amounts` over the
    /// group's foreign documents that have a rate: each document's part in TL
    /// by the money model's rule (its amount to the kuruş at its rate, to the
    /// kuruş, atRate), summed. Added to the group's TL rows (sumOfTl) it is
    /// the sum of the TL figures of its documents, never a kuruş off them.
    /// `document` is the column naming a row's document where the rows are
    /// its lines (they share its rate); empty: a row is a document. Keyed by
    /// groupKey() of the group's value; one statement for every group.
    [[nodiscard]] QHash<QString, QList<double>> foreignByGroup(Database& db, Transaction& tr,
                                                               const columns::ListStatement& rows,
                                                               const QStringList& group, const QString& document,
                                                               const QStringList& amounts) const;
    /// The key foreignByGroup() gives a group's values.
    [[nodiscard]] static QString groupKey(const QVariantList& values);
    /// The condition (" and …") that keeps cancelled documents out of a statement.
    [[nodiscard]] QString notCancelled() const;
    /// The values the expressions name.
    [[nodiscard]] QVariantHash params() const;
    /// The same documents as the grid's footers and the printed lists sum
    /// them: `amounts` per currency, cancelled documents left out.
    [[nodiscard]] MoneyColumns money(const QStringList& amounts) const { return {currency, status, amounts}; }

    /// "coalesce(upper(trim(currency)), '') in ('', 'TL', 'YTL')": the row is in TL.
    [[nodiscard]] QString isTl() const;

    /// The words the reports' totals line shows.
    static inline const QString kNote = QStringLiteral(
        "Toplamlar TL karşılığıdır (her belge kendi kuruyla); iptal edilen belgeler toplamlara "
        "katılmaz.");
    /// What a foreign row without a rate shows in place of its TL value.
    static inline const QString kNoRate = TlFigure::kNoRate;
    static inline const QString kCancelled = QStringLiteral("İPTAL");
};

/// A sum of a grouped statement in TL at each document's own rate: the
/// sum of `amount`'s TL figures of the group's documents, less those of
/// `less` when it is set.
struct GroupTlSum {
    QString alias;   ///< its column of the grouped statement
    QString amount;  ///< the amount summed
    QString less{};  ///< set: the figure is `amount`'s less this one's
    [[nodiscard]] bool operator==(const GroupTlSum&) const = default;
};

/// @brief The TL sums of a grouped statement (a group report, the monthly
/// sums) as the sums of their documents' TL figures: the statement sums
/// the TL rows itself (`select`), the foreign documents are valued one by
/// one by the money model's rule and added to their group (`addTo`), so
/// that a group's figure is, to the kuruş, the sum of the figures shown
/// for its documents. Two statements, whatever the number of groups.
struct GroupedTlSums {
    DocumentSums sums;
    QList<GroupTlSum> figures;
    /// The column naming a row's document where the rows are its lines;
    /// empty: a row is a document.
    QString document{};

    /// "sum(…) alias" of each figure over the TL rows, for the grouped select.
    [[nodiscard]] QStringList select() const;
    /// Adds to each row of `grouped` (open, every row fetched) the foreign
    /// documents' figures of its group: `rows` are the rows grouped ("select
    /// * from … where …"), `group` the grouping expressions and `keyFields`
    /// the columns of `grouped` that hold them, in the same order.
    void addTo(Database& db, Transaction& tr, Dataset& grouped, const columns::ListStatement& rows,
               const QStringList& group, const QStringList& keyFields) const;
};

/// @brief A grouped statement whose TL sums are the sums of their
/// documents' TL figures (GroupedTlSums): the group reports by month, week
/// or account, read into a dataset as the print and the charts read it.
struct GroupedStatement {
    columns::ListStatement grouped;  ///< "select <keys>, count(*) …, <tl.select()> … group by …"
    columns::ListStatement rows;     ///< the rows it groups ("select * from … where …")
    QStringList group;               ///< its grouping expressions
    QStringList keyFields;           ///< the columns of `grouped` that hold them
    GroupedTlSums tl;
    /// Set: only the groups whose figure `first` reaches `second` are kept
    /// (a threshold on a TL figure, which the statement cannot test).
    std::optional<std::pair<QString, double>> atLeast{};

    /// Opens `grouped` into `into`, every row fetched, with its TL sums
    /// completed by the foreign documents (and the groups under the
    /// threshold filtered out).
    void openIn(Dataset& into) const;

    /// `rows` ("select * from … where …", its values by name) grouped by
    /// `keys` (an expression, the column it is shown as), in their order:
    /// the keys, the count ("ADET") and `sums`, ordered by the keys; `tl`
    /// completes its TL sums (its select() is among `sums`).
    [[nodiscard]] static GroupedStatement over(const columns::ListStatement& rows,
                                               const QList<std::pair<QString, QString>>& keys, const QStringList& sums,
                                               const GroupedTlSums& tl);
};

}  // namespace nor::shell
