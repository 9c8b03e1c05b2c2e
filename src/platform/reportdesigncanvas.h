#pragma once

#include "reportlayouteditor.h"

#include <QWidget>

namespace nor {

/// The designer's drawing of the layout: bands under their captions, objects
/// as outlines with their text; a click selects, a drag moves an object.
class ReportDesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesignCanvas(ReportLayoutEditor& editor, QWidget* parent = nullptr);

    [[nodiscard]] ReportLayoutEditor::Hit selection() const { return m_selection; }
    void select(ReportLayoutEditor::Hit hit);
    /// Screen pixels per millimetre.
    [[nodiscard]] double scale() const { return m_scale; }
    void layoutChanged();
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void selectionChanged();
    void objectMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QPointF toMm(QPointF px) const { return px / m_scale; }
    ReportLayoutEditor& m_editor;
    ReportLayoutEditor::Hit m_selection;
    double m_scale = 96.0 / 25.4;
    bool m_dragging = false;
    QPointF m_grab;  // where in the object the drag took hold, millimetres
};

}  // namespace nor
