/*
 * Names the background picture's file and replaces it with a byte copy of a chosen picture,
 * returning a message at the first step that fails.
 */
#include "backgroundpicture.h"
#include "fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace nor::shell {

QString BackgroundPicture::path(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("RESIMLER/arkaplan.jpg"));
}

QString BackgroundPicture::replace(const QString& programFolder, const QString& chosen)
{
    QImageReader reader(chosen);
    if (!reader.canRead()) return QStringLiteral("Seçilen dosya bir resim değil: ") + chosen;
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) return QStringLiteral("Resim okunamadı: ") + fileErrorText(source);
    const QString target = path(programFolder);
    // The folder has to exist before the QSaveFile is opened, because its temporary file is
    // created beside the target.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QStringLiteral("Resim klasörü oluşturulamadı: ") + QFileInfo(target).absolutePath();
    // Written whole or not at all: the old picture stays until the new one is complete.
    QSaveFile out(target);
    // The conditions run in order and stop at the first failure. Only commit() puts the temporary
    // file in the target's place; leaving without it discards that file.
    if (!out.open(QIODevice::WriteOnly) || out.write(source.readAll()) < 0 || !out.commit())
        return QStringLiteral("Resim kopyalanamadı: ") + fileErrorText(out);
    return {};
}

}  // namespace nor::shell
