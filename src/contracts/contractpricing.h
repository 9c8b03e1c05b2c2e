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

    /// The line arithmetic: unit price in local money, gross, both discounts,
    /// net, VAT, total, total in the line's currency, the term interest and
    /// the purchase total and profit. Empty amounts count as 0. A line that
    /// cannot be computed (no rate, a zero purchase total) is named in the answer.
    [[nodiscard]] static QString computeLine(columns::RecordValues& line, const QDate& today);
    /// The rate of a line's currency: 1 for "TL" and "YTL", the day's rate for "USD" and "EURO".
    [[nodiscard]] static double rateFor(const QString& currency, const shell::LoginContext& ctx, double current);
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
    /// The stock card of a key in the company; none when it is gone.
    [[nodiscard]] std::optional<ApplianceChoice> stockCard(qint64 stockKey);
    /// Removes one line of the contract.
    void removeLine(const columns::RecordValues& contract, qint64 lineKey);

private:
    [[nodiscard]] columns::RecordValues newLine(const columns::RecordValues& contract) const;
    void removeAutomatic(const columns::RecordValues& contract, const QString& mark);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::contracts
