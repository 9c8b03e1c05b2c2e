/*
 * Keeps the state behind a file picker: the folder being browsed, a receiver registered under a
 * mode, and the last choice. An opener calls setMode() before confirm(), which builds the paths,
 * stores them and hands them to the receiver. close() drops mode and receiver and returns to the
 * starting folder, but the last result stays readable.
 */
#include "filechooser.h"

#include <QDir>
#include <QFileInfo>

namespace nor::shell {

const QString FileChooser::kFilter = QStringLiteral(
    "Dosya Türü Secin  (*.*)|*.*|doc|*.doc|xls|*.xls|zpf|*.zpd|jpg|*.jpg|dwg|*.dwg|zip|*.zip|rar|*.rar|txt|*.txt|"
    "htm|*.htm|html|*.html|bmp|*.bmp|tif|*.tif|docx|*.docx|xlsx|*.xlsx");

const QString FileChooser::kNoFile = QStringLiteral("Lütfen listeden bir dosya seçin.");

QList<FileChooser::FileType> FileChooser::fileTypes()
{
    QList<FileType> types;
    const QStringList parts = kFilter.split(QLatin1Char('|'));
    // Labels sit at even places and masks at odd ones, so parts 2 and 3 give {"doc", "*.doc"}; a
    // label without a mask at the end would be left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) types.append({parts[i], parts[i + 1]});
    return types;
}

const QStringList& FileChooser::modes()
{
    static const QStringList list = {QStringLiteral("dokuman"),      QStringLiteral("sirketler"),
                                     QStringLiteral("Tercüme1"),     QStringLiteral("Tercüme2"),
                                     QStringLiteral("firmalistesi"), QStringLiteral("mailgonder")};
    return list;
}

FileChooser::FileChooser(QString programFolder) : m_programFolder(std::move(programFolder)), m_folder(m_programFolder)
{}

bool FileChooser::setMode(const QString& mode, Receiver receiver)
{
    // Checked before anything is assigned, so a refused call leaves an earlier mode and receiver
    // in force.
    if (!modes().contains(mode) || !receiver) return false;
    m_mode = mode;
    m_receiver = std::move(receiver);
    return true;
}

bool FileChooser::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir()) return false;
    m_folder = info.absoluteFilePath();
    return true;
}

bool FileChooser::confirm(const QString& fileName, const QString& fileType, const QString& newName)
{
    if (fileName.isEmpty()) return false;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(m_folder));
    const QString separator = QDir::separator();
    // A root folder such as "C:\" already ends with the separator, while "C:\Docs" needs one
    // added.
    const QString klasor = folder.endsWith(separator) ? folder : folder + separator;
    m_result = {klasor + fileName, fileName, fileType, newName, klasor};
    if (m_receiver) m_receiver(m_result);
    return true;
}

void FileChooser::close()
{
    m_mode.clear();
    m_receiver = nullptr;
    m_folder = m_programFolder;
}

}  // namespace nor::shell
