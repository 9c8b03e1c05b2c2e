/*
 * Loads the picture of a stock from the program folder and adds it to a document's lines as one
 * extra field. Every other field and the row stepping pass through to the wrapped dataset source.
 */
#include "linepictures.h"

#include "stockpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace nor::stock {

namespace {

// The largest int stands for the added field, far above any real column index, so value() can tell
// the two apart.
constexpr int kPicture = std::numeric_limits<int>::max();

}  // namespace

QByteArray linePicture(const QString& programFolder, const QString& stokkodu)
{
    if (programFolder.isEmpty()) return {};
    const StockPictures pictures(programFolder);
    const QString own = pictures.cardPicture(stokkodu);
    QString path = pictures.shown(own.isEmpty() ? pictures.placeholder() : own);
    // A relative path is tied to the program folder, since the process's working directory may be
    // another.
    if (QFileInfo(path).isRelative()) path = QDir(programFolder).filePath(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const bool bitmap = bytes.startsWith("BM");
    const bool jpeg = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xD8;
    return bitmap || jpeg ? bytes : QByteArray();
}

LinePictureSource::LinePictureSource(Dataset& lines, QString programFolder, QString codeField)
    : m_rows(lines), m_folder(std::move(programFolder)), m_codeField(std::move(codeField))
{}

int LinePictureSource::fieldIndex(const QString& name) const
{
    if (name.compare(kLinePictureField, Qt::CaseInsensitive) == 0) return kPicture;
    return m_rows.fieldIndex(name);
}

bool LinePictureSource::hasRow(int row)
{
    return m_rows.hasRow(row);
}

QVariant LinePictureSource::value(int row, int field) const
{
    if (field != kPicture) return m_rows.value(row, field);
    const QString code = m_rows.value(row, m_rows.fieldIndex(m_codeField)).toString();
    auto found = m_pictures.constFind(code);
    // Empty results are stored too, so a stock without a usable picture is not read from disk
    // again for its next line.
    if (found == m_pictures.constEnd()) found = m_pictures.insert(code, linePicture(m_folder, code));
    return *found;
}

}  // namespace nor::stock
