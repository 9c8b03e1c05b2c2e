#pragma once

#include <QLayout>
#include <QList>

namespace nor {

/// A row of controls that goes on in a second line where the window is too
/// narrow for one.
///
/// A command bar of fifteen buttons in a plain row needs 1,400 pixels and
/// makes its window wider than a 1280-pixel screen; in this row each control
/// keeps its own size and the controls that find no room go to the next line,
/// so the window can be as narrow as its widest control. The row asks for the
/// height its lines need at the width it is given.
class WrappingRow : public QLayout {
public:
    explicit WrappingRow(QWidget* parent = nullptr);
    ~WrappingRow() override;

    void addItem(QLayoutItem* item) override;
    /// Places a control before the item at `index` (at the end when out of range).
    void insertWidget(int index, QWidget* widget);
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    /// All controls in one line.
    [[nodiscard]] QSize sizeHint() const override;
    /// The widest control alone.
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Places the visible controls in lines within `rect` (only measures when
    /// `place` is false); returns the height the lines take.
    int arrange(const QRect& rect, bool place) const;
    [[nodiscard]] int gap(Qt::Orientation orientation) const;

    QList<QLayoutItem*> m_items;
};

}  // namespace nor
