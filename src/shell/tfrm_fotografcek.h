#pragma once

#include "cameracapture.h"
#include "cameradevice.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace nor {
class Messages;
}

namespace nor::shell {

/// The camera window: a preview of the chosen video device, "Resmi Çek"
/// for a picture beside it and "İlişkilendir" for the record's picture file
/// (CameraCapture). The device stops when the window closes.
class Tfrm_fotografcek : public QDialog {
    Q_OBJECT
public:
    Tfrm_fotografcek(const QString& programFolder, const QString& prefix, const QString& key,
                     std::unique_ptr<CameraDevice> device, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fotografcek() override;

    void cmb_aygitChange();
    void cmb_boyutChange();
    void btn_aygitClick();
    void btn_baslatClick();
    void btn_durdurClick();
    void btn_resmicekClick();
    void btn_iliskilendirClick();

    [[nodiscard]] CameraDevice& device() { return *m_device; }
    /// The log box's lines.
    [[nodiscard]] QStringList log() const;

    QLabel* VideoDisplay;
    QLabel* Image1;        ///< the picture taken
    QGroupBox* grp_aygit;  ///< "Video Aygıtı"
    QComboBox* cmb_aygit;
    QComboBox* cmb_boyut;
    QPushButton* btn_aygit;
    QPushButton* btn_baslat;
    QPushButton* btn_durdur;
    QPushButton* btn_resmicek;
    QPushButton* btn_iliskilendir;
    QPlainTextEdit* mm_log;
    QTimer* tmr_onizleme;  ///< the preview's frames

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillSizes();
    void previewFrame();
    void report(const QString& problem);

    std::unique_ptr<CameraDevice> m_device;
    Messages& m_messages;
    CameraCapture m_capture;
    QString m_prefix;
    QString m_key;
};

}  // namespace nor::shell
