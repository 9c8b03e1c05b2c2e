#pragma once

#include <QObject>

class QWidget;

namespace nor::shell {

/// @brief Keeps every window of the program inside the screen it opens on.
///
/// A window is placed by Qt when it is shown, at the size it has then; many
/// of ours grow afterwards, when their layouts settle, and would reach past
/// the screen's edge (a 1248-pixel document window centred over the main
/// window ends 53 pixels outside a 1280-pixel screen). Installed once on the
/// application, the filter moves a top-level window back inside the screen's
/// free area whenever it is shown or resized, and shrinks it to that area
/// where its layout allows.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QObject* parent = nullptr);

    /// Moves and, where needed, shrinks `window` into its screen's free area.
    static void fit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nor::shell
