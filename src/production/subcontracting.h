#pragma once

#include "cashposting.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::accounts {
struct AccountRef;
}

namespace nor::production {

/// @brief Subcontracting jobs (`FASON`): goods given to an outside workshop
/// and the worked product received back. A save writes the job and, in the
/// same unit of work, its postings: the subcontractor's fee ("FASON",
/// "C.Hareket") through the account ledger, a cash payment through the cash
/// book with its counter-row on the account (tied to the cash row's key,
/// which is tied to the job's key), and, when the job asks for stock rows,
/// the receipt of the worked product and the issue of the goods given
/// ("FASON") with both cards recounted.
class Subcontracting {
public:
    static const QString kKind;         ///< "FASON": the account and stock link
    static const QString kAtWorkshop;   ///< "FASONDA"
    static const QString kFeeMark;      ///< "FASON HAKEDİŞ"
    static const QString kPaymentMark;  ///< "FASON ÖDEMESİ"
    static const QString kSaved;        ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"
    static const QString kCopied;       ///< "Kaydın Kopyası Oluşturuldu.…"

    Subcontracting(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& jobs();
    [[nodiscard]] static QStringList results();
    [[nodiscard]] static QStringList units();
    [[nodiscard]] static QStringList paymentTypes();

    /// The company's jobs, newest first; with `ownOnly` only the user's.
    [[nodiscard]] columns::ListStatement list(bool ownOnly) const;
    /// The job number of a job begun at `now`: month, day, minute and second, two digits each.
    [[nodiscard]] static QString jobNumber(const QDateTime& now);
    /// A new job's values (not stored yet).
    [[nodiscard]] columns::RecordValues newJob(const QDateTime& now = QDateTime::currentDateTime()) const;
    [[nodiscard]] std::optional<columns::RecordValues> job(qint64 key) const;

    /// A field was left: the price (given quantity × unit price, its VAT and
    /// total), what is still out, the waste and what is still owed follow;
    /// the arrival date is stamped `today` only when the received quantity
    /// changed against `before`, the last delivery's date likewise.
    static void recompute(columns::RecordValues& job, const columns::RecordValues& before, const QDate& today);

    /// Checks and writes the job with all its postings in one unit of work.
    /// A new job (not stored yet) needs its batch number and supplier.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues job,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A copy of the stored job with a key of its own; it posts nothing until it is saved.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The job with its account, cash and stock rows.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The cash box the user chose for the payment to the supplier; none
    /// chosen: the box the job's payment went into, else the default box.
    /// Without either a save that pays is refused with CashBoxes::kChooseBox.
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    /// Removes the job's account and cash rows; returns the accounts they were on.
    QList<accounts::AccountRef> removePostings(qint64 key, const QDate& today);
    void post(const columns::RecordValues& job, const QDate& today);

    Database& m_db;
    shell::LoginContext m_ctx;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::production
