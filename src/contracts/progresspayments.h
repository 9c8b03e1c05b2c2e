#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief Progress payments (`HAKEDIS`) of the current company: the list
/// (of one site, or all; the user's own under `KENDIKAYDINIGOR`), a new
/// payment's values, the arithmetic of the measured line, the save with its
/// two "HKDS" account rows (the site owner's debit and the craftsman's
/// credit) in one unit of work, the copy and the delete.
class ProgressPayments {
public:
    static const QString kDocumentKind;  ///< "HKDS"
    static const QString kSaveQuestion;  ///< "Bu Hakediş Bilgilerini Kaydetmek İstiyormusunuz ? "
    static const QString kNoSite;        ///< "Şantiye no Boş Olamaz"
    static const QString kNoCraftsman;   ///< "Usta Cari Kodu Boş Olamaz"
    static const QString kGone;          ///< the payment is no longer stored
    static const QString kCopied;        ///< "Kaydın Kopyası Oluşturuldu. …"

    ProgressPayments(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The fields whose leaving computes the amounts again.
    [[nodiscard]] static QStringList amountFields();

    /// The company's payments, newest first; of one site when `siteNumber` is given.
    [[nodiscard]] columns::ListStatement list(const QString& siteNumber = {}) const;
    /// The company's payments of these keys, by key; none without a key.
    [[nodiscard]] std::optional<columns::ListStatement> selected(const QList<qint64>& keys) const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new payment: today's, measured 1 × 1 × 1 × 1, amounts 0, "TL", not posted, waiting.
    [[nodiscard]] columns::RecordValues newPayment(qint64 key,
                                                   const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The amounts of the owner's and the craftsman's lines, unrounded.
    static void compute(columns::RecordValues& row);
    /// The days from start to end, both counted; none without both dates.
    [[nodiscard]] static std::optional<int> durationDays(const columns::RecordValues& row);

    /// Stores the payment with its amounts and duration computed, and posts
    /// its rows in place of those it posted before, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A new payment with every value of the stored one (its rows not posted until saved).
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// Deletes the payment with its account rows.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
