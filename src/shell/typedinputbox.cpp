// The box forms of the typed-input rules (the text forms are in typedinput.cpp).

#include "typedinput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace nor::shell::typedinput {
namespace {

// The box keeps what was typed so it can be put right, and the focus.
void refuse(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

}  // namespace

std::optional<double> number(QLineEdit* edit, Messages& messages, std::optional<double> empty)
{
    const std::optional<double> value = number(edit->text(), messages, empty);
    if (!value) refuse(edit);
    return value;
}

std::optional<QDate> date(QLineEdit* edit, Messages& messages, const QDate& today, bool emptyRefused)
{
    const std::optional<QDate> value = date(edit->text(), messages, today, emptyRefused);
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

}  // namespace nor::shell
