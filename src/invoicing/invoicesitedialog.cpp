/*
 * Builds the site-posting dialog from an invoice and its settings, and runs it modally only when
 * the settings enable it.
 */
#include "invoicesitedialog.h"

#include "invoicesiteposting.h"
#include "tfrm_santiye_kaydi.h"

namespace nor::invoicing {

std::unique_ptr<contracts::Tfrm_santiye_kaydi> InvoiceSiteDialog::create(shell::Session& session, Messages& messages,
                                                                         const InvoiceHeader& header,
                                                                         const InvoiceSettings& settings,
                                                                         QWidget* parent)
{
    auto dialog = std::make_unique<contracts::Tfrm_santiye_kaydi>(session, messages, parent);
    dialog->inputs = InvoiceSitePosting::inputs(header, settings);
    return dialog;
}

bool InvoiceSiteDialog::santiyecarikayit(shell::Session& session, Messages& messages, const InvoiceHeader& header,
                                         const InvoiceSettings& settings, QWidget* parent)
{
    // Checked before anything is built, so a switched-off parameter creates no dialog.
    if (!InvoiceSitePosting::enabled(settings)) return false;
    // The temporary owner keeps the dialog alive until exec returns and then destroys it; the
    // dialog's result is dropped, so true means shown, not accepted.
    create(session, messages, header, settings, parent)->exec();
    return true;
}

}  // namespace nor::invoicing
