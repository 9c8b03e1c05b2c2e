/*
 * Dials numbers through a serial modem or hands them to the desktop as a tel: link, and reports
 * progress as state texts. makeDialer picks one of the two from the settings file. With the modem,
 * dial and hangUp write commands, and the replies come back later through readAnswers and answer,
 * which may end the call themselves. m_inCall links the two sides: it decides how an "OK" is
 * reported and whether the destructor must hang up.
 */
#include "dialer.h"

#include "connectionsettings.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>

namespace nor::messaging {

bool Dialer::isDialable(const QString& number)
{
    static const QRegularExpression allowed(QStringLiteral("^[0-9,*#+wWpP ]+$"));
    // The pattern accepts blanks, so a number made only of blanks would match it; the trimmed test
    // refuses that case.
    return !number.trimmed().isEmpty() && allowed.match(number).hasMatch();
}

ModemDialer::ModemDialer(const QString& portName, int baudRate, QObject* parent)
    : Dialer(parent), m_port(std::make_unique<QSerialPort>(portName))
{
    m_port->setBaudRate(baudRate);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    // A port that fails to open raises no error here; isReady stays false and dial reports it.
    if (m_port->open(QIODevice::ReadWrite))
        connect(m_port.get(), &QSerialPort::readyRead, this, [this] { readAnswers(); });
}

ModemDialer::~ModemDialer()
{
    // A call still up is ended before the port closes. write only buffers, so flush pushes the
    // command out first.
    if (m_port->isOpen()) {
        if (m_inCall) m_port->write("ATH\r");
        m_port->flush();
        m_port->close();
    }
}

bool ModemDialer::isReady() const
{
    return m_port->isOpen();
}

bool ModemDialer::dial(const QString& number)
{
    if (!isReady()) {
        emit stateText(QStringLiteral("Error in lineMakeCall"));
        return false;
    }
    if (!isDialable(number)) {
        emit stateText(QStringLiteral("Geçersiz numara: yalnız rakam, ',', '*', '#', '+' olabilir"));
        return false;
    }
    QString digits = number;
    digits.remove(QLatin1Char(' '));
    // A voice call to "9, 123 45" sends "ATDT9,12345;" and a carriage return.
    m_port->write("ATDT" + digits.toLatin1() + (m_voice ? ";" : "") + "\r");
    // Set before the modem replies, so that its "OK" is reported as "Proceeding".
    m_inCall = true;
    emit stateText(QStringLiteral("Dialing"));
    return true;
}

void ModemDialer::hangUp()
{
    if (!isReady()) {
        emit stateText(QStringLiteral("Error in lineDrop"));
        return;
    }
    m_port->write("ATH\r");
    // Cleared before the modem answers the hang-up, so that the "OK" to it is not taken for a call
    // in progress.
    m_inCall = false;
    emit stateText(QStringLiteral("Idle - call deallocated"));
    emit callEnded();
}

void ModemDialer::readAnswers()
{
    m_pending += m_port->readAll();
    // Data may arrive in pieces, so an unfinished line waits in m_pending: "BU" followed by
    // "SY\r\n" gives one "BUSY". The "\n" left over is trimmed from the next line.
    for (qsizetype end = m_pending.indexOf('\r'); end >= 0; end = m_pending.indexOf('\r')) {
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        if (!line.isEmpty()) answer(line);
    }
}

void ModemDialer::answer(const QByteArray& line)
{
    if (line.startsWith("AT")) return;  // the modem's echo of our command
    if (line == "OK") {
        emit stateText(m_inCall ? QStringLiteral("Proceeding") : QStringLiteral("LINE_REPLY ok"));
    } else if (line.startsWith("CONNECT")) {
        emit stateText(QStringLiteral("Connected: ") + QString::fromLatin1(line.mid(7).trimmed()));
    } else if (line == "BUSY") {
        emit stateText(QStringLiteral("Busy"));
        emit stateText(QStringLiteral("Disconnected: busy"));
        // hangUp also reports the idle state and emits callEnded, so neither is repeated here.
        hangUp();
    } else if (line == "NO CARRIER" || line == "NO ANSWER") {
        emit stateText(QStringLiteral("Disconnected: normal"));
        hangUp();
    } else if (line == "ERROR" || line == "NO DIALTONE") {
        emit stateText(QStringLiteral("Reply error"));
        // This branch sends no hang-up command, so it clears the flag and reports the end itself.
        m_inCall = false;
        emit callEnded();
    }
}

TelLinkDialer::TelLinkDialer(std::function<bool(const QUrl&)> open, QObject* parent)
    : Dialer(parent), m_open(std::move(open))
{}

bool TelLinkDialer::dial(const QString& number)
{
    if (!isDialable(number)) {
        emit stateText(QStringLiteral("Geçersiz numara: yalnız rakam, ',', '*', '#', '+' olabilir"));
        return false;
    }
    // A desktop telephone program dials the number itself: no outside-line pause.
    QString digits = number;
    // Blanks go first so that "9, 123" is recognised by its "9," prefix and becomes "123". The
    // other commas go only after that test, which needs the first one.
    digits.remove(QLatin1Char(' '));
    if (digits.startsWith(QLatin1String("9,"))) digits = digits.mid(2);
    digits.remove(QLatin1Char(','));
    // An empty std::function throws when called, so it is tested before the call.
    if (!m_open || !m_open(QUrl(QStringLiteral("tel:") + digits))) {
        emit stateText(QStringLiteral("Error in lineMakeCall"));
        return false;
    }
    emit stateText(QStringLiteral("Dialing"));
    return true;
}

void TelLinkDialer::hangUp()
{
    // Sends nothing to the telephone program; it only reports the call as over.
    emit stateText(QStringLiteral("Idle - call deallocated"));
    emit callEnded();
}

std::unique_ptr<Dialer> makeDialer(const QString& programFolder, std::function<bool(const QUrl&)> openLink)
{
    QSettings ini(shell::ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    const QString port = ini.value(QStringLiteral("Telefon/Modem")).toString().trimmed();
    // A configured modem is used even when its port does not open; there is no fall back to the
    // tel: link.
    if (!port.isEmpty()) {
        bool ok = false;
        int baud = ini.value(QStringLiteral("Telefon/Hiz")).toString().toInt(&ok);
        // A missing, unreadable, zero or negative speed becomes 9600.
        if (!ok || baud <= 0) baud = 9600;
        return std::make_unique<ModemDialer>(port, baud);
    }
    return std::make_unique<TelLinkDialer>(std::move(openLink));
}

}  // namespace nor::messaging
