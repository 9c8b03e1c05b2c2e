#pragma once

#include "ledgerbalances.h"
#include "ledgerrows.h"
#include "ledgerwindowlist.h"
#include "ledgerwindowparameters.h"
#include "modulewindow.h"
#include "sitemovementposting.h"
#include "statementprints.h"

#include <QHash>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace nor {
class DataGrid;
}

namespace nor::shell {
class NotesFieldBinding;
class TJXDBDateEdit;
class TJXDBEdit;
}  // namespace nor::shell

namespace nor::shell {
class ReportOutputs;
}

namespace nor::accounts {

using ReportOutputs = shell::ReportOutputs;

/// @brief "Cari Hareket": the ledger rows of one account with their running
/// balances, the account's balance, the entry panel for manual rows and the
/// commands that start from a row (transfer, note collection, consistency
/// check, erroneous-row deletion).
///
/// Opener protocol:
/// @code
///   Tfrm_cari_hareket ledger(session, messages, this);
///   ledger.inputs = {carikod, cariunvan, parabirimi};  // any may be empty
///   ledger.exec();                                     // lists the account at show
/// @endcode
/// The window reads its controls into plain values and calls the rules
/// (LedgerList, LedgerRows, LedgerTransfer, LedgerNoteCollection,
/// LedgerBalances, LedgerConsistency); it holds no SQL and no arithmetic.
class Tfrm_cari_hareket : public shell::ModuleWindow {
    Q_OBJECT
public:
    Tfrm_cari_hareket(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_cari_hareket() override;

    /// Module and window keys, the 20 parameters, the grid layout file and
    /// the caption file of the language.
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition(const QString& language);
    /// The list's columns, in the order the list shows them.
    [[nodiscard]] static const QStringList& listColumns();

    /// The opener's account; cleared when the window closes.
    LedgerOpenInputs inputs;
    /// Instalment-sale mode: set by the instalment-sale window, which shows
    /// the window without a list; the first new row saved gives its debit
    /// to this function and the window closes. Cleared when the window closes.
    std::function<void(double borc)> instalmentSaleDebit;

    // The dialogs the window opens, replaceable (tests); unset ones use the
    // program's own dialogs.
    /// The account picker: the chosen card, or nullopt when cancelled.
    std::function<std::optional<LedgerAccountChoice>(const QString& caption, const QString& presetCode)> pickAccount;
    /// A one-line input box (caption, prompt, preset); nullopt when cancelled.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt, const QString& preset)>
        inputText;
    /// The movement picker: the chosen `KAYITNO`, none when cancelled.
    std::function<std::optional<qint64>()> pickMovement;
    /// The distinct-value picker on a column of the ledger: the value, none when cancelled.
    std::function<std::optional<QString>(const QString& column)> pickDistinctValue;
    /// Shows a prepared statement or receipt; unset: the report preview window.
    std::function<void(shell::LayoutPrint&)> previewStatement;
    /// Shows the site-posting dialog over its inputs; unset: the dialog itself, modal.
    std::function<void(const contracts::SiteMovementInputs&)> showSitePosting;

    /// The exports and the report chooser of the window (their dialogs are replaceable).
    [[nodiscard]] ReportOutputs& outputs() { return *m_outputs; }

    [[nodiscard]] const LedgerWindowSettings& settings() const { return m_settings; }
    [[nodiscard]] const LedgerBalanceView& balanceView() const { return m_balance; }
    [[nodiscard]] const LedgerListRequest& listRequest() const { return m_request; }
    [[nodiscard]] const LedgerListTotals& listTotals() const { return m_totals; }
    /// The administrator door is open (a right code was entered since the window was shown).
    [[nodiscard]] bool adminUnlocked() const { return m_adminUnlocked; }
    [[nodiscard]] bool transferPanelVisible() const;

    // Commands, as the buttons and menu items call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    bool btn_iptalClick();
    bool btn_silClick();
    void btn_cariClick();
    void btn_carihareketbulClick();
    void BitBtn2Click();   ///< "Hesapla"
    void BitBtn5Click();   ///< the cash window on the current row's account (F7)
    void BitBtn10Click();  ///< the bank window on the current row's account (F10)
    void BitBtn6Click();   ///< the cheque window on the current row's account
    void BitBtn9Click();   ///< the note window on the current row's account
    void BitBtn8Click();   ///< "Bakiye Güncelle"
    void btnOkeyClick();   ///< "Sırala"
    void edt_islemtarihi1DblClick();
    void SecilenleriGetir1Click();
    void VirmanYap1Click();
    void BitBtn1Click();  ///< the transfer panel's account button
    bool BitBtn3Click();  ///< "Virman Yap"
    void BitBtn4Click();  ///< the transfer panel's cancel
    void SenetTahsilEt1Click();
    /// "Vade Hesapları": the average due dates of the row's account (needs `EKISLEMYAP`).
    void VadeHesaplari1Click();
    void CekKaydininAciklamaDegeriniSil1Click();
    void YoneticiKodu1Click();
    bool HataliCariHareketSilme1Click();
    void TabloOzellikleriniKaydet1Click();
    /// "Proje-Şantiyeye İşle": the current row into the site-posting dialog; false without a row.
    bool ProjeSantiyeyeIsle1Click();
    /// "Mail Gönder", "Ekstreyi Mail Olarak Gönder": the listed rows to the account's address.
    void MailGonder1Click();
    /// "Excele Aktar": the grid as shown into an Excel file.
    void ExceleAktar1Click();
    /// "Tablo Bilgilerini Dışarıya Ver": the export dialog over the grid as shown.
    void TabloBilgileriniDisariyaVer1Click();
    /// "Raporlama": the report chooser, then the chosen layout over the rows the last print bound.
    void Raporlama1Click();
    /// Leaving "Özel kod 1" or "Özel kod 2": the special-code arithmetic.
    void OzelKodExit();
    /// Double click on "Vade Tarihi": the due days.
    void EDT_VADETARIHIDblClick();
    /// Double click on a field with a distinct-value list.
    void distinctValueDblClick(const QString& column);
    /// Double click on a grid row: the row's source document.
    void cxGrid1DblClick();

    /// The balance under the grid, summed again (and cached on the card).
    void bakiye_hesabi();
    /// The row balances of the list written again.
    void bakiyeborcalacak();
    /// The consistency check of the listed account.
    void carihesapkontrolu();

    // Controls the commands and the tests reach.
    DataGrid* cxGrid1;
    QLabel *Label20, *Label14, *Label15, *Label16, *lbl_parabirimi, *lbl_toplamlar;
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *btn_carihareketbul, *btn_kapat, *btn_cari,
        *BitBtn2, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10, *BitBtn11, *btnOkey;
    shell::TJXDBEdit *edt_carikodu, *edt_cariunvan, *edt_evrakno, *DBEdit4, *DBEdit5, *edt_borc, *edt_alacak, *DBEdit9,
        *DBEdit10, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17;
    shell::TJXDBDateEdit *EDT_ISLEMTARIHI, *EDT_VADETARIHI;
    QComboBox *DBComboBox1, *DBComboBox4, *DBComboBox5, *DBComboBox6;
    QPlainTextEdit* dbm_aciklama;
    QLineEdit *edt_tborc, *edt_talacak, *edt_bakiye, *edt_islemtarihi1, *edt_islemtarihi2;
    QCheckBox* CheckBox1;
    QComboBox* cmb_index1;
    // The transfer panel: made when "Virman Yap" first shows it (null before).
    QWidget* ScrollBox1 = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit8 = nullptr, *DBEdit6 = nullptr, *DBEdit11 = nullptr, *DBEdit12 = nullptr,
              *DBEdit7 = nullptr, *JXDBDateEdit1 = nullptr, *JXDBDateEdit2 = nullptr;
    QComboBox *DBComboBox2 = nullptr, *DBComboBox3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QMenu *Islemler1, *Ekstreler1;
    QAction *SenetTahsilEt1, *VirmanYap1, *YoneticiKodu1, *HataliCariHareketSilme1, *SecilenleriGetir1,
        *CekKaydininAciklamaDegeriniSil1, *TabloOzellikleriniKaydet1, *VadeHesaplari1, *ProjeSantiyeyeIsle1,
        *TabloBilgileriniDisariyaVer1, *CariHareketRaporlari1, *DekontBas1, *MailGonder1, *Raporlama1;

protected:
    void loadData() override;
    QList<QWidget*> captionControls() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    void clearCallerInputs() override;

private:
    void buildForm();
    void buildEntryPanel();
    /// Makes the transfer panel, hidden, the first time it is asked for.
    void buildTransferPanel();
    void buildBottomPanel();
    void buildCommands();
    void buildGrid();
    void arrangeColumns();
    void followLock(bool locked);
    void applyForeignCaptions();
    /// Reopens the list with the request; false (with the message shown) on a database error.
    bool openList(const LedgerListRequest& request);
    void refreshList();
    void showTotals();
    /// The balance with the sums of currencies read already at the opening.
    void bakiye_hesabi(const QHash<QString, BalanceFigures>& knownSums);
    void afterChange();
    bool beginEdit();
    [[nodiscard]] LedgerRows rows();
    [[nodiscard]] QString currentText(const char* field) const;
    /// Runs a rules call, showing a database error; false when it failed.
    bool guarded(const std::function<void()>& work);
    std::optional<LedgerAccountChoice> chooseAccount(const QString& caption, const QString& preset);
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& preset);
    void focusField(const QString& field);

    LedgerWindowSettings m_settings;
    LedgerListRequest m_request;
    LedgerListTotals m_totals;
    LedgerBalanceView m_balance;
    shell::NotesFieldBinding* m_binding = nullptr;
    std::unique_ptr<ReportOutputs> m_outputs;
    /// The rows the last layout print bound ("Dekont Bas": the one row); none: the list.
    std::optional<StatementList> m_boundRows;
    QHash<QString, QWidget*> m_captionWidgets;  ///< the captions a caption file sets, by their Turkish text
    bool m_adminUnlocked = false;
    bool m_closing = false;
};

}  // namespace nor::accounts
