#pragma once

#include "tablerecords.h"

#include <QString>

#include <optional>

namespace nor::translation {

/// @brief What the translation window's lookups write into a job: the
/// offer's number and the paths of the received and delivered files. A value
/// longer than its column is refused with a message, never cut.
class TranslationLookups {
public:
    /// "%1 en fazla %2 karakter olabilir." (%1: the column's caption, %2: its width)
    static const QString kTooLong;

    /// The file chooser's mode of a file column: "Tercüme1" for the received
    /// file (`KAYNAKDOSYAYOLU`), "Tercüme2" for the delivered one
    /// (`CIKANDOSYAYOLU`); empty for any other column.
    [[nodiscard]] static QString chooserMode(const QString& column);

    /// Writes `value` into a text column of the job; none when written, else
    /// the refusal (the job left as it was).
    [[nodiscard]] static std::optional<QString> take(columns::RecordValues& job, const QString& column,
                                                     const QString& value);
};

}  // namespace nor::translation
