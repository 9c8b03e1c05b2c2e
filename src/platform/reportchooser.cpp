#include "reportchooser.h"

#include "reportselection.h"

#include <QDir>
#include <QFileInfo>

namespace nor {

ReportChooser::ReportChooser(QString programFolder, ReportSelection& selection)
    : m_programFolder(std::move(programFolder)), m_selection(selection)
{}

QStringList ReportChooser::listFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
}

QString ReportChooser::choicePath(const QString& folder, const QString& item)
{
    if (item.isEmpty()) return {};
    return QDir::cleanPath(folder + QLatin1Char('/') + item);
}

QString ReportChooser::mask(FileType type)
{
    return type == FileType::FreeReport ? QStringLiteral("*.frf") : QStringLiteral("*.fr3");
}

QStringList ReportChooser::layoutFiles(const QString& folder, FileType type)
{
    return QDir(folder).entryList({mask(type)}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QStringList ReportChooser::subfolders(const QString& folder)
{
    QStringList list = QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (!QDir(folder).isRoot()) list.prepend(QStringLiteral(".."));
    return list;
}

QStringList ReportChooser::drives()
{
    QStringList list;
    for (const QFileInfo& d : QDir::drives()) list << d.absoluteFilePath();
    return list;
}

bool ReportChooser::browseTo(const QString& folder)
{
    return QDir::setCurrent(folder);
}

bool ReportChooser::select(const QString& path)
{
    if (path.isEmpty()) return false;
    m_selection.setSecilenrapor(path);
    return true;
}

}  // namespace nor
