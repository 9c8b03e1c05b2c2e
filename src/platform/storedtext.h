#pragma once

#include <QString>
#include <QVariant>

namespace nor {

/// @brief The value a text is stored and compared as, bound as a parameter:
/// apostrophes become back-quotes, leading and trailing blanks and control
/// characters go, and an empty text is NULL. Data written this way matches
/// what existing databases hold. With `width` > 0 the text is cut to a
/// column of that many characters.
[[nodiscard]] QVariant storedText(const QString& text, int width = 0);

/// The trimmed text without its apostrophes (see storedText), never NULL.
[[nodiscard]] QString storedForm(const QString& text);

}  // namespace nor
