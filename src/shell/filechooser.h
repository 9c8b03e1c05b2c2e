#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace nor::shell {

/// What the file chooser hands back when a file is confirmed.
struct FileChoice {
    QString dosyayolu;     ///< folder, separator, file name
    QString dosyaadi;      ///< file name
    QString filtre;        ///< text of the file-type box
    QString yenidosyaadi;  ///< text of the "Yeni Dosya Adı" box
    QString klasor;        ///< folder with a trailing separator
};

/// @brief The file chooser's rules without its widgets: the folder being
/// browsed, the file types, and where a confirmed path goes.
///
/// The opener names the receiving field with a mode ("dokuman", "sirketler",
/// "Tercüme1", "Tercüme2", "firmalistesi", "mailgonder") and the function
/// that writes it. The mode lives for one use: closing forgets it, so an
/// opener that names none gets the path back in result() and nothing else
/// is written.
class FileChooser {
public:
    using Receiver = std::function<void(const FileChoice&)>;
    struct FileType {
        QString label;
        QString mask;
    };

    /// "Dosya Türü Secin  (*.*)|*.*|doc|*.doc|…" as label and mask pairs.
    static const QString kFilter;
    [[nodiscard]] static QList<FileType> fileTypes();
    [[nodiscard]] static const QStringList& modes();
    static const QString kNoFile;  ///< the confirm button without a selected file

    explicit FileChooser(QString programFolder);

    /// Sets where the path goes; false (nothing set) for an unknown mode.
    bool setMode(const QString& mode, Receiver receiver);
    [[nodiscard]] const QString& mode() const { return m_mode; }

    [[nodiscard]] const QString& folder() const { return m_folder; }
    /// Moves to a folder; false when it does not exist.
    bool setFolder(const QString& folder);

    /// The confirm button: the outputs from the folder, the selected file and
    /// the two boxes, then the mode's field. False, with nothing written,
    /// when no file is selected.
    bool confirm(const QString& fileName, const QString& fileType, const QString& newName);
    [[nodiscard]] const FileChoice& result() const { return m_result; }

    /// Closing, however it happens: the mode is forgotten and browsing starts
    /// from the program folder again.
    void close();

private:
    QString m_programFolder;
    QString m_folder;
    QString m_mode;
    Receiver m_receiver;
    FileChoice m_result;
};

}  // namespace nor::shell
