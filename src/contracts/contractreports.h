#pragma once

#include "reportquery.h"
#include "rights.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor::contracts {

/// The rights module the contract reports read.
inline const QString kContractRightsModule = QStringLiteral("sozlesme");

/// One item of "Özel Raporlar": the contracts of the list grouped by a
/// column, with their count and contract total, printed with a layout.
struct ContractGroupReport {
    QString caption;  ///< the menu item
    QString column;   ///< the column grouped by
    QString layout;   ///< the layout file
    QString title;    ///< the layout's "Mraporadi" text
};

/// An amount box compared with a column as its side box says: "K" below,
/// "B" above, "E" or nothing equal.
[[nodiscard]] shell::Criterion sidedAmount(const char* amountBox, const char* sideBox, const char* column);

/// @brief The contract reports window `Tfrm_sozlesmerapor` over the
/// installation contracts: about a hundred criteria on eight pages (every
/// value bound, "İçindeki Kelime İle Ara" as an escaped containment search),
/// the order box, the seven totals, the grouped reports and the printouts of
/// the list. Money columns and totals show only to users whose rights row
/// grants them.
class ContractReports : public shell::ReportQuery {
public:
    /// `moneyShown`: the money columns are in the grid and the totals are taken.
    ContractReports(Database& db, Transaction& tr, shell::LoginContext ctx, bool moneyShown);

    /// The window's definition; without money the money columns and the totals are left out.
    [[nodiscard]] static shell::ReportDefinition definitionFor(bool moneyShown);
    /// The grid columns a user without money rights does not see.
    [[nodiscard]] static const QStringList& moneyColumns();
    /// Money is shown when the user has a rights row of "sozlesme" and it
    /// grants `OZELYETKI1`, or does not restrict with `OZELYETKI2`. No row grants nothing.
    [[nodiscard]] static bool moneyShown(const shell::Rights& rights);
    /// A double-click opens the contract: `OZELYETKI1`.
    [[nodiscard]] static bool mayOpenContract(const shell::Rights& rights);

    /// "Özel Raporlar", in the menu's order.
    [[nodiscard]] static const QList<ContractGroupReport>& groupReports();
    /// "Rapor Örnekleri": caption and layout, in the menu's order.
    [[nodiscard]] static const QList<shell::PrintChoice>& printouts();
    /// The group report of a column of `groupReports()` over the last
    /// listing: `ACIKLAMA`, `ADET`, `TUTAR1` (the sum of `TOPLAMBEDEL`); none for any other column.
    [[nodiscard]] std::optional<columns::ListStatement> groupBy(const QString& column) const;

    [[nodiscard]] bool moneyShown() const { return m_moneyShown; }

private:
    bool m_moneyShown;
};

}  // namespace nor::contracts
