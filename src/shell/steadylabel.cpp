#include "steadylabel.h"

#include <QFont>
#include <QLabel>
#include <QVariant>

namespace nor::shell {

namespace {

// The widest one-line text, in the label's font, that the label's size was
// last taken for: any text of that font no wider fits the same size.
struct Fitted {
    QFont font;
    int width = -1;
};

constexpr const char* kFitted = "norelsaSteadyFitted";

// Whether the text is one line of plain text, whose width is its advance.
bool plainLine(const QLabel* label, const QString& text)
{
    if (label->wordWrap() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('&'))) return false;
    return label->textFormat() == Qt::PlainText || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
}

}  // namespace

}  // namespace nor::shell

Q_DECLARE_METATYPE(nor::shell::Fitted)

namespace nor::shell {

void setSteadyText(QLabel* label, const QString& text)
{
    if (!label || label->text() == text) return;
    label->setText(text);
    // The style sheet's font (a bold label) counts in the size.
    label->ensurePolished();
    const bool fixed = label->minimumSize() == label->maximumSize();
    // The size hint lays the text out in full, as its painting does again; a
    // one-line text no wider than one the label was already sized for fits,
    // and its advance is the cheaper measure at every move of a list.
    const bool line = plainLine(label, text);
    const int advance = line ? label->fontMetrics().horizontalAdvance(text) : -1;
    Fitted fitted = label->property(kFitted).value<Fitted>();
    if (fitted.font != label->font()) fitted = Fitted{label->font(), -1};
    if (fixed && line && advance <= fitted.width) return;
    const QSize hint = label->sizeHint();
    if (!fixed || hint.width() > label->minimumWidth() || hint.height() != label->minimumHeight())
        label->setFixedSize(qMax(hint.width(), fixed ? label->minimumWidth() : 0), hint.height());
    if (!line) {
        label->setProperty(kFitted, QVariant());
        return;
    }
    fitted.width = qMax(fitted.width, advance);
    label->setProperty(kFitted, QVariant::fromValue(fitted));
}

}  // namespace nor::shell
