#pragma once

#include "tablerecords.h"

namespace nor::transport {

/// @brief The vehicle and transport expenses (`MASRAFLAR`): the column list
/// their rows are written and read by, wherever they are written.
[[nodiscard]] const columns::TableRecords& expenseRecords();

}  // namespace nor::transport
