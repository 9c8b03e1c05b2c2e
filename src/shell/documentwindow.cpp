#include "documentwindow.h"

#include "rowcolumns.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace nor::shell {

/// A key of the window's commands ("Shift+G", "Ctrl+A") pressed in a header
/// box runs its command: the box would otherwise keep it for itself, typing
/// a "G" into the number or selecting its text. The line grid's cells keep
/// their keys (a code is typed there).
class DocumentWindow::CommandKeysFirst : public QObject {
public:
    explicit CommandKeysFirst(DocumentWindow& window) : QObject(&window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || box == &m_window || !m_window.isAncestorOf(box)) return false;
        if (m_window.m_lineGrid && m_window.m_lineGrid->isAncestorOf(box)) return false;
        if (!isCommandKey(*static_cast<QKeyEvent*>(event))) return false;
        // Left unaccepted, the key goes on to the window's command.
        event->ignore();
        return true;
    }

private:
    bool isCommandKey(const QKeyEvent& key) const
    {
        const QKeySequence pressed(key.keyCombination());
        for (const QAction* a : m_window.findChildren<QAction*>()) {
            if (!a->isEnabled() || a->shortcutContext() == Qt::WidgetShortcut ||
                a->shortcutContext() == Qt::WidgetWithChildrenShortcut)
                continue;
            for (const QKeySequence& s : a->shortcuts())
                if (s == pressed) return true;
        }
        return false;
    }

    DocumentWindow& m_window;
};

DocumentWindow::DocumentWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent)
    : ModuleWindow(session, messages, std::move(definition), parent)
{
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    m_commandKeys = new CommandKeysFirst(*this);
}

DocumentWindow::~DocumentWindow()
{
    // The application's filter goes first: no key is judged against a window being torn down.
    delete m_commandKeys;
}

QLineEdit* DocumentWindow::columnBox(QWidget* parent, const columns::ColumnList& list, QStringView column)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(columnWidth(list, column));
    return e;
}

int DocumentWindow::columnWidth(const columns::ColumnList& list, QStringView column)
{
    const auto it = std::find_if(list.widths.cbegin(), list.widths.cend(),
                                 [column](const columns::ColumnWidth& c) { return c.column == column; });
    // A column the list does not hold is a slip in the window (the window
    // tests compare the boxes with the database): the box is left without a
    // limit rather than taking nothing.
    Q_ASSERT_X(it != list.widths.cend(), "DocumentWindow::columnWidth", "a column the list does not hold");
    return it != list.widths.cend() ? it->width : QLineEdit().maxLength();
}

QLineEdit* DocumentWindow::dateBox(QWidget* parent)
{
    // A date typed short ("14122026", "1.2") shows as the date it is read as
    // once the box is left; a text that is no date stays for the save to refuse.
    auto* e = new QLineEdit(parent);
    makeTypedBox(e);
    return e;
}

void DocumentWindow::showLock()
{
    const bool open = document().isOpenForEntry();
    if (open && frame().isLocked())
        frame().ekraniac();
    else if (!open && !frame().isLocked())
        frame().ekranikilitle();
    lbl_kilit->setText(document().lockCaption());
}

bool DocumentWindow::btn_yeniClick()
{
    const bool started = run(document().Yeni1Click());
    if (started) newStarted();
    return started;
}

bool DocumentWindow::btn_kaydetClick()
{
    return run(document().Kaydet1Click());
}

bool DocumentWindow::btn_degistirClick()
{
    return run(document().Degistir1Click());
}

bool DocumentWindow::btn_silClick()
{
    return run(document().SilClick());
}

const QString DocumentWindow::kDiscardCaption = QStringLiteral("Değişikliklerden Vazgeç");

bool DocumentWindow::VazgecClick()
{
    // The cell being typed goes with the rest; its editor closes first.
    finishEditing(this);
    return run(document().discardEntry());
}

DocumentLineGrid* DocumentWindow::lineGridOf(const QStringList& captions, DocumentLineGrid::EntryColumns entry,
                                             QWidget* parent)
{
    m_lineGrid = new DocumentLineGrid(captions, entry, parent);
    m_lineGrid->lineCount = [this] { return lineCount(); };
    m_lineGrid->entryOpen = [this] { return document().isOpenForEntry(); };
    return m_lineGrid;
}

bool DocumentWindow::pickStock(bool byName)
{
    if (!document().guardEntry()) return false;
    const std::optional<qint64> key = chooseStock(byName);
    if (!key) return false;
    const bool added = addPickedStock(*key, byName);
    refresh();
    if (added && m_lineGrid) {
        // The picked card is the last line: the next key typed is its quantity, not another line's.
        const int quantity = m_lineGrid->entryColumns().quantity;
        const int row = lineCount() - 1;
        if (row >= 0) m_lineGrid->setCurrentCell(row, quantity >= 0 ? quantity : m_lineGrid->entryColumns().code);
        m_lineGrid->setFocus();
    }
    return added;
}

void DocumentWindow::done(int result)
{
    if (document().FormClose() == DocumentFrame::CloseOutcome::KeptOpen) {
        refresh();
        return;
    }
    closing();
    ModuleWindow::done(result);
}

}  // namespace nor::shell
