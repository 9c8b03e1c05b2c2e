#pragma once

#include "reportdefinition.h"

namespace nor::transport {

/// @brief "Nakliye Raporu" (`Tfrm_nakliyerapor`): the company's transport
/// jobs of both manners by some forty criteria, their six totals, the list
/// layouts, the group report by the sort column (real job columns only)
/// and the fixed transport list.
[[nodiscard]] shell::ReportDefinition transportReportDefinition();

/// @brief "Nakliye Karne Raporları" (`Tfrm_nakliyeintkarnerapor`): the
/// company's carnets by ranges of their fields, both ends of a range
/// included, the running number compared as a number.
[[nodiscard]] shell::ReportDefinition carnetReportDefinition();

/// @brief "Masraf Raporu" (`Tfrm_masrafraporu`): the company's vehicle and
/// transport expenses by ranges and values of their fields, both ends of a
/// range included, the lists offering the values expenses are entered with;
/// the expense and customer-price totals, the general list and the group
/// report by the sort column.
[[nodiscard]] shell::ReportDefinition expenseReportDefinition();

}  // namespace nor::transport
