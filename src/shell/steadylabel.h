#pragma once

class QLabel;
class QString;

namespace nor::shell {

/// Sets a label's text without laying its window out again: the label keeps
/// a fixed size, widened only when a longer text needs more room (it never
/// narrows, so a row of such labels does not jump about either).
///
/// A label sized to its text asks its layout, and every layout up to the
/// window, to lay out again at each new text; a tab page or a tab widget up
/// that chain then repaints everything it holds. For the texts a window
/// changes at every move of its list (a position, the balance panels).
void setSteadyText(QLabel* label, const QString& text);

}  // namespace nor::shell
