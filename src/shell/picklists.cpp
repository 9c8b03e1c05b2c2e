/*
 * Fills entry boxes from pick-list files each time apply runs, and passes the path of such a file
 * to a caller's opener for editing.
 */
#include "picklists.h"

#include "turkishcompleter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

namespace nor::shell::picklists {

void apply(const QString& programFolder, const QList<Box>& boxes)
{
    if (programFolder.isEmpty()) return;
    for (const Box& b : boxes) {
        if (!b.box || !QFileInfo::exists(QDir(programFolder).filePath(b.file))) continue;
        const QStringList offered = items(programFolder, b.file);
        // An existing file without entries leaves the box as it was, rather than emptying it.
        if (offered.isEmpty()) continue;
        if (auto* list = qobject_cast<QComboBox*>(b.box)) {
            // Without the block, clear and addItems would fire the box's change handlers with
            // passing values.
            const QSignalBlocker block(list);
            const QString shownText = list->currentText();
            list->clear();
            list->addItems(offered);
            // An editable box gets its old text back even if the file lacks it; a fixed list can
            // only return to a matching item.
            list->setCurrentText(shownText);
        } else if (auto* edit = qobject_cast<QLineEdit*>(b.box)) {
            auto* completer = new TurkishCompleter(offered, edit);
            completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            completer->attach(edit);
        }
    }
}

bool edit(const QString& programFolder, const QString& file,
          const std::function<bool(const QString& path)>& openDocument)
{
    if (!openDocument || programFolder.isEmpty()) return false;
    return openDocument(QDir(programFolder).filePath(file));
}

}  // namespace nor::shell::picklists
