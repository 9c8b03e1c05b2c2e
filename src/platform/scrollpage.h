#pragma once

class QScrollArea;
class QWidget;

namespace nor {

/// A page in a scroll area of its own, for a page of boxes taller or wider
/// than a 1280×900 screen leaves it: the window keeps within the screen and
/// the page scrolls. The area takes the page's place in its parent's layout
/// when `page` already has a parent with a layout; add it yourself otherwise.
QScrollArea* scrollPage(QWidget* page);

}  // namespace nor
