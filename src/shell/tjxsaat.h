#pragma once

#include "clockface.h"

#include <QColor>
#include <QDateTime>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QTimer;

namespace nor::shell {

/// The clock panel: an analogue face (hands, minute marks, hour points or
/// numerals, the day of the month) or a digital time text, inside a raised
/// and a lowered bevel. While `Active` it follows the system time, looking
/// four times a second and repainting when the second changes; inactive it
/// shows 00:00:00. A change of any setting shows at once on an inactive
/// clock and at the next tick on a running one.
class TJXSaat : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor SaatIbreRengi READ SaatIbreRengi WRITE setSaatIbreRengi)
    Q_PROPERTY(int SaatIbreUzunlugu READ SaatIbreUzunlugu WRITE setSaatIbreUzunlugu)
    Q_PROPERTY(int SaatIbreGenisligi READ SaatIbreGenisligi WRITE setSaatIbreGenisligi)
    Q_PROPERTY(QColor DakikaIbreRengi READ DakikaIbreRengi WRITE setDakikaIbreRengi)
    Q_PROPERTY(int DakikaIbreGenisligi READ DakikaIbreGenisligi WRITE setDakikaIbreGenisligi)
    Q_PROPERTY(int DakikaIbreUzunlugu READ DakikaIbreUzunlugu WRITE setDakikaIbreUzunlugu)
    Q_PROPERTY(QColor SaniyeIbreRengi READ SaniyeIbreRengi WRITE setSaniyeIbreRengi)
    Q_PROPERTY(int SaniyeIbreUzunlugu READ SaniyeIbreUzunlugu WRITE setSaniyeIbreUzunlugu)
    Q_PROPERTY(int SaniyeIbreGenisligi READ SaniyeIbreGenisligi WRITE setSaniyeIbreGenisligi)
    Q_PROPERTY(bool SaniyeIbresiniGoster READ SaniyeIbresiniGoster WRITE setSaniyeIbresiniGoster)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(bool SadeceIbreler READ SadeceIbreler WRITE setSadeceIbreler)
    Q_PROPERTY(QPixmap Resim READ Resim WRITE setResim)
    Q_PROPERTY(bool GunuGoster READ GunuGoster WRITE setGunuGoster)
    Q_PROPERTY(bool YaziGoster READ YaziGoster WRITE setYaziGoster)
public:
    explicit TJXSaat(QWidget* parent = nullptr);
    ~TJXSaat() override;

    [[nodiscard]] QColor SaatIbreRengi() const { return m_saatIbreRengi; }
    void setSaatIbreRengi(const QColor& c);
    [[nodiscard]] int SaatIbreUzunlugu() const { return m_saatIbreUzunlugu; }
    void setSaatIbreUzunlugu(int percent);
    [[nodiscard]] int SaatIbreGenisligi() const { return m_saatIbreGenisligi; }
    void setSaatIbreGenisligi(int width);
    [[nodiscard]] QColor DakikaIbreRengi() const { return m_dakikaIbreRengi; }
    void setDakikaIbreRengi(const QColor& c);
    [[nodiscard]] int DakikaIbreGenisligi() const { return m_dakikaIbreGenisligi; }
    void setDakikaIbreGenisligi(int width);
    [[nodiscard]] int DakikaIbreUzunlugu() const { return m_dakikaIbreUzunlugu; }
    void setDakikaIbreUzunlugu(int percent);
    [[nodiscard]] QColor SaniyeIbreRengi() const { return m_saniyeIbreRengi; }
    void setSaniyeIbreRengi(const QColor& c);
    [[nodiscard]] int SaniyeIbreUzunlugu() const { return m_saniyeIbreUzunlugu; }
    void setSaniyeIbreUzunlugu(int percent);
    [[nodiscard]] int SaniyeIbreGenisligi() const { return m_saniyeIbreGenisligi; }
    void setSaniyeIbreGenisligi(int width);
    /// False hides the second hand.
    [[nodiscard]] bool SaniyeIbresiniGoster() const { return m_saniyeIbresiniGoster; }
    void setSaniyeIbresiniGoster(bool on);
    [[nodiscard]] bool Active() const { return m_active; }
    void setActive(bool on);
    [[nodiscard]] TJXSaatStyle SaatStyle() const { return m_saatStyle; }
    void setSaatStyle(TJXSaatStyle style);
    [[nodiscard]] QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& c);
    [[nodiscard]] TJXRakamStyle RakamStyle() const { return m_rakamStyle; }
    void setRakamStyle(TJXRakamStyle style);
    [[nodiscard]] bool SadeceIbreler() const { return m_sadeceIbreler; }
    void setSadeceIbreler(bool on);
    /// Background picture, stretched into the face; a null pixmap removes it.
    [[nodiscard]] QPixmap Resim() const { return m_resim; }
    void setResim(const QPixmap& picture);
    [[nodiscard]] bool GunuGoster() const { return m_gunuGoster; }
    void setGunuGoster(bool on);
    [[nodiscard]] bool YaziGoster() const { return m_yaziGoster; }
    void setYaziGoster(bool on);

    /// The time the face shows: the time last drawn, 00:00:00 when inactive.
    [[nodiscard]] QTime shownTime() const { return m_shown.time(); }
    /// The digital face's text, in the system time format.
    [[nodiscard]] QString timeText() const;
    /// Where a running clock reads the time (the system clock by default).
    void setTimeSource(std::function<QDateTime()> source) { m_now = std::move(source); }
    /// One look at the clock, as the timer does it; true when it repainted.
    bool tick();

    /// Width of the bevels and border band around the face.
    static constexpr int kFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    void paintAnalog(QPainter& p, const QRect& inner);
    void paintDigital(QPainter& p, const QRect& inner);
    void paintFrame(QPainter& p);
    void paintHand(QPainter& p, const QPoint& centre, int radius, int percent, double angle, const QColor& colour,
                   int width);

    QColor m_saatIbreRengi{Qt::black};
    int m_saatIbreUzunlugu = 60;
    int m_saatIbreGenisligi = 5;
    QColor m_dakikaIbreRengi{Qt::black};
    int m_dakikaIbreGenisligi = 3;
    int m_dakikaIbreUzunlugu = 80;
    QColor m_saniyeIbreRengi{255, 0, 0};
    int m_saniyeIbreUzunlugu = 90;
    int m_saniyeIbreGenisligi = 1;
    bool m_saniyeIbresiniGoster = true;
    bool m_active = false;
    QDateTime m_shown;
    QTimer* m_timer;
    TJXSaatStyle m_saatStyle = TJXSaatStyle::csAnalog;
    QColor m_borderColor{192, 192, 192};
    TJXRakamStyle m_rakamStyle = TJXRakamStyle::dsPoints;
    bool m_sadeceIbreler = false;
    QPixmap m_resim;
    bool m_gunuGoster = true;
    bool m_yaziGoster = false;
    std::function<QDateTime()> m_now;
};

}  // namespace nor::shell
