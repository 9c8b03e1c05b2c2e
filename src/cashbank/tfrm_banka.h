#pragma once

#include "bankposting.h"
#include "moneyrules.h"
#include "moneywindow.h"

class QComboBox;

namespace nor::cashbank {

class MoneyCommands;
class MoneyLinks;

/// @brief "Banka": the company's bank movements. A row is an inflow or an
/// outflow of a bank account, by its means ("Nakit" posts to the account,
/// "Kasaya" to a box picked before the save, "Banka" to another bank
/// account of the company); the advice prints "bankadekontu1.frf".
class MoneyListPrints;
class MoneyListTools;

class Tfrm_banka : public MoneyWindow {
    Q_OBJECT
public:
    Tfrm_banka(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_banka() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The form's row as the rules take it.
    [[nodiscard]] BankBookRow formRow() const;
    /// Shows the stored row of the key (a source opener's way in); false when the company has none.
    bool showKey(qint64 kayitno);
    /// Lists only the rows of one account (the account card's and the ledger window's way in).
    void showAccount(const QString& carikod);
    /// Starts a new row for an account.
    bool newForAccount(const QString& carikod, const QString& cariunvan);

    /// "Bankalar (Banka Tanımlama)": the bank-account window, with the `EKVERIGIR` right.
    bool openBanks();
    QPushButton* btn_bankalar = nullptr;  ///< "Çalışılan Bankalar": the bank-account window
    /// "Banka Kayıt Arama": a picked row is shown.
    bool searchClick() override;
    /// "Dosya Yönetimi" describes the row as its voucher ("… Tarihli Dekont").
    [[nodiscard]] QString attachmentDescription() const override;
    [[nodiscard]] QString handedAccount() const override { return m_account; }
    /// "Diller" > "İngilizce": the captions of the login's language (a Turkish login changes nothing).
    void languageClick();
    /// The caption file of a login language ("cash.txt" …); empty for Turkish and any other.
    [[nodiscard]] static QString captionFileFor(const QString& language);

    [[nodiscard]] QString transferKey() const override { return QStringLiteral("banka"); }
    /// "İçeriye Veri Al": rows of a file appended to the bank book, with the `VERIAL` right.
    bool importClick();

    // Pickers of the entry panel.
    /// The account, or for the means "Banka" the other bank account.
    void pickAccountClick();
    /// Leaving "Doviz Kuru": the second amount of an exchange between TL and a foreign currency.
    void rateLeft();
    void pickBankClick();
    /// The box of a means "Kasaya" row, asked before its save; none when cancelled.
    std::function<std::optional<BoxChoice>()> chooseBox;

    /// The quick movement kind ("BANKA İŞLEM TÜRÜ "): its means and direction start every new row.
    QComboBox* cmb_bankaislemturu;
    /// The quick search, quick filters, colours and analysis tab of the list.
    MoneyListTools* tools;
    /// The linked windows and small tools of the row shown.
    MoneyLinks* links;
    /// The quick menu, print key, mail, SMS, balance, repair and voucher commands.
    MoneyCommands* commands;
    MoneyListPrints* prints;  ///< the list prints of "İşlemler"

protected:
    std::optional<VoucherSwitch> voucherSwitch() const override
    {
        return VoucherSwitch{parameters().ledgerVoucher(), parameters().ledgerVoucherPosition()};
    }
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] std::optional<columns::ListStatement> rowStatement(qint64 key) const override;
    /// A new row: the bank picker opens at once, then the account picker (the
    /// account card's row names its account already); the amount is typed next.
    shell::RecordOutcome newRecord() override;
    [[nodiscard]] QString newRowStatus() const override;
    void clearForNew() override;
    void showRow(qint64 key) override;
    [[nodiscard]] std::optional<QString> changeRefusal() override;
    [[nodiscard]] std::optional<QString> deleteRefusal() override;
    std::optional<qint64> saveForm() override;
    /// After the list: the row's construction-site posting, under parameter 15.
    void afterSave(const shell::RecordOutcome& outcome) override;
    void removeRow(qint64 key) override;
    std::unique_ptr<MoneyPrint> preparePrint(qint64 key) override;
    [[nodiscard]] QString saveQuestion() const override;
    /// "Yeni": a company without a bank account is sent to define one first.
    bool mayRun(Command command) override;
    void prepareTransferredRow() override;
    void loadData() override;

private:
    void buildForm();
    [[nodiscard]] std::optional<BankRecord> stored(qint64 key);
    [[nodiscard]] RowState rowState();

    QString m_account;  ///< the account whose rows alone are listed; empty: the first list
    /// The account a new row is started for (code, title).
    std::optional<std::pair<QString, QString>> m_newFor;
};

}  // namespace nor::cashbank
