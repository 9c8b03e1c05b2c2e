#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QHash>

namespace nor {
class Database;
}

namespace nor::messaging {

/// @brief General reminders (`GENELHATIRLATMA`): dated follow-ups about a
/// customer account. The list, a new reminder's values, the save, the copy
/// and the delete, each committed at its end; rows of the current company
/// only, every value bound, columns from the fixed list.
class GeneralReminders {
public:
    static const QString kOngoing;  ///< "DEVAM EDİYOR"
    static const QString kGeneral;  ///< "GENEL"

    GeneralReminders(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The offered outcomes: "TAMAMLANDI", "İPTAL", "ERTELENDİ", "DEVAM EDİYOR".
    [[nodiscard]] static QStringList outcomes();
    /// The grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();

    /// The company's reminders, the latest reminder date first.
    [[nodiscard]] columns::ListStatement list() const;
    /// A new reminder: entered and due today, ongoing, of the kind "GENEL",
    /// in the hands of the current user.
    [[nodiscard]] columns::RecordValues newReminder(const QDate& today = QDate::currentDate()) const;
    /// The account's values a reminder takes (title, telephones, e-mail,
    /// contact, person in charge), from a card's columns by name.
    static void takeAccount(columns::RecordValues& reminder, const QHash<QString, QString>& card);
    /// Writes the reminder (key 0: a new one) in one unit of work; the key.
    shell::RecordOutcome save(columns::RecordValues reminder);
    /// A copy of the stored reminder under a new key.
    shell::RecordOutcome copy(qint64 key);
    /// Deletes the stored reminder of the company.
    shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
