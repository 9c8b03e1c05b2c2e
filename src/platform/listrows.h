#pragma once

class QWidget;

namespace nor {

/// Gives the open lists of the editable combo boxes inside `window` rows
/// tall enough for the marks above and below Turkish capitals ("Ö", "Ü",
/// "İ", "Ç", "Ş").
///
/// Qt draws such a list (not the menu-like list of a fixed choice) with rows
/// exactly one line of the font high and clips each row's text to its row,
/// so the dots of "BİNGÖL" fell outside and the row read "BINGOL". A box is
/// given new rows once; a box whose list draws its own rows keeps them.
void giveListRowsRoom(QWidget* window);

}  // namespace nor
