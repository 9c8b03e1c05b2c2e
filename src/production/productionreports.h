#pragma once

#include "pickerdefinition.h"
#include "reportdefinition.h"

namespace nor::production {

/// "Üretim Emri Arama" (`Tfrm_uretimara`): the company's production orders,
/// newest first, searched by their number, product or name.
[[nodiscard]] shell::PickerDefinition orderPickerDefinition();

/// @brief "Üretim Raporu" (`Tfrm_uretimrapor`): the company's production
/// orders by their recipe, machine, dates, numbers, product and order
/// fields (every value bound), their count with the sums of `TUTAR` and
/// `ISTENENMIKTAR`, the three order layouts and the group report by a
/// column of the order box (`ACIKLAMA`, `ADET`, `TTUTARI`, `TMIKTAR`). The
/// order box offers only columns of `URETIMEMRI`.
[[nodiscard]] shell::ReportDefinition productionReportDefinition();

}  // namespace nor::production
