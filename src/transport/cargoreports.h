#pragma once

#include "reportdefinition.h"

namespace nor::transport {

/// @brief ".:: Taşıma Raporları ::." (`Tfrm_tasimaraporlari`): the company's
/// cargo jobs by position, account and place, date ranges with both days
/// included, currency and state; sorted by a column of a fixed list; three
/// list layouts.
[[nodiscard]] shell::ReportDefinition cargoReportDefinition();

/// @brief ".::Gümrük Masraf Raporlari ::." (`Tfrm_gumrukraporlari`): the
/// expense lines of the company's customs declarations by date range (both
/// days included), kind, account, state, person, office, VAT rate and
/// currency; two list layouts.
[[nodiscard]] shell::ReportDefinition customsExpenseReportDefinition();

}  // namespace nor::transport
