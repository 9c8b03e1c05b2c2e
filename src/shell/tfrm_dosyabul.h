#pragma once

#include "filechooser.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nor {
class Messages;
}

namespace nor::shell {

/// "Dosya Bul": browse drives and folders and hand a file's path to the
/// field that asked for it. The opener names the field with chooser().setMode
/// (or reads choice() after exec when it names none); closing forgets it.
class Tfrm_dosyabul : public QDialog {
    Q_OBJECT
public:
    Tfrm_dosyabul(const QString& programFolder, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_dosyabul() override;

    FileChooser& chooser() { return m_chooser; }
    /// The outputs of the last confirmed file.
    [[nodiscard]] const FileChoice& choice() const { return m_chooser.result(); }

    /// Shows a folder in the lists.
    void showFolder(const QString& folder);
    /// Applies the mask box ("*.*" lists every file).
    void applyMask();
    /// The confirm button: refuses without a selected file.
    void btn_kaydetClick();

    QComboBox* cmb_surucu;
    QListWidget* lst_klasor;
    QListWidget* lst_dosya;
    QLineEdit* edt_maske;
    QComboBox* cmb_dosyaturu;
    QLineEdit* edt_yenidosyaadi;
    QPushButton* btn_kaydet;

protected:
    void done(int result) override;

private:
    FileChooser m_chooser;
    Messages& m_messages;
};

}  // namespace nor::shell
