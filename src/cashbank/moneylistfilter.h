#pragma once

#include "cashbankpickers.h"
#include "moneybalances.h"
#include "moneylists.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor::cashbank {

class MoneyWindow;

/// @brief The own list filter of the cash and bank windows, above their list.
/// Cash: a date range, the currency, the kind and the sort, with the listed
/// period's income, expense and balance and the balance carried forward
/// before it. Bank: one bank account ("Banka Ara") in a currency, by
/// movement and due date, with its inflow, outflow and balance; "Tümü" lists
/// every row of the company again.
class MoneyListFilter : public QWidget {
    Q_OBJECT
public:
    /// `lists` gives the window's list statements as they stand (its user's rows).
    MoneyListFilter(MoneyWindow& window, MoneyLists::Book book, std::function<MoneyLists()> lists,
                    QWidget* parent = nullptr);

    /// "Listele": false, with a message, when a date box holds no date or
    /// (bank) no bank account is chosen.
    bool listeleClick();
    /// "Banka Ara": the picked account's code, name and currency, then its rows; false when cancelled.
    bool bankaAraClick();
    /// "Tümü": every row of the company, the last one current; the account boxes emptied.
    bool tumuClick();
    /// The cash figures of the filter as it stands (also when the window shows).
    void refreshTotals();
    /// Puts the first and the last day of this month into the first date range.
    void fillMonth();

    /// How a bank account is picked; the bank-account picker unless a test puts its own.
    std::function<std::optional<MoneyCardPick>()> pickBank;

    QLineEdit* edt_tarih1;
    QLineEdit* edt_tarih2;
    QComboBox* cmb_parabirimi;
    QComboBox* cmb_islemturu = nullptr;  ///< cash only
    QComboBox* cmb_siralama = nullptr;   ///< cash only
    QLineEdit* edt_bankakodu = nullptr;  ///< bank only
    QLineEdit* edt_bankaadi = nullptr;   ///< bank only
    QLineEdit* edt_vade1 = nullptr;      ///< bank only
    QLineEdit* edt_vade2 = nullptr;      ///< bank only
    QPushButton* btn_listele;
    QPushButton* btn_bankaara = nullptr;  ///< bank only
    QPushButton* btn_tumu = nullptr;      ///< bank only
    QLabel* lbl_toplamgelir;
    QLabel* lbl_toplamgider;
    QLabel* lbl_toplambakiye;
    QLabel* lbl_devirgelir = nullptr;   ///< cash only
    QLabel* lbl_devirgider = nullptr;   ///< cash only
    QLabel* lbl_devirbakiye = nullptr;  ///< cash only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The date of a box; none, with a message, when its text is no date. A blank box is an invalid date.
    [[nodiscard]] std::optional<QDate> dateOf(QLineEdit* box);
    /// The figures of the rows of `currency`; with none chosen, each
    /// currency's apart with its name ("500,00 TL", "1.000,00 TL; 7,00 USD").
    /// `rowsCurrency`: the one currency of the rows (a bank's), which a figure of nothing names.
    void showTotals(const QPair<CurrencyAmounts, CurrencyAmounts>& sums, const QString& currency,
                    const QString& rowsCurrency = {});
    QLineEdit* dateBox(const char* name);

    MoneyWindow& m_window;
    MoneyLists::Book m_book;
    std::function<MoneyLists()> m_lists;
};

}  // namespace nor::cashbank
