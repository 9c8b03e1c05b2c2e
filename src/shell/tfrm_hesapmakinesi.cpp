/*
 * Builds a desk calculator dialog from one table of keys and feeds mouse clicks and keyboard input
 * to a single Calculator. A click runs the action bound to its key, while a key press is turned
 * into one character for Calculator::press(). Both routes end in refresh(), which copies the
 * calculator's text to the display line and switches the memory keys. The widgets hold no
 * arithmetic state, so new code that changes the calculator has to call refresh() afterwards.
 */
#include "tfrm_hesapmakinesi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace nor::shell {
namespace {

enum class KeyKind { Number, Operator, Function, Memory, Edit };

QString colourOf(KeyKind kind)
{
    switch (kind) {
        case KeyKind::Number:
            return QStringLiteral("color: blue;");
        case KeyKind::Operator:
            return QStringLiteral("color: red;");
        case KeyKind::Function:
            return QStringLiteral("color: navy;");
        case KeyKind::Memory:
            // A bare "color: red;" would colour the disabled state too, so the memory keys need
            // selectors to look grey when refresh() switches them off.
            return QStringLiteral("QPushButton { color: red; } QPushButton:disabled { color: grey; }");
        case KeyKind::Edit:
            return QStringLiteral("color: maroon;");
    }
    return {};
}

}  // namespace

Tfrm_hesapmakinesi::Tfrm_hesapmakinesi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("HESAP MAKINESI"));
    QFont font = this->font();
    font.setPixelSize(19);
    setFont(font);

    edt_ekran = new QLineEdit(this);
    edt_ekran->setObjectName(QStringLiteral("edt_ekran"));
    edt_ekran->setReadOnly(true);
    edt_ekran->setAlignment(Qt::AlignRight);
    // The display takes no focus, so typed keys reach keyPressEvent() of the dialog.
    edt_ekran->setFocusPolicy(Qt::NoFocus);
    QPalette p = edt_ekran->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    edt_ekran->setPalette(p);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(edt_ekran, 0, 0, 1, 5);

    // The key actions refer to the member through this reference, so they stay valid as long as
    // the dialog lives.
    Calculator& c = m_calculator;
    struct KeyDef {
        const char16_t* caption;
        KeyKind kind;
        int row, column, rowSpan, columnSpan;
        std::function<void()> act;
    };
    // Row 0 holds the display, so the keys start at row 1. "=" spans rows 5 and 6 in the last
    // column, and "0" spans columns 0 and 1, which puts the comma at column 2.
    const KeyDef defs[] = {
        {u"MC", KeyKind::Memory, 1, 0, 1, 1, [&c] { c.memoryClear(); }},
        {u"MR", KeyKind::Memory, 1, 1, 1, 1, [&c] { c.memoryRecall(); }},
        {u"MS", KeyKind::Memory, 1, 2, 1, 1, [&c] { c.memoryStore(); }},
        {u"M+", KeyKind::Memory, 1, 3, 1, 1, [&c] { c.memoryAdd(); }},
        {u"M-", KeyKind::Memory, 1, 4, 1, 1, [&c] { c.memorySubtract(); }},
        {u"←", KeyKind::Edit, 2, 0, 1, 1, [&c] { c.backspace(); }},
        {u"CE", KeyKind::Edit, 2, 1, 1, 1, [&c] { c.clearEntry(); }},
        {u"C", KeyKind::Edit, 2, 2, 1, 1, [&c] { c.clear(); }},
        {u"±", KeyKind::Function, 2, 3, 1, 1, [&c] { c.negate(); }},
        {u"√", KeyKind::Function, 2, 4, 1, 1, [&c] { c.squareRoot(); }},
        {u"7", KeyKind::Number, 3, 0, 1, 1, [&c] { c.digit(7); }},
        {u"8", KeyKind::Number, 3, 1, 1, 1, [&c] { c.digit(8); }},
        {u"9", KeyKind::Number, 3, 2, 1, 1, [&c] { c.digit(9); }},
        {u"/", KeyKind::Operator, 3, 3, 1, 1, [&c] { c.setOperator(Calculator::Op::Divide); }},
        {u"%", KeyKind::Function, 3, 4, 1, 1, [&c] { c.percent(); }},
        {u"4", KeyKind::Number, 4, 0, 1, 1, [&c] { c.digit(4); }},
        {u"5", KeyKind::Number, 4, 1, 1, 1, [&c] { c.digit(5); }},
        {u"6", KeyKind::Number, 4, 2, 1, 1, [&c] { c.digit(6); }},
        {u"*", KeyKind::Operator, 4, 3, 1, 1, [&c] { c.setOperator(Calculator::Op::Multiply); }},
        {u"1/x", KeyKind::Function, 4, 4, 1, 1, [&c] { c.reciprocal(); }},
        {u"1", KeyKind::Number, 5, 0, 1, 1, [&c] { c.digit(1); }},
        {u"2", KeyKind::Number, 5, 1, 1, 1, [&c] { c.digit(2); }},
        {u"3", KeyKind::Number, 5, 2, 1, 1, [&c] { c.digit(3); }},
        {u"-", KeyKind::Operator, 5, 3, 1, 1, [&c] { c.setOperator(Calculator::Op::Subtract); }},
        {u"=", KeyKind::Operator, 5, 4, 2, 1, [&c] { c.equals(); }},
        {u"0", KeyKind::Number, 6, 0, 1, 2, [&c] { c.digit(0); }},
        {u",", KeyKind::Number, 6, 2, 1, 1, [&c] { c.decimalPoint(); }},
        {u"+", KeyKind::Operator, 6, 3, 1, 1, [&c] { c.setOperator(Calculator::Op::Add); }},
    };
    for (const KeyDef& d : defs) {
        auto* button = new QPushButton(QString::fromUtf16(d.caption), this);
        button->setFocusPolicy(Qt::NoFocus);
        // Buttons in a QDialog are auto-default, so an Enter passed on to QDialog::keyPressEvent()
        // could otherwise press one of them.
        button->setAutoDefault(false);
        button->setStyleSheet(colourOf(d.kind));
        button->setMinimumSize(56, 40);
        // A push button has a fixed height by default; without this policy "=" would not fill its
        // two rows.
        if (d.rowSpan > 1) button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        grid->addWidget(button, d.row, d.column, d.rowSpan, d.columnSpan);
        // The table ends with the constructor, so the handler keeps its own copy of the action.
        const std::function<void()> act = d.act;
        connect(button, &QPushButton::clicked, this, [this, act] {
            act();
            refresh();
        });
        m_keys.append(button);
        // Clearing and recalling mean something only with a number kept.
        if (button->text() == QLatin1String("MC") || button->text() == QLatin1String("MR")) m_memoryKeys.append(button);
    }
    refresh();
}

// The caption must match the printed text exactly, as in "1/x" or "±".
QPushButton* Tfrm_hesapmakinesi::key(const QString& caption) const
{
    for (QPushButton* b : m_keys)
        if (b->text() == caption) return b;
    return nullptr;
}

void Tfrm_hesapmakinesi::refresh()
{
    edt_ekran->setText(m_calculator.display());
    for (QPushButton* b : m_memoryKeys) b->setEnabled(m_calculator.hasMemory());
}

void Tfrm_hesapmakinesi::keyPressEvent(QKeyEvent* event)
{
    // Stays null for a press without text, such as Shift alone, and such an event goes on to
    // QDialog.
    QChar key;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = QLatin1Char('=');
            break;
        case Qt::Key_Backspace:
            key = QLatin1Char('<');
            break;
        case Qt::Key_Escape:
            // When press() accepts this character, Esc is used up here and does not close the
            // dialog as QDialog would.
            key = QLatin1Char('c');
            break;
        case Qt::Key_Delete:
            key = QLatin1Char('e');
            break;
        case Qt::Key_F9:
            key = QLatin1Char('n');
            break;
        default:
            if (!event->text().isEmpty()) key = event->text().at(0);
    }
    if (!key.isNull() && m_calculator.press(key)) {
        refresh();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace nor::shell
