#pragma once

#include "documentheader.h"
#include "logincontext.h"

#include <QDate>
#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The work order's material amounts after a change of its list.
struct MaterialTotals {
    double MALZEMETUTARI = 0.0;      ///< goods after the line discounts
    double MALZEMEKDVTUTARI = 0.0;   ///< their VAT
    double MALZEMEGENELTUTAR = 0.0;  ///< goods with VAT
};

/// @brief The material list of a work order: an order of the kind
/// "İŞ PROGRAMI" whose number is the work order's number, with priced lines
/// whose totals become the work order's material amounts.
///
/// Every change of a line (store or delete) is one unit of work with the
/// list's totals and the work order's material amounts, so the three never
/// disagree. The arithmetic is the order's, without its special multipliers;
/// the second quantity is the user's own.
class MaterialList {
public:
    static const QString kKind;          ///< "İŞ PROGRAMI", `SIPARISTURU`
    static const QString kDocumentKind;  ///< "SPRS", `EVRAKCINSI`
    static const QString kWaiting;       ///< "Beklemede"
    static const QString kInvoiced;      ///< "Olumlu"
    static const QString kNoList;        ///< the refusal of a stock without a list

    /// How a list prices its lines.
    enum class Pricing {
        Plain,     ///< the work order's: no mark-up, the second quantity the user's own
        MarkedUp,  ///< the contract's: `OZELCARPAN1` to `OZELCARPAN3` are percentages added
                   ///< one after the other to the unit price and the purchase total;
                   ///< `MIKTAR2` is the quantity over the unit multiplier
    };

    MaterialList(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// The work order's list: the first header of the link in key order; none when it has no list.
    [[nodiscard]] std::optional<orders::OrderHeader> header(qint64 workOrder);
    /// The list's lines in key order.
    [[nodiscard]] QList<orders::OrderLine> lines(qint64 headerKey);

    /// Creates the work order's list (its customer's tax office, number,
    /// delivery address, VAT rate and currency from the account card) and
    /// sets the work order's material VAT rate to the card's, in one unit of
    /// work. An existing list is returned as it is.
    orders::OrderHeader create(qint64 workOrder);

    /// A line as a new line of the list starts.
    [[nodiscard]] orders::OrderLine newLine(const orders::OrderHeader& header) const;
    /// Puts a stock card (by `KAYIT_NO`) into the line: code, name, prices,
    /// rates, units and the purchase figures. A new line gets the quantity 1;
    /// a line in "TL" gets the rate 1, another currency keeps the line's rate.
    /// False when the company has no such card.
    bool putStock(orders::OrderLine& line, qint64 stockKey, bool isNew);
    /// The same for any material list of the company: the line is priced
    /// from the card's `priceColumn` (a column the program names, never
    /// input) and takes the card's sales discount, or its purchase discount
    /// where `purchaseDiscount`.
    static bool stockIntoLine(Database& db, Transaction& tr, const QString& company, const QDate& today,
                              orders::OrderLine& line, qint64 stockKey, bool isNew, const QString& priceColumn,
                              bool purchaseDiscount);
    /// Gives a line about to be written its rate: a USD or EURO line keeps
    /// its own or takes the day's, a TL line 1. Throws DbError with the
    /// message naming the currency and the day when a foreign line has none.
    static void takeLineRate(Database& db, Transaction& tr, orders::OrderLine& line, const QDate& day);
    /// The line arithmetic of the list (`topla`); nothing is rounded.
    static void topla(orders::OrderLine& line, const QDate& today, Pricing pricing = Pricing::Plain);

    /// Computes and stores the line, then the totals; returns them.
    MaterialTotals storeLine(const orders::OrderHeader& header, orders::OrderLine& line);
    /// Deletes the line, then the totals; returns them.
    MaterialTotals removeLine(const orders::OrderHeader& header, qint64 lineKey);

    /// The work order's grand total: labour, materials with VAT and outside purchases.
    [[nodiscard]] static double workOrderTotal(double labour, double materials, double outside);

private:
    MaterialTotals totals(qint64 headerKey);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::translation
