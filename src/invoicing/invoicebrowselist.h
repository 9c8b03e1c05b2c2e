#pragma once

#include "documentkeylist.h"
#include "invoicesearch.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
struct LoginContext;
struct Rights;
}  // namespace nor::shell

namespace nor::invoicing {

struct InvoiceSettings;

/// Which invoices the window's list holds.
struct InvoiceListFilter {
    QString company;
    bool first20 = false;        ///< parameter 100 "E": the first 20 in key order
    bool withVatOnly = false;    ///< parameter 27 "1": only invoices with VAT
    QString ownUser;             ///< `KENDIKAYDINIGOR`: only the user's own invoices; empty: everyone's
    std::optional<QDate> onDay;  ///< parameter 92 "E": only invoices dated today

    /// The window's filter from its parameters, the user's rights and today.
    [[nodiscard]] static InvoiceListFilter of(const InvoiceSettings& settings, const shell::Rights& rights,
                                              const shell::LoginContext& login, const QDate& today);
};

/// @brief The invoice list the window moves through and finds invoices in:
/// the company's invoices under the window's filter, read from the end.
class InvoiceBrowseList : public DocumentKeyList {
public:
    /// The list's select, every value bound.
    [[nodiscard]] static InvoiceSearchStatement statement(const InvoiceListFilter& filter);

    /// Loads the list and stands on its last invoice.
    void load(Database& db, Transaction& tr, const InvoiceListFilter& filter);
};

}  // namespace nor::invoicing
