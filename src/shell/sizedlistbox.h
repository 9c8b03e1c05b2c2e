#pragma once

#include <QComboBox>

namespace nor::shell {

/// @brief A list box sized by a length of letters, never by its items: the
/// width `minimumContentsLength()` capital letters take (and an icon's room),
/// the height of one line, as QComboBox::AdjustToMinimumContentsLengthWithIcon
/// sizes a box.
///
/// Asking QComboBox for that policy builds the box's drop-down list at once
/// (and sizes the box again a moment later); sized to its contents instead,
/// a box measures every item of its list before its first painting. A long
/// list (the districts, the tax offices) costs neither here: the drop-down
/// is built when first opened.
class SizedListBox : public QComboBox {
    Q_OBJECT
public:
    explicit SizedListBox(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable QSize m_hint;
};

}  // namespace nor::shell
