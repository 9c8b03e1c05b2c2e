#pragma once

#include <QString>

namespace nor::shell {

/// Opens a file as a document with the desktop's program for it. Executables
/// and scripts are never started: a path whose file is executable, or whose
/// suffix names a program or script, is refused.
bool openDocument(const QString& path);
/// Opens an http(s) or mailto address in the desktop's browser or mail
/// program; any other scheme is refused.
bool openWebAddress(const QString& address);
/// True when the address may be opened by openWebAddress.
[[nodiscard]] bool isSafeWebAddress(const QString& address);
/// True when the file may be opened by openDocument.
[[nodiscard]] bool isSafeDocument(const QString& path);

}  // namespace nor::shell
