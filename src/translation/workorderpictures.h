#pragma once

#include "picturefiles.h"
#include "requests/shellrequests.h"

#include <QString>

namespace nor::translation {

/// @brief The four pictures a work order keeps in the program's "RESIMLER"
/// folder: "servis" + its key + "_1" … "_4" + ".jpg", and the placeholder
/// "servisbos.jpg" shown in a box without one.
class WorkOrderPictures {
public:
    static constexpr int kSlots = 4;
    static inline const QString kPrefix = QStringLiteral("servis");
    /// A picture is added to a stored work order only.
    static inline const QString kSaveFirst = QStringLiteral("Öncelikle Genel Bilgileri Kaydedin ");

    explicit WorkOrderPictures(QString programFolder);

    /// The name picture n is bound under: the key + "_n".
    [[nodiscard]] static QString name(qint64 key, int slot);
    /// The picture browser on picture n of a stored work order.
    [[nodiscard]] static shell::PictureBrowserRequest browserRequest(qint64 key, int slot);

    /// Picture file n; empty for a work order not stored yet.
    [[nodiscard]] QString file(qint64 key, int slot) const;
    [[nodiscard]] QString placeholder() const;
    /// What box n shows: picture file n when it exists, else the placeholder.
    [[nodiscard]] QString shown(qint64 key, int slot) const;

private:
    shell::PictureFiles m_files;
};

}  // namespace nor::translation
