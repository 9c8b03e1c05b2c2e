#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// A stock of one company: the card (`STOK`) and the ledger rows
/// (`STOKHAREKETI`) meet on these two.
struct StockRef {
    QString company;  ///< `SIRKETKODU`
    QString stokno;   ///< `STOKNO`
    friend bool operator==(const StockRef&, const StockRef&) = default;
};

/// How a recount sums the ledger; every shape writes the same three
/// quantities and `GUNCELLEMETARIHI`.
enum class RecountShape {
    /// In and out each over the rows of their own `ISLEMTURU`, with the
    /// average unit prices (the stock card, the movement window, the
    /// invoice's removal).
    TwoQueryWithAverages,
    /// As above, without the averages (delivery note, quick sale, movement
    /// list, stock report, quick stock entry).
    TwoQuery,
    /// In and out over all the stock's rows whatever their `ISLEMTURU`,
    /// with the averages (the invoice's posting, transport, production).
    OneQueryWithAverages,
    /// As above, without the averages (single-line forms of the delivery
    /// note and the quick sale).
    OneQuery,
};

/// A document line's unit price written into the card's price level as
/// part of the recount (invoice window parameters 28 and 29).
struct PriceLevelWrite {
    enum class Side { Purchase, Sale };  ///< `ALISFIYATI`n or `SATISFIYATI`n
    Side side = Side::Purchase;
    int level = 1;  ///< 1 to 5
    double price = 0.0;
};

struct RecountRequest {
    StockRef stock;
    RecountShape shape = RecountShape::TwoQueryWithAverages;
    /// The stock card's own recount: empty prices, `KDV` become 0, an empty
    /// `BIRIMCARPANI` 1 and an empty `PARABIRIMI` "TL".
    bool fillEmptyColumns = false;
    std::optional<PriceLevelWrite> price;
};

/// What a recount found and wrote. Members named after the card columns.
struct StockCardTotals {
    StockRef stock;
    double TOPLAMGIRISMIKTARI = 0.0;
    double TOPLAMCIKISMIKTARI = 0.0;
    /// in − out + the opening quantity of the first card (lowest `KAYIT_NO`);
    /// each card of the code gets its own opening quantity added. Without a
    /// card: in − out, written nowhere.
    double KALANSTOKMIKTARI = 0.0;
    std::optional<double> ORTALISTUTARI;   ///< written by the shapes with averages
    std::optional<double> ORTSATISTUTARI;  ///< written by the shapes with averages
    int cardsWritten = 0;                  ///< cards of the code in the company; 0: no card, nothing written
};

/// @brief The quantity cache on the stock card (the `kalanstok` family):
/// `TOPLAMGIRISMIKTARI`, `TOPLAMCIKISMIKTARI`, `KALANSTOKMIKTARI` =
/// opening + in − out, and in some shapes the plain averages of the unit
/// prices (`ORTALISTUTARI`, `ORTSATISTUTARI`), recomputed from the ledger.
///
/// One aggregate statement over the ledger's `STOKNO` index, one read of
/// the card by its `STOKNO` index, one update per card. Empty sums (no rows,
/// or only rows of the other direction) count as 0. A code without a card
/// in the company writes nothing: no card is created. Each call is a unit of
/// work that joins the caller's.
class StockQuantities {
public:
    /// `today` is written as `GUNCELLEMETARIHI`.
    StockQuantities(Database& db, Transaction& tr, QDate today = QDate::currentDate());

    /// Recomputes the cards of one stock code. Throws StockLedgerError for a
    /// request without company or code, or with a price level outside 1 to 5.
    StockCardTotals kalanstok(const RecountRequest& request);
    /// Recomputes many codes at once (a document's stocks): every code is
    /// checked before anything is written, the sums and cards are read, then
    /// each card is written; the results come in the order of the requests.
    QList<StockCardTotals> kalanstok(const QList<RecountRequest>& requests);

private:
    Database& m_db;
    Transaction& m_tr;
    QDate m_today;
};

}  // namespace nor::stock
