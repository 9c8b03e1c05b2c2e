#pragma once

#include "moneycolumns.h"
#include "stockmovement.h"
#include "stockquantities.h"
#include "tablerecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Dataset;
class Report;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The stock a movement window is opened for, as its opener takes it from the card.
struct StockMovementInputs {
    QString STOKNO;
    QString MALZEMEADI;
    double SATISFIYATI1 = 0.0;
    QString MARKA;
    QString PARABIRIMI;
    QString BIRIM;
    QString DEPOKODU;
    double BIRIMCARPANI = 0.0;
    QString IKINCIBIRIM;
    QString GRUPKODU;
    QString URETICI;
    QString BARKODKODU;
    QString MODEL;
    QString RENK;
    double OTV = 0.0;
    double KDV = 0.0;
    double BIRIMAGIRLIK = 0.0;
    QString STOKTURU;
};

/// The movement entry window "Stok Hareket Detayı" on one stock card.
struct StockMovementEntryRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_stok_detay");
    StockMovementInputs inputs;
};

/// One ledger row as the entry panel edits it: `KAYIT_NO` 0 for a new row.
struct ManualMovement {
    qint64 KAYIT_NO = 0;
    QString ISLEMCINSI;  ///< one of sourceKindTexts(), "DEVİR" for a new row
    StockMovement movement;
};

/// A list statement and its bound values, for a list dataset or a test.
using MovementListQuery = ListStatement;

/// The in- or out-side figures of the statistics panel; empty sums are 0.
struct MovementSideStatistics {
    double averageDiscount = 0.0;  ///< `ortisk`
    double highestPrice = 0.0;     ///< `maxbfiyat`
    double lowestPrice = 0.0;      ///< `minbfiyat`
    double averagePrice = 0.0;     ///< `ortbfiyat`: plain mean over the rows
    double quantity = 0.0;         ///< `tmiktar`
    /// `tgiristutari` on the in side, `tcikistutari` on the out side: in TL,
    /// the sum of each row's amount at its document's rate (atRate).
    double amount = 0.0;
    /// The foreign rows' amounts no rate turned into TL: in no figure.
    CurrencyAmounts withoutRate{};

    /// The amount in TL with the foreign amounts it leaves out.
    [[nodiscard]] TlFigure amountInTl() const { return {amount, withoutRate}; }
};

struct MovementStatistics {
    MovementSideStatistics in;
    MovementSideStatistics out;
    [[nodiscard]] double quantityBalance() const { return in.quantity - out.quantity; }
    [[nodiscard]] double amountBalance() const { return in.amount - out.amount; }
};

/// Which rows the statistics and lists cover: one company, and a stock code
/// and/or an account when given.
struct MovementScope {
    QString company;
    QString stokno;
    QString carikodu;
};

/// The filter bar of the movement window.
struct MovementFilter {
    MovementScope scope;
    QString islemturu;  ///< empty: both directions
    std::optional<QDate> from;
    std::optional<QDate> to;
};

/// @brief The manual stock-movement window's rules: a new row's defaults,
/// the entry rules, the save and delete of one row as one unit of work
/// through the stock ledger with the card recounted, the list and filter
/// statements and the in/out statistics.
class StockMovementWindowService {
public:
    StockMovementWindowService(Database& db, Transaction& tr, QString company, QDate today = QDate::currentDate());

    /// The values "Yeni" puts into a new row: an in-row of kind "DEVİR" of
    /// quantity 1 at the stock's first sales price.
    [[nodiscard]] static ManualMovement newRow(const StockMovementInputs& stock, QDate today);
    /// Leaving a quantity or unit price: both amounts are quantity × unit price.
    static void recomputeAmounts(StockMovement& row);
    /// Leaving the movement kind: the other direction's three values become 0.
    static void applyDirection(StockMovement& row);
    /// The entry panel's lists.
    [[nodiscard]] static QStringList directionTexts();
    [[nodiscard]] static QStringList secondUnitTexts();
    [[nodiscard]] static QStringList currencyTexts();

    /// The opening list: the stock's rows (every row of the company for an empty code) by date.
    [[nodiscard]] MovementListQuery listQuery(const QString& stokno) const;
    /// "Stok Hareketleri  Listele": nothing (nullopt) without a stock code.
    [[nodiscard]] static std::optional<MovementListQuery> filterQuery(const MovementFilter& filter);
    /// The window caption for a stock.
    [[nodiscard]] static QString caption(const QString& stokno, const QString& malzemeadi);

    /// Saves one row as one unit of work: the row replaces its old self in
    /// its document's rows (a row of another document keeps the rest of that
    /// document in place), and every stock it touched is recounted in
    /// `shape`. Returns the row's new key. Throws StockLedgerError for a row
    /// the ledger refuses; nothing is written then, and a failure later in
    /// the unit leaves the old row and the cards as they were.
    /// A row typed in this window is in its own currency (`PARABIRIMI`): it
    /// is stored with that currency as its document's and the day's rate of
    /// its date, so that stock figures value it in TL; a USD or EURO row
    /// without a rate is refused with the message naming the currency and the
    /// day. A row a document in another currency posted (a TL-priced line of
    /// a USD invoice) keeps its document's currency and rate.
    qint64 save(const ManualMovement& row, RecountShape shape = RecountShape::TwoQueryWithAverages);
    /// The row "Değiştir" puts into the entry panel. A row written without a
    /// document link (older hand entries) is given one of its own first, so
    /// that its save replaces exactly this row. Throws StockLedgerError for a
    /// row that is gone or of a kind the ledger does not know.
    [[nodiscard]] ManualMovement load(qint64 kayitNo);
    /// Deletes one row and recounts its stock, as one unit of work.
    void remove(qint64 kayitNo, RecountShape shape = RecountShape::TwoQueryWithAverages);
    /// Recounts one stock's cards (a delete answered No still recounts); an
    /// empty code touches nothing.
    void recount(const QString& stokno, RecountShape shape = RecountShape::TwoQueryWithAverages);

    /// The statistics panel over the scope's rows.
    [[nodiscard]] MovementStatistics statistics(const MovementScope& scope);

private:
    struct StoredRow;
    [[nodiscard]] std::optional<StoredRow> storedRow(qint64 kayitNo);
    [[nodiscard]] StockDocumentLink freshLink(const QString& kind);
    /// Gives a typed row its document currency and rate (see save());
    /// `stored` is the row as it stands, none for a new row.
    void takeDocumentCurrency(ManualMovement& row, const std::optional<StoredRow>& stored);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QDate m_today;
};

/// The file name of the printable movement list layout.
[[nodiscard]] QString movementReportLayout();
/// Loads the printable movement list from `layoutPath` with `list` as its rows.
void prepareMovementReport(Report& report, const QString& layoutPath, Dataset& list);

/// The condition and values a scope adds after "where 1=1".
[[nodiscard]] QString movementScopeCondition(const MovementScope& scope, QVariantHash& params);
/// The movement kind (when chosen) and the date range (each end when given)
/// a movement list adds to its condition.
[[nodiscard]] QString movementKindAndDates(const QString& islemturu, const std::optional<QDate>& from,
                                           const std::optional<QDate>& to, QVariantHash& params);

}  // namespace nor::stock
