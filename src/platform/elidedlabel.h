#pragma once

#include <QLabel>

namespace nor {

/// A one-line label that takes the room its layout gives it and ends its text
/// in "…" when the room is short; the whole text is its tool tip then.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    /// The text as it is drawn: whole, or cut to the label's width.
    [[nodiscard]] QString shownText() const;
    /// Its text's width, at most its maximum width.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

/// A text of a status bar: as wide as its text while the bar has room (at
/// most `widest` pixels), cut with "…" when it has not, the whole in its
/// tool tip; never drawn over the texts beside it nor widening its window.
/// Every text a window keeps in a status bar is made here.
QLabel* statusText(QWidget* parent, int widest = QWIDGETSIZE_MAX);

/// A status text shown only while it has a text (a gateway's reply): empty,
/// it leaves its room, and the spacing beside it, to the texts beside it.
QLabel* occasionalStatusText(QWidget* parent, int widest = QWIDGETSIZE_MAX);

/// Shows `text` in a status text; cut, its whole is its tool tip.
void showStatusText(QLabel* label, const QString& text);

}  // namespace nor
