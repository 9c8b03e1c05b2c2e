/*
 * Supplies the chooser window with its lists and turns a picked or typed item into a path. Apart
 * from select(), which writes the choice into the ReportSelection, the work is done by static
 * functions that read the disk afresh at each call. browseTo() is the exception among them: it
 * changes the current folder of the whole process.
 */
#include "reportchooser.h"

#include "reporterror.h"
#include "reportlayout.h"
#include "reportselection.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace nor {

ReportChooser::ReportChooser(QString programFolder, ReportSelection& selection)
    : m_programFolder(std::move(programFolder)), m_selection(selection)
{}

QList<ReportChooser::Listed> ReportChooser::reports(const QString& folder)
{
    QList<Listed> list;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({mask(FileType::FreeReport), mask(FileType::FastReport)}, QDir::Files)) {
        // The file name stands in as title until the layout has loaded and proved to have one.
        Listed entry{file, file};
        try {
            const QString title = ReportLayout::load(dir.filePath(file)).title.simplified();
            if (!title.isEmpty()) entry.title = title;
        } catch (const ReportError&) {
            // Listed by its name: opening it says what is wrong with it.
        }
        list << entry;
    }
    QCollator order{QLocale(QLocale::Turkish, QLocale::Turkey)};
    order.setCaseSensitivity(Qt::CaseInsensitive);
    // Layouts of one title ("BANKA RAPORU" of the list, its second form and
    // its FastReport form) are told apart by their files.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QHash<QString, int> titles;
    // Counts titles in Turkish capitals, where i becomes İ. With "Kasa" in a.frf and "KASA" in
    // b.fr3 the count is 2, and they are listed as "Kasa (a.frf)" and "KASA (b.fr3)".
    for (const Listed& entry : std::as_const(list)) ++titles[turkish.toUpper(entry.title)];
    for (Listed& entry : list)
        if (entry.title != entry.file && titles.value(turkish.toUpper(entry.title)) > 1)
            entry.title += QStringLiteral(" (") + entry.file + QLatin1Char(')');
    // Sorts after the file names are added, so the order fits the titles as shown; equal titles
    // fall back to the file name.
    std::stable_sort(list.begin(), list.end(), [&order](const Listed& a, const Listed& b) {
        const int byTitle = order.compare(a.title, b.title);
        return byTitle != 0 ? byTitle < 0 : order.compare(a.file, b.file) < 0;
    });
    return list;
}

QString ReportChooser::choicePath(const QString& folder, const QString& item)
{
    // Without this check an empty item would resolve to the folder itself and pass for a choice.
    if (item.trimmed().isEmpty()) return {};
    // An absolute item stays as it is; "../a.frf" in "/prog/x" becomes "/prog/a.frf".
    return QDir::cleanPath(QDir(folder).absoluteFilePath(item.trimmed()));
}

QString ReportChooser::mask(FileType type)
{
    return type == FileType::FreeReport ? QStringLiteral("*.frf") : QStringLiteral("*.fr3");
}

QStringList ReportChooser::layoutFiles(const QString& folder, FileType type)
{
    // Hidden files are listed too, unlike in reports().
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
