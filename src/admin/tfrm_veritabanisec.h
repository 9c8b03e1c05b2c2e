#pragma once

#include "loginservice.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class QTreeView;

namespace nor {
class Messages;
}
namespace nor::shell {
class ModuleOpener;
struct Session;
}  // namespace nor::shell

namespace nor::admin {

/// "NORELSA VERİ TABANI SEC": moves the running program to another database
/// file, then lets the user pick the company to work in; or keeps a file
/// for the next sign-in. The rules are DatabaseChoice's; the move itself is
/// the program's (its opener's database switch), which closes the other
/// windows and repoints both connections.
class Tfrm_veritabanisec : public QDialog {
    Q_OBJECT
public:
    Tfrm_veritabanisec(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                       QWidget* parent = nullptr);
    ~Tfrm_veritabanisec() override;

    /// The chosen path: the path box when filled, else the folder list's
    /// folder and the file list's file; empty when nothing is chosen.
    [[nodiscard]] QString chosenPath() const;

    /// "VERI TABANINI AC": checks the database, moves the program there,
    /// runs the company choice and closes; false (window open) on a refusal.
    bool btn_acClick();
    /// "Şirket Kodu Ara": the company picker; a picked company becomes the current one.
    bool btn_sirketaraClick();
    /// "Şifre Ekranına Kaydet": the next sign-in opens the chosen file.
    bool btn_kaydetClick();
    /// "...": a file dialog whose file goes into the path box.
    void btn_dosyaClick();
    /// Shows a folder in the folder and file lists.
    void showFolder(const QString& folder);

    /// The company picker; the program's unless a test puts its own.
    std::function<std::optional<shell::CompanyRecord>(const QList<shell::CompanyRecord>&)> pickCompany;
    /// The file dialog of "..."; empty: cancelled.
    std::function<QString()> chooseFile;

    QComboBox* cmb_surucu;       ///< drives (mounted volumes)
    QTreeView* lst_klasor;       ///< folders
    QListView* lst_dosya;        ///< files of the folder matching the mask
    QLineEdit* edt_maske;        ///< "*.gdb", applied on Enter
    QComboBox* cmb_yol;          ///< the path box, its list from "datayeri.txt"
    QToolButton* btn_dosya;      ///< "..."
    QPushButton* btn_ac;         ///< "VERI TABANINI AC"
    QPushButton* btn_sirketara;  ///< "Şirket Kodu Ara"
    QPushButton* btn_kaydet;     ///< "Şifre Ekranına Kaydet"

private:
    void applyMask();
    /// The chosen path made whole and checked (with the signed-in user when
    /// the program moves there now); nothing after a refusal, which is shown.
    [[nodiscard]] std::optional<QString> checkedPath(bool asThisUser);

    shell::Session& m_session;
    Messages& m_messages;
    shell::ModuleOpener& m_opener;
    QFileSystemModel* m_folders;
    QFileSystemModel* m_files;
};

}  // namespace nor::admin
