#pragma once

#include "notereminders.h"
#include "paperreports.h"
#include "reportwindow.h"

#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nor::cashbank {
struct MoneyPrint;
}

namespace nor::portfolio {

/// @brief The frame of the cheque and note report windows: the criteria of
/// their definitions, the totals of each listing, the average due date of the
/// listed papers ("Vade Hesapla"), the check of the listed papers against
/// the account ledger, the pickers of the account, exit-party and company
/// boxes and "Secilenleri Getir".
class PaperReportWindow : public shell::ReportWindow {
    Q_OBJECT
public:
    ~PaperReportWindow() override;

    [[nodiscard]] PaperReports& rules() { return static_cast<PaperReports&>(query()); }

    /// The pickers of the criteria boxes; set to the program's pickers, replaceable in tests.
    std::function<std::optional<QString>()> pickAccountCode;
    std::function<std::optional<QString>()> pickBankCode;
    std::function<std::optional<QString>()> pickCompanyCode;

    // Handlers, as the menus and controls call them.
    bool Listele1Click() { return listele(); }
    /// The posting check of the entry (or, `exitSide`, the exit) accounts: each difference shown in turn.
    QStringList postingCheckClick(bool exitSide);
    /// "Secilenleri Getir": the selected rows alone, by due date.
    void SecilenleriGetir1Click();
    void GirisCariKodAraClick();
    void CikisCariKodAraClick();
    void SirketKoduAraClick();

    QCheckBox* chk_vadehesapla;
    /// The status bar's panels: the average due date (0–3), notes also the partial and remaining amounts (4, 5).
    QList<QLabel*> panels;

protected:
    PaperReportWindow(shell::Session& session, Messages& messages, PaperType type, const QString& module,
                      QWidget* parent);
    void afterListing() override;
    /// The totals of a listing into the boxes; an empty list clears them.
    virtual void showPaperTotals(const std::optional<PaperReportTotals>& totals) = 0;
    QLineEdit* addTotalBox(const char* name, const QString& caption);
    [[nodiscard]] static QString amountText(double value);

private:
    QHBoxLayout* m_totals = nullptr;
};

/// "Çek Raporu": the cheques by their criteria.
class Tfrm_cekrapor : public PaperReportWindow {
    Q_OBJECT
public:
    Tfrm_cekrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    QLineEdit* edt_toplamgiris;
    QLineEdit* edt_toplamkesilen;
    QLineEdit* edt_toplamiade;
    QLineEdit* edt_toplamdevir;

protected:
    void showPaperTotals(const std::optional<PaperReportTotals>& totals) override;
};

/// "Senet Raporu": the notes by their criteria, and the printed note.
class Tfrm_senetrapor : public PaperReportWindow {
    Q_OBJECT
public:
    Tfrm_senetrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Senet Bas": the note of the current row on "senet2.frf", its amount in words.
    bool SenetBas1Click();
    /// Shows a paper print; a preview window unless a test puts its own.
    std::function<void(cashbank::MoneyPrint&)> showPrint;

    QLineEdit* edt_toplamgiris;
    QLineEdit* edt_toplamcikis;
    QLineEdit* edt_bakiye;

    // The tab "Sms Gönder": a reminder to the drawer of every listed note.
    /// The SMS account fields: "SMSINFO.DAT", then "smsbilgisi.txt" of the
    /// program folder; the signature as the message's last line.
    void loadSmsAccount();
    /// "S M S     G Ö N D E R": the reminder of every listed note, from the
    /// first, through the chosen operator; the run's summary is shown and returned.
    QString SmsGonderClick();
    /// "Tamam": the XML gateways' account status into the status memo.
    void TamamClick();
    [[nodiscard]] messaging::SmsAccount smsAccount() const;
    /// The listed notes as their reminders address them.
    [[nodiscard]] QList<NoteReminderRow> reminderRows();

    QPlainTextEdit* Memo1;     ///< "Gönderilecek SMS Metni"
    QComboBox* cmb_operator;   ///< the SMS operator
    QLineEdit* edt_kullanici;  ///< "Kullanıcı Adı :"
    QLineEdit* edt_sifre;      ///< "Şifre :", masked
    QLineEdit* edt_clientkodu;
    QLineEdit* edt_imza;
    QCheckBox* chk_vadetutar;  ///< "Vade ve Tutar Metni Ekle.Bu  durumda :"
    QCheckBox* chk_borclu;     ///< "İsim olarak Borclu yazsın."
    QPlainTextEdit* Memo2;     ///< "Hesap Durumu"
    QProgressBar* ProgressBar1;
    QPushButton* btn_smsgonder;
    QPushButton* btn_tamam;
    /// The gateway client (addresses from the program folder's settings); replaceable in tests.
    messaging::SmsGatewayClient smsClient;
    /// Opens a relay's report page on the desktop.
    std::function<bool(const QString&)> openAddress;

protected:
    void showPaperTotals(const std::optional<PaperReportTotals>& totals) override;

private:
    void buildSmsTab();
};

}  // namespace nor::portfolio
