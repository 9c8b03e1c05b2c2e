#include "windowrules.h"

#include "datagridgroupmodel.h"
#include "displayformat.h"
#include "typeddate.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace nor {

namespace {

bool hasItems(const QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    return std::any_of(items.cbegin(), items.cend(), [](const QAction* a) { return !a->isSeparator(); });
}

/// Keeps a menu's entry (the bar's action or the button) shown exactly while the menu holds an item.
class MenuWatch : public QObject {
public:
    MenuWatch(QMenu* menu, QAction* entry, QWidget* button)
        : QObject(menu), m_menu(menu), m_entry(entry), m_button(button)
    {
        menu->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_menu && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
            follow();
        return false;
    }

private:
    void follow()
    {
        const bool items = hasItems(m_menu);
        // Only what this rule hid is shown again: a window's own hiding stays.
        if (m_entry && (!items || m_hid)) {
            m_entry->setVisible(items);
            m_hid = !items;
        }
        if (m_button && (!items || m_hid)) {
            m_button->setVisible(items);
            m_hid = !items;
        }
    }

    QMenu* m_menu;
    QPointer<QAction> m_entry;
    QPointer<QWidget> m_button;
    bool m_hid = false;
};

/// Widens a menu bar's window to the bar's menus side by side each time a
/// menu is added, renamed or taken away, or the bar is shown.
class MenuBarRoom : public QObject {
public:
    explicit MenuBarRoom(QMenuBar* bar) : QObject(bar), m_bar(bar)
    {
        bar->installEventFilter(this);
        widen();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved:
            case QEvent::Show:
            case QEvent::FontChange:
                // Once the bar has taken in every change of a translation.
                if (!m_queued) {
                    m_queued = true;
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            m_queued = false;
                            widen();
                        },
                        Qt::QueuedConnection);
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void widen()
    {
        QWidget* window = m_bar->window();
        // A maximised window is widened too: where nothing makes it as wide
        // as the screen (no window manager), it keeps the size it was given.
        if (window == m_bar || !m_bar->isVisible()) return;
        // The bar lays its menus out side by side whatever its width; its
        // size hint ends after the last one.
        const int missing = m_bar->sizeHint().width() - m_bar->width();
        if (missing > 0) window->resize(window->width() + missing, window->height());
    }

    QMenuBar* m_bar;
    bool m_queued = false;
};

const char* const kWatched = "norelsaWatchedMenu";
const char* const kDatesShown = "norelsaTypedDatesShown";
const char* const kRoomKept = "norelsaMenuBarRoom";
const char* const kFitted = "norelsaFittedHeadings";
const char* const kTextsFitted = "norelsaFittedTexts";
const char* const kPagesWatched = "norelsaPagesWatched";
const char* const kZeroSelected = "norelsaZeroFigureSelected";

/// Whether `text` is a zero figure as a box shows it: "0", "0,00", "0,0000".
bool isZeroFigure(const QString& text)
{
    static const QRegularExpression zero(QStringLiteral("^\\s*[-+]?0+([.,]0*)?\\s*$"));
    return zero.match(text).hasMatch();
}

/// Selects a box's zero figure as the box is entered, so that typing
/// replaces it: clicked into "0,00", the cursor went to the end and "100"
/// became "0,00100". A figure the user has dragged over keeps that selection.
class ZeroFigureSelection : public QObject {
public:
    explicit ZeroFigureSelection(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box) return false;
        if (event->type() == QEvent::FocusIn) {
            // A click places the cursor after the focus came: the figure is
            // selected as the button is let go.
            m_clicked = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            if (!m_clicked) selectZero();
        } else if (event->type() == QEvent::MouseButtonRelease && m_clicked) {
            m_clicked = false;
            if (!m_box->hasSelectedText()) selectZero();
        }
        return false;
    }

private:
    void selectZero()
    {
        if (!m_box->isReadOnly() && isZeroFigure(m_box->text())) m_box->selectAll();
    }

    QLineEdit* m_box;
    bool m_clicked = false;
};

void watch(QMenu* menu, QAction* entry, QWidget* button)
{
    if (!menu || menu->property(kWatched).toBool()) return;
    menu->setProperty(kWatched, true);
    new MenuWatch(menu, entry, button);
}

/// Fits a header's columns each time it is shown: a list on a page not yet
/// shown, or filled while hidden, is measured once it can be seen.
class FitWhenShown : public QObject {
public:
    FitWhenShown(QHeaderView* header, std::function<void()> fit) : QObject(header), m_fit(std::move(fit))
    {
        header->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) m_fit();
        return false;
    }

private:
    std::function<void()> m_fit;
};

/// The view's own option for its cells, as it paints them.
struct CellOption : QTableView {
    static QStyleOptionViewItem of(const QTableView* view)
    {
        QStyleOptionViewItem option;
        (view->*(&CellOption::initViewItemOption))(&option);
        return option;
    }
};

/// Gives the columns of a list whose texts are cut the room the list has to
/// the right of its last column (see fitColumnsToTexts). It looks again once
/// the view is painted with other rows, columns or width than it last saw.
class RoomForCutTexts : public QObject {
public:
    explicit RoomForCutTexts(QTableView* view) : QObject(view), m_view(view)
    {
        view->viewport()->installEventFilter(this);
        QHeaderView* header = view->horizontalHeader();
        // A column narrowed by the user (or by a layout kept for the user)
        // below the width it was left at stays as narrow as it was made.
        connect(header, &QHeaderView::sectionResized, this, [this](int logical, int was, int now) {
            if (m_fitting || now >= was || !m_left.contains(logical) || now >= m_left.value(logical)) return;
            m_userSized.insert(logical);
            m_given.remove(logical);
        });
        connect(header, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            (event->type() == QEvent::Paint && sight() != m_seen))
            queue();
        return false;
    }

private:
    /// What the fit depends on: the rows and columns in sight and the room.
    [[nodiscard]] QList<qint64> sight() const
    {
        const QAbstractItemModel* model = m_view->model();
        return {qint64(reinterpret_cast<quintptr>(model)),
                m_resets,
                model ? model->rowCount(m_view->rootIndex()) : 0,
                model ? model->columnCount(m_view->rootIndex()) : 0,
                m_view->viewport()->width(),
                m_view->horizontalHeader()->length(),
                m_view->horizontalHeader()->offset(),
                m_view->verticalHeader()->visualIndexAt(0)};
    }

    void forget()
    {
        m_given.clear();
        m_left.clear();
        m_userSized.clear();
    }

    void follow(QAbstractItemModel* model)
    {
        if (model == m_model) return;
        if (m_model) disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        forget();
        if (!model) return;
        // The rows read anew, or sorted: other texts in sight.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            ++m_resets;
            forget();
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ++m_resets; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { ++m_resets; });
    }

    void queue()
    {
        if (m_queued) return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this, [this] { fit(); }, Qt::QueuedConnection);
    }

    /// The width the widest text of `logical` in sight needs, as the view paints it.
    [[nodiscard]] int needed(int logical, const QStyleOptionViewItem& option) const
    {
        const QAbstractItemModel* model = m_view->model();
        const QHeaderView* rows = m_view->verticalHeader();
        const int count = model->rowCount(m_view->rootIndex());
        const int top = std::max(0, rows->visualIndexAt(0));
        int bottom = rows->visualIndexAt(m_view->viewport()->height() - 1);
        if (bottom < 0) bottom = count - 1;
        int widest = 0;
        for (int v = top; v <= bottom && v < count; ++v) {
            const int row = rows->logicalIndex(v);
            if (m_view->isRowHidden(row) || m_view->columnSpan(row, logical) > 1) continue;
            const QModelIndex index = model->index(row, logical, m_view->rootIndex());
            // A group row is painted across the list, whatever its columns.
            if (m_view->indexWidget(index) ||
                index.data(DataGridGroupModel::RowKindRole).toInt() == int(DataGridGroupModel::RowKind::Group))
                continue;
            const QAbstractItemDelegate* delegate = m_view->itemDelegateForIndex(index);
            if (delegate) widest = std::max(widest, delegate->sizeHint(option, index).width());
        }
        return widest + (m_view->showGrid() ? 1 : 0);
    }

    void fit()
    {
        m_queued = false;
        QHeaderView* header = m_view->horizontalHeader();
        QAbstractItemModel* model = m_view->model();
        follow(model);
        if (!model || !m_view->isVisible() || header->count() == 0) return;
        m_fitting = true;
        // The room left for a scroll bar the rows may yet need.
        int room = m_view->viewport()->width();
        if (!m_view->verticalScrollBar()->isVisible() && m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            room -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
        int given = 0;
        for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
            if (!header->isSectionHidden(it.key())) given += it.value();
        // A list that scrolls sideways whatever was given: its cut texts take
        // the room they need (up to half its width), the others shift along.
        const bool scrolls = header->length() - given > m_view->viewport()->width();
        if (!scrolls) {
            // Narrower: the room given is taken back, last column first.
            int over = header->length() - room;
            for (int v = header->count() - 1; v >= 0 && over > 0; --v) {
                const int logical = header->logicalIndex(v);
                const int back = std::min(m_given.value(logical), over);
                if (back <= 0 || header->isSectionHidden(logical)) continue;
                header->resizeSection(logical, header->sectionSize(logical) - back);
                m_given[logical] -= back;
                over -= back;
            }
        }
        int spare = scrolls ? std::numeric_limits<int>::max() : room - header->length();
        if (spare > 0) {
            const QStyleOptionViewItem option = CellOption::of(m_view);
            struct Cut {
                int logical;
                int missing;
            };
            QList<Cut> cut;
            for (int v = 0; v < header->count(); ++v) {
                const int logical = header->logicalIndex(v);
                const int size = header->sectionSize(logical);
                const int at = header->sectionViewportPosition(logical);
                if (header->isSectionHidden(logical) || size == 0 || at + size <= 0 || at >= room ||
                    header->sectionResizeMode(logical) != QHeaderView::Interactive || m_userSized.contains(logical))
                    continue;
                const int wanted =
                    scrolls ? std::min(needed(logical, option), std::max(size, room / 2)) : needed(logical, option);
                if (wanted > size) cut << Cut{logical, wanted - size};
            }
            std::stable_sort(cut.begin(), cut.end(), [](const Cut& a, const Cut& b) { return a.missing < b.missing; });
            for (const Cut& c : std::as_const(cut)) {
                if (spare <= 0) break;
                const int more = std::min(c.missing, spare);
                header->resizeSection(c.logical, header->sectionSize(c.logical) + more);
                m_given[c.logical] += more;
                if (!scrolls) spare -= more;
            }
        }
        m_fitting = false;
        for (int logical = 0; logical < header->count(); ++logical) m_left[logical] = header->sectionSize(logical);
        m_seen = sight();
    }

    QTableView* m_view;
    QPointer<QAbstractItemModel> m_model;
    QHash<int, int> m_given;  // room given, by logical column
    QHash<int, int> m_left;   // each column's width as the last fit left it
    QSet<int> m_userSized;
    QList<qint64> m_seen;
    qint64 m_resets = 0;
    bool m_queued = false;
    bool m_fitting = false;
};

const char* const kShowsBeginning = "norelsaShowsTheBeginning";

/// A box that shows a text, locked or closed to entry, shows the text from
/// its beginning: Qt puts the cursor after a text it is given, so a narrow
/// box of the contract window showed "ARA TİCARET" for "MARMARA TİCARET".
/// Opened to entry, or entered otherwise than by a click, the box has the
/// cursor after its text again, where typing goes on as before.
class BeginningShown : public QObject {
public:
    explicit BeginningShown(QLineEdit* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { toBeginning(); });
        toBeginning();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box) return false;
        switch (event->type()) {
            case QEvent::ReadOnlyChange:
            case QEvent::EnabledChange:
                if (locked())
                    toBeginning();
                else
                    toEnd();
                break;
            case QEvent::FocusIn:
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) toEnd();
                break;
            default:
                break;
        }
        return false;
    }

private:
    [[nodiscard]] bool locked() const { return m_box->isReadOnly() || !m_box->isEnabled(); }
    void toBeginning()
    {
        if (m_box->hasFocus() || !locked()) return;
        m_box->setCursorPosition(0);
        m_moved = true;
    }
    void toEnd()
    {
        if (!m_moved || locked()) return;
        m_moved = false;
        m_box->setCursorPosition(static_cast<int>(m_box->text().size()));
    }

    QLineEdit* m_box;
    bool m_moved = false;
};

void showTheBeginningOfItsText(QLineEdit* box)
{
    if (box->property(kShowsBeginning).toBool()) return;
    box->setProperty(kShowsBeginning, true);
    new BeginningShown(box);
}

/// Applies the rules to a window each time it is shown, after the window's
/// own showing has filled its lists.
class RulesWhenShown : public QObject {
public:
    explicit RulesWhenShown(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { applyWindowRules(m_window); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_window;
};

const char* const kFollowed = "norelsaFollowsWindowRules";

/// Holds back a box's focus loss to a window shown modally over its own:
/// the box finishes its editing when the user leaves it, not when a message
/// comes up over it.
class BoxesStayWhileAsked : public QObject {
public:
    explicit BoxesStayWhileAsked(QObject* parent) : QObject(parent)
    {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) return false;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QAbstractSpinBox*>(box))) return false;
        if (!focusWentToAnotherWindow(box)) return false;
        if (!m_held.contains(box)) m_held.append(box);
        return true;
    }

private:
    /// A held box whose window's focus went on to another of its widgets
    /// (the window gets the focus back with the user's click on that widget,
    /// so the box is never told): the user left it, and it is told so now.
    void focusMoved(QWidget* now)
    {
        if (!now) return;
        const QList<QPointer<QWidget>> held = std::exchange(m_held, {});
        for (const QPointer<QWidget>& box : held) {
            if (!box) continue;
            if (now->window() != box->window()) {
                m_held.append(box);
                continue;
            }
            if (now == box) continue;  // back in the box: its own focus loss comes later
            QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(box, &left);
        }
    }

    QList<QPointer<QWidget>> m_held;
};

/// The file chooser's sizes in the program's figures: Qt writes them by the
/// computer's number settings ("6.47 KiB" beside Turkish dates and types).
class TurkishFileSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == kSizeColumn) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex file = mapToSource(index);
            if (files && file.isValid() && !files->isDir(file))
                return QLocale(QLocale::Turkish, QLocale::Turkey).formattedDataSize(files->size(file));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSizeColumn = 1;
};

const char* const kFileDialogArranged = "norelsaFileDialogArranged";

/// Every file chooser the program shows (Qt's own, made by its static calls
/// too) writes its sizes in Turkish figures and gives its columns the room
/// of their texts: at its first size a date read "18.12.2…6 12:53" and a
/// type "düz...esi".
class FileDialogsByRule : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) arrangeFileDialog(*dialog);
        return false;
    }

private:
    static void arrangeFileDialog(QFileDialog& dialog)
    {
        // A dialog of the system draws its own list.
        if (dialog.property(kFileDialogArranged).toBool() || !dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
            return;
        dialog.setProperty(kFileDialogArranged, true);
        dialog.setProxyModel(new TurkishFileSizes(&dialog));
        QHeaderView* columns = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < columns->count(); ++c) columns->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        // Room for the names beside the other columns; the screen fit keeps it inside the screen.
        dialog.resize(std::max(dialog.width(), kRoomyWidth), std::max(dialog.height(), kRoomyHeight));
    }

    static constexpr int kRoomyWidth = 900;
    static constexpr int kRoomyHeight = 560;
};

}  // namespace

bool focusWentToAnotherWindow(const QWidget* box)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && box && modal != box->window();
}

void keepBoxesWhileAsked()
{
    static BoxesStayWhileAsked* installed = nullptr;
    if (installed || !qApp) return;
    installed = new BoxesStayWhileAsked(qApp);
    qApp->installEventFilter(installed);
}

void arrangeFileDialogs()
{
    static FileDialogsByRule* installed = nullptr;
    if (installed || !qApp) return;
    installed = new FileDialogsByRule(qApp);
    qApp->installEventFilter(installed);
}

void followWindowRules(QWidget* window)
{
    keepBoxesWhileAsked();
    arrangeFileDialogs();
    if (!window || window->property(kFollowed).toBool()) return;
    window->setProperty(kFollowed, true);
    new RulesWhenShown(window);
}

void fitColumnsToHeadings(QTableView* view)
{
    if (!view) return;
    QHeaderView* columns = view->horizontalHeader();
    auto fit = [columns](int from, int to) {
        if (!columns->model() || !columns->isVisible()) return;
        to = std::min(to, columns->count());
        for (int logical = std::max(from, 0); logical < to; ++logical) {
            if (columns->isSectionHidden(logical) || columns->sectionSize(logical) == 0 ||
                columns->sectionResizeMode(logical) != QHeaderView::Interactive)
                continue;
            const int wanted = columns->sectionSizeHint(logical);
            if (columns->sectionSize(logical) < wanted) columns->resizeSection(logical, wanted);
        }
    };
    fit(0, columns->count());
    if (view->property(kFitted).toBool()) return;
    view->setProperty(kFitted, true);
    new FitWhenShown(columns, [columns, fit] { fit(0, columns->count()); });
    // The sort indicator widens the heading it stands on.
    QObject::connect(columns, &QHeaderView::sortIndicatorChanged, columns,
                     [columns, fit] { fit(0, columns->count()); });
    QObject::connect(columns, &QHeaderView::sectionCountChanged, columns, [fit](int, int count) { fit(0, count); });
    // Headings given later, or a list read anew. The header is the connections'
    // context: a view taken down drops them with its header.
    if (QAbstractItemModel* model = view->model()) {
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, columns,
                         [fit](Qt::Orientation o, int first, int last) {
                             if (o == Qt::Horizontal) fit(first, last + 1);
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, columns, [columns, fit] { fit(0, columns->count()); });
    }
}

void fitColumnsToTexts(QTableView* view)
{
    if (!view || view->property(kTextsFitted).toBool()) return;
    view->setProperty(kTextsFitted, true);
    new RoomForCutTexts(view);
}

void keepRowsInSight(QTableView* list, int rows)
{
    if (!list) return;
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    const int heading = list->horizontalHeader()->isHidden() ? 0 : list->horizontalHeader()->sizeHint().height();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int wanted = rows * rowHeight + heading + scrollBar + 2 * list->frameWidth();
    if (list->minimumHeight() < wanted) list->setMinimumHeight(wanted);
}

void keepMenusInSight(QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->property(kRoomKept).toBool()) continue;
        bar->setProperty(kRoomKept, true);
        new MenuBarRoom(bar);
    }
}

void showTypedDates(QLineEdit* box)
{
    if (!box || box->property(kDatesShown).toBool()) return;
    box->setProperty(kDatesShown, true);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        bool ok = false;
        const QDate day = displayformat::parseDate(box->text(), QDate::currentDate(), &ok);
        if (!ok || !day.isValid()) return;
        const QString shown = displayformat::formatDate(day);
        if (box->text() != shown) box->setText(shown);
    });
}

void makeTypedBox(QLineEdit* box, TypedBox kind)
{
    if (!box) return;
    if (!box->inputMask().isEmpty()) {
        // Taking the mask away empties the box: what it showed is put back,
        // the blank mask's dots alone are nothing.
        const QString shown = box->text();
        box->setInputMask(QString());
        static const QRegularExpression digit(QStringLiteral("\\d"));
        if (shown.contains(digit)) box->setText(shown);
    }
    switch (kind) {
        case TypedBox::Date:
            box->setPlaceholderText(QString::fromLatin1(kDateHint));
            if (box->maxLength() > kDateBoxLength && box->text().size() <= kDateBoxLength)
                box->setMaxLength(kDateBoxLength);
            showTypedDates(box);
            break;
        case TypedBox::Time:
            box->setPlaceholderText(QString::fromLatin1(kTimeHint));
            break;
        case TypedBox::DateAndTime:
            box->setPlaceholderText(QString::fromLatin1(kDateHint) + QLatin1Char(' ') + QString::fromLatin1(kTimeHint));
            break;
    }
}

void selectZeroFigures(QLineEdit* box)
{
    if (!box || box->property(kZeroSelected).toBool()) return;
    box->setProperty(kZeroSelected, true);
    new ZeroFigureSelection(box);
}

void hideEmptyMenus(QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (a->menu()) watch(a->menu(), a, nullptr);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->menu()) watch(b->menu(), nullptr, b);
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (b->menu()) watch(b->menu(), nullptr, b);
}

void applyWindowRules(QWidget* window)
{
    for (QTableView* view : window->findChildren<QTableView*>()) {
        fitColumnsToHeadings(view);
        fitColumnsToTexts(view);
    }
    // A status text never widens its window: a stock looked up in the
    // delivery-note window wrote its figures there and the window grew past
    // the screen. The label shows what its room holds.
    for (QStatusBar* bar : window->findChildren<QStatusBar*>())
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->minimumWidth() == 0) label->setMinimumWidth(1);
    // A month calendar as wide as its day names ("Cuma" was cut to "C…" in a calendar of a fixed width).
    for (QCalendarWidget* calendar : window->findChildren<QCalendarWidget*>()) {
        const int needed = calendar->minimumSizeHint().width();
        if (calendar->maximumWidth() < needed) calendar->setMaximumWidth(needed);
        if (calendar->minimumWidth() < needed) calendar->setMinimumWidth(needed);
    }
    // A "..." button beside a box keeps to its dots: at a button's usual
    // width it took the room of the code box it serves.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("...") && b->maximumWidth() == QWIDGETSIZE_MAX)
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    hideEmptyMenus(window);
    keepMenusInSight(window);
    // A date box (told by the date's hint) holds one date: a date typed after
    // the one it showed ran on to "15.01.202715.01.2027".
    // An amount box showing zero is replaced by what is typed into it. A
    // box given a text wider than itself shows the text's beginning.
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->placeholderText() == QLatin1String(kDateHint)) makeTypedBox(box, TypedBox::Date);
        selectZeroFigures(box);
        showTheBeginningOfItsText(box);
    }
    // A page built when first shown gets the rules then.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (tabs->property(kPagesWatched).toBool()) continue;
        tabs->setProperty(kPagesWatched, true);
        QObject::connect(tabs, &QTabWidget::currentChanged, window, [window] { applyWindowRules(window); });
    }
}

}  // namespace nor
