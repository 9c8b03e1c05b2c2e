#pragma once

#include <QString>

class QFileDevice;

namespace nor {

/// @brief Why a file could not be opened, read or written, in Turkish: the
/// system's own text ("Permission denied", "No such file or directory") is
/// in the computer's language. Reads the file's error and where it lies.
[[nodiscard]] QString fileErrorText(const QFileDevice& file);

}  // namespace nor
