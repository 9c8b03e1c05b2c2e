#pragma once

#include <QTableView>

#include <functional>

namespace nor {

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
