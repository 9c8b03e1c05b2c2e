#pragma once

#include "distinctvaluequery.h"

#include <QString>

namespace nor::invoicing {

/// The line columns whose cell button offers the values already entered.
enum class LineValue {
    KdvOrani,    ///< "KDV%"
    ParaBirimi,  ///< "P.B"
    Fiyat,       ///< "FIYAT": the prices entered before for the line's stock
    DepoKodu,    ///< "DEPO KODU"
};

/// The distinct-value picker's request for a line cell's button: table
/// "faturahareketi" and the cell's column; the price lists only the rows of
/// the line's stock.
[[nodiscard]] shell::DistinctValueRequest lineValueRequest(LineValue value, const QString& stockCode);

}  // namespace nor::invoicing
