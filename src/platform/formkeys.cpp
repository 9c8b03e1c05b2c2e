#include "formkeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace nor {
namespace {

const QColor kFocusColour(0, 255, 255);  // aqua
const QColor kWarningColour(Qt::red);
// The property that marks a control shown in the warning colour.
const char* const kWarningProperty = "norWarningColour";

[[nodiscard]] bool inWarningColour(const QWidget* w)
{
    return w->property(kWarningProperty).toBool();
}

bool isMultiLine(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

/// A box that only shows a figure (a read-only line edit) has the window's
/// background, so that it does not look as if it took typing; a box open for
/// entry is white, aqua while the keyboard is on it.
QColor openColour(const QWidget* w, bool focused)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w); line && line->isReadOnly())
        return QApplication::palette(w).color(QPalette::Active, QPalette::Window);
    return focused ? kFocusColour : QColor(Qt::white);
}

/// The outermost input control that holds `w` inside `window` (a combo
/// box's own line edit belongs to the combo box), or null.
QWidget* owningControl(QWidget* window, QWidget* w)
{
    QWidget* owner = nullptr;
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (isInputControl(p)) owner = p;
    return owner;
}

bool insideItemView(QWidget* window, const QWidget* w)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

}  // namespace

// A control already in its colour is left alone: a new palette is resolved
// down its children and repaints it.
void paintOpenBackground(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    if (p.color(QPalette::Active, QPalette::Base) == colour && p.color(QPalette::Inactive, QPalette::Base) == colour)
        return;
    // The disabled colours stay the style's: a locked control is grey whatever
    // it showed while open.
    p.setColor(QPalette::Active, QPalette::Base, colour);
    p.setColor(QPalette::Inactive, QPalette::Base, colour);
    control->setPalette(p);
    // A combo box hands its palette on to its drop-down list: the list keeps
    // the program's own background, the colour marks the box only.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QAbstractItemView* list = combo->view();
        QPalette plain = list->palette();
        const QColor base = QApplication::palette(list).color(QPalette::Active, QPalette::Base);
        plain.setColor(QPalette::Active, QPalette::Base, base);
        plain.setColor(QPalette::Inactive, QPalette::Base, base);
        list->setPalette(plain);
    }
}

void focusNextEntry(QWidget* from)
{
    QWidget* window = from->window();
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        // An input control or a part of one (a spin box's own edit); never a button.
        if (!owningControl(window, w)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QListWidget*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || isMultiLine(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

void paintFocusColours(QWidget* window, QWidget* now)
{
    if (!window || !now || !window->isAncestorOf(now)) return;
    // In a grid no other control is shown focused.
    QWidget* focused = insideItemView(window, now) ? nullptr : owningControl(window, now);
    if (!focused && !insideItemView(window, now)) return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A control inside another (a combo box's edit) takes its owner's colours.
        if (!isInputControl(w) || owningControl(window, w) != w || insideItemView(window, w)) continue;
        paintOpenBackground(w, inWarningColour(w) ? kWarningColour : openColour(w, w == focused));
    }
}

void paintWarningColour(QWidget* control, bool on)
{
    if (!control || inWarningColour(control) == on) return;
    control->setProperty(kWarningProperty, on);
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && (focus == control || control->isAncestorOf(focus));
    paintOpenBackground(control, on ? kWarningColour : openColour(control, focused));
}

FormKeys::FormKeys(QWidget* window) : QObject(window), m_window(window) {}

FormKeys* FormKeys::install(QWidget* window, const QList<QWidget*>& ownEnter)
{
    auto* keys = new FormKeys(window);
    for (QWidget* w : ownEnter) keys->m_ownEnter.insert(w);
    window->installEventFilter(keys);
    connect(qApp, &QApplication::focusChanged, keys,
            [keys](QWidget*, QWidget* now) { paintFocusColours(keys->m_window, now); });
    return keys;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Enter reaches the window when the focused control did not use it.
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QWidget* focus = QApplication::focusWidget();
            QWidget* control = focus && m_window->isAncestorOf(focus) ? owningControl(m_window, focus) : nullptr;
            if (control && !isMultiLine(control) && !m_ownEnter.contains(control) && !insideItemView(m_window, focus)) {
                focusNextEntry(focus);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor
