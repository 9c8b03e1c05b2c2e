#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::invoicing {

/// What a caller may ask of the invoice picker.
struct InvoicePickRequest {
    QString searchColumn;    ///< the search column to start with; empty: "faturano"
    bool quickSale = false;  ///< only the quick-sale invoices (the quick-sale window)
};

/// The invoice the user picked.
struct InvoicePick {
    qint64 kayitno = 0;
    shell::PickedRow row;  ///< every `FATURA` column of the invoice
};

/// "Fatura Arama": the company's invoices, newest first; a typed search is
/// the column as stored against the text in capitals, a header click sorts.
[[nodiscard]] shell::PickerDefinition invoicePickerDefinition();
/// Puts a request's limits on a query over the invoice picker's definition.
void applyInvoiceRequest(shell::PickerQuery& query, const InvoicePickRequest& request);

/// Shows the invoice picker; none when the user chose nothing.
std::optional<InvoicePick> pickInvoice(shell::Session& session, Messages& messages, QWidget* parent,
                                       const InvoicePickRequest& request = {});

}  // namespace nor::invoicing
