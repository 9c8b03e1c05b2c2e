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

namespace nor::stock {

/// What a caller may ask of the customer-based conditions picker; the first
/// list holds only the rows of the given account and stock.
struct ConditionPickRequest {
    QString carikod;
    QString stokkodu;
};

/// "LO": the company's customer-based conditions by key; a typed text is
/// compared, upper-cased, with one column of a fixed list; a header click sorts.
[[nodiscard]] shell::PickerDefinition conditionPickerDefinition();
/// Puts a request's limits on a query over the conditions picker's definition.
void applyConditionRequest(shell::PickerQuery& query, const ConditionPickRequest& request);

/// Shows the conditions picker: the chosen row (its `KAYITNO` as key), none
/// when the user chose nothing.
std::optional<shell::PickedRow> pickCondition(shell::Session& session, Messages& messages, QWidget* parent,
                                              const ConditionPickRequest& request = {});

}  // namespace nor::stock
