#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief The contract window's smaller tools: the quick search over the
/// customer titles, locking every contract of the company, the contract's
/// jobs in the work programme and the user's due job reminders, and a copy
/// of a contract. Values bound; every write one unit of work, committed.
class ContractTools {
public:
    static const QString kJobKind;         ///< "SÖZLEŞME", the jobs' `EVRAKKAYITTURU`
    static const QString kLockQuestion;    ///< "Tüm Sözleşmeleri Kilitlemek İstiyormusunuz ? "
    static const QString kLocked;          ///< "Tüm Sözleşmeler Kilitlendi."
    static const QString kJobsDeleted;     ///< "Kayıtlar Silindi"
    static const QString kSaveFirst;       ///< "Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."
    static const QString kCopied;          ///< "Kaydın Kopyası Oluşturuldu. …"
    static const QString kRightsHelp;      ///< "Yekilendirme Nasıl Yapılır"
    static const int kReminderRow = 57;    ///< the window-parameter row that switches the reminders on
    static const QString kNoStartDate;     ///< "Başlama Tarihi Boş. Önce Başlama Tarihini Girin"
    static const QString kEndBeforeStart;  ///< "Başlama Tarihi Bitiş Tarihinden Büyük Olamaz. …"
    /// The columns whose double-click offers the values already stored in them.
    [[nodiscard]] static const QStringList& distinctColumns();
    /// The craftsman's days of the gas work, both ends counted (a time of
    /// day gives a fraction); none when it ends before it starts.
    [[nodiscard]] static std::optional<double> workDays(const QDateTime& start, const QDateTime& end);

    ContractTools(Database& db, shell::LoginContext ctx);

    /// The company's contracts whose customer title begins with the typed
    /// text in capitals, by key; every contract of the company for an empty text.
    [[nodiscard]] columns::ListStatement quickSearch(const QString& typed) const;
    /// Every contract of the company not yet locked (an empty lock
    /// included) gets "E"; returns how many.
    qint64 lockAll();
    /// Removes the work-programme jobs the contract `key` posted; returns how many.
    qint64 deleteJobs(qint64 key);
    /// The reminders of the contract module's jobs waiting for the login's
    /// title by `today`, earliest first; none without a title.
    [[nodiscard]] QStringList reminders(const QDate& today) const;
    /// A copy of `source` for a new contract: every value but the key,
    /// which comes from `fresh` (the new contract's row).
    [[nodiscard]] static columns::RecordValues copyOf(const columns::RecordValues& source,
                                                      const columns::RecordValues& fresh);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
