/*
 * Tells from its wording whether a question would drop what the user entered, and runs a window's
 * work so that its failures become a message and a false result.
 */
#include "messages.h"

#include "dberror.h"
#include "reporterror.h"

#include <QRegularExpression>

namespace nor {

bool questionDropsEntry(const QString& text)
{
    // Whole words only: "Fat.Kesildi mi ?" asks nothing of the kind.
    static const QRegularExpression words(
        QStringLiteral("\\b(sil(mek|insin|inecek|inip)|vazgeç\\w*|iptal|İptal|İPTAL)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A bare "sil" needs one of the listed endings, so "Silmek" matches and "silindi" does not;
    // "vazgeç" takes any ending.
    return words.match(text).hasMatch();
}

bool runReportingErrors(Messages& messages, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        messages.error(e.message());
        return false;
    } catch (const ReportError& e) {
        messages.error(e.message());
        return false;
    }
}

}  // namespace nor
