#pragma once

#include "invoicedocument.h"
#include "invoicefollowups.h"
#include "invoiceposting.h"
#include "invoicesavechecks.h"
#include "invoicesettings.h"
#include "invoicesms.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the save command knows besides the invoice.
struct SaveRequest {
    SaveCheckInput checks;
    PostingOptions posting;
    FollowUpChoices followUps;  ///< payment plan, reminder, work programme
};

/// The outcome of a save.
struct SaveOutcome {
    SaveCheckResult checks;
    std::optional<PostingResult> posting;  ///< set when the invoice was posted
    QStringList problems;                  ///< the check refusals, or the posting's
    QString statusText;                    ///< "FATURA BAŞARIYLA KAYDEDİLDİ." on success
    QStringList followUpTexts;             ///< what the follow-ups wrote, or why not
    bool smsSent = false;

    [[nodiscard]] bool saved() const { return posting.has_value(); }
    /// Every refusal in one message.
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The save command of the invoice window ("Faturayı Kaydet") after
/// the user confirmed the summary: all the checks, reported at once; then
/// the posting and the follow-ups the user asked for (payment plan,
/// reminder, work programme) as one unit of work; then, only once it is
/// committed, the customer's SMS under "71-Otomatik SMS Gönder".
class InvoiceSave {
public:
    /// `sms` may be null: no SMS is handed over then.
    InvoiceSave(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings,
                InvoiceSmsSender* sms = nullptr);

    SaveOutcome save(InvoiceDocument& invoice, const SaveRequest& request);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    InvoiceSettings m_settings;
    InvoiceSmsSender* m_sms;
};

}  // namespace nor::invoicing
