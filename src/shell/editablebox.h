#pragma once

class QComboBox;

namespace nor::shell {

/// Makes a list box editable as QComboBox::setEditable(true) does (a line
/// edit that completes inline from the box's items, case-insensitively, by
/// the Turkish letters: TurkishCompleter),
/// for much less at a window's opening: the completion is tied to the list
/// at the box's first focus, click or key. Tying a completer to a list, and
/// the drop-down list Qt builds along with it, cost more than the rest of
/// the box, and most boxes of a window are never touched.
void makeEditable(QComboBox* box);

}  // namespace nor::shell
