/*
 * Decides whether a stored address may go to the browser: it must parse strictly, use http or
 * https, name a host and pass the shell's own check, and opening repeats that decision first.
 */
#include "stockcardlinks.h"

#include "urlopener.h"

#include <QUrl>

namespace nor::stock {

bool StockCardLinks::mayOpen(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && shell::isSafeWebAddress(address.trimmed());
}

bool StockCardLinks::open(const QString& address)
{
    return mayOpen(address) && shell::openWebAddress(address.trimmed());
}

}  // namespace nor::stock
