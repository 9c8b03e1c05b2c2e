#include "vatbreakdown.h"

#include "displayformat.h"

#include <map>

namespace nor::invoicing {

std::array<VatSlot, 3> farkikdvoraninagoretutarinibulma(const QList<InvoiceLine>& lines)
{
    struct Group {
        double vat = 0.0;
        double net = 0.0;
    };
    std::map<double, Group> byRate;
    for (const InvoiceLine& l : lines) {
        Group& g = byRate[l.KDVORANI];
        g.vat += l.KDVTUTARI;
        g.net += l.NETTUTAR;
    }
    std::array<VatSlot, 3> breakdown;
    auto it = byRate.begin();
    for (VatSlot& slot : breakdown) {
        if (it == byRate.end()) break;
        slot = {displayformat::formatNumber(it->first, QString()), it->second.vat, it->second.net};
        ++it;
    }
    return breakdown;
}

}  // namespace nor::invoicing
