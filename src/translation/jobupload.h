#pragma once

#include "ftpsupload.h"

#include <QString>

#include <optional>

namespace nor::translation {

/// @brief The FTP side of a translation job: the server's settings, kept in
/// a file only the program's user may read, and the name a job file takes
/// on the server (the file number with the source file's own extension).
class JobUpload {
public:
    static const QString kSettingsFile;     ///< "ftpayarlari.dat": host, user, password, three folders, trust file
    static const QString kOldSettingsFile;  ///< "ftpbilgisi.txt", read once to make the file above
    static const QString kNoSettings;       ///< the settings are missing or short
    static const QString kDone;             ///< "Dosya Gönderme İşlemi Başarıyla Tamamlandı"

    /// The server of the program folder's settings; none (with the reason in
    /// `error`) when there are none or they lack a line. An old settings
    /// file is moved into the protected one at its first reading.
    [[nodiscard]] static std::optional<FtpsUpload> settings(const QString& programFolder, QString* error);
    /// The remote name of a job's file: the file number as one plain name,
    /// a dot and the source file's extension; none for an unusable number.
    [[nodiscard]] static std::optional<QString> remoteName(const QString& fileNumber, const QString& sourceFile);
};

}  // namespace nor::translation
