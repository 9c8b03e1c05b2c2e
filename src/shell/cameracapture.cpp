/*
 * Prepares the picture folder and saves single camera frames as JPEG files of records. bind()
 * takes the file name, the frame and the saving in that order and stops at the first failure. The
 * device is held by reference, so it must outlive this object.
 */
#include "cameracapture.h"

#include "cameradevice.h"

#include <QDir>

namespace nor::shell {

const QString CameraCapture::kStoragePrefix = QStringLiteral("storage: ");
const QString CameraCapture::kNoCamera = QStringLiteral("Bu bilgisayarda bir kamera (video aygıtı) bulunamadı.");

CameraCapture::CameraCapture(QString programFolder, CameraDevice& device)
    : m_files(std::move(programFolder)), m_device(device)
{}

std::optional<QString> CameraCapture::prepare(QString* problem)
{
    if (QString failed = m_files.makeFolder(); !failed.isEmpty()) {
        if (problem) *problem = failed;
        return std::nullopt;
    }
    return kStoragePrefix + QDir::toNativeSeparators(m_files.folder());
}

QString CameraCapture::target(const QString& prefix, const QString& key) const
{
    return m_files.file(prefix, key, QStringLiteral("-1.jpg"));
}

std::optional<QImage> CameraCapture::takePicture(QString* problem)
{
    std::optional<QImage> frame = m_device.grab();
    // A null image is treated like no frame, so a caller that gets a value can save it without
    // another check.
    if (!frame || frame->isNull()) {
        if (problem) *problem = m_device.lastError();
        return std::nullopt;
    }
    return frame;
}

std::optional<QString> CameraCapture::bind(const QString& prefix, const QString& key, QString* problem)
{
    const QString file = target(prefix, key);
    // Checked before the camera is used, so a key that gives no file name costs no frame.
    if (file.isEmpty()) {
        if (problem) *problem = QStringLiteral("Bu kayıt anahtarından dosya adı yapılamaz: ") + key;
        return std::nullopt;
    }
    const std::optional<QImage> frame = takePicture(problem);
    // takePicture() has already filled in the problem.
    if (!frame) return std::nullopt;
    if (QString failed = m_files.saveOver(*frame, file, "JPG"); !failed.isEmpty()) {
        if (problem) *problem = failed;
        return std::nullopt;
    }
    return QDir::toNativeSeparators(file) + QStringLiteral(" created");
}

}  // namespace nor::shell
