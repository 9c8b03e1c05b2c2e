#pragma once

#include "picturefiles.h"

#include <QImage>
#include <QString>

namespace nor::shell {

/// @brief The picture browser's binding command without its window: the
/// chosen file (or the picture on display) becomes the record's file in
/// "RESIMLER", prefix + key + the extension of the type, over an earlier one.
///
/// It acts only while it holds both a prefix and a key, and empties them
/// once it has acted, so one opening binds one file. A copy that fails is
/// reported and changes nothing.
class PictureBinding {
public:
    enum class Outcome {
        Bound,    ///< the file is in place; the window closes
        Nothing,  ///< nothing to do (no key, a type it does not copy); the window stays
        Failed,   ///< the copy failed (message); the window stays
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        QString target;   ///< the file written
        QString message;  ///< why it failed
    };

    /// `type` is the caller's file type ("JPG", "BMP", "DWG", "ZPD", "PDF"; empty: "JPG").
    PictureBinding(QString programFolder, QString prefix, QString key, QString type);

    /// From the file view: copies `source` with the extension of the
    /// caller's type, whatever the source's own format. Any other type does nothing.
    Result bindFile(const QString& source);
    /// From the folder view, where the type box decides: "JPG" and "BMP"
    /// save the picture on display; "DWG", "ZPD" and "PDF" copy `source`;
    /// any other filter does nothing.
    Result bindFromFolderView(const QString& filterType, const QImage& shown, const QString& source);

    [[nodiscard]] const QString& prefix() const { return m_prefix; }
    [[nodiscard]] const QString& key() const { return m_key; }
    [[nodiscard]] const QString& type() const { return m_type; }
    [[nodiscard]] const PictureFiles& files() const { return m_files; }

private:
    [[nodiscard]] bool pending() const { return !m_prefix.isEmpty() && !m_key.isEmpty(); }
    Result finish(const QString& target, const QString& problem);

    PictureFiles m_files;
    QString m_prefix;
    QString m_key;
    QString m_type;
};

}  // namespace nor::shell
