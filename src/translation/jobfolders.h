#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor::translation {

/// @brief The folders and Word documents of a translation job on disk.
/// Folders sit under the base folder of the window's parameters: one per
/// customer code, one per file number inside it and one per day when asked.
/// A customer code or file number becomes a folder or file name only when it
/// is one plain name (no separator, no "." or "..", no character a file
/// system refuses), so nothing is ever made outside the base folder.
class JobFolders {
public:
    /// The window's parameters 10 to 13.
    struct Settings {
        bool folders = false;     ///< 10 "Klasor Oluştur"
        QString base;             ///< 11 "Klasor Yolu" (its description)
        bool byCustomer = false;  ///< 12 "Klasoru Cari Koddan Oluştur"
        bool byDate = false;      ///< 13 "Klasorunu Dosya Nodan Oluştur": the day's folder

        /// From the window's values (index 0 is position 1).
        [[nodiscard]] static Settings fromParameters(const QStringList& values);
        /// The job's documents go into its folder under the base folder.
        [[nodiscard]] bool inJobFolder() const { return folders && byCustomer && !base.trimmed().isEmpty(); }
    };

    /// The two documents made from templates.
    enum class Document { Offer, WorkOrder };

    /// What a command did: its message, and the path it made (empty when refused).
    struct Outcome {
        bool done = false;
        QString message;
        QString path;
    };

    static const QString kNoTemplate;  ///< "Specified Document not found.": no template in "YEDEK"
    static const QString kUnsafeName;  ///< a code or number that is no plain name

    /// The text as one plain file or folder name, none when it is not one.
    [[nodiscard]] static std::optional<QString> plainName(const QString& text);
    /// Today's stamp "yyMMdd".
    [[nodiscard]] static QString dateStamp(const QDate& day);

    /// "Klasor Oluştur": the customer's folder and the job's inside it (and
    /// the day's); nothing without folders on and a base folder. A folder
    /// that exists is kept.
    [[nodiscard]] static Outcome createFolders(const Settings& settings, const QString& customerCode,
                                               const QString& fileNumber, const QDate& today);

    /// The file a document of the job is written to: in the job's folder, or
    /// in "YEDEK" of the program folder. None for an unsafe name.
    [[nodiscard]] static std::optional<QString> documentPath(const Settings& settings, const QString& programFolder,
                                                             const QString& customerCode, const QString& fileNumber,
                                                             Document document);
    /// The placeholders of a document and their values, in order.
    [[nodiscard]] static QList<std::pair<QString, QString>> placeholders(const columns::RecordValues& job,
                                                                         Document document, const QDate& today);
    /// The template the program ships for a document: a heading, then a line
    /// per value with its placeholder, every placeholder of placeholders().
    [[nodiscard]] static QStringList defaultTemplate(Document document);
    /// Writes both shipped templates into "YEDEK" of `programFolder`.
    /// Throws DocxTemplateError.
    static void writeDefaultTemplates(const QString& programFolder);
    /// "Teklif Dosyasi Oluştur" / "İş Emri Oluştur": the program folder's
    /// template ("YEDEK/teklif.docx", "YEDEK/isemri.docx") filled with the
    /// job's values and written to documentPath. Throws DocxTemplateError.
    [[nodiscard]] static Outcome makeDocument(const Settings& settings, const QString& programFolder,
                                              const columns::RecordValues& job, Document document, const QDate& today);
};

}  // namespace nor::translation
