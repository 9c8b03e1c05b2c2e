#pragma once

#include "messagingwindowparts.h"
#include "smsgatewayclient.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
struct SmsWindowRequest;
}  // namespace nor::shell

namespace nor::messaging {

/// The shared SMS dialog: one text to one or more mobile numbers through
/// the operator chosen in it. Other windows fill it through
/// SmsWindowRequest; the account comes from "smsbilgisi.txt" of the
/// program folder. Sending runs off the window's thread; the dialog closes
/// only when the operator accepted the message.
class Tfrm_smsgonderme : public QDialog {
    Q_OBJECT
public:
    Tfrm_smsgonderme(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The caller's numbers and text; the signature follows as the last line.
    void fill(const shell::SmsWindowRequest& request);

    /// "&Mesajı Gönder": true when the operator accepted the message.
    bool btn_gonderClick();
    /// "Ayarları Kaydet": "smsbilgisi.txt" in the editor of the desktop.
    void btn_kaydetClick();
    /// "Sms Şablonları".
    void BitBtn1Click();
    /// "Kalan Sms Göster".
    void BitBtn2Click();
    /// The counter under the text.
    void updateCounter();

    [[nodiscard]] SmsAccount account() const;

    QComboBox* edt_operator;
    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QLineEdit* edt_clientkodu;
    QPlainTextEdit* Memo4;
    QLineEdit* edt_cepnolari;
    QPlainTextEdit* Memo3;
    QLabel* Label11;
    QLabel* Label8;
    QLabel* Label6;
    QLineEdit* edt_imza;
    QPushButton* btn_gonder;
    QPushButton* btn_kaydet;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    /// Opens a web page or a file on the desktop (the relay's report page,
    /// the settings file).
    std::function<bool(const QString&)> openAddress;

private:
    shell::Session& m_session;
    Messages& m_messages;
    SmsGatewayClient m_client;
    SmsAccountBoxes m_accountBoxes;
};

}  // namespace nor::messaging
