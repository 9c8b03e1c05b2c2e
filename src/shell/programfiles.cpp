/*
 * Keeps a list of file paths in a dynamic property of each object and gathers the lists of a whole
 * window.
 */
#include "programfiles.h"

#include <QVariant>

namespace nor::shell {
namespace {

constexpr const char* kProperty = "programFiles";

}  // namespace

void ProgramFiles::declare(QObject& object, const QStringList& paths)
{
    // An unset property reads as an empty list, so repeated calls add to earlier ones.
    QStringList files = object.property(kProperty).toStringList();
    for (const QString& path : paths)
        if (!path.isEmpty() && !files.contains(path)) files << path;
    object.setProperty(kProperty, files);
}

QStringList ProgramFiles::declaredIn(const QObject& window)
{
    QStringList files = window.property(kProperty).toStringList();
    // findChildren searches at all depths, not just direct children.
    for (const QObject* child : window.findChildren<QObject*>())
        for (const QString& path : child->property(kProperty).toStringList())
            if (!files.contains(path)) files << path;
    return files;
}

}  // namespace nor::shell
