#pragma once

#include "logincontext.h"
#include "loginservice.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace nor {
class Messages;
}

namespace nor::shell {

/// The login window: company, user name, password and language. OK checks
/// the user name and password against the users table; a refusal keeps the
/// window open with a clear message. Success fills the session's login
/// context and emits loggedIn().
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    /// Opens the company picker over the companies offered: the chosen one,
    /// none when the user chose nothing.
    using CompanyPicker = std::function<std::optional<CompanyRecord>(const QList<CompanyRecord>&)>;

    TfrmLogin(Session& session, Messages& messages, QWidget* parent = nullptr);

    void setCompanyPicker(CompanyPicker picker) { m_picker = std::move(picker); }

    // Controls, named as the window's components.
    QLineEdit* edt_sirket;
    QToolButton* btn_faturaara;
    QLineEdit* edt_kullanici_adi;
    QLineEdit* edt_sifre;
    QLabel* lbl_dil;
    QComboBox* cmd_dil;
    QPushButton* btnOkey;
    QPushButton* btnCancel;
    QLabel* lbl_datayeri;  ///< "Veritabanı : " and the database's path
    QLabel* EsLabel1;      ///< "İletişim için Tıkla": the about box
    QMenu* PopupMenu1;

    /// OK: checks the credentials; true when the user is logged in.
    bool btnOkeyClick();
    void btnCancelClick();
    /// Company choice through the picker; a cancel changes nothing.
    void btn_faturaaraClick();

    [[nodiscard]] const CompanyRecord& chosenCompany() const { return m_company; }

signals:
    void loggedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildPopupMenu();
    void showAbout();

    Session& m_session;
    Messages& m_messages;
    CompanyPicker m_picker;
    CompanyRecord m_company;
};

}  // namespace nor::shell
