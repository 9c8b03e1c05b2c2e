#include "documentwindow.h"

#include <QLabel>

namespace nor::shell {

DocumentWindow::DocumentWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent)
    : ModuleWindow(session, messages, std::move(definition), parent)
{
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
}

DocumentWindow::~DocumentWindow() = default;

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
    if (added && m_lineGrid) m_lineGrid->setFocus();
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
