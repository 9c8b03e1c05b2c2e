#pragma once

#include <ibase.h>

#include <QString>

namespace nor::fb {

/// Throws DbError with the server's text when the status vector holds an error.
void check(const ISC_STATUS* status, const char* where = nullptr);
[[nodiscard]] QString errorText(const ISC_STATUS* status);

}  // namespace nor::fb
