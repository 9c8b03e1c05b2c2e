/*
 * Turns a Firebird status vector into text, or into a thrown DbError that also carries the SQL
 * code and the list of gds codes.
 */
#include "fbstatus.h"

#include "cp1254.h"
#include "dberror.h"

namespace nor::fb {

QString errorText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[1024];
    // fb_interpret moves this pointer on one message per call and returns 0 at the end.
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) parts << cp1254::decode(buffer, qstrlen(buffer));
    return parts.join(QLatin1Char('\n'));
}

void check(const ISC_STATUS* status, const char* where)
{
    if (status[0] != 1 || status[1] == 0) return;
    QList<long> codes;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds) codes << static_cast<long>(*p);
        // A cstring argument takes two slots, its length and its address; the other kinds take
        // one.
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    Q_UNUSED(where);
    throw DbError(errorText(status), isc_sqlcode(status), codes);
}

}  // namespace nor::fb
