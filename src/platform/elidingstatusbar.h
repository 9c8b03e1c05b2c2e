#pragma once

#include <QStatusBar>

namespace nor {

/// A status bar whose message keeps to the room left of its permanent
/// widgets: a message longer than that room ends in "…" (the whole of it in
/// the tool tip) instead of running on under the texts beside it.
class ElidingStatusBar : public QStatusBar {
public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    /// The message as it is drawn: whole, or cut to the room it has.
    [[nodiscard]] QString shownMessage() const;
    /// The room the message is drawn in.
    [[nodiscard]] QRect messageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nor
