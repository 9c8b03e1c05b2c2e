#pragma once

#include "logincontext.h"
#include "requests/messagingrequests.h"
#include "tablerecords.h"

namespace nor::translation {

/// @brief The three mails of a translation job, composed for the e-mail
/// window: the received file to the translator as a work order, the
/// translated file to the customer, and the job notice to the customer.
/// Values are the job's columns as plain texts; each amount carries its own
/// side's currency word.
class TranslationMails {
public:
    enum class Kind { WorkOrder, Delivery, Notice };

    /// The mail of a job; `job` empty (no job listed): the window's own
    /// recipient stays and the body is built from empty values.
    [[nodiscard]] static shell::EmailWindowRequest mail(Kind kind, const columns::RecordValues& job,
                                                        const shell::LoginContext& ctx);
};

}  // namespace nor::translation
