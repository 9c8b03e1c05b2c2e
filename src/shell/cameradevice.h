#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace nor::shell {

/// @brief A video capture platform as the camera window uses it: a list of
/// devices, the chosen device's frame sizes, a preview that runs and stops,
/// and single frames taken from it. The program uses the Linux video
/// devices; tests use a double.
class CameraDevice {
public:
    virtual ~CameraDevice() = default;

    /// The names of the video devices, in the platform's order.
    [[nodiscard]] virtual QStringList devices() const = 0;
    /// The chosen device's index; -1 before one is chosen.
    [[nodiscard]] virtual int currentDevice() const = 0;
    /// Chooses (opens) a device; false with lastError() when it cannot be used.
    virtual bool selectDevice(int index) = 0;
    /// The chosen device's frame sizes.
    [[nodiscard]] virtual QList<QSize> sizes() const = 0;
    [[nodiscard]] virtual int currentSize() const = 0;
    virtual bool selectSize(int index) = 0;
    /// A few lines about the chosen device (the "Aygıt" command).
    [[nodiscard]] virtual QString describe() const = 0;

    /// Starts the frames flowing; false with lastError() on failure.
    virtual bool start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    /// One frame of the chosen device (started for it when it is not
    /// running); nullopt with lastError() when none came.
    virtual std::optional<QImage> grab() = 0;
    [[nodiscard]] virtual QString lastError() const = 0;
};

/// Makes the camera platform a camera window uses.
using CameraFactory = std::function<std::unique_ptr<CameraDevice>()>;

}  // namespace nor::shell
