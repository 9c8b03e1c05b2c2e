#pragma once

#include "logincontext.h"
#include "requests/messagingrequests.h"
#include "tablerecords.h"

namespace nor::realestate {

/// @brief The two mails of a hotel booking, composed for the e-mail window:
/// the booking to the hotel and the booking to the customer. Each reads the
/// booking's own boxes by their captions, the filled ones only; neither
/// carries a price.
class HotelMails {
public:
    enum class Kind { Hotel, Customer };

    [[nodiscard]] static shell::EmailWindowRequest mail(Kind kind, const columns::RecordValues& booking,
                                                        const shell::LoginContext& ctx);
};

}  // namespace nor::realestate
