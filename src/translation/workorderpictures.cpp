/*
 * Turns a work order's key and a box number into the picture's file path and the picture browser's
 * request; shown() takes the path from file(), looks on the disk and falls back to placeholder().
 */
#include "workorderpictures.h"

#include <QFileInfo>

namespace nor::translation {

WorkOrderPictures::WorkOrderPictures(QString programFolder) : m_files(std::move(programFolder)) {}

QString WorkOrderPictures::name(qint64 key, int slot)
{
    return QString::number(key) + QLatin1Char('_') + QString::number(slot);
}

shell::PictureBrowserRequest WorkOrderPictures::browserRequest(qint64 key, int slot)
{
    return shell::PictureBrowserRequest{kPrefix, name(key, slot), {}};
}

QString WorkOrderPictures::file(qint64 key, int slot) const
{
    // Boxes count from 1, so 0 and 5 are refused like an unsaved key; shown() turns the empty path
    // into the placeholder.
    if (key <= 0 || slot < 1 || slot > kSlots) return {};
    return m_files.file(kPrefix, name(key, slot), shell::PictureFiles::extension({}));
}

QString WorkOrderPictures::placeholder() const
{
    return m_files.file(kPrefix, QStringLiteral("bos"), shell::PictureFiles::extension({}));
}

QString WorkOrderPictures::shown(qint64 key, int slot) const
{
    const QString picture = file(key, slot);
    return !picture.isEmpty() && QFileInfo(picture).isFile() ? picture : placeholder();
}

}  // namespace nor::translation
