#pragma once

#include "voucherentry.h"

#include <QDate>
#include <QString>

namespace nor::ledger {

/// What an opener gives the statement window; empty inputs add no condition.
struct StatementInputs {
    QString fisno;      ///< voucher number
    QString yevmiyeno;  ///< journal number (the invoice's `GMFISNO`)
    QDate fistarihi;    ///< voucher date
    QString hesapkodu;  ///< account code (the voucher and report windows' current line)
    [[nodiscard]] bool isEmpty() const
    {
        return fisno.trimmed().isEmpty() && yevmiyeno.trimmed().isEmpty() && !fistarihi.isValid() &&
               hesapkodu.trimmed().isEmpty();
    }
};

/// @brief The rules of the account statement and voucher-line editor
/// `Tfrm_gmuhasebe2`: the lines of one account or one journal voucher, where
/// lines are corrected, added and deleted. The window checks no rights of
/// its own (its openers do); a period-locked line is not changed here
/// either. Opened without any input (an invoice without a ledger voucher) it
/// lists nothing.
class AccountStatement {
public:
    AccountStatement(Dataset& lines, Messages& messages, QString company, QString kullanici);

    /// Lists the lines the inputs name, in journal and date order, and
    /// moves to the last one.
    void open(const StatementInputs& inputs);
    /// "Yeni": a new unsaved line of the kind in the "FİŞ TÜRÜ" box, dated today.
    bool newLine(const QString& kind);

    /// The shared line commands (save, change, cancel, delete, account look-up and fill).
    VoucherEntry& lines() { return m_entry; }

private:
    Dataset& m_lines;
    VoucherEntry m_entry;
    QString m_company;
};

}  // namespace nor::ledger
