#pragma once

#include "bulksms.h"
#include "messagingwindowparts.h"
#include "smsgatewayclient.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

/// The SMS program: keeps the SMS account, sends one message to the mobile
/// numbers of many accounts (optionally addressed by name and carrying each
/// account's balance), sends single messages to typed numbers and asks the
/// operator for the account status and delivery reports. Reads the account
/// cards; writes nothing to the database. Every request goes to the chosen
/// operator only; a send counts only on the operator's success reply.
class Tfrm_sms1 : public QDialog {
    Q_OBJECT
public:
    Tfrm_sms1(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_sms1() override;

    /// The account fields: "SMSINFO.DAT", then "smsbilgisi.txt"; the
    /// signature as the last line of both messages.
    void loadAccount();
    /// The chosen operator's account status into `Memo4` (the XML gateways; a relay asks nothing).
    void showAccountStatus();
    /// "Tamam": the account status, then "SMSINFO.DAT" when "Bilgilerimi Kaydet" is ticked.
    void BitBtn1Click();
    /// Lists the accounts that match the filter.
    void BitBtn11Click();
    /// "Tablodan Secilenleri Listele": the list reduced to the selected rows.
    bool BitBtn4Click();
    /// Bulk send to every listed account; the run's summary is shown and returned.
    QString BitBtn2Click();
    /// Single send to the typed numbers.
    bool BitBtn3Click();
    /// "Kullanıcı bilgileri kontrolü", "TimerID bazında rapor", "Tarih bazında rapor".
    void Button1Click();
    void Button4Click();
    void Button5Click();
    void btn_carikodClick();

    [[nodiscard]] SmsAccount account() const;
    [[nodiscard]] Dataset& list() { return *m_list; }

    QTabWidget* PageControl1;
    QComboBox* ComboBox1;
    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QLineEdit* edt_clientkodu;
    QCheckBox* CheckBox1;
    QPlainTextEdit* Memo4;
    QPushButton* BitBtn1;

    QLineEdit* Edit8;
    QLineEdit* Edit7;
    /// "..." beside the code range (hint "Carı Kod Arama Yap"): a picked
    /// account's code fills both ends of the range.
    QPushButton* btn_carikod;
    QLineEdit* edt_musteritipi;
    QLineEdit* edt_ilgili;
    QLineEdit* Edit9;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QComboBox* cmb_ilce;
    QComboBox* cmb_il;
    QPushButton* BitBtn11;
    QLabel* lbl_kayitsayisi;
    DataGrid* DBGrid1;
    QPushButton* BitBtn4;
    QCheckBox* CheckBox14;
    QCheckBox* CheckBox2;
    QPlainTextEdit* Memo2;
    QLabel* Label2;
    QLineEdit* edt_imza;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2;

    QLineEdit* edt_cepnolari;
    QPlainTextEdit* Memo3;
    QLabel* Label3;
    QPushButton* BitBtn3;

    QPushButton* Button1;
    QLineEdit* EDT_IDNO;
    QPushButton* Button4;
    QLineEdit* EDT_TARIH1_YIL;
    QLineEdit* EDT_TARIH1_AY;
    QLineEdit* EDT_TARIH1_GUN;
    QLineEdit* EDT_TARIH2_YIL;
    QLineEdit* EDT_TARIH2_AY;
    QLineEdit* EDT_TARIH2_GUN;
    QPushButton* Button5;
    QPlainTextEdit* Memo1;

    /// The pause after each relay post; the relays take one post at a time.
    int relayPauseMs = 2000;
    /// Opens a relay's report page on the desktop.
    std::function<bool(const QString&)> openAddress;

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] bool mobildevOnly();
    void showReport(QPlainTextEdit* memo, const SmsReportResult& r);
    void openList(const columns::ListStatement& rows);

    shell::Session& m_session;
    Messages& m_messages;
    SmsGatewayClient m_client;
    SmsAccountBoxes m_accountBoxes;
    std::unique_ptr<Dataset> m_list;
    bool m_shown = false;
};

}  // namespace nor::messaging
