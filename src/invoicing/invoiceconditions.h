#pragma once

#include "customerconditions.h"
#include "invoicedocument.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

class InvoiceSettings;

/// @brief The account's own conditions for a stock (`CARIBAZLISARTLAR`) on
/// invoice lines: applied to a line when a stock is put on it (window
/// parameter 90), and recorded from the lines of a saved sales or purchase
/// invoice (parameter 91), inside the save's unit of work.
class InvoiceConditions {
public:
    InvoiceConditions(Database& db, Transaction& tr, const InvoiceContext& context);

    /// The side a line of `kind` reads: sales and income the sale side,
    /// purchase and expense the purchase side; none for the returns.
    [[nodiscard]] static std::optional<stock::ConditionSide> appliedSide(const QString& kind);
    /// The side a saved line of `kind` records: only sales and purchase invoices record.
    [[nodiscard]] static std::optional<stock::ConditionSide> recordedSide(const QString& kind);
    /// Whether the settings apply (90) or record (91) conditions.
    [[nodiscard]] static bool applies(const InvoiceSettings& settings);
    [[nodiscard]] static bool records(const InvoiceSettings& settings);

    /// The account's condition for the stock on a line of `kind` (the
    /// company's first row by key); none without one or for a return.
    [[nodiscard]] std::optional<stock::AccountPrice> conditionFor(const QString& kind, const QString& carikod,
                                                                  const QString& stokkodu);
    /// The condition's price, both discounts, currency and VAT into the
    /// line; its quantity stays as entered.
    static void apply(InvoiceLine& line, const stock::AccountPrice& condition);

    /// The saved invoice's lines as the account's conditions for their
    /// stocks, on the side of its kind; a stock on several lines leaves the
    /// last line's values. Nothing for other kinds or without an account.
    /// A new row's other side takes `homeCurrency` (window parameter 98).
    void record(const InvoiceDocument& invoice, const QString& homeCurrency = {});

private:
    Database& m_db;
    Transaction& m_tr;
    stock::ConditionContext m_context;
};

}  // namespace nor::invoicing
