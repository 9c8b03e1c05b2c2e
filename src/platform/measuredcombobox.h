#pragma once

#include <QComboBox>

#include <utility>

namespace nor {

/// A list box that measures its list once for the whole program.
///
/// Qt measures the text of every item again for each new box, to size the
/// box to its longest item, and a window opened again builds its boxes again:
/// the invoice window's header measured some hundred and seventy items at
/// every opening. This box keeps its size hints in a table shared by every
/// such box, keyed by font, style, frame, editability and items, so a box
/// with the same items measures nothing again. The hints are Qt's own, taken
/// from a box of the same kind and items, and they follow Qt's rule: the box
/// takes its size from its items until it is first shown, and keeps that size
/// afterwards unless its font or style changes. A box with icons, a minimum
/// contents length or another size policy is measured by Qt every time.
class MeasuredComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit MeasuredComboBox(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The key of the box as it stands; empty when its hints are not shared.
    [[nodiscard]] QString currentKey() const;
    /// Qt's size hint and minimum size hint of a box of `key`, measured once.
    [[nodiscard]] const std::pair<QSize, QSize>& hints(const QString& key) const;

    QString m_shownKey;  ///< the key the box took its size from when first shown
    bool m_shownOnce = false;
};

}  // namespace nor
