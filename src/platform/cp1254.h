#pragma once

#include <QByteArray>
#include <QString>

// Windows-1254 (Turkish) exists only at the database and file boundary.
// Everything inside the program is QString.
namespace nor::cp1254 {

/// Encodes text as Windows-1254; characters the code page lacks become '?'.
[[nodiscard]] QByteArray encode(const QString& text);
/// Every character of the text has a place in Windows-1254.
[[nodiscard]] bool canEncode(const QString& text);

/// Decodes Windows-1254 bytes; undefined bytes become U+FFFD.
[[nodiscard]] QString decode(const char* data, qsizetype size);
[[nodiscard]] inline QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

}  // namespace nor::cp1254
