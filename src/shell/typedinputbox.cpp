// The box forms of the typed-input rules (the text forms are in typedinput.cpp).

#include "typedinput.h"

#include "displayformat.h"
#include "messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace nor::shell::typedinput {
namespace {

// While a refused box takes the focus back: the box the user had moved to
// is left by that move, and a window that reads its whole header when any
// box is left read the refused box again and said the same refusal twice.
bool g_refusing = false;

// The box keeps what was typed so it can be put right, and the focus.
void refuse(QLineEdit* edit)
{
    if (g_refusing) return;
    g_refusing = true;
    edit->setFocus();
    edit->selectAll();
    g_refusing = false;
}

// The refusal was said once: a reading set off by taking the focus back is refused without a word.
Messages& sayingOnce(Messages& messages)
{
    static RecordedMessages unsaid;
    unsaid.shown.clear();
    return g_refusing ? unsaid : messages;
}

}  // namespace

std::optional<double> number(QLineEdit* edit, Messages& messages, std::optional<double> empty)
{
    const std::optional<double> value = number(edit->text(), sayingOnce(messages), empty);
    if (!value) refuse(edit);
    return value;
}

std::optional<QDate> date(QLineEdit* edit, Messages& messages, const QDate& today, bool emptyRefused)
{
    const std::optional<QDate> value = date(edit->text(), sayingOnce(messages), today, emptyRefused);
    if (!value) refuse(edit);
    return value;
}

std::optional<QList<QDate>> dates(const QList<QLineEdit*>& boxes, Messages& messages)
{
    QList<QDate> days;
    for (QLineEdit* box : boxes) {
        const std::optional<QDate> day = date(box, messages);
        if (!day) return std::nullopt;
        days << *day;
    }
    return days;
}

}  // namespace nor::shell::typedinput

namespace nor::shell {

void showTypedFigures(QLineEdit* box, const QString& pattern)
{
    if (!pattern.contains(QLatin1Char('.'))) return;
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, pattern] {
        // Only what the user typed: a shown value is in its form already.
        if (!box->isModified() || box->isReadOnly()) return;
        bool ok = false;
        const double v = displayformat::parseNumber(box->text(), &ok);
        if (ok) box->setText(displayformat::formatNumber(v, pattern));
    });
}

}  // namespace nor::shell

namespace nor::shell {

void limitLength(QPlainTextEdit* memo, int width)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, width] {
        const QString text = memo->toPlainText();
        if (text.size() <= width) return;
        // What went in last goes again: the characters just before the cursor.
        const int over = static_cast<int>(text.size()) - width;
        QTextCursor cursor = memo->textCursor();
        const int from = std::max(0, cursor.position() - over);
        cursor.setPosition(from);
        cursor.setPosition(from + over, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
    });
}

namespace {

/// Enter in a one-line memo: the focus moves on, nothing is typed.
class EnterMovesOn : public QObject {
public:
    explicit EnterMovesOn(QPlainTextEdit* memo) : QObject(memo), m_memo(memo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_memo || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The next box of the window's Tab order that takes the focus.
        for (QWidget* next = m_memo->nextInFocusChain(); next && next != m_memo; next = next->nextInFocusChain()) {
            if (next->window() == m_memo->window() && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    QPlainTextEdit* m_memo;
};

}  // namespace

void oneLine(QPlainTextEdit* memo)
{
    memo->installEventFilter(new EnterMovesOn(memo));
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        if (!text.contains(QLatin1Char('\n'))) return;
        const int position = memo->textCursor().position();
        memo->setPlainText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(std::min(position, static_cast<int>(memo->toPlainText().size())));
        memo->setTextCursor(cursor);
    });
}

}  // namespace nor::shell
