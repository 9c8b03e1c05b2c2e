/*
 * Runs a command and, when it is refused with one given message, lets the user pick a cash box and
 * runs it once more.
 */
#include "cashboxchoice.h"

#include "modulewindow.h"

#include <optional>

namespace nor::shell {

RecordOutcome withCashBox(ModuleWindow& window, const QString& refusal,
                          const std::function<void(const cashbank::PickedCashBox&)>& take,
                          const std::function<RecordOutcome()>& command)
{
    const RecordOutcome first = command();
    if (first.status != RecordOutcome::Status::Refused || first.message != refusal) return first;
    std::optional<cashbank::PickedCashBox> picked;
    cashbank::CashBoxPickRequest request;
    request.chosen = [&picked](const cashbank::PickedCashBox& box) { picked = box; };
    window.openWindow(request);
    // The choice must have arrived by the time openWindow() returns; without one the first refusal
    // stands.
    if (!picked) return first;
    take(*picked);
    return command();
}

}  // namespace nor::shell
