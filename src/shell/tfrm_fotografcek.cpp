/*
 * Shows a live camera preview, takes a still picture from it and links that picture to the record
 * given by a prefix and a key. The window and m_capture share one device: a timer grabs frames for
 * the preview, while stills and linking go through m_capture. The storage folder must be prepared
 * before any device is listed. The timer should run only while the device does, so starting begins
 * with the device and stopping begins with the timer.
 */
#include "tfrm_fotografcek.h"

#include "messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::shell {

namespace {
const QSize kVideo(320, 240);
}

// Takes over the device, which must not be null because it is dereferenced for m_capture right
// away. Members are initialised in the order the class declares them, so m_device has to stand
// before m_capture there.
Tfrm_fotografcek::Tfrm_fotografcek(const QString& programFolder, const QString& prefix, const QString& key,
                                   std::unique_ptr<CameraDevice> device, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_device(std::move(device)),
      m_messages(messages),
      m_capture(programFolder, *m_device),
      m_prefix(prefix),
      m_key(key)
{
    setObjectName(QStringLiteral("frm_fotografcek"));
    setWindowTitle(QStringLiteral("Norelsa Cari Fotoğraf İlişkilendirme"));

    auto* layout = new QVBoxLayout(this);
    auto* pictures = new QHBoxLayout;
    VideoDisplay = new QLabel(this);
    VideoDisplay->setObjectName(QStringLiteral("VideoDisplay"));
    VideoDisplay->setFixedSize(kVideo);
    VideoDisplay->setAlignment(Qt::AlignCenter);
    VideoDisplay->setStyleSheet(QStringLiteral("background: black;"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kVideo);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    pictures->addWidget(VideoDisplay);
    pictures->addSpacing(20);
    pictures->addWidget(Image1);
    pictures->addStretch();
    layout->addLayout(pictures);

    auto* controls = new QHBoxLayout;
    grp_aygit = new QGroupBox(QStringLiteral("Video Aygıtı"), this);
    auto* g = new QGridLayout(grp_aygit);
    cmb_aygit = new QComboBox(grp_aygit);
    cmb_aygit->setObjectName(QStringLiteral("cmb_aygit"));
    cmb_aygit->setMinimumWidth(180);
    cmb_boyut = new QComboBox(grp_aygit);
    cmb_boyut->setObjectName(QStringLiteral("cmb_boyut"));
    btn_aygit = new QPushButton(QStringLiteral("Aygıt"), grp_aygit);
    btn_baslat = new QPushButton(QStringLiteral("Başlat"), grp_aygit);
    btn_durdur = new QPushButton(QStringLiteral("Durdur"), grp_aygit);
    g->addWidget(cmb_aygit, 0, 0, 1, 3);
    g->addWidget(cmb_boyut, 1, 0, 1, 3);
    g->addWidget(btn_aygit, 2, 0);
    g->addWidget(btn_baslat, 2, 1);
    g->addWidget(btn_durdur, 2, 2);
    controls->addWidget(grp_aygit);
    auto* take = new QGroupBox(this);
    auto* t = new QVBoxLayout(take);
    btn_resmicek = new QPushButton(QStringLiteral("Resmi Çek"), take);
    btn_iliskilendir = new QPushButton(QStringLiteral("İlişkilendir"), take);
    t->addWidget(btn_resmicek);
    t->addWidget(btn_iliskilendir);
    controls->addWidget(take);
    mm_log = new QPlainTextEdit(this);
    mm_log->setObjectName(QStringLiteral("mm_log"));
    mm_log->setReadOnly(true);
    controls->addWidget(mm_log, 1);
    layout->addLayout(controls);

    tmr_onizleme = new QTimer(this);
    // A tick every 100 ms asks for at most about ten frames a second.
    tmr_onizleme->setInterval(100);
    connect(tmr_onizleme, &QTimer::timeout, this, &Tfrm_fotografcek::previewFrame);
    // activated is sent only when the user picks an entry, so the setCurrentIndex calls in this
    // class do not run the two change handlers.
    connect(cmb_aygit, &QComboBox::activated, this, &Tfrm_fotografcek::cmb_aygitChange);
    connect(cmb_boyut, &QComboBox::activated, this, &Tfrm_fotografcek::cmb_boyutChange);
    connect(btn_aygit, &QPushButton::clicked, this, &Tfrm_fotografcek::btn_aygitClick);
    connect(btn_baslat, &QPushButton::clicked, this, &Tfrm_fotografcek::btn_baslatClick);
    connect(btn_durdur, &QPushButton::clicked, this, &Tfrm_fotografcek::btn_durdurClick);
    connect(btn_resmicek, &QPushButton::clicked, this, &Tfrm_fotografcek::btn_resmicekClick);
    connect(btn_iliskilendir, &QPushButton::clicked, this, &Tfrm_fotografcek::btn_iliskilendirClick);

    // The folder first; without it the devices are not listed.
    QString problem;
    // On failure the window still opens, with its buttons connected but both combo boxes empty. On
    // success the returned text becomes the first log line.
    const std::optional<QString> storage = m_capture.prepare(&problem);
    if (!storage) {
        m_messages.error(problem);
        return;
    }
    {
        // The first item added to an empty combo box becomes current by itself; the blocker keeps
        // that change from being signalled while the box is being filled.
        const QSignalBlocker quiet(cmb_aygit);
        cmb_aygit->addItems(m_device->devices());
    }
    // A device that is already selected is kept; otherwise the first one is tried. The box then
    // shows what the device reports, and an index of -1 leaves it without a selection.
    if (m_device->currentDevice() < 0 && cmb_aygit->count() > 0) m_device->selectDevice(0);
    cmb_aygit->setCurrentIndex(m_device->currentDevice());
    fillSizes();
    mm_log->appendPlainText(*storage);
}

// Covers a window that is destroyed without having been closed. The members are still alive in the
// destructor body, so the device can be used here.
Tfrm_fotografcek::~Tfrm_fotografcek()
{
    m_device->stop();
}

// Empty parts are skipped, so an empty log gives an empty list and not one empty line.
QStringList Tfrm_fotografcek::log() const
{
    return mm_log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void Tfrm_fotografcek::report(const QString& problem)
{
    if (!problem.isEmpty()) m_messages.warning(problem);
}

// Rebuilds the size list for the current device. Entries keep the device's order, because
// cmb_boyutChange passes the box's index straight to selectSize. A size of 640 by 480 appears as
// "640 x 480".
void Tfrm_fotografcek::fillSizes()
{
    const QSignalBlocker quiet(cmb_boyut);
    cmb_boyut->clear();
    for (const QSize& s : m_device->sizes())
        cmb_boyut->addItem(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
    cmb_boyut->setCurrentIndex(m_device->currentSize());
}

// The preview stops first and stays stopped until "Başlat" is pressed again. Setting the index
// from the device afterwards puts the box back when the choice was refused, and the sizes are read
// again because they belong to the device.
void Tfrm_fotografcek::cmb_aygitChange()
{
    tmr_onizleme->stop();
    if (!m_device->selectDevice(cmb_aygit->currentIndex())) report(m_device->lastError());
    cmb_aygit->setCurrentIndex(m_device->currentDevice());
    fillSizes();
}

// The still on show is cleared whether or not the new size is accepted. Only the label is emptied;
// m_capture is not told.
void Tfrm_fotografcek::cmb_boyutChange()
{
    if (!m_device->selectSize(cmb_boyut->currentIndex())) report(m_device->lastError());
    Image1->clear();
}

void Tfrm_fotografcek::btn_aygitClick()
{
    m_messages.information(m_device->describe());
}

void Tfrm_fotografcek::btn_baslatClick()
{
    // The timer starts only after the device has, as otherwise the first tick would ask a stopped
    // device for a frame.
    if (!m_device->start()) {
        report(m_device->lastError());
        return;
    }
    tmr_onizleme->start();
}

void Tfrm_fotografcek::btn_durdurClick()
{
    // The timer goes first so that no tick can reach a device that has been stopped.
    tmr_onizleme->stop();
    m_device->stop();
}

void Tfrm_fotografcek::previewFrame()
{
    const std::optional<QImage> frame = m_device->grab();
    if (!frame) {
        // A device that stopped giving frames ends the preview once, with its reason.
        tmr_onizleme->stop();
        report(m_device->lastError());
        return;
    }
    // The frame is fitted into the 320 by 240 label with its proportions kept: 640 by 480 fills
    // it, while 640 by 360 becomes 320 by 180 and is centred on the black background.
    VideoDisplay->setPixmap(QPixmap::fromImage(*frame).scaled(VideoDisplay->size(), Qt::KeepAspectRatio));
}

// A failed attempt reports its reason and leaves the previous still on show.
void Tfrm_fotografcek::btn_resmicekClick()
{
    QString problem;
    const std::optional<QImage> frame = m_capture.takePicture(&problem);
    if (!frame) {
        report(problem);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(*frame).scaled(Image1->size(), Qt::KeepAspectRatio));
}

void Tfrm_fotografcek::btn_iliskilendirClick()
{
    QString problem;
    // No image is passed along, so bind works from what m_capture itself holds, not from the
    // scaled copy in Image1.
    const std::optional<QString> line = m_capture.bind(m_prefix, m_key, &problem);
    if (!line) {
        report(problem);
        return;
    }
    mm_log->appendPlainText(*line);
}

// Closing does the same as "Durdur", so neither the timer nor the device keeps running behind a
// hidden window.
void Tfrm_fotografcek::closeEvent(QCloseEvent* event)
{
    tmr_onizleme->stop();
    m_device->stop();
    QDialog::closeEvent(event);
}

}  // namespace nor::shell
