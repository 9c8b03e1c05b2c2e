#pragma once

#include "sitemovementposting.h"
#include "tablerecords.h"

namespace nor::transport {

/// What a transport job hands the site-posting dialog: the sender's debit
/// of the job, found again by its kind "NAK" and the job's key.
[[nodiscard]] contracts::SiteMovementInputs jobSiteInputs(const columns::RecordValues& job);

}  // namespace nor::transport
