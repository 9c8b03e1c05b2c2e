/*
 * Keeps a grid's column arrangement by field name while the header itself knows its sections only
 * by index. live() reads the header into a list of layouts, and apply() writes the kept list back
 * onto the header. Every change made by a caller takes the same path: capture() what the header
 * shows, edit m_columns, then apply(). The link between both sides is m_fields, filled by apply()
 * and emptied by forget(); while it is empty the kept list stands in for the header.
 */
#include "datagridcolumns.h"

#include "dataset.h"
#include "datasetmodel.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace nor {
namespace {

// Gives the first match, or null when there is none. The pointer leads into the list, so it holds
// only until that list changes.
const GridColumnLayout* findIn(const QList<GridColumnLayout>& columns, const QString& field)
{
    for (const GridColumnLayout& c : columns)
        if (c.field == field) return &c;
    return nullptr;
}

}  // namespace

DataGridColumns::DataGridColumns(QHeaderView* header, DefaultWidth defaultWidth)
    : m_header(header), m_defaultWidth(std::move(defaultWidth))
{}

GridColumnLayout* DataGridColumns::find(const QString& field)
{
    for (GridColumnLayout& c : m_columns)
        if (c.field == field) return &c;
    return nullptr;
}

const GridColumnLayout* DataGridColumns::find(const QString& field) const
{
    return findIn(m_columns, field);
}

int DataGridColumns::logicalOf(const QString& field) const
{
    // Only the argument is upper-cased; the names in m_fields stay as the model gave them, so a
    // field is found only when the model names it in capitals.
    return static_cast<int>(m_fields.indexOf(field.toUpper()));
}

QList<GridColumnLayout> DataGridColumns::live() const
{
    // Without one field per section the sections cannot be told apart by name, so the kept list is
    // returned unchanged.
    if (m_fields.isEmpty() || m_header->count() != m_fields.size()) return m_columns;
    QHash<QString, const GridColumnLayout*> kept;
    kept.reserve(m_columns.size());
    for (const GridColumnLayout& c : m_columns)
        if (!kept.contains(c.field)) kept.insert(c.field, &c);
    QList<GridColumnLayout> out;
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        GridColumnLayout c;
        c.field = m_fields[logical];
        c.visible = !m_header->isSectionHidden(logical);
        const GridColumnLayout* known = kept.value(c.field);
        // A hidden section has no size of its own; it keeps the width it had.
        c.width = c.visible ? m_header->sectionSize(logical) : (known ? known->width : -1);
        out << c;
    }
    // Fields this select lacks keep their settings for a select that has them again.
    const QSet<QString> shown(m_fields.cbegin(), m_fields.cend());
    for (const GridColumnLayout& c : m_columns)
        if (!shown.contains(c.field)) out << c;
    return out;
}

void DataGridColumns::capture()
{
    // apply() resizes and hides sections one by one; recording a header in that state would
    // overwrite the arrangement being applied.
    if (!m_applying) m_columns = live();
}

QList<GridColumnLayout> DataGridColumns::arrangement() const
{
    QList<GridColumnLayout> out;
    for (GridColumnLayout c : live()) {
        // Before any model is read m_fields is empty, and then the whole kept list is given.
        if (!m_fields.isEmpty() && !m_fields.contains(c.field)) continue;
        // A column hidden since its opening has the width it would open with.
        const int logical = logicalOf(c.field);
        if (c.width <= 0 && logical >= 0) c.width = m_defaultWidth(logical);
        out << c;
    }
    return out;
}

QStringList DataGridColumns::order() const
{
    QStringList out;
    if (m_fields.size() != m_header->count()) return out;
    for (int v = 0; v < m_header->count(); ++v) out << m_fields[m_header->logicalIndex(v)];
    return out;
}

void DataGridColumns::apply()
{
    const QAbstractItemModel* model = m_header->model();
    m_fields.clear();
    const int n = model ? model->columnCount() : 0;
    QHash<QString, int> logicalOf;  // a report has a couple of hundred columns: no linear lookups
    logicalOf.reserve(n);
    for (int i = 0; i < n; ++i) {
        m_fields << model->headerData(i, Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        if (!logicalOf.contains(m_fields.last())) logicalOf.insert(m_fields.last(), i);
    }
    // The kept list is left untouched here, so it can still be applied once model and header agree
    // on their columns.
    if (n == 0 || m_header->count() != n) return;
    // The flag also protects the pointers in `kept` below: they lead into m_columns, which
    // capture() would replace.
    m_applying = true;
    QHash<QString, const GridColumnLayout*> kept;
    kept.reserve(m_columns.size());
    QList<int> order;  // logical indexes in display order
    order.reserve(n);
    for (const GridColumnLayout& c : std::as_const(m_columns)) {
        if (kept.contains(c.field)) continue;
        kept.insert(c.field, &c);
        const auto at = logicalOf.constFind(c.field);
        if (at != logicalOf.cend()) order << *at;
    }
    {
        // Columns without a kept entry follow in the model's order. With model fields A, B, C and
        // a kept list C, A, `order` starts as 2, 0 and ends as 2, 0, 1.
        QList<bool> placed(n, false);
        for (const int logical : std::as_const(order)) placed[logical] = true;
        for (int logical = 0; logical < n; ++logical)
            if (!placed[logical]) order << logical;
    }
    {
        // The view learns of each move and lays itself out again; it needs no
        // more than one repaint once the columns stand in their order (their
        // widths, set below, tell it the rest).
        bool moved = false;
        const QSignalBlocker quiet(m_header);
        // Places are filled from the left, so a move always comes from further right and leaves
        // the finished places alone. For order 2, 0, 1 the first step turns A B C into C A B, and
        // the other two find their columns already in place.
        for (int v = 0; v < order.size(); ++v) {
            const int from = m_header->visualIndex(order[v]);
            if (from == v) continue;
            m_header->moveSection(from, v);
            moved = true;
        }
        if (moved) {
            m_header->viewport()->update();
            if (auto* view = qobject_cast<QAbstractScrollArea*>(m_header->parentWidget())) view->viewport()->update();
        }
    }
    for (int logical = 0; logical < n; ++logical) {
        const GridColumnLayout* c = kept.value(m_fields[logical]);
        const bool hidden = c ? !c->visible : m_hideUnlisted;
        // A hidden column nobody has sized is measured when it is shown.
        if (!hidden || (c && c->width > 0))
            m_header->resizeSection(logical, c && c->width > 0 ? c->width : m_defaultWidth(logical));
        m_header->setSectionHidden(logical, hidden);
    }
    m_applying = false;
    // Reading the header back gives new columns an entry with their real width and place. Kept
    // fields this model lacks move to the end of the list.
    m_columns = live();
}

void DataGridColumns::showOnly(const QStringList& fields)
{
    // Taken first so that widths the user has dragged are not lost when the list is rebuilt.
    capture();
    QList<GridColumnLayout> columns;
    for (const QString& f : fields) {
        const QString name = f.toUpper();
        if (findIn(columns, name)) continue;
        const GridColumnLayout* known = find(name);
        // A width of -1 means nobody has sized the column; apply() then asks for the default
        // width.
        GridColumnLayout c = known ? *known : GridColumnLayout{name, -1, true};
        c.visible = true;
        columns << c;
    }
    for (GridColumnLayout c : std::as_const(m_columns)) {
        if (findIn(columns, c.field)) continue;
        c.visible = false;
        columns << c;
    }
    m_columns = columns;
    // Stays set from here on, so a field that turns up later without an entry opens hidden.
    m_hideUnlisted = true;
    apply();
}

void DataGridColumns::setVisible(const QString& field, bool visible)
{
    capture();
    const QString name = field.toUpper();
    // A field without an entry gets one even if the header has no such column, so the setting
    // waits for a model that does.
    if (GridColumnLayout* c = find(name))
        c->visible = visible;
    else
        m_columns << GridColumnLayout{name, -1, visible};
    apply();
}

bool DataGridColumns::isVisible(const QString& field) const
{
    const int logical = logicalOf(field);
    // The header is asked first, since the kept list may lag behind what the user has just done.
    if (logical >= 0) return !m_header->isSectionHidden(logical);
    const GridColumnLayout* c = find(field.toUpper());
    return c ? c->visible : !m_hideUnlisted;
}

void DataGridColumns::setWidth(const QString& field, int width)
{
    capture();
    const QString name = field.toUpper();
    // A width of zero or less counts as unsized, and apply() replaces it with the default for a
    // visible column.
    if (GridColumnLayout* c = find(name))
        c->width = width;
    else
        m_columns << GridColumnLayout{name, width, !m_hideUnlisted};
    apply();
}

int DataGridColumns::width(const QString& field) const
{
    const int logical = logicalOf(field);
    if (logical >= 0 && !m_header->isSectionHidden(logical)) return m_header->sectionSize(logical);
    const GridColumnLayout* c = find(field.toUpper());
    if (c && c->width > 0) return c->width;
    // A column hidden since its opening has the width it would open with.
    return logical >= 0 ? m_defaultWidth(logical) : -1;
}

void DataGridColumns::move(const QString& field, int position)
{
    capture();
    const QString name = field.toUpper();
    GridColumnLayout moved{name, -1, !m_hideUnlisted};
    // The entry is taken out before the insert, so the position counts the remaining columns,
    // hidden ones included. Moving A to 2 in A, B, C, D leaves B, C, D and gives B, C, A, D.
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == name) {
            moved = m_columns.takeAt(i);
            break;
        }
    }
    // A position below 0 becomes the front and one past the end becomes the end.
    m_columns.insert(std::clamp<qsizetype>(position, 0, m_columns.size()), moved);
    apply();
}

void DataGridColumns::restore(const QList<GridColumnLayout>& saved, const std::function<bool(const QString&)>& exists)
{
    capture();
    QList<GridColumnLayout> columns;
    // The first of two saved entries for one field wins. Names are compared as saved, without
    // upper-casing.
    for (const GridColumnLayout& c : saved)
        if (exists(c.field) && !findIn(columns, c.field)) columns << c;
    for (const GridColumnLayout& c : std::as_const(m_columns))
        if (!findIn(columns, c.field)) columns << c;
    m_columns = columns;
    apply();
}

}  // namespace nor
