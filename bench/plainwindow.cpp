/*
 * Turns a live window into a flat list of plain controls and builds a look-alike dialog from it,
 * as the Qt floor of a window-open benchmark. record walks the widget tree through walk and visit,
 * which fill m_controls; build reads that list back and makes one direct child of the dialog per
 * entry. withQtFloor joins the two: the first run of the program's side fills the shape, and the
 * floor run needs it filled. The largest list gets a fixed object name in build, by which holdRows
 * and showRecord find it again.
 */
#include "plainwindow.h"

#include "benchdocuments.h"
#include "firstscreenpaint.h"
#include "windowoperations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <cstdio>
#include <map>

namespace nor::bench {
namespace {

using Kind = PlainWindowShape::Control::Kind;

// Object name build gives to the largest list. holdRows and showRecord look it up among the
// dialog's direct children, so the three must use the same name.
const char* const kLargestList = "largest list";

// Null for a view that is neither a table nor a tree, such as a plain list; callers must check.
QHeaderView* columnHeader(const QAbstractItemView& view)
{
    if (const auto* table = qobject_cast<const QTableView*>(&view)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view)) return tree->header();
    return nullptr;
}

// The cells a list shows: its columns in the viewport and its rows down to the viewport's end.
void recordList(const QAbstractItemView& view, PlainWindowShape::Control& c)
{
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    const QModelIndex root = view.rootIndex();
    const QSize viewport = view.viewport()->size();
    QList<int> columns;
    const QHeaderView* header = columnHeader(view);
    for (int col = 0; col < model->columnCount(root); ++col) {
        // Without a header there are no headings or widths to read, so the first column alone
        // stands for the list.
        if (!header) {
            columns << col;
            break;
        }
        if (header->isSectionHidden(col)) continue;
        const int x = header->sectionViewportPosition(col);
        // Skips a column wholly outside the viewport. Scrolled sideways, a section at x = -80 and
        // 80 wide ends at 0 and is left out; at x = -79 one pixel shows and it is kept.
        if (x >= viewport.width() || x + header->sectionSize(col) <= 0) continue;
        columns << col;
        c.items << model->headerData(col, Qt::Horizontal).toString();
        c.widths << header->sectionSize(col);
    }
    if (columns.isEmpty()) return;
    // Reads the rows directly under the root; the children of an expanded tree row are not
    // visited.
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QRect r = view.visualRect(model->index(row, columns.first(), root));
        // A hidden row has no valid rectangle, and a row scrolled off the top ends above 0. Both
        // are passed over, while the first row starting below the viewport ends the loop, so a
        // long list is not read to its end.
        if (!r.isValid() || r.bottom() < 0) continue;
        if (r.top() >= viewport.height()) break;
        QStringList cells;
        for (int col : columns) cells << model->index(row, col, root).data().toString();
        c.cells << cells;
    }
    // A tree keeps the defaults: rowHeight 0, which holdRows takes as not recorded.
    if (const auto* table = qobject_cast<const QTableView*>(&view)) {
        c.rowHeader = table->verticalHeader()->isVisible();
        c.rowHeight = table->verticalHeader()->defaultSectionSize();
    }
}

}  // namespace

// One slot for the whole process. Whoever sets it must clear it, or it would also run for windows
// opened later.
std::function<void(QWidget&)>& firstPaintHook()
{
    static std::function<void(QWidget&)> hook;
    return hook;
}

void PlainWindowShape::record(const QWidget& window)
{
    // The size must be set before the walk, since visit drops controls that lie outside it.
    // Clearing the list lets the same shape be recorded again.
    m_size = window.size();
    m_title = window.windowTitle();
    m_controls.clear();
    walk(window, window);
}

// Counts by name in a sorted map, so the text comes out in the same order each time. Cells are
// summed over the lists: one list of 10 rows and 4 columns adds 40.
QString PlainWindowShape::summary() const
{
    // Indexed by the value of Kind, so the order must follow the enum. Both spin box kinds share a
    // name and are counted together: 3 and 2 give "5 spin boxes".
    static const char* const names[] = {"labels",      "line edits",  "combo boxes",   "date edits",    "spin boxes",
                                        "spin boxes",  "check boxes", "radio buttons", "push buttons",  "tool buttons",
                                        "group boxes", "tab widgets", "tab bars",      "tables",        "trees",
                                        "text edits",  "menu bars",   "status bars",   "progress bars", "frames"};
    std::map<QString, int> counts;
    int cells = 0;
    for (const Control& c : m_controls) {
        ++counts[QLatin1String(names[static_cast<int>(c.kind)])];
        for (const QStringList& row : c.cells) cells += static_cast<int>(row.size());
    }
    if (qEnvironmentVariableIsSet("NORELSA_BENCH_SHAPES"))
        for (const Control& c : m_controls)
            std::fprintf(stderr, "    %s %d,%d %dx%d '%s' [%s] %d rows\n", names[static_cast<int>(c.kind)],
                         c.geometry.x(), c.geometry.y(), c.geometry.width(), c.geometry.height(), qPrintable(c.text),
                         qPrintable(c.items.join(QLatin1Char('|')).left(100)), static_cast<int>(c.cells.size()));
    QStringList parts;
    for (const auto& [kind, n] : counts) parts << QStringLiteral("%1 %2").arg(n).arg(kind);
    return QStringLiteral("%1 x %2; %3; %4 list cells")
        .arg(m_size.width())
        .arg(m_size.height())
        .arg(parts.join(QStringLiteral(", ")))
        .arg(cells);
}

// Takes direct child widgets in the order of children(), which Qt keeps as the stacking order, and
// so the recorded list runs from bottom to top. Layouts, actions and other non-widgets are passed
// over.
void PlainWindowShape::walk(const QWidget& window, const QWidget& parent)
{
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child)) visit(window, *w);
}

// Records one widget and, for containers, goes on to its children through walk, which calls back
// here. A widget that is hidden, empty or off the window returns early and takes its whole subtree
// with it.
void PlainWindowShape::visit(const QWidget& window, QWidget& widget)
{
    const QRect area(QPoint(0, 0), m_size);
    QWidget* w = &widget;
    {
        // isHidden rather than !isVisible: it tells whether this widget itself was hidden,
        // whatever the state of its parents. A child dialog is a window of its own and does not
        // belong to this screen.
        if (w->isWindow() || w->isHidden()) return;
        Control c;
        c.name = w->objectName();
        // Mapped to the window, not the parent, so a nested control can later be placed directly
        // on the dialog.
        c.geometry = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (c.geometry.isEmpty() || !area.intersects(c.geometry)) return;
        bool descend = false;
        // The first matching class wins, so derived classes must be tested before their bases:
        // check boxes, radio buttons and tool buttons before QAbstractButton, and labels, lists
        // and text edits before the QFrame test at the end. Combo and spin boxes do not descend,
        // or their inner line edits would be recorded as controls too.
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            c.kind = Kind::MenuBar;
            for (const QAction* a : bar->actions())
                if (a->isVisible()) c.items << a->text();
        } else if (auto* status = qobject_cast<QStatusBar*>(w)) {
            c.kind = Kind::StatusBar;
            c.text = status->currentMessage();
            descend = true;
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            c.kind = Kind::TabWidget;
            for (int i = 0; i < tabs->count(); ++i) c.items << tabs->tabText(i);
            c.current = tabs->currentIndex();
            // Pushed before its page so that the page's controls come later and lie on top.
            // Returning here skips the general walk, which would record the inner tab bar a second
            // time.
            m_controls.push_back(c);
            // The current page only: the others are not on screen.
            if (QWidget* page = tabs->currentWidget()) visit(window, *page);
            return;
        } else if (auto* tabBar = qobject_cast<QTabBar*>(w)) {
            c.kind = Kind::TabBar;
            for (int i = 0; i < tabBar->count(); ++i) c.items << tabBar->tabText(i);
            c.current = tabBar->currentIndex();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            c.kind = Kind::GroupBox;
            c.text = group->title();
            descend = true;
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // Any item view that is not a tree counts as a table, so a plain list is rebuilt as a
            // QTableView.
            c.kind = qobject_cast<QTreeView*>(w) ? Kind::Tree : Kind::Table;
            recordList(*view, c);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            c.kind = Kind::ComboBox;
            for (int i = 0; i < combo->count(); ++i) c.items << combo->itemText(i);
            c.current = combo->currentIndex();
            c.text = combo->currentText();
            // For a combo box readOnly means "cannot be typed into"; build turns it back with
            // setEditable.
            c.readOnly = !combo->isEditable();
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            c.kind = Kind::DateEdit;
            c.text = date->text();
        } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
            c.kind = Kind::DoubleSpinBox;
            c.text = dspin->text();
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            c.kind = Kind::SpinBox;
            c.text = spin->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            c.kind = Kind::LineEdit;
            c.text = edit->text();
            c.readOnly = edit->isReadOnly();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            c.kind = Kind::TextEdit;
            c.text = plain->toPlainText();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            c.kind = Kind::TextEdit;
            // The formatting is dropped: build makes a QPlainTextEdit for both kinds of text edit.
            c.text = rich->toPlainText();
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            c.kind = Kind::CheckBox;
            c.text = check->text();
            c.checked = check->isChecked();
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            c.kind = Kind::RadioButton;
            c.text = radio->text();
            c.checked = radio->isChecked();
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            c.kind = Kind::ToolButton;
            c.text = tool->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            c.kind = Kind::PushButton;
            c.text = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            c.kind = Kind::Label;
            c.text = label->text();
        } else if (auto* progress = qobject_cast<QProgressBar*>(w)) {
            c.kind = Kind::ProgressBar;
            c.current = progress->value();
        } else {
            // Containers: a framed one draws its frame; the controls inside count.
            const auto* frame = qobject_cast<QFrame*>(w);
            if (!frame || frame->frameShape() == QFrame::NoFrame) {
                // A container that draws no frame adds no control itself, but its children are
                // still visited.
                walk(window, *w);
                return;
            }
            c.kind = Kind::Frame;
            descend = true;
        }
        // The container goes in before its children. build creates controls in this order, and
        // with the reverse a group box would cover its contents.
        m_controls.push_back(c);
        if (descend) walk(window, *w);
    }
}

// Compares rows times headings, and on a tie the first list stays. The pointer goes into
// m_controls, so it holds only until the next record; null means the window has no list.
const PlainWindowShape::Control* PlainWindowShape::largestList() const
{
    // The list that shows the fetched rows: the one with the most cells.
    const Control* largest = nullptr;
    for (const Control& c : m_controls)
        if ((c.kind == Kind::Table || c.kind == Kind::Tree) &&
            (!largest || c.cells.size() * c.items.size() > largest->cells.size() * largest->items.size()))
            largest = &c;
    return largest;
}

// Makes the controls as siblings on the dialog, which owns them, with no layout: the recorded
// window coordinates place them, and later ones are stacked above earlier ones. The switch must
// handle every Kind, because w is used after it without a null check.
std::unique_ptr<QDialog> PlainWindowShape::build(const QList<QStringList>& cells) const
{
    auto dialog = std::make_unique<QDialog>();
    QDialog* d = dialog.get();
    d->setWindowTitle(m_title);
    d->resize(m_size);
    const Control* largest = largestList();
    for (const Control& c : m_controls) {
        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Label:
                w = new QLabel(c.text, d);
                break;
            case Kind::LineEdit: {
                auto* e = new QLineEdit(c.text, d);
                e->setReadOnly(c.readOnly);
                w = e;
                break;
            }
            case Kind::ComboBox: {
                auto* box = new QComboBox(d);
                box->setEditable(!c.readOnly);
                box->addItems(c.items);
                box->setCurrentIndex(c.current);
                // An editable box may show typed text that is not among its items, which the index
                // alone would lose.
                if (!c.readOnly) box->setEditText(c.text);
                w = box;
                break;
            }
            case Kind::DateEdit: {
                auto* e = new QDateTimeEdit(d);
                e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
                // A text that does not match the format gives an invalid date, which setDate
                // ignores.
                e->setDate(QDate::fromString(c.text, QStringLiteral("dd.MM.yyyy")));
                w = e;
                break;
            }
            case Kind::SpinBox: {
                auto* e = new QSpinBox(d);
                // The range comes first: the default one ends at 99 and setValue would cut a
                // larger number down to it.
                e->setRange(-1000000000, 1000000000);
                e->setValue(c.text.toInt());
                w = e;
                break;
            }
            case Kind::DoubleSpinBox: {
                auto* e = new QDoubleSpinBox(d);
                e->setRange(-1e12, 1e12);
                // Read with the default locale, since the recorded text is as displayed, possibly
                // with a decimal comma.
                e->setValue(QLocale().toDouble(c.text));
                w = e;
                break;
            }
            case Kind::CheckBox: {
                auto* e = new QCheckBox(c.text, d);
                e->setChecked(c.checked);
                w = e;
                break;
            }
            case Kind::RadioButton: {
                auto* e = new QRadioButton(c.text, d);
                e->setChecked(c.checked);
                w = e;
                break;
            }
            case Kind::PushButton:
                w = new QPushButton(c.text, d);
                break;
            case Kind::ToolButton: {
                auto* e = new QToolButton(d);
                e->setText(c.text);
                w = e;
                break;
            }
            case Kind::GroupBox:
                w = new QGroupBox(c.text, d);
                break;
            case Kind::TabWidget: {
                auto* tabs = new QTabWidget(d);
                // The pages stay empty. The current page's controls are separate entries and are
                // laid over the tab widget.
                for (const QString& t : c.items) tabs->addTab(new QWidget, t);
                tabs->setCurrentIndex(c.current);
                w = tabs;
                break;
            }
            case Kind::TabBar: {
                auto* bar = new QTabBar(d);
                for (const QString& t : c.items) bar->addTab(t);
                bar->setCurrentIndex(c.current);
                w = bar;
                break;
            }
            case Kind::Table:
            case Kind::Tree: {
                QAbstractItemView* view = nullptr;
                if (c.kind == Kind::Tree)
                    view = new QTreeView(d);
                else
                    view = new QTableView(d);
                // Found by address, which works because the loop takes the controls by reference.
                const bool fetched = &c == largest;
                auto* model =
                    new QStandardItemModel(static_cast<int>(c.cells.size()), static_cast<int>(c.items.size()), view);
                model->setHorizontalHeaderLabels(c.items);
                for (int r = 0; r < c.cells.size(); ++r)
                    for (int col = 0; col < c.cells.at(r).size(); ++col) {
                        // The recorded screen sets the number of rows. With 30 recorded and 20
                        // fetched, rows 0 to 19 show fetched texts and 20 to 29 the recorded ones;
                        // with 500 fetched, the first 30 are used.
                        const QString& text = fetched && r < cells.size() && col < cells.at(r).size()
                                                  ? cells.at(r).at(col)
                                                  : c.cells.at(r).at(col);
                        model->setItem(r, col, new QStandardItem(text));
                    }
                view->setModel(model);
                // Only after setModel, since the header has no sections to resize before it has a
                // model.
                if (QHeaderView* header = columnHeader(*view))
                    for (int col = 0; col < c.widths.size(); ++col) header->resizeSection(col, c.widths.at(col));
                if (auto* table = qobject_cast<QTableView*>(view)) table->verticalHeader()->setVisible(c.rowHeader);
                if (fetched) view->setObjectName(QLatin1String(kLargestList));
                w = view;
                break;
            }
            case Kind::TextEdit:
                w = new QPlainTextEdit(c.text, d);
                break;
            case Kind::MenuBar: {
                auto* bar = new QMenuBar(d);
                for (const QString& t : c.items) bar->addMenu(t);
                w = bar;
                break;
            }
            case Kind::StatusBar: {
                auto* bar = new QStatusBar(d);
                bar->showMessage(c.text);
                w = bar;
                break;
            }
            case Kind::ProgressBar: {
                auto* bar = new QProgressBar(d);
                bar->setValue(c.current);
                w = bar;
                break;
            }
            case Kind::Frame: {
                auto* frame = new QFrame(d);
                frame->setFrameShape(QFrame::StyledPanel);
                w = frame;
                break;
            }
        }
        // Leaves the largest list its fixed name; the other controls get the program's names, by
        // which showRecord finds them.
        if (w->objectName().isEmpty()) w->setObjectName(c.name);
        w->setGeometry(c.geometry);
    }
    return dialog;
}

void PlainWindowShape::showOnce(const QList<QStringList>& cells) const
{
    const std::unique_ptr<QDialog> dialog = build(cells);
    WindowOperations::showUntilPainted(*dialog);
}

// Works on a dialog made by build and does nothing if it has no largest list. The view's model
// then grows or shrinks to the given rows.
void PlainWindowShape::holdRows(QDialog& dialog, const QList<QStringList>& rows) const
{
    auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(kLargestList), Qt::FindDirectChildrenOnly);
    auto* model = view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
    if (!model) return;
    model->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < rows.at(r).size() && col < model->columnCount(); ++col)
            model->setItem(r, col, new QStandardItem(rows.at(r).at(col)));
    if (auto* table = qobject_cast<QTableView*>(view)) {
        const Control* largest = largestList();
        if (largest && largest->rowHeight > 0) table->verticalHeader()->setDefaultSectionSize(largest->rowHeight);
        // The program's list marks the current row and its row heading, not
        // the headings above it: they follow a selection of their own.
        table->horizontalHeader()->setHighlightSections(false);
        table->horizontalHeader()->setSelectionModel(new QItemSelectionModel(model, table));
    }
    // Set before the current index, so that making a cell current selects its whole row. With no
    // rows the index is invalid and nothing becomes current.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setCurrentIndex(model->index(0, 0));
}

void PlainWindowShape::showRecord(QDialog& dialog, int row, const QHash<QString, QString>& texts)
{
    if (auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(kLargestList), Qt::FindDirectChildrenOnly))
        view->setCurrentIndex(view->model()->index(row, 0));
    // A name without a control gives a null widget, which fails each cast and is skipped. Equal
    // texts are left alone, as setting them would cost work the screen does not need.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        QWidget* w = dialog.findChild<QWidget*>(it.key(), Qt::FindDirectChildrenOnly);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text() != *it) edit->setText(*it);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->toPlainText() != *it) memo->setPlainText(*it);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->currentText() != *it) box->setCurrentText(*it);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text() != *it) label->setText(*it);
        }
    }
    // The changes above only queue their repaints; without this they would be painted after the
    // return.
    QApplication::processEvents();
}

// Both new functions share one shape and hold copies of the operation's ours and bare, so op must
// have these set before the call.
BenchOperation withQtFloor(BenchOperation op)
{
    auto shape = std::make_shared<PlainWindowShape>();
    // The program's window is recorded at its first opening, the runner's warm-up.
    op.ours = [shape, ours = op.ours, name = op.name] {
        // Once recorded, the program's side runs with no hook and no extra work. If nothing was
        // recorded, the next run tries again.
        if (!shape->empty()) {
            ours();
            return;
        }
        // Clears the hook on leaving the scope, also when ours throws.
        struct Reset {
            ~Reset() { firstPaintHook() = {}; }
        } reset;
        firstPaintHook() = [shape](QWidget& w) { shape->record(w); };
        ours();
        std::fprintf(stderr, "  %s: the plain window holds %s\n", qPrintable(name), qPrintable(shape->summary()));
    };
    op.qtFloor = [shape, bare = op.bare, name = op.name] {
        // The floor has nothing to build until ours has run at least once.
        require(!shape->empty(), QStringLiteral("%1: no window recorded for the Qt floor").arg(name));
        QList<QStringList> cells;
        struct Reset {
            ~Reset() { firstScreenHook() = {}; }
        } reset;
        // The hook writes into a local variable. reset is declared after cells and so destroyed
        // before it, which keeps the hook from outliving the list it refers to.
        firstScreenHook() = [&cells](const QSize&, const QList<QStringList>& shown, const QStringList&) {
            cells = shown;
        };
        bare();
        // Cleared before the dialog is shown, so that nothing replaces cells while showOnce reads
        // them.
        firstScreenHook() = {};
        shape->showOnce(cells);
    };
    return op;
}

}  // namespace nor::bench
