#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
struct EmailWindowRequest;
}  // namespace nor::shell

namespace nor::messaging {

class Tfrm_maildurumu;

/// The shared e-mail dialog: one mail with at most one attachment to the
/// recipients, over SMTP on a thread of its own while "Mail Gönderiliyor..."
/// shows how it goes. Other windows fill it through EmailWindowRequest; a
/// driven send calls btn_gonderClick without showing it.
class Tfrm_emailgonderme : public QDialog {
    Q_OBJECT
public:
    static const QString kSent;  ///< " Email Başarıyla Gönderildi. "

    Tfrm_emailgonderme(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The caller's recipients, subject, attachment and body.
    void fill(const shell::EmailWindowRequest& request);

    /// "Gönder": true when every recipient's mail went out.
    bool btn_gonderClick();
    /// "Durumu Görüntüle": shows or hides the progress window.
    void Button2Click();
    /// "( Dosya Eklemek için Tıklayın )".
    void Label8Click();
    /// "Mail Şablonları".
    void Label10Click();

    [[nodiscard]] Tfrm_maildurumu& progress() { return *m_progress; }

    QLineEdit* edt_mailserver;
    QLineEdit* edt_port;
    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QLineEdit* edt_gorunurisim;
    QPlainTextEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLabel* lbl_ek;
    QPlainTextEdit* Memo2;
    QLabel* Label12;
    QPushButton* btn_gonder;
    QPushButton* Button2;

    /// Picks the attachment (a file dialog in the program).
    std::function<QString(QWidget*)> chooseFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showAttachment();

    shell::Session& m_session;
    Messages& m_messages;
    Tfrm_maildurumu* m_progress;
    bool m_allowPlainText = false;
};

}  // namespace nor::messaging
