#pragma once

#include "accountcard.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief "Tüm Cari Hareketlerini Transfer Et": every document and movement
/// of one card moved to another account of the company.
///
/// The rows of the ledger, invoices, delivery notes, orders, their lines,
/// cash, bank, contracts, stock movements, cheques and notes that carry
/// the card's code get the other account's code and title; no row is added
/// or removed and no amount changes. It runs as one unit of work, with
/// both cards locked and both cached balances summed again before it
/// commits: every table moves, or none does.
class MovementTransfer {
public:
    MovementTransfer(Database& db, Transaction& tr, const CardContext& ctx);

    /// All of `SILME`, `DEGISTIRME`, `KAYIT`, `YENIKAYIT`, `OZELYETKI1` and
    /// `OZELYETKI2` of module "cari"; without them the command is silent.
    [[nodiscard]] static bool mayRun(const CardContext& ctx);

    /// Moves the movements of card `fromKey` to card `toKey`. A card without
    /// a code is refused ("Cari Kod Boş Olamaz"): its movements cannot be
    /// told apart from rows without an account.
    shell::RecordOutcome transfer(qint64 fromKey, qint64 toKey);

    static const QString kQuestion;
    /// "Bu Carinin Tüm Hareketleri " + code + "-" + title + " Carisine  Transfer Edildi".
    [[nodiscard]] static QString doneMessage(const QString& code, const QString& title);

private:
    Database& m_db;
    Transaction& m_tr;
    const CardContext& m_ctx;
};

}  // namespace nor::accounts
