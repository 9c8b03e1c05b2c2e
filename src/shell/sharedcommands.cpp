/*
 * Turns a window's declared commands into buttons, menu items and boxes, and carries them out when
 * they are used. A declaration's index in m_declared ties it together: buildOne creates the
 * controls, mark files them under that index, and their signals come back to run or pickValue with
 * it. Entries must therefore not shift once a control after them is built. What only the window
 * can do goes through the callbacks of m_host, which may be unset and are tested before the call.
 * Controls have to be built before enable can switch them, while forgo acts only on declarations
 * still unbuilt.
 */
#include "sharedcommands.h"

#include "commandbar.h"
#include "datagrid.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "entrylock.h"
#include "messages.h"
#include "picklists.h"
#include "quickmenubox.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_farkliolan.h"
#include "windowcommand.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace nor::shell {

namespace {

const char* const kMarker = "sharedCommand";

/// The caption the window shows beside `box`: its label's buddy, the form's label, or the grid's cell on its left.
QString labelOf(QWidget* box)
{
    // A buddy label wins over the layout, and the layout is consulted only when no buddy gave a
    // text. A null box or one without any label yields an empty string, which the picker's heading
    // code takes as "leave the caption alone".
    if (!box) return {};
    QString text;
    for (QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box) text = l->text();
    QWidget* parent = box->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (text.isEmpty()) {
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            if (auto* l = qobject_cast<QLabel*>(form->labelForField(box))) text = l->text();
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            // indexOf gives -1 when the box is not placed directly in this grid, and a box in
            // column 0 has nothing on its left; both leave the text empty. A box at row 2, column
            // 1 takes its caption from the cell at row 2, column 0.
            const int at = grid->indexOf(box);
            int row = 0, column = 0, rows = 0, columns = 0;
            if (at >= 0) grid->getItemPosition(at, &row, &column, &rows, &columns);
            QLayoutItem* left = at >= 0 && column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            if (auto* l = left ? qobject_cast<QLabel*>(left->widget()) : nullptr) text = l->text();
        }
    }
    // Removes the mnemonic mark and the closing colons, so "&Kod:" becomes "Kod".
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

/// Turns a command's controls on or off, buttons and menu items alike.
void enableControls(const QList<QObject*>& controls, bool on)
{
    // The list holds plain QObjects because a command may own a widget, an action or both; QWidget
    // and QAction share no setEnabled, hence the two casts.
    for (QObject* control : controls) {
        if (auto* w = qobject_cast<QWidget*>(control)) w->setEnabled(on);
        if (auto* a = qobject_cast<QAction*>(control)) a->setEnabled(on);
    }
}

}  // namespace

// The window becomes the QObject parent, so this object is deleted with it. The base class reads
// host.window before host is moved into m_host, because bases are initialised ahead of members.
// The session and messages are held by reference and must outlive this object.
SharedCommands::SharedCommands(Session& session, Messages& messages, SharedCommandHost host,
                               QList<SharedCommand> declared)
    : QObject(host.window),
      m_session(session),
      m_messages(messages),
      m_host(std::move(host)),
      m_declared(std::move(declared))
{
    setObjectName(QStringLiteral("sharedCommands"));
    pickDistinctValue = [this](const DistinctValueRequest& request, const QString& search) {
        Tfrm_farkliolan picker(m_session, m_messages, m_host.window);
        picker.inputs = request;
        // The values are headed by the caption of the box they go into, in words.
        QString heading;
        // The request carries only table and column, so the declaration is found again through
        // those two. If several pickers share them, the last one declared supplies the heading.
        for (const SharedCommand& c : m_declared)
            if (c.kind == SharedKind::ValuePicker && c.table == request.tablo && c.column == request.alan)
                heading = labelOf(m_host.window->findChild<QWidget*>(c.control));
        // Typed once the picker has listed every value, so that it narrows that list.
        QTimer::singleShot(0, &picker, [&picker, search, heading] {
            // The picker is the timer's context object, so the call is dropped if the picker is
            // destroyed first; that is what makes capturing it by reference valid.
            auto* model = qobject_cast<DatasetModel*>(picker.grid->model());
            if (!heading.isEmpty() && model && model->dataset() && model->dataset()->fieldCount() > 0)
                model->setCaption(model->dataset()->fieldInfo(0).name, heading);
            if (!search.isEmpty()) picker.edt_ara->setText(search);
        });
        return picker.pick();
    };
    openDocument = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

// Defined here rather than in the header because the unique_ptr to ReportOutputs needs the
// complete type to delete it, and the header only forward-declares it.
SharedCommands::~SharedCommands() = default;

ReportOutputs& SharedCommands::outputs()
{
    // The window's own outputs are looked up on each call, so a later setOutputs takes effect even
    // if a private object was already made. The private one is created on first need and lives as
    // long as this object.
    if (m_host.outputs) return *m_host.outputs;
    if (!m_ownOutputs) m_ownOutputs = std::make_unique<ReportOutputs>(m_session, m_messages, m_host.window);
    return *m_ownOutputs;
}

void SharedCommands::build()
{
    // Only the first call does anything. A value picker whose box did not exist then is not
    // retried by calling this again; build(SharedKind::ValuePicker) does that once the box is
    // there.
    if (m_built) return;
    m_built = true;
    for (int i = 0; i < m_declared.size(); ++i)
        if (!m_controls.contains(i)) buildOne(i);
}

void SharedCommands::build(SharedKind kind)
{
    // Leaves m_built alone, so a later build() still creates the other kinds. It may be repeated,
    // since indexes already in m_controls are skipped.
    for (int i = 0; i < m_declared.size(); ++i)
        if (m_declared[i].kind == kind && !m_controls.contains(i)) buildOne(i);
}

void SharedCommands::enable(SharedKind kind, bool on)
{
    // Unbuilt declarations give an empty control list and are passed over. The state is not
    // remembered, so a control built afterwards does not inherit it. Commands declared without an
    // action stay off whatever is asked.
    for (int i = 0; i < m_declared.size(); ++i)
        // A navigator over a named list moves through its lines whatever the record's lock.
        if (m_declared[i].kind == kind && !m_declared[i].withoutAction &&
            !(kind == SharedKind::Navigator && !m_declared[i].list.isEmpty()))
            enableControls(m_controls.value(i), on);
}

void SharedCommands::forgo(SharedKind kind)
{
    // Walks backwards so that a removal does not move the entries still to be visited.
    for (int i = static_cast<int>(m_declared.size()) - 1; i >= 0; --i)
        if (m_declared[i].kind == kind && !m_controls.contains(i)) {
            // Later declarations keep their indexes only when nothing after them was built.
            bool laterBuilt = false;
            // Controls keep the index they were built with. If index 4 is built and index 2 were
            // removed, the control holding 4 would run what had been declared at 5.
            for (int j = i + 1; j < m_declared.size(); ++j) laterBuilt = laterBuilt || m_controls.contains(j);
            if (!laterBuilt) m_declared.removeAt(i);
        }
}

void SharedCommands::mark(int index, QObject* control)
{
    // A command with both a menu item and a button is marked twice under one index, so enabling
    // and linking reach both.
    control->setProperty(kMarker, index);
    m_controls[index] << control;
}

QMenu* SharedCommands::menuFor(const SharedCommand& c)
{
    // A named menu replaces the default one and is added to the menu bar if no top-level menu has
    // exactly that text, mnemonic mark included. Without a menu bar the name is ignored and the
    // default menu is used, which may be null.
    QMenu* menu = m_host.defaultMenu;
    if (!c.menu.isEmpty() && m_host.menuBar) {
        menu = nullptr;
        for (QAction* a : m_host.menuBar->actions())
            if (a->menu() && a->text() == c.menu) menu = a->menu();
        if (!menu) menu = m_host.menuBar->addMenu(c.menu);
    }
    const QString group = groupOf(c);
    if (group.isEmpty() || !menu) return menu;
    // The menu's name is part of the key, so the same group under two menus gets two submenus:
    // group G in menu A is "A/G", and in the default menu "/G".
    const QString key = c.menu + QLatin1Char('/') + group;
    if (!m_groups.contains(key)) {
        QMenu* sub = menu->addMenu(group);
        // Group submenus all share this object name, so a lookup by name cannot tell them apart;
        // m_groups can.
        sub->setObjectName(QStringLiteral("CoktanSecmeliDuzenle1"));
        m_groups.insert(key, sub);
    }
    return m_groups.value(key);
}

QWidget* SharedCommands::barFor(const SharedCommand& c)
{
    // A bar that is named but not found gives null rather than the default bar, so callers must
    // test the result.
    if (c.bar.isEmpty()) return m_host.defaultBar;
    return m_host.window->findChild<QWidget*>(c.bar);
}

void SharedCommands::placeOnBar(QWidget* bar, QWidget* control)
{
    // A button keeps its caption with room either side, whatever the bar's squeeze; where the bar
    // has room it takes the style's width.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // With a caption 60 pixels wide and an M of 10, the minimum width is 60 + 2 * 10 = 80.
        const QFontMetrics metrics = button->fontMetrics();
        button->setMinimumWidth(metrics.horizontalAdvance(button->text()) +
                                2 * metrics.horizontalAdvance(QLatin1Char('M')));
    }
    if (auto* commands = dynamic_cast<CommandBar*>(bar)) {
        commands->addControl(control);
        return;
    }
    if (!bar->layout()) {
        // A place the window left for the commands: they fill it edge to edge.
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
    }
    bar->layout()->addWidget(control);
}

QAction* SharedCommands::menuItem(int index, QMenu* menu, const QString& caption, const QKeySequence& key,
                                  const QString& name)
{
    // A null menu puts the item directly on the menu bar, which is how a Close command without a
    // menu is placed.
    QWidget* where = menu ? static_cast<QWidget*>(menu) : m_host.menuBar;
    QAction* a = windowAction(m_host.window, where, caption, key);
    if (!name.isEmpty()) a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, index] { run(index); });
    mark(index, a);
    return a;
}

void SharedCommands::buildOne(int index)
{
    const SharedCommand& c = m_declared[index];
    // The empty entry makes contains(index) true, so a declaration that finds no bar or list below
    // is not attempted again.
    m_controls[index];  // built, even where a named control is missing
    QWidget* window = m_host.window;
    switch (c.kind) {
        case SharedKind::Navigator: {
            QWidget* bar = barFor(c);
            if (!bar) return;
            // Declared captions count only as a full set of four; with three, say, all four
            // defaults are used, so captions[where] stays in range.
            const QStringList captions = c.captions.size() == 4
                                             ? c.captions
                                             : QStringList{QStringLiteral("İlk"), QStringLiteral("Geri"),
                                                           QStringLiteral("İleri"), QStringLiteral("Son")};
            const QStringList names = {QStringLiteral("btn_ilk"), QStringLiteral("btn_geri"),
                                       QStringLiteral("btn_ileri"), QStringLiteral("btn_son")};
            for (int where = 0; where < 4; ++where) {
                auto* b = new QPushButton(captions[where], bar);
                // A navigator over a named list (a line grid) keeps its buttons apart from the window's own.
                b->setObjectName(c.list.isEmpty() ? names[where] : names[where] + u'_' + c.list);
                b->setToolTip(captions[where]);
                // Clicking must not take the keyboard focus away from the box the user is in.
                b->setFocusPolicy(Qt::NoFocus);
                b->setProperty("moves", where);
                placeOnBar(bar, b);
                // Moves go straight to the host, not through run, so no right is asked for here.
                // The list name is copied into the lambda, which outlives the local reference c.
                connect(b, &QAbstractButton::clicked, this, [this, index, where, list = c.list] {
                    if (m_host.move) m_host.move(where, list);
                    emit ran(index);
                });
                mark(index, b);
            }
            return;
        }
        case SharedKind::ValuePicker:
        case SharedKind::PickList: {
            QWidget* box = window->findChild<QWidget*>(c.control);
            if (c.kind == SharedKind::ValuePicker) {
                // Removing the entry made at the top of this method keeps the picker unbuilt, so
                // build(kind) can find it later.
                if (!box) {
                    // A box the window makes later (a tab not opened yet): built when it is there.
                    m_controls.remove(index);
                    return;
                }
                box->installEventFilter(this);
                m_pickers.insert(box, index);
                // The mouse goes to a box's line, a memo's page.
                QWidget* inner = nullptr;
                // Mouse events reach the inner widget, not the box around it, so the filter sits
                // on both and both map to the same declaration. A combo box that is not editable
                // has no line edit, and then only the box itself is watched.
                if (auto* combo = qobject_cast<QComboBox*>(box)) inner = combo->lineEdit();
                if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) inner = area->viewport();
                if (inner) {
                    inner->installEventFilter(this);
                    m_pickers.insert(inner, index);
                }
                // The marked control is the box itself, so enable() for this kind switches the
                // whole box, not just its double-click.
                mark(index, box);
                return;
            }
            // The item edits the file whether or not the box is made yet.
            if (box) picklists::apply(m_session.ctx.programyolu, {{box, c.file}});
            menuItem(index, menuFor(c), captionOf(c), keyOf(c), c.name);
            return;
        }
        case SharedKind::QuickMenu: {
            QWidget* bar = barFor(c);
            if (!bar) return;
            // Like the navigator, a choice here bypasses run and its right check; ran is emitted
            // before the host opens anything.
            QComboBox* box = quickMenuBox(bar, [this, index](const QString& key) {
                emit ran(index);
                if (m_host.quickMenu) m_host.quickMenu(key);
            });
            if (!c.name.isEmpty()) box->setObjectName(c.name);
            box->setCurrentText(captionOf(c));
            if (!c.hint.isEmpty()) box->setToolTip(c.hint);
            placeOnBar(bar, box);
            mark(index, box);
            return;
        }
        case SharedKind::EmptyText: {
            // With no list named, the widget called "grid" is meant. A widget that is neither grid
            // type is accepted only if it declares an emptyText property, as setProperty would
            // otherwise just attach an unused dynamic one.
            QWidget* list = window->findChild<QWidget*>(c.list.isEmpty() ? QStringLiteral("grid") : c.list);
            if (auto* grid = qobject_cast<DataGrid*>(list))
                grid->setEmptyText(c.text);
            else if (auto* view = qobject_cast<DataGridView*>(list))
                view->setEmptyText(c.text);
            else if (list && list->metaObject()->indexOfProperty("emptyText") >= 0)
                list->setProperty("emptyText", c.text);  // a document's line grid
            else
                return;
            mark(index, list);
            return;
        }
        default:
            break;
    }

    // The commands that are a button, a menu item or both.
    const QString caption = captionOf(c);
    const QKeySequence key = keyOf(c);
    // Only a bar named in the declaration counts here; the default bar is not used for these
    // commands. A bar alone gives a button, a bar and a menu give both, and no bar, or one that is
    // not found, gives a menu item.
    QWidget* bar = c.bar.isEmpty() ? nullptr : barFor(c);
    QAction* item = nullptr;
    if (!bar || !c.menu.isEmpty()) {
        QMenu* menu = c.kind == SharedKind::Close && c.menu.isEmpty() ? nullptr : menuFor(c);
        // When there is also a button, the button takes the object name and the item gets none, so
        // a lookup by that name finds one control.
        item = menuItem(index, menu, caption, key, bar ? QString() : nameOf(c));
    }
    if (bar) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(nameOf(c));
        if (!c.hint.isEmpty()) b->setToolTip(c.hint);
        b->setFocusPolicy(Qt::NoFocus);
        // The key goes to the button only when no menu item holds it: Qt treats one key on two
        // live controls as ambiguous and triggers neither.
        if (!item && !key.isEmpty()) b->setShortcut(key);
        placeOnBar(bar, b);
        connect(b, &QAbstractButton::clicked, this, [this, index] { run(index); });
        mark(index, b);
    }
    // The commands that open another window are live exactly while it is registered.
    QString opens;
    if (c.kind == SharedKind::FileManagement) opens = AttachmentsWindowRequest::kWindowClass;
    if (c.kind == SharedKind::AccountLedger) opens = accounts::LedgerWindowRequest::kWindowClass;
    if (c.kind == SharedKind::CompanyInfo) opens = accounts::AccountSummaryRequest::kWindowClass;
    if (!opens.isEmpty() && m_host.link)
        for (QObject* control : m_controls.value(index)) m_host.link(control, opens);
    // Done after linking, so the command leaves the build switched off even if linking enabled it;
    // run refuses it as well.
    if (c.withoutAction) enableControls(m_controls.value(index), false);
}

bool SharedCommands::allowed(const SharedCommand& c)
{
    // A command that needs no right, or a window that supplies no check, is let through. Otherwise
    // the window's answer decides, and it also tells the user why.
    const std::optional<Right> right = rightOf(c);
    return !right || !m_host.require || m_host.require(*right, c.rightNote);
}

QString SharedCommands::textOf(const QString& control) const
{
    // A missing control or an unsupported type reads as an empty string, which callers treat the
    // same as an empty box.
    QWidget* w = m_host.window->findChild<QWidget*>(control);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText().trimmed();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().trimmed();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().trimmed();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText().trimmed();
    return {};
}

void SharedCommands::setTextOf(const QString& control, const QString& value)
{
    QWidget* w = m_host.window->findChild<QWidget*>(control);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
        // setText does not emit editingFinished, so it is sent by hand for handlers that wait for
        // the end of typing. Labels can be read by textOf but are not written here.
        emit e->editingFinished();
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        b->setCurrentText(value);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(value);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(value);
    }
}

bool SharedCommands::run(int index)
{
    if (index < 0 || index >= m_declared.size()) return false;
    const SharedCommand& c = m_declared[index];
    if (c.withoutAction) return false;
    // Handed over before the right check because pickValue does its own check and emits ran
    // itself; going on would do both twice.
    if (c.kind == SharedKind::ValuePicker) return pickValue(index);
    if (!allowed(c)) return false;
    // Emitted once the right is granted and before the work starts, so it is sent even if the
    // command then returns false.
    emit ran(index);
    switch (c.kind) {
        case SharedKind::PickList:
            if (picklists::edit(m_session.ctx.programyolu, c.file, openDocument)) return true;
            // The desktop could not hand the file to an editor: the user is told which file.
            if (!m_session.ctx.programyolu.isEmpty())
                m_messages.error(QStringLiteral("Dosya açılamadı: ") +
                                 QDir::toNativeSeparators(QDir(m_session.ctx.programyolu).filePath(c.file)));
            return false;
        case SharedKind::FileManagement: {
            // An unset callback, no current record or a refused opening all end as false, without
            // a message from here.
            const std::optional<AttachmentTarget> record = m_host.attachments ? m_host.attachments() : std::nullopt;
            return record && m_host.open && m_host.open(AttachmentsWindowRequest{*record});
        }
        case SharedKind::Reporting:
            if (!c.printsChosen) return outputs().raporlama();
            [[fallthrough]];
        case SharedKind::Report: {
            const std::optional<columns::ListStatement> rows = m_host.rows ? m_host.rows() : std::nullopt;
            // Without rows to print over, the chooser only.
            if (!rows || rows->sql.isEmpty()) {
                // The chooser is shown, but the result is false because no report was produced.
                outputs().raporlama();
                return false;
            }
            return outputs().rapor(*rows);
        }
        case SharedKind::Print: {
            const std::optional<columns::ListStatement> rows = m_host.rows ? m_host.rows() : std::nullopt;
            return rows && !rows->sql.isEmpty() && outputs().printLayout(c.file, *rows);
        }
        case SharedKind::TableTools:
            if (m_host.tableTools) m_host.tableTools(c.list);
            return static_cast<bool>(m_host.tableTools);
        case SharedKind::AccountLedger:
        case SharedKind::CompanyInfo: {
            const QString code = textOf(c.control);
            // Without an account code nothing is opened: the user gets the declaration's own text,
            // or kNoAccount if it has none, and the focus moves to the box to fill in.
            if (code.isEmpty()) {
                m_messages.warning(c.text.isEmpty() ? kNoAccount : c.text);
                if (QWidget* box = m_host.window->findChild<QWidget*>(c.control)) box->setFocus();
                return false;
            }
            if (!m_host.open) return false;
            if (c.kind == SharedKind::AccountLedger)
                return m_host.open(accounts::LedgerWindowRequest{code, textOf(c.titleControl), {}, false});
            return m_host.open(accounts::AccountSummaryRequest{code});
        }
        case SharedKind::Close:
            // close() returns false when the window refuses to close, so the result tells whether
            // it did.
            return m_host.window->close();
        default:
            return false;
    }
}

bool SharedCommands::pickValue(int index)
{
    // The index is not range-checked here; run checks it first, and the event filter passes only
    // indexes stored in m_pickers.
    const SharedCommand& c = m_declared[index];
    if (!allowed(c)) return false;
    emit ran(index);
    // A box that is off on its window's account (a code that is no longer typed), and a
    // window that takes no value now, offer nothing; a box the entry lock closed asks the window.
    if (isSwitchedOff(m_host.window->findChild<QWidget*>(c.control))) return false;
    if (!c.target.isEmpty() && isSwitchedOff(m_host.window->findChild<QWidget*>(c.target))) return false;
    if (m_host.mayPickValue && !m_host.mayPickValue()) return false;
    DistinctValueRequest request;
    request.tablo = c.table;
    request.alan = c.column;
    const QString own = textOf(c.control);
    // Narrows the offered values to rows matching another box, whose text is read at this moment,
    // so a change there counts at the next double-click.
    if (!c.filterColumn.isEmpty()) {
        request.filtrealan1 = c.filterColumn;
        request.filtredeger1 = textOf(c.filterControl);
    }
    if (c.containsOwnText) request.benzer = own;
    const std::optional<QString> value =
        pickDistinctValue ? pickDistinctValue(request, c.searchesOwnText ? own : QString()) : std::nullopt;
    // Cancelling ends here, before openForValue, so a stored record is not opened for change just
    // because the picker was shown. An empty string that was picked is still a value and goes on.
    if (!value) return false;
    // A stored record is opened for change first; a locked one takes nothing.
    if (m_host.openForValue && !m_host.openForValue()) return false;
    // The value goes to the target box when one is declared, otherwise back into the box that was
    // double-clicked.
    setTextOf(c.target.isEmpty() ? c.control : c.target, *value);
    return true;
}
bool SharedCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed whatever pickValue returns, so the box does not also select the
    // word under the mouse.
    if (event->type() == QEvent::MouseButtonDblClick && m_pickers.contains(watched)) {
        pickValue(m_pickers.value(watched));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor::shell
