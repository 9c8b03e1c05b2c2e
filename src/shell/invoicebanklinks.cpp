/*
 * Registers an extension for the invoice window that plugs a bank picker into its controller. The
 * picker returns the chosen bank as a HeaderBank, or nothing when no bank was picked.
 */
#include "invoicebanklinks.h"

#include "cashbankpickers.h"
#include "moduleopener.h"
#include "tfrm_fatura.h"

namespace nor::shell {

void linkInvoiceAndBankWindows(ModuleOpener& opener)
{
    opener.extendWindow(QStringLiteral("Tfrm_fatura"), [](QDialog& window, const ModuleRequest& r) {
        auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&window);
        if (!invoice) return;
        // The picker is stored and runs after this call, so it captures the session and messages
        // themselves, not r; both must outlive its use.
        Session& session = r.session;
        Messages& messages = r.messages;
        invoice->controller().pickBank = [invoice, &session, &messages]() -> std::optional<invoicing::HeaderBank> {
            const std::optional<cashbank::MoneyCardPick> bank = cashbank::pickBankAccount(session, messages, invoice);
            if (!bank) return std::nullopt;
            return invoicing::HeaderBank{bank->code, bank->name, bank->row.text(QStringLiteral("HESAPTIPI")),
                                         bank->row.number(QStringLiteral("TAKSITADETI"))};
        };
    });
}

}  // namespace nor::shell
