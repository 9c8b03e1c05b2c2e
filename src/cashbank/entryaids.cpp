/*
 * Gives an entry window two aids: menu items that open its pick-list files, and a double-click on
 * a box that offers the values its column holds. The constructor fills the submenu and installs
 * this object as event filter on the boxes, so clicks lead to editPickList() and pickValue().
 * Opening a file and picking a value go through openFile and pickDistinct, which can be replaced
 * or left empty.
 */
#include "entryaids.h"

#include "moneywindow.h"
#include "tfrm_farkliolan.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QUrl>

namespace nor::cashbank {

EntryAids::EntryAids(MoneyWindow& window, QString table, QList<PickFile> files, QList<PickerBox> boxes, QMenu* menu,
                     const QString& menuCaption, std::optional<shell::Right> fileRight)
    : QObject(&window),
      m_window(window),
      m_table(std::move(table)),
      m_files(std::move(files)),
      m_boxes(std::move(boxes)),
      m_fileRight(fileRight)
{
    openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    pickDistinct = [this](const QString& t, const QString& column, const QString& text) -> std::optional<QString> {
        shell::Tfrm_farkliolan picker(m_window.session(), m_window.messages(), &m_window);
        picker.inputs.tablo = t;
        picker.inputs.alan = column;
        picker.inputs.benzer = text;
        return picker.pick();
    };
    CoktanSecmeliDuzenle1 = menu->addMenu(menuCaption);
    CoktanSecmeliDuzenle1->setObjectName(QStringLiteral("CoktanSecmeliDuzenle1"));
    // The file name is copied into the action's lambda, so the action does not depend on the loop
    // variable.
    for (const PickFile& f : m_files)
        CoktanSecmeliDuzenle1->addAction(f.caption, this, [this, file = f.file] { editPickList(file); });
    for (const PickerBox& b : m_boxes)
        if (QWidget* box = window.box(b.field)) box->installEventFilter(this);
}

bool EntryAids::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const PickerBox& b : m_boxes)
            if (m_window.box(b.field) == watched) {
                pickValue(b.field);
                // Returning true ends the event here, so the box does not also handle the
                // double-click itself, for example by selecting a word.
                return true;
            }
    return QObject::eventFilter(watched, event);
}

bool EntryAids::editPickList(const QString& file)
{
    if (m_fileRight && !m_window.frame().require(*m_fileRight)) return false;
    // Only the window's own text files, and only in the program folder.
    bool known = false;
    for (const PickFile& f : m_files) known = known || f.file == file;
    if (!known || !openFile) return false;
    return openFile(QDir(m_window.session().ctx.programyolu).filePath(file));
}

bool EntryAids::pickValue(const QString& field)
{
    if (!pickDistinct) return false;
    const PickerBox* found = nullptr;
    for (const PickerBox& b : m_boxes)
        if (b.field == field) found = &b;
    if (!found || !m_window.box(field)) return false;
    const std::optional<QString> value =
        pickDistinct(m_table, field, found->searched ? m_window.text(field) : QString());
    // The lock is tested after the picker closes, so a value picked on a locked record is dropped.
    if (!value || m_window.isRecordLocked()) return false;
    m_window.setText(field, *value);
    return true;
}

}  // namespace nor::cashbank
