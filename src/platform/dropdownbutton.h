#pragma once

#include <QToolButton>

namespace nor {

/// A tool button whose click opens its menu. The style draws the menu's
/// arrow inside the button, over the right end of the caption, and leaves it
/// out of the button's size: the button asks for the arrow's room besides
/// its caption's.
class DropDownButton : public QToolButton {
public:
    explicit DropDownButton(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    /// The room the menu's arrow takes inside a button that opens a menu
    /// without a separate arrow part (none for any other button).
    [[nodiscard]] static int arrowRoom(const QToolButton& button);
};

}  // namespace nor
