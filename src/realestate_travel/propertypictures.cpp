/*
 * Finds and stores the numbered picture files of a real-estate record. The paths all derive from
 * folder() and fileOf(), so add() writes exactly where shown() looks, and the files themselves are
 * the only state besides the program folder.
 */
#include "propertypictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nor::realestate {

const QString PropertyPictures::kPlaceholder = QStringLiteral("bos.jpg");

PropertyPictures::PropertyPictures(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString PropertyPictures::folder() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("RESIMLER"));
}

QString PropertyPictures::fileOf(qint64 key, int n) const
{
    // Record 12, picture 3 gives "EMLAK-12-3.jpg".
    return QDir(folder()).filePath(QStringLiteral("EMLAK-%1-%2.jpg").arg(key).arg(n));
}

QString PropertyPictures::shown(qint64 key, int n) const
{
    const QString own = fileOf(key, n);
    // A record not yet saved has no positive key and goes straight to the placeholder.
    if (key > 0 && QFileInfo::exists(own)) return own;
    const QString placeholder = QDir(folder()).filePath(kPlaceholder);
    return QFileInfo::exists(placeholder) ? placeholder : QString();
}

bool PropertyPictures::add(qint64 key, int n, const QString& chosen, QString* error) const
{
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (key <= 0 || n < 1 || n > kCount) return fail(QStringLiteral("Resim Numarası Geçersiz"));
    if (!QFileInfo(chosen).isFile()) return fail(QStringLiteral("Dosya Bulunamadı: ") + chosen);
    if (!QDir().mkpath(folder())) return fail(QStringLiteral("Klasör Oluşturulamadı: ") + folder());
    // Copied beside the target first, so that a failed copy leaves the earlier picture in place.
    const QString target = fileOf(key, n);
    const QString part = target + QStringLiteral(".part");
    // QFile::copy() refuses to overwrite, so a leftover from an interrupted copy has to go first.
    QFile::remove(part);
    if (!QFile::copy(chosen, part)) return fail(QStringLiteral("Dosya Kopyalanamadı: ") + chosen);
    // QFile::rename() does not replace an existing file either.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return fail(QStringLiteral("Dosya Kopyalanamadı: ") + target);
    }
    return true;
}

}  // namespace nor::realestate
