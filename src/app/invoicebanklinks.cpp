/*
 * Gives the invoice window and the quick-sale counter a way to pick a bank account through the
 * same cashbank picker. The two callbacks differ in where the hook sits and in how much of the
 * pick they hand on.
 */
#include "invoicebanklinks.h"

#include "cashbankpickers.h"
#include "moduleopener.h"
#include "tfrm_fatura.h"
#include "tfrm_hizlisatis.h"

namespace nor::shell {

void linkInvoiceAndBankWindows(ModuleOpener& opener)
{
    opener.extendWindow(QStringLiteral("Tfrm_fatura"), [](QDialog& window, const ModuleRequest& r) {
        auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&window);
        if (!invoice) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        // The hook is set on the invoice's controller, not on the window, yet the window is still
        // what the picker receives.
        invoice->controller().pickBank = [invoice, &session, &messages]() -> std::optional<invoicing::HeaderBank> {
            const std::optional<cashbank::MoneyCardPick> bank = cashbank::pickBankAccount(session, messages, invoice);
            if (!bank) return std::nullopt;
            // The pick itself carries the code and name. Account type and instalment count are
            // read from its row by column name, so the picker's query must deliver both columns.
            return invoicing::HeaderBank{bank->code, bank->name, bank->row.text(QStringLiteral("HESAPTIPI")),
                                         bank->row.number(QStringLiteral("TAKSITADETI"))};
        };
    });
    // The quick-sale counter's bank of a card payment.
    opener.extendWindow(QStringLiteral("Tfrm_hizlisatis"), [](QDialog& window, const ModuleRequest& r) {
        auto* counter = qobject_cast<invoicing::Tfrm_hizlisatis*>(&window);
        if (!counter) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        counter->pickBank = [counter, &session, &messages]() -> std::optional<invoicing::QuickSaleBank> {
            const std::optional<cashbank::MoneyCardPick> bank = cashbank::pickBankAccount(session, messages, counter);
            if (!bank) return std::nullopt;
            return invoicing::QuickSaleBank{bank->code, bank->name};
        };
    });
}

}  // namespace nor::shell
