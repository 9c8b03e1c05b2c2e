#pragma once

#include "balancefigures.h"
#include "currencytotals.h"
#include "invoicedocument.h"
#include "invoicesettings.h"
#include "postingrow.h"
#include "rights.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the save command knows besides the invoice.
struct SaveCheckInput {
    shell::Rights rights;          ///< the user's rights on "fatura"
    bool locked = false;           ///< the screen shows "FATURA KİLİTLİ"
    bool managerOverride = false;  ///< the manager code typed through "Yönetici Kodu" is in force
};

/// Everything the checks found, in the order of the checks.
struct SaveCheckResult {
    QStringList problems;        ///< refusals: the save does not go on
    QStringList notices;         ///< information shown in a message; the save goes on
    QStringList statusMessages;  ///< status-bar texts
    /// The date of the account's previous invoice as the balance rule found it.
    QString ensonfaturatarihi;

    [[nodiscard]] bool passed() const { return problems.isEmpty(); }
    /// Every refusal in one message, one per line.
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The checks of an invoice's save ("Faturayı Kaydet"), all run and
/// reported at once before anything is written: rights, kind, payment type,
/// lock, required entries, the lines, the negative-stock rule, the black
/// list, the balance and credit rules and the number rules.
///
/// Only reads. The balance the balance and credit rules compare is the
/// account's full balance in the invoice's currency; the card's cached
/// balance is left to the posting.
class InvoiceSaveChecks {
public:
    InvoiceSaveChecks(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings);

    [[nodiscard]] SaveCheckResult check(const InvoiceDocument& invoice, const SaveCheckInput& input);

    /// The line checks a stored line passes: a zero unit price under
    /// parameter 39 "H", an empty stock code; with `negativeStock`, the
    /// negative-stock rule of parameter 8 on a new outgoing invoice, which
    /// compares each line's quantity with its own stock's remaining quantity
    /// (less what earlier lines of the invoice take of the same stock).
    /// Last, every text of the invoice and its lines longer than its column
    /// and every amount beyond what a column keeps to the kuruş.
    [[nodiscard]] QStringList lineProblems(const InvoiceDocument& invoice, bool negativeStock);

    /// The credit rule: refused when the account's credit limit is above 0,
    /// the account owes (its balance without this invoice's own rows) and
    /// that balance + `GENELTOPLAM` exceeds the limit; never while the
    /// manager override is in force.
    [[nodiscard]] std::optional<QString> creditProblem(const InvoiceHeader& header, bool managerOverride);
    /// The account's sums without this invoice's own rows as the last
    /// balance or credit rule of this object read them for `header`'s
    /// account, currency and key; none when no rule summed them.
    [[nodiscard]] std::optional<accounts::BalanceFigures> summedWithoutInvoice(const InvoiceHeader& header) const;

    /// The duplicate warning when the invoice-date box is left
    /// (`aynifaturavarmi`): a status text when another invoice has the same
    /// number, date and account; the refusal text when one of the three is
    /// empty. Only for a new invoice.
    struct DuplicateWarning {
        QString statusMessage;
        QString refusal;
    };
    [[nodiscard]] DuplicateWarning aynifaturavarmi(const InvoiceHeader& header);

    /// The summary the save asks about (and the change command shows),
    /// without the question.
    [[nodiscard]] static QString summary(const InvoiceHeader& header, const InvoiceSettings& settings,
                                         const std::optional<CurrencyTotals>& currentTotals);
    static const QString kSummaryQuestion;

private:
    void blackList(const InvoiceHeader& h, SaveCheckResult& out);
    void balanceRule(const InvoiceHeader& h, SaveCheckResult& out);
    void numberRules(const InvoiceHeader& h, SaveCheckResult& out);
    [[nodiscard]] QString balanceCurrency(const InvoiceHeader& h) const;
    [[nodiscard]] accounts::BalanceFigures balanceWithoutInvoice(const InvoiceHeader& h);

    // The figures balanceWithoutInvoice read last, with what they were read for.
    struct WithoutInvoice {
        accounts::AccountRef account;
        QString currency;
        qint64 key = 0;
        accounts::BalanceFigures figures;
    };

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    InvoiceSettings m_settings;
    std::optional<WithoutInvoice> m_without;
};

}  // namespace nor::invoicing
