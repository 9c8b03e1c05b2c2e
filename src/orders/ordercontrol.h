#pragma once

#include "logincontext.h"
#include "moneycolumns.h"
#include "tablerecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// One order line as the stock check reads it.
struct ControlLine {
    QString STOKKODU;
    QString SIPARISNO;
    QString CARIUNVAN;
    QString STOKADI;
};

/// What the stock check of one line found.
struct StockCheck {
    double ordered = 0.0;  ///< the item's quantity over the orders compared
    /// The card's remaining stock; none when no card or several cards have the code.
    std::optional<double> stock;
    [[nodiscard]] bool shortOfStock() const { return stock && *stock < ordered; }
};

/// @brief The rules of "Sipariş Kontrol Raporu", the dispatch preparation
/// over several orders: the orders taken ("Secilenleri Getir"), their lines,
/// the stock check of a line against the quantity ordered over the orders
/// compared, the missing-products list, the barcode check and the group
/// reports of the lines. It only reads; every key and typed text is bound.
class OrderControl {
public:
    OrderControl(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The orders' "Secilenleri Getir": these orders, in force from now.
    /// Returns the statements of the orders and of all their lines.
    std::pair<columns::ListStatement, columns::ListStatement> takeOrders(const QList<qint64>& orderKeys);
    /// The lines' "Secilenleri Getir": only these lines; the orders compared stay.
    [[nodiscard]] columns::ListStatement takeLines(const QList<qint64>& lineKeys);
    /// ">": the lines of one order; from now the stock check compares with that order alone.
    [[nodiscard]] columns::ListStatement orderLines(qint64 orderKey);
    /// The lines a statement of this class lists (the grid's), as the line
    /// reports' layouts print them: each with its order's state
    /// (`BELGEDURUMU`) and its amounts' currency, TL (`shell::kTlAmountCurrency`).
    [[nodiscard]] static columns::ListStatement printedLines(const columns::ListStatement& shown);

    /// The stock check of a line; `currentOrder` is the order under the
    /// cursor of the order list (the scope while no selection is in force).
    /// A short line is added to the missing-products list.
    StockCheck check(const ControlLine& line, qint64 currentOrder);
    /// "Eksik Stok Bul": the list replaced by the short lines among these; nothing when there are none.
    void findMissing(const QList<ControlLine>& lines, qint64 currentOrder);
    /// The walk of ">": every line checked, short lines added to the list as it stands.
    void checkAll(const QList<ControlLine>& lines, qint64 currentOrder);

    /// The barcode check over the orders taken (whether or not in force):
    /// "ÜRÜN LİSTEDE" when a line carries the barcode, "ÜRÜN LİSTEDE YOK" otherwise.
    [[nodiscard]] bool barcodeListed(const QString& barcode) const;

    /// "Sipariş Grup Raporu": the lines of the orders taken grouped by a
    /// column of the order list that the lines also have; none for another column.
    [[nodiscard]] std::optional<columns::ListStatement> groupedLines(const QString& column) const;
    /// "Stok Adına Göre Toplu Rapor", "Ürün Birleştir": the lines of the orders taken by stock name.
    [[nodiscard]] columns::ListStatement linesByStockName() const;
    /// The group columns the line table has, as the sort box offers them.
    [[nodiscard]] static const QStringList& lineGroupColumns();

    [[nodiscard]] bool selectionInForce() const { return m_inForce; }
    [[nodiscard]] const QList<qint64>& selection() const { return m_selection; }
    [[nodiscard]] const QStringList& missing() const { return m_missing; }

    static inline const QString kListed = QStringLiteral("ÜRÜN LİSTEDE");
    static inline const QString kNotListed = QStringLiteral("ÜRÜN LİSTEDE YOK");

private:
    /// " in (:k0, :k1, …)" over keys, bound into `params`; " in (null)" (no row) when empty.
    [[nodiscard]] static QString inList(const QList<qint64>& keys, QVariantHash& params, const QString& prefix);
    [[nodiscard]] columns::ListStatement groupStatement(const QString& column) const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QList<qint64> m_selection;
    bool m_inForce = false;
    QStringList m_missing;
};

}  // namespace nor::orders
