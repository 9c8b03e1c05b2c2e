#pragma once

#include "picturebinding.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class QTreeView;

namespace nor {
class Messages;
}

namespace nor::shell {

/// "Resim Göster": the picture browser. The user picks a file on the disk
/// (a picture, a drawing or a document); "Secilen Resmi Kayıt ile
/// İlişkilendir" puts it in the picture folder under the caller's record
/// (PictureBinding). A failed copy is reported and the window stays open.
class Tfrm_resimgoster : public QDialog {
    Q_OBJECT
public:
    Tfrm_resimgoster(const QString& programFolder, const QString& prefix, const QString& key, const QString& type,
                     Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_resimgoster() override;

    /// "Resmi Göster": the selected item of the file view into the picture.
    void ResmiGosterClick();
    /// "Secilen Resmi Kayıt ile İlişkilendir".
    void IliskilendirClick();
    /// Loads a file into the picture; false (the picture as it was) for a
    /// file that is no picture.
    bool showPicture(const QString& path);
    /// Selects a file or folder in the view of the tab showing.
    void select(const QString& path);

    [[nodiscard]] PictureBinding& binding() { return m_binding; }
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    /// The selected item of the file view; empty when none.
    [[nodiscard]] QString shellSelection() const;
    /// The selected file of the folder view's file list; empty when none.
    [[nodiscard]] QString fileSelection() const;

    QTabWidget* PageControl1;  ///< "Windows Görünümü", "Eski Görünüm"
    QTreeView* ShellListView1;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QComboBox* FilterComboBox1;
    QListView* FileListBox1;
    QLineEdit* edt_dosyaadi;
    QCheckBox* CheckBox1;  ///< "Sıgdır"
    QPushButton* btn_goster;
    QPushButton* btn_iliskilendir;
    QLabel* Image1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyMask(const QString& mask);
    void setFolder(const QString& folder);
    void repaintPicture();
    void fileClicked();

    Messages& m_messages;
    PictureBinding m_binding;
    QFileSystemModel* m_shell;
    QFileSystemModel* m_folders;
    QFileSystemModel* m_files;
    QImage m_picture;
};

}  // namespace nor::shell
