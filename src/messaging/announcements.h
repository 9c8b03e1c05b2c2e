#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QColor>
#include <QDateTime>

namespace nor {
class Database;
}

namespace nor::messaging {

/// The filter of the announcement report; an empty box adds no condition.
struct AnnouncementFilter {
    QDate from;  ///< "Duyuru Tarihi" from
    QDate to;    ///< "Duyuru Tarihi" to, the whole day
    QString subject;
    QString name;
    QString creator;
    QString department;
    QString text;           ///< "Açıklama"
    bool contains = false;  ///< "İçindeki Kelimeyi Ara"
    QString state;          ///< "Durum"
};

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
    /// "DUYURU RAPORLARI": the company's announcements that meet the filter.
    [[nodiscard]] columns::ListStatement report(const AnnouncementFilter& filter) const;
    /// The colours of a grid cell: the state, and the date of the last seven days.
    [[nodiscard]] static QColor stateColour(const QString& state);
    [[nodiscard]] static bool recent(const QDateTime& when, const QDate& today = QDate::currentDate());

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::messaging
