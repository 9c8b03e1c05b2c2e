#pragma once

#include "logincontext.h"
#include "reportquery.h"

namespace nor::translation {

/// The layouts of the translation lists.
inline const QString kTranslationReportLayout1 = QStringLiteral("tercumeraporu1.frf");
inline const QString kTranslationReportLayout2 = QStringLiteral("tercumeraporu2.frf");
inline const QString kTranslationIncomeLayout = QStringLiteral("tercumegelirgider1.frf");
inline const QString kTranslationCustomersLayout = QStringLiteral("tercumemusteriraporu1.frf");
inline const QString kTranslationTranslatorsLayout = QStringLiteral("tercumecevirmenraporu1.frf");
inline const QString kTranslationGroupLayout = QStringLiteral("tercumegrupraporu1.frf");

/// @brief "Tercüme Raporları": the company's translation jobs (the user's
/// own only under `KENDIKAYDINIGOR`) by dates, codes and numbers, languages,
/// marks and the character counts received (`GELENKAREKTERSAYISI`) and
/// delivered (`KARAKTERSAYISI`); ordered and grouped by a column of a fixed
/// list, the group with the customer and translator totals and characters.
[[nodiscard]] shell::ReportDefinition translationReportDefinition(const shell::LoginContext& ctx, bool ownOnly);

/// The figures of the report's charts over its last listing, one row per
/// month of receipt (`AYLAR`) or per source or target language (`DILLER`),
/// each with its count of jobs (`ADET`) and customer total (`TGENEL`).
enum class TranslationChart { ByMonth, BySourceLanguage, ByTargetLanguage };
[[nodiscard]] columns::ListStatement translationChart(const shell::ReportQuery& query, TranslationChart chart);

}  // namespace nor::translation
