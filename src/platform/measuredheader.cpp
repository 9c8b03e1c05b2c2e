#include "measuredheader.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QItemSelectionModel>

#include <algorithm>

namespace nor {

MeasuredHeader::MeasuredHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
}

MeasuredHeader* MeasuredHeader::forTable(Qt::Orientation orientation, QWidget* parent)
{
    auto* header = new MeasuredHeader(orientation, parent);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    return header;
}

void MeasuredHeader::setModel(QAbstractItemModel* model)
{
    if (m_watched) disconnect(m_watched, nullptr, this, nullptr);
    forget();
    m_watched = model;
    if (model) {
        // A section's data changed: only its measure goes; a reset or new
        // columns renumber the sections, so every measure goes.
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation changed, int first, int last) {
                    if (changed != orientation()) return;
                    for (int section = first; section <= last; ++section) m_measures.remove(section);
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
        const auto renumbered = [this](const QModelIndex&, int, int) { forget(); };
        if (orientation() == Qt::Horizontal) {
            connect(model, &QAbstractItemModel::columnsInserted, this, renumbered);
            connect(model, &QAbstractItemModel::columnsRemoved, this, renumbered);
            connect(model, &QAbstractItemModel::columnsMoved, this, [this] { forget(); });
        } else {
            connect(model, &QAbstractItemModel::rowsInserted, this, renumbered);
            connect(model, &QAbstractItemModel::rowsRemoved, this, renumbered);
            connect(model, &QAbstractItemModel::rowsMoved, this, [this] { forget(); });
        }
    }
    QHeaderView::setModel(model);
}

void MeasuredHeader::changeEvent(QEvent* event)
{
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            forget();
            m_keyPrefix.clear();
            break;
        default:
            break;
    }
    QHeaderView::changeEvent(event);
}

void MeasuredHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Qt repaints every section a changed selection spans, and whole rows span
    // every column: a list moving its current row would repaint the whole
    // column header at every move for a highlight that stays as it was.
    if (orientation() == Qt::Horizontal && columnsLookTheSame(selected, deselected)) return;
    QHeaderView::selectionChanged(selected, deselected);
}

bool MeasuredHeader::columnsLookTheSame(const QItemSelection& selected, const QItemSelection& deselected) const
{
    // A column's section is highlighted while a selected row meets it and
    // drawn pressed while every row is selected. Whole rows giving way to
    // whole rows, with rows left unselected before and after, change neither.
    const QAbstractItemModel* m = model();
    const QItemSelectionModel* selection = selectionModel();
    if (!m || !selection || selected.isEmpty() || deselected.isEmpty()) return false;
    const QModelIndex root = rootIndex();
    const int columns = m->columnCount(root);
    const auto wholeRows = [&](const QItemSelection& ranges, int& rows) {
        for (const QItemSelectionRange& range : ranges) {
            if (range.parent() != root || range.left() != 0 || range.right() != columns - 1) return false;
            rows += range.height();
        }
        return true;
    };
    int now = 0, gone = 0, added = 0;
    if (!wholeRows(selection->selection(), now) || !wholeRows(deselected, gone) || !wholeRows(selected, added))
        return false;
    // Before the change the selection was at most what is selected now and what went.
    return now > 0 && now + gone < m->rowCount(root);
}

int MeasuredHeader::headingWidth(int logical) const
{
    if (!model() || logical < 0 || logical >= count()) return 0;
    const QVariant hinted = model()->headerData(logical, orientation(), Qt::SizeHintRole);
    const QSize size = hinted.isValid() ? qvariant_cast<QSize>(hinted) : measure(logical);
    return std::clamp(orientation() == Qt::Horizontal ? size.width() : size.height(), minimumSectionSize(),
                      maximumSectionSize());
}

QSize MeasuredHeader::sectionSizeFromContents(int logical) const
{
    return measure(logical);
}

QSize MeasuredHeader::measure(int logical) const
{
    // The sort indicator widens every measure.
    if (isSortIndicatorShown() != m_sortIndicatorShown) {
        m_measures.clear();
        m_sortIndicatorShown = isSortIndicatorShown();
    }
    auto it = m_measures.constFind(logical);
    if (it != m_measures.cend()) return *it;
    return *m_measures.insert(logical, measureCaption(logical));
}

QSize MeasuredHeader::measureCaption(int logical) const
{
    // A caption measured before in the same font, style and sort indicator
    // measures the same, in this header or another: a list window opened
    // again, or listed again, measures nothing again. A section that shows
    // more than its text (an icon, a font of its own) is measured for itself.
    const QAbstractItemModel* m = model();
    if (!m || m->headerData(logical, orientation(), Qt::DecorationRole).isValid() ||
        m->headerData(logical, orientation(), Qt::FontRole).isValid() ||
        m->headerData(logical, orientation(), Qt::SizeHintRole).isValid())
        return QHeaderView::sectionSizeFromContents(logical);
    static QHash<QString, QSize> measured;
    const QString key = keyPrefix() + m->headerData(logical, orientation(), Qt::DisplayRole).toString();
    auto it = measured.constFind(key);
    if (it != measured.cend()) return *it;
    return *measured.insert(key, QHeaderView::sectionSizeFromContents(logical));
}

const QString& MeasuredHeader::keyPrefix() const
{
    if (m_keyPrefix.isEmpty() || m_keySortIndicator != isSortIndicatorShown()) {
        m_keySortIndicator = isSortIndicatorShown();
        m_keyPrefix = QStringLiteral("%1|%2|%3|%4|")
                          .arg(font().key())
                          .arg(reinterpret_cast<quintptr>(style()))
                          .arg(m_keySortIndicator ? 1 : 0)
                          .arg(static_cast<int>(orientation()));
    }
    return m_keyPrefix;
}

QSize MeasuredHeader::sizeHint() const
{
    // As QHeaderView: the first hundred shown sections, then the last
    // hundred shown among those not yet counted.
    QSize hint(0, 0);
    const int sections = count();
    int i = 0;
    for (int checked = 0; checked < 100 && i < sections; ++i) {
        if (isSectionHidden(i)) continue;
        ++checked;
        hint = hint.expandedTo(measure(i));
    }
    i = qMax(i, sections - 100);
    for (int j = sections - 1, checked = 0; j >= i && checked < 100; --j) {
        if (isSectionHidden(j)) continue;
        ++checked;
        hint = hint.expandedTo(measure(j));
    }
    return hint;
}

}  // namespace nor
