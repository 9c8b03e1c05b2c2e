#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// @brief Dye-works batches (`BOYAHANE`): fabric sent to a dye works and
/// taken back. A save writes the batch with its fee computed again from the
/// quantities and, when the batch asks for it ("Ch İşle?" "E"), the dye
/// works' fee row ("Bhane", "C.Hareket") through the account ledger, in one
/// unit of work; the fee row of an earlier save is replaced or removed.
class DyeWorks {
public:
    static const QString kKind;        ///< "Bhane"
    static const QString kAtDyeWorks;  ///< "BOYAHANEDE"
    static const QString kSaved;       ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"

    DyeWorks(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& batches();
    [[nodiscard]] static QStringList results();
    [[nodiscard]] static QStringList units();
    [[nodiscard]] static QStringList priceBases();

    /// The company's batches, newest first; with `ownOnly` only the user's.
    [[nodiscard]] columns::ListStatement list(bool ownOnly) const;
    /// A new batch with its key drawn and the key as its voucher number (not stored yet).
    [[nodiscard]] columns::RecordValues newBatch(const QDateTime& now = QDateTime::currentDateTime()) const;
    [[nodiscard]] std::optional<columns::RecordValues> batch(qint64 key) const;

    /// The waste (in less out) and the fee: the quantity of the price basis
    /// ("GİRİŞ" in, "ÇIKIŞ" out; any other basis keeps the typed amount) ×
    /// unit price, its VAT and the grand total.
    static void recompute(columns::RecordValues& batch);

    /// Checks and writes the batch with its fee row in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues batch,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A copy of the stored batch (its voucher number too) with a key of its own; it posts nothing yet.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The batch and its fee row.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    void post(const columns::RecordValues& batch, const QDate& today);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::production
