/*
 * Turns one chosen file or displayed image into a record's picture, at most once per prefix and
 * key. Both bind methods first ask pending(), then build the target name through PictureFiles,
 * then write, and pass the resulting problem text to finish(). An empty problem text means
 * success, and only then are prefix and key emptied, so a failed attempt can be repeated.
 */
#include "picturebinding.h"

#include <QDir>

namespace nor::shell {

PictureBinding::PictureBinding(QString programFolder, QString prefix, QString key, QString type)
    : m_files(std::move(programFolder)), m_prefix(std::move(prefix)), m_key(std::move(key)), m_type(std::move(type))
{}

PictureBinding::Result PictureBinding::finish(const QString& target, const QString& problem)
{
    if (!problem.isEmpty()) return {Outcome::Failed, target, problem};
    m_prefix.clear();
    m_key.clear();
    return {Outcome::Bound, target, {}};
}

PictureBinding::Result PictureBinding::bindFile(const QString& source)
{
    if (!pending()) return {};
    const QString extension = PictureFiles::extension(m_type);
    if (extension.isEmpty()) return {};
    const QString target = m_files.file(m_prefix, m_key, extension);
    if (target.isEmpty())
        return {Outcome::Failed, {}, QStringLiteral("Bu kayıt anahtarından dosya adı yapılamaz: ") + m_key};
    Result r = finish(target, m_files.copyOver(source, target));
    // An empty type would mean ".jpg" in PictureFiles::extension, so it is the emptied prefix and
    // key that stop a second bind, not this.
    if (r.outcome == Outcome::Bound) m_type.clear();
    return r;
}

PictureBinding::Result PictureBinding::bindFromFolderView(const QString& filterType, const QImage& shown,
                                                          const QString& source)
{
    if (!pending()) return {};
    const QString type = filterType.trimmed().toUpper();
    const bool picture = type == QLatin1String("JPG") || type == QLatin1String("BMP");
    const bool document = type == QLatin1String("DWG") || type == QLatin1String("ZPD") || type == QLatin1String("PDF");
    // An empty filter ends here, although PictureFiles::extension would give ".jpg" for it.
    if (!picture && !document) return {};
    const QString target = m_files.file(m_prefix, m_key, PictureFiles::extension(type));
    if (target.isEmpty())
        return {Outcome::Failed, {}, QStringLiteral("Bu kayıt anahtarından dosya adı yapılamaz: ") + m_key};
    // JPG and BMP encode the image anew and ignore source; the document types below copy the
    // file's bytes unchanged.
    if (picture) return finish(target, m_files.saveOver(shown, target, type == QLatin1String("JPG") ? "JPG" : "BMP"));
    if (source.isEmpty()) return {Outcome::Failed, {}, QStringLiteral("Bir dosya seçiniz.")};
    return finish(target, m_files.copyOver(source, target));
}

}  // namespace nor::shell
