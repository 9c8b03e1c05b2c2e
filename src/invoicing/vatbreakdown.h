#pragma once

#include "invoiceline.h"

#include <QList>
#include <QString>

#include <array>

namespace nor::invoicing {

/// One slot of the VAT breakdown the printed invoices show.
struct VatSlot {
    QString rate;            ///< the rate as text ("18", "8,5"); empty: unused slot
    double KDVTUTARI = 0.0;  ///< VAT of the lines at that rate
    double NETTUTAR = 0.0;   ///< net amount of those lines
};

/// @brief The VAT breakdown by rate (`farkikdvoraninagoretutarinibulma`):
/// the lines grouped by `KDVORANI` in ascending order fill the three slots;
/// further rates are not kept and unused slots stay empty.
[[nodiscard]] std::array<VatSlot, 3> farkikdvoraninagoretutarinibulma(const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
