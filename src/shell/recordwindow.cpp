#include "recordwindow.h"

#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "windowcommand.h"

#include <QAction>
#include <QStatusBar>
#include <QTabWidget>

namespace nor::shell {

RecordWindow::RecordWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent)
    : ModuleWindow(session, messages, std::move(definition), parent)
{
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
}

RecordWindow::~RecordWindow() = default;

QWidget* RecordWindow::addDeferredPage(QTabWidget* tabs, const QString& title, std::function<void(QWidget*)> build)
{
    if (!tabs->property("deferredPages").toBool()) {
        tabs->setProperty("deferredPages", true);
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) { buildPage(tabs->widget(index)); });
    }
    auto* page = new QWidget(tabs);
    m_deferredPages.insert(page, std::move(build));
    // The first page of a tab widget becomes its current one here, and is built at once.
    tabs->addTab(page, title);
    return page;
}

void RecordWindow::buildPage(QWidget* page)
{
    const auto it = m_deferredPages.find(page);
    if (it == m_deferredPages.end()) return;
    const std::function<void(QWidget*)> build = std::move(it.value());
    m_deferredPages.erase(it);
    build(page);
}

bool RecordWindow::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT);
        case Command::Save:
            return frame().require(Right::KAYIT);
        case Command::Change:
            return frame().require(Right::DEGISTIRME);
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

namespace {

/// Brings forward every tab page that holds `w`, so that a refused box on a
/// page not shown gets the focus where the user sees it.
void bringForward(QWidget* w)
{
    for (QWidget* page = w; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(page);
            if (i >= 0) tabs->setCurrentIndex(i);
        }
    }
}

}  // namespace

bool RecordWindow::report(const RecordOutcome& outcome)
{
    if (!outcome.message.isEmpty()) {
        if (!outcome.done())
            messages().warning(outcome.message);
        else if (m_doneMessages == DoneMessages::StatusBar)
            statusBar->showMessage(outcome.message);
        else
            messages().information(outcome.message);
    }
    if (!outcome.done()) {
        if (QWidget* w = fieldControl(outcome.field)) {
            bringForward(w);
            w->setFocus();
        }
    } else if (!outcome.notice.isEmpty()) {
        messages().information(outcome.notice);
    }
    return outcome.done();
}

RecordOutcome RecordWindow::guarded(const std::function<RecordOutcome()>& rule)
{
    try {
        return rule();
    } catch (const DbError& e) {
        // A failure the rules did not turn into a refusal: nothing of the command stays written.
        messages().error(e.message());
        return RecordOutcome::nothing();
    }
}

bool RecordWindow::btn_yeniClick()
{
    if (!isRecordLocked()) {
        messages().warning(RecordFrame::kSaveFirst);
        return false;
    }
    if (!mayRun(Command::New)) return false;
    // The state goes to "new" first, so that the rules' filling of the
    // controls is not taken for a change of the current record.
    frame().startInserting();
    if (!report(guarded([this] { return newRecord(); }))) {
        frame().ekranikilitle();
        afterCancel();
        return false;
    }
    noteEntryStatus();
    return true;
}

void RecordWindow::noteEntryStatus()
{
    m_entryStatus = statusBar ? statusBar->currentMessage() : QString();
}

bool RecordWindow::btn_kaydetClick()
{
    if (!mayRun(Command::Save)) return false;
    if (isRecordLocked()) {
        messages().warning(definition().texts.saveWhileLocked);
        return false;
    }
    // The box being typed in may have an exit that fills others: it runs before the boxes are read.
    finishEditing(this);
    const RecordOutcome outcome = guarded([this] { return saveRecord(isNewRecord()); });
    // A refused record stays open, so that it can be corrected or cancelled.
    if (!report(outcome)) return false;
    frame().ekranikilitle();
    afterSave(outcome);
    return true;
}

bool RecordWindow::mayCloseWithEntry()
{
    if (!messages().confirmLoss(kCloseWithEntryQuestion)) return false;
    btn_iptalClick();
    return true;
}

bool RecordWindow::openForPickedValue()
{
    if (isRecordLocked() && !hasRecord()) return false;
    return !isRecordLocked() || btn_degistirClick();
}

void RecordWindow::moveInList(int where)
{
    if (!isRecordLocked() || !hasRecord()) return;
    switch (where) {
        case 0:
            dataset().first();
            break;
        case 1:
            dataset().prior();
            break;
        case 2:
            dataset().next();
            break;
        default:
            dataset().last();
            break;
    }
}

bool RecordWindow::btn_degistirClick()
{
    if (isRecordLocked() && hasRecord() && recordLocked() && !rights().has(Right::TAMYETKI)) {
        messages().warning(definition().texts.rowLocked);
        return false;
    }
    // While a new record is being entered there is nothing to change yet, whatever the right says.
    if (isNewRecord()) {
        messages().warning(RecordFrame::kSaveFirst);
        return false;
    }
    if (!mayRun(Command::Change)) return false;
    if (state() == State::Open) {
        // The second press saves what was changed and locks again.
        m_savingByChange = true;
        const bool saved = btn_kaydetClick();
        m_savingByChange = false;
        return saved;
    }
    if (!hasRecord()) return false;
    frame().ekraniac();
    afterChangeStarted();
    noteEntryStatus();
    return true;
}

bool RecordWindow::btn_iptalClick()
{
    frame().ekranikilitle();
    // The words a new or opened record put on the status line ("… KAYDETE
    // BASINIZ") go with the entry: the window is locked again.
    if (statusBar && !m_entryStatus.isEmpty() && statusBar->currentMessage() == m_entryStatus)
        statusBar->clearMessage();
    m_entryStatus.clear();
    afterCancel();
    return true;
}

bool RecordWindow::btn_silClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    if (!mayRun(Command::Remove)) return false;
    if (!messages().confirmDelete(definition().texts.deleteQuestion)) return false;
    const RecordOutcome outcome = guarded([this] { return removeRecord(); });
    if (!report(outcome)) return false;
    afterRemove(outcome);
    return true;
}

}  // namespace nor::shell
