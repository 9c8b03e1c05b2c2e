#pragma once

#include "cameradevice.h"

#include <QList>
#include <QString>

namespace nor::shell {

/// @brief The video devices of Linux ("/dev/video*") through the kernel's
/// capture interface: frames come as Motion-JPEG where the device offers it,
/// else as YUYV, through memory-mapped buffers.
class LinuxCamera : public CameraDevice {
public:
    LinuxCamera();
    ~LinuxCamera() override;
    LinuxCamera(const LinuxCamera&) = delete;
    LinuxCamera& operator=(const LinuxCamera&) = delete;

    [[nodiscard]] QStringList devices() const override;
    [[nodiscard]] int currentDevice() const override { return m_current; }
    bool selectDevice(int index) override;
    [[nodiscard]] QList<QSize> sizes() const override { return m_sizes; }
    [[nodiscard]] int currentSize() const override { return m_size; }
    bool selectSize(int index) override;
    [[nodiscard]] QString describe() const override;

    bool start() override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override { return m_running; }
    std::optional<QImage> grab() override;
    [[nodiscard]] QString lastError() const override { return m_error; }

    /// A factory for the camera window.
    [[nodiscard]] static std::unique_ptr<CameraDevice> make() { return std::make_unique<LinuxCamera>(); }

private:
    struct Node {
        QString path;
        QString name;
        QString driver;
    };
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    bool fail(const QString& what);
    void closeDevice();
    [[nodiscard]] QImage decode(const uchar* data, size_t used) const;

    QList<Node> m_nodes;
    int m_current = -1;
    int m_fd = -1;
    quint32 m_format = 0;
    QList<QSize> m_sizes;
    int m_size = -1;
    QSize m_active;
    QList<Buffer> m_buffers;
    bool m_running = false;
    QString m_error;
};

}  // namespace nor::shell
