#pragma once

#include <QObject>
#include <QSet>

class QColor;
class QWidget;

namespace nor {

/// True for the controls a user types or ticks into: line and text edits,
/// combo boxes, list boxes, check boxes, radio buttons, spin and date edits,
/// and item views.
[[nodiscard]] bool isInputControl(const QWidget* w);

/// Moves the focus as Enter does in a data-entry window: to the next input
/// control in the Tab order that is shown and open, past every button, so
/// that Enter never lands on a picker's "…" (a button is pressed by a click,
/// Space or its key, never by Enter walking the boxes).
void focusNextEntry(QWidget* from);

/// Paints every input control of `window` white and `now` aqua when `now` is
/// one of them (all white when `now` is a grid); a read-only box, a figure
/// shown and never typed, takes the window's background; a control in the warning
/// colour stays red. Item views and the editors they open keep their own
/// colours. Only an open control is painted: a disabled (locked) one shows
/// the style's grey.
void paintFocusColours(QWidget* window, QWidget* now);

/// Gives a control `colour` as its background while it is open; locked
/// (disabled), it shows the style's grey as every locked control does. A
/// colour set for every state drew a locked box white, as if it took typing.
void paintOpenBackground(QWidget* control, const QColor& colour);

/// Shows an input control red while `on`, over the focus colours; off, it
/// takes its focus colour again. Locked, it shows the grey of every locked
/// control either way.
void paintWarningColour(QWidget* control, bool on);

/// @brief The keyboard of a data-entry window: Enter in an edit or combo box
/// moves the focus to the next input control (focusNextEntry) instead of
/// closing the dialog, and
/// the focused input control is shown aqua, the others white.
///
/// Multi-line edits, item views (with their cell editors) and the controls
/// given to `ownEnter` keep their own Enter.
class FormKeys : public QObject {
public:
    /// Installs itself on `window` and lives as its child.
    static FormKeys* install(QWidget* window, const QList<QWidget*>& ownEnter = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FormKeys(QWidget* window);

    QWidget* m_window;
    QSet<const QWidget*> m_ownEnter;
};

}  // namespace nor
