#include "invoicesave.h"

#include "dayrate.h"
#include "dberror.h"
#include "invoiceconditions.h"
#include "invoicelifecycle.h"
#include "invoicenumbers.h"
#include "invoicepostingerror.h"
#include "invoicevocabulary.h"
#include "unitofwork.h"

namespace nor::invoicing {

InvoiceSave::InvoiceSave(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings,
                         InvoiceSmsSender* sms)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings)), m_sms(sms)
{}

SaveOutcome InvoiceSave::save(InvoiceDocument& invoice, const SaveRequest& request)
{
    SaveOutcome out;
    const bool wasNew = invoice.header.FATURADURUMU == status::kYeni;
    // The caller's invoice changes only with a committed save.
    InvoiceDocument working = invoice;
    try {
        // Number, checks and posting are one unit: a new invoice's number is
        // taken and checked against the others under the company's number
        // lock, which holds until the invoice is in the books.
        UnitOfWork unit(m_tr);
        if (wasNew)
            InvoiceNumbers(m_db, m_tr, m_context.sirketkodu, m_settings).reserve(working);
        else
            InvoiceLifecycle(m_db, m_tr, m_context, m_settings).removeChangedFollowUps(working.header);
        if (const QStringList rates = takeRates(m_db, m_tr, working); !rates.isEmpty()) {
            out.problems = rates;
            return out;
        }
        InvoiceSaveChecks checks(m_db, m_tr, m_context, m_settings);
        out.checks = checks.check(working, request.checks);
        if (!out.checks.passed()) {
            out.problems = out.checks.problems;
            return out;
        }
        // The posting tells the modules that follow the invoice, with what
        // the user asked of them: their rows go with it.
        PostingOptions options = request.posting;
        options.followUps = request.followUps;
        InvoicePosting posting(m_db, m_tr, m_context, m_settings);
        out.posting = posting.faturakaydi(working, options);
        out.followUpTexts = out.posting->followUpTexts;
        // The account's conditions learn the saved lines' prices (parameter 91).
        if (InvoiceConditions::records(m_settings))
            InvoiceConditions(m_db, m_tr, m_context).record(working, m_settings.paraBirimi());
        unit.commit();
    } catch (const InvoicePostingError& e) {
        out.posting.reset();
        out.followUpTexts.clear();
        out.problems = e.problems();
        return out;
    } catch (const DbError& e) {
        // The unit of work has rolled the whole save back.
        out.posting.reset();
        out.followUpTexts.clear();
        out.problems << e.message();
        return out;
    }
    invoice = working;
    out.statusText = text::kSaved;
    out.wasNew = wasNew;
    return out;
}

QStringList InvoiceSave::takeRates(Database& db, Transaction& tr, InvoiceDocument& invoice)
{
    // A foreign currency of the invoice or of a line is priced at its day's rate, never at 1.
    InvoiceHeader& h = invoice.header;
    QStringList currencies{h.DOVIZPARABIRIMI};
    for (const InvoiceLine& l : invoice.lines) currencies << l.PARABIRIMI;
    if (const QStringList rates =
            shell::DayRate(db, tr).takeDocumentRates(currencies, h.USDKURU, h.EUROKURU, h.FATURATARIHI.date());
        !rates.isEmpty())
        return rates;
    // A line priced while the window had no rate of its currency is refused, not stored at 1.
    QList<shell::DayRate::PricedLine> priced;
    for (const InvoiceLine& l : invoice.lines) priced.append({l.STOKKODU, l.PARABIRIMI, l.DOVIZKURU});
    const QString own = h.DOVIZPARABIRIMI.trimmed().isEmpty() ? QStringLiteral("TL") : h.DOVIZPARABIRIMI;
    return shell::DayRate::unpricedLines(own, priced, true);
}

void InvoiceSave::sendSms(const InvoiceDocument& saved, SaveOutcome& outcome)
{
    // The customer hears of the invoice only once it is in the books.
    if (!m_sms || !outcome.saved() || !outcome.wasNew || !m_settings.otomatikSms()) return;
    m_sms->send(invoiceSms(m_db, m_tr, m_context.sirketkodu, saved.header));
    outcome.smsSent = true;
}

}  // namespace nor::invoicing
