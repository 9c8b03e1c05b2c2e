#pragma once

#include "tablerecords.h"

/// @brief The column lists of the personnel subsystem's own tables, each
/// with the caption its windows show a column under: the personnel cards,
/// the payroll rows, the attendance rows and the job applications.
namespace nor::personnel {

/// `EKBILGI`: one card per employee of a company.
[[nodiscard]] const columns::TableRecords& cardRecords();
/// `BODRO`: one employee's pay for one month.
[[nodiscard]] const columns::TableRecords& payrollRecords();
/// `PERSONELTAKIP`: one person's attendance on one day.
[[nodiscard]] const columns::TableRecords& attendanceRecords();
/// `INSANKAYNAKLARI`: one job application.
[[nodiscard]] const columns::TableRecords& applicantRecords();

}  // namespace nor::personnel
