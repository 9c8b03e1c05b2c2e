/*
 * Compiles a report layout against its data sources and lays it out page by page. compile() sorts
 * the bands by role and binds their expressions, which call back into resolve() and
 * addAggregate(). For each page, next() yields the following band, select() points the sources at
 * its rows, apply() adds them to the totals and place() emits the items. All progress lives in the
 * State passed in, so copying a State is enough to lay a page out again; m_state points to it only
 * while a layout runs, and expressions read rows and totals through it.
 */
#include "reportengine.h"

#include "reportdatasource.h"
#include "reporterror.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nor {

// What is worked out once per object so that each row only has to evaluate and place it. The
// object pointer leads into m_layout, so the layout's bands and objects must not be added, removed
// or moved after compile().
struct ReportEngine::CompiledObject {
    const ReportObject* object = nullptr;
    ReportTemplate text;
    bool literal = false;  // text set by code: printed as it stands
    QString literalText;
    std::unique_ptr<ReportExpression> picture;  // a picture read from a blob or file-name field
    QImage image;                               // a picture from a file
    QFont font;
    Qt::Alignment align;
    QColor color;         // black when the object names none
    ReportFormat format;  // read once, used on every row
    bool totalPages = false;
    bool grows = false;                    // stretches, or prints amounts of several currencies a line each
    double insetLeft = 0, insetRight = 0;  // where its text meets a neighbour's on its line
};

// An index of -1 means not there: no bound rows, no group level, no link between detail and
// master. The band pointer leads into m_layout, as the object pointers do.
struct ReportEngine::CompiledBand {
    const ReportBand* band = nullptr;
    int source = -1;  // bound rows of a data band
    int level = -1;   // group level of group headers and footers
    std::unique_ptr<ReportExpression> condition;
    std::vector<CompiledObject> objects;
    bool stretches = false;
    int masterField = -1, detailField = -1;
};

namespace {

using Type = ReportBand::Type;

// Text is measured at a fixed fine resolution so that band heights, and with
// them page breaks, do not depend on the screen or printer.
constexpr double kMeasureDpi = 720.0;
constexpr double kMmPerInch = 25.4;
// Slack in millimetres for comparing positions that are sums of many heights. A band that exactly
// fills the page would otherwise move to the next one over a rounding difference.
constexpr double kEpsilon = 0.001;

const QPaintDevice& measureDevice()
{
    // Made once and shared by all measuring. 720 dots per inch is 28346 dots per metre after
    // rounding, or about 28.3 pixels per millimetre.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

Qt::Alignment alignment(const ReportObject& o)
{
    Qt::Alignment a;
    switch (o.align) {
        case ReportObject::HAlign::Left:
            a = Qt::AlignLeft;
            break;
        case ReportObject::HAlign::Center:
            a = Qt::AlignHCenter;
            break;
        case ReportObject::HAlign::Right:
            a = Qt::AlignRight;
            break;
    }
    switch (o.valign) {
        case ReportObject::VAlign::Top:
            a |= Qt::AlignTop;
            break;
        case ReportObject::VAlign::Center:
            a |= Qt::AlignVCenter;
            break;
        case ReportObject::VAlign::Bottom:
            a |= Qt::AlignBottom;
            break;
    }
    return a;
}

bool isDataBand(Type t)
{
    return t == Type::MasterData || t == Type::DetailData;
}

}  // namespace

ReportEngine::ReportEngine(ReportLayout layout, ReportInputs inputs, const QString& pictureFolder)
    : m_layout(std::move(layout)), m_inputs(std::move(inputs)), m_pictureFolder(pictureFolder)
{
    // Names are stored in upper case because resolve() looks them up by the upper-cased name; the
    // two lists run in parallel, one index serving both.
    for (auto it = m_inputs.variables.cbegin(); it != m_inputs.variables.cend(); ++it) {
        m_variableNames << it.key().toUpper();
        m_variableValues << it.value();
    }
    // Fixed once here, so all pages print the same date and time however much later they are laid
    // out.
    if (!m_inputs.printTime.isValid()) m_inputs.printTime = QDateTime::currentDateTime();
    if (m_inputs.title.isEmpty()) m_inputs.title = m_layout.title;
    // A layout drawn for a wider page still prints every column on this one.
    m_layout.fitToPage();
    // The money columns of each source, read in when its rows were opened without them.
    for (const ReportInputs::Source& s : m_inputs.sources) {
        // An entry is added for a source that is null or has no money rules too, since
        // m_moneyFields is indexed by source number. It has to be complete before compile(),
        // because addAggregate() looks in it to tell amounts from plain numbers.
        MoneyFields f;
        if (s.source && s.money.isSet()) {
            if (!s.money.currency.isEmpty()) f.currency = s.source->readField(s.money.currency);
            if (!s.money.state.isEmpty()) f.state = s.source->readField(s.money.state);
            for (const QString& a : s.money.amounts)
                if (const int i = s.source->readField(a); i >= 0) f.amounts.push_back(i);
        }
        m_moneyFields.push_back(std::move(f));
    }
    compile();
}

void ReportEngine::Figures::add(double x)
{
    // The first value seeds both limits, whatever they held before; count must therefore be raised
    // last. Adding -5 and then 3 gives min -5, max 3, sum -2 and count 2.
    min = count ? std::min(min, x) : x;
    max = count ? std::max(max, x) : x;
    sum += x;
    ++count;
}

// The currency of the source's current row, and TL when the source has no currency column. It
// reads through field(), so it works only while m_state is set.
QString ReportEngine::rowCurrency(int source) const
{
    const int f = m_moneyFields[static_cast<size_t>(source)].currency;
    return f < 0 ? QStringLiteral("TL") : MoneyColumns::currencyOf(field(source, f));
}

// Answers the references resolve() makes for a currency column the rows lack, so the printed
// currency is the same one the totals are grouped by.
QVariant ReportEngine::currency(int source) const
{
    return rowCurrency(source);
}

bool ReportEngine::rowCancelled(int source) const
{
    const int f = m_moneyFields[static_cast<size_t>(source)].state;
    return f >= 0 && m_inputs.sources[static_cast<size_t>(source)].money.isCancelled(field(source, f));
}

ReportEngine::~ReportEngine() = default;

// Works in two passes. The first gives every band its role, source and group level; the second
// binds expressions. They cannot be merged, because binding asks for the master source, the level
// of a footer or a declared alias, and the band that settles these may stand later in the layout.
void ReportEngine::compile()
{
    // Bands by role; groups nest in the order their headers appear.
    m_bands.reserve(m_layout.bands.size());
    std::vector<int> footers;
    for (const ReportBand& b : m_layout.bands) {
        const int index = static_cast<int>(m_bands.size());
        CompiledBand cb;
        cb.band = &b;
        if (!b.dataset.isEmpty()) {
            // Remembered even when no source carries the alias: resolve() then lets references to
            // it print empty instead of refusing them.
            m_declaredAliases << b.dataset.toUpper();
            for (size_t s = 0; s < m_inputs.sources.size(); ++s)
                if (m_inputs.sources[s].source &&
                    m_inputs.sources[s].alias.compare(b.dataset, Qt::CaseInsensitive) == 0)
                    cb.source = static_cast<int>(s);
        }
        // The first band of a role keeps it. A second page header, for example, is still compiled
        // but its index is stored nowhere, so it does not print.
        auto claim = [&](int& slot) {
            if (slot < 0) slot = index;
        };
        switch (b.type) {
            case Type::ReportTitle:
                claim(m_title);
                break;
            case Type::PageHeader:
                claim(m_pageHeader);
                break;
            case Type::ColumnHeader:
                claim(m_columnHeader);
                break;
            case Type::Summary:
                claim(m_summary);
                break;
            case Type::PageFooter:
                claim(m_pageFooter);
                break;
            case Type::MasterData:
                // Masters print one after the other; the first leads the groups and the detail.
                if (m_master < 0) {
                    m_master = index;
                    m_masterSource = cb.source;
                }
                m_masters.push_back(index);
                break;
            case Type::DetailData:
                claim(m_detail);
                break;
            case Type::GroupHeader:
                // Level 0 is the outermost group, the one whose header comes first in the layout.
                cb.level = static_cast<int>(m_groupHeaders.size());
                m_groupHeaders.push_back(index);
                break;
            case Type::GroupFooter:
                footers.push_back(index);
                break;
        }
        m_bands.push_back(std::move(cb));
    }
    // A footer names its header; otherwise footers close groups inner first.
    m_groupFooters.assign(m_groupHeaders.size(), -1);
    const int groups = static_cast<int>(m_groupHeaders.size());
    for (size_t k = 0; k < footers.size(); ++k) {
        CompiledBand& f = m_bands[static_cast<size_t>(footers[k])];
        // With three groups, the first unnamed footer closes level 2, the next level 1 and the
        // third level 0. A fourth gets -1 and is left out by the range test below.
        int level = groups - 1 - static_cast<int>(k);
        if (!f.band->group.isEmpty()) {
            level = -1;
            for (int g = 0; g < groups; ++g)
                if (m_bands[static_cast<size_t>(m_groupHeaders[static_cast<size_t>(g)])].band->name.compare(
                        f.band->group, Qt::CaseInsensitive) == 0)
                    level = g;
        }
        // A level takes one footer, the first that asks for it. A footer naming an unknown header
        // keeps level -1 and is not printed.
        if (level >= 0 && level < groups && m_groupFooters[static_cast<size_t>(level)] < 0) {
            f.level = level;
            m_groupFooters[static_cast<size_t>(level)] = footers[k];
        }
    }

    for (CompiledBand& cb : m_bands) {
        // resolve() and addAggregate() read this to learn which band an expression stands in: the
        // band's own rows are searched first for a name, and its type sets the scope of a total.
        m_compiling = &cb;
        const ReportBand& b = *cb.band;
        if (b.type == Type::GroupHeader && !b.condition.isEmpty()) {
            cb.condition = std::make_unique<ReportExpression>(b.condition);
            cb.condition->bind(*this);
        }
        // The link needs both field names and both sources. When a part is left out the fields
        // stay -1, and detailRowAt() then gives all detail rows under each master row. A link that
        // is named but not found throws, as unlinked rows would look like a valid report.
        if (b.type == Type::DetailData && cb.source >= 0 && m_masterSource >= 0 && !b.masterField.isEmpty() &&
            !b.detailField.isEmpty()) {
            cb.masterField = m_inputs.sources[static_cast<size_t>(m_masterSource)].source->readField(b.masterField);
            cb.detailField = m_inputs.sources[static_cast<size_t>(cb.source)].source->readField(b.detailField);
            if (cb.masterField < 0 || cb.detailField < 0)
                throw ReportError(ReportError::Kind::Expression,
                                  QStringLiteral("Detay bandının bağlantı alanı bulunamadı: %1 = %2")
                                      .arg(b.masterField, b.detailField));
        }
        cb.objects.reserve(b.objects.size());
        for (const ReportObject& o : b.objects) {
            CompiledObject co;
            co.object = &o;
            QFont font(o.font.family.isEmpty() ? m_layout.font.family : o.font.family);
            font.setPointSizeF(o.font.size > 0 ? o.font.size : m_layout.font.size);
            font.setBold(o.font.bold);
            font.setItalic(o.font.italic);
            font.setUnderline(o.font.underline);
            co.font = font;
            co.align = alignment(o);
            co.color = o.color.isValid() ? o.color : QColor(Qt::black);
            co.format = ReportFormat(o.format);
            // Texts set by code are found by the upper-cased object name, so their keys must be in
            // upper case. Such an object is never bound: its field or template is ignored, it adds
            // no totals, and wrong names in it raise no error.
            const auto text = m_inputs.texts.constFind(o.name.toUpper());
            if (o.isTextual() && !o.name.isEmpty() && text != m_inputs.texts.cend()) {
                co.literal = true;
                co.literalText = *text;
            } else if (o.isTextual()) {
                co.text = ReportTemplate(o.field.isEmpty() ? o.text : QLatin1Char('[') + o.field + QLatin1Char(']'));
                // Binding appends this object's totals to m_aggregates, so the ones from this
                // position on are its own. In a data band an amount total prints a single figure
                // for the row's currency and needs no extra lines.
                const size_t aggregatesBefore = m_aggregates.size();
                co.text.bind(*this);
                // A total of amounts in several currencies takes a line per currency.
                for (size_t i = aggregatesBefore; i < m_aggregates.size(); ++i)
                    co.grows = co.grows || (m_aggregates[i].amount && !m_aggregates[i].dataBand);
                co.totalPages = co.text.usesTotalPages();
                m_usesTotalPages = m_usesTotalPages || co.totalPages;
            } else if (o.kind == ReportObject::Kind::Picture) {
                if (!o.field.isEmpty()) {
                    co.picture = std::make_unique<ReportExpression>(o.field);
                    co.picture->bind(*this);
                } else if (!o.file.isEmpty()) {
                    // A relative name is taken from the picture folder. The file is read once here
                    // and shared by every row, unlike a picture named by a field, which is read
                    // for each item.
                    const QString path =
                        QFileInfo(o.file).isAbsolute() ? o.file : QDir(m_pictureFolder).filePath(o.file);
                    co.image.load(path);  // a missing picture leaves the frame empty
                }
            }
            co.grows = co.grows || o.stretch;
            // Only growing texts make a band stretch; pictures, lines and frames do not call for
            // measuring.
            cb.stretches = cb.stretches || (co.grows && o.isTextual());
            cb.objects.push_back(std::move(co));
        }
        // Needs the band's full set of objects, since it compares each with all the others.
        keepMeetingTextsApart(cb);
    }
    m_compiling = nullptr;
}

void ReportEngine::keepMeetingTextsApart(CompiledBand& band)
{
    // A right-aligned text (a figure, or its heading) whose box ends where a
    // left-aligned one begins on the same line ("Tutar" and "P.B") would
    // print its last letter against the other's first: each keeps a gap on
    // the side where they meet.
    const auto sameLine = [](const QRectF& a, const QRectF& b) {
        // The boxes must share more than half the height of the lower one. Two boxes 5 mm high
        // with tops at 10 and 12 share 3 mm and count as one line; with tops at 10 and 13 they
        // share 2 mm and do not.
        const double common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        return common > 0.5 * std::min(a.height(), b.height());
    };
    constexpr double kTouching = 0.6;  // mm: boxes drawn against each other, give or take the designer's grid
    for (CompiledObject& before : band.objects) {
        if (!before.object->isTextual() || !(before.align & Qt::AlignRight)) continue;
        for (CompiledObject& after : band.objects) {
            if (&after == &before || !after.object->isTextual() || !(after.align & Qt::AlignLeft)) continue;
            const QRectF& a = before.object->rect;
            const QRectF& b = after.object->rect;
            if (std::abs(a.right() - b.left()) > kTouching || !sameLine(a, b)) continue;
            // Each side takes half, so together they leave the full gap. The value is set and not
            // added up, so a text that meets several neighbours is not inset more than once per
            // side.
            before.insetRight = kMeetingGapMm / 2;
            after.insetLeft = kMeetingGapMm / 2;
        }
    }
}

// Finds what a name in an expression stands for and fills ref; false means the name is unknown.
// With an alias only that source is searched. Without one the order is variables, built-in words,
// the band's own rows, the first master's rows, then the other sources. A field called DATE is
// therefore reached only through its alias, as the built-in word wins. The search may read a
// missing column into a source, so it belongs to compiling.
bool ReportEngine::resolve(const QString& alias, const QString& name, ReportRef* ref)
{
    const QString upper = name.toUpper();
    auto fieldIn = [&](int source) {
        if (source < 0) return false;
        const int f = m_inputs.sources[static_cast<size_t>(source)].source->readField(name);
        if (f < 0) return false;
        ref->kind = ReportRef::Kind::Field;
        ref->source = source;
        ref->field = f;
        return true;
    };
    if (!alias.isEmpty()) {
        for (size_t s = 0; s < m_inputs.sources.size(); ++s)
            if (m_inputs.sources[s].source && m_inputs.sources[s].alias.compare(alias, Qt::CaseInsensitive) == 0)
                return fieldIn(static_cast<int>(s));
        // A band's rows the caller did not bind print empty.
        if (m_declaredAliases.contains(alias.toUpper())) {
            // Kind::None with a true result is how a reference is accepted although it has nothing
            // to read.
            ref->kind = ReportRef::Kind::None;
            return true;
        }
        return false;
    }
    const int variable = static_cast<int>(m_variableNames.indexOf(upper));
    if (variable >= 0) {
        ref->kind = ReportRef::Kind::Variable;
        ref->variable = variable;
        return true;
    }
    static const std::pair<const char*, ReportBuiltin> builtins[] = {
        {"PAGE", ReportBuiltin::Page},  {"PAGE#", ReportBuiltin::Page}, {"TOTALPAGES", ReportBuiltin::TotalPages},
        {"DATE", ReportBuiltin::Date},  {"TIME", ReportBuiltin::Time},  {"LINE", ReportBuiltin::Line},
        {"LINE#", ReportBuiltin::Line}, {"TITLE", ReportBuiltin::Title}};
    for (const auto& [word, which] : builtins) {
        if (upper == QLatin1String(word)) {
            ref->kind = ReportRef::Kind::Builtin;
            ref->builtin = which;
            return true;
        }
    }
    const int own = m_compiling ? m_compiling->source : -1;
    // The band's own rows come first, so a name found in both the detail and the master means the
    // detail's field inside a detail band and the master's field elsewhere.
    if (fieldIn(own) || fieldIn(m_masterSource)) return true;
    for (size_t s = 0; s < m_inputs.sources.size(); ++s)
        if (m_inputs.sources[s].source && fieldIn(static_cast<int>(s))) return true;
    // The currency column the money rules name, of rows read without it
    // (orders and notes listed from their own table, their amounts all TL):
    // it prints the currency their sums read, as the report's source would give it.
    for (const int s : {own, m_masterSource}) {
        if (s < 0) continue;
        const QString& currency = m_inputs.sources[static_cast<size_t>(s)].money.currency;
        if (currency.isEmpty() || currency.compare(name, Qt::CaseInsensitive) != 0) continue;
        ref->kind = ReportRef::Kind::Currency;
        ref->source = s;
        return true;
    }
    // With no rows bound where the name would come from, it prints empty
    // (a layout opened in the designer without data); with rows, a wrong name is an error.
    const bool ownDeclared = m_compiling && !m_compiling->band->dataset.isEmpty();
    // A band that names a dataset counts as bound only if that dataset was given, even when other
    // sources have rows. A band without one looks at the master's rows, or, in a layout that has
    // no master band, at whether any source was given.
    const bool bound = ownDeclared ? own >= 0 : m_masterSource >= 0 || (m_master < 0 && !m_inputs.sources.empty());
    if (!bound) {
        ref->kind = ReportRef::Kind::None;
        return true;
    }
    return false;
}

// Registers one total and returns its index, which aggregate() later receives as id and which also
// selects its accumulator. initialState() sizes the accumulators from this list, so all totals
// must be registered before the first State is made. A total whose argument reads no source counts
// over the first master's rows.
int ReportEngine::addAggregate(ReportAggregateKind kind, const ReportExpression* argument,
                               const std::vector<int>& sources)
{
    AggregateDef def{kind, argument, sources.empty() ? m_masterSource : sources.front(), AggregateDef::Scope::Report,
                     -1};
    const Type t = m_compiling ? m_compiling->band->type : Type::Summary;
    // Over an amount column of rows in several currencies: summed per currency,
    // unless the expression reads the row's currency itself ("Toplam USD" of
    // IF(PARABIRIMI = 'U', ...)): such a sum keeps to the currency it picks.
    if (argument && def.source >= 0 && kind != ReportAggregateKind::Count) {
        const MoneyFields& money = m_moneyFields[static_cast<size_t>(def.source)];
        bool readsCurrency = false;
        for (const auto& [source, field] : argument->fields()) {
            if (source != def.source) continue;
            // Only fields of the total's own source are looked at. SUM of an amount column is kept
            // per currency; SUM of a quantity stays one plain number; an argument that reads both
            // the amount and the currency column also stays plain.
            if (std::find(money.amounts.begin(), money.amounts.end(), field) != money.amounts.end()) def.amount = true;
            if (money.currency >= 0 && field == money.currency) readsCurrency = true;
        }
        if (readsCurrency) def.amount = false;
        def.dataBand = t == Type::MasterData || t == Type::DetailData;
    }
    // A running sum keeps report scope wherever it stands, so neither a new page nor a new group
    // resets it. Other totals follow their band: a page header or footer totals its page, a group
    // band its group, and the rest the whole report.
    if (kind != ReportAggregateKind::RunningSum) {
        if (t == Type::PageHeader || t == Type::PageFooter) {
            def.scope = AggregateDef::Scope::Page;
        } else if ((t == Type::GroupHeader || t == Type::GroupFooter) && m_compiling->level >= 0) {
            def.scope = AggregateDef::Scope::Group;
            def.level = m_compiling->level;
        }
    }
    m_aggregates.push_back(def);
    return static_cast<int>(m_aggregates.size()) - 1;
}

// Reads the current row of the source, so select() decides what an expression sees. A negative row
// gives a null value.
QVariant ReportEngine::field(int source, int field) const
{
    const int row = m_state->currentRows[static_cast<size_t>(source)];
    return row < 0 ? QVariant() : m_inputs.sources[static_cast<size_t>(source)].source->value(row, field);
}

QVariant ReportEngine::variable(int index) const
{
    return m_variableValues.value(index);
}

QVariant ReportEngine::builtin(ReportBuiltin which) const
{
    switch (which) {
        case ReportBuiltin::Page:
            return m_state->page;
        case ReportBuiltin::TotalPages:
            // Until the page count is known a mark is printed in its place, and item() flags the
            // texts that contain it.
            return m_totalPages > 0 ? QVariant(m_totalPages) : QVariant(QString(ReportItem::totalPagesMark()));
        case ReportBuiltin::Date:
            return QDateTime(m_inputs.printTime.date(), QTime(0, 0));
        case ReportBuiltin::Time:
            return m_inputs.printTime.time();
        case ReportBuiltin::Line:
            return m_line;
        case ReportBuiltin::Title:
            return m_inputs.title;
    }
    return {};
}

// Reads a total as it stands now; apply() is what changes it. Amounts give a figure per currency,
// plain totals a single value. With nothing counted, sums and averages give 0 while the smallest
// and largest value give null, since 0 could be mistaken for a real one.
QVariant ReportEngine::aggregate(int id) const
{
    const Accumulator& a = m_state->accumulators[static_cast<size_t>(id)];
    const AggregateDef& def = m_aggregates[static_cast<size_t>(id)];
    if (def.amount) {
        const auto figure = [&def](const Figures& f) -> std::optional<double> {
            switch (def.kind) {
                case ReportAggregateKind::Sum:
                case ReportAggregateKind::RunningSum:
                    return f.sum;
                case ReportAggregateKind::Avg:
                    return f.count ? f.sum / static_cast<double>(f.count) : 0.0;
                case ReportAggregateKind::Min:
                    return f.count ? std::optional<double>(f.min) : std::nullopt;
                case ReportAggregateKind::Max:
                    return f.count ? std::optional<double>(f.max) : std::nullopt;
                case ReportAggregateKind::Count:
                    break;
            }
            return std::nullopt;
        };
        // In a row: the figure of the row's own currency (a running balance per currency).
        if (def.dataBand) {
            const QString currency = rowCurrency(def.source);
            // A currency that has added nothing so far gives 0, as on a cancelled first row.
            for (const auto& [c, f] : a.byCurrency)
                if (c == currency) return figure(f).value_or(0.0);
            return 0.0;
        }
        // The figures are never added across currencies: 100 TL and 20 USD stay two amounts and do
        // not become 120.
        CurrencyAmounts out;
        for (const auto& [c, f] : a.byCurrency)
            if (const std::optional<double> v = figure(f)) out.add(c, *v);
        if (out.isEmpty())
            return def.kind == ReportAggregateKind::Min || def.kind == ReportAggregateKind::Max ? QVariant() : 0.0;
        return out.toVariant();
    }
    switch (def.kind) {
        case ReportAggregateKind::Sum:
        case ReportAggregateKind::RunningSum:
            return a.sum;
        case ReportAggregateKind::Count:
            return a.count;
        case ReportAggregateKind::Avg:
            return a.count ? a.sum / static_cast<double>(a.count) : 0.0;
        case ReportAggregateKind::Min:
            return a.count ? QVariant(a.min) : QVariant();
        case ReportAggregateKind::Max:
            return a.count ? QVariant(a.max) : QVariant();
    }
    return {};
}

ReportEngine::State ReportEngine::initialState() const
{
    State s;
    // The sizes must match the compiled groups, sources and totals, since the layout indexes these
    // lists without checking. Every source starts on row 0, so a title or header printed before
    // any band refers to the first row.
    s.groupKeys.assign(m_groupHeaders.size(), QVariant());
    s.currentRows.assign(m_inputs.sources.size(), 0);
    s.accumulators.assign(m_aggregates.size(), Accumulator{});
    return s;
}

bool ReportEngine::atEnd(const State& s) const
{
    // A state that has laid out no page is not at its end, so a report without rows still gets one
    // page. Done alone is not enough either: the last band may have been handed out by next() and
    // then put off to another page, where it waits in pending.
    return s.page > 0 && s.phase == State::Phase::Done && !s.pending;
}

bool ReportEngine::masterHasRow(int master, int row)
{
    const int source = m_bands[static_cast<size_t>(m_masters[static_cast<size_t>(master)])].source;
    // A master whose dataset was not given has no rows, so its band is passed over.
    return source >= 0 && m_inputs.sources[static_cast<size_t>(source)].source->hasRow(row);
}

// Gives the source row of the index-th detail under a master row, or -1 when there are no more.
// For linked rows the whole detail source is read once into lists by key. With detail keys A, B, A
// the lists are A: 0, 2 and B: 1, so under master A index 0 gives row 0, index 1 gives row 2 and
// index 2 gives -1.
int ReportEngine::detailRowAt(int masterRow, int index)
{
    const CompiledBand& d = m_bands[static_cast<size_t>(m_detail)];
    ReportDataSource* rows = m_inputs.sources[static_cast<size_t>(d.source)].source;
    if (d.masterField < 0) return rows->hasRow(index) ? index : -1;
    if (!m_detailIndexed) {
        for (int r = 0; rows->hasRow(r); ++r) m_detailIndex[rows->value(r, d.detailField).toString()].push_back(r);
        m_detailIndexed = true;
    }
    // Keys are compared as text, so a number in one source matches the same digits held as text in
    // the other.
    const QString key =
        m_inputs.sources[static_cast<size_t>(m_masterSource)].source->value(masterRow, d.masterField).toString();
    const auto it = m_detailIndex.constFind(key);
    if (it == m_detailIndex.cend() || index >= static_cast<int>(it->size())) return -1;
    return (*it)[static_cast<size_t>(index)];
}

QVariant ReportEngine::groupKey(State& s, int level, int row)
{
    const CompiledBand& h = m_bands[static_cast<size_t>(m_groupHeaders[static_cast<size_t>(level)])];
    // A header without a condition always has the same null key, so its group opens at the first
    // row and closes after the last.
    if (!h.condition) return {};
    // The condition reads the master's current row, so the row is moved first and stays moved. A
    // footer that follows belongs to the row before; select() sets the row back when the footer is
    // printed. The state passed in must be the one m_state points to.
    s.currentRows[static_cast<size_t>(m_masterSource)] = row;
    return h.condition->evaluate(*this);
}

// Yields the next band to print and nothing once the report is done. Each call resumes from the
// fields of the State, so a page can stop after any band. For one group and master rows with keys
// A, A, B the order is header, row 0, row 1, footer, header, row 2, footer, summary. Nothing is
// printed or totalled here; the caller does that, and may hold a band back.
std::optional<ReportEngine::Instance> ReportEngine::next(State& s)
{
    const int groups = static_cast<int>(m_groupHeaders.size());
    for (;;) {
        switch (s.phase) {
            case State::Phase::Start:
                s.phase = m_master >= 0 ? State::Phase::Rows : State::Phase::Summary;
                continue;
            case State::Phase::Rows:
                if (!masterHasRow(s.master, s.row)) {
                    if (s.master == 0) {
                        s.phase = State::Phase::CloseGroups;
                        s.level = groups - 1;
                    } else {
                        s.phase = State::Phase::NextMaster;
                    }
                    continue;
                }
                if (s.master > 0) {
                    // A later master: its rows one by one, without groups or detail.
                    return Instance{m_masters[static_cast<size_t>(s.master)], s.row++, -1, ++s.line};
                }
                switch (s.step) {
                    case 0: {  // which groups change at this row
                        // The number of groups means no change, and 0 opens all of them at the
                        // first row. The search runs from the outside in and stops at the first
                        // difference, because a new outer group also ends those inside it. With
                        // three groups and a change at level 1, footers 2 and 1 print, then
                        // headers 1 and 2.
                        int changed = s.groupsOpen ? groups : 0;
                        for (int g = 0; s.groupsOpen && g < groups; ++g) {
                            if (groupKey(s, g, s.row) != s.groupKeys[static_cast<size_t>(g)]) {
                                changed = g;
                                break;
                            }
                        }
                        if (changed >= groups) {
                            s.step = 3;
                            continue;
                        }
                        s.changed = changed;
                        s.step = s.groupsOpen ? 1 : 2;
                        s.level = s.groupsOpen ? groups - 1 : changed;
                        continue;
                    }
                    case 1: {  // footers of the groups that end, inner first
                        if (s.level < s.changed) {
                            s.step = 2;
                            s.level = s.changed;
                            continue;
                        }
                        const int level = s.level--;
                        const int band = m_groupFooters[static_cast<size_t>(level)];
                        // The footer belongs to the group that just ended, so it is given the row
                        // before the one that opened the new group.
                        if (band >= 0) return Instance{band, s.row - 1, -1, s.line};
                        continue;
                    }
                    case 2: {  // headers of the groups that start, outer first
                        if (s.level >= groups) {
                            s.groupsOpen = true;
                            s.step = 3;
                            continue;
                        }
                        const int level = s.level++;
                        // The key is stored as the header goes out; later rows are compared with
                        // it to see whether the group still holds.
                        s.groupKeys[static_cast<size_t>(level)] = groupKey(s, level, s.row);
                        return Instance{m_groupHeaders[static_cast<size_t>(level)], s.row, -1, s.line};
                    }
                    case 3:
                        // The step moves on before the band is returned, so that the next call
                        // goes to the details and does not yield the same row again.
                        s.step = 4;
                        s.detail = 0;
                        return Instance{m_master, s.row, -1, ++s.line};
                    case 4: {
                        const int d = m_detail >= 0 && m_bands[static_cast<size_t>(m_detail)].source >= 0
                                          ? detailRowAt(s.row, s.detail)
                                          : -1;
                        if (d >= 0) {
                            ++s.detail;
                            // Detail lines are numbered from 1 under each master row, while s.line
                            // goes on counting master rows.
                            return Instance{m_detail, s.row, d, s.detail};
                        }
                        // With the details used up, the next row starts again at the group test.
                        s.step = 0;
                        ++s.row;
                        continue;
                    }
                    default:
                        s.step = 0;
                        continue;
                }
            case State::Phase::CloseGroups: {
                // If there were no rows no group was ever opened, so no footer prints. Otherwise
                // all groups close here, inner first, on the last row.
                if (!s.groupsOpen || s.level < 0) {
                    s.phase = State::Phase::NextMaster;
                    continue;
                }
                const int level = s.level--;
                const int band = m_groupFooters[static_cast<size_t>(level)];
                if (band >= 0) return Instance{band, s.row - 1, -1, s.line};
                continue;
            }
            case State::Phase::NextMaster:
                // Later masters reuse the row counter, so the first master's row count is put
                // aside here and restored for the summary.
                if (s.master == 0) s.lastFirstMasterRow = s.row;
                if (s.master + 1 < static_cast<int>(m_masters.size())) {
                    ++s.master;
                    s.row = 0;
                    s.line = 0;
                    s.phase = State::Phase::Rows;
                } else {
                    s.phase = State::Phase::Summary;
                    s.row = s.lastFirstMasterRow;
                }
                continue;
            case State::Phase::Summary:
                s.phase = State::Phase::Done;
                // The row counter is one past the last row by now, so the summary reads the last
                // row; with no rows it is held at 0.
                if (m_summary >= 0) return Instance{m_summary, std::max(s.row - 1, 0), -1, s.line};
                continue;
            case State::Phase::Done:
                return std::nullopt;
        }
    }
}

// Must run before a band is measured, totalled or placed, since all three evaluate expressions on
// the current rows. It is repeated for a band carried to a new page, because m_line belongs to the
// engine and is not restored with the State.
void ReportEngine::select(State& s, const Instance& inst)
{
    // A master band reads its own rows; groups, the detail and the summary the first master's.
    const CompiledBand& band = m_bands[static_cast<size_t>(inst.band)];
    const int source = band.band->type == Type::MasterData ? band.source : m_masterSource;
    if (source >= 0 && inst.row >= 0) s.currentRows[static_cast<size_t>(source)] = inst.row;
    if (inst.detail >= 0)
        s.currentRows[static_cast<size_t>(m_bands[static_cast<size_t>(m_detail)].source)] = inst.detail;
    m_line = inst.line;
}

// Enters a printed band into the totals. It must run exactly once per band: after the decision
// that the band stays on this page, or a row put off would count on both pages, and before placing
// it, so that a running sum includes its own row.
void ReportEngine::apply(State& s, const Instance& inst)
{
    const CompiledBand& band = m_bands[static_cast<size_t>(inst.band)];
    // A group header clears the totals of its own level and of the levels inside it. A header at
    // level 1 leaves the totals of level 0 running.
    if (band.band->type == Type::GroupHeader) {
        for (size_t i = 0; i < m_aggregates.size(); ++i)
            if (m_aggregates[i].scope == AggregateDef::Scope::Group && m_aggregates[i].level >= band.level)
                s.accumulators[i] = Accumulator{};
        return;
    }
    if (!isDataBand(band.band->type) || band.source < 0) return;
    for (size_t i = 0; i < m_aggregates.size(); ++i) {
        const AggregateDef& def = m_aggregates[i];
        if (def.source != band.source) continue;
        Accumulator& a = s.accumulators[i];
        // A count without an argument counts rows, cancelled ones included.
        if (!def.argument) {
            ++a.count;
            continue;
        }
        // A cancelled document stays listed and counted, and adds to no sum.
        if (rowCancelled(def.source) && def.kind != ReportAggregateKind::Count) continue;
        const QVariant v = def.argument->evaluate(*this);
        // Empty values do not count towards an average, so 10, empty and 20 average 15 and not 10.
        // They are also kept out of the smallest and largest value and of a count with an
        // argument.
        if (v.isNull() && def.kind != ReportAggregateKind::Sum && def.kind != ReportAggregateKind::RunningSum) continue;
        // An empty amount (the side a stock row is not on) names no currency: no "0,00 USD" line of nothing.
        if (v.isNull() && def.amount) continue;
        const double x = ReportExpression::toNumber(v);
        if (!def.amount) {
            a.add(x);
            continue;
        }
        ++a.count;
        const QString currency = rowCurrency(def.source);
        auto at = std::find_if(a.byCurrency.begin(), a.byCurrency.end(),
                               [&currency](const auto& entry) { return entry.first == currency; });
        // New currencies are put at the end, so they stay in the order in which the rows first
        // brought them.
        if (at == a.byCurrency.end()) at = a.byCurrency.insert(a.byCurrency.end(), {currency, Figures{}});
        at->second.add(x);
    }
}

// Gives the text an object prints for the current rows. When value is asked for and the text is
// one lone expression, a number or date is also handed back in its own type. Texts that merely
// look like numbers are not: a code such as 0012 would lose its zeros.
QString ReportEngine::objectText(const CompiledObject& o, QVariant* value) const
{
    if (o.literal) return o.literalText;
    if (value) {
        if (const ReportExpression* e = o.text.singleExpression()) {
            const QVariant v = e->evaluate(*this);
            const int type = v.metaType().id();
            if (!v.isNull() &&
                ((type != QMetaType::QString && type != QMetaType::Bool && ReportExpression::isNumeric(v)) ||
                 type == QMetaType::QDateTime || type == QMetaType::QDate))
                *value = v;
            return o.format.apply(v);
        }
    }
    return o.text.render(*this, o.format);
}

// Millimetres needed by a text at the object's width. The measuring box is made very tall so that
// only the width limits the text. A measured height of 340 pixels is about 12 mm, and 12.5 mm with
// the added air. Without word wrap only the text's own line breaks start new lines.
double ReportEngine::textHeight(const CompiledObject& o, const QString& text) const
{
    const double toPx = kMeasureDpi / kMmPerInch;
    QFontMetricsF fm(o.font, &measureDevice());
    const int flags = static_cast<int>(o.align) | (o.object->wordWrap ? Qt::TextWordWrap : 0);
    const QRectF r = fm.boundingRect(QRectF(0, 0, o.object->rect.width() * toPx, 1e7), flags, text);
    return r.height() / toPx + 0.5;  // a little air under the last line
}

// The height the band needs for the current rows, never less than designed. In a 10 mm band, a
// growing text at 2 mm that is 5 mm high but needs 14 mm makes the band 16 mm. It evaluates the
// texts, so select() must have run.
double ReportEngine::bandHeight(const CompiledBand& band)
{
    double h = band.band->height;
    if (!band.stretches) return h;
    for (const CompiledObject& o : band.objects) {
        if (!o.grows || !o.object->isTextual()) continue;
        const double needed = std::max(o.object->rect.height(), textHeight(o, objectText(o, nullptr)));
        h = std::max(h, o.object->rect.y() + needed);
    }
    return h;
}

// Measures only the given parts of texts. The object's own offset is left out because a continued
// text starts at the top of the band.
double ReportEngine::bandHeightFor(const CompiledBand& band, const QHash<int, QString>& texts) const
{
    double h = 0;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const CompiledObject& o = band.objects[static_cast<size_t>(it.key())];
        h = std::max(h, textHeight(o, it.value()));
    }
    return h;
}

// Divides the band's stretching texts at the given height into what prints now and what is left.
// True means some text was printed or finished, so the layout gets further; false tells the caller
// that nothing would be gained here. In inst.rest the texts are keyed by object index, as they are
// in the two results.
bool ReportEngine::split(const CompiledBand& band, const Instance& inst, double height, QHash<int, QString>* now,
                         QHash<int, QString>* rest)
{
    const double toPx = kMeasureDpi / kMmPerInch;
    bool any = false;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const CompiledObject& o = band.objects[i];
        // Only objects marked to stretch are cut. One that grows just because its total has
        // several currencies stays whole.
        if (!o.object->stretch || !o.object->isTextual()) continue;
        const int index = static_cast<int>(i);
        const QString text = inst.rest ? inst.rest->value(index) : objectText(o, nullptr);
        // On a continuation, an object missing from the rest has printed in full on an earlier
        // page.
        if (inst.rest && !inst.rest->contains(index)) continue;
        // A continuation starts at the band's top; the first part where the object stands.
        const double room = height - (inst.rest ? 0.0 : o.object->rect.y()) - 0.5;
        // Lay the text out in lines as it prints and keep the lines that fit.
        // The text's own line breaks end lines as they print (one character for one, so positions hold).
        QString laidOut = text;
        laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laidOut, o.font, const_cast<QPaintDevice*>(&measureDevice()));
        QTextOption option(o.align);
        option.setWrapMode(o.object->wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double used = 0;
        int cut = static_cast<int>(text.size());
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(o.object->rect.width() * toPx);
            // With lines of 5 mm and 12 mm of room two lines fit; the third would reach 15 mm, so
            // the text is cut where that line starts. If every line fits, the cut stays at the end
            // of the text.
            if ((used + line.height()) / toPx > room) {
                cut = line.textStart();
                break;
            }
            used += line.height();
        }
        layout.endLayout();
        now->insert(index, text.left(cut));
        if (cut < text.size()) {
            rest->insert(index, text.mid(cut));
            // A cut at 0 means not even the first line fitted and does not count as progress by
            // itself.
            any = any || cut > 0;
        } else {
            any = true;
        }
    }
    return any;
}

// Turns one object into something to draw, at its place from the left margin and the given top. A
// text passed in is a piece of a split band: it is used as it is and no typed value goes with it,
// as a piece is not the whole figure.
ReportItem ReportEngine::item(const CompiledObject& co, double top, const QString* text) const
{
    const ReportObject& o = *co.object;
    ReportItem it;
    it.rect = o.rect.translated(m_layout.marginLeft, top);
    it.font = co.font;
    it.align = co.align;
    it.wordWrap = o.wordWrap;
    it.color = co.color;
    it.fill = o.fill;
    it.frame = o.frame;
    it.frameWidth = o.frameWidth;
    it.insetLeft = co.insetLeft;
    it.insetRight = co.insetRight;
    it.format = o.format;
    it.fit = o.fit;
    switch (o.kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::Memo:
            it.kind = ReportItem::Kind::Text;
            it.text = text ? *text : objectText(co, &it.value);
            it.totalPages = co.totalPages && it.text.contains(ReportItem::totalPagesMark());
            if (co.grows) it.rect.setHeight(std::max(o.rect.height(), textHeight(co, it.text)));
            break;
        case ReportObject::Kind::Line:
            it.kind = ReportItem::Kind::Line;
            break;
        case ReportObject::Kind::Rect:
            it.kind = ReportItem::Kind::Rect;
            break;
        case ReportObject::Kind::Picture:
            it.kind = ReportItem::Kind::Picture;
            if (co.picture) {
                const QVariant v = co.picture->evaluate(*this);
                // Raw bytes are decoded as the picture itself; any other non-empty value is taken
                // as a file name in the picture folder.
                if (v.metaType().id() == QMetaType::QByteArray)
                    it.image = QImage::fromData(v.toByteArray());
                else if (!v.toString().isEmpty())
                    it.image.load(QDir(m_pictureFolder).filePath(v.toString()));
            } else {
                it.image = co.image;
            }
            break;
    }
    return it;
}

// Emits the items of one band. Without an output list it does nothing at all; counting pages
// relies on this, since every decision about breaks is made by the caller and comes out the same.
// Objects listed in texts print their given part, and on a continuation the others are left out,
// having been printed with the first part.
void ReportEngine::place(const CompiledBand& band, double top, double height, int line, std::vector<ReportItem>* out,
                         double left, const QHash<int, QString>* texts, bool continuation)
{
    if (!out) return;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const CompiledObject& co = band.objects[i];
        const int index = static_cast<int>(i);
        const bool cut = texts && texts->contains(index);
        if (continuation && !cut) continue;  // the rest of a split band: only the text that goes on
        ReportItem it = item(co, top, cut ? &*texts->constFind(index) : nullptr);
        it.rect.translate(left, 0);
        if (cut) {
            // A part of a split band: the object holds exactly its lines, within the page.
            if (continuation) it.rect.moveTop(top);
            // The box ends at its own lines or at the space given, whichever comes first, so a
            // part never runs into the page footer.
            it.rect.setBottom(std::min(top + height, it.rect.top() + textHeight(co, it.text)));
            it.band = band.band->type;
            it.line = line;
            out->push_back(std::move(it));
            continue;
        }
        it.band = band.band->type;
        it.line = line;
        // Objects that reach the band's bottom grow with a stretched band (frames of a row stay closed).
        if (height > band.band->height + kEpsilon && co.object->rect.bottom() >= band.band->height - kEpsilon &&
            it.kind != ReportItem::Kind::Line)
            it.rect.setBottom(std::max(it.rect.bottom(), top + height));
        out->push_back(std::move(it));
    }
}

// Lays out the next page and leaves the State where the following one begins. With a null page the
// same steps run without producing items, so page breaks and totals match those of a printed page.
// A band that does not fit goes into s.pending and is taken up first next time.
void ReportEngine::layoutPage(State& s, ReportPage* page)
{
    m_state = &s;
    ++s.page;
    // Page totals start again here, before any band of the page is printed.
    for (size_t i = 0; i < m_aggregates.size(); ++i)
        if (m_aggregates[i].scope == AggregateDef::Scope::Page) s.accumulators[i] = Accumulator{};
    std::vector<ReportItem>* out = page ? &page->items : nullptr;
    if (page) {
        page->number = s.page;
        page->size = QSizeF(m_layout.pageWidth, m_layout.pageHeight);
        page->items.clear();
        // Pages of a report hold about as many items as the fullest one so far.
        page->items.reserve(m_pageItems);
    }
    const double footerHeight = m_pageFooter >= 0 ? m_bands[static_cast<size_t>(m_pageFooter)].band->height : 0;
    // The footer's space is kept free from the start: on a 297 mm page with a 10 mm margin and an
    // 8 mm footer, the data may reach 279 mm.
    const double bottom = m_layout.pageHeight - m_layout.marginBottom - footerHeight;
    double y = m_layout.marginTop;
    int line = 0;
    auto fixed = [&](int index) {
        const CompiledBand& b = m_bands[static_cast<size_t>(index)];
        // These bands do not pass through select(), so the line number is taken from the State to
        // give the same result when the page is laid out again.
        m_line = s.line;
        const double h = bandHeight(b);
        place(b, y, h, line++, out);
        y += h;
    };
    if (s.page == 1 && m_title >= 0) fixed(m_title);
    if (m_pageHeader >= 0 && (s.page > 1 || m_bands[static_cast<size_t>(m_pageHeader)].band->printOnFirstPage))
        fixed(m_pageHeader);
    if (m_columnHeader >= 0) fixed(m_columnHeader);
    // Marks the first position for data. Most tests for a page break also ask whether y is below
    // this: a band at the very top of the page would not fit any better on the next one, and
    // moving it would go on forever.
    const double dataTop = y;
    // An open row of a band printed in columns (labels side by side).
    int column = 0;
    int columnBand = -1;
    double rowTop = y;
    double rowHeight = 0;
    const auto closeRow = [&] {
        if (column == 0) return;
        y = rowTop + rowHeight;
        column = 0;
    };
    // Prints as much of a stretching band as the page still holds; the rest
    // goes on at the top of the next page. False when not one line fits.
    const auto printSplit = [&](const CompiledBand& band, const Instance& inst) {
        QHash<int, QString> now;
        QHash<int, QString> rest;
        const double room = bottom - y;
        if (!split(band, inst, room, &now, &rest)) return false;
        const bool continuation = static_cast<bool>(inst.rest);
        // The row joins the totals with its first part only; its continuations would add it again.
        if (!continuation) apply(s, inst);
        place(band, y, continuation ? std::min(room, bandHeightFor(band, now)) : room, line++, out, 0, &now,
              continuation);
        // The page is now full, so whatever band follows will not find room on it.
        y = bottom;
        if (!rest.isEmpty()) {
            Instance more = inst;
            // The rest is shared and constant, so copies of the State can hold it cheaply and a
            // page laid out again from such a copy finds the same text.
            more.rest = std::make_shared<const QHash<int, QString>>(std::move(rest));
            s.pending = more;
        }
        return true;
    };
    for (;;) {
        std::optional<Instance> inst;
        // Swapping with an empty value also clears s.pending; were it left set, the band would
        // return on each turn and atEnd() would never be true.
        if (s.pending)
            inst.swap(s.pending);
        else
            inst = next(s);
        if (!inst) break;
        const CompiledBand& band = m_bands[static_cast<size_t>(inst->band)];
        const int columns = isDataBand(band.band->type) ? std::max(1, band.band->columns) : 1;
        // An unfinished row of labels ends when another band follows, so that band starts below
        // the tallest label and not beside it.
        if (column > 0 && (columns == 1 || inst->band != columnBand)) closeRow();
        // The break is skipped when no data stands on the page yet, which also keeps the band from
        // being put off again after it has moved. Within a row of columns it does not apply.
        if (band.band->startNewPage && y > dataTop + kEpsilon && column == 0 && !inst->rest) {
            s.pending = inst;
            break;
        }
        select(s, *inst);
        if (inst->rest) {
            // The rest of a band split on the page before.
            const double h = bandHeightFor(band, *inst->rest);
            if (y + h <= bottom + kEpsilon) {
                place(band, y, h, line++, out, 0, inst->rest.get(), true);
                y += h;
                continue;
            }
            if (!printSplit(band, *inst) && y > dataTop + kEpsilon) s.pending = inst;
            break;
        }
        const double h = bandHeight(band);
        if (column == 0) {
            // A stretching band taller than a whole page is split rather than cut.
            if (band.stretches && h > bottom - dataTop + kEpsilon) {
                if (printSplit(band, *inst)) {
                    // With text left over the page is finished; without any, the loop goes on to
                    // the next band.
                    if (s.pending) break;
                    continue;
                }
                // Not one line fitted under the bands already printed, so the band tries again on
                // a fresh page. If it is already at the top, it falls through and is printed
                // whole.
                if (y > dataTop + kEpsilon) {
                    s.pending = inst;
                    break;
                }
            } else if (y + h > bottom + kEpsilon && y > dataTop + kEpsilon) {
                // With the limit at 279 mm, a 12 mm band at 270 mm would end at 282 mm and moves
                // on. It has not been applied yet, so this page's totals do not include it.
                s.pending = inst;
                break;
            }
        }
        // Past this point the band stays on this page. The fit was tested for the first label of a
        // row only; the others share its top and do not move on alone.
        apply(s, *inst);
        if (columns > 1) {
            const double gap = band.band->columnGap;
            // Without a set width the columns share what the gaps leave: 190 mm in three columns
            // with 5 mm gaps gives (190 - 10) / 3 = 60 mm, with the columns starting at 0, 65 and
            // 130 mm.
            const double width = band.band->columnWidth > 0 ? band.band->columnWidth
                                                            : (m_layout.contentWidth() - gap * (columns - 1)) / columns;
            if (column == 0) {
                rowTop = y;
                rowHeight = 0;
            }
            place(band, rowTop, h, line++, out, column * (width + gap));
            // The row is as high as its tallest label, and y moves below it only when the row is
            // closed.
            rowHeight = std::max(rowHeight, h);
            columnBand = inst->band;
            if (++column == columns) closeRow();
        } else {
            place(band, y, h, line++, out);
            y += h;
        }
    }
    closeRow();
    // The last page is known only now: the band sequence has ended and nothing waits for another
    // page.
    const bool last = !s.pending && s.phase == State::Phase::Done;
    if (m_pageFooter >= 0 && (!last || m_bands[static_cast<size_t>(m_pageFooter)].band->printOnLastPage)) {
        // The footer stands at the foot of the page however little was printed above it.
        y = m_layout.pageHeight - m_layout.marginBottom - footerHeight;
        fixed(m_pageFooter);
    }
    if (page) m_pageItems = std::max(m_pageItems, page->items.size());
    m_state = nullptr;
}

// Lays the report out as one endless page: the title and headers come once, no page footer is
// printed, and labels in columns follow one below the other. The sink gets the items of one band
// at a time in a list that is cleared for the next, so it must take what it wants to keep before
// returning. The State is its own, so pages laid out elsewhere are not disturbed.
void ReportEngine::layoutContinuous(const std::function<void(ReportBand::Type, std::vector<ReportItem>&)>& sink)
{
    State s = initialState();
    m_state = &s;
    s.page = 1;
    double y = m_layout.marginTop;
    std::vector<ReportItem> items;
    auto print = [&](int index) {
        const CompiledBand& b = m_bands[static_cast<size_t>(index)];
        const double h = bandHeight(b);
        items.clear();
        place(b, y, h, 0, &items);
        y += h;
        sink(b.band->type, items);
    };
    m_line = 0;
    if (m_title >= 0) print(m_title);
    if (m_pageHeader >= 0 && m_bands[static_cast<size_t>(m_pageHeader)].band->printOnFirstPage) print(m_pageHeader);
    if (m_columnHeader >= 0) print(m_columnHeader);
    while (const std::optional<Instance> inst = next(s)) {
        // The same order as on pages: rows first, then totals, then printing, which reads both.
        select(s, *inst);
        apply(s, *inst);
        print(inst->band);
    }
    m_state = nullptr;
}

}  // namespace nor
