#pragma once

#include <QString>

namespace nor::realestate {

/// @brief The four pictures of a real-estate record, kept as files in the
/// folder "RESIMLER" under the program folder and named "EMLAK-" + the
/// record's key + "-1" to "-4" + ".jpg"; a record without a picture shows
/// the placeholder "bos.jpg" of the same folder. A picture is added by
/// copying the chosen file there unchanged, whatever its format, in place of
/// the record's earlier one.
class PropertyPictures {
public:
    static constexpr int kCount = 4;
    static const QString kPlaceholder;  ///< "bos.jpg"

    explicit PropertyPictures(QString programFolder);

    [[nodiscard]] QString folder() const;
    /// The file of picture `n` (1 to 4) of record `key`, whether it exists or not.
    [[nodiscard]] QString fileOf(qint64 key, int n) const;
    /// The file to show for picture `n`: the record's own when it exists,
    /// else the placeholder; empty when neither is there.
    [[nodiscard]] QString shown(qint64 key, int n) const;
    /// Copies `chosen` as picture `n` of record `key`, replacing the earlier
    /// one; false with the reason in `error` when it could not be copied.
    bool add(qint64 key, int n, const QString& chosen, QString* error = nullptr) const;

private:
    QString m_programFolder;
};

}  // namespace nor::realestate
