#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDateTime>

namespace nor {
class Database;
}

namespace nor::messaging {

/// @brief Announcements (`DUYURU`): notices to the whole company ("GENEL")
/// or to one department. The list (a user under `KENDIKAYDINIGOR` sees his
/// department's and the general ones), a new one's values, the checks of a
/// save (also of a save by "Değiştir"), the copy, the delete and the lock
/// of all. Every write commits at its end; values bound, columns fixed.
class Announcements {
public:
    static const QString kGeneral;       ///< "GENEL"
    static const QString kPublished;     ///< "YAYINDA"
    static const QString kRecordLocked;  ///< the refusal on a locked row without full rights
    static const QString kAllLocked;     ///< "Tüm Kayıtlar Kilitlendi."
    static const QString kCopied;        ///< "Kaydın Kopyası Oluşturuldu.…"

    Announcements(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The offered states: "YAYINDA", "KALDIRILDI", "İPTAL", "ARŞİV".
    [[nodiscard]] static QStringList states();

    /// The company's announcements, newest first.
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] columns::RecordValues newAnnouncement(const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The date, subject and name checks, then the row written (key 0: new).
    /// A stored one gets the change time and the user.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A copy of every column of the stored row (lock, dates and user included).
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// Every unlocked announcement of the company locked; how many.
    qint64 lockAll();

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::messaging
