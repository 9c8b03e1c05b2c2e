#pragma once

#include "frameparameters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The account card window's 47 behaviour switches, defaults and
/// captions: the `FORMPAREMETRELERI` rows of window "cari", read by
/// position. A company with rows of its own uses them instead of the
/// "SISTEM" rows. A value is used as it was read: an empty value is empty
/// (the fallbacks below apply), not the seeding default.
class AccountCardParameters {
public:
    static constexpr int kCount = 47;
    /// Window key of the rows.
    static const QString kWindowKey;

    /// The 47 rows "Ekran Parametrelerini Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();

    /// Reads the company's rows, or the "SISTEM" rows when it has none. Where
    /// neither exists, the code start number is its shipped "0".
    [[nodiscard]] static AccountCardParameters load(Database& db, Transaction& tr, const QString& company);

    /// Values by position (index 0 is parameter 1); missing ones are empty.
    explicit AccountCardParameters(QStringList values = {});

    /// Parameter n (1-based) as read; empty when there is no such row.
    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool isE(int position) const { return value(position) == QLatin1String("E"); }
    /// Non-empty.
    [[nodiscard]] bool isSet(int position) const { return !value(position).isEmpty(); }
    void setValue(int position, const QString& value);

    /// Parameter 3: any value other than "0" opens the window maximised.
    [[nodiscard]] bool openMaximised() const { return value(3) != QLatin1String("0"); }
    /// Parameter 20, "TL" when empty: the currency of a card without one.
    [[nodiscard]] QString defaultCurrency() const;
    /// Parameter 42 when it names a column of the card, else "firma_kodu",
    /// followed by " desc" when parameter 43 is empty or "E".
    [[nodiscard]] QString orderBy() const;
    /// Parameter 16 as a whole number; empty counts as 0; nullopt when it is not a number.
    [[nodiscard]] std::optional<int> codeStartNumber() const;

    // Positions named where the rules read them.
    enum Position {
        kShowOrdersAccepted = 1,
        kShowContracts = 2,
        kMaximised = 3,
        kSpecialCode1Caption = 4,
        kSpecialCode2Caption = 5,
        kSpecialCode3Caption = 6,
        kSecondTitleCaption = 7,
        kProvince = 8,
        kAreaCode = 9,
        kCustomerType = 10,
        kCodeCaption = 11,
        kTitleCaption = 12,
        kContact1Caption = 13,
        kStaffContactCaption = 14,
        kCustomerTypeCaption = 15,
        kCodeStart = 16,
        kOtherCompany = 17,
        kCopyToOtherCompany = 18,
        kSourceCompany = 19,
        kDefaultCurrency = 20,
        kCheckLedgerAccount = 21,
        kDiscountRate = 22,
        kProfitRate = 23,
        kAccountCurrency = 24,
        kVatRate = 25,
        kPaymentManner = 26,
        kInvoiceManner = 27,
        kPaymentDays = 28,
        kAutoStockCode = 29,
        kSalesPriceKind = 30,
        kPurchasePriceKind = 31,
        kStaffContactText = 32,
        kBlackListCheck = 33,
        kWorkProgrammeAlarm = 34,
        kAutoCode = 35,
        kAutoSalesLedgerCode = 36,
        kAutoPurchaseLedgerCode = 37,
        kRequireLedgerCode = 38,
        kShowPicture = 39,
        kTodayOnly = 40,
        kCodeFromCount = 41,
        kSortColumn = 42,
        kSortDescending = 43,
        kAutoBalanceUpdate = 44,
        kShowMovements = 45,
        kHideStaff = 46,
        kGridMode = 47,
    };

private:
    QStringList m_values;
};

}  // namespace nor::accounts
