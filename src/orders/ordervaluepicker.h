#pragma once

#include "distinctvaluequery.h"
#include "logincontext.h"

#include <QString>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::orders {

/// Shows the distinct-value picker ("GİRİLMİŞ DEĞERLER BUL") for the order
/// window; the chosen value, "-1" when cancelled.
QString pickOrderValue(shell::Session& session, Messages& messages, QWidget* parent,
                       const shell::DistinctValueRequest& request);

}  // namespace nor::orders
