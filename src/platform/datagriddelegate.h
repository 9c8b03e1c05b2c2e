#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace nor {

/// Colours a rule gives a cell; an invalid colour leaves the grid's own.
struct CellColours {
    QColor background;
    QColor foreground;
};

/// Paints a table's cells as Qt's own delegate does, a cell whose text is
/// one line that fits laid out once instead of the style's five times.
class PlainTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// Paints the data grid's cells: data cells with the colours the grid's rules
/// give them, group-footer cells on a tinted band. Group rows are left to the
/// view, which paints each one across the whole width.
class DataGridDelegate : public PlainTextDelegate {
    Q_OBJECT
public:
    using ColourLookup = std::function<CellColours(const QModelIndex&)>;

    explicit DataGridDelegate(ColourLookup colours, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    ColourLookup m_colours;
};

}  // namespace nor
