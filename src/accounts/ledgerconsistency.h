#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// Which sections the consistency check runs and whether it compares amounts.
struct ConsistencySections {
    bool notes = true;        ///< window parameter 14
    bool cheques = true;      ///< 15
    bool cash = true;         ///< 16
    bool bank = true;         ///< 17
    bool invoices = true;     ///< 18
    bool countsOnly = false;  ///< 20 "E": counts only; otherwise totals too
};

/// @brief "carihesapkontrolu": compares an account's ledger rows with the
/// rows of the cash, note, cheque, invoice and bank modules and describes
/// every difference in counts (and, unless asked for counts only, in
/// amounts). It changes no data.
///
/// Each side of a section is one aggregate statement. Both sides sum every
/// currency together, as the modules keep their amounts.
class LedgerConsistency {
public:
    LedgerConsistency(Database& db, Transaction& tr);

    /// The messages in the order the sections run: cash, notes, cheques,
    /// invoices, bank; within a section the count message first. Empty when
    /// everything agrees.
    [[nodiscard]] QStringList carihesapkontrolu(const QString& company, const QString& carikod,
                                                const ConsistencySections& sections);

private:
    struct Sum {
        qint64 count = 0;
        double total = 0.0;
    };
    Sum module(const QString& sql, const QString& company, const QString& carikod, const QVariantHash& words = {});
    Sum ledger(const QString& company, const QString& carikod, const QString& kind, bool returnsOnly);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
