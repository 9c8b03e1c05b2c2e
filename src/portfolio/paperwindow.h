#pragma once

#include "cashbankpickers.h"
#include "defaultaccounts.h"
#include "moneywindow.h"
#include "paper.h"
#include "paperlists.h"
#include "paperparameters.h"
#include "paperrules.h"
#include "paperstore.h"
#include "sitemovementposting.h"

#include <QPointer>

class QTabWidget;

#include <functional>
#include <optional>

namespace nor::messaging {
class EmailHandOver;
class SmsHandOver;
}  // namespace nor::messaging

namespace nor::accounts {
struct AccountPick;
}

namespace nor::cashbank {
class EntryAids;
}

namespace nor::portfolio {

enum class PaperNotice;
class DatedNoteBox;
class PaperLinks;
class PaperAnalysisWindow;
class PaperListTools;
class Tfrm_vadehesapla;
struct DatedNoteInput;

/// @brief The cheque and note windows on the money window frame: the entry
/// panel of one paper, its save with the checks and postings of the rules,
/// and the commands of the menu "İşlemler" on the paper the list shows
/// (collect, collect at the bank, endorse, give to a bank, clear the exit,
/// collect every listed paper, series, copy; for notes the rest of a partly
/// paid note and the re-organisation).
class PaperWindow : public cashbank::MoneyWindow {
    Q_OBJECT
public:
    PaperWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition, PaperType type,
                QWidget* parent = nullptr);
    ~PaperWindow() override;

    /// The window's declaration; the cheque window's caption file follows the language.
    [[nodiscard]] static shell::ModuleWindowDefinition definitionFor(PaperType type, const QString& language = {});
    /// The cheque window's caption file of a language ("check.txt" …); empty for Turkish.
    [[nodiscard]] static QString captionFileFor(const QString& language);
    /// The note window's caption file of a language ("bond.txt" …, all under "Diller/EN"); empty for Turkish.
    [[nodiscard]] static QString noteCaptionFileFor(const QString& language);
    /// The window title before the company code in a language: the Turkish
    /// form for "Türkçe" and any language without its own.
    [[nodiscard]] static QString titleFor(PaperType type, const QString& language);
    /// "Diller" → "İngilizce": the captions in the login's language (a Turkish login changes nothing).
    void languageClick();
    [[nodiscard]] PaperType type() const { return m_type; }
    [[nodiscard]] PaperParameters paperParameters() const;
    /// "GM\GMCEK.txt" (cheques) or "GM\GMSENET.txt" (notes) as read at show
    /// time under the ledger switch: lines 1 and 2; empty with the switch off
    /// or without a readable file (which the showing tells).
    [[nodiscard]] const QList<ledger::DefaultAccount>& defaultAccounts() const { return m_defaultAccounts; }

    /// The form's paper as the rules take it (the stored paper's hidden columns kept).
    [[nodiscard]] Paper formPaper();
    /// Shows the stored paper of the key; false when the company has none.
    bool showKey(qint64 kayitno);
    /// Lists only one account's papers (the account card's and the ledger
    /// window's way in); a new paper starts on that account.
    /// With a source, only the papers written for that document.
    void showAccount(const QString& carikod, const QString& cariunvan = {}, const PaperSource& source = {});
    [[nodiscard]] QString transferKey() const override
    {
        return m_type == PaperType::Cheque ? QStringLiteral("cek") : QStringLiteral("senet");
    }
    /// Starts a new paper for an account.
    bool newForAccount(const QString& carikod, const QString& cariunvan);

    // Commands of the menu "İşlemler" on the paper shown.
    bool collectClick();
    bool bankCollectClick();
    bool endorseClick();
    bool giveToBankClick();
    bool clearExitClick();
    /// "Çıkış / Tahsil İşlemini Temizle" on the exit tab: the exit of the
    /// paper open for change is cleared in the boxes, kept by the next save.
    bool clearExitOnForm();
    /// Leaving a rate box of the cheque window: the second amount of the
    /// paper's amount between TL and a foreign currency. False when nothing is computed.
    bool rateLeft(const QString& currencyField, const QString& rateField, const QString& amountField);
    bool collectAllClick();
    bool seriesClick();
    bool copyClick();
    /// "Çeki Farklı Şirkete Kopyala" into the company of this code, with the user's rights there.
    bool copyToCompany(const QString& company);
    bool copyToCompanyClick();
    bool collectRestClick();
    bool reorganiseClick();
    /// Prints the paper shown on a layout ("Çek Dekontu Bas", "Senet Bas",
    /// "Dekont Yazdır"); needs `RAPOR`.
    bool printOn(const QString& layout);
    /// "Raporlama": the report chooser over the paper's own layout; the note
    /// window prints the paper shown on the layout chosen there.
    bool reportChooserClick();
    /// How the report chooser is shown: it gets the layout location and returns the chosen path (empty: none).
    std::function<QString(const QString& location)> chooseReport;
    /// "Taksitli Satış Evrağı": the instalment-sale document of the note shown.
    bool instalmentSaleClick();
    /// "Seri Senet Çık" (F6): the next listed note takes the exit of the note shown.
    bool seriesExitClick();
    /// "Hesapla" of the box "Vadeli Senet Oluşturma": the late charge and the total due.
    bool datedNoteCalculate();
    /// "İşle" of that box: the dated notes of the new note's account.
    bool datedNoteWrite();
    /// The close-time check of the paper shown; false (and the repair
    /// message shown) when its account rows do not match it.
    bool closeCheck();
    /// The box "Vadeli Senet Oluşturma" of a new note; null in the cheque window.
    [[nodiscard]] DatedNoteBox* datedNoteBox() const { return m_datedBox; }
    /// "Vade Ekranı" (F11, `btn_vade`): a new bordro window beside this one.
    bool bordroClick();
    /// "Ekrana Aktar" (F12): the paper shown joins the open bordro.
    bool addToBordroClick();
    /// "Vade Hesapla" (Ctrl+Shift+V): the average due date of the listed papers, in the status bar.
    bool dueAverageClick();
    /// A command of the menu "Listeler": the list replaces the window's rows.
    bool listClick(PaperList list);
    /// "Hızlı Bakış": the quick view of the papers by category.
    bool quickViewClick();
    /// "Secilenleri Getir": the papers selected in the grid, with their average due date.
    bool selectedClick();
    /// The bordro window last opened; null when none is open.
    [[nodiscard]] Tfrm_vadehesapla* bordroWindow() const;
    /// "Analiz": the page of the summary grids of the company's papers, listed again.
    bool analysisClick();
    /// The window's pages: "Bilgi Girişi" (the entry tabs above the list) and "Analiz".
    QTabWidget* pages;
    /// The summary grids on the page "Analiz", listed again whenever the page is shown.
    PaperAnalysisWindow* analysis;
    /// The work programme's waiting jobs for this module and the user's
    /// title, one message each, as the window opens; returns how many.
    int showWorkProgramme();
    /// "Arama" / "Kayıt Bul ": the picked paper is shown.
    bool searchClick();
    /// The commands with the exit party given (the pickers' results).
    bool endorseTo(const std::optional<ExitParty>& account);
    bool giveToBank(const std::optional<ExitParty>& bank);
    bool bankCollectThrough(const std::optional<ExitParty>& bank);

    /// The e-mails of the paper shown: the cheque's data mail (needs
    /// `NETUYGULAMA`; the notice is not read), a note's reminders.
    bool mailClick(PaperNotice notice);
    /// The SMS texts of the paper shown.
    bool smsClick(PaperNotice notice);
    /// How the shared e-mail and SMS dialogs are opened; unset, the commands do nothing.
    std::function<void(messaging::EmailHandOver&)> showMail;
    std::function<void(messaging::SmsHandOver&)> showSms;

    // Pickers of the entry panel.
    void pickAccountClick();
    /// How the entry account is picked (the account picker); none when cancelled.
    std::function<std::optional<accounts::AccountPick>()> pickEntryAccount;
    void pickExitPartyClick();
    /// "Kasa": the cash box a collection goes into (none chosen: the box the
    /// paper's cash already names, else the default box).
    void pickBoxClick();
    /// How the cash box is picked (the box picker); none when cancelled.
    std::function<std::optional<cashbank::BoxChoice>()> chooseBox;
    /// The bank box's button (cheques): the bank account's name, branch and
    /// number go into the cheque, then the focus to the account number.
    void pickBankClick();
    /// How the bank of a cheque is picked (the bank-account picker); none when cancelled.
    std::function<std::optional<cashbank::MoneyCardPick>()> pickDrawnBank;

    /// How a whole number is asked (series counts, the day of payment); none when cancelled.
    std::function<std::optional<int>(const QString& label, int value)> askNumber;
    /// How an account and a bank are picked for a command; none when cancelled.
    std::function<std::optional<ExitParty>()> pickAccountParty;
    std::function<std::optional<ExitParty>()> pickBankParty;
    /// The gateway's reply to the thank-you SMS, in the status bar.
    QLabel* lbl_smsyaniti;
    /// The quick search, "TABLO", lock-all and colours of the list.
    PaperListTools* listTools;
    /// The windows opened about the paper shown or its account.
    PaperLinks* links;
    /// The pick-list files and the value pickers of the entry boxes.
    cashbank::EntryAids* aids;
    /// The ledger-account picker of `MUHASEBEKODU`, while a paper is entered or changed.
    void pickLedgerCodeClick();

protected:
    std::optional<cashbank::VoucherSwitch> voucherSwitch() const override
    {
        const PaperParameters p = paperParameters();
        return cashbank::VoucherSwitch{p.ledgerVoucher(), p.ledgerVoucherPosition()};
    }
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] std::optional<columns::ListStatement> rowStatement(qint64 key) const override;
    void clearForNew() override;
    void done(int result) override;
    void loadData() override;
    [[nodiscard]] QList<QWidget*> captionControls() override;
    /// The control a caption file names by its object name; never the frame's lock caption.
    [[nodiscard]] QWidget* captionControl(const QString& name) const;
    void showRow(qint64 key) override;
    [[nodiscard]] std::optional<QString> changeRefusal() override;
    [[nodiscard]] std::optional<QString> deleteRefusal() override;
    std::optional<qint64> saveForm() override;
    void removeRow(qint64 key) override;
    std::unique_ptr<cashbank::MoneyPrint> preparePrint(qint64 key) override;
    [[nodiscard]] QString saveQuestion() const override;
    /// A new paper starts on the account the list is limited to.
    shell::RecordOutcome newRecord() override;
    /// The status line while a paper is new or open for change; the frame
    /// takes it away when the entry is cancelled.
    [[nodiscard]] QString newRowStatus() const override;
    [[nodiscard]] QString changeStatus() const override;

private:
    void buildForm();
    /// The currency conversion boxes of a side: the target currency, the rate and the second amount.
    void addConversion(const QString& currencyField, const QString& caption, const QString& rateField,
                       const QString& amountField);
    /// The pages of the window: the entry panel and the list on the first, the analysis on the second.
    void buildPages();
    /// Showing the exit tab of a paper still being entered is refused: back to the entry tab.
    void entryTabChosen(int index);
    void buildCommands();
    [[nodiscard]] PaperRules rules();
    [[nodiscard]] std::optional<Paper> stored(qint64 key);
    /// Runs a command on the paper shown, lists again and tells its notices.
    bool onShown(const std::function<std::optional<PaperSaveResult>(qint64)>& step, const QString& done = {});
    void tell(const PaperSaveResult& result);
    void writeVoucher(const Paper& p, const PaperParameters& params);
    /// The dated-note box's values with the charge shown; none (and the problem shown) when one is wrong.
    std::optional<DatedNoteInput> datedNoteInput();
    /// The cheque window's title and menu captions in the language of the login, when its files are there.
    void applyMenuLanguage();
    /// The note window's captions, title and menu captions in the login's language.
    void applyNoteLanguage();
    /// The title in `m_titleLanguage` with the company code, and the caller's
    /// account title after "Carı Ünvan :" when one was given.
    void showTitle();
    /// The construction-site posting dialog over a paper's inputs.
    void openSitePosting(const contracts::SiteMovementInputs& inputs);
    /// The average due date of the listed papers in the status bar.
    void showListAverage();
    /// The notes' totals of the list in the status bar.
    void showNoteTotals();
    [[nodiscard]] PaperListScope listScope() const;
    /// The thank-you SMS after a new customer cheque is saved.
    void sendThanks(const Paper& p, const PaperParameters& params);
    /// The mail and SMS buttons and menu items.
    void buildMessageCommands();
    /// Shows the account's cached balance as refreshed by the save.
    void showBalance(const QString& carikod);
    [[nodiscard]] QString kindField() const;
    /// False, with the lock message shown, when the paper shown is locked and the user lacks full rights.
    bool lockAllowsChange();
    /// The state box of a cheque: "BANKA TAH." is refused before the cheque went to a bank.
    void stateChosen();
    [[nodiscard]] QList<qint64> listedKeysFromCurrent();

    PaperType m_type;
    QString m_account;                                   ///< the account whose papers alone are listed
    QString m_accountTitle;                              ///< its title
    bool m_accountGiven = false;                         ///< a new paper for an account the caller names
    QString m_titleLanguage = QStringLiteral("Türkçe");  ///< the language of the captions shown
    QString m_captionAccount;                            ///< the caller's account title, shown in the title
    PaperSource m_source;                                ///< the document whose papers alone are listed
    /// Shows the box a collection of the paper goes into.
    void showBox(qint64 key, const QString& currency = {});
    cashbank::BoxChoice m_box;  ///< the cash box collections go into
    DatedNoteBox* m_datedBox = nullptr;
    QPointer<Tfrm_vadehesapla> m_bordroWindow;
    QString m_mobile;  ///< the mobile number of the entry account last picked, for the thank-you SMS
    QList<ledger::DefaultAccount> m_defaultAccounts;
};

}  // namespace nor::portfolio
