#pragma once

#include "reportdefinition.h"

#include <QString>

namespace nor::contracts {

/// The survey reports window.
inline const QString kSurveyReportWindow = QStringLiteral("Tfrm_kesifraporu");
/// Its print ("Kesif Raporu").
inline const QString kSurveyReportLayout = QStringLiteral("kesifraporu1.frf");

/// @brief "Keşif Raporu": the company's site surveys by some forty
/// criteria (every value bound; the amount compared as its side box says,
/// "K" below, "B" above, "E" equal), their count, the sums of their offered
/// price and radiators, the sort box of fixed columns and the print.
[[nodiscard]] shell::ReportDefinition surveyReportDefinition();

}  // namespace nor::contracts
