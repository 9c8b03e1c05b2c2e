#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The stock card an appliance was picked from.
struct ApplianceChoice {
    QString stokno;
    QString malzemeadi;
    QString marka;
};

/// The contract's figures its pricing lines add up to.
struct PricingTotals {
    bool hasLines = false;
    double gross = 0.0;     ///< the lines' gross amounts
    double discount = 0.0;  ///< both discounts of the lines
    double net = 0.0;       ///< gross less the discounts
    double vat = 0.0;       ///< the lines' own VAT amounts
    double cost = 0.0;      ///< the lines' purchase totals
    double profit = 0.0;    ///< the lines' profits
};

/// @brief A contract's pricing lines: the order lines (`SIPARISHAREKETI`)
/// of kind "ÜCRETLENDİRME" marked "SZLŞMUCRT" under the contract's key and
/// customer, one per ordered work item, device or craftsman, priced from
/// its stock card; the line arithmetic and the contract totals they give.
///
/// Lines the contract's fields add (automatic lines) carry their trigger in
/// `MUHASEBEKODU` ("OTO-" and the parameter row), so that taking a work
/// item back removes its own line and never one the user added by hand.
class ContractPricing {
public:
    static const QString kOrderKind;       ///< `SIPARISTURU` "ÜCRETLENDİRME"
    static const QString kMark;            ///< `OZELALAN` "SZLŞMUCRT"
    static const QString kWaiting;         ///< `SONUC` "Beklemede"
    static const QString kNoStock;         ///< "Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz..."
    static constexpr int kSwitchRow = 46;  ///< the window parameter that turns pricing on

    /// A contract field that adds a line of the stock code in its parameter row.
    struct Trigger {
        QString column;    ///< the contract's field
        int row = 0;       ///< the window parameter holding the line's stock code
        QString add;       ///< the text that orders the line; empty: the work items' yes word (row 19)
        QString remove;    ///< the text that takes it back; empty: any other text
        QString quantity;  ///< the field giving the quantity; empty: 1
    };
    [[nodiscard]] static const QList<Trigger>& triggers();
    /// The mark of a trigger's automatic lines.
    [[nodiscard]] static QString automaticMark(int row);

    [[nodiscard]] static const columns::TableRecords& records();

    /// A column of the lines' grid ("Ücretlendirme"), in the grid's order.
    struct GridColumn {
        QString column;
        QString caption;
        bool editable = false;  ///< typed in place; the others are computed or come from the stock card
        bool rate = false;      ///< shown with four decimals
    };
    [[nodiscard]] static const QList<GridColumn>& gridColumns();
    /// The fifteen work-item fields whose box shows green when it holds the yes word.
    [[nodiscard]] static const QStringList& workItemBoxes();
    /// True when a work-item box is to show green: it holds the yes word (window parameter 19).
    [[nodiscard]] static bool ordered(const QString& text, const QString& yesWord);
    /// A double-click on a work-item box: the yes word (row 19) becomes the no
    /// word (row 20) and back; none for any other text or while either word is empty.
    [[nodiscard]] static std::optional<QString> toggled(const QString& text, const QString& yesWord,
                                                        const QString& noWord);

    /// The line arithmetic: unit price in local money, gross, both discounts,
    /// net, VAT, total, total in the line's currency, the term interest and
    /// the purchase total and profit. Empty amounts count as 0. A line that
    /// cannot be computed (no rate, a zero purchase total) is named in the answer.
    [[nodiscard]] static QString computeLine(columns::RecordValues& line, const QDate& today);
    /// The rate of a line's currency: 1 for "TL" and "YTL", the rate table's
    /// selling rate of the pricing day for "USD" and "EURO" (as the orders
    /// take it); without one the line is refused (a DbError naming the
    /// currency and the day), never priced at 1. Another currency keeps `current`.
    [[nodiscard]] double rateFor(const QString& currency, double current);
    [[nodiscard]] static PricingTotals totals(const QList<columns::RecordValues>& lines);
    /// The totals on the contract: `GENELTOPLAM` net plus the lines' VAT,
    /// `TOPLAMBEDEL` that less the contract's discount (whatever its sign),
    /// cost and profit. A contract without lines keeps its figures.
    static void applyTotals(columns::RecordValues& contract, const PricingTotals& totals);

    ContractPricing(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// The contract's lines in key order; none without a customer.
    [[nodiscard]] QList<columns::RecordValues> lines(const columns::RecordValues& contract);
    /// The automatic lines as the contract's fields now order them: a line
    /// added for a field that orders it (its quantity kept up to date), the
    /// field's own line removed for one that takes it back. The answer names
    /// the stock codes no card holds.
    QStringList syncAutomatic(const columns::RecordValues& contract, const QStringList& parameters);
    /// Every line stamped with the contract again and computed; returns the
    /// lines as stored. A line that cannot be computed is named in `problem`
    /// and nothing is written (the caller's unit of work is left to roll back).
    QList<columns::RecordValues> repost(const columns::RecordValues& contract, QString* problem = nullptr);
    /// A line of a stock card for the contract; false when the company has no such card.
    bool addLine(const columns::RecordValues& contract, const QString& stockCode, double quantity,
                 const QString& mark = {});
    /// A line of the stock card the user picked (key `STOK.KAYIT_NO`) with its
    /// purchase price, discounts and profit rate; its key, none when the
    /// company has no such card.
    std::optional<qint64> addPickedLine(const columns::RecordValues& contract, qint64 stockKey, double quantity);
    /// The picked stock card's values written over a line of the contract
    /// (its quantity and term days kept); false when either is gone.
    bool fillLine(const columns::RecordValues& contract, qint64 lineKey, qint64 stockKey);
    /// A value typed in the grid: the line computed again with it and
    /// stored. The refusal (a column not typed in place, a text too long, a
    /// line that cannot be computed) leaves the line as stored.
    [[nodiscard]] QString changeLine(const columns::RecordValues& contract, qint64 lineKey, const QString& column,
                                     const QVariant& value);
    /// A craftsman picked: the line of his trigger row (42, 43, 44) made again,
    /// so that picking twice leaves one line. False when the row names a code no card holds.
    bool replaceAutomatic(const columns::RecordValues& contract, const QStringList& parameters, int row);
    /// The stock card of a key in the company; none when it is gone.
    [[nodiscard]] std::optional<ApplianceChoice> stockCard(qint64 stockKey);
    /// The lines of a contract that was begun but never stored (its key unused
    /// by any contract of the company) are removed; a stored contract's stay.
    void dropUnsaved(qint64 contractKey);
    /// Removes one line of the contract.
    void removeLine(const columns::RecordValues& contract, qint64 lineKey);

private:
    [[nodiscard]] columns::RecordValues newLine(const columns::RecordValues& contract) const;
    /// The stock card's values a line takes, found by `STOKNO` (a code) or
    /// `KAYIT_NO` (a key); none unless exactly one card of the company matches.
    [[nodiscard]] std::optional<columns::RecordValues> stockValues(const QString& byColumn, const QVariant& value);
    /// The stored line of the contract; none when it is gone.
    [[nodiscard]] std::optional<columns::RecordValues> line(const columns::RecordValues& contract, qint64 lineKey);
    qint64 insertLine(columns::RecordValues line);
    void removeAutomatic(const columns::RecordValues& contract, const QString& mark);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::contracts
