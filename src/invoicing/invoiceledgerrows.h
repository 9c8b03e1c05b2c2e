#pragma once

#include "bankbookrow.h"
#include "cashbookrow.h"
#include "currencytotals.h"
#include "invoiceheader.h"
#include "invoicesettings.h"
#include "postingrow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor::invoicing {

/// The cash box the user chose with the window's cash-box picker.
struct CashBox {
    QString name;  ///< `KASAADI`
    QString code;  ///< `KASAKODU`
};

/// Everything an invoice posts to the account, bank and cash ledgers, in
/// the order it is written: the invoice's own account rows, the bank row
/// with its opposite account row, the cash rows with theirs.
struct InvoiceLedgerRows {
    QList<accounts::PostingRow> invoiceRows;
    std::optional<cashbank::BankBookRow> bank;
    std::optional<accounts::PostingRow> bankOpposite;
    QList<cashbank::CashBookRow> cash;
    QList<accounts::PostingRow> cashOpposite;
};

/// @brief The account, bank and cash rows of a posted invoice, built from
/// its stored header and its per-currency totals (in key order) as the
/// posting writes them.
///
/// An outgoing invoice debits the account, an incoming one credits it; a
/// paid invoice gets an opposite account row of the same amount, so that
/// the account nets to zero for it. With "11-dövizli cari hareket atma" "1"
/// the rows follow the per-currency totals; the header's rates are the
/// posting rates. Amounts compare in whole kuruş.
[[nodiscard]] InvoiceLedgerRows ledgerRows(const InvoiceHeader& header, const QList<CurrencyTotals>& totals,
                                           const InvoiceSettings& settings, const std::optional<CashBox>& cashBox);

}  // namespace nor::invoicing
