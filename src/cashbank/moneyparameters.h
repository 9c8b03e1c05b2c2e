#pragma once

#include "frameparameters.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// @brief The behaviour switches of the cash window (window key "kasa", 23
/// positions) and the bank window ("banka", 19 positions), read by position
/// from their `FORMPAREMETRELERI` rows of company "SISTEM". Positions 11 to
/// 14 hold long values (mail settings) and are read from `ACIKLAMA`.
class MoneyParameters {
public:
    enum class Window { Cash, Bank };

    static const QString kCashKey;  ///< "kasa"
    static const QString kBankKey;  ///< "banka"

    /// The rows "Ekran Parametrelerini Yükle" seeds, in position order.
    [[nodiscard]] static QList<shell::ParameterDef> definitions(Window window);
    /// Positions read from `ACIKLAMA`.
    [[nodiscard]] static QSet<int> longPositions();
    [[nodiscard]] static QString windowKey(Window window);
    [[nodiscard]] static int count(Window window);

    /// The window's values as its rows hold them now.
    [[nodiscard]] static MoneyParameters load(Database& db, Transaction& tr, Window window);

    MoneyParameters() = default;
    /// The values by position as read (index 0 is position 1).
    MoneyParameters(Window window, QStringList values);

    /// Position n (1-based) as stored; empty beyond the window's count.
    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool isYes(int position) const { return value(position) == QLatin1String("E"); }
    [[nodiscard]] Window window() const { return m_window; }

    // ---- cash window ----
    /// 1: currency of new rows; "TL" when empty.
    [[nodiscard]] QString currency() const;
    /// 2: kind of new rows; "Gelir" when empty.
    [[nodiscard]] QString movementKind() const;
    /// 3: box name of new rows; "KASA" when empty.
    [[nodiscard]] QString boxName() const;
    /// 4: "0" keeps the window from maximising itself.
    [[nodiscard]] bool maximise() const { return value(4) != QLatin1String("0"); }
    /// 5: the save requires a document number unused in the company.
    [[nodiscard]] bool numberRequired() const { return isYes(5); }
    /// 6: the list's date boxes start on today.
    [[nodiscard]] bool datesStartToday() const { return isYes(6); }
    /// 7: days after its date within which a row may still be changed; 365 when empty or not a number.
    [[nodiscard]] int changeDays() const;
    /// Ledger voucher after save and change: cash 8, bank 7.
    [[nodiscard]] bool ledgerVoucher() const { return isYes(ledgerVoucherPosition()); }
    [[nodiscard]] int ledgerVoucherPosition() const { return m_window == Window::Cash ? 8 : 7; }
    /// Construction-site posting after save and change: 15.
    [[nodiscard]] bool sitePosting() const { return isYes(15); }
    /// Work-programme warning at show: 17.
    [[nodiscard]] bool workProgrammeWarning() const { return isYes(17); }
    /// The list shows only today's rows: 18.
    [[nodiscard]] bool todayOnly() const { return isYes(18); }
    /// 19 (cash): the list's sort column as typed ("kayitno" when empty).
    [[nodiscard]] QString sortColumn() const;
    /// 20 (cash): empty or "E" lists in descending order.
    [[nodiscard]] bool descending() const;
    /// Online-monitor note after save: cash 21, bank 19 (with the main menu's own switch).
    [[nodiscard]] bool onlineMonitor() const;
    /// 22 (cash): box code of new rows; empty for none.
    [[nodiscard]] QString boxCode() const { return value(22).trimmed(); }
    /// 23 (cash): the box picker opens after an account is picked for a new row.
    [[nodiscard]] bool boxPickerAfterAccount() const { return isYes(23); }
    /// 9 (cash): automatic SMS after save; 10 the SMS operator.
    [[nodiscard]] bool automaticSms() const { return m_window == Window::Cash && isYes(9); }
    [[nodiscard]] QString smsOperator() const { return m_window == Window::Cash ? value(10).trimmed() : QString(); }

private:
    Window m_window = Window::Cash;
    QStringList m_values;
};

}  // namespace nor::cashbank
