#pragma once

#include "moneyreports.h"
#include "reportwindow.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace nor::cashbank {

/// Who reads the report of `module`: the user's own rows only when his
/// rights row of it holds `KENDIKAYDINIGOR`.
[[nodiscard]] ReportReader reportReader(shell::Session& session, const QString& module);

/// @brief The frame of the cash and bank report windows: the criteria of
/// their definitions, the income and expense totals of each listing, the
/// pickers of the account, company (and bank) boxes, the printed layouts,
/// the balance form with its running balance, "Secilenleri Getir" and
/// "Bakiye Güncelle".
class MoneyReportWindow : public shell::ReportWindow {
    Q_OBJECT
public:
    ~MoneyReportWindow() override;

    [[nodiscard]] MoneyReports& rules() { return static_cast<MoneyReports&>(query()); }

    /// The pickers of the criteria boxes; set to the program's pickers, replaceable in tests.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;  ///< code, title
    std::function<std::optional<QString>()> pickCompanyCode;

    // Handlers, as the menus and controls call them.
    bool Listele1Click() { return listele(); }
    /// The balance form ("Kasa Bakiyeli Raporu", "Banka Bakiyeli Raporu"):
    /// the list again, each row with its running balance.
    bool BakiyeliRapor1Click();
    /// "Secilenleri Getir": the selected rows alone, by key.
    void SecilenleriGetir1Click();
    /// "Bakiye Güncelle": the running balance into the listed rows.
    bool BakiyeGuncelle1Click();
    void CariKodAraClick();
    void CariUnvanAraClick();
    void SirketKoduAraClick();

    QLineEdit* edt_toplamgelir;
    QLineEdit* edt_toplamgider;
    QLineEdit* edt_bakiye;
    QLabel* lbl_kayit_sayisi;

protected:
    MoneyReportWindow(shell::Session& session, Messages& messages, MoneyLists::Book book, const QString& module,
                      QWidget* parent);
    void afterListing() override;
    /// A layout over the list, its named texts filled ("Memo14" → text).
    bool printWithTexts(const QString& fileName, const QList<std::pair<QString, QString>>& texts);
    /// The totals of the listing shown in the boxes; an empty list clears them.
    virtual void showFigures();
    [[nodiscard]] QString formLayout() const;
    [[nodiscard]] QString formHeading() const;

    MoneyFigures m_figures;
};

/// "Kasa Raporu": the cash rows by their criteria, with carried-forward
/// figures and the company's overall balance.
class Tfrm_kasarapor : public MoneyReportWindow {
    Q_OBJECT
public:
    Tfrm_kasarapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Kasa Raporu 1", "2", "3": the list with its totals (report 3 also the overall balance).
    bool KasaRaporu1Click(int number);

    QLabel* lbl_devirgelir;
    QLabel* lbl_devirgider;
    QLabel* lbl_devirbakiye;
    QLineEdit* edt_genelbakiye;

protected:
    void showFigures() override;

private:
    MoneyFigures m_devir;
    MoneyFigures m_genel;
};

/// "Banka Raporu": the bank rows by their criteria.
class Tfrm_bankarapor : public MoneyReportWindow {
    Q_OBJECT
public:
    Tfrm_bankarapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The bank picker: its code into both bank-code boxes, its currency into the currency box.
    std::function<std::optional<std::pair<QString, QString>>()> pickBank;
    void BankaKoduAraClick();
};

}  // namespace nor::cashbank
