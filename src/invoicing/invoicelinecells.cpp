/*
 * Builds the picker request for a line cell's button: table `faturahareketi` and the cell's column
 * as text.
 */
#include "invoicelinecells.h"

namespace nor::invoicing {

shell::DistinctValueRequest lineValueRequest(LineValue value, const QString& stockCode)
{
    shell::DistinctValueRequest r;
    r.tablo = QStringLiteral("faturahareketi");
    switch (value) {
        case LineValue::KdvOrani:
            r.alan = QStringLiteral("Kdvorani");
            break;
        case LineValue::ParaBirimi:
            r.alan = QStringLiteral("parabirimi");
            break;
        case LineValue::DepoKodu:
            r.alan = QStringLiteral("DEPOKODU");
            break;
        // Price is the one case narrowed by stock; the code is trimmed, so blanks around it in the
        // cell do not enter the filter.
        case LineValue::Fiyat:
            r.alan = QStringLiteral("TUTAR");
            r.filtrealan1 = QStringLiteral("stokkodu");
            r.filtredeger1 = stockCode.trimmed();
            break;
    }
    return r;
}

}  // namespace nor::invoicing
