#pragma once

class QWidget;

namespace nor {

/// The window the user is looking at: the topmost modal dialog, else the
/// active window, else `fallback`. A box or a board placed over another
/// window of the program (the main window under an open module window) is
/// centred and stacked where nobody sees it, and, being modal, takes every
/// click until Esc closes it unseen.
QWidget* frontWindow(QWidget* fallback);

/// Raises `window` and gives it the keyboard as soon as it is shown, so that
/// a modal notice sits on top of the window it blocks and one Esc reaches it.
void comeForwardWhenShown(QWidget& window);

}  // namespace nor
