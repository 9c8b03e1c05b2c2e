#pragma once

#include "logincontext.h"
#include "rights.h"
#include "stockcard.h"
#include "tablerecord.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The `SATISSARTI` columns (no company column: every company shares them).
[[nodiscard]] const TableRecords& salesTermRecords();

/// @brief The sales terms of product groups (`SATISSARTI`): the window's
/// lists and the save, which dates every row with the day it was saved.
/// The terms are shown, not applied.
class SalesTerms {
public:
    SalesTerms(Database& db, Transaction& tr, shell::Rights rights, QDate today = QDate::currentDate());

    enum class Order {
        None,          ///< as stored
        DateAndGroup,  ///< "Tarih ve Grup a Göre Sırala"
        Author,        ///< "İlgili ye Göre Sırala"
    };
    /// Every row ("Tüm Alım Şartları"), in the given order.
    [[nodiscard]] static ListStatement all(Order order = Order::None);
    /// The rows of one product group (callers filtering by group, "Bu Grubun Tüm Alım Şartları").
    [[nodiscard]] static ListStatement ofGroup(const QString& group);

    /// A new row needs `YENIKAYIT`, a changed one `DEGISTIRME`; `DUZENLEMETARIHI` becomes today.
    shell::RecordOutcome save(const RecordValues& row, bool isNew);
    /// Needs `SILME`.
    shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::Rights m_rights;
    QDate m_today;
};

}  // namespace nor::stock
