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

namespace nor::stock {

/// @brief The stock card window's 47 behaviour switches, defaults and
/// captions: the `FORMPAREMETRELERI` rows of window "stok", read by
/// position; a company with rows of its own uses them instead of the
/// "SISTEM" rows. A value is used as read: an empty value is empty (the
/// fallbacks below apply), not the seeding default.
class StockCardParameters {
public:
    static constexpr int kCount = 47;
    static const QString kWindowKey;  ///< "stok"

    /// The 47 rows "Ekran Parametrelerini Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();
    /// Positions whose value is kept in `ACIKLAMA` (parameter 11).
    [[nodiscard]] static QSet<int> longPositions();

    /// Reads the company's rows, or the "SISTEM" rows when it has none.
    [[nodiscard]] static StockCardParameters load(Database& db, Transaction& tr, const QString& company);

    explicit StockCardParameters(QStringList values = {});

    /// Parameter n (1-based) as read; empty when there is no such row.
    [[nodiscard]] QString value(int position) const;
    [[nodiscard]] bool isE(int position) const { return value(position) == QLatin1String("E"); }
    [[nodiscard]] bool isSet(int position) const { return !value(position).isEmpty(); }
    void setValue(int position, const QString& value);

    /// Parameter 1 "E" or "1".
    [[nodiscard]] bool openMaximised() const;
    /// Parameter 15, "#,##0.00" when empty.
    [[nodiscard]] QString priceFormat() const;
    /// Parameter 32 when it names a column of the card (else "KAYIT_NO"),
    /// with " desc" when parameter 34 is empty or "E".
    [[nodiscard]] QString orderBy() const;
    /// Parameter 44 when parameter 45 is "E" and it names a number column of
    /// the ledger that `KALAN2MIKTAR` may sum; empty otherwise.
    [[nodiscard]] QString secondRemainingColumn() const;

    enum Position {
        kMaximised = 1,
        kCurrency = 2,
        kUnit = 3,
        kVat = 4,
        kSecondUnit = 5,
        kFactor = 6,
        kStoragePlace = 7,
        kPacking = 8,
        kMaxQuantity = 9,
        kMinQuantity = 10,
        kSpecialCode1 = 11,
        kCopyToOtherCompany = 12,
        kOtherCompany = 13,
        kSourceCompany = 14,
        kPriceFormat = 15,
        kContainsSearch = 17,
        kKodnoCaption = 18,
        kFirstCaption = 18,
        kLastCaption = 31,
        kWorkProgramme = 22,
        kSortColumn = 32,
        kNetPricesFirst = 33,
        kSortDescending = 34,
        kAutoCode = 35,
        kPurchaseAccount = 36,
        kPurchaseVatAccount = 37,
        kSalesAccount = 38,
        kSalesVatAccount = 39,
        kSalePriceRequired = 40,
        kPurchasePriceRequired = 41,
        kBarcodeRequired = 42,
        kHideMovements = 43,
        kSecondRemainingColumn = 44,
        kSecondRemaining = 45,
        kBarcodeUnique = 46,
        kCombinedMovements = 47,
    };
    /// The card column whose caption parameter 18 to 31 sets, by position.
    [[nodiscard]] static QString captionColumn(int position);

private:
    QStringList m_values;
};

}  // namespace nor::stock
