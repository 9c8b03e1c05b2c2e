#pragma once

#include "picklistfiles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/// @brief The pick lists of the entry boxes: plain text files of the program
/// folder, one entry a line (WIN1254), edited outside the program ("Çoktan
/// Secmelileri Düzenle") and read when a window opens or asks again.
namespace nor::shell::picklists {

/// A box and the file whose lines it offers.
struct Box {
    QWidget* box = nullptr;
    QString file;
};

/// Each box whose file exists offers the file's lines: a list box takes them
/// as its items and keeps the text it shows, a free box offers them as the
/// user types. A box without its file keeps what it had.
void apply(const QString& programFolder, const QList<Box>& boxes);

/// Hands a pick-list file of the program folder to the desktop for editing;
/// false without a program folder or a way to open it.
bool edit(const QString& programFolder, const QString& file,
          const std::function<bool(const QString& path)>& openDocument);

}  // namespace nor::shell::picklists
