#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// What a recipe line costs: the VAT of one unit (`KDVTUTARI` = rate / 100 ×
/// unit price) and the line amount in local money (`TUTAR` = (quantity ×
/// unit price + that VAT) × exchange rate). Nothing is rounded.
struct RecipeLineAmounts {
    double KDVTUTARI = 0.0;
    double TUTAR = 0.0;
};
[[nodiscard]] RecipeLineAmounts recipeLineAmounts(double miktar, double birimFiyat, double kdv, double dovizKuru);

/// The header's sums: materials over the lines, the five costs, the recipe
/// total and the unit cost (total / recipe quantity; none for a quantity
/// that is not above 0).
struct RecipeTotals {
    double MALZEMETUTAR = 0.0;
    double MALZEMEKDVTUTARI = 0.0;
    double GIDERTOPLAMI = 0.0;
    double RECETETUTARI = 0.0;
    std::optional<double> MALZEMEBIRIMFIYAT;
};

/// @brief Product recipes (`URUNRECETESI`) and their component lines
/// (`RECETELISTESI`, tied to their recipe by `RECETEKAYITNO`): the list, a
/// new recipe's and a new line's values, the product and component picks'
/// values from a stock card, the arithmetic, and the save of a recipe with
/// all its lines in one unit of work. Values are bound, columns fixed.
class RecipeBook {
public:
    static const QString kSaved;      ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"
    static const QString kNoLines;    ///< the notice of a recipe saved without lines
    static const QString kCopied;     ///< "Kaydın Kopyası Oluşturuldu.…"
    static const QString kGenerator;  ///< "AUTOINCURUNRECETESI"

    RecipeBook(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& headers();
    [[nodiscard]] static const columns::TableRecords& lines();
    /// The line grid's columns in their order.
    [[nodiscard]] static QStringList lineGridColumns();
    /// The pricing box: the stock-card price columns a component's unit price may come from.
    [[nodiscard]] static QStringList priceColumns();
    [[nodiscard]] static QStringList units();
    [[nodiscard]] static QStringList currencies();
    [[nodiscard]] static QStringList wasteKinds();

    /// The line arithmetic written into a line's `KDVTUTARI` and `TUTAR`.
    static void computeLine(columns::RecordValues& line);
    [[nodiscard]] static RecipeTotals totals(const columns::RecordValues& header,
                                             const QList<columns::RecordValues>& lines);
    /// Writes totals() into the header.
    static void computeTotals(columns::RecordValues& header, const QList<columns::RecordValues>& lines);

    /// The company's recipes, newest first; only the number given when not empty.
    [[nodiscard]] columns::ListStatement list(const QString& receteno = {}) const;
    /// A new recipe: its key drawn, its number the key as text, quantity 1.
    [[nodiscard]] columns::RecordValues newRecipe();
    /// A new line under a header: rate 1, the header's waste defaults.
    [[nodiscard]] static columns::RecordValues newLine(const columns::RecordValues& header);
    /// The stored recipe of a key in the current company; none when there is none.
    [[nodiscard]] std::optional<columns::RecordValues> recipe(qint64 key) const;
    /// The recipe's lines in key order.
    [[nodiscard]] QList<columns::RecordValues> linesOf(qint64 key) const;

    /// The stock card of a key in the current company (`KAYIT_NO`); none when there is none.
    [[nodiscard]] std::optional<columns::RecordValues> stockCard(qint64 stockKey) const;
    /// The same by the stock code (`STOKNO`) typed into a line.
    [[nodiscard]] std::optional<columns::RecordValues> stockCardByCode(const QString& code) const;
    /// "Ürün Arama": the product's code, name, unit, brand, group, VAT and
    /// currency; the recipe's name too while it is empty.
    static void takeProduct(columns::RecordValues& header, const columns::RecordValues& card);
    /// "Stok Ara": the component's code, name, unit, brand, group, VAT,
    /// currency, quantity 1 and the unit price of the pricing column (0 when empty);
    /// a USD or EURO component keeps a typed rate, else takes `dayRate`
    /// (`shell::DayRate::lineRate`; none without one).
    static void takeComponent(columns::RecordValues& line, const columns::RecordValues& card,
                              const QString& priceColumn, std::optional<double> dayRate = std::nullopt);

    /// Checks the recipe, computes the lines and the totals, and writes the
    /// header and every line (the lines it had before replaced) in one unit
    /// of work. `header.key` 0 or a key not stored yet: a new recipe.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues header, QList<columns::RecordValues> lines);
    /// A copy of the stored recipe with copies of its lines; the source keeps its own.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The recipe and its lines.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::production
