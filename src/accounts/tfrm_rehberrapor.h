#pragma once

#include "accountbulkoperations.h"
#include "accountlistmessages.h"
#include "accountreports.h"
#include "reportwindow.h"
#include "rights.h"
#include "smsgatewayclient.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace nor::accounts {

class AccountAnalysisPage;
struct AnalysedAccount;

/// "Cari Hesap Raporları": the company's account cards by some sixty
/// criteria with their totals (the report frame), and what only it has:
/// the movements of the card under the cursor, the ledger of a card on a
/// double-click, the account pickers of the code and title boxes and the
/// re-listing of the selected cards. Module key "cari rapor".
class Tfrm_rehberrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "CARIRAPTABLOAYAR.ini"

    Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_rehberrapor() override;

    /// Opens the ledger window on an account (code, title); set by the application.
    std::function<void(const QString&, const QString&)> openLedger;
    /// The account picker: the chosen card's code and title, none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    [[nodiscard]] Dataset& movementDataset() { return *m_movements; }
    [[nodiscard]] AccountReports& rules() { return static_cast<AccountReports&>(query()); }
    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }

    /// Rights, the frame's start-up. Once, at the first show.
    void FormShow();
    // Handlers, as the menus and controls call them.
    void SecilenCarileriGetir1Click();
    void SecilenleriGetir1Click();
    void CheckBox10Click();
    void gridDblClick();
    /// "..." beside "Carı Kod": the chosen card's code into both code boxes.
    void btn_carikodaraClick();
    /// "..." beside "C.Ünvan": the chosen card's title.
    void btn_firmaadiaraClick();
    /// "Genel Rapor": lists, then prints the account list form.
    bool GenelRapor1Click();
    /// "Etiket Bas": the address labels of the list as it stands, two side by side.
    bool EtiketBas1Click();
    /// "Cari Bilgi/Hareket Raporu (Fr3)": the listed cards, then the current card's movements.
    bool CariBilgiHareketRaporu1Click();
    static inline const QString kLabelLayout = QStringLiteral("rp_etiket.frf");
    static inline const QString kAccountMovementLayout = QStringLiteral("firmahareketraporu1.fr3");

    /// The input box of the column changes (title, default text): the
    /// answer, none when cancelled. Unset: the program's input box.
    std::function<std::optional<QString>(const QString& title, const QString& preset)> inputText;

    /// "İşlemi Yap" of "Toplu Cari Harekete İşleme": a manual row for every listed account.
    bool BitBtn6Click();
    /// "Secilen Carilerin Para Birmini / İlgili Kişisini / Kdv Oranını Değiştir".
    bool changeListedColumn(BulkColumn column);
    /// "Bakiye Güncelle": the cached balance of every listed account.
    bool BakiyeGncelle1Click();
    /// "Ekrandakileri Arama Listesine At" (every listed account) and "Tek Arama Listesine At" (the current one).
    bool toCallList(bool onlyCurrent);
    /// The `FIRMA_KODU` of every listed account, first to last.
    [[nodiscard]] QList<qint64> listedCards();

    /// "Analizler": the monthly, brand and group analyses of the accounts
    /// listed now (the list is not run again), their workbook and print.
    bool Musterianalizleri1();
    bool Markaanalizleri1();
    bool Grupkoduanalizleri1();
    bool AnaliziExceleAktar1Click();
    bool AnaliziBas1Click();
    /// "Aylara Göre Fatura Hareket Raporu": the listed accounts' invoices per month.
    bool BitBtn11Click();
    static inline const QString kAnalysisLayout = QStringLiteral("ANALIZ1.frf");
    AccountAnalysisPage* analysisPage;  ///< the "Analizler" page

    /// "Grafik": lists, then the cards by month of registration and the
    /// company's sales invoices by month, as two bar charts. Runs every time
    /// the tab is shown.
    bool showCharts();
    /// The rows of chart 0 ("Aylara Göre Müşteri Sayısı") and 1 ("Aylara Göre Müşterilerin Satış Faturaları").
    [[nodiscard]] Dataset& chartRows(int chart) { return *m_charts[chart]; }
    QWidget* grafikPage;  ///< the "Grafik" page

    // "Sms Gönder": one text message per listed account through the chosen operator.
    /// "Cari Ünvana Bakiye Mesajı Gönder" (`Greeting::Title`) and "Yetkili
    /// İsme Bakiye Mesajı Gönder" (`Greeting::Contact`): the summary shown,
    /// empty when nothing was sent.
    QString sendListSms(Greeting greeting);
    /// "Tamam": the SMS account's balance at an XML gateway, into the reply text.
    void BitBtn8Click();
    /// The character counter of the message.
    void Memo2Change();
    /// The last gateway reply (never shown in the window).
    [[nodiscard]] const QString& smsReply() const { return m_smsReply; }
    messaging::SmsGatewayClient smsClient;
    int relayPauseMs = 2000;  ///< the wait after each relay post of the title send
    /// Opens the relay operator's report page; the desktop's browser unless a test puts its own.
    std::function<bool(const QString&)> openAddress;
    QPlainTextEdit* Memo2;                ///< "Gönderilecek SMS Metni"
    QLabel *Label83, *Label84, *Label85;  ///< the counter: room, "/", length
    QCheckBox *CheckBox14, *CheckBox16;   ///< balance; no greeting
    QLineEdit *edt_kullanici, *edt_sifre, *edt_clientkodu, *edt_imza;
    QComboBox* ComboBox2;  ///< "Operatör :"
    QPushButton *btn_unvansms, *btn_yetkilisms, *BitBtn8;
    QProgressBar* ProgressBar1;
    QWidget* smsPage;

    // "E-mail Gönderme".
    /// The page shown: fills "Kime" with the list's addresses while it is empty.
    void TabSheet5Show();
    /// "Cari İsimle Tek Tek E-mail Gönder": one mail per listed account with an address.
    QString BitBtn10Click();
    /// "Tüm Listeye Tek Seferde Aynı Mail Gönder": the e-mail window with the whole list.
    bool Button1Click();
    /// "Dosyayı Bul": the attachment.
    void btn_dosyabulClick();
    /// Sends one composed mail (throws with the reason); unset: the e-mail
    /// window's account ("emailbilgisi.txt" of the program folder).
    AccountListMessages::Mailer sendMail;
    /// Opens the program's e-mail window; set by the application.
    std::function<void(const QString& to, const QString& subject, const QString& attachment, const QString& body)>
        showMail;
    /// The file chooser of "Dosyayı Bul"; a test may put its own.
    std::function<QString(QWidget*)> chooseFile;
    QPlainTextEdit* edt_kime;
    QLineEdit *edt_mailkonusu, *EDT_EK;
    QTextEdit* edt_mailaciklama;
    QComboBox* ComboBox8;  ///< the separator: "," or ";"
    QPushButton *BitBtn10, *Button1, *btn_dosyabul;
    QProgressBar* ProgressBar2;
    QWidget* mailPage;

    /// The layouts of the "Yazdır" menu: caption and file.
    [[nodiscard]] static QList<std::pair<QString, QString>> printLayouts();

    QCheckBox* CheckBox10;  ///< "Cari Hareketini Göster"
    // "Toplu Cari Harekete İşleme".
    QRadioButton *rb_borc, *rb_alacak;  ///< RadioGroup5: "B", "A"
    QLineEdit *edt_TUTAR, *edt_tarih, *edt_vadetarihi, *edt_evrakno, *edt_cariaciklamasi, *Edit1, *Edit2;
    QComboBox *EDT_PARABIRIMI, *ComboBox3;
    QRadioButton *rb_soldaki, *rb_sonuc;  ///< RadioGroup6: "Soldaki Tutarı Al", "İşlem Sonucunu Al"
    QPushButton* BitBtn6;                 ///< "İşlemi Yap"
    // "Call (Arama) Listesine Aktarma ".
    QComboBox *ComboBox4, *ComboBox5, *ComboBox6;
    QLineEdit *Edit3, *Edit4, *Edit5;
    QPushButton* btn_aramalistesi;  ///< "Arama Listesine Aktar"
    QLineEdit* edt_tborc;
    QLineEdit* edt_talacak;
    QLineEdit* edt_bakiye;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMovements();
    void buildBulkPage();
    [[nodiscard]] AccountBulkOperations bulk();
    bool runBulk(const std::function<void()>& work);
    /// The statement of the list as it stands.
    [[nodiscard]] columns::ListStatement listAsItStands();
    [[nodiscard]] std::optional<std::pair<QString, QString>> chooseAccount();
    /// The accounts the list shows now, first to last.
    [[nodiscard]] QList<AnalysedAccount> listedAccounts();
    /// Shows the analysis page before one of its commands runs.
    void showAnalysisPage();

    void rebuildCharts();
    void buildSmsPage();
    void buildMailPage();
    void loadSmsAccount();
    [[nodiscard]] messaging::SmsAccount smsAccount() const;
    /// The listed accounts as the messages address them, first to last.
    [[nodiscard]] QList<ListedAccount> messageAccounts();
    /// `NETUYGULAMA` of the window, told when missing.
    bool mayUseNetwork();

    shell::Rights m_rights;
    std::unique_ptr<Dataset> m_movements;
    std::unique_ptr<Dataset> m_charts[2];
    QWidget* m_chartBox = nullptr;
    QString m_smsReply;
    DataGrid* m_movementGrid;
    bool m_rightsRead = false;
};

}  // namespace nor::accounts
