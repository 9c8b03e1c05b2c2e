#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// @brief The numbers of the general ledger's voucher lines: the journal
/// number (`YEVMIYENO`) and the line's voucher number (`FISNO`).
///
/// Both are the highest number the company uses plus one, taken while the
/// company's number lock is held. The lock is a row of `GMNUMARAKILIDI`
/// changed in the caller's transaction, so it is held until that unit of
/// work commits or rolls back: two users who take numbers at the same time
/// get different ones, the second after the first has written its lines.
/// Call it inside the UnitOfWork that writes the lines.
class VoucherNumbers {
public:
    /// How long a taker waits for another user's lock before it gives up.
    static constexpr int kDefaultLockWaitMs = 5000;

    VoucherNumbers(Database& db, Transaction& tr, QString company, int lockWaitMs = kDefaultLockWaitMs);

    /// Takes the company's number lock (again, harmlessly, when held). Throws
    /// VoucherError when another user holds it longer than the wait.
    void lock();

    /// The next journal number, for a voucher written in this unit of work:
    /// the highest number in use (or given out, see giveJournalNumber) + 1,
    /// as ten digits with leading zeros ("0000000001" with none in use); a
    /// longer number stays as it is. Numbers that are not whole numbers are
    /// passed by.
    [[nodiscard]] QString nextJournalNumber();
    /// The next journal number for lines the user types later ("Yeni
    /// Yevmiye No Ver"): remembered as given out, so that nobody else gets
    /// it before those lines are written.
    [[nodiscard]] QString giveJournalNumber();
    /// The highest voucher number in use (0 with none).
    [[nodiscard]] qint64 highestVoucherNumber();
    /// The next voucher number, the highest + 1.
    [[nodiscard]] qint64 nextVoucherNumber();

    /// Ten digits with leading zeros; a longer text unchanged.
    [[nodiscard]] static QString journalText(qint64 number);

private:
    [[nodiscard]] qint64 highest(const QString& column);
    [[nodiscard]] qint64 nextJournal();

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    int m_lockWaitMs;
};

}  // namespace nor::ledger
