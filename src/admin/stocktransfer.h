#pragma once

#include "accounttransfer.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The filters of the stock cards to carry over; an empty one adds no condition.
struct StockTransferFilter {
    QString source;  ///< the source company, required
    QString codeFrom, codeTo;
    QString special1, groupCode, maker, stockKind, model, colour, brand, currency;
    QString order;  ///< a column of the sort list; empty: none
};

struct StockTransferOptions {
    QString target;
    bool carryQuantities = false;  ///< "Bakiyeleri Aktar"
    bool replaceTarget = true;     ///< "Hedef Şirketteki Tüm Kayıtları Sil"
    bool carryPrices = true;       ///< "Önceki Fiyatlarıda Aktar"
};

/// @brief "Devir İşlemleri", page "Stok": copies stock cards of one company
/// into another; the remaining quantity may become the opening quantity of
/// the copy, and the ten prices may come along. A code the target already
/// has is skipped and reported, never duplicated; the run is one unit of work.
class StockTransfer {
public:
    static const QString kNothing;        ///< "Transfer Edilecek Stok Kartı Yok "
    static const QString kQuestion;       ///< "Stok Kartları Transfer Etmek İstiyormusunuz ? "
    static const QString kTargetHasRows;  ///< follows the target code in the notice about its cards
    static const QStringList kOrderColumns;

    StockTransfer(Database& db, Transaction& tr);

    [[nodiscard]] static QString previewSql(const StockTransferFilter& filter);
    [[nodiscard]] static QVariantHash previewParams(const StockTransferFilter& filter);
    [[nodiscard]] qint64 targetCards(const QString& target);

    TransferOutcome run(const StockTransferFilter& filter, const StockTransferOptions& options);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
