#pragma once

#include "datagridsummary.h"
#include "documentsums.h"
#include "moneycolumns.h"
#include "pickerdefinition.h"
#include "sharedcommand.h"
#include "sqltext.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <functional>
#include <optional>
#include <stdexcept>

namespace nor::shell {

/// A criterion the database cannot read (a number that is no number, a
/// date that is no date); the message is the text the user sees.
class CriteriaError : public std::runtime_error {
public:
    explicit CriteriaError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// What the user typed and ticked in a criteria panel, by control name.
struct CriteriaValues {
    QHash<QString, QString> texts;
    QHash<QString, bool> ticks;

    [[nodiscard]] QString text(const QString& name) const { return texts.value(name); }
    [[nodiscard]] bool ticked(const QString& name) const { return ticks.value(name); }
    /// The typed date of a box (read as every date box reads it); an
    /// invalid one (nothing typed) when the box is empty or shows only its
    /// separators. Throws CriteriaError for a text that is no date.
    [[nodiscard]] QDate date(const QString& name) const;
};

/// How a criterion compares.
enum class CriterionKind {
    Text,      ///< a text box: column op the text in its stored form (blanks compare with '')
    Number,    ///< a text box: column op the typed number
    Date,      ///< a text box: column op the typed day
    Contains,  ///< a text box: the text anywhere in the column
    /// A text box compared as Text, or as Contains while the tick named by `toggle` is on.
    TextOrContains,
    Choice,  ///< a list box of `items` (any text may be typed): column op the text
    Flag,    ///< a tick: the fixed `condition` while ticked
    Ticks,   ///< a row of ticks, one per item: column in (the ticked items)
    Option,  ///< a tick the report reads itself; it adds no condition
    Input,   ///< a text box a `Custom` criterion reads; it adds no condition
    Custom,  ///< no control: `build` adds its condition from the values
};

/// @brief One field of a criteria panel and the condition it adds. Column
/// names and fixed conditions come from the definition's code, never from
/// input; every typed value is bound.
struct Criterion {
    CriterionKind kind = CriterionKind::Text;
    QString name;     ///< control name ("edt_carikod1"); the tick's name for Flag and Option
    QString caption;  ///< label; empty: on the row of the criterion before (the end of a range)
    QString column;   ///< the column compared
    QString op = QStringLiteral("=");
    QString condition;         ///< Flag: the fixed condition (" and " is added)
    QVariantHash params;       ///< Flag: its values
    QStringList items;         ///< Choice: the list's items; Ticks: the stored values
    QStringList itemCaptions;  ///< Ticks: the captions of the ticks (default: the values)
    QString toggle;            ///< TextOrContains: the Option tick that makes it a containment search
    QString unless;            ///< a tick that, while on, leaves this criterion out
    /// Double-click: the distinct-value picker over this column of the
    /// definition's table ("" for none); the chosen value becomes the text.
    QString distinctColumn;
    /// The box the picked value fills as well (the other end of a range); empty: none.
    QString distinctAlsoFills;
    /// Date: double-click fills this box with the first and `rangeTo` with
    /// the last day of the current month.
    QString rangeTo;
    QString initial;  ///< text the box starts with
    /// Custom: the condition over the values.
    std::function<void(const CriteriaValues& values, SqlConditions& conditions)> build;
    /// A tag the report's own rules read (criteria left out of a brought-forward sum).
    QString group;
};

/// Builders of the usual criteria: control names and columns are written in
/// Latin letters, captions in UTF-8.
namespace criteria {

inline Criterion of(CriterionKind kind, const char* name, const char* caption, const char* column = "",
                    const char* op = "=")
{
    Criterion c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.caption = QString::fromUtf8(caption);
    c.column = QString::fromLatin1(column);
    c.op = QString::fromLatin1(op);
    return c;
}

/// A text box compared with the column.
inline Criterion text(const char* name, const char* caption, const char* column, const char* op = "=")
{
    return of(CriterionKind::Text, name, caption, column, op);
}

/// A number box compared with the column.
inline Criterion number(const char* name, const char* caption, const char* column, const char* op = "=")
{
    return of(CriterionKind::Number, name, caption, column, op);
}

/// A date box compared with the column.
inline Criterion date(const char* name, const char* caption, const char* column, const char* op)
{
    return of(CriterionKind::Date, name, caption, column, op);
}

/// A tick that adds a fixed condition with its values.
inline Criterion flag(const char* name, const char* caption, const char* condition, const QVariantHash& params = {})
{
    Criterion c = of(CriterionKind::Flag, name, caption);
    c.condition = QString::fromLatin1(condition);
    c.params = params;
    return c;
}

/// A box the report's own rules read.
inline Criterion input(const char* name, const char* caption)
{
    return of(CriterionKind::Input, name, caption);
}
/// A pair of boxes: the column from the first, up to the second.
inline QList<Criterion> range(CriterionKind kind, const char* name1, const char* name2, const char* caption,
                              const char* column)
{
    return {of(kind, name1, caption, column, ">="), of(kind, name2, "", column, "<=")};
}
/// A date range; with `monthRange` a double-click on the first box fills the current month.
inline QList<Criterion> dates(const char* name1, const char* name2, const char* caption, const char* column,
                              bool monthRange = false)
{
    QList<Criterion> r = range(CriterionKind::Date, name1, name2, caption, column);
    if (monthRange) r[0].rangeTo = QString::fromLatin1(name2);
    return r;
}
inline QList<Criterion> texts(const char* name1, const char* name2, const char* caption, const char* column)
{
    return range(CriterionKind::Text, name1, name2, caption, column);
}
inline QList<Criterion> numbers(const char* name1, const char* name2, const char* caption, const char* column)
{
    return range(CriterionKind::Number, name1, name2, caption, column);
}

}  // namespace criteria

/// A total of the listed rows: one aggregate of the list's condition.
struct ReportTotal {
    QString name;        ///< box name ("edt_tborc")
    QString caption;     ///< its label
    QString expression;  ///< aggregate of the table ("sum(BORC)")
    /// Set (a currency or a state column): the total adds up by the money
    /// rules, one figure per currency of the row's `currency` column
    /// ("107,00 TL; 200,00 USD"), rows of cancelled documents left out.
    /// Empty: one figure over every row.
    MoneyColumns money{};
    /// Set for a total in TL at each row's own rate (`tlTotal`): the rows'
    /// rate rule and the amount it turns into TL. The box then names beside
    /// its figure the foreign amounts it leaves out for want of a rate
    /// ("1.180,00; kur yok: 200,37 USD") rather than drop them unseen.
    std::optional<DocumentSums> atRate{};
    QString tlAmount{};
    /// Set: the figure is `tlAmount`'s TL figure less this amount's, each
    /// the sum of the rows' own TL figures (a profit beside the totals it
    /// is the difference of, to the kuruş).
    QString tlLess{};
    /// The column naming a row's document where the rows are its lines
    /// (sharing its rate): the lines of one document add up first and are
    /// valued once, as the document's own TL figure is. Empty: a row is a
    /// document.
    QString tlDocument{};
};

/// A total box in TL at each row's own rate of `amount` (a column or a row
/// expression), by the rows' rate rule: its expression is `sums.sum(amount)`
/// and the box says what it leaves out for want of a rate. `document` names
/// a row's document where the rows are its lines (ReportTotal::tlDocument).
[[nodiscard]] inline ReportTotal tlTotal(const QString& name, const QString& caption, const DocumentSums& sums,
                                         const QString& amount, const QString& document = {})
{
    return {name, caption, sums.sum(amount), {}, sums, amount, {}, document};
}

/// A total box in TL of `amount` less `less` (each row's amount is their
/// difference): the difference of the two figures as their own boxes show
/// them, never a kuruş off them.
[[nodiscard]] inline ReportTotal tlDifference(const QString& name, const QString& caption, const DocumentSums& sums,
                                              const QString& amount, const QString& less, const QString& document = {})
{
    return {name, caption, sums.sum(amount), {}, sums, amount, less, document};
}

/// A layout of the "Yazdır" menu, printed over the list after a listing.
struct PrintChoice {
    QString caption;
    QString file;
};

/// @brief A criteria report: the one table it lists, the panel of criteria
/// and the condition each adds, the grid, the sort (and group) column
/// list, the totals, the layouts and the grid layout file. ReportQuery
/// builds every statement from it; ReportWindow shows it.
struct ReportDefinition {
    QString title;                                        ///< window caption
    QString objectName;                                   ///< the window's class name
    QString table;                                        ///< the table listed, every column selected
    QString keyField;                                     ///< the row key ("Secilenleri Getir")
    QString companyField = QStringLiteral("SIRKETKODU");  ///< empty: rows of no company
    /// What the statements select from when it is not the table itself: a
    /// derived table named as the table ("(select ...) TABLE"), its values
    /// by name in `sourceParams`. Empty: the table.
    QString source;
    QVariantHash sourceParams;
    /// The source's rows as a condition over the table (" and PROJENO =
    /// :site", its values in `sourceParams`). Where it is given, the count,
    /// the totals, the report's own sums and the group report read the
    /// table itself with it, not the source: the source only adds columns
    /// none of them reads (a running balance), which then costs them nothing.
    QString sourceAsTable;
    QList<Criterion> criteria;
    /// Grid columns in their order with their headings; others stay hidden.
    QList<PickerColumn> columns;
    /// The sort box (`cmb_index1`): its first item (no order) and its column names.
    QString noSort;
    QStringList sortColumns;
    /// The column a listing is ordered by while the sort box names none;
    /// empty: the order the server gives.
    QString defaultOrder;
    /// A column put after every listing's order (the key): rows alike in the
    /// order column keep one order; empty: none.
    QString orderTieBreak;
    /// "İndexe Göre Grup Raporu": the sums of a group ("sum(BORC) BORC"),
    /// printed with `groupLayout`; empty: no group report.
    QStringList groupSums;
    QString groupLayout;
    /// The rows' currency column where `groupSums` add amounts of rows that
    /// keep no rate of their own: the group report then gives a line per
    /// group and currency (its `PARABIRIMI`). Empty: a line per group.
    QString groupCurrency;
    /// The group sums in TL at each document's own rate (addGroupTl): a
    /// group's figure is the sum of its documents' TL figures, so that it
    /// adds up to the figures shown for them to the kuruş.
    std::optional<GroupedTlSums> groupTl;
    QString groupCaption = QStringLiteral("İndexe Göre Grup Raporu");  ///< its item of the "Yazdır" menu
    /// Items of the "Yazdır" menu that print the group report by a fixed
    /// column (one of `sortColumns`), whatever the sort box shows: caption, column.
    QList<std::pair<QString, QString>> groupLists;
    QList<ReportTotal> totals;
    /// A line under the totals that says how they are taken (their
    /// currency, the rows they leave out); empty: none.
    QString totalsNote;
    /// A zero total shows the bare "0" (the transport report's panel)
    /// instead of a zero in the totals' format, as every other report shows it.
    bool bareZeroTotals = false;
    /// The total whose sign the side word shows ("Borc", "Alacak",
    /// "Sıfır"); its box shows the amount without sign. Empty: none.
    QString balanceTotal;
    /// The side words of the balance total: above, below and at zero.
    QStringList sideWords;
    /// The row count's caption and its text ("%1" the count).
    QString countCaption = QStringLiteral("Kayıt Sayısı :");
    QString countText = QStringLiteral("%1");
    QList<PrintChoice> layouts;
    /// How the listed rows' money adds up in the grid's footer and group
    /// footers and in the layouts printed over the list: per currency,
    /// cancelled documents left out. Empty: every row in TL, none cancelled.
    MoneyColumns money;
    /// Footer and group-footer summaries of the grid.
    QList<SummaryItem> footer;
    QList<SummaryItem> groupFooter;
    /// Footer and group-footer summaries computed by the report's own rule
    /// (by field), in place of their kind's arithmetic.
    QHash<QString, SummaryRule> summaryRules;
    /// The listing is fetched as the user scrolls; its row count and its
    /// footer are taken by the server over the listing's condition. For
    /// reports whose commands fetch what they need themselves (prints,
    /// exports and walks over the list do).
    bool listOnDemand = false;
    bool groupPanel = false;  ///< the grid's group box shows from the start
    QString layoutFile;       ///< grid layout file in the program folder; empty: none
    /// The table as the distinct-value picker is given it (its spelling
    /// decides the picker's own rules); empty: `table`.
    QString distinctTable;
    /// Captions of the report menu and its export commands.
    QString reportMenu = QStringLiteral("  Rapor ");
    QString excelCaption = QStringLiteral("Excele Aktar");
    QString exportCaption = QStringLiteral("Dışarıya Ver");
    /// The alias ".fr3" layouts of the report chooser read the rows by.
    QString fastReportAlias;
    QString emptyText = QStringLiteral("<Gösterilecek kayıt yok.İstediğiniz Alanları Doldurup Listeye Basın.>");
    /// "Rapor" of the report menu (the chooser, then the chosen layout over
    /// the list), as the report calls it ("Rapor Sec" in some); no right of its own.
    SharedCommand chooseCommand = shared::report().withRight(kNoRight);
    /// "   Kapat" (Ctrl+K), the last item of the menu bar.
    SharedCommand closeCommand = shared::close().withCaption(QStringLiteral("   Kapat"));
    /// Further shared commands the report offers.
    QList<SharedCommand> shared;

    /// The criterion of a control; nullptr when there is none.
    [[nodiscard]] const Criterion* criterion(const QString& name) const;
    /// The grid's fields in order.
    [[nodiscard]] QStringList gridFields() const;
};

/// A group sum of the group report in TL at each document's own rate, by
/// the rows' rate rule `sums`: `alias` is the sum of `amount`'s TL figures
/// of the group's documents (less those of `less`, when set).
inline void addGroupTl(ReportDefinition& d, const DocumentSums& sums, const QString& alias, const QString& amount,
                       const QString& less = {})
{
    if (!d.groupTl) d.groupTl = GroupedTlSums{sums, {}};
    d.groupTl->figures << GroupTlSum{alias, amount, less};
    d.groupSums << GroupedTlSums{sums, {d.groupTl->figures.last()}}.select();
}

}  // namespace nor::shell
