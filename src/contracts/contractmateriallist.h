#pragma once

#include "documentheader.h"
#include "logincontext.h"
#include "requests/contractrequests.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The mark-ups a new line of a material list takes, as the boxes hold them
/// (an empty box adds nothing).
struct MaterialMarkups {
    QString faaliyet;    ///< "Faal. Gideri ": operating expense, %
    QString karlilik;    ///< "Firma  Karlılığı": company profit, %
    QString vadeFarki;   ///< "Vade Farkı": the term rate
    QString vadeSayisi;  ///< "X": the number of terms
    QString vade;        ///< "=": the term surcharge, %
};

/// The cash and term totals under a list ("Vadesiz Tutar", "Peşinatsız V.Tutar").
struct MaterialTermTotals {
    double cash = 0.0;  ///< the grand total without the term surcharge
    double term = 0.0;  ///< the grand total
};

/// @brief The material list of a contract or a survey: a priced bill of
/// quantities kept as an order of the kind "SÖZLEŞME" (`SIPARIS`, its lines
/// in `SIPARISHAREKETI`), each line marked up by the company's
/// operating-expense, profit and term-surcharge percentages.
///
/// The line arithmetic is the work order list's (`MaterialList::topla`,
/// marked up). A line's store or removal is one unit of work with the list's
/// totals, so the header never disagrees with its lines; lines are chosen by
/// the list's key, the company and the kind, so a contract's pricing lines
/// ("ÜCRETLENDİRME") never join a list whose key they share.
class ContractMaterialList {
public:
    static const QString kKind;            ///< "SÖZLEŞME", `SIPARISTURU` of the header and its lines
    static const QString kNoNumber;        ///< the transfer's refusal without a number
    static const QString kPrintLayout;     ///< "siparis2.frf", "Malzeme Listesi Bas"
    static const QStringList kPricings;    ///< "SatisFiyati1" … "AlisFiyati5", "Fiyatlandırma"
    static const QStringList kStates;      ///< "Beklemede", "Olumlu", "Olumsuz", "İptal"
    static const QStringList kCurrencies;  ///< "YTL", "USD", "EURO", "TL"

    ContractMaterialList(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// The mark-ups of the contract window's parameters (row 1 first): rows
    /// 53, 52, 54 and 55; the surcharge is the rate times the count when both are filled.
    [[nodiscard]] static MaterialMarkups markups(const QStringList& contractParameters);
    /// The term surcharge of a rate and a count; none unless both read as numbers.
    [[nodiscard]] static std::optional<double> surcharge(const QString& rate, const QString& count);
    /// The cash and term totals of a grand total under the surcharge (0: none).
    [[nodiscard]] static MaterialTermTotals termTotals(double grandTotal, double surcharge);
    /// "Peşinatlı V.Tutar": the cash total with the down payment paid at once and the rest surcharged.
    [[nodiscard]] static double withDownPayment(double cash, double downPayment, double surcharge);
    /// The first discount that brings the term total down to the agreed
    /// amount; none when no amount is agreed or there is no total to discount.
    [[nodiscard]] static std::optional<double> discountFor(double termTotal, double agreed);

    /// The lists of the document: by number, customer and kind; without
    /// any, those numbered after the customer's first survey (a list begun
    /// from the survey). In key order.
    [[nodiscard]] QList<orders::OrderHeader> headers(const shell::MaterialListRequest& document);
    /// The list's own lines in key order.
    [[nodiscard]] QList<orders::OrderLine> lines(qint64 headerKey);

    /// A new empty list of the document, not stored yet.
    [[nodiscard]] orders::OrderHeader newHeader(const shell::MaterialListRequest& document) const;
    /// Stores a new empty list for the document and returns it.
    orders::OrderHeader create(const shell::MaterialListRequest& document);
    /// A line as a new line of the list starts, with the mark-ups given.
    [[nodiscard]] orders::OrderLine newLine(const orders::OrderHeader& header, const MaterialMarkups& markups) const;
    /// Puts a stock card (by `KAYIT_NO`) into the line, priced from the
    /// column `pricing` names (one of kPricings). A new line gets the
    /// quantity 1. False when the company has no such card.
    bool putStock(orders::OrderLine& line, qint64 stockKey, const QString& pricing, bool isNew);

    /// Computes and stores the line, then the list's totals; returns the list as stored.
    orders::OrderHeader storeLine(const orders::OrderHeader& header, orders::OrderLine& line);
    /// Deletes the line, then the totals; returns the list as stored.
    orders::OrderHeader removeLine(const orders::OrderHeader& header, qint64 lineKey);
    /// Stores the header's own values (description, result, discounts,
    /// rates) with its totals recomputed (a header without key is stored as
    /// a new list); returns the list as stored.
    orders::OrderHeader saveHeader(orders::OrderHeader header);
    /// The pricing tool: with a discount, every line takes it as its first
    /// discount and is computed again; the header keeps `termWithDownPayment`
    /// as its old amount (`VADELITUTAR`). One unit of work.
    orders::OrderHeader applyPricing(orders::OrderHeader header, std::optional<double> discount,
                                     double termWithDownPayment);

private:
    void total(orders::OrderHeader& header);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::contracts
