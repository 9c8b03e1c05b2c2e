#pragma once

#include "postingrow.h"

#include <QDate>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// How many rows of the account got a date.
struct DateFillResult {
    qint64 islemtarihi = 0;  ///< rows whose `ISLEMTARIHI` was empty
    qint64 vadetarihi = 0;   ///< rows whose `VADETARIHI` was empty
};

/// @brief Before the account card opens an account's ledger, the account's
/// rows without a transaction date or a due date take today's date, so that
/// the list, its order, the due colouring and the statements have a date on
/// every row. Only the one account of the one company is touched.
class LedgerDateFill {
public:
    LedgerDateFill(Database& db, Transaction& tr);

    /// Both dates in one unit of work: either every empty date of the
    /// account is filled or, when a statement fails, none is.
    DateFillResult fillEmptyDates(const AccountRef& account, const QDate& today);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
