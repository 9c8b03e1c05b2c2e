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
    bool wasNew = false;                   ///< a new invoice was saved (not a change)
    bool smsSent = false;                  ///< the customer's SMS went after the commit (sendSms)

    [[nodiscard]] bool saved() const { return posting.has_value(); }
    /// Every refusal in one message.
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The save command of the invoice window ("Faturayı Kaydet") after
/// the user confirmed the summary: all the checks, reported at once; then
/// the posting, with the rows of the modules that follow the invoice (order
/// deliveries, the payment plan, reminder and work programme the user asked
/// for, the online monitor …), as one unit of work. Nothing here talks to
/// the user: what follows the commit (the customer's SMS, the voucher, the
/// site posting) runs after it, where the window handles the outcome.
class InvoiceSave {
public:
    /// `sms` may be null: no SMS is handed over then.
    InvoiceSave(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings,
                InvoiceSmsSender* sms = nullptr);

    SaveOutcome save(InvoiceDocument& invoice, const SaveRequest& request);

    /// The rates every invoice is stored at, whichever road writes it: the
    /// header's USD and EURO rates, for its own and its lines' foreign
    /// currencies, are taken from the rate table of the invoice's day when
    /// not given; a line priced without its currency's rate is refused. The
    /// refusals, naming the currency and the day or the line; empty when the
    /// invoice may be stored.
    [[nodiscard]] static QStringList takeRates(Database& db, Transaction& tr, InvoiceDocument& invoice);

    /// After the commit of a new invoice's save, under "71-Otomatik SMS
    /// Gönder": the customer's SMS of `saved` is handed to the sender
    /// (`outcome.smsSent`). Nothing for a refused save or a change.
    void sendSms(const InvoiceDocument& saved, SaveOutcome& outcome);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    InvoiceSettings m_settings;
    InvoiceSmsSender* m_sms;
};

}  // namespace nor::invoicing
