/*
 * Builds names inside the picture folder and replaces files there without leaving a half-written
 * one. The writing methods return an empty string for success and a message for the user
 * otherwise. Both make the folder first and write through QSaveFile, which puts the new content in
 * place of the target only at commit().
 */
#include "picturefiles.h"
#include "fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace nor::shell {

PictureFiles::PictureFiles(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString PictureFiles::folder() const
{
    return QDir::cleanPath(QDir(m_programFolder).filePath(QStringLiteral("RESIMLER")));
}

QString PictureFiles::file(const QString& prefix, const QString& key, const QString& extension) const
{
    // "servis" + "12_1" + ".jpg" gives "servis12_1.jpg"; a key such as "5/2" or "a..b" gives an
    // empty result, which callers must check before writing.
    const QString name = prefix + key + extension;
    // Only a plain file name stays in the folder: no separator, no drive,
    // no parent step, nothing the file system would read otherwise.
    if (key.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")) || name.contains(QChar(0)))
        return {};
    return folder() + QLatin1Char('/') + name;
}

QString PictureFiles::placeholder() const
{
    return folder() + QStringLiteral("/bos.jpg");
}

QString PictureFiles::shown(const QString& file) const
{
    // The placeholder's own existence is not checked; a folder in place of the file also leads to
    // the placeholder.
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : placeholder();
}

QString PictureFiles::extension(const QString& type)
{
    // Case and outer spaces do not matter: " pdf " becomes "PDF" and yields ".pdf".
    const QString t = type.trimmed().toUpper();
    if (t.isEmpty() || t == QLatin1String("JPG")) return QStringLiteral(".jpg");
    for (const char* known : {"BMP", "DWG", "ZPD", "PDF"})
        if (t == QLatin1String(known)) return QLatin1Char('.') + t.toLower();
    return {};
}

QString PictureFiles::makeFolder() const
{
    if (QDir().mkpath(folder())) return {};
    return QStringLiteral("Resim klasörü oluşturulamadı: ") + QDir::toNativeSeparators(folder());
}

QString PictureFiles::copyOver(const QString& source, const QString& target) const
{
    // Checked before makeFolder, so a missing source does not create the folder as a side effect.
    if (!QFileInfo(source).isFile())
        return QStringLiteral("Seçilen dosya bulunamadı: ") + QDir::toNativeSeparators(source);
    if (QString problem = makeFolder(); !problem.isEmpty()) return problem;
    // Choosing the file that is already the target counts as success with nothing written. A
    // target that does not exist yet has an empty canonical path, so it never equals the existing
    // source.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return {};
    // The copy goes to a side file first, so a failed copy leaves the old picture.
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("Dosya okunamadı: ") + fileErrorText(in);
    if (!out.open(QIODevice::WriteOnly)) return QStringLiteral("Dosya yazılamadı: ") + fileErrorText(out);
    // Copies in pieces of at most 1 MiB (1 << 20 bytes), so a large drawing is not held in memory
    // whole. Each early return drops the uncommitted side file.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk alone is no failure; only together with an error state does it end the
        // copy.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("Dosya okunamadı: ") + fileErrorText(in);
        if (out.write(chunk) != chunk.size()) return QStringLiteral("Dosya yazılamadı: ") + fileErrorText(out);
    }
    if (!out.commit()) return QStringLiteral("Dosya yazılamadı: ") + fileErrorText(out);
    return {};
}

QString PictureFiles::saveOver(const QImage& picture, const QString& target, const char* format) const
{
    if (picture.isNull()) return QStringLiteral("Kaydedilecek bir resim yok.");
    if (QString problem = makeFolder(); !problem.isEmpty()) return problem;
    QSaveFile out(target);
    // The chain stops at the first failure, so commit() runs only after the whole image was
    // encoded, and the old picture stays otherwise.
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, format) || !out.commit())
        return QStringLiteral("Resim kaydedilemedi: ") + QDir::toNativeSeparators(target);
    return {};
}

}  // namespace nor::shell
