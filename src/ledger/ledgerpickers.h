#pragma once

#include "chartaccount.h"
#include "logincontext.h"
#include "pickerdefinition.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::ledger {

/// "Muhasebe Kodu Arama": the current company's chart of accounts by code;
/// the search text is written in capitals as it is typed and compared as
/// stored (begins with, or anywhere with "İçindeki Kelimeyi Ara").
[[nodiscard]] shell::PickerDefinition ledgerAccountPickerDefinition();
/// "Fiş Arama": the current company's voucher lines in key order; the
/// search text is compared upper-cased.
[[nodiscard]] shell::PickerDefinition voucherPickerDefinition();

/// "Kur Arama": the rate table (shared by every company), newest day first;
/// searches on the currency.
[[nodiscard]] shell::PickerDefinition ratePickerDefinition();

/// The ledger-account picker, the one way every window chooses a chart
/// account (the other subsystems read its `muhasebekodu`); none when the user
/// chose nothing. `searchColumn` is the column searched first (empty: the code).
std::optional<ChartAccount> pickLedgerAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                              const QString& searchColumn = {});
/// The voucher picker: the chosen line's key, none when the user chose nothing.
std::optional<qint64> pickVoucherLine(shell::Session& session, Messages& messages, QWidget* parent,
                                      const QString& searchColumn = {});

/// The rate picker: the chosen row's `KAYIT_NO`, none when the user chose nothing.
std::optional<qint64> pickRate(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::ledger
