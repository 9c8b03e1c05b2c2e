#pragma once

#include <QFont>
#include <QHashFunctions>
#include <QLabel>

#include <optional>
#include <utility>

namespace nor {

/// A caption that is measured once for the whole program.
///
/// A window opened again builds its captions again, and Qt measures each
/// caption's text anew to lay the window out: the invoice window's
/// thirty-seven captions were shaped and measured at every opening. This label keeps Qt's
/// size hints in a table shared by every such label, keyed by text, font,
/// style and everything else the measure depends on, so a caption measures
/// nothing the second time. The hints are Qt's own, taken from the first label
/// of a key. A label with rich text, word wrap, a picture or a style sheet is
/// measured by Qt every time; values that change with the record (amounts,
/// names) belong in a plain QLabel, so the table holds only captions.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    explicit MeasuredLabel(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    /// Everything Qt's measure of a text label depends on.
    struct Key {
        QString text;
        QFont font;
        const QStyle* style = nullptr;
        QMargins margins;
        QSize minimumSize;
        int frame = 0, margin = 0, indent = 0, alignment = 0, direction = 0, format = 0;
        bool buddy = false;  ///< a buddy shows an '&' as a mnemonic
        bool wordWrap = false, styleSheet = false;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.text, k.font, k.frame, k.indent, k.alignment, k.buddy);
        }
    };
    [[nodiscard]] Key currentKey() const;
    /// Qt's size hint and minimum size hint of the label, measured once per key.
    [[nodiscard]] std::pair<QSize, QSize> hints() const;

    struct Last {
        Key key;
        bool shared = false;  ///< plain, unwrapped text without a style sheet
        std::pair<QSize, QSize> hints;
    };
    mutable std::optional<Last> m_last;
};

}  // namespace nor
