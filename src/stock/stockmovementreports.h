#pragma once

#include "documentsums.h"
#include "moneycolumns.h"

#include "layoutprint.h"
#include "logincontext.h"
#include "reportquery.h"
#include "stockcardmovements.h"
#include "stockrowsintl.h"

#include <memory>
#include <optional>
#include <utility>

namespace nor::stock {

/// The entry and exit totals of "Stok Hareket Raporu".
struct MovementReportTotals {
    double girisTutar = 0, girisMiktar = 0, girisMiktar2 = 0;
    double cikisTutar = 0, cikisMiktar = 0, cikisMiktar2 = 0;
    /// The rows of foreign documents kept without a rate, left out of the
    /// TL amounts above and named beside them ("kur yok: 200,37 USD").
    CurrencyAmounts girisWithoutRate, cikisWithoutRate;
};

/// The movements before the first date of a listing's range that pass its
/// other criteria (all of them when no first date is given): what the
/// balance print carries over.
struct MovementCarryOver {
    bool taken = false;  ///< false until a listing asks for it
    /// The amounts in TL, each row at its document's rate (kStockRowSums).
    double girisMiktar = 0, girisTutar = 0, cikisMiktar = 0, cikisTutar = 0;
    /// The rows of foreign documents kept without a rate, left out of the TL amounts.
    CurrencyAmounts girisWithoutRate, cikisWithoutRate;

    [[nodiscard]] double tutarFarki() const { return girisTutar - cikisTutar; }
    [[nodiscard]] double miktarFarki() const { return girisMiktar - cikisMiktar; }
    /// A sum as its box shows it: "0" for nothing, else "#,###.00"; empty before any.
    [[nodiscard]] QString text(double value) const;
    /// A difference as its box shows it: always "#,###.00"; empty before any.
    [[nodiscard]] QString differenceText(double value) const;
};

/// The balance print with the rows it reads: the listed movements in TL.
struct MovementBalancePrint : shell::LayoutPrint {
    ~MovementBalancePrint() override { report.clearData(); }
    std::unique_ptr<StockRowsInTl> rowsInTl;
};

/// @brief "Stok Hareket Raporu": the stock movements a panel of criteria
/// selects (the current company or a company range), the entry and exit
/// totals of the listing, and the repair that turns empty amounts into 0.
/// Every typed value is bound; the order column comes from a fixed list.
class StockMovementReports : public shell::ReportQuery {
public:
    static const QString kTotalsNote;   ///< how the totals are taken: in TL at each row's rate
    static const QString kEmptyZeroed;  ///< "Stok Harekette Boş Tutarlar 0 Yapıldı."

    StockMovementReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    [[nodiscard]] static shell::ReportDefinition definition();

    static const QString kCarryOverTick;    ///< "İşlem Tarihinden Önceki Kaytları Birleştir"
    static const QString kStartDateNeeded;  ///< the balance print without a first date
    static const QString kBalanceLayout;    ///< "stokhareketbakiyeli.frf"
    static const QString kFixedForm;        ///< the fixed movement form
    static const QString kSummaryLayout;    ///< "stokhareket3.frf"
    static const QString kCodeNameLayout;   ///< "stokhareketgrupraporu2.frf"

    /// The listing; with the carry-over tick also the carry-over sums.
    columns::ListStatement listele(const shell::CriteriaValues& values) override;

    /// The entry rows' and the exit rows' sums over the last listing.
    [[nodiscard]] MovementReportTotals movementTotals();
    /// The carry-over of the last listing that asked for it.
    [[nodiscard]] const MovementCarryOver& carryOver() const { return m_carryOver; }
    /// The carry-over of the movements listed last, computed now for a
    /// print; none when that listing had no first date.
    [[nodiscard]] std::optional<MovementCarryOver> listedCarryOver();

    /// "Bakiyeli Stok Raporu" on `layoutPath` over the listed rows: the
    /// carry-over from before `start` in the header, each row's amounts in TL
    /// at its document's rate and the running balances going on from the
    /// carry-over, the amount balance in TL. Throws ReportError.
    [[nodiscard]] static std::unique_ptr<MovementBalancePrint> balancePrint(const QString& layoutPath, Dataset& listed,
                                                                            const MovementCarryOver& carried,
                                                                            const QDate& start);

    /// The items of "Özel Raporlar" that group by one column: caption, column.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& summaryColumns();
    /// The last listing grouped by one column of summaryColumns() (`ACIKLAMA`,
    /// `ADET`, the entry, exit and difference sums); none for another column.
    [[nodiscard]] std::optional<shell::GroupedStatement> summary(const QString& column) const;
    /// "Stok Kodu ve Adına Göre Grup Rapor": the last listing grouped by code and name.
    [[nodiscard]] shell::GroupedStatement codeNameSummary() const;

    /// The "Grafik" tab: count, VAT, amount and quantity per month (months
    /// of different years add up) of one side, over the panel's criteria of
    /// the current company (the company range and the movement type left out).
    [[nodiscard]] QList<MonthTotals> monthly(const shell::CriteriaValues& values, Direction side);

    /// "Boş Tutarları 0 Yap": empty quantities, unit prices and amounts of
    /// the ledger become 0, one unit of work.
    void zeroEmptyAmounts();

private:
    [[nodiscard]] MovementCarryOver carryOverOf(const shell::CriteriaValues& values);

    MovementCarryOver m_carryOver;
};

}  // namespace nor::stock
