#pragma once

#include "picturefiles.h"

#include <QImage>
#include <QString>

#include <optional>

namespace nor::shell {

class CameraDevice;

/// @brief The camera window without its widgets: a frame of the chosen
/// device saved as the record's picture, "RESIMLER/" + prefix + key +
/// "-1.jpg", over an earlier one.
class CameraCapture {
public:
    /// What the window's log shows when the folder is ready: "storage: " + the folder.
    static const QString kStoragePrefix;
    /// Said when the computer has no video device.
    static const QString kNoCamera;

    CameraCapture(QString programFolder, CameraDevice& device);

    /// Makes the picture folder when it is missing: the log line
    /// ("storage: …") on success, nullopt with `problem` set otherwise.
    [[nodiscard]] std::optional<QString> prepare(QString* problem);
    /// The picture file of a record; empty when the key cannot name a file there.
    [[nodiscard]] QString target(const QString& prefix, const QString& key) const;

    /// "Resmi Çek": one frame, no file. Nullopt with the device's error.
    std::optional<QImage> takePicture(QString* problem);
    /// "İlişkilendir": one frame written over the record's picture. The log
    /// line (the file name + " created") on success; nullopt with `problem`.
    std::optional<QString> bind(const QString& prefix, const QString& key, QString* problem);

private:
    PictureFiles m_files;
    CameraDevice& m_device;
};

}  // namespace nor::shell
