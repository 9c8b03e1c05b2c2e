/*
 * Keeps a table view's column layout in an INI file: save stores the horizontal header's state as
 * one opaque value, and restore hands the same value back to the header.
 */
#include "gridlayoutfiles.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace nor::shell {

namespace {

const QString kHeaderKey = QStringLiteral("GridView/header");

}  // namespace

bool GridLayoutFiles::save(const QTableView& view, const QString& folder, const QString& file)
{
    const QString path = QDir(folder).filePath(file);
    // QSettings merges into an existing file, so the old one goes first.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(kHeaderKey, view.horizontalHeader()->saveState());
    // Writes now, so that the status below reports this write.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool GridLayoutFiles::restore(QTableView& view, const QString& folder, const QString& file)
{
    const QString path = QDir(folder).filePath(file);
    if (!QFile::exists(path)) return false;
    const QSettings ini(path, QSettings::IniFormat);
    // A file without the key gives an empty array, which restoreState refuses with false.
    return view.horizontalHeader()->restoreState(ini.value(kHeaderKey).toByteArray());
}

}  // namespace nor::shell
