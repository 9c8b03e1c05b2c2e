#pragma once

#include "recordoutcome.h"
#include "requests/cashbankrequests.h"

#include <functional>

namespace nor::shell {

class ModuleWindow;

/// @brief Runs a command that writes cash. Refused because no cash box was
/// chosen and there is none to take (its rules refuse with `refusal`, the
/// cash rules' "Nakit Tutarın Gireceği Kasayı Seçiniz…"), it lets the user
/// pick one of the company's boxes through the opener, hands the box to
/// `take` and runs the command again. Cancelled, the refusal stands; a
/// refused first run has written nothing.
RecordOutcome withCashBox(ModuleWindow& window, const QString& refusal,
                          const std::function<void(const cashbank::PickedCashBox&)>& take,
                          const std::function<RecordOutcome()>& command);

}  // namespace nor::shell
