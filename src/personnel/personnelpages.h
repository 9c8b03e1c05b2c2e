#pragma once

class QWidget;

namespace nor::personnel {

/// Puts the focus on the first box of a page that takes typing (a
/// read-only box is passed over); nothing when there is none.
void focusFirstBox(QWidget* page);

}  // namespace nor::personnel
