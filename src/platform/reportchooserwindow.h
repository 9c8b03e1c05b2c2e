#pragma once

#include "reportchooser.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nor {

class Messages;

/// @brief The report chooser ("Rapor   Sec - Düzenle - Oluştur"): the
/// program folder's reports by title to pick a layout from (or a path typed
/// into the location box), the designer to edit or create one. Shown modally
/// by a window's report command; " S e c" hands the chosen path back in the
/// caller's `secilenrapor`.
class Tfrm_freeMainForm : public QDialog {
    Q_OBJECT
public:
    Tfrm_freeMainForm(const QString& programFolder, ReportSelection& selection, Messages& messages,
                      QWidget* parent = nullptr);

    /// The path of the current choice on the tab shown: on the first, the
    /// location box, which a report picked in the list fills in and the
    /// user may type into (empty when nothing is chosen).
    [[nodiscard]] QString choicePath() const;
    /// Selects a report of the first tab's list by its file name (empty: none).
    void selectItem(const QString& name);
    /// Selects a file of the second tab's list by name (empty: none).
    void selectFile(const QString& name);
    /// Moves the second tab's lists to a folder (and the current folder with them).
    void browseFolder(const QString& folder);
    void setViewStyle(const QString& style);
    [[nodiscard]] int itemCount() const;

    QLineEdit* edt_konum;  ///< the chosen layout's path; the caller or the user may fill it in
    /// The text of the first tab's item of a file, empty when it is not listed.
    [[nodiscard]] QString itemText(const QString& file) const;

public slots:
    void secClick();
    void frfDuzenleClick();
    void fr3DuzenleClick();
    void konumDuzenleClick();

private:
    void fillList();
    void fillSecondTab();
    void updateSelectButton();
    void design(const QString& path);

    ReportChooser m_rules;
    Messages& m_messages;
    QTabWidget* m_tabs;
    QPushButton* m_secButton;
    QListWidget* m_list;
    QComboBox* m_viewStyle;
    QLabel* m_count;
    QComboBox* m_drives;
    QListWidget* m_folders;
    QListWidget* m_files;
    QComboBox* m_fileType;
};

}  // namespace nor
