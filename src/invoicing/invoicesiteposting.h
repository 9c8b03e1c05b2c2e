#pragma once

#include "invoiceheader.h"
#include "invoicesettings.h"
#include "sitemovementposting.h"

namespace nor::invoicing {

/// @brief What a saved invoice hands to the site-posting dialog
/// (`santiyecarikayit`), under "72-santiye eklentisi".
///
/// Seen from the site: what it buys costs it (debit), what it sells earns it
/// (credit). The link is the invoice's key with kind "FTR", and the change
/// command removes the row again by key, company, `FATURANO` and "Fatura".
class InvoiceSitePosting {
public:
    static const QString kIslemTuru;  ///< "Fatura"

    /// Parameter 72 is "E".
    [[nodiscard]] static bool enabled(const InvoiceSettings& settings);

    /// The dialog's inputs from the stored invoice: the grand total as the
    /// credit of an outgoing kind and the debit of an incoming one, the
    /// currency of parameter 98.
    [[nodiscard]] static contracts::SiteMovementInputs inputs(const InvoiceHeader& header,
                                                              const InvoiceSettings& settings);
};

}  // namespace nor::invoicing
