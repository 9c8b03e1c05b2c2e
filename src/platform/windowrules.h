#pragma once

class QLineEdit;
class QTableView;
class QWidget;

namespace nor {

/// What every window shows by rule, whatever it builds: applied by the
/// frames when a window is shown, and again as a page of it is shown.
///
/// Every list's columns are at least as wide as their headings (Qt gives a
/// new column one width for all, and "ISTENEN MIKTAR" was cut to
/// "ISTENEN MI…"); a menu of the menu bar or of a button with no item in it
/// is not shown (an empty "Yazdır" was offered on windows that print nothing);
/// every menu of a menu bar is in sight (keepMenusInSight); a box with the
/// date's hint shows a typed date as its day (showTypedDates) and takes no
/// more than one date; a box showing a zero figure is replaced by what is
/// typed into it (selectZeroFigures); a month calendar is as wide as its day
/// names; a status bar's texts never make their window wider; a box given a
/// text wider than itself shows the text's beginning. Date boxes are
/// made by makeTypedBox where they are built: a box made with a date's mask
/// is no date box here (the screen sweep over every window finds one).
void applyWindowRules(QWidget* window);

/// Has the rules applied to `window` each time it is shown, whatever frame
/// it is built on (the program's opener does this for every window it opens).
void followWindowRules(QWidget* window);

/// Widens each column of `view` narrower than its heading, now and whenever
/// the view's columns or headings change or it is shown again (a hidden
/// view is measured as it is shown).
void fitColumnsToHeadings(QTableView* view);

/// Gives a column whose text is cut in the rows in sight the room `view`
/// has to the right of its last column, now and whenever its rows, its
/// columns or its width change: the columns that need least first, so the
/// most texts show whole. Only room the list has is given, so a list that
/// did not scroll sideways never does, nor makes its window wider; room
/// given is taken back as the list narrows. In a list that scrolls sideways
/// anyway a cut text in sight takes the room it needs, up to half the
/// list's width. A column the user sized keeps its width.
void fitColumnsToTexts(QTableView* view);

/// The rows a window's main list shows at least: a list squeezed by the
/// boxes above it showed one or two of its rows.
inline constexpr int kListRowsInSight = 5;

/// The characters a date box takes: "dd.MM.yyyy", the longest typed form.
inline constexpr int kDateBoxLength = 10;

/// Keeps `list` at least `rows` rows high, with its headings, a horizontal
/// scroll bar and its frame; a list already higher keeps its height.
void keepRowsInSight(QTableView* list, int rows = kListRowsInSight);

/// Keeps `window` wide enough for every menu of its menu bars side by side,
/// now and whenever a menu is added or renamed (a translated bar): a menu
/// that does not fit goes behind the bar's "»", where nobody looks for it.
/// The screen's edge is kept by the program's screen fit.
void keepMenusInSight(QWidget* window);

/// The hint every box a date is typed into shows while empty.
inline constexpr char kDateHint[] = "gg.aa.yyyy";

/// The hint every box a time of day is typed into shows while empty.
inline constexpr char kTimeHint[] = "ss:dd";

/// What is typed into a box of a date or a time.
enum class TypedBox { Date, Time, DateAndTime };

/// Makes `box` one a date (a time, a date and its time) is typed into: the
/// one way every window's date and time boxes are made. Empty, it shows what
/// is typed into it ("gg.aa.yyyy", "ss:dd", "gg.aa.yyyy ss:dd"); it has no
/// mask, whose blank dots stood in the hint's place (" .  ."), and keeps the
/// text it shows; a date box takes one date and shows a typed date as its
/// day once left (the shared reader takes every typed form a mask forced).
void makeTypedBox(QLineEdit* box, TypedBox kind = TypedBox::Date);

/// A date typed into `box` in any form the program reads ("01122026",
/// "1.12.26") is shown as the day it stands for ("01.12.2026") once the box
/// is left: the user sees which day was read. A text that is no date stays
/// as typed, for the window's reader to refuse.
void showTypedDates(QLineEdit* box);

/// Entering `box` while it shows a zero figure ("0,00") selects the figure,
/// by the keyboard or a click, so that what is typed replaces it rather than
/// following it ("0,00100").
void selectZeroFigures(QLineEdit* box);

/// Hides the menus of `window`'s menu bars and buttons that hold no item,
/// and shows them again once they do.
void hideEmptyMenus(QWidget* window);

/// Whether `box` lost the focus to another window shown modally over its own
/// (a message or a question) rather than to the user moving on: the box is
/// not left then, and what leaving it does waits until it is.
[[nodiscard]] bool focusWentToAnotherWindow(const QWidget* box);

/// Keeps every box of the program in place while a message or question is
/// shown over its window: a box that lost the focus so is not left, so it
/// does not finish its editing (a message shown as one box was left made the
/// next box finish and show its own). Installed once on the application;
/// the program's opener installs it with the first window it opens.
void keepBoxesWhileAsked();

/// Has every file chooser the program shows write its file sizes in Turkish
/// figures and give its columns the room of their texts. Installed once on
/// the application; the program's opener installs it with the first window
/// it opens.
void arrangeFileDialogs();

}  // namespace nor
