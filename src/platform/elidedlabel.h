#pragma once

#include <QLabel>

namespace nor {

/// A one-line label that takes the room its layout gives it and ends its text
/// in "…" when the room is short (the owner puts the whole in its tool tip).
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    /// The text as it is drawn: whole, or cut to the label's width.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nor
