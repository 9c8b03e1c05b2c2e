#pragma once

namespace nor {

/// Names the system's time zone file in TZ when TZ is not set, before any
/// thread starts. Without it the C library looks the file up again (a file
/// status call) at every local-time conversion, and every date a query
/// reads is one: a 100,000-row list spent a sixth of its time there.
void cacheLocalTimeZone();

}  // namespace nor
