#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::admin {

/// "Şifre Değiştirme": the signed-in user changes his own password. The rules are PasswordChange's.
class Tfrm_sifredegistirme : public QDialog {
    Q_OBJECT
public:
    Tfrm_sifredegistirme(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "&Tamam": true when the password was changed (the window then closes).
    bool btn_tamamClick();

    QLineEdit* edt_eskisifre;
    QLineEdit* edt_yenisifre;
    QLineEdit* edt_yenisifre2;
    QPushButton* btn_tamam;

private:
    shell::Session& m_session;
    Messages& m_messages;
};

}  // namespace nor::admin
