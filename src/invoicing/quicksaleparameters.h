#pragma once

#include "frameparameters.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The quick-sale counter's window parameters ("hizlisatis", company
/// "SISTEM"), read by position. Rows 18 to 27 are the quick-product
/// buttons: the value is the stock code, `ACIKLAMA` the caption. Row 28
/// switches the duplicate-number check at save and row 29 the maximised
/// window; every other row keeps one meaning.
struct QuickSaleParameters {
    static const QString kWindowKey;  ///< "hizlisatis"
    static constexpr int kCount = 29;
    static constexpr int kButtons = 10;
    static constexpr int kFirstButtonRow = 18;

    QStringList values;    ///< index 0 is row 1
    QStringList captions;  ///< the ten button captions (`ACIKLAMA` of rows 18-27)

    /// The rows as "Ekran Parametrelerini Yükle" seeds them, in position order.
    [[nodiscard]] static QList<shell::ParameterDef> definitions();
    /// The stored rows; missing rows are empty.
    [[nodiscard]] static QuickSaleParameters load(Database& db, Transaction& tr);
    /// The seeded defaults, without reading the database.
    [[nodiscard]] static QuickSaleParameters defaults();

    [[nodiscard]] QString value(int row) const;
    void set(int row, const QString& text);

    /// Row 1: the highest line discount rate; a text that is no number gives 100.
    [[nodiscard]] double maxDiscount() const;
    /// Row 2: the header VAT rate of a new sale (0 when empty).
    [[nodiscard]] double headerVat() const;
    /// Row 3: the discount rate of a new sale, copied into its lines.
    [[nodiscard]] double headerDiscount() const;
    [[nodiscard]] bool zeroVat() const { return value(6) == QLatin1String("E"); }  ///< row 6, "Kdvsız"
    [[nodiscard]] QString autoAccount() const { return value(7).trimmed(); }       ///< row 7
    [[nodiscard]] bool showSearch() const { return value(8) != QLatin1String("H"); }
    /// Row 9: the layout of "Fatura Bas", "fatura.frf" when empty.
    [[nodiscard]] QString layout() const;
    [[nodiscard]] bool newAfterSave() const { return value(10) == QLatin1String("E"); }
    [[nodiscard]] bool showAccountSearch() const { return value(11) != QLatin1String("H"); }
    [[nodiscard]] bool requireStockCode() const { return value(12) == QLatin1String("E"); }
    /// Row 13 "H" hides the tender panels; "E" also follows the total with the change.
    [[nodiscard]] bool showTender() const { return value(13) != QLatin1String("H"); }
    [[nodiscard]] bool changeFollowsTotal() const { return value(13) == QLatin1String("E"); }
    /// Row 15: the VAT rate of lines whose card has none; 18 when empty or no number.
    [[nodiscard]] double defaultLineVat() const;
    [[nodiscard]] bool fixedPrices() const { return value(16) == QLatin1String("E"); }   ///< row 16
    [[nodiscard]] bool quickButtons() const { return value(17) == QLatin1String("E"); }  ///< row 17
    /// Button n (1..10): the stock code it sells (empty hides it) and its caption.
    [[nodiscard]] QString buttonStock(int n) const { return value(17 + n).trimmed(); }
    [[nodiscard]] QString buttonCaption(int n) const;
    [[nodiscard]] bool duplicateCheck() const { return value(28) == QLatin1String("E"); }  ///< row 28
    [[nodiscard]] bool maximised() const { return value(29) == QLatin1String("E"); }       ///< row 29
};

}  // namespace nor::invoicing
