#include "measuredlabel.h"

#include <QHash>
#include <QTextDocument>

namespace nor {

MeasuredLabel::MeasuredLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

MeasuredLabel::Key MeasuredLabel::currentKey() const
{
    Key k;
    k.text = text();
    k.font = font();
    k.style = style();
    k.margins = contentsMargins();
    k.minimumSize = minimumSize();
    k.frame = frameWidth();
    k.margin = margin();
    k.indent = indent();
    k.alignment = static_cast<int>(alignment());
    k.direction = static_cast<int>(layoutDirection());
    k.format = static_cast<int>(textFormat());
    k.buddy = buddy() != nullptr;
    k.wordWrap = wordWrap();
    k.styleSheet = testAttribute(Qt::WA_StyleSheet);
    return k;
}

std::pair<QSize, QSize> MeasuredLabel::hints() const
{
    // The style may still set the font or margins the measure depends on.
    ensurePolished();
    Key key = currentKey();
    if (!m_last || !(m_last->key == key)) {
        // Qt's hints by key: the size hint and the minimum size hint.
        static QHash<Key, std::pair<QSize, QSize>> measured;
        // A picture or a movie leaves the label without text.
        const bool plain =
            key.format == Qt::PlainText || (key.format == Qt::AutoText && !Qt::mightBeRichText(key.text));
        Last last{std::move(key), false, {}};
        last.shared = plain && !last.key.text.isEmpty() && !last.key.wordWrap && !last.key.styleSheet && !movie();
        if (last.shared) {
            auto it = measured.constFind(last.key);
            if (it == measured.cend()) it = measured.insert(last.key, {QLabel::sizeHint(), QLabel::minimumSizeHint()});
            last.hints = *it;
        }
        m_last = std::move(last);
    }
    if (!m_last->shared) return {QLabel::sizeHint(), QLabel::minimumSizeHint()};
    return m_last->hints;
}

QSize MeasuredLabel::sizeHint() const
{
    return hints().first;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    return hints().second;
}

}  // namespace nor
