#pragma once

#include "distinctvaluequery.h"
#include "logincontext.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::orders {

/// Shows the distinct-value picker ("GİRİLMİŞ DEĞERLER BUL") for the order
/// and delivery-note windows; the chosen value, none when cancelled.
std::optional<QString> pickOrderValue(shell::Session& session, Messages& messages, QWidget* parent,
                                      const shell::DistinctValueRequest& request);

}  // namespace nor::orders
