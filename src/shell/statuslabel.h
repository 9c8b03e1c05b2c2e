#pragma once

#include <QLabel>

namespace nor::shell {

/// @brief A text of a status bar that keeps to its width: a longer text is
/// shown cut with "…" (the whole text in its tooltip) instead of pushing the
/// bar's other texts aside or over each other. text() stays the whole text.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    /// `widest`: the most the text takes of the bar, in pixels.
    StatusLabel(int widest, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QString shownText() const;
};

}  // namespace nor::shell
