#pragma once

#include "logincontext.h"
#include "opendocuments.h"
#include "pickerdefinition.h"
#include "sqltext.h"
#include "tablerecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::shell {
class PickerQuery;
}

namespace nor::stock {

/// Which of the two stock pickers a query serves.
enum class StockPickerKind {
    ByName,  ///< "Malzeme Adı  Ara": three attempts, filters, first 50
    ByCode,  ///< "Stok Kodu  Ara": one attempt, the text upper-cased
};

using shell::LetterCase;

/// The six card attributes the name picker filters by; empty ones do not filter.
struct StockFilters {
    QString stokturu, uretici, renk, model, marka, grupkodu;
};

/// One typed search.
struct StockSearch {
    QString text;                                   ///< `edt_ara`
    QString column = QStringLiteral("Malzemeadi");  ///< `cbx_aranacak`, a name of the fixed list or a card column
    bool contains = false;                          ///< "İçindeki Kelimeyi Ara"
    bool firstFifty = true;                         ///< "İlk 50 Stok Kartını Getir." (name picker only)
    LetterCase firstAttempt = LetterCase::Lower;    ///< from Caps Lock (name picker only)
    StockFilters filters;                           ///< brand, group, colour, model, producer (not the type)
};

/// Background of a card's remaining quantity in a picker.
enum class RemainingColour {
    None,       ///< the grid's own
    Pink,       ///< RGB 251, 179, 189
    LightGrey,  ///< RGB 230, 230, 230
    Lavender,   ///< RGB 205, 208, 235
    GreyText,   ///< the system's grey-text colour
    Red,
    Olive,
    Blue,
    DarkShadow,  ///< the system's dark three-dimensional shadow colour
};

/// The lines "Secilenleri Aktar" makes, and whether a typed quantity that
/// is no number stopped it (the lines before that stock are kept).
struct PickedLines {
    std::vector<PickedStock> lines;
    QString refusedQuantity;  ///< the text that was no number; empty when none
};

/// "Miktar Sor": the text typed for a card ("1" when the question is cancelled).
using QuantityQuestion = std::function<QString(const RecordValues& card)>;

/// The picker definition of a stock picker: the card table with every
/// card column, the key `KAYIT_NO`, the kind's search rules (the name
/// picker's three attempts, its folded-name index and first 50; the code
/// picker's upper-cased text) and the order by the search column.
[[nodiscard]] shell::PickerDefinition stockPickerDefinition(StockPickerKind kind);

/// @brief The rules of the stock pickers: which cards of the current
/// company they list and how a typed search, a filter or a column header
/// narrows or sorts them, without any widget.
///
/// The first list, the typed search and the header sort are the picker
/// frame's (shell::PickerQuery over stockPickerDefinition); this class adds
/// the stock pickers' own lists (filters, best sellers, the selected cards)
/// and the lines "Secilenleri Aktar" makes. Every value is bound; column
/// names come only from the card's fixed column list. A begins-with search
/// uses `STARTING WITH`, which the card's `STOKNO` and `MALZEMEADI` indexes
/// serve, so its first rows show without reading the whole result; rows are
/// fetched in batches as the grid scrolls.
class StockPickerQuery {
public:
    /// Over a list of its own.
    StockPickerQuery(Database& db, Transaction& tr, shell::LoginContext ctx, StockPickerKind kind);
    /// Over a picker window's list (made from stockPickerDefinition of the same kind).
    StockPickerQuery(shell::PickerQuery& list, StockPickerKind kind);
    ~StockPickerQuery();
    StockPickerQuery(const StockPickerQuery&) = delete;
    StockPickerQuery& operator=(const StockPickerQuery&) = delete;

    [[nodiscard]] StockPickerKind kind() const { return m_kind; }
    /// `t_stok`: the list; after the picker closes, positioned on the chosen card.
    [[nodiscard]] Dataset& t_stok();
    [[nodiscard]] const Dataset& t_stok() const;

    /// Every card of the company, fetched as the grid scrolls.
    void openFirstList();
    /// A typed search. The name picker tries up to three statements, each
    /// only when the one before found nothing: the column as stored against
    /// the text folded to the first attempt's case; both folded; both
    /// folded with the text anywhere (with "İçindeki Kelimeyi Ara" ticked
    /// the first two already look anywhere). The code picker runs one: the
    /// column as stored against the upper-cased text. Returns the
    /// statements run: 0 (list unchanged) for an empty text or a column
    /// that is not a card column.
    int search(const StockSearch& search);
    /// The attribute filters a typed search of the name picker keeps: every
    /// non-empty one but the type.
    [[nodiscard]] static shell::SqlConditions searchFilters(const StockFilters& filters);
    /// The name picker's filter edits: every non-empty one, the type
    /// included, over the company's cards, ordered by the search column; the
    /// search text takes no part. False (list unchanged) for a bad column.
    bool filter(const StockFilters& filters, const QString& orderColumn);
    /// A header click: every card of the company ordered by that column.
    bool sortBy(const QString& column);
    /// "Çok Satana Göre Listeye": most sold first.
    void bestSellers();
    /// "Secilenleri Aktar" of the name picker: only these cards, in
    /// ascending key. False (list unchanged) for no key.
    bool narrowTo(const QList<qint64>& keys);

    /// The lines for these list rows, in the order given, for the document
    /// kind; each quantity is asked when `ask` is set (never for a material
    /// list nor by the code picker), else 1.
    [[nodiscard]] PickedLines linesFor(const QList<int>& rows, DocumentKind kind, const QuantityQuestion& ask = {});

    /// `KAYIT_NO` of the current card as text, the picker protocol's key.
    [[nodiscard]] QString key() const;
    /// The current card; none when there is none.
    [[nodiscard]] std::optional<qint64> currentKey() const;
    /// The current card's value of the column equals the text, as stored.
    [[nodiscard]] bool currentMatches(const QString& column, const QString& text) const;

    /// The names `cbx_aranacak` offers, the empty entry last.
    [[nodiscard]] static const QStringList& searchColumnNames();
    /// The card column a search-column name stands for (any case); empty when none.
    [[nodiscard]] static QString cardColumn(const QString& name);

    /// The current stock's ledger rows by date ("Stok Hareketi").
    [[nodiscard]] static ListStatement movements(const QString& company, const QString& stokno);
    /// The current stock per warehouse: `DEPO`, `GIRIS`, `CIKIS`, `KALAN` ("Depo Durumları").
    [[nodiscard]] static ListStatement warehouses(const QString& company, const QString& stokno);
    /// Pending sales-order lines of the stock, newest first ("Bekleyen Siparişler ").
    [[nodiscard]] static ListStatement pendingOrders(const QString& company, const QString& stokno);

    /// The remaining quantity's colour by the picker's own rules; an empty
    /// quantity has none. The minimum is `MINTUTAR`; empty or 0 is no minimum.
    [[nodiscard]] static RemainingColour remainingColour(StockPickerKind kind, const QVariant& quantity,
                                                         const QVariant& minimum);

private:
    /// Opens a list of the company's cards of the stock pickers' own.
    void openOwn(const QString& where, QVariantHash params, const QString& order);

    std::unique_ptr<shell::PickerQuery> m_own;
    shell::PickerQuery& m_list;
    StockPickerKind m_kind;
};

}  // namespace nor::stock
