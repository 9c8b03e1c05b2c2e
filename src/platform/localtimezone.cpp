#include "localtimezone.h"

#include <QByteArray>
#include <QtGlobal>

namespace nor {

void cacheLocalTimeZone()
{
    // ":/etc/localtime" is the zone the system uses anyway; the C library
    // reads it once when TZ names it, and Qt takes it as the system zone.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

}  // namespace nor
