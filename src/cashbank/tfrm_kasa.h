#pragma once

#include "cashposting.h"
#include "defaultaccounts.h"
#include "moneymessages.h"
#include "moneyrules.h"
#include "moneywindow.h"
#include "settingsfiles.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace nor::cashbank {

class MoneyCommands;
class MoneyLinks;

class MoneyListPrints;
class MoneyListTools;

/// @brief "Kasa": the company's cash movements. A row is an income or an
/// expense of a box, by its means ("Nakit" posts to the account,
/// "Banka" to the bank book); the list follows the window parameters, the
/// receipt prints "kasa.frf".
class Tfrm_kasa : public MoneyWindow {
    Q_OBJECT
public:
    Tfrm_kasa(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_kasa() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The form's row as the rules take it.
    [[nodiscard]] CashBookRow formRow() const;
    /// Shows the stored row of the key (a source opener's way in); false when the company has none.
    bool showKey(qint64 kayitno);
    /// Lists only the rows of one account (the account card's and the ledger window's way in).
    void showAccount(const QString& carikod);
    /// Starts a new row for an account (the account card's "Yeni Kasa").
    bool newForAccount(const QString& carikod, const QString& cariunvan);

    /// "Kasa Tanımlama": the boxes window, with the `EKVERIGIR` right.
    bool openBoxes();
    /// "Kasa Kayıt Arama": a picked row is shown.
    bool searchClick() override;
    /// "Dosya Yönetimi" describes the row as its voucher ("… Tarihli Dekont").
    [[nodiscard]] QString attachmentDescription() const override;
    /// The status line on a new row and on a row opened for change.
    [[nodiscard]] QString newRowStatus() const override;
    [[nodiscard]] QString changeStatus() const override;
    [[nodiscard]] QString handedAccount() const override { return m_account; }
    /// "Diller" > "İngilizce": the captions of the login's language (a Turkish login changes nothing).
    void languageClick();
    /// The caption file of a login language ("cash.txt" …); empty for Turkish and any other.
    [[nodiscard]] static QString captionFileFor(const QString& language);

    [[nodiscard]] QString transferKey() const override { return QStringLiteral("kasa"); }

    /// The gateway's reply to the automatic SMS of the last new income.
    QLabel* lbl_smsyaniti;

    /// The quick movement kind ("KASA İŞLEM TÜRÜ "): its presets start every
    /// new row, and a row of it in entry starts again from them.
    QComboBox* cmb_kasaislemturu;
    /// The quick search, quick filters, colours and analysis tab of the list.
    MoneyListTools* tools;
    /// The linked windows and small tools of the row shown.
    MoneyLinks* links;
    /// The quick menu, print key, mail, SMS, balance, repair and voucher commands.
    MoneyCommands* commands;
    MoneyListPrints* prints;  ///< the list prints of "İşlemler"
    /// The account's due items beside the entry panel: a label of each kind
    /// (`accounts::AccountWarnings::Kind` order) shown while the account
    /// shown has such items due; a double-click on "Gizle" hides the box and
    /// with it the checks, until the window is opened again.
    QGroupBox* grp_cariuyari;
    QList<QLabel*> lbl_uyarilar;
    QLabel* lbl_gizle;
    /// Shows the labels of the account code shown; nothing runs while the box is hidden.
    void caribazliuyari();

    /// The destination box of a transfer between boxes; none when the user cancels.
    std::function<std::optional<BoxChoice>()> chooseBox;

    // Pickers of the entry panel.
    void pickAccountClick();
    /// Leaving "Döviz Kuru": the second amount of an exchange between TL and USD or EURO.
    void rateLeft();
    void pickBoxClick();

protected:
    std::optional<VoucherSwitch> voucherSwitch() const override
    {
        return VoucherSwitch{parameters().ledgerVoucher(), parameters().ledgerVoucherPosition()};
    }
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] std::optional<columns::ListStatement> rowStatement(qint64 key) const override;
    /// A new row: with no account named (by the opener or the quick kind) the
    /// account picker opens at once; the amount is typed next.
    shell::RecordOutcome newRecord() override;
    void clearForNew() override;
    void showRow(qint64 key) override;
    [[nodiscard]] std::optional<QString> changeRefusal() override;
    [[nodiscard]] std::optional<QString> deleteRefusal() override;
    std::optional<qint64> saveForm() override;
    /// After the list: the row's construction-site posting, under parameter
    /// 15, and a new income's automatic SMS under parameters 9 and 10.
    void afterSave(const shell::RecordOutcome& outcome) override;
    void removeRow(qint64 key) override;
    std::unique_ptr<MoneyPrint> preparePrint(qint64 key) override;
    [[nodiscard]] QString saveQuestion() const override;
    void prepareTransferredRow() override;
    void loadData() override;

private:
    void buildForm();
    void buildWarnings();
    /// A new row: the window's defaults, then the presets of the quick kind.
    [[nodiscard]] CashBookRow newRow();
    void showFormRow(const CashBookRow& row);
    void quickKindChanged();
    [[nodiscard]] QString quickKind() const;
    [[nodiscard]] std::optional<CashRecord> stored(qint64 key);
    [[nodiscard]] RowState rowState();
    /// The thank-you SMS of the new income just saved, to the mobile number
    /// kept from the account picked; the number serves that row alone.
    void sendThanks();

    QString m_account;  ///< the account whose rows alone are listed; empty: the first list
    /// The account a new row is started for (code, title): the account card's receipt or payment.
    std::optional<std::pair<QString, QString>> m_newFor;
    /// "GM\GMKASA.txt" as read at show time under the ledger switch; line 1
    /// gives a new row without a box code its ledger code.
    QList<ledger::DefaultAccount> m_defaultAccounts;
    /// "SMSINFO.DAT" as read at show time: the automatic SMS's account.
    shell::SmsAccount m_smsAccount;
    /// `CEP_TEL` of the account last picked through the account button.
    QString m_mobile;
    /// The new row just saved, until its automatic SMS is decided.
    std::optional<MoneyNotice> m_thanks;
};

}  // namespace nor::cashbank
