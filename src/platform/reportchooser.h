#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nor {

class ReportSelection;

/// @brief The rules of the report chooser: what its lists hold, the path of
/// the current choice, and " S e c", which sets `secilenrapor` only when
/// something is chosen.
class ReportChooser {
public:
    enum class FileType { FreeReport, FastReport };

    ReportChooser(QString programFolder, ReportSelection& selection);

    [[nodiscard]] const QString& programFolder() const { return m_programFolder; }
    [[nodiscard]] ReportSelection& selection() { return m_selection; }

    /// A report layout of a folder as the user knows it.
    struct Listed {
        QString file;   ///< the file's name in the folder
        QString title;  ///< the layout's title; the file's name when it has none or cannot be read
    };
    /// The first tab's list: the report layouts of a folder by title (a
    /// program folder holds a hundred and more, their file names are codes).
    [[nodiscard]] static QList<Listed> reports(const QString& folder);
    /// The path of a chosen or typed item: a relative one is in `folder`;
    /// empty when nothing is chosen.
    [[nodiscard]] static QString choicePath(const QString& folder, const QString& item);
    /// The second tab's file list: files of a folder matching the file type's mask.
    [[nodiscard]] static QStringList layoutFiles(const QString& folder, FileType type);
    [[nodiscard]] static QString mask(FileType type);
    /// The second tab's folder list: ".." (unless at a root) and the sub-folders.
    [[nodiscard]] static QStringList subfolders(const QString& folder);
    [[nodiscard]] static QStringList drives();
    /// The second tab's folder list works on the process's current folder, so
    /// browsing there moves the folder bare layout names are looked up in.
    static bool browseTo(const QString& folder);

    /// " S e c": with a path, `secilenrapor` takes it and true is returned
    /// (the chooser then closes); with none, nothing happens.
    bool select(const QString& path);

private:
    QString m_programFolder;
    ReportSelection& m_selection;
};

}  // namespace nor
