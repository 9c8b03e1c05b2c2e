#pragma once

#include "tablerecords.h"

namespace nor::stock {

// The stock windows' records are kept by the platform's row mapper.
using columns::ColumnType;
using columns::dateColumn;
using columns::ListStatement;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::TableRecords;
using columns::textColumn;

}  // namespace nor::stock
