/*
 * Holds the operators' names and addresses, read from the ini file over built-in defaults, and
 * answers which kind of operator a name means. Relay names resolve to an index, and that index
 * selects the host from which the sending and report addresses are built.
 */
#include "smsoperators.h"

#include "connectionsettings.h"
#include "cp1254.h"

#include <QSettings>
#include <QUrl>

namespace nor::messaging {

const QString SmsOperators::kMobildev = QStringLiteral("Mobildev");
const QString SmsOperators::kEkomesaj = QStringLiteral("Ekomesaj");

namespace {

QString hostRoot(QString host)
{
    host = host.trimmed();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

}  // namespace

SmsOperators SmsOperators::load(const QString& programFolder)
{
    SmsOperators o;
    QSettings ini(shell::ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sms"));
    const auto text = [&ini](const char* key, const QString& fallback) {
        // A blank value counts as unset, so a key left empty in the file cannot wipe out a
        // default.
        const QString v = ini.value(QLatin1String(key)).toString().trimmed();
        return v.isEmpty() ? fallback : v;
    };
    o.mobildevUrl = text("MobildevAdres", o.mobildevUrl);
    o.ekomesajUrl = text("EkomesajAdres", o.ekomesajUrl);
    o.relayNames[0] = text("Araci1Adi", o.relayNames[0]);
    o.relayNames[1] = text("Araci2Adi", o.relayNames[1]);
    o.relayHosts[0] = hostRoot(text("Araci1Adres", o.relayHosts[0]));
    o.relayHosts[1] = hostRoot(text("Araci2Adres", o.relayHosts[1]));
    bool ok = false;
    const qint64 factor = ini.value(QStringLiteral("RaporCarpan")).toString().toLongLong(&ok);
    // A missing or non-numeric value clears ok, and the default factor or offset then stands.
    if (ok) o.reportFactor = factor;
    const qint64 offset = ini.value(QStringLiteral("RaporFark")).toString().toLongLong(&ok);
    if (ok) o.reportOffset = offset;
    return o;
}

QStringList SmsOperators::names() const
{
    return {kMobildev, kEkomesaj, relayNames[0], relayNames[1]};
}

// Names must match exactly, including case. The fixed names are tested first, so they win over a
// relay configured with the same name.
SmsOperators::Kind SmsOperators::kind(const QString& name) const
{
    if (name == kMobildev) return Kind::Mobildev;
    if (name == kEkomesaj) return Kind::Ekomesaj;
    if (relayIndex(name) >= 0) return Kind::Relay;
    return Kind::None;
}

int SmsOperators::relayIndex(const QString& name) const
{
    if (name.isEmpty()) return -1;
    if (name == relayNames[0]) return 0;
    if (name == relayNames[1]) return 1;
    return -1;
}

QString SmsOperators::relayUrl(int relay) const
{
    if (relay < 0 || relay > 1 || relayHosts[relay].isEmpty()) return {};
    return relayHosts[relay] + QStringLiteral("/zzz_get.php");
}

qint64 SmsOperators::checkNumber(const QString& userName) const
{
    qint64 sum = 0;
    // The cast keeps bytes above 127 positive where char is signed: "ş" is 254 in Windows-1254,
    // not -2. With factor 3 and offset 10, "AB" gives (65 + 66) * 3 - 10 = 383.
    for (const char c : cp1254::encode(userName)) sum += static_cast<unsigned char>(c);
    return sum * reportFactor - reportOffset;
}

QString SmsOperators::reportUrl(int relay, const QString& userName) const
{
    if (relay < 0 || relay > 1 || relayHosts[relay].isEmpty()) return {};
    // The name is percent-encoded from UTF-8, while the check number sums its Windows-1254 bytes.
    return relayHosts[relay] + QStringLiteral("/smsrapor_.php?k=") +
           QString::fromLatin1(QUrl::toPercentEncoding(userName)) + QStringLiteral("&k_k=") +
           QString::number(checkNumber(userName));
}

}  // namespace nor::messaging
