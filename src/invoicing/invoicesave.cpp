#include "invoicesave.h"

#include "dberror.h"
#include "invoicepostingerror.h"
#include "invoicevocabulary.h"

namespace nor::invoicing {

InvoiceSave::InvoiceSave(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings,
                         InvoiceSmsSender* sms)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings)), m_sms(sms)
{}

SaveOutcome InvoiceSave::save(InvoiceDocument& invoice, const SaveRequest& request)
{
    SaveOutcome out;
    InvoiceSaveChecks checks(m_db, m_tr, m_context, m_settings);
    out.checks = checks.check(invoice, request.checks);
    if (!out.checks.passed()) {
        out.problems = out.checks.problems;
        return out;
    }

    const bool wasNew = invoice.header.FATURADURUMU == status::kYeni;
    InvoicePosting posting(m_db, m_tr, m_context, m_settings);
    try {
        out.posting = posting.faturakaydi(invoice, request.posting);
    } catch (const InvoicePostingError& e) {
        out.problems = e.problems();
        return out;
    } catch (const DbError& e) {
        // The unit of work has rolled the whole save back.
        out.problems << e.message();
        return out;
    }
    out.statusText = text::kSaved;

    // The customer hears of the invoice only once it is in the books.
    if (m_sms && wasNew && m_settings.otomatikSms()) {
        m_sms->send(invoiceSms(m_db, m_tr, m_context.sirketkodu, invoice.header));
        out.smsSent = true;
    }
    return out;
}

}  // namespace nor::invoicing
