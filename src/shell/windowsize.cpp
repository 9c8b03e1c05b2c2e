/*
 * Keeps a window's size between runs in an INI file of the program folder. Both functions must
 * build the same "<key>/size" entry, and both do nothing without a folder.
 */
#include "windowsize.h"

#include <QDir>
#include <QSettings>
#include <QSize>
#include <QWidget>

namespace nor::shell {

QString WindowSize::filePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("PENCERELER.ini"));
}

void WindowSize::restore(QWidget* window, const QString& programFolder, const QString& key)
{
    if (programFolder.isEmpty()) return;
    const QSettings ini(filePath(programFolder), QSettings::IniFormat);
    const QSize size = ini.value(key + QStringLiteral("/size")).toSize();
    // A missing entry reads as an invalid size, and the window then keeps the one it has.
    if (size.isValid() && size.width() > 0 && size.height() > 0) window->resize(size);
}

void WindowSize::save(const QWidget* window, const QString& programFolder, const QString& key)
{
    if (programFolder.isEmpty()) return;
    QSettings ini(filePath(programFolder), QSettings::IniFormat);
    ini.setValue(key + QStringLiteral("/size"), window->size());
}

}  // namespace nor::shell
