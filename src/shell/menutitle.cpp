/*
 * Joins the program name, version, company code and title, and user into the main window's
 * caption, with fixed runs of spaces as separators.
 */
#include "menutitle.h"

#include "newdatabase.h"

namespace nor::shell {

QString MenuTitle::text(const LoginContext& ctx)
{
    return QStringLiteral("N O R E L S A  Muhasebe Programları  [ Ver:") +
           QString::fromLatin1(data::NewDatabase::kVersion) + QStringLiteral(" ]") + QString(16, QLatin1Char(' ')) +
           QStringLiteral("Şirket : ") + ctx.aktifsirketkodu + QStringLiteral("  [ ") + ctx.sirketunvani +
           QStringLiteral(" ]            Kullanıcı : ") + ctx.kullanici;
}

}  // namespace nor::shell
