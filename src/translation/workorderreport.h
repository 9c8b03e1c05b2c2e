#pragma once

#include "pickerdefinition.h"
#include "reportquery.h"

namespace nor::translation {

/// The layouts of the report window's "Özel Raporlar".
inline const QString kWorkReportLayout1 = QStringLiteral("isprogramirapor1.frf");
inline const QString kWorkReportLayout2 = QStringLiteral("isprogramirapor2.frf");

/// @brief "İş Programı Raporu": the company's work orders by start, end
/// and registration dates, staff and job descriptions, source kind,
/// result, staff and customer; listed by key.
[[nodiscard]] shell::ReportDefinition workOrderReportDefinition();

/// @brief "İş Programı Ara": the company's work orders by a search column
/// (customer title first), typed searches newest first.
[[nodiscard]] shell::PickerDefinition workOrderPickerDefinition();

/// The report's listing: the definition's conditions in key order.
class WorkOrderReportQuery : public shell::ReportQuery {
public:
    using shell::ReportQuery::ReportQuery;
    columns::ListStatement listele(const shell::CriteriaValues& values) override;
};

}  // namespace nor::translation
