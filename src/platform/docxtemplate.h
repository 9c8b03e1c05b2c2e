#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace nor {

/// A word-processor template that cannot be read or written. The message is
/// the text the user sees, with the file's path.
class DocxTemplateError : public std::runtime_error {
public:
    explicit DocxTemplateError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// @brief Fills placeholders of an Office Open XML document (.docx) and saves
/// the result as a new file. The body, headers and footers are searched;
/// a placeholder is found even where the word processor split it across
/// several runs (a spelling mark, a change of formatting in the middle): the
/// replacement goes into the run where the placeholder starts and the rest of
/// the placeholder is taken out of the following runs, so the formatting of
/// the first run carries the value. Every other part of the package is
/// copied unchanged.
class DocxTemplate {
public:
    DocxTemplate();
    ~DocxTemplate();
    DocxTemplate(const DocxTemplate&) = delete;
    DocxTemplate& operator=(const DocxTemplate&) = delete;

    /// Writes a new document of one paragraph per line, the first as a
    /// heading, to `path` (folders made as needed): the default a template
    /// starts from. Throws DocxTemplateError.
    static void writeNew(const QString& path, const QStringList& lines);

    /// Reads the package's text parts. Throws DocxTemplateError for a missing
    /// file, a file that is no zip package or a document part that is no XML.
    void open(const QString& path);
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString path() const;

    /// Replaces every occurrence of `placeholder` (all = false: the first
    /// one only); returns how many were replaced. The comparison is exact.
    int replace(const QString& placeholder, const QString& value, bool all = true);
    /// Replaces each key of the table by its value; returns the total count.
    int replaceAll(const QHash<QString, QString>& values);

    /// Placeholders the text still holds: words that begin with `prefix`
    /// ("TXT_") followed by capitals, digits and underscores, each once, in
    /// the order they first appear.
    [[nodiscard]] QStringList placeholders(const QString& prefix = QStringLiteral("TXT_")) const;
    /// The visible text of the body, one line per paragraph (for checks).
    [[nodiscard]] QString plainText() const;

    /// Writes the package with the changed parts to `path` (which may be the
    /// file it was opened from). The file is first written beside the target
    /// and then moved over it, so a failed save leaves no half file.
    /// Throws DocxTemplateError.
    void saveAs(const QString& path) const;

private:
    struct Part;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace nor
