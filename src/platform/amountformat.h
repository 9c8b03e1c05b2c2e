#pragma once

#include <QString>

namespace nor::displayformat {

/// An amount as every box, status text and message shows it: "#,##0.00",
/// a zero as "0,00" beside the others, never a bare "0" nor "-0,00".
[[nodiscard]] QString formatAmount(double value);

}  // namespace nor::displayformat
