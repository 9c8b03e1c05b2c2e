#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

/// The e-mail form: one mail to one recipient with one attachment, and a
/// tab with the SMTP account from "emailbilgisi.txt" of the program folder.
/// The mail goes through the same SMTP client as the e-mail dialog, off the
/// window's thread; the form closes only once the mail is sent.
class Tfrm_mailgonder : public QDialog {
    Q_OBJECT
public:
    static const QString kNoRecipient;  ///< "Alıcı E-maili Tanımlanmamış. E-Mailiniz Giriniz."
    static const QString kNoBody;       ///< "Mail Aciklaması Yazılmamış.Boş Gönderemezsiniz."
    static const QString kSent;         ///< "E-Mail İletilmiştir"

    Tfrm_mailgonder(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "&Maili Gönder": the checks, then the mail; true when it was sent.
    bool BitBtn10Click();
    /// "Dosyayı Bul": the attachment's path.
    void btn_carikodClick();

    QTabWidget* PageControl1;
    QLineEdit* edt_mailkonusu;
    QPlainTextEdit* edt_mailaciklama;
    QLineEdit* edt_alicimaili;
    QLineEdit* edt_aliciadi;
    QLineEdit* EDT_EK;
    QPushButton* btn_carikod;
    QPushButton* BitBtn10;
    QLineEdit* edt_mailserver;
    QLineEdit* edt_gorunurisim;
    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QLineEdit* edt_port;
    QLineEdit* edt_kimlikdogrulama;
    /// "Gecici Olarak Bu Ayarları Kullan": back to the mail with the settings as typed here.
    QPushButton* Button1;

    /// Chooses the attachment (a file dialog in the program).
    std::function<QString(QWidget*)> chooseFile;

private:
    shell::Session& m_session;
    Messages& m_messages;
    bool m_allowPlainText = false;
};

}  // namespace nor::messaging
