#pragma once

#include "logincontext.h"
#include "reportquery.h"

namespace nor::stock {

/// The entry and exit totals of "Stok Hareket Raporu".
struct MovementReportTotals {
    double girisTutar = 0, girisMiktar = 0, girisMiktar2 = 0;
    double cikisTutar = 0, cikisMiktar = 0, cikisMiktar2 = 0;
};

/// @brief "Stok Hareket Raporu": the stock movements a panel of criteria
/// selects (the current company or a company range), the entry and exit
/// totals of the listing, and the repair that turns empty amounts into 0.
/// Every typed value is bound; the order column comes from a fixed list.
class StockMovementReports : public shell::ReportQuery {
public:
    static const QString kEmptyZeroed;  ///< "Stok Harekette Boş Tutarlar 0 Yapıldı."

    StockMovementReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    [[nodiscard]] static shell::ReportDefinition definition();

    /// The entry rows' and the exit rows' sums over the last listing.
    [[nodiscard]] MovementReportTotals movementTotals();

    /// "Boş Tutarları 0 Yap": empty quantities, unit prices and amounts of
    /// the ledger become 0, one unit of work.
    void zeroEmptyAmounts();
};

}  // namespace nor::stock
