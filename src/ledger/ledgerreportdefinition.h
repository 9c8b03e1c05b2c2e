#pragma once

#include "ledgercriteria.h"
#include "reportquery.h"

namespace nor::ledger {

/// @brief The ledger reports' list on the criteria-report frame: the
/// voucher lines of `GMUHASEBE1` under the criteria boxes (named after the
/// members of LedgerCriteria: "fisTarihi1", "hesapKodu2", …), the order box
/// of LedgerReports::orderColumns(), the rounded debit and credit totals,
/// the distinct-value pickers of the code boxes and the month range of the
/// first date box. The condition itself is LedgerReports' one builder.
[[nodiscard]] shell::ReportDefinition ledgerReportDefinition();

/// The criteria as the panel holds them.
[[nodiscard]] LedgerCriteria ledgerCriteriaOf(const shell::CriteriaValues& values);

/// The first box of a pair whose picked value goes into both boxes, with
/// its second box; empty for any other box.
[[nodiscard]] QString pairedBox(const QString& box);

/// @brief The ledger reports' statements over the frame's listing.
class LedgerReportQuery : public shell::ReportQuery {
public:
    LedgerReportQuery(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The last listing's lines (before any: the company's), as the trial
    /// balance, the period lock and the group reports take them.
    [[nodiscard]] LedgerCondition listed() const;

    /// The listing, with `ANAHESAPADI`: the name of each line's main
    /// account (`ANAHESAPKODU`) in the company's chart once the window has
    /// built a trial balance, which reads the chart; empty before.
    columns::ListStatement listele(const shell::CriteriaValues& values) override;
    /// From now on the listing names the main accounts.
    void nameMainAccounts() { m_mainAccountNames = true; }

    /// The list's debit and credit totals ("toplam" of the ".fr3" ledgers).
    [[nodiscard]] columns::ListStatement listTotals() const;
    /// The listed lines' journal groups ("master") and all their lines ("detay"), joined by `ANAHTAR`.
    [[nodiscard]] columns::ListStatement journalGroups() const;
    [[nodiscard]] columns::ListStatement journalLines() const;
    /// Every line of the company before a day, whatever the other criteria
    /// (zero without a day): the movement report's carried-forward totals.
    [[nodiscard]] columns::ListStatement carriedForward(const QDate& before) const;
    /// The listed lines grouped by a column of the order list; none for another column.
    [[nodiscard]] std::optional<columns::ListStatement> groups(const QString& column) const;
    /// The groups whose debits and credits differ by a kuruş or more.
    [[nodiscard]] std::optional<columns::ListStatement> unbalancedGroups(const QString& column) const;
    /// The voucher number (`FISNO`) of a line; empty when there is no such line of the company.
    [[nodiscard]] QString voucherNumberOf(qint64 kayitno);

private:
    bool m_mainAccountNames = false;
};

}  // namespace nor::ledger
