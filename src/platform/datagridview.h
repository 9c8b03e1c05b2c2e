#pragma once

#include <QScrollBar>
#include <QTableView>

#include <functional>

namespace nor {

/// A scroll bar that paints itself at rest band by band, a few dozen pixel
/// rows at a time, into a small image it then draws: the pixels the style
/// paints over the whole bar. Qt hands each fill of a shape spanning many
/// pixel rows to its thread pool in parts and waits for them, which costs a
/// tall vertical bar several times the drawing itself. While the mouse is on
/// the bar or holds it, the bar paints as QScrollBar does.
class BandedScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

    /// Pixel rows a band spans at most.
    static constexpr int kBand = 64;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The table inside the data grid. Besides what QTableView does it paints
/// the empty-grid text when there are no rows, paints group rows across the
/// whole width with their expander, opens and closes groups by mouse and
/// keyboard, and offers typed keys to the grid's incremental search first.
class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);

    void setEmptyText(const QString& text);

    /// The style of the lines between the cells; solid lines are drawn by the
    /// view itself, any other style by QTableView.
    void setGridStyle(Qt::PenStyle style);
    [[nodiscard]] Qt::PenStyle gridStyle() const { return m_gridStyle; }
    [[nodiscard]] const QString& emptyText() const { return m_emptyText; }

    /// Gets each key press first; returns true when it used the key.
    std::function<bool(QKeyEvent*)> keyHandler;

    /// Width of one nesting level of groups.
    static constexpr int kIndent = 16;

signals:
    void groupExpandRequested(int row, bool expand);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] bool isGroupRow(int row) const;
    [[nodiscard]] bool isExpanded(int row) const;
    [[nodiscard]] int levelOf(int row) const;
    void paintGroupRow(QPainter& painter, int row);
    void paintGrid(QPainter& painter, const QRegion& region);

    QString m_emptyText;
    Qt::PenStyle m_gridStyle = Qt::SolidLine;
};

}  // namespace nor
