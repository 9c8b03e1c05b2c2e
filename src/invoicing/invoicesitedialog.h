#pragma once

#include "invoiceheader.h"
#include "invoicesettings.h"
#include "logincontext.h"

#include <memory>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::contracts {
class Tfrm_santiye_kaydi;
}

namespace nor::invoicing {

/// @brief The invoice window's site posting (`santiyecarikayit`): the
/// site-posting dialog of the construction sites, filled from the saved
/// invoice. The save and the change command's second press run it after
/// the posting when "72-santiye eklentisi" is "E".
class InvoiceSiteDialog {
public:
    /// The dialog with its inputs set, not shown yet.
    [[nodiscard]] static std::unique_ptr<contracts::Tfrm_santiye_kaydi> create(shell::Session& session,
                                                                               Messages& messages,
                                                                               const InvoiceHeader& header,
                                                                               const InvoiceSettings& settings,
                                                                               QWidget* parent);

    /// Shows the dialog modally when parameter 72 asks for it; returns
    /// whether it was shown. Whatever the user does there, the invoice's
    /// save stands.
    static bool santiyecarikayit(shell::Session& session, Messages& messages, const InvoiceHeader& header,
                                 const InvoiceSettings& settings, QWidget* parent);
};

}  // namespace nor::invoicing
