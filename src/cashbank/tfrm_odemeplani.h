#pragma once

#include "moneywindow.h"
#include "paymentplans.h"
#include "planmessages.h"

#include <functional>
#include <optional>

namespace nor::shell {
class ModuleOpener;
}

namespace nor::cashbank {

class PlanListTabs;

/// @brief "Ödeme Planı" (module "odemeplani"): the payment-plan instalments
/// of the company. Saving an approved, completed instalment settles it into
/// its account row and its cash, bank, cheque or note row; "Değiştir" opening
/// a row for change removes that settlement until it is saved again.
class Tfrm_odemeplani : public MoneyWindow {
    Q_OBJECT
public:
    Tfrm_odemeplani(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_odemeplani() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    /// New rows and changes in the account card's mode.
    static inline const QString kCardModeRefusal = QStringLiteral(
        "Cari Hareketten Girip Yeni Kayıt ve Değiştirme İşlemleri Yapamazsınız. İşlemleri Ana Menuden Girerek Yapınız");

    /// The window title before the company code in a language: the Turkish
    /// form for "Türkçe" and any language without its own.
    [[nodiscard]] static QString titleFor(const QString& language);
    /// The form's row as the rules take it.
    [[nodiscard]] PlanRow formRow();
    /// Lists only one account's instalments.
    void showAccount(const QString& carikod);
    /// The account card's way in: the account's due, uncompleted instalments
    /// by due date, for the life of the window; new rows and changes are refused.
    void showDueOf(const QString& carikod);
    /// "Tamamlandı" (grid pop-up): the row shown is marked completed, not settled.
    bool completeClick();
    /// "Ödeme Planı Arama" (Ctrl+F): the row picked in the plan picker is shown.
    bool searchClick() override;
    /// How a plan row is picked (the plan picker); none when cancelled.
    std::function<std::optional<qint64>()> pickPlan;
    bool showKey(qint64 kayitno);
    /// "Seri Ödeme Planı Oluştur": further monthly instalments of the row shown.
    bool seriesClick();
    /// "Tüm Ödeme Planlarını Kilitle".
    bool lockAllClick();
    /// "Mail Gönder": the payment reminder of the row shown.
    bool mailClick();
    /// The drop-down of "SMS Gönder".
    bool smsClick(PlanNotice notice);
    /// How the series count is asked; none when cancelled.
    std::function<std::optional<int>()> askCount;
    /// How the shared e-mail and SMS dialogs are opened; unset, the commands do nothing.
    std::function<void(const shell::EmailWindowRequest&)> showMail;
    std::function<void(const shell::SmsWindowRequest&)> showSms;

    void pickAccountClick();
    /// "Yeni Cari Kart Aç": the quick account entry, behind `EKISLEMYAP`; a
    /// saved card becomes the account of the row being entered.
    bool yeniCariKartClick();
    void pickBankClick();
    /// "Kasa": the cash box a settled cash instalment goes into.
    void pickBoxClick();
    /// How the cash box is picked (the box picker); none when cancelled.
    std::function<std::optional<BoxChoice>()> chooseBox;

    /// The tabs around the list: kinds, "Raporlar", colours and the list's pop-up.
    PlanListTabs* listTabs;

protected:
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] std::optional<columns::ListStatement> rowStatement(qint64 key) const override;
    /// A new row: the account picker opens at once; the kind is chosen next.
    shell::RecordOutcome newRecord() override;
    void clearForNew() override;
    void showRow(qint64 key) override;
    [[nodiscard]] std::optional<QString> changeRefusal() override;
    [[nodiscard]] std::optional<QString> deleteRefusal() override;
    std::optional<qint64> saveForm() override;
    void removeRow(qint64 key) override;
    std::unique_ptr<MoneyPrint> preparePrint(qint64 key) override;
    [[nodiscard]] QString saveQuestion() const override;
    /// New rows are refused in the account card's mode.
    bool mayRun(Command command) override;
    /// "Raporlama" prints the chosen layout over the rows the list shows.
    std::optional<columns::ListStatement> reportRows() override { return shownStatement(); }
    /// The row opened for change loses its settlement until it is saved again.
    void afterChangeStarted() override;
    /// The window's own title, then the rows.
    void loadData() override;

private:
    void buildForm();
    /// The captions of "payment.txt" and the menu file of the login's
    /// language, and that language's title; missing files leave the Turkish.
    void applyPlanLanguage();
    void takeAccount(const QString& carikod);
    /// "Evrak Türü" chosen: the directions, the amounts' captions and the means of that kind.
    void kindChanged();
    /// "İşlem Türü" chosen: only the amount of that direction shows.
    void directionChanged();
    [[nodiscard]] PaymentPlans plans();
    /// Shows the box the row's cash goes into before the user chooses another:
    /// the box its cash went into, else one kept in the row's currency.
    void showBox(qint64 key, const QString& currency = {});
    QString m_account;
    BoxChoice m_box;           ///< the box shown: the row's, the default one, or the one picked
    bool m_boxPicked = false;  ///< the user picked `m_box` for the row in entry
    bool m_dueOnly = false;    ///< the account card's mode
};

/// Registers "Ödeme Planı" (`Tfrm_odemeplani`) with the opener.
void registerPlanWindows(shell::ModuleOpener& opener);

}  // namespace nor::cashbank
