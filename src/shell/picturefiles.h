#pragma once

#include <QString>

class QImage;

namespace nor::shell {

/// @brief The picture folder "RESIMLER" of the program folder and the files
/// records keep there, named prefix + key + extension ("servis12_1.jpg",
/// "CARI15-1.jpg").
///
/// Keys are typed by users: a name built from one must stay a plain file
/// directly in the folder. A name that would reach elsewhere (a separator,
/// "..", a drive, a NUL) names no file at all.
class PictureFiles {
public:
    explicit PictureFiles(QString programFolder);

    [[nodiscard]] QString folder() const;
    /// The folder's file prefix + key + extension; empty when that is no plain file name there.
    [[nodiscard]] QString file(const QString& prefix, const QString& key, const QString& extension) const;
    /// "bos.jpg", shown for a record without a picture.
    [[nodiscard]] QString placeholder() const;
    /// The file when it exists, else the placeholder.
    [[nodiscard]] QString shown(const QString& file) const;

    /// The extension of a file type: ".jpg" for "JPG" (and for an empty
    /// type), ".bmp", ".dwg", ".zpd", ".pdf"; empty for any other type.
    [[nodiscard]] static QString extension(const QString& type);

    /// Creates the folder when it is missing; empty on success, else the reason.
    [[nodiscard]] QString makeFolder() const;
    /// Copies `source` over `target` (the folder made first); empty on success, else the reason.
    [[nodiscard]] QString copyOver(const QString& source, const QString& target) const;
    /// Writes a picture over `target` in `format` ("JPG", "BMP"); empty on success, else the reason.
    [[nodiscard]] QString saveOver(const QImage& picture, const QString& target, const char* format) const;

private:
    QString m_programFolder;
};

}  // namespace nor::shell
