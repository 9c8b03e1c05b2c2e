/*
 * Maps the two file columns to a chooser mode and puts a looked-up value into a job record once it
 * fits the column's width.
 */
#include "translationlookups.h"

#include "translationjobs.h"

namespace nor::translation {

const QString TranslationLookups::kTooLong = QStringLiteral("%1 en fazla %2 karakter olabilir.");

QString TranslationLookups::chooserMode(const QString& column)
{
    if (column == QLatin1String("KAYNAKDOSYAYOLU")) return QStringLiteral("Tercüme1");
    if (column == QLatin1String("CIKANDOSYAYOLU")) return QStringLiteral("Tercüme2");
    return {};
}

std::optional<QString> TranslationLookups::take(columns::RecordValues& job, const QString& column, const QString& value)
{
    const columns::TableColumn* c = TranslationJobs::records().column(column);
    // A column that isn't found or has no width skips the check, and its value is still set.
    if (c && c->width > 0 && value.size() > c->width) return kTooLong.arg(c->caption).arg(c->width);
    job.set(column, value);
    return std::nullopt;
}

}  // namespace nor::translation
