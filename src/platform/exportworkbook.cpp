/*
 * Writes the rows to a uniquely named temporary workbook and hands its path to the opener; a
 * failure on the way becomes a message and an empty return.
 */
#include "exportworkbook.h"

#include "exporttable.h"
#include "fileerrortext.h"
#include "messages.h"
#include "reporterror.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace nor {

ExportWorkbook::Opener ExportWorkbook::desktopOpener()
{
    return [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    };
}

ExportWorkbook::ExportWorkbook(Messages& messages, Opener opener) : m_messages(messages), m_opener(std::move(opener)) {}

QString ExportWorkbook::open(const GridExport& rows, const QString& title)
{
    // A new name each time: the spreadsheet program may still hold the last one.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("Norelsa-XXXXXX.xlsx")));
    // The file has to outlive this object, because the program that shows it reads it after open()
    // has returned.
    file.setAutoRemove(false);
    if (!file.open()) {
        m_messages.error(QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(fileErrorText(file)));
        return {};
    }
    const QString path = file.fileName();
    // The writer works by path, so this handle is let go first; the empty file left on disk keeps
    // the name taken.
    file.close();
    try {
        ExportTable::writeXlsx(rows, path, title);
    } catch (const ReportError& e) {
        // With auto-removal off, a half-written workbook would otherwise stay behind.
        QFile::remove(path);
        m_messages.error(e.message());
        return {};
    }
    // An empty opener counts as nothing opened. The workbook itself stays on disk, and the warning
    // tells the user where.
    if (!m_opener || !m_opener(path)) {
        m_messages.warning(QStringLiteral("Excel dosyası açılamadı: %1").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    return path;
}

}  // namespace nor
