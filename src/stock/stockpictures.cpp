/*
 * Builds picture paths in RESIMLER from stock codes and copies a chosen file into place. Card,
 * product and placeholder paths go through inFolder; an empty result means no usable name, which
 * shown answers with the placeholder and replaceCardPicture with false.
 */
#include "stockpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nor::stock {

StockPictures::StockPictures(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString StockPictures::folder() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("RESIMLER"));
}

QString StockPictures::inFolder(const QString& name) const
{
    // Only a plain file name stays in the folder: no separator, no drive,
    // no parent step, nothing the file system would read as a device.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")) || name.contains(QChar(0)))
        return {};
    const QString dir = QDir::cleanPath(folder());
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + name);
    // A bare "." passes the checks above, but cleanPath reduces it to the folder itself, whose
    // parent is not RESIMLER, so the result is empty. The "/x" is a dummy file name that lets
    // QFileInfo resolve both sides alike.
    return QFileInfo(path).absolutePath() == QFileInfo(dir + QStringLiteral("/x")).absolutePath() ? path : QString();
}

QString StockPictures::cardPicture(const QString& stokno) const
{
    return stokno.isEmpty() ? QString() : inFolder(QStringLiteral("Stok") + stokno + QStringLiteral("-1.jpg"));
}

QString StockPictures::productPicture(const QString& stokno) const
{
    return stokno.isEmpty() ? QString() : inFolder(QStringLiteral("Stok") + stokno + QStringLiteral(".jpg"));
}

QString StockPictures::placeholder() const
{
    return inFolder(QStringLiteral("bos.jpg"));
}

QString StockPictures::shown(const QString& picture) const
{
    return !picture.isEmpty() && QFile::exists(picture) ? picture : placeholder();
}

bool StockPictures::replaceCardPicture(const QString& stokno, const QString& sourceFile) const
{
    const QString target = cardPicture(stokno);
    if (target.isEmpty() || !QFileInfo(sourceFile).isFile()) return false;
    QDir().mkpath(folder());
    // QFile::copy does not overwrite an existing file, so the old picture has to go first.
    QFile::remove(target);
    return QFile::copy(sourceFile, target);
}

}  // namespace nor::stock
