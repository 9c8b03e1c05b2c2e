/*
 * Captures still frames from video devices through the kernel's V4L2 interface. Construction lists
 * the usable nodes; selecting one opens it and settles its pixel format and sizes; starting sets
 * the format, maps the driver's buffers and begins streaming; each grab takes one filled buffer,
 * decodes it to an image and gives the buffer back. The open descriptor, the mapped buffers and
 * the running flag are shared state, so teardown goes in the reverse order: stop the stream,
 * release the buffers, then close the device. Failures leave a Turkish message in m_error.
 */
#include "linuxcamera.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace nor::shell {

namespace {

// ioctl, again when a signal interrupted it.
int control(int fd, unsigned long request, void* arg)
{
    int r;
    do {
        r = ::ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

// The driver's fixed-size fields end at the first zero byte or at their full size, so the read
// never passes the array.
QString text(const __u8* bytes, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes),
                             static_cast<qsizetype>(strnlen(reinterpret_cast<const char*>(bytes), size)));
}

// The colour sums can leave the byte range, and a bare cast would wrap: 278 would become 22
// instead of 255.
uchar clamp(int v)
{
    return static_cast<uchar>(std::clamp(v, 0, 255));
}

}  // namespace

// The node list is built once here, so a device plugged in later is not in it. Each node is opened
// just long enough to ask what it can do.
LinuxCamera::LinuxCamera()
{
    // Device nodes count as system files for QDir; without this filter they would not be listed.
    const QStringList entries = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    QStringList paths;
    for (const QString& e : entries) paths << QStringLiteral("/dev/") + e;
    // Skips the ten characters of "/dev/video" and compares numbers, so video2 comes before
    // video10, which a text sort would reverse.
    std::sort(paths.begin(), paths.end(),
              [](const QString& a, const QString& b) { return a.mid(10).toInt() < b.mid(10).toInt(); });
    for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (control(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // capabilities covers the whole device, device_caps just this node; where the driver
            // fills the latter, it decides.
            const __u32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            // Metadata nodes of the same camera are left out.
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
                m_nodes.append({path, text(cap.card, sizeof cap.card), text(cap.driver, sizeof cap.driver)});
        }
        ::close(fd);
    }
}

LinuxCamera::~LinuxCamera()
{
    closeDevice();
}

QStringList LinuxCamera::devices() const
{
    QStringList names;
    for (const Node& n : m_nodes) names << n.name;
    return names;
}

// Builds m_error from errno and returns false, so a caller can return the result directly. Call it
// before any cleanup, since stop() makes system calls that can overwrite errno.
bool LinuxCamera::fail(const QString& what)
{
    // The system's text is in the computer's language: the user reads it in Turkish.
    const int code = errno;
    QString why;
    switch (code) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            why = QStringLiteral("aygıt bulunamadı");
            break;
        case EACCES:
        case EPERM:
            why = QStringLiteral("aygıta erişim izni yok");
            break;
        case EBUSY:
            why = QStringLiteral("aygıt başka bir program tarafından kullanılıyor");
            break;
        case EINVAL:
            why = QStringLiteral("aygıt bu ayarı desteklemiyor");
            break;
        default:
            why = QStringLiteral("aygıt hatası (%1)").arg(code);
    }
    m_error = what + QStringLiteral(": ") + why;
    return false;
}

void LinuxCamera::closeDevice()
{
    // Must come before the close: stopping needs the descriptor to end the stream and free the
    // buffers.
    stop();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_current = -1;
    m_sizes.clear();
    m_size = -1;
}

bool LinuxCamera::selectDevice(int index)
{
    // Choosing the device already open keeps its stream and chosen size.
    if (index == m_current && m_fd >= 0) return true;
    // From here the previous device is gone, even when the new index is invalid or the open fails.
    closeDevice();
    if (index < 0 || index >= m_nodes.size()) {
        m_error = QStringLiteral("Video aygıtı yok.");
        return false;
    }
    const Node& node = m_nodes.at(index);
    m_fd = ::open(QFile::encodeName(node.path).constData(), O_RDWR | O_NONBLOCK);
    if (m_fd < 0) return fail(node.path);
    m_current = index;
    // Motion-JPEG where offered (small frames, decoded by Qt), else YUYV.
    m_format = 0;
    v4l2_fmtdesc desc{};
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The driver ends the list by failing the request. MJPEG overwrites an earlier YUYV, while
    // YUYV only fills an empty choice, so the listing order does not matter.
    for (desc.index = 0; control(m_fd, VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index) {
        if (desc.pixelformat == V4L2_PIX_FMT_MJPEG) m_format = V4L2_PIX_FMT_MJPEG;
        if (desc.pixelformat == V4L2_PIX_FMT_YUYV && m_format == 0) m_format = V4L2_PIX_FMT_YUYV;
    }
    if (m_format == 0) {
        m_error = node.name + QStringLiteral(": desteklenen bir görüntü biçimi yok.");
        closeDevice();
        return false;
    }
    v4l2_frmsizeenum size{};
    size.pixel_format = m_format;
    for (size.index = 0; control(m_fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            m_sizes.append(QSize(static_cast<int>(size.discrete.width), static_cast<int>(size.discrete.height)));
        } else {
            // A stepwise or continuous range is described by a single entry; its largest size
            // stands for it.
            m_sizes.append(
                QSize(static_cast<int>(size.stepwise.max_width), static_cast<int>(size.stepwise.max_height)));
            break;
        }
    }
    // A driver that lists no sizes still has a current format, whose size becomes the only choice.
    if (m_sizes.isEmpty()) {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (control(m_fd, VIDIOC_G_FMT, &fmt) == 0)
            m_sizes.append(QSize(static_cast<int>(fmt.fmt.pix.width), static_cast<int>(fmt.fmt.pix.height)));
    }
    // Prefers 640 x 480, else the first size; -1 means no size is known, and start() then requests
    // none.
    const int vga = static_cast<int>(m_sizes.indexOf(QSize(640, 480)));
    m_size = vga >= 0 ? vga : (m_sizes.isEmpty() ? -1 : 0);
    return true;
}

bool LinuxCamera::selectSize(int index)
{
    if (index < 0 || index >= m_sizes.size()) return false;
    // Buffers are sized for the format in force, so a running stream is stopped and started again
    // with the new size. When idle, the size just waits for the next start().
    const bool wasRunning = m_running;
    stop();
    m_size = index;
    return !wasRunning || start();
}

QString LinuxCamera::describe() const
{
    if (m_current < 0) return QStringLiteral("Video aygıtı seçilmedi.");
    const Node& node = m_nodes.at(m_current);
    QString info = node.name + QLatin1Char('\n') + node.path + QStringLiteral("\nSürücü: ") + node.driver +
                   QStringLiteral("\nBiçim: ") +
                   (m_format == V4L2_PIX_FMT_MJPEG ? QStringLiteral("MJPEG") : QStringLiteral("YUYV"));
    if (m_size >= 0)
        info += QStringLiteral("\nBoyut: %1 x %2").arg(m_sizes.at(m_size).width()).arg(m_sizes.at(m_size).height());
    return info;
}

bool LinuxCamera::start()
{
    if (m_running) return true;
    // Without a chosen device, the first one is opened.
    if (m_fd < 0 && !selectDevice(m_current < 0 ? 0 : m_current)) return false;
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (m_size >= 0) {
        fmt.fmt.pix.width = static_cast<__u32>(m_sizes.at(m_size).width());
        fmt.fmt.pix.height = static_cast<__u32>(m_sizes.at(m_size).height());
    }
    fmt.fmt.pix.pixelformat = m_format;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    if (control(m_fd, VIDIOC_S_FMT, &fmt) != 0) return fail(QStringLiteral("Görüntü biçimi ayarlanamadı"));
    // The driver may adjust the request to what it supports. decode() reads frames by these
    // values, so they are taken from the answer, not from the request.
    m_format = fmt.fmt.pix.pixelformat;
    m_active = QSize(static_cast<int>(fmt.fmt.pix.width), static_cast<int>(fmt.fmt.pix.height));

    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (control(m_fd, VIDIOC_REQBUFS, &req) != 0) return fail(QStringLiteral("Görüntü tamponları alınamadı"));
    // The driver may grant another number than the four asked for; req.count now holds the granted
    // one.
    for (__u32 i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (control(m_fd, VIDIOC_QUERYBUF, &buf) != 0) {
            fail(QStringLiteral("Görüntü tamponu okunamadı"));
            stop();
            return false;
        }
        void* start = ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buf.m.offset);
        if (start == MAP_FAILED) {
            fail(QStringLiteral("Görüntü tamponu eşlenemedi"));
            stop();
            return false;
        }
        // Recorded before queueing, so that stop() also unmaps this buffer if the next step fails.
        m_buffers.append({start, buf.length});
        // The driver can fill only buffers that are queued, so all are handed over before
        // streaming starts.
        if (control(m_fd, VIDIOC_QBUF, &buf) != 0) {
            fail(QStringLiteral("Görüntü tamponu verilemedi"));
            stop();
            return false;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (control(m_fd, VIDIOC_STREAMON, &type) != 0) {
        fail(QStringLiteral("Görüntü başlatılamadı"));
        stop();
        return false;
    }
    m_running = true;
    return true;
}

void LinuxCamera::stop()
{
    // Without an open device there is nothing to release, which makes repeated calls harmless.
    if (m_fd < 0) return;
    if (m_running) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        control(m_fd, VIDIOC_STREAMOFF, &type);
    }
    // Unmapped before the request below, as a driver may refuse to free buffers still mapped.
    for (const Buffer& b : std::as_const(m_buffers)) ::munmap(b.start, b.length);
    if (!m_buffers.isEmpty() || m_running) {
        // The count stays 0, which asks the driver to free its buffers.
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        control(m_fd, VIDIOC_REQBUFS, &req);
    }
    m_buffers.clear();
    m_running = false;
}

// Starts the stream when needed and blocks the caller until a frame arrives or the wait runs out.
std::optional<QImage> LinuxCamera::grab()
{
    if (!m_running && !start()) return std::nullopt;
    pollfd p{m_fd, POLLIN, 0};
    int ready;
    do {
        // Waits up to 3000 ms; a signal restarts the full wait. The device is opened non-blocking,
        // so dequeuing without this wait would fail when no frame is ready.
        ready = ::poll(&p, 1, 3000);
    } while (ready == -1 && errno == EINTR);
    if (ready <= 0) {
        m_error = QStringLiteral("Kameradan görüntü gelmedi.");
        return std::nullopt;
    }
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (control(m_fd, VIDIOC_DQBUF, &buf) != 0) {
        fail(QStringLiteral("Görüntü alınamadı"));
        return std::nullopt;
    }
    QImage frame;
    // Decoded before the buffer is queued again, because the driver may then overwrite it; the
    // image holds its own pixels.
    if (buf.index < static_cast<__u32>(m_buffers.size()))
        frame = decode(static_cast<const uchar*>(m_buffers.at(static_cast<int>(buf.index)).start), buf.bytesused);
    // Given back even when decoding failed; otherwise each bad frame would leave the driver one
    // buffer fewer.
    control(m_fd, VIDIOC_QBUF, &buf);
    if (frame.isNull()) {
        m_error = QStringLiteral("Kameradan gelen görüntü çözülemedi.");
        return std::nullopt;
    }
    return frame;
}

QImage LinuxCamera::decode(const uchar* data, size_t used) const
{
    if (m_format == V4L2_PIX_FMT_MJPEG) return QImage::fromData(data, static_cast<int>(used), "JPG");
    // YUYV: two pixels in four bytes (Y0 U Y1 V), BT.601.
    const int w = m_active.width();
    const int h = m_active.height();
    // Two bytes a pixel: 640 x 480 needs 614400 bytes. A shorter frame gives a null image, which
    // grab() reports.
    if (w <= 0 || h <= 0 || used < static_cast<size_t>(w) * static_cast<size_t>(h) * 2) return {};
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const uchar* in = data + static_cast<size_t>(y) * static_cast<size_t>(w) * 2;
        // Asked for on each row, since QImage pads rows to a multiple of four bytes.
        uchar* out = image.scanLine(y);
        for (int x = 0; x + 1 < w; x += 2, in += 4) {
            // Both pixels of the pair share these two colour values, stored with 128 as zero.
            const int u = in[1] - 128;
            const int v = in[3] - 128;
            for (int k = 0; k < 2; ++k) {
                // Fixed-point arithmetic scaled by 256; adding 128 rounds before the shift. With
                // neutral colour, brightness 16 gives 0, and 235 gives (219 * 298 + 128) >> 8 =
                // 255.
                const int c = (in[k * 2] - 16) * 298;
                *out++ = clamp((c + 409 * v + 128) >> 8);
                *out++ = clamp((c - 100 * u - 208 * v + 128) >> 8);
                *out++ = clamp((c + 516 * u + 128) >> 8);
            }
        }
    }
    return image;
}

}  // namespace nor::shell
