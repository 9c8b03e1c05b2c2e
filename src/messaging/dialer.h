#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QSerialPort;

namespace nor::messaging {

/// @brief A telephone line the dialer window calls through: dial a number,
/// hang up, and the call's progress as state texts ("Dialing", "Busy",
/// "Connected: ", "Disconnected: busy", "Idle - call deallocated", …).
class Dialer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    /// False when nothing was dialled (the reason came as a state text).
    virtual bool dial(const QString& number) = 0;
    virtual void hangUp() = 0;
    /// The line can dial (a modem that opened, a desktop that takes tel: links).
    [[nodiscard]] virtual bool isReady() const = 0;

    /// A number a line may be given: digits, the pause ",", "*", "#", "+",
    /// "W", "P" and blanks; anything else (a line end, a further command) is refused.
    [[nodiscard]] static bool isDialable(const QString& number);

signals:
    void stateText(const QString& line);
    /// The call is over; the line can dial again.
    void callEnded();
};

/// @brief A modem on a serial port: "ATDT" and the number (";" after it for a
/// voice call, so the modem hands the call to the handset), "ATH" to hang
/// up; its answers ("OK", "BUSY", "NO CARRIER", "CONNECT …") become state texts.
class ModemDialer : public Dialer {
    Q_OBJECT
public:
    explicit ModemDialer(const QString& portName, int baudRate = 9600, QObject* parent = nullptr);
    ~ModemDialer() override;

    /// Voice (the default) or data call.
    void setVoice(bool voice) { m_voice = voice; }
    [[nodiscard]] bool voice() const { return m_voice; }

    bool dial(const QString& number) override;
    void hangUp() override;
    [[nodiscard]] bool isReady() const override;

private:
    void readAnswers();
    void answer(const QByteArray& line);

    std::unique_ptr<QSerialPort> m_port;
    QByteArray m_pending;
    bool m_voice = true;
    bool m_inCall = false;
};

/// @brief Without a modem: the number goes to the desktop's telephone
/// program as a "tel:" link (a softphone, a paired mobile).
class TelLinkDialer : public Dialer {
    Q_OBJECT
public:
    explicit TelLinkDialer(std::function<bool(const QUrl&)> open, QObject* parent = nullptr);
    bool dial(const QString& number) override;
    void hangUp() override;
    [[nodiscard]] bool isReady() const override { return static_cast<bool>(m_open); }

private:
    std::function<bool(const QUrl&)> m_open;
};

/// The line of this computer: the modem named by `[Telefon] Modem=` (and
/// `Hiz=`) of norelsa.ini in the program folder, else the tel: hand-off.
[[nodiscard]] std::unique_ptr<Dialer> makeDialer(const QString& programFolder,
                                                 std::function<bool(const QUrl&)> openLink);

}  // namespace nor::messaging
