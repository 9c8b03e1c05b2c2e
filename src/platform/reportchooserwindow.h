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
/// program folder's files to pick a layout from, the designer to edit or
/// create one. Shown modally by a window's report command; " S e c" hands
/// the chosen path back in the caller's `secilenrapor`.
class Tfrm_freeMainForm : public QDialog {
    Q_OBJECT
public:
    Tfrm_freeMainForm(const QString& programFolder, ReportSelection& selection, Messages& messages,
                      QWidget* parent = nullptr);

    /// The path of the current choice on the tab shown (empty when nothing is selected).
    [[nodiscard]] QString choicePath() const;
    /// Selects an item of the first tab's list by name (empty: none).
    void selectItem(const QString& name);
    /// Selects a file of the second tab's list by name (empty: none).
    void selectFile(const QString& name);
    /// Moves the second tab's lists to a folder (and the current folder with them).
    void browseFolder(const QString& folder);
    void setViewStyle(const QString& style);
    [[nodiscard]] int itemCount() const;

    QLineEdit* edt_konum;  ///< a layout path the caller may fill in before showing the chooser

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
