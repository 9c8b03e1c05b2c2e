#pragma once

#include "moneycolumns.h"
#include "reportexpression.h"
#include "reportlayout.h"
#include "reportpage.h"
#include "reporttemplate.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nor {

class ReportDataSource;

/// What a report is laid out over: its rows by alias, values code gives by
/// name, texts code puts into named objects, and the print date.
struct ReportInputs {
    struct Source {
        QString alias;
        ReportDataSource* source = nullptr;
        MoneyColumns money;  ///< how its rows add up (Report::setMoneyColumns)
    };
    std::vector<Source> sources;
    QVariantHash variables;         ///< names an expression can use, upper case
    QHash<QString, QString> texts;  ///< object name (upper case) → literal text
    QString title;
    QDateTime printTime;
};

/// @brief Lays a layout out over its rows, one page at a time. The whole
/// position of the report between two pages is a small State value: a page
/// can be laid out again from the state it started at, so nobody needs to
/// keep laid-out pages. Bands that do not fit move to the next page whole;
/// a stretching band taller than a whole page is split, its text going on
/// on the next page. Several master bands print one after the other, each
/// over its own rows (groups and the detail band follow the first); a
/// master band of several columns prints its rows side by side (labels).
class ReportEngine : private ReportResolver, private ReportEvalContext {
public:
    /// The free room, in millimetres, beyond both texts' usual margins,
    /// between a right-aligned text and a left-aligned one whose boxes meet
    /// on a line: a figure and the currency after it read apart.
    static constexpr double kMeetingGapMm = 1.5;
    struct Figures {
        double sum = 0, min = 0, max = 0;
        qint64 count = 0;
        void add(double x);
    };
    struct Accumulator : Figures {
        /// An amount's figures per currency (the figures above count the rows only).
        std::vector<std::pair<QString, Figures>> byCurrency;
    };
    /// One band to print: which band, over which master and detail rows.
    struct Instance {
        int band = -1;
        int row = -1;
        int detail = -1;
        int line = 0;
        /// The rest of a split band: per object index, the text still to print.
        std::shared_ptr<const QHash<int, QString>> rest;
    };
    /// Where the report stands at the start of a page.
    struct State {
        enum class Phase { Start, Rows, CloseGroups, NextMaster, Summary, Done };
        Phase phase = Phase::Start;
        int row = 0;
        int step = 0;
        int level = 0;
        int changed = 0;
        int detail = 0;
        int line = 0;
        int page = 0;                ///< pages laid out before
        int master = 0;              ///< which master band's rows are printing
        int lastFirstMasterRow = 0;  ///< where the first master's rows ended (the summary reads there)
        bool groupsOpen = false;
        std::vector<QVariant> groupKeys;
        std::vector<int> currentRows;  ///< per source, the row fields read
        std::vector<Accumulator> accumulators;
        std::optional<Instance> pending;  ///< the band that did not fit on the last page
    };

    /// Compiles every object's expressions; throws ReportError on a bad expression or unknown field.
    ReportEngine(ReportLayout layout, ReportInputs inputs, const QString& pictureFolder = {});
    ~ReportEngine() override;
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    [[nodiscard]] const ReportLayout& layout() const { return m_layout; }
    [[nodiscard]] State initialState() const;
    /// True when no page is left to lay out from the state.
    [[nodiscard]] bool atEnd(const State& state) const;
    /// Lays out the page starting at `state` and moves `state` to the next
    /// page. Without `page` only the heights are worked out (to count pages).
    void layoutPage(State& state, ReportPage* page);

    /// Runs the whole report as one endless page, each band once in order (page
    /// header and column header only at the top, no page footer): for
    /// spreadsheets, which want rows and not pages.
    void layoutContinuous(const std::function<void(ReportBand::Type, std::vector<ReportItem>&)>& band);

    [[nodiscard]] bool usesTotalPages() const { return m_usesTotalPages; }
    /// The page count that TOTALPAGES prints once it is known (0: not yet).
    void setTotalPages(int pages) { m_totalPages = pages; }

private:
    struct CompiledObject;
    struct CompiledBand;
    struct AggregateDef {
        ReportAggregateKind kind;
        const ReportExpression* argument;
        int source;
        enum class Scope { Report, Page, Group } scope;
        int level;
        bool amount = false;    ///< over an amount column of a source with money columns: per currency
        bool dataBand = false;  ///< printed in a row: the row's own currency
    };
    /// The money columns of a source, as field indices (-1: none).
    struct MoneyFields {
        int currency = -1;
        int state = -1;
        std::vector<int> amounts;
    };

    // ReportResolver
    bool resolve(const QString& alias, const QString& name, ReportRef* ref) override;
    int addAggregate(ReportAggregateKind kind, const ReportExpression* argument,
                     const std::vector<int>& sources) override;
    // ReportEvalContext
    [[nodiscard]] QVariant field(int source, int field) const override;
    [[nodiscard]] QVariant variable(int index) const override;
    [[nodiscard]] QVariant builtin(ReportBuiltin which) const override;
    [[nodiscard]] QVariant currency(int source) const override;
    [[nodiscard]] QVariant aggregate(int id) const override;

    void compile();
    /// Gives the texts of a band that meet on a line their gap (kMeetingGapMm).
    static void keepMeetingTextsApart(CompiledBand& band);
    [[nodiscard]] std::optional<Instance> next(State& s);
    [[nodiscard]] bool masterHasRow(int master, int row);
    /// A split band: the part of each stretching object's text that fits
    /// in `height`, and the rest; false when nothing at all would fit.
    bool split(const CompiledBand& band, const Instance& inst, double height, QHash<int, QString>* now,
               QHash<int, QString>* rest);
    [[nodiscard]] int detailRowAt(int masterRow, int index);
    [[nodiscard]] QVariant groupKey(State& s, int level, int row);
    void select(State& s, const Instance& inst);
    [[nodiscard]] double bandHeight(const CompiledBand& band);
    void apply(State& s, const Instance& inst);
    /// Places a band's objects `left` mm to the right (a column); `texts`
    /// replaces the text of the objects it names by index (a split band),
    /// and a `continuation` prints only those, at the band's top.
    void place(const CompiledBand& band, double top, double height, int line, std::vector<ReportItem>* out,
               double left = 0, const QHash<int, QString>* texts = nullptr, bool continuation = false);
    [[nodiscard]] ReportItem item(const CompiledObject& object, double top, const QString* text = nullptr) const;
    /// Height of a band whose stretching objects print these texts.
    [[nodiscard]] double bandHeightFor(const CompiledBand& band, const QHash<int, QString>& texts) const;
    [[nodiscard]] double textHeight(const CompiledObject& object, const QString& text) const;
    [[nodiscard]] QString objectText(const CompiledObject& object, QVariant* value) const;

    ReportLayout m_layout;
    ReportInputs m_inputs;
    QString m_pictureFolder;
    QStringList m_variableNames;
    QVariantList m_variableValues;
    QStringList m_declaredAliases;  ///< aliases bands name, bound or not
    std::vector<CompiledBand> m_bands;
    std::vector<AggregateDef> m_aggregates;
    std::vector<MoneyFields> m_moneyFields;  ///< per source
    /// The row's currency and whether its document is cancelled.
    [[nodiscard]] QString rowCurrency(int source) const;
    [[nodiscard]] bool rowCancelled(int source) const;
    int m_master = -1, m_detail = -1, m_title = -1, m_pageHeader = -1, m_columnHeader = -1, m_summary = -1,
        m_pageFooter = -1;
    int m_masterSource = -1;
    std::vector<int> m_masters;                       ///< every master band, in the layout's order
    std::vector<int> m_groupHeaders, m_groupFooters;  ///< by level; -1 where there is none
    const CompiledBand* m_compiling = nullptr;
    bool m_usesTotalPages = false;
    int m_totalPages = 0;
    // Rows of the detail band per master key, built when first needed.
    bool m_detailIndexed = false;
    QHash<QString, std::vector<int>> m_detailIndex;
    // The state being laid out, for the evaluation context.
    State* m_state = nullptr;
    int m_line = 0;
    size_t m_pageItems = 0;  ///< items of the fullest page laid out so far
};

}  // namespace nor
